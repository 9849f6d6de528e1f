// The combinatorial capabilities as whole requests through the engine (the
// request read, the procedure, its check and the answer) at the largest
// inputs the pack admits, and at the states and branches that make each
// search work hardest: 40 knapsack items, the 0/1 search's 2^20 states,
// capacity 100000, 18 sets, 15 facilities, 30 and 14 nodes, 14 items.
// Nothing is kept between requests, so one instance per case serves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"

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
  double decimal() { return 0.25 * (1 + next(100)); }
};

std::string number(double x) { return format_json_float(x); }

std::string list(const std::vector<double>& xs) {
  std::string text = "[";
  for (double x : xs) text += (text.size() > 1 ? ", " : "") + number(x);
  return text + "]";
}

std::string matrix(const std::vector<std::vector<double>>& rows) {
  std::string text = "[";
  for (const std::vector<double>& row : rows) text += (text.size() > 1 ? ", " : "") + list(row);
  return text + "]";
}

JsonValue request(const std::string& key, const std::string& inputs) {
  return *parse_json(R"({"key": ")" + key + R"(", "inputs": )" + inputs + "}");
}

JsonValue knapsack(const char* key, const std::vector<double>& v, const std::vector<double>& w, double capacity) {
  return request(
      key, R"({"values": )" + list(v) + R"(, "weights": )" + list(w) + R"(, "capacity": )" + number(capacity) + "}");
}

// One request and its answer per iteration; every answer must be solved.
void answer(benchmark::State& state, const JsonValue& request) {
  model();
  for (auto _ : state) {
    const Answer a = answer_request(model(), request);
    if (a.outcome != Outcome::Solved) {
      state.SkipWithError("a request was not solved");
      return;
    }
    benchmark::DoNotOptimize(a);
  }
}

void BM_Knapsack01WorkedExample(benchmark::State& state) {
  answer(state, knapsack("knapsack_01", {60, 100, 120}, {10, 20, 30}, 50));
}
BENCHMARK(BM_Knapsack01WorkedExample)->Unit(benchmark::kMicrosecond);

// Every worked example: each well under a millisecond.
void BM_WorkedExamples(benchmark::State& state) {
  switch (state.range(0)) {
    case 0:
      answer(state, knapsack("knapsack_unbounded", {10, 40, 50, 70}, {1, 3, 4, 5}, 8));
      break;
    case 1:
      answer(state, request("set_cover", R"({"sets": [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]],
                                              "costs": [3, 2, 3, 2]})"));
      break;
    case 2:
      answer(state, request("facility_location", R"({"fixed": [10, 15, 12],
                                                      "cost": [[3, 8, 6, 9], [7, 2, 4, 3], [5, 6, 2, 8]]})"));
      break;
    case 3:
      answer(state, request("minimum_vertex_cover", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})"));
      break;
    case 4:
      answer(state, request("graph_coloring", R"({"edges": "A-B, B-C, C-A, C-D"})"));
      break;
    default:
      answer(state, request("bin_packing", R"({"sizes": [4, 8, 1, 4, 2, 1], "capacity": 10})"));
  }
}
BENCHMARK(BM_WorkedExamples)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// 40 items of decimal values and weights, capacity half their weight.
void BM_Knapsack01FortyDecimalItems(benchmark::State& state) {
  Sequence seq;
  std::vector<double> v, w;
  double total = 0;
  for (int i = 0; i < 40; ++i) {
    v.push_back(seq.decimal());
    w.push_back(seq.decimal());
    total += w.back();
  }
  answer(state, knapsack("knapsack_01", v, w, 0.5 * total));
}
BENCHMARK(BM_Knapsack01FortyDecimalItems)->Unit(benchmark::kMillisecond);

// Values and weights 1, 2, 4, ..., 2^19, then `extra` items of weight 1 and
// value 0, capacity 2^20: every subset's weight differs, so the search
// keeps 2^20 states, the most it keeps, and each extra item doubles the
// merge and is then pruned away (a fourth such item is refused). With
// `scale` 1e300 the values pass 2^62 and the search runs on GMP integers,
// 2^17 states.
std::vector<std::vector<double>> powers(int count, double scale, int extra) {
  std::vector<double> v, w;
  for (int k = 0; k < count; ++k) {
    v.push_back(static_cast<double>(1 << k) * scale);
    w.push_back(static_cast<double>(1 << k));
  }
  for (int k = 0; k < extra; ++k) {
    v.push_back(0.0);
    w.push_back(1.0);
  }
  return {v, w};
}

void BM_Knapsack01MostStates(benchmark::State& state) {
  const auto p = powers(20, 1, 0);
  answer(state, knapsack("knapsack_01", p[0], p[1], 1048576));
}
BENCHMARK(BM_Knapsack01MostStates)->Unit(benchmark::kMillisecond);

