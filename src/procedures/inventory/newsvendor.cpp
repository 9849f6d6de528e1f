// Single-period order quantities: the newsvendor with uniform, normal and
// discrete demand, sharing the price rule salvage < cost < price.
#include <cmath>
#include <vector>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/methods.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

PyResult newsvendor_prices(const PyValue& p, const PyValue& c, const PyValue& s) {
  PY_CHECK(check_finite_inputs(tuple_of({p, c, s})));
  PY_TRY(salvage_below_cost, py_lt(s, c));
  bool ordered = value_truthy(salvage_below_cost);
  if (ordered) {
    PY_TRY(cost_below_price, py_lt(c, p));
    ordered = value_truthy(cost_below_price);
  }
  if (!ordered) return value_error("the salvage value, unit cost and price must satisfy salvage < cost < price");
  return PyValue();
}

namespace {

// The salvage value s is optional: a check reads 0.0 when the request gave
// none.
struct Uniform {
  double p, c, lo, hi, s;
  static constexpr FloatInputs<5> names{{{"p"}, {"c"}, {"lo"}, {"hi"}, {"s", 0.0}}};
};

struct Normal {
  double p, c, mu, sigma, s;
  static constexpr FloatInputs<5> names{{{"p"}, {"c"}, {"mu"}, {"sigma"}, {"s", 0.0}}};
};

}  // namespace

// --- Uniform demand ------------------------------------------------------------

PyResult newsvendor_uniform(PyValue p, PyValue c, PyValue lo, PyValue hi, PyValue s) {
  PY_CHECK(newsvendor_prices(p, c, s));
  PY_CHECK(check_finite_inputs(tuple_of({lo, hi})));
  const auto in = floats_of<Uniform>(p, c, lo, hi, s);
  if (!is_at_most(0.0, in.lo) || !is_less(in.lo, in.hi)) return refuse("uniform demand needs 0 <= lower < upper");
  const Wide price = in.p, cost = in.c, a = in.lo, b = in.hi, salvage = in.s;
  const Wide ratio = (price - cost) / (price - salvage);
  const Wide q = a + ratio * (b - a);
  // Expected unmet demand and expected sales at q.
  const Wide shortage = (b - q) * (b - q) / (Wide(2.0) * (b - a));
  const Wide sales = (a + b) / Wide(2.0) - shortage;
  const Wide profit = (price - salvage) * sales - (cost - salvage) * q;
  return wide_dict({{"critical_ratio", ratio}, {"Q", q}, {"expected_profit", profit}});
}

PyResult check_newsvendor_uniform(const PyValue& inputs, const PyValue& result) {
  PY_TRY(Q, finite_entry(result, "Q"));
  PY_TRY(in, read_floats<Uniform>(inputs));
  if (!(in.lo < in.hi) || !(in.s < in.p)) return zero_division_error();
  const Wide q = Q, a = in.lo, b = in.hi, price = in.p, cost = in.c, salvage = in.s;
  // The distribution function at Q against the critical ratio. Q carries the
  // rounding of a number of size max(|lo|, |hi|), which moves F by that much
  // over the range of demand: the gap is judged at that scale.
  const Wide F = (q - a) / (b - a);
  const Wide ratio = (price - cost) / (price - salvage);
  const Wide scale = wide_max(wide_max(Wide(1.0), wide_max(abs(F), abs(ratio))), wide_max(abs(a), abs(b)) / (b - a));
  const Wide r1 = abs(F - ratio) / scale;
  const Wide profit =
      (price - salvage) * ((a + b) / Wide(2.0) - (b - q) * (b - q) / (Wide(2.0) * (b - a))) - (cost - salvage) * q;
  PY_TRY(reported, finite_entry(result, "expected_profit"));
  const Wide r2 = wide_rel_err(reported, profit);
  return wide_residual(wide_max(r1, r2));
}

// --- Normal demand ---------------------------------------------------------------

