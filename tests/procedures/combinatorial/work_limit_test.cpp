// The typed searches of the combinatorial capabilities count their
// arithmetic and comparisons against the thread's work limit as the runtime's
// operators do, so a limit stops them as it stops procedures on runtime
// values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using combinatorial_test::edges;
using combinatorial_test::float_matrix;
using combinatorial_test::float_row;

TEST(CombinatorialWork, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
  };
  const Case cases[] = {
      {"knapsack_01", [] { return knapsack_01(float_row("60 100 120"), float_row("10 20 30"), 50.0); }},
      {"knapsack_01 wide", [] { return knapsack_01(float_row("1e300 2e300"), float_row("1 2"), 3.0); }},
      {"knapsack_unbounded", [] { return knapsack_unbounded(float_row("10 40 50 70"), float_row("1 3 4 5"), 8.0); }},
      {"set_cover", [] { return set_cover(float_matrix("1 1 0 0; 0 1 1 0; 0 0 1 1; 1 0 0 1"), float_row("3 2 3 2")); }},
      {"facility_location",
       [] { return facility_location(float_row("10 15 12"), float_matrix("3 8 6 9; 7 2 4 3; 5 6 2 8")); }},
      {"minimum_vertex_cover", [] { return minimum_vertex_cover(edges("A-B, A-C, A-D, B-C, D-E")); }},
      {"graph_coloring", [] { return graph_coloring(edges("A-B, B-C, C-A, C-D")); }},
      {"bin_packing", [] { return bin_packing(float_row("4 8 1 4 2 1"), 10.0); }},
  };
  for (const Case& c : cases) {
    // The work of one run, counted the same way every time: a limit one
    // short of it stops the run, and exactly it lets the run finish.
    const std::uint64_t before = work_counter();
    ASSERT_TRUE(c.run().has_value()) << c.name;
    const std::uint64_t work = work_counter() - before;
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + work - 1;
    const PyResult short_of_it = c.run();
    work_limit() = work_counter() + work;
    const PyResult enough = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(short_of_it.has_value()) << c.name;
    EXPECT_EQ(short_of_it.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(short_of_it.error().message, "work limit") << c.name;
    EXPECT_TRUE(enough.has_value()) << c.name;
  }
}

}  // namespace
}  // namespace tarnek
