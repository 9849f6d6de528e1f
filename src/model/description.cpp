/*
 * Turns JSON text into typed model records and keeps the loaded ones for the life of the program.
 * Each reader fills an output and returns an error text, or nullopt on success; record readers
 * describe their keys as Field rows for read_record, while read_list and read_map apply one reader
 * to every element. The first error ends the walk and travels up unchanged to the parse functions,
 * which return it instead of a record. On top, load_catalogue aborts if its text does not parse,
 * whereas load_model_data falls back to a default record.
 */
#include "model/description.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "embedded.h"
#include "model/registry.h"

namespace tarnek {

namespace {

using Error = std::optional<std::string>;

// What was found, for "invalid type" messages.
std::string found_text(const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null:
      return "null";
    case JsonValue::Kind::Bool:
      return std::string("boolean `") + (v.as_bool() ? "true" : "false") + "`";
    case JsonValue::Kind::Number: {
      const std::string& t = v.number_text();
      // Decided by spelling, not value: 3 is an integer, while 3.0 and 1e3 are both called
      // floating point.
      bool integral = t.find_first_of(".eE") == std::string::npos;
      return (integral ? "integer `" : "floating point `") + t + "`";
    }
    case JsonValue::Kind::String:
      return "string \"" + v.as_string() + "\"";
    case JsonValue::Kind::Array:
      return "sequence";
    case JsonValue::Kind::Object:
      return "map";
  }
  return "value";
}

std::string invalid_type(const JsonValue& v, std::string_view expected) {
  return "invalid type: " + found_text(v) + ", expected " + std::string(expected);
}

Error read_text(const JsonValue& v, std::string& out) {
  if (!v.is_string()) return invalid_type(v, "a string");
  out = v.as_string();
  return std::nullopt;
}

// Null clears the value, and other kinds must be strings. Reading into a local first leaves `out`
// untouched when the value is refused.
Error read_optional_text(const JsonValue& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return std::nullopt;
  }
  std::string s;
  if (Error e = read_text(v, s)) return e;
  out = std::move(s);
  return std::nullopt;
}

// Replaces the contents of `out`. If an item fails, the items before it remain in `out`, so
// callers must discard the result on error.
template <typename T, typename F>
Error read_list(const JsonValue& v, std::vector<T>& out, F read_item) {
  if (!v.is_array()) return invalid_type(v, "a sequence");
  out.clear();
  for (const JsonValue& item : v.as_array()) {
    T t{};
    if (Error e = read_item(item, t)) return e;
    out.push_back(std::move(t));
  }
  return std::nullopt;
}

// Unlike read_record, a repeated key is no error here, because the keys are data rather than field
// names. Member order is lost in the unordered map.
template <typename T, typename F>
Error read_map(const JsonValue& v, std::unordered_map<std::string, T>& out, F read_item) {
  if (!v.is_object()) return invalid_type(v, "a map");
  out.clear();
  for (const auto& [key, item] : v.as_object()) {
    T t{};
    if (Error e = read_item(item, t)) return e;
    out.insert_or_assign(key, std::move(t));  // a later entry replaces an earlier one
  }
  return std::nullopt;
}

// One row of a record's layout. `read` captures the target record by reference, so a row must not
// outlive the reader function that builds it.
struct Field {
  const char* key;
  bool required;
  std::function<Error(const JsonValue&)> read;
};

// A record from an object (any key order) or from an array of its field
// values in declaration order.
Error read_record(const JsonValue& v, std::string_view name, std::span<const Field> fields) {
  std::string expecting = "struct " + std::string(name);
  if (v.is_object()) {
    // Tracks fields by position, both to refuse a repeated key and to find the missing ones
    // afterwards.
    std::vector<bool> seen(fields.size(), false);
    for (const auto& [key, value] : v.as_object()) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // A key that matches no field falls out of this loop unread, so its value is neither
        // checked nor limited to one occurrence.
        if (key != fields[i].key) continue;
        if (seen[i]) return "duplicate field `" + key + "`";
        seen[i] = true;
        if (Error e = fields[i].read(value)) return e;
        break;
      }
    }
    // Runs only after all members were read, so a bad value is reported ahead of a missing field.
    // Of several missing fields, the first declared one is named.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].required && !seen[i]) return std::string("missing field `") + fields[i].key + "`";
    return std::nullopt;
  }
  if (v.is_array()) {
    const JsonArray& items = v.as_array();
    // One past the last required field: trailing optional fields may be left off, but an optional
    // field before a required one needs its slot filled. CapData requires only its first of 11
    // fields, so arrays of 1 to 11 items pass.
    std::size_t needed = 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].required) needed = i + 1;
    if (items.size() < needed || items.size() > fields.size())
      return "invalid length " + std::to_string(items.size()) + ", expected " + expecting + " with " +
             std::to_string(fields.size()) + " elements";
    // Fields beyond the end of a shorter array are not touched and keep the defaults of the record
    // passed in.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (Error e = fields[i].read(items[i])) return e;
    return std::nullopt;
  }
  return invalid_type(v, expecting);
}

