#pragma once
// What a procedure and its check give back, and the work they count.
//
//   Result<EoqOut> eoq(const EoqIn& in) {
//     for (double x : {in.D, in.S, in.H})
//       if (is_at_most(x, 0.0)) return refuse("demand, ordering cost and holding cost must all be > 0");
//     ...
//   }
//
// A Result holds the value or the runtime's error (runtime/value.h: the
// error kinds and their constructors, and PY_TRY, PY_CHECK and PY_Q, which
// pass an error upward). A Value error leaving a procedure is its refusal,
// shown after the capability's name; any other error is an internal error; a
// check's error makes its residual NaN.
//
// Work is counted on the thread's counter (runtime/work.h) as the runtime's
// operators count it, so that a thread's work limit stops a procedure
// wherever the limit falls.
#include <expected>
#include <initializer_list>
#include <string_view>

#include "runtime/value.h"
#include "runtime/work.h"

namespace tarnek {

template <class T>
using Result = std::expected<T, PyError>;

// The refusal of a procedure: a Value error with this message; the work-limit
// failure instead when the thread is past its limit, which an operator on
// the way would have raised.
std::unexpected<PyError> refuse(std::string_view message);

// The refusal of values past the capability's bounds: the engine follows
// the message with each named input as typed, "... <= 2000 (K is 2001)".
std::unexpected<PyError> refuse_past_bound(std::string_view message, std::initializer_list<std::string_view> inputs);

// A check's residual when the procedure's own reading of the inputs, run
// again, refuses them: 1.0 (the procedure would not have answered); any
// other error passes up.
Result<double> refused_residual(PyError error);

}  // namespace tarnek
