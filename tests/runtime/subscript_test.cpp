/*
 * Checks Python-style indexing, slicing, deletion, membership, subset tests and the popping of
 * string keys against the text that results and errors are expected to give. Most tests are
 * tables: a row holds a label written as a Python expression, the inputs and the expected text, so
 * a failure names the expression that went wrong. Errors come back as values and are rendered as
 * "error" plus a kind, which lets one string comparison cover success and failure alike.
 * Containers are shared handles, so the deletion tests read the container again after the call to
 * see what was changed in place.
 */
#include "runtime/subscript.h"

#include <gtest/gtest.h>

#include "describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// The outer test asks whether there is a value at all and the inner one reads the bool, so a
// successful False gives "false" and is not mistaken for a failure. The error is read only on the
// path where r holds no value.
std::string truth(const PyOr<bool>& r) {
  return r ? std::string(*r ? "true" : "false") : "error " + fmt_error_kind(r.error());
}

// The kind of the index is judged before its range, so [][1.0] is a type error although no index
// could fit an empty list. Dict lookup goes by equality across kinds: 1, 1.0 and True reach the
// same key, also inside a tuple. NaN equals nothing, so it is not found even where a NaN key is
// stored.
TEST(GetItem, IndexesKeysAndKinds) {
  const PyValue l = list_of({10, 20, 30});
  // A negative index has the length added once: with three items -1 becomes 2, while -4 becomes -1
  // and is out of range. Strings count characters, not UTF-8 bytes: 'héllo' has six bytes but five
  // characters, so index 1 gives the whole é, -4 gives it too, and 5 is past the end.
  check_results({
      {"[10, 20, 30][-1]", get_item(l, -1), "int 30"},
      {"[10, 20, 30][0]", get_item(l, 0), "int 10"},
      {"[10, 20, 30][3]", get_item(l, 3), "error Index"},
      {"[10, 20, 30][-4]", get_item(l, -4), "error Index"},
      {"[10, 20][True]", get_item(list_of({10, 20}), true), "int 20"},
      {"[1][1.0]", get_item(list_of({1}), 1.0), "error Type(\"an integer is required\")"},
      {"[][1.0]: the kind before the range", get_item(list_of({}), 1.0), "error Type(\"an integer is required\")"},
      {"[1][2**64]", get_item(list_of({1}), big("18446744073709551616")),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"(1, 2)[-2]", get_item(tuple_of({1, 2}), -2), "int 1"},
      {"'héllo'[1]", get_item("héllo", 1), "str 'é'"},
      {"'héllo'[-4]", get_item("héllo", -4), "str 'é'"},
      {"'héllo'[5]", get_item("héllo", 5), "error Index"},
      {"''[0]", get_item("", 0), "error Index"},
      {"{1: 'a'}[1.0]", get_item(dict_of({{1, "a"}}), 1.0), "str 'a'"},
      {"{1: 'a'}[True]", get_item(dict_of({{1, "a"}}), true), "str 'a'"},
      {"{1: 'a'}[2]", get_item(dict_of({{1, "a"}}), 2), "error Key(\"2\")"},
      {"{'a': 1}['b']", get_item(dict_of({{"a", 1}}), "b"), "error Key(\"'b'\")"},
      {"{(1, 2): 'p'}[(1.0, 2)]", get_item(dict_of({{tuple_of({1, 2}), "p"}}), tuple_of({1.0, 2})), "str 'p'"},
      {"{nan: 1}[nan]", get_item(dict_of({{nan_value(), 1}}), nan_value()), "error Key(\"nan\")"},
      {"None[0]", get_item(PyValue(), 0), "error Type(\"object is not subscriptable\")"},
      {"3[0]", get_item(3, 0), "error Type(\"object is not subscriptable\")"},
      {"{1}[0]", get_item(set_of({1}), 0), "error Type(\"object is not subscriptable\")"},
  });
}

