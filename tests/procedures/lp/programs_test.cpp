// linear_program and lp_shadow_prices through the engine, and the
// optimality certificate that stands between their results and the user.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "procedures/lp/capabilities.h"

namespace tarnek {
namespace {

using capability_test::ask;
using capability_test::output_symbols;
using capability_test::output_text;
using capability_test::request_text;
using lp_test::floats;
using lp_test::Program;
using lp_test::worked_program;

constexpr const char* kWorkedExample =
    R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})";

TEST(LinearProgram, WorkedExampleFromBothCapabilities) {
  for (const char* key : {"linear_program", "lp_shadow_prices"}) {
    const Answer a = ask(request_text(key, kWorkedExample));
    ASSERT_EQ(a.outcome, Outcome::Solved) << key << ": " << a.message;
    EXPECT_EQ(output_symbols(a), "optimal_value x solution_unique shadow_prices") << key;
    EXPECT_EQ(output_text(a, "optimal_value"), "36.0") << key;
    EXPECT_EQ(output_text(a, "x"), "[2.0,6.0]") << key;
    EXPECT_EQ(output_text(a, "solution_unique"), "\"yes\"") << key;
    EXPECT_EQ(output_text(a, "shadow_prices"), "[0.0,1.5,1.0]") << key;
    ASSERT_TRUE(a.value.has_value());
    EXPECT_EQ(*a.value, 36.0);
  }
}

TEST(LinearProgram, KeysNameOneOptimumAmongSeveral) {
  struct Case {
    const char* inputs;
    const char* symbols;
    const char* solution;
    const char* duals;
  };
  const Case cases[] = {
      // An optimal edge: the point is one of many, the dual is unique.
      {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1]], "b": [2]})",
       "optimal_value x_one_optimal solution_unique shadow_prices", "[2.0,0.0]", "[1.0]"},
      // A degenerate vertex: the point is unique, the duals are not.
      {R"({"sense": "maximize", "c": [1], "A": [[1], [1]], "b": [1, 1]})",
       "optimal_value x solution_unique dual_one_optimal", "[1.0]", "[1.0,0.0]"},
      // Both at once.
      {R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 2]})",
       "optimal_value x_one_optimal solution_unique dual_one_optimal", "[2.0,0.0]", "[1.0,0.0]"},
  };
  for (const Case& t : cases) {
    const Answer a = ask(request_text("linear_program", t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << t.inputs << ": " << a.message;
    EXPECT_EQ(output_symbols(a), t.symbols) << t.inputs;
    EXPECT_EQ(output_text(a, a.values[1].symbol), t.solution) << t.inputs;
    EXPECT_EQ(output_text(a, a.values[3].symbol), t.duals) << t.inputs;
    EXPECT_EQ(output_text(a, "solution_unique"), a.values[1].symbol == "x" ? "\"yes\"" : "\"no\"") << t.inputs;
  }
}

TEST(LinearProgram, Refusals) {
  struct Case {
    const char* key;
    const char* inputs;
    const char* message;
  };
  const Case cases[] = {
      {"linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 5], "relations": "<=, >="})",
       "Linear program (simplex method): the constraints are infeasible: no point satisfies all of them."},
      {"lp_shadow_prices",
       R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 5], "relations": "<=, >="})",
       "Shadow prices of a linear program: the constraints are infeasible: no point satisfies all of them."},
      {"linear_program", R"({"sense": "maximize", "c": [1, 1], "A": [[1, -1]], "b": [1], "relations": ">="})",
       "Linear program (simplex method): the objective is unbounded on the feasible region: there is no finite "
       "optimum."},
      {"lp_shadow_prices", R"({"sense": "maximize", "c": [1, 1], "A": [[1, -1]], "b": [1], "relations": ">="})",
       "Shadow prices of a linear program: the objective is unbounded on the feasible region: there is no finite "
       "optimum."},
      {"lp_shadow_prices", R"({"sense": "maximize", "c": [1], "A": [[1], [1]], "b": [1, 1]})",
       "Shadow prices of a linear program: the shadow prices are not unique at this optimum (a "
       "degenerate optimal solution); only one-sided rates of change exist."},
      {"linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 2]], "b": [2, 3], "relations": "<= <"})",
       "Linear program (simplex method): each constraint relation must be <=, >= or =."},
      // The engine reads the matrix and refuses a ragged one first.
      {"linear_program", R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1]], "b": [2, 3]})",
       "A: expected a rectangular matrix (rows of equal length)."},
      {"linear_program", R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1, 1]], "b": [2]})",
       "Linear program (simplex method): every constraint row must have 2 coefficients (one per variable)."},
      {"linear_program", R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 2]], "b": [2]})",
       "Linear program (simplex method): the right-hand side must have 2 entries (one per constraint)."},
  };
  for (const Case& t : cases) {
    const Answer a = ask(request_text(t.key, t.inputs));
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << t.inputs;
    EXPECT_EQ(a.message, t.message) << t.inputs;
  }
}

