// What the checks of the integer and linear programs withhold over random
// programs of every magnitude: each program is solved and checked as the
// dispatcher does, and an answer the procedure gives but its check does not
// pass is counted as withheld. The procedures decide on exact rationals, so
// an answer they give is the optimum; the integer program's check withholds
// it either because its own search could not finish (residual 1.0) or
// because it found a better point, which would make the answer wrong (any
// other residual above 1e-9). Each benchmark runs once on a fixed seed and
// prints the programs it withheld, as requests, to standard error.
//
// BM_ExtremeIntegerProgramChecks: small feasible programs with equality
// rows, whole and two-decimal coefficients, rows and objectives scaled by
// 10^-300 .. 10^300, a single coefficient far larger than the rest, every
// coefficient of its own magnitude, and bounds of 10^2 .. 10^300; the
// slowest check with its time.
// BM_ExtremeLinearProgramChecks: programs whose entries range from 5e-324 to
// the largest double, so that the certificate's float sums overflow.
// BM_RangeEdgeLinearProgramChecks: programs with one row of multiples of
// 1e308 (1e308 x1 + 1e308 x2 - 1e308 x3 = 1e308) and whole bounds on single
// variables, whose right answers take the float sums past the range on
// their way to a finite total.
// Each also makes false answers from the right ones (tampered_answers.h)
// and counts those its check catches.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "capability/helpers.h"
#include "procedures/lp/capabilities.h"
#include "runtime/methods.h"
#include "runtime/text.h"
#include "tampered_answers.h"

namespace tarnek {
namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // An integer in [lo, hi], the same on every platform (no distribution).
  long between(long lo, long hi) { return lo + static_cast<long>(engine_() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool one_in(long n) { return between(1, n) == 1; }

 private:
  std::mt19937_64 engine_;
};

// m·10^e as a request types it ("-37e-251"), read as the engine reads it.
double typed(long m, long e) {
  const std::string text = std::to_string(m) + "e" + std::to_string(e);
  double x = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

// A program held, with in() viewing it as the procedures receive it.
struct Program {
  bool maximize = true;
  std::vector<double> c, b;
  std::vector<InputVector> A;
  std::string relations;

  LpIn in() const { return {maximize ? LpSense::Maximize : LpSense::Minimize, c, A, b, std::string_view(relations)}; }

  std::string request(std::string_view key) const {
    const auto list = [](const std::vector<double>& xs) {
      std::string out = "[";
      for (std::size_t k = 0; k < xs.size(); ++k) out += (k ? ", " : "") + float_repr(xs[k]);
      return out + "]";
    };
    std::string rows = "[";
    for (std::size_t i = 0; i < A.size(); ++i) rows += (i ? ", " : "") + list(A[i]);
    rows += "]";
    return R"({"key": ")" + std::string(key) + R"(", "inputs": {"sense": ")" + (maximize ? "maximize" : "minimize") +
           R"(", "c": )" + list(c) + R"(, "A": )" + rows + R"(, "b": )" + list(b) + R"(, "relations": ")" + relations +
           R"("}})";
  }
};

std::string relation(Random& random) {
  const long r = random.between(0, 7);
  return r < 4 ? "<=" : r < 6 ? ">=" : "=";
}

// --- Integer programs --------------------------------------------------------

// Whole coefficients (-9 .. 9) or two-decimal ones (-9.99 .. 9.99) as
// mantissas with their power of ten, so that a family can scale them. The
// right-hand sides keep a random integer point x0 feasible (equality rows
// pass through it, inequalities leave it some slack), and half of the
// programs, all two-decimal ones, are bounded by a row of ones.
struct Mantissas {
  long places = 0;  // 0 whole, 2 decimal
  std::vector<long> c, b, x0;
  std::vector<std::vector<long>> A;
  std::string relations;
};

