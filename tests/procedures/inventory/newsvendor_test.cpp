// The newsvendor with uniform, normal and discrete demand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

using namespace inventory_test;

template <class Change>
double discrete_residual(const InputMap& in, Change change) {
  return residual_after<newsvendor_discrete, check_newsvendor_discrete>("newsvendor_discrete", in, change);
}

// --- Uniform demand ------------------------------------------------------------

TEST(NewsvendorUniform, OrderQuantitiesAndProfits) {
  struct Case {
    const char* inputs;
    double critical_ratio, Q, expected_profit;
  };
  const Case cases[] = {
      // Salvage absent: the ratio is (p - c) / p.
      {R"({"p": 10, "c": 4, "lo": 100, "hi": 300})", 0.6, 220.0, 960.0},
      // A disposal cost (negative salvage) and a lowest demand of 0.
      {R"({"p": 10, "c": 4, "lo": 0, "hi": 300, "s": -2})", 0.5, 150.0, 450.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("newsvendor_uniform", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"critical_ratio", "Q", "expected_profit"}));
    // The check recomputes the ratio rather than reading it.
    EXPECT_EQ(number(a, "critical_ratio"), c.critical_ratio) << c.inputs;
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "expected_profit"), c.expected_profit) << c.inputs;
    EXPECT_EQ(a.value, c.expected_profit) << "the primary output is the expected profit";
  }
}

// A cost within a hundred-millionth of the price: the float p - c keeps only
// the rounding of the two prices (9.99999993922529e-9 for 10 - 9.9999999);
// the margin is their difference as typed, and the critical ratio that of
// the typed prices. Exact references, in rational arithmetic.
TEST(Newsvendor, NearlyEqualPricesGiveTheRatioOfThePricesAsTyped) {
  struct Case {
    const char* key;
    const char* inputs;
    double critical_ratio, Q;
  };
  const Case cases[] = {
      {"newsvendor_uniform", R"({"p": 10, "c": 9.9999999, "lo": 100, "hi": 300})", 1e-8, 100.000002},
      {"newsvendor_normal", R"({"p": 10, "c": 9.9999999, "mu": 100, "sigma": 20})", 1e-8, -12.240024883495774},
      {"newsvendor_normal", R"({"p": 0.3, "c": 0.29999999999, "mu": 100, "sigma": 20, "s": 0.1})", 5e-11,
       -29.339021744810324},
  };
  for (const Case& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "critical_ratio"), c.critical_ratio) << c.inputs;
    // The normal quantile holds about 15 digits.
    EXPECT_NEAR(number(a, "Q"), c.Q, 1e-14 * std::fabs(c.Q)) << c.inputs;
  }
  const char* inputs = R"({"p": 10, "c": 9.9999999, "lo": 100, "hi": 300})";
  const auto residual = [inputs](double ratio) {
    return residual_after<newsvendor_uniform, check_newsvendor_uniform>(
        "newsvendor_uniform", inputs, [ratio](UniformOut& out) { out.Q = 100.0 + ratio * 200.0; });
  };
  EXPECT_LE(residual(1e-8), 1e-15);
  // A quantity a thousandth of a unit off is caught.
  EXPECT_GT(residual(1e-8 + 5e-6), 1e-9);
}

TEST(NewsvendorUniform, Refusals) {
  const std::string name = "Newsvendor order quantity (uniform demand): ";
  const std::string prices = name + "the salvage value, unit cost and price must satisfy salvage < cost < price.";
  const std::string bounds = name + "uniform demand needs 0 <= lower < upper.";
  expect_refusals("newsvendor_uniform", {
                                            {R"({"p": 10, "c": 4, "lo": 300, "hi": 300})", bounds},
                                            {R"({"p": 10, "c": 4, "lo": 300, "hi": 100})", bounds},
                                            {R"({"p": 10, "c": 4, "lo": -1, "hi": 300})", bounds},
                                            {R"({"p": 4, "c": 4, "lo": 100, "hi": 300})", prices},
                                            {R"({"p": 10, "c": 4, "lo": 100, "hi": 300, "s": 4})", prices},
                                            {R"({"p": 5, "c": 6, "lo": 100, "hi": 300})", prices},
                                            // The price rule is tested before the demand bounds.
                                            {R"({"p": 5, "c": 6, "lo": 300, "hi": 100})", prices},
                                        });
}

