// min_cost_flow through the engine: the worked example, the arcs that the
// capacities make, random networks against an independent LP optimum, the
// refusals in their order, and the certificate of a reported flow.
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

constexpr const char* kName = "Minimum-cost flow (transshipment)";
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(MinCostFlow, WorkedExample) {
  const Answer a = ask("min_cost_flow",
                       R"({"capacity": "0 10 5; 0 0 10; 0 0 0", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "8, 0, -8"})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_symbols(a), "min_cost flows flow_unique dual");
  EXPECT_EQ(output_text(a, "min_cost"), "24.0");
  EXPECT_EQ(output_text(a, "flows"), "[[0.0,8.0,0.0],[0.0,0.0,8.0],[0.0,0.0,0.0]]");
  EXPECT_EQ(output_text(a, "flow_unique"), "\"yes\"");
  const JsonValue* dual = capability_test::output(a, "dual");
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(dual->as_array().size(), 6u);  // three nodes, three arcs
}

TEST(MinCostFlow, Answers) {
  struct Case {
    const char* what;
    const char* inputs;
    const char* expected;  // min_cost, the flow's key and matrix, flow_unique
  };
  const Case cases[] = {
      {"a capacity on the diagonal is no arc",
       R"({"capacity": [[9, 10, 5], [0, 9, 10], [0, 0, 9]], "cost": [[-5, 1, 4], [0, -5, 2], [0, 0, -5]], "supply": [8, 0, -8]})",
       R"(min_cost=24.0 flows=[[0.0,8.0,0.0],[0.0,0.0,8.0],[0.0,0.0,0.0]] flow_unique="yes")"},
      {"the cost of a cell without an arc is never read",
       R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, 4], [-50, 0, 2], [-50, -50, 0]], "supply": [8, 0, -8]})",
       R"(min_cost=24.0 flows=[[0.0,8.0,0.0],[0.0,0.0,8.0],[0.0,0.0,0.0]] flow_unique="yes")"},
      {"a negative capacity is no arc",
       R"({"capacity": [[0, 10, -5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, -4], [0, 0, 2], [0, 0, 0]], "supply": [8, 0, -8]})",
       R"(min_cost=24.0 flows=[[0.0,8.0,0.0],[0.0,0.0,8.0],[0.0,0.0,0.0]] flow_unique="yes")"},
      // 0.1 + 0.2 - 0.3 is exactly 0 in decimals, not in floats; 0.1 + 0.2 is
      // exactly 0.3.
      {"decimal supplies balance exactly",
       R"({"capacity": [[0, 1, 0], [0, 0, 1], [0, 0, 0]], "cost": [[0, 1, 0], [0, 0, 1], [0, 0, 0]], "supply": [0.1, 0.2, -0.3]})",
       R"(min_cost=0.4 flows=[[0.0,0.1,0.0],[0.0,0.0,0.3],[0.0,0.0,0.0]] flow_unique="yes")"},
      {"two routes of equal cost",
       R"({"capacity": [[0, 5, 5, 0], [0, 0, 0, 5], [0, 0, 0, 5], [0, 0, 0, 0]], "cost": [[0, 1, 2, 0], [0, 0, 0, 2], [0, 0, 0, 1], [0, 0, 0, 0]], "supply": [3, 0, 0, -3]})",
       ""},
      {"no supplies and no negative costs: nothing flows",
       R"({"capacity": "0 10 5; 0 0 10; 0 0 0", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "0, 0, 0"})",
       R"(min_cost=0.0 flows=[[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0]] flow_unique="yes")"},
      {"a cost near the largest double",
       R"({"capacity": [[0, 1, 0], [0, 0, 1], [0, 0, 0]], "cost": [[0, 1.7e308, 0], [0, 0, -1.7e308], [0, 0, 0]], "supply": [1, 0, -1]})",
       R"(min_cost=0.0 flows=[[0.0,1.0,0.0],[0.0,0.0,1.0],[0.0,0.0,0.0]] flow_unique="yes")"},
      // A cycle of cost -1 per unit carries its smallest capacity, 3.
      {"a negative cycle without supplies",
       R"({"capacity": [[0, 3, 0], [0, 0, 5], [4, 0, 0]], "cost": [[0, -2, 0], [0, 0, 1], [0, 0, 0]], "supply": [0, 0, 0]})",
       R"(min_cost=-3.0 flows=[[0.0,3.0,0.0],[0.0,0.0,3.0],[3.0,0.0,0.0]] flow_unique="yes")"},
  };
  for (const Case& c : cases) {
    const Answer a = ask("min_cost_flow", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.what << ": " << a.message;
    if (*c.expected != '\0') {
      std::string text;
      for (std::size_t i = 0; i < 3; ++i)
        text += (i ? " " : "") + a.values[i].symbol + "=" + write_json(a.values[i].value);
      EXPECT_EQ(text, c.expected) << c.what;
    } else {
      EXPECT_EQ(output_symbols(a), "min_cost flows_example flow_unique dual") << c.what;
      EXPECT_EQ(output_text(a, "min_cost"), "9.0") << c.what;
      EXPECT_EQ(output_text(a, "flow_unique"), "\"no\"") << c.what;
    }
  }
}

