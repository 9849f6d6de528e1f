// Bimatrix games through the engine: pure equilibria (worked examples, ties,
// refusals, tampered lists, random games against a brute-force search) and
// the mixed equilibrium of 2 x 2 games (worked example, refusals, tampered
// results, random games against an exact-fraction recomputation).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/games/capabilities.h"

namespace tarnek {
namespace {

using namespace games_test;

const double kInf = std::numeric_limits<double>::infinity();
const std::string kPure = "Pure-strategy Nash equilibria of a bimatrix game: ";
const std::string kMixed = "Mixed-strategy Nash equilibrium of a 2 x 2 game: ";

// The matrix text of m rows and n columns of `c`.
std::string constant_matrix(int m, int n, int c) {
  std::string out = "[";
  for (int i = 0; i < m; ++i) {
    out += i > 0 ? ", [" : "[";
    for (int j = 0; j < n; ++j) out += (j > 0 ? ", " : "") + std::to_string(c);
    out += "]";
  }
  return out + "]";
}

std::string game(const std::string& A, const std::string& B) { return R"({"A": )" + A + R"(, "B": )" + B + "}"; }

TEST(PureNash, WorkedExamplesAndTies) {
  struct Case {
    std::string inputs;
    double count;
    std::vector<double> cells;  // row, column, row, column, ...
  };
  const Case cases[] = {
      {game("[[3, 0], [5, 1]]", "[[3, 5], [0, 1]]"), 1.0, {2, 2}},
      // Weak best replies: every cell of a game of equal payoffs.
      {game(constant_matrix(2, 3, 4), constant_matrix(2, 3, 4)), 6.0, {1, 1, 1, 2, 1, 3, 2, 1, 2, 2, 2, 3}},
      {game("[[7]]", "[[-1]]"), 1.0, {1, 1}},
      {game("[[1, -1], [-1, 1]]", "[[-1, 1], [1, -1]]"), 0.0, {}},
      // Coordination: both diagonal cells, in row-major order.
      {game("[[2, 0], [0, 1]]", "[[1, 0], [0, 2]]"), 2.0, {1, 1, 2, 2}},
      // Decimal payoffs tie exactly.
      {game("[[0.3, 0.1], [0.3, 0.2]]", "[[0.5, 0.5], [0.1, 0.4]]"), 2.0, {1, 1, 2, 2}},
      {game(constant_matrix(8, 8, 0), constant_matrix(8, 8, 1)), 64.0, {}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("pure_nash_equilibria", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"count", "equilibria"}));
    EXPECT_EQ(number(a, "count"), c.count) << c.inputs;
    if (c.count < 64) {
      EXPECT_EQ(flat_numbers(a, "equilibria"), c.cells) << c.inputs;
    }
  }
  const Answer a = ask("pure_nash_equilibria", game("[[3, 0], [5, 1]]", "[[3, 5], [0, 1]]"));
  EXPECT_EQ(json_text(a, "equilibria"), "[[2.0,2.0]]");
  EXPECT_EQ(json_text(a, "count"), "1.0");
  EXPECT_EQ(json_text(ask("pure_nash_equilibria", game("[[1, -1], [-1, 1]]", "[[-1, 1], [1, -1]]")), "equilibria"),
            "[]");
}

TEST(PureNash, Refusals) {
  expect_refusals(
      "pure_nash_equilibria",
      {{game("[[3, 0], [5, 1]]", "[[3, 5, 1], [0, 1, 2]]"),
        kPure + "the row and column payoff matrices must have the same shape."},
       {game("[[3, 0], [5, 1]]", "[[3, 5], [0, 1], [1, 1]]"),
        kPure + "the row and column payoff matrices must have the same shape."},
       {game(constant_matrix(9, 2, 1), constant_matrix(9, 2, 1)), kPure + "at most 8 strategies per player."},
       {game(constant_matrix(2, 9, 1), constant_matrix(2, 9, 1)), kPure + "at most 8 strategies per player."},
       {game("[[1, 2], [3, 4]]", constant_matrix(2, 9, 1)), kPure + "at most 8 strategies per player."}});
  // What the engine never hands the procedure.
  struct Case {
    std::vector<InputVector> A, B;
    const char* message;
  };
  const Case cases[] = {
      // Both matrices invalid: only the row payoff matrix is named.
      {{{1, 2}, {3}}, {{1}, {2, 3}}, "the row payoff matrix must be a rectangular matrix"},
      {{{1, 2}}, {{1}, {2, 3}}, "the column payoff matrix must be a rectangular matrix"},
      {{}, {{1}}, "the row payoff matrix must be a rectangular matrix"},
      {{{1, kInf}}, {{1, 2}}, "every number must be finite"},
      {{{1, 2}}, {{1.0, std::nan("")}}, "every number must be finite"},
      // The column matrix's entries are read only once the row matrix passed.
      {{{1, kInf}}, {{1}, {2, 3}}, "every number must be finite"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of(pure_nash_equilibria({c.A, c.B})), c.message);
}

TEST(PureNash, CheckRejectsTamperedLists) {
  const std::string example = game("[[3, 0], [5, 1]]", "[[3, 5], [0, 1]]");
  const std::string coordination = game("[[2, 0], [0, 1]]", "[[1, 0], [0, 2]]");
  using Out = PureNashOut;
  const auto cells = [](std::vector<std::vector<double>> list) { return [list](Out& r) { r.equilibria = list; }; };
  const double kNaN = std::nan(""), kInf = std::numeric_limits<double>::infinity();
  // The residuals are whole numbers, exactly.
  expect_residuals<pure_nash_equilibria, check_pure_nash_equilibria>(
      "pure_nash_equilibria", example,
      {
          {"as found", AsComputed{}, 0.0},
          // Reported numbers are rounded to the nearest whole number first.
          {"rounded to the cell", cells({{2.4, 1.6}}), 0.0},
          {"halves to even", cells({{2.5, 1.5}}), 0.0},
          {"another cell", cells({{1, 1}}), 1.0},
          {"no cell", cells({}), 1.0},
          {"a count two over", set_to(&Out::count, 3.0), 2.0},
          {"a count one under", set_to(&Out::count, 0.0), 1.0},
          {"a count that is no number", set_to(&Out::count, kNaN), 1.0},
          // A cell that is no pair of whole numbers cannot be compared.
          {"a cell of one number", cells({{2}}), kNaN},
          {"a row that is no number", cells({{kNaN, 2}}), kNaN},
      },
      0.0);
  expect_residuals<pure_nash_equilibria, check_pure_nash_equilibria>(
      "pure_nash_equilibria", coordination,
      {
          {"both as found", AsComputed{}, 0.0},
          {"the cells out of order", cells({{2, 2}, {1, 1}}), 1.0},
          {"a cell left out", cells({{1, 1}}), 1.0},
          {"an infinite column", cells({{1, 1}, {2, kInf}}), kNaN},
      },
      0.0);
}

// Random games with payoffs from a few values (so ties abound) against the
// definition cell by cell: no profitable deviation for either player.
TEST(PureNash, RandomGamesAgreeWithTheDefinition) {
  std::mt19937 rng(12345);
  for (int trial = 0; trial < 150; ++trial) {
    const int m = 1 + static_cast<int>(rng() % 8), n = 1 + static_cast<int>(rng() % 8);
    std::vector<std::vector<int>> A(m, std::vector<int>(n)), B = A;
    std::string a_text = "[", b_text = "[";
    for (int i = 0; i < m; ++i) {
      a_text += i > 0 ? ", [" : "[";
      b_text += i > 0 ? ", [" : "[";
      for (int j = 0; j < n; ++j) {
        A[i][j] = static_cast<int>(rng() % 4);
        B[i][j] = static_cast<int>(rng() % 4);
        a_text += (j > 0 ? ", " : "") + std::to_string(A[i][j]);
        b_text += (j > 0 ? ", " : "") + std::to_string(B[i][j]);
      }
      a_text += "]";
      b_text += "]";
    }
    std::vector<double> expected;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        bool stable = true;
        for (int k = 0; k < m; ++k) stable = stable && A[k][j] <= A[i][j];
        for (int k = 0; k < n; ++k) stable = stable && B[i][k] <= B[i][j];
        if (stable) {
          expected.push_back(i + 1);
          expected.push_back(j + 1);
        }
      }
    const std::string inputs = game(a_text + "]", b_text + "]");
    const Answer a = ask("pure_nash_equilibria", inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    EXPECT_EQ(number(a, "count"), static_cast<double>(expected.size() / 2)) << inputs;
    if (!expected.empty()) {
      EXPECT_EQ(flat_numbers(a, "equilibria"), expected) << inputs;
    }
  }
}

// Games whose mixed equilibrium is answered with these digits.
struct MixedAnswer {
  std::string inputs;
  double p, q, row_payoff, col_payoff;
};

void expect_mixed_answers(const std::vector<MixedAnswer>& cases) {
  for (const MixedAnswer& c : cases) {
    const Answer a = ask("mixed_nash_2x2", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "p_row1"), c.p) << c.inputs;
    EXPECT_EQ(number(a, "q_col1"), c.q) << c.inputs;
    EXPECT_EQ(number(a, "row_payoff"), c.row_payoff) << c.inputs;
    EXPECT_EQ(number(a, "col_payoff"), c.col_payoff) << c.inputs;
  }
}

TEST(MixedNash, WorkedExample) {
  const Answer a = ask("mixed_nash_2x2", game("[[3, -1], [-2, 1]]", "[[-1, 2], [1, -1]]"));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(symbols(a), (std::vector<std::string>{"p_row1", "q_col1", "row_payoff", "col_payoff"}));
  EXPECT_EQ(number(a, "p_row1"), 0.4);
  EXPECT_EQ(number(a, "q_col1"), 0.2857142857142857);
  EXPECT_EQ(number(a, "row_payoff"), 0.14285714285714285);
  EXPECT_EQ(number(a, "col_payoff"), 0.2);
  EXPECT_LE((residual_after<mixed_nash_2x2, check_mixed_nash_2x2>("mixed_nash_2x2",
                                                                  game("[[3, -1], [-2, 1]]", "[[-1, 2], [1, -1]]"))),
            1e-15);
}

TEST(MixedNash, Refusals) {
  const std::string pure = kMixed +
                           "the game has a pure-strategy equilibrium: its mixed equilibrium is not the only one (ask "
                           "for the pure equilibria).";
  expect_refusals(
      "mixed_nash_2x2",
      {{game("[[3, 0], [5, 1]]", "[[3, 5], [0, 1]]"), pure},
       // Ties make weak pure equilibria: not the degenerate-game message.
       {game("[[0, 0], [0, 0]]", "[[0, 0], [0, 0]]"), pure},
       {game(constant_matrix(3, 3, 1), constant_matrix(3, 3, 2)), kMixed + "give 2 x 2 payoff matrices."},
       {game(constant_matrix(2, 3, 1), constant_matrix(2, 3, 2)), kMixed + "give 2 x 2 payoff matrices."},
       {game(constant_matrix(9, 9, 1), constant_matrix(9, 9, 2)), kMixed + "at most 8 strategies per player."},
       {game("[[3, -1], [-2, 1]]", "[[-1, 2, 0], [1, -1, 0]]"),
        kMixed + "the row and column payoff matrices must have the same shape."}});
  const std::vector<InputVector> ragged{{1, 2}, {3}}, square{{1, 2}, {3, 4}}, infinite{{1, 2}, {3, kInf}};
  EXPECT_EQ(refusal_of(mixed_nash_2x2({ragged, square})), "the row payoff matrix must be a rectangular matrix");
  EXPECT_EQ(refusal_of(mixed_nash_2x2({square, infinite})), "every number must be finite");
}

TEST(MixedNash, CheckRejectsTamperedResults) {
  using Out = MixedNashOut;
  const double kNaN = std::nan("");
  expect_residuals<mixed_nash_2x2, check_mixed_nash_2x2>(
      "mixed_nash_2x2", game("[[3, -1], [-2, 1]]", "[[-1, 2], [1, -1]]"),
      {
          // Each reported mix against the exact one, p = 2/5 and q = 2/7.
          {"a pure row strategy", set_to(&Out::p_row1, 0.0), 0.4},
          {"the other pure row strategy", set_to(&Out::p_row1, 1.0), 0.6},
          {"a column probability past 1", set_to(&Out::q_col1, 1.5), 0.8095238095238095},
          {"a negative column probability", set_to(&Out::q_col1, -0.2), 0.4857142857142857},
          {"a column probability that is no number", set_to(&Out::q_col1, kNaN), 1.0},
          // The row payoff 1/7 reported as 1: rel_err(1/7, 1) = 6/7.
          {"the row payoff changed", set_to(&Out::row_payoff, 1.0), 0.8571428571428572},
          {"a row probability that does not equalise", set_to(&Out::p_row1, 0.5), 0.1},
          {"a row probability a millionth off", set_to(&Out::p_row1, 0.4000004), 4e-7},
          // The column payoff 1/5 reported as 1: rel_err(1/5, 1) = 4/5.
          {"the column payoff changed", set_to(&Out::col_payoff, 1.0), 0.8},
          // A payoff that is no number makes the terms it enters none, and
          // the residual with them, wherever they stand.
          {"a column payoff that is no number", set_to(&Out::col_payoff, kNaN), kNaN},
          {"a row payoff that is no number", set_to(&Out::row_payoff, kNaN), kNaN},
      });
}

// Lopsided payoffs: a probability near 1 leaves few digits to 1 - q, so the
// check's indifference terms are as exact as the payoffs they mix; correct
// answers are shown, not withheld.
TEST(MixedNash, LopsidedPayoffsAreAnswered) {
  expect_mixed_answers({
      {game("[[1, 0], [0, 1e8]]", "[[0, 1], [1, 0]]"), 0.5, 0.9999999900000001, 0.9999999900000001, 0.5},
      {game("[[1e300, -79.10680336890755], [6, -7]]", "[[0, 865.4160477927426], [1e15, 123456789.12345679]]"),
       0.9999999999991346, 7.210680336890755e-299, -7.0, 865.4161546334933},
  });
  EXPECT_GT((residual_after<mixed_nash_2x2, check_mixed_nash_2x2>("mixed_nash_2x2",
                                                                  game("[[1, 0], [0, 1e8]]", "[[0, 1], [1, 0]]"),
                                                                  set_to(&MixedNashOut::row_payoff, 0.99999998))),
            1e-9);
}

// Exact mixes strictly inside (0, 1) whose floats are 1.0 or 0.0, their
// correct roundings: the check tests the exact mixes and the indifference
// at them, and the answers are shown (exact references in rational
// arithmetic). The Part's float check withheld every one.
TEST(MixedNash, ProbabilitiesThatRoundToOneAreShown) {
  expect_mixed_answers({
      // q = 10^17 / (10^17 + 1); row 2 earns (1 - q) 10^17 = q.
      {game("[[1, 0], [0, 1e17]]", "[[0, 1], [1, 0]]"), 0.5, 1.0, 1.0, 0.5},
      {game("[[0, 7], [5e-324, 2]]", "[[123456789.123456789, 3], [-2, 0]]"), 1.6200000262440003e-08, 1.0, 5e-324,
       4.8600000787320015e-08},
      {game("[[-2, 2], [-4, 5]]", "[[0, 8.853e-131], [7, -0.0]]"), 1.0, 0.6, -0.4, 8.853e-131},
  });
  // A pure strategy reported where the float of the exact mix is a mix, and a
  // payoff a millionth off, are caught.
  const std::string lopsided = game("[[1, 0], [0, 1e17]]", "[[0, 1], [1, 0]]");
  EXPECT_GT((residual_after<mixed_nash_2x2, check_mixed_nash_2x2>("mixed_nash_2x2", lopsided,
                                                                  set_to(&MixedNashOut::q_col1, 0.5))),
            1e-9);
  EXPECT_GT((residual_after<mixed_nash_2x2, check_mixed_nash_2x2>("mixed_nash_2x2", lopsided,
                                                                  set_to(&MixedNashOut::row_payoff, 0.999999))),
            1e-9);
}

// Random games without a pure equilibrium against the indifference
// conditions recomputed in exact fractions (the payoffs from row 2 and
// column 2, the other side of each indifference).
TEST(MixedNash, RandomGamesAgreeWithExactFractions) {
  expect_mixed_answers({
      {R"({"A": [[2, -6], [8, -7]], "B": [[9, -8], [-3, 6]]})", 0.34615384615384615, 0.14285714285714285,
       -4.857142857142857, 1.1538461538461537},
      {R"({"A": [[1, -1], [6, -4]], "B": [[7, -9], [-3, 7]]})", 0.38461538461538464, 0.375, -0.25, 0.8461538461538461},
      {R"({"A": [[2, -5], [8, -9]], "B": [[7, 0], [-7, -1]]})", 0.46153846153846156, 0.4, -2.2, -0.5384615384615384},
      {R"({"A": [[9.7, 2.2], [-10, 8.2]], "B": [[-3.1, 2.9], [6.7, -7.6]]})", 0.7044334975369458, 0.23346303501945526,
       3.9509727626459146, -0.20344827586206896},
      {R"({"A": [[3, -3], [6, -4]], "B": [[4, 1], [-7, 3]]})", 0.7692307692307693, 0.25, -1.5, 1.4615384615384615},
      {R"({"A": [[7, -9], [5, -4]], "B": [[-9, -5], [-4, -5]]})", 0.2, 0.7142857142857143, 2.4285714285714284, -5.0},
      {R"({"A": [[4, 6], [8, 3]], "B": [[7, 0], [-3, -2]]})", 0.125, 0.42857142857142855, 5.142857142857143, -1.75},
      {R"({"A": [[-3.1, 6.6], [4.1, 2.7]], "B": [[-1.9, -3], [-8.9, -7.4]]})", 0.5769230769230769, 0.35135135135135137,
       3.191891891891892, -4.861538461538461},
      {R"({"A": [[5, -9], [-1, 2]], "B": [[1, 8], [1, -2]]})", 0.3, 0.6470588235294118, 0.058823529411764705, 1.0},
      {R"({"A": [[3, 1], [6, -5]], "B": [[0, -5], [-8, 7]]})", 0.75, 0.6666666666666666, 2.3333333333333335, -2.0},
      {R"({"A": [[-5, 1], [-1, 0]], "B": [[9, -5], [-9, 6]]})", 0.5172413793103449, 0.2, -0.2, 0.3103448275862069},
      {R"({"A": [[-9.4, 4.2], [7.9, -0.5]], "B": [[1.7, -10], [-2.2, 8.5]]})", 0.47767857142857145, 0.21363636363636362,
       1.2945454545454544, -0.33705357142857145},
      {R"({"A": [[-1, 0], [-6, 6]], "B": [[-4, -2], [6, 4]]})", 0.5, 0.5454545454545454, -0.5454545454545454, 1.0},
      {R"({"A": [[-8, -5], [3, -8]], "B": [[-3, -9], [-5, 4]]})", 0.6, 0.21428571428571427, -5.642857142857143, -3.8},
      {R"({"A": [[-4, 1], [-3, -4]], "B": [[7, 5], [-8, 0]]})", 0.8, 0.8333333333333334, -3.1666666666666665, 4.0},
      {R"({"A": [[4.8, -6], [-5.1, -5.1]], "B": [[-6.9, 7.7], [1.6, -3.5]]})", 0.25888324873096447, 0.08333333333333333,
       -5.1, -0.600507614213198},
      {R"({"A": [[-8, -6], [-9, 6]], "B": [[-2, 5], [2, -8]]})", 0.5882352941176471, 0.9230769230769231,
       -7.846153846153846, -0.35294117647058826},
      {R"({"A": [[-6, 3], [8, -5]], "B": [[8, -7], [-4, 3]]})", 0.3181818181818182, 0.36363636363636365,
       -0.2727272727272727, -0.18181818181818182},
      {R"({"A": [[-1, 4], [0, 0]], "B": [[4, -8], [0, 9]]})", 0.42857142857142855, 0.8, 0.0, 1.7142857142857142},
      {R"({"A": [[6.1, -4], [6.7, -9.1]], "B": [[8.3, -3.7], [2.2, 2.7]]})", 0.04, 0.8947368421052632,
       5.036842105263158, 2.444},
  });
}

}  // namespace
}  // namespace tarnek
