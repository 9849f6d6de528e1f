#pragma once
// The answer wrapper's steps: turns a procedure's failure or its outputs with
// the check's residual into the ProcAnswer the engine reads (a typed row
// takes them through capability/typed.h).
//
// While the environment variable VQ_DEBUG exists (any value, looked up anew
// each time) one-line diagnostics go to standard error:
//   "internal error: {error}"     the procedure raised a non-Value error
//   "check error: {error}"        the check raised
//   "check failed: residual {r}"  the residual is not at most 1e-9
#include <string>

#include "capability/result.h"
#include "engine/model.h"

namespace tarnek {

// failed_procedure: a Value error is the refusal, any other error an
// internal error (with its "internal error: " line). certified: the outputs
// with the check's residual, NaN after the "check error: " line when the
// check failed; then the "check failed: residual " line when the residual
// does not pass.
ProcAnswer failed_procedure(PyError error);
ProcAnswer certified(ProcOutputs outputs, const Result<double>& check);

// PyError::fmt: the error's debug text, Value("it's \"x\"") or ZeroDivision.
std::string fmt_error(const PyError& error);
// The residual's text: positional, shortest round-trip digits, no fraction
// when whole (0.5, 2, 0.00000025), "NaN", "inf", "-inf".
std::string residual_text(double residual);

}  // namespace tarnek
