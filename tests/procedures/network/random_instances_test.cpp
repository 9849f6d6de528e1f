// Random small graphs against independent references: distances, flows,
// matchings and tours from a graph library and brute force (all spanning
// trees, all matchings, all tours), computed once and kept here as tables.
// Each instance goes through the engine, so its own check passes too.
#include <gtest/gtest.h>

#include <string>

#include "procedures/network/network_fixture.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using network_test::answer;

// The JSON text of a string.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Cuts one value out of an answer line: it finds the symbol with its equals sign and takes what
// follows up to the next space. From `distance=8.0 path_unique="yes"`, distance gives 8.0 and
// path_unique gives "yes" with its quote marks still on. A value that itself holds a space would
// be cut at that space.
std::string output_of(const std::string& answer_line, const std::string& symbol) {
  // The first match wins, even inside a longer key: asking for weight would also match
  // total_weight=. Callers therefore pass the full key.
  const std::size_t at = answer_line.find(symbol + "=");
  // Without the key the whole line comes back, so a refusal turns up in the failure message of the
  // comparison instead of an empty string.
  if (at == std::string::npos) return answer_line;
  const std::size_t from = at + symbol.size() + 1;
  // For the last value on the line find returns npos; npos minus from is still a huge count, and
  // substr stops at the end of the string.
  return answer_line.substr(from, answer_line.find(' ', from) - from);
}

// Calling rfind with position 0 can match only at the very start, so this is a prefix test. Either
// word further along the line does not count as a failure.
bool solved(const std::string& answer_line) {
  return answer_line.rfind("INVALID_INPUT", 0) != 0 && answer_line.rfind("INTERNAL_ERROR", 0) != 0;
}

// Expected: "distance unique" or "no path".
struct PathCase {
  const char* edges;
  const char* source;
  const char* target;
  bool directed;
  // Compared as text, so the number needs its decimal part: "3.0 yes", not "3 yes".
  const char* expected;
};
// Self-loops and parallel edges are left in on purpose of coverage: in the fifth row F reaches A
// by F-E-C-A, 2 + 2 + 6 = 10, and nothing enters G, so no other way exists. Unique is stricter
// than one simple route. In the row from E to D with distance 3.0, the edge D-C 0 can be walked
// out and back at no cost, so the answer is "no" although D-E 3 is the only direct edge that
// light.
const PathCase kPaths[] = {
    {"A-D 1, B-B 6, C-A 0, C-B 3", "D", "A", true, "no path"},
    {"E-D 1, D-E 0, C-D 4, D-E 6, A-D 6, B-B 4, A-C 4", "E", "B", true, "no path"},
    {"F-E 2, E-B 1, E-C 0, C-B 6, D-F 2, A-C 3", "A", "C", true, "3.0 yes"},
    {"C-C 5, A-F 3, C-B 6, D-F 0, D-A 4, B-E 3, C-A 4, C-C 6, D-F 2", "E", "F", true, "no path"},
    {"G-A 6, G-D 0, C-E 3, A-B 2, E-C 2, F-E 2, A-E 2, C-A 6, G-E 5, G-F 4, G-B 2, C-D 5, E-D 4, D-E 0", "F", "A", true,
     "10.0 yes"},
    {"B-E 4, C-F 3, E-F 5, E-D 4, F-C 3, E-D 0, B-C 2, A-D 5, B-A 0, B-A 6, D-E 1, B-C 1", "B", "C", false, "1.0 no"},
    {"B-C 6, E-B 3, D-F 4, A-D 2, F-B 5, A-D 2, F-B 0", "B", "F", false, "0.0 no"},
    {"D-D 3, C-D 3, D-E 6, F-C 3, C-E 3, B-F 1, E-D 5, D-C 2, D-C 1", "E", "F", false, "6.0 yes"},
    {"C-A 2, B-C 1, C-A 1, C-A 5, A-B 3", "A", "B", true, "3.0 yes"},
    {"D-F 6, D-C 2, F-C 0, D-B 5, E-A 1, F-C 2, D-C 3, B-D 2, E-B 4, E-C 4, E-A 2", "F", "D", false, "2.0 no"},
    {"C-E 2, E-D 6, D-D 5, B-D 5, B-D 1, E-A 0, E-D 2, E-C 6", "E", "C", false, "2.0 no"},
    {"E-A 3, B-A 4, D-B 5, B-D 1, B-D 6, D-A 0, E-B 3, E-C 2, A-C 1", "E", "A", false, "3.0 no"},
    {"D-C 5, E-D 1, A-D 4, B-E 0, C-B 1, E-C 3, E-D 1, B-A 6", "E", "A", false, "5.0 no"},
    {"A-B 6, C-B 0, C-B 4, A-B 5, C-B 5, B-C 0", "C", "A", true, "no path"},
    {"B-D 1, D-C 1, F-F 3, D-E 5, E-F 0, B-A 0, D-C 1, F-D 5", "B", "A", false, "0.0 no"},
    {"A-B 3, E-C 2, E-F 1, B-C 3, D-F 2, C-D 2, C-D 5", "B", "C", false, "3.0 yes"},
    {"A-E 1, A-C 6, C-B 5, C-A 0, B-E 0, E-C 6, C-A 5, E-B 6, B-A 1, C-B 5", "C", "A", true, "0.0 no"},
    {"A-F 2, G-E 6, B-A 4, G-A 4, E-G 1, C-F 0, A-G 4, G-B 2, E-B 4, B-C 6", "A", "C", true, "12.0 yes"},
    {"D-E 4, E-D 0, D-B 5, B-F 3, C-E 0, E-F 5", "F", "B", false, "3.0 no"},
    {"E-D 4, F-D 1, E-C 4, C-F 4, C-D 3, E-B 5, D-E 0, D-C 6", "E", "C", false, "3.0 no"},
    {"D-C 3, D-B 1, A-D 5, B-C 2, D-A 1, D-A 3", "B", "A", false, "2.0 yes"},
    {"A-A 1, D-A 6, C-D 5, A-D 6, B-A 4, C-C 4, A-D 3", "A", "B", false, "4.0 yes"},
    {"B-D 2, C-F 4, A-F 0, A-B 0, A-C 0, A-C 3, B-D 5, F-B 2, D-E 1, F-B 2, C-E 5", "E", "A", false, "3.0 no"},
    {"C-B 2, B-A 3, B-A 1, A-C 6, B-C 3, B-A 6", "C", "B", true, "2.0 yes"},
    {"C-A 6, C-C 3, B-A 6, A-A 1, A-C 4, B-A 6", "C", "B", false, "10.0 no"},
    {"B-A 0, A-B 1, A-B 6, A-B 5, B-A 0", "B", "A", true, "0.0 no"},
    {"B-A 0, B-D 4, C-A 0, D-B 1, E-D 0, D-E 4, B-C 1", "D", "B", false, "1.0 no"},
    {"E-D 4, D-E 3, D-C 0, D-A 2, D-F 6, A-E 4, E-A 6, F-E 3, B-C 6", "E", "D", false, "3.0 no"},
    {"A-D 2, B-F 2, F-A 2, F-B 3, C-A 5, A-E 5, F-C 2, A-D 0", "B", "F", false, "2.0 no"},
    {"C-D 5, A-B 2, C-D 3, A-B 1, A-B 2, A-C 2", "A", "B", true, "1.0 yes"},
    {"C-D 5, A-B 6, D-C 4, D-C 6, D-B 5", "C", "B", false, "9.0 yes"},
    {"B-C 4, D-B 1, C-D 4, D-A 1, B-A 1, B-A 6", "B", "C", false, "4.0 yes"},
    {"B-D 1, B-D 6, B-A 1, D-B 5, B-B 6, C-C 2", "A", "B", false, "1.0 yes"},
    {"B-D 2, C-A 2, B-C 4, D-B 6, D-A 0, C-A 0", "C", "D", true, "no path"},
    {"F-E 3, F-A 1, A-F 5, F-D 1, C-D 2, F-G 3, G-F 3, D-E 1", "F", "G", false, "3.0 no"},
    {"A-B 6, B-D 3, C-D 1, D-A 1, B-D 2, B-D 1, B-C 5", "C", "D", true, "1.0 yes"},
    {"C-F 4, E-B 6, A-E 1, C-F 2, B-C 4, D-E 4, G-E 4, A-D 4, B-D 1, B-C 1", "G", "C", false, "10.0 yes"},
    {"A-B 4, A-B 2, A-C 3, C-C 1, B-A 5", "A", "B", true, "2.0 yes"},
    {"D-A 0, A-B 0, D-D 6, E-D 6, E-D 2, D-A 6, E-C 2, E-C 4", "A", "D", true, "no path"},
    {"C-D 1, C-A 5, A-C 5, D-A 5, A-D 2, A-D 2", "C", "D", false, "1.0 yes"},
};

