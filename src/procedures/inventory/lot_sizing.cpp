// Wagner-Whitin lot sizing: the cheapest plan of orders for known demands
// over 1 to 52 periods, each order covering a run of consecutive periods, in
// exact rational arithmetic.
#include <optional>
#include <vector>

#include "capability/helpers.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/builtins.h"
#include "runtime/fraction.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

PyResult wagner_whitin_lot_sizing(PyValue demand, PyValue K, PyValue h) {
  PY_CHECK(check_finite_inputs(tuple_of({K, h})));
  PY_TRY(items, value_iterate(demand));
  std::vector<PyValue> d;
  d.reserve(items.size());
  for (const PyValue& x : items) d.push_back(PY_Q(as_finite_number(x)));
  const std::size_t n = d.size();
  if (n == 0 || n > 52) return value_error("give 1 to 52 periods of demand");
  bool negative = false;
  for (const PyValue& x : d) {
    PY_TRY(below, py_lt(x, 0));
    negative = negative || value_truthy(below);
  }
  if (!negative) {
    PY_TRY(setup_below, py_lt(K, 0));
    negative = value_truthy(setup_below);
  }
  if (!negative) {
    PY_TRY(holding_below, py_lt(h, 0));
    negative = value_truthy(holding_below);
  }
  if (negative) return value_error("demands, the setup cost and the holding cost must be >= 0");
  PY_TRY(setup, as_finite_number(K));
  PY_TRY(holding, as_finite_number(h));

  // C[t]: the least cost of covering periods 1..t; P[t]: the period of the
  // last order in that plan, none when period t has no demand and rides on
  // the plan for 1..t-1.
  std::vector<PyValue> C(n + 1);
  std::vector<std::optional<std::size_t>> P(n + 1);
  C[0] = PY_Q(Fraction(PyValue(0)));
  for (std::size_t t = 1; t <= n; ++t) {
    // A period without demand rides on the plan before it, with no order.
    bool have = value_equal(d[t - 1], 0);
    if (have) C[t] = C[t - 1];
    for (std::size_t s = 1; s <= t; ++s) {
      // One order in period s covering s..t: the stock of period u is held
      // u - s periods.
      std::vector<PyValue> held;
      held.reserve(t - s + 1);
      for (std::size_t u = s; u <= t; ++u) held.push_back(PY_Q(py_mul(static_cast<std::int64_t>(u - s), d[u - 1])));
      PY_TRY(H, py_sum(new_list_value(std::move(held))));
      PY_TRY(opening, py_add(C[s - 1], setup));
      PY_TRY(carrying, py_mul(holding, H));
      PY_TRY(candidate, py_add(opening, carrying));
      bool better = !have;
      if (have) {
        PY_TRY(cheaper, py_lt(candidate, C[t]));
        better = value_truthy(cheaper);
      }
      if (better) {
        C[t] = candidate;
        P[t] = s;
        have = true;
      }
    }
  }

  // One optimal plan, read back from the last period.
  std::vector<PyValue> q(n);
  for (PyValue& x : q) x = PY_Q(Fraction(PyValue(0)));
  for (std::size_t t = n; t > 0;) {
    if (!P[t]) {
      --t;
      continue;
    }
    const std::size_t s = *P[t];
    std::vector<PyValue> run(d.begin() + static_cast<std::ptrdiff_t>(s - 1),
                             d.begin() + static_cast<std::ptrdiff_t>(t));
    q[s - 1] = PY_Q(py_sum(new_list_value(std::move(run))));
    t = s - 1;
  }

  std::vector<PyValue> ones;
  for (const PyValue& x : q) {
    PY_TRY(ordered, py_lt(0, x));
    if (value_truthy(ordered)) ones.emplace_back(1);
  }
  PY_TRY(min_cost, py_float(C[n]));
  PY_TRY(plan, float_list(new_list_value(q)));
  PY_TRY(count, py_sum(new_list_value(std::move(ones))));
  PY_TRY(orders, py_float(count));
  return dict_of({{"min_cost", min_cost}, {"order_quantities_example", plan}, {"orders", orders}});
}

PyResult check_wagner_whitin_lot_sizing(const PyValue& inputs, const PyValue& result) {
  PY_TRY(plan, get_item(result, "order_quantities_example"));
  PY_TRY(demand, get_item(inputs, "demand"));
  PY_TRY(q, value_iterate(plan));
  PY_TRY(demand_items, value_iterate(demand));
  std::vector<PyValue> d;
  d.reserve(demand_items.size());
  for (const PyValue& x : demand_items) d.push_back(PY_Q(py_float(x)));
  if (q.size() != d.size()) return PyValue(1.0);
  PY_TRY(smallest, py_min_max({plan}, false));
  PY_TRY(negative_order, py_lt(smallest, 0));
  if (value_truthy(negative_order)) return PyValue(1.0);

  // Replay the plan: every period's demand met from stock, setup paid for
  // every order, holding for the stock left at the end of each period.
  PY_TRY(K_value, get_item(inputs, "K"));
  PY_TRY(h_value, get_item(inputs, "h"));
  PY_TRY(K, py_float(K_value));
  PY_TRY(h, py_float(h_value));
  PyValue stock = 0.0;
  PyValue cost = 0.0;
  // The floats of the plan carry the rounding of everything ordered so far,
  // so a shortage is judged at that scale too: an order of 1e9 that also
  // covers a later demand of 0.01 is not short by its last bits.
  PyValue ordered = 0.0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    PY_TRY(change, py_sub(q[i], d[i]));
    stock = PY_Q(py_add(stock, change));
    ordered = PY_Q(py_add(ordered, q[i]));
    PY_TRY(scale, py_min_max({PyValue(1.0), d[i], ordered}, true));
    PY_TRY(margin, py_mul(-1e-9, scale));
    PY_TRY(short_of_demand, py_lt(stock, margin));
    if (value_truthy(short_of_demand)) return PyValue(1.0);
    PY_TRY(ordered, py_lt(0, q[i]));
    const PyValue setup = value_truthy(ordered) ? K : PyValue(0.0);
    PY_TRY(holding, py_mul(h, stock));
    PY_TRY(period_cost, py_add(setup, holding));
    cost = PY_Q(py_add(cost, period_cost));
  }
  PY_TRY(reported, get_item(result, "min_cost"));
  PY_TRY(e1, rel_err(reported, cost));

  // The optimum found again from the same inputs.
  PY_TRY(again, wagner_whitin_lot_sizing(demand, K_value, h_value));
  PY_TRY(optimum, get_item(again, "min_cost"));
  PY_TRY(e2, rel_err(reported, optimum));

  PY_TRY(orders, get_item(result, "orders"));
  std::int64_t placed = 0;
  for (const PyValue& x : q) {
    PY_TRY(ordered, py_lt(0, x));
    placed += value_truthy(ordered) ? 1 : 0;
  }
  const PyValue e3 = value_equal(orders, placed) ? 0.0 : 1.0;
  return py_min_max({e1, e2, e3}, true);
}

}  // namespace tarnek