namespace {

PyOr<double> normal(std::string_view method, double x) {
  PY_TRY(v, normal_dist_call(method, PyValue(x)));
  return value_to_float(v);
}

PyResult newsvendor_normal_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(Q, finite_entry(result, "Q"));
  PY_TRY(in, read_floats<Normal>(inputs));
  if (!(in.sigma > 0.0) || !(in.s < in.p)) return zero_division_error();
  const Wide q = Q, mean = in.mu, spread = in.sigma, price = in.p, cost = in.c, salvage = in.s;
  // The demand distribution at Q against the critical ratio, at the scale of
  // the mean (see normal_gap_scale).
  const double x = ((q - mean) / spread).value();
  PY_TRY(F, normal("cdf", x));
  const Wide ratio = (price - cost) / (price - salvage);
  PY_TRY(scale, normal_gap_scale(x, Q, in.mu, in.sigma));
  const Wide r1 = abs(Wide(F) - ratio) / scale;
  // The expected profit from the reported expected shortage.
  PY_TRY(shortage, finite_entry(result, "expected_shortage"));
  const Wide profit = (price - salvage) * (mean - Wide(shortage)) - (cost - salvage) * q;
  PY_TRY(reported, finite_entry(result, "expected_profit"));
  const Wide r2 = wide_rel_err(reported, profit);
  return wide_residual(wide_max(r1, r2));
}

}  // namespace

PyResult newsvendor_normal(PyValue p, PyValue c, PyValue mu, PyValue sigma, PyValue s) {
  PY_CHECK(newsvendor_prices(p, c, s));
  PY_CHECK(check_finite_inputs(tuple_of({mu, sigma})));
  const auto in = floats_of<Normal>(p, c, mu, sigma, s);
  if (is_at_most(in.sigma, 0.0)) return refuse("the standard deviation of demand must be > 0");
  PY_CHECK(work_within_limit());
  const Wide price = in.p, cost = in.c, salvage = in.s, mean = in.mu, spread = in.sigma;
  const Wide ratio = (price - cost) / (price - salvage);
  // A ratio that rounds to 0.0 or 1.0 is refused here by the quantile.
  PY_TRY(z_value, normal_dist_call("inv_cdf", PyValue(ratio.value())));
  PY_TRY(z_float, value_to_float(z_value));
  const Wide z = z_float;
  const Wide q = mean + z * spread;
  // The standard normal loss function at z, taken with 1 - CR for 1 - cdf(z).
  PY_TRY(density, normal("pdf", z_float));
  const Wide loss = Wide(density) - z * (Wide(1.0) - ratio);
  const Wide shortage = spread * loss;
  const Wide sales = mean - shortage;
  const Wide profit = (price - salvage) * sales - (cost - salvage) * q;
  return wide_dict({{"critical_ratio", ratio}, {"Q", q}, {"expected_profit", profit}, {"expected_shortage", shortage}});
}

ProcAnswer answer_newsvendor_normal(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, newsvendor_normal_check);
}

// --- Discrete demand ---------------------------------------------------------------

namespace {

// The profit of ordering x when demand is d, weighted by its probability q.
PyResult weighted_profit(const PyValue& price, const PyValue& cost, const PyValue& salvage, const PyValue& d,
                         const PyValue& q, const PyValue& x) {
  // Units sold, units left over, units bought.
  PY_TRY(sold, py_min_max({d, x}, false));
  PY_TRY(excess, py_sub(x, d));
  PY_TRY(left, py_min_max({excess, PyValue(0)}, true));
  PY_TRY(revenue, py_mul(price, sold));
  PY_TRY(salvaged, py_mul(salvage, left));
  PY_TRY(bought, py_mul(cost, x));
  PY_TRY(gross, py_add(revenue, salvaged));
  PY_TRY(net, py_sub(gross, bought));
  return py_mul(q, net);
}

}  // namespace

