// Colours as a reader sees them in both themes, and their contrast.
#include "figures/colour.h"

#include <cmath>
#include <cstdio>

namespace tarnek::figures {

namespace {

// Converts colours between hex text and channels, blends them, and picks black or white text by
// contrast. Channels stay doubles from 0 to 255, so a blend loses nothing until it is written as
// text. The choice of text colour runs from the theme's replacement through blending to luminance
// and the contrast ratio.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

double linear(double channel) {
  const double c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<Rgb> parse_colour(std::string_view hex) {
  // The last channel reads positions 5 and 6, so seven characters are the least that can be
  // indexed.
  if (hex.size() < 7 || hex.front() != '#') return std::nullopt;
  double channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hex_digit(hex[1 + 2 * i]), lo = hex_digit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = hi * 16 + lo;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::string colour_text(const Rgb& c) {
  // Seven characters and the closing null fill the buffer exactly; the clamp to 0..255 keeps each
  // channel at two digits.
  char out[8];
  const auto byte = [](double v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); };
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

Rgb themed(const Rgb& c, bool dark) {
  if (!dark) return c;
  for (const auto& [light, replacement] : kDarkThemeColours)
    if (c == *parse_colour(light)) return *parse_colour(replacement);
  return c;
}

Rgb over(const Rgb& top, double alpha, const Rgb& under) {
  return Rgb{top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
             top.b * alpha + under.b * (1 - alpha)};
}

double relative_luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast_ratio(const Rgb& a, const Rgb& b) {
  const double la = relative_luminance(a), lb = relative_luminance(b);
  // The result does not depend on argument order and runs from 1 for equal luminance to 1.05 /
  // 0.05 = 21 for black against white.
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

Rgb text_colour_on(const Rgb& background) {
  return contrast_ratio(kBlack, background) >= contrast_ratio(kWhite, background) ? kBlack : kWhite;
}

Rgb text_colour_in_both_themes(const Rgb& fill, double alpha, const Rgb& under) {
  const auto worst = [&](const Rgb& text) {
    return std::fmin(contrast_ratio(text, over(themed(fill, false), alpha, under)),
                     contrast_ratio(text, over(themed(fill, true), alpha, under)));
  };
  // Each candidate is judged by its lower contrast over the two themes, and the higher of those
  // wins; a tie goes to black.
  return worst(kBlack) >= worst(kWhite) ? kBlack : kWhite;
}

}  // namespace tarnek::figures
