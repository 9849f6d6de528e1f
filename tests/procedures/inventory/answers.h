#pragma once
// Helpers of the inventory capabilities' tests: requests through the engine,
// their outputs, and the residual that a capability's own answer function
// gives a result dict changed after the procedure ran.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "capability/inputs.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::inventory_test {

using capability_test::output;

// The answer to {"key": key, "inputs": inputs} (inputs a JSON object text).
inline Answer ask(std::string_view key, std::string_view inputs) {
  const std::string text = capability_test::request_text(key, inputs);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (!request) return Answer{};
  return answer_request(model(), *request);
}

// A request the capability refuses, with the answer's whole message.
struct Refusal {
  const char* inputs;
  std::string message;
};

inline void expect_refusals(std::string_view key, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    const Answer a = ask(key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << key << " " << c.inputs;
    EXPECT_EQ(a.message, c.message) << key << " " << c.inputs;
  }
}

// An input map of number inputs, as the engine hands it to the hook.
inline InputMap numbers_in(std::initializer_list<std::pair<const char*, double>> values) {
  InputMap m;
  for (const auto& [k, v] : values) m.emplace(k, number_input(v));
  return m;
}

// The output as a double; NaN when it is absent or not a number.
inline double number(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_number()) return std::nan("");
  return std::strtod(v->number_text().c_str(), nullptr);
}

inline std::vector<std::string> symbols(const Answer& a) {
  std::vector<std::string> out;
  for (const NamedValue& v : a.values) out.push_back(v.symbol);
  return out;
}

inline std::vector<double> numbers(const Answer& a, std::string_view symbol) {
  std::vector<double> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return out;
  for (const JsonValue& x : v->as_array()) out.push_back(std::strtod(x.number_text().c_str(), nullptr));
  return out;
}

// Runs the capability's procedure on `inputs` as the dispatcher does, lets
// `tamper` change the result dict, and gives the residual of the
// capability's answer function; NaN when the procedure or the answer does
// not give outputs.
inline double residual_after(std::string_view key, const InputMap& inputs,
                             const std::function<void(const PyValue& result)>& tamper) {
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || row->procedure.call == nullptr || row->answer == nullptr) {
    ADD_FAILURE() << key << " is not in the dispatch table";
    return std::nan("");
  }
  std::vector<PyValue> args;
  for (std::size_t i = 0; i < row->input_count(); ++i) {
    const InputSpec& spec = row->inputs[i];
    auto it = inputs.find(std::string(spec.name));
    args.push_back(it != inputs.end() ? input_to_value(it->second) : default_value(spec.fallback));
  }
  PyResult result = row->procedure.call(args);
  if (!result) {
    ADD_FAILURE() << key << ": the procedure failed: " << result.error().message;
    return std::nan("");
  }
  tamper(*result);
  const ProcAnswer answer = row->answer(std::move(result), inputs);
  const auto* outputs = std::get_if<ProcOutputs>(&answer);
  return outputs != nullptr ? outputs->residual : std::nan("");
}

// Replaces one entry of a result dict.
inline std::function<void(const PyValue&)> set_entry(std::string key, PyValue value) {
  return [key = std::move(key), value = std::move(value)](const PyValue& result) {
    ASSERT_TRUE(set_item(result, PyValue(key), value).has_value());
  };
}

// Scales one float entry of a result dict.
inline std::function<void(const PyValue&)> scale_entry(std::string key, double factor) {
  return [key = std::move(key), factor](const PyValue& result) {
    auto v = get_item(result, PyValue(key));
    ASSERT_TRUE(v.has_value()) << key;
    auto x = value_to_float(*v);
    ASSERT_TRUE(x.has_value()) << key;
    ASSERT_TRUE(set_item(result, PyValue(key), PyValue(*x * factor)).has_value());
  };
}

inline std::function<void(const PyValue&)> untouched() {
  return [](const PyValue&) {};
}

}  // namespace tarnek::inventory_test
