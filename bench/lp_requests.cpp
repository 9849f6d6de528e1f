// Whole requests of the linear and integer programs as the desktop sends
// them (procedure and check): 12-variable knapsacks as integer programs,
// an 8 x 5 program whose search runs to its limit, and dense 12 x 12 linear
// programs. The random instances come from a fixed seed, so every run
// measures the same problems.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capability/helpers.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "runtime/methods.h"

namespace tarnek {
namespace {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  // An integer in [lo, hi].
  int between(int lo, int hi) {
    state_ = state_ * 1103515245u + 12345u;
    return lo + static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::uint32_t state_;
};

std::string list_text(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t k = 0; k < items.size(); ++k) out += (k ? ", " : "") + items[k];
  return out + "]";
}

JsonValue request(const std::string& key, const std::string& inputs) {
  return *parse_json(R"({"key": ")" + key + R"(", "inputs": )" + inputs + "}");
}

// The integer-program check keeps its re-solves per thread; a benchmark that
// repeats a request must not read them back.
void forget_resolves() {
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  while (!cache.dict().entries.empty()) {
    const PyValue key = cache.dict().entries.front().key;
    (void)call_method(cache, "pop", {key});
  }
}

void answer_all(benchmark::State& state, const std::vector<JsonValue>& requests, bool integer) {
  std::size_t solved = 0, answered = 0;
  for (auto _ : state) {
    for (const JsonValue& r : requests) {
      if (integer) forget_resolves();
      const Answer a = answer_request(model(), r);
      solved += a.outcome == Outcome::Solved ? 1 : 0;
      ++answered;
    }
  }
  state.counters["solved_share"] = answered ? static_cast<double>(solved) / static_cast<double>(answered) : 0.0;
  state.counters["time_per_request"] =
      benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Maximise v·x over 12 general-integer variables under one weight row:
// values and weights 10 .. 99, a capacity of a quarter of the total weight.
std::vector<JsonValue> knapsacks() {
  std::vector<JsonValue> out;
  Random random(20240611);
  for (int instance = 0; instance < 16; ++instance) {
    std::vector<std::string> values, weights;
    int total = 0;
    for (int j = 0; j < 12; ++j) {
      values.push_back(std::to_string(random.between(10, 99)));
      const int w = random.between(10, 99);
      total += w;
      weights.push_back(std::to_string(w));
    }
    out.push_back(request("integer_program", R"({"sense": "maximize", "c": )" + list_text(values) + R"(, "A": [)" +
                                                 list_text(weights) + R"(], "b": [)" + std::to_string(total / 4) +
                                                 "]}"));
  }
  return out;
}

void BM_KnapsackIntegerProgram(benchmark::State& state) { answer_all(state, knapsacks(), true); }
BENCHMARK(BM_KnapsackIntegerProgram)->Unit(benchmark::kMillisecond);

// Eight variables, five rows of which four are equations: the search runs
// into its limit.
void BM_Program8x5(benchmark::State& state) {
  answer_all(
      state,
      {request(
          "integer_program",
          R"({"sense": "minimize", "c": [4, 0, 5, 0, 4, 3, 5, 5],)"
          R"( "A": "-3 -1 -4 -2 5 2 -1 -3; 3 -4 5 -1 5 -5 4 1; -1 -4 -3 -4 3 -3 5 5; 4 -4 -1 3 -2 -4 4 -2; 0 -5 -5 3 -5 5 1 3",)"
          R"( "b": [-8, -15, -17, -4, -2], "relations": ">=,=,=,=,="})")},
      true);
}
BENCHMARK(BM_Program8x5)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twelve variables and twelve "<=" rows, every coefficient one of 0.5 .. 10
// in steps of 0.5, right-hand sides 40 .. 100: bounded and feasible.
std::vector<JsonValue> dense_programs() {
  std::vector<JsonValue> out;
  Random random(12345);
  const auto half = [&random] {
    const int k = random.between(1, 20);
    return std::to_string(k / 2) + (k % 2 ? ".5" : "");
  };
  for (int instance = 0; instance < 16; ++instance) {
    std::vector<std::string> c, rows, b;
    for (int j = 0; j < 12; ++j) c.push_back(half());
    for (int i = 0; i < 12; ++i) {
      std::vector<std::string> row;
      for (int j = 0; j < 12; ++j) row.push_back(half());
      rows.push_back(list_text(row));
      b.push_back(std::to_string(random.between(40, 100)));
    }
    out.push_back(request("linear_program", R"({"sense": "maximize", "c": )" + list_text(c) + R"(, "A": )" +
                                                list_text(rows) + R"(, "b": )" + list_text(b) + "}"));
  }
  return out;
}

void BM_DenseLinearProgram12x12(benchmark::State& state) { answer_all(state, dense_programs(), false); }
BENCHMARK(BM_DenseLinearProgram12x12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
