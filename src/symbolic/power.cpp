// Canonical powers and elementary functions: exact powers and roots of
// rationals, merged powers of powers, products and exp, and the functions'
// exact values and symmetries.
#include <climits>
#include <cstdint>

#include "symbolic/budget.h"
#include "symbolic/canonical.h"

namespace tarnek::symbolic {

namespace {

// long is 64 bits on every platform this builds for.
static_assert(sizeof(long) == 8);
// GMP answers for a signed long, which the assertion above pins to 64 bits.
bool fits_int64(const mpz_class& z) { return mpz_fits_slong_p(z.get_mpz_t()) != 0; }
// z must have passed fits_int64; mpz_get_si would otherwise hand back truncated low bits.
std::int64_t to_int64(const mpz_class& z) { return mpz_get_si(z.get_mpz_t()); }

// mpz_sizeinbase reports 1 for zero, hence the separate case. The sign does not count.
std::uint64_t bits_of(const mpz_class& z) { return sgn(z) == 0 ? 0 : mpz_sizeinbase(z.get_mpz_t(), 2); }

// Whether z**e stays within the size the algebra computes exactly.
bool power_fits(const mpz_class& z, std::uint64_t e) {
  // A number of l bits is at least 2**(l-1), so its power has more than (l-1)*e bits. For 10, l is
  // 4 and e may reach kMaxPowerBits / 3. Dividing the limit avoids a product that could overflow.
  const std::uint64_t l = bits_of(abs(z));
  // This also keeps l - 1 from being a zero divisor below.
  if (l <= 1) return true;  // 0 and +-1
  return e <= kMaxPowerBits / (l - 1);
}

mpz_class pow_z(const mpz_class& z, std::uint64_t e) {
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), z.get_mpz_t(), e);
  return r;
}

// r**e for e >= 0 exactly, or none (and the size noted) when too large.
std::optional<mpq_class> pow_q(const mpq_class& r, std::uint64_t e) {
  if (!power_fits(r.get_num(), e) || !power_fits(r.get_den(), e)) {
    note_number_too_large();
    return std::nullopt;
  }
  mpq_class out;
  // Powers of coprime numbers stay coprime and the denominator stays positive, so out needs no
  // canonicalize().
  out.get_num() = pow_z(r.get_num(), e);
  out.get_den() = pow_z(r.get_den(), e);
  return out;
}

// r**k for any signed k (r != 0 when k < 0).
std::optional<mpq_class> pow_signed(const mpq_class& r, std::int64_t k) {
  if (k >= 0) return pow_q(r, static_cast<std::uint64_t>(k));
  const mpq_class inv = 1 / r;
  // Negating k directly would overflow for the smallest int64. With k = -2**63, -(k + 1) is 2**63
  // - 1, and the unsigned + 1 gives 2**63.
  return pow_q(inv, static_cast<std::uint64_t>(-(k + 1)) + 1);
}

bool is_even_integer(const SymExpr& x) { return x.is_integer() && mpz_even_p(x.number().get_num_mpz_t()) != 0; }

const mpq_class kHalf(1, 2);

}  // namespace

// Splits a positive n into (a, b) with n = a**q * b. For n = 72, q = 2: p = 2 takes out 4 and
// leaves 18, p = 3 takes out 9 and leaves 2, giving (6, 2). The trial division is bounded, so b
// may still hold the q-th power of a large prime beside other factors.
std::pair<mpz_class, mpz_class> extract_power(const mpz_class& n, unsigned long q) {
  mpz_class a = 1, b = n;
  mpz_class pq;
  // Composite p do no harm: once 2**q no longer divides b, neither does 4**q. The bound p*p <= b
  // tightens as b shrinks.
  for (unsigned long p = 2; p < 100000 && mpz_class(p) * p <= b; ++p) {
    // p**q must divide b, so once p**q exceeds b no later p can.
    if (q >= bits_of(b)) break;
    mpz_ui_pow_ui(pq.get_mpz_t(), p, q);
    if (pq > b) break;
    while (mpz_divisible_p(b.get_mpz_t(), pq.get_mpz_t())) {
      mpz_divexact(b.get_mpz_t(), b.get_mpz_t(), pq.get_mpz_t());
      a *= p;
    }
  }
  mpz_class w;
  // Catches a remainder that is itself a perfect power of a base beyond the trial range, such as
  // 100003**2 with q = 2.
  if (mpz_root(w.get_mpz_t(), b.get_mpz_t(), q) != 0) {
    a *= w;
    b = 1;
  }
  return {a, b};
}

