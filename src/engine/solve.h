#pragma once
// Engine-internal. Solving a relation of the pack for one quantity from the SI
// values of the others: every solved form of the target is evaluated, the most
// accurate of its equivalent expressions preferred, the value polished by
// Newton steps on the residual and checked against the equation and the
// target's sign rule.
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/expr.h"
#include "engine/pack.h"

namespace tarnek {

// Why no single value can be given. `name` is the target, except for a
// known value that breaks its own symbol's sign rule.
struct GivenViolatesSign {
  double value;
  std::string name;
};
struct ResultViolatesSign {
  std::string name;
  std::vector<double> values;
};
struct NoRealValue {
  std::string name;
};
struct SeveralValues {
  std::string name;
  std::vector<double> values;
};
// The magnitude is about 10^exponent, beyond the range of doubles.
struct OutOfRange {
  double exponent;
  std::string name;
};
// Cancellation or underflow leaves no trustworthy digit.
struct Unreliable {
  std::string name;
};
struct OutOfRangeWrongSign {
  double sign;
  double exponent;
  std::string name;
};
using SolveError = std::variant<GivenViolatesSign, ResultViolatesSign, NoRealValue, SeveralValues, OutOfRange,
                                Unreliable, OutOfRangeWrongSign>;

// The target's SI value and an absolute error bound (possibly infinite).
struct Solved {
  double value;
  double error;
};

// `known` holds the SI values of the other quantities; it is not changed.
std::expected<Solved, SolveError> solve_relation(const Relation& relation, const std::string& target,
                                                 const SymbolTable& known);

// The normalised residual of the equation and its error bound, with a value
// for every symbol; nothing when a term cannot be evaluated to a finite value.
std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const SymbolTable& values);

// The test both the solver and the formula road apply to a residual.
inline bool residual_passes(double residual, double error) { return residual <= 1e-9 || residual <= 4.0 * error; }

}  // namespace tarnek
