/*
 * Turns JSON text into a tree of JsonValue nodes and writes such a tree back as compact text.
 * parse_json hands the text to a Reader, which descends through it once, stops at the first error
 * and reports it with line and column. Numbers are held as text, so what was read is written back
 * digit for digit; only values made from a double go through format_json_float. Object members
 * keep their order, which write_json follows.
 */
#include "json/json.h"

#include "json/utf8.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tarnek {

namespace {

// Checks the JSON number grammar over the whole string: no leading plus, no leading zero as in
// "01", and at least one digit after a point or an exponent sign.
bool valid_number_text(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && s[i] == '-') ++i;
  if (i >= n) return false;
  if (s[i] == '0') {
    ++i;
  } else if (s[i] >= '1' && s[i] <= '9') {
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  } else {
    return false;
  }
  if (i < n && s[i] == '.') {
    ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return false;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return false;
  }
  // Anything left over, such as the second digit of "01", makes the text invalid.
  return i == n;
}

}  // namespace

JsonValue JsonValue::boolean(bool b) {
  JsonValue v;
  v.data_ = b;
  return v;
}

// The text must already be a valid JSON number, since write_json copies it out as it stands. The
// assert is compiled out under NDEBUG, so callers can't count on it.
JsonValue JsonValue::number_text(std::string text) {
  assert(valid_number_text(text));
  JsonValue v;
  v.data_ = Number{std::move(text)};
  return v;
}

JsonValue JsonValue::integer(std::int64_t i) { return number_text(std::to_string(i)); }

// JSON has no infinity or NaN, so those become null.
JsonValue JsonValue::number(double x) {
  if (!std::isfinite(x)) return JsonValue();
  // Adding 0.0 turns -0.0 into 0.0, so a negative zero is stored as "0.0".
  return number_text(format_json_float(x + 0.0));
}

JsonValue JsonValue::string(std::string s) {
  JsonValue v;
  v.data_ = std::move(s);
  return v;
}

JsonValue JsonValue::array(JsonArray items) {
  JsonValue v;
  v.data_ = std::move(items);
  return v;
}

JsonValue JsonValue::object(JsonObject members) {
  JsonValue v;
  v.data_ = std::move(members);
  return v;
}

// These accessors throw std::bad_variant_access when the value is of another kind, so check the
// kind first.
bool JsonValue::as_bool() const { return std::get<bool>(data_); }
const std::string& JsonValue::number_text() const { return std::get<Number>(data_).text; }
const std::string& JsonValue::as_string() const { return std::get<std::string>(data_); }
const JsonArray& JsonValue::as_array() const { return std::get<JsonArray>(data_); }
JsonArray& JsonValue::as_array() { return std::get<JsonArray>(data_); }
const JsonObject& JsonValue::as_object() const { return std::get<JsonObject>(data_); }
JsonObject& JsonValue::as_object() { return std::get<JsonObject>(data_); }

// Linear search that returns the first match. Gives a null pointer both for a missing key and for
// a value that is no object.
const JsonValue* JsonValue::find(std::string_view key) const {
  if (!is_object()) return nullptr;
  for (const auto& [k, v] : as_object())
    if (k == key) return &v;
  return nullptr;
}

JsonValue* JsonValue::find(std::string_view key) {
  // Shares the search with the const overload. Casting const away is allowed because this overload
  // is called on a non-const object.
  return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->find(key));
}

