#pragma once
// The games and Markov-decision capabilities, their checks and answer
// functions; the family's rows and tests read this header. Procedures take
// their arguments over, in the order the dispatcher passes them.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// Zero-sum games: any size up to 12 x 12 by a pair of linear programs, and
// 2 x 2 games by the saddle-point test and the indifference formulas.
PyResult zero_sum_game(PyValue A);
PyResult check_zero_sum_game(const PyValue& inputs, const PyValue& result);
PyResult zero_sum_2x2(PyValue A);
PyResult check_zero_sum_2x2(const PyValue& inputs, const PyValue& result);

// Bimatrix games: every pure equilibrium, and the completely mixed
// equilibrium of a 2 x 2 game without one.
PyResult pure_nash_equilibria(PyValue A, PyValue B);
ProcAnswer answer_pure_nash_equilibria(PyResult outcome, const InputMap& inputs);
PyResult mixed_nash_2x2(PyValue A, PyValue B);
PyResult check_mixed_nash_2x2(const PyValue& inputs, const PyValue& result);

// Discounted Markov decision processes by exact policy iteration.
PyResult mdp_discounted(PyValue R, PyValue T, PyValue gamma);
PyResult check_mdp_discounted(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
