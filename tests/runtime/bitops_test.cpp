/*
 * Table-driven tests for comparison, identity, bitwise and shift operators on PyValue operands. A
 * row holds a label, the operator function, two operands and the expected outcome as text, which
 * names the result's kind, so int 1 and bool True differ. Errors are expected in the same textual
 * form. Operands written with a leading star are themselves computed by py_pow or py_neg, so those
 * rows need these calls to succeed.
 */
#include <gtest/gtest.h>

#include "describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// An int within 64 bits is compared with a float as a double: 2**53 + 1 rounds to
// 9007199254740992.0, so it is <= that float but not < it. Big ints and fractions compare exactly;
// the double nearest 1/3 lies just below 1/3, hence Fraction(1, 3) < 1/3 is False. NaN makes an
// int comparison False but a Fraction comparison an error. Between two sets, < means proper subset
// and <= subset.
TEST(Comparison, LessAndLessOrEqual) {
  check_binary({
      {"2 < 3.5", py_lt, 2, 3.5, "bool True"},
      {"3.5 < 4", py_lt, 3.5, 4, "bool True"},
      {"nan < 1", py_lt, nan_value(), 1, "bool False"},
      {"1 <= nan", py_le, 1, nan_value(), "bool False"},
      {"nan <= nan", py_le, nan_value(), nan_value(), "bool False"},
      {"2**70 < 2**70 + 1", py_lt, *py_pow(2, 70), big("1180591620717411303425"), "bool True"},
      {"2**53 + 1 < 2.0**53 + 2 (as floats)", py_lt, int64_t{9007199254740993}, 9007199254740994.0, "bool True"},
      {"2**53 + 1 <= 2.0**53 (as floats)", py_le, int64_t{9007199254740993}, 9007199254740992.0, "bool True"},
      {"2**53 + 1 < 2.0**53 (as floats)", py_lt, int64_t{9007199254740993}, 9007199254740992.0, "bool False"},
      {"2.0**64 < 2**64 + 1 (exact with a big int)", py_lt, 18446744073709551616.0, big("18446744073709551617"),
       "bool True"},
      {"True < 2", py_lt, true, 2, "bool True"},
      {"Fraction(1, 3) < 1/3 (exact)", py_lt, frac(1, 3), 1.0 / 3.0, "bool False"},
      {"Fraction(1, 3) <= Fraction(1, 3)", py_le, frac(1, 3), frac(1, 3), "bool True"},
      {"Fraction < nan", py_lt, frac(1, 3), nan_value(), "error Unsupported(\"nan\")"},
      {"{1, 2} < {1, 2}", py_lt, set_of({1, 2}), set_of({1, 2}), "bool False"},
      {"{1, 2} <= {1, 2}", py_le, set_of({1, 2}), set_of({1, 2}), "bool True"},
      {"{1} < {1, 2}", py_lt, set_of({1}), set_of({1, 2}), "bool True"},
      {"{1, 3} <= {1, 2}", py_le, set_of({1, 3}), set_of({1, 2}), "bool False"},
      {"{1} < [1, 2]", py_lt, set_of({1}), list_of({1, 2}), "error Type(\"unsupported operand for <\")"},
      {"[1] <= {1}", py_le, list_of({1}), set_of({1}), "error Type(\"unsupported operand for <=\")"},
      {"[1, 2] < [1, 3]", py_lt, list_of({1, 2}), list_of({1, 3}), "bool True"},
      {"[1, 2] <= [1, 2]", py_le, list_of({1, 2}), list_of({1, 2}), "bool True"},
      {"'a' < 1", py_lt, "a", 1, "error Type(\"'<' not supported\")"},
      {"'a' < 'b'", py_lt, "a", "b", "bool True"},
      {"inf <= inf", py_le, inf_value(), inf_value(), "bool True"},
  });
  // Mixing up the operands would show here, since 3 < 2 and 2 <= 3 give the opposite answers.
  EXPECT_EQ(describe(py_gt(3, 2)), "bool True");
  EXPECT_EQ(describe(py_ge(2, 3)), "bool False");
}

TEST(Identity, SmallIntsStrsAndContainers) {
  // Copies of one PyValue keep its identity, so a row can hold the same list twice; two list_of
  // calls give distinct lists.
  const PyValue list = list_of({});
  const PyValue text = "abc";
  struct IsCase {
    const char* label;
    PyValue a, b;
    bool expected;
  };
  // Equal ints are identical from -5 to 256, and the rows for -6 and 257 fix both ends of that
  // range. Equal floats and big ints built apart are not identical.
  const std::vector<IsCase> cases = {
      {"None is None", PyValue(), PyValue(), true},
      {"None is 0", PyValue(), 0, false},
      {"7 is 7", 7, 7, true},
      {"256 is 256", 256, 256, true},
      {"257 is 257", 257, 257, false},
      {"-5 is -5", -5, -5, true},
      {"-6 is -6", -6, -6, false},
      {"True is True", true, true, true},
      {"1 is True", 1, true, false},
      {"1.0 is 1.0", 1.0, 1.0, false},
      {"[] is [] (two lists)", list_of({}), list_of({}), false},
      {"x is x (a list)", list, list, true},
      {"s is s (a str)", text, text, true},
      {"'abc' is 'abc' (built apart)", "abc", "abc", false},
      {"big is big", big("100000000000000000000"), big("100000000000000000000"), false},
  };
  for (const IsCase& c : cases) EXPECT_EQ(py_is(c.a, c.b), c.expected) << c.label;
}

