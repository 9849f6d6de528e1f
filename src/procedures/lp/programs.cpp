// The linear-program and shadow-price capabilities over the LP driver, and
// the optimality certificate that checks their answers without solving again.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek::lp_detail {

double dot(std::span<const double> as, std::span<const double> xs) {
  const std::size_t n = std::min(as.size(), xs.size());
  double total = 0.0;
  for (std::size_t k = 0; k < n; ++k) total += as[k] * xs[k];
  count_ops(2 * n);
  return total;
}

double sum_magnitude(std::span<const double> as, std::span<const double> xs, double extra) {
  const auto size = [](double d) { return std::isfinite(d) ? std::abs(d) : 0.0; };
  double total = size(extra);
  for (std::size_t k = 0; k < as.size() && k < xs.size(); ++k) total += size(as[k]) * size(xs[k]);
  return total;
}

bool within_rounding(double a, double b, double magnitude) {
  // Every product, every addition and the conversion of each input to its
  // float cost at most an epsilon of the magnitude; 128 covers sums of the
  // largest programs the certificate measures.
  return std::abs(a - b) <= 128 * std::numeric_limits<double>::epsilon() * magnitude;
}

Result<double> row_term(std::span<const double> row, std::span<const double> point, double lhs, double bi,
                        std::string_view r) {
  count_ops(3);
  double violation = 0.0;
  if (r == "<=")
    violation = largest({0.0, lhs - bi});
  else if (r == ">=")
    violation = largest({0.0, bi - lhs});
  else if (r == "=")
    violation = std::abs(lhs - bi);
  else
    return key_error(std::string(r));
  double term = violation / largest({1.0, std::abs(bi)});
  // A row whose terms cancel rounds at the size of its terms.
  if (rejects(term) && within_rounding(violation, 0.0, sum_magnitude(row, point, bi))) term = 0.0;
  return term;
}

double objective_term(std::span<const double> c, std::span<const double> point, double objective, double stated) {
  double term = rel_err(objective, stated);
  if (rejects(term) && within_rounding(objective, stated, sum_magnitude(c, point, stated))) term = 0.0;
  return term;
}

}  // namespace tarnek::lp_detail

