// The exact linear solve: results and their kinds, pivoting, singular
// systems, the work it counts, and exact residuals on random systems.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/bignum.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using calculus_test::q;
using calculus_test::rows;

TEST(SolveLinear, ResultsAndTheirKinds) {
  struct Case {
    const char* what;
    PyValue A, b;
    const char* repr;
  };
  const Case cases[] = {
      {"empty system", list_of({}), list_of({}), "[]"},
      {"1 by 1", rows({{q(4)}}), list_of({q(2)}), "[Fraction(1, 2)]"},
      {"zero in the leading place", rows({{q(0), q(1)}, {q(1), q(0)}}), list_of({q(2), q(3)}),
       "[Fraction(3, 1), Fraction(2, 1)]"},
      {"Fractions", rows({{q(2), q(1)}, {q(1), q(3)}}), list_of({q(1), q(2)}), "[Fraction(1, 5), Fraction(3, 5)]"},
      // Two ints divide to a float, and the rounding follows the steps.
      {"plain ints", rows({{2, 1}, {1, 3}}), list_of({1, 2}), "[0.19999999999999996, 0.6]"},
      // An int row that is never eliminated keeps its ints; the final
      // division meets a Fraction pivot and stays exact.
      {"ints beside Fractions", rows({{q(2), q(0)}, {1, 3}}), list_of({q(1), 2}), "[Fraction(1, 2), Fraction(1, 2)]"},
      {"int identity", rows({{1, 0}, {0, 1}}), list_of({3, 4}), "[3.0, 4.0]"},
      {"floats", rows({{2.0, 1.0}, {1.0, 3.0}}), list_of({1.0, 2.0}), "[0.19999999999999996, 0.6]"},
      {"big ints", rows({{q(1), PyValue::from_uint64(1ULL << 63)}, {q(0), q(2)}}), list_of({q(1), q(2)}),
       "[Fraction(-9223372036854775807, 1), Fraction(1, 1)]"},
      // No pivoting by size: the first non-zero entry is the pivot.
      {"tiny pivot", rows({{q(1, 1000000000), q(1)}, {q(1), q(1)}}), list_of({q(1), q(2)}),
       "[Fraction(1000000000, 999999999), Fraction(999999998, 999999999)]"},
      {"float tiny pivot", rows({{1e-300, 1.0}, {1.0, 1.0}}), list_of({1.0, 2.0}), "[1.1102230246251563e+284, 1.0]"},
  };
  for (const Case& c : cases) {
    const std::string A_before = value_repr(c.A), b_before = value_repr(c.b);
    auto x = solve_linear(c.A, c.b);
    ASSERT_TRUE(x.has_value()) << c.what << ": " << x.error().message;
    EXPECT_EQ(value_repr(*x), c.repr) << c.what;
    EXPECT_EQ(value_repr(c.A), A_before) << c.what << ": A is unchanged";
    EXPECT_EQ(value_repr(c.b), b_before) << c.what << ": b is unchanged";
  }
}

TEST(SolveLinear, FailuresAndTheirKinds) {
  struct Case {
    const char* what;
    PyValue A, b;
    ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {"1 by 1 zero", rows({{q(0)}}), list_of({q(1)}), ErrorKind::Value, "the system is singular"},
      {"dependent rows", rows({{q(1), q(2)}, {q(2), q(4)}}), list_of({q(1), q(2)}), ErrorKind::Value,
       "the system is singular"},
      {"dependent int rows", rows({{1, 2}, {2, 4}}), list_of({1, 2}), ErrorKind::Value, "the system is singular"},
      // -0.0 is zero; nothing else is.
      {"negative zero column", rows({{-0.0, 1.0}, {0.0, 1.0}}), list_of({1.0, 1.0}), ErrorKind::Value,
       "the system is singular"},
      {"no length", PyValue(3), list_of({1}), ErrorKind::Type, "object has no len()"},
      {"b too short", rows({{q(1), q(0)}, {q(0), q(1)}}), list_of({q(1)}), ErrorKind::Index, ""},
      {"row too short", rows({{q(1)}, {q(0), q(1)}}), list_of({q(1), q(1)}), ErrorKind::Index, ""},
      {"text entry", rows({{q(1), "x"}, {q(1), q(1)}}), list_of({q(1), q(1)}), ErrorKind::Type, ""},
  };
  for (const Case& c : cases) {
    const std::string A_before = value_repr(c.A);
    auto x = solve_linear(c.A, c.b);
    ASSERT_FALSE(x.has_value()) << c.what << ": " << value_repr(*x);
    EXPECT_EQ(x.error().kind, c.kind) << c.what << ": " << x.error().message;
    if (c.message[0] != '\0') {
      EXPECT_EQ(x.error().message, c.message) << c.what;
    }
    EXPECT_EQ(value_repr(c.A), A_before) << c.what;
  }
}