Error read_cap_triple(const JsonValue& v, std::array<std::string, 3>& out) {
  if (!v.is_array()) return invalid_type(v, "a tuple of size 3");
  const JsonArray& items = v.as_array();
  // The size must match exactly before the fixed-size output is filled by index.
  if (items.size() != 3) return "invalid length " + std::to_string(items.size()) + ", expected a tuple of size 3";
  for (std::size_t i = 0; i < 3; ++i)
    if (Error e = read_text(items[i], out[i])) return e;
  return std::nullopt;
}

Error read_eq_segment(const JsonValue& v, EqSegment& out) {
  if (!v.is_array()) return invalid_type(v, "a tuple of size 2");
  const JsonArray& items = v.as_array();
  if (items.size() != 2) return "invalid length " + std::to_string(items.size()) + ", expected a tuple of size 2";
  if (Error e = read_text(items[0], out.text)) return e;
  const JsonValue& style = items[1];
  if (!style.is_number()) return invalid_type(style, "u8");
  const std::string& t = style.number_text();
  // Judges the number's text, so a sign, a point or an exponent is refused even when the value
  // would fit: 1.0 and 1e2 both fail.
  bool digits_only = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  // The order of the tests matters: at most three digits reach std::stoi, which therefore cannot
  // overflow or throw. 255 passes, while 256 gives "invalid type: integer `256`, expected u8".
  if (!digits_only || t.size() > 3 || std::stoi(t) > 255) return invalid_type(style, "u8");
  out.style = static_cast<std::uint8_t>(std::stoi(t));
  return std::nullopt;
}

Error read_example_pair(const JsonValue& v, std::pair<std::string, std::string>& out) {
  if (!v.is_array()) return invalid_type(v, "a tuple of size 2");
  const JsonArray& items = v.as_array();
  if (items.size() != 2) return "invalid length " + std::to_string(items.size()) + ", expected a tuple of size 2";
  if (Error e = read_text(items[0], out.first)) return e;
  return read_text(items[1], out.second);
}

// Any non-null value is copied as it stands; the tree's structure is not checked here.
Error read_optional_tree(const JsonValue& v, std::optional<JsonValue>& out) {
  if (v.is_null())
    out.reset();
  else
    out = v;
  return std::nullopt;
}

Error read_topic(const JsonValue& v, IndexTopic& t) {
  // The order of the rows is part of the format, since the array form of a record assigns values
  // by position. This holds for the Field tables of the other records too.
  const Field fields[] = {
      {"name", true, [&](const JsonValue& x) { return read_text(x, t.name); }},
      {"caps", true, [&](const JsonValue& x) { return read_list(x, t.caps, read_cap_triple); }},
  };
  return read_record(v, "IndexTopic", fields);
}

Error read_index_model(const JsonValue& v, IndexModel& m) {
  const Field fields[] = {
      {"id", true, [&](const JsonValue& x) { return read_text(x, m.id); }},
      {"display", true, [&](const JsonValue& x) { return read_text(x, m.display); }},
      {"field", true, [&](const JsonValue& x) { return read_text(x, m.field); }},
      {"summary", true, [&](const JsonValue& x) { return read_text(x, m.summary); }},
      {"version", true, [&](const JsonValue& x) { return read_text(x, m.version); }},
      {"topics", true, [&](const JsonValue& x) { return read_list(x, m.topics, read_topic); }},
  };
  return read_record(v, "IndexModel", fields);
}

Error read_output(const JsonValue& v, Output& o) {
  // Optional means the key may be absent, in which case the text stays empty. A null that is
  // present still goes to read_text and is refused.
  const Field fields[] = {
      {"symbol", false, [&](const JsonValue& x) { return read_text(x, o.symbol); }},
      {"meaning", false, [&](const JsonValue& x) { return read_text(x, o.meaning); }},
      {"unit", false, [&](const JsonValue& x) { return read_text(x, o.unit); }},
  };
  return read_record(v, "Output", fields);
}

Error read_explain(const JsonValue& v, Explain& e) {
  // These go through read_optional_text, so an explicit null and an absent key both leave the
  // field without a value.
  const Field fields[] = {
      {"short", false, [&](const JsonValue& x) { return read_optional_text(x, e.short_); }},
      {"standard", false, [&](const JsonValue& x) { return read_optional_text(x, e.standard); }},
  };
  return read_record(v, "Explain", fields);
}

Error read_cap(const JsonValue& v, CapData& c) {
  const Field fields[] = {
      {"name", true, [&](const JsonValue& x) { return read_text(x, c.name); }},
      {"kind", false, [&](const JsonValue& x) { return read_text(x, c.kind); }},
      {"purpose", false, [&](const JsonValue& x) { return read_text(x, c.purpose); }},
      {"eq", false, [&](const JsonValue& x) { return read_list(x, c.eq, read_eq_segment); }},
      {"math", false, [&](const JsonValue& x) { return read_optional_tree(x, c.math); }},
      {"conditions", false,
       [&](const JsonValue& x) {
         // Conditions are kept as raw JSON of any kind, nulls included. In cond_math a null
         // becomes an empty optional instead, yet still takes up its position in the list.
         return read_list(x, c.conditions, [](const JsonValue& item, JsonValue& out) -> Error {
           out = item;
           return std::nullopt;
         });
       }},
      {"cond_math", false, [&](const JsonValue& x) { return read_list(x, c.cond_math, read_optional_tree); }},
      {"outputs", false, [&](const JsonValue& x) { return read_list(x, c.outputs, read_output); }},
      {"question", false, [&](const JsonValue& x) { return read_text(x, c.question); }},
      {"target", false, [&](const JsonValue& x) { return read_optional_text(x, c.target); }},
      {"example", false, [&](const JsonValue& x) { return read_map(x, c.example, read_example_pair); }},
  };
  return read_record(v, "CapData", fields);
}

