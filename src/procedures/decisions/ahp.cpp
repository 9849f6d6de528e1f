// The analytic hierarchy process: the reciprocal judgment matrix, its
// principal eigenvector by power iteration, and the three capabilities on
// them (priority vector, geometric-mean weights, consistency ratio) with
// their checks.
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "capability/answer.h"
#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace decisions_detail {
namespace {

constexpr int kMaxIterations = 20000;
// The residual the check accepts: the plain iteration's eigenpair stands
// wherever it passes, so its digits are the plain iteration's.
constexpr double kCertifiable = 1e-9;

// The natural logarithm as math.log gives it: Value "math domain error" at
// or below zero.
PyOr<double> log_of(double x) {
  if (x <= 0.0) return math_domain_error();
  return std::log(x);
}

}  // namespace

PyOr<JudgmentMatrix> ahp_matrix(const PyValue& judgments) {
  PY_TRY(items, value_iterate(judgments));
  const std::size_t m = items.size();
  std::size_t n = 0;
  for (std::size_t k = 2; k <= 10 && n == 0; ++k)
    if (k * (k - 1) / 2 == m) n = k;
  if (n == 0)
    return value_error(
        "give the upper-triangle judgments a12, a13, ..., a1n, a23, ... (3, 6, 10, ... values for 3, 4, 5, ... "
        "criteria; at most 10 criteria)");
  bool bad = false;
  for (const PyValue& a : items) {
    PY_TRY(le, py_le(a, PyValue(0)));
    bad = value_truthy(le) || bad;
  }
  if (bad) return value_error("every pairwise judgment must be > 0");
  JudgmentMatrix P;
  P.n = n;
  P.p.assign(n * n, 1.0);
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      PY_TRY(f, py_float(items[k++]));
      const double a = f.get_float();
      P.p[i * n + j] = a;
      P.p[j * n + i] = 1.0 / a;
    }
  return P;
}

PyValue matrix_value(const JudgmentMatrix& P) {
  std::vector<PyValue> rows;
  rows.reserve(P.n);
  for (std::size_t i = 0; i < P.n; ++i)
    rows.push_back(list_from_floats(std::span<const double>(P.p).subspan(i * P.n, P.n)));
  return new_list_value(std::move(rows));
}

PyStatus require_finite_reciprocals(const PyValue& judgments, const JudgmentMatrix& P) {
  PY_TRY(items, float_items(judgments));
  for (std::size_t i = 0, k = 0; i < P.n; ++i)
    for (std::size_t j = i + 1; j < P.n; ++j, ++k)
      if (std::isfinite(items[k]) && !std::isfinite(P.at(j, i))) return value_error(kBeyondRange);
  return {};
}

PyOr<Eigenpair> ahp_power_iteration(const JudgmentMatrix& P) {
  const std::size_t n = P.n;
  Eigenpair out;
  std::vector<double> w(n, 1.0 / static_cast<double>(n)), next(n), products(n), Pw(n);
  int stable = 0;
  // Per iteration: n^2 products and sums, n quotients, n changes compared.
  const std::uint64_t work = 2 * n * n + 4 * n;
  for (int it = 0; it < kMaxIterations; ++it) {
    PY_CHECK(count_work(work));
    ++out.iterations;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) products[j] = P.at(i, j) * w[j];
      PY_TRY(sum, fsum(products));
      Pw[i] = sum;
    }
    PY_TRY(s, fsum(Pw));
    if (s == 0.0) return zero_division_error();
    for (std::size_t i = 0; i < n; ++i) next[i] = Pw[i] / s;
    // The change is relative to the old weight; max() of the runtime keeps
    // the first of a NaN-led list, so any NaN change never counts as small.
    double change = 0.0;
    bool first = true;
    for (std::size_t i = 0; i < n; ++i) {
      if (w[i] == 0.0) return zero_division_error();
      const double c = std::fabs(next[i] - w[i]) / w[i];
      if (first || change < c) change = c;
      first = false;
    }
    stable = change <= 1e-15 ? stable + 1 : 0;
    w.swap(next);
    if (stable >= 3) break;
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) products[j] = P.at(i, j) * w[j];
    PY_TRY(sum, fsum(products));
    Pw[i] = sum;
  }
  PY_TRY(lambda, fsum(Pw));
  out.weights = std::move(w);
  out.lambda_max = lambda;
  return out;
}

