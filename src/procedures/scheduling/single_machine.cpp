// One machine, all jobs available at time 0: the shortest-processing-time,
// earliest-due-date and weighted (Smith's ratio) sorting rules. Completion
// times and objectives are exact; ties stand in job-number order.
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

// The latenesses C_j - d_j of the jobs of `sequence`, in its order.
std::vector<mpq_class> latenesses(std::span<const std::size_t> sequence, std::span<const mpq_class> C,
                                  std::span<const mpq_class> d) {
  count_ops(C.size());
  std::vector<mpq_class> out;
  out.reserve(C.size());
  for (std::size_t i = 0; i < C.size(); ++i) out.push_back(C[i] - d[sequence[i]]);
  return out;
}

// max() of exact values (not empty), counted as the runtime's.
const mpq_class& exact_max(std::span<const mpq_class> values) {
  count_ops(values.size() - 1);
  return *std::max_element(values.begin(), values.end());
}

// The exact ratios p[j] / w[j] of the jobs of `sequence` (w[j] must not be 0).
std::vector<mpq_class> ratios(std::span<const std::size_t> sequence, std::span<const mpq_class> p,
                              std::span<const mpq_class> w) {
  count_ops(sequence.size());
  std::vector<mpq_class> out;
  out.reserve(sequence.size());
  for (std::size_t j : sequence) out.push_back(p[j] / w[j]);
  return out;
}

// sum(w_j * C_j) over the jobs of `sequence` with their completion times.
mpq_class weighted_total(std::span<const std::size_t> sequence, std::span<const mpq_class> C,
                         std::span<const mpq_class> w) {
  count_ops(C.size());
  std::vector<mpq_class> terms;
  terms.reserve(C.size());
  for (std::size_t i = 0; i < C.size(); ++i) terms.push_back(w[sequence[i]] * C[i]);
  return exact_sum(terms);
}

// The keys of the jobs of `sequence`: their values in x.
std::vector<double> keys_of(std::span<const std::size_t> sequence, std::span<const double> x) {
  std::vector<double> keys;
  keys.reserve(sequence.size());
  for (std::size_t j : sequence) keys.push_back(x[j]);
  return keys;
}

}  // namespace

// A check reads the inputs its procedure accepted: every time is finite, and
// a recomputed objective of the same jobs in an order the rule allows is the
// one the procedure showed.

// --- Shortest processing time -----------------------------------------------

Result<SptOut> spt_mean_flow_time(const JobsIn& in) {
  PY_TRY(jobs, rule_jobs(in.p, in.p, ""));
  const mpq_class total = exact_sum(completion_times(jobs.order, jobs.p));
  SptOut out;
  out.sequence = job_numbers(jobs.order);
  ShownFloats shown;
  out.total_completion_time = shown(total);
  count_ops(1);
  out.mean_flow_time = shown(total / static_cast<long>(in.p.size()));
  return shown.answer(std::move(out));
}

Result<double> check_spt_mean_flow_time(const JobsIn& in, const SptOut& out) {
  const std::optional<Jobs> seq = reported_jobs(out.sequence, in.p.size());
  if (!seq || keys_fall(keys_of(*seq, in.p))) return 1.0;
  // The exact total made a float, then divided in floats.
  const double total = float_or_infinity(exact_sum(completion_times(*seq, decimal_rationals(in.p))));
  count_ops(1);
  return residual_within_limit(rel_err(out.mean_flow_time, total / static_cast<double>(in.p.size())));
}

// --- Earliest due date ------------------------------------------------------

Result<EddOut> edd_max_lateness(const DueDatesIn& in) {
  PY_TRY(jobs, rule_jobs(in.p, in.d, "give one due date per job"));
  PY_TRY(d, finite_rationals(in.d));
  const std::vector<mpq_class> lateness = latenesses(jobs.order, completion_times(jobs.order, jobs.p), d);
  const mpq_class& lmax = exact_max(lateness);
  EddOut out;
  out.sequence = job_numbers(jobs.order);
  ShownFloats shown;
  out.max_lateness = shown(lmax);
  // max(lmax, 0), and the jobs of the sequence that end after their due date.
  count_ops(1);
  out.max_tardiness = shown(sgn(lmax) < 0 ? mpq_class(0) : lmax);
  const auto late = std::count_if(lateness.begin(), lateness.end(), [](const mpq_class& l) { return sgn(l) > 0; });
  count_ops(lateness.size() + static_cast<std::uint64_t>(late));
  out.tardy_jobs_in_sequence = static_cast<double>(late);
  return shown.answer(std::move(out));
}

Result<double> check_edd_max_lateness(const DueDatesIn& in, const EddOut& out) {
  const std::optional<Jobs> seq = reported_jobs(out.sequence, in.p.size());
  if (!seq || keys_fall(keys_of(*seq, in.d))) return 1.0;
  const std::vector<mpq_class> C = completion_times(*seq, decimal_rationals(in.p));
  const double lmax = float_or_infinity(exact_max(latenesses(*seq, C, decimal_rationals(in.d))));
  return residual_within_limit(rel_err(out.max_lateness, lmax));
}

// --- Weighted shortest processing time --------------------------------------

Result<WsptOut> wspt_weighted_completion(const WeightsIn& in) {
  PY_CHECK(validate_jobs(in.p, "processing times"));
  bool refused = in.w.size() != in.p.size();
  if (!refused)
    for (double x : in.w) refused = is_at_most(x, 0.0) || refused;
  if (refused) return refuse("give one positive weight per job");
  PY_TRY(p, finite_rationals(in.p));
  PY_TRY(w, finite_rationals(in.w));
  Jobs order(in.p.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  const std::vector<mpq_class> ratio = ratios(order, p, w);
  std::stable_sort(order.begin(), order.end(), [&ratio](std::size_t a, std::size_t b) { return ratio[a] < ratio[b]; });
  const std::vector<mpq_class> C = completion_times(order, p);
  WsptOut out;
  out.sequence = job_numbers(order);
  ShownFloats shown;
  out.weighted_completion_time = shown(weighted_total(order, C, w));
  return shown.answer(std::move(out));
}

Result<double> check_wspt_weighted_completion(const WeightsIn& in, const WsptOut& out) {
  const std::optional<Jobs> seq = reported_jobs(out.sequence, in.p.size());
  if (!seq) return 1.0;
  const std::vector<mpq_class> p = decimal_rationals(in.p), w = decimal_rationals(in.w);
  if (keys_fall(ratios(*seq, p, w))) return 1.0;
  const double total = float_or_infinity(weighted_total(*seq, completion_times(*seq, p), w));
  return residual_within_limit(rel_err(out.weighted_completion_time, total));
}

}  // namespace tarnek
