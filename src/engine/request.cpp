#include "engine/request.h"

#include <cmath>
#include <limits>

#include "engine/typed_wholes.h"
#include "runtime/nesting.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

// Whether a JSON number's text is a whole number in digits (no point, no
// exponent).
bool whole_number_text(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number past the 64-bit range, like a number past the float range
// (or nearer to zero than its smallest float) or a text too long to read,
// is shown as written (18446744073709551616, 1e400), as Python shows an int,
// not as the float it would read as; so is a whole number past 2^53 that
// its float does not write (9007199254740993.0).
std::string json_number_python_text(const std::string& text) {
  // A message shows no more of a text than its first characters.
  if (text.size() > kLongestNumberText) return text.substr(0, 4 * kMessageChars + 1);
  if (const auto i = read_int64(text)) return std::to_string(*i);
  if (whole_number_text(text) || beyond_float_range(text) || below_float_range(text)) return text;
  const auto x = finite_number_text(text);
  if (x && WholeNumbersRead::needs_text(text, *x)) return text;
  return float_repr(x ? *x : std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

namespace {

// A copy of a list or object at most kMaxNesting + 1 levels deep: a
// container past that is copied empty. A value so deep is refused by the
// engine's entry either way; a caller's value of any depth is copied
// within the stack.
JsonValue bounded_copy(const JsonValue& json, int levels) {
  if (json.is_array()) {
    JsonArray items;
    if (levels > 0) {
      items.reserve(json.as_array().size());
      for (const JsonValue& item : json.as_array()) items.push_back(bounded_copy(item, levels - 1));
    }
    return JsonValue::array(std::move(items));
  }
  if (json.is_object()) {
    JsonObject members;
    if (levels > 0) {
      members.reserve(json.as_object().size());
      for (const auto& [key, value] : json.as_object()) members.emplace_back(key, bounded_copy(value, levels - 1));
    }
    return JsonValue::object(std::move(members));
  }
  return json;
}

}  // namespace

RequestValue json_to_request_value(const JsonValue& json) {
  if (json.is_number()) {
    const std::string& text = json.number_text();
    // A number text longer than any number needs stays as written, unread.
    if (text.size() > kLongestNumberText) return json;
    if (const auto i = read_int64(text)) return *i;
    // A whole number past the 64-bit range stays as written, to be read from
    // its digits; so does a number past the float range or nearer to zero
    // than its smallest float, so that its refusal can say so (it is no NaN,
    // and no 0), and a whole number past 2^53 with a point or an exponent
    // that its float does not write.
    if (whole_number_text(text) || beyond_float_range(text) || below_float_range(text)) return json;
    const auto x = finite_number_text(text);
    if (x && WholeNumbersRead::needs_text(text, *x)) return json;
    return x ? *x : std::numeric_limits<double>::quiet_NaN();
  }
  if (json.is_string()) return json.as_string();
  if (json.is_array() || json.is_object()) return bounded_copy(json, kMaxNesting);
  return json;
}

namespace {

// A scalar as its Python text.
std::string scalar_python_text(const JsonValue& json) {
  switch (json.kind()) {
    case JsonValue::Kind::Bool:
      return json.as_bool() ? "True" : "False";
    case JsonValue::Kind::Number:
      return json_number_python_text(json.number_text());
    default:
      return "None";
  }
}

// The Python text of a value, appended to `out` until `out` holds `limit`
// bytes: a list of millions of numbers is written no further than a message
// shows it.
void append_python_text(const JsonValue& json, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return;
  switch (json.kind()) {
    case JsonValue::Kind::String:
      out += str_repr(cut_for_message(json.as_string()));
      return;
    case JsonValue::Kind::Array: {
      out += "[";
      bool first = true;
      for (const JsonValue& item : json.as_array()) {
        if (out.size() >= limit) return;
        if (!first) out += ", ";
        first = false;
        append_python_text(item, out, limit);
      }
      out += "]";
      return;
    }
    case JsonValue::Kind::Object: {
      out += "{";
      bool first = true;
      for (const auto& [key, value] : json.as_object()) {
        if (out.size() >= limit) return;
        if (!first) out += ", ";
        first = false;
        out += str_repr(cut_for_message(key));
        out += ": ";
        append_python_text(value, out, limit);
      }
      out += "}";
      return;
    }
    default:
      out += scalar_python_text(json);
  }
}

}  // namespace

std::string request_value_text(const RequestValue& value) {
  switch (value.index()) {
    case 0:
      return std::to_string(std::get<0>(value));
    case 1:
      return float_repr(std::get<1>(value));
    case 2:
      return str_repr(cut_for_message(std::get<2>(value)));
    default: {
      const JsonValue& json = *request_json(value);
      if (json.is_string()) return str_repr(cut_for_message(json.as_string()));
      // A few more bytes than a message shows, then cut to what it shows.
      std::string text;
      append_python_text(json, text, 4 * kMessageChars + 16);
      return cut_for_message(text);
    }
  }
}

namespace {

// The request's members, each input value made by `convert`.
template <class Convert>
ComputeRequest read_request(const JsonValue& request, const Convert& convert) {
  ComputeRequest out;
  if (const JsonValue* key = request.find("key"); key != nullptr && key->is_string()) out.key = key->as_string();
  if (const JsonValue* target = request.find("target"); target != nullptr && target->is_string())
    out.target = target->as_string();
  const JsonValue* inputs = request.find("inputs");
  if (inputs == nullptr) return out;
  if (inputs->is_object()) {
    for (const auto& [name, value] : inputs->as_object()) out.inputs.emplace_back(name, convert(value));
  } else if (inputs->is_array()) {
    for (const JsonValue& item : inputs->as_array()) {
      static const JsonValue kNull;
      std::string name;
      const JsonValue* value = &kNull;
      if (item.is_array()) {
        const JsonArray& pair = item.as_array();
        if (!pair.empty() && pair[0].is_string()) name = pair[0].as_string();
        if (pair.size() >= 2) value = &pair[1];
      }
      out.inputs.emplace_back(std::move(name), convert(*value));
    }
  }
  return out;
}

}  // namespace

ComputeRequest read_compute_request(const JsonValue& request) {
  return read_request(request, [](const JsonValue& value) { return json_to_request_value(value); });
}

ComputeRequest read_compute_request_in_place(const JsonValue& request) {
  return read_request(request, [](const JsonValue& value) -> RequestValue {
    // A text longer than any number needs (a long list, or a number refused
    // from its length) is read in place too: borrowed, not copied.
    if (value.is_array() || value.is_object() ||
        (value.is_number() && value.number_text().size() > kLongestNumberText) ||
        (value.is_string() && value.as_string().size() > kLongestNumberText))
      return JsonRef{&value};
    return json_to_request_value(value);
  });
}

}  // namespace tarnek
