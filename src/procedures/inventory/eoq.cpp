// The economic order quantity, in plain doubles wherever their products stay
// in the range of full-precision doubles, scaled where they leave it.
#include <cmath>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

// A result whose digits are all there: not zero, subnormal, infinite or NaN.
bool full_precision(double x) { return std::isnormal(x); }

bool finite_nonzero(double x) { return std::isfinite(x) && x != 0.0; }

// a·b/c and sqrt(2·a·b/c), sqrt(2·a·b·c) on mantissas and exponents apart,
// for positive finite doubles whose direct product leaves the double range.
// Scaling by powers of two is exact, so where the direct form works these
// round the same way.
double scaled_mul_div(double a, double b, double c) {
  int ea = 0, eb = 0, ec = 0;
  const double m = std::frexp(a, &ea) * std::frexp(b, &eb) / std::frexp(c, &ec);
  return std::ldexp(m, ea + eb - ec);
}

double scaled_root(double a, double b, double c, bool divide) {
  int ea = 0, eb = 0, ec = 0;
  const double ma = std::frexp(a, &ea), mb = std::frexp(b, &eb), mc = std::frexp(c, &ec);
  double m = divide ? ((2.0 * ma) * mb) / mc : ((2.0 * ma) * mb) * mc;
  long e = divide ? long{ea} + eb - ec : long{ea} + eb + ec;
  if (e % 2 != 0) {
    m *= 2.0;
    e -= 1;
  }
  return std::ldexp(std::sqrt(m), static_cast<int>(e / 2));
}

// a·b/c as written; when a and b are finite and non-zero and their product
// over- or underflows, the same quotient scaled. c must not be zero.
double mul_div(double a, double b, double c) {
  count_ops(1);
  const double product = a * b;
  if (std::isfinite(a) && std::isfinite(b) && a != 0.0 && b != 0.0 && !full_precision(product) && std::isfinite(c))
    return scaled_mul_div(a, b, c);
  count_ops(1);
  return product / c;
}

// sqrt(2·D·S/H) (divide) or sqrt(2·D·S·H) as written, or scaled when an
// intermediate leaves the range of full-precision doubles.
double eoq_root(double D, double S, double H, bool divide) {
  count_ops(3);
  const double two_ds = (2.0 * D) * S;
  const double x = divide ? two_ds / H : two_ds * H;
  if (full_precision(two_ds) && full_precision(x)) return std::sqrt(x);
  return scaled_root(D, S, H, divide);
}

}  // namespace

Result<EoqOut> eoq(const EoqIn& in) {
  if (!all_finite({in.D, in.S, in.H})) return refuse_non_finite();
  for (double x : {in.D, in.S, in.H})
    if (is_at_most(x, 0.0)) return refuse("demand, ordering cost and holding cost must all be > 0");
  // Valid inputs whose answer itself lies outside the double range: Q and
  // the cost are tested before Q divides, a Q below the smallest double
  // being no division by zero but an answer doubles cannot hold.
  EoqOut out;
  out.Q = eoq_root(in.D, in.S, in.H, true);
  out.total_cost = eoq_root(in.D, in.S, in.H, false);
  if (!finite_nonzero(out.Q) || !finite_nonzero(out.total_cost)) return refuse(kBeyondFloatRange);
  count_ops(2);
  out.orders_per_period = in.D / out.Q;
  out.cycle_time = out.Q / in.D;
  if (!finite_nonzero(out.orders_per_period) || !finite_nonzero(out.cycle_time)) return refuse(kBeyondFloatRange);
  PY_CHECK(work_within_limit());
  return out;
}

Result<double> check_eoq(const EoqIn& in, const EoqOut& out) {
  if (out.Q == 0.0) return zero_division_error();
  // r1: at the optimum the ordering cost per period equals the holding cost.
  const double ordering = mul_div(in.D, in.S, out.Q);
  const double holding = mul_div(in.H, out.Q, 2.0);
  const double r1 = rel_err(ordering, holding);
  // r2: the reported cost is the sum of the two at Q.
  count_ops(1);
  const double r2 = rel_err(out.total_cost, ordering + holding);
  // r3: orders per period times the order size is the demand.
  count_ops(1);
  const double r3 = rel_err(out.orders_per_period * out.Q, in.D);
  return residual_within_limit(largest({r1, r2, r3}));
}

}  // namespace tarnek
