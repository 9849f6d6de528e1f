/*
 * Checks the runtime's mpf values, which are MPFR numbers used through the same py_* operators as
 * other Python values. A thread-wide working precision decides the kind of result: at the initial
 * precision arithmetic gives a plain float, while a test that raises it to 100 bits gets an mpf
 * back. The tests share that setting, so the one that changes it does so through a guard object.
 * The other tests cover rounding to double, comparison, truth and conversion from other kinds of
 * value.
 */
#include "runtime/mpf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// Parses the decimal text at the given bits and wraps it as a value. The default 64 bits hold 1 +
// 2^-53 exactly, which a double cannot, so the tie used below survives parsing.
PyValue mpf(const char* decimal, mpfr_prec_t bits = 64) { return mpf_value(mpf_parse(decimal, bits)); }

// Sets the thread's working precision for one test and restores it.
class Precision {
 public:
  // The old precision is saved in the initialiser, before the body overwrites it through the
  // returned reference.
  explicit Precision(long bits) : saved_(mpf_precision()) { mpf_precision() = bits; }
  // Runs also when a failed ASSERT returns early from the test, so tests that expect the initial
  // precision still find it on this thread.
  ~Precision() { mpf_precision() = saved_; }

 private:
  long saved_;
};

TEST(Mpf, ArithmeticAtTheInitialPrecisionGivesFloatsRoundedOnce) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  // 1 + 2^-53 is a tie between two floats; the 2^-80 added at 117 bits breaks
  // it upward, a float sum would not.
  const PyValue tie = mpf("1.00000000000000011102230246251565404236316680908203125");
  // The exact sum of the first row spans 81 bits, from 1 down to 2^-80, so it fits in the 117. In
  // the powers, a zero base with a negative exponent is a division by zero, even for -inf, while
  // nan as exponent gives 0.0. A fractional power is refused for minus zero as it is for -8, yet
  // an integer power of either is computed.
  const std::vector<ResultCase> cases = {
      {"tie + 2^-80", py_add(tie, std::ldexp(1.0, -80)), "float 1.0000000000000002"},
      {"float(tie)", PyValue(mpf_to_float(tie)), "float 1.0"},
      {"mpf(1) / 3", py_truediv(mpf("1"), 3), "float 0.3333333333333333"},
      {"Fraction(1, 3) * mpf(3)", py_mul(test_support::frac(1, 3), mpf("3")), "float 1.0"},
      {"10**30 + mpf(0)", py_add(test_support::big("1000000000000000000000000000000"), mpf("0")), "float 1e+30"},
      {"True - mpf(0.5)", py_sub(PyValue(true), mpf("0.5")), "float 0.5"},
      {"mpf(-8) ** 3", py_pow(mpf("-8"), 3), "float -512.0"},
      {"mpf(4) ** -2", py_pow(mpf("4"), -2), "float 0.0625"},
      {"mpf(4) ** -2.0", py_pow(mpf("4"), -2.0), "float 0.0625"},
      {"mpf(-2) ** -1", py_pow(mpf("-2"), -1), "float -0.5"},
      {"2 ** mpf(0.5)", py_pow(2, mpf("0.5")), "float 1.4142135623730951"},
      {"mpf(0) ** 0", py_pow(mpf("0"), 0), "float 1.0"},
      {"mpf(0) ** inf", py_pow(mpf("0"), inf), "float 0.0"},
      {"mpf(0) ** nan", py_pow(mpf("0"), nan), "float 0.0"},
      {"mpf(0) ** 0.5", py_pow(mpf("0"), 0.5), "float 0.0"},
      {"mpf(-0.0) ** 2", py_pow(mpf("-0"), 2), "float 0.0"},
      {"mpf(nan) ** 0.5", py_pow(mpf("nan"), 0.5), "float nan"},
      {"mpf(inf) ** 0.5", py_pow(mpf("inf"), 0.5), "float inf"},
      {"mpf(0) ** -1", py_pow(mpf("0"), -1), "error ZeroDivision"},
      {"mpf(0) ** -0.5", py_pow(mpf("0"), -0.5), "error ZeroDivision"},
      {"mpf(0) ** -inf", py_pow(mpf("0"), -inf), "error ZeroDivision"},
      {"mpf(-8) ** (1/3)", py_pow(mpf("-8"), 1.0 / 3.0),
       "error Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"mpf(-0.0) ** 0.5", py_pow(mpf("-0"), 0.5), "error Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"mpf(-inf) ** 0.5", py_pow(mpf("-inf"), 0.5), "error Unsupported(\"a complex power (mpc) of a negative mpf\")"},
      {"mpf(1) / 0", py_truediv(mpf("1"), 0), "error ZeroDivision"},
      {"mpf(1) / -0.0", py_truediv(mpf("1"), -0.0), "error ZeroDivision"},
      {"mpf(1) / inf", py_truediv(mpf("1"), inf), "float 0.0"},
      {"mpf(1) + 'a'", py_add(mpf("1"), PyValue("a")), "error Type(\"unsupported operand type(s) for +\")"},
      {"[] * mpf(1)", py_mul(list_of({}), mpf("1")), "error Type(\"unsupported operand type(s) for *\")"},
      {"mpf(1) ** None", py_pow(mpf("1"), PyValue()), "error Type(\"unsupported operand type(s) for **\")"},
      {"-mpf(2.5)", py_neg(mpf("2.5")), "float -2.5"},
      {"abs(mpf(-2.5))", py_abs(mpf("-2.5")), "float 2.5"},
  };
  check_results(cases);
}