Error read_model_data(const JsonValue& v, ModelData& m) {
  const Field fields[] = {
      {"id", true, [&](const JsonValue& x) { return read_text(x, m.id); }},
      {"dist", false, [&](const JsonValue& x) { return read_text(x, m.dist); }},
      {"display", true, [&](const JsonValue& x) { return read_text(x, m.display); }},
      {"version", false, [&](const JsonValue& x) { return read_text(x, m.version); }},
      {"caps", true, [&](const JsonValue& x) { return read_map(x, m.caps, read_cap); }},
      {"explain", false, [&](const JsonValue& x) { return read_map(x, m.explain, read_explain); }},
  };
  // Only an object form exists for the description document.
  if (!v.is_object()) return invalid_type(v, "struct ModelData");
  return read_record(v, "ModelData", fields);
}

// Flattens a syntax error into text with its line and column, so that callers handle one error
// type. Errors found later by the readers carry no position.
std::expected<JsonValue, std::string> parse_document(std::string_view text) {
  auto doc = parse_json(text);
  if (!doc) return std::unexpected(doc.error().describe());
  return std::move(*doc);
}

[[noreturn]] void stop_program(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  // Flushed explicitly because std::abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

std::vector<std::string_view> registry_ids() {
  std::vector<std::string_view> ids;
  for (const ModelEntry& entry : model_registry()) ids.push_back(entry.id);
  return ids;
}

}  // namespace

std::expected<std::vector<IndexModel>, std::string> parse_catalogue(std::string_view text) {
  auto doc = parse_document(text);
  if (!doc) return std::unexpected(doc.error());
  std::vector<IndexModel> models;
  if (Error e = read_list(*doc, models, read_index_model)) return std::unexpected(*e);
  return models;
}

std::expected<ModelData, std::string> parse_model_data(std::string_view text) {
  auto doc = parse_document(text);
  if (!doc) return std::unexpected(doc.error());
  ModelData data;
  // A failed read may leave `data` partly filled; it is dropped and only the message is returned.
  if (Error e = read_model_data(*doc, data)) return std::unexpected(*e);
  return data;
}

std::expected<CapData, std::string> parse_cap_data(const JsonValue& value) {
  CapData cap;
  if (Error e = read_cap(value, cap)) return std::unexpected(*e);
  return cap;
}

// The result follows the order of `all`, not of `ids`: models a, b, c with ids c, a give a, c.
// Models sharing an id are all kept.
std::vector<IndexModel> keep_registry_models(std::vector<IndexModel> all, const std::vector<std::string_view>& ids) {
  std::vector<IndexModel> kept;
  for (IndexModel& m : all)
    for (std::string_view id : ids)
      if (m.id == id) {
        kept.push_back(std::move(m));
        // Needed once the model has been moved from: a repeated id must not compare against it or
        // push it a second time.
        break;
      }
  return kept;
}

const std::vector<IndexModel>& load_catalogue() {
  // The initializer runs once, on the first call, and concurrent first callers wait for it. The
  // returned reference stays valid until static destruction.
  static const std::vector<IndexModel> catalogue = [] {
    auto parsed = parse_catalogue(embedded_file("catalogue.json").value_or(""));
    if (!parsed) stop_program("the bundled index is valid: " + parsed.error());
    return keep_registry_models(std::move(*parsed), registry_ids());
  }();
  return catalogue;
}

// Parses each description on first request and keeps the result. Both vectors are sized once and
// never grow, so returned references stay valid and a parse for one index does not block a parse
// for another.
const ModelData& load_model_data(std::size_t index) {
  struct Store {
    std::vector<std::once_flag> once;
    std::vector<ModelData> cells;
    // A std::once_flag can be neither copied nor moved, so the vector has to be built at its final
    // size.
    Store() : once(model_registry().size()), cells(model_registry().size()) {}
  };
  static Store store;
  // at() throws std::out_of_range for a bad index before any cell is touched.
  std::call_once(store.once.at(index), [&] {
    auto parsed = parse_model_data(model_registry()[index].description);
    // On failure the cell keeps its default record, and the flag still counts as done, so later
    // calls do not parse again.
    if (parsed) store.cells[index] = std::move(*parsed);
  });
  return store.cells[index];
}

// Compares ids exactly, in catalogue order. The pointer refers into the static catalogue, so the
// caller does not own it; the first call may trigger the load.
const IndexModel* find_catalogue_model(std::string_view id) {
  for (const IndexModel& m : load_catalogue())
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace tarnek
