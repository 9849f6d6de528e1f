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
    {"break_even_point", {in("F_"), in("p"), in("v")}, typed<break_even_point, check_break_even_point>},
    {"can_min_surface", {in("V")}, typed<can_min_surface, check_can_min_surface>},
    {"critical_point_two_variables", {in("a"), in("b"), in("c"), opt("d", kZero), opt("e", kZero), opt("f0", kZero)}, typed<critical_point_two_variables, check_critical_point_two_variables>},
    {"equality_constrained_qp", {in("Q"), in("c"), in("A"), in("b")}, typed<equality_constrained_qp, check_equality_constrained_qp>},
    {"fence_max_area", {in("L"), opt("wall", kFalse)}, typed<fence_max_area, check_fence_max_area>},
    {"open_box_max_volume", {in("L"), in("W")}, typed<open_box_max_volume, check_open_box_max_volume>},
    {"polynomial_extrema_interval", {in("coefficients"), in("lo"), in("hi")}, typed<polynomial_extrema_interval, check_polynomial_extrema_interval>},
    {"profit_max_linear_demand", {in("a"), in("b"), in("cv"), opt("F_", kZero)}, typed<profit_max_linear_demand, check_profit_max_linear_demand>},
    {"quadratic_optimum", {in("a"), in("b"), in("c"), opt("goal", Default::Optimum)}, typed<quadratic_optimum, check_quadratic_optimum>},
    {"revenue_max_linear_demand", {in("alpha"), in("beta")}, typed<revenue_max_linear_demand, check_revenue_max_linear_demand>},
    {"steepest_descent_step", {in("Q"), in("c"), in("x0")}, typed<steepest_descent_step, check_steepest_descent_step>},
    {"unconstrained_quadratic_min", {in("Q"), in("c")}, typed<unconstrained_quadratic_min, check_unconstrained_quadratic_min>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> calculus_rows() { return kRows; }

}  // namespace tarnek
