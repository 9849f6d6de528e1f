/*
 * Builds answer records for a computed result, a refusal, an unreadable number and an internal
 * failure. The constructors start from new_answer, which sets only the outcome and message, and
 * add what their case knows. For a computed result, collect_outputs pairs the raw outputs with
 * display units, and finish_answer then decides by the residual whether the values may be shown.
 */
#include "engine/answer.h"

#include <cmath>
#include <limits>

#include "text/chars.h"

namespace tarnek {

namespace {

const ProcOutput* declared_output(const Procedure& proc, std::string_view symbol) {
  for (const ProcOutput& out : proc.outputs)
    if (out.symbol == symbol) return &out;
  return nullptr;
}

const ProcInput* declared_input(const Procedure& proc, std::string_view symbol) {
  for (const ProcInput& in : proc.inputs)
    if (in.symbol == symbol) return &in;
  return nullptr;
}

}  // namespace

std::string_view outcome_word(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved:
      return "SOLVED";
    case Outcome::InvalidInput:
      return "INVALID_INPUT";
    case Outcome::NeedsInput:
      return "NEEDS_INPUT";
    case Outcome::InternalError:
      return "INTERNAL_ERROR";
    case Outcome::OutOfScope:
      return "OUT_OF_SCOPE";
    case Outcome::Ambiguous:
      return "AMBIGUOUS";
    case Outcome::UnrecognizedFormat:
      return "UNRECOGNIZED_FORMAT";
  }
  // Reached only by a value that is no enumerator, such as a cast integer. Without a default
  // label, compilers can warn about an enumerator the switch leaves out.
  return "INTERNAL_ERROR";
}

std::optional<Outcome> outcome_from_word(std::string_view word) {
  // Compares against outcome_word itself, so the two directions cannot disagree; the match is
  // exact, including case. A new enumerator must also be added to this list to be recognized.
  for (Outcome o : {Outcome::Solved, Outcome::InvalidInput, Outcome::NeedsInput, Outcome::InternalError,
                    Outcome::OutOfScope, Outcome::Ambiguous, Outcome::UnrecognizedFormat})
    if (outcome_word(o) == word) return o;
  return std::nullopt;
}

Answer new_answer(Outcome outcome, std::string message) {
  Answer a;
  a.outcome = outcome;
  a.message = std::move(message);
  return a;
}

Answer unreadable_number_answer(const RequestValue& value, const Kind& kind, std::string_view name) {
  return new_answer(Outcome::InvalidInput, "cannot read " + std::string(name) + "=" + request_value_text(value) +
                                               ": give a number and a unit of " + blanks_for_underscores(kind.name) +
                                               " (e.g. '3 " + kind.unit + "').");
}

// The text is placed between the procedure's name and a full stop, so it should bring neither.
Answer refusal_answer(const Procedure& proc, const SiList& si, std::string_view text) {
  Answer a = new_answer(Outcome::InvalidInput, proc.name + ": " + std::string(text) + ".");
  a.solved_for = proc.primary;
  a.si = si;
  return a;
}

Answer internal_error_answer() {
  return new_answer(Outcome::InternalError,
                    "Internal error: this is a defect in the engine, not a property of your question. "
                    "Please report it with the question.");
}

std::string kind_unit(const Model& model, std::string_view kind) {
  if (kind == "number") return {};
  const auto found = model.pack.kinds.find(std::string(kind));
  return found != model.pack.kinds.end() ? found->second.unit : std::string();
}

std::vector<NamedValue> collect_outputs(const Procedure& proc, const Model& model,
                                        std::vector<std::pair<std::string, JsonValue>> outputs) {
  std::vector<NamedValue> out;
  out.reserve(outputs.size());
  for (auto& [symbol, value] : outputs) {
    // The lookup reads symbol and therefore has to come before the move below. An output the
    // procedure does not declare is kept, with an empty unit.
    const ProcOutput* declared = declared_output(proc, symbol);
    std::string unit = declared != nullptr ? kind_unit(model, declared->kind) : std::string();
    out.push_back(NamedValue{std::move(symbol), std::move(value), std::move(unit)});
  }
  return out;
}

Answer finish_answer(const Procedure& proc, std::vector<NamedValue> values, double residual, SiList si,
                     const std::vector<std::string>& number_names,
                     const std::unordered_map<std::string, double>& si_values,
                     const std::unordered_map<std::string, std::string>& texts, const Model& model) {
  const ProcOutput* primary_output = declared_output(proc, proc.primary);
  const std::string primary_kind = primary_output != nullptr ? primary_output->kind : std::string();

  std::optional<double> primary_number;
  // Only the first value under the primary symbol counts. When it is not a number, or no value
  // matches, primary_number stays empty and even a solved answer carries no single value.
  for (const NamedValue& v : values) {
    if (v.symbol != proc.primary) continue;
    if (v.value.is_number()) primary_number = finite_number_text(v.value.number_text());
    break;
  }

  // A residual of exactly 1e-9 still passes, while a NaN compares false and so counts as unsolved.
  const bool solved = residual <= kSolvedResidual;
  Answer a = solved ? new_answer(Outcome::Solved, "")
                    : new_answer(Outcome::InternalError,
                                 "I computed a value but it did not pass the checks, so I am not showing it.");
  if (solved) a.value = primary_number;
  a.unit = kind_unit(model, primary_kind);
  a.solved_for = proc.primary;
  a.target = proc.primary;
  a.si = std::move(si);
  // The move must follow the search for primary_number, which reads the same list. An unsolved
  // answer leaves out value and values but still gets the unit, inputs, assumptions and method.
  if (solved) a.values = std::move(values);
  a.phrase = proc.outputs.empty() ? std::string() : proc.outputs.front().meaning;
  a.assumptions = proc.assumptions;
  a.name = proc.name;
  a.equation = proc.method;

  // Number inputs keep the order of number_names; a name without an entry in si_values is shown as
  // 0.0.
  for (const std::string& name : number_names) {
    const ProcInput* declared = declared_input(proc, name);
    const auto found = si_values.find(name);
    a.shown_inputs.push_back(ShownInput{name, declared != nullptr ? kind_unit(model, declared->kind) : std::string(),
                                        found != si_values.end() ? found->second : 0.0, std::string()});
  }
  // Text inputs come after the numbers, in the unspecified order of the hash map.
  for (const auto& [name, text] : texts)
    a.shown_inputs.push_back(ShownInput{name, std::string(), std::numeric_limits<double>::quiet_NaN(), text});
  return a;
}

}  // namespace tarnek
