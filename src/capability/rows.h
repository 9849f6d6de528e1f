#pragma once
// A family's dispatch rows: capability key -> the procedure with its check,
// and the literal argument a row adds after the inputs. The inputs, their
// order and the defaults of optional inputs are the procedure's In's (its
// read, capability/typed.h). Each family keeps its rows in
// src/procedures/<family>/rows.cpp, one row per line:
//
//   {"eoq", typed<eoq, check_eoq>},
//   {"assignment_max_profit", typed<solve_assignment, check_assignment>, Literal::True},
//
// and hands them to the model's dispatcher as `std::span<const DispatchRow>
// <family>_rows()`. A row whose procedure is not built yet has {} as
// procedure and answers with the internal-error result.
#include <string_view>

#include "capability/typed.h"

namespace tarnek {

// A row's typed procedure with its check, the inputs its In declares and
// the procedure alone.
struct ProcedureRef {
  TypedRun run = nullptr;
  TypedDeclaration declaration = nullptr;
  TypedOutcome outcome = nullptr;

  bool built() const { return run != nullptr; }
};

struct DispatchRow {
  std::string_view key;
  ProcedureRef procedure{};
  Literal literal = Literal::None;
};

// typed<f, c>: the row's typed procedure f with its check c.
template <auto F, auto Check>
inline constexpr ProcedureRef typed{&typed_detail::run<F, Check>,
                                    &typed_detail::declaration<typename typed_detail::Procedure<decltype(F)>::In>,
                                    &typed_detail::outcome<F>};

}  // namespace tarnek
