/*
 * Builds a one-argument sort key mapping index i to (-x[i], i), so an ascending sort puts larger
 * values first and equal values by lower index.
 */
#include "procedures/scheduling/scheduling.h"

#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

PyValue descending_key(const PyValue& x) {
  return new_function_value([x](std::span<const PyValue> args) -> PyResult {
    if (args.size() != 1) return type_error("a key function takes 1 argument");
    PY_TRY(v, get_item(x, args[0]));
    PY_TRY(minus, py_neg(v));
    return tuple_of({minus, args[0]});
  });
}

}  // namespace tarnek
