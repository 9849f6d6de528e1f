#pragma once
// The engine's side of the model static: the parsed pack with the procedure
// hook, and what the hook returns.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input_value.h"
#include "engine/pack.h"
#include "json/json.h"

namespace tarnek {

// The procedure refused its inputs (a value error); the engine prefixes the
// capability's name and follows the message with the named inputs' values
// as typed.
struct ProcRefusal {
  std::string message;
  std::vector<std::string> inputs = {};
};
// Any other failure of the procedure or of the hook.
struct ProcInternalError {};
// The result dict's entries in order and the residual of the capability's
// own check (NaN when the check itself failed).
struct ProcOutputs {
  std::vector<std::pair<std::string, JsonValue>> outputs;
  double residual = 0.0;
};
using ProcAnswer = std::variant<ProcRefusal, ProcInternalError, ProcOutputs>;

// Runs the capability `key` on the caller's thread.
using ProcedureHook = std::function<ProcAnswer(std::string_view key, const InputMap& inputs)>;

// Read-only once built; an empty hook is answered with an internal error.
struct Model {
  ModelPack pack;
  ProcedureHook hook;
};

}  // namespace tarnek
