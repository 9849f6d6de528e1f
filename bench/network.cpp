// The network capabilities with their checks at the largest inputs the pack
// admits: 300 edges (200 for the shortest paths, 120 for the weighted
// matching), 40 nodes for all pairs, 16 nodes for the matching, 11 cities.
// Weights are decimals, so the exact rationals carry denominators as on
// real input.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capability/helpers.h"
#include "procedures/network/capabilities.h"
#include "runtime/methods.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

// A fixed linear congruential sequence.
struct Sequence {
  std::uint32_t state = 12345;
  int next(int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
  }
  // 0.25 .. 25 in steps of 0.25.
  double weight() { return 0.25 * (1 + next(100)); }
};

std::string name(int i) { return "N" + std::to_string(i); }

PyValue edge(int u, int v, double w) { return tuple_of({name(u), name(v), w}); }

// A ring through n nodes (so every node reaches every other either way),
// then random edges up to m.
PyValue ring_and_random(int n, int m, Sequence& seq) {
  std::vector<PyValue> items;
  for (int i = 0; i < n; ++i) items.push_back(edge(i, (i + 1) % n, seq.weight()));
  while (static_cast<int>(items.size()) < m) items.push_back(edge(seq.next(n), seq.next(n), seq.weight()));
  return new_list_value(std::move(items));
}

// A path of m edges listed from its far end, so that a pass over the edges
// in order advances Bellman-Ford by one edge only.
PyValue reversed_path(int m, Sequence& seq) {
  std::vector<PyValue> items;
  for (int i = m - 1; i >= 0; --i) items.push_back(edge(i, i + 1, seq.weight()));
  return new_list_value(std::move(items));
}

void run(benchmark::State& state, PyResult (*procedure)(PyValue), PyResult (*check)(const PyValue&, const PyValue&),
         const PyValue& inputs, const PyValue& argument) {
  for (auto _ : state) {
    PyResult r = procedure(argument);
    if (!r) {
      state.SkipWithError(r.error().message.c_str());
      return;
    }
    PyResult residual = check(inputs, *r);
    if (!residual || !(residual->get_float() <= 1e-9)) state.SkipWithError("the check failed");
    benchmark::DoNotOptimize(residual);
  }
}

void BM_ShortestPath(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = reversed_path(200, seq);
  const PyValue inputs = dict_of({{"edges", edges}, {"source", "N0"}, {"target", "N200"}, {"directed", false}});
  for (auto _ : state) {
    PyResult r = shortest_path(edges, "N0", "N200", false);
    PyResult residual = r ? check_shortest_path(inputs, *r) : r;
    if (!residual || !(residual->get_float() <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_ShortestPath)->Unit(benchmark::kMillisecond);

void BM_BellmanFord(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = reversed_path(200, seq);
  const PyValue inputs = dict_of({{"edges", edges}, {"source", "N0"}, {"target", "N200"}});
  for (auto _ : state) {
    PyResult r = bellman_ford_shortest_path(edges, "N0", "N200");
    PyResult residual = r ? check_bellman_ford_shortest_path(inputs, *r) : r;
    if (!residual || !(residual->get_float() <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_BellmanFord)->Unit(benchmark::kMillisecond);

void BM_AllPairs(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = ring_and_random(40, 300, seq);
  InputMap inputs;
  InputEdges typed;
  for (const PyValue& e : edges.items())
    typed.push_back({std::string(e.items()[0].str()), std::string(e.items()[1].str()), e.items()[2].get_float()});
  inputs.emplace("edges", edges_input(typed));
  inputs.emplace("directed", boolean_input(state.range(0) != 0));
  for (auto _ : state) {
    ProcAnswer a = answer_all_pairs_shortest_paths(all_pairs_shortest_paths(edges, state.range(0) != 0), inputs);
    const ProcOutputs* out = std::get_if<ProcOutputs>(&a);
    if (out == nullptr || !(out->residual <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_AllPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MinimumSpanningTree(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = ring_and_random(150, 300, seq);
  run(state, minimum_spanning_tree, check_minimum_spanning_tree, dict_of({{"edges", edges}}), edges);
}
BENCHMARK(BM_MinimumSpanningTree)->Unit(benchmark::kMillisecond);

void BM_MaxFlow(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = ring_and_random(static_cast<int>(state.range(0)), 300, seq);
  const PyValue inputs = dict_of({{"edges", edges}, {"source", "N0"}, {"target", "N1"}});
  for (auto _ : state) {
    PyResult r = max_flow(edges, "N0", "N1");
    PyResult residual = r ? check_max_flow(inputs, *r) : r;
    if (!residual || !(residual->get_float() <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_MaxFlow)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_MaxWeightMatching(benchmark::State& state) {
  // Every pair of 16 nodes: 120 edges.
  Sequence seq;
  std::vector<PyValue> items;
  for (int i = 0; i < 16; ++i)
    for (int j = i + 1; j < 16; ++j) items.push_back(edge(i, j, seq.weight()));
  const PyValue edges = new_list_value(std::move(items));
  run(state, max_weight_matching, check_max_weight_matching, dict_of({{"edges", edges}}), edges);
}
BENCHMARK(BM_MaxWeightMatching)->Unit(benchmark::kMillisecond);

void BM_BipartiteMatching(benchmark::State& state) {
  Sequence seq;
  std::vector<PyValue> items;
  for (int k = 0; k < 300; ++k)
    items.push_back(tuple_of({"L" + std::to_string(seq.next(150)), "R" + std::to_string(seq.next(150))}));
  const PyValue edges = new_list_value(std::move(items));
  const PyValue inputs = dict_of({{"edges", edges}});
  for (auto _ : state) {
    PyResult r = bipartite_matching(edges);
    if (!r || !(check_bipartite_matching(inputs, *r) <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_BipartiteMatching)->Unit(benchmark::kMillisecond);

void BM_TravelingSalesman(benchmark::State& state) {
  // Eleven cities; the check's store is emptied every time, so it solves
  // again as on a thread's first look at the matrix.
  Sequence seq;
  std::vector<PyValue> rows;
  for (int i = 0; i < 11; ++i) {
    std::vector<PyValue> row;
    for (int j = 0; j < 11; ++j) row.emplace_back(i == j ? 0.0 : seq.weight());
    rows.push_back(new_list_value(std::move(row)));
  }
  const PyValue D = new_list_value(std::move(rows));
  const PyValue inputs = dict_of({{"D", D}});
  for (auto _ : state) {
    static_cast<void>(call_method(module_global(ModuleGlobal::TravelingSalesmanMemo), "clear"));
    PyResult r = traveling_salesman(D);
    PyResult residual = r ? check_traveling_salesman(inputs, *r) : r;
    if (!residual || !(residual->get_float() <= 1e-9)) state.SkipWithError("not solved");
  }
}
BENCHMARK(BM_TravelingSalesman)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
