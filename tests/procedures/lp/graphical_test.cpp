// The corner-point method: corners and rays of the region, the capability
// over them, and the check that recomputes the corners.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using capability_test::ask;
using capability_test::output_symbols;
using capability_test::output_text;
using capability_test::request_text;
using lp_test::Program;
using lp_test::expect_refusals;
using lp_test::floats;
using lp_test::matrix;
using lp_test::shown;
using lp_test::worked_program;

// A text that parse_relations refuses comes back as an empty list and its message is dropped, so
// the texts used here have to be valid. One relation stands for every row: "<=" with three rows is
// how the worked example is written below.
std::vector<std::string> relation_list(const char* text, std::size_t rows) {
  const Result<std::vector<std::string>> r = parse_relations(text, rows);
  return r ? *r : std::vector<std::string>();
}

// The whole result is compared as text, so the order of corners and rays counts as well as their
// values. The corners are expected by rising x, then rising y. A refusal would show as "error:
// ..." and fail its case as a plain mismatch.
TEST(GraphicalCorners, VerticesAndRecessionDirections) {
  struct Case {
    const char* what;
    const char* A;
    const char* b;
    const char* rel;
    const char* expected;
  };
  // x >= 0 and y >= 0 hold without being written as rows, which is why (0, 0) can be a corner. In
  // the first case x = 4 and 2y = 12 meet at (4, 6), but 3*4 + 2*6 = 24 breaks the third row, so
  // that point is missing. In the case y <= 5, the row and the axis y = 0 both run along (1, 0),
  // which gives that direction twice. In the decimal case x + 2y = 0.3 meets x = 0 at exactly
  // 3/20.
  const Case cases[] = {
      {"bounded region; the infeasible meeting points are dropped", "1 0; 0 2; 3 2", "4 12 18",
       "<=", "([(F(0), F(0)), (F(0), F(6)), (F(2), F(6)), (F(4), F(0)), (F(4), F(3))], [])"},
      {"x - y >= 1 runs off along (1, 0) and (1, 1)", "1 -1", "1",
       ">=", "([(F(1), F(0))], [(F(1), F(0)), (F(1), F(1))])"},
      {"contradictory rows", "1 1; 1 1", "2 5", "<= >=", "([], [])"},
      {"two >= rows", "1 1; 1 3", "4 6",
       ">=", "([(F(0), F(4)), (F(3), F(1)), (F(6), F(0))], [(F(1), F(0)), (F(0), F(1))])"},
      {"a direction may appear twice", "0 1", "5",
       "<=", "([(F(0), F(0)), (F(0), F(5))], [(F(1), F(0)), (F(1), F(0))])"},
      {"a zero row that removes nothing", "0 0; 1 1", "1 2", "<=", "([(F(0), F(0)), (F(0), F(2)), (F(2), F(0))], [])"},
      {"a zero row no point satisfies; the rays ignore right-hand sides", "0 0", "-1",
       "<=", "([], [(F(1), F(0)), (F(0), F(1))])"},
      {"an equality line", "1 1", "2", "=", "([(F(0), F(2)), (F(2), F(0))], [])"},
      {"three lines through (1, 1) give one corner", "1 1; 1 0; 0 1", "2 1 1",
       "<=", "([(F(0), F(0)), (F(0), F(1)), (F(1), F(0)), (F(1), F(1))], [])"},
      {"decimals are exact", "1 2; 1 0", "0.3 0.1",
       "<=", "([(F(0), F(0)), (F(0), F(3/20)), (F(1/10), F(0)), (F(1/10), F(1/10))], [])"},
  };
  for (const Case& t : cases) {
    const InputMatrix A = matrix(t.A);
    // The relations are sized by the matrix just built, so a case may give one relation for
    // several rows or one for each row.
    const Result<Corners> r = graphical_corners(A, floats(t.b), relation_list(t.rel, A.size()));
    EXPECT_EQ(shown(r), t.expected) << t.what;
  }
}

