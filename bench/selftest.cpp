// The self-test's parts: every capability's worked example (page data,
// compute, figures), the question statistics and the formula statistics
// with their headless toolkit context, and the whole run.
#include <benchmark/benchmark.h>

#include <sstream>

#include "desktop/selftest.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

const SelftestSources& sources() {
  static const SelftestSources s = builtin_selftest_sources();
  return s;
}

void BM_EveryWorkedExampleOnOneThread(benchmark::State& state) {
  model();
  for (auto _ : state) {
    SelftestShared shared;
    selftest_worker(shared, sources());
    benchmark::DoNotOptimize(shared.results);
  }
}
BENCHMARK(BM_EveryWorkedExampleOnOneThread)->Unit(benchmark::kMillisecond);

void BM_AskStatistics(benchmark::State& state) {
  model();
  for (auto _ : state) benchmark::DoNotOptimize(ask_statistics(sources()));
}
BENCHMARK(BM_AskStatistics)->Unit(benchmark::kMillisecond);

void BM_MathStatisticsWithItsContext(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessFonts headless;
    benchmark::DoNotOptimize(math_statistics(sources(), headless));
  }
}
BENCHMARK(BM_MathStatisticsWithItsContext)->Unit(benchmark::kMillisecond);

void BM_WholeSelftest(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    benchmark::DoNotOptimize(run_selftest(out, sources()));
  }
}
BENCHMARK(BM_WholeSelftest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarnek
