#pragma once
// Small builders and views for the LP tests: exact numbers from text,
// matrices written as "1 2; 3 4", and a compact repr in which a Fraction
// shows as F(3/2) (so an int 0 and a Fraction 0 stay apart).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "runtime/bignum.h"
#include "runtime/fraction.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace tarnek::lp_test {

// "3/2" -> Fraction(3, 2)
inline PyValue rat(const std::string& text) { return fraction_value(*parse_fraction_text(text)); }

// "1 -1/2 3" -> [F(1), F(-1/2), F(3)]
inline PyValue rat_row(const std::string& text) {
  std::istringstream in(text);
  std::vector<PyValue> items;
  for (std::string word; in >> word;) items.push_back(rat(word));
  return new_list_value(std::move(items));
}

// "1 2; 3 4" -> [[F(1), F(2)], [F(3), F(4)]]; "" -> []
inline PyValue rat_matrix(const std::string& text) {
  std::vector<PyValue> rows;
  std::string rest = text;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string row = rest.substr(0, semi);
    if (row.find_first_not_of(' ') != std::string::npos) rows.push_back(rat_row(row));
    rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
  }
  return new_list_value(std::move(rows));
}

// "1 2.5 -3" -> [1.0, 2.5, -3.0], the floats the engine hands a procedure.
inline PyValue float_row(const std::string& text) {
  std::istringstream in(text);
  std::vector<PyValue> items;
  for (std::string word; in >> word;) items.emplace_back(std::stod(word));
  return new_list_value(std::move(items));
}

inline PyValue float_matrix(const std::string& text) {
  std::vector<PyValue> rows;
  std::string rest = text;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    rows.push_back(float_row(rest.substr(0, semi)));
    rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
  }
  return new_list_value(std::move(rows));
}

// The worked example's inputs as the engine hands them to a check: maximise
// 3x + 5y with x <= 4, 2y <= 12 and 3x + 2y <= 18.
inline PyValue worked_inputs() {
  return dict_of({{"sense", "maximize"},
                  {"c", float_row("3 5")},
                  {"A", float_matrix("1 0; 0 2; 3 2")},
                  {"b", float_row("4 12 18")}});
}

// repr with Fraction(n, 1) as F(n) and Fraction(n, d) as F(n/d).
inline std::string shown(const PyValue& v) {
  static const std::regex whole(R"(Fraction\((-?\d+), 1\))");
  static const std::regex ratio(R"(Fraction\((-?\d+), (\d+)\))");
  std::string text = std::regex_replace(value_repr(v), whole, "F($1)");
  return std::regex_replace(text, ratio, "F($1/$2)");
}

inline std::string shown(const PyResult& r) {
  if (!r) return "error: " + r.error().message;
  return shown(*r);
}

inline Answer ask(const std::string& request_json) {
  auto request = parse_json(request_json);
  if (!request) return new_answer(Outcome::InternalError, "bad test JSON: " + request_json);
  return answer_request(model(), *request);
}

// The JSON text of one output, or "" when the answer has no such output.
inline std::string output_text(const Answer& a, std::string_view symbol) {
  const JsonValue* v = capability_test::output(a, symbol);
  return v != nullptr ? write_json(*v) : "";
}

inline std::string output_symbols(const Answer& a) {
  std::string out;
  for (const NamedValue& v : a.values) out += (out.empty() ? "" : " ") + v.symbol;
  return out;
}

// A request the capability refuses; the answer's message is the
// capability's name, ": ", this message and a full stop.
struct Refusal {
  const char* inputs;
  const char* message;
};

inline void expect_refusals(std::string_view key, std::string_view name, const std::vector<Refusal>& cases) {
  for (const Refusal& t : cases) {
    const Answer a = ask(capability_test::request_text(key, t.inputs));
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << t.inputs;
    EXPECT_EQ(a.message, std::string(name) + ": " + t.message + ".") << t.inputs;
  }
}

}  // namespace tarnek::lp_test
