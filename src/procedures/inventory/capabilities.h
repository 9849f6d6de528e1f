/*
 * Ties each calculation to the request and the answer: an In struct binds keys to fields in read,
 * the procedure turns it into an Out struct or a refusal, and write names the fields for the
 * reply. The check takes the same In with the reported Out and gives back a residual or an error,
 * so it can judge an answer without the procedure's intermediates. Several procedures fill their
 * Out struct by position, so swapping two double fields here would still compile and put values
 * under the wrong keys.
 */
#pragma once
// The inventory and lot-sizing capabilities: each one's inputs, results,
// procedure and check on the typed boundary (capability/typed.h); the
// family's rows and tests read this header. Every result is a float or a
// list of floats: no PyValue crosses this boundary.
#include <optional>
#include <span>

#include <gmpxx.h>

#include "capability/typed.h"

namespace tarnek {

// --- EOQ and its variants -------------------------------------------------------

struct EoqIn {
  double D, S, H;
  void read(InputReader& r) { r("D", D)("S", S)("H", H); }
};
struct EoqOut {
  // total_cost is ordering plus holding, without the price of the goods. For D 1000, S 10, H 2: Q
  // = sqrt(20000 / 2) = 100, cost = sqrt(40000) = 200, 10 orders and a cycle of 0.1 periods.
  double Q, total_cost, orders_per_period, cycle_time;
  void write(OutputWriter& w) const {
    w("Q", Q)("total_cost", total_cost)("orders_per_period", orders_per_period)("cycle_time", cycle_time);
  }
};
Result<EoqOut> eoq(const EoqIn& in);
Result<double> check_eoq(const EoqIn& in, const EoqOut& out);

struct BackordersIn {
  double D, S, H, B;
  void read(InputReader& r) { r("D", D)("S", S)("H", H)("B", B); }
};
struct BackordersOut {
  // max_backorder and max_inventory add up to Q. For D 100, S 6, H 1, B 3: Q = sqrt(1200 · 4/3) =
  // 40, split into 10 backordered and 30 held, at a cost of sqrt(1200 · 3/4) = 30.
  double Q, max_backorder, max_inventory, total_cost;
  void write(OutputWriter& w) const {
    w("Q", Q)("max_backorder", max_backorder)("max_inventory", max_inventory)("total_cost", total_cost);
  }
};
Result<BackordersOut> eoq_planned_shortages(const BackordersIn& in);
Result<double> check_eoq_planned_shortages(const BackordersIn& in, const BackordersOut& out);

struct ProductionIn {
  // P must exceed D: the share 1 - D/P divides under the root for Q and would be zero at P = D.
  double D, P, S, H;
  void read(InputReader& r) { r("D", D)("P", P)("S", S)("H", H); }
};
struct ProductionOut {
  // For D 100, P 200, S 4, H 1 half the output builds stock: Q = sqrt(800 / 0.5) = 40, peak stock
  // 20, cost sqrt(800 · 0.5) = 20 and 2.5 runs.
  double Q, max_inventory, total_cost, runs_per_period;
  void write(OutputWriter& w) const {
    w("Q", Q)("max_inventory", max_inventory)("total_cost", total_cost)("runs_per_period", runs_per_period);
  }
};
Result<ProductionOut> epq_production_lot(const ProductionIn& in);
Result<double> check_epq_production_lot(const ProductionIn& in, const ProductionOut& out);

struct DiscountIn {
  double D, S, i_rate;
  // Views, not copies: the arrays behind them must outlive this struct. breaks[k] is the smallest
  // quantity that buys at prices[k]; breaks must strictly increase from a first one of 0 to 1.
  std::span<const double> breaks, prices;
  void read(InputReader& r) { r("D", D)("S", S)("i_rate", i_rate)("breaks", breaks)("prices", prices); }
};
struct DiscountOut {
  // total_cost includes the purchase cost D · unit_price, since the tiers differ in it. unit_price
  // must be the chosen entry of prices unchanged, because the check finds the tier by exact
  // equality.
  double order_quantity, total_cost, unit_price;
  void write(OutputWriter& w) const {
    w("order_quantity", order_quantity)("total_cost", total_cost)("unit_price", unit_price);
  }
};
// For D 1000, S 10, i_rate 0.2, breaks 0 and 500, prices 10 and 9: tier 0 orders 100 at a cost of
// 10200; tier 1's EOQ of about 105 is raised to 500 and costs 9000 + 20 + 450 = 9470, so it wins.
Result<DiscountOut> eoq_quantity_discount(const DiscountIn& in);
Result<double> check_eoq_quantity_discount(const DiscountIn& in, const DiscountOut& out);

// --- Safety stock ----------------------------------------------------------------

struct ReorderPointIn {
  double d, L, sigma, SL;
  void read(InputReader& r) { r("d", d)("L", L)("sigma", sigma)("SL", SL); }
};
struct ReorderPointOut {
  double reorder_point, safety_stock, z, lead_time_demand;
  void write(OutputWriter& w) const {
    w("reorder_point", reorder_point)("safety_stock", safety_stock)("z", z)("lead_time_demand", lead_time_demand);
  }
};
Result<ReorderPointOut> reorder_point(const ReorderPointIn& in);
Result<double> check_reorder_point(const ReorderPointIn& in, const ReorderPointOut& out);

struct OrderUpToIn {
  double d, sigma, R, L, SL;
  void read(InputReader& r) { r("d", d)("sigma", sigma)("R", R)("L", L)("SL", SL); }
};
struct OrderUpToOut {
  double order_up_to_level, safety_stock, z;
  void write(OutputWriter& w) const { w("order_up_to_level", order_up_to_level)("safety_stock", safety_stock)("z", z); }
};
Result<OrderUpToOut> order_up_to_level(const OrderUpToIn& in);
Result<double> check_order_up_to_level(const OrderUpToIn& in, const OrderUpToOut& out);

// --- Newsvendors -------------------------------------------------------------------

// The salvage value s is optional, 0.0 when the request gives none.
struct UniformIn {
  double p, c, lo, hi, s;
  void read(InputReader& r) { r("p", p)("c", c)("lo", lo)("hi", hi)("s", s, 0.0); }
};
struct UniformOut {
  double critical_ratio, Q, expected_profit;
  void write(OutputWriter& w) const { w("critical_ratio", critical_ratio)("Q", Q)("expected_profit", expected_profit); }
};
Result<UniformOut> newsvendor_uniform(const UniformIn& in);
Result<double> check_newsvendor_uniform(const UniformIn& in, const UniformOut& out);

struct NormalIn {
  double p, c, mu, sigma, s;
  void read(InputReader& r) { r("p", p)("c", c)("mu", mu)("sigma", sigma)("s", s, 0.0); }
};
struct NormalOut {
  double critical_ratio, Q, expected_profit, expected_shortage;
  void write(OutputWriter& w) const {
    w("critical_ratio", critical_ratio)("Q", Q)("expected_profit", expected_profit)("expected_shortage",
                                                                                    expected_shortage);
  }
};
Result<NormalOut> newsvendor_normal(const NormalIn& in);
Result<double> check_newsvendor_normal(const NormalIn& in, const NormalOut& out);

struct DiscreteIn {
  double p, c;
  // Views, as in DiscountIn: the arrays must outlive the struct.
  std::span<const double> demands, probs;
  double s;
  void read(InputReader& r) { r("p", p)("c", c)("demands", demands)("probs", probs)("s", s, 0.0); }
};
struct DiscreteOut {
  double critical_ratio, Q, expected_profit;
  void write(OutputWriter& w) const { w("critical_ratio", critical_ratio)("Q", Q)("expected_profit", expected_profit); }
};
Result<DiscreteOut> newsvendor_discrete(const DiscreteIn& in);
Result<double> check_newsvendor_discrete(const DiscreteIn& in, const DiscreteOut& out);
// The exact expected profit of ordering x against the listed demands with
// their probabilities: price·sold + salvage·left - cost·x, weighted.
mpq_class newsvendor_expected_profit(const mpq_class& price, const mpq_class& cost, const mpq_class& salvage,
                                     std::span<const mpq_class> demands, std::span<const mpq_class> probs,
                                     const mpq_class& x);

// --- Revenue management -------------------------------------------------------------

// The capacity is optional, and the booking limit is answered only with it.
struct FaresIn {
  double p1, p2, mu, sigma;
  std::optional<double> capacity;
  void read(InputReader& r) { r("p1", p1)("p2", p2)("mu", mu)("sigma", sigma)("capacity", capacity, std::nullopt); }
};
struct FaresOut {
  // protection_level is mu + z · sigma and is not clamped, so it can be negative when p2 is close
  // to p1; only the booking limit counts such a level as zero.
  double protection_level, z;
  std::optional<double> booking_limit;
  void write(OutputWriter& w) const {
    w("protection_level", protection_level)("z", z).if_set("booking_limit", booking_limit);
  }
};
Result<FaresOut> littlewood_protection(const FaresIn& in);
Result<double> check_littlewood_protection(const FaresIn& in, const FaresOut& out);

// --- Lot sizing ------------------------------------------------------------------------

struct LotSizingIn {
  std::span<const double> demand;
  double K, h;
  void read(InputReader& r) { r("demand", demand)("K", K)("h", h); }
};
struct LotSizingOut {
  // For demand 10, 20, 30 with K 50 and h 1, ordering 30, 0, 30 costs 50 + 20 + 50 = 120, against
  // 130 for a single order.
  double min_cost;
  // One entry per period, zero where nothing is ordered; the check returns 1.0 when the length
  // differs from the demand's.
  std::vector<double> order_quantities_example;
  double orders;
  void write(OutputWriter& w) const {
    w("min_cost", min_cost)("order_quantities_example", order_quantities_example)("orders", orders);
  }
};
Result<LotSizingOut> wagner_whitin_lot_sizing(const LotSizingIn& in);
// Replays the plan for feasibility and cost, then solves the inputs again to compare min_cost, so
// a check that gets that far costs a full solve as well.
Result<double> check_wagner_whitin_lot_sizing(const LotSizingIn& in, const LotSizingOut& out);

}  // namespace tarnek
