#pragma once
// Work accounting, per thread: the operators count their calls against the
// thread's work limit, and so does typed code that does the work of many
// operators at once. A limit crossed fails the call that crosses it.
#include <cstdint>

#include "runtime/value.h"

namespace tarnek {

// Counts one operator call; past the limit sets the flag and fails
// Unsupported "work limit".
PyStatus check_work_limit();
// Counts n operator calls at once, for typed loops that do the work of that
// many; the call that crosses the limit fails as check_work_limit does.
PyStatus count_work(std::uint64_t n);
std::uint64_t& work_counter();  // starts at 0
std::uint64_t& work_limit();    // starts at the largest value (no limit)
bool& work_limit_hit();         // starts false

}  // namespace tarnek
