// Reading one question end to end with the question index built: through a
// documented form (the engine runs), and freely (every candidate capability
// read, the best one run); and questions growing to the reader's limit in
// the writings that make its patterns work hardest, where the time per
// character should stay flat.
#include <benchmark/benchmark.h>

#include <string>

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

// Words around a named activity: a story pattern tried, and failing, at
// every place.
std::string activity_soup(std::size_t chars) {
  std::string q;
  while (q.size() < chars / 4) q += "w ";
  q += "(A) takes 3 ";
  while (q.size() < chars) q += "w ";
  return q;
}

// Words every story row looks for, in no story.
std::string story_soup(std::size_t chars) {
  static const char* const kWords[] = {"takes", "after", "(B)", "C", "and", "or", "if", "Kim", "$", "4",
                                       "per",   "each",  "vs",  "as", "than", "x", "+", "<=", "2", ","};
  std::string q;
  for (std::size_t k = 0; q.size() < chars; ++k) q += std::string(kWords[(k * 7) % std::size(kWords)]) + " ";
  return q;
}

// An edge list as long as the question may be.
std::string edge_list(std::size_t chars) {
  std::string q = "Shortest path from N0 to N1 over the directed edges ";
  for (int k = 0; q.size() < chars; ++k) q += "N" + std::to_string(k) + "-N" + std::to_string(k + 1) + " 3, ";
  return q;
}

template <std::string (*Make)(std::size_t)>
void BM_ReadGrowing(benchmark::State& state) {
  answer_question("warm up");
  const std::string q = Make(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(answer_question(q));
  state.counters["us_per_char"] =
      benchmark::Counter(static_cast<double>(q.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadGrowing<activity_soup>)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGrowing<story_soup>)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGrowing<edge_list>)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
