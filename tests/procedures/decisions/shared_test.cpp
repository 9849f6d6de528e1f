// The family's shared pieces on their own, where the whole road cannot show
// them: the judgment matrix and the power iteration's stopping, the tie rule
// for a best position, the decision matrix's refusals that the engine's own
// input check never lets through, the exact normalisation of the weights,
// the linear normalisation, the column lengths at the ends of the double
// range and the random indices.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "procedures/decisions/internal.h"
#include "runtime/bignum.h"

namespace tarnek {
namespace {

using namespace decisions_detail;

// A decision matrix's inputs held for the typed In's views.
struct Decision {
  std::vector<InputVector> X;
  std::vector<double> w, types;
  // The views point into this object, so it has to outlive the DecisionIn. Calling in() on a
  // temporary, as several tests below do, works because validation finishes within the same full
  // expression; what they read afterwards has to be held by the result itself.
  DecisionIn in() const { return {X, w, types}; }
};

// Decision inputs: n rows each `row`, weights and types.
Decision repeated(std::size_t n, const InputVector& row, std::vector<double> w, std::vector<double> types) {
  return {std::vector<InputVector>(n, row), std::move(w), std::move(types)};
}

const std::string kUpperTriangle =
    "give the upper-triangle judgments a12, a13, ..., a1n, a23, ... (3, 6, 10, ... values for 3, 4, 5, ... criteria; "
    "at most 10 criteria)";

TEST(AhpMatrix, ReciprocalMatrixOfTheUpperTriangle) {
  struct Case {
    std::vector<double> judgments;
    std::vector<double> matrix;  // row-major
  };
  // The judgments fill the matrix above the diagonal row by row and their reciprocals mirror them
  // below: 2, 4, 2 put a12 = 2, a13 = 4, a23 = 2 on top and 0.5, 0.25, 0.5 underneath. All of
  // these are powers of two, so the comparison can be exact.
  const Case cases[] = {
      {{2}, {1.0, 2.0, 0.5, 1.0}},
      {{2, 4, 2}, {1.0, 2.0, 4.0, 0.5, 1.0, 2.0, 0.25, 0.5, 1.0}},
  };
  for (const Case& c : cases) {
    auto P = ahp_matrix(c.judgments);
    ASSERT_TRUE(P.has_value());
    EXPECT_EQ(P->p, c.matrix);
  }
  // n criteria need n(n-1)/2 judgments, so 45 values mean 10 criteria, the most that is accepted.
  auto ten = ahp_matrix(std::vector<double>(45, 3.0));
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(ten->n, 10u);
}

TEST(AhpMatrix, RefusesCountsFirstThenJudgments) {
  struct Case {
    std::vector<double> judgments;
    std::string message;
  };
  std::vector<Case> cases;
  // Accepted counts are 1, 3, 6, 10 and so on up to 45. The ones here fall between those or, like
  // 0 and 46, outside them.
  for (std::size_t m : {0, 2, 4, 5, 7, 46}) cases.push_back({std::vector<double>(m, 2.0), kUpperTriangle});
  // A wrong count and a negative judgment together: the message about the count has to win.
  cases.push_back({{2, -1}, kUpperTriangle});
  cases.push_back({{2, 0, 2}, "every pairwise judgment must be > 0"});
  cases.push_back({{2, -1, 3}, "every pairwise judgment must be > 0"});
  for (const Case& c : cases) {
    auto P = ahp_matrix(c.judgments);
    ASSERT_FALSE(P.has_value()) << c.judgments.size();
    EXPECT_EQ(P.error().kind, ErrorKind::Value);
    EXPECT_EQ(P.error().message, c.message) << c.judgments.size();
  }
}

TEST(AhpPowerIteration, StopsAfterThreeSmallChangesOrAtItsCap) {
  struct Case {
    std::vector<double> judgments;
    std::vector<double> weights;
    double lambda_max;
    int iterations;
  };
  // The first and third matrices are consistent, hence of rank one: a single multiplication
  // reaches the weights (4/7, 2/7, 1/7 for 2, 4, 2) and three small changes after it make 4
  // iterations. With all ones nothing changes from the start, so 3 suffice. The judgments 3, 5, 2
  // disagree slightly (3 times 2 is not 5), which lifts lambda_max above 3 and takes 14. Ten
  // judgments belong to 5 criteria.
  const Case cases[] = {
      {{2, 4, 2}, {0.5714285714285714, 0.2857142857142857, 0.14285714285714285}, 3.0, 4},
      {{1, 1, 1}, {0.3333333333333333, 0.3333333333333333, 0.3333333333333333}, 3.0, 3},
      {{2}, {0.6666666666666666, 0.3333333333333333}, 2.0, 4},
      {{3, 5, 2}, {0.6483290138222366, 0.2296507940626371, 0.12202019211512621}, 3.00369459806364, 14},
      // Never settles: the last vector of the 20000 iterations, no error.
      {std::vector<double>(10, 1e6),
       {0.996018928295461, 0.003965222773614344, 1.5785836190179204e-05, 6.284454580493263e-08, 2.5018864315120987e-10},
       3997.983984382692,
       20000},
  };
  for (const Case& c : cases) {
    auto P = ahp_matrix(c.judgments);
    ASSERT_TRUE(P.has_value());
    auto e = ahp_power_iteration(*P);
    ASSERT_TRUE(e.has_value());
    // The digits are compared exactly, so even a reordering of the floating-point sums in the
    // iteration can fail here.
    EXPECT_EQ(e->weights, c.weights) << c.judgments.size();
    EXPECT_EQ(e->lambda_max, c.lambda_max) << c.judgments.size();
    EXPECT_EQ(e->iterations, c.iterations) << c.judgments.size();
  }
}

TEST(FirstBest, EarliestScoreWithinTheTolerance) {
  struct Case {
    std::vector<double> scores;
    std::int64_t best;
  };
  // Positions count from 1. The tolerance grows with the scores: 1e-7 on top of 1e6 is still a tie
  // while 1e-5 is not, much the same proportions as 1e-13 and 1e-11 beside 0.5. A fixed tolerance
  // that fits the 0.5 cases would split the first 1e6 pair. A NaN behind a number is passed over.
  const Case cases[] = {
      {{0.2, 0.5, 0.5}, 2},
      {{0.5, 0.5 + 1e-13}, 1},
      {{0.5, 0.5 + 1e-11}, 2},
      {{-5.0, -2.0}, 2},
      {{7}, 1},
      {{0.75, 0.75}, 1},
      {{0.695, 0.7, 0.8}, 3},
      {{1e6, 1e6 + 1e-7}, 1},
      {{1e6, 1e6 + 1e-5}, 2},
      {{1.0, std::nan(""), 0.5}, 1},
  };
  for (const Case& c : cases) {
    auto best = first_best(c.scores);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(*best, c.best) << testing::PrintToString(c.scores);
  }
  auto empty = first_best({});
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error().kind, ErrorKind::Value);
  // No position can be named here: a NaN in front, unlike the one in the middle above, spoils the
  // search, and so does an infinity. The kind is Other, whereas an empty list gives Value.
  for (std::vector<double> s :
       {std::vector<double>{std::nan(""), 1.0}, std::vector<double>{1.0, std::numeric_limits<double>::infinity()}}) {
    auto best = first_best(s);
    ASSERT_FALSE(best.has_value());
    EXPECT_EQ(best.error().kind, ErrorKind::Other);
    EXPECT_EQ(best.error().message, "StopIteration");
  }
}

TEST(DecisionMatrix, SevenRefusalsInTheirOrder) {
  const double nan = std::nan("");
  const std::vector<double> one_one = {1, 1};
  const InputVector pair = {1, 2};
  struct Case {
    const char* what;
    Decision d;
    std::string message;
  };
  const std::string rectangular = "the decision matrix must be rectangular (rows = alternatives, columns = criteria)";
  const std::string sizes = "give 2 to 40 alternatives and at most 15 criteria";
  // Ends up with 42 rows, the last one short, so it breaks the shape rule and the size rule at
  // once.
  Decision many_ragged = repeated(41, pair, one_one, one_one);
  many_ragged.X.push_back({1});
  // Entries with two faults fix the order: a short weight list is reported before a zero value,
  // and a zero weight before a type 0. A NaN weight is not caught by the test for positive weights
  // and is refused as not finite, while a NaN type already fails as a type.
  const Case cases[] = {
      {"empty", {{}, one_one, one_one}, rectangular},
      {"ragged", {{{1, 2}, {3}}, one_one, one_one}, rectangular},
      {"ragged before too many rows", many_ragged, rectangular},
      {"one row", {{{1, 2}}, one_one, one_one}, sizes},
      {"41 rows", repeated(41, pair, one_one, one_one), sizes},
      {"16 columns", repeated(2, InputVector(16, 1.0), std::vector<double>(16, 1.0), std::vector<double>(16, 1.0)),
       sizes},
      {"weights short, a zero value",
       {{{0, 2}, {3, 4}}, {1}, one_one},
       "give one weight and one type per criterion (2)"},
      {"types long", {{{1, 2}, {3, 4}}, one_one, {1, 1, 1}}, "give one weight and one type per criterion (2)"},
      {"zero value", {{{1, 2}, {3, 0}}, one_one, one_one}, "every value of the decision matrix must be > 0"},
      {"zero weight with a type 0", {{{1, 2}, {3, 4}}, {0, 1}, {0, 1}}, "every weight must be > 0"},
      {"type 0",
       {{{1, 2}, {3, 4}}, one_one, {1, 0}},
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"type 2",
       {{{1, 2}, {3, 4}}, one_one, {2, 1}},
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"type 0.5",
       {{{1, 2}, {3, 4}}, one_one, {1, 0.5}},
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"NaN type",
       {{{1, 2}, {3, 4}}, one_one, {1, nan}},
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"NaN weight", {{{1, 2}, {3, 4}}, {nan, 1}, one_one}, "every number must be finite"},
  };
  for (const Case& c : cases) {
    auto d = validate_decision_matrix(c.d.in());
    ASSERT_FALSE(d.has_value()) << c.what;
    EXPECT_EQ(d.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(d.error().message, c.message) << c.what;
  }
  // The bounds themselves pass: 2 and 40 rows, 15 columns, one column.
  EXPECT_TRUE(validate_decision_matrix(repeated(40, pair, one_one, one_one).in()));
  const std::vector<double> fifteen(15, 1.0);
  EXPECT_TRUE(validate_decision_matrix(repeated(2, fifteen, fifteen, fifteen).in()));
  const Decision column = {{{1}, {2}}, {3}, {-1}};
  auto single = validate_decision_matrix(column.in());
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->w, std::vector<double>{1.0});
}

TEST(DecisionMatrix, WeightsAreNormalisedExactly) {
  struct Case {
    std::vector<double> w;
    std::vector<double> normalised;
  };
  // The weights count as the decimals they were written as. In doubles 0.1 + 0.2 + 0.3 gives
  // 0.6000000000000001, and 0.3 divided by that falls just short of 0.5; the exact sum 3/5 gives
  // 1/6, 1/3 and 1/2.
  const Case cases[] = {
      {{0.1, 0.2, 0.3}, {1.0 / 6.0, 1.0 / 3.0, 0.5}},
      {{0.4, 0.3, 0.3}, {0.4, 0.3, 0.3}},
      {{1, 1, 1}, {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0}},
      {{2, 6}, {0.25, 0.75}},
      {{2, 3, 3}, {0.25, 0.375, 0.375}},
      // Past 64-bit words of one power of ten: the exact fractions.
      {{1e20, 3e20}, {0.25, 0.75}},
      {{1e-30, 3e-30}, {0.25, 0.75}},
  };
  for (const Case& c : cases) {
    const std::size_t m = c.normalised.size();
    auto d = validate_decision_matrix(repeated(2, InputVector(m, 1.0), c.w, std::vector<double>(m, 1.0)).in());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->w, c.normalised);
  }
  // Types 1.0 and -1.0 become the ints 1 and -1.
  const Decision typed = {{{1, 2}, {3, 4}}, {1, 1}, {1.0, -1.0}};
  auto d = validate_decision_matrix(typed.in());
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->types, (std::vector<int>{1, -1}));
}