namespace tarnek {

// ---------------------------------------------------------------------------
// The two capabilities

namespace {

Result<LinearProgramOut> shown_result(const ExactLpResult& r) {
  ShownFloats shown;
  LinearProgramOut out;
  out.optimal_value = shown(r.value);
  out.x_unique = *r.x_unique;
  out.x.reserve(r.x.size());
  for (const mpq_class& q : r.x) out.x.push_back(shown(q));
  out.p_unique = *r.p_unique;
  out.p.reserve(r.p.size());
  for (const mpq_class& q : r.p) out.p.push_back(r.p_all_int_zero ? 0.0 : shown(q));
  return shown.answer(std::move(out));
}

}  // namespace

Result<LinearProgramOut> linear_program(const LpIn& in) {
  PY_TRY(stated, lp_detail::stated_program(in));
  PY_TRY(r, lp_solve_stated(stated.program(in)));
  return shown_result(r);
}

Result<LinearProgramOut> lp_shadow_prices(const LpIn& in) {
  PY_TRY(stated, lp_detail::stated_program(in));
  PY_TRY(r, lp_solve_stated(stated.program(in)));
  if (!*r.p_unique)
    return refuse(
        "the shadow prices are not unique at this optimum (a degenerate optimal solution); only "
        "one-sided rates of change exist");
  return shown_result(r);
}

// ---------------------------------------------------------------------------
// The certificate

namespace {

// max(1.0, abs(v) for every v), Python's max.
double scale_of(double start, std::span<const double> values) {
  for (double v : values) start = largest({start, std::abs(v)});
  return start;
}

// The residual of the claimed optimum x, duals p and value: how far x is
// from feasible, p from the signs the relations and the sense demand, the
// reduced costs from theirs, and c·x and b·p from the value, each relative
// to the size of the data, the claim or the objective.
Result<double> lp_certificate(const LpProgram& lp, std::span<const double> x, std::span<const double> p, double value) {
  const std::size_t n = lp.c.size(), m = lp.A.size();
  if (p.size() != m || x.size() != n) return 1.0;
  const double s = lp.sense == LpSense::Minimize ? 1.0 : -1.0;
  std::vector<double> sc(n), sp(m);
  for (std::size_t j = 0; j < n; ++j) sc[j] = s * lp.c[j];
  for (std::size_t i = 0; i < m; ++i) sp[i] = s * p[i];
  count_ops(n + m);

  double S = scale_of(scale_of(1.0, lp.c), lp.b);
  for (const InputVector& row : lp.A) S = scale_of(S, row);
  const double X = scale_of(1.0, x);

  double worst = 0.0;
  const auto take = [&worst](double term) { worst = largest({worst, term}); };
  const double SX = S * X;
  for (std::size_t i = 0; i < m; ++i) {
    if (i >= lp.b.size() || i >= lp.rel.size()) return index_error();
    const double lhs = lp_detail::dot(lp.A[i], x), bi = lp.b[i];
    const std::string& r = lp.rel[i];
    double violation = 0.0, sign_violation = 0.0;
    if (r == "<=") {
      violation = largest({0.0, lhs - bi});
      sign_violation = largest({0.0, sp[i]});
    } else if (r == ">=") {
      violation = largest({0.0, bi - lhs});
      sign_violation = largest({0.0, -sp[i]});
    } else {
      violation = std::abs(lhs - bi);
    }
    count_ops(3);
    take(violation / SX);
    take(sign_violation / S);
  }
  for (double xj : x) take(largest({0.0, -xj}) / X);
  const double P = scale_of(1.0, p);
  const double SP = S * P;
  std::vector<double> column(m);
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) {
      if (j >= lp.A[i].size()) return index_error();
      column[i] = lp.A[i][j];
    }
    const double reduced = sc[j] - lp_detail::dot(column, sp);
    take(largest({0.0, -reduced}) / SP);
    count_ops(2);
  }
  const double F = lp_detail::dot(lp.c, x);
  const double D = s * lp_detail::dot(lp.b, sp);
  const double O = largest({1.0, std::abs(value), std::abs(F), std::abs(D)});
  double primal_gap = std::abs(F - value) / O;
  double dual_gap = std::abs(D - value) / O;
  count_ops(7);
  // Objectives whose terms cancel: their rounding is relative to the terms.
  if (lp_detail::rejects(primal_gap) && lp_detail::within_rounding(F, value, lp_detail::sum_magnitude(lp.c, x, value)))
    primal_gap = 0.0;
  if (lp_detail::rejects(dual_gap) && lp_detail::within_rounding(D, value, lp_detail::sum_magnitude(lp.b, p, value)))
    dual_gap = 0.0;
  return largest({worst, primal_gap, dual_gap});
}

bool finite(std::span<const double> v) {
  return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// Whether the sums the certificate forms can be judged in doubles: past the
// range a term turns infinite or NaN and drops out of the maximum, so duals
// whose priced total overflows would certify any feasible point. A sum that
// overflows on the side its inequality allows (a left-hand side of -inf in
// a "<=" row, of +inf in a ">=" row, a reduced cost of +inf) violates
// nothing and is judged as such; one that overflows on the other side, in
// an "=" row, or to NaN is measured exactly (exact_violation).
bool sums_in_range(const LpProgram& lp, double s, std::span<const double> x, std::span<const double> p, double value) {
  const std::size_t n = lp.c.size();
  std::vector<double> priced(n, 0.0);
  double dual = 0.0;
  for (std::size_t i = 0; i < lp.A.size(); ++i) {
    const double pi = s * p[i];
    double lhs = 0.0;
    for (std::size_t j = 0; j < n && j < lp.A[i].size(); ++j) {
      lhs += lp.A[i][j] * x[j];
      priced[j] += lp.A[i][j] * pi;
    }
    const double gap = lhs - lp.b[i];
    if (std::isnan(gap)) return false;
    if (std::isinf(gap)) {
      const std::string& r = i < lp.rel.size() ? lp.rel[i] : std::string();
      if (!((r == "<=" && gap < 0.0) || (r == ">=" && gap > 0.0))) return false;
    }
    dual += lp.b[i] * pi;
  }
  double objective = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    objective += lp.c[j] * x[j];
    const double reduced = s * lp.c[j] - priced[j];
    if (std::isnan(reduced) || reduced == -std::numeric_limits<double>::infinity()) return false;
  }
  return std::isfinite(objective - value) && std::isfinite(s * dual - value);
}

