// The simple graph of vertex cover and colouring: nodes in order of first
// appearance, neighbours as bit masks.
#include "procedures/combinatorial/internal.h"

#include <string>

#include "capability/float_core.h"

namespace tarnek::combinatorial_detail {

// Builds bit-mask adjacency from named edges in two passes: the first numbers the names, the
// second sets the bits once the node count is within the limit. Lookups by name use the index
// filled in the first pass. Names are held as views, so their text must outlive the graph.
std::optional<std::size_t> SimpleGraph::find(std::string_view name) const {
  const auto it = index.find(name);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

Result<SimpleGraph> simple_graph(std::span<const InputEdge> edges, std::size_t limit) {
  if (edges.empty()) return refuse("give at least one edge");
  for (const InputEdge& e : edges)
    if (e.from == e.to) return refuse("a node cannot be joined to itself");
  SimpleGraph g;
  const auto number = [&](std::string_view name) {
    // A known name keeps its first number; a new one gets the current node count, its position
    // after the push.
    const auto [at, added] = g.index.try_emplace(name, static_cast<std::uint32_t>(g.nodes.size()));
    if (added) g.nodes.push_back(name);
    return at->second;
  };
  std::vector<std::uint32_t> tail, head;
  tail.reserve(edges.size());
  head.reserve(edges.size());
  for (const InputEdge& e : edges) {
    tail.push_back(number(e.from));
    head.push_back(number(e.to));
  }
  if (limit < g.size()) return refuse("at most " + std::to_string(limit) + " nodes");
  g.adjacent.assign(g.size(), 0);
  for (std::size_t k = 0; k < edges.size(); ++k) {
    g.adjacent[tail[k]] |= std::uint32_t{1} << head[k];
    // Both directions are set, and OR makes repeats harmless: edges a-b and b-c give b the mask
    // 0b101.
    g.adjacent[head[k]] |= std::uint32_t{1} << tail[k];
  }
  return g;
}

}  // namespace tarnek::combinatorial_detail
