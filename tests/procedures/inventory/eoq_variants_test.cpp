// EOQ with planned backorders, economic production quantity and EOQ with
// all-units quantity discounts, through the engine and the dispatch table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

using namespace inventory_test;

constexpr const char* kBeyondRange = "the results lie beyond the range of floating-point numbers";

template <class Change>
double backorders_residual(const InputMap& in, Change change) {
  return residual_after<eoq_planned_shortages, check_eoq_planned_shortages>("eoq_planned_shortages", in, change);
}

// --- EOQ with planned backorders ---------------------------------------------

TEST(EoqPlannedShortages, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double Q, max_backorder, max_inventory, total_cost;
  };
  const Case cases[] = {
      {R"({"D": 1200, "S": 50, "H": 3, "B": 6})", 244.94897427831782, 81.64965809277261, 163.2993161855452,
       489.89794855663564},
      {R"({"D": 1, "S": 1, "H": 1, "B": 1})", 2.0, 1.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_planned_shortages", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"Q", "max_backorder", "max_inventory", "total_cost"}));
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "max_backorder"), c.max_backorder) << c.inputs;
    EXPECT_EQ(number(a, "max_inventory"), c.max_inventory) << c.inputs;
    EXPECT_EQ(number(a, "total_cost"), c.total_cost) << c.inputs;
    EXPECT_EQ(a.value, c.Q) << "the primary output is Q";
  }
}

TEST(EoqPlannedShortages, DearBackordersApproachThePlainEoq) {
  const Answer a = ask("eoq_planned_shortages", R"({"D": 1200, "S": 50, "H": 3, "B": 1e12})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_NEAR(number(a, "Q"), 200.0, 1e-6);
  EXPECT_NEAR(number(a, "total_cost"), 600.0, 1e-6);
  EXPECT_LT(number(a, "max_backorder"), 1e-6);
}

TEST(EoqPlannedShortages, Refusals) {
  const char* positive = "EOQ with planned backorders: demand, ordering, holding and shortage costs must all be > 0.";
  expect_refusals("eoq_planned_shortages",
                  {
                      {R"({"D": 0, "S": 50, "H": 3, "B": 6})", positive},
                      {R"({"D": 1200, "S": -1, "H": 3, "B": 6})", positive},
                      {R"({"D": 1200, "S": 50, "H": 0, "B": 6})", positive},
                      {R"({"D": 1200, "S": 50, "H": 3, "B": -6})", positive},
                      {R"({"D": "1e400", "S": 50, "H": 3, "B": 6})",
                       "D='1e400' lies beyond the range of floating-point numbers (about ±1.8e308)."},
                  });
}

// Products past the double range on the way to an order quantity that is
// itself an ordinary double.
TEST(EoqPlannedShortages, ExtremeMagnitudesAreSolvedOrRefusedNeverADefect) {
  struct Case {
    const char* inputs;
    double Q;  // 0: refused as beyond the double range
  };
  const Case cases[] = {
      {R"({"D": 1e-200, "S": 1e-200, "H": 1, "B": 1})", 2e-200},
      {R"({"D": 1e300, "S": 1e300, "H": 1, "B": 1})", 2e300},
      {R"({"D": 1e-300, "S": 1e-300, "H": 1e300, "B": 1e300})", 0.0},
      {R"({"D": 1e300, "S": 1e300, "H": 1e-300, "B": 1e-300})", 0.0},
      // Q about 3.5e-317: a subnormal float, which keeps too few digits.
      {R"({"D": 5e-324, "S": 1e-308, "H": 100, "B": 9})", 0.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_planned_shortages", c.inputs);
    if (c.Q == 0.0) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.inputs;
      EXPECT_EQ(a.message, std::string("EOQ with planned backorders: ") + kBeyondRange + ".") << c.inputs;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "Q") / c.Q, 1.0, 1e-15) << c.inputs;
  }
}

