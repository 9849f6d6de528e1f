// Integer programs by depth-first branch and bound over exact LP relaxations,
// and the check that proves the answer optimal with the other branching rule.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/text.h"
#include "capability/wide.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {

namespace {

constexpr std::int64_t kMaxNodes = 4000;

// A node's relaxation holds at most two bound rows per variable, so a
// search of small relaxations meets the node limit within a fraction of a
// second. What the budget refuses is a search of large relaxations in long
// numbers (twelve rows of six-decimal data), each exact solve dearer than the
// last; it may count this much work (about two seconds here) on top of what
// the thread has counted before it.
constexpr std::uint64_t kWorkBudget = 1'200'000'000;
// The check's second search, with the other branching rule, often needs
// several times the nodes of the first; it may count as much work before the
// answer is withheld. This budget bounds its time, not the procedure's node
// limit: the proof that no integer point beats an optimum can take more
// nodes under the other rule (9,071 for an eight-variable program the first
// rule settles in 53) at a fraction of the work. Its nodes are kept until it
// ends, so their number is bounded too, far past what the budget allows but
// the smallest programs.
constexpr std::uint64_t kCheckBudget = kWorkBudget;
constexpr std::int64_t kMaxProofNodes = 100'000;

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

// An integer point with its objective value, in the caller's sense.
using IntegerPoint = std::pair<mpq_class, RationalRow>;

// The point x of floats, when it is one of the program's integer points:
// every entry a whole non-negative double, every row holding exactly.
std::optional<IntegerPoint> integer_point(const ExactLp& lp, std::span<const double> x) {
  if (x.size() != lp.c.size()) return std::nullopt;
  RationalRow point;
  point.reserve(x.size());
  for (const double xj : x) {
    if (!std::isfinite(xj) || xj < 0.0 || xj != std::trunc(xj)) return std::nullopt;
    point.emplace_back(xj);
  }
  for (std::size_t i = 0; i < lp.A.size(); ++i) {
    mpq_class lhs = 0;
    for (std::size_t j = 0; j < point.size() && j < lp.A[i].size(); ++j) lhs += lp.A[i][j] * point[j];
    const int order = cmp(lhs, lp.b[i]);
    const bool holds = lp.rel[i] == LpRelation::Le ? order <= 0 : lp.rel[i] == LpRelation::Ge ? order >= 0 : order == 0;
    if (!holds) return std::nullopt;
  }
  mpq_class value = 0;
  for (std::size_t j = 0; j < point.size(); ++j) value += lp.c[j] * point[j];
  count_ops(2 * point.size() * (lp.A.size() + 1));
  return IntegerPoint{std::move(value), std::move(point)};
}

// The rational gcd of the numbers, the largest g with every number an
// integer multiple of it (gcd of the numerators over the lcm of the
// denominators); 0 when every number is 0. Over integer points the
// objective takes only multiples of its coefficients' gcd.
mpq_class rational_gcd(const RationalRow& numbers) {
  mpz_class num = 0, den = 1;
  for (const mpq_class& q : numbers)
    if (sgn(q) != 0) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), q.get_den_mpz_t());
  for (const mpq_class& q : numbers) {
    if (sgn(q) == 0) continue;
    const mpz_class scaled = q.get_num() * (den / q.get_den());
    mpz_gcd(num.get_mpz_t(), num.get_mpz_t(), scaled.get_mpz_t());
  }
  count_ops(2 * numbers.size());
  mpq_class g(num, den);
  g.canonicalize();
  return g;
}

// The program with each row (with its right-hand side) and the objective
// divided by their rational gcd: the same region and the same optimal
// vertices, in small numbers where the data are multiples of a power of ten
// (a row of 1e282s).
ExactLp divided_by_gcds(const ExactLp& lp) {
  ExactLp out = lp;
  const auto divide = [](RationalRow& numbers, mpq_class* rhs) {
    RationalRow all = numbers;
    if (rhs != nullptr) all.push_back(*rhs);
    const mpq_class g = rational_gcd(all);
    if (sgn(g) == 0) return;
    for (mpq_class& q : numbers) q /= g;
    if (rhs != nullptr) *rhs /= g;
    count_ops(all.size());
  };
  for (std::size_t i = 0; i < out.A.size(); ++i) divide(out.A[i], &out.b[i]);
  divide(out.c, nullptr);
  return out;
}

