#pragma once
// The canonical constructors: every sum, product, power and function
// application of the algebra is made here, so that equal values always have
// equal trees and comparison can stay structural. None of them fails: what
// would divide by zero becomes zoo, what is undefined becomes nan.
//
// Normal form, in short: an Add has two or more terms, none an Add, zoo or
// nan, at most one Number (first, not 0), like terms collected, sorted by
// cmp_expr. A Mul likewise with at most one Number coefficient (not 0 or 1),
// equal bases combined (exp(a) counting as E**a), and a coefficient times a
// lone sum distributed. A Pow never has the exponent 0 or 1 nor the base 1,
// E, zoo or nan.
#include <optional>
#include <utility>
#include <vector>

#include "symbolic/expr.h"

namespace tarnek::symbolic {

// ---------------------------------------------------------------------------
// Sums and products

SymExpr make_add(std::vector<SymExpr> terms);    // the empty sum is 0
SymExpr make_mul(std::vector<SymExpr> factors);  // the empty product is 1
SymExpr mul_pair(SymExpr a, SymExpr b);
SymExpr add_exprs(SymExpr a, SymExpr b);       // a + b
SymExpr subtract_exprs(SymExpr a, SymExpr b);  // a + (-1)*b
SymExpr neg_expr(SymExpr x);                   // (-1)*x
SymExpr div_expr(SymExpr a, SymExpr b);        // a * b**-1 (1/0 is zoo)

// x as (rational coefficient, rest): a Number n is (n, 1); a Mul led by a
// Number c is (c, the other factors); anything else (1, x).
std::pair<mpq_class, SymExpr> split_coeff(const SymExpr& x);
// The term c*rest for a rest that split_coeff gave.
SymExpr scale_term(const mpq_class& c, SymExpr rest);

// ---------------------------------------------------------------------------
// Powers and functions

SymExpr make_pow(SymExpr base, SymExpr exponent);
SymExpr sym_sqrt(SymExpr x);  // x**(1/2)
SymExpr apply_function(FunctionKind kind, SymExpr x);

// r**s exactly when it is evaluated: integer powers, and roots with every
// perfect power the search finds pulled out; none otherwise.
std::optional<SymExpr> exact_power(const mpq_class& r, const mpq_class& s);
// (a, b) with n = a**q * b (n >= 1, q >= 2), a holding every q-th power found.
std::pair<mpz_class, mpz_class> extract_power(const mpz_class& n, unsigned long q);
// sin(k*pi) exactly for the multiples of pi/6 and pi/4; none otherwise.
std::optional<SymExpr> sin_pi_multiple(const mpq_class& k);
bool looks_negative(const SymExpr& x);
// -x when x carries a leading minus sign that a symmetry should move out.
std::optional<SymExpr> extract_minus(const SymExpr& x);

// The largest exact number the algebra computes, as the runtime bounds its
// integers: a power of a rational whose numerator or denominator would need
// more bits stays unevaluated, and an operation of the runtime that needed
// such a number is refused (budget.h).
inline constexpr unsigned long kMaxPowerBits = 4194304;
// Roots (fractional exponents) of integers beyond this many bits are left
// unevaluated: the search for perfect powers would take seconds.
inline constexpr unsigned long kMaxRootBits = 65536;

}  // namespace tarnek::symbolic
