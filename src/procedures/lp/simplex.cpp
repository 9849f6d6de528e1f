// The exact two-phase simplex method on a dense tableau of rationals, with
// Bland's smallest-index rule for the entering and the leaving variable.
//
// The tableau keeps one artificial column per input row for the whole run:
// after every pivot those columns hold the multipliers that express each
// tableau row in the (sign-normalised) input rows, which is where the duals
// are read from. No objective row is kept; reduced costs are recomputed from
// the cost list each iteration.
//
// Every rational operation is counted against the thread's work limit as the
// runtime's operators would count it, including products that are skipped
// because one factor is zero.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"

namespace tarnek {

namespace lp_detail {

PyStatus count_work(std::uint64_t n) {
  std::uint64_t& counter = work_counter();
  const std::uint64_t limit = work_limit();
  if (counter <= limit && limit - counter >= n) {
    counter += n;
    return {};
  }
  // The operator that crosses the limit is the one that fails.
  counter = counter <= limit ? limit + 1 : counter + 1;
  work_limit_hit() = true;
  return unsupported_error("work limit");
}

}  // namespace lp_detail

namespace {

using lp_detail::count_work;

class Tableau {
 public:
  Tableau(RationalMatrix A, RationalRow b, std::size_t n, std::int64_t max_iter)
      : n_(n), m_(A.size()), max_iter_(max_iter) {
    sign_.assign(m_, 1);
    rows_.reserve(m_);
    for (std::size_t i = 0; i < m_; ++i) {
      RationalRow row = std::move(A[i]);
      mpq_class rhs = std::move(b[i]);
      row.resize(n_ + m_ + 1);
      if (sgn(rhs) < 0) {
        for (std::size_t j = 0; j < n_; ++j) row[j] = -row[j];
        rhs = -rhs;
        sign_[i] = -1;
      }
      row[n_ + i] = 1;
      row[n_ + m_] = std::move(rhs);
      rows_.push_back(std::move(row));
      basis_.push_back(n_ + i);
    }
  }

  std::size_t width() const { return n_ + m_ + 1; }
  std::size_t last() const { return n_ + m_; }

  // One call of the pivot loop with its own budget of max_iter pivots.
  PyOr<SimplexStatus> iterate(const RationalRow& cost, std::size_t ncols) {
    std::vector<char> basic(n_ + m_);
    mpq_class sum, product, reduced, ratio, best_ratio;
    for (std::int64_t iteration = 0; iteration < max_iter_; ++iteration) {
      std::fill(basic.begin(), basic.end(), 0);
      for (std::size_t col : basis_) basic[col] = 1;

      // Entering column: the first with a negative reduced cost.
      std::size_t entering = ncols;
      for (std::size_t j = 0; j < ncols; ++j) {
        if (basic[j]) continue;
        sum = 0;
        std::uint64_t terms = 0;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
          const mpq_class& t = rows_[k][j];
          if (sgn(t) == 0) continue;
          ++terms;
          const mpq_class& cb = cost[basis_[k]];
          if (sgn(cb) == 0) continue;
          mpq_mul(product.get_mpq_t(), cb.get_mpq_t(), t.get_mpq_t());
          sum += product;
        }
        // a product and an addition per term, the subtraction, the test
        PY_CHECK(count_work(2 * terms + 2));
        mpq_sub(reduced.get_mpq_t(), cost[j].get_mpq_t(), sum.get_mpq_t());
        if (sgn(reduced) < 0) {
          entering = j;
          break;
        }
      }
      if (entering == ncols) return SimplexStatus::Optimal;

      // Leaving row: the smallest (ratio, basic column) over positive entries.
      std::size_t leaving = rows_.size();
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        PY_CHECK(count_work(1));
        const mpq_class& t = rows_[k][entering];
        if (sgn(t) <= 0) continue;
        PY_CHECK(count_work(1));
        mpq_div(ratio.get_mpq_t(), rows_[k][last()].get_mpq_t(), t.get_mpq_t());
        if (leaving == rows_.size()) {
          leaving = k;
          std::swap(best_ratio, ratio);
          continue;
        }
        PY_CHECK(count_work(1));
        const int order = cmp(ratio, best_ratio);
        if (order < 0 || (order == 0 && basis_[k] < basis_[leaving])) {
          leaving = k;
          std::swap(best_ratio, ratio);
        }
      }
      if (leaving == rows_.size()) return SimplexStatus::Unbounded;
      PY_CHECK(pivot(leaving, entering));
    }
    return value_error(std::string(lp_detail::kIterationLimit));
  }

