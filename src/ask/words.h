#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Tokens and words: how every reader of typed or packed text cuts it into
// tokens and compares words. Pure functions, no state.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/token.h"

namespace tarnek {

using WordSet = std::unordered_set<std::string>;

// Room for a pasted message with the largest inputs a capability takes (a
// program of a dozen rows as a table, a few hundred edges) and its frame.
inline constexpr std::size_t kMaxQuestionChars = 6000;
inline constexpr std::size_t kMaxTokens = 2000;

// The first kMaxQuestionChars characters of the text as at most kMaxTokens tokens.
std::vector<Token> tokenize_text(std::string_view text);

// The normalised content words of a text in text order, duplicates kept.
std::vector<std::string> content_words(std::string_view text);

// Ten to the power a size suffix glued to a number stands for ("k" and "K"
// 3, "M" 6, "bn" 9); 0 for any other text.
int size_suffix_scale(std::string_view suffix);

// A plain decimal (sign, digits, one point, no exponent) times ten to the
// scale, from its exact digits ("1.5" and 3 give "1500"); nothing for any
// other text.
std::optional<std::string> scaled_decimal(std::string_view text, int scale);

// The value of a number written as a word, lower case: "one" to "nineteen",
// the tens, and a ten and a unit joined by a hyphen ("twenty-four").
std::optional<double> number_word_value(std::string_view word);

// A number word, or a word that counts without saying how many ("dozen",
// "hundreds", "a million").
bool is_count_word(std::string_view word);

// A name and the number it ends with ("p12": "p" and "12"); an empty
// number where it ends with none, an empty name where it is all digits.
std::pair<std::string_view, std::string_view> name_and_number(std::string_view word);

// Adds the word; true when the set already held it.
bool word_set_insert(WordSet& set, std::string word);

// The first n characters of the text (the whole text when shorter).
std::string first_chars(std::string_view text, std::size_t n);

// One of the 110 stop words, compared exactly.
bool is_stop_word(std::string_view word);

// The text without any Unicode white-space character.
std::string remove_whitespace(std::string_view text);

// The text with every occurrence of `from` replaced by `to`.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace tarnek