// Two kinds of failure are kept apart. An infinite or NaN entry is a Value error with a message,
// while a row with one coefficient is an Index error whose message is empty. 1e308 * 10 overflows
// a double and so supplies the infinity.
TEST(GraphicalCorners, BadNumbersAndShortRows) {
  struct Case {
    InputMatrix A;
    std::vector<double> b;
    ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {{{1.0, 1e308 * 10}}, {1.0}, ErrorKind::Value, "every number must be finite"},
      {{{1.0, 1.0}}, {std::nan("")}, ErrorKind::Value, "every number must be finite"},
      {{{1.0}}, {1.0}, ErrorKind::Index, ""},
  };
  const std::vector<std::string> rel{"<="};
  for (const Case& t : cases) {
    const Result<Corners> r = graphical_corners(t.A, t.b, rel);
    // The error may be read only once the result is known to be one, so this has to stop the test
    // rather than merely record a failure.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, t.kind);
    EXPECT_EQ(r.error().message, t.message);
  }
}

// ---------------------------------------------------------------------------
// The capability

constexpr const char* kGraphical = "lp_two_variable_graphical";

// These requests go through the engine as JSON. The symbols x and y are expected only where
// solution_unique is "yes"; with several optimal corners, or a ray along which the objective is
// level, there is no single point to report.
TEST(GraphicalLp, Answers) {
  struct Case {
    const char* inputs;
    const char* symbols;
    const char* value;
    const char* optimal_corners;
    const char* corners;
    const char* unique;
  };
  // In the second case 2x + 4y is 16 at both (0, 4) and (5, 1.5), so both corners are listed and
  // the solution is not unique.
  const Case cases[] = {
      {R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})",
       "optimal_value optimal_corners corner_points x y solution_unique", "36.0", "[[2.0,6.0]]",
       "[[0.0,0.0],[0.0,6.0],[2.0,6.0],[4.0,0.0],[4.0,3.0]]", "\"yes\""},
      {R"({"sense": "maximize", "c": [2, 4], "A": [[1, 2], [1, 0]], "b": [8, 5]})",
       "optimal_value optimal_corners corner_points solution_unique", "16.0", "[[0.0,4.0],[5.0,1.5]]",
       "[[0.0,0.0],[0.0,4.0],[5.0,0.0],[5.0,1.5]]", "\"no\""},
      // The objective worsens along both rays.
      {R"({"sense": "minimize", "c": [1, 1], "A": [[1, -1]], "b": [1], "relations": ">="})",
       "optimal_value optimal_corners corner_points x y solution_unique", "1.0", "[[1.0,0.0]]", "[[1.0,0.0]]",
       "\"yes\""},
      // One optimal corner, but the objective is level along the ray (1, 0).
      {R"({"sense": "minimize", "c": [0, 1], "A": [[1, -1]], "b": [1], "relations": ">="})",
       "optimal_value optimal_corners corner_points solution_unique", "0.0", "[[1.0,0.0]]", "[[1.0,0.0]]", "\"no\""},
      {R"({"sense": "maximize", "c": [1, 2], "A": [[1, 1], [1, -1]], "b": [2, 0], "relations": "="})",
       "optimal_value optimal_corners corner_points x y solution_unique", "3.0", "[[1.0,1.0]]", "[[1.0,1.0]]",
       "\"yes\""},
      // 1/10 and 1/5 exactly: both corners have the value 4/5.
      {R"({"sense": "maximize", "c": [0.1, 0.2], "A": [[1, 2], [1, 0]], "b": [8, 5]})",
       "optimal_value optimal_corners corner_points solution_unique", "0.8", "[[0.0,4.0],[5.0,1.5]]",
       "[[0.0,0.0],[0.0,4.0],[5.0,0.0],[5.0,1.5]]", "\"no\""},
  };
  for (const Case& t : cases) {
    const Answer a = ask(request_text(kGraphical, t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << t.inputs << ": " << a.message;
    EXPECT_EQ(output_symbols(a), t.symbols) << t.inputs;
    EXPECT_EQ(output_text(a, "optimal_value"), t.value) << t.inputs;
    EXPECT_EQ(output_text(a, "optimal_corners"), t.optimal_corners) << t.inputs;
    EXPECT_EQ(output_text(a, "corner_points"), t.corners) << t.inputs;
    EXPECT_EQ(output_text(a, "solution_unique"), t.unique) << t.inputs;
  }
  // The loop checks only that x and y are present, by their names. Their values are read here for
  // the worked example, whose optimum is 3*2 + 5*6 = 36.
  const Answer worked = ask(request_text(kGraphical, cases[0].inputs));
  EXPECT_EQ(output_text(worked, "x"), "2.0");
  EXPECT_EQ(output_text(worked, "y"), "6.0");
}

// Each message is written without the capability's name and the final full stop, which
// expect_refusals adds. The unbounded case has a corner at (1, 0), but x + y keeps growing along
// the ray (1, 0).
TEST(GraphicalLp, Refusals) {
  expect_refusals(
      kGraphical, "Two-variable linear program (graphical corner-point method)",
      {
          // The variable count is tested before the sense and the relations.
          {R"({"sense": "maximize", "c": [1, 1, 1], "A": [[1, 1, 1]], "b": [1], "relations": "<"})",
           "the graphical method takes exactly 2 variables"},
          {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 5], "relations": "<= >="})",
           "the constraints are infeasible: no point satisfies all of them"},
          {R"({"sense": "maximize", "c": [1, 1], "A": [[1, -1]], "b": [1], "relations": ">="})",
           "the objective is unbounded on the feasible region: there is no finite optimum"},
          {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [1], "relations": "=>="})",
           "each constraint relation must be <=, >= or ="},
      });
}

