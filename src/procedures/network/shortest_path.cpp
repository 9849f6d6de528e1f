// Shortest paths with non-negative weights: Dijkstra's distances in exact
// arithmetic, the route built back over tight edges with its uniqueness,
// and the check that measures the route against Bellman-Ford.
#include <algorithm>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/text.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Adjacency;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::Node;
using network_detail::NodeMap;
using network_detail::ordinal;
using network_detail::read_graph;
using network_detail::stripped;

namespace {

template <class N>
struct Reached {
  NodeMap<N> dist;
  NodeMap<char> known;
};

// Equal distances leave the heap in push order; a distance is replaced
// only by a strictly smaller one.
template <class V>
Result<Reached<typename V::Number>> dijkstra(const Graph& g, const V& w, const Adjacency& adj, Node source) {
  using N = typename V::Number;
  struct Entry {
    N d;
    std::uint64_t push;
    Node node;
  };
  const auto later = [](const Entry& a, const Entry& b) { return a.d != b.d ? b.d < a.d : a.push > b.push; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> heap(later);
  Reached<N> out{NodeMap<N>(g.size()), NodeMap<char>(g.size(), 0)};
  NodeMap<char> done(g.size(), 0);
  out.dist[source] = N(0);
  out.known[source] = 1;
  heap.push({N(0), 0, source});
  std::uint64_t next_push = 1;
  N candidate;
  while (!heap.empty()) {
    Entry top = heap.top();
    heap.pop();
    if (done[top.node]) continue;
    done[top.node] = 1;
    const auto neighbours = adj.of(top.node);
    count_ops(2 * neighbours.size() + 1);
    for (const Adjacency::Neighbour& nb : neighbours) {
      if (!network_detail::add(candidate, top.d, w[nb.edge])) return network_detail::past_words();
      if (!out.known[nb.node] || candidate < out.dist[nb.node]) {
        out.dist[nb.node] = candidate;
        out.known[nb.node] = 1;
        heap.push({candidate, next_push++, nb.node});
      }
    }
  }
  return out;
}

// The shortest-path result over the tight edges (dist[y] + w == dist[x]).
template <class V>
Result<ShortestPathOut> route(const Graph& g, const V& w, const Adjacency& adj, Node s, Node t,
                              const Reached<typename V::Number>& r) {
  using N = typename V::Number;
  if (!r.known[t])
    return refuse("there is no path from " + cut_for_message(g.name(s)) + " to " + cut_for_message(g.name(t)));
  const std::size_t n = g.size();

  // Reachable nodes by (distance, node order): the order list.
  std::vector<Node> order;
  for (Node x : g.nodes())
    if (r.known[x]) order.push_back(x);
  const auto key_less = [&r](Node a, Node b) { return r.dist[a] != r.dist[b] ? r.dist[a] < r.dist[b] : a < b; };
  std::sort(order.begin(), order.end(), key_less);
  count_ops(order.size() * 2);

  // Tight predecessors, in order-list order of the predecessor and then its
  // neighbour order; each node's list in start[x] .. start[x + 1].
  struct Tight {
    Node to, from;
  };
  std::vector<Tight> tight;
  bool zero = false;
  N sum;
  for (Node y : order) {
    const auto neighbours = adj.of(y);
    count_ops(2 * neighbours.size());
    for (const Adjacency::Neighbour& nb : neighbours) {
      if (!network_detail::add(sum, r.dist[y], w[nb.edge])) return network_detail::past_words();
      if (r.known[nb.node] && sum == r.dist[nb.node]) {
        tight.push_back({nb.node, y});
        zero = zero || network_detail::sign(w[nb.edge]) == 0;
      }
    }
  }
  std::vector<std::uint32_t> start(n + 1, 0);
  std::vector<Node> preds(tight.size());
  for (const Tight& e : tight) ++start[ordinal(e.to) + 1];
  for (std::size_t x = 0; x < n; ++x) start[x + 1] += start[x];
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Tight& e : tight) preds[next[ordinal(e.to)]++] = e.from;
  }
  const auto preds_of = [&](Node x) {
    const std::size_t k = ordinal(x);
    return std::span<const Node>(preds).subspan(start[k], start[k + 1] - start[k]);
  };

  // Shortest routes counted over tight edges (parallel edges count apart),
  // held at 2 for two or more; a predecessor not counted yet adds 0.
  NodeMap<std::uint8_t> count(n, 0);
  NodeMap<char> counted(n, 0);
  count[s] = 1;
  counted[s] = 1;
  for (Node x : order) {
    if (x == s) continue;
    unsigned c = 0;
    for (Node p : preds_of(x))
      if (counted[p]) c = std::min(2u, c + count[p]);
    count_ops(preds_of(x).size());
    count[x] = static_cast<std::uint8_t>(c);
    counted[x] = 1;
  }

