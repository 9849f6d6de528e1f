#pragma once
// A family's dispatch rows: capability key -> declared inputs (in the pack's
// order, with the defaults of optional inputs), the procedure with its check,
// and the literal argument after the inputs. Each family keeps its
// rows in src/procedures/<family>/rows.cpp, one row per line:
//
//   {"eoq", {in("D"), in("S"), in("H")}, typed<eoq, check_eoq>},
//   {"newsvendor_uniform", {in("p"), ..., opt("s", Default::Zero)}, typed<newsvendor_uniform,
//    check_newsvendor_uniform>},
//   {"assignment_max_profit", {in("C")}, typed<solve_assignment, check_assignment>, Literal::True},
//
// and hands them to the model's dispatcher as `std::span<const DispatchRow>
// <family>_rows()`. A row's typed procedure (capability/typed.h) comes with
// its check. A row whose procedure is not built yet has {} as procedure and
// answers with the internal-error result.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "capability/typed.h"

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

// A row's typed procedure with its check, the probe of its In and the
// procedure alone.
struct ProcedureRef {
  TypedRun run = nullptr;
  TypedReads reads = nullptr;
  TypedOutcome outcome = nullptr;

  bool built() const { return run != nullptr; }
};

struct DispatchRow {
  std::string_view key;
  std::array<InputSpec, kMaxInputs> inputs{};  // unused places have empty names
  ProcedureRef procedure{};
  Literal literal = Literal::None;

  std::size_t input_count() const {
    std::size_t n = 0;
    while (n < kMaxInputs && !inputs[n].name.empty()) ++n;
    return n;
  }
};

// typed<f, c>: the row's typed procedure f with its check c.
template <auto F, auto Check>
inline constexpr ProcedureRef typed{&typed_detail::run<F, Check>,
                                    &typed_detail::reads<typename typed_detail::Procedure<decltype(F)>::In>,
                                    &typed_detail::outcome<F>};

}  // namespace tarnek
