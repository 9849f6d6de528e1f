#pragma once
// Helpers shared by the procedures and their checks, written against the
// runtime with Python semantics: every failure is the runtime's PyError,
// handed back unchanged (a Value error leaving a procedure is its refusal).
#include <cstdint>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// abs(a - b) / max(1.0, abs(a), abs(b)): relative above magnitude 1,
// absolute below it.
PyResult rel_err(const PyValue& a, const PyValue& b);
// 0.0 when abs(a - b) <= 1e-15, else abs(a - b) / max(abs(a), abs(b)).
PyResult rel_diff(const PyValue& a, const PyValue& b);

// x as an exact Fraction: a Fraction unchanged, an int exactly, anything else
// through float() and then the Fraction of its shortest text (0.1 -> 1/10).
// Value "expected a number" for a bool, "every number must be finite" for an
// infinity or NaN.
PyResult as_finite_number(const PyValue& x);
// None when every item is a finite int or float (bools excluded); Value
// "every input must be a finite number" otherwise.
PyResult check_finite_inputs(const PyValue& values);
// [float(x) for x in values]
PyResult float_list(const PyValue& values);
// The ints of range(start, stop, step); step must not be 0.
std::vector<PyValue> range_list(std::int64_t start, std::int64_t stop, std::int64_t step);

// The module globals of the procedures, one slot per thread, each an empty
// dict on the thread's first read and the same dict on every later read.
enum class ModuleGlobal { IntegerProgramMemo, TravelingSalesmanMemo };
const PyValue& module_global(ModuleGlobal which);
// The initialiser of a slot: a new empty dict.
PyResult init_module_global();

}  // namespace tarnek
