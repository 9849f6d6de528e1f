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

// The answer as one compact JSON object, keys in fixed order, empty optional
// members left out.
JsonValue answer_to_json(const Answer& answer);
std::string write_answer_json(const Answer& answer);

}  // namespace tarnek
