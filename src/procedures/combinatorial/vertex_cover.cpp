// Minimum vertex cover by an exact depth-first search that branches on a
// node of most remaining neighbours (it joins the cover, or all its
// neighbours do), cut when the chosen set is no smaller than the best cover;
// the maximum independent set is the rest of the nodes.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/exact.h"
#include "procedures/combinatorial/graphs.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace {

constexpr std::int64_t kNodeLimit = 30;

// The edges no chosen node touches yet: bit j of entry i while nodes i and
// j are both outside the chosen set.
using Remaining = std::array<std::uint32_t, kNodeLimit>;

struct CoverSearch {
  std::size_t n = 0;
  std::uint32_t best = 0;  // the best cover found so far
};

PyStatus cover_search(CoverSearch& s, std::uint32_t chosen, const Remaining& remaining) {
  PY_CHECK(count_work(2 * s.n));
  if (std::popcount(s.best) <= std::popcount(chosen)) return {};
  std::size_t v = s.n;
  int degree = 0;
  for (std::size_t i = 0; i < s.n; ++i) {
    const int d = std::popcount(remaining[i]);
    if (degree < d) {
      degree = d;
      v = i;
    }
  }
  if (v == s.n) {
    s.best = chosen;
    return {};
  }
  // A node with one remaining neighbour: the neighbour alone covers at
  // least as much.
  std::array<std::uint32_t, 2> options{remaining[v], 0};
  std::size_t count = 1;
  if (degree > 1) {
    options = {std::uint32_t{1} << v, remaining[v]};
    count = 2;
  }
  for (std::size_t k = 0; k < count; ++k) {
    Remaining branch = remaining;
    for (std::uint32_t rest = options[k]; rest != 0; rest &= rest - 1) {
      const int x = std::countr_zero(rest);
      for (std::uint32_t ys = branch[x]; ys != 0; ys &= ys - 1)
        branch[std::countr_zero(ys)] &= ~(std::uint32_t{1} << x);
      branch[x] = 0;
    }
    PY_CHECK(cover_search(s, chosen | options[k], branch));
  }
  return {};
}

}  // namespace

PyResult minimum_vertex_cover(PyValue edges) {
  PY_TRY(g, combinatorial_detail::read_simple_graph(edges, kNodeLimit));
  const std::vector<PyValue>& nodes = g.nodes.items();
  CoverSearch s;
  s.n = nodes.size();
  s.best = static_cast<std::uint32_t>((std::uint64_t{1} << s.n) - 1);  // every node covers
  Remaining remaining{};
  for (std::size_t i = 0; i < s.n; ++i) remaining[i] = g.adjacent[i];
  PY_CHECK(cover_search(s, 0, remaining));

  std::vector<PyValue> cover;
  for (std::size_t i = 0; i < s.n; ++i)
    if ((s.best >> i) & 1u) cover.push_back(nodes[i]);
  const double size = static_cast<double>(cover.size());
  return dict_of({{"min_cover_size", size},
                  {"cover_example", new_list_value(std::move(cover))},
                  {"max_independent_set_size", static_cast<double>(s.n) - size}});
}

PyResult check_minimum_vertex_cover(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(graph, simple_graph(edges, kNodeLimit));
  const PyValue nodes = graph.items()[0];
  const PyValue adj = graph.items()[1];
  PY_TRY(reported, get_item(result, "cover_example"));
  PY_TRY(C, py_set(reported));
  PY_TRY(node_set, py_set(nodes));
  PY_TRY(inside, set_subset(C, node_set));
  if (!inside) return PyValue(1.0);
  PY_TRY(names, value_iterate(nodes));
  for (const PyValue& u : names) {
    PY_TRY(around, get_item(adj, u));
    PY_TRY(neighbours, value_iterate(around));
    for (const PyValue& v : neighbours) {
      PY_TRY(u_in, py_in(C, u));
      PY_TRY(v_in, py_in(C, v));
      if (!u_in && !v_in) return PyValue(1.0);
    }
  }
  PY_TRY(size, get_item(result, "min_cover_size"));
  PY_TRY(C_size, py_len(C));
  if (!value_equal(C_size, size)) return PyValue(1.0);

  PY_TRY(again, minimum_vertex_cover(edges));
  PY_TRY(optimum, get_item(again, "min_cover_size"));
  PY_TRY(e1, rel_err(size, optimum));
  PY_TRY(independent, get_item(result, "max_independent_set_size"));
  PY_TRY(rest, py_sub(static_cast<std::int64_t>(names.size()), C_size));
  PY_TRY(e2, rel_err(independent, rest));
  return py_min_max({e1, e2}, true);
}

ProcAnswer answer_minimum_vertex_cover(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &check_minimum_vertex_cover);
}

}  // namespace tarnek