// Four nodes and nine arcs (13 rows): five units take the path of cost 6,
// the sixth either of two routes of cost 7.
TEST(MinCostFlow, LargerThanTheLimitOfTheLpCapabilities) {
  const Answer a = ask("min_cost_flow", R"({"capacity": [[0, 5, 4, 3], [2, 0, 6, 0], [0, 3, 0, 7], [0, 4, 2, 0]],)"
                                        R"( "cost": [[0, 2, 4, 7], [1, 0, 1, 0], [0, 2, 0, 3], [0, 1, 5, 0]],)"
                                        R"( "supply": [6, 0, 0, -6]})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "min_cost"), "37.0");
  EXPECT_EQ(output_text(a, "flow_unique"), "\"no\"");
  const JsonValue* dual = capability_test::output(a, "dual");
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(dual->as_array().size(), 13u);
}

// Random networks of up to 9 nodes against an independent LP solver: the
// optimum and its uniqueness, or no feasible flow.
TEST(MinCostFlow, AgreesWithAnIndependentSolver) {
  struct Case {
    const char* inputs;
    double min_cost;  // NaN: no feasible flow
    bool unique;
  };
  const double infeasible = std::nan("");
  const Case
      cases
          [] =
              {
                  {R"({"capacity": [[0, 0, 0, 4, 0, 0, 0, 0, 0], [13, 0, 0, 4, 0, 0, 0, 0, 7], [0, 0, 0, 0, 9, 0, 0, 0, 0], [0, 0, 7, 0, 0, 0, 0, 0, 3], [0, 13, 8, 9, 0, 0, 0, 0, 0], [0, 14, 0, 0, 0, 0, 0, 0, 11], [0, 8, 0, 2, 0, 0, 0, 0, 1], [11, 0, 0, 0, 8, 0, 0, 0, 0], [4, 0, 0, 11, 0, 0, 8, 0, 0]], "cost": [[0, 0, 0, 8, 0, 0, 0, 0, 0], [9, 0, 0, 4, 0, 0, 0, 0, 4], [0, 0, -2, 0, 3, 0, 0, 0, 0], [0, 0, 7, 0, 0, -3, 0, -3, 5], [0, 2, 7, 4, 0, 0, 0, 0, 0], [0, 1, 0, 5, 0, 0, -5, 0, 7], [0, 7, -4, 7, 0, 0, 0, 0, 0], [7, 0, 0, 0, 8, 0, 0, 0, 0], [0, -3, 0, -2, 0, 0, 6, 0, 0]], "supply": [0, 0, 0, 0, 0, -9, 0, 0, 9]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 2, 15, 14, 15, 6], [0, 0, 13, 7, 2, 15], [0, 2, 0, 4, 7, 0], [9, 1, 7, 0, 13, 0], [13, 0, 11, 13, 0, 4], [13, 5, 9, 14, 9, 0]], "cost": [[0, 6, 2, 5, 4, 7], [0, 0, 1, 2, 0, 0], [0, 5, 0, 9, 1, 0], [2, 8, 8, 0, 2, 0], [4, 0, 1, 4, 0, 5], [7, 3, 0, 3, 2, 0]], "supply": [4, 0, 0, 0, -7, 3]})",
                   15.0, true},
                  {R"({"capacity": [[0, 9, 3, 0, 7, 15, 10, 13, 5], [0, 0, 14, 12, 0, 5, 13, 0, 5], [0, 2, 0, 12, 13, 5, 5, 15, 15], [7, 14, 4, 0, 7, 8, 6, 8, 9], [5, 15, 9, 3, 0, 0, 8, 1, 7], [11, 2, 4, 12, 11, 0, 8, 11, 9], [5, 1, 13, 6, 1, 6, 0, 0, 0], [7, 11, 1, 7, 14, 1, 0, 0, 4], [0, 7, 0, 15, 0, 0, 0, 0, 0]], "cost": [[0, 6, 7, 0, 1, 2, 5, 1, 0], [0, 0, 6, 7, -4, 2, 9, 4, 2], [0, 2, 0, 5, 3, 6, 2, 4, 8], [8, 2, 4, 4, 8, 2, 7, 9, 0], [2, 7, 7, 1, 0, 0, 7, 2, 0], [1, 7, 8, 3, 5, 0, 4, 3, 7], [5, 2, 8, 2, 9, 3, -1, 0, 2], [0, 2, 7, 3, 9, 9, 0, 0, 2], [0, 7, 0, 0, 0, 0, 0, 0, 0]], "supply": [0, -6, 0, 0, 12, 6, -12, 12, -12]})",
                   73.0, false},
                  {R"({"capacity": [[0, 0, 0, 0, 13, 2, 4, 0], [14, 0, 0, 6, 6, 13, 9, 13], [11, 6, 0, 15, 1, 2, 8, 2], [2, 4, 14, 0, 13, 13, 14, 12], [1, 11, 7, 8, 0, 9, 6, 6], [2, 9, 0, 12, 12, 0, 15, 10], [3, 15, 8, 5, 15, 4, 0, 11], [15, 9, 1, 8, 8, 2, 9, 0]], "cost": [[0, 3, 0, -3, 0, 5, 3, 0], [0, 0, 0, 8, 4, 9, 6, 3], [2, 4, 0, 3, 2, 9, 1, 3], [2, 3, 6, 0, 6, 6, 2, 3], [2, 3, 2, 9, 0, 4, 1, 1], [9, 2, 4, 9, 7, 0, 9, 8], [3, 6, 8, 2, 9, 9, 0, 7], [1, 4, 9, 3, 6, 2, 6, 0]], "supply": [11, -2, 2, 0, -11, 2, -2, 0]})",
                   6.0, true},
                  {R"({"capacity": [[0, 0, 5, 13, 13, 6, 0, 8, 13], [5, 0, 0, 3, 0, 2, 12, 4, 8], [1, 14, 0, 0, 0, 7, 8, 12, 0], [0, 0, 3, 0, 11, 14, 2, 4, 11], [0, 4, 13, 1, 0, 8, 9, 6, 1], [6, 2, 14, 15, 0, 0, 15, 4, 3], [1, 0, 0, 14, 11, 12, 0, 6, 5], [14, 0, 9, 14, 0, 1, 1, 0, 13], [15, 9, 4, 7, 6, 7, 2, 0, 0]], "cost": [[0, 0, 6, 8, 5, 7, 0, 1, 0], [2, 0, 0, 3, 0, 1, 1, 9, 3], [4, 5, 0, 3, 0, 8, 2, 1, 0], [0, 0, 5, 0, 1, 0, 9, 7, 6], [5, 5, 3, 9, 0, 4, 2, 0, 7], [6, 2, 9, 2, 0, 0, 5, 0, 6], [6, 0, 0, 1, 4, 0, 0, 9, 0], [0, 0, 7, 8, 0, 1, 9, 0, 6], [0, 0, 9, 1, 1, 4, 1, 0, 0]], "supply": [8, -7, -4, 0, 0, 0, 4, -1, 0]})",
                   16.0, false},
                  {R"({"capacity": [[0, 0, 4, 15, 0, 0, 0, 1], [0, 0, 0, 0, 15, 15, 0, 0], [0, 0, 0, 0, 13, 3, 0, 0], [3, 0, 0, 0, 0, 0, 0, 13], [0, 0, 11, 0, 0, 0, 0, 6], [0, 1, 0, 6, 0, 0, 12, 0], [0, 0, 0, 0, 0, 13, 0, 11], [0, 0, 0, 12, 0, 0, 0, 0]], "cost": [[0, 0, 0, 4, 2, 4, 0, 4], [0, -2, 3, 0, 7, 3, 0, 1], [-5, 0, 1, 0, 7, 9, 0, 1], [0, 0, 3, 0, 0, 0, 0, 4], [0, 0, 7, -5, 0, 0, -4, 5], [0, 0, 0, 0, -1, 0, 6, 0], [0, 0, 0, 0, 0, 1, 0, 2], [-4, 0, 0, 1, -5, 0, 0, 0]], "supply": [-12, 0, 9, 0, 3, 0, 0, 0]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 12, 3, 1, 0, 15, 1, 15], [3, 0, 8, 15, 10, 0, 0, 10], [13, 14, 0, 14, 15, 4, 4, 3], [11, 6, 12, 0, 0, 6, 8, 0], [15, 0, 5, 14, 0, 3, 4, 0], [0, 2, 2, 8, 15, 0, 7, 0], [2, 6, 11, 11, 7, 13, 0, 1], [2, 0, 12, 11, 2, 5, 9, 0]], "cost": [[0, 2, -1, 2, 0, 2, 8, 7], [-1, 0, -2, 6, 3, 0, 0, 4], [8, -1, 0, 9, 3, 3, 0, 9], [1, 0, -2, 0, 0, 3, 6, 0], [1, 0, -2, 9, 0, 3, 9, 0], [0, 7, 3, 9, 3, 0, 7, 4], [7, 9, -2, -1, -1, 8, 0, -1], [1, 0, 2, -2, 9, -1, 5, 0]], "supply": [0, 6, 0, 0, 0, 0, -6, 0]})",
                   -20.0, true},
                  {R"({"capacity": [[0, 0, 0, 0, 0, 0], [0, 0, 14, 0, 0, 0], [0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 9, 12], [0, 0, 0, 15, 0, 0], [0, 0, 0, 0, 14, 0]], "cost": [[0, 0, 0, -4, 0, 0], [0, 1, 4, 0, 0, 0], [0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 1, 6], [0, -4, 0, 7, -2, 0], [0, 5, -4, 0, 2, 0]], "supply": [0, 0, -2, 0, 0, 2]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 0, 7, 9, 0, 10, 10, 0, 0], [0, 0, 11, 0, 6, 0, 8, 11, 0], [5, 0, 0, 1, 11, 15, 12, 14, 0], [0, 0, 6, 0, 0, 0, 15, 10, 0], [0, 11, 0, 0, 0, 0, 3, 0, 0], [0, 0, 0, 0, 0, 0, 14, 0, 7], [12, 0, 0, 4, 0, 2, 0, 0, 1], [0, 0, 0, 5, 5, 10, 0, 0, 9], [0, 3, 0, 0, 13, 13, 12, 0, 0]], "cost": [[0, 0, 9, 8, 0, 0, 9, 0, 0], [0, -4, 1, -1, 1, 0, 2, 6, 0], [0, 0, 0, 8, 0, 2, 2, 1, 0], [5, 0, 8, 0, 0, 0, 7, 9, 0], [0, 8, 0, 0, 0, 0, 3, 0, 0], [0, 0, 0, 0, 4, -4, 0, 2, 4], [6, 0, 0, 8, 0, 9, 0, 5, 7], [4, 0, 0, 4, 5, 0, 0, 1, 0], [0, 1, 0, 2, 9, 4, 9, 0, 0]], "supply": [0, -19, -8, 0, 19, 0, 8, 0, 0]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 3, 6, 8, 13], [7, 0, 13, 7, 2], [10, 4, 0, 8, 5], [2, 4, 0, 0, 0], [5, 11, 2, 14, 0]], "cost": [[0, 9, 1, 6, 2], [6, 0, 0, 5, 7], [4, 7, 0, 6, 7], [5, 8, 0, 4, -1], [3, 5, 6, 4, 0]], "supply": [-7, 2, 16, -11, 0]})",
                   96.0, false},
                  {R"({"capacity": [[0, 5, 0, 2], [9, 0, 14, 11], [13, 3, 0, 15], [0, 9, 11, 0]], "cost": [[0, 8, 0, 2], [8, 0, 8, 2], [7, 7, 0, 0], [0, 3, 5, 0]], "supply": [0, 1, -1, 0]})",
                   7.0, true},
                  {R"({"capacity": [[0, 4, 0, 0, 11, 0, 0, 9, 0], [0, 0, 0, 3, 0, 12, 0, 7, 14], [8, 0, 0, 11, 0, 0, 0, 12, 1], [9, 0, 12, 0, 10, 9, 10, 12, 10], [10, 11, 3, 8, 0, 0, 0, 2, 0], [0, 2, 2, 0, 0, 0, 8, 0, 0], [5, 2, 0, 5, 0, 0, 0, 9, 0], [0, 0, 0, 0, 12, 0, 0, 0, 0], [10, 0, 0, 0, 0, 0, 0, 2, 0]], "cost": [[-5, 4, 0, 0, 3, 0, 0, 2, 0], [0, 0, 0, 6, 0, 5, 0, 0, 1], [6, 0, 0, 2, 0, 0, 0, 8, 4], [4, 0, 7, 0, 5, 8, 0, 5, 9], [6, 7, 3, 8, 0, 0, 0, 1, 2], [0, 4, 9, 0, 0, -2, 1, 0, 0], [4, 7, 0, 7, 0, 0, 0, 0, 1], [0, 0, 0, 3, 7, 0, 0, 0, 0], [3, 0, 0, -3, 0, 1, 0, 7, 0]], "supply": [0, 0, 0, 0, 0, 0, 7, 0, -7]})",
                   66.0, false},
                  {R"({"capacity": [[0, 2, 11, 0, 2], [12, 0, 13, 0, 1], [8, 1, 0, 10, 0], [0, 4, 0, 0, 0], [0, 0, 3, 1, 0]], "cost": [[3, 5, 0, 0, 3], [7, 0, 0, 0, -2], [3, 5, 0, 4, 0], [0, 9, 0, 0, 0], [0, 0, 6, 0, -1]], "supply": [-12, 0, 2, 10, 0]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 13, 14, 2, 4], [5, 0, 0, 8, 10], [15, 7, 0, 0, 0], [4, 12, 15, 0, 0], [12, 11, 0, 2, 0]], "cost": [[3, 2, 9, 5, 3], [8, 0, 0, 9, 5], [3, 4, 0, 0, 0], [5, 9, 9, 0, 0], [8, 7, 0, 3, 0]], "supply": [-8, 0, 8, -11, 11]})",
                   168.0, true},
                  {R"({"capacity": [[0, 3], [8, 0]], "cost": [[0, 2], [4, 0]], "supply": [-6, 6]})", 24.0, true},
                  {R"({"capacity": [[0, 0, 8, 0, 8, 0, 11], [0, 0, 0, 0, 15, 0, 0], [0, 0, 0, 15, 0, 0, 0], [3, 1, 6, 0, 0, 10, 0], [4, 0, 0, 0, 0, 0, 0], [0, 0, 14, 0, 0, 0, 0], [3, 4, 6, 0, 0, 0, 0]], "cost": [[0, -2, 3, 0, 3, 0, 7], [0, 0, 0, 0, 4, 0, 0], [0, 0, 0, 5, 0, 0, 0], [8, 5, 8, 0, 0, 3, 0], [3, 0, 0, 3, -2, 0, 0], [0, 0, 7, 0, 0, 0, -2], [8, 5, 3, 0, 0, 0, 0]], "supply": [-17, 0, 0, 10, 0, 0, 7]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 12, 15], [15, 0, 1], [3, 8, 0]], "cost": [[0, 8, 2], [3, 5, 2], [5, 5, 0]], "supply": [-6, 3, 3]})",
                   24.0, true},
                  {R"({"capacity": [[0, 6, 0, 6, 0, 0, 0], [15, 0, 3, 9, 12, 14, 5], [15, 11, 0, 0, 0, 11, 1], [8, 0, 12, 0, 2, 11, 9], [11, 14, 9, 13, 0, 3, 0], [14, 7, 2, 6, 0, 0, 13], [5, 0, 11, 9, 0, 9, 0]], "cost": [[0, 1, 0, 6, -1, -4, 0], [1, 0, 8, 4, 1, 8, 8], [7, 7, 0, 0, 0, 6, 4], [2, 0, 8, -2, 5, 3, 5], [0, 3, 4, 2, 0, 3, -1], [6, 8, 5, 0, -4, 0, 8], [4, 0, 4, 6, 0, 8, 0]], "supply": [0, -5, 0, 0, 5, 0, 0]})",
                   5.0, true},
                  {R"({"capacity": [[0, 4, 0, 11, 0, 15], [0, 0, 10, 0, 3, 6], [3, 12, 0, 0, 0, 0], [15, 0, 9, 0, 0, 0], [6, 0, 0, 11, 0, 4], [0, 13, 12, 0, 5, 0]], "cost": [[0, -1, 0, 0, 0, 0], [0, 0, 4, 0, 6, -2], [1, 9, 3, 0, 0, 0], [9, 0, 5, -3, 3, 0], [-2, 0, 2, 0, 0, 6], [1, 9, -1, 0, 1, 0]], "supply": [0, 2, 0, 0, 0, -2]})",
                   -21.0, false},
                  {R"({"capacity": [[0, 0, 0, 0, 7], [0, 0, 0, 0, 12], [0, 10, 0, 9, 1], [0, 0, 0, 0, 11], [0, 14, 0, 10, 0]], "cost": [[0, 0, 0, -4, 5], [0, 4, 0, 0, 3], [0, 9, 0, 9, 8], [0, 0, 4, 0, 4], [0, 7, 0, 0, 0]], "supply": [-6, 0, 0, 6, 0]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 0, 2, 0, 6, 6, 0, 14], [5, 0, 3, 0, 0, 3, 2, 14], [0, 0, 0, 8, 0, 8, 14, 0], [3, 15, 3, 0, 0, 0, 0, 0], [1, 0, 0, 2, 0, 3, 0, 0], [0, 10, 9, 15, 0, 0, 0, 11], [0, 0, 0, 0, 12, 0, 0, 11], [11, 12, 0, 0, 4, 0, 0, 0]], "cost": [[-3, 0, 2, 0, 1, 6, 0, 5], [3, 0, 3, 0, -1, 2, 3, 5], [0, -1, 0, 0, 1, 1, 0, 2], [5, 8, 5, 0, 0, -4, -2, 0], [3, 0, 0, 2, 0, 6, 0, -3], [0, 5, 8, 5, 0, 0, 0, 6], [0, 0, 0, 0, 8, 0, 0, 2], [8, 2, 0, 0, 9, 0, 0, 0]], "supply": [-12, 0, 0, 0, 8, 0, 4, 0]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 2, 0], [15, 0, 0], [11, 0, 0]], "cost": [[1, 8, 2], [9, 0, 0], [0, 0, 0]], "supply": [-4, 4, 0]})",
                   36.0, true},
                  {R"({"capacity": [[0, 6, 0, 0, 5, 6], [0, 0, 4, 0, 0, 10], [7, 10, 0, 0, 11, 10], [9, 11, 2, 0, 13, 13], [0, 7, 0, 13, 0, 13], [0, 7, 6, 0, 14, 0]], "cost": [[0, 4, 0, 0, 7, 0], [-2, -1, 9, 0, 0, 6], [5, 8, 0, 0, 6, 2], [3, 6, 1, 0, 2, 8], [0, 7, 0, 5, 0, 4], [0, 7, 8, -3, 8, 0]], "supply": [0, 2, -2, 0, 0, 0]})",
                   18.0, true},
                  {R"({"capacity": [[0, 0, 0, 7, 4, 0, 0, 14], [0, 0, 0, 0, 0, 10, 0, 13], [0, 14, 0, 7, 9, 0, 9, 4], [0, 3, 5, 0, 10, 0, 0, 6], [5, 0, 9, 1, 0, 3, 10, 0], [0, 0, 14, 0, 0, 0, 8, 0], [11, 10, 0, 14, 14, 11, 0, 0], [0, 0, 0, 2, 0, 8, 0, 0]], "cost": [[0, 0, 0, 0, 5, 0, 5, 0], [-1, 0, 0, 0, 0, 7, 0, 1], [0, 2, 0, 8, 9, -4, 4, 1], [1, 7, 9, 0, 8, 0, -1, 4], [3, 0, 7, 5, 0, 0, 3, -2], [0, 1, 3, -1, 0, 0, 0, 0], [5, 2, 0, 4, 7, 5, 0, 0], [0, 0, 0, 4, -2, 9, 0, 2]], "supply": [2, -2, 0, 0, 0, 0, 0, 0]})",
                   14.0, false},
                  {R"({"capacity": [[0, 0, 14, 0, 0, 0, 2, 0, 0], [2, 0, 0, 0, 6, 0, 1, 6, 0], [12, 0, 0, 0, 0, 0, 8, 0, 0], [3, 10, 11, 0, 0, 12, 5, 9, 0], [12, 0, 12, 0, 0, 14, 5, 0, 10], [9, 14, 0, 11, 11, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 6, 0], [9, 0, 3, 3, 0, 0, 0, 0, 0], [0, 1, 0, 0, 0, 4, 15, 4, 0]], "cost": [[0, 0, 8, 0, 2, 0, 2, 0, 0], [6, 0, 0, -5, 5, 0, 3, 9, 0], [9, 0, 0, 0, 1, 0, 1, 3, 0], [0, -1, 9, 0, 0, 1, 5, 5, 0], [3, 0, 7, 0, 0, 9, 9, 0, 6], [9, 2, 0, 2, 6, 0, 0, -4, -2], [0, 5, 0, 0, 0, 0, 0, 4, 0], [2, 0, -1, 5, 0, 0, 0, 2, 2], [0, 1, 2, 4, 0, 5, 7, 8, -5]], "supply": [0, 0, 0, 0, 0, 0, 11, 0, -11]})",
                   infeasible, false},
                  {R"({"capacity": [[0, 11, 8, 11, 11, 4, 13, 8], [0, 0, 2, 8, 10, 8, 6, 6], [2, 1, 0, 2, 0, 1, 0, 13], [13, 9, 6, 0, 3, 0, 9, 7], [5, 15, 8, 2, 0, 5, 2, 8], [0, 8, 13, 10, 14, 0, 3, 7], [9, 4, 10, 5, 8, 4, 0, 8], [4, 5, 3, 8, 8, 4, 1, 0]], "cost": [[0, 8, 1, 1, 7, 9, 1, 0], [0, 0, 0, 2, 8, 4, 7, 1], [2, 1, 0, 6, 1, 0, 0, 8], [0, 8, 1, 0, 0, 3, 3, 0], [4, 8, 3, 3, 0, 8, 4, 2], [0, 1, 6, 6, 4, -5, 5, 6], [3, 7, 8, 8, 0, 9, 0, 6], [6, 8, 4, 3, 4, 1, 6, -1]], "supply": [0, -6, 0, 0, 6, 0, 0, 0]})",
                   24.0, true},
                  {R"({"capacity": [[0, 7, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 15, 0, 0], [0, 0, 0, 7, 0, 0, 0, 0], [0, 10, 0, 0, 1, 11, 4, 0], [5, 3, 0, 4, 0, 0, 13, 0], [0, 10, 7, 0, 0, 0, 0, 0], [0, 0, 12, 14, 0, 7, 0, 0], [9, 0, 0, 0, 0, 0, 12, 0]], "cost": [[0, 8, 0, 2, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 3, 0, 0, 0, 0], [1, 7, 0, 0, 1, 4, 2, 0], [3, 2, 0, 4, 0, 0, 1, 0], [0, 9, 1, 0, 0, 0, -3, 2], [0, 3, 2, 1, 0, 4, 0, 0], [2, 0, 0, 0, 1, 1, 1, 0]], "supply": [0, -12, 0, 0, 0, 0, 0, 12]})",
                   105.0, true},
                  {R"({"capacity": [[0, 13, 12, 8, 10, 0, 10, 0, 6], [2, 0, 13, 0, 10, 0, 1, 12, 8], [0, 7, 0, 3, 15, 9, 15, 5, 8], [0, 14, 3, 0, 13, 1, 0, 0, 9], [15, 12, 1, 5, 0, 5, 9, 0, 8], [1, 6, 3, 2, 8, 0, 3, 11, 0], [15, 2, 12, 2, 7, 14, 0, 15, 11], [5, 4, 10, 0, 13, 11, 8, 0, 0], [3, 15, 15, 1, 1, 1, 0, 14, 0]], "cost": [[4, 6, 4, 8, 8, -3, 7, 0, 2], [9, 0, 3, 0, 9, 0, 4, 1, 4], [0, 1, 0, 2, 8, 8, 0, 4, 4], [5, 4, 8, 2, 4, 3, 0, 0, 8], [6, 1, 2, 2, 0, 9, 5, 0, 4], [8, 9, 1, 0, 8, 0, 9, 5, 0], [6, 7, 0, 7, 7, 2, 0, 3, 0], [4, 9, 3, 0, 2, 7, 3, 0, 0], [2, 9, 1, 0, 9, 8, 0, 5, 0]], "supply": [-7, 0, 7, 0, 0, 0, 0, 0, 0]})", 30.0,
                   false},
                  {R"({"capacity": [[0, 0, 10, 0, 8, 0, 0, 0, 0], [6, 0, 0, 0, 0, 0, 0, 0, 0], [7, 10, 0, 0, 0, 12, 1, 0, 8], [0, 9, 1, 0, 0, 0, 0, 0, 0], [11, 7, 0, 0, 0, 4, 13, 13, 0], [0, 8, 5, 2, 8, 0, 10, 0, 0], [10, 0, 0, 0, 8, 0, 0, 0, 13], [0, 14, 5, 9, 5, 0, 14, 0, 0], [0, 0, 0, 6, 0, 0, 0, 8, 0]], "cost": [[0, 0, 9, 0, 6, -3, 0, 0, -3], [5, 0, 1, 0, -1, 0, 0, 0, 0], [8, 8, 0, 0, 0, 6, 7, 0, 8], [0, 7, 4, 0, 0, 0, 0, 0, 5], [5, 1, 0, 0, 1, 5, 1, 6, 0], [0, 1, 9, 3, 7, 0, 9, -4, 0], [1, 0, 0, 0, 1, 0, 0, 0, 8], [0, 4, 0, 8, 0, 0, 7, 0, -1], [-4, -3, 0, 9, 0, 0, -5, 1, 0]], "supply": [0, -7, 0, -2, 0, -1, 0, 0, 10]})",
                   45.0, true},
                  {R"({"capacity": [[0, 0, 0, 15, 6, 0, 0], [0, 0, 0, 0, 0, 0, 8], [0, 6, 0, 0, 0, 0, 0], [11, 0, 0, 0, 0, 0, 12], [0, 0, 0, 5, 0, 0, 0], [5, 0, 0, 0, 0, 0, 7], [0, 0, 0, 0, 0, 0, 0]], "cost": [[0, 0, 0, 2, 9, -5, 0], [0, 0, -5, 0, -2, 0, 1], [-4, 0, 0, 0, 0, 0, 0], [2, 0, 0, -5, 0, -2, 1], [0, 0, 0, 1, 0, 0, -4], [1, 0, 0, 2, 0, 0, 6], [2, 0, 0, 0, 0, 0, 0]], "supply": [5, 0, 7, -5, 0, 0, -7]})",
                   infeasible, false},
              };
  for (const Case& c : cases) {
    const Answer a = ask("min_cost_flow", c.inputs);
    if (std::isnan(c.min_cost)) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.inputs;
      EXPECT_EQ(a.message, std::string(kName) + ": the constraints are infeasible: no point satisfies all of them.")
          << c.inputs;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "min_cost"), write_json(JsonValue::number(c.min_cost))) << c.inputs;
    EXPECT_EQ(output_text(a, "flow_unique"), c.unique ? "\"yes\"" : "\"no\"") << c.inputs;
  }
}

