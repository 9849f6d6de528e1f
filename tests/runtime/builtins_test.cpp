/*
 * Tests the runtime's versions of Python's built-in functions: conversions, characters and
 * lengths, ordering, sums, sequence helpers, dict building and string formatting. Tables pair the
 * result of a call with its expected description, which includes the kind, so an int 1 and a float
 * 1.0 cannot be confused. The calls run while the table is being built, and a failure is kept as
 * an ordinary result to be described. A few tests look at values directly, where sharing, long
 * inputs or huge ints matter.
 */
#include "runtime/builtins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "describe.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/mpf.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using namespace test_support;

// The result of f on a value, or the error unchanged.
template <class F>
PyResult then(PyResult r, F f) {
  // An error is passed on as it is, so the table reports the original failure and f sees just
  // successful values.
  if (!r) return r;
  return PyResult(f(*r));
}

// Sevens leave no leading zeros, so the text has exactly n significant digits when it is tested
// against the digit limit.
PyValue digits(std::size_t n) { return PyValue(std::string(n, '7')); }

// At 200 bits the value is far more precise than a double, so converting it to float really
// rounds.
PyValue mpf(const char* decimal) { return mpf_value(mpf_parse(decimal, 200)); }

// The static value is built on first use and shared by the tests. As a sort key it makes the key
// equal to the item, which selects the keyed path without changing the order asked for. It reads
// args[0] unchecked, so it must be called with at least one argument.
const PyValue& identity_fn() {
  static const PyValue f = new_function_value([](std::span<const PyValue> args) -> PyResult { return args[0]; });
  return f;
}

// Returns the PyResult of py_len directly, so an item without a length makes the key call fail and
// that error can be seen by the caller.
const PyValue& len_fn() {
  static const PyValue f =
      new_function_value([](std::span<const PyValue> args) -> PyResult { return py_len(args[0]); });
  return f;
}

// Underscores are allowed just between two digits, so 1_0.2_5 passes but 1_.5 does not. Numbers
// out of range still parse, giving an infinity or zero. In the row ending in e-300, mantissa and
// exponent each fit a double on their own and only their product underflows to 0.0.
TEST(ParseFloatText, AcceptedAndRefusedTexts) {
  struct TextCase {
    const char* text;
    const char* expected;  // float_repr, or "nothing"
  };
  // The "\x1c" text is split into two literals because a hex escape takes in all hex digits that
  // follow, so the 1 would otherwise become part of the escape.
  const TextCase cases[] = {
      {" 1.5 ", "1.5"},
      {"+.5", "0.5"},
      {"5.", "5.0"},
      {"1e+5", "100000.0"},
      {"1.5E-3", "0.0015"},
      {"1_000", "1000.0"},
      {"1_0.2_5", "10.25"},
      {"Infinity", "inf"},
      {"-iNfInItY", "-inf"},
      {"INF", "inf"},
      {"-nan", "nan"},
      {"-0", "-0.0"},
      {"\u00a01\u3000", "1.0"},
      {"\u00851\u2029", "1.0"},
      {"\x1c"
       "1",
       "nothing"},  // not White_Space, though Python's isspace() says so
      {"1\x1f", "nothing"},
      {"1e400", "inf"},
      {"-1e400", "-inf"},
      {"1e-400", "0.0"},
      {"0.0000000000000000000000000001e-300", "0.0"},
      {"1234567890123456789012345678901234567890e-30", "1234567890.1234567"},
      {"", "nothing"},
      {"+", "nothing"},
      {" ", "nothing"},
      {"_1", "nothing"},
      {"1_", "nothing"},
      {"1__0", "nothing"},
      {"1_.5", "nothing"},
      {"--1", "nothing"},
      {"+-1", "nothing"},
      {"e5", "nothing"},
      {".", "nothing"},
      {"1.2.3", "nothing"},
      {"1e", "nothing"},
      {"1e+", "nothing"},
      {"0x10", "nothing"},
      {"1,5", "nothing"},
      {"1 2", "nothing"},
      {"inf5", "nothing"},
      {"nan(1)", "nothing"},
      {"\u0663", "nothing"},  // an Arabic-Indic digit
  };
  for (const TextCase& c : cases) {
    std::optional<double> x = parse_float_text(c.text);
    // Comparing the printed form instead of the doubles lets nan match itself and keeps -0.0 apart
    // from 0.0, which == would not do.
    EXPECT_EQ(x ? float_repr(*x) : std::string("nothing"), c.expected) << "'" << c.text << "'";
  }
}

