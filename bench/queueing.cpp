// The queueing capabilities with their checks at the largest inputs the pack
// allows: Erlang B over 5000 lines, the staffing search across every count up
// to the refused 501st, the M/M/c/K queue over 2001 states and the machine
// repair queue over 1001 (both under loads that take the balance recurrence
// after the log-space distribution), and the M/M/c queue at 500 servers; one
// worked example for scale.
#include <benchmark/benchmark.h>

#include <string>

#include "model/dispatch.h"

namespace tarnek {
namespace {

void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}

void BM_ErlangB5000(benchmark::State& state) {
  run(state, "erlang_b", {{"A", number_input(5000.0)}, {"c", integer_input(5000)}});
}
BENCHMARK(BM_ErlangB5000)->Unit(benchmark::kMillisecond);

// From 251 servers to the refusal of the 501st: 250 M/M/c evaluations.
void BM_StaffingToTheLastServer(benchmark::State& state) {
  run(state, "mmc_staffing",
      {{"lam", number_input(250.0)}, {"mu", number_input(1.0)}, {"target", number_input(1e-300)}});
}
BENCHMARK(BM_StaffingToTheLastServer)->Unit(benchmark::kMillisecond);

// The largest count a search can answer: 401 to 500 servers, checked at 500
// and 499.
void BM_StaffingAnswered500(benchmark::State& state) {
  run(state, "mmc_staffing", {{"lam", number_input(400.0)}, {"mu", number_input(1.0)}, {"target", number_input(1e-6)}});
}
BENCHMARK(BM_StaffingAnswered500)->Unit(benchmark::kMillisecond);

void BM_MmcQueue500(benchmark::State& state) {
  run(state, "mmc_queue", {{"lam", number_input(1.0)}, {"mu", number_input(10.0)}, {"c", integer_input(500)}});
}
BENCHMARK(BM_MmcQueue500)->Unit(benchmark::kMicrosecond);

void BM_MmckCapacity2000(benchmark::State& state) {
  run(state, "mmck_finite_queue",
      {{"lam", number_input(state.range(0) != 0 ? 1e12 : 100.0)},
       {"mu", number_input(1.0)},
       {"c", integer_input(1)},
       {"K", integer_input(2000)}});
}
// 0: the log-space distribution answers; 1: the recurrence follows it.
BENCHMARK(BM_MmckCapacity2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MachineRepair1000(benchmark::State& state) {
  run(state, "machine_repair_queue",
      {{"N", integer_input(1000)},
       {"lam", number_input(state.range(0) != 0 ? 1e7 : 1.0)},
       {"mu", number_input(1.0)},
       {"c", integer_input(1)}});
}
BENCHMARK(BM_MachineRepair1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Mm1WorkedExample(benchmark::State& state) {
  run(state, "mm1_queue", {{"lam", number_input(8.0)}, {"mu", number_input(10.0)}});
}
BENCHMARK(BM_Mm1WorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
