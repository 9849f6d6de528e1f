// The queueing capabilities' floating-point helpers: Wide exponentials and
// sums, log-gamma of whole numbers, exact sums of doubles and the relative
// errors of the checks.
#include "procedures/queueing/internal.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"

namespace tarnek::queueing_detail {

Wide exp_wide(double x) {
  const double y = std::exp(x);
  if (std::isnormal(y)) return Wide(y);
  // x = k ln 2 + r with 0 <= r < ln 2, the product taken in the wider long
  // double so that r keeps its digits for |x| up to millions.
  constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
  const auto k = static_cast<std::int64_t>(std::floor(x / static_cast<double>(kLn2)));
  const long double r = static_cast<long double>(x) - static_cast<long double>(k) * kLn2;
  return ldexp(Wide(std::exp(static_cast<double>(r))), k);
}

double log_ratio(double num, double den) {
  const double q = num / den;
  if (std::isnormal(q)) return std::log(q);
  return std::log(num) - std::log(den);
}

double lgamma_of(std::int64_t n) {
  // The counts up to 2001, each computed once in the process and shared by
  // every thread: the desktop answers each request on a thread of its own.
  // Entries below `filled` are written once and never again.
  struct Counts {
    std::mutex grow;
    std::atomic<std::size_t> filled{0};
    std::array<double, 2002> value{};
  };
  static Counts counts;
  if (n < 1 || n > 2001) return math_lgamma(static_cast<double>(n)).value_or(std::nan(""));
  const auto at = static_cast<std::size_t>(n);
  if (at >= counts.filled.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(counts.grow);
    std::size_t k = counts.filled.load(std::memory_order_relaxed);
    for (; k <= at; ++k) counts.value[k] = math_lgamma(static_cast<double>(k)).value_or(std::nan(""));
    if (k > counts.filled.load(std::memory_order_relaxed)) counts.filled.store(k, std::memory_order_release);
  }
  return counts.value[at];
}

double exact_sum(std::span<const double> terms) {
  return math_fsum(terms).value_or(std::numeric_limits<double>::infinity());
}

Wide sum_of(std::span<const Wide> terms) {
  std::vector<double> plain;
  plain.reserve(terms.size());
  for (const Wide& t : terms) plain.push_back(t.value());
  const double sum = exact_sum(plain);
  if (sum >= kFarAboveSubnormal) return Wide(sum);
  Wide largest;
  for (const Wide& t : terms) largest = wide_max(largest, t);
  if (largest.is_zero()) return Wide();
  // Bring the largest term near 1: every term that still matters is then a
  // normal double, and scaling by powers of two changes no digit.
  std::int64_t shift = 0;
  while (!(ldexp(largest, shift).value() >= 0.5)) shift += 1000;
  for (std::size_t i = 0; i < terms.size(); ++i) plain[i] = ldexp(terms[i], shift).value();
  return ldexp(Wide(exact_sum(plain)), -shift);
}

double rel_err_at(double a, double b, double floor) {
  if (std::isnan(a) || std::isnan(b) || std::isnan(floor)) return std::numeric_limits<double>::quiet_NaN();
  const double scale = std::fmax(std::fmax(1.0, floor), std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) / scale;
}

Result<void> report(std::initializer_list<std::pair<double*, Wide>> fields) {
  for (const auto& [field, value] : fields) {
    *field = value.value();
    if (!std::isfinite(*field)) return refuse(kBeyondFloatRange);
  }
  return work_within_limit();
}

bool rates_not_positive(double lam, double mu) { return is_at_most(lam, 0.0) || is_at_most(mu, 0.0); }

bool ascending(std::initializer_list<std::int64_t> chain) {
  const std::int64_t* previous = nullptr;
  for (const std::int64_t& x : chain) {
    if (previous != nullptr) {
      count_ops(1);
      if (!(*previous <= x)) return false;
    }
    previous = &x;
  }
  return true;
}

}  // namespace tarnek::queueing_detail
