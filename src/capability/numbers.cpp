#include "capability/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "capability/float_core.h"
#include "runtime/bignum.h"
#include "runtime/text.h"

namespace tarnek {

std::unexpected<PyError> beyond_float_range() { return value_error(std::string(kBeyondFloatRange)); }

PyOr<double> shown_float(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
  if (!x) return beyond_float_range();
  return *x;
}

double ShownFloats::operator()(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
  if (x) return *x;
  if (!failure_) failure_ = refuse(kBeyondFloatRange).error();
  return 0.0;
}

namespace {

// Below 2^53 a whole double is its own shortest decimal.
constexpr double kWholeLimit = 9007199254740992.0;

bool is_small_whole(double x) { return std::fabs(x) < kWholeLimit && x == std::trunc(x); }

// |x| = digits · 10^shift with at most 17 digits.
struct DecimalDigits {
  std::int64_t digits = 0;
  int shift = 0;
};

DecimalDigits decimal_digits(double x) {
  if (is_small_whole(x)) return {static_cast<std::int64_t>(std::fabs(x)), 0};
  const ShortestDecimal shortest = shortest_decimal(x);
  DecimalDigits out;
  std::from_chars(shortest.digits.data(), shortest.digits.data() + shortest.digits.size(), out.digits);
  out.shift = shortest.exponent - static_cast<int>(shortest.digits.size() - 1);
  return out;
}

// v · 10^k, false past `bound`.
bool scale_word(std::int64_t& v, int k, std::int64_t bound) {
  for (; k > 0; --k)
    if (__builtin_mul_overflow(v, 10, &v) || v > bound) return false;
  return v <= bound;
}

}  // namespace

mpq_class decimal_rational(double x) {
  if (!std::isfinite(x)) return 0;
  if (is_small_whole(x)) return mpq_class(static_cast<long>(x));
  const ShortestDecimal shortest = shortest_decimal(x);
  // The digits, one before the point, times 10^shift.
  const int shift = shortest.exponent - static_cast<int>(shortest.digits.size() - 1);
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(shift)));
  mpq_class q(mpz_class(shortest.digits, 10));
  if (shift >= 0)
    q *= ten_power;
  else
    q /= ten_power;
  q.canonicalize();
  return shortest.negative ? mpq_class(-q) : q;
}

std::unexpected<PyError> non_finite_number() { return value_error("every number must be finite"); }

PyOr<mpq_class> finite_rational(double x) {
  if (!std::isfinite(x)) return refuse("every number must be finite");
  return decimal_rational(x);
}

namespace {

// The decimal m / 10^k with the fewest places k that reads back as x: the
// number of x's shortest text whenever a step of 10^-k is wider than x's own
// spacing, which |m| < 2^51 ensures (no other decimal of k places, and none
// of fewer digits, reads back as x). The product x * 10^k is within a
// quarter of m's distance from x * 10^k, so m is its rounding or a
// neighbour of it.
std::optional<DecimalParts> few_places(double x) {
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  constexpr double kBound = 2251799813685248.0;  // 2^51
  for (int k = 0; k < 9; ++k) {
    const double y = x * kPowers[k];
    if (!(std::fabs(y) < kBound)) return std::nullopt;
    const auto m = static_cast<std::int64_t>(std::nearbyint(y));
    for (std::int64_t c : {m, m - 1, m + 1})
      if (static_cast<double>(c) / kPowers[k] == x) return DecimalParts{c, -k};
  }
  return std::nullopt;
}

}  // namespace

DecimalParts decimal_parts(double x) {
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

}  // namespace

std::optional<std::int64_t> scaled_decimal(const DecimalParts& d, int scale) {
  const int shift = d.exponent + scale;
  if (d.mantissa == 0) return 0;
  if (shift < 0 || shift > 18) return std::nullopt;
  std::int64_t out;
  if (__builtin_mul_overflow(d.mantissa, kTenTo[shift], &out)) return std::nullopt;
  return out;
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

PyOr<std::vector<mpq_class>> finite_rationals(std::span<const double> xs) {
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

double float_or_infinity(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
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
  std::vector<DecimalDigits> parts;
  parts.reserve(xs.size());
  int decimals = 0;
  for (double x : xs) {
    if (!std::isfinite(x)) return std::nullopt;
    parts.push_back(decimal_digits(x));
    decimals = std::max(decimals, -parts.back().shift);
    if (decimals > kMostDecimals) return std::nullopt;
  }
  DecimalWords out;
  out.decimals = decimals;
  out.words.reserve(xs.size());
  for (std::size_t k = 0; k < xs.size(); ++k) {
    std::int64_t v = parts[k].digits;
    if (!scale_word(v, decimals + parts[k].shift, bound)) return std::nullopt;
    out.words.push_back(std::signbit(xs[k]) ? -v : v);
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