// Numbers are cut toward zero: -2.9 gives -2 and Fraction(-7, 2) gives -3, not -4. Blanks around a
// text are ignored when parsing but kept in the error message, which quotes the original. A result
// outside 64 bits becomes a bigint, so 2**63 is one while -2**63 still fits an int.
TEST(PyInt, KindsAndTexts) {
  // The count in the message covers digits alone: "7_" followed by 4300 sevens has 4302 characters
  // but 4301 digits. The string is a local of the test because the table below takes pointers into
  // it through c_str().
  const std::string limit_message =
      "error Value(\"Exceeds the limit (4300 digits) for integer string conversion: value has 4301 "
      "digits; use sys.set_int_max_str_digits() to increase the limit\")";
  check_results({
      {"' 1_000 '", py_int(" 1_000 "), "int 1000"},
      {"'-0'", py_int("-0"), "int 0"},
      {"'+7'", py_int("+7"), "int 7"},
      {"'00012'", py_int("00012"), "int 12"},
      {"'\\t-42\\n'", py_int("\t-42\n"), "int -42"},
      {"2**63 as text", py_int("9223372036854775808"), "bigint 9223372036854775808"},
      {"-2**63 as text", py_int("-9223372036854775808"), "int -9223372036854775808"},
      {"'1__0'", py_int("1__0"), "error Value(\"invalid literal for int() with base 10: '1__0'\")"},
      {"'_1'", py_int("_1"), "error Value(\"invalid literal for int() with base 10: '_1'\")"},
      {"'1_'", py_int("1_"), "error Value(\"invalid literal for int() with base 10: '1_'\")"},
      {"''", py_int(""), "error Value(\"invalid literal for int() with base 10: ''\")"},
      {"'+'", py_int("+"), "error Value(\"invalid literal for int() with base 10: '+'\")"},
      {"' 1.5 ' keeps its blanks in the message", py_int(" 1.5 "),
       "error Value(\"invalid literal for int() with base 10: ' 1.5 '\")"},
      {"U+001C is no white space",
       py_int("\x1c"
              "5"),
       "error Value(\"invalid literal for int() with base 10: '\\\\x1c5'\")"},
      {"an Arabic-Indic digit", py_int("\u0663"), "error Value(\"invalid literal for int() with base 10: '\u0663'\")"},
      {"4300 digits", then(py_int(digits(4300)), [](const PyValue& v) { return PyValue(v.is_bigint()); }), "bool True"},
      {"4301 digits", py_int(digits(4301)), limit_message.c_str()},
      {"4301 digits with underscores still counts digits", py_int(PyValue("7_" + std::string(4300, '7'))),
       limit_message.c_str()},
      {"2.9", py_int(2.9), "int 2"},
      {"-2.9", py_int(-2.9), "int -2"},
      {"-0.5", py_int(-0.5), "int 0"},
      {"1e19", py_int(1e19), "bigint 10000000000000000000"},
      {"-1e19", py_int(-1e19), "bigint -10000000000000000000"},
      {"inf", py_int(inf_value()), "error Overflow"},
      {"nan", py_int(nan_value()), "error Value(\"cannot convert float NaN to integer\")"},
      {"Fraction(-7, 2)", py_int(frac(-7, 2)), "int -3"},
      {"Fraction(7, 2)", py_int(frac(7, 2)), "int 3"},
      {"True", py_int(true), "int 1"},
      {"a big int", py_int(big("123456789012345678901234567890")), "bigint 123456789012345678901234567890"},
      {"None", py_int(PyValue()), "error Type(\"unsupported operand for int\")"},
      {"a list", py_int(list_of({1})), "error Type(\"unsupported operand for int\")"},
      {"a complex", py_int(py_complex(1, 0)), "error Type(\"unsupported operand for int\")"},
      {"mpf 2.75", py_int(mpf("2.75")), "int 2"},
      {"mpf -1e19", py_int(mpf("-1e19")), "bigint -10000000000000000000"},
      {"mpf nan", py_int(mpf("nan")), "error Value(\"cannot convert float NaN to integer\")"},
  });
}

