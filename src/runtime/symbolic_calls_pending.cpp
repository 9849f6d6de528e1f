// Stand-ins until the symbolic algebra is linked in: no value of kind Sym or
// Poly can exist yet, so these are reached only with other values, for which
// they give the algebra's answers (an int is no variable, a str is not an
// expression). The algebra replaces this file with its own definitions.
#include <string>

#include "runtime/symbolic_calls.h"

namespace tarnek {

std::vector<PyValue> sym_value_operands(const PyValue&) { return {}; }
PyResult sym_value_of(const PyValue& v) {
  return type_error("cannot use " + std::string(type_name(v)) + " as an expression");
}
PyOr<std::string> expect_symbol(const PyValue& v) {
  if (v.is_str()) return std::string(v.str());
  return type_error("a variable is expected");
}
PyResult sym_value_subs(const PyValue& expr, std::span<const std::pair<std::string, PyValue>>) { return expr; }
PyValue sym_value_expand(const PyValue& expr) { return expr; }
PyResult sym_value_integrate(const PyValue&, std::span<const PyValue> args) {
  if (args.empty()) return value_error("integrate without a variable");
  return unsupported_error("integrate");
}
PyResult sympy_call(std::string_view name, std::span<const PyValue>) {
  return unsupported_error("sympy." + std::string(name));
}
PyValue sym_number_value(const mpq_class&) { return PyValue(); }
bool poly_value_is_rational(const PyValue&) { return true; }
std::vector<mpq_class> poly_value_coeffs(const PyValue&) { return {}; }
std::vector<PyValue> poly_value_expr_coeffs(const PyValue&) { return {}; }
PyValue poly_value_as_expr(const PyValue& poly) { return poly; }
PyValue poly_value_diff(const PyValue& poly) { return poly; }
PyValue poly_value_integrate(const PyValue& poly) { return poly; }
PyValue poly_value_monic(const PyValue& poly) { return poly; }
PyValue poly_value_sqf_part(const PyValue& poly) { return poly; }
SqfList poly_value_sqf_list(const PyValue&) { return {}; }

}  // namespace tarnek
