// The LP driver: relations, validation, the equality form, the solve, and the
// two auxiliary solves that decide whether the optimal point and the duals
// are unique.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/text.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Relations and validation

namespace {

// One relation as written: the signs ≤ and ≥ and the reversed forms read as
// the three relations; anything else stays as it is, but for a run far
// longer than any relation, which is no relation whatever follows its
// first bytes.
std::string written_relation(std::string_view piece) {
  constexpr std::string_view kLe = "≤", kGe = "≥";
  constexpr std::size_t kLongest = 16;
  if (piece.size() > kLongest) return std::string(piece.substr(0, kLongest));
  std::string text;
  text.reserve(piece.size());
  for (std::size_t pos = 0; pos < piece.size();) {
    // Both signs begin with the same byte.
    const std::size_t sign = piece.find(kLe.front(), pos);
    text.append(piece.substr(pos, sign - pos));
    if (sign == std::string_view::npos) break;
    const std::string_view rest = piece.substr(sign);
    if (rest.starts_with(kLe)) {
      text += "<=";
      pos = sign + kLe.size();
    } else if (rest.starts_with(kGe)) {
      text += ">=";
      pos = sign + kGe.size();
    } else {
      text += piece[sign];
      pos = sign + 1;
    }
  }
  if (text == "=<") return "<=";
  if (text == "=>") return ">=";
  if (text == "==") return "=";
  return text;
}

bool is_relation(std::string_view r) { return r == "<=" || r == ">=" || r == "="; }

}  // namespace

Result<std::vector<std::string>> parse_relations(std::optional<std::string_view> relations, std::size_t m) {
  if (!relations) return std::vector<std::string>(m, "<=");
  // Broken UTF-8 fails as the pattern engine's split of it would.
  if (!is_utf8(*relations)) {
    PY_TRY(separator, re_compile("[,\\s;]"));
    PY_CHECK(re_match(separator, "search", PyValue(*relations)));
  }
  const std::string_view text = strip_white_space(*relations);
  if (text.empty()) return std::vector<std::string>(m, "<=");

  // Relations are the runs between commas, semicolons and white space, as
  // the runtime's patterns read white space. A list longer than m is refused
  // for its length whatever it holds, so at most m + 1 are read: a text of
  // millions is not split through.
  const std::size_t most = std::max<std::size_t>(m, 1) + 1;
  const std::array<bool, 128>& ascii_space = re_ascii_spaces();
  std::vector<std::string> out;
  std::size_t start = 0;
  bool in_relation = false;
  for (std::size_t pos = 0; pos < text.size() && out.size() < most;) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t next = pos + 1;
    bool splits = byte == ',' || byte == ';';
    if (byte < 0x80) {
      splits = splits || ascii_space[byte];
    } else {
      next = pos;
      PY_TRY(space, re_is_space(text, next));
      splits = space;
    }
    if (splits && in_relation) {
      out.push_back(written_relation(text.substr(start, pos - start)));
      in_relation = false;
    } else if (!splits && !in_relation) {
      start = pos;
      in_relation = true;
    }
    pos = next;
  }
  if (in_relation && out.size() < most) out.push_back(written_relation(text.substr(start)));
  if (out.size() == 1 && m > 1) return std::vector<std::string>(m, out[0]);
  return out;
}

Result<void> validate_lp(const LpProgram& lp, LpLimit limit) {
  const std::size_t n = lp.c.size(), m = lp.A.size();
  if (n == 0 || m == 0) return refuse("give at least one variable and one constraint");
  for (const InputVector& row : lp.A)
    if (row.size() != n)
      return refuse("every constraint row must have " + std::to_string(n) + " coefficients (one per variable)");
  if (lp.b.size() != m)
    return refuse("the right-hand side must have " + std::to_string(m) + " entries (one per constraint)");
  if (lp.rel.size() != m || !std::all_of(lp.rel.begin(), lp.rel.end(), is_relation))
    return refuse("each constraint relation must be <=, >= or =");
  if (limit == LpLimit::User && (n > 12 || m > 12)) return refuse("at most 12 variables and 12 constraints");
  return {};
}

