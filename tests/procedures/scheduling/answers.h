#pragma once
// Helpers of the scheduling capabilities' tests: those every family's tests
// share, list outputs as texts, number lists as JSON, and refusals of typed
// procedures.
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/capability_answers.h"

namespace tarnek::scheduling_test {

using namespace capability_test;

// A list output's items as texts (numbers as JSON).
inline std::vector<std::string> texts(const Answer& a, std::string_view symbol) {
  std::vector<std::string> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return {"(absent)"};
  for (const JsonValue& x : v->as_array()) out.push_back(x.is_string() ? x.as_string() : write_json(x));
  return out;
}

// A number as JSON text in its shortest round-trip form; a list of them.
inline std::string json_number(double x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}
inline std::string json_list(const std::vector<double>& xs) {
  std::string out = "[";
  for (std::size_t i = 0; i < xs.size(); ++i) out += (i > 0 ? ", " : "") + json_number(xs[i]);
  return out + "]";
}

}  // namespace tarnek::scheduling_test
