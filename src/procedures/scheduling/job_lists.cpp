// Job lists of the scheduling capabilities: times validated and ordered,
// completion times in exact arithmetic, reported job numbers read back and
// the scale of a check's float sums.
#include <algorithm>
#include <cmath>
#include <string>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/scheduling/internal.h"

namespace tarnek::scheduling_detail {

Result<void> validate_jobs(std::span<const double> values, std::string_view label) {
  // The emptiness test comes first, so an empty list is refused without the size comparison; 12
  // entries pass and 13 are refused.
  const bool size_ok = !values.empty() && !is_less(12.0, static_cast<double>(values.size()));
  if (!size_ok) return refuse("give between 1 and 12 " + std::string(label));
  // Every entry is compared before any answer is looked at.
  bool below = false;
  // is_less stands left of || so that it still runs after a negative entry is found; swapped, the
  // remaining comparisons would be skipped.
  for (double x : values) below = is_less(x, 0.0) || below;
  if (below) return refuse(std::string(label) + " must be >= 0");
  return {};
}

Result<Jobs> ascending_order(std::span<const double> x) {
  Jobs order(x.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  // Every job of two or more meets another in the sort.
  if (order.size() > 1 && std::any_of(x.begin(), x.end(), [](double v) { return std::isnan(v); }))
    return unsupported_error("nan");
  // NaN must be gone by now, since it breaks the strict weak ordering the sort requires. Stability
  // keeps ties by index: x = {3, 1, 3} gives 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  return order;
}

Result<RuleJobs> rule_jobs(std::span<const double> p, std::span<const double> key, std::string_view count_refusal) {
  PY_CHECK(validate_jobs(p, "processing times"));
  if (key.size() != p.size()) return refuse(count_refusal);
  RuleJobs jobs;
  // Sorting precedes the exact conversion, so a NaN key among several jobs is reported before a
  // processing time that is not finite.
  jobs.order = PY_Q(ascending_order(key));
  jobs.p = PY_Q(finite_rationals(p));
  return jobs;
}

std::vector<mpq_class> completion_times(std::span<const std::size_t> sequence, std::span<const mpq_class> p) {
  count_ops(sequence.size());
  std::vector<mpq_class> C;
  C.reserve(sequence.size());
  mpq_class t = 0;
  for (std::size_t j : sequence) {
    // p is read by job index while C is filled by position: p = {2, 3} with sequence {1, 0} gives
    // C = {3, 5}.
    t += p[j];
    C.push_back(t);
  }
  return C;
}

mpq_class exact_sum(std::span<const mpq_class> terms) {
  count_ops(terms.size());
  mpq_class total = 0;
  for (const mpq_class& x : terms) total += x;
  return total;
}

JobNumbers job_numbers(std::span<const std::size_t> jobs) {
  count_ops(jobs.size());
  JobNumbers out;
  out.reserve(jobs.size());
  for (std::size_t j : jobs) out.push_back(static_cast<std::int64_t>(j) + 1);
  return out;
}

std::optional<Jobs> reported_jobs(std::span<const std::int64_t> numbers, std::size_t n) {
  count_ops(numbers.size());
  // With exactly n numbers, all in range and none repeated, no job can be missing, so no separate
  // test for that is needed.
  if (numbers.size() != n) return std::nullopt;
  std::vector<bool> seen(n, false);
  Jobs jobs;
  jobs.reserve(n);
  for (std::int64_t number : numbers) {
    // The test against 1 must come first: it keeps the unsigned cast and the index number - 1 from
    // wrapping. For n = 3, {2, 2, 1} stops at the second 2.
    if (number < 1 || static_cast<std::uint64_t>(number) > n || seen[static_cast<std::size_t>(number - 1)])
      return std::nullopt;
    seen[static_cast<std::size_t>(number - 1)] = true;
    jobs.push_back(static_cast<std::size_t>(number - 1));
  }
  return jobs;
}

bool keys_fall(std::span<const double> keys) {
  bool falls = false;
  // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list. Equal
  // neighbours are no fall.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) falls = is_less(keys[i + 1], keys[i]) || falls;
  return falls;
}

bool keys_fall(std::span<const mpq_class> keys) {
  bool falls = false;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    // Counted apart from the comparison, so the || below may skip comparisons once a fall is found
    // without changing the count.
    count_ops(1);
    falls = falls || keys[i + 1] < keys[i];
  }
  return falls;
}

double check_scale(std::span<const double> magnitudes) {
  // Infinity selects the small scale too, while NaN and exactly 2^1000 do not. Scaling brings any
  // finite double below 2^992.
  for (double x : magnitudes)
    if (std::fabs(x) > 0x1p1000) return 0x1p-32;
  return 1.0;
}

}  // namespace tarnek::scheduling_detail
