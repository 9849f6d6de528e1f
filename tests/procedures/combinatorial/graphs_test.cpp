// The simple graph reader, minimum vertex cover and graph colouring: node
// order and neighbour order, the refusals in their order, the searches' tie
// rules, and the checks against tampered answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"
#include "procedures/combinatorial/internal.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;
using combinatorial_test::edge_list;
using combinatorial_test::expect_answers;
using combinatorial_test::residual_of;

// "N0-N1, N0-N2, ...": a star of `leaves` leaves around N0.
std::string star(int leaves) {
  // The graph has leaves + 1 nodes, the hub being met first: star(29) has 30 nodes and star(30)
  // has 31, which is how the tests step over a limit.
  std::string out;
  for (int i = 1; i <= leaves; ++i) out += (i > 1 ? ", " : "") + std::string("N0-N") + std::to_string(i);
  return out;
}

// The complete graph on nodes 1..n.
std::string complete(int n) {
  // The pairs run 1-2, 1-3 and so on, so the nodes are first met in numeric order. There are n(n -
  // 1)/2 edges, 91 for n = 14.
  std::string out;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) out += (out.empty() ? "" : ", ") + std::to_string(i) + "-" + std::to_string(j);
  return out;
}

// The text goes between the quotes unescaped, so it must not contain a quote or a backslash.
std::string edges_request(const std::string& text) { return R"({"edges": ")" + text + R"("})"; }

// The graph as "A B | A: B | B: A": the nodes, then each node's neighbours,
// both in node order; or the refusal.
std::string shown_graph(std::string_view text, std::size_t limit) {
  const InputEdges edges = edge_list(text);
  const Result<combinatorial_detail::SimpleGraph> g = combinatorial_detail::simple_graph(edges, limit);
  if (!g) return "error: " + g.error().message;
  std::string out;
  for (const std::string_view name : g->nodes) out += (out.empty() ? "" : " ") + std::string(name);
  for (std::size_t u = 0; u < g->size(); ++u) {
    // Bit v of adjacent[u] is set when u and v are joined. Walking v upwards therefore lists
    // neighbours in node order, whatever order the edges came in.
    out += " | " + std::string(g->nodes[u]) + ":";
    for (std::size_t v = 0; v < g->size(); ++v)
      if ((g->adjacent[u] >> v) & 1u) out += " " + std::string(g->nodes[v]);
  }
  return out;
}

TEST(SimpleGraph, NodesInTheOrderMetAndEachEdgeOnce) {
  struct Case {
    const char* edges;
    std::size_t limit;
    const char* expected;
  };
  // In "B-C, A-B" the nodes are numbered B = 0, C = 1, A = 2, so B's neighbours are shown as C
  // then A, not alphabetically. The lists of seven and eight separate edges have 14 and 16 nodes,
  // which puts them at and over the limit of 14.
  const Case cases[] = {
      {"A-B, B-A, A-B", 30, "A B | A: B | B: A"},
      {"B-C, A-B", 30, "B C A | B: C A | C: B | A: B"},
      {"a-A", 30, "a A | a: A | A: a"},
      {"A-B, B-B", 30, "error: a node cannot be joined to itself"},
      {"", 30, "error: give at least one edge"},
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N, O-P", 14, "error: at most 14 nodes"},
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N", 14,
       "A B C D E F G H I J K L M N | A: B | B: A | C: D | D: C | E: F | F: E | G: H | H: G | I: J | J: I | K: L | L: "
       "K "
       "| M: N | N: M"},
      // The loop is found before the nodes are counted.
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N, O-O", 14, "error: a node cannot be joined to itself"},
  };
  for (const Case& t : cases) EXPECT_EQ(shown_graph(t.edges, t.limit), t.expected) << t.edges;
  // A weight plays no part.
  const InputEdges weighted = {{"A", "B", 4.0}};
  const Result<combinatorial_detail::SimpleGraph> g = combinatorial_detail::simple_graph(weighted, 30);
  ASSERT_TRUE(g.has_value());
  // A is node 0 and its only neighbour is node 1, so its mask is 1 << 1 = 2; B's mask is 1 << 0 =
  // 1.
  EXPECT_EQ(g->adjacent, (std::vector<std::uint32_t>{2, 1}));
}

