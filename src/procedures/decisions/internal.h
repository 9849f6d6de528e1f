#pragma once
// The pieces the multi-criteria capabilities share: the judgment matrix and
// its principal eigenvector, the tie rule for a best position, the decision
// matrix's validation and linear normalisation, and the scores of a
// ranking. Private to the family: its capabilities and tests include it.
//
// Everything computes in doubles with the runtime's float semantics (math
// fsum's exactly rounded sums, Python's max and min picking the first of
// equal values); only the decision weights are normalised exactly. Work is
// counted as the runtime's operators count it: the comparisons of the
// validators never fail (a refusal reports a limit crossed on the way), the
// loops count their steps up front and stop at the limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "capability/result.h"
#include "procedures/decisions/capabilities.h"

namespace tarnek::decisions_detail {

// The first largest and the first smallest of a non-empty list, as Python's
// max and min take them: a later value replaces the running one only when
// strictly beyond it.
double first_largest(std::span<const double> xs);
double first_smallest(std::span<const double> xs);

// The 1-based position of the first score within 1e-12 * max(1, |top|) below
// the top score; Other "StopIteration" when none qualifies (a NaN or infinite
// top), the runtime's empty-sequence error for no scores.
Result<std::int64_t> first_best(std::span<const double> scores);

// A check's residual from its terms and a reported result's top score and
// best position: the terms, then the top against the largest of the
// reported scores, then 0.0 when int(best) is first_best(scores) and 1.0
// otherwise; the largest of them. Fails as int() of a NaN or infinite best,
// or as first_best.
Result<double> best_residual(std::vector<double> terms, double top, double best, std::span<const double> scores);

// --- AHP -----------------------------------------------------------------------

// The most criteria AHP compares.
inline constexpr std::size_t kMaxAhpCriteria = 10;

// The n x n positive reciprocal matrix, row-major.
struct JudgmentMatrix {
  std::size_t n = 0;
  std::vector<double> p;
  double at(std::size_t i, std::size_t j) const { return p[i * n + j]; }
  std::span<const double> row(std::size_t i) const { return std::span<const double>(p).subspan(i * n, n); }
};

// The matrix of the upper-triangle judgments a12, a13, ..., a(n-1)n, or the
// Value refusals of a wrong count and of a judgment that is not > 0.
Result<JudgmentMatrix> ahp_matrix(std::span<const double> judgments);
// Whether the reciprocal of every finite judgment is finite: not so for a
// judgment below about 5.6e-309, whose answer lies beyond the range of
// doubles.
bool reciprocals_finite(std::span<const double> judgments, const JudgmentMatrix& P);
// The procedures' matrix: ahp_matrix, then the beyond-range refusal of a
// reciprocal that overflowed.
Result<JudgmentMatrix> procedure_matrix(std::span<const double> judgments);

struct Eigenpair {
  std::vector<double> weights;
  double lambda_max = 0.0;
  int iterations = 0;
};
// Power iteration from the uniform vector, at most 20000 steps, until three
// successive relative changes are at most 1e-15; lambda_max is the sum of
// P w. Fails as the runtime's operators would (Overflow from fsum,
// ZeroDivision from a weight that underflowed to zero).
Result<Eigenpair> ahp_power_iteration(const JudgmentMatrix& P);
// The residual of an eigenpair: the largest relative difference between
// (P w)_i and lambda w_i, or the weights' distance from summing to 1.
Result<double> eigen_residual(const JudgmentMatrix& P, std::span<const double> w, double lambda);
// The procedures' eigenpair: the power iteration's, continued by a shifted
// iteration where it cannot be certified (eigenvalues crowding the Perron
// root's modulus); the runtime's Overflow and ZeroDivision, and weights below
// the normal double range, become the beyond-range refusal; NaN weights pass
// (first_best then fails).
Result<Eigenpair> principal_eigenpair(const JudgmentMatrix& P);

// Saaty's random index of n criteria, 3 <= n <= 10; none for other n.
std::optional<double> random_index(std::size_t n);

// --- Decision matrices ---------------------------------------------------------

// The largest decision matrix: 40 alternatives of 15 criteria.
inline constexpr std::size_t kMaxAlternatives = 40;
inline constexpr std::size_t kMaxDecisionCriteria = 15;

// The validated decision matrix: values as doubles (row-major, one row per
// alternative), the weights divided by their exact sum, the types 1 or -1.
struct DecisionMatrix {
  std::size_t rows = 0, cols = 0;
  std::vector<double> x;
  std::vector<double> w;
  std::vector<int> types;
  double at(std::size_t i, std::size_t j) const { return x[i * cols + j]; }
};

// The seven refusals in their order, or the validated matrix.
Result<DecisionMatrix> validate_decision_matrix(const DecisionIn& in);
// x / column max for a benefit, column min / x for a cost; row-major.
std::vector<double> linear_norm(const DecisionMatrix& d);
// The result of the scores: the largest score and the first best position,
// as a float; the work-limit failure first when the thread is past its
// limit.
Result<RankingOut> decision_result(std::vector<double> scores);

// TOPSIS's scores by the check's second route, cost columns reflected into
// benefits and distances as math.dist measures them, with each
// alternative's sum of its two distances: the size against which a score's
// rounding is judged. The validator's refusals, and ZeroDivision where both
// distances are 0.
struct TopsisReference {
  std::vector<double> scores;
  std::vector<double> spread;
};
Result<TopsisReference> topsis_reference(const DecisionIn& in);

// The Euclidean length of a column: sqrt(fsum(x**2)) wherever the squares
// stay in the normal range, otherwise the same length from the column scaled
// by a power of two (so values up to 1e308 and down to 5e-324 have one).
double column_norm(std::span<const double> column);
// sqrt(fsum(d**2)) of differences, from the differences scaled by a power of
// two where their squares would leave the normal range.
double distance(std::span<const double> diffs);

}  // namespace tarnek::decisions_detail
