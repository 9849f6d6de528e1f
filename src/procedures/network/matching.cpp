// Matchings: the maximum-weight matching of a general graph by dynamic
// programming over node subsets, and the maximum bipartite matching by
// augmenting paths with its König vertex cover; each with its check.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/graph.h"
#include "procedures/network/network.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using network_detail::Edge;
using network_detail::Graph;
using network_detail::read_graph;
using network_detail::result_float;

namespace {

// The pairs that reported texts "u-v" stand for: each text split at its
// first hyphen. Names may hold hyphens themselves ("A-B" matched with "C"
// reads "A-B-C"); a text with several hyphens then stands for one of the
// splits that name a pair of the input (`given`), chosen so that no name is
// used twice, texts with one split fixed first. Each such reading is shown
// to `take` (with the pairs chosen for the open texts), which keeps what it
// needs and says whether to look further. Without a reading within a bounded
// search, the first-hyphen splits stand.
using Reading = std::vector<PyValue>;
PyOr<Reading> read_pairs(const std::vector<PyValue>& texts, const std::function<PyOr<bool>(const PyValue&)>& given,
                         const std::function<bool(const Reading&)>& take) {
  std::vector<PyValue> pairs;
  std::vector<std::vector<PyValue>> options(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    PY_TRY(parts, call_method(texts[k], "split", {"-", 1}));
    PY_TRY(names, value_iterate(parts));
    pairs.push_back(new_tuple_value(std::move(names)));
    const std::string_view s = texts[k].str();
    if (std::count(s.begin(), s.end(), '-') < 2) continue;
    for (std::size_t at = s.find('-'); at != std::string_view::npos; at = s.find('-', at + 1)) {
      PyValue pair = tuple_of({PyValue(s.substr(0, at)), PyValue(s.substr(at + 1))});
      PY_TRY(known, given(pair));
      if (known) options[k].push_back(std::move(pair));
    }
  }
  std::vector<PyValue> used;
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (options[k].empty())
      used.insert(used.end(), pairs[k].items().begin(), pairs[k].items().end());
    else
      open.push_back(k);
  }
  if (open.empty()) return pairs;
  const auto free = [&used](const PyValue& pair) {
    for (const PyValue& name : pair.items())
      if (find_equal(used, name)) return false;
    return true;
  };
  Reading reading = pairs;
  std::optional<Reading> kept;
  std::uint64_t budget = 100000;
  // True when the search should stop.
  const auto search = [&](const auto& self, std::size_t i) -> bool {
    if (i == open.size()) {
      kept = reading;
      return take(reading);
    }
    for (const PyValue& pair : options[open[i]]) {
      if (budget == 0) return true;
      --budget;
      if (!free(pair)) continue;
      used.insert(used.end(), pair.items().begin(), pair.items().end());
      reading[open[i]] = pair;
      const bool stop = self(self, i + 1);
      used.resize(used.size() - pair.items().size());
      if (stop) return true;
    }
    return false;
  };
  search(search, 0);
  return kept ? *kept : pairs;
}

}  // namespace

// ---------------------------------------------------------------------------
// Maximum-weight matching

namespace {

// best(mask): the heaviest matching among the nodes whose bits are clear,
// deciding the lowest undecided node first: left single, or paired with a
// higher neighbour of positive weight. A later candidate wins only when
// strictly heavier.
class MatchingSearch {
 public:
  MatchingSearch(std::size_t n, std::vector<std::vector<std::optional<mpq_class>>> weight)
      : n_(n), full_((std::uint32_t{1} << n) - 1), weight_(std::move(weight)), solved_(std::size_t{1} << n) {}