PyResult newsvendor_expected_profit(const PyValue& price, const PyValue& cost, const PyValue& salvage,
                                    const PyValue& demands, const PyValue& probs, const PyValue& x) {
  PY_TRY(pairs, py_zip({demands, probs}));
  PY_TRY(items, value_iterate(pairs));
  std::vector<PyValue> terms;
  terms.reserve(items.size());
  for (const PyValue& pair : items) {
    PY_TRY(dq, unpack(pair, 2));
    terms.push_back(PY_Q(weighted_profit(price, cost, salvage, dq[0], dq[1], x)));
  }
  return py_sum(new_list_value(std::move(terms)));
}

namespace {

// a - b of two input numbers, exact (as the procedure reads them), as a
// Wide number: the nearest double, scaled when it lies past the largest.
PyOr<Wide> exact_difference(const PyValue& a, const PyValue& b) {
  PY_TRY(x, as_finite_number(a));
  PY_TRY(y, as_finite_number(b));
  PY_TRY(difference, py_sub(x, y));
  const mpq_class q = fraction_of(difference);
  const PyOr<double> near = rational_to_double(q);
  if (near) return Wide(*near);
  const mpq_class quarter = q / 4;
  PY_TRY(scaled, rational_to_double(quarter));
  return Wide(scaled) * Wide(4.0);
}

PyOr<std::vector<double>> floats_of_list(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& x : items) out.push_back(PY_Q(value_to_float(x)));
  return out;
}

// The expected profit of ordering x against the listed demands, each unit
// sold earning the margin p - c and each unit left over losing c - s: the
// expected profit of the procedure, summed as its terms are, in Wide numbers
// so that no product leaves the range of floats on the way.
Wide profit_of(const Wide& margin, const Wide& leftover_loss, const std::vector<double>& demands,
               const std::vector<double>& probs, double x) {
  Wide total = 0.0;
  for (std::size_t k = 0; k < demands.size() && k < probs.size(); ++k) {
    const double d = demands[k];
    const Wide sold = d < x ? Wide(d) : Wide(x);
    const Wide left = d < x ? Wide(x) - Wide(d) : Wide(0.0);
    total = total + Wide(probs[k]) * (margin * sold - leftover_loss * left);
  }
  return total;
}

PyResult newsvendor_discrete_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(EP, finite_entry(result, "expected_profit"));
  PY_TRY(p, get_item(inputs, "p"));
  PY_TRY(c, get_item(inputs, "c"));
  PY_TRY(s, call_method(inputs, "get", {PyValue("s"), PyValue(0.0)}));
  PY_TRY(demand_list, get_item(inputs, "demands"));
  PY_TRY(prob_list, get_item(inputs, "probs"));
  PY_TRY(demands, floats_of_list(demand_list));
  PY_TRY(probs, floats_of_list(prob_list));
  // The profit of each unit sold is p - c, the loss of each unit left over
  // c - s; summing p·sold + s·left - c·bought instead would cancel to the
  // rounding of p·bought when the margin is small against the price.
  PY_TRY(margin, exact_difference(p, c));
  PY_TRY(loss, exact_difference(c, s));
  const Wide reported = EP;
  // The reported profit at the reported quantity.
  PY_TRY(Q, finite_entry(result, "Q"));
  const Wide r1 = wide_rel_err(reported, profit_of(margin, loss, demands, probs, Q));
  // No listed demand value earns more.
  Wide largest_gap = 0.0;
  for (double d : demands) largest_gap = wide_max(largest_gap, profit_of(margin, loss, demands, probs, d) - reported);
  const Wide r2 = largest_gap / wide_max(Wide(1.0), abs(reported));
  return wide_residual(wide_max(r1, r2));
}

}  // namespace

