// Matchings: the maximum-weight matching of a general graph by dynamic
// programming over node subsets, and the maximum bipartite matching by
// augmenting paths with its König vertex cover; each with its check.
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/internal.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::exactly;
using network_detail::Graph;
using network_detail::NamePair;
using network_detail::Node;
using network_detail::numbered;
using network_detail::ordinal;
using network_detail::PairIndex;
using network_detail::read_graph;
using network_detail::read_pairs;
using network_detail::Reading;

// ---------------------------------------------------------------------------
// Maximum-weight matching

namespace {

// What the subset search keeps per subset, flat: its best total, the partner
// of its lowest undecided node (or none) and the run that solved it.
template <class N>
struct SubsetMemo {
  std::vector<N> total;
  std::vector<std::int8_t> partner;
  std::vector<std::uint32_t> solved_in;
  std::uint32_t run = 0;

  void prepare(std::size_t subsets) {
    if (total.size() < subsets) {
      total.resize(subsets);
      partner.resize(subsets);
      solved_in.assign(subsets, 0);
    }
    if (++run == 0) {
      std::fill(solved_in.begin(), solved_in.end(), 0);
      run = 1;
    }
  }
};

// The memo of a thread's searches in machine words, made once; rationals
// (a sum past 64 bits) get their own.
SubsetMemo<std::int64_t>& word_memo() {
  thread_local SubsetMemo<std::int64_t> memo;
  return memo;
}

// best(mask): the heaviest matching among the nodes whose bits are clear,
// deciding the lowest undecided node first: left single, or paired with a
// higher neighbour of positive weight. A later candidate wins only when
// strictly heavier.
template <class N>
class MatchingSearch {
 public:
  // weight[i * n + j], i < j: the pair's weight where partners[i] has bit j.
  MatchingSearch(std::size_t n, std::vector<N> weight, std::vector<std::uint32_t> partners, SubsetMemo<N>& memo)
      : n_(n),
        full_((std::uint32_t{1} << n) - 1),
        weight_(std::move(weight)),
        partners_(std::move(partners)),
        memo_(memo) {
    memo_.prepare(std::size_t{1} << n);
  }

  Result<void> solve(std::uint32_t mask) {
    if (mask == full_ || memo_.solved_in[mask] == memo_.run) return {};
    const auto i = static_cast<std::size_t>(std::countr_one(mask));
    const std::uint32_t single = mask | (std::uint32_t{1} << i);
    PY_CHECK(solve(single));
    N best = total(single);
    std::int8_t partner = -1;
    N candidate;
    std::uint32_t open = partners_[i] & ~mask;
    const auto tried = static_cast<std::uint64_t>(std::popcount(open));
    for (; open != 0; open &= open - 1) {
      const auto j = static_cast<std::size_t>(std::countr_zero(open));
      const std::uint32_t paired = single | (std::uint32_t{1} << j);
      PY_CHECK(solve(paired));
      if (!network_detail::add(candidate, weight_[i * n_ + j], total(paired))) return network_detail::past_words();
      if (best < candidate) {
        best = candidate;
        partner = static_cast<std::int8_t>(j);
      }
    }
    count_ops(3 * tried);
    memo_.total[mask] = std::move(best);
    memo_.partner[mask] = partner;
    memo_.solved_in[mask] = memo_.run;
    return {};
  }

  const N& total(std::uint32_t mask) const { return mask == full_ ? zero_ : memo_.total[mask]; }

  // The chosen pairs (i, j), i < j, in increasing order of i.
  std::vector<std::pair<std::size_t, std::size_t>> pairs() const {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::uint32_t mask = 0; mask != full_;) {
      const auto i = static_cast<std::size_t>(std::countr_one(mask));
      const std::int8_t j = memo_.partner[mask];
      mask |= std::uint32_t{1} << i;
      if (j >= 0) {
        out.emplace_back(i, static_cast<std::size_t>(j));
        mask |= std::uint32_t{1} << j;
      }
    }
    return out;
  }

 private:
  std::size_t n_;
  std::uint32_t full_;
  std::vector<N> weight_;
  std::vector<std::uint32_t> partners_;
  SubsetMemo<N>& memo_;
  N zero_ = N(0);
};

template <class V>
Result<WeightMatchingOut> heaviest_matching(const Graph& g, const V& w) {
  using N = typename V::Number;
  const std::size_t n = g.size();
  // Between two distinct nodes the heaviest edge counts, either way round;
  // only a positive one is a partner.
  std::vector<N> weight(n * n);
  std::vector<char> known(n * n, 0);
  for (Edge k : g.edges()) {
    if (g.tail[k] == g.head[k]) continue;
    const std::size_t at = ordinal(std::min(g.tail[k], g.head[k])) * n + ordinal(std::max(g.tail[k], g.head[k]));
    if (!known[at] || weight[at] < w[k]) weight[at] = w[k];
    known[at] = 1;
  }
  count_ops(g.edge_count());
  std::vector<std::uint32_t> partners(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (known[i * n + j] && network_detail::sign(weight[i * n + j]) > 0) partners[i] |= std::uint32_t{1} << j;
  SubsetMemo<N> own;
  SubsetMemo<N>* memo = &own;
  if constexpr (std::is_same_v<N, std::int64_t>) memo = &word_memo();
  MatchingSearch<N> search(n, std::move(weight), std::move(partners), *memo);
  PY_CHECK(search.solve(0));
  WeightMatchingOut out;
  PY_TRY(max_weight, w.shown(search.total(0)));
  out.max_weight = max_weight;
  for (const auto& [i, j] : search.pairs())
    out.matching_example.push_back(network_detail::pair_text(g.name(numbered<Node>(i)), g.name(numbered<Node>(j))));
  return out;
}

}  // namespace

