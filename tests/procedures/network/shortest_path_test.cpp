// Shortest paths by Dijkstra: the route rebuilt over tight edges, its
// uniqueness, the refusals in their order, and the check that measures a
// reported route against Bellman-Ford.
#include <gtest/gtest.h>

#include <cmath>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::AnswerCase;
using network_test::edge_list;
using network_test::expect_answers;
using network_test::residual_of;

// Each case gives its name, the request and the whole answer line, so key names, their order and
// the number format are pinned too. The route stands under path when it is the only one and under
// path_example when it is not. In the worked example A-C-B-D costs 2 + 1 + 5 = 8, against 9 by
// A-B-D and 10 by A-C-D. The decimal case would show 0.30000000000000004 if the weights were added
// as binary doubles.
TEST(ShortestPath, RoutesAndTheirUniqueness) {
  expect_answers(
      "shortest_path",
      {
          {"the worked example",
           R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})",
           R"(distance=8.0 path=["A","C","B","D"] path_unique="yes")"},
          {"blanks around the end names",
           R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": " A ", "target": "D ", "directed": false})",
           R"(distance=8.0 path=["A","C","B","D"] path_unique="yes")"},
          {"two routes of equal length: B comes before C in the node order",
           R"({"edges": "A-B 1, B-D 1, A-C 1, C-D 1", "source": "A", "target": "D", "directed": false})",
           R"(distance=2.0 path_example=["A","B","D"] path_unique="no")"},
          {"parallel edges of equal weight are two routes",
           R"({"edges": "A-B 2, A-B 2", "source": "A", "target": "B", "directed": false})",
           R"(distance=2.0 path_example=["A","B"] path_unique="no")"},
          {"the lighter of parallel edges is the one route",
           R"({"edges": "A-B 3, A-B 2", "source": "A", "target": "B", "directed": false})",
           R"(distance=2.0 path=["A","B"] path_unique="yes")"},
          {"a tight zero-weight edge off the route still makes it not unique",
           R"({"edges": "A-B 1, A-C 0", "source": "A", "target": "B", "directed": false})",
           R"(distance=1.0 path_example=["A","B"] path_unique="no")"},
          {"a zero-weight self-loop at a reachable node",
           R"({"edges": "A-B 1, B-B 0", "source": "A", "target": "B", "directed": true})",
           R"(distance=1.0 path_example=["A","B"] path_unique="no")"},
          {"a positive self-loop changes nothing",
           R"({"edges": "A-B 1, B-B 2", "source": "A", "target": "B", "directed": true})",
           R"(distance=1.0 path=["A","B"] path_unique="yes")"},
          {"source equal to target", R"({"edges": "A-B 1", "source": "A", "target": "A", "directed": false})",
           R"(distance=0.0 path=["A"] path_unique="yes")"},
          {"undirected, the route runs against the written direction",
           R"({"edges": "A-B 1, C-B 1", "source": "A", "target": "C", "directed": false})",
           R"(distance=2.0 path=["A","B","C"] path_unique="yes")"},
          {"decimal weights add exactly",
           R"({"edges": "A-B 0.1, B-C 0.2", "source": "A", "target": "C", "directed": true})",
           R"(distance=0.3 path=["A","B","C"] path_unique="yes")"},
          {"a later, shorter offer replaces a distance",
           R"({"edges": "S-X 5, S-Y 1, Y-X 1, X-T 1", "source": "S", "target": "T", "directed": true})",
           R"(distance=3.0 path=["S","Y","X","T"] path_unique="yes")"},
          {"names differ by case", R"({"edges": "a-A 1, A-b 1", "source": "a", "target": "b", "directed": true})",
           R"(distance=2.0 path=["a","A","b"] path_unique="yes")"},
      });
}

// In the second case A, B and C all lie at distance 1, so B is tight from A and from C alike;
// stepping back from C to B and then to C again would never arrive at S. The expected routes visit
// no node twice. They are still marked "no", because a cycle of weight zero on the way can be
// walked round without making the route longer.
TEST(ShortestPath, ZeroWeightCyclesEndTheRouteWalk) {
  // Each of these walks back from the target along least predecessors would
  // come round to a node already on the route.
  expect_answers(
      "shortest_path",
      {
          {"a zero self-loop at the target",
           R"({"edges": "A-A 0, S-A 0", "source": "S", "target": "A", "directed": false})",
           R"(distance=0.0 path_example=["S","A"] path_unique="no")"},
          {"a zero-weight pair before the target",
           R"({"edges": "C-B 0, S-A 1, A-B 0", "source": "S", "target": "C", "directed": false})",
           R"(distance=1.0 path_example=["S","A","B","C"] path_unique="no")"},
          {"a zero-weight triangle",
           R"({"edges": "X-Y 0, Y-Z 0, Z-X 0, S-Z 2, Z-T 1", "source": "S", "target": "T", "directed": false})",
           R"(distance=3.0 path_example=["S","Z","T"] path_unique="no")"},
          {"a directed zero cycle entered from below",
           R"({"edges": "T-C 0, C-T 0, B-C 0, C-B 0, S-B 1", "source": "S", "target": "T", "directed": true})",
           R"(distance=1.0 path_example=["S","B","C","T"] path_unique="no")"},
      });
}