// How the search runs: the procedure's depth first with the strict bound
// test and the node limit, or the check's proof that no integer point beats
// its incumbent.
enum class SearchMode : std::uint8_t {
  DepthFirst,
  // Best bound first, and a node is cut when its relaxation cannot reach
  // the objective's next lattice value beyond the incumbent: a path of
  // fractional relaxations that creeps towards a value no integer point
  // takes ends at once. Its relaxations solve the rows and the objective
  // divided by their gcds; their vertices may then differ from the
  // procedure's, so the procedure's node memo is neither read nor written.
  Proof,
};

class BranchAndBound {
 public:
  // `start`, when given, is the first incumbent: the search then answers
  // whether any integer point is better than it.
  BranchAndBound(const ExactLp& root, std::optional<PyError> number_error, bool reverse,
                 std::optional<IntegerPoint> start, SearchMode mode = SearchMode::DepthFirst)
      : root_(root),
        number_error_(std::move(number_error)),
        reverse_(reverse),
        mode_(mode),
        incumbent_(std::move(start)) {
    if (number_error_) return;
    if (mode_ == SearchMode::Proof) {
      lattice_ = rational_gcd(root_.c);
      form_ = lp_detail::equality_form(divided_by_gcds(root_));
      return;
    }
    form_ = lp_detail::equality_form(root_);
    memo_ = &node_memo();
    memo_->use_for(problem_text(root_));
  }

  Result<void> run() { return mode_ == SearchMode::Proof ? best_first() : visit(NodeMemo::root()); }

  std::int64_t nodes() const { return nodes_; }
  const std::optional<IntegerPoint>& incumbent() const { return incumbent_; }

 private:
  // Visits the node whose bound rows are those of the path, and its subtree.
  Result<void> visit(int memo_id) {
    if (++nodes_ > kMaxNodes) return node_limit();

    PY_TRY(relaxed, relax(memo_id));
    if (!relaxed.solved) return {};
    Relaxation& r = relaxed;
    PY_TRY(promising, may_improve(r.value));
    if (!promising) return {};
    if (settle(r)) return {};

    PY_TRY(split, children(r));
    const auto& [lower, upper] = split;
    for (const Bound* child : reverse_ ? std::array{&upper, &lower} : std::array{&lower, &upper}) {
      const int child_id = memo_ ? memo_->child(memo_id, *child) : NodeMemo::kNone;
      push(*child);
      Result<void> status = visit(child_id);
      pop();
      PY_CHECK(status);
    }
    return {};
  }

  // The nodes taken by their parents' relaxation values, the best first;
  // among equal ones the newest, so that a plateau is searched deepest
  // first, the children in the branching rule's order.
  Result<void> best_first() {
    struct Open {
      mpq_class bound;  // the parent's relaxation value; none for the root
      std::uint32_t node;
      std::uint64_t order;
    };
    const auto later = [this](const Open& a, const Open& b) {
      const int order = cmp(a.bound, b.bound);
      if (order != 0) return root_.maximize ? order < 0 : order > 0;
      return a.order < b.order;
    };
    // A heap step compares about log2(size) bounds.
    const auto heap_work = [](std::size_t size) { return count_work(std::bit_width(size)); };
    std::vector<Open> open;
    std::uint64_t pushed = 0;
    tree_.assign(1, TreeNode{});
    open.push_back(Open{0, 0, pushed++});
    while (!open.empty()) {
      PY_CHECK(heap_work(open.size()));
      std::pop_heap(open.begin(), open.end(), later);
      const Open node = std::move(open.back());
      open.pop_back();
      // The incumbent may have improved since the node was opened.
      if (node.node != 0) {
        PY_TRY(promising, may_improve(node.bound));
        if (!promising) continue;
      }
      if (++nodes_ > kMaxProofNodes) return refuse("the check's search exceeded 100000 nodes");
      enter(node.node);

      PY_TRY(relaxed, relax(NodeMemo::kNone));
      if (!relaxed.solved) continue;
      Relaxation& r = relaxed;
      PY_TRY(promising, may_improve(r.value));
      if (!promising) continue;
      if (settle(r)) continue;

      PY_TRY(split, children(r, &tree_[node.node]));
      const auto& [lower, upper] = split;
      // Pushed last, taken first among equals.
      for (const Bound* child : reverse_ ? std::array{&lower, &upper} : std::array{&upper, &lower}) {
        open.push_back(Open{r.value, open_child(node.node, *child), pushed++});
        PY_CHECK(heap_work(open.size()));
        std::push_heap(open.begin(), open.end(), later);
      }
    }
    return {};
  }

