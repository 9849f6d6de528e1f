/*
 * Compares floats while charging each comparison to the runtime's work count; the minima and
 * maxima go through is_less, so their cost is counted in the same place.
 */
#include "capability/float_core.h"

#include <cmath>

#include "runtime/ops.h"

namespace tarnek {

bool is_less(double a, double b) {
  // The outcome is dropped on purpose: the call is made for its counting, and the comparison still
  // gives its answer past the limit.
  static_cast<void>(check_work_limit());
  return a < b;
}

bool is_at_most(double a, double b) {
  static_cast<void>(check_work_limit());
  return a <= b;
}

double smallest(std::span<const double> values) {
  const double* best = values.data();
  for (const double* v = best + 1; v != values.data() + values.size(); ++v)
    if (is_less(*v, *best)) best = v;
  return *best;
}

double smallest(std::initializer_list<double> values) {
  return smallest(std::span<const double>(values.begin(), values.size()));
}

double largest(std::span<const double> values) {
  const double* best = values.data();
  // The best value stands on the left, so an equal later value does not replace it.
  for (const double* v = best + 1; v != values.data() + values.size(); ++v)
    if (is_less(*best, *v)) best = v;
  return *best;
}

double largest(std::initializer_list<double> values) {
  return largest(std::span<const double>(values.begin(), values.size()));
}

void count_ops(std::uint64_t n) { static_cast<void>(count_work(n)); }

bool all_finite(std::initializer_list<double> values) {
  for (double x : values)
    if (!std::isfinite(x)) return false;
  return true;
}

std::unexpected<PyError> refuse_non_finite() { return value_error("every input must be a finite number"); }

}  // namespace tarnek
