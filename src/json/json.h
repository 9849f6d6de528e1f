#pragma once
// JsonValue: the ordered JSON value every subsystem exchanges.
//
// Objects keep their members in the order read or inserted (duplicates too:
// record readers decide what a repeated key means). Numbers keep their decimal
// text exactly as read, so 3.0 stays 3.0 and 1e400 stays 1e400; readers of a
// number decide how to interpret it.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarnek {

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;
using JsonObject = std::vector<JsonMember>;

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;  // null
  static JsonValue boolean(bool b);
  // `text` must be a valid JSON number (checked by an assertion).
  static JsonValue number_text(std::string text);
  static JsonValue integer(std::int64_t i);
  // A finite float in the shortest round-trip layout of format_json_float;
  // NaN and infinities become null. Negative zero is written as 0.0.
  static JsonValue number(double x);
  static JsonValue string(std::string s);
  static JsonValue array(JsonArray items = {});
  static JsonValue object(JsonObject members = {});

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  // Accessors assert the kind.
  bool as_bool() const;
  const std::string& number_text() const;  // the number's decimal text
  const std::string& as_string() const;
  const JsonArray& as_array() const;
  JsonArray& as_array();
  const JsonObject& as_object() const;
  JsonObject& as_object();

  // The first member named `key` of an object; null for a non-object.
  const JsonValue* find(std::string_view key) const;
  JsonValue* find(std::string_view key);
  // Object: replace the first member named `key`, or append it.
  void set(std::string_view key, JsonValue value);
  // Array: append.
  void push_back(JsonValue value);

  // Structural equality; numbers compare by their text.
  friend bool operator==(const JsonValue& a, const JsonValue& b) = default;

 private:
  struct Number {
    std::string text;
    friend bool operator==(const Number&, const Number&) = default;
  };
  std::variant<std::monostate, bool, Number, std::string, JsonArray, JsonObject> data_;
};

// A syntax error of the reader: what is wrong and where (1-based line and
// column; the column counts characters, not bytes).
struct JsonError {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;
  // "{message} at line {line} column {column}"
  std::string describe() const;
};

// Strict RFC 8259 reader of one value; only white space may follow it.
// Nesting deeper than kMaxJsonDepth, invalid UTF-8 and lone surrogate
// escapes are errors.
inline constexpr int kMaxJsonDepth = 512;
std::expected<JsonValue, JsonError> parse_json(std::string_view text);

// Compact text: no blanks between tokens, members in stored order, numbers
// with their stored text, strings with standard escaping (non-ASCII kept as
// UTF-8).
std::string write_json(const JsonValue& value);
void write_json(const JsonValue& value, std::string& out);
// A JSON string literal for `s`, quotes included.
void write_json_string(std::string_view s, std::string& out);

// The JSON text of a finite float: the shortest digits that read back to the
// same binary64, in fixed notation with at least one digit after the point
// when the decimal exponent lies in -5..15 (1.0, 0.00001, 1234.5), otherwise
// mantissa, "e" and the exponent without plus sign or leading zeros (1e16,
// 1.5e-7, 1e-6). Non-finite values give "null".
std::string format_json_float(double x);

}  // namespace tarnek
