#pragma once
// The procedure boundary's way out: a procedure's result values become JSON.
// The conversion never fails.
#include "json/json.h"
#include "runtime/value.h"

namespace tarnek {

// null for None, non-finite floats, ints past the digit limit, functions,
// patterns and matches; exact digits for big ints; a Fraction or mpf as its
// nearest float; a complex as {"re", "im"}; lists, tuples and sets as arrays;
// a dict as an object keyed by str() of its keys (a later key with the same
// text replaces the value in the earlier position); an expression as its
// number when it has one, else its text; a Poly as its text.
JsonValue value_to_json(const PyValue& value);

}  // namespace tarnek
