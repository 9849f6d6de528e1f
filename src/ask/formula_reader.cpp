// Polynomials as people type them, read from a question's tokens into exact
// coefficients: terms joined by "+" and "-", each a coefficient glued to
// variables with powers ("3x^2", "4xy", "x²", "0.5Q").
#include "ask/formula_reader.h"

#include <algorithm>
#include <cmath>

#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"

namespace tarnek {

int Polynomial::degree() const {
  int d = 0;
  for (const auto& [m, c] : terms) {
    int sum = 0;
    for (const auto& [v, p] : m) sum += p;
    d = std::max(d, sum);
  }
  return d;
}

mpq_class Polynomial::coefficient(const Monomial& m) const {
  const auto it = terms.find(m);
  return it == terms.end() ? mpq_class(0) : it->second;
}

std::optional<mpq_class> exact_number(std::string_view text) {
  if (text == "\u00BD") return mpq_class(1, 2);
  if (text == "\u00BC") return mpq_class(1, 4);
  if (text == "\u00BE") return mpq_class(3, 4);
  auto q = parse_fraction_text(text);
  if (!q) return std::nullopt;
  return *q;
}

namespace {

// The variables and powers of one word: "x", "x1", "x²", "xy" (letters that
// are each a variable); nothing for other words.
std::optional<Monomial> word_monomial(const std::string& text, std::span<const std::string> declared) {
  static constexpr std::pair<char32_t, int> kSuperscripts[] = {{U'\u00B2', 2}, {U'\u00B3', 3}, {U'\u2074', 4}};
  Monomial m;
  std::size_t pos = 0;
  std::string last;
  while (pos < text.size()) {
    const char32_t c = next_code_point(text, pos);
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      last = std::string(1, static_cast<char>(c));
      ++m[last];
    } else if (c >= U'0' && c <= U'9' && !last.empty()) {
      // "x1": an index, part of the variable's name.
      --m[last];
      if (m[last] == 0) m.erase(last);
      last += static_cast<char>(c);
      ++m[last];
    } else {
      const auto sup =
          std::find_if(std::begin(kSuperscripts), std::end(kSuperscripts), [&](const auto& s) { return s.first == c; });
      if (sup == std::end(kSuperscripts) || last.empty()) return std::nullopt;
      m[last] += sup->second - 1;
    }
  }
  if (m.empty()) return std::nullopt;
  for (const auto& [v, p] : m)
    if (!declared.empty() && std::find(declared.begin(), declared.end(), v) == declared.end()) return std::nullopt;
  return m;
}

class PolyParser {
 public:
  PolyParser(std::span<const Token> t, std::span<const std::string> declared) : t_(t), declared_(declared) {}

  std::optional<PolynomialRead> read(std::size_t k) {
    PolynomialRead out;
    blank_joined_ = false;
    std::size_t terms = 0;
    bool formula_sign = false;
    for (std::size_t p = k;;) {
      known_ = out.poly.variables;
      const auto term = read_term(p, terms == 0, formula_sign);
      if (!term) break;
      ++terms;
      add(out.poly, term->first, term->second);
      p = end_;
      out.end = p;
      if (!(p < t_.size() && starts_term(p))) break;
    }
    if (terms == 0 || out.poly.variables.empty()) return std::nullopt;
    if (terms < 2 && !formula_sign) return std::nullopt;
    return out;
  }

 private:
  // A term continues the polynomial: "+ 3x", "- 2", "-12x" (a signed number).
  bool starts_term(std::size_t p) const {
    const Token& t = t_[p];
    if (is_mark(t, "+") || is_mark(t, "-")) return true;
    return t.kind == TokenKind::Number && (t.text.starts_with("-") || t.text.starts_with("+"));
  }

  void add(Polynomial& poly, const Monomial& m, const mpq_class& c) {
    for (const auto& [v, p] : m)
      if (std::find(poly.variables.begin(), poly.variables.end(), v) == poly.variables.end())
        poly.variables.push_back(v);
    mpq_class& slot = poly.terms[m];
    slot += c;
    if (slot == 0) poly.terms.erase(m);
  }

