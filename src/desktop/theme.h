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

// The look of an interactive widget in one state.
struct WidgetLook {
  std::uint32_t fill;
  std::uint32_t stroke;
  std::uint32_t text;
};

// What the toolkit's style has no place for: the frames and shadows of
// windows and pop-ups, the edge of text fields and combo boxes at rest, and
// the widgets' looks when hovered, pressed and open (the kit draws them over
// the widgets).
struct ThemeExtras {
  std::uint32_t window_stroke;
  int window_shadow_alpha;
  int popup_shadow_alpha;
  std::uint32_t field_edge;
  WidgetLook hovered;
  WidgetLook active;
  WidgetLook open;
  // The Compute button's fill, under its white label.
  std::uint32_t compute_fill;
};
const ThemeExtras& theme_extras(bool dark);
// The extras of the theme the current context shows.
const ThemeExtras& current_theme_extras();

}  // namespace tarnek
