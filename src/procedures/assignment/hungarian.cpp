// The assignment problem: the Hungarian method with potentials on exact
// rationals, the procedure of both assignment capabilities with its
// uniqueness test, and the check that certifies an answer by its potentials.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/assignment/capabilities.h"
#include "procedures/assignment/internal.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using assignment_detail::holds_non_finite;
using assignment_detail::kBeyondRange;
using assignment_detail::shown_float;

// ---------------------------------------------------------------------------
// The Hungarian method

PyOr<HungarianResult> hungarian(const RationalMatrix& a) {
  const std::size_t n = a.size();
  // Position 0 of the column lists is the dummy column of the row being
  // inserted; rows and columns are 1-based.
  RationalRow u(n + 1, mpq_class(0)), v(n + 1, mpq_class(0));
  std::vector<std::size_t> owner(n + 1, 0), prev(n + 1, 0);
  RationalRow slack(n + 1);
  std::vector<char> finite(n + 1), visited(n + 1);
  mpq_class d, delta;

  for (std::size_t i = 1; i <= n; ++i) {
    owner[0] = i;
    std::size_t c = 0;
    std::fill(finite.begin(), finite.end(), 0);  // every slack starts infinite
    std::fill(visited.begin(), visited.end(), 0);
    do {
      visited[c] = 1;
      const std::size_t r = owner[c];
      bool delta_finite = false;
      std::size_t next = 0;
      for (std::size_t j = 1; j <= n; ++j) {
        if (visited[j]) continue;
        d = a[r - 1][j - 1] - u[r];
        d -= v[j];
        // A column keeps its earlier predecessor on an equal offer; among
        // equal slacks the lowest column is taken.
        if (!finite[j] || d < slack[j]) {
          slack[j] = d;
          finite[j] = 1;
          prev[j] = c;
        }
        if (!delta_finite || slack[j] < delta) {
          delta = slack[j];
          delta_finite = true;
          next = j;
        }
      }
      PY_CHECK(count_work(4 * n + 2 * (n + 1)));
      for (std::size_t j = 0; j <= n; ++j) {
        if (visited[j]) {
          u[owner[j]] += delta;
          v[j] -= delta;
        } else if (finite[j]) {
          slack[j] -= delta;
        }
      }
      c = next;
    } while (owner[c] != 0);
    // The new row takes the first column of its path; every row on the path
    // moves to the next column.
    do {
      const std::size_t p = prev[c];
      owner[c] = owner[p];
      c = p;
    } while (c != 0);
  }

  HungarianResult out;
  out.assignment.assign(n, 0);
  for (std::size_t j = 1; j <= n; ++j) out.assignment[owner[j] - 1] = j - 1;
  out.u.assign(u.begin() + 1, u.end());
  out.v.assign(v.begin() + 1, v.end());
  return out;
}

// ---------------------------------------------------------------------------
// The procedure

