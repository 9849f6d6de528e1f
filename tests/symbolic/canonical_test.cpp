/*
 * Checks the canonical form in which symbolic sums and products are stored, comparing printed
 * trees. Operators and makers flatten nested nodes, gather like terms or equal bases, fold the
 * numbers into one and sort what is left, so equal inputs in another order give the same tree. The
 * same tests fix how zoo and nan spread, how a numeric coefficient is split off or applied, and
 * that very long inputs keep the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/sym_test.h"

namespace tarnek::symbolic {
namespace {

using namespace test_support;

TEST(CanonicalSum, StoredForm) {
  // Like terms are found by what remains without the number, so x/2 + x adds 1/2 and 1 to 3/2. In
  // the nested row the constants 1, 2 and -3 add to 0 and vanish. A sum left with one term is that
  // term, and one left with none is 0.
  check_trees({
      {"empty", make_add({}), "0"},
      {"one term", make_add({sin(x)}), "sin(x)"},
      {"x + (-x)", x + (-x), "0"},
      {"1/2 + 1/2", q(1, 2) + q(1, 2), "1"},
      {"x + y + x", x + y + x, "Add(y, Mul(2, x))"},
      {"number first", y + x + 3, "Add(3, x, y)"},
      {"2x + 3x", 2 * x + 3 * x, "Mul(5, x)"},
      {"2xy + xy", 2 * x * y + x * y, "Mul(3, x, y)"},
      {"x/2 + x", x / 2 + x, "Mul(3/2, x)"},
      {"nested sums flatten", make_add({x + 1, y + 2, n(-3)}), "Add(x, y)"},
      {"like terms cancel", make_add({x + y, -x, -y}), "0"},
      {"x + x**2 + 1", pw(x, 2) + x + 1, "Add(1, x, Pow(x, 2))"},
      {"-(x - y)", -(x - y), "Add(y, Mul(-1, x))"},
  });
}

TEST(CanonicalSum, ZooAndNan) {
  // zoo absorbs numbers and symbols, but two of them in a sum give nan, which wins over everything
  // it is added to.
  check_trees({
      {"zoo + 1", zoo + 1, "zoo"},
      {"zoo + x", zoo + x, "zoo"},
      {"zoo + zoo", zoo + zoo, "nan"},
      {"nan + zoo", nan + zoo, "nan"},
      {"nan + 1", nan + 1, "nan"},
      {"x - zoo", x - zoo, "zoo"},
  });
}

TEST(CanonicalProduct, StoredForm) {
  // A number is multiplied into a sum, so 2*(x + 1) becomes 2 + 2*x, but a symbol is not, and x*(y
  // + 1) stays a product. Equal bases add their exponents, and E counts as exp(1), so E*exp(x) is
  // exp(1 + x). An exponent that adds up to 0 removes the factor.
  check_trees({
      {"empty", make_mul({}), "1"},
      {"one factor", make_mul({x}), "x"},
      {"2*x*3", 2 * x * n(3), "Mul(6, x)"},
      {"0*x", 0 * x, "0"},
      {"2*(x + 1)", 2 * (x + 1), "Add(2, Mul(2, x))"},
      {"1*(x + 1)", 1 * (x + 1), "Add(1, x)"},
      {"x*(y + 1)", x * (y + 1), "Mul(x, Add(1, y))"},
      {"x*x", x * x, "Pow(x, 2)"},
      {"x*x**-1", x * pw(x, -1), "1"},
      {"sqrt x * sqrt x", sqrt(x) * sqrt(x), "x"},
      {"sqrt 2 * sqrt 2", sqrt(n(2)) * sqrt(n(2)), "2"},
      {"x**y*x**z", pw(x, y) * pw(x, z), "Pow(x, Add(y, z))"},
      {"x**2*y**2", pw(y, 2) * pw(x, 2), "Mul(Pow(x, 2), Pow(y, 2))"},
      {"factor order", sin(x) * pw(x, 2) * (y + 1) * y * E * pi * n(3),
       "Mul(3, pi, E, y, Add(1, y), Pow(x, 2), sin(x))"},
      {"exp(x)*exp(y)", exp(x) * exp(y), "exp(Add(x, y))"},
      {"E*exp(x)", E * exp(x), "exp(Add(1, x))"},
      {"E*E", E * E, "exp(2)"},
      {"exp(x)*exp(-x)", exp(x) * exp(-x), "1"},
      {"nested products flatten", make_mul({2 * x, 3 * y, q(1, 6)}), "Mul(x, y)"},
  });
}

TEST(CanonicalProduct, ZooAndNan) {
  // Zero removes a symbol but not an infinity: 0*zoo is nan. Division by zero follows the same
  // rule, so x/0 is zoo and 0/0 is nan.
  check_trees({
      {"0*zoo", 0 * zoo, "nan"},
      {"zoo*zoo", zoo * zoo, "zoo"},
      {"zoo*x", zoo * x, "zoo"},
      {"nan*0", nan * 0, "nan"},
      {"x/0", x / 0, "zoo"},
      {"0/0", n(0) / 0, "nan"},
  });
}

TEST(SmallMakers, NegateDivideSplit) {
  check_trees({
      {"neg number", neg_expr(q(3, 4)), "-3/4"},
      {"neg -x", neg_expr(-x), "x"},
      {"neg -2*x*y", neg_expr(-2 * x * y), "Mul(2, x, y)"},
      {"x/x", x / x, "1"},
      {"1/0", n(1) / 0, "zoo"},
      {"x/y", x / y, "Mul(x, Pow(y, -1))"},
      {"(x + 1)/2", (x + 1) / 2, "Add(1/2, Mul(1/2, x))"},
  });
  struct Split {
    SymExpr e;
    const char* coeff;
    const char* rest;
  };
  // The coefficient times the rest gives the expression back. A plain number leaves 1 as the rest,
  // and a sum is not searched for a common factor, so x + 1 has coefficient 1.
  const Split splits[] = {
      {q(5, 3), "5/3", "1"},     {3 * x, "3", "x"},         {-3 * x * y, "-3", "Mul(x, y)"},
      {x * y, "1", "Mul(x, y)"}, {x + 1, "1", "Add(1, x)"},
  };
  for (const Split& s : splits) {
    auto [c, rest] = split_coeff(s.e);
    EXPECT_EQ(c.get_str(), s.coeff) << tree(s.e);
    EXPECT_EQ(tree(rest), s.rest) << tree(s.e);
  }
  // Scaling has to return canonical trees as well: 0 drops the term, 1 leaves it alone, and a sum
  // is multiplied out term by term.
  check_trees({
      {"scale 0", scale_term(0, x), "0"},
      {"scale rest 1", scale_term(mpq_class(7, 2), n(1)), "7/2"},
      {"scale by 1", scale_term(1, x * y), "Mul(x, y)"},
      {"scale a sum", scale_term(2, x + 1), "Add(2, Mul(2, x))"},
      {"scale a product", scale_term(-1, x * y), "Mul(-1, x, y)"},
      {"scale a symbol", scale_term(5, x), "Mul(5, x)"},
  });
}

// Equal inputs in any order give structurally equal results.
TEST(CanonicalForms, IndependentOfOperandOrder) {
  // The list holds terms that must meet wherever they stand: 2*y and -y leave y, and 3 and 1/2
  // leave 7/2.
  const std::vector<SymExpr> items = {x, 2 * y, pw(x, 2), sin(x), n(3), pi * x, -y, q(1, 2)};
  std::vector<SymExpr> reversed(items.rbegin(), items.rend());
  // Moves the first three items to the end, which separates neighbours in another way than
  // reversal does.
  std::vector<SymExpr> rotated(items.begin() + 3, items.end());
  rotated.insert(rotated.end(), items.begin(), items.begin() + 3);
  EXPECT_EQ(tree(make_add(items)), tree(make_add(reversed)));
  EXPECT_EQ(tree(make_add(items)), tree(make_add(rotated)));
  EXPECT_EQ(tree(make_mul(items)), tree(make_mul(reversed)));
  EXPECT_EQ(tree(make_mul(items)), tree(make_mul(rotated)));
  EXPECT_EQ(tree(make_add(items)), "Add(7/2, x, y, Mul(pi, x), Pow(x, 2), sin(x))");
}

// A sum of many distinct terms is gathered in one sorted pass, and a sum of
// many copies of one term collapses to a single product.
TEST(CanonicalForms, LongSums) {
  std::vector<SymExpr> terms;
  // The names count down from v1999 to v0, so the input does not arrive in sorted order. They are
  // all distinct, so nothing may merge and 2000 operands must remain.
  for (int i = 0; i < 2000; ++i) terms.push_back(sym(("v" + std::to_string(1999 - i)).c_str()));
  const SymExpr s = make_add(terms);
  ASSERT_TRUE(s.is_add());
  ASSERT_EQ(s.operands().size(), 2000u);
  // A strict comparison of neighbours shows both that the operands are sorted and that no two of
  // them are equal.
  for (std::size_t i = 1; i < s.operands().size(); ++i) EXPECT_LT(cmp_expr(s.operands()[i - 1], s.operands()[i]), 0);
  // Copies of x add up to a coefficient in the sum and to an exponent in the product.
  std::vector<SymExpr> same(5000, x);
  EXPECT_EQ(tree(make_add(same)), "Mul(5000, x)");
  EXPECT_EQ(tree(make_mul(same)), "Pow(x, 5000)");
}

}  // namespace
}  // namespace tarnek::symbolic
