#pragma once
// Calculus and nonlinear optimisation, what other families use: the exact
// linear solve by Gauss-Jordan elimination.
//
//   PY_TRY(v, solve_linear(M, r));  // M: list of n rows, r: list of n numbers
//
// Every step is the runtime's operator on the entries, so the solve is exact
// on ints and Fractions (a Fraction list comes back) and runs in floats when
// floats take part; two ints divide to a float, as the runtime's / does. The
// pivot of a column is its first entry at or below the diagonal that is not
// == 0, with no tolerance; a column without one fails Value "the system is
// singular". A and b are never changed. The work counter counts every +, -,
// *, / as the runtime's operators would.
//
// Callers that already hold GMP rationals (a solve per policy of a Markov
// decision process) can skip the boxing with solve_linear_exact.
#include <vector>

#include <gmpxx.h>

#include "runtime/value.h"

namespace tarnek {

// solve_linear(A, b): the list x with A x = b; see above. Errors of the
// runtime pass through: a first argument without a length (Type), a row or b
// shorter than the system needs (Index), entries that are not numbers (Type).
PyResult solve_linear(const PyValue& A, const PyValue& b);

// The same elimination on rationals: A square of order n = A.size(), b with
// n entries (otherwise Index, as a runtime read past the end fails). Fails
// Value "the system is singular", or the work limit.
PyOr<std::vector<mpq_class>> solve_linear_exact(std::vector<std::vector<mpq_class>> A, std::vector<mpq_class> b);

}  // namespace tarnek
