// What walking all matches costs as the text grows: split and findall over
// comma-separated lists, the shape of the procedures' relation and edge
// lists. The time per match should stay flat from 1,000 to 100,000 items.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/regex.h"

namespace tarnek {
namespace {

PyValue comma_list(std::int64_t n) {
  std::string text;
  for (std::int64_t i = 0; i < n; ++i) text += "x" + std::to_string(i) + ", ";
  return PyValue(text.c_str());
}

void BM_SplitByPattern(benchmark::State& state) {
  const PyValue pattern = *re_compile(",\\s*");
  const PyValue text = comma_list(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(split_by_pattern(pattern, text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitByPattern)->RangeMultiplier(10)->Range(1000, 100000);

void BM_FindallFromPos(benchmark::State& state) {
  const PyValue pattern = *re_compile("\\d+");
  const PyValue text = comma_list(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(re_findall(pattern, text, 1));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindallFromPos)->RangeMultiplier(10)->Range(1000, 100000);

}  // namespace
}  // namespace tarnek
