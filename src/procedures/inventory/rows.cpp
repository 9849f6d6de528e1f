// The dispatch rows of inventory and lot sizing: one row per capability and one
// per line.
#include "capability/rows.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"eoq", typed<eoq, check_eoq>},
    {"eoq_planned_shortages", typed<eoq_planned_shortages, check_eoq_planned_shortages>},
    {"eoq_quantity_discount", typed<eoq_quantity_discount, check_eoq_quantity_discount>},
    {"epq_production_lot", typed<epq_production_lot, check_epq_production_lot>},
    {"littlewood_protection", typed<littlewood_protection, check_littlewood_protection>},
    {"newsvendor_discrete", typed<newsvendor_discrete, check_newsvendor_discrete>},
    {"newsvendor_normal", typed<newsvendor_normal, check_newsvendor_normal>},
    {"newsvendor_uniform", typed<newsvendor_uniform, check_newsvendor_uniform>},
    {"order_up_to_level", typed<order_up_to_level, check_order_up_to_level>},
    {"reorder_point", typed<reorder_point, check_reorder_point>},
    {"wagner_whitin_lot_sizing", typed<wagner_whitin_lot_sizing, check_wagner_whitin_lot_sizing>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> inventory_rows() { return kRows; }

}  // namespace tarnek
