// The dispatch rows of network optimisation: one row per capability and one per
// line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/network/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"all_pairs_shortest_paths", {in("edges"), in("directed")}, typed<all_pairs_shortest_paths, check_all_pairs_shortest_paths>},
    {"bellman_ford_shortest_path", {in("edges"), in("source"), in("target")}, typed<bellman_ford_shortest_path, check_bellman_ford_shortest_path>},
    {"bipartite_matching", {in("edges")}, typed<bipartite_matching, check_bipartite_matching>},
    {"max_flow", {in("edges"), in("source"), in("target")}, typed<max_flow, check_max_flow>},
    {"max_weight_matching", {in("edges")}, typed<max_weight_matching, check_max_weight_matching>},
    {"minimum_spanning_tree", {in("edges")}, typed<minimum_spanning_tree, check_minimum_spanning_tree>},
    {"shortest_path", {in("edges"), in("source"), in("target"), in("directed")}, typed<shortest_path, check_shortest_path>},
    {"traveling_salesman", {in("D")}, typed<traveling_salesman, check_traveling_salesman>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> network_rows() { return kRows; }

}  // namespace tarnek
