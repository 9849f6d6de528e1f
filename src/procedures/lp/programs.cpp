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

namespace {

constexpr double kSmallestNormal = std::numeric_limits<double>::min();

// The size a number's rounding to a double is relative to: below the
// smallest normal double the rounding is absolute.
double held(double v) { return std::max(std::abs(v), kSmallestNormal); }
mpq_class held(const mpq_class& v) {
  static const mpq_class smallest(kSmallestNormal);
  return abs(v) > smallest ? mpq_class(abs(v)) : smallest;
}

template <class Number>
Number violation_of(const Number& gap, std::string_view r) {
  if (r == "<=") return gap > 0 ? gap : Number(0);
  if (r == ">=") return gap < 0 ? Number(-gap) : Number(0);
  return gap < 0 ? Number(-gap) : gap;
}

}  // namespace

double own_term(std::span<const double> as, std::span<const double> xs, double t, std::string_view r, OwnTarget target,
                std::span<const char> exact_zeros) {
  const std::size_t n = std::min(as.size(), xs.size());
  const auto exact_zero = [&](std::size_t k) { return k < exact_zeros.size() && exact_zeros[k] && xs[k] == 0.0; };
  const auto subnormal = [](double v) { return std::fpclassify(v) == FP_SUBNORMAL; };
  // A datum below the smallest normal double is its decimal only to within
  // an absolute rounding: such sums are taken exactly.
  bool doubles_hold = !(target == OwnTarget::Data && subnormal(t));
  double sum = 0.0, size = held(t);
  for (std::size_t k = 0; k < n; ++k) {
    sum += as[k] * xs[k];
    if (!exact_zero(k)) size += std::abs(as[k]) * held(xs[k]);
    doubles_hold = doubles_hold && !subnormal(as[k]);
  }
  count_ops(4 * n + 3);
  if (doubles_hold && std::isfinite(sum) && std::isfinite(size)) return violation_of(sum - t, r) / size;
  // A stated number that is no finite number states nothing.
  if (!std::isfinite(t) ||
      !std::all_of(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n), [](double v) { return std::isfinite(v); }))
    return std::numeric_limits<double>::infinity();
  // Else the exact numbers the procedure read and the answer states, where
  // terms cancel as they did for it and the data hold their decimals.
  const mpq_class exact_t = decimal_rational(t);
  mpq_class exact_sum = 0, exact_size = target == OwnTarget::Stated ? held(exact_t) : mpq_class(abs(exact_t));
  for (std::size_t k = 0; k < n; ++k) {
    if (exact_zero(k)) continue;
    const mpq_class a = decimal_rational(as[k]), x = decimal_rational(xs[k]);
    exact_sum += a * x;
    exact_size += abs(a) * held(x);
  }
  count_ops(6 * n + 3);
  const mpq_class violation = violation_of(mpq_class(exact_sum - exact_t), r);
  return sgn(violation) == 0 ? 0.0 : float_or_infinity(violation / exact_size);
}

double own_sign_term(double v) { return v < 0.0 ? -v / held(v) : 0.0; }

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
// an "=" row, or to NaN is measured exactly (own_measure).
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

