#pragma once
// The capability engine's public entry: one compute request in, one answer
// out, and the answer's JSON form.
//
//   Answer a = answer_request(model, parse_json(R"({"key": "eoq",
//       "inputs": {"D": 1200, "S": 50, "H": 3}})").value());
//   std::string json = write_answer_json(a);
//
// The engine never fails: every problem is an answer whose outcome and
// message say what happened.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// A request object {"key", "inputs", "target"}; other members are ignored.
Answer answer_request(const Model& model, const JsonValue& request);

Answer answer_request(const Model& model, std::string_view key, const RequestInputs& inputs,
                      const std::optional<std::string>& target);

// The procedure road alone (the key must name a procedure of the pack).
Answer answer_procedure(const Model& model, std::string_view key, const RequestInputs& inputs,
                        const std::optional<std::string>& target);

// A number with its unit text ("3 m/s", "2.5e3kg"); the default unit when
// the text carries none; nothing when no number can be read.
std::optional<std::pair<double, std::string>> read_number_input(const RequestValue& value,
                                                                std::string_view default_unit);

// A number input of a kind, read with the kind's unit as the default and
// converted to SI (the unit's offset added unless the kind is a difference).
// `number` and `unit` are as read. A value that does not read, is not finite
// or has a unit of other dimensions gives the answer refusing it.
struct SiInput {
  double si = 0.0;
  double number = 0.0;
  std::string unit;
};
std::expected<SiInput, Answer> read_si_input(const RequestValue& value, const Kind& kind, const std::string& name);

// A float of an answer as its JSON writes it: the shortest round-trip form,
// sign of zero included; null when not finite.
JsonValue answer_float(double x);

// The answer as one compact JSON object, keys in fixed order, empty optional
// members left out.
JsonValue answer_to_json(const Answer& answer);
std::string write_answer_json(const Answer& answer);

}  // namespace tarnek
