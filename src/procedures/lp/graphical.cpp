// The graphical (corner-point) method for two variables: every feasible
// meeting point of two boundary lines, the directions in which the region is
// unbounded, the capability over them and its check.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {

namespace {

// A constraint a1·x + a2·y (relation) rhs.
struct Record {
  mpq_class a1, a2, rhs;
  std::string_view rel;
};

// Whether a relation rejects the value s of a·(point or direction) against
// the bound t: "<=" when s > t, ">=" when s < t, "=" when s != t; each test
// an exact comparison, counted as one.
bool rejects(std::string_view rel, const mpq_class& s, const mpq_class& t) {
  if (rel == "<=") {
    count_ops(1);
    return s > t;
  }
  if (rel == ">=") {
    count_ops(1);
    return s < t;
  }
  return rel == "=" && s != t;
}

// a1·x + a2·y: two products and a sum.
mpq_class combine(const mpq_class& a1, const mpq_class& x, const mpq_class& a2, const mpq_class& y) {
  count_ops(3);
  return a1 * x + a2 * y;
}

bool feasible_point(const std::vector<Record>& records, const mpq_class& x, const mpq_class& y) {
  count_ops(2);
  if (sgn(x) < 0 || sgn(y) < 0) return false;
  for (const Record& r : records)
    if (rejects(r.rel, combine(r.a1, x, r.a2, y), r.rhs)) return false;
  return true;
}

}  // namespace

Result<Corners> graphical_corners(std::span<const InputVector> A, std::span<const double> b,
                                  std::span<const std::string> rels) {
  std::vector<std::vector<mpq_class>> rows;
  rows.reserve(A.size());
  for (const InputVector& row : A) {
    PY_TRY(exact, finite_rationals(row));
    rows.push_back(std::move(exact));
  }
  PY_TRY(rhs, finite_rationals(b));

  // Boundary lines p·x + q·y = r: one per constraint, then x = 0 and y = 0.
  const std::size_t m = std::min(rows.size(), rhs.size());
  std::vector<std::array<mpq_class, 3>> lines;
  lines.reserve(m + 2);
  for (std::size_t k = 0; k < m; ++k) {
    if (rows[k].size() < 2) return index_error();
    lines.push_back({rows[k][0], rows[k][1], rhs[k]});
  }
  lines.push_back({mpq_class(1), mpq_class(0), mpq_class(0)});
  lines.push_back({mpq_class(0), mpq_class(1), mpq_class(0)});

  std::vector<Record> records;
  for (std::size_t k = 0; k < m && k < rels.size(); ++k) records.push_back({rows[k][0], rows[k][1], rhs[k], rels[k]});

  // Every pair of lines that meet; a point met by several pairs once.
  std::set<RationalPoint> corners;
  mpq_class det, x, y;
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const auto& [p1, q1, r1] = lines[i];
      const auto& [p2, q2, r2] = lines[j];
      count_ops(3);
      det = p1 * q2 - q1 * p2;
      if (sgn(det) == 0) continue;
      count_ops(8);
      x = (r1 * q2 - q1 * r2) / det;
      y = (p1 * r2 - r1 * p2) / det;
      if (feasible_point(records, x, y)) corners.emplace(x, y);
    }

  // Candidate directions: the axes, then (a2, -a1) and (-a2, a1) per record.
  std::vector<RationalPoint> candidates{{mpq_class(1), mpq_class(0)}, {mpq_class(0), mpq_class(1)}};
  for (const Record& r : records) candidates.emplace_back(r.a2, -r.a1);
  for (const Record& r : records) candidates.emplace_back(-r.a2, r.a1);

  Corners out;
  out.corners.assign(corners.begin(), corners.end());
  count_ops(out.corners.size());  // the comparisons that sort them
  const mpq_class zero(0);
  for (const RationalPoint& d : candidates) {
    if (sgn(d.first) == 0 && sgn(d.second) == 0) continue;
    count_ops(2);
    if (sgn(d.first) < 0 || sgn(d.second) < 0) continue;
    bool rejected = false;
    for (const Record& r : records) rejected = rejects(r.rel, combine(r.a1, d.first, r.a2, d.second), zero) || rejected;
    if (!rejected) out.rays.push_back(d);
  }
  PY_CHECK(work_within_limit());
  return out;
}

