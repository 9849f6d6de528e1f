/*
 * Does exact arithmetic on polynomials in one generator, and converts between them and
 * expressions. Coefficients are stored from the constant term up with no zeros at the high end, so
 * the zero polynomial is an empty list and the last entry is the leading coefficient. Products and
 * divisions are charged to the work budget before they run; if refused, they return zeros, so a
 * result means something only while work has not stopped. Division supports the greatest common
 * divisor, which in turn supports the square-free routines.
 */
#include "symbolic/poly.h"

#include <algorithm>

#include "symbolic/budget.h"
#include "symbolic/canonical.h"

namespace tarnek::symbolic {

namespace {

// Units counted per product of two expression coefficients (which builds a
// canonical product and sum); a product of rationals counts by their size.
constexpr std::uint64_t kExpressionStep = 20;

// The limbs of the largest numerator plus denominator among the coefficients.
std::uint64_t coeff_limbs(const Coeffs& c) {
  // An empty list counts as 1. So does a lone zero coefficient, held as 0/1: its numerator has no
  // limbs and its denominator one.
  std::uint64_t most = 1;
  for (const mpq_class& x : c)
    most = std::max<std::uint64_t>(most, mpz_size(x.get_num_mpz_t()) + mpz_size(x.get_den_mpz_t()));
  return most;
}

// Counts `count` products of coefficients of a and b; false (and nothing
// should be computed) when that exceeds the budget or the products would
// exceed the size of exact numbers.
bool spend_products(std::uint64_t count, const Coeffs& a, const Coeffs& b) {
  // Larger numbers cost more: with la = lb = 8, each product is charged 1 + 64/4 = 17 units.
  const std::uint64_t la = coeff_limbs(a), lb = coeff_limbs(b);
  if ((la + lb) * GMP_NUMB_BITS > 2 * kMaxPowerBits) {
    note_number_too_large();
    return false;
  }
  // A product of two one-limb rationals, with its reductions, is the unit.
  return spend_work(count * (1 + la * lb / 4), WorkKind::Polynomial);
}

void trim(Coeffs& c) {
  while (!c.empty() && sgn(c.back()) == 0) c.pop_back();
}

// Cancellation can leave zeros at the high end, so results are trimmed here before anyone reads
// their degree from the length.
Poly make(Coeffs c, const std::string& generator) {
  trim(c);
  return Poly{std::move(c), generator, std::nullopt};
}

Poly zero_like(const Poly& a) { return Poly{{}, a.generator, std::nullopt}; }

}  // namespace

Poly poly_from_coeffs(Coeffs coeffs, std::string generator) {
  trim(coeffs);
  return Poly{std::move(coeffs), std::move(generator), std::nullopt};
}

Poly poly_add(const Poly& a, const Coeffs& b) {
  // New entries start at 0, so the shorter list needs no padding. Adding x + 1 and -x gives 1, 0,
  // which is trimmed to 1. The generator comes from a, and b is assumed to use the same one.
  Coeffs c(std::max(a.coeffs.size(), b.size()));
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (k < a.coeffs.size()) c[k] += a.coeffs[k];
    if (k < b.size()) c[k] += b[k];
  }
  return make(std::move(c), a.generator);
}

Poly poly_neg(const Poly& a) {
  Coeffs c = a.coeffs;
  for (mpq_class& x : c) x = -x;
  return make(std::move(c), a.generator);
}

Poly poly_mul(const Poly& a, const Coeffs& b) {
  if (a.coeffs.empty() || b.empty()) return zero_like(a);
  const std::size_t la = a.coeffs.size(), lb = b.size();
  if (!spend_products(la * lb, a.coeffs, b)) return zero_like(a);
  // Degrees add, so the length is la + lb - 1: x + 1 times x - 1 has 2 + 2 - 1 = 3 entries, -1, 0,
  // 1.
  Coeffs c(la + lb - 1);
  // One scratch rational is reused so that the inner loop does not create a new one per product.
  mpq_class t;
  for (std::size_t i = 0; i < la; ++i) {
    if (sgn(a.coeffs[i]) == 0) continue;
    for (std::size_t j = 0; j < lb; ++j) {
      mpq_mul(t.get_mpq_t(), a.coeffs[i].get_mpq_t(), b[j].get_mpq_t());
      c[i + j] += t;
    }
  }
  return make(std::move(c), a.generator);
}

Poly poly_pow(const Poly& a, std::uint32_t n) {
  // Starting from 1 makes the power 0 give 1, for the zero polynomial too. Repeated multiplication
  // charges each step by the current size of r.
  Poly r = make({mpq_class(1)}, a.generator);
  for (std::uint32_t i = 0; i < n && !work_stopped(); ++i) r = poly_mul(r, a.coeffs);
  return r;
}

