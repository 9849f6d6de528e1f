/*
 * Reads lists, matrices and units written in questions, and compares such values. List text goes
 * through parse_value_text, which tries JSON, then rows divided by semicolons, then the looser
 * ListReader, and puts the result of whichever succeeds through one test of shape and size. Units
 * take a separate path: read_unit_after glues tokens together and keeps the longest text that
 * parses. A failed reading is an empty optional, except in number_value, whose NaN makes the
 * comparisons fail. No state outlives a call; a ListReader holds a position in one text only.
 */
#include "ask/written_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

constexpr std::string_view kUnitChars = "/^*()\u00B0%-";
constexpr std::size_t kMaxListLength = 2000;
constexpr int kMaxListLevels = 3;

// Searches for the token's whole text, so the degree sign, which takes more than one byte, matches
// as one piece.
bool is_unit_symbol(const Token& t) {
  return t.kind == TokenKind::Symbol && kUnitChars.find(t.text) != std::string_view::npos;
}

// The reader for lists that are not JSON: "[+3, .5, 2e1,]", "[20k, 1.5M]".
class ListReader {
 public:
  explicit ListReader(std::string_view text) : text_(text) {}

  // The list must end the text: "[1] 2" leaves pos_ short of the end and gives nothing.
  std::optional<JsonValue> read_whole() {
    auto list = read(0);
    if (!list || pos_ != text_.size()) return std::nullopt;
    return list;
  }

 private:
  char32_t peek() const {
    std::size_t p = pos_;
    return next_code_point(text_, p);
  }
  void skip_space() {
    while (pos_ < text_.size()) {
      std::size_t p = pos_;
      if (!is_white_space(next_code_point(text_, p))) return;
      // pos_ follows p only once the character proved to be white space, so it never stops inside
      // a multi-byte one.
      pos_ = p;
    }
  }

  // A currency sign before a number ("[$3.00, $2.80]"): passed over.
  void skip_currency() {
    for (std::string_view sign : {"$", "\u20AC", "\u00A3"})
      if (text_.substr(pos_).starts_with(sign)) {
        pos_ += sign.size();
        return;
      }
  }

