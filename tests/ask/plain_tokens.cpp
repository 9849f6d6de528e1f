/*
 * Cuts a UTF-8 text into words, numbers and one-character marks in a single pass from left to
 * right. Blanks yield no token but are remembered as a flag on the token after them. The first
 * code point of a token chooses its kind, the branch for that kind finds its end, and the next
 * token starts there. Two values carry over between tokens: whether a blank came just before, and
 * how many brackets are open, which also decides whether a comma may group digits. The character
 * tests work on code points for letters and marks, and on single bytes where ASCII digits are
 * read.
 */
#include "ask/plain_tokens.h"

#include <algorithm>
#include <cstdlib>

#include "json/utf8.h"

namespace tarnek::test_support {
namespace {

// Letters are ASCII, the accented Latin range without the multiplication sign (0xD7) and the
// division sign (0xF7), and the Greek block. Any other character that is not a digit or a blank
// becomes a mark: in "x²" the "x" is a word and the "²" a mark of its own.
bool is_letter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF);
}
// ASCII digits only. Callers also pass plain bytes: a byte of a multi-byte character lies outside
// this range whether char is signed or not, so it is never taken for a digit.
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }
// 0xA0 is the no-break space, which may stand between a number and its unit and has to separate
// tokens like an ordinary blank.
bool is_blank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// The code point at byte i and its length in bytes.
char32_t code_point_at(std::string_view s, std::size_t i, std::size_t& len) {
  // next_code_point moves its index past the character, so the distance it moved is the length.
  // The loops in tokens_of advance by this length and rely on its being at least one.
  std::size_t end = i;
  const char32_t c = next_code_point(s, end);
  len = end - i;
  return c;
}

// Square brackets count under every rule set; round and curly ones only when the rules ask for it.
// opens and closes must accept the same kinds, or the depth would drift.
bool opens(char32_t c, const TokenRules& rules) { return c == '[' || (rules.all_brackets && (c == '(' || c == '{')); }
// The kinds are not matched against each other: with all_brackets on, a "]" also closes a "(". The
// depth is a plain count, not a stack.
bool closes(char32_t c, const TokenRules& rules) { return c == ']' || (rules.all_brackets && (c == ')' || c == '}')); }

}  // namespace

