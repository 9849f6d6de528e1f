#pragma once
// The typed procedure boundary. A typed capability declares two plain
// structs, its procedure and its check:
//
//   struct EoqIn {
//     double D, S, H;
//     void read(InputReader& r) { r("D", D)("S", S)("H", H); }  // the pack's inputs, in its order
//   };
//   struct EoqOut {
//     double Q, total_cost, orders_per_period, cycle_time;
//     void write(OutputWriter& w) const {              // names, order and kinds of the answer
//       w("Q", Q)("total_cost", total_cost)("orders_per_period", orders_per_period)("cycle_time", cycle_time);
//     }
//   };
//   Result<EoqOut> eoq(const EoqIn& in);                           // a Value error is the refusal
//   Result<double> check_eoq(const EoqIn& in, const EoqOut& out);  // the residual
//
// and its row (capability/rows.h) is {"eoq", typed<eoq, check_eoq>}.
//
// In::read names each input once, with the field it fills: the reader takes
// the request's input of that name by the field's kind, one overload per
// kind. An optional input has the default the procedure receives beside it
// (r("s", s, 0.0), r("capacity", capacity, std::nullopt)); a choice may be
// read into an enum whose values follow its texts; the row's literal
// argument is read as what it is (r.literal(maximize)). The same read
// declares the inputs, their kinds and defaults: that declaration is the
// row's input list, which the dispatch table's tests compare with the pack.
// A request that does not fit (which the engine never sends) is an internal
// error.
//
// In views the request (spans and string_views into its inputs) and lives
// as long as the run. The check sees the same In as the procedure, defaults
// included: every check reads an omitted optional input as its default. A
// field that must tell "left out" apart is a std::optional with the default
// None.
//
// Out::write lists the result dict's entries in order: a double is a float,
// an int64 an int. The check's error gives the residual NaN with the "check
// error: " line.
//
// Typed code counts its work as the runtime's operators would (the counted
// comparisons of capability/float_core.h, Wide arithmetic, count_ops), but
// a count never fails: a procedure leaves through refuse() or
// work_within_limit(), and a check through residual_within_limit(), which
// report a limit crossed on the way, as the operator would have.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/result.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"

namespace tarnek {

// A literal argument a row adds after the request's inputs.
enum class Literal : std::uint8_t { None, False, True };

// The kind of an In field, as the pack declares its input's type.
enum class InputKind : std::uint8_t { Number, Integer, Boolean, Text, Choice, Vector, Matrix, Edges };

// One input as In::read declares it. An optional input has the default the
// procedure receives when the request leaves it out, written as Python
// writes the value (0.0, 1, False, None, 'optimum'); a choice read into an
// enum has its texts in the enum's order.
struct DeclaredInput {
  std::string_view name;
  InputKind kind = InputKind::Number;
  std::optional<std::string> fallback;  // none: required
  std::vector<std::string_view> choices;
};
// What In::read declares: its inputs in order, and whether it reads the
// row's literal.
struct Declaration {
  std::vector<DeclaredInput> inputs;
  bool reads_literal = false;
};

// Fills In's fields from the request's inputs by their names, or declares
// them (with the second constructor) without reading anything.
class InputReader {
 public:
  InputReader(const InputMap& inputs, Literal literal) : inputs_(&inputs), literal_(literal) {}
  explicit InputReader(Declaration& declaration) : declaration_(&declaration) {}

  // A required input.
  InputReader& operator()(std::string_view name, double& x);                        // number
  InputReader& operator()(std::string_view name, std::int64_t& x);                  // integer
  InputReader& operator()(std::string_view name, bool& x);                          // boolean
  InputReader& operator()(std::string_view name, std::string_view& x);              // text or choice
  InputReader& operator()(std::string_view name, std::span<const double>& x);       // vector
  InputReader& operator()(std::string_view name, std::span<const InputVector>& x);  // matrix rows
  InputReader& operator()(std::string_view name, std::span<const InputEdge>& x);    // edges
  // An optional input, with the default the procedure receives when the
  // request leaves it out.
  InputReader& operator()(std::string_view name, double& x, double fallback);
  InputReader& operator()(std::string_view name, std::int64_t& x, std::int64_t fallback);
  InputReader& operator()(std::string_view name, bool& x, bool fallback);
  InputReader& operator()(std::string_view name, std::string_view& x, std::string_view fallback);
  InputReader& operator()(std::string_view name, std::optional<double>& x, std::nullopt_t);
  InputReader& operator()(std::string_view name, std::optional<std::string_view>& x, std::nullopt_t);
  InputReader& operator()(std::string_view name, std::optional<std::span<const InputEdge>>& x, std::nullopt_t);
  // A required choice as an enum: the value at its text's place among
  // `texts`, which are the choices in the pack's order.
  template <class E, std::size_t N>
  InputReader& operator()(std::string_view name, E& x, const std::array<std::string_view, N>& texts) {
    static_assert(std::is_enum_v<E>, "a choice is read into an enum");
    std::size_t at = 0;
    choice(name, at, texts);
    x = static_cast<E>(at);
    return *this;
  }
  // The row's literal argument.
  InputReader& literal(bool& x);

