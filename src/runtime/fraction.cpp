/*
 * Reads Fraction arguments into GMP rationals and takes them apart again. Text is split into digit
 * strings that become big integers, so a decimal such as 0.1 is exactly 1/10 and never passes
 * through a double. The one-argument constructor picks its conversion by kind, and the
 * two-argument one divides two rationals after ruling out a zero divisor.
 */
#include "runtime/fraction.h"

#include <cstdint>
#include <string>

#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::unexpected<PyError> invalid_literal(std::string_view original) {
  return value_error("Invalid literal for Fraction: " + str_repr(original));
}

bool all_digits(std::string_view s) {
  // An empty run is refused, which is what rejects "/3", "3/" and "1e".
  if (s.empty()) return false;
  for (char c : s)
    if (!is_ascii_digit(c)) return false;
  return true;
}

}  // namespace

PyOr<mpq_class> parse_fraction_text(std::string_view text) {
  std::string_view t = strip_white_space(text);
  bool negative = false;
  // One sign is taken off here for both forms and applied at the end. A sign after the slash, as
  // in "3/-4", fails the digit check.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  mpq_class result;
  if (const std::size_t slash = t.find('/'); slash != std::string_view::npos) {
    const std::string_view num = t.substr(0, slash), den = t.substr(slash + 1);
    if (!all_digits(num) || !all_digits(den)) return invalid_literal(text);
    mpz_class n(std::string(num), 10), d(std::string(den), 10);
    // Must come before canonicalize, since GMP raises a fatal division by zero on a zero
    // denominator.
    if (sgn(d) == 0) return zero_division_error();
    result = mpq_class(n, d);
    // GMP arithmetic and comparison expect lowest terms: 6/8 becomes 3/4.
    result.canonicalize();
  } else {
    std::size_t epos = t.find_first_of("eE");
    const std::string_view mantissa = t.substr(0, epos);
    std::string digits;
    // The point is dropped from the digits and only its place is counted: "1.25" gives digits
    // "125" and after_point 2, meaning 125 / 10^2.
    std::int64_t after_point = 0;
    bool seen_point = false;
    for (char c : mantissa) {
      if (c == '.') {
        if (seen_point) return invalid_literal(text);
        seen_point = true;
      } else if (is_ascii_digit(c)) {
        digits += c;
        if (seen_point) ++after_point;
      } else {
        return invalid_literal(text);
      }
    }
    // Refuses "." and "e5", while ".5" and "5." have a digit and pass.
    if (digits.empty()) return invalid_literal(text);
    std::int64_t exponent = 0;
    if (epos != std::string_view::npos) {
      std::string_view e = t.substr(epos + 1);
      bool eneg = false;
      if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
        eneg = e[0] == '-';
        e.remove_prefix(1);
      }
      if (!all_digits(e)) return invalid_literal(text);
      // The exponent's digits must fit a signed 64-bit integer.
      const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (eneg ? 1 : 0);
      // Checking the limit after each digit keeps v at or below 2^63, so v * 10 + 9 fits easily in
      // 128 bits.
      unsigned __int128 v = 0;
      for (char c : e) {
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > limit) return invalid_literal(text);
      }
      // Negated while still 128 bits wide, because the magnitude 2^63 has no positive 64-bit form.
      exponent = eneg ? static_cast<std::int64_t>(-static_cast<__int128>(v)) : static_cast<std::int64_t>(v);
    }
    // E = exponent - digits after the point, checked against the limit.
    std::int64_t effective;
    if (__builtin_sub_overflow(exponent, after_point, &effective) || effective < -100000 || effective > 100000)
      return unsupported_error("a decimal exponent beyond 100000");
    // "1.25e1" arrives with digits 125 and effective 1 - 2 = -1, so the result is 125/10, reduced
    // to 25/2.
    mpz_class d(digits, 10);
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(effective < 0 ? -effective : effective));
    if (effective >= 0) {
      result = mpq_class(d * p);
    } else {
      result = mpq_class(d, p);
      result.canonicalize();
    }
  }
  if (negative) result = -result;
  return result;
}

PyResult Fraction(const PyValue& x) {
  switch (x.kind()) {
    case PyKind::Float: {
      PY_TRY(q, float_to_ratio(x.get_float()));
      return fraction_value(std::move(q));
    }
    case PyKind::Str: {
      PY_TRY(q, parse_fraction_text(x.str()));
      return fraction_value(std::move(q));
    }
    case PyKind::Bool:
    case PyKind::Int:
    case PyKind::BigInt:
    case PyKind::Fraction:
      return fraction_value(*value_to_rational(x));
    default:
      return type_error("argument should be a string or a Rational instance");
  }
}

PyResult Fraction(const PyValue& x, const PyValue& y) {
  auto qx = value_to_rational(x);
  if (!qx) return operand_error("Fraction");
  auto qy = value_to_rational(y);
  if (!qy) return operand_error("Fraction");
  // Tested before the division, which GMP would abort on for a zero divisor.
  if (sgn(*qy) == 0) return zero_division_error();
  return fraction_value(*qx / *qy);
}

PyResult numerator(const PyValue& x) {
  // A bool answers with a plain integer, so the numerator of True is 1, not True.
  if (x.is_bool()) return PyValue(x.get_bool() ? 1 : 0);
  if (x.is_int() || x.is_bigint()) return x;
  if (x.is_fraction()) return int_from_bigint(fraction_of(x).get_num());
  return type_error("object has no attribute 'numerator'");
}

PyResult denominator(const PyValue& x) {
  if (x.is_integer()) return PyValue(1);
  if (x.is_fraction()) return int_from_bigint(fraction_of(x).get_den());
  return type_error("object has no attribute 'denominator'");
}

}  // namespace tarnek
