// The minimum makespan of up to 12 jobs on up to 6 identical machines, by an
// exact depth-first branch and bound over the jobs in LPT order, started
// from the LPT schedule. Which optimal assignment is reported follows from
// the search order: machines in index order, a machine skipped when its load
// equals one already tried at the same depth, a placement skipped unless it
// can beat the incumbent strictly, the first strictly better leaf kept, and
// the search ended once the incumbent reaches the lower bound.
//
// The search runs on integers: every processing time is an exact decimal
// fraction, so all of them scaled by the common denominator are integers
// that add, compare and tie exactly as the fractions do. int64 carries them
// whenever the largest scaled time leaves room for 72 times itself (twelve
// jobs, six machines in the bound test); GMP integers carry the rest.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"

namespace tarnek {

using namespace scheduling_detail;

namespace {

template <class Int>
class MakespanSearch {
 public:
  MakespanSearch(std::vector<Int> P, int m) : P_(std::move(P)), m_(m) {}

  // Runs LPT and the search; the optimum is best() with assignment(). False
  // once the thread's work limit stops it.
  bool run() {
    const std::size_t n = P_.size();
    order_.resize(n);
    for (std::size_t j = 0; j < n; ++j) order_[j] = static_cast<int>(j);
    // Processing time decreasing, ties in job-number order.
    std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) { return P_[y] < P_[x]; });
    if (!count_work(n * n)) return false;

    // LPT: each job to the least-loaded machine, ties to the lowest index.
    load_.assign(static_cast<std::size_t>(m_), Int(0));
    assign_.assign(n, 0);
    for (int j : order_) {
      int k = 0;
      for (int q = 1; q < m_; ++q)
        if (load_[q] < load_[k]) k = q;
      load_[k] += P_[j];
      assign_[j] = k;
    }
    if (!count_work(n * static_cast<std::size_t>(m_))) return false;
    best_ = *std::max_element(load_.begin(), load_.end());
    best_assign_ = assign_;

    // The lower bound max(max P, sum P / m), held times m.
    Int total(0), longest(0);
    for (const Int& x : P_) {
      total += x;
      if (longest < x) longest = x;
    }
    Int longest_m = longest * m_;
    bound_m_ = longest_m < total ? total : longest_m;

    load_.assign(static_cast<std::size_t>(m_), Int(0));
    assign_.assign(n, 0);
    return branch(0);
  }

  const Int& best() const { return best_; }
  const std::vector<int>& assignment() const { return best_assign_; }

 private:
  bool at_bound() const { return best_ * m_ == bound_m_; }

  bool branch(std::size_t i) {
    if (!count_work(1)) return false;
    if (at_bound()) return true;
    if (i == order_.size()) {
      const Int& cur = *std::max_element(load_.begin(), load_.end());
      if (cur < best_) {
        best_ = cur;
        best_assign_ = assign_;
      }
      return true;
    }
    const int j = order_[i];
    // Loads already tried for job j at this depth; at most m of them.
    Int seen[6];
    int n_seen = 0;
    for (int k = 0; k < m_; ++k) {
      if (!count_work(2)) return false;
      if (std::find(seen, seen + n_seen, load_[k]) != seen + n_seen) continue;
      Int placed = load_[k] + P_[j];
      if (!(placed < best_)) continue;
      seen[n_seen++] = load_[k];
      load_[k] = std::move(placed);
      assign_[j] = k;
      if (!branch(i + 1)) return false;
      load_[k] -= P_[j];
    }
    return true;
  }

  std::vector<Int> P_;
  int m_;
  std::vector<int> order_;
  std::vector<Int> load_;
  std::vector<int> assign_;
  Int best_{};
  std::vector<int> best_assign_;
  Int bound_m_{};
};

struct Optimum {
  mpz_class best_scaled;
  std::vector<int> assignment;
};

