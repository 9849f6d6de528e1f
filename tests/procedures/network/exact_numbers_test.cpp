// Weights whose sums leave 64-bit integers, and weights finer than 18
// decimal places: each capability gives the answer of exact rationals, the
// same as for the same graph in small numbers, scaled.
#include <gtest/gtest.h>

#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::expect_answers;

// Solves small graphs whose weights are scaled by 10^18, then by 10^-19, and compares the whole
// answer text. Signed 64-bit integers end near 9.22e18, so in the first test single weights fit
// while sums formed on the way do not; in the second the weights need 19 decimal places. Both push
// the capabilities off integer arithmetic, and the expected texts are the small-number answers
// with the scale put back. A result that wrapped, or was rounded into a tie, would change the
// text.
TEST(ExactNumbers, SumsPastMachineWords) {
  // The winning route A-C-B-D costs 2+1+5 = 8e18 and fits, but the rival A-C-D costs 1e19 and does
  // not. In the second case doubles near 9e18 lie 1024 apart, so A-B-C at 9e18 + 0.5 would look
  // equal to the direct edge and path_unique would turn to "no".
  expect_answers(
      "shortest_path",
      {
          {"a route of 8e18",
           R"({"edges": "A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18", "source": "A", "target": "D", "directed": false})",
           R"(distance=8e18 path=["A","C","B","D"] path_unique="yes")"},
          {"half a unit beside 9e18",
           R"({"edges": "A-B 9e18, B-C 0.5, A-C 9e18", "source": "A", "target": "C", "directed": false})",
           R"(distance=9e18 path=["A","C"] path_unique="yes")"},
      });
  // T is reached over S-B-A-T for 5-3+3 = 5e18, while the rival S-B-T adds up to 1.1e19.
  expect_answers("bellman_ford_shortest_path",
                 {{"the worked example in 10^18",
                   R"({"edges": "S-A 4e18, S-B 5e18, A-T 3e18, B-A -3e18, B-T 6e18", "source": "S", "target": "T"})",
                   R"(distance=5e18 distances_from_source={"S":0.0,"A":2e18,"B":5e18,"T":5e18})"}});
  expect_answers(
      "all_pairs_shortest_paths",
      {{"the worked example in 10^18", R"({"edges": "A-B 3e18, B-C 4e18, A-C 9e18, C-D 2e18", "directed": false})",
        R"(nodes=["A","B","C","D"] distances=[[0.0,3e18,7e18,9e18],[3e18,0.0,4e18,6e18],[7e18,4e18,0.0,2e18],[9e18,6e18,2e18,0.0]] diameter=9e18)"}});
  // B-C, A-C and B-D are taken by rising weight, 2+3+5 = 10e18; A-B and C-D would close cycles.
  // Each weight fits a machine word and only the total leaves it.
  expect_answers("minimum_spanning_tree",
                 {{"a total of 1e19", R"({"edges": "A-B 4e18, A-C 3e18, B-C 2e18, B-D 5e18, C-D 8e18"})",
                   R"(total_weight=1e19 tree_unique="yes" tree_edges=["B-C","A-C","B-D"])"}});
  // Both arcs out of S fill, 6e18 + 5e18. The arc A-B of capacity 1 is not needed and must report
  // exactly 0.
  expect_answers("max_flow",
                 {{"a flow of 1.1e19",
                   R"({"edges": "S-A 6e18, S-B 5e18, A-T 6e18, B-T 5e18, A-B 1", "source": "S", "target": "T"})",
                   R"(max_flow=1.1e19 min_cut_source_side=["S"] edge_flows=[6e18,5e18,6e18,5e18,0.0])"}});
  expect_answers("max_weight_matching",
                 {{"the worked example in 10^18", R"({"edges": "A-B 6e18, B-C 5e18, C-D 6e18, A-D 2e18, A-C 4e18"})",
                   R"(max_weight=1.2e19 matching_example=["A-B","C-D"])"}});
  // The matrix is not symmetric: 1-2-3-1 costs 5+5+4 = 14, the reverse tour 7+5+5 = 17, so the
  // direction matters.
  expect_answers("traveling_salesman",
                 {{"a tour of 1.4e19", R"({"D": [[0, 5e18, 7e18], [5e18, 0, 5e18], [4e18, 5e18, 0]]})",
                   "min_tour_length=1.4e19 tour_example=[1,2,3,1]"}});
}

TEST(ExactNumbers, WeightsFinerThanEighteenPlaces) {
  // The best route beats A-B-D by only 1e-19, 8e-19 against 9e-19. A comparison with any fixed
  // tolerance coarser than that would call it a tie.
  expect_answers(
      "shortest_path",
      {{"a route of 8e-19",
        R"({"edges": "A-B 4e-19, A-C 2e-19, B-C 1e-19, B-D 5e-19, C-D 8e-19", "source": "A", "target": "D", "directed": false})",
        R"(distance=8e-19 path=["A","C","B","D"] path_unique="yes")"}});
  expect_answers(
      "bellman_ford_shortest_path",
      {{"the worked example in 10^-19",
        R"({"edges": "S-A 4e-19, S-B 5e-19, A-T 3e-19, B-A -3e-19, B-T 6e-19", "source": "S", "target": "T"})",
        R"(distance=5e-19 distances_from_source={"S":0.0,"A":2e-19,"B":5e-19,"T":5e-19})"}});
  expect_answers(
      "all_pairs_shortest_paths",
      {{"the worked example in 10^-19", R"({"edges": "A-B 3e-19, B-C 4e-19, A-C 9e-19, C-D 2e-19", "directed": false})",
        R"(nodes=["A","B","C","D"] distances=[[0.0,3e-19,7e-19,9e-19],[3e-19,0.0,4e-19,6e-19],[7e-19,4e-19,0.0,2e-19],[9e-19,6e-19,2e-19,0.0]] diameter=9e-19)"}});
  expect_answers("minimum_spanning_tree",
                 {{"a total of 1e-18", R"({"edges": "A-B 4e-19, A-C 3e-19, B-C 2e-19, B-D 5e-19, C-D 8e-19"})",
                   R"(total_weight=1e-18 tree_unique="yes" tree_edges=["B-C","A-C","B-D"])"}});
  // Capacity 1 beside 6e-19 spans 19 decimal places: counted in units of 1e-19 it would be 10^19,
  // beyond 64 bits.
  expect_answers("max_flow",
                 {{"a flow of 1.1e-18 beside a capacity of 1",
                   R"({"edges": "S-A 6e-19, S-B 5e-19, A-T 6e-19, B-T 5e-19, A-B 1", "source": "S", "target": "T"})",
                   R"(max_flow=1.1e-18 min_cut_source_side=["S"] edge_flows=[6e-19,5e-19,6e-19,5e-19,0.0])"}});
  expect_answers("max_weight_matching", {{"the worked example in 10^-19",
                                          R"({"edges": "A-B 6e-19, B-C 5e-19, C-D 6e-19, A-D 2e-19, A-C 4e-19"})",
                                          R"(max_weight=1.2e-18 matching_example=["A-B","C-D"])"}});
  expect_answers("traveling_salesman",
                 {{"a tour of 1.4e-18", R"({"D": [[0, 5e-19, 7e-19], [5e-19, 0, 5e-19], [4e-19, 5e-19, 0]]})",
                   "min_tour_length=1.4e-18 tour_example=[1,2,3,1]"}});
}

}  // namespace
}  // namespace tarnek