// Changes ASCII capitals in place and leaves other bytes alone. The result has the same length as
// the input, so byte positions in one hold for the other. Greek and accented capitals keep their
// case.
std::string lowered(std::string_view s) {
  std::string out(s);
  // Going byte by byte is sound for UTF-8, because every byte of a multi-byte character is above
  // 0x7F and cannot fall between 'A' and 'Z'.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// With the default rules "H = 1,200 [3,500]" becomes H, =, 1,200 (grouped, value 1200), [, 3, the
// comma, 500 and ]. The same comma pattern is one number outside the brackets and a list inside
// them. An empty or blank text gives no tokens.
Toks tokens_of(std::string_view s, const TokenRules& rules) {
  Toks out;
  int depth = 0;
  // Starts true so that the first token counts as having a blank before it, even when the text
  // begins with it.
  bool spaced = true;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t len = 0;
    const char32_t c = code_point_at(s, i, len);
    if (is_blank(c)) {
      spaced = true;
      i += len;
      continue;
    }
    Tok t;
    t.b = i;
    t.spaced = spaced;
    // Read before this token can change the count, so an opening bracket carries the depth outside
    // it and the tokens after it carry one more.
    t.depth = depth;
    // Cleared as soon as a token has taken the flag; unless another blank is met, the next token
    // is glued to this one.
    spaced = false;
    // A minus, ASCII or U+2212, is a sign when a digit follows at once and it stands first, after
    // a blank or after a mark. So "5 -3" holds the number -3, while in "5-3" and "5 - 3" the minus
    // stays a mark: the first is glued to a number, the second has a blank behind it.
    const bool sign = rules.signed_numbers && (c == '-' || c == 0x2212) && i + len < s.size() && is_digit(s[i + len]) &&
                      (out.empty() || t.spaced || out.back().kind == Tk::Mark);
    if (is_letter(c)) {
      t.kind = Tk::Word;
      std::size_t j = i + len;
      while (j < s.size()) {
        std::size_t l = 0;
        const char32_t d = code_point_at(s, j, l);
        // Digits and underscores may continue a word but not begin one, so "x1", "a12" and
        // "i_rate" stay whole.
        if (is_letter(d) || is_digit(d) || d == '_') {
          j += l;
        } else if (rules.joined_words && (d == '-' || d == '\'') && j + 1 < s.size() &&
                   is_letter(static_cast<unsigned char>(s[j + 1]))) {
          // The hyphen or apostrophe is kept only when a letter follows, so "full-fare" is one
          // word and "x-3" ends after the "x". The look ahead reads one byte as unsigned, and the
          // first byte of a Greek letter (0xCE or 0xCF) falls within the letter range.
          j += 1;
        } else {
          break;
        }
      }
      t.e = j;
    } else if (is_digit(c) || sign) {
      t.kind = Tk::Number;
      // The digits start behind the sign, which is one byte for "-" and three for U+2212. The
      // token itself still begins at the sign.
      const std::size_t from = sign ? i + len : i;
      std::size_t j = from;
      while (j < s.size() && is_digit(s[j])) ++j;
      // A group can follow at most three leading digits, so "1200,500" is two numbers with a comma
      // between. Inside counted brackets a comma separates entries, and [1,200] must stay two
      // values.
      if (depth == 0 && j - from <= 3)
        while (j + 3 < s.size() && s[j] == ',' && is_digit(s[j + 1]) && is_digit(s[j + 2]) && is_digit(s[j + 3]) &&
               (j + 4 == s.size() || !is_digit(s[j + 4]))) {
          // Takes the comma and its three digits in one step. For "1,250,000" the index goes from
          // 1 to 5 to 9. A group followed by a fourth digit is refused, so "18,0000" stops after
          // the 18.
          j += 4;
          t.grouped = true;
        }
      // The point belongs to the number only with a digit behind it; the full stop in "costs 3."
      // is left to become a mark.
      if (j + 1 < s.size() && s[j] == '.' && is_digit(s[j + 1])) {
        t.decimal = true;
        for (++j; j < s.size() && is_digit(s[j]);) ++j;
      }
      // strtod stops at the first comma and would read "12,000" as 12, so the value is taken from
      // a copy without commas. The token's text keeps them.
      std::string digits;
      for (std::size_t k = from; k < j; ++k)
        if (s[k] != ',') digits += s[k];
      // The digits were collected without the sign, so it is applied here, whichever of the two
      // minus characters was written.
      t.value = std::strtod(digits.c_str(), nullptr) * (sign ? -1 : 1);
      // The suffix counts only when no letter follows: "36k" is 36000 and "1.5k" is 1500, while
      // "3kg" stays 3 and "kg" becomes the next word.
      if (rules.k_suffix && j < s.size() && (s[j] == 'k' || s[j] == 'K') &&
          (j + 1 == s.size() || !is_letter(static_cast<unsigned char>(s[j + 1])))) {
        t.value *= 1000;
        // The suffix becomes part of the token, so its text is "36k" and the "k" does not come
        // back as a word.
        ++j;
      }
      t.e = j;
    } else {
      t.kind = Tk::Mark;
      // A mark is one code point, whatever its length in bytes: "≤" is one mark of three bytes,
      // while "<=" is cut into two.
      t.e = i + len;
      if (opens(c, rules)) ++depth;
      // A closing bracket takes the lowered depth, the same as its opening one: in "[3]" the
      // brackets have depth 0 and the 3 has depth 1. The floor at zero keeps a stray "]" from
      // making the depth negative, which would switch off digit grouping for the text after it.
      if (closes(c, rules)) t.depth = depth = std::max(0, depth - 1);
    }
    // Copies the exact bytes from b to e, so each token can be found again in the text and rebuilt
    // without loss.
    t.text = std::string(s.substr(t.b, t.e - t.b));
    t.lower = lowered(t.text);
    // Each branch sets the end past the beginning, which is what makes the loop finish. It is read
    // here before the token is moved away on the next line.
    i = t.e;
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace tarnek::test_support
