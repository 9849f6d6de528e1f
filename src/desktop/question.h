#pragma once
// The question bridge: a question in words becomes either a reading (the
// engine named a capability; the page opens with the values read) or a
// not-read record (a message and at most six capabilities to try).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
  std::optional<Outcome> outcome;  // none when the result names none
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  bool has_answer = false;
};

struct NotRead {
  std::string message;
  std::vector<CapRow> rows;  // at most six
};

using QuestionResult = std::variant<QuestionReading, NotRead>;

inline constexpr std::string_view kEmptyQuestionMessage = "Type a question, e.g. one of the worked examples.";
inline constexpr std::string_view kNotReadMessage =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// Blocks for the engine's whole read.
QuestionResult read_question(std::string_view question);

// The same from a given reader and search (the search gives the closest
// capabilities when the reader lists none).
using AskFn = JsonValue (*)(std::string_view question);
using ClosestFn = std::vector<CapRow> (*)(std::string_view question, std::size_t limit);
QuestionResult read_question(std::string_view question, AskFn ask, ClosestFn closest);

// An input value of the ask result as the form's value and unit texts.
std::pair<std::string, std::string> read_input_texts(const JsonValue& value);

}  // namespace tarnek
