/*
 * Draws the window's building blocks on Dear ImGui's immediate-mode state: frames, labels, rows,
 * shadows, field and button states, and key handling. Wrapped text is broken by wrap_lines before
 * it is drawn, through broken_text for one font or rich_label for several. Some functions work on
 * the item drawn just before them (button_state_ui, field_state_ui, hover_text, item_clicked,
 * note_item) and must follow it directly. Others must run before the widgets they affect:
 * FieldText, blink_text_cursor and the functions that take a key press. The recorded_items pointer
 * is the only state kept here between frames.
 */
#include "desktop/kit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "desktop/fonts.h"
#include "desktop/theme.h"
#include "desktop/wrap.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

// Sets the current window's right edge for items and wrapping, so that a
// framed body sees its frame's inner width; restores it on leaving.
class RightEdge {
 public:
  // Both edges move together, because the toolkit reads one or the other depending on whether it
  // wraps text, lays out a table or measures the free width.
  explicit RightEdge(float x) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    content_ = window->ContentRegionRect.Max.x;
    work_ = window->WorkRect.Max.x;
    window->ContentRegionRect.Max.x = x;
    window->WorkRect.Max.x = x;
  }
  // The old edges go to whichever window is current now, so a body must end every child window it
  // begins.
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

// Falls back to the current font when the family gives none, so callers use the result without a
// null check.
ImFont* font_of(std::string_view family, float size, std::string_view text = {}) {
  ImFont* font = family_font(*ImGui::GetIO().Fonts, family, size, text);
  return font != nullptr ? font : ImGui::GetFont();
}

// The slant of italic runs: a glyph's top moves right by a fifth of its
// height above the baseline.
constexpr float kItalicSlant = 0.2f;

// The text broken into lines at `width` in the current font, the lines
// joined by newlines: the toolkit's own wrap breaks after "." and ",", and so
// inside numbers.
std::string broken_text(std::string_view text, float width) {
  // Widths are measured in the font and size current at the call, so the caller must have pushed
  // its font already, as label does.
  ImFont* font = ImGui::GetFont();
  const float size = ImGui::GetFontSize();
  std::string out;
  bool first = true;
  for (std::string_view line : wrap_lines(text, width, [&](std::string_view ch) {
         return font->CalcTextSizeA(size, FLT_MAX, 0.0f, ch.data(), ch.data() + ch.size()).x;
       })) {
    // The newline goes before every line but the first; one at the end would add an empty line to
    // the item's height.
    if (!first) out += '\n';
    out += line;
    first = false;
  }
  return out;
}

}  // namespace

// The height is known only after the body has run, so the body is recorded in channel 1 and the
// frame in channel 0, which the merge puts underneath.
void framed(const FrameStyle& style, const std::function<void()>& body) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  // The inner width never falls below one pixel: with margins of 16 on both sides the frame is at
  // least 33 wide.
  const float width = std::max(ImGui::GetContentRegionAvail().x, style.left + style.right + 1.0f);
  // A splitter of its own, not the draw list's shared one, lets a framed body hold another frame.
  ImDrawListSplitter splitter;
  splitter.Split(draw, 2);
  splitter.SetCurrentChannel(draw, 1);
  ImGui::SetCursorScreenPos(ImVec2(start.x + style.left, start.y + style.top));
  // The group turns everything the body draws into one item, whose rectangle then gives the bottom
  // edge.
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
  // Back at the start, one item of the frame's full size replaces the group as the last item, so
  // layout and hover tests cover the margins too.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, bottom - start.y));
}

void page_card(const Palette& palette, const std::function<void()>& body) {
  framed({palette.card_fill, palette.border, 16.0f, 16.0f, 16.0f, 16.0f, 10.0f}, body);
  vspace(10.0f);
}

// The toolkit adds its item spacing after the dummy, so that much is taken off: with a spacing of
// 4, a request for 10 makes a dummy of 6 and the cursor moves by 10. A positive request smaller
// than the spacing still moves by the whole spacing.
void vspace(float pixels) {
  if (pixels <= 0.0f) return;
  ImGui::Dummy(ImVec2(0.0f, std::max(0.0f, pixels - ImGui::GetStyle().ItemSpacing.y)));
}

void wrapped_text(std::string_view text) {
  // A wrap position of 0 means the window's right edge for wrapping, which RightEdge narrows
  // inside a frame.
  const std::string lines = broken_text(text, ImGui::CalcWrapWidthForPos(ImGui::GetCursorScreenPos(), 0.0f));
  ImGui::TextUnformatted(lines.data(), lines.data() + lines.size());
}

