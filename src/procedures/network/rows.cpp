// The dispatch rows of network optimisation: one row per capability and one per
// line, inputs in the pack's order. Not built yet: each row answers with the
// internal-error result until its procedure and answer function are filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"all_pairs_shortest_paths", {in("edges"), in("directed")}, {}, nullptr},
    {"bellman_ford_shortest_path", {in("edges"), in("source"), in("target")}, {}, nullptr},
    {"bipartite_matching", {in("edges")}, {}, nullptr},
    {"max_flow", {in("edges"), in("source"), in("target")}, {}, nullptr},
    {"max_weight_matching", {in("edges")}, {}, nullptr},
    {"minimum_spanning_tree", {in("edges")}, {}, nullptr},
    {"shortest_path", {in("edges"), in("source"), in("target"), in("directed")}, {}, nullptr},
    {"traveling_salesman", {in("D")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> network_rows() { return kRows; }

}  // namespace tarnek
