// Minimum-cost set cover and uncapacitated facility location: exact
// enumerations of every choice of sets or of open facilities, in ascending
// order of the choice's bit mask, the first of equal costs kept. Their
// checks run as function values over the request's inputs and the result,
// called with the reported choice.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/exact.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using combinatorial_detail::exact_numbers;
using combinatorial_detail::Int128;
using combinatorial_detail::narrow;
using combinatorial_detail::narrow_all;
using combinatorial_detail::one_based_members;
using combinatorial_detail::over_common_denominator;
using combinatorial_detail::result_float;
using combinatorial_detail::Scaled;
using combinatorial_detail::widen;
using combinatorial_detail::Width;
using combinatorial_detail::width_of;

namespace {

struct Best {
  mpz_class total;  // over the common denominator
  std::uint32_t mask = 0;
};

// Set cover over columns given as the masks of the sets that hold each
// element: a choice covers when it meets every column. A choice S fails
// exactly when some column lies inside its complement, which one pass over
// the supersets of every column marks for all 2^n complements at once.
template <class Int>
PyOr<std::optional<Best>> cheapest_cover(const std::vector<Int>& costs, const std::vector<std::uint32_t>& columns) {
  const std::size_t n = costs.size();
  const std::uint32_t full = (std::uint32_t{1} << n) - 1;
  std::vector<std::uint8_t> misses(std::size_t{full} + 1, 0);
  for (std::uint32_t f : columns) misses[f] = 1;
  PY_CHECK(count_work(columns.size()));
  for (std::size_t b = 0; b < n; ++b) {
    const std::uint32_t bit = std::uint32_t{1} << b;
    for (std::uint32_t t = 0; t <= full; ++t)
      if (t & bit) misses[t] |= misses[t ^ bit];
  }
  PY_CHECK(count_work(std::uint64_t{n} << n));

  // Costs are >= 0: a partial sum that reaches the best cannot win.
  std::optional<Best> best;
  Int best_cost{}, cost{};
  for (std::uint32_t S = 0; S <= full; ++S) {
    if ((S & 1023u) == 0) PY_CHECK(count_work(std::uint64_t{n + 2} << 10));
    if (misses[full & ~S]) continue;
    cost = 0;
    bool beaten = false;
    for (std::uint32_t rest = S; rest != 0; rest &= rest - 1) {
      cost += costs[std::countr_zero(rest)];
      if (best && !(cost < best_cost)) {
        beaten = true;
        break;
      }
    }
    if (beaten) continue;
    best_cost = cost;
    best = Best{mpz_class(widen(cost)), S};
  }
  return best;
}

// Facility location. For one customer, the cheapest open facility is the
// first open one in the order of its costs (ties by number); so the service
// cost of an open set S is the sum, over the open facilities i, of the costs
// that i carries when the facilities before it in that order are all shut:
// a sum over the subsets of S's complement, which one subset-sum pass per
// facility gives for every S at once.
template <class Int>
PyOr<Best> cheapest_opening(const std::vector<Int>& fixed, const std::vector<std::vector<Int>>& cost, std::size_t m) {
  const std::size_t n = fixed.size();
  const std::size_t size = std::size_t{1} << n;
  const std::uint32_t full = static_cast<std::uint32_t>(size - 1);
  // before[j * n + i]: the facilities that serve customer j cheaper than i.
  std::vector<std::uint32_t> before(m * n);
  std::vector<std::size_t> order(n);
  for (std::size_t j = 0; j < m; ++j) {
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cost[a][j] < cost[b][j]; });
    std::uint32_t cheaper = 0;
    for (std::size_t i : order) {
      before[j * n + i] = cheaper;
      cheaper |= std::uint32_t{1} << i;
    }
  }
  PY_CHECK(count_work(std::uint64_t{3} * m * n));

  std::vector<Int> service(size, Int(0)), carried(size);
  for (std::size_t i = 0; i < n; ++i) {
    for (Int& x : carried) x = 0;
    for (std::size_t j = 0; j < m; ++j) carried[before[j * n + i]] += cost[i][j];
    for (std::size_t b = 0; b < n; ++b) {
      const std::uint32_t bit = std::uint32_t{1} << b;
      for (std::uint32_t t = 0; t <= full; ++t)
        if (t & bit) carried[t] += carried[t ^ bit];
    }
    const std::uint32_t own = std::uint32_t{1} << i;
    for (std::uint32_t S = 0; S <= full; ++S)
      if (S & own) service[S] += carried[full & ~S];
    PY_CHECK(count_work((std::uint64_t{n} + 1) << (n - 1)));
  }

  std::vector<Int> fixed_part(size, Int(0));
  std::optional<Best> best;
  Int best_total{}, total{};
  for (std::uint32_t S = 1; S <= full; ++S) {
    if ((S & 1023u) == 0) PY_CHECK(count_work(std::uint64_t{2} << 10));
    fixed_part[S] = fixed_part[S & (S - 1)] + fixed[std::countr_zero(S)];
    total = fixed_part[S] + service[S];
    if (!best || total < best_total) {
      best_total = total;
      best = Best{mpz_class(widen(total)), S};
    }
  }
  return *best;
}

