/*
 * Fills placeholders such as {in:D}, {out:Q}, {val:Q} and {unit:Q} in a template from the "inputs"
 * and "outputs" objects of a JSON context. The template is scanned once, left to right: each name
 * is looked up, then its entry's value and unit are turned into text and appended. Appended text
 * is not scanned again, so braces inside a value stay as they are. One placeholder that cannot be
 * filled makes the whole result nothing, though the scan still runs to the end.
 */
#include "engine/explain.h"

#include <cmath>
#include <limits>

#include "text/chars.h"
#include "text/num.h"

namespace tarnek {

namespace {

// ASCII only: "x_1" is a name, while "1x", "a b" and the empty text are not, and braces around
// those stay literal in the template.
bool is_name(std::string_view name) {
  if (name.empty()) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// A section that is absent or not an object becomes null, which entry_in accepts, so it matters
// only to a placeholder that needs it.
const JsonValue* section(const JsonValue& context, std::string_view key) {
  const JsonValue* v = context.find(key);
  return v != nullptr && v->is_object() ? v : nullptr;
}

const JsonValue* entry_in(const JsonValue* table, std::string_view name) {
  return table != nullptr ? table->find(name) : nullptr;
}

// Empty means there is no unit to show: absent, null, or 1 written as a string or as a number.
std::string unit_text(const JsonValue& entry) {
  const JsonValue* unit = entry.find("unit");
  if (unit == nullptr || unit->is_null()) return {};
  if (unit->is_string()) return unit->as_string() == "1" ? std::string() : unit->as_string();
  std::string text = write_json(*unit);
  return text == "1" ? std::string() : text;
}

double number_or_nan(const std::string& text) {
  return read_decimal_float(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

std::optional<std::string> value_text(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return std::nullopt;
    case JsonValue::Kind::Bool:
      return value.as_bool() ? "yes" : "no";
    case JsonValue::Kind::Number: {
      const std::string& text = value.number_text();
      // Digits with no point or exponent are kept as typed, since six significant figures would
      // cut 12345678; only "-0" loses its sign.
      if (text.find_first_of(".eE") == std::string::npos) return text == "-0" ? "0" : text;
      return format_significant(number_or_nan(text), 6);
    }
    case JsonValue::Kind::String:
      return value.as_string();
    case JsonValue::Kind::Array: {
      std::string out = "[";
      bool first = true;
      for (const JsonValue& item : value.as_array()) {
        const auto text = value_text(item);
        // One null at any depth leaves the whole list without text, while an empty list is "[]".
        if (!text) return std::nullopt;
        if (!first) out += ", ";
        first = false;
        out += *text;
      }
      return out + "]";
    }
    case JsonValue::Kind::Object: {
      const JsonObject& members = value.as_object();
      // A complex number is recognised only with "re" before "im" and nothing else; in the other
      // order it is written as an ordinary object.
      if (members.size() == 2 && members[0].first == "re" && members[1].first == "im") {
        const JsonValue& re = members[0].second;
        const JsonValue& im = members[1].second;
        if (!re.is_number() || !im.is_number()) return std::nullopt;
        const auto r = read_decimal_float(re.number_text());
        const auto i = read_decimal_float(im.number_text());
        if (!r || !i) return std::nullopt;
        // The sign goes into the joining operator and the magnitude follows, so -2 gives " - " and
        // then 2, not "+ -2". The sign bit also catches -0.0, and a NaN's sign is ignored.
        const bool minus = !std::isnan(*i) && std::signbit(*i);
        return format_significant(*r, 6) + (minus ? " - " : " + ") + format_significant(std::fabs(*i), 6) + "i";
      }
      std::string out = "{";
      bool first = true;
      for (const auto& [key, member] : members) {
        const auto text = value_text(member);
        if (!text) return std::nullopt;
        if (!first) out += ", ";
        first = false;
        out += key;
        out += ": ";
        out += *text;
      }
      return out + "}";
    }
  }
  return std::nullopt;
}

std::optional<std::string> render_explanation(std::string_view tmpl, const JsonValue& context) {
  const JsonValue* inputs = section(context, "inputs");
  const JsonValue* outputs = section(context, "outputs");
  std::string out;
  out.reserve(tmpl.size() + 32);
  bool ok = true;
  std::size_t pos = 0;
  while (pos < tmpl.size()) {
    const std::size_t brace = tmpl.find('{', pos);
    if (brace == std::string_view::npos) {
      out.append(tmpl.substr(pos));
      break;
    }
    out.append(tmpl.substr(pos, brace - pos));
    const std::string_view rest = tmpl.substr(brace + 1);
    const std::size_t colon = rest.find(':');
    const std::string_view kind = colon == std::string_view::npos ? std::string_view() : rest.substr(0, colon);
    const bool known_kind = kind == "in" || kind == "out" || kind == "val" || kind == "unit";
    const std::size_t close = known_kind ? rest.find('}', colon + 1) : std::string_view::npos;
    const std::string_view name =
        close == std::string_view::npos ? std::string_view() : rest.substr(colon + 1, close - colon - 1);
    // Only the brace is copied and the scan resumes just after it, so in "{a} {in:D}" the second
    // group is still found although the first search for a colon ran into it.
    if (!known_kind || close == std::string_view::npos || !is_name(name)) {
      out += '{';
      pos = brace + 1;
      continue;
    }
    // In "use {in:D}" brace is 4 and close, counted from after the brace, is 4, so pos becomes 10,
    // just past the closing brace.
    pos = brace + 1 + close + 1;

    const JsonValue* entry = nullptr;
    if (kind == "in") {
      entry = entry_in(inputs, name);
    } else if (kind == "out") {
      entry = entry_in(outputs, name);
    } else {
      // For "val" and "unit" an output hides an input of the same name, even when the output's
      // entry turns out to be unusable.
      entry = entry_in(outputs, name);
      if (entry == nullptr) entry = entry_in(inputs, name);
    }
    if (entry == nullptr || !entry->is_object()) {
      ok = false;
      continue;
    }
    const std::string unit = unit_text(*entry);
    if (kind == "unit") {
      // Asking for the unit of a quantity without one fails the template, whereas the other kinds
      // just leave the unit out.
      if (unit.empty()) ok = false;
      out += unit;
      continue;
    }
    const JsonValue* value = entry->find("value");
    const auto text = value != nullptr ? value_text(*value) : std::nullopt;
    if (!text) {
      ok = false;
      continue;
    }
    out += *text;
    if (!unit.empty()) {
      out += ' ';
      out += unit;
    }
  }
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace tarnek
