// Shortest paths with non-negative weights: Dijkstra's distances in exact
// arithmetic, the route built back over tight edges with its uniqueness,
// and the check that measures the route against Bellman-Ford.
#include <algorithm>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/graph.h"
#include "procedures/network/network.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {

using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;
using network_detail::stripped_text;

namespace {

struct Neighbour {
  std::size_t node;
  const mpq_class* weight;
};
using Adjacency = std::vector<std::vector<Neighbour>>;

// Every node a key in node order; an edge's head entry goes to the tail's
// list before, undirected, the tail entry to the head's.
Adjacency adjacency(const Graph& g, bool directed) {
  Adjacency adj(g.nodes.size());
  for (const network_detail::Edge& e : g.edges) {
    adj[e.tail].push_back({e.head, &e.weight});
    if (!directed) adj[e.head].push_back({e.tail, &e.weight});
  }
  return adj;
}

using Dist = std::vector<std::optional<mpq_class>>;

// Equal distances leave the heap in push order; a distance is replaced
// only by a strictly smaller one.
PyOr<Dist> dijkstra(const Graph& g, const Adjacency& adj, std::size_t source) {
  struct Entry {
    mpq_class d;
    std::uint64_t push;
    std::size_t node;
  };
  const auto later = [](const Entry& a, const Entry& b) {
    const int c = cmp(a.d, b.d);
    return c != 0 ? c > 0 : a.push > b.push;
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> heap(later);
  Dist dist(g.nodes.size());
  std::vector<bool> done(g.nodes.size());
  dist[source] = mpq_class(0);
  heap.push({mpq_class(0), 0, source});
  std::uint64_t next_push = 1;
  mpq_class candidate;
  while (!heap.empty()) {
    Entry top = heap.top();
    heap.pop();
    if (done[top.node]) continue;
    done[top.node] = true;
    PY_CHECK(count_work(2 * adj[top.node].size() + 1));
    for (const Neighbour& nb : adj[top.node]) {
      candidate = top.d + *nb.weight;
      std::optional<mpq_class>& dv = dist[nb.node];
      if (!dv || candidate < *dv) {
        dv = candidate;
        heap.push({candidate, next_push++, nb.node});
      }
    }
  }
  return dist;
}

// The shortest-path result over the tight edges (dist[y] + w == dist[x]).
PyResult shortest_path_result(const Graph& g, std::size_t s, std::size_t t, const Dist& dist, const Adjacency& adj) {
  if (!dist[t]) return value_error("there is no path from " + g.nodes[s] + " to " + g.nodes[t]);

  // Reachable nodes by (distance, node order): the order list.
  std::vector<std::size_t> order;
  for (std::size_t x = 0; x < dist.size(); ++x)
    if (dist[x]) order.push_back(x);
  const auto key_less = [&dist](std::size_t a, std::size_t b) {
    const int c = cmp(*dist[a], *dist[b]);
    return c != 0 ? c < 0 : a < b;
  };
  std::sort(order.begin(), order.end(), key_less);
  PY_CHECK(count_work(order.size() * 2));

  // Tight predecessors, in order-list order of the predecessor and then its
  // neighbour order.
  std::vector<std::vector<Neighbour>> preds(g.nodes.size());
  bool zero = false;
  mpq_class sum;
  for (std::size_t y : order) {
    PY_CHECK(count_work(2 * adj[y].size()));
    for (const Neighbour& nb : adj[y]) {
      sum = *dist[y] + *nb.weight;
      if (sum == *dist[nb.node]) {
        preds[nb.node].push_back({y, nb.weight});
        zero = zero || sgn(*nb.weight) == 0;
      }
    }
  }

  // Shortest routes counted over tight edges (parallel edges count apart);
  // a predecessor not counted yet adds 0.
  std::vector<std::optional<mpz_class>> count(g.nodes.size());
  count[s] = mpz_class(1);
  for (std::size_t x : order) {
    if (x == s) continue;
    mpz_class c = 0;
    for (const Neighbour& p : preds[x])
      if (count[p.node]) c += *count[p.node];
    PY_CHECK(count_work(preds[x].size()));
    count[x] = std::move(c);
  }

  // The route, built back from the target by the least tight predecessor.
  // Over zero-weight edges that walk can come back to a node already on the
  // route; then the route steps instead, at each node, to the least
  // predecessor one tight edge nearer the source.
  const auto least = [&key_less](const std::vector<std::size_t>& among) {
    return *std::min_element(among.begin(), among.end(), key_less);
  };
  std::vector<std::size_t> route{t};
  std::vector<bool> on_route(g.nodes.size());
  on_route[t] = true;
  bool repeated = false;
  for (std::size_t cur = t; cur != s;) {
    std::vector<std::size_t> among;
    for (const Neighbour& p : preds[cur]) among.push_back(p.node);
    if (among.empty()) {
      repeated = true;
      break;
    }
    cur = least(among);
    if (on_route[cur]) {
      repeated = true;
      break;
    }
    on_route[cur] = true;
    route.push_back(cur);
  }
  if (repeated) {
    // Tight edges counted from the source, breadth first.
    std::vector<std::vector<std::size_t>> next(g.nodes.size());
    for (std::size_t x : order)
      for (const Neighbour& p : preds[x]) next[p.node].push_back(x);
    std::vector<std::optional<std::size_t>> hops(g.nodes.size());
    hops[s] = 0;
    std::vector<std::size_t> queue{s};
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (std::size_t x : next[queue[i]])
        if (!hops[x]) {
          hops[x] = *hops[queue[i]] + 1;
          queue.push_back(x);
        }
    route.assign(1, t);
    for (std::size_t cur = t; cur != s;) {
      std::vector<std::size_t> among;
      for (const Neighbour& p : preds[cur])
        if (hops[p.node] && *hops[p.node] + 1 == *hops[cur]) among.push_back(p.node);
      cur = least(among);
      route.push_back(cur);
    }
  }
  std::reverse(route.begin(), route.end());

  const bool unique = *count[t] == 1 && !zero;
  PY_TRY(distance, result_float(*dist[t]));
  std::vector<PyValue> names;
  names.reserve(route.size());
  for (std::size_t x : route) names.emplace_back(g.nodes[x]);
  return dict_of({{"distance", distance},
                  {unique ? "path" : "path_example", new_list_value(std::move(names))},
                  {"path_unique", unique ? "yes" : "no"}});
}

// The Value error of a guarded step becomes the structural residual 1.0;
// other errors pass on.
template <class T>
PyOr<std::optional<T>> guarded(PyOr<T> r) {
  if (r) return std::optional<T>(std::move(*r));
  if (r.error().kind == ErrorKind::Value) return std::optional<T>();
  return std::unexpected(std::move(r.error()));
}

}  // namespace

PyResult shortest_path(PyValue edges, PyValue source, PyValue target, PyValue directed) {
  PY_TRY(g, read_graph(edges, true));
  bool negative = false;
  for (const network_detail::Edge& e : g.edges) negative = negative || sgn(e.weight) < 0;
  PY_CHECK(count_work(g.edges.size()));
  if (negative) return value_error("negative weights: use the Bellman-Ford capability");
  const std::string s = stripped_text(source), t = stripped_text(target);
  const std::optional<std::size_t> si = g.find(s);
  const std::optional<std::size_t> ti = si ? g.find(t) : std::nullopt;
  if (!si || !ti) return value_error("the source and the target must be nodes of the graph");
  const Adjacency adj = adjacency(g, value_truthy(directed));
  PY_TRY(dist, dijkstra(g, adj, *si));
  return shortest_path_result(g, *si, *ti, dist, adj);
}

PyResult check_shortest_path(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(read, guarded(read_graph(edges, true)));
  if (!read) return PyValue(1.0);
  const Graph& g = *read;
  PY_TRY(source_value, get_item(inputs, "source"));
  const std::string source = stripped_text(source_value);
  PY_TRY(directed_value, get_item(inputs, "directed"));
  const bool directed = value_truthy(directed_value);
  PY_TRY(table, guarded(network_detail::bellman_ford(g, g.find(source), directed)));
  if (!table) return PyValue(1.0);

  PY_TRY(target_value, get_item(inputs, "target"));
  const std::string target = stripped_text(target_value);
  PyValue route;
  PY_TRY(has_path, py_in(result, "path"));
  PY_TRY(has_example, py_in(result, "path_example"));
  if (has_path) {
    route = PY_Q(get_item(result, "path"));
  } else if (has_example) {
    route = PY_Q(get_item(result, "path_example"));
  }

  // The target's Bellman-Ford distance; a source that is no node reaches
  // only itself, at 0.
  const std::optional<std::size_t> ti = g.find(target);
  std::optional<mpq_class> target_distance;
  if (ti && table->dist[*ti])
    target_distance = *table->dist[*ti];
  else if (!g.find(source) && target == source)
    target_distance = mpq_class(0);
  if (!target_distance || !value_truthy(route)) return PyValue(1.0);
  PY_TRY(first, get_item(route, 0));
  PY_TRY(source_again, get_item(inputs, "source"));
  if (!value_equal(first, PyValue(stripped_text(source_again)))) return PyValue(1.0);
  PY_TRY(last, get_item(route, -1));
  if (!value_equal(last, PyValue(target))) return PyValue(1.0);

  // The route's length over existing edges, the lightest of parallel ones.
  const Adjacency adj = adjacency(g, directed);
  const auto node_of = [&g](const PyValue& name) -> PyOr<std::size_t> {
    const std::optional<std::size_t> i = name.is_str() ? g.find(name.str()) : std::nullopt;
    if (!i) return key_error(value_repr(name));
    return *i;
  };
  PY_TRY(steps, value_iterate(route));
  mpq_class length = 0;
  for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
    PY_TRY(a, node_of(steps[k]));
    std::optional<mpq_class> lightest;
    PY_CHECK(count_work(adj[a].size() + 1));
    for (const Neighbour& nb : adj[a])
      if (steps[k + 1].is_str() && g.nodes[nb.node] == steps[k + 1].str() && (!lightest || *nb.weight < *lightest))
        lightest = *nb.weight;
    if (!lightest) return PyValue(1.0);
    length += *lightest;
  }

  PY_TRY(distance, get_item(result, "distance"));
  PY_TRY(by_bellman_ford, py_float(fraction_value(*target_distance)));
  PY_TRY(by_route, py_float(fraction_value(length)));
  PY_TRY(e1, rel_err(distance, by_bellman_ford));
  PY_TRY(e2, rel_err(distance, by_route));
  return py_min_max({e1, e2}, true);
}

}  // namespace tarnek
