// The exact simplex method: Bland's rule decides which optimum, which duals
// and which basis come back, so every case pins the whole five-value result.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using lp_test::exact_matrix;
using lp_test::exact_row;
using lp_test::shown;

struct SimplexCase {
  const char* what;
  const char* A;
  const char* b;
  const char* c;
  std::int64_t max_iter;
  const char* expected;
};

TEST(Simplex, ResultsFollowBlandsRule) {
  const SimplexCase cases[] = {
      {"two slack columns; phase 2 pivots once", "1 1 1 0; 1 3 0 1", "4 6", "-3 -2 0 0", 20000,
       "('optimal', [F(4), F(0), F(0), F(2)], [F(-3), F(0)], [0, 3], 0)"},
      {"the optimum reached on the last permitted pivot", "1 1 1 0; 1 3 0 1", "4 6", "-3 -2 0 0", 3,
       "('optimal', [F(4), F(0), F(0), F(2)], [F(-3), F(0)], [0, 3], 0)"},
      {"a negative right-hand side keeps its row's sign in the dual", "-1 -1 1", "-2", "1 2 0", 20000,
       "('optimal', [F(2), F(0), F(0)], [F(-1)], [0], 0)"},
      {"the same constraint written with a positive right-hand side", "1 1 -1", "2", "1 2 0", 20000,
       "('optimal', [F(2), F(0), F(0)], [F(1)], [0], 0)"},
      {"a ratio tie goes to the smaller basic column, then the drive-out pivots", "0 2; 1 2", "2 2", "1 1", 20000,
       "('optimal', [F(0), F(1)], [F(-1/2), F(1)], [0, 1], 0)"},
      {"a redundant row is dropped and still has a dual", "1 1; 2 2", "2 4", "1 1", 20000,
       "('optimal', [F(2), F(0)], [F(1), F(0)], [0], 1)"},
      {"every row redundant: the duals are the int 0", "0 0; 0 0", "0 0", "1 1", 20000,
       "('optimal', [F(0), F(0)], [0, 0], [], 2)"},
      {"infeasible", "1", "-1", "1", 20000, "('infeasible', None, None, None, 0)"},
      {"unbounded", "1 -1", "0", "-1 0", 20000, "('unbounded', None, None, None, 0)"},
      {"no rows, bounded", "", "", "1 2", 20000, "('optimal', [F(0), F(0)], [], [], 0)"},
      {"no rows, unbounded", "", "", "1 -2", 20000, "('unbounded', None, None, None, 0)"},
      {"a zero objective returns the first feasible basis", "1 1 1 0; 1 3 0 1", "4 6", "0 0 0 0", 20000,
       "('optimal', [F(3), F(1), F(0), F(0)], [F(0), F(0)], [0, 1], 0)"},
  };
  for (const SimplexCase& t : cases)
    EXPECT_EQ(shown(simplex_exact(exact_matrix(t.A), exact_row(t.b), exact_row(t.c), t.max_iter)), t.expected)
        << t.what;
}

TEST(Simplex, EachPhaseHasItsOwnPivotBudget) {
  struct Case {
    std::int64_t max_iter;
    const char* expected;
  };
  const Case cases[] = {
      // Phase 1 reaches its optimum on its second pivot but the loop has
      // used its budget before it tests again.
      {2, "error: the simplex method did not finish within its iteration limit"},
      {0, "error: the simplex method did not finish within its iteration limit"},
      {-5, "error: the simplex method did not finish within its iteration limit"},
      {3, "('optimal', [F(4), F(0), F(0), F(2)], [F(-3), F(0)], [0, 3], 0)"},
  };
  for (const Case& t : cases) {
    const Result<SimplexOutcome> r =
        simplex_exact(exact_matrix("1 1 1 0; 1 3 0 1"), exact_row("4 6"), exact_row("-3 -2 0 0"), t.max_iter);
    EXPECT_EQ(shown(r), t.expected) << t.max_iter;
    if (!r) {
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
    }
  }
}

