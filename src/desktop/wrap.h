#pragma once
// Where the window's wrapped text breaks into lines. A line breaks at a
// blank, never inside a number (its sign, digits, thousands separators,
// decimal point and exponent) nor between a number and the unit or percent
// sign after it: "1.42434 erlangs" and "12 %" stay on one line. The word
// after a number is taken as its unit.
#include <functional>
#include <string_view>
#include <vector>

namespace tarnek {

// The width of one character of the text (a view into it), as drawn; the
// width of a piece is the sum of its characters' widths.
using CharWidth = std::function<float(std::string_view character)>;

// The lines of `text` at `width`: views into the text, without the blanks
// at which they broke. A newline always ends a line. A word wider than the
// line is cut, preferably after a punctuation mark, but never inside a
// number or between a number and its unit; such a piece wider than the
// line stands alone on its line.
std::vector<std::string_view> wrap_lines(std::string_view text, float width, const CharWidth& char_width);

}  // namespace tarnek
