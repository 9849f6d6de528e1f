// The critical path method: earliest starts by a forward pass, latest
// finishes by a backward pass over the activity network, in exact
// fractions, so that an activity is critical exactly when its slack is 0.
#include <algorithm>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"

namespace tarnek {

using namespace scheduling_detail;

namespace {

std::vector<double> shown_list(ShownFloats& shown, const std::vector<mpq_class>& xs) {
  std::vector<double> out;
  out.reserve(xs.size());
  for (const mpq_class& x : xs) out.push_back(shown(x));
  return out;
}

}  // namespace

Result<CriticalPathOut> critical_path_method(const CriticalPathIn& in) {
  PY_TRY(d, finite_rationals(in.durations));
  PY_TRY(network, read_network(in.durations, in.precedences));
  const std::size_t n = d.size();
  count_ops(4 * n * n);

  // In topological order every predecessor's finish is final before it is
  // read, and in reverse order every successor's latest start. Durations are
  // at least 0, so a start of 0 lies below every finish of a predecessor,
  // and T above every latest start of a successor.
  std::vector<mpq_class> ES(n, 0), EF(n);
  for (int k : network.order) {
    for (int j : network.preds[static_cast<std::size_t>(k)])
      if (ES[k] < EF[j]) ES[k] = EF[j];
    EF[k] = ES[k] + d[k];
  }
  const mpq_class T = *std::max_element(EF.begin(), EF.end());

  const auto succ = network.successors();
  std::vector<mpq_class> LS(n), slack(n);
  mpq_class latest_finish;
  for (auto it = network.order.rbegin(); it != network.order.rend(); ++it) {
    const auto k = static_cast<std::size_t>(*it);
    latest_finish = T;
    for (int s : succ[k])
      if (LS[s] < latest_finish) latest_finish = LS[s];
    LS[k] = latest_finish - d[k];
  }
  CriticalPathOut out;
  for (std::size_t k = 0; k < n; ++k) {
    slack[k] = LS[k] - ES[k];
    if (sgn(slack[k]) == 0) out.critical_activities.push_back(activity_letter(static_cast<int>(k)));
  }

  ShownFloats shown;
  out.project_duration = shown(T);
  out.slack = shown_list(shown, slack);
  out.earliest_start = shown_list(shown, ES);
  out.latest_start = shown_list(shown, LS);
  return shown.answer(std::move(out));
}

// The procedure again on the same inputs: every value reported must be its
// value, the critical activities the same list.
Result<double> check_critical_path_method(const CriticalPathIn& in, const CriticalPathOut& out) {
  Result<CriticalPathOut> again = critical_path_method(in);
  if (!again) return refused_residual(std::move(again.error()));
  double worst = rel_err(out.project_duration, again->project_duration);
  const std::pair<const std::vector<double>*, const std::vector<double>*> lists[] = {
      {&out.slack, &again->slack},
      {&out.earliest_start, &again->earliest_start},
      {&out.latest_start, &again->latest_start}};
  for (const auto& [claimed, expected] : lists)
    for (std::size_t i = 0; i < std::min(claimed->size(), expected->size()); ++i) {
      const double e = rel_err((*claimed)[i], (*expected)[i]);
      if (is_less(worst, e)) worst = e;
    }
  count_ops(1);
  if (out.critical_activities != again->critical_activities) return 1.0;
  return residual_within_limit(worst);
}

}  // namespace tarnek
