#pragma once
// What the runtime hands symbolic expressions and polynomials to.
//
// A value of kind Sym or Poly holds the symbolic algebra's heap object
// (derived from Object). The runtime reaches it only through the functions
// below, which call the object slots the algebra installs (symbolic_slots.h).
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// a op b for op in "+", "-", "*", "/", "**": not applicable unless an operand
// is a symbolic expression or a Poly; otherwise the symbolic result, or Type
// "unsupported operand for " and the operator when an operand has no
// symbolic form.
RuleResult sym_binop(const PyValue& a, const PyValue& b, std::string_view op);

// Truth: an expression is false only when it is the number 0; a Poly when its
// coefficient list is empty.
bool sym_value_truthy(const PyValue& expr);
bool poly_value_truthy(const PyValue& poly);
// ==: an expression against any value (both taken as expressions, then
// structural equality); two Polys (generator, coefficients, expression form).
bool sym_values_equal(const PyValue& a, const PyValue& b);
bool poly_values_equal(const PyValue& a, const PyValue& b);
// The numeric value of an expression without free symbols; Type "Cannot
// convert expression to float" otherwise.
PyOr<double> sym_value_to_float(const PyValue& expr);
// repr: the printed expression; a Poly as "Poly({}, {}, domain='QQ')".
std::string sym_value_repr(const PyValue& expr);
std::string poly_value_repr(const PyValue& poly);
// The exact number of an expression that is a number (an int or a Fraction);
// none for every other expression. int() truncates it.
std::optional<PyValue> sym_value_number(const PyValue& expr);
// The printed expression of a Poly (its terms as an expression), the JSON
// text of a polynomial result.
std::string poly_value_expr_text(const PyValue& poly);
// Unary minus of an expression and of a Poly.
PyValue sym_value_neg(const PyValue& expr);
PyValue poly_value_neg(const PyValue& poly);

}  // namespace tarnek
