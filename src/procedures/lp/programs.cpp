// The linear-program and shadow-price capabilities over the LP driver, and
// the optimality certificate that checks their answers without solving again.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace lp_detail {

bool rejects(const PyValue& term) {
  const PyOr<double> t = value_to_float(term);
  return t && *t > 1e-9;
}

double sum_magnitude(const PyValue& as, const PyValue& xs, const PyValue& extra) {
  const auto size = [](const PyValue& v) {
    const PyOr<double> d = value_to_float(v);
    return d && std::isfinite(*d) ? std::abs(*d) : 0.0;
  };
  double total = size(extra);
  const PyOr<std::vector<PyValue>> a = value_iterate(as);
  const PyOr<std::vector<PyValue>> x = value_iterate(xs);
  if (!a || !x) return total;
  for (std::size_t k = 0; k < a->size() && k < x->size(); ++k) total += size((*a)[k]) * size((*x)[k]);
  return total;
}

bool within_rounding(const PyValue& a, const PyValue& b, double magnitude) {
  const PyOr<double> x = value_to_float(a);
  const PyOr<double> y = value_to_float(b);
  if (!x || !y) return false;
  // Every product, every addition and the conversion of each input to its
  // float cost at most an epsilon of the magnitude; 128 covers sums of the
  // largest programs the certificate measures (72 rows).
  return std::abs(*x - *y) <= 128 * std::numeric_limits<double>::epsilon() * magnitude;
}

PyResult dot(const PyValue& xs, const PyValue& ys) {
  PY_TRY(pairs, py_zip({xs, ys}));
  PY_TRY(items, value_iterate(pairs));
  std::vector<PyValue> products;
  products.reserve(items.size());
  for (const PyValue& pair : items) {
    PY_TRY(product, py_mul(pair.items()[0], pair.items()[1]));
    products.push_back(std::move(product));
  }
  return py_sum(new_list_value(std::move(products)));
}

PyOr<CheckedProgram> read_checked_program(const PyValue& inputs) {
  CheckedProgram p;
  p.c = PY_Q(get_item(inputs, PyValue("c")));
  p.A = PY_Q(get_item(inputs, PyValue("A")));
  p.b = PY_Q(get_item(inputs, PyValue("b")));
  p.relations = PY_Q(call_method(inputs, "get", {"relations"}));
  p.m = PY_Q(py_len(p.A));
  p.rel = PY_Q(parse_relations(p.relations, p.m.get_int()));
  return p;
}

namespace {

PyResult max_of(std::initializer_list<PyValue> values) { return py_min_max(values, true); }

}  // namespace

PyResult row_term(const PyValue& row, const PyValue& point, const PyValue& lhs, const PyValue& bi, const PyValue& r) {
  const PyValue by_relation = dict_of({{"<=", PY_Q(max_of({0.0, PY_Q(py_sub(lhs, bi))}))},
                                       {">=", PY_Q(max_of({0.0, PY_Q(py_sub(bi, lhs))}))},
                                       {"=", PY_Q(py_abs(PY_Q(py_sub(lhs, bi))))}});
  PY_TRY(violation, get_item(by_relation, r));
  PY_TRY(divisor, max_of({1.0, PY_Q(py_abs(bi))}));
  PY_TRY(term, py_truediv(violation, divisor));
  // A row whose terms cancel rounds at the size of its terms.
  if (rejects(term) && within_rounding(violation, 0.0, sum_magnitude(row, point, bi))) term = 0.0;
  return term;
}

PyResult objective_term(const PyValue& c, const PyValue& point, const PyValue& objective, const PyValue& stated) {
  PY_TRY(term, rel_err(objective, stated));
  if (rejects(term) && within_rounding(objective, stated, sum_magnitude(c, point, stated))) term = 0.0;
  return term;
}

}  // namespace lp_detail