// round(x) - 1 for every reported 1-based number: the list a check is
// called with.
PyResult zero_based_list(const PyValue& reported) {
  PY_TRY(items, value_iterate(reported));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(whole, py_int(rounded));
    out.push_back(PY_Q(py_sub(whole, 1)));
  }
  return new_list_value(std::move(out));
}

// Whether the positions repeat one, or one lies outside 0 <= i < n.
PyOr<bool> repeated_or_outside(const std::vector<PyValue>& positions, const PyValue& n) {
  PY_TRY(distinct, py_set(new_list_value(positions)));
  PY_TRY(distinct_count, py_len(distinct));
  bool broken = !value_equal(distinct_count, static_cast<std::int64_t>(positions.size()));
  std::vector<bool> outside;
  for (const PyValue& i : positions) {
    PY_TRY(from_zero, py_le(0, i));
    PY_TRY(below_n, py_lt(i, n));
    outside.push_back(!value_truthy(from_zero) || !value_truthy(below_n));
  }
  for (bool b : outside) broken = broken || b;
  return broken;
}

// The check's function value over its two captured values, called with the
// choice the answer reported (None when called without one).
PyValue check_closure(PyResult (*body)(const PyValue&, const PyValue&, const PyValue&), const PyValue& inputs,
                      const PyValue& result) {
  return new_function_value([body, inputs, result](std::span<const PyValue> args) -> PyResult {
    return body(inputs, result, args.empty() ? PyValue() : args[0]);
  });
}

PyResult set_cover_residual(const PyValue& inputs, const PyValue& result, const PyValue& chosen) {
  PY_TRY(sets, get_item(inputs, "sets"));
  PY_TRY(costs, get_item(inputs, "costs"));
  PY_TRY(picked, value_iterate(chosen));
  // A set named twice, or a number that names no set, is no answer.
  PY_TRY(n, py_len(sets));
  PY_TRY(broken, repeated_or_outside(picked, n));
  if (broken) return PyValue(1.0);

  PY_TRY(first, get_item(sets, 0));
  PY_TRY(m_value, py_len(first));
  std::vector<PyValue> rows;
  for (const PyValue& i : picked) rows.push_back(PY_Q(get_item(sets, i)));
  for (std::int64_t j = 0; j < m_value.get_int(); ++j) {
    std::vector<PyValue> entries;
    for (const PyValue& row : rows) entries.push_back(PY_Q(get_item(row, j)));
    bool covered = false;
    for (const PyValue& e : entries) covered = covered || value_truthy(e);
    if (!covered) return PyValue(1.0);
  }

  std::vector<PyValue> terms;
  for (const PyValue& i : picked) terms.push_back(PY_Q(get_item(costs, i)));
  PY_TRY(cost_sum, py_sum(new_list_value(std::move(terms))));
  PY_TRY(min_cost, get_item(result, "min_cost"));
  PY_TRY(r1, rel_err(min_cost, cost_sum));
  PY_TRY(again, set_cover(sets, costs));
  PY_TRY(optimum, get_item(again, "min_cost"));
  PY_TRY(r2, rel_err(min_cost, optimum));
  return py_min_max({r1, r2}, true);
}

