// The EOQ variants: planned backorders, finite production and all-units
// quantity discounts. The closed forms run on Wide numbers, so they give the
// plain float digits wherever those exist and stay exact where a plain
// intermediate would over- or underflow.
#include <optional>
#include <vector>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

// --- EOQ with planned backorders ---------------------------------------------

namespace {

struct Backorders {
  double D, S, H, B;
  static constexpr FloatInputs<4> names{{{"D"}, {"S"}, {"H"}, {"B"}}};
};

}  // namespace

PyResult eoq_planned_shortages(PyValue D, PyValue S, PyValue H, PyValue B) {
  PY_CHECK(check_finite_inputs(tuple_of({D, S, H, B})));
  const auto in = floats_of<Backorders>(D, S, H, B);
  if (is_at_most(smallest({in.D, in.S, in.H, in.B}), 0.0))
    return refuse("demand, ordering, holding and shortage costs must all be > 0");
  const Wide d = in.D, s = in.S, h = in.H, b = in.B;
  const Wide q = sqrt((Wide(2.0) * d * s / h) * (h + b) / b);
  const Wide backorder = q * h / (h + b);
  const Wide inventory = q - backorder;
  const Wide cost = sqrt(Wide(2.0) * d * s * h * b / (h + b));
  return wide_dict({{"Q", q}, {"max_backorder", backorder}, {"max_inventory", inventory}, {"total_cost", cost}});
}

PyResult check_eoq_planned_shortages(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<Backorders>(inputs));
  PY_TRY(Q, finite_entry(result, "Q"));
  PY_TRY(s_, finite_entry(result, "max_backorder"));
  if (Q == 0.0) return zero_division_error();
  const Wide d = in.D, s = in.S, h = in.H, b = in.B, q = Q, s_max = s_;
  const Wide two_q = Wide(2.0) * q;
  // The cost at (Q, s) and its two partial derivatives, which vanish at the
  // optimum.
  const Wide gap = q - s_max;
  const Wide cost = d * s / q + h * (gap * gap) / two_q + b * s_max * s_max / two_q;
  const Wide g_s = (-h * gap + b * s_max) / q;
  const Wide g_q = -d * s / (q * q) + h * (q * q - s_max * s_max) / (two_q * q) - b * s_max * s_max / (two_q * q);
  PY_TRY(reported_cost, finite_entry(result, "total_cost"));
  PY_TRY(reported_inventory, finite_entry(result, "max_inventory"));
  const Wide r1 = wide_rel_err(reported_cost, cost);
  const Wide r2 = abs(g_s) / wide_max(Wide(1.0), h + b);
  const Wide r3 = abs(g_q) * q / wide_max(Wide(1.0), cost);
  const Wide r4 = wide_rel_err(reported_inventory, gap);
  return wide_residual(wide_max(wide_max(r1, r2), wide_max(r3, r4)));
}

// --- Economic production quantity --------------------------------------------

namespace {

struct Production {
  double D, P, S, H;
  static constexpr FloatInputs<4> names{{{"D"}, {"P"}, {"S"}, {"H"}}};
};

}  // namespace

PyResult epq_production_lot(PyValue D, PyValue P, PyValue S, PyValue H) {
  PY_CHECK(check_finite_inputs(tuple_of({D, P, S, H})));
  const auto in = floats_of<Production>(D, P, S, H);
  if (is_at_most(smallest({in.D, in.P, in.S, in.H}), 0.0))
    return refuse("demand, production rate, setup and holding costs must be > 0");
  if (is_at_most(in.P, in.D)) return refuse("the production rate must exceed the demand rate");
  const Wide d = in.D, p = in.P, s = in.S, h = in.H;
  // The share of the production rate that builds stock.
  const Wide f = Wide(1.0) - d / p;
  const Wide q = sqrt(Wide(2.0) * d * s / (h * f));
  const Wide inventory = q * f;
  const Wide cost = sqrt(Wide(2.0) * d * s * h * f);
  const Wide runs = d / q;
  return wide_dict({{"Q", q}, {"max_inventory", inventory}, {"total_cost", cost}, {"runs_per_period", runs}});
}

PyResult check_epq_production_lot(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<Production>(inputs));
  PY_TRY(Q, finite_entry(result, "Q"));
  PY_TRY(cost, finite_entry(result, "total_cost"));
  PY_TRY(inventory, finite_entry(result, "max_inventory"));
  if (Q == 0.0 || in.P == 0.0) return zero_division_error();
  const Wide d = in.D, p = in.P, s = in.S, h = in.H, q = Q;
  // Setup cost per period against holding cost per period at Q.
  const Wide setup = d * s / q;
  const Wide r1 = wide_rel_err(setup, h * q * (Wide(1.0) - d / p) / Wide(2.0));
  // The reported cost against setup plus holding at the reported peak stock.
  const Wide r2 = wide_rel_err(cost, setup + h * Wide(inventory) / Wide(2.0));
  const Wide r3 = wide_rel_err(inventory, q * (Wide(1.0) - d / p));
  return wide_residual(wide_max(wide_max(r1, r2), r3));
}

// --- EOQ with all-units quantity discounts -----------------------------------

namespace {

struct Discount {
  double D, S, i_rate;
  static constexpr FloatInputs<3> names{{{"D"}, {"S"}, {"i_rate"}}};
};

struct Tiers {
  std::vector<double> breaks, prices;
};

PyOr<std::vector<double>> float_items(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& item : items) out.push_back(PY_Q(value_to_float(item)));
  return out;
}

