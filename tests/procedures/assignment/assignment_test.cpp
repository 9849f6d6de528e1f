// assignment_min_cost and assignment_max_profit through the engine: the
// worked examples with their potentials, random matrices against every
// permutation, the refusals, and the check that certifies an answer by its
// potentials and rejects a changed one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "fixture.h"
#include "procedures/assignment/capabilities.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using namespace assignment_test;

// Refusal messages start with these names, so the text must match the engine's character for
// character.
constexpr const char* kMinName = "Assignment problem (Hungarian method), minimum total cost";
constexpr const char* kMaxName = "Assignment problem (Hungarian method), maximum total value";
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(Assignment, AnswersWithTheOptimumAndItsPotentials) {
  struct Case {
    const char* what;
    const char* key;
    const char* inputs;
    // All outputs as one text, so a missing, extra or reordered output fails too. The key of the
    // plan depends on uniqueness: assignment goes with "yes", assignment_example with "no".
    const char* expected;
  };
  // In the least-cost worked example the plan [2,1,3] picks 2 + 6 + 1 = 9, and the potentials add
  // up to the same: 4 + 6 + 4 + 0 - 2 - 3 = 9. Each u_i + v_j stays at or below its cell, for
  // example 4 + 0 against 9, and equals it on the chosen cells. For the largest value the bound
  // turns round: sums stay at or above the cells, and 7 + 4 + 8 + 2 = 21 matches 7 + 6 + 8.
  const Case cases[] = {
      {"worked example, least cost", "assignment_min_cost", R"({"C": "9 2 7; 6 4 3; 5 8 1"})",
       R"(min_cost=9.0 assignment=[2,1,3] assignment_unique="yes" dual_u=[4.0,6.0,4.0] dual_v=[0.0,-2.0,-3.0])"},
      {"worked example, largest value", "assignment_max_profit", R"({"C": "9 2 7; 6 4 3; 5 8 1"})",
       R"(max_value=21.0 assignment=[3,1,2] assignment_unique="yes" dual_u=[7.0,4.0,8.0] dual_v=[2.0,0.0,0.0])"},
      {"all ones: a tie, the lower column taken", "assignment_min_cost", R"({"C": [[1, 1], [1, 1]]})",
       R"(min_cost=2.0 assignment_example=[1,2] assignment_unique="no" dual_u=[1.0,1.0] dual_v=[0.0,0.0])"},
      {"all ones, largest value", "assignment_max_profit", R"({"C": [[1, 1], [1, 1]]})",
       R"(max_value=2.0 assignment_example=[1,2] assignment_unique="no" dual_u=[1.0,1.0] dual_v=[0.0,0.0])"},
      {"all zeros", "assignment_min_cost", R"({"C": [[0, 0], [0, 0]]})",
       R"(min_cost=0.0 assignment_example=[1,2] assignment_unique="no" dual_u=[0.0,0.0] dual_v=[0.0,0.0])"},
      // 0.1 + 0.1 is exactly 1/5, not the float sum.
      {"decimals are exact", "assignment_min_cost", R"({"C": [[0.1, 0.2], [0.2, 0.1]]})",
       R"(min_cost=0.2 assignment=[1,2] assignment_unique="yes" dual_u=[0.1,0.1] dual_v=[0.0,0.0])"},
      {"decimals, largest value", "assignment_max_profit", R"({"C": [[0.1, 0.2], [0.2, 0.1]]})",
       R"(max_value=0.4 assignment=[2,1] assignment_unique="yes" dual_u=[0.2,0.2] dual_v=[0.0,0.0])"},
      {"one cell", "assignment_min_cost", R"({"C": [[5]]})",
       R"(min_cost=5.0 assignment=[1] assignment_unique="yes" dual_u=[5.0] dual_v=[0.0])"},
      {"one cell, largest value", "assignment_max_profit", R"({"C": [[5]]})",
       R"(max_value=5.0 assignment=[1] assignment_unique="yes" dual_u=[5.0] dual_v=[0.0])"},
      {"negative costs", "assignment_min_cost", R"({"C": [[-3, 0], [0, -4]]})",
       R"(min_cost=-7.0 assignment=[1,2] assignment_unique="yes" dual_u=[-3.0,-4.0] dual_v=[0.0,0.0])"},
      // Potentials of 1.7e308 stay within the double range wherever the
      // check adds them.
      {"entries near the largest double", "assignment_min_cost", R"({"C": [[1.7e308, 1.7e308], [1.7e308, 0]]})",
       R"(min_cost=1.7e308 assignment=[1,2] assignment_unique="yes" dual_u=[1.7e308,0.0] dual_v=[0.0,0.0])"},
      // Optima and potentials within the double range whose float sums in
      // row order would leave it (9e307 + 9e307; 1.7e308 + 1.7e308).
      {"column potentials whose float sum passes the range", "assignment_min_cost",
       R"({"C": [[-4, 9e307, 9], [-1e308, 1e300, -8], [8, -6, -1e308]]})",
       R"(min_cost=-1.1e308 assignment=[2,1,3] assignment_unique="yes" dual_u=[9e307,-1e307,-1e307] dual_v=[-9e307,0.0,-9e307])"},
      {"assigned values whose float sum passes the range", "assignment_max_profit",
       R"({"C": [[1.7e308, 0, 0], [0, 1.7e308, 0], [0, 0, -1.7e308]]})",
       R"(max_value=1.7e308 assignment_example=[1,2,3] assignment_unique="no" dual_u=[0.0,0.0,-1.7e308] dual_v=[1.7e308,1.7e308,0.0])"},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c.key, c.inputs), c.expected) << c.what;
}

