// The EOQ variants: planned backorders, finite production and all-units
// quantity discounts. The closed forms run on Wide numbers, so they give the
// plain float digits wherever those exist and stay exact where a plain
// intermediate would over- or underflow.
#include <optional>
#include <span>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {

// --- EOQ with planned backorders ---------------------------------------------

Result<BackordersOut> eoq_planned_shortages(const BackordersIn& in) {
  if (!all_finite({in.D, in.S, in.H, in.B})) return refuse_non_finite();
  if (is_at_most(smallest({in.D, in.S, in.H, in.B}), 0.0))
    return refuse("demand, ordering, holding and shortage costs must all be > 0");
  const Wide d = in.D, s = in.S, h = in.H, b = in.B;
  const Wide q = sqrt((Wide(2.0) * d * s / h) * (h + b) / b);
  const Wide backorder = q * h / (h + b);
  // Q - backorder, as the share B / (H + B) of Q: with B far below H the
  // difference would keep only the rounding of Q.
  const Wide inventory = q * (b / (h + b));
  const Wide cost = sqrt(Wide(2.0) * d * s * h * b / (h + b));
  PY_CHECK(within_double_range({q, backorder, inventory, cost}));
  return BackordersOut{q.value(), backorder.value(), inventory.value(), cost.value()};
}

Result<double> check_eoq_planned_shortages(const BackordersIn& in, const BackordersOut& out) {
  if (!all_finite({out.Q, out.max_backorder})) return non_finite_number();
  if (out.Q == 0.0) return zero_division_error();
  if (!all_finite({out.total_cost, out.max_inventory})) return non_finite_number();
  const Wide reported_cost = out.total_cost;
  const Wide d = in.D, s = in.S, h = in.H, b = in.B, q = out.Q, s_max = out.max_backorder, held = out.max_inventory;
  const Wide two_q = Wide(2.0) * q;
  // The cost at (Q, s) and its two partial derivatives, which vanish at the
  // optimum. The stock held at the peak, Q - s, is taken as the reported
  // maximum inventory (its sum with s must give Q): subtracting s from Q
  // would leave only their rounding when the backorder is nearly all of Q.
  const Wide cost = d * s / q + h * (held * held) / two_q + b * s_max * s_max / two_q;
  const Wide g_s = (-h * held + b * s_max) / q;
  const Wide g_q = -d * s / (q * q) + h * (held * (q + s_max)) / (two_q * q) - b * s_max * s_max / (two_q * q);
  const Wide r1 = wide_rel_err(reported_cost, cost);
  const Wide r2 = abs(g_s) / wide_max(Wide(1.0), h + b);
  const Wide r3 = abs(g_q) * q / wide_max(Wide(1.0), cost);
  // The peak stock against the share of Q that the backorder leaves, and
  // the two parts against Q.
  const Wide r4 = wide_max(wide_rel_err(held, q * (b / (h + b))), wide_rel_err(q, s_max + held));
  return residual_within_limit(wide_max(wide_max(r1, r2), wide_max(r3, r4)).value());
}

// --- Economic production quantity --------------------------------------------

namespace {

// The share 1 - D/P of the production rate that builds stock: the
// difference of the floats while it keeps its digits; near P = D it keeps
// only the rounding of D/P and is taken as (P - D) / P of the rates as
// typed.
Wide stock_share(double D, double P) {
  return complement_of(Wide(D) / Wide(P), 2, [&] { return mpq_class(decimal_rational(D) / decimal_rational(P)); });
}

}  // namespace

Result<ProductionOut> epq_production_lot(const ProductionIn& in) {
  if (!all_finite({in.D, in.P, in.S, in.H})) return refuse_non_finite();
  if (is_at_most(smallest({in.D, in.P, in.S, in.H}), 0.0))
    return refuse("demand, production rate, setup and holding costs must be > 0");
  if (is_at_most(in.P, in.D)) return refuse("the production rate must exceed the demand rate");
  const Wide d = in.D, s = in.S, h = in.H;
  // The share of the production rate that builds stock.
  const Wide f = stock_share(in.D, in.P);
  const Wide q = sqrt(Wide(2.0) * d * s / (h * f));
  const Wide inventory = q * f;
  const Wide cost = sqrt(Wide(2.0) * d * s * h * f);
  const Wide runs = d / q;
  PY_CHECK(within_double_range({q, inventory, cost, runs}));
  return ProductionOut{q.value(), inventory.value(), cost.value(), runs.value()};
}

Result<double> check_epq_production_lot(const ProductionIn& in, const ProductionOut& out) {
  if (!all_finite({out.Q, out.total_cost, out.max_inventory})) return non_finite_number();
  if (out.Q == 0.0 || in.P == 0.0) return zero_division_error();
  const double cost = out.total_cost, inventory = out.max_inventory;
  const Wide d = in.D, s = in.S, h = in.H, q = out.Q;
  const Wide f = stock_share(in.D, in.P);
  // Setup cost per period against holding cost per period at Q.
  const Wide setup = d * s / q;
  const Wide r1 = wide_rel_err(setup, h * q * f / Wide(2.0));
  // The reported cost against setup plus holding at the reported peak stock.
  const Wide r2 = wide_rel_err(cost, setup + h * Wide(inventory) / Wide(2.0));
  const Wide r3 = wide_rel_err(inventory, q * f);
  return residual_within_limit(wide_max(wide_max(r1, r2), r3).value());
}

// --- EOQ with all-units quantity discounts -----------------------------------

