/*
 * Walks UTF-8 text one code point at a time and answers Unicode questions about single code points
 * through ICU. byte_offset finds characters by skipping continuation bytes, while counting and
 * splitting jump by the width the lead byte announces; the methods agree on well-formed text.
 * decode_code_point relies on the size of the view that split_code_points cut. Both case
 * conversions share map_case and one ICU case map per thread.
 */
#include "runtime/codepoints.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>

#include <cmath>
#include <memory>

#include "runtime/value.h"

namespace tarnek {

std::size_t byte_offset(std::string_view text, std::size_t k) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(static_cast<unsigned char>(text[i]))) continue;
    // In "aéb" character 2 starts at byte 3, since the second byte of é is skipped without being
    // counted.
    if (seen == k) return i;
    ++seen;
  }
  return text.size();
}

std::size_t code_point_count(std::string_view text) {
  std::size_t n = 0;
  // A character cut off at the end still counts as one, because the step merely carries i past the
  // size.
  for (std::size_t i = 0; i < text.size(); i += code_point_width(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

std::vector<std::string_view> split_code_points(std::string_view text) {
  std::vector<std::string_view> out;
  // The byte count is an upper bound on the characters, so the vector never grows again. The views
  // point into text, which must outlive them.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = code_point_width(static_cast<unsigned char>(text[i]));
    // Shortens a final character that announces more bytes than remain, keeping the view inside
    // the text.
    if (i + len > text.size()) len = text.size() - i;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

char32_t decode_code_point(std::string_view ch) {
  if (ch.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
  // The length of the view selects the layout and no byte is checked. For é, bytes C3 A9, the
  // result is (3 << 6) | 0x29 = 0xE9.
  switch (ch.size()) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }
bool is_uppercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE); }
bool is_lowercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE); }
bool is_numeric(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool is_currency_symbol(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_CURRENCY_SYMBOL; }

int decimal_digit_value(char32_t c) {
  // Only decimal digits count: a superscript two belongs to another number category and gives -1.
  if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) return -1;
  return u_charDigitValue(static_cast<UChar32>(c));
}

bool is_invisible(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::optional<std::pair<int, int>> vulgar_fraction_value(char32_t c) {
  if (u_charType(static_cast<UChar32>(c)) != U_OTHER_NUMBER) return std::nullopt;
  const double v = u_getNumericValue(static_cast<UChar32>(c));
  // Drops characters with values of one or more, a zero value, and ICU's negative marker for no
  // numeric value.
  if (!(v > 0.0 && v < 1.0)) return std::nullopt;
  // Trying small denominators first gives lowest terms. For ⅔, 2 gives 1.333 and fails, then 3
  // gives 2, so the pair is 2 and 3. The tolerance is needed because thirds are inexact in binary.
  for (const int den : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    const double num = v * den;
    const int whole = static_cast<int>(num + 0.5);
    if (whole > 0 && std::abs(num - whole) < 1e-9) return std::pair{whole, den};
  }
  return std::nullopt;
}

namespace {

struct CaseMapCloser {
  void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

UCaseMap* case_map() {
  // Opened on a thread's first use and closed when that thread ends, so threads share no map and
  // need no lock.
  thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* m = ucasemap_open("", 0, &status);
    if (U_FAILURE(status) || m == nullptr) fatal_stop("the Unicode case mappings are available");
    return std::unique_ptr<UCaseMap, CaseMapCloser>(m);
  }();
  return map.get();
}

using Utf8CaseFn = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string map_case(std::string_view text, Utf8CaseFn fn) {
  if (text.empty()) return {};
  // Some mappings need more bytes than their input; the spare room usually saves the second
  // attempt.
  std::string out(text.size() + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = fn(case_map(), out.data(), static_cast<int32_t>(out.size()), text.data(),
                         static_cast<int32_t>(text.size()), &status);
    // On overflow ICU returns the length it needs, so the second attempt has a large enough
    // buffer.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<std::size_t>(n) + 1, '\0');
      continue;
    }
    // Any other failure leaves the loop for the plain copy of the input below.
    if (U_FAILURE(status)) break;
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
  return std::string(text);
}

}  // namespace

std::string to_upper_full(std::string_view text) { return map_case(text, ucasemap_utf8ToUpper); }
std::string to_lower_full(std::string_view text) { return map_case(text, ucasemap_utf8ToLower); }

}  // namespace tarnek
