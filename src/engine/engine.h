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
//
// The engine's public face is this header and these, which other libraries
// include; its other headers begin "Engine-internal." and the layout test
// refuses them outside the engine:
//   engine/answer.h        the answer record and its outcomes
//   engine/request.h       a request's values
//   engine/model.h         the model static and its procedure hook
//   engine/pack.h          the parsed model pack
//   engine/input_value.h   an input read by its declared type, as the hook
//                          receives it
//   engine/coerce.h        reading an input by its declared type
//   engine/answer_cache.h  a thread's last solved answer
//   engine/explain.h       explanation templates filled
//   engine/units.h         units of measure
//   engine/edge_text.h     edge lists typed as text
//   engine/typed_wholes.h  whole numbers typed past 2^53, in scope while a
//                          procedure runs
// The text helpers the engine shares with the reader, the figures and the
// desktop (numbers read from text and written for people, values cut for
// messages) are a library of their own below it: text/chars.h, text/num.h.
#include <optional>
#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// A request object {"key", "inputs", "target"}; other members are ignored.
Answer answer_request(const Model& model, const JsonValue& request);

Answer answer_request(const Model& model, std::string_view key, const RequestInputs& inputs,
                      const std::optional<std::string>& target);

// A float of an answer as its JSON writes it: the shortest round-trip form,
// sign of zero included; null when not finite.
JsonValue answer_float(double x);

// The answer as one compact JSON object, keys in fixed order, empty optional
// members left out.
JsonValue answer_to_json(const Answer& answer);
std::string write_answer_json(const Answer& answer);

}  // namespace tarnek
