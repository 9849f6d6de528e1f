// The queueing capabilities with their checks at the largest inputs the pack
// allows.
//
// Whole requests through the engine (the request read, the procedure, its
// check and the answer), each beside its anchor: the same computation
// written plainly in doubles, run on the same instance in the same loop (the
// Erlang B recursion over 5000 lines, the staffing search up to 500 servers,
// the M/M/c/K distribution over 2001 states and the machine-repair one over
// 1001). Each prints the engine's time per request, the anchor's and their
// ratio. Every iteration takes the next of 256 instances (rates varied in
// their decimals), so no iteration answers a request an earlier one has
// just answered.
//
// `bench_queueing --first` answers one request of each case in a fresh
// process (five processes per case) and prints the medians: the first
// request of a process, a second one in the same process, a third on a
// thread of its own started after them (as the desktop answers each
// request), and the anchor run first in its own process.
//
// Then the procedures with their checks through the dispatcher alone, on
// one instance each: Erlang B over 5000 lines, the staffing search across
// every count up to the refused 501st, the M/M/c/K queue over 2001 states
// and the machine repair queue over 1001 (both also under loads that take
// the balance recurrence after the log-space distribution), and the M/M/c
// queue at 500 servers; one worked example for scale.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"

extern char** environ;

namespace tarnek {
namespace {

// ---------------------------------------------------------------------------
// Instances

struct Instance {
  double x = 0;  // the offered traffic, or the arrival (failure) rate
  double mu = 1, target = 0;
  int c = 1, K = 1;
  JsonValue request;
};

std::string number_text(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

JsonValue request(const std::string& key, const std::string& inputs) {
  return *parse_json(R"({"key": ")" + key + R"(", "inputs": )" + inputs + "}");
}

// `centre` moved by a multiple of `step` that differs for each seed.
double varied(double centre, double step, std::uint32_t seed) {
  return centre + step * (static_cast<double>((seed * 37u) % 256u) - 128.0);
}

Instance erlang_b_instance(std::uint32_t seed) {
  Instance in;
  in.x = varied(4500.0, 0.125, seed);
  in.c = 5000;
  in.request = request("erlang_b", R"({"A": )" + number_text(in.x) + R"(, "c": 5000})");
  return in;
}

Instance erlang_b_worked(std::uint32_t) {
  Instance in;
  in.x = 3.0;
  in.c = 5;
  in.request = request("erlang_b", R"({"A": 3, "c": 5})");
  return in;
}

// Offered loads just below 400 with a target of 1e-6: searched from about
// 400 to 500 servers.
Instance staffing_instance(std::uint32_t seed) {
  Instance in;
  in.x = varied(399.5, 0.0039, seed);
  in.target = 1e-6;
  in.request = request("mmc_staffing", R"({"lam": )" + number_text(in.x) + R"(, "mu": 1, "target": 1e-6})");
  return in;
}

Instance mmc_instance(std::uint32_t seed) {
  Instance in;
  in.x = varied(450.0, 0.25, seed);
  in.c = 500;
  in.request = request("mmc_queue", R"({"lam": )" + number_text(in.x) + R"(, "mu": 1, "c": 500})");
  return in;
}

Instance mmck_instance(std::uint32_t seed) {
  Instance in;
  in.x = varied(100.0, 0.0625, seed);
  in.c = 1;
  in.K = 2000;
  in.request = request("mmck_finite_queue", R"({"lam": )" + number_text(in.x) + R"(, "mu": 1, "c": 1, "K": 2000})");
  return in;
}

Instance repair_instance(std::uint32_t seed) {
  Instance in;
  in.x = varied(1.0, 0.00390625, seed);
  in.c = 1;
  in.K = 1000;
  in.request = request("machine_repair_queue", R"({"N": 1000, "lam": )" + number_text(in.x) + R"(, "mu": 1, "c": 1})");
  return in;
}

// ---------------------------------------------------------------------------
// Anchors: the computations written plainly in doubles

double recursion(double A, int c) {
  double B = 1.0;
  for (int k = 1; k <= c; ++k) B = A * B / (k + A * B);
  return B;
}

double anchor_erlang_b(const Instance& in) {
  const double B = recursion(in.x, in.c);
  return B + in.x * (1.0 - B) + in.x * B;
}

// P_wait of c servers from the Erlang B value of c servers.
double erlang_c(double B, double rho) { return B / (1.0 - rho * (1.0 - B)); }

double anchor_mmc(const Instance& in) {
  const double a = in.x / in.mu, rho = in.x / (in.c * in.mu);
  const double C = erlang_c(recursion(a, in.c), rho);
  const double Lq = C * rho / (1.0 - rho), Wq = Lq / in.x, W = Wq + 1.0 / in.mu;
  const double t = in.c * std::log(a) - std::lgamma(in.c + 1.0) - std::log(1.0 - rho);
  return C + Lq + W + in.x * W + C / std::exp(t);
}

// The search upwards from floor(a) + 1, each count's Erlang B value one step
// of the recursion from the last.
double anchor_staffing(const Instance& in) {
  const double a = in.x / in.mu;
  const int start = static_cast<int>(std::floor(a)) + 1;
  double B = recursion(a, start - 1);
  for (int c = start; c <= 500; ++c) {
    B = a * B / (c + a * B);
    const double C = erlang_c(B, a / c);
    if (C <= in.target) return c + C;
  }
  return -1;
}

// The birth-death distribution from log-weights: its means.
double means_of(const std::vector<double>& log_weights, int c) {
  const double m = *std::max_element(log_weights.begin(), log_weights.end());
  std::vector<double> p;
  p.reserve(log_weights.size());
  double total = 0;
  for (double x : log_weights) total += p.emplace_back(std::exp(x - m));
  double L = 0, Lq = 0;
  for (std::size_t n = 0; n < p.size(); ++n) {
    p[n] /= total;
    L += static_cast<double>(n) * p[n];
    Lq += static_cast<double>(n > static_cast<std::size_t>(c) ? n - c : 0) * p[n];
  }
  return L + Lq + p.back() + p.front();
}

double anchor_mmck(const Instance& in) {
  const double a = in.x / in.mu, log_a = std::log(a), log_share = std::log(a / in.c);
  std::vector<double> log_weights;
  log_weights.reserve(static_cast<std::size_t>(in.K) + 1);
  for (int n = 0; n <= in.K; ++n)
    log_weights.push_back(n <= in.c ? n * log_a - std::lgamma(n + 1.0)
                                    : in.c * log_a - std::lgamma(in.c + 1.0) + (n - in.c) * log_share);
  return means_of(log_weights, in.c);
}

double anchor_repair(const Instance& in) {
  const int N = in.K;
  const double log_r = std::log(in.x / in.mu), lg_N = std::lgamma(N + 1.0);
  std::vector<double> log_weights;
  log_weights.reserve(static_cast<std::size_t>(N) + 1);
  for (int n = 0; n <= N; ++n) {
    const double base = lg_N - std::lgamma(N - n + 1.0) + n * log_r;
    log_weights.push_back(base -
                          (n <= in.c ? std::lgamma(n + 1.0) : std::lgamma(in.c + 1.0) + (n - in.c) * std::log(in.c)));
  }
  return means_of(log_weights, in.c);
}

// ---------------------------------------------------------------------------
// The cases

struct Case {
  const char* name;
  Instance (*make)(std::uint32_t seed);
  double (*anchor)(const Instance&);
};

const Case kCases[] = {
    {"erlang_b_A4500_c5000", erlang_b_instance, anchor_erlang_b},
    {"erlang_b_worked_example", erlang_b_worked, anchor_erlang_b},
    {"mmc_staffing_to_500", staffing_instance, anchor_staffing},
    {"mmc_queue_c500", mmc_instance, anchor_mmc},
    {"mmck_K2000", mmck_instance, anchor_mmck},
    {"machine_repair_N1000", repair_instance, anchor_repair},
};

const Case* find_case(std::string_view name) {
  for (const Case& c : kCases)
    if (name == c.name) return &c;
  return nullptr;
}

const std::vector<Instance>& instances(const Case& c) {
  static std::vector<std::vector<Instance>> pools(std::size(kCases));
  std::vector<Instance>& pool = pools[static_cast<std::size_t>(&c - kCases)];
  if (pool.empty())
    for (std::uint32_t seed = 1; seed <= 256; ++seed) pool.push_back(c.make(seed));
  return pool;
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void run_case(benchmark::State& state, const Case& c) {
  const std::vector<Instance>& pool = instances(c);
  model();
  double engine = 0, anchor = 0;
  std::size_t k = 0, solved = 0, iterations = 0;
  for (auto _ : state) {
    const Instance& in = pool[k++ % pool.size()];
    Clock::time_point start = Clock::now();
    const Answer a = answer_request(model(), in.request);
    engine += seconds_since(start);
    solved += a.outcome == Outcome::Solved ? 1 : 0;
    start = Clock::now();
    benchmark::DoNotOptimize(c.anchor(in));
    anchor += seconds_since(start);
    ++iterations;
  }
  if (solved != iterations) state.SkipWithError("a request was not solved");
  const double per = iterations ? 1e6 / static_cast<double>(iterations) : 0;
  state.counters["engine_us"] = engine * per;
  state.counters["anchor_us"] = anchor * per;
  state.counters["ratio"] = anchor > 0 ? engine / anchor : 0;
}

void register_cases() {
  for (const Case& c : kCases)
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      run_case(state, c);
    })->Unit(benchmark::kMicrosecond);
}

// ---------------------------------------------------------------------------
// The first request of a process

// In this process: the first request of the case, a second one and a third
// on a new thread, or (in a process of its own) the anchor's first run, each
// in microseconds.
int first_one(const Case& c, bool anchor) {
  const Instance a = c.make(1), b = c.make(2), d = c.make(3);
  if (anchor) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(c.anchor(a));
    std::printf("%.1f\n", seconds_since(start) * 1e6);
    return 0;
  }
  model();
  Clock::time_point start = Clock::now();
  const Answer first = answer_request(model(), a.request);
  const double t1 = seconds_since(start);
  start = Clock::now();
  const Answer second = answer_request(model(), b.request);
  const double t2 = seconds_since(start);
  double t3 = 0;
  Outcome third = Outcome::InternalError;
  std::thread([&] {
    const Clock::time_point on_thread = Clock::now();
    third = answer_request(model(), d.request).outcome;
    t3 = seconds_since(on_thread);
  }).join();
  if (first.outcome != Outcome::Solved || second.outcome != Outcome::Solved || third != Outcome::Solved) return 1;
  std::printf("%.1f %.1f %.1f\n", t1 * 1e6, t2 * 1e6, t3 * 1e6);
  return 0;
}

std::vector<double> spawn_self(const char* self, const Case& c, bool anchor) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string mode = anchor ? "--first-anchor" : "--first-one";
  std::string name = c.name;
  char* argv[] = {const_cast<char*>(self), mode.data(), name.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t got; (got = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  std::vector<double> times;
  const char* p = text.c_str();
  for (char* end = nullptr;; p = end) {
    const double t = std::strtod(p, &end);
    if (end == p) break;
    times.push_back(t);
  }
  return times;
}

double median(std::vector<double> xs) {
  if (xs.empty()) return 0;
  std::sort(xs.begin(), xs.end());
  return xs[xs.size() / 2];
}

int first_all(const char* self) {
  std::printf("%-30s %12s %12s %12s %12s %8s\n", "first request, median of 5", "first_us", "second_us", "thread_us",
              "anchor_us", "ratio");
  for (const Case& c : kCases) {
    std::vector<double> first, second, thread, anchor;
    for (int round = 0; round < 5; ++round) {
      if (const std::vector<double> t = spawn_self(self, c, false); t.size() == 3)
        first.push_back(t[0]), second.push_back(t[1]), thread.push_back(t[2]);
      if (const std::vector<double> a = spawn_self(self, c, true); a.size() == 1) anchor.push_back(a[0]);
    }
    const double f = median(first), s = median(second), th = median(thread), an = median(anchor);
    std::printf("%-30s %12.1f %12.1f %12.1f %12.1f %8.1f\n", c.name, f, s, th, an, an > 0 ? f / an : 0.0);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The procedures with their checks through the dispatcher, one instance each

void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}

void BM_ErlangB5000(benchmark::State& state) {
  run(state, "erlang_b", {{"A", number_input(5000.0)}, {"c", integer_input(5000)}});
}
BENCHMARK(BM_ErlangB5000)->Unit(benchmark::kMillisecond);

// From 251 servers to the refusal of the 501st: 250 M/M/c evaluations.
void BM_StaffingToTheLastServer(benchmark::State& state) {
  run(state, "mmc_staffing",
      {{"lam", number_input(250.0)}, {"mu", number_input(1.0)}, {"target", number_input(1e-300)}});
}
BENCHMARK(BM_StaffingToTheLastServer)->Unit(benchmark::kMillisecond);

// The largest count a search can answer: 401 to 500 servers, checked at 500
// and 499.
void BM_StaffingAnswered500(benchmark::State& state) {
  run(state, "mmc_staffing", {{"lam", number_input(400.0)}, {"mu", number_input(1.0)}, {"target", number_input(1e-6)}});
}
BENCHMARK(BM_StaffingAnswered500)->Unit(benchmark::kMillisecond);

void BM_MmcQueue500(benchmark::State& state) {
  run(state, "mmc_queue", {{"lam", number_input(1.0)}, {"mu", number_input(10.0)}, {"c", integer_input(500)}});
}
BENCHMARK(BM_MmcQueue500)->Unit(benchmark::kMicrosecond);

void BM_MmckCapacity2000(benchmark::State& state) {
  run(state, "mmck_finite_queue",
      {{"lam", number_input(state.range(0) != 0 ? 1e12 : 100.0)},
       {"mu", number_input(1.0)},
       {"c", integer_input(1)},
       {"K", integer_input(2000)}});
}
// 0: the log-space distribution answers; 1: the recurrence follows it.
BENCHMARK(BM_MmckCapacity2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MachineRepair1000(benchmark::State& state) {
  run(state, "machine_repair_queue",
      {{"N", integer_input(1000)},
       {"lam", number_input(state.range(0) != 0 ? 1e7 : 1.0)},
       {"mu", number_input(1.0)},
       {"c", integer_input(1)}});
}
BENCHMARK(BM_MachineRepair1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Mm1WorkedExample(benchmark::State& state) {
  run(state, "mm1_queue", {{"lam", number_input(8.0)}, {"mu", number_input(10.0)}});
}
BENCHMARK(BM_Mm1WorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek

int main(int argc, char** argv) {
  using namespace tarnek;
  if (argc >= 2 && std::strcmp(argv[1], "--first") == 0) return first_all("/proc/self/exe");
  if (argc >= 3 && (std::strcmp(argv[1], "--first-one") == 0 || std::strcmp(argv[1], "--first-anchor") == 0)) {
    const Case* c = find_case(argv[2]);
    if (c == nullptr) return 2;
    return first_one(*c, std::strcmp(argv[1], "--first-anchor") == 0);
  }
  register_cases();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