// A narrow range at a large level: Q carries the rounding of 1e9, a tenth of
// a millionth of the range.
TEST(NewsvendorUniform, NarrowRangeAtALargeLevelIsSolved) {
  const Answer a = ask("newsvendor_uniform", R"({"p": 10, "c": 4, "lo": 1e9, "hi": 1000000001})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_NEAR(number(a, "Q"), 1e9 + 0.6, 2e-7);
}

TEST(NewsvendorUniform, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"p", 10}, {"c", 4}, {"lo", 100}, {"hi", 300}});
  const auto residual = [&in](auto change) {
    return residual_after<newsvendor_uniform, check_newsvendor_uniform>("newsvendor_uniform", in, change);
  };
  EXPECT_LE(residual(AsComputed{}), 1e-15);
  const FloatField<UniformOut> fields[] = {{"Q", &UniformOut::Q}, {"expected_profit", &UniformOut::expected_profit}};
  for (const auto& f : fields) EXPECT_GT(residual(scaled(f.field, 1.000001)), 1e-9) << f.name;
}

// --- Normal demand ---------------------------------------------------------------

TEST(NewsvendorNormal, OrderQuantitiesProfitsAndShortages) {
  struct Case {
    const char* inputs;
    double critical_ratio, Q, expected_profit, expected_shortage;
  };
  const Case cases[] = {
      {R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 20, "s": 0.2})", 0.8333333333333333, 119.34843132203402,
       141.00536613789444, 1.7722802586085344},
      {R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 20})", 0.75, 113.48979500392163, 137.2889370926357, 2.983082702701731},
      // A ratio of one half: Q is the mean, the shortage sigma·pdf(0).
      {R"({"p": 3, "c": 2, "mu": 100, "sigma": 20, "s": 1})", 0.5, 100.0, 84.0423087839427, 7.978845608028654},
  };
  for (const Case& c : cases) {
    const Answer a = ask("newsvendor_normal", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"critical_ratio", "Q", "expected_profit", "expected_shortage"}));
    EXPECT_EQ(number(a, "critical_ratio"), c.critical_ratio) << c.inputs;
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "expected_profit"), c.expected_profit) << c.inputs;
    // The check takes the shortage as reported.
    EXPECT_EQ(number(a, "expected_shortage"), c.expected_shortage) << c.inputs;
  }
}

// Q = mu + z·sigma rounds to the spacing of doubles near the mean; judged
// against an absolute 1e-9 that rounding alone would fail a large mean or a
// small spread.
TEST(NewsvendorNormal, LargeMeansAndSmallSpreadsAreSolved) {
  struct Case {
    const char* inputs;
    double Q;
  };
  const Case cases[] = {
      {R"({"p": 2, "c": 0.5, "mu": 1e12, "sigma": 20, "s": 0.2})", 1000000000019.3484},
      {R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 1e-8, "s": 0.2})", 100.00000000967421},
      // Any mean: a negative one gives a negative quantity.
      {R"({"p": 2, "c": 0.5, "mu": -50, "sigma": 20, "s": 0.2})", -30.651568677965987},
  };
  for (const Case& c : cases) {
    const Answer a = ask("newsvendor_normal", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
  }
}

TEST(NewsvendorNormal, Refusals) {
  const std::string name = "Newsvendor order quantity (normal demand): ";
  expect_refusals(
      "newsvendor_normal",
      {
          {R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 0})", name + "the standard deviation of demand must be > 0."},
          {R"({"p": 2, "c": 0.5, "mu": 100, "sigma": -3})", name + "the standard deviation of demand must be > 0."},
          {R"({"p": 5, "c": 6, "mu": 100, "sigma": 20})",
           name + "the salvage value, unit cost and price must satisfy salvage < cost < price."},
          // p - c rounds to p: the ratio is 1.0, which has no quantile.
          {R"({"p": 1e17, "c": 1, "mu": 100, "sigma": 20})", name + "p must be in the range 0.0 < p < 1.0."},
      });
}

