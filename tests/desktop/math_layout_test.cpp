/*
 * Lays out small formula trees without a visible window and compares the resulting boxes with
 * positions worked out by hand. A tree goes from JSON text through json() and layout_math() into a
 * MathBox, whose items are glyph runs, rules, strokes, dots and rings. Coordinates are pixels
 * relative to the box's left edge and baseline, with y growing downwards, so raised parts have
 * negative y while ascent and descent are distances up and down from the baseline. Expected widths
 * are measured with the same fonts the layout uses, and the remaining distances are fractions of
 * the font size.
 */
#include "desktop/math_layout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/headless_ui.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::HeadlessUiTest;
using test_support::json;

// The two colours differ so that a test can tell whether a run was drawn as mathematics or as
// prose.
constexpr std::uint32_t kMathColour = 0xff0000ffu;
constexpr std::uint32_t kTextColour = 0xff00ff00u;
// Tolerance in pixels. The tests recompute positions in a different order of float operations than
// the layout may use, so exact equality is kept for values that need no rounding.
constexpr float kTol = 1e-3f;

// The result points into box.items, so the box must outlive it and must not gain items meanwhile.
// The order of the items is kept.
std::vector<const Glyphs*> glyph_items(const MathBox& box) {
  std::vector<const Glyphs*> out;
  for (const MathItem& item : box.items)
    if (const auto* g = std::get_if<Glyphs>(&item)) out.push_back(g);
  return out;
}

// The same filter for a chosen item type. Tests that read index 0 or 1 rely on the order in which
// the layout pushed the items. With a temporary box the pointers are good only until the end of
// the full expression.
template <class T>
std::vector<const T*> items_of(const MathBox& box) {
  std::vector<const T*> out;
  for (const MathItem& item : box.items)
    if (const auto* x = std::get_if<T>(&item)) out.push_back(x);
  return out;
}

// The run with this text; the baseline of a run lies at its y plus its baseline.
const Glyphs* run(const MathBox& box, const std::string& text) {
  // The first match wins, so a formula under test should use a different text for each run it
  // looks up.
  for (const Glyphs* g : glyph_items(box))
    if (g->text->text == text) return g;
  // ADD_FAILURE marks the test as failed but lets it run on, so a caller that dereferences the
  // result needs its own ASSERT to stop before a null pointer.
  ADD_FAILURE() << "no run \"" << text << "\"";
  return nullptr;
}
// A missing run gives NAN, which makes any EXPECT_NEAR on it fail instead of crashing.
float baseline_y(const Glyphs* g) { return g == nullptr ? NAN : g->y + g->text->baseline; }

// Shared helpers for laying out a tree and measuring text. They are static and read the fixture's
// ui_ for its fonts, so they can be called only while the fixture has set it up.
class MathLayoutTest : public HeadlessUiTest {
 protected:
  static MathContext ctx() { return MathContext{ui_->fonts(), kMathColour, kTextColour}; }
  // Here size is the font size at this point of the formula, while base is the size of the whole
  // formula, from which the lower limit for script sizes is taken.
  static MathBox lay(const std::string& tree, float size, float base, bool display) {
    return layout_math(ctx(), json(tree), MathStyle{size, base, display});
  }
  // The usual case: the outermost level of a display formula, where the current size and the
  // formula's size are the same.
  static MathBox lay(const std::string& tree, float size) { return lay(tree, size, size, true); }
  // Width of a text run as the layout measures it.
  static float tw(const std::string& text, std::string_view family, float size) {
    // Measures through text_box and not through layout_math, so an expected width does not depend
    // on how a node is handled.
    return text_box(ui_->fonts(), text, family, size, kMathColour).width;
  }
  // Italic width, as used by "i" nodes; uw below measures the upright family, which the "n", "r",
  // "o" and "p" nodes use.
  static float iw(const std::string& text, float size) { return tw(text, kMathItalicFamily, size); }
  static float uw(const std::string& text, float size) { return tw(text, kMathFamily, size); }
};

// ---------------------------------------------------------------------------
// Text runs

TEST_F(MathLayoutTest, TextNodesTakeTheirVerticalExtentFromCharacterClasses) {
  // The extent depends on which characters occur, not on the glyphs' real outlines. A tall
  // character gives ascent 0.74 em instead of 0.54, a descending one gives descent 0.22 em instead
  // of 0.02, and a single such character is enough: "xy" at size 20 has ascent 10.8 and descent
  // 4.4. In these rows single_letter holds for "i" nodes with exactly one character, counted as a
  // character and not as bytes, since "β" takes two bytes in UTF-8.
  const struct {
    const char* tree;
    float ascent, descent;  // in em
    bool single_letter;
    std::string_view family;
  } cases[] = {
      {R"j(["i","x"])j", 0.54f, 0.02f, true, kMathItalicFamily},
      {R"j(["i","xy"])j", 0.54f, 0.22f, false, kMathItalicFamily},
      {R"j(["i","β"])j", 0.54f, 0.22f, true, kMathItalicFamily},
      {R"j(["i","A"])j", 0.74f, 0.02f, true, kMathItalicFamily},
      {R"j(["i","b"])j", 0.74f, 0.02f, true, kMathItalicFamily},
      {R"j(["i","Σ"])j", 0.74f, 0.02f, true, kMathItalicFamily},  // uppercase beyond ASCII
      {R"j(["i","ℓ"])j", 0.74f, 0.02f, true, kMathItalicFamily},
      {R"j(["i","φ"])j", 0.54f, 0.22f, true, kMathItalicFamily},
      {R"j(["n","7"])j", 0.74f, 0.02f, false, kMathFamily},
      {R"j(["n","0.5"])j", 0.74f, 0.02f, false, kMathFamily},
      {R"j(["r","("])j", 0.74f, 0.22f, false, kMathFamily},
      {R"j(["r","∫"])j", 0.74f, 0.22f, false, kMathFamily},
      {R"j(["r","sin"])j", 0.54f, 0.02f, false, kMathFamily},
      {R"j(["o","="])j", 0.54f, 0.02f, false, kMathFamily},
      {R"j(["o","−"])j", 0.54f, 0.02f, false, kMathFamily},
      {R"j(["p",","])j", 0.54f, 0.22f, false, kMathFamily},
      {R"j(["p",";"])j", 0.54f, 0.22f, false, kMathFamily},
      {R"j(["k","v"])j", 0.54f, 0.02f, false, kMathBoldFamily},
      // The empty text, and a text argument that is missing or not a string.
      {R"j(["i",""])j", 0.54f, 0.02f, false, kMathItalicFamily},
      {R"j(["i"])j", 0.54f, 0.02f, false, kMathItalicFamily},
      {R"j(["n",5])j", 0.54f, 0.02f, false, kMathFamily},
  };
  const float size = 20.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    const MathBox box = lay(c.tree, size);
    EXPECT_NEAR(box.ascent, c.ascent * size, kTol);
    EXPECT_NEAR(box.descent, c.descent * size, kTol);
    EXPECT_EQ(box.single_letter, c.single_letter);
    const auto runs = glyph_items(box);
    // Stops the test before runs[0] is read. Together with the next line it requires the box to
    // hold one item and that item to be a glyph run.
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(box.items.size(), 1u);
    EXPECT_EQ(runs[0]->text->colour, kMathColour);
    EXPECT_EQ(runs[0]->text->size, size);
    // The font is dereferenced on the next line, so a null one has to end the test here.
    ASSERT_NE(runs[0]->text->font, nullptr);
    EXPECT_EQ(font_family_name(*runs[0]->text->font), c.family);
    // The run's baseline lies on the box's baseline.
    EXPECT_NEAR(baseline_y(runs[0]), 0.0f, kTol);
    EXPECT_EQ(runs[0]->x, 0.0f);
    EXPECT_NEAR(box.width, runs[0]->text->width, kTol);
    // A run has a positive width exactly when it has text, which also covers the rows whose text
    // is empty, missing or not a string.
    EXPECT_EQ(box.width > 0.0f, !runs[0]->text->text.empty());
  }
}

TEST_F(MathLayoutTest, TextWidthsComeFromTheFont) {
  // Wider text is wider, and the italic family is not the upright one.
  EXPECT_GT(iw("xx", 20.0f), iw("x", 20.0f) * 1.9f);
  // Doubling the size need not double the advance exactly, so a deviation of 5 percent of the
  // width of "x" is allowed.
  EXPECT_NEAR(iw("x", 40.0f), 2.0f * iw("x", 20.0f), 0.05f * iw("x", 20.0f));
  // A run of the empty text draws on an assumed baseline.
  const auto empty = lay_out_text(ui_->fonts(), "", kMathFamily, 20.0f, kMathColour);
  // An empty text still yields a usable run: width 0 and, at size 20, a baseline 18.6 below its
  // top.
  EXPECT_EQ(empty->width, 0.0f);
  EXPECT_NEAR(empty->baseline, 0.93f * 20.0f, kTol);
}

