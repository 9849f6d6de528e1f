// Numbers written in words are read whole, or are known to be a number the
// reader does not settle: never a prefix of the phrase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/number_words.h"
#include "ask/words.h"

namespace tarnek {
namespace {

struct WordsCase {
  const char* text;   // the phrase starts at the first token
  const char* value;  // its digits; "?" for a number not settled; "" for no number
  std::size_t tokens;  // how many tokens it takes
};

TEST(NumbersInWords, PhrasesAreReadWholeOrNotAtAll) {
  const WordsCase cases[] = {
      {"seven crates", "7", 1},
      {"forty-eight hours", "48", 1},
      {"twenty five trucks", "25", 2},
      {"twelve hundred bottles", "1200", 2},
      {"twenty-three hundred tonnes", "2300", 2},
      {"one hundred and twenty seats", "120", 4},
      {"six thousand four hundred and ten", "6410", 6},
      {"two million three hundred thousand", "2300000", 5},
      {"a thousand parcels", "1000", 2},
      {"a hundred and five", "105", 4},
      {"a dozen eggs", "12", 2},
      {"seven dozen rolls", "84", 2},
      {"half a million visitors", "500000", 3},
      {"half a dozen", "6", 3},
      {"six and a half hours", "6.5", 4},
      {"two and three quarters", "2.75", 4},
      {"nine and a quarter", "9.25", 4},
      {"one and one third", "1.3333333333333333", 4},
      {"a half", "0.5", 2},
      {"one half of the load", "0.5", 2},
      {"three quarters of the staff", "0.75", 2},
      {"a quarter of an hour", "0.25", 4},  // a time: the span after it reads the unit
      {"two thirds of them", "0.6666666666666666", 2},
      // A phrase as long as the number it says, whatever its length.
      {"nine hundred and ninety nine million nine hundred and ninety nine thousand nine hundred and ninety nine crates",
       "999999999", 17},
      {"seven hundred and twelve trillion three hundred and four billion and six", "712304000000006", 12},
      // A part after a scale is a part of the scale, and a part before one
      // scales it.
      {"a million and a half buyers", "1500000", 5},
      {"a thousand and a half", "1500", 5},
      {"two thousand and a quarter", "2250", 5},
      {"a dozen and a half", "18", 5},
      {"a half dozen pies", "6", 3},
      {"a quarter million tickets", "250000", 3},
      {"three quarters of a million", "750000", 5},
      {"two hundred and a half", "?", 5},
      // Decimals said after "point".
      {"zero point two per hour", "0.2", 3},
      {"three point five litres", "3.5", 3},
      {"one point two five", "1.25", 4},
      {"one point two million", "1200000", 4},
      {"zero", "0", 1},
      {"eight point", "8", 1},
      {"three point twenty", "?", 3},
      {"zero sum game", "", 0},
      // Counts of the noun after them, or words of something else.
      {"three quarters later", "3", 1},
      {"a quarter", "", 0},
      {"three and four", "3", 1},
      {"one-way streets", "", 0},
      {"two-machine shop", "", 0},
      {"dozen", "", 0},
      // How often before its span, and half of one unit of time, whose
      // span then reads as a rate or a time.
      {"twice a week", "2", 1},
      {"thrice per shift", "", 0},
      {"twice as long", "", 0},
      {"half an hour", "0.5", 2},
      {"half a day", "0.5", 2},
      {"half per hour", "", 0},
      {"three quarters of a day", "0.75", 4},
      {"a quarter of the hours", "0.25", 2},
      // Count words that do not make one number.
      {"two three boxes", "?", 2},
      {"nineteen ninety-six", "?", 2},
      {"forty thousand thousand", "?", 3},
      {"five thousands", "?", 2},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto tokens = tokenize_text(c.text);
    const auto read = number_words_at(tokens, 0);
    if (std::string(c.value).empty()) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->end, c.tokens);
    if (std::string(c.value) == "?") {
      EXPECT_TRUE(std::isnan(read->value));
    } else {
      EXPECT_EQ(read->text, c.value);
      EXPECT_EQ(read->value, std::stod(c.value));
    }
  }
}

TEST(NumbersInWords, AnArticleAfterAnAmountIsARate) {
  for (const char* text : {"$8 a dozen", "30 euros a thousand", "12 boxes a hundred"}) {
    SCOPED_TRACE(text);
    const auto tokens = tokenize_text(text);
    std::size_t a = 0;
    while (tokens[a].lower != "a") ++a;
    EXPECT_FALSE(number_words_at(tokens, a).has_value());
  }
}

// Digits with the words that finish them are one number token.
TEST(NumbersInWords, DigitsWithAMultiplierOrAPartAreOneNumber) {
  const struct {
    const char* text;
    const char* digits;
  } cases[] = {
      {"5 dozen boxes", "60"},        {"1.5 dozen", "18"},          {"12 hundred units", "1200"},
      {"3 and a half days", "3.5"},   {"2 and three quarters", "2.75"}, {"7 and a third", "7.333333333333333"},
      {"4 and 5", "4"},
      {"1 and a half thousand", "1500"}, {"2 and a quarter million", "2250000"}, {"1\u00BD thousand", "1500"},
      {"3\u00BD units", "3.5"},          {"3 \u00BE hours", "3.75"},         {"2\u2153 days", "2.3333333333333335"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto tokens = tokenize_text(c.text);
    ASSERT_EQ(tokens[0].kind, TokenKind::Number);
    EXPECT_EQ(tokens[0].text, c.digits);
    EXPECT_EQ(tokens[0].value, std::stod(c.digits));
  }
}

}  // namespace
}  // namespace tarnek