Mantissas mantissas(Random& random, bool decimal) {
  Mantissas p;
  p.places = decimal ? 2 : 0;
  const long n = random.between(2, decimal ? 8 : 6), m = random.between(1, decimal ? 4 : 6);
  const long top = decimal ? 999 : 9, unit = decimal ? 100 : 1;
  for (long j = 0; j < n; ++j) {
    p.c.push_back(random.between(-top, top));
    p.x0.push_back(random.one_in(3) ? 0 : random.between(0, 8));
  }
  for (long i = 0; i < m; ++i) {
    std::vector<long> row;
    long at_x0 = 0;
    for (long j = 0; j < n; ++j) {
      row.push_back(random.one_in(4) ? 0 : random.between(-top, top));
      at_x0 += row.back() * p.x0[static_cast<std::size_t>(j)];
    }
    const std::string r = relation(random);
    const long slack = r == "=" ? 0 : random.between(0, 9 * unit);
    p.A.push_back(row);
    p.b.push_back(r == ">=" ? at_x0 - slack : at_x0 + slack);
    p.relations += (i ? "," : "") + r;
  }
  if (decimal || random.one_in(2)) {
    long total = 0;
    for (const long x : p.x0) total += x;
    p.A.emplace_back(static_cast<std::size_t>(n), unit);
    p.b.push_back(unit * (total + random.between(0, 30)));
    p.relations += ",<=";
  }
  return p;
}

// The families, in turn: 0 whole, 1 two-decimal, 2 rows and objective
// scaled by powers of ten from 10^-300 to 10^300 (the same integer points,
// the optimum scaled), 3 one coefficient of c or A made 10^2 .. 10^300
// times larger, 4 every coefficient with its own power of ten, 5 the bound
// of the row of ones 10^2 .. 10^300.
constexpr std::array<const char*, 6> kIntegerFamilies = {"whole",     "decimal",         "scaled",
                                                         "one large", "every magnitude", "large bound"};

Program integer_program_of(Random& random, std::size_t family) {
  Mantissas p = mantissas(random, family == 1 || (family == 2 && random.one_in(2)));
  const std::size_t m = p.A.size(), n = p.c.size();
  std::vector<long> row_power(m, -p.places);
  long c_power = -p.places;
  if (family == 2) {
    for (long& e : row_power) e += random.between(-300, 300);
    c_power += random.between(-300, 300);
  }
  const auto power = [&](long base) { return family == 4 ? base + random.between(-300, 300) : base; };
  Program out;
  out.maximize = random.one_in(2);
  out.relations = p.relations;
  for (std::size_t j = 0; j < n; ++j) out.c.push_back(typed(p.c[j], power(c_power)));
  for (std::size_t i = 0; i < m; ++i) {
    InputVector row;
    for (std::size_t j = 0; j < n; ++j) row.push_back(typed(p.A[i][j], power(row_power[i])));
    out.A.push_back(row);
    out.b.push_back(typed(p.b[i], power(row_power[i])));
  }
  if (family == 3) {
    // In A only where x0 leaves its column at 0, so that x0 stays feasible.
    const long e = random.between(2, 300);
    const std::size_t j = static_cast<std::size_t>(random.between(0, static_cast<long>(n) - 1));
    const bool in_c = random.one_in(2) || p.x0[j] != 0;
    double& entry = in_c ? out.c[j] : out.A[static_cast<std::size_t>(random.between(0, static_cast<long>(m) - 1))][j];
    entry = typed(random.between(1, 9) * (entry < 0 ? -1 : 1), e);
  }
  if (family == 5) {
    out.A.emplace_back(n, 1.0);
    out.b.push_back(typed(random.between(1, 9), random.between(2, 300)));
    out.relations += ",<=";
  }
  return out;
}

void forget_resolves() {
  const PyValue& cache = module_global(ModuleGlobal::IntegerProgramMemo);
  while (!cache.dict().entries.empty()) {
    const PyValue key = cache.dict().entries.front().key;
    (void)call_method(cache, "pop", {key});
  }
}

struct Tally {
  std::size_t programs = 0, answered = 0, refused = 0, unfinished = 0, disagreed = 0, defects = 0;
};

const tampered::Changes<IntegerProgramOut> kIntegerChanges{&IntegerProgramOut::optimal_value,
                                                           &IntegerProgramOut::x_one_optimal};
const tampered::Changes<LinearProgramOut> kLinearChanges{&LinearProgramOut::optimal_value, &LinearProgramOut::x,
                                                         &LinearProgramOut::p};

