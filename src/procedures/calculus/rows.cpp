// The dispatch rows of calculus and nonlinear optimisation: one row per
// capability and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/calculus/capabilities.h"

namespace tarnek {
namespace {

constexpr Default kFalse = Default::False;
constexpr Default kZero = Default::Zero;

// clang-format off
const DispatchRow kRows[] = {
    {"break_even_point", {in("F_"), in("p"), in("v")}, proc<break_even_point>, answer_break_even_point},
    {"can_min_surface", {in("V")}, proc<can_min_surface>, answer_can_min_surface},
    {"critical_point_two_variables", {in("a"), in("b"), in("c"), opt("d", kZero), opt("e", kZero), opt("f0", kZero)}, proc<critical_point_two_variables>, checked<check_critical_point_two_variables>},
    {"equality_constrained_qp", {in("Q"), in("c"), in("A"), in("b")}, proc<equality_constrained_qp>, checked<check_equality_constrained_qp>},
    {"fence_max_area", {in("L"), opt("wall", kFalse)}, proc<fence_max_area>, answer_fence_max_area},
    {"open_box_max_volume", {in("L"), in("W")}, proc<open_box_max_volume>, checked<check_open_box_max_volume>},
    {"polynomial_extrema_interval", {in("coefficients"), in("lo"), in("hi")}, proc<polynomial_extrema_interval>, checked<check_polynomial_extrema_interval>},
    {"profit_max_linear_demand", {in("a"), in("b"), in("cv"), opt("F_", kZero)}, proc<profit_max_linear_demand>, answer_profit_max_linear_demand},
    {"quadratic_optimum", {in("a"), in("b"), in("c"), opt("goal", Default::Optimum)}, proc<quadratic_optimum>, answer_quadratic_optimum},
    {"revenue_max_linear_demand", {in("alpha"), in("beta")}, proc<revenue_max_linear_demand>, answer_revenue_max_linear_demand},
    {"steepest_descent_step", {in("Q"), in("c"), in("x0")}, proc<steepest_descent_step>, checked<check_steepest_descent_step>},
    {"unconstrained_quadratic_min", {in("Q"), in("c")}, proc<unconstrained_quadratic_min>, answer_unconstrained_quadratic_min},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> calculus_rows() { return kRows; }

}  // namespace tarnek