  // A node of the best-first search: the bound row that leads to it, the
  // tightest bound rows of its path, each variable's deepest on either side
  // (a child's bound lies within its parent's), as nodes in path order, and
  // how often its path branched on each variable, by variable.
  struct TreeNode {
    Bound bound;
    std::vector<std::uint32_t> rows;
    std::vector<std::pair<std::size_t, std::uint32_t>> branched;
  };

  // The child of `parent` by `bound`: its rows are the parent's, the one of
  // the same variable and side replaced.
  std::uint32_t open_child(std::uint32_t parent, const Bound& bound) {
    const auto id = static_cast<std::uint32_t>(tree_.size());
    TreeNode child{bound, {}, {}};
    child.rows.reserve(tree_[parent].rows.size() + 1);
    for (const std::uint32_t k : tree_[parent].rows)
      if (tree_[k].bound.var != bound.var || tree_[k].bound.rel != bound.rel) child.rows.push_back(k);
    child.rows.push_back(id);
    child.branched = tree_[parent].branched;
    const auto at =
        std::ranges::lower_bound(child.branched, bound.var, {}, &std::pair<std::size_t, std::uint32_t>::first);
    if (at != child.branched.end() && at->first == bound.var)
      ++at->second;
    else
      child.branched.insert(at, {bound.var, 1});
    tree_.push_back(std::move(child));
    return id;
  }

  // The bound rows of a node of the best-first search.
  void enter(std::uint32_t node) {
    active_.clear();
    for (const std::uint32_t k : tree_[node].rows) active_.push_back(tree_[k].bound);
  }

  static std::unexpected<PyError> node_limit() {
    return refuse("branch and bound exceeded 4000 nodes; this problem is too large for this capability");
  }

  // Whether a relaxation of this value may hold an integer point better than
  // the incumbent. The procedure's test is strict: a relaxation whose value
  // equals the incumbent's is cut, so the first incumbent of any value stays.
  Result<bool> may_improve(const mpq_class& value) {
    if (!incumbent_) return true;
    PY_CHECK(count_work(1));
    const int order = cmp(value, incumbent_->first);
    const bool better = root_.maximize ? order > 0 : order < 0;
    if (!better || mode_ != SearchMode::Proof || sgn(lattice_) == 0) return better;
    PY_CHECK(count_work(2));
    const mpq_class next =
        root_.maximize ? mpq_class(incumbent_->first + lattice_) : mpq_class(incumbent_->first - lattice_);
    const int reach = cmp(value, next);
    return root_.maximize ? reach >= 0 : reach <= 0;
  }

  // An integral relaxation becomes the incumbent; whether it was one.
  bool settle(Relaxation& r) {
    for (const mpq_class& q : r.x)
      if (q.get_den() != 1) return false;
    incumbent_.emplace(std::move(r.value), std::move(r.x));
    return true;
  }

  // x_j <= floor(v) and x_j >= floor(v) + 1 for the branching variable j:
  // the lowest-index fractional one, or with the reverse rule the highest.
  // The proof takes, among the fractional ones, those its path branched on
  // least: where variables that leave the objective alone can move without
  // end along an equation, the rule's own choice would branch on them for
  // ever on a plateau of equal relaxations, never on the variable whose
  // fraction holds the bound up.
  Result<std::pair<Bound, Bound>> children(const Relaxation& r, const TreeNode* node = nullptr) {
    const auto times = [node](std::size_t k) -> std::uint32_t {
      if (node == nullptr) return 0;
      const auto at = std::ranges::lower_bound(node->branched, k, {}, &std::pair<std::size_t, std::uint32_t>::first);
      return at != node->branched.end() && at->first == k ? at->second : 0;
    };
    std::size_t j = r.x.size();
    std::uint32_t least = 0;
    for (std::size_t k = 0; k < r.x.size(); ++k) {
      if (r.x[k].get_den() == 1) continue;
      const std::uint32_t n = times(k);
      if (j != r.x.size() && (n > least || (n == least && !reverse_))) continue;
      j = k;
      least = n;
    }
    if (node != nullptr) PY_CHECK(count_work(node->branched.size()));
    mpz_class floor_value;
    mpz_fdiv_q(floor_value.get_mpz_t(), r.x[j].get_num_mpz_t(), r.x[j].get_den_mpz_t());
    PY_CHECK(count_work(1));  // floor + 1
    Bound upper{j, floor_value + 1, LpRelation::Ge};
    return std::pair{Bound{j, std::move(floor_value), LpRelation::Le}, std::move(upper)};
  }