void BM_ExtremeIntegerProgramChecks(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::array<Tally, kIntegerFamilies.size()> tallies{};
  tampered::Tally tampers;
  std::size_t tampers_shown = 0;
  double slowest = 0.0, total = 0.0;
  std::string slowest_request;
  std::size_t shown = 0;
  for (auto _ : state) {
    Random random(20260307);
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t family = k % kIntegerFamilies.size();
      Tally& tally = tallies[family];
      const Program program = integer_program_of(random, family);
      const IntegerProgramIn in{program.in(), false};
      ++tally.programs;
      forget_resolves();
      const Result<IntegerProgramOut> out = integer_program(in);
      if (!out) {
        (out.error().kind == ErrorKind::Value ? tally.refused : tally.defects) += 1;
        continue;
      }
      ++tally.answered;
      const auto start = std::chrono::steady_clock::now();
      const Result<double> residual = check_integer_program(in, *out);
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += spent;
      if (spent > slowest) {
        slowest = spent;
        slowest_request = program.request("integer_program");
      }
      if (!residual) {
        ++tally.defects;
      } else if (*residual > 1e-9) {
        (*residual == 1.0 ? tally.unfinished : tally.disagreed) += 1;
        if (shown++ < 40)
          std::fprintf(stderr, "withheld (%s, residual %g): %s\n", kIntegerFamilies[family], *residual,
                       program.request("integer_program").c_str());
      }
      tampered::count<IntegerProgramOut>(
          *out, kIntegerChanges, [&in](const IntegerProgramOut& changed) { return check_integer_program(in, changed); },
          program.request("integer_program"), tampers, tampers_shown);
    }
  }
  std::printf("%-16s %8s %8s %8s %10s %9s %7s\n", "family", "programs", "answered", "refused", "unfinished",
              "disagreed", "defects");
  Tally all;
  for (std::size_t f = 0; f < tallies.size(); ++f) {
    const Tally& t = tallies[f];
    std::printf("%-16s %8zu %8zu %8zu %10zu %9zu %7zu\n", kIntegerFamilies[f], t.programs, t.answered, t.refused,
                t.unfinished, t.disagreed, t.defects);
    all.programs += t.programs, all.answered += t.answered, all.refused += t.refused;
    all.unfinished += t.unfinished, all.disagreed += t.disagreed, all.defects += t.defects;
  }
  std::printf("slowest check %.3f s: %s\n", slowest, slowest_request.c_str());
  tampered::print("integer programs", tampers);
  if (all.defects != 0) state.SkipWithError("a program ended as a defect");
  state.counters["programs"] = static_cast<double>(all.programs);
  state.counters["answered"] = static_cast<double>(all.answered);
  state.counters["withheld"] = static_cast<double>(all.unfinished + all.disagreed);
  state.counters["slowest_check_s"] = slowest;
  state.counters["checks_s"] = total;
  state.counters["tampered"] = static_cast<double>(tampers.tampered);
  state.counters["tampered_caught"] = static_cast<double>(tampers.caught);
}
BENCHMARK(BM_ExtremeIntegerProgramChecks)->Arg(6000)->Iterations(1)->Unit(benchmark::kSecond);

// --- Linear programs ---------------------------------------------------------

// An entry: 0, a small whole number, m·10^e for e in -308 .. 308, or one of
// the extreme doubles.
double extreme_entry(Random& random) {
  switch (random.between(0, 7)) {
    case 0:
    case 1:
      return 0.0;
    case 2:
    case 3:
      return static_cast<double>(random.between(-9, 9));
    case 4: {
      constexpr std::array<double, 4> kExtremes = {1.7976931348623157e308, 2.2250738585072014e-308, 5e-324, 1e308};
      const double x = kExtremes[static_cast<std::size_t>(random.between(0, 3))];
      return random.one_in(2) ? -x : x;
    }
    default:
      return typed(random.between(-9999, 9999), random.between(-308, 304));
  }
}

