// The analytic hierarchy process: the reciprocal judgment matrix, its
// principal eigenvector by power iteration, and the three capabilities on
// them (priority vector, geometric-mean weights, consistency ratio) with
// their checks.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"

namespace tarnek::decisions_detail {
namespace {

constexpr int kMaxIterations = 20000;
// The residual the check accepts: the plain iteration's eigenpair stands
// wherever it passes, so its digits are the plain iteration's.
constexpr double kCertifiable = 1e-9;

using Row = std::array<double, kMaxAhpCriteria>;

// (P w)_i for every row: the products P_ij w_j summed by math.fsum.
Result<void> multiply(const JudgmentMatrix& P, std::span<const double> w, Row& Pw) {
  Row products;
  for (std::size_t i = 0; i < P.n; ++i) {
    for (std::size_t j = 0; j < P.n; ++j) products[j] = P.at(i, j) * w[j];
    PY_TRY(sum, math_fsum(std::span<const double>(products.data(), P.n)));
    Pw[i] = sum;
  }
  return {};
}

// Power iteration from e's weights until three successive relative changes
// are at most 1e-15, at most 20000 steps, then lambda_max of the last
// vector. Plain, it iterates P; shifted, P + s I with s the Collatz-Wielandt
// bound max_i (P w)_i / w_i of the current vector: the same eigenvector, but
// the Perron root now dominates every other eigenvalue by a clear margin,
// also where they crowd the circle of its modulus (judgments of 1e12 beside
// ones of 9, whose plain iteration never settles).
Result<Eigenpair> iterate(const JudgmentMatrix& P, Eigenpair e, bool shifted) {
  const std::size_t n = P.n;
  std::vector<double>& w = e.weights;
  Row next, Pw;
  // Per step: n^2 products and sums, n quotients, n changes compared (and
  // the shift's n quotients and n products and sums).
  const std::uint64_t work = 2 * n * n + (shifted ? 8 : 4) * n;
  int stable = 0;
  for (int it = 0;; ++it) {
    // P w of the current vector: for the next step, or, once the steps are
    // done, for lambda_max, the eigenvalue of an eigenvector that sums to 1.
    const bool done = it == kMaxIterations || stable >= 3;
    if (!done) {
      PY_CHECK(count_work(work));
      ++e.iterations;
    }
    PY_CHECK(multiply(P, w, Pw));
    if (done) break;
    if (shifted) {
      double shift = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        if (w[i] == 0.0) return zero_division_error();
        shift = std::max(shift, Pw[i] / w[i]);
      }
      if (!std::isfinite(shift)) return overflow_error();
      for (std::size_t i = 0; i < n; ++i) Pw[i] += shift * w[i];
    }
    PY_TRY(s, math_fsum(std::span<const double>(Pw.data(), n)));
    if (!shifted && s == 0.0) return zero_division_error();
    // The change is relative to the old weight. The plain iteration takes
    // max() of the runtime, which keeps a NaN-led list's first item, so a
    // NaN change never counts as small.
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      next[i] = Pw[i] / s;
      if (w[i] == 0.0) return zero_division_error();
      const double c = std::fabs(next[i] - w[i]) / w[i];
      if ((i == 0 && !shifted) || change < c) change = c;
    }
    stable = change <= 1e-15 ? stable + 1 : 0;
    std::copy_n(next.begin(), n, w.begin());
  }
  PY_TRY(lambda, math_fsum(std::span<const double>(Pw.data(), n)));
  e.lambda_max = lambda;
  return e;
}

// The residual of an iteration's eigenpair. It forms the products and sums
// that gave lambda_max, and sums weights of at most 1: nothing overflows.
double iteration_residual(const JudgmentMatrix& P, const Eigenpair& e) {
  return eigen_residual(P, e.weights, e.lambda_max).value_or(std::nan(""));
}

// The power iteration's eigenpair or, where that cannot be certified, the
// shifted iteration's continued from it, with its residual (NaN for NaN
// weights, which only infinite judgments give).
Result<std::pair<Eigenpair, double>> settled_eigenpair(const JudgmentMatrix& P) {
  PY_TRY(e, ahp_power_iteration(P));
  if (std::isnan(e.lambda_max)) return std::pair{std::move(e), std::nan("")};
  const double r = iteration_residual(P, e);
  if (r <= kCertifiable) return std::pair{std::move(e), r};
  PY_TRY(shifted, iterate(P, std::move(e), true));
  const double r2 = iteration_residual(P, shifted);
  return std::pair{std::move(shifted), r2};
}

}  // namespace

Result<JudgmentMatrix> ahp_matrix(std::span<const double> judgments) {
  const std::size_t m = judgments.size();
  std::size_t n = 0;
  for (std::size_t k = 2; k <= kMaxAhpCriteria && n == 0; ++k)
    if (k * (k - 1) / 2 == m) n = k;
  if (n == 0)
    return refuse(
        "give the upper-triangle judgments a12, a13, ..., a1n, a23, ... (3, 6, 10, ... values for 3, 4, 5, ... "
        "criteria; at most 10 criteria)");
  // Every judgment is compared with 0 before the answer is looked at.
  count_ops(m);
  if (std::any_of(judgments.begin(), judgments.end(), [](double a) { return a <= 0.0; }))
    return refuse("every pairwise judgment must be > 0");
  JudgmentMatrix P;
  P.n = n;
  P.p.assign(n * n, 1.0);
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j, ++k) {
      P.p[i * n + j] = judgments[k];
      P.p[j * n + i] = 1.0 / judgments[k];
    }
  return P;
}

