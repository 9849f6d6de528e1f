// The LP check against tampered results: each claim below is no optimum of
// its program, though the certificate's scaling, or NaN and infinities
// dropping out of its maxima, would let it pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace tarnek {
namespace {

using capability_test::residual_after;
using lp_test::floats;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

using Tamper = std::function<void(LinearProgramOut&)>;

Tamper set_x(std::vector<double> x) {
  return [x = std::move(x)](LinearProgramOut& out) { out.x = x; };
}
Tamper set_p(std::vector<double> p) {
  return [p = std::move(p)](LinearProgramOut& out) { out.p = p; };
}
Tamper set_value(double value) {
  return [value](LinearProgramOut& out) { out.optimal_value = value; };
}
Tamper all_of(std::vector<Tamper> tampers) {
  return [tampers = std::move(tampers)](LinearProgramOut& out) {
    for (const Tamper& t : tampers) t(out);
  };
}

constexpr const char* kWorked =
    R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})";
// max x + y over 1e-300 x <= 1 and 1e-300 y <= 1: the optimum 2e300.
constexpr const char* kFine = R"({"sense": "maximize", "c": [1, 1], "A": [[1e-300, 0], [0, 1e-300]], "b": [1, 1]})";
// max x with y free up to 1e10 beside it.
constexpr const char* kFreeBeside = R"({"sense": "maximize", "c": [1, 0], "A": [[1, 0], [0, 1]], "b": [1, 1e10]})";
// max x with y + z up to 1e20.
constexpr const char* kWideRow =
    R"({"sense": "maximize", "c": [1, 0, 0], "A": [[1, 0, 0], [0, 1, 1]], "b": [1, 1e20]})";
// min x + 2y over x + y >= 1e9: the optimum 1e9 at (1e9, 0) with dual 1.
constexpr const char* kLargeDemand =
    R"({"sense": "minimize", "c": [1, 2], "A": [[1, 1]], "b": [1e9], "relations": ">="})";
// The worked example's program with the objective in billions: the duals
// (0, 1.5e9, 1e9).
constexpr const char* kWorkedInBillions =
    R"({"sense": "maximize", "c": [3e9, 5e9], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})";
// min x + 2y over x + y = 2 stated twice: the duals move freely along
// (1, -1).
constexpr const char* kTwice =
    R"({"sense": "minimize", "c": [1, 2], "A": [[1, 1], [1, 1]], "b": [2, 2], "relations": "="})";

template <class Out>
struct Case {
  const char* what;
  const char* inputs;
  std::function<void(Out&)> tamper;
};

// The answer as computed passes, with the residual 0 unless its floats
// round (`rounds`); tampered, it does not.
template <auto Proc, auto Check, class Out>
void expect_rejected(const char* key, const std::vector<Case<Out>>& cases, bool rounds = false) {
  for (const Case<Out>& c : cases) {
    const double right = residual_after<Proc, Check>(key, c.inputs);
    if (rounds)
      EXPECT_LE(right, 1e-15) << key << " " << c.what;
    else
      EXPECT_EQ(right, 0.0) << key << " " << c.what;
    const double r = residual_after<Proc, Check>(key, c.inputs, c.tamper);
    EXPECT_TRUE(std::isnan(r) || r > 1e-9) << key << " " << c.what << ": " << r;
  }
}