PyResult newsvendor_discrete(PyValue p, PyValue c, PyValue demands, PyValue probs, PyValue s) {
  PY_CHECK(newsvendor_prices(p, c, s));
  PY_TRY(n_demands, py_len(demands));
  PY_TRY(n_probs, py_len(probs));
  if (!value_equal(n_demands, n_probs) || n_demands.get_int() == 0)
    return value_error("give one probability per demand value");

  // Probabilities: none negative, and a float sum within 1e-9 of 1.
  PY_TRY(prob_items, value_iterate(probs));
  bool probabilities_ok = true;
  for (const PyValue& x : prob_items) {
    PY_TRY(negative, py_lt(x, 0));
    if (value_truthy(negative)) probabilities_ok = false;
  }
  if (probabilities_ok) {
    PY_TRY(total, py_sum(probs));
    PY_TRY(off, py_sub(total, 1));
    PY_TRY(distance, py_abs(off));
    PY_TRY(too_far, py_lt(1e-9, distance));
    probabilities_ok = !value_truthy(too_far);
  }
  if (!probabilities_ok) return value_error("the probabilities must be >= 0 and sum to 1");

  // Demand values: strictly increasing from at least 0.
  PY_TRY(demand_items, value_iterate(demands));
  bool demands_ok = true;
  for (std::size_t k = 1; k < demand_items.size() && demands_ok; ++k) {
    PY_TRY(not_above, py_le(demand_items[k], demand_items[k - 1]));
    demands_ok = !value_truthy(not_above);
  }
  if (demands_ok) {
    PY_TRY(negative, py_lt(demand_items[0], 0));
    demands_ok = !value_truthy(negative);
  }
  if (!demands_ok) return value_error("demand values must be >= 0 and increasing");

  // Exact probabilities, scaled to sum to exactly 1.
  std::vector<PyValue> P;
  P.reserve(prob_items.size());
  for (const PyValue& x : prob_items) P.push_back(PY_Q(as_finite_number(x)));
  PY_TRY(T, py_sum(new_list_value(P)));
  for (PyValue& x : P) x = PY_Q(py_truediv(x, T));

  PY_TRY(price, as_finite_number(p));
  PY_TRY(cost, as_finite_number(c));
  PY_TRY(salvage, as_finite_number(s));
  PY_TRY(margin, py_sub(price, cost));
  PY_TRY(spread, py_sub(price, salvage));
  PY_TRY(CR, py_truediv(margin, spread));

  // The smallest listed value whose cumulative probability reaches CR.
  PyValue Q = demand_items.back();
  PyValue cumulative = PY_Q(Fraction(PyValue(0)));
  for (std::size_t k = 0; k < demand_items.size(); ++k) {
    cumulative = PY_Q(py_add(cumulative, P[k]));
    PY_TRY(reached, py_le(CR, cumulative));
    if (value_truthy(reached)) {
      Q = demand_items[k];
      break;
    }
  }

  // The exact expected profit at Q.
  PY_TRY(Qx, as_finite_number(Q));
  std::vector<PyValue> terms;
  terms.reserve(demand_items.size());
  for (std::size_t k = 0; k < demand_items.size(); ++k) {
    PY_TRY(d, as_finite_number(demand_items[k]));
    terms.push_back(PY_Q(weighted_profit(price, cost, salvage, d, P[k], Qx)));
  }
  PY_TRY(expected_profit, py_sum(new_list_value(std::move(terms))));
  // An exact profit past the largest double has no float to answer with.
  PyResult profit = py_float(expected_profit);
  if (!profit && profit.error().kind == ErrorKind::Overflow)
    return value_error("the results lie beyond the range of floating-point numbers");

  PY_TRY(critical_ratio, py_float(CR));
  PY_TRY(order, py_float(Q));
  PY_TRY(profit_float, std::move(profit));
  return dict_of({{"critical_ratio", std::move(critical_ratio)},
                  {"Q", std::move(order)},
                  {"expected_profit", std::move(profit_float)}});
}

ProcAnswer answer_newsvendor_discrete(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, newsvendor_discrete_check);
}

}  // namespace tarnek
