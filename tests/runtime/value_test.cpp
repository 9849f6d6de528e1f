/*
 * Checks the basic rules of runtime values: equality of dict keys and set elements, sharing of
 * lists, truthiness, integer conversion, error text, type names, unpacking and construction from
 * C++ types. The values are built with small helpers and then compared by their repr or
 * description. Copying a value that holds a list copies a handle to it, so two names see the same
 * items until a new list is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "describe.h"
#include "runtime/fraction.h"

namespace tarnek {
namespace {

using namespace test_support;

// An equal key replaces the value but not the stored key. 1, 1.0 and True are equal, so one entry
// remains, with the int 1 that came first and the value 30 that came last.
TEST(Dict, OneKeyForOneOneFloatAndTrue) {
  // d[1] = 10; d[1.0] = 20; d[True] = 30 through a dict display.
  PyValue d = dict_of({{1, 10}, {1.0, 20}, {true, 30}});
  EXPECT_EQ(value_repr(d), "{1: 30}");
  EXPECT_TRUE(d.dict().entries[0].key.is_int());
}

// Later equal elements are dropped, so 1 stays and 1.0 and True vanish. Two NaNs are not equal to
// each other, so both are kept.
TEST(Set, DisplayKeepsTheFirstOfEqualElements) {
  EXPECT_EQ(value_repr(set_of({1, 1.0, true, 2})), "{1, 2}");
  EXPECT_EQ(value_repr(set_of({nan_value(), nan_value()})), "{nan, nan}");
}

TEST(List, IsAliasedBetweenNames) {
  PyValue a = list_of({1, 2});
  PyValue b = a;  // a second name for the same list
  a.items().push_back(3);
  EXPECT_EQ(value_repr(b), "[1, 2, 3]");
  // The items go into a separate list object, so the push of 4 must not show through a or b.
  PyValue copy = new_list_value(a.items());  // what list.copy() makes
  copy.items().push_back(4);
  EXPECT_EQ(value_repr(a), "[1, 2, 3]");
  // The two references are a and b; copy has an object of its own and does not count here.
  EXPECT_EQ(a.object()->refs, 2u);
}

TEST(Truthiness, ByKind) {
  struct Case {
    const char* label;
    PyValue v;
    bool truthy;
  };
  // Numbers are false at zero of either sign, and a complex number is false only if both parts are
  // zero. NaN is true because it is not equal to zero. Containers go by their size and not their
  // contents, so [0] and {0} are true.
  const std::vector<Case> cases = {
      {"None", PyValue(), false},
      {"False", false, false},
      {"0", 0, false},
      {"-1", -1, true},
      {"big", big("100000000000000000000"), true},
      {"0.0", 0.0, false},
      {"-0.0", -0.0, false},
      {"nan", nan_value(), true},
      {"complex(0.0, -0.0)", py_complex(0.0, -0.0), false},
      {"complex(nan, 0.0)", py_complex(std::nan(""), 0.0), true},
      {"complex(0.0, 1.0)", py_complex(0.0, 1.0), true},
      {"Fraction(0)", frac(0, 1), false},
      {"Fraction(1, 3)", frac(1, 3), true},
      {"''", "", false},
      {"'a'", "a", true},
      {"[]", list_of({}), false},
      {"[0]", list_of({0}), true},
      {"()", tuple_of({}), false},
      {"{}", dict_of({}), false},
      {"set()", set_of({}), false},
      {"{0}", set_of({0}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(value_truthy(c.v), c.truthy) << c.label;
}

TEST(ValueAsInt, AcceptsOnlyBoolsAndInts) {
  struct Case {
    const char* label;
    PyValue v;
    std::string expected;
  };
  // A float is refused even when it is whole. 2**63 is one more than INT64_MAX; it is of the right
  // kind but does not fit, so it gives Unsupported and not a type error.
  const std::vector<Case> cases = {
      {"True", true, "1"},
      {"-7", -7, "-7"},
      {"2**63", big("9223372036854775808"), "error Unsupported(\"an integer beyond 64 bits\")"},
      {"1.0", 1.0, "error Type(\"an integer is required\")"},
      {"'1'", "1", "error Type(\"an integer is required\")"},
  };
  for (const Case& c : cases) {
    auto r = value_as_int(c.v);
    EXPECT_EQ(r ? std::to_string(*r) : "error " + fmt_error_kind(r.error()), c.expected) << c.label;
  }
}

TEST(Errors, DebugTextNamesTheKindAndQuotesTheMessage) {
  // Kinds without a message print as a bare name. With a message, quotes and newlines are escaped
  // inside the outer quotes. key_error takes the key's repr as text, which is why 'k' keeps its
  // single quotes.
  EXPECT_EQ(fmt_error_kind(index_error().error()), "Index");
  EXPECT_EQ(fmt_error_kind(zero_division_error().error()), "ZeroDivision");
  EXPECT_EQ(fmt_error_kind(overflow_error().error()), "Overflow");
  EXPECT_EQ(fmt_error_kind(value_error("bad \"x\"\n").error()), "Value(\"bad \\\"x\\\"\\n\")");
  EXPECT_EQ(fmt_error_kind(key_error("'k'").error()), "Key(\"'k'\")");
  EXPECT_TRUE(index_error().error().message.empty());
}

TEST(TypeName, ByKind) {
  struct Case {
    PyValue v;
    const char* name;
  };
  // Integers inside and beyond 64 bits share the name int, although describe tells them apart as
  // int and bigint.
  const std::vector<Case> cases = {
      {PyValue(), "NoneType"},
      {true, "bool"},
      {3, "int"},
      {big("100000000000000000000"), "int"},
      {2.5, "float"},
      {py_complex(0, 1), "complex"},
      {frac(1, 2), "Fraction"},
      {"s", "str"},
      {list_of({}), "list"},
      {tuple_of({}), "tuple"},
      {dict_of({}), "dict"},
      {set_of({}), "set"},
  };
  for (const Case& c : cases) EXPECT_EQ(type_name(c.v), c.name) << value_repr(c.v);
}

// Any iterable will do, a str included, but too many and too few items give the same error. A
// value that cannot be iterated fails with a type error before any count is compared.
TEST(Unpack, NeedsTheExactCount) {
  auto pair = unpack(tuple_of({1, "a"}), 2);
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(value_repr((*pair)[1]), "'a'");
  EXPECT_EQ(test_support::describe_status(unpack(tuple_of({1, 2, 3}), 2)), "error Value(\"unpack\")");
  EXPECT_EQ(test_support::describe_status(unpack(list_of({1}), 2)), "error Value(\"unpack\")");
  EXPECT_EQ(test_support::describe_status(unpack("ab", 2)), "ok");
  EXPECT_EQ(test_support::describe_status(unpack(5, 2)), "error Type(\"object is not iterable\")");
}

TEST(Constructors, CppNumbersBecomeTheirKinds) {
  // The largest uint64_t does not fit a signed 64-bit integer and has to become a bigint, while 5
  // stays a plain int. A cast to int64_t would have turned the first into -1.
  EXPECT_EQ(describe(PyValue(std::uint64_t{18446744073709551615u})), "bigint 18446744073709551615");
  EXPECT_EQ(describe(PyValue(std::uint64_t{5})), "int 5");
  EXPECT_EQ(describe(PyValue(2.5f)), "float 2.5");
  EXPECT_EQ(describe(PyValue(false)), "bool False");
  EXPECT_EQ(describe(PyValue(std::string("x"))), "str 'x'");
  // The negative zero shows that floats are taken over with their sign and are not turned into
  // integers.
  const double floats[] = {1.0, -0.0};
  EXPECT_EQ(describe(list_from_floats(floats)), "list [1.0, -0.0]");
}

}  // namespace
}  // namespace tarnek
