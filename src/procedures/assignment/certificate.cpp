// What the LP-based capabilities share: their programs made exact, the floats
// of an exact optimum, and the certificate that judges a claimed optimum from
// the request's own numbers, without solving again.
//
// The certificate measures in floats, term by term as the LP family's
// certificate does for a dense program; these matrices hold only 0 and ±1,
// so each sum runs over a column's few entries (a zero term never changes a
// float sum) and nothing is allocated per number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/assignment/internal.h"

namespace tarnek::assignment_detail {

namespace {

struct Buffer {
  ExactLp lp;
  bool busy = false;
};
thread_local Buffer buffer;

}  // namespace

ExactProgram::ExactProgram(const UnitProgram& lp) : program_(lp), lp_(&own_) {
  if (!buffer.busy) {
    buffer.busy = true;
    busy_ = &buffer.busy;
    lp_ = &buffer.lp;
  }
  const std::size_t rows = lp.rows(), columns = lp.columns();
  lp_->A.resize(rows);
  for (RationalRow& row : lp_->A) row.resize(columns);
  for (std::size_t j = 0; j < columns; ++j)
    for (std::uint32_t k = lp.start[j]; k < lp.start[j + 1]; ++k) lp_->A[lp.entries[k].row][j] = lp.entries[k].sign;
  lp_->rel = lp.rel;
}

ExactProgram::~ExactProgram() {
  if (busy_ == nullptr) return;
  for (std::size_t j = 0; j < program_.columns(); ++j)
    for (std::uint32_t k = program_.start[j]; k < program_.start[j + 1]; ++k) lp_->A[program_.entries[k].row][j] = 0;
  *busy_ = false;
}

Result<void> ExactProgram::read_numbers() {
  lp_->c.resize(program_.columns());
  lp_->b.resize(program_.rows());
  for (auto [exact, floats] : {std::pair{&lp_->c, &program_.c}, std::pair{&lp_->b, &program_.b}})
    for (std::size_t k = 0; k < floats->size(); ++k) {
      PY_TRY(q, finite_rational((*floats)[k]));
      (*exact)[k] = std::move(q);
    }
  return {};
}

namespace {

bool all_finite(std::span<const double> xs) {
  return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
}

// The float sums of the certificate: A x per row and A^T p per column.
struct Sums {
  std::vector<double> lhs, priced;
};

Sums sums_of(const UnitProgram& lp, std::span<const double> x, std::span<const double> p) {
  Sums s{std::vector<double>(lp.rows(), 0.0), std::vector<double>(lp.columns(), 0.0)};
  for (std::size_t j = 0; j < lp.columns(); ++j)
    for (std::uint32_t k = lp.start[j]; k < lp.start[j + 1]; ++k) {
      const UnitEntry e = lp.entries[k];
      s.lhs[e.row] += e.sign * x[j];
      s.priced[j] += e.sign * p[e.row];
    }
  return s;
}

double dot(std::span<const double> a, std::span<const double> b) {
  double total = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) total += a[k] * b[k];
  return total;
}

// Whether every sum the certificate forms stays a float: past the range a
// term turns infinite or NaN and drops out of its maximum, so duals priced
// at -1e309 would certify any feasible plan.
bool sums_in_range(const UnitProgram& lp, const Sums& s, std::span<const double> x, std::span<const double> p,
                   double value) {
  for (std::size_t i = 0; i < lp.rows(); ++i)
    if (!std::isfinite(s.lhs[i]) || !std::isfinite(s.lhs[i] - lp.b[i])) return false;
  for (std::size_t j = 0; j < lp.columns(); ++j) {
    // A reduced cost of +inf measures no violation; -inf and NaN cannot be
    // judged.
    const double reduced = lp.c[j] - s.priced[j];
    if (!std::isfinite(s.priced[j]) || std::isnan(reduced) || reduced == -std::numeric_limits<double>::infinity())
      return false;
  }
  return std::isfinite(dot(lp.c, x) - value) && std::isfinite(dot(lp.b, p) - value);
}

// Whether every dual is at most 2 · rows · max(1, |c_j|) in size. A basis of
// these matrices inverts to 0/±1 entries, so its duals, sums of at most
// `rows` costs, stay within half that bound; duals beyond it (an optimal
// dual shifted far along the balance of supply and demand) would divide the
// certificate's reduced-cost terms and its rounding allowance by their own
// size and so excuse a dearer plan.
bool duals_within_basis_bound(const UnitProgram& lp, std::span<const double> p) {
  double largest = 1.0;
  for (double c : lp.c) largest = std::max(largest, std::abs(c));
  const double bound = 2.0 * static_cast<double>(lp.rows()) * largest;
  return std::none_of(p.begin(), p.end(), [bound](double d) { return std::abs(d) > bound; });
}

// Σ |a_k| · |x_k| plus |extra|: the size of a sum's terms and its target.
double magnitude(std::span<const double> a, std::span<const double> x, double extra) {
  double total = std::abs(extra);
  for (std::size_t k = 0; k < a.size(); ++k) total += std::abs(a[k]) * std::abs(x[k]);
  return total;
}

// rel_err-like gap of an objective, forgiven where the rounding of its terms
// explains it: every product, every addition and the conversion of each
// input to its float cost at most an epsilon of the terms' size.
double objective_gap(double objective, double value, double scale, double size) {
  const double gap = std::abs(objective - value) / scale;
  if (gap > 1e-9 && std::abs(objective - value) <= 128 * std::numeric_limits<double>::epsilon() * size) return 0.0;
  return gap;
}

// The certificate's largest scaled violation.
double certificate(const UnitProgram& lp, const Sums& s, std::span<const double> x, std::span<const double> p,
                   double value) {
  double S = 1.0, X = 1.0, P = 1.0;
  for (double c : lp.c) S = first_largest(S, std::abs(c));
  for (double b : lp.b) S = first_largest(S, std::abs(b));
  for (double xj : x) X = first_largest(X, std::abs(xj));
  for (double pi : p) P = first_largest(P, std::abs(pi));
  double worst = 0.0;
  for (std::size_t i = 0; i < lp.rows(); ++i) {
    const double d = s.lhs[i] - lp.b[i];
    const bool at_most = lp.rel[i] == LpRelation::Le;
    worst = first_largest(worst, (at_most ? first_largest(0.0, d) : std::abs(d)) / (S * X));
    worst = first_largest(worst, (at_most ? first_largest(0.0, p[i]) : 0.0) / S);
  }
  for (double xj : x) worst = first_largest(worst, first_largest(0.0, -xj) / X);
  for (std::size_t j = 0; j < lp.columns(); ++j)
    worst = first_largest(worst, first_largest(0.0, -(lp.c[j] - s.priced[j])) / (S * P));
  const double F = dot(lp.c, x), D = dot(lp.b, p);
  const double O = first_largest(first_largest(first_largest(1.0, std::abs(value)), std::abs(F)), std::abs(D));
  const double primal = objective_gap(F, value, O, magnitude(lp.c, x, value));
  const double dual = objective_gap(D, value, O, magnitude(lp.b, p, value));
  return first_largest(first_largest(worst, primal), dual);
}

// Each row's violation over the size of its own terms, max(1, |b_i|, Σ|x|),
// and each column's reduced-cost violation over max(1, |c_j|, Σ|p|): the
// certificate's scales come from the whole claim, so an entry of 1e20 far
// past a bound of 1e10 would pass there as 1e-10.
double own_violation(const UnitProgram& lp, std::span<const double> x, std::span<const double> p) {
  std::vector<double> lhs(lp.rows(), 0.0), size(lp.rows()), priced(lp.columns(), 0.0), weight(lp.columns(), 0.0);
  for (std::size_t i = 0; i < lp.rows(); ++i) size[i] = std::max(1.0, std::abs(lp.b[i]));
  for (std::size_t j = 0; j < lp.columns(); ++j)
    for (std::uint32_t k = lp.start[j]; k < lp.start[j + 1]; ++k) {
      const UnitEntry e = lp.entries[k];
      lhs[e.row] += e.sign * x[j];
      size[e.row] += std::abs(e.sign * x[j]);
      priced[j] += e.sign * p[e.row];
      weight[j] += std::abs(e.sign * p[e.row]);
    }
  double worst = 0.0;
  for (std::size_t i = 0; i < lp.rows(); ++i) {
    const double d = lhs[i] - lp.b[i];
    worst = std::max(worst, (lp.rel[i] == LpRelation::Le ? std::max(0.0, d) : std::abs(d)) / size[i]);
  }
  for (std::size_t j = 0; j < lp.columns(); ++j) {
    const double violation = std::max(0.0, -(lp.c[j] - priced[j]));
    worst = std::max(worst, violation / std::max({1.0, std::abs(lp.c[j]), weight[j]}));
  }
  return worst;
}

}  // namespace

