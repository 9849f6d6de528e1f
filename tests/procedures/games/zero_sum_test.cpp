// Zero-sum games through the engine: the worked examples and edge cases of
// both capabilities, their refusals, tampered results, and random games
// against values computed independently (a floating-point LP solver).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/games/capabilities.h"

namespace tarnek {
namespace {

using namespace games_test;

const double kInf = std::numeric_limits<double>::infinity();
const std::string kGame = "Two-person zero-sum game (value and optimal mixed strategies): ";
const std::string k2x2 = "2 x 2 zero-sum game (saddle point or mixed-strategy formula): ";

// The matrix text of m rows and n columns whose entries are all `c`.
std::string constant_game(int m, int n, const std::string& c) {
  std::string out = "[";
  for (int i = 0; i < m; ++i) {
    out += i > 0 ? ", [" : "[";
    for (int j = 0; j < n; ++j) out += (j > 0 ? ", " : "") + c;
    out += "]";
  }
  return out + "]";
}

TEST(ZeroSumGame, WorkedExamplesAndEdgeCases) {
  struct Case {
    const char* A;
    double value;
    std::vector<double> row, col;
  };
  const Case cases[] = {
      {"[[3, -1, 2], [-2, 4, 1], [0, 1, -1]]", 1.0, {0.6, 0.4, 0.0}, {0.5, 0.5, 0.0}},
      {"[[5]]", 5.0, {1.0}, {1.0}},
      {"[[1, -1], [-1, 1]]", 0.0, {0.5, 0.5}, {0.5, 0.5}},
      // A saddle point at row 2, column 1.
      {"[[1, 2], [3, 4]]", 3.0, {0.0, 1.0}, {1.0, 0.0}},
      // Decimal entries are exact: the value is 1/8 exactly.
      {"[[0.1, 0.2], [0.3, -0.4]]", 0.125, {0.875, 0.125}, {0.75, 0.25}},
      // Row 1 secures 2; of the many optimal column strategies the one where
      // the simplex stops is reported.
      {"[[2, 2, 2], [1, 3, 0], [0, 1, 5]]", 2.0, {1.0, 0.0, 0.0}, {1.0 / 11, 7.0 / 11, 3.0 / 11}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("zero_sum_game", std::string(R"({"A": )") + c.A + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.A << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"value", "row_strategy_example", "col_strategy_example"}));
    EXPECT_EQ(number(a, "value"), c.value) << c.A;
    EXPECT_EQ(flat_numbers(a, "row_strategy_example"), c.row) << c.A;
    EXPECT_EQ(flat_numbers(a, "col_strategy_example"), c.col) << c.A;
  }
  EXPECT_EQ(json_text(ask("zero_sum_game", R"({"A": [[5]]})"), "value"), "5.0");
}

TEST(ZeroSumGame, ConstantGamesAndTheLargestSize) {
  struct Case {
    int m, n;
    const char* c;
    double value;
  };
  const Case cases[] = {{3, 4, "-2.5", -2.5}, {12, 12, "7", 7.0}, {12, 1, "0", 0.0}, {1, 12, "1e-300", 1e-300}};
  for (const Case& c : cases) {
    const Answer a = ask("zero_sum_game", R"({"A": )" + constant_game(c.m, c.n, c.c) + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.m << "x" << c.n << ": " << a.message;
    EXPECT_EQ(number(a, "value"), c.value);
    // Any probability vectors are optimal here: the driver's choice stands.
    for (const char* strategy : {"row_strategy_example", "col_strategy_example"}) {
      double total = 0.0;
      for (double p : flat_numbers(a, strategy)) {
        EXPECT_GE(p, 0.0);
        total += p;
      }
      EXPECT_NEAR(total, 1.0, 1e-15) << strategy;
    }
  }
}

TEST(ZeroSumGame, Refusals) {
  expect_refusals("zero_sum_game",
                  {{R"({"A": )" + constant_game(13, 2, "1") + "}", kGame + "at most 12 strategies per player."},
                   {R"({"A": )" + constant_game(2, 13, "1") + "}", kGame + "at most 12 strategies per player."},
                   {R"({"A": [[3, -1, 2], [-2, 4]]})", "A: expected a rectangular matrix (rows of equal length)."}});
  // What the engine never hands the procedure.
  std::vector<InputVector> ragged(13, InputVector{1.0});
  ragged.back().push_back(2.0);
  struct Case {
    std::vector<InputVector> A;
    const char* message;
  };
  const Case cases[] = {
      {{}, "the payoff matrix must be a rectangular matrix"},
      {{{}, {}}, "the payoff matrix must be a rectangular matrix"},
      {{{3, -1, 2}, {-2, 4}}, "the payoff matrix must be a rectangular matrix"},
      // Ragged and too large: the rectangular test comes first.
      {ragged, "the payoff matrix must be a rectangular matrix"},
      {std::vector<InputVector>(13, {1.0}), "at most 12 strategies per player"},
      {{{1.0, kInf}}, "every number must be finite"},
      {{{std::nan("")}}, "every number must be finite"},
      // The first entry that is not finite, in row-major order, past the
      // size test.
      {{{1.0, 2.0}, {kInf, 3.0}}, "every number must be finite"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of(zero_sum_game({c.A})), c.message);
}

TEST(ZeroSumGame, CheckRejectsTamperedResults) {
  const char* example = R"({"A": [[3, -1, 2], [-2, 4, 1], [0, 1, -1]]})";
  EXPECT_LE((residual_after<zero_sum_game, check_zero_sum_game>("zero_sum_game", example)), 1e-15);
  using Out = ZeroSumGameOut;
  const auto row = [](std::vector<double> x) { return [x](Out& r) { r.row_strategy_example = x; }; };
  const auto col = [](std::vector<double> y) { return [y](Out& r) { r.col_strategy_example = y; }; };
  const double kNaN = std::nan("");
  expect_residuals<zero_sum_game, check_zero_sum_game>(
      "zero_sum_game", example,
      {
          {"a row strategy too short", row({0.6, 0.4}), 1.0},
          {"a column strategy too long", col({0.5, 0.5, 0.0, 0.0}), 1.0},
          {"no column strategy", col({}), 1.0},
          // (1.5 - 1) / 4: the shortfall measured against the largest payoff.
          {"the value raised", set_to(&Out::value, 1.5), 0.125},
          {"the value lowered", set_to(&Out::value, 0.5), 0.125},
          {"a row strategy summing to 1.1", row({0.7, 0.4, 0.0}), 0.10000000000000009},
          {"a negative probability in a sum of 1", col({0.6, 0.5, -0.1}), 0.1},
          // A probability vector that does not secure the value.
          {"a row strategy short of the value", row({1.0, 0.0, 0.0}), 0.5},
          {"a column strategy past the value", col({0.0, 0.0, 1.0}), 0.25},
          // A value that is no number secures nothing.
          {"no value", set_to(&Out::value, kNaN), kNaN},
          {"a probability that is no number", row({0.6, 0.4, kNaN}), kNaN},
      });
}

// Random games against an independent floating-point LP solver on the
// textbook program: maximise v subject to x·A[., j] >= v, x a probability
// vector.
TEST(ZeroSumGame, RandomGamesAgreeWithAnIndependentSolver) {
  struct Case {
    const char* A;
    double value;
  };
  const Case cases[] = {
      {R"([[-1, 8, -1]])", -1.0},
      {R"([[7], [8], [-8]])", 8.0},
      {R"([[29.62, 47.31], [-38.69, 28.75]])", 29.62},
      {R"([[0, -9, -6], [6, 4, -9]])", -6.5625},
      {R"([[0, -9], [5, 0], [-2, 7]])", 2.4999999999999996},
      {R"([[-5.68, 20.54, -29.92], [-41.63, 31.03, -2.59], [-29.76, -27.75, 14.2]])", -14.238639296187685},
      {R"([[7, 2, 1, 7], [7, 5, -7, -9], [-1, -4, 8, 4], [3, 7, -8, 3]])", 1.5384615384615385},
      {R"([[8, 7, -3, 8, 9], [-9, 5, 4, -5, -6]])", 0.20833333333333304},
      {R"([[42.84, 13.82], [-15.74, 47.38], [-20.02, 8.61], [43.59, -3.79], [35.81, -13.97]])", 24.38990666377252},
      {R"([[8, 5, -8, 4, 8, -2], [9, 7, 0, 9, 3, -9], [1, 9, 7, 5, 4, -4], [0, 5, -7, 4, 2, -3]])", -2.705882352941177},
      {R"([[-1, -6, -7, 7], [-5, 3, -2, -8], [5, 8, -5, -9], [2, 4, -9, 6], [8, 9, -5, 7], [8, -6, 0, 7]])",
       -1.095238095238095},
      {R"([[-39.92, -49.11, -39.91, 33.2, -45.95], [-32.87, -25.48, -32.57, 37.74, 22.94], [41.28, 46.77, 0.26, 12.86, -26.58], [-45.53, 41.58, -19.45, -29.81, 1.17], [-13.68, -8.4, 38, -10.81, 20.7]])",
       3.8419851253508095},
      {R"([[6, -9, 3], [-1, 9, -1], [-6, 0, 8], [1, -9, 7], [-5, 8, -6], [0, 6, 8], [-9, -7, 1]])", 1.7830188679245287},
      {R"([[-9, -3, 5, 1, 1, -8, -4], [0, -8, -5, 9, 0, -6, 3], [-7, 9, -7, -5, -3, -8, -1]])", -6.210526315789473},
      {R"([[-1.93, 33.29, 3.41, 39.34, 34.76, 0.01], [-17.26, -32.16, -37.87, -5.4, -31.86, 5.77], [42.05, 18.24, -42.32, -18.77, 7.68, -34.35], [2.96, 27.33, -1.99, 0.63, -29.46, 45.32], [13.29, 38.81, -48.58, -21.54, 26.99, 6.13], [-15.25, 2.51, 0.4, -17.88, -49.97, 39.45]])",
       0.6793921844806183},
      {R"([[-3, -8, 4, 0, -2, -1, 6, 1], [5, -8, -4, 1, 1, 7, -1, -2], [0, -2, 7, -6, 6, 5, 3, 4], [-3, 2, 6, -7, 7, -4, 9, -8], [0, 0, 4, 4, -1, -4, -4, 8], [-7, 6, -9, 6, -3, 4, 7, 8], [3, -4, -7, 7, -9, -2, -5, -1], [1, -7, 8, -7, -9, 9, -7, -1]])",
       -0.4080664294187425},
      {R"([[-7, -8, -2, 8, 9], [7, -2, 9, 1, 4], [3, -6, -5, 4, 8], [5, 3, -4, 6, 5], [8, 0, -8, 6, -1], [-4, -8, -1, -2, -9], [4, 5, -9, 6, -7], [-9, 1, -1, -4, -4], [-7, -6, 8, -3, -3]])",
       1.0714285714285714},
      {R"([[28.06, 44, 40.1, -24.2, 40.23, -23.25, 39.85, -42.64, 49.5], [-46.5, 41.02, 41.55, -39.38, 47.21, 0.37, -5.84, 27.42, -40.65], [44.96, 31.68, 34.25, 37.9, 13.42, -28.49, 8.95, -3.02, 26.48], [-9.57, 36.54, -14.57, -45.75, 28.99, -42.5, 0.67, 48.63, 36.9], [-13.89, 17.87, -34.94, 37.4, 29.97, -28.5, 47.86, -25.33, -17.15]])",
       -11.280638273179562},
      {R"([[-3, -5, 8, 9, -3, 4, -8, 1, -6, -4], [2, 3, 7, 4, -8, 9, -5, 3, 3, -4], [-6, 9, -3, 1, -7, -8, 9, 1, 5, 1], [-1, -9, -8, -7, 2, 9, 3, 1, -3, 5], [4, 9, -7, 5, -3, 8, -2, -2, 2, 4], [-7, 8, -7, -2, -6, 5, 5, 8, -9, 7], [-9, 1, 7, -7, 1, -7, -6, 0, 6, -8], [5, -2, -6, -9, 7, 3, 4, -6, -2, 7], [1, -6, 9, 4, -8, 0, -1, -6, 6, 1], [8, -7, -2, 4, -2, -2, -5, 8, 7, -7]])",
       -0.32775298018795523},
      {R"([[-4, 7, 4, 8, -7, -1, 4], [4, -3, 9, -6, -7, 6, 5], [9, 1, -3, 1, 4, 6, 6], [6, -2, -5, 4, 7, 8, -6], [2, -3, 3, -8, -3, -2, 5], [-9, 9, -6, 3, 6, 7, 0], [2, -8, 0, -7, 4, 5, 6], [1, -9, 5, 1, -2, -4, 3], [-4, 2, -3, 7, 7, -1, -3], [8, 1, -2, 5, 4, 6, 7], [-5, -9, 1, -4, 5, 1, -3]])",
       1.081321121287816},
      {R"([[-2.75, -8.61, 20.12, -0.18, 23.27, -47.89, 4.66, 22.67, -32.09, 19.63, -7.45], [-37.74, -39.31, 7.68, 47.18, 38.57, -26.68, 27, 17.37, 28.25, 11.93, 12.12], [-31.31, 48.12, -41.71, -45.38, 45.21, -0.1, 23.42, 37.38, -47.36, -48.1, -8.71], [15.31, -23.46, 3.96, 49.5, -13.62, -3.18, -30.06, 39.23, 48.83, -47.04, 29.98], [44.39, -22.33, -28.49, 31.98, 7.53, 32.59, -31.2, -2.8, -45.71, 29.68, -22.78], [-5.8, 48.62, 1.09, 22.07, 15.12, -49.48, -15.41, -15.39, 1.6, -14.04, 1.94], [-3.44, 29.76, 5.45, -24.07, 49.98, 14.52, -10.55, 18.6, 46.4, 8.13, -3.47]])",
       -2.6181128831599},
      {R"([[-1, 3, 1, -3, 1, -4, 7, 3, 1, 4, -6, -4], [3, 6, 1, -6, -4, -3, -8, 8, 9, -1, -3, -9], [5, 5, 5, 5, -4, -4, 5, -2, 6, 3, -8, -1], [0, 1, 1, 8, -1, 6, 3, 4, -6, 1, -5, 7], [0, 1, -6, 6, -2, 2, 5, 4, 6, -7, -3, -1], [7, -7, -1, -1, 7, -2, -7, 2, 0, 3, 7, 6], [5, -2, -8, 5, -9, -9, -8, 4, -8, -9, -5, -8], [1, -2, 8, 5, 6, 6, -5, 1, 3, 8, 7, 5], [-6, 7, 9, 9, -5, 9, -4, 0, -3, 0, -1, 2], [2, 9, -6, 5, 9, 4, 0, -3, -1, -5, -7, -8], [-4, 8, 2, -1, 3, 8, -2, 5, 4, -5, 1, 7], [2, 8, -3, 7, -9, 3, 5, 3, 1, 6, 6, -9]])", 1.0183468305721948},
      {R"([[3, 4, 9, -7, -5, 1, -3, 2, 8, 3, -6, -7], [7, -5, 8, -3, -1, -2, 9, -6, -9, -2, 0, 6], [-3, -4, 6, -2, 4, -5, 1, 3, -5, -6, -9, -3], [4, 4, -9, 7, 0, -4, -2, 3, -4, -5, 4, 1], [-1, -1, -4, 5, 1, 6, -9, 2, 6, 2, 5, -2], [-2, 1, -9, 2, 3, 9, -4, 0, 7, 1, -7, 8], [-5, 7, -1, -9, 0, 6, 3, -7, -6, -6, -3, 7], [4, -6, 3, -1, 4, 4, -1, -8, -6, -1, 9, -9], [-9, -6, 2, 9, -3, -6, 6, -4, 8, 2, -3, 6], [-7, -7, 0, 1, 2, 6, -6, -6, -6, 9, -3, -2], [-7, 5, -2, -1, -3, -6, 6, 2, 7, 4, -9, -2], [0, 8, 3, -8, -7, 4, -3, 7, -8, -8, 4, -2]])",
       -0.15945067925257564},
      {R"([[27.3], [42.24], [43.15], [-9.41], [9.69], [2.99], [-27.8], [49.18], [-9.42], [-43.41], [-25.86], [-26.62]])",
       49.18},
      {R"([[-5, 7, 3, 2, 9, 9, -1, 4, -7, -2, -9, -1]])", -9.0},
  };
  for (const Case& c : cases) {
    const std::string inputs = std::string(R"({"A": )") + c.A + "}";
    const Answer a = ask("zero_sum_game", inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.A << ": " << a.message;
    EXPECT_NEAR(number(a, "value"), c.value, 1e-9 * std::max(1.0, std::abs(c.value))) << c.A;
  }
}

TEST(ZeroSum2x2, WorkedExamplesAndEdgeCases) {
  struct Case {
    const char* A;
    std::vector<std::string> symbols;
    double value, p, q;  // p and q NaN when absent
    const char* saddle;
  };
  const double none = std::nan("");
  const std::vector<std::string> mixed{"value", "p_row1", "q_col1", "saddle_point"}, saddle{"value", "saddle_point"};
  const Case cases[] = {
      {"[[3, -1], [-2, 4]]", mixed, 1.0, 0.6, 0.5, "no"},
      {"[[5, 3], [4, 1]]", saddle, 3.0, none, none, "yes"},
      {"[[7, 7], [7, 7]]", saddle, 7.0, none, none, "yes"},
      {"[[1, -1], [-1, 1]]", mixed, 0.0, 0.5, 0.5, "no"},
      // Decided on the exact decimals: maximin and minimax are both 2/10.
      {"[[0.1, 0.3], [0.2, 0.4]]", saddle, 0.2, none, none, "yes"},
      {"[[0.1, -0.2], [-0.3, 0.4]]", mixed, -0.02, 0.7, 0.6, "no"},
  };
  for (const Case& c : cases) {
    const Answer a = ask("zero_sum_2x2", std::string(R"({"A": )") + c.A + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.A << ": " << a.message;
    EXPECT_EQ(symbols(a), c.symbols) << c.A;
    EXPECT_EQ(number(a, "value"), c.value) << c.A;
    if (!std::isnan(c.p)) {
      EXPECT_EQ(number(a, "p_row1"), c.p) << c.A;
      EXPECT_EQ(number(a, "q_col1"), c.q) << c.A;
    }
    EXPECT_EQ(json_text(a, "saddle_point"), std::string("\"") + c.saddle + "\"") << c.A;
  }
}

TEST(ZeroSum2x2, Refusals) {
  expect_refusals("zero_sum_2x2",
                  {{R"({"A": [[1, 2, 3], [4, 5, 6], [7, 8, 9]]})",
                    k2x2 + "give a 2 x 2 payoff matrix (use the general zero-sum game capability otherwise)."},
                   {R"({"A": [[1, 2, 3], [4, 5, 6]]})",
                    k2x2 + "give a 2 x 2 payoff matrix (use the general zero-sum game capability otherwise)."},
                   {R"({"A": [[1], [2]]})",
                    k2x2 + "give a 2 x 2 payoff matrix (use the general zero-sum game capability otherwise)."},
                   // Past the validator's limit the limit speaks first.
                   {R"({"A": )" + constant_game(13, 13, "1") + "}", k2x2 + "at most 12 strategies per player."},
                   {R"({"A": )" + constant_game(13, 2, "1") + "}", k2x2 + "at most 12 strategies per player."}});
  const std::vector<InputVector> ragged{{1.0, 2.0}, {3.0}}, infinite{{1.0, 2.0}, {3.0, kInf}};
  EXPECT_EQ(refusal_of(zero_sum_2x2({ragged})), "the payoff matrix must be a rectangular matrix");
  EXPECT_EQ(refusal_of(zero_sum_2x2({infinite})), "every number must be finite");
}

TEST(ZeroSum2x2, CheckRejectsTamperedResults) {
  const char* mixed = R"({"A": [[3, -1], [-2, 4]]})";
  const char* saddle = R"({"A": [[5, 3], [4, 1]]})";
  EXPECT_LE((residual_after<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", mixed)), 1e-15);
  EXPECT_EQ((residual_after<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", saddle)), 0.0);
  using Out = ZeroSum2x2Out;
  const auto saddle_point = [](bool yes) { return [yes](Out& r) { r.saddle_point = yes; }; };
  const auto p_row1 = [](std::optional<double> p) { return [p](Out& r) { r.p_row1 = p; }; };
  const auto q_col1 = [](std::optional<double> q) { return [q](Out& r) { r.q_col1 = q; }; };
  const double kNaN = std::nan("");
  expect_residuals<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", saddle,
                                                     {
                                                         // A saddle point missed where there is one.
                                                         {"a saddle point missed", saddle_point(false), 1.0},
                                                         {"the saddle value changed", set_to(&Out::value, 4.0), 0.25},
                                                         {"no saddle value", set_to(&Out::value, kNaN), kNaN},
                                                     });
  expect_residuals<zero_sum_2x2, check_zero_sum_2x2>(
      "zero_sum_2x2", mixed,
      {
          // A saddle point claimed where there is none.
          {"a saddle point claimed", saddle_point(true), 1.0},
          {"no row probability", p_row1(std::nullopt), 1.0},
          // Each reported mix against the exact one, p = 3/5 and q = 1/2.
          {"a pure row strategy", p_row1(1.0), 0.4},
          {"a pure column strategy", q_col1(0.0), 0.5},
          {"a row probability that does not equalise", p_row1(0.5), 0.1},
          {"a column probability a millionth off", q_col1(0.5000005), 5e-7},
          {"a row probability that is no number", p_row1(kNaN), 1.0},
          {"the value changed", set_to(&Out::value, 1.25), 0.2},
          {"a row probability without a column one", q_col1(std::nullopt), kNaN},
          {"no value", set_to(&Out::value, kNaN), kNaN},
      });
}

// Lopsided payoffs: a probability near 1 keeps few digits of 1 - q in floats,
// so the check's indifference terms are as exact as |a| + |b|; correct
// answers are shown, not withheld.
TEST(ZeroSum2x2, LopsidedPayoffsAreAnswered) {
  struct Case {
    const char* A;
    double value, p, q;
  };
  const Case cases[] = {
      {"[[0, 1e8], [1, 0]]", 0.9999999900000001, 9.9999999e-09, 0.9999999900000001},
      {"[[1, 1e15], [481.0339212720867, 10]]", 481.0339212718606, 4.710339212718653e-13, 0.9999999999995199},
  };
  for (const Case& c : cases) {
    const Answer a = ask("zero_sum_2x2", std::string(R"({"A": )") + c.A + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.A << ": " << a.message;
    EXPECT_EQ(number(a, "value"), c.value) << c.A;
    EXPECT_EQ(number(a, "p_row1"), c.p) << c.A;
    EXPECT_EQ(number(a, "q_col1"), c.q) << c.A;
  }
  // The forgiveness is a few units of rounding: a value off in its ninth
  // digit is still rejected.
  EXPECT_GT((residual_after<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", R"({"A": [[0, 1e8], [1, 0]]})",
                                                              set_to(&ZeroSum2x2Out::value, 0.99999998))),
            1e-9);
}

// Exact probabilities strictly inside (0, 1) whose floats are 1.0 or a
// subnormal, their correct roundings: the check tests the exact mixes and
// the indifference at them, and the answers are shown (exact references in
// rational arithmetic). The Part's float check withheld every one.
TEST(ZeroSum2x2, ProbabilitiesThatRoundToOneAreShown) {
  struct Case {
    const char* A;
    double value, p, q;
  };
  const Case cases[] = {
      {"[[1e-30, 0], [0, 1]]", 1e-30, 1.0, 1.0},
      {"[[-7, 1e308], [1, -2]]", 1.0, 3e-308, 1.0},
      {"[[1e16, -1.7976931348623157e308], [-4, -1e-30]]", -4.0, 2.225073858507202e-308, 1.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("zero_sum_2x2", std::string(R"({"A": )") + c.A + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.A << ": " << a.message;
    EXPECT_EQ(number(a, "value"), c.value) << c.A;
    EXPECT_EQ(number(a, "p_row1"), c.p) << c.A;
    EXPECT_EQ(number(a, "q_col1"), c.q) << c.A;
  }
  // A mix reported as the pure strategy it is not, and a value a millionth
  // off, are caught.
  const char* tiny = R"({"A": [[-7, 1e308], [1, -2]]})";
  EXPECT_GT((residual_after<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", R"({"A": [[1e-30, 0], [0, 1]]})",
                                                              [](ZeroSum2x2Out& r) { r.q_col1 = 0.999; })),
            1e-9);
  EXPECT_GT(
      (residual_after<zero_sum_2x2, check_zero_sum_2x2>("zero_sum_2x2", tiny, set_to(&ZeroSum2x2Out::value, 1.000001))),
      1e-9);
}

}  // namespace
}  // namespace tarnek