// Weights of a few decimal places, and some far larger or finer, against
// the exact quotient of the decimals they stand for, rounded once.
TEST(DecisionMatrix, NormalisedWeightsAreTheRoundedExactQuotients) {
  std::mt19937 gen(38);
  std::uniform_int_distribution<std::int64_t> digits(1, 99999);
  std::uniform_int_distribution<int> places(0, 9), count(1, 15), spread(0, 5);
  for (int trial = 0; trial < 400; ++trial) {
    const int m = count(gen);
    std::vector<double> w;
    std::vector<mpq_class> exact;
    mpq_class total = 0;
    for (int j = 0; j < m; ++j) {
      // digits / 10^places, now and then times 10^20 or 10^-20.
      const int k = places(gen), far = spread(gen) == 0 ? (trial % 2 == 0 ? 20 : -20) : 0;
      mpz_class ten;
      // Only the size of the exponent goes into the power; its sign picks multiplication or
      // division below. With k = 3 that is a division by 1000, or with far = 20 a multiplication
      // by 10^17.
      mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(far - k)));
      mpq_class r(mpz_class(static_cast<long>(digits(gen))));
      if (far - k >= 0)
        r *= ten;
      else
        r /= ten;
      r.canonicalize();
      // The validator sees just the nearest double, while exact keeps the decimal. At most five
      // significant digits survive that trip unambiguously, so the decimal can be recovered from
      // the double.
      w.push_back(*rational_to_double(r));
      exact.push_back(r);
      total += r;
    }
    auto d = validate_decision_matrix(repeated(2, InputVector(m, 1.0), w, std::vector<double>(m, 1.0)).in());
    ASSERT_TRUE(d.has_value()) << trial;
    for (int j = 0; j < m; ++j) EXPECT_EQ(d->w[j], *rational_to_double(exact[j] / total)) << trial << " " << j;
  }
}

