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
// A question can also be read only, leaving the solving to the caller
// (the window solves on a worker thread, never on its own):
//
//   AskReading read = reading_of_question("Find the EOQ for ...");
//   // read.capability == "eoq", read.inputs {"D": 1200.0, ...}, read.complete
//
// With VQ_ASK_DEBUG=1 in the environment, each call writes its best candidate
// readings (at most 8) to standard error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "json/json.h"

namespace tarnek {

// Another capability that could read the question.
struct AskAlternative {
  std::string capability;
  std::string name;
};

// What the reader made of a question, before anything is solved: the same
// reading, alternatives, doubts and refusal that answer_question gives.
struct AskReading {
  // None when no capability reads the question.
  std::optional<std::string> capability;
  std::string name;
  // The values read, by input, as a request sends them (a JSON object).
  JsonValue inputs = JsonValue::object();
  // The output a formula capability is asked for.
  std::optional<std::string> target;
  std::vector<AskAlternative> alternatives;
  // Why the reading is held back (NEEDS_INPUT, AMBIGUOUS) or the question
  // refused, and the message saying so; none for a complete reading.
  std::optional<Outcome> outcome;
  std::string message;
  // The required inputs the question did not give.
  std::vector<std::string> needs;
  // Nothing holds it back: solving its request answers the question.
  bool complete = false;
};

// The ask result for a question; never fails.
JsonValue answer_question(std::string_view question);
// The same over any model.
JsonValue answer_question(const Model& model, std::string_view question);

// The question read without calling the engine; never fails.
AskReading reading_of_question(std::string_view question);
AskReading reading_of_question(const Model& model, std::string_view question);

}  // namespace tarnek
