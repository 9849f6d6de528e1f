#pragma once
// The figures of a solved answer: the request the desktop sends after a
// SOLVED compute, and the driver that tries every builder in order within one
// shared budget of re-runs.
//
//   std::string reply = figures_json(model(), request_text);  // "[{...}, ...]"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "figures/context.h"
#include "figures/frame.h"
#include "figures/rerun.h"

namespace tarnek::figures {

// A figures request: {"key", "inputs", "target"} as the compute request was
// sent, and the optional top-level "budget" (run limit) and "ms".
struct FiguresRequest {
  std::string key;
  RequestInputs inputs;  // at most 64
  std::optional<std::string> target;
  std::optional<std::uint64_t> budget;
  std::optional<double> ms;
};
// Reads the members of a request value; a non-object reads as if every key
// were missing.
FiguresRequest read_figures_request(const JsonValue& request);

// A solved answer with the work units its computation used.
struct CachedFigureAnswer {
  Answer answer;
  std::uint64_t work = 0;
};

// What every builder reads of one answer: its values, the value plotted by
// default, the series, the note line, the declared inputs and the request's
// inputs.
FigureContext figure_context(const Model& model, std::string_view key, const RequestInputs& inputs,
                             const Answer& answer);
// The first value with a short text (a yes/no or a word) that plots may shade by.
std::optional<std::string> short_text_value_name(const std::vector<NamedValue>& values);

// At most four figures; empty when the capability cannot be answered. Uses
// the cached answer when it is SOLVED, else answers the request first.
std::vector<Figure> build_figures(const Model& model, std::string_view key, const RequestInputs& inputs,
                                  const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                                  std::optional<double> ms, std::optional<CachedFigureAnswer> cached_answer,
                                  FigureClock clock = &std::chrono::steady_clock::now);

// The figures of a request text, the thread's answer cache supplying the
// solved answer of the same request; none for a text that is not JSON.
std::vector<Figure> figures_of_request(const Model& model, std::string_view request_text,
                                       FigureClock clock = &std::chrono::steady_clock::now);

// The reply text of a figures request: the JSON array of the figures, "[]"
// for a request that is not JSON. The thread's answer cache supplies the
// solved answer of the same request.
std::string figures_json(const Model& model, std::string_view request_text,
                         FigureClock clock = &std::chrono::steady_clock::now);

}  // namespace tarnek::figures
