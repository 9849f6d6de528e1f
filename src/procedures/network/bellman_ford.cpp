// Shortest distances with negative weights (Bellman-Ford, always directed)
// and the check that certifies the reported distances as potentials.
#include <algorithm>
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

using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;
using network_detail::stripped_text;

PyResult bellman_ford_shortest_path(PyValue edges, PyValue source, PyValue target) {
  PY_TRY(g, read_graph(edges, true));
  const std::string s = stripped_text(source), t = stripped_text(target);
  const std::optional<std::size_t> si = g.find(s);
  const std::optional<std::size_t> ti = si ? g.find(t) : std::nullopt;
  if (!si || !ti) return value_error("the source and the target must be nodes of the graph");
  PY_TRY(table, network_detail::bellman_ford(g, *si, true));
  if (!table.dist[*ti]) return value_error("there is no path from " + s + " to " + t);
  PY_TRY(distance, result_float(*table.dist[*ti]));
  // Node order, whatever order the distances were reached in.
  std::vector<std::size_t> reached = table.reached;
  std::sort(reached.begin(), reached.end());
  std::vector<DictEntry> entries;
  entries.reserve(reached.size());
  for (std::size_t x : reached) {
    PY_TRY(dx, result_float(*table.dist[x]));
    entries.push_back({g.nodes[x], std::move(dx)});
  }
  return dict_of({{"distance", distance}, {"distances_from_source", new_dict_value(std::move(entries))}});
}

PyResult check_bellman_ford_shortest_path(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(g, read_graph(edges, true));

  // The reported table, read back exactly. Names that are no nodes keep
  // their entries and fail the tight-edge test below.
  PY_TRY(reported, get_item(result, "distances_from_source"));
  PY_TRY(items, call_method(reported, "items"));
  PY_TRY(pairs, value_iterate(items));
  std::vector<std::pair<PyValue, mpq_class>> D;
  std::vector<std::optional<std::size_t>> entry_of_node(g.nodes.size());
  for (const PyValue& pair : pairs) {
    PY_TRY(key, get_item(pair, 0));
    PY_TRY(value, get_item(pair, 1));
    PY_TRY(exact, as_finite_number(value));
    if (key.is_str())
      if (const std::optional<std::size_t> i = g.find(key.str())) entry_of_node[*i] = D.size();
    D.emplace_back(std::move(key), fraction_of(exact));
  }
  const auto entry = [&](const std::string& name) -> const mpq_class* {
    for (const auto& [k, v] : D)
      if (k.is_str() && k.str() == name) return &v;
    return nullptr;
  };
  PY_TRY(source_value, get_item(inputs, "source"));
  PY_TRY(target_value, get_item(inputs, "target"));
  const std::string s = stripped_text(source_value), t = stripped_text(target_value);
  const mpq_class* at_source = entry(s);
  if (at_source == nullptr || sgn(*at_source) != 0 || entry(t) == nullptr) return PyValue(1.0);
  PY_TRY(distance, get_item(result, "distance"));
  PY_TRY(target_float, py_float(fraction_value(*entry(t))));
  PY_TRY(err, rel_err(distance, target_float));

  // Reported floats carry the rounding of the exact distances, so an edge
  // is relaxable, or tight, only beyond or within that rounding.
  const auto dist = [&](std::size_t node) -> const mpq_class* {
    return entry_of_node[node] ? &D[*entry_of_node[node]].second : nullptr;
  };
  mpq_class gap;
  for (const network_detail::Edge& e : g.edges) {
    const mpq_class* du = dist(e.tail);
    if (du == nullptr) continue;
    const mpq_class* dv = dist(e.head);
    if (dv == nullptr) return PyValue(1.0);
    gap = *dv - (*du + e.weight);
    PY_CHECK(count_work(3));
    if (gap > network_detail::rounding_allowance(*du, *dv)) return PyValue(1.0);
  }
  for (const auto& [key, dx] : D) {
    if (key.is_str() && key.str() == s) continue;
    bool tight = false;
    if (key.is_str())
      if (const std::optional<std::size_t> x = g.find(key.str())) {
        for (const network_detail::Edge& e : g.edges) {
          if (e.head != *x) continue;
          const mpq_class* du = dist(e.tail);
          if (du == nullptr) continue;
          gap = abs(dx - (*du + e.weight));
          PY_CHECK(count_work(3));
          tight = tight || gap <= network_detail::rounding_allowance(*du, dx);
        }
      }
    if (!tight) return PyValue(1.0);
  }
  return err;
}

}  // namespace tarnek
