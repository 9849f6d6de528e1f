// The quadratic-form helpers: exact inputs, the positive-definite test, the
// exact value of a quadratic, the floats of an exact result, and the float
// measures the checks use.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "procedures/calculus/internal.h"

namespace tarnek::calculus_detail {

bool finite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

bool finite(std::span<const InputVector> rows) {
  return std::all_of(rows.begin(), rows.end(), [](const InputVector& row) { return finite(row); });
}

std::unexpected<PyError> refuse_non_finite_entry() { return refuse("every number must be finite"); }

Result<void> symmetric_positive_definite(const RationalRows& M, std::string_view name) {
  const std::size_t size = M.size();
  bool symmetric = true;
  for (std::size_t i = 0; i < size; ++i)
    for (std::size_t j = 0; j < size; ++j) symmetric = symmetric && M[i][j] == M[j][i];
  if (!symmetric) return refuse(std::string(name) + " must be symmetric");
  // Symmetric elimination without pivoting, whose k-th pivot is the ratio of
  // the leading principal minors of orders k + 1 and k: all pivots are
  // positive exactly when all those minors are. The minors come from
  // fraction-free elimination on the rows cleared of their (positive)
  // denominators, which leaves their signs alone; the count is that of the
  // elimination on rationals.
  std::vector<std::vector<mpz_class>> E(size, std::vector<mpz_class>(size));
  mpz_class scale, t;
  for (std::size_t i = 0; i < size; ++i) {
    scale = 1;
    for (const mpq_class& q : M[i]) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), q.get_den_mpz_t());
    for (std::size_t j = 0; j < size; ++j) {
      mpz_divexact(t.get_mpz_t(), scale.get_mpz_t(), M[i][j].get_den_mpz_t());
      E[i][j] = M[i][j].get_num() * t;
    }
  }
  mpz_class previous = 1;
  for (std::size_t k = 0; k < size; ++k) {
    count_ops(1);
    if (sgn(E[k][k]) <= 0)
      return refuse(std::string(name) + " must be positive definite (otherwise there is no unique minimum)");
    count_ops((size - k - 1) * (1 + 2 * (size - k)));
    for (std::size_t i = k + 1; i < size; ++i) {
      for (std::size_t j = k + 1; j < size; ++j) {
        E[i][j] *= E[k][k];
        t = E[i][k] * E[k][j];
        E[i][j] -= t;
        mpz_divexact(E[i][j].get_mpz_t(), E[i][j].get_mpz_t(), previous.get_mpz_t());
      }
    }
    previous = E[k][k];
  }
  return {};
}

Result<RationalRows> exact_spd(std::span<const InputVector> Q, std::string_view name) {
  const std::size_t n = Q.size();
  const bool square = std::all_of(Q.begin(), Q.end(), [&](const InputVector& row) { return row.size() == n; });
  if (n == 0 || !square || 10 < n) return refuse(std::string(name) + " must be a square matrix (at most 10 x 10)");
  if (!finite(Q)) return refuse_non_finite_entry();
  RationalRows M;
  M.reserve(n);
  for (const InputVector& row : Q) M.push_back(decimal_rationals(row));
  PY_CHECK(symmetric_positive_definite(M, name));
  return M;
}

namespace {

// The least common multiple of the denominators, and every value times it.
mpz_class common_denominator(const Rationals& v, std::vector<mpz_class>& scaled) {
  mpz_class d = 1, t;
  for (const mpq_class& q : v) mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), q.get_den_mpz_t());
  scaled.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    mpz_divexact(t.get_mpz_t(), d.get_mpz_t(), v[i].get_den_mpz_t());
    scaled[i] = v[i].get_num() * t;
  }
  return d;
}

}  // namespace