// |t| / max(1, |scale|) of exact numbers, as a double.
double relative(const mpq_class& t, const mpq_class& scale) {
  const mpq_class size = abs(scale) > 1 ? mpq_class(abs(scale)) : mpq_class(1);
  return float_or_infinity(mpq_class(abs(t) / size));
}

// row_violation, column_violation and the objective gaps of the answer in
// the exact values the procedure read (the inputs' decimals) and stated (the
// answer's floats as decimals): where the doubles' sums meet +inf and -inf
// (1e300x - 1e300y = 0 at x = y = 1e10), the terms cancel exactly as the
// procedure's did. Each violation is over the size of its own terms.
double exact_violation(const LpProgram& lp, double s, std::span<const double> x, std::span<const double> p,
                       double value) {
  const std::size_t n = lp.c.size(), m = lp.A.size();
  const std::vector<mpq_class> ex = decimal_rationals(x), ep = decimal_rationals(p);
  const mpq_class stated = decimal_rational(value);
  std::vector<mpq_class> priced(n), priced_size(n);
  double worst = 0.0;
  mpq_class dual = 0, dual_size = abs(stated);
  for (std::size_t i = 0; i < m; ++i) {
    const mpq_class bi = decimal_rational(lp.b[i]);
    mpq_class lhs = 0, size = abs(bi);
    for (std::size_t j = 0; j < n && j < lp.A[i].size(); ++j) {
      const mpq_class a = decimal_rational(lp.A[i][j]);
      const mpq_class term = a * ex[j], priced_term = a * ep[i];
      lhs += term;
      size += abs(term);
      priced[j] += priced_term;
      priced_size[j] += abs(priced_term);
    }
    const std::string& r = lp.rel[i];
    const mpq_class gap = lhs - bi;
    const mpq_class violation = r == "<="   ? (sgn(gap) > 0 ? gap : mpq_class(0))
                                : r == ">=" ? (sgn(gap) < 0 ? mpq_class(-gap) : mpq_class(0))
                                            : mpq_class(abs(gap));
    worst = std::max(worst, relative(violation, size));
    const mpq_class priced_b = bi * ep[i];
    dual += priced_b;
    dual_size += abs(priced_b);
  }
  mpq_class objective = 0, objective_size = abs(stated);
  for (std::size_t j = 0; j < n; ++j) {
    const mpq_class cj = decimal_rational(lp.c[j]);
    // s c_j - s sum_i A_ij p_i, its sign the sense's.
    const mpq_class reduced = s > 0 ? mpq_class(cj - priced[j]) : mpq_class(priced[j] - cj);
    if (sgn(reduced) < 0) worst = std::max(worst, relative(reduced, abs(cj) + priced_size[j]));
    const mpq_class term = cj * ex[j];
    objective += term;
    objective_size += abs(term);
  }
  worst = std::max(worst, relative(objective - stated, objective_size));
  worst = std::max(worst, relative(dual - stated, dual_size));
  count_ops(4 * (n + 1) * (m + 1));
  return worst;
}

// Whether every dual is within twice the largest size a basis's dual can
// have. With the rows scaled by the common denominator D_k of their exact
// numbers a basis is an integral matrix (its slack and artificial entries
// at most D_k in size), so its determinant is at least 1 and Cramer's rule
// with Hadamard's bound gives |p_i| <= D_i |c| prod_{k != i} D_k
// sqrt(|A_k|^2 + 2). Duals beyond it (optimal ones shifted far along a
// direction that leaves the dual total unchanged) would divide the
// reduced-cost violations by their own size and excuse a dearer point.
Result<bool> duals_within_basis_bound(const LpProgram& lp, std::span<const double> p) {
  const std::size_t m = lp.A.size();
  std::vector<double> den(m), factor(m);
  for (std::size_t k = 0; k < m; ++k) {
    PY_TRY(bk, finite_rational(lp.b[k]));
    mpz_class d = bk.get_den();
    for (double v : lp.A[k]) {
      PY_TRY(a, finite_rational(v));
      mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), a.get_den_mpz_t());
    }
    den[k] = mpz_sizeinbase(d.get_mpz_t(), 2) > 1000 ? std::numeric_limits<double>::infinity() : d.get_d();
    double norm2 = 2.0;
    for (double a : lp.A[k]) norm2 += a * a;
    factor[k] = den[k] * std::sqrt(norm2);
  }
  double c2 = 0.0;
  for (double cj : lp.c) c2 += cj * cj;
  for (std::size_t i = 0; i < m; ++i) {
    double bound = 2.0 * den[i] * std::max(1.0, std::sqrt(c2));
    for (std::size_t k = 0; k < m; ++k)
      if (k != i) bound *= factor[k];
    if (std::abs(p[i]) > bound) return false;
  }
  return true;
}