// 10**400 has 401 digits, well under the limit for parsing an int, so the Overflow comes from the
// step to float. This differs from the text 1e400, which parse_float_text turns into inf. A
// complex is refused even when its imaginary part is zero, and a text containing an apostrophe is
// quoted with double quotes in the message.
TEST(PyFloat, TextsAndNumbers) {
  check_results({
      {"'nan'", py_float("nan"), "float nan"},
      {"' -2.5e-7 '", py_float(" -2.5e-7 "), "float -2.5e-07"},
      {"'1e5x'", py_float("1e5x"), "error Value(\"could not convert string to float: '1e5x'\")"},
      {"\"it's\"", py_float("it's"), "error Value(\"could not convert string to float: \\\"it's\\\"\")"},
      {"3", py_float(3), "float 3.0"},
      {"True", py_float(true), "float 1.0"},
      {"Fraction(1, 3)", py_float(frac(1, 3)), "float 0.3333333333333333"},
      {"10**400", py_float(PyValue(*py_int(PyValue("1" + std::string(400, '0'))))), "error Overflow"},
      {"None", py_float(PyValue()), "error Type(\"a number is required\")"},
      {"a complex", py_float(py_complex(1, 0)), "error Type(\"a number is required\")"},
  });
}

// Strings are stored as UTF-8 but counted in code points, so 'éé' has length 2 for ord(), and
// str().size() on U+10FFFF gives 4 bytes. Surrogates, 0xD800 to 0xDFFF, are refused with the same
// message as values past the end, although they are below 0x110000. A count of 2**70 fails
// earlier, as an int too wide for 64 bits, and so has another error kind.
TEST(ChrOrdLen, CodePointsNotBytes) {
  check_results({
      {"chr(233)", py_chr(233), "str 'é'"},
      {"chr(0x1F600)", py_chr(0x1F600), "str '\U0001F600'"},
      {"chr(True)", py_chr(true), "str '\\x01'"},
      {"chr(0x10FFFF)", then(py_chr(0x10FFFF), [](const PyValue& v) { return PyValue(v.str().size()); }), "int 4"},
      {"chr(0xD800)", py_chr(0xD800), "error Value(\"chr() arg not in range(0x110000)\")"},
      {"chr(0xDFFF)", py_chr(0xDFFF), "error Value(\"chr() arg not in range(0x110000)\")"},
      {"chr(-1)", py_chr(-1), "error Value(\"chr() arg not in range(0x110000)\")"},
      {"chr(0x110000)", py_chr(0x110000), "error Value(\"chr() arg not in range(0x110000)\")"},
      {"chr(65.0)", py_chr(65.0), "error Type(\"an integer is required\")"},
      {"chr(2**70)", py_chr(big("1180591620717411303424")), "error Unsupported(\"an integer beyond 64 bits\")"},
      {"ord('é')", py_ord("é"), "int 233"},
      {"ord(emoji)", py_ord("\U0001F600"), "int 128512"},
      {"ord('')", py_ord(""), "error Type(\"ord() expected a character, but string of length 0 found\")"},
      {"ord('ab')", py_ord("ab"), "error Type(\"ord() expected a character, but string of length 2 found\")"},
      {"ord('éé')", py_ord("éé"), "error Type(\"ord() expected a character, but string of length 2 found\")"},
      {"ord(1)", py_ord(1), "error Type(\"a str is required\")"},
      {"len('héllo')", py_len("héllo"), "int 5"},
      {"len([])", py_len(list_of({})), "int 0"},
      {"len((1, 2))", py_len(tuple_of({1, 2})), "int 2"},
      {"len({1: 2})", py_len(dict_of({{1, 2}})), "int 1"},
      {"len({1, 1.0})", py_len(set_of({1, 1.0})), "int 1"},
      {"len(3)", py_len(3), "error Type(\"object has no len()\")"},
      {"len(None)", py_len(PyValue()), "error Type(\"object has no len()\")"},
  });
}

