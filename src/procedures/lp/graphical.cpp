// The graphical (corner-point) method for two variables: every feasible
// meeting point of two boundary lines, the directions in which the region is
// unbounded, the capability over them and its check.
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace {

PyResult item(const PyValue& seq, std::int64_t i) { return get_item(seq, PyValue(i)); }

// a1 * x + a2 * y
PyResult combine(const PyValue& a1, const PyValue& x, const PyValue& a2, const PyValue& y) {
  PY_TRY(first, py_mul(a1, x));
  PY_TRY(second, py_mul(a2, y));
  return py_add(first, second);
}

// Whether a relation text rejects the value s of a·(point or direction)
// against the bound t: "<=" when s > t, ">=" when s < t, "=" when s != t.
PyOr<bool> rejects(const PyValue& rel, const PyValue& s, const PyValue& t) {
  if (value_equal(rel, PyValue("<="))) {
    PY_TRY(r, py_gt(s, t));
    return value_truthy(r);
  }
  if (value_equal(rel, PyValue(">="))) {
    PY_TRY(r, py_lt(s, t));
    return value_truthy(r);
  }
  if (value_equal(rel, PyValue("="))) return !value_equal(s, t);
  return false;
}

PyResult float_pair(const PyValue& point) {
  PY_TRY(x, lp_detail::shown(py_float(point.items()[0])));
  PY_TRY(y, lp_detail::shown(py_float(point.items()[1])));
  return list_of({x, y});
}

PyResult max_of(std::initializer_list<PyValue> values) { return py_min_max(values, true); }

}  // namespace

PyResult graphical_corners(const PyValue& /*c*/, const PyValue& A, const PyValue& b, const PyValue& rels) {
  PY_TRY(rows, value_iterate(A));
  std::vector<std::vector<PyValue>> exact_rows;
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    std::vector<PyValue> exact;
    for (const PyValue& v : entries) exact.push_back(PY_Q(as_finite_number(v)));
    exact_rows.push_back(std::move(exact));
  }
  PY_TRY(b_items, value_iterate(b));
  std::vector<PyValue> exact_b;
  for (const PyValue& v : b_items) exact_b.push_back(PY_Q(as_finite_number(v)));
  PY_TRY(rel_items, value_iterate(rels));

  // Boundary lines p·x + q·y = r: one per constraint, then x = 0 and y = 0.
  std::vector<PyValue> lines;
  const std::size_t m = std::min(exact_rows.size(), exact_b.size());
  for (std::size_t k = 0; k < m; ++k) {
    const PyValue row = new_list_value(exact_rows[k]);
    PY_TRY(a1, item(row, 0));
    PY_TRY(a2, item(row, 1));
    lines.push_back(tuple_of({a1, a2, exact_b[k]}));
  }
  lines.push_back(tuple_of({fraction_value(1), fraction_value(0), fraction_value(0)}));
  lines.push_back(tuple_of({fraction_value(0), fraction_value(1), fraction_value(0)}));

  // Constraint records (a1, a2, rhs, relation).
  std::vector<PyValue> records;
  const std::size_t records_count = std::min(m, rel_items.size());
  for (std::size_t k = 0; k < records_count; ++k) {
    const PyValue row = new_list_value(exact_rows[k]);
    PY_TRY(a1, item(row, 0));
    PY_TRY(a2, item(row, 1));
    records.push_back(tuple_of({a1, a2, exact_b[k], rel_items[k]}));
  }

  const auto feasible_point = [&records](const PyValue& x, const PyValue& y) -> PyOr<bool> {
    PY_TRY(x_negative, py_lt(x, 0));
    if (value_truthy(x_negative)) return false;
    PY_TRY(y_negative, py_lt(y, 0));
    if (value_truthy(y_negative)) return false;
    for (const PyValue& record : records) {
      const std::vector<PyValue>& r = record.items();
      PY_TRY(lhs, combine(r[0], x, r[1], y));
      PY_TRY(bad, rejects(r[3], lhs, r[2]));
      if (bad) return false;
    }
    return true;
  };

  PY_TRY(pairs, combinations(new_list_value(lines), 2));
  PY_TRY(pair_items, value_iterate(pairs));
  PyValue corners = new_set_value({});
  for (const PyValue& pair : pair_items) {
    const std::vector<PyValue>& l1 = pair.items()[0].items();
    const std::vector<PyValue>& l2 = pair.items()[1].items();
    const PyValue &p1 = l1[0], &q1 = l1[1], &r1 = l1[2];
    const PyValue &p2 = l2[0], &q2 = l2[1], &r2 = l2[2];
    PY_TRY(p1q2, py_mul(p1, q2));
    PY_TRY(q1p2, py_mul(q1, p2));
    PY_TRY(det, py_sub(p1q2, q1p2));
    if (value_equal(det, 0)) continue;
    PY_TRY(r1q2, py_mul(r1, q2));
    PY_TRY(q1r2, py_mul(q1, r2));
    PY_TRY(x_numerator, py_sub(r1q2, q1r2));
    PY_TRY(x, py_truediv(x_numerator, det));
    PY_TRY(p1r2, py_mul(p1, r2));
    PY_TRY(r1p2, py_mul(r1, p2));
    PY_TRY(y_numerator, py_sub(p1r2, r1p2));
    PY_TRY(y, py_truediv(y_numerator, det));
    PY_TRY(ok, feasible_point(x, y));
    if (ok) PY_CHECK(call_method(corners, "add", {tuple_of({x, y})}));
  }

  // Candidate directions: the axes, then (a2, -a1) and (-a2, a1) per record.
  std::vector<PyValue> candidates{tuple_of({fraction_value(1), fraction_value(0)}),
                                  tuple_of({fraction_value(0), fraction_value(1)})};
  for (const PyValue& record : records) {
    PY_TRY(negated, py_neg(record.items()[0]));
    candidates.push_back(tuple_of({record.items()[1], negated}));
  }
  for (const PyValue& record : records) {
    PY_TRY(negated, py_neg(record.items()[1]));
    candidates.push_back(tuple_of({negated, record.items()[0]}));
  }

  std::vector<PyValue> rays;
  for (const PyValue& d : candidates) {
    const PyValue &dx = d.items()[0], &dy = d.items()[1];
    if (value_equal(d, tuple_of({0, 0}))) continue;
    PY_TRY(dx_negative, py_lt(dx, 0));
    if (value_truthy(dx_negative)) continue;
    PY_TRY(dy_negative, py_lt(dy, 0));
    if (value_truthy(dy_negative)) continue;
    bool rejected = false;
    for (const PyValue& record : records) {
      const std::vector<PyValue>& r = record.items();
      PY_TRY(s, combine(r[0], dx, r[1], dy));
      PY_TRY(bad, rejects(r[3], s, 0));
      rejected = rejected || bad;
    }
    if (!rejected) rays.push_back(d);
  }

  PY_TRY(sorted_corners, py_sorted(corners));
  return tuple_of({sorted_corners, new_list_value(std::move(rays))});
}

