/*
 * Tests the conversion of runtime values to JSON text, running value_to_json and then write_json
 * and comparing the exact string. JSON has no form for NaN, infinities or functions, so these
 * become null, as do ints with too many digits and a container met again inside itself. A null
 * replaces just the offending value, and its neighbours are still written.
 */
#include "runtime/boundary.h"

#include <gtest/gtest.h>

#include "describe.h"
#include "runtime/function.h"
#include "runtime/methods.h"
#include "runtime/mpf.h"

namespace tarnek {
namespace {

using namespace test_support;

// Floats keep a ".0" so they stay distinct from ints, and negative zero loses its sign. Dict keys
// become their str() text, which can make two keys collide: 1 and "1" both turn into "1", the
// first position is kept and the last value wins.
TEST(ValueToJson, EveryKind) {
  struct Case {
    const char* label;
    PyValue value;
    const char* json;
  };
  const PyValue no_op = new_function_value([](std::span<const PyValue>) -> PyResult { return PyValue(); });
  const Case cases[] = {
      {"None", PyValue(), "null"},
      {"True", true, "true"},
      {"-7", -7, "-7"},
      {"INT64_MIN", INT64_MIN, "-9223372036854775808"},
      {"2**70 keeps every digit", big("1180591620717411303424"), "1180591620717411303424"},
      {"10**5000 is past the digit limit", *py_pow(10, 5000), "null"},
      {"0.1", 0.1, "0.1"},
      {"1.0", 1.0, "1.0"},
      {"-0.0", -0.0, "0.0"},
      {"1e16", 1e16, "1e16"},
      {"1e15", 1e15, "1000000000000000.0"},
      {"0.00001", 0.00001, "0.00001"},
      {"1.5e-7", 1.5e-7, "1.5e-7"},
      {"nan", nan_value(), "null"},
      {"-inf", -std::numeric_limits<double>::infinity(), "null"},
      {"Fraction(1, 3)", frac(1, 3), "0.3333333333333333"},
      {"Fraction(-1, 2)", frac(-1, 2), "-0.5"},
      {"Fraction(10**400) has no finite float", *py_pow(frac(10, 1), 400), "null"},
      {"complex(1, inf)", py_complex(1, std::numeric_limits<double>::infinity()), "{\"re\":1.0,\"im\":null}"},
      {"complex(-0.0, 2)", py_complex(-0.0, 2), "{\"re\":0.0,\"im\":2.0}"},
      {"a str with quotes", "say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
      {"(1, 'a')", tuple_of({1, "a"}), "[1,\"a\"]"},
      {"a set in insertion order", set_of({3, 1, 2}), "[3,1,2]"},
      {"nested", list_of({list_of({}), dict_of({}), tuple_of({PyValue()})}), "[[],{},[null]]"},
      {"dict keys by str()", dict_of({{PyValue(), 1}, {1.5, 2}, {frac(1, 2), 3}, {tuple_of({1, 2}), 4}}),
       "{\"None\":1,\"1.5\":2,\"1/2\":3,\"(1, 2)\":4}"},
      {"the int 1 and then the str 1", dict_of({{1, "first"}, {"x", 0}, {"1", "second"}}),
       "{\"1\":\"second\",\"x\":0}"},
      {"mpf 0.1 at 200 bits is its nearest float", mpf_value(mpf_parse("0.1", 200)), "0.1"},
      {"mpf -0", mpf_value(mpf_parse("-0", 200)), "0.0"},
      {"mpf beyond the float range", mpf_value(mpf_parse("1e400", 200)), "null"},
      {"a function", no_op, "null"},
      {"a dict holding a function", dict_of({{"f", no_op}}), "{\"f\":null}"},
  };
  for (const Case& c : cases) EXPECT_EQ(write_json(value_to_json(c.value)), c.json) << c.label;
}

TEST(ValueToJson, BigIntsUpToTheDigitLimit) {
  // 10**4300 - 1 and 10**4300 have the same bit length; only the digit count
  // tells them apart.
  const PyValue p4300 = *py_pow(10, 4300);
  // Subtracting 1 from the 4301-digit power leaves 4300 nines, the longest int still written out.
  // The minus sign does not count as a digit, so the negated value passes too.
  const PyValue nines = *py_sub(p4300, 1);
  EXPECT_EQ(write_json(value_to_json(nines)), std::string(4300, '9'));
  EXPECT_EQ(write_json(value_to_json(*py_neg(nines))), "-" + std::string(4300, '9'));
  EXPECT_EQ(write_json(value_to_json(p4300)), "null");
  EXPECT_EQ(write_json(value_to_json(list_of({p4300, 1}))), "[null,1]");
}

// The inner reference to l is written as null because l is still being converted at that point. In
// d the first conversion of l has ended before the second starts, so both entries come out in
// full.
TEST(ValueToJson, AContainerHoldingItselfEnds) {
  const PyValue l = list_of({1});
  ASSERT_TRUE(call_method(l, "append", {l}).has_value());
  const PyValue d = dict_of({{"self", l}, {"again", l}});
  EXPECT_EQ(write_json(value_to_json(l)), "[1,null]");
  // The same list twice side by side is no cycle.
  EXPECT_EQ(write_json(value_to_json(d)), "{\"self\":[1,null],\"again\":[1,null]}");
  l.items().pop_back();  // break the cycle so the list is released
}

}  // namespace
}  // namespace tarnek
