#pragma once
// The toolkit's visuals for the dark or the light theme, with the window's
// text sizes and spacings.
struct ImGuiStyle;

namespace tarnek {

void apply_theme(bool dark);
void apply_text_styles(ImGuiStyle& style);

}  // namespace tarnek
