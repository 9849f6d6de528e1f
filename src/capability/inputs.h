#pragma once
// The procedure boundary's way in: engine inputs become runtime values before
// a procedure runs. The conversion never fails. (The way out, result values
// to JSON, is runtime/boundary.h.)
#include "engine/input_value.h"
#include "runtime/value.h"

namespace tarnek {

// Number: float; Integer: int; Text: str; Boolean: bool; Vector: list of
// floats; Matrix: list of row lists; Edges: list of (from, to) or
// (from, to, weight) tuples. Every container is new and unshared.
PyValue input_to_value(const InputValue& input);

}  // namespace tarnek