  // A size suffix right after a number ("20k", "1.5M", "2bn"): its power of
  // ten, the suffix taken; 0 when there is none.
  int size_suffix() {
    const auto word_char = [&](std::size_t p) {
      return p < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[p])) || text_[p] == '_');
    };
    std::size_t end = pos_;
    while (word_char(end)) ++end;
    // The whole run of letters, digits and underscores must be a suffix: in "20km" the run is
    // "km", the scale is 0 and pos_ stays, so read() refuses the list at the "k".
    const int scale = size_suffix_scale(text_.substr(pos_, end - pos_));
    if (scale > 0) pos_ = end;
    return scale;
  }

  // "/ 3" after a number: the denominator's text, taken; nothing (and
  // nothing taken) when no "/" follows.
  std::optional<std::string_view> denominator() {
    const std::size_t at = pos_;
    skip_space();
    if (pos_ >= text_.size() || text_[pos_] != '/') {
      pos_ = at;
      return std::nullopt;
    }
    ++pos_;
    skip_space();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view("0123456789.eE").find(text_[pos_]) != std::string_view::npos) ++pos_;
    // Takes no sign and may be empty, as in "1/]"; fraction_value turns an empty text down.
    return text_.substr(start, pos_ - start);
  }

  std::optional<JsonValue> read(int depth) {
    // Depth starts at 0, so this bounds the recursion at four levels; is_written_list then holds
    // the result to three.
    if (depth > kMaxListLevels || pos_ >= text_.size() || text_[pos_] != '[') return std::nullopt;
    ++pos_;
    JsonArray items;
    for (;;) {
      skip_space();
      if (pos_ >= text_.size()) return std::nullopt;
      // Tested at the start of each turn, so an empty list passes, and so does a comma before the
      // bracket: "[1,]" holds one number.
      if (text_[pos_] == ']') {
        ++pos_;
        return JsonValue::array(std::move(items));
      }
      if (text_[pos_] == '[') {
        auto inner = read(depth + 1);
        if (!inner) return std::nullopt;
        items.push_back(std::move(*inner));
      } else {
        skip_currency();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::string_view("0123456789+-.eE").find(text_[pos_]) != std::string_view::npos)
          ++pos_;
        auto x = finite_number_text(text_.substr(start, pos_ - start));
        if (!x) return std::nullopt;
        const std::size_t number_end = pos_;
        // The suffix shifts the point in the written digits instead of multiplying a double:
        // "1.5M" becomes "1500000" and is then read. An exponent with a suffix, as in "2e1k",
        // gives nothing and the whole list is refused.
        if (const int scale = size_suffix()) {
          const auto scaled = scaled_decimal(text_.substr(start, number_end - start), scale);
          x = scaled ? finite_number_text(*scaled) : std::nullopt;
          if (!x) return std::nullopt;
        } else if (auto over = denominator()) {
          // Until here x holds the numerator alone; the quotient is worked out afresh from both
          // texts, so 1/3 is not built from rounded parts.
          x = fraction_value(text_.substr(start, number_end - start), *over);
          if (!x) return std::nullopt;
        }
        items.push_back(JsonValue::number(*x));
      }
      if (items.size() > kMaxListLength) return std::nullopt;
      skip_space();
      if (pos_ >= text_.size()) return std::nullopt;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (text_[pos_] != ']') return std::nullopt;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A list written "[1,200, 1,500, 800]": commas that separate its numbers,
// and a comma between digits that may group thousands; which is which is
// not clear.
bool grouping_in_doubt(std::string_view text) {
  // In "[1,200, 1,500, 800]" the comma after 200 has a blank behind it (spaced) and the one after
  // 1 has exactly three digits behind it (grouping), so the text is in doubt. "[100,200,300]" has
  // no blank and "[1, 200]" no digit right after its comma, so both are read.
  bool spaced = false, grouping = false;
  const auto digit = [&](std::size_t p) { return p < text.size() && text[p] >= '0' && text[p] <= '9'; };
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] != ',') continue;
    if (p + 1 < text.size() && (text[p + 1] == ' ' || text[p + 1] == '\t' || text[p + 1] == '\n')) spaced = true;
    if (p > 0 && digit(p - 1) && digit(p + 1) && digit(p + 2) && digit(p + 3) && !digit(p + 4)) grouping = true;
  }
  return spaced && grouping;
}

// "[2 0; 0 2]": rows divided by semicolons, their numbers set apart by
// blanks or commas, all rows of one length; nothing for any other text.
std::optional<JsonValue> semicolon_matrix(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  const std::string_view inner = text.substr(1, text.size() - 2);
  if (inner.find(';') == std::string_view::npos || inner.find_first_of("[]") != std::string_view::npos)
    return std::nullopt;
  JsonArray rows;
  std::size_t start = 0;
  // The <= gives the text after a last semicolon its own turn even when it is empty, so "[1 2;]"
  // ends in an empty row and is refused.
  while (start <= inner.size()) {
    const std::size_t end = std::min(inner.find(';', start), inner.size());
    std::string row = "[";
    bool first = true;
    for (std::size_t p = start; p < end;) {
      while (p < end && (inner[p] == ' ' || inner[p] == ',' || inner[p] == '\t' || inner[p] == '\n')) ++p;
      const std::size_t q = std::min(inner.find_first_of(" ,\t\n", p), end);
      if (q > p) {
        row += (first ? "" : ", ") + std::string(inner.substr(p, q - p));
        first = false;
      }
      p = q;
    }
    // The row returns to parse_value_text as "[2, 0]", so fractions and size suffixes work here
    // too. It holds no semicolon any more, so the recursion stops there.
    auto values = parse_value_text(row + "]");
    if (!values || values->as_array().empty() || values->as_array().size() > kMaxListLength ||
        (!rows.empty() && values->as_array().size() != rows.front().as_array().size()) || nesting_depth(*values) != 1 ||
        rows.size() == kMaxListLength)
      return std::nullopt;
    rows.push_back(std::move(*values));
    start = end + 1;
  }
  return JsonValue::array(std::move(rows));
}

