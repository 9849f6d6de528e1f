#pragma once
// Linear and integer programming, what other families use: the exact simplex
// method, the LP driver that they solve their programs with and the reading
// of LP inputs. The four capabilities and their checks:
// procedures/lp/capabilities.h.
//
// Everything decides on exact rationals; floats appear only in the results
// of the capabilities and in the checks.
//
// Calling the driver from another family, on a program it built itself:
//
//   ExactLp lp;                        // maximize, c, A, b, rel, all exact
//   PY_TRY(r, lp_solve_exact(lp, false));
//   // r.value, r.x, r.p
//
// A program as a user states it (its sense, the request's floats, a
// relations text) goes through parse_relations and lp_solve_stated, which
// validate it and make its numbers exact first. The size limit of 12 variables and 12
// constraints is for problems a user states directly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
#include "capability/typed.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Inputs: relations and validation

// The objective's sense. The choices' texts are in the pack's order, and a
// sense is the place of its text.
enum class LpSense : std::uint8_t { Maximize, Minimize };
inline constexpr std::array<std::string_view, 2> kLpSenses = {"maximize", "minimize"};
constexpr std::string_view sense_text(LpSense sense) { return kLpSenses[static_cast<std::size_t>(sense)]; }

// Whether validate_lp applies the limit of 12 variables and 12 constraints.
enum class LpLimit : std::uint8_t {
  User,  // a problem stated by the user (the LP capabilities)
  None,  // a program built by a procedure (branch-and-bound nodes)
};

// The relations text (absent: None) as m relation texts: an absent or blank
// text gives m times "<="; "≤", "≥", "=<", "=>", "==" are read as "<=",
// ">=", "<=", ">=", "="; one relation for several rows is repeated. Other
// tokens pass through for validate_lp to refuse.
Result<std::vector<std::string>> parse_relations(std::optional<std::string_view> relations, std::size_t m);

// A linear program as a user states it: its numbers as given and one
// relation text per row (parse_relations' list).
struct LpProgram {
  LpSense sense = LpSense::Maximize;
  std::span<const double> c;
  std::span<const InputVector> A;
  std::span<const double> b;
  std::span<const std::string> rel;
};

// Shape and size of a program (lengths and texts only, never the numbers);
// Value errors in this order: empty problem, row lengths, right-hand side
// count, relations, size limit.
Result<void> validate_lp(const LpProgram& lp, LpLimit limit = LpLimit::User);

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

// simplex(A, b, c, max_iter): m rows of n entries, m right-hand sides, n
// costs. Fails with the Value error of the iteration limit when a phase
// makes max_iter pivots.
Result<SimplexOutcome> simplex_exact(const RationalMatrix& A, const RationalRow& b, const RationalRow& c,
                                     std::int64_t max_iter);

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
Result<ExactLpResult> lp_solve_exact(const ExactLp& problem, bool certify);

// The program's numbers made exact in the driver's order (A row by row, then
// c, then b; "every number must be finite" for the first that is not), its
// relations (valid ones) typed.
Result<ExactLp> exact_lp(const LpProgram& lp);

// A program as a user states it, solved: validated, every number made
// exact, and with certify whether the point and the duals are unique
// decided.
Result<ExactLpResult> lp_solve_stated(const LpProgram& lp, bool certify = true, LpLimit limit = LpLimit::User);

}  // namespace tarnek
