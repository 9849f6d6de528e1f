// Matchings: the heaviest matching of a general graph with its tie rules,
// the maximum bipartite matching with its König cover, and the checks that
// price, recount and (for the weighted one) solve again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::edge_list;
using network_test::expect_answers;
using network_test::path_of;
using network_test::residual_of;

// Tests two matching capabilities in two ways. Whole requests are compared with the expected
// answer or refusal text, while hand-built results, right and wrong, go straight to the check
// functions and their residual is compared with a number. A residual of 0 accepts the result, 1
// marks one that is no valid matching or cover, and a fraction in between measures how far the
// claimed size or weight is off. Pairs are reported as "left-right" texts, so names that contain
// hyphens get a test of their own that covers both capabilities.
TEST(MaxWeightMatching, HeaviestMatchingsAndTheirTies) {
  // Ties are settled from the first node on. In the triangle each single edge weighs 1, and B-C
  // wins because it leaves A single; in the square A can be matched with B or C for a total of 2,
  // and B comes first. The same preference picks B-C over A-B with C-D when both weigh 2. Pairs
  // are written in node order, which is the order of first appearance, so "B-A 3" gives "B-A".
  expect_answers(
      "max_weight_matching",
      {
          {"the worked example", R"({"edges": "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4"})",
           R"(max_weight=12.0 matching_example=["A-B","C-D"])"},
          {"a triangle: leaving A single ties and wins", R"({"edges": "A-B 1, B-C 1, A-C 1"})",
           R"(max_weight=1.0 matching_example=["B-C"])"},
          {"a square: the lower partner wins", R"({"edges": "A-B 1, C-D 1, A-C 1, B-D 1"})",
           R"(max_weight=2.0 matching_example=["A-B","C-D"])"},
          {"two ends beat the heaviest middle", R"({"edges": "A-B 3, B-C 4, C-D 3"})",
           R"(max_weight=6.0 matching_example=["A-B","C-D"])"},
          {"a tie between one middle edge and two ends", R"({"edges": "A-B 1, B-C 2, C-D 1"})",
           R"(max_weight=2.0 matching_example=["B-C"])"},
          {"a negative edge is never chosen", R"({"edges": "A-B -3"})", R"(max_weight=0.0 matching_example=[])"},
          {"nor one of weight 0", R"({"edges": "A-B 0"})", R"(max_weight=0.0 matching_example=[])"},
          {"a loop is ignored", R"({"edges": "A-A 5, A-B 1"})", R"(max_weight=1.0 matching_example=["A-B"])"},
          {"parallel edges count with the heaviest, either way round", R"({"edges": "A-B 2, B-A 7"})",
           R"(max_weight=7.0 matching_example=["A-B"])"},
          {"names in node order, not alphabetical", R"({"edges": "B-A 3"})",
           R"(max_weight=3.0 matching_example=["B-A"])"},
          {"decimal weights add exactly", R"({"edges": "A-B 0.1, C-D 0.2"})",
           R"(max_weight=0.3 matching_example=["A-B","C-D"])"},
          {"a lone loop", R"({"edges": "A-A 9"})", R"(max_weight=0.0 matching_example=[])"},
      });
  // Sixteen nodes is the largest size accepted, and a path of that many has just one matching that
  // uses them all: eight edges, every second one.
  const std::string sixteen = network_test::answer("max_weight_matching", R"({"edges": ")" + path_of(16) + R"("})");
  EXPECT_EQ(
      sixteen,
      R"(max_weight=8.0 matching_example=["N0-N1","N2-N3","N4-N5","N6-N7","N8-N9","N10-N11","N12-N13","N14-N15"])");
}

TEST(MaxWeightMatching, Refusals) {
  // One node more than the largest accepted size.
  EXPECT_EQ(network_test::answer("max_weight_matching", R"({"edges": ")" + path_of(17) + R"("})"),
            "INVALID_INPUT: Maximum-weight matching (general graph): at most 16 nodes.");
  EXPECT_EQ(network_test::answer("max_weight_matching", R"({"edges": "A-B, B-C"})"),
            "INVALID_INPUT: Maximum-weight matching (general graph): every edge needs a weight: 'A-B 4'.");
}