namespace {

PyResult get(const PyValue& dict, const char* key) { return get_item(dict, PyValue(key)); }

// max(values), the values gathered into one list.
PyResult max_of(std::vector<PyValue> values) { return py_min_max({new_list_value(std::move(values))}, true); }

// max(1.0, abs(v) for every v of every list given)
PyResult scale(const std::vector<PyValue>& lists) {
  std::vector<PyValue> values{1.0};
  for (const PyValue& list : lists) {
    PY_TRY(items, value_iterate(list));
    for (const PyValue& v : items) {
      PY_TRY(a, py_abs(v));
      values.push_back(std::move(a));
    }
  }
  return max_of(std::move(values));
}

}  // namespace

// ---------------------------------------------------------------------------
// The two capabilities

PyResult lp_result(const PyValue& r) {
  using lp_detail::shown;
  PY_TRY(value, get(r, "value"));
  PY_TRY(optimal_value, shown(py_float(value)));
  std::vector<DictEntry> out{{"optimal_value", std::move(optimal_value)}};
  PY_TRY(x_unique, get(r, "x_unique"));
  PY_TRY(x, get(r, "x"));
  PY_TRY(x_floats, shown(float_list(x)));
  out.push_back({value_truthy(x_unique) ? "x" : "x_one_optimal", std::move(x_floats)});
  PY_TRY(x_unique_again, get(r, "x_unique"));
  out.push_back({"solution_unique", value_truthy(x_unique_again) ? "yes" : "no"});
  PY_TRY(p_unique, get(r, "p_unique"));
  PY_TRY(p, get(r, "p"));
  PY_TRY(p_floats, shown(float_list(p)));
  out.push_back({value_truthy(p_unique) ? "shadow_prices" : "dual_one_optimal", std::move(p_floats)});
  return new_dict_value(std::move(out));
}

namespace {

PyResult solve_certified(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b,
                         const PyValue& relations) {
  PY_TRY(m, py_len(A));
  PY_TRY(rel, parse_relations(relations, m.get_int()));
  return _lp(sense, c, A, b, rel, true);
}

}  // namespace

PyResult linear_program(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations) {
  PY_TRY(r, solve_certified(sense, c, A, b, relations));
  return lp_result(r);
}

PyResult lp_shadow_prices(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations) {
  PY_TRY(r, solve_certified(sense, c, A, b, relations));
  PY_TRY(p_unique, get(r, "p_unique"));
  if (!value_truthy(p_unique))
    return value_error(
        "the shadow prices are not unique at this optimum (a degenerate optimal solution); only "
        "one-sided rates of change exist");
  return lp_result(r);
}

// ---------------------------------------------------------------------------
// The certificate

