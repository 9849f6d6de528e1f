#pragma once
// The scheduling family's sort key that other families use (bin packing).
//
// Sorting job indices ascending by the key orders them by value descending,
// equal values in increasing job-number order:
//
//   PyValue order = PY_Q(sorted_key(new_list_value(range_list(0, n, 1)), descending_key(p)));
#include "runtime/value.h"

namespace tarnek {

// A key function over the list x, which it holds by reference: job index j
// gives the tuple (-x[j], j).
PyValue descending_key(const PyValue& x);

}  // namespace tarnek
