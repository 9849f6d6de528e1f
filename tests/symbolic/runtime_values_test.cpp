// Expressions and polynomials as runtime values: the operators, truth,
// equality, conversions, texts and Poly methods the runtime reaches through
// its object slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/builtins.h"
#include "runtime/describe.h"
#include "runtime/fraction.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/symbolic_iface.h"
#include "runtime/symbolic_slots.h"
#include "runtime/text.h"
#include "symbolic/sym_test.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {
namespace {

namespace ts = tarnek::test_support;
using namespace test_support;

PyValue ex(SymExpr e) { return expr_value(std::move(e)); }
// Takes coefficients in reading order, highest power first, and puts each one at the front, so
// Coeffs ends up lowest power first: {1, 4, 5, 2} is stored as 2, 5, 4, 1 and prints as x**3 +
// 4*x**2 + 5*x + 2. An empty list gives the zero polynomial.
PyValue poly(std::initializer_list<long> highest_first, const char* generator = "x") {
  Coeffs c;
  for (long v : highest_first) c.insert(c.begin(), mpq_class(v));
  return poly_value(poly_from_coeffs(std::move(c), generator));
}

// Both values are built during static initialisation. X copies from x, an inline variable that
// sym_test.h defines earlier in this translation unit, so x is already initialised here.
const PyValue X = ex(x);
const PyValue P = poly({1, 0, 1});  // x**2 + 1

// Each row gives a label, the operator, its two operands and the described result; a refused
// operation is also just a text to compare. Floats enter as their exact binary value: 2.5 becomes
// 5/2, while 0.1 becomes 3602879701896397/2**55, not 1/10. Infinity has no such fraction and is
// refused. Dividing by zero gives zoo instead of an error, also when the zero only appears after x
// - x has cancelled.
TEST(SymbolicOperators, ExpressionOperands) {
  ts::check_binary({
      {"x + 1", py_add, X, 1, "Expr x + 1"},
      {"1 + x", py_add, 1, X, "Expr x + 1"},
      {"x - x", py_sub, X, X, "Expr 0"},
      {"x * 2.5", py_mul, X, 2.5, "Expr 5*x/2"},
      {"x * 0.1 (binary value)", py_mul, X, 0.1, "Expr 3602879701896397*x/36028797018963968"},
      {"x / 4", py_truediv, X, 4, "Expr x/4"},
      {"x / 0", py_truediv, X, 0, "Expr zoo"},
      {"x / 0.0", py_truediv, X, 0.0, "Expr zoo"},
      {"1 / (x - x)", py_truediv, 1, ex(x - x), "Expr zoo"},
      {"x**2 / 0", py_truediv, ex(pw(x, 2)), 0, "Expr zoo"},
      {"x + 'a'", py_add, X, "a", "error Type(\"unsupported operand for +\")"},
      {"'a' * x", py_mul, "a", X, "error Type(\"unsupported operand for *\")"},
      {"x ** None", py_pow, X, PyValue(), "error Type(\"unsupported operand for **\")"},
      {"x + inf", py_add, X, ts::inf_value(), "error Type(\"unsupported operand for +\")"},
      {"x + 1j", py_add, X, py_complex(0, 1), "error Type(\"unsupported operand for +\")"},
      {"2 ** x", py_pow, 2, X, "Expr 2**x"},
      {"x ** 0.5", py_pow, X, 0.5, "Expr sqrt(x)"},
      {"x ** x", py_pow, X, X, "Expr x**x"},
      {"x + True", py_add, X, true, "Expr x + 1"},
      {"x + Fraction(1, 3)", py_add, X, ts::frac(1, 3), "Expr x + 1/3"},
      {"x * 2**70", py_mul, X, ts::big("1180591620717411303424"), "Expr 1180591620717411303424*x"},
      {"Expr 2 + 3", py_add, ex(n(2)), 3, "Expr 5"},
      {"Expr 1 / 3", py_truediv, ex(n(1)), 3, "Expr 1/3"},
      {"Expr 2 ** -1", py_pow, ex(n(2)), -1, "Expr 1/2"},
  });
  EXPECT_EQ(ts::describe(py_neg(X)), "Expr -x");
  // The minus sign is spread over the terms of the sum, so the result is x - 1 and not -(1 - x).
  EXPECT_EQ(ts::describe(py_neg(ex(1 - x))), "Expr x - 1");
}

// The result stays a Poly while the other operand can be read as a polynomial with rational
// coefficients. A second symbol, sin(x) or sqrt(2) turns it into an Expr, and so does division,
// even p / 2. For powers the exponent must be a whole number from 0 up to a limit: 2.0 counts as
// 2, but -1, 0.5 and 513 give an Expr. Type errors here name the foreign operand's type, unlike
// those for plain expressions.
TEST(SymbolicOperators, PolynomialOperands) {
  ts::check_binary({
      {"p + 1", py_add, P, 1, "Poly Poly(x**2 + 2, x, domain='QQ')"},
      {"1 + p", py_add, 1, P, "Poly Poly(x**2 + 2, x, domain='QQ')"},
      {"p - x", py_sub, P, X, "Poly Poly(x**2 - x + 1, x, domain='QQ')"},
      {"x - p", py_sub, X, P, "Poly Poly(-x**2 + x - 1, x, domain='QQ')"},
      {"x * p", py_mul, X, P, "Poly Poly(x**3 + x, x, domain='QQ')"},
      {"p * p", py_mul, P, P, "Poly Poly(x**4 + 2*x**2 + 1, x, domain='QQ')"},
      {"p * 1/2", py_mul, P, ts::frac(1, 2), "Poly Poly(x**2/2 + 1/2, x, domain='QQ')"},
      {"p ** 3", py_pow, P, 3, "Poly Poly(x**6 + 3*x**4 + 3*x**2 + 1, x, domain='QQ')"},
      {"p ** 0", py_pow, P, 0, "Poly Poly(1, x, domain='QQ')"},
      {"p ** True", py_pow, P, true, "Poly Poly(x**2 + 1, x, domain='QQ')"},
      {"p ** 513", py_pow, P, 513, "Expr (x**2 + 1)**513"},
      {"p ** -1", py_pow, P, -1, "Expr 1/(x**2 + 1)"},
      {"p ** 0.5", py_pow, P, 0.5, "Expr sqrt(x**2 + 1)"},
      {"p ** 2.0", py_pow, P, 2.0, "Poly Poly(x**4 + 2*x**2 + 1, x, domain='QQ')"},
      {"p / 2", py_truediv, P, 2, "Expr x**2/2 + 1/2"},
      {"p / 0", py_truediv, P, 0, "Expr zoo"},
      {"p / p", py_truediv, P, P, "Expr 1"},
      {"p + y", py_add, P, ex(y), "Expr x**2 + y + 1"},
      {"p * sin(x)", py_mul, P, ex(sin(x)), "Expr (x**2 + 1)*sin(x)"},
      {"p + sqrt(2)", py_add, P, ex(sqrt(n(2))), "Expr x**2 + sqrt(2) + 1"},
      {"2 ** p", py_pow, 2, P, "Expr 2**(x**2 + 1)"},
      {"p ** p", py_pow, P, P, "Expr (x**2 + 1)**(x**2 + 1)"},
      {"p + 'a'", py_add, P, "a", "error Type(\"cannot use str as an expression\")"},
      {"p + None", py_add, P, PyValue(), "error Type(\"cannot use NoneType as an expression\")"},
      {"[] * p", py_mul, list_of({}), P, "error Type(\"cannot use list as an expression\")"},
      // Different generators combine by power, in the left one's generator.
      {"p + q(y)", py_add, P, poly({1, 0}, "y"), "Poly Poly(x**2 + x + 1, x, domain='QQ')"},
  });
  EXPECT_EQ(ts::describe(py_neg(P)), "Poly Poly(-x**2 - 1, x, domain='QQ')");
}

// Zero is the false value for both kinds, judged after simplification, so x - x is false too. A
// symbol without a value is true, and so is nan. The polynomial {0, 0, 3} has zero leading
// coefficients but is still the nonzero constant 3.
TEST(SymbolicValues, TruthEqualityAndText) {
  EXPECT_FALSE(value_truthy(ex(n(0))));
  EXPECT_FALSE(value_truthy(ex(x - x)));
  EXPECT_TRUE(value_truthy(X));
  EXPECT_TRUE(value_truthy(ex(nan)));
  EXPECT_FALSE(value_truthy(poly({})));
  EXPECT_TRUE(value_truthy(poly({0, 0, 3})));

  // Numbers are compared exactly and in either operand order, so Expr 1/2 equals 0.5 because that
  // float is exactly one half.
  EXPECT_TRUE(value_equal(ex(n(2)), 2));
  EXPECT_TRUE(value_equal(2.0, ex(n(2))));
  EXPECT_TRUE(value_equal(ex(q(1, 2)), 0.5));
  EXPECT_TRUE(value_equal(ex(q(1, 3)), ts::frac(1, 3)));
  EXPECT_FALSE(value_equal(ex(q(1, 10)), 0.1));  // 0.1 is not one tenth
  // Symbolic nan equals itself, unlike a floating-point nan.
  EXPECT_TRUE(value_equal(ex(nan), ex(nan)));
  EXPECT_TRUE(value_equal(ex(x + 1), ex(1 + x)));
  EXPECT_FALSE(value_equal(X, "x"));
  EXPECT_FALSE(value_equal(X, PyValue()));
  EXPECT_TRUE(value_equal(P, poly({1, 0, 1})));
  // The generator is part of a polynomial's identity: the same coefficients in y are a different
  // value.
  EXPECT_FALSE(value_equal(P, poly({1, 0, 1}, "y")));
  EXPECT_FALSE(value_equal(P, poly({1, 0, 2})));
  // A Poly is not equal to the expression it stands for, whichever side it is on, although
  // arithmetic mixes the two freely.
  EXPECT_FALSE(value_equal(P, ex(pw(x, 2) + 1)));
  EXPECT_FALSE(value_equal(ex(pw(x, 2) + 1), P));

  // The rational coefficient and the negative power are gathered into one fraction: 3/4 * x *
  // y**-2 prints with 3*x above and 4*y**2 below.
  EXPECT_EQ(value_repr(ex(q(3, 4) * x * pw(y, -2))), "3*x/(4*y**2)");
  EXPECT_EQ(value_str(ex(pi)), "pi");
  EXPECT_EQ(value_repr(P), "Poly(x**2 + 1, x, domain='QQ')");
  EXPECT_EQ(value_repr(list_of({X, P})), "[x, Poly(x**2 + 1, x, domain='QQ')]");
}

// int cuts toward zero, so -7/2 gives -3 and -E, about -2.718, gives -2. The 2**70 row must keep
// all its digits, which a detour through a double could not guarantee for integers of that size.
// Values without a real number, such as x, zoo and sqrt(-1), share one error text, which speaks of
// float even when int was asked for.
TEST(SymbolicValues, NumbersIntAndFloat) {
  ts::check_results({
      {"int(7/2)", py_int(ex(q(7, 2))), "int 3"},
      {"int(-7/2)", py_int(ex(q(-7, 2))), "int -3"},
      {"int(2**70)", py_int(ex(big("1180591620717411303424"))), "bigint 1180591620717411303424"},
      {"int(pi)", py_int(ex(pi)), "int 3"},
      {"int(-E)", py_int(ex(-E)), "int -2"},
      {"int(x)", py_int(X), "error Type(\"Cannot convert expression to float\")"},
      {"int(zoo)", py_int(ex(zoo)), "error Type(\"Cannot convert expression to float\")"},
      {"float(pi + 1)", py_float(ex(pi + 1)), "float 4.141592653589793"},
      {"float(1/3)", py_float(ex(q(1, 3))), "float 0.3333333333333333"},
      {"float(x)", py_float(X), "error Type(\"Cannot convert expression to float\")"},
      {"float(sqrt(-1))", py_float(ex(sqrt(n(-1)))), "error Type(\"Cannot convert expression to float\")"},
  });
  // What the answer JSON is written from: the exact number, the float, the
  // printed text of an expression without a value, a Poly's expression.
  EXPECT_EQ(ts::describe(*sym_value_number(ex(q(5, 4)))), "Fraction Fraction(5, 4)");
  EXPECT_EQ(ts::describe(*sym_value_number(ex(n(-3)))), "int -3");
  // Only exact rationals count as a number here. pi has a float value but no exact one, so it
  // comes back empty just like the free symbol x.
  EXPECT_FALSE(sym_value_number(ex(pi)).has_value());
  EXPECT_FALSE(sym_value_number(X).has_value());
  // Compared with plain equality on purpose of exactness: the result has to be this very double,
  // not merely one close to it.
  EXPECT_EQ(*sym_value_to_float(ex(sqrt(n(2)))), 1.4142135623730951);
  EXPECT_EQ(sym_value_repr(ex(sin(x) + 1)), "sin(x) + 1");
  EXPECT_EQ(poly_value_expr_text(P), "x**2 + 1");
  // The zero polynomial has no terms to print, yet its text must be "0" and not an empty string.
  EXPECT_EQ(poly_value_expr_text(poly({})), "0");
}

TEST(PolynomialMethods, ThroughTheRuntime) {
  // The repeated root makes the square-free rows tell something: sqf_part keeps each factor once,
  // (x + 1)(x + 2) = x**2 + 3*x + 2, and sqf_list pairs x + 2 with 1 and x + 1 with 2, lowest
  // multiplicity first.
  const PyValue cubic = poly({1, 4, 5, 2});  // (x + 1)**2 (x + 2)
  const PyValue zero = poly({});
  const PyValue seven = poly({7});
  // Filled in directly because mpq_class cannot hold sqrt(2). The rational coefficients stay empty
  // and the expression list, again lowest power first, holds 1 and sqrt(2), giving x*sqrt(2) + 1.
  // Methods that only read it, such as degree and all_coeffs, answer; monic and eval refuse.
  const PyValue irrational = poly_value(Poly{{}, "x", std::vector<SymExpr>{n(1), sqrt(n(2))}});
  // The last text of each row is the receiver's own, so the diff row still shows the cubic. For
  // eval the kind of the point decides the kind of the result: 1/2 gives the exact 5/4, 0.5 gives
  // the float 1.25, and sqrt(2) is evaluated in floats, where its square is 2.0000000000000004 and
  // the sum 3.0000000000000004. The zero polynomial has degree -inf as a float, but still lists
  // one coefficient, 0.
  ts::check_methods({
      {P, "degree", {}, "int 2", "Poly(x**2 + 1, x, domain='QQ')"},
      {zero, "degree", {}, "float -inf", "Poly(0, x, domain='QQ')"},
      {seven, "degree", {}, "int 0", "Poly(7, x, domain='QQ')"},
      {P, "all_coeffs", {}, "list [1, 0, 1]", "Poly(x**2 + 1, x, domain='QQ')"},
      {zero, "all_coeffs", {}, "list [0]", "Poly(0, x, domain='QQ')"},
      {P, "as_expr", {}, "Expr x**2 + 1", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {ts::frac(1, 2)}, "Expr 5/4", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {0.5}, "float 1.25", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {true}, "Expr 2", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {ex(q(1, 3))}, "Expr 10/9", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {ex(sqrt(n(2)))}, "float 3.0000000000000004", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {"a"}, "error Type(\"a number is required\")", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {X}, "error Type(\"Cannot convert expression to float\")", "Poly(x**2 + 1, x, domain='QQ')"},
      {P, "eval", {}, "error Type(\"eval() needs a point\")", "Poly(x**2 + 1, x, domain='QQ')"},
      {cubic,
       "diff",
       {},
       "Poly Poly(3*x**2 + 8*x + 5, x, domain='QQ')",
       "Poly(x**3 + 4*x**2 + 5*x + 2, x, domain='QQ')"},
      {poly({3, 0, 0}), "integrate", {}, "Poly Poly(x**3, x, domain='QQ')", "Poly(3*x**2, x, domain='QQ')"},
      {poly({2, 4, 2}),
       "monic",
       {},
       "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')",
       "Poly(2*x**2 + 4*x + 2, x, domain='QQ')"},
      {cubic,
       "sqf_part",
       {},
       "Poly Poly(x**2 + 3*x + 2, x, domain='QQ')",
       "Poly(x**3 + 4*x**2 + 5*x + 2, x, domain='QQ')"},
      {cubic,
       "sqf_list",
       {},
       "tuple (1, [(Poly(x + 2, x, domain='QQ'), 1), (Poly(x + 1, x, domain='QQ'), 2)])",
       "Poly(x**3 + 4*x**2 + 5*x + 2, x, domain='QQ')"},
      {poly({2, 4, 2}),
       "sqf_list",
       {},
       "tuple (2, [(Poly(x + 1, x, domain='QQ'), 2)])",
       "Poly(2*x**2 + 4*x + 2, x, domain='QQ')"},
      {zero, "sqf_list", {}, "tuple (0, [])", "Poly(0, x, domain='QQ')"},
      {seven, "sqf_part", {}, "Poly Poly(1, x, domain='QQ')", "Poly(7, x, domain='QQ')"},
      {zero, "monic", {}, "Poly Poly(0, x, domain='QQ')", "Poly(0, x, domain='QQ')"},
      {P, "roots", {}, "error Unsupported(\"polynomial method .roots\")", "Poly(x**2 + 1, x, domain='QQ')"},
      {irrational, "degree", {}, "int 1", "Poly(x*sqrt(2) + 1, x, domain='QQ')"},
      {irrational, "all_coeffs", {}, "list [sqrt(2), 1]", "Poly(x*sqrt(2) + 1, x, domain='QQ')"},
      {irrational, "as_expr", {}, "Expr x*sqrt(2) + 1", "Poly(x*sqrt(2) + 1, x, domain='QQ')"},
      {irrational,
       "monic",
       {},
       "error Unsupported(\"method .monic of a polynomial with irrational coefficients\")",
       "Poly(x*sqrt(2) + 1, x, domain='QQ')"},
      {irrational,
       "eval",
       {1},
       "error Unsupported(\"method .eval of a polynomial with irrational coefficients\")",
       "Poly(x*sqrt(2) + 1, x, domain='QQ')"},
  });
  // The coefficients of all_coeffs and sqf_list are numbers of the algebra.
  PyResult coeffs = call_method(P, "all_coeffs", {});
  // Stops the test on an error result, since the next line dereferences it.
  ASSERT_TRUE(coeffs);
  // A plain int 1 and an Expr 1 look the same inside a printed list, so the table cannot tell them
  // apart and the kind is checked here.
  EXPECT_TRUE(coeffs->items()[0].is_sym());
}

// R10: towers of exact powers and runaway polynomial powers are refused with
// a message naming the limit, not computed for minutes or gigabytes.
TEST(SymbolicOperators, RunawayWorkIsRefused) {
  // Each round multiplies the exponent by 64: 2**64, 2**4096, then 2**262144, all within the
  // limit. A fourth round would need 2**16777216, beyond 4194304 bits.
  PyValue v = ex(n(2));
  for (int i = 0; i < 3; ++i) {
    PyResult next = py_pow(v, 64);
    ASSERT_TRUE(next) << i;
    v = *next;
  }
  EXPECT_EQ(ts::describe(py_pow(v, 64)), "error Unsupported(\"an exact number beyond 4194304 bits\")");
  // Products are held to the same limit as powers: this one would be 2**8388608.
  EXPECT_EQ(ts::describe(py_mul(ex(pw(n(2), n(4194304))), ex(pw(n(2), n(4194304))))),
            "error Unsupported(\"an exact number beyond 4194304 bits\")");

  // Exponent 512 is still multiplied out to a Poly. Raising that result to 512 again would give
  // degree 262144, and this ends in an error rather than in the unevaluated Expr that exponent 513
  // gets.
  PyResult big_poly = py_pow(poly({1, 1}), 512);
  ASSERT_TRUE(big_poly);
  EXPECT_EQ(ts::describe(py_pow(*big_poly, 512)),
            "error Unsupported(\"the polynomial arithmetic needs more than 4000000 steps\")");
  // Within the budget, the same kind of work is done.
  EXPECT_EQ(ts::describe(call_method(*big_poly, "degree", {})), "int 512");
}

// Installs explicitly before looking, so the check does not depend on whether the slots were
// already set.
TEST(SymbolicSlots, InstalledByTheAlgebra) {
  install_symbolic_algebra();
  EXPECT_NE(symbolic_slots(), nullptr);
}

}  // namespace
}  // namespace tarnek::symbolic
