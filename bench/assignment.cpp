// Assignment, transportation and minimum-cost flow as whole requests through
// the engine (read, procedure, check, answer) at the worked examples and at
// the largest inputs the pack allows: 12 x 12 assignments, 60 routes (6
// sources x 10 destinations) and 60 arcs among 12 nodes.
//
// The assignment cases run side by side with their anchor, the same
// shortest-augmenting-path method written plainly on mpq_class, and report
// both times and their ratio. Each iteration takes the next instance of a
// pool drawn from a fixed seed, so no instance repeats within thousands of
// iterations (the family keeps no memo across requests either).
//
// BM_FirstRequest measures the first request of a fresh process (the model
// already built) and the anchor's first run in another fresh process: each
// iteration starts this program again with TARNEK_BENCH_CHILD set, which
// registers the one measurement the child makes. TARNEK_BENCH_CHILD=
// instances:<case> prints a case's requests and answers, one line each, for
// bench/assignment_glpk.py, which times GLPK's exact simplex on the same
// minimum-cost-flow programs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "request_timing.h"

namespace tarnek {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Integers from a fixed seed.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

 private:
  std::mt19937 engine_;
};

std::string number_text(double x) { return write_json(JsonValue::number(x)); }

std::string row_text(const std::vector<double>& row) {
  std::string out = "[";
  for (std::size_t k = 0; k < row.size(); ++k) out += (k ? ", " : "") + number_text(row[k]);
  return out + "]";
}

std::string matrix_text(const Matrix& m) {
  std::string out = "[";
  for (std::size_t i = 0; i < m.size(); ++i) out += (i ? ", " : "") + row_text(m[i]);
  return out + "]";
}

JsonValue request(const std::string& key, const std::string& inputs) {
  return *parse_json(R"({"key": ")" + key + R"(", "inputs": )" + inputs + "}");
}

// --- The anchor -------------------------------------------------------------

// The Hungarian method by shortest augmenting paths with potentials, written
// plainly on mpq_class: rows inserted one at a time, a Dijkstra-like search
// over the columns on reduced costs, the rows shifted along the path found.
std::vector<int> hungarian_mpq(const Matrix& C) {
  const int n = static_cast<int>(C.size());
  std::vector<mpq_class> a;
  a.reserve(n * n);
  for (const std::vector<double>& row : C)
    for (double x : row) a.emplace_back(x);
  std::vector<mpq_class> u(n + 1), v(n + 1), slack(n + 1);
  std::vector<int> owner(n + 1, 0), prev(n + 1, 0);
  std::vector<char> finite(n + 1), visited(n + 1);
  mpq_class d, delta;
  for (int i = 1; i <= n; ++i) {
    owner[0] = i;
    int c = 0;
    std::fill(finite.begin(), finite.end(), 0);
    std::fill(visited.begin(), visited.end(), 0);
    do {
      visited[c] = 1;
      const int r = owner[c];
      int next = 0;
      bool have_delta = false;
      for (int j = 1; j <= n; ++j) {
        if (visited[j]) continue;
        d = a[(r - 1) * n + j - 1] - u[r] - v[j];
        if (!finite[j] || d < slack[j]) {
          slack[j] = d;
          finite[j] = 1;
          prev[j] = c;
        }
        if (!have_delta || slack[j] < delta) {
          delta = slack[j];
          have_delta = true;
          next = j;
        }
      }
      for (int j = 0; j <= n; ++j) {
        if (visited[j]) {
          u[owner[j]] += delta;
          v[j] -= delta;
        } else if (finite[j]) {
          slack[j] -= delta;
        }
      }
      c = next;
    } while (owner[c] != 0);
    do {
      const int p = prev[c];
      owner[c] = owner[p];
      c = p;
    } while (c != 0);
  }
  std::vector<int> assignment(n);
  for (int j = 1; j <= n; ++j) assignment[owner[j] - 1] = j - 1;
  return assignment;
}

// --- The cases --------------------------------------------------------------

