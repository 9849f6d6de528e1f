#pragma once
// The network capabilities as the dispatcher calls them: each an In struct of
// its inputs in the pack's order, an Out struct of its answer's entries, the
// procedure and its check. No answer here shows Python's number kinds:
// every In and Out is plain.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "capability/typed.h"

namespace tarnek {

// An answer's list of node names with one float each, in order: a dict from
// name to float.
struct NamedFloats {
  std::vector<std::string> names;
  std::vector<double> values;
  void write(OutputWriter& w) const {
    for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) w(names[k], values[k]);
  }
};

struct ShortestPathIn {
  std::span<const InputEdge> edges;
  std::string_view source, target;
  bool directed = false;
  void read(InputReader& r) { r("edges", edges)("source", source)("target", target)("directed", directed); }
};
struct ShortestPathOut {
  double distance = 0;
  std::vector<std::string> path;  // under "path" when unique, else "path_example"
  bool unique = false;
  void write(OutputWriter& w) const {
    w("distance", distance)(unique ? "path" : "path_example", std::span<const std::string>(path))(
        "path_unique", unique ? "yes" : "no");
  }
};
Result<ShortestPathOut> shortest_path(const ShortestPathIn& in);
Result<double> check_shortest_path(const ShortestPathIn& in, const ShortestPathOut& out);

struct BellmanFordIn {
  std::span<const InputEdge> edges;
  std::string_view source, target;
  void read(InputReader& r) { r("edges", edges)("source", source)("target", target); }
};
struct BellmanFordOut {
  double distance = 0;
  NamedFloats distances_from_source;  // node order
  void write(OutputWriter& w) const { w("distance", distance)("distances_from_source", distances_from_source); }
};
Result<BellmanFordOut> bellman_ford_shortest_path(const BellmanFordIn& in);
Result<double> check_bellman_ford_shortest_path(const BellmanFordIn& in, const BellmanFordOut& out);

struct AllPairsIn {
  std::span<const InputEdge> edges;
  bool directed = false;
  void read(InputReader& r) { r("edges", edges)("directed", directed); }
};
struct AllPairsOut {
  std::vector<std::string> nodes;
  std::vector<std::vector<double>> distances;  // rows and columns in the order of nodes
  double diameter = 0;
  void write(OutputWriter& w) const {
    w("nodes", std::span<const std::string>(nodes))("distances", std::span<const std::vector<double>>(distances))(
        "diameter", diameter);
  }
};
Result<AllPairsOut> all_pairs_shortest_paths(const AllPairsIn& in);
Result<double> check_all_pairs_shortest_paths(const AllPairsIn& in, const AllPairsOut& out);

struct EdgesIn {
  std::span<const InputEdge> edges;
  void read(InputReader& r) { r("edges", edges); }
};

struct SpanningTreeOut {
  double total_weight = 0;
  bool unique = false;
  std::vector<std::string> tree_edges;  // under "tree_edges" when unique, else "tree_edges_example"
  void write(OutputWriter& w) const {
    w("total_weight", total_weight)("tree_unique", unique ? "yes" : "no")(unique ? "tree_edges" : "tree_edges_example",
                                                                          std::span<const std::string>(tree_edges));
  }
};
Result<SpanningTreeOut> minimum_spanning_tree(const EdgesIn& in);
Result<double> check_minimum_spanning_tree(const EdgesIn& in, const SpanningTreeOut& out);

struct MaxFlowIn {
  std::span<const InputEdge> edges;
  std::string_view source, target;
  void read(InputReader& r) { r("edges", edges)("source", source)("target", target); }
};
struct MaxFlowOut {
  double max_flow = 0;
  std::vector<std::string> min_cut_source_side;
  std::vector<double> edge_flows;
  void write(OutputWriter& w) const {
    w("max_flow", max_flow)("min_cut_source_side", std::span<const std::string>(min_cut_source_side))(
        "edge_flows", std::span<const double>(edge_flows));
  }
};
Result<MaxFlowOut> max_flow(const MaxFlowIn& in);
Result<double> check_max_flow(const MaxFlowIn& in, const MaxFlowOut& out);

struct WeightMatchingOut {
  double max_weight = 0;
  std::vector<std::string> matching_example;
  void write(OutputWriter& w) const {
    w("max_weight", max_weight)("matching_example", std::span<const std::string>(matching_example));
  }
};
Result<WeightMatchingOut> max_weight_matching(const EdgesIn& in);
Result<double> check_max_weight_matching(const EdgesIn& in, const WeightMatchingOut& out);

struct BipartiteOut {
  double max_matching = 0;
  std::vector<std::string> matching_example;
  std::vector<std::string> vertex_cover;
  void write(OutputWriter& w) const {
    w("max_matching", max_matching)("matching_example", std::span<const std::string>(matching_example))(
        "vertex_cover", std::span<const std::string>(vertex_cover));
  }
};
Result<BipartiteOut> bipartite_matching(const EdgesIn& in);
Result<double> check_bipartite_matching(const EdgesIn& in, const BipartiteOut& out);

struct SalesmanIn {
  std::span<const InputVector> D;  // row i, column j: from city i + 1 to city j + 1
  void read(InputReader& r) { r("D", D); }
};
struct SalesmanOut {
  double min_tour_length = 0;
  std::vector<std::int64_t> tour_example;  // 1-based, from city 1 back to city 1
  void write(OutputWriter& w) const {
    w("min_tour_length", min_tour_length)("tour_example", std::span<const std::int64_t>(tour_example));
  }
};
Result<SalesmanOut> traveling_salesman(const SalesmanIn& in);
Result<double> check_traveling_salesman(const SalesmanIn& in, const SalesmanOut& out);

}  // namespace tarnek
