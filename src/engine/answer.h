#pragma once
// The answer record of one compute request, its outcome codes and the
// engine's constructors of answers.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/model.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

enum class Outcome {
  Solved,
  InvalidInput,
  NeedsInput,
  InternalError,
  OutOfScope,
  Ambiguous,
  UnrecognizedFormat,
};

// The upper-case word of an outcome ("SOLVED", "INVALID_INPUT", ...).
std::string_view outcome_word(Outcome outcome);
// The outcome a word names; nothing for any other text.
std::optional<Outcome> outcome_from_word(std::string_view word);

struct NamedValue {
  std::string symbol;
  JsonValue value;
  std::string unit;
};

struct ShownInput {
  std::string name;
  std::string unit;
  double si = 0.0;   // NaN for a text input
  std::string text;  // empty for a number input
};

using SiList = std::vector<std::pair<std::string, double>>;

struct Answer {
  Outcome outcome = Outcome::InternalError;
  std::string message;
  std::optional<double> value;
  std::optional<std::string> unit;
  std::optional<std::string> solved_for;
  SiList si;
  std::vector<NamedValue> values;
  std::optional<std::string> target;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  std::vector<ShownInput> shown_inputs;  // not written to JSON
};

inline constexpr double kSolvedResidual = 1e-9;

Answer new_answer(Outcome outcome, std::string message);
Answer unreadable_number_answer(const RequestValue& value, const Kind& kind, std::string_view name);
Answer refusal_answer(const Procedure& proc, const SiList& si, std::string_view text);
Answer internal_error_answer();

// The display unit of a kind: empty for "number" and for unknown kinds.
std::string kind_unit(const Model& model, std::string_view kind);

std::vector<NamedValue> collect_outputs(const Procedure& proc, const Model& model,
                                        std::vector<std::pair<std::string, JsonValue>> outputs);

Answer finish_answer(const Procedure& proc, std::vector<NamedValue> values, double residual, SiList si,
                     const std::vector<std::string>& number_names,
                     const std::unordered_map<std::string, double>& si_values,
                     const std::unordered_map<std::string, std::string>& texts, const Model& model);

}  // namespace tarnek