std::pair<Poly, Poly> poly_divmod(const Poly& a, const Coeffs& b) {
  const std::size_t la = a.coeffs.size(), lb = b.size();
  // A dividend of lower degree is already the remainder.
  if (la < lb) return {zero_like(a), a};
  if (!spend_products((la - lb + 1) * lb, a.coeffs, b)) return {zero_like(a), zero_like(a)};
  Coeffs r = a.coeffs;
  Coeffs q(la - lb + 1);
  // b must be non-empty and trimmed, since each step divides by its last entry.
  const mpq_class& lead = b.back();
  mpq_class t;
  // Long division from the highest quotient term down; testing before decrementing keeps the
  // unsigned index from wrapping. For x**2 - 1 by x - 1, i = 1 gives c = 1 and leaves x - 1, then
  // i = 0 gives c = 1 and leaves 0, so the quotient is x + 1.
  for (std::size_t i = la - lb + 1; i-- > 0;) {
    mpq_class c = r[i + lb - 1] / lead;
    if (sgn(c) != 0) {
      for (std::size_t j = 0; j < lb; ++j) {
        mpq_mul(t.get_mpq_t(), c.get_mpq_t(), b[j].get_mpq_t());
        // At j = lb - 1 this clears the top entry exactly, so after trimming the remainder has a
        // lower degree than b.
        r[i + j] -= t;
      }
    }
    q[i] = std::move(c);
  }
  return {make(std::move(q), a.generator), make(std::move(r), a.generator)};
}

Poly monic(const Poly& a) {
  // Zero has no leading coefficient to divide by.
  if (a.coeffs.empty()) return a;
  const mpq_class inv = 1 / a.coeffs.back();
  Coeffs c = a.coeffs;
  for (mpq_class& x : c) x *= inv;
  return make(std::move(c), a.generator);
}

Poly poly_gcd(const Poly& a, const Poly& b) {
  Poly x = a, y = b;
  // Euclid's algorithm. Each remainder has a lower degree than the divisor, so the loop ends; a
  // refused division also ends it, through its zero remainder. Making the result monic fixes the
  // constant factor that is otherwise arbitrary.
  while (!y.coeffs.empty() && !work_stopped()) {
    Poly r = poly_divmod(x, y.coeffs).second;
    x = std::move(y);
    y = std::move(r);
  }
  return monic(x);
}

Poly poly_diff(const Poly& a) {
  if (a.coeffs.size() < 2) return zero_like(a);
  Coeffs c(a.coeffs.size() - 1);
  // For 5 + 3x + 2x**2, the entries 5, 3, 2 become 3, 4.
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = a.coeffs[k + 1] * static_cast<unsigned long>(k + 1);
  return make(std::move(c), a.generator);
}

Poly poly_integrate(const Poly& a) {
  if (a.coeffs.empty()) return zero_like(a);
  // Entry 0 stays 0, so the constant of integration is zero: 3, 4 becomes 0, 3, 2.
  Coeffs c(a.coeffs.size() + 1);
  for (std::size_t k = 0; k < a.coeffs.size(); ++k) c[k + 1] = a.coeffs[k] / mpq_class(k + 1);
  return make(std::move(c), a.generator);
}

Poly sqf_part(const Poly& a) {
  if (a.coeffs.size() < 2) return monic(a);
  // A factor of multiplicity m appears m - 1 times in the derivative, so dividing by the common
  // divisor leaves each factor once: (x - 1)**2 * (x + 2) becomes (x - 1)(x + 2).
  const Poly g = poly_gcd(a, poly_diff(a));
  return monic(poly_divmod(a, g.coeffs).first);
}

SqfFactors sqf_list(const Poly& a) {
  if (a.coeffs.empty()) return {mpq_class(0), {}};
  // The leading coefficient is split off first and the rest works on the monic polynomial. A
  // constant has no factors, only this coefficient.
  SqfFactors out{a.coeffs.back(), {}};
  if (a.coeffs.size() == 1) return out;
  const Poly f = monic(a);
  const Poly d = poly_diff(f);
  const Poly g = poly_gcd(f, d);
  Poly w = poly_divmod(f, g.coeffs).first;
  Poly y = poly_divmod(d, g.coeffs).first;
  // Yun's algorithm: z = y - w' shares with w exactly the factors of multiplicity k. For (x -
  // 1)**2 * (x + 2), w is x**2 + x - 2, y is 3x + 3 and z is x + 2, so k = 1 yields x + 2. Then w
  // is x - 1 and z is 0, and k = 2 yields x - 1.
  Poly z = poly_add(y, poly_neg(poly_diff(w)).coeffs);
  std::uint32_t k = 1;
  while (w.coeffs.size() >= 2 && !work_stopped()) {
    Poly h = poly_gcd(w, z);
    // A constant divisor means that no factor has multiplicity k, so that k is skipped in the
    // list.
    if (h.coeffs.size() >= 2) out.factors.emplace_back(h, k);
    w = poly_divmod(w, h.coeffs).first;
    y = poly_divmod(z, h.coeffs).first;
    z = poly_add(y, poly_neg(poly_diff(w)).coeffs);
    ++k;
  }
  return out;
}

