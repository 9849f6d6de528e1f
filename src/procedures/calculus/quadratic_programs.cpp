// The quadratic programs: the unconstrained minimum, the equality-constrained
// minimum with its multipliers, and one step of steepest descent. Each solves
// in exact rationals and converts once; each check measures the float answer
// against the raw inputs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/calculus/calculus.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

PyOr<std::int64_t> length(const PyValue& v) {
  PY_TRY(n, py_len(v));
  return n.get_int();
}

Rationals negated(const Rationals& v) {
  Rationals out;
  out.reserve(v.size());
  for (const mpq_class& q : v) out.push_back(-q);
  return out;
}

// The exact matrix a check re-validates; nullopt (the residual 1.0) when the
// validation refuses it.
PyOr<std::optional<RationalRows>> revalidated(const PyValue& inputs) {
  PY_TRY(Q, get_item(inputs, "Q"));
  auto M = exact_spd_matrix(Q, "Q");
  if (!M) {
    if (M.error().kind == ErrorKind::Value) return std::optional<RationalRows>{};
    return std::unexpected(std::move(M.error()));
  }
  return std::optional<RationalRows>(std::move(*M));
}

PyOr<Floats> entry_floats(const PyValue& dict, std::string_view key) {
  PY_TRY(v, get_item(dict, PyValue(key)));
  return float_vector(v);
}

PyOr<double> entry_float(const PyValue& dict, std::string_view key) {
  PY_TRY(v, get_item(dict, PyValue(key)));
  if (v.is_bool()) return type_error("a number is required");
  PY_TRY(x, value_to_float(v));
  if (!std::isfinite(x)) return value_error("every number must be finite");
  return x;
}

// The raw data a quadratic check reads: Q and c as given, square with c of
// the same order n (the procedure accepted them); Index otherwise, as the
// runtime's reads would fail.
struct QuadraticData {
  WideRows Q;
  Wides c;
};

PyOr<QuadraticData> quadratic_data(const PyValue& inputs, const RationalRows& M) {
  PY_TRY(c_value, get_item(inputs, "c"));
  PY_TRY(c, exact_vector(c_value));
  if (c.size() != M.size()) return index_error();
  return QuadraticData{wides_of(M), std::move(c)};
}

PyOr<Wides> exact_entry(const PyValue& dict, std::string_view key) {
  PY_TRY(v, get_item(dict, PyValue(key)));
  return exact_vector(v);
}

PyResult residual_of(const Wide& r) { return wide_residual(r); }

}  // namespace

// ---------------------------------------------------------------------------
// Unconstrained minimum

PyResult unconstrained_quadratic_min(PyValue Q, PyValue c) {
  PY_TRY(M, exact_spd_matrix(Q, "Q"));
  const std::size_t n = M.size();
  PY_TRY(len_c, length(c));
  if (len_c != static_cast<std::int64_t>(n)) return value_error("c must have " + std::to_string(n) + " entries");
  PY_TRY(cx, exact_numbers(c));
  PY_TRY(x, solve_exact(M, negated(cx)));
  PY_TRY(f, quadratic_value_exact(M, cx, x));
  PY_TRY(f_min, shown_float(f));
  PY_TRY(x_star, shown_list(x));
  return dict_of({{"f_min", f_min}, {"x_star", x_star}});
}

PyResult check_unconstrained_quadratic_min(const PyValue& inputs, const PyValue& result) {
  PY_TRY(M, revalidated(inputs));
  if (!M) return PyValue(1.0);
  PY_TRY(x_floats, entry_floats(result, "x_star"));
  if (x_floats.size() != M->size()) return PyValue(1.0);
  PY_TRY(data, quadratic_data(inputs, *M));
  const Wides x = wides_of(x_floats);
  Wide size;
  const Wide f = quadratic_at(data.Q, data.c, x, &size);
  const Wide g = stationarity(data.Q, data.c, x, {});
  PY_TRY(f_min, entry_float(result, "f_min"));
  return residual_of(largest({g, gap(Wide(f_min), f, size)}));
}