void label(std::string_view text, std::string_view family, float size, std::uint32_t colour, bool wrap) {
  // The font is pushed before wrapped_text measures, so that lines break by the widths that are
  // drawn.
  ScopedFont font(family, size);
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  if (wrap)
    wrapped_text(text);
  else
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
}

void small_label(std::string_view text, std::uint32_t colour) { label(text, kProportionalFamily, kSmallSize, colour); }

void caption_label(std::string_view text, std::uint32_t colour) {
  rich_label({{std::string(text), kProportionalFamily, kSmallSize, colour}}, ImGui::GetContentRegionAvail().x);
}

void section_caption_ui(std::uint32_t colour, std::string_view text) {
  label(to_upper_full(text), kBoldFamily, 11.5f, colour, false);
}

// Joins the runs into one text, has it broken into lines, draws the part of each run that falls on
// each line, and submits the whole block as a single item.
bool rich_label(const std::vector<TextRun>& runs, float wrap_width) {
  // The runs as one text, so that lines break by the text's own words.
  struct Piece {
    ImFont* font;
    float ascent, descent;
    // The run's bytes in the joined text, the end not included.
    std::size_t begin, end;
    const TextRun* run;
  };
  std::string text;
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    ImFont* font = font_of(run.family, run.size, run.text);
    // Font metrics hold for the size the font was built at: one built at 29 and shown at 14.5 has
    // its ascent halved. The toolkit's descent is negative, so its sign is turned to add up as a
    // height.
    const float scale = run.size / font->FontSize;
    pieces.push_back(
        {font, font->Ascent * scale, -font->Descent * scale, text.size(), text.size() + run.text.size(), &run});
    text += run.text;
  }
  // Finds the piece that holds a byte; empty runs are passed over, and an offset at the very end
  // gives the last piece. There must be at least one piece.
  const auto piece_at = [&](std::size_t offset) -> const Piece& {
    for (const Piece& p : pieces)
      if (offset < p.end) return p;
    return pieces.back();
  };
  const auto width_of = [&](const Piece& p, std::size_t begin, std::size_t end) {
    return p.font->CalcTextSizeA(p.run->size, FLT_MAX, 0.0f, text.data() + begin, text.data() + end).x;
  };
  const std::vector<std::string_view> lines =
      text.empty() ? std::vector<std::string_view>{} : wrap_lines(text, wrap_width, [&](std::string_view ch) {
        // The character's place is found by pointer distance, so wrap_lines must be given `text`
        // itself, and the string must not change while its lines are in use.
        const std::size_t at = static_cast<std::size_t>(ch.data() - text.data());
        return width_of(piece_at(at), at, at + ch.size());
      });

  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  float y = origin.y;
  float widest = 0.0f;
  for (std::string_view line : lines) {
    const std::size_t begin = static_cast<std::size_t>(line.data() - text.data());
    const std::size_t end = begin + line.size();
    float ascent = 0.0f, descent = 0.0f;
    // A line is as tall as the tallest runs on it. An empty line touches no run, so it takes the
    // height of the piece at its offset and does not collapse.
    for (const Piece& p : pieces)
      if ((p.begin < end && p.end > begin) || (begin == end && &p == &piece_at(begin))) {
        ascent = std::max(ascent, p.ascent);
        descent = std::max(descent, p.descent);
      }
    float x = origin.x;
    for (const Piece& p : pieces) {
      // The part of the run on this line: for a line of bytes 5 to 12 and a run of 8 to 20, bytes
      // 8 to 12 are drawn.
      const std::size_t a = std::max(begin, p.begin), b = std::min(end, p.end);
      if (a >= b) continue;
      const int first_vertex = draw->VtxBuffer.Size;
      // Each run is lowered by the difference of ascents to share the baseline: next to an ascent
      // of 20, a run with 12 starts 8 pixels further down.
      draw->AddText(p.font, p.run->size, ImVec2(x, y + ascent - p.ascent), p.run->colour, text.data() + a,
                    text.data() + b);
      // Only the vertices this run has just added are slanted. One 10 pixels above the baseline
      // moves 2 pixels right, one below it moves left, and the measured width stays as it was.
      if (p.run->italic) {
        const float baseline = y + ascent;
        for (int v = first_vertex; v < draw->VtxBuffer.Size; ++v)
          draw->VtxBuffer[v].pos.x += (baseline - draw->VtxBuffer[v].pos.y) * kItalicSlant;
      }
      x += width_of(p, a, b);
    }
    widest = std::max(widest, x - origin.x);
    y += ascent + descent;
  }
  const ImVec2 size(widest, y - origin.y);
  const ImRect bounds(origin, ImVec2(origin.x + size.x, origin.y + size.y));
  // Submitted without an id, the block takes up space and can be hovered but never becomes active.
  ImGui::ItemSize(size);
  ImGui::ItemAdd(bounds, 0);
  return ImGui::IsItemHovered();
}

