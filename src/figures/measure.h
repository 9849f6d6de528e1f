#pragma once
// How wide a figure text is drawn: the advance widths of the three faces the
// rasteriser uses (DejaVu Sans, Sans Bold, Sans Mono), the face and size of
// each text class of the style sheet, and texts shortened to a width.
#include <optional>
#include <string>
#include <string_view>

namespace tarnek::figures {

enum class Face { kSans, kSansBold, kMono };

struct TextStyle {
  Face face = Face::kSans;
  double size = 12;
};

// The face and size of a text of that class (font-size given on the element
// wins). Monospace classes ask for weight 600, which the mono face does not
// have: they are drawn regular.
TextStyle class_style(std::string_view cls, std::optional<double> font_size = std::nullopt);

// Advance of one code point in em; code points the table does not know count
// as one em (the rasteriser draws a box for them, or a wide fallback glyph).
double advance_em(Face face, char32_t c);
// Blanks as SVG draws them: none at either end, one for a run.
double text_width(std::string_view text, const TextStyle& style);
// The ink above and below the baseline.
double text_ascent(const TextStyle& style);
double text_descent(const TextStyle& style);

// The text when it is at most `width` wide; otherwise cut after the last
// whole word (or list element) that fits and ended with "…", brackets it
// leaves open closed after the ellipsis ("[80, 0, …]"). A first word wider
// than `width` is cut between characters.
std::string fit_text(std::string_view text, const TextStyle& style, double width);

// An axis-aligned box in figure units; empty boxes never overlap.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Box& o, double gap = 0) const {
    return x0 < o.x1 + gap && o.x0 < x1 + gap && y0 < o.y1 + gap && o.y0 < y1 + gap;
  }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

enum class Anchor { kStart, kMiddle, kEnd };
// The ink box of a one-line text at (x, y) with the given anchor.
Box text_box(std::string_view text, const TextStyle& style, double x, double y, Anchor anchor);

// The frame every figure text stays inside: the 520 by 340 document less a
// small margin.
inline constexpr double kFrameMargin = 3;
inline constexpr Box kTextFrame{kFrameMargin, kFrameMargin, 520 - kFrameMargin, 340 - kFrameMargin};

}  // namespace tarnek::figures
