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

#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/internal.h"

namespace tarnek {

using combinatorial_detail::simple_graph;

namespace {

constexpr std::size_t kNodeLimit = 14;

struct ColourSearch {
  const std::vector<std::uint32_t>* adjacent = nullptr;
  std::vector<std::size_t> order;
  std::vector<int> colour;  // 0: not coloured yet
  int k = 0;
};

// Whether order[i], order[i + 1], ... can be coloured; top is the largest
// colour any earlier node took. Past the thread's work limit the search
// gives up, and the caller reports the limit.
bool colour_search(ColourSearch& s, std::size_t i, int top) {
  if (i == s.order.size()) return true;
  if (!count_work(s.order.size() + 2)) return false;
  const std::size_t v = s.order[i];
  std::uint32_t used = 0;
  for (std::uint32_t rest = (*s.adjacent)[v]; rest != 0; rest &= rest - 1)
    used |= 1u << s.colour[std::countr_zero(rest)];
  const int last = std::min(s.k, top + 1);
  for (int c = 1; c <= last; ++c) {
    if (used & (1u << c)) continue;
    s.colour[v] = c;
    if (colour_search(s, i + 1, std::max(top, c))) return true;
    s.colour[v] = 0;
  }
  return false;
}

}  // namespace

Result<ColoringOut> graph_coloring(const SimpleGraphIn& in) {
  PY_TRY(g, simple_graph(in.edges, kNodeLimit));
  const std::size_t n = g.size();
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
    if (colour_search(s, 0, 0)) break;
  }
  PY_CHECK(work_within_limit());
  ColoringOut out;
  out.chromatic_number = s.k;
  out.coloring_example.assign(s.colour.begin(), s.colour.end());
  out.nodes.assign(g.nodes.begin(), g.nodes.end());
  return out;
}

Result<double> check_graph_coloring(const SimpleGraphIn& in, const ColoringOut& out) {
  PY_TRY(g, simple_graph(in.edges, kNodeLimit));
  const std::vector<double>& colour = out.coloring_example;
  const std::size_t n = g.size();
  if (!std::equal(out.nodes.begin(), out.nodes.end(), g.nodes.begin(), g.nodes.end()) || colour.size() != n)
    return residual_within_limit(1.0);

  // Colours compare as numbers: a NaN equals none, itself included.
  bool clash = false;
  std::size_t distinct = 0;
  for (std::size_t u = 0; u < n; ++u) {
    for (std::uint32_t rest = g.adjacent[u]; rest != 0; rest &= rest - 1)
      clash = clash || colour[u] == colour[std::countr_zero(rest)];
    distinct += std::none_of(colour.begin(), colour.begin() + static_cast<std::ptrdiff_t>(u),
                             [&](double c) { return c == colour[u]; });
  }
  if (clash || static_cast<double>(distinct) != out.chromatic_number) return residual_within_limit(1.0);

  PY_TRY(again, graph_coloring(in));
  return residual_within_limit(rel_err(out.chromatic_number, again.chromatic_number));
}

}  // namespace tarnek
