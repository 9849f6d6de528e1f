// Valid inputs at the edges of floating point: answers whose plain float
// formulas overflow, underflow or cancel are still computed and certified,
// and answers that no double can hold are refused with the family's
// message, never an internal error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

struct Request {
  const char* key;
  const char* inputs;
};

// Correct answers that a float check measuring a cancelling sum against its
// result alone would withhold (each case's plain residual, computed in
// floats, lies between 1e-6 and 0.1).
TEST(CalculusNumerics, CancellingSumsDoNotWithholdCorrectAnswers) {
  const Request cases[] = {
      // f = c - b²/4a is 0 while its terms are 1.8e14.
      {"quadratic_optimum", R"({"a": 1.8195758197167098, "b": -36078097.32238273, "c": 178836887737655.7})"},
      // The start lies 1e-8 from the minimiser (1e6, 1e6): the gradient is
      // far below the rounding of Q x1 + c.
      {"steepest_descent_step",
       R"({"Q": [[2, 1], [1, 2]], "c": [-3000000, -3000000], "x0": [1000000.0000000007, 1000000.0000000097]})"},
      // x near 1e10 on the constraint x1 = 1.1 x2.
      {"equality_constrained_qp", R"({"Q": [[1, 0], [0, 1]], "c": [-1e10, -1e10], "A": [[1, -1.1]], "b": [0]})"},
      // A marginal cost far below zero.
      {"profit_max_linear_demand", R"({"a": 1.6097303773007954, "b": 2.3148275862849155, "cv": -741623389697.3362})"},
      {"break_even_point", R"({"F_": 1114021157712.4849, "p": 0.16981302192865658, "v": -588358305551.3398})"},
      {"critical_point_two_variables",
       R"({"a": 1.077777491766886, "b": 0.7976949754801503, "c": 1.6104244204923077, "d": -28284736.78672781, "e": -37536479.32248506, "f0": 310801185512175.6})"},
  };
  for (const Request& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::Solved) << c.key << " " << c.inputs << ": " << a.message;
  }
}

// Subnormal inputs stand for their decimal texts (5e-324 is not the one bit
// 4.94e-324 its double holds), in the checks as in the procedures; and at
// the subnormal scale the new point's own rounding must not count against
// the line search.
TEST(CalculusNumerics, SubnormalInputsAndResults) {
  const Request cases[] = {
      {"revenue_max_linear_demand", R"({"alpha": 1.0382486492116706e-159, "beta": 5e-324})"},
      {"break_even_point", R"({"F_": 1e-300, "p": 5e-324, "v": 0})"},
      {"equality_constrained_qp",
       R"({"Q": [[4.9e-324]], "c": [4.9e-324], "A": [[22]], "b": [1.002067232653281e+295]})"},
      {"steepest_descent_step", R"({"Q": [[13]], "c": [5e-324], "x0": [4.9e-324]})"},
      {"steepest_descent_step", R"({"Q": [[1.7976931348623157e308]], "c": [4.9e-324], "x0": [1e-200]})"},
      {"quadratic_optimum", R"({"a": 5e-324, "b": 1e-300, "c": 1})"},
  };
  for (const Request& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::Solved) << c.key << " " << c.inputs << ": " << a.message;
  }
}

// Nearly dependent constraints: the multipliers are huge and cancel in
// A^T lambda, which the stationarity term measures at their size.
TEST(CalculusNumerics, NearlyDependentConstraints) {
  const Answer a =
      ask("equality_constrained_qp",
          R"({"Q": [[23, 3], [3, 1]], "c": [4.6184422948190952e-141, 3], )"
          R"("A": [[0.1, 8.1002778825703584e-90], [1e308, 2.2250738585072014e-308]], "b": [-2.5, 4.9e-324]})");
  EXPECT_EQ(a.outcome, Outcome::Solved) << a.message;
}

