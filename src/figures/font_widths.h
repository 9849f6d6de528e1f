#pragma once
// Advance widths of the figure faces (DejaVu Sans, Sans Bold, Sans Mono),
// generated from the font files by scripts/figure-font-widths.
#include <cstddef>
#include <cstdint>

namespace tarnek::figures {

// From `first` on, up to the next run, every code point advances `width`
// font units; 0 marks code points the table does not know.
struct WidthRun {
  char32_t first;
  std::uint16_t width;
};

extern const int kFontUnitsPerEm;
extern const WidthRun kSansWidths[];
extern const std::size_t kSansWidthCount;
extern const WidthRun kSansBoldWidths[];
extern const std::size_t kSansBoldWidthCount;
extern const WidthRun kMonoWidths[];
extern const std::size_t kMonoWidthCount;

}  // namespace tarnek::figures
