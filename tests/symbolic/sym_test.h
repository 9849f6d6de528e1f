/*
 * Lets a test write x + 1 or sin(x) in C++ and get the expression that the algebra's own
 * constructors build, already in canonical form. Plain numbers are wrapped by n first, then take
 * the same path as expressions. A finished expression is compared either by structure, through
 * tree and check_trees, or by printed text, through check_texts. Argument-dependent lookup does
 * not search this namespace for the operators, so a test needs a using directive to reach them.
 */
#pragma once
// Test helpers for the symbolic algebra: short builders that go through the
// canonical constructors, and `tree`, which shows an expression's stored
// structure (variants and stored order), where print_expr shows its text.
#include <gtest/gtest.h>

#include <string>

#include "symbolic/canonical.h"
#include "symbolic/expr.h"
#include "symbolic/print.h"

namespace tarnek::symbolic::test_support {

inline SymExpr n(long v) { return SymExpr::integer(v); }
inline SymExpr q(long num, long den) { return SymExpr::ratio(num, den); }
inline SymExpr sym(const char* name) { return SymExpr::symbol(name); }
// Reads a base 10 integer too large for a long, such as 2**70. mpz_class throws
// std::invalid_argument if the text is not a number.
inline SymExpr big(const char* decimal) { return SymExpr::number(mpq_class(mpz_class(decimal, 10))); }
inline const SymExpr x = SymExpr::symbol("x");
inline const SymExpr y = SymExpr::symbol("y");
inline const SymExpr z = SymExpr::symbol("z");
inline const SymExpr pi = SymExpr::pi();
inline const SymExpr E = SymExpr::e();
inline const SymExpr zoo = SymExpr::zoo();
inline const SymExpr nan = SymExpr::nan();

inline SymExpr operator+(SymExpr a, SymExpr b) { return add_exprs(std::move(a), std::move(b)); }
inline SymExpr operator-(SymExpr a, SymExpr b) { return subtract_exprs(std::move(a), std::move(b)); }
inline SymExpr operator-(SymExpr a) { return neg_expr(std::move(a)); }
inline SymExpr operator*(SymExpr a, SymExpr b) { return mul_pair(std::move(a), std::move(b)); }
inline SymExpr operator/(SymExpr a, SymExpr b) { return div_expr(std::move(a), std::move(b)); }
inline SymExpr pw(SymExpr b, SymExpr e) { return make_pow(std::move(b), std::move(e)); }
// The mixed overloads keep the operand order, which matters for 1 - x and 1 / x. They need an
// expression on one side: 1 / 3 alone is C++ integer division and gives 0, so write q(1, 3).
inline SymExpr operator+(SymExpr a, long b) { return std::move(a) + n(b); }
inline SymExpr operator+(long a, SymExpr b) { return n(a) + std::move(b); }
inline SymExpr operator-(SymExpr a, long b) { return std::move(a) - n(b); }
inline SymExpr operator-(long a, SymExpr b) { return n(a) - std::move(b); }
inline SymExpr operator*(long a, SymExpr b) { return n(a) * std::move(b); }
inline SymExpr operator*(SymExpr a, long b) { return std::move(a) * n(b); }
inline SymExpr operator/(SymExpr a, long b) { return std::move(a) / n(b); }
inline SymExpr operator/(long a, SymExpr b) { return n(a) / std::move(b); }
// No overload takes two plain numbers, so one of them has to go through n, as in pw(n(2), 3).
inline SymExpr pw(SymExpr b, long e) { return pw(std::move(b), n(e)); }
inline SymExpr pw(long b, SymExpr e) { return pw(n(b), std::move(e)); }

inline SymExpr fn(FunctionKind k, SymExpr a) { return apply_function(k, std::move(a)); }
inline SymExpr sin(SymExpr a) { return fn(FunctionKind::Sin, std::move(a)); }
inline SymExpr cos(SymExpr a) { return fn(FunctionKind::Cos, std::move(a)); }
inline SymExpr tan(SymExpr a) { return fn(FunctionKind::Tan, std::move(a)); }
inline SymExpr exp(SymExpr a) { return fn(FunctionKind::Exp, std::move(a)); }
inline SymExpr log(SymExpr a) { return fn(FunctionKind::Log, std::move(a)); }
inline SymExpr abs(SymExpr a) { return fn(FunctionKind::Abs, std::move(a)); }
inline SymExpr sqrt(SymExpr a) { return sym_sqrt(std::move(a)); }

// "Add(1, x, Mul(2, y))": the variants and operands in stored order.
inline std::string tree(const SymExpr& e) {
  // Calls tree again for each operand, so nested sums and products are written out at every level.
  const auto list = [](const char* name, const std::vector<SymExpr>& items) {
    std::string s = name;
    s += '(';
    for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + tree(items[i]);
    return s + ')';
  };
  switch (e.kind()) {
    case SymKind::Add:
      return list("Add", e.operands());
    case SymKind::Mul:
      return list("Mul", e.operands());
    case SymKind::Pow:
      return "Pow(" + tree(e.base()) + ", " + tree(e.exponent()) + ")";
    case SymKind::Function:
      return std::string(function_name(e.function())) + "(" + tree(e.argument()) + ")";
    default:
      // Leaves have no operands to show, so their printed text serves as their tree.
      return print_expr(e);
  }
}

// A table row: an expression built where the row is written, and its tree or
// text.
struct ExprCase {
  // The value is computed while the table is being built, so an exception from one row ends the
  // test before any row is compared.
  const char* label;
  SymExpr value;
  std::string expected;
};

inline void check_trees(const std::vector<ExprCase>& cases) {
  for (const ExprCase& c : cases) EXPECT_EQ(tree(c.value), c.expected) << c.label;
}

// A failed row is reported with its label and the loop goes on to the next.
inline void check_texts(const std::vector<ExprCase>& cases) {
  for (const ExprCase& c : cases) EXPECT_EQ(print_expr(c.value), c.expected) << c.label;
}

}  // namespace tarnek::symbolic::test_support
