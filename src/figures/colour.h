#pragma once
// Colours as a reader of a figure sees them. A figure is drawn on the
// window's card, white in the light theme and near black in the dark one,
// and for the dark theme the window lightens the three greys of the style
// sheet; everything else keeps its colour. Text colours are chosen here so
// that they read in both themes.
#include <optional>
#include <string>
#include <string_view>

namespace tarnek::figures {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "#rrggbb" (an alpha suffix is ignored).
std::optional<Rgb> parse_colour(std::string_view hex);
std::string colour_text(const Rgb& c);

// The card a figure is drawn on.
inline constexpr Rgb kLightCard{255, 255, 255};
inline constexpr Rgb kDarkCard{0x1d, 0x1c, 0x25};

// The colour a literal colour of a figure is drawn in: the three greys the
// dark theme lightens, anything else as it is.
Rgb themed(const Rgb& c, bool dark);

// `top` at coverage `alpha` over `under`.
Rgb over(const Rgb& top, double alpha, const Rgb& under);

double relative_luminance(const Rgb& c);
double contrast_ratio(const Rgb& a, const Rgb& b);

// Black or white, whichever reads better on the colour.
Rgb text_colour_on(const Rgb& background);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace tarnek::figures