// Negative operands act as if their sign bit ran on for ever: the lowest 70 bits of -(2**70) are
// zero, so ^ 1 adds one and & (2**70 - 1) leaves 0. Two bools give a bool, a bool with an int
// gives an int, and a big-int operation whose result fits 64 bits gives a plain int.
TEST(BitOperators, TwosComplementWithInfiniteSignExtension) {
  check_binary({
      {"5 | 3", py_or, 5, 3, "int 7"},
      {"True | False", py_or, true, false, "bool True"},
      {"True ^ True", py_xor, true, true, "bool False"},
      {"True & True", py_and, true, true, "bool True"},
      {"True | 2", py_or, true, 2, "int 3"},
      {"-1 & 255", py_and, -1, 255, "int 255"},
      {"-(2**70) ^ 1", py_xor, *py_neg(*py_pow(2, 70)), 1, "bigint -1180591620717411303423"},
      {"-(2**70) & (2**70 - 1)", py_and, *py_neg(*py_pow(2, 70)), big("1180591620717411303423"), "int 0"},
      {"2**64 | 1", py_or, *py_pow(2, 64), 1, "bigint 18446744073709551617"},
      {"2**64 & 3", py_and, *py_pow(2, 64), 3, "int 0"},
      {"1.0 | 1", py_or, 1.0, 1, "error Type(\"unsupported operand for |\")"},
      {"{'a': 1} & {'a': 2}", py_and, dict_of({{"a", 1}}), dict_of({{"a", 2}}),
       "error Type(\"unsupported operand for &\")"},
  });
}

// Two lists are treated as sets and give a set, so the shared 2 appears once. Dicts merge under |,
// with the right value winning for 'a'.
TEST(BitOperators, ListsAndSetsGoToTheSetAlgebra) {
  check_binary({
      {"[1, 2] | [2, 3]", py_or, list_of({1, 2}), list_of({2, 3}), "set {1, 2, 3}"},
      {"[1, 2, 3] - [2]", py_sub, list_of({1, 2, 3}), list_of({2}), "set {1, 3}"},
      {"{'a': 1} | {'a': 2, 'b': 3}", py_or, dict_of({{"a", 1}}), dict_of({{"a", 2}, {"b", 3}}),
       "dict {'a': 2, 'b': 3}"},
  });
}

// Shifting 1 left may give up to 4194304 bits and one more is refused, yet 0 << 2**70 is simply 0.
// A negative count is a Value error even when too large for 64 bits. Right shift rounds down: -5
// >> 1 is -3, and -(2**70) - 1 >> 6 is one below -(2**64). A huge count ends at 0 or -1, depending
// on the sign.
TEST(Shifts, CountsAndLimits) {
  check_binary({
      {"1 << 0", py_lshift, 1, 0, "int 1"},
      {"1 << 62", py_lshift, 1, 62, "int 4611686018427387904"},
      {"1 << 63", py_lshift, 1, 63, "bigint 9223372036854775808"},
      {"-1 << 63", py_lshift, -1, 63, "int -9223372036854775808"},
      {"1 << True", py_lshift, 1, true, "int 2"},
      {"1 << -1", py_lshift, 1, -1, "error Value(\"negative shift count\")"},
      {"1 << 4194303", py_lshift, 1, 4194303, "bigint <int of 4194304 bits>"},
      {"1 << 4194304", py_lshift, 1, 4194304, "error Unsupported(\"an integer beyond 64 bits\")"},
      {"1 << 2**70", py_lshift, 1, *py_pow(2, 70), "error Unsupported(\"an integer beyond 64 bits\")"},
      {"0 << 2**70", py_lshift, 0, *py_pow(2, 70), "int 0"},
      {"1 << -(2**70)", py_lshift, 1, *py_neg(*py_pow(2, 70)), "error Value(\"negative shift count\")"},
      {"1 << 1.0", py_lshift, 1, 1.0, "error Type(\"unsupported operand for <<\")"},
      {"1.0 << 1", py_lshift, 1.0, 1, "error Type(\"unsupported operand for <<\")"},
      {"-5 >> 1", py_rshift, -5, 1, "int -3"},
      {"5 >> 100", py_rshift, 5, 100, "int 0"},
      {"-5 >> 100", py_rshift, -5, 100, "int -1"},
      {"5 >> 2**70", py_rshift, 5, *py_pow(2, 70), "int 0"},
      {"-(2**70) >> 2**70", py_rshift, *py_neg(*py_pow(2, 70)), *py_pow(2, 70), "int -1"},
      {"-(2**70) - 1 >> 6", py_rshift, big("-1180591620717411303425"), 6, "bigint -18446744073709551617"},
      {"2**70 >> 10", py_rshift, *py_pow(2, 70), 10, "int 1152921504606846976"},
      {"5 >> -1", py_rshift, 5, -1, "error Value(\"negative shift count\")"},
  });
}

}  // namespace
}  // namespace tarnek
