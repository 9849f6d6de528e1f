// One machine, all jobs available at time 0: the shortest-processing-time,
// earliest-due-date and weighted (Smith's ratio) sorting rules. Completion
// times and objectives are exact; ties stand in job-number order.
#include <string>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/numbers.h"
#include "procedures/scheduling/scheduling.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using scheduling::shown_float;

// The job indices 0..n-1 of a job list.
PyResult job_indices(const PyValue& p) {
  PY_TRY(n, py_len(p));
  return new_list_value(range_list(0, n.get_int(), 1));
}

// [j + 1 for j in order]
PyResult job_numbers(const PyValue& order) {
  PY_TRY(items, value_iterate(order));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& j : items) out.push_back(PY_Q(py_add(j, 1)));
  return new_list_value(std::move(out));
}

// The entries of a dict as a list of its values, in entry order.
PyResult dict_values(const PyValue& d) {
  std::vector<PyValue> out;
  out.reserve(d.dict().entries.size());
  for (const DictEntry& e : d.dict().entries) out.push_back(e.value);
  return new_list_value(std::move(out));
}

// An inner function of a check: f(inputs, x) over the two arguments.
template <class F>
PyValue check_function(F body) {
  return new_function_value([body](std::span<const PyValue> args) -> PyResult {
    if (args.size() != 2) return type_error("a check function takes 2 arguments");
    return body(args[0], args[1]);
  });
}

// --- Shortest processing time -----------------------------------------------

PyResult spt_mean(const PyValue& inputs, const PyValue& seq) {
  PY_TRY(p, get_item(inputs, "p"));
  PY_TRY(C, completion_times(seq, p));
  PY_TRY(values, dict_values(C));
  PY_TRY(total, py_sum(values));
  PY_TRY(total_float, py_float(total));
  PY_TRY(n, py_len(p));
  return py_truediv(total_float, n);
}

PyResult check_spt(const PyValue& inputs, const PyValue& result) {
  const PyValue key = check_function([](const PyValue& in, const PyValue& j) -> PyResult {
    PY_TRY(p, get_item(in, "p"));
    return get_item(p, j);
  });
  return check_single_machine_sequence(inputs, result, key, check_function(spt_mean), "mean_flow_time", "p");
}

// --- Earliest due date ------------------------------------------------------

// The latenesses C_j - d_j of the jobs of a completion-time dict, in its order.
PyResult latenesses(const PyValue& C, const PyValue& d) {
  std::vector<PyValue> out;
  out.reserve(C.dict().entries.size());
  for (const DictEntry& e : C.dict().entries) {
    PY_TRY(due, get_item(d, e.key));
    PY_TRY(exact_due, as_finite_number(due));
    out.push_back(PY_Q(py_sub(e.value, exact_due)));
  }
  return new_list_value(std::move(out));
}

PyResult edd_lateness(const PyValue& inputs, const PyValue& seq) {
  PY_TRY(p, get_item(inputs, "p"));
  PY_TRY(d, get_item(inputs, "d"));
  PY_TRY(C, completion_times(seq, p));
  PY_TRY(lateness, latenesses(C, d));
  PY_TRY(lmax, py_min_max({lateness}, true));
  return py_float(lmax);
}

PyResult check_edd(const PyValue& inputs, const PyValue& result) {
  const PyValue key = check_function([](const PyValue& in, const PyValue& j) -> PyResult {
    PY_TRY(d, get_item(in, "d"));
    return get_item(d, j);
  });
  return check_single_machine_sequence(inputs, result, key, check_function(edd_lateness), "max_lateness", "p");
}

// --- Weighted shortest processing time --------------------------------------

// The exact ratio p[j] / w[j].
PyResult exact_ratio(const PyValue& p, const PyValue& w, const PyValue& j) {
  PY_TRY(pj, get_item(p, j));
  PY_TRY(wj, get_item(w, j));
  PY_TRY(num, as_finite_number(pj));
  PY_TRY(den, as_finite_number(wj));
  return py_truediv(num, den);
}

// sum(w_j * C_j) over a completion-time dict, exact.
PyResult weighted_total(const PyValue& C, const PyValue& w) {
  std::vector<PyValue> terms;
  terms.reserve(C.dict().entries.size());
  for (const DictEntry& e : C.dict().entries) {
    PY_TRY(wj, get_item(w, e.key));
    PY_TRY(weight, as_finite_number(wj));
    terms.push_back(PY_Q(py_mul(weight, e.value)));
  }
  return py_sum(new_list_value(std::move(terms)));
}

