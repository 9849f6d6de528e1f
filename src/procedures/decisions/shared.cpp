// The tie rule for a best position and the decision matrix shared by the
// weighted sum and product models and TOPSIS.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/decisions/internal.h"

namespace tarnek::decisions_detail {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Squares of numbers within 2^+-450 stay normal doubles, and a sum of up to
// 40 of them stays finite.
constexpr int kPlainExponent = 450;

// sqrt(fsum((x * 2^shift)**2)).
double sum_of_squares_root(std::span<const double> xs, int shift) {
  std::array<double, kMaxAlternatives> buffer;
  std::vector<double> longer;
  std::span<double> squares(buffer.data(), xs.size());
  if (xs.size() > kMaxAlternatives) {
    longer.resize(xs.size());
    squares = longer;
  }
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const double y = shift == 0 ? xs[k] : std::ldexp(xs[k], shift);
    squares[k] = y * y;
  }
  // Within the plain range no partial sum can overflow.
  return std::sqrt(math_fsum(squares).value_or(kNaN));
}

// The weights divided by their exact sum, each read as the fraction of its
// shortest decimal text: 0.1, 0.2, 0.3 become 1/6, 1/3, 1/2.
std::vector<double> normalised_weights(std::span<const double> w) {
  std::vector<double> out(w.size());
  // Words below 2^49 over one power of ten: their sum stays below 2^53, so
  // the quotient of two of them as doubles is the exact quotient rounded once.
  if (const std::optional<DecimalWords> words = decimal_words(w, std::int64_t{1} << 49)) {
    std::int64_t total = 0;
    for (const std::int64_t v : words->words) total += v;
    for (std::size_t j = 0; j < w.size(); ++j)
      out[j] = static_cast<double>(words->words[j]) / static_cast<double>(total);
    return out;
  }
  std::vector<mpq_class> exact;
  exact.reserve(w.size());
  mpq_class total = 0;
  for (const double x : w) total += exact.emplace_back(decimal_rational(x));
  // A quotient of positive weights is at most 1: it has a double.
  for (std::size_t j = 0; j < w.size(); ++j) out[j] = rational_to_double(exact[j] / total).value_or(kNaN);
  return out;
}

// 0.0 when int(best) is first_best(scores), else 1.0.
Result<double> best_term(double best, std::span<const double> scores) {
  if (std::isnan(best)) return refuse("cannot convert float NaN to integer");
  if (std::isinf(best)) return overflow_error();
  PY_TRY(first, first_best(scores));
  return std::trunc(best) == static_cast<double>(first) ? 0.0 : 1.0;
}

}  // namespace

double first_largest(std::span<const double> xs) {
  double top = xs.front();
  for (double x : xs.subspan(1))
    if (top < x) top = x;
  return top;
}

double first_smallest(std::span<const double> xs) {
  double low = xs.front();
  for (double x : xs.subspan(1))
    if (x < low) low = x;
  return low;
}

Result<std::int64_t> first_best(std::span<const double> scores) {
  if (scores.empty()) return refuse("min() arg is an empty sequence");
  const double top = first_largest(scores);
  const double magnitude = std::fabs(top);
  const double threshold = top - 1e-12 * (1.0 < magnitude ? magnitude : 1.0);
  for (std::size_t i = 0; i < scores.size(); ++i)
    if (threshold <= scores[i]) return static_cast<std::int64_t>(i + 1);
  return other_error("StopIteration");
}

// --- Decision matrices ---------------------------------------------------------