namespace {

struct Tiers {
  std::span<const double> breaks, prices;
};

// The EOQ of tier k at its own price.
Wide tier_eoq(const Wide& D, const Wide& S, const Wide& i_rate, const Tiers& t, std::size_t k) {
  return sqrt(Wide(2.0) * D * S / (i_rate * Wide(t.prices[k])));
}

// Whether tier k has an upper limit (the next break) at or below q.
bool reaches_next_break(const Tiers& t, std::size_t k, const Wide& q) {
  return k + 1 < t.breaks.size() && Wide(t.breaks[k + 1]) <= q;
}

Wide tier_cost(const Wide& D, const Wide& S, const Wide& i_rate, const Wide& price, const Wide& q) {
  return D * price + D * S / q + i_rate * price * q / Wide(2.0);
}

}  // namespace

Result<DiscountOut> eoq_quantity_discount(const DiscountIn& in) {
  if (!all_finite({in.D, in.S, in.i_rate})) return refuse_non_finite();
  if (is_at_most(smallest({in.D, in.S, in.i_rate}), 0.0))
    return refuse("demand, ordering cost and holding rate must be > 0");
  PY_CHECK(work_within_limit());
  if (in.breaks.size() != in.prices.size() || in.breaks.empty()) return refuse("give one price per quantity break");
  const double first = in.breaks[0];
  if (is_less(1.0, first) && first != 0.0) return refuse("the first price break must start at 0 or 1 unit");
  const Tiers t{in.breaks, in.prices};
  bool increasing = true;
  for (std::size_t k = 1; k < t.breaks.size() && increasing; ++k)
    increasing = Wide(t.breaks[k - 1]) < Wide(t.breaks[k]);
  bool priced = true;
  for (std::size_t k = 0; k < t.prices.size() && increasing && priced; ++k) priced = Wide(0.0) < Wide(t.prices[k]);
  if (!increasing || !priced) return refuse("quantity breaks must increase and prices must be > 0");

  const Wide d = in.D, s = in.S, rate = in.i_rate;
  // The best candidate: the tier whose price is paid, its quantity and cost.
  std::optional<std::size_t> best;
  Wide best_cost, best_q;
  const auto consider = [&](std::size_t tier, const Wide& q) {
    const Wide cost = tier_cost(d, s, rate, Wide(t.prices[tier]), q);
    // A later candidate must be cheaper by more than 1e-12 of its cost: near
    // ties go to the earlier, lower-quantity one.
    if (!best || cost < best_cost - Wide(1e-12) * cost) {
      best = tier;
      best_cost = cost;
      best_q = q;
    }
  };
  std::vector<std::size_t> reaching;
  for (std::size_t k = 0; k < t.prices.size(); ++k) {
    // A tier whose EOQ reaches the next break is skipped: an order of that
    // size pays the next price. Otherwise its EOQ, raised to the tier's
    // minimum. The EOQ carries its true size however small, so no floor is
    // needed to keep the ordering cost defined.
    Wide q = tier_eoq(d, s, rate, t, k);
    if (reaches_next_break(t, k, q)) {
      reaching.push_back(k);
      continue;
    }
    consider(k, wide_max(q, Wide(t.breaks[k])));
  }
  // With prices that rise somewhere, a skipped tier's cost falls towards its
  // upper break, and that break bought at the next price can undercut every
  // tier's own candidate (the next tier may be skipped too). Each such break
  // is a candidate after the tiers; with falling prices one of the tiers
  // always costs less.
  for (std::size_t k : reaching) consider(k + 1, Wide(t.breaks[k + 1]));
  PY_CHECK(within_double_range({best_q, best_cost}));
  return DiscountOut{best_q.value(), best_cost.value(), t.prices[*best]};
}

Result<double> check_eoq_quantity_discount(const DiscountIn& in, const DiscountOut& out) {
  const Tiers t{in.breaks, in.prices};
  if (!all_finite({out.order_quantity, out.unit_price, out.total_cost})) return non_finite_number();
  const double Q = out.order_quantity, price = out.unit_price, total = out.total_cost;
  if (t.breaks.size() != t.prices.size() || t.breaks.empty()) return refuse("give one price per quantity break");

  // The reported quantity must buy at the reported price: it lies in a tier
  // of that price, from the tier's minimum (less 1e-9) to below the next
  // break, where the next price applies.
  bool placed = false;
  for (std::size_t k = 0; k < t.prices.size() && !placed; ++k) {
    if (t.prices[k] != price) continue;
    const bool above_minimum = Q >= t.breaks[k] - 1e-9;
    const bool below_limit = k + 1 == t.breaks.size() || Q < t.breaks[k + 1];
    placed = above_minimum && below_limit;
  }
  if (!placed || Q <= 0.0 || total == 0.0) return 1.0;

  const Wide d = in.D, s = in.S, rate = in.i_rate, reported = total;
  Wide err = wide_rel_err(reported, tier_cost(d, s, rate, Wide(price), Wide(Q)));
  // No tier's best quantity may cost less than the reported total: its EOQ
  // raised to its minimum, or, when that reaches the next break, the next
  // break at the next price.
  for (std::size_t k = 0; k < t.prices.size(); ++k) {
    Wide q = wide_max(tier_eoq(d, s, rate, t, k), Wide(t.breaks[k]));
    Wide tier_price = t.prices[k];
    if (reaches_next_break(t, k, q)) {
      q = Wide(t.breaks[k + 1]);
      tier_price = t.prices[k + 1];
    }
    const Wide cost = tier_cost(d, s, rate, tier_price, q);
    err = wide_max(err, wide_max(Wide(0.0), reported - cost) / reported);
  }
  return residual_within_limit(err.value());
}

}  // namespace tarnek