// The row's edges are fixed here, so the object must be made where the first item will start.
WrapRow::WrapRow() {
  left_ = ImGui::GetCursorScreenPos().x;
  right_ = left_ + ImGui::GetContentRegionAvail().x;
}

// Steps beside the previous item, then down a line if the new one would pass the right edge. With
// the edge at 100 and the cursor at 68, a width of 32 still fits and 33 does not; an item wider
// than the whole row gets a line to itself.
void WrapRow::next(float width) {
  if (first_) {
    first_ = false;
    return;
  }
  ImGui::SameLine();
  const float x = ImGui::GetCursorScreenPos().x;
  if (x + width > right_) {
    ImGui::NewLine();
    // A new line starts at the window's own indent, which need not be where this row began.
    ImGui::SetCursorScreenPos(ImVec2(left_, ImGui::GetCursorScreenPos().y));
  }
}

// Each row is a table of its own, its id kept apart by the index of its first cell. Five cells in
// two columns make rows starting at 0, 2 and 4. `columns` must be at least 1, since the loop steps
// by it.
void equal_columns(const char* id, int count, int columns, float space_after, const std::function<void(int)>& cell) {
  for (int first = 0; first < count; first += columns) {
    ImGui::PushID(first);
    // EndTable may be called only when BeginTable returned true; otherwise the row's cells are not
    // run, but the space after it is still added.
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
  // True in the one frame in which the button goes down, not on its release.
  return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

bool item_clicked() { return ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left); }

// Chooses the font from the text as rich_label does for a run, so the width agrees with what is
// drawn there.
float text_width(std::string_view text, std::string_view family, float size) {
  ImFont* font = font_of(family, size, text);
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void window_shadow(float min_x, float min_y, float max_x, float max_y, float offset_x, float offset_y, float blur,
                   int alpha, float rounding) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // The blur as layers, from the widest (half the blur outside the moved
  // rectangle) to the narrowest (half the blur inside it); each layer's alpha
  // is chosen so that where all overlap they give `alpha`.
  constexpr int kLayers = 8;
  const double coverage = std::clamp(alpha, 0, 255) / 255.0;
  // Eight layers of opacity a together cover 1 - (1 - a)^8, and this solves for a: an `alpha` of
  // 96 gives each layer 15.
  const int layer_alpha = static_cast<int>(std::lround(255.0 * (1.0 - std::pow(1.0 - coverage, 1.0 / kLayers))));
  // The window hides the shadow behind itself: draw right of it, then below
  // it (the shadow is moved right and down).
  const ImVec4 clips[] = {{max_x, 0.0f, display.x, display.y}, {0.0f, max_y, max_x, display.y}};
  for (const ImVec4& clip : clips) {
    // The rectangle is not cut by the current clip, which would otherwise confine the shadow to
    // the window.
    draw->PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), false);
    for (int layer = 0; layer < kLayers; ++layer) {
      // With a blur of 8 the layers grow by 3.5, 2.5 and so on down to -3.5 pixels.
      const float grow = blur * 0.5f - blur * (static_cast<float>(layer) + 0.5f) / kLayers;
      draw->AddRectFilled(ImVec2(min_x + offset_x - grow, min_y + offset_y - grow),
                          ImVec2(max_x + offset_x + grow, max_y + offset_y + grow), IM_COL32(0, 0, 0, layer_alpha),
                          std::max(0.0f, rounding + grow));
    }
    draw->PopClipRect();
  }
}

// Must be called between the pop-up's begin and end, while it is the current window, as hover_text
// does.
void popup_shadow() {
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 min = window->Pos;
  const ImVec2 max(min.x + window->Size.x, min.y + window->Size.y);
  window_shadow(min.x, min.y, max.x, max.y, 6.0f, 10.0f, 8.0f, current_theme_extras().popup_shadow_alpha,
                window->WindowRounding);
}

namespace {

// The last item's rectangle grown by `by` pixels on every side.
ImRect grown_item_rect(float by) {
  ImRect rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  rect.Expand(by);
  return rect;
}

}  // namespace

