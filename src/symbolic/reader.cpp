// The reader's entry and its last stage: the syntax tree as a canonical
// expression, in the reader's small vocabulary.
#include "symbolic/reader.h"

#include <cmath>

#include "runtime/fraction.h"
#include "runtime/text.h"
#include "symbolic/canonical.h"
#include "symbolic/eval.h"

namespace tarnek::symbolic {

namespace {

// parse_expression checks this before conversion, so Converter's recursion there runs on trees
// within the limit.
constexpr std::uint64_t kMaxTreeSize = 159;
// Compared with the absolute value of a constant exponent; 64 itself passes. The error text in the
// power case spells the number out and must change with it.
constexpr double kMaxExponent = 64;

struct FunctionEntry {
  std::string_view name;
  std::optional<FunctionKind> kind;  // none: the square root
};

// Several names may share a kind, as ln and log do. Abs has no entry: it can arise from
// simplification, but abs(x) is refused as input.
constexpr FunctionEntry kFunctions[] = {
    {"sin", FunctionKind::Sin},     {"cos", FunctionKind::Cos},     {"tan", FunctionKind::Tan},
    {"sec", FunctionKind::Sec},     {"csc", FunctionKind::Csc},     {"cot", FunctionKind::Cot},
    {"asin", FunctionKind::Asin},   {"arcsin", FunctionKind::Asin}, {"acos", FunctionKind::Acos},
    {"arccos", FunctionKind::Acos}, {"atan", FunctionKind::Atan},   {"arctan", FunctionKind::Atan},
    {"sinh", FunctionKind::Sinh},   {"cosh", FunctionKind::Cosh},   {"tanh", FunctionKind::Tanh},
    {"exp", FunctionKind::Exp},     {"log", FunctionKind::Log},     {"ln", FunctionKind::Log},
    {"sqrt", std::nullopt},
};

using Converted = std::expected<SymExpr, std::string>;

// Walks the syntax tree bottom-up, building canonical expressions through the algebra's
// constructors. The first error met is returned unchanged through the enclosing calls, the left
// operand's before the right's.
class Converter {
 public:
  explicit Converter(std::string_view text) : quoted_(str_repr(text)) {}

  // Overload resolution picks the of() for the node's type, so a new node type needs its own
  // overload.
  Converted convert(const ExprNode& node) const {
    return std::visit([this](const auto& n) { return this->of(n); }, node.value);
  }

 private:
  std::unexpected<std::string> unsupported_syntax() const {
    return std::unexpected("unsupported syntax in " + quoted_);
  }

  Converted of(const IntNode& n) const { return SymExpr::number(mpq_class(n.value)); }

  // Goes through the decimal text because a fraction made straight from the double would hold its
  // binary value: 0.1 would get a power of two as denominator instead of becoming 1/10. Infinities
  // and NaN have no fraction and are refused first.
  Converted of(const FloatNode& n) const {
    if (!std::isfinite(n.value)) return unsupported_syntax();
    PyOr<mpq_class> q = parse_fraction_text(float_repr(n.value));
    if (!q) return unsupported_syntax();
    return SymExpr::number(std::move(*q));
  }

  Converted of(const ConstantNode&) const { return unsupported_syntax(); }
  Converted of(const UnsupportedNode&) const { return unsupported_syntax(); }

  Converted of(const NameNode& n) const {
    if (n.name == "pi") return SymExpr::pi();
    if (n.name == "e") return SymExpr::e();
    if (n.name == "x" || n.name == "y" || n.name == "z" || n.name == "t") return SymExpr::symbol(n.name);
    return std::unexpected("unknown name " + str_repr(n.name) + " (this capability uses x, y, z, t)");
  }

  Converted of(const UnaryNode& n) const {
    Converted operand = convert(*n.operand);
    if (!operand) return operand;
    // Any operator other than minus leaves the operand as it is.
    if (n.op == '-') return neg_expr(std::move(*operand));
    return operand;
  }

