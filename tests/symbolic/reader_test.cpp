/*
 * Follows a typed formula through the reader one stage at a time. normalise_expression rewrites
 * loose notation into explicit operators, tokenize_expression cuts text into tokens, parse_tokens
 * builds a tree of ExprNode values, and tree_to_expr turns such a tree into a symbolic expression.
 * parse_expression is the entry point that takes typed text directly to an expression or an error
 * message. Small helpers flatten the outcome of a stage into a string, so that one table can
 * expect successes and refusals alike. The closing tests stress the reader with extreme nesting
 * and random input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "runtime/on_stack.h"
#include "runtime/text.h"
#include "symbolic/print.h"
#include "symbolic/reader.h"

namespace tarnek::symbolic {
namespace {

// The normalised text, or "! message".
std::string normalised(std::string_view text) {
  auto r = normalise_expression(text);
  // The "! " prefix keeps errors apart from results in a shared string type, and the limits test
  // relies on it when it looks at the first character.
  return r ? *r : "! " + r.error();
}

// Normalisation works on text alone and does not judge whether the formula makes sense, so ") ("
// simply gains a star. Runs of letters are split into single-letter factors, as in xyz, unless
// they are kept as a name, as with theta, sinx and pie. A function name before a parenthesis stays
// a call, whereas e(x) and x(x+1) become products. Spaces matter: "2 x" gains a star, but "x (2)"
// is left unchanged and is refused later by the reader.
TEST(ReaderNormalisation, WorkedExamples) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  // A power written between a function and its argument moves outside the call: sin**2(x) becomes
  // (sin(x))**2. That needs the closing parenthesis, so in "sin**2(x" the power stays in place and
  // only a star is inserted. In the row with five such powers the first four are moved, and the
  // fifth just gains a star.
  const Case cases[] = {
      {"x^2", "x**2"},
      {"2\u00B7x", "2*x"},
      {"2\u00D7x", "2*x"},
      {"\u2212x", "-x"},
      {"x\u00B2+y\u00B3", "x**2+y**3"},
      {"2\u03C0", "2*pi"},
      {"[x+1]{x-1}", "(x+1)*(x-1)"},
      {"sin**2(x)+1", "(sin(x))**2+1"},
      {"cos ** 3 (2x)", "(cos(2*x))**3"},
      {"xyz", "x*y*z"},
      {"2xy(x+1)", "2*x*y*(x+1)"},
      {"x(x+1)", "x*(x+1)"},
      {"exp(x)", "exp(x)"},
      {"ln(x)", "ln(x)"},
      {"text", "t*e*x*t"},
      {"theta", "theta"},
      {"\u03B8", "theta"},
      {"x_1", "x_1"},
      {"sinx", "sinx"},
      {"2e3x", "2e3*x"},
      {"(x)2", "(x)*2"},
      {"  x + 1  ", "x + 1"},
      {"e(x)", "e*(x)"},
      {"pi(2)", "pi*(2)"},
      {"x (2)", "x (2)"},
      {"2 e3", "2 e3"},
      {"2 x", "2*x"},
      {") (", ")*("},
      {"sinh**2(x)", "(sinh(x))**2"},
      {"sin**2(x", "sin**2*(x"},
      {"arcsin**2(x)cos(x)", "(arcsin(x))**2*cos(x)"},
      {"sin**2(x)+cos**2(x)+tan**2(x)+sec**2(x)+csc**2(x)",
       "(sin(x))**2+(cos(x))**2+(tan(x))**2+(sec(x))**2+csc**2*(x)"},
      {"ee", "e*e"},
      {"pie", "pie"},
      {"2(3)", "2*(3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalised(c.typed), c.expected) << c.typed;
}

TEST(ReaderNormalisation, Limits) {
  const std::string at_limit = "x" + std::string(298, ' ') + "x";  // 300 characters
  EXPECT_EQ(normalised(at_limit), "x" + std::string(298, ' ') + "x");
  // Length is measured before the surrounding blanks are trimmed: these 301 characters are refused
  // although only "x" would remain.
  EXPECT_EQ(normalised("x" + std::string(300, ' ')), "! the expression is missing or too long");
  EXPECT_EQ(normalised(""), "! the expression is missing or too long");
  // Text made up of blanks counts as missing, and the wide space U+3000 is a blank too.
  EXPECT_EQ(normalised(" \t\n\u3000"), "! the expression is missing or too long");
  // Characters, not bytes: 300 pi signs are read, 301 are not.
  std::string pis;
  for (int i = 0; i < 300; ++i) pis += "\u03C0";
  // Each pi sign takes two bytes in UTF-8, so this accepted text is 600 bytes long.
  EXPECT_NE(normalised(pis).front(), '!');
  EXPECT_EQ(normalised(pis + "\u03C0"), "! the expression is missing or too long");
}

// "Name x, Op +, Number 1, End", or "fails".
std::string tokens(std::string_view text) {
  auto t = tokenize_expression(text);
  if (!t) return "fails";
  std::string out;
  for (const ExprToken& k : *t) {
    if (!out.empty()) out += ", ";
    switch (k.kind) {
      case TokenKind::Number:
        out += "Number " + k.text;
        break;
      case TokenKind::Name:
        out += "Name " + k.text;
        break;
      case TokenKind::String:
        // The text of a string token is left out, so rows with prefixes, triple quotes or escapes
        // check just where the literal ends.
        out += "String";
        break;
      case TokenKind::Op:
        out += "Op " + k.text;
        break;
      case TokenKind::End:
        out += "End";
        break;
    }
  }
  return out;
}

// A line break ends the formula, and more content after it is a failure. It is harmless inside
// brackets, after a backslash, or when only blanks and comments follow.
TEST(ReaderTokens, Lexing) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // In 0x1e+5 the e is a hex digit, so the plus is an operator, while 1e+5 is a single number.
  // Brackets are checked by depth and not by kind: "((" ends unclosed and ")(" closes before
  // opening, so both fail, but "(]" balances and passes this stage.
  const Case cases[] = {
      {"x+1 # note", "Name x, Op +, Number 1, End"},
      {"x+1\n# comment\n", "Name x, Op +, Number 1, End"},
      {"x+1\n  \n", "Name x, Op +, Number 1, End"},
      {"x+1\ny", "fails"},
      {"x+1\r\ny", "fails"},
      {"(x +\n1)", "Op (, Name x, Op +, Number 1, Op ), End"},
      {"x +\\\n1", "Name x, Op +, Number 1, End"},
      {"x +\\\r\n1", "fails"},
      {"x \\ 1", "fails"},
      {"1e+5", "Number 1e+5, End"},
      {"0x1e+5", "Number 0x1e, Op +, Number 5, End"},
      {"0X1E+5", "Number 0X1E, Op +, Number 5, End"},
      {".5", "Number .5, End"},
      {".", "Op ., End"},
      {"...", "Op ..., End"},
      {"x**=2", "Name x, Op **=, Number 2, End"},
      {"a//b", "Name a, Op //, Name b, End"},
      {"x->y", "Name x, Op ->, Name y, End"},
      {"rb'x' + 1", "String, Op +, Number 1, End"},
      {"abc'x'", "Name abc, String, End"},
      {"f\"a\"", "String, End"},
      {"'''a'b'''", "String, End"},
      {"'''ab", "fails"},
      {"'a\\'b'", "String, End"},
      {"'ab", "fails"},
      {"'a\nb'", "fails"},
      {"\u00E9t\u00E9 + x\u00B2", "Name \u00E9t\u00E9, Op +, Name x\u00B2, End"},
      {"x \u2192 y", "fails"},
      {"x ! y", "fails"},
      {"$x", "fails"},
      {")(", "fails"},
      {"((", "fails"},
      {"(]", "Op (, Op ], End"},
      {"x # only a comment", "Name x, End"},
      {"", "End"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << c.text;
  // The pieces are "a", "b", "" and "c": the pair \r\n counts as one break, and the blank line is
  // kept as an empty piece. A break at the very end adds no further piece, as the last check
  // shows.
  ASSERT_EQ(find_split("a\nb\r\n\nc").size(), 4u);
  EXPECT_EQ(find_split("a\nb\r\n\nc")[1], "b");
  EXPECT_EQ(find_split("a\n").size(), 1u);
}

// Describes a literal by the kind of node it produced. Imaginary numbers such as 2j hold neither
// an integer nor a float, so they fall through to "constant".
std::string literal(std::string_view text) {
  std::optional<ExprNode> n = parse_number_literal(text);
  if (!n) return "fails";
  if (auto* i = std::get_if<IntNode>(&n->value)) return "int " + i->value.get_str();
  if (auto* f = std::get_if<FloatNode>(&n->value)) return "float " + float_repr(f->value);
  return "constant";
}

// Integers keep every digit, however long, while floats follow double range: 1e400 becomes inf and
// 1e-400 becomes 0.0. Leading zeros are refused in 007 but accepted when all digits are zero. An
// underscore may follow a base prefix, as in 0x_1f, but may not be doubled or end an integer.
TEST(ReaderTokens, NumberLiterals) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"0xFF", "int 255"},
      {"0o17", "int 15"},
      {"0b101", "int 5"},
      {"1_000", "int 1000"},
      {"0x_1f", "int 31"},
      {"0x", "fails"},
      {"0b102", "fails"},
      {"0o8", "fails"},
      {"1__0", "fails"},
      {"1_", "fails"},
      {"_1", "fails"},
      {"007", "fails"},
      {"00", "int 0"},
      {"0", "int 0"},
      {"1.5E-3", "float 0.0015"},
      {"1e5", "float 100000.0"},
      {"1.", "float 1.0"},
      {"1e", "fails"},
      {"1e+", "fails"},
      {"1..2", "fails"},
      {"2j", "constant"},
      {"1.5J", "constant"},
      {"1e400", "float inf"},
      {"1e-400", "float 0.0"},
      {"0e999999999999", "float 0.0"},
      {"12345678901234567890123", "int 12345678901234567890123"},
      {"1.2.3", "fails"},
      {"1e5.0", "fails"},
      {"9x", "fails"},
      {"1_e5", "float 100000.0"},
      {"0x1e", "int 30"},
      {"123j5", "fails"},
      {"jj", "fails"},
  };
  for (const Case& c : cases) EXPECT_EQ(literal(c.text), c.expected) << c.text;
}

// Writes a tree in prefix form so that grouping is visible: x + y*z becomes (+ x (* y z)). Unary
// operators carry a "u" to tell them from binary ones. Calls add the size of their keyword
// arguments, and unsupported syntax shows as U with its size, because its structure is not kept.
// It recurses once per level, which suits the short formulas in the table.
std::string shape(const ExprNode& node) {
  struct Show {
    std::string operator()(const IntNode& n) const { return n.value.get_str(); }
    std::string operator()(const FloatNode& n) const { return float_repr(n.value); }
    std::string operator()(const ConstantNode&) const { return "C"; }
    std::string operator()(const NameNode& n) const { return n.name; }
    std::string operator()(const BinOpNode& n) const {
      return std::string("(") + n.op + " " + shape(*n.left) + " " + shape(*n.right) + ")";
    }
    std::string operator()(const UnaryNode& n) const {
      return std::string("(u") + n.op + " " + shape(*n.operand) + ")";
    }
    std::string operator()(const CallNode& n) const {
      std::string s = n.name + "(";
      for (std::size_t i = 0; i < n.args.size(); ++i) s += (i ? ", " : "") + shape(*n.args[i]);
      return s + "; kw " + std::to_string(n.keyword_size) + ")";
    }
    std::string operator()(const UnsupportedNode& n) const { return "U" + std::to_string(n.size); }
  };
  return std::visit(Show{}, node.value);
}

// "shape, size N" or "fails".
std::string parsed(std::string_view text) {
  auto t = tokenize_expression(text);
  // A separate word from "fails" shows which stage refused the text: "(x" never gets past the
  // tokenizer, while "x y" has valid tokens but no parse.
  if (!t) return "no tokens";
  auto n = parse_tokens(*t);
  if (!n) return "fails";
  return shape(*n) + ", size " + std::to_string(tree_size(*n));
}

// Sizes measure complexity: a name counts 2, a number 1, and a unary or binary operator adds 2 to
// its operands. So x + y*z is 2 + 2 + (2 + 2 + 2) = 10. Plain parentheses add nothing, which is
// why (x) is still 2.
TEST(ReaderParser, TreesAndSizes) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Syntax the reader will not evaluate, such as comparisons, lists or lambdas, still parses into
  // a node with a size. That lets the entry point report unsupported syntax instead of an
  // unreadable formula. The first rows fix precedence: power binds tighter than a leading minus
  // and groups to the right, while subtraction groups to the left.
  const Case cases[] = {
      {"x + y*z", "(+ x (* y z)), size 10"},
      {"(x+y)*z", "(* (+ x y) z), size 10"},
      {"x - y - z", "(- (- x y) z), size 10"},
      {"-x**2", "(u- (^ x 2)), size 7"},
      {"x**-1", "(^ x (u- 1)), size 7"},
      {"2**3**2", "(^ 2 (^ 3 2)), size 7"},
      {"+x", "(u+ x), size 4"},
      {"1.5", "1.5, size 1"},
      {"x < y", "U6, size 6"},
      {"x < y <= z", "U9, size 9"},
      {"x not in y", "U6, size 6"},
      {"x is not y", "U6, size 6"},
      {"x if y else z", "U7, size 7"},
      {"lambda t: t", "U6, size 6"},
      {"lambda: 0", "U3, size 3"},
      {"[x, y]", "U6, size 6"},
      {"[x, y,]", "U6, size 6"},
      {"[]", "U2, size 2"},
      {"[x for x in y]", "U10, size 10"},
      {"{x: y}", "U5, size 5"},
      {"{x, y}", "U5, size 5"},
      {"{**a, x: 1}", "U6, size 6"},
      {"{x: y for x in z}", "U11, size 11"},
      {"x[1:2]", "U7, size 7"},
      {"x[1]", "U5, size 5"},
      {"x[:]", "U5, size 5"},
      {"x[]", "U4, size 4"},
      {"x[1, 2:3]", "U8, size 8"},
      {"x.y", "U4, size 4"},
      {"x // y", "U6, size 6"},
      {"x % y", "U6, size 6"},
      {"x @ y", "U6, size 6"},
      {"x | y", "U6, size 6"},
      {"x ^ y", "U6, size 6"},
      {"x & y", "U6, size 6"},
      {"x << 1", "U5, size 5"},
      {"~x", "U4, size 4"},
      {"not x and x or y", "U12, size 12"},
      {"f(x, k=1)", "f(x; kw 2), size 7"},
      {"f()", "f(; kw 0), size 3"},
      {"f(*a)", "U7, size 7"},
      {"f(**a)", "U6, size 6"},
      {"f(x for x in y)", "U11, size 11"},
      {"(f)(x)", "f(x; kw 0), size 5"},
      {"f(x)(y)", "U8, size 8"},
      {"a.b(x)", "U7, size 7"},
      {"x, y", "U6, size 6"},
      {"(x, y)", "U6, size 6"},
      {"(x)", "x, size 2"},
      {"()", "U2, size 2"},
      {"(x,)", "U4, size 4"},
      {"x,", "U4, size 4"},
      {"*x", "U4, size 4"},
      {"(y := 2)", "U4, size 4"},
      {"True", "C, size 1"},
      {"'a' 'b'", "C, size 1"},
      {"...", "C, size 1"},
      {"2j", "C, size 1"},
      {"x y", "fails"},
      {"(", "no tokens"},
      {"(x", "no tokens"},
      {"f(k=1, x)", "fails"},
      {"f(**a, x)", "fails"},
      {"f(*a, x)", "U9, size 9"},
      {"x not y", "fails"},
      {"await x", "fails"},
      {"if", "fails"},
      {"x if y", "fails"},
      {"x for", "fails"},
      {"lambda 1: x", "fails"},
      {"x.1", "fails"},
      {"x.if", "fails"},
      {"", "fails"},
      {"1..2", "fails"},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

// A formula nested far deeper than a typed text can be is refused, not a
// stack overflow, at every stage that can be called with it, on the workers'
// stack and on the main thread's.
TEST(ReaderParser, DeepNesting) {
  const auto repeat = [](std::string_view chunk, std::size_t n) {
    std::string s;
    s.reserve(chunk.size() * n);
    for (std::size_t i = 0; i < n; ++i) s += chunk;
    return s;
  };
  struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> text;
  };
  // Each shape drives the grammar down a different path. Brackets, signs, powers and calls nest by
  // themselves, whereas sums and products look flat as text but form a tree that deepens with
  // every operator.
  const Shape shapes[] = {
      {"parentheses", [&](std::size_t n) { return repeat("(", n) + "x" + repeat(")", n); }},
      {"brackets", [&](std::size_t n) { return repeat("[", n) + "x" + repeat("]", n); }},
      {"unary minus", [&](std::size_t n) { return repeat("-", n) + "x"; }},
      {"power tower", [&](std::size_t n) { return "x" + repeat("**x", n); }},
      {"sum chain", [&](std::size_t n) { return "x" + repeat("+x", n); }},
      {"product chain", [&](std::size_t n) { return "x" + repeat("*x", n); }},
      {"nested calls", [&](std::size_t n) { return repeat("sin(", n) + "x" + repeat(")", n); }},
  };
  for (const test_support::StackSize& stack : test_support::kStacks) {
    test_support::run_on_stack(stack.bytes, [&] {
      for (const Shape& shape : shapes) {
        for (std::size_t n : {10000, 100000, 1000000}) {
          SCOPED_TRACE(std::string(stack.name) + ", " + shape.name + " " + std::to_string(n));
          const std::string text = shape.text(n);
          // The entry point stops at the length check, so this line does not reach the deeper
          // stages. They are therefore called directly below with the same text.
          EXPECT_EQ(parse_expression(text).error(), "the expression is missing or too long");
          const auto tokens = tokenize_expression(text);
          // Tokens form a flat list, so depth is no obstacle here and the refusal has to come from
          // the parser.
          ASSERT_TRUE(tokens.has_value());
          EXPECT_FALSE(parse_tokens(*tokens).has_value());
        }
      }
      // A chain well within the budget is read, converted and dropped.
      const auto chain = parse_tokens(*tokenize_expression("x" + repeat("+x", 1000)));
      ASSERT_TRUE(chain.has_value());
      // There are 1001 names of size 2 and 1000 additions of size 2: 2002 + 2000 = 4002.
      EXPECT_EQ(tree_size(*chain), 4002u);
      EXPECT_EQ(print_expr(*tree_to_expr(*chain, "x+x")), "1001*x");
    });
  }
  // Within the reader's 300 characters the nesting is read.
  const std::string fits = std::string(149, '(') + "x" + std::string(149, ')');
  // The text has 149 + 1 + 149 = 299 characters, and since parentheses add no size, the tree is as
  // small as for a lone x.
  EXPECT_EQ(print_expr(*parse_expression(fits)), "x");
  // Each sign adds 2 to the 2 of x: 78 signs give 158, which is accepted, and 79 give 160, which
  // is too complex. The even number of signs cancels to x.
  EXPECT_EQ(print_expr(*parse_expression(std::string(78, '-') + "x")), "x");
  EXPECT_EQ(parse_expression(std::string(79, '-') + "x").error(), "the expression is too complex");
}

// The printed expression, or "! message".
std::string read(std::string_view text) {
  auto r = parse_expression(text);
  return r ? print_expr(*r) : "! " + r.error();
}

TEST(ReaderEntry, TypedFormulas) {
  // These chains sit on both sides of the complexity limit. Forty names and 39 additions make 80 +
  // 78 = 158, and a forty-first name makes 162. With numbers of size 1, 53 terms make 53 + 104 =
  // 157 and 54 make 160.
  std::string forty, forty_one, sum53, sum54;
  for (int i = 0; i < 41; ++i) {
    if (i < 40) forty += i ? "+x" : "x";
    forty_one += i ? "+x" : "x";
  }
  for (int i = 0; i < 54; ++i) {
    if (i < 53) sum53 += i ? "+1" : "1";
    sum54 += i ? "+1" : "1";
  }
  struct Case {
    std::string typed;
    std::string expected;
  };
  // Decimals are read exactly, so 0.1 is 1/10 and 2.5e-3x is x/400. The exponent limit applies to
  // the value after evaluation: 8*8 is 64 and passes, pi*30 is about 94 and does not. A divisor is
  // simplified first, so 1/(x-x) counts as division by zero while 1/(x-y) is fine. A result of zoo
  // is reported as undefined, not returned. Some messages reflect normalisation: 2j is read as
  // 2*j, so the complaint is about the name j.
  const std::vector<Case> cases = {
      {"2x + 1", "2*x + 1"},
      {"x\u00B7y", "x*y"},
      {"3(x+1)", "3*x + 3"},
      {"sin**2(x)", "sin(x)**2"},
      {"x\u00B2", "x**2"},
      {"x^2 - 3x + 2", "x**2 - 3*x + 2"},
      {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
      {"e^x", "exp(x)"},
      {"2\u03C0r", "! unknown name 'pir' (this capability uses x, y, z, t)"},
      {"sqrt(12)", "2*sqrt(3)"},
      {"ln(e)", "1"},
      {"arctan(1)", "pi/4"},
      {"1/2 + 1/3", "5/6"},
      {"0.1", "1/10"},
      {"1e-400", "0"},
      {"1e400", "! unsupported syntax in '1e400'"},
      {"2.5e-3x", "x/400"},
      {"cos(pi)", "-1"},
      {"x/y/z", "x/(y*z)"},
      {"-x**2", "-x**2"},
      {"t**-1", "1/t"},
      {forty, "40*x"},
      {forty_one, "! the expression is too complex"},
      {sum53, "53"},
      {sum54, "! the expression is too complex"},
      {"x**64", "x**64"},
      {"x**-64", "x**(-64)"},
      {"x**65", "! exponents are limited to 64 in size"},
      {"x**-65", "! exponents are limited to 64 in size"},
      {"x**64.5", "! exponents are limited to 64 in size"},
      {"2**100", "! exponents are limited to 64 in size"},
      {"2**(8*8)", "18446744073709551616"},
      {"x**y", "x**y"},
      {"2**x", "2**x"},
      {"x**(pi*30)", "! exponents are limited to 64 in size"},
      {"x/0", "! division by zero in the expression"},
      {"x/0.0", "! division by zero in the expression"},
      {"1/(x-x)", "! division by zero in the expression"},
      {"1/(x-y)", "1/(x - y)"},
      {"a + 1", "! unknown name 'a' (this capability uses x, y, z, t)"},
      {"E", "! unknown name 'E' (this capability uses x, y, z, t)"},
      {"theta", "! unknown name 'theta' (this capability uses x, y, z, t)"},
      {"sin(x)+cos(x)+tan(x)+sec(x)+csc**2(x)+sin**2(x)+cos**2(x)+tan**2(x)+sec**2(x)",
       "! unknown name 'sec' (this capability uses x, y, z, t)"},
      {"f(x)", "! unsupported syntax in 'f(x)'"},
      {"x (2)", "! unsupported syntax in 'x (2)'"},
      {"log(x, 2)", "! unsupported syntax in 'log(x, 2)'"},
      {"sin(x=1)", "! unsupported syntax in 'sin(x=1)'"},
      {"x < 1", "! unsupported syntax in 'x < 1'"},
      {"x // 2", "! unsupported syntax in 'x // 2'"},
      {"True", "! unsupported syntax in 'True'"},
      {"'text'", "! unsupported syntax in \"'text'\""},
      {"[x]", "x"},
      {"2j", "! unknown name 'j' (this capability uses x, y, z, t)"},
      {"x +", "! cannot read the expression 'x +'"},
      {"x + ", "! cannot read the expression 'x + '"},
      {"it's", "! cannot read the expression \"it's\""},
      {"0**-1", "! the expression is undefined"},
      {"log(0)", "! the expression is undefined"},
      {"tan(pi/2)", "! the expression is undefined"},
      {"", "! the expression is missing or too long"},
      {"sin(x", "! cannot read the expression 'sin(x'"},
      {"sin**2(x", "! cannot read the expression 'sin**2(x'"},
      {"2 e3", "! cannot read the expression '2 e3'"},
      {"y(x)", "x*y"},
      {"sqrt(x**2)", "Abs(x)"},
      {"exp(ln(x))", "x"},
      {"asin(-x)", "-asin(x)"},
      {"arccos(0)", "pi/2"},
      {"0x10 + 0b1", "! unknown name 'x10' (this capability uses x, y, z, t)"},
      {"x\u2212y", "x - y"},
      {"[x+1]^2", "(x + 1)**2"},
      {"{x}/{y}", "x/y"},
      {"xy - yx", "0"},
      {"tx", "t*x"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.typed), c.expected) << c.typed;
}

// Random texts from the characters formulas are made of: every one is read
// or refused with one of the reader's messages, never a crash or a hang.
TEST(ReaderEntry, RandomTextsAreReadOrRefused) {
  // The pieces include halves of tokens such as "5e", "0x" and an open quote, as well as bytes
  // that are not valid UTF-8 on their own, so joining them produces broken input at every stage.
  const std::vector<std::string> pieces = {
      "x",    "y",      "z",    "t",   "e",     "pi",  "0",     "1",   "2",       "7",      ".",      "5e",
      "+",    "-",      "*",    "/",   "**",    "^",   "(",     ")",   "[",       "]",      "{",      "}",
      " ",    "sin",    "cos",  "log", "sqrt",  "exp", "ln",    "**2", "\u00B2",  "\u03C0", "\u2212", "\u00B7",
      ",",    "=",      "<",    "'",   "\"",    "#",   "\n",    "\\",  "j",       "0x",     "_",      "a",
      "tan",  "lambda", "if",   "not", "1e400", "0.1", "theta", "~",   "@",       "%",      "!",      "\u00E9",
      "\xff", "\xc3",   "\x80", "\r",  "\t",    "**-", "65",    "/0",  "sin**2(", "ee",     "xy",
  };
  // Entries ending in a space are beginnings of messages that go on to quote the text or a name,
  // which is why the comparison below is by prefix.
  const std::vector<std::string> messages = {
      "the expression is missing or too long",
      "cannot read the expression ",
      "the expression is too complex",
      "unsupported syntax in ",
      "unknown name ",
      "division by zero in the expression",
      "exponents are limited to 64 in size",
      "the expression is undefined",
  };
  // A fixed seed with plain modulo gives the same texts on every platform, because the standard
  // defines the output of mt19937 but leaves the algorithms of its distributions open. A failure
  // can thus be reproduced from the text it prints.
  std::mt19937 rng(20240611);
  int read_count = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int length = 1 + static_cast<int>(rng() % 24);
    for (int i = 0; i < length; ++i) text += pieces[rng() % pieces.size()];
    auto r = parse_expression(text);
    if (r) {
      ++read_count;
      EXPECT_FALSE(print_expr(*r).empty()) << text;
      continue;
    }
    bool known = false;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    for (const std::string& m : messages) known = known || r.error().rfind(m, 0) == 0;
    EXPECT_TRUE(known) << text << " -> " << r.error();
  }
  // Without this floor the test would also pass if every text were refused. More than 40 of the
  // 4000 rounds must produce an expression that prints.
  EXPECT_GT(read_count, 40);
}

}  // namespace
}  // namespace tarnek::symbolic