// Each coefficient of the product is one canonical sum of all its products
// (the same sum as adding them one at a time, without re-sorting a growing
// sum per product).
std::vector<SymExpr> coeff_list_mul(const std::vector<SymExpr>& u, const std::vector<SymExpr>& v) {
  // Both lists must be non-empty for this length to hold; expr_coeffs returns at least one entry
  // whenever it succeeds. If the budget refuses the work, the zeros made here are the result.
  std::vector<SymExpr> r(u.size() + v.size() - 1);
  if (!spend_work(u.size() * v.size() * kExpressionStep, WorkKind::Polynomial)) return r;
  std::vector<std::vector<SymExpr>> terms(r.size());
  for (std::size_t i = 0; i < u.size(); ++i)
    for (std::size_t j = 0; j < v.size(); ++j) terms[i + j].push_back(mul_pair(u[i], v[j]));
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = make_add(std::move(terms[k]));
  return r;
}

std::optional<std::vector<SymExpr>> expr_coeffs(const SymExpr& e, std::string_view generator) {
  // Anything free of the generator is a constant term, even a function such as sin(y). Past this
  // line a symbol can only be the generator itself.
  if (!has_symbol(e, generator)) return std::vector<SymExpr>{e};
  if (e.is(SymKind::Symbol)) return std::vector<SymExpr>{SymExpr(), SymExpr::integer(1)};
  if (e.is_add()) {
    std::vector<std::vector<SymExpr>> terms(1);
    for (const SymExpr& t : e.operands()) {
      std::optional<std::vector<SymExpr>> l = expr_coeffs(t, generator);
      if (!l) return std::nullopt;
      if (l->size() > terms.size()) terms.resize(l->size());
      // Terms are gathered by degree and summed once at the end. The top sum may cancel: (x +
      // 1)**2 - x**2 gives 1, 2, 0, so callers trim.
      for (std::size_t k = 0; k < l->size(); ++k) terms[k].push_back(std::move((*l)[k]));
    }
    std::vector<SymExpr> acc;
    acc.reserve(terms.size());
    for (std::vector<SymExpr>& t : terms) acc.push_back(make_add(std::move(t)));
    return acc;
  }
  if (e.is_mul()) {
    std::vector<SymExpr> acc{SymExpr::integer(1)};
    for (const SymExpr& f : e.operands()) {
      std::optional<std::vector<SymExpr>> l = expr_coeffs(f, generator);
      if (!l) return std::nullopt;
      acc = coeff_list_mul(acc, *l);
    }
    return acc;
  }
  if (e.is_pow() && e.exponent().is_integer()) {
    const mpq_class& n = e.exponent().number();
    // Negative powers are not polynomials, and the upper bound limits the loop below. Fractional
    // or symbolic exponents fall through to the final return.
    if (sgn(n) < 0 || n > kMaxPolyExponent) return std::nullopt;
    std::optional<std::vector<SymExpr>> b = expr_coeffs(e.base(), generator);
    if (!b) return std::nullopt;
    std::vector<SymExpr> acc{SymExpr::integer(1)};
    const long times = n.get_num().get_si();
    for (long i = 0; i < times && !work_stopped(); ++i) acc = coeff_list_mul(acc, *b);
    return acc;
  }
  return std::nullopt;
}

std::expected<Poly, NotPoly> expr_to_poly(const SymExpr& e, std::string_view generator) {
  std::optional<std::vector<SymExpr>> l = expr_coeffs(e, generator);
  if (!l) return std::unexpected(NotPoly::NotPolynomial);
  Coeffs c;
  c.reserve(l->size());
  for (const SymExpr& x : *l) {
    // A coefficient such as a in a*x fails here, which the caller can tell apart from an
    // expression that is no polynomial at all.
    if (!x.is_number()) return std::unexpected(NotPoly::CoefficientNotNumber);
    c.push_back(x.number());
  }
  return poly_from_coeffs(std::move(c), std::string(generator));
}

SymExpr poly_as_expr(const Poly& p) {
  std::vector<SymExpr> terms;
  const SymExpr g = SymExpr::symbol(p.generator);
  const auto term = [&](SymExpr a, std::size_t k) {
    terms.push_back(make_mul({std::move(a), make_pow(g, SymExpr::integer(static_cast<long>(k)))}));
  };
  // When expression coefficients are present they are used and the rational list is ignored.
  if (p.expr_coeffs) {
    for (std::size_t k = 0; k < p.expr_coeffs->size(); ++k)
      if (!(*p.expr_coeffs)[k].is_zero()) term((*p.expr_coeffs)[k], k);
  } else {
    for (std::size_t k = 0; k < p.coeffs.size(); ++k)
      if (sgn(p.coeffs[k]) != 0) term(SymExpr::number(p.coeffs[k]), k);
  }
  return make_add(std::move(terms));
}

}  // namespace tarnek::symbolic