// Distance and uniqueness are compared, but not the route, since a row marked "no" has several
// right ones.
TEST(RandomGraphs, ShortestPathsAgreeWithTheReference) {
  for (const PathCase& t : kPaths) {
    // The request is put together by hand, and quoted escapes nothing. Edge texts and node names
    // in the tables must therefore hold no quote mark or backslash.
    const std::string got = answer("shortest_path", std::string(R"({"edges": )") + quoted(t.edges) + R"(, "source": )" +
                                                        quoted(t.source) + R"(, "target": )" + quoted(t.target) +
                                                        R"(, "directed": )" + (t.directed ? "true" : "false") + "}");
    const std::string expected = t.expected;
    if (expected == "no path") {
      // Only the phrase is looked for, so the rest of the refusal may change its wording without
      // touching this table.
      EXPECT_NE(got.find("there is no path"), std::string::npos) << t.edges << " | " << got;
      continue;
    }
    // A refusal has neither key read below. ASSERT leaves the whole test at the first such row, so
    // the rows after it do not run.
    ASSERT_TRUE(solved(got)) << t.edges << " | " << got;
    // The value still carries its quote marks: of the five characters of "yes", substr(1, 3) keeps
    // the three letters.
    const std::string unique = output_of(got, "path_unique");
    EXPECT_EQ(output_of(got, "distance") + " " + unique.substr(1, unique.size() - 2), expected) << t.edges;
  }
}

