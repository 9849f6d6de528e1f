#include "procedures/network/graph.h"

#include <utility>

#include "procedures/network/network.h"
#include "runtime/bignum.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek::network_detail {

std::optional<std::size_t> Graph::find(std::string_view name) const {
  const auto it = index.find(std::string(name));
  if (it == index.end()) return std::nullopt;
  return it->second;
}

PyOr<Graph> read_graph(const PyValue& edges, bool weighted) {
  PY_TRY(E, weighted_edges(edges, weighted));
  Graph g;
  const auto number = [&g](const PyValue& name) {
    std::string text(name.str());
    const auto [it, added] = g.index.try_emplace(text, g.nodes.size());
    if (added) g.nodes.push_back(std::move(text));
    return it->second;
  };
  for (const PyValue& item : E.items()) {
    const std::vector<PyValue>& parts = item.items();
    Edge e;
    e.tail = number(parts[0]);
    e.head = number(parts[1]);
    if (weighted) e.weight = fraction_of(parts[2]);
    g.edges.push_back(std::move(e));
  }
  return g;
}

std::string stripped_text(const PyValue& x) { return std::string(strip_white_space(value_str(x))); }

PyResult result_float(const mpq_class& q) {
  const PyOr<double> d = rational_to_double(q);
  if (!d) return value_error("the results lie beyond the range of floating-point numbers");
  return PyValue(*d);
}

mpq_class rounding_allowance(const mpq_class& a, const mpq_class& b) {
  // A double is within half its spacing of the exact value it rounds, and
  // its shortest text within half a spacing again: one spacing, 2^-52 of
  // the size or the smallest subnormal, per side.
  static const mpq_class relative(mpz_class(1), mpz_class(1) << 51);
  static const mpq_class smallest(mpz_class(1), mpz_class(1) << 1073);
  mpq_class size = abs(a) + abs(b);
  return size * relative + smallest;
}

PyOr<Distances> bellman_ford(const Graph& g, std::optional<std::size_t> source, bool directed) {
  const std::size_t n = g.nodes.size();
  Distances out;
  out.dist.resize(n);
  if (!source) {
    // The source is no node: nothing is reached, and one quiet pass ends the
    // work.
    PY_CHECK(count_work(g.edges.size() * (directed ? 1 : 2)));
    return out;
  }
  struct Arc {
    std::size_t from, to;
    const mpq_class* w;
  };
  std::vector<Arc> arcs;
  arcs.reserve(g.edges.size() * 2);
  for (const Edge& e : g.edges) arcs.push_back({e.tail, e.head, &e.weight});
  if (!directed)
    for (const Edge& e : g.edges) arcs.push_back({e.head, e.tail, &e.weight});
  out.dist[*source] = mpq_class(0);
  out.reached.push_back(*source);
  mpq_class candidate;
  for (std::size_t pass = 0; pass < n; ++pass) {
    bool changed = false;
    std::uint64_t work = 0;
    for (const Arc& a : arcs) {
      const std::optional<mpq_class>& du = out.dist[a.from];
      if (!du) continue;
      candidate = *du + *a.w;
      std::optional<mpq_class>& dv = out.dist[a.to];
      work += dv ? 2 : 1;
      if (!dv) {
        dv = candidate;
        out.reached.push_back(a.to);
        changed = true;
      } else if (candidate < *dv) {
        *dv = candidate;
        changed = true;
      }
    }
    PY_CHECK(count_work(work));
    if (!changed) return out;
  }
  return value_error("the graph has a negative cycle reachable from the source: shortest paths are undefined");
}

}  // namespace tarnek::network_detail