// Backorders far cheaper than holding: nearly all of Q is backordered, and
// the peak stock is a sliver of Q. It keeps its own digits, and the check
// measures it without subtracting two numbers of the size of Q.
TEST(EoqPlannedShortages, LopsidedCostsAreSolvedToTheirDigits) {
  struct Case {
    const char* inputs;
    double Q, max_backorder, max_inventory, total_cost;  // the exact values, rounded
  };
  const Case cases[] = {
      {R"({"D": 1200, "S": 50, "H": 1000000, "B": 0.01})", 3464.1016324582624, 3464.101597817247, 3.464101597817247e-05,
       34.64101597817247},
      {R"({"D": "100", "S": "10", "H": "1", "B": "1e-12"})", 44721359.550018154, 44721359.549973436,
       4.4721359549973434e-05, 4.4721359549973434e-05},
      {R"({"D": "1200", "S": "50", "H": "3", "B": "3e-12"})", 200000000.0001, 199999999.9999, 0.0001999999999999,
       0.0005999999999997},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_planned_shortages", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "Q") / c.Q, 1.0, 1e-15) << c.inputs;
    EXPECT_NEAR(number(a, "max_backorder") / c.max_backorder, 1.0, 1e-15) << c.inputs;
    EXPECT_NEAR(number(a, "max_inventory") / c.max_inventory, 1.0, 1e-15) << c.inputs;
    EXPECT_NEAR(number(a, "total_cost") / c.total_cost, 1.0, 1e-15) << c.inputs;
  }
  // The peak stock as Q minus the backorder keeps only their rounding.
  InputMap in = numbers_in({{"D", 1200}, {"S", 50}, {"H", 3}, {"B", 3e-12}});
  EXPECT_LE(backorders_residual(in, AsComputed{}), 1e-15);
  EXPECT_GT(backorders_residual(in, set_to(&BackordersOut::max_inventory, 2.0000338554382324e-4)), 1e-9);
}

TEST(EoqPlannedShortages, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"D", 1200}, {"S", 50}, {"H", 3}, {"B", 6}});
  EXPECT_LE(backorders_residual(in, AsComputed{}), 1e-15);
  const FloatField<BackordersOut> fields[] = {{"Q", &BackordersOut::Q},
                                              {"max_backorder", &BackordersOut::max_backorder},
                                              {"max_inventory", &BackordersOut::max_inventory},
                                              {"total_cost", &BackordersOut::total_cost}};
  for (const auto& f : fields) EXPECT_GT(backorders_residual(in, scaled(f.field, 1.000001)), 1e-9) << f.name;
  EXPECT_TRUE(std::isnan(backorders_residual(in, set_to(&BackordersOut::Q, 0.0))));
}

// --- Economic production quantity --------------------------------------------

TEST(EpqProductionLot, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double Q, max_inventory, total_cost, runs_per_period;
  };
  const Case cases[] = {
      {R"({"D": 1000, "P": 2000, "S": 100, "H": 4})", 316.22776601683796, 158.11388300841898, 632.4555320336759,
       3.162277660168379},
      {R"({"D": 1, "P": 2, "S": 1, "H": 1})", 2.0, 1.0, 1.0, 0.5},
  };
  for (const Case& c : cases) {
    const Answer a = ask("epq_production_lot", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"Q", "max_inventory", "total_cost", "runs_per_period"}));
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "max_inventory"), c.max_inventory) << c.inputs;
    EXPECT_EQ(number(a, "total_cost"), c.total_cost) << c.inputs;
    // No check reads the runs per period.
    EXPECT_EQ(number(a, "runs_per_period"), c.runs_per_period) << c.inputs;
  }
}

