// Capability search: word expansion (unfinished words, typing errors),
// scoring, the adjustments and the hits. Expected scores come from an
// independent computation of the same ranking in 32-bit floats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/search.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;
using test_support::json;
using test_support::pack_text;

// Checks capability search at three levels: whole searches through search_hits, the growth of one
// word into weighted terms through expand_word, and the ranking of ready-made terms through
// score_capabilities. The whole-search tests and the scoring test share one eight-entry index,
// built on the first call and kept for the run, while the expansion tests bring their own
// vocabularies. Scores are compared as exact text, so a changed entry in the pack can move
// expected values in several tests.
const QuestionIndex& index() {
  static const QuestionIndex i = build_question_index(fixture_pack(pack_text(R"([
    {"key": "queue_length", "name": "Queue length", "topic": "queueing", "keywords": ["waiting line"], "method": "Little's law on the M/M/1 queue", "templates": ["How long is the queue at rate 3?"], "questions": ["Find the queue length for arrival rate 2."], "inputs": [{"symbol": "lam", "meaning": "arrival rate"}, {"symbol": "mu", "meaning": "service rate"}], "outputs": [{"symbol": "Lq", "meaning": "mean queue length"}]},
    {"key": "linear_program", "name": "Linear program", "topic": "linear programming", "keywords": ["simplex", "optimization"], "method": "two-phase simplex", "inputs": [{"symbol": "c", "meaning": "objective coefficients"}]},
    {"key": "line_balancing", "name": "Line balancing", "topic": "scheduling", "keywords": ["assembly line"], "method": "ranked positional weights"},
    {"key": "li_ion_cell", "name": "Li ion cell", "keywords": ["theta method"], "method": "ohm law"},
    {"key": "twin_b", "name": "Twin model", "method": "same"},
    {"key": "twin_a", "name": "Twin model", "method": "same"},
    {"key": "long_method", "name": "Verbose thing", "method": "verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose a"},
    {"key": "exact_method", "name": "Exact thing", "method": "verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbose verbosee"}
  ])")));
  return i;
}

// "key=score" per hit.
std::string ranked(std::string_view text, std::size_t limit = 60) {
  std::string out;
  // The default limit of 60 is well above the eight entries, so no hit is cut unless a test asks
  // for it. The hits are joined in the order returned, which makes a wrong order fail as surely as
  // a wrong score.
  const JsonValue hits = json(search_hits(index(), text, limit));
  for (const JsonValue& hit : hits.as_array())
    out += (out.empty() ? "" : " ") + hit.find("key")->as_string() + "=" + hit.find("score")->number_text();
  return out;
}

// A trailing space marks the last word as finished: "li " finds only the cell, while "li" also
// reaches "line" and "linear". That is why "cost the" finds "theta" but "the cost" finds nothing:
// a finished "the" is dropped, though queue_length's method contains it. Twelve words count:
// "queu" as the twelfth still scores, "queue" as the thirteenth does not. Equal scores are ordered
// by key, so twin_a comes before twin_b although the pack lists twin_b first.
TEST(SearchHits, RanksAsTheReferenceDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {"the of ", ""},
      {"queu", "queue_length=11.746"},
      {"queu ", "queue_length=10.202"},
      {"qeue", "queue_length=6.688"},
      {"qeueu", ""},
      {"lin", "linear_program=11.746 line_balancing=9.747 queue_length=4.104"},
      {"lin ", "linear_program=10.202 line_balancing=8.556 queue_length=3.38"},
      {"li ", "li_ion_cell=11.122"},
      {"li", "li_ion_cell=11.122 linear_program=8.746 line_balancing=6.747 queue_length=4.104"},
      {"queue length", "queue_length=34.578"},
      {"Queue Length ", "queue_length=34.578"},
      {"line", "line_balancing=12.629 linear_program=11.746 queue_length=4.828"},
      {"simplx", "linear_program=4.285"},
      {"optimisation", "linear_program=4.285"},
      {"optimzaton", "linear_program=3.296"},
      {"twin", "twin_a=12.938 twin_b=12.938"},
      {"verbose", "long_method=12.938 exact_method=1.307"},
      {"cost the", "li_ion_cell=5.603"},
      {"queue the", "queue_length=12.289 li_ion_cell=5.603"},
      {"a b c d e f g h i j k queu", "queue_length=8.746 twin_b=7.69"},
      {"a b c d e f g h i j k l queue", "twin_b=7.69"},
      {"linear-program", "linear_program=24.578"},
      {"waiting-line", "queue_length=11.42 line_balancing=9.629 linear_program=7.202"},
      {"thing", "long_method=12.938 exact_method=12.629"},
      {"the cost", ""},
  };
  // The quotes in the failure message make trailing spaces visible, the sole difference between
  // some cases.
  for (const auto& [text, hits] : cases) EXPECT_EQ(ranked(text), hits) << '"' << text << '"';
}

