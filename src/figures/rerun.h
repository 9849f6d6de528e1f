#pragma once
// Re-running the capability for figures: one shared budget of runs, work
// units and time per figures request, the values of an answer as the
// builders read them, and the inputs of a re-run.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "figures/context.h"

namespace tarnek::figures {

using FigureTime = std::chrono::steady_clock::time_point;
// The clock a figures request reads; tests hand in their own.
using FigureClock = FigureTime (*)();

inline constexpr std::uint64_t kMaxRuns = 400;
inline constexpr std::uint64_t kTimeCapMicros = 250000;
inline constexpr std::uint64_t kMinUnitCost = 2000;

struct SweepBudget {
  std::optional<double> ms;                // positive and finite when set
  std::optional<std::uint64_t> unit_cost;  // work units of one full run, >= 2000 once known
  FigureTime start{};
  const Model* model = nullptr;
  std::string key;
  std::optional<std::string> target;
  std::uint64_t runs_started = 0;
  std::uint64_t max_runs = kMaxRuns;
  std::uint64_t total_cost = 0;
  std::uint64_t metered_runs = 0;
  std::uint64_t used = 0;
  bool exceeded = false;
  FigureClock clock = &std::chrono::steady_clock::now;
};

// The request's run limit and work budget (the latter only once the unit
// cost is known), and the microseconds since the request began.
std::uint64_t run_limit(const SweepBudget& budget);
std::optional<std::uint64_t> work_budget(const SweepBudget& budget);
std::uint64_t elapsed_micros(const SweepBudget& budget);
// Whether rerun_capability would refuse to start a run now.
bool limit_reached(const SweepBudget& budget);

// Runs the capability with these inputs inside the budget; the answer only
// when SOLVED. After nothing, `exceeded` tells whether the work limit stopped
// the run.
std::optional<Answer> rerun_capability(SweepBudget& budget, const RequestInputs& inputs);
// How many more re-runs the budget is expected to allow.
std::uint64_t runs_left(const SweepBudget& budget);

std::vector<NamedValue> answer_values(const Model& model, std::string_view key, const Answer& answer);

// The request inputs with the knob's input set to x, written as a user types it.
RequestInputs inputs_with_value(const RequestInputs& inputs, const Knob& knob, double x);
// The request inputs with every input of that name holding `text`.
RequestInputs with_input_text(const RequestInputs& inputs, std::string_view name, std::string_view text);

// "yes"/"no" for a boolean, a string of 1 to 48 characters itself.
std::optional<std::string> value_short_text(const JsonValue& value);
// The finite number the reference names among the values.
std::optional<double> series_value(const std::vector<NamedValue>& values, const SeriesRef& ref);
// The meaning of the value of that name, else its name.
std::string value_display_name(const std::vector<NamedValue>& values, std::string_view name);
std::optional<std::string> short_text_of(const std::vector<NamedValue>& values, const std::optional<std::string>& name);

// floor(share * runs), as the builders size their sweeps.
std::uint64_t floor_share(std::uint64_t runs, double share);

// x rounded half away from zero to a 64-bit integer (NaN gives 0, values
// beyond the range the nearest end).
std::int64_t round_to_int64(double x);

}  // namespace tarnek::figures
