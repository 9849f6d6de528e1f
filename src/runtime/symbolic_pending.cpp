// Stand-ins until the symbolic algebra is linked in: no value of kind Sym or
// Poly can exist yet, so every operator rule answers "not applicable" and the
// value-level functions are never reached with a real operand. The algebra
// replaces this file with its own definitions.
#include "runtime/symbolic_iface.h"

namespace tarnek {

RuleResult sym_binop(const PyValue& a, const PyValue& b, std::string_view) {
  (void)a;
  (void)b;
  return std::nullopt;
}

bool sym_value_truthy(const PyValue&) { return true; }
bool poly_value_truthy(const PyValue&) { return true; }
bool sym_values_equal(const PyValue&, const PyValue&) { return false; }
bool poly_values_equal(const PyValue&, const PyValue&) { return false; }
PyOr<double> sym_value_to_float(const PyValue&) { return type_error("Cannot convert expression to float"); }
std::optional<PyValue> sym_value_number(const PyValue&) { return std::nullopt; }
std::string poly_value_expr_text(const PyValue&) { return "<polynomial>"; }
std::string sym_value_repr(const PyValue&) { return "<expression>"; }
std::string poly_value_repr(const PyValue&) { return "<polynomial>"; }
PyValue sym_value_neg(const PyValue& expr) { return expr; }
PyValue poly_value_neg(const PyValue& poly) { return poly; }

}  // namespace tarnek
