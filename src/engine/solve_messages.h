#pragma once
// Engine-internal. What the user is told when a relation cannot be solved for
// one value: the outcome of each failure and a message in the user's terms
// (the quantity's description, its unit, the offending value).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/solve.h"

namespace tarnek {

// Symbol name -> how its known value was obtained ("3 kg", "default: ...").
using ShownValues = std::unordered_map<std::string, std::string>;

// The detailed message; empty when none applies (no such symbol, no values).
std::string describe_solve_error(const std::vector<RelationSymbol>& symbols, const Model& model,
                                 const SolveError& error, const ShownValues& shown_values);

// The detailed message, or the short one when there is none.
std::string solve_error_message(const std::vector<RelationSymbol>& symbols, const Model& model, const SolveError& error,
                                const ShownValues& shown_values);

Outcome solve_error_outcome(const SolveError& error);

}  // namespace tarnek
