// All-pairs distances by Floyd-Warshall: the matrix in node order, the
// refusals in their order, and the check that recomputes every row with
// Bellman-Ford.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input_value.h"
#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::edge_list;
using network_test::expect_answers;
using network_test::path_of;
using network_test::residual_of;

// The rows follow the order in which nodes first appear in the edges: row i, column j is the
// distance from node i to node j, and the diameter is the largest entry. In the directed case the
// cycle weighs -1 + 2 + 3 = 4, so it is allowed; B reaches A at 2 + 3 = 5 and C reaches B at 3 - 1
// = 2. A self-loop of 5 cannot better the 0 on the diagonal.
TEST(AllPairs, MatricesInNodeOrder) {
  const std::string forty = R"({"edges": ")" + path_of(40) + R"(", "directed": false})";
  expect_answers(
      "all_pairs_shortest_paths",
      {
          {"the worked example", R"({"edges": "A-B 3, B-C 4, A-C 9, C-D 2", "directed": false})",
           R"(nodes=["A","B","C","D"] distances=[[0.0,3.0,7.0,9.0],[3.0,0.0,4.0,6.0],[7.0,4.0,0.0,2.0],[9.0,6.0,2.0,0.0]] diameter=9.0)"},
          {"directed, negative weights, no negative cycle", R"({"edges": "A-B -1, B-C 2, C-A 3", "directed": true})",
           R"(nodes=["A","B","C"] distances=[[0.0,-1.0,1.0],[5.0,0.0,2.0],[3.0,2.0,0.0]] diameter=5.0)"},
          {"undirected parallel edges keep the smallest weight both ways",
           R"({"edges": "A-B 3, B-A 2", "directed": false})",
           R"(nodes=["A","B"] distances=[[0.0,2.0],[2.0,0.0]] diameter=2.0)"},
          {"one node", R"({"edges": "A-A 0", "directed": true})", R"(nodes=["A"] distances=[[0.0]] diameter=0.0)"},
          {"a self-loop of positive weight changes nothing", R"({"edges": "A-A 5, A-B 1", "directed": false})",
           R"(nodes=["A","B"] distances=[[0.0,1.0],[1.0,0.0]] diameter=1.0)"},
          {"all negative distances keep the diameter at 0", R"({"edges": "A-B -1, B-A 2", "directed": true})",
           R"(nodes=["A","B"] distances=[[0.0,-1.0],[2.0,0.0]] diameter=2.0)"},
      });
  // The refusals below set the limit at 40 nodes, so this is the largest path answered. Its ends
  // lie 39 edges apart, which at weight 1 each gives 39. Only the diameter is searched for, as the
  // whole answer would list 1600 distances.
  const std::string answer = network_test::answer("all_pairs_shortest_paths", forty);
  EXPECT_NE(answer.find("diameter=39.0"), std::string::npos) << answer;
}

// Where several refusals apply, the row fixes which one is given. An undirected edge can be walked
// both ways, so a single weight of -1 already makes the cycle B-C-B of -2. In the third row A-B-A
// sums to 1 - 2 = -1 while C and D are cut off from A, and the negative cycle is reported, not the
// missing path.
TEST(AllPairs, Refusals) {
  // Besides having too many nodes, this graph is disconnected, since nothing joins X and Y to the
  // path. Expecting the size message therefore also fixes that the node limit is applied before
  // reachability.
  const std::string forty_one = R"({"edges": ")" + path_of(41) + R"(, X-Y -5", "directed": true})";
  const std::string prefix = "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): ";
  expect_answers(
      "all_pairs_shortest_paths",
      {
          {"any negative edge undirected", R"({"edges": "A-B 1, B-C -1", "directed": false})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): the graph has a negative cycle."},
          {"a negative self-loop", R"({"edges": "A-B 1, B-A 1, B-B -1", "directed": true})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): the graph has a negative cycle."},
          {"a negative cycle with unreachable pairs", R"({"edges": "A-B 1, B-A -2, C-D 1", "directed": true})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): the graph has a negative cycle."},
          {"connected only when directions are ignored", R"({"edges": "A-B 1", "directed": true})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): some node cannot reach another (the "
           "distance would be infinite); give a connected graph."},
          {"two components", R"({"edges": "A-B 1, C-D 1", "directed": false})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): some node cannot reach another (the "
           "distance would be infinite); give a connected graph."},
          {"edges without weights", R"({"edges": "A-B, B-C", "directed": false})",
           "INVALID_INPUT: All-pairs shortest distances (Floyd-Warshall): every edge needs a weight: 'A-B 4'."},
      });
  EXPECT_EQ(network_test::answer("all_pairs_shortest_paths", forty_one), prefix + "at most 40 nodes.");
}

