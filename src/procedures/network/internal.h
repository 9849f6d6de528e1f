#pragma once
// What the network capabilities share among themselves: the typed view of a
// graph and its exact numbers. Node names are numbered in node order (first
// appearance, tail before head); edges are numbered in input order, each a
// pair of nodes; weights are the exact rationals of the inputs' shortest
// decimal texts (0.1 is 1/10). A node's number and an edge's are types of
// their own (Node, Edge), and so are the values kept per node and per edge
// (NodeMap, EdgeMap): a value per edge cannot be indexed by a node.
//
// Exact numbers run in machine words while they fit: every value an integer
// over one power of ten, so that sums and comparisons are those of the
// rationals. An algorithm is written once over a number view (Words or
// Rationals) and run by exactly(), which runs it again on GMP rationals when
// a sum leaves 64 bits; every decision, tie and count is the same on both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/typed.h"
#include "capability/wide.h"

namespace tarnek::network_detail {

// --- Nodes and edges --------------------------------------------------------

enum class Node : std::uint32_t {};
enum class Edge : std::uint32_t {};

// The number behind a node or an edge, for arithmetic: a matrix's entry, a
// bit of a mask, a pair's key.
constexpr std::size_t ordinal(Node x) { return static_cast<std::size_t>(x); }
constexpr std::size_t ordinal(Edge e) { return static_cast<std::size_t>(e); }
template <class Index>
constexpr Index numbered(std::size_t k) {
  return static_cast<Index>(static_cast<std::uint32_t>(k));
}

// The first n nodes, or edges, in order: for (Node x : index_range<Node>(n)).
template <class Index>
class IndexRange {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Index;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Index;
    iterator() = default;
    explicit iterator(std::uint32_t k) : k_(k) {}
    Index operator*() const { return static_cast<Index>(k_); }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++k_;
      return before;
    }
    bool operator==(const iterator& other) const = default;

   private:
    std::uint32_t k_ = 0;  // the index's own width: a 32-bit count indexes for free
  };
  explicit IndexRange(std::size_t n) : n_(static_cast<std::uint32_t>(n)) {}
  iterator begin() const { return iterator(0); }
  iterator end() const { return iterator(n_); }

 private:
  std::uint32_t n_;
};
template <class Index>
IndexRange<Index> index_range(std::size_t n) {
  return IndexRange<Index>(n);
}

// One value per node, or per edge, indexed by its own kind of number only.
template <class Index, class T>
class PerIndex {
 public:
  PerIndex() = default;
  explicit PerIndex(std::size_t n, const T& value = T()) : values_(n, value) {}
  T& operator[](Index i) { return values_[ordinal(i)]; }
  const T& operator[](Index i) const { return values_[ordinal(i)]; }
  std::size_t size() const { return values_.size(); }
  void reserve(std::size_t n) { values_.reserve(n); }
  void push_back(T value) { values_.push_back(std::move(value)); }
  void assign(std::size_t n, const T& value) { values_.assign(n, value); }
  void fill(const T& value) { std::fill(values_.begin(), values_.end(), value); }

 private:
  std::vector<T> values_;
};
template <class T>
using NodeMap = PerIndex<Node, T>;
template <class T>
using EdgeMap = PerIndex<Edge, T>;

// --- Exact numbers ----------------------------------------------------------

// Exact values of finite doubles: integers over 10^scale while every one
// fits 64 bits (scale at most 18), else GMP rationals, made on first use.
class Exact {
 public:
  explicit Exact(std::vector<double> values);
  bool in_words() const { return in_words_; }
  int scale() const { return scale_; }
  const std::vector<std::int64_t>& words() const { return words_; }
  const std::vector<mpq_class>& rationals() const;

 private:
  std::vector<double> values_;
  bool in_words_ = false;
  int scale_ = 0;
  std::vector<std::int64_t> words_;
  mutable std::vector<mpq_class> rationals_;
};

