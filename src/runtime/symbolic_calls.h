#pragma once
// The operations of the symbolic algebra that the methods of symbolic
// expressions and polynomials call (runtime/object_methods.h). They work on
// runtime values: an "expression value" is a value of kind Sym, a "Poly
// value" one of kind Poly. They call the object slots the algebra installs
// (symbolic_slots.h); until then they answer for other values only.
#include <gmpxx.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Expressions

// The sub-expressions in stored order, as expression values: the base and
// the exponent of a power, the argument of a function, the terms of a sum,
// the factors of a product; none for numbers, symbols and constants.
std::vector<PyValue> sym_value_operands(const PyValue& expr);
// A value as an expression value: a number (bool, int, big int, float,
// Fraction), an expression, or a Poly as its expression; Type "cannot use {}
// as an expression" with the type name otherwise.
PyResult sym_value_of(const PyValue& v);
// The name of a str, or of an expression that is a symbol; Type "a variable
// is expected" otherwise.
PyOr<std::string> expect_symbol(const PyValue& v);
// The expression with each named symbol replaced by its expression value.
PyResult sym_value_subs(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs);
// Products distributed over sums, integer powers of sums multiplied out; an
// expansion too large to compute is refused.
PyResult sym_value_expand(const PyValue& expr);
// The antiderivative of polynomial-like terms; the arguments name the
// variable first.
PyResult sym_value_integrate(const PyValue& expr, std::span<const PyValue> args);
// The algebra's module function of that name ("diff", "N", ...).
PyResult sympy_call(std::string_view name, std::span<const PyValue> args);
// A number of the algebra as an expression value.
PyValue sym_number_value(const mpq_class& q);

// ---------------------------------------------------------------------------
// Polynomials

// Whether the coefficients are rationals (else the Poly holds expression
// coefficients, see poly_value_expr_coeffs).
bool poly_value_is_rational(const PyValue& poly);
// The rational coefficients from degree 0 up (empty for the zero polynomial).
std::vector<mpq_class> poly_value_coeffs(const PyValue& poly);
// The expression coefficients from degree 0 up, as expression values.
std::vector<PyValue> poly_value_expr_coeffs(const PyValue& poly);
// The sum of coefficient times generator to the power k, as an expression
// value (either form).
PyValue poly_value_as_expr(const PyValue& poly);
// Rational form only: derivative, antiderivative with constant term 0, the
// polynomial divided by its leading coefficient, the square-free part.
PyValue poly_value_diff(const PyValue& poly);
PyValue poly_value_integrate(const PyValue& poly);
PyValue poly_value_monic(const PyValue& poly);
// The square-free part and factorisation divide polynomials, which a
// polynomial too large to handle makes them refuse.
PyResult poly_value_sqf_part(const PyValue& poly);
// The leading coefficient and the square-free factors (Poly values) with
// their multiplicities, in the order of the factorisation.
struct SqfList {
  mpq_class coefficient;
  std::vector<std::pair<PyValue, std::uint32_t>> factors;
};
PyOr<SqfList> poly_value_sqf_list(const PyValue& poly);

}  // namespace tarnek