// r**s as an exact canonical value, or none when it has to stay symbolic: a negative base under a
// fractional exponent, or numbers past the size limits. make_pow then keeps the power unevaluated.
std::optional<SymExpr> exact_power(const mpq_class& r, const mpq_class& s) {
  if (s.get_den() == 1) {
    const mpz_class& e = s.get_num();
    if (!fits_int64(e)) return std::nullopt;
    const std::int64_t k = to_int64(e);
    if (sgn(r) == 0) {
      if (k > 0) return SymExpr();
      if (k < 0) return SymExpr::zoo();
      return SymExpr::integer(1);
    }
    std::optional<mpq_class> v = pow_signed(r, k);
    if (!v) return std::nullopt;
    return SymExpr::number(std::move(*v));
  }
  const mpz_class& p = s.get_num();
  const mpz_class& q = s.get_den();
  if (sgn(r) == 0) return sgn(p) > 0 ? SymExpr() : SymExpr::zoo();
  if (sgn(r) < 0) return std::nullopt;
  if (!mpz_fits_uint_p(q.get_mpz_t())) return std::nullopt;
  if (bits_of(r.get_num()) > kMaxRootBits || bits_of(r.get_den()) > kMaxRootBits) return std::nullopt;
  const unsigned long qi = mpz_get_ui(q.get_mpz_t());
  mpz_class k;
  // Splits p/q into a whole part k and a rest t/q with 0 < t < q; rounding down keeps t positive
  // for negative p too. 12**(-3/2) has k = -2 and t = 1, so it is 1/144 * sqrt(12); pulling 2 out
  // of the root gives 1/72 * sqrt(3).
  mpz_fdiv_q(k.get_mpz_t(), p.get_mpz_t(), q.get_mpz_t());
  const mpz_class t = p - k * q;
  if (!fits_int64(k)) return std::nullopt;
  std::optional<mpq_class> c = pow_signed(r, to_int64(k));
  if (!c) return std::nullopt;
  auto [an, bn] = extract_power(r.get_num(), qi);
  auto [ad, bd] = extract_power(r.get_den(), qi);
  mpq_class pulled(an, ad);
  pulled.canonicalize();
  // a_n**q divides n, so this power is no larger than r itself.
  *c *= *pow_q(pulled, mpz_get_ui(t.get_mpz_t()));
  mpq_class e(t, q);
  e.canonicalize();
  std::vector<SymExpr> left;
  // Built raw because make_pow would call exact_power again on the same base and exponent without
  // end.
  if (bn != 1) left.push_back(SymExpr::raw_pow(SymExpr::number(mpq_class(bn)), SymExpr::number(e)));
  // The denominator's leftover root gets the negated exponent, so (3/2)**(1/2) becomes 3**(1/2) *
  // 2**(-1/2).
  if (bd != 1) left.push_back(SymExpr::raw_pow(SymExpr::number(mpq_class(bd)), SymExpr::number(-e)));
  if (left.empty()) return SymExpr::number(std::move(*c));
  if (left.size() == 1) return scale_term(*c, std::move(left.front()));
  return scale_term(*c, SymExpr::raw_mul(std::move(left)));
}

// Builds the canonical b**x by trying rules in order. The order matters: nan wins over everything,
// then x = 0 gives 1 even for a zero or zoo base, and past the raw_pow for non-number exponents
// the remaining rules may read x.number().
SymExpr make_pow(SymExpr b, SymExpr x) {
  if (b.is(SymKind::Nan) || x.is(SymKind::Nan)) return SymExpr::nan();
  if (x.is_zero()) return SymExpr::integer(1);
  if (x.is_one()) return b;
  // Powers of E are stored as Exp, so both spellings end in one form.
  if (b.is(SymKind::E)) return apply_function(FunctionKind::Exp, std::move(x));
  if (b.is(SymKind::Zoo)) {
    if (!x.is_number()) return SymExpr::nan();
    return sgn(x.number()) > 0 ? SymExpr::zoo() : SymExpr();
  }
  if (b.is_one()) return SymExpr::integer(1);
  if (!x.is_number()) return SymExpr::raw_pow(std::move(b), std::move(x));
  // An even power makes the absolute value redundant for a real argument.
  if (b.is_function(FunctionKind::Abs) && is_even_integer(x)) return make_pow(b.argument(), std::move(x));
  if (b.is_pow()) {
    const SymExpr& c = b.base();
    const SymExpr& e = b.exponent();
    // sqrt(c**e) with even e is Abs(c)**(e/2), not c**(e/2), as c may be negative: sqrt(x**6)
    // gives Abs(x)**3, while sqrt(x**4) gives Abs(x)**2, which the rule above turns into x**2.
    if (x.number() == kHalf && e.is_integer() && sgn(e.number()) > 0 && is_even_integer(e) && !is_constant(c)) {
      mpq_class half_e = e.number() / 2;
      return make_pow(apply_function(FunctionKind::Abs, c), SymExpr::number(std::move(half_e)));
    }
    // Exponents merge freely only under an integer outer power. (x**3)**(1/2) therefore stays
    // nested.
    if (x.is_integer()) return make_pow(c, mul_pair(e, std::move(x)));
  }
  if (b.is_number()) {
    if (std::optional<SymExpr> v = exact_power(b.number(), x.number())) return std::move(*v);
    // exact_power gives none for a zero base when the exponent exceeds int64; the sign alone still
    // decides the result.
    if (b.is_zero()) return sgn(x.number()) > 0 ? SymExpr() : SymExpr::zoo();
  }
  if (x.is_integer() && b.is_function(FunctionKind::Exp))
    return apply_function(FunctionKind::Exp, mul_pair(b.argument(), std::move(x)));
  // An integer power distributes over a product; a fractional one is not valid for factors of
  // unknown sign, so sqrt(x*y) stays whole.
  if (x.is_integer() && b.is_mul()) {
    std::vector<SymExpr> factors;
    factors.reserve(b.operands().size());
    for (const SymExpr& f : b.operands()) factors.push_back(make_pow(f, x));
    return make_mul(std::move(factors));
  }
  return SymExpr::raw_pow(std::move(b), std::move(x));
}

