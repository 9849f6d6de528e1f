#pragma once
// The methods of compiled patterns, symbolic expressions and polynomials.
// call_method hands receivers of those kinds here; each function reads and
// checks the call's arguments and calls the regular-expression module or the
// symbolic algebra. No method changes its receiver or its arguments.
#include <span>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// pattern.sub / search / match / fullmatch / split / findall;
// Unsupported "re.{name}" for any other name.
PyResult pattern_method(const PyValue& pattern, std::string_view name,
                        std::span<const PyValue> args);
// expr.has / subs / diff / evalf / expand / as_expr / integrate;
// Unsupported "expression method .{name}" for any other name.
PyResult expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args);
// poly.degree / all_coeffs / as_expr / eval / diff / integrate / monic /
// sqf_part / sqf_list; a polynomial with irrational coefficients has only
// degree, all_coeffs and as_expr.
PyResult poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args);

}  // namespace tarnek
