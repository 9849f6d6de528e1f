// The 0/1 knapsack, a dynamic programme over (weight, value) states that
// keeps after each item only the states that no lighter state equals or
// beats, and the unbounded knapsack, a dynamic programme over the capacities;
// both exact, and their checks, which run the procedure again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/exact.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using combinatorial_detail::exact_number;
using combinatorial_detail::exact_numbers;
using combinatorial_detail::Int128;
using combinatorial_detail::narrow;
using combinatorial_detail::narrow_all;
using combinatorial_detail::one_based_members;
using combinatorial_detail::over_common_denominator;
using combinatorial_detail::result_float;
using combinatorial_detail::Scaled;
using combinatorial_detail::widen;
using combinatorial_detail::wider;
using combinatorial_detail::Width;
using combinatorial_detail::width_of;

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
constexpr Bounds kMachineBounds{kMachineStates, 4 * kMachineStates};
constexpr Bounds kDoubleBounds{kDoubleStates, 4 * kDoubleStates};
constexpr Bounds kWideBounds{kWideStates, 4 * kWideStates};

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
PyOr<Chosen> pareto_search(const std::vector<Int>& w, const std::vector<Int>& v, const Int& capacity, Bounds bounds) {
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
      return value_error("the search would carry more than " + std::to_string(bounds.visits) +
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
      return value_error("the search would keep more than " + std::to_string(limit) +
                         " (weight, value) states: give fewer items or a smaller capacity");
  }
  const State<Int>& last = states.entries[states.size - 1];
  return Chosen{widen(last.weight), widen(last.value), last.items};
}

// Whether some item of the list is below 0 (every item compared).
PyOr<bool> any_below_zero(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  bool found = false;
  for (const PyValue& x : items) {
    PY_TRY(lt, py_lt(x, 0));
    found = found || value_truthy(lt);
  }
  return found;
}

// round(x) - 1 for every reported 1-based number, as ints.
PyOr<std::vector<PyValue>> zero_based(const PyValue& reported) {
  PY_TRY(items, value_iterate(reported));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(whole, py_int(rounded));
    out.push_back(PY_Q(py_sub(whole, 1)));
  }
  return out;
}

// sum(list[i] for i in positions)
PyResult sum_at(const PyValue& list, const std::vector<PyValue>& positions) {
  std::vector<PyValue> terms;
  terms.reserve(positions.size());
  for (const PyValue& i : positions) terms.push_back(PY_Q(get_item(list, i)));
  return py_sum(new_list_value(std::move(terms)));
}

// The unbounded programme: best[c] and the type added last to reach it.
template <class Int>
PyOr<std::pair<mpz_class, std::vector<std::int64_t>>> capacity_table(const std::vector<std::int64_t>& w,
                                                                     const std::vector<Int>& v, std::int64_t C) {
  const std::size_t n = w.size();
  std::vector<Int> best(static_cast<std::size_t>(C) + 1, Int(0));
  std::vector<std::int32_t> choice(static_cast<std::size_t>(C) + 1, -1);
  Int candidate;
  for (std::int64_t c = 1; c <= C; ++c) {
    PY_CHECK(count_work(3 * n));
    best[c] = best[c - 1];
    choice[c] = -1;
    for (std::size_t i = 0; i < n; ++i) {
      if (c < w[i]) continue;
      candidate = best[c - w[i]] + v[i];
      if (best[c] < candidate) {
        best[c] = candidate;
        choice[c] = static_cast<std::int32_t>(i);
      }
    }
  }
  std::vector<std::int64_t> copies(n, 0);
  for (std::int64_t c = C; 0 < c;) {
    if (choice[c] < 0) {
      --c;
    } else {
      ++copies[choice[c]];
      c -= w[choice[c]];
    }
  }
  return std::pair{mpz_class(widen(best[C])), std::move(copies)};
}

// The same programme over GMP integers too long for 128 bits, held flat at
// one fixed length (the largest value times the capacity fits it), so that
// a step is one addition and one comparison of limbs, without allocation.
// A step reads the rows of the last `span` capacities only, and the walk back
// reads the choices alone, so the rows live in a ring.
PyOr<std::pair<mpz_class, std::vector<std::int64_t>>> capacity_table_wide(const std::vector<std::int64_t>& w,
                                                                          const std::vector<mpz_class>& v,
                                                                          std::int64_t C, const mpz_class& bound) {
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
  const auto row = [&](std::int64_t c) { return &ring[static_cast<std::size_t>(c) % rows * L]; };
  std::vector<std::int32_t> choice(static_cast<std::size_t>(C) + 1, -1);
  for (std::int64_t c = 1; c <= C; ++c) {
    PY_CHECK(count_work(3 * n));
    // The best candidate so far stays where it was made; only the row's
    // final value is copied.
    const mp_limb_t* current = row(c - 1);
    mp_limb_t* spare = scratch.data();
    for (std::size_t i = 0; i < n; ++i) {
      if (c < w[i]) continue;
      mpn_add_n(spare, row(c - w[i]), &values[i * L], static_cast<mp_size_t>(L));
      if (mpn_cmp(current, spare, static_cast<mp_size_t>(L)) < 0) {
        current = spare;
        spare = spare == scratch.data() ? scratch.data() + L : scratch.data();
        choice[c] = static_cast<std::int32_t>(i);
      }
    }
    std::copy_n(current, L, row(c));
  }
  std::vector<std::int64_t> copies(n, 0);
  for (std::int64_t c = C; 0 < c;) {
    if (choice[c] < 0) {
      --c;
    } else {
      ++copies[choice[c]];
      c -= w[choice[c]];
    }
  }
  mpz_class top;
  mpz_import(top.get_mpz_t(), L, -1, sizeof(mp_limb_t), 0, 0, row(C));
  return std::pair{top, std::move(copies)};
}

}  // namespace

