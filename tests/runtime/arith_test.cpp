/*
 * Checks the runtime's arithmetic operators against expected results, limits and errors. Results
 * are mostly compared as text: the value's kind and its repr, or the word error with the error's
 * kind and sometimes its message, so a right number of the wrong kind still fails. Two-operand
 * tables go through check_binary and the unary table through a loop of its own, while the
 * remaining tests look at list identity, bit lengths, quotient pairs and the work limit. That
 * limit, its counter and its flag are state that outlives a test, so the test that changes the
 * limit and flag puts the limit back and clears the flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "describe.h"
#include "runtime/fraction.h"

namespace tarnek {
namespace {

using namespace test_support;

// The text of -2^63, the least value a 64-bit int holds. It is joined to the prefix "int " where a
// result sits exactly on that boundary and must not be a bigint.
const char* const kInt64Min = "-9223372036854775808";

// A result is a bigint just when it does not fit in 64 bits, and it returns to int as soon as it
// fits: max + 1 is the bigint 9223372036854775808, and taking 1 from it gives the int
// 9223372036854775807. With a big operand, division does not convert each side to a float first:
// 10**400 / 10**399 gives 10.0 although neither side fits a double, and the error is Overflow when
// the quotient itself is too large, as in 10**400 / 1.
TEST(Arithmetic, IntegersOverflowIntoBigIntsAndBack) {
  const PyValue max = INT64_MAX;
  const PyValue min = INT64_MIN;
  check_binary({
      {"max + 1", py_add, max, 1, "bigint 9223372036854775808"},
      {"(max + 1) - 1", py_sub, big("9223372036854775808"), 1, "int 9223372036854775807"},
      {"min - 1", py_sub, min, 1, "bigint -9223372036854775809"},
      {"max * max", py_mul, max, max, "bigint 85070591730234615847396907784232501249"},
      {"big * 0 is an int", py_mul, big("100000000000000000000"), 0, "int 0"},
      {"big - big fits", py_sub, big("100000000000000000001"), big("100000000000000000000"), "int 1"},
      {"True + True", py_add, true, true, "int 2"},
      {"True * 5", py_mul, true, 5, "int 5"},
      {"7 / 2", py_truediv, 7, 2, "float 3.5"},
      {"1 / 3", py_truediv, 1, 3, "float 0.3333333333333333"},
      // Two ints divide as their float conversions, not as the correctly
      // rounded exact quotient (that would be 5.33803721183875e+17).
      {"-2669018605919374985 / -5", py_truediv, int64_t{-2669018605919374985}, -5, "float 5.3380372118387494e+17"},
      {"int / 0", py_truediv, 1, 0, "error ZeroDivision"},
      {"big / big rounds the exact quotient", py_truediv, big("100000000000000000000000"), 3,
       "float 3.333333333333333e+22"},
      {"big / 0", py_truediv, big("100000000000000000000000"), 0, "error ZeroDivision"},
      {"10**400 / 1 overflows", py_truediv, *py_pow(10, 400), 1, "error Overflow"},
      {"10**400 / 10**399", py_truediv, *py_pow(10, 400), *py_pow(10, 399), "float 10.0"},
  });
}

// The quotient rounds toward minus infinity and a nonzero remainder takes the divisor's sign, so
// that q * b + r gives back a: 7 // -2 is -4 and 7 % -2 is -1, as -4 * -2 - 1 = 7. C++ integer
// division truncates and would give -3 and 1, so it needs a correction when the signs differ.
TEST(Arithmetic, FloorDivisionAndModuloFollowTheDivisorsSign) {
  // INT64_MIN with -1 needs a path of its own, since the quotient 2^63 does not fit in 64 bits and
  // the C++ operators are undefined there, for the remainder too. A zero float remainder still
  // carries the divisor's sign, as in 6.0 % -3. Floor division of Fractions gives an int while
  // modulo keeps a Fraction: 7/2 over -1/3 is -21/2, its floor is -11, and 7/2 - 11/3 leaves -1/6.
  check_binary({
      {"7 // -2", py_floordiv, 7, -2, "int -4"},
      {"7 % -2", py_mod, 7, -2, "int -1"},
      {"-7 // 2", py_floordiv, -7, 2, "int -4"},
      {"-7 % 2", py_mod, -7, 2, "int 1"},
      {"-7.5 // 2", py_floordiv, -7.5, 2, "float -4.0"},
      {"-7.5 % 2", py_mod, -7.5, 2, "float 0.5"},
      {"7.5 % -2", py_mod, 7.5, -2, "float -0.5"},
      {"-0.0 // 1", py_floordiv, -0.0, 1, "float -0.0"},
      {"6.0 % -3 is -0.0", py_mod, 6.0, -3, "float -0.0"},
      {"1e300 // 1e-300", py_floordiv, 1e300, 1e-300, "float inf"},
      {"INT64_MIN // -1", py_floordiv, INT64_MIN, -1, "bigint 9223372036854775808"},
      {"INT64_MIN % -1", py_mod, INT64_MIN, -1, "int 0"},
      {"5 % -1", py_mod, 5, -1, "int 0"},
      {"5 % 0", py_mod, 5, 0, "error ZeroDivision"},
      {"5.0 // 0.0", py_floordiv, 5.0, 0.0, "error ZeroDivision"},
      {"5 % 0.0", py_mod, 5, 0.0, "error ZeroDivision"},
      {"big // int", py_floordiv, big("-100000000000000000000"), 7, "bigint -14285714285714285715"},
      {"big % int", py_mod, big("-100000000000000000000"), 7, "int 5"},
      {"big // 0", py_floordiv, big("100000000000000000000"), 0, "error ZeroDivision"},
      {"Fraction(7, 2) // 1", py_floordiv, frac(7, 2), 1, "int 3"},
      {"Fraction(-7, 2) // 1", py_floordiv, frac(-7, 2), 1, "int -4"},
      {"Fraction(7, 2) % 1", py_mod, frac(7, 2), 1, "Fraction Fraction(1, 2)"},
      {"Fraction(7, 2) % Fraction(-1, 3)", py_mod, frac(7, 2), frac(-1, 3), "Fraction Fraction(-1, 6)"},
      {"Fraction // Fraction(0)", py_floordiv, frac(7, 2), frac(0, 1), "error ZeroDivision"},
      {"Fraction(7, 2) // 2.0", py_floordiv, frac(7, 2), 2.0, "float 1.0"},
      {"complex // 1", py_floordiv, py_complex(1, 1), 1, "error Type(\"unsupported operand for //\")"},
      {"str % 1", py_mod, "a", 1, "error Type(\"unsupported operand for %\")"},
  });
}

// A Fraction result stays a Fraction even when it is whole: 1/3 * 3 is Fraction(1, 1), not the int
// 1. A float operand turns the result into a float and a complex operand into a complex. Dividing
// by 0.0 is an error just as dividing by 0 is, not an infinity.
TEST(Arithmetic, FractionsStayExactAndMeetFloatsAsFloats) {
  check_binary({
      {"Fraction(1, 3) * 3", py_mul, frac(1, 3), 3, "Fraction Fraction(1, 1)"},
      {"Fraction(1, 2) + 0.5", py_add, frac(1, 2), 0.5, "float 1.0"},
      {"Fraction(1, 2) + Fraction(1, 3)", py_add, frac(1, 2), frac(1, 3), "Fraction Fraction(5, 6)"},
      {"1 - Fraction(1, 3)", py_sub, 1, frac(1, 3), "Fraction Fraction(2, 3)"},
      {"Fraction / 0", py_truediv, frac(1, 3), 0, "error ZeroDivision"},
      {"Fraction / 0.0", py_truediv, frac(1, 3), 0.0, "error ZeroDivision"},
      {"Fraction / big", py_truediv, frac(1, 3), big("100000000000000000000"),
       "Fraction Fraction(1, 300000000000000000000)"},
      {"True + Fraction", py_add, true, frac(1, 2), "Fraction Fraction(3, 2)"},
      {"Fraction + complex", py_add, frac(1, 2), py_complex(0, 1), "complex (0.5+1j)"},
      {"Fraction + str", py_add, frac(1, 2), "x", "error Type(\"unsupported operand for +\")"},
  });
}

// The repeat count must be of the int kind: a bool or a bigint is a type error, and tuples do not
// repeat. A count of zero or less gives an empty sequence. The length has to be checked before it
// is multiplied out, because 8 characters times 2^62 is 2^65, which would wrap to 0 in 64 bits and
// pass for an empty text. Concatenation takes two sequences of the same kind.
TEST(Arithmetic, SequencesConcatenateAndOnlyIntsRepeatThem) {
  check_binary({
      {"'ab' * 3", py_mul, "ab", 3, "str 'ababab'"},
      {"3 * 'ab'", py_mul, 3, "ab", "str 'ababab'"},
      {"'ab' * -2", py_mul, "ab", -2, "str ''"},
      // Empty sequences repeat at once, whatever the count; a length no
      // text or list can hold is an overflow.
      {"'' * INT64_MAX", py_mul, "", INT64_MAX, "str ''"},
      {"INT64_MAX * []", py_mul, INT64_MAX, list_of({}), "list []"},
      {"'abcdefgh' * 2**62", py_mul, "abcdefgh", int64_t{1} << 62, "error Overflow"},
      {"[1, 2] * INT64_MAX", py_mul, list_of({1, 2}), INT64_MAX, "error Overflow"},
      {"[0] * -1", py_mul, list_of({0}), -1, "list []"},
      {"[1, 'a'] * 2", py_mul, list_of({1, "a"}), 2, "list [1, 'a', 1, 'a']"},
      {"(1, 2) * 2", py_mul, tuple_of({1, 2}), 2, "error Type(\"unsupported operand for *\")"},
      {"True * 'ab'", py_mul, true, "ab", "error Type(\"unsupported operand for *\")"},
      {"'ab' * big", py_mul, "ab", big("100000000000000000000"), "error Type(\"unsupported operand for *\")"},
      {"'a' + 'b'", py_add, "a", "b", "str 'ab'"},
      {"[1] + [2]", py_add, list_of({1}), list_of({2}), "list [1, 2]"},
      {"(1,) + (2,)", py_add, tuple_of({1}), tuple_of({2}), "tuple (1, 2)"},
      {"[1] + (2,)", py_add, list_of({1}), tuple_of({2}), "error Type(\"unsupported operand for +\")"},
      {"'a' + 1", py_add, "a", 1, "error Type(\"unsupported operand for +\")"},
      {"None + 1", py_add, PyValue(), 1, "error Type(\"unsupported operand for +\")"},
      {"dict - dict", py_sub, dict_of({}), dict_of({}), "error Type(\"unsupported operand for -\")"},
  });
}

// A real operand meets a complex one as a complex number. A zero base fails for a negative or a
// complex exponent but gives 0j for 2.5. Overflow must be detected through NaN as well as
// infinity: squaring 1e200+1e200j part by part gives inf - inf, a NaN, in the real part.
TEST(Arithmetic, ComplexNumbers) {
  check_binary({
      {"(1+2j) * (3-1j)", py_mul, py_complex(1, 2), py_complex(3, -1), "complex (5+5j)"},
      {"(1+2j) / 0", py_truediv, py_complex(1, 2), 0, "error ZeroDivision"},
      {"(1+2j) / (3+4j)", py_truediv, py_complex(1, 2), py_complex(3, 4), "complex (0.44+0.08j)"},
      {"1 / 1j", py_truediv, 1, py_complex(0, 1), "complex -1j"},
      {"(1+1j) - 1", py_sub, py_complex(1, 1), 1, "complex 1j"},
      {"1j ** 2", py_pow, py_complex(0, 1), 2, "complex (-1+0j)"},
      {"(1+1j) ** -1", py_pow, py_complex(1, 1), -1, "complex (0.5-0.5j)"},
      {"0j ** -1", py_pow, py_complex(0, 0), -1, "error ZeroDivision"},
      {"0j ** 1j", py_pow, py_complex(0, 0), py_complex(0, 1), "error ZeroDivision"},
      {"2 ** 0.5j", py_pow, 2, py_complex(0, 0.5), "complex (0.9405421046832438+0.3396771251026685j)"},
      {"(1e200+1j) ** 2", py_pow, py_complex(1e200, 1), 2, "error Overflow"},
      // Finite operands and a result whose parts are both NaN fail too.
      {"(1e200+1e200j) ** 4", py_pow, py_complex(1e200, 1e200), 4, "error Overflow"},
      {"0j ** 2.5", py_pow, py_complex(0, 0), 2.5, "complex 0j"},
      {"0j ** -2.5", py_pow, py_complex(0, 0), -2.5, "error ZeroDivision"},
      {"complex + str", py_add, py_complex(1, 1), "a", "error Type(\"unsupported operand for +\")"},
  });
}

// The size rule estimates the result before computing it: (bits of the base - 1) * exponent may
// not pass 4194304. For 2, which has 2 bits, 2 ** 4194305 is therefore refused. The bases 0, 1 and
// -1 never grow, so they take an exponent of any size, and for -1 its parity decides the sign.
TEST(Arithmetic, PowersAndTheIntegerSizeLimit) {
  // A whole Fraction exponent is treated as an integer and keeps the result exact, so 2 **
  // Fraction(-2) is Fraction(1, 4), while the int exponent -1 gives the float 0.5. A Fraction that
  // is not whole goes through floats. Fraction bases also have an exponent limit of 100000, which
  // refuses Fraction(2) ** 100001 although that result is far below the size limit. A bigint
  // exponent on a Fraction base falls back to floats instead, and 1/2 to the power 2**70
  // underflows to 0.0.
  check_binary({
      {"2 ** 10", py_pow, 2, 10, "int 1024"},
      {"2 ** -1", py_pow, 2, -1, "float 0.5"},
      {"0 ** -1", py_pow, 0, -1, "error ZeroDivision"},
      {"0 ** 0", py_pow, 0, 0, "int 1"},
      {"2 ** 64", py_pow, 2, 64, "bigint 18446744073709551616"},
      {"-3 ** 41", py_pow, -3, 41, "bigint -36472996377170786403"},
      {"(-1) ** 2**40", py_pow, -1, int64_t{1} << 40, "int 1"},
      {"(-1) ** (2**40 + 1)", py_pow, -1, (int64_t{1} << 40) + 1, "int -1"},
      {"3 ** 2**32", py_pow, 3, int64_t{1} << 32, "error Unsupported(\"an integer beyond 64 bits\")"},
      {"2 ** 4194305", py_pow, 2, 4194305, "error Unsupported(\"an integer beyond 64 bits\")"},
      {"2 ** big", py_pow, 2, big("100000000000000000000"), "error Unsupported(\"an integer beyond 64 bits\")"},
      {"1 ** big", py_pow, 1, big("100000000000000000000"), "int 1"},
      {"0 ** big", py_pow, 0, big("100000000000000000000"), "int 0"},
      {"(-1) ** (big + 1)", py_pow, -1, big("100000000000000000001"), "int -1"},
      {"(-1) ** -1 (a negative exponent gives a float)", py_pow, -1, -1, "float -1.0"},
      {"0 ** -big", py_pow, 0, big("-100000000000000000000"), "error ZeroDivision"},
      {"big ** 2", py_pow, big("100000000000000000000"), 2, "bigint 10000000000000000000000000000000000000000"},
      {"big ** -1", py_pow, big("100000000000000000000"), -1, "float 1e-20"},
      {"(-8) ** (1/3)", py_pow, -8, 1.0 / 3.0, "complex (1.0000000000000002+1.7320508075688772j)"},
      {"2.0 ** 0.5", py_pow, 2.0, 0.5, "float 1.4142135623730951"},
      {"nan ** 0", py_pow, nan_value(), 0, "float 1.0"},
      {"1 ** nan", py_pow, 1, nan_value(), "float 1.0"},
      {"0.0 ** -1", py_pow, 0.0, -1, "error ZeroDivision"},
      {"10.0 ** 400", py_pow, 10.0, 400, "error Overflow"},
      {"inf ** 2", py_pow, inf_value(), 2, "float inf"},
      {"Fraction(2, 3) ** -2", py_pow, frac(2, 3), -2, "Fraction Fraction(9, 4)"},
      {"Fraction(2) ** 100001", py_pow, frac(2, 1), 100001, "error Unsupported(\"an exact power beyond 100000\")"},
      {"Fraction(0) ** -1", py_pow, frac(0, 1), -1, "error ZeroDivision"},
      {"2 ** Fraction(1, 2)", py_pow, 2, frac(1, 2), "float 1.4142135623730951"},
      {"2 ** Fraction(-2)", py_pow, 2, frac(-2, 1), "Fraction Fraction(1, 4)"},
      {"2 ** Fraction(3)", py_pow, 2, frac(3, 1), "int 8"},
      {"2.0 ** Fraction(3)", py_pow, 2.0, frac(3, 1), "float 8.0"},
      {"Fraction(1, 2) ** 0.5", py_pow, frac(1, 2), 0.5, "float 0.7071067811865476"},
      {"'a' ** Fraction(1, 2)", py_pow, "a", frac(1, 2), "error Type(\"unsupported operand for **\")"},
      // With a Fraction base, an exponent that is not a number fails in its
      // float conversion.
      {"Fraction(1, 2) ** 'x'", py_pow, frac(1, 2), "x", "error Type(\"a number is required\")"},
      {"Fraction(1, 2) ** None", py_pow, frac(1, 2), PyValue(), "error Type(\"a number is required\")"},
      {"Fraction(1, 2) ** 2**70", py_pow, frac(1, 2), big("1180591620717411303424"), "float 0.0"},
      {"Fraction(1, 2) ** Fraction(2**70)", py_pow, frac(1, 2),
       fraction_value(mpq_class(mpz_class("1180591620717411303424"))),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      // An exact power within the exponent limit still obeys the size rule of
      // integer powers, for the numerator and for the denominator.
      {"Fraction(2**70) ** 100000", py_pow, fraction_value(mpq_class(mpz_class("1180591620717411303424"))), 100000,
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"Fraction(1, 2**70) ** 100000", py_pow,
       fraction_value(mpq_class(mpz_class(1), mpz_class("1180591620717411303424"))), 100000,
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"(2**70) ** Fraction(-100000)", py_pow, big("1180591620717411303424"), frac(-100000, 1),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"Fraction(3, 7) ** -3", py_pow, frac(3, 7), -3, "Fraction Fraction(343, 27)"},
      {"'a' ** 2", py_pow, "a", 2, "error Type(\"unsupported operand for **\")"},
  });
}

// The accepted side of the boundary whose refused side is the 2 ** 4194305 row above. The result
// is a one followed by 4194304 zero bits, hence 4194305 bits.
TEST(Arithmetic, TheLargestPowerBelowTheLimitIsComputed) {
  PyResult r = py_pow(2, 4194304);
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->is_bigint());
  EXPECT_EQ(bit_length(bigint_of(*r)), 4194305u);
}

// The denominator decides here, since 3 has 2 bits and reaches only 59918 under the same rule. The
// fraction is built directly from its parts, which suits GMP because 3 and 2**70 share no factor
// and are already in lowest terms.
TEST(Arithmetic, AnExactPowerAtTheSizeLimitIsComputed) {
  // 2**70 has 71 bits: (71 - 1) * 59918 = 4194260 is within the rule,
  // (71 - 1) * 59919 = 4194330 is not.
  const PyValue q = fraction_value(mpq_class(mpz_class(3), mpz_class("1180591620717411303424")));
  PyResult r = py_pow(q, 59918);
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->is_fraction());
  // The denominator is 2 to the power 70 * 59918 = 4194260, which takes one bit more than its
  // exponent.
  EXPECT_EQ(bit_length(fraction_of(*r).get_den()), 4194261u);
  EXPECT_EQ(describe(py_pow(q, 59919)), "error Unsupported(\"an integer beyond 64 bits\")");
  // A negative exponent swaps the two parts, so the large power of two now stands in the
  // numerator, and the size rule must let it through just as it does for the positive exponent.
  PyResult inverse = py_pow(q, -59918);
  ASSERT_TRUE(inverse.has_value());
  EXPECT_EQ(bit_length(fraction_of(*inverse).get_num()), 4194261u);
}

// Products have a slightly tighter bound than powers: half * half is 2**4194304, the value py_pow
// computes in the test above, yet py_mul refuses its 4194305 bits. One bit less is accepted.
TEST(Arithmetic, ProductsBeyondTheLimitFail) {
  PyValue half = *py_pow(2, 2097152);  // 2097153 bits
  EXPECT_EQ(describe(py_mul(half, half)), "error Unsupported(\"an integer beyond 64 bits\")");
  PyValue just = *py_pow(2, 2097151);
  PyResult ok = py_mul(half, just);  // 2**4194303: 4194304 bits
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(bit_length(bigint_of(*ok)), 4194304u);
}

using Unary = PyResult (*)(const PyValue&);

// One row of the unary table. The expected text is a std::string and not a plain pointer because
// one row builds it from kInt64Min.
struct UnaryCase {
  const char* label;
  Unary op;
  PyValue a;
  std::string expected;
};

// The 64-bit range has one more negative value than positive, so negating INT64_MIN gives a bigint
// and negating 2**63 comes back to an int. Negating a float flips its sign bit; subtracting from
// zero would turn 0.0 into 0.0 and lose the -0.0. Rounding sends ties to the even neighbour, for
// floats and Fractions alike: 2.5 gives 2, 7/2 gives 4 and -5/2 gives -2.
TEST(Arithmetic, NegationAbsAndRound) {
  // The complex modulus cannot be taken by squaring the parts directly: 1e308 squared overflows
  // and 3e-320 squared underflows to zero, though both moduli are representable. Only a modulus
  // that is itself too large fails: 1.5e308 * 1.414 is about 2.12e308, above the largest double,
  // near 1.80e308. An infinite part outweighs a NaN in the other.
  const std::vector<UnaryCase> cases = {
      {"-INT64_MIN", py_neg, INT64_MIN, "bigint 9223372036854775808"},
      {"abs(INT64_MIN)", py_abs, INT64_MIN, "bigint 9223372036854775808"},
      {"-(2**63)", py_neg, big("9223372036854775808"), std::string("int ") + kInt64Min},
      {"-True", py_neg, true, "int -1"},
      {"-0.0", py_neg, 0.0, "float -0.0"},
      {"-(1-0j)", py_neg, py_complex(1, -0.0), "complex (-1+0j)"},
      {"-Fraction", py_neg, frac(1, 2), "Fraction Fraction(-1, 2)"},
      {"-'a'", py_neg, "a", "error Type(\"unsupported operand for unary -\")"},
      {"abs(-0.0)", py_abs, -0.0, "float 0.0"},
      {"abs(3+4j)", py_abs, py_complex(3, 4), "float 5.0"},
      // The modulus of 1e308+1e308j is finite (1.41e308) and is returned.
      {"abs(1e308+1e308j)", py_abs, py_complex(1e308, 1e308), "float 1.4142135623730951e+308"},
      {"abs(1.5e308+1.5e308j)", py_abs, py_complex(1.5e308, 1.5e308), "error Overflow"},
      {"abs(-3e-320+4e-320j)", py_abs, py_complex(-3e-320, 4e-320), "float 5e-320"},
      {"abs(nan+infj)", py_abs, py_complex(std::nan(""), INFINITY), "float inf"},
      {"abs(inf+nanj)", py_abs, py_complex(INFINITY, std::nan("")), "float inf"},
      {"abs(1e-320+1e-320j)", py_abs, py_complex(1e-320, 1e-320), "float 1.414e-320"},
      {"abs(Fraction(-1, 2))", py_abs, frac(-1, 2), "Fraction Fraction(1, 2)"},
      {"abs(True)", py_abs, true, "int 1"},
      {"abs('a')", py_abs, "a", "error Type(\"unsupported operand for abs\")"},
      {"round(0.5)", py_round, 0.5, "int 0"},
      {"round(1.5)", py_round, 1.5, "int 2"},
      {"round(2.5)", py_round, 2.5, "int 2"},
      {"round(-0.5)", py_round, -0.5, "int 0"},
      {"round(-1.5)", py_round, -1.5, "int -2"},
      {"round(1e19)", py_round, 1e19, "bigint 10000000000000000000"},
      {"round(Fraction(5, 2))", py_round, frac(5, 2), "int 2"},
      {"round(Fraction(7, 2))", py_round, frac(7, 2), "int 4"},
      {"round(Fraction(-5, 2))", py_round, frac(-5, 2), "int -2"},
      {"round(Fraction(-7, 3))", py_round, frac(-7, 3), "int -2"},
      {"round(True)", py_round, true, "int 1"},
      {"round(nan)", py_round, nan_value(), "error Value(\"cannot convert float NaN to integer\")"},
      {"round(inf)", py_round, inf_value(), "error Overflow"},
      {"round('a')", py_round, "a", "error Type(\"a number is required\")"},
  };
  for (const UnaryCase& c : cases) EXPECT_EQ(describe(c.op(c.a)), c.expected) << c.label;
}

// Doubles outside the 64-bit range must become bigints without a cast, which C++ leaves undefined
// there. The lower bound -2^63 is itself a double and still fits an int, while -9.3e18 lies just
// below it.
TEST(Arithmetic, IntFromFloatIsExact) {
  EXPECT_EQ(describe(int_from_float(1e19)), "bigint 10000000000000000000");
  EXPECT_EQ(describe(int_from_float(-9.3e18)), "bigint -9300000000000000000");
  EXPECT_EQ(describe(int_from_float(-9223372036854775808.0)), std::string("int ") + kInt64Min);
  EXPECT_EQ(describe(int_from_float(-3.0)), "int -3");
}

// Unlike a plain +, which refuses a list and a tuple, the in-place form extends a list with a
// tuple's items.
TEST(Arithmetic, InPlaceAddExtendsTheSameList) {
  PyValue a = list_of({1});
  // Copying the value shares the list, so the alias shows whether the extension happened in place
  // or on a new list.
  PyValue alias = a;
  PyResult r = py_iadd(a, tuple_of({2, 3}));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(py_is(*r, a));
  EXPECT_EQ(value_repr(alias), "[1, 2, 3]");
  // With the same list on both sides, the items to append have to be fixed before the list grows;
  // reading up to its current end while appending would never finish.
  ASSERT_TRUE(py_iadd(a, a).has_value());
  EXPECT_EQ(value_repr(alias), "[1, 2, 3, 1, 2, 3]");
  // Any other pair is a plain +: the left operand is unchanged.
  PyValue t = tuple_of({1});
  EXPECT_EQ(describe(py_iadd(t, tuple_of({2}))), "tuple (1, 2)");
  EXPECT_EQ(value_repr(t), "(1,)");
}

// The quotient has to agree with the remainder and cannot be the floor of a / b. The double 0.1 is
// slightly above one tenth, so it goes into 1.0 nine times with 0.09999999999999995 left, whereas
// 1.0 / 0.1 rounds to 10.0.
TEST(FloatDivmod, MatchesTheFloorRules) {
  struct Case {
    double a, b, q, r;
  };
  const Case cases[] = {
      {7.0, 2.0, 3.0, 1.0},   {-7.0, 2.0, -4.0, 1.0},  {7.0, -2.0, -4.0, -1.0},
      {-7.5, 2.0, -4.0, 0.5}, {0.0, -3.0, -0.0, -0.0}, {1.0, 0.1, 9.0, 0.09999999999999995},
  };
  for (const Case& c : cases) {
    auto r = float_divmod(c.a, c.b);
    ASSERT_TRUE(r.has_value());
    // Comparing the reprs tells -0.0 from 0.0, which == takes as equal; the row 0.0 over -3.0
    // expects both results to be -0.0.
    EXPECT_EQ(float_repr(r->first), float_repr(c.q)) << c.a << " // " << c.b;
    EXPECT_EQ(float_repr(r->second), float_repr(c.r)) << c.a << " % " << c.b;
  }
  // A zero divisor gives no pair at all, neither an infinity nor a NaN.
  EXPECT_FALSE(float_divmod(1.0, 0.0).has_value());
}

// Addition, subtraction, multiplication, true division and the comparisons used here count against
// the limit; floor division, modulo and power do not. With an allowance of 3, the addition, the
// product and the comparison use it up, and the next addition fails.
TEST(WorkLimit, TheFourthCountedOperatorFailsAndSetsTheFlag) {
  const std::uint64_t saved_limit = work_limit();
  // Cleared first, so that the flag checks below speak for this test's operators alone.
  work_limit_hit() = false;
  // The limit is an absolute count, and earlier operators have already moved the counter, so the
  // allowance is added to its present value.
  work_limit() = work_counter() + 3;
  EXPECT_TRUE(py_add(1, 2).has_value());
  EXPECT_TRUE(py_mul(1, 2).has_value());
  // // and ** are not counted.
  EXPECT_TRUE(py_floordiv(7, 2).has_value());
  EXPECT_TRUE(py_pow(2, 3).has_value());
  EXPECT_TRUE(py_lt(1, 2).has_value());
  // Using the allowance up exactly is not yet a hit; the flag is set by the first operator beyond
  // it.
  EXPECT_FALSE(work_limit_hit());
  PyResult fourth = py_add(1, 2);
  EXPECT_EQ(describe(fourth), "error Unsupported(\"work limit\")");
  EXPECT_TRUE(work_limit_hit());
  // Every counted operator fails the same way once past the limit, whatever
  // its operands.
  EXPECT_EQ(describe(py_truediv("a", 0)), "error Unsupported(\"work limit\")");
  EXPECT_EQ(describe(py_le(1, 2)), "error Unsupported(\"work limit\")");
  EXPECT_EQ(describe(py_sub(1, 2)), "error Unsupported(\"work limit\")");
  // An uncounted operator still works after the limit has been passed.
  EXPECT_TRUE(py_mod(7, 2).has_value());
  // The limit and the flag are separate, so both are reset. The addition after them shows that
  // passing the limit leaves no lasting failure behind; without the reset, counted operators in
  // later tests on this thread would fail too.
  work_limit() = saved_limit;
  work_limit_hit() = false;
  EXPECT_TRUE(py_add(1, 2).has_value());
}

}  // namespace
}  // namespace tarnek
