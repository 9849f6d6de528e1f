#include "engine/number_input.h"

#include <cmath>
#include <variant>

#include "engine/coerce.h"
#include "engine/units.h"
#include "text/chars.h"

namespace tarnek {
namespace {

bool same_dimensions(const Dimensions& a, const Dimensions& b) {
  for (int i = 0; i < kDimensionCount; ++i)
    if (a[i].num != b[i].num || a[i].den != b[i].den) return false;
  return true;
}

}  // namespace

bool beyond_range(const RequestValue& value) {
  if (const JsonValue* json = request_json(value)) return json->is_number() && beyond_float_range(json->number_text());
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) return false;
  std::string compact;
  for (std::size_t pos = 0; pos < text->size();) {
    const std::size_t start = pos;
    if (!is_white_space(next_code_point(*text, pos))) compact.append(*text, start, pos - start);
  }
  const std::size_t slash = compact.find('/');
  if (slash == std::string::npos) return beyond_float_range(compact);
  return beyond_float_range(std::string_view(compact).substr(0, slash)) ||
         beyond_float_range(std::string_view(compact).substr(slash + 1));
}

Answer beyond_range_answer(const RequestValue& value, std::string_view name) {
  return new_answer(Outcome::InvalidInput,
                    std::string(name) + "=" + request_value_text(value) + " " + std::string(kBeyondRange) + ".");
}

std::optional<std::pair<double, std::string>> read_number_input(const RequestValue& value,
                                                                std::string_view default_unit) {
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return std::pair{static_cast<double>(*i), std::string(default_unit)};
  if (const auto* f = std::get_if<double>(&value)) return std::pair{*f, std::string(default_unit)};
  const auto* raw = std::get_if<std::string>(&value);
  if (raw == nullptr) return std::nullopt;
  std::string_view text = *raw;
  while (!text.empty()) {
    std::size_t next = 0;
    if (!is_white_space(next_code_point(text, next))) break;
    text.remove_prefix(next);
  }
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  const auto digit_at = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  if (text[0] == '+' || text[0] == '-') ++i;
  if (!digit_at(i) && !(i < text.size() && text[i] == '.' && digit_at(i + 1))) return std::nullopt;
  while (digit_at(i)) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit_at(i)) ++i;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (digit_at(k)) {
      while (digit_at(k)) ++k;
      i = k;
    }
  }
  const auto number = read_decimal_float(text.substr(0, i));
  if (!number) return std::nullopt;
  const std::string_view unit = strip_white_space(text.substr(i));
  return std::pair{*number, std::string(unit.empty() ? default_unit : unit)};
}

std::expected<SiInput, Answer> read_si_input(const RequestValue& value, const Kind& kind, const std::string& name) {
  const auto read = read_number_input(value, kind.unit);
  // Infinities and NaN (1e400, "inf/2") are bad input, never a value; a
  // number read in digits is infinite only past the float range.
  if ((read && std::isinf(read->first)) || (!read && beyond_range(value)))
    return std::unexpected(beyond_range_answer(value, name));
  if (!read || !std::isfinite(read->first)) return std::unexpected(unreadable_number_answer(value, kind, name));
  const auto unit = parse_unit(read->second);
  if (!unit) return std::unexpected(unreadable_number_answer(value, kind, name));
  if (!same_dimensions(unit->dims, kind.dim))
    return std::unexpected(new_answer(Outcome::InvalidInput, name + " is a " + blanks_for_underscores(kind.name) +
                                                                 ": its unit must be like " + kind.unit + ", not '" +
                                                                 cut_for_message(read->second) + "'."));
  double si = read->first * unit->factor;
  if (!kind.difference) si += unit->offset;
  if (!std::isfinite(si)) return std::unexpected(unreadable_number_answer(value, kind, name));
  return SiInput{si, read->first, read->second};
}

}  // namespace tarnek
