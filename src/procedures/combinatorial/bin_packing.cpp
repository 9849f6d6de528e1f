// Bin packing by an exact depth-first search: items largest first, each into
// every open bin whose load differs from the bins already tried for it, then
// into a new bin; a branch stops once it uses as many bins as the best
// packing, the whole search once the volume bound is met.
#include <cstdint>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/exact.h"
#include "procedures/scheduling/scheduling.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/math_module.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using combinatorial_detail::Int128;
using combinatorial_detail::narrow;
using combinatorial_detail::narrow_all;
using combinatorial_detail::over_common_denominator;
using combinatorial_detail::Scaled;
using combinatorial_detail::Width;
using combinatorial_detail::width_of;

namespace {

template <class Int>
struct Packing {
  std::vector<Int> size;
  Int capacity;
  std::vector<std::size_t> order;  // item indices in search order
  std::size_t lower = 0;           // the volume bound
  std::size_t best = 0;            // bins of the best packing so far
  std::vector<std::size_t> best_bins;
  std::vector<Int> loads;           // of the open bins, in opening order
  std::vector<std::size_t> bin_of;  // of the items placed so far
};

template <class Int>
PyStatus pack_bins(Packing<Int>& p, std::size_t k) {
  if (p.best == p.lower || p.best <= p.loads.size()) return {};
  const std::size_t n = p.order.size();
  if (k == n) {
    p.best = p.loads.size();
    p.best_bins = p.bin_of;
    return {};
  }
  const std::size_t j = p.order[k];
  const Int& s = p.size[j];
  const std::size_t m = p.loads.size();
  PY_CHECK(count_work(4 * m + 2));
  // Bins of equal load lead to packings that differ only in the bins' names.
  std::vector<Int> tried;
  for (std::size_t b = 0; b < m; ++b) {
    if (p.capacity < p.loads[b] + s) continue;
    bool seen = false;
    for (const Int& load : tried) seen = seen || load == p.loads[b];
    if (seen) continue;
    tried.push_back(p.loads[b]);
    p.loads[b] += s;
    p.bin_of[j] = b;
    PY_CHECK(pack_bins(p, k + 1));
    p.loads[b] -= s;
  }
  p.loads.push_back(s);
  p.bin_of[j] = m;
  PY_CHECK(pack_bins(p, k + 1));
  p.loads.pop_back();
  return {};
}

template <class Int>
PyOr<std::pair<std::size_t, std::vector<std::size_t>>> search(const Scaled& scaled, std::vector<std::size_t> order,
                                                              std::size_t lower) {
  const std::size_t n = order.size();
  Packing<Int> p;
  p.size = narrow_all<Int>(scaled.num, 0, n);
  p.capacity = narrow<Int>(scaled.num[n]);
  p.order = std::move(order);
  p.lower = lower;
  p.best = n + 1;  // more than any packing needs
  p.bin_of.assign(n, 0);
  PY_CHECK(pack_bins(p, 0));
  return std::pair{p.best, std::move(p.best_bins)};
}

}  // namespace

