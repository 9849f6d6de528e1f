// All-pairs shortest distances by Floyd-Warshall in exact arithmetic, and
// the check that recomputes every row by Bellman-Ford.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::Node;
using network_detail::ordinal;
using network_detail::read_graph;

namespace {

template <class V>
Result<AllPairsOut> floyd_warshall(const Graph& g, const V& w, bool directed) {
  using N = typename V::Number;
  const std::size_t n = g.size();
  // An entry not known (no path known) is never added or compared.
  std::vector<N> d(n * n);
  std::vector<char> known(n * n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    d[i * n + i] = N(0);
    known[i * n + i] = 1;
  }
  const auto enter = [&](Node from, Node to, const N& x) {
    const std::size_t at = ordinal(from) * n + ordinal(to);
    if (!known[at] || x < d[at]) {
      d[at] = x;
      known[at] = 1;
    }
  };
  for (Edge k : g.edges()) {
    enter(g.tail[k], g.head[k], w[k]);
    if (!directed) enter(g.head[k], g.tail[k], w[k]);
  }
  count_ops(2 * g.edge_count());

  N through;
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!known[i * n + k]) continue;
      count_ops(2 * n);
      // Entry (i, k) is read afresh: it may have changed at j == k.
      for (std::size_t j = 0; j < n; ++j) {
        if (!known[k * n + j]) continue;
        if (!network_detail::add(through, d[i * n + k], d[k * n + j])) return network_detail::past_words();
        if (!known[i * n + j] || through < d[i * n + j]) {
          d[i * n + j] = through;
          known[i * n + j] = 1;
        }
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (network_detail::sign(d[i * n + i]) < 0) return refuse("the graph has a negative cycle");
  if (std::find(known.begin(), known.end(), 0) != known.end())
    return refuse("some node cannot reach another (the distance would be infinite); give a connected graph");

  AllPairsOut out;
  out.nodes.assign(g.index.names().begin(), g.index.names().end());
  out.distances.assign(n, std::vector<double>(n));
  const N* diameter = &d[0];
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      PY_TRY(shown, w.shown(d[i * n + j]));
      out.distances[i][j] = shown;
      if (*diameter < d[i * n + j]) diameter = &d[i * n + j];
    }
  PY_TRY(diameter_shown, w.shown(*diameter));
  out.diameter = diameter_shown;
  return out;
}

}  // namespace

Result<AllPairsOut> all_pairs_shortest_paths(const AllPairsIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  if (g.size() > 40) return refuse("at most 40 nodes");
  return exactly(g.weights, [&](const auto& w) { return floyd_warshall(g, w, in.directed); });
}

namespace {

// The check proper; its Value errors (a negative cycle, nothing to compare)
// are structural failures.
template <class V>
Result<double> recompute_rows(const Graph& g, const V& w, const AllPairsIn& in, const AllPairsOut& out) {
  using N = typename V::Number;
  // The same names as the graph's, each once: one Bellman-Ford row each.
  std::vector<std::string_view> reported(out.nodes.begin(), out.nodes.end()), graph = g.index.names();
  std::sort(reported.begin(), reported.end());
  std::sort(graph.begin(), graph.end());
  if (reported != graph) return 1.0;
  std::vector<Node> at;
  at.reserve(out.nodes.size());
  for (const std::string& name : out.nodes) at.push_back(*g.find(name));
  std::vector<network_detail::Distances<N>> reference;
  reference.reserve(at.size());
  for (Node s : at) {
    PY_TRY(row, network_detail::bellman_ford(g, w, s, in.directed));
    reference.push_back(std::move(row));
  }
  for (const auto& row : reference)
    for (Node t : at)
      if (!row.known[t]) return 1.0;

  // The reported matrix against the reference, pairs present on both sides.
  std::vector<double> errors;
  for (std::size_t i = 0; i < at.size() && i < out.distances.size(); ++i) {
    const std::vector<double>& row = out.distances[i];
    for (std::size_t j = 0; j < at.size() && j < row.size(); ++j) {
      PY_TRY(ref, w.as_float(reference[i].dist[at[j]]));
      errors.push_back(rel_err(row[j], ref));
    }
  }
  if (errors.empty()) return refuse("max() arg is an empty sequence");
  const double worst = largest(errors);

  const N* widest = nullptr;
  for (const auto& row : reference)
    for (Node t : at)
      if (widest == nullptr || *widest < row.dist[t]) widest = &row.dist[t];
  PY_TRY(reference_diameter, w.as_float(*widest));
  return largest({worst, rel_err(out.diameter, reference_diameter)});
}

}  // namespace

Result<double> check_all_pairs_shortest_paths(const AllPairsIn& in, const AllPairsOut& out) {
  // The edges are read again before the check proper, outside its guard.
  PY_TRY(g, read_graph(in.edges, true));
  Result<double> r = exactly(g.weights, [&](const auto& w) { return recompute_rows(g, w, in, out); });
  if (!r) return refused_residual(std::move(r.error()));
  return r;
}

}  // namespace tarnek
