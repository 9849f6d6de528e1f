/*
 * Turns one input of each kind into a runtime value and compares its described type and text with
 * what is expected, then checks that two conversions of the same matrix have no list in common.
 */
#include "capability/inputs.h"

#include <gtest/gtest.h>

#include "runtime/describe.h"
#include "runtime/methods.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using namespace test_support;

TEST(InputToValue, EveryInputVariant) {
  struct Case {
    const char* label;
    InputValue input;
    const char* value;
  };
  const Case cases[] = {
      {"Number", number_input(2.5), "float 2.5"},
      {"Integer", integer_input(-7), "int -7"},
      {"Text", text_input("it's"), "str \"it's\""},
      {"Boolean", boolean_input(true), "bool True"},
      {"Vector", vector_input({1, 2.5}), "list [1.0, 2.5]"},
      {"empty Vector", vector_input({}), "list []"},
      {"Matrix", matrix_input({{1, 2}, {3, 4}}), "list [[1.0, 2.0], [3.0, 4.0]]"},
      {"Edges", edges_input({{"a", "b", 2.5}, {"b", "c", std::nullopt}}), "list [('a', 'b', 2.5), ('b', 'c')]"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(input_to_value(c.input)), c.value) << c.label;
}

TEST(InputToValue, ContainersAreNewAndUnshared) {
  const InputValue m = matrix_input({{1, 2}, {3, 4}});
  const PyValue a = input_to_value(m);
  const PyValue b = input_to_value(m);
  // The appended 9 is an int, so it prints as 9 beside the floats 1.0 and 2.0; b must not show it.
  ASSERT_TRUE(call_method(a.items()[0], "append", {9}).has_value());
  EXPECT_EQ(value_repr(a), "[[1.0, 2.0, 9], [3.0, 4.0]]");
  EXPECT_EQ(value_repr(b), "[[1.0, 2.0], [3.0, 4.0]]");
  // A count of 1 means a is the only holder of the outer list, and that list the only holder of
  // its row.
  EXPECT_EQ(a.object()->refs, 1u);
  EXPECT_EQ(a.items()[1].object()->refs, 1u);
}

}  // namespace
}  // namespace tarnek
