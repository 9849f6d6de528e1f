// The quadratic programs: the unconstrained minimum, the equality-constrained
// minimum with its multipliers, and one step of steepest descent. Each solves
// in exact rationals and converts once; each check measures the float answer
// against the raw inputs.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

Rationals negated(const Rationals& v) {
  Rationals out;
  out.reserve(v.size());
  for (const mpq_class& q : v) out.push_back(-q);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Unconstrained minimum

Result<QuadraticMinOut> unconstrained_quadratic_min(const QuadraticMinIn& in) {
  PY_TRY(M, exact_spd(in.Q, "Q"));
  const std::size_t n = M.size();
  if (in.c.size() != n) return refuse("c must have " + std::to_string(n) + " entries");
  if (!finite(in.c)) return refuse_non_finite_entry();
  const Rationals c = decimal_rationals(in.c);
  const std::optional<Rationals> x = solve_exact(M, negated(c));
  if (!x) return refuse("the system is singular");
  ShownFloats shown;
  return shown.answer(QuadraticMinOut{shown(quadratic_value_exact(M, c, *x)), shown(*x)});
}

Result<double> check_unconstrained_quadratic_min(const QuadraticMinIn& in, const QuadraticMinOut& out) {
  const Result<RationalRows> M = exact_spd(in.Q, "Q");
  if (!M) return refused_residual(M.error());
  if (!finite(out.x_star)) return non_finite_number();
  if (out.x_star.size() != M->size()) return 1.0;
  const WideRows Q = wides_of(*M);
  const Wides c = exact_wides(in.c), x = wides_of(out.x_star);
  if (c.size() != Q.size()) return index_error();
  Wide size;
  const Wide f = quadratic_at(Q, c, x, &size);
  const Wide g = stationarity(Q, c, x, {});
  if (!all_finite({out.f_min})) return non_finite_number();
  return residual_within_limit(largest({g, gap(Wide(out.f_min), f, size)}).value());
}

// ---------------------------------------------------------------------------
// Equality-constrained quadratic program

Result<EqualityQpOut> equality_constrained_qp(const EqualityQpIn& in) {
  PY_TRY(M, exact_spd(in.Q, "Q"));
  const std::size_t n = M.size();
  const std::string count = std::to_string(n);
  if (in.c.size() != n) return refuse("c must have " + count + " entries");
  const std::size_t m = in.A.size();
  bool fits = m != 0 && in.b.size() == m && m < n + 1;
  for (const InputVector& row : in.A) fits = fits && row.size() == n;
  if (!fits) return refuse("A must have " + count + " columns and one row per entry of b (at most " + count + " rows)");
  if (!finite(in.A) || !finite(in.b) || !finite(in.c)) return refuse_non_finite_entry();
  RationalRows A;
  A.reserve(m);
  for (const InputVector& row : in.A) A.push_back(decimal_rationals(row));
  const Rationals b = decimal_rationals(in.b), c = decimal_rationals(in.c);
  // The KKT system [Q A^T; A 0][x; lambda] = [-c; b].
  RationalRows K;
  K.reserve(n + m);
  for (std::size_t i = 0; i < n; ++i) {
    Rationals row = M[i];
    for (std::size_t k = 0; k < m; ++k) row.push_back(A[k][i]);
    K.push_back(std::move(row));
  }
  for (std::size_t k = 0; k < m; ++k) {
    Rationals row = A[k];
    row.resize(n + m);
    K.push_back(std::move(row));
  }
  Rationals rhs = negated(c);
  rhs.insert(rhs.end(), b.begin(), b.end());
  const std::optional<Rationals> sol = solve_exact(K, rhs);
  if (!sol) return refuse("the constraint rows must be linearly independent");
  const Rationals x(sol->begin(), sol->begin() + static_cast<std::ptrdiff_t>(n));
  const Rationals lambda(sol->begin() + static_cast<std::ptrdiff_t>(n), sol->end());
  ShownFloats shown;
  return shown.answer(EqualityQpOut{shown(quadratic_value_exact(M, c, x)), shown(x), shown(lambda)});
}

Result<double> check_equality_constrained_qp(const EqualityQpIn& in, const EqualityQpOut& out) {
  const Result<RationalRows> M = exact_spd(in.Q, "Q");
  if (!M) return refused_residual(M.error());
  if (!finite(out.x_star) || !finite(out.multipliers)) return non_finite_number();
  const WideRows A = exact_wides(in.A);
  const std::size_t n = M->size(), m = A.size();
  if (out.x_star.size() != n || out.multipliers.size() != m) return 1.0;
  const WideRows Q = wides_of(*M);
  const Wides c = exact_wides(in.c), b = exact_wides(in.b);
  if (c.size() != n || b.size() < m) return index_error();
  for (const Wides& row : A)
    if (row.size() < n) return index_error();
  const Wides x = wides_of(out.x_star), lambda = wides_of(out.multipliers);
  // The constraint term A^T lambda of the gradient.
  Wides t(n), t_size(n, Wide(0.0)), terms(m);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < m; ++k) {
      terms[k] = A[k][i] * lambda[k];
      t_size[i] = t_size[i] + abs(terms[k]);
    }
    t[i] = exact_sum(terms);
  }
  // Feasibility against the data, and against the size of each row's terms
  // (a row that cancels to a small b rounds at the size of its terms).
  Wides violations, scale{Wide(1.0)};
  for (const Wide& v : b) scale.push_back(abs(v));
  for (const Wides& row : A)
    for (const Wide& v : row) scale.push_back(abs(v));
  Wides products(n);
  for (std::size_t k = 0; k < m; ++k) {
    Wide size(0.0);
    for (std::size_t j = 0; j < n; ++j) {
      products[j] = A[k][j] * x[j];
      size = size + abs(products[j]);
    }
    violations.push_back(abs(exact_sum(products) - b[k]));
    scale.push_back(size);
  }
  const Wide feas = largest(violations) / largest(scale);
  Wide size;
  const Wide f = quadratic_at(Q, c, x, &size);
  const Wide g = stationarity(Q, c, x, t, t_size);
  if (!all_finite({out.f_min})) return non_finite_number();
  return residual_within_limit(largest({g, feas, gap(Wide(out.f_min), f, size)}).value());
}

