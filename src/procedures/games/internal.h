#pragma once
// What the family's sources share: payoff matrices and Markov decision
// processes made exact, the pure-equilibrium search, the zero-sum pair of
// linear programs, and the float pieces of the checks.
//
// The exact cores count their comparisons and arithmetic as the runtime's
// operators would; the counts never fail, and a procedure reports a limit
// crossed on the way through refuse() or work_within_limit()
// (capability/float_core.h, wide.h), so a run past the thread's limit ends
// with the work-limit failure wherever the limit falls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
#include "capability/typed.h"
#include "procedures/lp/lp.h"

namespace tarnek::games_detail {

// A row of input numbers made exact (each its shortest decimal), refusing
// the first that is not finite with "every number must be finite".
Result<RationalRow> exact_row(const InputVector& row);

// The payoff matrix A with every entry exact. Refuses, in this order: "the
// {name} must be a rectangular matrix" (no rows, an empty first row, rows of
// unequal length), "at most {limit} strategies per player", then the first
// entry that is not finite, in row-major order.
Result<RationalMatrix> validate_payoff_matrix(std::span<const InputVector> A, std::string_view name,
                                              std::int64_t limit);

struct Bimatrix {
  RationalMatrix A;  // the row player's payoffs
  RationalMatrix B;  // the column player's payoffs
};

// Both matrices validated ("row payoff matrix" first, then "column payoff
// matrix") and of one shape, else "the row and column payoff matrices must
// have the same shape".
Result<Bimatrix> validate_bimatrix(std::span<const InputVector> A, std::span<const InputVector> B, std::int64_t limit);

// A cell (row, column), both 1-based.
using Cell = std::pair<std::int64_t, std::int64_t>;

// Every cell where both players reply best (weakly: a payoff equal to its
// column's maximum in MA and to its row's maximum in MB), in row-major
// order. MA and MB have one shape.
std::vector<Cell> _pure_ne(const RationalMatrix& MA, const RationalMatrix& MB);

// The driver's exact simplex (two phases, Bland's rule) on the program with
// the integer rows A, right-hand sides 1 and unit costs: minimise the total
// subject to every row >= 1, or maximise it subject to every row <= 1. Gives
// the optimal point at which the driver's simplex stops, pivot for pivot.
Result<RationalRow> unit_program(const std::vector<std::vector<mpz_class>>& A, bool maximize);

// The value of a matrix game and one optimal mixed strategy per player, from
// the pair of dual linear programs on the matrix shifted so that its
// smallest entry is 1. A is validated (at most 12 x 12, the LP driver's
// limit for problems a user states).
struct ZeroSumSolution {
  mpq_class value;
  RationalRow x;  // the row player's strategy
  RationalRow y;  // the column player's strategy
};
Result<ZeroSumSolution> zero_sum_lp(const RationalMatrix& A);

// A Markov decision process made exact: rewards R (S rows of A actions), the
// transition rows T (row s·A + a for state s and action a, each rescaled to
// sum to exactly 1), the discount factor.
struct Mdp {
  RationalMatrix R;
  RationalMatrix T;
  mpq_class gamma;
  std::size_t S = 0, A = 0;
};

// Refuses, in this order: a gamma that is not finite ("every input must be a
// finite number") or not strictly between 0 and 1, rewards of the wrong
// shape (1 to 10 states, 1 to 5 actions), transitions of the wrong shape,
// the first transition row that is not probabilities summing to 1 within
// one billionth (an entry that is not finite: "every number must be
// finite"), then a reward that is not finite.
Result<Mdp> validate_mdp(std::span<const InputVector> R, std::span<const InputVector> T, double gamma);

// The floats a procedure shows of its exact results, once its work so far is
// within the thread's limit: float() of each, in order, and the range
// refusal at the first that has no double.
Result<std::vector<double>> shown_floats(const RationalRow& row);

// ---------------------------------------------------------------------------
// What the checks share; they compute in floats, counted as the runtime's
// operators.

// The mix x of a player's first strategy that makes the opponent
// indifferent between two replies whose payoff gap is x·gap_if_first +
// (1 - x)·gap_if_second: the gap's root, exact, when it lies strictly inside
// (0, 1) (the gaps at x = 1 and x = 0 of strictly opposite signs); nothing
// otherwise. The checks of the 2 x 2 games test the mixes so, in the
// procedure's exact arithmetic: a mix of 1 - 1e-17 is shown as the float
// 1.0, its correct rounding, and is still a mix.
std::optional<mpq_class> equalising_mix(const mpq_class& gap_if_first, const mpq_class& gap_if_second);
// x·first + (1 - x)·second, exact.
mpq_class mixed_payoff(const mpq_class& x, const mpq_class& first, const mpq_class& second);
// rel_err of a reported float against float() of an exact value.
double rel_err_exact(double reported, const mpq_class& exact);

}  // namespace tarnek::games_detail
