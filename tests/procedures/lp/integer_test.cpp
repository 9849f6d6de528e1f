// Branch and bound: its node counts follow from the LP driver's vertices and
// the branching rule, and its check re-solves with the other rule.
#include <gtest/gtest.h>

#include <string>

#include "capability/helpers.h"
#include "fixture.h"
#include "procedures/lp/capabilities.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using capability_test::ask;
using capability_test::output_symbols;
using capability_test::output_text;
using lp_test::expect_refusals;
using lp_test::floats;
using Problem = lp_test::Program;

Result<IntegerProgramOut> solve(const Problem& p, bool reverse) { return integer_program({p.in(), reverse}); }

Result<double> check(const Problem& p, const IntegerProgramOut& out) { return check_integer_program({p.in()}, out); }

const Problem kWorked{"maximize", "5 4", "6 4; 1 2", "24 6"};

TEST(IntegerProgram, NodeCountsOfBothBranchingRules) {
  struct Case {
    const char* what;
    Problem p;
    bool reverse;
    const char* expected;
  };
  const Case cases[] = {
      {"worked example", kWorked, false, "{'optimal_value': 20.0, 'x_one_optimal': [4.0, 0.0], 'nodes': 5}"},
      {"worked example, other rule", kWorked, true, "{'optimal_value': 20.0, 'x_one_optimal': [4.0, 0.0], 'nodes': 5}"},
      // The incumbent falls 12, 11, 10, 9, 8; four relaxations are infeasible.
      {"a minimum reached through many incumbents",
       {"minimize", "3 2", "1 1", "3.5", ">="},
       false,
       "{'optimal_value': 8.0, 'x_one_optimal': [0.0, 4.0], 'nodes': 17}"},
      // A fractional node whose bound equals the incumbent is cut.
      {"the same, other rule",
       {"minimize", "3 2", "1 1", "3.5", ">="},
       true,
       "{'optimal_value': 8.0, 'x_one_optimal': [0.0, 4.0], 'nodes': 5}"},
      {"an integral root",
       {"maximize", "3 5", "1 0; 0 2; 3 2", "4 12 18", nullptr},
       false,
       "{'optimal_value': 36.0, 'x_one_optimal': [2.0, 6.0], 'nodes': 1}"},
      // Each unit of y costs two branchings before the bound cuts the path:
      // the search runs dozens of bound rows deep and still ends.
      {"a long path of fractional relaxations",
       {"maximize", "1 1", "3 3", "100", nullptr},
       false,
       "{'optimal_value': 33.0, 'x_one_optimal': [33.0, 0.0], 'nodes': 137}"},
  };
  for (const Case& t : cases) EXPECT_EQ(lp_test::shown(solve(t.p, t.reverse)), t.expected) << t.what;
}

TEST(IntegerProgram, WorkedExampleThroughTheEngine) {
  const Answer a = ask(
      R"({"key": "integer_program", "inputs": {"sense": "maximize", "c": [5, 4], "A": [[6, 4], [1, 2]], "b": [24, 6]}})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_symbols(a), "optimal_value x_one_optimal nodes");
  EXPECT_EQ(output_text(a, "optimal_value"), "20.0");
  EXPECT_EQ(output_text(a, "x_one_optimal"), "[4.0,0.0]");
  EXPECT_EQ(output_text(a, "nodes"), "5");
}

TEST(IntegerProgram, Refusals) {
  expect_refusals(
      "integer_program", "Integer linear program (branch and bound)",
      {
          {R"({"sense": "maximize", "c": [1, 1], "A": [[2, 2]], "b": [3], "relations": "="})",
           "there is no integer point satisfying all the constraints"},
          // Infeasible constraints get this message too, not the driver's.
          {R"({"sense": "minimize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [1, 2], "relations": "<= >="})",
           "there is no integer point satisfying all the constraints"},
          {R"({"sense": "maximize", "c": [1, 1], "A": [[1, -1]], "b": [1]})",
           "the LP relaxation is unbounded; this capability needs a bounded relaxation"},
          // 2(x1 + ... + x7) = 15 has no integer point, and every split is
          // fractional somewhere.
          {R"({"sense": "maximize", "c": [1, 1, 1, 1, 1, 1, 1], "A": [[2, 2, 2, 2, 2, 2, 2]], "b": [15], "relations": "="})",
           "branch and bound exceeded 4000 nodes; this problem is too large for this capability"},
          // 2x - 2y = 1: every relaxation is fractional and the path only
          // deepens, each node as small as the first.
          {R"({"sense": "minimize", "c": [1, 0], "A": [[2, -2]], "b": [1], "relations": "="})",
           "branch and bound exceeded 4000 nodes; this problem is too large for this capability"},
          // Eight variables, four equations, rows scaled by 1e-300 and 1e300
          // in turn: numbers of a thousand bits, whose size counts, so the
          // budget ends the search long before its node limit.
          {R"({"sense": "minimize", "c": [4, 0, 5, 0, 4, 3, 5, 5], "A": "-3e-300 -1e-300 -4e-300 -2e-300 5e-300 2e-300 -1e-300 -3e-300; 3e300 -4e300 5e300 -1e300 5e300 -5e300 4e300 1e300; -1e-300 -4e-300 -3e-300 -4e-300 3e-300 -3e-300 5e-300 5e-300; 4e300 -4e300 -1e300 3e300 -2e300 -4e300 4e300 -2e300; 0 -5e-300 -5e-300 3e-300 -5e-300 5e-300 1e-300 3e-300", "b": [-8e-300, -15e300, -17e-300, -4e300, -2e-300], "relations": ">=,=,=,=,="})",
           "branch and bound exceeded its work budget; this problem is too large for this capability"},
          {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [2], "relations": "<"})",
           "each constraint relation must be <=, >= or ="},
      });
}