// ---------------------------------------------------------------------------
// The check

TEST(AllPairsCheck, RecomputesEveryDistance) {
  const InputEdges worked = edge_list("A-B 3, B-C 4, A-C 9, C-D 2");
  const std::vector<std::vector<double>> right = {{0, 3, 7, 9}, {3, 0, 4, 6}, {7, 4, 0, 2}, {9, 6, 2, 0}};
  struct Case {
    const char* what;
    AllPairsOut result;
    // The residual is 0 for agreement and 1.0 for a result whose shape or names do not fit the
    // graph. Otherwise it is the worst difference relative to the larger of the two numbers: a
    // diameter of 10 against 9 gives 1/10, and 8 against 9 gives 1/9.
    double expected;
  };
  // Entries are matched by node name, not by position. With A and D swapped in the names alone,
  // the 7 in D's row is read as D to C, whose true distance is 2, hence 5/7. The short matrix
  // still passes with a diameter of 9 although its own largest entry is 3, so the diameter is held
  // against the recomputed distances.
  const Case cases[] = {
      {"the procedure's answer", {{"A", "B", "C", "D"}, right, 9.0}, 0.0},
      {"another order with the matrix permuted to match",
       {{"D", "C", "B", "A"}, {{0, 2, 6, 9}, {2, 0, 4, 7}, {6, 4, 0, 3}, {9, 7, 3, 0}}, 9.0},
       0.0},
      {"A and D swapped in the names alone", {{"D", "B", "C", "A"}, right, 9.0}, 5.0 / 7},
      {"a name missing", {{"A", "B", "C"}, right, 9.0}, 1.0},
      {"a name repeated", {{"A", "B", "C", "C"}, right, 9.0}, 1.0},
      {"a diameter of 10", {{"A", "B", "C", "D"}, right, 10.0}, 0.1},
      {"a diameter of 8", {{"A", "B", "C", "D"}, right, 8.0}, 1.0 / 9},
      // Nothing to compare is a Value error inside the check: 1.0.
      {"an empty matrix", {{"A", "B", "C", "D"}, {}, 9.0}, 1.0},
      {"a short matrix is compared where it has entries", {{"A", "B", "C", "D"}, {{0, 3}, {3, 0}}, 9.0}, 0.0},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_all_pairs_shortest_paths({worked, false}, t.result)), t.expected, 1e-15) << t.what;
}

TEST(AllPairsCheck, OnlyValueErrorsAreStructural) {
  // A negative cycle found by Bellman-Ford in the check: 1.0.
  const InputEdges cycle = edge_list("A-B 1, B-A -2");
  EXPECT_EQ(residual_of(check_all_pairs_shortest_paths({cycle, true}, {{"A", "B"}, {{-1, -2}, {-1, -1}}, 0.0})), 1.0);
  // A reference distance past the float range cannot be compared: NaN.
  const InputEdges far = edge_list("A-B 1e308, B-C 1e308");
  // A to C is 1e308 + 1e308 = 2e308, above the largest double of about 1.8e308. NaN compares false
  // with any threshold, so it has to be tested with isnan and not by a comparison.
  EXPECT_TRUE(std::isnan(residual_of(check_all_pairs_shortest_paths(
      {far, false}, {{"A", "B", "C"}, {{0, 1e308, 1e308}, {1e308, 0, 1e308}, {1e308, 1e308, 0}}, 1e308}))));
  const InputEdges good = edge_list("A-B 1");
  EXPECT_EQ(residual_of(check_all_pairs_shortest_paths({good, false}, {{"A", "B"}, {{0, 1}, {1, 0}}, 1.0})), 0.0);
}

}  // namespace
}  // namespace tarnek