  std::optional<std::pair<Monomial, mpq_class>> read_term(std::size_t p, bool first, bool& formula_sign) {
    mpq_class sign = 1;
    bool signed_term = false;
    if (p < t_.size() && (is_mark(t_[p], "+") || is_mark(t_[p], "-"))) {
      if (is_mark(t_[p], "-")) sign = -1;
      signed_term = !first;
      ++p;
    } else if (!first && !(p < t_.size() && t_[p].kind == TokenKind::Number)) {
      return std::nullopt;
    }
    mpq_class coef = 1;
    bool has_coef = false, in_words = false;
    if (const auto words = coefficient_in_words(p)) {
      // "ten q", "a half q", "twice y": the coefficient said in words.
      coef = words->first;
      has_coef = in_words = true;
      p = words->second;
    } else if (const auto half = vulgar_at(p)) {
      // "½y²": a fraction of one character before its variables.
      coef = *half;
      has_coef = true;
      ++p;
    } else if (p < t_.size() && t_[p].kind == TokenKind::Number) {
      // Digits a blank sets apart in threes ("2 400") are one number in a
      // formula, where two numbers never stand side by side.
      const auto c = exact_number(spaced_thousands(t_[p].text).value_or(t_[p].text));
      if (!c) return std::nullopt;
      coef = *c;
      has_coef = true;
      ++p;
      // "1/2 x": a fraction written before the variables.
      if (p + 1 < t_.size() && is_mark(t_[p], "/") && !t_[p].spaced && t_[p + 1].kind == TokenKind::Number) {
        const auto d = exact_number(t_[p + 1].text);
        if (!d || *d == 0) return std::nullopt;
        coef /= *d;
        p += 2;
      }
    }
    Monomial m;
    // "0.6*q", "60 · p": a coefficient times its variable, written out.
    const std::size_t times = p;
    const bool starred = has_coef && !in_words && p + 1 < t_.size() && is_mark(t_[p], "*") &&
                         t_[p + 1].kind == TokenKind::Word;
    if (starred) ++p;
    while (p < t_.size() && t_[p].kind == TokenKind::Word && (!t_[p].spaced || m.empty())) {
      const auto factor = word_monomial(t_[p].text, declared_);
      if (!factor) break;
      // A blank between a coefficient and a lone letter, maybe numbered,
      // that a sign or a relation follows joins them as a glued one would
      // ("1,2 s² − 40 s + 95", "2 x1 + x2 <= 60"); so does one at the end
      // of a formula whose terms are so written ("... + 15 x3 s.t.").
      const std::string& w = t_[p].text;
      const bool numbered = w.size() > 1 && std::all_of(w.begin() + 1, w.end(), [](char c) { return c >= '0' && c <= '9'; });
      const bool follows = p + 1 < t_.size() && (is_mark(t_[p + 1], "+") || is_mark(t_[p + 1], "-") ||
                                                 is_mark(t_[p + 1], "<") || is_mark(t_[p + 1], ">") ||
                                                 is_mark(t_[p + 1], "=") || is_mark(t_[p + 1], "\u2264") ||
                                                 is_mark(t_[p + 1], "\u2265"));
      const bool ends = blank_joined_ && (p + 1 >= t_.size() || t_[p + 1].kind != TokenKind::Number);
      const bool letter = factor->size() == 1 && !w.empty() && w[0] >= 'a' && w[0] <= 'z' && p > 0 &&
                          t_[p].line == t_[p - 1].line &&
                          (w.size() == 1 || numbered || w.substr(1) == "\u00b2" || w.substr(1) == "\u00b3") &&
                          (follows || ends);
      if (t_[p].spaced && has_coef && !in_words && !starred && !letter) break;
      if (t_[p].spaced && has_coef && letter) blank_joined_ = true;
      // Two letters in one word ("3xy") are a product only after a
      // coefficient or of variables the formula names; "lam" is a word.
      // So are they after a sign inside a formula that has one of them ("x^2
      // + xy + 2y^2").
      const bool product_of_known =
          signed_term && std::any_of(factor->begin(), factor->end(), [&](const auto& f) {
            return std::find(known_.begin(), known_.end(), f.first) != known_.end();
          }) && lexicon_word(t_[p].lower) == nullptr;
      if (factor->size() > 1 && (factor->size() > 2 || (!has_coef && declared_.empty() && !product_of_known))) break;
      for (const auto& [v, e] : *factor) m[v] += e;
      ++p;
      if (p + 1 < t_.size() && is_mark(t_[p], "^") && t_[p + 1].kind == TokenKind::Number) {
        const double e = t_[p + 1].value;
        if (!(e >= 1 && e <= 9 && e == static_cast<int>(e))) return std::nullopt;
        m[std::prev(factor->end())->first] += static_cast<int>(e) - 1;
        formula_sign = true;
        p += 2;
      }
      if (factor->size() > 1 || std::any_of(factor->begin(), factor->end(), [](const auto& f) { return f.second > 1; }))
        formula_sign = true;
      // "1.2·x·y": a product of variables written out, after a coefficient
      // ("c·x" alone is a product of vectors).
      if (has_coef && p + 1 < t_.size() && is_mark(t_[p], "*") && t_[p + 1].kind == TokenKind::Word &&
          word_monomial(t_[p + 1].text, declared_)) {
        ++p;
        formula_sign = true;
        continue;
      }
    }
    if (starred && m.empty()) p = times;
    // A coefficient of a letter the formula does not name ("f(v) = ... +
    // 3 w") is no constant: the formula ends before it.
    if (has_coef && m.empty() && !declared_.empty() && p < t_.size() && p > 0 && t_[p].kind == TokenKind::Word &&
        t_[p].line == t_[p - 1].line) {
      const auto other = word_monomial(t_[p].text, {});
      if (other && other->size() == 1 && t_[p].text.size() <= 3 && std::islower(static_cast<unsigned char>(t_[p].text[0])))
        return std::nullopt;
    }
    if (!has_coef && m.empty()) return std::nullopt;
    if (in_words && m.empty()) return std::nullopt;  // a number in words is a coefficient only before variables
    if (has_coef && !m.empty()) formula_sign = true;
    end_ = p;
    return std::pair{m, sign * coef};
  }

