/*
 * Turns one reading of a question into the JSON result of an ask. held_reading builds the shared
 * record, with the capability, inputs and request, and adds a NEEDS_INPUT outcome and message when
 * held_back_message finds something missing. run_reading starts from that record and calls the
 * engine only for a complete reading, then adds outcome, message and answer. make_ambiguous later
 * rewrites such a record in place, while failure_result builds a refusal without any reading. The
 * helpers in the unnamed namespace word the missing inputs and unplaced values for the user.
 */
#include "ask/reading_record.h"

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

// The value the capability's worked example gives an input, as written
// there ("50" of "solve('eoq', D=1200, S=50, H=3)"); empty when it gives
// none or a long one.
std::string example_value(const Procedure& p, std::string_view symbol) {
  const std::string& ex = p.structured_example;
  const std::string key = std::string(symbol) + "=";
  for (std::size_t at = ex.find(key); at != std::string::npos; at = ex.find(key, at + 1)) {
    // The symbol must start an argument, so it counts only after a space or an opening bracket:
    // looking for "D=" skips the match inside "AD=3" and searches on.
    if (at == 0 || (ex[at - 1] != ' ' && ex[at - 1] != '(')) continue;
    // Depth counts open square brackets, so a comma inside a list does not end the value: "x=[1,
    // 2], y=3" gives "[1, 2]" for x. With no closing comma or bracket the value runs to the end of
    // the text.
    std::size_t end = at + key.size(), depth = 0;
    for (; end < ex.size(); ++end) {
      const char c = ex[end];
      if (c == '[') ++depth;
      if (c == ']' && depth > 0) --depth;
      if (depth == 0 && (c == ',' || c == ')')) break;
    }
    if (at + key.size() < ex.size() && ex[at + key.size()] == '\'') return {};  // a text: its own words say it
    const std::string value = ex.substr(at + key.size(), end - at - key.size());
    return value.size() <= 24 ? value : std::string();
  }
  return {};
}

// A missing input as a user would supply it: its symbol, what it is, and
// how it is written ("c (how many servers, e.g. '2 servers')").
std::string needed_input(const Procedure* p, const std::string& symbol) {
  const ProcInput* in = nullptr;
  if (p != nullptr)
    for (const ProcInput& x : p->inputs)
      if (x.symbol == symbol) in = &x;
  // Without a procedure, or with a symbol it does not list, there is no meaning to quote and the
  // bare symbol stands.
  if (in == nullptr) return symbol;
  // What it is: its meaning without what brackets add or a colon explains.
  std::string meaning;
  std::size_t depth = 0;
  // Depth rises before the copy test and falls after it, so both brackets are dropped along with
  // what they enclose. "rate (per hour), mean" becomes "rate , mean", and the replacements below
  // close the gap to "rate, mean". A bracket that is never closed drops the rest of the meaning.
  for (const char c : in->meaning) {
    if (c == '(') ++depth;
    if (depth == 0) meaning += c;
    if (c == ')' && depth > 0) --depth;
  }
  meaning = replace_all(replace_all(meaning, "  ", " "), " ,", ",");
  // A flag's meaning says what each value means ("true: ...; false: ..."):
  // all of it is what it is.
  if (const std::size_t colon = meaning.find(':');
      colon != std::string::npos && !meaning.starts_with("true:") && !meaning.starts_with("false:"))
    meaning.resize(colon);
  while (!meaning.empty() && (meaning.back() == ' ' || meaning.back() == ',')) meaning.pop_back();
  std::string example = in->type == "boolean" ? std::string() : example_value(*p, symbol);
  constexpr std::string_view kCount = "number of ";
  // A count is worded as a question: "number of servers" with example 2 gives "how many servers,
  // e.g. '2 servers'". An example of 1 is left out, since it would read "1 servers".
  if (in->type == "integer" && meaning.starts_with(kCount)) {
    const std::string things = meaning.substr(kCount.size());
    const bool shown = !example.empty() && example != "1";
    return symbol + " (how many " + things + (shown ? ", e.g. '" + example + " " + things + "'" : "") + ")";
  }
  return symbol + " (" + meaning + (example.empty() ? "" : ", e.g. '" + symbol + " = " + example + "'") + ")";
}

