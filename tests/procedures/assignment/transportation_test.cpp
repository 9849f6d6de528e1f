// transportation_problem through the engine: the worked example with its
// certifying duals, random problems against an independent LP optimum, the
// refusals in their order, and the certificate that stands between a plan
// and the user.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "fixture.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/lp/lp.h"

namespace tarnek {
namespace {

using namespace assignment_test;

constexpr const char* kName = "Transportation problem (minimum shipping cost)";
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");
constexpr const char* kWorked = R"({"supply": "20, 30", "demand": "10, 25, 15", "cost": "2 3 1; 5 4 8"})";

std::vector<double> numbers_of(const JsonValue* v) {
  std::vector<double> out;
  if (v == nullptr) return out;
  for (const JsonValue& x : v->as_array()) out.push_back(std::stod(x.number_text()));
  return out;
}

TEST(Transportation, WorkedExampleIsCertifiedByItsDuals) {
  const Answer a = ask("transportation_problem", kWorked);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_symbols(a), "min_cost shipments plan_unique dual");
  EXPECT_EQ(output_text(a, "min_cost"), "150.0");
  EXPECT_EQ(output_text(a, "shipments"), "[[5.0,0.0,15.0],[5.0,25.0,0.0]]");
  EXPECT_EQ(output_text(a, "plan_unique"), "\"yes\"");
  const std::vector<double> dual = numbers_of(capability_test::output(a, "dual"));
  ASSERT_EQ(dual.size(), 5u);
  EXPECT_LE(dual[0], 0.0);
  EXPECT_LE(dual[1], 0.0);
  const double cost[2][3] = {{2, 3, 1}, {5, 4, 8}};
  const bool used[2][3] = {{true, false, true}, {true, true, false}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_LE(dual[i] + dual[2 + j], cost[i][j]) << i << " " << j;
      if (used[i][j]) {
        EXPECT_EQ(dual[i] + dual[2 + j], cost[i][j]) << i << " " << j;
      }
    }
}

TEST(Transportation, Answers) {
  struct Case {
    const char* what;
    const char* inputs;
    const char* min_cost;
    const char* plan_key;
    const char* plan;
  };
  const Case cases[] = {
      {"a tie between two plans", R"({"supply": [1, 1], "demand": [1, 1], "cost": [[1, 1], [1, 1]]})", "2.0",
       "shipments_example", ""},
      {"a surplus stays at the sources", R"({"supply": [30, 30], "demand": [10, 25, 15], "cost": "2 3 1; 5 4 8"})",
       "130.0", "shipments", "[[10.0,5.0,15.0],[0.0,20.0,0.0]]"},
      {"no demand", R"({"supply": [5, 5], "demand": [0, 0, 0], "cost": "2 3 1; 5 4 8"})", "0.0", "shipments",
       "[[0.0,0.0,0.0],[0.0,0.0,0.0]]"},
      // The route of cost -2 is filled; everything shipped is the demand.
      {"a negative unit cost", R"({"supply": [10, 10], "demand": [6, 6], "cost": [[-2, 3], [1, 1]]})", "-6.0",
       "shipments", "[[6.0,0.0],[0.0,6.0]]"},
      {"one source, one destination", R"({"supply": [7], "demand": [7], "cost": [[0.1]]})", "0.7", "shipments",
       "[[7.0]]"},
      // Its duals are as large as the cost, yet every sum the certificate
      // forms stays within the double range.
      {"a cost near the largest double", R"({"supply": [1], "demand": [1], "cost": [[1.7e308]]})", "1.7e308",
       "shipments", "[[1.0]]"},
      {"three sources, five destinations: no limit of 12 variables",
       R"({"supply": [10, 20, 30], "demand": [5, 10, 15, 20, 10], "cost": [[1, 2, 3, 4, 5], [2, 1, 2, 3, 4], [3, 2, 1, 2, 3]]})",
       "120.0", "shipments_example", ""},
  };
  for (const Case& c : cases) {
    const Answer a = ask("transportation_problem", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.what << ": " << a.message;
    EXPECT_EQ(output_text(a, "min_cost"), c.min_cost) << c.what;
    ASSERT_EQ(a.values.size(), 4u) << c.what;
    EXPECT_EQ(a.values[1].symbol, c.plan_key) << c.what;
    if (*c.plan != '\0') {
      EXPECT_EQ(write_json(a.values[1].value), c.plan) << c.what;
    }
    EXPECT_EQ(output_text(a, "plan_unique"), std::string(c.plan_key) == "shipments" ? "\"yes\"" : "\"no\"") << c.what;
  }
}

// Six sources and ten destinations, the most routes: certified and equal to
// the optimum of an independent LP solver.
TEST(Transportation, SixtyRoutesAreSolved) {
  const char* inputs =
      R"({"supply": [30, 25, 40, 20, 35, 30], "demand": [12, 18, 15, 20, 10, 25, 14, 16, 22, 8],)"
      R"( "cost": [[8, 6, 10, 9, 4, 7, 12, 5, 3, 11], [9, 12, 13, 7, 6, 8, 4, 10, 5, 9], [14, 9, 16, 5, 8, 11, 6, 7, 12, 4],)"
      R"( [5, 8, 7, 12, 10, 6, 9, 11, 14, 13], [7, 11, 6, 8, 9, 13, 10, 4, 6, 12], [10, 5, 9, 6, 12, 4, 8, 9, 7, 10]]})";
  const Answer a = ask("transportation_problem", inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "min_cost"), "733.0");
}

// Random problems of up to 60 routes, some with negative costs, against the
// optimum of an independent LP solver and its verdict on uniqueness (every
// variable's least and largest value over the optimal face).
TEST(Transportation, AgreesWithAnIndependentSolver) {
  struct Case {
    const char* inputs;
    double min_cost;
    bool unique;
  };
  const Case cases[] = {
      {R"({"supply": [24, 0, 24, 16, 27], "demand": [7, 1, 24, 2, 20, 12], "cost": [[1, 6, 6, 2, 7, 1], [7, 8, 11, 8, 3, 11], [9, 12, 2, 2, 4, 0], [6, 3, 10, 1, 5, 1], [4, 5, 6, 10, -1, -2]]})",
       31.0, false},
      {R"({"supply": [7, 22, 23], "demand": [8, 17, 22], "cost": [[1, 8, 6], [0, 2, 7], [6, 12, 9]]})", 223.0, true},
      {R"({"supply": [5, 29, 22], "demand": [8, 28], "cost": [[11, 11], [5, 0], [10, 0]]})", 40.0, false},
      {R"({"supply": [23, 9, 18, 26, 28, 21], "demand": [2, 30, 8, 29, 15, 30, 1, 10], "cost": [[6, 5, 5, 11, 12, 11, 2, 2], [10, 5, 8, 8, 6, 12, 7, 5], [9, 11, 8, 7, 12, 3, 12, 1], [9, 1, 1, 3, 1, 2, 10, 5], [0, 5, 4, 5, 7, 7, 8, 5], [11, 3, 9, 5, 8, 10, 8, 6]]})",
       419.0, true},
      {R"({"supply": [26, 13, 26], "demand": [22, 26, 8], "cost": [[6, 2, 12], [0, 12, 0], [12, 11, 8]]})", 224.0,
       true},
      {R"({"supply": [4, 29, 18, 15, 11, 22], "demand": [24, 11], "cost": [[1, -3], [1, -2], [7, 3], [4, -1], [-1, 7], [-2, 11]]})",
       -72.0, true},
      {R"({"supply": [88, 3, 29, 8], "demand": [20, 22, 6, 11, 5, 1, 11, 12, 22, 18], "cost": [[5, 3, 3, 10, 6, 9, 1, 11, 1, 6], [2, 7, 11, 10, 8, 5, 6, 3, 11, 12], [8, 1, 9, 7, 0, 0, 3, 9, 7, 12], [0, 10, 10, 0, 0, 7, 4, 6, 5, 6]]})",
       414.0, false},
      {R"({"supply": [65], "demand": [11, 0, 23, 19, 7, 0], "cost": [[8, 3, 2, 10, 9, 10]]})", 387.0, true},
      {R"({"supply": [3, 28, 4, 9, 52], "demand": [7, 9, 10, 20, 10, 0, 23, 17], "cost": [[7, 6, 6, 11, 11, 3, 2, 11], [6, 0, 8, 4, 6, 9, 4, 0], [10, 7, 12, 12, 1, 5, 10, 1], [2, 2, 1, 11, 9, 10, 5, 5], [8, 9, 1, 7, 8, 10, 11, 7]]})",
       416.0, false},
      {R"({"supply": [66, 29, 17], "demand": [8, 3, 5, 11, 18, 12, 8, 4, 21, 22], "cost": [[8, 8, 2, 4, 9, 4, 11, 11, 0, 7], [3, 0, 10, 6, 12, 6, 0, 12, 0, 11], [5, 4, 10, 3, 4, 8, 4, 11, 5, 4]]})",
       401.0, true},
      {R"({"supply": [14, 18, 20, 19], "demand": [23, 8, 26], "cost": [[1, 1, -3], [10, 2, 0], [11, 0, -2], [2, 3, 12]]})",
       -12.0, false},
      {R"({"supply": [64, 22, 5], "demand": [26, 9, 28, 0, 28], "cost": [[11, 1, 2, 3, 0], [11, 4, 6, 8, 10], [0, 6, 7, 4, 11]]})",
       299.0, true},
      {R"({"supply": [14, 69], "demand": [10, 9, 13, 13, 20, 12, 6], "cost": [[2, 5, 8, 9, 8, 9, 4], [4, 4, 8, 6, 1, 4, 6]]})",
       334.0, false},
      {R"({"supply": [18, 24, 8, 7, 0, 21], "demand": [16, 0, 26], "cost": [[11, 10, 3], [6, 3, 8], [2, 0, 0], [0, 12, 6], [11, 5, 3], [10, 1, 1]]})",
       58.0, true},
      {R"({"supply": [4, 24, 19], "demand": [17, 7, 14], "cost": [[1, 2, 7], [10, 11, 3], [5, 5, 2]]})", 151.0, true},
      {R"({"supply": [24, 9, 10, 27, 22, 14], "demand": [0, 26, 14, 1, 8, 28, 29], "cost": [[10, 9, 2, -2, -1, 4, 2], [6, 1, 4, 12, 1, 0, 8], [2, -1, 0, 11, -2, -2, 6], [5, 12, 0, 9, 5, 6, 7], [7, 10, 3, 11, 0, 9, 1], [5, 4, 12, 4, 6, 9, 10]]})",
       184.0, false},
      {R"({"supply": [25, 4, 20, 15, 16], "demand": [22, 21], "cost": [[2, 0], [11, 11], [9, 0], [2, 5], [2, 10]]})",
       44.0, false},
      {R"({"supply": [71, 22, 8, 21], "demand": [0, 24, 4, 15, 26, 19, 2, 8, 13, 6], "cost": [[8, 0, 0, 9, 3, 8, 11, 4, 0, 2], [5, 2, 6, 3, 1, 11, 5, 7, 11, 1], [8, 9, 2, 8, 1, 2, 6, 0, 2, 4], [3, 12, 10, 9, 1, 5, 5, 8, 9, 12]]})",
       218.0, false},
      {R"({"supply": [63], "demand": [6, 8, 3, 15, 1, 28, 2], "cost": [[10, 8, 8, 8, 3, 2, 9]]})", 345.0, true},
      {R"({"supply": [16, 24, 104], "demand": [21, 18, 28, 29, 11, 15, 2, 7, 8], "cost": [[4, 0, 7, 8, 6, 6, 8, 8, 5], [7, 0, 5, 11, 6, 6, 2, 0, 12], [1, 1, 2, 10, 3, 9, 9, 12, 2]]})",
       496.0, true},
      {R"({"supply": [108, 11], "demand": [19, 8, 8, 17, 5, 29, 11, 19, 3], "cost": [[0, 4, 12, 8, 1, 6, 1, 0, 12], [9, 12, -3, 10, -3, 8, 9, 6, -3]]})",
       325.0, true},
      {R"({"supply": [13, 6, 54, 25], "demand": [25, 12, 13, 13, 30], "cost": [[11, 9, 5, 11, 9], [8, 5, 4, 8, 9], [3, 10, 3, 1, 9], [1, 6, 0, 8, 0]]})",
       256.0, false},
      {R"({"supply": [71], "demand": [23, 23, 19, 6], "cost": [[4, 10, 3, 5]]})", 409.0, true},
      {R"({"supply": [1, 18, 28, 11, 19, 23, 22], "demand": [18], "cost": [[1], [7], [3], [11], [3], [8], [6]]})", 52.0,
       false},
      {R"({"supply": [17, 21, 22, 15, 13], "demand": [0, 27, 0, 17, 24, 5, 15], "cost": [[2, 1, 11, 5, 4, 12, 5], [0, 9, 0, 6, 7, 4, 10], [4, 8, 5, 11, 4, 7, 2], [9, 1, 4, 7, 9, 6, 0], [4, 11, 7, 1, 7, 3, 5]]})",
       236.0, true},
      {R"({"supply": [8, 18, 10, 12, 29, 21, 27], "demand": [24, 3, 12, 2, 26, 15, 27], "cost": [[0, 6, 9, 9, -2, 2, 7], [4, 5, 4, 6, 7, 1, 6], [-3, 2, 4, 8, 5, 3, 0], [-3, 0, 4, 5, 12, 4, 1], [4, 4, 0, 4, 2, 7, -1], [12, 6, -1, 12, 6, 11, 0], [8, 1, 3, 11, 5, 4, -1]]})",
       -51.0, false},
      {R"({"supply": [27, 25, 22, 15, 15, 28], "demand": [25, 25, 27], "cost": [[5, 4, 2], [1, 4, 1], [11, 5, 4], [0, 2, 8], [12, 8, 3], [5, 11, 5]]})",
       159.0, false},
      {R"({"supply": [75], "demand": [13, 11, 25, 5, 18, 3, 0], "cost": [[9, 11, 10, 5, 1, 9, 4]]})", 558.0, true},
      {R"({"supply": [87, 1, 28, 26], "demand": [15, 16, 28, 20, 22, 20, 21], "cost": [[8, 11, 11, 11, 5, 0, 10], [6, 8, 2, 5, 2, 11, 4], [6, 9, 0, 6, 11, 0, 12], [6, 6, 4, 4, 11, 7, 1]]})",
       606.0, true},
      {R"({"supply": [107], "demand": [24, 16, 23, 9, 18, 17], "cost": [[4, 5, 3, 5, 8, 11]]})", 621.0, true},
  };
  for (const Case& c : cases) {
    const Answer a = ask("transportation_problem", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "min_cost"), write_json(JsonValue::number(c.min_cost))) << c.inputs;
    EXPECT_EQ(output_text(a, "plan_unique"), c.unique ? "\"yes\"" : "\"no\"") << c.inputs;
  }
}