// A production rate barely above demand: a huge lot, a tiny peak stock. The
// float 1 - D/P keeps only the rounding of D/P there (the lot came out
// 706996871.09 for the first, off in its fourth digit); the share is
// (P - D) / P of the rates as typed. Exact references, in rational
// arithmetic and 50-digit square roots.
TEST(EpqProductionLot, NearlyEqualRatesAnswerForTheRatesAsTyped) {
  struct Case {
    const char* inputs;
    double Q, max_inventory, total_cost, runs_per_period;
  };
  const Case cases[] = {
      {R"({"D": 1000, "P": 1000.0000000001, "S": 100, "H": 4})", 707106781.1865829, 7.071067811865122e-05,
       0.00028284271247460487, 1.4142135623730244e-06},
      {R"({"D": 999.9999999, "P": 1000, "S": 100, "H": 4})", 22360679.773879863, 0.002236067977387986,
       0.008944271909551944, 4.472135954775972e-05},
  };
  for (const Case& c : cases) {
    const Answer a = ask("epq_production_lot", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "Q"), c.Q, 1e-15 * c.Q) << c.inputs;
    EXPECT_NEAR(number(a, "max_inventory"), c.max_inventory, 1e-15 * c.max_inventory) << c.inputs;
    EXPECT_NEAR(number(a, "total_cost"), c.total_cost, 1e-15 * c.total_cost) << c.inputs;
    EXPECT_NEAR(number(a, "runs_per_period"), c.runs_per_period, 1e-15 * c.runs_per_period) << c.inputs;
  }
  // A lot a millionth off is caught.
  const auto residual = [](double Q) {
    return residual_after<epq_production_lot, check_epq_production_lot>(
        "epq_production_lot", R"({"D": 999.9999999, "P": 1000, "S": 100, "H": 4})", set_to(&ProductionOut::Q, Q));
  };
  EXPECT_LE(residual(22360679.773879863), 1e-15);
  EXPECT_GT(residual(22360679.773879863 * 1.000001), 1e-9);
}

TEST(EpqProductionLot, Refusals) {
  const char* positive =
      "Economic production quantity (EPQ): demand, production rate, setup and holding costs must be > 0.";
  const char* rate = "Economic production quantity (EPQ): the production rate must exceed the demand rate.";
  expect_refusals("epq_production_lot", {
                                            {R"({"D": 1000, "P": 1000, "S": 100, "H": 4})", rate},
                                            {R"({"D": 3000, "P": 2000, "S": 100, "H": 4})", rate},
                                            // The signs are tested before the rates are compared.
                                            {R"({"D": 0, "P": -5, "S": 100, "H": 4})", positive},
                                            {R"({"D": 1000, "P": 2000, "S": 0, "H": 4})", positive},
                                            {R"({"D": 1000, "P": 2000, "S": 100, "H": -4})", positive},
                                        });
}

TEST(EpqProductionLot, UnderflowingLotIsSolvedNotADefect) {
  // 2·D·S is 2e-400, below every double: the lot itself is about 1.4e-200.
  const Answer a = ask("epq_production_lot", R"({"D": 1e-200, "P": 1, "S": 1e-200, "H": 1})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_NEAR(number(a, "Q") / (std::sqrt(2.0) * 1e-200), 1.0, 1e-15);
  EXPECT_NEAR(number(a, "runs_per_period"), 1.0 / std::sqrt(2.0), 1e-15);
}

TEST(EpqProductionLot, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"D", 1000}, {"P", 2000}, {"S", 100}, {"H", 4}});
  const auto residual = [&in](auto change) {
    return residual_after<epq_production_lot, check_epq_production_lot>("epq_production_lot", in, change);
  };
  EXPECT_LE(residual(AsComputed{}), 1e-15);
  const FloatField<ProductionOut> fields[] = {{"Q", &ProductionOut::Q},
                                              {"max_inventory", &ProductionOut::max_inventory},
                                              {"total_cost", &ProductionOut::total_cost}};
  for (const auto& f : fields) EXPECT_GT(residual(scaled(f.field, 1.000001)), 1e-9) << f.name;
}

// --- EOQ with quantity discounts ---------------------------------------------

