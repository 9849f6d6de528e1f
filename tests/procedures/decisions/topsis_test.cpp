// TOPSIS through the engine: the worked example and the pack's questions,
// the refusal of identical alternatives, one criterion, constant columns,
// ties, invariance under scaling, and the check by the reflected second
// route against tampered results and on alternatives that barely differ.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/decisions/capabilities.h"
#include "procedures/decisions/internal.h"

namespace tarnek {
namespace {

using namespace decisions_test;

constexpr const char* kExample =
    R"({"X": [[250, 16, 12, 5], [200, 16, 8, 3], [300, 32, 16, 4], [275, 32, 8, 4], [225, 16, 16, 2]], )"
    R"("w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})";

struct Case {
  const char* inputs;
  std::vector<double> scores;
  double best_score, best;
};

TEST(Topsis, WorkedExamplesGiveTheirDigits) {
  const Case cases[] = {
      {kExample,
       {0.5342768571821003, 0.3083677687324685, 0.6916322312675315, 0.534736584486838, 0.40104612151678615},
       0.6916322312675315,
       3.0},
      // Alternative 1 is the anti-ideal, alternative 2 the ideal point.
      {R"({"X": [[1, 1], [2, 2]], "w": [1, 1], "types": [1, 1]})", {0.0, 1.0}, 1.0, 2.0},
      // One criterion: (x - min) / (max - min), or its mirror for a cost.
      {R"({"X": [[1], [2], [4]], "w": [1], "types": [1]})", {0.0, 0.3333333333333333, 1.0}, 1.0, 3.0},
      {R"({"X": [[1], [2], [4]], "w": [1], "types": [-1]})", {1.0, 0.6666666666666666, 0.0}, 1.0, 1.0},
      // A constant column beside a varying one.
      {R"({"X": [[3, 1], [3, 2], [3, 4]], "w": [1, 1], "types": [1, 1]})", {0.0, 0.3333333333333333, 1.0}, 1.0, 3.0},
      // An exact tie goes to the first listed alternative.
      {R"({"X": [[1, 2], [2, 1]], "w": [1, 1], "types": [1, 1]})", {0.5, 0.5}, 0.5, 1.0},
      // Every difference near 1e-140 (tiny weights on the columns that
      // vary): their squares are still normal doubles, and the distances
      // keep the digits of the square root of their exact sum.
      {R"({"X": [[12, 17, 1, 15], [12, 2, 6, 4], [12, 16, 8, 13], [12, 4, 19, 8], [12, 7, 14, 9], [12, 13, 6, 3]], )"
       R"("w": [1, 1e-145, 1e-145, 2e-139], "types": [1, 1, 1, 1]})",
       {0.9999993238846646, 0.08333333333350372, 0.8333333333329349, 0.4166666666669147, 0.5000000000000548,
        4.31956945023817e-07},
       0.9999993238846646,
       1.0},
      {R"({"X": [[6, 6, 10], [6, 7, 18], [6, 6, 7]], "w": [1, 7e-143, 1e-140], "types": [-1, -1, 1]})",
       {0.272729383403631, 0.9987433996905947, 0.0012566003094053961},
       0.9987433996905947,
       2.0},
      // A column whose length lies past the largest double: the scores of
      // one cost criterion, (max - x) / (max - min).
      {R"({"X": [[1e150], [1e308], [1.7e308], [1e10], [5e-324]], "w": [23.8], "types": [-1]})",
       {1.0, 0.4117647058823529, 0.0, 1.0, 1.0},
       1.0,
       1.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("topsis", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"scores", "best_score", "best"}));
    EXPECT_EQ(numbers(a, "scores"), c.scores) << c.inputs;
    EXPECT_EQ(number(a, "best_score"), c.best_score) << c.inputs;
    EXPECT_EQ(number(a, "best"), c.best) << c.inputs;
  }
  EXPECT_EQ(ranking_residual("topsis", kExample), 0.0);
}

