// Tokens and words: the tokenizer's kinds, texts, values and spacing, the
// limits of characters and tokens, content words and normal forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/lexicon.h"
#include "ask/words.h"

namespace tarnek {
namespace {

// A token list as "kind:text" items, numbers with their value and unspaced
// tokens marked with "^" ("N:-5=-5", "^S:-").
std::string describe(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += " ";
    if (!t.spaced) out += "^";
    out += "WNGS"[static_cast<int>(t.kind)];
    out += ":" + t.text;
    if (t.kind == TokenKind::Number) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "=%.17g", t.value);
      out += buf;
    }
  }
  return out;
}

struct TokenCase {
  const char* text;
  const char* tokens;
};

class Tokenize : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokenize, KindsTextsValuesAndSpacing) { EXPECT_EQ(describe(tokenize_text(GetParam().text)), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenize,
    testing::Values(
        // Signs belong to a number only at the start or after a blank or an opener.
        TokenCase{"-5 kg", "N:-5=-5 W:kg"}, TokenCase{"x-5", "W:x ^S:- ^N:5=5"}, TokenCase{"a=-3", "W:a ^S:= ^N:-3=-3"},
        TokenCase{"(+.5)", "S:( ^N:+.5=0.5 ^S:)"},
        // Exponents are taken only when no letter follows their digits.
        TokenCase{"2e5", "N:2e5=200000"}, TokenCase{"2e5kg", "N:2=2 ^W:e5kg"}, TokenCase{"1e+3,", "N:1e+3=1000 ^S:,"},
        TokenCase{"3E-2_", "N:3E-2=0.029999999999999999 ^W:_"}, TokenCase{"4e", "N:4=4 ^W:e"},
        // Points need a digit after them.
        TokenCase{".5", "N:.5=0.5"}, TokenCase{"5.", "N:5=5 ^S:."}, TokenCase{"1..5", "N:1=1 ^S:. ^N:.5=0.5"},
        // Groups: parenthesised lists of two or more plain numbers, brackets whole.
        TokenCase{"(1,2)", "G:(1, 2)"}, TokenCase{"( 1 , 2 )", "G:(1, 2)"}, TokenCase{"(5)", "S:( ^N:5=5 ^S:)"},
        TokenCase{"(x, 2)", "S:( ^W:x ^S:, N:2=2 ^S:)"}, TokenCase{"(1, (2))", "S:( ^N:1=1 ^S:, S:( ^N:2=2 ^S:) ^S:)"},
        TokenCase{"(1,,2)", "S:( ^N:1=1 ^S:, ^S:, ^N:2=2 ^S:)"},
        TokenCase{"(1e, 2)", "S:( ^N:1=1 ^W:e ^S:, N:2=2 ^S:)"}, TokenCase{"[1, 2; 3, 4]", "G:[1, 2; 3, 4]"},
        TokenCase{"[1, [2, 3]]", "G:[1, [2, 3]]"}, TokenCase{"[1, 2", "S:[ ^N:1=1 ^S:, N:2=2"},
        TokenCase{"[A]", "G:[A]"},
        // Typographic folding.
        TokenCase{"a \u2264 b", "W:a S:< ^S:= W:b"}, TokenCase{"3 \u00D7 4", "N:3=3 S:* N:4=4"},
        TokenCase{"5\u20132", "N:5=5 ^S:- ^N:2=2"}, TokenCase{"x\u00A0\u2212 1", "W:x S:- N:1=1"},
        TokenCase{"\u201Cdon\u2019t\u201D", "S:\" ^W:don't ^S:\""}, TokenCase{"\u2265", "S:> ^S:="},
        // Words keep inner hyphens and apostrophes before a letter, and superscripts.
        TokenCase{"cost-effective", "W:cost-effective"}, TokenCase{"a-1", "W:a ^S:- ^N:1=1"},
        TokenCase{"m\u00B2 x_1", "W:m\u00B2 W:x_1"}, TokenCase{"it's'", "W:it's ^S:'"}, TokenCase{"_a", "W:_a"},
        TokenCase{"\u00E9t\u00E9 \u03C3", "W:\u00E9t\u00E9 W:\u03C3"}, TokenCase{"30 \u00B0C", "N:30=30 S:\u00B0 ^W:C"},
        TokenCase{"", ""}, TokenCase{" \t\n", ""}));

// A number is read as it is meant: a size suffix or word multiplies it,
// digits grouped by thousands are one number; where a comma or "and" joins
// it to other numbers (it could be a list) or two size words follow it, its
// text stays and its value is NaN.
INSTANTIATE_TEST_SUITE_P(
    WrittenSizes, Tokenize,
    testing::Values(TokenCase{"36k units", "N:36000=36000 W:units"}, TokenCase{"1.5k", "N:1500=1500"},
                    TokenCase{"$0.2k", "S:$ ^N:200=200"}, TokenCase{"36K", "N:36000=36000"},
                    TokenCase{"3M", "N:3000000=3000000"}, TokenCase{"-1.25M", "N:-1250000=-1250000"},
                    TokenCase{"2bn", "N:2000000000=2000000000"},
                    TokenCase{"40 thousand units", "N:40000=40000 W:units"},
                    TokenCase{"2 million", "N:2000000=2000000"}, TokenCase{"2.5 billion", "N:2500000000=2500000000"},
                    TokenCase{"5kg", "N:5=5 ^W:kg"}, TokenCase{"3x", "N:3=3 ^W:x"}, TokenCase{"5 km", "N:5=5 W:km"},
                    TokenCase{"2 thousand million", "N:2 thousand million=nan"},
                    TokenCase{"3 thousands", "N:3 thousands=nan"}, TokenCase{"1e3 thousand", "N:1e3 thousand=nan"}));

INSTANTIATE_TEST_SUITE_P(GroupedDigits, Tokenize,
                         testing::Values(TokenCase{"18,000 units", "N:18000=18000 W:units"},
                                         TokenCase{"1,250,000.5", "N:1250000.5=1250000.5"},
                                         TokenCase{"1,250,000, price", "N:1250000=1250000 ^S:, W:price"},
                                         TokenCase{"1,200, 800", "N:1,200=nan ^S:, N:800=800"},
                                         TokenCase{"800, 1,500", "N:800=800 ^S:, N:1,500=nan"},
                                         TokenCase{"1,200 and 800", "N:1,200=nan W:and N:800=800"},
                                         TokenCase{"2,000 kg", "N:2000=2000 W:kg"},
                                         TokenCase{"1,25", "N:1.25=1.25"},
                                         TokenCase{"1234,567", "N:1234=1234 ^S:, ^N:567=567"},
                                         TokenCase{"(1,200, 800)", "S:( ^N:1,200=nan ^S:, N:800=800 ^S:)"},
                                         TokenCase{"(1,200)", "G:(1, 200)"},
                                         TokenCase{"12,000k", "N:12000000=12000000"},
                                         // Between words a blank sets thousands apart; in a row of
                                         // numbers it sets numbers apart.
                                         TokenCase{"holds 2 750 crates", "W:holds N:2750=2750 W:crates"},
                                         TokenCase{"sizes 2 750 9 125", "W:sizes N:2=2 N:750=750 N:9=9 N:125=125"}));

// Digits of every script and full-width forms read as plain digits and
// marks; characters that are not shown, control characters and a terminal's
// escape sequences are no part of a token; a vulgar fraction after whole
// digits is their part.
INSTANTIATE_TEST_SUITE_P(
    UnusualWritings, Tokenize,
    testing::Values(TokenCase{"\u0663x + 2", "N:3=3 ^W:x S:+ N:2=2"}, TokenCase{"M/M/\uFF12", "W:M ^S:/ ^W:M ^S:/ ^N:2=2"},
                    TokenCase{"\u0967\u096B0 kg", "N:150=150 W:kg"}, TokenCase{"\uFF14\uFF10\uFF05", "N:40=40 ^S:%"},
                    TokenCase{"P4-\u200BQ7 9", "W:P4-Q7 N:9=9"}, TokenCase{"de\u00ADmand 12", "W:demand N:12=12"},
                    TokenCase{"\u200Fcost 8\u200E", "W:cost N:8=8"}, TokenCase{"\x1b[1;33mrate 6\x1b[0m", "W:rate N:6=6"},
                    TokenCase{"a\x07" "b", "W:a W:b"}, TokenCase{"2\u00BD hours", "N:2.5=2.5 W:hours"},
                    TokenCase{"7 \u00BC", "N:7.25=7.25"}, TokenCase{"1\u00BEkm", "N:1=1 ^S:\u00BE ^W:km"}));

// A number is read in the convention its message writes numbers: decimal
// commas, points grouping thousands beside them, thousands set apart by a
// thin or no-break space, an apostrophe or a space before a group of 0s;
// a writing two conventions read differently, where nothing in the message
// says which, is kept as written with no value.
INSTANTIATE_TEST_SUITE_P(
    NumberConventions, Tokenize,
    testing::Values(TokenCase{"2,75 kg and 0,5 m", "N:2.75=2.75 W:kg W:and N:0.5=0.5 W:m"},
                    TokenCase{"1.450,25 or 9.000 lei at 7,5", "N:1450.25=1450.25 W:or N:9000=9000 W:lei W:at N:7.5=7.5"},
                    TokenCase{"4,5,6", "N:4=4 ^S:, ^N:5=5 ^S:, ^N:6=6"},
                    TokenCase{"62\u202F300 rolls", "N:62300=62300 W:rolls"},
                    TokenCase{"7\u00A0040\u00A0000", "N:7040000=7040000"},
                    TokenCase{"CHF 48'500", "W:CHF N:48500=48500"}, TokenCase{"3 050 sacks", "N:3050=3050 W:sacks"},
                    TokenCase{"41 250 sacks", "N:41 250=nan W:sacks"},
                    TokenCase{"41 250 sacks, 5 000 bags", "N:41250=41250 W:sacks ^S:, N:5000=5000 W:bags"},
                    TokenCase{"mean 2 400, sd 1,5", "W:mean N:2400=2400 ^S:, W:sd N:1.5=1.5"},
                    // Pairs of a name and an amount set apart by commas, the last
                    // ending its line; not a line of numbers under a name.
                    TokenCase{"Kiln: gas 4 200, hours 1 300\n", "W:Kiln ^S:: W:gas N:4200=4200 ^S:, W:hours N:1300=1300"},
                    TokenCase{"Ann 12 400\nBo 3", "W:Ann N:12 400=nan W:Bo N:3=3"},
                    // After a label's colon and before a word, as after a word.
                    TokenCase{"board: 2 400 mm x 900 mm", "W:board ^S:: N:2400=2400 W:mm W:x N:900=900 W:mm"},
                    TokenCase{"times: 8 125 340", "W:times ^S:: N:8=8 N:125=125 N:340=340"},
                    // A pair that fills a table's cell is one number.
                    TokenCase{"| Hall | 1 800  | 3 |", "S:| W:Hall S:| N:1800=1800 S:| N:3=3 S:|"},
                    TokenCase{"Hall\t2 250\t3", "W:Hall N:2250=2250 N:3=3"},
                    // Labelled lines, more than one, each ending in such a value.
                    TokenCase{"Oak: 3 400\nElm: 1 250\n", "W:Oak ^S:: N:3400=3400 W:Elm ^S:: N:1250=1250"},
                    TokenCase{"Oak: 3 400\nElm: 7\n", "W:Oak ^S:: N:3 400=nan W:Elm ^S:: N:7=7"},
                    TokenCase{"times 8 125 340", "W:times N:8=8 N:125=125 N:340=340"},
                    TokenCase{"bay 4 120 crates", "W:bay N:4=4 N:120=120 W:crates"},
                    TokenCase{"a gauge of 2.375", "W:a W:gauge W:of N:2.375=nan"},
                    TokenCase{"2.375 and 0.5", "N:2.375=2.375 W:and N:0.5=0.5"},
                    // A point before three places and a noun that counts
                    // things groups thousands: no one writes a part of a
                    // crate so. Measures keep the doubt; a message that
                    // writes decimal points reads it as one.
                    TokenCase{"need 3.600 crates", "W:need N:3600=3600 W:crates"},
                    TokenCase{"load 3.600 tonnes", "W:load N:3.600=nan W:tonnes"},
                    TokenCase{"3.600 kilometres", "N:3.600=nan W:kilometres"},
                    TokenCase{"3.600 euros", "N:3.600=nan W:euros"},
                    TokenCase{"3.600 crates at 0.5", "N:3.600=3.6000000000000001 W:crates W:at N:0.5=0.5"},
                    TokenCase{"0.375", "N:0.375=0.375"}, TokenCase{"2,375 and 0,5", "N:2,375=nan W:and N:0.5=0.5"},
                    TokenCase{"3,5 and 1.25", "N:3,5=nan W:and N:1.25=1.25"},
                    // A room's or a section's number says nothing of how
                    // amounts are written, and keeps its point; a point that
                    // opens a number is its decimal point in any message.
                    TokenCase{"3,5 in room 2.17", "N:3.5=3.5 W:in W:room N:2.17=2.1699999999999999"},
                    // A size suffix where amounts are told in thousands is
                    // that many of them.
                    TokenCase{"budget 90k; costs (k): 40", "W:budget N:90=90 ^S:; W:costs S:( ^W:k ^S:) ^S:: N:40=40"},
                    TokenCase{"budget 90k; costs: 40", "W:budget N:90000=90000 ^S:; W:costs ^S:: N:40=40"},
                    TokenCase{"x(k) for 90k", "W:x ^S:( ^W:k ^S:) W:for N:90000=90000"},
                    TokenCase{"S = 3,5, H = .5", "W:S S:= N:3.5=3.5 ^S:, W:H S:= N:.5=0.5"},
                    // No thousands open with a lone 0: a decimal comma, which
                    // leaves three places after another comma unsettled.
                    TokenCase{"0,625 a day", "N:0.625=0.625 W:a W:day"},
                    TokenCase{"0,125 and 1,250", "N:0.125=0.125 W:and N:1,250=nan"},
                    // Cells set apart by semicolons write decimal commas,
                    // whatever another line writes.
                    TokenCase{"w 0.5\nA;2,5;7,25", "W:w N:0.5=0.5 W:A ^S:; ^N:2.5=2.5 ^S:; ^N:7.25=7.25"}));

TEST(Tokenize, LowerCaseIsFullUnicodeWithFinalSigma) {
  const auto tokens = tokenize_text("EOQ \u039F\u0394\u039F\u03A3 [A, B] (1, 2) 1E5");
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].lower, "eoq");
  EXPECT_EQ(tokens[1].lower, "\u03BF\u03B4\u03BF\u03C2");  // final sigma
  EXPECT_EQ(tokens[2].lower, "[a, b]");
  EXPECT_EQ(tokens[3].lower, "(1, 2)");
  EXPECT_EQ(tokens[4].lower, "1e5");
  EXPECT_TRUE(std::isnan(tokens[0].value));
  EXPECT_TRUE(std::isnan(tokens[2].value));
}

