// The dispatch rows of combinatorial optimisation: one row per capability and
// one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/combinatorial/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"bin_packing", {in("sizes"), in("capacity")}, typed<bin_packing, check_bin_packing>},
    {"facility_location", {in("fixed"), in("cost")}, typed<facility_location, check_facility_location>},
    {"graph_coloring", {in("edges")}, typed<graph_coloring, check_graph_coloring>},
    {"knapsack_01", {in("values"), in("weights"), in("capacity")}, typed<knapsack_01, check_knapsack_01>},
    {"knapsack_unbounded", {in("values"), in("weights"), in("capacity")}, typed<knapsack_unbounded, check_knapsack_unbounded>},
    {"minimum_vertex_cover", {in("edges")}, typed<minimum_vertex_cover, check_minimum_vertex_cover>},
    {"set_cover", {in("sets"), in("costs")}, typed<set_cover, check_set_cover>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> combinatorial_rows() { return kRows; }

}  // namespace tarnek
