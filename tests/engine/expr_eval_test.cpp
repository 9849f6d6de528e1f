/*
 * Checks the numeric side of pack expressions: JSON text becomes an expression, is evaluated
 * against a symbol table, and is compared with a complex value or an error text. One table asks
 * for exact doubles and another allows a small tolerance. The later tests skip the JSON and call
 * the complex helpers and lambert_w directly, partly through identities such as sin(asin(z)) = z.
 * Evaluation and lambert_w return std::expected, so the loops over them assert has_value before
 * they read the value or the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "engine/expr.h"
#include "engine/from_json.h"

namespace tarnek {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using test_support::node;

// The empty default table suits rows built from constants alone; with it, a symbol ends in "no
// value for x".
std::expected<ComplexValue, std::string> eval_json(const char* json, const SymbolTable& symbols = {}) {
  return eval_expr(node(json), symbols);
}

// Values the edge cases pin exactly, bit for bit (a zero imaginary part
// must be exactly zero: real results stay on the real road).
TEST(EvalExpr, ExactValues) {
  // Abs of 3e300 - 4e300i style magnitudes must not square its parts, since 9e600 overflows to
  // infinity while the answer 5e300 fits. log1p(-2) is log(-1), so it leaves the real line with
  // imaginary part pi. An empty product is 1 and an empty sum is 0.
  const struct {
    const char* json;
    double re, im;
  } cases[] = {
      {R"({"q": [1, 3]})", 0.3333333333333333, 0.0},
      {R"({"k": "pi"})", 3.141592653589793, 0.0},
      {R"({"k": "e"})", 2.718281828459045, 0.0},
      {R"({"c": [1.5, -2]})", 1.5, -2.0},
      {R"({"^": [{"n": 2}, {"n": 3}, {"n": 4}]})", 81.0, 0.0},
      {R"({"^": [{"n": 8}, {"q": [1, 3]}]})", 2.0, 0.0},
      {R"({"^": [{"n": 8}, {"q": [-1, 3]}]})", 0.5, 0.0},
      {R"({"^": [{"n": -2}, {"n": 3}]})", -8.0, 0.0},
      {R"({"^": [{"n": 0}, {"n": -1}]})", kInf, 0.0},
      {R"({"^": [{"n": 0}, {"n": 0.5}]})", 0.0, 0.0},
      {R"({"^": [{"n": 0}, {"n": -0.5}]})", kInf, 0.0},
      {R"({"*": [{"c": [0, 1]}, {"c": [0, 1]}]})", -1.0, 0.0},
      {R"({"*": [{"n": 2}, {"n": -3}]})", -6.0, 0.0},
      {R"({"*": []})", 1.0, 0.0},
      {R"({"+": []})", 0.0, 0.0},
      {R"({"+": [{"n": 1}, {"c": [0, 2]}, {"n": -4}]})", -3.0, 2.0},
      {R"({"f": "log1p", "a": [{"n": -0.5}]})", std::log1p(-0.5), 0.0},
      {R"({"f": "log1p", "a": [{"n": -2}]})", 0.0, std::numbers::pi},
      {R"({"f": "log", "a": [{"n": -1}]})", 0.0, std::numbers::pi},
      {R"({"f": "sinh", "a": [{"c": [0, 1]}]})", 0.0, 0.0},
      {R"({"f": "Abs", "a": [{"c": [3, -4]}]})", 5.0, 0.0},
      {R"({"f": "Abs", "a": [{"c": [3e300, 4e300]}]})", 5e300, 0.0},
      {R"({"f": "expm1", "a": [{"n": 1e-10}]})", std::expm1(1e-10), 0.0},
      {R"({"f": "exp", "a": [{"n": 1000}]})", kInf, 0.0},
      {R"({"f": "LambertW", "a": [{"n": 0}]})", 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto v = eval_json(c.json);
    ASSERT_TRUE(v.has_value()) << v.error();
    EXPECT_EQ(v->real(), c.re);
    EXPECT_EQ(v->imag(), c.im);
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit needs its own check. The test for
    // c.im == 0.0 exempts rows with a truly negative imaginary part, such as 1.5 - 2i.
    EXPECT_FALSE(std::signbit(v->imag()) && c.im == 0.0) << "imaginary part is -0";
  }
}

TEST(EvalExpr, ApproximateValues) {
  // Moving the exponent out of a log is right only for a positive base. For (-2)^3 it would give
  // an imaginary part of 3 pi, while the principal log(-8) has pi.
  const struct {
    const char* json;
    double re, im;
  } cases[] = {
      // The principal cube root of a negative number is complex.
      {R"({"^": [{"n": -8}, {"q": [1, 3]}]})", 1.0, 1.7320508075688772},
      {R"({"^": [{"n": -2}, {"n": 0.5}]})", 0.0, 1.4142135623730951},
      {R"({"^": [{"c": [0, 1]}, {"n": 2}]})", -1.0, 0.0},
      {R"({"^": [{"n": 2}, {"c": [0, 1]}]})", std::cos(std::log(2.0)), std::sin(std::log(2.0))},
      // log(b^e) for a positive base exists although b^e overflows.
      {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", 921.0340371976183, 0.0},
      {R"({"f": "log", "a": [{"^": [{"n": -2}, {"n": 3}]}]})", std::log(8.0), std::numbers::pi},
      {R"({"f": "tan", "a": [{"q": [3.141592653589793, 4]}]})", 1.0, 0.0},
      {R"({"f": "sin", "a": [{"c": [1, 1]}]})", std::sin(1.0) * std::cosh(1.0), std::cos(1.0) * std::sinh(1.0)},
      {R"({"f": "cos", "a": [{"c": [1, 1]}]})", std::cos(1.0) * std::cosh(1.0), -std::sin(1.0) * std::sinh(1.0)},
      {R"({"f": "exp", "a": [{"c": [0, 3.141592653589793]}]})", -1.0, 0.0},
      {R"({"f": "expm1", "a": [{"c": [0, 3.141592653589793]}]})", -2.0, 0.0},
      {R"({"f": "atan", "a": [{"n": 1}]})", std::numbers::pi / 4, 0.0},
      {R"({"f": "cosh", "a": [{"n": 1}]})", std::cosh(1.0), 0.0},
      {R"({"f": "tanh", "a": [{"n": 0.5}]})", std::tanh(0.5), 0.0},
      {R"({"f": "LambertW", "a": [{"n": 1}]})", 0.5671432904097838, 0.0},
      {R"({"f": "LambertW", "a": [{"n": -0.1}, {"n": -1}]})", -3.577152063957297, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto v = eval_json(c.json);
    ASSERT_TRUE(v.has_value()) << v.error();
    // The tolerance is absolute up to magnitude 1 and relative above it: about 9.2e-12 for the
    // expected 921.03, yet still 1e-14 where the expected part is 0.
    EXPECT_NEAR(v->real(), c.re, 1e-14 * std::max(1.0, std::fabs(c.re)));
    EXPECT_NEAR(v->imag(), c.im, 1e-14 * std::max(1.0, std::fabs(c.im)));
  }
}

TEST(EvalExpr, Errors) {
  // In the nested sum y is reported rather than x, because operands are evaluated from the left
  // and the first failure ends the work. The NaN row gets its argument from 0 * exp(1000), which
  // is zero times infinity.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"s": "x"})", "no value for x"},
      {R"({"+": [{"n": 1}, {"*": [{"s": "y"}, {"s": "x"}]}]})", "no value for y"},
      {R"({"f": "atan", "a": [{"c": [0, 1]}]})", "complex atan"},
      {R"({"f": "LambertW", "a": [{"c": [1, 1e-6]}]})", "LambertW of a complex number"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1}]})",
       "the lower branch of LambertW is real only for -1/e <= x < 0"},
      {R"({"f": "LambertW", "a": [{"n": -1}]})", "LambertW below -1/e has no real value"},
      {R"({"f": "LambertW", "a": [{"*": [{"n": 0}, {"f": "exp", "a": [{"n": 1000}]}]}]})", "LambertW of NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto v = eval_json(c.json);
    ASSERT_FALSE(v.has_value());
    EXPECT_EQ(v.error(), c.error);
  }
}

TEST(EvalExpr, SymbolsComeFromTheTable) {
  const SymbolTable table{{"m", 3.0}, {"v", 4.0}};
  const auto v = eval_json(R"({"*": [{"q": [1, 2]}, {"s": "m"}, {"^": [{"s": "v"}, {"n": 2}]}]})", table);
  ASSERT_TRUE(v.has_value());
  // 1/2 * 3 * 4^2 = 24, and each step is exact in binary, so plain equality is enough.
  EXPECT_EQ(*v, ComplexValue(24.0, 0.0));
}

// A tiny imaginary part of the argument is noise; a real one is refused.
TEST(EvalExpr, LambertWToleratesRoundingNoise) {
  // The Errors table refuses an imaginary part of 1e-6 for the same real part, so the cutoff lies
  // somewhere between 1e-13 and 1e-6.
  const auto v = eval_json(R"({"f": "LambertW", "a": [{"c": [1, 1e-13]}]})");
  ASSERT_TRUE(v.has_value());
  EXPECT_NEAR(v->real(), 0.5671432904097838, 1e-15);
}

// The round trip shows that each function is an inverse, not which branch it picks, since sin(pi -
// w) equals sin(w). The real points 2 and -3 lie outside [-1, 1], where the inverse is complex.
TEST(ComplexHelpers, InverseSineAndCosineOffTheRealSegment) {
  const ComplexValue points[] = {{2.0, 0.0}, {-3.0, 0.0}, {0.3, 0.4}, {-1.5, -2.0}, {0.0, 5.0}};
  for (const ComplexValue z : points) {
    SCOPED_TRACE(::testing::Message() << z);
    const ComplexValue s = complex_sin(complex_asin(z));
    EXPECT_NEAR(s.real(), z.real(), 1e-12);
    EXPECT_NEAR(s.imag(), z.imag(), 1e-12);
    const ComplexValue c = complex_cos(complex_acos(z));
    EXPECT_NEAR(c.real(), z.real(), 1e-12);
    EXPECT_NEAR(c.imag(), z.imag(), 1e-12);
  }
  // Inside [-1, 1] the result has to match the real function exactly, with a zero imaginary part.
  EXPECT_EQ(complex_asin({0.5, 0.0}), ComplexValue(std::asin(0.5), 0.0));
  EXPECT_EQ(complex_acos({-1.0, 0.0}), ComplexValue(std::numbers::pi, 0.0));
}

// For a zero base the exponent decides: 2 and 1 + i give 0, 0 gives 1, -2 gives infinity, and -1 +
// i gives a NaN real part with a zero imaginary part.
TEST(ComplexHelpers, PowersOfZeroAndNegativeBases) {
  const struct {
    ComplexValue base, exponent;
    double re, im;  // NaN: expected NaN
  } cases[] = {
      {{0.0, 0.0}, {2.0, 0.0}, 0.0, 0.0},           {{0.0, 0.0}, {0.0, 0.0}, 1.0, 0.0},
      {{0.0, 0.0}, {-2.0, 0.0}, kInf, 0.0},         {{0.0, 0.0}, {1.0, 1.0}, 0.0, 0.0},
      {{0.0, 0.0}, {-1.0, 1.0}, std::nan(""), 0.0}, {{-3.0, 0.0}, {2.0, 0.0}, 9.0, 0.0},
      {{4.0, 0.0}, {0.5, 0.0}, 2.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " ** " << c.exponent);
    const ComplexValue r = complex_pow(c.base, c.exponent);
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.re))
      EXPECT_TRUE(std::isnan(r.real()));
    else
      EXPECT_EQ(r.real(), c.re);
    EXPECT_EQ(r.imag(), c.im);
  }
}

TEST(LambertW, BranchesSolveTheirEquation) {
  const struct {
    double x;
    bool lower;
  } cases[] = {
      {1e-300, false}, {1e-10, false}, {0.25, false}, {2.0, false}, {10.0, false}, {1e6, false},    {1e300, false},
      {-0.2, false},   {-0.36, false}, {-0.3, true},  {-0.1, true}, {-1e-5, true}, {-1e-200, true}, {-0.3678, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << (c.lower ? " lower" : " principal"));
    const auto w = lambert_w(c.x, c.lower);
    ASSERT_TRUE(w.has_value()) << w.error();
    // Putting w back into w e^w needs no stored answers. The allowed error scales with |x|, so
    // tiny arguments such as 1e-300 are held to the same relative accuracy as 1e300.
    EXPECT_NEAR(*w * std::exp(*w), c.x, 1e-13 * std::fabs(c.x));
    // Between -1/e and 0 the equation has two solutions, one on each side of -1, and both pass the
    // check above. Only this comparison tells whether the requested branch was returned.
    if (c.lower)
      EXPECT_LT(*w, -1.0);
    else
      EXPECT_GE(*w, -1.0);
  }
}

TEST(LambertW, BranchPointAndDomain) {
  // The two branches meet here. The quotient is a rounded double, yet both calls must return
  // exactly -1.
  const double branch_point = -1.0 / std::numbers::e;
  EXPECT_EQ(lambert_w(branch_point, false), -1.0);
  EXPECT_EQ(lambert_w(branch_point, true), -1.0);
  EXPECT_EQ(lambert_w(kInf, false), kInf);
  EXPECT_EQ(lambert_w(0.0, false), 0.0);

  // The lower branch falls to minus infinity as x rises to 0, so 0 itself is refused there
  // although the principal branch gives 0. -0.37 lies just below -1/e, about -0.3679, and gets the
  // domain message even when the lower branch is asked for.
  const struct {
    double x;
    bool lower;
    const char* error;
  } refused[] = {
      {0.5, true, "the lower branch of LambertW is real only for -1/e <= x < 0"},
      {0.0, true, "the lower branch of LambertW is real only for -1/e <= x < 0"},
      {-1.0, false, "LambertW below -1/e has no real value"},
      {-0.37, true, "LambertW below -1/e has no real value"},
      {-kInf, false, "LambertW below -1/e has no real value"},
      {std::nan(""), false, "LambertW of NaN"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.x);
    const auto w = lambert_w(c.x, c.lower);
    ASSERT_FALSE(w.has_value());
    EXPECT_EQ(w.error(), c.error);
  }
}

}  // namespace
}  // namespace tarnek