TEST(MaxWeightMatchingCheck, PricesTheMatchingAndSolvesAgain) {
  const char* worked = "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4";
  struct Case {
    const char* what;
    const char* edges;
    // The first member is the claimed weight and the second the pairs; the check must judge both
    // and not only their agreement.
    WeightMatchingOut result;
    double expected;
  };
  // The node used twice is priced correctly, 6+5 = 11, and still gets 1, so validity does not
  // follow from the price. "A-D" weighs 2: claimed as 12 it misses its own price by 10/12, and
  // claimed as 2 it misses the optimum of 12 by the same 10/12, which only solving again can
  // reveal. The empty matching at weight 0 must give 0 and not the NaN of 0/0.
  const Case cases[] = {
      {"the procedure's answer", worked, {12.0, {"A-B", "C-D"}}, 0.0},
      {"a pair written the other way round", worked, {12.0, {"B-A", "C-D"}}, 0.0},
      {"a node used twice", worked, {11.0, {"A-B", "B-C"}}, 1.0},
      {"a pair joining a node to itself", "A-A 5, A-B 1", {5.0, {"A-A"}}, 1.0},
      {"a pair that is no edge", worked, {10.0, {"B-D"}}, 1.0},
      {"a text with blanks", worked, {12.0, {"A - B", "C-D"}}, 1.0},
      {"a text without a hyphen", worked, {6.0, {"AB"}}, 1.0},
      {"a light matching claimed heavy", worked, {12.0, {"A-D"}}, 10.0 / 12},
      {"a light matching at its own price", worked, {2.0, {"A-D"}}, 10.0 / 12},
      {"nothing worth choosing", "A-B -1, B-C 0", {0.0, {}}, 0.0},
      {"parallel edges priced at the heaviest", "A-B 3, B-A 7", {7.0, {"A-B"}}, 0.0},
  };
  for (const Case& t : cases) {
    const InputEdges edges = edge_list(t.edges);
    // The tolerance only absorbs the last-digit rounding of quotients such as 10/12.
    EXPECT_NEAR(residual_of(check_max_weight_matching({edges}, t.result)), t.expected, 1e-15) << t.what;
  }
}

// ---------------------------------------------------------------------------
// Bipartite matching

TEST(BipartiteMatching, MatchingsAndCovers) {
  // The cover is as large as the matching in each case. It holds the left names that alternating
  // paths from unmatched left names do not reach, and the right names they do reach. In A-X, B-X,
  // B-Y, C-Y the name C stays unmatched and reaches Y, B, X and A in turn, so the cover is X and
  // Y. With no left name unmatched nothing is reached, and the cover is the left side.
  expect_answers(
      "bipartite_matching",
      {
          {"the worked example", R"({"edges": "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3"})",
           R"(max_matching=3.0 matching_example=["W1-J2","W2-J1","W3-J3"] vertex_cover=["W1","W2","W3"])"},
          {"three left names share one right name", R"({"edges": "A-X, B-X, C-X"})",
           R"(max_matching=1.0 matching_example=["A-X"] vertex_cover=["X"])"},
          {"a later name moves an earlier one on", R"({"edges": "A-X, A-Y, B-X"})",
           R"(max_matching=2.0 matching_example=["A-Y","B-X"] vertex_cover=["A","B"])"},
          {"an unmatched left name reaches the cover through alternating paths", R"({"edges": "A-X, B-X, B-Y, C-Y"})",
           R"(max_matching=2.0 matching_example=["A-X","B-Y"] vertex_cover=["X","Y"])"},
          {"a repeated pair counts once", R"({"edges": "A-X, A-X"})",
           R"(max_matching=1.0 matching_example=["A-X"] vertex_cover=["A"])"},
          {"weights are ignored", R"({"edges": "A-X 5, B-X 7"})",
           R"(max_matching=1.0 matching_example=["A-X"] vertex_cover=["X"])"},
      });
}

