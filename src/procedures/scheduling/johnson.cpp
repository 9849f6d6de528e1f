// Johnson's rule for the two-machine flow shop: the jobs shorter on machine 1
// first, by increasing machine-1 time, then the rest by decreasing machine-2
// time, ties in job-number order. The order compares the input floats; the
// makespan is exact.
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/numbers.h"
#include "procedures/scheduling/scheduling.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

PyResult check(const PyValue& inputs, const PyValue& r) {
  PY_TRY(reported, get_item(r, "sequence"));
  PY_TRY(numbers, value_iterate(reported));
  std::vector<PyValue> seq;
  seq.reserve(numbers.size());
  for (const PyValue& x : numbers) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(i, py_int(rounded));
    seq.push_back(PY_Q(py_sub(i, 1)));
  }
  const PyValue seq_list = new_list_value(std::move(seq));
  PY_TRY(a, get_item(inputs, "a"));
  PY_TRY(b, get_item(inputs, "b"));
  PY_TRY(n, py_len(a));
  PY_TRY(sorted_seq, py_sorted(seq_list));
  if (!value_equal(sorted_seq, new_list_value(range_list(0, n.get_int(), 1)))) return PyValue(1.0);

  PY_TRY(claimed, get_item(r, "makespan"));
  PY_TRY(own, two_machine_makespan(seq_list, a, b));
  PY_TRY(own_float, py_float(own));
  PY_TRY(e1, rel_err(claimed, own_float));
  PY_TRY(again, johnson_two_machine(a, b));
  PY_TRY(optimum, get_item(again, "makespan"));
  PY_TRY(e2, rel_err(claimed, optimum));
  return py_min_max({e1, e2}, true);
}

}  // namespace

PyResult two_machine_makespan(const PyValue& order, const PyValue& a, const PyValue& b) {
  PY_TRY(t1, Fraction(PyValue(0)));
  PyValue t2 = t1;
  PY_TRY(jobs, value_iterate(order));
  for (const PyValue& j : jobs) {
    PY_TRY(aj, get_item(a, j));
    PY_TRY(exact_aj, as_finite_number(aj));
    t1 = PY_Q(py_add(t1, exact_aj));
    PY_TRY(bj, get_item(b, j));
    PY_TRY(start, py_min_max({t2, t1}, true));
    PY_TRY(exact_bj, as_finite_number(bj));
    t2 = PY_Q(py_add(start, exact_bj));
  }
  return t2;
}

PyResult johnson_two_machine(PyValue a, PyValue b) {
  PY_CHECK(validate_job_list(a, "machine-1 times"));
  PY_TRY(n, py_len(a));
  PY_TRY(n_b, py_len(b));
  bool refused = !value_equal(n, n_b);
  if (!refused) {
    PY_TRY(times, value_iterate(b));
    for (const PyValue& x : times) {
      PY_TRY(negative, py_lt(x, 0));
      refused = refused || value_truthy(negative);
    }
  }
  if (refused) return value_error("give one machine-2 time >= 0 per job");

  std::vector<PyValue> first, second;
  for (std::int64_t j = 0; j < n.get_int(); ++j) {
    PY_TRY(aj, get_item(a, j));
    PY_TRY(bj, get_item(b, j));
    PY_TRY(shorter_first, py_lt(aj, bj));
    if (value_truthy(shorter_first)) first.emplace_back(j);
  }
  for (std::int64_t j = 0; j < n.get_int(); ++j) {
    PY_TRY(aj, get_item(a, j));
    PY_TRY(bj, get_item(b, j));
    PY_TRY(rest, py_le(bj, aj));
    if (value_truthy(rest)) second.emplace_back(j);
  }
  PY_TRY(head, sorted_key(new_list_value(std::move(first)), ascending_key(a)));
  PY_TRY(tail, sorted_key(new_list_value(std::move(second)), descending_key(b)));
  PY_TRY(order, py_add(head, tail));

  PY_TRY(exact, two_machine_makespan(order, a, b));
  PY_TRY(makespan, scheduling::shown_float(exact));
  std::vector<PyValue> sequence;
  for (const PyValue& j : order.items()) sequence.push_back(PY_Q(py_add(j, 1)));
  return dict_of({{"makespan", makespan}, {"sequence", new_list_value(std::move(sequence))}});
}

ProcAnswer johnson_two_machine_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check);
}

}  // namespace tarnek
