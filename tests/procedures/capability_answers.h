#pragma once
// Helpers shared by the capabilities' tests: requests through the engine,
// the outputs of their answers, refusal tables, the context explanation
// templates fill from, edge lists, the residual a capability's check gives
// a typed result changed after the procedure ran (so that a check can be
// shown to reject tampered results), and the engine's reading of a request
// and the dispatcher's run of a procedure, each on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "embedded.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek::capability_test {

// The capability keys of the dispatch table, in its order: what the suites
// that hold for every capability run over.
inline std::vector<std::string> dispatch_keys() {
  std::vector<std::string> keys;
  for (const DispatchRow& row : dispatch_table()) keys.emplace_back(row.key);
  return keys;
}

// A parameterised test's name: its capability key.
inline std::string key_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// {"key": key, "inputs": inputs}, the inputs a JSON object text.
inline std::string request_text(std::string_view key, std::string_view inputs) {
  return std::string(R"({"key": ")") + std::string(key) + R"(", "inputs": )" + std::string(inputs) + "}";
}

// The answer to {"key": key, "inputs": inputs} (inputs a JSON object text).
inline Answer ask(std::string_view key, std::string_view inputs) {
  const std::string text = request_text(key, inputs);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (!request) return Answer{};
  return answer_request(model(), *request);
}

// The answer to a whole request text.
inline Answer ask(const std::string& request_json) {
  auto request = parse_json(request_json);
  if (!request) return new_answer(Outcome::InternalError, "bad test JSON: " + request_json);
  return answer_request(model(), *request);
}

// The output named `symbol`, or nullptr when the answer has none.
inline const JsonValue* output(const Answer& a, std::string_view symbol) {
  for (const NamedValue& v : a.values)
    if (v.symbol == symbol) return &v.value;
  return nullptr;
}

inline double as_double(const JsonValue& v) {
  return v.is_number() ? std::strtod(v.number_text().c_str(), nullptr) : std::nan("");
}

// A number output; NaN when it is absent or not a number.
inline double number(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v == nullptr ? std::nan("") : as_double(*v);
}

// A list output as numbers (NaN for an item that is not one); empty when the
// answer has no such list.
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

// The JSON text of one output, or "" when the answer has no such output.
inline std::string output_text(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  return v != nullptr ? write_json(*v) : "";
}

// The outputs' names in order, separated by blanks.
inline std::string output_symbols(const Answer& a) {
  std::string out;
  for (const NamedValue& v : a.values) out += (out.empty() ? "" : " ") + v.symbol;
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

// A whole answer in one line: "symbol=json ..." in output order when solved,
// else the outcome word and the message.
inline std::string answer_text(const Answer& a) {
  if (a.outcome != Outcome::Solved) return std::string(outcome_word(a.outcome)) + ": " + a.message;
  std::string out;
  for (const NamedValue& v : a.values) out += (out.empty() ? "" : " ") + v.symbol + "=" + write_json(v.value);
  return out;
}

// The answer to {"key": key, "inputs": inputs}, as answer_text.
inline std::string answer(std::string_view key, std::string_view inputs) { return answer_text(ask(key, inputs)); }

// A request, the answer expected in answer_text's form, and what it shows.
struct AnswerCase {
  const char* what;
  const char* inputs;
  const char* expected;
};

inline void expect_answers(std::string_view key, const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& t : cases) EXPECT_EQ(answer(key, t.inputs), t.expected) << t.what;
}

// "A-B 4, B-C" -> the edges (A, B, 4.0) and (B, C) without a weight, as the
// engine hands them to a procedure; names split at the first hyphen, so
// "A-B-C 1" is (A, B-C, 1.0). "" -> none.
inline InputEdges edge_list(std::string_view text) {
  InputEdges out;
  std::string rest(text);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::istringstream item(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    std::string pair, weight;
    item >> pair >> weight;
    if (pair.empty()) continue;
    const std::size_t dash = pair.find('-');
    InputEdge e{pair.substr(0, dash), pair.substr(dash + 1), std::nullopt};
    if (!weight.empty()) e.weight = std::stod(weight);
    out.push_back(std::move(e));
  }
  return out;
}

// The residual of a typed check called directly: NaN when it failed.
inline double residual_of(const Result<double>& r) { return r ? *r : std::nan(""); }

// The refusal of a typed procedure called directly: the message of its
// Value error, or what it gave instead.
template <class T>
std::string refusal_of(const Result<T>& r) {
  if (r.has_value()) return "(no refusal)";
  if (r.error().kind != ErrorKind::Value) return "(not a value error: " + r.error().message + ")";
  return r.error().message;
}

// The capability's procedure run on `inputs` as the dispatcher runs it
// (absent optional inputs by their defaults, then the row's literal), its
// outputs' JSON, or its error.
inline Result<std::string> run_row_procedure(std::string_view key, const InputMap& inputs) {
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || !row->procedure.built()) {
    ADD_FAILURE() << key << " is not in the dispatch table";
    return std::unexpected(PyError{ErrorKind::Other, "no row"});
  }
  Result<ProcOutputs> outputs = row->procedure.outcome(inputs, row->literal);
  if (!outputs) return std::unexpected(std::move(outputs.error()));
  return write_json(JsonValue::object(std::move(outputs->outputs)));
}