// A later candidate replaces the current one only if it is strictly better, so among equals the
// first is returned with its own kind: max(1, 1.0) is the int and max(1.0, 1) the float. A single
// argument is iterated, several are the candidates themselves. The last parameter is true for max,
// yet an empty input names min() in both cases.
TEST(MinMax, FirstOfEqualsWinsAndOneMessageForBoth) {
  // A key that cannot be called goes unnoticed on an empty list, since the empty-sequence error
  // comes first; with one item the key is used and the call fails.
  check_results({
      {"min([3, 1, 2])", py_min_max({list_of({3, 1, 2})}, false), "int 1"},
      {"max(1, 1.0)", py_min_max({1, 1.0}, true), "int 1"},
      {"max(1.0, 1)", py_min_max({1.0, 1}, true), "float 1.0"},
      {"min(1, True)", py_min_max({1, true}, false), "int 1"},
      {"max('b', 'a', 'c')", py_min_max({"b", "a", "c"}, true), "str 'c'"},
      {"max('héllo')", py_min_max({"héllo"}, true), "str 'é'"},
      {"max([(1, 'b'), (1, 'a')])", py_min_max({list_of({tuple_of({1, "b"}), tuple_of({1, "a"})})}, true),
       "tuple (1, 'b')"},
      {"min([])", py_min_max({list_of({})}, false), "error Value(\"min() arg is an empty sequence\")"},
      {"max([])", py_min_max({list_of({})}, true), "error Value(\"min() arg is an empty sequence\")"},
      {"min(3)", py_min_max({3}, false), "error Type(\"object is not iterable\")"},
      {"max({'b': 1, 'a': 2})", py_min_max({dict_of({{"b", 1}, {"a", 2}})}, true), "str 'b'"},
      {"min(['bb', 'a', 'cc'], key=len)", min_max_key(list_of({"bb", "a", "cc"}), len_fn(), false), "str 'a'"},
      {"max(['bb', 'a', 'cc'], key=len)", min_max_key(list_of({"bb", "a", "cc"}), len_fn(), true), "str 'bb'"},
      {"min(['x', 'y'], key=len)", min_max_key(list_of({"x", "y"}), len_fn(), false), "str 'x'"},
      {"min([], key=len)", min_max_key(list_of({}), len_fn(), false),
       "error Value(\"min() arg is an empty sequence\")"},
      {"min([], key=5): the key is never called", min_max_key(list_of({}), 5, false),
       "error Value(\"min() arg is an empty sequence\")"},
      {"min([1], key=5)", min_max_key(list_of({1}), 5, false), "error Type(\"object is not callable\")"},
      {"min([[1], 2], key=len)", min_max_key(list_of({list_of({1}), 2}), len_fn(), false),
       "error Type(\"object has no len()\")"},
  });
}

TEST(MinMax, IncomparableCandidatesFailWithTheComparisonsError) {
  PyResult r = py_min_max({1, "a"}, false);
  // Stops the test if a value came back, because r.error() below is meaningful only for a failed
  // result.
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().kind, ErrorKind::Type);
}

