// The quadratic programs through the engine: the unconstrained minimum, the
// equality-constrained minimum and one steepest-descent step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

// ---------------------------------------------------------------------------
// Unconstrained minimum

TEST(UnconstrainedQuadraticMin, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double f_min;
    std::vector<double> x_star;
  };
  // The first case checks by hand: 4/11 + 7/11 = 1 and 1/11 + 21/11 = 2 cancel c, and at the
  // minimum f is half of c·x, (-1/11 - 14/11)/2 = -15/22.
  const Case cases[] = {
      // x = (1/11, 7/11), f = -15/22.
      {R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})", -0.6818181818181818, {0.09090909090909091, 0.6363636363636364}},
      // c = 1/10 exactly: x = -1/20, f = -1/400.
      {R"({"Q": [[2]], "c": [0.1]})", -0.0025, {-0.05}},
      {R"({"Q": [[2, 1], [1, 2]], "c": [0, 0]})", 0.0, {0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("unconstrained_quadratic_min", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    // The comparison has no tolerance. It holds only when the result is the double nearest to the
    // exact value, so a change that rounds in between can fail here in the last digit.
    EXPECT_EQ(number(a, "f_min"), c.f_min) << c.inputs;
    EXPECT_EQ(numbers(a, "x_star"), c.x_star) << c.inputs;
    ASSERT_TRUE(a.value.has_value());
    EXPECT_EQ(*a.value, c.f_min) << "the primary output is f_min";
  }
}

// Each message is the procedure's title, the text of the helper's refusal and a closing period.
// The three indefinite or singular matrices fail at different pivots but share one message.
TEST(UnconstrainedQuadraticMin, Refusals) {
  const std::string name = "Unconstrained quadratic minimisation: ";
  // Writes the 11 by 11 identity as JSON text. The first row and the first entry of each row go
  // without a leading comma.
  std::string eleven = "[";
  for (int i = 0; i < 11; ++i) {
    eleven += i == 0 ? "[" : ", [";
    for (int j = 0; j < 11; ++j) eleven += std::string(j == 0 ? "" : ", ") + (i == j ? "1" : "0");
    eleven += "]";
  }
  eleven += "]";
  // This has to be a named string, because the table below holds only the pointer from c_str().
  // Its c has ten entries, which is also wrong for eleven unknowns, yet the size of Q is what gets
  // reported.
  const std::string eleven_inputs = R"({"Q": )" + eleven + R"(, "c": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1]})";
  expect_refusals("unconstrained_quadratic_min",
                  {
                      {R"({"Q": [[1, 2], [2, 1]], "c": [-1, -2]})",
                       name + "Q must be positive definite (otherwise there is no unique minimum)."},
                      {R"({"Q": [[1, 1], [1, 1]], "c": [-1, -2]})",
                       name + "Q must be positive definite (otherwise there is no unique minimum)."},
                      {R"({"Q": [[0, 0], [0, 1]], "c": [-1, -2]})",
                       name + "Q must be positive definite (otherwise there is no unique minimum)."},
                      {R"({"Q": [[4, 1], [1, 3]], "c": [1, 2, 3]})", name + "c must have 2 entries."},
                      // Symmetry is tested before the length of c.
                      {R"({"Q": [[1, 2], [3, 4]], "c": [1, 2, 3]})", name + "Q must be symmetric."},
                      {R"({"Q": [[1, 2], [2.0000001, 1]], "c": [1, 2]})", name + "Q must be symmetric."},
                      {R"({"Q": [[1, 2]], "c": [1, 2]})", name + "Q must be a square matrix (at most 10 x 10)."},
                      {eleven_inputs.c_str(), name + "Q must be a square matrix (at most 10 x 10)."},
                  });
}

// The exact value of every float that takes part: 0.1 and 0.2 as 1/10 and
// 1/5 make this system's solution exact; floats would round it.
TEST(UnconstrainedQuadraticMin, DecimalInputsAreExact) {
  const Answer a = ask("unconstrained_quadratic_min", R"({"Q": [[0.1, 0], [0, 0.2]], "c": [0.3, -0.6]})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  // By hand, -0.3/0.1 = -3 and 0.6/0.2 = 3, and f is (-0.9 - 1.8)/2 = -1.35. In doubles 0.3/0.1 is
  // 2.9999999999999996, so the comparison fails if the division is done in floats.
  EXPECT_EQ(numbers(a, "x_star"), (std::vector<double>{-3.0, 3.0}));
  EXPECT_EQ(number(a, "f_min"), -1.35);
}

// The untouched result must stay within rounding error, while a relative change of one millionth
// in one output must show up well above it. The gap between 1e-15 and 1e-9 separates the two.
TEST(UnconstrainedQuadraticMin, CheckRejectsTamperedResults) {
  const char* inputs = R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})";
  const auto x_star = &QuadraticMinOut::x_star;
  EXPECT_LE(kUnconstrained.residual(inputs), 1e-15);
  EXPECT_GT(kUnconstrained.residual(inputs, scaled(&QuadraticMinOut::f_min, 1.000001)), 1e-9);
  // The first entry moves by about 9e-8, which changes f by only about 1.7e-14 because f is flat
  // at its minimum. A check that looked at f alone would miss this, so the gradient has to be
  // measured.
  EXPECT_GT(kUnconstrained.residual(inputs, scaled_item(x_star, 0, 1.000001)), 1e-9);
  EXPECT_GT(kUnconstrained.residual(inputs, scaled_item(x_star, 1, 1.000001)), 1e-9);
  // A list of the wrong length cannot be put into the equations at all, and the check answers with
  // exactly 1.0.
  EXPECT_EQ(kUnconstrained.residual(inputs, list_set_to(x_star, {0.1})), 1.0);
  // A point the check cannot measure.
  EXPECT_TRUE(std::isnan(kUnconstrained.residual(inputs, list_set_to(x_star, {0.1, std::nan("")}))));
  // A zero minimiser moved by a little.
  EXPECT_GT(kUnconstrained.residual(R"({"Q": [[2, 1], [1, 2]], "c": [0, 0]})", shifted_item(x_star, 1, 1e-6)), 1e-9);
}

