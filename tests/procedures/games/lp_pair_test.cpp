// The zero-sum game's pair of programs, solved on a fraction-free tableau,
// against the LP driver itself: on random games (small integer payoffs full
// of ties and degenerate pivots, decimals, magnitudes from 5e-324 to 1e308)
// the value and both strategies are the driver's, exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "capability/numbers.h"
#include "procedures/games/internal.h"
#include "procedures/lp/lp.h"

namespace tarnek {
namespace {

// The game solved as the two programs on the shifted matrix, each by the
// LP driver.
games_detail::ZeroSumSolution by_driver(const RationalMatrix& A) {
  const std::size_t m = A.size(), n = A.front().size();
  mpq_class low = A[0][0];
  for (const RationalRow& row : A)
    for (const mpq_class& a : row)
      if (a < low) low = a;
  const mpq_class shift = 1 - low;
  ExactLp rows, columns;
  rows.c.assign(m, mpq_class(1));
  rows.b.assign(n, mpq_class(1));
  rows.rel.assign(n, LpRelation::Ge);
  for (std::size_t j = 0; j < n; ++j) {
    RationalRow column;
    for (std::size_t i = 0; i < m; ++i) column.push_back(A[i][j] + shift);
    rows.A.push_back(column);
  }
  columns.maximize = true;
  columns.c.assign(n, mpq_class(1));
  columns.b.assign(m, mpq_class(1));
  columns.rel.assign(m, LpRelation::Le);
  for (const RationalRow& row : A) {
    RationalRow shifted;
    for (const mpq_class& a : row) shifted.push_back(a + shift);
    columns.A.push_back(shifted);
  }
  const auto r1 = lp_solve_exact(rows, false);
  const auto r2 = lp_solve_exact(columns, false);
  EXPECT_TRUE(r1.has_value() && r2.has_value());
  games_detail::ZeroSumSolution out;
  if (!r1 || !r2) return out;
  const mpq_class v = 1 / r1->value;
  out.value = v - shift;
  for (const mpq_class& u : r1->x) out.x.push_back(u * v);
  for (const mpq_class& w : r2->x) out.y.push_back(w * v);
  return out;
}

std::string text(const RationalRow& row) {
  std::string out;
  for (const mpq_class& q : row) out += q.get_str() + " ";
  return out;
}

TEST(ZeroSumPair, GivesTheDriversStrategies) {
  std::mt19937_64 rng(2026);
  const char* const extremes[] = {"1e308", "-1.7976931348623157e308", "5e-324", "-1e-300",
                                  "1e17",  "0.1111111111111111",      "3",      "-2",
                                  "0",     "123456789.12345679"};
  for (int trial = 0; trial < 600; ++trial) {
    const int kind = trial % 3;
    const std::size_t limit = kind == 2 ? 5 : 12;
    const std::size_t m = 1 + rng() % limit, n = 1 + rng() % limit;
    RationalMatrix A(m, RationalRow(n));
    for (RationalRow& row : A)
      for (mpq_class& a : row) {
        if (kind == 0) {
          a = static_cast<long>(rng() % 5) - 2;  // ties and degenerate pivots
        } else if (kind == 1) {
          a = mpq_class(static_cast<long>(rng() % 200001) - 100000, 100);
        } else {
          a = decimal_rational(std::strtod(extremes[rng() % std::size(extremes)], nullptr));
        }
      }
    const auto fast = games_detail::zero_sum_lp(A);
    ASSERT_TRUE(fast.has_value());
    const games_detail::ZeroSumSolution slow = by_driver(A);
    std::string game;
    for (const RationalRow& row : A) game += "[" + text(row) + "] ";
    EXPECT_EQ(fast->value, slow.value) << game;
    EXPECT_EQ(text(fast->x), text(slow.x)) << game;
    EXPECT_EQ(text(fast->y), text(slow.y)) << game;
  }
}

}  // namespace
}  // namespace tarnek
