// The About window's body: which program this is, what its catalogue holds,
// that it computes locally, and its keys.
#include <imgui.h>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"

namespace tarnek {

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

}  // namespace tarnek
