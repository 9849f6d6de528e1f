// The reader's second stage: tokens by Python's lexical rules for one
// logical line, and the values of number literals.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "symbolic/reader.h"

namespace tarnek::symbolic {

namespace {

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_identifier_start(char32_t c) { return is_ascii_letter(c) || c == '_' || (c >= 0xAA && is_alphabetic(c)); }
bool is_identifier_continue(char32_t c) { return is_identifier_start(c) || is_ascii_digit(c) || is_numeric(c); }
// The range test has to come before the cast, which would cut a larger code point down to its low
// byte: U+0172 would pass for "r".
bool is_prefix_letter(char32_t c) {
  return c < 0x80 && std::string_view("rRbBuUfF").find(static_cast<char>(c)) != std::string_view::npos;
}

constexpr std::string_view kOps3[] = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::string_view kOps2[] = {
    "**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
constexpr std::string_view kOps1 = "+-*/%@&|^~<>()[]{},:.;=";

// The text as code points with their byte offsets.
struct Chars {
  std::vector<char32_t> c;
  std::vector<std::size_t> at;  // byte offset of each, and the text's size last
};

// Builds the two parallel lists that let the tokenizer step by code point and still cut the text
// by byte. The width is clamped so that a sequence cut short at the end of the text does not run
// past it.
Chars decode(std::string_view text) {
  Chars out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t w = std::min(code_point_width(static_cast<unsigned char>(text[i])), text.size() - i);
    out.c.push_back(decode_code_point(text.substr(i, w)));
    out.at.push_back(i);
    i += w;
  }
  out.at.push_back(text.size());
  return out;
}

// Works through the text once, with i_ counting code points and depth_ counting open brackets. run
// picks a reader by the current character, and that reader appends its token and moves i_ behind
// it. run moves the tokens out at the end, so an object serves for one call, and the text must
// outlive it.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text), chars_(decode(text)) {}

  std::optional<std::vector<ExprToken>> run() {
    const std::size_t n = chars_.c.size();
    while (i_ < n) {
      const char32_t c = chars_.c[i_];
      if (c == ' ' || c == '\t' || c == '\f') {
        ++i_;
      } else if (c == '\n' || c == '\r') {
        // Inside brackets a line break is mere white space. Outside, it ends the logical line, and
        // what follows may consist only of blank lines and comments.
        if (depth_ != 0) {
          ++i_;
          continue;
        }
        for (std::string_view line : find_split(text_.substr(chars_.at[i_]))) {
          const std::string_view t = strip_white_space(line);
          if (!t.empty() && t.front() != '#') return std::nullopt;
        }
        break;
      } else if (c == '#') {
        while (i_ < n && chars_.c[i_] != '\n') ++i_;
      } else if (c == '\\') {
        if (i_ + 1 < n && (chars_.c[i_ + 1] == '\r' || chars_.c[i_ + 1] == '\n')) {
          i_ += 2;
        } else {
          return std::nullopt;
        }
      } else if (is_ascii_digit(c) || (c == '.' && i_ + 1 < n && is_ascii_digit(chars_.c[i_ + 1]))) {
        number();
      } else if (is_identifier_start(c)) {
        if (!identifier()) return std::nullopt;
      } else if (c == '"' || c == '\'') {
        if (!string()) return std::nullopt;
      } else if (!op()) {
        return std::nullopt;
      }
    }
    // An unclosed bracket is refused here; a closing one too many has already failed in op.
    if (depth_ != 0) return std::nullopt;
    tokens_.push_back({TokenKind::End, {}});
    return std::move(tokens_);
  }

 private:
  std::string slice(std::size_t from, std::size_t to) const {
    return std::string(text_.substr(chars_.at[from], chars_.at[to] - chars_.at[from]));
  }

  // Takes letters, digits, dots and underscores greedily without judging them. "1.2.3" or "12abc"
  // is thus one token, which parse_number_literal refuses later.
  void number() {
    const std::size_t start = i_++;
    const std::size_t n = chars_.c.size();
    while (i_ < n) {
      const char32_t c = chars_.c[i_];
      if (is_ascii_letter(c) || is_ascii_digit(c) || c == '.' || c == '_') {
        ++i_;
        continue;
      }
      // A sign right after "e" belongs to the exponent, so "1e-5" is one token. In a hexadecimal
      // literal "e" is a digit, so "0xe+1" is cut into "0xe", "+" and "1".
      if ((c == '+' || c == '-') && (chars_.c[i_ - 1] == 'e' || chars_.c[i_ - 1] == 'E')) {
        std::string so_far = slice(start, i_);
        std::transform(so_far.begin(), so_far.end(), so_far.begin(),
                       [](char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch); });
        if (so_far.rfind("0x", 0) != 0) {
          ++i_;
          continue;
        }
      }
      break;
    }
    tokens_.push_back({TokenKind::Number, slice(start, i_)});
  }