// The residual raised to `floor` when it is below it (or no number).
double at_least(double residual, double floor) { return residual > floor ? residual : floor; }

// The largest violation of a row of A x over the size of the row's own
// terms, max(1, |b_i|, Σ|A_ij x_j|): float rounding of an exact point stays
// far below 1e-9 of it.
double row_violation(const LpProgram& lp, std::span<const double> x) {
  double worst = 0.0;
  for (std::size_t i = 0; i < lp.A.size() && i < lp.b.size() && i < lp.rel.size(); ++i) {
    double lhs = 0.0, size = std::max(1.0, std::abs(lp.b[i]));
    for (std::size_t j = 0; j < lp.A[i].size() && j < x.size(); ++j) {
      lhs += lp.A[i][j] * x[j];
      size += std::abs(lp.A[i][j] * x[j]);
    }
    const std::string& r = lp.rel[i];
    const double violation = r == "<="   ? std::max(0.0, lhs - lp.b[i])
                             : r == ">=" ? std::max(0.0, lp.b[i] - lhs)
                                         : std::abs(lhs - lp.b[i]);
    worst = std::max(worst, violation / size);
  }
  return worst;
}

// The largest reduced-cost violation max(0, -(s c_j - Σ_i A_ij s p_i)) over
// the size of the column's own terms, max(1, |c_j|, Σ_i |A_ij p_i|); s is the
// sense, 1.0 to minimise and -1.0 to maximise.
double column_violation(const LpProgram& lp, double s, std::span<const double> p) {
  const std::size_t n = lp.c.size();
  std::vector<double> priced(n, 0.0), size(n, 0.0);
  for (std::size_t i = 0; i < lp.A.size() && i < p.size(); ++i)
    for (std::size_t j = 0; j < lp.A[i].size() && j < n; ++j) {
      priced[j] += lp.A[i][j] * (s * p[i]);
      size[j] += std::abs(lp.A[i][j] * p[i]);
    }
  double worst = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    const double violation = std::max(0.0, -(s * lp.c[j] - priced[j]));
    worst = std::max(worst, violation / std::max({1.0, std::abs(lp.c[j]), size[j]}));
  }
  return worst;
}

}  // namespace

Result<double> check_linear_program(const LpIn& in, const LinearProgramOut& out) {
  PY_TRY(stated, lp_detail::stated_program(in));
  const LpProgram lp = stated.program(in);
  const std::span<const double> x = out.x, p = out.p;
  PY_TRY(residual, lp_certificate(lp, x, p, out.optimal_value));
  if (x.size() != lp.c.size() || p.size() != lp.A.size() || lp_detail::rejects(residual))
    return residual_within_limit(residual);

  // The certificate's maxima let NaN terms drop out and its terms are
  // divided by scales a claim can inflate; what it would excuse is judged
  // here, and what it rejects keeps its measure.
  const double s = in.sense == LpSense::Minimize ? 1.0 : -1.0;
  if (!finite(x) || !finite(p) || !std::isfinite(out.optimal_value))
    return residual_within_limit(at_least(residual, 1.0));
  PY_TRY(bounded, duals_within_basis_bound(lp, p));
  if (!bounded) return residual_within_limit(at_least(residual, 1.0));
  double own = sums_in_range(lp, s, x, p, out.optimal_value)
                   ? std::max(row_violation(lp, x), column_violation(lp, s, p))
                   : exact_violation(lp, s, x, p, out.optimal_value);
  for (double xj : x) own = std::max(own, std::max(0.0, -xj) / std::max(1.0, std::abs(xj)));
  if (own > 1e-9) return residual_within_limit(at_least(residual, own));
  return residual_within_limit(residual);
}

}  // namespace tarnek