TEST(SearchHits, LimitAndMemberOrder) {
  // A limit of zero means no hits, not an unlimited search.
  EXPECT_EQ(search_hits(index(), "lin", 0), "[]");
  EXPECT_EQ(ranked("lin", 2), "linear_program=11.746 line_balancing=9.747");
  // Compared as raw text because ranked() parses the JSON and would not notice a change in member
  // order. The template wins the snippet although the method also contains "queue".
  EXPECT_EQ(search_hits(index(), "queu", 1),
            R"([{"key":"queue_length","name":"Queue length","kind":"procedure","topic":"queueing","score":11.746,)"
            R"("snippet":"How long is the queue at rate 3?"}])");
  // An entry without a topic is reported under "other".
  EXPECT_EQ(search_hits(index(), "Li ion", 1),
            R"([{"key":"li_ion_cell","name":"Li ion cell","kind":"procedure","topic":"other","score":25.244,)"
            R"("snippet":"ohm law"}])");
}

TEST(SearchHits, SnippetIsTheFirstTextWithAQueryWordCutAt160Characters) {
  // Both methods are plain ASCII, so bytes equal characters up to the ellipsis. The first is
  // twenty times "verbose " (160) plus "a", one character too long; the second is nineteen times
  // that (152) plus "verbosee", exactly 160, and stays whole.
  const JsonValue hits = json(search_hits(index(), "verbose", 2));
  // These references may point into the parsed document, so hits has to stay a named local that
  // outlives them.
  const std::string& cut = hits.as_array()[0].find("snippet")->as_string();
  const std::string& whole = hits.as_array()[1].find("snippet")->as_string();
  EXPECT_EQ(cut.substr(cut.size() - 6), "se \u2026");  // 160 characters and the ellipsis
  // The ellipsis takes three bytes in UTF-8, and the space before it is kept.
  EXPECT_EQ(cut.size(), 160u + 3u);
  EXPECT_EQ(whole.size(), 160u);
  EXPECT_EQ(whole.substr(152), "verbosee");
  // A query word in the questions picks the question; none picks the method.
  EXPECT_EQ(json(search_hits(index(), "arrival", 1)).as_array()[0].find("snippet")->as_string(),
            "Find the queue length for arrival rate 2.");
  // "mean" occurs in this entry only in the meaning of its output, so the entry is found without
  // any question or template to show.
  EXPECT_EQ(json(search_hits(index(), "mean", 1)).as_array()[0].find("snippet")->as_string(),
            "Little's law on the M/M/1 queue");
}

