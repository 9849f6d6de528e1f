// The dispatch rows of linear and integer programming: one row per capability
// and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/lp/capabilities.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;

// clang-format off
const DispatchRow kRows[] = {
    {"integer_program", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, typed<integer_program, check_integer_program>, Literal::False},
    {"linear_program", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, typed<linear_program, check_linear_program>},
    {"lp_shadow_prices", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, typed<lp_shadow_prices, check_linear_program>},
    {"lp_two_variable_graphical", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, typed<lp_two_variable_graphical, check_lp_two_variable_graphical>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> lp_rows() { return kRows; }

}  // namespace tarnek