Result<ShownPlan> shown_plan(const UnitProgram& lp, const ExactLpResult& r) {
  ShownPlan out;
  out.x.reserve(r.x.size());
  for (const mpq_class& q : r.x) {
    PY_TRY(f, shown_float(q));
    out.x.push_back(f);
  }
  PY_TRY(value, shown_float(r.value));
  out.value = value;
  // Every row dropped: the duals are the int 0.
  out.p.assign(r.p.size(), 0.0);
  for (std::size_t i = 0; i < r.p.size() && !r.p_all_int_zero; ++i) {
    PY_TRY(f, shown_float(r.p[i]));
    out.p[i] = f;
  }
  PY_CHECK(count_work(6 * lp.entries.size() + 2 * (lp.rows() + lp.columns())));
  if (!sums_in_range(lp, sums_of(lp, out.x, out.p), out.x, out.p, out.value)) return beyond_float_range();
  return out;
}

int exact_total_sign(std::span<const double> plus, std::span<const double> minus) {
  std::vector<double> all(plus.begin(), plus.end());
  all.insert(all.end(), minus.begin(), minus.end());
  if (const std::optional<DecimalWords> w = decimal_words(all, std::int64_t{1} << 62)) {
    __int128 total = 0;
    for (std::size_t k = 0; k < all.size(); ++k) total += k < plus.size() ? w->words[k] : -w->words[k];
    return (total > 0) - (total < 0);
  }
  mpq_class total = 0;
  for (double x : plus) total += decimal_rational(x);
  for (double x : minus) total -= decimal_rational(x);
  return sgn(total);
}

Result<double> plan_residual(const UnitProgram& lp, std::span<const double> x, std::span<const double> p,
                             double value) {
  if (!all_finite(x) || !all_finite(p) || !std::isfinite(value)) return 1.0;
  if (x.size() != lp.columns() || p.size() != lp.rows()) return 1.0;
  count_ops(16 * lp.entries.size() + 12 * (lp.rows() + lp.columns()));
  const Sums s = sums_of(lp, x, p);
  if (!sums_in_range(lp, s, x, p, value) || !duals_within_basis_bound(lp, p)) return residual_within_limit(1.0);
  double residual = certificate(lp, s, x, p, value);
  if (residual != 1.0) {
    const double own = own_violation(lp, x, p);
    if (own > 1e-9) residual = first_largest(residual, own);
  }
  return residual_within_limit(residual);
}

}  // namespace tarnek::assignment_detail
