#pragma once
// The question reader's outside face: the window includes this header and no other of ask/.
// The question reader: a question typed in words read into a capability, its
// inputs and the asked result, and answered through the engine; or refused
// with an outcome and a message.
//
//   JsonValue result = answer_question("Find the EOQ for an annual demand of 1200 units, ...");
//   // result: {"capability": "eoq", "name", "kind", "inputs", "target", "request",
//   //          "reading", "outcome": "SOLVED", "message", "answer": {...}}
//
// With VQ_ASK_DEBUG=1 in the environment, each call writes its best candidate
// readings (at most 8) to standard error.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_index.h"
#include "ask/reading.h"
#include "ask/search.h"
#include "engine/model.h"
#include "json/json.h"

namespace tarnek {

// The ask result for a question; never fails.
JsonValue answer_question(std::string_view question);
// The same over any model.
JsonValue answer_question(const Model& model, std::string_view question);

// The decision over sorted readings: run the leader, or refuse as out of
// scope, as ambiguous between competing readings, or as "this or that".
JsonValue decide_readings(const Model& model, const QuestionIndex& index, std::span<const Reading> readings,
                          std::span<const std::string> notes, std::span<const CapabilityScore> scored);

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
