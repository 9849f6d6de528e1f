#pragma once
// Poly: a polynomial in one named generator with exact rational coefficients
// in ascending powers (no trailing zero; the zero polynomial has none), or,
// when some coefficient is not a number, with expression coefficients only.
//
// Operations never change a polynomial; each builds a new one in the
// generator of its first operand, without expression coefficients unless it
// says otherwise. Multiplication and division count their work (budget.h).
#include <gmpxx.h>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbolic/expr.h"

namespace tarnek::symbolic {

using Coeffs = std::vector<mpq_class>;

struct Poly {
  Coeffs coeffs;  // element k: the coefficient of generator**k
  std::string generator;
  // Present only for a polynomial whose coefficients are not all numbers
  // (coeffs is then empty); never ending in the Number 0.
  std::optional<std::vector<SymExpr>> expr_coeffs;

  bool is_zero() const { return coeffs.empty(); }
  bool is_rational() const { return !expr_coeffs.has_value(); }
};

Poly poly_from_coeffs(Coeffs coeffs, std::string generator);  // trailing zeros dropped
Poly poly_add(const Poly& a, const Coeffs& b);
Poly poly_neg(const Poly& a);
Poly poly_mul(const Poly& a, const Coeffs& b);
Poly poly_pow(const Poly& a, std::uint32_t n);
// (quotient, remainder) of long division; b must not be zero.
std::pair<Poly, Poly> poly_divmod(const Poly& a, const Coeffs& b);
// The monic greatest common divisor (zero for two zeros).
Poly poly_gcd(const Poly& a, const Poly& b);
Poly monic(const Poly& a);
Poly poly_diff(const Poly& a);
Poly poly_integrate(const Poly& a);  // constant term 0
Poly sqf_part(const Poly& a);

// a = coefficient * product of factor**multiplicity, the factors monic,
// square-free and pairwise coprime, by increasing multiplicity.
struct SqfFactors {
  mpq_class coefficient;
  std::vector<std::pair<Poly, std::uint32_t>> factors;
};
SqfFactors sqf_list(const Poly& a);  // Yun's algorithm
// The expression coefficients of e in the generator, from power 0 up (not
// trimmed), or none when e is no polynomial in it (the generator inside a
// function or an exponent, or raised to a power other than 0..512).
std::optional<std::vector<SymExpr>> expr_coeffs(const SymExpr& e, std::string_view generator);
std::vector<SymExpr> coeff_list_mul(const std::vector<SymExpr>& u, const std::vector<SymExpr>& v);

enum class NotPoly : std::uint8_t { NotPolynomial, CoefficientNotNumber };
std::expected<Poly, NotPoly> expr_to_poly(const SymExpr& e, std::string_view generator);

// The canonical sum of coefficient * generator**k (the expression
// coefficients when present); 0 for the zero polynomial.
SymExpr poly_as_expr(const Poly& p);

// Largest exponent expr_coeffs multiplies out.
inline constexpr long kMaxPolyExponent = 512;

}  // namespace tarnek::symbolic