TEST(EoqQuantityDiscount, TiersGiveTheCheapestOrder) {
  struct Case {
    const char* inputs;
    double order_quantity, total_cost, unit_price;
  };
  const Case cases[] = {
      // The worked example: tier 1 raised to its break of 1000.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 2000], "prices": [5, 4.8, 4.75]})", 1000.0, 24725.0,
       4.8},
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": "0, 1000, 2000", "prices": "5, 4.8, 4.75"})", 1000.0, 24725.0,
       4.8},
      // Tier 0's EOQ reaches the next break: tier 1 at its own EOQ wins.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 500, 2000], "prices": [5, 4.8, 4.75]})", 714.4345083117603,
       24685.85712797929, 4.8},
      // Falling prices: a tier whose EOQ equals the next break gives way to
      // the cheaper next tier, here at its own EOQ.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 700], "prices": [5, 4.8]})", 714.4345083117603,
       24685.85712797929, 4.8},
      // A negative first break is accepted like 0.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [-5, 1000], "prices": [5, 4.8]})", 1000.0, 24725.0, 4.8},
      // One tier: the plain EOQ.
      {R"({"D": 1, "S": 1, "i_rate": 1, "breaks": [0], "prices": [1]})", 1.4142135623730951, 2.414213562373095, 1.0},
      // Tier 1 is cheaper than tier 0 by less than 1e-12 of its cost: the
      // lower quantity stays.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000], "prices": [5, 4.991176470588234]})", 700.0, 25700.0,
       5.0},
      // A first break of 1 or 0.5 is accepted.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [1, 1000, 2000], "prices": [5, 4.8, 4.75]})", 1000.0, 24725.0,
       4.8},
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0.5, 1000, 2000], "prices": [5, 4.8, 4.75]})", 1000.0, 24725.0,
       4.8},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_quantity_discount", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"order_quantity", "total_cost", "unit_price"}));
    EXPECT_EQ(number(a, "order_quantity"), c.order_quantity) << c.inputs;
    EXPECT_EQ(number(a, "total_cost"), c.total_cost) << c.inputs;
    EXPECT_EQ(number(a, "unit_price"), c.unit_price) << c.inputs;
    EXPECT_EQ(a.value, c.total_cost) << "the primary output is the total cost";
  }
}

// Prices that rise with the quantity: a tier whose EOQ reaches the next
// break is skipped, since an order of that size pays the next price.
TEST(EoqQuantityDiscount, RisingPricesAnswerAttainableOrders) {
  struct Case {
    const char* inputs;
    double order_quantity, total_cost, unit_price;
  };
  const Case cases[] = {
      // Tier 0's EOQ is exactly 700, the next break: 700 units cost 6 each.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 700], "prices": [5, 6]})", 700.0, 30770.0, 6.0},
      // Tier 0's EOQ 700 lies past the break 500: tier 1 at its own EOQ.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 500], "prices": [5, 6]})", 639.0096504226938,
       30766.81158050723, 6.0},
      // Rising prices whose first tier holds its EOQ.
      {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000], "prices": [5, 5.5]})", 700.0, 25700.0, 5.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_quantity_discount", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "order_quantity"), c.order_quantity) << c.inputs;
    EXPECT_EQ(number(a, "total_cost"), c.total_cost) << c.inputs;
    EXPECT_EQ(number(a, "unit_price"), c.unit_price) << c.inputs;
  }
}

// Random tiers with rising, falling and mixed prices: every answer is an
// order the supplier sells at the answered price, at the answered cost.
TEST(EoqQuantityDiscount, EveryAnswerIsAttainable) {
  std::uint32_t seed = 400;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int instance = 0; instance < 400; ++instance) {
    const int tiers = 2 + next(3);
    std::vector<double> breaks{0.0}, prices;
    for (int k = 1; k < tiers; ++k) breaks.push_back(breaks.back() + 100 + next(900));
    for (int k = 0; k < tiers; ++k) prices.push_back(4.0 + next(40) / 10.0);
    const auto list = [](const std::vector<double>& v) {
      std::string text = "[";
      for (std::size_t k = 0; k < v.size(); ++k) text += (k ? ", " : "") + std::to_string(v[k]);
      return text + "]";
    };
    const std::string inputs = R"({"D": )" + std::to_string(1000 + next(9000)) + R"(, "S": )" +
                               std::to_string(10 + next(90)) + R"(, "i_rate": )" +
                               std::to_string(0.05 + next(30) / 100.0) + R"(, "breaks": )" + list(breaks) +
                               R"(, "prices": )" + list(prices) + "}";
    const Answer a = ask("eoq_quantity_discount", inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    const double q = number(a, "order_quantity"), price = number(a, "unit_price");
    std::size_t tier = 0;
    while (tier + 1 < breaks.size() && breaks[tier + 1] <= q) ++tier;
    EXPECT_EQ(prices[tier], price) << inputs << ": " << q << " units";
  }
}

