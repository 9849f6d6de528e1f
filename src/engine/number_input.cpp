/*
 * Turns one request value into a number, a unit text and an SI value, or into the answer that
 * refuses it. read_si_input drives the path: a length check, read_number_input to split number
 * from unit, then the range, finiteness, unit and dimension checks, and last the conversion. The
 * range phrase is tried before the general unreadable answer, so 1e400 is refused as out of range
 * and not as text that is no number. No state is kept between calls.
 */
#include "engine/number_input.h"

#include <cmath>
#include <variant>

#include "engine/coerce.h"
#include "engine/units.h"
#include "text/chars.h"

namespace tarnek {
namespace {

// Numerators and denominators are compared as stored, without reducing: 1/2 and 2/4 would count as
// different.
bool same_dimensions(const Dimensions& a, const Dimensions& b) {
  for (int i = 0; i < kDimensionCount; ++i)
    if (a[i].num != b[i].num || a[i].den != b[i].den) return false;
  return true;
}

}  // namespace

std::optional<std::string_view> outside_range(const RequestValue& value) {
  if (const JsonValue* json = request_json(value)) {
    if (!json->is_number()) return std::nullopt;
    return outside_range_phrase(json->number_text());
  }
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) return std::nullopt;
  // Blanks are dropped and U+2212 becomes "-". Other characters are copied as whole byte runs from
  // start to pos, so multi-byte ones stay intact.
  std::string compact;
  for (std::size_t pos = 0; pos < text->size();) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(*text, pos);
    if (c == U'\u2212')
      compact += '-';
    else if (!is_white_space(c))
      compact.append(*text, start, pos - start);
  }
  // Only the first slash splits the fraction. "1e400/2" is tested as "1e400" and then "2", and a
  // phrase for the left side wins.
  const std::size_t slash = compact.find('/');
  if (slash == std::string::npos) return outside_range_phrase(compact);
  if (auto phrase = outside_range_phrase(std::string_view(compact).substr(0, slash))) return phrase;
  return outside_range_phrase(std::string_view(compact).substr(slash + 1));
}

Answer refusal_of_number(const RequestValue& value, std::string_view name, std::string_view phrase) {
  return new_answer(Outcome::InvalidInput,
                    std::string(name) + "=" + request_value_text(value) + " " + std::string(phrase) + ".");
}

bool too_long_for_a_number(const RequestValue& value) {
  // The length counts bytes, not characters, and a text of exactly kLongestNumberText bytes still
  // passes.
  if (const auto* text = std::get_if<std::string>(&value)) return text->size() > kLongestNumberText;
  if (const JsonValue* json = request_json(value)) {
    if (json->is_number()) return json->number_text().size() > kLongestNumberText;
    if (json->is_string()) return json->as_string().size() > kLongestNumberText;
  }
  return false;
}

std::optional<NumberWithUnit> read_number_input(const RequestValue& value, std::string_view default_unit) {
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return NumberWithUnit{static_cast<double>(*i), std::string(default_unit), {}};
  if (const auto* f = std::get_if<double>(&value)) return NumberWithUnit{*f, std::string(default_unit), {}};
  const auto* raw = std::get_if<std::string>(&value);
  if (raw == nullptr) return std::nullopt;
  std::string_view text = *raw;
  // Leading white space goes one code point at a time, since a blank may take several bytes.
  while (!text.empty()) {
    std::size_t next = 0;
    if (!is_white_space(next_code_point(text, next))) break;
    text.remove_prefix(next);
  }
  if (text.empty()) return std::nullopt;
  // The minus sign U+2212 reads as "-".
  std::string digits;
  if (text.starts_with("\u2212")) {
    digits = "-";
    text.remove_prefix(std::string_view("\u2212").size());
  }
  std::size_t i = 0;
  const auto digit_at = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  // A sign is looked for only if no U+2212 came first, so a second sign is not accepted. Testing
  // digits first also keeps text[0] from being read when the minus sign was the whole text.
  if (digits.empty() && (text[0] == '+' || text[0] == '-')) ++i;
  if (!digit_at(i) && !(i < text.size() && text[i] == '.' && digit_at(i + 1))) return std::nullopt;
  // The whole part, its thousands grouped by commas or not ("12,500.75 m").
  while (digit_at(i) || (i < text.size() && text[i] == ',' && digit_at(i + 1))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit_at(i)) ++i;
  }
  // An "e" belongs to the number only if digits follow it, after a sign or not: "2.5e3kg" is 2500
  // with unit "kg", but "3em" is 3 with unit "em".
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (digit_at(k)) {
      while (digit_at(k)) ++k;
      i = k;
    }
  }
  // The scan above takes a comma wherever a digit follows, so the grouping itself is judged here.
  const std::optional<std::string> ungrouped = without_thousands_commas(text.substr(0, i));
  if (!ungrouped) return std::nullopt;
  digits.append(*ungrouped);
  const auto number = read_decimal_float(digits);
  if (!number) return std::nullopt;
  const std::string_view unit = strip_white_space(text.substr(i));
  return NumberWithUnit{*number, std::string(unit.empty() ? default_unit : unit), std::move(digits)};
}

std::expected<SiInput, Answer> read_si_input(const RequestValue& value, const Kind& kind, const std::string& name) {
  if (too_long_for_a_number(value)) return std::unexpected(refusal_of_number(value, name, kTooLongForANumber));
  const auto read = read_number_input(value, kind.unit);
  // Infinities and NaN (1e400, "inf/2") are bad input, never a value; a
  // number read in digits is infinite only past the float range, and 0 for
  // one nearer to zero than the smallest float.
  if (read && (std::isinf(read->number) || read->number == 0.0))
    if (const auto phrase = outside_range_phrase(read->digits))
      return std::unexpected(refusal_of_number(value, name, *phrase));
  if (!read)
    if (const auto phrase = outside_range(value)) return std::unexpected(refusal_of_number(value, name, *phrase));
  if (!read || !std::isfinite(read->number)) return std::unexpected(unreadable_number_answer(value, kind, name));
  const auto unit = parse_unit(read->unit);
  if (!unit) return std::unexpected(unreadable_number_answer(value, kind, name));
  if (!same_dimensions(unit->dims, kind.dim))
    return std::unexpected(new_answer(Outcome::InvalidInput, name + " is a " + blanks_for_underscores(kind.name) +
                                                                 ": its unit must be like " + kind.unit + ", not '" +
                                                                 cut_for_message(read->unit) + "'."));
  // With factor 1 and offset 273.15, 20 becomes 293.15, but stays 20 for a difference kind.
  double si = read->number * unit->factor;
  if (!kind.difference) si += unit->offset;
  // A finite number can still overflow in the conversion: 1e308 times a factor of 1000 is
  // infinite.
  if (!std::isfinite(si)) return std::unexpected(unreadable_number_answer(value, kind, name));
  return SiInput{si, read->number, read->unit};
}

}  // namespace tarnek
