// The dispatch rows of assignment, transportation and minimum-cost flow: one
// row per capability and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/assignment/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"assignment_max_profit", {in("C")}, proc<solve_assignment>, checked_max<check_assignment, true>, Literal::True},
    {"assignment_min_cost", {in("C")}, proc<solve_assignment>, checked_max<check_assignment, false>, Literal::False},
    {"min_cost_flow", {in("capacity"), in("cost"), in("supply")}, proc<min_cost_flow>, answer_min_cost_flow},
    {"transportation_problem", {in("supply"), in("demand"), in("cost")}, proc<transportation_problem>, answer_transportation_problem},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> assignment_rows() { return kRows; }

}  // namespace tarnek
