#pragma once
// What the combinatorial capabilities share among themselves: the exact
// numbers of the searches and the simple graph of vertex cover and colouring.
//
// Input floats are made exact once (0.1 is 1/10), then written as integers
// over one common denominator, so that the searches add and compare machine
// integers wherever every sum fits, and GMP integers where it does not;
// either way the arithmetic is exact and the choices are those of the
// rationals. Results become floats only when they are shown.
//
// The simple graph: the nodes of an edges input in order of first
// appearance (an edge's first name before its second) and each node's
// neighbours as a bit mask over that order. Repeated and reversed edges are
// one edge; a weight is dropped; names are compared byte for byte.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
#include "capability/typed.h"

namespace tarnek::combinatorial_detail {

// --- Exact numbers ------------------------------------------------------------

// The exact rationals of the lists' numbers appended to out, in order:
// "every number must be finite" for the first that is not. A comparison
// counted before may have passed the work limit, which is then reported
// first.
Result<void> append_exact(std::vector<mpq_class>& out, std::initializer_list<std::span<const double>> lists);

// float(num / den) of a shown result; past the largest double the refusal
// "the results lie beyond the range of floating-point numbers". The work
// limit first, when a count on the way to the result passed it.
Result<double> shown_ratio(const mpz_class& num, const mpz_class& den);

// Rationals as integers over their least common denominator:
// x[i] == num[i] / den.
struct Scaled {
  std::vector<mpz_class> num;
  mpz_class den;
};
Scaled over_common_denominator(std::span<const mpq_class> xs);

using Int128 = __int128;

// The integer types of the searches, narrowest first: int64, Int128 and GMP
// integers.
enum class Width : std::uint8_t { Machine, Double, Wide };

// The narrowest width that holds the sum of the magnitudes of nums (2^62 for
// int64, 2^126 for Int128), so that every sum or difference of some of them
// fits too.
Width width_of(std::span<const mpz_class> nums);
inline Width wider(Width a, Width b) { return a < b ? b : a; }

// solve(Int{}) with the integer type of the width.
template <class F>
auto with_width(Width width, F&& solve) {
  switch (width) {
    case Width::Machine:
      return solve(std::int64_t{});
    case Width::Double:
      return solve(Int128{});
    case Width::Wide:
      break;
  }
  return solve(mpz_class{});
}

// The search's integer type from a GMP integer that fits it, and back.
template <class Int>
Int narrow(const mpz_class& x);
template <>
inline std::int64_t narrow<std::int64_t>(const mpz_class& x) {
  return x.get_si();
}
template <>
Int128 narrow<Int128>(const mpz_class& x);
template <>
inline mpz_class narrow<mpz_class>(const mpz_class& x) {
  return x;
}
inline mpz_class widen(std::int64_t x) { return mpz_class(static_cast<long>(x)); }
mpz_class widen(Int128 x);
inline const mpz_class& widen(const mpz_class& x) { return x; }

// The integers of a search from some scaled numerators.
template <class Int>
std::vector<Int> narrow_all(std::span<const mpz_class> num) {
  std::vector<Int> out;
  out.reserve(num.size());
  for (const mpz_class& x : num) out.push_back(narrow<Int>(x));
  return out;
}

// Whether some x < 0, every x compared (counted as the runtime's <): -0.0
// and NaN are not below 0.
bool any_below_zero(std::span<const double> xs);

// int(x) of a float as the runtime takes it, a whole double: a NaN is
// refused with "cannot convert float NaN to integer", an infinity fails with
// an Overflow error (each after a work limit passed on the way).
Result<double> whole_part(double x);

// The 1-based numbers of the set bits of a mask, ascending.
std::vector<std::int64_t> one_based_members(std::uint64_t mask);

// Whether reported 1-based numbers name each of n things at most once and
// nothing else.
bool distinct_within(std::span<const std::int64_t> one_based, std::size_t n);

// sum(xs[i - 1] for i in one_based) in floats, in the given order, counted
// as the runtime's additions; the numbers must lie within xs.
double sum_at(std::span<const double> xs, std::span<const std::int64_t> one_based);
// The same sum in the procedures' exact numbers (each the decimal of its
// double), for a check that compares it with a capacity: the float sums of
// subnormal sizes disagree with the exact ones (2.1e-322 twice fills a bin of
// 4.2e-322 exactly, while the floats' sum passes the capacity's float).
mpq_class exact_sum_at(std::span<const double> xs, std::span<const std::int64_t> one_based);

// --- The simple graph ---------------------------------------------------------

struct SimpleGraph {
  std::vector<std::string_view> nodes;                        // views into the edges read
  std::vector<std::uint32_t> adjacent;                        // bit j of entry i: nodes i and j share an edge
  std::unordered_map<std::string_view, std::uint32_t> index;  // a name's place in nodes

  std::size_t size() const { return nodes.size(); }
  std::optional<std::size_t> find(std::string_view name) const;
};

// The graph of at most `limit` (up to 32) nodes. Value errors, in this
// order: "give at least one edge", "a node cannot be joined to itself" (any
// edge, tested before the nodes are counted), "at most <limit> nodes".
Result<SimpleGraph> simple_graph(std::span<const InputEdge> edges, std::size_t limit);

}  // namespace tarnek::combinatorial_detail