// Tamperings that fit a result of either capability.
std::vector<Case<LinearProgramOut>> tamperings_of_both() {
  const double K = 1e308;
  return {
      {"a solution entry NaN", kWorked, set_x({kNaN, 6.0})},
      {"a solution entry infinite", kWorked, set_x({2.0, kInf})},
      {"a dual NaN", kWorked, set_p({0.0, kNaN, 1.0})},
      {"a dual infinite", kWorked, set_p({0.0, 1.5, kInf})},
      {"an optimum NaN", kWorked, set_value(kNaN)},
      {"an optimum infinite", kWorked, set_value(kInf)},
      {"everything NaN", kWorked, all_of({set_x({kNaN, kNaN}), set_p({kNaN, kNaN, kNaN}), set_value(kNaN)})},
      // The poorer point (2, 4) priced by duals whose total overflows.
      {"duals whose priced total overflows", kWorked,
       all_of({set_x(floats("2 4")), set_value(26.0), set_p({K, K, 0.0})})},
      // The same where the rows' denominators of 1e300 leave no bound on
      // what a basis's duals can be.
      {"duals whose priced total overflows, the data finely divided", kFine,
       all_of({set_x(floats("1e300 0")), set_value(1e300), set_p({K, K})})},
      // 1e20 on y breaks y <= 1e10 by far more than rounding, yet only by
      // 1e-10 of the data's largest number times the solution's.
      {"a solution far past a row's bound", kFreeBeside, set_x(floats("1 1e20"))},
      {"a negative entry beside a large one", kWideRow, set_x(floats("1 1e20 -1e10"))},
      // (0, 1e9) costs twice the optimum; the dual 2 prices it exactly and
      // undercuts x's cost of 1 by 1, only 5e-10 of the data times the dual.
      {"a dual undercutting a cost at large magnitudes", kLargeDemand,
       all_of({set_x(floats("0 1e9")), set_value(2e9), set_p(floats("2"))})},
      // Complementary slackness, each claim at its own row's or column's
      // scale: x = 2 leaves x <= 4 slack, so its dual is 0, though 1 beside
      // duals of 1e9 moves b·p by only 4 in 3.6e10; y's cost of 2 against the
      // dual 1 keeps y at 0, though one unit of it costs only 1 in 1e9.
      {"a slack row's dual of 1 beside duals of 1e9", kWorkedInBillions, set_p(floats("1 1.5e9 1e9"))},
      {"a variable of positive reduced cost at 1 beside 1e9", kLargeDemand,
       all_of({set_x(floats("999999999 1")), set_value(1000000001.0)})},
  };
}

TEST(LpCheckTampered, RejectsWhatIsNoOptimum) {
  expect_rejected<linear_program, check_linear_program>("linear_program", tamperings_of_both());
  expect_rejected<lp_shadow_prices, check_linear_program>("lp_shadow_prices", tamperings_of_both());
}

// The duals of a program with a repeated row are not unique, so only
// linear_program answers it.
TEST(LpCheckTampered, RejectsDualsShiftedFarFromAnyBasis) {
  const double K = 1099511627776.0;  // 2^40
  expect_rejected<linear_program, check_linear_program, LinearProgramOut>(
      "linear_program", {
                            // (0, 2) costs 4 against the optimum 2; the duals (K + 2, -K)
                            // price it exactly, and x's reduced cost of -1 is only 4.5e-13 of
                            // the data times the duals.
                            {"a dearer point with duals shifted by 2^40", kTwice,
                             all_of({set_x(floats("0 2")), set_value(4.0), set_p({K + 2.0, -K})})},
                        });
}

// The integer program's check: a claimed optimum that is no number, or a
// point off the integers or outside a row.
TEST(LpCheckTampered, IntegerProgramRejectsWhatIsNoOptimum) {
  constexpr const char* kKnapsack =
      R"({"sense": "maximize", "c": [5, 4, 3], "A": [[2, 3, 1], [4, 1, 2]], "b": [5, 11]})";
  const auto value = [](double v) { return [v](IntegerProgramOut& out) { out.optimal_value = v; }; };
  const auto point = [](std::vector<double> x) { return [x](IntegerProgramOut& out) { out.x_one_optimal = x; }; };
  expect_rejected<integer_program, check_integer_program, IntegerProgramOut>(
      "integer_program", {
                             {"an optimum NaN", kKnapsack, value(kNaN)},
                             {"an optimum infinite", kKnapsack, value(kInf)},
                             {"a solution entry NaN", kKnapsack, point({kNaN, 0.0, 1.0})},
                             {"a solution entry infinite", kKnapsack, point({kInf, 0.0, 1.0})},
                             {"a point off the integers", kKnapsack, point(floats("2.5 0 0"))},
                             {"a point outside a row", kKnapsack, point(floats("3 0 0"))},
                         });
}

