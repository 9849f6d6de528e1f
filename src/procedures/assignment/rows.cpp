// The dispatch rows of assignment, transportation and minimum-cost flow: one
// row per capability and one per line, inputs in the pack's order. Not built
// yet: each row answers with the internal-error result until its procedure and
// answer function are filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"assignment_max_profit", {in("C")}, {}, nullptr, Literal::True},
    {"assignment_min_cost", {in("C")}, {}, nullptr, Literal::False},
    {"min_cost_flow", {in("capacity"), in("cost"), in("supply")}, {}, nullptr},
    {"transportation_problem", {in("supply"), in("demand"), in("cost")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> assignment_rows() { return kRows; }

}  // namespace tarnek
