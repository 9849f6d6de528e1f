/*
 * Turns a unit text such as "kW*h/m^2" into its dimension exponents, SI factor and offset.
 * parse_unit first rewrites typographic signs into plain operators, then Tokenizer cuts the result
 * into tokens, and UnitParser reads them by recursive descent: product combines factors, and
 * factor looks up a symbol or goes back into product for a parenthesis. Exponents stay exact
 * fractions throughout, and reduce brings each computed one to lowest terms. A failure at any
 * stage passes up unchanged as an error message. The tokens are views into the rewritten string,
 * so that string must outlive the parser.
 */
#include "engine/units.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "text/chars.h"

namespace tarnek {

namespace {

// A row of the symbol table. Its exponents are plain integers, which dims_of turns into fractions
// when the row is matched.
struct UnitEntry {
  std::string_view symbol;
  std::array<int, kDimensionCount> dims;  // kg m s A K mol cd rad
  // Relative to the base units, of which mass is kg, so the gram row has 0.001 and not 1.
  double factor;
  // When false, only the bare symbol is read: "kg" is a row of its own and takes no second prefix,
  // and "mh" is unknown.
  bool prefixable;
};

constexpr double kPi = 3.141592653589793;

// Whole symbols are looked up before prefixes, so min, mph, mmHg and Pa are
// never read as prefixed units.
constexpr UnitEntry kUnits[] = {
    {"%", {0, 0, 0, 0, 0, 0, 0, 0}, 0.01, false},
    {"A", {0, 0, 0, 1, 0, 0, 0, 0}, 1, true},
    {"C", {0, 0, 1, 1, 0, 0, 0, 0}, 1, true},
    {"F", {-1, -2, 4, 2, 0, 0, 0, 0}, 1, true},
    {"H", {1, 2, -2, -2, 0, 0, 0, 0}, 1, true},
    {"J", {1, 2, -2, 0, 0, 0, 0, 0}, 1, true},
    {"K", {0, 0, 0, 0, 1, 0, 0, 0}, 1, true},
    {"L", {0, 3, 0, 0, 0, 0, 0, 0}, 0.001, true},
    {"N", {1, 1, -2, 0, 0, 0, 0, 0}, 1, true},
    {"S", {-1, -2, 3, 2, 0, 0, 0, 0}, 1, true},
    {"T", {1, 0, -2, -1, 0, 0, 0, 0}, 1, true},
    {"V", {1, 2, -3, -1, 0, 0, 0, 0}, 1, true},
    {"W", {1, 2, -3, 0, 0, 0, 0, 0}, 1, true},
    {"g", {1, 0, 0, 0, 0, 0, 0, 0}, 0.001, true},
    {"h", {0, 0, 1, 0, 0, 0, 0, 0}, 3600, false},
    {"m", {0, 1, 0, 0, 0, 0, 0, 0}, 1, true},
    {"s", {0, 0, 1, 0, 0, 0, 0, 0}, 1, true},
    {"t", {1, 0, 0, 0, 0, 0, 0, 0}, 1000, false},
    {"kg", {1, 0, 0, 0, 0, 0, 0, 0}, 1, false},
    {"cd", {0, 0, 0, 0, 0, 0, 1, 0}, 1, false},
    {"hr", {0, 0, 1, 0, 0, 0, 0, 0}, 3600, false},
    {"Pa", {1, -1, -2, 0, 0, 0, 0, 0}, 1, true},
    {"Hz", {0, 0, -1, 0, 0, 0, 0, 0}, 1, true},
    {"\u03A9", {1, 2, -3, -2, 0, 0, 0, 0}, 1, true},
    {"Wb", {1, 2, -2, -1, 0, 0, 0, 0}, 1, true},
    {"eV", {1, 2, -2, 0, 0, 0, 0, 0}, 1.602176634e-19, true},
    {"Wh", {1, 2, -2, 0, 0, 0, 0, 0}, 3600, true},
    {"Nm", {1, 2, -2, 0, 0, 0, 0, 0}, 1, false},
    {"ft", {0, 1, 0, 0, 0, 0, 0, 0}, 0.3048, false},
    {"mi", {0, 1, 0, 0, 0, 0, 0, 0}, 1609.344, false},
    {"yd", {0, 1, 0, 0, 0, 0, 0, 0}, 0.9144, false},
    {"hp", {1, 2, -3, 0, 0, 0, 0, 0}, 745.6998715822702, false},
    {"yr", {0, 0, 1, 0, 0, 0, 0, 0}, 31557600, false},
    {"VA", {1, 2, -3, 0, 0, 0, 0, 0}, 1, true},
    {"mol", {0, 0, 0, 0, 0, 1, 0, 0}, 1, true},
    {"rad", {0, 0, 0, 0, 0, 0, 0, 1}, 1, true},
    {"min", {0, 0, 1, 0, 0, 0, 0, 0}, 60, false},
    {"day", {0, 0, 1, 0, 0, 0, 0, 0}, 86400, false},
    {"atm", {1, -1, -2, 0, 0, 0, 0, 0}, 101325, false},
    {"bar", {1, -1, -2, 0, 0, 0, 0, 0}, 100000, true},
    {"ohm", {1, 2, -3, -2, 0, 0, 0, 0}, 1, true},
    {"mph", {0, 1, -1, 0, 0, 0, 0, 0}, 0.44704, false},
    {"cal", {1, 2, -2, 0, 0, 0, 0, 0}, 4.184, true},
    {"Cal", {1, 2, -2, 0, 0, 0, 0, 0}, 4184, false},
    {"rpm", {0, 0, -1, 0, 0, 0, 0, 1}, 0.10471975511965977, false},
    {"var", {1, 2, -3, 0, 0, 0, 0, 0}, 1, true},
    {"VAr", {1, 2, -3, 0, 0, 0, 0, 0}, 1, true},
    {"mho", {-1, -2, 3, 2, 0, 0, 0, 0}, 1, false},
    {"mmHg", {1, -1, -2, 0, 0, 0, 0, 0}, 133.322387415, false},
};

// Angle and Celsius symbols, matched whole. The prefix search in lookup walks kUnits alone, so
// none of these takes a prefix.
struct SpecialEntry {
  std::string_view symbol;
  std::array<int, kDimensionCount> dims;
  double factor;
  // Added after the factor: 25 degC is 25 * 1 + 273.15 = 298.15 K. A value other than 0 also bars
  // the unit from products, quotients and powers.
  double offset;
};

constexpr SpecialEntry kSpecials[] = {
    {"\u00B0", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
    {"deg", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
    {"rev", {0, 0, 0, 0, 0, 0, 0, 1}, 6.283185307179586, 0},
    {"\u00B0C", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
    {"degC", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
};

// Each prefix is one code point, which lets lookup split a token after its first character.
struct Prefix {
  char32_t c;
  double factor;
};

// Micro has three spellings here, the letter u, U+00B5 and U+03BC, since texts use them
// interchangeably.
constexpr Prefix kPrefixes[] = {
    {U'G', 1e9},       {U'M', 1e6},       {U'k', 1e3},  {U'c', 1e-2},  {U'm', 1e-3},  {U'u', 1e-6},
    {U'\u00B5', 1e-6}, {U'\u03BC', 1e-6}, {U'n', 1e-9}, {U'p', 1e-12}, {U'f', 1e-15},
};

Dimensions dims_of(const std::array<int, kDimensionCount>& d) {
  Dimensions out{};
  for (int i = 0; i < kDimensionCount; ++i) out[i] = Rational{d[i], 1};
  return out;
}

// A 128-bit fraction reduced to a Rational, or nothing outside 64 bits.
std::optional<Rational> reduce(__int128 num, __int128 den) {
  if (den == 0) return std::nullopt;
  // The sign moves to the numerator, so the divisor search below runs on a positive denominator
  // and equal fractions compare equal. In 128 bits even the lowest 64-bit value can be negated.
  if (den < 0) num = -num, den = -den;
  __int128 a = num < 0 ? -num : num, b = den;
  // Euclid's algorithm leaves the greatest common divisor in a: -6/4 goes through (6, 4), (4, 2),
  // (2, 0) and becomes -3/2. For 0/5 it ends with a = 5, which gives 0/1.
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  if (a > 1) num /= a, den /= a;
  constexpr __int128 lo = std::numeric_limits<std::int64_t>::min();
  constexpr __int128 hi = std::numeric_limits<std::int64_t>::max();
  // The range is checked after reducing, so a large intermediate fraction is accepted when its
  // lowest terms fit.
  if (num < lo || num > hi || den > hi) return std::nullopt;
  return Rational{static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}

// Adds for sign 1 and subtracts for sign -1 over the common denominator: 1/2 - 1/3 is (1*3 - 1*2)
// / 6 = 1/6. Each product of 64-bit parts stays below 2^126, so the sum cannot overflow 128 bits.
std::optional<Rational> add(Rational a, Rational b, int sign) {
  return reduce(static_cast<__int128>(a.num) * b.den + sign * static_cast<__int128>(b.num) * a.den,
                static_cast<__int128>(a.den) * b.den);
}

std::optional<Rational> mul(Rational a, Rational b) {
  return reduce(static_cast<__int128>(a.num) * b.num, static_cast<__int128>(a.den) * b.den);
}

bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
// The characters that can make up a multi-character symbol. Digits are left out, so "m2" is
// refused rather than read as a name, and "%" is a token by itself.
bool is_symbol_char(char32_t c) {
  return is_ascii_letter(c) || c == U'\u00B0' || c == U'\u00B5' || c == U'\u03A9' || c == U'\u03BC';
}

// Splits the text into views by code point, not by byte, because the degree, micro and ohm signs
// take several bytes in UTF-8.
struct Tokenizer {
  std::string_view text;
  std::size_t pos = 0;

  bool at_end() const { return pos >= text.size(); }
  // Decodes from a copy of pos, so looking ahead consumes nothing.
  char32_t peek() const {
    std::size_t p = pos;
    return next_code_point(text, p);
  }
  char32_t take() { return next_code_point(text, pos); }
  void skip_space() {
    while (!at_end() && is_white_space(peek())) take();
  }
  bool digits() {
    const std::size_t start = pos;
    while (!at_end() && is_ascii_digit(peek())) take();
    return pos > start;
  }

  // The exponent token after "^"; false when it has neither shape.
  bool exponent() {
    // The parenthesised form takes an integer or a fraction, with spaces allowed around the parts,
    // as in "^( -1 / 2 )". A decimal belongs to the bare form only.
    if (!at_end() && peek() == U'(') {
      take();
      skip_space();
      if (!at_end() && peek() == U'-') take();
      if (!digits()) return false;
      skip_space();
      if (!at_end() && peek() == U'/') {
        take();
        skip_space();
        if (!digits()) return false;
        skip_space();
      }
      if (at_end() || peek() != U')') return false;
      take();
      return true;
    }
    // The bare form ends before a slash, so in "m^2/s" the slash stays a division. A fraction as
    // exponent needs parentheses.
    if (!at_end() && peek() == U'-') take();
    if (!digits()) return false;
    if (!at_end() && peek() == U'.') {
      const std::size_t dot = pos;
      take();
      // A point without digits after it is handed back, and run then refuses it because no token
      // starts with a point.
      if (!digits()) pos = dot;
    }
    return true;
  }

  // Every token of the text, or nothing when a character starts none.
  std::optional<std::vector<std::string_view>> run() {
    std::vector<std::string_view> tokens;
    while (!at_end()) {
      const std::size_t start = pos;
      const char32_t c = take();
      if (is_white_space(c)) continue;
      if (c == U'(' || c == U')' || c == U'*' || c == U'/' || c == U'%') {
      } else if (c == U'1') {
        // A 1 counts only when it stands alone, as in "1/s". Texts such as "10", "1.5" or "1m" are
        // refused, since a unit carries no number.
        if (!at_end()) {
          const char32_t n = peek();
          if (is_ascii_letter(n) || is_ascii_digit(n) || is_alphabetic(n) || is_numeric(n) || n == U'.' || n == U'_')
            return std::nullopt;
        }
      } else if (c == U'^') {
        if (!exponent()) return std::nullopt;
      } else if (is_symbol_char(c)) {
        while (!at_end() && is_symbol_char(peek())) take();
      } else {
        return std::nullopt;
      }
      tokens.push_back(text.substr(start, pos - start));
    }
    return tokens;
  }
};

// Recursive descent over the tokens, with next_ as the one cursor that all its steps share and
// advance. An instance is good for one parse.
class UnitParser {
 public:
  UnitParser(std::string_view original, std::vector<std::string_view> tokens)
      : original_(original), tokens_(std::move(tokens)) {}

  std::expected<Unit, std::string> parse() {
    auto unit = product();
    if (!unit) return unit;
    // Leftover tokens mean two units without an operator, as in "kg m", a stray ")" or a second
    // exponent, as in "m^2^3".
    if (next_ < tokens_.size()) return not_a_unit();
    return unit;
  }

 private:
  std::unexpected<std::string> not_a_unit() const { return std::unexpected("not a unit: " + std::string(original_)); }

  // Works from left to right with equal rank for "*" and "/": "J/kg*K" is (J/kg)*K, and "J/(kg*K)"
  // needs its parentheses.
  std::expected<Unit, std::string> product() {
    auto left = factor();
    if (!left) return left;
    while (next_ < tokens_.size() && (tokens_[next_] == "*" || tokens_[next_] == "/")) {
      const int sign = tokens_[next_] == "*" ? 1 : -1;
      ++next_;
      auto right = factor();
      if (!right) return right;
      // An offset has no meaning inside a product, so even "1*degC" is refused, while "degC" alone
      // or in parentheses keeps its offset.
      if (left->offset != 0.0 || right->offset != 0.0)
        return std::unexpected("an offset unit cannot be combined with another unit");
      Unit combined;
      for (int i = 0; i < kDimensionCount; ++i) {
        const auto d = add(left->dims[i], right->dims[i], sign);
        if (!d) return not_a_unit();
        combined.dims[i] = *d;
      }
      // For "km/h" this is 1000 / 3600, about 0.278, with length 1 and time -1 from the loop
      // above.
      combined.factor = sign > 0 ? left->factor * right->factor : left->factor / right->factor;
      left = combined;
    }
    return left;
  }

  std::expected<Unit, std::string> factor() {
    if (next_ >= tokens_.size()) return not_a_unit();
    const std::string_view token = tokens_[next_++];
    Unit atom;
    if (token == "1") {
      atom = Unit{};
    } else if (token == "(") {
      auto inner = product();
      if (!inner) return inner;
      if (next_ >= tokens_.size() || tokens_[next_] != ")") return std::unexpected("unbalanced parenthesis");
      ++next_;
      atom = *inner;
    } else if (token[0] == ')' || token[0] == '*' || token[0] == '/' || token[0] == '^') {
      // An operator where a unit is due, as in "/s" or "m//s". A reciprocal has to be written
      // "1/s".
      return not_a_unit();
    } else {
      auto symbol = lookup(token);
      if (!symbol) return symbol;
      atom = *symbol;
    }
    // The exponent binds to the atom just before it: "m/s^2" squares only the second, "(m/s)^2"
    // the whole quotient.
    if (next_ < tokens_.size() && tokens_[next_][0] == '^') return raise(atom, tokens_[next_++]);
    return atom;
  }

  static std::expected<Unit, std::string> lookup(std::string_view token) {
    for (const auto& row : kUnits)
      if (row.symbol == token) return Unit{dims_of(row.dims), row.factor, 0.0};
    for (const auto& row : kSpecials)
      if (row.symbol == token) return Unit{dims_of(row.dims), row.factor, row.offset};
    std::size_t pos = 0;
    const char32_t first = next_code_point(token, pos);
    // Something must follow the prefix, so a lone "k" is unknown. "kWh" splits into k and Wh,
    // giving 1e3 * 3600 = 3.6e6.
    if (pos < token.size()) {
      const std::string_view rest = token.substr(pos);
      for (const auto& prefix : kPrefixes) {
        if (prefix.c != first) continue;
        for (const auto& row : kUnits)
          if (row.prefixable && row.symbol == rest) return Unit{dims_of(row.dims), prefix.factor * row.factor, 0.0};
      }
    }
    return std::unexpected("unknown unit: " + std::string(token));
  }

  // Strips the caret, parentheses and white space from the token, so "^( -1 / 2 )" reaches
  // parse_exponent as "-1/2". The dimensions are multiplied by the power and the factor is raised
  // to it: "cm^2" has length 2 and factor 0.01^2 = 1e-4.
  std::expected<Unit, std::string> raise(const Unit& atom, std::string_view token) {
    std::string_view body = token.substr(1);
    const auto strip = [](char32_t c) { return is_white_space(c) || c == U'(' || c == U')'; };
    while (!body.empty()) {
      std::size_t p = 0;
      if (!strip(next_code_point(body, p))) break;
      body.remove_prefix(p);
    }
    while (!body.empty() && (body.back() == '(' || body.back() == ')' || body.back() == ' ' ||
                             (body.back() >= '\t' && body.back() <= '\r')))
      body.remove_suffix(1);
    std::string compact;
    for (std::size_t p = 0; p < body.size();) {
      const std::size_t start = p;
      if (!is_white_space(next_code_point(body, p))) compact.append(body.substr(start, p - start));
    }
    const auto power = parse_exponent(compact);
    if (!power) return not_a_unit();
    if (atom.offset != 0.0) return std::unexpected("an offset unit cannot be raised to a power");
    Unit out;
    for (int i = 0; i < kDimensionCount; ++i) {
      const auto d = mul(atom.dims[i], *power);
      if (!d) return not_a_unit();
      out.dims[i] = *d;
    }
    out.factor = std::pow(atom.factor, static_cast<double>(power->num) / static_cast<double>(power->den));
    return out;
  }

  std::string_view original_;
  std::vector<std::string_view> tokens_;
  std::size_t next_ = 0;
};

}  // namespace

std::expected<Unit, std::string> parse_unit(std::string_view text) {
  std::string normal;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    switch (c) {
      case U'\u00B2':
        normal += "^2";
        break;
      case U'\u00B3':
        normal += "^3";
        break;
      case U'\u00B7':
      case U'\u22C5':
        normal += '*';
        break;
      case U'\u2212':
        normal += '-';
        break;
      default:
        normal.append(text.substr(start, pos - start));
    }
  }
  // Must come before tokenizing, where "*" is a token of its own and "m**2" would be read as two
  // multiplications.
  for (std::size_t at; (at = normal.find("**")) != std::string::npos;) normal.replace(at, 2, "^");
  const std::string_view trimmed = strip_white_space(normal);
  // The length is taken after the rewriting, where a superscript counts as two characters. The
  // limit also bounds how deep nested parentheses can make the parser recurse.
  if (trimmed.empty() || code_point_count(trimmed) > 60) return std::unexpected("empty or oversized unit");
  auto tokens = Tokenizer{trimmed}.run();
  if (!tokens) return std::unexpected("not a unit: " + std::string(text));
  return UnitParser(text, std::move(*tokens)).parse();
}

std::optional<Rational> parse_exponent(std::string_view raw) {
  const std::string_view text = strip_white_space(raw);
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    const auto p = read_int64(strip_white_space(text.substr(0, slash)));
    const auto q = read_int64(strip_white_space(text.substr(slash + 1)));
    if (!p || !q || *q == 0) return std::nullopt;
    return reduce(*p, *q);
  }
  if (const auto dot = text.find('.'); dot != std::string_view::npos) {
    std::string_view before = text.substr(0, dot);
    const std::string_view after = text.substr(dot + 1);
    // The sign is set aside and put back on the whole fraction below: "-1.5" gives the digits 15
    // over 10, then -15/10 = -3/2.
    const bool negative = !before.empty() && before[0] == '-';
    while (!before.empty() && (before[0] == '+' || before[0] == '-')) before.remove_prefix(1);
    const auto n = read_int64(std::string(before) + std::string(after));
    // With at most 18 decimals the denominator is at most 10^18, which fits in 64 bits.
    if (!n || after.size() > 18) return std::nullopt;
    __int128 den = 1;
    for (std::size_t i = 0; i < after.size(); ++i) den *= 10;
    return reduce(negative ? -static_cast<__int128>(*n) : *n, den);
  }
  const auto n = read_int64(text);
  if (!n) return std::nullopt;
  return Rational{*n, 1};
}

}  // namespace tarnek
