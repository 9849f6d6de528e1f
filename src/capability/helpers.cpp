#include "capability/helpers.h"

#include <array>
#include <optional>

#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {

PyResult rel_err(const PyValue& a, const PyValue& b) {
  PY_TRY(d, py_sub(a, b));
  PY_TRY(n, py_abs(d));
  PY_TRY(abs_a, py_abs(a));
  PY_TRY(abs_b, py_abs(b));
  PY_TRY(m, py_min_max({PyValue(1.0), abs_a, abs_b}, true));
  return py_truediv(n, m);
}

PyResult rel_diff(const PyValue& a, const PyValue& b) {
  PY_TRY(diff, py_sub(a, b));
  PY_TRY(d, py_abs(diff));
  PY_TRY(small, py_le(d, 1e-15));
  if (value_truthy(small)) return PyValue(0.0);
  PY_TRY(abs_a, py_abs(a));
  PY_TRY(abs_b, py_abs(b));
  PY_TRY(m, py_min_max({abs_a, abs_b}, true));
  return py_truediv(d, m);
}

PyResult as_finite_number(const PyValue& x) {
  if (x.is_fraction()) return x;
  if (x.is_bool()) return value_error("expected a number");
  if (x.is_integer()) return Fraction(x);
  PY_TRY(y, py_float(x));
  PY_TRY(finite, math_call("isfinite", y));
  if (!value_truthy(finite)) return value_error("every number must be finite");
  return Fraction(PyValue(value_repr(y)));
}

PyResult check_finite_inputs(const PyValue& values) {
  PY_TRY(items, value_iterate(values));
  for (const PyValue& item : items) {
    bool ok = false;
    if ((item.is_integer() && !item.is_bool()) || item.is_float()) {
      PY_TRY(finite, math_call("isfinite", item));
      ok = value_truthy(finite);
    }
    if (!ok) return value_error("every input must be a finite number");
  }
  return PyValue();
}

PyResult float_list(const PyValue& values) {
  PY_TRY(items, value_iterate(values));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& item : items) out.push_back(PY_Q(py_float(item)));
  return new_list_value(std::move(out));
}

std::vector<PyValue> range_list(std::int64_t start, std::int64_t stop, std::int64_t step) {
  // Wide enough that the last step past stop cannot overflow.
  std::vector<PyValue> out;
  if (step > 0)
    for (__int128 i = start; i < stop; i += step) out.emplace_back(static_cast<std::int64_t>(i));
  else if (step < 0)
    for (__int128 i = start; i > stop; i += step) out.emplace_back(static_cast<std::int64_t>(i));
  return out;
}

PyResult init_module_global() { return new_dict_value({}); }

const PyValue& module_global(ModuleGlobal which) {
  // Per thread: the runtime's values never leave their thread.
  thread_local std::array<std::optional<PyValue>, 2> slots;
  std::optional<PyValue>& slot = slots[static_cast<std::size_t>(which)];
  if (!slot) slot = *init_module_global();
  return *slot;
}

}  // namespace tarnek
