// The exact inventory capabilities at their largest sizes: Wagner-Whitin over
// n periods (the procedure and its check, which runs it again) and the
// discrete newsvendor over 50 demand values; and one closed form for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/dispatch.h"

namespace tarnek {
namespace {

InputVector demands(std::size_t n) {
  InputVector d;
  for (std::size_t i = 0; i < n; ++i) d.push_back(static_cast<double>((i * 37 + 11) % 61));
  return d;
}

void BM_WagnerWhitin(benchmark::State& state) {
  const InputMap inputs{{"demand", vector_input(demands(static_cast<std::size_t>(state.range(0))))},
                        {"K", number_input(120.0)},
                        {"h", number_input(1.5)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("wagner_whitin_lot_sizing", inputs));
}
BENCHMARK(BM_WagnerWhitin)->Arg(4)->Arg(13)->Arg(26)->Arg(52);

// 52 periods from a fixed seed: demands 0 .. 200 with one decimal (about one
// period in eight without demand), setup costs 50 .. 500, holding costs
// 0.05 .. 2; sixteen instances answered in turn.
void BM_WagnerWhitinRandom52(benchmark::State& state) {
  std::uint32_t seed = 52;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  std::vector<InputMap> instances;
  for (int k = 0; k < 16; ++k) {
    InputVector d;
    for (int t = 0; t < 52; ++t) d.push_back(next(8) == 0 ? 0.0 : next(2001) / 10.0);
    instances.push_back({{"demand", vector_input(d)},
                         {"K", number_input(50.0 + next(451))},
                         {"h", number_input((1 + next(40)) / 20.0)}});
  }
  for (auto _ : state)
    for (const InputMap& inputs : instances)
      benchmark::DoNotOptimize(run_procedure("wagner_whitin_lot_sizing", inputs));
  state.counters["time_per_request"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WagnerWhitinRandom52)->Unit(benchmark::kMillisecond);

void BM_NewsvendorDiscrete50(benchmark::State& state) {
  InputVector values, probs;
  for (int i = 0; i < 50; ++i) {
    values.push_back(10.0 * (i + 1));
    probs.push_back(0.02);
  }
  const InputMap inputs{{"p", number_input(10.0)},
                        {"c", number_input(4.0)},
                        {"demands", vector_input(values)},
                        {"probs", vector_input(probs)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("newsvendor_discrete", inputs));
}
BENCHMARK(BM_NewsvendorDiscrete50);

void BM_NewsvendorNormal(benchmark::State& state) {
  const InputMap inputs{{"p", number_input(2.0)},
                        {"c", number_input(0.5)},
                        {"mu", number_input(100.0)},
                        {"sigma", number_input(20.0)},
                        {"s", number_input(0.2)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("newsvendor_normal", inputs));
}
BENCHMARK(BM_NewsvendorNormal);

}  // namespace
}  // namespace tarnek
