// The dispatch rows of combinatorial optimisation: one row per capability and
// one per line, inputs in the pack's order. Not built yet: each row answers
// with the internal-error result until its procedure and answer function are
// filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"bin_packing", {in("sizes"), in("capacity")}, {}, nullptr},
    {"facility_location", {in("fixed"), in("cost")}, {}, nullptr},
    {"graph_coloring", {in("edges")}, {}, nullptr},
    {"knapsack_01", {in("values"), in("weights"), in("capacity")}, {}, nullptr},
    {"knapsack_unbounded", {in("values"), in("weights"), in("capacity")}, {}, nullptr},
    {"minimum_vertex_cover", {in("edges")}, {}, nullptr},
    {"set_cover", {in("sets"), in("costs")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> combinatorial_rows() { return kRows; }

}  // namespace tarnek
