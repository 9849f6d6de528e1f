// The About window: which program this is, what its catalogue holds, that it
// computes locally, and its keys; opened by the top bar's button, closed by
// its own or by Esc, and faded out once closed.
#include <imgui.h>

#include <cmath>
#include <string>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"
#include "desktop/theme.h"

namespace tarnek {

namespace {

// The About window fades out over this many frames once closed.
constexpr int kAboutFadeFrames = 8;

}  // namespace

std::string thousands_text(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string catalogue_line(const std::vector<IndexModel>& catalogue) {
  std::uint64_t total = 0;
  for (const IndexModel& model : catalogue)
    for (const IndexTopic& topic : model.topics) total += topic.caps.size();
  if (catalogue.size() == 1)
    return thousands_text(total) + " capabilities in " + std::to_string(catalogue.front().topics.size()) +
           " topics (model version " + catalogue.front().version + ").";
  return std::to_string(catalogue.size()) + " models, " + thousands_text(total) + " capabilities.";
}

void about_window_ui(std::uint32_t accent) {
  const std::uint32_t text = ImGui::GetColorU32(ImGuiCol_Text);
  label(window_title(), kBoldFamily, 24.0f, accent);
  label("Version " + std::string(kAppVersion), kProportionalFamily, kBodySize, text);
  label(catalogue_line(load_catalogue()), kProportionalFamily, kBodySize, text);
  vspace(6.0f);
  label("Everything is computed on this computer. The app makes no network connection.", kProportionalFamily, kBodySize,
        text);
  vspace(6.0f);
  small_label("Keyboard: Ctrl+K search · Enter compute · ↑ ↓ choose a search result · Esc clear the search", text);
}

void close_about_on_escape(App& app) {
  if (app.about_open && take_named_key(ImGuiKey_Escape)) {
    app.about_open = false;
    app.about_fading = kAboutFadeFrames;
  }
}

void about_window(App& app, const Palette& palette) {
  // The top bar's About button has set about_open by now, which ends a
  // fade-out.
  if (app.about_open) app.about_fading = 0;
  if (!app.about_open && app.about_fading == 0) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  bool about_open = app.about_open;
  // Fading out: drawn at falling opacity, deaf to the pointer.
  const bool fading = !about_open;
  const float alpha = fading ? static_cast<float>(app.about_fading) / (kAboutFadeFrames + 1) : 1.0f;
  bool fading_open = true;
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
  ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(420.0f, 0.0f), ImVec2(420.0f, display.y));
  const ThemeExtras& extras = current_theme_extras();
  ImGui::PushStyleColor(ImGuiCol_Border, extras.window_stroke);
  const std::string title = "About " + window_title();
  const bool shown =
      ImGui::Begin(title.c_str(), fading ? &fading_open : &about_open,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                       ImGuiWindowFlags_NoSavedSettings | (fading ? ImGuiWindowFlags_NoInputs : 0));
  ImGui::PopStyleColor();
  note_item("about title");
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  window_shadow(pos.x, pos.y, pos.x + size.x, pos.y + size.y, 10.0f, 20.0f, 15.0f,
                static_cast<int>(std::lround(extras.window_shadow_alpha * alpha)), ImGui::GetStyle().WindowRounding);
  if (shown) about_window_ui(palette.accent);
  ImGui::End();
  ImGui::PopStyleVar();
  if (fading) {
    --app.about_fading;
    if (app.window != nullptr) app.window->request_next_frame();
  } else if (!about_open) {
    app.about_fading = kAboutFadeFrames;  // closed by its button
    if (app.window != nullptr) app.window->request_next_frame();
  }
  app.about_open = about_open;
}

}  // namespace tarnek
