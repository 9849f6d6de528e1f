#include "procedures/scheduling/scheduling.h"

#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/fraction.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

PyResult one_argument(std::span<const PyValue> args) {
  if (args.size() != 1) return type_error("a key function takes 1 argument");
  return args[0];
}

}  // namespace

PyResult validate_job_list(const PyValue& values, std::string_view label) {
  bool size_ok = value_truthy(values);
  if (size_ok) {
    PY_TRY(n, py_len(values));
    PY_TRY(too_long, py_lt(12, n));
    size_ok = !value_truthy(too_long);
  }
  if (!size_ok) return value_error("give between 1 and 12 " + std::string(label));
  // Every entry is compared before any answer is looked at.
  PY_TRY(items, value_iterate(values));
  std::vector<bool> below;
  below.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(lt, py_lt(x, 0));
    below.push_back(value_truthy(lt));
  }
  for (bool b : below)
    if (b) return value_error(std::string(label) + " must be >= 0");
  return PyValue();
}

PyValue ascending_key(const PyValue& x) {
  return new_function_value([x](std::span<const PyValue> args) -> PyResult {
    PY_TRY(j, one_argument(args));
    PY_TRY(v, get_item(x, j));
    return tuple_of({v, j});
  });
}

PyValue descending_key(const PyValue& x) {
  return new_function_value([x](std::span<const PyValue> args) -> PyResult {
    PY_TRY(j, one_argument(args));
    PY_TRY(v, get_item(x, j));
    PY_TRY(minus, py_neg(v));
    return tuple_of({minus, j});
  });
}

}  // namespace tarnek
