#pragma once
// The question bridge: a question in words becomes either a reading (the
// reader named a capability; the page opens with the values read and solves
// them on a worker) or a not-read record (a message and at most six
// capabilities to try). Reading never runs the engine.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ask/reader.h"
#include "desktop/search.h"
#include "engine/answer.h"
#include "json/json.h"

namespace tarnek {

// One input read from the question, as the inputs form's texts.
struct ReadInput {
  std::string name;
  std::string value;
  std::string unit;  // empty when the value carries none
};

struct QuestionReading {
  CapRow row;
  std::vector<ReadInput> inputs;
  std::vector<CapRow> others;      // at most six, without `row`, no repeats
  std::optional<Outcome> outcome;  // why it is held back; none when complete
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  // Nothing holds it back: the page's computation answers the question.
  bool complete = false;
};

struct NotRead {
  std::string message;
  std::vector<CapRow> rows;  // at most six
};

using QuestionResult = std::variant<QuestionReading, NotRead>;

inline constexpr std::string_view kEmptyQuestionMessage = "Type a question, e.g. one of the worked examples.";
inline constexpr std::string_view kNotReadMessage =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// Never fails, and never waits for the engine: the read alone.
QuestionResult read_question(std::string_view question);

// The same from a given reader and search (the search gives the closest
// capabilities when the reader lists none).
using AskFn = AskReading (*)(std::string_view question);
using ClosestFn = std::vector<CapRow> (*)(std::string_view question, std::size_t limit);
QuestionResult read_question(std::string_view question, AskFn ask, ClosestFn closest);

// The bridge as the window calls it.
using QuestionReader = QuestionResult (*)(std::string_view question);

// An input value of the ask result as the form's value and unit texts.
std::pair<std::string, std::string> read_input_texts(const JsonValue& value);

}  // namespace tarnek