TEST(Topsis, Refusals) {
  const std::string name = "TOPSIS ranking (closeness to the ideal solution): ";
  expect_refusals(
      "topsis",
      {
          {R"({"X": [[1, 1], [2, 2]], "w": [1, 1], "types": [1, 2]})",
           name + "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)."},
          {R"({"X": [[3, 5], [3, 5]], "w": [0.3, 0.7], "types": [1, -1]})",
           name + "every alternative is identical: no ranking."},
          {R"({"X": [[3], [3], [3]], "w": [2], "types": [-1]})", name + "every alternative is identical: no ranking."},
      });
}

// Scores within the tie tolerance of the top: best names the first of them
// while best_score is the largest score itself, and the check accepts it.
TEST(Topsis, NearTieNamesTheFirstAlternative) {
  const char* inputs = R"({"X": [[1, 2], [2, 1.0000000000001]], "w": [1, 1], "types": [1, 1]})";
  const Answer a = ask("topsis", inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  const std::vector<double> s = numbers(a, "scores");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_LT(s[0], s[1]);
  EXPECT_EQ(number(a, "best_score"), s[1]);
  EXPECT_EQ(number(a, "best"), 1.0);
}

TEST(Topsis, ScalingWeightsOrAColumnLeavesTheScores) {
  const Answer base = ask("topsis", kExample);
  const char* scaled[] = {
      R"({"X": [[250, 16, 12, 5], [200, 16, 8, 3], [300, 32, 16, 4], [275, 32, 8, 4], [225, 16, 16, 2]], )"
      R"("w": [7, 7, 7, 7], "types": [-1, 1, 1, 1]})",
      R"({"X": [[2.5, 16, 12, 5], [2, 16, 8, 3], [3, 32, 16, 4], [2.75, 32, 8, 4], [2.25, 16, 16, 2]], )"
      R"("w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})",
      R"({"X": [[250e200, 16, 12, 5], [200e200, 16, 8, 3], [300e200, 32, 16, 4], [275e200, 32, 8, 4], )"
      R"([225e200, 16, 16, 2]], "w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})",
      R"({"X": [[250e-310, 16, 12, 5], [200e-310, 16, 8, 3], [300e-310, 32, 16, 4], [275e-310, 32, 8, 4], )"
      R"([225e-310, 16, 16, 2]], "w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})",
  };
  for (const char* in : scaled) {
    const Answer a = ask("topsis", in);
    ASSERT_EQ(a.outcome, Outcome::Solved) << in << ": " << a.message;
    const std::vector<double> s = numbers(a, "scores"), b = numbers(base, "scores");
    ASSERT_EQ(s.size(), b.size());
    // Values near 5e-324 keep only a few digits.
    const double tol = std::string(in).find("e-310") != std::string::npos ? 1e-3 : 1e-14;
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], b[i], tol) << in << " " << i;
    EXPECT_EQ(number(a, "best"), 3.0) << in;
  }
}

TEST(Topsis, CheckRejectsTamperedResults) {
  struct Tamper {
    const char* what;
    Change<RankingOut> tamper;
    double residual;  // NaN: only "above 1e-9"
  };
  const double any = std::nan("");
  const Tamper cases[] = {
      {"one score short",
       [](RankingOut& r) {
         r.scores = {0.5, 0.3, 0.7, 0.5};
       },
       1.0},
      {"best names alternative 1", set_to(&RankingOut::best, 1.0), 1.0},
      {"a score off by 1e-6", [](RankingOut& r) { r.scores.at(1) *= 1.000001; }, any},
      {"best_score off by 1e-6", scaled(&RankingOut::best_score, 1.000001), any},
      {"the anti-ideal score moved from 0",
       [](RankingOut& r) {
         r.scores = {1e-12, 1.0};
       },
       any},
  };
  for (const Tamper& c : cases) {
    const char* inputs = std::string(c.what).find("anti-ideal") != std::string::npos
                             ? R"({"X": [[1, 1], [2, 2]], "w": [1, 1], "types": [1, 1]})"
                             : kExample;
    const double r = ranking_residual("topsis", inputs, c.tamper);
    if (std::isnan(c.residual))
      EXPECT_GT(r, 1e-9) << c.what;
    else
      EXPECT_EQ(r, c.residual) << c.what;
  }
  // Inputs the reference refuses give 1.0.
  const std::vector<InputVector> X = {{1.0}};
  const std::vector<double> one = {1.0};
  const DecisionIn single{X, one, one};
  auto refused = decisions_detail::topsis_reference(single);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "give 2 to 40 alternatives and at most 15 criteria");
  EXPECT_EQ(check_topsis(single, RankingOut{{1.0}, 1.0, 1.0}), 1.0);
}

