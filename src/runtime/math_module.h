#pragma once
// The `math` module: one-argument functions by name, and fsum, dist and prod.
// The elementary functions are the C library's; gamma and lgamma are the
// runtime's own Lanczos code, so their digits do not depend on the platform.
//
//   PY_TRY(root, math_call("sqrt", x));
//   PY_TRY(total, math_fsum(list_of({0.1, 0.2, 0.3})));
#include <span>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// Value "math domain error".
std::unexpected<PyError> math_domain_error();

// math.name(x) for sqrt, exp, expm1, log, log2, log10, log1p, sin, cos, tan,
// asin, acos, atan, sinh, cosh, tanh, asinh, acosh, atanh, erf, erfc, gamma,
// lgamma, fabs, radians, degrees, isnan, isinf, isfinite, ceil, floor, trunc;
// Unsupported "math.{name}" for any other name.
PyResult math_call(std::string_view name, const PyValue& x);
// math.fsum(it): the exactly rounded sum of the items as floats.
PyResult math_fsum(const PyValue& it);
// The same of floats.
PyOr<double> math_fsum(std::span<const double> xs);

// math.fsum's sum fed one float at a time: add() fails with Overflow at the
// item whose partial sum of finite items leaves the float range, as
// math.fsum does there; infinities and NaNs are summed apart.
class ExactFloatSum {
 public:
  PyStatus add(double x);
  double result() const;

 private:
  std::vector<double> partials_;
  double special_sum_ = 0.0;
  bool special_ = false;
};
// math.dist(p, q): the Euclidean distance of two points.
PyResult math_dist(const PyValue& p, const PyValue& q);
// math.prod(it): the product of the items with *, starting from the int 1.
PyResult math_prod(const PyValue& it);

// The Lanczos gamma and log-gamma of a double.
PyOr<double> math_gamma(double x);
PyOr<double> math_lgamma(double x);

}  // namespace tarnek
