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
      {lx::QuestionVerb, 14, "question verb"},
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

  const auto tokens = tokenize_text("the waiting room holds at most four, per cent");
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
