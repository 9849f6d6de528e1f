// The 0/1 knapsack, a dynamic programme over (weight, value) states that
// keeps after each item only the states that no lighter state equals or
// beats, and the unbounded knapsack, a dynamic programme over the capacities;
// both exact, and their checks, which run the procedure again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/internal.h"

namespace tarnek {

using namespace combinatorial_detail;

namespace {

// The most states the 0/1 search keeps after an item: weights whose sums all
// differ would otherwise double them with every item. Each pass over the
// states is linear, so this bounds the memory (two lists of 24 bytes a state
// with machine integers, 40 with 128-bit ones, several times that with GMP
// integers, whose arithmetic is also slower) and with it the time of all the
// passes.
constexpr std::size_t kMachineStates = std::size_t{1} << 20;
constexpr std::size_t kDoubleStates = std::size_t{1} << 19;
constexpr std::size_t kWideStates = std::size_t{1} << 17;

// The most states all passes together may read: four passes over the most
// states one pass keeps. Forty items each passing a million states would
// otherwise run for seconds, twice over with the check.
struct Bounds {
  std::size_t states;
  std::size_t visits;
};
template <class Int>
constexpr std::size_t kStates = std::is_same_v<Int, std::int64_t> ? kMachineStates
                                : std::is_same_v<Int, Int128>     ? kDoubleStates
                                                                  : kWideStates;
template <class Int>
constexpr Bounds kBounds{kStates<Int>, 4 * kStates<Int>};

template <class Int>
struct State {
  Int weight;
  Int value;
  std::uint64_t items;  // bit i: item i is in the set
};

struct Chosen {
  mpz_class weight, value;
  std::uint64_t items = 0;
};

// The states after each item are the merge, by ascending weight, of the
// states without the item and those with it (while they fit), an existing
// weight replaced only by a strictly greater value; then only strictly
// rising values are kept. The last state kept is the answer.
// The states of one pass, written over the entries of an earlier pass so
// that GMP integers keep their storage.
template <class Int>
struct StateList {
  std::vector<State<Int>> entries;
  std::size_t size = 0;