// Searches whose paths run deep are answered within the node limit, not
// refused by the work budget: a node keeps one bound row per variable and
// side, so its relaxation is as small hundreds of branchings down as at the
// root. x + y <= 225.5 walks a path 450 branchings deep (refused before,
// each node holding every bound row of its path); the eight-variable program
// takes 3,739 nodes.
TEST(IntegerProgram, DeepSearchesAreAnswered) {
  const struct {
    const char* inputs;
    const char* optimum;
    const char* x;
    const char* nodes;
  } cases[] = {
      {R"({"sense": "maximize", "c": "1, 1", "A": "2 2; 1 -1", "b": "201, 0.5"})", "100.0", "[50.0,50.0]", "205"},
      {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [95.5]})", "95.0", "[95.0,0.0]", "385"},
      {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [225.5]})", "225.0", "[225.0,0.0]", "905"},
      {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [300.5]})", "300.0", "[300.0,0.0]", "1205"},
      {R"({"sense": "maximize", "c": [1, 1, 1], "A": [[1, 1, 1]], "b": [40.5]})", "40.0", "[40.0,0.0,0.0]", "3527"},
      {R"({"sense": "minimize", "c": [4, 0, 5, 0, 4, 3, 5, 5], "A": "-3 -1 -4 -2 5 2 -1 -3; 3 -4 5 -1 5 -5 4 1; -1 -4 -3 -4 3 -3 5 5; 4 -4 -1 3 -2 -4 4 -2; 0 -5 -5 3 -5 5 1 3", "b": [-8, -15, -17, -4, -2], "relations": ">=,=,=,=,="})",
       "1221.0", "[5.0,103.0,1.0,65.0,47.0,81.0,153.0,0.0]", "3739"},
  };
  for (const auto& c : cases) {
    const Answer a = ask(std::string(R"({"key": "integer_program", "inputs": )") + c.inputs + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "optimal_value"), c.optimum) << c.inputs;
    EXPECT_EQ(output_text(a, "x_one_optimal"), c.x) << c.inputs;
    EXPECT_EQ(output_text(a, "nodes"), c.nodes) << c.inputs;
  }
}

