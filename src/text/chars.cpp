/*
 * Reads integers and floats from text under a strict grammar, takes out grouping commas, and
 * shortens or quotes text for messages. The number readers check the characters themselves and
 * leave the conversion to std::from_chars, so stray text is refused, not skipped.
 * read_decimal_float is the base of the float helpers: the finite and range tests call it and then
 * look at the value or the digits. The message helpers build on cut_for_message, which bounds how
 * much of the text is shown.
 */
#include "text/chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace tarnek {

std::optional<std::int64_t> read_int64(std::string_view text) {
  const std::string_view body = !text.empty() && text[0] == '+' ? text.substr(1) : text;
  // Only a "-" in first place is skipped. In "+-5" the plus is stripped, this stays 0, and the
  // digit test then meets the minus and refuses the text.
  const std::size_t first_digit = !text.empty() && text[0] == '-' ? 1 : 0;
  if (body.size() <= first_digit) return std::nullopt;
  for (std::size_t i = first_digit; i < body.size(); ++i)
    if (body[i] < '0' || body[i] > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // Digits alone can still overflow: 9223372036854775808 is one too many and gives nothing.
  if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

namespace {

bool equals_ignoring_ascii_case(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<double> read_decimal_float(std::string_view text) {
  // The sign is taken off here and put back at the end, since from_chars accepts no "+". So "-0"
  // gives -0.0, and "+-5" fails for want of a digit.
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

  // Validate the grammar and note the first significant digit's position.
  std::size_t i = 0;
  std::size_t int_digits = 0, frac_digits = 0;
  // 123.4 gives 3 and 0.001 gives -2: before its exponent, a non-zero number lies from
  // 10^(scale-1) up to 10^scale.
  long long leading_zero_scale = 0;  // decimal position of the first non-zero digit
  bool seen_nonzero = false;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    if (body[i] != '0' && !seen_nonzero) seen_nonzero = true;
    if (seen_nonzero) ++leading_zero_scale;
    ++i, ++int_digits;
  }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      if (!seen_nonzero) {
        if (body[i] != '0')
          seen_nonzero = true;
        else
          --leading_zero_scale;
      }
      ++i, ++frac_digits;
    }
  }
  if (int_digits + frac_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool exp_negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) exp_negative = body[i++] == '-';
    const std::size_t exp_start = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      // Growth stops once the exponent reaches 1000000000, so a long run of digits cannot overflow
      // it; the remaining digits are still consumed.
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (i == exp_start) return std::nullopt;
    if (exp_negative) exponent = -exponent;
  }
  if (i != body.size()) return std::nullopt;

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // The error code does not tell too large from too small. 1e400 has scale 1 + 400 = 401 and
  // becomes infinity; 1e-400 has 1 - 400 = -399 and becomes zero.
  if (ec == std::errc::result_out_of_range) {
    // Only magnitudes far outside the range land here: decide by scale.
    value = (seen_nonzero && leading_zero_scale + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> finite_number_text(std::string_view text) {
  const auto value = read_decimal_float(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool beyond_float_range(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  // Asking for a digit or point up front keeps the word "inf" from counting as an overflow.
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
  const auto value = read_decimal_float(text);
  return value && std::isinf(*value);
}

bool below_float_range(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
  const auto value = read_decimal_float(text);
  if (!value || *value != 0.0) return false;
  // The exponent is cut off so that its digits do not count: 0e5 is a true zero, while 1e-400 has
  // a 1 here and was rounded to zero.
  const std::string_view mantissa = body.substr(0, body.find_first_of("eE"));
  return mantissa.find_first_of("123456789") != std::string_view::npos;
}

std::string cut_for_message(std::string_view text) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < kMessageChars && pos < text.size(); ++k) next_code_point(text, pos);
  // Text of exactly kMessageChars characters ends here uncut. pos moves by whole code points, so a
  // cut never splits one.
  if (pos >= text.size()) return std::string(text);
  return std::string(text.substr(0, pos)) + "\u2026";
}

std::optional<std::string> without_thousands_commas(std::string_view text) {
  const std::size_t first_comma = text.find(',');
  if (first_comma == std::string_view::npos) return std::string(text);
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const auto digit = [&text](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  std::string out(text.substr(0, pos));
  std::size_t group = 0;
  while (digit(pos)) {
    out += text[pos++];
    ++group;
  }
  // The first comma must directly follow the leading digits: "1234,567" fails on its group of
  // four, and "1.234,567" because the digits stop at the point.
  if (group == 0 || group > 3 || pos != first_comma) return std::nullopt;
  while (pos < text.size() && text[pos] == ',') {
    // Exactly three digits must follow, so "1,5" and "1,2345" both fail. For "12,500.75" this adds
    // 500 to 12, and the tail ".75" is appended after the loop.
    if (!digit(pos + 1) || !digit(pos + 2) || !digit(pos + 3) || digit(pos + 4)) return std::nullopt;
    out.append(text.substr(pos + 1, 3));
    pos += 4;
  }
  if (text.find(',', pos) != std::string_view::npos) return std::nullopt;
  out.append(text.substr(pos));
  return out;
}

// Cutting comes before escaping, so the limit counts the text's own characters and no escape
// sequence is cut in half.
std::string quoted_for_message(std::string_view text) { return str_repr(cut_for_message(text)); }

std::string name_for_message(std::string_view text) {
  const bool plain = std::none_of(text.begin(), text.end(), [](char ch) {
    // Without the unsigned cast, bytes of non-ASCII characters could be negative and pass for
    // control characters.
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f || ch == '\\';
  });
  return plain ? cut_for_message(text) : quoted_for_message(text);
}

std::string blanks_for_underscores(std::string text) {
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

}  // namespace tarnek
