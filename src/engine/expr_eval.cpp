#include "engine/expr.h"

namespace tarnek {

std::expected<std::complex<double>, std::string> eval_expr(const Expr&, const SymbolTable&) {
  return std::unexpected("expressions are not evaluated by this build");
}

std::optional<double> magnitude_estimate(const Expr&, const SymbolTable&) { return std::nullopt; }

}  // namespace tarnek
