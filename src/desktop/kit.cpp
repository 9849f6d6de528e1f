#include "desktop/kit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "desktop/fonts.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

// Sets the current window's right edge for items and wrapping, so that a
// framed body sees its frame's inner width; restores it on leaving.
class RightEdge {
 public:
  explicit RightEdge(float x) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    content_ = window->ContentRegionRect.Max.x;
    work_ = window->WorkRect.Max.x;
    window->ContentRegionRect.Max.x = x;
    window->WorkRect.Max.x = x;
  }
  ~RightEdge() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->ContentRegionRect.Max.x = content_;
    window->WorkRect.Max.x = work_;
  }
  RightEdge(const RightEdge&) = delete;
  RightEdge& operator=(const RightEdge&) = delete;

 private:
  float content_;
  float work_;
};

ImFont* font_of(std::string_view family, float size, std::string_view text = {}) {
  ImFont* font = family_font(*ImGui::GetIO().Fonts, family, size, text);
  return font != nullptr ? font : ImGui::GetFont();
}

struct Word {
  ImFont* font;
  float size;
  std::uint32_t colour;
  std::string text;  // with its trailing blank, if any
  float width;
  float ascent;
  float descent;
  bool breaks_before;  // a line may start here
};

}  // namespace

void framed(const FrameStyle& style, const std::function<void()>& body) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = std::max(ImGui::GetContentRegionAvail().x, style.left + style.right + 1.0f);
  ImDrawListSplitter splitter;
  splitter.Split(draw, 2);
  splitter.SetCurrentChannel(draw, 1);
  ImGui::SetCursorScreenPos(ImVec2(start.x + style.left, start.y + style.top));
  ImGui::BeginGroup();
  {
    RightEdge edge(start.x + width - style.right);
    body();
  }
  ImGui::EndGroup();
  const float bottom = std::max(ImGui::GetItemRectMax().y, start.y + style.top) + style.bottom;
  const ImVec2 end(start.x + width, bottom);
  splitter.SetCurrentChannel(draw, 0);
  if (style.fill != 0) draw->AddRectFilled(start, end, style.fill, style.rounding);
  if (style.stroke != 0)
    draw->AddRect(ImVec2(start.x + 0.5f, start.y + 0.5f), ImVec2(end.x - 0.5f, end.y - 0.5f), style.stroke,
                  style.rounding, 0, 1.0f);
  splitter.Merge(draw);
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, bottom - start.y));
}

void page_card(const Palette& palette, const std::function<void()>& body) {
  framed({palette.card_fill, palette.border, 16.0f, 16.0f, 16.0f, 16.0f, 10.0f}, body);
  vspace(10.0f);
}

void vspace(float pixels) {
  if (pixels <= 0.0f) return;
  ImGui::Dummy(ImVec2(0.0f, std::max(0.0f, pixels - ImGui::GetStyle().ItemSpacing.y)));
}

void label(std::string_view text, std::string_view family, float size, std::uint32_t colour, bool wrap) {
  ScopedFont font(family, size);
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  if (wrap) ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (wrap) ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

void small_label(std::string_view text, std::uint32_t colour) { label(text, kProportionalFamily, kSmallSize, colour); }

void section_caption_ui(std::uint32_t colour, std::string_view text) {
  label(to_upper_full(text), kBoldFamily, 11.5f, colour, false);
}

bool rich_label(const std::vector<TextRun>& runs, float wrap_width) {
  std::vector<Word> words;
  for (const TextRun& run : runs) {
    ImFont* font = font_of(run.family, run.size, run.text);
    const float scale = run.size / font->FontSize;
    std::size_t pos = 0;
    while (pos < run.text.size()) {
      std::size_t end = run.text.find(' ', pos);
      end = end == std::string::npos ? run.text.size() : end + 1;
      Word w{font,
             run.size,
             run.colour,
             run.text.substr(pos, end - pos),
             0.0f,
             font->Ascent * scale,
             -font->Descent * scale,
             !words.empty() && words.back().text.ends_with(' ')};
      w.width = font->CalcTextSizeA(run.size, FLT_MAX, 0.0f, w.text.c_str(), w.text.c_str() + w.text.size()).x;
      words.push_back(std::move(w));
      pos = end;
    }
  }
  // Lines: each a range of words with its ascent and descent.
  struct Line {
    std::size_t begin, end;
    float ascent = 0.0f, descent = 0.0f, width = 0.0f;
  };
  std::vector<Line> lines;
  Line line{0, 0};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    if (line.end > line.begin && w.breaks_before && line.width + w.width > wrap_width) {
      lines.push_back(line);
      line = Line{i, i};
    }
    line.end = i + 1;
    line.width += w.width;
    line.ascent = std::max(line.ascent, w.ascent);
    line.descent = std::max(line.descent, w.descent);
  }
  if (line.end > line.begin) lines.push_back(line);

  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  float y = origin.y;
  float widest = 0.0f;
  for (const Line& l : lines) {
    float x = origin.x;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Word& w = words[i];
      draw->AddText(w.font, w.size, ImVec2(x, y + l.ascent - w.ascent), w.colour, w.text.c_str(),
                    w.text.c_str() + w.text.size());
      x += w.width;
    }
    widest = std::max(widest, x - origin.x);
    y += l.ascent + l.descent;
  }
  const ImVec2 size(widest, y - origin.y);
  const ImRect bounds(origin, ImVec2(origin.x + size.x, origin.y + size.y));
  ImGui::ItemSize(size);
  ImGui::ItemAdd(bounds, 0);
  return ImGui::IsItemHovered();
}

