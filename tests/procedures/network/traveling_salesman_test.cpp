// The travelling salesman by Held-Karp: tours from city 1 with the tie
// rules of the closing minimum, the matrix refusals, and the check with its
// per-thread store of solved optima.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using network_test::expect_answers;
using network_test::residual_of;

// An n by n matrix of one value, as JSON.
std::string uniform(int n, const char* value) {
  std::string text = "[";
  for (int i = 0; i < n; ++i) {
    text += i ? ", [" : "[";
    for (int j = 0; j < n; ++j) text += std::string(j ? ", " : "") + value;
    text += "]";
  }
  return text + "]";
}

TEST(TravelingSalesman, ShortestTours) {
  const std::string ones = R"({"D": )" + uniform(3, "1") + "}";
  const std::string zeros = R"({"D": )" + uniform(11, "0") + "}";
  expect_answers(
      "traveling_salesman",
      {
          {"the worked example: the lower last city wins the tie",
           R"({"D": [[0, 10, 15, 20], [10, 0, 35, 25], [15, 35, 0, 30], [20, 25, 30, 0]]})",
           "min_tour_length=80.0 tour_example=[1,3,4,2,1]"},
          {"two cities", R"({"D": [[0, 4], [7, 0]]})", "min_tour_length=11.0 tour_example=[1,2,1]"},
          {"three cities of ones", ones.c_str(), "min_tour_length=3.0 tour_example=[1,3,2,1]"},
          {"eleven cities of zeros", zeros.c_str(), "min_tour_length=0.0 tour_example=[1,11,10,9,8,7,6,5,4,3,2,1]"},
          {"decimal distances add exactly", R"({"D": [[0, 0.1], [0.2, 0]]})",
           "min_tour_length=0.3 tour_example=[1,2,1]"},
          {"direction counts", R"({"D": [[0, 1, 9], [9, 0, 1], [1, 9, 0]]})",
           "min_tour_length=3.0 tour_example=[1,2,3,1]"},
          {"the diagonal is never read", R"({"D": [[-50, 1, 9], [9, 1e300, 1], [1, 9, 7]]})",
           "min_tour_length=3.0 tour_example=[1,2,3,1]"},
          {"negative distances", R"({"D": [[0, -1, 2], [3, 0, -4], [-5, 6, 0]]})",
           "min_tour_length=-10.0 tour_example=[1,2,3,1]"},
          // 1e17 + 0.5 - 1e17 is 0.5 exactly; summed in floats it would be 0.
          {"lengths of very different sizes and both signs",
           R"({"D": [[0, 1e17, 9e17], [9e17, 0, 0.5], [-1e17, 9e17, 0]]})",
           "min_tour_length=0.5 tour_example=[1,2,3,1]"},
      });
}

TEST(TravelingSalesman, Refusals) {
  const std::string twelve = R"({"D": )" + uniform(12, "1") + "}";
  const char* square =
      "INVALID_INPUT: Travelling salesman tour (exact, Held-Karp): give a square distance matrix with 2 "
      "to 11 cities.";
  expect_answers("traveling_salesman",
                 {
                     {"one city", R"({"D": [[0]]})", square},
                     {"twelve cities", twelve.c_str(), square},
                     {"three rows of two", R"({"D": [[0, 1], [1, 0], [2, 2]]})", square},
                     {"a length past the float range", R"({"D": [[0, 1.7e308], [1.7e308, 0]]})",
                      "INVALID_INPUT: Travelling salesman tour (exact, Held-Karp): the results lie beyond the range "
                      "of floating-point numbers."},
                 });
}

TEST(TravelingSalesman, EntriesAreReadBeforeAnythingElse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const InputMatrix D = {{nan, 1.0}, {1.0, 0.0}};
  EXPECT_EQ(network_test::refusal_of(traveling_salesman({D})), "every number must be finite");
}

// ---------------------------------------------------------------------------
// The check

const InputMatrix kWorked = {{0, 10, 15, 20}, {10, 0, 35, 25}, {15, 35, 0, 30}, {20, 25, 30, 0}};

TEST(TravelingSalesmanCheck, TheTourItsLengthAndTheOptimum) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> tour;
    double length;
    double expected;
  };
  const Case cases[] = {
      {"the procedure's answer", {1, 3, 4, 2, 1}, 80.0, 0.0},
      {"the other optimal tour", {1, 2, 4, 3, 1}, 80.0, 0.0},
      {"a start elsewhere", {2, 1, 3, 4, 2}, 80.0, 1.0},
      {"the closing city missing", {1, 2, 3, 4}, 80.0, 1.0},
      {"a city twice, one missing", {1, 2, 2, 4, 1}, 80.0, 1.0},
      {"a city that does not exist", {1, 2, 3, 5, 1}, 80.0, 1.0},
      {"a longer tour claimed optimal", {1, 2, 3, 4, 1}, 80.0, 15.0 / 95},
      {"a longer tour at its own length", {1, 2, 3, 4, 1}, 95.0, 15.0 / 95},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_traveling_salesman({kWorked}, {t.length, t.tour})), t.expected, 1e-15) << t.what;
  EXPECT_TRUE(std::isnan(residual_of(check_traveling_salesman({kWorked}, {80.0, {}}))));
}

// A matrix whose optimum is 2 + i: the cache key differs for every i.
InputMatrix numbered_matrix(int i) { return {{0.0, 1.0}, {1.0 + i, 0.0}}; }

TEST(TravelingSalesmanCheck, KeepsUpTo65OptimaPerThread) {
  std::thread([] {
    const PyValue& memo = module_global(ModuleGlobal::TravelingSalesmanMemo);
    const auto check = [](int i) {
      const InputMatrix D = numbered_matrix(i);
      return residual_of(check_traveling_salesman({D}, {2.0 + i, {1, 2, 1}}));
    };
    for (int i = 0; i < 65; ++i) ASSERT_EQ(check(i), 0.0);
    EXPECT_EQ(py_len(memo)->get_int(), 65);
    // Checking a stored matrix again adds nothing.
    EXPECT_EQ(check(3), 0.0);
    EXPECT_EQ(py_len(memo)->get_int(), 65);
    // The 66th empties the store before it is kept.
    EXPECT_EQ(check(65), 0.0);
    EXPECT_EQ(py_len(memo)->get_int(), 1);
  }).join();
  // Another thread starts with its own, empty store.
  std::thread([] { EXPECT_EQ(py_len(module_global(ModuleGlobal::TravelingSalesmanMemo))->get_int(), 0); }).join();
}

TEST(TravelingSalesmanCheck, AStoredOptimumIsUsedAsStored) {
  std::thread([] {
    // A wrong optimum planted under the matrix's text is believed: the store
    // is keyed by the runtime's text of the matrix and never recomputed.
    const PyValue& memo = module_global(ModuleGlobal::TravelingSalesmanMemo);
    const InputMatrix D = numbered_matrix(0);
    ASSERT_TRUE(set_item(memo, PyValue("[[0.0, 1.0], [1.0, 0.0]]"), 5.0));
    EXPECT_NEAR(residual_of(check_traveling_salesman({D}, {2.0, {1, 2, 1}})), 3.0 / 5, 1e-15);
  }).join();
}

}  // namespace
}  // namespace tarnek