TEST(Transportation, RefusalsInTheirOrder) {
  const std::string seven_by_nine_cost = [] {
    std::string text;
    for (int i = 0; i < 7; ++i) text += std::string(i ? "; " : "") + "1 2 3 4 5 6 7 8 9";
    return text;
  }();
  const std::string seven = R"("supply": [10, 10, 10, 10, 10, 10, 10])";
  struct Case {
    const char* what;
    std::string inputs;
    std::string message;
  };
  const Case cases[] = {
      {"supply short of demand", R"({"supply": "5, 5", "demand": "10, 25, 15", "cost": "2 3 1; 5 4 8"})",
       "total supply is less than total demand: the demand cannot be met"},
      {"three rows for two sources", R"({"supply": "20, 30", "demand": "10, 25, 15", "cost": "2 3 1; 5 4 8; 1 1 1"})",
       "the cost matrix must have 2 rows (sources) and 3 columns (destinations)"},
      {"two columns for three destinations", R"({"supply": "20, 30", "demand": "10, 25, 15", "cost": "2 3; 5 4"})",
       "the cost matrix must have 2 rows (sources) and 3 columns (destinations)"},
      {"a negative demand, though the totals balance",
       R"({"supply": "20, 30", "demand": "60, -10", "cost": "2 3; 5 4"})", "supplies and demands must be >= 0"},
      {"a negative supply", R"({"supply": "-1, 30", "demand": "10, 5", "cost": "2 3; 5 4"})",
       "supplies and demands must be >= 0"},
      {"63 routes", "{" + seven + R"(, "demand": [1, 1, 1, 1, 1, 1, 1, 1, 1], "cost": ")" + seven_by_nine_cost + "\"}",
       "at most 60 routes (sources x destinations)"},
      {"63 routes, short of supply",
       "{" + seven + R"(, "demand": [9, 9, 9, 9, 9, 9, 9, 9, 9], "cost": ")" + seven_by_nine_cost + "\"}",
       "total supply is less than total demand: the demand cannot be met"},
      {"a total beyond the doubles", R"({"supply": [1e300], "demand": [1e300], "cost": [[1e10]]})",
       "the results lie beyond the range of floating-point numbers"},
  };
  for (const Case& c : cases) {
    const Answer a = ask("transportation_problem", c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.what;
    EXPECT_EQ(a.message, std::string(kName) + ": " + c.message + ".") << c.what;
  }
}

