#pragma once
// Builders for the network tests: an edges input as the engine hands it to a
// procedure, written "A-B 4, B-C 0.5" (a weight is optional per edge), and
// the engine road for whole requests.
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

namespace tarnek::network_test {

using lp_test::ask;
using lp_test::output_symbols;
using lp_test::output_text;
using lp_test::shown;

// "A-B 4, B-C" -> [('A', 'B', 4.0), ('B', 'C')]; names split at the first
// hyphen, so "A-B-C 1" is ('A', 'B-C', 1.0). "" -> [].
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

// The error message of a failed result, or its repr (Fractions as F(n/d)).
inline std::string outcome(const PyResult& r) { return shown(r); }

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

// A request, the answer expected in answer_text's form, and what it shows.
struct AnswerCase {
  const char* what;
  const char* inputs;
  const char* expected;
};

inline void expect_answers(std::string_view key, const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& t : cases) EXPECT_EQ(answer(key, t.inputs), t.expected) << t.what;
}

// The residual a check gives (NaN when it raised).
inline double residual(const PyResult& r) {
  if (!r) return std::nan("");
  const PyOr<double> d = value_to_float(*r);
  return d ? *d : std::nan("");
}

}  // namespace tarnek::network_test