  // Every field read, each from an input of its kind, and the literal read
  // exactly when the row has one.
  bool complete() const { return fits_ && (literal_ == Literal::None || literal_read_); }

 private:
  template <class T, class F>
  void take(std::string_view name, InputKind kind, F& field);
  template <class T, class F, class V>
  void take_or(std::string_view name, InputKind kind, F& field, V fallback);
  void choice(std::string_view name, std::size_t& at, std::span<const std::string_view> texts);
  // The request's input of this name, or nullptr.
  const InputValue* given(std::string_view name) const;
  void declare(std::string_view name, InputKind kind, std::optional<std::string> fallback);

  const InputMap* inputs_ = nullptr;
  Declaration* declaration_ = nullptr;
  Literal literal_ = Literal::None;
  bool literal_read_ = false;
  bool fits_ = true;
};

// Writes Out's entries, one call per entry, into the outputs list.
class OutputWriter {
 public:
  explicit OutputWriter(JsonObject& members) : members_(members) {}

  OutputWriter& operator()(std::string_view name, double x);        // float
  OutputWriter& operator()(std::string_view name, std::int64_t x);  // int
  OutputWriter& operator()(std::string_view name, bool x);
  OutputWriter& operator()(std::string_view name, const char* text);
  OutputWriter& operator()(std::string_view name, std::string_view text);
  OutputWriter& operator()(std::string_view name, std::span<const double> xs);        // list of floats
  OutputWriter& operator()(std::string_view name, std::span<const std::int64_t> xs);  // list of ints
  OutputWriter& operator()(std::string_view name, std::span<const std::string> xs);   // list of strs
  OutputWriter& operator()(std::string_view name, std::span<const std::vector<double>> rows);
  OutputWriter& operator()(std::string_view name, std::nullopt_t);  // None
  // A nested dict: a struct with its own write.
  template <class T>
  requires requires(const T& t, OutputWriter& w) { t.write(w); }
  OutputWriter& operator()(std::string_view name, const T& nested) {
    JsonValue object = JsonValue::object();
    OutputWriter inner(object.as_object());
    nested.write(inner);
    return put(name, std::move(object));
  }
  // The entry only when x holds a value; left out otherwise.
  OutputWriter& if_set(std::string_view name, const std::optional<double>& x);

 private:
  OutputWriter& put(std::string_view name, JsonValue value);
  JsonObject& members_;
};

// The answer of a typed result: Out's entries, then its check.
template <auto Check, class In, class Out>
ProcAnswer typed_answer(const In& in, const Out& out) {
  ProcOutputs outputs;
  OutputWriter writer(outputs.outputs);
  out.write(writer);
  return certified(std::move(outputs), Check(in, out));
}

}  // namespace tarnek

namespace tarnek::typed_detail {
template <class F>
struct Procedure;
template <class I, class O>
struct Procedure<Result<O> (*)(const I&)> {
  using In = I;
  using Out = O;
};

template <class In>
const Declaration& declaration() {
  static const Declaration declared = [] {
    Declaration d;
    InputReader reader(d);
    In in{};
    in.read(reader);
    return d;
  }();
  return declared;
}

template <auto Proc, auto Check>
ProcAnswer run(const InputMap& inputs, Literal literal) {
  using P = Procedure<decltype(Proc)>;
  static_assert(std::is_same_v<decltype(Check), Result<double> (*)(const typename P::In&, const typename P::Out&)>,
                "the check takes the procedure's In and Out");
  typename P::In in{};
  InputReader reader(inputs, literal);
  in.read(reader);
  if (!reader.complete()) return ProcInternalError{};
  Result<typename P::Out> out = Proc(in);
  if (!out) return failed_procedure(std::move(out.error()));
  return typed_answer<Check>(in, *out);
}

template <auto Proc>
Result<ProcOutputs> outcome(const InputMap& inputs, Literal literal) {
  using P = Procedure<decltype(Proc)>;
  typename P::In in{};
  InputReader reader(inputs, literal);
  in.read(reader);
  if (!reader.complete()) return std::unexpected(PyError{ErrorKind::Other, "the arguments do not fit"});
  Result<typename P::Out> out = Proc(in);
  if (!out) return std::unexpected(std::move(out.error()));
  ProcOutputs outputs;
  OutputWriter writer(outputs.outputs);
  out->write(writer);
  return outputs;
}
}  // namespace tarnek::typed_detail

namespace tarnek {

// A typed row's procedure: runs it on its In and answers with its check.
using TypedRun = ProcAnswer (*)(const InputMap& inputs, Literal literal);
// The inputs the procedure's In declares.
using TypedDeclaration = const Declaration& (*)();
// A typed row's procedure alone, unchecked: its outputs, or its error.
using TypedOutcome = Result<ProcOutputs> (*)(const InputMap& inputs, Literal literal);

}  // namespace tarnek
