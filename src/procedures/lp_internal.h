#pragma once
// Helpers shared by the LP sources only.
#include <cstdint>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "procedures/lp.h"
#include "runtime/value.h"

namespace tarnek::lp_detail {

inline constexpr std::string_view kInfeasible =
    "the constraints are infeasible: no point satisfies all of them";
inline constexpr std::string_view kUnbounded =
    "the objective is unbounded on the feasible region: there is no finite optimum";
inline constexpr std::string_view kIterationLimit =
    "the simplex method did not finish within its iteration limit";
inline constexpr std::int64_t kMaxPivots = 20000;

// Counts n operator calls of typed arithmetic against the thread's work
// limit, as n calls of the runtime's operators would.
PyStatus count_work(std::uint64_t n);

// An input number as an exact rational, by the rules of as_finite_number.
PyOr<mpq_class> exact_number(const PyValue& x);

// A rational as a float value, rounded to nearest (Overflow past the range).
PyResult rational_float(const mpq_class& q);

// The relation list (already validated) as typed relations.
PyOr<std::vector<LpRelation>> typed_relations(const PyValue& rel);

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

}  // namespace tarnek::lp_detail
