// Minimum spanning tree by Kruskal's method with uniqueness by the cycle
// property, and the check that prices the listed tree and finds the least
// total again by Prim's method.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/graph.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;

namespace {

// The heaviest weight on the path from a to b in a forest, or none when b
// is not reached (or a == b: no edge on the way).
std::optional<mpq_class> max_on_tree_path(const std::vector<std::vector<std::pair<std::size_t, const mpq_class*>>>& adj,
                                          std::size_t a, std::size_t b) {
  struct Step {
    std::size_t node;
    const mpq_class* heaviest;  // null before the first edge
  };
  std::vector<Step> stack{{a, nullptr}};
  std::vector<bool> seen(adj.size());
  seen[a] = true;
  while (!stack.empty()) {
    const Step at = stack.back();
    stack.pop_back();
    if (at.node == b) {
      if (at.heaviest == nullptr) return std::nullopt;
      return *at.heaviest;
    }
    for (const auto& [y, w] : adj[at.node]) {
      if (seen[y]) continue;
      seen[y] = true;
      stack.push_back({y, at.heaviest == nullptr || *at.heaviest < *w ? w : at.heaviest});
    }
  }
  return std::nullopt;
}

}  // namespace

PyResult minimum_spanning_tree(PyValue edges) {
  PY_TRY(g, read_graph(edges, true));
  const std::size_t n = g.nodes.size();

  // Kruskal order: by exact weight, equal weights in input order.
  std::vector<std::size_t> order(g.edges.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&g](std::size_t i, std::size_t j) { return g.edges[i].weight < g.edges[j].weight; });
  PY_CHECK(count_work(order.size() * 2));

  // Union-find with path halving; the root of the tail's set goes under the
  // root of the head's.
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  const auto find_root = [&parent](std::size_t x) {
    while (parent[x] != x) {
      parent[x] = parent[parent[x]];
      x = parent[x];
    }
    return x;
  };
  std::vector<std::size_t> tree;
  for (std::size_t i : order) {
    const std::size_t ru = find_root(g.edges[i].tail);
    const std::size_t rv = find_root(g.edges[i].head);
    if (ru != rv) {
      parent[ru] = rv;
      tree.push_back(i);
    }
  }
  if (tree.size() + 1 != n) return value_error("the graph is not connected: no spanning tree exists");

  // Cycle property: unique when every edge outside the tree is strictly
  // heavier than every tree edge on the path it closes.
  std::vector<std::vector<std::pair<std::size_t, const mpq_class*>>> adj(n);
  std::vector<bool> in_tree(g.edges.size());
  for (std::size_t i : tree) {
    const Edge& e = g.edges[i];
    adj[e.tail].push_back({e.head, &e.weight});
    adj[e.head].push_back({e.tail, &e.weight});
    in_tree[i] = true;
  }
  bool unique = true;
  for (std::size_t i = 0; i < g.edges.size(); ++i) {
    const Edge& e = g.edges[i];
    if (in_tree[i] || e.tail == e.head) continue;
    PY_CHECK(count_work(n));
    const std::optional<mpq_class> heaviest = max_on_tree_path(adj, e.tail, e.head);
    unique = unique && heaviest && *heaviest < e.weight;
  }

  mpq_class total = 0;
  std::vector<PyValue> texts;
  for (std::size_t i : tree) {
    total += g.edges[i].weight;
    texts.emplace_back(g.nodes[g.edges[i].tail] + "-" + g.nodes[g.edges[i].head]);
  }
  PY_TRY(total_weight, result_float(total));
  return dict_of({{"total_weight", total_weight},
                  {"tree_unique", unique ? "yes" : "no"},
                  {unique ? "tree_edges" : "tree_edges_example", new_list_value(std::move(texts))}});
}

