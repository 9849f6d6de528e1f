// Maximum flow and minimum cut by Edmonds-Karp in exact arithmetic, and the
// check that certifies them by the max-flow min-cut theorem.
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
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;
using network_detail::stripped_text;

namespace {

// Ordered node pairs, in the order the arcs first name them (an arc's pair,
// then its reverse), with the capacity summed over parallel arcs and a
// skew-symmetric flow.
struct Pairs {
  std::vector<std::size_t> tail, head, reverse;
  std::vector<mpq_class> capacity, flow;
  std::unordered_map<std::uint64_t, std::size_t> at;

  std::size_t enter(std::size_t u, std::size_t v, std::size_t n) {
    const auto [it, added] = at.try_emplace(static_cast<std::uint64_t>(u) * n + v, tail.size());
    if (added) {
      tail.push_back(u);
      head.push_back(v);
      reverse.push_back(0);
      capacity.emplace_back(0);
      flow.emplace_back(0);
    }
    return it->second;
  }
};

}  // namespace

PyResult max_flow(PyValue edges, PyValue source, PyValue target) {
  PY_TRY(g, read_graph(edges, true));
  bool negative = false;
  for (const Edge& e : g.edges) negative = negative || sgn(e.weight) < 0;
  PY_CHECK(count_work(g.edges.size()));
  if (negative) return value_error("capacities must be >= 0");
  const std::string s_name = stripped_text(source), t_name = stripped_text(target);
  const std::optional<std::size_t> si = g.find(s_name), ti = g.find(t_name);
  if (!si || !ti || *si == *ti)
    return value_error("the source and the sink must be two different nodes of the network");
  const std::size_t n = g.nodes.size(), s = *si, t = *ti;

  Pairs p;
  for (const Edge& e : g.edges) {
    const std::size_t k = p.enter(e.tail, e.head, n);
    p.capacity[k] += e.weight;
    p.enter(e.head, e.tail, n);
  }
  for (std::size_t k = 0; k < p.tail.size(); ++k)
    p.reverse[k] = p.at.at(static_cast<std::uint64_t>(p.head[k]) * n + p.tail[k]);
  // Each node's neighbours in the pairs' order.
  std::vector<std::vector<std::size_t>> out(n);
  for (std::size_t k = 0; k < p.tail.size(); ++k) out[p.tail[k]].push_back(k);

  mpq_class total = 0, residual, bottleneck;
  std::vector<std::optional<std::size_t>> via(n);  // the pair a node was labelled by
  std::vector<bool> labelled(n);
  for (;;) {
    // Breadth first over the residual network, labelling every node the
    // source reaches, each by the first node that reaches it.
    std::fill(labelled.begin(), labelled.end(), false);
    std::fill(via.begin(), via.end(), std::nullopt);
    labelled[s] = true;
    std::vector<std::size_t> queue{s};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const std::size_t u = queue[i];
      PY_CHECK(count_work(2 * out[u].size()));
      for (std::size_t k : out[u]) {
        const std::size_t v = p.head[k];
        if (labelled[v]) continue;
        residual = p.capacity[k] - p.flow[k];
        if (sgn(residual) > 0) {
          labelled[v] = true;
          via[v] = k;
          queue.push_back(v);
        }
      }
    }
    if (!labelled[t]) break;
    std::vector<std::size_t> path;
    for (std::size_t x = t; via[x]; x = p.tail[*via[x]]) path.push_back(*via[x]);
    bottleneck = p.capacity[path[0]] - p.flow[path[0]];
    for (std::size_t k : path) {
      residual = p.capacity[k] - p.flow[k];
      if (residual < bottleneck) bottleneck = residual;
    }
    PY_CHECK(count_work(5 * path.size()));
    for (std::size_t k : path) {
      p.flow[k] += bottleneck;
      p.flow[p.reverse[k]] -= bottleneck;
    }
    total += bottleneck;
  }

  std::vector<PyValue> side;
  for (std::size_t x = 0; x < n; ++x)
    if (labelled[x]) side.emplace_back(g.nodes[x]);
  // Each pair's net flow shared out over its arcs in input order, each up
  // to its own capacity.
  std::vector<mpq_class> remaining(p.flow.size());
  for (std::size_t k = 0; k < p.flow.size(); ++k) remaining[k] = sgn(p.flow[k]) > 0 ? p.flow[k] : mpq_class(0);
  std::vector<PyValue> flows;
  for (const Edge& e : g.edges) {
    mpq_class& left = remaining[p.at.at(static_cast<std::uint64_t>(e.tail) * n + e.head)];
    const mpq_class f = left < e.weight ? left : e.weight;
    left -= f;
    flows.push_back(PY_Q(result_float(f)));
  }
  PY_CHECK(count_work(3 * g.edges.size()));
  PY_TRY(value, result_float(total));
  return dict_of({{"max_flow", value},
                  {"min_cut_source_side", new_list_value(std::move(side))},
                  {"edge_flows", new_list_value(std::move(flows))}});
}