// Expected: the distance, "no path" or "negative cycle".
struct BellmanFordCase {
  const char* edges;
  const char* source;
  const char* target;
  const char* expected;
};
// The edges run one way, and the request has no key to say otherwise. In the first row A reaches C
// by A-D-C, -3 + 5 = 2, while the cycle A-D-A costs -3 + 4 = 1 and so does no harm. A negative
// cycle matters only where the source can get to it: in the fourth row E-E -1 is one, but B never
// reaches E, and the expected answer is still "no path".
const BellmanFordCase kBellmanFord[] = {
    {"E-D 1, D-C 5, A-D 2, B-A 3, D-A 4, F-C 3, G-B 5, C-A 1, B-D 5, C-G 2, A-D -3, B-D 2, D-E 8", "A", "C", "2.0"},
    {"C-C 7, C-A 3, B-A 2, A-A 3, C-B -3", "C", "A", "-1.0"},
    {"F-A 3, A-B 7, E-A 3, C-D -3, C-D 5, C-D 0, C-D -3", "F", "C", "no path"},
    {"F-A 0, D-B 2, E-E -1, F-D 3, G-F 4, B-D 5, A-D 3", "B", "F", "no path"},
    {"D-B 7, A-D 8, B-D 6, A-B 0, D-C 0", "C", "A", "no path"},
    {"B-A -2, A-C 6, A-B 5, B-A 6", "C", "B", "no path"},
    {"A-D 5, A-B 3, D-B 2, D-E 7, B-C 4, F-B 7, D-B -3, C-E -2, E-B 3", "B", "D", "no path"},
    {"A-B 0, A-B 0, B-A 4, C-A -2, A-B -1, B-C -3", "C", "A", "negative cycle"},
    {"B-C 3, A-B 8, C-A 2, A-C 8, A-B -3, C-B 8", "A", "B", "-3.0"},
    {"G-E 4, A-F 2, D-A 5, B-C -1, G-F 6, D-D 5, E-D 8, F-G 5, C-E 7", "D", "A", "5.0"},
    {"B-C 6, A-A 2, C-B -3", "B", "C", "6.0"},
    {"D-C -1, D-A -1, E-F -1, C-B 7, F-E 5, C-F 1, A-D 2, F-C 2", "F", "D", "no path"},
    {"A-B 5, A-B -2, A-C 3", "B", "A", "no path"},
    {"A-C 2, D-B 0, B-D 4, B-E -3, E-C 4, C-D 6, A-D 5, B-D -1, A-B 3", "E", "B", "negative cycle"},
    {"A-C -1, A-B 0, A-C 0, C-B -3, C-A 7, C-B 5", "C", "B", "-3.0"},
    {"A-C 7, B-A 3, B-C 4", "C", "A", "no path"},
    {"E-A 8, D-B 0, B-D 3, D-B 5, E-B 6, D-A -1, A-B 8, D-B -3", "D", "E", "no path"},
    {"A-B 1, B-D -3, D-C 5, C-D 6, D-B 0, A-D 1", "D", "A", "negative cycle"},
    {"C-B 6, C-B 1, D-D 1, C-D 8, A-B 1, B-A -2", "C", "A", "negative cycle"},
    {"B-A 2, B-A 4, B-C 6, B-C -2, A-C 7", "C", "A", "no path"},
    {"B-A 8, A-D 4, A-B 6, A-B 0", "B", "D", "12.0"},
    {"B-E 4, D-C -3, C-A 5, C-E -3, B-E 8, A-D 5, E-D 0", "A", "E", "negative cycle"},
    {"F-D -2, D-A 4, A-G 8, G-C 7, F-A -2, B-D 2, C-E 1, D-A 0, B-C 5, E-B 3, F-A -2", "D", "A", "0.0"},
    {"A-E 2, B-D 1, D-A 1, C-E -1, D-A -3, D-E 8, E-A 8, B-E 0, A-C 7, C-E 5", "B", "C", "5.0"},
    {"B-B 3, C-B 6, B-A -1, A-B 1, B-C 4, B-C -3", "B", "C", "-3.0"},
    {"C-A 3, A-E 0, C-B 2, C-B 4, B-D 3, E-D 0, D-C 4, D-B 5, E-B 4, C-E 3", "E", "C", "4.0"},
    {"A-A 4, C-B 2, E-D 6, B-C -1, E-B 3, A-B -3, B-A 0, E-C -1, E-C -1", "E", "A", "negative cycle"},
    {"C-D -2, B-C 7, B-A 1, A-C 6, C-A 4", "C", "A", "4.0"},
    {"E-A 3, E-B -3, B-A -2, B-D 0, B-E 5, D-C 0, B-F 4, C-B -3, F-C 6, E-C 0, G-C 1", "G", "F", "negative cycle"},
    {"C-E 7, D-A 3, B-E -3, D-E 3, A-E 5, E-D -3, C-D 1, B-D 2", "A", "E", "5.0"},
};

// Each row ends in one of three ways, and the expected text itself picks the check: two refusals
// known by a phrase, or a distance compared exactly.
TEST(RandomGraphs, BellmanFordAgreesWithTheReference) {
  for (const BellmanFordCase& t : kBellmanFord) {
    const std::string got =
        answer("bellman_ford_shortest_path", std::string(R"({"edges": )") + quoted(t.edges) + R"(, "source": )" +
                                                 quoted(t.source) + R"(, "target": )" + quoted(t.target) + "}");
    const std::string expected = t.expected;
    // The two words for refusals must be tested before the last branch, which would otherwise look
    // for them as a distance.
    if (expected == "no path")
      EXPECT_NE(got.find("there is no path"), std::string::npos) << t.edges << " | " << got;
    else if (expected == "negative cycle")
      EXPECT_NE(got.find("negative cycle"), std::string::npos) << t.edges << " | " << got;
    else
      EXPECT_EQ(output_of(got, "distance"), expected) << t.edges << " | " << got;
  }
}

