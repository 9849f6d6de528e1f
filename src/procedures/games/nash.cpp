// Bimatrix games: every pure-strategy equilibrium (weak best replies, exact
// ties), and the completely mixed equilibrium of a 2 x 2 game that has no
// pure one, from the indifference conditions in exact arithmetic.
#include <cstdint>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/games_core.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using games::get;
using games::max_of;
using games::strictly_inside_unit;

// The equilibrium list as runtime values: [[row, column], ...], ints.
PyValue cell_list(const std::vector<games::Cell>& cells) {
  std::vector<PyValue> out;
  out.reserve(cells.size());
  for (const auto& [row, column] : cells) out.push_back(list_of({row, column}));
  return new_list_value(std::move(out));
}

PyResult check_pure_nash_equilibria(const PyValue& inputs, const PyValue& result) {
  PY_TRY(A, get(inputs, "A"));
  PY_TRY(B, get(inputs, "B"));
  PyOr<games::Bimatrix> game = games::validate_bimatrix(A, B, 8);
  if (!game) {
    if (game.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(game.error());
  }
  PY_TRY(cells, games::_pure_ne(game->A, game->B));
  const PyValue eq = cell_list(cells);

  PY_TRY(reported_value, get(result, "equilibria"));
  PY_TRY(reported_items, value_iterate(reported_value));
  std::vector<PyValue> reported;
  reported.reserve(reported_items.size());
  for (const PyValue& item : reported_items) {
    PY_TRY(pair, unpack(item, 2));
    std::vector<PyValue> cell;
    for (const PyValue& x : pair) cell.push_back(PY_Q(py_int(PY_Q(py_round(x)))));
    reported.push_back(new_list_value(std::move(cell)));
  }
  PY_TRY(count, get(result, "count"));
  const PyValue found = static_cast<std::int64_t>(cells.size());
  if (value_equal(new_list_value(std::move(reported)), eq) && value_equal(count, found)) return PyValue(0.0);
  PY_TRY(off, py_sub(count, found));
  PY_TRY(miss, py_abs(off));
  return max_of({1.0, miss});
}

// The rows of a check's matrix input as floats, unpacked as a 2 x 2 matrix:
// a11, a12, a21, a22.
PyOr<std::vector<PyValue>> float_2x2(const PyValue& inputs, const char* key) {
  PY_TRY(matrix, get(inputs, key));
  PY_TRY(rows, unpack(matrix, 2));
  std::vector<PyValue> out;
  for (const PyValue& row : rows) {
    PY_TRY(entries, unpack(row, 2));
    for (const PyValue& x : entries) out.push_back(PY_Q(py_float(x)));
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure equilibria

PyResult pure_nash_equilibria(PyValue A, PyValue B) {
  PY_TRY(game, games::validate_bimatrix(A, B, 8));
  PY_TRY(cells, games::_pure_ne(game.A, game.B));
  std::vector<PyValue> equilibria;
  equilibria.reserve(cells.size());
  for (const auto& [row, column] : cells)
    equilibria.push_back(list_of({static_cast<double>(row), static_cast<double>(column)}));
  return dict_of({{"count", static_cast<double>(cells.size())}, {"equilibria", new_list_value(std::move(equilibria))}});
}

ProcAnswer answer_pure_nash_equilibria(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_pure_nash_equilibria);
}

// ---------------------------------------------------------------------------
// The mixed equilibrium of 2 x 2 games

PyResult mixed_nash_2x2(PyValue A, PyValue B) {
  PY_TRY(game, games::validate_bimatrix(A, B, 8));
  if (game.A.size() != 2 || game.A.front().size() != 2) return value_error("give 2 x 2 payoff matrices");
  PY_TRY(pure, games::_pure_ne(game.A, game.B));
  if (!pure.empty())
    return value_error(
        "the game has a pure-strategy equilibrium: its mixed equilibrium is not the only one (ask for the pure "
        "equilibria)");

  const mpq_class &a11 = game.A[0][0], &a12 = game.A[0][1], &a21 = game.A[1][0], &a22 = game.A[1][1];
  const mpq_class &b11 = game.B[0][0], &b12 = game.B[0][1], &b21 = game.B[1][0], &b22 = game.B[1][1];
  const mpq_class dA = a11 - a12 - a21 + a22;
  const mpq_class dB = b11 - b12 - b21 + b22;
  PY_CHECK(count_work(6));
  // Without a pure equilibrium neither denominator is 0 and both mixes lie
  // strictly inside (0, 1); the two refusals below guard that reasoning.
  if (sgn(dA) == 0 || sgn(dB) == 0) return value_error("degenerate game: no unique mixed equilibrium");

  // q makes the row player indifferent, p the column player.
  const mpq_class q = (a22 - a12) / dA;
  const mpq_class p = (b22 - b21) / dB;
  PY_CHECK(count_work(4));
  const bool inside = sgn(p) > 0 && p < 1 && sgn(q) > 0 && q < 1;
  PY_CHECK(count_work(4));
  if (!inside) return value_error("no completely mixed equilibrium");

  const mpq_class row_payoff = q * a11 + (1 - q) * a12;
  const mpq_class col_payoff = p * b11 + (1 - p) * b21;
  PY_CHECK(count_work(8));
  PY_TRY(p_float, games::shown_float(p));
  PY_TRY(q_float, games::shown_float(q));
  PY_TRY(row_float, games::shown_float(row_payoff));
  PY_TRY(col_float, games::shown_float(col_payoff));
  return dict_of({{"p_row1", p_float}, {"q_col1", q_float}, {"row_payoff", row_float}, {"col_payoff", col_float}});
}

PyResult check_mixed_nash_2x2(const PyValue& inputs, const PyValue& result) {
  PY_TRY(a, float_2x2(inputs, "A"));
  PY_TRY(b, float_2x2(inputs, "B"));
  PY_TRY(p, get(result, "p_row1"));
  PY_TRY(q, get(result, "q_col1"));
  PY_TRY(p_inside, strictly_inside_unit(p));
  if (!p_inside) return PyValue(1.0);
  PY_TRY(q_inside, strictly_inside_unit(q));
  if (!q_inside) return PyValue(1.0);
  PY_TRY(rp, get(result, "row_payoff"));
  PY_TRY(cp, get(result, "col_payoff"));
  // Each row earns the row payoff against q; each column earns the column
  // payoff against p.
  PY_TRY(row1, games::indifference_term(q, a[0], a[1], rp));
  PY_TRY(row2, games::indifference_term(q, a[2], a[3], rp));
  PY_TRY(col1, games::indifference_term(p, b[0], b[2], cp));
  PY_TRY(col2, games::indifference_term(p, b[1], b[3], cp));
  return max_of({row1, row2, col1, col2});
}

}  // namespace tarnek