Result<WeightMatchingOut> max_weight_matching(const EdgesIn& in) {
  PY_TRY(g, read_graph(in.edges, true));
  if (g.size() > 16) return refuse("at most 16 nodes");
  return exactly(g.weights, [&](const auto& w) { return heaviest_matching(g, w); });
}

namespace {

// The reported matching priced from the request's edges: r1, the claimed
// weight against the price, or none when the texts are no matching of
// given edges.
template <class V>
Result<std::optional<double>> price_matching(const Graph& g, const V& w, const WeightMatchingOut& out) {
  using N = typename V::Number;
  // (u, v) and (v, u) priced at the heaviest edge joining the two names.
  PairIndex joined(2 * g.edge_count());
  std::vector<Edge> heaviest;
  for (Edge k : g.edges())
    for (const auto& [a, b] : {std::pair{g.tail[k], g.head[k]}, std::pair{g.head[k], g.tail[k]}}) {
      const auto [id, added] = joined.enter(a, b);
      if (added)
        heaviest.push_back(k);
      else if (w[heaviest[id]] < w[k])
        heaviest[id] = k;
    }
  const auto edge_of = [&](const NamePair& pair) -> const N* {
    if (!pair.two) return nullptr;
    const std::optional<Node> a = g.find(pair.first), b = g.find(pair.second);
    if (!a || !b) return nullptr;
    const std::optional<std::uint32_t> id = joined.find(*a, *b);
    return id ? &w[heaviest[*id]] : nullptr;
  };

  // Among readings of texts whose names hold hyphens, the one priced
  // nearest the claimed weight.
  std::optional<mpq_class> claim;
  if (std::isfinite(out.max_weight)) claim = mpq_class(out.max_weight);
  std::optional<Reading> nearest;
  std::optional<mpq_class> nearest_gap;
  const auto take = [&](const Reading& reading) {
    if (!claim) return true;
    mpq_class price = 0;
    for (const NamePair& pair : reading)
      if (const N* p = edge_of(pair)) price += w.rational(*p);
    mpq_class gap = abs(price - *claim);
    if (!nearest_gap || gap < *nearest_gap) {
      nearest = reading;
      nearest_gap = std::move(gap);
    }
    return sgn(*nearest_gap) == 0;
  };
  const Reading read = read_pairs(
      out.matching_example, [&](const NamePair& pair) { return edge_of(pair) != nullptr; }, take);
  const Reading& pairs = nearest ? *nearest : read;
  std::vector<std::string_view> used;
  for (const NamePair& pair : pairs) {
    used.push_back(pair.first);
    if (pair.two) used.push_back(pair.second);
  }
  std::sort(used.begin(), used.end());
  if (std::adjacent_find(used.begin(), used.end()) != used.end()) return std::nullopt;
  N total(0);
  for (const NamePair& pair : pairs) {
    const N* p = edge_of(pair);
    if (p == nullptr) return std::nullopt;
    if (!network_detail::add(total, total, *p)) return network_detail::past_words();
  }
  PY_TRY(total_float, w.as_float(total));
  return rel_err(out.max_weight, total_float);
}

}  // namespace

Result<double> check_max_weight_matching(const EdgesIn& in, const WeightMatchingOut& out) {
  PY_TRY(g, read_graph(in.edges, true));
  PY_TRY(r1, exactly(g.weights, [&](const auto& w) { return price_matching(g, w, out); }));
  if (!r1) return 1.0;
  // The optimum of a second run on the request's own edges.
  PY_TRY(again, max_weight_matching(in));
  return largest({*r1, rel_err(out.max_weight, again.max_weight)});
}

// ---------------------------------------------------------------------------
// Bipartite matching