TEST(EoqQuantityDiscount, Refusals) {
  const std::string name = "Order quantity with quantity discounts (all-units): ";
  const std::string positive = name + "demand, ordering cost and holding rate must be > 0.";
  const std::string one_each = name + "give one price per quantity break.";
  const std::string first = name + "the first price break must start at 0 or 1 unit.";
  const std::string increasing = name + "quantity breaks must increase and prices must be > 0.";
  expect_refusals(
      "eoq_quantity_discount",
      {
          {R"({"D": 0, "S": 49, "i_rate": 0.2, "breaks": [0], "prices": [5]})", positive},
          {R"({"D": 5000, "S": 49, "i_rate": -0.2, "breaks": [0], "prices": [5]})", positive},
          {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000], "prices": [5]})", one_each},
          {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [1.5, 1000], "prices": [5, 4.8]})", first},
          {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 1000], "prices": [5, 4.8, 4.75]})", increasing},
          {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 900], "prices": [5, 4.8, 4.75]})", increasing},
          {R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000], "prices": [5, 0]})", increasing},
      });
}

// The EOQ of a tier under- or overflows as a plain float: the true quantity
// and cost are answered, or refused when they have no float.
TEST(EoqQuantityDiscount, ExtremeMagnitudesAreSolved) {
  struct Case {
    const char* inputs;
    double order_quantity, total_cost;
  };
  const Case cases[] = {
      {R"({"D": 1e-200, "S": 1e-200, "i_rate": 1, "breaks": [0], "prices": [1]})", std::sqrt(2.0) * 1e-200,
       (1.0 + std::sqrt(2.0)) * 1e-200},
      {R"({"D": 1e200, "S": 1e200, "i_rate": 1, "breaks": [0], "prices": [1]})", std::sqrt(2.0) * 1e200,
       (1.0 + std::sqrt(2.0)) * 1e200},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq_quantity_discount", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "order_quantity") / c.order_quantity, 1.0, 1e-15) << c.inputs;
    EXPECT_NEAR(number(a, "total_cost") / c.total_cost, 1.0, 1e-15) << c.inputs;
  }
  // Tier 0's best order is about 5e-478 units for a cost of about 4.9e-16;
  // an order floored at a float's size would cost 1e7.
  expect_refusals("eoq_quantity_discount",
                  {{R"({"D": "5e-324", "S": "5e-324", "i_rate": 0.2, "breaks": [0, 10], "prices": ["1e308", "1e307"]})",
                    std::string("Order quantity with quantity discounts (all-units): ") + kBeyondRange + "."}});
}

TEST(EoqQuantityDiscount, CheckRejectsTamperedResults) {
  InputMap in = numbers_in({{"D", 5000}, {"S", 49}, {"i_rate", 0.2}});
  in.emplace("breaks", vector_input({0, 1000, 2000}));
  in.emplace("prices", vector_input({5, 4.8, 4.75}));
  const char* key = "eoq_quantity_discount";
  const auto residual = [key](const InputMap& inputs, auto change) {
    return residual_after<eoq_quantity_discount, check_eoq_quantity_discount>(key, inputs, change);
  };
  EXPECT_EQ(residual(in, AsComputed{}), 0.0);
  // A cost that does not belong to the quantity and price.
  EXPECT_GT(residual(in, scaled(&DiscountOut::total_cost, 0.999999)), 1e-9);
  // The dearer tier at 2000 with its own, consistent cost.
  EXPECT_GT(residual(in, [](DiscountOut& r) { r = {2000.0, 24822.5, 4.75}; }), 1e-9);
  // A price that is not offered, and a quantity outside its price's tier.
  EXPECT_EQ(residual(in, set_to(&DiscountOut::unit_price, 4.9)), 1.0);
  EXPECT_EQ(residual(in, set_to(&DiscountOut::order_quantity, 2500.0)), 1.0);
  EXPECT_EQ(residual(in, set_to(&DiscountOut::order_quantity, 999.0)), 1.0);

  // With rising prices, an order at the next break pays the next price: the
  // answer 700 at 6 stands, 700 at the lower price 5 cannot be bought.
  InputMap rising = numbers_in({{"D", 5000}, {"S", 49}, {"i_rate", 0.2}});
  rising.emplace("breaks", vector_input({0, 700}));
  rising.emplace("prices", vector_input({5, 6}));
  EXPECT_EQ(residual(rising, AsComputed{}), 0.0);
  EXPECT_EQ(residual(rising,
                     [](DiscountOut& r) {
                       r.total_cost = 25700.0;
                       r.unit_price = 5.0;
                     }),
            1.0);
}

}  // namespace
}  // namespace tarnek
