// Minimum-cost set cover and uncapacitated facility location: exact
// enumerations of every choice of sets or of open facilities, in ascending
// order of the choice's bit mask, the first of equal costs kept; their
// checks price the reported choice and run the procedure again.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/internal.h"

namespace tarnek {

using namespace combinatorial_detail;

namespace {

struct Best {
  mpz_class total;  // over the common denominator
  std::uint32_t mask = 0;
};

// Set cover over columns given as the masks of the sets that hold each
// element: a choice covers when it meets every column. A choice S fails
// exactly when some column lies inside its complement, which one pass over
// the supersets of every column marks for all 2^n complements at once.
// The work of both passes is known before they start and counted then.
template <class Int>
Result<std::optional<Best>> cheapest_cover(const std::vector<Int>& costs, const std::vector<std::uint32_t>& columns) {
  const std::size_t n = costs.size();
  PY_CHECK(count_work(columns.size() + ((2 * std::uint64_t{n} + 2) << n)));
  const std::uint32_t full = (std::uint32_t{1} << n) - 1;
  std::vector<std::uint8_t> misses(std::size_t{full} + 1, 0);
  for (std::uint32_t f : columns) misses[f] = 1;
  for (std::size_t b = 0; b < n; ++b) {
    const std::uint32_t bit = std::uint32_t{1} << b;
    for (std::uint32_t t = 0; t <= full; ++t)
      if (t & bit) misses[t] |= misses[t ^ bit];
  }

  // Costs are >= 0: a partial sum that reaches the best cannot win.
  std::optional<Best> best;
  Int best_cost{}, cost{};
  for (std::uint32_t S = 0; S <= full; ++S) {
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
// facility gives for every S at once. The work of the passes is known
// before they start and counted then.
template <class Int>
Result<Best> cheapest_opening(const std::vector<Int>& fixed, const std::vector<std::vector<Int>>& cost, std::size_t m) {
  const std::size_t n = fixed.size();
  PY_CHECK(count_work(std::uint64_t{3} * m * n + ((std::uint64_t{n} * (n + 1) + 4) << (n - 1))));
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
  }

  std::vector<Int> fixed_part(size, Int(0));
  std::optional<Best> best;
  Int best_total{}, total{};
  for (std::uint32_t S = 1; S <= full; ++S) {
    fixed_part[S] = fixed_part[S & (S - 1)] + fixed[std::countr_zero(S)];
    total = fixed_part[S] + service[S];
    if (!best || total < best_total) {
      best_total = total;
      best = Best{mpz_class(widen(total)), S};
    }
  }
  return *best;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set cover

Result<SetCoverOut> set_cover(const SetCoverIn& in) {
  const std::size_t n = in.sets.size();
  if (n == 0 || 18 < n || in.costs.size() != n) return refuse("give between 1 and 18 sets, one cost each");
  bool binary = true;
  for (const InputVector& row : in.sets)
    for (const double e : row) binary = binary && (e == 0 || e == 1);
  if (!binary) return refuse("the incidence matrix must contain only 0 and 1");
  if (any_below_zero(in.costs)) return refuse("costs must be >= 0");

  // Column j as the mask of the sets that hold element j.
  const std::size_t m = in.sets[0].size();
  std::vector<std::uint32_t> columns(m, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (in.sets[i].size() < m) return index_error();
    for (std::size_t j = 0; j < m; ++j)
      if (in.sets[i][j] != 0) columns[j] |= std::uint32_t{1} << i;
  }
  std::vector<mpq_class> exact;
  PY_CHECK(append_exact(exact, {in.costs}));

  const Scaled C = over_common_denominator(exact);
  Result<std::optional<Best>> found =
      with_width(width_of(C.num), [&]<class Int>(Int) { return cheapest_cover(narrow_all<Int>(C.num), columns); });
  PY_TRY(best, std::move(found));
  if (!best) return refuse("some element is in no set: no cover exists");
  PY_TRY(min_cost, shown_ratio(best->total, C.den));
  return SetCoverOut{min_cost, one_based_members(best->mask)};
}

Result<double> check_set_cover(const SetCoverIn& in, const SetCoverOut& out) {
  // A set named twice, or a number that names no set, is no answer.
  const std::vector<std::int64_t>& chosen = out.sets_example;
  if (!distinct_within(chosen, in.sets.size())) return residual_within_limit(1.0);
  const std::size_t m = in.sets[0].size();
  for (std::size_t j = 0; j < m; ++j) {
    bool covered = false;
    for (const std::int64_t k : chosen) covered = covered || in.sets[static_cast<std::size_t>(k - 1)][j] != 0;
    if (!covered) return residual_within_limit(1.0);
  }
  const double r1 = rel_err(out.min_cost, sum_at(in.costs, chosen));
  PY_TRY(again, set_cover(in));
  return residual_within_limit(worst({r1, rel_err(out.min_cost, again.min_cost)}));
}

// ---------------------------------------------------------------------------
// Facility location

Result<FacilityLocationOut> facility_location(const FacilityLocationIn& in) {
  const std::size_t n = in.fixed.size();
  if (n == 0 || 15 < n || in.cost.size() != n)
    return refuse("give between 1 and 15 facilities: one fixed cost and one row of service costs each");

  const std::size_t m = in.cost[0].size();
  std::vector<mpq_class> exact;
  PY_CHECK(append_exact(exact, {in.fixed}));
  std::vector<std::vector<mpq_class>> rows(n);
  for (std::size_t i = 0; i < n; ++i) PY_CHECK(append_exact(rows[i], {in.cost[i]}));
  // The enumeration reads the first m costs of every row.
  for (std::vector<mpq_class>& row : rows) {
    if (row.size() < m) return index_error();
    std::move(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(m), std::back_inserter(exact));
  }

  const Scaled S = over_common_denominator(exact);
  Result<Best> found = with_width(width_of(S.num), [&]<class Int>(Int) {
    const std::vector<Int> all = narrow_all<Int>(S.num);
    const std::vector<Int> f(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::vector<Int>> c;
    for (std::size_t i = 0; i < n; ++i) {
      const auto start = all.begin() + static_cast<std::ptrdiff_t>(n + i * m);
      c.emplace_back(start, start + static_cast<std::ptrdiff_t>(m));
    }
    return cheapest_opening(f, c, m);
  });
  PY_TRY(best, std::move(found));
  PY_TRY(min_cost, shown_ratio(best.total, S.den));
  return FacilityLocationOut{min_cost, one_based_members(best.mask)};
}

Result<double> check_facility_location(const FacilityLocationIn& in, const FacilityLocationOut& out) {
  // At least one facility, each once, each one that exists.
  const std::vector<std::int64_t>& open = out.open_example;
  if (open.empty() || !distinct_within(open, in.fixed.size())) return residual_within_limit(1.0);

  // The procedure's second run has read every number as finite. The cost of
  // the reported choice is summed exactly: costs of both signs would cancel
  // in floats and withhold a correct answer.
  PY_TRY(again, facility_location(in));
  mpq_class total = 0;
  for (const std::int64_t k : open) total += decimal_rational(in.fixed[static_cast<std::size_t>(k - 1)]);
  const std::size_t m = in.cost[0].size();
  for (std::size_t j = 0; j < m; ++j) {
    std::optional<mpq_class> cheapest;
    for (const std::int64_t k : open) {
      mpq_class c = decimal_rational(in.cost[static_cast<std::size_t>(k - 1)][j]);
      if (!cheapest || c < *cheapest) cheapest = std::move(c);
    }
    total += *cheapest;
  }
  PY_TRY(shown_total, shown_float(total));
  return residual_within_limit(worst({rel_err(out.min_cost, shown_total), rel_err(out.min_cost, again.min_cost)}));
}

}  // namespace tarnek
