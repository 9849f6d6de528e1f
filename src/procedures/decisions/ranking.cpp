// The weighted sum and weighted product models: linearly normalised
// criterion values aggregated per alternative, by a weighted sum or by a
// product of powers, and their checks.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"

namespace tarnek {

using namespace decisions_detail;

namespace {

enum class Aggregate { Sum, Product };

// The procedure's score of one row of normalised values: the fsum of the
// weighted values, or the exponential of the fsum of the weighted
// logarithms. Weights of at most 1 times values of at most 1, or times their
// logarithms: no partial sum overflows.
double score_of(Aggregate how, std::span<const double> w, std::span<const double> row) {
  std::array<double, kMaxDecisionCriteria> terms;
  for (std::size_t j = 0; j < w.size(); ++j) terms[j] = w[j] * (how == Aggregate::Sum ? row[j] : std::log(row[j]));
  const double total = math_fsum(std::span<const double>(terms.data(), w.size())).value_or(std::nan(""));
  return how == Aggregate::Sum ? total : std::exp(total);
}

Result<RankingOut> rank(Aggregate how, const DecisionIn& in) {
  PY_TRY(d, validate_decision_matrix(in));
  count_ops(4 * d.rows * d.cols + d.rows);
  const std::vector<double> N = linear_norm(d);
  // The logarithm of a normalised value that underflowed to 0.
  if (how == Aggregate::Product && std::any_of(N.begin(), N.end(), [](double x) { return x <= 0.0; }))
    return refuse("math domain error");
  std::vector<double> scores(d.rows);
  for (std::size_t i = 0; i < d.rows; ++i)
    scores[i] = score_of(how, d.w, std::span<const double>(N).subspan(i * d.cols, d.cols));
  return decision_result(std::move(scores));
}

// The expected scores recomputed from the inputs: a weighted sum as the
// procedure forms it, a product of powers in place of the exponential of a
// sum of logarithms.
Result<std::vector<double>> expected_scores(Aggregate how, const DecisionIn& in) {
  PY_TRY(d, validate_decision_matrix(in));
  const std::vector<double> N = linear_norm(d);
  std::vector<double> out(d.rows);
  for (std::size_t i = 0; i < d.rows; ++i) {
    const std::span<const double> row = std::span<const double>(N).subspan(i * d.cols, d.cols);
    if (how == Aggregate::Sum) {
      out[i] = score_of(how, d.w, row);
    } else {
      double product = 1.0;
      for (std::size_t j = 0; j < d.cols; ++j) product *= std::pow(row[j], d.w[j]);
      out[i] = product;
    }
  }
  return out;
}

Result<double> check_ranking(Aggregate how, const DecisionIn& in, const RankingOut& out) {
  const Result<std::vector<double>> expected = expected_scores(how, in);
  if (!expected) return refused_residual(expected.error());
  if (out.scores.size() != expected->size()) return residual_within_limit(1.0);
  std::vector<double> terms;
  terms.reserve(out.scores.size() + 2);
  for (std::size_t i = 0; i < out.scores.size(); ++i) terms.push_back(rel_diff(out.scores[i], (*expected)[i]));
  return best_residual(std::move(terms), out.best_score, out.best, out.scores);
}

}  // namespace

Result<RankingOut> weighted_sum_model(const DecisionIn& in) { return rank(Aggregate::Sum, in); }

Result<double> check_weighted_sum_model(const DecisionIn& in, const RankingOut& out) {
  return check_ranking(Aggregate::Sum, in, out);
}

Result<RankingOut> weighted_product_model(const DecisionIn& in) { return rank(Aggregate::Product, in); }

Result<double> check_weighted_product_model(const DecisionIn& in, const RankingOut& out) {
  return check_ranking(Aggregate::Product, in, out);
}

}  // namespace tarnek