// ---------------------------------------------------------------------------
// Steepest-descent step

Result<DescentOut> steepest_descent_step(const DescentIn& in) {
  PY_TRY(M, exact_spd(in.Q, "Q"));
  const std::size_t n = M.size();
  if (in.c.size() != n || in.x0.size() != n) return refuse("c and x0 must have " + std::to_string(n) + " entries");
  if (!finite(in.c) || !finite(in.x0)) return refuse_non_finite_entry();
  const Rationals c = decimal_rationals(in.c), x = decimal_rationals(in.x0);
  // The gradient at x0: per row n products summed from 0, then c_i.
  count_ops(n * (2 * n + 1));
  Rationals g(n);
  mpq_class term;
  for (std::size_t i = 0; i < n; ++i) {
    g[i] = 0;
    for (std::size_t j = 0; j < n; ++j) {
      term = M[i][j] * x[j];
      g[i] += term;
    }
    g[i] += c[i];
  }
  count_ops(2 * n);
  mpq_class gg = 0;
  for (const mpq_class& v : g) gg += v * v;
  if (sgn(gg) == 0) return refuse("x0 is already the minimiser (the gradient is zero)");
  count_ops(3 * n * n + 1);
  mpq_class gQg = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (sgn(g[i]) == 0) continue;
    for (std::size_t j = 0; j < n; ++j) {
      term = g[i] * M[i][j];
      term *= g[j];
      gQg += term;
    }
  }
  const mpq_class alpha = gg / gQg;
  count_ops(2 * n);
  Rationals x1(n);
  for (std::size_t i = 0; i < n; ++i) x1[i] = x[i] - alpha * g[i];
  // The value at x1 is worked out once the step and the point are shown.
  ShownFloats shown;
  const double step = shown(alpha);
  std::vector<double> point = shown(x1);
  PY_CHECK(shown.status());
  return shown.answer(DescentOut{step, std::move(point), shown(quadratic_value_exact(M, c, x1)), shown(g)});
}

Result<double> check_steepest_descent_step(const DescentIn& in, const DescentOut& out) {
  const Result<RationalRows> M = exact_spd(in.Q, "Q");
  if (!M) return refused_residual(M.error());
  const std::size_t n = M->size();
  const WideRows Qf = wides_of(*M);
  const Wides cf = exact_wides(in.c), x0f = exact_wides(in.x0);
  if (!finite(out.x1) || !finite(out.gradient)) return non_finite_number();
  const Wides x1 = wides_of(out.x1);
  if (cf.size() != n || x0f.size() != n) return index_error();
  if (x1.size() != n || out.gradient.size() != n) return 1.0;
  Wides g_size, h_size;
  const Wides g = gradient(Qf, cf, x0f, {}, &g_size);
  const Wides h = gradient(Qf, cf, x1, {}, &h_size);
  // Orthogonality of the old and the new gradient, which the exact line
  // search guarantees: g·h against |g| times the size of the terms that
  // cancel to h, so that a gradient far smaller than Q x1 and c is still
  // judged fairly. No double lies closer to x1 than half the smallest
  // subnormal: the shift of h that this can cause (|Q| 2^-1075) is kept a
  // billionth of the denominator.
  Wides magnitudes;
  for (const Wide& v : g) magnitudes.push_back(abs(v));
  const Wide g_max = largest(magnitudes);
  Wide orth(0.0);
  if (!g_max.is_zero()) {
    Wides dots, h_scale;
    for (std::size_t i = 0; i < n; ++i) {
      dots.push_back(g[i] / g_max * h[i]);
      h_scale.push_back(h_size[i]);
      Wide row(0.0);
      for (const Wide& q : Qf[i]) row = row + abs(q);
      h_scale.push_back(row * Wide(0x1p-1074) * Wide(1e9));
    }
    const Wide denominator = Wide(static_cast<double>(n)) * largest(h_scale);
    const Wide numerator = abs(exact_sum(dots));
    if (!denominator.is_zero()) orth = numerator / denominator;
  }
  if (!all_finite({out.alpha})) return non_finite_number();
  const Wide alpha(out.alpha);
  Wides step;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide moved = alpha * g[i];
    step.push_back(gap(x1[i], x0f[i] - moved, largest({abs(x0f[i]), abs(moved)})));
  }
  Wide size;
  const Wide fx = quadratic_at(Qf, cf, x1, &size);
  if (!all_finite({out.f1})) return non_finite_number();
  const Wide rf = gap(Wide(out.f1), fx, size);
  Wides rg;
  for (std::size_t i = 0; i < n; ++i) rg.push_back(gap(Wide(out.gradient[i]), g[i], g_size[i]));
  return residual_within_limit(largest({orth, largest(step), rf, largest(rg)}).value());
}

}  // namespace tarnek
