#pragma once
// The ten colours of the desktop's own drawing, a dark and a light set,
// chosen afresh every frame.
#include <cstdint>

namespace tarnek {

// An opaque #rrggbb colour in the toolkit's packed form.
constexpr std::uint32_t rgb(std::uint32_t hex) {
  return 0xff000000u | ((hex & 0xffu) << 16) | (hex & 0xff00u) | ((hex >> 16) & 0xffu);
}

struct Palette {
  std::uint32_t background;
  std::uint32_t panel_fill;
  std::uint32_t card_fill;
  std::uint32_t border;
  std::uint32_t text;
  std::uint32_t muted;
  std::uint32_t accent;
  std::uint32_t success;
  std::uint32_t error;
  std::uint32_t inset_fill;
};

inline constexpr Palette kDarkPalette{rgb(0x121117), rgb(0x17161d), rgb(0x1d1c25), rgb(0x302e3b), rgb(0xe8e6ef),
                                      rgb(0xa09dac), rgb(0xff5c93), rgb(0x3dd69b), rgb(0xff8a7a), rgb(0x14131a)};
// The light set's secondary text, accent and success colours read at 4.5:1 or
// more on every fill they are drawn on, as the screen shows them (text below
// the sizes it is baked at comes out lighter than its colour).
inline constexpr Palette kLightPalette{rgb(0xf5f4f8), rgb(0xeeecf3), rgb(0xffffff), rgb(0xe0dee8), rgb(0x1d1b26),
                                       rgb(0x5c596a), rgb(0xb8225c), rgb(0x0e7550), rgb(0xb43a2a), rgb(0xfaf9fc)};

constexpr const Palette& palette_for(bool dark) { return dark ? kDarkPalette : kLightPalette; }

// A colour with its channels as bytes (red, green, blue, alpha).
struct Rgba {
  std::uint8_t r, g, b, a;
  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// A colour at a share of coverage, premultiplied: every channel (alpha
// included) times `factor`, plus 0.5, cut to an integer in 0..255.
Rgba premultiplied_tint(std::uint32_t colour, float factor);

// The toolkit's packed form of a premultiplied colour: the straight colour
// that, blended by its alpha, covers as the premultiplied one does.
std::uint32_t straight_colour(Rgba premultiplied);

}  // namespace tarnek