// The optimum, or nothing once the thread's work limit stops the search.
template <class Int>
std::optional<Optimum> search(const std::vector<mpz_class>& scaled, int m) {
  std::vector<Int> P;
  P.reserve(scaled.size());
  for (const mpz_class& x : scaled) {
    if constexpr (std::is_same_v<Int, mpz_class>)
      P.push_back(x);
    else
      P.push_back(static_cast<Int>(x.get_si()));
  }
  MakespanSearch<Int> s(std::move(P), m);
  if (!s.run()) return std::nullopt;
  Optimum out;
  if constexpr (std::is_same_v<Int, mpz_class>)
    out.best_scaled = s.best();
  else
    out.best_scaled = static_cast<long>(s.best());
  out.assignment = s.assignment();
  return out;
}

}  // namespace

Result<MachinesOut> parallel_machine_makespan(const MachinesIn& in) {
  PY_CHECK(validate_jobs(in.p, "processing times"));
  count_ops(in.m < 1 ? 1 : 2);
  if (in.m < 1 || in.m > 6) return refuse_past_bound("the number of machines must be between 1 and 6", {"m"});
  PY_TRY(P, finite_rationals(in.p));

  // Common denominator and the times as integers over it.
  mpz_class denominator = 1;
  for (const mpq_class& x : P) mpz_lcm(denominator.get_mpz_t(), denominator.get_mpz_t(), x.get_den_mpz_t());
  std::vector<mpz_class> scaled;
  scaled.reserve(P.size());
  bool small = true;
  const mpz_class room = mpz_class(1) << 56;
  for (const mpq_class& x : P) {
    scaled.push_back(x.get_num() * (denominator / x.get_den()));
    small = small && scaled.back() < room;
  }
  const int m = static_cast<int>(in.m);
  const std::optional<Optimum> optimum = small ? search<std::int64_t>(scaled, m) : search<mpz_class>(scaled, m);
  // The search stops early only past the work limit.
  PY_CHECK(work_within_limit());

  mpz_class total = 0, longest = 0;
  for (const mpz_class& x : scaled) {
    total += x;
    if (longest < x) longest = x;
  }
  mpq_class bound(total, denominator * m);
  bound.canonicalize();
  const mpq_class longest_q(longest, denominator);
  if (bound < longest_q) bound = longest_q;
  bound.canonicalize();
  mpq_class makespan(optimum->best_scaled, denominator);
  makespan.canonicalize();

  ShownFloats shown;
  MachinesOut out{shown(makespan), {}, shown(bound)};
  out.machine_of_job.reserve(optimum->assignment.size());
  for (int k : optimum->assignment) out.machine_of_job.push_back(k + 1);
  return shown.answer(std::move(out));
}

// The reported assignment's heaviest load in floats is the reported
// makespan, and so is the procedure's optimum on the same inputs.
Result<double> check_parallel_machine_makespan(const MachinesIn& in, const MachinesOut& out) {
  const std::size_t n = in.p.size();
  count_ops(n);
  if (out.machine_of_job.size() != n) return 1.0;
  for (std::int64_t k : out.machine_of_job)
    if (k < 1 || k > in.m) return 1.0;

  // The loads in floats, scaled by a power of two where their sums could
  // leave the double range.
  std::vector<double> magnitudes(in.p.begin(), in.p.end());
  magnitudes.push_back(out.makespan);
  const double s = check_scale(magnitudes);
  std::vector<double> load(static_cast<std::size_t>(in.m), 0.0);
  for (std::size_t j = 0; j < n; ++j) load[static_cast<std::size_t>(out.machine_of_job[j] - 1)] += in.p[j] * s;
  count_ops(2 * n);
  const double e1 = rel_err(largest(load), out.makespan * s);
  PY_TRY(again, parallel_machine_makespan(in));
  return residual_within_limit(largest({e1, rel_err(again.makespan, out.makespan)}));
}

}  // namespace tarnek