// Numbers at any level, at most three levels of arrays, 2000 elements each.
bool is_written_list(const JsonValue& v, int level) {
  // The level is the number of arrays around v: a bare number at level 0 is no list, while one at
  // level 3 is still allowed.
  if (v.is_number()) return level > 0;
  if (!v.is_array() || level >= kMaxListLevels || v.as_array().size() > kMaxListLength) return false;
  return std::all_of(v.as_array().begin(), v.as_array().end(),
                     [&](const JsonValue& e) { return is_written_list(e, level + 1); });
}

}  // namespace

bool approx_equal(double a, double b, double tol) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // The tolerance grows with the larger value: at 1e-9, 1000 and 1000.0000005 are equal, since
  // 5e-7 is below 1e-6. The 1e-300 floor keeps the bound above zero when both values are tiny or
  // zero.
  return std::fabs(a - b) <= tol * std::max({std::fabs(a), std::fabs(b), 1e-300});
}

double number_value(const JsonValue& number) {
  return read_decimal_float(number.number_text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool has_hole(const JsonValue& value) {
  if (value.is_null()) return true;
  if (value.is_number()) return !std::isfinite(number_value(value));
  if (value.is_array()) return std::any_of(value.as_array().begin(), value.as_array().end(), has_hole);
  return false;
}

std::optional<UnitReading> read_unit_after(std::span<const Token> tokens, std::size_t i) {
  std::optional<UnitReading> best;
  std::string candidate;
  for (std::size_t k = 1; k <= 7; ++k) {
    const std::size_t j = i + k;
    if (j >= tokens.size()) break;
    const Token& t = tokens[j];
    // Only the first token may stand apart from the number; a blank before a later one ends the
    // unit.
    if (k >= 2 && t.spaced) break;
    if (t.kind == TokenKind::Group) break;
    if (t.kind == TokenKind::Symbol && !is_unit_symbol(t)) break;
    if (k == 1 &&
        !(t.kind == TokenKind::Word || (t.kind == TokenKind::Symbol && (t.text == "%" || t.text == "\u00B0"))))
      break;
    candidate += t.text;
    const char last = candidate.back();
    // Text ending in an operator or an open parenthesis is unfinished, so it waits for the next
    // token.
    if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^') continue;
    if (auto unit = parse_unit(candidate)) {
      // A longer reading replaces a shorter one, and a failed one leaves it: tokens "m", "/", "s"
      // give "m" with count 1, then "m/s" with count 3.
      best = UnitReading{candidate, k, *unit};
    } else if (k == 1 && (candidate == "ml" || candidate == "cl" || candidate == "dl")) {
      // A part of a litre written small, as people write it ("370 ml").
      const std::string litres = candidate.substr(0, 1) + "L";
      // The text handed back is the respelled "mL", not the "ml" of the token.
      if (auto part = parse_unit(litres)) best = UnitReading{litres, k, *part};
    } else if (k == 1 && (last == '2' || last == '3')) {
      // An area or a volume with its power written plain ("40 m2", "9 cm3").
      static constexpr std::string_view kLengths[] = {"mm", "cm", "m", "km", "ft", "in", "yd"};
      // "cm3" splits into "cm" and "3" and is parsed as "cm^3", while the reading keeps "cm3".
      // Only the listed lengths qualify, so other words ending in 2 or 3 are left alone.
      const std::string_view base = std::string_view(candidate).substr(0, candidate.size() - 1);
      if (std::find(std::begin(kLengths), std::end(kLengths), base) != std::end(kLengths))
        if (auto power = parse_unit(std::string(base) + "^" + last)) best = UnitReading{candidate, k, *power};
    }
  }
  return best;
}

std::optional<JsonValue> parse_value_text(std::string_view raw) {
  std::string_view t = strip_white_space(raw);
  std::string text(t);
  if (t.size() > 1 && t.front() == '(' && t.back() == ')') text = "[" + std::string(t.substr(1, t.size() - 2)) + "]";
  // Must come before the JSON reader, which would take "[1,200, 1,500, 800]" as five numbers
  // without complaint.
  if (grouping_in_doubt(text)) return std::nullopt;
  std::optional<JsonValue> value;
  if (auto json = parse_json(text)) {
    value = std::move(*json);
  } else if (auto rows = semicolon_matrix(text)) {
    value = std::move(*rows);
  } else {
    value = ListReader(text).read_whole();
  }
  // JSON also lets through strings, nulls, objects and bare numbers; this is where they are
  // refused.
  if (!value || !value->is_array() || !is_written_list(*value, 0)) return std::nullopt;
  return value;
}

std::optional<double> fraction_value(std::string_view numerator, std::string_view denominator) {
  auto a = parse_fraction_text(numerator), b = parse_fraction_text(denominator);
  // The zero test has to precede the division below.
  if (!a || !b || *b == 0 || numerator.empty() || denominator.empty()) return std::nullopt;
  auto x = rational_to_double(*a / *b);
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return *x;
}

std::optional<JsonValue> upper_triangle(const JsonValue& matrix) {
  if (!matrix.is_array()) return std::nullopt;
  const JsonArray& rows = matrix.as_array();
  const std::size_t n = rows.size();
  if (n < 2) return std::nullopt;
  // All rows are checked before at() indexes any of them, since it reads across the diagonal into
  // later rows.
  for (const JsonValue& row : rows)
    if (!row.is_array() || row.as_array().size() != n) return std::nullopt;
  const auto at = [&](std::size_t i, std::size_t j) {
    const JsonValue& v = rows[i].as_array()[j];
    // An entry that is no number becomes NaN, which fails both the diagonal test and the a > 0
    // test.
    return v.is_number() ? number_value(v) : std::numeric_limits<double>::quiet_NaN();
  };
  JsonArray upper;
  for (std::size_t i = 0; i < n; ++i) {
    if (!approx_equal(at(i, i), 1.0)) return std::nullopt;
    for (std::size_t j = i + 1; j < n; ++j) {
      const double a = at(i, j), b = at(j, i);
      // 1/7 written 0.14 is 2 % short of it.
      if (!(a > 0.0) || !(b > 0.0) || !std::isfinite(a * b) || std::fabs(a * b - 1.0) > 0.03) return std::nullopt;
      // Copies the entry as it was written rather than its double; a 3 x 3 matrix yields three
      // entries.
      upper.push_back(rows[i].as_array()[j]);
    }
  }
  return JsonValue::array(std::move(upper));
}

bool values_equal(const JsonValue& a, const JsonValue& b) {
  // A number that does not read is NaN here, so it is not equal even to itself.
  if (a.is_number() && b.is_number()) return approx_equal(number_value(a), number_value(b));
  if (a.is_array() && b.is_array()) {
    const JsonArray &x = a.as_array(), &y = b.as_array();
    if (x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k)
      if (!values_equal(x[k], y[k])) return false;
    return true;
  }
  return false;
}

bool same_dimensions(const Unit& a, const Unit& b) { return a.dims == b.dims; }

bool is_dimensionless(const Dimensions& d) {
  return std::all_of(d.begin(), d.end(), [](const Rational& r) { return r.num == 0; });
}
bool is_dimensionless(const Unit& u) { return is_dimensionless(u.dims); }

std::size_t nesting_depth(const JsonValue& value) {
  std::size_t depth = 0;
  for (const JsonValue* v = &value; v->is_array(); v = &v->as_array().front()) {
    ++depth;
    // Stops before front() is called on an empty array, which would be undefined.
    if (v->as_array().empty()) break;
  }
  return depth;
}

}  // namespace tarnek