// The best order quantity within tier k: its EOQ, raised to the tier's
// minimum, or brought down to the tier's upper limit when the EOQ reaches it.
// At that limit the tier's own price still counts: ordering just below the
// next break costs that much, and with prices that rise with quantity the
// next tier does not undercut it.
Wide tier_quantity(const Wide& D, const Wide& S, const Wide& i_rate, const Tiers& t, std::size_t k) {
  Wide q = sqrt(Wide(2.0) * D * S / (i_rate * Wide(t.prices[k])));
  if (k + 1 < t.breaks.size() && Wide(t.breaks[k + 1]) <= q) return Wide(t.breaks[k + 1]);
  return wide_max(wide_max(q, Wide(t.breaks[k])), Wide(1e-300));
}

Wide tier_cost(const Wide& D, const Wide& S, const Wide& i_rate, const Wide& price, const Wide& q) {
  return D * price + D * S / q + i_rate * price * q / Wide(2.0);
}

}  // namespace

PyResult eoq_quantity_discount(PyValue D, PyValue S, PyValue i_rate, PyValue breaks, PyValue prices) {
  PY_CHECK(check_finite_inputs(tuple_of({D, S, i_rate})));
  const auto in = floats_of<Discount>(D, S, i_rate);
  if (is_at_most(smallest({in.D, in.S, in.i_rate}), 0.0))
    return refuse("demand, ordering cost and holding rate must be > 0");
  PY_CHECK(work_within_limit());
  PY_TRY(n_breaks, py_len(breaks));
  PY_TRY(n_prices, py_len(prices));
  if (!value_equal(n_breaks, n_prices) || n_breaks.get_int() == 0)
    return value_error("give one price per quantity break");
  PY_TRY(first, get_item(breaks, 0));
  PY_TRY(first_above_one, py_lt(1, first));
  if (!value_equal(first, 0) && value_truthy(first_above_one))
    return value_error("the first price break must start at 0 or 1 unit");
  Tiers t;
  t.breaks = PY_Q(float_items(breaks));
  t.prices = PY_Q(float_items(prices));
  bool increasing = true;
  for (std::size_t k = 1; k < t.breaks.size() && increasing; ++k)
    increasing = Wide(t.breaks[k - 1]) < Wide(t.breaks[k]);
  bool priced = true;
  for (std::size_t k = 0; k < t.prices.size() && increasing && priced; ++k) priced = Wide(0.0) < Wide(t.prices[k]);
  if (!increasing || !priced) return value_error("quantity breaks must increase and prices must be > 0");

  const Wide d = in.D, s = in.S, rate = in.i_rate;
  std::optional<std::size_t> best;
  Wide best_cost, best_q;
  for (std::size_t k = 0; k < t.prices.size(); ++k) {
    const Wide q = tier_quantity(d, s, rate, t, k);
    const Wide cost = tier_cost(d, s, rate, Wide(t.prices[k]), q);
    // A later tier must be cheaper by more than 1e-12 of its cost: near ties
    // go to the lower quantity.
    if (!best || cost < best_cost - Wide(1e-12) * cost) {
      best = k;
      best_cost = cost;
      best_q = q;
    }
  }
  PY_TRY(price, get_item(prices, static_cast<std::int64_t>(*best)));
  PY_TRY(result, wide_dict({{"order_quantity", best_q}, {"total_cost", best_cost}}));
  PY_CHECK(set_item(result, "unit_price", price));
  return result;
}

PyResult check_eoq_quantity_discount(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<Discount>(inputs));
  PY_TRY(breaks_value, get_item(inputs, "breaks"));
  PY_TRY(prices_value, get_item(inputs, "prices"));
  Tiers t;
  t.breaks = PY_Q(float_items(breaks_value));
  t.prices = PY_Q(float_items(prices_value));
  PY_TRY(Q, finite_entry(result, "order_quantity"));
  PY_TRY(price, finite_entry(result, "unit_price"));
  PY_TRY(total, finite_entry(result, "total_cost"));
  if (t.breaks.size() != t.prices.size() || t.breaks.empty()) return value_error("give one price per quantity break");

  // The reported quantity must lie in a tier of the reported price (the
  // tier's minimum less 1e-9 up to its upper limit).
  bool placed = false;
  for (std::size_t k = 0; k < t.prices.size() && !placed; ++k) {
    if (t.prices[k] != price) continue;
    const bool above_minimum = Q >= t.breaks[k] - 1e-9;
    const bool below_limit = k + 1 == t.breaks.size() || Q <= t.breaks[k + 1] + 1e-9;
    placed = above_minimum && below_limit;
  }
  if (!placed || Q <= 0.0 || total == 0.0) return PyValue(1.0);

  const Wide d = in.D, s = in.S, rate = in.i_rate, reported = total;
  Wide err = wide_rel_err(reported, tier_cost(d, s, rate, Wide(price), Wide(Q)));
  // No tier's best quantity may cost less than the reported total.
  for (std::size_t k = 0; k < t.prices.size(); ++k) {
    const Wide cost = tier_cost(d, s, rate, Wide(t.prices[k]), tier_quantity(d, s, rate, t, k));
    err = wide_max(err, wide_max(Wide(0.0), reported - cost) / reported);
  }
  return wide_residual(err);
}

}  // namespace tarnek