PyResult check_minimum_spanning_tree(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(g, read_graph(edges, true));
  const std::size_t n = g.nodes.size();

  PY_TRY(example, call_method(result, "get", {"tree_edges_example", new_list_value({})}));
  PY_TRY(listed, call_method(result, "get", {"tree_edges", example}));
  PY_TRY(count, py_len(listed));
  if (!value_equal(count, static_cast<std::int64_t>(n) - 1)) return PyValue(1.0);

  // Each text priced at the lightest edge that writes it, either way round.
  // Names that hold hyphens can make two node pairs write one text ("A-B"
  // with "C", "A" with "B-C"): each pair a text can stand for is kept too.
  struct Reading {
    std::size_t a, b;
    const mpq_class* lightest;
  };
  std::unordered_map<std::string, mpq_class> best;
  std::unordered_map<std::string, std::vector<Reading>> readings;
  for (const Edge& e : g.edges) {
    const std::size_t a = std::min(e.tail, e.head), b = std::max(e.tail, e.head);
    for (const std::string& text : {g.nodes[e.tail] + "-" + g.nodes[e.head], g.nodes[e.head] + "-" + g.nodes[e.tail]}) {
      const auto [it, added] = best.try_emplace(text, e.weight);
      if (!added && e.weight < it->second) it->second = e.weight;
      std::vector<Reading>& pairs = readings[text];
      const auto same =
          std::find_if(pairs.begin(), pairs.end(), [&](const Reading& r) { return r.a == a && r.b == b; });
      if (same == pairs.end())
        pairs.push_back({a, b, &e.weight});
      else if (e.weight < *same->lightest)
        same->lightest = &e.weight;
    }
  }
  PY_TRY(texts, value_iterate(listed));
  std::vector<const mpq_class*> priced;
  std::vector<const std::vector<Reading>*> meanings;
  for (const PyValue& text : texts) {
    const auto it = text.is_str() ? best.find(std::string(text.str())) : best.end();
    if (it == best.end()) return PyValue(1.0);
    priced.push_back(&it->second);
    meanings.push_back(&readings.at(it->first));
  }
  mpq_class S = 0;
  for (const mpq_class* w : priced) S += *w;

  // The listed edges must be a tree: n - 1 of them without a cycle join all
  // nodes. (A cycle of light edges with a node left out can weigh as much as
  // a minimum spanning tree.) Texts that two node pairs write are read below.
  const bool ambiguous = std::any_of(meanings.begin(), meanings.end(), [](const auto* m) { return m->size() > 1; });
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&parent](std::size_t x) {
    while (parent[x] != x) x = parent[x];
    return x;
  };
  if (!ambiguous) {
    PY_CHECK(count_work(meanings.size()));
    for (const auto* m : meanings) {
      const std::size_t ra = root(m->front().a), rb = root(m->front().b);
      if (ra == rb) return PyValue(1.0);
      parent[ra] = rb;
    }
    std::iota(parent.begin(), parent.end(), 0);
  }

  // Prim from the first node: the lightest edge leaving the tree, ties to
  // the smaller name.
  std::vector<bool> seen(n);
  seen[0] = true;
  mpq_class P = 0;
  for (std::size_t joined = 1; joined < n; ++joined) {
    const mpq_class* w_best = nullptr;
    std::size_t x_best = 0;
    const auto offer = [&](const mpq_class& w, std::size_t x) {
      if (w_best == nullptr || w < *w_best || (w == *w_best && g.nodes[x] < g.nodes[x_best])) {
        w_best = &w;
        x_best = x;
      }
    };
    PY_CHECK(count_work(2 * g.edges.size()));
    for (const Edge& e : g.edges)
      if (seen[e.tail] && !seen[e.head]) offer(e.weight, e.head);
    for (const Edge& e : g.edges)
      if (seen[e.head] && !seen[e.tail]) offer(e.weight, e.tail);
    if (w_best == nullptr) return PyValue(1.0);
    P += *w_best;
    seen[x_best] = true;
  }

  PY_TRY(total_weight, get_item(result, "total_weight"));
  // A text that more than one node pair writes is read as the pair that
  // makes the list a tree priced nearest the claimed total; without such a
  // reading within a bounded search the list is no tree.
  if (ambiguous) {
    const PyOr<double> claimed_float = value_to_float(total_weight);
    std::optional<mpq_class> claimed;
    if (claimed_float && std::isfinite(*claimed_float)) claimed = *float_to_ratio(*claimed_float);
    std::optional<mpq_class> nearest;
    std::uint64_t budget = 100000;
    mpq_class sum = 0;
    const auto search = [&](const auto& self, std::size_t k) -> void {
      if (k == meanings.size()) {
        if (!nearest || (claimed && abs(sum - *claimed) < abs(*nearest - *claimed))) nearest = sum;
        return;
      }
      for (const Reading& r : *meanings[k]) {
        if (budget == 0) return;
        --budget;
        const std::size_t ra = root(r.a), rb = root(r.b);
        if (ra == rb) continue;
        parent[ra] = rb;
        sum += *r.lightest;
        self(self, k + 1);
        sum -= *r.lightest;
        parent[ra] = ra;
      }
    };
    search(search, 0);
    if (!nearest) return PyValue(1.0);
    S = *nearest;
  }
  PY_TRY(listed_total, py_float(fraction_value(S)));
  PY_TRY(least_total, py_float(fraction_value(P)));
  PY_TRY(e1, rel_err(total_weight, listed_total));
  PY_TRY(e2, rel_err(total_weight, least_total));
  return py_min_max({e1, e2}, true);
}

}  // namespace tarnek
