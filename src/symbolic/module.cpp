#include "symbolic/module.h"

#include "symbolic/values.h"

namespace tarnek::symbolic {

PyOr<std::string> expect_symbol(const PyValue& v) {
  if (v.is_str()) return std::string(v.str());
  if (v.is_sym() && expr_of(v).is(SymKind::Symbol)) return expr_of(v).name();
  return type_error("a variable is expected");
}

PyResult sympy_call(std::string_view name, std::span<const PyValue>) {
  return unsupported_error("sympy." + std::string(name));
}

PyResult subs_value(const PyValue&, std::span<const std::pair<std::string, PyValue>>) {
  return unsupported_error("expression method .subs");
}

PyResult expand_value(const PyValue&) { return unsupported_error("expression method .expand"); }

PyResult integrate(const PyValue& expr, std::span<const PyValue> args) {
  (void)expr;
  if (args.empty()) return unsupported_error("integrate without a variable");
  return unsupported_error("integrate");
}

}  // namespace tarnek::symbolic
