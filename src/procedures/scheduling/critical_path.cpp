// The critical path method: earliest starts by a forward pass, latest
// finishes by a backward pass over the activity network, in exact
// fractions, so that an activity is critical exactly when its slack is 0.
#include <algorithm>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/activity_network.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/numbers.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

PyResult exact_list(const std::vector<mpq_class>& xs) {
  std::vector<PyValue> out;
  out.reserve(xs.size());
  for (const mpq_class& x : xs) out.push_back(fraction_value(x));
  return scheduling::shown_floats(new_list_value(std::move(out)));
}

PyResult check(const PyValue& inputs, const PyValue& r) {
  PY_TRY(durations, get_item(inputs, "durations"));
  PY_TRY(precedences, call_method(inputs, "get", {PyValue("precedences")}));
  PyResult again = critical_path_method(durations, precedences);
  if (!again) {
    if (again.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(std::move(again.error()));
  }
  const PyValue& ref = *again;
  PY_TRY(claimed_T, get_item(r, "project_duration"));
  PY_TRY(ref_T, get_item(ref, "project_duration"));
  PY_TRY(e, rel_err(claimed_T, ref_T));
  PyValue worst = e;
  for (const char* key : {"slack", "earliest_start", "latest_start"}) {
    PY_TRY(claimed, get_item(r, key));
    PY_TRY(expected, get_item(ref, key));
    PY_TRY(pairs, py_zip({claimed, expected}));
    for (const PyValue& pair : pairs.items()) {
      PY_TRY(ei, rel_err(pair.items()[0], pair.items()[1]));
      worst = PY_Q(py_min_max({worst, ei}, true));
    }
  }
  PY_TRY(claimed_critical, get_item(r, "critical_activities"));
  PY_TRY(ref_critical, get_item(ref, "critical_activities"));
  if (!value_equal(claimed_critical, ref_critical)) return PyValue(1.0);
  return py_float(worst);
}

}  // namespace

PyResult critical_path_method(PyValue durations, PyValue precedences) {
  PY_TRY(items, value_iterate(durations));
  std::vector<mpq_class> d;
  d.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(exact, as_finite_number(x));
    d.push_back(fraction_of(exact));
  }
  PY_TRY(network, scheduling::read_network(durations, precedences));
  const std::size_t n = d.size();
  PY_CHECK(count_work(4 * n * n));

  std::vector<mpq_class> ES(n, 0);
  for (int k : network.order) {
    const auto& preds = network.preds[static_cast<std::size_t>(k)];
    if (preds.empty()) continue;
    mpq_class best = ES[preds[0]] + d[preds[0]];
    for (int j : preds) best = std::max(best, mpq_class(ES[j] + d[j]));
    ES[k] = best;
  }
  mpq_class T = ES[0] + d[0];
  for (std::size_t k = 1; k < n; ++k) T = std::max(T, mpq_class(ES[k] + d[k]));

  const auto succ = network.successors();
  std::vector<mpq_class> LF(n, T);
  for (auto it = network.order.rbegin(); it != network.order.rend(); ++it) {
    const auto& after = succ[static_cast<std::size_t>(*it)];
    if (after.empty()) continue;
    mpq_class latest = LF[after[0]] - d[after[0]];
    for (int s : after) latest = std::min(latest, mpq_class(LF[s] - d[s]));
    LF[static_cast<std::size_t>(*it)] = latest;
  }
  std::vector<mpq_class> LS(n), slack(n);
  std::vector<PyValue> critical;
  for (std::size_t k = 0; k < n; ++k) {
    LS[k] = LF[k] - d[k];
    slack[k] = LS[k] - ES[k];
    if (slack[k] == 0) critical.emplace_back(std::string(1, static_cast<char>('A' + k)));
  }

  PY_TRY(duration, scheduling::shown_float(fraction_value(T)));
  PY_TRY(slack_list, exact_list(slack));
  PY_TRY(es_list, exact_list(ES));
  PY_TRY(ls_list, exact_list(LS));
  return dict_of({{"project_duration", duration},
                  {"critical_activities", new_list_value(std::move(critical))},
                  {"slack", slack_list},
                  {"earliest_start", es_list},
                  {"latest_start", ls_list}});
}

ProcAnswer critical_path_method_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check);
}

}  // namespace tarnek
