// Minimum spanning tree by Kruskal's method with uniqueness by the cycle
// property, and the check that prices the listed tree and finds the least
// total again by Prim's method.
#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::EdgeMap;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::Node;
using network_detail::NodeMap;
using network_detail::numbered;
using network_detail::ordinal;
using network_detail::PairIndex;
using network_detail::read_graph;

namespace {

// The tree hung from the first node: each node's parent, the tree edge to it
// and its depth, so that the tree path between two nodes is found by
// climbing.
struct RootedTree {
  NodeMap<Node> parent;
  NodeMap<Edge> edge;
  NodeMap<std::uint32_t> depth;

  RootedTree(const Graph& g, const std::vector<Edge>& tree) : parent(g.size()), edge(g.size()), depth(g.size()) {
    const std::size_t n = g.size();
    std::vector<std::uint32_t> start(n + 1, 0);
    std::vector<Edge> incident(2 * tree.size());
    for (Edge i : tree) ++start[ordinal(g.tail[i]) + 1], ++start[ordinal(g.head[i]) + 1];
    for (std::size_t x = 0; x < n; ++x) start[x + 1] += start[x];
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (Edge i : tree) incident[next[ordinal(g.tail[i])]++] = i, incident[next[ordinal(g.head[i])]++] = i;
    NodeMap<char> seen(n, 0);
    const Node root = numbered<Node>(0);
    std::vector<Node> queue{root};
    queue.reserve(n);
    seen[root] = 1;
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const Node x = queue[k];
      for (std::uint32_t at = start[ordinal(x)]; at < start[ordinal(x) + 1]; ++at) {
        const Edge i = incident[at];
        const Node y = g.tail[i] == x ? g.head[i] : g.tail[i];
        if (seen[y]) continue;
        seen[y] = 1;
        parent[y] = x;
        edge[y] = i;
        depth[y] = depth[x] + 1;
        queue.push_back(y);
      }
    }
  }

  // The heaviest weight on the tree path between two distinct nodes.
  template <class V>
  const typename V::Number& heaviest(const V& w, Node a, Node b) const {
    using N = typename V::Number;
    const N* top = nullptr;
    const auto climb = [&](Node& x) {
      const N& up = w[edge[x]];
      if (top == nullptr || *top < up) top = &up;
      x = parent[x];
    };
    while (depth[a] > depth[b]) climb(a);
    while (depth[b] > depth[a]) climb(b);
    while (a != b) {
      climb(a);
      climb(b);
    }
    return *top;
  }
};

template <class V>
Result<SpanningTreeOut> kruskal(const Graph& g, const V& w) {
  const std::size_t n = g.size(), m = g.edge_count();

  // Kruskal order: by exact weight, equal weights in input order.
  std::vector<Edge> order(g.edges().begin(), g.edges().end());
  std::sort(order.begin(), order.end(), [&w](Edge i, Edge j) { return w[i] < w[j] || (!(w[j] < w[i]) && i < j); });
  count_ops(order.size() * 2);

  // Union-find with path halving; the root of the tail's set goes under the
  // root of the head's.
  NodeMap<Node> parent(n);
  for (Node x : g.nodes()) parent[x] = x;
  const auto find_root = [&parent](Node x) {
    while (parent[x] != x) {
      parent[x] = parent[parent[x]];
      x = parent[x];
    }
    return x;
  };
  std::vector<Edge> tree;
  tree.reserve(n);
  EdgeMap<char> in_tree(m, 0);
  for (Edge i : order) {
    const Node ru = find_root(g.tail[i]);
    const Node rv = find_root(g.head[i]);
    if (ru != rv) {
      parent[ru] = rv;
      tree.push_back(i);
      in_tree[i] = 1;
    }
  }
  if (tree.size() + 1 != n) return refuse("the graph is not connected: no spanning tree exists");

  // Cycle property: unique when every edge outside the tree is strictly
  // heavier than every tree edge on the path it closes.
  const RootedTree rooted(g, tree);
  bool unique = true;
  for (Edge i : g.edges()) {
    if (in_tree[i] || g.tail[i] == g.head[i]) continue;
    count_ops(n);
    unique = unique && rooted.heaviest(w, g.tail[i], g.head[i]) < w[i];
  }

  typename V::Number total(0);
  SpanningTreeOut out;
  out.tree_edges.reserve(tree.size());
  for (Edge i : tree) {
    if (!network_detail::add(total, total, w[i])) return network_detail::past_words();
    out.tree_edges.push_back(network_detail::pair_text(g.name(g.tail[i]), g.name(g.head[i])));
  }
  PY_TRY(total_weight, w.shown(total));
  out.total_weight = total_weight;
  out.unique = unique;
  return out;
}

}  // namespace

Result<SpanningTreeOut> minimum_spanning_tree(const EdgesIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  return exactly(g.weights, [&](const auto& w) { return kruskal(g, w); });
}

