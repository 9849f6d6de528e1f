#pragma once
// Engine-internal. Expressions evaluated with a bound on their rounding error,
// and estimates of magnitude and sign that exist where the value itself
// overflows or underflows. The formula road uses them to decide which
// expression of a relation to trust and whether an answer keeps any digits.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/expr.h"

namespace tarnek {

// A value and a bound on its absolute rounding error (may be infinite).
struct Bounded {
  ComplexValue value;
  double err = 0.0;
};

std::expected<Bounded, std::string> eval_with_error(const Expr& expr, const SymbolTable& symbols);

// The value is finite and its bound at most half its modulus (an exact zero
// needs a zero bound).
bool is_value_reliable(const Expr& expr, const SymbolTable& symbols);
// Reliable as a whole, or built from reliable parts whose magnitude is known.
bool is_reliable(const Expr& expr, const SymbolTable& symbols);

// log10 of the value's modulus (-inf for zero); nothing when the value is
// not finite or fails.
std::optional<double> log10_abs(const Expr& expr, const SymbolTable& symbols);
// +1.0 or -1.0.
std::optional<double> sign_estimate(const Expr& expr, const SymbolTable& symbols);

bool contains_log1p(const Expr& expr);

// The expressions evaluated with `name` set to `value`: the sum of their real
// parts and of their bounds; nothing when one fails, is not finite or is not
// real.
std::optional<std::pair<double, double>> sum_at(const std::vector<Expr>& exprs, const SymbolTable& symbols,
                                                std::string_view name, double value);

}  // namespace tarnek