Program extreme_linear_program(Random& random) {
  Program p;
  p.maximize = random.one_in(2);
  const long n = random.between(2, 5), m = random.between(1, 4);
  for (long j = 0; j < n; ++j) p.c.push_back(extreme_entry(random));
  for (long i = 0; i < m; ++i) {
    InputVector row;
    for (long j = 0; j < n; ++j) row.push_back(extreme_entry(random));
    p.A.push_back(row);
    p.b.push_back(extreme_entry(random));
    p.relations += (i ? "," : "") + relation(random);
  }
  return p;
}

// The multiples of 1e308 a row of the range's edge takes, and its
// right-hand sides.
constexpr std::array<double, 4> kEdgeEntries = {1e308, 1e308, -1e308, 0.0};
constexpr std::array<double, 4> kEdgeSides = {1e308, 1e308, -1e308, 0.0};

Program range_edge_linear_program(Random& random) {
  Program p;
  p.maximize = random.one_in(2);
  const long n = random.between(2, 4);
  InputVector edge;
  for (long j = 0; j < n; ++j) {
    p.c.push_back(static_cast<double>(random.between(-3, 3)));
    edge.push_back(
        kEdgeEntries[static_cast<std::size_t>(random.between(0, static_cast<long>(kEdgeEntries.size()) - 1))]);
  }
  p.A.push_back(edge);
  p.b.push_back(kEdgeSides[static_cast<std::size_t>(random.between(0, static_cast<long>(kEdgeSides.size()) - 1))]);
  p.relations = random.one_in(2) ? "=" : relation(random);
  for (long j = 0; j < n; ++j) {
    InputVector bound(static_cast<std::size_t>(n), 0.0);
    bound[static_cast<std::size_t>(j)] = 1.0;
    p.A.push_back(bound);
    p.b.push_back(static_cast<double>(random.between(1, 3)));
    p.relations += random.one_in(2) ? ",<=" : ",>=";
  }
  return p;
}

// Solves and checks `count` programs of `make` from `seed`, as the
// dispatcher does, and false answers made from the right ones.
template <class Make>
void linear_program_checks(benchmark::State& state, std::uint64_t seed, Make make) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::size_t answered = 0, refused = 0, withheld = 0, defects = 0, shown = 0, tampers_shown = 0;
  tampered::Tally tampers;
  for (auto _ : state) {
    Random random(seed);
    for (std::size_t k = 0; k < count; ++k) {
      const Program program = make(random);
      const LpIn in = program.in();
      const Result<LinearProgramOut> out = linear_program(in);
      if (!out) {
        (out.error().kind == ErrorKind::Value ? refused : defects) += 1;
        continue;
      }
      ++answered;
      const Result<double> residual = check_linear_program(in, *out);
      if (!residual || !(*residual <= 1e-9)) {
        ++withheld;
        if (shown++ < 40)
          std::fprintf(stderr, "withheld (residual %g): %s\n", residual ? *residual : -1.0,
                       program.request("linear_program").c_str());
      }
      tampered::count<LinearProgramOut>(
          *out, kLinearChanges, [&in](const LinearProgramOut& changed) { return check_linear_program(in, changed); },
          program.request("linear_program"), tampers, tampers_shown);
    }
  }
  std::printf("linear programs %zu: answered %zu, refused %zu, withheld %zu, defects %zu\n", count, answered, refused,
              withheld, defects);
  tampered::print("linear programs", tampers);
  if (defects != 0) state.SkipWithError("a program ended as a defect");
  state.counters["programs"] = static_cast<double>(count);
  state.counters["answered"] = static_cast<double>(answered);
  state.counters["withheld"] = static_cast<double>(withheld);
  state.counters["tampered"] = static_cast<double>(tampers.tampered);
  state.counters["tampered_caught"] = static_cast<double>(tampers.caught);
}

void BM_ExtremeLinearProgramChecks(benchmark::State& state) {
  linear_program_checks(state, 20260308, extreme_linear_program);
}
BENCHMARK(BM_ExtremeLinearProgramChecks)->Arg(4000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RangeEdgeLinearProgramChecks(benchmark::State& state) {
  linear_program_checks(state, 20260415, range_edge_linear_program);
}
BENCHMARK(BM_RangeEdgeLinearProgramChecks)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarnek
