// The family's shared pieces on their own, where the whole road cannot show
// them: the judgment matrix and the power iteration's stopping, the tie rule
// for a best position, the decision matrix's refusals that the engine's own
// input check never lets through, the exact normalisation of the weights,
// the linear normalisation and the column lengths at the ends of the double
// range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "procedures/decisions/internal.h"
#include "runtime/containers.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using namespace decisions_detail;

PyValue floats(std::initializer_list<double> xs) { return list_from_floats(std::vector<double>(xs)); }

PyValue rows(std::initializer_list<std::initializer_list<double>> xs) {
  std::vector<PyValue> out;
  for (const auto& row : xs) out.push_back(floats(row));
  return new_list_value(std::move(out));
}

const std::string kUpperTriangle =
    "give the upper-triangle judgments a12, a13, ..., a1n, a23, ... (3, 6, 10, ... values for 3, 4, 5, ... criteria; "
    "at most 10 criteria)";

TEST(AhpMatrix, ReciprocalMatrixOfTheUpperTriangle) {
  struct Case {
    std::vector<double> judgments;
    std::vector<double> matrix;  // row-major
  };
  const Case cases[] = {
      {{2}, {1.0, 2.0, 0.5, 1.0}},
      {{2, 4, 2}, {1.0, 2.0, 4.0, 0.5, 1.0, 2.0, 0.25, 0.5, 1.0}},
  };
  for (const Case& c : cases) {
    auto P = ahp_matrix(list_from_floats(c.judgments));
    ASSERT_TRUE(P.has_value());
    EXPECT_EQ(P->p, c.matrix);
  }
  auto ten = ahp_matrix(list_from_floats(std::vector<double>(45, 3.0)));
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(ten->n, 10u);
}

TEST(AhpMatrix, RefusesCountsFirstThenJudgments) {
  struct Case {
    std::vector<double> judgments;
    std::string message;
  };
  std::vector<Case> cases;
  for (std::size_t m : {0, 2, 4, 5, 7, 46}) cases.push_back({std::vector<double>(m, 2.0), kUpperTriangle});
  cases.push_back({{2, -1}, kUpperTriangle});
  cases.push_back({{2, 0, 2}, "every pairwise judgment must be > 0"});
  cases.push_back({{2, -1, 3}, "every pairwise judgment must be > 0"});
  for (const Case& c : cases) {
    auto P = ahp_matrix(list_from_floats(c.judgments));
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
    auto P = ahp_matrix(list_from_floats(c.judgments));
    ASSERT_TRUE(P.has_value());
    auto e = ahp_power_iteration(*P);
    ASSERT_TRUE(e.has_value());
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
  const PyValue two_by_two = rows({{1, 2}, {3, 4}});
  const PyValue one_one = floats({1, 1});
  struct Case {
    const char* what;
    PyValue X, w, types;
    std::string message;
  };
  const std::string rectangular = "the decision matrix must be rectangular (rows = alternatives, columns = criteria)";
  const std::string sizes = "give 2 to 40 alternatives and at most 15 criteria";
  std::vector<PyValue> many_ragged;
  for (int i = 0; i < 41; ++i) many_ragged.push_back(floats({1, 2}));
  many_ragged.push_back(floats({1}));
  const Case cases[] = {
      {"empty", new_list_value({}), one_one, one_one, rectangular},
      {"ragged", rows({{1, 2}, {3}}), one_one, one_one, rectangular},
      {"ragged before too many rows", new_list_value(many_ragged), one_one, one_one, rectangular},
      {"one row", rows({{1, 2}}), one_one, one_one, sizes},
      {"41 rows", new_list_value(std::vector<PyValue>(41, floats({1, 2}))), one_one, one_one, sizes},
      {"16 columns", new_list_value(std::vector<PyValue>(2, list_from_floats(std::vector<double>(16, 1.0)))),
       list_from_floats(std::vector<double>(16, 1.0)), list_from_floats(std::vector<double>(16, 1.0)), sizes},
      {"weights short, a zero value", rows({{0, 2}, {3, 4}}), floats({1}), one_one,
       "give one weight and one type per criterion (2)"},
      {"types long", two_by_two, one_one, floats({1, 1, 1}), "give one weight and one type per criterion (2)"},
      {"zero value", rows({{1, 2}, {3, 0}}), one_one, one_one, "every value of the decision matrix must be > 0"},
      {"zero weight with a type 0", two_by_two, floats({0, 1}), floats({0, 1}), "every weight must be > 0"},
      {"type 0", two_by_two, one_one, floats({1, 0}),
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"type 2", two_by_two, one_one, floats({2, 1}),
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"type 0.5", two_by_two, one_one, floats({1, 0.5}),
       "criterion types are 1 (benefit: larger is better) or -1 (cost: smaller is better)"},
      {"NaN weight", two_by_two, floats({nan, 1}), one_one, "every number must be finite"},
  };
  for (const Case& c : cases) {
    auto d = validate_decision_matrix(c.X, c.w, c.types);
    ASSERT_FALSE(d.has_value()) << c.what;
    EXPECT_EQ(d.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(d.error().message, c.message) << c.what;
  }
  // The bounds themselves pass: 2 and 40 rows, 15 columns, one column.
  EXPECT_TRUE(validate_decision_matrix(new_list_value(std::vector<PyValue>(40, floats({1, 2}))), one_one, one_one));
  const PyValue fifteen = list_from_floats(std::vector<double>(15, 1.0));
  EXPECT_TRUE(validate_decision_matrix(new_list_value({fifteen, fifteen}), fifteen, fifteen));
  auto single = validate_decision_matrix(rows({{1}, {2}}), floats({3}), floats({-1}));
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->w, std::vector<double>{1.0});
}

TEST(DecisionMatrix, WeightsAreNormalisedExactly) {
  struct Case {
    PyValue w;
    std::vector<double> normalised;
  };
  const Case cases[] = {
      {floats({0.1, 0.2, 0.3}), {1.0 / 6.0, 1.0 / 3.0, 0.5}},
      {floats({0.4, 0.3, 0.3}), {0.4, 0.3, 0.3}},
      {floats({1, 1, 1}), {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0}},
      {floats({2, 6}), {0.25, 0.75}},
      {floats({2, 3, 3}), {0.25, 0.375, 0.375}},
  };
  for (const Case& c : cases) {
    const std::size_t m = c.normalised.size();
    const PyValue row = list_from_floats(std::vector<double>(m, 1.0));
    auto d = validate_decision_matrix(new_list_value({row, row}), c.w, list_from_floats(std::vector<double>(m, 1.0)));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->w, c.normalised);
  }
  // Types 1.0 and -1.0 become the ints 1 and -1.
  auto d = validate_decision_matrix(rows({{1, 2}, {3, 4}}), floats({1, 1}), floats({1.0, -1.0}));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->types, (std::vector<int>{1, -1}));
  const PyValue triple = decision_value(*d);
  auto kinds = get_item(triple, PyValue(2));
  ASSERT_TRUE(kinds.has_value());
  EXPECT_TRUE(kinds->items()[0].is_int());
}

TEST(DecisionMatrix, LinearNormalisation) {
  auto d = validate_decision_matrix(rows({{250, 16, 12}, {200, 16, 8}, {300, 32, 16}}), floats({1, 1, 1}),
                                    floats({-1, 1, 1}));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(linear_norm(*d), (std::vector<double>{0.8, 0.5, 0.75, 1.0, 0.5, 0.5, 200.0 / 300.0, 1.0, 1.0}));
  // A column of equal values normalises to 1.0, benefit or cost.
  auto flat = validate_decision_matrix(rows({{3, 3}, {3, 3}}), floats({1, 1}), floats({1, -1}));
  ASSERT_TRUE(flat.has_value());
  EXPECT_EQ(linear_norm(*flat), std::vector<double>(4, 1.0));
}

TEST(DecisionMatrix, ResultOfScores) {
  struct Case {
    std::vector<double> scores;
    double best_score, best;
  };
  const Case cases[] = {{{0.75, 0.75}, 0.75, 1.0}, {{0.695, 0.7, 0.8}, 0.8, 3.0}};
  for (const Case& c : cases) {
    auto r = decision_result(c.scores);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(get_item(*r, PyValue("best_score"))->get_float(), c.best_score);
    const PyValue best = *get_item(*r, PyValue("best"));
    ASSERT_TRUE(best.is_float());
    EXPECT_EQ(best.get_float(), c.best);
  }
}

// The column length keeps the plain formula's digits inside the normal range
// and has a value at both ends of the double range.
TEST(ColumnNorm, PlainDigitsAndBothEndsOfTheRange) {
  struct Case {
    std::vector<double> column;
    double norm;
  };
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
  EXPECT_EQ(distance(std::vector<double>{0.0, 0.0}), 0.0);
}

// The typed exactly rounded sum agrees with the runtime's math.fsum, also
// where a left-to-right sum cancels, and overflows as it does.
TEST(Fsum, AgreesWithTheRuntime) {
  std::mt19937 gen(15);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60), length(0, 80);
  for (int trial = 0; trial < 500; ++trial) {
    std::vector<double> xs(static_cast<std::size_t>(length(gen)));
    for (double& x : xs) x = std::ldexp(mantissa(gen), exponent(gen));
    if (trial % 3 == 0 && !xs.empty()) xs.push_back(-xs.front());
    auto typed = fsum(xs);
    auto runtime = math_fsum(list_from_floats(xs));
    ASSERT_TRUE(typed.has_value() && runtime.has_value());
    EXPECT_EQ(*typed, runtime->get_float()) << trial;
  }
  EXPECT_EQ(*fsum(std::vector<double>{1e16, 1.0, -1e16}), 1.0);
  auto overflow = fsum(std::vector<double>{1.7e308, 1.7e308});
  ASSERT_FALSE(overflow.has_value());
  EXPECT_EQ(overflow.error().kind, ErrorKind::Overflow);
}

TEST(RandomIndex, OneTablePerThread) {
  const PyValue a = load_ri(), b = load_ri();
  EXPECT_TRUE(py_is(a, b));
  EXPECT_EQ(get_item(a, PyValue(4))->get_float(), 0.9);
  EXPECT_EQ(get_item(a, PyValue(10))->get_float(), 1.49);
  EXPECT_FALSE(get_item(a, PyValue(2)).has_value());
  bool same_within = false;
  const void* theirs = nullptr;
  std::thread other([&] {
    const PyValue c = load_ri();
    same_within = py_is(c, load_ri());
    theirs = c.object();
  });
  other.join();
  EXPECT_TRUE(same_within);
  EXPECT_NE(theirs, static_cast<const void*>(a.object()));
}

}  // namespace
}  // namespace tarnek
