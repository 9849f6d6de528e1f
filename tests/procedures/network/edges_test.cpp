// The edge-list reader, the node order and the numbers of nodes and edges
// that every network capability stands on, and the exact numbers of the
// network capabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "capability/numbers.h"
#include "procedures/network/internal.h"
#include "procedures/network/network_fixture.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

using network_test::edge_list;

// The network capabilities' reader of typed edges: its refusals in their
// order, and the node order.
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
    const Result<network_detail::Graph> g = network_detail::read_graph(t.edges, t.weighted);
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

// A value per edge is read by an edge only and a value per node by a node
// only: indexing one by the other, or by a plain number, does not compile.
template <class Map, class Index>
concept IndexedBy = requires(Map& map, Index i) {
  map[i];
};
static_assert(IndexedBy<network_detail::EdgeMap<int>, network_detail::Edge>);
static_assert(IndexedBy<network_detail::NodeMap<int>, network_detail::Node>);
static_assert(!IndexedBy<network_detail::EdgeMap<int>, network_detail::Node>);
static_assert(!IndexedBy<network_detail::NodeMap<int>, network_detail::Edge>);
static_assert(!IndexedBy<network_detail::NodeMap<int>, std::size_t>);
static_assert(!IndexedBy<network_detail::Words, network_detail::Node>);

// Each node's neighbours, in input order of their edges, each with the edge
// that joins them: both ends undirected, the tail's list only directed.
TEST(TypedEdges, NeighboursComeWithTheEdgeThatJoinsThem) {
  using network_detail::Adjacency;
  const InputEdges edges = edge_list("B-A 1, A-C 2, C-B 3, A-A 4");
  const Result<network_detail::Graph> g = network_detail::read_graph(edges, true);
  ASSERT_TRUE(g);
  for (const bool directed : {false, true}) {
    const Adjacency adjacency(*g, directed);
    std::string got;
    for (network_detail::Node x : g->nodes()) {
      got += std::string(got.empty() ? "" : "; ") + std::string(g->name(x)) + ":";
      for (const Adjacency::Neighbour& nb : adjacency.of(x)) {
        const bool joins = (g->tail[nb.edge] == x && g->head[nb.edge] == nb.node) ||
                           (g->head[nb.edge] == x && g->tail[nb.edge] == nb.node);
        EXPECT_TRUE(joins) << g->name(x) << " to " << g->name(nb.node);
        got += " " + std::string(g->name(nb.node)) + "#" + std::to_string(network_detail::ordinal(nb.edge));
      }
    }
    EXPECT_EQ(got, directed ? "B: A#0; A: C#1 A#3; C: B#2" : "B: A#0 C#2; A: B#0 C#1 A#3 A#3; C: A#1 B#2")
        << (directed ? "directed" : "undirected");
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