// The answer at its own scale (own_term): every row at x, every dual's
// sign, every reduced cost s c_j - Σ_i A_ij s p_i, and c·x and b·p against
// the stated value; x_j below 0 over max(1, |x_j|), as the certificate
// measures it. s is the sense, 1.0 to minimise and -1.0 to maximise.
//
// A stated 0 may be the rounding of anything below the smallest subnormal
// double, which beside a datum of 1e308 hides a whole tiny optimum. The
// driver's point and duals come from one basis, so where x leaves a row
// clearly slack the row's dual is exactly 0 if the answer is right, and
// where a reduced cost is clearly positive the variable is exactly 0
// (complementary slackness): a 0 stated there counts as exact, and anything
// else stated there fails.
double own_measure(const LpProgram& lp, double s, std::span<const double> x, std::span<const double> p, double value) {
  using lp_detail::own_term;
  using lp_detail::OwnTarget;
  const std::size_t n = lp.c.size(), m = lp.A.size();
  double worst = 0.0;
  const auto take = [&worst](double term) { worst = std::max(worst, term); };
  std::vector<double> sp(m);
  std::vector<char> p_exact(m), x_exact(n);
  for (std::size_t i = 0; i < m; ++i) {
    const std::string& r = lp.rel[i];
    sp[i] = s * p[i];
    // A right answer's duals have the signs the relations and the sense
    // demand, exactly: rounding keeps a sign.
    if (r == "<=") take(lp_detail::own_sign_term(-sp[i]));
    if (r == ">=") take(lp_detail::own_sign_term(sp[i]));
    const std::string_view other = r == "<=" ? ">=" : r == ">=" ? "<=" : "";
    if (other.empty()) continue;
    // How clearly x leaves the row slack, at the row's own scale.
    const double slack = own_term(lp.A[i], x, lp.b[i], other, OwnTarget::Data);
    p_exact[i] = lp_detail::rejects(slack);
    // Complementary slackness, the dual judged at its own row's scale: b·p
    // would hide a dual of 1 on a slack row beside duals of 1e9.
    if (p_exact[i] && p[i] != 0.0) take(slack);
  }
  for (double xj : x) take(std::max(0.0, -xj) / std::max(1.0, std::abs(xj)));
  std::vector<std::vector<double>> columns(n, std::vector<double>(m));
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < m; ++i) columns[j][i] = j < lp.A[i].size() ? lp.A[i][j] : 0.0;
    const double reduced = own_term(columns[j], sp, s * lp.c[j], ">=", OwnTarget::Data);
    x_exact[j] = lp_detail::rejects(reduced);
    // And for the point: a variable whose reduced cost is clearly positive
    // is 0, at its column's scale rather than c·x's.
    if (x_exact[j] && j < x.size() && x[j] != 0.0) take(reduced);
  }
  for (std::size_t i = 0; i < m; ++i) take(own_term(lp.A[i], x, lp.b[i], lp.rel[i], OwnTarget::Data, x_exact));
  for (std::size_t j = 0; j < n; ++j) take(own_term(columns[j], sp, s * lp.c[j], "<=", OwnTarget::Data, p_exact));
  take(own_term(lp.c, x, value, "=", OwnTarget::Stated, x_exact));
  take(own_term(lp.b, p, value, "=", OwnTarget::Stated, p_exact));
  return worst;
}

}  // namespace

Result<double> check_linear_program(const LpIn& in, const LinearProgramOut& out) {
  PY_TRY(stated, lp_detail::stated_program(in));
  const LpProgram lp = stated.program(in);
  const std::span<const double> x = out.x, p = out.p;
  PY_TRY(residual, lp_certificate(lp, x, p, out.optimal_value));
  if (x.size() != lp.c.size() || p.size() != lp.A.size()) return residual_within_limit(residual);

  // The certificate's maxima let NaN terms drop out, a sum that reaches an
  // infinity makes its term infinite for a right answer, and its terms are
  // divided by scales a claim can inflate, or that a tiny optimum lies far
  // below: where its sums are in range, what it rejects keeps its measure
  // and what it would excuse is judged here; where they are not, the answer
  // is judged here alone, those sums exactly.
  const double s = in.sense == LpSense::Minimize ? 1.0 : -1.0;
  const bool finite_claim = finite(x) && finite(p) && std::isfinite(out.optimal_value);
  const bool measured = !finite_claim || sums_in_range(lp, s, x, p, out.optimal_value);
  if (measured && lp_detail::rejects(residual)) return residual_within_limit(residual);
  if (!finite_claim) return residual_within_limit(at_least(residual, 1.0));
  if (!measured) residual = 0.0;
  PY_TRY(bounded, duals_within_basis_bound(lp, p));
  if (!bounded) return residual_within_limit(at_least(residual, 1.0));
  const double own = own_measure(lp, s, x, p, out.optimal_value);
  if (own > 1e-9) return residual_within_limit(at_least(residual, own));
  return residual_within_limit(residual);
}

}  // namespace tarnek
