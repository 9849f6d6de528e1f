#pragma once
// The texts a figure had to shorten, read back from its SVG: where each is
// drawn and what it says whole (the title it carries), and the figure's
// whole title (the document's title). The window shows them whole when the
// pointer rests on them.
#include <string>
#include <string_view>
#include <vector>

#include "figures/measure.h"

namespace tarnek::figures {

struct ShortenedText {
  Box box;  // the ink of the shortened text, in the figure's units
  std::string whole;
};

// In document order; none for an SVG that shortened nothing.
std::vector<ShortenedText> shortened_texts(std::string_view svg);

// The text of the document's title element, unescaped; empty when it has none.
std::string whole_title(std::string_view svg);

}  // namespace tarnek::figures
