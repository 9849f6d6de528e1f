// The dispatch rows of linear and integer programming: one row per capability
// and one per line.
#include "capability/rows.h"
#include "procedures/lp/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"integer_program", typed<integer_program, check_integer_program>, Literal::False},
    {"linear_program", typed<linear_program, check_linear_program>},
    {"lp_shadow_prices", typed<lp_shadow_prices, check_linear_program>},
    {"lp_two_variable_graphical", typed<lp_two_variable_graphical, check_lp_two_variable_graphical>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> lp_rows() { return kRows; }

}  // namespace tarnek