// The values a reading left unplaced, quoted as written.
std::string unplaced_values(const Reading& r) {
  // The number comes from the count and the quotes from the texts, so a reading with a count but
  // no texts still gets a usable sentence. At most four texts are quoted, and "..." marks that
  // more exist.
  std::string out = std::to_string(r.unread) + " stated value(s) could not be placed";
  if (r.unread_texts.empty()) return out;
  constexpr std::size_t kShown = 4;
  std::string quoted;
  for (std::size_t k = 0; k < r.unread_texts.size() && k < kShown; ++k)
    quoted += (k > 0 ? ", '" : "'") + first_chars(r.unread_texts[k], 40) + "'";
  if (r.unread_texts.size() > kShown) quoted += ", ...";
  return out + " (" + quoted + ")";
}

}  // namespace

void sort_candidates(std::vector<Reading>& readings) {
  std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
    if (a.score != b.score) return a.score > b.score;
    // At a tie, the reading with fewer doubts leads.
    if (a.doubts.size() != b.doubts.size()) return a.doubts.size() < b.doubts.size();
    // The key settles what score and doubts leave equal, so the order of different capabilities
    // does not depend on how the readings arrived.
    return a.key < b.key;
  });
}

std::pair<std::string, std::string> capability_name_kind(const ModelPack& pack, std::string_view key) {
  // Relations are searched first, so a key found in both lists counts as a formula.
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

// The three tests here mirror Reading::complete(): the message is absent exactly when that returns
// true. run_reading relies on this, so a new reason to hold a reading back must be added to both.
std::optional<std::string> held_back_message(const ModelPack& pack, const Reading& r) {
  std::vector<std::string> details;
  const Procedure* proc = find_procedure(pack.procedures, r.key);
  std::vector<std::string> needed;
  for (const std::string& symbol : r.needs) needed.push_back(needed_input(proc, symbol));
  if (!r.needs.empty()) details.push_back("it needs: " + joined(needed, ", "));
  if (r.unread > 0) details.push_back(unplaced_values(r));
  details.insert(details.end(), r.doubts.begin(), r.doubts.end());
  if (details.empty()) return std::nullopt;
  return "This looks like " + capability_name_kind(pack, r.key).first +
         ", but the question could not be read completely (" + joined(details, "; ") +
         "). Check the inputs and solve it from the form.";
}

JsonValue held_reading(const ModelPack& pack, const Reading& r, std::string_view label, JsonArray alternatives) {
  const auto [name, kind] = capability_name_kind(pack, r.key);
  const bool formula = kind == "formula";
  JsonValue inputs = JsonValue::object();
  for (const auto& [symbol, value] : r.inputs) inputs.set(symbol, input_value_to_json(value));
  // The request takes a copy of the inputs, so it has to be built before the result below moves
  // them away. Its target is filled for a formula only, while the result reports the reading's
  // target for either kind.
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
  // A complete reading leaves here without outcome or message; run_reading supplies them from the
  // engine's answer.
  if (std::optional<std::string> message = held_back_message(pack, r)) {
    result.set("outcome", outcome_json(Outcome::NeedsInput));
    result.set("needs", strings_to_json(r.needs));
    result.set("message", JsonValue::string(std::move(*message)));
  }
  return result;
}

JsonValue run_reading(const Model& model, const Reading& r, std::string_view label, JsonArray alternatives) {
  JsonValue result = held_reading(model.pack, r, label, std::move(alternatives));
  // An incomplete reading already carries its NEEDS_INPUT outcome and never reaches the engine.
  if (!r.complete()) return result;
  const auto [name, kind] = capability_name_kind(model.pack, r.key);
  const Answer answer = answer_request(model, r.key, r.inputs, kind == "formula" ? r.target : std::nullopt);
  result.set("outcome", outcome_json(answer.outcome));
  // A solved answer is announced by the capability's name alone; any other outcome passes on the
  // engine's own message.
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

std::vector<std::string> top_candidate_keys(const QuestionIndex& index, std::span<const CapabilityScore> scores) {
  std::vector<std::string> keys;
  // Takes the scores in the order given, without sorting, so they must arrive best first and must
  // refer to entries of this same index. Fewer than four scores give fewer keys.
  for (std::size_t k = 0; k < std::min<std::size_t>(4, scores.size()); ++k)
    keys.push_back(index.entries[scores[k].index].key);
  return keys;
}

// The result must be a JSON object. A record without an answer is accepted too, and only its
// outcome and message change.
void make_ambiguous(JsonValue& result, std::string_view message) {
  result.set("outcome", outcome_json(Outcome::Ambiguous));
  JsonObject& members = result.as_object();
  const auto answer =
      std::find_if(members.begin(), members.end(), [](const JsonMember& m) { return m.first == "answer"; });
  if (answer != members.end()) {
    // The answer is removed by moving the last member into its place, which can change the member
    // order. When it is itself last, it is simply erased, avoiding a move onto itself. The message
    // is set only afterwards, because adding a member could invalidate the iterator.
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
