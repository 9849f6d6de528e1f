#pragma once
// Helpers shared by the procedures and their checks, written against the
// runtime with Python semantics: every failure is the runtime's PyError,
// handed back unchanged (a Value error leaving a procedure is its refusal).
//
// The procedures that compute on runtime values (the module globals' dicts,
// the quadratic-form helpers for callers holding numbers of any kind) take
// the runtime's operations from here: its operators (runtime/ops.h), its
// builtins (runtime/builtins.h), subscripts and membership
// (runtime/subscript.h), containers and methods by name
// (runtime/containers.h, runtime/methods.h), and its Fractions and big
// integers (runtime/bignum.h).
#include "capability/result.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/value.h"

namespace tarnek {

// x as an exact Fraction: a Fraction unchanged, an int exactly, anything else
// through float() and then the Fraction of its shortest text (0.1 -> 1/10).
// Value "expected a number" for a bool, "every number must be finite" for an
// infinity or NaN.
Result<PyValue> as_finite_number(const PyValue& x);

// The module globals of the procedures, one slot per thread, each an empty
// dict on the thread's first read and the same dict on every later read.
enum class ModuleGlobal { IntegerProgramMemo, TravelingSalesmanMemo };
const PyValue& module_global(ModuleGlobal which);

}  // namespace tarnek
