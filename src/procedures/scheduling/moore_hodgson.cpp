// The fewest late jobs on one machine (Moore-Hodgson): earliest-due-date
// order, and whenever the running completion time passes the current job's
// due date, the longest job scheduled so far (ties: the higher job number)
// moves to the late set. Completion times are exact, so a job that ends
// exactly at its due date is on time.
#include <algorithm>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"

namespace tarnek {

using namespace scheduling_detail;

Result<TardyOut> moore_hodgson_tardy_jobs(const DueDatesIn& in) {
  PY_TRY(jobs, rule_jobs(in.p, in.d, "give one due date per job"));
  PY_TRY(d, finite_rationals(in.d));
  Jobs on_time, tardy;
  mpq_class t = 0;
  for (std::size_t j : jobs.order) {
    on_time.push_back(j);
    count_ops(2);
    t += jobs.p[j];
    if (!(d[j] < t)) continue;
    // The longest job so far, the current one included; of equal times the
    // higher job number.
    count_ops(on_time.size());
    const auto k = std::max_element(on_time.begin(), on_time.end(), [&in](std::size_t a, std::size_t b) {
      return in.p[a] < in.p[b] || (in.p[a] == in.p[b] && a < b);
    });
    tardy.push_back(*k);
    on_time.erase(k);
    t -= jobs.p[tardy.back()];
  }
  TardyOut out{static_cast<double>(tardy.size()), job_numbers(on_time), job_numbers(tardy)};
  std::sort(out.tardy_jobs.begin(), out.tardy_jobs.end());
  return within_work_limit(std::move(out));
}

Result<double> check_moore_hodgson_tardy_jobs(const DueDatesIn& in, const TardyOut& out) {
  // The on-time and late jobs together are every job once.
  JobNumbers all = out.on_time_sequence;
  all.insert(all.end(), out.tardy_jobs.begin(), out.tardy_jobs.end());
  const std::optional<Jobs> jobs = reported_jobs(all, in.p.size());
  count_ops(1);
  if (!jobs || out.min_tardy_jobs != static_cast<double>(out.tardy_jobs.size())) return 1.0;

  // The on-time jobs, run in the reported order, meet their due dates.
  const std::span<const std::size_t> on(jobs->data(), out.on_time_sequence.size());
  const std::vector<mpq_class> C = completion_times(on, decimal_rationals(in.p)), d = decimal_rationals(in.d);
  for (std::size_t i = 0; i < on.size(); ++i) {
    count_ops(1);
    if (d[on[i]] < C[i]) return 1.0;
  }

  // No fewer late jobs are possible.
  PY_TRY(reference, moore_hodgson_tardy_jobs(in));
  return reference.min_tardy_jobs == out.min_tardy_jobs ? 0.0 : 1.0;
}

}  // namespace tarnek
