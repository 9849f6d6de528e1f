#pragma once
// SymExpr: the symbolic algebra's immutable expression tree, whose numbers are
// exact rationals.
//
// A value is a variant tag and, for every variant but Pi, E, Zoo and Nan, a
// node shared by a plain (non-atomic) reference count: expressions belong to
// the thread that builds them. Nodes are never changed after they are built,
// so copies are cheap and sharing is invisible.
//
// Sums, products, powers and function applications are made only by the
// canonical constructors (canonical.h); the raw_* builders below are for the
// few places that build a node already in normal form.
#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::symbolic {

// The variants, in the order cmp_expr sorts them.
enum class SymKind : std::uint8_t { Number, Pi, E, Symbol, Add, Mul, Pow, Function, Zoo, Nan };

// The elementary functions, in the order cmp_expr sorts them.
enum class FunctionKind : std::uint8_t {
  Sin,
  Cos,
  Tan,
  Sec,
  Csc,
  Cot,
  Asin,
  Acos,
  Atan,
  Sinh,
  Cosh,
  Tanh,
  Exp,
  Log,
  Abs,
};
inline constexpr int kFunctionKinds = 15;

// "sin", "cos", ..., "exp", "log", "Abs".
std::string_view function_name(FunctionKind kind);

struct SymNode;

class SymExpr {
 public:
  // The Number 0.
  SymExpr();
  SymExpr(const SymExpr& other) noexcept : kind_(other.kind_), function_(other.function_), node_(other.node_) {
    retain();
  }
  SymExpr(SymExpr&& other) noexcept : kind_(other.kind_), function_(other.function_), node_(other.node_) {
    other.node_ = nullptr;
  }
  SymExpr& operator=(const SymExpr& other) noexcept {
    SymExpr copy(other);
    swap(copy);
    return *this;
  }
  SymExpr& operator=(SymExpr&& other) noexcept {
    SymExpr taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~SymExpr() { release(); }
  void swap(SymExpr& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(function_, other.function_);
    std::swap(node_, other.node_);
  }

  static SymExpr number(mpq_class q);  // q must be canonical
  static SymExpr integer(long n);
  // The reduced rational n/d (d > 0).
  static SymExpr ratio(long n, long d);
  static SymExpr symbol(std::string_view name);
  static SymExpr pi() { return SymExpr(SymKind::Pi); }
  static SymExpr e() { return SymExpr(SymKind::E); }
  static SymExpr zoo() { return SymExpr(SymKind::Zoo); }
  static SymExpr nan() { return SymExpr(SymKind::Nan); }
  // Nodes in normal form, built as given.
  static SymExpr raw_add(std::vector<SymExpr> terms);
  static SymExpr raw_mul(std::vector<SymExpr> factors);
  static SymExpr raw_pow(SymExpr base, SymExpr exponent);
  static SymExpr raw_function(FunctionKind kind, SymExpr argument);

  SymKind kind() const noexcept { return kind_; }
  bool is(SymKind k) const noexcept { return kind_ == k; }
  bool is_number() const noexcept { return kind_ == SymKind::Number; }
  bool is_add() const noexcept { return kind_ == SymKind::Add; }
  bool is_mul() const noexcept { return kind_ == SymKind::Mul; }
  bool is_pow() const noexcept { return kind_ == SymKind::Pow; }
  bool is_function() const noexcept { return kind_ == SymKind::Function; }
  bool is_function(FunctionKind k) const noexcept { return kind_ == SymKind::Function && function_ == k; }
  // A Number whose denominator is 1.
  bool is_integer() const noexcept;
  // The Number v exactly.
  bool is_number(long v) const noexcept;
  bool is_zero() const noexcept { return is_number(0); }
  bool is_one() const noexcept { return is_number(1); }

  // Payloads; the caller has tested the variant.
  const mpq_class& number() const noexcept;
  const std::string& name() const noexcept;               // Symbol
  const std::vector<SymExpr>& operands() const noexcept;  // Add terms, Mul factors
  const SymExpr& base() const noexcept;                   // Pow
  const SymExpr& exponent() const noexcept;               // Pow
  FunctionKind function() const noexcept { return function_; }
  const SymExpr& argument() const noexcept;  // Function

  // Levels from this node down to its deepest leaf (a leaf is 1). Building an
  // expression deeper than the nesting budget throws NestingTooDeep.
  std::uint32_t depth() const noexcept;

  // Whether both hold the same shared node (then they are equal).
  bool same_node(const SymExpr& other) const noexcept {
    return kind_ == other.kind_ && function_ == other.function_ && node_ != nullptr && node_ == other.node_;
  }

 private:
  explicit SymExpr(SymKind kind) noexcept : kind_(kind) {}
  SymExpr(SymKind kind, SymNode* node) noexcept : kind_(kind), node_(node) {}
  void retain() const noexcept;
  void release() noexcept;

  SymKind kind_ = SymKind::Number;
  FunctionKind function_ = FunctionKind::Sin;
  SymNode* node_ = nullptr;
};

// Total order: the variant order first, then the payloads (numbers by value,
// names bytewise, lists element by element with a prefix first, a power's
// base then exponent, a function's kind then argument). <0, 0 or >0.
int cmp_expr(const SymExpr& a, const SymExpr& b);
// Structural equality: cmp_expr gives 0 (so nan equals nan).
bool sym_equal(const SymExpr& a, const SymExpr& b);
inline bool operator==(const SymExpr& a, const SymExpr& b) { return sym_equal(a, b); }

struct ExprLess {
  bool operator()(const SymExpr& a, const SymExpr& b) const { return cmp_expr(a, b) < 0; }
};

// A copy sharing every node.
inline SymExpr clone_expr(const SymExpr& x) { return x; }
// The distinct symbol names in order of first occurrence, depth first.
std::vector<std::string> free_symbols(const SymExpr& x);
bool is_constant(const SymExpr& x);
// Whether the name is among free_symbols of x.
bool has_symbol(const SymExpr& x, std::string_view name);
// The nodes this thread has built so far: the measure of symbolic work that
// budget.h bounds.
std::uint64_t& nodes_made();
// The reduced rational n/d of a machine integer n and a positive d.
mpq_class ratio_from_ints(long n, long d);

}  // namespace tarnek::symbolic