PyResult lp_two_variable_graphical(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations) {
  PY_TRY(m, py_len(A));
  PY_TRY(rel, parse_relations(relations, m.get_int()));
  PY_TRY(n, py_len(c));
  if (n.get_int() != 2) return value_error("the graphical method takes exactly 2 variables");
  PY_CHECK(validate_lp(sense, c, A, b, rel));
  PY_TRY(found, graphical_corners(c, A, b, rel));
  PY_TRY(parts, unpack(found, 2));
  PY_TRY(corners, value_iterate(parts[0]));
  PY_TRY(rays, value_iterate(parts[1]));
  if (corners.empty()) return value_error(std::string(lp_detail::kInfeasible));

  const PyValue sign = value_equal(sense, PyValue("maximize")) ? 1 : -1;
  PY_TRY(cx, as_finite_number(PY_Q(item(c, 0))));
  PY_TRY(cy, as_finite_number(PY_Q(item(c, 1))));

  // Unbounded when the objective improves strictly along some ray.
  std::vector<bool> improves;
  for (const PyValue& d : rays) {
    PY_TRY(rate, combine(cx, d.items()[0], cy, d.items()[1]));
    PY_TRY(signed_rate, py_mul(sign, rate));
    PY_TRY(up, py_lt(0, signed_rate));
    improves.push_back(value_truthy(up));
  }
  for (bool up : improves)
    if (up) return value_error(std::string(lp_detail::kUnbounded));

  std::vector<PyValue> values;
  for (const PyValue& corner : corners) values.push_back(PY_Q(combine(cx, corner.items()[0], cy, corner.items()[1])));
  PY_TRY(best, py_min_max({new_list_value(values)}, value_equal(sign, 1)));
  std::vector<PyValue> optimal;
  for (std::size_t k = 0; k < corners.size(); ++k)
    if (value_equal(values[k], best)) optimal.push_back(corners[k]);

  // A ray along which the objective stays level makes a half-line of optima.
  bool flat = false;
  for (const PyValue& d : rays) {
    PY_TRY(rate, combine(cx, d.items()[0], cy, d.items()[1]));
    flat = flat || value_equal(rate, 0);
  }

  PY_TRY(optimal_value, lp_detail::shown(py_float(best)));
  std::vector<PyValue> optimal_floats, corner_floats;
  for (const PyValue& corner : optimal) optimal_floats.push_back(PY_Q(float_pair(corner)));
  for (const PyValue& corner : corners) corner_floats.push_back(PY_Q(float_pair(corner)));
  std::vector<DictEntry> out{{"optimal_value", std::move(optimal_value)},
                             {"optimal_corners", new_list_value(std::move(optimal_floats))},
                             {"corner_points", new_list_value(std::move(corner_floats))}};
  if (optimal.size() == 1 && !flat) {
    PY_TRY(x, lp_detail::shown(py_float(optimal[0].items()[0])));
    PY_TRY(y, lp_detail::shown(py_float(optimal[0].items()[1])));
    out.push_back({"x", std::move(x)});
    out.push_back({"y", std::move(y)});
    out.push_back({"solution_unique", "yes"});
  } else {
    out.push_back({"solution_unique", "no"});
  }
  return new_dict_value(std::move(out));
}

