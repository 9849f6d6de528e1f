// What the symbolic algebra costs: a 200-term polynomial expression built and
// printed, the polynomial gcd and square-free factorisation at degree 30, and
// a typical typed formula read and printed.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/bignum.h"
#include "runtime/ops.h"
#include "symbolic/canonical.h"
#include "symbolic/poly.h"
#include "symbolic/print.h"
#include "symbolic/reader.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {
namespace {

constexpr int kTerms = 200;

// The coefficient of x**k: small rationals of both signs.
mpq_class coefficient(int k) {
  mpq_class c((k * 37) % 23 - 11, k % 7 + 1);
  c.canonicalize();
  if (sgn(c) == 0) c = 1;
  return c;
}

std::vector<SymExpr> terms() {
  const SymExpr x = SymExpr::symbol("x");
  std::vector<SymExpr> out;
  for (int k = kTerms - 1; k >= 0; --k)
    out.push_back(make_mul({SymExpr::number(coefficient(k)), make_pow(x, SymExpr::integer(k))}));
  return out;
}

// One canonical sum of the 200 terms.
void BM_PolynomialExpressionBuild(benchmark::State& state) {
  const std::vector<SymExpr> t = terms();
  for (auto _ : state) benchmark::DoNotOptimize(make_add(t));
}
BENCHMARK(BM_PolynomialExpressionBuild);

// The same sum as a procedure writes it: total = total + c * x**k, 200 times,
// through the runtime's operators.
void BM_PolynomialExpressionByOperators(benchmark::State& state) {
  const PyValue x = expr_value(SymExpr::symbol("x"));
  for (auto _ : state) {
    PyValue total = 0;
    for (int k = 0; k < kTerms; ++k) {
      PyValue power = *py_pow(x, k);
      total = *py_add(total, *py_mul(fraction_value(coefficient(k)), power));
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PolynomialExpressionByOperators);

void BM_PolynomialExpressionPrint(benchmark::State& state) {
  const SymExpr sum = make_add(terms());
  std::size_t length = 0;
  for (auto _ : state) {
    std::string text = print_expr(sum);
    length = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_PolynomialExpressionPrint);

Poly from_ints(std::initializer_list<long> ascending) {
  Coeffs c;
  for (long v : ascending) c.emplace_back(v);
  return poly_from_coeffs(std::move(c), "x");
}

// Degree-15 factors with small coefficients, so the degree-30 inputs share a
// degree-15 gcd.
const Poly kA = from_ints({3, -1, 4, 1, -5, 9, 2, -6, 5, 3, -5, 8, 9, -7, 9, 3});
const Poly kB = from_ints({2, 7, -1, 8, 2, -8, 1, 8, 2, -8, 4, 5, 9, 0, 4, 5});
const Poly kC = from_ints({-1, 4, 1, 4, 2, 1, -3, 5, 6, 2, 3, 7, -3, 0, 9, 5});

void BM_PolynomialGcdDegree30(benchmark::State& state) {
  const Poly a = poly_mul(kA, kC.coeffs);
  const Poly b = poly_mul(kB, kC.coeffs);
  for (auto _ : state) benchmark::DoNotOptimize(poly_gcd(a, b));
}
BENCHMARK(BM_PolynomialGcdDegree30);

// (x - 1)**3 (x + 2)**5 (x**2 + 3)**2 * kA**1 (degree 3 + 5 + 4 + 15 = 27)
// times (x**3 - 2) (degree 30): multiplicities 1, 2, 3 and 5.
void BM_PolynomialSqfListDegree30(benchmark::State& state) {
  Poly p = poly_mul(poly_pow(from_ints({-1, 1}), 3), poly_pow(from_ints({2, 1}), 5).coeffs);
  p = poly_mul(p, poly_pow(from_ints({3, 0, 1}), 2).coeffs);
  p = poly_mul(p, kA.coeffs);
  p = poly_mul(p, from_ints({-2, 0, 0, 1}).coeffs);
  state.counters["degree"] = static_cast<double>(p.coeffs.size() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(sqf_list(p));
}
BENCHMARK(BM_PolynomialSqfListDegree30);

// A formula as a person types it: superscripts, juxtaposed factors, a power
// written after a function name, a typographic minus and pi.
void BM_ReadAndPrintFormula(benchmark::State& state) {
  const std::string typed = "3x\u00B2 + 2xy \u2212 sin**2(x)/(x+1) + e^(2t) \u2212 ln(z)\u00B7cos(2\u03C0\u00B7t)";
  std::string printed;
  for (auto _ : state) {
    std::expected<SymExpr, std::string> e = parse_expression(typed);
    if (!e) {
      state.SkipWithError(e.error().c_str());
      break;
    }
    printed = print_expr(*e);
    benchmark::DoNotOptimize(printed);
  }
  state.SetLabel(printed);
}
BENCHMARK(BM_ReadAndPrintFormula);

}  // namespace
}  // namespace tarnek::symbolic
