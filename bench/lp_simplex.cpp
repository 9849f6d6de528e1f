// The exact simplex method on the largest problem a user may state: 12
// variables and 12 constraints, dense, with decimal coefficients so that the
// rationals grow as they do on real input.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "procedures/lp/capabilities.h"
#include "procedures/lp/lp.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

constexpr int kSize = 12;

// Coefficients 0.5 .. 10 in steps of 0.5 from a fixed linear congruential
// sequence, right-hand sides 40 .. 100: a bounded, feasible problem whose
// optimum has several variables in the basis.
struct Data {
  std::vector<double> c, b;
  std::vector<std::vector<double>> A;
};

Data make_data() {
  std::uint32_t state = 12345;
  const auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
  };
  Data d;
  for (int j = 0; j < kSize; ++j) d.c.push_back(0.5 * (1 + next(20)));
  for (int i = 0; i < kSize; ++i) {
    std::vector<double> row;
    for (int j = 0; j < kSize; ++j) row.push_back(0.5 * (1 + next(20)));
    d.A.push_back(row);
    d.b.push_back(40.0 + next(61));
  }
  return d;
}


// The typed core on the equality form (12 rows, 24 columns with slacks).
void BM_SimplexExact(benchmark::State& state) {
  const Data d = make_data();
  RationalMatrix A;
  RationalRow b, c;
  for (int i = 0; i < kSize; ++i) {
    RationalRow row;
    for (int j = 0; j < kSize; ++j) row.push_back(mpq_class(d.A[i][j] * 2, 2));
    for (int k = 0; k < kSize; ++k) row.push_back(k == i ? 1 : 0);
    for (mpq_class& q : row) q.canonicalize();
    A.push_back(row);
    b.push_back(mpq_class(d.b[i]));
  }
  for (int j = 0; j < 2 * kSize; ++j) {
    mpq_class q(j < kSize ? -d.c[j] * 2 : 0, 2);
    q.canonicalize();
    c.push_back(q);
  }
  for (auto _ : state) {
    Result<SimplexOutcome> out = simplex_exact(A, b, c, 20000);
    if (!out || out->status != SimplexStatus::Optimal) state.SkipWithError("not optimal");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SimplexExact);

// The driver as the linear-program capabilities call it: validation, exact
// conversion of the floats, the solve and both uniqueness solves.
void BM_LpDriverCertified(benchmark::State& state) {
  const Data d = make_data();
  const std::vector<std::string> rel(kSize, "<=");
  for (auto _ : state) {
    Result<ExactLpResult> r = lp_solve_stated({LpSense::Maximize, d.c, d.A, d.b, rel}, true);
    if (!r) state.SkipWithError("refused");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_LpDriverCertified);

// Branch and bound on the same data: one exact relaxation per node.
void BM_IntegerProgram(benchmark::State& state) {
  const Data d = make_data();
  for (auto _ : state) {
    Result<IntegerProgramOut> r = integer_program({{LpSense::Maximize, d.c, d.A, d.b, std::nullopt}, false});
    if (!r) state.SkipWithError("refused");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_IntegerProgram)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnek
