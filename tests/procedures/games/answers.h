#pragma once
// Helpers of the games capabilities' tests: those every family's tests
// share, list outputs flattened, payoff lists and matrices as the registry
// hands them over, and a result entry removed.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/capability_answers.h"

namespace tarnek::games_test {

using namespace capability_test;

// An output that is a list of numbers (a list of pairs flattened); NaN
// alone when it is absent.
inline std::vector<double> flat_numbers(const Answer& a, std::string_view symbol) {
  std::vector<double> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return {std::nan("")};
  for (const JsonValue& x : v->as_array()) {
    if (x.is_array())
      for (const JsonValue& y : x.as_array()) out.push_back(as_double(y));
    else
      out.push_back(as_double(x));
  }
  return out;
}

// A list of floats, and a matrix of them, as the registry hands them over.
inline PyValue floats(const std::vector<double>& xs) {
  std::vector<PyValue> items;
  for (double x : xs) items.emplace_back(x);
  return new_list_value(std::move(items));
}
inline PyValue matrix(const std::vector<std::vector<double>>& rows) {
  std::vector<PyValue> items;
  for (const auto& row : rows) items.push_back(floats(row));
  return new_list_value(std::move(items));
}

inline Tamper drop_entry(std::string key) {
  return [key = std::move(key)](const PyValue& result) { ASSERT_TRUE(del_item(result, PyValue(key)).has_value()); };
}

}  // namespace tarnek::games_test
