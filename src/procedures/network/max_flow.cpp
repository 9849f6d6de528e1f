// Maximum flow and minimum cut by Edmonds-Karp in exact arithmetic, and the
// check that certifies them by the max-flow min-cut theorem.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::Exact;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::Node;
using network_detail::NodeMap;
using network_detail::ordinal;
using network_detail::PairIndex;
using network_detail::read_graph;
using network_detail::stripped;

namespace {

// Ordered node pairs, in the order the arcs first name them (an arc's pair,
// then its reverse), with the capacity summed over parallel arcs and a
// skew-symmetric flow: the arcs of the residual network, numbered by their
// pair's id.
template <class N>
struct Pairs {
  PairIndex index;
  std::vector<Node> tail, head;
  std::vector<std::uint32_t> reverse;
  std::vector<N> capacity, flow;

  explicit Pairs(std::size_t most) : index(most) {}
  std::optional<std::uint32_t> find(Node u, Node v) const { return index.find(u, v); }
  std::uint32_t enter(Node u, Node v) {
    const auto [id, added] = index.enter(u, v);
    if (added) {
      tail.push_back(u);
      head.push_back(v);
      capacity.emplace_back(0);
      flow.emplace_back(0);
    }
    return id;
  }
};

template <class V>
Result<MaxFlowOut> edmonds_karp(const Graph& g, const V& w, Node s, Node t) {
  using N = typename V::Number;
  const std::size_t n = g.size(), m = g.edge_count();
  Pairs<N> p(2 * m);
  for (Edge k : g.edges()) {
    const std::uint32_t id = p.enter(g.tail[k], g.head[k]);
    if (!network_detail::add(p.capacity[id], p.capacity[id], w[k])) return network_detail::past_words();
    p.enter(g.head[k], g.tail[k]);
  }
  p.reverse.resize(p.tail.size());
  for (std::size_t k = 0; k < p.tail.size(); ++k) p.reverse[k] = *p.find(p.head[k], p.tail[k]);
  // Each node's pairs in the pairs' order.
  std::vector<std::uint32_t> start(n + 1, 0), out(p.tail.size());
  for (Node u : p.tail) ++start[ordinal(u) + 1];
  for (std::size_t x = 0; x < n; ++x) start[x + 1] += start[x];
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < p.tail.size(); ++k) out[next[ordinal(p.tail[k])]++] = static_cast<std::uint32_t>(k);
  }

  N total(0), residual(0), bottleneck(0);
  constexpr std::uint32_t kNone = ~std::uint32_t{0};
  NodeMap<std::uint32_t> via(n);  // the pair a node was labelled by
  NodeMap<char> labelled(n);
  std::vector<Node> queue;
  std::vector<std::uint32_t> path;
  queue.reserve(n);
  for (;;) {
    // Breadth first over the residual network, labelling every node the
    // source reaches, each by the first node that reaches it.
    labelled.fill(0);
    via.fill(kNone);
    labelled[s] = 1;
    queue.assign(1, s);
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const std::size_t u = ordinal(queue[i]);
      count_ops(2 * (start[u + 1] - start[u]));
      for (std::uint32_t j = start[u]; j < start[u + 1]; ++j) {
        const std::uint32_t k = out[j];
        const Node v = p.head[k];
        if (labelled[v]) continue;
        if (!network_detail::subtract(residual, p.capacity[k], p.flow[k])) return network_detail::past_words();
        if (network_detail::sign(residual) > 0) {
          labelled[v] = 1;
          via[v] = k;
          queue.push_back(v);
        }
      }
    }
    if (!labelled[t]) break;
    path.clear();
    for (Node x = t; via[x] != kNone; x = p.tail[via[x]]) path.push_back(via[x]);
    for (std::size_t i = 0; i < path.size(); ++i) {
      const std::uint32_t k = path[i];
      if (!network_detail::subtract(residual, p.capacity[k], p.flow[k])) return network_detail::past_words();
      if (i == 0 || residual < bottleneck) bottleneck = residual;
    }
    count_ops(5 * path.size());
    for (std::uint32_t k : path) {
      if (!network_detail::add(p.flow[k], p.flow[k], bottleneck) ||
          !network_detail::subtract(p.flow[p.reverse[k]], p.flow[p.reverse[k]], bottleneck))
        return network_detail::past_words();
    }
    if (!network_detail::add(total, total, bottleneck)) return network_detail::past_words();
  }

  MaxFlowOut result;
  for (Node x : g.nodes())
    if (labelled[x]) result.min_cut_source_side.emplace_back(g.name(x));
  // Each pair's net flow shared out over its arcs in input order, each up
  // to its own capacity.
  std::vector<N>& remaining = p.flow;
  for (N& f : remaining)
    if (network_detail::sign(f) < 0) f = N(0);
  result.edge_flows.reserve(m);
  for (Edge k : g.edges()) {
    N& left = remaining[*p.find(g.tail[k], g.head[k])];
    const N f = left < w[k] ? left : w[k];
    network_detail::subtract(left, left, f);
    PY_TRY(shown, w.shown(f));
    result.edge_flows.push_back(shown);
  }
  count_ops(3 * m);
  PY_TRY(value, w.shown(total));
  result.max_flow = value;
  return result;
}

}  // namespace

