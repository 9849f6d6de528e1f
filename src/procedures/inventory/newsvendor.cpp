// Single-period order quantities: the newsvendor with uniform, normal and
// discrete demand, sharing the price rule salvage < cost < price.
#include <cmath>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

// The price rule of the three newsvendors: salvage < cost < price.
Result<void> newsvendor_prices(double p, double c, double s) {
  if (!all_finite({p, c, s})) return refuse_non_finite();
  if (!is_less(s, c) || !is_less(c, p))
    return refuse("the salvage value, unit cost and price must satisfy salvage < cost < price");
  return {};
}

// The critical ratio (p - c) / (p - s) and the margins it is made of. A
// margin between prices that nearly cancel (a cost of 9.9999999 against a
// price of 10) is their difference as typed: the floats' difference keeps
// only their rounding there.
struct CriticalRatio {
  Wide margin, spread, loss, ratio;
};
CriticalRatio critical_ratio(double p, double c, double s) {
  CriticalRatio r{input_difference(p, c), input_difference(p, s), input_difference(c, s), {}};
  r.ratio = r.margin / r.spread;
  return r;
}

}  // namespace

// --- Uniform demand ------------------------------------------------------------

Result<UniformOut> newsvendor_uniform(const UniformIn& in) {
  PY_CHECK(newsvendor_prices(in.p, in.c, in.s));
  if (!all_finite({in.lo, in.hi})) return refuse_non_finite();
  if (!is_at_most(0.0, in.lo) || !is_less(in.lo, in.hi)) return refuse("uniform demand needs 0 <= lower < upper");
  const Wide a = in.lo, b = in.hi;
  const CriticalRatio cr = critical_ratio(in.p, in.c, in.s);
  const Wide& ratio = cr.ratio;
  const Wide q = a + ratio * (b - a);
  // Expected unmet demand and expected sales at q.
  const Wide shortage = (b - q) * (b - q) / (Wide(2.0) * (b - a));
  const Wide sales = (a + b) / Wide(2.0) - shortage;
  const Wide profit = cr.spread * sales - cr.loss * q;
  PY_CHECK(within_double_range({ratio, q, profit}));
  return UniformOut{ratio.value(), q.value(), profit.value()};
}

Result<double> check_newsvendor_uniform(const UniformIn& in, const UniformOut& out) {
  if (!all_finite({out.Q})) return non_finite_number();
  if (!(in.lo < in.hi) || !(in.s < in.p)) return zero_division_error();
  const Wide q = out.Q, a = in.lo, b = in.hi;
  // The distribution function at Q against the critical ratio. Q carries the
  // rounding of a number of size max(|lo|, |hi|), which moves F by that much
  // over the range of demand: the gap is judged at that scale.
  const Wide F = (q - a) / (b - a);
  const CriticalRatio cr = critical_ratio(in.p, in.c, in.s);
  const Wide& ratio = cr.ratio;
  const Wide scale = wide_max(wide_max(Wide(1.0), wide_max(abs(F), abs(ratio))), wide_max(abs(a), abs(b)) / (b - a));
  const Wide r1 = abs(F - ratio) / scale;
  const Wide profit = cr.spread * ((a + b) / Wide(2.0) - (b - q) * (b - q) / (Wide(2.0) * (b - a))) - cr.loss * q;
  if (!all_finite({out.expected_profit})) return non_finite_number();
  const Wide r2 = wide_rel_err(out.expected_profit, profit);
  return residual_within_limit(wide_max(r1, r2).value());
}

// --- Normal demand ---------------------------------------------------------------

