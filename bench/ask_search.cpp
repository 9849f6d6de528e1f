// The question index build and the capability search as the search box runs
// it: one search per keystroke over the built-in model's capabilities.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ask/search.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

void BM_BuildQuestionIndex(benchmark::State& state) {
  const ModelPack& pack = model().pack;
  for (auto _ : state) benchmark::DoNotOptimize(build_question_index(pack));
  state.counters["vocabulary"] = static_cast<double>(build_question_index(pack).vocabulary.size());
}
BENCHMARK(BM_BuildQuestionIndex)->Unit(benchmark::kMillisecond);

// Every prefix of a typed text, one search each; the time is per keystroke.
void BM_SearchPerKeystroke(benchmark::State& state) {
  const std::string typed = "economic order quantity with backorders";
  question_index();
  for (auto _ : state)
    for (std::size_t n = 1; n <= typed.size(); ++n) benchmark::DoNotOptimize(search_hits(typed.substr(0, n), 60));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * typed.size()));
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// Twelve long words, each compared by edit distance with the whole vocabulary.
void BM_SearchTwelveLongWords(benchmark::State& state) {
  const std::string text =
      "optimisation quantitys discounted productions newsvendors protections programing "
      "constraints shadows variables integrality reorderings";
  question_index();
  for (auto _ : state) benchmark::DoNotOptimize(search_hits(text, 60));
}
BENCHMARK(BM_SearchTwelveLongWords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
