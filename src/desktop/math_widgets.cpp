/*
 * Turns formula trees into draw calls inside an ImGui frame. The main formula goes through
 * formula_lines, which may break it into several boxes, while a condition goes through
 * condition_box, which can only shrink it. Both kinds of box end in draw_box_item, which reserves
 * layout space first and then has paint_math move the items to screen coordinates. A main formula
 * without an accepted tree takes another path: sections_label wraps its text segments and aligns
 * the pieces row by row.
 */
#include "desktop/math_widgets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/math_check.h"
#include "desktop/wrap.h"
#include "model/description.h"

namespace tarnek {

// Box coordinates are relative to the baseline with y downwards, as on screen, so adding (x, y) to
// each point is the whole transform. Only glyph runs ignore `colour`; a null painter draws
// nothing.
void paint_math(ImDrawList* painter, float x, float y, const std::vector<MathItem>& items, std::uint32_t colour) {
  if (painter == nullptr) return;
  for (const MathItem& item : items) {
    if (const auto* g = std::get_if<Glyphs>(&item)) {
      const LaidOutText* t = g->text.get();
      if (t == nullptr || t->font == nullptr || t->text.empty()) continue;
      // The run keeps the colour it was laid out in.
      painter->AddText(t->font, t->size, ImVec2(x + g->x, y + g->y), t->colour, t->text.data(),
                       t->text.data() + t->text.size());
    } else if (const auto* r = std::get_if<Rule>(&item)) {
      painter->AddRectFilled(ImVec2(x + r->min_x, y + r->min_y), ImVec2(x + r->max_x, y + r->max_y), colour);
    } else if (const auto* s = std::get_if<Stroke>(&item)) {
      // The negated test skips a NaN width along with zero and negative ones; a line also needs
      // two points.
      if (!(s->width > 0.0f) || s->points.size() < 2) continue;
      std::vector<ImVec2> pts;
      pts.reserve(s->points.size());
      for (const MathPoint& p : s->points) pts.emplace_back(x + p.x, y + p.y);
      painter->AddPolyline(pts.data(), static_cast<int>(pts.size()), colour, ImDrawFlags_None, s->width);
    } else if (const auto* d = std::get_if<Dot>(&item)) {
      painter->AddCircleFilled(ImVec2(x + d->cx, y + d->cy), d->radius, colour);
    } else if (const auto* c = std::get_if<Ring>(&item)) {
      painter->AddCircle(ImVec2(x + c->cx, y + c->cy), c->radius, colour, 0, c->width);
    }
  }
}

namespace {

const MathStyle kMainStyle{kFormulaSize, kFormulaSize, true};

// Splits a top row at spaces of at least 0.99 em; a space at the start of a
// segment stays in it.
std::vector<JsonValue> row_segments(const JsonValue& tree) {
  std::vector<JsonValue> segments;
  const JsonArray* children = nullptr;
  if (tree.is_array()) {
    const JsonArray& a = tree.as_array();
    if (a.size() >= 2 && a[0].is_string() && a[0].as_string() == "g" && a[1].is_array()) children = &a[1].as_array();
  }
  // Anything but a "g" row cannot be cut and comes back whole as a single segment.
  if (children == nullptr) {
    segments.push_back(tree);
    return segments;
  }
  JsonArray current;
  for (const JsonValue& child : *children) {
    bool wide_space = false;
    if (child.is_array()) {
      const JsonArray& c = child.as_array();
      if (c.size() >= 2 && c[0].is_string() && c[0].as_string() == "s") {
        const std::optional<double> em = finite_number(c[1]);
        wide_space = em && *em >= 0.99;
      }
    }
    // The wide space that ends a segment is dropped, since formula_lines puts its own 1 em space
    // between segments. With two in a row, as in a, 1 em, 1 em, b, the first cuts and the second
    // opens the next segment: [a] and [1 em, b].
    if (wide_space && !current.empty()) {
      segments.push_back(row_node(std::move(current)));
      current.clear();
      continue;
    }
    current.push_back(child);
  }
  if (!current.empty()) segments.push_back(row_node(std::move(current)));
  return segments;
}

// Reserves an exact rectangle for one box and paints it when visible, clipped
// 2 px beyond the rectangle.
void draw_box_item(const MathBox& box, float max_width, float pad, std::uint32_t colour) {
  const ImVec2 size(std::min(box.width, max_width), box.ascent + box.descent + 2.0f * pad);
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const ImRect rect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  // Space is taken before the visibility test, so a formula scrolled out of view still counts
  // towards the content height. Id 0 makes it an item without interaction.
  ImGui::ItemSize(size);
  if (!ImGui::ItemAdd(rect, 0)) return;
  ImDrawList* painter = ImGui::GetWindowDrawList();
  painter->PushClipRect(ImVec2(rect.Min.x - 2.0f, rect.Min.y - 2.0f), ImVec2(rect.Max.x + 2.0f, rect.Max.y + 2.0f),
                        true);
  paint_math(painter, rect.Min.x, rect.Min.y + pad + box.ascent, box.items, colour);
  painter->PopClipRect();
}

struct TextSection {
  std::string text;
  float size = 0.0f;
  enum Align { Top, Centre, Bottom } align = Centre;
};

// A label of sections in the proportional family, wrapped at `wrap_width`
// as wrapped text is; within a row each piece is aligned by its section to
// the row's top, middle or bottom.
void sections_label(const std::vector<TextSection>& sections, float wrap_width, std::uint32_t colour) {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  struct Part {
    const ImFont* font;
    float size;
    TextSection::Align align;
    std::size_t begin, end;  // in the joined text
  };
  std::string text;
  std::vector<Part> parts;
  for (const TextSection& s : sections) {
    const ImFont* font = family_font(atlas, kProportionalFamily, s.size, s.text);
    // A section without a font is left out of the joined text as well, so the parts cover that
    // text without gaps.
    if (font == nullptr) continue;
    parts.push_back({font, s.size, s.align, text.size(), text.size() + s.text.size()});
    text += s.text;
  }
  // Parts are in text order, so the first one ending past the offset contains it; an empty part is
  // passed over.
  const auto part_at = [&](std::size_t offset) -> const Part& {
    for (const Part& p : parts)
      if (offset < p.end) return p;
    return parts.back();
  };
  const auto width_of = [&](const Part& p, std::size_t begin, std::size_t end) {
    return p.font->CalcTextSizeA(p.size, FLT_MAX, 0.0f, text.data() + begin, text.data() + end).x;
  };
  struct Piece {
    const Part* part;
    std::size_t begin, end;
    float x;
    std::size_t row;
  };
  // Pieces point into `parts`, which must not grow from here on.
  std::vector<Piece> pieces;
  std::vector<float> row_height;
  float max_x = 0.0f;
  if (!text.empty())
    for (std::string_view line : wrap_lines(text, wrap_width, [&](std::string_view ch) {
           // Offsets come from pointer differences, so the wrapped views must point into `text`
           // itself, and it must stay unchanged until painting is done.
           const std::size_t at = static_cast<std::size_t>(ch.data() - text.data());
           return width_of(part_at(at), at, at + ch.size());
         })) {
      const std::size_t begin = static_cast<std::size_t>(line.data() - text.data());
      const std::size_t end = begin + line.size();
      row_height.push_back(0.0f);
      float x = 0.0f;
      for (const Part& p : parts) {
        // A line is cut where sections meet: parts [0, 5) and [5, 7) with a line [3, 7) give
        // pieces [3, 5) and [5, 7).
        const std::size_t a = std::max(begin, p.begin), b = std::min(end, p.end);
        if (a >= b) continue;
        pieces.push_back({&p, a, b, x, row_height.size() - 1});
        row_height.back() = std::max(row_height.back(), p.size);
        x += width_of(p, a, b);
      }
      max_x = std::max(max_x, x);
    }
  float total = 0.0f;
  std::vector<float> row_top;
  for (float h : row_height) {
    row_top.push_back(total);
    total += h;
  }
  const ImVec2 size(std::min(max_x, std::max(wrap_width, 0.0f)), total);
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  const ImRect rect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  ImGui::ItemSize(size);
  if (!ImGui::ItemAdd(rect, 0)) return;
  ImDrawList* painter = ImGui::GetWindowDrawList();
  for (const Piece& p : pieces) {
    const float h = row_height[p.row];
    // In a row 20 px high, a 13.2 px piece moves down 3.4 px when centred, 0 at the top and 6.8 at
    // the bottom.
    float dy = (h - p.part->size) / 2.0f;
    if (p.part->align == TextSection::Top) dy = 0.0f;
    if (p.part->align == TextSection::Bottom) dy = h - p.part->size;
    painter->AddText(p.part->font, p.part->size, ImVec2(pos.x + p.x, pos.y + row_top[p.row] + dy), colour,
                     text.data() + p.begin, text.data() + p.end);
  }
}

}  // namespace

std::vector<MathBox> formula_lines(const MathContext& ctx, const JsonValue& tree, float max_width) {
  const float m = std::max(max_width, 80.0f);
  const float S = kFormulaSize;
  std::vector<MathBox> lines;
  MathBox whole = layout_math(ctx, tree, kMainStyle);
  if (whole.width <= m) {
    lines.push_back(std::move(whole));
    return lines;
  }
  // Too wide: refill the segments greedily, a 1 em space between them.
  std::vector<JsonArray> line_nodes;
  JsonArray line;
  float sum = 0.0f;
  // Each segment is laid out alone just to learn its width; `sum` holds the line so far, spaces
  // included. With m = 300 and widths 120, 100 and 90, the second fits (21 + 120 + 100 = 241) but
  // the third does not (21 + 241 + 90 = 352) and opens a new line. A segment wider than m still
  // gets a line, because an empty line accepts any width.
  for (JsonValue& segment : row_segments(tree)) {
    const float w = layout_math(ctx, segment, kMainStyle).width;
    if (!line.empty() && S + sum + w > m) {
      line_nodes.push_back(std::move(line));
      line.clear();
      sum = 0.0f;
    }
    if (!line.empty()) {
      line.push_back(JsonValue::array({JsonValue::string("s"), JsonValue::number_text("1.0")}));
      sum += S;
    }
    line.push_back(std::move(segment));
    sum += w;
  }
  line_nodes.push_back(std::move(line));
  for (JsonArray& nodes : line_nodes) {
    const JsonValue node = row_node(std::move(nodes));
    MathBox box = layout_math(ctx, node, kMainStyle);
    if (box.width > m) {
      // A 350 px line in 300 px is set at 21 x 0.857 = 18 px. At 600 px the floor of 0.7 applies,
      // giving 14.7 px, and the line stays wider than m; draw_box_item then caps its rectangle and
      // clips what sticks out.
      const float size = S * std::max(m / box.width, 0.7f);
      box = layout_math(ctx, node, MathStyle{size, size, true});
    }
    lines.push_back(std::move(box));
  }
  return lines;
}

MathBox condition_box(const MathContext& ctx, const JsonValue& tree, float max_width) {
  const float m = std::max(max_width, 80.0f);
  MathBox box = layout_math(ctx, tree, MathStyle{kConditionSize, kConditionSize, false});
  if (box.width > m) {
    // Lengths scale with the size, so one more layout is enough: 200 px of formula in 160 px gives
    // 15.5 x 160 / 200 = 12.4 px. Below a ratio of 0.75 the minimum size wins and the box may
    // exceed m.
    const float size = std::max(kConditionSize * m / box.width, kConditionMinSize);
    box = layout_math(ctx, tree, MathStyle{size, size, false});
  }
  return box;
}

void formula_block_ui(const CapData& cap, std::uint32_t colour) {
  const float available = ImGui::GetContentRegionAvail().x;
  const float m = std::max(available, 80.0f);
  // The block takes the whole available width, however narrow its formula,
  // so that a group holding it is as wide as the area.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float right = window->DC.CursorPos.x + std::max(available, 0.0f);
  // Raising CursorMaxPos widens the measured content without placing an item.
  window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, right);
  // A true result from math_to_text means the tree was refused.
  if (cap.math && !math_to_text(*cap.math)) {
    const MathContext ctx{ImGui::GetIO().Fonts, colour, colour};
    for (const MathBox& line : formula_lines(ctx, *cap.math, m)) draw_box_item(line, m, 2.0f, colour);
    return;
  }
  std::vector<TextSection> sections;
  for (const EqSegment& seg : cap.eq) {
    TextSection s{seg.text, 20.0f, TextSection::Centre};
    if (seg.style == 1) s = {seg.text, 13.2f, TextSection::Top};
    if (seg.style == 2) s = {seg.text, 13.2f, TextSection::Bottom};
    sections.push_back(std::move(s));
  }
  sections_label(sections, available, colour);
}

void condition_formula_ui(std::uint32_t colour, std::uint32_t bullet_colour, const JsonValue* tree,
                          const JsonValue& condition) {
  ImGui::PushStyleColor(ImGuiCol_Text, bullet_colour);
  ImGui::TextUnformatted("•");
  ImGui::PopStyleColor();
  ImGui::SameLine();
  if (tree != nullptr) {
    // Measured after the bullet, so this is the room left beside it.
    const float m = std::max(ImGui::GetContentRegionAvail().x, 80.0f);
    const MathContext ctx{ImGui::GetIO().Fonts, colour, colour};
    draw_box_item(condition_box(ctx, *tree, m), m, 1.0f, colour);
    return;
  }
  const std::string text = condition.is_string() ? condition.as_string() : write_json(condition);
  wrapped_text(text);
}

}  // namespace tarnek
