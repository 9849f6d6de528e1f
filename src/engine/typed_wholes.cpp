#include "engine/typed_wholes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <gmpxx.h>

#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

constexpr double kTwoTo53 = 9007199254740992.0;
constexpr std::string_view kLimitText = "2^53 = 9007199254740992";

thread_local std::span<const double> wholes_in_scope;

// The whole number a number's text writes, as its decimal digits with a
// "-" for a negative one: an optional sign ("+", "-" or the minus sign
// U+2212), decimal digits with the grouping commas and underscores the
// readers take, and, unless `plain`, a point with more digits and an
// exponent (9007199254740993.0 and 9.007199254740993e15 are whole numbers).
// Nothing for any other text, and for a number with a fractional part.
struct WholeValue {
  std::string digits;
  bool plain = true;  // digits only: no point, no exponent
};

std::optional<WholeValue> whole_value(std::string_view raw) {
  std::string_view text = strip_white_space(raw);
  bool negative = false;
  if (text.starts_with("\u2212")) {
    negative = true;
    text.remove_prefix(std::string_view("\u2212").size());
  } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  WholeValue out;
  std::string mantissa;  // every digit of the mantissa
  std::size_t fraction = 0, pos = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      mantissa += c;
      fraction += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c != ',' && c != '_') {
      break;
    }
  }
  if (mantissa.empty()) return std::nullopt;
  // The exponent, held within a range that leaves every number past the
  // float range or below 1 out of reach either way.
  long long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool exponent_negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent_negative = text[pos++] == '-';
    const std::size_t start = pos;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[pos] - '0');
    if (pos == start) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
    out.plain = false;
  }
  if (pos != text.size()) return std::nullopt;
  out.plain = out.plain && !point;
  // mantissa * 10^(exponent - fraction), whole when the digits it drops are
  // zeros.
  const std::size_t first = std::min(mantissa.find_first_not_of('0'), mantissa.size());
  mantissa.erase(0, first);
  long long shift = exponent - static_cast<long long>(fraction);
  while (shift < 0 && !mantissa.empty() && mantissa.back() == '0') {
    mantissa.pop_back();
    ++shift;
  }
  if (mantissa.empty()) return WholeValue{"0", out.plain};
  if (shift < 0) return std::nullopt;
  if (shift > 400) return std::nullopt;  // past every double: not one the readers took as finite
  out.digits = (negative ? "-" : "") + mantissa + std::string(static_cast<std::size_t>(shift), '0');
  return out;
}

// The value of a double past 2^53, a whole number.
mpz_class value_of(double x) {
  mpz_class z;
  mpz_set_d(z.get_mpz_t(), x);
  return z;
}

// The value of a double's shortest decimal text, for a double past 2^53:
// a whole number too, since the double's own digits read back as it.
mpz_class shortest_decimal_of(double x) {
  const ShortestDecimal s = shortest_decimal(x);
  mpz_class out(s.digits, 10), ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(s.exponent - static_cast<int>(s.digits.size()) + 1));
  out *= ten;
  return s.negative ? mpz_class(-out) : out;
}

}  // namespace

namespace {

std::optional<std::string> held_refusal(const std::string& digits, double x) {
  const mpz_class typed(digits, 10), held = value_of(x);
  if (typed == held) return std::nullopt;
  return cut_for_message(typed.get_str()) + " is a whole number past " + std::string(kLimitText) +
         " that no floating-point number holds (the nearest is " + cut_for_message(held.get_str()) + ")";
}

// What a number's text past 2^53 reads as: a float (a number that is not
// whole, or a writing of the double, which stands for its shortest
// decimal), the double's own whole value, or a whole number no double
// holds, refused.
enum class Reading { Float, Whole, Refused };

// Whether a number written with a point or an exponent is one of the two
// writings that name the double x, as floats are written: its shortest
// decimal (1.8446744073709552e19 for 2^64) or its 17 significant digits
// (9.9999999999999997e+199 for 1e200), each of which reads back as x.
bool writes_the_float(const mpz_class& value, double x) {
  if (value == shortest_decimal_of(x)) return true;
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 16);
  const std::optional<WholeValue> digits = whole_value(std::string_view(buffer, end - buffer));
  return ec == std::errc() && digits && value == mpz_class(digits->digits, 10);
}

Reading reading_of(const std::optional<WholeValue>& typed, double x, std::optional<std::string>& refusal) {
  if (!typed) return Reading::Float;
  const mpz_class value(typed->digits, 10);
  if (!typed->plain && writes_the_float(value, x)) return Reading::Float;
  refusal = held_refusal(typed->digits, x);
  return refusal ? Reading::Refused : Reading::Whole;
}

}  // namespace

std::optional<std::string> WholeNumbersRead::refusal(std::string_view text, double x) {
  if (!std::isfinite(x) || std::fabs(x) < kTwoTo53) return std::nullopt;
  std::optional<std::string> refused;
  reading_of(whole_value(text), x, refused);
  return refused;
}

std::optional<std::string> WholeNumbersRead::note(std::string_view text, double x) {
  if (!std::isfinite(x) || std::fabs(x) < kTwoTo53) return std::nullopt;
  std::optional<std::string> refused;
  switch (reading_of(whole_value(text), x, refused)) {
    case Reading::Refused:
      return refused;
    case Reading::Float:
      floats_.push_back(x);
      return std::nullopt;
    case Reading::Whole:
      if (std::find(wholes_.begin(), wholes_.end(), x) == wholes_.end()) wholes_.push_back(x);
      return std::nullopt;
  }
  return std::nullopt;
}

bool WholeNumbersRead::needs_text(std::string_view text, double x) {
  if (!std::isfinite(x) || std::fabs(x) < kTwoTo53) return false;
  const std::optional<WholeValue> typed = whole_value(text);
  return typed && !typed->plain && !writes_the_float(mpz_class(typed->digits, 10), x);
}

std::optional<std::string> WholeNumbersRead::conflict() const {
  for (const double x : wholes_) {
    if (std::find(floats_.begin(), floats_.end(), x) == floats_.end()) continue;
    const mpz_class as_float = shortest_decimal_of(x), as_whole = value_of(x);
    if (as_float == as_whole) continue;
    return cut_for_message(as_float.get_str()) + " (typed as a float) and " + cut_for_message(as_whole.get_str()) +
           " (typed as a whole number) are one floating-point number past " + std::string(kLimitText) +
           ": write them alike";
  }
  return std::nullopt;
}

std::optional<std::string> whole_number_digits(std::string_view text) {
  std::optional<WholeValue> value = whole_value(text);
  if (!value) return std::nullopt;
  return std::move(value->digits);
}

TypedWholesInScope::TypedWholesInScope(std::span<const double> wholes) : outer_(wholes_in_scope) {
  wholes_in_scope = wholes;
}

TypedWholesInScope::~TypedWholesInScope() { wholes_in_scope = outer_; }

bool TypedWholesInScope::typed_whole(double x) {
  return std::fabs(x) >= kTwoTo53 &&
         std::find(wholes_in_scope.begin(), wholes_in_scope.end(), x) != wholes_in_scope.end();
}

std::span<const double> TypedWholesInScope::current() { return wholes_in_scope; }

}  // namespace tarnek