// Expected: the diameter, "negative cycle" or "unreachable".
struct AllPairsCase {
  const char* edges;
  bool directed;
  // The diameter is the greatest of the shortest distances, taken over ordered pairs when the
  // edges are directed.
  const char* expected;
};
// In the fifth row the distances are A to B 4 - 2 = 2, A to C 4, B to A 5, B to C 3, C to A 2 and
// C to B -2, so the diameter is 5.0. One pair without a path makes a row "unreachable". The row
// with B-B -2 has both troubles, as B leads nowhere but to itself, and the negative cycle is the
// one to be reported. Undirected rows have no negative weight, because such an edge walked out and
// back is already a negative cycle.
const AllPairsCase kAllPairs[] = {
    {"A-C 4, B-A 6, A-B 2, C-B 0", false, "2.0"},
    {"A-B 8, D-F 6, B-D 3, D-F -2, E-C 4, A-F 8, C-B 1, C-F 6", true, "unreachable"},
    {"D-E 5, F-D 5, F-B 4, B-C 5, B-A 6, B-F 8, B-D 9, F-B 3, E-F 3, C-A 1, D-A 1, C-F 7, C-A 9", false, "7.0"},
    {"A-D 5, B-C 7, B-C 1, D-C 5", true, "unreachable"},
    {"A-C 4, C-B -2, A-A 4, B-C 3, B-A 5, B-A 6, C-A 2, A-C 5, A-C 6", true, "5.0"},
    {"A-B 8, B-A 8", true, "8.0"},
    {"A-B 9, C-A 0, A-C 1, B-C 4, B-C 5, C-B -1, A-B 6, C-C 9, A-A 0", true, "4.0"},
    {"A-D -1, D-B 1, C-D 0, D-C 5, D-B 3", true, "unreachable"},
    {"A-C 0, B-C 8, B-C 6, C-A 3, C-A 0, B-C 8, A-B 5, A-C 2", false, "5.0"},
    {"C-B 9, C-B 3, A-C 3", false, "6.0"},
    {"D-B 7, E-D 1, B-D 5, F-C 3, D-A 1, E-C 7", true, "unreachable"},
    {"A-B 8, B-A 0, B-A 2, A-B 1, A-B 5", false, "0.0"},
    {"A-C 7, A-C 6, B-C -1, A-B 8, B-C 5", true, "unreachable"},
    {"A-B 9, B-A 7, B-A 0, A-B 8", true, "8.0"},
    {"C-B 8, A-B 8, B-A 4, A-C 4, D-C 1, C-A 9, C-A 8, C-B 3, A-C 4, A-C 6, A-C 5", false, "5.0"},
    {"A-C 3, B-A 6, A-B 4, C-A 3, A-C 7, C-A 6", false, "7.0"},
    {"F-E 4, F-D 1, A-A 6, B-C 3, A-A 0, C-F 9, D-E 1, A-B 9, C-D 7, C-D 9", false, "20.0"},
    {"C-B 2, B-A 3, A-C -2, B-C 4, B-C 4, B-A 8, B-A 5", true, "5.0"},
    {"E-B 5, F-D -1, E-F 9, D-C 3, C-B 4, F-F 4, F-C -2, C-C 9, F-E 3, A-B 5, E-C 3, F-C 9, B-B -2, C-F 2, D-A 6", true,
     "negative cycle"},
    {"C-A 6, F-B 5, B-D 0, C-A 5, D-A 9, B-C 6, C-E 2, A-B 3, E-B 2, D-A 1, F-C 2", false, "6.0"},
    {"B-A 4, A-B -2, A-B 2, B-A 3", true, "3.0"},
    {"B-A 3, A-C 2, B-C 1, C-A 7, C-B 3, B-C 8, A-C 4, C-B 7", false, "3.0"},
    {"A-B 5, A-D 4, B-A 3, E-A 9, C-B 8, D-E 1, D-E 6, C-B 5, B-E 8", false, "13.0"},
    {"B-A 6, B-A 9, A-B 5, A-B 3", false, "3.0"},
    {"A-A 1, B-C 6, B-A -1, A-B 0", true, "negative cycle"},
};

TEST(RandomGraphs, AllPairsAgreeWithTheReference) {
  for (const AllPairsCase& t : kAllPairs) {
    const std::string got =
        answer("all_pairs_shortest_paths", std::string(R"({"edges": )") + quoted(t.edges) + R"(, "directed": )" +
                                               (t.directed ? "true" : "false") + "}");
    const std::string expected = t.expected;
    // The phrase in the refusal for an unreachable pair is "cannot reach", not the word kept in
    // the table.
    if (expected == "negative cycle")
      EXPECT_NE(got.find("negative cycle"), std::string::npos) << t.edges << " | " << got;
    else if (expected == "unreachable")
      EXPECT_NE(got.find("cannot reach"), std::string::npos) << t.edges << " | " << got;
    else
      EXPECT_EQ(output_of(got, "diameter"), expected) << t.edges << " | " << got;
  }
}

// Expected: "total unique" (uniqueness by counting every spanning tree of
// least weight) or "not connected".
struct TreeCase {
  const char* edges;
  const char* expected;
};
// In the first row C-B -2 belongs to the least tree, and A joins by A-B 0 or by A-C 0, which gives
// -2.0 with two trees. Equal parallel edges also count as different trees: two copies of A-B 0
// give "0.0 no". A self-loop can't be part of a tree, however light: the row with B-B -2 and B-A
// -2 totals -2.0, not -4.0.
const TreeCase kTrees[] = {
    {"B-C 1, C-B -2, A-B 0, C-A 1, A-C 0, B-A 4", "-2.0 no"},
    {"D-C 1, E-C -2, C-D -1, E-D 1, B-E 0, C-A -1, E-B 1", "-4.0 yes"},
    {"D-E -1, D-E 0, E-D 2, A-E 1, A-C -2", "-2.0 yes"},
    {"D-A -2, E-A -1, C-B 1, A-C 2", "0.0 yes"},
    {"B-C 3, B-A 4", "7.0 yes"},
    {"A-B 1, A-B 3, B-A 2, A-B 0, B-A 0, B-A 1", "0.0 no"},
    {"D-A 2, C-B 2, C-B 0", "not connected"},
    {"A-E 3, D-E 3, B-E 2, A-D 1, D-C 4, C-A 2, D-E 2, C-A -1, E-A 0", "2.0 yes"},
    {"F-D -1, A-E 4, F-D -2, B-A 1, D-C -1, C-B -1, B-B -2, D-F 3, F-A -1", "-1.0 yes"},
    {"A-B 4, B-A 2, B-A 4, B-B -2, A-B 0, B-A -2", "-2.0 yes"},
    {"A-B 0, A-B -1, A-B 1, A-B 3, A-B 3, A-B -2", "-2.0 yes"},
    {"A-B 0, B-A 2, A-B 0, B-A 4", "0.0 no"},
    {"C-B 2, C-B 3, A-B -2, C-B 0", "-2.0 yes"},
    {"B-D 2, B-E 3, A-C 2, C-D 4, C-E 2", "9.0 yes"},
    {"E-A 0, E-B -1, D-E 1, F-B -1, B-D 3, E-F 3, D-E -2, C-B 1, A-E 3", "-3.0 yes"},
    {"B-C -2, C-B 4, C-B 1", "-2.0 yes"},
    {"B-A 2, A-A -2, C-D -2, A-C 3, D-B 0, C-D -2, C-A 0", "-2.0 no"},
    {"C-D 0, C-D -1, C-E 3, E-A 0", "2.0 yes"},
    {"E-C 1, B-F 3, F-A 1, B-A 2, A-D 3, B-F 3, A-A 4, D-C 0", "7.0 yes"},
    {"B-A 2, A-B 1, A-C 2, A-C 4", "3.0 yes"},
    {"D-C 1, D-C 2, B-A -2, C-D 3, C-B 0", "-1.0 yes"},
    {"B-A 1, C-B 4, A-B -2, A-B 2", "2.0 yes"},
    {"B-C -2, B-C -1, A-C 4, B-A 0, B-A -1, C-A 0", "-3.0 yes"},
    {"A-B 2, B-A 1, C-A -1, A-C 1, A-D 0, C-D -2, B-A 2", "-2.0 yes"},
    {"A-E -1, C-A -2, E-C -1, D-C -2, D-C -1, E-A 4, C-E -1, B-E -2", "-7.0 no"},
    {"A-B 1, B-A 0, A-B 3, B-A 1, B-A -2", "-2.0 yes"},
    {"B-A 0, A-B 0, A-B 0, A-B -2, A-B 2", "-2.0 yes"},
    {"E-D 0, A-A 4, B-E 1, C-A -1, E-A 4", "4.0 yes"},
    {"A-B 0, B-A 2, B-A 2", "0.0 yes"},
    {"A-B 1, A-B -2, A-B -1, A-B 4, A-B 4", "-2.0 yes"},
};

