#pragma once
// Builders for the combinatorial tests: whole requests through the engine
// answered in one line, and the inputs a procedure receives from the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "procedures/capability_answers.h"
#include "procedures/lp/fixture.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek::combinatorial_test {

using lp_test::ask;
using lp_test::float_matrix;
using lp_test::float_row;
using lp_test::shown;

// A whole answer in one line: "symbol=json ..." in output order when solved,
// else the outcome word and the message.
inline std::string answer_text(const Answer& a) {
  if (a.outcome != Outcome::Solved) return std::string(outcome_word(a.outcome)) + ": " + a.message;
  std::string out;
  for (const NamedValue& v : a.values) out += (out.empty() ? "" : " ") + v.symbol + "=" + write_json(v.value);
  return out;
}

// The answer to {"key": key, "inputs": inputs}, as answer_text.
inline std::string answer(std::string_view key, std::string_view inputs) {
  return answer_text(ask(capability_test::request_text(key, inputs)));
}

struct AnswerCase {
  const char* what;
  const char* inputs;
  const char* expected;
};

inline void expect_answers(std::string_view key, const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& t : cases) EXPECT_EQ(answer(key, t.inputs), t.expected) << t.what;
}

// "A-B, B-C 4" -> [('A', 'B'), ('B', 'C', 4.0)], as the engine hands edges
// to a procedure; names split at the first hyphen.
inline PyValue edges(std::string_view text) {
  std::vector<PyValue> items;
  std::string rest(text);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::istringstream item(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    std::string pair, weight;
    item >> pair >> weight;
    if (pair.empty()) continue;
    const std::size_t dash = pair.find('-');
    const std::string tail = pair.substr(0, dash), head = pair.substr(dash + 1);
    if (weight.empty())
      items.push_back(tuple_of({tail, head}));
    else
      items.push_back(tuple_of({tail, head, std::stod(weight)}));
  }
  return new_list_value(std::move(items));
}

// The residual a check gives (NaN when it raised).
inline double residual(const PyResult& r) {
  if (!r) return std::nan("");
  const PyOr<double> d = value_to_float(*r);
  return d ? *d : std::nan("");
}

// The outcome of a procedure called directly: "error: message" or the
// result's repr.
inline std::string outcome(const PyResult& r) { return shown(r); }

// "1 2 3" repeated: the JSON list of n copies of one number text.
inline std::string repeated(int n, const std::string& x) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + x;
  return out + "]";
}

}  // namespace tarnek::combinatorial_test
