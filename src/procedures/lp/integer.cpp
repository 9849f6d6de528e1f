// Integer programs by depth-first branch and bound over exact LP relaxations,
// and the check that re-solves with the other branching rule.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/kernel.h"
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

constexpr std::int64_t kMaxNodes = 4000;

// Node relaxations keep every bound row of their path, so a node's solve
// grows with its depth; a search that keeps branching on fractional points
// (2x - 2y = 1 has none that is integral) would run for hours within the
// node limit. The search may count this much work (about a second here) on
// top of what the thread has counted before it.
constexpr std::uint64_t kWorkBudget = 600'000'000;
// The check's second search, with the other branching rule, often needs
// several times the nodes of the first, deeper ones among them; it may count
// twice as much (about two seconds) before the answer is withheld.
constexpr std::uint64_t kCheckBudget = 2 * kWorkBudget;

constexpr std::string_view kOverBudget =
    "branch and bound exceeded its work budget; this problem is too large for this capability";

// One bound row added on the path from the root: x_var <= rhs or x_var >= rhs.
struct Bound {
  std::size_t var;
  mpz_class rhs;
  LpRelation rel;
};

// What a node's relaxation gave: nothing (the node is dropped) or its value
// and point.
struct Relaxation {
  bool solved = false;
  mpq_class value;
  RationalRow x;
};

// The relaxations of the last problem searched on this thread, by node. The
// other branching rule meets many of the same nodes (the same bound rows in
// the same order, hence the same program); it takes their relaxations from
// here and counts the work that solving them counts.
class NodeMemo {
 public:
  static constexpr int kNone = -1;

  // Starts over unless `problem` is the one remembered.
  void use_for(const std::string& problem) {
    if (problem == problem_) return;
    problem_ = problem;
    children_.clear();
    nodes_.clear();
    nodes_.push_back({});  // the root
  }

  static int root() { return 0; }

  // The node reached from `parent` by one more bound row, kNone when it
  // cannot be named.
  int child(int parent, const Bound& bound) {
    if (parent == kNone || !mpz_fits_slong_p(bound.rhs.get_mpz_t())) return kNone;
    const Key key{parent, bound.var, bound.rel, mpz_get_si(bound.rhs.get_mpz_t())};
    const auto [it, inserted] = children_.try_emplace(key, static_cast<int>(nodes_.size()));
    if (inserted) nodes_.push_back({});
    return it->second;
  }

  struct Entry {
    bool known = false;
    std::uint64_t work = 0;
    Relaxation relaxation;
  };
  Entry* entry(int id) { return id == kNone ? nullptr : &nodes_[static_cast<std::size_t>(id)]; }

 private:
  struct Key {
    int parent;
    std::size_t var;
    LpRelation rel;
    long rhs;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = std::hash<long>()(k.rhs);
      h = h * 31 + static_cast<std::size_t>(k.parent);
      h = h * 31 + k.var;
      return h * 3 + static_cast<std::size_t>(k.rel);
    }
  };
  std::string problem_;
  std::unordered_map<Key, int, KeyHash> children_;
  std::vector<Entry> nodes_;
};

NodeMemo& node_memo() {
  thread_local NodeMemo memo;
  return memo;
}

// The exact problem as text, naming it in the memo.
std::string problem_text(const ExactLp& lp) {
  std::string text = lp.maximize ? "max" : "min";
  const auto put = [&text](const mpq_class& q) {
    text += ' ';
    text += q.get_str();
  };
  for (const mpq_class& q : lp.c) put(q);
  for (std::size_t i = 0; i < lp.A.size(); ++i) {
    text += '|';
    for (const mpq_class& q : lp.A[i]) put(q);
    text += lp.rel[i] == LpRelation::Le ? " <=" : lp.rel[i] == LpRelation::Ge ? " >=" : " =";
    put(lp.b[i]);
  }
  return text;
}

