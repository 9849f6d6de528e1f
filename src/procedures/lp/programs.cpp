// The linear-program and shadow-price capabilities over the LP driver, and
// the optimality certificate that checks their answers without solving again.
#include <algorithm>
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
  PY_TRY(over, py_sub(lhs, bi));
  PY_TRY(over_violation, max_of({0.0, over}));
  PY_TRY(under, py_sub(bi, lhs));
  PY_TRY(under_violation, max_of({0.0, under}));
  PY_TRY(off, py_sub(lhs, bi));
  PY_TRY(off_size, py_abs(off));
  const PyValue by_relation = dict_of({{"<=", over_violation}, {">=", under_violation}, {"=", off_size}});
  PY_TRY(violation, get_item(by_relation, r));
  PY_TRY(bi_size, py_abs(bi));
  PY_TRY(divisor, max_of({1.0, bi_size}));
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
      PY_TRY(over, py_sub(lhs, bi));
      violation = PY_Q(max_of({0.0, over}));
      sign_violation = PY_Q(max_of({0.0, sp[i]}));
    } else if (value_equal(r, PyValue(">="))) {
      PY_TRY(under, py_sub(bi, lhs));
      violation = PY_Q(max_of({0.0, under}));
      PY_TRY(negated, py_neg(sp[i]));
      sign_violation = PY_Q(max_of({0.0, negated}));
    } else {
      violation = PY_Q(py_abs(PY_Q(py_sub(lhs, bi))));
      sign_violation = 0.0;
    }
    PY_CHECK(take(PY_Q(py_truediv(violation, SX))));
    PY_CHECK(take(PY_Q(py_truediv(sign_violation, data_scale))));
  }
  for (const PyValue& xj : x_items) {
    PY_TRY(negated, py_neg(xj));
    PY_TRY(negative, max_of({0.0, negated}));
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
    PY_TRY(negated, py_neg(reduced));
    PY_TRY(violation, max_of({0.0, negated}));
    PY_CHECK(take(PY_Q(py_truediv(violation, SP))));
  }
  PY_TRY(F, lp_detail::dot(c, x));
  PY_TRY(bsp, lp_detail::dot(b, sp_list));
  PY_TRY(D, py_mul(s, bsp));
  PY_TRY(value_size, py_abs(value));
  PY_TRY(F_size, py_abs(F));
  PY_TRY(D_size, py_abs(D));
  PY_TRY(O, max_of({1.0, value_size, F_size, D_size}));
  PY_TRY(primal_off, py_sub(F, value));
  PY_TRY(primal_size, py_abs(primal_off));
  PY_TRY(primal_gap, py_truediv(primal_size, O));
  PY_TRY(dual_off, py_sub(D, value));
  PY_TRY(dual_size, py_abs(dual_off));
  PY_TRY(dual_gap, py_truediv(dual_size, O));
  // Objectives whose terms cancel: their rounding is relative to the terms.
  if (lp_detail::rejects(primal_gap) && lp_detail::within_rounding(F, value, lp_detail::sum_magnitude(c, x, value)))
    primal_gap = 0.0;
  if (lp_detail::rejects(dual_gap) && lp_detail::within_rounding(D, value, lp_detail::sum_magnitude(b, p, value)))
    dual_gap = 0.0;
  return max_of({worst, primal_gap, dual_gap});
}

namespace {

// What a check needs of a claim beyond the certificate, in floats.
struct FloatClaim {
  double s = 1.0;  // 1.0 to minimise, -1.0 to maximise
  std::vector<double> c, b, x, p;
  std::vector<std::vector<double>> A;
  std::vector<std::string> rel;
  double value = 0.0;
};

PyOr<std::vector<double>> doubles(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& v : items) out.push_back(PY_Q(value_to_float(v)));
  return out;
}