  // A fraction written as one character ("½") glued to a variable at p.
  std::optional<mpq_class> vulgar_at(std::size_t p) const {
    if (p + 1 >= t_.size() || t_[p + 1].spaced || t_[p + 1].kind != TokenKind::Word) return std::nullopt;
    std::size_t pos = 0;
    const char32_t c = next_code_point(t_[p].text, pos);
    if (pos != t_[p].text.size()) return std::nullopt;
    const auto f = vulgar_fraction_value(c);
    if (!f) return std::nullopt;
    return mpq_class(f->first, f->second);
  }

  // A coefficient said in words at p and where it ends: a number ("ten",
  // "a half") or a multiple ("twice"), followed by a variable.
  std::optional<std::pair<mpq_class, std::size_t>> coefficient_in_words(std::size_t p) const {
    if (p >= t_.size() || t_[p].kind != TokenKind::Word) return std::nullopt;
    std::optional<std::pair<mpq_class, std::size_t>> out;
    if (const auto w = number_words_at(t_, p); w && std::isfinite(w->value)) {
      if (const auto q = exact_number(w->text)) out = std::pair{*q, w->end};
    } else if (const LexEntry* e = lexicon_word(t_[p].lower); e && (e->classes & lx::Times) && e->number > 1) {
      out = std::pair{mpq_class(e->number), p + 1};
    }
    if (!out || out->second >= t_.size() || t_[out->second].kind != TokenKind::Word) return std::nullopt;
    const auto m = word_monomial(t_[out->second].text, declared_);
    if (!m || m->size() != 1) return std::nullopt;
    return out;
  }

  std::span<const Token> t_;
  std::vector<std::string> known_;  // the variables of the terms read so far
  std::span<const std::string> declared_;
  std::size_t end_ = 0;
  bool blank_joined_ = false;  // a term of this formula joins its coefficient across a blank
};

// The variables a function written just before token k names: "f(x, y, z) =".
std::vector<std::string> named_before(std::span<const Token> tokens, std::size_t k) {
  if (k < 5 || !is_mark(tokens[k - 1], "=") || tokens[k - 2].text != ")") return {};
  std::vector<std::string> names;
  for (std::size_t p = k - 3;; p -= 2) {
    if (tokens[p].kind != TokenKind::Word || code_point_count(tokens[p].text) != 1) return {};
    names.insert(names.begin(), tokens[p].text);
    if (p < 2) return {};
    if (tokens[p - 1].text == "(") return tokens[p - 2].kind == TokenKind::Word ? names : std::vector<std::string>{};
    if (tokens[p - 1].text != ",") return {};
  }
}

}  // namespace

std::optional<PolynomialRead> read_polynomial(std::span<const Token> tokens, std::size_t k,
                                              std::span<const std::string> declared) {
  if (k >= tokens.size()) return std::nullopt;
  if (declared.empty()) {
    const std::vector<std::string> named = named_before(tokens, k);
    if (!named.empty()) return PolyParser(tokens, named).read(k);
  }
  return PolyParser(tokens, declared).read(k);
}

}  // namespace tarnek