class BranchAndBound {
 public:
  BranchAndBound(const ExactLp& root, std::optional<PyError> number_error, bool reverse)
      : root_(root), number_error_(std::move(number_error)), reverse_(reverse) {
    if (number_error_) return;
    form_ = lp_detail::equality_form(root_);
    memo_ = &node_memo();
    memo_->use_for(problem_text(root_));
  }

  // Visits the node whose bound rows are those of the path, and its subtree.
  PyStatus visit(int memo_id) {
    if (++nodes_ > kMaxNodes)
      return value_error("branch and bound exceeded 4000 nodes; this problem is too large for this capability");

    PY_TRY(relaxed, relax(memo_id));
    if (!relaxed.solved) return {};
    Relaxation& r = relaxed;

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
    Bound lower{j, floor_value, LpRelation::Le};
    Bound upper{j, floor_value + 1, LpRelation::Ge};
    for (Bound* child : reverse_ ? std::array{&upper, &lower} : std::array{&lower, &upper}) {
      const int child_id = memo_ ? memo_->child(memo_id, *child) : NodeMemo::kNone;
      push(std::move(*child));
      PyStatus status = visit(child_id);
      pop();
      PY_CHECK(status);
    }
    return {};
  }

  std::int64_t nodes() const { return nodes_; }
  const std::optional<std::pair<mpq_class, RationalRow>>& incumbent() const { return incumbent_; }

 private:
  // A bound row: x_var with its own slack (+1 for "<=", -1 for ">=") column
  // after every column of the rows before it.
  void push(Bound bound) {
    lp_detail::FormRow row;
    row.entries.emplace_back(bound.var, 1);
    row.entries.emplace_back(form_.columns + bounds_.size(), bound.rel == LpRelation::Le ? 1 : -1);
    row.rhs = bound.rhs;
    bounds_.push_back(std::move(bound));
    bound_rows_.push_back(std::move(row));
  }
  void pop() {
    bounds_.pop_back();
    bound_rows_.pop_back();
  }

  // The node's relaxation: the input rows, then the bound rows in path
  // order. Dropped (infeasible, or any other refusal of the driver below the
  // root) gives an unsolved relaxation.
  PyOr<Relaxation> relax(int memo_id) {
    if (number_error_) {
      if (number_error_->kind != ErrorKind::Value) return std::unexpected(*number_error_);
      return Relaxation{};
    }
    NodeMemo::Entry* entry = memo_->entry(memo_id);
    if (entry && entry->known) {
      PY_CHECK(count_work(entry->work));
      return entry->relaxation;
    }
    const std::uint64_t start = work_counter();
    PY_TRY(r, solve());
    if (entry) {
      entry->known = true;
      entry->work = work_counter() - start;
      entry->relaxation = r;
    }
    return r;
  }

  PyOr<Relaxation> solve() {
    rows_.clear();
    for (const lp_detail::FormRow& row : form_.rows) rows_.push_back(&row);
    for (const lp_detail::FormRow& row : bound_rows_) rows_.push_back(&row);
    lp_detail::KernelRequest request;
    request.columns = form_.columns + bound_rows_.size();
    request.rows = rows_;
    request.cost = &form_.cost;
    request.max_iter = lp_detail::kMaxPivots;
    request.read = root_.c.size();
    request.duals = false;
    PyOr<lp_detail::KernelOutcome> out = lp_detail::run_simplex(request);
    if (!out) {
      // The iteration limit drops the node; the work limit ends the search.
      if (out.error().kind != ErrorKind::Value) return std::unexpected(out.error());
      return Relaxation{};
    }
    if (out->status == SimplexStatus::Unbounded && bounds_.empty())
      return value_error("the LP relaxation is unbounded; this capability needs a bounded relaxation");
    if (out->status != SimplexStatus::Optimal) return Relaxation{};
    // The driver's objective: a product and an addition per column.
    PY_CHECK(count_work(2 * request.columns));
    Relaxation r;
    r.solved = true;
    r.value = root_.maximize ? mpq_class(-out->objective) : std::move(out->objective);
    r.x = std::move(out->x);
    return r;
  }

