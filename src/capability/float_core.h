#pragma once
// Comparisons, minima and maxima of the capabilities that compute in floats,
// counted as the runtime's operators count, and their refusals.
//
// The comparisons count one operator each, as the runtime's < and <= do, but
// never fail: a limit they pass is reported by refuse(), work_within_limit()
// or residual_within_limit(), whichever the procedure reaches first.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "capability/result.h"
#include "capability/wide.h"

namespace tarnek {

// a < b and a <= b, each counted as one operator.
bool is_less(double a, double b);
bool is_at_most(double a, double b);
// min(values) and max(values), counted as the runtime's min and max count:
// one comparison for each value after the first; the first of equal values
// wins, and a NaN never replaces an earlier value.
double smallest(std::initializer_list<double> values);
double largest(std::initializer_list<double> values);
// The same over a list, which must not be empty.
double smallest(std::span<const double> values);
double largest(std::span<const double> values);
// Counts n operators of a typed formula, as the runtime's would; like the
// comparisons, never fails.
void count_ops(std::uint64_t n);

// Whether every value is finite, and the refusal of a value that is not:
// "every input must be a finite number".
bool all_finite(std::initializer_list<double> values);
std::unexpected<PyError> refuse_non_finite();

// A procedure's result, or the work-limit failure when the thread is past
// its limit.
template <class T>
Result<T> within_work_limit(T result) {
  PY_CHECK(work_within_limit());
  return result;
}

}  // namespace tarnek
