// Assignment, transportation and minimum-cost flow with their checks, at the
// worked examples and at the largest inputs the pack allows: 12 x 12
// assignments, 60 routes (6 sources x 10 destinations) and 60 arcs among 12
// nodes, each solved exactly with the uniqueness certificate.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "model/dispatch.h"

namespace tarnek {
namespace {

// A deterministic spread of whole numbers 1..modulus.
double spread(std::size_t k, std::size_t modulus) { return static_cast<double>((k * 37 + 11) % modulus + 1); }

void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  for (auto _ : state) {
    const ProcAnswer answer = run_procedure(key, inputs);
    const auto* outputs = std::get_if<ProcOutputs>(&answer);
    if (outputs == nullptr || !(outputs->residual <= 1e-9)) state.SkipWithError("not certified");
    benchmark::DoNotOptimize(answer);
  }
}

void BM_AssignmentWorked(benchmark::State& state) {
  run(state, "assignment_min_cost", {{"C", matrix_input({{9, 2, 7}, {6, 4, 3}, {5, 8, 1}})}});
}
BENCHMARK(BM_AssignmentWorked)->Unit(benchmark::kMicrosecond);

// 12 x 12: random costs (one optimum, so every row's cell is forbidden in
// turn: 13 solves), and all ties (stops at the first tie).
void BM_Assignment12(benchmark::State& state) {
  InputMatrix C(12, std::vector<double>(12, 1.0));
  if (state.range(0) != 0)
    for (std::size_t i = 0; i < 12; ++i)
      for (std::size_t j = 0; j < 12; ++j) C[i][j] = spread(i * 12 + j, 97);
  run(state, "assignment_max_profit", {{"C", matrix_input(C)}});
}
BENCHMARK(BM_Assignment12)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TransportationWorked(benchmark::State& state) {
  run(state, "transportation_problem",
      {{"supply", vector_input({20, 30})},
       {"demand", vector_input({10, 25, 15})},
       {"cost", matrix_input({{2, 3, 1}, {5, 4, 8}})}});
}
BENCHMARK(BM_TransportationWorked)->Unit(benchmark::kMicrosecond);

void BM_Transportation60(benchmark::State& state) {
  InputVector supply, demand;
  InputMatrix cost(6, std::vector<double>(10));
  for (std::size_t i = 0; i < 6; ++i) supply.push_back(20 + spread(i, 30));
  for (std::size_t j = 0; j < 10; ++j) demand.push_back(5 + spread(j + 7, 13));
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 10; ++j) cost[i][j] = spread(i * 10 + j, 19);
  run(state, "transportation_problem",
      {{"supply", vector_input(supply)}, {"demand", vector_input(demand)}, {"cost", matrix_input(cost)}});
}
BENCHMARK(BM_Transportation60)->Unit(benchmark::kMillisecond);

void BM_MinCostFlowWorked(benchmark::State& state) {
  run(state, "min_cost_flow",
      {{"capacity", matrix_input({{0, 10, 5}, {0, 0, 10}, {0, 0, 0}})},
       {"cost", matrix_input({{0, 1, 4}, {0, 0, 2}, {0, 0, 0}})},
       {"supply", vector_input({8, 0, -8})}});
}
BENCHMARK(BM_MinCostFlowWorked)->Unit(benchmark::kMicrosecond);

// 12 nodes and 60 arcs (72 rows): the first 60 off-diagonal cells in a
// scrambled order, four supply and four demand nodes.
void BM_MinCostFlow60(benchmark::State& state) {
  InputMatrix capacity(12, std::vector<double>(12, 0.0)), cost(12, std::vector<double>(12, 0.0));
  std::size_t arcs = 0;
  for (std::size_t k = 0; arcs < 60; ++k) {
    const std::size_t cell = (k * 53 + 5) % 144, i = cell / 12, j = cell % 12;
    if (i == j || capacity[i][j] != 0) continue;
    capacity[i][j] = 4 + spread(k, 12);
    cost[i][j] = spread(k + 3, 9);
    ++arcs;
  }
  const InputVector supply{9, 7, 0, 5, 0, -6, 0, -8, 3, 0, -4, -6};
  run(state, "min_cost_flow",
      {{"capacity", matrix_input(capacity)}, {"cost", matrix_input(cost)}, {"supply", vector_input(supply)}});
}
BENCHMARK(BM_MinCostFlow60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