PyResult set_cover_check_step(const PyValue& inputs, const PyValue& result) {
  PY_TRY(reported, get_item(result, "sets_example"));
  PY_TRY(chosen, zero_based_list(reported));
  return call_value(check_set_cover(inputs, result), {chosen});
}

PyResult facility_location_residual(const PyValue& inputs, const PyValue& result, const PyValue& opened) {
  PY_TRY(fixed, get_item(inputs, "fixed"));
  PY_TRY(cost, get_item(inputs, "cost"));
  PY_TRY(open, value_iterate(opened));
  PY_TRY(n, py_len(fixed));
  // At least one facility, each once, each one that exists.
  PY_TRY(broken, repeated_or_outside(open, n));
  if (open.empty() || broken) return PyValue(1.0);

  // The cost of the reported choice, summed exactly: costs of both signs
  // would cancel in floats and withhold a correct answer.
  mpq_class total = 0;
  for (const PyValue& i : open) total += fraction_of(PY_Q(as_finite_number(PY_Q(get_item(fixed, i)))));
  PY_TRY(first, get_item(cost, 0));
  PY_TRY(m_value, py_len(first));
  std::vector<PyValue> rows;
  for (const PyValue& i : open) rows.push_back(PY_Q(get_item(cost, i)));
  for (std::int64_t j = 0; j < m_value.get_int(); ++j) {
    std::optional<mpq_class> cheapest;
    for (const PyValue& row : rows) {
      PY_TRY(c, as_finite_number(PY_Q(get_item(row, j))));
      if (!cheapest || fraction_of(c) < *cheapest) cheapest = fraction_of(c);
    }
    total += *cheapest;
  }
  PY_TRY(total_float, result_float(total.get_num(), total.get_den()));
  PY_TRY(min_cost, get_item(result, "min_cost"));
  PY_TRY(r1, rel_err(min_cost, total_float));
  PY_TRY(again, facility_location(fixed, cost));
  PY_TRY(optimum, get_item(again, "min_cost"));
  PY_TRY(r2, rel_err(min_cost, optimum));
  return py_min_max({r1, r2}, true);
}

PyResult facility_location_check_step(const PyValue& inputs, const PyValue& result) {
  PY_TRY(reported, get_item(result, "open_example"));
  PY_TRY(opened, zero_based_list(reported));
  return call_value(check_facility_location(inputs, result), {opened});
}

}  // namespace

// ---------------------------------------------------------------------------
// Set cover