Result<NormalOut> newsvendor_normal(const NormalIn& in) {
  PY_CHECK(newsvendor_prices(in.p, in.c, in.s));
  if (!all_finite({in.mu, in.sigma})) return refuse_non_finite();
  if (is_at_most(in.sigma, 0.0)) return refuse("the standard deviation of demand must be > 0");
  PY_CHECK(work_within_limit());
  const Wide mean = in.mu, spread = in.sigma;
  const CriticalRatio cr = critical_ratio(in.p, in.c, in.s);
  const Wide& ratio = cr.ratio;
  // A ratio that rounds to 0.0 or 1.0 is refused here by the quantile.
  PY_TRY(z_float, normal_quantile(ratio.value()));
  const Wide z = z_float;
  const Wide q = mean + z * spread;
  // The standard normal loss function at z, taken with 1 - CR for 1 - cdf(z):
  // the complement of the very float whose quantile z is, so that a CR near 1
  // gives the pdf and the tail of one point.
  const Wide loss = Wide(normal_pdf(z_float)) - z * (Wide(1.0) - ratio);
  const Wide shortage = spread * loss;
  const Wide sales = mean - shortage;
  const Wide profit = cr.spread * sales - cr.loss * q;
  PY_CHECK(within_double_range({ratio, q, profit, shortage}));
  return NormalOut{ratio.value(), q.value(), profit.value(), shortage.value()};
}

Result<double> check_newsvendor_normal(const NormalIn& in, const NormalOut& out) {
  if (!all_finite({out.Q})) return non_finite_number();
  if (!(in.sigma > 0.0) || !(in.s < in.p)) return zero_division_error();
  const Wide q = out.Q, mean = in.mu, spread = in.sigma;
  // The demand distribution at Q against the critical ratio, at the scale of
  // the mean (see normal_gap_scale).
  const double x = ((q - mean) / spread).value();
  const double F = normal_cdf(x);
  const CriticalRatio cr = critical_ratio(in.p, in.c, in.s);
  const Wide r1 = abs(Wide(F) - cr.ratio) / normal_gap_scale(x, out.Q, in.mu, in.sigma);
  // The expected profit from the reported expected shortage.
  if (!all_finite({out.expected_shortage})) return non_finite_number();
  const Wide profit = cr.spread * (mean - Wide(out.expected_shortage)) - cr.loss * q;
  if (!all_finite({out.expected_profit})) return non_finite_number();
  const Wide r2 = wide_rel_err(out.expected_profit, profit);
  return residual_within_limit(wide_max(r1, r2).value());
}

// --- Discrete demand ---------------------------------------------------------------

mpq_class newsvendor_expected_profit(const mpq_class& price, const mpq_class& cost, const mpq_class& salvage,
                                     std::span<const mpq_class> demands, std::span<const mpq_class> probs,
                                     const mpq_class& x) {
  const std::size_t n = std::min(demands.size(), probs.size());
  mpq_class total = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // Units sold and units left over: min(d, x) and max(x - d, 0), then the
    // six operators of the weighted profit and the sum's addition.
    count_ops(10);
    const mpq_class& d = demands[k];
    const mpq_class excess = x - d;
    const mpq_class& sold = x < d ? x : d;
    const mpq_class left = sgn(excess) < 0 ? mpq_class(0) : excess;
    total += probs[k] * (price * sold + salvage * left - cost * x);
  }
  return total;
}

namespace {

// The expected profit of ordering x against the listed demands, each unit
// sold earning the margin p - c and each unit left over losing c - s: the
// expected profit of the procedure, summed as its terms are, in Wide numbers
// so that no product leaves the range of floats on the way.
Wide profit_of(const Wide& margin, const Wide& leftover_loss, std::span<const double> demands,
               std::span<const double> probs, double x) {
  Wide total = 0.0;
  for (std::size_t k = 0; k < demands.size() && k < probs.size(); ++k) {
    const double d = demands[k];
    const Wide sold = d < x ? Wide(d) : Wide(x);
    const Wide left = d < x ? Wide(x) - Wide(d) : Wide(0.0);
    total = total + Wide(probs[k]) * (margin * sold - leftover_loss * left);
  }
  return total;
}

// a - b of two input numbers, exact (as the procedure reads them), as a
// Wide number: the nearest double, scaled when it lies past the largest.
Wide exact_difference(double a, double b) {
  count_ops(1);
  const mpq_class q = decimal_rational(a) - decimal_rational(b);
  if (const Result<double> near = rational_to_double(q)) return Wide(*near);
  const mpq_class quarter = q / 4;
  return Wide(rational_to_double(quarter).value()) * Wide(4.0);
}

}  // namespace

