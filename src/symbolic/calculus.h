#pragma once
// Rewrites of expressions through the canonical constructors: substitution,
// expansion, differentiation and integration.
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value.h"
#include "symbolic/expr.h"

namespace tarnek::symbolic {

// Every occurrence of each named symbol replaced by its expression, all pairs
// at once (the first pair naming a symbol decides).
SymExpr subs_expr(const SymExpr& e, const std::vector<std::pair<std::string, SymExpr>>& pairs);

// Products distributed over sums and powers of sums with an integer exponent
// from 1 to 64 multiplied out. Counts its products (budget.h).
SymExpr expand(const SymExpr& e);
// The product of two expanded expressions multiplied out over their terms.
SymExpr expand_mul(const SymExpr& a, const SymExpr& b);
// Powers of sums are multiplied out up to this exponent.
inline constexpr long kMaxExpandExponent = 64;

// The derivative by the variable of that name. Counts its nodes (budget.h).
SymExpr diff_expr(const SymExpr& e, std::string_view variable);

// The antiderivative of polynomial terms and of constant times sin, cos or
// exp of a linear argument; Unsupported "integrate of a non-polynomial" for
// anything else.
PyOr<SymExpr> integrate_expr(const SymExpr& e, std::string_view variable);
// The sum of c_k/(k+1) * v**(k+1).
SymExpr integrate_coeffs(const std::vector<SymExpr>& coeffs, std::string_view variable);

}  // namespace tarnek::symbolic
