// The graph every network capability stands on: node names numbered, edges
// read with their exact weights, neighbours, Bellman-Ford distances and the
// pairs that reported texts stand for.
#include "procedures/network/internal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "capability/text.h"

namespace tarnek::network_detail {

// --- Exact numbers ----------------------------------------------------------

Exact::Exact(std::vector<double> values) : values_(std::move(values)) {
  // Without a result from decimal_words the object holds no word form, and rationals() can still
  // serve the same numbers from values_.
  std::optional<DecimalWords> w = decimal_words(values_, std::numeric_limits<std::int64_t>::max());
  if (!w) return;
  words_ = std::move(w->words);
  in_words_ = true;
  scale_ = w->decimals;
}

// Builds the rationals on the first call and keeps them; a size equal to that of values_ marks
// them as built, so later calls return the same vector.
const std::vector<mpq_class>& Exact::rationals() const {
  if (rationals_.size() != values_.size()) {
    rationals_.clear();
    rationals_.reserve(values_.size());
    for (double x : values_) rationals_.push_back(decimal_rational(x));
  }
  return rationals_;
}

// A word counts units of 10^-scale: with scale 2, the word 325 is 325/100, which canonicalize
// reduces to 13/4. GMP's rational arithmetic and comparison expect that reduced form.
mpq_class Words::rational(Number x) const {
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(scale));
  mpq_class q(mpz_class(static_cast<long>(x)), ten_power);
  q.canonicalize();
  return q;
}

namespace {
constexpr std::string_view kPastWords = "a sum past 64 bits";
}

std::unexpected<PyError> past_words() { return py_error(ErrorKind::Overflow, std::string(kPastWords)); }

// Compares the message as well as the kind, so an Overflow raised for another reason is not taken
// for this one. Both functions must go on using the same text.
bool is_past_words(const PyError& e) { return e.kind == ErrorKind::Overflow && e.message == kPastWords; }

mpq_class rounding_allowance(const mpq_class& a, const mpq_class& b) {
  // A double is within half its spacing of the exact value it rounds, and
  // its shortest text within half a spacing again: one spacing, 2^-52 of
  // the size or the smallest subnormal, per side.
  static const mpq_class relative(mpz_class(1), mpz_class(1) << 51);
  static const mpq_class smallest(mpz_class(1), mpz_class(1) << 1073);
  // For a = 1 and b = 3 this allows 2^-49 plus the tiny absolute term, which keeps the allowance
  // above zero when both are 0.
  mpq_class size = abs(a) + abs(b);
  return size * relative + smallest;
}

// --- Names and pairs --------------------------------------------------------

namespace {
// A power of two lets a mask replace the modulo, and at least twice the expected entries leaves
// empty slots for the probe loops to stop at: 5 entries give 16 slots. Entering more than the
// promised number could fill the table, and a search for an absent name would then never end.
std::size_t table_size(std::size_t most) { return std::bit_ceil(std::max<std::size_t>(2 * most, 8)); }
}  // namespace

NameIndex::NameIndex(std::size_t most) : slots_(table_size(most)), mask_(slots_.size() - 1) { names_.reserve(most); }

// Returns the name's number, giving the next free one to a new name. A slot holds the number plus
// one, so 0 can mean empty; a collision moves on to the next slot and wraps round. Only a view is
// stored, so the text must outlive the index.
std::uint32_t NameIndex::number(std::string_view name) {
  for (std::size_t at = std::hash<std::string_view>{}(name)&mask_;; at = (at + 1) & mask_) {
    if (slots_[at] == 0) {
      names_.push_back(name);
      slots_[at] = static_cast<std::uint32_t>(names_.size());
      return slots_[at] - 1;
    }
    if (names_[slots_[at] - 1] == name) return slots_[at] - 1;
  }
}

std::optional<std::uint32_t> NameIndex::find(std::string_view name) const {
  for (std::size_t at = std::hash<std::string_view>{}(name)&mask_;; at = (at + 1) & mask_) {
    // number() puts a name in the first empty slot of this same probe run, so reaching an empty
    // slot proves the name was never entered.
    if (slots_[at] == 0) return std::nullopt;
    if (names_[slots_[at] - 1] == name) return slots_[at] - 1;
  }
}

PairIndex::PairIndex(std::size_t most) : keys_(table_size(most)), ids_(keys_.size()), mask_(keys_.size() - 1) {}

namespace {
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }
std::size_t pair_hash(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20); }
}  // namespace