// C_ij = i·j: by the rearrangement inequality the anti-diagonal is the one
// cheapest assignment (1014 − 650 = 364) and the diagonal the one most
// valuable (1² + … + 12² = 650).
TEST(Assignment, TwelveByTwelveIsSolved) {
  // Twelve rows is the largest size accepted; the thirteen-row matrix in the Refusals test is
  // turned down. The matrix is written as JSON text so that it passes through the engine's own
  // parsing.
  std::string C = "[";
  for (int i = 1; i <= 12; ++i) {
    C += i > 1 ? ", [" : "[";
    for (int j = 1; j <= 12; ++j) C += (j > 1 ? ", " : "") + std::to_string(i * j);
    C += "]";
  }
  C += "]";
  const std::string inputs = R"({"C": )" + C + "}";
  const Answer least = ask("assignment_min_cost", inputs);
  // Fatal, because the outputs read below are meaningful just for a solved answer; the engine's
  // message is printed to show why it was not.
  ASSERT_EQ(least.outcome, Outcome::Solved) << least.message;
  EXPECT_EQ(output_text(least, "min_cost"), "364.0");
  // Reads the key used for a unique optimum, so a plan reported as one of several would not match
  // here. Row 1 takes column 12, since columns in the answer count from 1.
  EXPECT_EQ(output_text(least, "assignment"), "[12,11,10,9,8,7,6,5,4,3,2,1]");
  const Answer most = ask("assignment_max_profit", inputs);
  ASSERT_EQ(most.outcome, Outcome::Solved) << most.message;
  EXPECT_EQ(output_text(most, "max_value"), "650.0");
  EXPECT_EQ(output_text(most, "assignment"), "[1,2,3,4,5,6,7,8,9,10,11,12]");
}

