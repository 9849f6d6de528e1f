// Minimum-cost flow (transshipment) as an exact linear program over the arcs
// of positive capacity: flow conservation at every node, a capacity row per
// arc. The check rebuilds the program and certifies the flow by its duals.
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

PyResult min_cost_flow_lp(const PyValue& capacity, const PyValue& cost, const PyValue& supply) {
  PY_TRY(n_value, py_len(supply));
  const std::int64_t n = n_value.get_int();

  PY_TRY(capacity_len, py_len(capacity));
  bool shaped = capacity_len.get_int() == n;
  if (shaped) shaped = PY_Q(py_len(cost)).get_int() == n;
  if (shaped) {
    PY_TRY(rows, value_iterate(PY_Q(py_add(capacity, cost))));
    for (const PyValue& row : rows) {
      PY_TRY(len, py_len(row));
      if (len.get_int() != n) {
        shaped = false;
        break;
      }
    }
  }
  if (!shaped) {
    const std::string size = std::to_string(n);
    return value_error("capacity and cost must be " + size + " x " + size + " matrices (one row and column per node)");
  }

  PY_TRY(supplies, value_iterate(supply));
  PyValue total = 0;
  for (const PyValue& s : supplies) {
    PY_TRY(exact, as_finite_number(s));
    total = PY_Q(py_add(total, exact));
  }
  if (!value_equal(total, 0)) return value_error("supplies (positive) and demands (negative) must sum to 0");

  std::vector<std::pair<std::int64_t, std::int64_t>> arcs;
  std::vector<PyValue> capacities, c;
  for (std::int64_t i = 0; i < n; ++i) {
    PY_TRY(capacity_row, get_item(capacity, i));
    for (std::int64_t j = 0; j < n; ++j) {
      if (i == j) continue;
      PY_TRY(u, get_item(capacity_row, j));
      PY_TRY(positive, py_lt(0, u));
      if (!value_truthy(positive)) continue;
      arcs.emplace_back(i, j);
      capacities.push_back(std::move(u));
    }
  }
  if (arcs.empty() || arcs.size() > 60) return value_error("give between 1 and 60 arcs (positive capacities)");

  std::vector<PyValue> arc_list;
  for (const auto& [i, j] : arcs) {
    PY_TRY(cost_row, get_item(cost, i));
    c.push_back(PY_Q(get_item(cost_row, j)));
    arc_list.push_back(tuple_of({i, j}));
  }
  std::vector<PyValue> A, b, rel;
  for (std::int64_t v = 0; v < n; ++v) {
    std::vector<PyValue> row;
    for (const auto& [i, j] : arcs) row.emplace_back(std::int64_t{i == v} - std::int64_t{j == v});
    A.push_back(new_list_value(std::move(row)));
    b.push_back(supplies[static_cast<std::size_t>(v)]);
    rel.emplace_back("=");
  }
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    std::vector<PyValue> row(arcs.size(), PyValue(0));
    row[k] = 1;
    A.push_back(new_list_value(std::move(row)));
    b.push_back(capacities[k]);
    rel.emplace_back("<=");
  }
  const PyValue program = tuple_of({"minimize", new_list_value(std::move(c)), new_list_value(std::move(A)),
                                    new_list_value(std::move(b)), new_list_value(std::move(rel))});
  return tuple_of({new_list_value(std::move(arc_list)), program});
}

PyResult min_cost_flow(PyValue capacity, PyValue cost, PyValue supply) {
  PY_TRY(built, min_cost_flow_lp(capacity, cost, supply));
  const PyValue arcs = built.items()[0];
  const std::vector<PyValue>& program = built.items()[1].items();
  PY_TRY(r, _lp(program[0], program[1], program[2], program[3], program[4], true, LpLimit::None));

  PY_TRY(n_value, py_len(supply));
  const std::size_t n = static_cast<std::size_t>(n_value.get_int());
  std::vector<std::vector<PyValue>> flows(n, std::vector<PyValue>(n, PyValue(0.0)));
  PY_TRY(x, get_item(r, "x"));
  PY_TRY(pairs, py_zip({arcs, x}));
  PY_TRY(pair_items, value_iterate(pairs));
  std::vector<PyValue> flat;
  for (const PyValue& pair : pair_items) {
    const PyValue& arc = pair.items()[0];
    PY_TRY(f, shown_float(pair.items()[1]));
    flat.push_back(f);
    flows[static_cast<std::size_t>(arc.items()[0].get_int())][static_cast<std::size_t>(arc.items()[1].get_int())] =
        std::move(f);
  }
  std::vector<PyValue> matrix;
  for (std::vector<PyValue>& row : flows) matrix.push_back(new_list_value(std::move(row)));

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
                         {unique ? "flows" : "flows_example", new_list_value(std::move(matrix))},
                         {"flow_unique", unique ? "yes" : "no"},
                         {"dual", std::move(dual)}});
}

PyResult check_min_cost_flow(const PyValue& inputs, const PyValue& result) {
  PY_TRY(capacity, get_item(inputs, "capacity"));
  PY_TRY(cost, get_item(inputs, "cost"));
  PY_TRY(supply, get_item(inputs, "supply"));
  PyResult built = min_cost_flow_lp(capacity, cost, supply);
  if (!built && built.error().kind == ErrorKind::Value) return PyValue(1.0);
  if (!built) return built;
  const PyValue arcs = built->items()[0];
  const std::vector<PyValue>& program = built->items()[1].items();

  PY_TRY(example, call_method(result, "get", {"flows_example"}));
  PY_TRY(F, call_method(result, "get", {"flows", example}));
  PY_TRY(arc_items, value_iterate(arcs));
  std::vector<PyValue> x;
  for (const PyValue& arc : arc_items) {
    PY_TRY(row, get_item(F, arc.items()[0]));
    x.push_back(PY_Q(get_item(row, arc.items()[1])));
  }
  PY_TRY(dual, get_item(result, "dual"));
  PY_TRY(min_cost, get_item(result, "min_cost"));
  PY_TRY(residual, _cert_from_lp(program[0], program[1], program[2], program[3], program[4],
                                 new_list_value(std::move(x)), dual, min_cost));
  return py_float(residual);
}

ProcAnswer answer_min_cost_flow(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_min_cost_flow);
}

}  // namespace tarnek