// An exact result past the largest float cannot be shown: the answer is a
// refusal that names the cause, whichever shown value it is. What is not
// shown is not converted.
TEST(LinearProgram, ResultsPastTheFloatRangeAreRefused) {
  struct Case {
    const char* key;
    const char* name;
    const char* inputs;
  };
  const Case cases[] = {
      {"linear_program", "Linear program (simplex method)",
       R"({"sense": "maximize", "c": [2], "A": [[1]], "b": ["1e308"]})"},
      {"lp_shadow_prices", "Shadow prices of a linear program",
       R"({"sense": "maximize", "c": [2], "A": [[1]], "b": ["1e308"]})"},
      {"integer_program", "Integer linear program (branch and bound)",
       R"({"sense": "maximize", "c": [2], "A": [[1]], "b": ["1e308"]})"},
      // Only x, 1e600, lies beyond.
      {"linear_program", "Linear program (simplex method)",
       R"({"sense": "minimize", "c": [0], "A": [["1e-300"]], "b": ["1e300"], "relations": ">="})"},
      // The optimum is 0, but the corner (1e600, 0) is listed among the corners.
      {"lp_two_variable_graphical", "Two-variable linear program (graphical corner-point method)",
       R"({"sense": "minimize", "c": [1, 1], "A": [["1e-300", 1]], "b": ["1e300"]})"},
  };
  for (const Case& t : cases) {
    const Answer a = ask(request_text(t.key, t.inputs));
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << t.key << " " << t.inputs;
    EXPECT_EQ(a.message, std::string(t.name) + ": the results lie beyond the range of floating-point numbers.")
        << t.key << " " << t.inputs;
  }
  // The same program with its optimum and point in range is answered: the
  // duals of 1e-300 and the ratio 1e300 are ordinary floats.
  const Answer a = ask(request_text(
      "linear_program", R"({"sense": "minimize", "c": [1], "A": [["1e-300"]], "b": ["1e-290"], "relations": ">="})"));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "x"), "[10000000000.0]");
  EXPECT_EQ(output_text(a, "shadow_prices"), "[1e300]");
}

TEST(LinearProgram, RelationsInputChangesTheProblem) {
  // Minimise 2x1 + 3x2 over x1 + x2 >= 4, x1 + 3x2 >= 6.
  const Answer a =
      ask(request_text("linear_program",
                       R"({"sense": "minimize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">="})"));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "optimal_value"), "9.0");
  EXPECT_EQ(output_text(a, "x"), "[3.0,1.0]");
  EXPECT_EQ(output_text(a, "shadow_prices"), "[1.5,0.5]");
}

// ---------------------------------------------------------------------------
// The certificate

LinearProgramOut answer_with(bool plain_keys, std::vector<double> x, std::vector<double> p, double value) {
  return {value, std::move(x), plain_keys, std::move(p), plain_keys};
}
LinearProgramOut answer_with(const char* x, const char* p, double value) {
  return answer_with(true, floats(x), floats(p), value);
}

double residual(const Program& program, const LinearProgramOut& out) {
  const Result<double> r = check_linear_program(program.in(), out);
  EXPECT_TRUE(r) << r.error().message;
  return r ? *r : std::nan("");
}

