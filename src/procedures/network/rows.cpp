// The dispatch rows of network optimisation: one row per capability and one per
// line.
#include "capability/rows.h"
#include "procedures/network/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"all_pairs_shortest_paths", typed<all_pairs_shortest_paths, check_all_pairs_shortest_paths>},
    {"bellman_ford_shortest_path", typed<bellman_ford_shortest_path, check_bellman_ford_shortest_path>},
    {"bipartite_matching", typed<bipartite_matching, check_bipartite_matching>},
    {"max_flow", typed<max_flow, check_max_flow>},
    {"max_weight_matching", typed<max_weight_matching, check_max_weight_matching>},
    {"minimum_spanning_tree", typed<minimum_spanning_tree, check_minimum_spanning_tree>},
    {"shortest_path", typed<shortest_path, check_shortest_path>},
    {"traveling_salesman", typed<traveling_salesman, check_traveling_salesman>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> network_rows() { return kRows; }

}  // namespace tarnek
