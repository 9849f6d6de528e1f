// Bellman-Ford distances with negative weights, always directed: distances
// in node order, the negative-cycle refusal before reachability, and the
// check that certifies reported distances as potentials.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::edge_list;
using network_test::expect_answers;
using network_test::residual_of;

// Nodes are listed as they first appear in the edges, so "B-C 1, A-B 1" gives B, C, A even with A
// as the source, and nodes the source cannot reach are left out, as X and Y are. In the worked
// example S-B-A costs 5 - 3 = 2, less than the direct 4, and T follows at 2 + 3 = 5. The decimal
// case needs exact arithmetic: adding 0.1 and 0.2 as doubles would print 0.30000000000000004.
TEST(BellmanFord, DistancesInNodeOrder) {
  expect_answers(
      "bellman_ford_shortest_path",
      {
          {"the worked example", R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6", "source": "S", "target": "T"})",
           R"(distance=5.0 distances_from_source={"S":0.0,"A":2.0,"B":5.0,"T":5.0})"},
          {"the source need not come first", R"({"edges": "B-C 1, A-B 1", "source": "A", "target": "C"})",
           R"(distance=2.0 distances_from_source={"B":1.0,"C":2.0,"A":0.0})"},
          {"a negative cycle the source cannot reach",
           R"({"edges": "S-T 1, X-Y -2, Y-X 1", "source": "S", "target": "T"})",
           R"(distance=1.0 distances_from_source={"S":0.0,"T":1.0})"},
          {"source equal to target", R"({"edges": "S-A -2, A-B 1", "source": "S", "target": "S"})",
           R"(distance=0.0 distances_from_source={"S":0.0,"A":-2.0,"B":-1.0})"},
          {"a cycle of weight 0 is no error",
           R"({"edges": "S-A 1, A-B -1, B-A 1, B-T 2", "source": "S", "target": "T"})",
           R"(distance=2.0 distances_from_source={"S":0.0,"A":1.0,"B":0.0,"T":2.0})"},
          {"blanks around the end names", R"({"edges": "S-A 4, A-T -1", "source": " S", "target": "T "})",
           R"(distance=3.0 distances_from_source={"S":0.0,"A":4.0,"T":3.0})"},
          {"decimal weights add exactly", R"({"edges": "S-A 0.1, A-T 0.2", "source": "S", "target": "T"})",
           R"(distance=0.3 distances_from_source={"S":0.0,"A":0.1,"T":0.3})"},
      });
}

// In the second row T can be entered only from C, which S does not reach, yet A-B-A at -2 + 1 = -1
// is what gets reported. The last row is refused although its target B lies at a finite -1e308:
// the answer lists every reachable node, and C at -2e308 has no double.
TEST(BellmanFord, Refusals) {
  expect_answers(
      "bellman_ford_shortest_path",
      {
          {"a reachable negative cycle", R"({"edges": "S-A 1, A-B -2, B-A 1, A-T 1", "source": "S", "target": "T"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): the graph has a negative cycle "
           "reachable "
           "from the source: shortest paths are undefined."},
          {"the cycle comes before the target's reachability",
           R"({"edges": "S-A 1, A-B -2, B-A 1, C-T 1", "source": "S", "target": "T"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): the graph has a negative cycle "
           "reachable "
           "from the source: shortest paths are undefined."},
          {"a negative self-loop", R"({"edges": "S-A 1, A-A -1", "source": "S", "target": "A"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): the graph has a negative cycle "
           "reachable "
           "from the source: shortest paths are undefined."},
          {"against the only edge", R"({"edges": "A-B 3", "source": "B", "target": "A"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): there is no path from B to A."},
          {"a name in another case", R"({"edges": "A-B 3", "source": "a", "target": "B"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): the source and the target must be nodes "
           "of the graph."},
          {"edges without weights", R"({"edges": "A-B, B-C", "source": "A", "target": "C"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): every edge needs a weight: 'A-B 4'."},
          {"distances past the float range", R"({"edges": "A-B -1e308, B-C -1e308", "source": "A", "target": "B"})",
           "INVALID_INPUT: Shortest path with negative weights (Bellman-Ford): the results lie beyond the range of "
           "floating-point numbers."},
      });
}

// A refusal raised while the distances are being listed leaves nothing
// behind: the same request many times over does not grow the heap by a
// value a time (the sanitizer build's leak check says the same at exit).
TEST(BellmanFord, RefusalsPastTheFloatRangeLeaveNothingBehind) {
  // In both requests the target's own distance is finite (1 and -1e308), and it is another node,
  // at 2e308 or -2e308, that cannot be listed. The refusal therefore comes with part of the list
  // possibly already built, which is the case where something could be left allocated.
  const char* const requests[] = {
      R"({"edges": "S-T 1, S-A 1e308, A-B 1e308", "source": "S", "target": "T"})",
      R"({"edges": "A-B -1e308, B-C -1e308", "source": "A", "target": "B"})",
  };
  constexpr int kRuns = 200;
  for (const char* inputs : requests) {
    for (int i = 0; i < 10; ++i) capability_test::ask("bellman_ford_shortest_path", inputs);  // caches settle
    // uordblks is glibc's count of heap bytes currently in use, so memory freed between the two
    // readings does not show. It is read after the warm-up runs, so that one-time allocations do
    // not count as growth.
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kRuns; ++i) capability_test::ask("bellman_ford_shortest_path", inputs);
    const std::size_t after = mallinfo2().uordblks;
    // The bound is 200 * 8 = 1600 bytes: losing even 8 bytes a run reaches it and fails, while
    // smaller one-off changes pass. The unsigned difference in the message is evaluated only on
    // failure, when after exceeds before, so it cannot wrap around.
    EXPECT_LT(after, before + kRuns * 8) << inputs << ": " << (after - before) << " bytes more";
  }
}

