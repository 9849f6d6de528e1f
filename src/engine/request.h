#pragma once
// Request values: one input of a compute request as the engine receives it,
// and its Python-style text inside messages.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json/json.h"

namespace tarnek {

// Int, Float, Text, or Json (null, a boolean, a list or an object; a number
// past the float range, kept as written; a number or string held as Json
// otherwise only when a caller builds one).
using RequestValue = std::variant<std::int64_t, double, std::string, JsonValue>;

// The inputs of a request in request order; names may repeat.
using RequestInputs = std::vector<std::pair<std::string, RequestValue>>;

RequestValue json_to_request_value(const JsonValue& json);

// Int in decimal, Float as the runtime's float text, Text quoted as a str
// literal, Json in Python style ([1, 'a', True, None]).
std::string request_value_text(const RequestValue& value);

// The same text for a JSON value.
std::string json_python_text(const JsonValue& json);

// A compute request's members: "key" (empty unless a string), "inputs" (an
// object's members or an array's [name, value] pairs) and "target".
struct ComputeRequest {
  std::string key;
  RequestInputs inputs;
  std::optional<std::string> target;
};
ComputeRequest read_compute_request(const JsonValue& request);

}  // namespace tarnek
