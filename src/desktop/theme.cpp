#include "desktop/theme.h"

#include <imgui.h>

#include "desktop/kit.h"
#include "desktop/palette.h"

namespace tarnek {

namespace {

ImVec4 colour(std::uint32_t packed) { return ImGui::ColorConvertU32ToFloat4(packed); }

ImVec4 with_alpha(std::uint32_t packed, int alpha) {
  ImVec4 c = colour(packed);
  c.w = static_cast<float>(alpha) / 255.0f;
  return c;
}

}  // namespace

void apply_theme(bool dark) {
  ImGuiStyle& style = ImGui::GetStyle();
  if (dark)
    ImGui::StyleColorsDark(&style);
  else
    ImGui::StyleColorsLight(&style);
  const Palette& p = palette_for(dark);
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = colour(p.text);
  c[ImGuiCol_WindowBg] = colour(p.card_fill);
  c[ImGuiCol_PopupBg] = colour(p.card_fill);
  c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_Border] = colour(p.border);
  // Text fields: the inset fill inside a 1-px border.
  c[ImGuiCol_FrameBg] = colour(p.inset_fill);
  c[ImGuiCol_FrameBgHovered] = colour(p.inset_fill);
  c[ImGuiCol_FrameBgActive] = colour(p.inset_fill);
  c[ImGuiCol_Button] = colour(dark ? rgb(0x3c3c3c) : rgb(0xe6e6e6));
  c[ImGuiCol_ButtonHovered] = colour(dark ? rgb(0x464646) : rgb(0xdcdcdc));
  c[ImGuiCol_ButtonActive] = colour(dark ? rgb(0x373737) : rgb(0xa5a5a5));
  // The selection: the accent at 45 % (dark) or 25 % (light).
  const ImVec4 selection = with_alpha(p.accent, dark ? 115 : 64);
  c[ImGuiCol_Header] = selection;
  c[ImGuiCol_HeaderHovered] = colour(dark ? rgb(0x464646) : rgb(0xdcdcdc));
  c[ImGuiCol_HeaderActive] = colour(dark ? rgb(0x373737) : rgb(0xa5a5a5));
  c[ImGuiCol_TextSelectedBg] = selection;
  c[ImGuiCol_CheckMark] = colour(p.accent);
  c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_TableRowBgAlt] = colour(p.panel_fill);
  apply_text_styles(style);
  style.FrameBorderSize = 1.0f;
  style.FrameRounding = 6.0f;
  style.PopupRounding = 6.0f;
  style.GrabRounding = 6.0f;
  style.WindowRounding = 10.0f;
}

void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8.0f, 7.0f);
  // Buttons: 10 px beside their text and at least the interactive height.
  style.FramePadding = ImVec2(10.0f, (kInteractiveHeight - kBodySize) * 0.5f);
}

}  // namespace tarnek
