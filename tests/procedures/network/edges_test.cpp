// The edge-list reader and the node order that every graph capability (and
// the vertex-cover and colouring readers) stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "procedures/network/network.h"
#include "procedures/network/network_fixture.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

using network_test::edges;
using network_test::outcome;

TEST(WeightedEdges, ReadsOrRefusesAsAWhole) {
  struct Case {
    const char* what;
    PyValue input;
    bool weighted;
    const char* expected;
  };
  const Case cases[] = {
      {"empty, weighted", new_list_value({}), true, "error: give at least one edge"},
      {"empty, unweighted", new_list_value({}), false, "error: give at least one edge"},
      {"None", PyValue(), false, "error: give at least one edge"},
      {"decimal weights are exact", edges("A-B 0.1, B-C 3, C-D 0"), true,
       "[('A', 'B', F(1/10)), ('B', 'C', F(3)), ('C', 'D', F(0))]"},
      {"negative and small weights", edges("A-B -2.5, B-C 1e-05"), true,
       "[('A', 'B', F(-5/2)), ('B', 'C', F(1/100000))]"},
      {"one edge without a weight refuses before any weight is read", edges("A-B 4, B-C, C-D 1"), true,
       "error: every edge needs a weight: 'A-B 4'"},
      {"the length test comes before a bad weight", new_list_value({tuple_of({"A", "B", true}), tuple_of({"B", "C"})}),
       true, "error: every edge needs a weight: 'A-B 4'"},
      {"four parts", new_list_value({tuple_of({"A", "B", 1.0, 2.0})}), true,
       "error: every edge needs a weight: 'A-B 4'"},
      {"a bool weight", new_list_value({tuple_of({"A", "B", 1.0}), tuple_of({"B", "C", false})}), true,
       "error: expected a number"},
      {"the first bad weight decides",
       new_list_value({tuple_of({"A", "B", std::numeric_limits<double>::infinity()}), tuple_of({"B", "C", true})}),
       true, "error: every number must be finite"},
      {"NaN", new_list_value({tuple_of({"A", "B", std::nan("")})}), true, "error: every number must be finite"},
      {"unweighted drops a weight and tests no length", edges("A-B 4, B-C"), false, "[('A', 'B'), ('B', 'C')]"},
      {"names are str() of the given names", new_list_value({tuple_of({1, 2.5, 3})}), true, "[('1', '2.5', F(3))]"},
      {"names keep their blanks and case", new_list_value({tuple_of({" A", "a"})}), false, "[(' A', 'a')]"},
      {"parallel edges and self-loops stay", edges("A-B 1, A-B 1, A-A 2"), true,
       "[('A', 'B', F(1)), ('A', 'B', F(1)), ('A', 'A', F(2))]"},
      {"lists serve as items", new_list_value({list_of({"A", "B", 2})}), true, "[('A', 'B', F(2))]"},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome(weighted_edges(t.input, t.weighted)), t.expected) << t.what;
}

TEST(WeightedEdges, LeavesItsInputAlone) {
  const PyValue input = edges("A-B 4, B-C 1");
  const PyResult out = weighted_edges(input, true);
  ASSERT_TRUE(out);
  EXPECT_EQ(outcome(input), "[('A', 'B', 4.0), ('B', 'C', 1.0)]");
  EXPECT_NE(out->object(), input.object());
}

TEST(GraphNodes, FirstAppearanceTailBeforeHead) {
  struct Case {
    const char* what;
    const char* edges;
    const char* expected;
  };
  const Case cases[] = {
      {"tail before head, then later edges", "B-A, A-C, C-B", "['B', 'A', 'C']"},
      {"a self-loop names its node once", "A-A", "['A']"},
      {"names differing in case are two nodes", "a-A, A-a", "['a', 'A']"},
      {"weights are not read", "X-Y 3, Y-Z", "['X', 'Y', 'Z']"},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome(graph_nodes(edges(t.edges))), t.expected) << t.what;
}

TEST(GraphNodes, PairsOfOneNameListThatSide) {
  // The bipartite reader takes one side's names from (x, x) pairs.
  const PyValue lefts = new_list_value({tuple_of({"W2", "W2"}), tuple_of({"W1", "W1"}), tuple_of({"W2", "W2"})});
  EXPECT_EQ(outcome(graph_nodes(lefts)), "['W2', 'W1']");
}

}  // namespace
}  // namespace tarnek