PyOr<double> eigen_residual(const JudgmentMatrix& P, std::span<const double> w, double lambda) {
  std::vector<double> products(P.n), terms(P.n);
  for (std::size_t i = 0; i < P.n; ++i) {
    for (std::size_t j = 0; j < P.n; ++j) products[j] = P.at(i, j) * w[j];
    PY_TRY(a, fsum(products));
    terms[i] = rel_diff(a, lambda * w[i]);
  }
  // The weights' distance from summing to 1 counts as the check counts it.
  PY_TRY(total, fsum(w));
  const double pair[] = {worst(terms), std::fabs(total - 1.0)};
  return worst(pair);
}

namespace {

// Power iteration on P + s I, s the Collatz-Wielandt upper bound
// max_i (P w)_i / w_i of the current vector: the same eigenvector, but the
// Perron root now dominates every other eigenvalue by a clear margin, also
// where they crowd the circle of its modulus (judgments of 1e12 beside ones
// of 9, whose plain iteration never settles).
PyOr<Eigenpair> shifted_iteration(const JudgmentMatrix& P, Eigenpair start) {
  const std::size_t n = P.n;
  std::vector<double> w = std::move(start.weights), next(n), products(n), Pw(n);
  int stable = 0;
  const std::uint64_t work = 2 * n * n + 8 * n;
  for (int it = 0; it < kMaxIterations && stable < 3; ++it) {
    PY_CHECK(count_work(work));
    ++start.iterations;
    double shift = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) products[j] = P.at(i, j) * w[j];
      PY_TRY(sum, fsum(products));
      Pw[i] = sum;
      if (w[i] == 0.0) return zero_division_error();
      shift = std::max(shift, sum / w[i]);
    }
    if (!std::isfinite(shift)) return overflow_error();
    for (std::size_t i = 0; i < n; ++i) Pw[i] += shift * w[i];
    PY_TRY(s, fsum(Pw));
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      next[i] = Pw[i] / s;
      change = std::max(change, std::fabs(next[i] - w[i]) / w[i]);
    }
    stable = change <= 1e-15 ? stable + 1 : 0;
    w.swap(next);
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) products[j] = P.at(i, j) * w[j];
    PY_TRY(sum, fsum(products));
    Pw[i] = sum;
  }
  PY_TRY(lambda, fsum(Pw));
  start.weights = std::move(w);
  start.lambda_max = lambda;
  return start;
}

}  // namespace

namespace {

// The power iteration's eigenpair or, where that cannot be certified, the
// shifted iteration's continued from it, with its residual (NaN for NaN
// weights, which only infinite judgments give).
PyOr<std::pair<Eigenpair, double>> settled_eigenpair(const JudgmentMatrix& P) {
  PY_TRY(e, ahp_power_iteration(P));
  if (std::isnan(e.lambda_max)) return std::pair{std::move(e), std::nan("")};
  PY_TRY(r, eigen_residual(P, e.weights, e.lambda_max));
  if (r <= kCertifiable) return std::pair{std::move(e), r};
  PY_TRY(shifted, shifted_iteration(P, std::move(e)));
  PY_TRY(r2, eigen_residual(P, shifted.weights, shifted.lambda_max));
  return std::pair{std::move(shifted), r2};
}

}  // namespace

PyOr<Eigenpair> principal_eigenpair(const JudgmentMatrix& P) {
  auto settled = settled_eigenpair(P);
  if (!settled) {
    const ErrorKind kind = settled.error().kind;
    if (kind == ErrorKind::Overflow || kind == ErrorKind::ZeroDivision) return value_error(kBeyondRange);
    return std::unexpected(settled.error());
  }
  auto& [e, residual] = *settled;
  if (std::isnan(e.lambda_max)) return std::move(e);
  if (!std::isfinite(e.lambda_max)) return value_error(kBeyondRange);
  bool subnormal = false;
  for (double x : e.weights) {
    if (!(x > 0.0)) return value_error(kBeyondRange);
    subnormal = subnormal || x < DBL_MIN;
  }
  if (!(residual <= kCertifiable)) {
    // Weights below the normal range may keep too few digits to certify.
    if (subnormal) return value_error(kBeyondRange);
    return value_error("the power iteration did not settle on the principal eigenvector");
  }
  return std::move(e);
}

PyValue load_ri() {
  // Per thread: the runtime's values never leave their thread.
  thread_local std::optional<PyValue> slot;
  if (!slot) {
    const std::pair<int, double> table[] = {{3, 0.58}, {4, 0.9},  {5, 1.12}, {6, 1.24},
                                            {7, 1.32}, {8, 1.41}, {9, 1.45}, {10, 1.49}};
    std::vector<DictEntry> entries;
    for (const auto& [n, ri] : table) entries.push_back({PyValue(static_cast<std::int64_t>(n)), PyValue(ri)});
    slot = new_dict_value(std::move(entries));
  }
  return *slot;
}

}  // namespace decisions_detail