// The second route agrees with the procedure on every pair of random
// matrices, the reference's scores computed independently here.
TEST(Topsis, ReferenceRouteAgreesOnRandomMatrices) {
  std::mt19937 gen(20);
  std::uniform_int_distribution<int> rows(2, 40), cols(1, 15), value(1, 1000), kind(0, 1);
  for (int trial = 0; trial < 200; ++trial) {
    const int m = rows(gen), n = cols(gen);
    std::string X = "[", w = "[", t = "[";
    for (int i = 0; i < m; ++i) {
      X += i ? ", [" : "[";
      for (int j = 0; j < n; ++j) X += (j ? ", " : "") + std::to_string(value(gen));
      X += "]";
    }
    for (int j = 0; j < n; ++j) {
      w += (j ? ", " : "") + std::to_string(value(gen));
      t += std::string(j ? ", " : "") + (kind(gen) ? "1" : "-1");
    }
    const std::string inputs = R"({"X": )" + X + R"(], "w": )" + w + R"(], "types": )" + t + "]}";
    const Answer a = ask("topsis", inputs);
    if (a.outcome == Outcome::InvalidInput) continue;  // every alternative identical
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    EXPECT_LT(ranking_residual("topsis", inputs), 1e-13) << inputs;
  }
}

// Alternatives that differ only in the last digits of a cost column: the
// scores are good to the rounding of those differences, and the check, by
// reflection, must not withhold them.
TEST(Topsis, CheckAcceptsAlternativesThatBarelyDiffer) {
  std::string X = "[";
  for (int i = 0; i < 25; ++i) X += std::string(i ? ", " : "") + "[1.00000000000000" + std::to_string(i % 10) + ", 5]";
  X += "]";
  const char* lopsided[] = {
      // Nine-digit costs: the two routes' plain relative difference is 7e-8.
      R"({"X": [[2.500000075, 3], [2.500000069, 3], [2.500000016, 3], [2.500000047, 3], [2.500000077, 3], )"
      R"([2.50000006, 3], [2.50000008, 3], [2.500000074, 3], [2.500000008, 3], [2.500000077, 3], [2.500000001, 3], )"
      R"([2.50000006, 3], [2.500000033, 3], [2.50000007, 3], [2.500000029, 3], [2.500000024, 3], [2.500000091, 3]], )"
      R"("w": [1, 1], "types": [-1, 1]})",
      R"({"X": [[7.5, 9], [7.500000000001, 9], [7.500000000002, 9], [7.500000000003, 9], [7.5, 9.00000001]], )"
      R"("w": [1, 1], "types": [-1, -1]})",
  };
  for (const char* in : lopsided) {
    const Answer a = ask("topsis", in);
    EXPECT_EQ(a.outcome, Outcome::Solved) << in << ": " << a.message;
  }
  const std::string many = R"({"X": )" + X + R"(, "w": [1, 1], "types": [-1, 1]})";
  const Answer a = ask("topsis", many);
  EXPECT_EQ(a.outcome, Outcome::Solved) << many << ": " << a.message;
}

}  // namespace
}  // namespace tarnek
