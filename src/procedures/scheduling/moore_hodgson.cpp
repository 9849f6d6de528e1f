// The fewest late jobs on one machine (Moore-Hodgson): earliest-due-date
// order, and whenever the running completion time passes the current job's
// due date, the longest job scheduled so far (ties: the higher job number)
// moves to the late set. Completion times are exact, so a job that ends
// exactly at its due date is on time.
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/scheduling.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

// [int(round(x)) - 1 for x in numbers]
PyResult job_indices_of(const PyValue& numbers) {
  PY_TRY(items, value_iterate(numbers));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(r, py_round(x));
    PY_TRY(i, py_int(r));
    out.push_back(PY_Q(py_sub(i, 1)));
  }
  return new_list_value(std::move(out));
}

PyResult check(const PyValue& inputs, const PyValue& r) {
  PY_TRY(on_numbers, get_item(r, "on_time_sequence"));
  PY_TRY(late_numbers, get_item(r, "tardy_jobs"));
  PY_TRY(on, job_indices_of(on_numbers));
  PY_TRY(late, job_indices_of(late_numbers));
  PY_TRY(p, get_item(inputs, "p"));
  PY_TRY(d, get_item(inputs, "d"));
  PY_TRY(n, py_len(p));
  PY_TRY(all, py_add(on, late));
  PY_TRY(sorted_all, py_sorted(all));
  if (!value_equal(sorted_all, new_list_value(range_list(0, n.get_int(), 1)))) return PyValue(1.0);
  PY_TRY(claimed, get_item(r, "min_tardy_jobs"));
  PY_TRY(n_late, py_len(late));
  if (!value_equal(claimed, n_late)) return PyValue(1.0);

  // The on-time jobs, run in the reported order, meet their due dates.
  PY_TRY(C, completion_times(on, p));
  for (const DictEntry& e : C.dict().entries) {
    PY_TRY(due, get_item(d, e.key));
    PY_TRY(exact_due, as_finite_number(due));
    PY_TRY(missed, py_lt(exact_due, e.value));
    if (value_truthy(missed)) return PyValue(1.0);
  }

  // No fewer late jobs are possible.
  PY_TRY(reference, moore_hodgson_tardy_jobs(p, d));
  PY_TRY(fewest, get_item(reference, "min_tardy_jobs"));
  return PyValue(value_equal(fewest, claimed) ? 0.0 : 1.0);
}

}  // namespace

PyResult moore_hodgson_tardy_jobs(PyValue p, PyValue d) {
  PY_CHECK(validate_job_list(p, "processing times"));
  PY_TRY(n, py_len(p));
  PY_TRY(n_due, py_len(d));
  if (!value_equal(n, n_due)) return value_error("give one due date per job");
  PY_TRY(order, sorted_key(new_list_value(range_list(0, n.get_int(), 1)), ascending_key(d)));

  PyValue on_time = new_list_value({});
  PY_TRY(t, Fraction(PyValue(0)));
  std::vector<PyValue> tardy;
  const PyValue longest_key = ascending_key(p);
  for (const PyValue& j : order.items()) {
    PY_CHECK(call_method(on_time, "append", {j}));
    PY_TRY(pj, get_item(p, j));
    PY_TRY(exact_p, as_finite_number(pj));
    t = PY_Q(py_add(t, exact_p));
    PY_TRY(dj, get_item(d, j));
    PY_TRY(exact_d, as_finite_number(dj));
    PY_TRY(late, py_lt(exact_d, t));
    if (!value_truthy(late)) continue;
    // The longest job so far, the current one included.
    PY_TRY(k, min_max_key(on_time, longest_key, true));
    PY_CHECK(call_method(on_time, "remove", {k}));
    tardy.push_back(k);
    PY_TRY(pk, get_item(p, k));
    PY_TRY(exact_pk, as_finite_number(pk));
    t = PY_Q(py_sub(t, exact_pk));
  }

  PY_TRY(count, py_len(new_list_value(tardy)));
  PY_TRY(min_tardy, py_float(count));
  std::vector<PyValue> on_numbers, late_numbers;
  for (const PyValue& j : on_time.items()) on_numbers.push_back(PY_Q(py_add(j, 1)));
  for (const PyValue& k : tardy) late_numbers.push_back(PY_Q(py_add(k, 1)));
  PY_TRY(late_sorted, py_sorted(new_list_value(std::move(late_numbers))));
  return dict_of({{"min_tardy_jobs", min_tardy},
                  {"on_time_sequence", new_list_value(std::move(on_numbers))},
                  {"tardy_jobs", late_sorted}});
}

double moore_hodgson_tardy_jobs_check(const PyValue& inputs, const PyValue& result) {
  // Errors of the check itself give the residual NaN, reported by
  // check_residual.
  return check_residual(check(inputs, result));
}

}  // namespace tarnek
