#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The reader's steps behind its face: the decision between readings, kept
// apart from running the chosen one, so that a question can be read without
// the engine; the query words and the debug trace.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ask/question_index.h"
#include "ask/reader.h"
#include "ask/reading_record.h"
#include "ask/search.h"
#include "engine/answer.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "json/json.h"

namespace tarnek {

// A question no reading answers. A refusal that offers capabilities lists
// them, even none; `label` says when it was met through the documented forms.
struct Refusal {
  Refusal(Outcome outcome, std::string message, std::optional<std::vector<std::string>> alternatives = std::nullopt,
          std::optional<std::string> label = std::nullopt)
      : outcome(outcome), message(std::move(message)), alternatives(std::move(alternatives)), label(std::move(label)) {}
  Outcome outcome;
  std::string message;
  std::optional<std::vector<std::string>> alternatives;
  std::optional<std::string> label;
};

// The reading that answers a question, with the capabilities offered beside
// it. A reading held back as ambiguous is never run.
struct Chosen {
  Reading reading;
  std::string label;  // "form" or "reader"
  std::vector<std::string> alternatives;
  std::optional<std::string> ambiguity;  // the AMBIGUOUS message
};

using Decision = std::variant<Refusal, Chosen>;

// The decision over sorted readings: the leader, or a refusal as out of
// scope, or the leader held as ambiguous between competing readings or as
// "this or that".
Decision decide_readings(const ModelPack& pack, const QuestionIndex& index, std::span<const Reading> readings,
                         std::span<const std::string> notes, std::span<const CapabilityScore> scored);

// The ask result of a decision: the chosen reading run through the engine
// unless it is held back.
JsonValue answer_decision(const Model& model, const Decision& decision);

// The outside face's record of a decision.
AskReading reading_of_decision(const ModelPack& pack, const Decision& decision);

// One expansion list per distinct content word of the question, each the word
// itself at weight 1 (at most 60).
std::vector<ExpansionList> query_words(std::span<const Token> tokens);

// Whether a complete reading competes with the leader.
bool is_competitor(const ModelPack& pack, const Reading& candidate, const Reading& leader);

// The normalised head words of the asked output's meaning.
std::optional<std::vector<std::string>> asked_quantity_words(const ModelPack& pack, const Reading& reading);

// The readings of formula capabilities, in order.
void keep_formula_readings(std::vector<Reading>& readings, const ModelPack& pack);

// One line of the VQ_ASK_DEBUG trace, line feed included.
std::string trace_line(const Reading& reading);

bool is_negation_word(std::string_view word);

}  // namespace tarnek
