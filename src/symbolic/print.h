#pragma once
// The one-line text of an expression in the script language's notation:
// ** for powers, sqrt(...) for square roots, a product as a signed numerator
// over an optional denominator, a sum's terms by descending degree.
#include <string>

#include "symbolic/expr.h"

namespace tarnek::symbolic {

std::string print_expr(const SymExpr& x);
// The degree a sum's term is printed by: 1 for a symbol, k for symbol**k with
// a Number k, the sum of the factors' degrees for a product, 0 otherwise.
mpq_class term_degree(const SymExpr& x);

}  // namespace tarnek::symbolic
