// One frame of the window: the theme, the job messages and the global keys,
// then the top bar, the side panel, the central page and the About window.
#include <imgui.h>

#include <algorithm>

#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"
#include "desktop/theme.h"

namespace tarnek {

namespace {

// The toolkit's key codes of the window's backend for K (as GLFW numbers
// them).
constexpr int kKeyK = 75;

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// A panel window with its own fill, stroke and inner margins.
struct PanelStyle {
  std::uint32_t fill;
  std::uint32_t stroke;  // 0: none
  ImVec2 padding;
};

void push_panel(const PanelStyle& style) {
  ImGui::PushStyleColor(ImGuiCol_WindowBg, style.fill);
  ImGui::PushStyleColor(ImGuiCol_Border, style.stroke);
  // The side panel is resized by its edge, without a visible grip.
  ImGui::PushStyleColor(ImGuiCol_ResizeGrip, 0u);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, style.padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.stroke != 0 ? 1.0f : 0.0f);
}

void pop_panel() {
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(3);
}

bool ctrl_enter() {
  return take_ctrl_shortcut(ImGui::GetIO().KeyMap[ImGuiKey_Enter]) ||
         take_ctrl_shortcut(ImGui::GetIO().KeyMap[ImGuiKey_KeyPadEnter]);
}

}  // namespace

void app_update(App& app) {
  // The toolkit's visuals follow the theme at the frame's edges only: a style
  // changed under pushed colours would be undone by their pops.
  if (!theme_applied(app.dark)) apply_theme(app.dark);
  drain_job_messages(app);
  const Palette& palette = palette_for(app.dark);
  const float blink = blink_text_cursor(app.cursor_blink);
  if (blink >= 0.0f && app.window != nullptr) app.window->request_frame_in(blink);

  close_about_on_escape(app);

  if (take_ctrl_shortcut(kKeyK)) app.focus_search = true;
  const bool widget_focused = text_box_focused();
  if (ctrl_enter()) {
    start_job(app);
  } else if (app.cap_page() != nullptr && !widget_focused && enter_pressed()) {
    start_job(app);
  }

  const ImVec2 display = ImGui::GetIO().DisplaySize;

  push_panel({palette.panel_fill, palette.border, ImVec2(14.0f, 9.0f)});
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(display.x, 20.0f), ImVec2(display.x, display.y));
  ImGui::Begin("top-panel", nullptr, kPanelFlags | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar);
  top_bar_row_ui(palette.accent, app);
  const float top = ImGui::GetWindowHeight();
  ImGui::End();
  pop_panel();

  const float below = std::max(0.0f, display.y - top);
  push_panel({palette.panel_fill, palette.border, ImVec2(12.0f, 12.0f)});
  ImGui::SetNextWindowPos(ImVec2(0.0f, top));
  ImGui::SetNextWindowSize(ImVec2(330.0f, below), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSizeConstraints(ImVec2(std::min(250.0f, display.x), below),
                                      ImVec2(std::min(560.0f, display.x), below));
  ImGui::Begin("side-panel", nullptr, kPanelFlags);
  search_box_ui(app, palette);
  const float side = ImGui::GetWindowWidth();
  ImGui::End();
  pop_panel();

  push_panel({palette.background, 0, ImVec2(20.0f, 14.0f)});
  ImGui::SetNextWindowPos(ImVec2(side, top));
  ImGui::SetNextWindowSize(ImVec2(std::max(0.0f, display.x - side), below));
  ImGui::Begin(
      "central-panel", nullptr,
      kPanelFlags | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  central_scroll_ui(app, palette);
  ImGui::End();
  pop_panel();

  about_window(app, palette);
  if (!theme_applied(app.dark)) apply_theme(app.dark);

  // A running job's spinner turns until its result arrives.
  if (const CapPage* page = app.cap_page(); page != nullptr && page->computing && app.window != nullptr)
    app.window->request_next_frame();
}

}  // namespace tarnek
