// Littlewood's two-fare rule: protection level and booking limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

using namespace inventory_test;

TEST(LittlewoodProtection, ProtectionLevelsAndBookingLimits) {
  struct Case {
    const char* inputs;
    double protection_level, z;
    double booking_limit;  // NaN: no capacity, no booking limit
  };
  const double none = std::nan("");
  const Case cases[] = {
      {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20})", 66.37278727928751, 0.31863936396437514, none},
      {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": 100})", 66.37278727928751, 0.31863936396437514,
       33.62721272071249},
      // Half the full fare: protect the mean.
      {R"({"p1": 300, "p2": 150, "mu": 60, "sigma": 20})", 60.0, 0.0, none},
      // A dear discount fare protects below the mean, here below zero; the
      // whole capacity stays open to the discount class.
      {R"({"p1": 100, "p2": 90, "mu": 1, "sigma": 10, "capacity": 50})", -11.815515655446008, -1.2815515655446008,
       50.0},
      // A capacity below the protection level leaves nothing to book.
      {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": 60})", 66.37278727928751, 0.31863936396437514, 0.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("littlewood_protection", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "protection_level"), c.protection_level) << c.inputs;
    EXPECT_EQ(number(a, "z"), c.z) << c.inputs;
    if (std::isnan(c.booking_limit)) {
      EXPECT_EQ(symbols(a), (std::vector<std::string>{"protection_level", "z"})) << c.inputs;
    } else {
      EXPECT_EQ(symbols(a), (std::vector<std::string>{"protection_level", "z", "booking_limit"})) << c.inputs;
      // No check reads the booking limit.
      EXPECT_EQ(number(a, "booking_limit"), c.booking_limit) << c.inputs;
    }
  }
}

// A discount fare within a billionth of the full fare: the float 1 - p2/p1
// keeps only the rounding of the ratio; the full-fare share is (p1 - p2) / p1
// of the fares as typed. Exact reference: the 60-digit normal quantile of
// 2.5e-10.
TEST(LittlewoodProtection, NearlyEqualFaresProtectForTheFaresAsTyped) {
  const Answer a = ask("littlewood_protection", R"({"p1": 400, "p2": 399.9999999, "mu": 60, "sigma": 20})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_NEAR(number(a, "z"), -6.2191045740435, 1e-14 * 6.2191045740435);
  EXPECT_NEAR(number(a, "protection_level"), -64.38209148087, 1e-14 * 64.38209148087);
}

TEST(LittlewoodProtection, Refusals) {
  const std::string name = "Littlewood's rule (two-fare protection level): ";
  const std::string fares = name + "the discount fare must be positive and below the full fare.";
  const std::string quantile = name + "p must be in the range 0.0 < p < 1.0.";
  expect_refusals(
      "littlewood_protection",
      {
          {R"({"p1": 400, "p2": 0, "mu": 60, "sigma": 20})", fares},
          {R"({"p1": 400, "p2": -150, "mu": 60, "sigma": 20})", fares},
          {R"({"p1": 400, "p2": 400, "mu": 60, "sigma": 20})", fares},
          {R"({"p1": 400, "p2": 500, "mu": 60, "sigma": 20})", fares},
          {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 0})",
           name + "the standard deviation of full-fare demand must be > 0."},
          {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": 0})", name + "capacity must be > 0."},
          {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": -5})", name + "capacity must be > 0."},
          // 1 - p2/p1 rounds to 1.0; the fare ratio is reported before the capacity.
          {R"({"p1": 1, "p2": 1e-17, "mu": 60, "sigma": 20})", quantile},
          {R"({"p1": 1, "p2": 1e-17, "mu": 60, "sigma": 20, "capacity": 0})", quantile},
          {R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": "1e400"})",
           "capacity='1e400' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      });
}

// The protection level rounds to the spacing of doubles near the mean; an
// absolute 1e-9 on the tail probability would refuse that rounding alone.
TEST(LittlewoodProtection, LargeMeansAreSolved) {
  const Answer a = ask("littlewood_protection", R"({"p1": 400, "p2": 150, "mu": 1e12, "sigma": 20})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(number(a, "protection_level"), 1e12 + 6.37278727928751);
}

TEST(LittlewoodProtection, CheckRejectsTamperedResults) {
  const InputMap in = numbers_in({{"p1", 400}, {"p2", 150}, {"mu", 60}, {"sigma", 20}, {"capacity", 100}});
  const auto residual = [&in](auto change) {
    return residual_after<littlewood_protection, check_littlewood_protection>("littlewood_protection", in, change);
  };
  EXPECT_LE(residual(AsComputed{}), 1e-15);
  const FloatField<FaresOut> fields[] = {{"protection_level", &FaresOut::protection_level}, {"z", &FaresOut::z}};
  for (const auto& f : fields) EXPECT_GT(residual(scaled(f.field, 1.000001)), 1e-9) << f.name;
}

}  // namespace
}  // namespace tarnek