  PyStatus solve(std::uint32_t mask) {
    if (mask == full_ || solved_[mask].done) return {};
    std::size_t i = 0;
    while ((mask >> i) & 1u) ++i;
    const std::uint32_t single = mask | (std::uint32_t{1} << i);
    PY_CHECK(solve(single));
    Sub best{true, total(single), std::nullopt};
    for (std::size_t j = i + 1; j < n_; ++j) {
      if ((mask >> j) & 1u) continue;
      const std::optional<mpq_class>& w = weight_[i][j];
      if (!w || sgn(*w) <= 0) continue;
      const std::uint32_t paired = single | (std::uint32_t{1} << j);
      PY_CHECK(solve(paired));
      mpq_class candidate = *w + total(paired);
      PY_CHECK(count_work(3));
      if (best.total < candidate) best = Sub{true, std::move(candidate), j};
    }
    solved_[mask] = std::move(best);
    return {};
  }

  const mpq_class& total(std::uint32_t mask) const { return mask == full_ ? zero_ : solved_[mask].total; }

  // The chosen pairs (i, j), i < j, in increasing order of i.
  std::vector<std::pair<std::size_t, std::size_t>> pairs() const {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::uint32_t mask = 0; mask != full_;) {
      std::size_t i = 0;
      while ((mask >> i) & 1u) ++i;
      mask |= std::uint32_t{1} << i;
      if (const std::optional<std::size_t> j = solved_[mask & ~(std::uint32_t{1} << i)].partner) {
        out.emplace_back(i, *j);
        mask |= std::uint32_t{1} << *j;
      }
    }
    return out;
  }

 private:
  struct Sub {
    bool done = false;
    mpq_class total;
    std::optional<std::size_t> partner;
  };
  std::size_t n_;
  std::uint32_t full_;
  std::vector<std::vector<std::optional<mpq_class>>> weight_;
  std::vector<Sub> solved_;
  mpq_class zero_ = 0;
};

}  // namespace

PyResult max_weight_matching(PyValue edges) {
  PY_TRY(g, read_graph(edges, true));
  const std::size_t n = g.nodes.size();
  if (n > 16) return value_error("at most 16 nodes");
  // Between two distinct nodes the heaviest edge counts, either way round.
  std::vector<std::vector<std::optional<mpq_class>>> weight(n, std::vector<std::optional<mpq_class>>(n));
  for (const Edge& e : g.edges) {
    if (e.tail == e.head) continue;
    std::optional<mpq_class>& w = weight[std::min(e.tail, e.head)][std::max(e.tail, e.head)];
    if (!w || *w < e.weight) w = e.weight;
  }
  PY_CHECK(count_work(g.edges.size()));
  MatchingSearch search(n, std::move(weight));
  PY_CHECK(search.solve(0));
  PY_TRY(max_weight, result_float(search.total(0)));
  std::vector<PyValue> texts;
  for (const auto& [i, j] : search.pairs()) texts.emplace_back(g.nodes[i] + "-" + g.nodes[j]);
  return dict_of({{"max_weight", max_weight}, {"matching_example", new_list_value(std::move(texts))}});
}