WrapRow::WrapRow() {
  left_ = ImGui::GetCursorScreenPos().x;
  right_ = left_ + ImGui::GetContentRegionAvail().x;
}

void WrapRow::next(float width) {
  if (first_) {
    first_ = false;
    return;
  }
  ImGui::SameLine();
  const float x = ImGui::GetCursorScreenPos().x;
  if (x + width > right_) {
    ImGui::NewLine();
    ImGui::SetCursorScreenPos(ImVec2(left_, ImGui::GetCursorScreenPos().y));
  }
}

void equal_columns(const char* id, int count, int columns, float space_after, const std::function<void(int)>& cell) {
  for (int first = 0; first < count; first += columns) {
    ImGui::PushID(first);
    if (ImGui::BeginTable(id, columns, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoPadOuterX)) {
      for (int c = 0; c < columns; ++c) {
        ImGui::TableNextColumn();
        // The toolkit lines the first text of a cell up with the baseline of
        // the cell before it; cells here are blocks of their own.
        ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f;
        if (first + c < count) cell(first + c);
      }
      ImGui::EndTable();
    }
    ImGui::PopID();
    vspace(space_after);
  }
}

bool link(std::string_view text, std::uint32_t colour) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  const bool hovered = ImGui::IsItemHovered();
  if (hovered) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, colour, 1.0f);
  }
  return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

void spinner(float height, std::uint32_t colour) {
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const float radius = height * 0.5f - 2.0f;
  const ImVec2 centre(pos.x + height * 0.5f, pos.y + height * 0.5f);
  const float start = static_cast<float>(ImGui::GetTime()) * 6.0f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PathArcTo(centre, radius, start, start + 4.2f, 24);
  draw->PathStroke(colour, 0, 2.5f);
  ImGui::Dummy(ImVec2(height, height));
}

void hover_text(std::string_view text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 40.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

bool take_ctrl_shortcut(int key) {
  ImGuiIO& io = ImGui::GetIO();
  if (key < 0 || key >= IM_ARRAYSIZE(io.KeysDown) || !io.KeyCtrl) return false;
  if (!ImGui::IsKeyPressed(key, true)) return false;
  io.KeysDown[key] = false;
  io.KeysDownDuration[key] = -1.0f;
  return true;
}

bool text_box_focused() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
}

bool enter_pressed() {
  const ImGuiIO& io = ImGui::GetIO();
  for (const int key : {io.KeyMap[ImGuiKey_Enter], io.KeyMap[ImGuiKey_KeyPadEnter]})
    if (key >= 0 && ImGui::IsKeyPressed(key, true)) return true;
  return false;
}

namespace {
std::vector<std::pair<std::string, ItemRect>>* recorded_items = nullptr;
}  // namespace

void record_items_into(std::vector<std::pair<std::string, ItemRect>>* items) { recorded_items = items; }

void note_item(std::string_view name) {
  if (recorded_items == nullptr) return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  recorded_items->emplace_back(std::string(name), ItemRect{min.x, min.y, max.x, max.y});
}

}  // namespace tarnek
