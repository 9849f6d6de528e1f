// Clauses and phrases: noun phrases, context words around a value, context
// scores and the margin-guarded pairing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ask/phrases.h"

namespace tarnek {
namespace {

// Joins the words with single blanks. The separator depends on whether the output is still empty,
// so no blank leads or trails, and an empty list gives an empty string. That is why a missing
// qualifier shows as nothing after the bar in the expected texts.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Runs the tokenizer and noun_phrase on a text and writes the result as "head | qualifier", so one
// string checks both parts. The start and end are token indexes, not bytes. The default end of
// 1000 lies far past the last token of these short texts, so noun_phrase has to stop at the tokens
// it has.
std::string phrase(std::string_view text, std::size_t start = 0, std::size_t end = 1000) {
  const auto tokens = tokenize_text(text);
  const NounPhrase np = noun_phrase(tokens, start, end);
  return joined(np.head) + " | " + joined(np.qualifier);
}

// Each row pins one rule for where a head begins, where it ends and when a qualifier follows. In
// "the total cost of the items" the words "the total" are passed over, "cost" is the head, "of"
// opens the qualifier and its article is dropped. Together the two long letter rows fix the head's
// cap at eight words: b to i fill it, and the word after them is "j", not "of", so no qualifier is
// read.
TEST(NounPhrase, HeadAndQualifier) {
  const std::pair<const char*, const char*> cases[] = {
      {"the total cost of the items", "cost | items"},
      {"5 % of the value of the box", "of the value | box"},
      {"expected waiting time", "waiting time | "},
      {"the cost's share for each item and more", "costs share | item"},
      {"a b c d e f g h i j of k", "b c d e f g h i | "},  // the qualifier test looks at the ninth word
      {"a b c d e f g h of x y", "b c d e f g h | x y"},
      {"of the machine", "of the machine | "},  // only lead words are passed before the head
      {"the = cost", " | "},                    // a symbol before the head stops
      {"cost, of x", "cost | "},
      {"mean time in a queue with two servers", "mean time | queue"},
      {"the ratio of a to b", "ratio | "},                           // "a" is passed over, "to" breaks the qualifier
      {"value of x for all u v w y z q r", "of x | all u v w y z"},  // at most 6 qualifier words
  };
  // The expected side is a char pointer and the other a std::string, so the texts are compared and
  // not the addresses. The streamed text names the failing row, and the loop goes on to the next
  // row after a failure.
  for (const auto& [text, expected] : cases) EXPECT_EQ(phrase(text), expected) << text;
  // The text has four tokens, so index 4 is the first one past the end. The result must be empty
  // in both parts, with no read beyond the tokens, although the end of 9 lies further out still.
  EXPECT_EQ(phrase("the cost of x", 4, 9), " | ");  // start past the end
  // The end is exclusive: the window 1 to 2 holds just "cost". The "of x" behind it lies outside
  // the window and must not become the qualifier.
  EXPECT_EQ(phrase("the cost of x", 1, 2), "cost | ");
}

// Lists the context words of the token at a position as "word:weight", in the order context_words
// returns them, so the tests check order as well as weights. The position counts tokens, and a
// comma or colon is a token of its own: in "cost, 5 units" the 5 stands at position 2.
std::string context(std::string_view text, std::size_t position, std::size_t span = 0) {
  const auto tokens = tokenize_text(text);
  std::string out;
  for (const ContextWord& w : context_words(tokens, position, span)) {
    char buf[64];
    // One decimal is enough to tell the weights 0.5, 0.8, 1.0 and 1.5 apart and hides the rounding
    // of a float such as 0.8. The size given to snprintf means a long word would be cut short
    // instead of running over the buffer.
    std::snprintf(buf, sizeof buf, "%s%s:%.1f", out.empty() ? "" : " ", w.word.c_str(), w.weight);
    out += buf;
  }
  return out;
}

// The backward words come first, nearest first, then the forward ones. Backward, the two nearest
// places weigh 1.0 and places three to six weigh 0.8. Forward, the word right after the value
// weighs 1.5, places two and three weigh 0.5, and the walk ends there. Plural words are expected
// in the singular, as "units" gives "unit".
TEST(ContextWords, BackwardThenForwardWithDistanceWeights) {
  // Backward from 1200, "is" takes place one, "demand" place two at 1.0 and "annual" place three
  // at 0.8. Forward, "units" takes place one at 1.5, "per" place two, and "year" place three at
  // 0.5.
  EXPECT_EQ(context("the annual demand is 1200 units per year", 4),
            "demand:1.0 annual:0.8 unit:1.5 year:0.5");  // stop words count but give nothing
  // At position 0 there is nothing to walk back over, so the forward word stands alone.
  EXPECT_EQ(context("5 units", 0), "unit:1.5");
  EXPECT_EQ(context("cost, 5 units", 2), "unit:1.5");  // a comma before stops the backward walk
  EXPECT_EQ(context("cost: 5", 2), "cost:1.0");        // a colon is passed over
  // The hyphenated word takes one place in the walk but gives both its parts, each with the full
  // weight of that place. It stands second from the value, hence 1.0 twice; counted as two places,
  // "well" would fall to 0.8.
  EXPECT_EQ(context("a well-known cost 5", 3), "cost:1.0 well:1.0 known:1.0");
  // The walk back ends at "and", so "rate", which belongs to the 3, is not credited to the 5.
  EXPECT_EQ(context("rate 3 and 5 units", 3), "unit:1.5");  // "and" stops
  // The 3 next to the value ends the backward walk at once. Without this rule "rate" would stand
  // two places back and score 1.0 for the wrong number.
  EXPECT_EQ(context("rate 3 5 units", 2), "unit:1.5");      // a number stops
  // Seven words stand before the value and six are taken: "u", the seventh place back, is out of
  // reach.
  EXPECT_EQ(context("u v w x y z q 7", 7), "q:1.0 z:1.0 y:0.8 x:0.8 w:0.8 v:0.8");
  // The span moves the start of the forward walk past the unit "m/s", so "speed" counts as the
  // nearest word and gets 1.5. The word "sign" is fourth after the unit and beyond the reach of
  // three.
  EXPECT_EQ(context("7 m/s speed limit road sign", 0, 3), "speed:1.5 limit:0.5 road:0.5");
  // Stop words use up places on both sides: "of" pushes "holding" to place three and 0.8, and "per
  // unit per" fills the three forward places, so "year" is not reached.
  EXPECT_EQ(context("holding cost of 3 per unit per year.", 3), "cost:1.0 holding:0.8 unit:0.5");
}

// The score is the sum, over the context words found in the set, of the word's context weight
// times its rarity weight.
TEST(ContextScore, EachWordOnceWeightedByRarity) {
  // "cost" stands twice with different weights. The expected sums use 1.0, so the first entry
  // counts and the larger 1.5 that follows does not replace it.
  const std::vector<ContextWord> ctx = {{"cost", 1.0f}, {"order", 0.8f}, {"cost", 1.5f}, {"rare", 0.5f}};
  const WordSet set = {"cost", "order", "rare"};
  // With no rarity weights every factor is 1, which gives 1.0 + 0.8 + 0.5 = 2.3. The comparison is
  // exact, so the expected terms are floats added in the order of the context list.
  EXPECT_EQ(context_score(ctx, set, {}), 1.0f + 0.8f + 0.5f);
  // One weight below the floor, one above it, and one that is not a number. The last must not
  // spread into the sum, since a single NaN term would make the whole score NaN.
  const WordWeights weights = {{"cost", 0.2f}, {"order", 2.0f}, {"rare", std::numeric_limits<float>::quiet_NaN()}};
  // The 0.2 of "cost" is raised to the floor of 0.5, "order" keeps its 2.0, and the NaN of "rare"
  // falls back to 0.5 too: 0.5 + 1.6 + 0.25 = 2.35.
  EXPECT_EQ(context_score(ctx, set, weights), 0.5f * 1.0f + 2.0f * 0.8f + 0.5f * 0.5f);
  // An empty context, an empty set and a set that shares no word with the context each give
  // exactly zero, whatever the weights.
  EXPECT_EQ(context_score({}, set, weights), 0.0f);
  EXPECT_EQ(context_score(ctx, {}, weights), 0.0f);
  EXPECT_EQ(context_score(ctx, {"other"}, weights), 0.0f);
}

// Writes an assignment as one line: the pairs as row digit then column digit, then the rows and
// the columns left free. "pairs 00 rows cols 1" means row 0 took column 0 and column 1 is free.
// The order within each list is part of what is compared.
std::string assignment(const ScoreMatrix& m, float ratio) {
  const MarginAssignment a = assign_by_margin(m, ratio);
  std::string out = "pairs";
  // Row and column are written without a separator, which stays readable only while both are below
  // ten, as in the matrices here.
  for (const auto& [r, c] : a.pairs) out += " " + std::to_string(r) + std::to_string(c);
  out += " rows";
  for (auto r : a.free_rows) out += " " + std::to_string(r);
  out += " cols";
  for (auto c : a.free_columns) out += " " + std::to_string(c);
  return out;
}

// A pair is made when its score is positive and at least ratio times every other score in its row
// and its column. With 1.25, a 2 beside 1.7 fails because 1.7 x 1.25 = 2.125 is more than 2, while
// a 2 beside 1.6 meets its bound of 2.0. Zero, negative and NaN scores neither pair nor block
// another pair.
TEST(AssignByMargin, PairsOnlyClearWinners) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    // Rows of scores, one entry per column. An empty matrix has neither rows nor columns, while a
    // matrix of two empty rows still has two rows to report as free.
    ScoreMatrix m;
    float ratio;
    const char* result;
  };
  // In the row {5, 4}, {0, 1} with ratio 1.5, the 5 needs 4 x 1.5 = 6 and fails, so row 0 is held
  // back. Its 4 still counts against the 1 below it in column 1, so row 1 stays free as well,
  // although nothing else in its own row competes.
  const Case cases[] = {
      {{{2, 1.7f}}, 1.25f, "pairs rows 0 cols 0 1"},
      {{{1, 1}}, 1.25f, "pairs rows 0 cols 0 1"},
      {{{0.0f}}, 1.25f, "pairs rows 0 cols 0"},
      {{{3, 1}, {1, 3}}, 1.25f, "pairs 00 11 rows cols"},
      {{{2, 1.6f}}, 1.25f, "pairs 00 rows cols 1"},  // exactly at the margin: taken
      {{{1, 0}, {1, 0}}, 1.5f, "pairs rows 0 1 cols 0 1"},
      {{{1, 0}, {0.5f, 0}}, 1.5f, "pairs 00 rows 1 cols 1"},
      {{{nan, 1}}, 1.25f, "pairs 01 rows cols 0"},
      {{{-1, 2}}, 1.25f, "pairs 01 rows cols 0"},
      {{{5, 4}, {0, 1}}, 1.5f, "pairs rows 0 1 cols 0 1"},  // rivals include held rows
      {{}, 1.25f, "pairs rows cols"},
      {{{}, {}}, 1.25f, "pairs rows 0 1 cols"},
  };
  for (const Case& c : cases) EXPECT_EQ(assignment(c.m, c.ratio), c.result);
}

// The word "how" is left out even when the other set is empty, so it is dropped for itself and not
// through the set difference.
TEST(WordsOutside, DropsTheOtherSetAndHow) {
  const WordSet a = {"how", "cost", "rate"};
  auto out = words_outside(a, {});
  // Sorting makes the check independent of the order in which words_outside lists the words. The
  // last check leaves a single word and needs no sort.
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<std::string>{"cost", "rate"}));
  EXPECT_EQ(words_outside(a, {"cost"}), (std::vector<std::string>{"rate"}));
}

}  // namespace
}  // namespace tarnek