TEST(NewsvendorNormal, CheckRejectsTamperedResults) {
  const auto residual = [](const InputMap& in, auto change) {
    return residual_after<newsvendor_normal, check_newsvendor_normal>("newsvendor_normal", in, change);
  };
  InputMap in = numbers_in({{"p", 2}, {"c", 0.5}, {"mu", 100}, {"sigma", 20}, {"s", 0.2}});
  EXPECT_LE(residual(in, AsComputed{}), 1e-15);
  const FloatField<NormalOut> fields[] = {{"Q", &NormalOut::Q},
                                          {"expected_profit", &NormalOut::expected_profit},
                                          {"expected_shortage", &NormalOut::expected_shortage}};
  for (const auto& f : fields) EXPECT_GT(residual(in, scaled(f.field, 1.000001)), 1e-9) << f.name;
  // The larger mean widens the tolerance no further than its own rounding:
  // a quantity one unit off is still refused.
  in = numbers_in({{"p", 2}, {"c", 0.5}, {"mu", 1e6}, {"sigma", 20}, {"s", 0.2}});
  EXPECT_LE(residual(in, AsComputed{}), 1e-15);
  EXPECT_GT(residual(in, [](NormalOut& r) { r.Q += 1.0; }), 1e-9);
}

// --- Discrete demand ---------------------------------------------------------------

TEST(NewsvendorDiscrete, OrderQuantitiesAndProfits) {
  struct Case {
    const char* inputs;
    double critical_ratio, Q, expected_profit;
  };
  const Case cases[] = {
      {R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.2]})", 0.6, 30.0, 130.0},
      // The ratio 2/5 equals the cumulative probability at 20: 20 and 30
      // earn the same, and the smaller is answered.
      {R"({"p": 10, "c": 6, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.2]})", 0.4, 20.0, 70.0},
      {R"({"p": 10, "c": 4, "demands": "10, 20, 30, 40", "probs": "0.1, 0.3, 0.4, 0.2", "s": -1})", 0.5454545454545454,
       30.0, 125.0},
      // Probabilities whose float sum is 5e-10 off 1, scaled exactly.
      {R"({"p": 10, "c": 4, "demands": [10, 20], "probs": [0.5, 0.5000000005]})", 0.6, 20.0, 70.000000025},
      {R"({"p": 10, "c": 4, "demands": [7], "probs": [1]})", 0.6, 7.0, 42.0},
      {R"({"p": 10, "c": 5, "demands": [12.5, 20], "probs": [0.5, 0.5]})", 0.5, 12.5, 62.5},
      {R"({"p": 10, "c": 4, "demands": [10, 20, 30], "probs": [0, 0.5, 0.5]})", 0.6, 30.0, 130.0},
      {R"({"p": 10, "c": 4, "demands": [0, 10], "probs": [0.5, 0.5]})", 0.6, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("newsvendor_discrete", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"critical_ratio", "Q", "expected_profit"}));
    EXPECT_EQ(number(a, "critical_ratio"), c.critical_ratio) << c.inputs;
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "expected_profit"), c.expected_profit) << c.inputs;
  }
}

TEST(NewsvendorDiscrete, Refusals) {
  const std::string name = "Newsvendor order quantity (discrete demand): ";
  const std::string probs = name + "the probabilities must be >= 0 and sum to 1.";
  const std::string demands = name + "demand values must be >= 0 and increasing.";
  expect_refusals("newsvendor_discrete",
                  {
                      {R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.4]})", probs},
                      {R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [-0.1, 0.3, 0.4, 0.4]})", probs},
                      {R"({"p": 10, "c": 4, "demands": [10, 10], "probs": [0.5, 0.5]})", demands},
                      {R"({"p": 10, "c": 4, "demands": [20, 10], "probs": [0.5, 0.5]})", demands},
                      {R"({"p": 10, "c": 4, "demands": [-5, 10], "probs": [0.5, 0.5]})", demands},
                      {R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.2, 0.4, 0.4]})",
                       name + "give one probability per demand value."},
                      {R"({"p": 5, "c": 6, "demands": [10, 20, 30, 40], "probs": [0.2, 0.4, 0.4]})",
                       name + "the salvage value, unit cost and price must satisfy salvage < cost < price."},
                      // The exact expected profit, about 1e400, has no float.
                      {R"({"p": 1e200, "c": 1, "demands": [1e200], "probs": [1]})",
                       name + "the results lie beyond the range of floating-point numbers."},
                  });
}