Result<ExactLp> exact_lp(const LpProgram& lp) {
  ExactLp out;
  out.maximize = lp.sense == LpSense::Maximize;
  out.A.reserve(lp.A.size());
  for (const InputVector& row : lp.A) {
    PY_TRY(exact, finite_rationals(row));
    out.A.push_back(std::move(exact));
  }
  PY_TRY(c, finite_rationals(lp.c));
  PY_TRY(b, finite_rationals(lp.b));
  out.c = std::move(c);
  out.b = std::move(b);
  out.rel.reserve(lp.rel.size());
  for (const std::string& r : lp.rel)
    out.rel.push_back(r == "<=" ? LpRelation::Le : r == ">=" ? LpRelation::Ge : LpRelation::Eq);
  return out;
}

// ---------------------------------------------------------------------------
// The solve

namespace {

// Σ terms[j] over the chosen columns equals zero; one addition counted each.
Result<bool> total_is_zero(const RationalRow& x, const std::vector<std::size_t>& columns, std::size_t offset) {
  mpq_class total = 0;
  for (std::size_t j : columns) total += x[offset + j];
  PY_CHECK(count_work(columns.size()));
  return sgn(total) == 0;
}

}  // namespace

}  // namespace tarnek

namespace tarnek::lp_detail {

EqualityForm equality_form(const ExactLp& problem) {
  const std::size_t m = problem.A.size(), n = problem.c.size();
  EqualityForm form;
  std::size_t added = 0;
  for (LpRelation r : problem.rel)
    if (r != LpRelation::Eq) ++added;
  form.columns = n + added;
  form.rows.reserve(m);
  for (std::size_t i = 0, slack = n; i < m; ++i) {
    FormRow row;
    row.den = problem.b[i].get_den();
    for (const mpq_class& a : problem.A[i])
      if (sgn(a) != 0) mpz_lcm(row.den.get_mpz_t(), row.den.get_mpz_t(), a.get_den_mpz_t());
    for (std::size_t j = 0; j < n; ++j) {
      const mpq_class& a = problem.A[i][j];
      if (sgn(a) != 0) row.entries.emplace_back(j, a.get_num() * (row.den / a.get_den()));
    }
    if (problem.rel[i] == LpRelation::Le) row.entries.emplace_back(slack++, row.den);
    if (problem.rel[i] == LpRelation::Ge) row.entries.emplace_back(slack++, mpz_class(-row.den));
    row.rhs = problem.b[i].get_num() * (row.den / problem.b[i].get_den());
    form.rows.push_back(std::move(row));
  }
  RationalRow cost(n);
  for (std::size_t j = 0; j < n; ++j) cost[j] = problem.maximize ? mpq_class(-problem.c[j]) : problem.c[j];
  form.cost = form_cost(cost);
  return form;
}

}  // namespace tarnek::lp_detail

namespace tarnek {

namespace {

// The equality form as rationals, for the two programs that decide
// uniqueness when the optimal tableau leaves it open.
struct RationalForm {
  RationalMatrix rows;
  RationalRow cost;
};

RationalForm rational_form(const ExactLp& problem, std::size_t columns) {
  const std::size_t m = problem.A.size(), n = problem.c.size();
  RationalForm form{RationalMatrix(m, RationalRow(columns, mpq_class(0))), RationalRow(columns, mpq_class(0))};
  for (std::size_t i = 0, slack = n; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) form.rows[i][j] = problem.A[i][j];
    if (problem.rel[i] == LpRelation::Le)
      form.rows[i][slack++] = 1;
    else if (problem.rel[i] == LpRelation::Ge)
      form.rows[i][slack++] = -1;
  }
  for (std::size_t j = 0; j < n; ++j) form.cost[j] = problem.maximize ? mpq_class(-problem.c[j]) : problem.c[j];
  return form;
}

// Is the optimal point unique? Maximise the total of the non-basic columns
// over the optimal face (the rows plus "cost·x = z"); zero means no other
// optimum exists.
Result<bool> point_unique(const ExactLp& problem, const RationalForm& form, const std::vector<std::size_t>& basis,
                          const mpq_class& z) {
  const std::size_t N = form.cost.size();
  std::vector<char> in_basis(N, 0);
  for (std::size_t col : basis) in_basis[col] = 1;
  std::vector<std::size_t> nonbasic;
  for (std::size_t j = 0; j < N; ++j)
    if (!in_basis[j]) nonbasic.push_back(j);
  RationalMatrix face = form.rows;
  face.push_back(form.cost);
  RationalRow face_rhs = problem.b;
  face_rhs.push_back(z);
  RationalRow face_cost(N, mpq_class(0));
  for (std::size_t j : nonbasic) face_cost[j] = -1;
  PY_TRY(solve, simplex_exact(face, face_rhs, face_cost, lp_detail::kMaxPivots));
  if (solve.status != SimplexStatus::Optimal) return false;
  return total_is_zero(solve.x, nonbasic, 0);
}

// Are the duals unique? Maximise the reduced costs of the basic columns over
// the optimal duals (u - w, with reduced costs s); zero fixes the duals.
Result<bool> duals_unique(const ExactLp& problem, const RationalForm& form, const std::vector<std::size_t>& basis,
                          const mpq_class& z) {
  const std::size_t m = problem.A.size(), N = form.cost.size();
  const std::size_t width = 2 * m + N;
  RationalMatrix dual(N + 1, RationalRow(width, mpq_class(0)));
  RationalRow dual_rhs(N + 1);
  for (std::size_t j = 0; j < N; ++j) {
    for (std::size_t i = 0; i < m; ++i) {
      dual[j][i] = form.rows[i][j];
      dual[j][m + i] = -form.rows[i][j];
    }
    dual[j][2 * m + j] = 1;
    dual_rhs[j] = form.cost[j];
  }
  for (std::size_t i = 0; i < m; ++i) {
    dual[N][i] = problem.b[i];
    dual[N][m + i] = -problem.b[i];
  }
  dual_rhs[N] = z;
  RationalRow dual_cost(width, mpq_class(0));
  for (std::size_t col : basis) dual_cost[2 * m + col] = -1;
  PY_TRY(solve, simplex_exact(dual, dual_rhs, dual_cost, lp_detail::kMaxPivots));
  if (solve.status != SimplexStatus::Optimal) return false;
  return total_is_zero(solve.x, basis, 2 * m);
}

}  // namespace