// An optimum far below 1: the checks measure each claim at the scale of its
// own terms, where a floor of 1 let every one of these pass.
constexpr const char* kTiny = R"({"sense": "maximize", "c": [1e-10, 1e-10], "A": [[1, 1]], "b": [1]})";
// max 1e-10 x over x <= 1 and x <= 2.
constexpr const char* kTinyTwoRows = R"({"sense": "maximize", "c": [1e-10], "A": [[1], [1]], "b": [1, 2]})";
// min y over 1e-300 x >= 3e-300: the optimum 0 wherever x >= 3.
constexpr const char* kTinyRow =
    R"({"sense": "minimize", "c": [0, 1], "A": [[1e-300, 0]], "b": [3e-300], "relations": ">="})";
// max 1e-300 (x + 2y) over x + y <= 7.5: the optimum 1.5e-299.
constexpr const char* kTinyValue = R"({"sense": "maximize", "c": [1e-300, 2e-300], "A": [[1, 1]], "b": [7.5]})";

TEST(LpCheckTampered, TinyOptimaAreSeen) {
  const auto tiny_cases = [](bool shadow_prices) {
    std::vector<Case<LinearProgramOut>> cases = {
        {"the origin with the value 0", kTiny, all_of({set_x(floats("0 0")), set_value(0.0)})},
        {"the origin with the value 0 and no dual", kTiny,
         all_of({set_x(floats("0 0")), set_value(0.0), set_p(floats("0"))})},
        {"a value off by a half", kTiny, set_value(5e-11)},
        {"a point short of a row of 1e-300s", kTinyRow, set_x(floats("2 0"))},
        {"a value off by a tenth, at 1e-299", kTinyValue, set_value(1.35e-299)},
    };
    // Only linear_program answers the program of two rows (its duals are
    // not unique): duals of the wrong sign price the origin at 0.
    if (!shadow_prices)
      cases.push_back({"the origin priced by a dual of the wrong sign", kTinyTwoRows,
                       all_of({set_x(floats("0")), set_value(0.0), set_p(floats("2e-10 -1e-10"))})});
    return cases;
  };
  expect_rejected<linear_program, check_linear_program>("linear_program", tiny_cases(false), true);
  expect_rejected<lp_shadow_prices, check_linear_program>("lp_shadow_prices", tiny_cases(true), true);

  const auto value = [](double v) { return [v](IntegerProgramOut& out) { out.optimal_value = v; }; };
  const auto point = [](std::vector<double> x, double v) {
    return [x, v](IntegerProgramOut& out) {
      out.x_one_optimal = x;
      out.optimal_value = v;
    };
  };
  expect_rejected<integer_program, check_integer_program, IntegerProgramOut>(
      "integer_program",
      {
          // The other rule finds 1e-10 beyond the origin.
          {"the origin with the value 0", kTiny, point(floats("0 0"), 0.0)},
          {"a value off by a half", kTiny, value(5e-11)},
          {"a point short of a row of 1e-300s", kTinyRow, point(floats("2 0"), 0.0)},
          {"a value off by a tenth, at 1e-299", kTinyValue, value(1.35e-299)},
      },
      true);

  const auto corner = [](std::vector<double> xy, double v) {
    return [xy, v](GraphicalOut& out) {
      out.optimal_corners = {xy};
      out.optimal_value = v;
    };
  };
  expect_rejected<lp_two_variable_graphical, check_lp_two_variable_graphical, GraphicalOut>(
      "lp_two_variable_graphical",
      {
          {"the origin with the value 0", kTiny, corner(floats("0 0"), 0.0)},
          {"a corner short of a row of 1e-300s", kTinyRow, corner(floats("2 0"), 0.0)},
          {"a value off by a tenth, at 1e-299", kTinyValue, [](GraphicalOut& out) { out.optimal_value = 1.35e-299; }},
      },
      true);
}