  // A bound row added on the path. Of the rows of one variable and side only
  // the last is kept, since it lies within the ones before it: the node's
  // region in at most two rows per variable, whatever its depth, where a
  // row per branching made a node hundreds of branchings deep solve a
  // program of hundreds of rows.
  void push(const Bound& bound) {
    const auto same =
        std::ranges::find_if(active_, [&bound](const Bound& b) { return b.var == bound.var && b.rel == bound.rel; });
    if (same == active_.end()) {
      replaced_.emplace_back(std::nullopt);
    } else {
      replaced_.emplace_back(std::pair{static_cast<std::size_t>(same - active_.begin()), *same});
      active_.erase(same);
    }
    active_.push_back(bound);
  }
  void pop() {
    active_.pop_back();
    if (replaced_.back()) {
      auto& [at, bound] = *replaced_.back();
      active_.insert(active_.begin() + static_cast<std::ptrdiff_t>(at), std::move(bound));
    }
    replaced_.pop_back();
  }

  // The node's relaxation: the input rows, then the bound rows in path
  // order. Dropped (infeasible, or any other refusal of the driver below the
  // root) gives an unsolved relaxation.
  Result<Relaxation> relax(int memo_id) {
    if (number_error_) {
      if (number_error_->kind != ErrorKind::Value) return std::unexpected(*number_error_);
      return Relaxation{};
    }
    NodeMemo::Entry* entry = memo_ ? memo_->entry(memo_id) : nullptr;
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

  Result<Relaxation> solve() {
    // Each bound row: x_var with its own slack (+1 for "<=", -1 for ">=")
    // column after every column of the rows before it.
    bound_rows_.resize(active_.size());
    for (std::size_t k = 0; k < active_.size(); ++k) {
      lp_detail::FormRow& row = bound_rows_[k];
      row.entries.clear();
      row.entries.emplace_back(active_[k].var, 1);
      row.entries.emplace_back(form_.columns + k, active_[k].rel == LpRelation::Le ? 1 : -1);
      row.rhs = active_[k].rhs;
    }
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
    const std::uint64_t start = work_counter();
    Result<lp_detail::KernelOutcome> out = lp_detail::run_simplex(request);
    // The proof's relaxations are small programs in small numbers, solved in
    // machine words, where the kernel's count leaves out the gcd reductions
    // of every row it stores: about half of such a solve's time (a search
    // at the budget took twice the two seconds it stands for). They count
    // twice.
    if (mode_ == SearchMode::Proof && work_counter() >= start) PY_CHECK(count_work(work_counter() - start));
    if (!out) {
      // The iteration limit drops the node; the work limit ends the search.
      if (out.error().kind != ErrorKind::Value) return std::unexpected(out.error());
      return Relaxation{};
    }
    if (out->status == SimplexStatus::Unbounded && active_.empty())
      return refuse("the LP relaxation is unbounded; this capability needs a bounded relaxation");
    if (out->status != SimplexStatus::Optimal) return Relaxation{};
    // The driver's objective: a product and an addition per column.
    PY_CHECK(count_work(2 * request.columns));
    Relaxation r;
    r.solved = true;
    r.x = std::move(out->x);
    if (mode_ == SearchMode::Proof) {
      // The form's objective is divided by its gcd.
      r.value = 0;
      for (std::size_t j = 0; j < r.x.size(); ++j) r.value += root_.c[j] * r.x[j];
    } else {
      r.value = root_.maximize ? mpq_class(-out->objective) : std::move(out->objective);
    }
    return r;
  }

  const ExactLp& root_;
  std::optional<PyError> number_error_;
  bool reverse_;
  SearchMode mode_;
  mpq_class lattice_;
  lp_detail::EqualityForm form_;
  NodeMemo* memo_ = nullptr;
  // The node's bound rows in path order, one per variable and side; and for
  // each row pushed on the depth-first path, the row it replaced and where.
  std::vector<Bound> active_;
  std::vector<std::optional<std::pair<std::size_t, Bound>>> replaced_;
  std::vector<lp_detail::FormRow> bound_rows_;
  std::vector<const lp_detail::FormRow*> rows_;
  std::vector<TreeNode> tree_;
  std::int64_t nodes_ = 0;
  std::optional<IntegerPoint> incumbent_;
};

// Runs `search` with the thread's work limit lowered to the budget; passing
// the budget (and not a lower limit the caller set) is a refusal.
Result<void> within_budget(BranchAndBound& search, std::uint64_t budget) {
  const std::uint64_t outer = work_limit();
  const bool outer_hit = work_limit_hit();
  const std::uint64_t start = work_counter();
  const std::uint64_t end = start <= UINT64_MAX - budget ? start + budget : UINT64_MAX;
  const bool ours = end < outer;
  if (ours) work_limit() = end;
  Result<void> status = search.run();
  work_limit() = outer;
  if (!status && ours && status.error().kind == ErrorKind::Unsupported && work_counter() > end) {
    work_limit_hit() = outer_hit;
    return refuse(kOverBudget);
  }
  return status;
}

}  // namespace

