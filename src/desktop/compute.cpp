/*
 * Turns a capability page's input texts into a JSON request, has the engine answer it, and shapes
 * the answer into the rows, heading and explanation of the answer card. compute_request runs the
 * whole path: compute_request_json builds the request, the engine answers it, and read_answer
 * converts the answer. The request and the explanation context both draw on sent_inputs, so an
 * explanation is rendered from the same inputs the engine was given. answer_request_text is a
 * second way in that needs no page and goes from request text to answer text. On both ways, text
 * that cannot be parsed becomes the refusal built by unreadable_request.
 */
#include "desktop/compute.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/answer_cache.h"
#include "engine/engine.h"
#include "engine/explain.h"
#include "json/utf8.h"
#include "model/description.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// An empty unit and "1" both count as dimensionless.
bool has_unit(std::string_view kind_unit) { return !kind_unit.empty() && kind_unit != "1"; }

// The kind decides whether a unit is sent at all; the working unit only says which one. A unit
// text left in a dimensionless row is therefore ignored.
std::string unit_part(const InputRow& input) {
  if (!has_unit(input.kind_unit_text)) return {};
  return std::string(strip_white_space(input.working_unit));
}

// Only `a` is folded to lower case, so `b` must be given in lower case: "TRUE" matches "true", but
// nothing with a capital in `b` can match.
bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The page's inputs that are sent, in order, with their trimmed texts.
struct SentInput {
  // Points into page.inputs, so the list is valid only while the page lives and its inputs are not
  // resized.
  const InputRow* row;
  std::string value;  // trimmed value text
  std::string unit;   // unit part, possibly empty
};

std::vector<SentInput> sent_inputs(const CapPageData& page) {
  std::vector<SentInput> out;
  for (const InputRow& row : page.inputs) {
    // The target is the unknown, so its row is left out even when its box holds a value.
    if (page.target && row.symbol == *page.target) continue;
    const std::string_view value = strip_white_space(row.working_value);
    if (value.empty()) continue;
    out.push_back({&row, std::string(value), unit_part(row)});
  }
  return out;
}

std::string display_text(const JsonValue& value) {
  if (value.is_null()) return "none";
  if (value.is_bool()) return value.as_bool() ? "true" : "false";
  if (auto text = value_text(value)) return *text;
  return write_json(value);
}

// A number gives its own stored text, so no digit is lost to formatting. A string comes without
// the quotes write_json would add.
std::string full_text(const JsonValue& value) {
  if (value.is_number()) return value.number_text();
  if (value.is_string()) return value.as_string();
  return write_json(value);
}

// The answer's values, moved out of it; else its single finite value under
// the answer's target, the page's, or "value".
std::vector<NamedValue> shown_values(Answer& answer, const CapPageData& page) {
  // This empties answer.values; read_answer uses the other fields of the answer afterwards, but
  // not this one.
  if (!answer.values.empty()) return std::move(answer.values);
  std::vector<NamedValue> out;
  // A missing, infinite or NaN value gives no row, even though the answer counts as solved.
  if (!answer.value || !std::isfinite(*answer.value)) return out;
  NamedValue v;
  v.symbol = answer.target ? *answer.target : page.target ? *page.target : "value";
  v.value = answer_float(*answer.value);
  v.unit = answer.unit.value_or("");
  out.push_back(std::move(v));
  return out;
}

// The result points into the loaded model data and is null for another model or an unknown key,
// which row_meaning accepts.
const CapData* description_record(std::string_view model_id, std::string_view key) {
  if (model_id != "optimization") return nullptr;
  const ModelData& data = load_model_data(0);
  const auto found = data.caps.find(std::string(key));
  return found != data.caps.end() ? &found->second : nullptr;
}

// Inputs are searched before the description's outputs, so a symbol found in both takes the
// input's meaning. An unknown symbol gets an empty one.
std::string row_meaning(const CapPageData& page, const CapData* cap, std::string_view symbol) {
  for (const InputRow& row : page.inputs)
    if (row.symbol == symbol) return row.meaning;
  if (cap != nullptr)
    for (const Output& out : cap->outputs)
      if (out.symbol == symbol) return out.meaning;
  return {};
}

Answer unreadable_request(const JsonError& error) {
  return new_answer(Outcome::UnrecognizedFormat, "not a JSON request: " + error.describe());
}

JsonValue value_with_unit(JsonValue value, std::string unit) {
  return JsonValue::object({{"value", std::move(value)}, {"unit", JsonValue::string(std::move(unit))}});
}

