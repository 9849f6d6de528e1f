/*
 * Fills the toolkit's style from the palette and widget fills of the dark or light theme, and
 * holds the extra colours which that style has no slot for. apply_theme() writes into the current
 * ImGui context, and no separate record of the chosen theme is kept here. theme_applied() and
 * current_theme_extras() instead recompute one colour and compare it with the style's. A change to
 * how apply_theme() derives the window background or the text selection must therefore be repeated
 * in those two.
 */
#include "desktop/theme.h"

#include <imgui.h>

#include "desktop/kit.h"
#include "desktop/palette.h"

namespace tarnek {

namespace {

// The writing and the comparing code both convert through here, so equal packed colours give
// exactly equal floats.
ImVec4 colour(std::uint32_t packed) { return ImGui::ColorConvertU32ToFloat4(packed); }

// The widget fills of one theme, by state.
struct WidgetFills {
  // inactive is a widget at rest and active a pressed one; open also fills the selected tab.
  std::uint32_t inactive, hovered, active, open;
};

constexpr WidgetFills kDarkFills{rgb(0x3c3c3c), rgb(0x464646), rgb(0x373737), rgb(0x2d2d2d)};
constexpr WidgetFills kLightFills{rgb(0xe6e6e6), rgb(0xdcdcdc), rgb(0xa5a5a5), rgb(0xdcdcdc)};

// Fields at rest stand out from the cards and panels they sit on by at
// least 3:1 in both themes.
constexpr ThemeExtras kDarkExtras{rgb(0x3c3c3c),
                                  96,
                                  96,
                                  rgb(0x716e7f),
                                  {kDarkFills.hovered, rgb(0x969696), rgb(0xf0f0f0)},
                                  {kDarkFills.active, rgb(0xffffff), rgb(0xffffff)},
                                  {kDarkFills.open, rgb(0x3c3c3c), rgb(0xd2d2d2)},
                                  rgb(0xe0306f)};
constexpr ThemeExtras kLightExtras{rgb(0xbebebe),
                                   25,
                                   25,
                                   rgb(0x827f90),
                                   {kLightFills.hovered, rgb(0x696969), rgb(0x000000)},
                                   {kLightFills.active, rgb(0x000000), rgb(0x000000)},
                                   {kLightFills.open, rgb(0xa0a0a0), rgb(0x000000)},
                                   kLightPalette.accent};

}  // namespace

// Returns a reference to a constant, so callers may keep it across theme changes, but it then
// still describes the old theme.
const ThemeExtras& theme_extras(bool dark) { return dark ? kDarkExtras : kLightExtras; }

// Tests for the dark selection only: a style with another selection colour, such as one
// apply_theme() has not touched yet, counts as light.
const ThemeExtras& current_theme_extras() {
  // Asked while panels have pushed their own fills: the text selection's
  // colour is the theme's own and never pushed.
  const ImVec4 selection = ImGui::GetStyle().Colors[ImGuiCol_TextSelectedBg];
  // Must stay the same expression as the dark case in apply_theme(), including the 0.45, since the
  // floats are compared exactly.
  const ImVec4 dark = colour(straight_colour(premultiplied_tint(kDarkPalette.accent, 0.45f)));
  return theme_extras(selection.x == dark.x && selection.y == dark.y && selection.z == dark.z && selection.w == dark.w);
}

// Loads ImGui's stock colours first, so that entries not set below still suit the theme. Those
// calls change colours only; sizes, paddings and roundings are set at the end.
void apply_theme(bool dark) {
  ImGuiStyle& style = ImGui::GetStyle();
  if (dark)
    ImGui::StyleColorsDark(&style);
  else
    ImGui::StyleColorsLight(&style);
  const Palette& p = palette_for(dark);
  const WidgetFills& fill = dark ? kDarkFills : kLightFills;
  // ImGui blends with straight alpha, hence the conversion of the premultiplied tint. The dark
  // theme uses 0.45 of its accent, the light one 0.25.
  const ImVec4 selection = colour(straight_colour(premultiplied_tint(p.accent, dark ? 0.45f : 0.25f)));
  const ImVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = colour(p.text);
  c[ImGuiCol_TextDisabled] = colour(p.muted);
  c[ImGuiCol_WindowBg] = colour(p.card_fill);
  c[ImGuiCol_PopupBg] = colour(p.card_fill);
  // Child windows show the fill of whatever they sit in.
  c[ImGuiCol_ChildBg] = none;
  c[ImGuiCol_MenuBarBg] = colour(p.panel_fill);
  c[ImGuiCol_TitleBg] = colour(p.card_fill);
  c[ImGuiCol_TitleBgActive] = colour(p.card_fill);
  c[ImGuiCol_TitleBgCollapsed] = colour(p.card_fill);
  c[ImGuiCol_Border] = colour(p.border);
  c[ImGuiCol_BorderShadow] = none;
  c[ImGuiCol_Separator] = colour(p.border);
  // Text fields: the extreme background inside the widget's stroke.
  c[ImGuiCol_FrameBg] = colour(p.inset_fill);
  // Fields keep one fill in all three states, so hover and focus have to show by other means, such
  // as the edge.
  c[ImGuiCol_FrameBgHovered] = colour(p.inset_fill);
  c[ImGuiCol_FrameBgActive] = colour(p.inset_fill);
  c[ImGuiCol_Button] = colour(fill.inactive);
  c[ImGuiCol_ButtonHovered] = colour(fill.hovered);
  c[ImGuiCol_ButtonActive] = colour(fill.active);
  // Selected rows share the colour of selected text; hovering or pressing one switches to the
  // widget fills.
  c[ImGuiCol_Header] = selection;
  c[ImGuiCol_HeaderHovered] = colour(fill.hovered);
  c[ImGuiCol_HeaderActive] = colour(fill.active);
  c[ImGuiCol_TextSelectedBg] = selection;
  c[ImGuiCol_NavHighlight] = colour(p.accent);
  c[ImGuiCol_DragDropTarget] = colour(p.accent);
  c[ImGuiCol_CheckMark] = colour(p.text);
  c[ImGuiCol_SliderGrab] = colour(fill.inactive);
  c[ImGuiCol_SliderGrabActive] = colour(fill.active);
  c[ImGuiCol_ScrollbarBg] = none;
  c[ImGuiCol_ScrollbarGrab] = colour(fill.inactive);
  c[ImGuiCol_ScrollbarGrabHovered] = colour(fill.hovered);
  c[ImGuiCol_ScrollbarGrabActive] = colour(fill.active);
  // The grip stays invisible until the pointer is over it.
  c[ImGuiCol_ResizeGrip] = none;
  c[ImGuiCol_ResizeGripHovered] = colour(fill.hovered);
  c[ImGuiCol_ResizeGripActive] = colour(fill.active);
  c[ImGuiCol_TableRowBg] = none;
  c[ImGuiCol_TableRowBgAlt] = colour(p.panel_fill);
  c[ImGuiCol_TableBorderLight] = colour(p.border);
  c[ImGuiCol_TableBorderStrong] = colour(p.border);
  c[ImGuiCol_Tab] = colour(fill.inactive);
  c[ImGuiCol_TabHovered] = colour(fill.hovered);
  c[ImGuiCol_TabActive] = colour(fill.open);
  // Sets the item spacing and frame padding, which the colour presets leave alone.
  apply_text_styles(style);
  ImGui::GetIO().ConfigInputTextCursorBlink = true;
  style.WindowBorderSize = 1.0f;
  style.FrameBorderSize = 1.0f;
  style.PopupBorderSize = 1.0f;
  style.WindowRounding = 10.0f;
  style.FrameRounding = 6.0f;
  style.PopupRounding = 6.0f;
  style.ChildRounding = 0.0f;
  // Round slider handles.
  style.GrabRounding = 12.0f;
}

// Exact comparison works because both sides come from the same packed colour. It tells the themes
// apart only while their card fills differ, and it must be asked while no other ImGuiCol_WindowBg
// is pushed, since a push overwrites the entry read here.
bool theme_applied(bool dark) {
  const ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  const ImVec4 want = colour(palette_for(dark).card_fill);
  return bg.x == want.x && bg.y == want.y && bg.z == want.z && bg.w == want.w;
}

// ImGui makes a frame as high as its text plus twice the vertical padding. Text of kBodySize thus
// gives kBodySize + 2 * (kInteractiveHeight - kBodySize) / 2 = kInteractiveHeight; larger text
// gives a taller frame unless the caller sets the height.
void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8.0f, 7.0f);
  // Buttons: 10 px beside their text and at least the interactive height.
  style.FramePadding = ImVec2(10.0f, (kInteractiveHeight - kBodySize) * 0.5f);
}

}  // namespace tarnek
