// Branch and bound whose relaxations stay small, and how deep its paths go:
// maximize the sum of n variables under one row sum <= k + 1/2. Every
// relaxation has the value k + 1/2, so nothing is cut by bound and the
// search walks a path as deep as k times the variables; what is measured is
// the cost of a node deep down such a path. Each run reports the nodes it
// entered (or the refusal), the work it counted and the time of the
// procedure alone and of the whole request (procedure and check).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capability/helpers.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/lp/capabilities.h"
#include "runtime/methods.h"
#include "runtime/work.h"

namespace tarnek {
namespace {

struct Diagonal {
  std::vector<double> c;
  std::vector<InputVector> A;
  std::vector<double> b;
};

Diagonal diagonal(int variables, double rhs) {
  Diagonal d;
  d.c.assign(static_cast<std::size_t>(variables), 1.0);
  d.A.push_back(InputVector(static_cast<std::size_t>(variables), 1.0));
  d.b.push_back(rhs);
  return d;
}

void forget_resolves() {
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  while (!cache.dict().entries.empty()) {
    const PyValue key = cache.dict().entries.front().key;
    (void)call_method(cache, "pop", {key});
  }
}

// The integer program keeps the relaxations of the last program it searched
// on this thread; searching another one first makes each run a cold one.
void forget_nodes() {
  const std::vector<double> one{1.0};
  const std::vector<InputVector> row{InputVector{1.0}};
  (void)integer_program({{LpSense::Maximize, one, row, one, std::nullopt}, false});
}

// The procedure alone. args: variables, k (the row's bound is k + 0.5).
void BM_DiagonalSearch(benchmark::State& state) {
  const auto variables = static_cast<int>(state.range(0));
  const double rhs = static_cast<double>(state.range(1)) + 0.5;
  const Diagonal d = diagonal(variables, rhs);
  std::int64_t nodes = -1;
  std::uint64_t work = 0;
  bool refused = false;
  std::string message;
  for (auto _ : state) {
    state.PauseTiming();
    forget_nodes();
    state.ResumeTiming();
    const std::uint64_t start = work_counter();
    Result<IntegerProgramOut> out = integer_program({{LpSense::Maximize, d.c, d.A, d.b, std::nullopt}, false});
    work = work_counter() - start;
    refused = !out;
    if (out) nodes = out->nodes;
    if (!out) message = out.error().message;
    benchmark::DoNotOptimize(out);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["work_M"] = static_cast<double>(work) / 1e6;
  if (refused) state.SetLabel(message);
}
BENCHMARK(BM_DiagonalSearch)
    ->Args({2, 100})
    ->Args({2, 220})
    ->Args({2, 225})
    ->Args({2, 300})
    ->Args({2, 400})
    ->Args({3, 40})
    ->Args({3, 60})
    ->Args({4, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The whole request as the window sends it, the check's re-solve included.
void BM_DiagonalRequest(benchmark::State& state) {
  const auto variables = static_cast<int>(state.range(0));
  std::string ones = "[", row = "[";
  for (int j = 0; j < variables; ++j) ones += j ? ", 1" : "1";
  ones += "]";
  const std::string request = R"({"key": "integer_program", "inputs": {"sense": "maximize", "c": )" + ones +
                              R"(, "A": [)" + ones + R"(], "b": [)" + std::to_string(state.range(1)) + ".5]}}";
  const JsonValue r = *parse_json(request);
  (void)model();
  bool solved = false;
  for (auto _ : state) {
    state.PauseTiming();
    forget_resolves();
    forget_nodes();
    state.ResumeTiming();
    const Answer a = answer_request(model(), r);
    solved = a.outcome == Outcome::Solved;
    benchmark::DoNotOptimize(a);
  }
  state.counters["solved"] = solved ? 1 : 0;
}
BENCHMARK(BM_DiagonalRequest)
    ->Args({2, 225})
    ->Args({2, 300})
    ->Args({3, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Searches that run long: how much work they count before they end (answered,
// at the node limit or at the budget), and at what speed, in nanoseconds per
// unit of work: what the budget's two seconds are calibrated on.
struct Runaway {
  const char* name;
  bool maximize;
  std::vector<double> c;
  std::vector<InputVector> A;
  std::vector<double> b;
  const char* relations;
};

// Twelve variables and twelve rows of the given coefficients from a fixed
// sequence: `digits` decimal places each.
Runaway dense(const char* name, int digits, std::uint32_t seed) {
  std::uint32_t state = seed;
  const auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
  };
  double scale = 1.0;
  for (int k = 0; k < digits; ++k) scale *= 10.0;
  const auto coefficient = [&] { return (1 + next(static_cast<int>(9 * scale))) / scale; };
  Runaway r{name, true, {}, {}, {}, nullptr};
  for (int j = 0; j < 12; ++j) r.c.push_back(coefficient());
  for (int i = 0; i < 12; ++i) {
    InputVector row;
    for (int j = 0; j < 12; ++j) row.push_back(coefficient());
    r.A.push_back(row);
    r.b.push_back(40.0 + next(61) + 0.5);
  }
  return r;
}

std::vector<Runaway> runaways() {
  std::vector<Runaway> out;
  out.push_back({"8x5 equations",
                 false,
                 {4, 0, 5, 0, 4, 3, 5, 5},
                 {{-3, -1, -4, -2, 5, 2, -1, -3},
                  {3, -4, 5, -1, 5, -5, 4, 1},
                  {-1, -4, -3, -4, 3, -3, 5, 5},
                  {4, -4, -1, 3, -2, -4, 4, -2},
                  {0, -5, -5, 3, -5, 5, 1, 3}},
                 {-8, -15, -17, -4, -2},
                 ">=,=,=,=,="});
  // The same rows scaled by 1e-300 and 1e300 in turn: the same search in
  // numbers of a thousand bits.
  Runaway wide = out.back();
  wide.name = "8x5 equations in 1e-300s and 1e300s";
  for (std::size_t i = 0; i < wide.A.size(); ++i) {
    const double scale = i % 2 == 0 ? 1e-300 : 1e300;
    for (double& a : wide.A[i]) a *= scale;
    wide.b[i] *= scale;
  }
  out.push_back(wide);
  out.push_back({"2x - 2y = 1 in 1e-300s", false, {1, 0}, {{2e-300, -2e-300}}, {1e-300}, "="});
  out.push_back(dense("12x12 one decimal", 1, 7));
  out.push_back(dense("12x12 three decimals", 3, 11));
  out.push_back(dense("12x12 six decimals", 6, 13));
  Runaway deep = dense("12x12 whole, b near 1000", 0, 19);
  for (double& bi : deep.b) bi += 960;
  out.push_back(deep);
  return out;
}

void BM_RunawaySearch(benchmark::State& state) {
  const Runaway r = runaways()[static_cast<std::size_t>(state.range(0))];
  std::int64_t nodes = -1;
  std::uint64_t work = 0;
  double seconds = 0.0;
  std::string message;
  for (auto _ : state) {
    forget_nodes();
    const std::uint64_t start = work_counter();
    const auto begun = std::chrono::steady_clock::now();
    const std::optional<std::string_view> relations =
        r.relations ? std::optional<std::string_view>(r.relations) : std::nullopt;
    Result<IntegerProgramOut> out =
        integer_program({{r.maximize ? LpSense::Maximize : LpSense::Minimize, r.c, r.A, r.b, relations}, false});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    work = work_counter() - start;
    nodes = out ? out->nodes : -1;
    message = out ? "answered" : out.error().message;
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(std::string(r.name) + ": " + message);
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["work_M"] = static_cast<double>(work) / 1e6;
  state.counters["ns_per_work"] = work ? seconds * 1e9 / static_cast<double>(work) : 0.0;
}
BENCHMARK(BM_RunawaySearch)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarnek
