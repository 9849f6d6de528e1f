/*
 * Checks polynomials in one variable with rational coefficients: arithmetic, division, gcd,
 * calculus, square-free factorisation and the conversion from expressions. Inputs are mostly
 * written highest power first and turned around by a helper, because the stored coefficient list
 * runs from the constant term upwards. Results are compared as printed text, so the order of terms
 * and the reduction of fractions are tested along with the values. Operations with a second
 * operand mostly take its bare coefficients, and the result keeps the generator of the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/describe.h"
#include "symbolic/poly.h"
#include "symbolic/sym_test.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;
using tarnek::test_support::describe;

// A polynomial in x from integer coefficients, highest power first.
Poly px(std::initializer_list<long> highest_first, const char* generator = "x") {
  Coeffs c;
  // Inserting at the front reverses the list: {1, 0, -1} becomes [-1, 0, 1], which is x**2 - 1
  // with the constant term at index 0. An empty list stays empty and stands for the zero
  // polynomial.
  for (long v : highest_first) c.insert(c.begin(), mpq_class(v));
  return poly_from_coeffs(std::move(c), generator);
}

std::string text(const Poly& p) { return poly_text(p); }

// Prints a factorisation as the constant followed by (factor, multiplicity) pairs, for example (2,
// [(x + 1, 2)]) for 2*(x + 1)**2.
std::string text(const SqfFactors& f) {
  std::string s = "(" + f.coefficient.get_str() + ", [";
  for (std::size_t i = 0; i < f.factors.size(); ++i)
    s += (i ? ", (" : "(") + print_expr(poly_as_expr(f.factors[i].first)) + ", " + std::to_string(f.factors[i].second) +
         ")";
  return s + "])";
}

TEST(PolynomialArithmetic, SumsProductsPowers) {
  const Poly p = px({1, 0, 1});  // x**2 + 1
  const Poly m = px({1, -1});    // x - 1
  struct Case {
    const char* label;
    Poly value;
    const char* expected;
  };
  // Zeros at the top powers must be dropped, or p + (-p) would keep a false degree instead of
  // becoming the zero polynomial. Any polynomial to the power 0 is 1, zero included. In the halves
  // row (t/3 + 1/2)*6 gives 2*t + 3.
  const Case cases[] = {
      {"trailing zeros dropped", poly_from_coeffs({mpq_class(1), mpq_class(0), mpq_class(0)}, "x"),
       "Poly(1, x, domain='QQ')"},
      {"p + m", poly_add(p, m.coeffs), "Poly(x**2 + x, x, domain='QQ')"},
      {"p + (-p)", poly_add(p, poly_neg(p).coeffs), "Poly(0, x, domain='QQ')"},
      {"-m", poly_neg(m), "Poly(-x + 1, x, domain='QQ')"},
      {"p*m", poly_mul(p, m.coeffs), "Poly(x**3 - x**2 + x - 1, x, domain='QQ')"},
      {"p*0", poly_mul(p, {}), "Poly(0, x, domain='QQ')"},
      {"m**3", poly_pow(m, 3), "Poly(x**3 - 3*x**2 + 3*x - 1, x, domain='QQ')"},
      {"p**0", poly_pow(p, 0), "Poly(1, x, domain='QQ')"},
      {"0**0", poly_pow(px({}), 0), "Poly(1, x, domain='QQ')"},
      {"0**2", poly_pow(px({}), 2), "Poly(0, x, domain='QQ')"},
      {"halves", poly_mul(poly_from_coeffs({mpq_class(1, 2), mpq_class(1, 3)}, "t"), {mpq_class(6)}),
       "Poly(2*t + 3, t, domain='QQ')"},
      {"generator of the first", poly_add(px({1, 0}, "y"), px({1, 0, 0}).coeffs), "Poly(y**2 + y, y, domain='QQ')"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.value), c.expected) << c.label;
}

TEST(PolynomialArithmetic, DivisionAndGcd) {
  struct Division {
    Poly a, b;
    const char* quotient;
    const char* remainder;
  };
  // Division is over the rationals, so no leading coefficient blocks it. For x**3 + 2*x**2 + 3*x +
  // 4 by 2*x + 1 the quotient terms are x**2/2, 3*x/4 and 9/8, leaving 4 - 9/8 = 23/8. A dividend
  // of lower degree than the divisor is returned whole as the remainder.
  const Division divisions[] = {
      {px({1, 0, -1}), px({1, -1}), "x + 1", "0"},
      {px({1, 0}), px({1, 0, 0}), "0", "x"},
      {px({2, 0, 1}), px({2}), "x**2 + 1/2", "0"},
      {px({1, 2, 3, 4}), px({2, 1}), "x**2/2 + 3*x/4 + 9/8", "23/8"},
      {px({3, 0, 0, 0, 5}), px({1, 1}), "3*x**3 - 3*x**2 + 3*x - 3", "8"},
  };
  for (const Division& d : divisions) {
    auto [qt, rm] = poly_divmod(d.a, d.b.coeffs);
    EXPECT_EQ(print_expr(poly_as_expr(qt)), d.quotient) << text(d.a);
    EXPECT_EQ(print_expr(poly_as_expr(rm)), d.remainder) << text(d.a);
  }
  struct Gcd {
    Poly a, b;
    const char* expected;
  };
  // The gcd is made monic, so 2*x**2 - 2 and 3*x + 3 give x + 1, and coprime inputs give 1. With
  // one zero operand the result is the other made monic; with two it is 0.
  const Gcd gcds[] = {
      {px({1, 0, -1}), px({1, -2, 1}), "x - 1"},
      {px({2, 0, -2}), px({3, 3}), "x + 1"},
      {px({1, 0, 1}), px({1, -1}), "1"},
      {px({}), px({}), "0"},
      {px({4, 2}), px({}), "x + 1/2"},
      {px({}), px({3, 0, -3}), "x**2 - 1"},
      // (x - 1)**2 (x + 2) and (x - 1)(x + 2)**3: (x - 1)(x + 2).
      {px({1, 0, -3, 2}), px({1, 5, 6, -4, -8}), "x**2 + x - 2"},
  };
  for (const Gcd& g : gcds) EXPECT_EQ(print_expr(poly_as_expr(poly_gcd(g.a, g.b))), g.expected) << text(g.a);
}

TEST(PolynomialCalculus, DerivativeIntegralMonic) {
  struct Case {
    const char* label;
    Poly value;
    const char* expected;
  };
  const Case cases[] = {
      {"diff x**3", poly_diff(px({1, 0, 0, 0})), "3*x**2"},
      {"diff constant", poly_diff(px({5})), "0"},
      {"diff zero", poly_diff(px({})), "0"},
      {"integrate 3x**2", poly_integrate(px({3, 0, 0})), "x**3"},
      {"integrate 1", poly_integrate(px({1})), "x"},
      {"integrate zero", poly_integrate(px({})), "0"},
      {"integrate x + 1/2", poly_integrate(poly_from_coeffs({mpq_class(1, 2), mpq_class(1)}, "x")), "x**2/2 + x/2"},
      {"monic 2x**2 + 4x + 2", monic(px({2, 4, 2})), "x**2 + 2*x + 1"},
      {"monic -3x + 1", monic(px({-3, 1})), "x - 1/3"},
      {"monic zero", monic(px({})), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(print_expr(poly_as_expr(c.value)), c.expected) << c.label;
  // Compares the stored list itself: the integration constant is a real 0 at index 0, and 3/3 must
  // be reduced to 1.
  EXPECT_EQ(poly_integrate(px({3, 0, 0})).coeffs, (Coeffs{0, 0, 0, 1}));
}

TEST(PolynomialSquareFree, PartAndFactorisation) {
  struct Case {
    const char* label;
    Poly value;
    const char* part;
    const char* list;
  };
  // The square-free part is monic and holds each repeated factor once; a nonzero constant gives 1
  // and zero gives 0. The leading coefficient moves into the list's constant, as with -1/2 here.
  // Factors are grouped by rising multiplicity and not split further, so x**2 - 1 stays whole, and
  // a multiplicity with no factor is left out.
  const Case cases[] = {
      {"zero", px({}), "0", "(0, [])"},
      {"constant", px({-7}), "1", "(-7, [])"},
      {"(x + 1)**2 (x + 2)", px({1, 4, 5, 2}), "x**2 + 3*x + 2", "(1, [(x + 2, 1), (x + 1, 2)])"},
      {"2x**2 + 4x + 2", px({2, 4, 2}), "x + 1", "(2, [(x + 1, 2)])"},
      {"x**2 + 2x + 1", px({1, 2, 1}), "x + 1", "(1, [(x + 1, 2)])"},
      {"square-free", px({3, 0, -3}), "x**2 - 1", "(3, [(x**2 - 1, 1)])"},
      {"x**4", px({1, 0, 0, 0, 0}), "x", "(1, [(x, 4)])"},
      // (x - 1)**3 (x + 2)**2 (x**2 + 1), scaled by -1/2.
      {"three multiplicities", poly_mul(px({1, 1, -4, 0, 3, -5, 8, -4}), {mpq_class(-1, 2)}),
       "x**4 + x**3 - x**2 + x - 2", "(-1/2, [(x**2 + 1, 1), (x + 2, 2), (x - 1, 3)])"},
      {"gap in multiplicities", poly_mul(px({1, -1}), poly_pow(px({1, 1}), 3).coeffs), "x**2 - 1",
       "(1, [(x - 1, 1), (x + 1, 3)])"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print_expr(poly_as_expr(sqf_part(c.value))), c.part) << c.label;
    EXPECT_EQ(text(sqf_list(c.value)), c.list) << c.label;
  }
}

TEST(PolynomialCoefficients, OfExpressions) {
  struct Case {
    const char* label;
    SymExpr e;
    const char* coeffs;  // "none", or the printed list
    const char* poly;    // the expr_to_poly outcome
  };
  const auto list = [](const std::optional<std::vector<SymExpr>>& l) {
    if (!l) return std::string("none");
    std::string s = "[";
    for (std::size_t i = 0; i < l->size(); ++i) s += (i ? ", " : "") + print_expr((*l)[i]);
    return s + "]";
  };
  // expr_coeffs allows any coefficient free of x, lowest power first, so 2*x**2 + y gives [y, 0,
  // 2]. expr_to_poly also needs rational numbers and reports that failure separately. Degree 512
  // is still converted, while 513 is refused by both.
  const Case cases[] = {
      {"2x**2 + y", 2 * pw(x, 2) + y, "[y, 0, 2]", "coefficient not a number"},
      {"y alone", y, "[y]", "coefficient not a number"},
      {"x", x, "[0, 1]", "Poly(x, x, domain='QQ')"},
      {"7", n(7), "[7]", "Poly(7, x, domain='QQ')"},
      {"(x + 1)**2", pw(x + 1, 2), "[1, 2, 1]", "Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {"x*(x - 1)/2", x * (x - 1) / 2, "[0, -1/2, 1/2]", "Poly(x**2/2 - x/2, x, domain='QQ')"},
      {"sqrt(2)*x", sqrt(n(2)) * x, "[0, sqrt(2)]", "coefficient not a number"},
      {"x**512", pw(x, 512), "", "Poly(x**512, x, domain='QQ')"},
      {"x**513", pw(x, 513), "none", "not a polynomial"},
      {"sin(x)", sin(x), "none", "not a polynomial"},
      {"1/x", n(1) / x, "none", "not a polynomial"},
      {"sqrt(x)", sqrt(x), "none", "not a polynomial"},
      {"2**x", pw(2, x), "none", "not a polynomial"},
      {"sin(y)*x", sin(y) * x, "[0, sin(y)]", "coefficient not a number"},
  };
  for (const Case& c : cases) {
    // A row with an empty coeffs text skips the list comparison and is checked through
    // expr_to_poly alone.
    if (*c.coeffs) {
      EXPECT_EQ(list(expr_coeffs(c.e, "x")), c.coeffs) << c.label;
    }
    std::expected<Poly, NotPoly> p = expr_to_poly(c.e, "x");
    // The error may be read only when p holds no polynomial, so the value is tested first.
    const std::string got = p                                            ? text(*p)
                            : p.error() == NotPoly::CoefficientNotNumber ? "coefficient not a number"
                                                                         : "not a polynomial";
    EXPECT_EQ(got, c.poly) << c.label;
  }
}

}  // namespace
}  // namespace tarnek::symbolic
