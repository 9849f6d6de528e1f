// The dispatch rows of network optimisation: one row per capability and one per
// line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/network/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"all_pairs_shortest_paths", {in("edges"), in("directed")}, proc<all_pairs_shortest_paths>, answer_all_pairs_shortest_paths},
    {"bellman_ford_shortest_path", {in("edges"), in("source"), in("target")}, proc<bellman_ford_shortest_path>, checked<check_bellman_ford_shortest_path>},
    {"bipartite_matching", {in("edges")}, proc<bipartite_matching>, checked<check_bipartite_matching>},
    {"max_flow", {in("edges"), in("source"), in("target")}, proc<max_flow>, checked<check_max_flow>},
    {"max_weight_matching", {in("edges")}, proc<max_weight_matching>, checked<check_max_weight_matching>},
    {"minimum_spanning_tree", {in("edges")}, proc<minimum_spanning_tree>, checked<check_minimum_spanning_tree>},
    {"shortest_path", {in("edges"), in("source"), in("target"), in("directed")}, proc<shortest_path>, checked<check_shortest_path>},
    {"traveling_salesman", {in("D")}, proc<traveling_salesman>, checked<check_traveling_salesman>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> network_rows() { return kRows; }

}  // namespace tarnek