ProcAnswer answer_unconstrained_quadratic_min(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_unconstrained_quadratic_min);
}

// ---------------------------------------------------------------------------
// Equality-constrained quadratic program

PyResult equality_constrained_qp(PyValue Q, PyValue c, PyValue A, PyValue b) {
  PY_TRY(M, exact_spd_matrix(Q, "Q"));
  const std::size_t n = M.size();
  const std::string count = std::to_string(n);
  PY_TRY(len_c, length(c));
  if (len_c != static_cast<std::int64_t>(n)) return value_error("c must have " + count + " entries");
  const auto shape = [&] {
    return value_error("A must have " + count + " columns and one row per entry of b (at most " + count + " rows)");
  };
  PY_TRY(m_value, length(A));
  const std::int64_t m = m_value;
  if (m == 0) return shape();
  PY_TRY(rows, value_iterate(A));
  std::vector<std::int64_t> widths;
  for (const PyValue& row : rows) widths.push_back(PY_Q(length(row)));
  for (std::int64_t w : widths)
    if (w != static_cast<std::int64_t>(n)) return shape();
  PY_TRY(len_b, length(b));
  if (m != len_b) return shape();
  if (static_cast<std::int64_t>(n) + 1 <= m) return shape();
  RationalRows Ax;
  for (const PyValue& row : rows) Ax.push_back(PY_Q(exact_numbers(row)));
  PY_TRY(bx, exact_numbers(b));
  PY_TRY(cx, exact_numbers(c));
  // The KKT system [Q A^T; A 0][x; lambda] = [-c; b].
  const auto mm = static_cast<std::size_t>(m);
  RationalRows K;
  K.reserve(n + mm);
  for (std::size_t i = 0; i < n; ++i) {
    Rationals row = M[i];
    for (std::size_t k = 0; k < mm; ++k) row.push_back(Ax[k][i]);
    K.push_back(std::move(row));
  }
  for (std::size_t k = 0; k < mm; ++k) {
    Rationals row = Ax[k];
    row.resize(n + mm);
    K.push_back(std::move(row));
  }
  Rationals rhs = negated(cx);
  rhs.insert(rhs.end(), bx.begin(), bx.end());
  auto sol = solve_exact(K, rhs);
  if (!sol) {
    if (sol.error().kind == ErrorKind::Value) return value_error("the constraint rows must be linearly independent");
    return std::unexpected(std::move(sol.error()));
  }
  const Rationals x(sol->begin(), sol->begin() + static_cast<std::ptrdiff_t>(n));
  const Rationals lambda(sol->begin() + static_cast<std::ptrdiff_t>(n), sol->end());
  PY_TRY(f, quadratic_value_exact(M, cx, x));
  PY_TRY(f_min, shown_float(f));
  PY_TRY(x_star, shown_list(x));
  PY_TRY(multipliers, shown_list(lambda));
  return dict_of({{"f_min", f_min}, {"x_star", x_star}, {"multipliers", multipliers}});
}

PyResult check_equality_constrained_qp(const PyValue& inputs, const PyValue& result) {
  PY_TRY(M, revalidated(inputs));
  if (!M) return PyValue(1.0);
  PY_TRY(x_floats, entry_floats(result, "x_star"));
  PY_TRY(lambda_floats, entry_floats(result, "multipliers"));
  PY_TRY(A_value, get_item(inputs, "A"));
  PY_TRY(A, exact_matrix(A_value));
  const std::size_t n = M->size();
  if (x_floats.size() != n || lambda_floats.size() != A.size()) return PyValue(1.0);
  PY_TRY(data, quadratic_data(inputs, *M));
  PY_TRY(b, exact_entry(inputs, "b"));
  const std::size_t m = A.size();
  if (b.size() < m) return index_error();
  for (const Wides& row : A)
    if (row.size() < n) return index_error();
  const Wides x = wides_of(x_floats), lambda = wides_of(lambda_floats);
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
  const Wide f = quadratic_at(data.Q, data.c, x, &size);
  const Wide g = stationarity(data.Q, data.c, x, t, t_size);
  PY_TRY(f_min, entry_float(result, "f_min"));
  return residual_of(largest({g, feas, gap(Wide(f_min), f, size)}));
}