// Random matrices of up to 7 rows, each against all n! permutations: the
// optimum of both senses, and the optimal assignment wherever it is the
// only one (an empty list: several optimal assignments).
TEST(Assignment, AgreesWithEveryPermutation) {
  // One matrix with the expected results of both senses. The plans hold 1-based columns, one per
  // row; the matrix is kept as JSON text and pasted into the inputs as it stands.
  struct Case {
    const char* C;
    double min_cost;
    std::vector<int> least;
    double max_value;
    std::vector<int> most;
  };
  // In the first matrix the least cost takes columns 2, 3, 1, so 37 + 1 + 53 = 91, and the largest
  // value takes the diagonal, 62 + 58 + 92 = 212. The two senses are judged apart: a matrix may
  // have a single cheapest plan and several most valuable ones, which leaves just one of its lists
  // empty.
  const Case cases[] = {
      {"[[62,37,54],[30,58,1],[53,85,92]]", 91, {2, 3, 1}, 212, {1, 2, 3}},
      {"[[20,-6,-20],[-2,-1,1],[-11,18,-1]]", -32, {3, 2, 1}, 39, {1, 3, 2}},
      {"[[18]]", 18, {1}, 18, {1}},
      {"[[2,9,0],[7,7,9],[4,3,4]]", 10, {3, 1, 2}, 22, {2, 3, 1}},
      {"[[3,0,2],[3,3,1],[2,0,2]]", 3, {2, 3, 1}, 8, {1, 2, 3}},
      {"[[8]]", 8, {1}, 8, {1}},
      {"[[11,-11,-1],[-1,0,9],[9,-16,-10]]", -22, {2, 1, 3}, 8, {3, 2, 1}},
      {"[[94,2,57,63,2,61],[90,16,59,79,11,64],[84,3,19,91,30,52],[48,5,70,6,85,84],[52,78,41,62,66,86],[88,84,10,30,"
       "41,13]]",
       103,
       {2, 5, 3, 4, 1, 6},
       499,
       {1, 3, 4, 5, 6, 2}},
      {"[[8,1,3,0,6,0],[1,0,6,2,4,3],[2,9,0,3,8,3],[1,1,2,4,6,6],[0,6,7,7,7,4],[0,0,0,3,6,4]]",
       8,
       {},
       42,
       {1, 3, 2, 6, 4, 5}},
      {"[[14,28,15,54,81],[14,37,15,59,56],[19,52,31,17,17],[52,56,65,29,51],[24,47,86,64,23]]",
       113,
       {2, 3, 5, 4, 1},
       330,
       {5, 4, 2, 1, 3}},
      {"[[27,85,55,3,63,39,74],[38,16,10,97,40,95,64],[31,69,83,61,27,76,57],[65,18,63,71,11,98,81],[86,14,93,85,41,8,"
       "60],[11,64,94,97,7,66,43],[69,22,13,92,47,52,37]]",
       114,
       {},
       580,
       {5, 6, 2, 7, 1, 3, 4}},
      {"[[3,3,7,3],[0,0,3,5],[6,9,9,3],[0,4,0,6]]", 6, {}, 22, {}},
      {"[[2,8,3,3,8,8],[4,8,0,9,9,8],[3,7,9,7,5,2],[7,2,1,3,0,1],[5,4,1,2,0,2],[9,1,3,5,3,9]]",
       7,
       {1, 3, 6, 5, 4, 2},
       46,
       {5, 4, 3, 1, 2, 6}},
      {"[[2,1,7,1],[0,9,2,2],[2,3,6,0],[5,1,6,6]]", 5, {1, 3, 4, 2}, 24, {3, 2, 1, 4}},
      {"[[9,6,9],[3,5,7],[5,6,0]]", 9, {2, 1, 3}, 22, {1, 3, 2}},
      {"[[-15,-7,4],[6,-17,17],[-7,6,15]]", -20, {3, 2, 1}, 16, {3, 1, 2}},
      {"[[8,6,5],[0,2,6],[3,5,2]]", 8, {2, 1, 3}, 19, {1, 3, 2}},
      {"[[6,0,6,7],[0,2,0,2],[3,9,4,9],[9,6,0,0]]", 3, {2, 3, 1, 4}, 26, {}},
      {"[[2]]", 2, {1}, 2, {1}},
      {"[[9,8,4],[7,2,9],[6,4,9]]", 12, {3, 2, 1}, 24, {2, 1, 3}},
      {"[[69,11,89,100,19],[79,6,39,34,39],[84,90,57,93,41],[10,81,34,49,40],[84,73,62,3,16]]",
       95,
       {5, 2, 3, 1, 4},
       386,
       {3, 5, 4, 2, 1}},
      {"[[3]]", 3, {1}, 3, {1}},
      {"[[38,28,35],[2,61,90],[1,93,26]]", 56, {2, 1, 3}, 221, {1, 3, 2}},
      {"[[6,2,9,3,5,6,9],[1,4,0,5,2,5,6],[9,4,5,3,2,3,8],[0,8,1,4,0,0,8],[1,4,3,1,1,7,7],[5,0,0,1,4,6,1],[5,6,9,7,6,3,"
       "9]]",
       9,
       {2, 3, 5, 1, 4, 7, 6},
       51,
       {}},
      {"[[1,1],[1,1]]", 2, {}, 2, {}},
      {"[[0,1,0,1],[1,3,0,2],[2,3,2,2],[3,1,2,1]]", 3, {1, 3, 4, 2}, 9, {4, 2, 3, 1}},
      {"[[8,0,5,0],[7,8,6,8],[6,9,1,8],[2,3,8,3]]", 11, {}, 33, {1, 4, 2, 3}},
      {"[[-18]]", -18, {1}, -18, {1}},
      {"[[1,2],[3,0]]", 1, {1, 2}, 5, {2, 1}},
      {"[[-5,0,10,6],[20,3,1,-5],[-2,6,-20,6],[-20,-7,20,7]]", -45, {2, 4, 3, 1}, 52, {4, 1, 2, 3}},
      {"[[-20,-7,18,18,-12,-19],[17,-14,12,-8,19,-5],[5,-3,-20,9,-17,0],[-1,0,1,-5,-5,-18],[13,-2,-11,-4,0,2],[-13,-5,-"
       "15,11,-17,-1]]",
       -93,
       {1, 2, 3, 6, 4, 5},
       61,
       {3, 5, 6, 2, 1, 4}},
      {"[[-3,5,13,-11,-2,12],[-17,2,4,-20,-7,2],[-15,0,1,3,7,12],[-1,-5,18,-13,-8,19],[18,-15,17,-12,7,15],[-9,15,19,-"
       "12,-8,18]]",
       -40,
       {},
       61,
       {3, 5, 4, 6, 1, 2}},
      {"[[18,9],[13,-5]]", 13, {1, 2}, 22, {2, 1}},
      {"[[7,19],[-2,-18]]", -11, {1, 2}, 17, {2, 1}},
      {"[[3]]", 3, {1}, 3, {1}},
      {"[[1,0,0,0,0,0,1],[1,0,3,3,2,2,1],[1,1,2,2,3,3,1],[2,3,1,2,0,3,3],[3,2,1,3,1,3,3],[1,1,3,0,3,3,0],[0,1,3,2,2,3,"
       "0]]",
       2,
       {},
       19,
       {}},
      {"[[-2,-15,-14,19,3],[1,19,12,-3,18],[-17,-7,7,-14,-3],[7,-5,14,0,-16],[7,9,-5,12,3]]",
       -56,
       {2, 4, 1, 5, 3},
       60,
       {4, 5, 3, 1, 2}},
      {"[[2,2,3,0,1,2,0],[1,0,3,2,2,1,2],[0,3,2,3,1,1,0],[2,3,2,1,0,2,2],[2,1,2,2,2,1,3],[3,3,0,2,2,2,3],[2,3,2,2,2,2,"
       "0]]",
       1,
       {4, 2, 1, 5, 6, 3, 7},
       19,
       {}},
      {"[[22,64,69,46,54,28,3],[9,44,61,3,35,5,88],[63,93,63,83,47,49,32],[73,39,81,52,100,41,49],[35,91,43,35,28,10,"
       "26],[45,40,23,14,65,2,97],[54,38,93,98,63,48,48]]",
       179,
       {7, 4, 5, 2, 6, 3, 1},
       540,
       {3, 7, 6, 5, 2, 1, 4}},
      {"[[6,-10],[4,-1]]", -6, {2, 1}, 5, {1, 2}},
      {"[[1.0,0.6,0.7,0.6],[2.6,3.0,0.3,0.9],[1.5,3.0,1.7,1.9],[0.7,0.4,1.7,2.0]]",
       2.8,
       {4, 3, 1, 2},
       8.3,
       {3, 1, 2, 4}},
      {"[[0.0,2.7,0.8,0.0,2.6,3.0],[1.5,0.5,2.5,2.6,0.6,1.6],[2.6,1.2,0.5,1.0,1.0,0.3],[0.2,1.7,2.4,0.8,1.7,1.5],[0.6,"
       "0.7,0.6,0.2,0.2,2.7],[0.6,2.2,1.7,2.8,1.4,1.9]]",
       2.9,
       {4, 2, 6, 1, 5, 3},
       15.1,
       {5, 4, 1, 3, 6, 2}},
      {"[[0.2,0.3,2.6,2.5,2.2,2.3],[0.6,2.3,1.0,2.7,0.2,0.3],[1.8,1.4,2.6,0.2,2.9,2.5],[2.5,1.7,0.3,0.8,1.4,2.0],[2.4,"
       "2.9,1.7,0.3,1.1,2.9],[1.6,0.1,2.6,2.6,2.4,1.2]]",
       2.2,
       {1, 6, 4, 3, 5, 2},
       15.9,
       {6, 4, 5, 1, 2, 3}},
      {"[[3.0,1.9,1.6,0.7,0.7,1.8],[1.5,1.2,2.3,0.4,2.4,2.5],[1.2,0.0,3.0,0.1,0.1,1.5],[2.0,0.1,2.3,1.1,2.4,1.3],[0.3,"
       "0.8,1.6,2.8,1.8,2.2],[1.5,0.1,2.0,1.5,2.6,2.2]]",
       3.8,
       {3, 4, 5, 6, 1, 2},
       14.8,
       {2, 6, 3, 1, 4, 5}},
      {"[[0.4,0.9],[1.6,0.2]]", 0.6, {1, 2}, 2.5, {2, 1}},
      {"[[2.6,1.5],[2.9,1.1]]", 3.7, {1, 2}, 4.4, {2, 1}},
      {"[[1.8,0.0,0.1,2.5,1.5],[0.4,2.4,2.6,2.4,2.8],[0.0,2.2,0.0,0.7,0.2],[2.1,2.9,1.4,0.3,2.7],[1.2,1.5,0.3,2.8,2.7]"
       "]",
       1.2,
       {2, 1, 5, 4, 3},
       12.1,
       {}},
      {"[[0.7,0.8,0.6],[2.4,2.6,0.2],[0.5,0.5,0.4]]", 1.4, {1, 3, 2}, 3.7, {}},
      {"[[0.1,3.0],[2.7,0.7]]", 0.8, {1, 2}, 5.7, {2, 1}},
      {"[[2.4,1.2,3.0,1.8,2.2,2.3],[1.9,1.3,1.5,1.6,0.8,1.9],[2.6,2.8,0.3,1.5,1.9,1.3],[0.9,1.7,0.8,0.9,1.4,2.7],[0.6,"
       "0.0,1.8,1.5,0.2,0.1],[0.0,2.3,0.4,0.0,0.2,2.1]]",
       3.3,
       {},
       13.3,
       {3, 1, 5, 6, 4, 2}},
  };
  // Writes a plan the way the engine prints it, with commas and no spaces, because the comparison
  // is on text.
  const auto list_text = [](const std::vector<int>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out + "]";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.C);
    const std::string inputs = std::string(R"({"C": )") + c.C + "}";
    for (const bool maximize : {false, true}) {
      const Answer a = ask(maximize ? "assignment_max_profit" : "assignment_min_cost", inputs);
      ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
      const std::vector<int>& expected = maximize ? c.most : c.least;
      // The expected number goes through the JSON writer too, so 91 becomes 91.0 and decimals get
      // the same digits as the answer. An exact optimum matters here: 0.6 + 0.3 + 1.5 + 0.4 has to
      // print as 2.8, with no trace of rounding from a float sum.
      const std::string optimum = write_json(JsonValue::number(maximize ? c.max_value : c.min_cost));
      EXPECT_EQ(output_text(a, maximize ? "max_value" : "min_cost"), optimum) << maximize;
      EXPECT_EQ(output_text(a, "assignment_unique"), expected.empty() ? "\"no\"" : "\"yes\"") << maximize;
      // With several optimal plans the one returned depends on how ties are broken, so the test
      // then compares the optimum and the uniqueness flag and leaves the plan alone.
      if (!expected.empty()) {
        EXPECT_EQ(output_text(a, "assignment"), list_text(expected)) << maximize;
      }
    }
  }
}

