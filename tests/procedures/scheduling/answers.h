#pragma once
// Helpers of the scheduling capabilities' tests: requests through the engine,
// their outputs as plain values, and the residual a capability's answer
// function gives a result changed after the procedure ran.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "capability/inputs.h"
#include "embedded.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek::scheduling_test {

using capability_test::output;

// The answer to {"key": key, "inputs": inputs} (inputs a JSON object text).
inline Answer ask(std::string_view key, std::string_view inputs) {
  const std::string text = capability_test::request_text(key, inputs);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (!request) return Answer{};
  return answer_request(model(), *request);
}

inline double to_double(const JsonValue& v) {
  return v.is_number() ? std::strtod(v.number_text().c_str(), nullptr) : std::nan("");
}

// An output as a double; NaN when it is absent or not a number.
inline double number(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v == nullptr ? std::nan("") : to_double(*v);
}

// An output that is a list of numbers, or of texts (written as they stand).
inline std::vector<double> numbers(const Answer& a, std::string_view symbol) {
  std::vector<double> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return {std::nan("")};
  for (const JsonValue& x : v->as_array()) out.push_back(to_double(x));
  return out;
}
inline std::vector<std::string> texts(const Answer& a, std::string_view symbol) {
  std::vector<std::string> out;
  const JsonValue* v = output(a, symbol);
  if (v == nullptr || !v->is_array()) return {"(absent)"};
  for (const JsonValue& x : v->as_array()) out.push_back(x.is_string() ? x.as_string() : write_json(x));
  return out;
}
// The JSON text of an output, so that 7 and 7.0 differ.
inline std::string json_text(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v == nullptr ? "(absent)" : write_json(*v);
}

inline std::vector<std::string> symbols(const Answer& a) {
  std::vector<std::string> out;
  for (const NamedValue& v : a.values) out.push_back(v.symbol);
  return out;
}

// A request the capability refuses, with the answer's whole message.
struct Refusal {
  std::string inputs;
  std::string message;
  Outcome outcome = Outcome::InvalidInput;
};

inline void expect_refusals(std::string_view key, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    const Answer a = ask(key, c.inputs);
    EXPECT_EQ(a.outcome, c.outcome) << key << " " << c.inputs;
    EXPECT_EQ(a.message, c.message) << key << " " << c.inputs;
  }
}

// Runs the capability's procedure on the inputs the engine reads from the
// request, as the dispatcher does, lets `tamper` change the result dict, and
// gives the residual of the capability's answer function; NaN when the
// answer gives no outputs.
inline double residual_after(std::string_view key, std::string_view inputs_json,
                             const std::function<void(const PyValue& result)>& tamper) {
  static Model tampering = [] {
    Model m;
    init_model(m, embedded_file("pack.json").value_or(""));
    return m;
  }();
  double residual = std::nan("");
  tampering.hook = [&](std::string_view k, const InputMap& inputs) -> ProcAnswer {
    const DispatchRow* row = find_dispatch_row(k);
    if (row == nullptr || row->procedure.call == nullptr || row->answer == nullptr) {
      ADD_FAILURE() << k << " is not in the dispatch table";
      return ProcInternalError{};
    }
    std::vector<PyValue> args;
    for (std::size_t i = 0; i < row->input_count(); ++i) {
      const InputSpec& spec = row->inputs[i];
      auto it = inputs.find(std::string(spec.name));
      args.push_back(it != inputs.end() ? input_to_value(it->second) : default_value(spec.fallback));
    }
    PyResult result = row->procedure.call(args);
    if (!result) {
      ADD_FAILURE() << k << ": the procedure failed: " << result.error().message;
      return ProcInternalError{};
    }
    tamper(*result);
    ProcAnswer answer = row->answer(std::move(result), inputs);
    if (const auto* outputs = std::get_if<ProcOutputs>(&answer)) residual = outputs->residual;
    return answer;
  };
  const std::string text = capability_test::request_text(key, inputs_json);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (request) answer_request(tampering, *request);
  return residual;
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

}  // namespace tarnek::scheduling_test

namespace tarnek::scheduling_test {

// A number as JSON text in its shortest round-trip form; a list of them.
inline std::string json_number(double x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}
inline std::string json_list(const std::vector<double>& xs) {
  std::string out = "[";
  for (std::size_t i = 0; i < xs.size(); ++i) out += (i > 0 ? ", " : "") + json_number(xs[i]);
  return out + "]";
}

// The refusal of a procedure called directly, for values the engine never
// hands it: the error's kind must be Value.
inline std::string refusal_of(const PyResult& r) {
  if (r.has_value()) return "(no refusal)";
  if (r.error().kind != ErrorKind::Value) return "(not a value error: " + r.error().message + ")";
  return r.error().message;
}

inline PyValue floats(std::initializer_list<double> xs) {
  std::vector<PyValue> items;
  for (double x : xs) items.emplace_back(x);
  return new_list_value(std::move(items));
}

}  // namespace tarnek::scheduling_test
