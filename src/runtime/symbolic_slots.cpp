// The runtime's side of the expression and Poly slots: each operation calls
// the installed slot, or, before the algebra is installed, answers as for
// values that are not symbolic (no expression or Poly value exists yet).
#include "runtime/symbolic_slots.h"

#include <atomic>

#include "runtime/symbolic_iface.h"

namespace tarnek {

namespace {

// Null until a table is installed. Only the pointer is held, not a copy of the table, so the table
// has to outlive every call made through it.
std::atomic<const SymbolicSlots*> installed{nullptr};

}  // namespace

// The release store pairs with the acquire load in symbolic_slots: a thread that sees the new
// pointer also sees the slots filled in before this call. Writes to the table after installation
// are not covered by that pairing.
void install_symbolic_slots(const SymbolicSlots* slots) { installed.store(slots, std::memory_order_release); }

const SymbolicSlots* symbolic_slots() { return installed.load(std::memory_order_acquire); }

// ---------------------------------------------------------------------------
// Operators, truth, equality, conversion and text

RuleResult sym_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  // The pointer is loaded once and used for both the test and the call, so a table installed in
  // between cannot mix with this one. The other operations below follow the same pattern, and a
  // slot they call must not be null, since only the table pointer is tested.
  if (const SymbolicSlots* s = symbolic_slots()) return s->binop(a, b, op);
  // An empty result means that the rule does not apply, which is different from an error about the
  // operands.
  return std::nullopt;
}

bool sym_value_truthy(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_truthy(expr);
  return true;
}

bool poly_value_truthy(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_truthy(poly);
  return true;
}

bool sym_values_equal(const PyValue& a, const PyValue& b) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_equal(a, b);
  return false;
}

bool poly_values_equal(const PyValue& a, const PyValue& b) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_equal(a, b);
  return false;
}

PyOr<double> sym_value_to_float(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_to_float(expr);
  return type_error("Cannot convert expression to float");
}

std::optional<PyValue> sym_value_number(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_number(expr);
  // No value here means "not a number", not a failure; the return type has no room for an error.
  return std::nullopt;
}

std::string poly_value_expr_text(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_expr_text(poly);
  return "<polynomial>";
}

std::string sym_value_repr(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_repr(expr);
  return "<expression>";
}

std::string poly_value_repr(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_repr(poly);
  return "<polynomial>";
}

PyValue sym_value_neg(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_neg(expr);
  // Without a table the operand comes back as it is, with no sign change; the result type cannot
  // report an error.
  return expr;
}

PyValue poly_value_neg(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_neg(poly);
  return poly;
}

// ---------------------------------------------------------------------------
// Method calls

std::vector<PyValue> sym_value_operands(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expr_operands(expr);
  return {};
}

PyResult sym_value_of(const PyValue& v) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->value_of(v);
  return type_error("cannot use " + std::string(type_name(v)) + " as an expression");
}

PyOr<std::string> expect_symbol(const PyValue& v) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expect_symbol(v);
  // A str names a variable even without the algebra, and its text is returned as given: "x" yields
  // "x", with no check of its form.
  if (v.is_str()) return std::string(v.str());
  return type_error("a variable is expected");
}

PyResult sym_value_subs(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->subs(expr, pairs);
  // The replacement pairs are ignored on this path, and the value passes through.
  return expr;
}

PyResult sym_value_expand(const PyValue& expr) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->expand(expr);
  return expr;
}

PyResult sym_value_integrate(const PyValue& expr, std::span<const PyValue> args) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->integrate(expr, args);
  // The argument check comes first, so a call without arguments is a value error, while a call
  // that names a variable is reported as unsupported.
  if (args.empty()) return value_error("integrate without a variable");
  return unsupported_error("integrate");
}

PyResult sympy_call(std::string_view name, std::span<const PyValue> args) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->module_call(name, args);
  // The requested name becomes part of the message: "diff" is reported as "sympy.diff".
  return unsupported_error("sympy." + std::string(name));
}

PyValue sym_number_value(const mpq_class& q) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->number_value(q);
  // The number is dropped here and a default-constructed value returned, so callers that need q
  // must have a table installed.
  return PyValue();
}

bool poly_value_is_rational(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_is_rational(poly);
  // Answering true sends a caller to the rational coefficients, whose fallback is the empty list,
  // the form of the zero polynomial.
  return true;
}

std::vector<mpq_class> poly_value_coeffs(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_coeffs(poly);
  return {};
}

std::vector<PyValue> poly_value_expr_coeffs(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_expr_coeffs(poly);
  return {};
}

PyValue poly_value_as_expr(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_as_expr(poly);
  return poly;
}

PyValue poly_value_diff(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_diff(poly);
  return poly;
}

PyValue poly_value_integrate(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_integrate(poly);
  return poly;
}

PyValue poly_value_monic(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_monic(poly);
  return poly;
}

PyResult poly_value_sqf_part(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_sqf_part(poly);
  return poly;
}

PyOr<SqfList> poly_value_sqf_list(const PyValue& poly) {
  if (const SymbolicSlots* s = symbolic_slots()) return s->poly_sqf_list(poly);
  // A default SqfList has coefficient 0 and no factors, because mpq_class starts at zero.
  return SqfList{};
}

}  // namespace tarnek
