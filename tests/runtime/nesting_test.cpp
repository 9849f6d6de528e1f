// Every walk of the runtime that recurses as deep as a value or a chain of
// calls holds to the nesting budget: past it the walk gives its clean result
// (an error, unequal, a stop that unwinds) on the worker's stack and on the
// main thread's, where it used to overflow the stack; up to it, it answers.
#include "runtime/nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "on_stack.h"
#include "runtime/boundary.h"
#include "runtime/builtins.h"
#include "runtime/function.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using namespace test_support;

constexpr std::size_t kEdge = kMaxNesting;
constexpr std::size_t kDeep[] = {kEdge + 1, 100000, 1000000};

// `levels` lists, each holding the next, the innermost empty. A loop builds
// it, which does not recurse.
PyValue nested_list(std::size_t levels, PyValue* innermost = nullptr) {
  PyValue v = list_of({});
  if (innermost != nullptr) *innermost = v;
  for (std::size_t i = 1; i < levels; ++i) v = list_of({v});
  return v;
}

std::string stopped_or(const std::function<std::string()>& walk) {
  try {
    return walk();
  } catch (const NestingTooDeep&) {
    return "stopped";
  }
}

std::string status(const PyOr<bool>& r) {
  if (!r) return fmt_error_kind(r.error());
  return *r ? "true" : "false";
}

std::string ordering(const PyOr<Ordering>& r) {
  if (!r) return fmt_error_kind(r.error());
  return *r == Ordering::Equal ? "equal" : "not equal";
}

const std::string kCompareError = "Other(\"maximum recursion depth exceeded in comparison\")";

TEST(NestingBudget, WalksOfNestedValuesEndCleanlyOnEveryStack) {
  using Walk = std::function<std::string(const PyValue&, const PyValue&)>;
  struct Case {
    const char* name;
    Walk walk;
    std::string at_edge, past_edge;
  };
  const Case cases[] = {
      {"repr", [](const PyValue& a, const PyValue&) {
         return stopped_or([&] { return std::to_string(value_repr(a).size()) + " characters"; });
       },
       std::to_string(2 * kEdge) + " characters", "stopped"},
      {"JSON", [](const PyValue& a, const PyValue&) {
         return stopped_or([&] { return std::to_string(write_json(value_to_json(a)).size()) + " characters"; });
       },
       std::to_string(2 * kEdge) + " characters", "stopped"},
      {"==", [](const PyValue& a, const PyValue& b) { return std::string(value_equal(a, b) ? "true" : "false"); },
       "true", "false"},
      {"in", [](const PyValue& a, const PyValue& b) { return status(py_in(list_of({a}), b)); }, "true", "false"},
      {"ordering", [](const PyValue& a, const PyValue& b) { return ordering(value_compare(a, b)); }, "equal",
       kCompareError},
      {"sorted", [](const PyValue& a, const PyValue& b) {
         const PyResult r = py_sorted(list_of({a, b}));
         return r ? std::string("sorted") : fmt_error_kind(r.error());
       },
       "sorted", kCompareError},
  };
  // Two equal values built apart, so no walk meets the same object twice.
  std::vector<std::pair<std::size_t, std::pair<PyValue, PyValue>>> values;
  values.push_back({kEdge, {nested_list(kEdge), nested_list(kEdge)}});
  for (std::size_t levels : kDeep) values.push_back({levels, {nested_list(levels), nested_list(levels)}});

  for (const StackSize& stack : kStacks) {
    run_on_stack(stack.bytes, [&] {
      for (const Case& c : cases) {
        for (const auto& [levels, pair] : values) {
          SCOPED_TRACE(std::string(stack.name) + ", " + c.name + ", " + std::to_string(levels) + " levels");
          EXPECT_EQ(c.walk(pair.first, pair.second), levels <= kEdge ? c.at_edge : c.past_edge);
          EXPECT_EQ(NestingLevel::depth(), 0);
        }
      }
    });
  }
}

