#pragma once
// Whole requests through the engine, timed for the family benchmarks: a
// case's requests beside its anchor (the same computation written plainly,
// run on the same instance in the same loop), and the first request of a
// fresh process.
//
// The first request is measured by this program started again as a child,
// with TARNEK_BENCH_CHILD naming the one measurement it makes. The child
// prints what it measured on a line of its own, "first-request" and the
// seconds, which run_child reads back. A program on benchmark's own main
// registers the child's measurement as the benchmark "child" (run_child
// passes --benchmark_filter=^child); cases_main asks child_request() first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "model/model_static.h"

namespace tarnek::request_timing {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> xs) {
  if (xs.empty()) return 0;
  std::sort(xs.begin(), xs.end());
  return xs[xs.size() / 2];
}

// --- The first request of a fresh process ------------------------------------

// The measurement this process was started to make, or nullptr.
inline const char* child_request() { return std::getenv("TARNEK_BENCH_CHILD"); }

// What a child measured, for run_child.
inline void report_to_parent(std::initializer_list<double> seconds) {
  std::printf("first-request");
  for (double s : seconds) std::printf(" %.9f", s);
  std::printf("\n");
  std::fflush(stdout);
}

// This program started again with TARNEK_BENCH_CHILD=what: the seconds it
// reported, in order (none when it could not run or reported nothing).
inline std::vector<double> run_child(const std::string& what) {
  static const std::string self = [] {
    char path[4096];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, size > 0 ? static_cast<std::size_t>(size) : 0);
  }();
  const std::string command = "TARNEK_BENCH_CHILD=" + what + " '" + self + "' --benchmark_filter=^child 2>/dev/null";
  std::vector<double> seconds;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return seconds;
  constexpr std::string_view kTag = "first-request";
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    if (std::strncmp(line, kTag.data(), kTag.size()) != 0) continue;
    const char* p = line + kTag.size();
    for (char* end = nullptr;; p = end) {
      const double s = std::strtod(p, &end);
      if (end == p) break;
      seconds.push_back(s);
    }
  }
  pclose(out);
  return seconds;
}

// In a child of a program on benchmark's own main: the benchmark "child",
// which hands the measurement's name to `measure` once. Whether this process
// is such a child.
template <class Measure>
bool register_child(Measure measure) {
  const char* what = child_request();
  if (what == nullptr) return false;
  benchmark::RegisterBenchmark("child", [measure, what = std::string(what)](benchmark::State& state) {
    for (auto _ : state) measure(what);
  })->Iterations(1);
  return true;
}

// The first of what a child reported, 0 when it reported nothing.
inline double first_run(const std::string& what) {
  const std::vector<double> seconds = run_child(what);
  return seconds.empty() ? 0.0 : seconds.front();
}

// The case of this name; a name no case has ends the program.
template <class C, std::size_t N>
const C& case_named(const C (&cases)[N], std::string_view name) {
  for (const C& c : cases)
    if (name == c.name) return c;
  std::fprintf(stderr, "no case %.*s\n", static_cast<int>(name.size()), name.data());
  std::exit(2);
}

// --- Cases of whole requests beside an anchor -----------------------------------

// A case: its instances (each with its request) from seeds 1, 2, ..., and
// the anchor run on an instance (null: the case has none).
template <class Instance, class Result>
struct Case {
  const char* name;
  Instance (*make)(std::uint32_t seed);
  Result (*anchor)(const Instance&);
};

// The case's 256 instances, made once: every iteration takes the next, so
// no iteration answers a request an earlier one has just answered.
template <class Instance, class Result>
const std::vector<Instance>& instances(const Case<Instance, Result>& c) {
  static std::map<const Case<Instance, Result>*, std::vector<Instance>> pools;
  std::vector<Instance>& pool = pools[&c];
  if (pool.empty())
    for (std::uint32_t seed = 1; seed <= 256; ++seed) pool.push_back(c.make(seed));
  return pool;
}

// The engine's time per request and, beside it, the anchor's and their
// ratio, as counters.
template <class Instance, class Result>
void run_case(benchmark::State& state, const Case<Instance, Result>& c) {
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
    if (c.anchor != nullptr) {
      start = Clock::now();
      benchmark::DoNotOptimize(c.anchor(in));
      anchor += seconds_since(start);
    }
    ++iterations;
  }
  if (solved != iterations) state.SkipWithError("a request was not solved");
  const double per = iterations ? 1e6 / static_cast<double>(iterations) : 0;
  state.counters["engine_us"] = engine * per;
  if (c.anchor != nullptr) {
    state.counters["anchor_us"] = anchor * per;
    state.counters["ratio"] = anchor > 0 ? engine / anchor : 0;
  }
}

// In a child: the case's first request, a second one and a third on a
// thread of its own (as the desktop answers each request), or the anchor's
// first run.
template <class Instance, class Result>
int first_one(const Case<Instance, Result>& c, bool anchor) {
  const Instance a = c.make(1), b = c.make(2), d = c.make(3);
  if (anchor) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(c.anchor(a));
    report_to_parent({seconds_since(start)});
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
  report_to_parent({t1, t2, t3});
  return 0;
}

// Each case's first request of a process, a second one in the same process,
// a third on a new thread and the anchor run first in its own process: the
// medians of five processes each, in microseconds.
template <class Instance, class Result, std::size_t N>
int first_all(const Case<Instance, Result> (&cases)[N]) {
  std::printf("%-30s %12s %12s %12s %12s %8s\n", "first request, median of 5", "first_us", "second_us", "thread_us",
              "anchor_us", "ratio");
  for (const Case<Instance, Result>& c : cases) {
    std::vector<double> first, second, thread, anchor;
    for (int round = 0; round < 5; ++round) {
      if (const std::vector<double> t = run_child(std::string("first-one:") + c.name); t.size() == 3)
        first.push_back(t[0] * 1e6), second.push_back(t[1] * 1e6), thread.push_back(t[2] * 1e6);
      if (c.anchor != nullptr)
        if (const std::vector<double> t = run_child(std::string("first-anchor:") + c.name); t.size() == 1)
          anchor.push_back(t[0] * 1e6);
    }
    const double f = median(first), s = median(second), th = median(thread), an = median(anchor);
    std::printf("%-30s %12.1f %12.1f %12.1f %12.1f %8.1f\n", c.name, f, s, th, an, an > 0 ? f / an : 0.0);
  }
  return 0;
}

// The main of a program of such cases: a child makes its one measurement;
// `--first` prints the first requests' table; otherwise each case is a
// benchmark under its name.
template <class Instance, class Result, std::size_t N>
int cases_main(int argc, char** argv, const Case<Instance, Result> (&cases)[N]) {
  if (const char* what = child_request()) {
    const std::string_view request = what;
    const std::size_t colon = request.find(':');
    const std::string_view mode = request.substr(0, colon), name = request.substr(colon + 1);
    if (colon == std::string_view::npos || (mode != "first-one" && mode != "first-anchor")) return 2;
    for (const Case<Instance, Result>& c : cases)
      if (name == c.name) return first_one(c, mode == "first-anchor");
    return 2;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--first") == 0) return first_all(cases);
  for (const Case<Instance, Result>& c : cases)
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      run_case(state, c);
    })->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarnek::request_timing
