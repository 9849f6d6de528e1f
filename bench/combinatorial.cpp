// The combinatorial capabilities with their checks at the largest inputs the
// pack admits, and at the states and branches that make each search work
// hardest: 40 knapsack items, the 0/1 search's 2^20 states, capacity 100000,
// 18 sets, 15 facilities, 30 and 14 nodes, 14 items.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "procedures/combinatorial/capabilities.h"
#include "runtime/function.h"
#include "runtime/subscript.h"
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
  double decimal() { return 0.25 * (1 + next(100)); }
};

PyValue floats(const std::vector<double>& xs) {
  std::vector<PyValue> items(xs.begin(), xs.end());
  return new_list_value(std::move(items));
}

using Check = PyResult (*)(const PyValue&, const PyValue&);

// One procedure call and its check per iteration.
template <class Run>
void solve_and_check(benchmark::State& state, Run run, Check check, const PyValue& inputs) {
  for (auto _ : state) {
    PyResult r = run();
    if (!r) {
      state.SkipWithError(r.error().message.c_str());
      return;
    }
    PyResult residual = check(inputs, *r);
    if (!residual || !(residual->get_float() <= 1e-9)) {
      state.SkipWithError("the check failed");
      return;
    }
    benchmark::DoNotOptimize(residual);
  }
}

// A check that is a function value, called with the reported 1-based
// numbers made 0-based, as the answer function calls it.
PyResult call_check(PyValue (*check)(const PyValue&, const PyValue&), const PyValue& inputs, const PyValue& result,
                    const char* key) {
  PY_TRY(reported, get_item(result, key));
  std::vector<PyValue> chosen;
  for (const PyValue& k : reported.items()) chosen.emplace_back(k.get_int() - 1);
  return call_value(check(inputs, result), {new_list_value(std::move(chosen))});
}

