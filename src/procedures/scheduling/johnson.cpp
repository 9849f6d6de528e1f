// Johnson's rule for the two-machine flow shop: the jobs shorter on machine 1
// first, by increasing machine-1 time, then the rest by decreasing machine-2
// time, ties in job-number order. The order compares the input floats; the
// makespan is exact.
#include <algorithm>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"

namespace tarnek {

using namespace scheduling_detail;

namespace {

// The exact makespan of the jobs of `order` on machine 1 then machine 2: a
// job starts on machine 2 once it has left machine 1 and machine 2 has
// finished the job before it.
mpq_class two_machine_makespan(std::span<const std::size_t> order, std::span<const mpq_class> a,
                               std::span<const mpq_class> b) {
  count_ops(3 * order.size());
  mpq_class t1 = 0, t2 = 0;
  for (std::size_t j : order) {
    t1 += a[j];
    if (t2 < t1) t2 = t1;
    t2 += b[j];
  }
  return t2;
}

// Johnson's order: the jobs with a < b by a ascending, then those with
// b <= a by b descending, each sort stable in job order.
Jobs johnson_order(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = a.size();
  Jobs first, second;
  for (std::size_t j = 0; j < n; ++j)
    if (is_less(a[j], b[j])) first.push_back(j);
  for (std::size_t j = 0; j < n; ++j)
    if (is_at_most(b[j], a[j])) second.push_back(j);
  count_ops(n * n);
  std::stable_sort(first.begin(), first.end(), [a](std::size_t x, std::size_t y) { return a[x] < a[y]; });
  std::stable_sort(second.begin(), second.end(), [b](std::size_t x, std::size_t y) { return b[y] < b[x]; });
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

Result<JohnsonOut> johnson_two_machine(const TwoMachinesIn& in) {
  PY_CHECK(validate_jobs(in.a, "machine-1 times"));
  // The lengths first; every machine-2 time is compared when they agree.
  bool refused = in.b.size() != in.a.size();
  if (!refused)
    for (double x : in.b) refused = is_less(x, 0.0) || refused;
  if (refused) return refuse("give one machine-2 time >= 0 per job");

  const Jobs order = johnson_order(in.a, in.b);
  PY_TRY(a, finite_rationals(in.a));
  PY_TRY(b, finite_rationals(in.b));
  ShownFloats shown;
  JohnsonOut out{shown(two_machine_makespan(order, a, b)), job_numbers(order)};
  return shown.answer(std::move(out));
}

// Any order of every job passes whose own makespan is the one reported and
// the one Johnson's order reaches.
Result<double> check_johnson_two_machine(const TwoMachinesIn& in, const JohnsonOut& out) {
  const std::optional<Jobs> seq = reported_jobs(out.sequence, in.a.size());
  if (!seq) return 1.0;
  const double own = float_or_infinity(two_machine_makespan(*seq, decimal_rationals(in.a), decimal_rationals(in.b)));
  PY_TRY(again, johnson_two_machine(in));
  return residual_within_limit(largest({rel_err(out.makespan, own), rel_err(out.makespan, again.makespan)}));
}

}  // namespace tarnek
