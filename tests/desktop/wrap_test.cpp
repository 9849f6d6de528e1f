/*
 * Checks where wrap_lines breaks a text, using made-up character widths so that the expected lines
 * can be counted by hand. The helper collects the returned pieces as strings, and a table of cases
 * compares them with the lines wanted. The first test gives each character one unit; the second
 * makes one letter wider, which shows that widths are added up rather than characters counted.
 */
#include "desktop/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnek {
namespace {

// Every character one unit wide: a width counts characters.
std::vector<std::string> wrapped(std::string_view text, float width) {
  std::vector<std::string> out;
  // wrap_lines yields views, so each line is copied into a string of its own before it is
  // compared.
  for (std::string_view line : wrap_lines(text, width, [](std::string_view) { return 1.0f; })) out.emplace_back(line);
  return out;
}

TEST(WrappedText, BreaksAtBlanksButNeverInANumberOrBeforeItsUnit) {
  struct Case {
    const char* what;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // Keeping a number whole comes before filling or respecting the width. "the order is 12" is
  // exactly 15 wide and would fit, yet 12 moves down to stay with kg. "-1.5e-7," is 8 wide and
  // stays uncut on a line of 4, while a plain word such as "abcdefghij" is cut.
  const Case cases[] = {
      {"words fill the line", "aaa bbb ccc dd", 7, {"aaa bbb", "ccc dd"}},
      {"the blanks at a break are dropped", "aaa   bbb", 4, {"aaa", "bbb"}},
      {"a line exactly full", "aaa bbb", 7, {"aaa bbb"}},
      // The toolkit's own wrap ended a line with "1." here.
      {"a decimal point", "traffic of 1.42434.", 12, {"traffic of", "1.42434."}},
      {"a number keeps its unit", "the order is 12 kg", 15, {"the order is", "12 kg"}},
      {"a decimal number keeps its unit",
       "of which 1.42434 erlangs are lost",
       18,
       {"of which", "1.42434 erlangs", "are lost"}},
      {"a percent sign", "a service level of 95 %", 20, {"a service level of", "95 %"}},
      {"a degree sign", "it reads 21.5 °C now", 12, {"it reads", "21.5 °C now"}},
      {"a unit written against its number", "costs 1200kg", 11, {"costs", "1200kg"}},
      {"a number without a unit still breaks after it", "then 36 , x", 7, {"then 36", ", x"}},
      {"a full stop after a number ends the sentence", "is 3. Then", 5, {"is 3.", "Then"}},
      {"a name with digits is no number", "cost x1 kg", 7, {"cost x1", "kg"}},
      {"a number too wide for the line stands alone", "x = -1.5e-7, y", 4, {"x =", "-1.5e-7,", "y"}},
      {"thousands separators", "in all 12,345,678; more", 11, {"in all", "12,345,678;", "more"}},
      {"a number with its unit too wide stands alone", "in all 12,345,678 units", 12, {"in all", "12,345,678 units"}},
      {"a unicode minus and an exponent sign", "a = −3.5E+12 m", 12, {"a =", "−3.5E+12 m"}},
      {"a word wider than the line is cut after a mark", "A-B,B-C,C-D,D-E", 8, {"A-B,B-C,", "C-D,D-E"}},
      {"or at the line's end", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a cut never falls in a number", "x=[1.25,2.5,3.75]", 6, {"x=[", "1.25,", "2.5,", "3.75]"}},
      {"the rest of a cut word takes the next words", "abcdefg hi jk", 5, {"abcde", "fg hi", "jk"}},
      {"a newline ends a line", "one\ntwo three\n\nfour", 9, {"one", "two three", "", "four"}},
      {"an empty text is one empty line", "", 5, {""}},
  };
  // EXPECT lets the remaining cases run after a failure, and the label names the case that failed.
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.what;
}

// Characters of different widths: the line takes what fits by width, not
// by count.
TEST(WrappedText, MeasuresTheCharactersItIsGiven) {
  // "aa mm" measures 2 + 1 + 6 = 9 and just fills the line. By count, "aa mm aa" has 8 characters
  // and would wrongly fit too.
  const auto wide_m = [](std::string_view ch) { return ch == "m" ? 3.0f : 1.0f; };
  std::vector<std::string> lines;
  for (std::string_view line : wrap_lines("aa mm aa aa", 9, wide_m)) lines.emplace_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"aa mm", "aa aa"}));
}

}  // namespace
}  // namespace tarnek