void BM_Knapsack01WorkedExample(benchmark::State& state) {
  const PyValue v = floats({60, 100, 120}), w = floats({10, 20, 30});
  const PyValue inputs = dict_of({{"values", v}, {"weights", w}, {"capacity", 50.0}});
  solve_and_check(
      state, [&] { return knapsack_01(v, w, 50.0); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01WorkedExample)->Unit(benchmark::kMicrosecond);

// Every worked example with its check: each well under a millisecond.
void BM_WorkedExamples(benchmark::State& state) {
  const PyValue ab = new_list_value(
      {tuple_of({"A", "B"}), tuple_of({"A", "C"}), tuple_of({"A", "D"}), tuple_of({"B", "C"}), tuple_of({"D", "E"})});
  const PyValue triangle =
      new_list_value({tuple_of({"A", "B"}), tuple_of({"B", "C"}), tuple_of({"C", "A"}), tuple_of({"C", "D"})});
  const PyValue sets =
      new_list_value({floats({1, 1, 0, 0}), floats({0, 1, 1, 0}), floats({0, 0, 1, 1}), floats({1, 0, 0, 1})});
  const PyValue cost = new_list_value({floats({3, 8, 6, 9}), floats({7, 2, 4, 3}), floats({5, 6, 2, 8})});
  const PyValue set_inputs = dict_of({{"sets", sets}, {"costs", floats({3, 2, 3, 2})}});
  const PyValue facility_inputs = dict_of({{"fixed", floats({10, 15, 12})}, {"cost", cost}});
  const PyValue unbounded_inputs =
      dict_of({{"values", floats({10, 40, 50, 70})}, {"weights", floats({1, 3, 4, 5})}, {"capacity", 8.0}});
  const PyValue bins_inputs = dict_of({{"sizes", floats({4, 8, 1, 4, 2, 1})}, {"capacity", 10.0}});
  const int which = static_cast<int>(state.range(0));
  switch (which) {
    case 0:
      solve_and_check(
          state,
          [&] {
            return knapsack_unbounded(floats({10, 40, 50, 70}), floats({1, 3, 4, 5}), 8.0);
          },
          check_knapsack_unbounded, unbounded_inputs);
      break;
    case 1:
      solve_and_check(
          state,
          [&] {
            return set_cover(sets, floats({3, 2, 3, 2}));
          },
          [](const PyValue& in, const PyValue& r) { return call_check(check_set_cover, in, r, "sets_example"); },
          set_inputs);
      break;
    case 2:
      solve_and_check(
          state,
          [&] {
            return facility_location(floats({10, 15, 12}), cost);
          },
          [](const PyValue& in, const PyValue& r) {
            return call_check(check_facility_location, in, r, "open_example");
          },
          facility_inputs);
      break;
    case 3:
      solve_and_check(
          state, [&] { return minimum_vertex_cover(ab); }, check_minimum_vertex_cover, dict_of({{"edges", ab}}));
      break;
    case 4:
      solve_and_check(
          state, [&] { return graph_coloring(triangle); }, check_graph_coloring, dict_of({{"edges", triangle}}));
      break;
    default:
      solve_and_check(
          state,
          [&] {
            return bin_packing(floats({4, 8, 1, 4, 2, 1}), 10.0);
          },
          check_bin_packing, bins_inputs);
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
  const PyValue values = floats(v), weights = floats(w);
  const double capacity = 0.5 * total;
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", capacity}});
  solve_and_check(
      state, [&] { return knapsack_01(values, weights, capacity); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01FortyDecimalItems)->Unit(benchmark::kMillisecond);

// Values and weights 1, 2, 4, ..., 2^19 and capacity 2^20: every subset's
// weight differs, so the search keeps 2^20 states, the most it keeps.
void BM_Knapsack01MostStates(benchmark::State& state) {
  std::vector<double> p;
  for (int k = 0; k < 20; ++k) p.push_back(static_cast<double>(1 << k));
  const PyValue values = floats(p), weights = floats(p);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 1048576.0}});
  solve_and_check(
      state, [&] { return knapsack_01(values, weights, 1048576.0); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01MostStates)->Unit(benchmark::kMillisecond);

// The same 2^20 states carried through 3 more items of weight 1 and value
// 0, each of which doubles the merge and is then pruned away: the longest
// the 0/1 search runs below its limits (a fourth such item is refused).
void BM_Knapsack01MostStatesLongest(benchmark::State& state) {
  std::vector<double> v, w;
  for (int k = 0; k < 20; ++k) {
    v.push_back(static_cast<double>(1 << k));
    w.push_back(static_cast<double>(1 << k));
  }
  for (int k = 0; k < 3; ++k) {
    v.push_back(0.0);
    w.push_back(1.0);
  }
  const PyValue values = floats(v), weights = floats(w);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 1048576.0}});
  solve_and_check(
      state, [&] { return knapsack_01(values, weights, 1048576.0); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01MostStatesLongest)->Unit(benchmark::kMillisecond);

// The same 2^17 wide states through 3 more items of weight 1 and value 0.
void BM_Knapsack01MostWideStatesLongest(benchmark::State& state) {
  std::vector<double> v, w;
  for (int k = 0; k < 17; ++k) {
    v.push_back(static_cast<double>(1 << k) * 1e300);
    w.push_back(static_cast<double>(1 << k));
  }
  for (int k = 0; k < 3; ++k) {
    v.push_back(0.0);
    w.push_back(1.0);
  }
  const PyValue values = floats(v), weights = floats(w);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 131072.0}});
  solve_and_check(
      state, [&] { return knapsack_01(values, weights, 131072.0); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01MostWideStatesLongest)->Unit(benchmark::kMillisecond);

// The same with values past 2^62, held as GMP integers: 2^17 states.
void BM_Knapsack01MostWideStates(benchmark::State& state) {
  std::vector<double> v, w;
  for (int k = 0; k < 17; ++k) {
    v.push_back(static_cast<double>(1 << k) * 1e300);
    w.push_back(static_cast<double>(1 << k));
  }
  const PyValue values = floats(v), weights = floats(w);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 131072.0}});
  solve_and_check(
      state, [&] { return knapsack_01(values, weights, 131072.0); }, check_knapsack_01, inputs);
}
BENCHMARK(BM_Knapsack01MostWideStates)->Unit(benchmark::kMillisecond);

// 40 item types, capacity 100000: 4,000,000 steps of the programme.
void BM_KnapsackUnboundedLargest(benchmark::State& state) {
  Sequence seq;
  std::vector<double> v, w;
  for (int i = 0; i < 40; ++i) {
    v.push_back(seq.decimal());
    w.push_back(1 + seq.next(50));
  }
  const PyValue values = floats(v), weights = floats(w);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 100000.0}});
  solve_and_check(
      state, [&] { return knapsack_unbounded(values, weights, 100000.0); }, check_knapsack_unbounded, inputs);
}
BENCHMARK(BM_KnapsackUnboundedLargest)->Unit(benchmark::kMillisecond);