// Replaces the first member with this key in its place, or adds a new one at the end. On a value
// that is no object find returns null and as_object then throws.
void JsonValue::set(std::string_view key, JsonValue value) {
  if (JsonValue* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  as_object().emplace_back(std::string(key), std::move(value));
}

void JsonValue::push_back(JsonValue value) { as_array().push_back(std::move(value)); }

std::string JsonError::describe() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

// ---------------------------------------------------------------- reader

namespace {

// Recursive descent over one text. The read functions start at pos_, move it past what they took
// and return false on failure, with error_ filled in. Each caller passes that false straight up,
// so the first error is the one reported. A Reader serves for one document, since pos_ is never
// set back.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::expected<JsonValue, JsonError> read_document() {
    skip_ws();
    JsonValue v;
    if (!read_value(v, 0)) return std::unexpected(error_);
    skip_ws();
    // One value is the whole document, so "1 2" fails here.
    if (pos_ < s_.size()) {
      fail("trailing characters");
      return std::unexpected(error_);
    }
    return v;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  JsonError error_;

  // Returns false so that callers can write `return fail(...)`.
  bool fail(const char* message) { return fail_at(message, pos_); }

  bool fail_at(std::string message, std::size_t at) {
    // Line and column of `at`, counting characters (UTF-8 lead bytes).
    std::size_t line = 1, column = 1;
    // Rescans from the start, which happens only once per failed parse. In `{"é" 1}` the 1 is at
    // byte 6, but é takes two bytes and counts once, so the column is 6 and not 7.
    for (std::size_t i = 0; i < at && i < s_.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s_[i]);
      if (c == '\n') {
        ++line;
        column = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column;
      }
    }
    error_ = JsonError{std::move(message), line, column};
    return false;
  }

  void skip_ws() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        ++pos_;
      else
        break;
    }
  }

  bool at_end() const { return pos_ >= s_.size(); }

  // `depth` is the number of arrays and objects around this value. It grows by one on entering
  // each, and read_array and read_object refuse to go beyond kMaxJsonDepth, which bounds the
  // recursion.
  bool read_value(JsonValue& out, int depth) {
    if (at_end()) return fail("EOF while parsing a value");
    char c = s_[pos_];
    switch (c) {
      case '{':
        return read_object(out, depth + 1);
      case '[':
        return read_array(out, depth + 1);
      case '"': {
        std::string str;
        if (!read_string(str)) return false;
        out = JsonValue::string(std::move(str));
        return true;
      }
      case 't':
        return read_literal("true", JsonValue::boolean(true), out);
      case 'f':
        return read_literal("false", JsonValue::boolean(false), out);
      case 'n':
        return read_literal("null", JsonValue(), out);
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return read_number(out);
        return fail("expected value");
    }
  }

  bool read_literal(std::string_view word, JsonValue value, JsonValue& out) {
    // Compares only the length of the word, so "truex" passes here and fails on the x in the
    // caller. A text that ends early, as "tru", compares unequal.
    if (s_.substr(pos_, word.size()) != word) return fail("expected value");
    pos_ += word.size();
    out = std::move(value);
    return true;
  }

  // Follows the same grammar as valid_number_text but stops at the first character that isn't part
  // of the number.
  bool read_number(JsonValue& out) {
    std::size_t start = pos_;
    auto digits = [&] {
      std::size_t d = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ - d;
    };
    if (s_[pos_] == '-') ++pos_;
    if (at_end()) return fail("EOF while parsing a number");
    if (s_[pos_] == '0') {
      ++pos_;
      // A zero can't be followed by another digit: "01" is an error, not 0 and a leftover 1.
      if (!at_end() && s_[pos_] >= '0' && s_[pos_] <= '9') return fail("invalid number");
    } else if (digits() == 0) {
      return fail("invalid number");
    }
    if (!at_end() && s_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return fail("invalid number");
    }
    if (!at_end() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (!at_end() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (digits() == 0) return fail("invalid number");
    }
    // Keeps the source text instead of converting, so long integers and many decimals lose
    // nothing.
    out = JsonValue::number_text(std::string(s_.substr(start, pos_ - start)));
    return true;
  }

  int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Moves pos_ only after all four digits are read, so an error points at the first of them.
  bool read_hex4(unsigned& out) {
    if (pos_ + 4 > s_.size()) return fail("EOF while parsing a string");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hex_digit(s_[pos_ + i]);
      if (d < 0) return fail("invalid escape");
      out = out * 16 + static_cast<unsigned>(d);
    }
    pos_ += 4;
    return true;
  }

  bool read_string(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      if (at_end()) return fail("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      // Raw control characters, line breaks included, must be escaped in JSON strings.
      if (c < 0x20) return fail("control character in string");
      if (c == '\\') {
        ++pos_;
        if (at_end()) return fail("EOF while parsing a string");
        char e = s_[pos_++];
        switch (e) {
          case '"':
            out += '"';
            break;
          case '\\':
            out += '\\';
            break;
          case '/':
            out += '/';
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          case 'u': {
            // pos_ is already past the u, so two back is the backslash. Surrogate errors point
            // there, at the start of the escape.
            std::size_t escape_at = pos_ - 2;
            unsigned cp = 0;
            if (!read_hex4(cp)) return false;
            // A low surrogate is only valid after a high one, and those are taken together below,
            // so meeting one here means it stands alone.
            if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_at("lone surrogate in string", escape_at);
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              unsigned low = 0;
              if (s_.substr(pos_, 2) != "\\u") return fail_at("lone surrogate in string", escape_at);
              pos_ += 2;
              if (!read_hex4(low)) return false;
              if (low < 0xDC00 || low > 0xDFFF) return fail_at("lone surrogate in string", escape_at);
              // Joins the two halves, ten bits from each: D83D and DE00 give 0x10000 + 0xF400 +
              // 0x200 = 0x1F600.
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            append_utf8(out, cp);
            break;
          }
          default:
            // Steps back onto the unknown letter, so the error names its column.
            --pos_;
            return fail("invalid escape");
        }
        continue;
      }
      if (c < 0x80) {
        // A run of plain ASCII is taken at once: long texts are common.
        std::size_t end = pos_ + 1;
        // The run ends before a quote, backslash, control character or non-ASCII byte; the outer
        // loop then deals with that one.
        while (end < s_.size()) {
          const auto b = static_cast<unsigned char>(s_[end]);
          if (b >= 0x80 || b < 0x20 || b == '"' || b == '\\') break;
          ++end;
        }
        out.append(s_.substr(pos_, end - pos_));
        pos_ = end;
        continue;
      }
      std::size_t len = utf8_sequence_length(s_, pos_);
      // A length of 0 means the bytes at pos_ are no valid UTF-8 sequence.
      if (len == 0) return fail("invalid UTF-8 in string");
      out.append(s_.substr(pos_, len));
      pos_ += len;
    }
  }

  bool read_array(JsonValue& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting too deep");
    ++pos_;
    JsonArray items;
    skip_ws();
    // The empty list needs its own case, because the loop below demands an item first. That is
    // also why "[1,]" fails: after the comma a value is expected.
    if (!at_end() && s_[pos_] == ']') {
      ++pos_;
      out = JsonValue::array(std::move(items));
      return true;
    }
    while (true) {
      skip_ws();
      JsonValue item;
      if (!read_value(item, depth)) return false;
      items.push_back(std::move(item));
      skip_ws();
      if (at_end()) return fail("EOF while parsing a list");
      char c = s_[pos_++];
      if (c == ']') break;
      if (c != ',') {
        // Puts the wrong character back, so the error column is its own and not the next one.
        --pos_;
        return fail("expected `,` or `]`");
      }
    }
    out = JsonValue::array(std::move(items));
    return true;
  }

  bool read_object(JsonValue& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting too deep");
    ++pos_;
    JsonObject members;
    skip_ws();
    if (!at_end() && s_[pos_] == '}') {
      ++pos_;
      out = JsonValue::object(std::move(members));
      return true;
    }
    while (true) {
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      // Also rejects a trailing comma, since after it a closing brace stands where a key must be.
      if (s_[pos_] != '"') return fail("key must be a string");
      std::string key;
      if (!read_string(key)) return false;
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      if (s_[pos_] != ':') return fail("expected `:`");
      ++pos_;
      skip_ws();
      JsonValue value;
      if (!read_value(value, depth)) return false;
      // Repeated keys are all kept, in order; find then sees only the first.
      members.emplace_back(std::move(key), std::move(value));
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      char c = s_[pos_++];
      if (c == '}') break;
      if (c != ',') {
        --pos_;
        return fail("expected `,` or `}`");
      }
    }
    out = JsonValue::object(std::move(members));
    return true;
  }
};

}  // namespace

