#pragma once
// Figure rasterisation: a figure's SVG text drawn into an RGBA image with the
// program's own fonts, recoloured for the dark theme.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "figures/shortened.h"

namespace tarnek {

// Straight (not premultiplied) RGBA, rows from the top; width and height
// 1..4096 and pixels.size() == width * height * 4. Shared, never changed.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// One figure as the window receives it; `image` is null when the figure was
// not drawn, `svg` is kept for drawing again after a theme change. The
// title whole where the figure shortened it, and the texts it shortened, are
// shown when the pointer rests on them.
struct FigureImage {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;
  std::shared_ptr<const RgbaImage> image;
  std::string whole_title = {};  // empty: the title is whole
  std::vector<figures::ShortenedText> shortened = {};
};

inline constexpr std::uint32_t kMaxFigurePixels = 4096;

// The figure at `scale` (2 in the window, 1 in the self-test); null when the
// text is empty, not well-formed or not an SVG the reader accepts. Runs on
// any thread.
std::shared_ptr<const RgbaImage> rasterize_figure(std::string_view svg, bool dark, float scale);

// The text after the geometry attributes are bounded (numbers within
// +-100000, straight-line paths clipped near the frame) and, in the dark
// theme, the text colours and the stroke grey lightened: what the SVG reader
// is given.
std::string prepare_figure_svg(std::string_view svg, bool dark);

// A coordinate rounded to two decimals without trailing zeros ("12.5", "3",
// "-0").
std::string figure_number_text(double x);

}  // namespace tarnek
