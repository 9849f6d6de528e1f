#pragma once
// Helpers of the figures tests: a frozen clock (so that the set of figures
// never depends on the machine's speed), worked-example requests of the
// built-in model, and reading figure texts.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer_cache.h"
#include "figures/figures.h"
#include "json/json.h"
#include "model/description.h"
#include "model/model_static.h"

namespace tarnek::figures_test {

// A clock that never moves: only the run limit and the work budget bound a
// request.
inline figures::FigureTime frozen_clock() { return figures::FigureTime{}; }

// The worked example of a capability as the window sends it: {"key",
// "inputs", "target"}, inputs in the pack's order as typed texts.
inline std::string example_request(std::string_view key) {
  const Model& m = model();
  const Procedure* proc = find_procedure(m.pack.procedures, key);
  const ModelData& data = load_model_data(0);
  JsonValue inputs = JsonValue::object({});
  JsonValue target;
  if (proc != nullptr && data.caps.contains(std::string(key))) {
    const CapData& cap = data.caps.at(std::string(key));
    for (const ProcInput& in : proc->inputs) {
      const auto it = cap.example.find(in.symbol);
      if (it == cap.example.end() || it->second.first.empty()) continue;
      inputs.as_object().push_back({in.symbol, JsonValue::string(it->second.first)});
    }
    if (cap.target) target = JsonValue::string(*cap.target);
  }
  return write_json(
      JsonValue::object({{"key", JsonValue::string(std::string(key))}, {"inputs", inputs}, {"target", target}}));
}

// The figures of a request text as the desktop gets them: the compute
// request answered (which fills the thread's answer cache), then the figures
// with the frozen clock.
inline std::vector<figures::Figure> figures_of(std::string_view request_text) {
  const JsonValue request = parse_json(request_text).value();
  answer_request_and_cache(model(), request);
  return figures::figures_of_request(model(), request_text, frozen_clock);
}

}  // namespace tarnek::figures_test