// The budget is the search's own: a lower limit that the caller set still
// ends the search with the runtime's error, and the caller's limit and flag
// are as they were after a refusal.
TEST(IntegerProgram, WorkBudgetKeepsTheCallersLimit) {
  const Problem runaway{"minimize", "1 0", "2 -2", "1", "="};
  work_limit() = work_counter() + 1000;
  work_limit_hit() = false;
  const Result<IntegerProgramOut> cut = solve(runaway, false);
  work_limit() = UINT64_MAX;
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(cut.error().message, "work limit");
  EXPECT_TRUE(work_limit_hit());
  work_limit_hit() = false;

  // A search in numbers of a thousand bits, refused by the budget the
  // soonest.
  const Problem wide_runaway{"minimize", "4 0 5 0 4 3 5 5",
                             "-3e-300 -1e-300 -4e-300 -2e-300 5e-300 2e-300 -1e-300 -3e-300;"
                             " 3e300 -4e300 5e300 -1e300 5e300 -5e300 4e300 1e300;"
                             " -1e-300 -4e-300 -3e-300 -4e-300 3e-300 -3e-300 5e-300 5e-300;"
                             " 4e300 -4e300 -1e300 3e300 -2e300 -4e300 4e300 -2e300;"
                             " 0 -5e-300 -5e-300 3e-300 -5e-300 5e-300 1e-300 3e-300",
                             "-8e-300 -15e300 -17e-300 -4e300 -2e-300", ">=,=,=,=,="};
  const Result<IntegerProgramOut> refused = solve(wide_runaway, false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, ErrorKind::Value);
  EXPECT_EQ(refused.error().message,
            "branch and bound exceeded its work budget; this problem is too large for this capability");
  EXPECT_EQ(work_limit(), UINT64_MAX);
  EXPECT_FALSE(work_limit_hit());
}

// The other branching rule meets many of the nodes the first one solved and
// takes their relaxations over; it counts the same work as solving them.
TEST(IntegerProgram, TheOtherRuleCountsSharedRelaxationsAsSolved) {
  const Problem problems[] = {
      {"minimize", "3 2", "1 1", "3.5", ">="},
      {"maximize", "5 4", "6 4; 1 2", "24 6"},
      {"maximize", "7 3 4 5", "3 2 2 4; 1 1 3 2", "10.5 8.2", nullptr},
  };
  const Problem other{"maximize", "1", "2", "3"};
  for (const Problem& p : problems) {
    ASSERT_TRUE(solve(other, false));  // another problem: nothing shared
    std::uint64_t start = work_counter();
    const Result<IntegerProgramOut> alone = solve(p, true);
    const std::uint64_t alone_work = work_counter() - start;
    ASSERT_TRUE(solve(p, false));
    start = work_counter();
    const Result<IntegerProgramOut> after = solve(p, true);
    const std::uint64_t after_work = work_counter() - start;
    EXPECT_EQ(lp_test::shown(after), lp_test::shown(alone)) << lp_test::shown(p.c);
    EXPECT_EQ(after_work, alone_work) << lp_test::shown(p.c);
  }
}

TEST(IntegerProgram, BranchAndBoundNodesAreNotHeldToTheUserLimit) {
  // Eleven rows leave room for one bound row under the user limit; the
  // optimum (x = 3, y = 3) lies two branchings down.
  std::string A = "1 1", b = "6.5", rel = "<=";
  for (int i = 0; i < 10; ++i) {
    A += "; 1 0";
    b += " 100";
    rel += " <=";
  }
  const Problem p{"maximize", "1 1", A, b, rel.c_str()};
  const Result<IntegerProgramOut> r = solve(p, false);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->optimal_value, 6.0);
}

// ---------------------------------------------------------------------------
// The check

IntegerProgramOut result_with(const char* x, double value) { return {value, floats(x), 5}; }

// The first rule finds these optima in 115, 7, 9 and 769 nodes; the other
// rule needs 2,343, 809, 3,417 and 1,877, many of them deep, which is more
// work than a first search may do. The check's second search has the work
// it needs, and the answers are shown. Optima as an independent MIP solver
// gives them.
TEST(IntegerProgramCheck, TheOtherRuleHasTheWorkItNeeds) {
  const struct {
    const char* inputs;
    const char* optimum;
  } cases[] = {
      {R"({"sense": "minimize", "c": "13, 11, 1, 20, 2, -20", "A": "-10 -19 11 -3 9 -17; -5 -20 -15 3 5 -16; -7 12 13 -8 -8 8; -20 -16 19 7 18 2", "b": "2, 16, 6, 43", "relations": "=,<=,<=,<="})",
       "-2.0"},
      {R"({"sense": "maximize", "c": "17, 19, -15, 2", "A": "6 15 1 -2; 3 -12 -12 11; 9 5 -12 -11", "b": "0, 41, 9"})",
       "23.0"},
      {R"({"sense": "maximize", "c": "-13, -2, 17, -15, 11", "A": "1 17 16 -5 15; 14 -5 0 0 3; -6 -1 12 12 5", "b": "58, 14, 3", "relations": "<=,>=,="})",
       "7.0"},
      {R"({"sense": "maximize", "c": "-9, 6, -16, -15, -6", "A": "-15 -20 13 15 13; 2 -11 -17 -3 19; 13 15 -15 5 -13", "b": "12, 58, 18", "relations": "<=,=,="})",
       "-50.0"},
  };
  for (const auto& c : cases) {
    const Answer a = ask(std::string(R"({"key": "integer_program", "inputs": )") + c.inputs + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "optimal_value"), c.optimum) << c.inputs;
  }
}

