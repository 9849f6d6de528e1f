// The LP check against tampered results: each claim below is no optimum of
// its program, though the certificate's scaling, or NaN and infinities
// dropping out of its maxima, would let it pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using capability_test::residual_after;
using capability_test::set_entry;
using capability_test::Tamper;
using lp_test::float_row;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Sets the solution under whichever key the result uses.
Tamper set_x(PyValue x) {
  return [x = std::move(x)](const PyValue& result) {
    set_entry(get_item(result, PyValue("x")) ? "x" : "x_one_optimal", x)(result);
  };
}

// Sets the duals under whichever key the result uses.
Tamper set_p(PyValue p) {
  return [p = std::move(p)](const PyValue& result) {
    set_entry(get_item(result, PyValue("shadow_prices")) ? "shadow_prices" : "dual_one_optimal", p)(result);
  };
}

Tamper all_of(std::vector<Tamper> tampers) {
  return [tampers = std::move(tampers)](const PyValue& result) {
    for (const Tamper& t : tampers) t(result);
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
// min x + 2y over x + y = 2 stated twice: the duals move freely along
// (1, -1).
constexpr const char* kTwice =
    R"({"sense": "minimize", "c": [1, 2], "A": [[1, 1], [1, 1]], "b": [2, 2], "relations": "="})";

struct Case {
  const char* what;
  const char* inputs;
  Tamper tamper;
};

void expect_rejected(const char* key, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(residual_after(key, c.inputs, capability_test::untouched()), 0.0) << key << " " << c.what;
    const double r = residual_after(key, c.inputs, c.tamper);
    EXPECT_TRUE(std::isnan(r) || r > 1e-9) << key << " " << c.what << ": " << r;
  }
}

// Tamperings that fit a result of either capability.
std::vector<Case> tamperings_of_both() {
  const double K = 1e308;
  return {
      {"a solution entry NaN", kWorked, set_x(list_of({kNaN, 6.0}))},
      {"a solution entry infinite", kWorked, set_x(list_of({2.0, kInf}))},
      {"a dual NaN", kWorked, set_p(list_of({0.0, kNaN, 1.0}))},
      {"a dual infinite", kWorked, set_p(list_of({0.0, 1.5, kInf}))},
      {"an optimum NaN", kWorked, set_entry("optimal_value", kNaN)},
      {"an optimum infinite", kWorked, set_entry("optimal_value", kInf)},
      {"everything NaN", kWorked,
       all_of({set_x(list_of({kNaN, kNaN})), set_p(list_of({kNaN, kNaN, kNaN})), set_entry("optimal_value", kNaN)})},
      // The poorer point (2, 4) priced by duals whose total overflows.
      {"duals whose priced total overflows", kWorked,
       all_of({set_x(float_row("2 4")), set_entry("optimal_value", 26.0), set_p(list_of({K, K, 0.0}))})},
      // The same where the rows' denominators of 1e300 leave no bound on
      // what a basis's duals can be.
      {"duals whose priced total overflows, the data finely divided", kFine,
       all_of({set_x(float_row("1e300 0")), set_entry("optimal_value", 1e300), set_p(list_of({K, K}))})},
      // 1e20 on y breaks y <= 1e10 by far more than rounding, yet only by
      // 1e-10 of the data's largest number times the solution's.
      {"a solution far past a row's bound", kFreeBeside, set_x(float_row("1 1e20"))},
      {"a negative entry beside a large one", kWideRow, set_x(float_row("1 1e20 -1e10"))},
      // (0, 1e9) costs twice the optimum; the dual 2 prices it exactly and
      // undercuts x's cost of 1 by 1, only 5e-10 of the data times the dual.
      {"a dual undercutting a cost at large magnitudes", kLargeDemand,
       all_of({set_x(float_row("0 1e9")), set_entry("optimal_value", 2e9), set_p(float_row("2"))})},
  };
}

TEST(LpCheckTampered, RejectsWhatIsNoOptimum) {
  for (const char* key : {"linear_program", "lp_shadow_prices"}) expect_rejected(key, tamperings_of_both());
}

// The duals of a program with a repeated row are not unique, so only
// linear_program answers it.
TEST(LpCheckTampered, RejectsDualsShiftedFarFromAnyBasis) {
  const double K = 1099511627776.0;  // 2^40
  expect_rejected(
      "linear_program",
      {
          // (0, 2) costs 4 against the optimum 2; the duals
          // (K + 2, -K) price it exactly, and x's reduced cost
          // of -1 is only 4.5e-13 of the data times the duals.
          {"a dearer point with duals shifted by 2^40", kTwice,
           all_of({set_x(float_row("0 2")), set_entry("optimal_value", 4.0), set_p(list_of({K + 2.0, -K}))})},
      });
}

// The integer program's check: a claimed optimum that is no number, or a
// point off the integers or outside a row.
TEST(LpCheckTampered, IntegerProgramRejectsWhatIsNoOptimum) {
  constexpr const char* kKnapsack =
      R"({"sense": "maximize", "c": [5, 4, 3], "A": [[2, 3, 1], [4, 1, 2]], "b": [5, 11]})";
  expect_rejected("integer_program", {
                                         {"an optimum NaN", kKnapsack, set_entry("optimal_value", kNaN)},
                                         {"an optimum infinite", kKnapsack, set_entry("optimal_value", kInf)},
                                         {"a solution entry NaN", kKnapsack, set_x(list_of({kNaN, 0.0, 1.0}))},
                                         {"a solution entry infinite", kKnapsack, set_x(list_of({kInf, 0.0, 1.0}))},
                                         {"a point off the integers", kKnapsack, set_x(float_row("2.5 0 0"))},
                                         {"a point outside a row", kKnapsack, set_x(float_row("3 0 0"))},
                                     });
}

}  // namespace
}  // namespace tarnek
