// The weighted sum and weighted product models through the engine: the
// worked examples' digits, the exact normalisation of the weights, the tie
// rule, the seven decision-matrix refusals as a user meets them, and the
// checks against tampered results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/decisions/capabilities.h"

namespace tarnek {
namespace {

using namespace decisions_test;

struct RankCase {
  const char* inputs;
  std::vector<double> scores;
  double best_score, best;
};

void expect_ranking(const char* key, const RankCase& c) {
  const Answer a = ask(key, c.inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << c.inputs << ": " << a.message;
  EXPECT_EQ(symbols(a), (std::vector<std::string>{"scores", "best_score", "best"}));
  EXPECT_EQ(numbers(a, "scores"), c.scores) << key << " " << c.inputs;
  EXPECT_EQ(number(a, "best_score"), c.best_score) << key << " " << c.inputs;
  EXPECT_EQ(number(a, "best"), c.best) << key << " " << c.inputs;
}

constexpr const char* kSumExample =
    R"({"X": [[250, 16, 12], [200, 16, 8], [300, 32, 16]], "w": [0.4, 0.3, 0.3], "types": [-1, 1, 1]})";

TEST(WeightedSumModel, WorkedExamplesGiveTheirDigits) {
  const RankCase cases[] = {
      {kSumExample, {0.6950000000000001, 0.7, 0.8666666666666667}, 0.8666666666666667, 3.0},
      // Weights are normalised first: [2, 3, 3] scores as [0.25, 0.375, 0.375].
      {R"({"X": [[250, 16, 12], [200, 16, 8], [300, 32, 16]], "w": [2, 3, 3], "types": [-1, 1, 1]})",
       {0.66875, 0.625, 0.9166666666666666},
       0.9166666666666666,
       3.0},
      {R"({"X": [[250, 16, 12], [200, 16, 8], [300, 32, 16]], "w": [0.25, 0.375, 0.375], "types": [-1, 1, 1]})",
       {0.66875, 0.625, 0.9166666666666666},
       0.9166666666666666,
       3.0},
      // One criterion: the scores are the normalised values.
      {R"({"X": [[1], [2], [4]], "w": [3], "types": [-1]})", {1.0, 0.5, 0.25}, 1.0, 1.0},
      // A column of equal values adds its full weight to every alternative.
      {R"({"X": [[5, 1], [5, 2]], "w": [1, 1], "types": [1, -1]})", {1.0, 0.75}, 1.0, 1.0},
      // An exact tie goes to the first listed alternative.
      {R"({"X": [[1, 2], [2, 1]], "w": [1, 1], "types": [1, 1]})", {0.75, 0.75}, 0.75, 1.0},
  };
  for (const RankCase& c : cases) expect_ranking("weighted_sum_model", c);
  EXPECT_EQ(ranking_residual("weighted_sum_model", kSumExample), 0.0);
}

TEST(WeightedProductModel, WorkedExamplesGiveTheirDigits) {
  const RankCase cases[] = {
      {R"({"X": [[4, 2], [2, 4]], "w": [0.5, 0.5], "types": [1, 1]})",
       {0.7071067811865476, 0.7071067811865476},
       0.7071067811865476,
       1.0},
      {kSumExample, {0.6814678553683555, 0.6597539553864471, 0.8502830004171938}, 0.8502830004171938, 3.0},
      {R"({"X": [[1], [2], [4]], "w": [3], "types": [1]})", {0.25, 0.5, 1.0}, 1.0, 3.0},
  };
  for (const RankCase& c : cases) expect_ranking("weighted_product_model", c);
  EXPECT_LE(ranking_residual("weighted_product_model", R"({"X": [[4, 2], [2, 4]], "w": [0.5, 0.5], "types": [1, 1]})"),
            1e-15);
}

// Scores within 1e-12 of the top count as tied; the first listed is best.
TEST(WeightedSumModel, NearTiesGoToTheFirstListed) {
  const Answer a = ask("weighted_sum_model", R"({"X": [[1, 1], [1, 1.0000000000004]], "w": [1, 1], "types": [1, 1]})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  const std::vector<double> s = numbers(a, "scores");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_LT(s[0], s[1]);
  EXPECT_EQ(number(a, "best_score"), s[1]);
  EXPECT_EQ(number(a, "best"), 1.0);
}

TEST(DecisionMatrixRefusals, AsTheUserMeetsThem) {
  const std::vector<std::pair<const char*, const char*>> names = {
      {"weighted_sum_model", "Weighted sum model (simple additive weighting)"},
      {"weighted_product_model", "Weighted product model"},
      {"topsis", "TOPSIS ranking (closeness to the ideal solution)"},
  };
  struct Case {
    const char* inputs;
    std::string message;  // after the capability's name and ": "; engine messages whole
    bool from_engine = false;
  };
  const Case cases[] = {
      {R"({"X": [[1, 2], [3]], "w": [1, 1], "types": [1, 1]})",
       "X: expected a rectangular matrix (rows of equal length).", true},
      {R"({"X": [[1, 2]], "w": [1, 1], "types": [1, 1]})", "give 2 to 40 alternatives and at most 15 criteria."},
      {R"({"X": [[1, 2], [3, 4]], "w": [1], "types": [1, 1]})", "give one weight and one type per criterion (2)."},
      {R"({"X": [[0, 2], [3, 4]], "w": [1, 1, 1], "types": [1, 1, 1]})",
       "give one weight and one type per criterion (2)."},
      {R"({"X": [[1, 2], [3, -4]], "w": [1, 1], "types": [1, 1]})", "every value of the decision matrix must be > 0."},
      {R"({"X": [[1, 2], [3, 4]], "w": [0, 1], "types": [0, 1]})", "every weight must be > 0."},
      {R"({"X": [[1, 1], [2, 2]], "w": [1, 1], "types": [1, 2]})",
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)."},
      {R"({"X": [[1, 2], [3, 4]], "w": [1, 1], "types": [1, 0.5]})",
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)."},
  };
  for (const auto& [key, name] : names)
    for (const Case& c : cases) {
      const Answer a = ask(key, c.inputs);
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << key << " " << c.inputs;
      EXPECT_EQ(a.message, c.from_engine ? c.message : std::string(name) + ": " + c.message) << key << " " << c.inputs;
    }
  // 40 alternatives and 15 criteria are answered; 41 and 16 refused.
  std::string forty = R"({"X": [)", fifteen = R"({"X": [[)";
  for (int i = 0; i < 40; ++i) forty += std::string(i ? ", " : "") + "[" + std::to_string(i + 1) + ", 2]";
  for (int j = 0; j < 15; ++j) fifteen += std::string(j ? ", " : "") + std::to_string(j + 1);
  fifteen += "], [";
  for (int j = 0; j < 15; ++j) fifteen += std::string(j ? ", " : "") + std::to_string(15 - j);
  const std::string ones15 = "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]";
  for (const auto& [key, name] : names) {
    EXPECT_EQ(ask(key, forty + R"(], "w": [1, 1], "types": [1, -1]})").outcome, Outcome::Solved) << key;
    EXPECT_EQ(ask(key, fifteen + R"(]], "w": )" + ones15 + R"(, "types": )" + ones15 + "}").outcome, Outcome::Solved)
        << key;
    const Answer many = ask(key, forty + R"(, [41, 2]], "w": [1, 1], "types": [1, -1]})");
    EXPECT_EQ(many.message, std::string(name) + ": give 2 to 40 alternatives and at most 15 criteria.") << key;
  }
}

TEST(DecisionMatrixRefusals, RectangularAndFiniteOnDirectCalls) {
  const std::vector<double> ones = {1.0, 1.0};
  const std::vector<InputVector> two = {{1.0, 2.0}, {3.0, 4.0}}, ragged = {{1.0, 2.0}, {3.0}};
  const std::vector<double> nan_weight = {std::nan(""), 1.0}, infinite_weight = {1.0, HUGE_VAL};
  struct Case {
    const char* what;
    DecisionIn in;
    const char* message;
  };
  const Case cases[] = {
      {"empty matrix",
       {{}, ones, ones},
       "the decision matrix must be rectangular (rows = alternatives, columns = criteria)"},
      {"ragged matrix",
       {ragged, ones, ones},
       "the decision matrix must be rectangular (rows = alternatives, columns = criteria)"},
      {"NaN weight", {two, nan_weight, ones}, "every number must be finite"},
      {"infinite weight", {two, infinite_weight, ones}, "every number must be finite"},
  };
  for (const Case& c : cases)
    for (auto* procedure : {&weighted_sum_model, &weighted_product_model, &topsis}) {
      const Result<RankingOut> r = (*procedure)(c.in);
      ASSERT_FALSE(r.has_value()) << c.what;
      EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.what;
      EXPECT_EQ(r.error().message, c.message) << c.what;
    }
}

TEST(RankingChecks, RejectTamperedResults) {
  struct Case {
    const char* what;
    Change<RankingOut> tamper;
    double residual;  // NaN: only "above 1e-9"
  };
  const double any = std::nan("");
  const Case cases[] = {
      {"one score short",
       [](RankingOut& r) {
         r.scores = {0.695, 0.7};
       },
       1.0},
      {"best names an alternative that is not the first best", set_to(&RankingOut::best, 2.0), 1.0},
      {"best_score off by 1e-6", scaled(&RankingOut::best_score, 1.000001), any},
      {"a score off by 1e-6", [](RankingOut& r) { r.scores.at(0) *= 1.000001; }, any},
  };
  for (const char* key : {"weighted_sum_model", "weighted_product_model"})
    for (const Case& c : cases) {
      const double r = ranking_residual(key, kSumExample, c.tamper);
      if (std::isnan(c.residual))
        EXPECT_GT(r, 1e-9) << key << " " << c.what;
      else
        EXPECT_EQ(r, c.residual) << key << " " << c.what;
    }
  // int() truncates the reported best: 3.7 names the third alternative.
  for (const char* key : {"weighted_sum_model", "weighted_product_model"})
    EXPECT_EQ(ranking_residual(key, kSumExample, set_to(&RankingOut::best, 3.7)), ranking_residual(key, kSumExample))
        << key;
  EXPECT_NEAR(ranking_residual("weighted_sum_model", kSumExample, scaled(&RankingOut::best_score, 1.000001)), 1e-6,
              1e-9);
  // A best that int() cannot read fails the check.
  for (const double best : {std::nan(""), HUGE_VAL})
    EXPECT_TRUE(std::isnan(ranking_residual("weighted_sum_model", kSumExample, set_to(&RankingOut::best, best))))
        << best;
}

// Scores of values at the ends of the double range: answered, or refused
// with a message, never an internal error.
TEST(RankingModels, ExtremeValuesNeverEndAsInternalErrors) {
  const char* inputs[] = {
      R"({"X": [[1e308, 5e-324], [5e-324, 1e308]], "w": [1, 1], "types": [1, -1]})",
      R"({"X": [[1e308, 1], [1e-308, 2]], "w": [1e-300, 1], "types": [1, 1]})",
      R"({"X": [[1.7976931348623157e308, 3], [1.7976931348623157e308, 4]], "w": [1e300, 1e-300], "types": [-1, 1]})",
  };
  for (const char* key : {"weighted_sum_model", "weighted_product_model", "topsis"})
    for (const char* in : inputs) {
      const Answer a = ask(key, in);
      EXPECT_NE(a.outcome, Outcome::InternalError) << key << " " << in;
    }
  // The product model's logarithm of an underflowed normalised value.
  const Answer a = ask("weighted_product_model", inputs[0]);
  EXPECT_EQ(a.message, "Weighted product model: math domain error.");
}

}  // namespace
}  // namespace tarnek
