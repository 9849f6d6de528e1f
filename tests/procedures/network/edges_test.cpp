// The edge-list readers and the node order that every graph capability (and
// the vertex-cover and colouring readers) stand on, and the exact numbers of
// the network capabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "capability/numbers.h"
#include "procedures/network/graph.h"
#include "procedures/network/network.h"
#include "procedures/network/network_fixture.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

using network_test::edge_list;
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

// The network capabilities' own reader of typed edges: the same refusals in
// the same order, and the same node order.
TEST(TypedEdges, ReadsOrRefusesAsAWhole) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    InputEdges edges;
    bool weighted;
    const char* expected;  // the node order, or the refusal
  };
  const Case cases[] = {
      {"empty, weighted", {}, true, "give at least one edge"},
      {"empty, unweighted", {}, false, "give at least one edge"},
      {"one edge without a weight refuses before any weight is read",
       {{"A", "B", nan}, {"B", "C", std::nullopt}},
       true,
       "every edge needs a weight: 'A-B 4'"},
      {"the first weight that is no finite number",
       {{"A", "B", 1.0}, {"B", "C", nan}, {"C", "D", nan}},
       true,
       "every number must be finite"},
      {"unweighted reads no weight", {{"A", "B", nan}, {"B", "C", std::nullopt}}, false, "A B C"},
      {"tail before head, then later edges", edge_list("B-A 1, A-C 1, C-B 1"), true, "B A C"},
      {"a self-loop names its node once", edge_list("A-A 1"), true, "A"},
      {"names keep their blanks and case", {{" A", "a", 1.0}, {"A", "a", 1.0}}, true, "' A' a A"},
  };
  for (const Case& t : cases) {
    const PyOr<network_detail::Graph> g = network_detail::read_graph(t.edges, t.weighted);
    std::string got;
    if (!g) {
      got = g.error().message;
    } else {
      for (std::string_view name : g->index.names()) {
        const bool plain = name.find(' ') == std::string_view::npos;
        got += (got.empty() ? "" : " ") + (plain ? std::string(name) : "'" + std::string(name) + "'");
      }
    }
    EXPECT_EQ(got, t.expected) << t.what;
  }
}

// Exact numbers run as integers over one power of ten while every one fits
// 64 bits with at most 18 decimal places, and as rationals otherwise; both
// are the exact decimals.
TEST(ExactNumbers, MachineWordsWhileTheyFit) {
  struct Case {
    std::vector<double> values;
    std::optional<int> scale;  // none: rationals
    std::vector<std::int64_t> words;
  };
  const Case cases[] = {
      {{0.25, 12.5, -3.0, 0.0}, 2, {25, 1250, -300, 0}},
      {{1e18, 0.0}, 0, {1000000000000000000, 0}},
      {{0.1, 1e17}, 1, {1, 1000000000000000000}},
      {{0.01, 1e17}, std::nullopt, {}},
      {{9.3e18}, std::nullopt, {}},
      {{1e-18, -5.0}, 18, {1, -5000000000000000000}},
      {{1e-19}, std::nullopt, {}},
      {{5e-324, 1.0}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const network_detail::Exact x(c.values);
    ASSERT_EQ(x.in_words(), c.scale.has_value()) << c.values.front();
    if (c.scale) {
      EXPECT_EQ(x.scale(), *c.scale);
      EXPECT_EQ(x.words(), c.words);
    }
    ASSERT_EQ(x.rationals().size(), c.values.size());
    for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(x.rationals()[k], decimal_rational(c.values[k]));
  }
}

}  // namespace
}  // namespace tarnek
