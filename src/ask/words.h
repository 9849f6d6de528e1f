#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Tokens and words: how every reader of typed or packed text cuts it into
// tokens and compares words. Pure functions, no state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tarnek {

enum class TokenKind : std::uint8_t {
  Word = 0,    // letters, digits and underscores, starting with a letter or "_"
  Number = 1,  // a decimal number with optional sign, fraction and exponent
  Group = 2,   // "[...]" taken whole, or "(n, n, ...)" of plain numbers
  Symbol = 3,  // any other single character
};

struct Token {
  std::string lower;  // lower-case text (a parenthesised group: a copy of text)
  std::string text;   // as written, after typographic folding
  double value;       // a Number's value; NaN otherwise
  bool spaced;        // first token, or white space just before it
  TokenKind kind;
  // Where it stands in the message's layout: its line (from 0), the place of
  // its first character in that line, the white space before it on that
  // line, and whether a tab is part of it.
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::uint32_t gap = 0;
  bool tab = false;
};

using WordSet = std::unordered_set<std::string>;

// Room for a pasted message with the largest inputs a capability takes (a
// program of a dozen rows as a table, a few hundred edges) and its frame.
inline constexpr std::size_t kMaxQuestionChars = 6000;
inline constexpr std::size_t kMaxTokens = 2000;

// The first kMaxQuestionChars characters of the text as at most kMaxTokens tokens.
std::vector<Token> tokenize_text(std::string_view text);

// A mark written so ("/", ":").
bool is_mark(const Token& t, std::string_view text);

// The text of tokens, a blank wherever one was written before a token.
std::string joined_tokens(std::span<const Token> tokens);

// The normalised content words of a text in text order, duplicates kept.
std::vector<std::string> content_words(std::string_view text);

// Ten to the power a size suffix glued to a number stands for ("k" and "K"
// 3, "M" 6, "bn" 9); 0 for any other text.
int size_suffix_scale(std::string_view suffix);

// A plain decimal (sign, digits, one point, no exponent) times ten to the
// scale, from its exact digits ("1.5" and 3 give "1500"); nothing for any
// other text.
std::optional<std::string> scaled_decimal(std::string_view text, int scale);

// The normal form of one lower-case word (Greek letters named, plurals cut).
std::string normalize_word(std::string_view word);

// The name of the Greek letter a symbol stands for: the name itself or its
// first three letters or more ("lam" for lambda, "mu").
std::optional<std::string> greek_name_abbreviated(std::string_view symbol);

// The value of a number written as a word, lower case: "one" to "nineteen",
// the tens, and a ten and a unit joined by a hyphen ("twenty-four").
std::optional<double> number_word_value(std::string_view word);

// A number word, or a word that counts without saying how many ("dozen",
// "hundreds", "a million").
bool is_count_word(std::string_view word);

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
