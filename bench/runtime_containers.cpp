// What the container layer costs: sorting (plain and with a key function),
// compensated sums, and dict lookups by linear scan with tuple keys, the
// shape of a procedure's memo table.
#include <benchmark/benchmark.h>

#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/subscript.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

PyValue shuffled_floats(std::int64_t n) {
  std::vector<PyValue> items;
  items.reserve(static_cast<std::size_t>(n));
  std::uint64_t x = 88172645463325252ull;
  for (std::int64_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    items.emplace_back(static_cast<double>(x % 100000) / 7.0);
  }
  return new_list_value(std::move(items));
}

void BM_Sorted(benchmark::State& state) {
  const PyValue l = shuffled_floats(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(py_sorted(l));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Sorted)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oNLogN);

void BM_SortedKey(benchmark::State& state) {
  const PyValue l = shuffled_floats(state.range(0));
  const PyValue negate =
      new_function_value([](std::span<const PyValue> args) -> PyResult { return PyValue(-args[0].get_float()); });
  for (auto _ : state) benchmark::DoNotOptimize(sorted_key(l, negate));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortedKey)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oNLogN);

void BM_SumFloats(benchmark::State& state) {
  const PyValue l = shuffled_floats(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(py_sum(l));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SumFloats)->Arg(1000);

// A memo of (i, j) keys: store every key, then look each one up.
void BM_TupleKeyedDict(benchmark::State& state) {
  const std::int64_t side = state.range(0);
  for (auto _ : state) {
    PyValue memo = new_dict_value({});
    for (std::int64_t i = 0; i < side; ++i)
      for (std::int64_t j = 0; j < side; ++j) (void)set_item(memo, tuple_of({i, j}), i * j);
    for (std::int64_t i = 0; i < side; ++i)
      for (std::int64_t j = 0; j < side; ++j) benchmark::DoNotOptimize(get_item(memo, tuple_of({i, j})));
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_TupleKeyedDict)->Arg(8)->Arg(16);

}  // namespace
}  // namespace tarnek
