// The exact two-phase simplex method on runtime values, and the work
// accounting of the LP sources. The tableau itself is the kernel's
// (kernel.cpp).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "procedures/lp/internal.h"
#include "procedures/lp/kernel.h"
#include "procedures/lp/lp.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"

namespace tarnek {

namespace lp_detail {}  // namespace lp_detail

PyOr<SimplexOutcome> simplex_exact(RationalMatrix A, RationalRow b, const RationalRow& c, std::int64_t max_iter) {
  std::vector<lp_detail::FormRow> rows;
  rows.reserve(A.size());
  for (std::size_t i = 0; i < A.size(); ++i) rows.push_back(lp_detail::form_row(A[i], b[i]));
  std::vector<const lp_detail::FormRow*> pointers;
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
  if (out.status != SimplexStatus::Optimal) return result;
  result.x = std::move(out.x);
  result.y = std::move(out.y);
  result.y_all_int_zero = out.y_all_int_zero;
  result.basis = std::move(out.basis);
  return result;
}

namespace {

// A list of exact numbers (int, big int or Fraction) as rationals.
PyOr<RationalRow> rational_row(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  RationalRow row;
  row.reserve(items.size());
  for (const PyValue& v : items) {
    std::optional<mpq_class> q = value_to_rational(v);
    if (!q || v.is_bool()) return type_error("an exact number is required");
    row.push_back(std::move(*q));
  }
  return row;
}

}  // namespace

PyResult simplex(const PyValue& A, const PyValue& b, const PyValue& c, const PyValue& max_iter) {
  PY_TRY(rows, value_iterate(A));
  RationalMatrix matrix;
  matrix.reserve(rows.size());
  for (const PyValue& row : rows) {
    PY_TRY(r, rational_row(row));
    matrix.push_back(std::move(r));
  }
  PY_TRY(rhs, rational_row(b));
  PY_TRY(cost, rational_row(c));
  // Shapes the driver always gets right; anything else is refused here
  // rather than read out of bounds.
  if (rhs.size() != matrix.size()) return value_error("the right-hand side must have one entry per row");
  for (const RationalRow& r : matrix)
    if (r.size() != cost.size()) return value_error("every row must have one entry per cost");
  PY_TRY(limit, value_as_int(max_iter));

  PY_TRY(out, simplex_exact(std::move(matrix), std::move(rhs), cost, limit));
  switch (out.status) {
    case SimplexStatus::Infeasible:
      return tuple_of({"infeasible", PyValue(), PyValue(), PyValue(), 0});
    case SimplexStatus::Unbounded:
      return tuple_of({"unbounded", PyValue(), PyValue(), PyValue(), out.dropped_rows});
    case SimplexStatus::Optimal:
      break;
  }
  PyValue y;
  if (out.y_all_int_zero) {
    y = new_list_value(std::vector<PyValue>(out.y.size(), PyValue(0)));
  } else {
    y = lp_detail::fraction_list(out.y);
  }
  std::vector<PyValue> basis;
  for (std::size_t col : out.basis) basis.emplace_back(col);
  return tuple_of({"optimal", lp_detail::fraction_list(out.x), y, new_list_value(std::move(basis)), out.dropped_rows});
}

}  // namespace tarnek