  // The route, built back from the target by the least tight predecessor.
  // Over zero-weight edges that walk can come back to a node already on the
  // route; then the route steps instead, at each node, to the least
  // predecessor one tight edge nearer the source.
  const auto least = [&key_less](const std::vector<Node>& among) {
    return *std::min_element(among.begin(), among.end(), key_less);
  };
  std::vector<Node> path{t};
  NodeMap<char> on_route(n, 0);
  on_route[t] = 1;
  bool repeated = false;
  std::vector<Node> among;
  for (Node cur = t; cur != s;) {
    among.assign(preds_of(cur).begin(), preds_of(cur).end());
    if (among.empty()) {
      repeated = true;
      break;
    }
    cur = least(among);
    if (on_route[cur]) {
      repeated = true;
      break;
    }
    on_route[cur] = 1;
    path.push_back(cur);
  }
  if (repeated) {
    // Tight edges counted from the source, breadth first.
    NodeMap<std::vector<Node>> next(n);
    for (Node x : order)
      for (Node p : preds_of(x)) next[p].push_back(x);
    NodeMap<std::optional<std::size_t>> hops(n);
    hops[s] = 0;
    std::vector<Node> queue{s};
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (Node x : next[queue[i]])
        if (!hops[x]) {
          hops[x] = *hops[queue[i]] + 1;
          queue.push_back(x);
        }
    path.assign(1, t);
    for (Node cur = t; cur != s;) {
      among.clear();
      for (Node p : preds_of(cur))
        if (hops[p] && *hops[p] + 1 == *hops[cur]) among.push_back(p);
      cur = least(among);
      path.push_back(cur);
    }
  }

  ShortestPathOut out;
  PY_TRY(distance, w.shown(r.dist[t]));
  out.distance = distance;
  out.unique = count[t] == 1 && !zero;
  out.path.reserve(path.size());
  for (auto x = path.rbegin(); x != path.rend(); ++x) out.path.emplace_back(g.name(*x));
  return out;
}

}  // namespace

Result<ShortestPathOut> shortest_path(const ShortestPathIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  bool negative = false;
  for (const InputEdge& e : in.edges) negative = negative || *e.weight < 0;
  count_ops(g.edge_count());
  if (negative) return refuse("negative weights: use the Bellman-Ford capability");
  const std::optional<Node> si = g.find(stripped(in.source));
  const std::optional<Node> ti = si ? g.find(stripped(in.target)) : std::nullopt;
  if (!si || !ti) return refuse("the source and the target must be nodes of the graph");
  const Adjacency adj(g, in.directed);
  return exactly(g.weights, [&](const auto& w) -> Result<ShortestPathOut> {
    PY_TRY(reached, dijkstra(g, w, adj, *si));
    return route(g, w, adj, *si, *ti, reached);
  });
}

Result<double> check_shortest_path(const ShortestPathIn& in, const ShortestPathOut& out) {
  Result<Graph> read = read_graph(in.edges, true);
  if (!read) return refused_residual(std::move(read.error()));
  const Graph& g = *read;
  const std::string_view source = stripped(in.source), target = stripped(in.target);
  const std::optional<Node> si = g.find(source), ti = g.find(target);
  const Adjacency adj(g, in.directed);
  return exactly(g.weights, [&](const auto& w) -> Result<double> {
    using N = typename std::decay_t<decltype(w)>::Number;
    auto table = network_detail::bellman_ford(g, w, si, in.directed);
    if (!table) return refused_residual(std::move(table.error()));

    // The target's Bellman-Ford distance; a source that is no node reaches
    // only itself, at 0.
    std::optional<N> target_distance;
    if (ti && table->known[*ti])
      target_distance = table->dist[*ti];
    else if (!si && target == source)
      target_distance = N(0);
    const std::vector<std::string>& path = out.path;
    if (!target_distance || path.empty()) return 1.0;
    if (path.front() != source || path.back() != target) return 1.0;

    // The route's length over existing edges, the lightest of parallel ones.
    N length(0);
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
      const std::optional<Node> a = g.find(path[k]);
      if (!a) return key_error(str_repr(path[k]));
      const auto neighbours = adj.of(*a);
      count_ops(neighbours.size() + 1);
      const N* lightest = nullptr;
      for (const Adjacency::Neighbour& nb : neighbours)
        if (g.name(nb.node) == path[k + 1] && (lightest == nullptr || w[nb.edge] < *lightest)) lightest = &w[nb.edge];
      if (lightest == nullptr) return 1.0;
      if (!network_detail::add(length, length, *lightest)) return network_detail::past_words();
    }
    PY_TRY(by_bellman_ford, w.as_float(*target_distance));
    PY_TRY(by_route, w.as_float(length));
    return largest({rel_err(out.distance, by_bellman_ford), rel_err(out.distance, by_route)});
  });
}

}  // namespace tarnek
