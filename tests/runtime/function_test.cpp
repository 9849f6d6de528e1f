/*
 * Exercises function values, the cells through which local recursive functions reach themselves,
 * and the iterators behind for loops. Outcomes are compared as text from describe, which puts the
 * type before the value, while lifetimes are read from the reference count of a probe list that a
 * closure captures. A cell does not keep its function alive, so some function value has to stay in
 * scope while the cell is used. List iterators read the live list by index, whereas a dict
 * iterator yields the keys present when it was made.
 */
#include "runtime/function.h"

#include <gtest/gtest.h>

#include "describe.h"
#include "runtime/containers.h"
#include "runtime/methods.h"

namespace tarnek {
namespace {

using namespace test_support;

TEST(CallValue, OnlyFunctionsAreCallable) {
  const PyValue not_callable[] = {PyValue(), PyValue(3), list_of({1}), PyValue("f"), dict_of({})};
  for (const PyValue& v : not_callable)
    EXPECT_EQ(describe(call_value(v, {1})), "error Type(\"object is not callable\")") << value_repr(v);

  const PyValue count_args =
      new_function_value([](std::span<const PyValue> args) -> PyResult { return PyValue(args.size()); });
  EXPECT_EQ(describe(call_value(count_args, {})), "int 0");
  // None is passed on as an ordinary argument, so three are counted.
  EXPECT_EQ(describe(call_value(count_args, {1, "a", PyValue()})), "int 3");
}

TEST(CallValue, AnErrorOfTheBodyPassesUpUnchanged) {
  const PyValue fails = new_function_value([](std::span<const PyValue>) -> PyResult { return key_error("'missing'"); });
  EXPECT_EQ(describe(call_value(fails, {})), "error Key(\"'missing'\")");
}

// A raw pointer, so reading the count through it adds no reference. It is valid only while the
// test's own probe holds the list.
Object* g_captured_probe = nullptr;

TEST(CallValue, AFunctionRemovedFromItsContainerDuringItsOwnCallKeepsItsCaptures) {
  // The only reference to the function sits in a list that its body empties.
  const PyValue holder = list_of({});
  // Starts with one reference; the closure's copy makes it two, so the count tells whether the
  // closure is alive.
  const PyValue probe = list_of({});
  g_captured_probe = probe.object();
  {
    // The inner block ends before the call, which drops f and leaves the list holding the
    // function. The closure captures holder in turn, so clearing the list also breaks that cycle.
    PyValue f = new_function_value([holder, probe](std::span<const PyValue>) -> PyResult {
      EXPECT_TRUE(call_method(holder, "clear").has_value());
      // The closure (and so its copy of probe) must still be alive here.
      EXPECT_EQ(g_captured_probe->refs, 2u);
      return PyValue(7);
    });
    ASSERT_TRUE(call_method(holder, "append", {f}).has_value());
  }
  EXPECT_EQ(describe(call_value(holder.items()[0], {})), "int 7");
  EXPECT_EQ(probe.object()->refs, 1u);  // released once the call ended
}

// A local recursive function: the closure holds the cell, the cell holds the
// function weakly.
struct Recursive {
  FuncCell self = func_cell_new();
  // The strong reference: once the last copy of it is gone, the cell yields an error instead of
  // the function.
  PyValue fn;
};

Recursive make_factorial(const PyValue& probe) {
  Recursive r;
  // The lambda needs the cell before the function value exists, so it captures this handle and the
  // cell is filled afterwards.
  FuncCell self = r.self;
  r.fn = new_function_value([self, probe](std::span<const PyValue> args) -> PyResult {
    PY_TRY(n, value_as_int(args[0]));
    // Ends the recursion without reading the cell; zero and negative n also give 1.
    if (n <= 1) return PyValue(1);
    PY_TRY(f, func_cell_get(self));
    PY_TRY(rest, call_value(f, {PyValue(n - 1)}));
    return py_mul(rest, n);
  });
  // Has to come before a call with n above 1, because the body then reads the cell.
  func_cell_set(self, r.fn);
  return r;
}

TEST(FuncCell, ALocalFunctionCallsItselfThroughItsCell) {
  Recursive r = make_factorial(PyValue());
  // 20! still fits in a signed 64-bit integer and 21! does not, so the product turns into a big
  // integer on the way up.
  EXPECT_EQ(describe(call_value(r.fn, {25})), "bigint 15511210043330985984000000");
}

TEST(FuncCell, TheClosureIsReleasedWithItsLastFunctionValueDespiteTheCell) {
  const PyValue probe = list_of({});
  ASSERT_EQ(probe.object()->refs, 1u);
  // Outlives the block, to show what the cell yields once the function is gone.
  FuncCell outside = func_cell_new();
  {
    Recursive r = make_factorial(probe);
    outside = r.self;
    EXPECT_EQ(probe.object()->refs, 2u);  // captured by the closure
    EXPECT_EQ(describe(call_value(r.fn, {5})), "int 120");
  }
  // No cycle kept the closure: its captures are gone.
  EXPECT_EQ(probe.object()->refs, 1u);
  EXPECT_EQ(describe(func_cell_get(outside)),
            "error Unsupported(\"a recursive inner function called after its scope ended\")");
}

TEST(FuncCell, ValuesOtherThanFunctionsAreIgnored) {
  FuncCell empty = func_cell_new();
  func_cell_set(empty, 42);
  EXPECT_EQ(describe(func_cell_get(empty)),
            "error Unsupported(\"a recursive inner function called after its scope ended\")");

  Recursive r = make_factorial(PyValue());
  // A value that is not a function neither fails nor clears the function already set.
  func_cell_set(r.self, 42);
  func_cell_set(r.self, list_of({}));
  PyResult got = func_cell_get(r.self);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->object(), r.fn.object());
}

TEST(FuncCell, ACellCanBePointedAtAnotherFunction) {
  FuncCell cell = func_cell_new();
  const PyValue one = new_function_value([](std::span<const PyValue>) -> PyResult { return PyValue(1); });
  const PyValue two = new_function_value([](std::span<const PyValue>) -> PyResult { return PyValue(2); });
  func_cell_set(cell, one);
  func_cell_set(cell, two);
  EXPECT_EQ(describe(call_value(*func_cell_get(cell), {})), "int 2");
}

// Writes each item's repr followed by a semicolon, and stops at the limit so that an iterator
// without an end cannot hang the test.
std::string drain(PyIter& it, std::size_t limit = 100) {
  std::string out;
  for (std::size_t i = 0; i < limit; ++i) {
    std::optional<PyValue> x = iter_next(it);
    if (!x) break;
    out += value_repr(*x) + ";";
  }
  return out;
}

TEST(PyIter, SnapshotsForEveryIterableButAList) {
  struct Case {
    PyValue value;
    const char* items;
  };
  const Case cases[] = {
      {tuple_of({1, "a"}), "1;'a';"},
      {PyValue("héllo"), "'h';'é';'l';'l';'o';"},
      {dict_of({{"x", 1}, {"y", 2}}), "'x';'y';"},
      {set_of({3, 1}), "3;1;"},
      {list_of({}), ""},
  };
  for (const Case& c : cases) {
    PyOr<PyIter> it = py_iter(c.value);
    ASSERT_TRUE(it.has_value());
    EXPECT_EQ(drain(*it), c.items) << value_repr(c.value);
  }
  EXPECT_EQ(describe_status(py_iter(5)), "error Type(\"object is not iterable\")");
}

TEST(PyIter, ADictChangedDuringTheLoopDoesNotReachIt) {
  const PyValue d = dict_of({{"a", 1}});
  PyIter it = *py_iter(d);
  ASSERT_TRUE(set_item(d, "b", 2).has_value());
  EXPECT_EQ(drain(it), "'a';");
}

TEST(PyIter, AListIsWalkedLive) {
  // for x in l: if x < 4: l.append(x + 1)
  const PyValue l = list_of({1});
  PyIter it = *py_iter(l);
  std::string seen;
  while (std::optional<PyValue> x = iter_next(it)) {
    seen += value_repr(*x) + ";";
    if (x->get_int() < 4) {
      ASSERT_TRUE(call_method(l, "append", {x->get_int() + 1}).has_value());
    }
  }
  EXPECT_EQ(seen, "1;2;3;4;");

  // Removing the current item shifts the rest: the next one is skipped.
  const PyValue m = list_of({1, 2, 3, 4});
  PyIter it2 = *py_iter(m);
  std::string kept;
  while (std::optional<PyValue> x = iter_next(it2)) {
    kept += value_repr(*x) + ";";
    // Removing 2 from index 1 moves 3 there, but the next read is at index 2, which now holds 4.
    if (x->get_int() == 2) {
      ASSERT_TRUE(call_method(m, "remove", {2}).has_value());
    }
  }
  EXPECT_EQ(kept, "1;2;4;");
}

TEST(PyIter, ALoopThatAppendsPerVisitedItemDoesNotEndOnItsOwn) {
  // for x in l: l.append(x) -- cut off here after many more visits than items.
  const PyValue l = list_of({"a", "b"});
  PyIter it = *py_iter(l);
  std::size_t visits = 0;
  while (visits < 1000) {
    std::optional<PyValue> x = iter_next(it);
    ASSERT_TRUE(x.has_value()) << "ended after " << visits;
    ASSERT_TRUE(call_method(l, "append", {*x}).has_value());
    ++visits;
  }
  // Two items plus 1000 appended. Item k + 2 is a copy of item k, so odd indexes hold 'b'.
  EXPECT_EQ(l.items().size(), 1002u);
  EXPECT_EQ(value_repr(l.items()[1001]), "'b'");
}

TEST(PyIter, TheIndexKeepsGrowingPastTheEnd) {
  const PyValue l = list_of({"a"});
  PyIter it = *py_iter(l);
  EXPECT_EQ(value_repr(*iter_next(it)), "'a'");
  EXPECT_FALSE(iter_next(it).has_value());  // index 1
  EXPECT_FALSE(iter_next(it).has_value());  // index 2
  // These land at indexes 1 to 4, which puts 'd' at index 3.
  for (const char* x : {"b", "c", "d", "e"}) ASSERT_TRUE(call_method(l, "append", {x}).has_value());
  // Indexes 1 and 2 were passed; the next call reads index 3.
  EXPECT_EQ(value_repr(*iter_next(it)), "'d'");
  EXPECT_EQ(value_repr(*iter_next(it)), "'e'");
  EXPECT_FALSE(iter_next(it).has_value());
}

}  // namespace
}  // namespace tarnek
