#include "capability/wide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "capability/numbers.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

// Exponents past these leave any double far behind; clamping keeps ldexp's
// int argument in range.
constexpr std::int64_t kFarAbove = 4000;
constexpr std::int64_t kFarBelow = -4000;

// Counts one operator; the caller sees a limit that was hit through
// work_within_limit().
void count_operator() { static_cast<void>(check_work_limit()); }

double scaled(double m, std::int64_t e) { return std::ldexp(m, static_cast<int>(std::clamp(e, kFarBelow, kFarAbove))); }

}  // namespace

Wide::Wide(double x) {
  int e = 0;
  m_ = std::frexp(x, &e);
  e_ = m_ == 0.0 ? 0 : e;
}

Wide Wide::normalised(double m, std::int64_t e) {
  Wide w;
  if (m == 0.0) return w;
  int k = 0;
  w.m_ = std::frexp(m, &k);
  w.e_ = e + k;
  return w;
}

double Wide::value() const { return m_ == 0.0 ? m_ : scaled(m_, e_); }

std::optional<double> Wide::to_double() const {
  const double x = value();
  if (!std::isfinite(x) || (x == 0.0 && m_ != 0.0)) return std::nullopt;
  return x;
}

Wide operator+(const Wide& a, const Wide& b) {
  count_operator();
  if (a.m_ == 0.0) return b;
  if (b.m_ == 0.0) return a;
  // Both mantissas brought to the larger exponent: exact, unless the smaller
  // term is too small to change the sum anyway.
  const std::int64_t e = std::max(a.e_, b.e_);
  return Wide::normalised(scaled(a.m_, a.e_ - e) + scaled(b.m_, b.e_ - e), e);
}

Wide operator-(const Wide& a) {
  Wide w = a;
  w.m_ = -w.m_;
  return w;
}

Wide operator-(const Wide& a, const Wide& b) { return a + (-b); }

Wide operator*(const Wide& a, const Wide& b) {
  count_operator();
  return Wide::normalised(a.m_ * b.m_, a.e_ + b.e_);
}

Wide operator/(const Wide& a, const Wide& b) {
  count_operator();
  return Wide::normalised(a.m_ / b.m_, a.e_ - b.e_);
}

Wide abs(const Wide& a) {
  Wide w = a;
  w.m_ = std::fabs(w.m_);
  return w;
}

Wide sqrt(const Wide& a) {
  if (a.m_ == 0.0) return a;
  // An even exponent halves exactly; the mantissa's root rounds as the
  // plain root does.
  double m = a.m_;
  std::int64_t e = a.e_;
  if (e % 2 != 0) {
    m *= 2.0;
    e -= 1;
  }
  return Wide::normalised(std::sqrt(m), e / 2);
}

Wide ldexp(const Wide& a, std::int64_t k) {
  Wide w = a;
  if (w.m_ != 0.0) w.e_ += k;
  return w;
}

bool operator<(const Wide& a, const Wide& b) {
  count_operator();
  const bool an = a.m_ < 0.0, bn = b.m_ < 0.0;
  if (an != bn) return an;
  if (a.m_ == 0.0 || b.m_ == 0.0) return a.m_ < b.m_;
  if (a.e_ != b.e_) return an ? a.e_ > b.e_ : a.e_ < b.e_;
  return a.m_ < b.m_;
}

Wide wide_max(const Wide& a, const Wide& b) { return a < b ? b : a; }

Wide wide_rel_err(const Wide& a, const Wide& b) { return abs(a - b) / wide_max(Wide(1.0), wide_max(abs(a), abs(b))); }

Wide normal_gap_scale(double x, double y, double mu, double sigma) {
  const double pdf = normal_pdf(x);
  const Wide size = wide_max(abs(Wide(y)), abs(Wide(mu)));
  return wide_max(Wide(1.0), Wide(pdf) * size / Wide(sigma));
}

Result<void> work_within_limit() {
  if (work_counter() > work_limit()) return unsupported_error("work limit");
  return {};
}

namespace {

// A subnormal float keeps only some of its digits, too few for an answer
// (or its check) to stand on.
bool has_double(const Wide& value) {
  const std::optional<double> x = value.to_double();
  return x && (*x == 0.0 || std::abs(*x) >= std::numeric_limits<double>::min());
}

}  // namespace

Result<void> within_double_range(std::initializer_list<Wide> values) {
  PY_CHECK(work_within_limit());
  for (const Wide& value : values)
    if (!has_double(value)) return beyond_float_range();
  return {};
}

Result<double> residual_within_limit(double residual) {
  PY_CHECK(work_within_limit());
  return residual;
}

}  // namespace tarnek