std::expected<JsonValue, JsonError> parse_json(std::string_view text) { return Reader(text).read_document(); }

// ---------------------------------------------------------------- writer

void write_json_string(std::string_view s, std::string& out) {
  out += '"';
  for (char ch : s) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and be taken for
    // control characters below. As it is, UTF-8 text passes through unchanged.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          // Room for the six characters of the escape and the closing zero byte.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// Appends to `out` and clears nothing, so nested values build up one string without temporaries.
void write_json(const JsonValue& value, std::string& out) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::Bool:
      out += value.as_bool() ? "true" : "false";
      break;
    case JsonValue::Kind::Number:
      // Copied as stored: "1.50" comes out as "1.50".
      out += value.number_text();
      break;
    case JsonValue::Kind::String:
      write_json_string(value.as_string(), out);
      break;
    case JsonValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const auto& item : value.as_array()) {
        if (!first) out += ',';
        first = false;
        write_json(item, out);
      }
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [k, v] : value.as_object()) {
        if (!first) out += ',';
        first = false;
        write_json_string(k, out);
        out += ':';
        write_json(v, out);
      }
      out += '}';
      break;
    }
  }
}

std::string write_json(const JsonValue& value) {
  std::string out;
  write_json(value, out);
  return out;
}

// Writes a double with the fewest digits that read back as the same value. Plain notation always
// has a point, so 100 becomes "100.0"; very small and very large numbers get an exponent.
std::string format_json_float(double x) {
  if (!std::isfinite(x)) return "null";
  // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t epos = sci.find('e');
  std::string_view mant = sci.substr(0, epos);
  int exp = 0;
  // from_chars accepts a minus but no plus, so a plus is skipped: "e+03" is read from the 0 and
  // gives 3.
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+'), sci.data() + sci.size(), exp);

  std::string out;
  if (mant.front() == '-') {
    out += '-';
    mant.remove_prefix(1);
  }
  // The bare digits without the point, which is set anew below: 1234.5 arrives as 1.2345e+03 and
  // leaves "12345" with exponent 3.
  std::string digits;
  for (char c : mant)
    if (c != '.') digits += c;

  // Plain notation from 0.00001 up to just under 10 to the power 16.
  if (exp >= -5 && exp <= 15) {
    if (exp < 0) {
      out += "0.";
      // Zeros between the point and the first digit: exponent -5 needs four, as in "0.00001".
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else {
      // Digits before the point: exponent 3 means four, so "12345" splits into "1234" and "5".
      std::size_t int_len = static_cast<std::size_t>(exp) + 1;
      if (digits.size() <= int_len) {
        out += digits;
        // Too few digits are filled up with zeros: 100 has the digit "1" and needs two more.
        out.append(int_len - digits.size(), '0');
        out += ".0";
      } else {
        out += digits.substr(0, int_len);
        out += '.';
        out += digits.substr(int_len);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    // Written without a plus or leading zeros: "1e16", "1.5e-7".
    out += std::to_string(exp);
  }
  return out;
}

}  // namespace tarnek
