#include "procedures/scheduling/scheduling.h"

#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/fraction.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

PyResult one_argument(std::span<const PyValue> args) {
  if (args.size() != 1) return type_error("a key function takes 1 argument");
  return args[0];
}

}  // namespace

PyResult validate_job_list(const PyValue& values, std::string_view label) {
  bool size_ok = value_truthy(values);
  if (size_ok) {
    PY_TRY(n, py_len(values));
    PY_TRY(too_long, py_lt(12, n));
    size_ok = !value_truthy(too_long);
  }
  if (!size_ok) return value_error("give between 1 and 12 " + std::string(label));
  // Every entry is compared before any answer is looked at.
  PY_TRY(items, value_iterate(values));
  std::vector<bool> below;
  below.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(lt, py_lt(x, 0));
    below.push_back(value_truthy(lt));
  }
  for (bool b : below)
    if (b) return value_error(std::string(label) + " must be >= 0");
  return PyValue();
}

PyResult completion_times(const PyValue& sequence, const PyValue& p) {
  PY_TRY(t, Fraction(PyValue(0)));
  PyValue C = new_dict_value({});
  PY_TRY(order, value_iterate(sequence));
  for (const PyValue& j : order) {
    PY_TRY(time, get_item(p, j));
    PY_TRY(exact, as_finite_number(time));
    t = PY_Q(py_add(t, exact));
    PY_CHECK(set_item(C, j, t));
  }
  return C;
}

PyValue ascending_key(const PyValue& x) {
  return new_function_value([x](std::span<const PyValue> args) -> PyResult {
    PY_TRY(j, one_argument(args));
    PY_TRY(v, get_item(x, j));
    return tuple_of({v, j});
  });
}

PyValue descending_key(const PyValue& x) {
  return new_function_value([x](std::span<const PyValue> args) -> PyResult {
    PY_TRY(j, one_argument(args));
    PY_TRY(v, get_item(x, j));
    PY_TRY(minus, py_neg(v));
    return tuple_of({minus, j});
  });
}

PyResult check_single_machine_sequence(const PyValue& inputs, const PyValue& result, const PyValue& key,
                                       const PyValue& objective, std::string_view output_name,
                                       std::string_view list_name) {
  // The reported job numbers back to job indices.
  PY_TRY(reported, get_item(result, "sequence"));
  PY_TRY(numbers, value_iterate(reported));
  std::vector<PyValue> seq;
  seq.reserve(numbers.size());
  for (const PyValue& v : numbers) {
    PY_TRY(r, py_round(v));
    PY_TRY(i, py_int(r));
    seq.push_back(PY_Q(py_sub(i, 1)));
  }
  const PyValue seq_list = new_list_value(seq);

  PY_TRY(jobs, get_item(inputs, PyValue(list_name)));
  PY_TRY(n, py_len(jobs));
  PY_TRY(sorted_seq, py_sorted(seq_list));
  if (!value_equal(sorted_seq, new_list_value(range_list(0, n.get_int(), 1)))) return PyValue(1.0);

  std::vector<PyValue> keys;
  keys.reserve(seq.size());
  for (const PyValue& j : seq) keys.push_back(PY_Q(call_value(key, {inputs, j})));
  // Every neighbouring pair is compared before any answer is looked at.
  std::vector<bool> falls;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    PY_TRY(lt, py_lt(keys[i + 1], keys[i]));
    falls.push_back(value_truthy(lt));
  }
  for (bool f : falls)
    if (f) return PyValue(1.0);

  PY_TRY(claimed, get_item(result, PyValue(output_name)));
  PY_TRY(recomputed, call_value(objective, {inputs, seq_list}));
  return rel_err(claimed, recomputed);
}

}  // namespace tarnek
