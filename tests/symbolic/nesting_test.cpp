// An expression is held to the nesting budget where it is built: a loop that
// nests it deeper stops with NestingTooDeep, and every walk of an expression
// as deep as the budget allows (printing, evaluation, substitution,
// expansion, differentiation, comparison, release) runs on the workers' stack
// and on the main thread's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/nesting.h"
#include "runtime/on_stack.h"
#include "runtime/symbolic_calls.h"
#include "symbolic/calculus.h"
#include "symbolic/eval.h"
#include "symbolic/reader.h"
#include "symbolic/sym_test.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;
namespace ts = tarnek::test_support;

constexpr std::uint32_t kEdge = kMaxNesting;

struct Shape {
  const char* name;
  std::function<SymExpr(const SymExpr&)> wrap;  // one level around an expression
  // The chain rule multiplies one factor per level of sin(...) and y**(...),
  // which takes minutes at this depth; the other shapes differentiate fast.
  bool differentiated;
};
const Shape kShapes[] = {
    {"sin(...)", [](const SymExpr& e) { return sin(e); }, false},
    {"y**(...)", [](const SymExpr& e) { return pw(y, e); }, false},
    {"x + 1/(...)", [](const SymExpr& e) { return x + 1 / e; }, true},
    {"y*(...) + 1", [](const SymExpr& e) { return y * e + 1; }, true},
};

// x wrapped as often as the budget allows.
SymExpr deepest(const Shape& shape) {
  SymExpr e = x;
  try {
    for (;;) e = shape.wrap(e);
  } catch (const NestingTooDeep&) {
  }
  return e;
}

TEST(NestedExpressions, BuildingPastTheBudgetStops) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    SymExpr e = x;
    std::size_t wraps = 0;
    EXPECT_THROW(
        {
          while (wraps < 100000) {
            e = shape.wrap(e);
            ++wraps;
          }
        },
        NestingTooDeep);
    // Each wrap adds one or two levels: it stopped at the budget, not before.
    EXPECT_LE(e.depth(), kEdge);
    EXPECT_GE(e.depth(), kEdge - 1);
    EXPECT_EQ(NestingLevel::depth(), 0);
  }
}

TEST(NestedExpressions, EveryWalkOfTheDeepestExpressionRunsOnEveryStack) {
  const auto half = [](std::string_view) { return std::optional<double>(0.5); };
  for (const ts::StackSize& stack : ts::kStacks) {
    ts::run_on_stack(stack.bytes, [&] {
      for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::string(stack.name) + ", " + shape.name);
        const SymExpr e = deepest(shape);
        ASSERT_GE(e.depth(), kEdge - 1);
        const SymExpr again = deepest(shape);
        EXPECT_FALSE(print_expr(e).empty());
        EXPECT_EQ(cmp_expr(e, again), 0);
        EXPECT_FALSE(has_undefined(e));
        (void)eval_float(e, half);
        EXPECT_TRUE(sym_equal(subs_expr(e, {{"z", y}}), e));
        EXPECT_EQ(subs_expr(e, {{"x", z}}).depth(), e.depth());
        EXPECT_GE(expand(e).depth(), 1u);
        if (shape.differentiated) {
          EXPECT_GE(diff_expr(e, "x").depth(), 1u);
        }
        EXPECT_EQ(NestingLevel::depth(), 0);
      }
    });
  }
}

TEST(NestedExpressions, ALoopOfRuntimeCallsStopsAtTheBudget) {
  PyValue e = expr_value(x);
  std::size_t calls = 0;
  EXPECT_THROW(
      {
        while (calls < 100000) {
          e = tarnek::sympy_call("sin", std::vector<PyValue>{e}).value();
          ++calls;
        }
      },
      NestingTooDeep);
  EXPECT_EQ(calls, kEdge - 1);
  EXPECT_EQ(NestingLevel::depth(), 0);
}

}  // namespace
}  // namespace tarnek::symbolic