using namespace decisions_detail;

namespace {

// The procedures' matrix: the refusals of ahp_matrix, then judgments whose
// reciprocals leave the double range.
PyOr<JudgmentMatrix> procedure_matrix(const PyValue& judgments) {
  PY_TRY(P, ahp_matrix(judgments));
  PY_CHECK(require_finite_reciprocals(judgments, P));
  return P;
}

PyResult eigen_dict(const Eigenpair& e) {
  PY_TRY(best, first_best(e.weights));
  return dict_of({{new_str_value("weights"), list_from_floats(e.weights)},
                  {new_str_value("lambda_max"), PyValue(e.lambda_max)},
                  {new_str_value("best"), PyValue(static_cast<double>(best))}});
}

PyResult not_refused(const PyError& error) { return std::unexpected(error); }

}  // namespace

// --- Priority vector -------------------------------------------------------------

PyResult ahp_priority_vector(PyValue judgments) {
  PY_TRY(P, procedure_matrix(judgments));
  PY_TRY(e, principal_eigenpair(P));
  return eigen_dict(e);
}

PyResult check_ahp_priority_vector(const PyValue& inputs, const PyValue& result) {
  PY_TRY(judgments, get_item(inputs, PyValue("judgments")));
  PyOr<JudgmentMatrix> matrix = ahp_matrix(judgments);
  if (!matrix) {
    if (matrix.error().kind == ErrorKind::Value) return PyValue(1.0);
    return not_refused(matrix.error());
  }
  const JudgmentMatrix& P = *matrix;
  PY_TRY(weights, get_item(result, PyValue("weights")));
  PY_TRY(w, float_items(weights));
  PY_TRY(lam, float_entry(result, "lambda_max"));
  if (w.size() != P.n) return PyValue(1.0);
  if (py_min(w) <= 0.0) return PyValue(1.0);
  // P w = lambda w row by row, with the iteration's products and sums.
  std::vector<double> terms, products(P.n);
  for (std::size_t i = 0; i < P.n; ++i) {
    for (std::size_t j = 0; j < P.n; ++j) products[j] = P.at(i, j) * w[j];
    PY_TRY(a, fsum(products));
    terms.push_back(rel_diff(a, lam * w[i]));
  }
  PY_TRY(total, fsum(w));
  const double eigen = worst(terms);
  const double pair[] = {eigen, std::fabs(total - 1.0)};
  return PyValue(worst(pair));
}

// --- Geometric mean --------------------------------------------------------------

namespace {

// The logarithmic least-squares condition at positive weights w: every row
// sum of log a_ij - log w_i + log w_j vanishes (its largest over n), and
// the weights sum to 1 (their distance from it); the larger of the two.
PyOr<double> least_squares_residual(const JudgmentMatrix& P, std::span<const double> w) {
  const std::size_t n = w.size();
  std::vector<double> log_w(n), row(n), e(n);
  for (std::size_t i = 0; i < n; ++i) {
    PY_TRY(l, log_of(w[i]));
    log_w[i] = l;
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      PY_TRY(l, log_of(P.at(i, j)));
      row[j] = (l - log_w[i]) + log_w[j];
    }
    PY_TRY(sum, fsum(row));
    e[i] = std::fabs(sum);
  }
  PY_TRY(total, fsum(w));
  const double terms[] = {worst(e) / static_cast<double>(n), std::fabs(total - 1.0)};
  return worst(terms);
}

}  // namespace

PyResult ahp_geometric_mean(PyValue judgments) {
  PY_TRY(P, procedure_matrix(judgments));
  const std::size_t n = P.n;
  PY_CHECK(count_work(3 * n * n + 4 * n));
  std::vector<double> g(n), logs(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      PY_TRY(l, log_of(P.at(i, j)));
      logs[j] = l;
    }
    PY_TRY(sum, fsum(logs));
    g[i] = std::exp(sum / static_cast<double>(n));
  }
  PY_TRY(T, fsum(g));
  std::vector<double> weights(n);
  for (std::size_t i = 0; i < n; ++i) weights[i] = g[i] / T;
  // A weight that underflowed, or one below the normal range that kept too
  // few digits for the check to certify, cannot be shown.
  bool subnormal = false;
  for (double x : weights) {
    if (x == 0.0) return value_error(kBeyondRange);
    subnormal = subnormal || std::fabs(x) < DBL_MIN;
  }
  if (subnormal) {
    PY_TRY(r, least_squares_residual(P, weights));
    if (!(r <= kCertifiable)) return value_error(kBeyondRange);
  }
  const double max_weight = py_max(weights);
  PY_TRY(best, first_best(weights));
  return dict_of({{new_str_value("weights"), list_from_floats(weights)},
                  {new_str_value("max_weight"), PyValue(max_weight)},
                  {new_str_value("best"), PyValue(static_cast<double>(best))}});
}

