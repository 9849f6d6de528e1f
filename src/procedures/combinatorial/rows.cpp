// The dispatch rows of combinatorial optimisation: one row per capability and
// one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/combinatorial/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"bin_packing", {in("sizes"), in("capacity")}, proc<bin_packing>, answer_bin_packing},
    {"facility_location", {in("fixed"), in("cost")}, proc<facility_location>, answer_facility_location},
    {"graph_coloring", {in("edges")}, proc<graph_coloring>, answer_graph_coloring},
    {"knapsack_01", {in("values"), in("weights"), in("capacity")}, proc<knapsack_01>, checked<check_knapsack_01>},
    {"knapsack_unbounded", {in("values"), in("weights"), in("capacity")}, proc<knapsack_unbounded>, checked<check_knapsack_unbounded>},
    {"minimum_vertex_cover", {in("edges")}, proc<minimum_vertex_cover>, answer_minimum_vertex_cover},
    {"set_cover", {in("sets"), in("costs")}, proc<set_cover>, answer_set_cover},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> combinatorial_rows() { return kRows; }

}  // namespace tarnek