SymExpr sym_sqrt(SymExpr x) { return make_pow(std::move(x), SymExpr::ratio(1, 2)); }

// sin(k*pi) for the angles with a table value, else none. For k = -1/4 the floor is -1 and r =
// 7/4; taking off 1 leaves 3/4 with sign -1, and mirroring gives 1/4, so the result is -sqrt(2)/2.
std::optional<SymExpr> sin_pi_multiple(const mpq_class& k) {
  mpz_class fl;
  mpq_class half_k = k / 2;
  mpz_fdiv_q(fl.get_mpz_t(), half_k.get_num_mpz_t(), half_k.get_den_mpz_t());
  mpq_class r = k - mpq_class(fl * 2);  // in [0, 2)
  long sign = 1;
  // sin(u + pi) = -sin(u) folds the second half turn onto the first.
  if (r >= 1) {
    r -= 1;
    sign = -1;
  }
  // sin(pi - u) = sin(u) brings r into [0, 1/2], the range the table covers.
  if (r > kHalf) r = 1 - r;
  SymExpr value;
  if (sgn(r) == 0) {
    value = SymExpr();
  } else if (r == mpq_class(1, 6)) {
    value = SymExpr::ratio(1, 2);
  } else if (r == mpq_class(1, 4)) {
    value = make_mul({sym_sqrt(SymExpr::integer(2)), SymExpr::ratio(1, 2)});
  } else if (r == mpq_class(1, 3)) {
    value = make_mul({sym_sqrt(SymExpr::integer(3)), SymExpr::ratio(1, 2)});
  } else if (r == kHalf) {
    value = SymExpr::integer(1);
  } else {
    return std::nullopt;
  }
  return make_mul({SymExpr::integer(sign), std::move(value)});
}

// In a sum, the first term that is not a number decides, so a constant term does not affect the
// answer.
bool looks_negative(const SymExpr& x) {
  if (sgn(split_coeff(x).first) < 0) return true;
  if (!x.is_add()) return false;
  for (const SymExpr& t : x.operands())
    if (!t.is_number()) return sgn(split_coeff(t).first) < 0;
  return false;
}

// Gives -x when x should be rewritten through its negation, else none. odd, even and Abs recurse
// on the result, so this choice must not flip back and forth.
std::optional<SymExpr> extract_minus(const SymExpr& x) {
  if (!looks_negative(x)) return std::nullopt;
  SymExpr m = make_mul({SymExpr::integer(-1), x});
  // Both x and -x can look negative when negation reorders a sum. Accepting just the smaller of
  // the two in cmp_expr order lets the recursion stop.
  if (looks_negative(m) && cmp_expr(m, x) > 0) return std::nullopt;
  return m;
}

