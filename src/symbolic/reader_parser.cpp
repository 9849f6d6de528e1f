// The reader's third stage: the grammar of Python expressions by recursive
// descent. Only literals, names, + - * / **, unary signs and calls of a name
// are kept as nodes; every other construct is reduced to its size at once.
#include "symbolic/reader.h"

#include "runtime/nesting.h"

namespace tarnek::symbolic {

namespace {

using Parsed = std::optional<ExprNode>;

// Evaluates one parse step, leaves the enclosing method with none if it failed, and otherwise
// declares name as the parsed node. It expands to several statements with two declarations, so it
// needs a braced block around it and a fresh name for each use in a scope.
#define PARSE_TRY(name, expr)              \
  Parsed name##_parsed = expr;             \
  if (!name##_parsed) return std::nullopt; \
  ExprNode name = std::move(*name##_parsed)

constexpr std::string_view kKeywords[] = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield",
};

bool is_keyword(std::string_view s) {
  for (std::string_view k : kKeywords)
    if (s == k) return true;
  return false;
}

ExprNode unsupported(std::uint64_t size) { return ExprNode{UnsupportedNode{size}}; }

// Recursive descent over one cursor, i_. A method starts at the first token of its construct, or
// just after the opening bracket when the caller has taken that, and on success leaves i_ behind
// the last token. Nothing steps back: a failing method may leave i_ anywhere, because the failure
// is passed up until the whole parse ends.
class Parser {
 public:
  explicit Parser(const std::vector<ExprToken>& tokens) : t_(tokens) {}

  // Succeeds only when one expression, or a tuple without parentheses, uses up the tokens as far
  // as End. A tuple may finish with a comma and keeps just its size: "x, y" gives 2 + 2 + 2 = 6.
  Parsed expression_list() {
    if (at_end()) return std::nullopt;
    PARSE_TRY(first, named_expr());
    if (!is_op(",")) {
      if (!at_end()) return std::nullopt;
      return first;
    }
    std::uint64_t size = tree_size(first);
    while (is_op(",")) {
      ++i_;
      if (at_end()) break;
      PARSE_TRY(next, named_expr());
      size += tree_size(next);
    }
    if (!at_end()) return std::nullopt;
    return unsupported(size + 2);
  }

 private:
  const ExprToken& peek(std::size_t ahead = 0) const {
    // Looking past the end yields the last token, which parse_tokens has checked to be End. The
    // list must not be empty, or size() - 1 would wrap around.
    const std::size_t k = std::min(i_ + ahead, t_.size() - 1);
    return t_[k];
  }
  bool at_end() const { return peek().kind == TokenKind::End; }
  bool is_op(std::string_view s, std::size_t ahead = 0) const {
    return peek(ahead).kind == TokenKind::Op && peek(ahead).text == s;
  }
  bool is_kw(std::string_view s, std::size_t ahead = 0) const {
    return peek(ahead).kind == TokenKind::Name && peek(ahead).text == s;
  }
  bool take_op(std::string_view s) {
    if (!is_op(s)) return false;
    ++i_;
    return true;
  }
  bool take_kw(std::string_view s) {
    if (!is_kw(s)) return false;
    ++i_;
    return true;
  }

  Parsed named_expr() {
    if (take_op("*")) {
      PARSE_TRY(e, bitor_expr());
      return unsupported(tree_size(e) + 2);
    }
    PARSE_TRY(e, test());
    if (take_op(":=")) {
      PARSE_TRY(v, test());
      return unsupported(tree_size(e) + tree_size(v) + 1);
    }
    return e;
  }

  // Every function of the grammar that the recursion passes through holds a
  // nesting level (test, the six operator levels, factor), so that a level
  // stands for a bounded amount of stack; a nesting past the budget fails the
  // parse.
  Parsed test() {
    NestingLevel level;
    if (level.refused()) return std::nullopt;
    if (take_kw("lambda")) {
      std::uint64_t names = 0;
      // The parameter list is skimmed, not parsed. End is not among the accepted tokens, so a
      // lambda without ":" fails here instead of looping. "lambda x: x" has size 2 + 2 * 1 + 2 =
      // 6.
      while (!is_op(":")) {
        const ExprToken& tok = peek();
        if (tok.kind == TokenKind::Name && !is_keyword(tok.text)) {
          ++names;
        } else if (!(is_op(",") || is_op("*") || is_op("/") || is_op("=") || is_op("**"))) {
          return std::nullopt;
        }
        ++i_;
      }
      ++i_;
      PARSE_TRY(body, test());
      return unsupported(tree_size(body) + 2 * names + 2);
    }
    PARSE_TRY(e, or_test());
    if (take_kw("if")) {
      // The condition is read one level below test, so it cannot swallow an "if" of its own, while
      // the else branch is a full test. "a if b else c if d else e" therefore nests to the right.
      PARSE_TRY(condition, or_test());
      if (!take_kw("else")) return std::nullopt;
      PARSE_TRY(other, test());
      return unsupported(tree_size(e) + tree_size(condition) + tree_size(other) + 1);
    }
    return e;
  }

  Parsed or_test() { return bool_chain("or", &Parser::and_test); }
  Parsed and_test() { return bool_chain("and", &Parser::not_test); }

  // Reads a run of one keyword as a single flat construct, so "a or b or c" has size 2 + 2 + 2 + 2
  // = 8 rather than two nested pairs. A lone operand passes through unchanged, which is how
  // ordinary arithmetic gets through these levels without losing its nodes.
  Parsed bool_chain(std::string_view keyword, Parsed (Parser::*operand)()) {
    PARSE_TRY(first, (this->*operand)());
    if (!is_kw(keyword)) return first;
    std::uint64_t size = tree_size(first);
    while (take_kw(keyword)) {
      PARSE_TRY(next, (this->*operand)());
      size += tree_size(next);
    }
    return unsupported(size + 2);
  }

  Parsed not_test() {
    if (take_kw("not")) {
      // not_test calls itself directly, without going through test or factor, so a run of "not"
      // has to take its own nesting levels. The plain path to comparison takes none here.
      NestingLevel level;
      if (level.refused()) return std::nullopt;
      PARSE_TRY(e, not_test());
      return unsupported(tree_size(e) + 2);
    }
    return comparison();
  }

  // Consumes a comparison operator; false when none follows, none (a
  // failed parse) for a "not" without "in".
  std::optional<bool> comparison_operator() {
    for (std::string_view o : {"==", "!=", "<=", ">=", "<", ">"})
      if (take_op(o)) return true;
    if (take_kw("in")) return true;
    // A "not" after a complete operand can only begin "not in". The word is already consumed when
    // "in" turns out to be absent, so the answer must be a failed parse and not "no operator".
    if (take_kw("not")) {
      if (!take_kw("in")) return std::nullopt;
      return true;
    }
    if (take_kw("is")) {
      // The result is ignored on purpose: "is" and "is not" each count as one operator. Left in
      // place, the "not" would reach bitor_expr, which refuses keywords.
      take_kw("not");
      return true;
    }
    return false;
  }

  // A chain such as "a < b < c" is one construct, with size 6 for the operands, 2 for the
  // operators and 1 more, 9 in all. Without an operator the operand is returned as it is.
  Parsed comparison() {
    PARSE_TRY(first, bitor_expr());
    std::uint64_t size = tree_size(first), operators = 0;
    while (true) {
      std::optional<bool> op = comparison_operator();
      if (!op) return std::nullopt;
      if (!*op) break;
      ++operators;
      PARSE_TRY(next, bitor_expr());
      size += tree_size(next);
    }
    if (operators == 0) return first;
    return unsupported(size + operators + 1);
  }

  // A chain of operators builds its tree one level deeper per operator, so
  // the level deepens by one per operator while the chain is read.
  Parsed binary_level(std::initializer_list<std::string_view> ops, Parsed (Parser::*operand)()) {
    NestingLevel level;
    if (level.refused()) return std::nullopt;
    PARSE_TRY(left, (this->*operand)());
    while (peek().kind == TokenKind::Op) {
      std::string_view found;
      for (std::string_view o : ops)
        if (peek().text == o) found = o;
      // An operator of another level, a closing bracket or a comma ends the chain and stays unread
      // for the caller.
      if (found.empty()) break;
      ++i_;
      if (!level.deepen()) return std::nullopt;
      PARSE_TRY(right, (this->*operand)());
      // Only these four operators keep a node. "//", "%", "@", the shifts and the bit operators
      // shrink to a size, and so a bitwise "^" is never confused with the '^' that factor stores
      // for a power. Folding into left groups from the left: "x-y-z" becomes (x-y)-z.
      if (found.size() == 1 && std::string_view("*+-/").find(found[0]) != std::string_view::npos) {
        left = ExprNode{BinOpNode{found[0], std::make_unique<ExprNode>(std::move(left)),
                                  std::make_unique<ExprNode>(std::move(right))}};
      } else {
        left = unsupported(tree_size(left) + tree_size(right) + 2);
      }
    }
    return left;
  }

  Parsed bitor_expr() { return binary_level({"|"}, &Parser::bitxor_expr); }
  Parsed bitxor_expr() { return binary_level({"^"}, &Parser::bitand_expr); }
  Parsed bitand_expr() { return binary_level({"&"}, &Parser::shift_expr); }
  Parsed shift_expr() { return binary_level({"<<", ">>"}, &Parser::arith_expr); }
  Parsed arith_expr() { return binary_level({"+", "-"}, &Parser::term); }
  Parsed term() { return binary_level({"*", "/", "//", "%", "@"}, &Parser::factor); }

  // A sign applies to a whole factor, so "-x**2" is -(x**2). The exponent is read by factor as
  // well, which allows "2**-1" and groups powers from the right: "2**3**2" is 2**(3**2), that is
  // 2**9.
  Parsed factor() {
    NestingLevel level;
    if (level.refused()) return std::nullopt;
    if (is_op("+") || is_op("-")) {
      const char op = peek().text[0];
      ++i_;
      PARSE_TRY(operand, factor());
      return ExprNode{UnaryNode{op, std::make_unique<ExprNode>(std::move(operand))}};
    }
    if (take_op("~")) {
      PARSE_TRY(operand, factor());
      return unsupported(tree_size(operand) + 2);
    }
    if (is_kw("await")) return std::nullopt;
    PARSE_TRY(base, primary());
    if (take_op("**")) {
      PARSE_TRY(exponent, factor());
      return ExprNode{
          BinOpNode{'^', std::make_unique<ExprNode>(std::move(base)), std::make_unique<ExprNode>(std::move(exponent))}};
    }
    return base;
  }

  // Entered with the element already read and "for" as the current token; the closing bracket is
  // left to the caller. "x for x in y" has size 2 + 1 + 2 + 2 + 1 = 8.
  Parsed comprehension(const ExprNode& element) {
    std::uint64_t size = tree_size(element) + 1;
    while (take_kw("for")) {
      // The target is read below the comparison level, since comparison would take the "in" as its
      // own operator. For the same reason the iterable and the conditions use or_test, which
      // leaves a following "if" alone.
      PARSE_TRY(target, bitor_expr());
      if (!take_kw("in")) return std::nullopt;
      PARSE_TRY(iterable, or_test());
      size += tree_size(target) + tree_size(iterable) + 1;
      while (take_kw("if")) {
        PARSE_TRY(condition, or_test());
        size += tree_size(condition);
      }
    }
    return unsupported(size);
  }

  // Runs after "(" has been taken. A single expression comes back without a trace of its
  // parentheses, so "(x)" and "x" give the same tree. "()" has size 2, and "(x,)" is a tuple of
  // size 2 + 2 = 4.
  Parsed parenthesis() {
    if (take_op(")")) return unsupported(2);
    PARSE_TRY(e, named_expr());
    if (is_kw("for")) {
      PARSE_TRY(c, comprehension(e));
      if (!take_op(")")) return std::nullopt;
      return c;
    }
    if (take_op(")")) return e;
    std::uint64_t size = tree_size(e);
    while (take_op(",")) {
      if (is_op(")")) break;
      PARSE_TRY(next, named_expr());
      size += tree_size(next);
    }
    if (!take_op(")")) return std::nullopt;
    return unsupported(size + 2);
  }

  // Runs after "[" has been taken. normalise_expression turns square brackets and braces into
  // parentheses, so this method, dict_or_set_display and subscript serve token lists made from
  // text that skipped that stage.
  Parsed list_display() {
    std::uint64_t size = 0;
    while (!is_op("]")) {
      PARSE_TRY(e, named_expr());
      if (is_kw("for")) {
        PARSE_TRY(c, comprehension(e));
        size += tree_size(c);
        break;
      }
      size += tree_size(e);
      if (is_op("]")) break;
      if (!take_op(",")) return std::nullopt;
    }
    if (!take_op("]")) return std::nullopt;
    return unsupported(size + 2);
  }

  Parsed dict_or_set_display() {
    std::uint64_t size = 0;
    while (!is_op("}")) {
      take_op("**");
      PARSE_TRY(key, named_expr());
      // Stays empty for a set element; a ":" after the key fills it. "{x: y}" has size 2 + 2 + 1 =
      // 5.
      std::optional<ExprNode> value;
      if (take_op(":")) {
        PARSE_TRY(v, test());
        value = std::move(v);
      }
      if (is_kw("for")) {
        // The last element read becomes the comprehension's element.
        if (value) size += tree_size(key);
        PARSE_TRY(c, comprehension(value ? *value : key));
        size += tree_size(c);
        break;
      }
      size += tree_size(key) + (value ? tree_size(*value) : 0);
      if (is_op("}")) break;
      if (!take_op(",")) return std::nullopt;
    }
    if (!take_op("}")) return std::nullopt;
    return unsupported(size + 1);
  }

  Parsed atom() {
    const ExprToken& tok = peek();
    switch (tok.kind) {
      case TokenKind::Name:
        ++i_;
        // These three are in kKeywords too, so they must be recognised before the keyword test
        // refuses them.
        if (tok.text == "True" || tok.text == "False" || tok.text == "None") return ExprNode{ConstantNode{}};
        if (is_keyword(tok.text)) return std::nullopt;
        return ExprNode{NameNode{tok.text}};
      case TokenKind::String:
        while (peek().kind == TokenKind::String) ++i_;
        return ExprNode{ConstantNode{}};
      case TokenKind::Number:
        ++i_;
        return parse_number_literal(tok.text);
      case TokenKind::Op:
        // The bracket is stepped over before the dispatch because the methods below expect to
        // start behind it. tok stays valid, as it refers into the token list and not to the
        // cursor.
        ++i_;
        if (tok.text == "...") return ExprNode{ConstantNode{}};
        if (tok.text == "(") return parenthesis();
        if (tok.text == "[") return list_display();
        if (tok.text == "{") return dict_or_set_display();
        return std::nullopt;
      case TokenKind::End:
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Runs after "(" has been taken and consumes the ")". Positional arguments are kept as nodes,
  // keyword arguments only as keyword_size. Whatever goes into extra (starred arguments and
  // generators) has no place in a CallNode and makes the whole call unsupported.
  Parsed call(ExprNode callee) {
    std::uint64_t keyword_size = 0, extra = 0, positional_size = 0;
    bool positional_closed = false;
    std::vector<NodePtr> args;
    while (!is_op(")")) {
      // Two tokens are needed to tell a keyword argument from an expression that starts with a
      // name. "==" is a token of its own, so "f(x==y)" still has a positional argument.
      if (peek().kind == TokenKind::Name && is_op("=", 1)) {
        i_ += 2;
        PARSE_TRY(v, test());
        keyword_size += tree_size(v) + 1;
        positional_closed = true;
      } else if (take_op("*")) {
        PARSE_TRY(v, test());
        extra += tree_size(v) + 2;
      } else if (take_op("**")) {
        PARSE_TRY(v, test());
        extra += tree_size(v) + 1;
        positional_closed = true;
      } else {
        PARSE_TRY(v, test());
        if (is_kw("for")) {
          PARSE_TRY(c, comprehension(v));
          extra += tree_size(c);
        } else {
          // A plain argument may not follow a keyword or "**" argument: "f(a=1, 2)" is refused.
          if (positional_closed) return std::nullopt;
          positional_size += tree_size(v);
          args.push_back(std::make_unique<ExprNode>(std::move(v)));
        }
      }
      if (is_op(")")) break;
      if (!take_op(",")) return std::nullopt;
    }
    ++i_;  // ")"
    // "f(x, a=1)" becomes a CallNode with one argument and keyword_size 1 + 1 = 2. A callee that
    // is not a bare name, as in "f(x)(y)", falls through to the unsupported result.
    if (extra == 0 && std::holds_alternative<NameNode>(callee.value))
      return ExprNode{CallNode{std::get<NameNode>(callee.value).name, std::move(args), keyword_size}};
    return unsupported(keyword_size + extra + positional_size + tree_size(callee) + 1);
  }

  // Runs after "[" has been taken. Slice bounds may be left out, and a slice adds one however many
  // colons it has: "x[1:2]" has size 2 + 2 + 1 + 1 + 1 = 7.
  Parsed subscript(const ExprNode& target) {
    std::uint64_t size = tree_size(target) + 2;
    while (!is_op("]")) {
      if (!is_op(":")) {
        PARSE_TRY(v, test());
        size += tree_size(v);
      }
      bool sliced = false;
      while (take_op(":")) {
        sliced = true;
        if (!is_op(",") && !is_op(":") && !is_op("]")) {
          PARSE_TRY(v, test());
          size += tree_size(v);
        }
      }
      if (sliced) ++size;
      if (is_op("]")) break;
      if (!take_op(",")) return std::nullopt;
    }
    ++i_;  // "]"
    return unsupported(size);
  }

  Parsed primary() {
    PARSE_TRY(e, atom());
    while (true) {
      if (take_op("(")) {
        // call consumes the node moved out of e, so e must be filled again before the loop goes
        // round.
        PARSE_TRY(c, call(std::move(e)));
        e = std::move(c);
      } else if (take_op("[")) {
        PARSE_TRY(s, subscript(e));
        e = std::move(s);
      } else if (take_op(".")) {
        const ExprToken& name = peek();
        if (name.kind != TokenKind::Name || is_keyword(name.text)) return std::nullopt;
        ++i_;
        // An attribute is no longer a NameNode, so a call that follows, as in "x.y(z)", comes out
        // as unsupported.
        e = unsupported(tree_size(e) + 2);
      } else {
        return e;
      }
    }
  }

  // Held by reference, so the token list must outlive the parser.
  const std::vector<ExprToken>& t_;
  std::size_t i_ = 0;
};

#undef PARSE_TRY

}  // namespace

// Adds up the tree recursively, with the sizes the parser gave to reduced constructs taken as they
// are. "2*x+1" gives (1 + 2 + 2) + 1 + 2 = 8. The 3 of a call is the name's 2 plus 1, in line with
// the sum in Parser::call. Child pointers must not be null.
std::uint64_t tree_size(const ExprNode& node) {
  struct Size {
    std::uint64_t operator()(const IntNode&) const { return 1; }
    std::uint64_t operator()(const FloatNode&) const { return 1; }
    std::uint64_t operator()(const ConstantNode&) const { return 1; }
    std::uint64_t operator()(const NameNode&) const { return 2; }
    std::uint64_t operator()(const BinOpNode& b) const { return tree_size(*b.left) + tree_size(*b.right) + 2; }
    std::uint64_t operator()(const UnaryNode& u) const { return tree_size(*u.operand) + 2; }
    std::uint64_t operator()(const CallNode& c) const {
      std::uint64_t s = 3 + c.keyword_size;
      for (const NodePtr& a : c.args) s += tree_size(*a);
      return s;
    }
    std::uint64_t operator()(const UnsupportedNode& u) const { return u.size; }
  };
  return std::visit(Size{}, node.value);
}

std::optional<ExprNode> parse_tokens(const std::vector<ExprToken>& tokens) {
  // The closing End is what peek clamps to and what stops the parser's loops, so a list without it
  // is refused before a Parser exists.
  if (tokens.empty() || tokens.back().kind != TokenKind::End) return std::nullopt;
  return Parser(tokens).expression_list();
}

}  // namespace tarnek::symbolic