// Random problems of up to 24 routes, many with ties (costs of 0 to 2),
// with and without surplus at the sources, against the LP driver's own
// verdict on the program: the plan is unique exactly when the driver finds
// no other optimal point, and the optimum is the driver's.
TEST(Transportation, UniquenessAgreesWithTheLpDriver) {
  std::mt19937 random(39);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int unique = 0, several = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t m = 1 + static_cast<std::size_t>(between(0, 3)), n = 1 + static_cast<std::size_t>(between(0, 5));
    const int top_cost = trial % 3 == 0 ? 2 : 9;
    InputVector supply(m), demand(n);
    std::vector<InputVector> cost(m, InputVector(n));
    for (double& d : demand) d = between(0, 6);
    for (double& x : supply) x = between(0, 8);
    for (auto& row : cost)
      for (double& c : row) c = between(trial % 4 == 0 ? -2 : 0, top_cost);
    // Every other problem without surplus: the demands take up the supply.
    double short_by = 0.0;
    for (double d : demand) short_by += d;
    for (double x : supply) short_by -= x;
    if (short_by > 0 || trial % 2 == 0) supply[0] += short_by;
    if (supply[0] < 0) continue;
    const TransportationIn in{supply, demand, cost};
    const Result<UnitProgram> program = transportation_program(in);
    ASSERT_TRUE(program.has_value()) << trial;
    ExactLp lp;
    lp.A.assign(m + n, RationalRow(m * n, mpq_class(0)));
    for (std::size_t k = 0; k < m * n; ++k) {
      lp.c.emplace_back(static_cast<long>(cost[k / n][k % n]));
      lp.A[k / n][k] = 1;
      lp.A[m + k % n][k] = 1;
    }
    for (double x : supply) lp.b.emplace_back(static_cast<long>(x));
    for (double d : demand) lp.b.emplace_back(static_cast<long>(d));
    lp.rel.assign(m, LpRelation::Le);
    lp.rel.resize(m + n, LpRelation::Eq);
    const Result<ExactLpResult> expected = lp_solve_exact(lp, true);
    ASSERT_TRUE(expected.has_value()) << trial;
    const Result<TransportationOut> out = transportation_problem(in);
    ASSERT_TRUE(out.has_value()) << trial;
    EXPECT_EQ(mpq_class(out->min_cost), expected->value) << trial;
    EXPECT_EQ(out->unique, *expected->x_unique) << trial;
    (out->unique ? unique : several) += 1;
    EXPECT_LE(residual_of(check_transportation_problem(in, *out)), 1e-9) << trial;
  }
  // Both verdicts are met often.
  EXPECT_GT(unique, 40);
  EXPECT_GT(several, 40);
}

