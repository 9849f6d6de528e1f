#include "capability/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "capability/float_core.h"
#include "engine/typed_wholes.h"
#include "runtime/bignum.h"

namespace tarnek {

std::unexpected<PyError> beyond_float_range() { return value_error(std::string(kBeyondFloatRange)); }

Result<double> shown_float(const mpq_class& q) {
  const Result<double> x = rational_to_double(q);
  if (!x) return beyond_float_range();
  return *x;
}

double ShownFloats::operator()(const mpq_class& q) {
  const Result<double> x = rational_to_double(q);
  if (x) return *x;
  if (!failure_) failure_ = refuse(kBeyondFloatRange).error();
  return 0.0;
}

std::vector<double> ShownFloats::operator()(std::span<const mpq_class> values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const mpq_class& q : values) out.push_back((*this)(q));
  return out;
}

Result<void> ShownFloats::status() const {
  if (failure_) return std::unexpected(*failure_);
  return work_within_limit();
}

std::unexpected<PyError> non_finite_number() { return value_error("every number must be finite"); }

Result<mpq_class> finite_rational(double x) {
  if (!std::isfinite(x)) return refuse("every number must be finite");
  return decimal_rational(x);
}

namespace {

constexpr std::int64_t kTenTo[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000};

// A finite double's shortest decimal text as an integer times a power of
// ten: x reads as mantissa * 10^exponent.
struct DecimalParts {
  std::int64_t mantissa = 0;
  int exponent = 0;
};

// The decimal m / 10^k with the fewest places k that reads back as x: the
// number of x's shortest text whenever a step of 10^-k is wider than x's own
// spacing, which |m| < 2^51 ensures (no other decimal of k places, and none
// of fewer digits, reads back as x). The product x * 10^k is within a
// quarter of m's distance from x * 10^k, so m is its rounding or a
// neighbour of it.
//
// A decimal c / 10^k that reads back as x lies within |y| 2^-52 of the
// product y (half a spacing of x, scaled, and the product's own rounding),
// and y's nearest integer lies at least as near: a fraction of y farther
// from it than |y| 2^-50 rules k out without a division.
std::optional<DecimalParts> few_places(double x) {
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  constexpr double kBound = 2251799813685248.0;  // 2^51
  for (int k = 0; k < 9; ++k) {
    const double y = x * kPowers[k];
    if (!(std::fabs(y) < kBound)) return std::nullopt;
    const double nearest = std::nearbyint(y);
    if (std::fabs(y - nearest) > std::fabs(y) * 0x1p-50) continue;
    const auto m = static_cast<std::int64_t>(nearest);
    for (std::int64_t c : {m, m - 1, m + 1})
      if (static_cast<double>(c) / kPowers[k] == x) return DecimalParts{c, -k};
  }
  return std::nullopt;
}

// The one reading of a double as its decimal text, which every exact number
// of an input goes through: few places at once, otherwise the shortest
// round-trip digits.
DecimalParts decimal_parts(double x) {
  // Below 2^53 a whole double is its own shortest decimal.
  if (std::fabs(x) < 0x1p53 && x == std::trunc(x)) return {static_cast<std::int64_t>(x), 0};
  if (const std::optional<DecimalParts> d = few_places(x)) return *d;
  // Shortest round-trip digits in scientific form: "d.ddde+XX", at most 17
  // digits, so the mantissa fits.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  DecimalParts out;
  int digits = 0;
  const char* p = buf;
  for (; p != r.ptr && *p != 'e'; ++p)
    if (*p != '.') {
      out.mantissa = out.mantissa * 10 + (*p - '0');
      ++digits;
    }
  int exponent = 0;
  if (p != r.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
  out.exponent = exponent - (digits - 1);
  if (std::signbit(x)) out.mantissa = -out.mantissa;
  return out;
}

}  // namespace

mpq_class decimal_rational(double x) {
  if (!std::isfinite(x)) return 0;
  if (TypedWholesInScope::typed_whole(x)) {
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), x);
    return q;
  }
  const DecimalParts d = decimal_parts(x);
  if (d.exponent == 0) return mpq_class(static_cast<long>(d.mantissa));
  mpq_class q;
  if (d.exponent < 0 && d.exponent >= -18) {
    mpq_set_si(q.get_mpq_t(), static_cast<long>(d.mantissa), static_cast<unsigned long>(kTenTo[-d.exponent]));
    q.canonicalize();
    return q;
  }
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(d.exponent)));
  if (d.exponent > 0) {
    ten_power *= static_cast<long>(d.mantissa);
    return mpq_class(ten_power);
  }
  mpq_set_si(q.get_mpq_t(), static_cast<long>(d.mantissa), 1);
  q /= ten_power;
  return q;
}

