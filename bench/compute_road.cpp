// The desktop's roads to the engine on the calling thread: a capability
// page's worked example computed into what the answer card shows, the same
// with its figures built (rasterising left out, so that the bridge's own
// work shows), and a question in words read into what the window opens.
#include <benchmark/benchmark.h>

#include <memory>

#include "desktop/compute.h"
#include "desktop/figures_bridge.h"
#include "desktop/question.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

const ModelEntry& entry() { return model_registry()[0]; }

const char* const kCapabilities[] = {"eoq", "linear_program", "all_pairs_shortest_paths", "transportation_problem",
                                     "mdp_discounted"};

void BM_ComputeWorkedExample(benchmark::State& state) {
  const auto page = capability_page_data(kCapabilities[state.range(0)]);
  if (!page) {
    state.SkipWithError("no page data");
    return;
  }
  state.SetLabel(page->key);
  compute_request(entry(), *page);
  for (auto _ : state) benchmark::DoNotOptimize(compute_request(entry(), *page));
}
BENCHMARK(BM_ComputeWorkedExample)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const RgbaImage> no_image(std::string_view, bool, float) { return nullptr; }

void BM_ComputeWithFigures(benchmark::State& state) {
  const auto page = capability_page_data(kCapabilities[state.range(0)]);
  if (!page) {
    state.SkipWithError("no page data");
    return;
  }
  state.SetLabel(page->key);
  const FigureBackend backend{build_figures_now, no_image};
  for (auto _ : state) {
    ComputeOutput out = compute_request(entry(), *page);
    benchmark::DoNotOptimize(figures_request(entry().model, out.request_text, false, 1.0f, backend));
  }
}
BENCHMARK(BM_ComputeWithFigures)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

const char* const kQuestions[] = {
    "Find the EOQ for an annual demand of 900 units, an ordering cost of 40 per order and a holding cost of 2 per "
    "unit per year.",
    "What is the economic order quantity when the annual demand is 2400 units, the ordering cost is 75 per order and "
    "the holding cost is 4 per unit per year?",
    "An M/M/1 queue has arrival rate 3 per hour and service rate 5 per hour. Find the mean queue length.",
    "What colour is the sky?",
};

void BM_ReadQuestion(benchmark::State& state) {
  read_question("warm up");
  const char* question = kQuestions[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(read_question(question));
}
BENCHMARK(BM_ReadQuestion)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