// Numbers ordered pairs from 0 in order of entry, and the flag tells whether the pair is new. (1,
// 2) and (2, 1) are different keys; a caller that wants them equal must order the ends first.
std::pair<std::uint32_t, bool> PairIndex::enter(std::uint32_t a, std::uint32_t b) {
  const std::uint64_t key = pair_key(a, b);
  for (std::size_t at = pair_hash(key) & mask_;; at = (at + 1) & mask_) {
    // Emptiness is read from ids_, not keys_, because the pair (0, 0) has the key 0 as well.
    if (ids_[at] == 0) {
      keys_[at] = key;
      ids_[at] = static_cast<std::uint32_t>(++size_);
      return {ids_[at] - 1, true};
    }
    if (keys_[at] == key) return {ids_[at] - 1, false};
  }
}

std::optional<std::uint32_t> PairIndex::find(std::uint32_t a, std::uint32_t b) const {
  const std::uint64_t key = pair_key(a, b);
  for (std::size_t at = pair_hash(key) & mask_;; at = (at + 1) & mask_) {
    if (ids_[at] == 0) return std::nullopt;
    if (keys_[at] == key) return ids_[at] - 1;
  }
}

// --- The graph ----------------------------------------------------------------

std::optional<Node> Graph::find(std::string_view name) const {
  if (const std::optional<std::uint32_t> at = index.find(name)) return Node{*at};
  return std::nullopt;
}

namespace {

Result<std::vector<double>> edge_weights(std::span<const InputEdge> edges, bool weighted) {
  std::vector<double> w(edges.size(), 0.0);
  if (!weighted) return w;
  // A separate pass, so a missing weight anywhere is reported before a non-finite weight on an
  // earlier edge.
  for (const InputEdge& e : edges)
    if (!e.weight) return refuse("every edge needs a weight: 'A-B 4'");
  for (std::size_t k = 0; k < edges.size(); ++k) {
    w[k] = *edges[k].weight;
    if (!std::isfinite(w[k])) return non_finite_number();
  }
  return w;
}

}  // namespace

Result<Graph> read_graph(std::span<const InputEdge> edges, bool weighted) {
  if (edges.empty()) return refuse("give at least one edge");
  PY_TRY(w, edge_weights(edges, weighted));
  // Each edge brings at most two new names, so twice the edge count bounds what the index must
  // hold.
  Graph g{NameIndex(2 * edges.size()), {}, {}, Exact(std::move(w))};
  g.tail.reserve(edges.size());
  g.head.reserve(edges.size());
  for (const InputEdge& e : edges) {
    // The tail is numbered before the head, which fixes node order as first appearance: edges B-A,
    // A-C give B 0, A 1, C 2.
    g.tail.push_back(Node{g.index.number(e.from)});
    g.head.push_back(Node{g.index.number(e.to)});
  }
  return g;
}

// Packs all neighbour lists into one array: those of node x lie in at from start[x] up to start[x
// + 1]. Counts are entered one place late so that the running sum turns them into offsets.
// Undirected edges A-B, A-C count 2, 1, 1 and give start 0, 2, 3, 4. An undirected self-loop is
// listed twice at its node.
Adjacency::Adjacency(const Graph& g, bool directed) : start(g.size() + 1, 0) {
  for (Edge e : g.edges()) {
    ++start[ordinal(g.tail[e]) + 1];
    if (!directed) ++start[ordinal(g.head[e]) + 1];
  }
  for (std::size_t x = 0; x < g.size(); ++x) start[x + 1] += start[x];
  at.resize(start.back());
  // A cursor per node, copied so that start stays intact; filling in edge order keeps each
  // neighbour list in that order.
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (Edge e : g.edges()) {
    at[next[ordinal(g.tail[e])]++] = {g.head[e], e};
    if (!directed) at[next[ordinal(g.head[e])]++] = {g.tail[e], e};
  }
}

std::string_view stripped(std::string_view text) { return strip_white_space(text); }

std::string pair_text(std::string_view u, std::string_view v) {
  std::string text;
  text.reserve(u.size() + v.size() + 1);
  text.append(u).append(1, '-').append(v);
  return text;
}

// --- Distances --------------------------------------------------------------

