/*
 * Converts runtime values to the floats a result shows, singly or as a list, and picks the scale
 * for a check's float sums.
 */
#include "procedures/scheduling/numbers.h"

#include <cmath>
#include <vector>

#include "runtime/builtins.h"
#include "runtime/ops.h"

namespace tarnek::scheduling {

PyResult shown_float(const PyValue& x) {
  PyResult f = py_float(x);
  // Only an overflow is reworded; other conversion errors pass through unchanged.
  if (!f && f.error().kind == ErrorKind::Overflow)
    return value_error("the results lie beyond the range of floating-point numbers");
  return f;
}

PyResult shown_floats(const PyValue& values) {
  PY_TRY(items, value_iterate(values));
  std::vector<PyValue> out;
  out.reserve(items.size());
  // The first item that fails ends the loop with its error, so no partial list is returned.
  for (const PyValue& x : items) out.push_back(PY_Q(shown_float(x)));
  return new_list_value(std::move(out));
}

double check_scale(std::span<const double> magnitudes) {
  for (double x : magnitudes)
    if (std::fabs(x) > 0x1p1000) return 0x1p-32;
  return 1.0;
}

}  // namespace tarnek::scheduling

namespace tarnek::scheduling {}  // namespace tarnek::scheduling
