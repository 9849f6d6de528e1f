/*
 * Checks how values are turned into text: floats, complex numbers, strings, containers and large
 * integers, together with the stripping of white space. The tables pair a value with the exact
 * text expected. Many rows sit on a boundary where the layout changes, such as 1e15 beside 1e16,
 * or 4300 digits beside 4301. Two texts are checked for general values, the repr, which quotes
 * strings and names Fractions, and the plain str.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

TEST(FloatRepr, FixedAndScientificLayouts) {
  struct Case {
    double x;
    const char* text;
  };
  // The digits are the fewest that read back as the same double. Plain notation is used from 1e-4
  // up to but not including 1e16, and scientific notation outside that range has an exponent of at
  // least two digits. 9007199254740993 is 2**53 + 1, which no double can hold, so the literal is
  // already 9007199254740992 before printing. The sign of zero is shown, that of NaN is not.
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {123456789012345678.0, "1.2345678901234568e+17"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000015, "1.5e-05"},
      {-2.5e-7, "-2.5e-07"},
      {1e-100, "1e-100"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {1.5, "1.5"},
      {123.25, "123.25"},
      {123.0, "123.0"},
      {-7.0, "-7.0"},
      {9007199254740993.0, "9007199254740992.0"},
      {0.000123, "0.000123"},
      {2.0, "2.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(float_repr(c.x), c.text) << c.text;
}

TEST(ComplexRepr, PartsDropPointZeroAndBareImaginaryWhenRealIsPositiveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double re, im;
    const char* text;
  };
  // The bare form needs a real part of +0, and -0.0 == 0.0 holds, so the sign bit decides: (0.0,
  // 1.0) gives 1j but (-0.0, 1.0) gives (-0+1j).
  const Case cases[] = {
      {0.0, 1.0, "1j"},       {0.0, 0.0, "0j"},          {0.0, -2.0, "-2j"},     {0.0, -0.0, "-0j"},
      {-0.0, 0.0, "(-0+0j)"}, {1.0, 2.0, "(1+2j)"},      {-0.0, 1.0, "(-0+1j)"}, {1.0, -2.5, "(1-2.5j)"},
      {1.0, nan, "(1+nanj)"}, {1e16, 1.0, "(1e+16+1j)"}, {1.0, inf, "(1+infj)"}, {0.0, 1.5, "1.5j"},
  };
  for (const Case& c : cases) EXPECT_EQ(value_repr(py_complex(c.re, c.im)), c.text) << c.text;
}

TEST(StrRepr, QuoteChoiceAndEscapes) {
  struct Case {
    // A view with a given length can hold a zero byte in the middle, where a plain C string would
    // end.
    std::string_view text;
    const char* repr;
  };
  // Single quotes are the default. Double quotes are used when the text has a single quote but no
  // double one; with both present, single quotes stay and the inner ones are escaped. Control
  // characters without a short escape become \x and two hex digits, while é and the euro sign pass
  // through as UTF-8.
  const Case cases[] = {
      {"abc", "'abc'"},
      {"it's", "\"it's\""},
      {"both ' and \"", "'both \\' and \"'"},
      {"say \"hi\"", "'say \"hi\"'"},
      {"a\nb", "'a\\nb'"},
      {"tab\there\r", "'tab\\there\\r'"},
      {"back\\slash", "'back\\\\slash'"},
      {std::string_view("bell\x07", 5), "'bell\\x07'"},
      {std::string_view("nul\0x", 5), "'nul\\x00x'"},
      {"\x7f", "'\\x7f'"},
      {"\x1f", "'\\x1f'"},
      {"caf\xc3\xa9 \xe2\x82\xac", "'caf\xc3\xa9 \xe2\x82\xac'"},
      {"", "''"},
  };
  for (const Case& c : cases) EXPECT_EQ(str_repr(c.text), c.repr) << c.repr;
}

}  // namespace
}  // namespace tarnek

namespace tarnek {
namespace {

// The result has e + 1 digits, so ten_pow(4300) is the smallest integer with 4301 digits.
PyValue ten_pow(unsigned long e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, e);
  return int_from_bigint(std::move(z));
}

// The two texts differ for a bare str and for a Fraction. Inside a container the items are shown
// by repr even when str is asked for, as the list holding a Fraction shows.
TEST(ValueRepr, ByKind) {
  struct Case {
    const char* label;
    PyValue v;
    std::string repr;
    std::string str;
  };
  // The mpq_class constructor does not reduce 6/3, so the row expecting Fraction(2, 1) depends on
  // the reduction being done on the way to the text. Dicts and sets print in insertion order,
  // hence {3, 1}.
  const std::vector<Case> cases = {
      {"None", PyValue(), "None", "None"},
      {"True", true, "True", "True"},
      {"int", -42, "-42", "-42"},
      {"INT64_MIN", INT64_MIN, "-9223372036854775808", "-9223372036854775808"},
      {"2**64", *py_pow(2, 64), "18446744073709551616", "18446744073709551616"},
      {"float", 0.1, "0.1", "0.1"},
      {"Fraction(6, 3)", fraction_value(mpq_class(6, 3)), "Fraction(2, 1)", "2"},
      {"Fraction(-1, 2)", fraction_value(mpq_class(-1, 2)), "Fraction(-1, 2)", "-1/2"},
      {"Fraction(10**30, 7)", fraction_value(mpq_class(mpz_class("1" + std::string(30, '0')), 7)),
       "Fraction(1000000000000000000000000000000, 7)", "1000000000000000000000000000000/7"},
      {"str", "it's", "\"it's\"", "it's"},
      {"one-item tuple", tuple_of({"a"}), "('a',)", "('a',)"},
      {"empty tuple", tuple_of({}), "()", "()"},
      {"list", list_of({1, "b", PyValue()}), "[1, 'b', None]", "[1, 'b', None]"},
      {"nested", list_of({tuple_of({1, 2.0}), list_of({})}), "[(1, 2.0), []]", "[(1, 2.0), []]"},
      {"empty list", list_of({}), "[]", "[]"},
      {"dict", dict_of({{"a", 1}, {2, list_of({"x"})}}), "{'a': 1, 2: ['x']}", "{'a': 1, 2: ['x']}"},
      {"empty dict", dict_of({}), "{}", "{}"},
      {"set", set_of({3, 1}), "{3, 1}", "{3, 1}"},
      {"empty set", set_of({}), "set()", "set()"},
      {"Fraction inside a list", list_of({fraction_value(mpq_class(1, 2))}), "[Fraction(1, 2)]", "[Fraction(1, 2)]"},
      {"complex", py_complex(1, 2), "(1+2j)", "(1+2j)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value_repr(c.v), c.repr) << c.label;
    EXPECT_EQ(value_str(c.v), c.str) << c.label;
  }
  const PyValue items[] = {1, "a"};
  EXPECT_EQ(repr_all(items), (std::vector<std::string>{"1", "'a'"}));
}

// Bit length alone cannot settle the matter near the limit: 10**4300 - 1 and 10**4300 both have
// 14285 bits, but the first has 4300 digits and is printed in full, while the second has 4301 and
// is not.
TEST(ValueRepr, IntegersPastTheDigitLimitShowTheirBitLength) {
  const PyValue just_fits = *py_sub(ten_pow(4300), 1);  // 4300 digits, 14285 bits
  EXPECT_EQ(value_repr(just_fits), std::string(4300, '9'));
  EXPECT_EQ(value_repr(ten_pow(4300)), "<int of 14285 bits>");
  // The sign is neither counted as a digit nor shown in the replacement text.
  EXPECT_EQ(value_repr(*py_neg(ten_pow(4300))), "<int of 14285 bits>");
  EXPECT_EQ(value_repr(ten_pow(5000)), "<int of 16610 bits>");
  EXPECT_EQ(value_str(ten_pow(5000)), "<int of 16610 bits>");
  // 2**14284 has 14285 bits and 4300 digits: counted, and it fits.
  EXPECT_EQ(value_repr(*py_pow(2, 14284)).size(), 4300u);
  // The same integer that value_repr replaces by its bit length is an error here, so the caller
  // chooses between a text that cannot fail and Python's own message.
  auto error = bigint_repr(bigint_of(ten_pow(5000)));
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(fmt_error_kind(error.error()),
            "Value(\"Exceeds the limit (4300 digits) for integer string conversion; use "
            "sys.set_int_max_str_digits() to increase the limit\")");
  // A Fraction's text has no digit limit.
  EXPECT_EQ(value_str(fraction_value(mpq_class(bigint_of(ten_pow(5000))))).size(), 5001u);
}

TEST(StripWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEnds) {
  // Only the ends are stripped, so the space between 1 and 2 stays. The ends have to be read as
  // whole UTF-8 characters, since em space takes three bytes and next line two.
  EXPECT_EQ(strip_white_space(" \t\n1 2\r\v\f"), "1 2");
  EXPECT_EQ(strip_white_space("\xe2\x80\x83x\xc2\x85"), "x");      // em space, next line
  EXPECT_EQ(strip_white_space("\xe2\x80\x8bx"), "\xe2\x80\x8bx");  // zero-width space is not white
  EXPECT_EQ(strip_white_space("   "), "");
}

}  // namespace
}  // namespace tarnek