// An instance: the request and, for an assignment, its matrix for the anchor.
struct Instance {
  JsonValue request;
  Matrix C;
};

Instance assignment_instance(const Matrix& C) {
  return {request("assignment_min_cost", R"({"C": )" + matrix_text(C) + "}"), C};
}

// 12 x 12 costs 1 .. 999: ties are rare, so the optimum is almost always the
// only one.
std::vector<Instance> assignments12() {
  std::vector<Instance> pool;
  Random random(12);
  for (int k = 0; k < 4096; ++k) {
    Matrix C(12, std::vector<double>(12));
    for (auto& row : C)
      for (double& x : row) x = random.between(1, 999);
    pool.push_back(assignment_instance(C));
  }
  return pool;
}

// 12 x 12 of one value repeated: every assignment is optimal.
std::vector<Instance> assignments12_tied() {
  std::vector<Instance> pool;
  for (int k = 0; k < 64; ++k) pool.push_back(assignment_instance(Matrix(12, std::vector<double>(12, 1.0 + k))));
  return pool;
}

std::vector<Instance> assignment_worked() { return {assignment_instance({{9, 2, 7}, {6, 4, 3}, {5, 8, 1}})}; }

// 12 nodes and 60 arcs (72 rows): a ring of capacity 40 through every node
// (so that every supply reaches every demand), then further distinct
// off-diagonal cells with capacities 4 .. 15, costs 1 .. 9 throughout, and
// four moves of 3 .. 9 units from one node to another.
std::vector<Instance> flows60() {
  std::vector<Instance> pool;
  Random random(60);
  for (int k = 0; k < 512; ++k) {
    Matrix capacity(12, std::vector<double>(12, 0.0)), cost(12, std::vector<double>(12, 0.0));
    int arcs = 0;
    const auto add = [&](int i, int j, double limit) {
      if (i == j || capacity[i][j] != 0) return;
      capacity[i][j] = limit;
      cost[i][j] = random.between(1, 9);
      ++arcs;
    };
    for (int i = 0; i < 12; ++i) add(i, (i + 1) % 12, 40);
    while (arcs < 60) {
      const int i = random.between(0, 11), j = random.between(0, 11);
      add(i, j, random.between(4, 15));
    }
    std::vector<double> supply(12, 0.0);
    for (int t = 0; t < 4; ++t) {
      const int units = random.between(3, 9), from = random.between(0, 11), to = random.between(0, 11);
      supply[from] += units;
      supply[to] -= units;
    }
    pool.push_back({request("min_cost_flow", R"({"capacity": )" + matrix_text(capacity) + R"(, "cost": )" +
                                                 matrix_text(cost) + R"(, "supply": )" + row_text(supply) + "}"),
                    {}});
  }
  return pool;
}

std::vector<Instance> flow_worked() {
  return {{request("min_cost_flow", R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]],)"
                                    R"( "cost": [[0, 1, 4], [0, 0, 2], [0, 0, 0]], "supply": [8, 0, -8]})"),
           {}}};
}

// 6 sources and 10 destinations, costs 1 .. 19, supplies 21 .. 50 and
// demands 6 .. 18 (at most 180 against at least 126).
std::vector<Instance> transportations60() {
  std::vector<Instance> pool;
  Random random(6);
  for (int k = 0; k < 512; ++k) {
    std::vector<double> supply, demand;
    Matrix cost(6, std::vector<double>(10));
    for (int i = 0; i < 6; ++i) supply.push_back(random.between(21, 50));
    for (int j = 0; j < 10; ++j) demand.push_back(random.between(6, 18));
    for (auto& row : cost)
      for (double& x : row) x = random.between(1, 19);
    pool.push_back({request("transportation_problem", R"({"supply": )" + row_text(supply) + R"(, "demand": )" +
                                                          row_text(demand) + R"(, "cost": )" + matrix_text(cost) +
                                                          "}"),
                    {}});
  }
  return pool;
}

std::vector<Instance> transportation_worked() {
  return {{request("transportation_problem",
                   R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})"),
           {}}};
}

