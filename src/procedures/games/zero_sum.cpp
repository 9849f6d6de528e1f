// Two-person zero-sum games: any game up to 12 x 12 as a pair of dual linear
// programs solved exactly, 2 x 2 games by the saddle-point test and the
// indifference formulas. The checks measure the reported strategies in
// floats against the game as the user stated it.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/internal.h"

namespace tarnek::games_detail {

Result<ZeroSumSolution> zero_sum_lp(const RationalMatrix& A) {
  const std::size_t m = A.size(), n = A.front().size();
  const mpq_class* low = &A[0][0];
  for (const RationalRow& row : A)
    for (const mpq_class& a : row)
      if (a < *low) low = &a;
  count_ops(m * n - 1);
  const mpq_class shift = 1 - *low;

  RationalMatrix B = A;
  for (RationalRow& row : B)
    for (mpq_class& b : row) b += shift;
  count_ops(m * n + 1);

  // Both programs are solved on B scaled by the common denominator L of its
  // entries: scaling every payoff by a positive constant scales the
  // programs' points by its inverse and leaves every pivot of the simplex
  // as it is, so the strategies below are the ones the unscaled programs
  // give.
  mpz_class L = 1;
  for (const RationalRow& row : B)
    for (const mpq_class& b : row) mpz_lcm(L.get_mpz_t(), L.get_mpz_t(), b.get_den_mpz_t());
  std::vector<std::vector<mpz_class>> rows(m, std::vector<mpz_class>(n)), columns(n, std::vector<mpz_class>(m));
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      mpz_divexact(rows[i][j].get_mpz_t(), L.get_mpz_t(), B[i][j].get_den_mpz_t());
      rows[i][j] *= B[i][j].get_num();
      columns[j][i] = rows[i][j];
    }

  // Row program: minimise the total of u subject to u·B[., j] >= 1 for every
  // column j. Column program: maximise the total of w subject to B[i, .]·w
  // <= 1 for every row i.
  PY_TRY(u, unit_program(columns, false));
  PY_TRY(w, unit_program(rows, true));

  // Both optima are 1/v for the shifted game's value v; scaling both
  // solutions by v (from the row program) gives probability vectors.
  mpq_class total = 0;
  for (const mpq_class& x : u) total += x;
  const mpq_class v = 1 / (L * total);
  ZeroSumSolution out;
  out.value = v - shift;
  const mpq_class scale = L * v;
  out.x = std::move(u);
  for (mpq_class& x : out.x) x *= scale;
  out.y = std::move(w);
  for (mpq_class& y : out.y) y *= scale;
  count_ops(2 + m + n);
  return out;
}

}  // namespace tarnek::games_detail

