// The phrase table: its pattern language (literals, lexicon classes,
// alternatives, repeats, captures, look-ahead, glued marks, backtracking
// over runs of names), every row compiling, the rows standing in the order
// of trial, rows and builders agreeing on their captures, the row that
// first takes a writing, and the run readers the rows are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/lexicon.h"
#include "ask/phrase_table.h"
#include "ask/shapes.h"

namespace tarnek {
namespace {

struct Text {
  std::vector<Token> tokens;
  std::vector<lx::Classes> classes;
  std::vector<std::uint8_t> taken;
  explicit Text(std::string_view text) : tokens(tokenize_text(text)) {
    for (const Token& t : tokens) classes.push_back(token_classes(t));
    taken.assign(tokens.size(), 0);
  }
  PhraseInput input() const { return {tokens, classes, taken}; }
  std::string joined(Capture c) const {
    return joined_tokens(std::span<const Token>(tokens).subspan(c.first, c.end - c.first));
  }
};

TEST(PhrasePattern, MatchesAndCaptures) {
  const struct {
    const char* pattern;
    const char* text;
    int end;  // -1: no match at the first token
    const char* capture;
    const char* captured;
  } cases[] = {
      {"'a' 'b'", "a b c", 2, "", ""},
      {"('x'|'y') @n=NUM", "y 3", 2, "n", "3"},
      {"@n=(NUM ','?){2,}", "1, 2, 3 end", 5, "n", "1, 2, 3"},
      {"@n=(NUM ','?){2,}", "1 end", -1, "", ""},
      {"@n=(NUM ','?){2}", "4, 8, 9", 4, "n", "4, 8,"},
      {"NUM !'%'", "5 %", -1, "", ""},
      {"NUM !'%'", "5 kg", 1, "", ""},
      {"'>' ~'='", ">=", 2, "", ""},
      {"'>' ~'='", "> =", -1, "", ""},
      {"@a=NUM 'by' @b=NUM", "30 by 20", 3, "b", "20"},
      {"CUR @n=NUM", "$5", 2, "n", "5"},
      {"@n=NUM TIME", "3 hours", 2, "n", "3"},
      // The names before "before" end where another precedence begins.
      {"@from=NAMES BEFORE @to=NAMES !(BEFORE|AFTER)", "A before C and B before C", 3, "to", "C"},
      {"@from=NAMES BEFORE @to=NAMES !(BEFORE|AFTER)", "A before C and B.", 5, "to", "C and B"},
  };
  for (const auto& c : cases) {
    const Text t(c.text);
    const Pattern pattern(c.pattern);
    const auto m = match_pattern(pattern, t.input(), 0);
    ASSERT_EQ(m.has_value(), c.end >= 0) << c.pattern << " on " << c.text;
    if (!m) continue;
    EXPECT_EQ(m->end, static_cast<std::size_t>(c.end)) << c.pattern << " on " << c.text;
    if (*c.capture != '\0') {
      EXPECT_EQ(t.joined(m->capture(c.capture)), c.captured) << c.pattern << " on " << c.text;
    }
  }
}

// Captures inside a repeat keep every match, in written order; those of
// tries given up (a backtrack, a look-ahead) are not kept.
TEST(PhrasePattern, RepeatsCollectTheirCaptures) {
  const struct {
    const char* pattern;
    const char* text;
    const char* name;
    std::vector<std::string> captured;
  } cases[] = {
      {"@n=NUM (',' @n=NUM)* 'and' @n=NUM", "14, 3, 27 and 8 kilns", "n", {"14", "3", "27", "8"}},
      {"(@n=NUM ',')* @last=NUM", "6, 2, 5 lenses", "n", {"6", "2"}},
      {"(@n=NUM ',')* @last=NUM", "6, 2, 5 lenses", "last", {"5"}},
      {"!(@n=NUM 'kg') @n=NUM", "12 cameras", "n", {"12"}},
      {"(@who=NAME 'or'?)+ 'clash'", "Physics or Latin clash", "who", {"Physics", "Latin"}},
  };
  for (const auto& c : cases) {
    const Text t(c.text);
    const Pattern pattern(c.pattern);
    const auto m = match_pattern(pattern, t.input(), 0);
    ASSERT_TRUE(m) << c.pattern << " on " << c.text;
    std::vector<std::string> got;
    for (const Capture at : m->all(c.name)) got.push_back(t.joined(at));
    EXPECT_EQ(got, c.captured) << c.pattern << " on " << c.text;
  }
  // The captures of different names keep their order among each other.
  const Text t("Ana 3 Bo 7");
  const Pattern pattern("(@who=NAME @n=NUM)+");
  const auto m = match_pattern(pattern, t.input(), 0);
  ASSERT_TRUE(m);
  std::string order;
  for (const auto& [name, at] : m->each) order += std::string(name) + "=" + t.joined(at) + " ";
  EXPECT_EQ(order, "who=Ana n=3 who=Bo n=7 ");
}

TEST(PhrasePattern, TakenTokensAreNotMatchedAgain) {
  Text t("30 by 20");
  t.taken[2] = 1;
  EXPECT_FALSE(match_pattern(Pattern("NUM 'by' NUM"), t.input(), 0));
}

// A pattern that cannot be read throws as it is compiled, so a reader's
// fixed phrase fails on its first use rather than matching something else.
TEST(PhrasePattern, MalformedPatternsThrowWhenCompiled) {
  for (const char* text : {"NUM NOSUCHCLASS", "NUM 'by", "(NUM 'by' NUM", "NUM ) NUM", "NUM{2,"}) {
    EXPECT_THROW(Pattern{text}, std::invalid_argument) << text;
  }
  try {
    const Pattern bad("CUR numbr");
    ADD_FAILURE() << "a lower-case name compiled";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string_view(e.what()).find("CUR numbr"), std::string_view::npos) << e.what();
  }
}

TEST(PhraseRows, EveryRowCompilesAndHasADistinctName) {
  const Text t("a");
  std::vector<std::string_view> names;
  for (const PhraseRow& row : phrase_rows()) {
    EXPECT_NO_THROW(Pattern{row.pattern}) << row.name;
    EXPECT_NO_THROW(match_row(row, t.input(), 0)) << row.name;
    EXPECT_EQ(std::count(names.begin(), names.end(), row.name), 0) << row.name;
    EXPECT_FALSE(row.doubt.empty()) << row.name;  // what is said where it is held back
    names.push_back(row.name);
  }
}

// The table's written order is the order of trial: its rows stand pass by
// pass, and the product mix, tried once over the whole question, alone in
// the first.
TEST(PhraseRows, StandPassByPass) {
  const auto rows = phrase_rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().pass, Pass::Program);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rows[i - 1].pass, rows[i].pass) << rows[i].name;
    EXPECT_NE(rows[i].pass, Pass::Program) << rows[i].name;
  }
}

