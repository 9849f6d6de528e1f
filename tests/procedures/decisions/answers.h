#pragma once
// Helpers of the multi-criteria capabilities' tests: requests through the
// engine, list and number outputs, refusal tables, and the residual that a
// capability's answer function gives a result dict changed after the
// procedure ran.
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

namespace tarnek::decisions_test {

using capability_test::output;

// The answer to {"key": key, "inputs": inputs} (inputs a JSON object text).
inline Answer ask(std::string_view key, std::string_view inputs) {
  const std::string text = capability_test::request_text(key, inputs);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (!request) return Answer{};
  return answer_request(model(), *request);
}

inline double as_double(const JsonValue& v) {
  return v.is_number() ? std::strtod(v.number_text().c_str(), nullptr) : std::nan("");
}

// A number output; NaN when it is absent or not a number.
inline double number(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v == nullptr ? std::nan("") : as_double(*v);
}

// A list output; empty when it is absent or not a list.
inline std::vector<double> numbers(const Answer& a, std::string_view symbol) {
  std::vector<double> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return out;
  for (const JsonValue& x : v->as_array()) out.push_back(as_double(x));
  return out;
}

inline std::string text(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v != nullptr && v->is_string() ? v->as_string() : "";
}

inline std::vector<std::string> symbols(const Answer& a) {
  std::vector<std::string> out;
  for (const NamedValue& v : a.values) out.push_back(v.symbol);
  return out;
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

// The input map the engine hands the hook: numbers, lists of numbers
// (vectors) and lists of lists (matrices).
inline InputMap inputs_of(std::string_view inputs) {
  InputMap map;
  auto parsed = parse_json(inputs);
  EXPECT_TRUE(parsed.has_value()) << inputs;
  if (!parsed) return map;
  for (const auto& [name, value] : parsed->as_object()) {
    if (!value.is_array()) {
      map.emplace(name, number_input(as_double(value)));
    } else if (!value.as_array().empty() && value.as_array().front().is_array()) {
      InputMatrix m;
      for (const JsonValue& row : value.as_array()) {
        m.emplace_back();
        for (const JsonValue& x : row.as_array()) m.back().push_back(as_double(x));
      }
      map.emplace(name, matrix_input(std::move(m)));
    } else {
      InputVector v;
      for (const JsonValue& x : value.as_array()) v.push_back(as_double(x));
      map.emplace(name, vector_input(std::move(v)));
    }
  }
  return map;
}

// Runs the capability's procedure on `inputs` as the dispatcher does, lets
// `tamper` change the result dict, and gives the residual of the
// capability's answer function; NaN when the procedure or the answer does
// not give outputs.
inline double residual_after(std::string_view key, std::string_view inputs,
                             const std::function<void(const PyValue& result)>& tamper) {
  const InputMap map = inputs_of(inputs);
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || row->procedure.call == nullptr || row->answer == nullptr) {
    ADD_FAILURE() << key << " is not in the dispatch table";
    return std::nan("");
  }
  std::vector<PyValue> args;
  for (std::size_t i = 0; i < row->input_count(); ++i) {
    auto it = map.find(std::string(row->inputs[i].name));
    args.push_back(it != map.end() ? input_to_value(it->second) : default_value(row->inputs[i].fallback));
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

// Replaces one entry of a result dict.
inline std::function<void(const PyValue&)> set_entry(std::string key, PyValue value) {
  return [key = std::move(key), value = std::move(value)](const PyValue& result) {
    ASSERT_TRUE(set_item(result, PyValue(key), value).has_value());
  };
}

// Scales a float entry, or item `index` of a list entry, by `factor`.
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
    auto item = get_item(*v, PyValue(static_cast<std::int64_t>(index)));
    ASSERT_TRUE(item.has_value()) << key << "[" << index << "]";
    auto x = value_to_float(*item);
    ASSERT_TRUE(x.has_value());
    ASSERT_TRUE(set_item(*v, PyValue(static_cast<std::int64_t>(index)), PyValue(*x * factor)).has_value());
  };
}

inline std::function<void(const PyValue&)> untouched() {
  return [](const PyValue&) {};
}

}  // namespace tarnek::decisions_test