  bool identifier() {
    const std::size_t start = i_++;
    const std::size_t n = chars_.c.size();
    while (i_ < n && is_identifier_continue(chars_.c[i_])) ++i_;
    // One or two prefix letters directly before a quote belong to the string, which string() then
    // reads from the quote. Any other name remains a Name, and the quote starts a token of its
    // own.
    if (i_ < n && (chars_.c[i_] == '"' || chars_.c[i_] == '\'') && i_ - start <= 2) {
      bool prefix = true;
      for (std::size_t k = start; k < i_; ++k) prefix = prefix && is_prefix_letter(chars_.c[k]);
      if (prefix) return string();
    }
    tokens_.push_back({TokenKind::Name, slice(start, i_)});
    return true;
  }

  // Checks where the literal ends and drops its content, since the parser turns strings into a
  // bare constant. An unterminated string gives false.
  bool string() {
    const char32_t q = chars_.c[i_];
    const std::size_t n = chars_.c.size();
    // The triple quote is tested first; otherwise its first two quotes would read as an empty
    // string.
    if (i_ + 2 < n && chars_.c[i_ + 1] == q && chars_.c[i_ + 2] == q) {
      std::size_t k = i_ + 3;
      while (true) {
        if (k + 3 > n) return false;
        if (chars_.c[k] == q && chars_.c[k + 1] == q && chars_.c[k + 2] == q) {
          i_ = k + 3;
          break;
        }
        // A backslash takes the next character with it, so an escaped quote does not close the
        // string.
        k += chars_.c[k] == '\\' ? 2 : 1;
      }
    } else {
      std::size_t k = i_ + 1;
      while (true) {
        if (k >= n || chars_.c[k] == '\n') return false;
        if (chars_.c[k] == q) {
          i_ = k + 1;
          break;
        }
        k += chars_.c[k] == '\\' ? 2 : 1;
      }
    }
    tokens_.push_back({TokenKind::String, {}});
    return true;
  }

  // The longest operator wins: "**=" is tried before "**", and that before "*". Brackets are only
  // counted here, not paired by kind, so "(]" gets through and is refused by the parser.
  bool op() {
    const std::string_view rest = text_.substr(chars_.at[i_]);
    std::string_view found;
    for (std::string_view o : kOps3)
      if (rest.starts_with(o)) found = o;
    if (found.empty())
      for (std::string_view o : kOps2)
        if (rest.starts_with(o)) found = o;
    if (found.empty() && !rest.empty() && kOps1.find(rest.front()) != std::string_view::npos) found = rest.substr(0, 1);
    if (found.empty()) return false;
    if (found == "(" || found == "[" || found == "{") ++depth_;
    if (found == ")" || found == "]" || found == "}") {
      if (--depth_ < 0) return false;
    }
    tokens_.push_back({TokenKind::Op, std::string(found)});
    i_ += found.size();  // operators are ASCII: one code point per byte
    return true;
  }

  std::string_view text_;
  Chars chars_;
  std::size_t i_ = 0;
  long depth_ = 0;
  std::vector<ExprToken> tokens_;
};

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The text without its "_" separators, or none when one is misplaced.
std::optional<std::string> without_separators(std::string_view t) {
  if (t.empty()) return std::string();
  // Besides refusing these literals, this keeps t[i - 1] and t[i + 1] below within bounds. "1_000"
  // becomes "1000", and "1__0" fails because the neighbour of a separator must be a digit.
  if (t.front() == '_' || t.back() == '_') return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_') {
      if (!is_hex_digit(t[i - 1]) || !is_hex_digit(t[i + 1])) return std::nullopt;
      continue;
    }
    out += t[i];
  }
  return out;
}

// Expects lower-case digits, which parse_number_literal provides. Any other character counts as 99
// and so fails every radix used here; an empty string fails too.
bool all_of_radix(std::string_view digits, int radix) {
  if (digits.empty()) return false;
  for (char c : digits) {
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : 99;
    if (v >= radix) return false;
  }
  return true;
}

