#pragma once
// Colours as a reader of a figure sees them. A figure is drawn on the
// window's card, white in the light theme and near black in the dark one.
// The style sheet writes its texts dark enough for white; for the dark theme
// the window replaces those text colours and the grey of the strokes by
// lighter ones (kDarkThemeColours); everything else keeps its colour. Text
// colours are chosen here so that they read in both themes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The literal colours of the style sheet that the dark theme replaces, with
// their replacements: the greys of the tick labels and of the other texts,
// the green of the note and the values, and the grey of the strokes.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDarkThemeColours{{
    {"#64626b", "#b4b1bf"},
    {"#5b5963", "#b9b6c4"},
    {"#0e6546", "#2cc48c"},
    {"#8a8794", "#a19eac"},
}};

// The colour a literal colour of a figure is drawn in: in the dark theme
// the replacement where it has one, else as it is.
Rgb themed(const Rgb& c, bool dark);

// `top` at coverage `alpha` over `under`.
Rgb over(const Rgb& top, double alpha, const Rgb& under);

double relative_luminance(const Rgb& c);
double contrast_ratio(const Rgb& a, const Rgb& b);

// Black or white, whichever reads better on the colour.
Rgb text_colour_on(const Rgb& background);
// Black or white, whichever reads better on `fill` at coverage `alpha` over
// `under` in the worse of the two themes (the dark one may replace `fill`).
Rgb text_colour_in_both_themes(const Rgb& fill, double alpha, const Rgb& under);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace tarnek::figures
