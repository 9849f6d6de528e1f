#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/sym_test.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;

// Each expression is less than the next, and every pair compares in the
// order of the list (so the order is total and transitive on it).
TEST(ExpressionOrder, ChainFromNumbersToNan) {
  const std::vector<std::pair<const char*, SymExpr>> chain = {
      {"-3", n(-3)},      {"1/2", q(1, 2)},   {"2", n(2)},        {"pi", pi},         {"E", E},
      {"X", sym("X")},                        // bytes: upper case first
      {"x", x},           {"x1", sym("x1")},  // a prefix first
      {"x + 1", x + 1},   {"x + y", x + y},   {"2*x", 2 * x},     {"3*x", 3 * x},     {"x**2", pw(x, 2)},
      {"x**y", pw(x, y)}, {"sin(y)", sin(y)}, {"sin(z)", sin(z)}, {"cos(x)", cos(x)},  // kind 0 before kind 1
      {"Abs(x)", abs(x)}, {"zoo", zoo},       {"nan", nan},
  };
  for (std::size_t i = 0; i < chain.size(); ++i) {
    for (std::size_t j = 0; j < chain.size(); ++j) {
      const int c = cmp_expr(chain[i].second, chain[j].second);
      const int want = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ((c > 0) - (c < 0), want) << chain[i].first << " vs " << chain[j].first;
      EXPECT_EQ(sym_equal(chain[i].second, chain[j].second), i == j) << chain[i].first << " vs " << chain[j].first;
    }
  }
}

TEST(ExpressionOrder, ListsElementByElementPrefixFirst) {
  const SymExpr sum_short = SymExpr::raw_add({n(1), x});
  const SymExpr sum_long = SymExpr::raw_add({n(1), x, y});
  const SymExpr two_x = SymExpr::raw_mul({n(2), x});
  const SymExpr three_x = SymExpr::raw_mul({n(3), x});
  EXPECT_LT(cmp_expr(sum_short, sum_long), 0);
  EXPECT_GT(cmp_expr(sum_long, sum_short), 0);
  EXPECT_LT(cmp_expr(two_x, three_x), 0);
  // Non-ASCII names compare as unsigned bytes: "é" (0xC3 0xA9) after "z".
  EXPECT_LT(cmp_expr(z, sym("\xC3\xA9")), 0);
  // Powers: base first, then exponent.
  EXPECT_LT(cmp_expr(pw(x, 3), pw(y, 2)), 0);
  EXPECT_LT(cmp_expr(pw(x, 2), pw(x, 3)), 0);
}

TEST(ExpressionEquality, StructuralAndShared) {
  EXPECT_TRUE(sym_equal(nan, nan));
  EXPECT_TRUE(sym_equal(zoo, zoo));
  EXPECT_FALSE(sym_equal(zoo, nan));
  EXPECT_TRUE(sym_equal(x + 2 * y, 2 * y + x));
  EXPECT_TRUE(sym_equal(q(2, 4), q(1, 2)));
  const SymExpr e = sin(x) + pw(y, 3);
  const SymExpr copy = clone_expr(e);
  EXPECT_TRUE(copy.same_node(e));
  EXPECT_TRUE(sym_equal(copy, e));
  // Equal as numbers, different normal forms: not equal.
  EXPECT_FALSE(sym_equal(pw(n(2), q(-1, 2)), pw(q(1, 2), q(1, 2))));
}

TEST(FreeSymbols, FirstOccurrenceDepthFirst) {
  struct Case {
    const char* label;
    SymExpr e;
    std::vector<std::string> expected;
    bool constant;
  };
  const Case cases[] = {
      // The product x*y is stored before the power (Mul before Pow).
      {"sin(z)**x + x*y", pw(sin(z), x) + x * y, {"x", "y", "z"}, false},
      {"number", n(7), {}, true},
      {"pi", pi, {}, true},
      {"zoo", zoo, {}, true},
      {"nan", nan, {}, true},
      {"pi + 1", pi + 1, {}, true},
      {"y**x", pw(y, x), {"y", "x"}, false},
      {"x + x**2", x + pw(x, 2), {"x"}, false},
      {"exp(t)*sin(t)", exp(sym("t")) * sin(sym("t")), {"t"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(free_symbols(c.e), c.expected) << c.label;
    EXPECT_EQ(is_constant(c.e), c.constant) << c.label;
  }
  EXPECT_TRUE(has_symbol(pw(sin(z), x), "z"));
  EXPECT_FALSE(has_symbol(pw(sin(z), x), "y"));
}

TEST(Rationals, ReducedWithTheSignOnTheNumerator) {
  EXPECT_EQ(ratio_from_ints(2, 4), mpq_class(1, 2));
  EXPECT_EQ(ratio_from_ints(-6, 4), mpq_class(-3, 2));
  EXPECT_EQ(ratio_from_ints(0, 5).get_den(), 1);
  EXPECT_EQ(print_expr(q(-6, 4)), "-3/2");
  EXPECT_EQ(print_expr(n(0)), "0");
  EXPECT_TRUE(SymExpr().is_zero());
}

}  // namespace
}  // namespace tarnek::symbolic
