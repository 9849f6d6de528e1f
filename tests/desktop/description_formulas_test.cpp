// The built-in model description's formulas and texts against the fonts and
// the layout: every tree passes the check and typesets, and no character of a
// formula or of a text the window shows falls back to the missing-glyph box.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/headless_ui.h"
#include "desktop/math_check.h"
#include "desktop/math_layout.h"
#include "embedded.h"
#include "model/description.h"

namespace tarnek {
namespace {

using test_support::HeadlessUiTest;

// Characters of `text` that `font` has no glyph for.
std::string missing_glyphs(const ImFont& font, const std::string& text) {
  std::string missing;
  const char* p = text.c_str();
  while (*p != '\0') {
    unsigned int c = 0;
    // A null end pointer makes the decoder rely on the terminating zero, which c_str() provides.
    // It returns the number of bytes used, which moves p to the next character.
    const int n = ImTextCharFromUtf8(&c, p, nullptr);
    // FindGlyph would return the fallback glyph and hide the gap; this variant returns null. The
    // character's own bytes are collected, so a failure message shows which ones are missing.
    if (font.FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) missing.append(p, static_cast<std::size_t>(n));
    p += n;
  }
  return missing;
}

void expect_runs_have_glyphs(const MathBox& box, const std::string& where) {
  for (const MathItem& item : box.items) {
    const auto* g = std::get_if<Glyphs>(&item);
    if (g == nullptr) continue;
    // ASSERT returns from this helper only, which is why it is void. It has to come before the
    // font is dereferenced.
    ASSERT_NE(g->text->font, nullptr) << where;
    EXPECT_EQ(missing_glyphs(*g->text->font, g->text->text), "") << where << ": \"" << g->text->text << "\"";
  }
}

class DescriptionFormulas : public HeadlessUiTest {
 protected:
  static void SetUpTestSuite() {
    // This function hides the base class's static one, so the base setup must be called
    // explicitly.
    HeadlessUiTest::SetUpTestSuite();
    const auto text = embedded_file("model.json");
    ASSERT_TRUE(text.has_value());
    auto parsed = parse_model_data(*text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    data_ = new ModelData(std::move(*parsed));
  }
  static void TearDownTestSuite() {
    // Also runs after a failed setup, since deleting null does nothing. The reset keeps a repeated
    // run of the suite from seeing a stale pointer.
    delete data_;
    data_ = nullptr;
    HeadlessUiTest::TearDownTestSuite();
  }
  void SetUp() override {
    // A fatal failure in SetUpTestSuite returns from that function without setting data_, so each
    // test checks before using it.
    ASSERT_NE(data_, nullptr);
    HeadlessUiTest::SetUp();
  }
  // Parsed once, shared by the tests of this suite, which only read it, and owned here until
  // TearDownTestSuite.
  static inline ModelData* data_ = nullptr;
};

TEST_F(DescriptionFormulas, EveryTreeTypesetsWithRealGlyphs) {
  const MathContext ctx{ui_->fonts(), 0xffffffffu, 0xffffffffu};
  // Counted so that a description without any formula tree cannot pass just because the loops had
  // nothing to check.
  int trees = 0;
  for (const auto& [key, cap] : data_->caps) {
    if (cap.math) {
      ++trees;
      // An empty result is the passing one here; a returned text fails the tree.
      EXPECT_EQ(math_to_text(*cap.math), std::nullopt) << key;
      const MathBox box = layout_math(ctx, *cap.math, MathStyle{21.0f, 21.0f, true});
      EXPECT_GT(box.width, 0.0f) << key;
      expect_runs_have_glyphs(box, key);
    }
    for (std::size_t i = 0; i < cap.cond_math.size(); ++i) {
      // A condition without a tree has an empty slot, so i still names the right condition in the
      // message.
      if (!cap.cond_math[i]) continue;
      ++trees;
      const std::string where = key + " condition " + std::to_string(i);
      EXPECT_EQ(math_to_text(*cap.cond_math[i]), std::nullopt) << where;
      const MathBox box = layout_math(ctx, *cap.cond_math[i], MathStyle{15.5f, 15.5f, false});
      EXPECT_GT(box.width, 0.0f) << where;
      expect_runs_have_glyphs(box, where);
    }
  }
  EXPECT_GT(trees, 0);
}

// Texts shown in the interface family: names, purposes, conditions, the
// plain-text formulas and the outputs.
TEST_F(DescriptionFormulas, InterfaceTextsHaveGlyphs) {
  const ImFont* body = family_font(*ui_->fonts(), kProportionalFamily, 14.5f);
  const ImFont* eq = family_font(*ui_->fonts(), kProportionalFamily, 20.0f);
  const ImFont* heading = family_font(*ui_->fonts(), kBoldFamily, 24.0f);
  const ImFont* mono = family_font(*ui_->fonts(), kMonospaceFamily, 14.0f);
  // The fonts are dereferenced below, so a family that cannot be found has to end the test here.
  ASSERT_TRUE(body && eq && heading && mono);
  for (const auto& [key, cap] : data_->caps) {
    EXPECT_EQ(missing_glyphs(*heading, cap.name), "") << key;
    EXPECT_EQ(missing_glyphs(*body, cap.purpose), "") << key;
    for (const JsonValue& c : cap.conditions) {
      // Conditions are JSON values, and only those that are strings hold text to look up.
      if (c.is_string()) {
        EXPECT_EQ(missing_glyphs(*body, c.as_string()), "") << key;
      }
    }
    for (const EqSegment& s : cap.eq) EXPECT_EQ(missing_glyphs(*eq, s.text), "") << key;
    for (const Output& o : cap.outputs) {
      EXPECT_EQ(missing_glyphs(*mono, o.symbol), "") << key;
      // Glyphs are looked up one character at a time, so joining meaning and unit does not affect
      // the result.
      EXPECT_EQ(missing_glyphs(*body, o.meaning + o.unit), "") << key;
    }
  }
}

}  // namespace
}  // namespace tarnek
