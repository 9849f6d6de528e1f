// Payoff matrices made exact, bimatrix games and the search for pure
// equilibria, which every game capability builds on, and the float helpers
// the checks share.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/games/games_core.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::games {

PyResult shown_float(const mpq_class& q) {
  const PyOr<double> d = rational_to_double(q);
  if (!d) {
    if (d.error().kind == ErrorKind::Overflow)
      return value_error("the results lie beyond the range of floating-point numbers");
    return std::unexpected(d.error());
  }
  return PyValue(*d);
}

PyResult shown_floats(const RationalRow& row) {
  std::vector<PyValue> out;
  out.reserve(row.size());
  for (const mpq_class& q : row) out.push_back(PY_Q(shown_float(q)));
  return new_list_value(std::move(out));
}

PyOr<RationalMatrix> validate_payoff_matrix(const PyValue& A, std::string_view name, std::int64_t limit) {
  const auto not_rectangular = [name] {
    return value_error("the " + std::string(name) + " must be a rectangular matrix");
  };
  if (!value_truthy(A)) return not_rectangular();
  PY_TRY(rows, value_iterate(A));
  if (rows.empty() || !value_truthy(rows.front())) return not_rectangular();
  PY_TRY(first_len, py_len(rows.front()));
  const std::int64_t n = first_len.get_int();
  bool rectangular = true;
  for (const PyValue& row : rows) {
    PY_TRY(len, py_len(row));
    if (len.get_int() != n) rectangular = false;
  }
  if (!rectangular) return not_rectangular();

  const auto m = static_cast<std::int64_t>(rows.size());
  PY_CHECK(count_work(limit < m ? 1 : 2));
  if (limit < m || limit < n) return value_error("at most " + std::to_string(limit) + " strategies per player");

  RationalMatrix out;
  out.reserve(rows.size());
  for (const PyValue& row : rows) {
    PY_TRY(entries, value_iterate(row));
    RationalRow exact;
    exact.reserve(entries.size());
    for (const PyValue& a : entries) {
      PY_TRY(q, as_finite_number(a));
      exact.push_back(fraction_of(q));
    }
    out.push_back(std::move(exact));
  }
  return out;
}

PyOr<Bimatrix> validate_bimatrix(const PyValue& A, const PyValue& B, std::int64_t limit) {
  PY_TRY(row_payoffs, validate_payoff_matrix(A, "row payoff matrix", limit));
  PY_TRY(col_payoffs, validate_payoff_matrix(B, "column payoff matrix", limit));
  if (row_payoffs.size() != col_payoffs.size() || row_payoffs.front().size() != col_payoffs.front().size())
    return value_error("the row and column payoff matrices must have the same shape");
  return Bimatrix{std::move(row_payoffs), std::move(col_payoffs)};
}

PyOr<std::vector<Cell>> _pure_ne(const RationalMatrix& MA, const RationalMatrix& MB) {
  const std::size_t m = MA.size(), n = MA.front().size();
  std::vector<Cell> out;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // The column's maximum in MA, the row's in MB: one comparison for
      // each value after the first, as max() counts.
      const mpq_class* best = &MA[0][j];
      for (std::size_t k = 1; k < m; ++k)
        if (*best < MA[k][j]) best = &MA[k][j];
      PY_CHECK(count_work(m - 1));
      if (MA[i][j] != *best) continue;
      best = &MB[i][0];
      for (std::size_t k = 1; k < n; ++k)
        if (*best < MB[i][k]) best = &MB[i][k];
      PY_CHECK(count_work(n - 1));
      if (MB[i][j] == *best) out.emplace_back(static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(j + 1));
    }
  }
  return out;
}

}  // namespace tarnek::games

namespace tarnek::games {

PyResult get(const PyValue& dict, const char* key) { return get_item(dict, PyValue(key)); }

PyResult max_of(std::vector<PyValue> values) { return py_min_max({new_list_value(std::move(values))}, true); }

PyResult min_of(std::vector<PyValue> values) { return py_min_max({new_list_value(std::move(values))}, false); }

PyOr<bool> strictly_inside_unit(const PyValue& p) {
  PY_TRY(above, py_lt(0, p));
  if (!value_truthy(above)) return false;
  PY_TRY(below, py_lt(p, 1));
  return value_truthy(below);
}

PyResult mix(const PyValue& p, const PyValue& a, const PyValue& b) {
  PY_TRY(first, py_mul(p, a));
  PY_TRY(rest, py_sub(1, p));
  PY_TRY(second, py_mul(rest, b));
  return py_add(first, second);
}

PyResult indifference_term(const PyValue& p, const PyValue& a, const PyValue& b, const PyValue& v) {
  PY_TRY(earned, mix(p, a, b));
  PY_TRY(term, rel_err(earned, v));
  const PyOr<double> t = value_to_float(term);
  if (!t || !(*t > 1e-9)) return term;
  const PyOr<double> x = value_to_float(earned), y = value_to_float(v);
  const PyOr<double> a_float = value_to_float(a), b_float = value_to_float(b);
  if (!x || !y || !a_float || !b_float) return term;
  // The rounding of p (to its float), of the inputs (exact decimals in the
  // procedure, floats here), of the two products, the sum and v each cost
  // at most an epsilon of |a| + |b| + |v|.
  const double magnitude = std::fabs(*a_float) + std::fabs(*b_float) + std::fabs(*y);
  if (std::fabs(*x - *y) <= 16 * std::numeric_limits<double>::epsilon() * magnitude) return PyValue(0.0);
  return term;
}

}  // namespace tarnek::games