// Every +, -, *, / counts as the runtime's operators count, whichever road
// the solve takes; ints that would divide to a float hand over to the
// runtime's road, which must not count the typed road's work twice.
TEST(SolveLinear, CountsItsWork) {
  struct Case {
    const char* what;
    PyValue A, b;
    std::uint64_t work;
  };
  // 2 x 2 with both off-diagonal entries non-zero: two eliminations of
  // 1 + 2·3 operators and two final divisions.
  const Case cases[] = {
      {"Fractions", rows({{q(2), q(1)}, {q(1), q(3)}}), list_of({q(1), q(2)}), 16},
      {"ints", rows({{2, 1}, {1, 3}}), list_of({1, 2}), 16},
      {"floats", rows({{2.0, 1.0}, {1.0, 3.0}}), list_of({1.0, 2.0}), 16},
      {"diagonal", rows({{q(2), q(0)}, {q(0), q(3)}}), list_of({q(1), q(2)}), 2},
      // A zero in the pivot row still costs its product and difference.
      {"zero in the pivot row", rows({{q(2), q(0)}, {q(1), q(3)}}), list_of({q(0), q(2)}), 9},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = work_counter();
    auto x = solve_linear(c.A, c.b);
    ASSERT_TRUE(x.has_value()) << c.what;
    EXPECT_EQ(work_counter() - before, c.work) << c.what;
  }
  // Past the limit the solve fails as an operator does.
  const std::uint64_t saved = work_limit();
  work_limit() = work_counter() + 10;
  auto x = solve_linear(rows({{q(2), q(1)}, {q(1), q(3)}}), list_of({q(1), q(2)}));
  work_limit() = saved;
  work_limit_hit() = false;
  ASSERT_FALSE(x.has_value());
  EXPECT_EQ(x.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(x.error().message, "work limit");
}

// Random regular and singular systems of order 1 to 20 with small rational
// entries: every solution satisfies A x = b exactly, the typed core and the
// fraction-free solve agree with the solve on runtime values, and singular
// systems (a row made a combination of others) are refused by all three.
TEST(SolveLinear, RandomSystemsSolveExactly) {
  std::mt19937_64 rng(20240611);
  std::uniform_int_distribution<long> num(-9, 9), den(1, 5), order(1, 20), coin(0, 3);
  int solved = 0, singular = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t n = static_cast<std::size_t>(order(rng));
    std::vector<std::vector<mpq_class>> A(n, std::vector<mpq_class>(n));
    std::vector<mpq_class> b(n);
    for (auto& row : A)
      for (auto& v : row) v = coin(rng) == 0 ? mpq_class(0) : mpq_class(num(rng), den(rng));
    for (auto& v : b) v = mpq_class(num(rng), den(rng));
    for (auto& v : b) v.canonicalize();
    for (auto& row : A)
      for (auto& v : row) v.canonicalize();
    const bool make_singular = n > 1 && trial % 5 == 0;
    if (make_singular) {
      // The last row a combination of the first two (of the first alone
      // when there are only two).
      for (std::size_t k = 0; k < n; ++k) A[n - 1][k] = A[0][k] * mpq_class(2, 3) - (n > 2 ? A[1][k] : mpq_class(0));
    }
    std::vector<PyValue> Arows, bv;
    for (const auto& row : A) {
      std::vector<PyValue> r;
      for (const auto& v : row) r.push_back(fraction_value(v));
      Arows.push_back(new_list_value(std::move(r)));
    }
    for (const auto& v : b) bv.push_back(fraction_value(v));
    auto boxed = solve_linear(new_list_value(Arows), new_list_value(bv));
    auto typed = calculus_detail::solve_linear_exact(A, b);
    // The fraction-free solve of the quadratic programs: singular for the
    // same systems, the same solution for the others.
    auto fraction_free = calculus_detail::solve_exact(A, b);
    ASSERT_EQ(boxed.has_value(), typed.has_value()) << trial;
    ASSERT_EQ(fraction_free.has_value(), typed.has_value()) << trial;
    if (typed) {
      EXPECT_EQ(*fraction_free, *typed) << trial;
    } else {
      EXPECT_EQ(typed.error().message, "the system is singular") << trial;
      EXPECT_EQ(boxed.error().message, "the system is singular") << trial;
      ++singular;
      continue;
    }
    EXPECT_FALSE(make_singular) << trial;
    ASSERT_EQ(typed->size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      mpq_class lhs = 0;
      for (std::size_t k = 0; k < n; ++k) lhs += A[i][k] * (*typed)[k];
      EXPECT_EQ(lhs, b[i]) << "trial " << trial << " row " << i;
      const PyValue xi = boxed->items()[i];
      ASSERT_TRUE(xi.is_fraction()) << trial;
      EXPECT_EQ(fraction_of(xi), (*typed)[i]) << trial;
    }
    ++solved;
  }
  EXPECT_GT(solved, 150);
  EXPECT_GT(singular, 50);
}

}  // namespace
}  // namespace tarnek