bool reciprocals_finite(std::span<const double> judgments, const JudgmentMatrix& P) {
  for (std::size_t i = 0, k = 0; i < P.n; ++i)
    for (std::size_t j = i + 1; j < P.n; ++j, ++k)
      if (std::isfinite(judgments[k]) && !std::isfinite(P.at(j, i))) return false;
  return true;
}

Result<JudgmentMatrix> procedure_matrix(std::span<const double> judgments) {
  Result<JudgmentMatrix> P = ahp_matrix(judgments);
  if (P && !reciprocals_finite(judgments, *P)) return refuse(kBeyondFloatRange);
  return P;
}

Result<Eigenpair> ahp_power_iteration(const JudgmentMatrix& P) {
  Eigenpair start;
  start.weights.assign(P.n, 1.0 / static_cast<double>(P.n));
  return iterate(P, std::move(start), false);
}

Result<double> eigen_residual(const JudgmentMatrix& P, std::span<const double> w, double lambda) {
  Row Pw;
  PY_CHECK(multiply(P, w, Pw));
  Row terms;
  for (std::size_t i = 0; i < P.n; ++i) terms[i] = rel_diff(Pw[i], lambda * w[i]);
  // The weights' distance from summing to 1 counts as the check counts it.
  PY_TRY(total, math_fsum(w));
  return worst({worst(std::span<const double>(terms.data(), P.n)), std::fabs(total - 1.0)});
}

Result<Eigenpair> principal_eigenpair(const JudgmentMatrix& P) {
  auto settled = settled_eigenpair(P);
  if (!settled) {
    const ErrorKind kind = settled.error().kind;
    if (kind == ErrorKind::Overflow || kind == ErrorKind::ZeroDivision) return refuse(kBeyondFloatRange);
    return std::unexpected(settled.error());
  }
  auto& [e, residual] = *settled;
  if (std::isnan(e.lambda_max)) return std::move(e);
  if (!std::isfinite(e.lambda_max)) return refuse(kBeyondFloatRange);
  bool subnormal = false;
  for (double x : e.weights) {
    if (!(x > 0.0)) return refuse(kBeyondFloatRange);
    subnormal = subnormal || x < DBL_MIN;
  }
  if (!(residual <= kCertifiable)) {
    // Weights below the normal range may keep too few digits to certify.
    if (subnormal) return refuse(kBeyondFloatRange);
    return refuse("the power iteration did not settle on the principal eigenvector");
  }
  // The certificate's comparisons count as the runtime's.
  PY_CHECK(work_within_limit());
  return std::move(e);
}

std::optional<double> random_index(std::size_t n) {
  constexpr double kRandomIndex[] = {0.58, 0.9, 1.12, 1.24, 1.32, 1.41, 1.45, 1.49};
  if (n < 3 || n > 10) return std::nullopt;
  return kRandomIndex[n - 3];
}

}  // namespace tarnek::decisions_detail

namespace tarnek {

using namespace decisions_detail;

// --- Priority vector -------------------------------------------------------------

Result<PriorityVectorOut> ahp_priority_vector(const JudgmentsIn& in) {
  PY_TRY(P, procedure_matrix(in.judgments));
  PY_TRY(e, principal_eigenpair(P));
  PY_TRY(best, first_best(e.weights));
  return PriorityVectorOut{std::move(e.weights), e.lambda_max, static_cast<double>(best)};
}

namespace {

// A certificate that (lambda, w) is a positive eigenpair of the judgment
// matrix with weights summing to 1; 1.0 for judgments the matrix refuses and
// for weights that do not fit it or are not all > 0. The consistency ratio's
// check shares it.
Result<double> eigenpair_check(const JudgmentsIn& in, std::span<const double> w, double lambda) {
  const Result<JudgmentMatrix> P = ahp_matrix(in.judgments);
  if (!P) return refused_residual(P.error());
  if (w.size() != P->n || first_smallest(w) <= 0.0) return residual_within_limit(1.0);
  PY_TRY(r, eigen_residual(*P, w, lambda));
  return residual_within_limit(r);
}

}  // namespace

Result<double> check_ahp_priority_vector(const JudgmentsIn& in, const PriorityVectorOut& out) {
  return eigenpair_check(in, out.weights, out.lambda_max);
}

// --- Geometric mean --------------------------------------------------------------

namespace {

// Whether math.log takes every entry: not one at or below zero, for which it
// fails with Value "math domain error".
bool logs_defined(std::span<const double> xs) {
  return std::none_of(xs.begin(), xs.end(), [](double x) { return x <= 0.0; });
}

// math.fsum of logarithms and of their differences, a few thousand at most
// in size: no partial sum overflows.
double sum_of_logs(std::span<const double> xs) { return math_fsum(xs).value_or(std::nan("")); }

// The logarithmic least-squares condition at positive weights w: every row
// sum of log a_ij - log w_i + log w_j vanishes (its largest over n), and
// the weights sum to 1 (their distance from it); the larger of the two.
Result<double> least_squares_residual(const JudgmentMatrix& P, std::span<const double> w) {
  const std::size_t n = w.size();
  if (!logs_defined(w) || !logs_defined(P.p)) return math_domain_error();
  Row log_w, row, e;
  for (std::size_t i = 0; i < n; ++i) log_w[i] = std::log(w[i]);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) row[j] = (std::log(P.at(i, j)) - log_w[i]) + log_w[j];
    e[i] = std::fabs(sum_of_logs(std::span<const double>(row.data(), n)));
  }
  PY_TRY(total, math_fsum(w));
  return worst({worst(std::span<const double>(e.data(), n)) / static_cast<double>(n), std::fabs(total - 1.0)});
}

}  // namespace

