// The vertex of a parabola and the critical point of a quadratic in two
// variables, through the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

TEST(QuadraticOptimum, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double x_opt, f_opt;
    const char* type;
  };
  const Case cases[] = {
      {R"({"a": 2, "b": -8, "c": 3})", 2.0, -5.0, "\"minimum\""},
      {R"({"a": -1, "b": 6, "c": 1, "goal": "maximum"})", 3.0, 10.0, "\"maximum\""},
      {R"({"a": -1, "b": 6, "c": 1})", 3.0, 10.0, "\"maximum\""},
      {R"({"a": -1, "b": 4, "c": 0, "goal": "maximum"})", 2.0, 4.0, "\"maximum\""},
      {R"({"a": -1, "b": 4, "c": 0, "goal": "optimum"})", 2.0, 4.0, "\"maximum\""},
      // Exact decimals: floats would give -1.4999999999999998 and
      // -0.22499999999999998.
      {R"({"a": 0.1, "b": 0.3, "c": 0})", -1.5, -0.225, "\"minimum\""},
  };
  for (const Case& c : cases) {
    const Answer a = ask("quadratic_optimum", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "x_opt"), c.x_opt) << c.inputs;
    EXPECT_EQ(number(a, "f_opt"), c.f_opt) << c.inputs;
    EXPECT_EQ(json_text(a, "type"), c.type) << c.inputs;
  }
}

TEST(QuadraticOptimum, Refusals) {
  const std::string name = "Optimum of a quadratic function: ";
  const std::string no_min = name + "with a < 0 the parabola opens downward: it has a maximum, no minimum.";
  const std::string no_max = name + "with a > 0 the parabola opens upward: it has a minimum, no maximum.";
  const std::string linear = name + "a must not be 0: a linear function has no interior optimum.";
  expect_refusals("quadratic_optimum", {
                                           {R"({"a": -1, "b": 4, "c": 0, "goal": "minimum"})", no_min},
                                           {R"({"a": 1, "b": 4, "c": 0, "goal": "maximum"})", no_max},
                                           {R"({"a": 0, "b": 4, "c": 0, "goal": "maximum"})", linear},
                                           {R"({"a": -0.0, "b": 4, "c": 0})", linear},
                                       });
}

TEST(QuadraticOptimum, CheckRejectsTamperedResults) {
  const char* inputs = R"({"a": 2, "b": -8, "c": 3})";
  EXPECT_EQ(kVertex.residual(inputs), 0.0);
  expect_fields_checked<ParabolaOut>(kVertex, inputs, {{"x_opt", &ParabolaOut::x_opt}, {"f_opt", &ParabolaOut::f_opt}});
  // The type takes no part in the check.
  EXPECT_EQ(kVertex.residual(inputs, [](ParabolaOut& out) { out.type = "maximum"; }), 0.0);
}

TEST(CriticalPointTwoVariables, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double f_value, x, y;
    const char* type;
  };
  const Case cases[] = {
      {R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})", -20.5, 2.5, -5.5, "\"local minimum\""},
      {R"({"a": 1, "b": 0, "c": -1})", 0.0, 0.0, 0.0, "\"saddle point\""},
      {R"({"a": -1, "b": 0, "c": -1})", 0.0, 0.0, 0.0, "\"local maximum\""},
      {R"({"a": -2, "b": 0, "c": 3, "d": 4, "e": 6, "f0": 2})", 1.0, 1.0, -1.0, "\"saddle point\""},
  };
  for (const Case& c : cases) {
    const Answer a = ask("critical_point_two_variables", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "f_value"), c.f_value) << c.inputs;
    EXPECT_EQ(number(a, "x"), c.x) << c.inputs;
    EXPECT_EQ(number(a, "y"), c.y) << c.inputs;
    EXPECT_EQ(json_text(a, "type"), c.type) << c.inputs;
  }
}

TEST(CriticalPointTwoVariables, Refusals) {
  const std::string degenerate =
      "Critical point of a two-variable quadratic and its classification: 4ac - b^2 = 0: no isolated critical "
      "point (the second-derivative test is inconclusive).";
  expect_refusals("critical_point_two_variables",
                  {
                      {R"({"a": 1, "b": 2, "c": 1})", degenerate},
                      // 1/10, 3/5 and 9/10 make 4ac - b² exactly 0 (about 5.55e-17 in floats).
                      {R"({"a": 0.1, "b": 0.6, "c": 0.9})", degenerate},
                  });
}

// A determinant so close to 0 that its float value from the inputs has the
// other sign: the check classifies by the exact determinant, as the
// procedure does, and the answer is shown.
TEST(CriticalPointTwoVariables, ANearlyDegenerateQuadraticIsClassifiedExactly) {
  // 4 · 0.1 · 0.8999999999999999 - 0.6² is -4e-17 exactly, 0.0 in floats
  // (which would call the point a minimum).
  const char* inputs = R"({"a": 0.1, "b": 0.6, "c": 0.8999999999999999, "d": 1})";
  const Answer a = ask("critical_point_two_variables", inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(json_text(a, "type"), "\"saddle point\"");
}

TEST(CriticalPointTwoVariables, CheckRejectsTamperedResults) {
  const char* inputs = R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})";
  EXPECT_EQ(kCriticalPoint.residual(inputs), 0.0);
  expect_fields_checked<CriticalPointOut>(
      kCriticalPoint, inputs,
      {{"x", &CriticalPointOut::x}, {"y", &CriticalPointOut::y}, {"f_value", &CriticalPointOut::f_value}});
  EXPECT_EQ(kCriticalPoint.residual(inputs, [](CriticalPointOut& out) { out.type = "saddle point"; }), 1.0);
}

}  // namespace
}  // namespace tarnek
