// The dispatch rows of assignment, transportation and minimum-cost flow: one
// row per capability and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/assignment/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"assignment_max_profit", {in("C")}, typed<solve_assignment, check_assignment>, Literal::True},
    {"assignment_min_cost", {in("C")}, typed<solve_assignment, check_assignment>, Literal::False},
    {"min_cost_flow", {in("capacity"), in("cost"), in("supply")}, typed<min_cost_flow, check_min_cost_flow>},
    {"transportation_problem", {in("supply"), in("demand"), in("cost")}, typed<transportation_problem, check_transportation_problem>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> assignment_rows() { return kRows; }

}  // namespace tarnek
