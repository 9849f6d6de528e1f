// A container that holds itself must not crash the program: its text shows
// the repetition, equality ends, and an ordering fails cleanly.
#include <gtest/gtest.h>

#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

TEST(SelfReference, TextEqualityAndOrderingEnd) {
  PyValue m = list_of({1});
  ASSERT_TRUE(call_method(m, "append", {m}).has_value());
  PyValue d = dict_of({{"k", 1}});
  d.dict().entries[0].value = d;

  EXPECT_EQ(value_repr(m), "[1, [...]]");
  EXPECT_EQ(value_repr(d), "{'k': {...}}");
  EXPECT_EQ(value_repr(list_of({m})), "[[1, [...]]]");
  EXPECT_EQ(value_repr(tuple_of({m, m})), "([1, [...]], [1, [...]])");  // siblings are not repeats

  EXPECT_FALSE(value_equal(m, m));
  auto count = call_method(m, "count", {m});
  ASSERT_TRUE(count.has_value());
  EXPECT_EQ(count->get_int(), 0);

  auto less = py_lt(m, m);
  ASSERT_FALSE(less.has_value());
  EXPECT_EQ(less.error().message, "maximum recursion depth exceeded in comparison");
  EXPECT_FALSE(py_sorted(list_of({m, m})).has_value());

  // Break the cycles so the values are released.
  m.items().clear();
  d.dict().entries.clear();
}

}  // namespace
}  // namespace tarnek
