/*
 * Turns the JSON node form of an expression into an Expr tree, with a message in place of the tree
 * as soon as something cannot be read. read_expr picks the node type from the key it finds, and
 * calls read_expr_list for operands, which calls read_expr again for the elements, so the two
 * recurse down the JSON together. Function nodes go through read_function, which also settles the
 * LambertW branch while reading. A failure deep in the tree travels up unchanged, and the partly
 * built nodes are dropped on the way.
 */
#include "engine/expr.h"

#include <charconv>
#include <string_view>

#include "runtime/nesting.h"
#include "text/chars.h"

namespace tarnek {

namespace {

struct FunctionName {
  std::string_view name;
  FunctionKind kind;
};

// Names match exactly, case included, so "Abs" is found and "abs" is not. LambertW is absent
// because read_function must look at its branch first.
constexpr FunctionName kFunctions[] = {
    {"sin", FunctionKind::Sin},     {"cos", FunctionKind::Cos},     {"tan", FunctionKind::Tan},
    {"asin", FunctionKind::Asin},   {"acos", FunctionKind::Acos},   {"atan", FunctionKind::Atan},
    {"exp", FunctionKind::Exp},     {"expm1", FunctionKind::Expm1}, {"log", FunctionKind::Log},
    {"log1p", FunctionKind::Log1p}, {"Abs", FunctionKind::Abs},     {"sinh", FunctionKind::Sinh},
    {"cosh", FunctionKind::Cosh},   {"tanh", FunctionKind::Tanh},
};

// A JSON number that reads as a finite float.
std::optional<double> finite_number(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return finite_number_text(v->number_text());
}

// A missing element and one that is not a finite number both take the fallback. For a ratio, [3]
// therefore reads as 3/1 and an empty array as 0/1.
double element_or(const JsonArray& items, std::size_t i, double fallback) {
  if (i >= items.size()) return fallback;
  return finite_number(&items[i]).value_or(fallback);
}

// Shortest digits without an exponent, so 2.0 prints as "2". The buffer has room for the longest
// fixed forms of a double, which run to a little over 300 characters.
std::string plain_decimal(double x) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (ec != std::errc()) return "nan";
  return std::string(buf, end);
}

// Requires that "f" and "a" are both present, which read_expr checks before calling; the pointers
// are used here without a test.
std::expected<Expr, std::string> read_function(const JsonValue& json) {
  const JsonValue* f = json.find("f");
  const JsonValue* a = json.find("a");
  const std::string name = f->is_string() ? f->as_string() : std::string();
  if (name == "LambertW") {
    if (!a->is_array() || a->as_array().empty() || a->as_array().size() > 2)
      return std::unexpected("bad LambertW arguments");
    FunctionKind kind = FunctionKind::LambertW;
    // The optional second argument must be a literal number node: n = -1 selects LambertWLower, n
    // = 0 keeps the principal branch, and a symbol or a sum is refused. The branch node still ends
    // up in args, but evaluation reads the first argument and takes the branch from kind.
    if (a->as_array().size() == 2) {
      const JsonValue& branch_node = a->as_array()[1];
      const auto branch = finite_number(branch_node.is_object() ? branch_node.find("n") : nullptr);
      if (!branch) return std::unexpected("bad LambertW branch");
      if (*branch == -1.0) {
        kind = FunctionKind::LambertWLower;
      } else if (*branch != 0.0) {
        return std::unexpected("unsupported LambertW branch " + plain_decimal(*branch));
      }
    }
    auto args = read_expr_list(*a);
    if (!args) return std::unexpected(args.error());
    return Expr{Expr::Function{kind, std::move(*args)}};
  }
  for (const auto& entry : kFunctions) {
    if (entry.name != name) continue;
    auto args = read_expr_list(*a);
    if (!args) return std::unexpected(args.error());
    if (args->empty()) return std::unexpected("a function needs an argument");
    return Expr{Expr::Function{entry.kind, std::move(*args)}};
  }
  return std::unexpected("unsupported function " + name);
}

}  // namespace

std::expected<Expr, std::string> read_expr(const JsonValue& json) {
  // Every walk of a tree recurses as deep as the tree, and a tree is never
  // changed after it is read: its depth is held to the nesting budget here.
  NestingLevel level;
  if (level.refused()) return std::unexpected("an expression nested too deeply");
  if (!json.is_object()) return std::unexpected("an expression node must be an object");
  if (const JsonValue* n = json.find("n")) {
    const auto x = finite_number(n);
    if (!x) return std::unexpected("bad number");
    return Expr{Expr::Number{*x}};
  }
  if (const JsonValue* k = json.find("k"); k != nullptr && k->is_string()) {
    if (k->as_string() == "e") return Expr{Expr::Number{2.718281828459045}};
    if (k->as_string() == "pi") return Expr{Expr::Number{3.141592653589793}};
    return std::unexpected("unknown constant " + k->as_string());
  }
  // A "k" that is not a string or a "q" that is not an array falls through to the later keys,
  // unlike "n", "c" and "s", which fail at once when malformed.
  if (const JsonValue* q = json.find("q"); q != nullptr && q->is_array()) {
    return Expr{Expr::Ratio{element_or(q->as_array(), 0, 0.0), element_or(q->as_array(), 1, 1.0)}};
  }
  if (const JsonValue* c = json.find("c")) {
    if (!c->is_array()) return std::unexpected("bad complex");
    return Expr{Expr::Complex{element_or(c->as_array(), 0, 0.0), element_or(c->as_array(), 1, 0.0)}};
  }
  if (const JsonValue* s = json.find("s")) {
    if (!s->is_string()) return std::unexpected("bad symbol");
    return Expr{Expr::Symbol{s->as_string()}};
  }
  if (const JsonValue* sum = json.find("+")) {
    auto terms = read_expr_list(*sum);
    if (!terms) return std::unexpected(terms.error());
    return Expr{Expr::Sum{std::move(*terms)}};
  }
  if (const JsonValue* product = json.find("*")) {
    auto factors = read_expr_list(*product);
    if (!factors) return std::unexpected(factors.error());
    return Expr{Expr::Product{std::move(*factors)}};
  }
  if (const JsonValue* power = json.find("^")) {
    auto items = read_expr_list(*power);
    if (!items) return std::unexpected(items.error());
    // Without two elements there would be no separate base and exponent to move out. The exponent
    // keeps its node type, so [x, {"q":[1,3]}] gives a Ratio, which eval looks for to use cbrt.
    if (items->size() < 2) return std::unexpected("bad power");
    auto exponent = std::make_unique<Expr>(std::move(items->back()));
    auto base = std::make_unique<Expr>(std::move((*items)[items->size() - 2]));
    return Expr{Expr::Power{std::move(base), std::move(exponent)}};
  }
  if (json.find("f") == nullptr || json.find("a") == nullptr) return std::unexpected("unknown expression node");
  return read_function(json);
}

// An empty array is a valid list here: an empty sum evaluates to 0 and an empty product to 1,
// while read_function refuses it for functions.
std::expected<std::vector<Expr>, std::string> read_expr_list(const JsonValue& json) {
  if (!json.is_array()) return std::unexpected("bad list");
  std::vector<Expr> out;
  out.reserve(json.as_array().size());
  for (const JsonValue& item : json.as_array()) {
    auto e = read_expr(item);
    if (!e) return std::unexpected(e.error());
    out.push_back(std::move(*e));
  }
  return out;
}

}  // namespace tarnek
