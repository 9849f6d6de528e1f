#pragma once
// Linear and integer programming, what other families use: the exact simplex
// method, the LP driver `_lp` that they solve their programs with, the
// reading of LP inputs and the LP certificate. The four capabilities and their
// checks: procedures/lp/capabilities.h.
//
// Everything decides on exact rationals; floats appear only in the result
// dicts of the capabilities and in the checks.
//
// Calling the driver from another family:
//
//   PY_TRY(r, _lp("minimize", c, A, b, rel, false, LpLimit::None));
//   PY_TRY(value, get_item(r, "value"));   // a Fraction
//
// `rel` is a list of "<=", ">=" or "=" texts (parse_relations makes one from
// a relations text). The size limit of 12 variables and 12 constraints is for
// problems a user states directly (the LP capabilities, game matrices, which
// keep the default); programs a procedure builds for itself (transportation,
// minimum-cost flow) pass LpLimit::None.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "runtime/value.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Inputs: relations and validation

// Whether validate_lp applies the limit of 12 variables and 12 constraints.
enum class LpLimit : std::uint8_t {
  User,  // a problem stated by the user (the LP capabilities, game matrices)
  None,  // a program built by another procedure (branch-and-bound nodes,
         // transportation, minimum-cost flow)
};

// The relations text (a str, or None) as a list of m relation strs: None or a
// blank text gives m times "<="; "≤", "≥", "=<", "=>", "==" are read as
// "<=", ">=", "<=", ">=", "="; one relation for several rows is repeated.
// Other tokens pass through for validate_lp to refuse. Never refuses.
PyResult parse_relations(const PyValue& relations, std::int64_t m);

// Shape and size of an LP (reads lengths and texts only, never the numbers);
// Value errors in this order: sense, empty problem, row lengths, right-hand
// side count, relations, size limit.
PyStatus validate_lp(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& rel,
                     LpLimit limit = LpLimit::User);

// ---------------------------------------------------------------------------
// The exact simplex method: minimise c·x subject to A x = b, x >= 0, two
// phases, Bland's rule for entering and leaving, no tolerance.

using RationalRow = std::vector<mpq_class>;
using RationalMatrix = std::vector<RationalRow>;

enum class SimplexStatus : std::uint8_t { Optimal, Infeasible, Unbounded };

struct SimplexOutcome {
  SimplexStatus status = SimplexStatus::Infeasible;
  RationalRow x;                   // optimal: one value per column
  RationalRow y;                   // optimal: one multiplier per input row
  bool y_all_int_zero = false;     // every row was dropped: y is the int 0
  std::vector<std::size_t> basis;  // optimal: the basic column of each kept row
  std::int64_t dropped_rows = 0;   // rows removed as redundant after phase 1
};

// The typed core. The arguments are taken by value (the caller's data is never
// changed). Fails with the Value error of the iteration limit when a phase
// makes max_iter pivots.
PyOr<SimplexOutcome> simplex_exact(RationalMatrix A, RationalRow b, const RationalRow& c, std::int64_t max_iter);

// simplex(A, b, c, max_iter) on runtime values (lists of exact numbers):
// ("optimal", x, y, basis, dropped), ("infeasible", None, None, None, 0) or
// ("unbounded", None, None, None, dropped).
PyResult simplex(const PyValue& A, const PyValue& b, const PyValue& c, const PyValue& max_iter);

// ---------------------------------------------------------------------------
// The LP driver

enum class LpRelation : std::uint8_t { Le, Ge, Eq };

// A problem with every number exact.
struct ExactLp {
  bool maximize = false;
  RationalRow c;
  RationalMatrix A;
  RationalRow b;
  std::vector<LpRelation> rel;  // one per row of A
};

struct ExactLpResult {
  mpq_class value;               // in the caller's sense
  RationalRow x;                 // the given variables
  RationalRow p;                 // one dual per row, the caller's sense
  bool p_all_int_zero = false;   // every row was dropped: p is the int 0
  std::optional<bool> x_unique;  // only when certified
  std::optional<bool> p_unique;
};

// The typed driver on a problem already validated and exact. Refuses an
// infeasible or unbounded problem and the iteration limit with the driver's
// Value errors.
PyOr<ExactLpResult> lp_solve_exact(const ExactLp& problem, bool certify);

// _lp(sense, c, A, b, rel, certify): validates, makes every number exact (A
// row by row, then c, then b), solves and returns the LpResult dict
// {"value", "x", "p"} and, when certify is true, "x_unique" and "p_unique".
PyResult _lp(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& rel,
             const PyValue& certify = true, LpLimit limit = LpLimit::User);

// The residual of a claimed optimal primal-dual pair: problem is a dict with
// "sense", "c", "A", "b" and optionally "relations" (a relations text).
PyResult lp_certificate(const PyValue& problem, const PyValue& x, const PyValue& p, const PyValue& value);

// Measures a check adds to the certificate, which divides its terms by the
// data's largest number times the claim's largest entry (so an entry of 1e20
// far past a bound of 1e10 passes there as 1e-10) and so can be excused by
// inflating the claim.
// The largest violation of a row of A x (relation rel_i: "<=", ">=" or "=";
// right-hand side b_i) over the size of the row's own terms, max(1, |b_i|,
// Σ|A_ij x_j|): float rounding of an exact point stays far below 1e-9 of it.
double row_violation(const std::vector<std::vector<double>>& A, const std::vector<double>& b,
                     const std::vector<std::string>& rel, const std::vector<double>& x);
// The largest reduced-cost violation max(0, -(s c_j - Σ_i A_ij s p_i)) over
// the size of the column's own terms, max(1, |c_j|, Σ_i |A_ij p_i|); s is the
// sense, 1.0 to minimise and -1.0 to maximise.
double column_violation(double sense, const std::vector<double>& c, const std::vector<std::vector<double>>& A,
                        const std::vector<double>& p);

}  // namespace tarnek
