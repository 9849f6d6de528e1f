#pragma once
// A question cut into words, numbers and marks for the texts the tests make
// from it. The cuts are the tests' own, not the reader's tokenizer: a change
// to the reader must not change the texts it is judged on, and every cut
// keeps its bytes of the text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::test_support {

enum class Tk { Word, Number, Mark };

struct Tok {
  std::size_t b = 0, e = 0;  // bytes of the text
  Tk kind = Tk::Mark;
  bool spaced = true;    // a blank (or the text's start) just before
  int depth = 0;         // brackets open around it
  double value = 0;      // a number's value
  bool grouped = false;  // digits in groups of three ("12,000")
  bool decimal = false;  // a decimal point
  std::string text;      // as written
  std::string lower;     // ASCII letters lowered
};

using Toks = std::vector<Tok>;

// Where the users of the cuts differ. Digits group by threes ("12,000") only
// outside the brackets counted.
struct TokenRules {
  bool joined_words = false;    // inner hyphens and apostrophes stay in a word ("full-fare", "player's")
  bool signed_numbers = false;  // a minus glued to a number is its sign
  bool k_suffix = false;        // a glued "k" scales by a thousand ("36k")
  bool all_brackets = false;    // "(" and "{" open brackets as "[" does
};

Toks tokens_of(std::string_view text, const TokenRules& rules);

// The text with its ASCII letters lowered.
std::string lowered(std::string_view text);

}  // namespace tarnek::test_support
