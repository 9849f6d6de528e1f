// The dispatch rows of calculus and nonlinear optimisation: one row per
// capability and one per line, inputs in the pack's order. Not built yet: each
// row answers with the internal-error result until its procedure and answer
// function are filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

constexpr Default kFalse = Default::False;
constexpr Default kZero = Default::Zero;

// clang-format off
const DispatchRow kRows[] = {
    {"break_even_point", {in("F_"), in("p"), in("v")}, {}, nullptr},
    {"can_min_surface", {in("V")}, {}, nullptr},
    {"critical_point_two_variables", {in("a"), in("b"), in("c"), opt("d", kZero), opt("e", kZero), opt("f0", kZero)}, {}, nullptr},
    {"equality_constrained_qp", {in("Q"), in("c"), in("A"), in("b")}, {}, nullptr},
    {"fence_max_area", {in("L"), opt("wall", kFalse)}, {}, nullptr},
    {"open_box_max_volume", {in("L"), in("W")}, {}, nullptr},
    {"polynomial_extrema_interval", {in("coefficients"), in("lo"), in("hi")}, {}, nullptr},
    {"profit_max_linear_demand", {in("a"), in("b"), in("cv"), opt("F_", kZero)}, {}, nullptr},
    {"quadratic_optimum", {in("a"), in("b"), in("c"), opt("goal", Default::Optimum)}, {}, nullptr},
    {"revenue_max_linear_demand", {in("alpha"), in("beta")}, {}, nullptr},
    {"steepest_descent_step", {in("Q"), in("c"), in("x0")}, {}, nullptr},
    {"unconstrained_quadratic_min", {in("Q"), in("c")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> calculus_rows() { return kRows; }

}  // namespace tarnek
