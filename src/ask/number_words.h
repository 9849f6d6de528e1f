#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Numbers written in words: read whole ("eleven hundred", "three thousand
// five hundred", "four and a half", "half a million", "five dozen"), or
// known to be a number this reader does not settle, never a prefix of one.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "ask/token.h"

namespace tarnek {

struct NumberWords {
  double value = 0.0;      // NaN when the words do not make one number
  std::string text;        // the value as digits ("1100", "3.5")
  std::size_t end = 0;     // the token after the phrase
  bool composed = false;   // more than one count word: a scale, a multiplier or a part
  bool whole = true;
};

// The number written in words from tokens[k]: a count word ("seven",
// "forty-eight"), "a" or "an" before a scale ("a thousand", "a dozen"),
// "half a" before a scale, or a part of a whole before "of" ("a quarter
// of", "three quarters of"). Nothing where no such phrase starts at k.
std::optional<NumberWords> number_words_at(std::span<const Token> tokens, std::size_t k);

// The exact product or sum of a decimal written as digits with a rational
// (numerator / denominator): its digits where they end, else its nearest
// float's shortest text; nothing when the text is no plain decimal.
std::optional<std::string> decimal_times(std::string_view decimal, long factor_num, long factor_den,
                                         long add_num = 0, long add_den = 1);

// The digits of a number whose thousands blanks set apart ("1 240" as
// "1240": groups of three after a first of one to three); nothing for any
// other writing.
std::optional<std::string> spaced_thousands(std::string_view text);

// The exact sum of two decimals written as digits, as digits.
std::optional<std::string> decimal_sum(std::string_view a, std::string_view b);

}  // namespace tarnek