// At rest the toolkit's drawing stands. Otherwise the whole button is painted over, so `label`
// must be the visible text only: an id part after "##" would be drawn too. Pressed wins over
// hovered.
void button_state_ui(std::string_view label, std::uint32_t own_fill, std::uint32_t own_text) {
  const bool active = ImGui::IsItemActive();
  if (!active && !ImGui::IsItemHovered()) return;
  const WidgetLook& look = active ? current_theme_extras().active : current_theme_extras().hovered;
  const ImRect rect = grown_item_rect(1.0f);
  const float rounding = ImGui::GetStyle().FrameRounding + 1.0f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(rect.Min, rect.Max, own_fill != 0 ? own_fill : look.fill, rounding);
  draw->AddRect(rect.Min, rect.Max, look.stroke, rounding, 0, 1.0f);
  const ImVec2 size = ImGui::CalcTextSize(label.data(), label.data() + label.size());
  const ImVec2 at(rect.Min.x + (rect.GetWidth() - size.x) * 0.5f, rect.Min.y + (rect.GetHeight() - size.y) * 0.5f);
  draw->AddText(at, own_text != 0 ? own_text : look.text, label.data(), label.data() + label.size());
}

void field_state_ui(bool open) {
  const ThemeExtras& extras = current_theme_extras();
  const bool active = ImGui::IsItemActive();
  const bool hovered = ImGui::IsItemHovered();
  const float rounding = ImGui::GetStyle().FrameRounding;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImRect rect = grown_item_rect(0.0f);
  if (!active && !hovered && !open) {
    draw->AddRect(rect.Min, rect.Max, extras.field_edge, rounding, 0, 1.0f);
    return;
  }
  // Open wins over active, and active over hovered.
  const WidgetLook& look = open ? extras.open : active ? extras.active : extras.hovered;
  // The field's own edge becomes fill; the state's stroke lies a pixel out.
  draw->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), rounding, 0, 1.0f);
  const ImRect grown = grown_item_rect(1.0f);
  draw->AddRect(grown.Min, grown.Max, look.stroke, rounding + 1.0f, 0, 1.0f);
}

// Computes the id the field is going to have, so it needs the field's exact label and the same id
// stack. This frame's hover is unknown until the field runs, hence the previous frame's.
FieldText::FieldText(std::string_view id) {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiID item = ImGui::GetID(id.data(), id.data() + id.size());
  const ThemeExtras& extras = current_theme_extras();
  const std::uint32_t colour = g.ActiveId == item                ? extras.active.text
                               : g.HoveredIdPreviousFrame == item ? extras.hovered.text
                                                                  : ImGui::GetColorU32(ImGuiCol_Text);
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
}

// Colours are popped in reverse order, so any pushed during this object's life must be popped
// before it ends.
FieldText::~FieldText() { ImGui::PopStyleColor(); }

float blink_text_cursor(CursorBlink& blink) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiInputTextState& state = g.InputTextState;
  if (g.ActiveId == 0 || g.ActiveId != state.ID) {
    blink = CursorBlink{};
    return -1.0f;
  }
  const float dt = g.IO.DeltaTime;
  // The toolkit's timer counts from below zero after each edit (the cursor
  // stays on meanwhile) and shows the cursor while it lies in the first
  // 0.8 s of each 1.2 s. Left as this clock last set it, the timer is ours
  // to advance; anything else means the box restarted it.
  if (blink.id != state.ID || std::abs(state.CursorAnim - blink.shown_timer) > 1e-4f)
    blink.clock = state.CursorAnim + dt;
  else
    blink.clock += dt;
  blink.id = state.ID;
  // Just after an edit the box's timer is left alone. At -0.284 the cursor stays on until the
  // clock reaches 0.5, so 0.784 s are returned.
  if (blink.clock <= 0.0f) {
    blink.shown_timer = blink.clock;
    return 0.5f - blink.clock;
  }
  constexpr float kOn = 0.5f;
  constexpr float kPeriod = 1.0f;
  const float phase = std::fmod(blink.clock, kPeriod);
  // Our phase onto the toolkit's: on maps into its 0..0.8, off into 0.8..1.2.
  const float timer = phase <= kOn ? phase / kOn * 0.8f : 0.8f + (phase - kOn) / (kPeriod - kOn) * 0.4f;
  state.CursorAnim = timer - dt;  // the box adds the frame's time before it looks
  // Remembered so that the next call can tell its own value from one the box has set.
  blink.shown_timer = timer;
  return phase < kOn ? kOn - phase : kPeriod - phase;
}