Result<GraphicalOut> lp_two_variable_graphical(const LpIn& in) {
  PY_TRY(stated, lp_detail::stated_program(in));
  if (in.c.size() != 2) return refuse("the graphical method takes exactly 2 variables");
  PY_CHECK(validate_lp(stated.program(in)));
  PY_TRY(found, graphical_corners(in.A, in.b, stated.rel));
  if (found.corners.empty()) return refuse(lp_detail::kInfeasible);

  const bool maximize = in.sense == LpSense::Maximize;
  PY_TRY(cx, finite_rational(in.c[0]));
  PY_TRY(cy, finite_rational(in.c[1]));

  // Unbounded when the objective improves strictly along some ray; level
  // along one, a half-line of optima.
  bool improves = false, flat = false;
  for (const auto& [dx, dy] : found.rays) {
    const mpq_class rate = combine(cx, dx, cy, dy);
    count_ops(2);
    improves = improves || (maximize ? sgn(rate) > 0 : sgn(rate) < 0);
    flat = flat || sgn(rate) == 0;
  }
  if (improves) return refuse(lp_detail::kUnbounded);

  std::vector<mpq_class> values;
  values.reserve(found.corners.size());
  for (const auto& [x, y] : found.corners) values.push_back(combine(cx, x, cy, y));
  std::size_t best = 0;
  for (std::size_t k = 1; k < values.size(); ++k) {
    count_ops(1);
    if (maximize ? values[best] < values[k] : values[k] < values[best]) best = k;
  }

  ShownFloats shown;
  GraphicalOut out;
  out.optimal_value = shown(values[best]);
  std::vector<const RationalPoint*> optimal;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] == values[best]) optimal.push_back(&found.corners[k]);
  for (const RationalPoint* corner : optimal) out.optimal_corners.push_back({shown(corner->first), shown(corner->second)});
  for (const auto& [x, y] : found.corners) out.corner_points.push_back({shown(x), shown(y)});
  if (optimal.size() == 1 && !flat) {
    out.x = shown(optimal[0]->first);
    out.y = shown(optimal[0]->second);
  }
  return shown.answer(std::move(out));
}

Result<double> check_lp_two_variable_graphical(const LpIn& in, const GraphicalOut& out) {
  PY_TRY(stated, lp_detail::stated_program(in));

  // The corners recomputed from the inputs; a failure other than the
  // runtime's own limits means the answer cannot be confirmed.
  Result<Corners> found = graphical_corners(in.A, in.b, stated.rel);
  if (!found) {
    if (found.error().kind == ErrorKind::Unsupported) return std::unexpected(found.error());
    return 1.0;
  }
  // No corner: nothing to measure, and the objective is never read.
  if (found->corners.empty()) return 1.0;
  if (in.c.size() < 2) return index_error();
  const double c0 = in.c[0], c1 = in.c[1];
  std::vector<double> values;
  std::vector<std::array<double, 2>> points;
  for (const auto& [x, y] : found->corners) {
    PY_TRY(fx, rational_to_double(x));
    PY_TRY(fy, rational_to_double(y));
    values.push_back(c0 * fx + c1 * fy);
    points.push_back({float_or_infinity(x), float_or_infinity(y)});
  }
  count_ops(3 * values.size());
  const bool maximize = in.sense == LpSense::Maximize;
  double best = values[0];
  for (std::size_t k = 1; k < values.size(); ++k)
    best = maximize ? largest({best, values[k]}) : smallest({best, values[k]});
  const double stated_value = out.optimal_value;
  double residual = rel_err(best, stated_value);
  // An objective whose terms cancel rounds at the size of its terms; so does
  // a row's left-hand side below.
  if (lp_detail::rejects(residual)) {
    std::size_t k = 0;
    while (k + 1 < values.size() && values[k] != best) ++k;
    if (lp_detail::within_rounding(best, stated_value, lp_detail::sum_magnitude(in.c, points[k], stated_value)))
      residual = 0.0;
  }

  for (const std::vector<double>& corner : out.optimal_corners) {
    if (corner.size() != 2) return refuse("unpack");
    const double px = corner[0], py = corner[1];
    count_ops(3);
    const double objective = c0 * px + c1 * py;
    residual = largest({residual, lp_detail::objective_term(in.c, corner, objective, stated_value)});
    for (std::size_t i = 0; i < in.A.size() && i < in.b.size() && i < stated.rel.size(); ++i) {
      const InputVector& row = in.A[i];
      if (row.size() < 2) return index_error();
      count_ops(3);
      PY_TRY(term, lp_detail::row_term(row, corner, row[0] * px + row[1] * py, in.b[i], stated.rel[i]));
      residual = largest({residual, term});
    }
  }
  if (lp_detail::rejects(residual)) return residual_within_limit(residual);

  // The same at their own scale, which the floors of 1 above leave unseen
  // for a tiny optimum: the best corner's objective, and each optimal
  // corner's objective and rows.
  std::size_t k = 0;
  while (k + 1 < values.size() && values[k] != best) ++k;
  double own = lp_detail::own_term(in.c, points[k], stated_value, "=", lp_detail::OwnTarget::Stated);
  for (const std::vector<double>& corner : out.optimal_corners) {
    own = std::max(own, lp_detail::own_term(in.c, corner, stated_value, "=", lp_detail::OwnTarget::Stated));
    for (std::size_t i = 0; i < in.A.size() && i < in.b.size() && i < stated.rel.size(); ++i)
      own = std::max(own, lp_detail::own_term(in.A[i], corner, in.b[i], stated.rel[i], lp_detail::OwnTarget::Data));
  }
  return residual_within_limit(lp_detail::rejects(own) ? own : residual);
}

}  // namespace tarnek
