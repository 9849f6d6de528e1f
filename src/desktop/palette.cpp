/*
 * Scales packed colours to premultiplied bytes and turns such bytes back into straight packed
 * colours, with red in the lowest byte.
 */
#include "desktop/palette.h"

#include <algorithm>
#include <cmath>

namespace tarnek {

namespace {

std::uint8_t scaled(std::uint32_t channel, float factor) {
  const float v = static_cast<float>(channel) * factor + 0.5f;
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

Rgba premultiplied_tint(std::uint32_t colour, float factor) {
  return {scaled(colour & 0xffu, factor), scaled((colour >> 8) & 0xffu, factor), scaled((colour >> 16) & 0xffu, factor),
          scaled(colour >> 24, factor)};
}

std::uint32_t straight_colour(Rgba p) {
  if (p.a == 0) return 0;
  const auto unscale = [&](std::uint8_t c) {
    // Byte 64 at alpha 128 gives 127.5, rounded to 128; the cap holds a channel larger than its
    // alpha at 255.
    return static_cast<std::uint32_t>(std::min(255L, std::lround(c * 255.0 / p.a)));
  };
  return unscale(p.r) | (unscale(p.g) << 8) | (unscale(p.b) << 16) | (std::uint32_t{p.a} << 24);
}

}  // namespace tarnek
