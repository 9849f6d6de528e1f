/*
 * Checks sets, dict merging, item assignment and dict updates, with the insertion order that each
 * result must show. Outcomes are compared through their printed form, which exposes both the order
 * of the items and which of several equal items was kept, such as 1 or True. Containers are shared
 * handles, so the tests that change one also look at the original, an alias or a copy afterwards
 * to see how far the change reaches.
 */
#include "runtime/containers.h"

#include <gtest/gtest.h>

#include "describe.h"
#include "runtime/methods.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using namespace test_support;

// Items are dropped by equality across types, and the first one met stays: [1, 1.0, True] leaves
// 1, while [True, 1] leaves True. In the expected text the first word is the type name and the
// rest the repr, hence "set set()" for an empty set.
TEST(PySet, KeepsTheFirstOfEqualItemsInOrder) {
  struct Case {
    PyValue source;
    const char* expected;
  };
  const Case cases[] = {
      {PyValue("abca"), "set {'a', 'b', 'c'}"},
      {list_of({1, 1.0, true}), "set {1}"},
      {list_of({true, 1}), "set {True}"},
      {tuple_of({3, 2, 3, 1}), "set {3, 2, 1}"},
      {dict_of({{"k", 1}, {"j", 2}}), "set {'k', 'j'}"},
      {list_of({nan_value(), nan_value()}), "set {nan, nan}"},  // NaN equals nothing
      {list_of({list_of({1}), list_of({1.0})}), "set {[1]}"},   // lists are elements too
      {PyValue(""), "set set()"},
      {PyValue(5), "error Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(py_set(c.source)), c.expected) << value_repr(c.source);
}

// Either operand may be a list or a set, and the result is a set with the left items first: [3, 1,
// 3] | [1, 2] gives {3, 1, 2}. Duplicates within one list count once, so [1, 1] ^ [2, 2] is {1, 2}
// and they do not cancel out. Tuples and strings are refused.
TEST(SetAlgebra, OperatorsOnListsAndSetsInAnyMix) {
  const PyValue s12 = set_of({1, 2});
  const std::vector<ResultCase> cases = {
      {"[3, 1, 3] | [1, 2]", py_or(list_of({3, 1, 3}), list_of({1, 2})), "set {3, 1, 2}"},
      {"{1, 2} & [2, 3]", py_and(s12, list_of({2, 3})), "set {2}"},
      {"[1, 2] ^ [2, 3]", py_xor(list_of({1, 2}), list_of({2, 3})), "set {1, 3}"},
      {"{1, 2} - {1, 2}", py_sub(s12, s12), "set set()"},
      {"[1, 2, 3] - [2]", py_sub(list_of({1, 2, 3}), list_of({2})), "set {1, 3}"},
      {"[1, 1, 2] - []", py_sub(list_of({1, 1, 2}), list_of({})), "set {1, 2}"},
      {"{1, 2} | {2.0, 3} keeps a's element", py_or(s12, set_of({2.0, 3})), "set {1, 2, 3}"},
      {"[2, 1] & {1.0, 2.0} keeps a's items", py_and(list_of({2, 1}), set_of({1.0, 2.0})), "set {2, 1}"},
      {"[1, 1] ^ [2, 2]", py_xor(list_of({1, 1}), list_of({2, 2})), "set {1, 2}"},
      {"s | s", py_or(s12, s12), "set {1, 2}"},
      {"s ^ s", py_xor(s12, s12), "set set()"},
      {"{1} | (1,) is no set algebra", py_or(set_of({1}), tuple_of({1})), "error Type(\"unsupported operand for |\")"},
      {"{1} - 'a'", py_sub(set_of({1}), PyValue("a")), "error Type(\"unsupported operand for -\")"},
  };
  check_results(cases);
}

TEST(SetAlgebra, OperandsAreNotChanged) {
  const PyValue a = list_of({1, 2, 2});
  const PyValue b = set_of({2, 3});
  ASSERT_TRUE(py_xor(a, b).has_value());
  EXPECT_EQ(value_repr(a), "[1, 2, 2]");
  EXPECT_EQ(value_repr(b), "{2, 3}");
}

// A key found on both sides keeps its place and its original form and takes only the new value:
// merging {1.0: 'y'} into {1: 'x'} leaves the key 1 with 'y'. New keys go to the end.
TEST(DictMerge, LaterValuesWinFirstKeysStay) {
  const std::vector<ResultCase> cases = {
      {"{'a': 1, 'b': 2} | {'b': 3, 'c': 4}", py_or(dict_of({{"a", 1}, {"b", 2}}), dict_of({{"b", 3}, {"c", 4}})),
       "dict {'a': 1, 'b': 3, 'c': 4}"},
      {"{1: 'x'} | {1.0: 'y'}", py_or(dict_of({{1, "x"}}), dict_of({{1.0, "y"}})), "dict {1: 'y'}"},
      {"{} | {}", py_or(dict_of({}), dict_of({})), "dict {}"},
      {"dicts do not combine with &", py_and(dict_of({{1, 2}}), dict_of({{1, 2}})),
       "error Type(\"unsupported operand for &\")"},
      {"nor with ^", py_xor(dict_of({}), dict_of({})), "error Type(\"unsupported operand for ^\")"},
      {"nor with a list", py_or(dict_of({}), list_of({})), "error Type(\"unsupported operand for |\")"},
  };
  check_results(cases);
}

TEST(DictMerge, TheResultIsANewDict) {
  const PyValue a = dict_of({{"a", 1}});
  // The right side is empty on purpose: returning the left dict itself would give the same
  // contents, and only the later insertion of "z" would then show up in a.
  PyResult merged = py_or(a, dict_of({}));
  ASSERT_TRUE(merged.has_value());
  ASSERT_TRUE(set_item(*merged, "z", 0).has_value());
  EXPECT_EQ(value_repr(a), "{'a': 1}");
}

TEST(SetItem, ListIndexesAndDictKeys) {
  struct Case {
    const char* label;
    PyValue container;
    PyValue key;
    const char* status;
    const char* after;
  };
  const Case cases[] = {
      {"x[-1] = 9", list_of({1, 2, 3}), -1, "ok", "[1, 2, 9]"},
      {"x[0] = 9", list_of({1, 2, 3}), 0, "ok", "[9, 2, 3]"},
      {"x[True] = 9", list_of({1, 2, 3}), true, "ok", "[1, 9, 3]"},
      {"x[3] = 9", list_of({1, 2, 3}), 3, "error Index", "[1, 2, 3]"},
      {"x[-4] = 9", list_of({1, 2, 3}), -4, "error Index", "[1, 2, 3]"},
      {"x[2**70] = 9", list_of({1, 2, 3}), big("1180591620717411303424"),
       "error Unsupported(\"an integer beyond 64 bits\")", "[1, 2, 3]"},
      {"x['1'] = 9", list_of({1, 2, 3}), "1", "error Type(\"an integer is required\")", "[1, 2, 3]"},
      {"x[1.0] = 9", list_of({1, 2, 3}), 1.0, "error Type(\"an integer is required\")", "[1, 2, 3]"},
      {"d[1.0] = 9 replaces in place", dict_of({{1, "a"}, {2, "b"}}), 1.0, "ok", "{1: 9, 2: 'b'}"},
      {"d[[1]] = 9 appends a list key", dict_of({{1, "a"}}), list_of({1}), "ok", "{1: 'a', [1]: 9}"},
      {"d[nan] = 9 never finds a NaN key", dict_of({{nan_value(), 1}}), nan_value(), "ok", "{nan: 1, nan: 9}"},
      {"(1, 2)[0] = 9", tuple_of({1, 2}), 0, "error Type(\"object does not support item assignment\")", "(1, 2)"},
      {"'ab'[0] = 9", PyValue("ab"), 0, "error Type(\"object does not support item assignment\")", "'ab'"},
      {"{1}[0] = 9", set_of({1}), 0, "error Type(\"object does not support item assignment\")", "{1}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe_status(set_item(c.container, c.key, 9)), c.status) << c.label;
    // The container is checked after failures as well, so a refused assignment must leave it
    // unchanged.
    EXPECT_EQ(value_repr(c.container), c.after) << c.label;
  }
}

// The three keys are equal, so the values 10, 20 and 30 overwrite one another in a single entry,
// whose key stays the int that was inserted first.
TEST(SetItem, OneKeyForOneTwoPointZeroAndTrue) {
  const PyValue d = dict_of({});
  ASSERT_TRUE(set_item(d, 1, 10).has_value());
  ASSERT_TRUE(set_item(d, 1.0, 20).has_value());
  ASSERT_TRUE(set_item(d, true, 30).has_value());
  EXPECT_EQ(value_repr(d), "{1: 30}");
  EXPECT_TRUE(d.dict().entries[0].key.is_int());
}

TEST(SetItem, AMutationIsSeenThroughEveryAlias) {
  const PyValue l = list_of({1, 2});
  const PyValue alias = l;
  // The copy has to be taken before the two changes below, or it would contain them.
  const PyValue copy = *call_method(l, "copy");
  ASSERT_TRUE(set_item(alias, 0, "x").has_value());
  ASSERT_TRUE(call_method(alias, "append", {3}).has_value());
  EXPECT_EQ(value_repr(l), "['x', 2, 3]");
  EXPECT_EQ(value_repr(copy), "[1, 2]");
}

// The update is not atomic: pairs are stored as they are read, so the triple stops it after 'p'
// was added and before 'q' is reached. A pair may be anything that iterates to two items, which is
// why "xy" inside a tuple gives 'x': 'y', while a str as the source itself is refused.
TEST(DictUpdateFrom, SourcesAndFailures) {
  struct Case {
    const char* label;
    PyValue source;
    const char* status;
    const char* after;
  };
  const Case cases[] = {
      {"a dict", dict_of({{"b", 2}, {"a", 9}}), "ok", "{'a': 9, 'b': 2}"},
      {"a list of pairs", list_of({tuple_of({"c", 3}), list_of({"a", 0})}), "ok", "{'a': 0, 'c': 3}"},
      {"a tuple holding a two-character str", tuple_of({"xy"}), "ok", "{'a': 1, 'x': 'y'}"},
      {"a triple stops the update, earlier pairs stay",
       list_of({tuple_of({"p", 1}), tuple_of({1, 2, 3}), tuple_of({"q", 2})}),
       "error Value(\"dictionary update sequence element has length 3; 2 is required\")", "{'a': 1, 'p': 1}"},
      {"an item that is not iterable", list_of({5}), "error Type(\"object is not iterable\")", "{'a': 1}"},
      {"a str is not a mapping", PyValue("ab"), "error Type(\"'object' is not a mapping\")", "{'a': 1}"},
      {"a set is not a mapping", set_of({tuple_of({1, 2})}), "error Type(\"'object' is not a mapping\")", "{'a': 1}"},
  };
  for (const Case& c : cases) {
    // A new dict for each row, since an update changes its target in place and would otherwise
    // carry over into the next row.
    const PyValue target = dict_of({{"a", 1}});
    EXPECT_EQ(describe_status(dict_update_from(target, c.source)), c.status) << c.label;
    EXPECT_EQ(value_repr(target), c.after) << c.label;
  }
}

}  // namespace
}  // namespace tarnek
