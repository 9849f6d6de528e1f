// The quadratic-form helpers on runtime values, for callers that hold the
// runtime's numbers of any kind: every step is the runtime's operator, so
// Fractions stay exact and floats give floats. The capabilities themselves
// use the typed cores of quadratic_forms.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "capability/result.h"
#include "capability/text.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

// as_finite_number of every item, as rationals.
Result<Rationals> exact_numbers(const PyValue& items) {
  PY_TRY(values, value_iterate(items));
  Rationals out;
  out.reserve(values.size());
  for (const PyValue& v : values) {
    PY_TRY(q, as_finite_number(v));
    out.push_back(fraction_of(q));
  }
  return out;
}

// float() of every item as a Wide; a value that is not finite fails Value
// "every number must be finite".
Result<Wides> float_vector(const PyValue& items) {
  PY_TRY(values, value_iterate(items));
  Wides out;
  out.reserve(values.size());
  for (const PyValue& v : values) {
    PY_TRY(x, py_float(v));
    if (!std::isfinite(x.get_float())) return refuse("every number must be finite");
    out.push_back(Wide(x.get_float()));
  }
  return out;
}

}  // namespace

Result<PyValue> validate_spd_matrix(const PyValue& Q, const PyValue& name) {
  const std::string label = value_str(name);
  const auto not_square = [&] { return refuse(label + " must be a square matrix (at most 10 x 10)"); };
  PY_TRY(len, py_len(Q));
  const std::int64_t n = len.get_int();
  if (n == 0) return not_square();
  PY_TRY(rows, value_iterate(Q));
  // Every row's length is taken before any is compared: a row without one
  // fails even after a row of the wrong length.
  std::vector<std::int64_t> lengths;
  for (const PyValue& row : rows) {
    PY_TRY(l, py_len(row));
    lengths.push_back(l.get_int());
  }
  if (std::any_of(lengths.begin(), lengths.end(), [&](std::int64_t l) { return l != n; }) || 10 < n)
    return not_square();
  RationalRows M;
  for (const PyValue& row : rows) {
    PY_TRY(exact, exact_numbers(row));
    M.push_back(std::move(exact));
  }
  PY_CHECK(symmetric_positive_definite(M, label));
  PY_CHECK(work_within_limit());
  std::vector<PyValue> out;
  for (const Rationals& row : M) {
    std::vector<PyValue> r;
    for (const mpq_class& q : row) r.push_back(fraction_value(q));
    out.push_back(new_list_value(std::move(r)));
  }
  return new_list_value(std::move(out));
}

Result<PyValue> quadratic_value(const PyValue& Q, const PyValue& c, const PyValue& x) {
  PY_TRY(n, py_len(x));
  std::vector<PyValue> terms;
  for (std::int64_t i = 0; i < n.get_int(); ++i) {
    PY_TRY(xi, get_item(x, i));
    PY_TRY(row, get_item(Q, i));
    for (std::int64_t j = 0; j < n.get_int(); ++j) {
      PY_TRY(qij, get_item(row, j));
      PY_TRY(xj, get_item(x, j));
      PY_TRY(left, py_mul(xi, qij));
      PY_TRY(term, py_mul(left, xj));
      terms.push_back(std::move(term));
    }
  }
  PY_TRY(q, py_sum(new_list_value(std::move(terms))));
  PY_TRY(h, py_truediv(q, 2));
  PY_TRY(pairs, py_zip({c, x}));
  std::vector<PyValue> linear;
  for (const PyValue& pair : pairs.items()) {
    PY_TRY(term, py_mul(pair.items()[0], pair.items()[1]));
    linear.push_back(std::move(term));
  }
  PY_TRY(l, py_sum(new_list_value(std::move(linear))));
  return py_add(h, l);
}

Result<PyValue> stationarity_residual(const PyValue& Q, const PyValue& c, const PyValue& x, const PyValue& extra) {
  PY_TRY(rows, value_iterate(Q));
  WideRows Qw;
  for (const PyValue& row : rows) {
    PY_TRY(r, float_vector(row));
    Qw.push_back(std::move(r));
  }
  PY_TRY(cw, float_vector(c));
  PY_TRY(xw, float_vector(x));
  const std::size_t n = xw.size();
  if (n == 0) return refuse("max() arg is an empty sequence");
  bool fits = Qw.size() >= n && cw.size() >= n;
  for (std::size_t i = 0; i < n && fits; ++i) fits = Qw[i].size() >= n;
  if (!fits) return index_error();
  Wides more;
  if (value_truthy(extra)) {
    PY_TRY(e, float_vector(extra));
    if (e.size() < n) return index_error();
    more = std::move(e);
  }
  const Wide r = stationarity(Qw, cw, xw, more);
  PY_CHECK(work_within_limit());
  return PyValue(r.value());
}

Result<void> solve_kkt(PyValue& sol, const PyValue& K, const PyValue& c, const PyValue& b) {
  PY_TRY(items, value_iterate(c));
  std::vector<PyValue> rhs;
  for (const PyValue& v : items) {
    PY_TRY(negative, py_neg(v));
    rhs.push_back(std::move(negative));
  }
  PY_TRY(right, py_add(new_list_value(std::move(rhs)), b));
  PY_TRY(s, solve_linear(K, right));
  sol = std::move(s);
  return {};
}

}  // namespace tarnek