Result<ExactLpResult> lp_solve_exact(const ExactLp& problem, bool certify) {
  const std::size_t n = problem.c.size();
  const lp_detail::EqualityForm form = lp_detail::equality_form(problem);
  std::vector<const lp_detail::FormRow*> rows;
  rows.reserve(form.rows.size());
  for (const lp_detail::FormRow& row : form.rows) rows.push_back(&row);
  lp_detail::KernelRequest request;
  request.columns = form.columns;
  request.rows = rows;
  request.cost = &form.cost;
  request.max_iter = lp_detail::kMaxPivots;
  request.read = n;
  request.duals = true;

  PY_TRY(first, lp_detail::run_simplex(request));
  if (first.status == SimplexStatus::Infeasible) return refuse(lp_detail::kInfeasible);
  if (first.status == SimplexStatus::Unbounded) return refuse(lp_detail::kUnbounded);
  // z = cost·x: a product and an addition per column.
  PY_CHECK(count_work(2 * form.columns));
  const mpq_class& z = first.objective;

  ExactLpResult result;
  result.value = problem.maximize ? mpq_class(-z) : z;
  result.x = std::move(first.x);
  result.p = std::move(first.y);
  if (problem.maximize)
    for (mpq_class& v : result.p) v = -v;
  result.p_all_int_zero = first.y_all_int_zero;
  if (!certify) return result;

  // The optimal tableau settles uniqueness when every non-basic reduced cost
  // is non-zero (no other optimal point) and when no basic value is zero
  // (a non-degenerate basis fixes the duals); the auxiliary programs decide
  // the remaining cases.
  std::optional<RationalForm> rational;
  if (first.reduced_costs_nonzero) {
    result.x_unique = true;
  } else {
    rational = rational_form(problem, form.columns);
    PY_TRY(unique, point_unique(problem, *rational, first.basis, z));
    result.x_unique = unique;
  }
  if (first.dropped_rows != 0) {
    result.p_unique = false;
  } else if (first.basic_values_nonzero) {
    result.p_unique = true;
  } else {
    if (!rational) rational = rational_form(problem, form.columns);
    PY_TRY(unique, duals_unique(problem, *rational, first.basis, z));
    result.p_unique = unique;
  }
  return result;
}

Result<ExactLpResult> lp_solve_stated(const LpProgram& lp, bool certify, LpLimit limit) {
  PY_CHECK(validate_lp(lp, limit));
  PY_TRY(problem, exact_lp(lp));
  return lp_solve_exact(problem, certify);
}

}  // namespace tarnek

namespace tarnek::lp_detail {

Result<StatedProgram> stated_program(const LpIn& in) {
  PY_TRY(rel, parse_relations(in.relations, in.A.size()));
  return StatedProgram{std::move(rel)};
}

}  // namespace tarnek::lp_detail