Result<DiscreteOut> newsvendor_discrete(const DiscreteIn& in) {
  PY_CHECK(newsvendor_prices(in.p, in.c, in.s));
  const std::size_t n = in.demands.size();
  if (n != in.probs.size() || n == 0) return refuse("give one probability per demand value");

  // Probabilities: none negative, and a float sum within 1e-9 of 1.
  bool probabilities_ok = true;
  for (double x : in.probs)
    if (is_less(x, 0.0)) probabilities_ok = false;
  if (probabilities_ok) {
    FloatSum total;
    for (double x : in.probs) total.add(x);
    count_ops(1);
    probabilities_ok = !is_less(1e-9, std::fabs(total.value() - 1.0));
  }
  if (!probabilities_ok) return refuse("the probabilities must be >= 0 and sum to 1");

  // Demand values: strictly increasing from at least 0.
  bool demands_ok = true;
  for (std::size_t k = 1; k < n && demands_ok; ++k) demands_ok = !is_at_most(in.demands[k], in.demands[k - 1]);
  if (demands_ok) demands_ok = !is_less(in.demands[0], 0.0);
  if (!demands_ok) return refuse("demand values must be >= 0 and increasing");

  // Exact probabilities, scaled to sum to exactly 1.
  PY_TRY(P, finite_rationals(in.probs));
  mpq_class T = 0;
  for (const mpq_class& x : P) T += x;
  for (mpq_class& x : P) x /= T;
  count_ops(2 * n + 3);
  const mpq_class price = decimal_rational(in.p), cost = decimal_rational(in.c), salvage = decimal_rational(in.s);
  const mpq_class CR = (price - cost) / (price - salvage);

  // The smallest listed value whose cumulative probability reaches CR.
  std::size_t chosen = n - 1;
  mpq_class cumulative = 0;
  for (std::size_t k = 0; k < n; ++k) {
    count_ops(2);
    cumulative += P[k];
    if (CR <= cumulative) {
      chosen = k;
      break;
    }
  }

  // The exact expected profit at that value.
  PY_TRY(D, finite_rationals(in.demands));
  ShownFloats shown;
  DiscreteOut out{shown(CR), in.demands[chosen], 0.0};
  out.expected_profit = shown(newsvendor_expected_profit(price, cost, salvage, D, P, D[chosen]));
  return shown.answer(out);
}

Result<double> check_newsvendor_discrete(const DiscreteIn& in, const DiscreteOut& out) {
  if (!all_finite({out.expected_profit})) return non_finite_number();
  // The profit of each unit sold is p - c, the loss of each unit left over
  // c - s; summing p·sold + s·left - c·bought instead would cancel to the
  // rounding of p·bought when the margin is small against the price.
  const Wide margin = exact_difference(in.p, in.c);
  const Wide loss = exact_difference(in.c, in.s);
  const Wide reported = out.expected_profit;
  // The reported profit at the reported quantity.
  if (!all_finite({out.Q})) return non_finite_number();
  const Wide r1 = wide_rel_err(reported, profit_of(margin, loss, in.demands, in.probs, out.Q));
  // No listed demand value earns more.
  Wide largest_gap = 0.0;
  for (double d : in.demands)
    largest_gap = wide_max(largest_gap, profit_of(margin, loss, in.demands, in.probs, d) - reported);
  const Wide r2 = largest_gap / wide_max(Wide(1.0), abs(reported));
  return residual_within_limit(wide_max(r1, r2).value());
}

}  // namespace tarnek
