// What the value layer costs: int, float and Fraction arithmetic on PyValue,
// with the raw C++ loop alongside for scale.
#include <benchmark/benchmark.h>

#include "runtime/bignum.h"
#include "runtime/fraction.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

constexpr int kTerms = 1000;

void BM_IntSumRaw(benchmark::State& state) {
  for (auto _ : state) {
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < kTerms; ++i) {
      benchmark::DoNotOptimize(i);
      total += i * 3;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kTerms);
}
BENCHMARK(BM_IntSumRaw);

// total = total + i * 3 for ints.
void BM_IntSum(benchmark::State& state) {
  for (auto _ : state) {
    PyValue total = 0;
    for (std::int64_t i = 0; i < kTerms; ++i) {
      total = *py_add(total, *py_mul(PyValue(i), 3));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kTerms);
}
BENCHMARK(BM_IntSum);

// Products past 64 bits: the big-integer path and its normalisation.
void BM_BigIntProduct(benchmark::State& state) {
  const PyValue base = *py_pow(3, 45);
  for (auto _ : state) {
    PyValue total = 1;
    for (int i = 0; i < 20; ++i) total = *py_mul(total, base);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_BigIntProduct);

// total = total + x * 0.5 for floats, and a comparison per step.
void BM_FloatSum(benchmark::State& state) {
  for (auto _ : state) {
    PyValue total = 0.0;
    PyValue x = 1.25;
    for (int i = 0; i < kTerms; ++i) {
      total = *py_add(total, *py_mul(x, 0.5));
      benchmark::DoNotOptimize(*py_lt(total, x));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kTerms);
}
BENCHMARK(BM_FloatSum);

// Mixed int and float, as procedures often write it.
void BM_MixedIntFloat(benchmark::State& state) {
  for (auto _ : state) {
    PyValue total = 0;
    for (int i = 0; i < kTerms; ++i) total = *py_add(total, *py_truediv(i, 7));
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kTerms);
}
BENCHMARK(BM_MixedIntFloat);

// The exact row operations of a simplex pivot: a - f * b on Fractions.
void BM_FractionRowUpdate(benchmark::State& state) {
  std::vector<PyValue> row, pivot;
  for (int j = 0; j < 16; ++j) {
    row.push_back(*Fraction(j + 1, 7));
    pivot.push_back(*Fraction(2 * j + 3, 11));
  }
  const PyValue factor = *Fraction(5, 13);
  for (auto _ : state) {
    std::vector<PyValue> out(row.size());
    for (std::size_t j = 0; j < row.size(); ++j) {
      out[j] = *py_sub(row[j], *py_mul(factor, pivot[j]));
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_FractionRowUpdate);

// Harmonic sum 1/1 + ... + 1/n in exact Fractions: denominators grow.
void BM_FractionHarmonic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    PyValue total = *Fraction(0);
    for (int k = 1; k <= n; ++k) total = *py_add(total, *Fraction(1, k));
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FractionHarmonic)->Arg(50)->Arg(200);

// Comparisons of Fractions with ints (the ratio tests of exact algorithms).
void BM_FractionCompare(benchmark::State& state) {
  const PyValue q = *Fraction(355, 113);
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kTerms; ++i) hits += value_truthy(*py_lt(q, i & 7));
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kTerms);
}
BENCHMARK(BM_FractionCompare);

// Equality scans, as dict and set lookups do them.
void BM_DictLookupScan(benchmark::State& state) {
  std::vector<DictEntry> entries;
  for (int i = 0; i < 32; ++i) entries.push_back({PyValue("key" + std::to_string(i)), i});
  const PyValue d = new_dict_value(std::move(entries));
  const PyValue key = "key31";
  for (auto _ : state) {
    std::int64_t found = -1;
    for (const DictEntry& e : d.dict().entries) {
      if (value_equal(e.key, key)) {
        found = e.value.get_int();
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_DictLookupScan);

}  // namespace
}  // namespace tarnek