// The engine's input map for {"key": key, "inputs": inputs} (inputs a JSON
// object text), read exactly as for a request: a model whose hook keeps the
// map stands in for the built-in one. Nothing when the engine answers the
// request without reaching the hook.
inline std::optional<InputMap> read_inputs(std::string_view key, std::string_view inputs_json) {
  static Model reading = [] {
    Model m;
    init_model(m, embedded_file("pack.json").value_or(""));
    return m;
  }();
  std::optional<InputMap> read;
  reading.hook = [&](std::string_view, const InputMap& inputs) -> ProcAnswer {
    read = inputs;
    return ProcInternalError{};
  };
  const std::string text = request_text(key, inputs_json);
  auto request = parse_json(text);
  EXPECT_TRUE(request.has_value()) << text;
  if (request) answer_request(reading, *request);
  reading.hook = nullptr;
  return read;
}

// The result type of a typed procedure.
template <auto Proc>
using OutOf = typename typed_detail::Procedure<decltype(Proc)>::Out;

// A typed capability's result left as computed.
struct AsComputed {
  template <class Out>
  void operator()(Out&) const {}
};

// The residual of a typed capability's answer when `tamper` changes the
// procedure's result: In read from `inputs` as the dispatcher reads it,
// Proc run on it, its Out changed, then written and checked as the row
// does; NaN when the answer gives no outputs.
template <auto Proc, auto Check, class Change = AsComputed>
double residual_after(std::string_view key, const InputMap& inputs, Change tamper = {}) {
  using P = typed_detail::Procedure<decltype(Proc)>;
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr || row->procedure.run != &typed_detail::run<Proc, Check>) {
    ADD_FAILURE() << key << " is not the typed row of this procedure and check";
    return std::nan("");
  }
  typename P::In in{};
  InputReader reader(inputs, row->literal);
  in.read(reader);
  if (!reader.complete()) {
    ADD_FAILURE() << key << ": the inputs do not fit the procedure";
    return std::nan("");
  }
  Result<typename P::Out> out = Proc(in);
  if (!out) {
    ADD_FAILURE() << key << ": the procedure failed: " << out.error().message;
    return std::nan("");
  }
  tamper(*out);
  const ProcAnswer answer = typed_answer<Check>(in, *out);
  const auto* outputs = std::get_if<ProcOutputs>(&answer);
  return outputs != nullptr ? outputs->residual : std::nan("");
}

template <auto Proc, auto Check, class Change = AsComputed>
double residual_after(std::string_view key, std::string_view inputs_json, Change tamper = {}) {
  const std::optional<InputMap> inputs = read_inputs(key, inputs_json);
  return inputs ? residual_after<Proc, Check>(key, *inputs, tamper) : std::nan("");
}

// Whether a procedure answered, or its error.
template <class Out>
Result<void> done(const Result<Out>& r) {
  if (!r) return std::unexpected(r.error());
  return {};
}

// Changes of a typed result: one float field scaled, or set.
template <class Out>
auto scaled(double Out::*field, double factor) {
  return [=](Out& out) { out.*field *= factor; };
}
template <class Out>
auto set_to(double Out::*field, double value) {
  return [=](Out& out) { out.*field = value; };
}
// Item i of a list field scaled by `factor`, or moved by `delta` (for an
// item that is zero); a list field replaced.
template <class Out>
auto scaled_item(std::vector<double> Out::*field, std::size_t i, double factor) {
  return [=](Out& out) { (out.*field).at(i) *= factor; };
}
template <class Out>
auto shifted_item(std::vector<double> Out::*field, std::size_t i, double delta) {
  return [=](Out& out) { (out.*field).at(i) += delta; };
}
template <class Out>
auto list_set_to(std::vector<double> Out::*field, std::vector<double> items) {
  return [=](Out& out) { out.*field = items; };
}
// A float field of a typed result with its name, for tables of fields.
template <class Out>
struct FloatField {
  const char* name;
  double Out::*field;
};

}  // namespace tarnek::capability_test
