// The travelling salesman's shortest closed tour from city 1, exact by
// dynamic programming over subsets of cities (Held-Karp), and its check,
// which keeps the optimum of each matrix it has solved again per thread.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/text.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Exact;
using network_detail::exactly;

namespace {

// City 0 is the start; city j + 1 of the matrix is index j of a mask.
// length[mask * m + j]: the shortest path from the start through exactly the
// cities of mask, ending at j; before: the city before j.
template <class V>
Result<SalesmanOut> held_karp(std::size_t n, const V& w) {
  using N = typename V::Number;
  const auto W = [&](std::size_t i, std::size_t j) -> const N& { return w.at[i * n + j]; };
  const std::size_t m = n - 1;
  const std::uint32_t full = (std::uint32_t{1} << m) - 1;
  std::vector<N> length((std::size_t{full} + 1) * m);
  std::vector<std::uint8_t> before((std::size_t{full} + 1) * m, 0);
  std::vector<char> set((std::size_t{full} + 1) * m, 0);
  for (std::size_t j = 0; j < m; ++j) {
    const std::size_t at = (std::size_t{1} << j) * m + j;
    length[at] = W(0, j + 1);
    set[at] = 1;
  }
  N candidate;
  for (std::uint32_t mask = 1; mask <= full; ++mask) {
    for (std::size_t j = 0; j < m; ++j) {
      if (!((mask >> j) & 1u) || !set[mask * m + j]) continue;
      const N& base = length[mask * m + j];
      count_ops(2 * m);
      for (std::size_t k = 0; k < m; ++k) {
        if ((mask >> k) & 1u) continue;
        if (!network_detail::add(candidate, base, W(j + 1, k + 1))) return network_detail::past_words();
        const std::size_t next = (mask | (std::uint32_t{1} << k)) * m + k;
        // Only a strictly shorter path replaces: the lowest j wins a tie.
        if (!set[next] || candidate < length[next]) {
          length[next] = candidate;
          before[next] = static_cast<std::uint8_t>(j);
          set[next] = 1;
        }
      }
    }
  }

  // Closing the tour: the least length, then the least last city.
  std::optional<N> best;
  std::size_t last = 0;
  for (std::size_t j = 0; j < m; ++j) {
    if (!network_detail::add(candidate, length[std::size_t{full} * m + j], W(j + 1, 0)))
      return network_detail::past_words();
    if (!best || candidate < *best) {
      best = candidate;
      last = j;
    }
  }
  std::vector<std::int64_t> back;
  for (std::uint32_t mask = full, j = static_cast<std::uint32_t>(last);;) {
    back.push_back(static_cast<std::int64_t>(j) + 1);
    const std::uint32_t prior = before[mask * m + j];
    if (mask == (std::uint32_t{1} << j)) break;
    mask ^= std::uint32_t{1} << j;
    j = prior;
  }
  SalesmanOut out;
  out.tour_example.push_back(1);
  for (auto it = back.rbegin(); it != back.rend(); ++it) out.tour_example.push_back(*it + 1);
  out.tour_example.push_back(1);
  PY_TRY(shown, w.shown(*best));
  out.min_tour_length = shown;
  return out;
}

// The matrix's text as the runtime writes a list of lists of floats.
std::string matrix_text(std::span<const InputVector> D) {
  std::string text = "[";
  for (std::size_t i = 0; i < D.size(); ++i) {
    text += i ? ", [" : "[";
    for (std::size_t j = 0; j < D[i].size(); ++j) text += (j ? ", " : "") + float_repr(D[i][j]);
    text += "]";
  }
  return text + "]";
}

}  // namespace

Result<SalesmanOut> traveling_salesman(const SalesmanIn& in) {
  const std::size_t n = in.D.size();
  bool ragged = false;
  if (n >= 2 && n <= 11)
    for (const InputVector& row : in.D) ragged = ragged || row.size() != n;
  if (n < 2 || n > 11 || ragged) return refuse("give a square distance matrix with 2 to 11 cities");
  std::vector<double> entries;
  entries.reserve(n * n);
  for (const InputVector& row : in.D)
    for (double x : row) {
      if (!std::isfinite(x)) return non_finite_number();
      entries.push_back(x);
    }
  return exactly(Exact(std::move(entries)), [&](const auto& w) { return held_karp(n, w); });
}

Result<double> check_traveling_salesman(const SalesmanIn& in, const SalesmanOut& out) {
  std::vector<std::int64_t> tour;
  tour.reserve(out.tour_example.size());
  for (std::int64_t city : out.tour_example) tour.push_back(city - 1);
  const auto n = static_cast<std::int64_t>(in.D.size());
  if (tour.empty()) return index_error();
  if (tour.front() != 0 || tour.back() != 0) return 1.0;
  std::vector<std::int64_t> visited(tour.begin(), tour.end() - 1);
  std::sort(visited.begin(), visited.end());
  bool every_city = static_cast<std::int64_t>(visited.size()) == n;
  for (std::size_t k = 0; every_city && k < visited.size(); ++k)
    every_city = visited[k] == static_cast<std::int64_t>(k);
  if (!every_city) return 1.0;

  // The tour's length summed exactly, so that lengths of very different
  // sizes, or of both signs, do not lose the small ones to rounding.
  std::vector<double> legs;
  for (std::size_t k = 0; k + 1 < tour.size(); ++k) {
    const InputVector& row = in.D[static_cast<std::size_t>(tour[k])];
    if (static_cast<std::size_t>(tour[k + 1]) >= row.size()) return index_error();
    const double leg = row[static_cast<std::size_t>(tour[k + 1])];
    if (!std::isfinite(leg)) return non_finite_number();
    legs.push_back(leg);
  }
  PY_TRY(length, exactly(Exact(std::move(legs)), [](const auto& w) -> Result<double> {
           typename std::decay_t<decltype(w)>::Number sum(0);
           for (const auto& leg : w.at)
             if (!network_detail::add(sum, sum, leg)) return network_detail::past_words();
           return w.as_float(sum);
         }));
  const double r1 = rel_err(out.min_tour_length, length);

  // The optimum of the same matrix, solved again once per thread.
  const PyValue& memo = module_global(ModuleGlobal::TravelingSalesmanMemo);
  const PyValue key(matrix_text(in.D));
  PY_TRY(known, py_in(memo, key));
  if (!known) {
    PY_TRY(size, py_len(memo));
    if (size.get_int() > 64) PY_CHECK(call_method(memo, "clear"));
    PY_TRY(again, traveling_salesman(in));
    PY_CHECK(set_item(memo, key, PyValue(again.min_tour_length)));
  }
  PY_TRY(optimum, get_item(memo, key));
  PY_TRY(optimum_float, value_to_float(optimum));
  return largest({r1, rel_err(out.min_tour_length, optimum_float)});
}

}  // namespace tarnek
