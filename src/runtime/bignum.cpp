#include "runtime/bignum.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tarnek {

bool mpz_fits_int64(const mpz_class& n) {
  // mpz_fits_slong_p is exact where long is 64 bits.
  static_assert(sizeof(long) == sizeof(std::int64_t));
  return mpz_fits_slong_p(n.get_mpz_t()) != 0;
}

PyValue int_from_bigint(const mpz_class& n) {
  if (mpz_fits_int64(n)) return PyValue(static_cast<std::int64_t>(mpz_get_si(n.get_mpz_t())));
  return PyValue::adopt(PyKind::BigInt, new BigIntObject(n));
}

PyValue int_from_bigint(mpz_class&& n) {
  if (mpz_fits_int64(n)) return PyValue(static_cast<std::int64_t>(mpz_get_si(n.get_mpz_t())));
  return PyValue::adopt(PyKind::BigInt, new BigIntObject(std::move(n)));
}

PyValue fraction_value(mpq_class q) {
  q.canonicalize();
  return PyValue::adopt(PyKind::Fraction, new FractionObject(std::move(q)));
}

std::optional<mpz_class> to_bigint(const PyValue& v) {
  if (v.is_small_int()) return mpz_class(static_cast<long>(v.get_int()));
  if (v.is_bigint()) return bigint_of(v);
  return std::nullopt;
}

std::optional<mpq_class> value_to_rational(const PyValue& v) {
  if (v.is_small_int()) return mpq_class(static_cast<long>(v.get_int()));
  if (v.is_bigint()) return mpq_class(bigint_of(v));
  if (v.is_fraction()) return fraction_of(v);
  return std::nullopt;
}

PyOr<mpq_class> float_to_ratio(double x) {
  if (std::isnan(x)) return value_error("cannot convert NaN to integer ratio");
  if (std::isinf(x)) return overflow_error();
  int exp = 0;
  double m = std::frexp(x, &exp);  // x = m * 2^exp, 0.5 <= |m| < 1
  // 53 bits of mantissa as an exact integer.
  auto mant = static_cast<std::int64_t>(std::ldexp(m, 53));
  exp -= 53;
  mpq_class q(static_cast<long>(mant));
  if (exp > 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(exp));
  else if (exp < 0)
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-exp));
  q.canonicalize();
  return q;
}

std::uint64_t bit_length(const mpz_class& n) {
  if (sgn(n) == 0) return 0;
  return mpz_sizeinbase(n.get_mpz_t(), 2);
}

namespace {

// Nearest double to n/d for n, d > 0: a quotient with at least two bits below
// the last kept one, then round half to even with the remainder as sticky bit.
PyOr<double> positive_ratio_to_double(const mpz_class& n, const mpz_class& d) {
  const auto nb = static_cast<std::int64_t>(bit_length(n));
  const auto db = static_cast<std::int64_t>(bit_length(d));
  const std::int64_t k = nb - db;  // 2^(k-1) < n/d < 2^(k+1)
  if (k > 1025) return overflow_error();
  if (k < -1078) return 0.0;
  // q = floor(n * 2^s / d) has 55 or 56 bits.
  const std::int64_t s = 55 - k;
  mpz_class num = n, den = d;
  if (s > 0)
    mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(s));
  else if (s < 0)
    mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(-s));
  mpz_class q, r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  const bool sticky = sgn(r) != 0;
  const auto qb = static_cast<std::int64_t>(bit_length(q));
  // The value is q * 2^-s; its top bit has weight 2^(qb - 1 - s).
  const std::int64_t top = qb - 1 - s;
  std::int64_t ulp = top - 52;
  if (ulp < -1074) ulp = -1074;       // gradual underflow
  const std::int64_t drop = ulp + s;  // bits of q below the last kept bit (>= 2)
  if (drop > qb + 1) return 0.0;      // far below half the smallest subnormal
  mpz_class kept;
  mpz_fdiv_q_2exp(kept.get_mpz_t(), q.get_mpz_t(), static_cast<mp_bitcnt_t>(drop));
  mpz_class low;
  mpz_fdiv_r_2exp(low.get_mpz_t(), q.get_mpz_t(), static_cast<mp_bitcnt_t>(drop));
  mpz_class half = 1;
  mpz_mul_2exp(half.get_mpz_t(), half.get_mpz_t(), static_cast<mp_bitcnt_t>(drop - 1));
  const int c = cmp(low, half);
  if (c > 0 || (c == 0 && (sticky || mpz_odd_p(kept.get_mpz_t())))) ++kept;
  const double mant = static_cast<double>(mpz_get_ui(kept.get_mpz_t()));  // <= 2^53, exact
  const double x = std::ldexp(mant, static_cast<int>(ulp));
  if (std::isinf(x)) return overflow_error();
  return x;
}

}  // namespace

PyOr<double> ratio_to_double(const mpz_class& n, const mpz_class& d) {
  const int sn = sgn(n) * sgn(d);
  if (sn == 0) return 0.0;
  if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 53 && mpz_sizeinbase(d.get_mpz_t(), 2) <= 53) {
    // Both exact as doubles: one IEEE division rounds correctly.
    return mpz_get_d(n.get_mpz_t()) / mpz_get_d(d.get_mpz_t());
  }
  mpz_class an = abs(n), ad = abs(d);
  PY_TRY(x, positive_ratio_to_double(an, ad));
  return sn < 0 ? -x : x;
}

PyOr<double> bigint_to_double(const mpz_class& n) {
  if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 53) return mpz_get_d(n.get_mpz_t());
  return ratio_to_double(n, mpz_class(1));
}

PyOr<std::string> bigint_repr(const mpz_class& n) {
  const std::uint64_t bits = bit_length(n);
  auto limit_error = [] {
    return value_error(
        "Exceeds the limit (4300 digits) for integer string conversion; use "
        "sys.set_int_max_str_digits() to increase the limit");
  };
  if (bits > 14288) return limit_error();
  std::string text = n.get_str(10);
  if (bits > 14284) {
    const std::size_t digits = text.size() - (text[0] == '-' ? 1 : 0);
    if (digits > 4300) return limit_error();
  }
  return text;
}

}  // namespace tarnek
