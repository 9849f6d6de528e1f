// transportation_problem through the engine: the worked example with its
// certifying duals, random problems against an independent LP optimum, the
// refusals in their order, and the certificate that stands between a plan
// and the user.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "fixture.h"
#include "procedures/assignment/capabilities.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using namespace assignment_test;

constexpr const char* kName = "Transportation problem (minimum shipping cost)";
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

// Shapes and numbers that only another caller can pass.
TEST(Transportation, ProcedureRefusesWhatTheEngineNeverPasses) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    PyValue supply, demand, cost;
    const char* expected;
  };
  const Case cases[] = {
      {"a short row", float_row("20 30"), float_row("10 25 15"), list_of({float_row("2 3 1"), float_row("5 4")}),
       "error: the cost matrix must have 2 rows (sources) and 3 columns (destinations)"},
      {"an infinite cost", float_row("20 30"), float_row("10 25 15"),
       list_of({list_of({2.0, inf, 1.0}), float_row("5 4 8")}), "error: every number must be finite"},
      {"an infinite supply", list_of({inf, 30.0}), float_row("10 25 15"), float_matrix("2 3 1; 5 4 8"),
       "error: every number must be finite"},
      {"NaN demand passes the sign test", float_row("20 30"), list_of({std::nan(""), 25.0, 15.0}),
       float_matrix("2 3 1; 5 4 8"), "error: every number must be finite"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lp_test::shown(transportation_problem(c.supply, c.demand, c.cost)), c.expected) << c.what;
}

TEST(Transportation, LaysOutItsProgram) {
  const PyResult lp = transportation_lp(float_row("20 30"), float_row("10 25 15"), float_matrix("2 3 1; 5 4 8"));
  EXPECT_EQ(lp_test::shown(lp),
            "('minimize', [2.0, 3.0, 1.0, 5.0, 4.0, 8.0], [[1, 1, 1, 0, 0, 0], [0, 0, 0, 1, 1, 1], [1, 0, 0, 1, 0, 0], "
            "[0, 1, 0, 0, 1, 0], [0, 0, 1, 0, 0, 1]], [20.0, 30.0, 10.0, 25.0, 15.0], ['<=', '<=', '=', '=', '='])");
}

TEST(TransportationCheck, CertifiesOnlyAnOptimalPlan) {
  const PyValue inputs = dict_of(
      {{"supply", float_row("20 30")}, {"demand", float_row("10 25 15")}, {"cost", float_matrix("2 3 1; 5 4 8")}});
  const auto unchanged = [](const PyValue&) {};
  struct Case {
    const char* what;
    std::function<void(const PyValue&)> tamper;
    bool certified;
  };
  const Case cases[] = {
      {"as found", unchanged, true},
      {"the plan under its other key",
       [](const PyValue& r) {
         set_entry("shipments_example", *get_item(r, PyValue("shipments")))(r);
         drop_entry("shipments")(r);
       },
       true},
      {"five units moved to another route",
       [](const PyValue& r) {
         set_item_of("shipments", 0, 0.0, 0)(r);
         set_item_of("shipments", 0, 5.0, 1)(r);
       },
       false},
      {"a dual raised above a route's cost", set_item_of("dual", 2, 100.0), false},
      {"the optimum changed", set_entry("min_cost", 151.0), false},
      // Numbers that are no numbers satisfy no constraint, whatever the
      // comparisons with them say.
      {"a plan of NaN", set_entry("shipments", float_matrix("nan nan nan; nan nan nan")), false},
      {"an infinite plan and optimum",
       [](const PyValue& r) {
         set_entry("shipments", float_matrix("inf inf inf; inf inf inf"))(r);
         set_entry("min_cost", std::numeric_limits<double>::infinity())(r);
       },
       false},
      {"duals of NaN", set_entry("dual", float_row("nan nan nan nan nan")), false},
      // A feasible plan of cost 170 with duals that bound every route but
      // price the supplies at -5e309: their total is no float, so it cannot
      // stand for the optimum.
      {"a dearer plan with duals whose total leaves the doubles",
       [](const PyValue& r) {
         set_entry("shipments", float_matrix("10 0 10; 0 25 5"))(r);
         set_entry("min_cost", 170.0)(r);
         set_entry("dual", float_row("-1e308 -1e308 0 0 0"))(r);
       },
       false},
      // The same dearer plan with duals shifted by 2^40 (u_i - K, v_j + K
      // leaves every route's u_i + v_j and, supply and demand balancing, the
      // priced total unchanged): its routes' excess of up to 15 over the
      // cost, divided by the duals' own size, would look like rounding.
      {"a dearer plan with duals shifted far from 0",
       [](const PyValue& r) {
         const double K = 1099511627776.0;
         set_entry("shipments", float_matrix("10 0 10; 0 25 5"))(r);
         set_entry("min_cost", 170.0)(r);
         set_entry("dual", list_of({-K, -K, K + 17.0, K, K}))(r);
       },
       false},
  };
  for (const Case& c : cases) {
    PyResult result = transportation_problem(float_row("20 30"), float_row("10 25 15"), float_matrix("2 3 1; 5 4 8"));
    ASSERT_TRUE(result.has_value()) << c.what;
    c.tamper(*result);
    const double r = residual(check_transportation_problem(inputs, *result));
    if (c.certified)
      EXPECT_EQ(r, 0.0) << c.what;
    else
      EXPECT_GT(r, 1e-9) << c.what;
  }
}

