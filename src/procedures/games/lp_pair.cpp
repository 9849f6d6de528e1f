// The exact two-phase simplex method with Bland's rule, as the LP driver runs
// it, on an integer tableau kept fraction-free: every entry is an integer and
// the tableau is those integers over one common denominator, the last pivot
// (Edmonds' integer-preserving pivoting). The driver's canonical fractions
// spend most of their time in greatest common divisors once payoffs span
// hundreds of orders of magnitude; here a pivot costs products and exact
// divisions only. Each decision (signs of reduced costs, ratio comparisons,
// zero tests) is made on the same rational numbers as the driver's, so the
// pivots, the optimal basis and the point reported are the driver's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/wide.h"
#include "procedures/games/internal.h"

namespace tarnek::games_detail {

namespace {

constexpr std::int64_t kMaxPivots = 20000;
constexpr const char* kIterationLimit = "the simplex method did not finish within its iteration limit";

class IntegerTableau {
 public:
  // Rows: structural columns, then one slack column per row (+1 for "<=",
  // -1 for ">="), then one artificial column per row, then the right-hand
  // side 1.
  IntegerTableau(const std::vector<std::vector<mpz_class>>& A, bool at_most)
      : n_(A.front().size() + A.size()), m_(A.size()), d_(1) {
    const std::size_t structural = A.front().size();
    rows_.assign(m_, std::vector<mpz_class>(n_ + m_ + 1));
    for (std::size_t i = 0; i < m_; ++i) {
      for (std::size_t j = 0; j < structural; ++j) rows_[i][j] = A[i][j];
      rows_[i][structural + i] = at_most ? 1 : -1;
      rows_[i][n_ + i] = 1;
      rows_[i][n_ + m_] = 1;
      basis_.push_back(n_ + i);
    }
  }

  std::size_t columns() const { return n_; }
  std::size_t last() const { return n_ + m_; }

  // One pivot loop with its own budget; costs are -1, 0 or 1. Whether it
  // ends at an optimum (else the program is unbounded).
  Result<bool> iterate(const std::vector<int>& cost, std::size_t ncols) {
    std::vector<char> basic(n_ + m_);
    mpz_class sum, numerator, left, right;
    for (std::int64_t iteration = 0; iteration < kMaxPivots; ++iteration) {
      std::fill(basic.begin(), basic.end(), 0);
      for (std::size_t col : basis_) basic[col] = 1;

      // Entering column: the first with a negative reduced cost, cost[j] -
      // Σ cost[basis] t over the denominator.
      std::size_t entering = ncols;
      for (std::size_t j = 0; j < ncols; ++j) {
        if (basic[j]) continue;
        sum = 0;
        std::uint64_t terms = 0;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
          const mpz_class& t = rows_[k][j];
          if (sgn(t) == 0) continue;
          ++terms;
          const int cb = cost[basis_[k]];
          if (cb > 0)
            sum += t;
          else if (cb < 0)
            sum -= t;
        }
        count_ops(2 * terms + 2);
        numerator = cost[j] * d_ - sum;
        if (sgn(numerator) * sgn(d_) < 0) {
          entering = j;
          break;
        }
      }
      if (entering == ncols) return true;

      // Leaving row: the smallest (ratio, basic column) over positive
      // entries; the common denominator cancels from every ratio.
      std::size_t leaving = rows_.size();
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        count_ops(1);
        const mpz_class& t = rows_[k][entering];
        if (sgn(t) * sgn(d_) <= 0) continue;
        count_ops(1);
        if (leaving == rows_.size()) {
          leaving = k;
          continue;
        }
        count_ops(1);
        // rhs_k / t_k against rhs_l / t_l, both divisors of one sign.
        left = rows_[k][last()] * rows_[leaving][entering];
        right = rows_[leaving][last()] * t;
        const int order = cmp(left, right);
        if (order < 0 || (order == 0 && basis_[k] < basis_[leaving])) leaving = k;
      }
      if (leaving == rows_.size()) return false;
      pivot(leaving, entering);
      // Once past the thread's work limit the loop stops after this pivot.
      PY_CHECK(work_within_limit());
    }
    return refuse(kIterationLimit);
  }