namespace {

// The node pairs a listed text can stand for: each split at a hyphen into
// two names of nodes joined by an edge, either way round, in the order of
// the first edge that writes the text with that pair, with the lightest of
// the pair's edges.
struct Reading {
  Node a, b;  // a <= b
  Edge lightest, first;
};

template <class V>
Result<double> price_tree(const Graph& g, const V& w, const SpanningTreeOut& out) {
  using N = typename V::Number;
  const std::size_t n = g.size(), m = g.edge_count();
  const std::vector<std::string>& listed = out.tree_edges;
  if (listed.size() + 1 != n) return 1.0;

  // Each unordered pair of nodes: its first edge and its lightest.
  PairIndex pairs(m);
  std::vector<Edge> first, lightest;
  for (Edge k : g.edges()) {
    const auto [id, added] = pairs.enter(std::min(g.tail[k], g.head[k]), std::max(g.tail[k], g.head[k]));
    if (added) {
      first.push_back(k);
      lightest.push_back(k);
    } else if (w[k] < w[lightest[id]]) {
      lightest[id] = k;
    }
  }

  // Each text priced at the lightest edge that writes it, either way round.
  // Its readings stand in meaning[start[t]] .. meaning[start[t + 1]].
  std::vector<Reading> meaning, found;
  std::vector<std::uint32_t> start{0};
  meaning.reserve(listed.size());
  N S(0);
  bool ambiguous = false;
  for (const std::string& listed_text : listed) {
    const std::string_view text = listed_text;
    found.clear();
    for (std::size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
      const std::optional<Node> x = g.find(text.substr(0, at)), y = g.find(text.substr(at + 1));
      if (!x || !y) continue;
      const Node a = std::min(*x, *y), b = std::max(*x, *y);
      const std::optional<std::uint32_t> id = pairs.find(a, b);
      if (!id) continue;
      if (std::none_of(found.begin(), found.end(), [&](const Reading& r) { return r.a == a && r.b == b; }))
        found.push_back({a, b, lightest[*id], first[*id]});
    }
    if (found.empty()) return 1.0;
    ambiguous = ambiguous || found.size() > 1;
    std::sort(found.begin(), found.end(), [](const Reading& r, const Reading& s) { return r.first < s.first; });
    const N* best = &w[found.front().lightest];
    for (const Reading& r : found)
      if (w[r.lightest] < *best) best = &w[r.lightest];
    if (!network_detail::add(S, S, *best)) return network_detail::past_words();
    meaning.insert(meaning.end(), found.begin(), found.end());
    start.push_back(static_cast<std::uint32_t>(meaning.size()));
  }
  const auto readings = [&](std::size_t t) {
    return std::span<const Reading>(meaning).subspan(start[t], start[t + 1] - start[t]);
  };

  // The listed edges must be a tree: n - 1 of them without a cycle join all
  // nodes. (A cycle of light edges with a node left out can weigh as much as
  // a minimum spanning tree.) Texts that two node pairs write are read below.
  NodeMap<Node> parent(n);
  const auto unjoined = [&] {
    for (Node x : g.nodes()) parent[x] = x;
  };
  unjoined();
  const auto root = [&parent](Node x) {
    while (parent[x] != x) x = parent[x];
    return x;
  };
  if (!ambiguous) {
    count_ops(listed.size());
    for (const Reading& r : meaning) {
      const Node ra = root(r.a), rb = root(r.b);
      if (ra == rb) return 1.0;
      parent[ra] = rb;
    }
    unjoined();
  }

  // Prim from the first node: the lightest edge leaving the tree joins.
  const network_detail::Adjacency incident(g, false);
  struct Offer {
    const N* w;
    Node to;
  };
  const auto heavier = [](const Offer& a, const Offer& b) { return *b.w < *a.w; };
  std::priority_queue<Offer, std::vector<Offer>, decltype(heavier)> offers(heavier);
  NodeMap<char> seen(n, 0);
  const auto join = [&](Node x) {
    seen[x] = 1;
    for (const network_detail::Adjacency::Neighbour& nb : incident.of(x))
      if (!seen[nb.node]) offers.push({&w[nb.edge], nb.node});
  };
  join(numbered<Node>(0));
  N P(0);
  for (std::size_t joined = 1; joined < n; ++joined) {
    count_ops(2 * m);
    while (!offers.empty() && seen[offers.top().to]) offers.pop();
    if (offers.empty()) return 1.0;
    const Offer next = offers.top();
    if (!network_detail::add(P, P, *next.w)) return network_detail::past_words();
    join(next.to);
  }

  // A text that more than one node pair writes is read as the pair that
  // makes the list a tree priced nearest the claimed total; without such a
  // reading within a bounded search the list is no tree.
  PY_TRY(listed_float, w.as_float(S));
  if (ambiguous) {
    std::optional<mpq_class> claimed;
    if (std::isfinite(out.total_weight)) claimed = mpq_class(out.total_weight);
    std::optional<mpq_class> nearest;
    std::uint64_t budget = 100000;
    mpq_class sum = 0;
    const auto search = [&](const auto& self, std::size_t k) -> void {
      if (k == listed.size()) {
        if (!nearest || (claimed && abs(sum - *claimed) < abs(*nearest - *claimed))) nearest = sum;
        return;
      }
      for (const Reading& r : readings(k)) {
        if (budget == 0) return;
        --budget;
        const Node ra = root(r.a), rb = root(r.b);
        if (ra == rb) continue;
        parent[ra] = rb;
        const mpq_class price = w.rational(w[r.lightest]);
        sum += price;
        self(self, k + 1);
        sum -= price;
        parent[ra] = ra;
      }
    };
    search(search, 0);
    if (!nearest) return 1.0;
    PY_TRY(nearest_float, rational_to_double(*nearest));
    listed_float = nearest_float;
  }
  PY_TRY(least_float, w.as_float(P));
  return largest({rel_err(out.total_weight, listed_float), rel_err(out.total_weight, least_float)});
}

}  // namespace

Result<double> check_minimum_spanning_tree(const EdgesIn& in, const SpanningTreeOut& out) {
  PY_TRY(g, read_graph(in.edges, true));
  return exactly(g.weights, [&](const auto& w) { return price_tree(g, w, out); });
}

}  // namespace tarnek