TEST(TransportationCheck, StructuralFaults) {
  const PyValue inputs = dict_of(
      {{"supply", float_row("20 30")}, {"demand", float_row("10 25 15")}, {"cost", float_matrix("2 3 1; 5 4 8")}});
  const auto run = [&](const std::function<void(const PyValue&)>& tamper, const PyValue& in) {
    PyResult result = transportation_problem(float_row("20 30"), float_row("10 25 15"), float_matrix("2 3 1; 5 4 8"));
    EXPECT_TRUE(result.has_value());
    tamper(*result);
    return residual(check_transportation_problem(in, *result));
  };
  EXPECT_EQ(run(set_entry("dual", float_row("0 0 2 3")), inputs), 1.0) << "a dual one short";
  EXPECT_EQ(run(set_entry("shipments", float_matrix("5 0 15; 5 25")), inputs), 1.0) << "a plan entry short";
  // Inputs the procedure would refuse: the rebuilt program fails.
  const PyValue short_supply = dict_of(
      {{"supply", float_row("5 5")}, {"demand", float_row("10 25 15")}, {"cost", float_matrix("2 3 1; 5 4 8")}});
  EXPECT_EQ(run([](const PyValue&) {}, short_supply), 1.0) << "inputs refused";
  EXPECT_TRUE(std::isnan(run(drop_entry("dual"), inputs))) << "no dual";
  EXPECT_TRUE(std::isnan(run(drop_entry("min_cost"), inputs))) << "no optimum";
  EXPECT_TRUE(std::isnan(run(drop_entry("shipments"), inputs))) << "no plan";
  EXPECT_TRUE(std::isnan(run([](const PyValue&) {}, dict_of({{"supply", float_row("20 30")}})))) << "no demand";
}

// A row's violation measured against the plan's own size: 1e20 units from a
// source of 1e10 on a free route is no rounding, though it is only 1e-10 of
// the plan's largest entry times the data's largest number.
TEST(TransportationCheck, APlanFarBeyondItsSupplyIsRejected) {
  const PyValue inputs =
      dict_of({{"supply", float_row("1e10")}, {"demand", float_row("1e10")}, {"cost", float_matrix("0")}});
  PyResult result = transportation_problem(float_row("1e10"), float_row("1e10"), float_matrix("0"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(residual(check_transportation_problem(inputs, *result)), 0.0);
  set_entry("shipments", float_matrix("1e20"))(*result);
  EXPECT_GT(residual(check_transportation_problem(inputs, *result)), 1e-9);
  set_entry("shipments", float_matrix("-1e10"))(*result);
  EXPECT_GT(residual(check_transportation_problem(inputs, *result)), 1e-9) << "a negative shipment";
}

// Dual feasibility measured against each route's own terms: with supplies of
// 1e9 the anti-diagonal plan costs twice the optimum, and duals u = 0,
// v = 2 price it exactly while exceeding two routes' cost of 1 by 1, which
// is only 5e-10 of the supplies times the duals.
TEST(TransportationCheck, DualsAboveARouteCostAreRejectedAtLargeSupplies) {
  const PyValue supply = float_row("1e9 1e9"), demand = float_row("1e9 1e9"), cost = float_matrix("1 2; 2 1");
  const PyValue inputs = dict_of({{"supply", supply}, {"demand", demand}, {"cost", cost}});
  PyResult result = transportation_problem(supply, demand, cost);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(lp_test::shown(get_item(*result, PyValue("min_cost"))), "2000000000.0");
  EXPECT_EQ(residual(check_transportation_problem(inputs, *result)), 0.0);
  set_entry("shipments", float_matrix("0 1e9; 1e9 0"))(*result);
  set_entry("min_cost", 4e9)(*result);
  set_entry("dual", float_row("0 0 2 2"))(*result);
  EXPECT_GT(residual(check_transportation_problem(inputs, *result)), 1e-9);
}

// The certificate of a program: relations joined for the LP's parser, exact
// optimal pairs at 0.0, lists of the wrong length at 1.0.
TEST(CertFromLp, MeasuresAClaimedOptimum) {
  const PyResult lp = transportation_lp(float_row("20 30"), float_row("10 25 15"), float_matrix("2 3 1; 5 4 8"));
  ASSERT_TRUE(lp.has_value());
  const std::vector<PyValue>& p = lp->items();
  const PyValue x = lp_test::rat_row("5 0 15 5 25 0");
  const PyValue duals = lp_test::rat_row("-3 0 5 4 4");
  const auto cert = [&](const PyValue& xs, const PyValue& ps, const PyValue& value) {
    return lp_test::shown(_cert_from_lp(p[0], p[1], p[2], p[3], p[4], xs, ps, value));
  };
  EXPECT_EQ(cert(x, duals, lp_test::rat("150")), "0.0");
  EXPECT_EQ(cert(float_row("5 0 15 5 25 0"), float_row("-3 0 5 4 4"), 150.0), "0.0");
  EXPECT_EQ(cert(lp_test::rat_row("5 0 15 5 25"), duals, lp_test::rat("150")), "1.0");
  EXPECT_EQ(cert(x, lp_test::rat_row("-3 0 5 4 4 0"), lp_test::rat("150")), "1.0");
}

}  // namespace
}  // namespace tarnek