namespace tarnek {

using namespace games_detail;

// ---------------------------------------------------------------------------
// Games of any size up to 12 x 12

Result<ZeroSumGameOut> zero_sum_game(const PayoffIn& in) {
  PY_TRY(payoffs, validate_payoff_matrix(in.A, "payoff matrix", 12));
  PY_TRY(solution, zero_sum_lp(payoffs));
  PY_TRY(value, shown_floats({solution.value}));
  PY_TRY(x, shown_floats(solution.x));
  PY_TRY(y, shown_floats(solution.y));
  return ZeroSumGameOut{value.front(), std::move(x), std::move(y)};
}

Result<double> check_zero_sum_game(const PayoffIn& in, const ZeroSumGameOut& out) {
  const auto& A = in.A;
  if (A.empty()) return index_error();
  const std::size_t m = A.size(), n = A.front().size();
  const std::vector<double>& x = out.row_strategy_example;
  const std::vector<double>& y = out.col_strategy_example;
  if (x.size() != m || y.size() != n) return 1.0;

  double s = 1.0;
  for (const InputVector& row : A)
    for (double a : row)
      if (s < std::fabs(a)) s = std::fabs(a);
  count_ops(m * n);

  std::vector<double> defects;
  defects.reserve(2 + m + n);
  for (const std::vector<double>* strategy : {&x, &y}) {
    FloatSum total;
    for (double p : *strategy) total.add(p);
    defects.push_back(std::fabs(total.value() - 1));
  }
  count_ops(2);
  for (const std::vector<double>* strategy : {&x, &y})
    for (double p : *strategy) defects.push_back(largest({0.0, -p}));
  const double P = largest(defects);

  // What x secures against each column, and what y concedes to each row.
  std::vector<double> column_payoffs(n), row_payoffs(m);
  for (std::size_t j = 0; j < n; ++j) {
    FloatSum total;
    for (std::size_t i = 0; i < m; ++i) total.add(x[i] * A[i][j]);
    column_payoffs[j] = total.value();
  }
  for (std::size_t i = 0; i < m; ++i) {
    FloatSum total;
    for (std::size_t j = 0; j < n; ++j) total.add(A[i][j] * y[j]);
    row_payoffs[i] = total.value();
  }
  count_ops(2 * m * n);
  const double g_row = smallest(column_payoffs), g_col = largest(row_payoffs);

  // max(0.0, gap) for each, and the largest term; a value that is no number
  // leaves a term that is none, and the residual with it.
  const double row_gap = worst({0.0, out.value - g_row}), col_gap = worst({0.0, g_col - out.value});
  count_ops(8);
  return residual_within_limit(worst({P, row_gap / s, col_gap / s}));
}

// ---------------------------------------------------------------------------
// 2 x 2 games

Result<ZeroSum2x2Out> zero_sum_2x2(const PayoffIn& in) {
  PY_TRY(payoffs, validate_payoff_matrix(in.A, "payoff matrix", 12));
  if (payoffs.size() != 2 || payoffs.front().size() != 2)
    return refuse("give a 2 x 2 payoff matrix (use the general zero-sum game capability otherwise)");
  const mpq_class &a = payoffs[0][0], &b = payoffs[0][1], &c = payoffs[1][0], &d = payoffs[1][1];

  const mpq_class& low_1 = b < a ? b : a;
  const mpq_class& low_2 = d < c ? d : c;
  const mpq_class& maximin = low_1 < low_2 ? low_2 : low_1;
  const mpq_class& high_1 = a < c ? c : a;
  const mpq_class& high_2 = b < d ? d : b;
  const mpq_class& minimax = high_2 < high_1 ? high_2 : high_1;
  count_ops(6);
  ZeroSum2x2Out out;
  if (maximin == minimax) {
    PY_TRY(value, shown_floats({maximin}));
    out.value = value.front();
    out.saddle_point = true;
    return out;
  }

  // Without a saddle point one diagonal dominates the other, so D != 0.
  const mpq_class D = a + d - b - c;
  count_ops(11);
  PY_TRY(shown, shown_floats({(a * d - b * c) / D, (d - c) / D, (d - b) / D}));
  out.value = shown[0];
  out.p_row1 = shown[1];
  out.q_col1 = shown[2];
  return out;
}

Result<double> check_zero_sum_2x2(const PayoffIn& in, const ZeroSum2x2Out& out) {
  const auto& A = in.A;
  if (A.size() < 2 || A[0].size() != 2 || A[1].size() != 2) return index_error();
  Result<RationalMatrix> payoffs = validate_payoff_matrix(A, "payoff matrix", 12);
  if (!payoffs) return refused_residual(std::move(payoffs.error()));
  // The game as the procedure has it: exact.
  const mpq_class &a = (*payoffs)[0][0], &b = (*payoffs)[0][1], &c = (*payoffs)[1][0], &d = (*payoffs)[1][1];
  const double v = out.value;

  const mpq_class& lo = std::max(std::min(a, b), std::min(c, d));
  const mpq_class& hi = std::min(std::max(a, c), std::max(b, d));
  count_ops(6);
  if (out.saddle_point) {
    if (lo != hi) return residual_within_limit(1.0);
    return residual_within_limit(rel_err_exact(v, lo));
  }

  if (lo == hi || !out.p_row1) return residual_within_limit(1.0);
  if (!out.q_col1) return key_error("q_col1");
  // The row player's mix p equalises the columns (column 1 earns p a +
  // (1 - p) c, column 2 p b + (1 - p) d), the column player's q the rows;
  // each lies strictly inside (0, 1) as the exact number it is, and its
  // float is its rounding, which may be 0.0 or 1.0.
  const std::optional<mpq_class> p = equalising_mix(a - b, c - d);
  const std::optional<mpq_class> q = equalising_mix(a - c, b - d);
  if (!p || !q || !std::isfinite(*out.p_row1) || !std::isfinite(*out.q_col1)) return residual_within_limit(1.0);
  // The reported mixes; the row player's mix earns v against either column,
  // the column player's concedes v against either row.
  return residual_within_limit(
      worst({rel_err_exact(*out.p_row1, *p), rel_err_exact(*out.q_col1, *q), rel_err_exact(v, mixed_payoff(*p, a, c)),
             rel_err_exact(v, mixed_payoff(*p, b, d)), rel_err_exact(v, mixed_payoff(*q, a, b)),
             rel_err_exact(v, mixed_payoff(*q, c, d))}));
}

}  // namespace tarnek