// Several covers can share the minimum size, so these answers pin which one is returned. The path
// A-B-C-D could be covered by B and C, by A and C or by B and D, and the last is expected; a
// change to the search order can fail here with the size still right. The independent set size is
// the number of nodes less the cover's: 5 - 3 = 2 in the worked example.
TEST(MinimumVertexCover, BranchesOnTheNodeOfMostNeighbours) {
  expect_answers(
      "minimum_vertex_cover",
      {
          {"the worked example", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})",
           R"(min_cover_size=3.0 cover_example=["A","C","E"] max_independent_set_size=2.0)"},
          {"one edge: the neighbour", R"({"edges": "A-B"})",
           R"(min_cover_size=1.0 cover_example=["B"] max_independent_set_size=1.0)"},
          {"two edges", R"({"edges": "A-B, C-D"})",
           R"(min_cover_size=2.0 cover_example=["B","D"] max_independent_set_size=2.0)"},
          {"a path", R"({"edges": "A-B, B-C, C-D"})",
           R"(min_cover_size=2.0 cover_example=["B","D"] max_independent_set_size=2.0)"},
          {"a triangle", R"({"edges": "A-B, B-C, C-A"})",
           R"(min_cover_size=2.0 cover_example=["A","C"] max_independent_set_size=1.0)"},
          {"a star", R"({"edges": "A-B, A-C, A-D"})",
           R"(min_cover_size=1.0 cover_example=["A"] max_independent_set_size=3.0)"},
          {"repeated and reversed edges", R"({"edges": "A-B, B-A"})",
           R"(min_cover_size=1.0 cover_example=["B"] max_independent_set_size=1.0)"},
          {"a weight is ignored", R"({"edges": "A-B 4"})",
           R"(min_cover_size=1.0 cover_example=["B"] max_independent_set_size=1.0)"},
          {"a self-loop", R"({"edges": "A-B, B-B"})",
           "INVALID_INPUT: Minimum vertex cover (and maximum independent set): a node cannot be joined to itself."},
      });
  // The hub covers every edge, so 30 nodes leave an independent set of 29. One more leaf makes 31
  // nodes and is refused.
  EXPECT_EQ(answer("minimum_vertex_cover", edges_request(star(29))),
            R"(min_cover_size=1.0 cover_example=["N0"] max_independent_set_size=29.0)");
  EXPECT_EQ(answer("minimum_vertex_cover", edges_request(star(30))),
            "INVALID_INPUT: Minimum vertex cover (and maximum independent set): at most 30 nodes.");
  // A path through 30 nodes: every second node.
  std::string path;
  // The 29 edges include 15 that share no node, N0-N1, N2-N3 up to N28-N29, so no cover can have
  // fewer than 15 nodes.
  for (int i = 0; i < 29; ++i)
    path += (i ? ", " : "") + std::string("N") + std::to_string(i) + "-N" + std::to_string(i + 1);
  EXPECT_EQ(
      answer("minimum_vertex_cover", edges_request(path)),
      R"(min_cover_size=15.0 cover_example=["N1","N3","N5","N7","N9","N11","N13","N15","N17","N19","N21","N23","N25","N27","N29"] max_independent_set_size=15.0)");
}

// The check has to accept any minimum cover, not just the one the search returns. An answer that
// breaks a rule scores 1, while a true cover that is too large scores its relative excess: (4 - 3)
// / 4 = 0.25.
TEST(MinimumVertexCoverCheck, RejectsTamperedCovers) {
  const InputEdges edges = edge_list("A-B, A-C, A-D, B-C, D-E");
  struct Case {
    const char* what;
    std::vector<std::string> cover;
    double size, independent;
    double expected;
  };
  // In the uncovered-edge and unknown-node cases the two sizes still add up to the five nodes, so
  // the cover itself has to give them away: {A, C} leaves D-E open, and Z is not a node. The last
  // case has the right cover but claims 3 independent nodes instead of 2, which gives 1/3.
  const Case cases[] = {
      {"the procedure's answer", {"A", "C", "E"}, 3.0, 2.0, 0.0},
      {"another minimum cover", {"A", "B", "D"}, 3.0, 2.0, 0.0},
      {"a name counted once when repeated", {"A", "C", "E", "E"}, 3.0, 2.0, 0.0},
      {"an edge uncovered", {"A", "C"}, 2.0, 3.0, 1.0},
      {"a node not in the graph", {"A", "C", "E", "Z"}, 4.0, 1.0, 1.0},
      {"a size that is not the cover's", {"A", "C", "E"}, 2.0, 2.0, 1.0},
      {"a larger cover", {"A", "B", "C", "D"}, 4.0, 1.0, 0.25},
      {"a wrong independent set size", {"A", "C", "E"}, 3.0, 3.0, 1.0 / 3.0},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_minimum_vertex_cover({edges}, {t.size, t.cover, t.independent})), t.expected, 1e-15)
        << t.what;
}

