#pragma once
// The object slots of the expression and Poly kinds: the operations of the
// runtime that need the symbolic algebra (operators, truth, equality,
// conversion, text, method calls) call through this table. The algebra fills
// it in and installs it; the runtime never names the algebra. Until a table
// is installed no expression or Poly value can exist, and every operation
// answers as for other values: an operator rule does not apply, a value is no
// expression, a module function is not provided.
//
// Each slot implements the function of the same name in symbolic_iface.h or
// symbolic_calls.h, which describe them.
#include <gmpxx.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/symbolic_calls.h"
#include "runtime/value.h"

namespace tarnek {

struct SymbolicSlots {
  // Operators, truth, equality, conversion and text.
  RuleResult (*binop)(const PyValue& a, const PyValue& b, std::string_view op);
  bool (*expr_truthy)(const PyValue& expr);
  bool (*poly_truthy)(const PyValue& poly);
  bool (*expr_equal)(const PyValue& a, const PyValue& b);
  bool (*poly_equal)(const PyValue& a, const PyValue& b);
  PyOr<double> (*expr_to_float)(const PyValue& expr);
  std::string (*expr_repr)(const PyValue& expr);
  std::string (*poly_repr)(const PyValue& poly);
  std::optional<PyValue> (*expr_number)(const PyValue& expr);
  std::string (*poly_expr_text)(const PyValue& poly);
  PyValue (*expr_neg)(const PyValue& expr);
  PyValue (*poly_neg)(const PyValue& poly);

  // What the methods of expressions and polynomials call.
  std::vector<PyValue> (*expr_operands)(const PyValue& expr);
  PyResult (*value_of)(const PyValue& v);
  PyOr<std::string> (*expect_symbol)(const PyValue& v);
  PyResult (*subs)(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs);
  PyResult (*expand)(const PyValue& expr);
  PyResult (*integrate)(const PyValue& expr, std::span<const PyValue> args);
  PyResult (*module_call)(std::string_view name, std::span<const PyValue> args);
  PyValue (*number_value)(const mpq_class& q);
  bool (*poly_is_rational)(const PyValue& poly);
  std::vector<mpq_class> (*poly_coeffs)(const PyValue& poly);
  std::vector<PyValue> (*poly_expr_coeffs)(const PyValue& poly);
  PyValue (*poly_as_expr)(const PyValue& poly);
  PyValue (*poly_diff)(const PyValue& poly);
  PyValue (*poly_integrate)(const PyValue& poly);
  PyValue (*poly_monic)(const PyValue& poly);
  PyResult (*poly_sqf_part)(const PyValue& poly);
  PyOr<SqfList> (*poly_sqf_list)(const PyValue& poly);
};

// Installs the table (which must live as long as the program); later calls
// replace it. Safe from any thread.
void install_symbolic_slots(const SymbolicSlots* slots);
// The installed table, or null.
const SymbolicSlots* symbolic_slots();

}  // namespace tarnek
