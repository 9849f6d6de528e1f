#pragma once
// The exact simplex kernel of the LP sources (private to them): Bland's
// two-phase method on a tableau whose rows are integer vectors over a
// positive denominator each, in machine words while the numbers fit and in
// GMP integers from the first number that does not.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "procedures/lp/lp.h"
#include "runtime/value.h"

namespace tarnek::lp_detail {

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
PyOr<KernelOutcome> run_simplex(const KernelRequest& request);

}  // namespace tarnek::lp_detail