TEST_F(MathLayoutTest, ProseIsSetInTheInterfaceFamilySmaller) {
  const MathBox box = lay(R"j(["t"," and "])j", 20.0f);
  const auto runs = glyph_items(box);
  ASSERT_EQ(runs.size(), 1u);
  // 0.94 of the surrounding size: 20 gives 18.8.
  EXPECT_FLOAT_EQ(runs[0]->text->size, 18.8f);
  EXPECT_EQ(runs[0]->text->colour, kTextColour);
  EXPECT_EQ(font_family_name(*runs[0]->text->font), kProportionalFamily);
  EXPECT_NEAR(box.ascent, 0.74f * 18.8f, kTol);  // "d" is tall
  // The blanks at both ends count towards the width. The measurement uses kProseFamily while the
  // font reports kProportionalFamily, so both names have to lead to the same metrics.
  EXPECT_NEAR(box.width, tw(" and ", kProseFamily, 18.8f), kTol);
  EXPECT_GT(box.width, 0.0f);
}

TEST_F(MathLayoutTest, SpacesAreEmptyBoxesOfAFractionOfTheSize) {
  // The width is the number times the size, so -0.5 at size 20 gives -10 and pulls what follows
  // back to the left. A string, a missing number and 1e400, which is beyond the range of a double,
  // give width 0; an infinite width would spoil every position after it.
  const struct {
    const char* tree;
    float width;
  } cases[] = {
      {R"j(["s",0.25])j", 5.0f}, {R"j(["s",1.0])j", 20.0f}, {R"j(["s",2])j", 40.0f},    {R"j(["s",-0.5])j", -10.0f},
      {R"j(["s","x"])j", 0.0f},  {R"j(["s"])j", 0.0f},      {R"j(["s",1e400])j", 0.0f},
  };
  for (const auto& c : cases) {
    const MathBox box = lay(c.tree, 20.0f);
    EXPECT_FLOAT_EQ(box.width, c.width) << c.tree;
    // A space moves its neighbours but draws nothing and adds no height to its row.
    EXPECT_TRUE(box.items.empty()) << c.tree;
    EXPECT_EQ(box.ascent, 0.0f) << c.tree;
    EXPECT_EQ(box.descent, 0.0f) << c.tree;
  }
}

TEST_F(MathLayoutTest, ValuesThatAreNotNodesGiveTheEmptyBox) {
  // The layout does not report malformed input; it answers with a box of zero extent, so the rest
  // of the formula can still be placed. The list covers unknown tags, an empty array, an array
  // without a leading tag and values that are no arrays.
  for (const char* tree : {R"j(["zz",1])j", "[]", "[1,2]", R"j("x")j", "null", "{}", R"j(["",1])j", R"j(["ab"])j"}) {
    const MathBox box = lay(tree, 20.0f);
    EXPECT_TRUE(box.items.empty()) << tree;
    EXPECT_EQ(box.width, 0.0f) << tree;
    EXPECT_EQ(box.ascent, 0.0f) << tree;
    EXPECT_EQ(box.descent, 0.0f) << tree;
    EXPECT_FALSE(box.single_letter) << tree;
  }
}