std::optional<std::string> explanation_for(std::string_view model_id, std::string_view key, const JsonValue& context) {
  if (model_id != "optimization") return std::nullopt;
  const ModelData& data = load_model_data(0);
  const auto found = data.explain.find(std::string(key));
  if (found == data.explain.end()) return std::nullopt;
  // The standard template is tried first, then the short one. A missing or empty template, or one
  // that does not render with this context, passes the turn to the next.
  for (const std::optional<std::string>* tmpl : {&found->second.standard, &found->second.short_}) {
    if (!*tmpl || (*tmpl)->empty()) continue;
    if (auto text = render_explanation(**tmpl, context)) return text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> sent_input_text(const InputRow& input) {
  const std::string_view value = strip_white_space(input.working_value);
  if (value.empty()) return std::nullopt;
  const std::string unit = unit_part(input);
  return unit.empty() ? std::string(value) : std::string(value) + " " + unit;
}

JsonValue compute_request_json(const CapPageData& page) {
  JsonObject inputs;
  for (const SentInput& in : sent_inputs(page)) {
    std::string text = in.unit.empty() ? in.value : in.value + " " + in.unit;
    inputs.emplace_back(in.row->symbol, JsonValue::string(std::move(text)));
  }
  return JsonValue::object({{"key", JsonValue::string(page.key)},
                            {"inputs", JsonValue::object(std::move(inputs))},
                            {"target", page.target ? JsonValue::string(*page.target) : JsonValue()}});
}

// The tests run from narrow to wide, and text that fails them all stays text. A boolean input that
// is neither "true" nor "false" goes on to the number tests, so "1" becomes the number 1 there.
JsonValue typed_input_value(std::string_view v, std::string_view type) {
  if (type == "boolean") {
    if (ascii_iequals(v, "true")) return JsonValue::boolean(true);
    if (ascii_iequals(v, "false")) return JsonValue::boolean(false);
  }
  const bool negative = !v.empty() && v[0] == '-';
  const std::string_view body = !v.empty() && (v[0] == '-' || v[0] == '+') ? v.substr(1) : v;
  if (!body.empty() && std::all_of(body.begin(), body.end(), is_digit)) {
    const std::size_t first = body.find_first_not_of('0');
    // Integers stay digit text and never pass through a double, so long ones keep every digit.
    // Leading zeros and a plus are dropped: "-007" gives "-7" and "+0" gives "0".
    std::string digits = first == std::string_view::npos ? "0" : std::string(body.substr(first));
    return JsonValue::number_text(negative ? "-" + digits : digits);
  }
  const auto number_char = [](char c) {
    return is_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
  };
  // The first character must be a digit or a point, which keeps "inf", "nan" and a doubled sign
  // such as "--5" as text.
  if (!body.empty() && (is_digit(body[0]) || body[0] == '.') && std::all_of(body.begin(), body.end(), number_char)) {
    // The reader takes no leading plus; a minus stays part of the number.
    const std::string_view text = v[0] == '+' ? body : v;
    double x = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
    // The whole text must be consumed: "1.2.3" stops at the second point and stays text.
    if (end == text.data() + text.size()) {
      // from_chars refuses a value too small for a double, which reads as
      // zero (or the nearest tiny value); strtod rounds it correctly.
      if (error == std::errc::result_out_of_range) x = std::strtod(std::string(text).c_str(), nullptr);
      // An underflow such as "1e-400" passes as zero, while "1e999" becomes infinite in strtod and
      // so stays text.
      if ((error == std::errc() || error == std::errc::result_out_of_range) && std::isfinite(x))
        return JsonValue::number(x);
    }
  }
  return JsonValue::string(std::string(v));
}

std::string answer_request_text(const Model& model, std::string_view request_text) {
  auto request = parse_json(request_text);
  if (!request) {
    const Answer refused = unreadable_request(request.error());
    return write_json(JsonValue::object({{"outcome", JsonValue::string(std::string(outcome_word(refused.outcome)))},
                                         {"message", JsonValue::string(refused.message)}}));
  }
  return write_answer_json(answer_request_and_cache(model, *request));
}

ComputeResult read_answer(Answer answer, const CapPageData& page, std::string_view model_id) {
  ComputeResult result;
  result.outcome = answer.outcome;
  result.message = std::move(answer.message);
  result.solved = answer.outcome == Outcome::Solved;
  // An unsolved answer carries only its outcome and message; rows, heading and explanation stay
  // empty.
  if (!result.solved) return result;

  const CapData* cap = description_record(model_id, page.key);
  JsonObject outputs;
  for (NamedValue& v : shown_values(answer, page)) {
    ResultRow row;
    row.symbol = v.symbol;
    row.meaning = row_meaning(page, cap, v.symbol);
    row.display = display_text(v.value);
    row.full = full_text(v.value);
    row.unit = v.unit == "1" ? std::string() : v.unit;
    result.rows.push_back(std::move(row));
    // The moves come last because the row above still reads these fields. The context keeps the
    // unit "1" that the row shows as blank.
    outputs.emplace_back(std::move(v.symbol), value_with_unit(std::move(v.value), std::move(v.unit)));
  }

  const std::string& name = answer.name;
  const std::string& equation = answer.equation;
  // The equation is added only when it says more than the name; if the two are equal, the heading
  // is the name alone.
  result.heading = equation.empty() || equation == name ? name : name + ": " + equation;
  result.assumptions = std::move(answer.assumptions);

  JsonObject inputs;
  for (const SentInput& in : sent_inputs(page))
    inputs.emplace_back(in.row->symbol, value_with_unit(typed_input_value(in.value, in.row->type), in.unit));
  const JsonValue context = JsonValue::object(
      {{"inputs", JsonValue::object(std::move(inputs))}, {"outputs", JsonValue::object(std::move(outputs))}});
  result.explanation = explanation_for(model_id, page.key, context);
  return result;
}

ComputeOutput compute_request(const ModelEntry& entry, const CapPageData& page) {
  ComputeOutput out;
  const JsonValue request = compute_request_json(page);
  out.request_text = write_json(request);
  const Model& m = entry.model();
  // The time covers the answering alone, not the building of the request or the reading of the
  // answer. A steady clock is not disturbed by changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  // A page text that is not UTF-8 leaves a request text that does not read
  // back (only strings can hold such bytes); it is refused as the text entry
  // refuses it.
  Answer answer = is_utf8(out.request_text) ? answer_request_and_cache(m, request)
                                            : unreadable_request(parse_json(out.request_text).error());
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  out.result = read_answer(std::move(answer), page, entry.id);
  out.result.elapsed_ms = elapsed.count() > 0.0 ? elapsed.count() : 0.0;
  return out;
}

}  // namespace tarnek