TEST(Matchings, NamesThatHoldHyphensAreReadBack) {
  // Written as "left-right", such pairs split at their first hyphen would
  // name no given pair; the checks find the split that does.
  EXPECT_EQ(network_test::answer("bipartite_matching", R"({"edges": [["A-B", "C"], ["D", "E"]]})"),
            R"(max_matching=2.0 matching_example=["A-B-C","D-E"] vertex_cover=["A-B","D"])");
  // The two equal texts stand for different pairs, A-B with C and A with B-C. Equal texts
  // therefore must not count as a repeated pair; the check has to give each its own split.
  EXPECT_EQ(network_test::answer("bipartite_matching", R"({"edges": [["A-B", "C"], ["A", "B-C"]]})"),
            R"(max_matching=2.0 matching_example=["A-B-C","A-B-C"] vertex_cover=["A-B","A"])");
  // "A-B-C" split at its first hyphen names a given pair whose A is matched
  // elsewhere ("A-B"); only the other split makes the texts a matching.
  EXPECT_EQ(
      network_test::answer("bipartite_matching", R"({"edges": [["1", "2"], ["A-B", "C"], ["A", "B"], ["A", "B-C"]]})"),
      R"(max_matching=3.0 matching_example=["1-2","A-B-C","A-B"] vertex_cover=["1","A-B","A"])");
  // Both splits of "A-B-C" name edges; the check prices the one that weighs.
  EXPECT_EQ(network_test::answer("max_weight_matching", R"({"edges": "A-B C 10; A B-C 0"})"),
            R"(max_weight=10.0 matching_example=["A-B-C"])");
  // The two texts need different splits: "A-B-C" at its second hyphen and "D-E-F" at its first.
  EXPECT_EQ(network_test::answer("max_weight_matching", R"({"edges": [["A-B", "C", 2], ["D", "E-F", 3]]})"),
            R"(max_weight=5.0 matching_example=["A-B-C","D-E-F"])");
  // A-B, C, A and B-C are four separate nodes, so both edges can be chosen and 2+3 = 5.
  EXPECT_EQ(network_test::answer("max_weight_matching", R"({"edges": [["A-B", "C", 2], ["A", "B-C", 3]]})"),
            R"(max_weight=5.0 matching_example=["A-B-C","A-B-C"])");
}

TEST(BipartiteMatching, Refusals) {
  // A name's side comes from its place in the pair. A-B, B-C is a path and could be split into two
  // sides, but B stands right in one pair and left in the other, which is enough to refuse it.
  expect_answers("bipartite_matching",
                 {
                     {"a name on both sides", R"({"edges": "A-B, B-C"})",
                      "INVALID_INPUT: Maximum bipartite matching: a node appears on both sides: give edges as "
                      "left-right pairs of a bipartite graph."},
                     {"a pair of one name", R"({"edges": "A-A"})",
                      "INVALID_INPUT: Maximum bipartite matching: a node appears on both sides: give edges as "
                      "left-right pairs of a bipartite graph."},
                 });
}

TEST(BipartiteMatchingCheck, MatchingAndCoverOfOneSize) {
  const char* worked = "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3";
  const std::vector<std::string> matched = {"W1-J2", "W2-J1", "W3-J3"};
  struct Case {
    const char* what;
    // Held as edges and not as text so that a case can state the pair A and "B-C" outright, with
    // no parsing in between.
    InputEdges edges;
    BipartiteOut result;
    double expected;
  };
  // The claimed size, the number of pairs and the number of distinct cover names must agree:
  // claiming 2 for three pairs and three names is off by 1 in 3. A matching of 2 with a cover of 3
  // is valid on both sides, yet gives the same 1/3 because the gap leaves the maximum unproved.
  // The cover W1, W2, J1 has the right size but misses W3-J2, so it gets 1.
  const Case cases[] = {
      {"the procedure's answer", edge_list(worked), {3.0, matched, {"W1", "W2", "W3"}}, 0.0},
      {"a right name with a hyphen", {{"A", "B-C", std::nullopt}}, {1.0, {"A-B-C"}, {"A"}}, 0.0},
      {"a text without a hyphen", edge_list(worked), {3.0, {"W1J2", "W2-J1", "W3-J3"}, {"W1", "W2", "W3"}}, 1.0},
      {"a left name used twice", edge_list(worked), {2.0, {"W1-J1", "W1-J2"}, {"W1", "J1"}}, 1.0},
      {"a right name used twice", edge_list(worked), {2.0, {"W1-J1", "W2-J1"}, {"W1", "J1"}}, 1.0},
      {"the size understated", edge_list(worked), {2.0, matched, {"W1", "W2", "W3"}}, 1.0 / 3},
      {"a name listed twice in the cover counts once",
       edge_list(worked),
       {3.0, matched, {"W1", "W1", "W2", "W3"}},
       0.0},
      {"a cover that misses a pair", edge_list(worked), {3.0, matched, {"W1", "W2", "J1"}}, 1.0},
      {"a smaller matching with a larger cover",
       edge_list(worked),
       {2.0, {"W1-J2", "W2-J1"}, {"W1", "W2", "W3"}},
       1.0 / 3},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_bipartite_matching({t.edges}, t.result)), t.expected, 1e-15) << t.what;
}

}  // namespace
}  // namespace tarnek