double scaled_to_double(std::int64_t scaled, int scale) {
  // Every power of ten up to 10^22 is a double: with a numerator of at most
  // 53 bits one IEEE division rounds the exact quotient.
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  if (scaled >= -kExact && scaled <= kExact) return static_cast<double>(scaled) / static_cast<double>(kTenTo[scale]);
  mpq_class q(mpz_class(static_cast<long>(scaled)), mpz_class(static_cast<long>(kTenTo[scale])));
  q.canonicalize();
  return *rational_to_double(q);
}

Result<std::vector<mpq_class>> finite_rationals(std::span<const double> xs) {
  std::vector<mpq_class> out;
  out.reserve(xs.size());
  for (double x : xs) out.push_back(PY_Q(finite_rational(x)));
  return out;
}

std::vector<mpq_class> decimal_rationals(std::span<const double> xs) {
  std::vector<mpq_class> out;
  out.reserve(xs.size());
  for (double x : xs) out.push_back(decimal_rational(x));
  return out;
}

Wide wide_of(const mpq_class& q) {
  if (sgn(q) == 0) return Wide(0.0);
  const mpz_class num = abs(q.get_num());
  const mpz_class& den = q.get_den();
  // |q| = (num / (den 2^k)) 2^k with the first factor in [1, 2), rounded
  // once to a double.
  const auto k = static_cast<std::int64_t>(bit_length(num)) - static_cast<std::int64_t>(bit_length(den));
  mpz_class n = num, d = den;
  if (k >= 0) {
    mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  } else {
    mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(-k));
  }
  const Wide w = ldexp(Wide(*ratio_to_double(n, d)), k);
  return sgn(q) < 0 ? -w : w;
}

bool nearly_cancel(double a, double b) {
  count_ops(2);
  return std::fabs(a - b) < kNearlyCancels * std::fmax(std::fabs(a), std::fabs(b));
}

Wide input_difference(double a, double b) {
  if (!nearly_cancel(a, b)) return Wide(a) - Wide(b);
  count_ops(1);
  return wide_of(decimal_rational(a) - decimal_rational(b));
}

double float_or_infinity(const mpq_class& q) {
  const Result<double> x = rational_to_double(q);
  if (x) return *x;
  return sgn(q) < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double rel_err(double a, double b) {
  count_ops(1);
  const double d = std::fabs(a - b);
  const double m = largest({1.0, std::fabs(a), std::fabs(b)});
  count_ops(1);
  return d / m;
}

std::optional<DecimalWords> decimal_words(std::span<const double> xs, std::int64_t bound) {
  constexpr int kMostDecimals = 18;
  std::vector<DecimalParts> parts;
  parts.reserve(xs.size());
  int decimals = 0;
  for (double x : xs) {
    if (!std::isfinite(x) || TypedWholesInScope::typed_whole(x)) return std::nullopt;
    const DecimalParts& d = parts.emplace_back(decimal_parts(x));
    if (d.mantissa != 0) decimals = std::max(decimals, -d.exponent);
    if (decimals > kMostDecimals) return std::nullopt;
  }
  DecimalWords out;
  out.decimals = decimals;
  out.words.reserve(xs.size());
  for (const DecimalParts& d : parts) {
    // |mantissa| · 10^k, refused past `bound` (10^19 passes 64 bits).
    std::int64_t v = d.mantissa < 0 ? -d.mantissa : d.mantissa;
    const int k = decimals + d.exponent;
    if (v != 0 && (k > 18 || __builtin_mul_overflow(v, kTenTo[k], &v) || v > bound)) return std::nullopt;
    out.words.push_back(d.mantissa < 0 ? -v : v);
  }
  return out;
}

double rel_diff(double a, double b) {
  count_ops(1);
  const double d = std::fabs(a - b);
  if (is_at_most(d, 1e-15)) return 0.0;
  const double m = largest({std::fabs(a), std::fabs(b)});
  count_ops(1);
  return d / m;
}

double worst(std::span<const double> terms) {
  double out = 0.0;
  for (const double t : terms) {
    if (std::isnan(t)) return t;
    out = std::fmax(out, t);
  }
  return out;
}

double worst(std::initializer_list<double> terms) {
  return worst(std::span<const double>(terms.begin(), terms.size()));
}

}  // namespace tarnek
