// The dispatch rows of inventory and lot sizing: one row per capability and one
// per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;
constexpr Default kZero = Default::Zero;

// clang-format off
const DispatchRow kRows[] = {
    {"eoq", {in("D"), in("S"), in("H")}, proc<eoq>, answer_eoq},
    {"eoq_planned_shortages", {in("D"), in("S"), in("H"), in("B")}, proc<eoq_planned_shortages>, checked<check_eoq_planned_shortages>},
    {"eoq_quantity_discount", {in("D"), in("S"), in("i_rate"), in("breaks"), in("prices")}, proc<eoq_quantity_discount>, checked<check_eoq_quantity_discount>},
    {"epq_production_lot", {in("D"), in("P"), in("S"), in("H")}, proc<epq_production_lot>, checked<check_epq_production_lot>},
    {"littlewood_protection", {in("p1"), in("p2"), in("mu"), in("sigma"), opt("capacity", kNone)}, proc<littlewood_protection>, answer_littlewood_protection},
    {"newsvendor_discrete", {in("p"), in("c"), in("demands"), in("probs"), opt("s", kZero)}, proc<newsvendor_discrete>, answer_newsvendor_discrete},
    {"newsvendor_normal", {in("p"), in("c"), in("mu"), in("sigma"), opt("s", kZero)}, proc<newsvendor_normal>, answer_newsvendor_normal},
    {"newsvendor_uniform", {in("p"), in("c"), in("lo"), in("hi"), opt("s", kZero)}, proc<newsvendor_uniform>, checked<check_newsvendor_uniform>},
    {"order_up_to_level", {in("d"), in("sigma"), in("R"), in("L"), in("SL")}, proc<order_up_to_level>, answer_order_up_to_level},
    {"reorder_point", {in("d"), in("L"), in("sigma"), in("SL")}, proc<reorder_point>, answer_reorder_point},
    {"wagner_whitin_lot_sizing", {in("demand"), in("K"), in("h")}, proc<wagner_whitin_lot_sizing>, checked<check_wagner_whitin_lot_sizing>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> inventory_rows() { return kRows; }

}  // namespace tarnek