TEST(DecisionMatrix, LinearNormalisation) {
  const Decision example = {{{250, 16, 12}, {200, 16, 8}, {300, 32, 16}}, {1, 1, 1}, {-1, 1, 1}};
  auto d = validate_decision_matrix(example.in());
  ASSERT_TRUE(d.has_value());
  // Row by row, a benefit becomes x / max and a cost min / x. In the first column, a cost with
  // minimum 200, 250 gives 0.8 and 300 gives 2/3; in the third, a benefit with maximum 16, 12
  // gives 0.75.
  EXPECT_EQ(linear_norm(*d), (std::vector<double>{0.8, 0.5, 0.75, 1.0, 0.5, 0.5, 200.0 / 300.0, 1.0, 1.0}));
  // A column of equal values normalises to 1.0, benefit or cost.
  const Decision flat = {{{3, 3}, {3, 3}}, {1, 1}, {1, -1}};
  auto d_flat = validate_decision_matrix(flat.in());
  ASSERT_TRUE(d_flat.has_value());
  EXPECT_EQ(linear_norm(*d_flat), std::vector<double>(4, 1.0));
}

TEST(DecisionMatrix, ResultOfScores) {
  struct Case {
    std::vector<double> scores;
    double best_score, best;
  };
  const Case cases[] = {{{0.75, 0.75}, 0.75, 1.0}, {{0.695, 0.7, 0.8}, 0.8, 3.0}, {{0.5, 0.9, 0.9 - 1e-13}, 0.9, 2.0}};
  for (const Case& c : cases) {
    auto r = decision_result(c.scores);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->scores, c.scores);
    EXPECT_EQ(r->best_score, c.best_score);
    EXPECT_EQ(r->best, c.best);
  }
}