TEST(ScriptSize, ShrinksButNotBelowHalfTheFormula) {
  // The result is 0.71 of the size, but at least half of the base. From 21 it is 14.91, and from
  // 14.91 it is 10.5861, still above the limit of 10.5. From 14 it would be 9.94, so 10.5 is used,
  // and a third step down stays there. A base that is NAN sets no limit: 20 gives 14.2.
  const struct {
    float size, base, expected;
  } cases[] = {
      {21.0f, 21.0f, 14.91f}, {15.5f, 15.5f, 11.005f}, {14.91f, 21.0f, 10.5861f}, {14.0f, 21.0f, 10.5f},
      {10.5f, 21.0f, 10.5f},  {15.5f, 30.0f, 15.0f},   {20.0f, NAN, 14.2f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(script_size(MathStyle{c.size, c.base, false}), c.expected) << c.size << " " << c.base;
}

// Built by hand from plain boxes, so it needs no fonts and no fixture. The parent's width stays as
// it was, which means that whoever places boxes has to set the width as a separate step.
TEST(PlaceBox, MovesItemsAndWidensTheExtentButNotTheWidth) {
  MathBox parent;
  parent.width = 7.0f;
  parent.ascent = 2.0f;
  parent.descent = 1.0f;
  MathBox child;
  child.width = 100.0f;
  child.ascent = 5.0f;
  child.descent = 3.0f;
  // One item of each drawable kind apart from glyph runs, because each kind stores its position in
  // different fields and has to be shifted in its own way.
  push_item(child, Rule{0, -1, 2, 0});
  push_item(child, Stroke{{{1, 1}, {2, 2}}, 1.0f});
  push_item(child, Dot{1, 1, 0.5f});
  push_item(child, Ring{2, 2, 1, 0.5f});
  // Moves the child 10 to the right and 4 up. Up is negative, so the child's ascent counts as 5 +
  // 4 = 9 in the parent and its descent as 3 - 4 = -1.
  place_box(parent, child, 10.0f, -4.0f);
  EXPECT_EQ(parent.width, 7.0f);
  EXPECT_EQ(parent.ascent, 9.0f);   // 5 - (-4)
  EXPECT_EQ(parent.descent, 1.0f);  // 3 + (-4) is below the old 1
  ASSERT_EQ(parent.items.size(), 4u);
  // Both corners of the rule move by the same offset, so its size of 2 by 1 is kept.
  const Rule& r = std::get<Rule>(parent.items[0]);
  EXPECT_EQ(r.min_x, 10.0f);
  EXPECT_EQ(r.min_y, -5.0f);
  EXPECT_EQ(r.max_x, 12.0f);
  EXPECT_EQ(r.max_y, -4.0f);
  // Every point of a stroke has to move: (2, 2) becomes (12, -2).
  EXPECT_EQ(std::get<Stroke>(parent.items[1]).points[1], (MathPoint{12.0f, -2.0f}));
  EXPECT_EQ(std::get<Dot>(parent.items[2]).cx, 11.0f);
  EXPECT_EQ(std::get<Ring>(parent.items[3]).cy, -2.0f);
  // A candidate that is not a number leaves the old extent.
  MathBox odd;
  // Ordering comparisons with NAN are false, so the old extent survives only if a candidate has to
  // prove itself larger. Otherwise one bad child would turn the extent of the whole parent into
  // NAN.
  odd.ascent = NAN;
  odd.descent = NAN;
  place_box(parent, odd, 0.0f, 0.0f);
  EXPECT_EQ(parent.ascent, 9.0f);
  EXPECT_EQ(parent.descent, 1.0f);
}

// ---------------------------------------------------------------------------
// Rows

// The spacing a row adds: its width less the widths of its children laid out
// on their own.
class RowSpacing : public MathLayoutTest {
 protected:
  // Lays the children out one by one and then as a row in the same style; what remains after
  // subtracting is the spacing. Values that are no nodes count as width 0 in the sum, so they do
  // not disturb the difference.
  static float added_space(const std::string& children, const MathStyle& style) {
    const JsonValue list = json(children);
    float sum = 0.0f;
    for (const JsonValue& child : list.as_array()) sum += layout_math(ctx(), child, style).width;
    // row_node wraps the parsed children into a row, so the row is laid out by the same entry
    // point as its children.
    const MathBox row = layout_math(ctx(), row_node(list.as_array()), style);
    return row.width - sum;
  }
};

TEST_F(RowSpacing, OperatorsAreSpacedByTheirRoleAndTheRowSize) {
  const float R = 20.0f;
  // Three sizes relative to the formula's size R. At 0.71 R the gaps around operators shrink to
  // 0.6 of their usual width, while 0.995 R still counts as full size, so the comparison must
  // leave some room for rounding.
  const MathStyle display{R, R, true};
  const MathStyle script{0.71f * R, R, false};
  const MathStyle almost_full{0.995f * R, R, false};
  // An operator gets its gap on both sides: 0.22 em for signs such as "−", "+" and "×", 0.28 em
  // for relations and other operators. At size 20, a − b gains 2 * 4.4 = 8.8. A minus without an
  // operand before it is a sign and gets no gap, so a = −b gains only the 2 * 5.6 = 11.2 of the
  // "=". In script style a × b gains 2 * 0.22 * 0.6 * 14.2, about 3.75.
  const struct {
    const char* children;
    MathStyle style;
    float em;  // total added space, in units of the style's size
  } cases[] = {
      {R"j([["i","a"],["o","−"],["i","b"]])j", display, 2 * 0.22f},
      {R"j([["o","−"],["i","b"]])j", display, 0.0f},                           // a sign
      {R"j([["r","("],["o","−"],["i","b"]])j", display, 0.0f},                 // after an opener
      {R"j([["i","a"],["o","="],["o","−"],["i","b"]])j", display, 2 * 0.28f},  // after an operator
      {R"j([["r",")"],["o","−"],["i","b"]])j", display, 2 * 0.22f},            // after a closer
      {R"j([["i","a"],["o","="],["i","b"]])j", display, 2 * 0.28f},
      {R"j([["i","a"],["o","≤"],["i","b"]])j", display, 2 * 0.28f},
      {R"j([["i","a"],["o","-"],["i","b"]])j", display, 2 * 0.28f},  // a hyphen is no minus sign
      {R"j([["i","a"],["o","mod"],["i","b"]])j", display, 2 * 0.28f},
      {R"j([["o","="],["i","b"]])j", display, 2 * 0.28f},  // relations are never signs
      {R"j([["i","a"],["o","×"],["i","b"]])j", script, 2 * 0.22f * 0.6f},
      {R"j([["i","a"],["o","="],["i","b"]])j", script, 2 * 0.28f * 0.6f},
      {R"j([["i","a"],["o","×"],["i","b"]])j", almost_full, 2 * 0.22f},
      {R"j([["i","a"],["p",","],["i","b"]])j", display, 0.17f},
      {R"j([["i","a"],["p",","],["i","b"]])j", script, 0.17f},  // not reduced
      {R"j([7,["o","−"],["i","b"]])j", display, 0.0f},          // a skipped value keeps the marker
      {R"j([["i","a"],"x",["o","+"],["i","b"]])j", display, 2 * 0.22f},
      {R"j([["s",0.5],["o","−"],["i","b"]])j", display, 0.0f},   // after a space
      {R"j([["p",","],["o","−"],["i","b"]])j", display, 0.17f},  // after punctuation
  };
  // The tolerance is doubled because rounding from the separately summed widths adds up.
  for (const auto& c : cases)
    EXPECT_NEAR(added_space(c.children, c.style), c.em * c.style.size, 2 * kTol) << c.children;
}

TEST_F(RowSpacing, WordsGetThinGapsNextToAttachingNodes) {
  const float F = 20.0f;
  const MathStyle display{F, F, true};
  const MathStyle script{0.71f * F, F, false};
  // A word is an upright run of at least two letters, and each neighbour that attaches to it adds
  // 0.2 em. In f(x) max y the closing bracket and the "y" both attach, giving 0.4 em. The dots in
  // "s.t." and the digit in "max2" stop them from being words, while the "ü" in "für" counts as a
  // letter. Next to "=" and "," a word adds nothing, so those keep just their own gaps of 0.56 and
  // 0.17 em.
  const struct {
    const char* children;
    MathStyle style;
    float em;
  } cases[] = {
      {R"j([["r","f"],["r","("],["i","x"],["r",")"],["r","max"],["i","y"]])j", display, 0.4f},
      {R"j([["r","max"],["i","y"]])j", display, 0.2f},  // none at the start
      {R"j([["i","y"],["r","max"]])j", display, 0.2f},
      {R"j([["n","2"],["r","or"],["n","3"]])j", display, 0.4f},
      {R"j([["n","2"],["r","or"],["n","3"]])j", script, 0.4f},  // not reduced
      {R"j([["r","max"],["r","x"]])j", display, 0.0f},          // upright text does not attach
      {R"j([["r","x"],["i","y"]])j", display, 0.0f},            // one letter is no word
      {R"j([["i","y"],["r","s.t."],["i","x"]])j", display, 0.0f},
      {R"j([["i","y"],["r","max2"],["i","x"]])j", display, 0.0f},
      {R"j([["i","y"],["r","für"],["i","x"]])j", display, 0.4f},
      {R"j([["f",["i","a"],["i","b"]],["r","slack"],["q",["i","c"]]])j", display, 0.4f},
      {R"j([["^_",["i","a"],["i","b"],["i","c"]],["r","or"],["d","(",")",["i","c"]]])j", display, 0.4f},
      {R"j([["o","="],["r","or"],["p",","]])j", display, 2 * 0.28f + 0.17f},
      {R"j([["r","max"],["s",0.2],["i","x"]])j", display, 0.0f},  // only the very next element counts
  };
  // The expected space is em times the size of the row's own style, so the script row is measured
  // at 14.2 and not at 20.
  for (const auto& c : cases)
    EXPECT_NEAR(added_space(c.children, c.style), c.em * c.style.size, 2 * kTol) << c.children;
}

TEST_F(MathLayoutTest, RowExtentCoversItsChildren) {
  const MathBox row = lay(R"j(["g",[["i","x"],["o","="],["r","("],["i","y"]]])j", 20.0f);
  // The bracket supplies both values, as it is the one child that is tall and also the deepest
  // together with "y".
  EXPECT_NEAR(row.ascent, 0.74f * 20.0f, kTol);
  EXPECT_NEAR(row.descent, 0.22f * 20.0f, kTol);
  // A row around one letter is no longer a single letter. Scripts and accents depend on this,
  // since they shift further right over a bare italic letter.
  EXPECT_FALSE(lay(R"j(["g",[["i","x"]]])j", 20.0f).single_letter);
  const MathBox empty = lay(R"j(["g",[]])j", 20.0f);
  EXPECT_EQ(empty.width, 0.0f);
  EXPECT_EQ(empty.ascent, 0.0f);
  // A row whose argument is not a list behaves like an empty row.
  EXPECT_EQ(lay(R"j(["g","x"])j", 20.0f).width, 0.0f);
  // Children follow each other: x of each run is the sum of earlier widths.
  const MathBox r2 = lay(R"j(["g",[["i","a"],["i","b"],["n","1"]]])j", 20.0f);
  // Letters and digits side by side get no added space, so these positions are plain sums of
  // widths.
  EXPECT_NEAR(run(r2, "b")->x, iw("a", 20.0f), kTol);
  EXPECT_NEAR(run(r2, "1")->x, iw("a", 20.0f) + iw("b", 20.0f), kTol);
}

// ---------------------------------------------------------------------------
// Fractions

TEST_F(MathLayoutTest, FractionsStackTheirPartsAroundABarOnTheAxis) {
  // In display style the parts keep the full size and the gap is 0.16 F; otherwise the parts
  // shrink to script size and the gap is 0.1 F. In the third row 0.71 * 15.5 = 11.005 is below
  // half of the base 30, so the parts are set at 15.
  const struct {
    float F, R;
    bool display;
    float part, gap;
  } cases[] = {
      {21.0f, 21.0f, true, 21.0f, 3.36f},
      {15.5f, 15.5f, false, 11.005f, 1.55f},
      {15.5f, 30.0f, false, 15.0f, 1.55f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.F);
    const MathBox box = lay(R"j(["f",["i","a"],["n","2"]])j", c.F, c.R, c.display);
    const Glyphs* num = run(box, "a");
    const Glyphs* den = run(box, "2");
    // Both runs are dereferenced below, so the test ends here if either is missing.
    ASSERT_TRUE(num && den);
    EXPECT_FLOAT_EQ(num->text->size, c.part);
    EXPECT_FLOAT_EQ(den->text->size, c.part);
    // The bar is 0.055 F thick but at least one pixel: 1.155 at F = 21, and 1 at F = 15.5, where
    // the fraction alone would give 0.8525.
    const float t = std::max(0.055f * c.F, 1.0f);
    const float pad = 0.12f * c.F;
    // The axis lies 0.3 em above the baseline; the bar is centred on it.
    const float axis = 0.3f * c.F;
    const float wa = iw("a", c.part);
    const float w2 = uw("2", c.part);
    // The wider part decides the width, with a padding of 0.12 F on each side, and the narrower
    // part is centred over or under it.
    const float W = 2 * pad + std::max(wa, w2);
    EXPECT_NEAR(box.width, W, kTol);
    EXPECT_NEAR(num->x, (W - wa) / 2, kTol);
    EXPECT_NEAR(den->x, (W - w2) / 2, kTol);
    // Numerator descent 0.02, denominator ascent 0.74 of the part size.
    const float num_base = -(axis + t / 2 + c.gap + 0.02f * c.part);
    // At F = 21 the numerator's baseline is -(6.3 + 0.5775 + 3.36 + 0.42) = -10.6575. The
    // denominator's is 0.5775 - 6.3 + 3.36 + 15.54 = 13.1775, since its top and not its baseline
    // keeps the gap to the bar.
    const float den_base = t / 2 - axis + c.gap + 0.74f * c.part;
    EXPECT_NEAR(baseline_y(num), num_base, kTol);
    EXPECT_NEAR(baseline_y(den), den_base, kTol);
    // The "a" has no tall stroke, so its 0.54 em is added to the distance of its baseline above
    // that of the fraction: 11.34 + 10.6575 = 21.9975 in the first row.
    EXPECT_NEAR(box.ascent, 0.54f * c.part - num_base, kTol);
    EXPECT_NEAR(box.descent, den_base + 0.02f * c.part, kTol);
    const auto rules = items_of<Rule>(box);
    ASSERT_EQ(rules.size(), 1u);
    // The bar is inset by half the padding at each end, so it sticks out past the wider part
    // without touching the box's edge.
    EXPECT_NEAR(rules[0]->min_x, pad / 2, kTol);
    EXPECT_NEAR(rules[0]->max_x, W - pad / 2, kTol);
    EXPECT_NEAR(rules[0]->min_y, -axis - t / 2, kTol);
    EXPECT_NEAR(rules[0]->max_y, t / 2 - axis, kTol);
    EXPECT_FALSE(box.single_letter);
  }
}

TEST_F(MathLayoutTest, OnlyAnIntegerZeroThirdArgumentRemovesTheBar) {
  // The number must be written as an integer: 0 and -0 remove the bar, but 0.0 and 0e0 keep it, so
  // the parsed value has to remember which form it had. A fourth argument also brings the bar
  // back.
  const struct {
    const char* tree;
    bool bar;
  } cases[] = {
      {R"j(["f",["i","a"],["i","b"]])j", true},     {R"j(["f",["i","a"],["i","b"],0])j", false},
      {R"j(["f",["i","a"],["i","b"],-0])j", false}, {R"j(["f",["i","a"],["i","b"],0.0])j", true},
      {R"j(["f",["i","a"],["i","b"],0e0])j", true}, {R"j(["f",["i","a"],["i","b"],1])j", true},
      {R"j(["f",["i","a"],["i","b"],"0"])j", true}, {R"j(["f",["i","a"],["i","b"],false])j", true},
      {R"j(["f",["i","a"],["i","b"],0,0])j", true},
  };
  for (const auto& c : cases) EXPECT_EQ(items_of<Rule>(lay(c.tree, 20.0f)).size(), c.bar ? 1u : 0u) << c.tree;
}

// ---------------------------------------------------------------------------
// Roots

TEST_F(MathLayoutTest, RootSignSpansTheRadicand) {
  const float F = 20.0f;
  // Width of the root sign without its overbar, 12.4 here.
  const float v = 0.62f * F;
  const MathBox box = lay(R"j(["q",["i","x"]])j", F);
  const float wx = iw("x", F);
  // Height of the overbar above the baseline: the ascent of "x" plus a clearance of 0.16 F, so
  // 10.8 + 3.2 = 14.
  const float E = 0.54f * F + 0.16f * F;
  // Depth of the sign's lowest point: the descent of "x" plus 0.04 F, so 0.4 + 0.8 = 1.2.
  const float w = 0.02f * F + 0.04f * F;
  const auto strokes = items_of<Stroke>(box);
  ASSERT_EQ(strokes.size(), 1u);
  // The sign and its overbar are one stroke. With these numbers it starts at (0, -4.2), rises a
  // little to (2.232, -5.6), goes down to (5.952, 1.2), up to (12.4, -14) and then right along the
  // top to 0.1 F past the width of the radicand.
  const std::vector<MathPoint> expected{
      {0, -0.3f * E}, {0.18f * v, -0.4f * E}, {0.48f * v, w}, {v, -E}, {v + wx + 0.1f * F, -E}};
  // The loop indexes both lists, so their lengths have to agree first.
  ASSERT_EQ(strokes[0]->points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(strokes[0]->points[i].x, expected[i].x, kTol) << i;
    EXPECT_NEAR(strokes[0]->points[i].y, expected[i].y, kTol) << i;
  }
  EXPECT_NEAR(strokes[0]->width, 1.2f, kTol);
  EXPECT_NEAR(run(box, "x")->x, v + 0.05f * F, kTol);
  // The box ends 0.06 F after the overbar, which keeps the next element clear of its end.
  EXPECT_NEAR(box.width, v + wx + 0.16f * F, kTol);
  // The ascent leaves 1.2 above the line of the overbar, as much as the stroke's width.
  EXPECT_NEAR(box.ascent, E + 1.2f, kTol);
  EXPECT_NEAR(box.descent, w, kTol);
  // The stroke is never thinner than one pixel.
  EXPECT_EQ(items_of<Stroke>(lay(R"j(["q",["i","x"]])j", 10.0f))[0]->width, 1.0f);
}

TEST_F(MathLayoutTest, RootIndexSitsAboveTheSignAndPushesAWideOneRight) {
  const float F = 20.0f;
  const float v = 0.62f * F;
  // The index is two script steps down: 0.71 * 14.2 = 10.082, just above the limit of 10.
  const float index_size = std::max(0.71f * (0.71f * F), 0.5f * F);  // 10.082
  const struct {
    const char* index;
    float width;
  } cases[] = {{"3", uw("3", index_size)}, {"12345", uw("12345", index_size)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Joined from pieces: the raw string ends inside the quotes of the "n" node, and the index
    // text and the closing brackets follow.
    const MathBox box = lay(std::string(R"(["q",["i","x"],["n",")") + c.index + "\"]]", F);
    const Glyphs* idx = run(box, c.index);
    ASSERT_NE(idx, nullptr);
    EXPECT_FLOAT_EQ(idx->text->size, index_size);
    const float E = 0.7f * F;
    EXPECT_NEAR(idx->x, 0.0f, kTol);
    // The index stands above the lower part of the sign, its bottom edge 0.1 F + 0.15 E above the
    // baseline: 2 + 2.1, plus its own descent of about 0.2.
    EXPECT_NEAR(baseline_y(idx), -(0.1f * F + 0.15f * E + 0.02f * index_size), kTol);
    // The index may overlap the first 0.35 v = 4.34 pixels of the sign. Only the width beyond that
    // pushes the sign to the right, and the same amount is added to the width of the box.
    const float h = std::max(c.width - 0.35f * v, 0.0f);
    EXPECT_NEAR(items_of<Stroke>(box)[0]->points[0].x, h, kTol);
    EXPECT_NEAR(box.width, h + v + iw("x", F) + 0.16f * F, kTol);
  }
}

// ---------------------------------------------------------------------------
// Large operators

TEST_F(MathLayoutTest, SumInDisplayStyleTakesItsLimitsAboveAndBelow) {
  // The limits are stacked and centred because this is display style and the sign is no integral.
  const float F = 21.0f;
  const MathBox box = lay(R"j(["L","∑",["i","i"],["i","n"]])j", F);
  const float k = 1.45f;
  const Glyphs* sign = run(box, "∑");
  ASSERT_NE(sign, nullptr);
  EXPECT_FLOAT_EQ(sign->text->size, k * F);
  // The extent of the sign comes from fixed fractions of its size, not from its character class:
  // at 1.45 * 21 = 30.45 it is 23.4465 up and 7.6125 down.
  const float A = 0.77f * k * F;
  const float D = 0.25f * k * F;
  // Moves the sign so that its middle lies on the axis: (23.4465 - 7.6125) / 2 - 6.3 = 1.617,
  // which is downwards.
  const float shift = (A - D) / 2 - 0.3f * F;
  EXPECT_NEAR(baseline_y(sign), shift, kTol);
  const float ss = 0.71f * F;
  const float nw = uw("∑", k * F);
  // The widest of sign and limits sets the column in which all three are centred.
  const float W = std::max({nw, iw("i", ss), iw("n", ss)});
  EXPECT_NEAR(sign->x, (W - nw) / 2, kTol);
  const Glyphs* upper = run(box, "n");
  const Glyphs* lower = run(box, "i");
  EXPECT_FLOAT_EQ(upper->text->size, ss);
  EXPECT_NEAR(upper->x, (W - iw("n", ss)) / 2, kTol);
  // The gap of 0.12 F lies between the sign's top and the bottom of the limit, so the limit's
  // descent is added: 21.8295 + 2.52 + 0.2982 puts the baseline at -24.6477.
  EXPECT_NEAR(baseline_y(upper), -((A - shift) + 0.12f * F + 0.02f * ss), kTol);
  // Below the sign the limit's top keeps the gap, so its ascent of 0.54 em is added: 9.2295 + 2.52
  // + 8.0514 = 19.8009.
  EXPECT_NEAR(baseline_y(lower), (D + shift) + 0.12f * F + 0.54f * ss, kTol);
  EXPECT_NEAR(box.width, W + 0.1f * F, kTol);
}

TEST_F(MathLayoutTest, SignsOutsideDisplayAndIntegralsTakeSideScripts) {
  // Outside display style sums and products set their limits at the side, and integrals do so in
  // both styles. The factor k is the sign's size relative to F; it depends on the style and on
  // whether the sign is an integral.
  const struct {
    const char* sign;
    bool display;
    float k;
    bool integral;
  } cases[] = {
      {"∑", false, 1.1f, false}, {"∏", false, 1.1f, false}, {"∫", true, 1.75f, true},
      {"∫", false, 1.25f, true}, {"∮", true, 1.75f, true},
  };
  const float F = 20.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + (c.display ? " display" : " text"));
    const MathBox box = lay(std::string(R"(["L",")") + c.sign + R"(",["n","0"],["i","T"]])", F, F, c.display);
    const Glyphs* sign = run(box, c.sign);
    ASSERT_NE(sign, nullptr);
    EXPECT_FLOAT_EQ(sign->text->size, c.k * F);
    // Integral signs have their own extent fractions. In display style at F = 20 the sign is 35
    // high in size, with A = 32.55 and D = 9.1, so it moves down by 11.725 - 6 = 5.725.
    const float A = (c.integral ? 0.93f : 0.77f) * c.k * F;
    const float D = (c.integral ? 0.26f : 0.25f) * c.k * F;
    const float shift = (A - D) / 2 - 0.3f * F;
    const float nw = uw(c.sign, c.k * F);
    const float ss = 0.71f * F;
    EXPECT_NEAR(sign->x, 0.0f, kTol);
    const Glyphs* upper = run(box, "T");
    const Glyphs* lower = run(box, "0");
    // The upper limit of an integral starts right at the sign's advance, while the lower one on
    // line with it is pulled back by 0.18 F = 3.6. A sum or product has a gap of 0.04 F above and
    // none below.
    EXPECT_NEAR(upper->x, nw + (c.integral ? 0.0f : 0.04f * F), kTol);
    // For the display integral this is -(26.825 - 7 + 0.284) = -20.109, so the limit reaches below
    // the sign's top edge.
    EXPECT_NEAR(baseline_y(upper), -((A - shift) - 0.35f * F + 0.02f * ss), kTol);
    EXPECT_NEAR(lower->x, nw - (c.integral ? 0.18f * F : 0.0f), kTol);
    // Half of the limit's ascent is used, which leaves it beside the sign's foot: 14.825 - 2 +
    // 5.254 = 18.079 for the display integral.
    EXPECT_NEAR(baseline_y(lower), (D + shift) - 0.1f * F + 0.5f * 0.74f * ss, kTol);
    // The width takes the wider of the two limits without their horizontal offsets; the closing
    // 0.12 F is added to that.
    const float extent = std::max({0.0f, iw("T", ss), uw("0", ss)});
    EXPECT_NEAR(box.width, nw + extent + 0.12f * F, kTol);
    // Whichever reaches higher counts, the sign itself or the top of the upper limit, a capital
    // with 0.74 em.
    EXPECT_NEAR(box.ascent, std::max(A - shift, 0.74f * ss - baseline_y(upper)), kTol);
  }
}

TEST_F(MathLayoutTest, NamedOperatorsKeepTheirSizeAndLimitsBelow) {
  const float F = 20.0f;
  // A named operator is treated alike in both styles: no enlargement, no shift to the axis, and
  // its limits stacked and not at the side.
  for (bool display : {true, false}) {
    const MathBox box = lay(R"j(["L","max",["i","x"],null])j", F, F, display);
    const Glyphs* name = run(box, "max");
    EXPECT_FLOAT_EQ(name->text->size, F);
    EXPECT_NEAR(baseline_y(name), 0.0f, kTol);
    const float ss = 0.71f * F;
    const float W = std::max(uw("max", F), iw("x", ss));
    const Glyphs* lower = run(box, "x");
    EXPECT_NEAR(lower->x, (W - iw("x", ss)) / 2, kTol);
    // The name's descent, the gap and the ascent of the limit: 0.4 + 2.4 + 7.668 = 10.468.
    EXPECT_NEAR(baseline_y(lower), 0.02f * F + 0.12f * F + 0.54f * ss, kTol);
    EXPECT_NEAR(box.width, W + 0.1f * F, kTol);
    // The null upper limit leaves no run behind, not even an empty one.
    EXPECT_EQ(glyph_items(box).size(), 2u);
  }
  // Without limits the name is a plain run with the operator's extra room.
  const MathBox bare = lay(R"j(["L","min",null,null])j", F);
  EXPECT_NEAR(bare.width, uw("min", F) + 0.1f * F, kTol);
}

// Only JSON null is an absent limit: any other value is laid out and, even
// as the empty box of a value that is no node, keeps its 0.12 em gap.
TEST_F(MathLayoutTest, OnlyANullLimitIsAbsent) {
  const float F = 20.0f;
  const float ss = 0.71f * F;
  // "7" is no node, so it has no height, yet the descent grows from 0.4 to 2.8 by the gap. With a
  // real "x" the limit's full height of 0.54 + 0.02 em at script size comes on top.
  const struct {
    const char* lower;
    const char* upper;
    float ascent, descent;
  } cases[] = {
      {"null", "null", 0.54f * F, 0.02f * F},
      {"null", R"("n")", 0.54f * F + 0.12f * F, 0.02f * F},
      {"7", "null", 0.54f * F, 0.02f * F + 0.12f * F},
      {R"(["i","x"])", "null", 0.54f * F, 0.02f * F + 0.12f * F + 0.56f * ss},
      {"[]", R"(["n","1"])", 0.54f * F + 0.12f * F + 0.76f * ss, 0.02f * F + 0.12f * F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + " / " + c.upper);
    // Calls the operator's layout directly with parsed limits, the lower one first, which is also
    // their order in an "L" node.
    const MathBox box = layout_large_op(ctx(), "max", json(c.lower), json(c.upper), MathStyle{F, F, true});
    EXPECT_NEAR(box.ascent, c.ascent, kTol);
    EXPECT_NEAR(box.descent, c.descent, kTol);
  }
}

TEST_F(MathLayoutTest, ScriptsOnALargeOperatorBecomeItsLimits) {
  const float F = 21.0f;
  // The scripts replace the operator's own limits "a" and "b", with the subscript becoming the
  // lower limit and the superscript the upper one.
  const MathBox scripted = lay(R"j(["^_",["L","∑",["i","a"],["i","b"]],["i","s"],["i","t"]])j", F);
  const MathBox direct = lay(R"j(["L","∑",["i","s"],["i","t"]])j", F);
  // Exact equality is intended: the scripted form has to reach the same calculation with the same
  // limits as the direct one.
  EXPECT_EQ(scripted.width, direct.width);
  EXPECT_EQ(scripted.ascent, direct.ascent);
  EXPECT_EQ(scripted.descent, direct.descent);
  EXPECT_EQ(baseline_y(run(scripted, "s")), baseline_y(run(direct, "s")));
  // The replaced limits must not be drawn underneath the new ones.
  for (const Glyphs* g : glyph_items(scripted)) {
    EXPECT_NE(g->text->text, "a");
    EXPECT_NE(g->text->text, "b");
  }
  // A superscript alone is the upper limit only.
  const MathBox upper = lay(R"j(["^",["L","∑",null,null],["i","n"]])j", F);
  // The sign and the upper limit; the missing subscript adds no run.
  EXPECT_EQ(glyph_items(upper).size(), 2u);
  EXPECT_LT(baseline_y(run(upper, "n")), 0.0f);
}

// ---------------------------------------------------------------------------
// Scripts

TEST_F(MathLayoutTest, ScriptsSitByTheRulesForRaiseAndDrop) {
  const float F = 20.0f;
  const float ss = 0.71f * F;
  // In the crowded case both scripts are set at 14.2. The superscript's bottom is 8.4 - 3.124 =
  // 5.276 above the baseline and the subscript's ascent is 10.508, so a separation of 2.4 needs a
  // drop of 2.4 - 5.276 + 10.508 = 7.632 instead of the minimum of 5. A bracket as superscript is
  // not raised further, because 3.124 + 5 = 8.124 is still below the usual 8.4.
  const struct {
    const char* tree;
    const char* base;
    const char* sup;  // run texts, "" when absent
    const char* sub;
    // A raise of -1 stands for a value computed from the base's ascent in the loop. The deep base
    // "y" drops its subscript to 0.22 F + 0.06 F = 5.6 instead of 0.18 F = 3.6.
    float sup_x_gap, raise, drop;  // offsets in pixels
  } cases[] = {
      // single letter base: superscript 0.06 em further right
      {R"j(["^",["i","x"],["n","2"]])j", "x", "2", "", 0.06f * F, 0.42f * F, 0},
      {R"j(["^",["i","xy"],["n","2"]])j", "xy", "2", "", 0.02f * F, 0.42f * F, 0},
      // a deep glyph is not deep enough to raise it further
      {R"j(["^",["i","x"],["r","("]])j", "x", "(", "", 0.06f * F, 0.42f * F, 0},
      // a tall base raises it: ascent 0.74 em - 0.3 em
      {R"j(["^",["f",["i","a"],["i","b"]],["n","2"]])j", "", "2", "", 0.02f * F, -1, 0},
      {R"j(["_",["i","x"],["n","0"]])j", "x", "", "0", 0, 0, 0.18f * F},
      {R"j(["_",["i","y"],["n","0"]])j", "y", "", "0", 0, 0, 0.22f * F + 0.06f * F},
      // both: the drop is at least 0.25 em
      {R"j(["^_",["i","x"],["i","i"],["n","2"]])j", "x", "2", "i", 0.06f * F, 0.42f * F, 0.25f * F},
      // both, crowded: the drop grows until 0.12 em separate them
      {R"j(["^_",["i","x"],["n","7"],["r","("]])j", "x", "(", "7", 0.06f * F, 0.42f * F,
       0.12f * F - (0.42f * F - 0.22f * ss) + 0.74f * ss},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    const MathBox box = lay(c.tree, F);
    const JsonValue tree = json(c.tree);
    // The base is the first argument in each of these trees. Laying it out alone gives the width
    // and ascent that the script positions are measured from.
    const MathBox base = layout_math(ctx(), tree.as_array()[1], MathStyle{F, F, true});
    float extent = 0.0f;
    if (*c.sup != '\0') {
      const Glyphs* sup = run(box, c.sup);
      ASSERT_NE(sup, nullptr);
      EXPECT_FLOAT_EQ(sup->text->size, ss);
      EXPECT_NEAR(sup->x, base.width + c.sup_x_gap, kTol);
      // For a tall base the superscript's baseline lies 0.3 em below the base's top.
      const float raise = c.raise >= 0 ? c.raise : base.ascent - 0.3f * F;
      EXPECT_NEAR(baseline_y(sup), -raise, kTol);
      extent = std::max(extent, c.sup_x_gap + sup->text->width);
    }
    if (*c.sub != '\0') {
      const Glyphs* sub = run(box, c.sub);
      ASSERT_NE(sub, nullptr);
      EXPECT_FLOAT_EQ(sub->text->size, ss);
      EXPECT_NEAR(sub->x, base.width + 0.02f * F, kTol);
      EXPECT_NEAR(baseline_y(sub), c.drop, kTol);
      extent = std::max(extent, 0.02f * F + sub->text->width);
    }
    // The script that reaches furthest right, its gap included, sets the width, and 0.04 F follows
    // it.
    EXPECT_NEAR(box.width, base.width + extent + 0.04f * F, kTol);
    EXPECT_FALSE(box.single_letter);
  }
}

TEST_F(MathLayoutTest, DeepSuperscriptsAndTallSubscriptsMoveAway) {
  const float F = 20.0f;
  // The style a script gets inside a formula of size F. Laying the script out alone in it gives
  // the same box that the full formula contains.
  const MathStyle script{0.71f * F, F, false};
  // A fraction as superscript: raised so that its descent clears 0.25 em.
  const MathBox sup = layout_math(ctx(), json(R"j(["f",["i","a"],["i","b"]])j"), script);
  // Makes sure the fraction is deep enough to go beyond the usual raise of 0.42 F; otherwise the
  // test would not exercise the rule it is about.
  ASSERT_GT(sup.descent + 0.25f * F, 0.42f * F);
  const MathBox raised = lay(R"j(["^",["i","x"],["f",["i","a"],["i","b"]]])j", F);
  // The raise is the fraction's descent plus 0.25 F, and the fraction's ascent is added to that.
  EXPECT_NEAR(raised.ascent, sup.ascent + sup.descent + 0.25f * F, kTol);
  // A tall subscript: dropped so that its top is 0.55 em above the baseline.
  const char* tall = R"j(["m",[[["i","a"]],[["i","b"]],[["i","c"]]],"",""])j";
  const MathBox sub = layout_math(ctx(), json(tall), script);
  // Likewise, the matrix has to be tall enough to need more than the usual drop of 0.18 F.
  ASSERT_GT(sub.ascent - 0.55f * F, 0.18f * F);
  const MathBox dropped = lay(std::string(R"(["_",["i","x"],)") + tall + "]", F);
  // The first two terms are the drop of the subscript's baseline, and its own descent is added
  // below that.
  EXPECT_NEAR(dropped.descent, sub.ascent - 0.55f * F + sub.descent, kTol);
  EXPECT_NEAR(dropped.ascent, 0.55f * F, kTol);  // its top, above the base's
}

TEST_F(MathLayoutTest, PrimesSitCloseToTheBaseBeforeAnySuperscript) {
  const float F = 20.0f;
  const float ss = 0.71f * F;
  const float wf = iw("f", F);
  const struct {
    const char* tree;
    const char* prime;
    // The gap is 0.17 F after a single italic letter but 0.04 F after a row, even when the row
    // holds just that letter: 3.4 against 0.8 at F = 20.
    float gap;
    const char* sup;  // remaining superscript run, or ""
    const char* sub;
  } cases[] = {
      {R"j(["^",["i","f"],["r","′"]])j", "′", 0.17f * F, "", ""},
      {R"j(["^",["i","f"],["r","″"]])j", "″", 0.17f * F, "", ""},
      {R"j(["^",["g",[["i","f"]]],["r","‴"]])j", "‴", 0.04f * F, "", ""},
      {R"j(["^",["i","f"],["g",[["r","′"]]]])j", "′", 0.17f * F, "", ""},
      {R"j(["^",["i","f"],["g",[["r","′"],["n","2"]]]])j", "′", 0.17f * F, "2", ""},
      {R"j(["^_",["i","f"],["n","0"],["r","′"]])j", "′", 0.17f * F, "", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    const MathBox box = lay(c.tree, F);
    const Glyphs* prime = run(box, c.prime);
    ASSERT_NE(prime, nullptr);
    // A prime is set almost at full size, 18.4 here, and raised by just 1.2, unlike a superscript
    // at 14.2 raised by at least 8.4.
    EXPECT_FLOAT_EQ(prime->text->size, 0.92f * F);
    EXPECT_NEAR(prime->x, wf + c.gap, kTol);
    EXPECT_NEAR(baseline_y(prime), -0.06f * F, kTol);
    // Base and prime together form the new base. Whatever is left of the superscript, and the
    // subscript, are placed to the right of it.
    const float nucleus = wf + c.gap + prime->text->width;
    // With nothing but the prime, the box ends at the prime, without the 0.04 F that follows
    // ordinary scripts.
    if (*c.sup == '\0' && *c.sub == '\0') {
      EXPECT_NEAR(box.width, nucleus, kTol);
    } else if (*c.sup != '\0') {
      const Glyphs* sup = run(box, c.sup);
      EXPECT_FLOAT_EQ(sup->text->size, ss);
      EXPECT_NEAR(sup->x, nucleus + 0.02f * F, kTol);  // no longer a single letter
      EXPECT_NEAR(box.width, nucleus + 0.02f * F + sup->text->width + 0.04f * F, kTol);
    } else {
      const Glyphs* sub = run(box, c.sub);
      EXPECT_NEAR(sub->x, nucleus + 0.02f * F, kTol);
    }
    EXPECT_FALSE(box.single_letter);
  }
  // An apostrophe is an ordinary superscript.
  const MathBox plain = lay(R"j(["^",["i","f"],["r","'"]])j", F);
  EXPECT_FLOAT_EQ(run(plain, "'")->text->size, ss);
}

// ---------------------------------------------------------------------------
// Fences

TEST_F(MathLayoutTest, ShortBodiesTakeDelimitersFromTheFont) {
  const float s = 20.0f;
  const MathBox box = lay(R"j(["d","(",")",["i","x"]])j", s);
  EXPECT_TRUE(items_of<Stroke>(box).empty());
  const Glyphs* left = run(box, "(");
  const Glyphs* right = run(box, ")");
  ASSERT_TRUE(left && right);
  EXPECT_FLOAT_EQ(left->text->size, s);
  const float wl = uw("(", s);
  // There is a gap of 0.04 s between the body and each delimiter.
  EXPECT_NEAR(run(box, "x")->x, wl + 0.04f * s, kTol);
  EXPECT_NEAR(right->x, wl + 0.08f * s + iw("x", s), kTol);
  EXPECT_NEAR(box.width, wl + 0.08f * s + iw("x", s) + uw(")", s), kTol);
  // The brackets are taller and deeper than the "x", so they set the extent of the box.
  EXPECT_NEAR(box.ascent, 0.74f * s, kTol);
  EXPECT_NEAR(box.descent, 0.22f * s, kTol);
  // An empty delimiter is a thin space.
  const MathBox open = lay(R"j(["d","","|",["i","x"]])j", s);
  // The empty delimiter takes 0.05 s, and the usual gap of 0.04 s follows: 1 + 0.8 = 1.8.
  EXPECT_NEAR(run(open, "x")->x, 0.05f * s + 0.04f * s, kTol);
  EXPECT_NEAR(open.width, 0.09f * s + iw("x", s) + 0.04f * s + uw("|", s), kTol);
}

TEST_F(MathLayoutTest, TallBodiesStretchTheDelimitersAsStrokes) {
  const float s = 20.0f;
  const MathBox body = lay(R"j(["f",["i","a"],["i","b"]])j", s);
  // Delimiters are stretched once the body is higher than 1.15 s in total. This assertion confirms
  // that the fraction is past that limit, while an "x" with 0.56 s is far below it.
  ASSERT_GT(body.ascent + body.descent, 1.15f * s);
  const MathBox box = lay(R"j(["d","(",")",["f",["i","a"],["i","b"]]])j", s);
  const auto strokes = items_of<Stroke>(box);
  ASSERT_EQ(strokes.size(), 2u);
  // The delimiters cover the body and at least the extent of a bracket from the font, and reach
  // 0.08 s beyond that on both ends.
  const float A = std::max(body.ascent, 0.74f * s) + 0.08f * s;
  const float D = std::max(body.descent, 0.22f * s) + 0.08f * s;
  // Stretched delimiters have this fixed width, whatever their height or shape.
  const float w = 0.45f * s;
  for (const Stroke* st : strokes) {
    // Needed before front() and back() are read.
    ASSERT_EQ(st->points.size(), 17u);
    EXPECT_NEAR(st->points.front().y, -A, kTol);
    EXPECT_NEAR(st->points.back().y, D, kTol);
    EXPECT_NEAR(st->width, std::max(0.075f * s, 1.3f), kTol);
  }
  // The right one is placed after the body and both gaps.
  const float right_x = w + 0.1f * s + body.width + 0.1f * s;
  // A right parenthesis starts at 0.3 of its own width, which shows that its points were moved
  // along with its box.
  EXPECT_NEAR(strokes[1]->points.front().x, right_x + 0.3f * w, kTol);
  EXPECT_NEAR(box.width, right_x + w, kTol);
  EXPECT_NEAR(box.ascent, A, kTol);
  EXPECT_NEAR(box.descent, D, kTol);
  EXPECT_TRUE(glyph_items(box).size() == 2u);  // a and b only
}

TEST_F(MathLayoutTest, StretchedDelimiterShapes) {
  const float s = 20.0f;
  const float w = 0.45f * s;
  // Top and bottom as y values. fence_glyph takes distances from the baseline instead, so the loop
  // passes -T = 30 as ascent and B = 10 as descent. The middle M is then at y = -10.
  const float T = -30.0f;
  const float B = 10.0f;
  const float M = (T + B) / 2;
  const struct {
    const char* glyph;
    std::size_t strokes;
    std::vector<MathPoint> first;  // points of the first stroke that are checked
    std::vector<std::size_t> at;   // their indices
  } cases[] = {
      {"(", 1, {{0.7f * w, T}, {0.25f * w, M}, {0.7f * w, B}}, {0, 8, 16}},
      {")", 1, {{0.3f * w, T}, {0.75f * w, M}, {0.3f * w, B}}, {0, 8, 16}},
      {"[", 1, {{0.8f * w, T}, {0.35f * w, T}, {0.35f * w, B}, {0.8f * w, B}}, {0, 1, 2, 3}},
      {"]", 1, {{0.2f * w, T}, {0.65f * w, T}, {0.65f * w, B}, {0.2f * w, B}}, {0, 1, 2, 3}},
      {"⌈", 1, {{0.8f * w, T}, {0.35f * w, T}, {0.35f * w, B}}, {0, 1, 2}},
      {"⌊", 1, {{0.35f * w, T}, {0.35f * w, B}, {0.8f * w, B}}, {0, 1, 2}},
      {"⌉", 1, {{0.2f * w, T}, {0.65f * w, T}, {0.65f * w, B}}, {0, 1, 2}},
      {"⌋", 1, {{0.65f * w, T}, {0.65f * w, B}, {0.2f * w, B}}, {0, 1, 2}},
      {"|", 1, {{0.5f * w, T}, {0.5f * w, B}}, {0, 1}},
      {"‖", 2, {{0.35f * w, T}, {0.35f * w, B}}, {0, 1}},
      {"⟨", 1, {{0.8f * w, T}, {0.25f * w, M}, {0.8f * w, B}}, {0, 1, 2}},
      {"⟩", 1, {{0.2f * w, T}, {0.75f * w, M}, {0.2f * w, B}}, {0, 1, 2}},
      {"{", 1, {{0.82f * w, T}, {0.45f * w, T + 10 * 40.0f / 48}, {0.08f * w, M}, {0.82f * w, B}}, {0, 10, 24, 48}},
      {"}", 1, {{0.18f * w, T}, {0.55f * w, T + 10 * 40.0f / 48}, {0.92f * w, M}, {0.18f * w, B}}, {0, 10, 24, 48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glyph);
    const MathBox box = fence_glyph(ui_->fonts(), kMathColour, c.glyph, -T, B, s);
    EXPECT_NEAR(box.width, w, kTol);
    EXPECT_EQ(box.ascent, -T);
    EXPECT_EQ(box.descent, B);
    const auto strokes = items_of<Stroke>(box);
    ASSERT_EQ(strokes.size(), c.strokes);
    // Parentheses are sampled at 17 points and braces at 49, so the table lists a few of them with
    // their indices. For the other shapes it lists every point of the first stroke. Index 24 of a
    // brace is its middle, and neighbouring points are 40 / 48 apart in y.
    const std::size_t n = std::string_view(c.glyph) == "(" || std::string_view(c.glyph) == ")"   ? 17
                          : std::string_view(c.glyph) == "{" || std::string_view(c.glyph) == "}" ? 49
                                                                                                 : c.first.size();
    EXPECT_EQ(strokes[0]->points.size(), n);
    // Reads the indices only after the length was compared; that comparison is not fatal, so a
    // table index must stay below the expected length.
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      EXPECT_NEAR(strokes[0]->points[c.at[i]].x, c.first[i].x, kTol) << c.at[i];
      EXPECT_NEAR(strokes[0]->points[c.at[i]].y, c.first[i].y, kTol) << c.at[i];
    }
    EXPECT_TRUE(glyph_items(box).empty());
  }
  // The double bar's second stroke.
  const MathBox dbl = fence_glyph(ui_->fonts(), kMathColour, "‖", -T, B, s);
  EXPECT_NEAR(items_of<Stroke>(dbl)[1]->points[0].x, 0.65f * w, kTol);
  // Any other delimiter is a text run with its own metrics.
  const MathBox other = fence_glyph(ui_->fonts(), kMathColour, "/", -T, B, s);
  ASSERT_EQ(glyph_items(other).size(), 1u);
  // The requested height is ignored for such a glyph: its ascent is 14.8 and not 30.
  EXPECT_NEAR(other.ascent, 0.74f * s, kTol);
  EXPECT_NEAR(other.width, uw("/", s), kTol);
  // Thin delimiters keep a visible stroke.
  EXPECT_EQ(items_of<Stroke>(fence_glyph(ui_->fonts(), 0, "|", 5, 5, 10.0f))[0]->width, 1.3f);
}

// Checks the curve by itself, without fonts or boxes. The arguments are top, bottom, width and
// whether the curve is for the right side.
TEST(ParenPoints, FollowAHalfSine) {
  const auto left = paren_points(-10.0f, 30.0f, 8.0f, false);
  const auto right = paren_points(-10.0f, 30.0f, 8.0f, true);
  ASSERT_EQ(left.size(), 17u);
  ASSERT_EQ(right.size(), 17u);
  for (std::size_t i = 0; i < 17; ++i) {
    // 17 points make 16 steps, with both ends included. At i = 8, t is 0.5 and the sine is 1, so y
    // is 10, the left curve is at 5.6 - 3.6 = 2 and the right one at 2.4 + 3.6 = 6, which add up
    // to the width of 8.
    const float t = static_cast<float>(i) / 16.0f;
    const float s = static_cast<float>(std::sin(3.14159265358979323846 * t));
    EXPECT_NEAR(left[i].y, -10.0f + t * 40.0f, 1e-4f);
    EXPECT_NEAR(left[i].x, 0.7f * 8 - 0.45f * 8 * s, 1e-4f);
    EXPECT_NEAR(right[i].x, 0.3f * 8 + 0.45f * 8 * s, 1e-4f);
    EXPECT_NEAR(left[i].x + right[i].x, 8.0f, 1e-4f);  // mirror images
  }
}

// ---------------------------------------------------------------------------
// Accents

TEST_F(MathLayoutTest, AccentsSitAboveTheBody) {
  const float s = 20.0f;
  const float wx = iw("x", s);
  // The accent's lower edge: the ascent of "x" plus a clearance of 0.1 s, so 12.8.
  const float top = 0.54f * s + 0.1f * s;
  // Over a single italic letter the accent is moved 0.08 s = 1.6 right of the middle.
  const float cx_letter = 0.5f * wx + 0.08f * s;
  // Half the accent's width: 0.45 of the body's width, held between 0.18 s = 3.6 and 2 s = 40.
  const float h = std::min(std::max(0.45f * wx, 0.18f * s), 2 * s);
  {
    const MathBox box = lay(R"j(["a","bar",["i","x"]])j", s);
    const auto rules = items_of<Rule>(box);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_NEAR(rules[0]->min_x, cx_letter - h, kTol);
    EXPECT_NEAR(rules[0]->max_x, cx_letter + h, kTol);
    // The bar is one pixel thick and grows upwards from the clearance line, so it does not come
    // closer to the letter.
    EXPECT_NEAR(rules[0]->min_y, -top - 1.0f, kTol);
    EXPECT_NEAR(rules[0]->max_y, -top, kTol);
    // The accent does not widen the box, even where it sticks out on the right.
    EXPECT_NEAR(box.width, wx, kTol);
    // The box reserves 0.22 s above the clearance line, 12.8 + 4.4 = 17.2, which is more than the
    // bar itself takes up.
    EXPECT_NEAR(box.ascent, top + 0.22f * s, kTol);
    EXPECT_NEAR(box.descent, 0.02f * s, kTol);
    EXPECT_FALSE(box.single_letter);
  }
  {
    // A row clears the single-letter shift.
    const MathBox box = lay(R"j(["a","bar",["g",[["i","x"]]]])j", s);
    // The row hides that its content is a single letter, so the accent is centred without the
    // shift.
    EXPECT_NEAR(items_of<Rule>(box)[0]->min_x, 0.5f * wx - h, kTol);
  }
  {
    const MathBox box = lay(R"j(["a","hat",["i","x"]])j", s);
    const auto strokes = items_of<Stroke>(box);
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(strokes[0]->points.size(), 3u);
    // Point 1 is the tip of the hat, 0.16 s above the clearance line.
    EXPECT_NEAR(strokes[0]->points[1].x, cx_letter, kTol);
    EXPECT_NEAR(strokes[0]->points[1].y, -top - 0.16f * s, kTol);
    EXPECT_NEAR(strokes[0]->width, 1.0f, kTol);
  }
  {
    const MathBox box = lay(R"j(["a","vec",["i","x"]])j", s);
    const auto strokes = items_of<Stroke>(box);
    // The first stroke is the shaft and the second is the head, whose middle point is the tip at
    // the right end.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->points.size(), 2u);
    ASSERT_EQ(strokes[1]->points.size(), 3u);
    EXPECT_NEAR(strokes[1]->points[1].x, cx_letter + h, kTol);
    EXPECT_NEAR(strokes[1]->points[1].y, -top - 0.08f * s, kTol);
  }
  {
    const MathBox box = lay(R"j(["a","dot",["i","x"]])j", s);
    const auto dots = items_of<Dot>(box);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_NEAR(dots[0]->cx, cx_letter, kTol);
    EXPECT_NEAR(dots[0]->cy, -top - 0.06f * s, kTol);
    EXPECT_NEAR(dots[0]->radius, 0.055f * s, kTol);
  }
  {
    const MathBox box = lay(R"j(["a","ddot",["i","x"]])j", s);
    const auto dots = items_of<Dot>(box);
    ASSERT_EQ(dots.size(), 2u);
    // Two dots 4.8 apart at this size; each of them is a separate item.
    EXPECT_NEAR(dots[1]->cx - dots[0]->cx, 0.24f * s, kTol);
  }
  {
    const MathBox box = lay(R"j(["a","ring",["i","x"]])j", s);
    const auto rings = items_of<Ring>(box);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0]->cy, -top - 0.09f * s, kTol);
    EXPECT_NEAR(rings[0]->radius, 0.08f * s, kTol);
    EXPECT_NEAR(rings[0]->width, 0.8f, kTol);
  }
  // Names that are not recognised, the empty one included, are drawn as a tilde.
  for (const char* name : {"tilde", "wave", ""}) {
    const MathBox box = lay(std::string(R"(["a",")") + name + R"(",["i","x"]])", s);
    const auto strokes = items_of<Stroke>(box);
    ASSERT_EQ(strokes.size(), 1u) << name;
    // 13 points make 12 steps of one full wave, which puts the crest at index 3 and the trough at
    // index 9.
    ASSERT_EQ(strokes[0]->points.size(), 13u) << name;
    EXPECT_NEAR(strokes[0]->points.front().x, cx_letter - h, kTol);
    EXPECT_NEAR(strokes[0]->points.back().x, cx_letter + h, kTol);
    EXPECT_NEAR(strokes[0]->points[3].y, -top - 0.08f * s - 0.06f * s, kTol);  // crest
    EXPECT_NEAR(strokes[0]->points[9].y, -top - 0.08f * s + 0.06f * s, kTol);  // trough
  }
  // The accent's half width is capped at 2 em.
  const MathBox wide = lay(R"j(["a","bar",["i","abcdefghijklmnopqrstuvwxyzabcdef"]])j", s);
  const auto r = items_of<Rule>(wide)[0];
  // Without the cap the bar would be 0.9 of the text's width; it stops at twice the half width of
  // 40.
  EXPECT_NEAR(r->max_x - r->min_x, 4 * s, kTol);
}

// ---------------------------------------------------------------------------
// Matrices

TEST_F(MathLayoutTest, MatrixCentresCellsInColumnsOnTheAxis) {
  const float s = 20.0f;
  const MathBox box = lay(R"j(["m",[[["i","a"],["i","ee"]],[["i","c"]]],"[","]","c"])j", s);
  const float col0 = std::max(iw("a", s), iw("c", s));
  // The second row has one cell, so "ee" alone sets the width of the second column.
  const float col1 = iw("ee", s);
  // Each row takes at least 0.7 s up and 0.2 s down, although these letters need less, and 0.28 s
  // lies between rows: 2 * 18 + 5.6 = 41.6.
  const float H = 2 * (0.7f * s + 0.2f * s) + 0.28f * s;
  // Half of the grid's height above the axis: 6 + 20.8 = 26.8.
  const float top = 0.3f * s + H / 2;
  const float w = 0.45f * s;
  // The grid starts after the delimiter and a spacer of 0.18 s, here 9 + 3.6 = 12.6.
  const float grid_x = w + 0.18f * s;
  EXPECT_NEAR(run(box, "a")->x, grid_x + (col0 - iw("a", s)) / 2, kTol);
  EXPECT_NEAR(run(box, "c")->x, grid_x + (col0 - iw("c", s)) / 2, kTol);
  // Columns are 0.8 s apart in centred alignment; "ee" fills its column, so it starts at the
  // column's left edge.
  EXPECT_NEAR(run(box, "ee")->x, grid_x + col0 + 0.8f * s, kTol);
  EXPECT_NEAR(baseline_y(run(box, "a")), -top + 0.7f * s, kTol);
  // One row height and one row gap further down: -26.8 + 18 + 5.6 + 14 = 10.8.
  EXPECT_NEAR(baseline_y(run(box, "c")), -top + 0.9f * s + 0.28f * s + 0.7f * s, kTol);
  const auto strokes = items_of<Stroke>(box);
  ASSERT_EQ(strokes.size(), 2u);
  // The delimiters reach 0.06 s beyond the grid at the top and at the bottom.
  EXPECT_NEAR(strokes[0]->points.front().y, -(top + 0.06f * s), kTol);
  EXPECT_NEAR(strokes[0]->points.back().y, (H - top) + 0.06f * s, kTol);
  const float grid_w = col0 + 0.8f * s + col1;
  EXPECT_NEAR(box.width, 2 * w + 2 * 0.18f * s + grid_w, kTol);
  EXPECT_NEAR(box.ascent, top + 0.06f * s, kTol);
  EXPECT_NEAR(box.descent, H - top + 0.06f * s, kTol);
  // Without delimiters the grid is the whole box.
  const MathBox bare = lay(R"j(["m",[[["i","a"],["i","ee"]],[["i","c"]]],"","","c"])j", s);
  // Empty delimiters bring no spacers with them when both are empty.
  EXPECT_NEAR(bare.width, grid_w, kTol);
  EXPECT_NEAR(run(bare, "ee")->x, col0 + 0.8f * s, kTol);
  EXPECT_NEAR(bare.ascent, top, kTol);
  const MathBox one_arg = lay(R"j(["m",[[["i","a"],["i","ee"]],[["i","c"]]]])j", s);
  EXPECT_NEAR(one_arg.width, grid_w, kTol);
  EXPECT_TRUE(items_of<Stroke>(one_arg).empty());
  // Only a left delimiter: the right side is an empty box after its spacer.
  const MathBox left_only = lay(R"j(["m",[[["i","a"]]],"{",""])j", s);
  EXPECT_EQ(items_of<Stroke>(left_only).size(), 1u);
  // One visible delimiter is enough for both spacers to be added, so the right side keeps its 0.18
  // s too.
  EXPECT_NEAR(left_only.width, w + 2 * 0.18f * s + iw("a", s), kTol);
}

TEST_F(MathLayoutTest, MatrixAlignmentsPlaceCellsAndGaps) {
  const float s = 20.0f;
  const std::string rows =
      R"j([[["n","1"],["n","2"],["n","3"],["n","4"]],[["n","111"],["n","222"],["n","333"],["n","444"]]])j";
  // The widths of "1" and "111" stand for the other digits as well, so the test relies on digits
  // of equal width.
  const float narrow = uw("1", s);
  const float wide = uw("111", s);
  // The letters of the alignment repeat over the columns, so "rl" makes columns 0 and 2 right
  // aligned and 1 and 3 left aligned. Within such a pair there is no gap, and between pairs it is
  // one em. A lone "r" gives the same result as "c", with centred cells and gaps of 0.8 em.
  const struct {
    const char* align;
    float gaps[3];
    float offset[4];  // of the narrow cells in their columns
  } cases[] = {
      {"l", {s, s, s}, {0, 0, 0, 0}},
      {"rl", {s, 0, s}, {wide - narrow, 0, wide - narrow, 0}},
      {"c",
       {0.8f * s, 0.8f * s, 0.8f * s},
       {(wide - narrow) / 2, (wide - narrow) / 2, (wide - narrow) / 2, (wide - narrow) / 2}},
      {"r",
       {0.8f * s, 0.8f * s, 0.8f * s},
       {(wide - narrow) / 2, (wide - narrow) / 2, (wide - narrow) / 2, (wide - narrow) / 2}},
  };
  const char* narrow_texts[] = {"1", "2", "3", "4"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    const MathBox box = lay(R"(["m",)" + rows + R"(,"","",")" + c.align + "\"]", s);
    float x = 0.0f;
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(run(box, narrow_texts[j])->x, x + c.offset[j], kTol) << j;
      // x is the left edge of the next column; the last column has no gap after it, so x ends as
      // the width of the grid.
      x += wide + (j < 3 ? c.gaps[j] : 0.0f);
    }
    EXPECT_NEAR(box.width, x, kTol);
  }
}

TEST_F(MathLayoutTest, EmptyMatricesKeepAnAxisHeightGrid) {
  const float s = 20.0f;
  for (const char* tree : {R"j(["m",[],"","",""])j", R"j(["m","x","","",""])j"}) {
    const MathBox box = lay(tree, s);
    EXPECT_EQ(box.width, 0.0f) << tree;
    // A grid without height still sits on the axis, so its top gives an ascent of 6. Its lower
    // edge would be 6 above the baseline as well, but the descent does not go below 0.
    EXPECT_NEAR(box.ascent, 0.3f * s, kTol) << tree;
    EXPECT_EQ(box.descent, 0.0f) << tree;
  }
  const MathBox fenced = lay(R"j(["m",[],"(",")"])j", s);
  const auto strokes = items_of<Stroke>(fenced);
  ASSERT_EQ(strokes.size(), 2u);
  // The delimiters extend the clipped extent of 6 up and 0 down by 0.06 s = 1.2 each, so they run
  // from -7.2 to 1.2.
  EXPECT_NEAR(strokes[0]->points.front().y, -0.36f * s, kTol);
  EXPECT_NEAR(strokes[0]->points.back().y, 0.06f * s, kTol);
  // A row that is not a list is a row without cells; it still takes a height.
  const MathBox odd = lay(R"j(["m",[[["i","a"]],5,[["i","c"]]],"","",""])j", s);
  // The value 5 counts as a row of minimum height: 3 * 18 + 2 * 5.6 = 65.2. That puts "c" two
  // steps of 23.6 below the first row, at -38.6 + 47.2 + 14 = 22.6.
  const float H = 3 * 0.9f * s + 2 * 0.28f * s;
  EXPECT_NEAR(odd.ascent, 0.3f * s + H / 2, kTol);
  EXPECT_NEAR(baseline_y(run(odd, "c")), -(0.3f * s + H / 2) + 2 * (0.9f * s + 0.28f * s) + 0.7f * s, kTol);
}

TEST_F(MathLayoutTest, MatrixCellsAreSetInTextStyle) {
  // A fraction in a cell has parts at script size even in a display formula.
  const MathBox box = lay(R"j(["m",[[["f",["i","a"],["i","b"]]]],"",""])j", 20.0f);
  // Display style would keep the parts at 20, as in a fraction at the top level; in the cell they
  // shrink to 14.2.
  EXPECT_FLOAT_EQ(run(box, "a")->text->size, 0.71f * 20.0f);
}

}  // namespace
}  // namespace tarnek
