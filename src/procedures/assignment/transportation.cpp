// The transportation problem as an exact linear program: sources ship at most
// their supply, destinations receive exactly their demand. The check rebuilds
// the program from the request and certifies the plan by its duals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"

namespace tarnek {

using assignment_detail::ExactProgram;
using assignment_detail::plan_residual;
using assignment_detail::shown_plan;

namespace {

bool any_negative(std::span<const double> xs) {
  for (double x : xs)
    if (is_less(x, 0.0)) return true;  // NaN and -0.0 are not
  return false;
}

// Whether the exact total of the supplies falls short of the demands'; the
// numbers are finite.
bool short_of_supply(std::span<const double> supply, std::span<const double> demand) {
  std::vector<double> all(supply.begin(), supply.end());
  all.insert(all.end(), demand.begin(), demand.end());
  // At most 20 numbers of up to 2^58: their sums stay within 64 bits.
  if (const std::optional<DecimalWords> w = decimal_words(all, std::int64_t{1} << 58)) {
    std::int64_t total = 0;
    for (std::size_t k = 0; k < all.size(); ++k) total += k < supply.size() ? w->words[k] : -w->words[k];
    return total < 0;
  }
  mpq_class total = 0;
  for (double x : supply) total += decimal_rational(x);
  for (double x : demand) total -= decimal_rational(x);
  return sgn(total) < 0;
}

}  // namespace

PyOr<UnitProgram> transportation_program(const TransportationIn& in) {
  const std::size_t m = in.supply.size(), n = in.demand.size();
  bool shaped = in.cost.size() == m;
  for (std::size_t i = 0; shaped && i < in.cost.size(); ++i) shaped = in.cost[i].size() == n;
  if (!shaped)
    return refuse("the cost matrix must have " + std::to_string(m) + " rows (sources) and " + std::to_string(n) +
                  " columns (destinations)");
  if (any_negative(in.supply) || any_negative(in.demand)) return refuse("supplies and demands must be >= 0");
  for (std::span<const double> xs : {in.supply, in.demand})
    for (double x : xs)
      if (!std::isfinite(x)) return non_finite_number();
  PY_CHECK(count_work(2 * (m + n)));
  if (short_of_supply(in.supply, in.demand))
    return refuse("total supply is less than total demand: the demand cannot be met");
  if (m * n > 60) return refuse("at most 60 routes (sources x destinations)");

  UnitProgram lp;
  lp.c.reserve(m * n);
  for (const InputVector& row : in.cost) lp.c.insert(lp.c.end(), row.begin(), row.end());
  lp.b.assign(in.supply.begin(), in.supply.end());
  lp.b.insert(lp.b.end(), in.demand.begin(), in.demand.end());
  lp.rel.assign(m, LpRelation::Le);
  lp.rel.resize(m + n, LpRelation::Eq);
  // Route k = i * n + j: a 1 in source row i and in destination row m + j.
  for (std::size_t k = 0; k < m * n; ++k) {
    lp.entries.push_back({static_cast<std::uint32_t>(k / n), 1});
    lp.entries.push_back({static_cast<std::uint32_t>(m + k % n), 1});
    lp.start.push_back(static_cast<std::uint32_t>(lp.entries.size()));
  }
  return lp;
}

PyOr<TransportationOut> transportation_problem(const TransportationIn& in) {
  PY_TRY(lp, transportation_program(in));
  ExactProgram exact(lp);
  PY_CHECK(exact.read_numbers());
  PY_TRY(r, lp_solve_exact(exact.lp(), true));
  PY_TRY(shown, shown_plan(lp, r));
  const std::size_t n = in.demand.size();
  TransportationOut out;
  out.min_cost = shown.value;
  for (std::size_t i = 0; i < in.supply.size(); ++i)
    out.plan.emplace_back(shown.x.begin() + static_cast<std::ptrdiff_t>(i * n),
                          shown.x.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
  out.unique = *r.x_unique;
  out.dual = std::move(shown.p);
  return out;
}

PyOr<double> check_transportation_problem(const TransportationIn& in, const TransportationOut& out) {
  PyOr<UnitProgram> lp = transportation_program(in);
  if (!lp) return assignment_detail::unbuilt(lp.error());
  // The plan row by row: the program's variable order.
  std::vector<double> x;
  for (const std::vector<double>& row : out.plan) x.insert(x.end(), row.begin(), row.end());
  return plan_residual(*lp, x, out.dual, out.min_cost);
}

}  // namespace tarnek