Result<BipartiteOut> bipartite_matching(const EdgesIn& in) {
  if (in.edges.empty()) return refuse("give at least one edge");
  // Left and right names, each in order of first appearance on its side.
  network_detail::NameIndex left(in.edges.size()), right(in.edges.size());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  pairs.reserve(in.edges.size());
  for (const InputEdge& e : in.edges) pairs.emplace_back(left.number(e.from), right.number(e.to));
  for (std::string_view name : left.names())
    if (right.find(name))
      return refuse("a node appears on both sides: give edges as left-right pairs of a bipartite graph");
  const std::size_t nl = left.names().size(), nr = right.names().size();

  // Each left name's right names in pair order, a repeated pair once.
  std::vector<std::vector<std::uint32_t>> adj(nl);
  for (const auto& [l, r] : pairs)
    if (std::find(adj[l].begin(), adj[l].end(), r) == adj[l].end()) adj[l].push_back(r);

  // Kuhn's augmenting paths: one search per left name in left order, the
  // seen set shared by the whole search; a right name is written only after
  // its old partner has moved on. partner_of[r]: its left name; matched_order
  // keeps the order in which right names were first matched.
  std::vector<std::optional<std::uint32_t>> partner_of(nr);
  std::vector<std::uint32_t> matched_order;
  std::vector<char> seen(nr);
  std::uint64_t work = 0;
  const auto augment = [&](const auto& self, std::uint32_t u) -> bool {
    for (std::uint32_t v : adj[u]) {
      ++work;
      if (seen[v]) continue;
      seen[v] = 1;
      if (!partner_of[v] || self(self, *partner_of[v])) {
        if (!partner_of[v]) matched_order.push_back(v);
        partner_of[v] = u;
        return true;
      }
    }
    return false;
  };
  for (std::uint32_t u = 0; u < nl; ++u) {
    std::fill(seen.begin(), seen.end(), 0);
    augment(augment, u);
    count_ops(work);
    work = 0;
  }
  std::vector<std::optional<std::uint32_t>> partner_of_left(nl);
  for (std::uint32_t v : matched_order) partner_of_left[*partner_of[v]] = v;

  // König: what alternating paths from the unmatched left names reach.
  std::vector<char> reached_left(nl), reached_right(nr);
  std::vector<std::uint32_t> stack;
  for (std::uint32_t u = 0; u < nl; ++u)
    if (!partner_of_left[u]) {
      reached_left[u] = 1;
      stack.push_back(u);
    }
  while (!stack.empty()) {
    const std::uint32_t u = stack.back();
    stack.pop_back();
    for (std::uint32_t v : adj[u]) {
      if (reached_right[v]) continue;
      reached_right[v] = 1;
      if (partner_of[v] && !reached_left[*partner_of[v]]) {
        reached_left[*partner_of[v]] = 1;
        stack.push_back(*partner_of[v]);
      }
    }
  }

  BipartiteOut out;
  out.max_matching = static_cast<double>(matched_order.size());
  for (std::uint32_t u = 0; u < nl; ++u)
    if (partner_of_left[u])
      out.matching_example.push_back(network_detail::pair_text(left.names()[u], right.names()[*partner_of_left[u]]));
  for (std::uint32_t u = 0; u < nl; ++u)
    if (!reached_left[u]) out.vertex_cover.emplace_back(left.names()[u]);
  for (std::uint32_t v = 0; v < nr; ++v)
    if (reached_right[v]) out.vertex_cover.emplace_back(right.names()[v]);
  PY_CHECK(work_within_limit());
  return out;
}

Result<double> check_bipartite_matching(const EdgesIn& in, const BipartiteOut& out) {
  if (in.edges.empty()) return refuse("give at least one edge");
  // The given pairs as a set of (left, right) names.
  network_detail::NameIndex names(2 * in.edges.size());
  PairIndex given(in.edges.size());
  for (const InputEdge& e : in.edges) given.enter(names.number(e.from), names.number(e.to));
  const auto is_given = [&](const NamePair& pair) {
    if (!pair.two) return false;
    const std::optional<std::uint32_t> l = names.find(pair.first), r = names.find(pair.second);
    return l && r && given.find(*l, *r);
  };
  const Reading M = read_pairs(out.matching_example, is_given, [](const Reading&) { return true; });
  // Reported pairs are given pairs, each name used once.
  if (!std::all_of(M.begin(), M.end(), is_given)) return 1.0;
  const auto distinct = [](std::vector<std::string_view> items) {
    std::sort(items.begin(), items.end());
    return static_cast<std::size_t>(std::unique(items.begin(), items.end()) - items.begin());
  };
  std::vector<std::string_view> firsts, seconds;
  for (const NamePair& pair : M) {
    firsts.push_back(pair.first);
    seconds.push_back(pair.second);
  }
  if (distinct(firsts) != M.size() || distinct(seconds) != M.size()) return 1.0;
  // The cover meets every given pair.
  std::vector<std::string_view> cover(out.vertex_cover.begin(), out.vertex_cover.end());
  std::sort(cover.begin(), cover.end());
  cover.erase(std::unique(cover.begin(), cover.end()), cover.end());
  const std::size_t cover_size = cover.size();
  const auto covered = [&cover](std::string_view name) { return std::binary_search(cover.begin(), cover.end(), name); };
  for (const InputEdge& e : in.edges)
    if (!covered(e.from) && !covered(e.to)) return 1.0;
  return largest({rel_err(out.max_matching, static_cast<double>(M.size())),
                  rel_err(out.max_matching, static_cast<double>(cover_size))});
}

}  // namespace tarnek