TEST(IntegerProgramCheck, RejectsTamperedAnswers) {
  struct Case {
    const char* what;
    Problem p;
    IntegerProgramOut result;
    double residual;
  };
  const Problem equality{"maximize", "1 1", "1 1", "2", "="};
  const Problem at_least{"minimize", "1 1", "1 1", "2", ">="};
  const Case cases[] = {
      {"the procedure's answer", kWorked, result_with("4 0", 20.0), 0.0},
      // Feasible and consistent, but the other rule finds 20.
      {"a worse integer point", kWorked, result_with("3 1", 19.0), 1.0 / 20.0},
      {"a value that x does not reach", kWorked, result_with("4 0", 21.0), 1.0 / 21.0},
      {"a fractional point", kWorked, result_with("4.5 0", 22.5), 0.5},
      {"a negative entry", kWorked, result_with("-1 0", -5.0), 25.0 / 20.0},
      {"an equality row missed from above", equality, result_with("3 0", 3.0), 0.5},
      {"an equality row missed from below", equality, result_with("1 0", 1.0), 0.5},
      // Only the re-solve's 2 against 3 counts: x + y >= 2 holds.
      {"a >= row is only broken from below", at_least, result_with("3 0", 3.0), 1.0 / 3.0},
  };
  for (const Case& t : cases) {
    const Result<double> r = check(t.p, t.result);
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    EXPECT_DOUBLE_EQ(*r, t.residual) << t.what;
  }
}

std::size_t cache_size() { return module_global(ModuleGlobal::IntegerProgramMemo).dict().entries.size(); }

void empty_cache() {
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  while (!cache.dict().entries.empty()) {
    const PyValue key = cache.dict().entries.front().key;
    ASSERT_TRUE(call_method(cache, "pop", {key}));
  }
}

// Programs whose first relaxation under the other branching rule lies on a
// path of fractional points without end (no integer point on it): searched
// from the reported optimum as its incumbent, every node of that path is cut
// by the bound test, and the check agrees at once. Searched from nothing it
// ran into its budget and withheld these right answers (optima confirmed by
// GLPK's branch and bound).
TEST(IntegerProgramCheck, TheOtherRuleSearchesFromTheReportedOptimum) {
  struct Case {
    const char* inputs;
    const char* optimum;
    const char* x;
  };
  const Case cases[] = {
      {R"({"sense": "maximize", "c": [-3, 7, -5], "A": [[9, -5, -4], [-2, 2, 0]], "b": [3, 4]})", "26.0",
       "[3.0,5.0,0.0]"},
      {R"({"sense": "minimize", "c": [7, 8, -1], "A": [[9, -2, -3]], "b": [-5], "relations": ">="})", "-1.0",
       "[0.0,0.0,1.0]"},
  };
  for (const Case& c : cases) {
    const Answer a = ask(std::string(R"({"key": "integer_program", "inputs": )") + c.inputs + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "optimal_value"), c.optimum) << c.inputs;
    EXPECT_EQ(output_text(a, "x_one_optimal"), c.x) << c.inputs;
  }
  // A worse integer point, though feasible and consistent, is no optimum:
  // from it the other rule finds a better one.
  const Problem first{"maximize", "-3 7 -5", "9 -5 -4; -2 2 0", "3 4"};
  const Problem second{"minimize", "7 8 -1", "9 -2 -3", "-5", ">="};
  for (const auto& [problem, worse] :
       {std::pair{first, result_with("2 4 0", 22.0)}, std::pair{second, result_with("0 0 0", 0.0)}}) {
    empty_cache();
    const Result<double> r = check(problem, worse);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_GT(*r, 1e-9);
  }
  empty_cache();
}

