// The corner-point method: corners and rays of the region, the capability
// over them, and the check that recomputes the corners.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using capability_test::request_text;
using lp_test::ask;
using lp_test::expect_refusals;
using lp_test::float_matrix;
using lp_test::float_row;
using lp_test::output_symbols;
using lp_test::output_text;
using lp_test::shown;
using lp_test::worked_inputs;

PyValue relation_list(const char* text, std::size_t rows) {
  const PyResult r = parse_relations(PyValue(text), static_cast<std::int64_t>(rows));
  return r ? *r : PyValue();
}

TEST(GraphicalCorners, VerticesAndRecessionDirections) {
  struct Case {
    const char* what;
    const char* A;
    const char* b;
    const char* rel;
    const char* expected;
  };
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
    const PyValue A = float_matrix(t.A);
    const PyResult r = graphical_corners(float_row("3 5"), A, float_row(t.b), relation_list(t.rel, A.items().size()));
    EXPECT_EQ(shown(r), t.expected) << t.what;
  }
}

TEST(GraphicalCorners, TheObjectiveHasNoEffect) {
  const PyValue A = float_matrix("1 0; 0 2; 3 2"), b = float_row("4 12 18");
  const PyValue rel = relation_list("<=", 3);
  EXPECT_EQ(shown(graphical_corners(float_row("3 5"), A, b, rel)), shown(graphical_corners(PyValue(), A, b, rel)));
}

TEST(GraphicalCorners, BadNumbersAndShortRows) {
  struct Case {
    PyValue A;
    PyValue b;
    ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {list_of({list_of({1.0, 1e308 * 10})}), float_row("1"), ErrorKind::Value, "every number must be finite"},
      {float_matrix("1 1"), list_of({true}), ErrorKind::Value, "expected a number"},
      {list_of({list_of({1.0})}), float_row("1"), ErrorKind::Index, ""},
  };
  for (const Case& t : cases) {
    const PyResult r = graphical_corners(PyValue(), t.A, t.b, list_of({"<="}));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, t.kind);
    EXPECT_EQ(r.error().message, t.message);
  }
}

// ---------------------------------------------------------------------------
// The capability

constexpr const char* kGraphical = "lp_two_variable_graphical";

TEST(GraphicalLp, Answers) {
  struct Case {
    const char* inputs;
    const char* symbols;
    const char* value;
    const char* optimal_corners;
    const char* corners;
    const char* unique;
  };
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
  const Answer worked = ask(request_text(kGraphical, cases[0].inputs));
  EXPECT_EQ(output_text(worked, "x"), "2.0");
  EXPECT_EQ(output_text(worked, "y"), "6.0");
}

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

PyValue graphical_result(double value, PyValue optimal_corners) {
  return dict_of({{"optimal_value", value},
                  {"optimal_corners", optimal_corners},
                  {"corner_points", list_of({})},
                  {"solution_unique", "yes"}});
}

TEST(GraphicalLpCheck, RejectsTamperedAnswers) {
  struct Case {
    const char* what;
    PyValue inputs;
    PyValue result;
    double residual;
  };
  const PyValue two_optima = dict_of(
      {{"sense", "maximize"}, {"c", float_row("2 4")}, {"A", float_matrix("1 2; 1 0")}, {"b", float_row("8 5")}});
  const PyValue small_rhs =
      dict_of({{"sense", "maximize"}, {"c", float_row("0 0")}, {"A", float_matrix("1 0")}, {"b", float_row("0.25")}});
  const Case cases[] = {
      {"the procedure's answer", worked_inputs(), graphical_result(36.0, list_of({float_row("2 6")})), 0.0},
      {"a wrong value", worked_inputs(), graphical_result(35.0, list_of({float_row("2 6")})), 1.0 / 36.0},
      // (4, 3) is a corner, but its objective is 27, not 36.
      {"a wrong corner", worked_inputs(), graphical_result(36.0, list_of({float_row("4 3")})), 9.0 / 36.0},
      // (4.5, 0) lies outside x <= 4 by 0.5; its objective 13.5 counts too.
      {"a corner outside a row", worked_inputs(), graphical_result(36.0, list_of({float_row("4.5 0")})), 22.5 / 36.0},
      {"a corner outside a small row", small_rhs, graphical_result(0.0, list_of({float_row("0.75 0")})), 0.5},
      {"only one of two optimal corners", two_optima, graphical_result(16.0, list_of({float_row("0 4")})), 0.0},
      {"no optimal corners", worked_inputs(), dict_of({{"optimal_value", 36.0}}), 0.0},
      {"an infeasible problem",
       dict_of({{"sense", "maximize"},
                {"c", float_row("1 1")},
                {"A", float_matrix("1 1; 1 1")},
                {"b", float_row("2 5")},
                {"relations", "<= >="}}),
       graphical_result(2.0, list_of({})), 1.0},
      // Without a corner the objective is never read, so a short c is no error.
      {"an infeasible problem with one objective coefficient",
       dict_of({{"sense", "maximize"},
                {"c", float_row("1")},
                {"A", float_matrix("1 1; 1 1")},
                {"b", float_row("2 5")},
                {"relations", "<= >="}}),
       graphical_result(2.0, list_of({})), 1.0},
  };
  for (const Case& t : cases) {
    const PyResult r = check_lp_two_variable_graphical(t.inputs, t.result);
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    EXPECT_DOUBLE_EQ(r->get_float(), t.residual) << t.what;
  }
}

