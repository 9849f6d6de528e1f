// The exact linear solve: Gauss-Jordan elimination on an augmented copy,
// first non-zero pivot, no tolerance.
//
// Two roads give the same result. The runtime road applies the runtime's
// operators to the boxed entries, whatever their kinds. The typed road, taken
// when every entry is an int or a Fraction, eliminates on GMP rationals and
// keeps track of which entries are still the caller's ints: the only place
// where kinds change the outcome is a division of two ints (a float), and
// there the typed road hands over to the runtime road.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek::calculus_detail {

namespace {
std::unexpected<PyError> singular() { return refuse("the system is singular"); }
}  // namespace

std::optional<Rationals> solve_exact(const RationalRows& A, const Rationals& b) {
  const std::size_t n = A.size();
  if (n == 0) return Rationals{};
  // Each row times the least common multiple of its denominators.
  std::vector<std::vector<mpz_class>> M(n, std::vector<mpz_class>(n + 1));
  mpz_class scale, t;
  for (std::size_t i = 0; i < n; ++i) {
    scale = b[i].get_den();
    for (std::size_t k = 0; k < n; ++k) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), A[i][k].get_den_mpz_t());
    for (std::size_t k = 0; k <= n; ++k) {
      const mpq_class& q = k < n ? A[i][k] : b[i];
      mpz_divexact(t.get_mpz_t(), scale.get_mpz_t(), q.get_den_mpz_t());
      M[i][k] = q.get_num() * t;
    }
  }
  count_ops(n * (n + 1));
  // Bareiss: after step k every entry below the pivot rows is a minor of
  // the matrix, and each division by the previous pivot is exact.
  mpz_class previous = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    while (p < n && sgn(M[p][k]) == 0) ++p;
    if (p == n) return std::nullopt;
    std::swap(M[p], M[k]);
    count_ops(4 * (n - k - 1) * (n - k + 1));
    for (std::size_t i = k + 1; i < n; ++i) {
      for (std::size_t j = k + 1; j <= n; ++j) {
        M[i][j] *= M[k][k];
        t = M[i][k] * M[k][j];
        M[i][j] -= t;
        mpz_divexact(M[i][j].get_mpz_t(), M[i][j].get_mpz_t(), previous.get_mpz_t());
      }
      M[i][k] = 0;
    }
    previous = M[k][k];
  }
  // Back substitution on the numerators y = D x, D the last pivot: every
  // y_i is an integer (Cramer's rule), so every division is exact.
  const mpz_class& D = M[n - 1][n - 1];
  std::vector<mpz_class> y(n);
  count_ops(n * (n + 3));
  for (std::size_t i = n; i-- > 0;) {
    y[i] = D * M[i][n];
    for (std::size_t j = i + 1; j < n; ++j) {
      t = M[i][j] * y[j];
      y[i] -= t;
    }
    mpz_divexact(y[i].get_mpz_t(), y[i].get_mpz_t(), M[i][i].get_mpz_t());
  }
  Rationals x(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = mpq_class(y[i], D);
    x[i].canonicalize();
  }
  return x;
}

