#pragma once
// Formula layout: formula trees (JSON arrays whose first element is a tag)
// laid out into boxes of glyph runs, rules, strokes, dots and rings.
//
// Lengths are 32-bit floats in the toolkit's logical pixels. Inside a box x
// grows to the right from its left edge and y grows downwards from the
// baseline; a box covers y from -ascent to +descent. Every length is a fixed
// fraction of the current font size. The vertical extent of text comes from
// character classes, not from the font, so formulas line up the same way
// whatever the font; only widths and baselines come from the toolkit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json.h"

struct ImFont;
struct ImFontAtlas;

namespace tarnek {

// One text laid out by the toolkit on one row, left-aligned.
struct LaidOutText {
  std::string text;
  const ImFont* font = nullptr;  // the bake it is drawn from; null: nothing to draw
  float size = 0.0f;             // drawn size in pixels
  std::uint32_t colour = 0;      // the toolkit's packed colour
  float width = 0.0f;            // advance width
  float baseline = 0.0f;         // baseline below the top of the text
};

struct MathPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const MathPoint&, const MathPoint&) = default;
};

struct Glyphs {
  std::shared_ptr<const LaidOutText> text;
  float x = 0.0f;  // top-left corner
  float y = 0.0f;
};
struct Rule {
  float min_x = 0.0f, min_y = 0.0f, max_x = 0.0f, max_y = 0.0f;
};
struct Stroke {
  std::vector<MathPoint> points;
  float width = 0.0f;
};
struct Dot {
  float cx = 0.0f, cy = 0.0f, radius = 0.0f;
};
struct Ring {
  float cx = 0.0f, cy = 0.0f, radius = 0.0f, width = 0.0f;
};
using MathItem = std::variant<Glyphs, Rule, Stroke, Dot, Ring>;

struct MathBox {
  std::vector<MathItem> items;  // in drawing order
  float width = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
  // Set only by an identifier of exactly one character; scripts and accents
  // sit further right on a single slanted letter.
  bool single_letter = false;
};

struct MathStyle {
  float size = 0.0f;       // font size of this node
  float base_size = 0.0f;  // size of the whole formula
  bool display = false;    // a formula set on its own line
};

struct MathContext {
  const ImFontAtlas* fonts = nullptr;
  std::uint32_t math_colour = 0;
  std::uint32_t text_colour = 0;  // prose ("t") runs
};

// The family name that selects the interface's proportional family for prose.
inline constexpr std::string_view kProseFamily = "prose";

// max(0.71 x size, 0.5 x base_size); 0.71 x size when the latter is NaN.
float script_size(const MathStyle& style);

// Lays a tree out. Callers pass only trees that math_to_text accepts; a value
// that is not a node, or has an unknown tag, gives the empty box.
MathBox layout_math(const MathContext& ctx, const JsonValue& node, const MathStyle& style);

// One text run in a family ("prose", or a family of the font set) as a box
// whose baseline lies on y = 0.
MathBox text_box(const ImFontAtlas* fonts, std::string_view text, std::string_view family, float size,
                 std::uint32_t colour);
// Lays out a text with the toolkit, shared so that boxes can hold it.
std::shared_ptr<const LaidOutText> lay_out_text(const ImFontAtlas* fonts, std::string_view text,
                                                std::string_view family, float size, std::uint32_t colour);

// Appends the child's items moved by (dx, dy) and widens the parent's ascent
// and descent to cover it; the parent's width is left alone.
void place_box(MathBox& parent, MathBox child, float dx, float dy);
void push_item(MathBox& box, MathItem item);
// An empty box that only advances by `width`.
MathBox spacer(float width);

// Rows, scripts, fractions, roots and large operators.
MathBox layout_row(const MathContext& ctx, const JsonArray& children, const MathStyle& style);
MathBox layout_fraction(const MathContext& ctx, const JsonValue& numerator, const JsonValue& denominator, bool bar,
                        const MathStyle& style);
MathBox layout_root(const MathContext& ctx, const JsonValue& radicand, const JsonValue* index, const MathStyle& style);
// A JSON null limit means no limit.
MathBox layout_large_op(const MathContext& ctx, std::string_view name, const JsonValue& lower, const JsonValue& upper,
                        const MathStyle& style);
MathBox layout_scripts(const MathContext& ctx, const JsonValue& base, const JsonValue* subscript,
                       const JsonValue* superscript, const MathStyle& style);
JsonValue row_node(JsonArray children);

// Fences, accents and matrices.
MathBox layout_fences(const MathContext& ctx, std::string_view left, std::string_view right, MathBox body, float size);
// A delimiter drawn as strokes spanning y = -ascent .. +descent; an unknown
// delimiter is a text run instead.
MathBox fence_glyph(const ImFontAtlas* fonts, std::uint32_t colour, std::string_view glyph, float ascent, float descent,
                    float size);
std::vector<MathPoint> paren_points(float top, float bottom, float width, bool right_side);
MathBox layout_accent(const MathContext& ctx, std::string_view name, const JsonValue& body, const MathStyle& style);
MathBox layout_matrix(const MathContext& ctx, const JsonValue& rows, std::string_view left, std::string_view right,
                      std::string_view align, float size, float base_size);

// A JSON number's value as a finite double; nothing for non-numbers, and for
// numbers that overflow.
std::optional<double> finite_number(const JsonValue& value);

}  // namespace tarnek
