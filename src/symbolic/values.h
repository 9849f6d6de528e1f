#pragma once
// Expressions and polynomials as runtime values, the conversions between
// runtime values and expressions, and the runtime's + - * / ** on them.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"
#include "symbolic/expr.h"
#include "symbolic/poly.h"

namespace tarnek::symbolic {

struct SymObject final : Object {
  SymExpr expr;
  explicit SymObject(SymExpr e) : expr(std::move(e)) {}
};

struct PolyObject final : Object {
  Poly poly;
  explicit PolyObject(Poly p) : poly(std::move(p)) {}
};

// A new runtime value of the expression (Poly) kind. Making the first one
// plugs the algebra into the runtime (see install_symbolic_algebra).
PyValue expr_value(SymExpr e);
PyValue poly_value(Poly p);
// The payload of a value of that kind.
inline const SymExpr& expr_of(const PyValue& v) { return static_cast<const SymObject*>(v.object())->expr; }
inline const Poly& poly_of(const PyValue& v) { return static_cast<const PolyObject*>(v.object())->poly; }

// bool, int, big int, a finite float (its exact binary value), a Fraction or
// an expression as an expression; none for any other value (a Poly too).
std::optional<SymExpr> value_to_sym(const PyValue& v);
// value_to_sym, and a Poly as its expression; Type "cannot use {type} as an
// expression" for any other value.
PyOr<SymExpr> value_to_expr(const PyValue& v);
// A Poly as itself; any other value through value_to_sym and expr_to_poly in
// the generator; none when either gives none.
std::optional<Poly> value_to_poly(std::string_view generator, const PyValue& v);

// a op b for op in "+", "-", "*", "/", "**": none (not applicable) unless an
// operand is an expression or a Poly.
RuleResult sym_binop(const PyValue& a, const PyValue& b, std::string_view op);

// The text form of a Poly: "Poly(x**2 + 1, x, domain='QQ')".
std::string poly_text(const Poly& p);

// Plugs the algebra into the runtime's object slots, once per process; the
// value makers above call it, so a program that builds symbolic values never
// needs to. Safe from any thread.
void install_symbolic_algebra();

}  // namespace tarnek::symbolic