// Without a key, reverse=True sorts ascending and then turns the whole result round, so the ties
// 1, True, 1.0 come out as 1.0, True, 1. With a key, even one that returns the item itself, equal
// keys keep their input order in both directions. The two paths therefore cannot be merged without
// changing results.
TEST(Sorted, StabilityReverseAndErrors) {
  // Iterating a dict yields its keys, so sorting {2: 0, 1: 0} gives [1, 2]. As with min, a key of
  // 5 is harmless for an empty list and an error as soon as there is an item.
  check_results({
      {"sorted([3, 1, 2])", py_sorted(list_of({3, 1, 2})), "list [1, 2, 3]"},
      {"sorted('bca')", py_sorted("bca"), "list ['a', 'b', 'c']"},
      {"sorted({2: 0, 1: 0})", py_sorted(dict_of({{2, 0}, {1, 0}})), "list [1, 2]"},
      {"sorted([1, True, 1.0])", py_sorted(list_of({1, true, 1.0})), "list [1, True, 1.0]"},
      {"sorted([1, True, 1.0], reverse=True) reverses the ascending result", py_sorted(list_of({1, true, 1.0}), true),
       "list [1.0, True, 1]"},
      {"sorted([1, True, 1.0], key=id, reverse=True) keeps equal keys in order",
       sorted_key(list_of({1, true, 1.0}), identity_fn(), true), "list [1, True, 1.0]"},
      {"sorted(['bb', 'a', 'cc', 'd'], key=len)", sorted_key(list_of({"bb", "a", "cc", "d"}), len_fn()),
       "list ['a', 'd', 'bb', 'cc']"},
      {"sorted(['bb', 'a', 'cc', 'd'], key=len, reverse=True)",
       sorted_key(list_of({"bb", "a", "cc", "d"}), len_fn(), true), "list ['bb', 'cc', 'a', 'd']"},
      {"sorted([(2, 'a'), (1, 'b')])", py_sorted(list_of({tuple_of({2, "a"}), tuple_of({1, "b"})})),
       "list [(1, 'b'), (2, 'a')]"},
      {"sorted([], key=5)", sorted_key(list_of({}), 5), "list []"},
      {"sorted([1], key=5)", sorted_key(list_of({1}), 5), "error Type(\"object is not callable\")"},
      {"sorted([1, 'a'])", py_sorted(list_of({1, "a"})), "error Type(\"'<' not supported\")"},
      {"sorted([3, nan, 1])", py_sorted(list_of({3, nan_value(), 1})), "error Unsupported(\"nan\")"},
      // The sort goes on after the first failure and reports the last one.
      {"sorted(['a', 1, nan])", py_sorted(list_of({"a", 1, nan_value()})), "error Unsupported(\"nan\")"},
      {"sorted(['a', 1, nan], key=id)", sorted_key(list_of({"a", 1, nan_value()}), identity_fn()),
       "error Unsupported(\"nan\")"},
      {"sorted(5)", py_sorted(5), "error Type(\"object is not iterable\")"},
  });
}

TEST(Sorted, LongInputsStayStable) {
  // 25 items (past the insertion-sort runs) whose ints and floats tie.
  std::vector<PyValue> items;
  for (int i = 0; i < 25; ++i) {
    // Cycles through 0, 2, 4, 1, 3, so each value occurs five times at positions five apart. Since
    // even positions hold ints and odd ones floats, the kinds alternate within a value: 0 sits at
    // 0, 5, 10, 15 and 20 and gives 0, 0.0, 0, 0.0, 0. A sort that moved ties would break this
    // pattern.
    const int v = (i * 7) % 5;
    items.push_back(i % 2 == 0 ? PyValue(v) : PyValue(static_cast<double>(v)));
  }
  const PyValue l = new_list_value(items);
  EXPECT_EQ(value_repr(*py_sorted(l)),
            "[0, 0.0, 0, 0.0, 0, 1.0, 1, 1.0, 1, 1.0, 2.0, 2, 2.0, 2, 2.0, 3, 3.0, 3, 3.0, 3, 4, 4.0, "
            "4, 4.0, 4]");
  // The value groups now run from 4 down to 0. Each group of five alternates and starts and ends
  // with the same kind, so it reads the same from either end.
  EXPECT_EQ(value_repr(*py_sorted(l, true)),
            "[4, 4.0, 4, 4.0, 4, 3, 3.0, 3, 3.0, 3, 2.0, 2, 2.0, 2, 2.0, 1.0, 1, 1.0, 1, 1.0, 0, 0.0, "
            "0, 0.0, 0]");

  // 60 items keyed by i % 3: equal keys keep input order both ways.
  std::vector<PyValue> numbers;
  for (int i = 0; i < 60; ++i) numbers.emplace_back(i);
  // Gives three groups of twenty equal keys. The items are distinct ints, so their order inside a
  // group shows directly whether ties were moved.
  const PyValue mod3 =
      new_function_value([](std::span<const PyValue> args) -> PyResult { return PyValue(args[0].get_int() % 3); });
  const PyValue up = *sorted_key(new_list_value(numbers), mod3);
  const PyValue down = *sorted_key(new_list_value(numbers), mod3, true);
  // Ascending, positions 0 to 19 hold 0, 3, ..., 57 and the next twenty hold 1, 4, ..., 58.
  // Descending starts with key 2, so position 0 holds 2 and position 40 holds 0, still rising
  // within each group.
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(up.items()[static_cast<std::size_t>(k)].get_int(), 3 * k);
    EXPECT_EQ(up.items()[static_cast<std::size_t>(20 + k)].get_int(), 3 * k + 1);
    EXPECT_EQ(down.items()[static_cast<std::size_t>(k)].get_int(), 3 * k + 2);
    EXPECT_EQ(down.items()[static_cast<std::size_t>(40 + k)].get_int(), 3 * k);
  }
}