// The column length keeps the plain formula's digits inside the normal range
// and has a value at both ends of the double range.
TEST(ColumnNorm, PlainDigitsAndBothEndsOfTheRange) {
  struct Case {
    std::vector<double> column;
    double norm;
  };
  // Squaring 3e300 would overflow and squaring 3e-310 would vanish, so the plain formula fails on
  // both. Two entries of 1.7e308 have a length past the largest double, so infinity is expected
  // there; the length of two 5e-324 entries, about 1.41 times the smallest double, rounds back to
  // that one.
  const Case cases[] = {
      {{3, 4}, 5.0},
      {{250, 200, 300, 275, 225}, std::sqrt(318750.0)},
      {{3e300, 4e300}, 5e300},
      {{3e-310, 4e-310}, 5e-310},
      {{1.7e308, 1.7e308}, 1.7e308 * std::sqrt(2.0)},
      {{5e-324, 5e-324}, 5e-324},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(column_norm(c.column), c.norm) << c.column[0];
  EXPECT_EQ(distance(std::vector<double>{3e-200, 4e-200}), 5e-200);
  // A vector of zeros has to give 0.0 and not the NaN of a division by zero.
  EXPECT_EQ(distance(std::vector<double>{0.0, 0.0}), 0.0);
}

// Saaty's random indices, and none below 3 or above 10 criteria.
TEST(RandomIndex, SaatysTable) {
  const double table[] = {0.58, 0.9, 1.12, 1.24, 1.32, 1.41, 1.45, 1.49};
  for (std::size_t n = 3; n <= 10; ++n) EXPECT_EQ(random_index(n), table[n - 3]) << n;
  for (std::size_t n : {0, 1, 2, 11}) EXPECT_FALSE(random_index(n).has_value()) << n;
}

}  // namespace
}  // namespace tarnek