// Colours are listed in the order of `nodes`, not in the order the search assigned them. In the
// worked example C, which has the most neighbours, holds colour 1 although it is third in the
// list. Renaming the colours would be just as valid, so these cases pin one particular choice.
TEST(GraphColoring, TriesFewerColoursFirst) {
  expect_answers(
      "graph_coloring",
      {
          {"the worked example", R"({"edges": "A-B, B-C, C-A, C-D"})",
           R"(chromatic_number=3.0 coloring_example=[2.0,3.0,1.0,2.0] nodes=["A","B","C","D"])"},
          {"one edge", R"({"edges": "A-B"})", R"(chromatic_number=2.0 coloring_example=[1.0,2.0] nodes=["A","B"])"},
          {"two edges", R"({"edges": "A-B, C-D"})",
           R"(chromatic_number=2.0 coloring_example=[1.0,2.0,1.0,2.0] nodes=["A","B","C","D"])"},
          {"a 5-cycle", R"({"edges": "1-2, 2-3, 3-4, 4-5, 5-1"})",
           R"(chromatic_number=3.0 coloring_example=[1.0,2.0,1.0,2.0,3.0] nodes=["1","2","3","4","5"])"},
          {"repeated edges with weights", R"({"edges": "A-B 4, B-A 1, A-B 7"})",
           R"(chromatic_number=2.0 coloring_example=[1.0,2.0] nodes=["A","B"])"},
          {"a self-loop", R"({"edges": "A-A, A-B"})",
           "INVALID_INPUT: Chromatic number (minimum graph colouring): a node cannot be joined to itself."},
      });
  // Every two nodes are joined, so no colour can be used twice and all 14 are needed, at the
  // largest size accepted.
  EXPECT_EQ(
      answer("graph_coloring", edges_request(complete(14))),
      R"(chromatic_number=14.0 coloring_example=[1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0,10.0,11.0,12.0,13.0,14.0] nodes=["1","2","3","4","5","6","7","8","9","10","11","12","13","14"])");
  // Fourteen leaves and the hub make 15 nodes. Two colours would do, so the refusal depends on the
  // node count alone.
  EXPECT_EQ(answer("graph_coloring", edges_request(star(14))),
            "INVALID_INPUT: Chromatic number (minimum graph colouring): at most 14 nodes.");
}

TEST(GraphColoringCheck, RejectsTamperedColourings) {
  // A, B and C form a triangle, so at least three colours are needed; D touches only C and can
  // share a colour with A or B.
  const InputEdges edges = edge_list("A-B, B-C, C-A, C-D");
  const std::vector<std::string> nodes = {"A", "B", "C", "D"};
  struct Case {
    const char* what;
    std::vector<double> colours;
    std::vector<std::string> nodes;
    double k;
    double expected;
  };
  // Colours are matched to nodes by position, so both lists must agree in length and the nodes
  // must stand in the graph's order. The numbers are only labels: 7, 8, 9, 8 passes as three
  // distinct colours. A proper colouring with four scores (4 - 3) / 4 = 0.25, while a claimed
  // count of 4 over three distinct colours scores 1.
  const Case cases[] = {
      {"the procedure's answer", {2.0, 3.0, 1.0, 2.0}, nodes, 3.0, 0.0},
      {"colours renamed", {7.0, 8.0, 9.0, 8.0}, nodes, 3.0, 0.0},
      {"adjacent nodes alike", {1.0, 1.0, 2.0, 3.0}, nodes, 3.0, 1.0},
      {"a colour short", {2.0, 3.0, 1.0}, nodes, 3.0, 1.0},
      {"nodes in another order", {2.0, 3.0, 1.0, 2.0}, {"B", "A", "C", "D"}, 3.0, 1.0},
      {"no nodes", {2.0, 3.0, 1.0, 2.0}, {}, 3.0, 1.0},
      {"a count that is not the colouring's", {2.0, 3.0, 1.0, 2.0}, nodes, 4.0, 1.0},
      {"more colours than needed", {1.0, 2.0, 3.0, 4.0}, nodes, 4.0, 0.25},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_graph_coloring({edges}, {t.k, t.colours, t.nodes})), t.expected, 1e-15) << t.what;
}

}  // namespace
}  // namespace tarnek
