// The chromatic number by exact backtracking for k = 1, 2, ... colours: the
// nodes in order of decreasing degree, each taking a colour already in use or
// the one next new colour, so that colourings differing only in the names of
// their colours are searched once.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/exact.h"
#include "procedures/combinatorial/graphs.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace {

constexpr std::int64_t kNodeLimit = 14;

struct ColourSearch {
  const std::vector<std::uint32_t>* adjacent = nullptr;
  std::vector<std::size_t> order;
  std::vector<int> colour;  // 0: not coloured yet
  int k = 0;
};

// Whether order[i], order[i + 1], ... can be coloured; top is the largest
// colour any earlier node took.
PyOr<bool> colour_search(ColourSearch& s, std::size_t i, int top) {
  if (i == s.order.size()) return true;
  PY_CHECK(count_work(s.order.size() + 2));
  const std::size_t v = s.order[i];
  std::uint32_t used = 0;
  for (std::uint32_t rest = (*s.adjacent)[v]; rest != 0; rest &= rest - 1)
    used |= 1u << s.colour[std::countr_zero(rest)];
  const int last = std::min(s.k, top + 1);
  for (int c = 1; c <= last; ++c) {
    if (used & (1u << c)) continue;
    s.colour[v] = c;
    PY_TRY(done, colour_search(s, i + 1, std::max(top, c)));
    if (done) return true;
    s.colour[v] = 0;
  }
  return false;
}

}  // namespace

PyResult graph_coloring(PyValue edges) {
  PY_TRY(g, combinatorial_detail::read_simple_graph(edges, kNodeLimit));
  const std::vector<PyValue>& nodes = g.nodes.items();
  const std::size_t n = nodes.size();
  ColourSearch s;
  s.adjacent = &g.adjacent;
  s.order.resize(n);
  std::iota(s.order.begin(), s.order.end(), std::size_t{0});
  std::stable_sort(s.order.begin(), s.order.end(), [&](std::size_t a, std::size_t b) {
    return std::popcount(g.adjacent[b]) < std::popcount(g.adjacent[a]);
  });
  // A node may always take the next new colour, so k = n succeeds.
  for (s.k = 1; s.k <= static_cast<int>(n); ++s.k) {
    s.colour.assign(n, 0);
    PY_TRY(done, colour_search(s, 0, 0));
    if (done) break;
  }
  std::vector<PyValue> colours;
  for (std::size_t i = 0; i < n; ++i) colours.emplace_back(static_cast<double>(s.colour[i]));
  return dict_of({{"chromatic_number", static_cast<double>(s.k)},
                  {"coloring_example", new_list_value(std::move(colours))},
                  {"nodes", g.nodes}});
}

PyResult check_graph_coloring(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(graph, simple_graph(edges, kNodeLimit));
  const PyValue nodes = graph.items()[0];
  const PyValue adj = graph.items()[1];
  PY_TRY(col, get_item(result, "coloring_example"));
  PY_TRY(reported_nodes, call_method(result, "get", {"nodes"}));
  PY_TRY(count, py_len(col));
  PY_TRY(node_count, py_len(nodes));
  if (!value_equal(reported_nodes, nodes) || !value_equal(count, node_count)) return PyValue(1.0);

  PY_TRY(pairs, py_zip({nodes, col}));
  PY_TRY(c, py_dict(pairs));
  PY_TRY(names, value_iterate(nodes));
  bool clash = false;
  for (const PyValue& u : names) {
    PY_TRY(around, get_item(adj, u));
    PY_TRY(neighbours, value_iterate(around));
    for (const PyValue& w : neighbours) {
      if (clash) break;
      PY_TRY(cw, get_item(c, w));
      PY_TRY(cu, get_item(c, u));
      clash = value_equal(cu, cw);
    }
  }
  PY_TRY(distinct, py_set(col));
  PY_TRY(distinct_count, py_len(distinct));
  PY_TRY(k, get_item(result, "chromatic_number"));
  if (clash || !value_equal(distinct_count, k)) return PyValue(1.0);

  PY_TRY(again, graph_coloring(edges));
  PY_TRY(optimum, get_item(again, "chromatic_number"));
  return rel_err(k, optimum);
}

ProcAnswer answer_graph_coloring(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &check_graph_coloring);
}

}  // namespace tarnek
