// What the LP-based capabilities share: the certificate of a claimed optimum
// of their programs, and the float conversions of what they show.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"

namespace tarnek {

namespace assignment_detail {

PyResult shown_float(const PyValue& x) {
  PyResult f = py_float(x);
  if (!f && f.error().kind == ErrorKind::Overflow) return value_error(std::string(kBeyondRange));
  return f;
}

PyResult shown_floats(const PyValue& values) {
  PY_TRY(items, value_iterate(values));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& x : items) out.push_back(PY_Q(shown_float(x)));
  return new_list_value(std::move(out));
}

bool holds_non_finite(const PyValue& v) {
  if (v.is_float()) return !std::isfinite(v.get_float());
  if (v.is_list() || v.is_tuple())
    for (const PyValue& item : v.items())
      if (holds_non_finite(item)) return true;
  return false;
}

namespace {

PyOr<std::vector<double>> doubles(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& x : items) out.push_back(PY_Q(value_to_float(x)));
  return out;
}

}  // namespace

PyOr<bool> certificate_in_range(const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& x,
                                const PyValue& p, const PyValue& value, double sense) {
  PY_TRY(cs, doubles(c));
  PY_TRY(bs, doubles(b));
  PY_TRY(xs, doubles(x));
  PY_TRY(ps, doubles(p));
  PY_TRY(v, value_to_float(value));
  // A maximisation is measured as the minimisation of -c with duals -p.
  for (double& cj : cs) cj *= sense;
  for (double& pi : ps) pi *= sense;
  v *= sense;
  PY_TRY(rows, value_iterate(A));
  std::vector<double> priced(cs.size(), 0.0);
  double dual = 0.0;
  for (std::size_t i = 0; i < rows.size() && i < bs.size() && i < ps.size(); ++i) {
    PY_TRY(row, doubles(rows[i]));
    double lhs = 0.0;
    for (std::size_t j = 0; j < row.size() && j < xs.size() && j < cs.size(); ++j) {
      lhs += row[j] * xs[j];
      priced[j] += row[j] * ps[i];
    }
    if (!std::isfinite(lhs) || !std::isfinite(lhs - bs[i])) return false;
    dual += bs[i] * ps[i];
  }
  double objective = 0.0;
  for (std::size_t j = 0; j < cs.size() && j < xs.size(); ++j) objective += cs[j] * xs[j];
  for (std::size_t j = 0; j < cs.size(); ++j) {
    // A reduced cost of +inf measures no violation; -inf and NaN cannot be
    // judged.
    const double reduced = cs[j] - priced[j];
    if (!std::isfinite(priced[j]) || std::isnan(reduced) || reduced == -std::numeric_limits<double>::infinity())
      return false;
  }
  return std::isfinite(objective - v) && std::isfinite(dual - v);
}

PyOr<bool> duals_within_basis_bound(const PyValue& c, const PyValue& A, const PyValue& p) {
  PY_TRY(cs, doubles(c));
  PY_TRY(ps, doubles(p));
  PY_TRY(rows, py_len(A));
  double largest = 1.0;
  for (double x : cs) largest = std::max(largest, std::abs(x));
  // Twice the bound, so that rounding never rejects a basis's duals.
  const double bound = 2.0 * static_cast<double>(rows.get_int()) * largest;
  for (double x : ps)
    if (std::abs(x) > bound) return false;
  return true;
}

PyOr<double> column_violation(double sense, const PyValue& c, const PyValue& A, const PyValue& p) {
  PY_TRY(cs, doubles(c));
  PY_TRY(ps, doubles(p));
  PY_TRY(rows, value_iterate(A));
  std::vector<std::vector<double>> matrix;
  for (const PyValue& row : rows) matrix.push_back(PY_Q(doubles(row)));
  return tarnek::column_violation(sense, cs, matrix, ps);
}

PyOr<double> row_violation(const PyValue& A, const PyValue& b, const PyValue& rel, const PyValue& x) {
  PY_TRY(rows, value_iterate(A));
  PY_TRY(bs, doubles(b));
  PY_TRY(xs, doubles(x));
  PY_TRY(relations, value_iterate(rel));
  std::vector<std::vector<double>> matrix;
  for (const PyValue& row : rows) matrix.push_back(PY_Q(doubles(row)));
  std::vector<std::string> rs;
  for (const PyValue& r : relations) rs.emplace_back(r.is_str() ? r.str() : std::string_view());
  return tarnek::row_violation(matrix, bs, rs, xs);
}

}  // namespace assignment_detail

PyResult _cert_from_lp(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& rel,
                       const PyValue& x, const PyValue& p, const PyValue& value) {
  if (assignment_detail::holds_non_finite(x) || assignment_detail::holds_non_finite(p) ||
      assignment_detail::holds_non_finite(value))
    return PyValue(1.0);
  // Where a sum that the certificate forms leaves the double range, its term
  // turns NaN and drops out of the maximum: duals priced at -1e309 would
  // certify any feasible plan. Such a claim certifies nothing.
  const double s = value_equal(sense, PyValue("minimize")) ? 1.0 : -1.0;
  PY_TRY(in_range, assignment_detail::certificate_in_range(c, A, b, x, p, value, s));
  if (!in_range) return PyValue(1.0);
  PY_TRY(bounded, assignment_detail::duals_within_basis_bound(c, A, p));
  if (!bounded) return PyValue(1.0);
  PY_TRY(relations, call_method(PyValue(","), "join", {rel}));
  const PyValue problem = dict_of({{"sense", sense}, {"c", c}, {"A", A}, {"b", b}, {"relations", relations}});
  PY_TRY(residual, lp_certificate(problem, x, p, value));
  if (!value_equal(residual, PyValue(1.0))) {
    PY_TRY(rows, assignment_detail::row_violation(A, b, rel, x));
    PY_TRY(columns, assignment_detail::column_violation(s, c, A, p));
    const double own = std::max(rows, columns);
    if (own > 1e-9) return py_min_max({residual, PyValue(own)}, true);
  }
  return residual;
}

}  // namespace tarnek
