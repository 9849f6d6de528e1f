/*
 * Turns a question's text into a QuestionReading when the reader names a capability, and into a
 * NotRead otherwise. read_question strips the text, answers an empty one at once and passes the
 * rest to the ask function, whose AskReading goes on to reading_of or not_read_of. On the first
 * path read_input_texts makes the form's texts from the values; on the second the closest function
 * fills in when the reader lists no alternatives.
 */
#include "desktop/question.h"

#include <algorithm>

#include "json/utf8.h"
#include "model/model_static.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::string_view kOwnModelId = "optimization";
constexpr std::size_t kMaxRows = 6;

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// "3 kg" -> ("3", "kg"); a text that does not start with a number followed
// by white space stays whole.
std::pair<std::string, std::string> split_number_and_unit(std::string_view t) {
  std::size_t pos = 0;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
  const std::size_t run_start = pos;
  while (pos < t.size() && (is_ascii_digit(t[pos]) || t[pos] == '.')) ++pos;
  std::size_t end = pos;
  // An exponent counts only with a digit after it: "2.5e3 m" splits into "2.5e3" and "m", while in
  // "3e m" the number ends before the "e" and the text stays whole.
  if (pos > run_start && pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
    std::size_t after = pos + 1;
    if (after < t.size() && (t[after] == '+' || t[after] == '-')) ++after;
    if (after < t.size() && is_ascii_digit(t[after])) {
      while (after < t.size() && is_ascii_digit(t[after])) ++after;
      end = after;
    }
  }
  const std::string_view number = t.substr(0, end);
  // A lone sign or dot passes the scan above, so a digit is asked for here.
  const bool has_digit = std::any_of(number.begin(), number.end(), is_ascii_digit);
  if (has_digit && end < t.size()) {
    std::size_t next = end;
    // Decodes a whole code point, so a space of several bytes is recognised too. "3kg" has none
    // and isn't split.
    if (is_white_space(next_code_point(t, next)))
      return {std::string(number), std::string(strip_white_space(t.substr(end)))};
  }
  return {std::string(t), std::string()};
}

bool is_scalar(const JsonValue& v) { return v.is_null() || v.is_bool() || v.is_number() || v.is_string(); }

std::vector<CapRow> alternative_rows(const AskReading& read) {
  std::vector<CapRow> rows;
  for (const AskAlternative& alt : read.alternatives)
    rows.push_back(make_cap_row(kOwnModelId, alt.capability, alt.name, "", 0.0f));
  return rows;
}

// Needs read.capability to be set, which read_question checks before calling.
QuestionReading reading_of(const AskReading& read) {
  QuestionReading reading;
  reading.row = make_cap_row(kOwnModelId, *read.capability, read.name, "", 0.0f);
  if (read.inputs.is_object())
    for (const auto& [name, value] : read.inputs.as_object()) {
      auto [text, unit] = read_input_texts(value);
      reading.inputs.push_back({name, std::move(text), std::move(unit)});
    }
  reading.target = read.target;
  for (CapRow& row : alternative_rows(read)) {
    // Drops the read capability itself and later repeats, keeping the reader's order. The cut to
    // kMaxRows comes afterwards, so repeats use up no places.
    if (same_capability(row, reading.row)) continue;
    if (std::any_of(reading.others.begin(), reading.others.end(),
                    [&](const CapRow& kept) { return same_capability(kept, row); }))
      continue;
    reading.others.push_back(std::move(row));
  }
  if (reading.others.size() > kMaxRows) reading.others.resize(kMaxRows);
  reading.outcome = read.outcome;
  reading.message = read.message;
  reading.needs = read.needs;
  reading.complete = read.complete;
  return reading;
}

NotRead not_read_of(const AskReading& read, std::string_view question, ClosestFn closest) {
  NotRead out;
  out.rows = alternative_rows(read);
  // Only an ambiguous outcome keeps the reader's own message; the others get the general one
  // below.
  if (read.outcome == Outcome::Ambiguous) out.message = read.message;
  if (out.rows.empty()) out.rows = closest(question, kMaxRows);
  if (out.rows.size() > kMaxRows) out.rows.resize(kMaxRows);
  if (out.message.empty()) out.message = std::string(kNotReadMessage);
  return out;
}

std::vector<CapRow> closest_capabilities(std::string_view question, std::size_t limit) {
  return search_capabilities(question, limit);
}

}  // namespace

std::pair<std::string, std::string> read_input_texts(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return {};
    case JsonValue::Kind::Bool:
      return {value.as_bool() ? "true" : "false", ""};
    case JsonValue::Kind::Number:
      return {value.number_text(), ""};
    case JsonValue::Kind::String:
      return split_number_and_unit(strip_white_space(value.as_string()));
    case JsonValue::Kind::Array: {
      const JsonArray& items = value.as_array();
      // A flat list becomes form text without quotes, so [1, "a"] gives "1, a". A list holding an
      // array or object is written as JSON instead.
      if (!std::all_of(items.begin(), items.end(), is_scalar)) return {write_json(value), ""};
      std::string joined;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += items[i].is_string() ? items[i].as_string() : write_json(items[i]);
      }
      return {joined, ""};
    }
    case JsonValue::Kind::Object:
      break;
  }
  return {write_json(value), ""};
}

QuestionResult read_question(std::string_view question, AskFn ask, ClosestFn closest) {
  const std::string_view trimmed = strip_white_space(question);
  if (trimmed.empty()) return NotRead{std::string(kEmptyQuestionMessage), {}};
  // The window asks from its own thread: nothing may escape to it.
  try {
    // Called inside the try and ahead of the reader, so an exception from it also ends as a
    // NotRead.
    model();
    const AskReading read = ask(trimmed);
    if (read.capability) return reading_of(read);
    return not_read_of(read, trimmed, closest);
  } catch (...) {
    return NotRead{std::string(kNotReadMessage), {}};
  }
}

QuestionResult read_question(std::string_view question) {
  return read_question(question, reading_of_question, closest_capabilities);
}

}  // namespace tarnek