TEST(NestingBudget, AStoppedWalkLeavesNoContainerBorrowed) {
  PyValue innermost;
  const PyValue outer = nested_list(kEdge + 1, &innermost);
  EXPECT_THROW(value_repr(outer), NestingTooDeep);
  EXPECT_EQ(NestingLevel::depth(), 0);
  // Every container the walk was reading can be changed again.
  EXPECT_TRUE(call_method(innermost, "append", {1}).has_value());
  EXPECT_TRUE(call_method(outer, "append", {2}).has_value());
  EXPECT_EQ(value_repr(innermost), "[1]");
}

// A local recursive function that calls itself `depth` times, then returns
// the depth; without a depth it never stops by itself.
struct Recursion {
  FuncCell self = func_cell_new();
  PyValue fn;
  int deepest = 0;  // nesting levels held at the deepest call
};

void make_recursion(Recursion& r, std::optional<std::int64_t> depth) {
  FuncCell self = r.self;
  int* deepest = &r.deepest;
  r.fn = new_function_value([self, depth, deepest](std::span<const PyValue> args) -> PyResult {
    *deepest = std::max(*deepest, NestingLevel::depth());
    const std::int64_t n = args[0].get_int();
    if (depth && n == *depth) return PyValue(n);
    PY_TRY(f, func_cell_get(self));
    return call_value(f, {PyValue(n + 1)});
  });
  func_cell_set(r.self, r.fn);
}

TEST(NestingBudget, RuntimeCallsAnswerWithinTheBudgetAndFailCleanlyPastIt) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> calls;
    std::string expected;
  };
  const Case cases[] = {
      {"as many calls as the budget holds", static_cast<std::int64_t>(kEdge) - 1,
       "int " + std::to_string(kEdge - 1)},
      {"one call more", static_cast<std::int64_t>(kEdge), "error Other(\"maximum recursion depth exceeded\")"},
      {"a recursion without end", std::nullopt, "error Other(\"maximum recursion depth exceeded\")"},
  };
  for (const StackSize& stack : kStacks) {
    run_on_stack(stack.bytes, [&] {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(stack.name) + ", " + c.name);
        Recursion r;
        make_recursion(r, c.calls);
        const PyResult result = call_value(r.fn, {PyValue(0)});
        EXPECT_EQ(result ? "int " + value_repr(*result) : "error " + fmt_error_kind(result.error()), c.expected);
        EXPECT_EQ(NestingLevel::depth(), 0);
      }
    });
  }
}

TEST(NestingBudget, AThreadWithLittleStackIsRefusedBeforeItRunsOut) {
  // Far less stack than the budget's levels need: the levels are refused by
  // what is left of the stack, before the count is reached.
  run_on_stack(std::size_t{512} << 10, [] {
    Recursion r;
    make_recursion(r, std::nullopt);
    const PyResult result = call_value(r.fn, {PyValue(0)});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "maximum recursion depth exceeded");
    EXPECT_LT(r.deepest, kMaxNesting);
  });
}

TEST(NestingBudget, ContainersNestedPastTheBudgetAreReleasedOnEveryStack) {
  for (const StackSize& stack : kStacks) {
    run_on_stack(stack.bytes, [] {
      for (std::size_t levels : kDeep) {
        SCOPED_TRACE(levels);
        PyValue list = nested_list(levels);
        PyValue dict = dict_of({});
        PyValue tuple = tuple_of({});
        for (std::size_t i = 1; i < levels; ++i) {
          dict = dict_of({{"next", dict}});
          tuple = tuple_of({tuple, 1});
        }
        // Held also by a function's captures, released with the function.
        PyValue f = new_function_value([list](std::span<const PyValue>) -> PyResult { return PyValue(); });
        list = PyValue();
        dict = PyValue();
        tuple = PyValue();
        f = PyValue();
      }
    });
  }
}

}  // namespace
}  // namespace tarnek