  const ExactLp& root_;
  std::optional<PyError> number_error_;
  bool reverse_;
  lp_detail::EqualityForm form_;
  NodeMemo* memo_ = nullptr;
  std::vector<Bound> bounds_;
  std::vector<lp_detail::FormRow> bound_rows_;
  std::vector<const lp_detail::FormRow*> rows_;
  std::int64_t nodes_ = 0;
  std::optional<std::pair<mpq_class, RationalRow>> incumbent_;
};

// Runs `search` with the thread's work limit lowered to the budget; passing
// the budget (and not a lower limit the caller set) is a refusal.
PyStatus within_budget(BranchAndBound& search, std::uint64_t budget) {
  const std::uint64_t outer = work_limit();
  const bool outer_hit = work_limit_hit();
  const std::uint64_t start = work_counter();
  const std::uint64_t end = start <= UINT64_MAX - budget ? start + budget : UINT64_MAX;
  const bool ours = end < outer;
  if (ours) work_limit() = end;
  PyStatus status = search.visit(NodeMemo::root());
  work_limit() = outer;
  if (!status && ours && status.error().kind == ErrorKind::Unsupported && work_counter() > end) {
    work_limit_hit() = outer_hit;
    return value_error(std::string(kOverBudget));
  }
  return status;
}

}  // namespace

namespace {

PyResult solve_integer_program(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b,
                               const PyValue& relations, const PyValue& reverse_branching, std::uint64_t budget) {
  PY_TRY(m, py_len(A));
  PY_TRY(rel, parse_relations(relations, m.get_int()));
  PY_CHECK(validate_lp(sense, c, A, b, rel));

  // Every relaxation would make the same numbers exact; a number it refuses
  // makes every node fail the same way, which the search sees at the root.
  PyOr<ExactLp> problem = lp_detail::exact_problem(sense, c, A, b, rel);
  std::optional<PyError> number_error;
  if (!problem) number_error = problem.error();
  const ExactLp root = problem ? std::move(*problem) : ExactLp{};
  BranchAndBound search(root, std::move(number_error), value_truthy(reverse_branching));
  PY_CHECK(within_budget(search, budget));

  if (!search.incumbent()) return value_error("there is no integer point satisfying all the constraints");
  const auto& [value, x] = *search.incumbent();
  PY_TRY(optimal_value, lp_detail::shown_float(value));
  std::vector<PyValue> xs;
  for (const mpq_class& q : x) xs.push_back(PY_Q(lp_detail::shown_float(q)));
  return dict_of({{"optimal_value", std::move(optimal_value)},
                  {"x_one_optimal", new_list_value(std::move(xs))},
                  {"nodes", search.nodes()}});
}

}  // namespace

PyResult integer_program(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations, PyValue reverse_branching) {
  return solve_integer_program(sense, c, A, b, relations, reverse_branching, kWorkBudget);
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
  PY_TRY(negated, py_neg(smallest));
  PY_TRY(below_zero, max_of({0.0, negated}));
  e = PY_Q(max_of({e, below_zero}));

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
  // A NaN would drop out of every maximum below and pass as agreement.
  const PyOr<double> stated_float = value_to_float(stated);
  if (!stated_float || !std::isfinite(*stated_float)) return PyValue(1.0);
  PY_TRY(objective_term, lp_detail::objective_term(c, x, objective, stated));
  e = PY_Q(max_of({e, objective_term}));

  // The other branching rule must find the same optimum.
  PY_TRY(sense, get_item(inputs, PyValue("sense")));
  const PyValue key(value_repr(tuple_of({sense, c, A, b, relations})));
  // The re-solves of this thread, by the repr of the problem, oldest first.
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  PY_TRY(known, py_in(cache, key));
  if (!known) {
    PyResult again = solve_integer_program(sense, c, A, b, relations, PyValue(true), kCheckBudget);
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
  PY_TRY(disagreement, rel_err(alt, stated));
  return max_of({e, disagreement});
}

}  // namespace tarnek