// The tree's edges are not compared, only its weight and whether another tree ties with it.
TEST(RandomGraphs, SpanningTreesAgreeWithBruteForce) {
  for (const TreeCase& t : kTrees) {
    const std::string got = answer("minimum_spanning_tree", std::string(R"({"edges": )") + quoted(t.edges) + "}");
    const std::string expected = t.expected;
    if (expected == "not connected") {
      EXPECT_NE(got.find("not connected"), std::string::npos) << t.edges << " | " << got;
      continue;
    }
    const std::string unique = output_of(got, "tree_unique");
    // If either key is absent, output_of hands back the whole answer, so an unexpected refusal
    // can't equal the expected pair and fails here.
    EXPECT_EQ(output_of(got, "total_weight") + " " + unique.substr(1, unique.size() - 2), expected) << t.edges;
  }
}

// The number after each edge is its capacity, and edges carry flow only in the direction written.
struct FlowCase {
  const char* edges;
  const char* source;
  const char* target;
  double expected;
};
// The least cut decides the value. From D to E in the seventh row, D-A could carry 8, but E is
// entered by three edges of capacity 1, so the flow is 3.0: one unit by A-E and two by A-B, which
// split at B. Parallel edges add up: in the first row A-C 4 and A-C 6 make 10.0. A target that
// can't be reached is no refusal here but a flow of 0.0.
const FlowCase kFlows[] = {
    {"A-C 4, C-B 9, B-A 3, C-A 4, B-C 0, C-A 2, A-C 6, B-A 2, B-C 8", "A", "C", 10.0},
    {"C-D 6, E-C 8, E-C 1, E-C 9, G-B 0, G-D 4, D-C 5, A-F 4, B-C 1, A-C 9, E-G 7, E-D 4, D-F 3, B-C 9, G-A 2, F-C 0, "
     "A-G 0, B-E 6, E-B 3, E-C 4, C-F 5",
     "A", "E", 0.0},
    {"D-F 0, E-A 4, E-C 4, C-F 0, E-F 9, B-F 5, E-D 7, B-E 1, B-A 1, F-C 1, C-F 3, D-B 2", "E", "F", 14.0},
    {"C-F 4, B-B 4, C-E 1, A-C 9, F-C 8, A-B 7, B-A 2, B-C 5", "A", "E", 1.0},
    {"C-B 4, B-A 5, A-B 5, B-B 0, B-A 7, A-C 1, A-B 5, B-C 8, C-A 4", "A", "B", 11.0},
    {"B-C 7, D-B 7, D-B 8, C-A 9, D-A 5, D-A 3, B-C 8, A-B 8, C-A 6, D-C 0", "B", "C", 15.0},
    {"A-B 3, E-D 7, A-A 7, A-E 1, B-E 1, D-A 8, B-C 7, C-E 1, E-B 6", "D", "E", 3.0},
    {"D-E 9, D-A 0, E-D 5, E-C 3, D-B 8, A-A 1, D-B 8, A-E 5, A-F 7, F-A 7, F-A 7, C-E 0, C-D 8, B-E 2, D-F 5, B-F 6",
     "D", "F", 11.0},
    {"E-E 6, C-D 8, B-C 8, D-B 8, D-B 0, B-C 8, C-D 6", "E", "B", 0.0},
    {"D-B 3, B-B 2, A-B 5, D-B 0, C-D 5, C-C 5", "A", "D", 0.0},
    {"B-C 4, D-B 3, A-B 2, D-C 8", "C", "A", 0.0},
    {"C-A 5, B-A 9, D-A 6, E-D 4, A-C 7, D-C 9, D-A 4, C-E 7, D-B 4", "B", "E", 7.0},
    {"C-A 9, C-B 1, C-B 1, C-A 0, A-C 1, C-B 2, A-B 6", "A", "B", 7.0},
    {"B-F 0, B-A 4, A-E 4, E-C 6, B-E 6, B-A 2, A-D 4, F-A 4, A-C 5, E-A 8, E-D 4, A-E 3, E-B 8, A-D 0", "B", "C",
     11.0},
    {"B-A 9, B-C 7, B-C 8, B-C 8, C-B 4, C-A 9, B-A 9, B-A 2, A-C 6", "A", "C", 6.0},
    {"A-F 9, G-E 0, D-E 9, A-E 9, B-E 8, F-C 3, E-F 5, E-B 0, G-B 9, A-B 5, C-E 9, D-A 8, E-B 9, A-F 1, E-F 4, E-D 0",
     "A", "D", 0.0},
    {"B-A 9, E-C 0, C-A 1, A-G 4, A-F 7, A-A 4, A-F 3, G-E 3, F-C 6, E-B 3, E-D 7, G-B 5, B-G 0, B-F 2, E-B 0, A-B 5, "
     "E-D 8, B-F 3, C-F 8",
     "C", "F", 9.0},
    {"C-D 9, F-B 9, D-B 5, D-B 9, F-C 3, B-D 8, B-C 9, B-F 2, D-E 3, B-D 8, E-A 6, B-C 3, A-E 2, A-B 9, D-E 3, D-B 2, "
     "C-A 5, F-A 0",
     "B", "D", 25.0},
    {"A-E 8, E-D 8, D-C 8, B-C 2, A-B 1, B-B 2", "A", "D", 8.0},
    {"C-A 1, E-F 9, G-F 4, E-A 4, C-G 7, C-E 0, A-D 8, A-F 3", "F", "C", 0.0},
    {"A-C 9, A-A 2, A-B 4, A-B 7, C-A 9, C-A 6, C-A 8", "C", "A", 23.0},
    {"B-A 0, B-C 4, B-A 6, C-B 0, B-C 0, C-A 1", "C", "A", 1.0},
    {"B-G 8, C-A 1, A-F 4, C-G 8, C-D 9, G-E 5, G-B 7, G-C 5, F-D 6, C-B 2, E-F 1, A-E 0, G-E 3, E-G 9, F-G 7, D-B 6, "
     "C-G 1, D-E 7, F-D 6, B-E 9",
     "G", "A", 1.0},
    {"A-D 0, A-C 1, A-B 2, C-D 5, C-B 7, C-A 6, A-C 3, D-A 9, C-A 9", "B", "C", 0.0},
    {"E-A 8, D-E 1, E-D 4, A-D 3, C-A 3, C-B 6, B-D 2, E-D 5, D-C 5, E-A 8, B-C 2, C-E 2, B-A 7, C-B 5", "A", "E", 3.0},
    {"B-A 2, D-E 2, A-E 0, C-A 8, D-A 6, B-E 3, E-D 7", "D", "B", 0.0},
    {"G-G 6, E-C 8, E-F 8, D-A 4, C-E 1, F-A 0, G-D 9, C-E 0, C-B 4, E-F 5, F-G 0, B-E 4, C-B 5, C-D 6, B-F 4, D-E 8, "
     "A-E 6, B-G 3, F-B 7, G-A 2, B-E 5",
     "G", "E", 11.0},
    {"C-B 8, C-D 0, D-C 3, A-B 5, C-B 4, D-C 5, D-B 2, B-A 5, C-A 8, D-B 5, B-D 9", "D", "B", 15.0},
    {"D-A 4, D-E 7, C-E 2, B-D 9, D-E 9, C-B 7", "E", "C", 0.0},
    {"B-B 8, A-C 3, C-A 0, B-C 5", "B", "C", 5.0},
};

