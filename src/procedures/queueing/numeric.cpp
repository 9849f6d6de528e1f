#include "procedures/queueing/numeric.h"

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::queueing_detail {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A sum at least this large cannot be moved in its last place by any number of
// terms below the smallest normal double (at most a few thousand here).
const double kFarAboveSubnormal = std::ldexp(1.0, -900);

bool is_nan(std::initializer_list<double> xs) {
  for (double x : xs)
    if (std::isnan(x)) return true;
  return false;
}

}  // namespace

Wide pow2(std::int64_t k) {
  Wide result(1.0);
  Wide base(k < 0 ? 0.5 : 2.0);
  std::uint64_t n = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
  while (n != 0) {
    if ((n & 1) != 0) result = result * base;
    n >>= 1;
    if (n != 0) base = base * base;
  }
  return result;
}

Wide exp_wide(double x) {
  const double y = std::exp(x);
  if (std::isnormal(y)) return Wide(y);
  // x = k ln 2 + r with 0 <= r < ln 2, the product taken in the wider long
  // double so that r keeps its digits for |x| up to millions.
  constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
  const auto k = static_cast<std::int64_t>(std::floor(x / static_cast<double>(kLn2)));
  const long double r = static_cast<long double>(x) - static_cast<long double>(k) * kLn2;
  return Wide(std::exp(static_cast<double>(r))) * pow2(k);
}

double log_ratio(double num, double den) {
  const double q = num / den;
  if (std::isnormal(q)) return std::log(q);
  return std::log(num) - std::log(den);
}

PyOr<double> lgamma_of(std::int64_t n) { return math_lgamma(static_cast<double>(n)); }

PyOr<double> fsum(std::span<const double> xs) {
  // Zeros leave the exact sum, and so its rounding, as it is; under a load
  // far from 1 most weights underflow to them.
  std::vector<PyValue> items;
  items.reserve(xs.size());
  for (double x : xs)
    if (x != 0.0) items.emplace_back(x);
  PY_TRY(sum, math_fsum(new_list_value(std::move(items))));
  return value_to_float(sum);
}

PyOr<Wide> sum_of(std::span<const Wide> terms) {
  std::vector<double> plain;
  plain.reserve(terms.size());
  for (const Wide& t : terms) plain.push_back(t.value());
  PY_TRY(sum, fsum(plain));
  if (sum >= kFarAboveSubnormal) return Wide(sum);
  Wide largest;
  for (const Wide& t : terms) largest = wide_max(largest, t);
  if (largest.is_zero()) return Wide();
  // Bring the largest term near 1: every term that still matters is then a
  // normal double, and scaling by powers of two changes no digit.
  const Wide up = pow2(1000);
  std::int64_t shift = 0;
  while (!(largest.value() >= 0.5)) {
    largest = largest * up;
    shift += 1000;
  }
  const Wide scale = pow2(shift);
  for (std::size_t i = 0; i < terms.size(); ++i) plain[i] = (terms[i] * scale).value();
  PY_TRY(scaled, fsum(plain));
  return Wide(scaled) * pow2(-shift);
}

double rel_err(double a, double b) {
  if (is_nan({a, b})) return kNaN;
  return std::fabs(a - b) / std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

double rel_diff(double a, double b) {
  if (is_nan({a, b})) return kNaN;
  const double d = std::fabs(a - b);
  if (d <= 1e-15) return 0.0;
  return d / std::fmax(std::fabs(a), std::fabs(b));
}

double rel_err_at(double a, double b, double floor) {
  if (is_nan({a, b, floor})) return kNaN;
  const double scale = std::fmax(std::fmax(1.0, floor), std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) / scale;
}

double worst(std::initializer_list<double> terms) {
  double out = 0.0;
  for (double t : terms) {
    if (std::isnan(t)) return kNaN;
    out = std::fmax(out, t);
  }
  return out;
}

PyOr<double> reported(const Wide& x) {
  const double v = x.value();
  if (!std::isfinite(v)) return value_error("the results lie beyond the range of floating-point numbers");
  return v;
}

PyResult float_dict(std::initializer_list<std::pair<const char*, double>> entries) {
  std::vector<DictEntry> out;
  out.reserve(entries.size());
  for (const auto& [key, value] : entries) out.push_back({PyValue(key), PyValue(value)});
  return new_dict_value(std::move(out));
}

PyOr<bool> rates_not_positive(const PyValue& lam, const PyValue& mu) {
  PY_TRY(lam_bad, py_le(lam, 0));
  if (value_truthy(lam_bad)) return true;
  PY_TRY(mu_bad, py_le(mu, 0));
  return value_truthy(mu_bad);
}

PyOr<bool> ascending(std::initializer_list<PyValue> chain) {
  const PyValue* previous = nullptr;
  for (const PyValue& x : chain) {
    if (previous != nullptr) {
      PY_TRY(holds, py_le(*previous, x));
      if (!value_truthy(holds)) return false;
    }
    previous = &x;
  }
  return true;
}

}  // namespace tarnek::queueing_detail
