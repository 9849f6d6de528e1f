// TOPSIS: vector-normalised, weighted criterion values, the ideal and
// anti-ideal points per criterion, and each alternative's relative closeness
// D- / (D+ + D-); checked against a second route that turns cost criteria
// into benefits by reflection and measures distances with math.dist.
#include <cfloat>
#include <cmath>
#include <utility>

#include "capability/answer.h"
#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using namespace decisions_detail;

namespace {

std::vector<double> column(const DecisionMatrix& d, std::size_t j) {
  std::vector<double> out(d.rows);
  for (std::size_t i = 0; i < d.rows; ++i) out[i] = d.at(i, j);
  return out;
}

// A column's length, and the power of two by which its values are scaled
// first where that length lies past the largest double (values near 1e308).
struct Length {
  double norm;
  int shift;
  double value(double x) const { return shift == 0 ? x : std::ldexp(x, shift); }
};

Length length_of(std::vector<double> values) {
  const double norm = column_norm(values);
  if (std::isfinite(norm)) return {norm, 0};
  const int shift = -std::ilogb(py_max(values));
  for (double& x : values) x = std::ldexp(x, shift);
  return {column_norm(values), shift};
}

// The reference route's scores with, for each alternative, the sum of its
// two distances: the size against which the scores' rounding is judged.
struct Reference {
  std::vector<double> scores;
  std::vector<double> spread;
};

PyOr<Reference> reference_scores(const PyValue& X, const PyValue& w, const PyValue& types) {
  PY_TRY(d, validate_decision_matrix(X, w, types));
  const std::size_t m = d.rows, n = d.cols;
  PY_CHECK(count_work(m * m * n + 8 * m * n));
  // The column's length is taken anew for every cell.
  std::vector<double> W(m * n);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const Length length = length_of(column(d, j));
      const double r = length.value(d.at(i, j)) / length.norm;
      W[i * n + j] = d.types[j] == 1 ? d.w[j] * r : d.w[j] * (1.0 - r);
    }
  std::vector<double> ideal(n), anti(n), cells(m);
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = W[i * n + j];
    ideal[j] = py_max(cells);
  }
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = W[i * n + j];
    anti[j] = py_min(cells);
  }
  Reference out;
  std::vector<double> to_anti(n), to_ideal(n);
  for (std::size_t i = 0; i < m; ++i) {
    double top_anti = 0.0, top_ideal = 0.0;
    bool nan = false;
    for (std::size_t j = 0; j < n; ++j) {
      to_anti[j] = std::fabs(W[i * n + j] - anti[j]);
      to_ideal[j] = std::fabs(W[i * n + j] - ideal[j]);
      nan |= std::isnan(to_anti[j]) || std::isnan(to_ideal[j]);
      top_anti = std::max(top_anti, to_anti[j]);
      top_ideal = std::max(top_ideal, to_ideal[j]);
    }
    const double a = euclidean_norm(to_anti, top_anti, nan);
    const double b = euclidean_norm(to_ideal, top_ideal, nan);
    if (a + b == 0.0) return zero_division_error();
    out.scores.push_back(a / (a + b));
    out.spread.push_back(a + b);
  }
  return out;
}

// A score's agreement with the reference: rel_diff, except that a difference
// within the rounding that both routes make is not held against the answer.
// Each weighted coordinate carries a rounding of a few units in the last
// place of a number at most 1 (the weights sum to 1), so a score, a ratio of
// distances that sum to `spread`, is good to about 1e-14 / spread; for
// alternatives that barely differ (spread 1e-9) that is far coarser than
// the plain relative 1e-9.
double score_error(double reported, double expected, double spread) {
  const double d = std::fabs(reported - expected);
  if (std::isnan(d) || std::isnan(spread)) return std::nan("");
  if (d <= 1e-15) return 0.0;
  const double rounding = 64.0 * DBL_EPSILON / spread * 1e9;
  return d / std::max({std::fabs(reported), std::fabs(expected), rounding});
}

PyResult check_topsis(const PyValue& inputs, const PyValue& result) {
  PyOr<Reference> reference = [&]() -> PyOr<Reference> {
    PY_TRY(X, get_item(inputs, PyValue("X")));
    PY_TRY(w, get_item(inputs, PyValue("w")));
    PY_TRY(types, get_item(inputs, PyValue("types")));
    return reference_scores(X, w, types);
  }();
  if (!reference) {
    if (reference.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(reference.error());
  }
  PY_TRY(scores_value, get_item(result, PyValue("scores")));
  PY_TRY(scores, float_items(scores_value));
  if (scores.size() != reference->scores.size()) return PyValue(1.0);
  std::vector<double> terms;
  for (std::size_t i = 0; i < scores.size(); ++i)
    terms.push_back(score_error(scores[i], reference->scores[i], reference->spread[i]));
  if (scores.empty()) return value_error("min() arg is an empty sequence");
  PY_TRY(best_score, float_entry(result, "best_score"));
  terms.push_back(rel_diff(best_score, py_max(scores)));
  PY_TRY(best_value, get_item(result, PyValue("best")));
  PY_TRY(best, py_int(best_value));
  PY_TRY(first, first_best(scores));
  terms.push_back(value_equal(best, PyValue(first)) ? 0.0 : 1.0);
  return PyValue(worst(terms));
}

}  // namespace

PyResult topsis(PyValue X, PyValue w, PyValue types) {
  PY_TRY(d, validate_decision_matrix(X, w, types));
  const std::size_t m = d.rows, n = d.cols;
  PY_CHECK(count_work(12 * m * n + 4 * m));
  std::vector<Length> length;
  for (std::size_t j = 0; j < n; ++j) length.push_back(length_of(column(d, j)));
  std::vector<double> V(m * n);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const double x = length[j].value(d.at(i, j)), norm = length[j].norm;
      const double product = d.w[j] * x;
      // A product below the normal range has lost digits (a value near
      // 5e-324): divide first, as the second route does.
      V[i * n + j] = product >= DBL_MIN ? product / norm : d.w[j] * (x / norm);
    }
  std::vector<double> ideal(n), anti(n), cells(m);
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = V[i * n + j];
    ideal[j] = d.types[j] == 1 ? py_max(cells) : py_min(cells);
  }
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = V[i * n + j];
    anti[j] = d.types[j] == 1 ? py_min(cells) : py_max(cells);
  }
  std::vector<double> scores, to_ideal(n), to_anti(n);
  scores.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      to_ideal[j] = V[i * n + j] - ideal[j];
      to_anti[j] = V[i * n + j] - anti[j];
    }
    const double plus = distance(to_ideal), minus = distance(to_anti);
    if (plus + minus == 0.0) return value_error("every alternative is identical: no ranking");
    scores.push_back(minus / (plus + minus));
  }
  return decision_result(scores);
}

PyResult topsis_reference(const PyValue& X, const PyValue& w, const PyValue& types) {
  PY_TRY(reference, reference_scores(X, w, types));
  return dict_of({{new_str_value("scores"), list_from_floats(reference.scores)}});
}

ProcAnswer answer_topsis(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_topsis);
}

}  // namespace tarnek