mpq_class quadratic_value_exact(const RationalRows& Q, const Rationals& c, const Rationals& x) {
  const std::size_t n = x.size();
  const std::size_t pairs = std::min(c.size(), n);
  // Counted as the runtime's sums of products: n² products of two factors
  // and their sum, the halving, then the linear products, their sum and the
  // last addition.
  count_ops(3 * n * n + 2 * pairs + 2);
  // On integers over common denominators, so that the long numerators of
  // an exact solution are multiplied without a common divisor taken at
  // every step: x = X/d, Q = P/L, c = C/M.
  std::vector<mpz_class> X, C, row;
  const mpz_class d = common_denominator(x, X);
  Rationals entries;
  entries.reserve(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) entries.push_back(Q[i][j]);
  std::vector<mpz_class> P;
  const mpz_class L = common_denominator(entries, P);
  const mpz_class M = common_denominator(Rationals(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(pairs)), C);
  mpz_class quadratic = 0, linear = 0, v, t;
  for (std::size_t i = 0; i < n; ++i) {
    if (sgn(X[i]) == 0) continue;
    v = 0;
    for (std::size_t j = 0; j < n; ++j) {
      t = P[i * n + j] * X[j];
      v += t;
    }
    t = X[i] * v;
    quadratic += t;
  }
  for (std::size_t i = 0; i < pairs; ++i) {
    t = C[i] * X[i];
    linear += t;
  }
  mpq_class half(quadratic, 2 * L * d * d), lin(linear, M * d);
  half.canonicalize();
  lin.canonicalize();
  return half + lin;
}

namespace {

// 2^k as a Wide, in steps whose powers are doubles.
Wide pow2(std::int64_t k) {
  Wide w(1.0);
  while (k != 0) {
    const std::int64_t step = std::clamp<std::int64_t>(k, -1000, 1000);
    w = w * Wide(std::ldexp(1.0, static_cast<int>(step)));
    k -= step;
  }
  return w;
}

// w = m · 2^e with m an integer of at most 53 bits (0 for 0).
void split(const Wide& w, mpz_class& m, std::int64_t& e) {
  if (w.is_zero()) {
    m = 0;
    e = 0;
    return;
  }
  Wide v = w;
  std::int64_t shift = 0;
  double d = v.value();
  while (!std::isnormal(d)) {
    const bool big = !std::isfinite(d);
    v = v * Wide(big ? 0x1p-1000 : 0x1p1000);
    shift += big ? 1000 : -1000;
    d = v.value();
  }
  int k = 0;
  const double mantissa = std::frexp(d, &k);
  m = mpz_class(std::ldexp(mantissa, 53));
  e = shift + k - 53;
}

}  // namespace

Wides wides_of(const Rationals& v) {
  Wides out;
  out.reserve(v.size());
  for (const mpq_class& q : v) out.push_back(wide_of(q));
  return out;
}

WideRows wides_of(const RationalRows& Q) {
  WideRows out;
  out.reserve(Q.size());
  for (const Rationals& row : Q) out.push_back(wides_of(row));
  return out;
}

Wides wides_of(std::span<const double> v) {
  Wides out;
  out.reserve(v.size());
  for (double x : v) out.push_back(Wide(x));
  return out;
}

Wide exact_wide(double x) { return wide_of(decimal_rational(x)); }

Wides exact_wides(std::span<const double> values) {
  Wides out;
  out.reserve(values.size());
  for (double x : values) out.push_back(exact_wide(x));
  return out;
}

WideRows exact_wides(std::span<const InputVector> rows) {
  WideRows out;
  out.reserve(rows.size());
  for (const InputVector& row : rows) out.push_back(exact_wides(row));
  return out;
}

Wide magnitude(std::initializer_list<Wide> terms) {
  Wide s(0.0);
  for (const Wide& t : terms) s = s + abs(t);
  return s;
}