// ---------------------------------------------------------------------------
// Equality-constrained quadratic program

TEST(EqualityConstrainedQp, WorkedExamplesGiveTheExactValues) {
  // The multipliers hold one entry per row of A, with the sign fixed by Q x + c + A^T lambda = 0.
  struct Case {
    const char* inputs;
    double f_min;
    std::vector<double> x_star, multipliers;
  };
  // In the first case x = (1, 1) gives 2 + lambda = 0, so lambda = -2. In the last one Q x + c =
  // (7, 9), so lambda = (-7, -9), and f = 9 + 16 + 3 + 4 = 32.
  const Case cases[] = {
      {R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})", 2.0, {1.0, 1.0}, {-2.0}},
      // b = 1/10 exactly: x = 1/10, lambda = -1/5.
      {R"({"Q": [[2]], "c": [0], "A": [[1]], "b": [0.1]})", 0.01, {0.1}, {-0.2}},
      // As many constraints as unknowns: x = A^-1 b, lambda = -(Q x + c).
      {R"({"Q": [[2, 0], [0, 2]], "c": [1, 1], "A": [[1, 0], [0, 1]], "b": [3, 4]})", 32.0, {3.0, 4.0}, {-7.0, -9.0}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("equality_constrained_qp", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "f_min"), c.f_min) << c.inputs;
    EXPECT_EQ(numbers(a, "x_star"), c.x_star) << c.inputs;
    // Pins the sign convention as well as the size: a solver that wrote the Lagrangian with minus
    // lambda would find the same x_star and f_min and fail only here.
    EXPECT_EQ(numbers(a, "multipliers"), c.multipliers) << c.inputs;
  }
}