  void pivot(std::size_t r, std::size_t col) {
    const std::size_t w = last() + 1;
    std::uint64_t ops = w;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (i != r && sgn(rows_[i][col]) != 0) ops += 2 * w;
    count_ops(ops);

    const mpz_class p = rows_[r][col];
    const std::vector<mpz_class>& pr = rows_[r];
    mpz_class f, product;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (i == r) continue;
      std::vector<mpz_class>& row = rows_[i];
      f = row[col];
      for (std::size_t j = 0; j < w; ++j) {
        if (artificial_done_ && j >= n_ && j < n_ + m_) continue;
        mpz_mul(row[j].get_mpz_t(), row[j].get_mpz_t(), p.get_mpz_t());
        if (sgn(f) != 0 && sgn(pr[j]) != 0) {
          mpz_mul(product.get_mpz_t(), f.get_mpz_t(), pr[j].get_mpz_t());
          row[j] -= product;
        }
        if (d_ != 1) mpz_divexact(row[j].get_mpz_t(), row[j].get_mpz_t(), d_.get_mpz_t());
      }
    }
    d_ = p;
    basis_[r] = col;
  }

  // The phase-1 optimum compared with zero.
  bool infeasible() {
    mpz_class s = 0;
    std::uint64_t terms = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      if (basis_[k] < n_) continue;
      s += rows_[k][last()];
      ++terms;
    }
    count_ops(terms + 1);
    return sgn(s) * sgn(d_) > 0;
  }

  // Drives every artificial variable still basic out of the basis, removing
  // the rows that have no non-zero entry among the given columns.
  void drive_out() {
    std::size_t i = 0;
    while (i < rows_.size()) {
      if (basis_[i] < n_) {
        ++i;
        continue;
      }
      std::size_t j = 0;
      while (j < n_ && sgn(rows_[i][j]) == 0) ++j;
      if (j == n_) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
        basis_.erase(basis_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      pivot(i, j);
      ++i;
    }
  }

  // Once phase 1 is over the artificial columns are never read again (no
  // duals are wanted): pivots stop updating them.
  void retire_artificials() { artificial_done_ = true; }

  // The value of each of the first `count` columns at the current basis.
  RationalRow point(std::size_t count) const {
    RationalRow x(count, mpq_class(0));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      if (basis_[k] >= count) continue;
      mpq_class& v = x[basis_[k]];
      mpz_set(mpq_numref(v.get_mpq_t()), rows_[k][last()].get_mpz_t());
      mpz_set(mpq_denref(v.get_mpq_t()), d_.get_mpz_t());
      v.canonicalize();
    }
    return x;
  }

 private:
  std::size_t n_, m_;  // n_: structural and slack columns
  mpz_class d_;        // the common denominator
  std::vector<std::vector<mpz_class>> rows_;
  std::vector<std::size_t> basis_;
  bool artificial_done_ = false;
};

}  // namespace

Result<RationalRow> unit_program(const std::vector<std::vector<mpz_class>>& A, bool maximize) {
  const std::size_t m = A.size(), n = A.front().size();
  IntegerTableau t(A, maximize);
  count_ops(m);

  std::vector<int> phase1(n + m + m, 0);
  for (std::size_t i = 0; i < m; ++i) phase1[n + m + i] = 1;
  PY_CHECK(t.iterate(phase1, n + m + m));
  // Neither program of a game can be infeasible or unbounded.
  if (t.infeasible()) return refuse("the constraints are infeasible: no point satisfies all of them");
  t.drive_out();
  t.retire_artificials();

  std::vector<int> phase2(n + m + m, 0);
  for (std::size_t j = 0; j < n; ++j) phase2[j] = maximize ? -1 : 1;
  PY_TRY(bounded, t.iterate(phase2, n + m));
  if (!bounded) return refuse("the objective is unbounded on the feasible region: there is no finite optimum");
  return t.point(n);
}

}  // namespace tarnek::games_detail
