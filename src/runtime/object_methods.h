#pragma once
// The methods of compiled patterns, symbolic expressions and polynomials.
// call_method hands receivers of those kinds here; each function reads and
// checks the call's arguments and calls the regular-expression module or the
// symbolic algebra. No method changes its receiver or its arguments.
#include <gmpxx.h>

#include <span>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// pattern.sub / search / match / fullmatch / split / findall;
// Unsupported "re.{name}" for any other name.
PyResult pattern_method(const PyValue& pattern, std::string_view name, std::span<const PyValue> args);
// expr.has / subs / diff / evalf / expand / as_expr / integrate;
// Unsupported "expression method .{name}" for any other name.
PyResult expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args);
// poly.degree / all_coeffs / as_expr / eval / diff / integrate / monic /
// sqf_part / sqf_list; a polynomial with irrational coefficients has only
// degree, all_coeffs and as_expr.
PyResult poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args);

// Whether the expression value t occurs in e: e itself, or within the base
// and then the exponent of a power, the argument of a function, or a term or
// factor of a sum or product.
bool expr_contains(const PyValue& e, const PyValue& t);
// p(x) by Horner's rule from the leading coefficient down; coeffs from
// degree 0 up. In floats each coefficient is its nearest double (NaN when it
// has none).
mpq_class poly_horner_exact(std::span<const mpq_class> coeffs, const mpq_class& x);
double poly_horner_float(std::span<const mpq_class> coeffs, double x);

}  // namespace tarnek
