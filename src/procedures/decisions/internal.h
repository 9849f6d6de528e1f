#pragma once
// The pieces the multi-criteria capabilities share: the judgment matrix and
// its principal eigenvector, the tie rule for a best position, the decision
// matrix's validation and linear normalisation, and the result dict of a
// ranking. Private to the family: its capabilities and tests include it.
//
// Everything computes in doubles with the runtime's float semantics (the
// exactly rounded fsum, Python's max and min picking the first of equal
// values); only the decision weights are normalised exactly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/value.h"

namespace tarnek::decisions_detail {

// The refusal of valid inputs whose answer has no faithful double (a judgment
// whose reciprocal overflows, a weight below the normal range).
inline constexpr const char* kBeyondRange = "the results lie beyond the range of floating-point numbers";

// math.fsum of the doubles: the exact sum rounded once. Non-finite items are
// summed apart; finite items whose partial sum leaves the range fail Overflow.
PyOr<double> fsum(std::span<const double> xs);
// The registry's rel_diff: 0.0 when |a - b| <= 1e-15, else |a - b| over the
// larger magnitude; NaN when either is NaN.
double rel_diff(double a, double b);
// The largest of the terms; NaN as soon as one term is NaN, so a check never
// passes over an unreadable term.
double worst(std::span<const double> terms);
// Python's max and min of a non-empty list: the first of equal values wins
// and a later value replaces the running one only when strictly beyond it.
double py_max(std::span<const double> xs);
double py_min(std::span<const double> xs);

// The 1-based position of the first score within 1e-12 * max(1, |top|) below
// the top score; Other "StopIteration" when none qualifies (a NaN or infinite
// top), the runtime's empty-sequence error for no scores.
PyOr<std::int64_t> first_best(std::span<const double> scores);

// The items of a runtime list as doubles (float() of each); a value that is
// not a list of numbers fails as the runtime does.
PyOr<std::vector<double>> float_items(const PyValue& list);
// A float entry of a result or inputs dict.
PyOr<double> float_entry(const PyValue& dict, const char* key);
PyResult float_list_value(std::span<const double> xs);

// --- AHP -----------------------------------------------------------------------

// The n x n positive reciprocal matrix, row-major.
struct JudgmentMatrix {
  std::size_t n = 0;
  std::vector<double> p;
  double at(std::size_t i, std::size_t j) const { return p[i * n + j]; }
};

// The matrix of the upper-triangle judgments a12, a13, ..., a(n-1)n, or the
// Value refusals of a wrong count and of a judgment that is not > 0.
PyOr<JudgmentMatrix> ahp_matrix(const PyValue& judgments);
// The same matrix as the runtime's list of rows.
PyValue matrix_value(const JudgmentMatrix& P);
// Refuses, as beyond the range of doubles, a matrix whose reciprocal of a
// finite judgment overflowed (a judgment below about 5.6e-309).
PyStatus require_finite_reciprocals(const PyValue& judgments, const JudgmentMatrix& P);

struct Eigenpair {
  std::vector<double> weights;
  double lambda_max = 0.0;
  int iterations = 0;
};
// Power iteration from the uniform vector, at most 20000 steps, until three
// successive relative changes are at most 1e-15; lambda_max is the sum of
// P w. Fails as the runtime's operators would (Overflow from fsum,
// ZeroDivision from a weight that underflowed to zero).
PyOr<Eigenpair> ahp_power_iteration(const JudgmentMatrix& P);
// The check's residual of an eigenpair: the largest relative difference
// between (P w)_i and lambda w_i, or the weights' distance from summing to 1.
PyOr<double> eigen_residual(const JudgmentMatrix& P, std::span<const double> w, double lambda);
// The procedures' eigenpair: the power iteration's, continued by a shifted
// iteration where it cannot be certified (eigenvalues crowding the Perron
// root's modulus); the runtime's Overflow and ZeroDivision, and weights below
// the normal double range, become the beyond-range refusal; NaN weights pass
// (first_best then fails).
PyOr<Eigenpair> principal_eigenpair(const JudgmentMatrix& P);

// The thread's table of random indices, {3: 0.58, ..., 10: 1.49}: the same
// dict object on every call of one thread.
PyValue load_ri();

// --- Decision matrices ---------------------------------------------------------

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
PyOr<DecisionMatrix> validate_decision_matrix(const PyValue& X, const PyValue& w, const PyValue& types);
// The validated triple as the runtime's tuple (matrix, weights, types).
PyValue decision_value(const DecisionMatrix& d);
// x / column max for a benefit, column min / x for a cost; row-major.
std::vector<double> linear_norm(const DecisionMatrix& d);
// {"scores", "best_score", "best"} of the scores, best 1-based as a float.
PyResult decision_result(std::span<const double> scores);

// The Euclidean length of a column: sqrt(fsum(x**2)) wherever the squares
// stay in the normal range, otherwise the same length from the column scaled
// by a power of two (so values up to 1e308 and down to 5e-324 have one).
double column_norm(std::span<const double> column);
// sqrt(fsum(d**2)) of differences, from the differences scaled by a power of
// two where their squares would leave the normal range.
double distance(std::span<const double> diffs);

}  // namespace tarnek::decisions_detail