TEST(Simplex, CountsItsArithmeticAgainstTheWorkLimit) {
  const RationalMatrix A = exact_matrix("1 1 1 0; 1 3 0 1");
  const RationalRow b = exact_row("4 6"), c = exact_row("-3 -2 0 0");
  const std::uint64_t start = work_counter();
  ASSERT_TRUE(simplex_exact(A, b, c, 20000));
  const std::uint64_t used = work_counter() - start;
  EXPECT_GT(used, 50u);

  // A budget smaller than the solve stops it with the runtime's error.
  work_limit() = work_counter() + used / 2;
  work_limit_hit() = false;
  const Result<SimplexOutcome> cut = simplex_exact(A, b, c, 20000);
  work_limit() = UINT64_MAX;
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(cut.error().message, "work limit");
  EXPECT_TRUE(work_limit_hit());
  work_limit_hit() = false;
}

// Rows whose numbers leave 64-bit words (every row scaled by 10^40, or by a
// factor whose products overflow a word in the middle of the solve) hold the
// same program: the same vertex, basis and dropped rows, the duals scaled
// back by the factor.
TEST(Simplex, NumbersBeyondMachineWordsTakeTheSamePivots) {
  struct Case {
    const char* what;
    const char* A;
    const char* b;
    const char* c;
  };
  const Case cases[] = {
      {"two slack columns", "1 1 1 0; 1 3 0 1", "4 6", "-3 -2 0 0"},
      {"a negative right-hand side", "-1 -1 1", "-2", "1 2 0"},
      {"a ratio tie and a drive-out", "0 2; 1 2", "2 2", "1 1"},
      {"a redundant row", "1 1; 2 2", "2 4", "1 1"},
      {"thirds and sevenths", "1/3 2/7 1 0 0; 5/7 -1/3 0 1 0; 1 1 0 0 -1", "4 5/3 1/2", "-2 -3/7 0 0 0"},
  };
  for (const char* factor : {"10000000000000000000000000000000000000000", "3037000499"}) {
    for (const Case& t : cases) {
      const RationalMatrix A = exact_matrix(t.A);
      const RationalRow b = exact_row(t.b), c = exact_row(t.c);
      const mpq_class k(factor);
      RationalMatrix scaled_rows = A;
      RationalRow scaled_b = b;
      for (std::size_t i = 0; i < A.size(); ++i) {
        for (mpq_class& a : scaled_rows[i]) a *= k;
        scaled_b[i] *= k;
      }
      const Result<SimplexOutcome> plain = simplex_exact(A, b, c, 20000);
      Result<SimplexOutcome> scaled = simplex_exact(scaled_rows, scaled_b, c, 20000);
      ASSERT_TRUE(plain && scaled) << t.what;
      // The duals scaled back; everything else as it is.
      for (mpq_class& y : scaled->y) y *= k;
      EXPECT_EQ(shown(*scaled), shown(*plain)) << t.what << " x " << factor;
    }
  }
}

// In numbers of many words a row counts what its size costs, so that a
// limit on the count holds the time of the solve.
TEST(Simplex, WideNumbersCountTheirSize) {
  const RationalMatrix A = exact_matrix("1 1 1 0; 1 3 0 1");
  const RationalRow b = exact_row("4 6"), c = exact_row("-3 -2 0 0");
  const RationalMatrix wide = exact_matrix(
      "1/1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001 1 1 0; 1 3 "
      "0 1");
  std::uint64_t start = work_counter();
  ASSERT_TRUE(simplex_exact(A, b, c, 20000));
  const std::uint64_t words = work_counter() - start;
  start = work_counter();
  ASSERT_TRUE(simplex_exact(wide, b, c, 20000));
  const std::uint64_t many_words = work_counter() - start;
  EXPECT_GT(many_words, 10 * words);
}

}  // namespace
}  // namespace tarnek
