#pragma once
// Pieces the scheduling capabilities share among themselves: job lists,
// activity networks, and the scale of a check's float sums.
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
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
#include "capability/typed.h"

namespace tarnek::scheduling_detail {

using Jobs = std::vector<std::size_t>;
using JobNumbers = std::vector<std::int64_t>;

// A job list that is empty or longer than 12 ("give between 1 and 12
// {label}") or has an entry below 0 ("{label} must be >= 0") is refused, in
// that order; finiteness is left to the exact conversion that follows.
Result<void> validate_jobs(std::span<const double> values, std::string_view label);

// The job indices sorted by x[j] ascending, equal values by index; two jobs
// compared where one value is NaN fail Unsupported "nan", as the runtime's
// sort of (x[j], j) keys does.
Result<Jobs> ascending_order(std::span<const double> x);

// The jobs of a sorting rule: the processing times validated
// (validate_jobs), the list `key` of another input refused with
// `count_refusal` unless it has one value per job, the jobs sorted by `key`
// (ascending_order), and the times made exact (finite_rationals).
struct RuleJobs {
  Jobs order;
  std::vector<mpq_class> p;  // by job index
};
Result<RuleJobs> rule_jobs(std::span<const double> p, std::span<const double> key, std::string_view count_refusal);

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

// The power of two by which a check scales the floats it sums, so that sums
// that stand for a shown (finite) value stay finite: 1 at ordinary sizes,
// where the check's digits are those of the plain sum, and 2^-32 once a
// magnitude passes 2^1000. The scaling is exact for every term above
// 2^-990, and smaller terms cannot move a residual measured against a value
// above 2^1000.
double check_scale(std::span<const double> magnitudes);

// --- Activity networks --------------------------------------------------------
//
// Activities are the rows of the input, index k named by the letter 'A' + k
// or the number k + 1; a precedence pair A-B means A finishes before B
// starts. Names are read as str(x).strip().upper() reads them, so " a" is A.

// An activity-on-node network: each activity's immediate predecessors, each
// once, in the order first read, and the lexicographically smallest
// topological order.
struct Network {
  std::vector<std::vector<int>> preds;
  std::vector<int> order;
  // succ[k]: the activities whose predecessors include k, ascending.
  std::vector<std::vector<int>> successors() const;
};

// Reads a network of one activity per duration. The durations are only
// counted and tested for sign; precedences left out or empty are none.
// Refusals, in this order: "give between 1 and 26 activities", "durations
// must be >= 0", then pair by pair "a precedence is a pair 'A-B' (A before
// B) without a number" and "precedence {}-{} names an activity that does not
// exist (activities are A..{} or 1..{})", last "the precedences contain a
// cycle".
Result<Network> read_network(std::span<const double> durations, std::optional<std::span<const InputEdge>> precedences);

// A name as the network reads it: white space stripped, upper case.
std::string activity_name(std::string_view text);
// The index a read name stands for among n activities, if any.
std::optional<int> activity_of(std::string_view name, int n);
// The letter of activity k.
std::string activity_letter(int k);

}  // namespace tarnek::scheduling_detail
