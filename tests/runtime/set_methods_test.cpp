/*
 * Table-driven checks of the set methods reached through call_method, looking at both what a call
 * returns and what the receiver holds afterwards. The large table passes its rows to
 * check_methods, while the later tests make calls themselves because they need the same set in two
 * roles or across several calls. Expected texts list elements in insertion order, so they also pin
 * down that order. Copies of a PyValue share one underlying set, which affects how rows are built
 * and what the alias test can observe.
 */
#include <gtest/gtest.h>

#include "describe.h"
#include "runtime/methods.h"

namespace tarnek {
namespace {

using namespace test_support;

TEST(SetMethods, ResultsAndReceiverAfterwards) {
  // These build a fresh set for each row. One set shared between rows would carry the effect of a
  // remove or clear into the rows after it.
  const auto s12 = [] { return set_of({1, 2}); };
  const auto s123 = [] { return set_of({1, 2, 3}); };
  // In the update row with [2] and 5 the receiver stays {1}, so a bad later argument must fail
  // before anything is changed. add, remove and discard take their argument as an element, which
  // is why 5 is accepted there. isdisjoint looks only at its first argument, so [2] followed by
  // [1] still gives True for {1}.
  const std::vector<MethodCase> cases = {
      {set_of({3, 1, 2}), "pop", {}, "int 3", "{1, 2}"},
      {set_of({}), "pop", {}, "error Key(\"'pop from an empty set'\")", "set()"},
      {s12(), "remove", {5}, "error Key(\"5\")", "{1, 2}"},
      {s12(), "remove", {"a"}, "error Key(\"'a'\")", "{1, 2}"},
      {s12(), "remove", {1.0}, "NoneType None", "{2}"},
      {s12(), "discard", {5}, "NoneType None", "{1, 2}"},
      {s12(), "discard", {2}, "NoneType None", "{1}"},
      {set_of({1}), "add", {1.0}, "NoneType None", "{1}"},
      {set_of({1}), "add", {"x"}, "NoneType None", "{1, 'x'}"},
      {set_of({1}), "add", {}, "error Type(\"add() missing an argument\")", "{1}"},
      {set_of({1}), "add", {5, 6}, "NoneType None", "{1, 5}"},  // further arguments ignored
      {s12(), "copy", {}, "set {1, 2}", "{1, 2}"},
      {s12(), "clear", {}, "NoneType None", "set()"},
      {s12(), "union", {list_of({2, 3, 3}), "ab"}, "set {1, 2, 3, 'a', 'b'}", "{1, 2}"},
      {s12(), "union", {}, "set {1, 2}", "{1, 2}"},
      {s12(), "update", {list_of({2, 3, 3}), "ab"}, "NoneType None", "{1, 2, 3, 'a', 'b'}"},
      {s123(), "intersection", {list_of({2, 3}), tuple_of({3, 4})}, "set {3}", "{1, 2, 3}"},
      {s123(), "intersection", {}, "set {1, 2, 3}", "{1, 2, 3}"},
      {s123(), "intersection_update", {list_of({3.0, 1})}, "NoneType None", "{1, 3}"},
      {s123(), "difference", {list_of({1}), list_of({3})}, "set {2}", "{1, 2, 3}"},
      {s123(), "difference_update", {"x", list_of({2})}, "NoneType None", "{1, 3}"},
      {s123(), "symmetric_difference", {list_of({3, 4, 4})}, "set {1, 2, 4}", "{1, 2, 3}"},
      {s123(), "symmetric_difference", {}, "error Type(\"symmetric_difference() missing an argument\")", "{1, 2, 3}"},
      {s12(), "issubset", {list_of({1, 2, 3})}, "bool True", "{1, 2}"},
      {s12(), "issubset", {list_of({1})}, "bool False", "{1, 2}"},
      {s12(), "issubset", {}, "error Type(\"issubset() missing an argument\")", "{1, 2}"},
      {s12(), "issuperset", {""}, "bool True", "{1, 2}"},
      {s12(), "issuperset", {list_of({2, 1.0})}, "bool True", "{1, 2}"},
      {s12(), "issuperset", {list_of({3})}, "bool False", "{1, 2}"},
      {s12(), "issuperset", {}, "error Type(\"issuperset() missing an argument\")", "{1, 2}"},
      {set_of({1}), "isdisjoint", {list_of({2}), list_of({1})}, "bool True", "{1}"},
      {set_of({}), "isdisjoint", {list_of({})}, "bool True", "set()"},
      {set_of({1}), "isdisjoint", {list_of({1.0})}, "bool False", "{1}"},
      {set_of({1}), "isdisjoint", {}, "error Type(\"isdisjoint() missing an argument\")", "{1}"},
      // Every argument is iterated before the name is looked at.
      {set_of({1}), "union", {5}, "error Type(\"object is not iterable\")", "{1}"},
      {set_of({1}), "update", {list_of({2}), 5}, "error Type(\"object is not iterable\")", "{1}"},
      {set_of({1}), "issubset", {list_of({1}), 5}, "error Type(\"object is not iterable\")", "{1}"},
      {set_of({1}), "frobnicate", {5}, "error Type(\"object is not iterable\")", "{1}"},
      {set_of({1}), "frobnicate", {}, "error Unsupported(\"method set.frobnicate\")", "{1}"},
      {set_of({1}), "pop", {5}, "error Type(\"object is not iterable\")", "{1}"},
      {set_of({1}), "append", {"x"}, "error Unsupported(\"method set.append\")", "{1}"},
  };
  check_methods(cases);
}

// Receiver and argument are the same object here, so a method that changes the set while still
// reading its argument would give wrong results. Emptying the receiver first, for example, would
// make intersection_update return set() instead of {1, 2}.
TEST(SetMethods, InPlaceMethodsOnThemselvesActAsOnACopy) {
  struct SelfCase {
    const char* name;
    const char* after;
  };
  const SelfCase cases[] = {
      {"update", "{1, 2}"},
      {"difference_update", "set()"},
      {"intersection_update", "{1, 2}"},
  };
  for (const SelfCase& c : cases) {
    const PyValue s = set_of({1, 2});
    // The assertion stops the test on an error, since the text compared next would then say
    // nothing about the method.
    ASSERT_TRUE(call_method(s, c.name, {s}).has_value()) << c.name;
    EXPECT_EQ(value_repr(s), c.after) << c.name;
  }
}

TEST(SetMethods, ResultsAreNewSetsAndChangesReachAliases) {
  const PyValue s = set_of({1, 2});
  const PyValue alias = s;
  const PyValue u = *call_method(s, "union");
  // union without arguments still has to build a separate object. The later add of 3 through the
  // alias therefore shows in s but not in u.
  EXPECT_NE(u.object(), s.object());
  ASSERT_TRUE(call_method(alias, "add", {3}).has_value());
  EXPECT_EQ(value_repr(s), "{1, 2, 3}");
  EXPECT_EQ(value_repr(u), "{1, 2}");
  // pop takes the oldest, so a set drains in insertion order.
  std::string drained;
  while (value_truthy(s)) drained += value_repr(*call_method(s, "pop"));
  // 3 was added last, so it leaves last, and the loop ends because an empty set is falsy.
  EXPECT_EQ(drained, "123");
}

}  // namespace
}  // namespace tarnek