// ---------------------------------------------------------------------------
// Steepest-descent step

PyResult steepest_descent_step(PyValue Q, PyValue c, PyValue x0) {
  PY_TRY(M, exact_spd_matrix(Q, "Q"));
  const std::size_t n = M.size();
  PY_TRY(len_c, length(c));
  bool mismatch = len_c != static_cast<std::int64_t>(n);
  if (!mismatch) {
    PY_TRY(len_x0, length(x0));
    mismatch = len_x0 != static_cast<std::int64_t>(n);
  }
  if (mismatch) return value_error("c and x0 must have " + std::to_string(n) + " entries");
  PY_TRY(cx, exact_numbers(c));
  PY_TRY(x, exact_numbers(x0));
  // The gradient at x0: per row n products summed from 0, then c_i.
  PY_CHECK(count_work(n * (2 * n + 1)));
  Rationals g(n);
  mpq_class term;
  for (std::size_t i = 0; i < n; ++i) {
    g[i] = 0;
    for (std::size_t j = 0; j < n; ++j) {
      term = M[i][j] * x[j];
      g[i] += term;
    }
    g[i] += cx[i];
  }
  PY_CHECK(count_work(2 * n));
  mpq_class gg = 0;
  for (const mpq_class& v : g) gg += v * v;
  if (sgn(gg) == 0) return value_error("x0 is already the minimiser (the gradient is zero)");
  PY_CHECK(count_work(3 * n * n + 1));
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
  PY_CHECK(count_work(2 * n));
  Rationals x1(n);
  for (std::size_t i = 0; i < n; ++i) x1[i] = x[i] - alpha * g[i];
  PY_TRY(a, shown_float(alpha));
  PY_TRY(x1_list, shown_list(x1));
  PY_TRY(f, quadratic_value_exact(M, cx, x1));
  PY_TRY(f1, shown_float(f));
  PY_TRY(gradient, shown_list(g));
  return dict_of({{"alpha", a}, {"x1", x1_list}, {"f1", f1}, {"gradient", gradient}});
}

PyResult check_steepest_descent_step(const PyValue& inputs, const PyValue& result) {
  PY_TRY(M, revalidated(inputs));
  if (!M) return PyValue(1.0);
  const std::size_t n = M->size();
  const WideRows Qf = wides_of(*M);
  PY_TRY(cf, exact_entry(inputs, "c"));
  PY_TRY(x0f, exact_entry(inputs, "x0"));
  PY_TRY(x1_floats, entry_floats(result, "x1"));
  const Wides x1 = wides_of(x1_floats);
  PY_TRY(reported_gradient, entry_floats(result, "gradient"));
  if (cf.size() != n || x0f.size() != n) return index_error();
  if (x1.size() != n || reported_gradient.size() != n) return PyValue(1.0);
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
  PY_TRY(alpha_value, entry_float(result, "alpha"));
  const Wide alpha(alpha_value);
  Wides step;
  for (std::size_t i = 0; i < n; ++i) {
    const Wide moved = alpha * g[i];
    step.push_back(gap(x1[i], x0f[i] - moved, largest({abs(x0f[i]), abs(moved)})));
  }
  Wide size;
  const Wide fx = quadratic_at(Qf, cf, x1, &size);
  PY_TRY(f1, entry_float(result, "f1"));
  const Wide rf = gap(Wide(f1), fx, size);
  Wides rg;
  for (std::size_t i = 0; i < n; ++i) rg.push_back(gap(Wide(reported_gradient[i]), g[i], g_size[i]));
  return residual_of(largest({orth, largest(step), rf, largest(rg)}));
}

}  // namespace tarnek