TEST(Assignment, Refusals) {
  // Begins with a colon because the capability's name is put in front of it. The same advice,
  // without the name, is expected from the procedure itself in
  // ProcedureRefusesWhatTheEngineNeverPasses.
  const std::string square =
      ": give a square matrix with at most 12 rows (add dummy rows or columns of zeros for an unbalanced problem).";
  // Thirteen rows of thirteen numbers: the matrix is square, so the size limit is the one reason
  // left to refuse it.
  std::string thirteen = "[";
  for (int i = 0; i < 13; ++i) thirteen += std::string(i ? ", " : "") + "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]";
  thirteen += "]";
  struct Case {
    const char* key;
    std::string inputs;
    std::string message;
  };
  // The first two matrices are 2 by 3 and fail on shape. In the last two each entry fits a double
  // but the optimum does not: 1e308 + 1e308 = 2e308, and the better plan of the other gives 1e308
  // + 1.5e308 = 2.5e308, both above the largest double, about 1.8e308. Such a result must be
  // refused, not shown as infinity.
  const Case cases[] = {
      {"assignment_min_cost", R"({"C": "9 2 7; 6 4 3"})", kMinName + square},
      {"assignment_max_profit", R"({"C": "9 2 7; 6 4 3"})", kMaxName + square},
      {"assignment_min_cost", R"({"C": )" + thirteen + "}", kMinName + square},
      {"assignment_max_profit", R"({"C": )" + thirteen + "}", kMaxName + square},
      // Totals and potentials past the range of doubles.
      {"assignment_min_cost", R"({"C": [[1e308, 1e308], [1e308, 1e308]]})",
       std::string(kMinName) + ": the results lie beyond the range of floating-point numbers."},
      {"assignment_max_profit", R"({"C": [[-1.7e308, 1e308], [1.5e308, -1e308]]})",
       std::string(kMaxName) + ": the results lie beyond the range of floating-point numbers."},
  };
  for (const Case& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.inputs;
    EXPECT_EQ(a.message, c.message) << c.inputs;
  }
}

