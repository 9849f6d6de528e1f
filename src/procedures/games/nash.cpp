// Bimatrix games: every pure-strategy equilibrium (weak best replies, exact
// ties), and the completely mixed equilibrium of a 2 x 2 game that has no
// pure one, from the indifference conditions in exact arithmetic.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/internal.h"

namespace tarnek {

using namespace games_detail;

// ---------------------------------------------------------------------------
// Pure equilibria

Result<PureNashOut> pure_nash_equilibria(const BimatrixIn& in) {
  PY_TRY(game, validate_bimatrix(in.A, in.B, 8));
  const std::vector<Cell> cells = _pure_ne(game.A, game.B);
  PY_CHECK(work_within_limit());
  PureNashOut out;
  out.count = static_cast<double>(cells.size());
  out.equilibria.reserve(cells.size());
  for (const auto& [row, column] : cells)
    out.equilibria.push_back({static_cast<double>(row), static_cast<double>(column)});
  return out;
}

Result<double> check_pure_nash_equilibria(const BimatrixIn& in, const PureNashOut& out) {
  Result<Bimatrix> game = validate_bimatrix(in.A, in.B, 8);
  if (!game) return refused_residual(std::move(game.error()));
  const std::vector<Cell> cells = _pure_ne(game->A, game->B);

  // Each reported number rounded to the nearest whole number (halves to
  // even), as round() takes it; every pair is read before the lists are
  // compared.
  bool same = out.equilibria.size() == cells.size();
  for (std::size_t k = 0; k < out.equilibria.size(); ++k) {
    const std::vector<double>& pair = out.equilibria[k];
    if (pair.size() != 2) return refuse("unpack");
    for (double x : pair) {
      if (std::isnan(x)) return refuse("cannot convert float NaN to integer");
      if (std::isinf(x)) return overflow_error();
    }
    same = same && std::nearbyint(pair[0]) == static_cast<double>(cells[k].first) &&
           std::nearbyint(pair[1]) == static_cast<double>(cells[k].second);
  }
  const auto found = static_cast<double>(cells.size());
  if (same && out.count == found) return residual_within_limit(0.0);
  count_ops(1);
  return residual_within_limit(largest({1.0, std::fabs(out.count - found)}));
}

// ---------------------------------------------------------------------------
// The mixed equilibrium of 2 x 2 games

Result<MixedNashOut> mixed_nash_2x2(const BimatrixIn& in) {
  PY_TRY(game, validate_bimatrix(in.A, in.B, 8));
  if (game.A.size() != 2 || game.A.front().size() != 2) return refuse("give 2 x 2 payoff matrices");
  if (!_pure_ne(game.A, game.B).empty())
    return refuse(
        "the game has a pure-strategy equilibrium: its mixed equilibrium is not the only one (ask for the pure "
        "equilibria)");

  const mpq_class &a11 = game.A[0][0], &a12 = game.A[0][1], &a21 = game.A[1][0], &a22 = game.A[1][1];
  const mpq_class &b11 = game.B[0][0], &b12 = game.B[0][1], &b21 = game.B[1][0], &b22 = game.B[1][1];
  const mpq_class dA = a11 - a12 - a21 + a22;
  const mpq_class dB = b11 - b12 - b21 + b22;
  count_ops(6);
  // Without a pure equilibrium neither denominator is 0 and both mixes lie
  // strictly inside (0, 1); the two refusals below guard that reasoning.
  if (sgn(dA) == 0 || sgn(dB) == 0) return refuse("degenerate game: no unique mixed equilibrium");

  // q makes the row player indifferent, p the column player.
  const mpq_class q = (a22 - a12) / dA;
  const mpq_class p = (b22 - b21) / dB;
  count_ops(8);
  if (!(sgn(p) > 0 && p < 1 && sgn(q) > 0 && q < 1)) return refuse("no completely mixed equilibrium");

  count_ops(8);
  PY_TRY(shown, shown_floats({p, q, q * a11 + (1 - q) * a12, p * b11 + (1 - p) * b21}));
  return MixedNashOut{shown[0], shown[1], shown[2], shown[3]};
}

Result<double> check_mixed_nash_2x2(const BimatrixIn& in, const MixedNashOut& out) {
  for (std::span<const InputVector> M : {in.A, in.B})
    if (M.size() != 2 || M[0].size() != 2 || M[1].size() != 2) return refuse("unpack");
  Result<Bimatrix> game = validate_bimatrix(in.A, in.B, 8);
  if (!game) return refused_residual(std::move(game.error()));
  const mpq_class &a11 = game->A[0][0], &a12 = game->A[0][1], &a21 = game->A[1][0], &a22 = game->A[1][1];
  const mpq_class &b11 = game->B[0][0], &b12 = game->B[0][1], &b21 = game->B[1][0], &b22 = game->B[1][1];
  // The mixes that make the other player indifferent, in the procedure's
  // exact arithmetic: q between the rows (row 1 earns q a11 + (1 - q) a12,
  // row 2 q a21 + (1 - q) a22), p between the columns. Each must lie
  // strictly inside (0, 1) as the exact number it is; its float is then
  // its rounding, which may be 0.0 or 1.0.
  const std::optional<mpq_class> q = equalising_mix(a11 - a21, a12 - a22);
  const std::optional<mpq_class> p = equalising_mix(b11 - b12, b21 - b22);
  if (!p || !q || !std::isfinite(out.p_row1) || !std::isfinite(out.q_col1)) return residual_within_limit(1.0);
  // The reported mixes, and each row and each column earning its player's
  // reported payoff against the other's mix.
  return residual_within_limit(worst({rel_err_exact(out.p_row1, *p), rel_err_exact(out.q_col1, *q),
                                      rel_err_exact(out.row_payoff, mixed_payoff(*q, a11, a12)),
                                      rel_err_exact(out.row_payoff, mixed_payoff(*q, a21, a22)),
                                      rel_err_exact(out.col_payoff, mixed_payoff(*p, b11, b21)),
                                      rel_err_exact(out.col_payoff, mixed_payoff(*p, b12, b22))}));
}

}  // namespace tarnek
