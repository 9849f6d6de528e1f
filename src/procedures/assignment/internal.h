#pragma once
// What the family's sources share: the exact programs of the LP-based
// capabilities and the floats they show, the certificate that checks a
// claimed optimum, and a cycle search.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "procedures/assignment/capabilities.h"
#include "procedures/lp/lp.h"

namespace tarnek::assignment_detail {

// The program with every number exact, as the driver reads the input's
// floats. The driver takes a dense matrix; its rationals live in a buffer of
// the thread that outlasts the request and is cleared back to zeros when the
// program is released, so a request allocates nothing for the zeros of its
// matrix (a second program on the thread at the same time gets its own).
class ExactProgram {
 public:
  explicit ExactProgram(const UnitProgram& lp);
  ~ExactProgram();
  ExactProgram(const ExactProgram&) = delete;
  ExactProgram& operator=(const ExactProgram&) = delete;

  // c and b made exact; "every number must be finite" for an infinity or
  // NaN.
  Result<void> read_numbers();
  const ExactLp& lp() const { return *lp_; }

 private:
  const UnitProgram& program_;
  ExactLp own_;
  ExactLp* lp_;
  bool* busy_ = nullptr;  // the thread's buffer, released by the destructor
};

// The floats a plan shows: the optimum, one per variable and one dual per
// row. Refused with "the results lie beyond the range of floating-point
// numbers" when one has no float or the certificate could not judge them.
struct ShownPlan {
  double value = 0.0;
  std::vector<double> x, p;
};
Result<ShownPlan> shown_plan(const UnitProgram& lp, const ExactLpResult& r);

// The residual of a claimed optimum x, duals p and value of the program:
// 1.0 when a claimed number is no finite number, when x has not one entry
// per column or p one per row, when a sum the certificate forms leaves the
// double range, or when a dual exceeds what a basis of these matrices gives
// (2 · rows · max(1, |c_j|)); otherwise the certificate's largest scaled
// violation of feasibility, dual signs, reduced costs and the agreement of
// c·x and b·p with the value, each row and column also measured against its
// own terms.
Result<double> plan_residual(const UnitProgram& lp, std::span<const double> x, std::span<const double> p, double value);

// The program solved exactly: out's optimum and duals as floats and its
// uniqueness, which unique(exact program, exact result) decides, then the
// floats of the optimal point for the caller's plan.
template <class Unique>
Result<std::vector<double>> solve_plan(const UnitProgram& lp, PlanOut& out, Unique unique) {
  ExactProgram exact(lp);
  PY_CHECK(exact.read_numbers());
  PY_TRY(r, lp_solve_exact(exact.lp(), false));
  PY_TRY(shown, shown_plan(lp, r));
  PY_TRY(is_unique, unique(exact.lp(), r));
  out.min_cost = shown.value;
  out.unique = is_unique;
  out.dual = std::move(shown.p);
  return std::move(shown.x);
}

// The sign of the exact total of `plus` less the exact total of `minus`, the
// decimals the finite numbers read as (0.1 is 1/10).
int exact_total_sign(std::span<const double> plus, std::span<const double> minus);

// The first of two floats unless the second is larger, as Python's max
// takes them (so a NaN never replaces a number, nor a number a NaN).
inline double first_largest(double a, double b) { return b > a ? b : a; }

// Whether the directed graph (next[v]: the nodes v has an edge to) holds a
// cycle.
bool has_cycle(const std::vector<std::vector<std::size_t>>& next);

// Whether an optimal flow has another optimal one beside it. Any other
// feasible flow is this one plus a circulation that splits into cycles of
// its residual network, each costing at least 0; so it is unique exactly
// when no residual cycle costs 0. Optimal duals price every residual arc at
// d_a = c_a - π_from + π_to (backwards at -d_a), never below 0 by
// complementary slackness; a cycle costs the sum of its prices, so it costs
// 0 exactly when every arc on it is priced 0. The caller lists the arcs with
// d_a = 0 and the directions in which the flow has room on each: forward
// below its capacity, backward above 0.
struct ZeroArc {
  std::size_t from = 0, to = 0;
  bool forward = false, backward = false;
};
bool zero_cycle(std::size_t nodes, std::span<const ZeroArc> arcs);

}  // namespace tarnek::assignment_detail