// Rows and builders agree on the captures: a row writes only names its
// shape's builder reads (a misspelt or stale name would be read by none),
// and every name a builder reads is written by a row of its shape.
TEST(PhraseRows, WriteWhatTheirBuilderReads) {
  std::map<Shape, std::set<std::string, std::less<>>> written;
  for (const PhraseRow& row : phrase_rows()) {
    const auto reads = captures_read(row.shape);
    const Pattern pattern(row.pattern);
    for (const std::string& name : pattern.captures()) {
      EXPECT_NE(std::find(reads.begin(), reads.end(), name), reads.end()) << row.name << " writes @" << name;
      written[row.shape].insert(name);
    }
  }
  for (const Shape shape : {Shape::Value, Shape::Hold, Shape::Pairs, Shape::Grid, Shape::Records, Shape::Tiers,
                            Shape::Program, Shape::Precedence}) {
    const auto reads = captures_read(shape);
    EXPECT_FALSE(reads.empty()) << static_cast<int>(shape);
    for (const std::string_view name : reads)
      EXPECT_TRUE(written[shape].contains(name))
          << "no row of shape " << static_cast<int>(shape) << " writes @" << name;
  }
}

// The first row, in table order past the whole question's pass, that
// matches a writing at its start.
TEST(PhraseRows, TheRowThatTakesAWriting) {
  const std::pair<const char*, const char*> cases[] = {
      {"x, y >= 0", "nonnegative variables"},
      {">=, >= and b", "relations"},
      {"all constraints <=", "every relation"},
      {"Kim and Lee cannot sit together", "edge apart"},
      {"room for 3 more vans to wait", "room to wait"},
      {"waiting area holds five cars", "waiting area holds"},
      {"A before C", "before"},
      {"C needs A and B", "after"},
      {"30 by 20", "dimensions of wholes"},
      {"S-A 4, A-T 3", "edge words"},
      {"f(x, y) = x^2 + 3y^2", "function"},
      {"maximise 3x + 2y", "objective"},
      {"6x1.5 tonnes", "product glued"},
      {"12 vans per day x 0.5 days", "product of measures"},
      {"410 (in $000)", "amount and its scale"},
      {"(in 000s): 18, 22", "scale and its amounts"},
      {"from the kiln K to the shed S", "source and target"},
  };
  for (const auto& [text, name] : cases) {
    const Text t(text);
    std::string_view first;
    for (const PhraseRow& row : phrase_rows())
      if (const auto m = row.pass == Pass::Program ? std::nullopt : match_row(row, t.input(), 0); m && m->end > 0) {
        first = row.name;
        break;
      }
    EXPECT_EQ(first, name) << text;
  }
}

TEST(PhraseRuns, NumbersNamesAndEdges) {
  const Text list("20, 50, 10 and 40 units");
  const auto run = number_run_at(list.input(), 0);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->items.size(), 4u);
  EXPECT_EQ(run->end, 7u);

  // Every place a run of names can end, the longest first.
  const Text names("B, C and D before E");
  EXPECT_EQ(names_ends(names.input(), 0), (std::vector<std::size_t>{5, 3, 1}));
  EXPECT_TRUE(names_ends(names.input(), 1).empty());  // "," is no name

  const Text edges("S-A 4, A-T 3, S-T 9.");
  const auto e = hyphen_edges_at(edges.input(), 0);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->items.size(), 3u);
  EXPECT_EQ(e->items[2].from + "-" + e->items[2].to, "S-T");
  EXPECT_TRUE(e->items[2].weight);

  // A weight in words ends its item; "one way" describes the edge and
  // weighs nothing; a number in words the run cannot read ends the run.
  const Text words("K -> L six, L -> M 2");
  const auto w = arrow_edges_at(words.input(), 0);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->items.size(), 2u);
  EXPECT_EQ(w->items[0].weight, std::optional<std::size_t>(4));
  const Text way("K -> L one way, L -> M 2");
  const auto o = arrow_edges_at(way.input(), 0);
  ASSERT_TRUE(o);
  ASSERT_EQ(o->items.size(), 2u);
  EXPECT_FALSE(o->items[0].weight);
  const Text about("K -> L about six, L -> M 2");
  const auto a = arrow_edges_at(about.input(), 0);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->items.size(), 1u);
}

}  // namespace
}  // namespace tarnek
