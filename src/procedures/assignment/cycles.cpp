// The cycle searches that decide whether an optimum is the only one: in a
// directed graph, and in the residual network of an optimal flow.
#include <cstddef>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "procedures/assignment/internal.h"

namespace tarnek::assignment_detail {

bool has_cycle(const std::vector<std::vector<std::size_t>>& next) {
  enum : char { Unseen, Open, Done };
  std::vector<char> state(next.size(), Unseen);
  std::vector<std::pair<std::size_t, std::size_t>> stack;  // node, next edge
  for (std::size_t root = 0; root < next.size(); ++root) {
    if (state[root] != Unseen) continue;
    state[root] = Open;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      auto& [v, k] = stack.back();
      if (k == next[v].size()) {
        state[v] = Done;
        stack.pop_back();
        continue;
      }
      const std::size_t w = next[v][k++];
      if (state[w] == Open) return true;
      if (state[w] == Unseen) {
        state[w] = Open;
        stack.push_back({w, 0});
      }
    }
  }
  return false;
}

namespace {

std::size_t root_of(std::vector<std::size_t>& parent, std::size_t v) {
  while (parent[v] != v) v = parent[v] = parent[parent[v]];
  return v;
}

}  // namespace

bool zero_cycle(std::size_t nodes, std::span<const ZeroArc> arcs) {
  // Arcs with room both ways join their ends into groups; two that close a
  // cycle among themselves (a pair of opposite arcs included) are one.
  std::vector<std::size_t> parent(nodes);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (const ZeroArc& a : arcs) {
    if (!a.forward || !a.backward) continue;
    const std::size_t from = root_of(parent, a.from), to = root_of(parent, a.to);
    if (from == to) return true;
    parent[from] = to;
  }
  // A one-way arc within a group closes a cycle through it; otherwise a
  // cycle of one-way arcs between the groups.
  std::vector<std::vector<std::size_t>> next(nodes);
  for (const ZeroArc& a : arcs) {
    if (a.forward == a.backward) continue;
    std::size_t from = root_of(parent, a.from), to = root_of(parent, a.to);
    if (a.backward) std::swap(from, to);
    if (from == to) return true;
    next[from].push_back(to);
  }
  return has_cycle(next);
}

}  // namespace tarnek::assignment_detail
