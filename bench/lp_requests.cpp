// Whole requests of the linear and integer programs as the desktop sends
// them (read, procedure, check, answer): 12-variable knapsacks as integer
// programs, an 8 x 5 program whose search runs 3,739 nodes, and dense 12 x
// 12 linear programs. The random instances come from fixed seeds, so every
// run measures the same problems. BM_RandomIntegerProgramChecks solves and
// checks 14,000 random small integer programs and counts the answers the
// check withholds, with the time of the slowest check, and the false
// answers made from the right ones (tampered_answers.h) that it catches.
//
// BM_Request/<case> takes the next instance of a pool at each iteration, so
// no instance repeats within hundreds of iterations: the integer program's
// node memo and its check's stored re-solves never serve a request here.
// BM_FirstRequest/<case> measures the first request of a fresh process (the
// model already built): each iteration starts this program again with
// TARNEK_BENCH_CHILD=engine:<case>. TARNEK_BENCH_CHILD=instances:<case>
// prints a case's requests with their answers, one line each, for
// bench/lp_glpk.py, which times GLPK on the same programs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "capability/helpers.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/lp/capabilities.h"
#include "request_timing.h"
#include "runtime/methods.h"
#include "tampered_answers.h"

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
std::vector<JsonValue> knapsacks(int count, std::uint32_t seed) {
  std::vector<JsonValue> out;
  Random random(seed);
  for (int instance = 0; instance < count; ++instance) {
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

void BM_KnapsackIntegerProgram(benchmark::State& state) { answer_all(state, knapsacks(16, 20240611), true); }
BENCHMARK(BM_KnapsackIntegerProgram)->Unit(benchmark::kMillisecond);

// Eight variables, five rows of which four are equations: the search runs
// 3,739 nodes, near its limit.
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
std::vector<JsonValue> dense_programs(int count, std::uint32_t seed) {
  std::vector<JsonValue> out;
  Random random(seed);
  const auto half = [&random] {
    const int k = random.between(1, 20);
    return std::to_string(k / 2) + (k % 2 ? ".5" : "");
  };
  for (int instance = 0; instance < count; ++instance) {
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

void BM_DenseLinearProgram12x12(benchmark::State& state) { answer_all(state, dense_programs(16, 12345), false); }
BENCHMARK(BM_DenseLinearProgram12x12)->Unit(benchmark::kMillisecond);

// --- Random small integer programs: what their check withholds ---------------

// Up to 4 variables and 3 rows, every coefficient and right-hand side a
// whole number in -9 .. 9, each row "<=" (half of them), ">=" or "="
// (a sixth), either sense: the programs a user tries first, among them
// some whose search under one branching rule descends without end.
IntegerProgramIn random_program(Random& random, std::vector<double>& c, std::vector<InputVector>& A,
                                std::vector<double>& b, std::string& relations) {
  const int n = random.between(2, 4), m = random.between(1, 3);
  const bool maximize = random.between(0, 1) == 1;
  c.clear();
  A.assign(static_cast<std::size_t>(m), {});
  b.clear();
  relations.clear();
  for (int j = 0; j < n; ++j) c.push_back(random.between(-9, 9));
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) A[static_cast<std::size_t>(i)].push_back(random.between(-9, 9));
    b.push_back(random.between(-9, 9));
    const int r = random.between(0, 5);
    relations += (i > 0 ? "," : "") + std::string(r < 3 ? "<=" : r < 5 ? ">=" : "=");
  }
  IntegerProgramIn in;
  in.lp = LpIn{maximize ? LpSense::Maximize : LpSense::Minimize, c, A, b, std::string_view(relations)};
  return in;
}

// Each program solved and checked as the dispatcher does, the check timed
// on its own (no stored re-solve serves it): how many answers are shown,
// refused (the procedure's limits, infeasible or unbounded programs) and
// withheld by the check, and the slowest check.
void BM_RandomIntegerProgramChecks(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::size_t solved = 0, refused = 0, withheld = 0, defects = 0;
  double slowest = 0.0, total = 0.0;
  int slowest_program = -1;
  tampered::Tally tampers;
  std::size_t tampers_shown = 0;
  const tampered::Changes<IntegerProgramOut> changes{&IntegerProgramOut::optimal_value,
                                                     &IntegerProgramOut::x_one_optimal};
  for (auto _ : state) {
    Random random(20260115);
    std::vector<double> c, b;
    std::vector<InputVector> A;
    std::string relations;
    for (int k = 0; k < count; ++k) {
      const IntegerProgramIn in = random_program(random, c, A, b, relations);
      forget_resolves();
      Result<IntegerProgramOut> out = integer_program(in);
      if (!out) {
        (out.error().kind == ErrorKind::Value ? refused : defects) += 1;
        continue;
      }
      const auto start = std::chrono::steady_clock::now();
      const Result<double> residual = check_integer_program(in, *out);
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (spent > slowest) {
        slowest = spent;
        slowest_program = k;
      }
      total += spent;
      (residual && *residual <= 1e-9 ? solved : withheld) += 1;
      tampered::count<IntegerProgramOut>(
          *out, changes, [&in](const IntegerProgramOut& changed) { return check_integer_program(in, changed); },
          "random program " + std::to_string(k), tampers, tampers_shown);
    }
  }
  tampered::print("integer programs", tampers);
  if (defects != 0) state.SkipWithError("a program ended as a defect");
  state.counters["programs"] = count;
  state.counters["solved"] = static_cast<double>(solved);
  state.counters["refused"] = static_cast<double>(refused);
  state.counters["withheld"] = static_cast<double>(withheld);
  state.counters["slowest_check_s"] = slowest;
  state.counters["slowest_program"] = slowest_program;
  state.counters["checks_s"] = total;
  state.counters["tampered"] = static_cast<double>(tampers.tampered);
  state.counters["tampered_caught"] = static_cast<double>(tampers.caught);
}
BENCHMARK(BM_RandomIntegerProgramChecks)->Arg(14000)->Iterations(1)->Unit(benchmark::kSecond);

// --- Fresh instances and the first request of a process ----------------------

struct Case {
  const char* name;
  std::vector<JsonValue> (*pool)();
};
const Case kCases[] = {
    {"knapsack12", [] { return knapsacks(1024, 7); }},
    {"dense12x12", [] { return dense_programs(1024, 7); }},
};

const Case& case_named(std::string_view name) { return request_timing::case_named(kCases, name); }

using request_timing::Clock;
using request_timing::first_run;
using request_timing::seconds_since;

void BM_Request(benchmark::State& state, const Case& c) {
  (void)model();
  const std::vector<JsonValue> pool = c.pool();
  std::size_t k = 0, failed = 0;
  double engine = 0.0;
  for (auto _ : state) {
    const JsonValue& r = pool[k++ % pool.size()];
    const Clock::time_point start = Clock::now();
    const Answer a = answer_request(model(), r);
    const double spent = seconds_since(start);
    state.SetIterationTime(spent);
    engine += spent;
    failed += a.outcome == Outcome::Solved ? 0 : 1;
    benchmark::DoNotOptimize(a);
  }
  if (failed != 0) state.SkipWithError("a request was not solved");
  state.counters["engine_us"] = 1e6 * engine / static_cast<double>(state.iterations());
}

// One measurement in this process, which TARNEK_BENCH_CHILD names:
// "engine:<case>:<k>" the first request, on the case's k-th instance;
// "instances:<case>" the case's requests printed with their answers.
void child(const std::string& what) {
  const std::size_t colon = what.find(':');
  const std::string mode = what.substr(0, colon);
  const std::size_t index = what.find(':', colon + 1);
  const Case& c = case_named(what.substr(colon + 1, index - colon - 1));
  const std::vector<JsonValue> pool = c.pool();
  if (mode == "instances") {
    for (const JsonValue& r : pool)
      std::printf("%s\t%s\n", write_json(r).c_str(), write_answer_json(answer_request(model(), r)).c_str());
    return;
  }
  (void)model();
  const Clock::time_point start = Clock::now();
  const std::size_t k = index == std::string::npos ? 0 : std::stoul(what.substr(index + 1));
  benchmark::DoNotOptimize(answer_request(model(), pool[k % pool.size()]));
  request_timing::report_to_parent({seconds_since(start)});
}

// Iteration k answers the case's k-th instance, each in a fresh process.
void BM_FirstRequest(benchmark::State& state, const Case& c) {
  double engine = 0.0;
  std::size_t k = 0;
  for (auto _ : state) {
    const double spent = first_run(std::string("engine:") + c.name + ":" + std::to_string(k++));
    state.SetIterationTime(spent);
    engine += spent;
  }
  state.counters["engine_us"] = 1e6 * engine / static_cast<double>(state.iterations());
}

const bool kRegistered = [] {
  if (request_timing::register_child(child)) return true;
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("BM_Request/") + c.name).c_str(), BM_Request, c)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_FirstRequest/") + c.name).c_str(), BM_FirstRequest, c)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace tarnek