TEST(MinCostFlow, RefusalsInTheirOrder) {
  const std::string nine_full = [] {
    std::string text;
    for (int i = 0; i < 9; ++i) {
      text += i ? "; " : "";
      for (int j = 0; j < 9; ++j) text += std::string(j ? " " : "") + (i == j ? "0" : "1");
    }
    return text;
  }();
  struct Case {
    const char* what;
    std::string inputs;
    std::string message;
  };
  const Case cases[] = {
      {"a capacity matrix one column wide",
       R"({"capacity": "0 10 5 1; 0 0 10 1; 0 0 0 1", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "8, 0, -8"})",
       "capacity and cost must be 3 x 3 matrices (one row and column per node)"},
      {"a capacity matrix one row long",
       R"({"capacity": "0 10 5; 0 0 10; 0 0 0; 1 1 1", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "8, 0, -8"})",
       "capacity and cost must be 3 x 3 matrices (one row and column per node)"},
      {"a cost matrix of two rows",
       R"({"capacity": "0 10 5; 0 0 10; 0 0 0", "cost": "0 1 4; 0 0 2", "supply": "8, 0, -8"})",
       "capacity and cost must be 3 x 3 matrices (one row and column per node)"},
      {"supplies that miss 0 by a little", R"({"capacity": "0 10; 0 0", "cost": "0 1; 0 0", "supply": "1, -0.999999"})",
       "supplies (positive) and demands (negative) must sum to 0"},
      {"all capacities 0", R"({"capacity": "0 0; 0 0", "cost": "0 1; 0 0", "supply": "0, 0"})",
       "give between 1 and 60 arcs (positive capacities)"},
      {"72 arcs",
       R"({"capacity": ")" + nine_full + R"(", "cost": ")" + nine_full + R"(", "supply": [0, 0, 0, 0, 0, 0, 0, 0, 0]})",
       "give between 1 and 60 arcs (positive capacities)"},
      {"capacities too small",
       R"({"capacity": "0 10 5; 0 0 1; 0 0 0", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "8, 0, -8"})",
       "the constraints are infeasible: no point satisfies all of them"},
      {"a node with supply and no arc",
       R"({"capacity": "0 10 0; 0 0 0; 0 0 0", "cost": "0 1 4; 0 0 2; 0 0 0", "supply": "0, -5, 5"})",
       "the constraints are infeasible: no point satisfies all of them"},
      {"a cost beyond the doubles",
       R"({"capacity": "0 1e300; 0 0", "cost": "0 1e300; 0 0", "supply": "1e300, -1e300"})",
       "the results lie beyond the range of floating-point numbers"},
  };
  for (const Case& c : cases) {
    const Answer a = ask("min_cost_flow", c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.what;
    EXPECT_EQ(a.message, std::string(kName) + ": " + c.message + ".") << c.what;
  }
}

TEST(MinCostFlow, LaysOutItsProgram) {
  const std::vector<InputVector> capacity = matrix_of("0 10 5; 0 0 10; 0 0 0"), cost = matrix_of("0 1 4; 0 0 2; 0 0 0");
  const InputVector supply = row_of("8 0 -8");
  const Result<FlowProgram> fp = flow_program({capacity, cost, supply});
  ASSERT_TRUE(fp.has_value());
  std::string arcs;
  for (const auto& [i, j] : fp->arcs) arcs += "(" + std::to_string(i) + ", " + std::to_string(j) + ") ";
  EXPECT_EQ(arcs, "(0, 1) (0, 2) (1, 2) ");
  EXPECT_EQ(program_text(fp->lp),
            "('minimize', [1.0, 4.0, 2.0], [[1, 1, 0], [-1, 0, 1], [0, -1, -1], [1, 0, 0], [0, 1, 0], [0, 0, 1]], "
            "[8.0, 0.0, -8.0, 10.0, 5.0, 10.0], ['=', '=', '=', '<=', '<=', '<='])");
  const std::vector<InputVector> infinite_cost{{0.0, kInf}, {0.0, 0.0}};
  EXPECT_EQ(refusal_text(min_cost_flow({matrix_of("0 10; 0 0"), infinite_cost, row_of("1 -1")})),
            "error: every number must be finite");
  const InputVector infinite_supply{kInf, -1.0};
  EXPECT_EQ(refusal_text(min_cost_flow({matrix_of("0 10; 0 0"), matrix_of("0 1; 0 0"), infinite_supply})),
            "error: every number must be finite");
}

// Random networks of up to 7 nodes, many with ties (costs of 0 to 2,
// transshipment nodes, arcs both ways), against the LP driver's own verdict
// on the program: the flow is unique exactly when the driver finds no other
// optimal point, and the optimum is the driver's.
TEST(MinCostFlow, UniquenessAgreesWithTheLpDriver) {
  std::mt19937 random(39);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int unique = 0, several = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t n = 2 + static_cast<std::size_t>(trial % 6);
    std::vector<InputVector> capacity(n, InputVector(n, 0.0)), cost(n, InputVector(n, 0.0));
    const int top_cost = trial % 3 == 0 ? 1 : trial % 3 == 1 ? 3 : 20;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j)
        if (i != j && between(0, 2) != 0) {
          capacity[i][j] = between(1, 6);
          cost[i][j] = between(trial % 4 == 0 ? -2 : 0, top_cost);
        }
    InputVector supply(n, 0.0);
    for (int k = 0; k < 2; ++k) {
      const int amount = between(0, 4);
      supply[static_cast<std::size_t>(between(0, static_cast<int>(n) - 1))] += amount;
      supply[static_cast<std::size_t>(between(0, static_cast<int>(n) - 1))] -= amount;
    }
    const MinCostFlowIn in{capacity, cost, supply};
    const Result<FlowProgram> fp = flow_program(in);
    if (!fp) continue;
    // The program written out by hand for the driver.
    ExactLp lp;
    const std::size_t k = fp->arcs.size();
    lp.A.assign(n + k, RationalRow(k, mpq_class(0)));
    for (std::size_t a = 0; a < k; ++a) {
      const auto [i, j] = fp->arcs[a];
      lp.c.emplace_back(static_cast<long>(cost[i][j]));
      lp.A[i][a] = 1;
      lp.A[j][a] = -1;
      lp.A[n + a][a] = 1;
    }
    for (double s : supply) lp.b.emplace_back(static_cast<long>(s));
    for (const auto& [i, j] : fp->arcs) lp.b.emplace_back(static_cast<long>(capacity[i][j]));
    lp.rel.assign(n, LpRelation::Eq);
    lp.rel.resize(n + k, LpRelation::Le);
    const Result<ExactLpResult> expected = lp_solve_exact(lp, true);
    const Result<MinCostFlowOut> out = min_cost_flow(in);
    ASSERT_EQ(out.has_value(), expected.has_value()) << trial;
    if (!out) continue;
    EXPECT_EQ(mpq_class(out->min_cost), expected->value) << trial;
    EXPECT_EQ(out->unique, *expected->x_unique) << trial;
    (out->unique ? unique : several) += 1;
    EXPECT_LE(residual_of(check_min_cost_flow(in, *out)), 1e-9) << trial;
  }
  // Both verdicts are met often.
  EXPECT_GT(unique, 40);
  EXPECT_GT(several, 40);
}