struct Case {
  const char* name;
  std::vector<Instance> (*pool)();
  bool anchored;  // an assignment: the anchor runs beside it
};
const Case kCases[] = {
    {"assignment_worked", assignment_worked, true},
    {"assignment12", assignments12, true},
    {"assignment12_tied", assignments12_tied, true},
    {"min_cost_flow_worked", flow_worked, false},
    {"min_cost_flow60", flows60, false},
    {"transportation_worked", transportation_worked, false},
    {"transportation60", transportations60, false},
};

const Case& case_named(std::string_view name) { return request_timing::case_named(kCases, name); }

using request_timing::Clock;
using request_timing::first_run;
using request_timing::seconds_since;

// The whole request through the engine, next to the anchor where the case
// has one: the engine's time is the iteration's, the anchor's and the ratio
// are counters.
void BM_Request(benchmark::State& state, const Case& c) {
  const bool anchored = c.anchored;
  (void)model();
  const std::vector<Instance> pool = c.pool();
  std::size_t k = 0, failed = 0;
  double engine = 0.0, anchor = 0.0;
  for (auto _ : state) {
    const Instance& instance = pool[k++ % pool.size()];
    const Clock::time_point start = Clock::now();
    const Answer a = answer_request(model(), instance.request);
    const double spent = seconds_since(start);
    state.SetIterationTime(spent);
    engine += spent;
    failed += a.outcome == Outcome::Solved ? 0 : 1;
    benchmark::DoNotOptimize(a);
    if (anchored) {
      const Clock::time_point anchor_start = Clock::now();
      benchmark::DoNotOptimize(hungarian_mpq(instance.C));
      anchor += seconds_since(anchor_start);
    }
  }
  if (failed != 0) state.SkipWithError("a request was not solved");
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = 1e6 * engine / n;
  if (anchored) {
    state.counters["anchor_us"] = 1e6 * anchor / n;
    state.counters["ratio"] = engine / anchor;
  }
}

// One measurement in this process, which TARNEK_BENCH_CHILD names:
// "engine:<case>" the first request, "anchor:<case>" the anchor's first run,
// "instances:<case>" the case's requests printed with their answers.
void child(const std::string& what) {
  const std::size_t colon = what.find(':');
  const std::string mode = what.substr(0, colon);
  const Case& c = case_named(what.substr(colon + 1));
  const std::vector<Instance> pool = c.pool();
  if (mode == "instances") {
    // Each request with the engine's answer to it.
    for (const Instance& instance : pool)
      std::printf("%s\t%s\n", write_json(instance.request).c_str(),
                  write_answer_json(answer_request(model(), instance.request)).c_str());
    return;
  }
  (void)model();
  const Clock::time_point start = Clock::now();
  if (mode == "engine")
    benchmark::DoNotOptimize(answer_request(model(), pool.front().request));
  else
    benchmark::DoNotOptimize(hungarian_mpq(pool.front().C));
  request_timing::report_to_parent({seconds_since(start)});
}

void BM_FirstRequest(benchmark::State& state, const Case& c) {
  const bool anchored = c.anchored;
  double engine = 0.0, anchor = 0.0;
  for (auto _ : state) {
    const double spent = first_run(std::string("engine:") + c.name);
    state.SetIterationTime(spent);
    engine += spent;
    if (anchored) anchor += first_run(std::string("anchor:") + c.name);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = 1e6 * engine / n;
  if (anchored) {
    state.counters["anchor_us"] = 1e6 * anchor / n;
    state.counters["ratio"] = engine / anchor;
  }
}

const bool kRegistered = [] {
  if (request_timing::register_child(child)) return true;
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("BM_Request/") + c.name).c_str(), BM_Request, c)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  for (const char* name : {"assignment_worked", "assignment12", "min_cost_flow60"}) {
    benchmark::RegisterBenchmark((std::string("BM_FirstRequest/") + name).c_str(), BM_FirstRequest, case_named(name))
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace tarnek
