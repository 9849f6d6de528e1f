// Polynomials of one variable as lists of coefficients, highest power first:
// Horner's rule, the derivative, the real roots on an interval by bisection
// between the roots of the derivative, and the absolute extrema on a closed
// interval.
//
// Values are carried as Wide numbers with the double operations wherever
// those work (see internal.h): a polynomial whose values pass 1e308 or fall
// below the smallest double is still bracketed and compared correctly, and
// everywhere else every digit is the plain float computation's.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek::calculus_detail {

namespace {

// A double that plus() and times() take as it is.
bool plain(double x) { return x == 0.0 || std::isnormal(x); }

// Horner's rule for one polynomial at many points: v = plus(times(v, x), c_i)
// from 0.0. While the value, the point and the coefficient are plain doubles
// and the product and sum stay so, those are the double operations: the
// steps run on doubles until one would not, and on Wides from there.
class Horner {
 public:
  explicit Horner(const Wides& c) : c_(c) {
    plain_.reserve(c.size());
    for (const Wide& a : c) plain_.push_back(exact_double(a).value_or(NAN));
  }

  Wide operator()(double x) const {
    double v = 0.0;
    std::size_t i = 0;
    for (; plain(x) && i < c_.size(); ++i) {
      if (!plain(v) || std::isnan(plain_[i])) break;
      const double product = v * x;
      if (!std::isnormal(product) && !(product == 0.0 && (v == 0.0 || x == 0.0))) break;
      const double sum = product + plain_[i];
      if (!std::isfinite(sum)) break;
      count_ops(2);
      v = sum;
    }
    Wide w(v);
    const Wide at(x);
    for (; i < c_.size(); ++i) w = plus(times(w, at), c_[i]);
    return w;
  }

 private:
  const Wides& c_;
  std::vector<double> plain_;  // NaN where a coefficient is no plain double
};

}  // namespace

Wide poly_eval(const Wides& c, double x) { return Horner(c)(x); }

Wides poly_derivative(const Wides& c) {
  Wides d;
  if (c.size() < 2) return d;
  const std::size_t n = c.size() - 1;
  d.reserve(n);
  for (std::size_t i = 0; i < n; ++i) d.push_back(times(c[i], Wide(static_cast<double>(n - i))));
  return d;
}

namespace {

bool in_interval(double x, double lo, double hi) { return is_at_most(lo, x) && is_at_most(x, hi); }

// The midpoint (a + b) / 2; halves first where the sum would overflow.
double midpoint(double a, double b) {
  static_cast<void>(check_work_limit());
  static_cast<void>(check_work_limit());
  const double s = a + b;
  if (std::isfinite(s)) return s / 2;
  return a / 2 + b / 2;
}

bool negative(const Wide& v) {
  static_cast<void>(check_work_limit());
  return v.is_negative();
}

}  // namespace

std::vector<double> poly_real_roots(Wides c, double lo, double hi) {
  std::size_t lead = 0;
  while (c.size() - lead > 1 && c[lead].is_zero()) ++lead;
  c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(lead));
  if (c.size() <= 1) return {};
  if (c.size() == 2) {
    const Wide root = over(-c[1], c[0]);
    const double x = root.value();
    if (in_interval(x, lo, hi)) return {x};
    return {};
  }
  std::vector<double> pts{lo};
  for (double r : poly_real_roots(poly_derivative(c), lo, hi)) pts.push_back(r);
  pts.push_back(hi);
  const Horner f(c);
  std::vector<double> roots;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    double a = pts[k], b = pts[k + 1];
    Wide fa = f(a);
    const Wide fb = f(b);
    if (fa.is_zero()) roots.push_back(a);
    if (!negative(fa * fb)) continue;
    for (int iteration = 0; iteration < 2000; ++iteration) {
      const double m = midpoint(a, b);
      if (m == a || m == b) break;
      const Wide fm = f(m);
      if (fm.is_zero()) {
        a = m;
        b = m;
        break;
      }
      if (negative(fm) == negative(fa)) {
        a = m;
        fa = fm;
      } else {
        b = m;
      }
    }
    roots.push_back(midpoint(a, b));
  }
  if (f(hi).is_zero()) roots.push_back(hi);
  // set(): equal values once (the first kept, so 0.0 before -0.0), then
  // sorted ascending.
  std::vector<double> distinct;
  for (double r : roots)
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  std::stable_sort(distinct.begin(), distinct.end());
  static_cast<void>(count_work(distinct.size()));
  return distinct;
}

}  // namespace tarnek::calculus_detail