Wide exact_sum(const Wides& terms) {
  std::vector<std::pair<mpz_class, std::int64_t>> parts(terms.size());
  std::int64_t low = 0;
  bool any = false;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    split(terms[i], parts[i].first, parts[i].second);
    if (sgn(parts[i].first) == 0) continue;
    low = any ? std::min(low, parts[i].second) : parts[i].second;
    any = true;
  }
  if (!any) return Wide(0.0);
  mpz_class total = 0, shifted;
  for (const auto& [m, e] : parts) {
    if (sgn(m) == 0) continue;
    mpz_mul_2exp(shifted.get_mpz_t(), m.get_mpz_t(), static_cast<mp_bitcnt_t>(e - low));
    total += shifted;
  }
  if (sgn(total) == 0) return Wide(0.0);
  // One rounding: the top bits as a double in [1, 2), then the exponent.
  const auto bits = static_cast<std::int64_t>(bit_length(total));
  mpz_class unit = 1;
  mpz_mul_2exp(unit.get_mpz_t(), unit.get_mpz_t(), static_cast<mp_bitcnt_t>(bits - 1));
  const double top = ratio_to_double(total, unit).value_or(NAN);
  return Wide(top) * pow2(low + bits - 1);
}

Wide largest(const Wides& values) {
  Wide best = values.empty() ? Wide(0.0) : values.front();
  for (std::size_t i = 1; i < values.size(); ++i)
    if (best < values[i]) best = values[i];
  return best;
}

Wide gap(const Wide& a, const Wide& b, const Wide& scale) {
  return abs(a - b) / largest({Wide(1.0), abs(a), abs(b), abs(scale)});
}

Wides gradient(const WideRows& Q, const Wides& c, const Wides& x, const Wides& extra, Wides* size) {
  const std::size_t n = x.size();
  Wides g(n);
  if (size != nullptr) size->assign(n, Wide(0.0));
  Wides products(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) products[j] = Q[i][j] * x[j];
    g[i] = exact_sum(products) + c[i];
    if (!extra.empty()) g[i] = g[i] + extra[i];
    if (size != nullptr) {
      Wide s = abs(c[i]);
      for (const Wide& p : products) s = s + abs(p);
      if (!extra.empty()) s = s + abs(extra[i]);
      (*size)[i] = s;
    }
  }
  return g;
}

Wide stationarity(const WideRows& Q, const Wides& c, const Wides& x, const Wides& extra, const Wides& extra_size) {
  const Wides g = gradient(Q, c, x, extra);
  Wides data{Wide(1.0)}, point{Wide(1.0)}, worst;
  for (const Wides& row : Q)
    for (const Wide& v : row) data.push_back(abs(v));
  for (const Wide& v : c) data.push_back(abs(v));
  for (const Wide& v : x) point.push_back(abs(v));
  const Wide scale = largest(data) * largest(point);
  if (extra_size.empty()) {
    for (const Wide& gi : g) worst.push_back(abs(gi));
    return largest(worst) / scale;
  }
  for (std::size_t i = 0; i < g.size(); ++i) worst.push_back(abs(g[i]) / largest({scale, extra_size[i]}));
  return largest(worst);
}

Wide quadratic_at(const WideRows& Q, const Wides& c, const Wides& x, Wide* size) {
  const std::size_t n = x.size();
  Wides quadratic, linear;
  quadratic.reserve(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) quadratic.push_back(x[i] * Q[i][j] * x[j]);
  const std::size_t pairs = std::min(c.size(), n);
  for (std::size_t i = 0; i < pairs; ++i) linear.push_back(c[i] * x[i]);
  const Wide half_q = Wide(0.5) * exact_sum(quadratic);
  const Wide l = exact_sum(linear);
  if (size != nullptr) {
    Wide s = Wide(0.0), t = Wide(0.0);
    for (const Wide& v : quadratic) s = s + abs(v);
    for (const Wide& v : linear) t = t + abs(v);
    *size = Wide(0.5) * s + t;
  }
  return half_q + l;
}

}  // namespace tarnek::calculus_detail
