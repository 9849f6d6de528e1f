#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Formulas written in a question: polynomials in one or more variables as
// people type them ("3x^2 - 12x + 7", "5x^2 - 2xy + y^2", "-4.9t^2 + 19.6t
// + 2", "x² + 5y²", "800 - 16p"), with exact rational coefficients read from
// the digits as written.
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "ask/words.h"

namespace tarnek {

// A product of variables and their powers, by variable name: x^2 y is
// {{"x", 2}, {"y", 1}}; the empty monomial is the constant.
using Monomial = std::map<std::string, int>;

struct Polynomial {
  std::map<Monomial, mpq_class> terms;  // no zero coefficient kept
  std::vector<std::string> variables;   // in the order first written

  int degree() const;
  mpq_class coefficient(const Monomial& m) const;
  bool has_constant() const { return terms.contains(Monomial{}); }
};

// A polynomial written from token k on, with at least one variable and one
// sign of a formula (two terms, a power, or a coefficient glued to a
// variable); its end. `declared`, when not empty, are the variables the
// formula names ("f(x, y)"), or else those of a function written just
// before k ("f(x, y) = ..."): only they are variables then.
struct PolynomialRead {
  Polynomial poly;
  std::size_t end = 0;
};
std::optional<PolynomialRead> read_polynomial(std::span<const Token> tokens, std::size_t k,
                                              std::span<const std::string> declared = {});

// The exact value of a number's text ("-4.9", "1/2", "½").
std::optional<mpq_class> exact_number(std::string_view text);

}  // namespace tarnek
