// Minimum vertex cover by an exact depth-first search that branches on a
// node of most remaining neighbours (it joins the cover, or all its
// neighbours do), cut when the chosen set is no smaller than the best cover;
// the maximum independent set is the rest of the nodes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/internal.h"

namespace tarnek {

using combinatorial_detail::simple_graph;

namespace {

constexpr std::size_t kNodeLimit = 30;

// The edges no chosen node touches yet: bit j of entry i while nodes i and
// j are both outside the chosen set.
using Remaining = std::array<std::uint32_t, kNodeLimit>;

struct CoverSearch {
  std::size_t n = 0;
  std::uint32_t best = 0;  // the best cover found so far
};

// Past the thread's work limit every call returns at once, and the caller
// reports the limit.
void cover_search(CoverSearch& s, std::uint32_t chosen, const Remaining& remaining) {
  if (!count_work(2 * s.n) || std::popcount(s.best) <= std::popcount(chosen)) return;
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
    return;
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
    cover_search(s, chosen | options[k], branch);
  }
}

}  // namespace

Result<VertexCoverOut> minimum_vertex_cover(const SimpleGraphIn& in) {
  PY_TRY(g, simple_graph(in.edges, kNodeLimit));
  CoverSearch s;
  s.n = g.size();
  s.best = static_cast<std::uint32_t>((std::uint64_t{1} << s.n) - 1);  // every node covers
  Remaining remaining{};
  std::copy(g.adjacent.begin(), g.adjacent.end(), remaining.begin());
  cover_search(s, 0, remaining);
  PY_CHECK(work_within_limit());

  VertexCoverOut out;
  for (std::size_t i = 0; i < s.n; ++i)
    if ((s.best >> i) & 1u) out.cover_example.emplace_back(g.nodes[i]);
  const auto size = static_cast<double>(out.cover_example.size());
  out.min_cover_size = size;
  out.max_independent_set_size = static_cast<double>(s.n) - size;
  return out;
}

Result<double> check_minimum_vertex_cover(const SimpleGraphIn& in, const VertexCoverOut& out) {
  PY_TRY(g, simple_graph(in.edges, kNodeLimit));
  // The reported names as a set of nodes: a name that is no node breaks it.
  std::uint32_t cover = 0;
  for (const std::string& name : out.cover_example) {
    const std::optional<std::size_t> node = g.find(name);
    if (!node) return residual_within_limit(1.0);
    cover |= std::uint32_t{1} << *node;
  }
  for (std::size_t u = 0; u < g.size(); ++u)
    if (!((cover >> u) & 1u) && (g.adjacent[u] & ~cover) != 0) return residual_within_limit(1.0);
  const int size = std::popcount(cover);
  if (static_cast<double>(size) != out.min_cover_size) return residual_within_limit(1.0);

  PY_TRY(again, minimum_vertex_cover(in));
  count_ops(1);
  const double rest = static_cast<double>(g.size()) - size;
  return residual_within_limit(
      worst({rel_err(out.min_cover_size, again.min_cover_size), rel_err(out.max_independent_set_size, rest)}));
}

}  // namespace tarnek