// Sums that overflow on the side their inequality allows violate nothing: a
// left-hand side of -inf in a "<=" row, a reduced cost of +inf. These optima
// (each the exact optimum's float, rational arithmetic) were withheld for
// such a sum; overflow on the violated side is still rejected.
constexpr const char* kHugeColumn =
    R"({"sense": "maximize", "c": [0, -1, 2, 1.7976931348623157e308], "A": [[0, 6, 1e300, 5.697e5],)"
    R"( [2.2250738585072014e-308, 4, 6, 1], [8, 0, 4, 8]], "b": [13, 30, 24]})";
constexpr const char* kHugeEntry =
    R"({"sense": "maximize", "c": [3, 1e300, -2, -2, 4], "A": "-8.348e-124 0 2 8 7; 0 0 5 4 0; 2 6 2 1e300 0; 0 0 3 0 2",)"
    R"( "b": "1e-308, 2, 9, 15"})";
constexpr const char* kHugeNegative =
    R"({"sense": "maximize", "c": "8.454e-242, 9, -6", "A": "8 8 3; -1e308 5 4.945e-272; -3 1e308 6",)"
    R"( "b": [1e16, 5, 4.308e-183]})";

TEST(LpCheckTampered, SumsOverflowingOnTheirAllowedSideAreNoViolation) {
  const struct {
    const char* key;
    const char* inputs;
    double optimal_value;
  } answered[] = {
      {"linear_program", kHugeColumn, 4.1021609185905043e303},
      {"linear_program", kHugeEntry, 1.5e300},
      {"lp_shadow_prices", kHugeNegative, 1.05675e-226},
  };
  for (const auto& c : answered) {
    const Answer a = capability_test::ask(c.key, c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(capability_test::number(a, "optimal_value"), c.optimal_value) << c.inputs;
  }
  expect_rejected<linear_program, check_linear_program, LinearProgramOut>(
      "linear_program", {
                            // 1e310 in the "<=" row of 1e300: +inf on its violated side.
                            {"a row's sum overflowing past its bound", kHugeColumn, set_x(floats("3 0 1e10 0"))},
                            {"a row broken by a finite amount", kHugeColumn, set_x(floats("3 0 1 0"))},
                            // The third dual negated: the fourth column's reduced cost is -inf.
                            {"a reduced cost overflowing to its violated side", kHugeEntry,
                             set_p({0.5714285714285714, 0.0, -1.6666666666666668e299, 0.0})},
                        });
  expect_rejected<lp_shadow_prices, check_linear_program, LinearProgramOut>(
      "lp_shadow_prices", {
                              // -1e308 times -1.25e15 in a "<=" row: +inf, past its bound.
                              {"a negative entry that overflows the row upwards", kHugeNegative,
                               set_x(floats("-1250000000000000 3.75e-293 0"))},
                          });
}

// Sums whose float terms meet +inf and -inf are NaN in doubles; they are
// measured in the exact numbers the procedure read, where the terms cancel
// as they did for it. These optima (the exact optimum's float each) were
// withheld for a NaN row, reduced cost or objective; a claim that breaks such
// a row is still rejected.
constexpr std::string_view kCancellingRow =
    R"({"sense": "maximize", "c": [1, 1], "A": [[1e300, -1e300], [1, 0]], "b": [0, 1e10], "relations": "=,<="})";

TEST(LpCheckTampered, SumsWhoseTermsMeetBothInfinitiesAreMeasuredExactly) {
  const struct {
    const char* what;
    std::string_view inputs;
    double optimal_value;
  } answered[] = {
      {"a row: 1e300 x - 1e300 y at x = y = 1e10", kCancellingRow, 2e10},
      {"a row of entries past 1e276 and 1e145",
       R"({"sense": "maximize", "c": [-4.766e+258, -5e-324, 0.0, 0.0], "A": [[-3.31e-129, -4.0, -2.132e+127, 5.0], [9.0, 0.0, 4.296e+276, -7.357e+145]], "b": [0.0, 1.7976931348623157e+308], "relations": ">=,<="})",
       0.0},
      {"a reduced cost: the largest double priced by both duals",
       R"({"sense": "maximize", "c": [1e+308, 9.972e+107], "A": [[1.7976931348623157e+308, -5.23e-53], [-1.7976931348623157e+308, 4.733e-34]], "b": [5.0, 3.0], "relations": "=,="})",
       1.6855271497992817e142},
      {"the dual objective: two right-hand sides priced past the range",
       R"({"sense": "minimize", "c": [0.0, -5.0, -1.7976931348623157e+308, -1.7976931348623157e+308], "A": [[0.0, -1e+308, 1e+308, 5e-324], [6.0, 0.0, -9.0, 3.278e+95], [9.0, 7.0, 0.0, -2.2250738585072014e-308], [-8.672e-127, -8.548e-228, -5.664e-300, 9.0]], "b": [3.486e-71, -3.782e-290, 7.0, 0.0], "relations": "<=,<=,=,<="})",
       -1.7976931348623157e308},
  };
  for (const auto& c : answered) {
    const Answer a = capability_test::ask("linear_program", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.what << ": " << a.message;
    EXPECT_EQ(capability_test::number(a, "optimal_value"), c.optimal_value) << c.what;
  }
  expect_rejected<linear_program, check_linear_program, LinearProgramOut>(
      "linear_program", {
                            // y a thousandth past x: 1e307 off the "=" row, which the
                            // doubles see as inf - inf.
                            {"a cancelling row broken", kCancellingRow.data(),
                             all_of({set_x(floats("1e10 1.001e10")), set_value(2.001e10)})},
                        });
}

// Sums whose float terms reach an infinity on their way to a finite total
// (1e308 + 1e308 - 1e308) are measured exactly too: these optima were
// withheld for an infinite residual. Each is plain from its rows.
TEST(LpCheckTampered, SumsReachingAnInfinityAreMeasuredExactly) {
  // min x3 over 1e308 (x1 + x2 - x3) = 1e308, x1 >= 1, x2 >= 1: 1 at (1, 1, 1).
  constexpr const char* kEquation =
      R"({"sense": "minimize", "c": [0, 0, 1], "A": [[1e308, 1e308, -1e308], [1, 0, 0], [0, 1, 0]],)"
      R"( "b": [1e308, 1, 1], "relations": "=,>=,>="})";
  // max x1 + x2 over 1e308 (x1 + x2 - x3) <= 1e308, x3 <= 1: 2.
  constexpr const char* kBelow =
      R"({"sense": "maximize", "c": [1, 1, 0], "A": [[1e308, 1e308, -1e308], [0, 0, 1]], "b": [1e308, 1]})";
  // min 2 x - y over x >= 1e308, y <= 1e308: 1e308, where c·x and b·p
  // both pass 2e308 on the way.
  constexpr const char* kObjectives =
      R"({"sense": "minimize", "c": [2, -1], "A": [[1, 0], [0, 1]], "b": [1e308, 1e308], "relations": ">=,<="})";
  const struct {
    const char* key;
    const char* inputs;
    double optimal_value;
  } answered[] = {
      {"linear_program", kEquation, 1.0},     {"lp_shadow_prices", kEquation, 1.0},
      {"linear_program", kBelow, 2.0},        {"lp_shadow_prices", kBelow, 2.0},
      {"linear_program", kObjectives, 1e308}, {"lp_shadow_prices", kObjectives, 1e308},
  };
  for (const auto& c : answered) {
    const Answer a = capability_test::ask(c.key, c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.key << " " << c.inputs << ": " << a.message;
    EXPECT_EQ(capability_test::number(a, "optimal_value"), c.optimal_value) << c.key << " " << c.inputs;
  }
  expect_rejected<linear_program, check_linear_program, LinearProgramOut>(
      "linear_program",
      {
          {"the equation missed by a hundredth", kEquation, all_of({set_x(floats("1 1.01 1")), set_value(1.0)})},
          {"a value the equation does not give", kEquation, set_value(1.5)},
          {"past the row's bound by a half", kBelow, all_of({set_x(floats("2.5 0 1")), set_value(2.5)})},
          {"a value off by a tenth at 1e308", kObjectives, set_value(1.1e308)},
      });
}

}  // namespace
}  // namespace tarnek
