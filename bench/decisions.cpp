// The multi-criteria capabilities with their checks at the largest inputs the
// pack allows: AHP over 10 criteria (45 judgments), once where the power
// iteration settles and once where it runs to its cap of 20000 steps; the
// weighted sum, weighted product and TOPSIS rankings of 40 alternatives on
// 15 criteria (TOPSIS's check recomputes every column length per cell); the
// worked examples for scale.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/dispatch.h"

namespace tarnek {
namespace {

// Times the AHP and ranking procedures through one shared loop. Each benchmark makes an input map
// keyed by input symbol, from a builder function or from literals, and hands it to the loop with
// the procedure's key. The map is complete before the loop starts, so building it costs no
// measured time. The answer is kept from the optimiser but not inspected, so a refusal would be
// timed like a solution and would not stop the run.
void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}

// Ten criteria form 10 x 9 / 2 = 45 pairs, which fixes the count. A value of 0 or below selects
// the varying scale, which repeats every nine entries: k = 0 and k = 9 both give 3, k = 10 gives
// 0.2.
InputMap judgments(double value) {
  // Saaty-scale judgments that vary, or one value throughout.
  const double scale[] = {3, 0.2, 7, 0.5, 9, 1, 0.25, 5, 2};
  InputVector v;
  for (int k = 0; k < 45; ++k) v.push_back(value > 0 ? value : scale[k % 9]);
  return {{"judgments", vector_input(v)}};
}

InputMap largest_matrix() {
  InputMatrix X;
  for (int i = 0; i < 40; ++i) {
    X.emplace_back();
    // The remainder lies in 0 to 96, so adding 1.0 keeps every cell between 1 and 97 and none is
    // zero. For i = 1 and j = 6 it is (37 + 66) % 97 = 6, which gives 7.
    for (int j = 0; j < 15; ++j) X.back().push_back(1.0 + ((i * 37 + j * 11) % 97));
  }
  InputVector w, types;
  for (int j = 0; j < 15; ++j) {
    // The weights cycle through 1, 2, 3 and 4 and add up to 36, so the procedures receive them
    // unnormalised.
    w.push_back(1.0 + j % 4);
    // Columns 0, 3, 6, 9 and 12 get -1 and the other ten get 1, so both types occur in each
    // ranking.
    types.push_back(j % 3 == 0 ? -1.0 : 1.0);
  }
  return {{"X", matrix_input(X)}, {"w", vector_input(w)}, {"types", vector_input(types)}};
}

void BM_AhpPriorityVector10(benchmark::State& state) { run(state, "ahp_priority_vector", judgments(0)); }
BENCHMARK(BM_AhpPriorityVector10)->Unit(benchmark::kMicrosecond);

// Equal judgments of 1e6 contradict each other: going from one criterion to a third by way of a
// second would give 1e6 x 1e6 = 1e12, not 1e6.
void BM_AhpPriorityVectorAll1e6(benchmark::State& state) { run(state, "ahp_priority_vector", judgments(1e6)); }
BENCHMARK(BM_AhpPriorityVectorAll1e6)->Unit(benchmark::kMillisecond);

// The slowest of 48000 fuzzed requests: extreme judgments among ordinary
// ones, where the plain iteration runs to its cap and the shifted one takes
// over.
InputMap crowded() {
  // The position of a value decides which of the 45 pairs it judges, so reordering or dropping one
  // makes a different instance.
  return {{"judgments", vector_input({1e6,
                                      6,
                                      9,
                                      1.0 / 9,
                                      1e-6,
                                      2,
                                      1e6,
                                      1e6,
                                      1e-300,
                                      1,
                                      1e-6,
                                      8,
                                      1e308,
                                      5,
                                      7,
                                      5,
                                      8,
                                      3,
                                      1,
                                      1.7976931348623157e308,
                                      4,
                                      1e-300,
                                      8,
                                      1e-6,
                                      6,
                                      1.7976931348623157e308,
                                      5,
                                      4,
                                      1e6,
                                      8,
                                      4,
                                      4,
                                      2.2250738585072014e-308,
                                      7,
                                      1e-308,
                                      1e300,
                                      1e-6,
                                      1e-300,
                                      9,
                                      7,
                                      7,
                                      1.0 / 9,
                                      2,
                                      2,
                                      4})}};
}

void BM_AhpPriorityVectorCrowded(benchmark::State& state) { run(state, "ahp_priority_vector", crowded()); }
BENCHMARK(BM_AhpPriorityVectorCrowded)->Unit(benchmark::kMillisecond);

void BM_AhpConsistencyRatioCrowded(benchmark::State& state) { run(state, "ahp_consistency_ratio", crowded()); }
BENCHMARK(BM_AhpConsistencyRatioCrowded)->Unit(benchmark::kMillisecond);

// Uses the same varying judgments as the 10-criteria priority vector, so the two methods can be
// compared directly.
void BM_AhpGeometricMean10(benchmark::State& state) { run(state, "ahp_geometric_mean", judgments(0)); }
BENCHMARK(BM_AhpGeometricMean10)->Unit(benchmark::kMicrosecond);

// This and the next two benchmarks rank identical data, so differences between their times come
// from the procedures.
void BM_WeightedSum40x15(benchmark::State& state) { run(state, "weighted_sum_model", largest_matrix()); }
BENCHMARK(BM_WeightedSum40x15)->Unit(benchmark::kMicrosecond);

void BM_WeightedProduct40x15(benchmark::State& state) { run(state, "weighted_product_model", largest_matrix()); }
BENCHMARK(BM_WeightedProduct40x15)->Unit(benchmark::kMicrosecond);

void BM_Topsis40x15(benchmark::State& state) { run(state, "topsis", largest_matrix()); }
BENCHMARK(BM_Topsis40x15)->Unit(benchmark::kMicrosecond);

void BM_TopsisWorkedExample(benchmark::State& state) {
  const InputMatrix X = {{250, 16, 12, 5}, {200, 16, 8, 3}, {300, 32, 16, 4}, {275, 32, 8, 4}, {225, 16, 16, 2}};
  run(state, "topsis",
      {{"X", matrix_input(X)}, {"w", vector_input({0.25, 0.25, 0.25, 0.25})}, {"types", vector_input({-1, 1, 1, 1})}});
}
BENCHMARK(BM_TopsisWorkedExample)->Unit(benchmark::kMicrosecond);

void BM_AhpPriorityVectorWorkedExample(benchmark::State& state) {
  // Three judgments cover the three pairs of three criteria. Taken as 1-2, 1-3 and 2-3 they agree
  // exactly, since 2 x 2 = 4.
  run(state, "ahp_priority_vector", {{"judgments", vector_input({2, 4, 2})}});
}
BENCHMARK(BM_AhpPriorityVectorWorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
