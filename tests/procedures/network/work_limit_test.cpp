// A network procedure whose sums leave machine words answers in rationals
// after the run in words gave way, and counts its work as one run.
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
Result<void> done(const Result<Out>& r) {
  if (r) return {};
  return std::unexpected(r.error());
}

TEST(NetworkWork, ARunPastMachineWordsCountsAsOneRun) {
  // The same graph with every weight times 10^18: the same decisions, so the
  // same work, though its sums leave 64-bit integers and it is answered in
  // rationals after the run in machine words gave way.
  const InputEdges small = edge_list("A-B 4, A-C 2, B-C 1, B-D 5, C-D 8");
  const InputEdges huge = edge_list("A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18");
  const auto work_of = [](const std::function<Result<void>()>& run) {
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
