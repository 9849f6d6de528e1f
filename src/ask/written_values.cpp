#include "ask/written_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/chars.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::string_view kUnitChars = "/^*()\u00B0%-";
constexpr std::size_t kMaxListLength = 2000;
constexpr int kMaxListLevels = 3;

bool is_unit_symbol(const Token& t) {
  return t.kind == TokenKind::Symbol && kUnitChars.find(t.text) != std::string_view::npos;
}

// The reader for lists that are not JSON: "[+3, .5, 2e1,]".
class ListReader {
 public:
  explicit ListReader(std::string_view text) : text_(text) {}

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
      pos_ = p;
    }
  }

  std::optional<JsonValue> read(int depth) {
    if (depth > kMaxListLevels || pos_ >= text_.size() || text_[pos_] != '[') return std::nullopt;
    ++pos_;
    JsonArray items;
    for (;;) {
      skip_space();
      if (pos_ >= text_.size()) return std::nullopt;
      if (text_[pos_] == ']') {
        ++pos_;
        return JsonValue::array(std::move(items));
      }
      if (text_[pos_] == '[') {
        auto inner = read(depth + 1);
        if (!inner) return std::nullopt;
        items.push_back(std::move(*inner));
      } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::string_view("0123456789+-.eE").find(text_[pos_]) != std::string_view::npos)
          ++pos_;
        const auto x = finite_number_text(text_.substr(start, pos_ - start));
        if (!x) return std::nullopt;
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

// Numbers at any level, at most three levels of arrays, 2000 elements each.
bool is_written_list(const JsonValue& v, int level) {
  if (v.is_number()) return level > 0;
  if (!v.is_array() || level >= kMaxListLevels || v.as_array().size() > kMaxListLength) return false;
  return std::all_of(v.as_array().begin(), v.as_array().end(),
                     [&](const JsonValue& e) { return is_written_list(e, level + 1); });
}

}  // namespace

bool approx_equal(double a, double b, double tol) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= tol * std::max({std::fabs(a), std::fabs(b), 1e-300});
}

double number_value(const JsonValue& number) {
  return read_decimal_float(number.number_text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::optional<UnitReading> read_unit_after(std::span<const Token> tokens, std::size_t i) {
  std::optional<UnitReading> best;
  std::string candidate;
  for (std::size_t k = 1; k <= 7; ++k) {
    const std::size_t j = i + k;
    if (j >= tokens.size()) break;
    const Token& t = tokens[j];
    if (k >= 2 && t.spaced) break;
    if (t.kind == TokenKind::Group) break;
    if (t.kind == TokenKind::Symbol && !is_unit_symbol(t)) break;
    if (k == 1 &&
        !(t.kind == TokenKind::Word || (t.kind == TokenKind::Symbol && (t.text == "%" || t.text == "\u00B0"))))
      break;
    candidate += t.text;
    const char last = candidate.back();
    if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^') continue;
    if (auto unit = parse_unit(candidate)) best = UnitReading{candidate, k, *unit};
  }
  return best;
}

std::optional<JsonValue> parse_value_text(std::string_view raw) {
  std::string_view t = strip_white_space(raw);
  std::string text(t);
  if (t.size() > 1 && t.front() == '(' && t.back() == ')') text = "[" + std::string(t.substr(1, t.size() - 2)) + "]";
  std::optional<JsonValue> value;
  if (auto json = parse_json(text)) {
    value = std::move(*json);
  } else {
    value = ListReader(text).read_whole();
  }
  if (!value || !value->is_array() || !is_written_list(*value, 0)) return std::nullopt;
  return value;
}

bool values_equal(const JsonValue& a, const JsonValue& b) {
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
    if (v->as_array().empty()) break;
  }
  return depth;
}

}  // namespace tarnek