void BM_Knapsack01MostStatesLongest(benchmark::State& state) {
  const auto p = powers(20, 1, 3);
  answer(state, knapsack("knapsack_01", p[0], p[1], 1048576));
}
BENCHMARK(BM_Knapsack01MostStatesLongest)->Unit(benchmark::kMillisecond);

void BM_Knapsack01MostWideStatesLongest(benchmark::State& state) {
  const auto p = powers(17, 1e300, 3);
  answer(state, knapsack("knapsack_01", p[0], p[1], 131072));
}
BENCHMARK(BM_Knapsack01MostWideStatesLongest)->Unit(benchmark::kMillisecond);

void BM_Knapsack01MostWideStates(benchmark::State& state) {
  const auto p = powers(17, 1e300, 0);
  answer(state, knapsack("knapsack_01", p[0], p[1], 131072));
}
BENCHMARK(BM_Knapsack01MostWideStates)->Unit(benchmark::kMillisecond);

// 40 item types, capacity 100000: 4,000,000 steps of the programme; with
// `scale` 1e300 on GMP integers.
void unbounded_largest(benchmark::State& state, double scale) {
  Sequence seq;
  std::vector<double> v, w;
  for (int i = 0; i < 40; ++i) {
    v.push_back(seq.decimal() * scale);
    w.push_back(1 + seq.next(50));
  }
  answer(state, knapsack("knapsack_unbounded", v, w, 100000));
}
void BM_KnapsackUnboundedLargest(benchmark::State& state) { unbounded_largest(state, 1); }
BENCHMARK(BM_KnapsackUnboundedLargest)->Unit(benchmark::kMillisecond);
void BM_KnapsackUnboundedLargestWide(benchmark::State& state) { unbounded_largest(state, 1e300); }
BENCHMARK(BM_KnapsackUnboundedLargestWide)->Unit(benchmark::kMillisecond);

// 18 sets over 60 elements, each element in about a third of the sets (and
// in set j % 18 at least): all 2^18 choices.
void BM_SetCoverEighteenSets(benchmark::State& state) {
  Sequence seq;
  std::vector<std::vector<double>> rows;
  std::vector<double> c;
  for (int i = 0; i < 18; ++i) {
    std::vector<double> row;
    for (int j = 0; j < 60; ++j) row.push_back(seq.next(3) == 0 || j % 18 == i ? 1.0 : 0.0);
    rows.push_back(row);
    c.push_back(seq.decimal());
  }
  answer(state, request("set_cover", R"({"sets": )" + matrix(rows) + R"(, "costs": )" + list(c) + "}"));
}
BENCHMARK(BM_SetCoverEighteenSets)->Unit(benchmark::kMillisecond);

// 15 facilities and `customers` customers of decimal costs: all 2^15 - 1
// openings.
void BM_FacilityLocationFifteen(benchmark::State& state) {
  Sequence seq;
  const int customers = static_cast<int>(state.range(0));
  std::vector<std::vector<double>> rows;
  std::vector<double> f;
  for (int i = 0; i < 15; ++i) {
    std::vector<double> row;
    for (int j = 0; j < customers; ++j) row.push_back(seq.decimal());
    rows.push_back(row);
    f.push_back(10 * seq.decimal());
  }
  answer(state, request("facility_location", R"({"fixed": )" + list(f) + R"(, "cost": )" + matrix(rows) + "}"));
}
BENCHMARK(BM_FacilityLocationFifteen)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

std::string node(int i) { return "N" + std::to_string(i); }

// n nodes and m distinct random edges (a path first, so every node is used).
JsonValue random_graph(const char* key, int n, int m) {
  Sequence seq;
  std::string text;
  int count = 0;
  std::vector<std::vector<bool>> used(n, std::vector<bool>(n, false));
  const auto add = [&](int u, int v) {
    if (u == v || used[u][v]) return;
    used[u][v] = used[v][u] = true;
    text += (count++ ? ", " : "") + node(u) + "-" + node(v);
  };
  for (int i = 0; i + 1 < n; ++i) add(i, i + 1);
  while (count < m) add(seq.next(n), seq.next(n));
  return request(key, R"({"edges": ")" + text + R"("})");
}

void BM_VertexCoverThirtyNodes(benchmark::State& state) {
  answer(state, random_graph("minimum_vertex_cover", 30, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_VertexCoverThirtyNodes)->Arg(45)->Arg(90)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ColoringFourteenNodes(benchmark::State& state) {
  answer(state, random_graph("graph_coloring", 14, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ColoringFourteenNodes)->Arg(30)->Arg(60)->Arg(91)->Unit(benchmark::kMillisecond);

// Fourteen items of size 4 in bins of 10: no packing meets the bound, so
// every branch below 7 bins is searched.
void BM_BinPackingFourteenItems(benchmark::State& state) {
  answer(state, request("bin_packing", R"({"sizes": )" + list(std::vector<double>(14, 4.0)) + R"(, "capacity": 10})"));
}
BENCHMARK(BM_BinPackingFourteenItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
