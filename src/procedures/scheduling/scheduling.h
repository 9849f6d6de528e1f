#pragma once
// Job lists and their sort keys, shared by the scheduling procedures (and the
// descending key by bin packing).
//
// A job list holds one number per job in job order; inside procedures and
// checks a job is its 0-based index, in every result its 1-based number.
// Sorting job indices ascending by one of the keys below puts equal values
// in increasing job-number order:
//
//   PyValue order = PY_Q(sorted_key(new_list_value(range_list(0, n, 1)), descending_key(p)));
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// Refuses a job list that is empty or longer than 12 ("give between 1 and 12
// {label}") or has an entry below 0 ("{label} must be >= 0"), in that order.
// Finiteness is left to the exact conversion that follows. Returns None.
PyResult validate_job_list(const PyValue& values, std::string_view label);

// Key functions over the list x, which they hold by reference: job index j
// gives the tuple (x[j], j), or (-x[j], j) for the descending key.
PyValue ascending_key(const PyValue& x);
PyValue descending_key(const PyValue& x);

}  // namespace tarnek
