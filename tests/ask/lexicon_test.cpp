// The reader's one lexicon: each word once, the documented word tables as
// classes of it, phrases of several words found whole, label words and the
// lengths of time units.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ask/lexicon.h"
#include "ask/words.h"

namespace tarnek {
namespace {

TEST(Lexicon, DocumentedTablesAreClassesOfOneTable) {
  const struct {
    lx::Classes cls;
    std::size_t count;
    const char* name;
  } tables[] = {
      {lx::Stop, 110, "stop"},
      {lx::PhraseLead, 29, "phrase lead"},
      {lx::PhraseBreak, 55, "phrase break"},
      {lx::QualifierOpen, 5, "qualifier open"},
      {lx::QualifierSkip, 10, "qualifier skip"},
      {lx::QuestionVerb, 16, "question verb"},
      {lx::StatementOpener, 50, "statement opener"},
      {lx::DataNoun, 26, "data noun"},
      {lx::Negation | lx::Orientation, 27, "negation"},
      {lx::Arithmetic, 30, "arithmetic"},
  };
  for (const auto& t : tables) EXPECT_EQ(lexicon_entries(t.cls).size(), t.count) << t.name;
  std::set<std::string_view> seen;
  // Each word or phrase is one row, whether it has classes or only names.
  for (const LexEntry& e : lexicon_rows()) EXPECT_TRUE(seen.insert(e.text).second) << e.text;
}

TEST(Lexicon, WordsPhrasesAndLabels) {
  EXPECT_TRUE(has_class("min", lx::Least));
  EXPECT_EQ(lexicon_word("min")->time, "minute");
  EXPECT_EQ(lexicon_word("nineteen")->number, 19);
  EXPECT_EQ(lexicon_word("sd"), lexicon_word("sd"));
  EXPECT_EQ(label_names("sd"), (std::vector<std::string>{"standard", "deviation"}));
  EXPECT_EQ(label_names("keeping"), (std::vector<std::string>{"holding"}));
  EXPECT_TRUE(label_names("cost").empty());

  const auto tokens = tokenize_text("the queue area takes at most four, per cent");
  std::size_t length = 0;
  EXPECT_EQ(lexicon_phrase_at(tokens, 0, length), nullptr);
  const LexEntry* bound = lexicon_phrase_at(tokens, 4, length);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(length, 2u);
  EXPECT_TRUE(bound->classes & lx::Bound);
  ASSERT_NE(lexicon_phrase_at(tokens, 8, length), nullptr);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(token_classes(tokens[7]) & lx::ClauseMark, lx::ClauseMark);
}

// A word whose class depends on where it stands holds the one its
// neighbours choose, and every class it has where none chooses.
TEST(Lexicon, AWordHoldsTheClassesOfItsPlace) {
  const struct {
    const char* sentence;
    const char* word;
    lx::Classes holds, lacks;
  } cases[] = {
      {"the kiln cools for 45 min before unloading", "min", lx::TimeUnit, lx::Least},
      {"parcels reach the dock at 12 per min", "min", lx::TimeUnit, lx::Least},
      {"lap durations (in min): 4, 9, 7", "min", lx::TimeUnit, lx::Least},
      {"crossings at 30/min", "min", lx::TimeUnit, lx::Least},
      {"min 4a + 7b where a + b <= 9", "min", lx::Least | lx::MinMax, lx::TimeUnit},
      {"pick the ferry with min toll", "min", lx::Least, lx::TimeUnit},
      {"lap times (min)", "min", lx::Least | lx::TimeUnit, 0},
      {"glazing may begin once the kiln is cool", "once", lx::Follows, lx::TermWord},
      {"packing starts once task 4 ends", "once", lx::Follows, lx::TermWord},
      {"a lens goes once into each box", "once", lx::Follows | lx::TermWord, 0},
      {"every camera is packed once.", "once", lx::TermWord, lx::Follows},
      {"a lens ships once or not at all", "once", lx::TermWord, lx::Follows},
      {"no card is counted more than once", "once", 0, lx::TermWord | lx::Follows},
      {"rank the kilns by max heat", "max", lx::Most | lx::MinMax | lx::Clipped, 0},
      {"the press stamps 40 per second", "second", lx::TimeUnit, lx::Ordinal},
      {"the second press is idle", "second", lx::Ordinal, lx::TimeUnit},
      {"a quarter of the crates spoil", "quarter", lx::Fraction, lx::TimeUnit},
      {"rent is due per quarter", "quarter", lx::TimeUnit, lx::Fraction},
  };
  for (const auto& c : cases) {
    const auto tokens = tokenize_text(c.sentence);
    std::size_t k = 0;
    while (k < tokens.size() && tokens[k].lower != c.word) ++k;
    ASSERT_LT(k, tokens.size()) << c.sentence;
    const lx::Classes at = classes_at(tokens, k);
    EXPECT_EQ(at & c.holds, c.holds) << c.sentence;
    EXPECT_EQ(at & c.lacks, lx::Classes{0}) << c.sentence;
  }
}

// What a word may hold anywhere is what has_class answers without its
// place: no sense holds a class its row lacks.
TEST(Lexicon, ASenseHoldsOnlyClassesOfItsRow) {
  for (const LexEntry& e : lexicon_rows())
    for (const LexSense& sense : e.senses) EXPECT_EQ(sense.classes & ~e.classes, lx::Classes{0}) << e.text;
}

TEST(Lexicon, TimeUnitLengthsAndFamilies) {
  EXPECT_EQ(time_length("hour").numerator, 3600);
  const TimeLength month = time_length("month"), year = time_length("year");
  EXPECT_EQ(month.numerator * year.denominator * 12, year.numerator * month.denominator);
  EXPECT_EQ(month.family, year.family);
  EXPECT_NE(time_length("day").family, time_length("hour").family);
  EXPECT_EQ(time_length("fortnight").family, -1);
}

}  // namespace
}  // namespace tarnek
