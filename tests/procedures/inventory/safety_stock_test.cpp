// Reorder point and order-up-to level with a safety stock for normal demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

using namespace inventory_test;

// --- Reorder point -------------------------------------------------------------

TEST(ReorderPoint, ServiceLevelsGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double reorder_point, safety_stock, z, lead_time_demand;
  };
  const Case cases[] = {
      {R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})", 399.4764870468353, 39.47648704683532, 1.6448536269514715, 360.0},
      // The median service level needs no safety stock.
      {R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.5})", 360.0, 0.0, 0.0, 360.0},
      // No variability, no safety stock whatever the level.
      {R"({"d": 40, "L": 9, "sigma": 0, "SL": 0.95})", 360.0, 0.0, 1.6448536269514715, 360.0},
      // No demand: the reorder point is the safety stock alone.
      {R"({"d": 0, "L": 9, "sigma": 8, "SL": 0.95})", 39.47648704683532, 39.47648704683532, 1.6448536269514715, 0.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("reorder_point", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"reorder_point", "safety_stock", "z", "lead_time_demand"}));
    EXPECT_EQ(number(a, "reorder_point"), c.reorder_point) << c.inputs;
    EXPECT_EQ(number(a, "safety_stock"), c.safety_stock) << c.inputs;
    EXPECT_EQ(number(a, "z"), c.z) << c.inputs;
    // No check reads the lead-time demand.
    EXPECT_EQ(number(a, "lead_time_demand"), c.lead_time_demand) << c.inputs;
  }
}

TEST(ReorderPoint, Refusals) {
  const char* demand =
      "Reorder point with safety stock: demand must be >= 0, lead time > 0 and the standard deviation >= 0.";
  const auto level = [](const char* typed) {
    return std::string(
               "Reorder point with safety stock: the service level must be at least 0.5 and below 1 (e.g. "
               "0.95) (SL is ") +
           typed + ").";
  };
  expect_refusals("reorder_point", {
                                       {R"({"d": 40, "L": 0, "sigma": 8, "SL": 0.95})", demand},
                                       {R"({"d": -1, "L": 9, "sigma": 8, "SL": 0.95})", demand},
                                       {R"({"d": 40, "L": 9, "sigma": -8, "SL": 0.95})", demand},
                                       // The demand test comes first.
                                       {R"({"d": -1, "L": 9, "sigma": 8, "SL": 1.2})", demand},
                                       {R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.49})", level("0.49")},
                                       {R"({"d": 40, "L": 9, "sigma": 8, "SL": 1})", level("1")},
                                       {R"({"d": 40, "L": 9, "sigma": 8, "SL": "1.20"})", level("1.20")},
                                   });
}

TEST(ReorderPoint, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"d", 40}, {"L", 9}, {"sigma", 8}, {"SL", 0.95}});
  const auto residual = [&in](auto change) {
    return residual_after<reorder_point, check_reorder_point>("reorder_point", in, change);
  };
  EXPECT_LE(residual(AsComputed{}), 1e-15);
  const FloatField<ReorderPointOut> fields[] = {{"reorder_point", &ReorderPointOut::reorder_point},
                                                {"safety_stock", &ReorderPointOut::safety_stock},
                                                {"z", &ReorderPointOut::z}};
  for (const auto& f : fields) EXPECT_GT(residual(scaled(f.field, 1.000001)), 1e-9) << f.name;
}

// --- Order-up-to level -----------------------------------------------------------

TEST(OrderUpToLevel, ServiceLevelsGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double level, safety_stock, z;
  };
  const Case cases[] = {
      {R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})", 199.73824352341765, 19.73824352341766,
       1.6448536269514715},
      // No lead time: the review period alone.
      {R"({"d": 20, "sigma": 4, "R": 7, "L": 0, "SL": 0.95})", 157.4074945600648, 17.407494560064812,
       1.6448536269514715},
      {R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.5})", 180.0, 0.0, 0.0},
      {R"({"d": 20, "sigma": 0, "R": 7, "L": 2, "SL": 0.95})", 180.0, 0.0, 1.6448536269514715},
      {R"({"d": 0, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})", 19.73824352341766, 19.73824352341766, 1.6448536269514715},
  };
  for (const Case& c : cases) {
    const Answer a = ask("order_up_to_level", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"order_up_to_level", "safety_stock", "z"}));
    EXPECT_EQ(number(a, "order_up_to_level"), c.level) << c.inputs;
    EXPECT_EQ(number(a, "safety_stock"), c.safety_stock) << c.inputs;
    EXPECT_EQ(number(a, "z"), c.z) << c.inputs;
  }
}

TEST(OrderUpToLevel, Refusals) {
  const char* times =
      "Periodic-review order-up-to level: demand and its standard deviation must be >= 0, the review period > 0 and "
      "the lead time >= 0.";
  const auto level = [](const char* typed) {
    return std::string(
               "Periodic-review order-up-to level: the service level must be at least 0.5 and below 1 (SL is ") +
           typed + ").";
  };
  expect_refusals("order_up_to_level", {
                                           {R"({"d": 20, "sigma": 4, "R": 0, "L": 2, "SL": 0.95})", times},
                                           {R"({"d": -20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})", times},
                                           {R"({"d": 20, "sigma": -4, "R": 7, "L": 2, "SL": 0.95})", times},
                                           {R"({"d": 20, "sigma": 4, "R": 7, "L": -2, "SL": 0.95})", times},
                                           {R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 1})", level("1")},
                                           {R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.49})", level("0.49")},
                                       });
}

TEST(OrderUpToLevel, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"d", 20}, {"sigma", 4}, {"R", 7}, {"L", 2}, {"SL", 0.95}});
  const auto residual = [&in](auto change) {
    return residual_after<order_up_to_level, check_order_up_to_level>("order_up_to_level", in, change);
  };
  EXPECT_LE(residual(AsComputed{}), 1e-15);
  const FloatField<OrderUpToOut> fields[] = {{"order_up_to_level", &OrderUpToOut::order_up_to_level},
                                             {"safety_stock", &OrderUpToOut::safety_stock},
                                             {"z", &OrderUpToOut::z}};
  for (const auto& f : fields) EXPECT_GT(residual(scaled(f.field, 1.000001)), 1e-9) << f.name;
}

// Demand so large that the level has no double: refused, not a defect.
TEST(SafetyStock, LevelsBeyondTheDoubleRangeAreRefused) {
  const Answer rop = ask("reorder_point", R"({"d": 1e300, "L": 1e10, "sigma": 8, "SL": 0.95})");
  EXPECT_EQ(rop.outcome, Outcome::InvalidInput);
  EXPECT_EQ(rop.message,
            "Reorder point with safety stock: the results lie beyond the range of floating-point numbers.");
  const Answer level = ask("order_up_to_level", R"({"d": 1e300, "sigma": 4, "R": 1e10, "L": 2, "SL": 0.95})");
  EXPECT_EQ(level.outcome, Outcome::InvalidInput);
  EXPECT_EQ(level.message,
            "Periodic-review order-up-to level: the results lie beyond the range of floating-point numbers.");
}

}  // namespace
}  // namespace tarnek