TEST(NewsvendorDiscrete, CheckRejectsTamperedResults) {
  InputMap in = numbers_in({{"p", 10}, {"c", 4}});
  in.emplace("demands", vector_input({10, 20, 30, 40}));
  in.emplace("probs", vector_input({0.1, 0.3, 0.4, 0.2}));
  EXPECT_LE(discrete_residual(in, AsComputed{}), 1e-15);
  EXPECT_GT(discrete_residual(in, scaled(&DiscreteOut::expected_profit, 1.000001)), 1e-9);
  // 20 with its own expected profit: consistent, but 30 earns more.
  EXPECT_GT(discrete_residual(in,
                              [](DiscreteOut& r) {
                                r.Q = 20.0;
                                r.expected_profit = 110.0;
                              }),
            1e-9);
}

// A margin of a thousandth on a price of a million: the expected profit is
// 0.1, which p·sold - c·bought would only give to within its rounding. The
// check judges it at its own size.
TEST(NewsvendorDiscrete, SmallMarginsOnLargePricesAreSolved) {
  const char* inputs = R"({"p": "1000000", "c": "999999.999", "demands": "100, 110", "probs": "0.5, 0.5"})";
  const Answer a = ask("newsvendor_discrete", inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(number(a, "critical_ratio"), 1e-9);
  EXPECT_EQ(number(a, "Q"), 100.0);
  EXPECT_EQ(number(a, "expected_profit"), 0.1);

  InputMap in = numbers_in({{"p", 1000000}, {"c", 999999.999}});
  in.emplace("demands", vector_input({100, 110}));
  in.emplace("probs", vector_input({0.5, 0.5}));
  EXPECT_LE(discrete_residual(in, AsComputed{}), 1e-15);
  EXPECT_GT(discrete_residual(in, set_to(&DiscreteOut::expected_profit, 0.1000001)), 1e-9);
  // 110 with its own expected profit: consistent, but 100 earns more.
  EXPECT_GT(discrete_residual(in,
                              [](DiscreteOut& r) {
                                r.Q = 110.0;
                                r.expected_profit = -4999999.89;
                              }),
            1e-9);
}

// A demand of 1e308 worth ordering for: the expected profit is an ordinary
// float, though nine times the order is not; the check sums in numbers that
// do not overflow.
TEST(NewsvendorDiscrete, HugeDemandValuesAreChecked) {
  const Answer a = ask(
      "newsvendor_discrete",
      R"({"p": 9, "c": 2, "demands": [5, 28, 1e308], "probs": [0.3333333333333333, 0.3333333333333333, 0.3333333333333333]})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(number(a, "critical_ratio"), 0.7777777777777778);
  EXPECT_EQ(number(a, "Q"), 1e308);
  EXPECT_EQ(number(a, "expected_profit"), 1e308);
}

// The exact expected profit of an order, with min and max of sold and
// left-over units, for orders between and beyond the listed demands.
TEST(NewsvendorDiscrete, ExpectedProfitOfAnOrder) {
  const mpq_class demands[] = {10, 20};
  const mpq_class probs[] = {mpq_class(1, 2), mpq_class(1, 2)};
  struct Case {
    mpq_class x;
    mpq_class profit;
  };
  const Case cases[] = {
      {5, 30},                  // always sold out: 5·(10 - 4)
      {15, mpq_class(135, 2)},  // 0.5·(100 + 5·1 - 60) + 0.5·(150 - 60)
      {25, 60},                 // 0.5·(100 + 15·1 - 100) + 0.5·(200 + 5·1 - 100)
  };
  for (const Case& c : cases)
    EXPECT_EQ(newsvendor_expected_profit(10, 4, 1, demands, probs, c.x), c.profit) << c.x.get_str();
}

}  // namespace
}  // namespace tarnek
