// The calculus capabilities with their checks at the largest inputs the
// pack allows: the equality-constrained quadratic program with 10 unknowns
// and 10 constraints (a KKT system of order 20), the unconstrained minimum
// and a steepest-descent step of order 10, each on 17-digit decimals and on
// decimals scaled from 1e-150 to 1e150 side by side; the polynomial extrema of a
// quintic with four critical points over the widest interval; the exact
// linear solve; one worked example for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "model/dispatch.h"
#include "procedures/calculus/internal.h"

namespace tarnek {
namespace {

// A decimal of 17 significant digits between -10 and 10.
double decimal(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16e", u(rng) * 10.0);
  return std::strtod(buf, nullptr);
}

// Row scales: 1, or powers of ten from 1e-150 to 1e150 (the wild case, whose
// decimals have denominators and numerators of 150 digits and more).
std::vector<double> scales(std::mt19937_64& rng, int n, bool wild) {
  std::vector<double> d(n, 1.0);
  if (wild)
    for (double& x : d) x = std::pow(10.0, static_cast<double>(static_cast<int>(rng() % 301) - 150));
  return d;
}

// D S D with S symmetric and diagonally dominant: positive definite.
InputMatrix spd(std::mt19937_64& rng, const std::vector<double>& d) {
  const std::size_t n = d.size();
  InputMatrix Q(n, InputVector(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j) Q[i][j] = Q[j][i] = decimal(rng);
  for (std::size_t i = 0; i < n; ++i) Q[i][i] = 100.0 + std::fabs(decimal(rng));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) Q[i][j] *= d[i] * d[j];
  return Q;
}

InputVector vector_of(std::mt19937_64& rng, const std::vector<double>& d) {
  InputVector v(d.size());
  for (std::size_t i = 0; i < d.size(); ++i) v[i] = decimal(rng) * d[i];
  return v;
}

// Rows scaled by d: the solution stays of ordinary size.
InputMatrix rows_of(std::mt19937_64& rng, const std::vector<double>& d, std::size_t columns) {
  InputMatrix m(d.size(), InputVector(columns));
  for (std::size_t i = 0; i < d.size(); ++i)
    for (double& x : m[i]) x = decimal(rng) * d[i];
  return m;
}

void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  const ProcAnswer first = run_procedure(key, inputs);
  if (!std::holds_alternative<ProcOutputs>(first)) state.SkipWithError("the benchmark's input is not answered");
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}

// 0: 17-digit decimals; 1: decimals from 1e-300 to 1e300.
void BM_EqualityConstrainedQp10x10(benchmark::State& state) {
  std::mt19937_64 rng(10);
  const bool wild = state.range(0) != 0;
  const std::vector<double> ones(10, 1.0), d = scales(rng, 10, wild);
  run(state, "equality_constrained_qp",
      {{"Q", matrix_input(spd(rng, ones))},
       {"c", vector_input(vector_of(rng, ones))},
       {"A", matrix_input(rows_of(rng, d, 10))},
       {"b", vector_input(vector_of(rng, d))}});
}
BENCHMARK(BM_EqualityConstrainedQp10x10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnconstrainedQp10(benchmark::State& state) {
  std::mt19937_64 rng(11);
  const bool wild = state.range(0) != 0;
  const std::vector<double> d = scales(rng, 10, wild);
  run(state, "unconstrained_quadratic_min", {{"Q", matrix_input(spd(rng, d))}, {"c", vector_input(vector_of(rng, d))}});
}
BENCHMARK(BM_UnconstrainedQp10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SteepestDescentStep10(benchmark::State& state) {
  std::mt19937_64 rng(12);
  const bool wild = state.range(0) != 0;
  const std::vector<double> d = scales(rng, 10, wild);
  std::vector<double> inverse;
  for (double x : d) inverse.push_back(1.0 / x);
  run(state, "steepest_descent_step",
      {{"Q", matrix_input(spd(rng, d))},
       {"c", vector_input(vector_of(rng, d))},
       {"x0", vector_input(vector_of(rng, inverse))}});
}
BENCHMARK(BM_SteepestDescentStep10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// x^5/5 - 5x^3/3 + 4x, whose derivative (x² - 1)(x² - 4) has four roots,
// over [-1e60, 1e60] (its values stay doubles): every level of the root
// finder bisects pieces that span sixty orders of magnitude.
void BM_PolynomialExtremaWidest(benchmark::State& state) {
  run(state, "polynomial_extrema_interval",
      {{"coefficients", vector_input({0.2, 0.0, -1.6666666666666667, 0.0, 4.0, 0.0})},
       {"lo", number_input(-1e60)},
       {"hi", number_input(1e60)}});
}
BENCHMARK(BM_PolynomialExtremaWidest)->Unit(benchmark::kMillisecond);

void BM_QuadraticOptimumExample(benchmark::State& state) {
  run(state, "quadratic_optimum", {{"a", number_input(2.0)}, {"b", number_input(-8.0)}, {"c", number_input(3.0)}});
}
BENCHMARK(BM_QuadraticOptimumExample)->Unit(benchmark::kMicrosecond);

void BM_EqualityConstrainedQpExample(benchmark::State& state) {
  run(state, "equality_constrained_qp",
      {{"Q", matrix_input({{2.0, 0.0}, {0.0, 2.0}})},
       {"c", vector_input({0.0, 0.0})},
       {"A", matrix_input({{1.0, 1.0}})},
       {"b", vector_input({2.0})}});
}
BENCHMARK(BM_EqualityConstrainedQpExample)->Unit(benchmark::kMicrosecond);

// The exact solve of a system of order 10 in exact rationals of 17-digit
// decimals.
void BM_SolveLinearExact10(benchmark::State& state) {
  std::mt19937_64 rng(13);
  std::vector<std::vector<mpq_class>> A(10, std::vector<mpq_class>(10));
  std::vector<mpq_class> b(10);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) A[i][j] = mpq_class(static_cast<long>(rng() % 2000001) - 1000000, 999983);
    A[i][i] += 20;
    b[i] = mpq_class(static_cast<long>(rng() % 2000001) - 1000000, 1000003);
  }
  for (auto _ : state) benchmark::DoNotOptimize(calculus_detail::solve_linear_exact(A, b));
}
BENCHMARK(BM_SolveLinearExact10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
