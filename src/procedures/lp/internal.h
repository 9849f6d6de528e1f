#pragma once
// Helpers shared by the LP sources only.
#include <cstdint>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "procedures/lp/lp.h"
#include "runtime/value.h"

namespace tarnek::lp_detail {

inline constexpr std::string_view kInfeasible = "the constraints are infeasible: no point satisfies all of them";
inline constexpr std::string_view kUnbounded =
    "the objective is unbounded on the feasible region: there is no finite optimum";
inline constexpr std::string_view kIterationLimit = "the simplex method did not finish within its iteration limit";
inline constexpr std::int64_t kMaxPivots = 20000;
inline constexpr std::string_view kBeyondFloats = "the results lie beyond the range of floating-point numbers";

// An input number as an exact rational, by the rules of as_finite_number.
PyOr<mpq_class> exact_number(const PyValue& x);

// A rational as a float value, rounded to nearest (Overflow past the range).
PyResult rational_float(const mpq_class& q);

// A result's float as shown: an Overflow of its conversion (an exact value
// past the largest float) becomes the refusal kBeyondFloats.
PyResult shown(PyResult converted);
inline PyResult shown_float(const mpq_class& q) { return shown(rational_float(q)); }

// The relation list (already validated) as typed relations.
PyOr<std::vector<LpRelation>> typed_relations(const PyValue& rel);

// The problem's numbers made exact in the driver's order (A, c, b), then the
// relations (already validated) typed.
PyOr<ExactLp> exact_problem(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b,
                            const PyValue& rel);

// The rationals of a row as a list of Fraction values.
PyValue fraction_list(const RationalRow& row);

// sum(a * b for a, b in zip(xs, ys))
PyResult dot(const PyValue& xs, const PyValue& ys);

// What a check reads of a program's inputs, in this order: c, A, b, the
// relations (None when absent) and, parsed from them against A's rows, the
// relation list `rel`; `m` is len(A).
struct CheckedProgram {
  PyValue c, A, b, relations, m, rel;
};
PyOr<CheckedProgram> read_checked_program(const PyValue& inputs);

// The checks measure in floats. A sum whose terms cancel (x - 1.1y with x and
// y near 5e8) carries a rounding error of the size of its terms, not of its
// result, so a term measured against a small value or right-hand side can
// reject a correct answer. These helpers let a check forgive a rejecting
// term whose difference float rounding explains; a term that accepts is
// always kept as measured.

// Whether a check's term would reject the answer (above 1e-9).
bool rejects(const PyValue& term);

// Σ |a_k · x_k| over the pairs of two lists (the shorter ends them), plus
// |extra|, in floats: the size of what a check's sum and its target are made
// of. A number that has no float counts as 0 (less is forgiven).
double sum_magnitude(const PyValue& as, const PyValue& xs, const PyValue& extra);

// Whether |a - b| is within the float rounding of quantities of size
// `magnitude`.
bool within_rounding(const PyValue& a, const PyValue& b, double magnitude);

// A check's term for one constraint at `point`, whose left-hand side is
// `lhs`: the violation by relation r over max(1, |bi|), forgiven when the
// rounding of the row's terms explains it.
PyResult row_term(const PyValue& row, const PyValue& point, const PyValue& lhs, const PyValue& bi, const PyValue& r);

// rel_err(objective, stated) for the objective c·point, forgiven when the
// rounding of its terms explains it.
PyResult objective_term(const PyValue& c, const PyValue& point, const PyValue& objective, const PyValue& stated);

}  // namespace tarnek::lp_detail
