#pragma once
// Helpers of the games capabilities' tests: those every family's tests
// share, and list outputs flattened.
#include <cmath>
#include <functional>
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

// A change of a typed result and the residual its check then gives.
template <class Out>
struct Tampering {
  const char* what;
  std::function<void(Out&)> change;
  double residual;  // NaN: the check fails
};

// Each change made to the procedure's answer to `inputs` (a JSON object
// text): the residual NaN only where the table says NaN, else within
// `tolerance` of the table's.
template <auto Proc, auto Check>
void expect_residuals(std::string_view key, std::string_view inputs, const std::vector<Tampering<OutOf<Proc>>>& cases,
                      double tolerance = 1e-15) {
  for (const Tampering<OutOf<Proc>>& c : cases) {
    const double r = residual_after<Proc, Check>(key, inputs, c.change);
    if (std::isnan(c.residual))
      EXPECT_TRUE(std::isnan(r)) << c.what << ": " << r;
    else
      EXPECT_NEAR(r, c.residual, tolerance) << c.what;
  }
}

}  // namespace tarnek::games_test
