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

// A list or object of a request that the engine answers, borrowed from the
// request while it is answered: a list of millions of numbers is read in
// place and refused at its bound, never copied whole.
struct JsonRef {
  const JsonValue* json = nullptr;
  friend bool operator==(const JsonRef& a, const JsonRef& b) { return *a.json == *b.json; }
};

// Int, Float, Text, or Json (null, a boolean, a list or an object; a number
// past the float range, kept as written; a number or string held as Json
// otherwise only when a caller builds one), or a borrowed Json list or
// object, or a number or string longer than any number needs.
using RequestValue = std::variant<std::int64_t, double, std::string, JsonValue, JsonRef>;

// The JSON value of a Json or borrowed value; nullptr for the others.
inline const JsonValue* request_json(const RequestValue& value) {
  if (const auto* json = std::get_if<JsonValue>(&value)) return json;
  if (const auto* ref = std::get_if<JsonRef>(&value)) return ref->json;
  return nullptr;
}

// The inputs of a request in request order; names may repeat.
using RequestInputs = std::vector<std::pair<std::string, RequestValue>>;

// A list or object is copied at most kMaxNesting + 1 levels deep (deeper
// containers empty), which the engine refuses as too deep.
RequestValue json_to_request_value(const JsonValue& json);

// Int in decimal, Float as the runtime's float text, Text quoted as a str
// literal, Json in Python style ([1, 'a', True, None]).
std::string request_value_text(const RequestValue& value);

// A compute request's members: "key" (empty unless a string), "inputs" (an
// object's members or an array's [name, value] pairs) and "target".
struct ComputeRequest {
  std::string key;
  RequestInputs inputs;
  std::optional<std::string> target;
};
ComputeRequest read_compute_request(const JsonValue& request);
// The same with every list and object input, and every number or text
// longer than any number needs, borrowed from `request`, which must outlive
// the result.
ComputeRequest read_compute_request_in_place(const JsonValue& request);

}  // namespace tarnek