// The same with values past 2^62 (GMP integers).
void BM_KnapsackUnboundedLargestWide(benchmark::State& state) {
  Sequence seq;
  std::vector<double> v, w;
  for (int i = 0; i < 40; ++i) {
    v.push_back(seq.decimal() * 1e300);
    w.push_back(1 + seq.next(50));
  }
  const PyValue values = floats(v), weights = floats(w);
  const PyValue inputs = dict_of({{"values", values}, {"weights", weights}, {"capacity", 100000.0}});
  solve_and_check(
      state, [&] { return knapsack_unbounded(values, weights, 100000.0); }, check_knapsack_unbounded, inputs);
}
BENCHMARK(BM_KnapsackUnboundedLargestWide)->Unit(benchmark::kMillisecond);

// 18 sets over 60 elements, each element in about a third of the sets (and
// in set j % 18 at least): all 2^18 choices.
void BM_SetCoverEighteenSets(benchmark::State& state) {
  Sequence seq;
  std::vector<PyValue> rows;
  std::vector<double> c;
  for (int i = 0; i < 18; ++i) {
    std::vector<double> row;
    for (int j = 0; j < 60; ++j) row.push_back(seq.next(3) == 0 || j % 18 == i ? 1.0 : 0.0);
    rows.push_back(floats(row));
    c.push_back(seq.decimal());
  }
  const PyValue sets = new_list_value(rows), costs = floats(c);
  const PyValue inputs = dict_of({{"sets", sets}, {"costs", costs}});
  solve_and_check(
      state, [&] { return set_cover(sets, costs); },
      [](const PyValue& in, const PyValue& r) { return call_check(check_set_cover, in, r, "sets_example"); }, inputs);
}
BENCHMARK(BM_SetCoverEighteenSets)->Unit(benchmark::kMillisecond);

// 15 facilities and `customers` customers of decimal costs: all 2^15 - 1
// openings.
void BM_FacilityLocationFifteen(benchmark::State& state) {
  Sequence seq;
  const int customers = static_cast<int>(state.range(0));
  std::vector<PyValue> rows;
  std::vector<double> f;
  for (int i = 0; i < 15; ++i) {
    std::vector<double> row;
    for (int j = 0; j < customers; ++j) row.push_back(seq.decimal());
    rows.push_back(floats(row));
    f.push_back(10 * seq.decimal());
  }
  const PyValue cost = new_list_value(rows), fixed = floats(f);
  const PyValue inputs = dict_of({{"fixed", fixed}, {"cost", cost}});
  solve_and_check(
      state, [&] { return facility_location(fixed, cost); },
      [](const PyValue& in, const PyValue& r) { return call_check(check_facility_location, in, r, "open_example"); },
      inputs);
}
BENCHMARK(BM_FacilityLocationFifteen)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

std::string node(int i) { return "N" + std::to_string(i); }

// n nodes and m distinct random edges (a path first, so every node is used).
PyValue random_graph(int n, int m, Sequence& seq) {
  std::vector<PyValue> items;
  std::vector<std::vector<bool>> used(n, std::vector<bool>(n, false));
  const auto add = [&](int u, int v) {
    if (u == v || used[u][v]) return;
    used[u][v] = used[v][u] = true;
    items.push_back(tuple_of({node(u), node(v)}));
  };
  for (int i = 0; i + 1 < n; ++i) add(i, i + 1);
  while (static_cast<int>(items.size()) < m) add(seq.next(n), seq.next(n));
  return new_list_value(std::move(items));
}

void BM_VertexCoverThirtyNodes(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = random_graph(30, static_cast<int>(state.range(0)), seq);
  const PyValue inputs = dict_of({{"edges", edges}});
  solve_and_check(
      state, [&] { return minimum_vertex_cover(edges); }, check_minimum_vertex_cover, inputs);
}
BENCHMARK(BM_VertexCoverThirtyNodes)->Arg(45)->Arg(90)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ColoringFourteenNodes(benchmark::State& state) {
  Sequence seq;
  const PyValue edges = random_graph(14, static_cast<int>(state.range(0)), seq);
  const PyValue inputs = dict_of({{"edges", edges}});
  solve_and_check(
      state, [&] { return graph_coloring(edges); }, check_graph_coloring, inputs);
}
BENCHMARK(BM_ColoringFourteenNodes)->Arg(30)->Arg(60)->Arg(91)->Unit(benchmark::kMillisecond);

void BM_BinPackingFourteenItems(benchmark::State& state) {
  // Fourteen items of size 4 in bins of 10: no packing meets the bound, so
  // every branch below 7 bins is searched.
  const PyValue sizes = floats(std::vector<double>(14, 4.0));
  const PyValue inputs = dict_of({{"sizes", sizes}, {"capacity", 10.0}});
  solve_and_check(
      state, [&] { return bin_packing(sizes, 10.0); }, check_bin_packing, inputs);
}
BENCHMARK(BM_BinPackingFourteenItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