namespace {

// The search of the procedure, or, with `start`, the check's: from the
// integer point `start` as the first incumbent when it is one of the
// program's, so that only nodes whose relaxation is better than it are
// searched; from none when it is not.
Result<IntegerProgramOut> solve_integer_program(const IntegerProgramIn& in, std::uint64_t budget,
                                                std::optional<std::span<const double>> start = std::nullopt) {
  PY_TRY(stated, lp_detail::stated_program(in.lp));
  const LpProgram lp = stated.program(in.lp);
  PY_CHECK(validate_lp(lp));

  // Every relaxation would make the same numbers exact; a number it refuses
  // makes every node fail the same way, which the search sees at the root.
  Result<ExactLp> problem = exact_lp(lp);
  std::optional<PyError> number_error;
  if (!problem) number_error = problem.error();
  const ExactLp root = problem ? std::move(*problem) : ExactLp{};
  std::optional<IntegerPoint> incumbent;
  if (start && problem) incumbent = integer_point(root, *start);
  BranchAndBound search(root, std::move(number_error), in.reverse_branching, std::move(incumbent),
                        start ? SearchMode::Proof : SearchMode::DepthFirst);
  PY_CHECK(within_budget(search, budget));

  if (!search.incumbent()) return refuse("there is no integer point satisfying all the constraints");
  const auto& [value, x] = *search.incumbent();
  ShownFloats shown;
  IntegerProgramOut out;
  out.optimal_value = shown(value);
  out.x_one_optimal.reserve(x.size());
  for (const mpq_class& q : x) out.x_one_optimal.push_back(shown(q));
  out.nodes = search.nodes();
  return shown.answer(std::move(out));
}

}  // namespace

Result<IntegerProgramOut> integer_program(const IntegerProgramIn& in) { return solve_integer_program(in, kWorkBudget); }

// ---------------------------------------------------------------------------
// The check

namespace {

constexpr std::size_t kCacheSize = 256;

void append_floats(std::string& text, std::span<const double> xs) {
  text += '[';
  for (std::size_t k = 0; k < xs.size(); ++k) {
    if (k != 0) text += ", ";
    text += float_repr(xs[k]);
  }
  text += ']';
}

// repr((sense, c, A, b, relations)) of the request's inputs and the point
// the search starts from, and the doubles the request typed as whole
// numbers past 2^53 when it typed any (2^64 typed is another number than
// 1.8446744073709552e19): the name of a re-solve among those of this thread.
std::string resolve_key(const LpIn& in, std::span<const double> start) {
  std::string key = "(" + str_repr(sense_text(in.sense)) + ", ";
  append_floats(key, in.c);
  key += ", [";
  for (std::size_t i = 0; i < in.A.size(); ++i) {
    if (i != 0) key += ", ";
    append_floats(key, in.A[i]);
  }
  key += "], ";
  append_floats(key, in.b);
  key += ", " + (in.relations ? str_repr(*in.relations) : std::string("None")) + ", ";
  append_floats(key, start);
  if (const std::span<const double> wholes = TypedWholesInScope::current(); !wholes.empty()) {
    key += ", ";
    append_floats(key, wholes);
  }
  key += ")";
  return key;
}

// The largest distance of an entry from its nearest integer (ties to even),
// and the smallest entry; an entry that is no number has no nearest
// integer, and an empty point no largest distance.
Result<std::pair<double, double>> distance_and_least(std::span<const double> x) {
  if (x.empty()) return refuse("max() arg is an empty sequence");
  double distance = 0.0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (std::isnan(x[k])) return refuse("cannot convert float NaN to integer");
    if (std::isinf(x[k])) return overflow_error();
    const double d = std::abs(x[k] - std::nearbyint(x[k]));
    distance = k == 0 ? d : largest({distance, d});
  }
  count_ops(x.size());
  return std::pair{distance, smallest(x)};
}

}  // namespace

