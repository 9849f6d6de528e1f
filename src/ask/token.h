#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// A token of a question and what is read of one alone, apart from the
// tokenizer (words.h): the tokenizer reads the lexicon, and the lexicon
// reads tokens.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// A mark written so ("/", ":").
bool is_mark(const Token& t, std::string_view text);

// The text of tokens, a blank wherever one was written before a token.
std::string joined_tokens(std::span<const Token> tokens);

}  // namespace tarnek