TEST(EqualityConstrainedQp, Refusals) {
  const std::string name = "Equality-constrained quadratic program (Lagrange multipliers / KKT): ";
  // One message covers three faults: more constraint rows than unknowns, a wrong number of
  // columns, and a row count that differs from the length of b. The cases below trigger each of
  // them in turn.
  const std::string shape = name + "A must have 2 columns and one row per entry of b (at most 2 rows).";
  // In the first case the second row is twice the first and b agrees with it, so feasible points
  // exist. It is still refused, because dependent rows leave the multipliers undetermined. In the
  // last case the second pivot of Q is 2 - 9/2 = -5/2.
  expect_refusals(
      "equality_constrained_qp",
      {
          {R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1], [2, 2]], "b": [2, 4]})",
           name + "the constraint rows must be linearly independent."},
          {R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1], [1, -1], [1, 0]], "b": [1, 2, 3]})", shape},
          {R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1, 1]], "b": [2]})", shape},
          {R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2, 3]})", shape},
          // c is tested before A, Q before c.
          {R"({"Q": [[2, 0], [0, 2]], "c": [0], "A": [[1, 1, 1]], "b": [2]})", name + "c must have 2 entries."},
          {R"({"Q": [[2, 3], [3, 2]], "c": [0], "A": [[1, 1]], "b": [2]})",
           name + "Q must be positive definite (otherwise there is no unique minimum)."},
      });
}

TEST(EqualityConstrainedQp, CheckRejectsTamperedResults) {
  // The solution has f = 9/4 - 3/2 = 3/4, so none of the scaled outputs below is zero and each
  // scaling really changes a value.
  const char* inputs = R"({"Q": [[2, 0], [0, 2]], "c": [1, -1], "A": [[1, 2]], "b": [3]})";
  const auto x_star = &EqualityQpOut::x_star, multipliers = &EqualityQpOut::multipliers;
  EXPECT_LE(kEqualityQp.residual(inputs), 1e-15);
  EXPECT_GT(kEqualityQp.residual(inputs, scaled(&EqualityQpOut::f_min, 1.000001)), 1e-9);
  // x = (0, 3/2), lambda = -1.
  EXPECT_GT(kEqualityQp.residual(inputs, scaled_item(x_star, 1, 1.000001)), 1e-9);
  // This entry is exactly 0, and scaling would leave it unchanged, so it is shifted instead.
  EXPECT_GT(kEqualityQp.residual(inputs, shifted_item(x_star, 0, 1e-6)), 1e-9);
  // Neither the constraint nor f involves the multiplier, so only the stationarity equations can
  // notice this change.
  EXPECT_GT(kEqualityQp.residual(inputs, scaled_item(multipliers, 0, 1.000001)), 1e-9);
  // Two multipliers for a single constraint, then one coordinate for two unknowns: both are length
  // mismatches.
  EXPECT_EQ(kEqualityQp.residual(inputs, list_set_to(multipliers, {1.0, 2.0})), 1.0);
  EXPECT_EQ(kEqualityQp.residual(inputs, list_set_to(x_star, {1.0})), 1.0);
}

// ---------------------------------------------------------------------------
// Steepest-descent step

TEST(SteepestDescentStep, WorkedExamplesGiveTheExactValues) {
  // The gradient is the one at x0, before the step, while x1 and f1 describe the point after it.
  struct Case {
    const char* inputs;
    double alpha;
    std::vector<double> x1;
    double f1;
    std::vector<double> gradient;
  };
  // In the first case g·g = 64 + 64 = 128 and g^T Q g = 2·64 + 8·64 = 640. The step of 1/5 moves
  // (4, 1) by -(1.6, 1.6) to (2.4, -0.6). In the second g = 12.1 and alpha = 1/Q, so x1 = 3 -
  // 3.025.
  const Case cases[] = {
      // g = (8, 8), alpha = 128/640 = 1/5, f1 = 36/5.
      {R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})", 0.2, {2.4, -0.6}, 7.2, {8.0, 8.0}},
      // One dimension lands on the minimiser -c/Q = -1/40.
      {R"({"Q": [[4]], "c": [0.1], "x0": [3]})", 0.25, {-0.025}, -0.00125, {12.1}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("steepest_descent_step", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "alpha"), c.alpha) << c.inputs;
    EXPECT_EQ(numbers(a, "x1"), c.x1) << c.inputs;
    EXPECT_EQ(number(a, "f1"), c.f1) << c.inputs;
    EXPECT_EQ(numbers(a, "gradient"), c.gradient) << c.inputs;
  }
}

