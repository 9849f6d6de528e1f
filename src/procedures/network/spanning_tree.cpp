// Minimum spanning tree by Kruskal's method with uniqueness by the cycle
// property, and the check that prices the listed tree and finds the least
// total again by Prim's method.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::exactly;
using network_detail::Graph;
using network_detail::PairIndex;
using network_detail::read_graph;

namespace {

// The tree hung from node 0: each node's parent, the tree edge to it and its
// depth, so that the tree path between two nodes is found by climbing.
struct RootedTree {
  std::vector<std::uint32_t> parent, edge, depth;

  RootedTree(const Graph& g, const std::vector<std::uint32_t>& tree)
      : parent(g.size()), edge(g.size()), depth(g.size()) {
    const std::size_t n = g.size();
    std::vector<std::uint32_t> start(n + 1, 0), incident(2 * tree.size());
    for (std::uint32_t i : tree) ++start[g.tail[i] + 1], ++start[g.head[i] + 1];
    for (std::size_t x = 0; x < n; ++x) start[x + 1] += start[x];
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::uint32_t i : tree) incident[next[g.tail[i]]++] = i, incident[next[g.head[i]]++] = i;
    std::vector<char> seen(n, 0);
    std::vector<std::uint32_t> queue{0};
    queue.reserve(n);
    seen[0] = 1;
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const std::uint32_t x = queue[k];
      for (std::uint32_t at = start[x]; at < start[x + 1]; ++at) {
        const std::uint32_t i = incident[at];
        const std::uint32_t y = g.tail[i] == x ? g.head[i] : g.tail[i];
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
  template <class N>
  const N& heaviest(const std::vector<N>& w, std::uint32_t a, std::uint32_t b) const {
    const N* top = nullptr;
    const auto climb = [&](std::uint32_t& x) {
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
  const std::size_t n = g.size(), m = g.tail.size();

  // Kruskal order: by exact weight, equal weights in input order.
  std::vector<std::uint32_t> order(m);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&w](std::uint32_t i, std::uint32_t j) { return w.at[i] < w.at[j] || (!(w.at[j] < w.at[i]) && i < j); });
  count_ops(order.size() * 2);

  // Union-find with path halving; the root of the tail's set goes under the
  // root of the head's.
  std::vector<std::uint32_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  const auto find_root = [&parent](std::uint32_t x) {
    while (parent[x] != x) {
      parent[x] = parent[parent[x]];
      x = parent[x];
    }
    return x;
  };
  std::vector<std::uint32_t> tree;
  tree.reserve(n);
  std::vector<char> in_tree(m, 0);
  for (std::uint32_t i : order) {
    const std::uint32_t ru = find_root(g.tail[i]);
    const std::uint32_t rv = find_root(g.head[i]);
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
  for (std::size_t i = 0; i < m; ++i) {
    if (in_tree[i] || g.tail[i] == g.head[i]) continue;
    count_ops(n);
    unique = unique && rooted.heaviest(w.at, g.tail[i], g.head[i]) < w.at[i];
  }

  typename V::Number total(0);
  SpanningTreeOut out;
  out.tree_edges.reserve(tree.size());
  for (std::uint32_t i : tree) {
    if (!network_detail::add(total, total, w.at[i])) return network_detail::past_words();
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
  std::uint32_t a, b;  // a <= b
  std::uint32_t lightest, first;
};

template <class V>
Result<double> price_tree(const Graph& g, const V& w, const SpanningTreeOut& out) {
  using N = typename V::Number;
  const std::size_t n = g.size(), m = g.tail.size();
  const std::vector<std::string>& listed = out.tree_edges;
  if (listed.size() + 1 != n) return 1.0;

  // Each unordered pair of nodes: its first edge and its lightest.
  PairIndex pairs(m);
  std::vector<std::uint32_t> first, lightest;
  for (std::size_t k = 0; k < m; ++k) {
    const auto [id, added] = pairs.enter(std::min(g.tail[k], g.head[k]), std::max(g.tail[k], g.head[k]));
    if (added) {
      first.push_back(static_cast<std::uint32_t>(k));
      lightest.push_back(static_cast<std::uint32_t>(k));
    } else if (w.at[k] < w.at[lightest[id]]) {
      lightest[id] = static_cast<std::uint32_t>(k);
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
      const std::optional<std::size_t> x = g.find(text.substr(0, at)), y = g.find(text.substr(at + 1));
      if (!x || !y) continue;
      const auto a = static_cast<std::uint32_t>(std::min(*x, *y)), b = static_cast<std::uint32_t>(std::max(*x, *y));
      const std::optional<std::uint32_t> id = pairs.find(a, b);
      if (!id) continue;
      if (std::none_of(found.begin(), found.end(), [&](const Reading& r) { return r.a == a && r.b == b; }))
        found.push_back({a, b, lightest[*id], first[*id]});
    }
    if (found.empty()) return 1.0;
    ambiguous = ambiguous || found.size() > 1;
    std::sort(found.begin(), found.end(), [](const Reading& r, const Reading& s) { return r.first < s.first; });
    const N* best = &w.at[found.front().lightest];
    for (const Reading& r : found)
      if (w.at[r.lightest] < *best) best = &w.at[r.lightest];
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
  std::vector<std::uint32_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&parent](std::uint32_t x) {
    while (parent[x] != x) x = parent[x];
    return x;
  };
  if (!ambiguous) {
    count_ops(listed.size());
    for (const Reading& r : meaning) {
      const std::uint32_t ra = root(r.a), rb = root(r.b);
      if (ra == rb) return 1.0;
      parent[ra] = rb;
    }
    std::iota(parent.begin(), parent.end(), 0);
  }

  // Prim from the first node: the lightest edge leaving the tree joins.
  const network_detail::Adjacency incident(g, false);
  struct Offer {
    const N* w;
    std::uint32_t to;
  };
  const auto heavier = [](const Offer& a, const Offer& b) { return *b.w < *a.w; };
  std::priority_queue<Offer, std::vector<Offer>, decltype(heavier)> offers(heavier);
  std::vector<char> seen(n, 0);
  const auto join = [&](std::uint32_t x) {
    seen[x] = 1;
    for (const network_detail::Adjacency::Neighbour& nb : incident.of(x))
      if (!seen[nb.node]) offers.push({&w.at[nb.edge], nb.node});
  };
  join(0);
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
        const std::uint32_t ra = root(r.a), rb = root(r.b);
        if (ra == rb) continue;
        parent[ra] = rb;
        const mpq_class price = w.rational(w.at[r.lightest]);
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
