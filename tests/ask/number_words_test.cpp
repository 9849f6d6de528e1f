// Numbers written in words are read whole, or are known to be a number the
// reader does not settle: never a prefix of the phrase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/number_words.h"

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
      {"a quarter of an hour", "0.25", 2},
      {"two thirds of them", "0.6666666666666666", 2},
      // Counts of the noun after them, or words of something else.
      {"three quarters later", "3", 1},
      {"a quarter", "", 0},
      {"three and four", "3", 1},
      {"one-way streets", "", 0},
      {"two-machine shop", "", 0},
      {"half an hour", "", 0},
      {"dozen", "", 0},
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