PyResult check_max_weight_matching(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(E, weighted_edges(edges, true));
  // (u, v) and (v, u) priced at the heaviest edge joining the two names.
  std::vector<DictEntry> W;
  const auto find = [&W](const PyValue& key) -> DictEntry* {
    for (DictEntry& e : W)
      if (value_equal(e.key, key)) return &e;
    return nullptr;
  };
  for (const PyValue& edge : E.items()) {
    const std::vector<PyValue>& p = edge.items();
    const PyValue forward = tuple_of({p[0], p[1]}), backward = tuple_of({p[1], p[0]});
    DictEntry* known = find(forward);
    PyValue m = p[2];
    if (known != nullptr && fraction_of(p[2]) < fraction_of(known->value)) m = known->value;
    for (const PyValue& key : {forward, backward}) {
      if (DictEntry* e = find(key))
        e->value = m;
      else
        W.push_back({key, m});
    }
  }

  PY_TRY(example, get_item(result, "matching_example"));
  PY_TRY(texts, value_iterate(example));
  // Among readings of texts whose names hold hyphens, the one priced
  // nearest the claimed weight.
  PY_TRY(has_claim, py_in(result, "max_weight"));
  std::optional<mpq_class> claim;
  if (has_claim) {
    PY_TRY(claimed_value, get_item(result, "max_weight"));
    const PyOr<double> d = value_to_float(claimed_value);
    if (d && std::isfinite(*d)) claim = *float_to_ratio(*d);
  }
  std::optional<Reading> nearest;
  std::optional<mpq_class> nearest_gap;
  const auto price = [&find](const Reading& reading) {
    mpq_class total = 0;
    for (const PyValue& pair : reading)
      if (const DictEntry* e = find(pair)) total += fraction_of(e->value);
    return total;
  };
  const auto take = [&](const Reading& reading) {
    if (!claim) return true;
    mpq_class gap = abs(price(reading) - *claim);
    if (!nearest_gap || gap < *nearest_gap) {
      nearest = reading;
      nearest_gap = std::move(gap);
    }
    return sgn(*nearest_gap) == 0;
  };
  PY_TRY(read, read_pairs(
                   texts, [&find](const PyValue& pair) -> PyOr<bool> { return find(pair) != nullptr; }, take));
  const Reading& pairs = nearest ? *nearest : read;
  std::vector<PyValue> used;
  for (const PyValue& pair : pairs) used.insert(used.end(), pair.items().begin(), pair.items().end());
  if (distinct_items(used).size() != used.size()) return PyValue(1.0);
  std::vector<const PyValue*> priced;
  for (const PyValue& pair : pairs) {
    const DictEntry* e = find(pair);
    if (e == nullptr) return PyValue(1.0);
    priced.push_back(&e->value);
  }
  mpq_class total = 0;
  for (const PyValue* w : priced) total += fraction_of(*w);

  PY_TRY(claimed, get_item(result, "max_weight"));
  PY_TRY(total_float, py_float(fraction_value(total)));
  PY_TRY(r1, rel_err(claimed, total_float));
  PY_TRY(again, max_weight_matching(edges));
  PY_TRY(optimum, get_item(again, "max_weight"));
  PY_TRY(claimed_again, get_item(result, "max_weight"));
  PY_TRY(r2, rel_err(claimed_again, optimum));
  return py_min_max({r1, r2}, true);
}

// ---------------------------------------------------------------------------
// Bipartite matching