// ---------------------------------------------------------------------------
// 0/1 knapsack

PyResult knapsack_01(PyValue values, PyValue weights, PyValue capacity) {
  PY_CHECK(check_finite_inputs(tuple_of({capacity})));
  PY_TRY(n_value, py_len(values));
  PY_TRY(m_value, py_len(weights));
  const std::int64_t n = n_value.get_int();
  if (n == 0 || 40 < n || m_value.get_int() != n)
    return value_error("give between 1 and 40 items, one weight per value");
  PY_TRY(negative, any_below_zero(weights));
  if (!negative) negative = PY_Q(any_below_zero(values));
  if (!negative) negative = value_truthy(PY_Q(py_lt(capacity, 0)));
  if (negative) return value_error("values, weights and capacity must be >= 0");
  PY_TRY(exact_values, exact_numbers(values));
  PY_TRY(exact_weights, exact_numbers(weights));
  exact_weights.push_back(PY_Q(exact_number(capacity)));

  // Weights and capacity over one denominator, values over another. A
  // capacity above the total weight admits every set, as the total does.
  Scaled W = over_common_denominator(exact_weights);
  const Scaled V = over_common_denominator(exact_values);
  mpz_class cap = std::move(W.num.back());
  W.num.pop_back();
  mpz_class total = 0;
  for (const mpz_class& x : W.num) total += x;
  if (total < cap) cap = total;

  PyOr<Chosen> found;
  switch (wider(width_of(W.num), width_of(V.num))) {
    case Width::Machine:
      found = pareto_search(narrow_all<std::int64_t>(W.num, 0, W.num.size()),
                            narrow_all<std::int64_t>(V.num, 0, V.num.size()), cap.get_si(), kMachineBounds);
      break;
    case Width::Double:
      found = pareto_search(narrow_all<Int128>(W.num, 0, W.num.size()), narrow_all<Int128>(V.num, 0, V.num.size()),
                            narrow<Int128>(cap), kDoubleBounds);
      break;
    case Width::Wide:
      found = pareto_search(W.num, V.num, cap, kWideBounds);
      break;
  }
  PY_TRY(chosen, std::move(found));
  PY_TRY(max_value, result_float(chosen.value, V.den));
  PY_TRY(total_weight, result_float(chosen.weight, W.den));
  return dict_of(
      {{"max_value", max_value}, {"items_example", one_based_members(chosen.items)}, {"total_weight", total_weight}});
}

PyResult check_knapsack_01(const PyValue& inputs, const PyValue& result) {
  PY_TRY(values, get_item(inputs, "values"));
  PY_TRY(weights, get_item(inputs, "weights"));
  PY_TRY(capacity, get_item(inputs, "capacity"));
  PY_TRY(reported, get_item(result, "items_example"));
  PY_TRY(idx, zero_based(reported));
  PY_TRY(n, py_len(values));
  PY_TRY(distinct, py_set(new_list_value(idx)));
  PY_TRY(distinct_count, py_len(distinct));
  bool broken = !value_equal(distinct_count, static_cast<std::int64_t>(idx.size()));
  for (const PyValue& i : idx) {
    PY_TRY(at_least_zero, py_le(0, i));
    PY_TRY(below_n, py_lt(i, n));
    broken = broken || !value_truthy(at_least_zero) || !value_truthy(below_n);
  }
  if (broken) return PyValue(1.0);

  // Within the capacity up to the rounding of the float sum, which is
  // relative to the capacity's size, large or small.
  PY_TRY(tw, sum_at(weights, idx));
  PY_TRY(size, py_abs(capacity));
  PY_TRY(allowance, py_mul(1e-9, size));
  PY_TRY(limit, py_add(capacity, allowance));
  PY_TRY(over, py_lt(limit, tw));
  if (value_truthy(over)) return PyValue(1.0);

  PY_TRY(max_value, get_item(result, "max_value"));
  PY_TRY(value_sum, sum_at(values, idx));
  PY_TRY(r1, rel_err(max_value, value_sum));
  PY_TRY(again, knapsack_01(values, weights, capacity));
  PY_TRY(optimum, get_item(again, "max_value"));
  PY_TRY(r2, rel_err(max_value, optimum));
  return py_min_max({r1, r2}, true);
}