// The first case breaks two rules at once, a negative weight and a target Q that is no node, and
// expects the message about the weight; this fixes the order of the two checks. In the last case
// each weight fits a double, but their sum 2e308 is past the largest, about 1.8e308, so the
// refusal comes from the result and not from the input.
TEST(ShortestPath, Refusals) {
  expect_answers(
      "shortest_path",
      {
          {"a negative weight, far from the route and before the end nodes are looked at",
           R"({"edges": "A-B 4, X-Y -1", "source": "A", "target": "Q", "directed": false})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): negative weights: use the Bellman-Ford capability."},
          {"a target that is no node", R"({"edges": "A-B 4, B-C 1", "source": "A", "target": "E", "directed": false})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): the source and the target must be nodes of the "
           "graph."},
          {"a source in another case", R"({"edges": "A-B 4, B-C 1", "source": "a", "target": "C", "directed": false})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): the source and the target must be nodes of the "
           "graph."},
          {"the target cannot be reached along the directions",
           R"({"edges": "A-B 1, C-B 1", "source": "A", "target": "C", "directed": true})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): there is no path from A to C."},
          {"against the only edge", R"({"edges": "B-A 1", "source": "A", "target": "B", "directed": true})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): there is no path from A to B."},
          {"edges without weights", R"({"edges": "A-B, B-C", "source": "A", "target": "C", "directed": false})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): every edge needs a weight: 'A-B 4'."},
          {"a distance past the float range",
           R"({"edges": "A-B 1e308, B-C 1e308", "source": "A", "target": "C", "directed": false})",
           "INVALID_INPUT: Shortest path (Dijkstra's algorithm): the results lie beyond the range of floating-point "
           "numbers."},
      });
}

// ---------------------------------------------------------------------------
// The check

ShortestPathOut route(double distance, std::vector<std::string> path) { return {distance, std::move(path), false}; }

// Calls the check directly with results made by hand, so that wrong answers the procedure would
// not give can be measured. A route that is broken, empty or has the wrong ends is expected to
// score 1.0. A sound route scores its relative gap: 9 against 8 gives 1/9, and 2 against 1 gives
// 0.5.
TEST(ShortestPathCheck, MeasuresTheReportedRoute) {
  const char* worked = "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8";
  struct Case {
    // Printed when the case fails, as the loop gives no other hint which row it was.
    const char* what;
    const char* edges;
    const char* source;
    const char* target;
    bool directed;
    // The answer under test, as distance, route and uniqueness flag; it need not be right.
    ShortestPathOut result;
    double expected;
  };
  // The two cases of 1/9 reach it from different sides. Route A-B-D really weighs 4 + 5 = 9 while
  // 8 is reported, and in the next case the route weighs 8 while 9 is reported. So both the
  // reported distance and the route's own weight have to agree with the shortest distance.
  const Case cases[] = {
      {"the procedure's answer", worked, "A", "D", false, {8.0, {"A", "C", "B", "D"}, true}, 0.0},
      // Uniqueness decides only the key the route stands under.
      {"uniqueness is not its business", worked, "A", "D", false, route(8.0, {"A", "C", "B", "D"}), 0.0},
      {"blanks around the request's end names", worked, " A", "D ", false, route(8.0, {"A", "C", "B", "D"}), 0.0},
      {"a longer route", worked, "A", "D", false, route(8.0, {"A", "B", "D"}), 1.0 / 9},
      {"a longer distance", worked, "A", "D", false, route(9.0, {"A", "C", "B", "D"}), 1.0 / 9},
      {"a route from elsewhere", worked, "A", "D", false, route(8.0, {"C", "B", "D"}), 1.0},
      {"a route to elsewhere", worked, "A", "D", false, route(8.0, {"A", "C", "B"}), 1.0},
      {"no route", worked, "A", "D", false, route(8.0, {}), 1.0},
      {"a step against a directed edge", "A-B 1, B-C 1, C-A 1", "A", "C", true, route(2.0, {"A", "C"}), 1.0},
      {"the same step undirected", "A-B 1, B-C 1, C-A 1", "A", "C", false, route(2.0, {"A", "C"}), 0.5},
      {"the lightest parallel edge counts", "A-B 3, A-B 2", "A", "B", false, route(2.0, {"A", "B"}), 0.0},
      {"source equal to target", "A-B 3", "A", "A", false, route(0.0, {"A"}), 0.0},
      {"an unreachable target", "A-B 3, C-D 1", "A", "D", false, route(0.0, {"A", "D"}), 1.0},
      {"a negative cycle in the request", "A-B -1", "A", "B", false, route(-1.0, {"A", "B"}), 1.0},
      {"a distance off by 1e-12", worked, "A", "D", false, route(8.0 * (1 + 1e-12), {"A", "C", "B", "D"}), 1e-12},
      {"a step to a name that is no node is no edge", "A-B 4, B-C 1", "A", "C", false, route(5.0, {"A", "Q", "C"}),
       1.0},
  };
  for (const Case& t : cases) {
    const InputEdges edges = edge_list(t.edges);
    // The tolerance of 1e-15 leaves room for rounding in values such as 1/9, yet stays a thousand
    // times below the 1e-12 case, which a looser bound could let pass as 0.
    EXPECT_NEAR(residual_of(check_shortest_path({edges, t.source, t.target, t.directed}, t.result)), t.expected, 1e-15)
        << t.what;
  }
}

// The route Q, Q begins and ends where the request says, so the test of the ends does not stop it,
// and the step itself has to be looked up. In the table above, Q stands in the middle of a route
// between real nodes, and there the result is 1.0.
TEST(ShortestPathCheck, RaisesOnAStepFromWhatNamesNothing) {
  // Only a source that is no node can lead there (Bellman-Ford gives it the
  // distance 0 to itself).
  const InputEdges edges = edge_list("A-B 4, B-C 1");
  // A check that raises is expected to show up as NaN. It has to be tested with isnan, since NaN
  // compares unequal even to itself.
  EXPECT_TRUE(std::isnan(residual_of(check_shortest_path({edges, "Q", "Q", false}, route(0.0, {"Q", "Q"})))));
}

}  // namespace
}  // namespace tarnek