PyOr<FloatClaim> float_claim(const PyValue& inputs, const PyValue& x, const PyValue& p, const PyValue& value) {
  FloatClaim claim;
  PY_TRY(sense, get(inputs, "sense"));
  claim.s = value_equal(sense, PyValue("minimize")) ? 1.0 : -1.0;
  PY_TRY(program, lp_detail::read_checked_program(inputs));
  claim.c = PY_Q(doubles(program.c));
  claim.b = PY_Q(doubles(program.b));
  PY_TRY(rows, value_iterate(program.A));
  for (const PyValue& row : rows) claim.A.push_back(PY_Q(doubles(row)));
  PY_TRY(rel, value_iterate(program.rel));
  for (const PyValue& r : rel) claim.rel.emplace_back(r.is_str() ? r.str() : std::string_view());
  claim.x = PY_Q(doubles(x));
  claim.p = PY_Q(doubles(p));
  claim.value = PY_Q(value_to_float(value));
  return claim;
}

bool all_finite(const FloatClaim& claim) {
  const auto finite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
  };
  return finite(claim.x) && finite(claim.p) && std::isfinite(claim.value);
}

// Whether the sums the certificate forms stay inside the double range: past
// it a term turns infinite or NaN and drops out of the maximum, so duals
// whose priced total overflows would certify any feasible point.
bool sums_in_range(const FloatClaim& claim) {
  const std::size_t n = claim.c.size();
  std::vector<double> priced(n, 0.0);
  double dual = 0.0;
  for (std::size_t i = 0; i < claim.A.size(); ++i) {
    const double pi = claim.s * claim.p[i];
    double lhs = 0.0;
    for (std::size_t j = 0; j < n && j < claim.A[i].size(); ++j) {
      lhs += claim.A[i][j] * claim.x[j];
      priced[j] += claim.A[i][j] * pi;
    }
    if (!std::isfinite(lhs) || !std::isfinite(lhs - claim.b[i])) return false;
    dual += claim.b[i] * pi;
  }
  double objective = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    objective += claim.c[j] * claim.x[j];
    const double reduced = claim.s * claim.c[j] - priced[j];
    // A reduced cost of +inf measures no violation; -inf and NaN cannot be
    // judged.
    if (!std::isfinite(priced[j]) || std::isnan(reduced) || reduced == -std::numeric_limits<double>::infinity())
      return false;
  }
  return std::isfinite(objective - claim.value) && std::isfinite(claim.s * dual - claim.value);
}

// Whether every dual is within twice the largest size a basis's dual can
// have. With the rows scaled by the common denominator D_k of their exact
// numbers a basis is an integral matrix (its slack and artificial entries
// at most D_k in size), so its determinant is at least 1 and Cramer's rule
// with Hadamard's bound gives |p_i| <= D_i |c| prod_{k != i} D_k
// sqrt(|A_k|^2 + 2). Duals beyond it (optimal ones shifted far along a
// direction that leaves the dual total unchanged) would divide the
// reduced-cost violations by their own size and excuse a dearer point.
PyOr<bool> duals_within_basis_bound(const PyValue& A, const PyValue& b, const FloatClaim& claim) {
  PY_TRY(rows, value_iterate(A));
  PY_TRY(rhs, value_iterate(b));
  const std::size_t m = claim.A.size();
  std::vector<double> den(m), factor(m);
  for (std::size_t k = 0; k < m; ++k) {
    PY_TRY(bk, lp_detail::exact_number(rhs[k]));
    mpz_class d = bk.get_den();
    PY_TRY(entries, value_iterate(rows[k]));
    for (const PyValue& v : entries) {
      PY_TRY(a, lp_detail::exact_number(v));
      mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), a.get_den_mpz_t());
    }
    den[k] = mpz_sizeinbase(d.get_mpz_t(), 2) > 1000 ? std::numeric_limits<double>::infinity() : d.get_d();
    double norm2 = 2.0;
    for (double a : claim.A[k]) norm2 += a * a;
    factor[k] = den[k] * std::sqrt(norm2);
  }
  double c2 = 0.0;
  for (double cj : claim.c) c2 += cj * cj;
  for (std::size_t i = 0; i < m; ++i) {
    double bound = 2.0 * den[i] * std::max(1.0, std::sqrt(c2));
    for (std::size_t k = 0; k < m; ++k)
      if (k != i) bound *= factor[k];
    if (std::abs(claim.p[i]) > bound) return false;
  }
  return true;
}

