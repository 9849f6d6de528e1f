// Bin packing by an exact depth-first search: items largest first, each into
// every open bin whose load differs from the bins already tried for it, then
// into a new bin; a branch stops once it uses as many bins as the best
// packing, the whole search once the volume bound is met.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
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

// Past the thread's work limit every call returns at once, and the caller
// reports the limit.
template <class Int>
void pack_bins(Packing<Int>& p, std::size_t k) {
  if (p.best == p.lower || p.best <= p.loads.size()) return;
  const std::size_t n = p.order.size();
  if (k == n) {
    p.best = p.loads.size();
    p.best_bins = p.bin_of;
    return;
  }
  const std::size_t j = p.order[k];
  const Int& s = p.size[j];
  const std::size_t m = p.loads.size();
  if (!count_work(4 * m + 2)) return;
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
    pack_bins(p, k + 1);
    p.loads[b] -= s;
  }
  p.loads.push_back(s);
  p.bin_of[j] = m;
  pack_bins(p, k + 1);
  p.loads.pop_back();
}

template <class Int>
Result<std::pair<std::size_t, std::vector<std::size_t>>> search(const Scaled& scaled, std::vector<std::size_t> order,
                                                                std::size_t lower) {
  const std::size_t n = order.size();
  Packing<Int> p;
  p.size = narrow_all<Int>(std::span(scaled.num).first(n));
  p.capacity = narrow<Int>(scaled.num[n]);
  p.order = std::move(order);
  p.lower = lower;
  p.best = n + 1;  // more than any packing needs
  p.bin_of.assign(n, 0);
  pack_bins(p, 0);
  PY_CHECK(work_within_limit());
  return std::pair{p.best, std::move(p.best_bins)};
}

}  // namespace

Result<BinPackingOut> bin_packing(const BinPackingIn& in) {
  if (!all_finite({in.capacity})) return refuse_non_finite();
  const std::size_t n = in.sizes.size();
  if (n == 0 || 14 < n) return refuse("give between 1 and 14 items");
  // Both tests of every size are taken before the verdict.
  bool bad = is_at_most(in.capacity, 0.0);
  if (!bad)
    for (const double s : in.sizes) bad = (is_at_most(s, 0.0) || is_less(in.capacity, s)) || bad;
  if (bad) return refuse("every item size must be > 0 and fit in a bin");
  std::vector<mpq_class> exact;
  PY_CHECK(append_exact(exact, {in.sizes}));
  exact.push_back(decimal_rational(in.capacity));

  // Sizes and capacity over one denominator: the items by decreasing size,
  // equal sizes in input order; the volume bound ceil(total / capacity).
  Scaled scaled = over_common_denominator(exact);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::uint64_t comparisons = 0;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    ++comparisons;
    return scaled.num[b] < scaled.num[a];
  });
  mpz_class total = 0;
  for (std::size_t j = 0; j < n; ++j) total += scaled.num[j];
  mpz_class lower;
  mpz_cdiv_q(lower.get_mpz_t(), total.get_mpz_t(), scaled.num[n].get_mpz_t());
  count_ops(comparisons + n + 1);
  // The loads never pass the total size, so a larger capacity acts as the
  // total does.
  if (total < scaled.num[n]) scaled.num[n] = total;
  const auto lower_bins = static_cast<std::size_t>(lower.get_ui());
  Result<std::pair<std::size_t, std::vector<std::size_t>>> found = with_width(
      width_of(scaled.num), [&]<class Int>(Int) { return search<Int>(scaled, std::move(order), lower_bins); });
  PY_TRY(packing, std::move(found));
  BinPackingOut out;
  out.min_bins = static_cast<double>(packing.first);
  for (const std::size_t b : packing.second) out.bin_of_item.push_back(static_cast<std::int64_t>(b) + 1);
  out.lower_bound = static_cast<double>(lower_bins);
  return out;
}

Result<double> check_bin_packing(const BinPackingIn& in, const BinPackingOut& out) {
  // Every item in some bin.
  const std::vector<std::int64_t>& bin = out.bin_of_item;
  if (bin.size() != in.sizes.size()) return residual_within_limit(1.0);
  // The load of each bin named, in order of first mention, summed in the
  // procedure's exact numbers: float sums of subnormal sizes disagree with
  // them (2.1e-322 twice fills a bin of 4.2e-322 exactly, while the floats'
  // sum passes the capacity's float).
  std::vector<std::pair<std::int64_t, mpq_class>> loads;
  for (std::size_t i = 0; i < bin.size(); ++i) {
    auto at = std::find_if(loads.begin(), loads.end(), [&](const auto& load) { return load.first == bin[i]; });
    if (at == loads.end()) at = loads.insert(loads.end(), {bin[i], mpq_class(0)});
    at->second += decimal_rational(in.sizes[i]);
  }
  count_ops(bin.size() + loads.size());
  // No bin over the capacity.
  const mpq_class capacity = decimal_rational(in.capacity);
  for (const auto& load : loads)
    if (capacity < load.second) return residual_within_limit(1.0);

  const double e1 = rel_err(out.min_bins, static_cast<double>(loads.size()));
  PY_TRY(again, bin_packing(in));
  return residual_within_limit(worst({e1, rel_err(out.min_bins, again.min_bins)}));
}

}  // namespace tarnek