PyResult bipartite_matching(PyValue edges) {
  PY_TRY(E, weighted_edges(edges, false));
  // Left and right names, each in order of first appearance on its side.
  std::vector<std::string> left, right;
  std::unordered_map<std::string, std::size_t> left_at, right_at;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (const PyValue& item : E.items()) {
    const std::vector<PyValue>& p = item.items();
    const std::string u(p[0].str()), v(p[1].str());
    const auto [l, new_left] = left_at.try_emplace(u, left.size());
    if (new_left) left.push_back(u);
    const auto [r, new_right] = right_at.try_emplace(v, right.size());
    if (new_right) right.push_back(v);
    pairs.emplace_back(l->second, r->second);
  }
  for (const std::string& name : left)
    if (right_at.contains(name))
      return value_error("a node appears on both sides: give edges as left-right pairs of a bipartite graph");

  // Each left name's right names in pair order, a repeated pair once.
  std::vector<std::vector<std::size_t>> adj(left.size());
  for (const auto& [l, r] : pairs)
    if (std::find(adj[l].begin(), adj[l].end(), r) == adj[l].end()) adj[l].push_back(r);

  // Kuhn's augmenting paths: one search per left name in left order, the
  // seen set shared by the whole search; a right name is written only after
  // its old partner has moved on. partner_of[r]: its left name; matched_order
  // keeps the order in which right names were first matched.
  std::vector<std::optional<std::size_t>> partner_of(right.size());
  std::vector<std::size_t> matched_order;
  std::vector<bool> seen(right.size());
  std::uint64_t work = 0;
  const auto augment = [&](const auto& self, std::size_t u) -> bool {
    for (std::size_t v : adj[u]) {
      ++work;
      if (seen[v]) continue;
      seen[v] = true;
      if (!partner_of[v] || self(self, *partner_of[v])) {
        if (!partner_of[v]) matched_order.push_back(v);
        partner_of[v] = u;
        return true;
      }
    }
    return false;
  };
  for (std::size_t u = 0; u < left.size(); ++u) {
    std::fill(seen.begin(), seen.end(), false);
    augment(augment, u);
    PY_CHECK(count_work(work));
    work = 0;
  }
  std::vector<std::optional<std::size_t>> partner_of_left(left.size());
  for (std::size_t v : matched_order) partner_of_left[*partner_of[v]] = v;

  // König: what alternating paths from the unmatched left names reach.
  std::vector<bool> reached_left(left.size()), reached_right(right.size());
  std::vector<std::size_t> stack;
  for (std::size_t u = 0; u < left.size(); ++u)
    if (!partner_of_left[u]) {
      reached_left[u] = true;
      stack.push_back(u);
    }
  while (!stack.empty()) {
    const std::size_t u = stack.back();
    stack.pop_back();
    for (std::size_t v : adj[u]) {
      if (reached_right[v]) continue;
      reached_right[v] = true;
      if (partner_of[v] && !reached_left[*partner_of[v]]) {
        reached_left[*partner_of[v]] = true;
        stack.push_back(*partner_of[v]);
      }
    }
  }

  std::vector<PyValue> cover, texts;
  for (std::size_t u = 0; u < left.size(); ++u)
    if (!reached_left[u]) cover.emplace_back(left[u]);
  for (std::size_t v = 0; v < right.size(); ++v)
    if (reached_right[v]) cover.emplace_back(right[v]);
  for (std::size_t u = 0; u < left.size(); ++u)
    if (partner_of_left[u]) texts.emplace_back(left[u] + "-" + right[*partner_of_left[u]]);
  return dict_of({{"max_matching", static_cast<double>(matched_order.size())},
                  {"matching_example", new_list_value(std::move(texts))},
                  {"vertex_cover", new_list_value(std::move(cover))}});
}

namespace {

PyResult bipartite_residual(const PyValue& inputs, const PyValue& result) {
  PY_TRY(edges, get_item(inputs, "edges"));
  PY_TRY(E, weighted_edges(edges, false));
  PY_TRY(example, get_item(result, "matching_example"));
  PY_TRY(texts, value_iterate(example));
  PY_TRY(P, py_set(E));
  PY_TRY(M, read_pairs(
                texts, [&P](const PyValue& pair) { return py_in(P, pair); }, [](const Reading&) { return true; }));
  // Reported pairs are given pairs, each name used once.
  bool foreign = false;
  for (const PyValue& pair : M) {
    PY_TRY(given, py_in(P, pair));
    foreign = foreign || !given;
  }
  if (foreign) return PyValue(1.0);
  std::vector<PyValue> firsts, seconds;
  for (const PyValue& pair : M) {
    firsts.push_back(PY_Q(get_item(pair, 0)));
    seconds.push_back(PY_Q(get_item(pair, 1)));
  }
  if (distinct_items(firsts).size() != M.size()) return PyValue(1.0);
  if (distinct_items(seconds).size() != M.size()) return PyValue(1.0);
  // The cover meets every given pair.
  PY_TRY(cover, get_item(result, "vertex_cover"));
  PY_TRY(C, py_set(cover));
  for (const PyValue& pair : E.items()) {
    PY_TRY(has_left, py_in(C, pair.items()[0]));
    PY_TRY(has_right, py_in(C, pair.items()[1]));
    if (!has_left && !has_right) return PyValue(1.0);
  }
  PY_TRY(size, get_item(result, "max_matching"));
  PY_TRY(cover_size, py_len(C));
  PY_TRY(e1, rel_err(size, static_cast<std::int64_t>(M.size())));
  PY_TRY(e2, rel_err(size, cover_size));
  return py_min_max({e1, e2}, true);
}

}  // namespace

double check_bipartite_matching(const PyValue& inputs, const PyValue& result) {
  return check_residual(bipartite_residual(inputs, result));
}

}  // namespace tarnek