// Tries ever longer beginnings, one code point at a time, and keeps the last that fits with the
// ellipsis. When none fits, the ellipsis alone is returned, even if it is wider than `width`.
std::string fitted_text(std::string_view text, std::string_view family, float size, float width) {
  ImFont* font = font_of(family, size, text);
  // A text fits when its ink does: the last glyph's advance may run on past
  // its ink.
  const auto measure = [&](std::string_view t) {
    float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, t.data(), t.data() + t.size()).x;
    std::size_t pos = 0;
    char32_t last = 0;
    while (pos < t.size()) last = next_code_point(t, pos);
    if (const ImFontGlyph* glyph = last != 0 ? font->FindGlyph(static_cast<ImWchar>(last)) : nullptr)
      w -= std::max(0.0f, glyph->AdvanceX - glyph->X1) * size / font->FontSize;
    return w;
  };
  if (measure(text) <= width) return std::string(text);
  constexpr std::string_view kEllipsis = "\u2026";
  std::string best;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    next_code_point(text, next);
    std::string_view head = text.substr(0, next);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    if (measure(std::string(head) + std::string(kEllipsis)) > width) break;
    best = std::string(head);
    pos = next;
  }
  return best + std::string(kEllipsis);
}

void fitted_label(std::string_view text, std::string_view family, float size, std::uint32_t colour) {
  const std::string shown = fitted_text(text, family, size, ImGui::GetContentRegionAvail().x);
  label(shown, family, size, colour, false);
  // The label just drawn is still the last item here, so the hover text belongs to it.
  if (shown != text) hover_text(text);
}

bool take_named_key(int named_key) {
  ImGuiIO& io = ImGui::GetIO();
  if (named_key < 0 || named_key >= ImGuiKey_COUNT) return false;
  // The named key is translated to the backend's key index, which is negative when the backend
  // maps none.
  const int key = io.KeyMap[named_key];
  if (key < 0 || key >= IM_ARRAYSIZE(io.KeysDown) || !ImGui::IsKeyPressed(key, true)) return false;
  // Both are cleared: widgets test the duration, and a key still marked down with its duration
  // reset would count as a new press in the next frame.
  io.KeysDown[key] = false;
  io.KeysDownDuration[key] = -1.0f;
  return true;
}

void spinner(float height, std::uint32_t colour) {
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  // The 2 pixels leave room for half the stroke's width of 2.5. The arc spans 4.2 of about 6.28
  // radians and turns by 6 a second, roughly one round per second.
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
  popup_shadow();
  const std::string lines =
      broken_text(text, ImGui::CalcWrapWidthForPos(ImGui::GetCursorScreenPos(), ImGui::GetFontSize() * 40.0f));
  ImGui::TextUnformatted(lines.data(), lines.data() + lines.size());
  ImGui::EndTooltip();
}

// `key` indexes KeysDown directly, without the translation take_named_key makes. Only this key is
// cleared; Ctrl stays down for other tests.
bool take_ctrl_shortcut(int key) {
  ImGuiIO& io = ImGui::GetIO();
  if (key < 0 || key >= IM_ARRAYSIZE(io.KeysDown) || !io.KeyCtrl) return false;
  if (!ImGui::IsKeyPressed(key, true)) return false;
  io.KeysDown[key] = false;
  io.KeysDownDuration[key] = -1.0f;
  return true;
}

// The toolkit keeps the last text box's state after it loses focus, so its id counts only while it
// is also the active one.
bool text_box_focused() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
}

// Leaves the press in place for the widgets, unlike take_named_key; an unmapped key is skipped.
bool enter_pressed() {
  const ImGuiIO& io = ImGui::GetIO();
  for (const int key : {io.KeyMap[ImGuiKey_Enter], io.KeyMap[ImGuiKey_KeyPadEnter]})
    if (key >= 0 && ImGui::IsKeyPressed(key, true)) return true;
  return false;
}

bool named_key_pressed(int named_key) {
  const ImGuiIO& io = ImGui::GetIO();
  if (named_key < 0 || named_key >= ImGuiKey_COUNT) return false;
  const int key = io.KeyMap[named_key];
  return key >= 0 && ImGui::IsKeyPressed(key, true);
}

namespace {
// Not owned: the list must live until another one or null is installed.
std::vector<std::pair<std::string, ItemRect>>* recorded_items = nullptr;
}  // namespace

void record_items_into(std::vector<std::pair<std::string, ItemRect>>* items) { recorded_items = items; }

void note_item(std::string_view name) {
  if (recorded_items == nullptr) return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  // Entries are only appended, so the caller empties the list between frames and may find a name
  // more than once.
  recorded_items->emplace_back(std::string(name), ItemRect{min.x, min.y, max.x, max.y});
}

}  // namespace tarnek