// A PyValue list is a shared handle, so sorting in place would be visible through l. py_sorted has
// to order a separate list.
TEST(Sorted, TheInputIsNotChanged) {
  const PyValue l = list_of({3, 1, 2});
  ASSERT_TRUE(py_sorted(l).has_value());
  EXPECT_EQ(value_repr(l), "[3, 1, 2]");
}

// Ints are added exactly until another kind turns up; floats are then added with a correction for
// lost low bits. That is why ten times 0.1 gives 1.0 and [1, 1e100, 1, -1e100] gives 2.0, where
// plain addition would give 0.9999999999999999 and 0.0. Other kinds use the ordinary +, which
// joins lists and strs and keeps fractions exact. With no items the start value is returned in its
// own kind.
TEST(Sum, ExactThenCompensated) {
  std::vector<PyValue> tenths(10, PyValue(0.1));
  // The 64-bit type is needed before shifting, as a plain int 1 is too narrow for a shift by 62.
  // Three of these sum to 13835058055282163712, which is past int64 and so checks the move to a
  // bigint.
  const PyValue p62 = PyValue(std::int64_t{1} << 62);
  check_results({
      {"sum([])", py_sum(list_of({})), "int 0"},
      {"sum([], [])", py_sum(list_of({}), list_of({})), "list []"},
      {"sum([True, True])", py_sum(list_of({true, true})), "int 2"},
      {"sum([1, 2, 0.5])", py_sum(list_of({1, 2, 0.5})), "float 3.5"},
      {"sum([0.1] * 10)", py_sum(new_list_value(tenths)), "float 1.0"},
      {"sum([1, 1e100, 1, -1e100])", py_sum(list_of({1, 1e100, 1, -1e100})), "float 2.0"},
      {"sum([2**62] * 3) stays exact", py_sum(list_of({p62, p62, p62})), "bigint 13835058055282163712"},
      {"sum([10**20, 1, 0.5])", py_sum(list_of({big("100000000000000000000"), 1, 0.5})), "float 1e+20"},
      {"sum([1e308, 1e308])", py_sum(list_of({1e308, 1e308})), "float inf"},
      {"sum([1, 2], 0.5)", py_sum(list_of({1, 2}), PyValue(0.5)), "float 3.5"},
      {"sum([], True) is the start unchanged", py_sum(list_of({}), PyValue(true)), "bool True"},
      {"sum([], 2.5)", py_sum(list_of({}), PyValue(2.5)), "float 2.5"},
      {"sum([1, 2], True): a bool total skips the exact phase", py_sum(list_of({1, 2}), PyValue(true)), "float 4.0"},
      {"sum([True, 1.5])", py_sum(list_of({true, 1.5})), "float 2.5"},
      {"sum([1, mpf(0.5)]) gives a float", py_sum(list_of({1, mpf("0.5")})), "float 1.5"},
      {"sum([mpf(0.1)] * 10)", py_sum(new_list_value(std::vector<PyValue>(10, mpf("0.1")))), "float 1.0"},
      {"sum([[1], [2]], [])", py_sum(list_of({list_of({1}), list_of({2})}), list_of({})), "list [1, 2]"},
      {"sum([Fraction(1, 3), 1])", py_sum(list_of({frac(1, 3), 1})), "Fraction Fraction(4, 3)"},
      {"sum([1, Fraction(1, 2), 0.25])", py_sum(list_of({1, frac(1, 2), 0.25})), "float 1.75"},
      {"sum(['a', 'b'], '')", py_sum(list_of({"a", "b"}), PyValue("")), "str 'ab'"},
      {"sum([1, 'a'])", py_sum(list_of({1, "a"})), "error Type(\"unsupported operand for +\")"},
      {"sum([10**400, 1.0])", py_sum(list_of({*py_int(PyValue("1" + std::string(400, '0'))), 1.0})), "error Overflow"},
      {"sum(5)", py_sum(5), "error Type(\"object is not iterable\")"},
  });
}

