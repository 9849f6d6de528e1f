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
#include <cmath>
#include <cstdint>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/numbers.h"
#include "procedures/scheduling/scheduling.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

template <class Int>
class MakespanSearch {
 public:
  MakespanSearch(std::vector<Int> P, int m) : P_(std::move(P)), m_(m) {}

  // Runs LPT and the search; the optimum is best() with assignment().
  PyStatus run() {
    const std::size_t n = P_.size();
    order_.resize(n);
    for (std::size_t j = 0; j < n; ++j) order_[j] = static_cast<int>(j);
    // Processing time decreasing, ties in job-number order.
    std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) { return P_[y] < P_[x]; });
    PY_CHECK(count_work(n * n));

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
    PY_CHECK(count_work(n * static_cast<std::size_t>(m_)));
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

  PyStatus branch(std::size_t i) {
    PY_CHECK(count_work(1));
    if (at_bound()) return {};
    if (i == order_.size()) {
      const Int& cur = *std::max_element(load_.begin(), load_.end());
      if (cur < best_) {
        best_ = cur;
        best_assign_ = assign_;
      }
      return {};
    }
    const int j = order_[i];
    // Loads already tried for job j at this depth; at most m of them.
    Int seen[6];
    int n_seen = 0;
    for (int k = 0; k < m_; ++k) {
      PY_CHECK(count_work(2));
      if (std::find(seen, seen + n_seen, load_[k]) != seen + n_seen) continue;
      Int placed = load_[k] + P_[j];
      if (!(placed < best_)) continue;
      seen[n_seen++] = load_[k];
      load_[k] = std::move(placed);
      assign_[j] = k;
      PY_CHECK(branch(i + 1));
      load_[k] -= P_[j];
    }
    return {};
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

template <class Int>
PyOr<Optimum> search(const std::vector<mpz_class>& scaled, int m) {
  std::vector<Int> P;
  P.reserve(scaled.size());
  for (const mpz_class& x : scaled) {
    if constexpr (std::is_same_v<Int, mpz_class>)
      P.push_back(x);
    else
      P.push_back(static_cast<Int>(x.get_si()));
  }
  MakespanSearch<Int> s(std::move(P), m);
  PY_CHECK(s.run());
  Optimum out;
  if constexpr (std::is_same_v<Int, mpz_class>)
    out.best_scaled = s.best();
  else
    out.best_scaled = static_cast<long>(s.best());
  out.assignment = s.assignment();
  return out;
}

PyResult check(const PyValue& inputs, const PyValue& r) {
  PY_TRY(m_value, get_item(inputs, "m"));
  PY_TRY(m_int, py_int(m_value));
  PY_TRY(m, value_as_int(m_int));
  PY_TRY(reported, get_item(r, "machine_of_job"));
  PY_TRY(numbers, value_iterate(reported));
  PY_TRY(p_value, get_item(inputs, "p"));
  PY_TRY(p_items, value_iterate(p_value));
  std::vector<std::int64_t> a;
  a.reserve(numbers.size());
  for (const PyValue& x : numbers) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(i, py_int(rounded));
    PY_TRY(machine, value_as_int(i));
    a.push_back(machine - 1);
  }
  if (a.size() != p_items.size()) return PyValue(1.0);
  for (std::int64_t k : a)
    if (!(0 <= k && k < m)) return PyValue(1.0);

  // The loads of the reported assignment in floats, scaled by a power of two
  // where their sums could leave the double range.
  std::vector<double> p;
  p.reserve(p_items.size());
  for (const PyValue& x : p_items) p.push_back(PY_Q(value_to_float(x)));
  PY_TRY(claimed_value, get_item(r, "makespan"));
  PY_TRY(claimed, value_to_float(claimed_value));
  std::vector<double> magnitudes = p;
  magnitudes.push_back(claimed);
  const double s = scheduling::check_scale(magnitudes);
  std::vector<double> load(static_cast<std::size_t>(m), 0.0);
  for (std::size_t j = 0; j < a.size(); ++j) load[static_cast<std::size_t>(a[j])] += p[j] * s;
  const double heaviest = *std::max_element(load.begin(), load.end());
  PY_TRY(e1, rel_err(heaviest, claimed * s));

  PY_TRY(again, parallel_machine_makespan(p_value, m_int));
  PY_TRY(optimum, get_item(again, "makespan"));
  PY_TRY(e2, rel_err(optimum, claimed_value));
  return py_min_max({e1, e2}, true);
}

}  // namespace

PyResult parallel_machine_makespan(PyValue p, PyValue m) {
  PY_CHECK(validate_job_list(p, "processing times"));
  PY_TRY(at_least_one, py_le(1, m));
  bool machines_ok = value_truthy(at_least_one);
  if (machines_ok) {
    PY_TRY(at_most_six, py_le(m, 6));
    machines_ok = value_truthy(at_most_six);
  }
  if (!machines_ok) return value_error("the number of machines must be between 1 and 6");
  PY_TRY(machines, value_as_int(m));
  PY_TRY(items, value_iterate(p));
  std::vector<mpq_class> P;
  P.reserve(items.size());
  for (const PyValue& x : items) {
    PY_TRY(exact, as_finite_number(x));
    P.push_back(fraction_of(exact));
  }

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
  const int m_int = static_cast<int>(machines);
  PY_TRY(optimum, small ? search<std::int64_t>(scaled, m_int) : search<mpz_class>(scaled, m_int));

  mpz_class total = 0, longest = 0;
  for (const mpz_class& x : scaled) {
    total += x;
    if (longest < x) longest = x;
  }
  mpq_class bound(total, denominator * m_int);
  bound.canonicalize();
  const mpq_class longest_q(longest, denominator);
  if (bound < longest_q) bound = longest_q;
  bound.canonicalize();
  mpq_class makespan(optimum.best_scaled, denominator);
  makespan.canonicalize();

  PY_TRY(makespan_float, scheduling::shown_float(fraction_value(makespan)));
  PY_TRY(bound_float, scheduling::shown_float(fraction_value(bound)));
  std::vector<PyValue> machine_of_job;
  machine_of_job.reserve(optimum.assignment.size());
  for (int k : optimum.assignment) machine_of_job.emplace_back(k + 1);
  return dict_of({{"makespan", makespan_float},
                  {"machine_of_job", new_list_value(std::move(machine_of_job))},
                  {"lower_bound", bound_float}});
}

ProcAnswer parallel_machine_makespan_answer(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check);
}

}  // namespace tarnek
