// Wrapped text breaks only at blanks: the toolkit's own wrap breaks after "."
// and ",", which split "0.6916" into "0." and "6916".
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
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

// Every widget that wraps text keeps a number whole and with its unit: an
// explanation once ended a line with "1." and began the next with "42434
// erlangs".
// The glyph quads drawn from vertex `from` on, counted per line: lines are
// drawn left to right, a line at a time.
std::vector<int> glyphs_per_row(const ImDrawList& list, int from) {
  std::vector<int> rows;
  float last_x = 0.0f;
  for (int i = from; i + 3 < list.VtxBuffer.Size; i += 4) {
    const float x = list.VtxBuffer[i].pos.x;
    if (rows.empty() || x < last_x) rows.push_back(0);
    ++rows.back();
    last_x = x;
  }
  return rows;
}

TEST_F(CaptionLabel, EveryWrappingWidgetKeepsANumberWithItsUnit) {
  const std::string text = "On average 1.42434 erlangs are lost.";
  const std::uint32_t ink = 0xff000000u;
  struct Widget {
    const char* what;
    float size;
    std::function<void()> draw;
  };
  const Widget widgets[] = {
      {"a label", kBodySize, [&] { label(text, kProportionalFamily, kBodySize, ink); }},
      {"a small label", kSmallSize, [&] { small_label(text, ink); }},
      {"a caption", kSmallSize, [&] { caption_label(text, ink); }},
      {"a label of runs", kBodySize,
       [&] {
         rich_label({{"On average ", kProportionalFamily, kBodySize, ink},
                     {text.substr(11), kProportionalFamily, kBodySize, ink}},
                    ImGui::GetContentRegionAvail().x);
       }},
      {"text in the current font", kBodySize,
       [&] {
         ScopedFont font(kProportionalFamily, kBodySize);
         wrapped_text(text);
       }},
  };
  for (const Widget& w : widgets) {
    SCOPED_TRACE(w.what);
    float width = 0.0f;
    ui_->begin_frame(600.0f);
    {
      // Room for "On average 1." but not for the whole number.
      ScopedFont font(kProportionalFamily, w.size);
      width = ImGui::CalcTextSize("On average 1.4").x;
    }
    ui_->end_frame();

    ui_->begin_frame(width);
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int before = list->VtxBuffer.Size;
    w.draw();
    const std::vector<int> rows = glyphs_per_row(*list, before);
    ui_->end_frame();
    EXPECT_EQ(rows, (std::vector<int>{9, 14, 8})) << "On average | 1.42434 erlangs | are lost.";
  }
}

}  // namespace
}  // namespace tarnek
