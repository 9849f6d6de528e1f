#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Readings of a question and the ask result: a reading run through the
// engine (or answered NEEDS_INPUT without it), the refusals, the alternative
// capabilities and the AMBIGUOUS rewriting of a run result.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question_index.h"
#include "ask/search.h"
#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// One candidate reading of a question as a request to one capability.
struct Reading {
  std::string key;
  RequestInputs inputs;
  std::vector<std::string> needs;   // required inputs the question did not give
  std::vector<std::string> doubts;  // why the reading may be wrong
  std::optional<std::string> target;
  std::uint64_t unread = 0;               // stated values no input took
  std::vector<std::string> unread_texts;  // ... as the question writes them
  float score = 0.0f;
  float bonus = 0.0f;
  // A shape or kind the question writes that the capability is not made
  // for ("circular" read by the rectangle): the reading is no answer.
  std::optional<std::string> excluded;
  std::string excluded_thing;  // what it is a kind of: "shape", "edges", "machines"
  // The negations the reading read ("no wall" for a flag): they change no
  // meaning it misses.
  std::vector<std::size_t> negations_read;
  // The tokens of what the reading takes as values, placed or left unread:
  // a negation beside a number it takes as no value changes no answer.
  std::vector<bool> value_tokens;
  // Inputs read from a count of one ("one clerk"): a capability that needs
  // no such count reads the same question as its case of one.
  std::vector<std::string> ones;
  // Inputs the margin assignment gave a number that no rare word of theirs
  // names: a capability is not chosen for them.
  std::vector<std::string> guessed;
  // The question writes a phrase that says this capability only to allow
  // or deny it ("fractions are fine" of an integer program).
  bool phrase_denied = false;
  // The question writes the capability's name ("rank them by their weighted sum").
  bool named = false;
  // ... or a keyword no other capability has ("Held-Karp").
  bool own_keyword = false;
  // ... or a rare word of its name ("transport" of a transportation problem).
  bool own_word = false;

  // No unplaced value, nothing needed, no doubt.
  bool complete() const { return unread == 0 && needs.empty() && doubts.empty(); }
};

// Score descending, then key ascending; stable.
void sort_candidates(std::vector<Reading>& readings);

// What holds a reading back (what it needs, the values it left unplaced,
// its doubts) as its NEEDS_INPUT message; none when it is complete.
std::optional<std::string> held_back_message(const ModelPack& pack, const Reading& reading);

// The ask result of a reading as far as the engine is not needed: the
// request, and NEEDS_INPUT saying what is missing when it is not complete.
// `label` is "form" or "reader".
JsonValue held_reading(const ModelPack& pack, const Reading& reading, std::string_view label, JsonArray alternatives);

// The same, run through the engine when complete.
JsonValue run_reading(const Model& model, const Reading& reading, std::string_view label, JsonArray alternatives);

// The refusal shape: outcome, capability null, inputs {}, target null, message.
JsonValue failure_result(Outcome outcome, std::string_view message);

// {"capability", "name"} per key, in order.
JsonArray alternatives_for(const ModelPack& pack, std::span<const std::string> keys);

// The keys of the first 4 scored entries.
std::vector<std::string> top_candidate_keys(const QuestionIndex& index, std::span<const CapabilityScore> scores);

// A run result turned into an AMBIGUOUS refusal with the message; no answer.
void make_ambiguous(JsonValue& result, std::string_view message);

// (name, "formula" | "procedure"), or two empty texts.
std::pair<std::string, std::string> capability_name_kind(const ModelPack& pack, std::string_view key);

RequestInputs clone_named_inputs(const RequestInputs& inputs);
RequestValue clone_input_value(const RequestValue& value);
JsonValue strings_to_json(std::span<const std::string> texts);

}  // namespace tarnek
