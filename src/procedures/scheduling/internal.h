#pragma once
// Pieces the scheduling capabilities share among themselves (bin packing
// reaches this family only through procedures/scheduling/scheduling.h).
//
// Job lists on the typed boundary: inside procedures and checks a job is its
// 0-based index, in every result its 1-based number (an int). Exact times
// are GMP rationals of the inputs' decimals (0.1 counts as 1/10); sorts
// compare the input floats themselves, equal values in job-number order.
// Each piece counts the runtime operators it stands for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "runtime/value.h"

namespace tarnek::scheduling {

using Jobs = std::vector<std::size_t>;
using JobNumbers = std::vector<std::int64_t>;

// A job list that is empty or longer than 12 ("give between 1 and 12
// {label}") or has an entry below 0 ("{label} must be >= 0") is refused, in
// that order; finiteness is left to the exact conversion that follows.
PyStatus validate_jobs(std::span<const double> values, std::string_view label);

// The job indices sorted by x[j] ascending, equal values by index; two jobs
// compared where one value is NaN fail Unsupported "nan", as the runtime's
// sort of (x[j], j) keys does.
PyOr<Jobs> ascending_order(std::span<const double> x);

// The jobs of a sorting rule: the processing times validated
// (validate_jobs), the list `key` of another input refused with
// `count_refusal` unless it has one value per job, the jobs sorted by `key`
// (ascending_order), and the times made exact (finite_rationals).
struct RuleJobs {
  Jobs order;
  std::vector<mpq_class> p;  // by job index
};
PyOr<RuleJobs> rule_jobs(std::span<const double> p, std::span<const double> key, std::string_view count_refusal);

// The exact completion time of each job of `sequence` (in its order) when
// one machine runs them in that order from time 0; p by job index.
std::vector<mpq_class> completion_times(std::span<const std::size_t> sequence, std::span<const mpq_class> p);
// sum() of exact values, counted as the runtime's.
mpq_class exact_sum(std::span<const mpq_class> terms);

// [j + 1 for j in jobs]
JobNumbers job_numbers(std::span<const std::size_t> jobs);

// Reported job numbers back to job indices (int(round(x)) - 1 of an int):
// the indices when they are exactly the jobs 0..n-1 in some order, else
// nothing (a job missing, repeated or out of range).
std::optional<Jobs> reported_jobs(std::span<const std::int64_t> numbers, std::size_t n);

// Whether a later key stands below an earlier one somewhere; every
// neighbouring pair is compared.
bool keys_fall(std::span<const double> keys);
bool keys_fall(std::span<const mpq_class> keys);

}  // namespace tarnek::scheduling
