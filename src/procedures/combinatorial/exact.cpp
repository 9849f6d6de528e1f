// The exact numbers of the combinatorial searches: input floats made exact,
// written over one common denominator and narrowed to the smallest machine
// integers that hold every sum, and the members of a chosen subset.
#include "procedures/combinatorial/internal.h"

#include <cmath>
#include <cstdlib>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"

namespace tarnek::combinatorial_detail {

// Turns input doubles into exact rationals, scales them to integers over a shared denominator, and
// measures those integers so that a search can run on the smallest type that holds its sums.
// Conversions to and from the 128-bit type carry numbers into the search and its results back out.
// The remaining helpers test inputs, turn a result mask into 1-based numbers and add up the chosen
// entries, so that a reported subset can be checked against the inputs.
Result<void> append_exact(std::vector<mpq_class>& out, std::initializer_list<std::span<const double>> lists) {
  PY_CHECK(work_within_limit());
  for (const std::span<const double> xs : lists) {
    out.reserve(out.size() + xs.size());
    for (const double x : xs) {
      if (!std::isfinite(x)) return non_finite_number();
      out.push_back(decimal_rational(x));
    }
  }
  return {};
}

Result<double> shown_ratio(const mpz_class& num, const mpz_class& den) {
  PY_CHECK(work_within_limit());
  return shown_float(mpq_class(num, den));
}

Scaled over_common_denominator(std::span<const mpq_class> xs) {
  Scaled s;
  s.den = 1;
  // Starting from 1, the multiple grows with each denominator: 1/2 and 1/3 give 6, and numerators
  // 3 and 2. An empty list leaves the denominator at 1.
  for (const mpq_class& x : xs) mpz_lcm(s.den.get_mpz_t(), s.den.get_mpz_t(), x.get_den_mpz_t());
  s.num.reserve(xs.size());
  for (const mpq_class& x : xs) s.num.push_back(x.get_num() * (s.den / x.get_den()));
  return s;
}

Width width_of(std::span<const mpz_class> nums) {
  static const mpz_class machine = mpz_class(1) << 62;
  static const mpz_class twice = mpz_class(1) << 126;
  mpz_class total = 0;
  // Magnitudes are added, not signed values: 3 and -5 count as 8, which bounds every partial sum
  // in whatever order a search forms it.
  for (const mpz_class& x : nums) total += abs(x);
  if (total < machine) return Width::Machine;
  if (total < twice) return Width::Double;
  return Width::Wide;
}

template <>
Int128 narrow<Int128>(const mpz_class& x) {
  const mpz_class magnitude = abs(x);
  // get_ui yields only the low 64 bits, so the magnitude is split into two halves that each fit.
  const mpz_class high = magnitude >> 64;
  const mpz_class low = magnitude - (high << 64);
  const unsigned __int128 m = (static_cast<unsigned __int128>(high.get_ui()) << 64) | low.get_ui();
  return sgn(x) < 0 ? -static_cast<Int128>(m) : static_cast<Int128>(m);
}

mpz_class widen(Int128 x) {
  const bool negative = x < 0;
  // Negating after the cast to unsigned keeps the most negative value defined, where a signed
  // negation would overflow.
  const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
  mpz_class out = static_cast<unsigned long>(m >> 64);
  out <<= 64;
  out += static_cast<unsigned long>(m & 0xFFFFFFFFFFFFFFFFu);
  return negative ? mpz_class(-out) : out;
}

bool any_below_zero(std::span<const double> xs) {
  bool found = false;
  // The call stands left of ||, so an earlier hit does not skip later comparisons.
  for (const double x : xs) found = is_less(x, 0.0) || found;
  return found;
}

Result<double> whole_part(double x) {
  if (std::isnan(x)) return refuse("cannot convert float NaN to integer");
  if (std::isinf(x)) {
    PY_CHECK(work_within_limit());
    return overflow_error();
  }
  return std::trunc(x);
}

std::vector<std::int64_t> one_based_members(std::uint64_t mask) {
  std::vector<std::int64_t> out;
  // Mask 0b101 yields 1 and 3; the loop ends once no set bits remain.
  for (std::int64_t i = 0; mask != 0; ++i, mask >>= 1)
    if (mask & 1u) out.push_back(i + 1);
  return out;
}

bool distinct_within(std::span<const std::int64_t> one_based, std::size_t n) {
  std::vector<bool> seen(n, false);
  for (const std::int64_t k : one_based) {
    // The range tests come first, so k - 1 is a valid index when seen is read.
    if (k < 1 || static_cast<std::uint64_t>(k) > n || seen[static_cast<std::size_t>(k - 1)]) return false;
    seen[static_cast<std::size_t>(k - 1)] = true;
  }
  return true;
}

double sum_at(std::span<const double> xs, std::span<const std::int64_t> one_based) {
  count_ops(one_based.size());
  double total = 0.0;
  // Indices are not checked here; distinct_within can establish their range beforehand.
  for (const std::int64_t k : one_based) total += xs[static_cast<std::size_t>(k - 1)];
  return total;
}

mpq_class exact_sum_at(std::span<const double> xs, std::span<const std::int64_t> one_based) {
  count_ops(one_based.size());
  mpq_class total = 0;
  for (const std::int64_t k : one_based) total += decimal_rational(xs[static_cast<std::size_t>(k - 1)]);
  return total;
}

}  // namespace tarnek::combinatorial_detail