namespace {

using Matrix = std::vector<std::vector<mpq_class>>;

// Which entries are still the caller's ints (int or big int); a row that
// elimination replaced holds Fractions only. Empty when every entry is a
// Fraction from the start.
using IntFlags = std::vector<std::vector<char>>;

enum class Road : std::uint8_t { Done, Singular, IntDivision };

// The elimination of the typed road on M (n rows of n + 1 entries), counted
// as the runtime's operators. Returns IntDivision, with M in an unspecified
// state, where the runtime would divide two ints.
Road eliminate(Matrix& M, IntFlags* ints, std::vector<mpq_class>& x) {
  const std::size_t n = M.size();
  const auto both_ints = [&](std::size_t r, std::size_t c, std::size_t pr, std::size_t pc) {
    return ints != nullptr && (*ints)[r][c] != 0 && (*ints)[pr][pc] != 0;
  };
  mpq_class f, product;
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t p = col;
    while (p < n && sgn(M[p][col]) == 0) ++p;
    if (p == n) return Road::Singular;
    if (p != col) {
      std::swap(M[p], M[col]);
      if (ints != nullptr) std::swap((*ints)[p], (*ints)[col]);
    }
    const mpq_class& pivot = M[col][col];
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col || sgn(M[r][col]) == 0) continue;
      if (both_ints(r, col, col, col)) return Road::IntDivision;
      count_ops(1 + 2 * (n + 1));
      f = M[r][col] / pivot;
      std::vector<mpq_class>& row = M[r];
      const std::vector<mpq_class>& prow = M[col];
      for (std::size_t k = 0; k <= n; ++k) {
        if (sgn(prow[k]) == 0) continue;  // the runtime still counts it
        product = f * prow[k];
        row[k] -= product;
      }
      if (ints != nullptr) (*ints)[r].assign(n + 1, 0);
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (both_ints(i, n, i, i)) return Road::IntDivision;
  count_ops(n);
  x.resize(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = M[i][n] / M[i][i];
  return Road::Done;
}

// The rational of an int, big int or Fraction; none for other kinds (bools
// included, which the runtime road treats by its own rules).
std::optional<mpq_class> exact_entry(const PyValue& v, bool& is_int) {
  switch (v.kind()) {
    case PyKind::Int:
      is_int = true;
      return mpq_class(mpz_class(static_cast<long>(v.get_int())));
    case PyKind::BigInt:
      is_int = true;
      return mpq_class(bigint_of(v));
    case PyKind::Fraction:
      is_int = false;
      return fraction_of(v);
    default:
      return std::nullopt;
  }
}

// The typed road's copy of the system, when A is a sequence of n sequences of
// n exact numbers and b a sequence of n exact numbers.
bool read_exact(const PyValue& A, const PyValue& b, Matrix& M, IntFlags& ints, bool& any_int) {
  if (!(A.is_list() || A.is_tuple()) || !(b.is_list() || b.is_tuple())) return false;
  const std::vector<PyValue>& rows = A.items();
  const std::vector<PyValue>& rhs = b.items();
  const std::size_t n = rows.size();
  if (rhs.size() != n) return false;
  M.assign(n, std::vector<mpq_class>(n + 1));
  ints.assign(n, std::vector<char>(n + 1, 0));
  any_int = false;
  for (std::size_t i = 0; i < n; ++i) {
    const PyValue& row = rows[i];
    if (!(row.is_list() || row.is_tuple()) || row.items().size() != n) return false;
    for (std::size_t k = 0; k <= n; ++k) {
      bool is_int = false;
      auto q = exact_entry(k < n ? row.items()[k] : rhs[i], is_int);
      if (!q) return false;
      M[i][k] = std::move(*q);
      ints[i][k] = is_int ? 1 : 0;
      any_int = any_int || is_int;
    }
  }
  return true;
}

// The runtime road: every step the runtime's operator on boxed values.
Result<PyValue> solve_boxed(const PyValue& A, const PyValue& b) {
  PY_TRY(len, py_len(A));
  const std::int64_t n = len.get_int();
  PY_TRY(pairs, py_zip({A, b}));
  std::vector<std::vector<PyValue>> M;
  for (const PyValue& pair : pairs.items()) {
    PY_TRY(row, value_iterate(pair.items()[0]));
    row.push_back(pair.items()[1]);
    M.push_back(std::move(row));
  }
  const PyValue zero(0);
  const auto at = [&](std::int64_t r, std::int64_t k) -> Result<PyValue> {
    if (r < 0 || static_cast<std::size_t>(r) >= M.size()) return index_error();
    const std::vector<PyValue>& row = M[static_cast<std::size_t>(r)];
    if (k < 0 || static_cast<std::size_t>(k) >= row.size()) return index_error();
    return row[static_cast<std::size_t>(k)];
  };
  for (std::int64_t col = 0; col < n; ++col) {
    std::int64_t p = -1;
    for (std::int64_t r = col; r < n; ++r) {
      PY_TRY(v, at(r, col));
      if (!value_equal(v, zero)) {
        p = r;
        break;
      }
    }
    if (p < 0) return singular();
    std::swap(M[static_cast<std::size_t>(p)], M[static_cast<std::size_t>(col)]);
    for (std::int64_t r = 0; r < n; ++r) {
      if (r == col) continue;
      PY_TRY(v, at(r, col));
      if (value_equal(v, zero)) continue;
      PY_TRY(pivot, at(col, col));
      PY_TRY(f, py_truediv(v, pivot));
      std::vector<PyValue> row;
      row.reserve(static_cast<std::size_t>(n) + 1);
      for (std::int64_t k = 0; k <= n; ++k) {
        PY_TRY(mine, at(r, k));
        PY_TRY(theirs, at(col, k));
        PY_TRY(product, py_mul(f, theirs));
        PY_TRY(entry, py_sub(mine, product));
        row.push_back(std::move(entry));
      }
      M[static_cast<std::size_t>(r)] = std::move(row);
    }
  }
  std::vector<PyValue> x;
  x.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    PY_TRY(top, at(i, n));
    PY_TRY(diagonal, at(i, i));
    PY_TRY(xi, py_truediv(top, diagonal));
    x.push_back(std::move(xi));
  }
  return new_list_value(std::move(x));
}

}  // namespace

Result<Rationals> solve_linear_exact(RationalRows A, Rationals b) {
  const std::size_t n = A.size();
  if (b.size() < n) return index_error();
  for (std::size_t i = 0; i < n; ++i) {
    if (A[i].size() < n) return index_error();
    A[i].resize(n);
    A[i].push_back(std::move(b[i]));
  }
  std::vector<mpq_class> x;
  if (eliminate(A, nullptr, x) == Road::Singular) return singular();
  PY_CHECK(work_within_limit());
  return x;
}

}  // namespace tarnek::calculus_detail

namespace tarnek {

using namespace calculus_detail;

Result<PyValue> solve_linear(const PyValue& A, const PyValue& b) {
  Matrix M;
  IntFlags ints;
  bool any_int = false;
  if (read_exact(A, b, M, ints, any_int)) {
    const std::uint64_t before = work_counter();
    std::vector<mpq_class> x;
    const Road road = eliminate(M, any_int ? &ints : nullptr, x);
    if (road == Road::Singular) return singular();
    if (road == Road::Done) {
      PY_CHECK(work_within_limit());
      std::vector<PyValue> out;
      out.reserve(x.size());
      for (mpq_class& q : x) out.push_back(fraction_value(std::move(q)));
      return new_list_value(std::move(out));
    }
    // The runtime road does the work again and counts it from the start.
    work_counter() = before;
  }
  return solve_boxed(A, b);
}

}  // namespace tarnek
