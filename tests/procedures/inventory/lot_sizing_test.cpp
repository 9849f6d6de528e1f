// Wagner-Whitin lot sizing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

using namespace inventory_test;

TEST(WagnerWhitin, CheapestPlans) {
  struct Case {
    const char* inputs;
    double min_cost;
    std::vector<double> plan;
    double orders;
  };
  const Case cases[] = {
      {R"({"demand": [20, 50, 10, 50], "K": 100, "h": 1})", 270.0, {80, 0, 0, 50}, 2.0},
      {R"({"demand": "20, 50, 10, 50", "K": "100", "h": "1"})", 270.0, {80, 0, 0, 50}, 2.0},
      // Equal costs: the earlier order and the longer run stay.
      {R"({"demand": [10, 10], "K": 10, "h": 1})", 20.0, {20, 0}, 1.0},
      // 0.1·3 equals 0.3 exactly: one order, though the floats 0.1·3 and 0.3
      // would prefer two.
      {R"({"demand": [1, 3], "K": 0.3, "h": 0.1})", 0.6, {4, 0}, 1.0},
      // Periods without demand are never ordered for on their own.
      {R"({"demand": [0, 0, 5], "K": 3, "h": 1})", 3.0, {0, 0, 5}, 1.0},
      {R"({"demand": [0, 0], "K": 5, "h": 1})", 0.0, {0, 0}, 0.0},
      // Free orders: one in every period with demand.
      {R"({"demand": [5, 0, 7], "K": 0, "h": 1})", 0.0, {5, 0, 7}, 2.0},
      // Free holding: one order in period 1, even without demand there.
      {R"({"demand": [0, 5], "K": 10, "h": 0})", 10.0, {5, 0}, 1.0},
      // The float of the one order, 1000000000.01, falls short of the two
      // demands by its rounding alone: not a shortage.
      {R"({"demand": [1e9, 0.01], "K": 100, "h": 1})", 100.01, {1000000000.01, 0}, 1.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("wagner_whitin_lot_sizing", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"min_cost", "order_quantities_example", "orders"}));
    EXPECT_EQ(number(a, "min_cost"), c.min_cost) << c.inputs;
    EXPECT_EQ(numbers(a, "order_quantities_example"), c.plan) << c.inputs;
    EXPECT_EQ(number(a, "orders"), c.orders) << c.inputs;
  }
}

// Demands, setup and holding costs whose common denominator puts the costs
// past 64-bit integers; plans worked out independently in exact fractions.
TEST(WagnerWhitin, CostsBeyondMachineWords) {
  struct Case {
    const char* inputs;
    double min_cost;
    std::vector<double> plan;
    double orders;
  };
  const Case cases[] = {
      {R"({"demand": [123456789012345.67, 98765432109876.54, 0, 55555555555555.55, 7e13], "K": 1e15, "h": 0.37})",
       1201809876547321.0,
       {347777776677777.75, 0, 0, 0, 0},
       1.0},
      {R"({"demand": ["1e-300", "2e-300", 0, "3e-300"], "K": "1e-299", "h": 3})",
       2.6e-299,
       {3e-300, 0, 0, 3e-300},
       2.0},
      {R"({"demand": [3.3, 0.7, 12.25, 0, 9.1, 4.4], "K": 7.77, "h": 0.45})", 25.605, {4, 0, 12.25, 0, 13.5, 0}, 3.0},
      // Orders of 1e300 and more round away the small demands they also
      // cover; the replay of the plan is judged at that rounding.
      {R"({"demand": [3, "1e300", 7.5, 2], "K": 10, "h": 0.1})", 21.15, {3, 1e300, 0, 0}, 2.0},
      {R"({"demand": [10, 0, 36, 9, "1e308", 7.5, 1.7976931348623157e308, 1e-15, 28], "K": 100, "h": 10})",
       665.0,
       {10, 0, 45, 0, 1e308, 0, 1.7976931348623157e308, 0, 28},
       5.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("wagner_whitin_lot_sizing", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "min_cost"), c.min_cost) << c.inputs;
    EXPECT_EQ(numbers(a, "order_quantities_example"), c.plan) << c.inputs;
    EXPECT_EQ(number(a, "orders"), c.orders) << c.inputs;
  }
}

// A cost or an order past the largest float cannot be shown.
TEST(WagnerWhitin, ResultsPastTheFloatRangeAreRefused) {
  expect_refusals("wagner_whitin_lot_sizing",
                  {
                      {R"({"demand": [1, 1], "K": "1e308", "h": "1e308"})",
                       "Dynamic lot sizing (Wagner-Whitin): the results lie beyond the range of floating-point "
                       "numbers."},
                      // Free holding: one order of 2e308 in period 1.
                      {R"({"demand": [1e308, 1e308], "K": 1, "h": 0})",
                       "Dynamic lot sizing (Wagner-Whitin): the results lie beyond the range of floating-point "
                       "numbers."},
                  });
}

