// The dispatch rows of multi-criteria decisions: one row per capability and
// one per line.
#include "capability/rows.h"
#include "procedures/decisions/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"ahp_consistency_ratio", typed<ahp_consistency_ratio, check_ahp_consistency_ratio>},
    {"ahp_geometric_mean", typed<ahp_geometric_mean, check_ahp_geometric_mean>},
    {"ahp_priority_vector", typed<ahp_priority_vector, check_ahp_priority_vector>},
    {"topsis", typed<topsis, check_topsis>},
    {"weighted_product_model", typed<weighted_product_model, check_weighted_product_model>},
    {"weighted_sum_model", typed<weighted_sum_model, check_weighted_sum_model>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> decisions_rows() { return kRows; }

}  // namespace tarnek
