// The exact two-phase simplex method on rows of rationals; the tableau
// itself is the kernel's (kernel.cpp).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {

// Translates the system into the kernel's form, runs it and copies the outcome back. b needs at
// least as many entries as A has rows, since b[i] is read without a bounds test. A kernel error is
// passed on as it is.
Result<SimplexOutcome> simplex_exact(const RationalMatrix& A, const RationalRow& b, const RationalRow& c,
                                     std::int64_t max_iter) {
  std::vector<lp_detail::FormRow> rows;
  rows.reserve(A.size());
  for (std::size_t i = 0; i < A.size(); ++i) rows.push_back(lp_detail::form_row(A[i], b[i]));
  std::vector<const lp_detail::FormRow*> pointers;
  pointers.reserve(rows.size());
  // Addresses are taken only once rows is complete, because growing a vector may move its
  // elements.
  for (const lp_detail::FormRow& row : rows) pointers.push_back(&row);
  const lp_detail::FormCost cost = lp_detail::form_cost(c);
  lp_detail::KernelRequest request;
  request.columns = c.size();
  request.rows = pointers;
  request.cost = &cost;
  request.max_iter = max_iter;
  request.read = c.size();
  PY_TRY(out, lp_detail::run_simplex(request));
  SimplexOutcome result;
  result.status = out.status;
  result.dropped_rows = out.dropped_rows;
  // Infeasible, unbounded or stopped runs carry only the status and dropped_rows; x, y and basis
  // keep their defaults.
  if (out.status != SimplexStatus::Optimal) return result;
  result.x = std::move(out.x);
  result.y = std::move(out.y);
  result.y_all_int_zero = out.y_all_int_zero;
  result.basis = std::move(out.basis);
  return result;
}

}  // namespace tarnek
