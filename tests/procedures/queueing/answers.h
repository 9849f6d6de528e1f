#pragma once
// Helpers of the queueing capabilities' tests: requests through the engine,
// their outputs, refusal tables, and the residual that a capability's own
// answer function gives a result dict changed after the procedure ran.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "capability/inputs.h"
#include "engine/engine.h"
#include "engine/pack.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::queueing_test {

using capability_test::output;

// The answer to {"key": key, "inputs": inputs} (inputs a JSON object text).
inline Answer ask(std::string_view key, std::string_view inputs) {
  const std::string text = capability_test::request_text(key, inputs);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (!request) return Answer{};
  return answer_request(model(), *request);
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

// A named output and the value it must have.
struct Expected {
  const char* symbol;
  double value;
};

// The answer is SOLVED with exactly these outputs, in this order, each with
// exactly this double.
inline void expect_outputs(std::string_view key, std::string_view inputs, const std::vector<Expected>& expected) {
  const Answer a = ask(key, inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << inputs << ": " << a.message;
  std::vector<std::string> want;
  for (const Expected& e : expected) want.push_back(e.symbol);
  EXPECT_EQ(symbols(a), want) << key << " " << inputs;
  for (const Expected& e : expected) EXPECT_EQ(number(a, e.symbol), e.value) << key << " " << inputs << " " << e.symbol;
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

// The input map the engine hands the hook for a request's inputs (a JSON
// object text of numbers and texts), each read by its pack type.
inline InputMap inputs_of(std::string_view key, std::string_view inputs) {
  InputMap map;
  const Procedure* proc = find_procedure(model().pack.procedures, key);
  auto parsed = parse_json(inputs);
  EXPECT_TRUE(proc != nullptr && parsed.has_value()) << key << " " << inputs;
  if (proc == nullptr || !parsed) return map;
  for (const auto& [name, value] : parsed->as_object()) {
    std::string type;
    for (const ProcInput& in : proc->inputs)
      if (in.symbol == name) type = in.type;
    if (value.is_string())
      map.emplace(name, text_input(value.as_string()));
    else if (type == "integer")
      map.emplace(name, integer_input(std::strtoll(value.number_text().c_str(), nullptr, 10)));
    else
      map.emplace(name, number_input(std::strtod(value.number_text().c_str(), nullptr)));
  }
  return map;
}

// Runs the capability's procedure on `inputs` as the dispatcher does, lets
// `tamper` change the result dict, and gives the residual of the
// capability's answer function; NaN when the procedure or the answer does
// not give outputs.
inline double residual_after(std::string_view key, std::string_view inputs,
                             const std::function<void(const PyValue& result)>& tamper) {
  const InputMap map = inputs_of(key, inputs);
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || row->procedure.call == nullptr || row->answer == nullptr) {
    ADD_FAILURE() << key << " is not in the dispatch table";
    return std::nan("");
  }
  std::vector<PyValue> args;
  for (std::size_t i = 0; i < row->input_count(); ++i) {
    const InputSpec& spec = row->inputs[i];
    auto it = map.find(std::string(spec.name));
    args.push_back(it != map.end() ? input_to_value(it->second) : default_value(spec.fallback));
  }
  PyResult result = row->procedure.call(args);
  if (!result) {
    ADD_FAILURE() << key << ": the procedure failed: " << result.error().message;
    return std::nan("");
  }
  tamper(*result);
  const ProcAnswer answer = row->answer(std::move(result), map);
  const auto* outputs = std::get_if<ProcOutputs>(&answer);
  return outputs != nullptr ? outputs->residual : std::nan("");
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

// Replaces one entry of a result dict.
inline std::function<void(const PyValue&)> set_entry(std::string key, PyValue value) {
  return [key = std::move(key), value = std::move(value)](const PyValue& result) {
    ASSERT_TRUE(set_item(result, PyValue(key), value).has_value());
  };
}

inline std::function<void(const PyValue&)> untouched() {
  return [](const PyValue&) {};
}

// The residual of an untouched answer is within `clean`, and scaling any of
// `keys` by 1 + 1e-6 takes it above 1e-9.
inline void expect_check_rejects_tampering(std::string_view key, std::string_view inputs,
                                           std::initializer_list<const char*> keys, double clean = 1e-12) {
  EXPECT_LE(residual_after(key, inputs, untouched()), clean) << key << " " << inputs;
  for (const char* k : keys)
    EXPECT_GT(residual_after(key, inputs, scale_entry(k, 1.000001)), 1e-9) << key << " " << inputs << " " << k;
}

}  // namespace tarnek::queueing_test
