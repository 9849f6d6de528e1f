#include "capability/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
  if (!std::isfinite(x)) return non_finite_number();
  return decimal_rational(x);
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

}  // namespace tarnek
