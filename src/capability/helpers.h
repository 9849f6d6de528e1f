#pragma once
// Helpers shared by the procedures and their checks, written against the
// runtime with Python semantics: every failure is the runtime's PyError,
// handed back unchanged (a Value error leaving a procedure is its refusal).
#include "runtime/value.h"

namespace tarnek {

// x as an exact Fraction: a Fraction unchanged, an int exactly, anything else
// through float() and then the Fraction of its shortest text (0.1 -> 1/10).
// Value "expected a number" for a bool, "every number must be finite" for an
// infinity or NaN.
PyResult as_finite_number(const PyValue& x);

// The module globals of the procedures, one slot per thread, each an empty
// dict on the thread's first read and the same dict on every later read.
enum class ModuleGlobal { IntegerProgramMemo, TravelingSalesmanMemo };
const PyValue& module_global(ModuleGlobal which);

}  // namespace tarnek
