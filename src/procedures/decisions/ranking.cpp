// The weighted sum and weighted product models: linearly normalised
// criterion values aggregated per alternative, by a weighted sum or by a
// product of powers, and their checks.
#include <cmath>
#include <utility>

#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using namespace decisions_detail;

namespace {

enum class Aggregate { Sum, Product };

// The procedure's score of one row of normalised values.
PyOr<double> score_of(Aggregate how, std::span<const double> w, std::span<const double> row) {
  std::vector<double> terms(w.size());
  for (std::size_t j = 0; j < w.size(); ++j) {
    if (how == Aggregate::Sum) {
      terms[j] = w[j] * row[j];
    } else {
      if (!(row[j] > 0.0) && !std::isnan(row[j])) return math_domain_error();
      terms[j] = w[j] * std::log(row[j]);
    }
  }
  PY_TRY(total, fsum(terms));
  return how == Aggregate::Sum ? total : std::exp(total);
}

PyResult rank(Aggregate how, const PyValue& X, const PyValue& w, const PyValue& types) {
  PY_TRY(d, validate_decision_matrix(X, w, types));
  PY_CHECK(count_work(4 * d.rows * d.cols + d.rows));
  const std::vector<double> N = linear_norm(d);
  std::vector<double> scores(d.rows);
  for (std::size_t i = 0; i < d.rows; ++i) {
    PY_TRY(s, score_of(how, d.w, std::span<const double>(N).subspan(i * d.cols, d.cols)));
    scores[i] = s;
  }
  return decision_result(scores);
}

// The expected scores recomputed from the inputs dict: a weighted sum as the
// procedure forms it, a product of powers in place of the exponential of a
// sum of logarithms.
PyOr<std::vector<double>> expected_scores(Aggregate how, const PyValue& inputs) {
  PY_TRY(X, get_item(inputs, PyValue("X")));
  PY_TRY(w, get_item(inputs, PyValue("w")));
  PY_TRY(types, get_item(inputs, PyValue("types")));
  PY_TRY(d, validate_decision_matrix(X, w, types));
  const std::vector<double> N = linear_norm(d);
  std::vector<double> out(d.rows), terms(d.cols);
  for (std::size_t i = 0; i < d.rows; ++i) {
    if (how == Aggregate::Sum) {
      for (std::size_t j = 0; j < d.cols; ++j) terms[j] = d.w[j] * N[i * d.cols + j];
      PY_TRY(s, fsum(terms));
      out[i] = s;
    } else {
      double product = 1.0;
      for (std::size_t j = 0; j < d.cols; ++j) product *= std::pow(N[i * d.cols + j], d.w[j]);
      out[i] = product;
    }
  }
  return out;
}

PyResult check_ranking(Aggregate how, const PyValue& inputs, const PyValue& result) {
  PyOr<std::vector<double>> expected = expected_scores(how, inputs);
  if (!expected) {
    if (expected.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(expected.error());
  }
  PY_TRY(scores_value, get_item(result, PyValue("scores")));
  PY_TRY(scores, float_items(scores_value));
  if (scores.size() != expected->size()) return PyValue(1.0);
  std::vector<double> terms;
  for (std::size_t i = 0; i < scores.size(); ++i) terms.push_back(rel_diff(scores[i], (*expected)[i]));
  PY_TRY(best_score, float_entry(result, "best_score"));
  if (scores.empty()) return value_error("min() arg is an empty sequence");
  terms.push_back(rel_diff(best_score, py_max(scores)));
  PY_TRY(best_value, get_item(result, PyValue("best")));
  PY_TRY(best, py_int(best_value));
  PY_TRY(first, first_best(scores));
  terms.push_back(value_equal(best, PyValue(first)) ? 0.0 : 1.0);
  return PyValue(worst(terms));
}

}  // namespace

PyResult weighted_sum_model(PyValue X, PyValue w, PyValue types) { return rank(Aggregate::Sum, X, w, types); }

PyResult check_weighted_sum_model(const PyValue& inputs, const PyValue& result) {
  return check_ranking(Aggregate::Sum, inputs, result);
}

PyResult weighted_product_model(PyValue X, PyValue w, PyValue types) { return rank(Aggregate::Product, X, w, types); }

PyResult check_weighted_product_model(const PyValue& inputs, const PyValue& result) {
  return check_ranking(Aggregate::Product, inputs, result);
}

}  // namespace tarnek
