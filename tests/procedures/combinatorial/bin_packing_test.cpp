// Bin packing through the engine: the worked example and its form's checks,
// packings that cannot meet the volume bound, exact loads, refusals, and the
// check against tampered packings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;
using combinatorial_test::expect_answers;
using combinatorial_test::outcome_of;
using combinatorial_test::repeated;
using combinatorial_test::residual_of;

using Numbers = std::vector<double>;

TEST(BinPacking, LargestFirstWithTheVolumeBound) {
  const std::string sevens = R"({"sizes": )" + repeated(14, "7") + R"(, "capacity": 10})";
  const std::string fours = R"({"sizes": )" + repeated(14, "4") + R"(, "capacity": 10})";
  expect_answers("bin_packing",
                 {
                     {"the worked example", R"({"sizes": "4, 8, 1, 4, 2, 1", "capacity": 10})",
                      "min_bins=2.0 bin_of_item=[2,1,2,2,1,2] lower_bound=2.0"},
                     {"its form's first check", R"({"sizes": [5, 8, 1, 4, 2, 1], "capacity": 10})",
                      "min_bins=3.0 bin_of_item=[2,1,2,2,1,3] lower_bound=3.0"},
                     {"no packing meets the bound", R"({"sizes": [3, 3, 3, 3], "capacity": 5})",
                      "min_bins=4.0 bin_of_item=[1,2,3,4] lower_bound=3.0"},
                     {"pairs of six and four", R"({"sizes": [6, 6, 6, 4, 4, 4], "capacity": 10})",
                      "min_bins=3.0 bin_of_item=[1,2,3,1,2,3] lower_bound=3.0"},
                     {"exact loads", R"({"sizes": [0.1, 0.2, 0.3], "capacity": 0.6})",
                      "min_bins=1.0 bin_of_item=[1,1,1] lower_bound=1.0"},
                     {"one item equal to the capacity", R"({"sizes": [10], "capacity": 10})",
                      "min_bins=1.0 bin_of_item=[1] lower_bound=1.0"},
                     {"fourteen items of size 7", sevens.c_str(),
                      "min_bins=14.0 bin_of_item=[1,2,3,4,5,6,7,8,9,10,11,12,13,14] lower_bound=10.0"},
                     {"fourteen items of size 4", fours.c_str(),
                      "min_bins=7.0 bin_of_item=[1,1,2,2,3,3,4,4,5,5,6,6,7,7] lower_bound=6.0"},
                     {"sizes far apart", R"({"sizes": [1e-300, 1e300], "capacity": 1e300})",
                      "min_bins=2.0 bin_of_item=[2,1] lower_bound=2.0"},
                     {"a capacity far above the sizes", R"({"sizes": [0.5, 0.5, 0.5], "capacity": 1e300})",
                      "min_bins=1.0 bin_of_item=[1,1,1] lower_bound=1.0"},
                 });
  // The form's six checks: each raises one size by 1, to a total of 21.
  const char* checks[] = {"[5, 8, 1, 4, 2, 1]", "[4, 9, 1, 4, 2, 1]", "[4, 8, 2, 4, 2, 1]",
                          "[4, 8, 1, 5, 2, 1]", "[4, 8, 1, 4, 3, 1]", "[4, 8, 1, 4, 2, 2]"};
  for (const char* sizes : checks) {
    const std::string a = answer("bin_packing", R"({"sizes": )" + std::string(sizes) + R"(, "capacity": 10})");
    EXPECT_EQ(a.substr(0, 13), "min_bins=3.0 ") << sizes;
    EXPECT_NE(a.find("lower_bound=3.0"), std::string::npos) << sizes;
  }
}

