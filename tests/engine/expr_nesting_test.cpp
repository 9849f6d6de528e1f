// A pack expression is held to the nesting budget where it is read: one
// nested deeper is refused with the reader's message instead of overflowing
// the stack, and one as deep as the budget allows is read, evaluated and
// estimated on the workers' stack and on the main thread's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/bounds.h"
#include "engine/expr.h"
#include "runtime/nesting.h"
#include "runtime/on_stack.h"

namespace tarnek {
namespace {

using namespace test_support;

JsonValue symbol_x() {
  JsonValue x = JsonValue::object();
  x.set("s", JsonValue::string("x"));
  return x;
}

// One node around an expression: a function, or a power with the
// expression as its base.
JsonValue sine_of(JsonValue inner) {
  JsonValue node = JsonValue::object();
  node.set("f", JsonValue::string("sin"));
  JsonArray args;
  args.push_back(std::move(inner));
  node.set("a", JsonValue::array(std::move(args)));
  return node;
}

JsonValue power_of(JsonValue inner) {
  JsonValue exponent = JsonValue::object();
  exponent.set("n", JsonValue::number_text("1"));
  JsonArray items;
  items.push_back(std::move(inner));
  items.push_back(std::move(exponent));
  JsonValue node = JsonValue::object();
  node.set("^", JsonValue::array(std::move(items)));
  return node;
}

// x inside `levels` - 1 nodes: an expression `levels` nodes deep. A loop
// builds it, without recursing.
JsonValue nested(std::size_t levels, JsonValue (*wrap)(JsonValue)) {
  JsonValue e = symbol_x();
  for (std::size_t i = 1; i < levels; ++i) e = wrap(std::move(e));
  return e;
}

TEST(ExprNesting, DeeperThanTheBudgetIsRefusedAndAsDeepIsReadOnEveryStack) {
  const std::size_t edge = kMaxNesting;
  const SymbolTable symbols{{"x", 0.5}};
  struct Shape {
    const char* name;
    JsonValue (*wrap)(JsonValue);
    double at_edge;  // the value of the deepest expression read
  };
  const Shape shapes[] = {{"sin(...)", sine_of, 0.0}, {"(...)^1", power_of, 0.5}};
  for (const StackSize& stack : kStacks) {
    run_on_stack(stack.bytes, [&] {
      for (const Shape& shape : shapes) {
        for (std::size_t levels : {edge, edge + 1, std::size_t{10000}}) {
          SCOPED_TRACE(std::string(stack.name) + ", " + shape.name + " " + std::to_string(levels));
          const JsonValue json = nested(levels, shape.wrap);
          const auto expr = read_expr(json);
          EXPECT_EQ(NestingLevel::depth(), 0);
          if (levels > edge) {
            ASSERT_FALSE(expr.has_value());
            EXPECT_EQ(expr.error(), "an expression nested too deeply");
            continue;
          }
          ASSERT_TRUE(expr.has_value()) << expr.error();
          const auto value = eval_expr(*expr, symbols);
          ASSERT_TRUE(value.has_value());
          if (shape.at_edge != 0.0) {
            EXPECT_EQ(value->real(), shape.at_edge);
          }
          EXPECT_TRUE(magnitude_estimate(*expr, symbols).has_value());
          EXPECT_TRUE(sign_estimate(*expr, symbols).has_value());
          EXPECT_TRUE(eval_with_error(*expr, symbols).has_value());
          EXPECT_TRUE(is_reliable(*expr, symbols));
          EXPECT_FALSE(contains_log1p(*expr));
        }
      }
    });
  }
}

}  // namespace
}  // namespace tarnek