Result<GeometricMeanOut> ahp_geometric_mean(const JudgmentsIn& in) {
  PY_TRY(P, procedure_matrix(in.judgments));
  const std::size_t n = P.n;
  PY_CHECK(count_work(3 * n * n + 4 * n));
  // Only an infinite judgment leaves an entry, its reciprocal, at 0.
  if (!logs_defined(P.p)) return math_domain_error();
  std::vector<double> g(n);
  Row logs;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) logs[j] = std::log(P.at(i, j));
    g[i] = std::exp(sum_of_logs(std::span<const double>(logs.data(), n)) / static_cast<double>(n));
  }
  // Each mean is at most the largest entry to the power (n - 1) / n: their
  // sum stays finite.
  const double T = math_fsum(g).value_or(std::nan(""));
  std::vector<double> weights(n);
  for (std::size_t i = 0; i < n; ++i) weights[i] = g[i] / T;
  // A weight that underflowed, or one below the normal range that kept too
  // few digits for the check to certify, cannot be shown. (The residual of
  // these weights always forms: they are positive, and every entry's
  // logarithm was taken.)
  bool subnormal = false;
  for (double x : weights) {
    if (x == 0.0) return refuse(kBeyondFloatRange);
    subnormal = subnormal || std::fabs(x) < DBL_MIN;
  }
  if (subnormal && !(least_squares_residual(P, weights).value_or(std::nan("")) <= kCertifiable))
    return refuse(kBeyondFloatRange);
  PY_TRY(best, first_best(weights));
  const double max_weight = first_largest(weights);
  return GeometricMeanOut{std::move(weights), max_weight, static_cast<double>(best)};
}

// The logarithmic least-squares condition: every row sum of
// log a_ij - log w_i + log w_j vanishes at the reported weights.
Result<double> check_ahp_geometric_mean(const JudgmentsIn& in, const GeometricMeanOut& out) {
  const Result<JudgmentMatrix> P = ahp_matrix(in.judgments);
  if (!P) return refused_residual(P.error());
  const std::span<const double> w = out.weights;
  if (w.size() != P->n || first_smallest(w) <= 0.0) return residual_within_limit(1.0);
  PY_TRY(t12, least_squares_residual(*P, w));
  return best_residual({t12}, out.max_weight, out.best, w);
}

// --- Consistency ratio -----------------------------------------------------------

Result<ConsistencyOut> ahp_consistency_ratio(const JudgmentsIn& in) {
  PY_TRY(P, ahp_matrix(in.judgments));
  const std::size_t n = P.n;
  if (n < 3) return refuse("the consistency ratio needs at least 3 criteria");
  if (!reciprocals_finite(in.judgments, P)) return refuse(kBeyondFloatRange);
  PY_TRY(e, principal_eigenpair(P));
  const double CI = (e.lambda_max - static_cast<double>(n)) / static_cast<double>(n - 1);
  const double CR = CI / *random_index(n);
  return ConsistencyOut{CR, CI, e.lambda_max, std::move(e.weights), CR < 0.1 ? "yes" : "no"};
}

// The priority vector's certificate of the weights and lambda_max, and CI,
// CR and the acceptable text recomputed from them.
Result<double> check_ahp_consistency_ratio(const JudgmentsIn& in, const ConsistencyOut& out) {
  const std::size_t n = out.weights.size();
  if (n < 3) return 1.0;
  const double CI = (out.lambda_max - static_cast<double>(n)) / static_cast<double>(n - 1);
  PY_TRY(r_pv, eigenpair_check(in, out.weights, out.lambda_max));
  const double r_CI = rel_diff(out.CI, CI);
  const std::optional<double> ri = random_index(n);
  if (!ri) return key_error(std::to_string(n));
  const double r_CR = rel_diff(out.CR, CI / *ri);
  const std::string_view expected = out.CR < 0.1 ? "yes" : "no";
  const double r_acc = out.acceptable == expected ? 0.0 : 1.0;
  return residual_within_limit(worst({r_pv, r_CI, r_CR, r_acc}));
}

}  // namespace tarnek