// A sum or difference, false when it leaves 64 bits (never for rationals).
inline bool add(std::int64_t& out, std::int64_t a, std::int64_t b) { return !__builtin_add_overflow(a, b, &out); }
inline bool subtract(std::int64_t& out, std::int64_t a, std::int64_t b) { return !__builtin_sub_overflow(a, b, &out); }
inline bool add(mpq_class& out, const mpq_class& a, const mpq_class& b) {
  mpq_add(out.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  return true;
}
inline bool subtract(mpq_class& out, const mpq_class& a, const mpq_class& b) {
  mpq_sub(out.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  return true;
}
inline int sign(std::int64_t x) { return (x > 0) - (x < 0); }
inline int sign(const mpq_class& x) { return sgn(x); }

// The numbers of an Exact as 64-bit integers over 10^scale, the first ones
// an edge's weight each (w[e]), the numbers after them by their place (at).
// shown: a result's float (a Value refusal past the range); as_float: a
// check's float() (an Overflow error past it).
struct Words {
  using Number = std::int64_t;
  const std::vector<std::int64_t>& at;
  int scale;
  const Number& operator[](Edge e) const { return at[ordinal(e)]; }
  Result<double> shown(Number x) const { return scaled_to_double(x, scale); }
  Result<double> as_float(Number x) const { return scaled_to_double(x, scale); }
  mpq_class rational(Number x) const;
};
// The numbers of an Exact as rationals.
struct Rationals {
  using Number = mpq_class;
  const std::vector<mpq_class>& at;
  const Number& operator[](Edge e) const { return at[ordinal(e)]; }
  Result<double> shown(const Number& x) const { return shown_float(x); }
  Result<double> as_float(const Number& x) const { return rational_to_double(x); }
  const mpq_class& rational(const Number& x) const { return x; }
};

// What a run on Words reports when a sum leaves 64 bits.
std::unexpected<PyError> past_words();
bool is_past_words(const PyError& e);

// solve(view) on the numbers as Words, or on Rationals when they do not fit
// or the run on Words reported past_words(); that run's work is not counted.
// The algorithms count their work without failing (count_ops): a run that
// passed the thread's work limit ends with the work-limit failure, whatever
// it gave, as an operator on the way would have failed.
template <class F>
auto exactly(const Exact& numbers, F&& solve) -> decltype(solve(std::declval<const Rationals&>())) {
  const auto run = [&] {
    if (numbers.in_words()) {
      const std::uint64_t before = work_counter();
      auto r = solve(Words{numbers.words(), numbers.scale()});
      if (r || !is_past_words(r.error())) return r;
      work_counter() = before;
    }
    return solve(Rationals{numbers.rationals()});
  };
  auto r = run();
  if (const Result<void> within = work_within_limit(); !within) return std::unexpected(within.error());
  return r;
}

// The rounding allowance of a comparison between floats that read back the
// exact values a and b: twice the spacing of doubles at their size.
mpq_class rounding_allowance(const mpq_class& a, const mpq_class& b);

// --- Names and pairs --------------------------------------------------------

// Names numbered in order of first appearance, found by hashing.
class NameIndex {
 public:
  // Room for `most` names.
  explicit NameIndex(std::size_t most);
  // The number of `name`, the next one when it is new.
  std::uint32_t number(std::string_view name);
  std::optional<std::uint32_t> find(std::string_view name) const;
  const std::vector<std::string_view>& names() const { return names_; }

 private:
  std::vector<std::string_view> names_;
  std::vector<std::uint32_t> slots_;  // a name's number + 1; 0 is empty
  std::size_t mask_ = 0;
};

// Ordered pairs of numbers, each given an id in order of first entry.
class PairIndex {
 public:
  explicit PairIndex(std::size_t most);
  // The pair's id and whether it is new.
  std::pair<std::uint32_t, bool> enter(std::uint32_t a, std::uint32_t b);
  std::optional<std::uint32_t> find(std::uint32_t a, std::uint32_t b) const;
  // The same for a pair of nodes.
  std::pair<std::uint32_t, bool> enter(Node a, Node b) { return enter(key_of(a), key_of(b)); }
  std::optional<std::uint32_t> find(Node a, Node b) const { return find(key_of(a), key_of(b)); }
  std::size_t size() const { return size_; }

 private:
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> ids_;  // id + 1; 0 is empty
  std::size_t mask_ = 0, size_ = 0;
  static std::uint32_t key_of(Node x) { return static_cast<std::uint32_t>(ordinal(x)); }
};

// --- The graph ----------------------------------------------------------------

struct Graph {
  NameIndex index;           // the node order
  EdgeMap<Node> tail, head;  // input order
  Exact weights;             // per edge; all 0 when unweighted

  std::size_t size() const { return index.names().size(); }
  std::size_t edge_count() const { return tail.size(); }
  IndexRange<Node> nodes() const { return index_range<Node>(size()); }
  IndexRange<Edge> edges() const { return index_range<Edge>(edge_count()); }
  std::string_view name(Node x) const { return index.names()[ordinal(x)]; }
  std::optional<Node> find(std::string_view name) const;
};

// The edges input as a graph. Value errors, in this order: "give at least
// one edge" (no edge); weighted only: "every edge needs a weight: 'A-B 4'"
// (any edge without one), then "every number must be finite" for the first
// weight in input order that is not.
Result<Graph> read_graph(std::span<const InputEdge> edges, bool weighted);

// Each node's neighbours: for every edge in input order the head in the
// tail's list, then (undirected) the tail in the head's list.
struct Adjacency {
  struct Neighbour {
    Node node;
    Edge edge;
  };
  std::vector<std::uint32_t> start;  // node x's neighbours: [start[x], start[x + 1])
  std::vector<Neighbour> at;
  Adjacency(const Graph& g, bool directed);
  std::span<const Neighbour> of(Node x) const {
    const std::size_t k = ordinal(x);
    return std::span<const Neighbour>(at).subspan(start[k], start[k + 1] - start[k]);
  }
};

// An end node typed as its own input: white space removed at both ends.
std::string_view stripped(std::string_view text);

// "u-v": a pair of nodes written as one text.
std::string pair_text(std::string_view u, std::string_view v);

// --- Distances --------------------------------------------------------------

// Bellman-Ford over the graph's edges (and, undirected, their reverses after
// them), from `source` (an index, or none for a name that is no node): the
// distance of every node reached and the order of first reach (the source
// first). Value error on a negative cycle reachable from the source.
template <class N>
struct Distances {
  NodeMap<N> dist;
  NodeMap<char> known;
  std::vector<Node> reached;
};
template <class V>
Result<Distances<typename V::Number>> bellman_ford(const Graph& g, const V& w, std::optional<Node> source,
                                                   bool directed);

// --- Pairs written as texts -------------------------------------------------

// A text "u-v" read back as a pair of names: split at its first hyphen, or
// one name when it has none.
struct NamePair {
  std::string_view first, second;
  bool two = false;  // false: a text without a hyphen, one name
  bool operator==(const NamePair&) const = default;
};

// The pairs that reported texts stand for. Names may hold hyphens
// themselves ("A-B" matched with "C" reads "A-B-C"); a text with several
// hyphens then stands for one of the splits that name a pair of the input
// (`given`), chosen so that no name is used twice, texts with one split
// fixed first. Each such reading is shown to `take`, which keeps what it
// needs and says whether to look further. Without a reading within a
// bounded search, the first-hyphen splits stand.
using Reading = std::vector<NamePair>;
Reading read_pairs(std::span<const std::string> texts, const std::function<bool(const NamePair&)>& given,
                   const std::function<bool(const Reading&)>& take);

}  // namespace tarnek::network_detail