// 52 periods, the most accepted, against a plan worked out independently.
TEST(WagnerWhitin, FiftyTwoPeriods) {
  const char* inputs =
      R"({"demand": [15, 37, 34, 8, 23, 58, 38, 30, 40, 37, 4, 38, 0, 58, 53, 30, 16, 35, 14, 12, 45, 30, 34, 53, 35,)"
      R"( 30, 25, 40, 55, 9, 14, 40, 9, 55, 59, 33, 24, 47, 0, 42, 49, 4, 10, 48, 37, 2, 19, 49, 1, 52, 55, 17],)"
      R"( "K": 120, "h": 1.5})";
  const Answer a = ask("wagner_whitin_lot_sizing", inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(number(a, "min_cost"), 3841.5);
  EXPECT_EQ(number(a, "orders"), 20.0);
  const std::vector<double> plan = {52, 0, 65,  0,   0, 126, 0, 0,  81, 0, 0,  38, 0, 58,  99, 0,  0,  61,
                                    0,  0, 109, 0,   0, 118, 0, 0,  65, 0, 78, 0,  0, 49,  0,  55, 92, 0,
                                    71, 0, 0,   105, 0, 0,   0, 87, 0,  0, 69, 0,  0, 124, 0,  0};
  EXPECT_EQ(numbers(a, "order_quantities_example"), plan);
}

TEST(WagnerWhitin, Refusals) {
  const std::string negative =
      "Dynamic lot sizing (Wagner-Whitin): demands, the setup cost and the holding cost must be >= 0.";
  struct Case {
    const char* inputs;
    Outcome outcome;
    std::string message;
  };
  const Case cases[] = {
      {R"({"demand": [20, -1], "K": 100, "h": 1})", Outcome::InvalidInput, negative},
      {R"({"demand": [20, 50], "K": -100, "h": 1})", Outcome::InvalidInput, negative},
      {R"({"demand": [20, 50], "K": 100, "h": -1})", Outcome::InvalidInput, negative},
      {R"({"demand": [20, 50, 10, 50], "K": 100})", Outcome::NeedsInput,
       "wagner_whitin_lot_sizing needs h (holding cost per unit per period). Example: "
       "solve('wagner_whitin_lot_sizing', demand=[20, 50, 10, 50], K=100, h=1)."},
  };
  for (const Case& c : cases) {
    const Answer a = ask("wagner_whitin_lot_sizing", c.inputs);
    EXPECT_EQ(a.outcome, c.outcome) << c.inputs;
    EXPECT_EQ(a.message, c.message) << c.inputs;
  }
  // More than 52 periods never reach the procedure.
  std::string long_demand = "[1";
  for (int i = 1; i < 53; ++i) long_demand += ", 1";
  const Answer a = ask("wagner_whitin_lot_sizing", R"({"demand": )" + long_demand + R"(], "K": 1, "h": 1})");
  EXPECT_EQ(a.outcome, Outcome::InvalidInput);
}

// The procedure's own guards, for values the engine never hands it.
TEST(WagnerWhitin, ProcedureRefusesWhatTheEngineWouldNot) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> two{1.0, 2.0}, infinite{1.0, inf}, none, many(53, 1.0);
  struct Case {
    LotSizingIn in;
    const char* message;
  };
  const Case cases[] = {
      {{two, inf, 1.0}, "every input must be a finite number"},
      {{two, 1.0, std::nan("")}, "every input must be a finite number"},
      {{infinite, 1.0, 1.0}, "every number must be finite"},
      {{none, 1.0, 1.0}, "give 1 to 52 periods of demand"},
      {{many, 1.0, 1.0}, "give 1 to 52 periods of demand"},
  };
  for (const Case& c : cases) {
    auto result = wagner_whitin_lot_sizing(c.in);
    ASSERT_FALSE(result.has_value()) << c.message;
    EXPECT_EQ(result.error().kind, ErrorKind::Value);
    EXPECT_EQ(result.error().message, c.message);
  }
}

TEST(WagnerWhitin, CheckRejectsTamperedResults) {
  InputMap in = numbers_in({{"K", 100}, {"h", 1}});
  in.emplace("demand", vector_input({20, 50, 10, 50}));
  const auto residual = [](const InputMap& inputs, auto change) {
    return residual_after<wagner_whitin_lot_sizing, check_wagner_whitin_lot_sizing>("wagner_whitin_lot_sizing", inputs,
                                                                                    change);
  };
  const auto plan = [](std::vector<double> q) { return [q](LotSizingOut& r) { r.order_quantities_example = q; }; };
  EXPECT_EQ(residual(in, AsComputed{}), 0.0);
  // A plan that runs short in period 4.
  EXPECT_EQ(residual(in, plan({80.0, 0.0, 0.0, 40.0})), 1.0);
  EXPECT_EQ(residual(in, plan({80.0, 0.0, 50.0})), 1.0);
  EXPECT_EQ(residual(in, set_to(&LotSizingOut::orders, 3.0)), 1.0);
  // At a large scale a shortage of whole units is still one.
  InputMap large = numbers_in({{"K", 100}, {"h", 0}});
  large.emplace("demand", vector_input({1e9, 5}));
  EXPECT_EQ(residual(large, AsComputed{}), 0.0);
  EXPECT_EQ(residual(large, plan({1e9, 0.0})), 1.0);
  EXPECT_GT(residual(in, set_to(&LotSizingOut::min_cost, 269.0)), 1e-9);
  // A feasible plan with its own true cost, dearer than the optimum.
  EXPECT_GT(residual(in, [](LotSizingOut& r) { r = {310.0, {20.0, 60.0, 0.0, 50.0}, 3.0}; }), 1e-9);
}

}  // namespace
}  // namespace tarnek
