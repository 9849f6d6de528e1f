// The simple graph reader, minimum vertex cover and graph colouring: node
// order and neighbour order, the refusals in their order, the searches' tie
// rules, and the checks against tampered answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"
#include "runtime/containers.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;
using combinatorial_test::edges;
using combinatorial_test::expect_answers;
using combinatorial_test::outcome;
using combinatorial_test::residual;

// "N0-N1, N0-N2, ...": a star of `leaves` leaves around N0.
std::string star(int leaves) {
  std::string out;
  for (int i = 1; i <= leaves; ++i) out += (i > 1 ? ", " : "") + std::string("N0-N") + std::to_string(i);
  return out;
}

// The complete graph on nodes 1..n.
std::string complete(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) out += (out.empty() ? "" : ", ") + std::to_string(i) + "-" + std::to_string(j);
  return out;
}

std::string edges_request(const std::string& text) { return R"({"edges": ")" + text + R"("})"; }

TEST(SimpleGraph, NodesAndNeighboursInTheOrderMet) {
  struct Case {
    const char* edges;
    std::int64_t limit;
    const char* expected;
  };
  const Case cases[] = {
      {"A-B, B-A, A-B", 30, "(['A', 'B'], {'A': {'B'}, 'B': {'A'}})"},
      {"B-C, A-B", 30, "(['B', 'C', 'A'], {'B': {'C', 'A'}, 'C': {'B'}, 'A': {'B'}})"},
      {"A-B 4", 30, "(['A', 'B'], {'A': {'B'}, 'B': {'A'}})"},
      {"a-A", 30, "(['a', 'A'], {'a': {'A'}, 'A': {'a'}})"},
      {"A-B, B-B", 30, "error: a node cannot be joined to itself"},
      {"", 30, "error: give at least one edge"},
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N, O-P", 14, "error: at most 14 nodes"},
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N", 14,
       "(['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'], {'A': {'B'}, 'B': {'A'}, 'C': {'D'}, "
       "'D': {'C'}, 'E': {'F'}, 'F': {'E'}, 'G': {'H'}, 'H': {'G'}, 'I': {'J'}, 'J': {'I'}, 'K': {'L'}, 'L': {'K'}, "
       "'M': {'N'}, 'N': {'M'}})"},
      // The loop is found before the nodes are counted.
      {"A-B, C-D, E-F, G-H, I-J, K-L, M-N, O-O", 14, "error: a node cannot be joined to itself"},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome(simple_graph(edges(t.edges), t.limit)), t.expected) << t.edges;
}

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
  EXPECT_EQ(answer("minimum_vertex_cover", edges_request(star(29))),
            R"(min_cover_size=1.0 cover_example=["N0"] max_independent_set_size=29.0)");
  EXPECT_EQ(answer("minimum_vertex_cover", edges_request(star(30))),
            "INVALID_INPUT: Minimum vertex cover (and maximum independent set): at most 30 nodes.");
  // A path through 30 nodes: every second node.
  std::string path;
  for (int i = 0; i < 29; ++i)
    path += (i ? ", " : "") + std::string("N") + std::to_string(i) + "-N" + std::to_string(i + 1);
  EXPECT_EQ(
      answer("minimum_vertex_cover", edges_request(path)),
      R"(min_cover_size=15.0 cover_example=["N1","N3","N5","N7","N9","N11","N13","N15","N17","N19","N21","N23","N25","N27","N29"] max_independent_set_size=15.0)");
}

TEST(MinimumVertexCoverCheck, RejectsTamperedCovers) {
  const PyValue inputs = dict_of({{"edges", edges("A-B, A-C, A-D, B-C, D-E")}});
  struct Case {
    const char* what;
    PyValue cover;
    double size, independent;
    double expected;
  };
  const Case cases[] = {
      {"the procedure's answer", list_of({"A", "C", "E"}), 3.0, 2.0, 0.0},
      {"another minimum cover", list_of({"A", "B", "D"}), 3.0, 2.0, 0.0},
      {"a name counted once when repeated", list_of({"A", "C", "E", "E"}), 3.0, 2.0, 0.0},
      {"an edge uncovered", list_of({"A", "C"}), 2.0, 3.0, 1.0},
      {"a node not in the graph", list_of({"A", "C", "E", "Z"}), 4.0, 1.0, 1.0},
      {"a size that is not the cover's", list_of({"A", "C", "E"}), 2.0, 2.0, 1.0},
      {"a larger cover", list_of({"A", "B", "C", "D"}), 4.0, 1.0, 0.25},
      {"a wrong independent set size", list_of({"A", "C", "E"}), 3.0, 3.0, 1.0 / 3.0},
  };
  for (const Case& t : cases) {
    const PyValue result =
        dict_of({{"min_cover_size", t.size}, {"cover_example", t.cover}, {"max_independent_set_size", t.independent}});
    EXPECT_NEAR(residual(check_minimum_vertex_cover(inputs, result)), t.expected, 1e-15) << t.what;
  }
}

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
  EXPECT_EQ(
      answer("graph_coloring", edges_request(complete(14))),
      R"(chromatic_number=14.0 coloring_example=[1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0,10.0,11.0,12.0,13.0,14.0] nodes=["1","2","3","4","5","6","7","8","9","10","11","12","13","14"])");
  EXPECT_EQ(answer("graph_coloring", edges_request(star(14))),
            "INVALID_INPUT: Chromatic number (minimum graph colouring): at most 14 nodes.");
}

TEST(GraphColoringCheck, RejectsTamperedColourings) {
  const PyValue inputs = dict_of({{"edges", edges("A-B, B-C, C-A, C-D")}});
  const PyValue nodes = list_of({"A", "B", "C", "D"});
  struct Case {
    const char* what;
    PyValue colours;
    PyValue nodes;
    double k;
    double expected;
  };
  const Case cases[] = {
      {"the procedure's answer", list_of({2.0, 3.0, 1.0, 2.0}), nodes, 3.0, 0.0},
      {"colours renamed", list_of({7.0, 8.0, 9.0, 8.0}), nodes, 3.0, 0.0},
      {"ints for floats", list_of({2, 3, 1, 2}), nodes, 3.0, 0.0},
      {"adjacent nodes alike", list_of({1.0, 1.0, 2.0, 3.0}), nodes, 3.0, 1.0},
      {"a colour short", list_of({2.0, 3.0, 1.0}), nodes, 3.0, 1.0},
      {"nodes in another order", list_of({2.0, 3.0, 1.0, 2.0}), list_of({"B", "A", "C", "D"}), 3.0, 1.0},
      {"no nodes", list_of({2.0, 3.0, 1.0, 2.0}), PyValue(), 3.0, 1.0},
      {"a count that is not the colouring's", list_of({2.0, 3.0, 1.0, 2.0}), nodes, 4.0, 1.0},
      {"more colours than needed", list_of({1.0, 2.0, 3.0, 4.0}), nodes, 4.0, 0.25},
  };
  for (const Case& t : cases) {
    PyValue result = dict_of({{"chromatic_number", t.k}, {"coloring_example", t.colours}});
    if (!t.nodes.is_none())
      result = dict_of({{"chromatic_number", t.k}, {"coloring_example", t.colours}, {"nodes", t.nodes}});
    EXPECT_NEAR(residual(check_graph_coloring(inputs, result)), t.expected, 1e-15) << t.what;
  }
}

}  // namespace
}  // namespace tarnek
