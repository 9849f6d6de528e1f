// TOPSIS: vector-normalised, weighted criterion values, the ideal and
// anti-ideal points per criterion, and each alternative's relative closeness
// D- / (D+ + D-); checked against a second route that turns cost criteria
// into benefits by reflection and measures distances with math.dist.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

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
  const int shift = -std::ilogb(first_largest(values));
  for (double& x : values) x = std::ldexp(x, shift);
  return {column_norm(values), shift};
}

}  // namespace

}  // namespace tarnek

namespace tarnek::decisions_detail {

Result<TopsisReference> topsis_reference(const DecisionIn& in) {
  PY_TRY(d, validate_decision_matrix(in));
  const std::size_t m = d.rows, n = d.cols;
  // Counted as the route takes each column's length anew for every cell;
  // the length is the same each time.
  count_ops(m * m * n + 8 * m * n);
  std::vector<Length> length;
  length.reserve(n);
  for (std::size_t j = 0; j < n; ++j) length.push_back(length_of(column(d, j)));
  std::vector<double> W(m * n);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const double r = length[j].value(d.at(i, j)) / length[j].norm;
      W[i * n + j] = d.types[j] == 1 ? d.w[j] * r : d.w[j] * (1.0 - r);
    }
  std::vector<double> ideal(n), anti(n), cells(m);
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = W[i * n + j];
    ideal[j] = first_largest(cells);
  }
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = W[i * n + j];
    anti[j] = first_smallest(cells);
  }
  TopsisReference out;
  out.scores.reserve(m);
  out.spread.reserve(m);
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

}  // namespace tarnek::decisions_detail

namespace tarnek {

namespace {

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

}  // namespace

Result<RankingOut> topsis(const DecisionIn& in) {
  PY_TRY(d, validate_decision_matrix(in));
  const std::size_t m = d.rows, n = d.cols;
  count_ops(12 * m * n + 4 * m);
  std::vector<Length> length;
  length.reserve(n);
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
    ideal[j] = d.types[j] == 1 ? first_largest(cells) : first_smallest(cells);
  }
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) cells[i] = V[i * n + j];
    anti[j] = d.types[j] == 1 ? first_smallest(cells) : first_largest(cells);
  }
  std::vector<double> scores, to_ideal(n), to_anti(n);
  scores.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      to_ideal[j] = V[i * n + j] - ideal[j];
      to_anti[j] = V[i * n + j] - anti[j];
    }
    const double plus = distance(to_ideal), minus = distance(to_anti);
    if (plus + minus == 0.0) return refuse("every alternative is identical: no ranking");
    scores.push_back(minus / (plus + minus));
  }
  return decision_result(std::move(scores));
}

// The scores against the second route's, the best score against the
// largest reported one, and the best position by the tie rule.
Result<double> check_topsis(const DecisionIn& in, const RankingOut& out) {
  const Result<TopsisReference> reference = topsis_reference(in);
  if (!reference) return refused_residual(reference.error());
  if (out.scores.size() != reference->scores.size()) return residual_within_limit(1.0);
  std::vector<double> terms;
  terms.reserve(out.scores.size() + 2);
  for (std::size_t i = 0; i < out.scores.size(); ++i)
    terms.push_back(score_error(out.scores[i], reference->scores[i], reference->spread[i]));
  return best_residual(std::move(terms), out.best_score, out.best, out.scores);
}

}  // namespace tarnek