// Right answers the other rule could not confirm in time: the first's
// relaxations hover just below the next value integer points take (108 +
// 1 - 1/108 when the bound is 108 and more); the second's sink along a
// path of 1,147 nodes, each deeper than the last; the third's needs 9,071
// nodes where the first rule settles it in 53; in the fourth two variables
// of no cost move without end along the equation, so that the rule's own
// choice branches on them for ever at the relaxation's value 87 and never
// on x1 = 29/3, which holds it up (the optimum is 81: 9x1 + 7x3 with
// 3x1 + 6x3 <= 29 is at most 81 over integers). The others' optima as an
// independent MIP solver gives them.
TEST(IntegerProgramCheck, ProvesOptimaTheOtherRuleReachesSlowly) {
  const struct {
    const char* inputs;
    const char* optimum;
    const char* x;
  } cases[] = {
      {R"({"sense": "maximize", "c": [108, 1, 1], "A": [[1, 1, 1], [108, 0, 0]], "b": [108, 1]})", "108.0",
       "[0.0,108.0,0.0]"},
      {R"({"sense": "maximize", "c": [108, 1, 1], "A": [[1, 1, 1], [108, 0, 0]], "b": [1e300, 1]})", "1e300",
       "[0.0,1e300,0.0]"},
      {R"({"sense": "minimize", "c": [-3, -3, -1, 8, 2, 6], "A": "7 2 6 9 -4 -1; 3 9 0 -1 -5 7; -2 -3 -1 3 -1 1; -3 -5 9 7 -2 -4; 2 3 -3 -5 2 3; -2 0 8 4 3 -2", "b": [22, 43, 14, 4, -10, -5], "relations": "=,=,=,>=,>=,>="})",
       "921.0", "[0.0,0.0,49.0,28.0,109.0,88.0]"},
      {R"({"sense": "minimize", "c": [-0.98, 4, -2.76, -5.2, 5.67, -2.3, -0.55, 2.8], "A": "-1 2.2 0 6 3.3 0 -5 0; 2.71 6 0 -0.25 0 0 0 0; 2.4 5.4 0 -1.6 -0.5 5 2 0; 1 1 1 1 1 1 1 1", "b": [39.7, 36.3, 57.6, 34], "relations": "<=,=,<=,<="})",
       "-70.1", "[5.0,4.0,20.0,5.0,0.0,0.0,0.0,0.0]"},
      {R"({"sense": "maximize", "c": [9.0, -2e+235, 7.0, 0.0, -6.0, 0.0], "A": [[0.0, 8.0, -6.0, 0.0, 0.0, -5.0], [0.0, 3.0, -7.0, 1.0, -6.0, -4.0], [-1.0, 0.0, 7.0, -7.0, -1.0, 8.0], [3.0, 0.0, 6.0, 0.0, 0.0, 0.0]], "b": [-30.0, -59.0, 2.0, 29.0], "relations": "<=,<=,=,<="})",
       "81.0", "[9.0,0.0,0.0,27.0,0.0,25.0]"},
  };
  for (const auto& c : cases) {
    const Answer a = ask(std::string(R"({"key": "integer_program", "inputs": )") + c.inputs + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_text(a, "optimal_value"), c.optimum) << c.inputs;
    EXPECT_EQ(output_text(a, "x_one_optimal"), c.x) << c.inputs;
  }
}

// Over integer points the objective takes only multiples of its
// coefficients' gcd; the check cuts a node whose relaxation cannot reach the
// next one. A better point that lies exactly one step beyond the reported
// one, whose node's relaxation reaches that step exactly, is still found.
TEST(IntegerProgramCheck, TheLatticeCutKeepsEveryBetterPoint) {
  const struct {
    const char* what;
    Problem p;
    const char* x;
    double value;
  } cases[] = {
      // The relaxation 2 is the next whole value above 1.
      {"a relaxation that reaches the next value exactly", {"maximize", "1 1", "1 1", "2"}, "1 0", 1.0},
      // Values are multiples of 0.01: (1, 2) gives 0.07 against 0.06.
      {"one hundredth better", {"maximize", "0.03 0.02", "1 1; 2 0", "3 3"}, "0 3", 0.06},
      // Multiples of 2: (2, 1) gives 8, the relaxation's value, against 6.
      {"a step of the coefficients' gcd", {"maximize", "2 4", "1 1; 1 2", "3 4"}, "3 0", 6.0},
      // Multiples of 0.25: (2, 0) gives -1 against -0.75.
      {"a minimum one step lower", {"minimize", "-0.5 -0.25", "1 1", "2.5"}, "1 1", -0.75},
  };
  for (const auto& t : cases) {
    empty_cache();
    const Result<double> r = check(t.p, result_with(t.x, t.value));
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    EXPECT_GT(*r, 1e-9) << t.what;
  }
  empty_cache();
}

