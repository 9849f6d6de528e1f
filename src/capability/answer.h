#pragma once
// The answer wrapper: turns a procedure's outcome into the ProcAnswer the
// engine reads, running the capability's own check on the result.
//
// Two check shapes (the inputs dict first, the result dict second):
//   PyResult check(const PyValue& inputs, const PyValue& result);        // 1
//   double   check(const PyValue& inputs, const PyValue& result);        // 2
// A shape-2 check converts its own result with check_residual().
//
// An answer function of a capability (ProcAnswer(PyResult, const InputMap&))
// either is build_answer with the capability's check, or follows the same
// steps with the check written into it.
//
// While the environment variable VQ_DEBUG exists (any value, looked up anew
// each time) one-line diagnostics go to standard error:
//   "internal error: {error}"     the procedure raised a non-Value error
//   "check error: {error}"        the check raised or gave no number
//   "check failed: residual {r}"  the residual is not at most 1e-9
#include <string>

#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

using CheckFn = PyResult (*)(const PyValue& inputs, const PyValue& result);
using CheckResidualFn = double (*)(const PyValue& inputs, const PyValue& result);

// What a dispatch row calls with the procedure's outcome and the engine's
// unchanged input map.
using AnswerFn = ProcAnswer (*)(PyResult outcome, const InputMap& inputs);

ProcAnswer build_answer(PyResult outcome, const InputMap& inputs, CheckFn check);
ProcAnswer build_answer(PyResult outcome, const InputMap& inputs, CheckResidualFn check);

// The steps every answer function shares. failed_procedure: a Value error
// is the refusal, any other error an internal error (with its "internal
// error: " line). certified: the outputs with the check's residual, NaN
// after the "check error: " line when the check failed; then the "check
// failed: residual " line when the residual does not pass.
ProcAnswer failed_procedure(PyError error);
ProcAnswer certified(ProcOutputs outputs, const PyOr<double>& check);

// The residual of a shape-1 result: value_to_float of the value; NaN, with
// the "check error: " line, when the check raised or gave no number. A
// shape-2 check returns this for its own computation.
double check_residual(const PyResult& check_result);

// The check's first argument: a new dict of the request's inputs by name
// (only those the request gave; no defaults).
PyValue inputs_dict(const InputMap& inputs);

// PyError::fmt: the error's debug text, Value("it's \"x\"") or ZeroDivision.
std::string fmt_error(const PyError& error);
// The residual's text: positional, shortest round-trip digits, no fraction
// when whole (0.5, 2, 0.00000025), "NaN", "inf", "-inf".
std::string residual_text(double residual);

// Whether VQ_DEBUG exists now; debug_line writes one whole line when it does.
bool vq_debug();
void debug_line(const std::string& text);

}  // namespace tarnek
