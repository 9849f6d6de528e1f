// Payoff matrices made exact, bimatrix games and the search for pure
// equilibria, which every game capability builds on, and the float pieces
// the checks share.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/games/internal.h"

namespace tarnek::games_detail {

// Turns payoffs given as doubles into exact rationals, searches them for pure equilibria and
// converts exact results back to doubles. A matrix is checked for shape, then size, and only then
// converted row by row, so an oversized matrix holding a NaN is refused for its size. The first
// refusal is handed back unchanged and no partial matrix escapes. The equilibrium search relies on
// those checks, since it reads the first row and column without testing for emptiness.
Result<RationalRow> exact_row(const InputVector& row) {
  RationalRow out;
  out.reserve(row.size());
  for (double x : row) {
    if (!std::isfinite(x)) return refuse("every number must be finite");
    out.push_back(decimal_rational(x));
  }
  return out;
}

Result<RationalMatrix> validate_payoff_matrix(std::span<const InputVector> A, std::string_view name,
                                              std::int64_t limit) {
  // Emptiness is tested first because the later front() calls need a first row, and callers read
  // the first entry.
  bool rectangular = !A.empty() && !A.front().empty();
  for (std::size_t i = 1; rectangular && i < A.size(); ++i) rectangular = A[i].size() == A.front().size();
  if (!rectangular) return refuse("the " + std::string(name) + " must be a rectangular matrix");

  const auto m = static_cast<std::int64_t>(A.size()), n = static_cast<std::int64_t>(A.front().size());
  // Counts the comparisons the next line makes: its second test runs only when the first one
  // passes.
  count_ops(limit < m ? 1 : 2);
  if (limit < m || limit < n) return refuse("at most " + std::to_string(limit) + " strategies per player");

  RationalMatrix out;
  out.reserve(A.size());
  for (const InputVector& row : A) {
    Result<RationalRow> exact = exact_row(row);
    if (!exact) return std::unexpected(std::move(exact.error()));
    out.push_back(std::move(*exact));
  }
  return out;
}

Result<Bimatrix> validate_bimatrix(std::span<const InputVector> A, std::span<const InputVector> B, std::int64_t limit) {
  PY_TRY(row_payoffs, validate_payoff_matrix(A, "row payoff matrix", limit));
  PY_TRY(col_payoffs, validate_payoff_matrix(B, "column payoff matrix", limit));
  if (row_payoffs.size() != col_payoffs.size() || row_payoffs.front().size() != col_payoffs.front().size())
    return refuse("the row and column payoff matrices must have the same shape");
  return Bimatrix{std::move(row_payoffs), std::move(col_payoffs)};
}

// Both matrices must be non-empty and of one shape. Ties count as best replies: MA {{2, 0}, {2,
// 1}} with MB {{3, 3}, {0, 1}} gives (1, 1) and (2, 2), numbered from 1 in row order.
std::vector<Cell> _pure_ne(const RationalMatrix& MA, const RationalMatrix& MB) {
  const std::size_t m = MA.size(), n = MA.front().size();
  std::vector<Cell> out;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // The column's maximum in MA, the row's in MB: one comparison for
      // each value after the first, as max() counts.
      const mpq_class* best = &MA[0][j];
      for (std::size_t k = 1; k < m; ++k)
        if (*best < MA[k][j]) best = &MA[k][j];
      count_ops(m - 1);
      if (MA[i][j] != *best) continue;
      best = &MB[i][0];
      for (std::size_t k = 1; k < n; ++k)
        if (*best < MB[i][k]) best = &MB[i][k];
      count_ops(n - 1);
      if (MB[i][j] == *best) out.emplace_back(static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(j + 1));
    }
  }
  return out;
}

Result<std::vector<double>> shown_floats(const RationalRow& row) {
  // Stops before any conversion if the exact work already done has passed the limit.
  PY_CHECK(work_within_limit());
  std::vector<double> out;
  out.reserve(row.size());
  for (const mpq_class& q : row) {
    const Result<double> x = shown_float(q);
    if (!x) return std::unexpected(x.error());
    out.push_back(*x);
  }
  return out;
}

// Gaps of strictly opposite sign keep the denominator non-zero and the weight strictly between 0
// and 1. Gaps 2 and -1 give -1 / (-1 - 2) = 1/3, and 1/3 · 2 + 2/3 · (-1) = 0. A zero gap yields
// nullopt.
std::optional<mpq_class> equalising_mix(const mpq_class& gap_if_first, const mpq_class& gap_if_second) {
  count_ops(4);
  if (!(sgn(gap_if_first) * sgn(gap_if_second) < 0)) return std::nullopt;
  return gap_if_second / (gap_if_second - gap_if_first);
}

mpq_class mixed_payoff(const mpq_class& x, const mpq_class& first, const mpq_class& second) {
  count_ops(4);
  return x * first + (1 - x) * second;
}

double rel_err_exact(double reported, const mpq_class& exact) { return rel_err(reported, float_or_infinity(exact)); }

}  // namespace tarnek::games_detail