// No value comes back when an operand is complex, nor when neither operand is an mpf: two ints are
// turned down although each could be converted.
TEST(Mpf, ComplexOperandsAreNotMpfArithmetic) {
  EXPECT_FALSE(mpf_binop(mpf("1"), PyValue::complex(1, 1), "+").has_value());
  EXPECT_FALSE(mpf_binop(PyValue(1), PyValue(2), "+").has_value());
}

TEST(Mpf, ConversionToFloat) {
  struct Case {
    const char* text;
    mpfr_prec_t bits;
    double expected;
  };
  // Values beyond the double range become infinities of the same sign and not the largest double.
  // Minus zero loses its sign on the way.
  const Case cases[] = {
      {"-0", 64, 0.0},
      {"0.1", 200, 0.1},
      {"1e400", 64, std::numeric_limits<double>::infinity()},
      {"-1e400", 64, -std::numeric_limits<double>::infinity()},
      {"1e-400", 64, 0.0},
  };
  for (const Case& c : cases) {
    const double got = mpf_to_float(mpf(c.text, c.bits));
    EXPECT_EQ(got, c.expected) << c.text;
    // 0.0 == -0.0 holds for doubles, so the sign has to be compared separately.
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.text;
  }
  EXPECT_TRUE(std::isnan(mpf_to_float(mpf("nan"))));

  // Subnormal results round to nearest with ties to even: m * 2^-1076 in
  // units of the smallest subnormal 2^-1074.
  struct Subnormal {
    long m;
    int units;
  };
  // A quarter of m is the size in units: 6 is 1.5 and goes to the even 2, 10 is 2.5 and also goes
  // to 2, 2 is 0.5 and goes to 0, while 5 is 1.25 and simply rounds down to 1.
  const Subnormal subnormals[] = {{6, 2}, {5, 1}, {7, 2}, {2, 0}, {3, 1}, {10, 2}, {-6, -2}};
  for (const Subnormal& c : subnormals) {
    Mpf x(64);
    mpfr_set_si_2exp(x.get(), c.m, -1076, MPFR_RNDN);
    EXPECT_EQ(mpf_to_float(x), c.units * std::ldexp(1.0, -1074)) << c.m;
  }
}

TEST(Mpf, ComparisonAndTruth) {
  const PyValue nan = mpf("nan");
  EXPECT_EQ(mpf_compare(nan, PyValue(1)), Ordering::Unordered);
  // Both sides are the same value object, so identity must not be taken for equality.
  EXPECT_EQ(mpf_compare(nan, nan), Ordering::Unordered);
  EXPECT_FALSE(value_equal(nan, nan));
  EXPECT_FALSE(value_compare(nan, PyValue(1)).has_value());
  EXPECT_EQ(mpf_compare(mpf("-0"), PyValue(0.0)), Ordering::Equal);
  EXPECT_EQ(mpf_compare(mpf("inf"), test_support::big("100000000000000000000000")), Ordering::Greater);
  EXPECT_EQ(mpf_compare(mpf("-inf"), mpf("-inf")), Ordering::Equal);
  // The double nearest 0.1 lies slightly above it, and 200 bits come much closer, so the
  // comparison must not round the mpf to a double first.
  EXPECT_EQ(mpf_compare(mpf("0.1", 200), PyValue(0.1)), Ordering::Less);
  EXPECT_EQ(mpf_compare(mpf("1"), PyValue("1")), Ordering::Unordered);
  EXPECT_TRUE(value_equal(mpf("2"), test_support::frac(4, 2)));
  EXPECT_FALSE(mpf_truthy(mpf("-0")));
  EXPECT_TRUE(mpf_truthy(mpf("nan")));
}

TEST(Mpf, AboveFiftyThreeBitsResultsStayMultiprecision) {
  Precision p(100);
  PyResult third = py_truediv(mpf("1"), 3);
  ASSERT_TRUE(third.has_value());
  ASSERT_TRUE(third->is_mpf());
  // The result takes the working precision and not the 64 bits of the operand.
  EXPECT_EQ(mpfr_get_prec(mpf_of(*third).get()), 100);
  // 3 * (1/3) at 100 bits is not exactly 1, but within one unit of 2^-100.
  PyResult back = py_mul(*third, 3);
  ASSERT_TRUE(back && back->is_mpf());
  // 200 bits hold the difference of a 100-bit number near 1 and 1 without rounding, so the check
  // measures only the error of the two operations.
  Mpf diff(200);
  mpfr_sub_ui(diff.get(), mpf_of(*back).get(), 1, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(diff.get(), MPFR_RNDN)), std::ldexp(1.0, -99));
  EXPECT_EQ(describe(py_neg(mpf("2"))).substr(0, 4), "mpf ");
  // Values carry the precision into conversions of big ints (at least 64 bits).
  std::optional<Mpf> big = value_to_mpf(test_support::big("100000000000000000000000000001"));
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(mpfr_get_prec(big->get()), 100);
  // The integer needs more than 53 bits: passed through a double it would round to 1e29 itself and
  // compare equal.
  EXPECT_TRUE(mpfr_cmp_d(big->get(), 1e29) > 0);
}

// A str is not parsed even when it reads as a number, and a complex is refused even with a zero
// imaginary part.
TEST(Mpf, ConversionOfOtherKinds) {
  EXPECT_FALSE(value_to_mpf(PyValue("1")).has_value());
  EXPECT_FALSE(value_to_mpf(PyValue()).has_value());
  EXPECT_FALSE(value_to_mpf(PyValue::complex(1, 0)).has_value());
  // A Fraction is divided at the working bits (64 at the initial precision).
  std::optional<Mpf> third = value_to_mpf(test_support::frac(1, 3));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(mpfr_get_prec(third->get()), 64);
  EXPECT_EQ(mpf_to_float(*third), 1.0 / 3.0);
}

}  // namespace
}  // namespace tarnek