namespace {

// The rational k with x = k*pi, for pi, c*pi and 0.
std::optional<mpq_class> pi_multiple(const SymExpr& x) {
  if (x.is(SymKind::Pi)) return mpq_class(1);
  if (x.is_zero()) return mpq_class(0);
  // Relies on a product keeping its number as the first operand.
  if (x.is_mul() && x.operands().size() == 2 && x.operands()[0].is_number() && x.operands()[1].is(SymKind::Pi))
    return x.operands()[0].number();
  return std::nullopt;
}

SymExpr generic(FunctionKind kind, SymExpr x) { return SymExpr::raw_function(kind, std::move(x)); }

// Uses f(-u) = -f(u). Going back through apply_function gives u its own special values.
SymExpr odd(FunctionKind kind, SymExpr x) {
  if (std::optional<SymExpr> m = extract_minus(x)) return neg_expr(apply_function(kind, std::move(*m)));
  return generic(kind, std::move(x));
}

SymExpr even(FunctionKind kind, SymExpr x) {
  if (std::optional<SymExpr> m = extract_minus(x)) return apply_function(kind, std::move(*m));
  return generic(kind, std::move(x));
}

SymExpr half_pi() { return div_expr(SymExpr::pi(), SymExpr::integer(2)); }
SymExpr quarter_pi() { return div_expr(SymExpr::pi(), SymExpr::integer(4)); }

SymExpr trigonometric(FunctionKind kind, SymExpr x) {
  if (std::optional<mpq_class> k = pi_multiple(x)) {
    std::optional<SymExpr> s = sin_pi_multiple(*k);
    // cos(k*pi) is sin((k + 1/2)*pi). The table angles map onto each other under 1/2 - r, so s and
    // c are known together or not at all.
    std::optional<SymExpr> c = sin_pi_multiple(*k + kHalf);
    if (s && c) {
      switch (kind) {
        case FunctionKind::Sin:
          return std::move(*s);
        case FunctionKind::Cos:
          return std::move(*c);
        case FunctionKind::Tan:
          // A vanishing denominator marks a pole: tan(pi/2) has c = 0 and becomes zoo instead of
          // reaching div_expr.
          return c->is_zero() ? SymExpr::zoo() : div_expr(std::move(*s), std::move(*c));
        case FunctionKind::Sec:
          return c->is_zero() ? SymExpr::zoo() : div_expr(SymExpr::integer(1), std::move(*c));
        case FunctionKind::Csc:
          return s->is_zero() ? SymExpr::zoo() : div_expr(SymExpr::integer(1), std::move(*s));
        default:  // cot
          return s->is_zero() ? SymExpr::zoo() : div_expr(std::move(*c), std::move(*s));
      }
    }
  }
  if (kind == FunctionKind::Cos || kind == FunctionKind::Sec) return even(kind, std::move(x));
  return odd(kind, std::move(x));
}

}  // namespace

// Returns the exact value where a rule knows one, otherwise a raw function node after normalising
// the argument's sign. Undefined arguments are settled first, so the rules below need not consider
// them.
SymExpr apply_function(FunctionKind kind, SymExpr x) {
  if (x.is(SymKind::Zoo))
    return kind == FunctionKind::Log || kind == FunctionKind::Abs ? SymExpr::zoo() : SymExpr::nan();
  if (x.is(SymKind::Nan)) return SymExpr::nan();
  switch (kind) {
    case FunctionKind::Sin:
    case FunctionKind::Cos:
    case FunctionKind::Tan:
    case FunctionKind::Sec:
    case FunctionKind::Csc:
    case FunctionKind::Cot:
      return trigonometric(kind, std::move(x));
    case FunctionKind::Asin:
      if (x.is_zero()) return SymExpr();
      if (x.is_one()) return half_pi();
      if (x.is_number(-1)) return neg_expr(half_pi());
      return odd(kind, std::move(x));
    case FunctionKind::Acos:
      if (x.is_zero()) return half_pi();
      if (x.is_one()) return SymExpr();
      if (x.is_number(-1)) return SymExpr::pi();
      // acos is neither odd nor even, so its argument keeps its sign.
      return generic(kind, std::move(x));
    case FunctionKind::Atan:
      if (x.is_zero()) return SymExpr();
      if (x.is_one()) return quarter_pi();
      if (x.is_number(-1)) return neg_expr(quarter_pi());
      return odd(kind, std::move(x));
    case FunctionKind::Sinh:
    case FunctionKind::Tanh:
      if (x.is_zero()) return SymExpr();
      return odd(kind, std::move(x));
    case FunctionKind::Cosh:
      if (x.is_zero()) return SymExpr::integer(1);
      return even(kind, std::move(x));
    case FunctionKind::Exp:
      if (x.is_zero()) return SymExpr::integer(1);
      if (x.is_one()) return SymExpr::e();
      if (x.is_function(FunctionKind::Log)) return x.argument();
      return generic(kind, std::move(x));
    case FunctionKind::Log:
      if (x.is_one()) return SymExpr();
      if (x.is_zero()) return SymExpr::zoo();
      if (x.is(SymKind::E)) return SymExpr::integer(1);
      if (x.is_function(FunctionKind::Exp)) return x.argument();
      return generic(kind, std::move(x));
    case FunctionKind::Abs:
      if (x.is_number()) return SymExpr::number(abs(x.number()));
      if (std::optional<SymExpr> m = extract_minus(x)) return apply_function(kind, std::move(*m));
      if (x.is_function(FunctionKind::Abs)) return x;
      // An even power of a real base cannot be negative, so Abs adds nothing.
      if (x.is_pow() && is_even_integer(x.exponent())) return x;
      return generic(kind, std::move(x));
  }
  return generic(kind, std::move(x));
}

}  // namespace tarnek::symbolic
