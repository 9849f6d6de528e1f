#pragma once
// The expression reader: a formula as a person types it ("2x² + sin**2(x)",
// "[x+1]{x-1}", "3·π") read into a SymExpr, or refused with a message.
//
// Four stages: the text is normalised (typographic symbols spelled out,
// brackets made parentheses, implicit products made explicit), cut into
// tokens by Python's lexical rules, parsed by the grammar of Python
// expressions (keeping in detail only what the reader can convert), and
// converted through the canonical constructors. Only the entry words a
// refusal; the stages fail without a message.
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gmpxx.h>

#include "symbolic/expr.h"

namespace tarnek::symbolic {

// ---------------------------------------------------------------------------
// The entry

// The expression of the text, or the refusal's message.
std::expected<SymExpr, std::string> parse_expression(std::string_view text);

// ---------------------------------------------------------------------------
// Normalisation

// The normalised text, or "the expression is missing or too long".
std::expected<std::string, std::string> normalise_expression(std::string_view text);

// ---------------------------------------------------------------------------
// Tokens

enum class TokenKind : std::uint8_t { Number, Name, String, Op, End };

struct ExprToken {
  TokenKind kind;
  std::string text;  // Number, Name and Op only
};

// The tokens of one logical line, ending in End; none when the text is no
// expression on one logical line.
std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text);

// The lines of a text: cut after each LF, without the LF and a CR before it;
// a last piece without LF when it is not empty.
std::vector<std::string_view> find_split(std::string_view text);

// ---------------------------------------------------------------------------
// Syntax tree

struct ExprNode;
using NodePtr = std::unique_ptr<ExprNode>;

struct IntNode {
  mpz_class value;
};
struct FloatNode {
  double value;
};
// True, False, None, strings, "..." and imaginary literals.
struct ConstantNode {};
struct NameNode {
  std::string name;
};
// op is '+', '-', '*', '/' or '^' (for **).
struct BinOpNode {
  char op;
  NodePtr left, right;
};
struct UnaryNode {
  char op;  // '+' or '-'
  NodePtr operand;
};
struct CallNode {
  std::string name;
  std::vector<NodePtr> args;
  std::uint64_t keyword_size;
};
// Any other well-formed construct, kept only by its size.
struct UnsupportedNode {
  std::uint64_t size;
};

struct ExprNode {
  std::variant<IntNode, FloatNode, ConstantNode, NameNode, BinOpNode, UnaryNode, CallNode, UnsupportedNode> value;
};

// A number literal's value: an integer, a float, or a constant for an
// imaginary literal; none when the literal is malformed.
std::optional<ExprNode> parse_number_literal(std::string_view text);
// The tree of the tokens, or none when they are no Python expression (or nest
// past the nesting budget, far beyond what fits the 300 characters the reader
// accepts, so only a direct caller meets it).
std::optional<ExprNode> parse_tokens(const std::vector<ExprToken>& tokens);
std::uint64_t tree_size(const ExprNode& node);

// ---------------------------------------------------------------------------
// Conversion

// The expression of a tree; `text` is the typed text, for messages.
std::expected<SymExpr, std::string> tree_to_expr(const ExprNode& node, std::string_view text);
// Whether nan or zoo occurs anywhere in x.
bool has_undefined(const SymExpr& x);
// |value| of an expression without symbols that has a float value.
std::optional<double> closed_magnitude(const SymExpr& x);

}  // namespace tarnek::symbolic
