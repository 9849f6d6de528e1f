/*
 * Checks the argument handling of methods called on symbolic expressions, and the evaluation of
 * polynomials with rational coefficients, both exactly and in floating point. Method calls are
 * compared by the text of their result or error. The coefficient vectors run from the constant
 * term upwards, so the position is the exponent, and the exact and float tables point at the same
 * vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/describe.h"
#include "runtime/object_methods.h"

namespace tarnek {
namespace {

using namespace test_support;

// Argument checks that come before the expression itself is looked at.
TEST(ExpressionMethods, ArgumentErrors) {
  const PyValue e;  // the receiver is not read on these paths
  struct Case {
    const char* name;
    std::vector<PyValue> args;
    const char* expected;
  };
  // A lone argument to subs has to be a dict; a list of a name and a value is refused like a
  // number. With two arguments the first must be a variable, which is why 5 fails before 2
  // matters. For has, an argument that matches nothing gives False and not an error.
  const Case cases[] = {
      {"subs", {}, "error Type(\".subs() missing an argument\")"},
      {"subs", {PyValue(5)}, "error Type(\"subs() arguments\")"},
      {"subs", {list_of({PyValue("x"), PyValue(2)})}, "error Type(\"subs() arguments\")"},
      {"subs", {PyValue(5), PyValue(2)}, "error Type(\"a variable is expected\")"},
      {"subs", {PyValue("x"), PyValue("a")}, "error Type(\"cannot use str as an expression\")"},
      {"subs", {dict_of({{PyValue(1), PyValue(2)}})}, "error Type(\"a variable is expected\")"},
      {"has", {}, "bool False"},
      {"has", {PyValue(2), PyValue("x")}, "bool False"},
      {"roots", {}, "error Unsupported(\"expression method .roots\")"},
      {"simplify", {PyValue(1)}, "error Unsupported(\"expression method .simplify\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(expr_method(e, c.name, c.args)), c.expected) << c.name;
}

// Horner's rule goes from the highest power down. For x**2 - 1 at 1/2 it holds 1, then 1 * 1/2 + 0
// = 1/2, then 1/2 * 1/2 - 1 = -3/4.
TEST(PolynomialMethods, HornerEvaluation) {
  const std::vector<mpq_class> x2_minus_1 = {mpq_class(-1), mpq_class(0), mpq_class(1)};
  const std::vector<mpq_class> halves = {mpq_class(1, 2), mpq_class(-3, 2)};  // -3/2 x + 1/2
  // No coefficients at all is the zero polynomial, which must give 0 and not read a leading
  // coefficient.
  const std::vector<mpq_class> zero;
  mpz_class huge = 1;
  // Shifts 1 left by 2000 bits, giving 2**2000, while finite doubles stay below 2**1024.
  mpz_mul_2exp(huge.get_mpz_t(), huge.get_mpz_t(), 2000);
  const std::vector<mpq_class> no_float = {mpq_class(1), mpq_class(huge)};

  struct Exact {
    const std::vector<mpq_class>* coeffs;
    mpq_class x;
    mpq_class expected;
  };
  const Exact exact[] = {
      {&x2_minus_1, mpq_class(2), mpq_class(3)},
      {&x2_minus_1, mpq_class(1, 2), mpq_class(-3, 4)},
      {&halves, mpq_class(1, 3), mpq_class(0)},
      {&zero, mpq_class(7), mpq_class(0)},
  };
  for (const Exact& c : exact) EXPECT_EQ(poly_horner_exact(*c.coeffs, c.x), c.expected);

  const double inf = std::numeric_limits<double>::infinity();
  struct Float {
    const std::vector<mpq_class>* coeffs;
    double x;
    double expected;
  };
  // At infinity the evaluation must not multiply a starting 0 by x, since 0 * inf is NaN and would
  // spoil the expected inf.
  const Float floats[] = {
      {&x2_minus_1, 2.0, 3.0},  {&x2_minus_1, 0.5, -0.75},       {&x2_minus_1, inf, inf},
      {&x2_minus_1, -inf, inf}, {&halves, 0.1, 0.5 - 1.5 * 0.1}, {&zero, 3.0, 0.0},
  };
  for (const Float& c : floats) EXPECT_EQ(poly_horner_float(*c.coeffs, c.x), c.expected) << c.x;
  // A coefficient beyond the float range counts as NaN.
  EXPECT_TRUE(std::isnan(poly_horner_float(no_float, 1.0)));
}

}  // namespace
}  // namespace tarnek
