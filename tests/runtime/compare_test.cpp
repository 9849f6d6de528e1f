/*
 * Pins down how runtime values are tested for equality, ordered, turned into floats, split into
 * exact ratios and iterated. The larger tests walk a table whose rows hold the operands and the
 * expected outcome; where a call can fail, the outcome is written as text, so a row states an
 * error as easily as a value. Each test builds its own values and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "describe.h"

namespace tarnek {
namespace {

using namespace test_support;

struct EqualCase {
  const char* label;
  PyValue a, b;
  bool equal;
};

// Equality goes by value across int, bool, float, Fraction and complex, but a list does not equal
// a tuple, nor a str a number. The float 1/3 is only the nearest binary value and so differs from
// Fraction(1, 3), whereas 0.5 is exact and equals Fraction(1, 2).
TEST(ValueEqual, AcrossTheNumericTowerAndContainers) {
  // The same list stands on both sides of its row, so the false expected there shows that even a
  // NaN compared with itself makes the lists unequal.
  const PyValue nan_list = list_of({nan_value()});
  const std::vector<EqualCase> cases = {
      {"1 == 1.0", 1, 1.0, true},
      {"1 == True", 1, true, true},
      {"True == Fraction(1, 1)", true, frac(1, 1), true},
      {"1.0 == 1+0j", 1.0, py_complex(1, 0), true},
      {"Fraction(1, 1) == 1+0j", frac(1, 1), py_complex(1, 0), true},
      {"1 == 1+1j", 1, py_complex(1, 1), false},
      {"Fraction(1, 3) == 1/3", frac(1, 3), 1.0 / 3.0, false},
      {"Fraction(1, 2) == 0.5", frac(1, 2), 0.5, true},
      {"10**20 == 1e20", big("100000000000000000000"), 1e20, true},
      {"10**20 + 1 == 1e20", big("100000000000000000001"), 1e20, false},
      {"2**53 + 1 == 2.0**53 (the int is rounded)", int64_t{9007199254740993}, 9007199254740992.0, true},
      {"0 == -0.0", 0, -0.0, true},
      {"Fraction(0) == -0.0", frac(0, 1), -0.0, true},
      {"nan == nan", nan_value(), nan_value(), false},
      {"big == inf", big("100000000000000000000"), inf_value(), false},
      {"'a' == 'a'", "a", "a", true},
      {"'a' == 'b'", "a", "b", false},
      {"'1' == 1", "1", 1, false},
      {"None == None", PyValue(), PyValue(), true},
      {"None == 0", PyValue(), 0, false},
      {"0 == None", 0, PyValue(), false},
      {"[1, 2] == (1, 2)", list_of({1, 2}), tuple_of({1, 2}), false},
      {"[1, 2] == [1.0, True + 1]", list_of({1, 2}), list_of({1.0, 2}), true},
      {"[1, 2] == [1, 2, 3]", list_of({1, 2}), list_of({1, 2, 3}), false},
      {"[nan] == [nan] (no identity shortcut)", nan_list, nan_list, false},
      {"{1: 'a', 2: 'b'} == {2: 'b', 1: 'a'}", dict_of({{1, "a"}, {2, "b"}}), dict_of({{2, "b"}, {1, "a"}}), true},
      {"{1: 'a'} == {1: 'b'}", dict_of({{1, "a"}}), dict_of({{1, "b"}}), false},
      {"{1: 'a'} == {1.0: 'a'}", dict_of({{1, "a"}}), dict_of({{1.0, "a"}}), true},
      {"{} == []", dict_of({}), list_of({}), false},
      {"[] == {}", list_of({}), dict_of({}), false},
      {"{1, 2} == {2, 1}", set_of({1, 2}), set_of({2, 1}), true},
      {"{1, 2} == {1, 3}", set_of({1, 2}), set_of({1, 3}), false},
      {"{1, 2} == [1, 2]", set_of({1, 2}), list_of({1, 2}), false},
      {"() == ()", tuple_of({}), tuple_of({}), true},
  };
  for (const EqualCase& c : cases) {
    EXPECT_EQ(value_equal(c.a, c.b), c.equal) << c.label;
    // Running the operands both ways also checks symmetry, which matters where their types differ,
    // as in None == 0.
    EXPECT_EQ(value_equal(c.b, c.a), c.equal) << c.label << " (swapped)";
  }
}

// Folds success and failure into one string, so a table needs a single expected column. The error
// is handled first because *r holds an ordering only on success.
std::string describe_order(const PyOr<Ordering>& r) {
  if (!r) return "error " + fmt_error_kind(r.error());
  switch (*r) {
    case Ordering::Less:
      return "Less";
    case Ordering::Equal:
      return "Equal";
    case Ordering::Greater:
      return "Greater";
    case Ordering::Unordered:
      return "Unordered";
  }
  return "?";
}

struct CompareCase {
  const char* label;
  PyValue a, b;
  const char* expected;
};

// A 64-bit int is rounded when it meets a float: 2**53 + 1 becomes 9007199254740992.0 and counts
// as Equal, while 10**20 + 1 is a big int, compared exactly and Greater than 1e20. Sequences are
// decided by their first unequal pair: [1, 3] beats [1, 2, 9] at index 1, and the 9 plays no part.
// If that pair has no order, as in (1, 'a') vs (1, 2), the whole comparison fails.
TEST(ValueCompare, OrdersNumbersTextsAndSequences) {
  const std::vector<CompareCase> cases = {
      {"1 < 2", 1, 2, "Less"},
      {"True vs 1", true, 1, "Equal"},
      {"2**53 + 1 vs 2.0**53 (the int becomes a float)", int64_t{9007199254740993}, 9007199254740992.0, "Equal"},
      {"10**20 + 1 vs 1e20 (exact)", big("100000000000000000001"), 1e20, "Greater"},
      {"nan vs 1.0", nan_value(), 1.0, "error Unsupported(\"nan\")"},
      {"Fraction vs nan", frac(1, 2), nan_value(), "error Unsupported(\"nan\")"},
      {"Fraction(1, 2) vs inf", frac(1, 2), inf_value(), "Less"},
      {"10**400 vs inf", *py_pow(10, 400), inf_value(), "Less"},
      {"-inf vs -10**400", -inf_value().get_float(), *py_pow(-10, 401), "Less"},
      {"Fraction(1, 3) vs 1/3 (exact)", frac(1, 3), 1.0 / 3.0, "Greater"},
      {"Fraction(1, 2) vs 'x'", frac(1, 2), "x", "error Type(\"unsupported operand for <\")"},
      {"'B' vs 'a' (bytewise)", "B", "a", "Less"},
      {"'\xc3\xa9' vs 'z' (first byte 0xC3)", "\xc3\xa9", "z", "Greater"},
      {"'ab' vs 'abc'", "ab", "abc", "Less"},
      {"[1, 2] vs [1, 2, 0]", list_of({1, 2}), list_of({1, 2, 0}), "Less"},
      {"[1, 3] vs [1, 2, 9]", list_of({1, 3}), list_of({1, 2, 9}), "Greater"},
      {"(1, 'a') vs (1, 2)", tuple_of({1, "a"}), tuple_of({1, 2}), "error Type(\"'<' not supported\")"},
      {"[1] vs (1,)", list_of({1}), tuple_of({1}), "error Type(\"'<' not supported\")"},
      {"None vs None", PyValue(), PyValue(), "error Type(\"'<' not supported\")"},
      {"1 vs '1'", 1, "1", "error Type(\"'<' not supported\")"},
      {"complex vs complex", py_complex(1, 0), py_complex(2, 0), "error Type(\"'<' not supported\")"},
      {"{1} vs {2}", set_of({1}), set_of({2}), "error Type(\"'<' not supported\")"},
  };
  for (const CompareCase& c : cases) EXPECT_EQ(describe_order(value_compare(c.a, c.b)), c.expected) << c.label;
}

// Where value_compare turns NaN into an Unsupported error, numbers_compare returns Unordered as an
// ordinary result, so its callers must handle that outcome themselves.
TEST(NumbersCompare, IsExactAndReportsNanAsUnordered) {
  EXPECT_EQ(describe_order(numbers_compare(frac(1, 2), nan_value())), "Unordered");
  EXPECT_EQ(describe_order(numbers_compare(big("100000000000000000000"), 1e20)), "Equal");
  EXPECT_EQ(describe_order(numbers_compare(frac(-1, 2), -0.5)), "Equal");
  EXPECT_EQ(describe_order(numbers_compare(inf_value(), inf_value())), "Less");
}

// Between 2**64 and 2**65 neighbouring doubles lie 4096 apart, which the 1844... rows use. 2**64 +
// 2048 is exactly halfway and falls to 2**64, whose significand is even; one more tips it up to
// 2**64 + 4096. 2**64 + 6144 is halfway again, but there the even neighbour is the upper one,
// 2**64 + 8192.
TEST(ValueToFloat, RoundsExactValuesToNearestTiesToEven) {
  struct Case {
    const char* num;
    const char* den;
    const char* expected;
  };
  // Expected values from Python's float(Fraction(num, den)).
  const Case cases[] = {
      {"1", "10", "0.1"},
      {"4", "5", "0.8"},
      {"29", "9", "3.2222222222222223"},
      {"1", "3", "0.3333333333333333"},
      {"9007199254740993", "1", "9007199254740992.0"},
      {"18446744073709553664", "1", "1.8446744073709552e+19"},
      {"18446744073709553665", "1", "1.8446744073709556e+19"},
      {"18446744073709557760", "1", "1.844674407370956e+19"},
      {"-1208925819614629174706177", "3", "-4.029752732048764e+23"},
      {"123456789123456789123456789", "1000000007", "1.2345678825925926e+17"},
      {"6939998811768478254846096456508236018745", "7073442644944893351268396", "981134528139309.6"},
      {"2214365635067129555817140961535880960094", "8387920583203146153152729", "263994587586035.1"},
      {"5815668277149835549166071998443883943068", "1196602429973668011395314", "4860150816573064.0"},
      {"1653251147433784331428105908375770419601", "2790299133828112266286487", "592499609590470.4"},
  };
  for (const Case& c : cases) {
    PyValue v = fraction_value(mpq_class(mpz_class(c.num, 10), mpz_class(c.den, 10)));
    auto x = value_to_float(v);
    // Has to end the test on failure, since the next line reads *x.
    ASSERT_TRUE(x.has_value()) << c.num << "/" << c.den;
    EXPECT_EQ(float_repr(*x), c.expected) << c.num << "/" << c.den;
  }
}

// The smallest positive double, 2**-1074, is the unit for the tiny rows: a third of it rounds to
// zero, and -1/10**400 does too but keeps its sign. At the top, 2**1024 - 2**970 lies halfway
// between the largest double, 2**1024 - 2**971, and 2**1024; the tie goes to the latter, which is
// out of range.
TEST(ValueToFloat, UnderflowsGraduallyAndOverflowsWithAnError) {
  auto two_pow = [](unsigned long e) {
    mpz_class z = 1;
    mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), e);
    return z;
  };
  struct Case {
    mpz_class num, den;
    const char* expected;
  };
  const Case cases[] = {
      {1, two_pow(1074), "float 5e-324"},
      {3, two_pow(1075), "float 1e-323"},  // 1.5 units: ties to even (2 units)
      {1, two_pow(1075), "float 0.0"},     // half a unit: ties to even (zero)
      {1, 3 * two_pow(1074), "float 0.0"},
      {7, mpz_class("1" + std::string(320, '0')), "float 7e-320"},
      {-1, mpz_class("1" + std::string(400, '0')), "float -0.0"},
      {two_pow(1024) - two_pow(970), 1, "error Overflow"},  // rounds up past the largest float
      {two_pow(1024) - two_pow(971), 1, "float 1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    PyValue v = fraction_value(mpq_class(c.num, c.den));
    auto x = value_to_float(v);
    const std::string got = x ? "float " + float_repr(*x) : "error " + fmt_error_kind(x.error());
    EXPECT_EQ(got, c.expected) << c.num.get_str() << "/" << c.den.get_str();
  }
  auto big_float = value_to_float(int_from_bigint(two_pow(1024)));
  ASSERT_FALSE(big_float.has_value());
  EXPECT_EQ(big_float.error().kind, ErrorKind::Overflow);
}

// py_complex(1, 0) is refused although value_equal finds it equal to 1.0: a zero imaginary part
// does not make it convertible.
TEST(ValueToFloat, RefusesValuesThatAreNotNumbers) {
  for (const PyValue& v : {PyValue(), PyValue("1"), list_of({}), py_complex(1, 0)}) {
    auto x = value_to_float(v);
    ASSERT_FALSE(x.has_value()) << value_repr(v);
    EXPECT_EQ(fmt_error_kind(x.error()), "Type(\"a number is required\")");
  }
}

// A finite double is an integer times a power of two, so its ratio is exact: 0.1 has the
// denominator 2**55, not 10. NaN and infinity have no ratio and fail with different kinds, Value
// and Overflow.
TEST(FloatToRatio, GivesTheExactBinaryValue) {
  auto r = float_to_ratio(0.1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->get_str(), "3602879701896397/36028797018963968");
  EXPECT_EQ(float_to_ratio(0.75)->get_str(), "3/4");
  EXPECT_EQ(float_to_ratio(-2.0)->get_str(), "-2");
  EXPECT_EQ(float_to_ratio(5e-324)->get_den(), mpz_class(1) << 1074);
  EXPECT_EQ(fmt_error_kind(float_to_ratio(std::nan("")).error()), "Value(\"cannot convert NaN to integer ratio\")");
  EXPECT_EQ(float_to_ratio(INFINITY).error().kind, ErrorKind::Overflow);
}

// A str yields code points and not bytes: the six bytes here give five items. A dict yields its
// keys in insertion order.
TEST(ValueIterate, MaterialisesTheItems) {
  auto chars = value_iterate("h\xc3\xa9llo");
  ASSERT_TRUE(chars.has_value());
  ASSERT_EQ(chars->size(), 5u);
  EXPECT_EQ((*chars)[1].str(), "\xc3\xa9");
  auto keys = value_iterate(dict_of({{"a", 1}, {"b", 2}}));
  EXPECT_EQ(value_repr(new_list_value(*keys)), "['a', 'b']");
  PyValue list = list_of({1, 2});
  auto items = value_iterate(list);
  ASSERT_TRUE(py_iadd(list, list_of({3})).has_value());
  EXPECT_EQ(items->size(), 2u);  // later mutation does not reach the items
  auto bad = value_iterate(5);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(fmt_error_kind(bad.error()), "Type(\"object is not iterable\")");
}

}  // namespace
}  // namespace tarnek
