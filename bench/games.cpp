// The games and Markov-decision capabilities with their checks, at the
// largest inputs the pack allows: zero-sum games of 12 x 12 payoffs (17-digit
// decimals, and the costliest game the fuzzing found, whose payoffs mix
// magnitudes from 5e-324 to 1.8e308), 8 x 8 bimatrix games, the 2 x 2
// capabilities, and Markov decision processes of 10 states and 5 actions
// (17-digit decimals, and transition rows holding entries down to 5e-324).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "model/dispatch.h"

namespace tarnek {
namespace {

// Times the game and Markov-decision procedures, each on an instance first shown to have an
// acceptable answer. A benchmark builds its payoffs, or its rewards and transition rows, from
// literals, index formulas or a seeded generator, and passes them with a procedure key to the
// shared runner. The runner solves once outside the clock and reports an error instead of a time
// if that answer fails its test. Seeds and draw order are fixed, so the instances are the same in
// every run; an extra or moved draw changes all the numbers after it.
double seventeen_digits(double x) {
  // The longest text for a finite double is 24 characters, such as a sign, 17 digits, a point and
  // e-308, so 40 leaves room for the terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return std::strtod(text, nullptr);
}

// Decimals with 17 significant digits from a fixed linear congruential
// sequence, in [lo, hi).
class Decimals {
 public:
  explicit Decimals(std::uint64_t seed) : state_(seed) {}
  double next(double lo, double hi) {
    // Unsigned arithmetic wraps modulo 2^64, which is the modulus of the sequence, so the overflow
    // here is intended and well defined.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is 2^53,
    // so u lies in [0, 1). The low bits are dropped because they repeat with short periods in such
    // a sequence. With u = 0.5, bounds of -1000 and 1000 give 0.
    const double u = static_cast<double>(state_ >> 11) / 9007199254740992.0;
    return seventeen_digits(lo + (hi - lo) * u);
  }