TEST(GraphicalLpCheck, CancellingTermsAreMeasuredAtTheirOwnSize) {
  // 987000000x - 888300000y <= 2.7 meets x + y <= 1e9 near (4.7e8, 5.3e8):
  // the left-hand side is a difference of terms near 4.7e17.
  const char* inputs =
      R"({"sense": "maximize", "c": [1, -0.9], "A": [[987000000, -888300000], [1, 1]], "b": [2.7, 1e9]})";
  const Answer a = ask(request_text(kGraphical, inputs));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;

  const PyValue problem = dict_of({{"sense", "maximize"},
                                   {"c", float_row("1 -0.9")},
                                   {"A", float_matrix("987000000 -888300000; 1 1")},
                                   {"b", float_row("2.7 1e9")}});
  const PyResult own =
      lp_two_variable_graphical(PyValue("maximize"), float_row("1 -0.9"), float_matrix("987000000 -888300000; 1 1"),
                                float_row("2.7 1e9"), PyValue());
  ASSERT_TRUE(own) << own.error().message;
  const PyValue value = *get_item(*own, PyValue("optimal_value"));
  const PyValue corner = *get_item(*get_item(*own, PyValue("optimal_corners")), PyValue(0));
  struct Case {
    const char* what;
    PyValue result;
    bool accepted;
  };
  const Case cases[] = {
      {"the procedure's answer", *own, true},
      {"a stated value off by 1e-6", graphical_result(value.get_float() + 1e-6, list_of({corner})), false},
      {"a corner moved by 1e-6 across the first row",
       graphical_result(value.get_float(),
                        list_of({list_of({corner.items()[0].get_float() + 1e-6, corner.items()[1]})})),
       false},
  };
  for (const Case& t : cases) {
    const PyResult r = check_lp_two_variable_graphical(problem, t.result);
    ASSERT_TRUE(r) << t.what << ": " << r.error().message;
    EXPECT_EQ(r->get_float() <= 1e-9, t.accepted) << t.what << ": " << r->get_float();
  }
}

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
    const PyValue inputs = dict_of({{"sense", "maximize"},
                                    {"c", float_row("0 0")},
                                    {"A", float_matrix("1 0")},
                                    {"b", float_row("2")},
                                    {"relations", t.relations}});
    const PyResult r = check_lp_two_variable_graphical(inputs, graphical_result(0.0, list_of({float_row(t.corner)})));
    ASSERT_TRUE(r) << t.relations << " " << t.corner;
    EXPECT_DOUBLE_EQ(r->get_float(), t.residual) << t.relations << " " << t.corner;
  }
}

TEST(GraphicalLpCheck, TheWorkLimitIsNotTakenForAFailedRecomputation) {
  // Other failures of the recomputation give the residual 1.0; running out
  // of work is the check's own failure.
  work_limit() = work_counter() + 5;
  work_limit_hit() = false;
  const PyResult r =
      check_lp_two_variable_graphical(worked_inputs(), graphical_result(36.0, list_of({float_row("2 6")})));
  work_limit() = UINT64_MAX;
  work_limit_hit() = false;
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(r.error().message, "work limit");

  const PyResult bad_number = check_lp_two_variable_graphical(dict_of({{"sense", "maximize"},
                                                                       {"c", float_row("3 5")},
                                                                       {"A", list_of({list_of({1.0, true})})},
                                                                       {"b", float_row("4")}}),
                                                              graphical_result(36.0, list_of({})));
  ASSERT_TRUE(bad_number);
  EXPECT_EQ(bad_number->get_float(), 1.0);
}

TEST(GraphicalLpCheck, ACornerThatIsNotAPairIsACheckError) {
  const PyResult r =
      check_lp_two_variable_graphical(worked_inputs(), graphical_result(36.0, list_of({float_row("2 6 1")})));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "unpack");
}

}  // namespace
}  // namespace tarnek