namespace {

// The sum of floats as one rounding of their exact total (±infinity past
// the double range): a sum whose terms are large and cancel, or pass the
// range on the way, is as well conditioned as the total itself.
double exact_float_sum(const std::vector<double>& xs) {
  mpq_class total = 0;
  for (double x : xs) total += mpq_class(x);
  const PyOr<double> d = rational_to_double(total);
  if (d) return *d;
  return sgn(total) < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

constexpr std::string_view kNotSquare =
    "give a square matrix with at most 12 rows (add dummy rows or columns of zeros for an unbalanced problem)";

mpq_class assigned_total(const RationalMatrix& M, const std::vector<std::size_t>& assignment) {
  mpq_class total = 0;
  for (std::size_t i = 0; i < M.size(); ++i) total += M[i][assignment[i]];
  return total;
}

// Whether no other assignment reaches `cost`: forbidding each chosen cell in
// turn (by a penalty above every total) must raise the optimum.
PyOr<bool> unique_optimum(const RationalMatrix& M, const std::vector<std::size_t>& assignment, const mpq_class& cost) {
  mpq_class penalty = 1;
  for (const RationalRow& row : M)
    for (const mpq_class& x : row) penalty += abs(x);
  for (std::size_t i = 0; i < M.size(); ++i) {
    RationalMatrix M2 = M;
    M2[i][assignment[i]] += penalty;
    PY_TRY(other, hungarian(M2));
    PY_CHECK(count_work(2 * M.size()));
    if (assigned_total(M2, other.assignment) == cost) return false;
  }
  return true;
}

PyResult signed_floats(const RationalRow& values, int sign) {
  std::vector<PyValue> out;
  out.reserve(values.size());
  for (const mpq_class& q : values) {
    PY_TRY(f, shown_float(fraction_value(sign < 0 ? mpq_class(-q) : q)));
    out.push_back(std::move(f));
  }
  return new_list_value(std::move(out));
}

double float_or_zero(const PyValue& x) {
  const PyOr<double> d = value_to_float(x);
  return d ? *d : 0.0;
}

// The check totals the assigned entries of C and the potentials and
// compares u_i + v_j with every entry; where such a float leaves the double
// range it cannot judge the answer, so the procedure does not give one. The
// floats here are the check's own (the potentials in the minimising
// orientation, as the check turns them back).
bool check_in_range(const std::vector<std::vector<double>>& C, const std::vector<std::size_t>& assignment,
                    double optimum, const std::vector<double>& u, const std::vector<double>& v, int sign) {
  const std::size_t n = assignment.size();
  std::vector<double> assigned, potentials;
  for (std::size_t i = 0; i < n; ++i) {
    assigned.push_back(C[i][assignment[i]]);
    potentials.push_back(sign * u[i]);
    for (std::size_t j = 0; j < n; ++j) {
      // -inf measures no excess; +inf and NaN cannot be judged.
      const double excess = (u[i] + v[j]) - sign * C[i][j];
      if (std::isnan(excess) || excess == std::numeric_limits<double>::infinity()) return false;
    }
  }
  for (std::size_t j = 0; j < n; ++j) potentials.push_back(sign * v[j]);
  const double total = exact_float_sum(assigned), dual_total = exact_float_sum(potentials);
  return std::isfinite(total) && std::isfinite(dual_total) && std::isfinite(optimum - total) &&
         std::isfinite(optimum - dual_total);
}

}  // namespace

PyResult solve_assignment(PyValue C, PyValue maximize) { return hungarian_assignment(C, maximize); }

PyResult hungarian_assignment(const PyValue& C, const PyValue& maximize) {
  PY_TRY(n_value, py_len(C));
  const std::int64_t n = n_value.get_int();
  if (n == 0 || n > 12) return value_error(std::string(kNotSquare));
  PY_TRY(rows, value_iterate(C));
  for (const PyValue& row : rows) {
    PY_TRY(len, py_len(row));
    if (len.get_int() != n) return value_error(std::string(kNotSquare));
  }
  const bool max = value_truthy(maximize);
  RationalMatrix M;
  std::vector<std::vector<double>> floats;  // C as the check reads it
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    RationalRow exact;
    std::vector<double> shown;
    for (const PyValue& entry : entries) {
      PY_TRY(x, as_finite_number(entry));
      exact.push_back(max ? mpq_class(-fraction_of(x)) : fraction_of(x));
      shown.push_back(float_or_zero(entry));
    }
    M.push_back(std::move(exact));
    floats.push_back(std::move(shown));
  }

  PY_TRY(solved, hungarian(M));
  const mpq_class cost = assigned_total(M, solved.assignment);
  PY_TRY(unique, unique_optimum(M, solved.assignment, cost));
  const int sign = max ? -1 : 1;

  PY_TRY(optimum, shown_float(fraction_value(sign < 0 ? mpq_class(-cost) : cost)));
  std::vector<PyValue> columns;
  for (std::size_t column : solved.assignment) columns.emplace_back(static_cast<std::int64_t>(column) + 1);
  PY_TRY(dual_u, signed_floats(solved.u, sign));
  PY_TRY(dual_v, signed_floats(solved.v, sign));
  std::vector<double> u, v;
  for (const PyValue& x : dual_u.items()) u.push_back(sign * x.get_float());
  for (const PyValue& x : dual_v.items()) v.push_back(sign * x.get_float());
  if (!check_in_range(floats, solved.assignment, optimum.get_float(), u, v, sign))
    return value_error(std::string(kBeyondRange));
  return new_dict_value({{max ? "max_value" : "min_cost", std::move(optimum)},
                         {unique ? "assignment" : "assignment_example", new_list_value(std::move(columns))},
                         {"assignment_unique", unique ? "yes" : "no"},
                         {"dual_u", std::move(dual_u)},
                         {"dual_v", std::move(dual_v)}});
}

// ---------------------------------------------------------------------------
// The check

namespace {

PyResult max_of(std::initializer_list<PyValue> values) { return py_min_max(values, true); }

// A relative error that rejects, where the float sums behind the compared
// values (of the given total magnitude) round by more than it: kept only when
// rounding cannot explain it, so lopsided data that cancels (1e16 + 1 - 1e16)
// is judged by its magnitude rather than by its small total.
PyResult unless_rounding(const PyValue& term, const PyValue& a, const PyValue& b, double magnitude) {
  const PyOr<double> t = value_to_float(term), x = value_to_float(a), y = value_to_float(b);
  if (!t || !(*t > 1e-9) || !x || !y) return term;
  if (std::abs(*x - *y) <= 64 * std::numeric_limits<double>::epsilon() * magnitude) return PyValue(0.0);
  return term;
}

// The total of the values (floats, or exact numbers that the runtime turns
// into floats) as one rounding of their exact sum; a total past the double
// range is refused with kBeyondRange, which the wrapper counts as a failed
// check. Summed so, potentials of opposite signs near the double range and
// large costs that cancel give the total that the exact answer has.
PyResult exact_total(const std::vector<PyValue>& values) {
  std::vector<double> floats;
  for (const PyValue& x : values) floats.push_back(PY_Q(value_to_float(x)));
  const double total = exact_float_sum(floats);
  if (!std::isfinite(total)) return value_error(std::string(kBeyondRange));
  return PyValue(total);
}

// Σ |x| over the floats of a list, plus |extra|.
double magnitude_of(const std::vector<PyValue>& values, const PyValue& extra) {
  double total = std::abs(float_or_zero(extra));
  for (const PyValue& x : values) total += std::abs(float_or_zero(x));
  return total;
}

}  // namespace

