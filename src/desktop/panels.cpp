// The regions around the central page: top bar, side panel, question echo
// and About window. Their contents are not part of this build yet; each
// draws nothing and asks for nothing.
#include "desktop/page_ui.h"

namespace tarnek {

void top_bar_row_ui(std::uint32_t, App&) {}

void search_box_ui(App&, const Palette&) {}

void about_window_ui(std::uint32_t) {}

std::optional<CapabilityRef> question_echo_ui(const NotRead&, const Palette&) { return std::nullopt; }

std::optional<CapabilityRef> read_from_question_ui(const QuestionReading&, bool, const App&, const Palette&) {
  return std::nullopt;
}

}  // namespace tarnek
