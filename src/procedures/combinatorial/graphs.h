#pragma once
// The simple graph that vertex cover and colouring search: the nodes of an
// edges input in order of first appearance (an edge's first name before its
// second) and each node's neighbours as a bit mask over that order.
// Repeated and reversed edges are one edge; a weight is dropped; names are
// compared byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input_value.h"
#include "runtime/value.h"

namespace tarnek::combinatorial_detail {

struct SimpleGraph {
  std::vector<std::string_view> nodes;                        // views into the edges read
  std::vector<std::uint32_t> adjacent;                        // bit j of entry i: nodes i and j share an edge
  std::unordered_map<std::string_view, std::uint32_t> index;  // a name's place in nodes

  std::size_t size() const { return nodes.size(); }
  std::optional<std::size_t> find(std::string_view name) const;
};

// The graph of at most `limit` (up to 32) nodes. Value errors, in this
// order: "give at least one edge", "a node cannot be joined to itself" (any
// edge, tested before the nodes are counted), "at most <limit> nodes".
PyOr<SimpleGraph> simple_graph(std::span<const InputEdge> edges, std::size_t limit);

}  // namespace tarnek::combinatorial_detail
