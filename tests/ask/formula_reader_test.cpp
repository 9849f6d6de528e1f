// Polynomials as people type them, read with exact coefficients: powers
// with "^" and superscripts, products of variables, decimals and
// fractions, a defined name before "="; a writing that is no formula is
// not read.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ask/formula_reader.h"

namespace tarnek {
namespace {

// "coefficient*monomial" terms in the polynomial's order, "| end".
std::string written(std::string_view text, std::size_t k = 0) {
  const auto tokens = tokenize_text(text);
  const auto read = read_polynomial(tokens, k);
  if (!read) return "-";
  std::string out;
  for (const auto& [m, c] : read->poly.terms) {
    out += (out.empty() ? "" : " ") + c.get_str();
    for (const auto& [v, e] : m) out += v + (e > 1 ? "^" + std::to_string(e) : "");
  }
  return out + " | " + std::to_string(read->end);
}

TEST(ReadPolynomial, TermsAndEnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"3x^2 - 12x + 7", "7 -12x 3x^2 | 9"},
      {"5x^2 - 2xy + y^2", "-2xy 5x^2 1y^2 | 11"},
      {"x\u00b2 + 5y\u00b2", "1x^2 5y^2 | 4"},
      {"-4.9t^2 + 19.6t + 2", "2 98/5t -49/10t^2 | 9"},
      {"800 - 16p", "800 -16p | 4"},
      {"x^3 - 6x^2 + 9x + 1 on [0, 4]", "1 9x -6x^2 1x^3 | 13"},
      // A product sign between a coefficient and its variable, and digits
      // grouped by a blank, are written out as glued ones.
      {"2 400 - 60*p", "2400 -60p | 5"},
      {"84 - 0.6 * q + 2*q^2", "84 -3/5q 2q^2 | 11"},
      // ... and between two variables of a product ("x·y").
      {"3\u00b7x\u00b2 + 0.5\u00b7x\u00b7y - y", "1/2xy 3x^2 -1y | 11"},
      // Two letters after a sign, one of them a variable already, are a
      // product with no coefficient written; a word of two letters is not.
      {"x^2 + xy + 3y^2", "1xy 1x^2 3y^2 | 10"},
      {"2t - at", "2t | 2"},
      {"3 * 4 + 5 * units", "-"},
      {"x", "-"},      // a variable alone is no formula
      {"3 + 4", "-"},  // nor is a sum of numbers
      {"3 hours", "-"},
  };
  for (const auto& [text, terms] : cases) EXPECT_EQ(written(text), terms) << text;
  EXPECT_EQ(written("q = 800 - 16p", 2), "800 -16p | 6");
}

TEST(ReadPolynomial, DeclaredVariablesOnly) {
  const auto tokens = tokenize_text("a x^2 + b");
  const std::vector<std::string> declared = {"x"};
  EXPECT_FALSE(read_polynomial(tokens, 0, declared));
  const auto t2 = tokenize_text("3x^2 + 2y");
  const auto read = read_polynomial(t2, 0, declared);
  ASSERT_TRUE(read);
  // y is no variable of f(x): the formula ends before its term, whose
  // coefficient is no constant.
  EXPECT_EQ(read->end, 4u);
  EXPECT_EQ(read->poly.terms.size(), 1u);
}

// A function written before the formula names its variables, so that two
// of them side by side with no coefficient are their product.
TEST(ReadPolynomial, TheFunctionBeforeItNamesTheVariables) {
  const std::tuple<const char*, std::size_t, const char*> cases[] = {
      {"f(x, y, z) = x^2 + xy - 4x + 2z", 9, "-4x 1xy 1x^2 2z | 20"},
      {"g(x, y) = xy + 3", 7, "3 1xy | 10"},
      {"xy + 3", 0, "-"},             // no function: a word, not a product
      {"f(x, lam) = xy + 3", 7, "-"},  // "lam" is no variable's name
  };
  for (const auto& [text, k, terms] : cases) EXPECT_EQ(written(text, k), terms) << text;
}

TEST(ExactNumber, DigitsAsWritten) {
  EXPECT_EQ(*exact_number("-4.9"), mpq_class(-49, 10));
  EXPECT_EQ(*exact_number("1/2"), mpq_class(1, 2));
  EXPECT_EQ(*exact_number("0.1"), mpq_class(1, 10));
  EXPECT_FALSE(exact_number("x"));
}

}  // namespace
}  // namespace tarnek
