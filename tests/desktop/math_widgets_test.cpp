#include "desktop/math_widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "desktop/headless_ui.h"
#include "json/parsed.h"
#include "model/description.h"

namespace tarnek {
namespace {

using test_support::HeadlessUiTest;
using test_support::json;

constexpr float kTol = 1e-2f;
constexpr float kSumTol = 0.05f;  // sums of many float widths

// Space nodes `px` pixels wide in all at the main formula size, each
// narrower than the 0.99 em that breaks a line: one segment of known width.
std::string seg(float px) {
  const int n = static_cast<int>(px / 18.0f) + 1;
  const std::string one = R"(["s",)" + format_json_float(static_cast<double>(px) / n / 21.0) + "]";
  std::string out = one;
  for (int i = 1; i < n; ++i) out += "," + one;
  return out;
}

class WidgetsTest : public HeadlessUiTest {
 protected:
  static MathContext ctx() { return MathContext{ui_->fonts(), 0xffffffffu, 0xffffffffu}; }
};

TEST_F(WidgetsTest, WideFormulasBreakAtWideSpacesAndShrinkToFit) {
  const std::string one = R"(["s",1.0])";
  const std::string quarter = R"(["s",0.25])";
  const struct {
    std::string tree;
    float area;
    std::vector<float> widths;  // of the lines drawn
  } cases[] = {
      // fits: one line, whatever its spaces
      {R"(["g",[)" + seg(600) + "]]", 700, {600}},
      {R"(["g",[)" + seg(300) + "," + one + "," + seg(250) + "]]", 700, {571}},
      // three segments: the first two share a line (300 + 21 + 300 <= 700)
      {R"(["g",[)" + seg(300) + "," + one + "," + seg(300) + "," + one + "," + seg(300) + "]]", 700, {621, 300}},
      // a narrow area is taken as 80 px: every segment alone
      {R"(["g",[)" + seg(60) + "," + one + "," + seg(60) + "]]", 50, {60, 60}},
      {R"(["g",[)" + seg(70) + "]]", 50, {70}},
      // a too wide formula is refilled: its wide spaces become 1 em
      {R"(["g",[)" + seg(300) + R"(,["s",15],)" + seg(300) + "]]", 700, {621}},
      // one segment too wide: shrunk, at most to 70 %, then cut by the area
      {R"(["g",[)" + seg(800) + "]]", 700, {700}},
      {R"(["g",[)" + seg(1000) + "]]", 500, {700}},
      // narrow spaces never break a line
      {R"(["g",[)" + seg(300) + "," + quarter + "," + seg(300) + "," + quarter + "," + seg(300) + "]]", 700, {700}},
      // a wide space at the start stays in the first segment
      {R"(["g",[)" + one + "," + seg(300) + "," + one + "," + seg(300) + "," + one + "," + seg(300) + "]]",
       700,
       {642, 300}},
      // a formula that is not a row is one segment
      {std::string(R"(["f",["g",[)") + seg(900) + R"(]],["g",[)" + seg(10) + "]]]", 700, {700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    const auto lines = formula_lines(ctx(), json(c.tree), c.area);
    ASSERT_EQ(lines.size(), c.widths.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i].width, c.widths[i], kSumTol) << i;
  }
}

TEST_F(WidgetsTest, BrokenLinesAreTypesetAtTheirShrunkSize) {
  // Real text: each shrunk line is laid out anew at the smaller size.
  const std::string tree = R"(["g",[["i","x"],["o","="],)" + seg(900) + "]]";
  const auto lines = formula_lines(ctx(), json(tree), 500);
  ASSERT_EQ(lines.size(), 1u);
  for (const MathItem& item : lines[0].items) {
    if (const auto* g = std::get_if<Glyphs>(&item)) {
      EXPECT_FLOAT_EQ(g->text->size, 21.0f * 0.7f);
    }
  }
  const auto fits = formula_lines(ctx(), json(R"(["g",[["i","x"],["o","="],["n","1"]]])"), 500);
  ASSERT_EQ(fits.size(), 1u);
  for (const MathItem& item : fits[0].items) {
    if (const auto* g = std::get_if<Glyphs>(&item)) {
      EXPECT_FLOAT_EQ(g->text->size, 21.0f);
    }
  }
}

TEST_F(WidgetsTest, ConditionsShrinkButNotBelowTheirSmallestSize) {
  const struct {
    float natural;  // width at 15.5 px
    float area;
    float width;
  } cases[] = {
      {200, 300, 200},
      {120, 100, 100},  // typeset at 15.5 x 100 / 120
      {200, 100, 150},  // 11.625 px, not 7.75: wider than the area
      {100, 50, 80},    // the area is taken as 80 px
  };
  for (const auto& c : cases) {
    const std::string tree = R"(["g",[["s",)" + format_json_float(static_cast<double>(c.natural) / 15.5) + "]]]";
    EXPECT_NEAR(condition_box(ctx(), json(tree), c.area).width, c.width, 0.05f) << c.natural << " in " << c.area;
  }
  const MathBox text = condition_box(ctx(), json(R"(["i","x"])"), 300);
  EXPECT_FLOAT_EQ(std::get<Glyphs>(text.items[0]).text->size, 15.5f);
}

TEST_F(WidgetsTest, PaintMathAddsOneShapePerDrawableItem) {
  ui_->begin_frame(600);
  ImDrawList* painter = ImGui::GetWindowDrawList();
  auto vertices_for = [&](const MathItem& item) {
    const int before = painter->VtxBuffer.Size;
    paint_math(painter, 10.0f, 50.0f, {item}, 0xff000000u);
    return painter->VtxBuffer.Size - before;
  };
  const MathBox x = text_box(ui_->fonts(), "x", kMathItalicFamily, 21.0f, 0xff000000u);
  EXPECT_GT(vertices_for(x.items[0]), 0);
  EXPECT_GT(vertices_for(Rule{0, -5, 20, -4}), 0);
  EXPECT_GT(vertices_for(Stroke{{{0, 0}, {5, -5}, {10, 0}}, 1.2f}), 0);
  EXPECT_GT(vertices_for(Dot{5, -5, 1.1f}), 0);
  EXPECT_GT(vertices_for(Ring{5, -5, 1.6f, 0.8f}), 0);
  // Nothing to draw: a stroke without width, an empty run.
  EXPECT_EQ(vertices_for(Stroke{{{0, 0}, {5, -5}}, 0.0f}), 0);
  EXPECT_EQ(vertices_for(Stroke{{{0, 0}, {5, -5}}, -1.0f}), 0);
  const MathBox empty = text_box(ui_->fonts(), "", kMathFamily, 21.0f, 0xff000000u);
  EXPECT_EQ(vertices_for(empty.items[0]), 0);
  ui_->end_frame();
}

TEST_F(WidgetsTest, FormulaBlockDrawsTheTreeOrFallsBackToTheSegments) {
  CapData cap;
  cap.math = json(R"(["g",[["i","x"],["o","="],["f",["i","a"],["i","b"]]]])");
  cap.eq = {{"x", 0}, {"2", 1}};
  const MathBox box = layout_math(ctx(), *cap.math, MathStyle{21.0f, 21.0f, true});
  ui_->begin_frame(600);
  formula_block_ui(cap, 0xff000000u);
  const ImVec2 typeset = ImGui::GetItemRectSize();
  ui_->end_frame();
  EXPECT_NEAR(typeset.x, box.width, kTol);
  EXPECT_NEAR(typeset.y, box.ascent + box.descent + 4.0f, kTol);

  // A rejected tree shows the segments: one row as tall as its 20 px text.
  cap.math = json(R"(["g","x"])");
  ui_->begin_frame(600);
  formula_block_ui(cap, 0xff000000u);
  const ImVec2 fallback = ImGui::GetItemRectSize();
  ui_->end_frame();
  EXPECT_NEAR(fallback.y, 20.0f, kTol);
  EXPECT_GT(fallback.x, 0.0f);

  // No tree and only raised text: the row is as tall as the 13.2 px text.
  cap.math.reset();
  cap.eq = {{"n", 1}};
  ui_->begin_frame(600);
  formula_block_ui(cap, 0xff000000u);
  EXPECT_NEAR(ImGui::GetItemRectSize().y, 13.2f, kTol);
  ui_->end_frame();

  // Long segments wrap at the area's width.
  cap.eq = {{"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", 0}};
  ui_->begin_frame(120);
  formula_block_ui(cap, 0xff000000u);
  const ImVec2 wrapped = ImGui::GetItemRectSize();
  ui_->end_frame();
  EXPECT_LE(wrapped.x, 120.0f);
  EXPECT_GE(wrapped.y, 3 * 20.0f);
}

// The block fixes its area to the available width, whether it typesets a
// narrow formula or shows its segments.
TEST_F(WidgetsTest, FormulaBlockTakesTheAvailableWidth) {
  CapData typeset;
  typeset.math = json(R"(["i","x"])");
  CapData text;
  text.eq = {{"x", 0}};
  for (const CapData* cap : {&typeset, &text}) {
    ui_->begin_frame(600);
    ImGui::BeginGroup();
    formula_block_ui(*cap, 0xff000000u);
    ImGui::EndGroup();
    const ImVec2 group = ImGui::GetItemRectSize();
    ui_->end_frame();
    EXPECT_NEAR(group.x, 600.0f, kTol) << (cap->math ? "tree" : "segments");
  }
}

TEST_F(WidgetsTest, ConditionRowDrawsTheTreeOrTheConditionText) {
  const JsonValue tree = json(R"(["g",[["i","x"],["o","<"],["n","1"]]])");
  const MathBox box = layout_math(ctx(), tree, MathStyle{15.5f, 15.5f, false});
  ui_->begin_frame(600);
  condition_formula_ui(0xff000000u, 0xff0000ffu, &tree, JsonValue::string("x < 1"));
  const ImVec2 typeset = ImGui::GetItemRectSize();
  condition_formula_ui(0xff000000u, 0xff0000ffu, nullptr, JsonValue::string("x < 1"));
  const ImVec2 text = ImGui::GetItemRectSize();
  condition_formula_ui(0xff000000u, 0xff0000ffu, nullptr, json(R"({"lo":1})"));
  const ImVec2 json = ImGui::GetItemRectSize();
  const float text_width = ImGui::CalcTextSize("x < 1").x;
  const float json_width = ImGui::CalcTextSize(R"({"lo":1})").x;
  ui_->end_frame();
  EXPECT_NEAR(typeset.x, box.width, kTol);
  EXPECT_NEAR(typeset.y, box.ascent + box.descent + 2.0f, kTol);
  EXPECT_NEAR(text.x, text_width, 1.0f);
  EXPECT_NEAR(json.x, json_width, 1.0f);
}

}  // namespace
}  // namespace tarnek
