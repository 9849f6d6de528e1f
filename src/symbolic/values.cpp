/*
 * Converts runtime values to the algebra's SymExpr and Poly and back, and carries out + - * / **
 * on them. An operator call enters at sym_binop, which sends a pair with a Poly to
 * polynomial_binop and a pair with an expression to apply_operator. Polynomial arithmetic is tried
 * first where the operator allows it; otherwise both sides become expressions. Results are wrapped
 * by expr_value or poly_value, which also see that the slots are installed.
 */
#include "symbolic/values.h"

#include <cmath>

#include "runtime/bignum.h"
#include "symbolic/canonical.h"
#include "symbolic/print.h"

namespace tarnek::symbolic {

PyValue expr_value(SymExpr e) {
  install_symbolic_algebra();
  // The kind tag must match the object's type: expr_of casts to SymObject with no check of its
  // own.
  return PyValue::adopt(PyKind::Sym, new SymObject(std::move(e)));
}

PyValue poly_value(Poly p) {
  install_symbolic_algebra();
  return PyValue::adopt(PyKind::Poly, new PolyObject(std::move(p)));
}

std::optional<SymExpr> value_to_sym(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::Bool:
    case PyKind::Int:
      return SymExpr::integer(v.get_int());
    case PyKind::BigInt:
      return SymExpr::number(mpq_class(bigint_of(v)));
    case PyKind::Float: {
      if (!std::isfinite(v.get_float())) return std::nullopt;
      PyOr<mpq_class> q = float_to_ratio(v.get_float());
      if (!q) return std::nullopt;
      return SymExpr::number(std::move(*q));
    }
    case PyKind::Fraction:
      return SymExpr::number(fraction_of(v));
    case PyKind::Sym:
      return expr_of(v);
    default:
      return std::nullopt;
  }
}

PyOr<SymExpr> value_to_expr(const PyValue& v) {
  if (v.is_poly()) return poly_as_expr(poly_of(v));
  if (std::optional<SymExpr> e = value_to_sym(v)) return std::move(*e);
  return type_error("cannot use " + std::string(type_name(v)) + " as an expression");
}

std::optional<Poly> value_to_poly(std::string_view generator, const PyValue& v) {
  if (v.is_poly()) return poly_of(v);
  std::optional<SymExpr> e = value_to_sym(v);
  if (!e) return std::nullopt;
  std::expected<Poly, NotPoly> p = expr_to_poly(*e, generator);
  if (!p) return std::nullopt;
  return std::move(*p);
}

namespace {

// The integer 0..512 that a Poly may be raised to, from the exponent operand.
std::optional<std::uint32_t> poly_exponent(const PyValue& v) {
  // Going through value_to_sym lets True count as 1 and the float 3.0 as 3. An exponent such as
  // 2.5 or -1 gives none, and polynomial_binop then builds a power expression instead.
  std::optional<SymExpr> e = value_to_sym(v);
  if (!e || !e->is_integer()) return std::nullopt;
  const mpq_class& n = e->number();
  if (sgn(n) < 0 || n > kMaxPolyExponent) return std::nullopt;
  return static_cast<std::uint32_t>(n.get_num().get_ui());
}

SymExpr apply_operator(SymExpr a, SymExpr b, std::string_view op) {
  // Division by zero yields zoo as a value, not an error. The final return takes whatever operator
  // is left as a power, so callers must pass only the five known ones.
  if (op == "/") return b.is_zero() ? SymExpr::zoo() : div_expr(std::move(a), std::move(b));
  if (op == "*") return mul_pair(std::move(a), std::move(b));
  if (op == "-") return subtract_exprs(std::move(a), std::move(b));
  if (op == "+") return add_exprs(std::move(a), std::move(b));
  return make_pow(std::move(a), std::move(b));
}

PyResult polynomial_binop(const PyValue& left, const PyValue& right, std::string_view op) {
  const std::string& g = left.is_poly() ? poly_of(left).generator : poly_of(right).generator;
  if (op == "+" || op == "-" || op == "*") {
    std::optional<Poly> a = value_to_poly(g, left);
    std::optional<Poly> b = value_to_poly(g, right);
    if (a && b) {
      if (op == "+") return poly_value(poly_add(*a, b->coeffs));
      if (op == "-") return poly_value(poly_add(*a, poly_neg(*b).coeffs));
      return poly_value(poly_mul(*a, b->coeffs));
    }
  } else if (op == "**" && left.is_poly()) {
    if (std::optional<std::uint32_t> n = poly_exponent(right)) return poly_value(poly_pow(poly_of(left), *n));
  }
  // Reached by division, by a Poly as exponent of something else, and when an operand or exponent
  // does not fit polynomial arithmetic: the answer is then an expression, not a Poly.
  PY_TRY(a, value_to_expr(left));
  PY_TRY(b, value_to_expr(right));
  return expr_value(apply_operator(std::move(a), std::move(b), op));
}

}  // namespace

RuleResult sym_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  // Polys must be taken out first: value_to_sym gives none for them, so an expression with a Poly
  // would end as an operand error.
  if (a.is_poly() || b.is_poly()) return polynomial_binop(a, b, op);
  if (!a.is_sym() && !b.is_sym()) return std::nullopt;
  std::optional<SymExpr> x = value_to_sym(a);
  std::optional<SymExpr> y = value_to_sym(b);
  if (!x || !y) return PyResult(operand_error(op));
  return PyResult(expr_value(apply_operator(std::move(*x), std::move(*y), op)));
}

std::string poly_text(const Poly& p) {
  return "Poly(" + print_expr(poly_as_expr(p)) + ", " + p.generator + ", domain='QQ')";
}

}  // namespace tarnek::symbolic
