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

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace calculus_detail {

Wide poly_eval(const Wides& c, double x) {
  Wide v(0.0);
  const Wide at(x);
  for (const Wide& a : c) v = plus(times(v, at), a);
  return v;
}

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
  std::vector<double> roots;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    double a = pts[k], b = pts[k + 1];
    Wide fa = poly_eval(c, a);
    const Wide fb = poly_eval(c, b);
    if (fa.is_zero()) roots.push_back(a);
    if (!negative(fa * fb)) continue;
    for (int iteration = 0; iteration < 2000; ++iteration) {
      const double m = midpoint(a, b);
      if (m == a || m == b) break;
      const Wide fm = poly_eval(c, m);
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
  if (poly_eval(c, hi).is_zero()) roots.push_back(hi);
  // set(): equal values once (the first kept, so 0.0 before -0.0), then
  // sorted ascending.
  std::vector<double> distinct;
  for (double r : roots)
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  std::stable_sort(distinct.begin(), distinct.end());
  static_cast<void>(count_work(distinct.size()));
  return distinct;
}

}  // namespace calculus_detail

using namespace calculus_detail;

namespace {

// The candidates of the closed-interval method: the two ends, then the roots
// of the derivative inside, in order.
std::vector<double> candidates(const Wides& c, double lo, double hi) {
  std::vector<double> xs{lo, hi};
  for (double r : poly_real_roots(poly_derivative(c), lo, hi)) xs.push_back(r);
  return xs;
}

Wides coefficients_of(const Floats& c) {
  Wides out;
  out.reserve(c.size());
  for (double v : c) out.push_back(Wide(v));
  return out;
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

PyOr<double> shown_value(const Wide& v) {
  const double x = v.value();
  if (!std::isfinite(x)) return beyond_float_range();
  return x;
}

}  // namespace

PyResult polynomial_extrema_interval(PyValue coefficients, PyValue lo, PyValue hi) {
  PY_TRY(items, value_iterate(coefficients));
  std::vector<PyValue> all{lo, hi};
  all.insert(all.end(), items.begin(), items.end());
  PY_CHECK(check_finite_inputs(new_list_value(std::move(all))));
  PY_TRY(ordered, py_lt(lo, hi));
  if (!value_truthy(ordered)) return value_error("the interval needs lo < hi");
  Floats cf;
  for (const PyValue& v : items) cf.push_back(PY_Q(py_float(v)).get_float());
  if (cf.size() < 2 || 6 < cf.size())
    return value_error("give 2 to 6 coefficients (degree 1 to 5), highest power first");
  const double a = float_of(lo), b = float_of(hi);
  const Wides c = coefficients_of(cf);
  const std::vector<double> xs = candidates(c, a, b);
  Wides vals;
  for (double x : xs) vals.push_back(poly_eval(c, x));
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
  PY_TRY(min_value, shown_value(vmin));
  PY_TRY(max_value, shown_value(vmax));
  return dict_of(
      {{"min_value", min_value}, {"max_value", max_value}, {"argmin_example", *argmin}, {"argmax_example", *argmax}});
}

PyResult check_polynomial_extrema_interval(const PyValue& inputs, const PyValue& result) {
  PY_TRY(coefficients, get_item(inputs, "coefficients"));
  PY_TRY(cf, float_vector(coefficients));
  PY_TRY(lo_value, get_item(inputs, "lo"));
  PY_TRY(hi_value, get_item(inputs, "hi"));
  PY_TRY(lo_f, py_float(lo_value));
  PY_TRY(hi_f, py_float(hi_value));
  const double lo = lo_f.get_float(), hi = hi_f.get_float();
  const Wides c = coefficients_of(cf);
  Wides vals;
  for (double x : candidates(c, lo, hi)) vals.push_back(poly_eval(c, x));
  if (vals.empty()) return value_error("min() arg is an empty sequence");
  Wides errs;
  std::pair<const char*, const char*> pairs[] = {{"argmin_example", "min_value"}, {"argmax_example", "max_value"}};
  for (int k = 0; k < 2; ++k) {
    PY_TRY(reported, get_item(result, pairs[k].second));
    PY_TRY(value, value_to_float(reported));
    if (!std::isfinite(value)) return value_error("every number must be finite");
    errs.push_back(gap(Wide(value), vals[extreme(vals, k == 1)], Wide(0.0)));
  }
  for (const auto& [point_key, value_key] : pairs) {
    PY_TRY(point, get_item(result, point_key));
    PY_TRY(x, value_to_float(point));
    PY_TRY(reported, get_item(result, value_key));
    PY_TRY(value, value_to_float(reported));
    if (std::isfinite(x) && lo <= x && x <= hi) {
      errs.push_back(gap(poly_eval(c, x), Wide(value), Wide(0.0)));
    } else {
      errs.push_back(Wide(1.0));
    }
  }
  return wide_residual(largest(errs));
}

}  // namespace tarnek