TEST(RandomGraphs, MaximumFlowsAgreeWithTheReference) {
  for (const FlowCase& t : kFlows) {
    const std::string got = answer("max_flow", std::string(R"({"edges": )") + quoted(t.edges) + R"(, "source": )" +
                                                   quoted(t.source) + R"(, "target": )" + quoted(t.target) + "}");
    // Only the value is checked, as the same maximum can often be spread over the edges in
    // different ways. float_repr gives the number in the form the answer line has to show, such as
    // 10.0.
    EXPECT_EQ(output_of(got, "max_flow"), float_repr(t.expected)) << t.edges << " | " << got;
  }
}

// Shared by two tables: expected is a total weight in kMatchings and a count of pairs in
// kBipartite, whose edges carry no weight.
struct MatchingCase {
  const char* edges;
  double expected;
};
// A node may stay unmatched, so negative edges are simply left out. In the row with C-H -3, the
// best is B-C 7 with D-E 1 or with D-G 1, 8.0 either way, and H stays alone. Of parallel edges the
// heaviest counts: A-B -2, B-A 4, B-A 8 and B-A 6 give 8.0.
const MatchingCase kMatchings[] = {
    {"B-A 3, A-G 3", 3.0},
    {"B-H 8, G-F 5, D-C 9, H-C 9, B-C 8, F-E -3, B-H 2, C-G 2, D-E -3", 22.0},
    {"A-B -2, B-A 4, B-A 8, B-A 6", 8.0},
    {"B-A 2, C-B 7, C-A 9, B-C 4, A-C 2, C-A 5", 9.0},
    {"C-A 9, B-C 7, C-B -3, C-A 7, B-C 6, A-B 3", 9.0},
    {"C-D 5, D-C -2, B-D 1, A-C 0, A-C 3, B-A 8, B-D 1", 13.0},
    {"D-C 7, C-A 0", 7.0},
    {"E-B -2, E-B -3, D-B 1, D-E 4", 4.0},
    {"F-B 6, B-E 3", 6.0},
    {"A-C 2, A-C -1", 2.0},
    {"B-G 4, A-G 7, F-G -1, G-F -3, F-H 2, H-C -1, E-A 3, E-G 7, A-E -2, C-A 8, E-D 1, A-G 8, F-H 3", 18.0},
    {"A-B 0, D-B 9, B-E -3, D-A 0, E-D 0, A-B 2, B-E 2, B-D -1, C-E 8, B-A 2", 17.0},
    {"A-D 4, A-B 1, A-D 6, A-B 1", 6.0},
    {"B-A 4, A-B -1, B-A 9, B-A 2", 9.0},
    {"C-D 0, B-F -3, C-C 5, D-A 2, C-C 9, E-B -3, D-C 8, C-A 6, C-F 6, E-F 8, F-B 2, A-E -2", 16.0},
    {"D-E 1, D-G 1, C-H -3, B-C 7, F-D -1, G-C 6", 8.0},
    {"D-B 1, D-C 1, A-C 7, B-A 6", 8.0},
    {"A-B 4, C-D 0, B-D 2", 4.0},
    {"B-A 4", 4.0},
    {"B-A -3, B-B 0, A-B 3, B-A -1", 3.0},
    {"C-F 6, B-E 0, B-C 7, D-F 0, F-B 1, A-C -3", 7.0},
    {"D-C 5, D-B 5", 5.0},
    {"F-G 0, A-A 7, E-A 4, E-B 0, A-C 5, B-E 6, F-C -3, B-G 3, E-F 9, G-F 2, D-B 8, A-C 3, D-F 1, E-B 7", 22.0},
    {"A-B 3, A-B 3, A-B 3, A-B 3", 3.0},
    {"B-C 2, D-C 8, D-C 9, B-D 4, D-A 0", 9.0},
    {"B-A 9, B-A -2", 9.0},
    {"A-F -1, D-F 8, E-F 3, F-D 7, C-E -3, F-B 8, C-D 3, D-C 8", 16.0},
    {"F-C 8, E-D -3, B-F 9, A-E 3, F-E 5, E-F 4, E-D 4, A-D 7, B-C 7, D-D 4", 19.0},
    {"B-D 7, E-A 1, A-C 1, C-A -1", 8.0},
    {"A-F 0, C-H 1, D-E 3, C-H 3, H-B -2, D-G 1, H-G 0", 6.0},
};

