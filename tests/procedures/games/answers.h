#pragma once
// Helpers of the games capabilities' tests: those every family's tests
// share, and list outputs flattened.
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

// A residual as a table expects it: NaN (a check that failed) only where
// the table says NaN, else within `tolerance` of it.
inline void expect_residual(double r, double expected, const std::string& what, double tolerance = 1e-15) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(r)) << what << ": " << r;
  else
    EXPECT_NEAR(r, expected, tolerance) << what;
}

}  // namespace tarnek::games_test
