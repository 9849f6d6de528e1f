#pragma once
// Helpers shared by the LP sources only.
#include <cstdint>
#include <string_view>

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

}  // namespace tarnek::lp_detail
