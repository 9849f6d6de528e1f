/*
 * Turns runtime numbers into exact Fractions and hands out the per-thread dicts that procedures
 * keep between calls.
 */
#include "capability/helpers.h"

#include <array>
#include <optional>

#include "capability/numbers.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {

Result<PyValue> as_finite_number(const PyValue& x) {
  if (x.is_fraction()) return x;
  // Tested before the integer case, so a bool is refused and never turned into 0 or 1.
  if (x.is_bool()) return value_error("expected a number");
  if (x.is_integer()) return Fraction(x);
  PY_TRY(y, py_float(x));
  PY_TRY(finite, math_call("isfinite", y));
  if (!value_truthy(finite)) return value_error("every number must be finite");
  return fraction_value(decimal_rational(y.get_float()));
}

const PyValue& module_global(ModuleGlobal which) {
  // Per thread: the runtime's values never leave their thread.
  thread_local std::array<std::optional<PyValue>, 2> slots;
  // The enumerator is the index, so a new ModuleGlobal needs a larger array.
  std::optional<PyValue>& slot = slots[static_cast<std::size_t>(which)];
  if (!slot) slot = new_dict_value({});
  return *slot;
}

}  // namespace tarnek