// Shapes and numbers that only another caller can pass.
TEST(Transportation, ProcedureRefusesWhatTheEngineNeverPasses) {
  struct Case {
    const char* what;
    InputVector supply, demand;
    std::vector<InputVector> cost;
    const char* expected;
  };
  const Case cases[] = {
      {"a short row", row_of("20 30"), row_of("10 25 15"), {row_of("2 3 1"), row_of("5 4")},
       "error: the cost matrix must have 2 rows (sources) and 3 columns (destinations)"},
      {"an infinite cost", row_of("20 30"), row_of("10 25 15"), {{2.0, kInf, 1.0}, row_of("5 4 8")},
       "error: every number must be finite"},
      {"an infinite supply", {kInf, 30.0}, row_of("10 25 15"), matrix_of("2 3 1; 5 4 8"),
       "error: every number must be finite"},
      {"NaN demand passes the sign test", row_of("20 30"), {kNaN, 25.0, 15.0}, matrix_of("2 3 1; 5 4 8"),
       "error: every number must be finite"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refusal_text(transportation_problem({c.supply, c.demand, c.cost})), c.expected) << c.what;
}

TEST(Transportation, LaysOutItsProgram) {
  const InputVector supply = row_of("20 30"), demand = row_of("10 25 15");
  const std::vector<InputVector> cost = matrix_of("2 3 1; 5 4 8");
  const Result<UnitProgram> lp = transportation_program({supply, demand, cost});
  ASSERT_TRUE(lp.has_value());
  EXPECT_EQ(program_text(*lp),
            "('minimize', [2.0, 3.0, 1.0, 5.0, 4.0, 8.0], [[1, 1, 1, 0, 0, 0], [0, 0, 0, 1, 1, 1], [1, 0, 0, 1, 0, 0], "
            "[0, 1, 0, 0, 1, 0], [0, 0, 1, 0, 0, 1]], [20.0, 30.0, 10.0, 25.0, 15.0], ['<=', '<=', '=', '=', '='])");
}

// The worked example's problem, and its residual after a change of the
// procedure's result.
struct Worked {
  InputVector supply = row_of("20 30"), demand = row_of("10 25 15");
  std::vector<InputVector> cost = matrix_of("2 3 1; 5 4 8");
  TransportationIn in() const { return {supply, demand, cost}; }
  double residual(const std::function<void(TransportationOut&)>& tamper) const {
    Result<TransportationOut> result = transportation_problem(in());
    EXPECT_TRUE(result.has_value());
    if (!result) return kNaN;
    tamper(*result);
    return residual_of(check_transportation_problem(in(), *result));
  }
};

TEST(TransportationCheck, CertifiesOnlyAnOptimalPlan) {
  const auto unchanged = [](TransportationOut&) {};
  struct Case {
    const char* what;
    std::function<void(TransportationOut&)> tamper;
    bool certified;
  };
  const Case cases[] = {
      {"as found", unchanged, true},
      {"the plan under its other key", [](TransportationOut& r) { r.unique = false; }, true},
      {"five units moved to another route",
       [](TransportationOut& r) {
         r.plan[0][0] = 0.0;
         r.plan[0][1] = 5.0;
       },
       false},
      {"a dual raised above a route's cost", [](TransportationOut& r) { r.dual[2] = 100.0; }, false},
      {"the optimum changed", [](TransportationOut& r) { r.min_cost = 151.0; }, false},
      // Numbers that are no numbers satisfy no constraint, whatever the
      // comparisons with them say.
      {"a plan of NaN", [](TransportationOut& r) { r.plan = {InputVector(3, kNaN), InputVector(3, kNaN)}; }, false},
      {"an infinite plan and optimum",
       [](TransportationOut& r) {
         r.plan = {InputVector(3, kInf), InputVector(3, kInf)};
         r.min_cost = kInf;
       },
       false},
      {"duals of NaN", [](TransportationOut& r) { r.dual = InputVector(5, kNaN); }, false},
      // A feasible plan of cost 170 with duals that bound every route but
      // price the supplies at -5e309: their total is no float, so it cannot
      // stand for the optimum.
      {"a dearer plan with duals whose total leaves the doubles",
       [](TransportationOut& r) {
         r.plan = matrix_of("10 0 10; 0 25 5");
         r.min_cost = 170.0;
         r.dual = row_of("-1e308 -1e308 0 0 0");
       },
       false},
      // The same dearer plan with duals shifted by 2^40 (u_i - K, v_j + K
      // leaves every route's u_i + v_j and, supply and demand balancing, the
      // priced total unchanged): its routes' excess of up to 15 over the
      // cost, divided by the duals' own size, would look like rounding.
      {"a dearer plan with duals shifted far from 0",
       [](TransportationOut& r) {
         const double K = 1099511627776.0;
         r.plan = matrix_of("10 0 10; 0 25 5");
         r.min_cost = 170.0;
         r.dual = {-K, -K, K + 17.0, K, K};
       },
       false},
  };
  const Worked worked;
  for (const Case& c : cases) {
    const double r = worked.residual(c.tamper);
    if (c.certified)
      EXPECT_EQ(r, 0.0) << c.what;
    else
      EXPECT_GT(r, 1e-9) << c.what;
  }
}

// Lists of the wrong length, and inputs the procedure refuses, leave nothing
// to certify: the residual 1.0.
TEST(TransportationCheck, StructuralFaults) {
  const Worked worked;
  struct Case {
    const char* what;
    std::function<void(TransportationOut&)> tamper;
  };
  const Case cases[] = {
      {"a dual one short", [](TransportationOut& r) { r.dual = row_of("0 0 2 3"); }},
      {"no dual", [](TransportationOut& r) { r.dual.clear(); }},
      {"a plan entry short", [](TransportationOut& r) { r.plan = matrix_of("5 0 15; 5 25"); }},
      {"no plan", [](TransportationOut& r) { r.plan.clear(); }},
      {"no optimum", [](TransportationOut& r) { r.min_cost = kNaN; }},
  };
  for (const Case& c : cases) EXPECT_EQ(worked.residual(c.tamper), 1.0) << c.what;
  Result<TransportationOut> result = transportation_problem(worked.in());
  ASSERT_TRUE(result.has_value());
  const InputVector short_supply = row_of("5 5"), none;
  EXPECT_EQ(residual_of(check_transportation_problem({short_supply, worked.demand, worked.cost}, *result)), 1.0)
      << "inputs refused";
  EXPECT_EQ(residual_of(check_transportation_problem({worked.supply, none, worked.cost}, *result)), 1.0)
      << "no demand";
}

// A row's violation measured against the plan's own size: 1e20 units from a
// source of 1e10 on a free route is no rounding, though it is only 1e-10 of
// the plan's largest entry times the data's largest number.
TEST(TransportationCheck, APlanFarBeyondItsSupplyIsRejected) {
  const InputVector supply = row_of("1e10"), demand = row_of("1e10");
  const std::vector<InputVector> cost = matrix_of("0");
  const TransportationIn in{supply, demand, cost};
  Result<TransportationOut> result = transportation_problem(in);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(residual_of(check_transportation_problem(in, *result)), 0.0);
  result->plan = matrix_of("1e20");
  EXPECT_GT(residual_of(check_transportation_problem(in, *result)), 1e-9);
  result->plan = matrix_of("-1e10");
  EXPECT_GT(residual_of(check_transportation_problem(in, *result)), 1e-9) << "a negative shipment";
}

// Dual feasibility measured against each route's own terms: with supplies of
// 1e9 the anti-diagonal plan costs twice the optimum, and duals u = 0,
// v = 2 price it exactly while exceeding two routes' cost of 1 by 1, which
// is only 5e-10 of the supplies times the duals.
TEST(TransportationCheck, DualsAboveARouteCostAreRejectedAtLargeSupplies) {
  const InputVector supply = row_of("1e9 1e9"), demand = row_of("1e9 1e9");
  const std::vector<InputVector> cost = matrix_of("1 2; 2 1");
  const TransportationIn in{supply, demand, cost};
  Result<TransportationOut> result = transportation_problem(in);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->min_cost, 2e9);
  EXPECT_EQ(residual_of(check_transportation_problem(in, *result)), 0.0);
  result->plan = matrix_of("0 1e9; 1e9 0");
  result->min_cost = 4e9;
  result->dual = row_of("0 0 2 2");
  EXPECT_GT(residual_of(check_transportation_problem(in, *result)), 1e-9);
}

// The certificate of a claimed optimum written out by hand: the exact
// optimal plan, duals and value certify with 0.0; lists of the wrong length
// give 1.0.
TEST(TransportationCheck, MeasuresAClaimedOptimum) {
  const Worked worked;
  const auto residual = [&](std::vector<InputVector> plan, InputVector dual, double value) {
    TransportationOut claim;
    claim.min_cost = value;
    claim.plan = std::move(plan);
    claim.unique = true;
    claim.dual = std::move(dual);
    return residual_of(check_transportation_problem(worked.in(), claim));
  };
  EXPECT_EQ(residual(matrix_of("5 0 15; 5 25 0"), row_of("-3 0 5 4 4"), 150.0), 0.0);
  EXPECT_EQ(residual(matrix_of("5 0 15; 5 25"), row_of("-3 0 5 4 4"), 150.0), 1.0);
  EXPECT_EQ(residual(matrix_of("5 0 15; 5 25 0"), row_of("-3 0 5 4 4 0"), 150.0), 1.0);
}

}  // namespace
}  // namespace tarnek