// The chosen pairs are not compared, since two matchings can share the greatest weight.
TEST(RandomGraphs, WeightedMatchingsAgreeWithBruteForce) {
  for (const MatchingCase& t : kMatchings) {
    const std::string got = answer("max_weight_matching", std::string(R"({"edges": )") + quoted(t.edges) + "}");
    EXPECT_EQ(output_of(got, "max_weight"), float_repr(t.expected)) << t.edges << " | " << got;
  }
}

// Each edge joins an L name to an R name. In the sixth row L1 can take R0 or R1 but L0 only R0, so
// 2.0 needs L1 to give R0 up; a matching that settled for L1-R0 would stop at 1. Repeated edges
// add nothing: L0-R2 twice is still one pair.
const MatchingCase kBipartite[] = {
    {"L0-R0, L3-R0", 1.0},
    {"L0-R2, L0-R2", 1.0},
    {"L0-R1", 1.0},
    {"L0-R3, L0-R3, L0-R3, L0-R1", 1.0},
    {"L0-R0, L1-R1, L2-R3, L2-R3, L0-R2, L0-R2, L2-R0, L1-R1, L0-R3", 3.0},
    {"L0-R0, L1-R0, L0-R0, L1-R1", 2.0},
    {"L0-R1, L2-R4", 2.0},
    {"L1-R0, L1-R0", 1.0},
    {"L0-R1", 1.0},
    {"L2-R2, L3-R0, L0-R0, L1-R0, L2-R2, L0-R2, L1-R1, L2-R0, L3-R1", 3.0},
    {"L1-R0", 1.0},
    {"L1-R0, L3-R0, L1-R1, L4-R1, L4-R1, L2-R2, L4-R2, L2-R0, L0-R2, L3-R2, L4-R1, L0-R0, L4-R0, L1-R2, L0-R0", 3.0},
    {"L0-R0, L0-R0", 1.0},
    {"L1-R1", 1.0},
    {"L1-R0, L4-R0, L4-R0, L1-R0", 1.0},
    {"L3-R0, L3-R0, L0-R0, L4-R0", 1.0},
    {"L4-R0, L3-R0, L5-R0, L4-R0, L4-R0, L1-R0", 1.0},
    {"L4-R0, L3-R0, L3-R0, L1-R0", 1.0},
    {"L0-R2, L0-R4, L0-R1, L0-R4", 1.0},
    {"L1-R0, L3-R0", 1.0},
    {"L2-R0", 1.0},
    {"L1-R1, L3-R4, L0-R0, L3-R4, L1-R0, L1-R5, L3-R3, L2-R5, L3-R3, L2-R1, L1-R2, L2-R3, L3-R1, L3-R5, L3-R3, L3-R1, "
     "L3-R3, L1-R5, L1-R3, L3-R1, L3-R0, L2-R3, L1-R1",
     4.0},
    {"L0-R0, L0-R0, L1-R2", 2.0},
    {"L0-R0", 1.0},
    {"L1-R1, L0-R4, L0-R0, L0-R1, L0-R0, L0-R0, L0-R4, L1-R1, L1-R1", 2.0},
    {"L0-R0, L2-R5, L2-R5", 2.0},
    {"L0-R1, L0-R1", 1.0},
    {"L0-R2", 1.0},
    {"L3-R1", 1.0},
    {"L2-R0", 1.0},
};

TEST(RandomGraphs, BipartiteMatchingsAgreeWithTheReference) {
  for (const MatchingCase& t : kBipartite) {
    const std::string got = answer("bipartite_matching", std::string(R"({"edges": )") + quoted(t.edges) + "}");
    // The size is a whole number, yet the answer is expected to print it as a float, so it goes
    // through float_repr as the weights do.
    EXPECT_EQ(output_of(got, "max_matching"), float_repr(t.expected)) << t.edges << " | " << got;
  }
}