template <class V>
Result<Distances<typename V::Number>> bellman_ford(const Graph& g, const V& w, std::optional<Node> source,
                                                   bool directed) {
  using N = typename V::Number;
  const std::size_t n = g.size(), m = g.edge_count();
  Distances<N> out;
  out.dist.assign(n, N());
  out.known.assign(n, 0);
  if (!source) {
    // The source is no node: nothing is reached, and one quiet pass ends the
    // work.
    count_ops(m * (directed ? 1 : 2));
    return out;
  }
  // The arcs: every edge tail to head, then (undirected) every edge again
  // head to tail.
  const std::size_t arcs = directed ? m : 2 * m;
  // Arc a runs along edge a, or against edge a - m.
  const auto edge = [&](std::size_t a) { return numbered<Edge>(a < m ? a : a - m); };
  const auto from = [&](std::size_t a) { return a < m ? g.tail[edge(a)] : g.head[edge(a)]; };
  const auto to = [&](std::size_t a) { return a < m ? g.head[edge(a)] : g.tail[edge(a)]; };
  out.dist[*source] = N(0);
  out.known[*source] = 1;
  out.reached.push_back(*source);
  N candidate;
  // A shortest path has at most n - 1 arcs, so without a negative cycle the n-th pass changes
  // nothing and returns below. For edges B-C -2, A-B 1 from A, the first pass sets B to 1, the
  // second C to -1, and the third is quiet. Undirected, a reachable negative edge is itself a
  // negative cycle.
  for (std::size_t pass = 0; pass < n; ++pass) {
    bool changed = false;
    std::uint64_t work = 0;
    for (std::size_t a = 0; a < arcs; ++a) {
      const Node u = from(a);
      // dist of an unknown node is only a placeholder, so known must be tested before it is added
      // or compared.
      if (!out.known[u]) continue;
      const Node v = to(a);
      if (!add(candidate, out.dist[u], w[edge(a)])) return past_words();
      if (!out.known[v]) {
        work += 1;
        out.dist[v] = candidate;
        out.known[v] = 1;
        // Runs only when a node first becomes known, so reached holds each node once, with the
        // source first.
        out.reached.push_back(v);
        changed = true;
      } else {
        work += 2;
        if (candidate < out.dist[v]) {
          out.dist[v] = candidate;
          changed = true;
        }
      }
    }
    count_ops(work);
    if (!changed) return out;
  }
  return refuse("the graph has a negative cycle reachable from the source: shortest paths are undefined");
}

// The template's body is in this source file, so other sources can link only to the number kinds
// instantiated here.
template Result<Distances<std::int64_t>> bellman_ford(const Graph&, const Words&, std::optional<Node>, bool);
template Result<Distances<mpq_class>> bellman_ford(const Graph&, const Rationals&, std::optional<Node>, bool);

// --- Pairs written as texts -------------------------------------------------

Reading read_pairs(std::span<const std::string> texts, const std::function<bool(const NamePair&)>& given,
                   const std::function<bool(const Reading&)>& take) {
  // Starts from the split at the first dash, then looks for a better reading of texts whose names
  // may contain dashes. For "A-B-C" the candidates are A with B-C and A-B with C, kept only if
  // given accepts them.
  Reading pairs;
  pairs.reserve(texts.size());
  std::vector<std::vector<NamePair>> options(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const std::string_view s = texts[k];
    const std::size_t first = s.find('-');
    if (first == std::string_view::npos) {
      pairs.push_back({s, {}, false});
      continue;
    }
    pairs.push_back({s.substr(0, first), s.substr(first + 1), true});
    // With a single dash there is just one way to split, so no options are needed.
    if (std::count(s.begin(), s.end(), '-') < 2) continue;
    for (std::size_t at = first; at != std::string_view::npos; at = s.find('-', at + 1)) {
      const NamePair pair{s.substr(0, at), s.substr(at + 1), true};
      if (given(pair)) options[k].push_back(pair);
    }
  }
  std::vector<std::string_view> used;
  const auto use = [&used](const NamePair& p) {
    used.push_back(p.first);
    if (p.two) used.push_back(p.second);
  };
  std::vector<std::size_t> open;
  // Texts without options are fixed and claim their names first; the others stay open and may use
  // only names left over.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (options[k].empty())
      use(pairs[k]);
    else
      open.push_back(k);
  }
  if (open.empty()) return pairs;
  const auto free = [&used](const NamePair& p) {
    return std::find(used.begin(), used.end(), p.first) == used.end() &&
           std::find(used.begin(), used.end(), p.second) == used.end();
  };
  Reading reading = pairs;
  std::optional<Reading> kept;
  // Bounds the backtracking, which can grow exponentially with the open texts; each candidate
  // tried costs one, even if its names are taken.
  std::uint64_t budget = 100000;
  // True when the search should stop.
  const auto search = [&](const auto& self, std::size_t i) -> bool {
    if (i == open.size()) {
      // Recorded before take is asked, so when every complete reading is turned down the last one
      // is still returned.
      kept = reading;
      return take(reading);
    }
    for (const NamePair& pair : options[open[i]]) {
      if (budget == 0) return true;
      --budget;
      if (!free(pair)) continue;
      use(pair);
      reading[open[i]] = pair;
      const bool stop = self(self, i + 1);
      // Undoes use(pair), which added exactly two names because every option was built with two
      // set.
      used.resize(used.size() - 2);
      if (stop) return true;
    }
    return false;
  };
  search(search, 0);
  // If no complete reading without a name clash was found, the first-dash splits stand.
  return kept ? *kept : pairs;
}

}  // namespace tarnek::network_detail
