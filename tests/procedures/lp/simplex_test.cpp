// The exact simplex method: Bland's rule decides which optimum, which duals
// and which basis come back, so every case pins the whole five-value result.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using lp_test::rat_matrix;
using lp_test::rat_row;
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
  for (const SimplexCase& t : cases) {
    const PyValue A = rat_matrix(t.A), b = rat_row(t.b), c = rat_row(t.c);
    EXPECT_EQ(shown(simplex(A, b, c, t.max_iter)), t.expected) << t.what;
  }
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
    const PyResult r = simplex(rat_matrix("1 1 1 0; 1 3 0 1"), rat_row("4 6"), rat_row("-3 -2 0 0"), t.max_iter);
    EXPECT_EQ(shown(r), t.expected) << t.max_iter;
    if (!r) {
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
    }
  }
}

TEST(Simplex, PivotBudgetMustBeAnInteger) {
  const PyValue A = rat_matrix("1"), b = rat_row("1"), c = rat_row("1");
  const PyResult big = simplex(A, b, c, int_from_bigint(mpz_class("100000000000000000000")));
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(big.error().message, "an integer beyond 64 bits");
  const PyResult half = simplex(A, b, c, 2.5);
  ASSERT_FALSE(half);
  EXPECT_EQ(half.error().kind, ErrorKind::Type);
}

TEST(Simplex, LeavesTheCallersListsAlone) {
  const PyValue A = rat_matrix("-1 -1 1; 1 3 0"), b = rat_row("-2 6"), c = rat_row("1 2 0");
  const std::string before = shown(A) + shown(b) + shown(c);
  const PyResult first = simplex(A, b, c, 20000);
  ASSERT_TRUE(first);
  EXPECT_EQ(shown(A) + shown(b) + shown(c), before);
  // The basis list is new on every call.
  const PyResult second = simplex(A, b, c, 20000);
  ASSERT_TRUE(second);
  EXPECT_NE(first->items()[3].object(), second->items()[3].object());
}

TEST(Simplex, CountsItsArithmeticAgainstTheWorkLimit) {
  const PyValue A = rat_matrix("1 1 1 0; 1 3 0 1"), b = rat_row("4 6"), c = rat_row("-3 -2 0 0");
  const std::uint64_t start = work_counter();
  ASSERT_TRUE(simplex(A, b, c, 20000));
  const std::uint64_t used = work_counter() - start;
  EXPECT_GT(used, 50u);

  // A budget smaller than the solve stops it with the runtime's error.
  work_limit() = work_counter() + used / 2;
  work_limit_hit() = false;
  const PyResult cut = simplex(A, b, c, 20000);
  work_limit() = UINT64_MAX;
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(cut.error().message, "work limit");
  EXPECT_TRUE(work_limit_hit());
  work_limit_hit() = false;
}

}  // namespace
}  // namespace tarnek
