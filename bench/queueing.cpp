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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "request_timing.h"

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

using Case = request_timing::Case<Instance, double>;

const Case kCases[] = {
    {"erlang_b_A4500_c5000", erlang_b_instance, anchor_erlang_b},
    {"erlang_b_worked_example", erlang_b_worked, anchor_erlang_b},
    {"mmc_staffing_to_500", staffing_instance, anchor_staffing},
    {"mmc_queue_c500", mmc_instance, anchor_mmc},
    {"mmck_K2000", mmck_instance, anchor_mmck},
    {"machine_repair_N1000", repair_instance, anchor_repair},
};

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

int main(int argc, char** argv) { return tarnek::request_timing::cases_main(argc, argv, tarnek::kCases); }
