#pragma once
// What the LP sources share: the driver's messages, the program of a
// capability's inputs and the float measures of the checks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/lp/capabilities.h"
#include "procedures/lp/lp.h"

namespace tarnek::lp_detail {

inline constexpr std::string_view kInfeasible = "the constraints are infeasible: no point satisfies all of them";
inline constexpr std::string_view kUnbounded =
    "the objective is unbounded on the feasible region: there is no finite optimum";
inline constexpr std::string_view kIterationLimit = "the simplex method did not finish within its iteration limit";
inline constexpr std::int64_t kMaxPivots = 20000;

// A capability's inputs with their relations read: the program they state.
struct StatedProgram {
  std::vector<std::string> rel;
  LpProgram program(const LpIn& in) const { return {in.sense, in.c, in.A, in.b, rel}; }
};
PyOr<StatedProgram> stated_program(const LpIn& in);

// The checks measure in floats, counted as the runtime's operators, with
// Python's max: the first of the values unless a later one is larger, so a
// NaN never replaces a number (nor a number a NaN that came first).
double py_max(double a, double b);

// sum(a * b for a, b in zip(as, xs)): from 0, the shorter list ending the
// pairs.
double dot(std::span<const double> as, std::span<const double> xs);

// A sum whose terms cancel (x - 1.1y with x and y near 5e8) carries a
// rounding error of the size of its terms, not of its result, so a term
// measured against a small value or right-hand side can reject a correct
// answer. These let a check forgive a rejecting term whose difference float
// rounding explains; a term that accepts is always kept as measured.

// Whether a check's term would reject the answer (above 1e-9).
inline bool rejects(double term) { return term > 1e-9; }

// Σ |a_k · x_k| over the pairs (the shorter list ends them), after |extra|:
// the size of what a check's sum and its target are made of. A number that
// is not finite counts as 0 (less is forgiven).
double sum_magnitude(std::span<const double> as, std::span<const double> xs, double extra);

// Whether |a - b| is within the float rounding of quantities of size
// `magnitude`.
bool within_rounding(double a, double b, double magnitude);

// A check's term for one constraint at `point`, whose left-hand side is
// `lhs`: the violation by relation r over max(1, |bi|), forgiven when the
// rounding of the row's terms explains it. An unknown relation is a Key
// error.
PyOr<double> row_term(std::span<const double> row, std::span<const double> point, double lhs, double bi,
                      std::string_view r);

// rel_err(objective, stated) for the objective c·point, forgiven when the
// rounding of its terms explains it.
double objective_term(std::span<const double> c, std::span<const double> point, double objective, double stated);

}  // namespace tarnek::lp_detail
