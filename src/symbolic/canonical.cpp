// Canonical sums and products. Like terms and equal bases are gathered in
// maps ordered by cmp_expr, so a sum or product of n items costs O(n log n)
// comparisons, never a scan per item.
#include <algorithm>
#include <map>

#include "symbolic/budget.h"
#include "symbolic/canonical.h"

namespace tarnek::symbolic {

namespace {

// Items with nested sums (or products) replaced by their operands.
std::vector<SymExpr> flatten(std::vector<SymExpr> items, SymKind nested) {
  bool any = false;
  for (const SymExpr& x : items)
    if (x.is(nested)) any = true;
  // With nothing nested the list is handed back without copying its elements.
  if (!any) return items;
  std::vector<SymExpr> out;
  out.reserve(items.size() * 2);
  for (SymExpr& x : items) {
    if (x.is(nested)) {
      // One level is enough: in normal form an Add holds no Add and a Mul no Mul.
      for (const SymExpr& y : x.operands()) out.push_back(y);
    } else {
      out.push_back(std::move(x));
    }
  }
  return out;
}

bool any_of_kind(const std::vector<SymExpr>& items, SymKind kind) {
  return std::any_of(items.begin(), items.end(), [kind](const SymExpr& x) { return x.is(kind); });
}

void sort_stable(std::vector<SymExpr>& items) { std::stable_sort(items.begin(), items.end(), ExprLess{}); }

// A coefficient distributed over the terms of a sum.
SymExpr distribute(const mpq_class& c, const SymExpr& sum) {
  std::vector<SymExpr> terms;
  terms.reserve(sum.operands().size());
  // Goes through make_mul because t may carry its own coefficient: 3 times (2*x + 5) gives 6*x +
  // 15.
  for (const SymExpr& t : sum.operands()) terms.push_back(make_mul({SymExpr::number(c), t}));
  return make_add(std::move(terms));
}

}  // namespace

std::pair<mpq_class, SymExpr> split_coeff(const SymExpr& x) {
  if (x.is_number()) return {x.number(), SymExpr::integer(1)};
  if (x.is_mul() && x.operands().front().is_number()) {
    const auto& f = x.operands();
    // A Mul needs two or more factors, so a lone remaining one is returned bare: 3*x splits into
    // (3, x), but 3*x*y into (3, x*y).
    if (f.size() == 2) return {f[0].number(), f[1]};
    return {f[0].number(), SymExpr::raw_mul(std::vector<SymExpr>(f.begin() + 1, f.end()))};
  }
  return {mpq_class(1), x};
}

SymExpr scale_term(const mpq_class& c, SymExpr rest) {
  if (sgn(c) == 0) return SymExpr();
  if (rest.is_one()) return SymExpr::number(c);
  if (c == 1) return rest;
  if (rest.is_add()) return distribute(c, rest);
  if (rest.is_mul()) {
    std::vector<SymExpr> factors;
    factors.reserve(rest.operands().size() + 1);
    factors.push_back(SymExpr::number(c));
    // The factors of rest are already combined and sorted, so putting the coefficient in front
    // keeps the normal form without another make_mul.
    factors.insert(factors.end(), rest.operands().begin(), rest.operands().end());
    return SymExpr::raw_mul(std::move(factors));
  }
  return SymExpr::raw_mul({SymExpr::number(c), std::move(rest)});
}

SymExpr make_add(std::vector<SymExpr> terms) {
  terms = flatten(std::move(terms), SymKind::Add);
  if (any_of_kind(terms, SymKind::Nan)) return SymExpr::nan();
  const auto zoos = std::count_if(terms.begin(), terms.end(), [](const SymExpr& x) { return x.is(SymKind::Zoo); });
  // Two infinities may cancel, so their sum is undefined; a single one absorbs the other terms.
  if (zoos >= 2) return SymExpr::nan();
  if (zoos == 1) return SymExpr::zoo();

  mpq_class constant(0);
  std::map<SymExpr, mpq_class, ExprLess> like;
  for (const SymExpr& t : terms) {
    if (t.is_number()) {
      constant += t.number();
      continue;
    }
    // Terms are keyed by what is left without the coefficient: 2*x, 3*x and -5*x share the key x,
    // their coefficients add up to 0, and the term is dropped below.
    auto [c, rest] = split_coeff(t);
    auto [it, fresh] = like.try_emplace(std::move(rest), 0);
    it->second += c;
  }
  std::vector<SymExpr> out;
  out.reserve(like.size() + 1);
  if (sgn(constant) != 0) out.push_back(SymExpr::number(constant));
  for (auto& [rest, c] : like)
    if (sgn(c) != 0) out.push_back(scale_term(c, rest));
  if (out.empty()) return SymExpr();
  if (out.size() == 1) return std::move(out.front());
  // The map ordered the terms without their coefficients, while a sum is ordered by whole terms,
  // so they are sorted again.
  sort_stable(out);
  return SymExpr::raw_add(std::move(out));
}

SymExpr make_mul(std::vector<SymExpr> factors) {
  factors = flatten(std::move(factors), SymKind::Mul);
  if (any_of_kind(factors, SymKind::Nan)) return SymExpr::nan();
  // This has to come before the plain zero test: 0 times zoo is nan, not 0.
  if (any_of_kind(factors, SymKind::Zoo)) {
    for (const SymExpr& f : factors)
      if (f.is_zero()) return SymExpr::nan();
    return SymExpr::zoo();
  }
  for (const SymExpr& f : factors)
    if (f.is_zero()) return SymExpr();

  mpq_class coeff(1);
  std::map<SymExpr, std::vector<SymExpr>, ExprLess> bases;
  for (const SymExpr& f : factors) {
    if (f.is_number()) {
      coeff *= f.number();
    } else if (f.is_function(FunctionKind::Exp)) {
      // Filing exp(a) under the base E makes exp(x)*E**2 one power, E**(2 + x).
      bases[SymExpr::e()].push_back(f.argument());
    } else if (f.is_pow()) {
      bases[f.base()].push_back(f.exponent());
    } else {
      bases[f].push_back(SymExpr::integer(1));
    }
  }

  std::vector<SymExpr> out;
  out.reserve(bases.size());
  for (auto& [base, exponents] : bases) {
    // Exponents of equal bases add up: x**2 and x**-2 give x**0, which is 1 and goes into coeff as
    // a number.
    SymExpr exponent = exponents.size() == 1 ? std::move(exponents.front()) : make_add(std::move(exponents));
    SymExpr p = make_pow(base, std::move(exponent));
    if (p.is_number()) {
      coeff *= p.number();
    } else if (p.is_mul()) {
      // A combined power can release a number: three factors 2**(1/2) make 2**(3/2), which may
      // come back as 2*2**(1/2). Its number joins coeff, so the product keeps at most one.
      for (const SymExpr& g : p.operands()) {
        if (g.is_number()) {
          coeff *= g.number();
        } else {
          out.push_back(g);
        }
      }
    } else if (p.is(SymKind::Zoo)) {
      return SymExpr::zoo();
    } else {
      out.push_back(std::move(p));
    }
  }
  if (sgn(coeff) == 0) return SymExpr();
  // Only records the excess in the active scope; the product is still built and returned, and the
  // scope later turns it into a refusal.
  if (mpz_sizeinbase(coeff.get_num_mpz_t(), 2) > kMaxPowerBits ||
      mpz_sizeinbase(coeff.get_den_mpz_t(), 2) > kMaxPowerBits)
    note_number_too_large();
  if (out.empty()) return SymExpr::number(coeff);
  if (out.size() == 1) {
    if (coeff == 1) return std::move(out.front());
    // Only a lone sum takes the coefficient in: 2*(x + y) becomes 2*x + 2*y, while 2*x*(x + y)
    // stays a product.
    if (out.front().is_add()) return distribute(coeff, out.front());
  }
  sort_stable(out);
  // Inserted after sorting so that the coefficient is the first factor, the only place split_coeff
  // looks for it.
  if (coeff != 1) out.insert(out.begin(), SymExpr::number(coeff));
  return SymExpr::raw_mul(std::move(out));
}

SymExpr mul_pair(SymExpr a, SymExpr b) { return make_mul({std::move(a), std::move(b)}); }

SymExpr add_exprs(SymExpr a, SymExpr b) { return make_add({std::move(a), std::move(b)}); }

SymExpr subtract_exprs(SymExpr a, SymExpr b) { return make_add({std::move(a), neg_expr(std::move(b))}); }

SymExpr neg_expr(SymExpr x) { return make_mul({SymExpr::integer(-1), std::move(x)}); }

SymExpr div_expr(SymExpr a, SymExpr b) {
  // With b = 0 the power is zoo, so 0/0 comes out of make_mul as nan and any other number over 0
  // as zoo.
  return make_mul({std::move(a), make_pow(std::move(b), SymExpr::integer(-1))});
}

}  // namespace tarnek::symbolic