Result<DecisionMatrix> validate_decision_matrix(const DecisionIn& in) {
  const std::span<const InputVector> X = in.X;
  bool rectangular = !X.empty();
  for (const InputVector& row : X) rectangular = rectangular && row.size() == X.front().size();
  if (!rectangular) return refuse("the decision matrix must be rectangular (rows = alternatives, columns = criteria)");
  const std::size_t n = X.size(), m = X.front().size();
  if (n < 2 || n > kMaxAlternatives || m > kMaxDecisionCriteria)
    return refuse("give 2 to 40 alternatives and at most 15 criteria");
  if (in.w.size() != m || in.types.size() != m)
    return refuse("give one weight and one type per criterion (" + std::to_string(m) + ")");
  // Each value and weight compared with 0; a NaN passes.
  count_ops(n * m);
  bool bad_value = false;
  for (const InputVector& row : X)
    for (const double v : row) bad_value = bad_value || v <= 0.0;
  if (bad_value) return refuse("every value of the decision matrix must be > 0");
  count_ops(m);
  if (std::any_of(in.w.begin(), in.w.end(), [](double x) { return x <= 0.0; }))
    return refuse("every weight must be > 0");
  if (std::any_of(in.types.begin(), in.types.end(), [](double t) { return t != 1.0 && t != -1.0; }))
    return refuse("criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)");
  // The exact sum takes the weights in order up to the first that is no
  // finite number; then each weight is divided by it.
  const auto non_finite = std::find_if_not(in.w.begin(), in.w.end(), [](double x) { return std::isfinite(x); });
  count_ops(static_cast<std::uint64_t>(non_finite - in.w.begin()));
  if (non_finite != in.w.end()) return refuse("every number must be finite");
  count_ops(m);

  DecisionMatrix d;
  d.rows = n;
  d.cols = m;
  d.x.reserve(n * m);
  for (const InputVector& row : X) d.x.insert(d.x.end(), row.begin(), row.end());
  d.w = normalised_weights(in.w);
  d.types.reserve(m);
  for (const double t : in.types) d.types.push_back(t == 1.0 ? 1 : -1);
  return d;
}

std::vector<double> linear_norm(const DecisionMatrix& d) {
  std::vector<double> top(d.cols), low(d.cols), column(d.rows);
  for (std::size_t j = 0; j < d.cols; ++j) {
    for (std::size_t i = 0; i < d.rows; ++i) column[i] = d.at(i, j);
    top[j] = first_largest(column);
    low[j] = first_smallest(column);
  }
  std::vector<double> out(d.rows * d.cols);
  for (std::size_t i = 0; i < d.rows; ++i)
    for (std::size_t j = 0; j < d.cols; ++j)
      out[i * d.cols + j] = d.types[j] == 1 ? d.at(i, j) / top[j] : low[j] / d.at(i, j);
  return out;
}

Result<RankingOut> decision_result(std::vector<double> scores) {
  PY_CHECK(work_within_limit());
  PY_TRY(best, first_best(scores));
  const double best_score = first_largest(scores);
  return RankingOut{std::move(scores), best_score, static_cast<double>(best)};
}

Result<double> best_residual(std::vector<double> terms, double top, double best, std::span<const double> scores) {
  terms.push_back(rel_diff(top, first_largest(scores)));
  PY_TRY(term, best_term(best, scores));
  terms.push_back(term);
  return residual_within_limit(worst(terms));
}

double column_norm(std::span<const double> column) {
  double top = 0.0;
  for (double x : column) top = std::max(top, std::fabs(x));
  if (!std::isfinite(top)) return sum_of_squares_root(column, 0);
  if (top == 0.0) return 0.0;
  const int e = std::ilogb(top);
  if (e >= -kPlainExponent && e <= kPlainExponent) return sum_of_squares_root(column, 0);
  // Scaling by a power of two is exact, so the length keeps its rounding.
  return std::ldexp(sum_of_squares_root(column, -e), e);
}

double distance(std::span<const double> diffs) {
  double top = 0.0;
  bool found_nan = false;
  for (double d : diffs) {
    found_nan |= std::isnan(d);
    top = std::max(top, std::fabs(d));
  }
  if (found_nan) return kNaN;
  if (top == 0.0) return 0.0;
  const int e = std::ilogb(top);
  if (e >= -kPlainExponent && e <= kPlainExponent) return sum_of_squares_root(diffs, 0);
  // Scaled by a power of two, as a column's length: the same digits wherever
  // the plain squares stay normal.
  return std::ldexp(sum_of_squares_root(diffs, -e), e);
}

}  // namespace tarnek::decisions_detail
