// Minimum-cost flow (transshipment) as an exact linear program over the arcs
// of positive capacity: flow conservation at every node, a capacity row per
// arc. Whether the optimal flow is unique is read off the residual network
// that the optimal duals price. The check rebuilds the program and
// certifies the flow by its duals.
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

// Whether the optimal flow is the only optimal one: no residual cycle priced
// 0 by the optimal duals (node rows π, arc rows μ <= 0: an arc priced below
// 0 is full, one above 0 empty).
Result<bool> flow_unique(const FlowProgram& fp, const ExactLp& exact, const ExactLpResult& r) {
  const std::size_t n = fp.lp.rows() - fp.arcs.size();
  std::vector<ZeroArc> zero;
  mpq_class priced;
  for (std::size_t a = 0; a < fp.arcs.size(); ++a) {
    const auto [i, j] = fp.arcs[a];
    // d_a = c_a - π_i + π_j; every dual is 0 when the driver dropped every row.
    if (!r.p_all_int_zero) {
      priced = exact.c[a] + r.p[j];
      if (priced != r.p[i]) continue;
    } else if (sgn(exact.c[a]) != 0) {
      continue;
    }
    zero.push_back({i, j, cmp(r.x[a], exact.b[n + a]) < 0, sgn(r.x[a]) > 0});
  }
  PY_CHECK(count_work(4 * fp.arcs.size() + n));
  return !zero_cycle(n, zero);
}

}  // namespace

Result<FlowProgram> flow_program(const MinCostFlowIn& in) {
  const std::size_t n = in.supply.size();
  bool shaped = in.capacity.size() == n && in.cost.size() == n;
  for (std::span<const InputVector> matrix : {in.capacity, in.cost})
    for (std::size_t i = 0; shaped && i < matrix.size(); ++i) shaped = matrix[i].size() == n;
  if (!shaped) {
    const std::string size = std::to_string(n);
    return refuse("capacity and cost must be " + size + " x " + size + " matrices (one row and column per node)");
  }
  for (double s : in.supply)
    if (!std::isfinite(s)) return non_finite_number();
  PY_CHECK(count_work(2 * n));
  if (exact_total_sign(in.supply, {}) != 0) return refuse("supplies (positive) and demands (negative) must sum to 0");

  FlowProgram fp;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && is_less(0.0, in.capacity[i][j]))
        fp.arcs.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
  if (fp.arcs.empty() || fp.arcs.size() > 60) return refuse("give between 1 and 60 arcs (positive capacities)");

  UnitProgram& lp = fp.lp;
  const std::size_t k = fp.arcs.size();
  lp.b.assign(in.supply.begin(), in.supply.end());
  lp.rel.assign(n, LpRelation::Eq);
  lp.rel.resize(n + k, LpRelation::Le);
  lp.entries.reserve(3 * k);
  for (std::size_t a = 0; a < k; ++a) {
    const auto [i, j] = fp.arcs[a];
    lp.c.push_back(in.cost[i][j]);
    lp.b.push_back(in.capacity[i][j]);
    // Out of node i, into node j, within its capacity: rows increasing.
    const UnitEntry out{i, 1}, into{j, -1};
    lp.entries.push_back(i < j ? out : into);
    lp.entries.push_back(i < j ? into : out);
    lp.entries.push_back({static_cast<std::uint32_t>(n + a), 1});
    lp.start.push_back(static_cast<std::uint32_t>(lp.entries.size()));
  }
  return fp;
}

Result<MinCostFlowOut> min_cost_flow(const MinCostFlowIn& in) {
  PY_TRY(fp, flow_program(in));
  MinCostFlowOut out;
  PY_TRY(x, solve_plan(fp.lp, out, [&fp](const ExactLp& exact, const ExactLpResult& r) {
    return flow_unique(fp, exact, r);
  }));
  const std::size_t n = in.supply.size();
  out.plan.assign(n, std::vector<double>(n, 0.0));
  for (std::size_t a = 0; a < fp.arcs.size(); ++a) out.plan[fp.arcs[a].first][fp.arcs[a].second] = x[a];
  return out;
}

Result<double> check_min_cost_flow(const MinCostFlowIn& in, const MinCostFlowOut& out) {
  Result<FlowProgram> fp = flow_program(in);
  if (!fp) return refused_residual(fp.error());
  // The reported flow on every arc, in the program's variable order.
  std::vector<double> x;
  x.reserve(fp->arcs.size());
  for (const auto& [i, j] : fp->arcs) {
    if (i >= out.plan.size() || j >= out.plan[i].size()) return index_error();
    x.push_back(out.plan[i][j]);
  }
  return plan_residual(fp->lp, x, out.dual, out.min_cost);
}

}  // namespace tarnek