TEST(LpCertificate, MeasuresHowFarAnAnswerIsFromOptimal) {
  struct Case {
    const char* what;
    LinearProgramOut result;
    double residual;
  };
  const Case cases[] = {
      {"the procedure's answer", answer_with("2 6", "0 1.5 1", 36.0), 0.0},
      {"the same under the one-optimal keys", answer_with(false, floats("2 6"), floats("0 1.5 1"), 36.0), 0.0},
      // D = -36 against 36, relative to 36, outweighs the sign violations.
      {"duals with their signs flipped", answer_with("2 6", "0 -1.5 -1", 36.0), 2.0},
      {"a stated value off by a half", answer_with("2 6", "0 1.5 1", 36.5), 0.5 / 36.5},
      // A point that is feasible but not optimal: F = 26 against 36.
      {"a non-optimal point", answer_with("2 4", "0 1.5 1", 36.0), 10.0 / 36.0},
      // (4, 6) breaks 3x + 2y <= 18 by 6 (6 / (S·X) = 6 / 108), and its
      // objective 42 misses the value 36 by 6 / 42, which dominates.
      {"an infeasible point", answer_with("4 6", "0 1.5 1", 36.0), 6.0 / 42.0},
      {"a wrong dual with the right objective", answer_with("2 6", "0 0 2", 36.0), 1.0 / (18.0 * 2.0)},
      {"no solution entries", answer_with("", "0 1.5 1", 36.0), 1.0},
      {"no duals", answer_with("2 6", "", 36.0), 1.0},
      {"a dual too few", answer_with("2 6", "0 1.5", 36.0), 1.0},
      {"a variable too many", answer_with("2 6 0", "0 1.5 1", 36.0), 1.0},
  };
  for (const Case& t : cases) EXPECT_DOUBLE_EQ(residual(worked_program(), t.result), t.residual) << t.what;
}

TEST(LpCertificate, RelationsDecideTheSignOfEachDual) {
  struct Case {
    const char* what;
    const char* relations;  // nullptr: absent
    const char* sense;
    const char* p;
    double residual;
  };
  // min x + y over x + y (rel) 2 at the point (2, 0): the dual is 1 for ">="
  // and "=", and must be <= 0 for "<=" (where it is then not optimal).
  const Case cases[] = {
      {">= takes a non-negative dual", ">=", "minimize", "1", 0.0},
      {"= takes either sign", "=", "minimize", "1", 0.0},
      {"<= when minimising refuses a positive dual", "<=", "minimize", "1", 0.5},
      {"absent relations read as <=", nullptr, "minimize", "1", 0.5},
  };
  for (const Case& t : cases) {
    const Program program(t.sense, "1 1", "1 1", "2", t.relations);
    EXPECT_DOUBLE_EQ(residual(program, answer_with("2 0", t.p, 2.0)), t.residual) << t.what;
  }
}

TEST(LpCertificate, SmallNegativeEntriesScaleWithTheSolution) {
  // min y over y >= 0 at (entry, 0): only the entry is off.
  const Program program("minimize", "0 1", "0 1", "0", ">=");
  for (double entry : {-1e-12, -1e-6}) {
    const double r = residual(program, answer_with(true, {entry, 0.0}, {0.0}, 0.0));
    EXPECT_GE(r, -entry) << entry;
    EXPECT_EQ(r <= 1e-9, entry > -1e-9) << entry;
  }
  // min y over x + y >= 0: the entry's partner y = -entry gives the value
  // 1e-12 where the optimum is 0, a gap as large as that optimum's scale.
  const Program offset("minimize", "0 1", "1 1", "0", ">=");
  for (double entry : {-1e-12, -1e-6})
    EXPECT_GT(residual(offset, answer_with(true, {entry, 0.0 - entry}, {0.0}, 0.0 - entry)), 1e-9) << entry;
}

TEST(LpCertificate, CancellingTermsAreMeasuredAtTheirOwnSize) {
  // max x - 1.1y over x - 1.1y <= 0.3, x + y <= 1e9: the optimum 0.3 is a
  // difference of two terms near 5e8, whose float rounding alone is ~1e-7.
  const char* inputs = R"({"sense": "maximize", "c": [1, -1.1], "A": [[1, -1.1], [1, 1]], "b": [0.3, 1e9]})";
  const Answer a = ask(request_text("linear_program", inputs));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(output_text(a, "optimal_value"), "0.3");

  const Program program("maximize", "1 -1.1", "1 -1.1; 1 1", "0.3 1e9");
  const std::vector<double> x{523809523.95238096, 476190476.04761904};
  struct Case {
    const char* what;
    std::vector<double> x;
    double value;
    bool accepted;
  };
  const Case cases[] = {
      {"the procedure's answer", x, 0.3, true},
      // The dual objective 0.3 still pins the value.
      {"a stated value off by 1e-6", x, 0.300001, false},
      {"a point moved off the optimal face", {523809524.95238096, 476190476.04761904}, 0.3, false},
  };
  for (const Case& t : cases) {
    const double r = residual(program, answer_with(false, t.x, floats("1 0"), t.value));
    EXPECT_EQ(r <= 1e-9, t.accepted) << t.what << ": " << r;
  }
}

}  // namespace
}  // namespace tarnek
