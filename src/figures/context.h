#pragma once
// The records every figure builder reads: the answer's values, references to
// plotted numbers, the declared inputs, the knobs that plots vary and the
// per-request context the driver fills.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_value.h"
#include "engine/pack.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek::figures {

// One value of an answer with the unit it was stored with, and the meaning
// and role of the declared output of that name.
struct NamedValue {
  std::string name;
  std::string unit;
  std::string meaning;
  JsonValue value;
  OutputRole role = {};
};

// A whole answer value, or one entry (0-based) of a vector value.
struct SeriesRef {
  std::string name;
  std::optional<std::size_t> index;
  friend bool operator==(const SeriesRef&, const SeriesRef&) = default;
};

// "cost" for a whole value, "x[3]" for the entry with index 2.
std::string series_label(const SeriesRef& ref);

// A declared input as the figures see it.
struct InputSpec {
  std::optional<double> min, max;
  const ProcInput* declaration = nullptr;  // into the model's pack; none for formula variables
  std::string name, kind, label, type, unit;
  std::vector<std::string> choices;
  bool required = false;
};

// How titles and axes name an input: its label without the help that
// follows the naming part ("direction of the objective: maximize or
// minimize" -> "direction of the objective", "arrival rate (customers per
// unit time)" -> "arrival rate"); the symbol when the label is empty or
// opens with a value the input takes ("true: an edge A-B runs ..." ->
// "directed").
std::string short_label(const InputSpec& spec);
// The first declared input of that name, or null.
const InputSpec* find_spec(const std::vector<InputSpec>& specs, std::string_view name);

// A whole number written inside a text input, and its byte span there.
struct TextSlot {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
};

// A scalar that range plots and maps vary.
struct Knob {
  enum Kind { kPlain = 0, kEntry = 1 };
  Kind kind = kPlain;
  std::size_t index = 0;  // entry index, row-major for a matrix
  std::optional<double> min, max;
  std::optional<double> step;          // set by probing
  std::optional<std::size_t> columns;  // matrix entries only
  std::string name;
  std::string unit_text;  // written after the number in the user's value
  std::string label;
  std::string unit;
  std::vector<double> values;  // the whole vector or matrix, row-major
  std::vector<SeriesRef> series;
  std::optional<TextSlot> text_slot;
  std::optional<std::string> text_value_name;
  std::optional<std::vector<double>> explicit_values;
  double value = 0.0;
  bool integer = false, wide = false, log = false, ladder = false;
};

// A request input as the builders see it: the first declared input of its
// name, and its value as that declaration reads it.
struct ReadInput {
  std::optional<std::size_t> spec;  // into inputs_spec; none when the input is not declared
  std::optional<InputValue> value;  // none when not declared, without a declaration, or not readable
};

// Made once per figures request by the driver, read by every builder.
struct FigureContext {
  std::string target_name;
  std::vector<NamedValue> values;
  std::vector<SeriesRef> series;
  std::string note;
  std::string whole_note;  // the note before it was cut to 64 characters
  std::vector<InputSpec> inputs_spec;
  RequestInputs request_inputs;
  std::vector<ReadInput> read_inputs;  // one per request input, by read_request_inputs
  // Whether the capability says which of its values are points of the plane
  // (then nothing else is drawn as one): true when any output of the pack
  // is declared a point.
  bool points_declared = false;
};

// The first value of that name, or null.
const NamedValue* find_value(const std::vector<NamedValue>& values, std::string_view name);

// Reads every request input once by its declaration: the driver does it when
// it makes the context (and whoever changes the inputs of a context after).
void read_request_inputs(FigureContext& context);
// The declared input of request input i, and its value as read; null when
// there is none.
const InputSpec* spec_of(const FigureContext& context, std::size_t i);
const InputValue* input_value(const FigureContext& context, std::size_t i);
// The value read as that kind of input, or null.
template <class T>
const T* input_as(const FigureContext& context, std::size_t i) {
  const InputValue* v = input_value(context, i);
  return v != nullptr ? std::get_if<T>(v) : nullptr;
}

}  // namespace tarnek::figures
