// The dispatch rows of calculus and nonlinear optimisation: one row per
// capability and one per line.
#include "capability/rows.h"
#include "procedures/calculus/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"break_even_point", typed<break_even_point, check_break_even_point>},
    {"can_min_surface", typed<can_min_surface, check_can_min_surface>},
    {"critical_point_two_variables", typed<critical_point_two_variables, check_critical_point_two_variables>},
    {"equality_constrained_qp", typed<equality_constrained_qp, check_equality_constrained_qp>},
    {"fence_max_area", typed<fence_max_area, check_fence_max_area>},
    {"open_box_max_volume", typed<open_box_max_volume, check_open_box_max_volume>},
    {"polynomial_extrema_interval", typed<polynomial_extrema_interval, check_polynomial_extrema_interval>},
    {"profit_max_linear_demand", typed<profit_max_linear_demand, check_profit_max_linear_demand>},
    {"quadratic_optimum", typed<quadratic_optimum, check_quadratic_optimum>},
    {"revenue_max_linear_demand", typed<revenue_max_linear_demand, check_revenue_max_linear_demand>},
    {"steepest_descent_step", typed<steepest_descent_step, check_steepest_descent_step>},
    {"unconstrained_quadratic_min", typed<unconstrained_quadratic_min, check_unconstrained_quadratic_min>},
};
// clang-format on

}  // namespace

// The span views kRows itself, with no copy: the table has static storage duration, so a caller
// may keep the view after the call returns. Its length comes from the array's type, now 12, so a
// new row needs no count changed here. kRows has internal linkage, which leaves this function as
// the way in from other source files. The rows stand in alphabetical order of their names, each
// pairing a procedure with its check.
std::span<const DispatchRow> calculus_rows() { return kRows; }

}  // namespace tarnek