TEST(IntegerProgramCheck, CancellingTermsAreMeasuredAtTheirOwnSize) {
  // 0.7x - 0.5y - 0.8z >= 0 is tight at (7e8, 7e8, 1.75e8): terms near 5e8
  // whose float rounding alone exceeds 1e-9 of the right-hand side 0.
  const Problem big{"maximize", "1 1 1", "0.7 -0.5 -0.8; 1 0 0; 0 1 0; 0 0 1", "0 700000000 700000000 700000000",
                    ">= <= <= <="};
  const Answer a = ask(
      R"({"key": "integer_program", "inputs": {"sense": "maximize", "c": [1, 1, 1], "A": [[0.7, -0.5, -0.8], [1, 0, 0], [0, 1, 0], [0, 0, 1]], "b": [0, 7e8, 7e8, 7e8], "relations": ">= <= <= <="}})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "x_one_optimal"), "[700000000.0,700000000.0,175000000.0]");

  struct Case {
    const char* what;
    const char* x;
    double value;
    bool accepted;
  };
  const Case cases[] = {
      {"the procedure's answer", "700000000 700000000 175000000", 1575000000.0, true},
      {"z one too many breaks the row by 0.8", "700000000 700000000 175000001", 1575000001.0, false},
      {"a value the other rule does not find", "700000000 700000000 175000000", 1575000010.0, false},
  };
  for (const Case& t : cases) {
    const Result<double> r = check(big, result_with(t.x, t.value));
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    const double residual = *r;
    EXPECT_EQ(residual <= 1e-9, t.accepted) << t.what << ": " << residual;
  }
}

TEST(IntegerProgramCheck, ResolvesEachProblemOncePerThread) {
  empty_cache();

  EXPECT_FALSE(check(kWorked, result_with("", 20.0))) << "an empty point is a check error";
  EXPECT_EQ(cache_size(), 0u) << "a result without a solution is rejected before the re-solve";

  std::uint64_t before = work_counter();
  ASSERT_TRUE(check(kWorked, result_with("4 0", 20.0)));
  const std::uint64_t first = work_counter() - before;
  EXPECT_EQ(cache_size(), 1u);

  before = work_counter();
  ASSERT_TRUE(check(kWorked, result_with("4 0", 20.0)));
  const std::uint64_t second = work_counter() - before;
  EXPECT_EQ(cache_size(), 1u);
  EXPECT_LT(second * 10, first) << "the second check reads the stored value";
}

TEST(IntegerProgramCheck, AStoredRefusalWithholdsTheAnswer) {
  empty_cache();
  // The repr of the inputs (sense, c, A, b, relations) and of the point the
  // search starts from.
  const std::string key = "('maximize', [5.0, 4.0], [[6.0, 4.0], [1.0, 2.0]], [24.0, 6.0], None, [4.0, 0.0])";
  ASSERT_TRUE(set_item(module_global(ModuleGlobal::IntegerProgramMemo), PyValue(key), PyValue()));
  const Result<double> r = check(kWorked, result_with("4 0", 20.0));
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, 1.0);
  empty_cache();
}

TEST(IntegerProgramCheck, KeepsTheNewest256Problems) {
  empty_cache();
  const auto check_one = [](int k) {
    const Problem problem{"maximize", "1", "1", std::to_string(k)};
    const Result<double> r = check(problem, result_with(std::to_string(k).c_str(), k));
    ASSERT_TRUE(r) << k << ": " << r.error().message;
    EXPECT_EQ(*r, 0.0) << k;
  };
  for (int k = 0; k < 256; ++k) check_one(k);
  EXPECT_EQ(cache_size(), 256u);
  const std::string first = value_str(module_global(ModuleGlobal::IntegerProgramMemo).dict().entries.front().key);
  check_one(256);
  EXPECT_EQ(cache_size(), 256u);
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  EXPECT_FALSE(*py_in(cache, PyValue(first))) << "the oldest problem goes";
  check_one(0);
  EXPECT_EQ(value_str(cache.dict().entries.back().key), first) << "and is solved again";
  empty_cache();
}

}  // namespace
}  // namespace tarnek
