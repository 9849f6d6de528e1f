#pragma once
// The typed procedure boundary. A typed capability declares two plain
// structs, its procedure and its check:
//
//   struct EoqIn {
//     double D, S, H;                                  // the row's inputs, in its order
//     void read(InputReader& r) { r(D)(S)(H); }
//   };
//   struct EoqOut {
//     double Q, total_cost, orders_per_period, cycle_time;
//     void write(OutputWriter& w) const {              // names, order and kinds of the answer
//       w("Q", Q)("total_cost", total_cost)("orders_per_period", orders_per_period)("cycle_time", cycle_time);
//     }
//   };
//   PyOr<EoqOut> eoq(const EoqIn& in);                           // a Value error is the refusal
//   PyOr<double> check_eoq(const EoqIn& in, const EoqOut& out);  // the residual
//
// and its row names the inputs once, in the pack's order, with the defaults
// of optional inputs (capability/rows.h):
//
//   {"eoq", {in("D"), in("S"), in("H")}, typed<eoq, check_eoq>},
//
// In reads the row's arguments by position, each by its field's kind: the
// reader has one overload per kind, so a field of the wrong kind or a count
// that differs from the row's is found by the dispatch table's tests, and a
// request that does not fit (which the engine never sends) is an internal
// error. In views the request (spans and string_views into its inputs) and
// lives as long as the run. The check sees the same In as the procedure,
// defaults included: every check reads an omitted optional input as its
// default. A field that must tell "left out" apart is a std::optional with
// the default None.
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
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"
#include "runtime/value.h"

namespace tarnek {

// What the procedure receives for an optional input the request left out.
enum class Default : std::uint8_t {
  Required,         // no default: the input must be in the map
  None,             // None
  False,            // bool False
  Zero,             // float 0.0
  One,              // int 1
  Optimum,          // str "optimum"
  WaitProbability,  // str "wait_probability"
};

// One argument of a row as the dispatcher resolves it: the request's input,
// or, when it left an optional input out, that input's default.
struct RowArg {
  const InputValue* given = nullptr;
  Default fallback = Default::Required;
};

// Fills In's fields from the row's arguments, one call per field, in order.
class InputReader {
 public:
  explicit InputReader(std::span<const RowArg> args) : args_(args) {}

  InputReader& operator()(double& x);                        // number; default 0.0
  InputReader& operator()(std::int64_t& x);                  // integer; default 1
  InputReader& operator()(bool& x);                          // boolean (and a row's literal); default False
  InputReader& operator()(std::string_view& x);              // text or choice; the str defaults
  InputReader& operator()(std::span<const double>& x);       // vector
  InputReader& operator()(std::span<const InputVector>& x);  // matrix rows
  InputReader& operator()(std::span<const InputEdge>& x);    // edges
  // An optional input whose default is None.
  InputReader& operator()(std::optional<double>& x);
  InputReader& operator()(std::optional<std::string_view>& x);
  InputReader& operator()(std::optional<std::span<const InputEdge>>& x);

  // Every argument read, each by a field of its kind.
  bool complete() const { return fits_ && at_ == args_.size(); }

 private:
  // The next argument, or nullptr (and the reader no longer fits) past the end.
  const RowArg* next();
  template <class T>
  const T* given_as(const RowArg* arg);
  template <class T, class F, class V>
  InputReader& read(F& field, Default fallback, V value);
  void mismatch() { fits_ = false; }

  std::span<const RowArg> args_;
  std::size_t at_ = 0;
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
struct Procedure<PyOr<O> (*)(const I&)> {
  using In = I;
  using Out = O;
};

template <class In>
bool reads(std::span<const RowArg> args) {
  In in{};
  InputReader reader(args);
  in.read(reader);
  return reader.complete();
}

template <auto Proc, auto Check>
ProcAnswer run(std::span<const RowArg> args) {
  using P = Procedure<decltype(Proc)>;
  static_assert(std::is_same_v<decltype(Check), PyOr<double> (*)(const typename P::In&, const typename P::Out&)>,
                "the check takes the procedure's In and Out");
  typename P::In in{};
  InputReader reader(args);
  in.read(reader);
  if (!reader.complete()) return ProcInternalError{};
  PyOr<typename P::Out> out = Proc(in);
  if (!out) return failed_procedure(std::move(out.error()));
  return typed_answer<Check>(in, *out);
}

template <auto Proc>
PyOr<ProcOutputs> outcome(std::span<const RowArg> args) {
  using P = Procedure<decltype(Proc)>;
  typename P::In in{};
  InputReader reader(args);
  in.read(reader);
  if (!reader.complete()) return std::unexpected(PyError{ErrorKind::Other, "the arguments do not fit"});
  PyOr<typename P::Out> out = Proc(in);
  if (!out) return std::unexpected(std::move(out.error()));
  ProcOutputs outputs;
  OutputWriter writer(outputs.outputs);
  out->write(writer);
  return outputs;
}
}  // namespace tarnek::typed_detail

namespace tarnek {

// A typed row's procedure: runs it on its In and answers with its check.
using TypedRun = ProcAnswer (*)(std::span<const RowArg> args);
// Whether the arguments read into the procedure's In.
using TypedReads = bool (*)(std::span<const RowArg> args);
// A typed row's procedure alone, unchecked: its outputs, or its error.
using TypedOutcome = PyOr<ProcOutputs> (*)(std::span<const RowArg> args);

}  // namespace tarnek
