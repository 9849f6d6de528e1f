// The figures of one answer: the driver on the worked example of every
// capability the pack answers (each with its first answer cached, as the
// window has it), and the rasteriser at the window's scale on each figure.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "desktop/figure_raster.h"
#include "engine/answer_cache.h"
#include "engine/engine.h"
#include "figures/figures.h"
#include "json/json.h"
#include "model/description.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// The worked example as the window sends it: the pack's inputs in order,
// values as typed.
std::string example_request(const Procedure& proc) {
  const ModelData& data = load_model_data(0);
  JsonValue inputs = JsonValue::object({});
  const auto cap = data.caps.find(proc.key);
  if (cap != data.caps.end())
    for (const ProcInput& in : proc.inputs)
      if (const auto it = cap->second.example.find(in.symbol); it != cap->second.example.end())
        inputs.as_object().push_back({in.symbol, JsonValue::string(it->second.first)});
  return write_json(JsonValue::object({{"key", JsonValue::string(proc.key)}, {"inputs", inputs}}));
}

void figures_of_example(benchmark::State& state, std::string request) {
  const JsonValue parsed = *parse_json(request);
  std::size_t figures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    answer_request_and_cache(model(), parsed);
    state.ResumeTiming();
    const std::string reply = figures::figures_json(model(), request);
    benchmark::DoNotOptimize(reply.data());
    figures = parse_json(reply)->as_array().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void rasterize(benchmark::State& state, std::string svg) {
  for (auto _ : state) {
    const auto image = rasterize_figure(svg, false, 2.0f);
    benchmark::DoNotOptimize(image.get());
  }
}

// One benchmark per solved worked example, and one per figure it draws.
void register_benchmarks() {
  for (const Procedure& proc : model().pack.procedures) {
    const std::string request = example_request(proc);
    if (answer_request(model(), *parse_json(request)).outcome != Outcome::Solved) continue;
    benchmark::RegisterBenchmark(("Figures/" + proc.key).c_str(), figures_of_example, request)
        ->Unit(benchmark::kMillisecond);
    answer_request_and_cache(model(), *parse_json(request));
    const JsonValue reply = *parse_json(figures::figures_json(model(), request));
    for (const JsonValue& f : reply.as_array())
      benchmark::RegisterBenchmark(("Rasterize/" + f.find("slug")->as_string()).c_str(), rasterize,
                                   f.find("svg")->as_string())
          ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace tarnek

// Registered at run time: the model is built first.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tarnek::register_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
