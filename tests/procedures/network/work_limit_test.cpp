// The typed cores of the network capabilities count their arithmetic and
// comparisons against the thread's work limit as the runtime's operators do,
// so the limit stops them as it stops procedures on runtime values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using network_test::edges;

TEST(NetworkWork, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
  };
  const Case cases[] = {
      {"shortest_path", [] { return shortest_path(edges("A-B 4, A-C 2, B-C 1, B-D 5, C-D 8"), "A", "D", false); }},
      {"bellman_ford_shortest_path",
       [] { return bellman_ford_shortest_path(edges("S-A 4, S-B 5, A-T 3, B-A -3, B-T 6"), "S", "T"); }},
      {"all_pairs_shortest_paths", [] { return all_pairs_shortest_paths(edges("A-B 3, B-C 4, A-C 9, C-D 2"), false); }},
      {"minimum_spanning_tree", [] { return minimum_spanning_tree(edges("A-B 4, A-C 1, B-C 2, B-D 5, C-D 8")); }},
      {"max_flow", [] { return max_flow(edges("S-A 10, S-B 5, A-B 15, A-T 5, B-T 10"), "S", "T"); }},
      {"max_weight_matching", [] { return max_weight_matching(edges("A-B 6, B-C 5, C-D 6, A-D 2, A-C 4")); }},
      {"bipartite_matching", [] { return bipartite_matching(edges("W1-J1, W1-J2, W2-J1, W3-J2, W3-J3")); }},
      {"traveling_salesman",
       [] {
         return traveling_salesman(list_of({list_of({0.0, 10.0, 15.0, 20.0}), list_of({10.0, 0.0, 35.0, 25.0}),
                                            list_of({15.0, 35.0, 0.0, 30.0}), list_of({20.0, 25.0, 30.0, 0.0})}));
       }},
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
