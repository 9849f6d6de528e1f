#pragma once
// The network family's own typed view of a graph: node names numbered in
// node order, edges as index pairs with exact weights. The procedures read
// their edges input through weighted_edges and work on this view, so every
// refusal and every order stays that of the EdgeList.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <gmpxx.h>

#include "runtime/value.h"

namespace tarnek::network_detail {

struct Edge {
  std::size_t tail = 0;
  std::size_t head = 0;
  mpq_class weight;  // 0 in an unweighted graph
};

struct Graph {
  std::vector<std::string> nodes;  // graph_nodes order
  std::vector<Edge> edges;         // input order
  std::unordered_map<std::string, std::size_t> index;

  // The position of a name in the node order, or none.
  std::optional<std::size_t> find(std::string_view name) const;
};

// weighted_edges(edges, weighted), then the typed view of that EdgeList.
PyOr<Graph> read_graph(const PyValue& edges, bool weighted);

// str(x) with white space removed at both ends.
std::string stripped_text(const PyValue& x);

// float() of an exact result, refused as beyond the float range rather
// than failing with Overflow.
PyResult result_float(const mpq_class& q);

// The rounding allowance of a comparison between floats that read back the
// exact values a and b: twice the spacing of doubles at their size.
mpq_class rounding_allowance(const mpq_class& a, const mpq_class& b);

// Bellman-Ford over the graph's edges (and, undirected, their reverses after
// them), from `source` (an index, or none for a name that is no node).
// dist[v] is set for every node reached; `reached` lists them in order of
// first reach (the source first). Value error on a negative cycle reachable
// from the source.
struct Distances {
  std::vector<std::optional<mpq_class>> dist;
  std::vector<std::size_t> reached;
};
PyOr<Distances> bellman_ford(const Graph& g, std::optional<std::size_t> source, bool directed);

}  // namespace tarnek::network_detail
