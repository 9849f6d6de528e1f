#include "desktop/question.h"

#include <algorithm>

#include "ask/reader.h"
#include "json/utf8.h"
#include "model/model_static.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::string_view kOwnModelId = "optimization";
constexpr std::size_t kMaxRows = 6;

const JsonValue* member(const JsonValue& object, std::string_view name) {
  return object.is_object() ? object.find(name) : nullptr;
}

std::string string_member(const JsonValue& object, std::string_view name) {
  const JsonValue* v = member(object, name);
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

// The outcome code the result names.
std::optional<Outcome> outcome_of(const JsonValue& result) {
  const JsonValue* v = member(result, "outcome");
  return v != nullptr && v->is_string() ? outcome_from_word(v->as_string()) : std::nullopt;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// "3 kg" -> ("3", "kg"); a text that does not start with a number followed
// by white space stays whole.
std::pair<std::string, std::string> split_number_and_unit(std::string_view t) {
  std::size_t pos = 0;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
  const std::size_t run_start = pos;
  while (pos < t.size() && (is_ascii_digit(t[pos]) || t[pos] == '.')) ++pos;
  std::size_t end = pos;
  if (pos > run_start && pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
    std::size_t after = pos + 1;
    if (after < t.size() && (t[after] == '+' || t[after] == '-')) ++after;
    if (after < t.size() && is_ascii_digit(t[after])) {
      while (after < t.size() && is_ascii_digit(t[after])) ++after;
      end = after;
    }
  }
  const std::string_view number = t.substr(0, end);
  const bool has_digit = std::any_of(number.begin(), number.end(), is_ascii_digit);
  if (has_digit && end < t.size()) {
    std::size_t next = end;
    if (is_white_space(next_code_point(t, next)))
      return {std::string(number), std::string(strip_white_space(t.substr(end)))};
  }
  return {std::string(t), std::string()};
}

bool is_scalar(const JsonValue& v) { return v.is_null() || v.is_bool() || v.is_number() || v.is_string(); }

std::vector<CapRow> alternative_rows(const JsonValue& result) {
  std::vector<CapRow> rows;
  const JsonValue* alternatives = member(result, "alternatives");
  if (alternatives == nullptr || !alternatives->is_array()) return rows;
  for (const JsonValue& alt : alternatives->as_array()) {
    const JsonValue* cap = member(alt, "capability");
    if (cap == nullptr || !cap->is_string()) continue;
    rows.push_back(make_cap_row(kOwnModelId, cap->as_string(), string_member(alt, "name"), "", 0.0f));
  }
  return rows;
}

QuestionReading reading_of(const JsonValue& result, const std::string& capability) {
  QuestionReading reading;
  reading.row = make_cap_row(kOwnModelId, capability, string_member(result, "name"), "", 0.0f);

  const JsonValue* request = member(result, "request");
  const JsonValue* inputs = request != nullptr ? member(*request, "inputs") : nullptr;
  if (inputs == nullptr || !inputs->is_object()) inputs = member(result, "inputs");
  if (inputs != nullptr && inputs->is_object())
    for (const auto& [name, value] : inputs->as_object()) {
      auto [text, unit] = read_input_texts(value);
      reading.inputs.push_back({name, std::move(text), std::move(unit)});
    }

  if (request != nullptr)
    if (const JsonValue* target = member(*request, "target"); target != nullptr && target->is_string())
      reading.target = target->as_string();

  for (CapRow& row : alternative_rows(result)) {
    if (same_capability(row, reading.row)) continue;
    if (std::any_of(reading.others.begin(), reading.others.end(),
                    [&](const CapRow& kept) { return same_capability(kept, row); }))
      continue;
    reading.others.push_back(std::move(row));
  }
  if (reading.others.size() > kMaxRows) reading.others.resize(kMaxRows);

  reading.outcome = outcome_of(result);
  reading.message = string_member(result, "message");
  const JsonValue* answer = member(result, "answer");
  reading.has_answer = reading.outcome != Outcome::Ambiguous && answer != nullptr && !answer->is_null();
  if (const JsonValue* needs = member(result, "needs"); needs != nullptr && needs->is_array())
    for (const JsonValue& need : needs->as_array())
      if (need.is_string()) reading.needs.push_back(need.as_string());
  return reading;
}

NotRead not_read_of(const JsonValue& result, std::string_view question, ClosestFn closest) {
  NotRead out;
  out.rows = alternative_rows(result);
  if (outcome_of(result) == Outcome::Ambiguous) {
    if (const JsonValue* message = member(result, "message"); message != nullptr && message->is_string())
      out.message = message->as_string();
  }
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
  model();
  const JsonValue result = ask(trimmed);
  if (const JsonValue* cap = member(result, "capability"); cap != nullptr && cap->is_string())
    return reading_of(result, cap->as_string());
  return not_read_of(result, trimmed, closest);
}

QuestionResult read_question(std::string_view question) {
  return read_question(question, answer_question, closest_capabilities);
}

}  // namespace tarnek