TEST(BinPacking, Refusals) {
  const char* fit =
      "INVALID_INPUT: Bin packing (minimum number of bins): every item size must be > 0 and fit in a bin.";
  expect_answers("bin_packing",
                 {
                     {"capacity 0", R"({"sizes": [1], "capacity": 0})", fit},
                     {"capacity below 0", R"({"sizes": [1], "capacity": -2})", fit},
                     {"a size 0", R"({"sizes": [1, 0], "capacity": 5})", fit},
                     {"a size below 0", R"({"sizes": [-1], "capacity": 5})", fit},
                     {"a size above the capacity", R"({"sizes": [1, 6], "capacity": 5})", fit},
                     {"fifteen sizes", (R"({"sizes": )" + repeated(15, "1") + R"(, "capacity": 5})").c_str(),
                      "INVALID_INPUT: sizes: allows at most 14 entries, got 15."},
                 });
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Numbers sizes;
    double capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"a NaN capacity", {1.0}, nan, "error: every input must be a finite number"},
      {"fifteen sizes", Numbers(15, 1.0), 5.0, "error: give between 1 and 14 items"},
      {"no sizes", {}, 5.0, "error: give between 1 and 14 items"},
      {"a NaN size", {1.0, nan}, 5.0, "error: every number must be finite"},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome_of(bin_packing({t.sizes, t.capacity})), t.expected) << t.what;
}

TEST(BinPackingCheck, RejectsTamperedPackings) {
  const Numbers sizes = {4, 8, 1, 4, 2, 1};
  struct Case {
    const char* what;
    std::vector<std::int64_t> bins;
    double min_bins;
    double expected;
  };
  const Case cases[] = {
      {"the procedure's answer", {2, 1, 2, 2, 1, 2}, 2.0, 0.0},
      {"bins renamed", {5, 9, 5, 5, 9, 5}, 2.0, 0.0},
      {"an overfull bin", {1, 2, 1, 1, 2, 2}, 2.0, 1.0},
      {"a packing in three bins", {1, 2, 1, 3, 2, 3}, 3.0, 1.0 / 3.0},
      {"three bins claimed as two", {1, 2, 1, 3, 2, 3}, 2.0, 1.0 / 3.0},
      {"an item left out", {2, 1, 2, 2, 1}, 2.0, 1.0},
      {"an item too many", {2, 1, 2, 2, 1, 2, 1}, 2.0, 1.0},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_bin_packing({sizes, 10.0}, {t.min_bins, t.bins, 2.0})), t.expected, 1e-15) << t.what;
  // An overfull bin in a packing of the optimal count, at sizes far below 1
  // and among subnormal sizes: loads are compared exactly.
  for (const double unit : {1e-300, 1e-12, 1.0}) {
    const Numbers small = {0.6 * unit, 0.6 * unit, 0.4 * unit, 0.4 * unit};
    EXPECT_EQ(residual_of(check_bin_packing({small, unit}, {2.0, {1, 2, 1, 2}, 2.0})), 0.0) << unit;
    EXPECT_EQ(residual_of(check_bin_packing({small, unit}, {2.0, {1, 1, 2, 2}, 2.0})), 1.0) << unit;
  }
  // 2.2e-322 and 2.1e-322 pass 4.2e-322 exactly, though the floats' sum
  // (85 subnormal units) is the capacity's float.
  const Numbers subnormal = {2.2e-322, 2.1e-322};
  EXPECT_EQ(residual_of(check_bin_packing({subnormal, 4.2e-322}, {1.0, {1, 1}, 1.0})), 1.0);
}

// Loads that fill a capacity exactly in decimals are within it, whatever
// their float sum: above a large capacity by more than 1e-9 of it, or above
// a subnormal one (2.1e-322 twice is 4.2e-322 exactly, while the floats' sum
// is a unit above the capacity's float). The check sums the procedure's
// exact numbers; the float sums withheld the second.
TEST(BinPackingCheck, LoadsThatFillTheCapacityExactlyAreWithinIt) {
  expect_answers(
      "bin_packing",
      {
          {"a float sum just above a large capacity",
           R"({"sizes": [36782313.84, 35783419.09, 26254314.26, 1179952.81], "capacity": 1e8})",
           "min_bins=1.0 bin_of_item=[1,1,1,1] lower_bound=1.0"},
          {"a float sum just above a subnormal capacity", R"({"sizes": [2.1e-322, 2.1e-322], "capacity": 4.2e-322})",
           "min_bins=1.0 bin_of_item=[1,1] lower_bound=1.0"},
      });
}

}  // namespace
}  // namespace tarnek
