#pragma once
// A family's dispatch rows: capability key -> declared inputs (in the pack's
// order, with the defaults of optional inputs), the procedure, the literal
// arguments after the inputs, and the answer function. Each family keeps its
// rows in src/procedures/<family>/rows.cpp, one row per line:
//
//   {"eoq", {in("D"), in("S"), in("H")}, typed<eoq, check_eoq>},
//   {"newsvendor_uniform", {in("p"), ..., opt("s", Default::Zero)}, typed<newsvendor_uniform,
//    check_newsvendor_uniform>},
//   {"assignment_max_profit", {in("C")}, typed<solve_assignment, check_assignment>, nullptr,
//    Literal::True},
//
// and hands them to the model's dispatcher as `std::span<const DispatchRow>
// <family>_rows()`. A typed row (capability/typed.h) needs no answer
// function: its check comes with it. A dynamic row's procedure takes its
// arguments as PyValues in the declared order (then the literal) and returns
// PyResult. A row whose procedure is not built yet has {} as procedure and
// nullptr as answer function and answers with the internal-error result.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "capability/answer.h"
#include "capability/typed.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// A literal argument the dispatcher always adds after the inputs.
enum class Literal : std::uint8_t { None, False, True };

struct InputSpec {
  std::string_view name;
  Default fallback = Default::Required;
};
constexpr InputSpec in(std::string_view name) { return {name, Default::Required}; }
constexpr InputSpec opt(std::string_view name, Default fallback) { return {name, fallback}; }

inline constexpr std::size_t kMaxInputs = 6;

// A procedure called with its arguments in order, which it takes over.
using ProcedureFn = PyResult (*)(std::vector<PyValue>& args);
struct ProcedureRef {
  ProcedureFn call = nullptr;
  std::size_t arity = 0;  // the procedure's parameter count
  // A typed row: its procedure and check, and the probe of its In.
  TypedRun run = nullptr;
  TypedReads reads = nullptr;
  TypedOutcome outcome = nullptr;

  bool built() const { return call != nullptr || run != nullptr; }
};

struct DispatchRow {
  std::string_view key;
  std::array<InputSpec, kMaxInputs> inputs{};  // unused places have empty names
  ProcedureRef procedure{};
  AnswerFn answer = nullptr;
  Literal literal = Literal::None;

  std::size_t input_count() const {
    std::size_t n = 0;
    while (n < kMaxInputs && !inputs[n].name.empty()) ++n;
    return n;
  }
};

// --- Adapters for the rows --------------------------------------------------

namespace dispatch_detail {
template <class F>
struct Arity;
template <class... A>
struct Arity<PyResult (*)(A...)> {
  static constexpr std::size_t value = sizeof...(A);
};
template <auto F, std::size_t... I>
PyResult call_with(std::vector<PyValue>& args, std::index_sequence<I...>) {
  return F(std::move(args[I])...);
}
template <auto F>
PyResult call(std::vector<PyValue>& args) {
  constexpr std::size_t n = Arity<decltype(F)>::value;
  if (args.size() != n) return other_error("argument count");
  return call_with<F>(args, std::make_index_sequence<n>{});
}
template <auto Check>
ProcAnswer checked(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, Check);
}
}  // namespace dispatch_detail

// typed<f, c>: the row's typed procedure f with its check c.
template <auto F, auto Check>
inline constexpr ProcedureRef typed{nullptr, 0, &typed_detail::run<F, Check>,
                                    &typed_detail::reads<typename typed_detail::Procedure<decltype(F)>::In>,
                                    &typed_detail::outcome<F>};
// proc<f>: the row's reference to procedure f.
template <auto F>
inline constexpr ProcedureRef proc{&dispatch_detail::call<F>, dispatch_detail::Arity<decltype(F)>::value};
// checked<c>: build_answer with check c.
template <auto Check>
inline constexpr AnswerFn checked = &dispatch_detail::checked<Check>;

}  // namespace tarnek