// ---------------------------------------------------------------------------
// The check

NamedFloats table(std::initializer_list<std::pair<const char*, double>> entries) {
  // Names and values are parallel lists, so both must grow together for entry i of one to belong
  // to entry i of the other. Nothing is sorted or merged, which lets a case leave out a node or
  // add an unknown one.
  NamedFloats out;
  for (const auto& [name, value] : entries) {
    out.names.emplace_back(name);
    out.values.push_back(value);
  }
  return out;
}

// The table is accepted when the source is at 0, every reachable node is present, no name is
// foreign to the graph, no edge can still lower a distance, and each other node has an edge that
// accounts for its distance. A breach gives 1.0. The separately reported distance is then compared
// with the target's, giving a relative difference.
TEST(BellmanFordCheck, CertifiesDistancesAsPotentials) {
  const char* worked = "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6";
  const NamedFloats right = table({{"S", 0.0}, {"A", 2.0}, {"B", 5.0}, {"T", 5.0}});
  struct Case {
    const char* what;
    const char* edges;
    const char* source;
    const char* target;
    BellmanFordOut result;
    double expected;
  };
  // In the two cases with a wrong target the reported distance agrees with the table, so only the
  // edges can expose it. At T = 6, A-T offers 2 + 3 = 5, which is lower. At T = 4 nothing can be
  // lowered, but neither A-T with 5 nor B-T with 5 + 6 = 11 arrives at 4.
  const Case cases[] = {
      {"the procedure's answer", worked, "S", "T", {5.0, right}, 0.0},
      {"blanks around the request's source", worked, " S ", "T", {5.0, right}, 0.0},
      {"reported floats read back exactly",
       "S-A 0.1, A-T 0.2",
       "S",
       "T",
       {0.3, table({{"S", 0.0}, {"A", 0.1}, {"T", 0.3}})},
       0.0},
      // The exact distance 10000000000.0000000001 has no float of its own: the
      // reported 10000000000.0 is its rounding, and that is accepted.
      {"a distance that floats round",
       "S-A 10000000000, A-T 0.0000000001",
       "S",
       "T",
       {1e10, table({{"S", 0.0}, {"A", 1e10}, {"T", 1e10}})},
       0.0},
      {"a zero-weight edge", "S-A 0", "S", "A", {0.0, table({{"S", 0.0}, {"A", 0.0}})}, 0.0},
      {"a reachable node left out", worked, "S", "T", {5.0, table({{"S", 0.0}, {"A", 2.0}, {"T", 5.0}})}, 1.0},
      {"the target one too high: A-T can be relaxed",
       worked,
       "S",
       "T",
       {6.0, table({{"S", 0.0}, {"A", 2.0}, {"B", 5.0}, {"T", 6.0}})},
       1.0},
      {"the target one too low: no edge into it is tight",
       worked,
       "S",
       "T",
       {4.0, table({{"S", 0.0}, {"A", 2.0}, {"B", 5.0}, {"T", 4.0}})},
       1.0},
      {"a distance off by a float step beyond rounding",
       "S-A 1",
       "S",
       "A",
       {1.0, table({{"S", 0.0}, {"A", 1.0 + 1e-9}})},
       1.0},
      {"no source", worked, "S", "T", {5.0, table({{"A", 2.0}, {"B", 5.0}, {"T", 5.0}})}, 1.0},
      {"the source at 1", worked, "S", "T", {5.0, table({{"S", 1.0}, {"A", 2.0}, {"B", 5.0}, {"T", 5.0}})}, 1.0},
      {"a name that is no node",
       worked,
       "S",
       "T",
       {5.0, table({{"S", 0.0}, {"A", 2.0}, {"B", 5.0}, {"T", 5.0}, {"Q", 7.0}})},
       1.0},
      {"the distance off by 1e-6", worked, "S", "T", {5.000005, right}, (5.000005 - 5) / 5.000005},
      {"the distance off by 1e-12", worked, "S", "T", {5.000000000005, right}, (5.000000000005 - 5) / 5.000000000005},
  };
  for (const Case& t : cases) {
    const InputEdges edges = edge_list(t.edges);
    // The tolerance of 1e-15 lies well under the smallest nonzero residual expected, about 1e-12
    // in the last case, so a check that ignored so small a deviation would fail here.
    EXPECT_NEAR(residual_of(check_bellman_ford_shortest_path({edges, t.source, t.target}, t.result)), t.expected, 1e-15)
        << t.what;
  }
}

TEST(BellmanFordCheck, RaisesOnADistanceThatIsNoNumber) {
  const InputEdges edges = edge_list("S-A 1");
  // The distance of 1.0 is right, so the NaN in the table is the only thing wrong. Ordered
  // comparisons with NaN are false, so a test for an edge that lowers a distance would not notice
  // it by itself; the residual has to come out as NaN, not as 0 or 1.0.
  const BellmanFordOut result{1.0, table({{"S", 0.0}, {"A", std::nan("")}})};
  EXPECT_TRUE(std::isnan(residual_of(check_bellman_ford_shortest_path({edges, "S", "A"}, result))));
}

}  // namespace
}  // namespace tarnek