  PyStatus pivot(std::size_t r, std::size_t col) {
    const std::size_t w = width();
    // a division per entry of the pivot row, then a product and a
    // subtraction per entry of every row that is eliminated
    std::uint64_t ops = w;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (i != r && sgn(rows_[i][col]) != 0) ops += 2 * w;
    PY_CHECK(count_work(ops));

    RationalRow& pr = rows_[r];
    const mpq_class p = pr[col];
    for (std::size_t j = 0; j < w; ++j)
      if (sgn(pr[j]) != 0) pr[j] /= p;
    mpq_class f, product;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (i == r || sgn(rows_[i][col]) == 0) continue;
      RationalRow& row = rows_[i];
      f = row[col];
      for (std::size_t j = 0; j < w; ++j) {
        if (sgn(pr[j]) == 0) continue;
        mpq_mul(product.get_mpq_t(), f.get_mpq_t(), pr[j].get_mpq_t());
        row[j] -= product;
      }
    }
    basis_[r] = col;
    return {};
  }

  // The phase-1 optimum compared with zero.
  PyOr<bool> infeasible() {
    mpq_class s = 0;
    std::uint64_t terms = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      if (basis_[k] < n_) continue;
      s += rows_[k][last()];
      ++terms;
    }
    PY_CHECK(count_work(terms + 1));
    return sgn(s) > 0;
  }

  // Drives every artificial variable still basic out of the basis, removing
  // the rows that have no non-zero entry among the given columns.
  PyStatus drive_out() {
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
        ++dropped_;
        continue;
      }
      PY_CHECK(pivot(i, j));
      ++i;
    }
    return {};
  }

  PyOr<SimplexOutcome> read_out(const RationalRow& cost2) {
    SimplexOutcome out;
    out.status = SimplexStatus::Optimal;
    out.x.assign(n_, mpq_class(0));
    for (std::size_t k = 0; k < rows_.size(); ++k) out.x[basis_[k]] = rows_[k][last()];
    out.y.assign(m_, mpq_class(0));
    out.y_all_int_zero = rows_.empty();
    mpq_class sum, product;
    for (std::size_t i = 0; i < m_; ++i) {
      sum = 0;
      for (std::size_t k = 0; k < rows_.size(); ++k) {
        const mpq_class& cb = cost2[basis_[k]];
        const mpq_class& t = rows_[k][n_ + i];
        if (sgn(cb) == 0 || sgn(t) == 0) continue;
        mpq_mul(product.get_mpq_t(), cb.get_mpq_t(), t.get_mpq_t());
        sum += product;
      }
      // a product and an addition per row, then the sign
      PY_CHECK(count_work(2 * rows_.size() + 1));
      out.y[i] = sign_[i] < 0 ? mpq_class(-sum) : sum;
    }
    out.basis = basis_;
    out.dropped_rows = dropped_;
    return out;
  }

  std::int64_t dropped() const { return dropped_; }

 private:
  std::size_t n_, m_;
  std::int64_t max_iter_;
  std::vector<int> sign_;
  RationalMatrix rows_;
  std::vector<std::size_t> basis_;
  std::int64_t dropped_ = 0;
};

}  // namespace

PyOr<SimplexOutcome> simplex_exact(RationalMatrix A, RationalRow b, const RationalRow& c, std::int64_t max_iter) {
  const std::size_t m = A.size(), n = c.size();
  // One test per right-hand side for its sign.
  PY_CHECK(count_work(m));
  Tableau t(std::move(A), std::move(b), n, max_iter);

  RationalRow cost1(n + m, mpq_class(0));
  for (std::size_t i = 0; i < m; ++i) cost1[n + i] = 1;
  PY_CHECK(t.iterate(cost1, n + m));
  PY_TRY(infeasible, t.infeasible());
  if (infeasible) return SimplexOutcome{};

  PY_CHECK(t.drive_out());

  RationalRow cost2(c);
  cost2.resize(n + m);
  PY_TRY(status, t.iterate(cost2, n));
  if (status == SimplexStatus::Unbounded) {
    SimplexOutcome out;
    out.status = SimplexStatus::Unbounded;
    out.dropped_rows = t.dropped();
    return out;
  }
  return t.read_out(cost2);
}

namespace {

// A list of exact numbers (int, big int or Fraction) as rationals.
PyOr<RationalRow> rational_row(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  RationalRow row;
  row.reserve(items.size());
  for (const PyValue& v : items) {
    std::optional<mpq_class> q = value_to_rational(v);
    if (!q || v.is_bool()) return type_error("an exact number is required");
    row.push_back(std::move(*q));
  }
  return row;
}

}  // namespace

PyResult simplex(const PyValue& A, const PyValue& b, const PyValue& c, const PyValue& max_iter) {
  PY_TRY(rows, value_iterate(A));
  RationalMatrix matrix;
  matrix.reserve(rows.size());
  for (const PyValue& row : rows) {
    PY_TRY(r, rational_row(row));
    matrix.push_back(std::move(r));
  }
  PY_TRY(rhs, rational_row(b));
  PY_TRY(cost, rational_row(c));
  // Shapes the driver always gets right; anything else is refused here
  // rather than read out of bounds.
  if (rhs.size() != matrix.size()) return value_error("the right-hand side must have one entry per row");
  for (const RationalRow& r : matrix)
    if (r.size() != cost.size()) return value_error("every row must have one entry per cost");
  PY_TRY(limit, value_as_int(max_iter));

  PY_TRY(out, simplex_exact(std::move(matrix), std::move(rhs), cost, limit));
  switch (out.status) {
    case SimplexStatus::Infeasible:
      return tuple_of({"infeasible", PyValue(), PyValue(), PyValue(), 0});
    case SimplexStatus::Unbounded:
      return tuple_of({"unbounded", PyValue(), PyValue(), PyValue(), out.dropped_rows});
    case SimplexStatus::Optimal:
      break;
  }
  PyValue y;
  if (out.y_all_int_zero) {
    y = new_list_value(std::vector<PyValue>(out.y.size(), PyValue(0)));
  } else {
    y = lp_detail::fraction_list(out.y);
  }
  std::vector<PyValue> basis;
  for (std::size_t col : out.basis) basis.emplace_back(col);
  return tuple_of({"optimal", lp_detail::fraction_list(out.x), y, new_list_value(std::move(basis)), out.dropped_rows});
}

}  // namespace tarnek
