#pragma once
// Floating-point values of expressions. Two evaluations with different
// rules: eval_float (float(), JSON, the reader's checks) has a value only
// when every step is finite and real; eval_numeric (N, sign) names why it
// failed and lets infinities and NaN through as values.
#include <expected>
#include <functional>
#include <optional>
#include <string_view>

#include "symbolic/expr.h"

namespace tarnek::symbolic {

// A symbol's value, or none.
using SymbolLookup = std::function<std::optional<double>(std::string_view)>;

// The value of x, or none: a symbol the lookup does not know, zoo, nan, a
// pole, a non-real step or a non-finite intermediate result. An integer power
// in the 32-bit range (and a square root) is returned without the finiteness
// test, so an overflowing power at the top is infinite.
std::optional<double> eval_float(const SymExpr& x, const SymbolLookup& lookup);
std::optional<double> eval_float(const SymExpr& x);  // no symbol has a value

enum class EvalFailure : std::uint8_t {
  DivideByZero,   // 0 to a negative power; csc or cot where the sine is 0
  NotNumeric,     // a symbol without a value, zoo, nan
  ComplexResult,  // a root, logarithm or fractional power of a negative; asin, acos beyond 1
};

std::expected<double, EvalFailure> eval_numeric(const SymExpr& x, const SymbolLookup& lookup);
std::expected<double, EvalFailure> eval_numeric(const SymExpr& x);

// The nearest double of a rational (ties to even), none beyond the range.
std::optional<double> ratio_to_float(const mpq_class& q);

}  // namespace tarnek::symbolic
