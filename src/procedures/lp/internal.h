#pragma once
// What the LP sources share among themselves: the driver's messages, the
// program of a capability's inputs, the float measures of the checks, and
// the exact simplex kernel: Bland's two-phase method on a tableau whose rows
// are integer vectors over a positive denominator each, in machine words
// while the numbers fit and in GMP integers from the first number that does
// not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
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
Result<StatedProgram> stated_program(const LpIn& in);

// The checks measure in floats, counted as the runtime's operators.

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
Result<double> row_term(std::span<const double> row, std::span<const double> point, double lhs, double bi,
                        std::string_view r);

// rel_err(objective, stated) for the objective c·point, forgiven when the
// rounding of its terms explains it.
double objective_term(std::span<const double> c, std::span<const double> point, double objective, double stated);

// The measures of a check at the answer's own scale, where a floor
// of 1 leaves an optimum below 1e-9 unseen (max 1e-10 x over x <= 1 with 0
// stated). For a right answer only the rounding of its exact numbers to
// doubles remains, at most 2^-53 of each number (of the smallest normal
// double below it), so every measure is over the size of its own terms,
// whatever their magnitude.

// How far Σ a_k x_k of data a_k and stated x_k (the shorter list ending the
// pairs) is from holding relation r ("<=", ">=" or "=") against t, a datum
// or a stated number, over |t| + Σ |a_k| |x_k| with each stated number
// counted at least the smallest normal double; in the exact numbers the
// procedure read and the answer states wherever the doubles' sums are not
// finite or a datum lies below the smallest normal double. A stated number
// that is not finite gives infinity. An x_k stated as 0 where exact_zeros
// marks it counts as exactly 0.
enum class OwnTarget : std::uint8_t { Data, Stated };
double own_term(std::span<const double> as, std::span<const double> xs, double t, std::string_view r, OwnTarget target,
                std::span<const char> exact_zeros = {});
// How far v is below 0, over |v|: a right answer's non-negative number
// stays non-negative when rounded.
double own_sign_term(double v);

// --- The exact simplex kernel -------------------------------------------------

// One row of an equality-form program: entry j is num / den for every listed
// column (the others are 0), the right-hand side rhs / den.
struct FormRow {
  std::vector<std::pair<std::size_t, mpz_class>> entries;  // ascending columns, non-zero numerators
  mpz_class rhs;
  mpz_class den = 1;  // > 0
};

// cost[j] = num / den for the listed columns, 0 for the others.
struct FormCost {
  std::vector<std::pair<std::size_t, mpz_class>> entries;
  mpz_class den = 1;
};

// A row of rationals as a FormRow (the common denominator of its entries and
// the right-hand side).
FormRow form_row(const RationalRow& row, const mpq_class& rhs);
FormCost form_cost(const RationalRow& cost);

// The equality form of a program: its own columns, then one slack (+1 for
// "<=") or surplus (-1 for ">=") column per inequality row in row order; the
// costs negated for a maximisation, 0 on the added columns.
struct EqualityForm {
  std::size_t columns = 0;
  std::vector<FormRow> rows;
  FormCost cost;
};
EqualityForm equality_form(const ExactLp& problem);

struct KernelOutcome {
  SimplexStatus status = SimplexStatus::Infeasible;
  std::vector<mpq_class> x;        // optimal: the first `read` columns
  std::vector<mpq_class> y;        // optimal, when asked: one multiplier per input row
  bool y_all_int_zero = false;     // every row was dropped
  std::vector<std::size_t> basis;  // optimal
  std::int64_t dropped_rows = 0;
  mpq_class objective;  // optimal: cost·x
  // Optimal: every non-basic column has a non-zero reduced cost, so the
  // basic solution is the only optimum.
  bool reduced_costs_nonzero = false;
  // Optimal: every basic variable is non-zero (a non-degenerate basis).
  bool basic_values_nonzero = false;
};

struct KernelRequest {
  std::size_t columns = 0;  // n, the columns of the program
  std::span<const FormRow* const> rows;
  const FormCost* cost = nullptr;
  std::int64_t max_iter = 0;
  std::size_t read = 0;  // how many leading columns of x to return
  bool duals = true;     // whether y is wanted
};

// simplex(A, b, c, max_iter) on the rows given: Bland's pivots, each
// operation counted against the thread's work limit as the runtime's
// operators count. Fails with the iteration limit's Value error or the work
// limit.
Result<KernelOutcome> run_simplex(const KernelRequest& request);

}  // namespace tarnek::lp_detail
