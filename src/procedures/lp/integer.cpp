// Integer programs by depth-first branch and bound over exact LP relaxations,
// and the check that re-solves with the other branching rule.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

using lp_detail::count_work;

constexpr std::int64_t kMaxNodes = 4000;
// Node relaxations keep every bound row of their path, so a node's solve
// grows with its depth; a search that keeps branching on fractional points
// (2x - 2y = 1 has none that is integral) would otherwise run for hours
// within the node limit. A hundred branchings keep the worst search to
// seconds, while the long path of max x + y over 3x + 3y <= 100 still ends.
constexpr std::size_t kMaxDepth = 100;

// One bound row added on the path from the root: x_var <= rhs or x_var >= rhs.
struct Bound {
  std::size_t var;
  mpq_class rhs;
  LpRelation rel;
};

class BranchAndBound {
 public:
  BranchAndBound(ExactLp root, std::optional<PyError> number_error, bool reverse)
      : root_(std::move(root)), number_error_(std::move(number_error)), reverse_(reverse) {}

  // Visits the node whose bound rows are `bounds` and its subtree.
  PyStatus visit(std::vector<Bound>& bounds) {
    if (++nodes_ > kMaxNodes)
      return value_error("branch and bound exceeded 4000 nodes; this problem is too large for this capability");
    if (bounds.size() > kMaxDepth)
      return value_error(
          "branch and bound went deeper than 100 branchings; this problem is too large for this capability");

    PY_TRY(relaxed, relax(bounds));
    if (!relaxed) return {};
    ExactLpResult& r = *relaxed;

    if (incumbent_) {
      PY_CHECK(count_work(1));
      const int order = cmp(r.value, incumbent_->first);
      const bool better = root_.maximize ? order > 0 : order < 0;
      if (!better) return {};
    }

    std::vector<std::size_t> fractional;
    for (std::size_t j = 0; j < r.x.size(); ++j)
      if (r.x[j].get_den() != 1) fractional.push_back(j);
    if (fractional.empty()) {
      incumbent_.emplace(std::move(r.value), std::move(r.x));
      return {};
    }

    const std::size_t j = reverse_ ? fractional.back() : fractional.front();
    mpz_class floor_value;
    mpz_fdiv_q(floor_value.get_mpz_t(), r.x[j].get_num_mpz_t(), r.x[j].get_den_mpz_t());
    PY_CHECK(count_work(1));  // floor + 1
    Bound lower{j, mpq_class(floor_value), LpRelation::Le};
    Bound upper{j, mpq_class(floor_value + 1), LpRelation::Ge};
    for (Bound* child : reverse_ ? std::array{&upper, &lower} : std::array{&lower, &upper}) {
      bounds.push_back(std::move(*child));
      PyStatus status = visit(bounds);
      bounds.pop_back();
      PY_CHECK(status);
    }
    return {};
  }

  std::int64_t nodes() const { return nodes_; }
  const std::optional<std::pair<mpq_class, RationalRow>>& incumbent() const { return incumbent_; }

 private:
  // The node's relaxation: the input rows, then the bound rows in path order.
  // Nothing when the node is dropped (infeasible, or any other refusal of the
  // driver below the root).
  PyOr<std::optional<ExactLpResult>> relax(const std::vector<Bound>& bounds) {
    if (number_error_) {
      if (number_error_->kind != ErrorKind::Value) return std::unexpected(*number_error_);
      return std::nullopt;
    }
    ExactLp lp;
    lp.maximize = root_.maximize;
    lp.c = root_.c;
    lp.A = root_.A;
    lp.b = root_.b;
    lp.rel = root_.rel;
    for (const Bound& bound : bounds) {
      RationalRow unit(root_.c.size(), mpq_class(0));
      unit[bound.var] = 1;
      lp.A.push_back(std::move(unit));
      lp.b.push_back(bound.rhs);
      lp.rel.push_back(bound.rel);
    }
    PyOr<ExactLpResult> r = lp_solve_exact(lp, false);
    if (r) return std::optional<ExactLpResult>(std::move(*r));
    const PyError& error = r.error();
    if (error.kind != ErrorKind::Value) return std::unexpected(error);
    if (bounds.empty() && error.message.find("unbounded") != std::string::npos)
      return value_error("the LP relaxation is unbounded; this capability needs a bounded relaxation");
    return std::nullopt;
  }

  ExactLp root_;
  std::optional<PyError> number_error_;
  bool reverse_;
  std::int64_t nodes_ = 0;
  std::optional<std::pair<mpq_class, RationalRow>> incumbent_;
};

}  // namespace