bool all_ascii_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The float of a validated decimal literal; an exponent beyond the range
// reads as infinity or zero.
std::optional<double> read_float(const std::string& t) {
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (end != t.data() + t.size()) return std::nullopt;
  if (ec == std::errc()) return v;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  // Out of range: the decimal exponent of the leading digit decides.
  const std::size_t e = t.find('e');
  const std::string mantissa = t.substr(0, e);
  long exponent = 0;
  if (e != std::string::npos) {
    const std::string digits = t.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    // The bool is the number of characters to skip, 1 for a sign and 0 without one. digits is not
    // empty, because the caller has checked the exponent.
    const std::string_view body = std::string_view(digits).substr(digits.front() == '-' || digits.front() == '+');
    // More than 9 digits of exponent is far beyond either end of the range.
    exponent = body.size() > 9 ? 999999999 : std::stol(std::string(body));
    if (negative) exponent = -exponent;
  }
  const std::size_t point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const std::size_t first = whole.find_first_not_of('0');
  long lead;
  if (first != std::string::npos) {
    // "123.4" leads with 10 to the power 2, from 3 - 0 - 1. A fraction such as "0.001" has two
    // zeros after the point and gives -2 - 1 = -3.
    lead = static_cast<long>(whole.size() - first) - 1;
  } else {
    const std::string frac = point == std::string::npos ? "" : mantissa.substr(point + 1);
    const std::size_t nz = frac.find_first_not_of('0');
    if (nz == std::string::npos) return 0.0;  // a zero mantissa
    lead = -static_cast<long>(nz) - 1;
  }
  // "1e400" gives 400 + 0 and reads as infinity; "0.001e-400" gives -400 - 3 = -403 and reads as
  // zero.
  return exponent + lead < 0 ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace

// The pieces are views into text and are valid only as long as it is. "a\r\nb\n" gives "a" and
// "b", with no empty piece after the last LF.
std::vector<std::string_view> find_split(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    std::size_t end = nl;
    if (end > from && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(from, end - from));
    from = nl + 1;
  }
  return lines;
}

std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text) { return Tokenizer(text).run(); }

// Lowers the case first, so the checks below need one spelling. Radix prefixes are tested before
// the rest because "e" is a digit in hexadecimal and an exponent mark in a float.
std::optional<ExprNode> parse_number_literal(std::string_view literal) {
  std::string t(literal);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'o' || t[1] == 'b')) {
    const int radix = t[1] == 'x' ? 16 : t[1] == 'o' ? 8 : 2;
    std::string_view body = std::string_view(t).substr(2);
    if (!body.empty() && body.front() == '_') body.remove_prefix(1);
    std::optional<std::string> digits = without_separators(body);
    // The digits are checked before they reach mpz_class, whose constructor throws on a malformed
    // string. This also refuses a bare "0x". "0x1f" gives 31.
    if (!digits || !all_of_radix(*digits, radix)) return std::nullopt;
    return ExprNode{IntNode{mpz_class(*digits, radix)}};
  }
  if (!t.empty() && t.back() == 'j') {
    // What stands before the "j" must itself be a valid literal; its value is then dropped.
    if (!parse_number_literal(std::string_view(t).substr(0, t.size() - 1))) return std::nullopt;
    return ExprNode{ConstantNode{}};
  }
  std::optional<std::string> s = without_separators(t);
  if (!s || s->empty()) return std::nullopt;
  if (all_ascii_digits(*s)) {
    // As in Python, a nonzero integer may not start with 0: "007" is refused, while "00" is zero.
    // "007.5" is not all digits and goes on to be read as a float.
    if (s->size() >= 2 && (*s)[0] == '0' && s->find_first_not_of('0') != std::string::npos) return std::nullopt;
    return ExprNode{IntNode{mpz_class(*s, 10)}};
  }
  const std::size_t e = s->find('e');
  const std::string mantissa = s->substr(0, e);
  if (e != std::string::npos) {
    std::string_view exponent = std::string_view(*s).substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
    if (!all_ascii_digits(exponent)) return std::nullopt;
  }
  // "5." and ".5" pass, while "." and ".e5" have no digit in the mantissa and are refused.
  if (mantissa.empty() || mantissa == "." || std::count(mantissa.begin(), mantissa.end(), '.') > 1) return std::nullopt;
  if (mantissa.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  if (mantissa.find('.') == std::string::npos && e == std::string::npos) return std::nullopt;
  std::optional<double> v = read_float(*s);
  if (!v) return std::nullopt;
  return ExprNode{FloatNode{*v}};
}

}  // namespace tarnek::symbolic