PyResult check_lp_two_variable_graphical(const PyValue& inputs, const PyValue& result) {
  PY_TRY(program, lp_detail::read_checked_program(inputs));
  const auto& [c, A, b, relations, m, rel] = program;

  // The corners recomputed from the inputs; a failure other than the
  // runtime's own limits means the answer cannot be confirmed.
  PyResult found = graphical_corners(c, A, b, rel);
  if (!found) {
    if (found.error().kind == ErrorKind::Unsupported) return std::unexpected(found.error());
    return PyValue(1.0);
  }
  PY_TRY(parts, unpack(*found, 2));
  PY_TRY(corners, value_iterate(parts[0]));
  // No corner: nothing to measure, and the objective is never read.
  if (corners.empty()) return PyValue(1.0);
  PY_TRY(c0, item(c, 0));
  PY_TRY(c1, item(c, 1));
  std::vector<PyValue> values;
  for (const PyValue& corner : corners)
    values.push_back(PY_Q(py_float(PY_Q(combine(c0, corner.items()[0], c1, corner.items()[1])))));

  PY_TRY(sense, get_item(inputs, PyValue("sense")));
  PY_TRY(best, py_min_max({new_list_value(values)}, value_equal(sense, PyValue("maximize"))));
  PY_TRY(stated, get_item(result, PyValue("optimal_value")));
  PY_TRY(residual, rel_err(best, stated));
  // An objective whose terms cancel rounds at the size of its terms; so does
  // a row's left-hand side below.
  if (lp_detail::rejects(residual)) {
    std::size_t k = 0;
    while (k + 1 < values.size() && !value_equal(values[k], best)) ++k;
    if (lp_detail::within_rounding(best, stated, lp_detail::sum_magnitude(c, corners[k], stated))) residual = 0.0;
  }

  PY_TRY(reported, call_method(result, "get", {"optimal_corners", new_list_value({})}));
  PY_TRY(reported_items, value_iterate(reported));
  PY_TRY(triples, py_zip({A, b, rel}));
  PY_TRY(constraint_items, value_iterate(triples));
  for (const PyValue& corner : reported_items) {
    PY_TRY(point, unpack(corner, 2));
    const PyValue &px = point[0], &py = point[1];
    PY_TRY(objective, combine(c0, px, c1, py));
    PY_TRY(objective_term, lp_detail::objective_term(c, corner, objective, stated));
    residual = PY_Q(max_of({residual, objective_term}));
    for (const PyValue& triple : constraint_items) {
      const PyValue& row = triple.items()[0];
      const PyValue& bi = triple.items()[1];
      const PyValue& r = triple.items()[2];
      PY_TRY(a1, item(row, 0));
      PY_TRY(a2, item(row, 1));
      PY_TRY(lhs, combine(a1, px, a2, py));
      PY_TRY(term, lp_detail::row_term(row, corner, lhs, bi, r));
      residual = PY_Q(max_of({residual, term}));
    }
  }
  return residual;
}

}  // namespace tarnek
