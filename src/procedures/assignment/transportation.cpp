// The transportation problem as an exact linear program: sources ship at most
// their supply, destinations receive exactly their demand. The check rebuilds
// the program from the request and certifies the plan by its duals.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using assignment_detail::certificate_in_range;
using assignment_detail::kBeyondRange;
using assignment_detail::shown_float;
using assignment_detail::shown_floats;

namespace {

// Whether some item of the list is below the int 0 (NaN and -0.0 are not).
PyOr<bool> any_negative(const std::vector<PyValue>& items) {
  for (const PyValue& x : items) {
    PY_TRY(below, py_lt(x, 0));
    if (value_truthy(below)) return true;
  }
  return false;
}

PyResult exact_total(const std::vector<PyValue>& items) {
  PyValue total = 0;
  for (const PyValue& x : items) {
    PY_TRY(exact, as_finite_number(x));
    total = PY_Q(py_add(total, exact));
  }
  return total;
}

}  // namespace

PyResult transportation_lp(const PyValue& supply, const PyValue& demand, const PyValue& cost) {
  PY_TRY(supplies, value_iterate(supply));
  PY_TRY(demands, value_iterate(demand));
  PY_TRY(m_value, py_len(supply));
  PY_TRY(n_value, py_len(demand));
  const std::int64_t m = m_value.get_int(), n = n_value.get_int();

  PY_TRY(rows_value, py_len(cost));
  bool shaped = rows_value.get_int() == m;
  PY_TRY(cost_rows, value_iterate(cost));
  for (const PyValue& row : cost_rows) {
    if (!shaped) break;
    PY_TRY(len, py_len(row));
    shaped = len.get_int() == n;
  }
  if (!shaped)
    return value_error("the cost matrix must have " + std::to_string(m) + " rows (sources) and " + std::to_string(n) +
                       " columns (destinations)");

  PY_TRY(negative_supply, any_negative(supplies));
  bool negative = negative_supply;
  if (!negative) negative = PY_Q(any_negative(demands));
  if (negative) return value_error("supplies and demands must be >= 0");

  PY_TRY(total_supply, exact_total(supplies));
  PY_TRY(total_demand, exact_total(demands));
  PY_TRY(short_of_supply, py_lt(total_supply, total_demand));
  if (value_truthy(short_of_supply))
    return value_error("total supply is less than total demand: the demand cannot be met");

  if (m * n > 60) return value_error("at most 60 routes (sources x destinations)");

  std::vector<PyValue> c;
  for (const PyValue& row : cost_rows) {
    PY_TRY(entries, value_iterate(row));
    c.insert(c.end(), entries.begin(), entries.end());
  }
  std::vector<PyValue> A, b, rel;
  for (std::int64_t i = 0; i < m; ++i) {
    std::vector<PyValue> row;
    for (std::int64_t k = 0; k < m * n; ++k) row.emplace_back(k / n == i ? 1 : 0);
    A.push_back(new_list_value(std::move(row)));
    b.push_back(supplies[static_cast<std::size_t>(i)]);
    rel.emplace_back("<=");
  }
  for (std::int64_t j = 0; j < n; ++j) {
    std::vector<PyValue> row;
    for (std::int64_t k = 0; k < m * n; ++k) row.emplace_back(k % n == j ? 1 : 0);
    A.push_back(new_list_value(std::move(row)));
    b.push_back(demands[static_cast<std::size_t>(j)]);
    rel.emplace_back("=");
  }
  return tuple_of({"minimize", new_list_value(std::move(c)), new_list_value(std::move(A)), new_list_value(std::move(b)),
                   new_list_value(std::move(rel))});
}

PyResult transportation_problem(PyValue supply, PyValue demand, PyValue cost) {
  PY_TRY(lp, transportation_lp(supply, demand, cost));
  const std::vector<PyValue>& program = lp.items();
  PY_TRY(r, _lp(program[0], program[1], program[2], program[3], program[4], true, LpLimit::None));
  PY_TRY(n_value, py_len(demand));
  PY_TRY(m_value, py_len(supply));
  const std::int64_t n = n_value.get_int(), m = m_value.get_int();

  PY_TRY(x, get_item(r, "x"));
  std::vector<PyValue> plan, flat;
  for (std::int64_t i = 0; i < m; ++i) {
    std::vector<PyValue> row;
    for (std::int64_t j = 0; j < n; ++j) {
      PY_TRY(f, shown_float(PY_Q(get_item(x, i * n + j))));
      flat.push_back(f);
      row.push_back(std::move(f));
    }
    plan.push_back(new_list_value(std::move(row)));
  }
  PY_TRY(value, get_item(r, "value"));
  PY_TRY(min_cost, shown_float(value));
  PY_TRY(x_unique, get_item(r, "x_unique"));
  const bool unique = value_truthy(x_unique);
  PY_TRY(p, get_item(r, "p"));
  PY_TRY(dual, shown_floats(p));
  PY_TRY(in_range,
         certificate_in_range(program[1], program[2], program[3], new_list_value(std::move(flat)), dual, min_cost));
  if (!in_range) return value_error(std::string(kBeyondRange));
  return new_dict_value({{"min_cost", std::move(min_cost)},
                         {unique ? "shipments" : "shipments_example", new_list_value(std::move(plan))},
                         {"plan_unique", unique ? "yes" : "no"},
                         {"dual", std::move(dual)}});
}

PyResult check_transportation_problem(const PyValue& inputs, const PyValue& result) {
  PY_TRY(supply, get_item(inputs, "supply"));
  PY_TRY(demand, get_item(inputs, "demand"));
  PY_TRY(cost, get_item(inputs, "cost"));
  PyResult lp = transportation_lp(supply, demand, cost);
  if (!lp && lp.error().kind == ErrorKind::Value) return PyValue(1.0);
  if (!lp) return lp;
  const std::vector<PyValue>& program = lp->items();

  PY_TRY(example, call_method(result, "get", {"shipments_example"}));
  PY_TRY(plan, call_method(result, "get", {"shipments", example}));
  PY_TRY(plan_rows, value_iterate(plan));
  std::vector<PyValue> x;
  for (const PyValue& row : plan_rows) {
    PY_TRY(entries, value_iterate(row));
    x.insert(x.end(), entries.begin(), entries.end());
  }
  PY_TRY(dual, get_item(result, "dual"));
  PY_TRY(min_cost, get_item(result, "min_cost"));
  return _cert_from_lp(program[0], program[1], program[2], program[3], program[4], new_list_value(std::move(x)), dual,
                       min_cost);
}

ProcAnswer answer_transportation_problem(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_transportation_problem);
}

}  // namespace tarnek