PyResult check_max_flow(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(g, read_graph(edges, true));
  PY_TRY(source_value, get_item(inputs, "source"));
  PY_TRY(target_value, get_item(inputs, "target"));
  const std::string s = stripped_text(source_value), t = stripped_text(target_value);
  PY_TRY(reported_flows, get_item(result, "edge_flows"));
  PY_TRY(items, value_iterate(reported_flows));
  std::vector<mpq_class> F;
  F.reserve(items.size());
  for (const PyValue& x : items) F.push_back(fraction_of(PY_Q(as_finite_number(x))));

  // A feasible flow: one entry per arc, within 0 and its capacity.
  if (F.size() != g.edges.size()) return PyValue(1.0);
  const std::size_t n = g.nodes.size();
  std::vector<mpq_class> balance(n), through(n);
  for (std::size_t k = 0; k < F.size(); ++k) {
    const Edge& e = g.edges[k];
    if (sgn(F[k]) < 0 || e.weight < F[k]) return PyValue(1.0);
    balance[e.tail] -= F[k];
    balance[e.head] += F[k];
    through[e.tail] += F[k];
    through[e.head] += F[k];
  }
  PY_CHECK(count_work(6 * F.size()));
  // Conserved at every node but the source and the sink, up to the rounding
  // of the reported floats that meet there.
  const std::optional<std::size_t> si = g.find(s), ti = g.find(t);
  for (std::size_t x = 0; x < n; ++x) {
    if (x == si || x == ti) continue;
    if (abs(balance[x]) > network_detail::rounding_allowance(through[x], mpq_class(0))) return PyValue(1.0);
  }

  // A cut: the source on its side, the sink not.
  PY_TRY(side_value, get_item(result, "min_cut_source_side"));
  PY_TRY(side_items, value_iterate(side_value));
  std::vector<bool> in_side(n);
  bool has_source = false, has_sink = false;
  for (const PyValue& name : side_items) {
    if (!name.is_str()) continue;
    has_source = has_source || name.str() == s;
    has_sink = has_sink || name.str() == t;
    if (const std::optional<std::size_t> x = g.find(name.str())) in_side[*x] = true;
  }
  if (!has_source || has_sink) return PyValue(1.0);
  mpq_class cut = 0;
  for (const Edge& e : g.edges)
    if (in_side[e.tail] && !in_side[e.head]) cut += e.weight;
  const mpq_class value = si ? mpq_class(-balance[*si]) : mpq_class(0);

  PY_TRY(claimed, get_item(result, "max_flow"));
  PY_TRY(value_float, py_float(fraction_value(value)));
  PY_TRY(cut_float, py_float(fraction_value(cut)));
  PY_TRY(e1, rel_err(claimed, value_float));
  PY_TRY(e2, rel_err(claimed, cut_float));
  return py_min_max({e1, e2}, true);
}

}  // namespace tarnek