// Random matrices of 1 to 6 rows against all n! permutations, many of them
// with ties (a few distinct values, all equal, all zero, decimals): the
// optimum of both senses, whether it is the only optimal assignment, and
// the assignment wherever it is. Every optimal assignment uses tight cells
// only, so uniqueness read off the tight cells must agree with counting the
// optimal permutations.
TEST(Assignment, UniquenessAgreesWithEveryPermutation) {
  // The fixed seed makes a failing trial come back on the next run. Adding, dropping or reordering
  // draws changes every matrix after that point.
  std::mt19937 random(39);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 1200; ++trial) {
    // The size changes with each trial and the kind after every six, so 36 trials go through all
    // pairs of size and kind, and 1200 trials meet each pair at least 33 times. Trial 8, for
    // example, has n = 3 and kind = 1.
    const int n = 1 + trial % 6, kind = (trial / 6) % 6;
    // Entries in tenths for the decimals, whole numbers otherwise.
    const int tenths = kind == 4 ? 10 : 1;
    // Entries are kept as whole numbers, in tenths for the decimal kind, so the totals below are
    // exact and ties are counted without a tolerance.
    std::vector<std::vector<int>> t(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n)));
    // Drawn in every trial although just the last kind uses it. It can be 0, which gives the
    // all-zero matrices.
    const int constant = between(-3, 3);
    // Kinds 0 and 1 have few distinct values and so many ties, kind 2 brings in negative entries,
    // kind 3 spreads wide so that single optima are common, kind 4 holds decimals from 0.0 to 1.2,
    // and kind 5 repeats one value, which makes every permutation optimal.
    for (auto& row : t)
      for (int& x : row)
        x = kind == 0 ? between(0, 1) : kind == 1 ? between(0, 3) : kind == 2 ? between(-5, 5)
          : kind == 3 ? between(0, 99) : kind == 4 ? between(0, 12) : constant;
    std::string C = "[";
    for (std::size_t i = 0; i < t.size(); ++i) {
      C += i ? ", [" : "[";
      for (std::size_t j = 0; j < t.size(); ++j) {
        const int x = t[i][j];
        // Splitting into x / 10 and x % 10 writes 12 as 1.2 and 7 as 0.7. It relies on the decimal
        // kind having no negative entries: -5 would come out as 0.-5.
        C += (j ? ", " : "") + (tenths == 1 ? std::to_string(x) : std::to_string(x / 10) + "." + std::to_string(x % 10));
      }
      C += "]";
    }
    C += "]";
    SCOPED_TRACE(C);
    for (const bool maximize : {false, true}) {
      std::vector<int> perm(static_cast<std::size_t>(n)), best_perm;
      // next_permutation stops after the last one in sorted order, so the start has to be the
      // ascending list for all n! permutations to be visited.
      std::iota(perm.begin(), perm.end(), 0);
      long best = 0;
      int optima = 0;
      // The test comes after the body so that the starting permutation is counted too; with n = 1
      // it is the only one.
      do {
        long total = 0;
        for (std::size_t i = 0; i < perm.size(); ++i) total += t[i][static_cast<std::size_t>(perm[i])];
        // Negating the total lets one search for the least serve both senses; the sign is turned
        // back where the optimum is compared.
        if (maximize) total = -total;
        // optima == 0 means nothing has been seen yet, so the starting value of best is never
        // compared. A strictly better total restarts the count at 1 and an equal one adds to it.
        // For 1 1; 1 1 both permutations total 2, so optima ends at 2 and the expected flag is
        // "no".
        if (optima == 0 || total < best) {
          best = total;
          best_perm = perm;
          optima = 1;
        } else if (total == best) {
          ++optima;
        }
      } while (std::next_permutation(perm.begin(), perm.end()));
      const Answer a = ask(maximize ? "assignment_max_profit" : "assignment_min_cost", R"({"C": )" + C + "}");
      ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
      // The sign is turned back on the integer, so an optimum of zero stays 0 and does not become
      // a negative zero. The single division by ten then rounds once: 2 tenths gives the double
      // nearest 0.2, which is what an exact solver should print.
      const double optimum = static_cast<double>(maximize ? -best : best) / tenths;
      EXPECT_EQ(output_text(a, maximize ? "max_value" : "min_cost"), write_json(JsonValue::number(optimum)));
      EXPECT_EQ(output_text(a, "assignment_unique"), optima == 1 ? "\"yes\"" : "\"no\"") << maximize;
      // best_perm is the first optimal permutation met, so it is comparable with the answer just
      // when it is the sole one. It counts columns from 0 and the answer from 1, hence the + 1.
      if (optima == 1) {
        std::string expected = "[";
        for (std::size_t i = 0; i < best_perm.size(); ++i) expected += (i ? "," : "") + std::to_string(best_perm[i] + 1);
        EXPECT_EQ(output_text(a, "assignment"), expected + "]") << maximize;
      }
    }
  }
}

