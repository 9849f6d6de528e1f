#pragma once
// The toolkit's visuals for the dark or the light theme, with the window's
// text sizes and spacings.
#include <cstdint>

struct ImGuiStyle;

namespace tarnek {

// Makes the current toolkit context use the theme's visuals.
void apply_theme(bool dark);
void apply_text_styles(ImGuiStyle& style);

// Whether the current context's visuals are those of the theme.
bool theme_applied(bool dark);

// Colours of the toolkit's own frames that the style has no place for.
struct ThemeExtras {
  std::uint32_t window_stroke;
  int window_shadow_alpha;
};
const ThemeExtras& theme_extras(bool dark);

}  // namespace tarnek