 private:
  std::uint64_t state_;
};

// Times `key` on `inputs`; an error when the answer is not certified outputs.
void run(benchmark::State& state, const char* key, const InputMap& inputs) {
  // This call is not timed. The result needs a name because the pointer taken from it on the next
  // line points inside it.
  const ProcAnswer first = run_procedure(key, inputs);
  const auto* outputs = std::get_if<ProcOutputs>(&first);
  // Written as a negated <= so that a NaN residual is rejected too; residual > 1e-9 would let it
  // through.
  if (outputs == nullptr || !(outputs->residual <= 1e-9)) {
    state.SkipWithError("the benchmark's instance is not answered");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure(key, inputs));
}

// One generator fills the matrix row by row, so the seed and the shape together fix each entry:
// the same seed with another column count puts the numbers in other cells.
InputMatrix random_matrix(std::size_t m, std::size_t n, std::uint64_t seed) {
  Decimals d(seed);
  InputMatrix out(m, InputVector(n));
  for (auto& row : out)
    for (double& x : row) x = d.next(-1000, 1000);
  return out;
}

void BM_ZeroSumGame12x12(benchmark::State& state) {
  const InputMap inputs{{"A", matrix_input(random_matrix(12, 12, 7))}};
  run(state, "zero_sum_game", inputs);
}
BENCHMARK(BM_ZeroSumGame12x12)->Unit(benchmark::kMillisecond);

// This game has 10 rows and 11 columns. Its first column holds both -1.7976931348623157e+308 and
// 1e+308, whose difference overflows a double, and next to them entries such as 5e-324, the
// smallest positive double, would vanish in a rounded sum. The runner still demands a residual of
// at most 1e-9.
void BM_ZeroSumGameHostile(benchmark::State& state) {
  const InputMap inputs{
      {"A", matrix_input(
                {{-1.7976931348623157e+308, 415.9310763078124, 4.0, -1.0, 2.2250738585072014e-308, 0.30000000000000004,
                  10.0, -682.6209435573212, 1e-308, -2.0, 9007199254740992.0},
                 {-7.0, -5e-324, -1.7976931348623157e+308, 18.98405383793761, -445.5022750424466, 5e-324, 5e-324,
                  123456789.12345679, 226.4199703804934, 9.0, 696.8443512953988},
                 {1e+308, 180.4946002829629, 2.2250738585072014e-308, 1e-308, -2.0, -5.0, -7.0, 1000000000000000.0, 7.0,
                  5e-324, -1.0},
                 {-1.0, 1e-15, -5.0, 5e-324, -283.06712706895723, -818.8541420677736, 96.33473188314065,
                  0.30000000000000004, 5e-324, 0.5, -9.0},
                 {43.388520235703254, 821.3421190304487, 544.3648796317634, -894.5299230756211, -998.1699736803946,
                  -5.0, -653.8893675097893, -8.0, -385.18009972281914, 0.0, -8.0},
                 {-7.0, 0.30000000000000004, 6.0, -896.1242296369694, -920.3607424841758, 2.0, -3.0, 3.0,
                  469.40400858878183, 1.0, -10.0},
                 {-1e-300, 9007199254740992.0, 6.0, -1.7976931348623157e+308, 5.0, -616.9868440623941,
                  9007199254740992.0, 9007199254740992.0, 2.0, 0.30000000000000004, -5.0},
                 {857.768198618508, -7.0, 8.0, 123456789.12345679, 699.0912029298113, 1.0, -7.0, 0.5, 4.0, 1.0, 3.0},
                 {-454.8242703726902, -221.88497628607035, -148.0229027247666, -306.86791359626466, 5e-324, 0.0,
                  1000000000000000.0, 5e-324, -7.0, 7.0, 123456789.12345679},
                 {-9.0, 1e-308, -757.8370543702518, 1000000000000000.0, -9.0, 6.0, -2.0, 10.0, -238.8037495249763,
                  5e-324, 0.0}})}};
  run(state, "zero_sum_game", inputs);
}
BENCHMARK(BM_ZeroSumGameHostile)->Unit(benchmark::kMillisecond);

// The costliest 12 x 12 game found by drawing every payoff from the ends of
// the double range and a few 17-digit decimals.
void BM_ZeroSumGameHostile12x12(benchmark::State& state) {
  // The first two rows each hold the largest finite double with both signs, so even differences
  // within a single row go beyond the double range.
  const InputMap inputs{
      {"A",
       matrix_input({{-1.7976931348623157e+308, 0.30000000000000004, 1.7976931348623157e+308, 1e-300,
                      1.7976931348623157e+308, 5e-324, 2.2250738585072014e-308, 9007199254740992.0, 1e+16, 1e+300,
                      2.2250738585072014e-308, 9007199254740992.0},
                     {1e-300, 0.1111111111111111, 0.1111111111111111, 0.1111111111111111, 1e+308,
                      1.7976931348623157e+308, 1e+300, 0.30000000000000004, 1e+17, 0.30000000000000004,
                      -1.7976931348623157e+308, 1.7976931348623157e+308},
                     {1e+308, 1e+300, -5e-324, 1e-300, 0.1111111111111111, -1e+308, 0.1111111111111111, -5e-324,
                      -1e+308, 9007199254740992.0, 0.1111111111111111, -5e-324},
                     {1e+16, -1e+308, -1.7976931348623157e+308, -1e+308, 1e+16, -1e+308, 1e-300, 1e+300,
                      -1.7976931348623157e+308, 0.1111111111111111, 9007199254740992.0, 1.7976931348623157e+308},
                     {-5e-324, -1e+308, 9007199254740992.0, 1e+17, 1e+300, 0.30000000000000004, 1e+16,
                      9007199254740992.0, 1e+308, 9007199254740992.0, 2.2250738585072014e-308, 0.30000000000000004},
                     {-5e-324, 0.1111111111111111, 1e+300, -5e-324, 2.2250738585072014e-308, 9007199254740992.0,
                      -1e+308, 1e+300, 1e-300, 9007199254740992.0, 0.30000000000000004, 0.1111111111111111},
                     {1e-308, 1e-308, 1e-300, 1e-300, 1e+300, -5e-324, 1e+16, 0.1111111111111111, 1e+16,
                      -1.7976931348623157e+308, -1.7976931348623157e+308, 1e-308},
                     {2.2250738585072014e-308, 1e+16, 0.1111111111111111, -1.7976931348623157e+308, 1e+300, 1e-308,
                      5e-324, 1e+300, 9007199254740992.0, 1e+16, 1e+17, 9007199254740992.0},
                     {-5e-324, 1e+17, 1.7976931348623157e+308, -1e+308, 1.7976931348623157e+308, -5e-324,
                      1.7976931348623157e+308, 9007199254740992.0, -1e+308, 1e+17, 9007199254740992.0, 1e+16},
                     {1e+300, 1e+17, 2.2250738585072014e-308, 1e+300, 1e+16, 1e+16, 5e-324, 0.1111111111111111,
                      0.30000000000000004, 5e-324, 9007199254740992.0, 0.1111111111111111},
                     {1.7976931348623157e+308, 2.2250738585072014e-308, 5e-324, -5e-324, 1e-308, 1e+16, 1e+16, 5e-324,
                      1e+17, 1e+300, 1e+16, 0.30000000000000004},
                     {0.30000000000000004, 1e+300, -5e-324, 0.1111111111111111, 1e-300, 9007199254740992.0,
                      1.7976931348623157e+308, 0.30000000000000004, 1e+308, 9007199254740992.0, -5e-324, 1e-300}})}};
  run(state, "zero_sum_game", inputs);
}
BENCHMARK(BM_ZeroSumGameHostile12x12)->Unit(benchmark::kMillisecond);

void BM_ZeroSumGameWorkedExample(benchmark::State& state) {
  // No pure strategies settle this game: with payoffs to the row player, the best row minimum is
  // -1 and the smallest column maximum is 2, so the solution has to mix.
  const InputMap inputs{{"A", matrix_input({{3, -1, 2}, {-2, 4, 1}, {0, 1, -1}})}};
  run(state, "zero_sum_game", inputs);
}
BENCHMARK(BM_ZeroSumGameWorkedExample)->Unit(benchmark::kMicrosecond);

void BM_ZeroSum2x2(benchmark::State& state) {
  // Again without a saddle point. The row player mixes 0.6 and 0.4, the column player 0.5 and 0.5,
  // and the value is 1: 0.6 x 3 - 0.4 x 2 = 1 and -0.6 + 0.4 x 4 = 1.
  const InputMap inputs{{"A", matrix_input({{3, -1}, {-2, 4}})}};
  run(state, "zero_sum_2x2", inputs);
}
BENCHMARK(BM_ZeroSum2x2)->Unit(benchmark::kMicrosecond);

// Payoffs from four values, so that ties (and equilibria) abound.
void BM_PureNash8x8(benchmark::State& state) {
  InputMatrix A(8, InputVector(8)), B = A;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      // Rows four apart are equal, so each column's largest payoff occurs twice. Column 0 reads 0,
      // 1, 2, 3, 0, 1, 2, 3, with its maximum in rows 3 and 7.
      A[i][j] = (i * 5 + j * 3) % 4;
      // Here columns four apart are equal, so in each row the largest payoff of B is tied as well.
      B[i][j] = (i * 7 + j) % 4;
    }
  const InputMap inputs{{"A", matrix_input(A)}, {"B", matrix_input(B)}};
  run(state, "pure_nash_equilibria", inputs);
}
BENCHMARK(BM_PureNash8x8)->Unit(benchmark::kMicrosecond);

void BM_MixedNash2x2(benchmark::State& state) {
  // The best replies go round in a circle, so there is no pure equilibrium. Each player mixes to
  // make the other indifferent: the first row gets 2/5, since 1 - 2p = 3p - 1, and the first
  // column 2/7, since 4q - 1 = 1 - 3q.
  const InputMap inputs{{"A", matrix_input({{3, -1}, {-2, 1}})}, {"B", matrix_input({{-1, 2}, {1, -1}})}};
  run(state, "mixed_nash_2x2", inputs);
}
BENCHMARK(BM_MixedNash2x2)->Unit(benchmark::kMicrosecond);

// 10 states, 5 actions: transition rows of 17-digit decimals (each summing
// to 1 within the tolerance, so each is rescaled exactly), 17-digit rewards.
InputMap mdp_inputs(double gamma) {
  Decimals d(11);
  InputMatrix R(10, InputVector(5)), T;
  for (auto& row : R)
    for (double& x : row) x = d.next(-100, 100);
  // One transition row for each pair of state and action, 10 x 5 = 50, with one entry for each
  // next state.
  for (int k = 0; k < 50; ++k) {
    InputVector row(10);
    double total = 0;
    // The assignment happens first, so each draw is stored and then added to the total that the
    // next loop divides by.
    for (double& x : row) total += x = d.next(0, 1);
    for (double& x : row) x = seventeen_digits(x / total);
    T.push_back(row);
  }
  return {{"R", matrix_input(R)}, {"T", matrix_input(T)}, {"gamma", number_input(gamma)}};
}

void BM_Mdp10x5(benchmark::State& state) {
  // The second discount is the largest double below 1. The factor 1 / (1 - gamma), which bounds
  // how far rewards add up, grows from 10 to about 9e15.
  const InputMap inputs = mdp_inputs(state.range(0) == 0 ? 0.9 : 0.9999999999999999);
  state.SetLabel(state.range(0) == 0 ? "gamma 0.9" : "gamma 0.9999999999999999");
  run(state, "mdp_discounted", inputs);
}
BENCHMARK(BM_Mdp10x5)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// 10 states, 5 actions, the transition rows mixing 17-digit decimals with
// entries from 5e-324 to 1e-17 (denominators of up to 324 digits), rewards
// from 5e-324 to 1e290.
void BM_Mdp10x5Hostile(benchmark::State& state) {
  const double tiny[] = {5e-324, 1e-300, 2.2250738585072014e-308, 1e-30, 1e-17};
  // With the discount used below, a reward of 1e290 earned for ever adds up to about 9e305, which
  // still fits in a double.
  const double rewards[] = {1e290, -1e290, 5e-324, 123456789.12345679, 0.1111111111111111, -7.0};
  Decimals d(23);
  InputMatrix R(10, InputVector(5)), T;
  int k = 0;
  for (auto& row : R)
    for (double& x : row) x = rewards[k++ % 6];
  for (int r = 0; r < 50; ++r) {
    // The row starts at zero, and column 0 is drawn in every row, so the total is never zero.
    // Three of the other nine columns are left out of the total: for r = 0 they are 3, 6 and 9.
    InputVector row(10);
    double total = 0;
    for (int t = 0; t < 10; ++t)
      if (t == 0 || (r + t) % 3 != 0) total += row[t] = d.next(1, 1000);
    // The condition must match the one in the loop above, so that just the drawn entries are
    // divided by the total. The tiny ones go in afterwards and, at 1e-17 or less each, hardly move
    // the row's sum from 1. For r = 0 they are 1e-30, 1e-300 and 1e-17.
    for (int t = 0; t < 10; ++t)
      row[t] = t == 0 || (r + t) % 3 != 0 ? seventeen_digits(row[t] / total) : tiny[(r + t) % 5];
    T.push_back(row);
  }
  const InputMap inputs{{"R", matrix_input(R)}, {"T", matrix_input(T)}, {"gamma", number_input(0.9999999999999999)}};
  run(state, "mdp_discounted", inputs);
}
BENCHMARK(BM_Mdp10x5Hostile)->Unit(benchmark::kMillisecond);

void BM_MdpWorkedExample(benchmark::State& state) {
  // Staying in the first state for a reward of 1 is worth 1 / (1 - 0.9) = 10. From the second
  // state, taking 2 and moving to the first is worth 2 + 0.9 x 10 = 11.
  const InputMap inputs{{"R", matrix_input({{1, 0}, {0, 2}})},
                        {"T", matrix_input({{1, 0}, {0, 1}, {0, 1}, {1, 0}})},
                        {"gamma", number_input(0.9)}};
  run(state, "mdp_discounted", inputs);
}
BENCHMARK(BM_MdpWorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
