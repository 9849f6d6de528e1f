/*
 * Checks the text that expressions print as, from single atoms up to whole polynomials. Tables of
 * built expressions go through check_texts, and the term order of sums is also probed through
 * term_degree, which gives the degree of a single term. Polynomials have no separate text form
 * here: they are turned into expressions by poly_as_expr and then printed by the same code, so the
 * rules for products and sums apply to them as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/poly.h"
#include "symbolic/sym_test.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;

TEST(Printing, AtomsAndNumbers) {
  check_texts({
      {"0", n(0), "0"},
      {"-7", n(-7), "-7"},
      {"5/3", q(5, 3), "5/3"},
      {"-3/4", q(-3, 4), "-3/4"},
      {"big", big("-123456789012345678901234567890"), "-123456789012345678901234567890"},
      {"pi", pi, "pi"},
      {"E", E, "E"},
      {"zoo", zoo, "zoo"},
      {"nan", nan, "nan"},
      {"symbol", sym("theta_1"), "theta_1"},
      {"function", fn(FunctionKind::Cosh, x + 1), "cosh(x + 1)"},
      {"Abs", abs(x - 1), "Abs(x - 1)"},
  });
}

// Exponents 1/2, -1/2 and -1 have their own notation: sqrt(x), 1/sqrt(x) and 1/x. Other exponents
// are written after **, bare when they are a non-negative integer, a symbol, pi or E, and in
// parentheses otherwise, even for a single call as in x**(sin(y)). Bases that are sums, products,
// powers, fractions or negative numbers also need parentheses, or the text would read back as a
// different formula.
TEST(Printing, Powers) {
  check_texts({
      {"sqrt(x)", sqrt(x), "sqrt(x)"},
      {"sqrt(x + 1)", sqrt(x + 1), "sqrt(x + 1)"},
      {"1/sqrt(x)", pw(x, q(-1, 2)), "1/sqrt(x)"},
      {"1/sqrt(x + 1)", pw(x + 1, q(-1, 2)), "1/sqrt(x + 1)"},
      {"1/x", pw(x, -1), "1/x"},
      {"1/(x + 1)", pw(x + 1, -1), "1/(x + 1)"},
      {"x**(-2)", pw(x, -2), "x**(-2)"},
      {"x**(3/2)", pw(x, q(3, 2)), "x**(3/2)"},
      {"x**(-3/2)", pw(x, q(-3, 2)), "x**(-3/2)"},
      {"2**x", pw(2, x), "2**x"},
      {"(-2)**x", pw(-2, x), "(-2)**x"},
      {"(1/2)**x", pw(q(1, 2), x), "(1/2)**x"},
      {"x**(y + 1)", pw(x, y + 1), "x**(y + 1)"},
      {"x**(sin(y))", pw(x, sin(y)), "x**(sin(y))"},
      {"x**pi", pw(x, pi), "x**pi"},
      {"x**E", pw(x, E), "x**E"},
      {"x**(2*y)", pw(x, 2 * y), "x**(2*y)"},
      {"x**(y**2)", pw(x, pw(y, 2)), "x**(y**2)"},
      {"(x + 1)**2", pw(x + 1, 2), "(x + 1)**2"},
      {"(x + 1)**y", pw(x + 1, y), "(x + 1)**y"},
      {"(x*y)**(1/3)", pw(x * y, q(1, 3)), "(x*y)**(1/3)"},
      {"(x**2)**(1/3)", pw(pw(x, 2), q(1, 3)), "(x**2)**(1/3)"},
      {"(x**3)**(1/2)", sqrt(pw(x, 3)), "sqrt(x**3)"},
      {"sin(x)**2", pw(sin(x), 2), "sin(x)**2"},
      {"pi**2", pw(pi, 2), "pi**2"},
      {"(-4)**(1/2)", pw(n(-4), q(1, 2)), "sqrt(-4)"},
      {"2**(1/3)", pw(n(2), q(1, 3)), "2**(1/3)"},
      {"(1/2)**(1/2)", pw(q(1, 2), q(1, 2)), "1/sqrt(2)"},
      {"(3/2)**(1/2)", pw(q(3, 2), q(1, 2)), "sqrt(3)/sqrt(2)"},
      {"x**zoo", pw(x, zoo), "x**(zoo)"},
  });
}

// Factors with negative exponents move below one slash, and a rational coefficient is split across
// it: 3/4 * x * y**(-2) prints as 3*x/(4*y**2). A denominator of several factors is parenthesised,
// because 3*x/4*y**2 would mean something else. The order of factors does not follow the order of
// construction, so x*exp(x)*sin(x) prints with the sine before the exponential.
TEST(Printing, Products) {
  check_texts({
      {"-x", -x, "-x"},
      {"x/2", x / 2, "x/2"},
      {"-1/x", n(-1) / x, "-1/x"},
      {"x*(x + 1)", x * (x + 1), "x*(x + 1)"},
      {"x/(x + 1)", x / (x + 1), "x/(x + 1)"},
      {"2/sqrt(x)", 2 * pw(x, q(-1, 2)), "2/sqrt(x)"},
      {"3*x/(4*y**2)", q(3, 4) * x * pw(y, -2), "3*x/(4*y**2)"},
      {"1/(2*x)", q(1, 2) / x, "1/(2*x)"},
      {"-2*x", -2 * x, "-2*x"},
      {"-x/y", -x / y, "-x/y"},
      {"3/(x*y)", n(3) / (x * y), "3/(x*y)"},
      {"x*y/(z + 1)", x * y / (z + 1), "x*y/(z + 1)"},
      {"pi*x", pi * x, "pi*x"},
      {"2*E*x", 2 * E * x, "2*E*x"},
      {"x*sqrt(2)", x * sqrt(n(2)), "x*sqrt(2)"},
      {"-2*sqrt(2)", -2 * sqrt(n(2)), "-2*sqrt(2)"},
      {"x*sin(x)*exp(x)", x * exp(x) * sin(x), "x*sin(x)*exp(x)"},
      {"x**2*y**3", pw(x, 2) * pw(y, 3), "x**2*y**3"},
      {"(x + 1)*(x - 1)", (x + 1) * (x - 1), "(x - 1)*(x + 1)"},
      {"x/(y*(z + 1))", x / (y * (z + 1)), "x/(y*(z + 1))"},
      {"5/(3*x)", q(5, 3) / x, "5/(3*x)"},
      {"-5*x/3", q(-5, 3) * x, "-5*x/3"},
  });
}

// Terms run from the highest degree to the lowest, whatever order they were added in. Constants
// have degree 0, so 1/x with degree -1 follows the 1, and sqrt(x) with degree 1/2 sits between x
// and 1. Among terms of degree 0, plain numbers come after functions and named constants.
TEST(Printing, SumsByDegree) {
  check_texts({
      {"x**2 - 3*x + 2", n(2) + (-3 * x) + pw(x, 2), "x**2 - 3*x + 2"},
      {"sin(x) + 1", 1 + sin(x), "sin(x) + 1"},
      {"x + 1 + 1/x", x + 1 + n(1) / x, "x + 1 + 1/x"},
      {"x**3 + x*y", x * y + pw(x, 3), "x**3 + x*y"},
      {"-x - 1", -x - 1, "-x - 1"},
      {"1 - x", 1 - x, "-x + 1"},
      {"y - x", y - x, "y - x"},
      {"x - y", x - y, "x - y"},
      {"sqrt(x) + x", sqrt(x) + x, "x + sqrt(x)"},
      {"x**(1/2) + 1 + x**(-1/2)", sqrt(x) + 1 + pw(x, q(-1, 2)), "sqrt(x) + 1 + 1/sqrt(x)"},
      {"x**2 + pi + E", pw(x, 2) + pi + E, "x**2 + pi + E"},
      {"sin(x) + cos(x) + 2", sin(x) + cos(x) + 2, "sin(x) + cos(x) + 2"},
      {"x**2/2 + 1/2", q(1, 2) * pw(x, 2) + q(1, 2), "x**2/2 + 1/2"},
      {"-x**2/2 - 1/3", q(-1, 2) * pw(x, 2) - q(1, 3), "-x**2/2 - 1/3"},
      {"x*y + x + y", x * y + x + y, "x*y + x + y"},
      {"2**x + x", pw(2, x) + x, "x + 2**x"},
  });
  EXPECT_EQ(term_degree(pw(x, q(1, 2))), mpq_class(1, 2));
  EXPECT_EQ(term_degree(pw(x, -1)), -1);
  // Numeric exponents of symbols add up and the coefficient is ignored: 1 + 2 = 3.
  EXPECT_EQ(term_degree(3 * x * pw(y, 2)), 3);
  EXPECT_EQ(term_degree(pw(x, y)), 0);
  // A power of a sum is not expanded to find its degree, so (x + 1)**2 counts as 0, like functions
  // and symbolic exponents.
  EXPECT_EQ(term_degree(pw(x + 1, 2)), 0);
  EXPECT_EQ(term_degree(sin(x)), 0);
}

TEST(Printing, PolynomialsThroughTheirExpression) {
  // Coefficients start at the constant term, so {1, 0, 1} means 1 + 0*x + x**2.
  const Poly p = poly_from_coeffs({mpq_class(1), mpq_class(0), mpq_class(1)}, "x");
  EXPECT_EQ(print_expr(poly_as_expr(p)), "x**2 + 1");
  // Irrational coefficients cannot be held as mpq_class, so this polynomial leaves the rational
  // list empty and supplies expressions instead, again with the constant term first.
  const Poly with_root{{}, "x", std::vector<SymExpr>{n(1), sqrt(n(2))}};
  EXPECT_EQ(print_expr(poly_as_expr(with_root)), "x*sqrt(2) + 1");
  // An empty coefficient list is the zero polynomial and must still print something.
  EXPECT_EQ(print_expr(poly_as_expr(poly_from_coeffs({}, "x"))), "0");
  const Poly halves = poly_from_coeffs({mpq_class(-1, 2), mpq_class(0), mpq_class(0), mpq_class(3, 4)}, "t");
  EXPECT_EQ(print_expr(poly_as_expr(halves)), "3*t**3/4 - 1/2");
}

}  // namespace
}  // namespace tarnek::symbolic