PyResult check_assignment(const PyValue& inputs, const PyValue& result, const PyValue& maximize) {
  PY_TRY(C, get_item(inputs, "C"));
  PY_TRY(n_value, py_len(C));
  const std::int64_t n = n_value.get_int();
  PY_TRY(example, call_method(result, "get", {"assignment_example"}));
  PY_TRY(claimed, call_method(result, "get", {"assignment", example}));
  PY_TRY(claimed_items, value_iterate(claimed));
  std::vector<PyValue> cols;
  for (const PyValue& x : claimed_items) {
    PY_TRY(rounded, py_round(x));
    PY_TRY(whole, py_int(rounded));
    PY_TRY(col, py_sub(whole, 1));
    cols.push_back(std::move(col));
  }
  PY_TRY(sorted_cols, py_sorted(new_list_value(cols)));
  if (!value_equal(sorted_cols, new_list_value(range_list(0, n, 1)))) return PyValue(1.0);

  const bool max = value_truthy(maximize);
  const PyValue key = max ? "max_value" : "min_cost";
  const PyValue sign = max ? -1 : 1;
  std::vector<PyValue> u, v;
  for (auto [name, out] : {std::pair{"dual_u", &u}, std::pair{"dual_v", &v}}) {
    PY_TRY(list, get_item(result, name));
    PY_TRY(items, value_iterate(list));
    for (const PyValue& x : items) out->push_back(PY_Q(py_mul(sign, x)));
  }

  PY_TRY(reported, get_item(result, key));
  if (holds_non_finite(reported) || holds_non_finite(new_list_value(u)) || holds_non_finite(new_list_value(v)))
    return PyValue(1.0);
  PY_TRY(rows, value_iterate(C));
  std::vector<PyValue> assigned;
  for (std::int64_t i = 0; i < n; ++i) {
    PY_TRY(row, get_item(C, i));
    assigned.push_back(PY_Q(get_item(row, cols[static_cast<std::size_t>(i)])));
  }
  PY_TRY(S, exact_total(assigned));
  PY_TRY(objective, rel_err(reported, S));
  PY_TRY(r, unless_rounding(objective, reported, S, magnitude_of(assigned, reported)));

  std::vector<PyValue> sizes;
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    for (const PyValue& x : entries) sizes.push_back(PY_Q(py_abs(x)));
  }
  PY_TRY(m, py_min_max({new_list_value(std::move(sizes))}, true));
  PY_TRY(scale, max_of({1.0, m}));
  const PyValue u_list = new_list_value(u), v_list = new_list_value(v);
  for (std::int64_t i = 0; i < n; ++i) {
    PY_TRY(row, get_item(C, i));
    for (std::int64_t j = 0; j < n; ++j) {
      PY_TRY(ui, get_item(u_list, i));
      PY_TRY(vj, get_item(v_list, j));
      PY_TRY(cij, get_item(row, j));
      PY_TRY(bound, py_mul(sign, cij));
      PY_TRY(uv, py_add(ui, vj));
      PY_TRY(excess, py_sub(uv, bound));
      PY_TRY(violation, max_of({0.0, excess}));
      PY_TRY(scaled, py_truediv(violation, scale));
      r = PY_Q(max_of({r, scaled}));
    }
  }

  std::vector<PyValue> potentials = u;
  potentials.insert(potentials.end(), v.begin(), v.end());
  PY_TRY(sum_uv, exact_total(potentials));
  PY_TRY(dual_total, py_mul(sign, sum_uv));
  PY_TRY(gap, rel_err(reported, dual_total));
  // The method's potentials lie within 3·scale of 0, so rounding is excused
  // only at that size: inflated potentials that bound every cell must not
  // hide the gap of a dearer assignment.
  const double potential_size =
      std::min(magnitude_of(potentials, PyValue(0.0)), 8.0 * static_cast<double>(n) * float_or_zero(scale));
  PY_TRY(duality, unless_rounding(gap, reported, dual_total, potential_size + std::abs(float_or_zero(reported))));
  return max_of({r, duality});
}

}  // namespace tarnek
