// Minimum spanning trees: Kruskal's order and orientation of the listed
// edges, uniqueness by the cycle property, and the check that prices the
// listed tree and finds the least total again by Prim's method.
#include <gtest/gtest.h>

#include <cmath>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::edge_list;
using network_test::expect_answers;
using network_test::residual_of;

// Runs small edge lists through the minimum_spanning_tree capability and compares the answer or
// refusal with a fixed text, then hands made-up results straight to check_minimum_spanning_tree.
// The first three tests cover the procedure from input text to written answer. The last one skips
// the procedure, so the check can be shown lists and totals that a correct run would not give, and
// compares the residual it returns.
TEST(SpanningTree, TreesAndTheirUniqueness) {
  // Edges are taken by rising weight, and one that closes a cycle is passed over. In the worked
  // example A-C 1 and B-C 2 go in, A-B 4 would close a cycle, and B-D 5 completes the tree at 8.
  // The list stands under tree_edges when the tree is unique and under tree_edges_example when it
  // is not.
  expect_answers(
      "minimum_spanning_tree",
      {
          {"the worked example", R"({"edges": "A-B 4, A-C 1, B-C 2, B-D 5, C-D 8"})",
           R"(total_weight=8.0 tree_unique="yes" tree_edges=["A-C","B-C","B-D"])"},
          {"a triangle of equal weights: earlier edges win", R"({"edges": "A-B 1, B-C 1, A-C 1"})",
           R"(total_weight=2.0 tree_unique="no" tree_edges_example=["A-B","B-C"])"},
          {"equal parallel edges", R"({"edges": "A-B 2, A-B 2"})",
           R"(total_weight=2.0 tree_unique="no" tree_edges_example=["A-B"])"},
          {"unequal parallel edges", R"({"edges": "A-B 2, A-B 1"})",
           R"(total_weight=1.0 tree_unique="yes" tree_edges=["A-B"])"},
          {"a lone self-loop", R"({"edges": "A-A 3"})", R"(total_weight=0.0 tree_unique="yes" tree_edges=[])"},
          {"edges are written as given", R"({"edges": "B-A 1, A-C 1"})",
           R"(total_weight=2.0 tree_unique="yes" tree_edges=["B-A","A-C"])"},
          {"decimal weights add exactly", R"({"edges": "A-B 0.1, B-C 0.2"})",
           R"(total_weight=0.3 tree_unique="yes" tree_edges=["A-B","B-C"])"},
          {"a heavier edge outside the tree, all below -1e18", R"({"edges": "A-B -3e18, B-C -3e18, A-C -2e18"})",
           R"(total_weight=-6e18 tree_unique="yes" tree_edges=["A-B","B-C"])"},
          {"an equal edge outside the tree, all below -1e18", R"({"edges": "A-B -3e18, B-C -3e18, A-C -3e18"})",
           R"(total_weight=-6e18 tree_unique="no" tree_edges_example=["A-B","B-C"])"},
          {"a self-loop takes no part in the uniqueness test", R"({"edges": "A-B 1, B-B 1"})",
           R"(total_weight=1.0 tree_unique="yes" tree_edges=["A-B"])"},
      });
}

// In the first case the nodes are A-B, C, A and B-C. The two edges of weight 1 come first in input
// order, then the one of weight 5, which gives 7 and the same text at both ends of the list.
TEST(SpanningTree, TextsThatTwoNodePairsWrite) {
  // "A-B" with "C" and "A" with "B-C" both write A-B-C; each text is read as
  // the pair that makes the listed edges a tree.
  expect_answers("minimum_spanning_tree",
                 {
                     {"two readings of one text", R"({"edges": "A-B C 5; A B-C 1; C A 1"})",
                      R"(total_weight=7.0 tree_unique="yes" tree_edges=["A-B-C","C-A","A-B-C"])"},
                     {"the same text twice, read two ways", R"({"edges": "A-B C 5; A B-C 1; B-C C 1"})",
                      R"(total_weight=7.0 tree_unique="yes" tree_edges=["A-B-C","B-C-C","A-B-C"])"},
                 });
}