PyResult wspt_weighted(const PyValue& inputs, const PyValue& seq) {
  PY_TRY(p, get_item(inputs, "p"));
  PY_TRY(w, get_item(inputs, "w"));
  PY_TRY(C, completion_times(seq, p));
  PY_TRY(total, weighted_total(C, w));
  return py_float(total);
}

PyResult check_wspt(const PyValue& inputs, const PyValue& result) {
  const PyValue key = check_function([](const PyValue& in, const PyValue& j) -> PyResult {
    PY_TRY(p, get_item(in, "p"));
    PY_TRY(w, get_item(in, "w"));
    return exact_ratio(p, w, j);
  });
  return check_single_machine_sequence(inputs, result, key, check_function(wspt_weighted), "weighted_completion_time",
                                       "p");
}

}  // namespace

PyResult spt_mean_flow_time(PyValue p) {
  PY_CHECK(validate_job_list(p, "processing times"));
  PY_TRY(n, py_len(p));
  PY_TRY(jobs, job_indices(p));
  PY_TRY(order, sorted_key(jobs, ascending_key(p)));
  PY_TRY(C, completion_times(order, p));
  PY_TRY(values, dict_values(C));
  PY_TRY(total, py_sum(values));
  PY_TRY(sequence, job_numbers(order));
  PY_TRY(total_float, shown_float(total));
  PY_TRY(mean, py_truediv(total, n));
  PY_TRY(mean_float, shown_float(mean));
  return dict_of({{"sequence", sequence}, {"total_completion_time", total_float}, {"mean_flow_time", mean_float}});
}

ProcAnswer spt_mean_flow_time_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_spt);
}

PyResult edd_max_lateness(PyValue p, PyValue d) {
  PY_CHECK(validate_job_list(p, "processing times"));
  PY_TRY(n, py_len(p));
  PY_TRY(n_due, py_len(d));
  if (!value_equal(n, n_due)) return value_error("give one due date per job");
  PY_TRY(jobs, job_indices(p));
  PY_TRY(order, sorted_key(jobs, ascending_key(d)));
  PY_TRY(C, completion_times(order, p));
  PY_TRY(lateness, latenesses(C, d));
  PY_TRY(lmax, py_min_max({lateness}, true));
  PY_TRY(sequence, job_numbers(order));
  PY_TRY(max_lateness, shown_float(lmax));
  PY_TRY(tardiness, py_min_max({lmax, PyValue(0)}, true));
  PY_TRY(max_tardiness, shown_float(tardiness));
  std::vector<PyValue> late;
  for (const PyValue& l : lateness.items()) {
    PY_TRY(is_late, py_lt(0, l));
    if (value_truthy(is_late)) late.emplace_back(1);
  }
  PY_TRY(count, py_sum(new_list_value(std::move(late))));
  PY_TRY(tardy, py_float(count));
  return dict_of({{"sequence", sequence},
                  {"max_lateness", max_lateness},
                  {"max_tardiness", max_tardiness},
                  {"tardy_jobs_in_sequence", tardy}});
}

ProcAnswer edd_max_lateness_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_edd);
}

PyResult wspt_weighted_completion(PyValue p, PyValue w) {
  PY_CHECK(validate_job_list(p, "processing times"));
  PY_TRY(n, py_len(p));
  PY_TRY(n_weights, py_len(w));
  bool refused = !value_equal(n, n_weights);
  if (!refused) {
    PY_TRY(weights, value_iterate(w));
    for (const PyValue& x : weights) {
      PY_TRY(not_positive, py_le(x, 0));
      refused = refused || value_truthy(not_positive);
    }
  }
  if (refused) return value_error("give one positive weight per job");
  PY_TRY(jobs, job_indices(p));
  const PyValue key = new_function_value([p, w](std::span<const PyValue> args) -> PyResult {
    if (args.size() != 1) return type_error("a key function takes 1 argument");
    PY_TRY(ratio, exact_ratio(p, w, args[0]));
    return tuple_of({ratio, args[0]});
  });
  PY_TRY(order, sorted_key(jobs, key));
  PY_TRY(C, completion_times(order, p));
  PY_TRY(sequence, job_numbers(order));
  PY_TRY(total, weighted_total(C, w));
  PY_TRY(total_float, shown_float(total));
  return dict_of({{"sequence", sequence}, {"weighted_completion_time", total_float}});
}

ProcAnswer wspt_weighted_completion_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_wspt);
}

}  // namespace tarnek
