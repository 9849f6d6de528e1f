// The travelling salesman's shortest closed tour from city 1, exact by
// dynamic programming over subsets of cities (Held-Karp), and its check,
// which keeps the optimum of each matrix it has solved again per thread.
#include <optional>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/graph.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {

using network_detail::result_float;

PyResult traveling_salesman(PyValue D) {
  PY_TRY(n_value, py_len(D));
  const std::int64_t n = n_value.get_int();
  PY_TRY(rows, value_iterate(D));
  bool ragged = false;
  if (n >= 2 && n <= 11) {
    for (const PyValue& row : rows) {
      PY_TRY(length, py_len(row));
      ragged = ragged || !value_equal(length, n);
    }
  }
  if (n < 2 || n > 11 || ragged) return value_error("give a square distance matrix with 2 to 11 cities");
  std::vector<std::vector<mpq_class>> W;
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    std::vector<mpq_class> exact;
    for (const PyValue& x : entries) exact.push_back(fraction_of(PY_Q(as_finite_number(x))));
    W.push_back(std::move(exact));
  }

  // City 0 is the start; city j + 1 of the matrix is index j of a mask.
  // table[mask][j]: the shortest path from the start through exactly the
  // cities of mask, ending at j, with the city before j.
  const std::size_t m = static_cast<std::size_t>(n - 1);
  const std::uint32_t full = (std::uint32_t{1} << m) - 1;
  struct State {
    bool set = false;
    mpq_class length;
    std::size_t before = 0;
  };
  std::vector<std::vector<State>> table(std::size_t{full} + 1, std::vector<State>(m));
  for (std::size_t j = 0; j < m; ++j) table[std::uint32_t{1} << j][j] = State{true, W[0][j + 1], 0};
  mpq_class candidate;
  for (std::uint32_t mask = 1; mask <= full; ++mask) {
    for (std::size_t j = 0; j < m; ++j) {
      if (!((mask >> j) & 1u) || !table[mask][j].set) continue;
      const mpq_class& base = table[mask][j].length;
      PY_CHECK(count_work(2 * m));
      for (std::size_t k = 0; k < m; ++k) {
        if ((mask >> k) & 1u) continue;
        candidate = base + W[j + 1][k + 1];
        State& next = table[mask | (std::uint32_t{1} << k)][k];
        // Only a strictly shorter path replaces: the lowest j wins a tie.
        if (!next.set || candidate < next.length) next = State{true, candidate, j};
      }
    }
  }

  // Closing the tour: the least length, then the least last city.
  std::optional<mpq_class> best;
  std::size_t last = 0;
  for (std::size_t j = 0; j < m; ++j) {
    candidate = table[full][j].length + W[j + 1][0];
    if (!best || candidate < *best) {
      best = candidate;
      last = j;
    }
  }
  std::vector<std::int64_t> back;
  for (std::uint32_t mask = full, j = static_cast<std::uint32_t>(last);;) {
    back.push_back(static_cast<std::int64_t>(j) + 1);
    const std::size_t before = table[mask][j].before;
    if (mask == (std::uint32_t{1} << j)) break;
    mask ^= std::uint32_t{1} << j;
    j = static_cast<std::uint32_t>(before);
  }
  std::vector<PyValue> tour{1};
  for (auto it = back.rbegin(); it != back.rend(); ++it) tour.emplace_back(*it + 1);
  tour.emplace_back(1);
  PY_TRY(length, result_float(*best));
  return dict_of({{"min_tour_length", length}, {"tour_example", new_list_value(std::move(tour))}});
}

PyResult check_traveling_salesman(const PyValue& inputs, const PyValue& result) {
  PY_TRY(D, get_item(inputs, "D"));
  PY_TRY(reported_tour, get_item(result, "tour_example"));
  PY_TRY(entries, value_iterate(reported_tour));
  std::vector<PyValue> tour;
  for (const PyValue& x : entries) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(city, py_int(rounded));
    tour.push_back(PY_Q(py_sub(city, 1)));
  }
  PY_TRY(n, py_len(D));
  if (tour.empty()) return index_error();
  if (!value_equal(tour.front(), 0) || !value_equal(tour.back(), 0)) return PyValue(1.0);
  PY_TRY(visited, py_sorted(new_list_value(std::vector<PyValue>(tour.begin(), tour.end() - 1))));
  if (!value_equal(visited, new_list_value(range_list(0, n.get_int(), 1)))) return PyValue(1.0);

  // The tour's length summed exactly, so that lengths of very different
  // sizes, or of both signs, do not lose the small ones to rounding.
  PY_TRY(L, get_item(result, "min_tour_length"));
  mpq_class length = 0;
  for (std::size_t k = 0; k + 1 < tour.size(); ++k) {
    PY_TRY(row, get_item(D, tour[k]));
    PY_TRY(leg, get_item(row, tour[k + 1]));
    PY_TRY(exact, as_finite_number(leg));
    length += fraction_of(exact);
  }
  PY_TRY(length_float, py_float(fraction_value(length)));
  PY_TRY(r1, rel_err(L, length_float));

  // The optimum of the same matrix, solved again once per thread.
  const PyValue& memo = module_global(ModuleGlobal::TravelingSalesmanMemo);
  const PyValue key(value_repr(D));
  PY_TRY(known, py_in(memo, key));
  if (!known) {
    PY_TRY(size, py_len(memo));
    if (size.get_int() > 64) PY_CHECK(call_method(memo, "clear"));
    PY_TRY(again, traveling_salesman(D));
    PY_TRY(optimum, get_item(again, "min_tour_length"));
    PY_CHECK(set_item(memo, key, optimum));
  }
  PY_TRY(claimed, get_item(result, "min_tour_length"));
  PY_TRY(optimum, get_item(memo, key));
  PY_TRY(r2, rel_err(claimed, optimum));
  return py_min_max({r1, r2}, true);
}

}  // namespace tarnek