TEST(SpanningTree, Refusals) {
  // In the last case each weight fits a double, but their sum of 3.4e308 does not, so the refusal
  // concerns the result and not the input.
  expect_answers(
      "minimum_spanning_tree",
      {
          {"two components", R"({"edges": "A-B 4, C-D 1"})",
           "INVALID_INPUT: Minimum spanning tree (Kruskal's algorithm): the graph is not connected: no "
           "spanning tree exists."},
          {"edges without weights", R"({"edges": "A-B, B-C"})",
           "INVALID_INPUT: Minimum spanning tree (Kruskal's algorithm): every edge needs a weight: 'A-B 4'."},
          {"a total past the float range", R"({"edges": "A-B 1.7e308, B-C 1.7e308"})",
           "INVALID_INPUT: Minimum spanning tree (Kruskal's algorithm): the results lie beyond the range "
           "of floating-point numbers."},
      });
}

// ---------------------------------------------------------------------------
// The check

SpanningTreeOut tree(double total, std::vector<std::string> texts) { return {total, false, std::move(texts)}; }

TEST(SpanningTreeCheck, PricesTheListAndFindsTheLeastTotal) {
  // The least tree here is A-C, B-C, B-D with 1 + 2 + 5 = 8, the figure the expected residuals
  // below are measured against.
  const char* worked = "A-B 4, A-C 1, B-C 2, B-D 5, C-D 8";
  struct Case {
    const char* what;
    const char* edges;
    SpanningTreeOut result;
    // Zero for a correct result, 1 for a list that is no spanning tree of the graph, otherwise the
    // relative gap between the totals.
    double expected;
  };
  // A gap is divided by the larger total: the tree A-B, B-C, B-D weighs 11 against 8 and gives
  // 3/11, while a claim of 7 for a tree of 8 gives 1/8. A claim of 2 where the least total is 0
  // gives 2/2 = 1.
  const Case cases[] = {
      {"the procedure's answer", worked, {8.0, true, {"A-C", "B-C", "B-D"}}, 0.0},
      // Uniqueness decides only the key the list stands under.
      {"an example list", worked, tree(8.0, {"A-C", "B-C", "B-D"}), 0.0},
      {"an edge written the other way round", worked, tree(8.0, {"C-A", "B-C", "B-D"}), 0.0},
      {"a text with blanks", worked, tree(8.0, {"A - C", "B-C", "B-D"}), 1.0},
      {"a text in another case", worked, tree(8.0, {"a-C", "B-C", "B-D"}), 1.0},
      {"too few edges", worked, tree(8.0, {"A-C", "B-C"}), 1.0},
      {"no list", worked, tree(8.0, {}), 1.0},
      {"a heavier tree at its own price", worked, tree(11.0, {"A-B", "B-C", "B-D"}), 3.0 / 11},
      {"a lighter total than the tree listed", worked, tree(7.0, {"A-C", "B-C", "B-D"}), 1.0 / 8},
      {"a total off by 1e-9 relative, just in", worked, tree(8.000000001, {"A-C", "B-C", "B-D"}), 1.25e-10},
      {"parallel edges priced at the lighter", "A-B 3, A-B 1", tree(1.0, {"A-B"}), 0.0},
      {"a lone self-loop", "A-A 3", tree(0.0, {}), 0.0},
      {"a lone self-loop, a total claimed", "A-A 3", tree(2.0, {}), 1.0},
      {"two components", "A-B 1, C-D 1", tree(2.0, {"A-B", "C-D", "B-C"}), 1.0},
      // As heavy as the minimum spanning tree A-B, B-C, C-D, D-E, but E is
      // left out and A-B, B-C, A-C close a cycle.
      {"a cycle that weighs the least total", "A-B 1, B-C 1, A-C 1, C-D 5, D-E 1",
       tree(8.0, {"A-B", "B-C", "A-C", "C-D"}), 1.0},
      {"one edge listed twice", worked, tree(8.0, {"A-C", "C-A", "B-D"}), 1.0},
      {"ties in Prim's order change nothing", "A-C 2, A-B 2, B-C 1", tree(3.0, {"B-C", "A-C"}), 0.0},
  };
  for (const Case& t : cases) {
    const InputEdges edges = edge_list(t.edges);
    // The margin of 1e-15 absorbs the rounding of quotients such as 3/11, yet lies far below the
    // smallest nonzero residual expected, 1.25e-10, so that case cannot pass as a zero.
    EXPECT_NEAR(residual_of(check_minimum_spanning_tree({edges}, t.result)), t.expected, 1e-15) << t.what;
  }
}

}  // namespace
}  // namespace tarnek