  void push(const Int& weight, const Int& value, std::uint64_t items) {
    if (size < entries.size()) {
      State<Int>& s = entries[size];
      s.weight = weight;
      s.value = value;
      s.items = items;
    } else {
      entries.push_back({weight, value, items});
    }
    ++size;
  }
};

template <class Int>
Result<Chosen> pareto_search(const std::vector<Int>& w, const std::vector<Int>& v, const Int& capacity) {
  constexpr Bounds bounds = kBounds<Int>;
  const std::size_t limit = bounds.states;
  std::size_t visited = 0;
  // Distinct weights between 0 and the capacity: never more than 2^n, nor
  // than the capacity's whole units when the weights are machine integers.
  std::size_t expected = limit + 1;
  if (w.size() < 63) expected = std::min<std::size_t>(expected, std::size_t{1} << w.size());
  if constexpr (std::is_same_v<Int, std::int64_t>)
    expected = std::min<std::size_t>(expected, static_cast<std::size_t>(capacity) + 1);
  StateList<Int> states, next;
  states.entries.reserve(expected);
  next.entries.reserve(expected);
  states.push(Int(0), Int(0), 0);
  Int shifted_w, shifted_v, best;
  for (std::size_t i = 0; i < w.size(); ++i) {
    // An item heavier than the capacity joins no state: its pass would copy
    // the states unchanged.
    if (capacity < w[i]) continue;
    const std::size_t n = states.size;
    visited += n;
    if (visited > bounds.visits)
      return refuse("the search would carry more than " + std::to_string(bounds.visits) +
                    " (weight, value) states through its items: give fewer items or a smaller capacity");
    const std::vector<State<Int>>& old = states.entries;
    PY_CHECK(count_work(5 * n));
    next.size = 0;
    const auto keep = [&](const Int& weight, const Int& value, std::uint64_t items) {
      if (next.size > 0 && !(best < value)) return;
      next.push(weight, value, items);
      best = value;
    };
    const std::uint64_t bit = std::uint64_t{1} << i;
    std::size_t a = 0, b = 0;
    bool shifted = false;
    const auto load_shifted = [&] {
      shifted = false;
      if (b >= n) return;
      shifted_w = old[b].weight + w[i];
      if (capacity < shifted_w) {
        b = n;  // heavier states shift past the capacity too
        return;
      }
      shifted_v = old[b].value + v[i];
      shifted = true;
    };
    load_shifted();
    // States are only ever added to a pass, so the pass stops as soon as it
    // holds one too many.
    while ((a < n || shifted) && next.size <= limit) {
      if (!shifted || (a < n && old[a].weight < shifted_w)) {
        keep(old[a].weight, old[a].value, old[a].items);
        ++a;
      } else if (a >= n || shifted_w < old[a].weight) {
        keep(shifted_w, shifted_v, old[b].items | bit);
        ++b;
        load_shifted();
      } else {
        // The same weight: the set without the item stays unless the item
        // adds value.
        if (old[a].value < shifted_v)
          keep(shifted_w, shifted_v, old[b].items | bit);
        else
          keep(old[a].weight, old[a].value, old[a].items);
        ++a;
        ++b;
        load_shifted();
      }
    }
    std::swap(states, next);
    if (states.size > limit)
      return refuse("the search would keep more than " + std::to_string(limit) +
                    " (weight, value) states: give fewer items or a smaller capacity");
  }
  const State<Int>& last = states.entries[states.size - 1];
  return Chosen{widen(last.weight), widen(last.value), last.items};
}

// The unbounded programme's best value for the full capacity and the copies
// of each type in one choice that reaches it.
using Table = std::pair<mpz_class, std::vector<std::int64_t>>;

// The copies of each type in the choice that reaches the full capacity,
// read back from the type added last at each capacity (-1: none).
std::vector<std::int64_t> walk_back(const std::vector<std::int32_t>& choice, const std::vector<std::int64_t>& w) {
  std::vector<std::int64_t> copies(w.size(), 0);
  for (auto c = static_cast<std::int64_t>(choice.size()) - 1; 0 < c;) {
    if (choice[c] < 0) {
      --c;
    } else {
      ++copies[choice[c]];
      c -= w[choice[c]];
    }
  }
  return copies;
}

// The unbounded programme: best[c] and the type added last to reach it.
// Kept out of line: inlined into the procedure, its loop loses the
// registers it needs.
template <class Int>
[[gnu::noinline]] Table capacity_table(const std::vector<std::int64_t>& w, const std::vector<Int>& v, std::int64_t C) {
  const std::size_t n = w.size();
  std::vector<Int> best(static_cast<std::size_t>(C) + 1, Int(0));
  std::vector<std::int32_t> choice(static_cast<std::size_t>(C) + 1, -1);
  // The best of a capacity is built in a local, apart from the row it
  // reads, and stored once.
  Int top, candidate;
  for (std::int64_t c = 1; c <= C; ++c) {
    top = best[c - 1];
    std::int32_t pick = -1;
    for (std::size_t i = 0; i < n; ++i) {
      if (c < w[i]) continue;
      candidate = best[c - w[i]] + v[i];
      if (top < candidate) {
        top = candidate;
        pick = static_cast<std::int32_t>(i);
      }
    }
    best[c] = top;
    choice[c] = pick;
  }
  return std::pair{mpz_class(widen(best[C])), walk_back(choice, w)};
}

// The same programme over GMP integers too long for 128 bits, held flat at
// one fixed length (the largest value times the capacity fits it), so that
// a step is one addition and one comparison of limbs, without allocation.
// A step reads the rows of the last `span` capacities only, and the walk back
// reads the choices alone, so the rows live in a ring, whose place for the
// current capacity moves on by one each step.
Table capacity_table_wide(const std::vector<std::int64_t>& w, const std::vector<mpz_class>& v, std::int64_t C,
                          const mpz_class& bound) {
  const std::size_t n = w.size();
  const std::size_t L = mpz_size(bound.get_mpz_t()) + 1;
  std::vector<mp_limb_t> values(n * L, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < mpz_size(v[i].get_mpz_t()); ++k) values[i * L + k] = mpz_getlimbn(v[i].get_mpz_t(), k);
  std::int64_t span = 1;
  for (std::int64_t x : w)
    if (x <= C) span = std::max(span, x);
  const std::size_t rows = static_cast<std::size_t>(span) + 1;
  std::vector<mp_limb_t> ring(rows * L, 0), scratch(2 * L);
  std::vector<std::int32_t> choice(static_cast<std::size_t>(C) + 1, -1);
  std::size_t at = 0;  // c % rows
  for (std::int64_t c = 1; c <= C; ++c) {
    const std::size_t before = at;
    at = at + 1 == rows ? 0 : at + 1;
    // The best candidate so far stays where it was made; only the row's
    // final value is copied.
    const mp_limb_t* current = &ring[before * L];
    mp_limb_t* spare = scratch.data();
    for (std::size_t i = 0; i < n; ++i) {
      if (c < w[i]) continue;
      const auto back = static_cast<std::size_t>(w[i]);  // at most span < rows
      const mp_limb_t* from = &ring[(at >= back ? at - back : at + rows - back) * L];
      const mp_limb_t* value = &values[i * L];
      // Every number is at most the bound, so the top limb stays 0 and the
      // next one decides most comparisons: a candidate below the best even
      // with a carry into that limb is not added up.
      if (static_cast<unsigned __int128>(from[L - 2]) + value[L - 2] + 1 < current[L - 2]) continue;
      mpn_add_n(spare, from, value, static_cast<mp_size_t>(L));
      if (mpn_cmp(current, spare, static_cast<mp_size_t>(L)) < 0) {
        current = spare;
        spare = spare == scratch.data() ? scratch.data() + L : scratch.data();
        choice[c] = static_cast<std::int32_t>(i);
      }
    }
    std::copy_n(current, L, &ring[at * L]);
  }
  mpz_class top;
  mpz_import(top.get_mpz_t(), L, -1, sizeof(mp_limb_t), 0, 0, &ring[at * L]);
  return std::pair{top, walk_back(choice, w)};
}

// The unbounded programme on the integers of its values' width; its work,
// known before it starts, is counted then.
Result<Table> unbounded_table(const std::vector<std::int64_t>& w, const Scaled& V, std::int64_t C) {
  PY_CHECK(count_work(3 * w.size() * static_cast<std::uint64_t>(C)));
  // At most C copies, each worth at most the largest value.
  mpz_class largest = 0;
  for (const mpz_class& x : V.num)
    if (largest < x) largest = x;
  const mpz_class bound = largest * std::max<long>(C, 1);
  return with_width(width_of({&bound, 1}), [&]<class Int>(Int) -> Table {
    if constexpr (std::is_same_v<Int, mpz_class>)
      return capacity_table_wide(w, V.num, C, bound);
    else
      return capacity_table(w, narrow_all<Int>(V.num), C);
  });
}

}  // namespace

// ---------------------------------------------------------------------------
// 0/1 knapsack

Result<Knapsack01Out> knapsack_01(const KnapsackIn& in) {
  if (!all_finite({in.capacity})) return refuse_non_finite();
  const std::size_t n = in.values.size();
  if (n == 0 || 40 < n || in.weights.size() != n) return refuse("give between 1 and 40 items, one weight per value");
  // Every weight is compared, then every value, then the capacity.
  bool negative = any_below_zero(in.weights);
  if (!negative) negative = any_below_zero(in.values);
  if (!negative) negative = is_less(in.capacity, 0.0);
  if (negative) return refuse("values, weights and capacity must be >= 0");
  std::vector<mpq_class> exact;
  PY_CHECK(append_exact(exact, {in.values, in.weights}));
  exact.push_back(decimal_rational(in.capacity));

  // Values over one denominator, weights and capacity over another. A
  // capacity above the total weight admits every set, as the total does.
  const Scaled V = over_common_denominator(std::span(exact).first(n));
  Scaled W = over_common_denominator(std::span(exact).subspan(n));
  mpz_class cap = std::move(W.num.back());
  W.num.pop_back();
  mpz_class total = 0;
  for (const mpz_class& x : W.num) total += x;
  if (total < cap) cap = total;

  Result<Chosen> found = with_width(wider(width_of(W.num), width_of(V.num)), [&]<class Int>(Int) {
    return pareto_search(narrow_all<Int>(W.num), narrow_all<Int>(V.num), narrow<Int>(cap));
  });
  PY_TRY(chosen, std::move(found));
  Knapsack01Out out;
  PY_TRY(max_value, shown_ratio(chosen.value, V.den));
  PY_TRY(total_weight, shown_ratio(chosen.weight, W.den));
  out.max_value = max_value;
  out.items_example = one_based_members(chosen.items);
  out.total_weight = total_weight;
  return out;
}

Result<double> check_knapsack_01(const KnapsackIn& in, const Knapsack01Out& out) {
  if (!distinct_within(out.items_example, in.values.size())) return residual_within_limit(1.0);
  // Within the capacity, in the procedure's exact numbers.
  count_ops(1);
  if (decimal_rational(in.capacity) < exact_sum_at(in.weights, out.items_example)) return residual_within_limit(1.0);
  const double r1 = rel_err(out.max_value, sum_at(in.values, out.items_example));
  PY_TRY(again, knapsack_01(in));
  return residual_within_limit(worst({r1, rel_err(out.max_value, again.max_value)}));
}

// ---------------------------------------------------------------------------
// Unbounded knapsack

Result<KnapsackUnboundedOut> knapsack_unbounded(const KnapsackIn& in) {
  const std::size_t n = in.values.size();
  if (n == 0 || 40 < n || in.weights.size() != n)
    return refuse("give between 1 and 40 item types, one weight per value");
  constexpr std::string_view kWeightsAndCapacity =
      "weights must be positive whole numbers and the capacity a whole number up to 100000";
  bool bad = false;
  for (const double w : in.weights) {
    bool note = is_at_most(w, 0.0);
    if (!note) {
      PY_TRY(whole, whole_part(w));
      note = whole != w;
    }
    bad = bad || note;
  }
  if (bad) return refuse(kWeightsAndCapacity);
  PY_TRY(whole, whole_part(in.capacity));
  if (whole != in.capacity || !(is_at_most(0.0, in.capacity) && is_at_most(in.capacity, 100000.0)))
    return refuse_past_bound(kWeightsAndCapacity, {"capacity"});
  if (any_below_zero(in.values)) return refuse("values must be >= 0");

  const auto C = static_cast<std::int64_t>(in.capacity);
  // A weight above the capacity is never used, however large.
  std::vector<std::int64_t> w;
  w.reserve(n);
  for (const double x : in.weights)
    w.push_back(is_less(static_cast<double>(C), x) ? C + 1 : static_cast<std::int64_t>(x));
  std::vector<mpq_class> exact;
  PY_CHECK(append_exact(exact, {in.values}));
  const Scaled V = over_common_denominator(exact);
  PY_TRY(table, unbounded_table(w, V, C));
  const auto& [best, copies] = table;
  KnapsackUnboundedOut out;
  PY_TRY(max_value, shown_ratio(best, V.den));
  out.max_value = max_value;
  out.copies_example.assign(copies.begin(), copies.end());
  return out;
}

Result<double> check_knapsack_unbounded(const KnapsackIn& in, const KnapsackUnboundedOut& out) {
  const std::size_t m = in.values.size();
  const std::vector<double>& copies = out.copies_example;
  // One count per item type, no more and no fewer.
  if (copies.size() != m) return residual_within_limit(1.0);
  double weight = 0.0, value = 0.0;
  for (std::size_t i = 0; i < m; ++i) weight += in.weights[i] * copies[i];
  count_ops(2 * m);
  if (is_less(in.capacity, weight)) return residual_within_limit(1.0);
  for (const double k : copies) {
    if (is_less(k, 0.0)) return residual_within_limit(1.0);
    PY_TRY(whole, whole_part(k));
    if (whole != k) return residual_within_limit(1.0);
  }
  for (std::size_t i = 0; i < m; ++i) value += in.values[i] * copies[i];
  count_ops(2 * m);
  const double r1 = rel_err(out.max_value, value);
  PY_TRY(again, knapsack_unbounded(in));
  return residual_within_limit(worst({r1, rel_err(out.max_value, again.max_value)}));
}

}  // namespace tarnek