// The results are complete lists, not lazy iterators. zip ends with its shortest input, so 'ab'
// against three items gives two tuples, and no inputs give an empty list. Strings are split by
// code point, which keeps 'é' whole when reversed, and a dict is reversed by its keys.
TEST(ZipEnumerateReversed, GiveLists) {
  check_results({
      {"zip()", py_zip({}), "list []"},
      {"zip([1, 2, 3], 'ab')", py_zip({list_of({1, 2, 3}), "ab"}), "list [(1, 'a'), (2, 'b')]"},
      {"zip([1], [2], [3])", py_zip({list_of({1}), list_of({2}), list_of({3})}), "list [(1, 2, 3)]"},
      {"zip([1], [])", py_zip({list_of({1}), list_of({})}), "list []"},
      {"zip([1], 5)", py_zip({list_of({1}), 5}), "error Type(\"object is not iterable\")"},
      {"enumerate('ab')", py_enumerate("ab"), "list [(0, 'a'), (1, 'b')]"},
      {"enumerate({})", py_enumerate(dict_of({})), "list []"},
      {"enumerate(None)", py_enumerate(PyValue()), "error Type(\"object is not iterable\")"},
      {"reversed((1, 2, 3))", py_reversed(tuple_of({1, 2, 3})), "list [3, 2, 1]"},
      {"reversed({'a': 1, 'b': 2})", py_reversed(dict_of({{"a", 1}, {"b", 2}})), "list ['b', 'a']"},
      {"reversed('hé')", py_reversed("hé"), "list ['é', 'h']"},
  });
}

// Tuples follow the positions of the input, the last index moving fastest. Choosing 0 gives one
// empty tuple, even from an empty list, while choosing more than there are gives no tuples. True
// counts as 1, but 1.0 is refused as a size.
TEST(Combinations, LexicographicTuplesAndLimits) {
  std::vector<PyValue> many;
  // 4473 items give 4473 * 4472 / 2 = 10001628 pairs, a count that must be refused before anything
  // is built. Leaving out two items is the same choice as picking two, so 4471 has the same count
  // and is refused too, while picking all 4473 gives a single tuple and is accepted.
  for (int i = 0; i < 4473; ++i) many.emplace_back(i);
  check_results({
      {"([1, 2, 3], 2)", combinations(list_of({1, 2, 3}), 2), "list [(1, 2), (1, 3), (2, 3)]"},
      {"('abcd', 3)", combinations("abcd", 3),
       "list [('a', 'b', 'c'), ('a', 'b', 'd'), ('a', 'c', 'd'), ('b', 'c', 'd')]"},
      {"([1, 2, 3], 3)", combinations(list_of({1, 2, 3}), 3), "list [(1, 2, 3)]"},
      {"([1, 2], True)", combinations(list_of({1, 2}), true), "list [(1,), (2,)]"},
      {"([1], 2)", combinations(list_of({1}), 2), "list []"},
      {"([1, 2], 0)", combinations(list_of({1, 2}), 0), "list [()]"},
      {"([], 0)", combinations(list_of({}), 0), "list [()]"},
      {"r = -1", combinations(list_of({1}), -1), "error Value(\"r must be non-negative\")"},
      {"r = None", combinations(list_of({1}), PyValue()), "error Type(\"unsupported operand for combinations\")"},
      {"r = 1.0", combinations(list_of({1}), 1.0), "error Type(\"an integer is required\")"},
      {"r = 2**70", combinations(list_of({1}), big("1180591620717411303424")),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"C(4473, 2) = 10001628 tuples", combinations(new_list_value(many), 2),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"C(4473, 4471) counts as C(4473, 2)", combinations(new_list_value(many), 4471),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"C(4473, 4473) is one tuple",
       then(combinations(new_list_value(many), 4473), [](const PyValue& v) { return PyValue(v.items().size()); }),
       "int 1"},
  });
}

