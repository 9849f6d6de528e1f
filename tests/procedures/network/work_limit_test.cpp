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

using network_test::edge_list;

// Whether a typed procedure ran to its end, or the error it stopped with.
template <class Out>
PyStatus done(const PyOr<Out>& r) {
  if (r) return {};
  return std::unexpected(r.error());
}

TEST(NetworkWork, ProceduresStopAtTheWorkLimit) {
  static const InputEdges worked = edge_list("A-B 4, A-C 2, B-C 1, B-D 5, C-D 8");
  static const InputEdges negative = edge_list("S-A 4, S-B 5, A-T 3, B-A -3, B-T 6");
  static const InputEdges all_pairs = edge_list("A-B 3, B-C 4, A-C 9, C-D 2");
  static const InputEdges spanning = edge_list("A-B 4, A-C 1, B-C 2, B-D 5, C-D 8");
  static const InputEdges flow = edge_list("S-A 10, S-B 5, A-B 15, A-T 5, B-T 10");
  static const InputEdges matching = edge_list("A-B 6, B-C 5, C-D 6, A-D 2, A-C 4");
  static const InputEdges bipartite = edge_list("W1-J1, W1-J2, W2-J1, W3-J2, W3-J3");
  static const InputMatrix cities = {{0, 10, 15, 20}, {10, 0, 35, 25}, {15, 35, 0, 30}, {20, 25, 30, 0}};
  // Weights whose sums leave 64-bit integers: the run in machine words gives
  // way to rationals, and only the run that answers counts.
  static const InputEdges huge = edge_list("A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18");
  struct Case {
    const char* name;
    std::function<PyStatus()> run;
  };
  const Case cases[] = {
      {"shortest_path",
       [] {
         return done(shortest_path({worked, "A", "D", false}));
       }},
      {"shortest_path past machine words",
       [] {
         return done(shortest_path({huge, "A", "D", false}));
       }},
      {"bellman_ford_shortest_path",
       [] {
         return done(bellman_ford_shortest_path({negative, "S", "T"}));
       }},
      {"all_pairs_shortest_paths",
       [] {
         return done(all_pairs_shortest_paths({all_pairs, false}));
       }},
      {"minimum_spanning_tree", [] { return done(minimum_spanning_tree({spanning})); }},
      {"max_flow",
       [] {
         return done(max_flow({flow, "S", "T"}));
       }},
      {"max_weight_matching", [] { return done(max_weight_matching({matching})); }},
      {"max_weight_matching past machine words", [] { return done(max_weight_matching({huge})); }},
      {"bipartite_matching", [] { return done(bipartite_matching({bipartite})); }},
      {"traveling_salesman", [] { return done(traveling_salesman({cities})); }},
  };
  for (const Case& c : cases) {
    // The work of one run, counted the same way every time: a limit one
    // short of it stops the run, and exactly it lets the run finish.
    const std::uint64_t before = work_counter();
    ASSERT_TRUE(c.run().has_value()) << c.name;
    const std::uint64_t work = work_counter() - before;
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + work - 1;
    const PyStatus short_of_it = c.run();
    work_limit() = work_counter() + work;
    const PyStatus enough = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(short_of_it.has_value()) << c.name;
    EXPECT_EQ(short_of_it.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(short_of_it.error().message, "work limit") << c.name;
    EXPECT_TRUE(enough.has_value()) << c.name;
  }
}

TEST(NetworkWork, ARunPastMachineWordsCountsAsOneRun) {
  // The same graph with every weight times 10^18: the same decisions, so the
  // same work, though its sums leave 64-bit integers and it is answered in
  // rationals after the run in machine words gave way.
  const InputEdges small = edge_list("A-B 4, A-C 2, B-C 1, B-D 5, C-D 8");
  const InputEdges huge = edge_list("A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18");
  const auto work_of = [](const std::function<PyStatus()>& run) {
    const std::uint64_t before = work_counter();
    EXPECT_TRUE(run().has_value());
    return work_counter() - before;
  };
  EXPECT_EQ(work_of([&] {
              return done(shortest_path({small, "A", "D", false}));
            }),
            work_of([&] {
              return done(shortest_path({huge, "A", "D", false}));
            }));
  EXPECT_EQ(work_of([&] { return done(max_weight_matching({small})); }),
            work_of([&] { return done(max_weight_matching({huge})); }));
  EXPECT_EQ(work_of([&] {
              return done(all_pairs_shortest_paths({small, false}));
            }),
            work_of([&] {
              return done(all_pairs_shortest_paths({huge, false}));
            }));
}

}  // namespace
}  // namespace tarnek
