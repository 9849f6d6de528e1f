// The quadratic-form helpers on runtime values: the positive-definite test
// and its refusals, the exact value of a quadratic, the stationarity measure
// and the KKT solve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers.h"
#include "procedures/calculus/capabilities.h"
#include "runtime/bignum.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using calculus_test::q;
using calculus_test::rows;

// Builds each row as its own list, so a test can swap one row, as nine_in_a_row does, and leave
// the other rows at full length.
PyValue identity(int n) {
  std::vector<PyValue> out;
  for (int i = 0; i < n; ++i) {
    std::vector<PyValue> row;
    for (int j = 0; j < n; ++j) row.push_back(i == j ? 1.0 : 0.0);
    out.push_back(new_list_value(std::move(row)));
  }
  return new_list_value(std::move(out));
}

// Some inputs break more than one rule, and the expected message shows which test speaks first.
// Each message is compared whole, without the final period that the engine adds.
TEST(ValidateSpdMatrix, RefusesInTheOrderOfItsTests) {
  const std::string square = "Q must be a square matrix (at most 10 x 10)";
  const std::string symmetric = "Q must be symmetric";
  const std::string definite = "Q must be positive definite (otherwise there is no unique minimum)";
  struct Case {
    const char* what;
    PyValue Q;
    std::string message;
  };
  PyValue nine_in_a_row = identity(10);
  // The matrix still has ten rows, so counting rows alone would let it through; only the length of
  // the fifth row gives it away.
  nine_in_a_row.items()[4] = list_of({0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  // In the indefinite case the pivots are 1 and 1 - 2·2/1 = -3. The two bad-entry cases are also
  // asymmetric, so a symmetry test run first would give a different message. The product 1e308 *
  // 10 overflows to infinity.
  const Case cases[] = {
      {"empty", list_of({}), square},
      {"one row of two", rows({{1.0, 2.0}}), square},
      {"a row of 9 in 10", nine_in_a_row, square},
      {"11 by 11", identity(11), square},
      // The exact values of 2 and 2.0000001 differ.
      {"nearly symmetric", rows({{1.0, 2.0}, {2.0000001, 1.0}}), symmetric},
      {"indefinite", rows({{1.0, 2.0}, {2.0, 1.0}}), definite},
      {"second pivot exactly 0", rows({{1.0, 1.0}, {1.0, 1.0}}), definite},
      {"first pivot 0", rows({{0.0, 0.0}, {0.0, 1.0}}), definite},
      // Entries are looked at before symmetry.
      {"a bool entry", rows({{1.0, true}, {2.0, 1.0}}), "expected a number"},
      {"an infinite entry", rows({{1.0, 1e308 * 10}, {2.0, 1.0}}), "every number must be finite"},
  };
  for (const Case& c : cases) {
    auto M = validate_spd_matrix(c.Q, "Q");
    ASSERT_FALSE(M.has_value()) << c.what;
    EXPECT_EQ(M.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(M.error().message, c.message) << c.what;
  }
  // A row without a length fails as len() does, even after a short row.
  auto M = validate_spd_matrix(list_of({list_of({1.0}), 3.0}), "H");
  ASSERT_FALSE(M.has_value());
  // The short first row alone would be a Value error. Getting Type instead means the lengths of
  // both rows are asked for before the shape is judged.
  EXPECT_EQ(M.error().kind, ErrorKind::Type);
  // A second name shows that the message uses the caller's name for the matrix and not a fixed Q.
  auto named = validate_spd_matrix(rows({{1.0, 2.0}}), "H");
  ASSERT_FALSE(named.has_value());
  EXPECT_EQ(named.error().message, "H must be a square matrix (at most 10 x 10)");
}

TEST(ValidateSpdMatrix, AcceptsAndMakesEveryEntryExact) {
  // Mixes floats with a plain 2, and both forms must come out as the same Fraction.
  auto M = validate_spd_matrix(rows({{2.0, 0.5}, {0.5, 2}}), "Q");
  ASSERT_TRUE(M.has_value()) << M.error().message;
  EXPECT_EQ(value_repr(*M), "[[Fraction(2, 1), Fraction(1, 2)], [Fraction(1, 2), Fraction(2, 1)]]");
  // Ten is the largest order accepted; the table of refusals above holds the 11 by 11 counterpart.
  auto ten = validate_spd_matrix(identity(10), "Q");
  EXPECT_TRUE(ten.has_value());
  // 0.1 is 1/10 on both sides of the diagonal.
  auto decimal = validate_spd_matrix(rows({{1.0, 0.1}, {0.1, 1.0}}), "Q");
  ASSERT_TRUE(decimal.has_value());
  // The double written 0.1 is not exactly one tenth, so converting its binary value would give a
  // huge denominator. The conversion has to follow the decimal form.
  EXPECT_EQ(value_repr(decimal->items()[0].items()[1]), "Fraction(1, 10)");
}

TEST(QuadraticValue, ExactOnFractionsFloatOnFloats) {
  const PyValue Q = rows({{q(2), q(1)}, {q(1), q(2)}});
  // With x = (-1, 1), half of x^T Q x is 1 and the linear term is -2, which sums to -1.
  auto f = quadratic_value(Q, list_of({q(1), q(-1)}), list_of({q(-1), q(1)}));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(value_repr(*f), "Fraction(-1, 1)");
  auto g = quadratic_value(rows({{2, 1}, {1, 2}}), list_of({1, -1}), list_of({-1, 1}));
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(value_repr(*g), "-1.0");
}

TEST(StationarityResidual, MeasuresTheGradientAgainstTheData) {
  const PyValue Q = rows({{2.0, 1.0}, {1.0, 2.0}});
  // The empty PyValue stands for no extra term. Here Q x = (-1, 1) cancels the linear coefficients
  // exactly.
  auto zero = stationarity_residual(Q, list_of({1.0, -1.0}), list_of({q(-1), q(1)}), PyValue());
  ASSERT_TRUE(zero.has_value()) << zero.error().message;
  EXPECT_EQ(value_repr(*zero), "0.0");
  // Components 0.10000000000000009 and 0.20000000000000018 over 2.0 · 1.1.
  auto off = stationarity_residual(Q, list_of({1.0, -1.0}), list_of({-1.0, 1.1}), PyValue());
  ASSERT_TRUE(off.has_value());
  EXPECT_EQ(value_repr(*off), "0.09090909090909098");
  // An extra term per component.
  auto extra = stationarity_residual(Q, list_of({1.0, -1.0}), list_of({-1.0, 1.0}), list_of({0.5, 0.0}));
  ASSERT_TRUE(extra.has_value());
  // The gradient itself is zero at this point, so only the extra 0.5 remains, over 2.0 · 1.0.
  EXPECT_EQ(value_repr(*extra), "0.25");
}

TEST(SolveKkt, StoresTheSolutionOrLeavesItAlone) {
  // [Q A^T; A 0] for Q = 2I and A = [[1, 1]].
  const PyValue K = rows({{q(2), q(0), q(1)}, {q(0), q(2), q(1)}, {q(1), q(1), q(0)}});
  PyValue sol = "untouched";
  // The right-hand side is (-c, b) = (0, 0, 2). The constraint gives x = (1, 1), and 2·1 + lambda
  // = 0 then gives -2.
  ASSERT_TRUE(solve_kkt(sol, K, list_of({q(0), q(0)}), list_of({q(2)})).has_value());
  EXPECT_EQ(value_repr(sol), "[Fraction(1, 1), Fraction(1, 1), Fraction(-2, 1)]");
  // Two equal constraint rows: the solve's own refusal, sol unchanged.
  const PyValue twice =
      rows({{q(2), q(0), q(1), q(1)}, {q(0), q(2), q(1), q(1)}, {q(1), q(1), q(0), q(0)}, {q(1), q(1), q(0), q(0)}});
  PyValue kept = "untouched";
  auto r = solve_kkt(kept, twice, list_of({q(0), q(0)}), list_of({q(2), q(2)}));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message, "the system is singular");
  EXPECT_EQ(value_repr(kept), "'untouched'");
}

}  // namespace
}  // namespace tarnek
