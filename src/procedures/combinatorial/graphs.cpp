// The simple graph reader of vertex cover and colouring: edges read through
// the network family's edge-list reader, self-loops refused, repeated and
// reversed edges merged, weights dropped.
#include "procedures/combinatorial/graphs.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/network/network.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"

namespace tarnek {

namespace combinatorial_detail {

PyOr<MaskGraph> read_simple_graph(const PyValue& edges, std::int64_t limit) {
  PY_TRY(E, weighted_edges(edges, false));
  PY_TRY(pairs, value_iterate(E));
  // Every edge is tested for a loop before the nodes are counted.
  bool loop = false;
  for (const PyValue& pair : pairs) loop = loop || value_equal(pair.items()[0], pair.items()[1]);
  if (loop) return value_error("a node cannot be joined to itself");
  PY_TRY(nodes, graph_nodes(E));
  const std::vector<PyValue>& names = nodes.items();
  if (limit < static_cast<std::int64_t>(names.size()))
    return value_error("at most " + std::to_string(limit) + " nodes");

  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < names.size(); ++i) index.emplace(names[i].str(), i);
  MaskGraph g;
  g.adjacent.assign(names.size(), 0);
  std::vector<std::vector<PyValue>> neighbours(names.size());
  const bool masks = names.size() <= 32;
  const auto add = [&](std::size_t at, std::size_t other) {
    // A set keeps the first addition of an element.
    if (find_equal(neighbours[at], names[other])) return;
    neighbours[at].push_back(names[other]);
    if (masks) g.adjacent[at] |= std::uint32_t{1} << other;
  };
  for (const PyValue& pair : pairs) {
    const std::size_t u = index.at(pair.items()[0].str());
    const std::size_t v = index.at(pair.items()[1].str());
    add(u, v);
    add(v, u);
  }
  std::vector<DictEntry> entries;
  for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], new_set_value(std::move(neighbours[i]))});
  g.nodes = nodes;
  g.adj = new_dict_value(std::move(entries));
  return g;
}

}  // namespace combinatorial_detail

PyResult simple_graph(const PyValue& edges, std::int64_t limit) {
  PY_TRY(g, combinatorial_detail::read_simple_graph(edges, limit));
  return tuple_of({g.nodes, g.adj});
}

}  // namespace tarnek
