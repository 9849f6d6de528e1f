#include "engine/typed_wholes.h"

#include <algorithm>
#include <cmath>

#include <gmpxx.h>

#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

constexpr double kTwoTo53 = 9007199254740992.0;
constexpr std::string_view kLimitText = "2^53 = 9007199254740992";

thread_local WholeNumbersRead* current_reading = nullptr;
thread_local std::span<const double> wholes_in_scope;

// The digits of a whole number as typed: an optional sign ("+", "-" or the
// minus sign U+2212) and decimal digits, with the grouping commas and
// underscores the readers take left out; nothing for any other text (a
// point or an exponent makes a float).
std::optional<std::string> whole_digits(std::string_view raw) {
  std::string_view text = strip_white_space(raw);
  std::string out;
  if (text.starts_with("\u2212")) {
    out = "-";
    text.remove_prefix(std::string_view("\u2212").size());
  } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') out = "-";
    text.remove_prefix(1);
  }
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      out += c;
      digit = true;
    } else if (c != ',' && c != '_') {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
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

WholeNumbersRead::WholeNumbersRead() : outer_(current_reading) { current_reading = this; }

WholeNumbersRead::~WholeNumbersRead() { current_reading = outer_; }

namespace {

std::optional<std::string> held_refusal(const std::string& digits, double x) {
  const mpz_class typed(digits, 10), held = value_of(x);
  if (typed == held) return std::nullopt;
  return cut_for_message(typed.get_str()) + " is a whole number past " + std::string(kLimitText) +
         " that no floating-point number holds (the nearest is " + cut_for_message(held.get_str()) + ")";
}

}  // namespace

std::optional<std::string> WholeNumbersRead::refusal(std::string_view text, double x) {
  if (!std::isfinite(x) || std::fabs(x) < kTwoTo53) return std::nullopt;
  const std::optional<std::string> digits = whole_digits(text);
  return digits ? held_refusal(*digits, x) : std::nullopt;
}

std::optional<std::string> WholeNumbersRead::note(std::string_view text, double x) {
  if (!std::isfinite(x) || std::fabs(x) < kTwoTo53) return std::nullopt;
  WholeNumbersRead* reading = current_reading;
  const std::optional<std::string> digits = whole_digits(text);
  if (!digits) {
    if (reading != nullptr) reading->floats_.push_back(x);
    return std::nullopt;
  }
  if (auto refused = held_refusal(*digits, x)) return refused;
  if (reading != nullptr && std::find(reading->wholes_.begin(), reading->wholes_.end(), x) == reading->wholes_.end())
    reading->wholes_.push_back(x);
  return std::nullopt;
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
