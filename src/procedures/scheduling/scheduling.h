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

// The dict {j: C_j} of exact completion times when one machine runs the jobs
// of `sequence` (job indices) in that order from time 0, entries in sequence
// order. Each p[j] is made exact (0.1 counts as 1/10); its refusals pass on.
PyResult completion_times(const PyValue& sequence, const PyValue& p);

// Key functions over the list x, which they hold by reference: job index j
// gives the tuple (x[j], j), or (-x[j], j) for the descending key.
PyValue ascending_key(const PyValue& x);
PyValue descending_key(const PyValue& x);

// The residual of a single-machine sorting rule's answer: 1.0 when
// result["sequence"] (job numbers) is not a permutation of the jobs of
// inputs[list_name] or decreases anywhere in key(inputs, j); otherwise the
// relative error of result[output_name] against objective(inputs, seq). key
// and objective are function values; seq holds job indices. A missing entry
// or a failing function raises.
PyResult check_single_machine_sequence(const PyValue& inputs, const PyValue& result, const PyValue& key,
                                       const PyValue& objective, std::string_view output_name,
                                       std::string_view list_name);

}  // namespace tarnek