// ---------------------------------------------------------------------------
// The check

GraphicalOut graphical_result(double value, std::vector<std::vector<double>> optimal_corners) {
  // The last three fields are the same in every result built here. Cases with other corners still
  // expect 0.0, so the residual must not depend on these fields.
  return {value, std::move(optimal_corners), {}, 2.0, 6.0};
}

Result<double> check(const Program& program, const GraphicalOut& out) {
  return check_lp_two_variable_graphical(program.in(), out);
}

// The residual is the largest single miss, not a sum. For (4.5, 0) the objective misses by 22.5/36
// = 0.625 and the row x <= 4 by at most 0.5/4 = 0.125, and 0.625 is expected. Corners missing from
// the list add nothing; only those reported are measured.
TEST(GraphicalLpCheck, RejectsTamperedAnswers) {
  struct Case {
    const char* what;
    Program inputs;
    GraphicalOut result;
    double residual;
  };
  const Program two_optima("maximize", "2 4", "1 2; 1 0", "8 5");
  // A zero objective leaves the row as the only source of a residual. At x = 0.75 the row x <=
  // 0.25 is exceeded by 0.5, and 0.5 is expected, not 0.5/0.25 = 2: a small right-hand side does
  // not magnify the miss.
  const Program small_rhs("maximize", "0 0", "1 0", "0.25");
  const Program infeasible("maximize", "1 1", "1 1; 1 1", "2 5", "<= >=");
  const Case cases[] = {
      {"the procedure's answer", worked_program(), graphical_result(36.0, {floats("2 6")}), 0.0},
      {"a wrong value", worked_program(), graphical_result(35.0, {floats("2 6")}), 1.0 / 36.0},
      // (4, 3) is a corner, but its objective is 27, not 36.
      {"a wrong corner", worked_program(), graphical_result(36.0, {floats("4 3")}), 9.0 / 36.0},
      // (4.5, 0) lies outside x <= 4 by 0.5; its objective 13.5 counts too.
      {"a corner outside a row", worked_program(), graphical_result(36.0, {floats("4.5 0")}), 22.5 / 36.0},
      {"a corner outside a small row", small_rhs, graphical_result(0.0, {floats("0.75 0")}), 0.5},
      {"only one of two optimal corners", two_optima, graphical_result(16.0, {floats("0 4")}), 0.0},
      {"no optimal corners", worked_program(), graphical_result(36.0, {}), 0.0},
      {"an infeasible problem", infeasible, graphical_result(2.0, {}), 1.0},
      // Without a corner the objective is never read, so a short c is no error.
      {"an infeasible problem with one objective coefficient", Program("maximize", "1", "1 1; 1 1", "2 5", "<= >="),
       graphical_result(2.0, {}), 1.0},
  };
  for (const Case& t : cases) {
    const Result<double> r = check(t.inputs, t.result);
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    // Expected values such as 1.0 / 36.0 are rounded doubles, so a few units in the last place are
    // allowed.
    EXPECT_DOUBLE_EQ(*r, t.residual) << t.what;
  }
}