// ---------------------------------------------------------------------------
// Unbounded knapsack

PyResult knapsack_unbounded(PyValue values, PyValue weights, PyValue capacity) {
  PY_TRY(n_value, py_len(values));
  PY_TRY(m_value, py_len(weights));
  const std::int64_t n = n_value.get_int();
  if (n == 0 || 40 < n || m_value.get_int() != n)
    return value_error("give between 1 and 40 item types, one weight per value");

  PY_TRY(weight_items, value_iterate(weights));
  bool bad = false;
  for (const PyValue& w : weight_items) {
    PY_TRY(not_positive, py_le(w, 0));
    bool note = value_truthy(not_positive);
    if (!note) {
      PY_TRY(whole, py_int(w));
      note = !value_equal(whole, w);
    }
    bad = bad || note;
  }
  if (!bad) {
    PY_TRY(whole, py_int(capacity));
    bad = !value_equal(whole, capacity);
  }
  if (!bad) {
    PY_TRY(from_zero, py_le(0, capacity));
    bool in_range = value_truthy(from_zero);
    if (in_range) in_range = value_truthy(PY_Q(py_le(capacity, 100000)));
    bad = !in_range;
  }
  if (bad) return value_error("weights must be positive whole numbers and the capacity a whole number up to 100000");
  PY_TRY(negative, any_below_zero(values));
  if (negative) return value_error("values must be >= 0");

  PY_TRY(whole_capacity, py_int(capacity));
  const std::int64_t C = whole_capacity.get_int();
  // A weight above the capacity is never used, however large.
  std::vector<std::int64_t> w;
  for (const PyValue& x : weight_items) {
    PY_TRY(whole, py_int(x));
    PY_TRY(heavy, py_lt(C, whole));
    w.push_back(value_truthy(heavy) ? C + 1 : whole.get_int());
  }
  PY_TRY(exact_values, exact_numbers(values));
  const Scaled V = over_common_denominator(exact_values);

  // At most C copies, each worth at most the largest value.
  mpz_class largest = 0;
  for (const mpz_class& x : V.num)
    if (largest < x) largest = x;
  const mpz_class bound = largest * std::max<long>(C, 1);
  PyOr<std::pair<mpz_class, std::vector<std::int64_t>>> found;
  switch (width_of({bound})) {
    case Width::Machine:
      found = capacity_table(w, narrow_all<std::int64_t>(V.num, 0, V.num.size()), C);
      break;
    case Width::Double:
      found = capacity_table(w, narrow_all<Int128>(V.num, 0, V.num.size()), C);
      break;
    case Width::Wide:
      found = capacity_table_wide(w, V.num, C, bound);
      break;
  }
  PY_TRY(table, std::move(found));
  const auto& [best, copies] = table;
  PY_TRY(max_value, result_float(best, V.den));
  std::vector<PyValue> shown;
  for (std::int64_t k : copies) shown.emplace_back(static_cast<double>(k));
  return dict_of({{"max_value", max_value}, {"copies_example", new_list_value(std::move(shown))}});
}

PyResult check_knapsack_unbounded(const PyValue& inputs, const PyValue& result) {
  PY_TRY(values, get_item(inputs, "values"));
  PY_TRY(weights, get_item(inputs, "weights"));
  PY_TRY(capacity, get_item(inputs, "capacity"));
  PY_TRY(copies, get_item(result, "copies_example"));
  PY_TRY(m_value, py_len(values));
  const std::int64_t m = m_value.get_int();
  // One count per item type, no more and no fewer.
  PY_TRY(count, py_len(copies));
  if (!value_equal(count, m)) return PyValue(1.0);

  std::vector<PyValue> weight_terms, value_terms;
  for (std::int64_t i = 0; i < m; ++i) {
    PY_TRY(k, get_item(copies, i));
    PY_TRY(w, get_item(weights, i));
    PY_TRY(v, get_item(values, i));
    weight_terms.push_back(PY_Q(py_mul(w, k)));
    value_terms.push_back(PY_Q(py_mul(v, k)));
  }
  PY_TRY(tw, py_sum(new_list_value(std::move(weight_terms))));
  PY_TRY(over, py_lt(capacity, tw));
  if (value_truthy(over)) return PyValue(1.0);
  PY_TRY(counts, value_iterate(copies));
  for (const PyValue& k : counts) {
    PY_TRY(negative, py_lt(k, 0));
    if (value_truthy(negative)) return PyValue(1.0);
    PY_TRY(whole, py_int(k));
    if (!value_equal(whole, k)) return PyValue(1.0);
  }

  PY_TRY(max_value, get_item(result, "max_value"));
  PY_TRY(value_sum, py_sum(new_list_value(std::move(value_terms))));
  PY_TRY(r1, rel_err(max_value, value_sum));
  PY_TRY(again, knapsack_unbounded(values, weights, capacity));
  PY_TRY(optimum, get_item(again, "max_value"));
  PY_TRY(r2, rel_err(max_value, optimum));
  return py_min_max({r1, r2}, true);
}

}  // namespace tarnek
