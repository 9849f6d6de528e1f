// Figure captions wrap only at blanks: the toolkit's own wrap breaks after
// "." and ",", which split "0.6916" into "0." and "6916".
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>
#include <string>

#include "desktop/fonts.h"
#include "desktop/headless_ui.h"
#include "desktop/kit.h"

namespace tarnek {
namespace {

using test_support::HeadlessUiTest;

class CaptionLabel : public HeadlessUiTest {};

// The glyph quads drawn from vertex `from` on, counted per line: a quad's
// bottom lies within its line, lines `line_height` apart.
std::map<int, int> glyphs_per_line(const ImDrawList& list, int from, float line_height) {
  std::map<int, int> lines;
  float top = list.VtxBuffer[from].pos.y;
  for (int i = from; i < list.VtxBuffer.Size; ++i) top = std::min(top, list.VtxBuffer[i].pos.y);
  for (int i = from; i + 3 < list.VtxBuffer.Size; i += 4)
    lines[static_cast<int>((list.VtxBuffer[i + 2].pos.y - top) / line_height)] += 1;
  return lines;
}

TEST_F(CaptionLabel, ANumberIsNeverSplitAcrossLines) {
  const std::string first = "Closeness to the ideal";
  const std::string caption = first + " 0.6916";
  float width = 0.0f;
  float line_height = 0.0f;
  ui_->begin_frame(600.0f);
  {
    ScopedFont font(kProportionalFamily, kSmallSize);
    // Room for the first words and "0." but not for the whole number.
    line_height = ImGui::GetTextLineHeight();
    width = (ImGui::CalcTextSize((first + " 0.").c_str()).x + ImGui::CalcTextSize(caption.c_str()).x) / 2.0f;
  }
  ui_->end_frame();

  ui_->begin_frame(width);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const int before = list->VtxBuffer.Size;
  caption_label(caption, 0xff000000u);
  const std::map<int, int> lines = glyphs_per_line(*list, before, line_height);
  ui_->end_frame();

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.rbegin()->second, 6) << "the second line holds the whole of 0.6916";
}

}  // namespace
}  // namespace tarnek
