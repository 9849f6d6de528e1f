// Double arithmetic carried past the double range (see internal.h).
#include <cmath>
#include <optional>

#include "capability/result.h"
#include "procedures/calculus/internal.h"

namespace tarnek::calculus_detail {

namespace {

// A result the double operation gave exactly as the runtime would, with
// nothing lost to overflow or gradual underflow.
bool plain_result(double r, bool exact_zero) {
  if (!std::isfinite(r)) return false;
  return std::isnormal(r) || (r == 0.0 && exact_zero);
}

}  // namespace

std::optional<double> exact_double(const Wide& w) {
  const double d = w.value();
  if (w.is_zero() || std::isnormal(d)) return d;
  return std::nullopt;
}

Wide plus(const Wide& a, const Wide& b) {
  const auto x = exact_double(a), y = exact_double(b);
  if (x && y) {
    const double r = *x + *y;
    // A sum of doubles that lands below the normal range is exact.
    if (std::isfinite(r)) {
      static_cast<void>(check_work_limit());
      return Wide(r);
    }
  }
  return a + b;
}

Wide minus(const Wide& a, const Wide& b) {
  const auto x = exact_double(a), y = exact_double(b);
  if (x && y) {
    const double r = *x - *y;
    if (std::isfinite(r)) {
      static_cast<void>(check_work_limit());
      return Wide(r);
    }
  }
  return a - b;
}

Wide times(const Wide& a, const Wide& b) {
  const auto x = exact_double(a), y = exact_double(b);
  if (x && y) {
    const double r = *x * *y;
    if (plain_result(r, *x == 0.0 || *y == 0.0)) {
      static_cast<void>(check_work_limit());
      return Wide(r);
    }
  }
  return a * b;
}

Wide over(const Wide& a, const Wide& b) {
  const auto x = exact_double(a), y = exact_double(b);
  if (x && y) {
    const double r = *x / *y;
    if (plain_result(r, *x == 0.0)) {
      static_cast<void>(check_work_limit());
      return Wide(r);
    }
  }
  return a / b;
}

Wide power(const Wide& x, int k) {
  if (const auto d = exact_double(x)) {
    const double r = std::pow(*d, static_cast<double>(k));
    if (plain_result(r, *d == 0.0)) return Wide(r);
  }
  Wide r = x;
  for (int i = 1; i < k; ++i) r = r * x;
  return r;
}

}  // namespace tarnek::calculus_detail