Result<double> check_integer_program(const IntegerProgramIn& in, const IntegerProgramOut& out) {
  PY_TRY(stated, lp_detail::stated_program(in.lp));
  const LpIn& lp = in.lp;
  const std::span<const double> x = out.x_one_optimal;

  // Integral and non-negative.
  PY_TRY(integral, distance_and_least(x));
  double e = largest({integral.first, largest({0.0, -integral.second})});

  // Feasible, row by row.
  for (std::size_t i = 0; i < lp.A.size() && i < lp.b.size() && i < stated.rel.size(); ++i) {
    PY_TRY(term, lp_detail::row_term(lp.A[i], x, lp_detail::dot(lp.A[i], x), lp.b[i], stated.rel[i]));
    e = largest({e, term});
  }

  // The objective of x against the stated optimum. A NaN would drop out of
  // every maximum below and pass as agreement.
  const double stated_value = out.optimal_value;
  if (!std::isfinite(stated_value)) return 1.0;
  e = largest({e, lp_detail::objective_term(lp.c, x, lp_detail::dot(lp.c, x), stated_value)});

  // The other branching rule must find no better point. It searches from the
  // reported point as its incumbent, when that is an integer point of the
  // program, best bound first: a node whose relaxation cannot reach the
  // objective's next value beyond it is cut, so a search that would descend
  // without end along a path with no better integer point ends there, and
  // the optimum it finds is the reported one unless a better point exists.
  // The re-solves of this thread, by the repr of the problem and the point,
  // oldest first.
  const PyValue key(resolve_key(lp, x));
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  PY_TRY(known, py_in(cache, key));
  if (!known) {
    IntegerProgramIn other = in;
    other.reverse_branching = true;
    Result<IntegerProgramOut> again = solve_integer_program(other, kCheckBudget, x);
    PyValue alt;
    if (again) {
      alt = again->optimal_value;
    } else if (again.error().kind != ErrorKind::Value) {
      return std::unexpected(again.error());
    }
    PY_CHECK(set_item(cache, key, alt));
    if (cache.dict().entries.size() > kCacheSize) {
      const PyValue oldest = cache.dict().entries.front().key;
      PY_CHECK(call_method(cache, "pop", {oldest}));
    }
  }
  PY_TRY(alt, get_item(cache, key));
  if (alt.is_none()) return 1.0;
  PY_TRY(alt_value, value_to_float(alt));
  const double residual = largest({e, rel_err(alt_value, stated_value)});
  if (lp_detail::rejects(residual)) return residual_within_limit(residual);

  // Rows, objective and the other rule's optimum at their own scale, which
  // the floors of 1 above leave unseen for a tiny optimum; a right answer's
  // two optima are one exact value rounded alike.
  double own = std::abs(alt_value - stated_value) /
               std::max({std::abs(alt_value), std::abs(stated_value), std::numeric_limits<double>::min()});
  for (std::size_t i = 0; i < lp.A.size() && i < lp.b.size() && i < stated.rel.size(); ++i)
    own = std::max(own, lp_detail::own_term(lp.A[i], x, lp.b[i], stated.rel[i], lp_detail::OwnTarget::Data));
  own = std::max(own, lp_detail::own_term(lp.c, x, stated_value, "=", lp_detail::OwnTarget::Stated));
  return residual_within_limit(lp_detail::rejects(own) ? own : residual);
}

}  // namespace tarnek
