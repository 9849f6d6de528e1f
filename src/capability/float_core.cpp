#include "capability/float_core.h"

#include "runtime/ops.h"

namespace tarnek {

bool is_less(double a, double b) {
  static_cast<void>(check_work_limit());
  return a < b;
}

bool is_at_most(double a, double b) {
  static_cast<void>(check_work_limit());
  return a <= b;
}

double smallest(std::initializer_list<double> values) {
  const double* best = values.begin();
  for (const double* v = best + 1; v != values.end(); ++v)
    if (is_less(*v, *best)) best = v;
  return *best;
}

std::unexpected<PyError> refuse(std::string_view message) {
  if (work_counter() > work_limit()) return unsupported_error("work limit");
  return value_error(std::string(message));
}

}  // namespace tarnek