struct TourCase {
  // A JSON matrix as text, put into the request without quoted so that it arrives as an array and
  // not as a string.
  const char* D;
  double expected;
};
// Row i, column j is the cost of going from i to j, and the two directions may differ. In the
// second matrix the tour 0-1-2-0 costs 2 + 4 + 19 = 25, and the reverse 14 + 16 + 17 = 47. Entries
// may be negative, and so may a tour: the first matrix gives 0-2-3-1-4-0, -2 - 2 + 5 - 2 - 2 = -3.
// With two nodes the tour is there and back, 19 + 7 = 26.
const TourCase kTours[] = {
    {"[[0, 20, -2, -1, 1], [10, 0, 7, 3, -2], [14, 9, 0, -2, 10], [2, 5, 3, 0, -1], [-2, 14, 8, 15, 0]]", -3.0},
    {"[[0, 2, 14], [17, 0, 4], [19, 16, 0]]", 25.0},
    {"[[0, 4, 12, 11], [7, 0, 0, 17], [17, 0, 0, 11], [17, -2, 15, 0]]", 26.0},
    {"[[0, 19], [7, 0]]", 26.0},
    {"[[0, 19, 7, 20, 17], [6, 0, 17, -2, 8], [20, 16, 0, 9, 0], [-2, 20, 10, 0, 14], [12, 18, 11, 6, 0]]", 21.0},
    {"[[0, 7, 11, 11, -2, 11], [2, 0, 11, 4, 0, 12], [0, 5, 0, 6, 6, 13], [-2, 13, 10, 0, 6, 15], [-2, 5, 14, 17, 0, "
     "8], [14, 17, 15, 16, 5, 0]]",
     28.0},
    {"[[0, 5, 3, 3, 2], [12, 0, 16, 19, 0], [-1, 12, 0, 9, 2], [9, 9, 0, 0, 3], [1, 18, 10, 8, 0]]", 12.0},
    {"[[0, 8, -2, 1], [-1, 0, 20, 19], [14, 2, 0, 11], [10, 15, 11, 0]]", 13.0},
    {"[[0, 6, 11, 2, 18, 9], [18, 0, 13, 17, 14, 5], [14, 3, 0, 20, 3, -1], [10, 8, 15, 0, 15, 18], [20, 5, 16, 8, 0, "
     "13], [18, 7, 17, -1, 10, 0]]",
     33.0},
    {"[[0, 12, 13, 13, 5], [1, 0, 12, 0, 11], [18, 0, 0, 4, 18], [15, 8, 14, 0, 18], [3, 5, 1, 2, 0]]", 19.0},
    {"[[0, 18, 18], [15, 0, 6], [2, -1, 0]]", 26.0},
    {"[[0, 18, 15, 12], [17, 0, 17, 6], [-1, 16, 0, 20], [4, -2, -1, 0]]", 22.0},
    {"[[0, 15, 7], [-2, 0, 20], [8, 20, 0]]", 25.0},
    {"[[0, 17, 0, 9, 15], [15, 0, 20, 17, 4], [-1, 5, 0, 14, 15], [20, 6, 17, 0, 8], [1, 14, 2, 13, 0]]", 20.0},
    {"[[0, -2, 6], [6, 0, 11], [4, -2, 0]]", 10.0},
    {"[[0, -1, 6, 7, 13, 11, 20], [18, 0, 20, 10, 10, 15, -1], [1, 9, 0, 6, 12, 20, 7], [5, 13, 5, 0, 6, 4, -1], [4, "
     "8, 7, -1, 0, 9, 8], [15, 13, 16, 4, 13, 0, 7], [10, 7, -1, -1, 7, 8, 0]]",
     19.0},
    {"[[0, 4, 4, 16, -1, 14, 2], [11, 0, -2, 17, 5, 20, 12], [-2, 15, 0, -1, 9, 15, 3], [8, 12, 2, 0, 7, 9, 14], [11, "
     "8, 7, 17, 0, 6, 14], [12, 9, 8, 18, 4, 0, 8], [17, 11, 16, -1, -1, 6, 0]]",
     18.0},
    {"[[0, -1, 18, 2, 8, 7, 16], [0, 0, 5, 15, 0, 6, 12], [12, 6, 0, 18, 14, 7, 18], [16, 12, 15, 0, 0, 11, 10], [15, "
     "6, 7, -1, 0, 0, 6], [8, 7, 1, -2, -1, 0, 12], [14, 2, 5, 14, 16, 14, 0]]",
     22.0},
    {"[[0, 15, 6, 8, 9, 15, 13], [17, 0, 3, 10, -1, 4, 17], [7, 15, 0, 16, 8, 9, 17], [-1, 15, 18, 0, 15, 10, -2], [4, "
     "3, 8, 15, 0, -1, 16], [-1, 2, 17, 11, 5, 0, 3], [-1, 13, 1, 14, 8, 18, 0]]",
     19.0},
    {"[[0, 11, 10, 8, -2, 4], [18, 0, -2, 19, 18, -2], [20, 20, 0, 19, 3, 8], [7, -1, 1, 0, 3, 13], [13, 12, 11, 14, "
     "0, -2], [2, 6, 14, 17, -2, 0]]",
     8.0},
};

// Only the length is compared, so any order of the nodes that reaches it would do.
TEST(RandomGraphs, ToursAgreeWithEveryPermutation) {
  for (const TourCase& t : kTours) {
    const std::string got = answer("traveling_salesman", std::string(R"({"D": )") + t.D + "}");
    EXPECT_EQ(output_of(got, "min_tour_length"), float_repr(t.expected)) << t.D << " | " << got;
  }
}

}  // namespace
}  // namespace tarnek
