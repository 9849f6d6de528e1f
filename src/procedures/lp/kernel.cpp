// The simplex kernel. Every tableau row is an integer vector over a positive
// denominator of its own, brought to lowest terms whenever the denominator
// grows, so a pivot costs a few integer products per entry instead of a
// canonicalised fraction each. A solve starts in 64-bit integers (128-bit
// intermediates); at the first number that leaves 64 bits it starts again in
// GMP integers, with the work counter set back. Both hold the same
// rationals, so both take the same pivots.
//
// The reduced costs are kept as one more row, updated by every pivot. They
// equal the ones recomputed from the basis, so the entering column is the
// same; the work counted for the scan is what recomputing them costs.
//
// Work is counted as the runtime's operators count it, one per operation;
// in GMP integers a row also counts what its size costs beyond that, so
// that a limit on the count is a limit on time whatever the numbers.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "capability/result.h"
#include "procedures/lp/internal.h"

namespace tarnek::lp_detail {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Marks a solve that left 64 bits; never leaves this file.
const std::string kBeyondWords = "\x01numbers beyond 64 bits";

std::unexpected<PyError> beyond_words() { return std::unexpected(PyError{ErrorKind::Other, kBeyondWords}); }

bool is_beyond_words(const PyError& e) { return e.kind == ErrorKind::Other && e.message == kBeyondWords; }

std::uint64_t gcd64(std::uint64_t a, std::uint64_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do {
    b >>= __builtin_ctzll(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

int ctz128(u128 x) {
  const auto low = static_cast<std::uint64_t>(x);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(x >> 64));
}

u128 gcd128(u128 a, u128 b) {
  if ((a >> 64) == 0 && (b >> 64) == 0) return gcd64(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = ctz128(a | b);
  a >>= ctz128(a);
  do {
    b >>= ctz128(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

u128 magnitude(i128 v) { return v < 0 ? static_cast<u128>(-v) : static_cast<u128>(v); }

// Numbers in 64-bit words, |v| <= INT64_MAX, so that every product of two
// fits 127 bits.
struct Small {
  using Z = std::int64_t;
  struct Scratch {
    std::vector<i128> row;
    std::vector<std::size_t> nonzero;  // the pivot row's non-zero columns
  };
  static constexpr i128 kLimit = INT64_MAX;

  static bool load(Z& out, const mpz_class& v) {
    if (!mpz_fits_slong_p(v.get_mpz_t())) return false;
    const long x = mpz_get_si(v.get_mpz_t());
    if (x < -INT64_MAX) return false;
    out = x;
    return true;
  }
  static int sign(Z v) { return (v > 0) - (v < 0); }
  static void negate(Z& v) { v = -v; }
  static std::uint64_t extra_work(const Z* /*row*/, const Z* /*pivot_row*/, std::size_t /*w*/) { return 0; }
  static mpz_class big(Z v) { return mpz_class(static_cast<long>(v)); }
  // The sign of a·b - c·d.
  static int compare(Z a, Z b, Z c, Z d, Scratch& /*s*/) {
    const i128 left = static_cast<i128>(a) * b, right = static_cast<i128>(c) * d;
    return (left > right) - (left < right);
  }

  // v / g for a g that divides v; exact division by a word as one product
  // with the inverse of g's odd part, when the quotient fits a word.
  struct Divisor {
    explicit Divisor(u128 g) : wide(static_cast<i128>(g)) {
      if ((g >> 63) != 0) return;
      const auto word = static_cast<std::uint64_t>(g);
      shift = __builtin_ctzll(word);
      const std::uint64_t odd = word >> shift;
      inverse = odd;
      for (int k = 0; k < 5; ++k) inverse *= 2 - odd * inverse;
      limit = static_cast<i128>(INT64_MAX) * wide;
      small = true;
    }
    // false when the quotient leaves 64 bits
    bool divide(i128 v, Z& out) const {
      if (small) {
        if (v > limit || v < -limit) return false;
        out = static_cast<Z>(static_cast<std::uint64_t>(v >> shift) * inverse);
        return true;
      }
      const i128 q = v / wide;
      if (q > kLimit || q < -kLimit) return false;
      out = static_cast<Z>(q);
      return true;
    }
    i128 wide;
    int shift = 0;
    std::uint64_t inverse = 0;
    i128 limit = 0;
    bool small = false;
  };

  // row = tmp / d in lowest terms (d > 0); false when a number leaves 64 bits.
  static bool store(Z* row, Z& den, const i128* tmp, i128 d, std::size_t w) {
    u128 g = static_cast<u128>(d);
    for (std::size_t j = 0; j < w && g != 1; ++j)
      if (tmp[j] != 0) g = gcd128(g, magnitude(tmp[j]));
    if (g == 1) {
      if (d > kLimit) return false;
      for (std::size_t j = 0; j < w; ++j) {
        if (tmp[j] > kLimit || tmp[j] < -kLimit) return false;
        row[j] = static_cast<Z>(tmp[j]);
      }
      den = static_cast<Z>(d);
      return true;
    }
    const Divisor divisor(g);
    Z new_den = 0;
    if (!divisor.divide(d, new_den)) return false;
    for (std::size_t j = 0; j < w; ++j) {
      if (tmp[j] == 0) {
        row[j] = 0;
      } else if (!divisor.divide(tmp[j], row[j])) {
        return false;
      }
    }
    den = new_den;
    return true;
  }

  // row / den - (row[c] / den) · prow / pd, where prow[c] = pd and
  // `nonzero` lists the columns where prow is not 0.
  static bool eliminate(Z* row, Z& den, const Z* prow, Z pd, std::size_t c, std::size_t w, Scratch& s) {
    const i128 f = row[c];
    if (pd == 1) {
      // The denominator stays, and only the pivot row's columns change; the
      // sums grow no faster than the numbers added, so no reduction is due.
      for (std::size_t j : s.nonzero) {
        const i128 v = row[j] - f * prow[j];
        if (v > kLimit || v < -kLimit) return false;
        row[j] = static_cast<Z>(v);
      }
      return true;
    }
    i128* tmp = s.row.data();
    for (std::size_t j = 0; j < w; ++j) tmp[j] = static_cast<i128>(row[j]) * pd - f * prow[j];
    return store(row, den, tmp, static_cast<i128>(den) * pd, w);
  }

  // row / den divided by its entry c.
  static bool normalise(Z* row, Z& den, std::size_t c, std::size_t w, Scratch& s) {
    const Z p = row[c];
    i128* tmp = s.row.data();
    for (std::size_t j = 0; j < w; ++j) tmp[j] = p < 0 ? -static_cast<i128>(row[j]) : static_cast<i128>(row[j]);
    return store(row, den, tmp, magnitude(p), w);
  }

  // z / zd - (fn / fd) · row / d.
  static bool sub_scaled(Z* z, Z& zd, Z fn, Z fd, const Z* row, Z d, std::size_t w, Scratch& s) {
    const i128 a = static_cast<i128>(fd) * d, b = static_cast<i128>(fn) * zd;
    i128* tmp = s.row.data();
    for (std::size_t j = 0; j < w; ++j) {
      i128 left = 0, right = 0;
      if (__builtin_mul_overflow(static_cast<i128>(z[j]), a, &left) ||
          __builtin_mul_overflow(b, static_cast<i128>(row[j]), &right) || __builtin_sub_overflow(left, right, &tmp[j]))
        return false;
    }
    i128 den = 0;
    if (__builtin_mul_overflow(static_cast<i128>(zd), a, &den)) return false;
    return store(z, zd, tmp, den, w);
  }
};

// GMP integers, for rows whose numbers have grown.
struct Big {
  using Z = mpz_class;
  struct Scratch {
    mpz_class f, g, a, b, left, right;
    std::vector<std::size_t> nonzero;  // the pivot row's non-zero columns
    std::vector<i128> row;             // unused
  };

  static bool load(Z& out, const mpz_class& v) {
    out = v;
    return true;
  }
  static int sign(const Z& v) { return sgn(v); }
  static void negate(Z& v) { mpz_neg(v.get_mpz_t(), v.get_mpz_t()); }
  // What updating a row of w entries against the pivot row costs beyond
  // its counted operations: with the two rows' entries L words long on
  // average (64 bits each), about 16 + 2 L^2 operations in machine words per
  // entry (measured, to within a factor of three, from one word to a few
  // hundred).
  static std::uint64_t extra_work(const Z* row, const Z* pivot_row, std::size_t w) {
    std::uint64_t words = 0;
    for (std::size_t j = 0; j < w; ++j) words += mpz_size(row[j].get_mpz_t()) + mpz_size(pivot_row[j].get_mpz_t());
    return 16 * w + 2 * words * words / w;
  }
  static mpz_class big(const Z& v) { return v; }
  static int compare(const Z& a, const Z& b, const Z& c, const Z& d, Scratch& s) {
    mpz_mul(s.left.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_mul(s.right.get_mpz_t(), c.get_mpz_t(), d.get_mpz_t());
    const int order = mpz_cmp(s.left.get_mpz_t(), s.right.get_mpz_t());
    return (order > 0) - (order < 0);
  }

  static void reduce(Z* row, Z& den, std::size_t w, Scratch& s) {
    s.g = den;
    for (std::size_t j = 0; j < w && s.g != 1; ++j)
      if (sgn(row[j]) != 0) mpz_gcd(s.g.get_mpz_t(), s.g.get_mpz_t(), row[j].get_mpz_t());
    if (s.g == 1) return;
    mpz_divexact(den.get_mpz_t(), den.get_mpz_t(), s.g.get_mpz_t());
    for (std::size_t j = 0; j < w; ++j)
      if (sgn(row[j]) != 0) mpz_divexact(row[j].get_mpz_t(), row[j].get_mpz_t(), s.g.get_mpz_t());
  }

  static bool eliminate(Z* row, Z& den, const Z* prow, const Z& pd, std::size_t c, std::size_t w, Scratch& s) {
    s.f = row[c];
    if (pd == 1) {
      for (std::size_t j : s.nonzero) mpz_submul(row[j].get_mpz_t(), s.f.get_mpz_t(), prow[j].get_mpz_t());
      return true;
    }
    for (std::size_t j = 0; j < w; ++j) {
      mpz_mul(row[j].get_mpz_t(), row[j].get_mpz_t(), pd.get_mpz_t());
      if (sgn(prow[j]) != 0) mpz_submul(row[j].get_mpz_t(), s.f.get_mpz_t(), prow[j].get_mpz_t());
    }
    mpz_mul(den.get_mpz_t(), den.get_mpz_t(), pd.get_mpz_t());
    reduce(row, den, w, s);
    return true;
  }

  static bool normalise(Z* row, Z& den, std::size_t c, std::size_t w, Scratch& s) {
    if (sgn(row[c]) < 0)
      for (std::size_t j = 0; j < w; ++j) negate(row[j]);
    den = row[c];
    reduce(row, den, w, s);
    return true;
  }

  static bool sub_scaled(Z* z, Z& zd, const Z& fn, const Z& fd, const Z* row, const Z& d, std::size_t w, Scratch& s) {
    mpz_mul(s.a.get_mpz_t(), fd.get_mpz_t(), d.get_mpz_t());
    mpz_mul(s.b.get_mpz_t(), fn.get_mpz_t(), zd.get_mpz_t());
    for (std::size_t j = 0; j < w; ++j) {
      mpz_mul(z[j].get_mpz_t(), z[j].get_mpz_t(), s.a.get_mpz_t());
      mpz_submul(z[j].get_mpz_t(), s.b.get_mpz_t(), row[j].get_mpz_t());
    }
    mpz_mul(zd.get_mpz_t(), zd.get_mpz_t(), s.a.get_mpz_t());
    reduce(z, zd, w, s);
    return true;
  }
};

mpq_class fraction(const mpz_class& num, const mpz_class& den) {
  mpq_class q;
  mpz_set(q.get_num_mpz_t(), num.get_mpz_t());
  mpz_set(q.get_den_mpz_t(), den.get_mpz_t());
  q.canonicalize();
  return q;
}

template <class P>
class Kernel {
  using Z = typename P::Z;

 public:
  explicit Kernel(const KernelRequest& request)
      : rq_(request), n_(request.columns), m_(request.rows.size()), w_(n_ + m_ + 1), rows_(m_) {}

  Result<KernelOutcome> run() {
    // One test per right-hand side for its sign.
    PY_CHECK(count_work(m_));
    if (!load()) return beyond_words();

    // Phase 1: the sum of the artificial variables, every column may enter.
    if (!phase1_costs()) return beyond_words();
    PY_CHECK(iterate(n_ + m_));
    PY_TRY(infeasible, infeasible_test());
    if (infeasible) return KernelOutcome{};

    costs_live_ = false;
    PY_CHECK(drive_out());

    // Phase 2: the program's costs, only its own columns may enter.
    if (!phase2_costs()) return beyond_words();
    costs_live_ = true;
    PY_TRY(status, iterate(n_));
    if (status == SimplexStatus::Unbounded) {
      KernelOutcome out;
      out.status = SimplexStatus::Unbounded;
      out.dropped_rows = dropped_;
      return out;
    }
    return read_out();
  }

 private:
  Z* row(std::size_t k) { return cells_.data() + k * w_; }
  const Z& at(std::size_t k, std::size_t j) const { return cells_[k * w_ + j]; }
  std::size_t last() const { return w_ - 1; }

  bool load() {
    cells_.resize(m_ * w_);
    den_.resize(m_);
    sign_.assign(m_, 1);
    basis_.resize(m_);
    scratch_.row.resize(w_);
    costs_.resize(w_);
    for (std::size_t i = 0; i < m_; ++i) {
      const FormRow& source = *rq_.rows[i];
      Z* r = row(i);
      const bool negative = sgn(source.rhs) < 0;
      sign_[i] = negative ? -1 : 1;
      for (const auto& [col, v] : source.entries) {
        if (!P::load(r[col], v)) return false;
        if (negative) P::negate(r[col]);
      }
      // The artificial column holds 1, which is den / den.
      if (!P::load(r[n_ + i], source.den) || !P::load(r[last()], source.rhs) || !P::load(den_[i], source.den))
        return false;
      if (negative) P::negate(r[last()]);
      basis_[i] = n_ + i;
    }
    return true;
  }

  // The reduced costs of `cost` (a row over cost_den) against the basis.
  bool reduce_costs(const Z& cost_den) {
    costs_den_ = cost_den;
    for (std::size_t k = 0; k < rows_; ++k) {
      const Z& cb = costs_at_basis_[k];
      if (P::sign(cb) == 0) continue;
      if (!P::sub_scaled(costs_.data(), costs_den_, cb, cost_den, row(k), den_[k], w_, scratch_)) return false;
    }
    return true;
  }

  bool phase1_costs() {
    std::fill(costs_.begin(), costs_.end(), Z(0));
    for (std::size_t i = 0; i < m_; ++i) costs_[n_ + i] = 1;
    costs_at_basis_.assign(rows_, Z(1));
    return reduce_costs(Z(1));
  }

  bool phase2_costs() {
    std::fill(costs_.begin(), costs_.end(), Z(0));
    Z den;
    if (!P::load(den, rq_.cost->den)) return false;
    for (const auto& [col, v] : rq_.cost->entries)
      if (!P::load(costs_[col], v)) return false;
    costs_at_basis_.resize(rows_);
    for (std::size_t k = 0; k < rows_; ++k) costs_at_basis_[k] = costs_[basis_[k]];
    return reduce_costs(den);
  }

  // The pivot loop with its own budget of max_iter pivots.
  Result<SimplexStatus> iterate(std::size_t ncols) {
    std::vector<char> basic(n_ + m_);
    for (std::int64_t iteration = 0; iteration < rq_.max_iter; ++iteration) {
      std::fill(basic.begin(), basic.end(), 0);
      for (std::size_t col : basis_) basic[col] = 1;

      // Entering column: the first with a negative reduced cost.
      std::size_t entering = ncols;
      for (std::size_t j = 0; j < ncols; ++j) {
        if (basic[j]) continue;
        std::uint64_t terms = 0;
        for (std::size_t k = 0; k < rows_; ++k) terms += P::sign(at(k, j)) != 0 ? 1 : 0;
        // a product and an addition per term, the subtraction, the test
        PY_CHECK(count_work(2 * terms + 2));
        if (P::sign(costs_[j]) < 0) {
          entering = j;
          break;
        }
      }
      if (entering == ncols) return SimplexStatus::Optimal;

      // Leaving row: the smallest (ratio, basic column) over positive
      // entries; the rows' denominators cancel in the ratios.
      std::size_t leaving = rows_;
      for (std::size_t k = 0; k < rows_; ++k) {
        PY_CHECK(count_work(1));
        if (P::sign(at(k, entering)) <= 0) continue;
        PY_CHECK(count_work(1));
        if (leaving == rows_) {
          leaving = k;
          continue;
        }
        PY_CHECK(count_work(1));
        const int order =
            P::compare(at(k, last()), at(leaving, entering), at(leaving, last()), at(k, entering), scratch_);
        if (order < 0 || (order == 0 && basis_[k] < basis_[leaving])) leaving = k;
      }
      if (leaving == rows_) return SimplexStatus::Unbounded;
      PY_CHECK(pivot(leaving, entering));
    }
    return refuse(kIterationLimit);
  }

  Result<void> pivot(std::size_t r, std::size_t col) {
    // a division per entry of the pivot row
    PY_CHECK(count_work(w_));
    if (!P::normalise(row(r), den_[r], col, w_, scratch_)) return beyond_words();
    PY_CHECK(count_work(P::extra_work(row(r), row(r), w_)));
    scratch_.nonzero.clear();
    for (std::size_t j = 0; j < w_; ++j)
      if (P::sign(at(r, j)) != 0) scratch_.nonzero.push_back(j);
    // then a product and a subtraction per entry that eliminating a row
    // changes: with the pivot row over the denominator 1 only the entries
    // of its non-zero columns, else every entry. The bound rows of a deep
    // branch-and-bound node are such rows of few entries; counted as whole
    // rows their solves counted thirty times their time.
    const std::uint64_t changed = den_[r] == 1 ? scratch_.nonzero.size() : w_;
    std::uint64_t ops = 0;
    for (std::size_t i = 0; i < rows_; ++i)
      if (i != r && P::sign(at(i, col)) != 0) ops += 2 * changed;
    PY_CHECK(count_work(ops));
    for (std::size_t i = 0; i < rows_; ++i) {
      if (i == r || P::sign(at(i, col)) == 0) continue;
      if (!P::eliminate(row(i), den_[i], row(r), den_[r], col, w_, scratch_)) return beyond_words();
      PY_CHECK(count_work(P::extra_work(row(i), row(r), w_)));
    }
    if (costs_live_ && P::sign(costs_[col]) != 0) {
      if (!P::eliminate(costs_.data(), costs_den_, row(r), den_[r], col, w_, scratch_)) return beyond_words();
      PY_CHECK(count_work(P::extra_work(costs_.data(), row(r), w_)));
    }
    basis_[r] = col;
    return {};
  }

  // The phase-1 optimum compared with zero: every right-hand side is >= 0,
  // so the sum over artificial rows is positive when one of them is.
  Result<bool> infeasible_test() {
    std::uint64_t terms = 0;
    bool positive = false;
    for (std::size_t k = 0; k < rows_; ++k) {
      if (basis_[k] < n_) continue;
      ++terms;
      positive = positive || P::sign(at(k, last())) > 0;
    }
    PY_CHECK(count_work(terms + 1));
    return positive;
  }

  void remove_row(std::size_t i) {
    for (std::size_t k = i; k + 1 < rows_; ++k) {
      std::move(row(k + 1), row(k + 1) + w_, row(k));
      den_[k] = std::move(den_[k + 1]);
    }
    --rows_;
    basis_.erase(basis_.begin() + static_cast<std::ptrdiff_t>(i));
    ++dropped_;
  }

  // Drives every artificial variable still basic out of the basis, removing
  // the rows that have no non-zero entry among the program's columns.
  Result<void> drive_out() {
    std::size_t i = 0;
    while (i < rows_) {
      if (basis_[i] < n_) {
        ++i;
        continue;
      }
      std::size_t j = 0;
      while (j < n_ && P::sign(at(i, j)) == 0) ++j;
      if (j == n_) {
        remove_row(i);
        continue;
      }
      PY_CHECK(pivot(i, j));
      ++i;
    }
    return {};
  }

  Result<KernelOutcome> read_out() {
    KernelOutcome out;
    out.status = SimplexStatus::Optimal;
    out.x.assign(std::min(rq_.read, n_), mpq_class(0));
    out.basic_values_nonzero = true;
    for (std::size_t k = 0; k < rows_; ++k) {
      if (P::sign(at(k, last())) == 0) out.basic_values_nonzero = false;
      if (basis_[k] < out.x.size()) out.x[basis_[k]] = fraction(P::big(at(k, last())), P::big(den_[k]));
    }
    // The multipliers: y[i] = sign[i] · Σ cB[k] · T[k][n+i], which the
    // reduced cost of the artificial column n+i (cost 0) holds negated.
    out.y_all_int_zero = rows_ == 0;
    if (rq_.duals) out.y.assign(m_, mpq_class(0));
    const mpz_class den = P::big(costs_den_);
    for (std::size_t i = 0; i < m_; ++i) {
      // a product and an addition per row, then the sign
      PY_CHECK(count_work(2 * rows_ + 1));
      if (!rq_.duals || rows_ == 0) continue;
      const mpz_class num = P::big(costs_[n_ + i]);
      out.y[i] = fraction(sign_[i] < 0 ? num : mpz_class(-num), den);
    }
    out.objective = fraction(-P::big(costs_[last()]), den);

    std::vector<char> basic(n_, 0);
    for (std::size_t col : basis_) basic[col] = 1;
    out.reduced_costs_nonzero = true;
    for (std::size_t j = 0; j < n_; ++j)
      if (!basic[j] && P::sign(costs_[j]) == 0) out.reduced_costs_nonzero = false;
    out.basis = basis_;
    out.dropped_rows = dropped_;
    return out;
  }

  const KernelRequest& rq_;
  std::size_t n_, m_, w_;
  std::size_t rows_;  // rows still in the tableau
  std::vector<Z> cells_;
  std::vector<Z> den_;
  std::vector<int> sign_;
  std::vector<std::size_t> basis_;
  std::vector<Z> costs_;  // reduced costs; the last entry is minus the objective
  Z costs_den_;
  std::vector<Z> costs_at_basis_;
  bool costs_live_ = true;
  std::int64_t dropped_ = 0;
  typename P::Scratch scratch_;
};

}  // namespace

FormRow form_row(const RationalRow& row, const mpq_class& rhs) {
  FormRow out;
  out.den = rhs.get_den();
  for (const mpq_class& q : row)
    if (sgn(q) != 0) mpz_lcm(out.den.get_mpz_t(), out.den.get_mpz_t(), q.get_den_mpz_t());
  for (std::size_t j = 0; j < row.size(); ++j)
    if (sgn(row[j]) != 0) out.entries.emplace_back(j, row[j].get_num() * (out.den / row[j].get_den()));
  out.rhs = rhs.get_num() * (out.den / rhs.get_den());
  return out;
}

FormCost form_cost(const RationalRow& cost) {
  FormCost out;
  for (const mpq_class& q : cost)
    if (sgn(q) != 0) mpz_lcm(out.den.get_mpz_t(), out.den.get_mpz_t(), q.get_den_mpz_t());
  for (std::size_t j = 0; j < cost.size(); ++j)
    if (sgn(cost[j]) != 0) out.entries.emplace_back(j, cost[j].get_num() * (out.den / cost[j].get_den()));
  return out;
}

Result<KernelOutcome> run_simplex(const KernelRequest& request) {
  const std::uint64_t counter = work_counter();
  const bool hit = work_limit_hit();
  {
    Kernel<Small> small(request);
    Result<KernelOutcome> out = small.run();
    if (out || !is_beyond_words(out.error())) return out;
  }
  work_counter() = counter;
  work_limit_hit() = hit;
  Kernel<Big> big(request);
  return big.run();
}

}  // namespace tarnek::lp_detail
