// The scheduling and project-planning capabilities at the largest inputs the
// pack allows, each with its check (which runs the procedure a second time):
// the parallel-machine branch and bound on 12 jobs (on its hardest instance
// found by a search over job times, and the same times scaled past int64),
// the critical path method and PERT on 26 activities with all 325 precedence
// pairs, and the single-machine rules on 12 jobs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/dispatch.h"

namespace tarnek {
namespace {

void BM_ParallelMachines(benchmark::State& state) {
  // m = 5: 122,000 work units, the most that hill climbs over 12 job times
  // found (random times take a few thousand).
  const InputMap inputs{{"p", vector_input({407, 796, 413, 808, 799, 1, 773, 572, 441, 402, 675, 402})},
                        {"m", integer_input(5)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("parallel_machine_makespan", inputs));
}
BENCHMARK(BM_ParallelMachines)->Unit(benchmark::kMicrosecond);

void BM_ParallelMachinesBigIntegers(benchmark::State& state) {
  // The same instance times 1e15: the scaled times pass 2^56 and need GMP.
  const InputMap inputs{{"p", vector_input({407e15, 796e15, 413e15, 808e15, 799e15, 1e15, 773e15, 572e15, 441e15,
                                            402e15, 675e15, 402e15})},
                        {"m", integer_input(5)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("parallel_machine_makespan", inputs));
}
BENCHMARK(BM_ParallelMachinesBigIntegers)->Unit(benchmark::kMicrosecond);

// Every pair i < j of 26 activities: the chain A..Z is the one longest path.
InputEdges all_pairs() {
  InputEdges edges;
  for (int i = 0; i < 26; ++i)
    for (int j = i + 1; j < 26; ++j)
      edges.push_back({std::string(1, static_cast<char>('A' + i)), std::string(1, static_cast<char>('A' + j)), {}});
  return edges;
}

void BM_CriticalPath26(benchmark::State& state) {
  InputVector durations;
  for (int i = 0; i < 26; ++i) durations.push_back(1.5 + (i * 7) % 11);
  const InputMap inputs{{"durations", vector_input(durations)}, {"precedences", edges_input(all_pairs())}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("critical_path_method", inputs));
}
BENCHMARK(BM_CriticalPath26)->Unit(benchmark::kMicrosecond);

void BM_Pert26(benchmark::State& state) {
  InputMatrix times;
  for (int i = 0; i < 26; ++i) {
    const double a = 1.0 + i % 3, m = a + 1 + i % 4;
    times.push_back({a, m, m + 2 + i % 5});
  }
  const InputMap inputs{
      {"times", matrix_input(times)}, {"precedences", edges_input(all_pairs())}, {"deadline", number_input(100.0)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("pert_project", inputs));
}
BENCHMARK(BM_Pert26)->Unit(benchmark::kMicrosecond);

void BM_SingleMachine12(benchmark::State& state) {
  static const char* const keys[] = {"spt_mean_flow_time", "edd_max_lateness", "wspt_weighted_completion",
                                     "moore_hodgson_tardy_jobs", "johnson_two_machine"};
  const InputVector p = {4.2, 2, 6, 3, 0.1, 7, 7, 1, 9.5, 3, 2, 8};
  const InputVector d = {5, 6, 3, 9, 1, 20, 12, 4, 30, 11, 9, 25};
  const char* key = keys[state.range(0)];
  InputMap inputs{{"p", vector_input(p)}, {"d", vector_input(d)}, {"w", vector_input(d)}};
  if (state.range(0) == 4) inputs = {{"a", vector_input(p)}, {"b", vector_input(d)}};
  if (state.range(0) == 0) inputs = {{"p", vector_input(p)}};
  if (state.range(0) == 2) inputs = {{"p", vector_input(p)}, {"w", vector_input(d)}};
  state.SetLabel(key);
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}
BENCHMARK(BM_SingleMachine12)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
