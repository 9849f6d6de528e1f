// The dispatch rows of combinatorial optimisation: one row per capability and
// one per line.
#include "capability/rows.h"
#include "procedures/combinatorial/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"bin_packing", typed<bin_packing, check_bin_packing>},
    {"facility_location", typed<facility_location, check_facility_location>},
    {"graph_coloring", typed<graph_coloring, check_graph_coloring>},
    {"knapsack_01", typed<knapsack_01, check_knapsack_01>},
    {"knapsack_unbounded", typed<knapsack_unbounded, check_knapsack_unbounded>},
    {"minimum_vertex_cover", typed<minimum_vertex_cover, check_minimum_vertex_cover>},
    {"set_cover", typed<set_cover, check_set_cover>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> combinatorial_rows() { return kRows; }

}  // namespace tarnek
