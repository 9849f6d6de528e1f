// All-pairs shortest distances by Floyd-Warshall in exact arithmetic, and
// their answer function, whose check recomputes every row by Bellman-Ford.
#include <optional>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/graph.h"
#include "procedures/network/network.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;

PyResult all_pairs_shortest_paths(PyValue edges, PyValue directed) {
  PY_TRY(g, read_graph(edges, true));
  const std::size_t n = g.nodes.size();
  if (n > 40) return value_error("at most 40 nodes");

  // None (no path known) is an empty entry; it is never added or compared.
  std::vector<std::vector<std::optional<mpq_class>>> d(n, std::vector<std::optional<mpq_class>>(n));
  for (std::size_t i = 0; i < n; ++i) d[i][i] = mpq_class(0);
  const bool one_way = value_truthy(directed);
  const auto enter = [&d](std::size_t i, std::size_t j, const mpq_class& w) {
    if (!d[i][j] || w < *d[i][j]) d[i][j] = w;
  };
  for (const network_detail::Edge& e : g.edges) {
    enter(e.tail, e.head, e.weight);
    if (!one_way) enter(e.head, e.tail, e.weight);
  }
  PY_CHECK(count_work(2 * g.edges.size()));

  mpq_class through;
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!d[i][k]) continue;
      PY_CHECK(count_work(2 * n));
      for (std::size_t j = 0; j < n; ++j) {
        // Entry (i, k) is read afresh: it may have changed at j == k.
        if (!d[k][j]) continue;
        through = *d[i][k] + *d[k][j];
        if (!d[i][j] || through < *d[i][j]) d[i][j] = through;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (sgn(*d[i][i]) < 0) return value_error("the graph has a negative cycle");
  for (const auto& row : d)
    for (const auto& entry : row)
      if (!entry)
        return value_error("some node cannot reach another (the distance would be infinite); give a connected graph");

  std::vector<PyValue> names, rows;
  for (const std::string& name : g.nodes) names.emplace_back(name);
  const mpq_class* diameter = &*d[0][0];
  for (const auto& row : d) {
    std::vector<PyValue> floats;
    floats.reserve(n);
    for (const auto& entry : row) {
      floats.push_back(PY_Q(result_float(*entry)));
      if (*diameter < *entry) diameter = &*entry;
    }
    rows.push_back(new_list_value(std::move(floats)));
  }
  PY_TRY(diameter_float, result_float(*diameter));
  return dict_of({{"nodes", new_list_value(std::move(names))},
                  {"distances", new_list_value(std::move(rows))},
                  {"diameter", diameter_float}});
}

PyResult check_all_pairs_shortest_paths(const PyValue& result, const PyValue& edge_list, const PyValue& inputs) {
  // The edge list is already read; its typed view cannot be refused.
  PY_TRY(g, read_graph(edge_list, true));
  PY_TRY(nodes, get_item(result, "nodes"));
  PY_TRY(reported_sorted, py_sorted(nodes));
  PY_TRY(graph_names, graph_nodes(edge_list));
  PY_TRY(graph_sorted, py_sorted(graph_names));
  if (!value_equal(reported_sorted, graph_sorted)) return PyValue(1.0);

  // The same names as the graph's, each once: one Bellman-Ford row each.
  PY_TRY(names, value_iterate(nodes));
  std::vector<std::size_t> at;
  for (const PyValue& name : names) at.push_back(*g.find(name.str()));
  PY_TRY(directed, get_item(inputs, "directed"));
  std::vector<network_detail::Distances> reference;
  for (std::size_t s : at) reference.push_back(PY_Q(network_detail::bellman_ford(g, s, value_truthy(directed))));
  for (const auto& row : reference)
    for (std::size_t t : at)
      if (!row.dist[t]) return PyValue(1.0);

  // The reported matrix against the reference, pairs present on both sides.
  PY_TRY(matrix, get_item(result, "distances"));
  PY_TRY(rows, value_iterate(matrix));
  std::vector<PyValue> errors;
  for (std::size_t i = 0; i < at.size() && i < rows.size(); ++i) {
    PY_TRY(row, value_iterate(rows[i]));
    for (std::size_t j = 0; j < at.size() && j < row.size(); ++j) {
      PY_TRY(ref, py_float(fraction_value(*reference[i].dist[at[j]])));
      errors.push_back(PY_Q(rel_err(row[j], ref)));
    }
  }
  PY_TRY(worst, py_min_max({new_list_value(std::move(errors))}, true));

  const mpq_class* largest = nullptr;
  for (const auto& row : reference)
    for (std::size_t t : at)
      if (largest == nullptr || *largest < *row.dist[t]) largest = &*row.dist[t];
  PY_TRY(reference_diameter, py_float(fraction_value(*largest)));
  PY_TRY(diameter, get_item(result, "diameter"));
  PY_TRY(diameter_err, rel_err(diameter, reference_diameter));
  return py_min_max({worst, diameter_err}, true);
}

namespace {

// The check behind the all-pairs answer: the edges re-read first (a failure
// there counts as a raised check), then the check proper, whose Value errors
// (a negative cycle, nothing to compare) give the residual 1.0.
PyResult all_pairs_check_step(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(edge_list, weighted_edges(edges, true));
  PyResult r = check_all_pairs_shortest_paths(result, edge_list, inputs);
  if (!r && r.error().kind == ErrorKind::Value) return PyValue(1.0);
  return r;
}

}  // namespace

ProcAnswer answer_all_pairs_shortest_paths(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &all_pairs_check_step);
}

}  // namespace tarnek