TEST(CalculusNumerics, ValuesPastTheDoubleRangeOnTheWay) {
  // Quadratic terms of 2e308: f = -1e308 itself is a double.
  const Answer qp = ask("unconstrained_quadratic_min", R"({"Q": [[1e308, 0], [0, 1e308]], "c": [1e308, 1e308]})");
  ASSERT_EQ(qp.outcome, Outcome::Solved) << qp.message;
  EXPECT_EQ(number(qp, "f_min"), -1e308);
  EXPECT_EQ(numbers(qp, "x_star"), (std::vector<double>{-1.0, -1.0}));
  // L · L overflows; the cut is LW / (2 (s + root)) = 1/(4e300) to the last
  // digits.
  const Answer box = ask("open_box_max_volume", R"({"L": 1e300, "W": 1e-300})");
  ASSERT_EQ(box.outcome, Outcome::Solved) << box.message;
  EXPECT_NEAR(number(box, "cut") / 2.5e-301, 1.0, 1e-15);
  // L W = 3e308 in the check, a volume of about 7.5e307.
  const Answer wide = ask("open_box_max_volume", R"({"L": 1.5e308, "W": 2})");
  EXPECT_EQ(wide.outcome, Outcome::Solved) << wide.message;
  // 4 pi r³ passes 1e308 in the Newton step.
  for (const char* V : {R"({"V": 1e308})", R"({"V": 1.7976931348623157e308})"}) {
    const Answer can = ask("can_min_surface", V);
    EXPECT_EQ(can.outcome, Outcome::Solved) << V << ": " << can.message;
  }
}

// The smallest volumes: V / 2pi is no normal double (0.0 for 5e-324), yet
// the radius, height and area are.
TEST(CalculusNumerics, TheCanOfTheSmallestVolumes) {
  struct Case {
    const char* inputs;
    double radius;  // (V / 2pi)^(1/3) at the double V and pi (mpmath)
  };
  const Case cases[] = {
      {R"({"V": 5e-324})", 9.2299977716261317e-109},
      {R"({"V": 1e-310})", 2.5153979958021769e-104},
  };
  for (const Case& c : cases) {
    const Answer a = ask("can_min_surface", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "radius") / c.radius, 1.0, 1e-14) << c.inputs;
    EXPECT_NEAR(number(a, "height") / (2 * c.radius), 1.0, 1e-14) << c.inputs;
  }
}

// A sheet a billion times longer than wide: the closed form cancels to
// eight digits of the cut, the stable form gives them all.
TEST(CalculusNumerics, TheOpenBoxOfAnElongatedSheet) {
  const Answer a = ask("open_box_max_volume", R"({"L": 0.001, "W": 1000000})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  // The smaller root of 12x² - 4(L + W)x + LW at the doubles given (mpmath).
  EXPECT_NEAR(number(a, "cut") / 0.00024999999993750000517292042532443, 1.0, 1e-15);
}

TEST(CalculusNumerics, AnswersNoDoubleHoldsAreRefused) {
  const std::string beyond = "the results lie beyond the range of floating-point numbers.";
  const Request cases[] = {
      {"unconstrained_quadratic_min", R"({"Q": [[1e-300]], "c": [1e300]})"},
      {"equality_constrained_qp", R"({"Q": [[1e-300]], "c": [0], "A": [[1e-300]], "b": [1e300]})"},
      {"steepest_descent_step", R"({"Q": [[1e-300, 0], [0, 1]], "c": [1e300, 0], "x0": [0, 1]})"},
      {"quadratic_optimum", R"({"a": 1e-300, "b": 1e300, "c": 0})"},
      {"critical_point_two_variables", R"({"a": 1e-300, "b": 0, "c": 1, "d": 1e300})"},
      {"revenue_max_linear_demand", R"({"alpha": 1e308, "beta": 1e-308})"},
      {"profit_max_linear_demand", R"({"a": 1e308, "b": 1e-308, "cv": 0})"},
      {"break_even_point", R"({"F_": 1e308, "p": 1e-300, "v": 0})"},
      {"fence_max_area", R"({"L": 1e300})"},
      {"open_box_max_volume", R"({"L": 1e200, "W": 1e200})"},
      {"polynomial_extrema_interval", R"({"coefficients": [1e300, 0, 0], "lo": -1e300, "hi": 1e300})"},
  };
  for (const Request& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.key << " " << c.inputs << ": " << a.message;
    EXPECT_TRUE(a.message.ends_with(beyond)) << c.key << ": " << a.message;
  }
}

}  // namespace
}  // namespace tarnek
