// The assignment problem: the Hungarian method with potentials in exact
// arithmetic, the procedure of both assignment capabilities with its
// uniqueness test, and the check that certifies an answer by its potentials.
//
// The method runs on the matrix's decimals as 64-bit integers over one power
// of ten while every number it forms fits, and on GMP rationals otherwise;
// scaling by a positive power of ten keeps every comparison, so both give
// the same assignment and the same potentials.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"

namespace tarnek {

using namespace assignment_detail;

namespace {

// a - b and a + b into out; false when a word overflows.
bool sub(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_sub_overflow(a, b, &out); }
bool add(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_add_overflow(a, b, &out); }
bool sub(const mpq_class& a, const mpq_class& b, mpq_class& out) {
  mpq_sub(out.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  return true;
}
bool add(const mpq_class& a, const mpq_class& b, mpq_class& out) {
  mpq_add(out.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  return true;
}

// Whether a - u - v is 0: the cell is tight under the potentials.
bool tight(std::int64_t a, std::int64_t u, std::int64_t v) {
  return static_cast<__int128>(a) - u - v == 0;
}
bool tight(const mpq_class& a, const mpq_class& u, const mpq_class& v) { return a - u == v; }

template <class Num>
struct Solution {
  std::vector<std::size_t> assignment;  // the 0-based column of each row
  std::vector<Num> u, v;
};

// The method on the n x n matrix a (row-major); false when a word overflows.
template <class Num>
Result<bool> run_method(const std::vector<Num>& a, std::size_t n, Solution<Num>& out) {
  // Position 0 of the column lists is the dummy column of the row being
  // inserted; rows and columns are 1-based.
  std::vector<Num> u(n + 1, Num(0)), v(n + 1, Num(0)), slack(n + 1);
  std::vector<std::size_t> owner(n + 1, 0), prev(n + 1, 0);
  std::vector<char> finite(n + 1), visited(n + 1);
  Num d(0), delta(0);
  for (std::size_t i = 1; i <= n; ++i) {
    owner[0] = i;
    std::size_t c = 0;
    std::fill(finite.begin(), finite.end(), 0);  // every slack starts infinite
    std::fill(visited.begin(), visited.end(), 0);
    do {
      visited[c] = 1;
      const std::size_t r = owner[c];
      bool delta_finite = false;
      std::size_t next = 0;
      for (std::size_t j = 1; j <= n; ++j) {
        if (visited[j]) continue;
        if (!sub(a[(r - 1) * n + j - 1], u[r], d) || !sub(d, v[j], d)) return false;
        // A column keeps its earlier predecessor on an equal offer; among
        // equal slacks the lowest column is taken.
        if (!finite[j] || d < slack[j]) {
          slack[j] = d;
          finite[j] = 1;
          prev[j] = c;
        }
        if (!delta_finite || slack[j] < delta) {
          delta = slack[j];
          delta_finite = true;
          next = j;
        }
      }
      PY_CHECK(count_work(4 * n + 2 * (n + 1)));
      for (std::size_t j = 0; j <= n; ++j) {
        if (visited[j]) {
          if (!add(u[owner[j]], delta, u[owner[j]]) || !sub(v[j], delta, v[j])) return false;
        } else if (finite[j] && !sub(slack[j], delta, slack[j])) {
          return false;
        }
      }
      c = next;
    } while (owner[c] != 0);
    // The new row takes the first column of its path; every row on the path
    // moves to the next column.
    do {
      const std::size_t p = prev[c];
      owner[c] = owner[p];
      c = p;
    } while (c != 0);
  }
  out.assignment.assign(n, 0);
  for (std::size_t j = 1; j <= n; ++j) out.assignment[owner[j] - 1] = j - 1;
  out.u.assign(u.begin() + 1, u.end());
  out.v.assign(v.begin() + 1, v.end());
  return true;
}

// Whether the assignment is the only optimal one. Every optimal assignment
// costs Σu + Σv and so uses tight cells only; another one exists exactly when
// some rows can pass their columns round in a cycle along tight cells: row i
// taking row k's column, k the next row's, and so on back to row i.
template <class Num>
Result<bool> unique_optimum(const std::vector<Num>& a, std::size_t n, const Solution<Num>& s) {
  std::vector<std::vector<std::size_t>> next(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t j = s.assignment[k];
      if (k != i && tight(a[i * n + j], s.u[i], s.v[j])) next[i].push_back(k);
    }
  PY_CHECK(count_work(3 * n * n));
  return !assignment_detail::has_cycle(next);
}

constexpr std::string_view kNotSquare =
    "give a square matrix with at most 12 rows (add dummy rows or columns of zeros for an unbalanced problem)";

// At most 12 words of 2^58 sum within 64 bits.
constexpr std::int64_t kWordBound = std::int64_t{1} << 58;

// The float of w / 10^decimals, rounded once.
Result<double> word_float(std::int64_t w, int decimals) {
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  // An int64 converts with one rounding; below 2^53 it and 10^k (k <= 22)
  // are exact, so their quotient rounds once.
  if (decimals == 0) return static_cast<double>(w);
  if (w >= -(std::int64_t{1} << 53) && w <= (std::int64_t{1} << 53)) return static_cast<double>(w) / kTens[decimals];
  mpz_class ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
  mpq_class q(mpz_class(static_cast<long>(w)), ten);
  q.canonicalize();
  return shown_float(q);
}

Result<double> shown(const mpq_class& q, int) { return shown_float(q); }
Result<double> shown(std::int64_t w, int decimals) { return word_float(w, decimals); }

// The sum of floats as one rounding of their exact total (±infinity past
// the double range): a sum whose terms are large and cancel, or pass the
// range on the way, is as well conditioned as the total itself.
double exact_float_sum(const std::vector<double>& xs) {
  mpq_class total = 0;
  for (double x : xs) total += mpq_class(x);
  return float_or_infinity(total);
}

// The check totals the assigned entries of C and the potentials and
// compares u_i + v_j with every entry; where such a float leaves the double
// range it cannot judge the answer, so the procedure does not give one. The
// floats here are the check's own (the potentials in the minimising
// orientation, as the check turns them back).
bool check_in_range(std::span<const InputVector> C, const std::vector<std::size_t>& assignment, double optimum,
                    const std::vector<double>& u, const std::vector<double>& v, double sign) {
  const std::size_t n = assignment.size();
  std::vector<double> assigned, potentials;
  for (std::size_t i = 0; i < n; ++i) {
    assigned.push_back(C[i][assignment[i]]);
    potentials.push_back(sign * u[i]);
    for (std::size_t j = 0; j < n; ++j) {
      // -inf measures no excess; +inf and NaN cannot be judged.
      const double excess = (u[i] + v[j]) - sign * C[i][j];
      if (std::isnan(excess) || excess == std::numeric_limits<double>::infinity()) return false;
    }
  }
  for (std::size_t j = 0; j < n; ++j) potentials.push_back(sign * v[j]);
  const double total = exact_float_sum(assigned), dual_total = exact_float_sum(potentials);
  return std::isfinite(total) && std::isfinite(dual_total) && std::isfinite(optimum - total) &&
         std::isfinite(optimum - dual_total);
}

// The answer from a solution of the minimising matrix a (scaled by
// 10^decimals for words): the optimum, assignment and potentials turned back
// to the capability's sense, as floats.
template <class Num>
Result<AssignmentOut> answer_of(const AssignmentIn& in, const std::vector<Num>& a, std::size_t n,
                                const Solution<Num>& s, int decimals) {
  PY_TRY(unique, unique_optimum(a, n, s));
  Num cost(0);
  for (std::size_t i = 0; i < n; ++i) add(cost, a[i * n + s.assignment[i]], cost);
  // -q rounds to minus the float of q; + 0.0 turns -0.0 into 0.0.
  const double sign = in.maximize ? -1.0 : 1.0;
  AssignmentOut out;
  out.maximize = in.maximize;
  PY_TRY(optimum, shown(cost, decimals));
  out.optimum = sign * optimum + 0.0;
  for (std::size_t i = 0; i < n; ++i) out.assignment.push_back(static_cast<std::int64_t>(s.assignment[i]) + 1);
  out.unique = unique;
  // The check's potentials are these floats times the sign: the method's.
  std::vector<double> u, v;
  const auto show = [&](const std::vector<Num>& potentials, std::vector<double>& shown_list,
                        std::vector<double>& method) -> Result<void> {
    for (const Num& x : potentials) {
      PY_TRY(f, shown(x, decimals));
      shown_list.push_back(sign * f + 0.0);
      method.push_back(sign * shown_list.back());
    }
    return {};
  };
  PY_CHECK(show(s.u, out.dual_u, u));
  PY_CHECK(show(s.v, out.dual_v, v));
  if (!check_in_range(in.C, s.assignment, out.optimum, u, v, sign)) return beyond_float_range();
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// The procedure

Result<AssignmentOut> solve_assignment(const AssignmentIn& in) {
  const std::size_t n = in.C.size();
  if (n == 0 || n > 12) return refuse(kNotSquare);
  for (const InputVector& row : in.C)
    if (row.size() != n) return refuse(kNotSquare);
  std::vector<double> entries;
  entries.reserve(n * n);
  for (const InputVector& row : in.C)
    for (double x : row) {
      if (!std::isfinite(x)) return non_finite_number();
      entries.push_back(x);
    }
  // Minimising the negated matrix maximises.
  if (std::optional<DecimalWords> words = decimal_words(entries, kWordBound)) {
    if (in.maximize)
      for (std::int64_t& w : words->words) w = -w;
    Solution<std::int64_t> s;
    PY_TRY(fits, run_method(words->words, n, s));
    if (fits) return answer_of(in, words->words, n, s, words->decimals);
  }
  std::vector<mpq_class> exact;
  exact.reserve(n * n);
  for (double x : entries) exact.push_back(in.maximize ? mpq_class(-decimal_rational(x)) : decimal_rational(x));
  Solution<mpq_class> s;
  PY_CHECK(run_method(exact, n, s));
  return answer_of(in, exact, n, s, 0);
}

// ---------------------------------------------------------------------------
// The check

namespace {

// A relative error that rejects, where the float sums behind the compared
// values (of the given total magnitude) round by more than it: kept only when
// rounding cannot explain it, so lopsided data that cancels (1e16 + 1 - 1e16)
// is judged by its magnitude rather than by its small total.
double unless_rounding(double term, double a, double b, double magnitude) {
  if (!(term > 1e-9)) return term;
  if (std::abs(a - b) <= 64 * std::numeric_limits<double>::epsilon() * magnitude) return 0.0;
  return term;
}

// Σ |x| over the floats, plus |extra|.
double magnitude_of(const std::vector<double>& values, double extra) {
  double total = std::abs(extra);
  for (double x : values) total += std::abs(x);
  return total;
}

}  // namespace

Result<double> check_assignment(const AssignmentIn& in, const AssignmentOut& out) {
  const std::size_t n = in.C.size();
  if (n == 0) return refuse("max() arg is an empty sequence");
  std::vector<std::int64_t> columns = out.assignment;
  std::sort(columns.begin(), columns.end());
  bool permutation = columns.size() == n;
  for (std::size_t k = 0; permutation && k < n; ++k) permutation = columns[k] == static_cast<std::int64_t>(k) + 1;
  if (!permutation) return 1.0;

  // The potentials back in the minimising orientation.
  const double sign = in.maximize ? -1.0 : 1.0;
  std::vector<double> u, v;
  for (double x : out.dual_u) u.push_back(sign * x);
  for (double x : out.dual_v) v.push_back(sign * x);
  const double reported = out.optimum;
  const auto finite = [](double x) { return std::isfinite(x); };
  if (!std::isfinite(reported) || !std::all_of(u.begin(), u.end(), finite) || !std::all_of(v.begin(), v.end(), finite))
    return 1.0;
  if (u.size() < n || v.size() < n) return index_error();
  for (const InputVector& row : in.C)
    if (row.size() != n) return index_error();
  count_ops(8 * n * n + 6 * n);

  std::vector<double> assigned;
  for (std::size_t i = 0; i < n; ++i) assigned.push_back(in.C[i][static_cast<std::size_t>(out.assignment[i] - 1)]);
  const double S = exact_float_sum(assigned);
  if (!std::isfinite(S)) return beyond_float_range();
  double r = unless_rounding(rel_err(reported, S), reported, S, magnitude_of(assigned, reported));

  double m = std::abs(in.C[0][0]);
  for (const InputVector& row : in.C)
    for (double x : row) m = first_largest(m, std::abs(x));
  const double scale = first_largest(1.0, m);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const double excess = (u[i] + v[j]) - sign * in.C[i][j];
      r = first_largest(r, first_largest(0.0, excess) / scale);
    }

  std::vector<double> potentials = u;
  potentials.insert(potentials.end(), v.begin(), v.end());
  const double sum_uv = exact_float_sum(potentials);
  if (!std::isfinite(sum_uv)) return beyond_float_range();
  const double dual_total = sign * sum_uv;
  // The method's potentials lie within 3·scale of 0, so rounding is excused
  // only at that size: inflated potentials that bound every cell must not
  // hide the gap of a dearer assignment.
  const double potential_size = std::min(magnitude_of(potentials, 0.0), 8.0 * static_cast<double>(n) * scale);
  const double duality = unless_rounding(rel_err(reported, dual_total), reported, dual_total,
                                         potential_size + std::abs(reported));
  return residual_within_limit(first_largest(r, duality));
}

}  // namespace tarnek