PyResult set_cover(PyValue sets, PyValue costs) {
  PY_TRY(rows, value_iterate(sets));
  PY_TRY(cost_count, py_len(costs));
  const std::size_t n = rows.size();
  if (n == 0 || 18 < n || !value_equal(cost_count, static_cast<std::int64_t>(n)))
    return value_error("give between 1 and 18 sets, one cost each");
  bool not_binary = false;
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    for (const PyValue& e : entries) not_binary = not_binary || !(value_equal(e, 0) || value_equal(e, 1));
  }
  if (not_binary) return value_error("the incidence matrix must contain only 0 and 1");
  PY_TRY(cost_items, value_iterate(costs));
  bool negative = false;
  for (const PyValue& c : cost_items) negative = negative || value_truthy(PY_Q(py_lt(c, 0)));
  if (negative) return value_error("costs must be >= 0");

  // Column j as the mask of the sets that hold element j.
  PY_TRY(m_value, py_len(rows[0]));
  const std::int64_t m = m_value.get_int();
  std::vector<std::uint32_t> columns(static_cast<std::size_t>(m), 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::int64_t j = 0; j < m; ++j)
      if (value_truthy(PY_Q(get_item(rows[i], j)))) columns[j] |= std::uint32_t{1} << i;
  PY_TRY(exact_costs, exact_numbers(costs));

  const Scaled C = over_common_denominator(exact_costs);
  PyOr<std::optional<Best>> found;
  switch (width_of(C.num)) {
    case Width::Machine:
      found = cheapest_cover(narrow_all<std::int64_t>(C.num, 0, n), columns);
      break;
    case Width::Double:
      found = cheapest_cover(narrow_all<Int128>(C.num, 0, n), columns);
      break;
    case Width::Wide:
      found = cheapest_cover(C.num, columns);
      break;
  }
  PY_TRY(best, std::move(found));
  if (!best) return value_error("some element is in no set: no cover exists");
  PY_TRY(min_cost, result_float(best->total, C.den));
  return dict_of({{"min_cost", min_cost}, {"sets_example", one_based_members(best->mask)}});
}

PyValue check_set_cover(const PyValue& inputs, const PyValue& result) {
  return check_closure(&set_cover_residual, inputs, result);
}

ProcAnswer answer_set_cover(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &set_cover_check_step);
}

// ---------------------------------------------------------------------------
// Facility location

PyResult facility_location(PyValue fixed, PyValue cost) {
  PY_TRY(n_value, py_len(fixed));
  PY_TRY(row_count, py_len(cost));
  const std::int64_t n = n_value.get_int();
  if (n == 0 || 15 < n || !value_equal(row_count, n))
    return value_error("give between 1 and 15 facilities: one fixed cost and one row of service costs each");

  PY_TRY(rows, value_iterate(cost));
  PY_TRY(m_value, py_len(rows[0]));
  const std::size_t m = static_cast<std::size_t>(m_value.get_int());
  PY_TRY(exact, exact_numbers(fixed));
  std::vector<std::vector<mpq_class>> exact_rows;
  for (const PyValue& row : rows) exact_rows.push_back(PY_Q(exact_numbers(row)));
  // The enumeration reads the first m costs of every row.
  std::vector<std::size_t> row_start;
  for (auto& entries : exact_rows) {
    if (entries.size() < m) return index_error();
    row_start.push_back(exact.size());
    for (std::size_t j = 0; j < m; ++j) exact.push_back(std::move(entries[j]));
  }

  const Scaled S = over_common_denominator(exact);
  const auto solve = [&]<class Int>(std::vector<Int> all) -> PyOr<Best> {
    std::vector<Int> f(all.begin(), all.begin() + n);
    std::vector<std::vector<Int>> c;
    for (std::size_t start : row_start) c.emplace_back(all.begin() + start, all.begin() + start + m);
    return cheapest_opening(f, c, m);
  };
  PyOr<Best> found;
  switch (width_of(S.num)) {
    case Width::Machine:
      found = solve(narrow_all<std::int64_t>(S.num, 0, S.num.size()));
      break;
    case Width::Double:
      found = solve(narrow_all<Int128>(S.num, 0, S.num.size()));
      break;
    case Width::Wide:
      found = solve(S.num);
      break;
  }
  PY_TRY(best, std::move(found));
  PY_TRY(min_cost, result_float(best.total, S.den));
  return dict_of({{"min_cost", min_cost}, {"open_example", one_based_members(best.mask)}});
}

PyValue check_facility_location(const PyValue& inputs, const PyValue& result) {
  return check_closure(&facility_location_residual, inputs, result);
}

ProcAnswer answer_facility_location(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &facility_location_check_step);
}

}  // namespace tarnek