// An exact term weighs 1.00, a longer term starting with the word 0.85 if the word is unfinished
// and 0.70 if finished, one typing error 0.65 and two 0.50. Heavier terms come first.
TEST(ExpandWord, UnfinishedWordsAndTypingErrors) {
  const std::vector<std::string> vocabulary = {"li", "line", "linear", "optimization", "queue", "queues", "quay"};
  const auto expanded = [&](std::string_view word, bool prefix) {
    std::string out;
    for (const WeightedTerm& t : expand_word(vocabulary, word, prefix)) {
      // Two decimals hide float rounding in the weights. The buffer fits the longest term here;
      // snprintf would cut a much longer one.
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s%s=%.2f", out.empty() ? "" : " ", t.term.c_str(), t.weight);
      out += buf;
    }
    return out;
  };
  EXPECT_EQ(expanded("lin", true), "line=0.85 linear=0.85");
  EXPECT_EQ(expanded("lin", false), "line=0.70 linear=0.70");
  EXPECT_EQ(expanded("li", false), "li=1.00");
  EXPECT_EQ(expanded("li", true), "li=1.00 line=0.85 linear=0.85");
  // A single letter is not completed, or it would pull in much of the vocabulary.
  EXPECT_EQ(expanded("l", true), "");
  EXPECT_EQ(expanded("queu", true), "queue=0.85 queues=0.85");
  EXPECT_EQ(expanded("queu", false), "queue=0.70 queues=0.70");
  // Two swapped neighbours count as one error.
  EXPECT_EQ(expanded("qeue", false), "queue=0.65");
  // Two errors are too many for a word this short, yet the ten letters of "optimzaton" are allowed
  // two.
  EXPECT_EQ(expanded("qeueu", false), "");
  EXPECT_EQ(expanded("queue", false), "queue=1.00 queues=0.70");
  EXPECT_EQ(expanded("quey", false), "quay=0.65");  // two edits from queue
  EXPECT_EQ(expanded("optimisation", false), "optimization=0.65");
  EXPECT_EQ(expanded("optimzaton", false), "optimization=0.50");
  // Three letters are missing, beyond what even a long word is allowed.
  EXPECT_EQ(expanded("optmzaton", false), "");
  EXPECT_EQ(expanded("", true), "");
  EXPECT_TRUE(expand_word({}, "queue", true).empty());
}

TEST(ExpandWord, KeepsTheBestForty) {
  std::vector<std::string> vocabulary;
  // Starting at 100 keeps three digits in each number, so alphabetical and numeric order agree.
  for (int k = 0; k < 60; ++k) vocabulary.push_back("cost" + std::to_string(100 + k));
  vocabulary.push_back("cost");
  std::sort(vocabulary.begin(), vocabulary.end());
  const auto list = expand_word(vocabulary, "cost", false);
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(list[0].term, "cost");
  EXPECT_EQ(list[1].term, "cost100");
  // Of 61 candidates the exact "cost" takes the first place and the 39 others run from cost100 to
  // cost138.
  EXPECT_EQ(list[39].term, "cost138");
}

TEST(ScoreCapabilities, NothingForNoQueryOrNoEntry) {
  EXPECT_TRUE(score_capabilities(index(), {}).empty());
  const QuestionIndex empty = build_question_index(fixture_pack(pack_text("[]")));
  // Each inner list holds the weighted terms of one query word, so this is a query of one word.
  const std::vector<ExpansionList> queries = {{{"queue", 1.0f}}};
  EXPECT_TRUE(score_capabilities(empty, queries).empty());
  // An exact query of the whole name earns the full name bonus of 4.
  const std::vector<ExpansionList> name = {{{"twin", 1.0f}}, {{"model", 1.0f}}};
  const auto scores = score_capabilities(index(), name);
  // Entries that match nothing are left out rather than returned with a score of zero.
  ASSERT_EQ(scores.size(), 2u);
  // A score carries a position in entries, so the key is looked up there instead of assuming the
  // pack's order.
  EXPECT_EQ(index().entries[scores[0].index].key, "twin_a");
  EXPECT_EQ(index().entries[scores[1].index].key, "twin_b");
  EXPECT_EQ(scores[0].score, scores[1].score);
}

}  // namespace
}  // namespace tarnek
