// The dispatch rows of multi-criteria decisions: one row per capability and one
// per line, inputs in the pack's order. Not built yet: each row answers with
// the internal-error result until its procedure and answer function are filled
// in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"ahp_consistency_ratio", {in("judgments")}, {}, nullptr},
    {"ahp_geometric_mean", {in("judgments")}, {}, nullptr},
    {"ahp_priority_vector", {in("judgments")}, {}, nullptr},
    {"topsis", {in("X"), in("w"), in("types")}, {}, nullptr},
    {"weighted_product_model", {in("X"), in("w"), in("types")}, {}, nullptr},
    {"weighted_sum_model", {in("X"), in("w"), in("types")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> decisions_rows() { return kRows; }

}  // namespace tarnek
