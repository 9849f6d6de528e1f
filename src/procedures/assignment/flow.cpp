// Minimum-cost flow (transshipment) as an exact linear program over the arcs
// of positive capacity: flow conservation at every node, a capacity row per
// arc. Whether the optimal flow is unique is read off the residual network
// that the optimal duals price. The check rebuilds the program and
// certifies the flow by its duals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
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

// Whether the exact total of the supplies is zero; they are finite.
bool balanced(std::span<const double> supply) {
  // At most 12 numbers of up to 2^59: their sum stays within 64 bits.
  if (const std::optional<DecimalWords> w = decimal_words(supply, std::int64_t{1} << 59))
    return std::accumulate(w->words.begin(), w->words.end(), std::int64_t{0}) == 0;
  mpq_class total = 0;
  for (double x : supply) total += decimal_rational(x);
  return sgn(total) == 0;
}

std::size_t root_of(std::vector<std::size_t>& parent, std::size_t v) {
  while (parent[v] != v) v = parent[v] = parent[parent[v]];
  return v;
}

// Whether the optimal flow x is the only optimal one. Any other feasible
// flow is x plus a circulation that splits into cycles of the residual
// network of x, each costing at least 0; so x is unique exactly when no
// residual cycle costs 0. The optimal duals price every residual arc at
// d_a = c_a - π_i + π_j or its negative, never below 0 (complementary
// slackness: a capacity price μ_a < 0 only on a full arc, a reduced cost
// above 0 only on an empty one); a cycle's cost is the sum of these prices,
// so it costs 0 exactly when every arc on it is priced 0. Arcs priced 0 and
// strictly between empty and full run both ways: two of them that close a
// cycle (for a parallel arc, in either direction), or a one-way arc priced 0
// whose ends they join, give another optimum; so does a cycle of one-way
// arcs between the groups they join.
PyOr<bool> flow_unique(const FlowProgram& fp, const ExactLp& exact, const ExactLpResult& r) {
  const std::size_t n = fp.lp.rows() - fp.arcs.size();
  const auto potential = [&](std::size_t v) -> const mpq_class& {
    static const mpq_class zero = 0;
    return r.p_all_int_zero ? zero : r.p[v];
  };
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  std::vector<std::pair<std::size_t, std::size_t>> one_way;
  mpq_class priced;
  for (std::size_t a = 0; a < fp.arcs.size(); ++a) {
    const auto [i, j] = fp.arcs[a];
    priced = exact.c[a] + potential(j);
    if (priced != potential(i)) continue;  // d_a != 0
    const bool forward = cmp(r.x[a], exact.b[n + a]) < 0, backward = sgn(r.x[a]) > 0;
    if (forward && backward) {
      const std::size_t ri = root_of(parent, i), rj = root_of(parent, j);
      if (ri == rj) return false;
      parent[ri] = rj;
    } else {
      one_way.push_back(forward ? std::pair{std::size_t{i}, std::size_t{j}} : std::pair{std::size_t{j}, std::size_t{i}});
    }
  }
  PY_CHECK(count_work(4 * fp.arcs.size() + n));
  std::vector<std::vector<std::size_t>> next(n);
  for (const auto& [from, to] : one_way) {
    const std::size_t a = root_of(parent, from), b = root_of(parent, to);
    if (a == b) return false;
    next[a].push_back(b);
  }
  return !assignment_detail::has_cycle(next);
}

}  // namespace

PyOr<FlowProgram> flow_program(const MinCostFlowIn& in) {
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
  if (!balanced(in.supply)) return refuse("supplies (positive) and demands (negative) must sum to 0");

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

PyOr<MinCostFlowOut> min_cost_flow(const MinCostFlowIn& in) {
  PY_TRY(fp, flow_program(in));
  ExactProgram exact(fp.lp);
  PY_CHECK(exact.read_numbers());
  PY_TRY(r, lp_solve_exact(exact.lp(), false));
  PY_TRY(shown, shown_plan(fp.lp, r));
  PY_TRY(unique, flow_unique(fp, exact.lp(), r));
  const std::size_t n = in.supply.size();
  MinCostFlowOut out;
  out.min_cost = shown.value;
  out.plan.assign(n, std::vector<double>(n, 0.0));
  for (std::size_t a = 0; a < fp.arcs.size(); ++a) out.plan[fp.arcs[a].first][fp.arcs[a].second] = shown.x[a];
  out.unique = unique;
  out.dual = std::move(shown.p);
  return out;
}

PyOr<double> check_min_cost_flow(const MinCostFlowIn& in, const MinCostFlowOut& out) {
  PyOr<FlowProgram> fp = flow_program(in);
  if (!fp) return assignment_detail::unbuilt(fp.error());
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
