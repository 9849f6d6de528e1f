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
    {"eoq", {in("D"), in("S"), in("H")}, typed<eoq, check_eoq>},
    {"eoq_planned_shortages", {in("D"), in("S"), in("H"), in("B")}, typed<eoq_planned_shortages, check_eoq_planned_shortages>},
    {"eoq_quantity_discount", {in("D"), in("S"), in("i_rate"), in("breaks"), in("prices")}, typed<eoq_quantity_discount, check_eoq_quantity_discount>},
    {"epq_production_lot", {in("D"), in("P"), in("S"), in("H")}, typed<epq_production_lot, check_epq_production_lot>},
    {"littlewood_protection", {in("p1"), in("p2"), in("mu"), in("sigma"), opt("capacity", kNone)}, typed<littlewood_protection, check_littlewood_protection>},
    {"newsvendor_discrete", {in("p"), in("c"), in("demands"), in("probs"), opt("s", kZero)}, typed<newsvendor_discrete, check_newsvendor_discrete>},
    {"newsvendor_normal", {in("p"), in("c"), in("mu"), in("sigma"), opt("s", kZero)}, typed<newsvendor_normal, check_newsvendor_normal>},
    {"newsvendor_uniform", {in("p"), in("c"), in("lo"), in("hi"), opt("s", kZero)}, typed<newsvendor_uniform, check_newsvendor_uniform>},
    {"order_up_to_level", {in("d"), in("sigma"), in("R"), in("L"), in("SL")}, typed<order_up_to_level, check_order_up_to_level>},
    {"reorder_point", {in("d"), in("L"), in("sigma"), in("SL")}, typed<reorder_point, check_reorder_point>},
    {"wagner_whitin_lot_sizing", {in("demand"), in("K"), in("h")}, typed<wagner_whitin_lot_sizing, check_wagner_whitin_lot_sizing>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> inventory_rows() { return kRows; }

}  // namespace tarnek
