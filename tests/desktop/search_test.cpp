/*
 * Checks the search behind the capability list: when the ranking is asked, when the memo answers
 * instead, and how the ranking's JSON hits become sorted rows. The fixture passes its memo and
 * fake_hits to search_capabilities, and the fake logs each call in a global, so the length of that
 * log shows whether the memo was used. The row tests call rows_from_hits and make_cap_row
 * directly, and some of them depend on the real optimization catalogue.
 */
#include "desktop/search.h"

#include <gtest/gtest.h>

#include "model/description.h"

namespace tarnek {
namespace {

// A fake ranking: the hits text it returns and the searches it was asked.
std::string hits_text = "[]";
// Text and limit of each call in call order, so a search answered by the memo leaves no entry.
std::vector<std::pair<std::string, std::size_t>> asked;
std::string fake_hits(std::string_view text, std::size_t limit) {
  asked.emplace_back(std::string(text), limit);
  return hits_text;
}

std::vector<std::string> keys(const std::vector<CapRow>& rows) {
  std::vector<std::string> out;
  for (const CapRow& r : rows) out.push_back(r.key);
  return out;
}

// GoogleTest builds a new fixture object for each test, so the memo starts empty. The globals
// outlive it and are reset in SetUp.
class CapabilitySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    hits_text = R"([{"key":"eoq","name":"EOQ","kind":"procedure","topic":"T","score":2.5,"snippet":""}])";
    asked.clear();
  }
  std::vector<CapRow> search(std::string_view text, std::size_t limit) {
    return search_capabilities(text, limit, memo, fake_hits);
  }
  SearchMemo memo;
};

TEST_F(CapabilitySearch, BlankTextsAskNothing) {
  // Empty, ASCII blank and Unicode blank texts are turned away before the ranking is called.
  for (const char* text : {"", "   ", "\t\n", "\u2003 "}) EXPECT_TRUE(search(text, 60).empty()) << text;
  EXPECT_TRUE(asked.empty());
}

TEST_F(CapabilitySearch, TheMemoHoldsOneSearchByItsLeftTrimmedText) {
  EXPECT_EQ(keys(search("order", 60)), std::vector<std::string>{"eoq"});
  EXPECT_EQ(keys(search("  order", 60)), std::vector<std::string>{"eoq"});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "order");
  search("order ", 60);  // a finished word is another search
  search("order ", 60);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].first, "order ");
  // The memo holds one search, so "order " has pushed "order" out and it is asked again. The limit
  // belongs to the search too: going to 6 and back to 60 asks twice more, which makes 2 + 3 = 5
  // calls.
  search("order", 60);
  search("order", 6);
  search("order", 60);
  EXPECT_EQ(asked.size(), 5u);
}

TEST_F(CapabilitySearch, UnreadableAnswersGiveNoRowsAndAreRemembered) {
  // Three kinds of unusable answer: no JSON at all, an object in place of the list, and a list
  // whose entries are not objects.
  for (const char* text : {"not json", R"({"key":"eoq"})", "[1, 2]"}) {
    hits_text = text;
    // The answer doubles as the search text, so each round is a new search. The repeat on the next
    // line must come from the memo, which leaves three calls for six searches.
    EXPECT_TRUE(search(text, 60).empty()) << text;
    EXPECT_TRUE(search(text, 60).empty()) << text;
  }
  EXPECT_EQ(asked.size(), 3u);
}

TEST(CapabilityRows, OrderedByScoreThenKeyAndCutToTheLimit) {
  // The two entries without a string key are dropped in spite of their score of 9. Scores that are
  // null, text, absent or too large for a double rank together between 1.5 and -1, in key order:
  // big, none, nul, str.
  const std::string hits = R"([{"key":"zz","score":1.5},{"key":"aa","score":1.5},{"key":"nul","score":null},)"
                           R"({"key":"top","score":3},{"score":9},{"key":7,"score":9},{"key":"neg","score":-1},)"
                           R"({"key":"big","score":1e400},{"key":"str","score":"5"},{"key":"none"}])";
  EXPECT_EQ(keys(rows_from_hits(hits, 60)),
            (std::vector<std::string>{"top", "aa", "zz", "big", "none", "nul", "str", "neg"}));
  // The cut comes after the sort. The first two hits as written are zz and aa, yet top and aa
  // remain.
  EXPECT_EQ(keys(rows_from_hits(hits, 2)), (std::vector<std::string>{"top", "aa"}));
  EXPECT_EQ(rows_from_hits(hits, 60)[0].score, 3.0f);
}

TEST(CapabilityRows, NamesComeFromTheCatalogueWhenItListsTheKey) {
  struct Case {
    const char* key;
    const char* name;
    const char* topic;
    std::string want_name;
    std::string want_topic;
  };
  const IndexModel* catalogue = find_catalogue_model("optimization");
  ASSERT_NE(catalogue, nullptr);
  // The listed key and its expected name are taken from the catalogue itself, so the test survives
  // a change of its entries. Field 0 of a capability is its key and field 1 its name.
  const IndexTopic& first_topic = catalogue->topics.at(0);
  const auto& first_cap = first_topic.caps.at(0);
  const Case cases[] = {
      {first_cap[0].c_str(), "hit name", "hit topic", first_cap[1], first_topic.name},
      {"not_listed", "Hit name", "Hit topic", "Hit name", "Hit topic"},
      {"not_listed", "", "", "not_listed", ""},
  };
  for (const Case& c : cases) {
    const CapRow row = make_cap_row("optimization", c.key, c.name, c.topic, 0.5f);
    EXPECT_EQ(row.key, c.key);
    EXPECT_EQ(row.name, c.want_name);
    EXPECT_EQ(row.topic, c.want_topic);
    EXPECT_EQ(row.model_name, "Optimization");
    EXPECT_EQ(row.model_id, "optimization");
    EXPECT_EQ(row.score, 0.5f);
  }
  // The key is listed, but under another model. The lookup goes by model first, so the row falls
  // back to the model id and the key as names.
  const CapRow elsewhere = make_cap_row("chemistry", first_cap[0], "", "", 0.0f);
  EXPECT_EQ(elsewhere.model_name, "chemistry");
  EXPECT_EQ(elsewhere.name, first_cap[0]);
}

// Name, topic and score differ in the matching pair and do not count.
TEST(CapabilityRows, SameCapabilityMeansSameModelAndKey) {
  const CapRow a = make_cap_row("optimization", "eoq", "", "", 1.0f);
  EXPECT_TRUE(same_capability(a, make_cap_row("optimization", "eoq", "x", "y", 0.0f)));
  EXPECT_FALSE(same_capability(a, make_cap_row("other", "eoq", "", "", 1.0f)));
  EXPECT_FALSE(same_capability(a, make_cap_row("optimization", "epq", "", "", 1.0f)));
}

}  // namespace
}  // namespace tarnek