// What the engine lets through only from other callers: no rows, ragged
// rows, non-finite entries.
TEST(Assignment, ProcedureRefusesWhatTheEngineNeverPasses) {
  // The procedure's own wording, without a capability name in front and without the closing full
  // stop.
  const std::string square =
      "error: give a square matrix with at most 12 rows (add dummy rows or columns of zeros for an unbalanced "
      "problem)";
  struct Case {
    const char* what;
    std::vector<InputVector> C;
    std::string expected;
  };
  // The matrices are built directly as vectors, since the inputs reach the procedure here without
  // passing through the engine. Shape and finiteness give different messages, and one bad entry is
  // enough for the second.
  const Case cases[] = {
      {"no rows", {}, square},
      {"a short row", {{1.0, 2.0}, {3.0}}, square},
      {"an infinite entry", {{1.0, kInf}, {3.0, 4.0}}, "error: every number must be finite"},
      {"NaN", {{kNaN}}, "error: every number must be finite"},
  };
  // The refusals do not depend on the sense, so both must give the same text.
  for (const Case& c : cases)
    for (const bool maximize : {false, true})
      EXPECT_EQ(refusal_text(solve_assignment({c.C, maximize})), c.expected) << c.what;
}

// The check certifies by the potentials alone: a permutation, the total of
// C over it, u_i + v_j against every cell, and no duality gap.
TEST(AssignmentCheck, RejectsWhatTheProcedureDidNotFind) {
  struct Case {
    const char* what;
    const char* C;
    bool maximize;
    // Changes the solved answer before the check sees it, so each case breaks a chosen part and
    // leaves the rest as found.
    std::function<void(AssignmentOut&)> tamper;
    // What the check should return: 0 for an answer that holds, otherwise the size of the worst
    // breach relative to the numbers involved. A plan that is no permutation, or a value that is
    // not finite, gives 1, and NaN stands for a check that could not run.
    double residual;
  };
  const char* worked = "9 2 7; 6 4 3; 5 8 1";
  // The control cases: an untouched answer must give exactly 0, otherwise the residuals of the
  // changed ones would prove little.
  const auto unchanged = [](AssignmentOut&) {};
  // Changing the optimum from 9 to 10 leaves a difference of 1 over the larger value 10, hence
  // 0.1; the small change gives about 1.1e-7, which must still show up. Setting unique to false
  // leaves the residual at 0, because the potentials prove that a plan is optimal, not that it is
  // the only one.
  const Case cases[] = {
      {"least cost as found", worked, false, unchanged, 0.0},
      {"largest value as found", worked, true, unchanged, 0.0},
      {"the plan under its other key", worked, false, [](AssignmentOut& r) { r.unique = false; }, 0.0},
      {"a repeated column", worked, false, [](AssignmentOut& r) { r.assignment = {2, 2, 3}; }, 1.0},
      {"one column short", worked, false, [](AssignmentOut& r) { r.assignment = {2, 1}; }, 1.0},
      {"a column outside the matrix", worked, false, [](AssignmentOut& r) { r.assignment = {2, 1, 4}; }, 1.0},
      // Row 1 column 2 is exceeded by 1 over the scale 9; the gap is 1/10.
      {"a row potential raised", worked, false, [](AssignmentOut& r) { r.dual_u[0] = 5.0; }, 1.0 / 9.0},
      {"the optimum changed", worked, false, [](AssignmentOut& r) { r.optimum = 10.0; }, 0.1},
      {"the optimum changed a little", worked, false, [](AssignmentOut& r) { r.optimum = 9.000001; },
       (9.000001 - 9.0) / 9.000001},
      // Column 1 falls short by 1 in rows 1 and 2; the gap is 1/21.
      {"a column potential lowered", worked, true, [](AssignmentOut& r) { r.dual_v[0] = 1.0; }, 1.0 / 9.0},
      {"the float sum of 0.1 and 0.1", "0.1 0.2; 0.2 0.1", false, unchanged, 0.0},
      // Potentials that are no numbers bound nothing; their sums must not
      // drop out of the comparison.
      {"row potentials of minus infinity", worked, false, [](AssignmentOut& r) { r.dual_u = {-kInf, -kInf, -kInf}; },
       1.0},
      {"a column potential NaN", worked, true, [](AssignmentOut& r) { r.dual_v[1] = kNaN; }, 1.0},
      {"an infinite optimum", worked, false, [](AssignmentOut& r) { r.optimum = kInf; }, 1.0},
      {"no optimum", worked, false, [](AssignmentOut& r) { r.optimum = kNaN; }, 1.0},
      {"no assignment", worked, false, [](AssignmentOut& r) { r.assignment.clear(); }, 1.0},
      // Fewer potentials than rows or columns: the check cannot run.
      {"no row potentials", worked, false, [](AssignmentOut& r) { r.dual_u.clear(); }, kNaN},
      {"no column potentials", worked, true, [](AssignmentOut& r) { r.dual_v.clear(); }, kNaN},
      {"a short list of row potentials", worked, false, [](AssignmentOut& r) { r.dual_u = {4.0, 6.0}; }, kNaN},
      // The dearer assignment [2, 1] (2.04 against 2) with potentials that
      // bound every cell but sit near ±2^50, far beyond what the matrix's
      // potentials can be: the float rounding of such potentials must not
      // excuse the gap of 0.04.
      {"a dearer assignment with inflated potentials", "1 1.02; 1.02 1", false,
       [](AssignmentOut& r) {
         // This is 2^50, where neighbouring doubles are 0.25 apart, so K + 0.5 is stored exactly.
         // Each u_i + v_j is then 0.5 + 0.5 = 1, which is within both 1 and 1.02, and the four
         // potentials add up to 2.
         const double K = 1125899906842624.0;
         r.assignment = {2, 1};
         // The true total of the plan [2, 1], 1.02 + 1.02. With the plan, its total and the cell
         // bounds all in order, the duality gap is the one thing left to reject it, at 0.04 /
         // 2.04, about 0.02.
         r.optimum = 2.04;
         r.dual_u = {K + 0.5, K + 0.5};
         r.dual_v = {-K + 0.5, -K + 0.5};
       },
       (2.04 - 2.0) / 2.04},
  };
  for (const Case& c : cases) {
    // Solves, applies the change and returns the check's residual. The matrix is passed in quotes
    // as text with semicolons between rows, not as a JSON array.
    const double r = residual_after<solve_assignment, check_assignment>(
        c.maximize ? "assignment_max_profit" : "assignment_min_cost", R"({"C": ")" + std::string(c.C) + "\"}",
        c.tamper);
    // NaN compares unequal to everything, itself included, so it needs its own test. The other
    // residuals are quotients such as 1/9, for which EXPECT_DOUBLE_EQ allows a few units in the
    // last place.
    if (std::isnan(c.residual))
      EXPECT_TRUE(std::isnan(r)) << c.what << ": " << r;
    else
      EXPECT_DOUBLE_EQ(r, c.residual) << c.what;
  }
}