TEST(Tokenize, ReadsAtMostTheLimitsOfCharactersAndTokens) {
  std::string text(kMaxQuestionChars - 1, ' ');
  EXPECT_EQ(tokenize_text(text + "ab").front().text, "a");
  EXPECT_EQ(tokenize_text(text + "\u00E9\u00E9").front().text, "\u00E9");  // characters, not bytes
  std::string words;
  for (std::size_t k = 0; k < kMaxTokens + 100; ++k) words += "w ";
  EXPECT_EQ(tokenize_text(words).size(), kMaxTokens);
  EXPECT_EQ(tokenize_text(std::string(kMaxQuestionChars, '.')).size(), kMaxTokens);
}

TEST(Tokenize, MalformedUtf8ReadsAsReplacementCharacters) {
  const auto tokens = tokenize_text(
      "a\xFF"
      "b");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, "\uFFFD");
  EXPECT_EQ(tokens[1].kind, TokenKind::Symbol);
}

struct WordsCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(ContentWords, DropStopWordsAndSplitHyphens) {
  const WordsCase cases[] = {
      {"cost-effective", {"cost-effective", "cost", "effective"}},
      {"What's the EOQ?", {"eoq"}},
      {"the costs of items", {"cost", "item"}},
      {"out-of-stock queries", {"out-of-stock", "stock", "query"}},  // "out" and "of" are stop words
      {"values and results", {}},                                    // plural of a stop word is dropped too
      {"x = 3, 4.5 and [1, 2]", {"x"}},
      {"Don't", {"dont"}},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(content_words(c.text), c.words) << c.text;
}

TEST(NormalizeWord, GreekNamesAndPlurals) {
  const std::pair<const char*, const char*> cases[] = {
      {"series", "sery"},
      {"queries", "query"},
      {"ties", "tie"},
      {"costs", "cost"},
      {"bias", "bia"},
      {"process", "process"},
      {"minus", "minus"},
      {"analysis", "analysis"},
      {"gas", "gas"},
      {"times", "times"},
      {"\u03C3", "sigma"},
      {"\u0394", "delta"},
      {"\u00B5", "mu"},
      {"\u03BC", "mu"},
      {"\u03C0", "pi"},
      {"", ""},
      {"\u00E9t\u00E9s", "\u00E9t\u00E9"},  // four characters, six bytes
      {"ies", "ies"},
      {"spies", "spy"},
      {"matches", "match"},
      {"criteria", "criterion"},
      {"boxes", "box"},
      {"dishes", "dish"},
      {"passes", "pass"},
      {"\u03C3\u03C3", "\u03C3\u03C3"},
  };
  for (const auto& [word, normal] : cases) EXPECT_EQ(normalize_word(word), normal) << word;
}

TEST(Words, StopWordTableAndHelpers) {
  EXPECT_EQ(lexicon_entries(lx::Stop).size(), 110u);
  for (const char* w : {"a", "what's", "whats", "answer", "between", "evaluate"}) EXPECT_TRUE(is_stop_word(w)) << w;
  for (const char* w : {"A", "costs", "", "x"}) EXPECT_FALSE(is_stop_word(w)) << w;

  WordSet set;
  EXPECT_FALSE(word_set_insert(set, "cost"));
  EXPECT_TRUE(word_set_insert(set, "cost"));
  EXPECT_EQ(set.size(), 1u);

  EXPECT_EQ(first_chars("\u00E9t\u00E9", 2), "\u00E9t");
  EXPECT_EQ(first_chars("ab", 5), "ab");
  EXPECT_EQ(first_chars("ab", 0), "");
  EXPECT_EQ(remove_whitespace(" [1,\u3000 2]\n"), "[1,2]");
}

}  // namespace
}  // namespace tarnek