PyResult integer_program(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations, PyValue reverse_branching) {
  PY_TRY(m, py_len(A));
  PY_TRY(rel, parse_relations(relations, m.get_int()));
  PY_CHECK(validate_lp(sense, c, A, b, rel));

  // Every relaxation would make the same numbers exact; a number it refuses
  // makes every node fail the same way, which the search sees at the root.
  PyOr<ExactLp> problem = lp_detail::exact_problem(sense, c, A, b, rel);
  std::optional<PyError> number_error;
  if (!problem) number_error = problem.error();
  BranchAndBound search(problem ? std::move(*problem) : ExactLp{}, std::move(number_error),
                        value_truthy(reverse_branching));
  std::vector<Bound> bounds;
  PY_CHECK(search.visit(bounds));

  if (!search.incumbent()) return value_error("there is no integer point satisfying all the constraints");
  const auto& [value, x] = *search.incumbent();
  PY_TRY(optimal_value, lp_detail::rational_float(value));
  std::vector<PyValue> xs;
  for (const mpq_class& q : x) xs.push_back(PY_Q(lp_detail::rational_float(q)));
  return dict_of({{"optimal_value", std::move(optimal_value)},
                  {"x_one_optimal", new_list_value(std::move(xs))},
                  {"nodes", search.nodes()}});
}

// ---------------------------------------------------------------------------
// The check

namespace {

PyResult max_of(std::initializer_list<PyValue> values) { return py_min_max(values, true); }

constexpr std::size_t kCacheSize = 256;

}  // namespace

PyResult check_integer_program(const PyValue& inputs, const PyValue& result) {
  PY_TRY(program, lp_detail::read_checked_program(inputs));
  const auto& [c, A, b, relations, m, rel] = program;
  PY_TRY(x, call_method(result, "get", {"x_one_optimal"}));
  if (x.is_none()) return PyValue(1.0);

  // Integral and non-negative.
  PY_TRY(xs, value_iterate(x));
  std::vector<PyValue> distances;
  for (const PyValue& xj : xs) {
    PY_TRY(nearest, py_round(xj));
    distances.push_back(PY_Q(py_abs(PY_Q(py_sub(xj, nearest)))));
  }
  PY_TRY(e, py_min_max({new_list_value(distances)}, true));
  PY_TRY(smallest, py_min_max({x}, false));
  e = PY_Q(max_of({e, PY_Q(max_of({0.0, PY_Q(py_neg(smallest))}))}));

  // Feasible, row by row.
  PY_TRY(triples, py_zip({A, b, rel}));
  PY_TRY(rows, value_iterate(triples));
  for (const PyValue& triple : rows) {
    const PyValue& row = triple.items()[0];
    const PyValue& bi = triple.items()[1];
    const PyValue& r = triple.items()[2];
    PY_TRY(lhs, lp_detail::dot(row, x));
    PY_TRY(term, lp_detail::row_term(row, x, lhs, bi, r));
    e = PY_Q(max_of({e, term}));
  }

  // The objective of x against the stated optimum.
  PY_TRY(objective, lp_detail::dot(c, x));
  PY_TRY(stated, get_item(result, PyValue("optimal_value")));
  PY_TRY(objective_term, lp_detail::objective_term(c, x, objective, stated));
  e = PY_Q(max_of({e, objective_term}));

  // The other branching rule must find the same optimum.
  PY_TRY(sense, get_item(inputs, PyValue("sense")));
  const PyValue key(value_repr(tuple_of({sense, c, A, b, relations})));
  // The re-solves of this thread, by the repr of the problem, oldest first.
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  PY_TRY(known, py_in(cache, key));
  if (!known) {
    PyResult again = integer_program(sense, c, A, b, relations, true);
    PyValue alt_value;
    if (again) {
      alt_value = PY_Q(get_item(*again, PyValue("optimal_value")));
    } else if (again.error().kind != ErrorKind::Value) {
      return std::unexpected(again.error());
    }
    PY_CHECK(set_item(cache, key, alt_value));
    PY_TRY(size, py_len(cache));
    if (static_cast<std::size_t>(size.get_int()) > kCacheSize) {
      const PyValue oldest = cache.dict().entries.front().key;
      PY_CHECK(call_method(cache, "pop", {oldest}));
    }
  }
  PY_TRY(alt, get_item(cache, key));
  if (alt.is_none()) return PyValue(1.0);
  return max_of({e, PY_Q(rel_err(alt, stated))});
}

}  // namespace tarnek
