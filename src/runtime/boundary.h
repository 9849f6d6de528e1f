#pragma once
// The procedure boundary: engine inputs become runtime values before a
// procedure runs, and its result values become JSON afterwards. Neither
// conversion fails.
#include "engine/input_value.h"
#include "json/json.h"
#include "runtime/value.h"

namespace tarnek {

// Number: float; Integer: int; Text: str; Boolean: bool; Vector: list of
// floats; Matrix: list of row lists; Edges: list of (from, to) or
// (from, to, weight) tuples. Every container is new and unshared.
PyValue input_to_value(const InputValue& input);

// null for None, non-finite floats, ints past the digit limit, functions,
// patterns and matches; exact digits for big ints; a Fraction or mpf as its
// nearest float; a complex as {"re", "im"}; lists, tuples and sets as arrays;
// a dict as an object keyed by str() of its keys (a later key with the same
// text replaces the value in the earlier position); an expression as its
// number when it has one, else its text; a Poly as its text.
JsonValue value_to_json(const PyValue& value);

}  // namespace tarnek
