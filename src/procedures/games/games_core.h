#pragma once
// The typed exact cores that the game capabilities and their checks share:
// payoff matrices made exact, the pure-equilibrium search, the zero-sum pair
// of linear programs, and the conversions of exact results to shown floats.
// Every comparison and arithmetic step here counts against the thread's work
// limit as the runtime's operator would.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "procedures/lp/lp.h"
#include "runtime/value.h"

namespace tarnek::games {

// float(q), rounded to nearest; a value past the largest double is refused
// with "the results lie beyond the range of floating-point numbers".
PyResult shown_float(const mpq_class& q);
PyResult shown_floats(const RationalRow& row);

// The payoff matrix A (a list of rows of numbers) with every entry exact.
// Refuses, in this order: "the {name} must be a rectangular matrix" (no
// rows, an empty first row, rows of unequal length), "at most {limit}
// strategies per player", then the first entry's as_finite_number refusal
// in row-major order. A is left unchanged.
PyOr<RationalMatrix> validate_payoff_matrix(const PyValue& A, std::string_view name, std::int64_t limit);

struct Bimatrix {
  RationalMatrix A;  // the row player's payoffs
  RationalMatrix B;  // the column player's payoffs
};

// Both matrices validated ("row payoff matrix" first, then "column payoff
// matrix") and of one shape, else "the row and column payoff matrices must
// have the same shape".
PyOr<Bimatrix> validate_bimatrix(const PyValue& A, const PyValue& B, std::int64_t limit);

// A cell (row, column), both 1-based.
using Cell = std::pair<std::int64_t, std::int64_t>;

// Every cell where both players reply best (weakly: a payoff equal to its
// column's maximum in MA and to its row's maximum in MB), in row-major
// order. MA and MB have one shape. Fails only at the work limit.
PyOr<std::vector<Cell>> _pure_ne(const RationalMatrix& MA, const RationalMatrix& MB);

// The value of a matrix game and one optimal mixed strategy per player, from
// the pair of dual linear programs on the matrix shifted so that its
// smallest entry is 1. A is validated (at most 12 x 12, the LP driver's
// limit for problems a user states).
// The driver's exact simplex (two phases, Bland's rule) on the program with
// the integer rows A, right-hand sides 1 and unit costs: minimise the total
// subject to every row >= 1, or maximise it subject to every row <= 1. Gives
// the optimal point at which the driver's simplex stops, pivot for pivot.
PyOr<RationalRow> unit_program(const std::vector<std::vector<mpz_class>>& A, bool maximize);

struct ZeroSumSolution {
  mpq_class value;
  RationalRow x;  // the row player's strategy
  RationalRow y;  // the column player's strategy
};
PyOr<ZeroSumSolution> zero_sum_lp(const RationalMatrix& A);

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
// one billionth, then a reward that is not finite.
PyOr<Mdp> validate_mdp(const PyValue& R, const PyValue& T, const PyValue& gamma);

// ---------------------------------------------------------------------------
// What the checks share; they compute on runtime values, in floats.

PyResult get(const PyValue& dict, const char* key);  // dict[key]
PyResult max_of(std::vector<PyValue> values);        // max(values)
PyResult min_of(std::vector<PyValue> values);        // min(values)
// 0 < p < 1, compared as the runtime compares (the second test only when
// the first holds).
PyOr<bool> strictly_inside_unit(const PyValue& p);
// p·a + (1 - p)·b
PyResult mix(const PyValue& p, const PyValue& a, const PyValue& b);
// rel_err(mix(p, a, b), v): whether the mix p of a and b earns v. A term that
// rejects is forgiven when float rounding explains it: for p near 0 or 1
// the float 1 - p keeps few of its digits, so the mix is only as exact as
// |a| + |b|, however small v is.
PyResult indifference_term(const PyValue& p, const PyValue& a, const PyValue& b, const PyValue& v);

}  // namespace tarnek::games
