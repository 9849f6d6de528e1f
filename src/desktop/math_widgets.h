#pragma once
// Formula widgets of a capability page: the main formula, one condition row,
// and the painter of a laid-out formula box. They run on the UI thread inside
// a frame and keep nothing between frames.
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/math_layout.h"
#include "json/json.h"

struct ImDrawList;

namespace tarnek {

struct CapData;

// The main formula size, and the condition size with its smallest shrink.
inline constexpr float kFormulaSize = 21.0f;
inline constexpr float kConditionSize = 15.5f;
inline constexpr float kConditionMinSize = 11.625f;

// The capability's main formula in `colour`: typeset when its tree passes the
// check (broken into lines at wide spaces and shrunk to fit when too wide),
// otherwise its plain-text segments.
void formula_block_ui(const CapData& cap, std::uint32_t colour);

// One condition row: a bullet in `bullet_colour`, then the condition's tree
// typeset in `colour` (shrunk to fit), or without a tree the condition as a
// label: a JSON string as its text, any other value as compact JSON.
void condition_formula_ui(std::uint32_t colour, std::uint32_t bullet_colour, const JsonValue* tree,
                          const JsonValue& condition);

// Draws the items of a box whose baseline-left point is (x, y).
void paint_math(ImDrawList* painter, float x, float y, const std::vector<MathItem>& items, std::uint32_t colour);

// The lines the main formula is drawn as within `max_width` (at least 80):
// the tree itself when it fits, otherwise its top row cut at spaces of at
// least 0.99 em and refilled greedily, each line shrunk (to 70 % at most)
// when still too wide. Trees must pass math_to_text.
std::vector<MathBox> formula_lines(const MathContext& ctx, const JsonValue& tree, float max_width);

// A condition tree typeset within `max_width`: at the condition size, or
// smaller (not below the smallest shrink) when too wide.
MathBox condition_box(const MathContext& ctx, const JsonValue& tree, float max_width);

}  // namespace tarnek