PyResult bin_packing(PyValue sizes, PyValue capacity) {
  PY_CHECK(check_finite_inputs(tuple_of({capacity})));
  PY_TRY(n_value, py_len(sizes));
  const std::int64_t n = n_value.get_int();
  if (n == 0 || 14 < n) return value_error("give between 1 and 14 items");
  PY_TRY(items, value_iterate(sizes));
  bool bad = value_truthy(PY_Q(py_le(capacity, 0)));
  if (!bad) {
    std::vector<bool> notes;
    for (const PyValue& s : items) {
      bool note = value_truthy(PY_Q(py_le(s, 0)));
      if (!note) note = value_truthy(PY_Q(py_lt(capacity, s)));
      notes.push_back(note);
    }
    for (bool note : notes) bad = bad || note;
  }
  if (bad) return value_error("every item size must be > 0 and fit in a bin");
  std::vector<PyValue> exact_sizes;
  for (const PyValue& s : items) exact_sizes.push_back(PY_Q(as_finite_number(s)));
  PY_TRY(exact_capacity, as_finite_number(capacity));

  const PyValue exact_list = new_list_value(exact_sizes);
  PY_TRY(sorted_order, sorted_key(new_list_value(range_list(0, n, 1)), descending_key(exact_list)));
  std::vector<std::size_t> order;
  for (const PyValue& j : sorted_order.items()) order.push_back(static_cast<std::size_t>(j.get_int()));
  PY_TRY(total, py_sum(exact_list));
  PY_TRY(ratio, py_truediv(total, exact_capacity));
  PY_TRY(lower, math_call("ceil", ratio));

  // Sizes and capacity over one denominator; the loads never pass the total
  // size, so a larger capacity acts as the total does.
  std::vector<mpq_class> exact;
  for (const PyValue& s : exact_sizes) exact.push_back(fraction_of(s));
  exact.push_back(fraction_of(exact_capacity));
  Scaled scaled = over_common_denominator(exact);
  mpz_class sum = 0;
  for (std::int64_t j = 0; j < n; ++j) sum += scaled.num[j];
  if (sum < scaled.num[n]) scaled.num[n] = sum;
  const std::size_t lower_bins = static_cast<std::size_t>(lower.get_int());
  PyOr<std::pair<std::size_t, std::vector<std::size_t>>> found;
  switch (width_of(scaled.num)) {
    case Width::Machine:
      found = search<std::int64_t>(scaled, std::move(order), lower_bins);
      break;
    case Width::Double:
      found = search<Int128>(scaled, std::move(order), lower_bins);
      break;
    case Width::Wide:
      found = search<mpz_class>(scaled, std::move(order), lower_bins);
      break;
  }
  PY_TRY(packing, std::move(found));
  std::vector<PyValue> bins;
  for (std::size_t b : packing.second) bins.emplace_back(static_cast<std::int64_t>(b) + 1);
  PY_TRY(lower_bound, py_float(lower));
  return dict_of({{"min_bins", static_cast<double>(packing.first)},
                  {"bin_of_item", new_list_value(std::move(bins))},
                  {"lower_bound", std::move(lower_bound)}});
}

PyResult check_bin_packing(const PyValue& inputs, const PyValue& result) {
  PY_TRY(sizes, get_item(inputs, "sizes"));
  PY_TRY(capacity, get_item(inputs, "capacity"));
  PY_TRY(reported, get_item(result, "bin_of_item"));
  PY_TRY(entries, value_iterate(reported));
  std::vector<PyValue> b;
  for (const PyValue& x : entries) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(whole, py_int(rounded));
    b.push_back(PY_Q(py_sub(whole, 1)));
  }
  // Every item in some bin.
  PY_TRY(n, py_len(sizes));
  if (!value_equal(n, static_cast<std::int64_t>(b.size()))) return PyValue(1.0);

  PyValue totals = new_dict_value({});
  for (std::size_t i = 0; i < b.size(); ++i) {
    PY_TRY(so_far, call_method(totals, "get", {b[i], 0}));
    PY_TRY(s, get_item(sizes, static_cast<std::int64_t>(i)));
    PY_TRY(so_far_now, py_add(so_far, s));
    PY_CHECK(set_item(totals, b[i], so_far_now));
  }
  // No bin over the capacity, up to the rounding of the float sums, which
  // is relative to the capacity's size, large or small.
  PY_TRY(size, py_abs(capacity));
  PY_TRY(allowance, py_mul(1e-9, size));
  PY_TRY(limit, py_add(capacity, allowance));
  PY_TRY(loads, call_method(totals, "values"));
  PY_TRY(load_items, value_iterate(loads));
  bool over = false;
  for (const PyValue& load : load_items) over = value_truthy(PY_Q(py_lt(limit, load))) || over;
  if (over) return PyValue(1.0);

  PY_TRY(bins, get_item(result, "min_bins"));
  PY_TRY(used, py_len(totals));
  PY_TRY(e1, rel_err(bins, used));
  PY_TRY(again, bin_packing(sizes, capacity));
  PY_TRY(optimum, get_item(again, "min_bins"));
  PY_TRY(e2, rel_err(bins, optimum));
  return py_min_max({e1, e2}, true);
}

ProcAnswer answer_bin_packing(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, &check_bin_packing);
}

}  // namespace tarnek
