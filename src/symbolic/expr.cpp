/*
 * Builds, reads, compares and searches the trees that SymExpr handles point to. A builder measures
 * how deep its operands go, has the new depth checked, then allocates a node whose first reference
 * passes to the returned handle. Later copies raise the count, and the last release deletes the
 * node. The handle carries the kind, so code must look at that before it reads a payload. Because
 * depth is limited at construction, the recursive walks here need no check of their own.
 */
#include "symbolic/expr.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runtime/nesting.h"

namespace tarnek::symbolic {

// One shared payload. The variant tag lives in the SymExpr, so a node needs
// no type field of its own; the virtual destructor frees the right kind.
struct SymNode {
  // The handle that receives a new node takes over this first reference; the private constructor
  // does not call retain.
  std::uint32_t refs = 1;
  std::uint32_t depth = 1;
  // Counting here covers leaves as well as compound nodes. Zero, Pi, E, Zoo and Nan hold no node
  // and so add nothing.
  SymNode() { ++nodes_made(); }
  SymNode(const SymNode&) = delete;
  SymNode& operator=(const SymNode&) = delete;
  // Deleting a node destroys its operand handles, which may delete further nodes in turn. That
  // recursion goes no deeper than the tree.
  virtual ~SymNode() = default;
};

namespace {

struct NumberNode final : SymNode {
  mpq_class value;
  explicit NumberNode(mpq_class v) : value(std::move(v)) {}
};
struct SymbolNode final : SymNode {
  std::string name;
  explicit SymbolNode(std::string_view n) : name(n) {}
};
// Serves both sums and products; only the kind in the handle tells them apart.
struct ListNode final : SymNode {
  std::vector<SymExpr> items;
  explicit ListNode(std::vector<SymExpr> v) : items(std::move(v)) {}
};
struct PowNode final : SymNode {
  SymExpr base, exponent;
  PowNode(SymExpr b, SymExpr e) : base(std::move(b)), exponent(std::move(e)) {}
};
struct FunctionNode final : SymNode {
  SymExpr argument;
  explicit FunctionNode(SymExpr a) : argument(std::move(a)) {}
};

// The Number 0 holds no node; its rational is this constant (read only, so
// threads may share it).
const mpq_class& zero_rational() {
  static const mpq_class zero(0);
  return zero;
}

}  // namespace

std::uint64_t& nodes_made() {
  thread_local std::uint64_t count = 0;
  return count;
}

std::string_view function_name(FunctionKind kind) {
  // Indexed by the enum's value, so the order must follow FunctionKind exactly.
  static constexpr std::string_view names[kFunctionKinds] = {
      "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs"};
  return names[static_cast<int>(kind)];
}

SymExpr::SymExpr() = default;

void SymExpr::retain() const noexcept {
  // A count that wrapped to 0 would let a later release delete a node still in use, so the process
  // stops instead.
  if (node_ != nullptr && ++node_->refs == 0) std::abort();  // cannot be reached in practice
}

void SymExpr::release() noexcept {
  if (node_ != nullptr && --node_->refs == 0) delete node_;
  // With the pointer cleared, a second release does nothing.
  node_ = nullptr;
}

SymExpr SymExpr::number(mpq_class q) {
  // Zero is stored as a null node. Two zeros therefore never pass same_node and are compared by
  // value.
  if (sgn(q) == 0) return SymExpr();
  return SymExpr(SymKind::Number, new NumberNode(std::move(q)));
}

SymExpr SymExpr::integer(long n) { return number(mpq_class(n)); }

SymExpr SymExpr::ratio(long n, long d) { return number(ratio_from_ints(n, d)); }

SymExpr SymExpr::symbol(std::string_view name) { return SymExpr(SymKind::Symbol, new SymbolNode(name)); }

namespace {

// The depth of a node over operands `below` levels deep. Every walk of an
// expression recurses as deep as the expression, and an expression is never
// changed after it is built, so the depth is held to the nesting budget here.
std::uint32_t depth_over(std::uint32_t below) {
  // The sum is taken in 64 bits so that it cannot wrap before the test.
  if (!nesting_allows(std::uint64_t{below} + 1)) throw NestingTooDeep();
  return below + 1;
}

std::uint32_t deepest(const std::vector<SymExpr>& operands) {
  // No operands give 0, so a node over an empty list gets depth 1, like a leaf.
  std::uint32_t d = 0;
  for (const SymExpr& x : operands) d = std::max(d, x.depth());
  return d;
}

template <class Node, class... Parts>
SymNode* node_over(std::uint32_t below, Parts&&... parts) {
  // Checking before the allocation means that a throw leaks nothing and counts no node. In sin(x +
  // 1) the sum has depth 2 and the function depth 3.
  const std::uint32_t depth = depth_over(below);
  SymNode* node = new Node(std::forward<Parts>(parts)...);
  node->depth = depth;
  return node;
}

}  // namespace

std::uint32_t SymExpr::depth() const noexcept { return node_ == nullptr ? 1 : node_->depth; }

// Terms are stored in the order given, without sorting or merging. Comparison goes position by
// position, so x + y and y + x built here would be unequal; the caller must pass the normal order.
SymExpr SymExpr::raw_add(std::vector<SymExpr> terms) {
  const std::uint32_t below = deepest(terms);
  return SymExpr(SymKind::Add, node_over<ListNode>(below, std::move(terms)));
}

SymExpr SymExpr::raw_mul(std::vector<SymExpr> factors) {
  const std::uint32_t below = deepest(factors);
  return SymExpr(SymKind::Mul, node_over<ListNode>(below, std::move(factors)));
}

SymExpr SymExpr::raw_pow(SymExpr base, SymExpr exponent) {
  const std::uint32_t below = std::max(base.depth(), exponent.depth());
  return SymExpr(SymKind::Pow, node_over<PowNode>(below, std::move(base), std::move(exponent)));
}

SymExpr SymExpr::raw_function(FunctionKind kind, SymExpr argument) {
  const std::uint32_t below = argument.depth();
  SymExpr f(SymKind::Function, node_over<FunctionNode>(below, std::move(argument)));
  // The function kind lives in the handle, not in the node, so it is filled in after the node is
  // built.
  f.function_ = kind;
  return f;
}

const mpq_class& SymExpr::number() const noexcept {
  return node_ == nullptr ? zero_rational() : static_cast<const NumberNode*>(node_)->value;
}
// The casts in these readers are unchecked: on a handle of another kind they would read the node
// as the wrong type.
const std::string& SymExpr::name() const noexcept { return static_cast<const SymbolNode*>(node_)->name; }
const std::vector<SymExpr>& SymExpr::operands() const noexcept { return static_cast<const ListNode*>(node_)->items; }
const SymExpr& SymExpr::base() const noexcept { return static_cast<const PowNode*>(node_)->base; }
const SymExpr& SymExpr::exponent() const noexcept { return static_cast<const PowNode*>(node_)->exponent; }
const SymExpr& SymExpr::argument() const noexcept { return static_cast<const FunctionNode*>(node_)->argument; }

// Relies on reduced rationals: an unreduced 4/2 has denominator 2 and would not count as an
// integer.
bool SymExpr::is_integer() const noexcept { return is_number() && number().get_den() == 1; }

bool SymExpr::is_number(long v) const noexcept {
  if (!is_number()) return false;
  const mpq_class& q = number();
  return q.get_den() == 1 && q.get_num() == v;
}

mpq_class ratio_from_ints(long n, long d) {
  mpq_class q(n, d);
  // The constructor stores n and d as given. Reducing turns 6/4 into 3/2, which equality and the
  // denominator tests depend on.
  q.canonicalize();
  return q;
}

namespace {

// GMP's cmp and std::string's compare promise only a sign, not a size; this brings their results
// to -1, 0 or 1.
int sign_of(int c) { return (c > 0) - (c < 0); }

int cmp_lists(const std::vector<SymExpr>& a, const std::vector<SymExpr>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (int c = cmp_expr(a[i], b[i]); c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

int cmp_expr(const SymExpr& a, const SymExpr& b) {
  // Past this line both sides have the same kind, so one switch can read both payloads. The number
  // 5 sorts before the symbol x whatever their contents.
  if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
  // Shared subtrees are settled here without walking them.
  if (a.same_node(b)) return 0;
  switch (a.kind()) {
    case SymKind::Number:
      return sign_of(cmp(a.number(), b.number()));
    case SymKind::Symbol: {
      // std::string compares as unsigned bytes, a prefix first.
      return sign_of(a.name().compare(b.name()));
    }
    case SymKind::Add:
    case SymKind::Mul:
      return cmp_lists(a.operands(), b.operands());
    case SymKind::Pow:
      if (int c = cmp_expr(a.base(), b.base()); c != 0) return c;
      return cmp_expr(a.exponent(), b.exponent());
    case SymKind::Function:
      if (a.function() != b.function()) return a.function() < b.function() ? -1 : 1;
      return cmp_expr(a.argument(), b.argument());
    // These kinds have no payload, so equal kinds mean equal values.
    case SymKind::Pi:
    case SymKind::E:
    case SymKind::Zoo:
    case SymKind::Nan:
      return 0;
  }
  return 0;
}

// Follows the same cases as cmp_expr and must stay in step with it, or sorting and equality would
// disagree about duplicates.
bool sym_equal(const SymExpr& a, const SymExpr& b) {
  if (a.kind() != b.kind()) return false;
  if (a.same_node(b)) return true;
  switch (a.kind()) {
    case SymKind::Number:
      return a.number() == b.number();
    case SymKind::Symbol:
      return a.name() == b.name();
    case SymKind::Add:
    case SymKind::Mul: {
      const auto& x = a.operands();
      const auto& y = b.operands();
      // Unlike the ordering, equality can reject lists of different lengths before looking at an
      // element.
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!sym_equal(x[i], y[i])) return false;
      return true;
    }
    case SymKind::Pow:
      return sym_equal(a.base(), b.base()) && sym_equal(a.exponent(), b.exponent());
    case SymKind::Function:
      return a.function() == b.function() && sym_equal(a.argument(), b.argument());
    default:
      return true;
  }
}

namespace {

void collect_symbols(const SymExpr& x, std::vector<std::string>& out) {
  switch (x.kind()) {
    case SymKind::Symbol:
      // The linear search keeps the names in order of first occurrence, at a cost that grows with
      // the number of distinct names.
      if (std::find(out.begin(), out.end(), x.name()) == out.end()) out.push_back(x.name());
      return;
    case SymKind::Add:
    case SymKind::Mul:
      for (const SymExpr& t : x.operands()) collect_symbols(t, out);
      return;
    case SymKind::Pow:
      collect_symbols(x.base(), out);
      collect_symbols(x.exponent(), out);
      return;
    case SymKind::Function:
      collect_symbols(x.argument(), out);
      return;
    default:
      return;
  }
}

bool contains_symbol(const SymExpr& x, std::string_view name) {
  switch (x.kind()) {
    case SymKind::Symbol:
      return x.name() == name;
    case SymKind::Add:
    case SymKind::Mul:
      for (const SymExpr& t : x.operands())
        if (contains_symbol(t, name)) return true;
      return false;
    case SymKind::Pow:
      // The exponent counts too: 2**x contains x.
      return contains_symbol(x.base(), name) || contains_symbol(x.exponent(), name);
    case SymKind::Function:
      return contains_symbol(x.argument(), name);
    default:
      return false;
  }
}

// Stops at the first symbol found, so it avoids building the name list that free_symbols would
// need.
bool any_symbol(const SymExpr& x) {
  switch (x.kind()) {
    case SymKind::Symbol:
      return true;
    case SymKind::Add:
    case SymKind::Mul:
      for (const SymExpr& t : x.operands())
        if (any_symbol(t)) return true;
      return false;
    case SymKind::Pow:
      return any_symbol(x.base()) || any_symbol(x.exponent());
    case SymKind::Function:
      return any_symbol(x.argument());
    default:
      return false;
  }
}

}  // namespace

std::vector<std::string> free_symbols(const SymExpr& x) {
  std::vector<std::string> out;
  collect_symbols(x, out);
  return out;
}

bool is_constant(const SymExpr& x) { return !any_symbol(x); }

bool has_symbol(const SymExpr& x, std::string_view name) { return contains_symbol(x, name); }

}  // namespace tarnek::symbolic