TEST(SteepestDescentStep, Refusals) {
  const std::string name = "Steepest descent step with exact line search (quadratic): ";
  // At the minimiser g·g and g^T Q g are both 0 and the step length would be 0/0, hence the
  // refusal. The asymmetric Q comes with a c of the wrong length, which shows that symmetry is
  // tested first.
  expect_refusals(
      "steepest_descent_step",
      {
          {R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [0, 0]})",
           name + "x0 is already the minimiser (the gradient is zero)."},
          {R"({"Q": [[2, 0], [0, 8]], "c": [0, 0, 0], "x0": [4, 1]})", name + "c and x0 must have 2 entries."},
          {R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1, 1]})", name + "c and x0 must have 2 entries."},
          {R"({"Q": [[2, 1], [0, 8]], "c": [0, 0, 0], "x0": [4, 1]})", name + "Q must be symmetric."},
          {R"({"Q": [[-2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})",
           name + "Q must be positive definite (otherwise there is no unique minimum)."},
      });
}

TEST(SteepestDescentStep, CheckRejectsTamperedResults) {
  const char* inputs = R"({"Q": [[2, 0], [0, 8]], "c": [1, -1], "x0": [4, 1]})";
  EXPECT_LE(kDescent.residual(inputs), 1e-15);
  expect_fields_checked<DescentOut>(kDescent, inputs, {{"alpha", &DescentOut::alpha}, {"f1", &DescentOut::f1}});
  EXPECT_GT(kDescent.residual(inputs, scaled_item(&DescentOut::x1, 0, 1.000001)), 1e-9);
  EXPECT_GT(kDescent.residual(inputs, scaled_item(&DescentOut::gradient, 1, 1.000001)), 1e-9);
  // One gradient entry for two unknowns is a length mismatch and gives the same fixed residual as
  // in the other procedures.
  EXPECT_EQ(kDescent.residual(inputs, list_set_to(&DescentOut::gradient, {9.0})), 1.0);
}

// Results changed together so that every value agrees with the others: only
// the optimality of the line search (or of the point) can tell them wrong.
TEST(SteepestDescentStep, CheckRejectsAConsistentButWrongStep) {
  // g = (8, 8); a step of 1/4 instead of 1/5 lands on (2, -1), where f is 8
  // and the new gradient (4, -8) is not orthogonal to g.
  const double residual =
      kDescent.residual(R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})", [](DescentOut& out) {
        // The gradient is left as computed, since it depends on x0 alone and remains right. The
        // three new values agree with each other: 4 - 8/4 = 2, 1 - 8/4 = -1 and f = 4 + 4 = 8. The
        // product of old and new gradient is 32 - 64 = -32, not 0.
        out.alpha = 0.25;
        out.x1 = {2.0, -1.0};
        out.f1 = 8.0;
      });
  EXPECT_GT(residual, 1e-3);
}

TEST(EqualityConstrainedQp, CheckRejectsAFeasibleButWrongPoint) {
  // (1/2, 3/2) satisfies x1 + x2 = 2 and f there is 5/2, but Q x + A^T
  // lambda = (-1, 1) for any lambda it is given with.
  const double residual =
      kEqualityQp.residual(R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})", [](EqualityQpOut& out) {
        // The multiplier keeps its value of -2, which gives (1 - 2, 3 - 2). The two components
        // differ by 2 whatever the multiplier is, so no value could make both of them zero.
        out.x_star = {0.5, 1.5};
        out.f_min = 2.5;
      });
  EXPECT_GT(residual, 1e-3);
}

}  // namespace
}  // namespace tarnek
