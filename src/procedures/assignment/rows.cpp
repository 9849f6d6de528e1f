// The dispatch rows of assignment, transportation and minimum-cost flow: one
// row per capability and one per line.
#include "capability/rows.h"
#include "procedures/assignment/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"assignment_max_profit", typed<solve_assignment, check_assignment>, Literal::True},
    {"assignment_min_cost", typed<solve_assignment, check_assignment>, Literal::False},
    {"min_cost_flow", typed<min_cost_flow, check_min_cost_flow>},
    {"transportation_problem", typed<transportation_problem, check_transportation_problem>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> assignment_rows() { return kRows; }

}  // namespace tarnek
