// Reading one question end to end with the question index built: through a
// documented form (the engine runs), and freely (every candidate capability
// read, the best one run).
#include <benchmark/benchmark.h>

#include "ask/reader.h"

namespace tarnek {
namespace {

void BM_AnswerThroughForm(benchmark::State& state) {
  answer_question("warm up");
  for (auto _ : state)
    benchmark::DoNotOptimize(answer_question(
        "Find the EOQ for an annual demand of 900 units, an ordering cost of 40 per order and a holding cost of 2 per "
        "unit per year."));
}
BENCHMARK(BM_AnswerThroughForm)->Unit(benchmark::kMicrosecond);

void BM_AnswerFreely(benchmark::State& state) {
  answer_question("warm up");
  for (auto _ : state)
    benchmark::DoNotOptimize(answer_question(
        "What is the economic order quantity when the annual demand is 2400 units, the ordering cost is 75 per "
        "order and the holding cost is 4 per unit per year?"));
}
BENCHMARK(BM_AnswerFreely)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
