#include "ask/words.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/chars.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

const std::string_view kStopWords[110] = {
    "a",     "an",     "the",     "of",        "in",        "on",      "at",       "to",     "for",      "and",
    "or",    "is",     "are",     "was",       "were",      "be",      "been",     "by",     "with",     "from",
    "as",    "that",   "this",    "these",     "those",     "it",      "its",      "what",   "which",    "who",
    "whom",  "find",   "compute", "calculate", "determine", "given",   "give",     "using",  "use",      "how",
    "does",  "do",     "if",      "when",      "where",     "there",   "then",     "than",   "into",     "per",
    "has",   "have",   "had",     "will",      "would",     "can",     "could",    "should", "must",     "we",
    "you",   "your",   "our",     "i",         "me",        "my",      "they",     "their",  "he",       "she",
    "his",   "her",    "them",    "so",        "such",      "each",    "any",      "all",    "some",     "about",
    "after", "before", "over",    "under",     "between",   "through", "during",   "out",    "up",       "down",
    "off",   "not",    "no",      "only",      "also",      "very",    "just",     "please", "evaluate", "obtain",
    "get",   "whats",  "what's",  "let",       "suppose",   "assume",  "consider", "value",  "result",   "answer",
};

bool is_stop_word(std::string_view word) {
  static const std::unordered_set<std::string_view> table(std::begin(kStopWords), std::end(kStopWords));
  return table.contains(word);
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_letter(char32_t c) { return is_ascii_letter(c) || (c >= 0xAA && is_alphabetic(c)); }

std::string utf8_of(const std::vector<char32_t>& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) append_utf8(out, chars[i]);
  return out;
}

// The first 2000 characters with typographic marks folded to plain ones.
std::vector<char32_t> folded_chars(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(std::min<std::size_t>(text.size(), 4000));
  std::size_t pos = 0;
  for (std::size_t n = 0; n < kMaxQuestionChars && pos < text.size(); ++n) {
    const char32_t c = next_code_point(text, pos);
    switch (c) {
      case 0x00A0:
        out.push_back(U' ');
        break;
      case 0x00B7:
      case 0x00D7:
      case 0x22C5:
        out.push_back(U'*');
        break;
      case 0x2013:
      case 0x2014:
      case 0x2212:
        out.push_back(U'-');
        break;
      case 0x2018:
      case 0x2019:
        out.push_back(U'\'');
        break;
      case 0x201C:
      case 0x201D:
        out.push_back(U'"');
        break;
      case 0x2264:
        out.push_back(U'<');
        out.push_back(U'=');
        break;
      case 0x2265:
        out.push_back(U'>');
        out.push_back(U'=');
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// The text between "(" and ")" as a group's pieces, or nothing.
bool group_pieces(const std::vector<char32_t>& chars, std::size_t open, std::size_t close,
                  std::vector<std::string>& pieces) {
  std::size_t start = open + 1;
  for (std::size_t i = open + 1; i <= close; ++i) {
    if (i < close && chars[i] != U',') continue;
    std::size_t a = start, b = i;
    while (a < b && is_white_space(chars[a])) ++a;
    while (b > a && is_white_space(chars[b - 1])) --b;
    if (pieces.size() == 2000) return false;
    bool digit = false;
    for (std::size_t k = a; k < b; ++k) {
      const char32_t c = chars[k];
      if (is_ascii_digit(c)) {
        digit = true;
      } else if (c != U'+' && c != U'-' && c != U'.' && c != U'e' && c != U'E') {
        return false;
      }
    }
    if (!digit) return false;
    std::string piece = utf8_of(chars, a, b);
    if (!read_decimal_float(piece)) return false;
    pieces.push_back(std::move(piece));
    start = i + 1;
  }
  return pieces.size() >= 2;
}

}  // namespace

std::vector<Token> tokenize_text(std::string_view input) {
  const std::vector<char32_t> c = folded_chars(input);
  const std::size_t n = c.size();
  std::vector<Token> tokens;
  std::size_t i = 0;
  const auto push = [&](TokenKind kind, std::string text, std::string lower, double value, bool spaced) {
    tokens.push_back(Token{std::move(lower), std::move(text), value, spaced, kind});
  };
  while (i < n && tokens.size() < kMaxTokens) {
    const char32_t ch = c[i];
    if (is_white_space(ch)) {
      ++i;
      continue;
    }
    const bool spaced = i == 0 || is_white_space(c[i - 1]);
    if (ch == U'(' && i + 1 < n) {
      std::size_t close = i + 1;
      while (close < n && c[close] != U'(' && c[close] != U')') ++close;
      std::vector<std::string> pieces;
      if (close < n && c[close] == U')' && group_pieces(c, i, close, pieces)) {
        std::string text = "(";
        for (std::size_t k = 0; k < pieces.size(); ++k) {
          if (k > 0) text += ", ";
          text += pieces[k];
        }
        text += ")";
        std::string lower = text;
        push(TokenKind::Group, std::move(text), std::move(lower), kNaN, spaced);
        i = close + 1;
        continue;
      }
    }
    if (ch == U'[') {
      std::size_t depth = 0, k = i;
      for (; k < n; ++k) {
        if (c[k] == U'[') ++depth;
        if (c[k] == U']' && --depth == 0) break;
      }
      if (k < n) {
        std::string text = utf8_of(c, i, k + 1);
        std::string lower = to_lower_full(text);
        push(TokenKind::Group, std::move(text), std::move(lower), kNaN, spaced);
        i = k + 1;
        continue;
      }
      push(TokenKind::Symbol, "[", "[", kNaN, spaced);
      ++i;
      continue;
    }
    bool sign = false;
    if ((ch == U'+' || ch == U'-') && i + 1 < n &&
        (is_ascii_digit(c[i + 1]) || (c[i + 1] == U'.' && i + 2 < n && is_ascii_digit(c[i + 2])))) {
      static constexpr std::u32string_view kBefore = U"([{,=:;<>";
      sign = i == 0 || is_white_space(c[i - 1]) || kBefore.find(c[i - 1]) != std::u32string_view::npos;
    }
    if (sign || is_ascii_digit(ch) || (ch == U'.' && i + 1 < n && is_ascii_digit(c[i + 1]))) {
      std::size_t k = sign ? i + 1 : i;
      while (k < n && is_ascii_digit(c[k])) ++k;
      if (k + 1 < n && c[k] == U'.' && is_ascii_digit(c[k + 1])) {
        k += 1;
        while (k < n && is_ascii_digit(c[k])) ++k;
      }
      if (k < n && (c[k] == U'e' || c[k] == U'E')) {
        std::size_t e = k + 1;
        if (e < n && (c[e] == U'+' || c[e] == U'-')) ++e;
        const std::size_t digits = e;
        while (e < n && is_ascii_digit(c[e])) ++e;
        if (e > digits && (e == n || !is_letter(c[e]))) k = e;
      }
      std::string text = utf8_of(c, i, k);
      const double value = read_decimal_float(text).value_or(kNaN);
      std::string lower = to_lower_full(text);
      push(TokenKind::Number, std::move(text), std::move(lower), value, spaced);
      i = k;
      continue;
    }
    if (is_letter(ch) || ch == U'_') {
      std::size_t k = i + 1;
      while (k < n) {
        const char32_t d = c[k];
        if (is_ascii_letter(d) || is_ascii_digit(d) || d == U'_' || (d >= 0xAA && is_alphabetic(d)) ||
            (d >= 0xB2 && is_numeric(d))) {
          ++k;
        } else if ((d == U'-' || d == U'\'') && k + 1 < n && is_letter(c[k + 1])) {
          ++k;
        } else {
          break;
        }
      }
      std::string text = utf8_of(c, i, k);
      std::string lower = to_lower_full(text);
      push(TokenKind::Word, std::move(text), std::move(lower), kNaN, spaced);
      i = k;
      continue;
    }
    std::string text = utf8_of(c, i, i + 1);
    std::string lower = to_lower_full(text);
    push(TokenKind::Symbol, std::move(text), std::move(lower), kNaN, spaced);
    ++i;
  }
  return tokens;
}

std::string normalize_word(std::string_view word) {
  static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
      {"\u03C3", "sigma"}, {"\u03BC", "mu"},    {"\u00B5", "mu"},    {"\u03BB", "lambda"},
      {"\u03B1", "alpha"}, {"\u03B2", "beta"},  {"\u03C1", "rho"},   {"\u03B8", "theta"},
      {"\u03C9", "omega"}, {"\u03B4", "delta"}, {"\u0394", "delta"}, {"\u03C0", "pi"},
  };
  for (const auto& [letter, name] : kGreek)
    if (word == letter) return std::string(name);
  if (word == "times") return std::string(word);
  const std::size_t chars = code_point_count(word);
  if (chars < 4) return std::string(word);
  if (chars >= 5 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
  if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is"))
    return std::string(word.substr(0, word.size() - 1));
  return std::string(word);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t at; !from.empty() && (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
    out.append(text.substr(pos, at - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> content_words(std::string_view text) {
  std::vector<std::string> out;
  for (const Token& t : tokenize_text(text)) {
    if (t.kind != TokenKind::Word) continue;
    const std::string w = replace_all(t.lower, "'", "");
    std::string n = normalize_word(w);
    if (!is_stop_word(w) && !is_stop_word(n)) out.push_back(std::move(n));
    if (w.find('-') == std::string::npos) continue;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= w.size(); ++k) {
      if (k < w.size() && w[k] != '-') continue;
      const std::string_view piece = std::string_view(w).substr(start, k - start);
      if (!piece.empty() && !is_stop_word(piece)) out.push_back(normalize_word(piece));
      start = k + 1;
    }
  }
  return out;
}

bool word_set_insert(WordSet& set, std::string word) { return !set.insert(std::move(word)).second; }

std::string first_chars(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < n && pos < text.size(); ++k) next_code_point(text, pos);
  return std::string(text.substr(0, pos));
}

std::string remove_whitespace(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!is_white_space(next_code_point(text, pos))) out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace tarnek
