// The short texts of figures: shortened labels, quantity titles, case changes and number readers.
#include "figures/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek::figures {

namespace {

// Makes the labels and titles of figures and reads numbers out of input and answer values. The
// shortening functions count code points and turn the count into a byte offset before cutting, so
// a UTF-8 character is never split. The JSON readers build on one another, from json_finite
// through json_numbers to json_matrix, and give nothing at all when one element fails.
// quantity_titles makes the same title twice, cut and whole, so both forms always come from the
// same value. No state is shared between calls.
std::string_view trim_end(std::string_view text) {
  while (!text.empty()) {
    // The last character may take several bytes, as U+3000 takes three, so its first byte is found
    // before it is decoded and removed whole.
    std::size_t start = text.size() - 1;
    while (start > 0 && is_continuation(static_cast<unsigned char>(text[start]))) --start;
    std::size_t pos = start;
    if (!is_white_space(next_code_point(text, pos))) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

}  // namespace

std::string shorten(std::string_view text, std::size_t n) {
  if (code_point_count(text) <= n) return std::string(text);
  // With n = 10, seven characters and the dots remain, or fewer when the cut leaves white space at
  // the end. The result fits n only when n is at least 3.
  const std::size_t keep = n >= 3 ? n - 3 : 0;
  return std::string(trim_end(text.substr(0, byte_offset(text, keep)))) + "...";
}

std::string shorten(std::string_view text, std::size_t n, Length length) {
  return length == Length::kWhole ? std::string(text) : shorten(text, n);
}

std::string keep_tail(std::string_view text, std::size_t n) {
  const std::size_t count = code_point_count(text);
  if (count <= n) return std::string(text);
  // With n = 6, "abcdefgh" becomes "..efgh".
  const std::size_t keep = n >= 2 ? n - 2 : 0;
  return ".." + std::string(text.substr(byte_offset(text, count - keep)));
}

std::optional<std::string> value_label(const RequestValue& value) {
  // The case numbers follow the order of the alternatives in RequestValue, so reordering those
  // changes what each case reads.
  switch (value.index()) {
    case 0:
      return int_repr(std::get<0>(value));
    case 1:
      return float_repr(std::get<1>(value));
    case 2:
      return std::get<2>(value);
    default: {
      const JsonValue& json = *request_json(value);
      if (json.is_bool()) return std::string(json.as_bool() ? "true" : "false");
      if (json.is_string()) return json.as_string();
      return std::nullopt;
    }
  }
}

std::string quantity_title(const std::vector<NamedValue>& values, const SeriesRef& ref, Length length) {
  // The index counts from 0 but is written from 1: index 0 reads ", entry 1".
  const std::string entry = ref.index ? ", entry " + std::to_string(*ref.index + 1) : std::string();
  std::string label = ref.name, unit;
  if (const NamedValue* v = find_value(values, ref.name)) {
    if (!v->meaning.empty()) label = v->meaning;
    // A unit of "1" is left out just like an empty one.
    if (!v->unit.empty() && v->unit != "1") unit = " (" + v->unit + ")";
  }
  // Only the label is cut. The entry and unit are added afterwards, so they survive a long
  // meaning, and the title may run past 48 characters.
  return shorten(capitalize_first(label), 48, length) + entry + unit;
}

CutText quantity_titles(const std::vector<NamedValue>& values, const SeriesRef& ref) {
  return CutText(quantity_title(values, ref), quantity_title(values, ref, Length::kWhole));
}

std::string capitalize_first(std::string_view text) {
  if (text.empty()) return std::string();
  const std::size_t first = byte_offset(text, 1);
  return to_upper_full(text.substr(0, first)) + std::string(text.substr(first));
}

std::string strip_paren_suffix(std::string_view text) {
  if (text.empty() || text.back() != ')') return std::string(text);
  // The last " (" is taken, so "Cost (a) (b)" loses only "(b)".
  const std::size_t open = text.rfind(" (");
  if (open == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, open));
}

// Lowers the first letter only when the first word is a capital followed by nothing but small
// letters. "EOQ" stays because of its further capitals, "Long-run" because of the hyphen, and a
// lone "A" because two letters are required.
std::string lower_first_word(std::string_view text) {
  std::size_t pos = 0;
  std::size_t word_start = std::string_view::npos;
  std::size_t letters = 0;
  bool ok = true;
  while (pos < text.size()) {
    const std::size_t at = pos;
    const char32_t c = next_code_point(text, pos);
    if (is_white_space(c)) {
      if (word_start != std::string_view::npos) break;
      continue;
    }
    if (word_start == std::string_view::npos) {
      word_start = at;
      ok = is_uppercase(c) && is_alphabetic(c);
    } else if (!(is_lowercase(c) && is_alphabetic(c))) {
      ok = false;
    }
    ++letters;
  }
  if (word_start == std::string_view::npos || !ok || letters < 2) return std::string(text);
  const std::size_t first = byte_offset(text, 1);
  return to_lower_full(text.substr(0, first)) + std::string(text.substr(first));
}

std::optional<double> json_finite(const JsonValue& value) {
  if (!value.is_number()) return std::nullopt;
  return finite_number_text(value.number_text());
}

std::optional<std::vector<double>> json_numbers(const JsonArray& values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const JsonValue& v : values) {
    const std::optional<double> x = json_finite(v);
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

std::optional<std::pair<double, std::string>> leading_number(std::string_view raw) {
  std::string text(strip_white_space(raw));
  // The minus sign U+2212 reads as "-".
  for (std::size_t at; (at = text.find("\u2212")) != std::string::npos;) text.replace(at, 3, "-");
  // The number's end is found by hand, since the text after it is returned too.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t run_start = i;
  bool digit = false;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) digit |= text[i++] != '.';
  // A sign or a point without a digit is no number.
  if (i == run_start || !digit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // The exponent counts only when digits follow the e: "2e3" is read whole, while "3em" gives 3
    // and "em".
    if (j > digits) i = j;
  }
  const std::optional<double> number = read_decimal_float(std::string_view(text).substr(0, i));
  // A number too large for a double, such as 1e999, gives nothing.
  if (!number || !std::isfinite(*number)) return std::nullopt;
  std::string rest(strip_white_space(std::string_view(text).substr(i)));
  // An operator or bracket after the number marks an expression, so "3/4" is not taken for 3 with
  // the unit "/4".
  if (!rest.empty() && std::string_view("(*+-/^").find(rest[0]) != std::string_view::npos) return std::nullopt;
  return std::pair{*number, std::move(rest)};
}

std::optional<Matrix> json_matrix(const JsonValue& value) {
  if (!value.is_array() || value.as_array().empty() || value.as_array().size() > 40) return std::nullopt;
  Matrix rows;
  for (const JsonValue& row : value.as_array()) {
    if (!row.is_array()) return std::nullopt;
    std::optional<std::vector<double>> numbers = json_numbers(row.as_array());
    if (!numbers || numbers->empty() || numbers->size() > 40) return std::nullopt;
    // All rows must match the first row's length, so callers can index every row alike.
    if (!rows.empty() && numbers->size() != rows.front().size()) return std::nullopt;
    rows.push_back(std::move(*numbers));
  }
  return rows;
}

std::string fixed(double x, int decimals) {
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals. to_chars ignores the locale, so the decimal mark is a point, as SVG needs.
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string point_text(double x, double y) { return fixed(x) + "," + fixed(y); }

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::vector<std::string> break_at_blanks(std::string_view text, double width,
                                         const std::function<double(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::string line;
  // The last word ends at text.size(), which moves pos one past it and ends the loop.
  for (std::size_t pos = 0; pos <= text.size();) {
    const std::size_t blank = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, blank - pos);
    pos = blank + 1;
    // Runs of blanks give empty words, which are dropped, so the lines hold single blanks.
    if (word.empty()) continue;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    // The test for an empty line lets a word that is too wide start a line without an empty one
    // before it. If measure counts characters and width is 7, "one two three" breaks into "one
    // two" and "three".
    if (!line.empty() && measure(joined) > width) {
      lines.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = joined;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace tarnek::figures