namespace tarnek {

using namespace calculus_detail;

namespace {

// The candidates of the closed-interval method: the two ends, then the roots
// of the derivative inside, in order.
std::vector<double> candidates(const Wides& c, double lo, double hi) {
  std::vector<double> xs{lo, hi};
  for (double r : poly_real_roots(poly_derivative(c), lo, hi)) xs.push_back(r);
  return xs;
}

// tie_tolerance(v) = 1e-12 · max(1.0, |v|).
Wide tie_tolerance(const Wide& v) {
  const Wide a = abs(v);
  return times(Wide(1e-12), Wide(1.0) < a ? a : Wide(1.0));
}

// min or max of the values, the first of equal extremes.
std::size_t extreme(const Wides& values, bool is_max) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (is_max ? values[best] < values[i] : values[i] < values[best]) best = i;
  return best;
}

}  // namespace

Result<ExtremaOut> polynomial_extrema_interval(const ExtremaIn& in) {
  if (!all_finite({in.lo, in.hi}) || !finite(in.coefficients)) return refuse_non_finite();
  if (!is_less(in.lo, in.hi)) return refuse("the interval needs lo < hi");
  if (in.coefficients.size() < 2 || 6 < in.coefficients.size())
    return refuse("give 2 to 6 coefficients (degree 1 to 5), highest power first");
  const Wides c = wides_of(in.coefficients);
  const std::vector<double> xs = candidates(c, in.lo, in.hi);
  const Horner f(c);
  Wides vals;
  for (double x : xs) vals.push_back(f(x));
  const Wide vmin = vals[extreme(vals, false)];
  const Wide vmax = vals[extreme(vals, true)];
  // The smallest point among those whose value ties with the extreme.
  const Wide low_cut = plus(vmin, tie_tolerance(vmin));
  const Wide high_cut = minus(vmax, tie_tolerance(vmax));
  std::optional<double> argmin, argmax;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!(low_cut < vals[i]) && (!argmin || is_less(xs[i], *argmin))) argmin = xs[i];
  }
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!(vals[i] < high_cut) && (!argmax || is_less(xs[i], *argmax))) argmax = xs[i];
  }
  PY_CHECK(work_within_limit());
  if (!std::isfinite(vmin.value()) || !std::isfinite(vmax.value())) return beyond_float_range();
  return ExtremaOut{vmin.value(), vmax.value(), *argmin, *argmax};
}

Result<double> check_polynomial_extrema_interval(const ExtremaIn& in, const ExtremaOut& out) {
  const double lo = in.lo, hi = in.hi;
  const Wides c = wides_of(in.coefficients);
  const Horner f(c);
  Wides vals;
  for (double x : candidates(c, lo, hi)) vals.push_back(f(x));
  if (!all_finite({out.min_value, out.max_value})) return non_finite_number();
  Wides errs{gap(Wide(out.min_value), vals[extreme(vals, false)], Wide(0.0)),
             gap(Wide(out.max_value), vals[extreme(vals, true)], Wide(0.0))};
  const std::pair<double, double> pairs[] = {{out.argmin_example, out.min_value}, {out.argmax_example, out.max_value}};
  for (const auto& [x, value] : pairs) {
    if (std::isfinite(x) && lo <= x && x <= hi) {
      errs.push_back(gap(f(x), Wide(value), Wide(0.0)));
    } else {
      errs.push_back(Wide(1.0));
    }
  }
  return residual_within_limit(largest(errs).value());
}

}  // namespace tarnek