// 1e16 + 1 − 1e16 is 1 exactly but 0 in floats: the check judges such sums
// by the size of their terms, so the exact optimum 1 is shown.
TEST(AssignmentCheck, LopsidedCostsThatCancelAreCertified) {
  // Doubles near 1e16 are 2 apart, so adding 1 is lost in floats. The diagonal is the only cheap
  // plan: any other uses at least two cells of 2e16 and costs no less than 3e16 - 1e16.
  const char* inputs = R"({"C": [[1e16, 2e16, 2e16], [2e16, 1, 2e16], [2e16, 2e16, -1e16]]})";
  const Answer a = ask("assignment_min_cost", inputs);
  // Solved is the point of this test: a check that compared the float sum 0 with the optimum 1
  // would find a full-size error and the answer would be withheld.
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "min_cost"), "1.0");
  EXPECT_EQ(output_text(a, "assignment"), "[1,2,3]");
}

// The exact core counts its arithmetic like the runtime's operators, so the
// thread's work limit stops it.
TEST(Assignment, StopsAtTheWorkLimit) {
  // Read before the limit is lowered, so that parsing the matrix does not use up any of the small
  // allowance.
  const std::vector<InputVector> C = matrix_of("9 2 7; 6 4 3; 5 8 1");
  const std::uint64_t saved = work_limit();
  // The counter keeps running across calls, so the limit is set relative to its present value: 20
  // more units, too few to solve even this 3 by 3 matrix.
  work_limit() = work_counter() + 20;
  const Result<AssignmentOut> r = solve_assignment({C, false});
  // The limit and the hit flag outlive this test, so both are put back before the assertions. A
  // failing ASSERT returns at once, and later tests on this thread would otherwise run with the
  // tiny limit.
  work_limit() = saved;
  work_limit_hit() = false;
  ASSERT_FALSE(r.has_value());
  // Running out of work is reported as Unsupported and not as bad input, since the matrix itself
  // is valid and solves under the normal limit.
  EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(r.error().message, "work limit");
}

}  // namespace
}  // namespace tarnek
