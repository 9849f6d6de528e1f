// Shortest distances with negative weights (Bellman-Ford, always directed)
// and the check that certifies the reported distances as potentials.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capability/text.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::Exact;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::Node;
using network_detail::NodeMap;
using network_detail::read_graph;
using network_detail::stripped;

// Reads the graph, runs one directed Bellman-Ford table from the source and reports the target's
// distance together with that of every reached node. Names are stripped before lookup, and an
// unknown source or target is refused before any distance work starts.
Result<BellmanFordOut> bellman_ford_shortest_path(const BellmanFordIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  const std::string_view s = stripped(in.source), t = stripped(in.target);
  const std::optional<Node> si = g.find(s);
  const std::optional<Node> ti = si ? g.find(t) : std::nullopt;
  if (!si || !ti) return refuse("the source and the target must be nodes of the graph");
  return exactly(g.weights, [&](const auto& w) -> Result<BellmanFordOut> {
    PY_TRY(table, network_detail::bellman_ford(g, w, *si, true));
    if (!table.known[*ti]) return refuse("there is no path from " + cut_for_message(s) + " to " + cut_for_message(t));
    BellmanFordOut out;
    PY_TRY(distance, w.shown(table.dist[*ti]));
    out.distance = distance;
    // Node order, whatever order the distances were reached in.
    std::vector<Node> reached = table.reached;
    // Node numbers follow first appearance in the edge list, so edges B-A, A-C with source B list
    // B, A, C.
    std::sort(reached.begin(), reached.end());
    for (Node x : reached) {
      PY_TRY(shown, w.shown(table.dist[x]));
      out.distances_from_source.names.emplace_back(g.name(x));
      out.distances_from_source.values.push_back(shown);
    }
    return out;
  });
}

// Tests the reported table without solving again: the source must be at 0, no edge may offer a
// shorter way to its head, and each other reported node needs an edge that attains its value. A
// failed test gives 1.0; otherwise the result is the relative error between the reported distance
// and the table's entry for the target.
Result<double> check_bellman_ford_shortest_path(const BellmanFordIn& in, const BellmanFordOut& out) {
  PY_TRY(g, read_graph(in.edges, true));
  const std::size_t m = g.edge_count();

  // The reported table read back exactly, as a dict: a name given twice
  // keeps its first place and its last value. Its numbers follow the
  // weights in one list of exact numbers.
  const NamedFloats& reported = out.distances_from_source;
  std::vector<std::string_view> keys;
  std::vector<double> numbers;
  numbers.reserve(m + reported.names.size());
  // Dereferencing the weight relies on read_graph having refused edges without one.
  for (const InputEdge& e : in.edges) numbers.push_back(*e.weight);
  std::unordered_map<std::string_view, std::size_t> entry;
  for (std::size_t k = 0; k < reported.names.size() && k < reported.values.size(); ++k) {
    if (!std::isfinite(reported.values[k])) return non_finite_number();
    const auto [it, added] = entry.try_emplace(reported.names[k], keys.size());
    if (added) {
      keys.push_back(reported.names[k]);
      numbers.push_back(reported.values[k]);
    } else {
      numbers[m + it->second] = reported.values[k];
    }
  }
  // Gives a name's index in numbers, past the m weights: with 3 edges, the second distinct name is
  // at 4.
  const auto at = [&](std::string_view name) -> std::optional<std::size_t> {
    const auto it = entry.find(name);
    if (it == entry.end()) return std::nullopt;
    return m + it->second;
  };
  NodeMap<std::optional<std::size_t>> of_node(g.size());
  for (Node x : g.nodes()) of_node[x] = at(g.name(x));

  const std::string_view s = stripped(in.source), t = stripped(in.target);
  const std::optional<std::size_t> at_source = at(s), at_target = at(t);
  if (!at_source || numbers[*at_source] != 0 || !at_target) return 1.0;
  // This and the source test must come before numbers is moved into Exact below.
  const double err = rel_err(out.distance, numbers[*at_target]);

  return exactly(Exact(std::move(numbers)), [&](const auto& w) -> Result<double> {
    using N = typename std::decay_t<decltype(w)>::Number;
    // Reported floats carry the rounding of the exact distances, so an edge
    // is relaxable, or tight, only beyond or within that rounding.
    const auto within = [&](const N& gap, const N& a, const N& b) {
      return network_detail::sign(gap) == 0 ||
             abs(w.rational(gap)) <= network_detail::rounding_allowance(w.rational(a), w.rational(b));
    };
    N gap;
    for (Edge k : g.edges()) {
      // A tail without a distance counts as unreached and constrains nothing, but a reported tail
      // makes its head reachable, so a missing head is a rejection.
      if (!of_node[g.tail[k]]) continue;
      if (!of_node[g.head[k]]) return 1.0;
      const N& du = w.at[*of_node[g.tail[k]]];
      const N& dv = w.at[*of_node[g.head[k]]];
      // The gap is dv - (du + w): with du = 2, w = 3 and dv = 6 it is 1, so the edge would shorten
      // dv.
      if (!network_detail::add(gap, du, w[k]) || !network_detail::subtract(gap, dv, gap))
        return network_detail::past_words();
      count_ops(3);
      if (network_detail::sign(gap) > 0 && !within(gap, du, dv)) return 1.0;
    }
    // The edge test alone would accept values that are too low, so each name but the source must
    // have an incoming edge that meets its value. A name that is no node finds none and is
    // rejected.
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (keys[j] == s) continue;
      const N& dx = w.at[m + j];
      bool tight = false;
      if (const std::optional<Node> x = g.find(keys[j])) {
        for (Edge k : g.edges()) {
          if (g.head[k] != *x || !of_node[g.tail[k]]) continue;
          const N& du = w.at[*of_node[g.tail[k]]];
          if (!network_detail::add(gap, du, w[k]) || !network_detail::subtract(gap, dx, gap))
            return network_detail::past_words();
          count_ops(3);
          // The scan goes on after a tight edge, so the work counted does not depend on where that
          // edge stands.
          tight = tight || within(gap, du, dx);
        }
      }
      if (!tight) return 1.0;
    }
    return err;
  });
}

}  // namespace tarnek
