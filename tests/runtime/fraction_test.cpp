/*
 * Checks how Fractions are built from text, from one number and from two, and how numerator and
 * denominator read them back. Results are compared as text naming the type and the value, so a row
 * also tells a bigint from an int and one error kind from another. Only the exponent limit test
 * calls the text parser directly, because its numbers are too long to print.
 */
#include "runtime/fraction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// White space is dropped at the ends only, so "- 3/4" and "3 /4" fail. A decimal becomes an exact
// ratio in lowest terms: "12.50" is 1250/100, hence 25/2, and "-.5e1" is -0.5 times 10, hence -5.
// "1/0" is well formed and fails as ZeroDivision instead. An exponent that fits 64 bits but passes
// the limit gives Unsupported, while a longer one makes the literal invalid.
TEST(FractionText, ReadsRatiosAndDecimals) {
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {" -3/4 ", "Fraction Fraction(-3, 4)"},
      {"6/4", "Fraction Fraction(3, 2)"},
      {"+0/5", "Fraction Fraction(0, 1)"},
      {"-0", "Fraction Fraction(0, 1)"},
      {"1.25", "Fraction Fraction(5, 4)"},
      {"-.5e1", "Fraction Fraction(-5, 1)"},
      {"12.", "Fraction Fraction(12, 1)"},
      {"12.50", "Fraction Fraction(25, 2)"},
      {"007", "Fraction Fraction(7, 1)"},
      {"1E-3", "Fraction Fraction(1, 1000)"},
      {"2.5e+2", "Fraction Fraction(250, 1)"},
      {"\xc2\xa0"
       "1/2\xe3\x80\x80",
       "Fraction Fraction(1, 2)"},  // no-break and ideographic spaces
      {"3/-4", "error Value(\"Invalid literal for Fraction: '3/-4'\")"},
      {"- 3/4", "error Value(\"Invalid literal for Fraction: '- 3/4'\")"},
      {"3 /4", "error Value(\"Invalid literal for Fraction: '3 /4'\")"},
      {"1/0", "error ZeroDivision"},
      {".", "error Value(\"Invalid literal for Fraction: '.'\")"},
      {"", "error Value(\"Invalid literal for Fraction: ''\")"},
      {"1_000", "error Value(\"Invalid literal for Fraction: '1_000'\")"},
      {"1.2.3", "error Value(\"Invalid literal for Fraction: '1.2.3'\")"},
      {"1e", "error Value(\"Invalid literal for Fraction: '1e'\")"},
      {"e5", "error Value(\"Invalid literal for Fraction: 'e5'\")"},
      {"inf", "error Value(\"Invalid literal for Fraction: 'inf'\")"},
      {"1/2/3", "error Value(\"Invalid literal for Fraction: '1/2/3'\")"},
      {"1.5/2", "error Value(\"Invalid literal for Fraction: '1.5/2'\")"},
      {"++1", "error Value(\"Invalid literal for Fraction: '++1'\")"},
      {"1e100001", "error Unsupported(\"a decimal exponent beyond 100000\")"},
      {"1e-100001", "error Unsupported(\"a decimal exponent beyond 100000\")"},
      {"1e99999999999999999999", "error Value(\"Invalid literal for Fraction: '1e99999999999999999999'\")"},
      {"1e9223372036854775807", "error Unsupported(\"a decimal exponent beyond 100000\")"},
      {"1e-9223372036854775808", "error Unsupported(\"a decimal exponent beyond 100000\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(Fraction(PyValue(c.text))), c.expected) << c.text;
}

// The limit applies to the exponent less the number of digits after the point: "0.1e100001" counts
// as 100001 - 1 = 100000 and passes, though "1e100001" is refused above. Both ends, 100000 and
// -100000, are still allowed.
TEST(FractionText, TheExponentLimitCountsTheDigitsAfterThePoint) {
  auto ten_pow = [](unsigned long e) {
    mpz_class z;
    mpz_ui_pow_ui(z.get_mpz_t(), 10, e);
    return z;
  };
  auto a = parse_fraction_text("1e100000");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->get_num(), ten_pow(100000));
  auto b = parse_fraction_text("0.1e100001");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->get_num(), ten_pow(100000));
  auto c = parse_fraction_text("1e-100000");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->get_den(), ten_pow(100000));
}

// A float gives its exact binary value, so Fraction(0.1) is not 1/10. With two arguments the first
// is divided by the second: 1/2 over 3/4 is 2/3, and 3 over -6 is -1/2, the sign moving to the
// numerator. A float is accepted alone but not as one of two. Ints and bools have a numerator and
// denominator as well, the latter being 1.
TEST(FractionConstructor, OneAndTwoArguments) {
  const std::vector<ResultCase> cases = {
      {"Fraction(0.1) is the binary value", Fraction(0.1), "Fraction Fraction(3602879701896397, 36028797018963968)"},
      {"Fraction(2.5)", Fraction(2.5), "Fraction Fraction(5, 2)"},
      {"Fraction(True)", Fraction(true), "Fraction Fraction(1, 1)"},
      {"Fraction(2**70)", Fraction(*py_pow(2, 70)), "Fraction Fraction(1180591620717411303424, 1)"},
      {"Fraction(nan)", Fraction(std::nan("")), "error Value(\"cannot convert NaN to integer ratio\")"},
      {"Fraction(inf)", Fraction(INFINITY), "error Overflow"},
      {"Fraction(None)", Fraction(PyValue()), "error Type(\"argument should be a string or a Rational instance\")"},
      {"Fraction(Fraction(1, 2), Fraction(3, 4))", Fraction(frac(1, 2), frac(3, 4)), "Fraction Fraction(2, 3)"},
      {"Fraction(3, -6)", Fraction(3, -6), "Fraction Fraction(-1, 2)"},
      {"Fraction(1.5, 2)", Fraction(1.5, 2), "error Type(\"unsupported operand for Fraction\")"},
      {"Fraction(1, '2')", Fraction(1, "2"), "error Type(\"unsupported operand for Fraction\")"},
      {"Fraction(1, 0)", Fraction(1, 0), "error ZeroDivision"},
      {"numerator(Fraction(-6, 4))", numerator(frac(-6, 4)), "int -3"},
      {"denominator(Fraction(-6, 4))", denominator(frac(-6, 4)), "int 2"},
      {"numerator(True)", numerator(true), "int 1"},
      {"denominator(2**70)", denominator(*py_pow(2, 70)), "int 1"},
      {"numerator(Fraction(2**70, 3))", numerator(Fraction(*py_pow(2, 70), 3).value()),
       "bigint 1180591620717411303424"},
      {"numerator(2.5)", numerator(2.5), "error Type(\"object has no attribute 'numerator'\")"},
      {"denominator('1')", denominator("1"), "error Type(\"object has no attribute 'denominator'\")"},
  };
  check_results(cases);
}

}  // namespace
}  // namespace tarnek