TEST(MinCostFlowCheck, CertifiesOnlyAnOptimalFlow) {
  const std::vector<InputVector> capacity = matrix_of("0 10 5; 0 0 10; 0 0 0"), cost = matrix_of("0 1 4; 0 0 2; 0 0 0");
  const InputVector supply = row_of("8 0 -8");
  const MinCostFlowIn in{capacity, cost, supply};
  const auto unchanged = [](MinCostFlowOut&) {};
  struct Case {
    const char* what;
    std::function<void(MinCostFlowOut&)> tamper;
    const char* residual;  // "0": certified exactly, ">": above 1e-9, "nan": the check cannot run
  };
  const Case cases[] = {
      {"as found", unchanged, "0"},
      {"the flow under its other key", [](MinCostFlowOut& r) { r.unique = false; }, "0"},
      {"a cell that is no arc", [](MinCostFlowOut& r) { r.plan[2][0] = 7.0; }, "0"},
      {"an arc raised by 1: node 1 out of balance", [](MinCostFlowOut& r) { r.plan[0][1] = 9.0; }, ">"},
      {"an arc above its capacity", [](MinCostFlowOut& r) { r.plan[0][2] = 6.0; }, ">"},
      {"the optimum changed", [](MinCostFlowOut& r) { r.min_cost = 23.0; }, ">"},
      {"no optimum", [](MinCostFlowOut& r) { r.min_cost = kNaN; }, ">"},
      {"an arc's flow NaN", [](MinCostFlowOut& r) { r.plan[0][1] = kNaN; }, ">"},
      {"a node potential minus infinity", [](MinCostFlowOut& r) { r.dual[0] = -kInf; }, ">"},
      // A dearer flow of cost 29 with potentials that bound every arc but
      // price the supply at -8e308, a total that is no float.
      {"a dearer flow with duals whose total leaves the doubles",
       [](MinCostFlowOut& r) {
         r.plan = matrix_of("0 3 5; 0 0 3; 0 0 0");
         r.min_cost = 29.0;
         r.dual = row_of("-1e308 0 0 0 0 0");
       },
       ">"},
      // The dearer flow of cost 29 with node potentials shifted by 2^40:
      // arc (0, 1)'s excess of 2.625 over its cost, divided by the
      // potentials' own size, would look like rounding.
      {"a dearer flow with potentials shifted far from 0",
       [](MinCostFlowOut& r) {
         const double K = 1099511627776.0;
         r.plan = matrix_of("0 3 5; 0 0 3; 0 0 0");
         r.min_cost = 29.0;
         r.dual = {K + 3.625, K, K, 0.0, 0.0, 0.0};
       },
       ">"},
      {"no dual", [](MinCostFlowOut& r) { r.dual.clear(); }, ">"},
      {"a dual one short", [](MinCostFlowOut& r) { r.dual = row_of("0 0 0 0 0"); }, ">"},
      {"no flows", [](MinCostFlowOut& r) { r.plan.clear(); }, "nan"},
      {"a row of the flow matrix cut short", [](MinCostFlowOut& r) { r.plan[0].resize(1); }, "nan"},
  };
  for (const Case& c : cases) {
    Result<MinCostFlowOut> result = min_cost_flow(in);
    ASSERT_TRUE(result.has_value()) << c.what;
    c.tamper(*result);
    const double r = residual_of(check_min_cost_flow(in, *result));
    const std::string kind = c.residual;
    if (kind == "0") {
      EXPECT_EQ(r, 0.0) << c.what;
    } else if (kind == ">") {
      EXPECT_GT(r, 1e-9) << c.what;
    } else {
      EXPECT_TRUE(std::isnan(r)) << c.what;
    }
  }
  // Wrong lengths are structural faults; inputs the procedure refuses leave
  // nothing to certify.
  Result<MinCostFlowOut> result = min_cost_flow(in);
  ASSERT_TRUE(result.has_value());
  result->dual = row_of("0 0 0 0 0");
  EXPECT_EQ(residual_of(check_min_cost_flow(in, *result)), 1.0) << "a dual one short";
  const InputVector unbalanced = row_of("8 0 -7");
  EXPECT_EQ(residual_of(check_min_cost_flow({capacity, cost, unbalanced}, *result)), 1.0)
      << "inputs the procedure refuses";
}

// A circulation of 1e20 on two free arcs of capacity 1e10 keeps every node
// balanced and costs nothing, yet exceeds each capacity by far more than
// rounding: 1e-10 of the flow times the data's largest number is no measure.
TEST(MinCostFlowCheck, AFlowFarBeyondItsCapacitiesIsRejected) {
  const std::vector<InputVector> capacity = matrix_of("0 1e10; 1e10 0"), cost = matrix_of("0 0; 0 0");
  const InputVector supply = row_of("0 0");
  const MinCostFlowIn in{capacity, cost, supply};
  Result<MinCostFlowOut> result = min_cost_flow(in);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(residual_of(check_min_cost_flow(in, *result)), 0.0);
  result->plan = matrix_of("0 1e20; 1e20 0");
  EXPECT_GT(residual_of(check_min_cost_flow(in, *result)), 1e-9);
}

}  // namespace
}  // namespace tarnek
