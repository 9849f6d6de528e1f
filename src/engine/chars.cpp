/*
 * Decodes and encodes UTF-8, classifies code points, and reads whole numbers and decimal floats
 * from text. Counting, trimming and the non-ASCII path of lower-casing walk their text through one
 * decoder, which always advances, so their loops end even on malformed bytes. ICU supplies the
 * alphabetic and numeric properties and the lower-case mapping; the white space set is spelled out
 * here. The number readers accept a whole text or nothing, and leave trimming to the caller. No
 * state is kept between calls.
 */
#include "engine/chars.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace tarnek {

// `pos` must be below text.size(), since the lead byte is read unchecked. The lead byte gives the
// number of continuation bytes and the top bits, and each continuation byte adds six more: E2 82
// AC goes 0x2, 0x82, 0x20AC.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // Tested before the loop so that it never reads past the end of a sequence cut short.
  if (pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      // Stepping over the lead byte alone lets the offending byte be decoded afresh: E2 41 gives
      // U+FFFD, then "A".
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // `min` rejects overlong forms, such as C0 80 for zero. Surrogates are rejected too, so callers
  // never get half a UTF-16 pair.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return c;
}

// The range is not checked: `c` must be at most 0x10FFFF.
void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A malformed byte counts as one, so a stray E2 82 at the end adds two.
std::size_t count_code_points(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) next_code_point(text, pos);
  return n;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool is_alphabetic(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// The result is a view into `text` and lives no longer than it does. Malformed bytes decode to
// U+FFFD, which is not white space, so they are kept; a text of white space only gives an empty
// view.
std::string_view trim_white(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!is_white_space(next_code_point(text, next))) break;
    begin = next;
  }
  // Walk forward remembering where the last non-space code point ended.
  std::size_t end = begin;
  for (std::size_t pos = begin; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (!is_white_space(c)) end = pos;
  }
  return text.substr(begin, end - begin);
}

std::string to_lower_full(std::string_view text) {
  bool ascii = true;
  for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  // ASCII text needs no ICU call and keeps its length.
  if (ascii) {
    std::string out(text);
    for (char& ch : out)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
  }
  std::u16string wide;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    // ICU works on UTF-16, so code points past 0xFFFF are split into a pair: U+1F600 becomes D83D
    // DE00.
    if (c >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(c);
    }
  }
  // Lower-casing can lengthen text: U+0130 becomes two units.
  std::vector<UChar> lower(wide.size() * 3 + 8);
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()),
                           reinterpret_cast<const UChar*>(wide.data()),
                           static_cast<int32_t>(wide.size()), "", &status);
  // On overflow ICU returns the length it needs, so the second call has room. The status must be
  // reset first, because ICU functions return at once when handed a failure.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    lower.resize(static_cast<std::size_t>(n) + 1);
    status = U_ZERO_ERROR;
    n = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()),
                     reinterpret_cast<const UChar*>(wide.data()),
                     static_cast<int32_t>(wide.size()), "", &status);
  }
  // If ICU fails, the text comes back with its case unchanged.
  if (U_FAILURE(status)) return std::string(text);
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    char32_t c = lower[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && lower[i + 1] >= 0xDC00 && lower[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (lower[i + 1] - 0xDC00);
      ++i;
    }
    append_utf8(c, out);
  }
  return out;
}

std::optional<std::int64_t> read_int64(std::string_view text) {
  // from_chars takes a minus but no plus, so only the plus is dropped. "+-5" then fails the digit
  // check.
  const std::string_view body = !text.empty() && text[0] == '+' ? text.substr(1) : text;
  const std::size_t first_digit = !text.empty() && text[0] == '-' ? 1 : 0;
  if (body.size() <= first_digit) return std::nullopt;
  for (std::size_t i = first_digit; i < body.size(); ++i)
    if (body[i] < '0' || body[i] > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // Overflow gives nothing, not a clamped value: 9223372036854775808 is refused.
  if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

namespace {

// `lower` must already be in lower case; only `a` is folded.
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
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

  // Validate the grammar and note the first significant digit's position.
  std::size_t i = 0;
  std::size_t int_digits = 0, frac_digits = 0;
  long long leading_zero_scale = 0;  // decimal position of the first non-zero digit
  bool seen_nonzero = false;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    if (body[i] != '0' && !seen_nonzero) seen_nonzero = true;
    // Counts integer digits from the first non-zero one: "0012.5" gives 2.
    if (seen_nonzero) ++leading_zero_scale;
    ++i, ++int_digits;
  }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      if (!seen_nonzero) {
        if (body[i] != '0') seen_nonzero = true;
        else --leading_zero_scale;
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
      // Growth stops once the exponent reaches a billion, so a long run of digits cannot overflow
      // it; the rest are still consumed.
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (i == exp_start) return std::nullopt;
    if (exp_negative) exponent = -exponent;
  }
  if (i != body.size()) return std::nullopt;

  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // from_chars reports too large and too small alike and leaves `value` unset. "0.001e400" has
  // scale -2 + 400, above zero, so infinity; "12e-400" has 2 - 400, so zero.
  if (ec == std::errc::result_out_of_range) {
    // Only magnitudes far outside the range land here: decide by scale.
    value = (seen_nonzero && leading_zero_scale + exponent > 0)
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  } else if (ec != std::errc() || ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  // Negating last keeps the sign of zero: "-0" gives -0.0.
  return negative ? -value : value;
}

// "1e400" and the words inf and nan give nothing, but "1e-400" passes as zero.
std::optional<double> finite_number_text(std::string_view text) {
  const auto value = read_decimal_float(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace tarnek
