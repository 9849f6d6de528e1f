/*
 * Turns a reading of a question, meaning a capability key with its placed inputs, into the JSON
 * result given back for it. Readings are ranked by score, then run_reading either solves one
 * through the engine or, when anything about it is incomplete, returns it unsolved with the
 * reasons. The other builders supply results without a reading, the list of alternatives, and the
 * change of a finished result into an ambiguous one. Nothing is kept between calls; the model,
 * pack and index are only read.
 */
#include "ask/reading.h"

#include <algorithm>

#include "ask/form_template.h"
#include "engine/engine.h"

namespace tarnek {

namespace {

std::string joined(std::span<const std::string> texts, std::string_view sep) {
  std::string out;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) out += sep;
    out += texts[k];
  }
  return out;
}

JsonValue outcome_json(Outcome outcome) { return JsonValue::string(std::string(outcome_word(outcome))); }

}  // namespace

// Highest score first; equal scores fall back to the key in ascending order, so the ranking does
// not depend on the order in which readings were added.
void sort_candidates(std::vector<Reading>& readings) {
  std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.key < b.key;
  });
}

// Relations are searched before procedures, so a key found in both counts as a formula. An unknown
// key gives two empty strings.
std::pair<std::string, std::string> capability_name_kind(const ModelPack& pack, std::string_view key) {
  for (const Relation& r : pack.relations)
    if (r.key == key) return {r.name, "formula"};
  if (const Procedure* p = find_procedure(pack.procedures, key)) return {p->name, "procedure"};
  return {};
}

JsonValue strings_to_json(std::span<const std::string> texts) {
  JsonArray items;
  for (const std::string& t : texts) items.push_back(JsonValue::string(t));
  return JsonValue::array(std::move(items));
}

RequestValue clone_input_value(const RequestValue& value) { return value; }

RequestInputs clone_named_inputs(const RequestInputs& inputs) {
  RequestInputs out;
  out.reserve(inputs.size());
  for (const auto& [name, value] : inputs) out.emplace_back(name, clone_input_value(value));
  return out;
}

JsonValue run_reading(const Model& model, const Reading& r, std::string_view label, JsonArray alternatives) {
  const auto [name, kind] = capability_name_kind(model.pack, r.key);
  const bool formula = kind == "formula";
  JsonValue inputs = JsonValue::object();
  for (const auto& [symbol, value] : r.inputs) inputs.set(symbol, input_value_to_json(value));
  // The request takes a copy of the inputs, so it has to be built before the result below moves
  // them away.
  JsonValue request = JsonValue::object({
      {"key", JsonValue::string(r.key)},
      {"inputs", inputs},
      {"target", formula && r.target ? JsonValue::string(*r.target) : JsonValue()},
  });
  JsonValue result = JsonValue::object({
      {"capability", JsonValue::string(r.key)},
      {"name", JsonValue::string(name)},
      {"kind", JsonValue::string(kind)},
      {"inputs", std::move(inputs)},
      {"target", r.target ? JsonValue::string(*r.target) : JsonValue()},
      {"request", std::move(request)},
      {"reading", JsonValue::string(std::string(label))},
  });
  if (!alternatives.empty()) result.set("alternatives", JsonValue::array(std::move(alternatives)));

  std::vector<std::string> details;
  if (!r.needs.empty()) details.push_back("it needs: " + joined(r.needs, ", "));
  if (r.unread > 0) details.push_back(std::to_string(r.unread) + " stated value(s) could not be placed");
  details.insert(details.end(), r.doubts.begin(), r.doubts.end());
  // One missing input, unplaced value or doubt is enough to withhold solving. With needs D and K
  // and one unread value, the message lists "it needs: D, K; 1 stated value(s) could not be
  // placed", and the result has no "answer" member.
  if (!details.empty()) {
    result.set("outcome", outcome_json(Outcome::NeedsInput));
    result.set("needs", strings_to_json(r.needs));
    result.set("message",
               JsonValue::string("This looks like " + name + ", but the question could not be read completely (" +
                                 joined(details, "; ") + "). Check the inputs and solve it from the form."));
    return result;
  }
  // A procedure is run without a target, even if the reading holds one.
  const Answer answer = answer_request(model, r.key, r.inputs, formula ? r.target : std::nullopt);
  result.set("outcome", outcome_json(answer.outcome));
  result.set("message", JsonValue::string(answer.outcome == Outcome::Solved ? name + "." : answer.message));
  result.set("answer", answer_to_json(answer));
  return result;
}

JsonValue failure_result(Outcome outcome, std::string_view message) {
  return JsonValue::object({
      {"outcome", outcome_json(outcome)},
      {"capability", JsonValue()},
      {"inputs", JsonValue::object()},
      {"target", JsonValue()},
      {"message", JsonValue::string(std::string(message))},
  });
}

JsonArray alternatives_for(const ModelPack& pack, std::span<const std::string> keys) {
  JsonArray out;
  for (const std::string& key : keys)
    out.push_back(JsonValue::object({
        {"capability", JsonValue::string(key)},
        {"name", JsonValue::string(capability_name_kind(pack, key).first)},
    }));
  return out;
}

// Keeps the order of the scores and stops at four, or sooner when there are fewer. Each score's
// index must be a valid position in the index entries.
std::vector<std::string> top_candidate_keys(const QuestionIndex& index, std::span<const CapabilityScore> scores) {
  std::vector<std::string> keys;
  for (std::size_t k = 0; k < std::min<std::size_t>(4, scores.size()); ++k)
    keys.push_back(index.entries[scores[k].index].key);
  return keys;
}

// Expects a JSON object and changes it in place, dropping its answer but keeping inputs, request
// and alternatives.
void make_ambiguous(JsonValue& result, std::string_view message) {
  result.set("outcome", outcome_json(Outcome::Ambiguous));
  JsonObject& members = result.as_object();
  const auto answer =
      std::find_if(members.begin(), members.end(), [](const JsonMember& m) { return m.first == "answer"; });
  if (answer != members.end()) {
    // An answer in last place is erased directly, since the other branch would move the member
    // onto itself. Elsewhere the last member fills the gap, which changes the member order.
    if (answer + 1 == members.end()) {
      members.erase(answer);
    } else {
      *answer = std::move(members.back());
      members.pop_back();
    }
  }
  result.set("message", JsonValue::string(std::string(message)));
}

}  // namespace tarnek
