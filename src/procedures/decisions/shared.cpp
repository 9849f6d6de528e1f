// The family's float helpers, the tie rule for a best position, and the
// decision matrix shared by the weighted sum and product models and TOPSIS.
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "capability/helpers.h"
#include "procedures/decisions/internal.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::decisions_detail {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Squares of numbers within 2^+-450 stay normal doubles, and a sum of up to
// 40 of them stays finite.
constexpr int kPlainExponent = 450;

PyOr<std::vector<PyValue>> items_of(const PyValue& v) { return value_iterate(v); }

PyOr<bool> any_not_positive(const std::vector<PyValue>& values) {
  // Every comparison runs before the answer is looked at.
  bool any = false;
  for (const PyValue& v : values) {
    PY_TRY(le, py_le(v, PyValue(0)));
    any = value_truthy(le) || any;
  }
  return any;
}

// sqrt(fsum((x * 2^shift)**2)).
double sum_of_squares_root(std::span<const double> xs, int shift) {
  std::vector<double> squares;
  squares.reserve(xs.size());
  for (double x : xs) {
    const double y = shift == 0 ? x : std::ldexp(x, shift);
    squares.push_back(y * y);
  }
  // Within the plain range no partial sum can overflow.
  return std::sqrt(fsum(squares).value_or(kNaN));
}

}  // namespace

PyOr<double> fsum(std::span<const double> xs) {
  // Each item adds at most one partial: a buffer of the items' count holds
  // them all, on the stack for the short lists of this family.
  constexpr std::size_t kInline = 64;
  double inline_partials[kInline];
  std::vector<double> heap_partials;
  double* partials = inline_partials;
  if (xs.size() > kInline) {
    heap_partials.resize(xs.size());
    partials = heap_partials.data();
  }
  std::size_t count = 0;
  double special_sum = 0.0;
  bool special = false;
  for (const double x0 : xs) {
    if (!std::isfinite(x0)) {
      special_sum += x0;
      special = true;
      continue;
    }
    double x = x0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const double y = partials[k];
      const double hi = x + y;
      const double lo = std::fabs(y) > std::fabs(x) ? x - (hi - y) : y - (hi - x);
      if (lo != 0.0) partials[kept++] = lo;
      x = hi;
    }
    if (!std::isfinite(x)) return overflow_error();
    partials[kept] = x;
    count = kept + 1;
  }
  if (special) return special_sum;
  if (count == 0) return 0.0;
  std::size_t n = count;
  double hi = partials[--n];
  double lo = 0.0;
  while (n > 0) {
    const double x = hi;
    const double y = partials[--n];
    hi = x + y;
    lo = y - (hi - x);
    if (lo != 0.0) break;
  }
  if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
    const double t = lo * 2.0;
    const double s = hi + t;
    if (t == s - hi) hi = s;
  }
  return hi;
}

double rel_diff(double a, double b) {
  const double d = std::fabs(a - b);
  if (std::isnan(d)) return kNaN;
  if (d <= 1e-15) return 0.0;
  return d / std::max(std::fabs(a), std::fabs(b));
}

double worst(std::span<const double> terms) {
  double out = 0.0;
  for (double t : terms) {
    if (std::isnan(t)) return kNaN;
    if (t > out) out = t;
  }
  return out;
}

double py_max(std::span<const double> xs) {
  double top = xs.front();
  for (double x : xs.subspan(1))
    if (top < x) top = x;
  return top;
}

double py_min(std::span<const double> xs) {
  double low = xs.front();
  for (double x : xs.subspan(1))
    if (x < low) low = x;
  return low;
}

PyOr<std::int64_t> first_best(std::span<const double> scores) {
  if (scores.empty()) return value_error("min() arg is an empty sequence");
  const double top = py_max(scores);
  const double magnitude = std::fabs(top);
  const double threshold = top - 1e-12 * (1.0 < magnitude ? magnitude : 1.0);
  for (std::size_t i = 0; i < scores.size(); ++i)
    if (threshold <= scores[i]) return static_cast<std::int64_t>(i + 1);
  return other_error("StopIteration");
}

PyOr<std::vector<double>> float_items(const PyValue& list) {
  PY_TRY(items, items_of(list));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& item : items) {
    PY_TRY(x, value_to_float(item));
    out.push_back(x);
  }
  return out;
}

PyOr<double> float_entry(const PyValue& dict, const char* key) {
  PY_TRY(v, get_item(dict, PyValue(key)));
  return value_to_float(v);
}

PyResult float_list_value(std::span<const double> xs) { return list_from_floats(xs); }

// --- Decision matrices ---------------------------------------------------------

