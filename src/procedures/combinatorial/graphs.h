#pragma once
// The simple graph that vertex cover and colouring search, as runtime values
// (what simple_graph gives) and as bit masks over the node order.
#include <cstdint>
#include <vector>

#include "runtime/value.h"

namespace tarnek::combinatorial_detail {

struct MaskGraph {
  PyValue nodes;                        // list of str, first appearance
  PyValue adj;                          // dict node -> set of neighbours
  std::vector<std::uint32_t> adjacent;  // bit j of entry i: nodes i and j share an edge
};

// simple_graph(edges, limit) together with its masks (all 0 past 32 nodes).
PyOr<MaskGraph> read_simple_graph(const PyValue& edges, std::int64_t limit);

}  // namespace tarnek::combinatorial_detail
