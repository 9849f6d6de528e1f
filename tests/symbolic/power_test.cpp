/*
 * Pins down what powers and elementary functions simplify to as they are built. Most tests are
 * tables of a label, an expression built with the helpers from sym_test.h, and the expected text.
 * check_trees expects a structural form such as Mul(2, Pow(3, 1/2)), so it shows whether a power
 * was really evaluated, while check_texts expects the printed formula. A few direct assertions
 * then probe the routines for root extraction, sine values and signs. The last test moves to very
 * large exact numbers and reads the recorded failure from a WorkScope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/budget.h"
#include "symbolic/sym_test.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;

// An exponent of zero gives 1 even for the bases 0 and zoo, but nan wins over it. For base 0 the
// sign of a numeric exponent decides: positive gives 0, negative gives zoo. The rows with 2**70
// hold that rule for exponents too large for a 64-bit integer.
TEST(Powers, SpecialBasesAndExponents) {
  check_trees({
      {"0**0", pw(0, n(0)), "1"},
      {"zoo**0", pw(zoo, 0), "1"},
      {"x**0", pw(x, 0), "1"},
      {"nan**0", pw(nan, 0), "nan"},
      {"x**nan", pw(x, nan), "nan"},
      {"x**1", pw(x, 1), "x"},
      {"1**x", pw(1, x), "1"},
      {"E**x", pw(E, x), "exp(x)"},
      {"E**2", pw(E, 2), "exp(2)"},
      {"E**1", pw(E, 1), "E"},
      {"0**2", pw(0, n(2)), "0"},
      {"0**(1/2)", pw(n(0), q(1, 2)), "0"},
      {"0**-1", pw(0, n(-1)), "zoo"},
      {"0**(-1/2)", pw(n(0), q(-1, 2)), "zoo"},
      {"0**(2**70)", pw(n(0), big("1180591620717411303424")), "0"},
      {"0**(-2**70)", pw(n(0), big("-1180591620717411303424")), "zoo"},
      {"zoo**2", pw(zoo, 2), "zoo"},
      {"zoo**-1", pw(zoo, -1), "0"},
      {"zoo**x", pw(zoo, x), "nan"},
      {"2**x", pw(2, x), "Pow(2, x)"},
  });
}

// A root is pulled out as far as whole factors allow: 48 is 2**4 * 3, so its fourth root is 2
// times the fourth root of 3. For (27/4)**(-2/3), 27 gives the factor 1/9 and 4**(2/3) is written
// as 4 * 4**(-1/3), hence 4/9. A negative base stays under the root. 100003**2 is recognised as a
// square, yet twice that number is left whole.
TEST(Powers, ExactPowersAndRoots) {
  check_trees({
      {"2**-2", pw(2, n(-2)), "1/4"},
      {"(2/3)**-3", pw(q(2, 3), n(-3)), "27/8"},
      {"4**(1/2)", pw(n(4), q(1, 2)), "2"},
      {"8**(2/3)", pw(n(8), q(2, 3)), "4"},
      {"(1/4)**(1/2)", pw(q(1, 4), q(1, 2)), "1/2"},
      {"12**(1/2)", pw(n(12), q(1, 2)), "Mul(2, Pow(3, 1/2))"},
      {"2**(3/2)", pw(n(2), q(3, 2)), "Mul(2, Pow(2, 1/2))"},
      {"(-4)**(1/2)", pw(n(-4), q(1, 2)), "Pow(-4, 1/2)"},
      {"2**(-1/2)", pw(n(2), q(-1, 2)), "Mul(1/2, Pow(2, 1/2))"},
      {"(1/2)**(1/2)", pw(q(1, 2), q(1, 2)), "Pow(2, -1/2)"},
      {"(3/2)**(1/2)", pw(q(3, 2), q(1, 2)), "Mul(Pow(3, 1/2), Pow(2, -1/2))"},
      {"(9/8)**(1/2)", pw(q(9, 8), q(1, 2)), "Mul(3/2, Pow(2, -1/2))"},
      {"(27/4)**(-2/3)", pw(q(27, 4), q(-2, 3)), "Mul(4/9, Pow(4, -1/3))"},
      {"100003**2 root", pw(big("10000600009"), q(1, 2)), "100003"},
      {"2*100003**2 root", pw(big("20001200018"), q(1, 2)), "Pow(20001200018, 1/2)"},
      {"1000**(1/3)", pw(n(1000), q(1, 3)), "10"},
      {"48**(1/4)", pw(n(48), q(1, 4)), "Mul(2, Pow(3, 1/4))"},
      {"huge denominator", pw(n(2), SymExpr::number(mpq_class(mpz_class(1), mpz_class("4294967296", 10)))),
       "Pow(2, 1/4294967296)"},
  });
  // The pair satisfies number = a**k * b for the k-th root. Here 72 = 6**2 * 2, so 6 comes out of
  // the square root and 2 stays inside.
  auto [a, b] = extract_power(mpz_class(72), 2);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 2);
  std::tie(a, b) = extract_power(mpz_class(1), 3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // The last root test catches a power of a prime above the trial limit.
  std::tie(a, b) = extract_power(mpz_class("1000060001200008", 10), 3);  // 100002**3 * 1
  // Multiplying the parts back together checks the defining identity for k = 3.
  EXPECT_EQ(a * a * a * b, mpz_class("1000060001200008", 10));
  // The real cube root -2 is not offered for -8: a negative base with a fractional exponent yields
  // an empty optional.
  EXPECT_FALSE(exact_power(mpq_class(-8), mpq_class(1, 3)).has_value());
}

// Exponents multiply freely when the outer one is an integer, so (x**(1/2))**2 is x. An outer 1/2
// needs care with signs: the root of x**2 must be Abs(x), the root of x**4 can be x**2 because
// that is never negative for real x, and the root of x**3 stays nested. Likewise a product is
// split under the powers 2 and -1 but kept whole under a square root.
TEST(Powers, PowersOfPowersProductsAndFunctions) {
  check_trees({
      {"(x**2)**3", pw(pw(x, 2), 3), "Pow(x, 6)"},
      {"(x**y)**2", pw(pw(x, y), 2), "Pow(x, Mul(2, y))"},
      {"(x**(1/2))**2", pw(sqrt(x), 2), "x"},
      {"(x**2)**(1/2)", sqrt(pw(x, 2)), "Abs(x)"},
      {"(x**4)**(1/2)", sqrt(pw(x, 4)), "Pow(x, 2)"},
      {"(pi**2)**(1/2)", sqrt(pw(pi, 2)), "Pow(Pow(pi, 2), 1/2)"},
      {"(x**3)**(1/2)", sqrt(pw(x, 3)), "Pow(Pow(x, 3), 1/2)"},
      {"Abs(x)**2", pw(abs(x), 2), "Pow(x, 2)"},
      {"Abs(x)**-2", pw(abs(x), -2), "Pow(x, -2)"},
      {"Abs(x)**3", pw(abs(x), 3), "Pow(Abs(x), 3)"},
      {"(2*x)**2", pw(2 * x, 2), "Mul(4, Pow(x, 2))"},
      {"(x*y)**(1/2)", sqrt(x * y), "Pow(Mul(x, y), 1/2)"},
      {"(x*y)**-1", pw(x * y, -1), "Mul(Pow(x, -1), Pow(y, -1))"},
      {"exp(x)**2", pw(exp(x), 2), "exp(Mul(2, x))"},
      {"exp(x)**(1/2)", sqrt(exp(x)), "Pow(exp(x), 1/2)"},
      {"(x + 1)**2", pw(x + 1, 2), "Pow(Add(1, x), 2)"},
  });
}

// Arguments are reduced by full turns first: 7*pi/3 less 2*pi is pi/3, giving sqrt(3)/2, and
// -7*pi/2 plus 4*pi is pi/2, giving 1. Poles become zoo. Angles such as pi/5 and pi/12 stay
// symbolic.
TEST(Functions, ExactValuesAtMultiplesOfPi) {
  check_texts({
      {"sin(0)", sin(n(0)), "0"},
      {"cos(0)", cos(n(0)), "1"},
      {"sin(pi)", sin(pi), "0"},
      {"cos(pi)", cos(pi), "-1"},
      {"sin(pi/6)", sin(pi / 6), "1/2"},
      {"cos(pi/6)", cos(pi / 6), "sqrt(3)/2"},
      {"sin(5pi/4)", sin(5 * pi / 4), "-sqrt(2)/2"},
      {"sin(-pi/6)", sin(-pi / 6), "-1/2"},
      {"cos(-pi/3)", cos(-pi / 3), "1/2"},
      {"sin(7pi/3)", sin(7 * pi / 3), "sqrt(3)/2"},
      {"sin(-7pi/2)", sin(-7 * pi / 2), "1"},
      {"tan(pi/4)", tan(pi / 4), "1"},
      {"tan(pi/3)", tan(pi / 3), "sqrt(3)"},
      {"tan(pi/2)", tan(pi / 2), "zoo"},
      {"sec(pi)", fn(FunctionKind::Sec, pi), "-1"},
      {"sec(pi/2)", fn(FunctionKind::Sec, pi / 2), "zoo"},
      {"csc(0)", fn(FunctionKind::Csc, n(0)), "zoo"},
      {"csc(pi/6)", fn(FunctionKind::Csc, pi / 6), "2"},
      {"cot(0)", fn(FunctionKind::Cot, n(0)), "zoo"},
      {"cot(pi/4)", fn(FunctionKind::Cot, pi / 4), "1"},
      {"sin(pi/5)", sin(pi / 5), "sin(pi/5)"},
      {"sin(pi/12)", sin(pi / 12), "sin(pi/12)"},
      {"cos(2pi/5)", cos(2 * pi / 5), "cos(2*pi/5)"},
  });
  // The argument is the multiple of pi, not the angle: 3/4 stands for 3*pi/4. An empty result
  // means no exact value is given.
  EXPECT_FALSE(sin_pi_multiple(mpq_class(1, 5)).has_value());
  EXPECT_EQ(print_expr(*sin_pi_multiple(mpq_class(3, 4))), "sqrt(2)/2");
  EXPECT_EQ(print_expr(*sin_pi_multiple(mpq_class(-1, 2))), "-1");
}

// Odd functions move a minus outside and even ones drop it, while acos(-x) has neither symmetry
// and stays as it is. In a sum the minus moves out of -x - y, but x - y and y - x are both left
// alone, so neither is rewritten into the other.
TEST(Functions, SymmetriesAndInverses) {
  check_texts({
      {"sin(-x)", sin(-x), "-sin(x)"},
      {"cos(-x)", cos(-x), "cos(x)"},
      {"sin(-2)", sin(n(-2)), "-sin(2)"},
      {"sin(2)", sin(n(2)), "sin(2)"},
      {"sin(-x - y)", sin(-x - y), "-sin(x + y)"},
      {"sin(x - y)", sin(x - y), "sin(x - y)"},
      {"sin(y - x)", sin(y - x), "sin(y - x)"},
      {"tan(-x)", tan(-x), "-tan(x)"},
      {"sec(-x)", fn(FunctionKind::Sec, -x), "sec(x)"},
      {"asin(1)", fn(FunctionKind::Asin, n(1)), "pi/2"},
      {"asin(-1)", fn(FunctionKind::Asin, n(-1)), "-pi/2"},
      {"asin(0)", fn(FunctionKind::Asin, n(0)), "0"},
      {"asin(-x)", fn(FunctionKind::Asin, -x), "-asin(x)"},
      {"acos(0)", fn(FunctionKind::Acos, n(0)), "pi/2"},
      {"acos(1)", fn(FunctionKind::Acos, n(1)), "0"},
      {"acos(-1)", fn(FunctionKind::Acos, n(-1)), "pi"},
      {"acos(-x)", fn(FunctionKind::Acos, -x), "acos(-x)"},
      {"atan(1)", fn(FunctionKind::Atan, n(1)), "pi/4"},
      {"atan(-1)", fn(FunctionKind::Atan, n(-1)), "-pi/4"},
      {"atan(-x)", fn(FunctionKind::Atan, -x), "-atan(x)"},
      {"sinh(0)", fn(FunctionKind::Sinh, n(0)), "0"},
      {"sinh(-x)", fn(FunctionKind::Sinh, -x), "-sinh(x)"},
      {"tanh(-2*x)", fn(FunctionKind::Tanh, -2 * x), "-tanh(2*x)"},
      {"cosh(0)", fn(FunctionKind::Cosh, n(0)), "1"},
      {"cosh(-x)", fn(FunctionKind::Cosh, -x), "cosh(x)"},
      {"exp(0)", exp(n(0)), "1"},
      {"exp(1)", exp(n(1)), "E"},
      {"exp(log(x))", exp(log(x)), "x"},
      {"exp(-x)", exp(-x), "exp(-x)"},
      {"log(1)", log(n(1)), "0"},
      {"log(0)", log(n(0)), "zoo"},
      {"log(E)", log(E), "1"},
      {"log(exp(x))", log(exp(x)), "x"},
      {"log(-1)", log(n(-1)), "log(-1)"},
      {"log(2)", log(n(2)), "log(2)"},
      {"Abs(-3/2)", abs(q(-3, 2)), "3/2"},
      {"Abs(-x)", abs(-x), "Abs(x)"},
      {"Abs(Abs(x))", abs(abs(x)), "Abs(x)"},
      {"Abs(x**2)", abs(pw(x, 2)), "x**2"},
      {"Abs(x**-2)", abs(pw(x, -2)), "x**(-2)"},
      {"Abs(x**3)", abs(pw(x, 3)), "Abs(x**3)"},
  });
}

TEST(Functions, ZooAndNanArguments) {
  // The cast relies on the enumerators running from 0 to kFunctionKinds - 1 without gaps.
  for (int k = 0; k < kFunctionKinds; ++k) {
    const auto kind = static_cast<FunctionKind>(k);
    // Log and Abs still grow without bound at zoo, so they return it. The other kinds have no
    // single value there and give nan.
    const bool keeps_zoo = kind == FunctionKind::Log || kind == FunctionKind::Abs;
    EXPECT_EQ(print_expr(fn(kind, zoo)), keeps_zoo ? "zoo" : "nan") << function_name(kind);
    EXPECT_EQ(print_expr(fn(kind, nan)), "nan") << function_name(kind);
  }
}

TEST(Functions, LeadingMinus) {
  struct Case {
    const char* label;
    SymExpr e;
    bool negative;
    const char* moved;  // extract_minus, or "" for none
  };
  // The flag agrees with the sign that the printed form starts with: 1 - x prints as -x + 1, so it
  // counts as negative and yields x - 1, while x - y does not.
  const Case cases[] = {
      {"-3", n(-3), true, "3"},    {"-x", -x, true, "x"},
      {"x", x, false, ""},         {"-x + 1", 1 - x, true, "x - 1"},
      {"x - y", x - y, false, ""}, {"-x - y", -x - y, true, "x + y"},
      {"2 - 3", n(-1), true, "1"}, {"-1/x", n(-1) / x, true, "1/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looks_negative(c.e), c.negative) << c.label;
    std::optional<SymExpr> m = extract_minus(c.e);
    // An empty optional is mapped to "", so one comparison checks both that a minus was found and
    // what remains.
    EXPECT_EQ(m ? print_expr(*m) : "", c.moved) << c.label;
  }
}

// Towers of exact powers stop at the size bound: the power stays unevaluated
// (and a runtime operation that needed it is refused).
TEST(Powers, SizeBound) {
  // 2**4194304 is a one followed by 4194304 zero bits, hence the size of 4194305 below. Raising
  // the exponent by one leaves the power unevaluated.
  const SymExpr at_bound = pw(2, n(4194304));
  ASSERT_TRUE(at_bound.is_number());
  EXPECT_EQ(mpz_sizeinbase(at_bound.number().get_num_mpz_t(), 2), 4194305u);
  EXPECT_EQ(tree(pw(2, n(4194305))), "Pow(2, 4194305)");
  // The bound also covers a fraction with a negative exponent, whose value would be the same huge
  // integer 2**4194305. The base is then left as 1/2 instead of being inverted.
  EXPECT_EQ(tree(pw(q(1, 2), n(-4194305))), "Pow(1/2, -4194305)");
  // Powers of -1 never grow, so a huge exponent is still evaluated, and an odd one gives -1.
  EXPECT_TRUE(pw(-1, n(1000000001)).is_number(-1));
  SymExpr tower = pw(n(2), n(64));
  // Each evaluated pass multiplies the exponent of 2 by 64: 4096, then 262144, then 16777216. The
  // third pass exceeds the bound, so the tower ends as a Pow.
  for (int i = 0; i < 6; ++i) tower = pw(tower, n(64));
  EXPECT_TRUE(tower.is_pow());
  WorkScope scope;
  // The result is dropped on purpose, since the refusal is read from the scope, which must already
  // be open. 3**10000000 would need nearly 16 million bits.
  pw(n(3), n(10000000));
  ASSERT_TRUE(scope.failure().has_value());
  EXPECT_EQ(fmt_error_kind(*scope.failure()), "Unsupported(\"an exact number beyond 4194304 bits\")");
}

}  // namespace
}  // namespace tarnek::symbolic