PyResult lp_certificate(const PyValue& problem, const PyValue& x, const PyValue& p, const PyValue& value) {
  PY_TRY(sense, get(problem, "sense"));
  PY_TRY(program, lp_detail::read_checked_program(problem));
  const auto& [c, A, b, relations, m, rel] = program;

  PY_TRY(p_len, py_len(p));
  PY_TRY(x_len, py_len(x));
  PY_TRY(n, py_len(c));
  if (!value_equal(p_len, m) || !value_equal(x_len, n)) return PyValue(1.0);

  const PyValue s = value_equal(sense, PyValue("minimize")) ? 1.0 : -1.0;
  PY_TRY(c_items, value_iterate(c));
  PY_TRY(p_items, value_iterate(p));
  PY_TRY(x_items, value_iterate(x));
  PY_TRY(rows, value_iterate(A));
  PY_TRY(b_items, value_iterate(b));
  PY_TRY(rel_items, value_iterate(rel));
  std::vector<PyValue> sc, sp;
  for (const PyValue& cj : c_items) sc.push_back(PY_Q(py_mul(s, cj)));
  for (const PyValue& pi : p_items) sp.push_back(PY_Q(py_mul(s, pi)));

  std::vector<PyValue> data{c, b};
  data.insert(data.end(), rows.begin(), rows.end());
  PY_TRY(data_scale, scale(data));
  PY_TRY(X, scale({x}));

  PyValue worst = 0.0;
  const auto take = [&worst](const PyValue& term) -> PyStatus {
    PY_TRY(w, max_of({worst, term}));
    worst = std::move(w);
    return {};
  };
  PY_TRY(SX, py_mul(data_scale, X));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PY_TRY(lhs, lp_detail::dot(rows[i], x));
    PY_TRY(bi, get_item(b, PyValue(i)));
    PY_TRY(r, get_item(rel, PyValue(i)));
    PyValue violation, sign_violation;
    if (value_equal(r, PyValue("<="))) {
      violation = PY_Q(max_of({0.0, PY_Q(py_sub(lhs, bi))}));
      sign_violation = PY_Q(max_of({0.0, sp[i]}));
    } else if (value_equal(r, PyValue(">="))) {
      violation = PY_Q(max_of({0.0, PY_Q(py_sub(bi, lhs))}));
      sign_violation = PY_Q(max_of({0.0, PY_Q(py_neg(sp[i]))}));
    } else {
      violation = PY_Q(py_abs(PY_Q(py_sub(lhs, bi))));
      sign_violation = 0.0;
    }
    PY_CHECK(take(PY_Q(py_truediv(violation, SX))));
    PY_CHECK(take(PY_Q(py_truediv(sign_violation, data_scale))));
  }
  for (const PyValue& xj : x_items) {
    PY_TRY(negative, max_of({0.0, PY_Q(py_neg(xj))}));
    PY_CHECK(take(PY_Q(py_truediv(negative, X))));
  }
  PY_TRY(P, scale({p}));
  PY_TRY(SP, py_mul(data_scale, P));
  const PyValue sp_list = new_list_value(sp);
  for (std::size_t j = 0; j < sc.size(); ++j) {
    std::vector<PyValue> column;
    for (const PyValue& row : rows) column.push_back(PY_Q(get_item(row, PyValue(j))));
    PY_TRY(priced, lp_detail::dot(new_list_value(std::move(column)), sp_list));
    PY_TRY(reduced, py_sub(sc[j], priced));
    PY_TRY(violation, max_of({0.0, PY_Q(py_neg(reduced))}));
    PY_CHECK(take(PY_Q(py_truediv(violation, SP))));
  }
  PY_TRY(F, lp_detail::dot(c, x));
  PY_TRY(bsp, lp_detail::dot(b, sp_list));
  PY_TRY(D, py_mul(s, bsp));
  PY_TRY(O, max_of({1.0, PY_Q(py_abs(value)), PY_Q(py_abs(F)), PY_Q(py_abs(D))}));
  PY_TRY(primal_gap, py_truediv(PY_Q(py_abs(PY_Q(py_sub(F, value)))), O));
  PY_TRY(dual_gap, py_truediv(PY_Q(py_abs(PY_Q(py_sub(D, value)))), O));
  // Objectives whose terms cancel: their rounding is relative to the terms.
  if (lp_detail::rejects(primal_gap) && lp_detail::within_rounding(F, value, lp_detail::sum_magnitude(c, x, value)))
    primal_gap = 0.0;
  if (lp_detail::rejects(dual_gap) && lp_detail::within_rounding(D, value, lp_detail::sum_magnitude(b, p, value)))
    dual_gap = 0.0;
  return max_of({worst, primal_gap, dual_gap});
}

PyResult check_linear_program(const PyValue& inputs, const PyValue& result) {
  PY_TRY(x_alt, call_method(result, "get", {"x_one_optimal"}));
  PY_TRY(x, call_method(result, "get", {"x", x_alt}));
  PY_TRY(p_alt, call_method(result, "get", {"dual_one_optimal"}));
  PY_TRY(p, call_method(result, "get", {"shadow_prices", p_alt}));
  if (x.is_none() || p.is_none()) return PyValue(1.0);
  PY_TRY(value, get(result, "optimal_value"));
  return lp_certificate(inputs, x, p, value);
}

}  // namespace tarnek
