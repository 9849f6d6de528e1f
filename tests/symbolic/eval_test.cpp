/*
 * Checks the evaluation of symbolic expressions to doubles, mostly through eval_float, which gives
 * no value for undefined, complex or unusable results. Symbols get their numbers from a lookup
 * function; without one, an expression holding a symbol has no value. The last test runs
 * eval_numeric on the same trees and lookup to show where its rules differ. Results are compared
 * as text with enough digits to tell any two finite doubles apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "symbolic/eval.h"
#include "symbolic/sym_test.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;

constexpr double kInf = std::numeric_limits<double>::infinity();

// "none" when there is no value, else the double's digits.
std::string float_text(const std::optional<double>& v) {
  if (!v) return "none";
  char buf[40];
  // Seventeen significant digits identify a double, so equal texts mean equal finite values, and
  // -0 stays distinct from 0. The longest such text has 24 characters, well within the buffer.
  std::snprintf(buf, sizeof buf, "%.17g", *v);
  return buf;
}

TEST(FloatValue, ValuesAndNoValues) {
  // The raw makers keep a node as it is built, so the evaluator meets powers that the ordinary
  // makers could simplify first. This exponent is 2**31, one past the signed 32-bit range.
  const SymExpr big_exponent = SymExpr::raw_pow(n(1), big("2147483648"));
  // 2**1100 is beyond the largest double and has no value, while its inverse below is smaller than
  // the least subnormal, 2**-1074, and becomes 0.
  const SymExpr huge = SymExpr::number(mpq_class(mpz_class(1) << 1100));
  const SymExpr tiny = SymExpr::number(mpq_class(mpz_class(1), mpz_class(1) << 1100));
  struct Case {
    const char* label;
    SymExpr e;
    std::string expected;
  };
  // Infinity is let through only as the result of a power at the top: pi**1000 gives inf, but
  // adding 1 to it or doubling it gives none. A negative base needs an integer exponent, so
  // (-2)**3 is -8 and (-8)**(1/3) has no real value here.
  const std::vector<Case> cases = {
      {"pi + 1", pi + 1, "4.1415926535897931"},
      {"E", E, "2.7182818284590451"},
      {"1/10", q(1, 10), "0.10000000000000001"},
      {"29/9", q(29, 9), "3.2222222222222223"},
      {"sin(x)", sin(x), "none"},
      {"x + 1", x + 1, "none"},
      {"zoo", zoo, "none"},
      {"nan", nan, "none"},
      {"0**0 raw", SymExpr::raw_pow(n(0), n(0)), "1"},
      {"0**-1 raw", SymExpr::raw_pow(n(0), n(-1)), "none"},
      {"0**(-1/2) raw", SymExpr::raw_pow(n(0), q(-1, 2)), "none"},
      {"0**(-1/3) raw", SymExpr::raw_pow(n(0), q(-1, 3)), "none"},
      {"sqrt(-4)", sqrt(n(-4)), "none"},
      {"(-8)**(1/3)", pw(n(-8), q(1, 3)), "none"},
      {"(-2)**3 raw", SymExpr::raw_pow(n(-2), n(3)), "-8"},
      {"(-2)**pi", pw(-2, pi), "none"},
      {"log(0) raw", SymExpr::raw_function(FunctionKind::Log, n(0)), "none"},
      {"log(-1)", log(n(-1)), "none"},
      {"asin(2)", fn(FunctionKind::Asin, n(2)), "none"},
      {"acos(-3/2)", fn(FunctionKind::Acos, q(-3, 2)), "none"},
      {"asin(1/2)", fn(FunctionKind::Asin, q(1, 2)), "0.52359877559829893"},
      {"huge rational", huge, "none"},
      {"tiny rational", tiny, "0"},
      {"1**(2**31)", big_exponent, "none"},
      {"pi**1000 at the top", pw(pi, 1000), "inf"},
      {"pi**1000 + 1", pw(pi, 1000) + 1, "none"},
      {"2*pi**1000", 2 * pw(pi, 1000), "none"},
      {"pi**-1000", pw(pi, -1000), "0"},
      {"exp(1000)", exp(n(1000)), "none"},
      {"sqrt(2)", sqrt(n(2)), "1.4142135623730951"},
      {"2**(1/3)", pw(n(2), q(1, 3)), "1.2599210498948732"},
      {"tan(near pi/2)", tan(q(15707963, 10000000)), "37320539.634354815"},
      {"sec(0)", fn(FunctionKind::Sec, n(0)), "1"},
      {"cot(1/3)", fn(FunctionKind::Cot, q(1, 3)), "2.8880570362772775"},
      {"Abs(-pi)", abs(-pi), "3.1415926535897931"},
      {"sum in stored order", q(1, 10) + q(2, 10) * pi, "0.7283185307179586"},
  };
  for (const Case& c : cases) EXPECT_EQ(float_text(eval_float(c.e)), c.expected) << c.label;
  EXPECT_EQ(*eval_float(pw(pi, 1000)), kInf);
}

TEST(FloatValue, SymbolsThroughTheLookup) {
  // An empty optional marks an unknown name. In x + y the missing y leaves the whole sum without a
  // value, although x is known.
  const SymbolLookup two_for_x = [](std::string_view name) -> std::optional<double> {
    if (name == "x") return 2.0;
    return std::nullopt;
  };
  EXPECT_EQ(float_text(eval_float(x + 1, two_for_x)), "3");
  EXPECT_EQ(float_text(eval_float(x + y, two_for_x)), "none");
  EXPECT_EQ(float_text(eval_float(pw(x, 10), two_for_x)), "1024");
}

// One evaluator serves both: what a step without a value gives is all that
// differs. Signed zeros are shown, since a sum of float terms starts from +0.
TEST(FloatValue, DiffersFromTheNumericValueOnlyByItsRules) {
  // Both x and y are negative zero. A sum that starts from +0 gives 0 + -0 + -0 = +0, while -0 +
  // -0 by itself is -0, so the first row shows the starting value.
  const SymbolLookup at = [](std::string_view name) -> std::optional<double> {
    if (name == "x") return -0.0;
    if (name == "y") return -0.0;
    if (name == "z") return kInf;
    return std::nullopt;
  };
  // Division by zero is the one failure named by itself; any other gives "failed", so a row can
  // tell csc(0) from a missing value.
  const auto numeric_text = [](const std::expected<double, EvalFailure>& v) -> std::string {
    if (!v) return v.error() == EvalFailure::DivideByZero ? "DivideByZero" : "failed";
    return float_text(*v);
  };
  struct Case {
    const char* label;
    SymExpr e;
    const char* as_float;
    const char* numeric;
  };
  // In the products the sign follows the factors: -0 * -0 is +0 and -0 * 2 is -0, in both
  // evaluators. log(0) and infinity plus 1 have a numeric value but no float value, while 2**1100
  // overflows to inf in both because the power is at the top.
  const Case cases[] = {
      {"x + y at -0", SymExpr::raw_add({x, y}), "0", "-0"},
      {"x * y at -0", SymExpr::raw_mul({x, y}), "0", "0"},
      {"x * 2 at -0", SymExpr::raw_mul({x, n(2)}), "-0", "-0"},
      {"1**(2**31)", SymExpr::raw_pow(n(1), big("2147483648")), "none", "1"},
      {"log(0)", SymExpr::raw_function(FunctionKind::Log, n(0)), "none", "-inf"},
      {"z + 1 at inf", SymExpr::raw_add({z, n(1)}), "none", "inf"},
      {"csc(0)", SymExpr::raw_function(FunctionKind::Csc, n(0)), "none", "DivideByZero"},
      {"2**1100 at the top", SymExpr::raw_pow(n(2), n(1100)), "inf", "inf"},
  };
  for (const Case& c : cases) {
    // Both calls get the same tree and the same lookup, so a difference in the texts comes from
    // the rules of the evaluators and not from the input.
    EXPECT_EQ(float_text(eval_float(c.e, at)), c.as_float) << c.label;
    EXPECT_EQ(numeric_text(eval_numeric(c.e, at)), c.numeric) << c.label;
  }
}

}  // namespace
}  // namespace tarnek::symbolic