// Slice bounds are clamped to the container where an index would fail, so the errors here come
// from a zero step or from a value that cannot be iterated. Lists, tuples and strings keep their
// kind; dicts and sets give a list, in stored order.
TEST(GetSlice, ClampingStepsAndResultKinds) {
  const PyValue five = list_of({0, 1, 2, 3, 4});
  using O = std::optional<std::int64_t>;
  // An empty optional means that the bound was left out, which no number can express: with a
  // negative step the missing start is the last item and the missing stop lies before the first
  // one.
  const O no;
  // For [10:0:-2] the start 10 clamps to 4, then 4 and 2 are taken and 0 is excluded. For
  // [-10::-1] the start is -10 + 5 = -5, still before the front, so a backward walk takes nothing.
  // The rows with huge steps need a walk that does not overflow: 3 + INT64_MAX has no 64-bit
  // value, yet item 3 must still be given.
  check_results({
      {"[::-1]", get_slice(five, no, no, -1), "list [4, 3, 2, 1, 0]"},
      {"[-10::-1]", get_slice(five, -10, no, -1), "list []"},
      {"[:1:-1]", get_slice(five, no, 1, -1), "list [4, 3, 2]"},
      {"[1:4]", get_slice(five, 1, 4, no), "list [1, 2, 3]"},
      {"[-2:]", get_slice(five, -2, no, no), "list [3, 4]"},
      {"[:-2]", get_slice(five, no, -2, no), "list [0, 1, 2]"},
      {"[-100:100]", get_slice(five, -100, 100, no), "list [0, 1, 2, 3, 4]"},
      {"[4:1]", get_slice(five, 4, 1, no), "list []"},
      {"[10:0:-2]", get_slice(five, 10, 0, -2), "list [4, 2]"},
      {"[::2**62]", get_slice(five, no, no, std::int64_t{1} << 62), "list [0]"},
      {"[::INT64_MIN]", get_slice(five, no, no, INT64_MIN), "list [4]"},
      {"[3:INT64_MAX:INT64_MAX]", get_slice(five, 3, INT64_MAX, INT64_MAX), "list [3]"},
      {"[::0]", get_slice(list_of({1, 2}), no, no, 0), "error Value(\"slice step cannot be zero\")"},
      {"'abcdef'[1:5:2]", get_slice("abcdef", 1, 5, 2), "str 'bd'"},
      {"'héllo'[1:3]", get_slice("héllo", 1, 3, no), "str 'él'"},
      {"'héllo'[::-1]", get_slice("héllo", no, no, -1), "str 'olléh'"},
      {"(1, 2, 3)[5:]", get_slice(tuple_of({1, 2, 3}), 5, no, no), "tuple ()"},
      {"(1, 2, 3)[:1]", get_slice(tuple_of({1, 2, 3}), no, 1, no), "tuple (1,)"},
      {"a dict slice gives its keys", get_slice(dict_of({{"a", 1}, {"b", 2}}), no, no, no), "list ['a', 'b']"},
      {"a set slice gives a list", get_slice(set_of({3, 1}), 1, no, no), "list [1]"},
      {"5[1:]", get_slice(5, 1, no, no), "error Type(\"object is not iterable\")"},
  });
}

