// The games procedures stop at the thread's work limit, as the runtime's
// operators do: their exact cores count what they compute.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "answers.h"
#include "procedures/games/capabilities.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using games_test::matrix;

TEST(GamesWork, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
  };
  const Case cases[] = {
      {"zero_sum_game",
       [] {
         return zero_sum_game(matrix({{3, -1, 2}, {-2, 4, 1}, {0, 1, -1}}));
       }},
      {"zero_sum_2x2",
       [] {
         return zero_sum_2x2(matrix({{3, -1}, {-2, 4}}));
       }},
      {"pure_nash_equilibria",
       [] {
         return pure_nash_equilibria(matrix({{3, 0, 1}, {5, 1, 2}}), matrix({{3, 5, 1}, {0, 1, 2}}));
       }},
      {"mixed_nash_2x2",
       [] {
         return mixed_nash_2x2(matrix({{3, -1}, {-2, 1}}), matrix({{-1, 2}, {1, -1}}));
       }},
      {"mdp_discounted",
       [] {
         return mdp_discounted(matrix({{1, 0}, {0, 2}}), matrix({{1, 0}, {0, 1}, {0, 1}, {1, 0}}), 0.9);
       }},
  };
  for (const Case& c : cases) {
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + 5;
    const PyResult r = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(r.error().message, "work limit") << c.name;
    EXPECT_TRUE(c.run().has_value()) << c.name << " without a limit";
  }
}

}  // namespace
}  // namespace tarnek
