// The transportation problem as an exact linear program: sources ship at most
// their supply, destinations receive exactly their demand. Whether the
// optimal plan is unique is read off the residual network that the optimal
// duals price. The check rebuilds the program from the request and
// certifies the plan by its duals.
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
#include "capability/result.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {

using namespace assignment_detail;

namespace {

bool any_negative(std::span<const double> xs) {
  for (double x : xs)
    if (is_less(x, 0.0)) return true;  // NaN and -0.0 are not
  return false;
}

// Whether the optimal plan is the only optimal one. The program is a flow
// from the sources (supply u_i's row, below 0 on a source with surplus) to
// the destinations (demand v_j's row), with the surplus of each source
// flowing to one more node at cost 0: route (i, j) is priced
// c_ij - u_i - v_j, a surplus -u_i. Neither has a capacity.
Result<bool> plan_unique(const TransportationIn& in, const ExactLp& exact, const ExactLpResult& r) {
  const std::size_t m = in.supply.size(), n = in.demand.size(), surplus = m + n;
  const auto dual = [&r](std::size_t row) { return r.p_all_int_zero ? 0 : sgn(r.p[row]); };
  std::vector<ZeroArc> zero;
  mpq_class priced, shipped;
  for (std::size_t i = 0; i < m; ++i) {
    shipped = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t k = i * n + j;
      shipped += r.x[k];
      if (r.p_all_int_zero) {
        if (sgn(exact.c[k]) != 0) continue;
      } else {
        priced = r.p[i] + r.p[m + j];
        if (priced != exact.c[k]) continue;
      }
      zero.push_back({i, m + j, true, sgn(r.x[k]) > 0});
    }
    if (dual(i) == 0) zero.push_back({i, surplus, true, cmp(shipped, exact.b[i]) < 0});
  }
  PY_CHECK(count_work(3 * m * n + 2 * m));
  return !zero_cycle(m + n + 1, zero);
}

}  // namespace

Result<UnitProgram> transportation_program(const TransportationIn& in) {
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
  if (exact_total_sign(in.supply, in.demand) < 0)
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

Result<TransportationOut> transportation_problem(const TransportationIn& in) {
  PY_TRY(lp, transportation_program(in));
  TransportationOut out;
  PY_TRY(x, solve_plan(lp, out, [&in](const ExactLp& exact, const ExactLpResult& r) {
    return plan_unique(in, exact, r);
  }));
  const std::size_t n = in.demand.size();
  for (std::size_t i = 0; i < in.supply.size(); ++i)
    out.plan.emplace_back(x.begin() + static_cast<std::ptrdiff_t>(i * n), x.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
  return out;
}

Result<double> check_transportation_problem(const TransportationIn& in, const TransportationOut& out) {
  Result<UnitProgram> lp = transportation_program(in);
  if (!lp) return refused_residual(lp.error());
  // The plan row by row: the program's variable order.
  std::vector<double> x;
  for (const std::vector<double>& row : out.plan) x.insert(x.end(), row.begin(), row.end());
  return plan_residual(*lp, x, out.dual, out.min_cost);
}

}  // namespace tarnek
