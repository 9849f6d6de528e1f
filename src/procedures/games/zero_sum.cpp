// Two-person zero-sum games: any game up to 12 x 12 as a pair of dual linear
// programs solved exactly, 2 x 2 games by the saddle-point test and the
// indifference formulas. The checks measure the reported strategies in
// floats against the game as the user stated it.
#include <cstddef>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/games_core.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace games {

PyOr<ZeroSumSolution> zero_sum_lp(const RationalMatrix& A) {
  const std::size_t m = A.size(), n = A.front().size();
  const mpq_class* low = &A[0][0];
  for (const RationalRow& row : A)
    for (const mpq_class& a : row)
      if (a < *low) low = &a;
  PY_CHECK(count_work(m * n - 1));
  const mpq_class shift = 1 - *low;

  RationalMatrix B = A;
  for (RationalRow& row : B)
    for (mpq_class& b : row) b += shift;
  PY_CHECK(count_work(m * n + 1));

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
  PY_CHECK(count_work(2 + m + n));
  return out;
}

}  // namespace games

namespace {

using games::get;
using games::max_of;
using games::min_of;
using games::strictly_inside_unit;

// The payoff matrix of a check's inputs as rows of floats.
PyOr<std::vector<std::vector<PyValue>>> float_rows(const PyValue& inputs) {
  PY_TRY(A, get(inputs, "A"));
  PY_TRY(rows, value_iterate(A));
  std::vector<std::vector<PyValue>> out;
  out.reserve(rows.size());
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    std::vector<PyValue> floats;
    floats.reserve(entries.size());
    for (const PyValue& a : entries) floats.push_back(PY_Q(py_float(a)));
    out.push_back(std::move(floats));
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Games of any size up to 12 x 12

PyResult zero_sum_game(PyValue A) {
  PY_TRY(payoffs, games::validate_payoff_matrix(A, "payoff matrix", 12));
  PY_TRY(solution, games::zero_sum_lp(payoffs));
  PY_TRY(value, games::shown_float(solution.value));
  PY_TRY(x, games::shown_floats(solution.x));
  PY_TRY(y, games::shown_floats(solution.y));
  return dict_of({{"value", value}, {"row_strategy_example", x}, {"col_strategy_example", y}});
}

PyResult check_zero_sum_game(const PyValue& inputs, const PyValue& result) {
  PY_TRY(A, float_rows(inputs));
  if (A.empty()) return index_error();
  const std::size_t m = A.size(), n = A.front().size();
  PY_TRY(x_value, get(result, "row_strategy_example"));
  PY_TRY(y_value, get(result, "col_strategy_example"));
  PY_TRY(v, get(result, "value"));
  PY_TRY(x, value_iterate(x_value));
  if (x.size() != m) return PyValue(1.0);
  PY_TRY(y, value_iterate(y_value));
  if (y.size() != n) return PyValue(1.0);

  std::vector<PyValue> magnitudes{1.0};
  for (const auto& row : A)
    for (const PyValue& a : row) magnitudes.push_back(PY_Q(py_abs(a)));
  PY_TRY(s, max_of(std::move(magnitudes)));

  std::vector<PyValue> defects;
  for (const PyValue& strategy : {x_value, y_value}) {
    PY_TRY(total, py_sum(strategy));
    PY_TRY(off, py_sub(total, 1));
    defects.push_back(PY_Q(py_abs(off)));
  }
  for (const std::vector<PyValue>* strategy : {&x, &y})
    for (const PyValue& p : *strategy) {
      PY_TRY(negated, py_neg(p));
      defects.push_back(PY_Q(max_of({0.0, negated})));
    }
  PY_TRY(P, max_of(std::move(defects)));

  // What x secures against each column, and what y concedes to each row.
  std::vector<PyValue> column_payoffs;
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<PyValue> terms;
    for (std::size_t i = 0; i < m; ++i) terms.push_back(PY_Q(py_mul(x[i], A[i][j])));
    column_payoffs.push_back(PY_Q(py_sum(new_list_value(std::move(terms)))));
  }
  PY_TRY(g_row, min_of(std::move(column_payoffs)));
  std::vector<PyValue> row_payoffs;
  for (std::size_t i = 0; i < m; ++i) {
    std::vector<PyValue> terms;
    for (std::size_t j = 0; j < n; ++j) terms.push_back(PY_Q(py_mul(A[i][j], y[j])));
    row_payoffs.push_back(PY_Q(py_sum(new_list_value(std::move(terms)))));
  }
  PY_TRY(g_col, max_of(std::move(row_payoffs)));

  PY_TRY(row_shortfall, py_sub(v, g_row));
  PY_TRY(row_gap, max_of({0.0, row_shortfall}));
  PY_TRY(col_shortfall, py_sub(g_col, v));
  PY_TRY(col_gap, max_of({0.0, col_shortfall}));
  PY_TRY(row_term, py_truediv(row_gap, s));
  PY_TRY(col_term, py_truediv(col_gap, s));
  return max_of({P, row_term, col_term});
}

// ---------------------------------------------------------------------------
// 2 x 2 games

PyResult zero_sum_2x2(PyValue A) {
  PY_TRY(payoffs, games::validate_payoff_matrix(A, "payoff matrix", 12));
  if (payoffs.size() != 2 || payoffs.front().size() != 2)
    return value_error("give a 2 x 2 payoff matrix (use the general zero-sum game capability otherwise)");
  const mpq_class &a = payoffs[0][0], &b = payoffs[0][1], &c = payoffs[1][0], &d = payoffs[1][1];

  const mpq_class& low_1 = b < a ? b : a;
  const mpq_class& low_2 = d < c ? d : c;
  const mpq_class& maximin = low_1 < low_2 ? low_2 : low_1;
  const mpq_class& high_1 = a < c ? c : a;
  const mpq_class& high_2 = b < d ? d : b;
  const mpq_class& minimax = high_2 < high_1 ? high_2 : high_1;
  PY_CHECK(count_work(6));
  if (maximin == minimax) {
    PY_TRY(value, games::shown_float(maximin));
    return dict_of({{"value", value}, {"saddle_point", "yes"}});
  }

  // Without a saddle point one diagonal dominates the other, so D != 0.
  const mpq_class D = a + d - b - c;
  const mpq_class value = (a * d - b * c) / D;
  const mpq_class p = (d - c) / D;
  const mpq_class q = (d - b) / D;
  PY_CHECK(count_work(11));
  PY_TRY(value_float, games::shown_float(value));
  PY_TRY(p_float, games::shown_float(p));
  PY_TRY(q_float, games::shown_float(q));
  return dict_of({{"value", value_float}, {"p_row1", p_float}, {"q_col1", q_float}, {"saddle_point", "no"}});
}

PyResult check_zero_sum_2x2(const PyValue& inputs, const PyValue& result) {
  PY_TRY(A, float_rows(inputs));
  if (A.size() < 2) return index_error();
  PY_TRY(top, unpack(new_list_value(A[0]), 2));
  PY_TRY(bottom, unpack(new_list_value(A[1]), 2));
  const PyValue &a = top[0], &b = top[1], &c = bottom[0], &d = bottom[1];
  PY_TRY(v, get(result, "value"));

  PY_TRY(top_min, min_of({a, b}));
  PY_TRY(bottom_min, min_of({c, d}));
  PY_TRY(lo, max_of({top_min, bottom_min}));
  PY_TRY(left_max, max_of({a, c}));
  PY_TRY(right_max, max_of({b, d}));
  PY_TRY(hi, min_of({left_max, right_max}));
  PY_TRY(saddle, call_method(result, "get", {"saddle_point"}));
  if (value_equal(saddle, PyValue("yes"))) {
    if (!value_equal(lo, hi)) return PyValue(1.0);
    PY_TRY(lo_error, rel_err(v, lo));
    PY_TRY(hi_error, rel_err(v, hi));
    return max_of({lo_error, hi_error});
  }

  PY_TRY(has_p, py_in(result, PyValue("p_row1")));
  if (value_equal(lo, hi) || !has_p) return PyValue(1.0);
  PY_TRY(p, get(result, "p_row1"));
  PY_TRY(q, get(result, "q_col1"));
  PY_TRY(p_inside, strictly_inside_unit(p));
  if (!p_inside) return PyValue(1.0);
  PY_TRY(q_inside, strictly_inside_unit(q));
  if (!q_inside) return PyValue(1.0);
  // The row player's mix earns v against either column; the column
  // player's concedes v against either row.
  PY_TRY(left, games::indifference_term(p, a, c, v));
  PY_TRY(right, games::indifference_term(p, b, d, v));
  PY_TRY(top_row, games::indifference_term(q, a, b, v));
  PY_TRY(bottom_row, games::indifference_term(q, c, d, v));
  return max_of({left, right, top_row, bottom_row});
}

}  // namespace tarnek