// Near 4.7e17 neighbouring doubles lie 64 apart, so rounding alone can exceed the right-hand side
// 2.7. The check has to allow for that and still notice a real change.
TEST(GraphicalLpCheck, CancellingTermsAreMeasuredAtTheirOwnSize) {
  // 987000000x - 888300000y <= 2.7 meets x + y <= 1e9 near (4.7e8, 5.3e8):
  // the left-hand side is a difference of terms near 4.7e17.
  const char* inputs =
      R"({"sense": "maximize", "c": [1, -0.9], "A": [[987000000, -888300000], [1, 1]], "b": [2.7, 1e9]})";
  const Answer a = ask(request_text(kGraphical, inputs));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;

  const Program problem("maximize", "1 -0.9", "987000000 -888300000; 1 1", "2.7 1e9");
  const Result<GraphicalOut> own = lp_two_variable_graphical(problem.in());
  ASSERT_TRUE(own) << own.error().message;
  // The objective is the first row divided by 987000000, so the optimum is 2.7/987000000, about
  // 2.7e-9. An error of 1e-6 is therefore large beside the value, though tiny beside the row's
  // terms. Moving x by 1e-6 raises the row's left-hand side by about 987, far past 2.7.
  const double value = own->optimal_value;
  const std::vector<double> corner = own->optimal_corners.at(0);
  struct Case {
    const char* what;
    GraphicalOut result;
    bool accepted;
  };
  const Case cases[] = {
      {"the procedure's answer", *own, true},
      {"a stated value off by 1e-6", graphical_result(value + 1e-6, {corner}), false},
      {"a corner moved by 1e-6 across the first row", graphical_result(value, {{corner[0] + 1e-6, corner[1]}}), false},
  };
  for (const Case& t : cases) {
    const Result<double> r = check(problem, t.result);
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    // Only the side of 1e-9 on which the residual falls is tested, since its exact size depends on
    // rounding.
    EXPECT_EQ(*r <= 1e-9, t.accepted) << t.what << ": " << *r;
  }
}

// With a zero objective only the row counts. A miss of 1 against the right-hand side 2 gives 0.5,
// whether x is 3 or 1. An equality is broken from both sides, an inequality from one.
TEST(GraphicalLpCheck, RelationsPenaliseTheirOwnSide) {
  struct Case {
    const char* relations;
    const char* corner;
    double residual;
  };
  // max 0 over x (rel) 2; the reported corner's x against 2.
  const Case cases[] = {
      {"=", "3 0", 0.5},  {"=", "1 0", 0.5},  {">=", "3 0", 0.0},
      {">=", "1 0", 0.5}, {"<=", "3 0", 0.5}, {"<=", "1 0", 0.0},
  };
  for (const Case& t : cases) {
    const Result<double> r =
        check(Program("maximize", "0 0", "1 0", "2", t.relations), graphical_result(0.0, {floats(t.corner)}));
    ASSERT_TRUE(r) << t.relations << " " << t.corner;
    EXPECT_DOUBLE_EQ(*r, t.residual) << t.relations << " " << t.corner;
  }
}

TEST(GraphicalLpCheck, TheWorkLimitIsNotTakenForAFailedRecomputation) {
  // Other failures of the recomputation give the residual 1.0; running out
  // of work is the check's own failure.
  work_limit() = work_counter() + 5;
  // The flag is cleared before the call so that it starts without a hit left by earlier work.
  work_limit_hit() = false;
  const Result<double> r = check(worked_program(), graphical_result(36.0, {floats("2 6")}));
  // The limit and the flag are shared state, so both are restored before the assertions. A failing
  // ASSERT leaves the test at once and would otherwise leave later tests with almost no work to
  // spend.
  work_limit() = UINT64_MAX;
  work_limit_hit() = false;
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(r.error().message, "work limit");

  // An infinite coefficient makes the recomputation fail for a reason other than work, so the
  // check itself succeeds and reports the residual 1.0.
  Program bad_number = worked_program();
  bad_number.A[0][1] = std::numeric_limits<double>::infinity();
  const Result<double> refused = check(bad_number, graphical_result(36.0, {}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, 1.0);
}

// A corner of three numbers cannot be measured at all, so the check returns an error instead of a
// residual.
TEST(GraphicalLpCheck, ACornerThatIsNotAPairIsACheckError) {
  const Result<double> r = check(worked_program(), graphical_result(36.0, {floats("2 6 1")}));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "unpack");
}

}  // namespace
}  // namespace tarnek
