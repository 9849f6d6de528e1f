#pragma once
// Helpers shared by the capabilities' tests: the request for a capability,
// an output of its answer, and the context its explanation templates fill
// from.
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "json/json.h"

namespace tarnek::capability_test {

// {"key": key, "inputs": inputs}, the inputs a JSON object text.
inline std::string request_text(std::string_view key, std::string_view inputs) {
  return std::string(R"({"key": ")") + std::string(key) + R"(", "inputs": )" + std::string(inputs) + "}";
}

// The output named `symbol`, or nullptr when the answer has none.
inline const JsonValue* output(const Answer& a, std::string_view symbol) {
  for (const NamedValue& v : a.values)
    if (v.symbol == symbol) return &v.value;
  return nullptr;
}

// The explanation context of an answer: the inputs a request gave (a JSON
// object) and the answer's outputs.
inline JsonValue explanation_context(const JsonValue& inputs, const Answer& a) {
  JsonValue given = JsonValue::object({}), outputs = JsonValue::object({});
  for (const auto& [name, value] : inputs.as_object())
    given.as_object().push_back({name, JsonValue::object({{"value", value}})});
  for (const NamedValue& v : a.values)
    outputs.as_object().push_back({v.symbol, JsonValue::object({{"value", v.value}})});
  return JsonValue::object({{"inputs", given}, {"outputs", outputs}});
}

}  // namespace tarnek::capability_test
