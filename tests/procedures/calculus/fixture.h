#pragma once
// Helpers of the calculus capabilities' tests: requests through the engine,
// their outputs, refusals, and the residual that a capability's own answer
// function gives a result dict changed after the procedure ran.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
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
#include "runtime/text.h"

namespace tarnek::calculus_test {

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

// The output's JSON text ("[1.0, 2.0]", "\"minimum\"", "-0.0").
inline std::string text(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v == nullptr ? "<none>" : write_json(*v);
}

inline std::vector<double> numbers(const Answer& a, std::string_view symbol) {
  std::vector<double> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return out;
  for (const JsonValue& x : v->as_array()) out.push_back(std::strtod(x.number_text().c_str(), nullptr));
  return out;
}

// A request the engine refuses, with the answer's outcome and whole message.
struct Refusal {
  const char* inputs;
  std::string message;
  Outcome outcome = Outcome::InvalidInput;
};

inline void expect_refusals(std::string_view key, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    const Answer a = ask(key, c.inputs);
    EXPECT_EQ(a.outcome, c.outcome) << key << " " << c.inputs << ": " << a.message;
    EXPECT_EQ(a.message, c.message) << key << " " << c.inputs;
  }
}

// The engine's inputs of a request (its JSON object text), read by the
// capability's declared input types, as the hook receives them.
inline InputMap inputs_of(std::string_view key, std::string_view inputs) {
  InputMap map;
  auto parsed = parse_json(inputs);
  EXPECT_TRUE(parsed.has_value()) << inputs;
  if (!parsed) return map;
  for (const auto& [name, value] : parsed->as_object()) {
    if (value.is_bool()) {
      map.emplace(name, boolean_input(value.as_bool()));
    } else if (value.is_number()) {
      map.emplace(name, number_input(std::strtod(value.number_text().c_str(), nullptr)));
    } else if (value.is_string()) {
      map.emplace(name, text_input(value.as_string()));
    } else if (value.is_array() && !value.as_array().empty() && value.as_array()[0].is_array()) {
      InputMatrix m;
      for (const JsonValue& row : value.as_array()) {
        InputVector r;
        for (const JsonValue& x : row.as_array()) r.push_back(std::strtod(x.number_text().c_str(), nullptr));
        m.push_back(std::move(r));
      }
      map.emplace(name, matrix_input(std::move(m)));
    } else if (value.is_array()) {
      InputVector v;
      for (const JsonValue& x : value.as_array()) v.push_back(std::strtod(x.number_text().c_str(), nullptr));
      map.emplace(name, vector_input(std::move(v)));
    }
  }
  EXPECT_NE(find_dispatch_row(key), nullptr) << key;
  return map;
}

// Runs the capability's procedure on the inputs as the dispatcher does, lets
// `tamper` change the result dict, and gives the residual of the
// capability's answer function; NaN when the procedure or the answer does
// not give outputs.
inline double residual_after(std::string_view key, std::string_view inputs_json,
                             const std::function<void(const PyValue& result)>& tamper) {
  const InputMap inputs = inputs_of(key, inputs_json);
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

// The repr of the procedure's result dict for the inputs as the dispatcher
// passes them: its keys in order, int or float kinds, every digit; the
// error message when the procedure refuses.
inline std::string result_repr(std::string_view key, std::string_view inputs_json) {
  const InputMap inputs = inputs_of(key, inputs_json);
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || row->procedure.call == nullptr) return "<no row>";
  std::vector<PyValue> args;
  for (std::size_t i = 0; i < row->input_count(); ++i) {
    const InputSpec& spec = row->inputs[i];
    auto it = inputs.find(std::string(spec.name));
    args.push_back(it != inputs.end() ? input_to_value(it->second) : default_value(spec.fallback));
  }
  const PyResult result = row->procedure.call(args);
  return result ? value_repr(*result) : "error: " + result.error().message;
}

inline std::function<void(const PyValue&)> untouched() {
  return [](const PyValue&) {};
}

// Replaces one entry of a result dict.
inline std::function<void(const PyValue&)> set_entry(std::string key, PyValue value) {
  return [key = std::move(key), value = std::move(value)](const PyValue& result) {
    ASSERT_TRUE(set_item(result, PyValue(key), value).has_value());
  };
}

// Scales one float entry of a result dict, or item `index` of a list entry.
inline std::function<void(const PyValue&)> scale_entry(std::string key, double factor, int index = -1) {
  return [key = std::move(key), factor, index](const PyValue& result) {
    auto v = get_item(result, PyValue(key));
    ASSERT_TRUE(v.has_value()) << key;
    if (index < 0) {
      auto x = value_to_float(*v);
      ASSERT_TRUE(x.has_value()) << key;
      ASSERT_TRUE(set_item(result, PyValue(key), PyValue(*x * factor)).has_value());
      return;
    }
    auto item = get_item(*v, PyValue(index));
    ASSERT_TRUE(item.has_value()) << key;
    auto x = value_to_float(*item);
    ASSERT_TRUE(x.has_value()) << key;
    ASSERT_TRUE(set_item(*v, PyValue(index), PyValue(*x * factor)).has_value());
  };
}

// Adds to one float entry (or list item), for entries that are zero.
inline std::function<void(const PyValue&)> shift_entry(std::string key, double delta, int index = -1) {
  return [key = std::move(key), delta, index](const PyValue& result) {
    auto v = get_item(result, PyValue(key));
    ASSERT_TRUE(v.has_value()) << key;
    const PyValue holder = index < 0 ? result : *v;
    const PyValue at = index < 0 ? PyValue(key) : PyValue(index);
    auto item = get_item(holder, at);
    ASSERT_TRUE(item.has_value()) << key;
    auto x = value_to_float(*item);
    ASSERT_TRUE(x.has_value()) << key;
    ASSERT_TRUE(set_item(holder, at, PyValue(*x + delta)).has_value());
  };
}

}  // namespace tarnek::calculus_test