namespace {

// The logarithmic least-squares condition: every row sum of
// log a_ij - log w_i + log w_j vanishes at the reported weights.
PyResult check_ahp_geometric_mean(const PyValue& inputs, const PyValue& result) {
  PyOr<PyValue> judgments = get_item(inputs, PyValue("judgments"));
  if (!judgments) return not_refused(judgments.error());
  PyOr<JudgmentMatrix> matrix = ahp_matrix(*judgments);
  if (!matrix) {
    if (matrix.error().kind == ErrorKind::Value) return PyValue(1.0);
    return not_refused(matrix.error());
  }
  const JudgmentMatrix& P = *matrix;
  PY_TRY(weights, get_item(result, PyValue("weights")));
  PY_TRY(w, float_items(weights));
  if (w.size() != P.n) return PyValue(1.0);
  if (py_min(w) <= 0.0) return PyValue(1.0);
  PY_TRY(t12, least_squares_residual(P, w));
  PY_TRY(max_weight, float_entry(result, "max_weight"));
  const double t3 = rel_diff(max_weight, py_max(w));
  PY_TRY(best_value, get_item(result, PyValue("best")));
  PY_TRY(best, py_int(best_value));
  PY_TRY(expected, first_best(w));
  const double t4 = value_equal(best, PyValue(expected)) ? 0.0 : 1.0;
  const double terms[] = {t12, t3, t4};
  return PyValue(worst(terms));
}

}  // namespace

ProcAnswer answer_ahp_geometric_mean(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_ahp_geometric_mean);
}

// --- Consistency ratio -----------------------------------------------------------

PyResult ahp_consistency_ratio(PyValue judgments) {
  PY_TRY(P, ahp_matrix(judgments));
  const auto n = static_cast<std::int64_t>(P.n);
  if (n < 3) return value_error("the consistency ratio needs at least 3 criteria");
  PY_CHECK(require_finite_reciprocals(judgments, P));
  PY_TRY(e, principal_eigenpair(P));
  const double CI = (e.lambda_max - static_cast<double>(n)) / static_cast<double>(n - 1);
  PY_TRY(ri_value, get_item(load_ri(), PyValue(n)));
  PY_TRY(ri, value_to_float(ri_value));
  const double CR = CI / ri;
  return dict_of({{new_str_value("CR"), PyValue(CR)},
                  {new_str_value("CI"), PyValue(CI)},
                  {new_str_value("lambda_max"), PyValue(e.lambda_max)},
                  {new_str_value("weights"), list_from_floats(e.weights)},
                  {new_str_value("acceptable"), new_str_value(CR < 0.1 ? "yes" : "no")}});
}

namespace {

PyResult check_ahp_consistency_ratio(const PyValue& inputs, const PyValue& result) {
  PY_TRY(weights, get_item(result, PyValue("weights")));
  PY_TRY(count, py_len(weights));
  PY_TRY(n, value_as_int(count));
  if (n < 3) return PyValue(1.0);
  PY_TRY(lam, float_entry(result, "lambda_max"));
  const double CI = (lam - static_cast<double>(n)) / static_cast<double>(n - 1);
  PY_TRY(r_pv_value, check_ahp_priority_vector(inputs, result));
  PY_TRY(r_pv, value_to_float(r_pv_value));
  PY_TRY(reported_CI, float_entry(result, "CI"));
  const double r_CI = rel_diff(reported_CI, CI);
  PY_TRY(ri_value, get_item(load_ri(), PyValue(n)));
  PY_TRY(ri, value_to_float(ri_value));
  PY_TRY(reported_CR, float_entry(result, "CR"));
  const double r_CR = rel_diff(reported_CR, CI / ri);
  PY_TRY(acceptable, get_item(result, PyValue("acceptable")));
  const char* expected = reported_CR < 0.1 ? "yes" : "no";
  const double r_acc = value_equal(acceptable, new_str_value(expected)) ? 0.0 : 1.0;
  const double terms[] = {r_pv, r_CI, r_CR, r_acc};
  return PyValue(worst(terms));
}

}  // namespace

ProcAnswer answer_ahp_consistency_ratio(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_ahp_consistency_ratio);
}

}  // namespace tarnek