PyOr<DecisionMatrix> validate_decision_matrix(const PyValue& X, const PyValue& w, const PyValue& types) {
  // The shape is judged before the entries are copied: a list row is
  // measured where it is, any other row is read once and kept.
  PY_TRY(rows, items_of(X));
  std::vector<std::vector<PyValue>> read(rows.size());
  std::vector<std::size_t> lengths;
  lengths.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].is_list() || rows[i].is_tuple()) {
      lengths.push_back(rows[i].items().size());
    } else {
      PY_TRY(entries, items_of(rows[i]));
      lengths.push_back(entries.size());
      read[i] = std::move(entries);
    }
  }
  bool rectangular = !lengths.empty();
  for (std::size_t length : lengths) rectangular = rectangular && length == lengths.front();
  if (!rectangular)
    return value_error("the decision matrix must be rectangular (rows = alternatives, columns = criteria)");
  const std::size_t n = lengths.size(), m = lengths.front();
  if (n < 2 || n > 40 || m > 15) return value_error("give 2 to 40 alternatives and at most 15 criteria");
  std::vector<std::vector<PyValue>> matrix;
  matrix.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    matrix.push_back(rows[i].is_list() || rows[i].is_tuple() ? rows[i].items() : std::move(read[i]));
  PY_TRY(weights, items_of(w));
  PY_TRY(kinds, items_of(types));
  if (weights.size() != m || kinds.size() != m)
    return value_error("give one weight and one type per criterion (" + std::to_string(m) + ")");
  bool bad_value = false;
  for (const auto& row : matrix) {
    PY_TRY(bad, any_not_positive(row));
    bad_value = bad || bad_value;
  }
  if (bad_value) return value_error("every value of the decision matrix must be > 0");
  PY_TRY(bad_weight, any_not_positive(weights));
  if (bad_weight) return value_error("every weight must be > 0");
  bool bad_type = false;
  for (const PyValue& t : kinds) bad_type = !(value_equal(t, PyValue(1)) || value_equal(t, PyValue(-1))) || bad_type;
  if (bad_type) return value_error("criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)");

  // The weights are divided by their sum exactly, each read as the fraction
  // of its shortest decimal text: 0.1, 0.2, 0.3 become 1/6, 1/3, 1/2.
  std::vector<PyValue> exact;
  exact.reserve(m);
  PyValue total(0);
  for (const PyValue& x : weights) {
    PY_TRY(r, as_finite_number(x));
    PY_TRY(next, py_add(total, r));
    total = std::move(next);
    exact.push_back(std::move(r));
  }
  DecisionMatrix d;
  d.rows = n;
  d.cols = m;
  d.x.reserve(n * m);
  for (const auto& row : matrix)
    for (const PyValue& v : row) {
      PY_TRY(f, py_float(v));
      d.x.push_back(f.get_float());
    }
  for (const PyValue& r : exact) {
    PY_TRY(q, py_truediv(r, total));
    PY_TRY(f, py_float(q));
    d.w.push_back(f.get_float());
  }
  for (const PyValue& t : kinds) {
    PY_TRY(k, py_int(t));
    d.types.push_back(static_cast<int>(k.get_int()));
  }
  return d;
}

PyValue decision_value(const DecisionMatrix& d) {
  std::vector<PyValue> rows;
  rows.reserve(d.rows);
  for (std::size_t i = 0; i < d.rows; ++i)
    rows.push_back(list_from_floats(std::span<const double>(d.x).subspan(i * d.cols, d.cols)));
  std::vector<PyValue> kinds;
  for (int t : d.types) kinds.emplace_back(static_cast<std::int64_t>(t));
  return tuple_of({new_list_value(std::move(rows)), list_from_floats(d.w), new_list_value(std::move(kinds))});
}

std::vector<double> linear_norm(const DecisionMatrix& d) {
  std::vector<double> top(d.cols), low(d.cols), column(d.rows);
  for (std::size_t j = 0; j < d.cols; ++j) {
    for (std::size_t i = 0; i < d.rows; ++i) column[i] = d.at(i, j);
    top[j] = py_max(column);
    low[j] = py_min(column);
  }
  std::vector<double> out(d.rows * d.cols);
  for (std::size_t i = 0; i < d.rows; ++i)
    for (std::size_t j = 0; j < d.cols; ++j)
      out[i * d.cols + j] = d.types[j] == 1 ? d.at(i, j) / top[j] : low[j] / d.at(i, j);
  return out;
}

PyResult decision_result(std::span<const double> scores) {
  if (scores.empty()) return value_error("min() arg is an empty sequence");
  const double best_score = py_max(scores);
  PY_TRY(best, first_best(scores));
  return dict_of({{new_str_value("scores"), list_from_floats(scores)},
                  {new_str_value("best_score"), PyValue(best_score)},
                  {new_str_value("best"), PyValue(static_cast<double>(best))}});
}

double column_norm(std::span<const double> column) {
  double top = 0.0;
  for (double x : column) top = std::max(top, std::fabs(x));
  if (!std::isfinite(top)) return sum_of_squares_root(column, 0);
  if (top == 0.0) return 0.0;
  const int e = std::ilogb(top);
  if (e >= -kPlainExponent && e <= kPlainExponent) return sum_of_squares_root(column, 0);
  // Scaling by a power of two is exact, so the length keeps its rounding.
  return std::ldexp(sum_of_squares_root(column, -e), e);
}

double distance(std::span<const double> diffs) {
  double top = 0.0;
  bool found_nan = false;
  for (double d : diffs) {
    found_nan |= std::isnan(d);
    top = std::max(top, std::fabs(d));
  }
  if (found_nan) return kNaN;
  if (top == 0.0) return 0.0;
  const int e = std::ilogb(top);
  if (e >= -kPlainExponent && e <= kPlainExponent) return sum_of_squares_root(diffs, 0);
  // Scaled by a power of two, as a column's length: the same digits wherever
  // the plain squares stay normal.
  return std::ldexp(sum_of_squares_root(diffs, -e), e);
}

}  // namespace tarnek::decisions_detail