TEST(PyDict, SourcesPairsAndErrors) {
  check_results({
      {"dict([('a', 1), ('a', 2)])", py_dict(list_of({tuple_of({"a", 1}), tuple_of({"a", 2})})), "dict {'a': 2}"},
      {"dict(['ab'])", py_dict(list_of({"ab"})), "dict {'a': 'b'}"},
      {"dict([{'k': 1, 'j': 2}])", py_dict(list_of({dict_of({{"k", 1}, {"j", 2}})})), "dict {'k': 'j'}"},
      {"dict([[1, 2], (1.0, 3)])", py_dict(list_of({list_of({1, 2}), tuple_of({1.0, 3})})), "dict {1: 3}"},
      {"dict({'x': 1}) then pairs", py_dict(dict_of({{"x", 1}}), {{"x", 5}, {"y", 2}}), "dict {'x': 5, 'y': 2}"},
      {"dict([(1, 2, 3)])", py_dict(list_of({tuple_of({1, 2, 3})})),
       "error Value(\"dictionary update sequence element has the wrong length\")"},
      {"dict(['abc'])", py_dict(list_of({"abc"})),
       "error Value(\"dictionary update sequence element has the wrong length\")"},
      {"dict([5])", py_dict(list_of({5})), "error Type(\"object is not iterable\")"},
      {"dict(5)", py_dict(5), "error Type(\"object is not iterable\")"},
  });
  // Writing to the copy must leave src alone; if both shared one table, src would print as {'x':
  // 0}.
  const PyValue src = dict_of({{"x", list_of({})}});
  const PyValue copy = *py_dict(src);
  ASSERT_TRUE(set_item(copy, "x", 0).has_value());
  EXPECT_EQ(value_repr(src), "{'x': []}");
}

// For these values the text is that of str(), not repr(): a top-level 'x' has no quotes, although
// a str inside a list keeps them. Fractions appear in lowest terms, so 4/2 prints as 2.
TEST(FormatField, EqualsStrExceptPastTheDigitLimit) {
  struct FieldCase {
    PyValue value;
    const char* text;
  };
  const FieldCase cases[] = {
      {-5, "-5"},
      {true, "True"},
      {0.1, "0.1"},
      {1e16, "1e+16"},
      {frac(1, 2), "1/2"},
      {frac(4, 2), "2"},
      {"x", "x"},
      {PyValue(), "None"},
      {list_of({1, "a"}), "[1, 'a']"},
      {big("18446744073709551616"), "18446744073709551616"},
  };
  for (const FieldCase& c : cases) {
    PyOr<std::string> text = format_field(c.value);
    // Ends the test before the dereference below when formatting failed, naming the case by its
    // expected text.
    ASSERT_TRUE(text.has_value()) << c.text;
    EXPECT_EQ(*text, c.text);
  }
  // Has 5001 digits, past the limit of 4300. format_field reports this as a Value error, without
  // the digit count that py_int adds for texts, while value_str cannot fail and returns a
  // placeholder. Just its first eight characters, "<int of ", are compared, which leaves the size
  // that follows open.
  const PyValue huge = *py_pow(10, 5000);
  EXPECT_EQ(test_support::describe_status(format_field(huge)),
            "error Value(\"Exceeds the limit (4300 digits) for integer string conversion; use "
            "sys.set_int_max_str_digits() to increase the limit\")");
  EXPECT_EQ(value_str(huge).substr(0, 8), "<int of ");
}

}  // namespace
}  // namespace tarnek
