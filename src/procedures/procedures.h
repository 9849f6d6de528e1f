#pragma once
// The procedures of the model's capabilities, their checks and their answer
// functions, family by family. Add each declaration with the capability's
// row in model/dispatch_table.cpp.
//
// Procedures take their arguments as runtime values in the pack's order
// (then the row's literal) and return the result dict or a PyError; a Value
// error is the capability's refusal. Check shapes and the answer wrapper:
// model/answer.h; shared helpers (rel_err, as_finite_number, ...):
// model/helpers.h.
#include "engine/input_value.h"
#include "engine/model.h"
#include "procedures/lp.h"
#include "runtime/value.h"

namespace tarnek {

// --- Linear and integer programming -----------------------------------------

// linear_program, lp_shadow_prices, integer_program, lp_two_variable_graphical,
// their checks and the LP driver they share: procedures/lp.h.

// --- Network optimisation ---------------------------------------------------

// --- Assignment, transportation and minimum-cost flow -----------------------

// --- Combinatorial optimisation ---------------------------------------------

// --- Inventory and lot sizing -----------------------------------------------

PyResult eoq(PyValue D, PyValue S, PyValue H);
ProcAnswer answer_eoq(PyResult outcome, const InputMap& inputs);

// --- Queueing ---------------------------------------------------------------

// --- Scheduling and project planning ----------------------------------------

// --- Multi-criteria decisions -----------------------------------------------

// --- Games and Markov decisions ---------------------------------------------

// --- Calculus and nonlinear optimisation ------------------------------------

}  // namespace tarnek