// The residual raised to `floor` when it is below it (or no number).
PyValue at_least(const PyValue& residual, double floor) {
  const PyOr<double> r = value_to_float(residual);
  return r && *r > floor ? residual : PyValue(floor);
}

}  // namespace

PyResult check_linear_program(const PyValue& inputs, const PyValue& result) {
  PY_TRY(x_alt, call_method(result, "get", {"x_one_optimal"}));
  PY_TRY(x, call_method(result, "get", {"x", x_alt}));
  PY_TRY(p_alt, call_method(result, "get", {"dual_one_optimal"}));
  PY_TRY(p, call_method(result, "get", {"shadow_prices", p_alt}));
  if (x.is_none() || p.is_none()) return PyValue(1.0);
  PY_TRY(value, get(result, "optimal_value"));
  PY_TRY(residual, lp_certificate(inputs, x, p, value));
  PY_TRY(x_len, py_len(x));
  PY_TRY(p_len, py_len(p));
  PY_TRY(c, get(inputs, "c"));
  PY_TRY(A, get(inputs, "A"));
  PY_TRY(n, py_len(c));
  PY_TRY(m, py_len(A));
  if (!value_equal(x_len, n) || !value_equal(p_len, m) || lp_detail::rejects(residual)) return residual;

  // The certificate's maxima let NaN terms drop out and its terms are
  // divided by scales a claim can inflate; what it would excuse is judged
  // here, and what it rejects keeps its measure.
  PY_TRY(claim, float_claim(inputs, x, p, value));
  if (!all_finite(claim) || !sums_in_range(claim)) return at_least(residual, 1.0);
  PY_TRY(b, get(inputs, "b"));
  PY_TRY(bounded, duals_within_basis_bound(A, b, claim));
  if (!bounded) return at_least(residual, 1.0);
  double own = std::max(row_violation(claim.A, claim.b, claim.rel, claim.x),
                        column_violation(claim.s, claim.c, claim.A, claim.p));
  for (double xj : claim.x) own = std::max(own, std::max(0.0, -xj) / std::max(1.0, std::abs(xj)));
  if (own > 1e-9) return at_least(residual, own);
  return residual;
}

double row_violation(const std::vector<std::vector<double>>& A, const std::vector<double>& b,
                     const std::vector<std::string>& rel, const std::vector<double>& x) {
  double worst = 0.0;
  for (std::size_t i = 0; i < A.size() && i < b.size() && i < rel.size(); ++i) {
    double lhs = 0.0, size = std::max(1.0, std::abs(b[i]));
    for (std::size_t j = 0; j < A[i].size() && j < x.size(); ++j) {
      lhs += A[i][j] * x[j];
      size += std::abs(A[i][j] * x[j]);
    }
    const std::string& r = rel[i];
    const double violation = r == "<="   ? std::max(0.0, lhs - b[i])
                             : r == ">=" ? std::max(0.0, b[i] - lhs)
                                         : std::abs(lhs - b[i]);
    worst = std::max(worst, violation / size);
  }
  return worst;
}

double column_violation(double sense, const std::vector<double>& c, const std::vector<std::vector<double>>& A,
                        const std::vector<double>& p) {
  std::vector<double> priced(c.size(), 0.0), size(c.size(), 0.0);
  for (std::size_t i = 0; i < A.size() && i < p.size(); ++i)
    for (std::size_t j = 0; j < A[i].size() && j < c.size(); ++j) {
      priced[j] += A[i][j] * (sense * p[i]);
      size[j] += std::abs(A[i][j] * p[i]);
    }
  double worst = 0.0;
  for (std::size_t j = 0; j < c.size(); ++j) {
    const double violation = std::max(0.0, -(sense * c[j] - priced[j]));
    worst = std::max(worst, violation / std::max({1.0, std::abs(c[j]), size[j]}));
  }
  return worst;
}

}  // namespace tarnek