TEST(GetSlice, TheResultIsANewContainer) {
  const PyValue l = list_of({1, 2});
  // With no bounds the slice has the same items as l, so the texts alone could not tell a copy
  // from the same list. Deleting from s tells them apart: with shared storage l would become [2].
  const PyValue s = *get_slice(l, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(del_item(s, 0).has_value());
  EXPECT_EQ(value_repr(l), "[1, 2]");
}

// A failed deletion must leave the container as it was, so every row states the contents
// afterwards as well as the status.
TEST(DelItem, ListsAndDictsInPlace) {
  struct DelCase {
    const char* label;
    PyValue container;
    PyValue key;
    const char* status;
    const char* after;
  };
  // True counts as index 1, which is past the end of a one-item list. The key 2.0 finds the entry
  // stored under 2, and the entries left over keep their order. Tuples, strings and sets are
  // refused by kind, even where the index or element exists.
  const DelCase cases[] = {
      {"del [1, 2, 3][0]", list_of({1, 2, 3}), 0, "ok", "[2, 3]"},
      {"del [1, 2, 3][-1]", list_of({1, 2, 3}), -1, "ok", "[1, 2]"},
      {"del [1, 2, 3][3]", list_of({1, 2, 3}), 3, "error Index", "[1, 2, 3]"},
      {"del [1][True]", list_of({1}), true, "error Index", "[1]"},
      {"del [1]['0']", list_of({1}), "0", "error Type(\"an integer is required\")", "[1]"},
      {"del {1: 'a', 2: 'b', 3: 'c'}[2.0]", dict_of({{1, "a"}, {2, "b"}, {3, "c"}}), 2.0, "ok", "{1: 'a', 3: 'c'}"},
      {"del {1: 'a'}['1']", dict_of({{1, "a"}}), "1", "error Key(\"'1'\")", "{1: 'a'}"},
      {"del (1, 2)[0]", tuple_of({1, 2}), 0, "error Type(\"object doesn't support item deletion\")", "(1, 2)"},
      {"del 'ab'[0]", PyValue("ab"), 0, "error Type(\"object doesn't support item deletion\")", "'ab'"},
      {"del {1}[1]", set_of({1}), 1, "error Type(\"object doesn't support item deletion\")", "{1}"},
  };
  for (const DelCase& c : cases) {
    // The row is const, yet its container changes, because the PyValue is a handle to storage
    // outside the row. The deletion has to run before the next check, which reads the state it
    // leaves.
    EXPECT_EQ(describe_status(del_item(c.container, c.key)), c.status) << c.label;
    EXPECT_EQ(value_repr(c.container), c.after) << c.label;
  }
  // Both names hold the same list, so an item removed through alias must be gone from l too.
  const PyValue l = list_of({1, 2, 3});
  const PyValue alias = l;
  ASSERT_TRUE(del_item(alias, 0).has_value());
  EXPECT_EQ(value_repr(l), "[2, 3]");
}

TEST(PyIn, SubstringsKeysAndItems) {
  struct InCase {
    const char* label;
    // The container comes first and the item second, the reverse of the order in the Python text
    // of the label.
    PyValue c, x;
    const char* expected;
  };
  // A str container searches for a substring, so 'ab' is found in 'cabd' but 'ba' is not, and the
  // item must itself be a str. Lists compare by value at depth, which finds [1] in [[1.0]], while
  // NaN is not found because it does not equal itself.
  const InCase cases[] = {
      {"'ab' in 'cabd'", "cabd", "ab", "true"},
      {"'' in 'x'", "x", "", "true"},
      {"'ba' in 'cabd'", "cabd", "ba", "false"},
      {"'é' in 'héllo'", "héllo", "é", "true"},
      {"1 in 'x'", "x", 1, "error Type(\"a str is required\")"},
      {"1.0 in [1]", list_of({1}), 1.0, "true"},
      {"[1] in [[1.0]]", list_of({list_of({1.0})}), list_of({1}), "true"},
      {"nan in [nan]", list_of({nan_value()}), nan_value(), "false"},
      {"'a' in {'a': 1}", dict_of({{"a", 1}}), "a", "true"},
      {"1 in {'a': 1} looks at keys only", dict_of({{"a", 1}}), 1, "false"},
      {"True in {1}", set_of({1}), true, "true"},
      {"2 in (1, 2)", tuple_of({1, 2}), 2, "true"},
      {"1 in 5", 5, 1, "error Type(\"object is not iterable\")"},
  };
  for (const InCase& c : cases) {
    EXPECT_EQ(truth(py_in(c.c, c.x)), c.expected) << c.label;
  }
}

// Duplicates and order do not count: [1, 1, 2] is taken as {1, 2}, which lies within (2, 1, 3). A
// str gives its characters. A value that cannot be iterated is an error on either side.
TEST(SetSubset, AnyIterablesTakenAsSets) {
  EXPECT_EQ(truth(set_subset(list_of({1, 1, 2}), tuple_of({2, 1, 3}))), "true");
  EXPECT_EQ(truth(set_subset(list_of({}), "abc")), "true");
  EXPECT_EQ(truth(set_subset(list_of({}), list_of({}))), "true");
  EXPECT_EQ(truth(set_subset("ab", "ba")), "true");
  EXPECT_EQ(truth(set_subset(list_of({1, 4}), set_of({1, 2}))), "false");
  EXPECT_EQ(truth(set_subset(list_of({1}), 5)), "error Type(\"object is not iterable\")");
  EXPECT_EQ(truth(set_subset(5, list_of({1}))), "error Type(\"object is not iterable\")");
}

TEST(DictPopStr, TakesTheFirstStrKeyOfThatName) {
  // A plain vector of entries can hold "y" twice, which a dict could not, and this makes the
  // choice of the first match visible.
  std::vector<DictEntry> entries = {{"x", 1}, {1, 5}, {"y", 2}, {"y", 3}};
  EXPECT_FALSE(dict_pop_str(entries, "z").has_value());
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_FALSE(dict_pop_str(entries, "1").has_value());  // an int key never matches
  // Takes the entry with value 2 out of the vector and returns that value; the later "y" with
  // value 3 stays, behind the two entries that were before it.
  std::optional<PyValue> y = dict_pop_str(entries, "y");
  ASSERT_TRUE(y.has_value());
  EXPECT_EQ(value_repr(*y), "2");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(value_repr(entries[0].key) + value_repr(entries[1].key) + value_repr(entries[2].key), "'x'1'y'");
}

}  // namespace
}  // namespace tarnek