  Converted of(const BinOpNode& n) const {
    Converted left = convert(*n.left);
    if (!left) return left;
    Converted right = convert(*n.right);
    if (!right) return right;
    switch (n.op) {
      case '+':
        return add_exprs(std::move(*left), std::move(*right));
      case '-':
        return subtract_exprs(std::move(*left), std::move(*right));
      case '*':
        return mul_pair(std::move(*left), std::move(*right));
      case '/':
        // Tested on the converted divisor, so one that simplifies to zero, such as 1 - 1, is
        // caught as well.
        if (right->is_zero()) return std::unexpected(std::string("division by zero in the expression"));
        return div_expr(std::move(*left), std::move(*right));
      default: {
        // An operator not listed above is treated as a power. The limit applies to constant
        // exponents with a float value: 2**(8*9) is refused for 72, and 2**(-65) for its size,
        // while x**y passes. Nested powers are checked one exponent at a time, so (x**64)**64 is
        // accepted and merges to x**4096.
        std::optional<double> magnitude = closed_magnitude(*right);
        if (magnitude && *magnitude > kMaxExponent)
          return std::unexpected(std::string("exponents are limited to 64 in size"));
        return make_pow(std::move(*left), std::move(*right));
      }
    }
  }

  Converted of(const CallNode& n) const {
    for (const FunctionEntry& f : kFunctions) {
      if (f.name != n.name) continue;
      // A known name with the wrong number of arguments, or with keywords, ends up as unsupported
      // syntax like an unknown name.
      if (n.args.size() != 1 || n.keyword_size != 0) break;
      Converted argument = convert(*n.args.front());
      if (!argument) return argument;
      if (!f.kind) return sym_sqrt(std::move(*argument));
      return apply_function(*f.kind, std::move(*argument));
    }
    return unsupported_syntax();
  }

  std::string quoted_;
};

}  // namespace

// Searches the whole tree, since a zoo or nan may survive inside a power or function instead of
// absorbing it.
bool has_undefined(const SymExpr& x) {
  switch (x.kind()) {
    case SymKind::Zoo:
    case SymKind::Nan:
      return true;
    case SymKind::Add:
    case SymKind::Mul:
      for (const SymExpr& t : x.operands())
        if (has_undefined(t)) return true;
      return false;
    case SymKind::Pow:
      return has_undefined(x.base()) || has_undefined(x.exponent());
    case SymKind::Function:
      return has_undefined(x.argument());
    default:
      return false;
  }
}

// The absolute value of a constant expression, or none when it is not constant or has no float
// value. Callers must treat none as "unknown", not as small.
std::optional<double> closed_magnitude(const SymExpr& x) {
  if (!is_constant(x)) return std::nullopt;
  std::optional<double> v = eval_float(x);
  if (!v) return std::nullopt;
  return std::fabs(*v);
}

// Applies neither the tree size limit nor the check for undefined results; a direct caller has to
// make those itself. The text is used for error messages.
std::expected<SymExpr, std::string> tree_to_expr(const ExprNode& node, std::string_view text) {
  return Converter(text).convert(node);
}

// Runs the stages in order: normalise, tokenise, parse, check the size, convert, check for
// undefined parts. Each stage needs the previous one's success, and the first failure supplies the
// message.
std::expected<SymExpr, std::string> parse_expression(std::string_view text) {
  std::expected<std::string, std::string> normalised = normalise_expression(text);
  if (!normalised) return std::unexpected(std::move(normalised.error()));
  // Quotes the caller's original text, not the normalised form.
  const std::string unreadable = "cannot read the expression " + str_repr(text);
  std::optional<std::vector<ExprToken>> tokens = tokenize_expression(*normalised);
  if (!tokens) return std::unexpected(unreadable);
  std::optional<ExprNode> tree = parse_tokens(*tokens);
  if (!tree) return std::unexpected(unreadable);
  if (tree_size(*tree) > kMaxTreeSize) return std::unexpected(std::string("the expression is too complex"));
  Converted e = tree_to_expr(*tree, text);
  if (!e) return e;
  // Some undefined values show up only after simplification: log(0) and tan(pi/2) convert without
  // error but yield zoo.
  if (has_undefined(*e)) return std::unexpected(std::string("the expression is undefined"));
  return e;
}

}  // namespace tarnek::symbolic