Result<MaxFlowOut> max_flow(const MaxFlowIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  bool negative = false;
  for (const InputEdge& e : in.edges) negative = negative || *e.weight < 0;
  count_ops(g.edge_count());
  if (negative) return refuse("capacities must be >= 0");
  const std::optional<Node> si = g.find(stripped(in.source)), ti = g.find(stripped(in.target));
  if (!si || !ti || *si == *ti) return refuse("the source and the sink must be two different nodes of the network");
  return exactly(g.weights, [&](const auto& w) { return edmonds_karp(g, w, *si, *ti); });
}

namespace {

template <class V>
Result<double> certify_flow(const Graph& g, const V& w, const MaxFlowIn& in, const MaxFlowOut& out) {
  using N = typename V::Number;
  const std::size_t n = g.size(), m = g.edge_count();
  const std::string_view s = stripped(in.source), t = stripped(in.target);

  // A feasible flow: one entry per arc (the flows follow the capacities in
  // the numbers), within 0 and its capacity.
  if (out.edge_flows.size() != m) return 1.0;
  NodeMap<N> balance(n, N(0)), through(n, N(0));
  for (Edge k : g.edges()) {
    const N& f = w.at[m + ordinal(k)];
    if (network_detail::sign(f) < 0 || w[k] < f) return 1.0;
    if (!network_detail::subtract(balance[g.tail[k]], balance[g.tail[k]], f) ||
        !network_detail::add(balance[g.head[k]], balance[g.head[k]], f) ||
        !network_detail::add(through[g.tail[k]], through[g.tail[k]], f) ||
        !network_detail::add(through[g.head[k]], through[g.head[k]], f))
      return network_detail::past_words();
  }
  count_ops(6 * m);
  // Conserved at every node but the source and the sink, up to the rounding
  // of the reported floats that meet there.
  const std::optional<Node> si = g.find(s), ti = g.find(t);
  for (Node x : g.nodes()) {
    if (x == si || x == ti || network_detail::sign(balance[x]) == 0) continue;
    if (abs(w.rational(balance[x])) > network_detail::rounding_allowance(w.rational(through[x]), mpq_class(0)))
      return 1.0;
  }

  // A cut: the source on its side, the sink not.
  NodeMap<char> in_side(n, 0);
  bool has_source = false, has_sink = false;
  for (const std::string& name : out.min_cut_source_side) {
    has_source = has_source || name == s;
    has_sink = has_sink || name == t;
    if (const std::optional<Node> x = g.find(name)) in_side[*x] = 1;
  }
  if (!has_source || has_sink) return 1.0;
  N cut(0), value(0);
  for (Edge k : g.edges())
    if (in_side[g.tail[k]] && !in_side[g.head[k]] && !network_detail::add(cut, cut, w[k]))
      return network_detail::past_words();
  if (si && !network_detail::subtract(value, value, balance[*si])) return network_detail::past_words();
  PY_TRY(value_float, w.as_float(value));
  PY_TRY(cut_float, w.as_float(cut));
  return largest({rel_err(out.max_flow, value_float), rel_err(out.max_flow, cut_float)});
}

}  // namespace

Result<double> check_max_flow(const MaxFlowIn& in, const MaxFlowOut& out) {
  PY_TRY(g, read_graph(in.edges, true));
  // The reported flows read back exactly, after the capacities in one list.
  std::vector<double> numbers;
  numbers.reserve(2 * g.edge_count());
  for (const InputEdge& e : in.edges) numbers.push_back(*e.weight);
  for (double f : out.edge_flows) {
    if (!std::isfinite(f)) return non_finite_number();
    numbers.push_back(f);
  }
  return exactly(Exact(std::move(numbers)), [&](const auto& w) { return certify_flow(g, w, in, out); });
}

}  // namespace tarnek
