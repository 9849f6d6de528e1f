#include "desktop/fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/headless_ui.h"

namespace tarnek {
namespace {

using test_support::HeadlessUiTest;
using Chain = std::vector<std::string>;

class FontsTest : public HeadlessUiTest {
 protected:
  static const ImFontAtlas& atlas() { return *ui_->fonts(); }
};

TEST_F(FontsTest, EveryBakeOfAFamilyFollowsItsFallbackChain) {
  const struct {
    std::string_view family;
    Chain chain;
  } cases[] = {
      {kProportionalFamily, {"sans", "default"}},
      {kMonospaceFamily, {"mono", "default", "sans"}},
      {kBoldFamily, {"bold", "sans", "default"}},
      {kMathFamily, {"serif", "sans", "default"}},
      {kMathItalicFamily, {"serif-it", "serif", "sans", "default"}},
      {kMathBoldFamily, {"serif-bf", "serif", "sans", "default"}},
  };
  for (const auto& c : cases) {
    int bakes = 0;
    for (const ImFont* font : atlas().Fonts) {
      if (font_family_name(*font) != c.family) continue;
      ++bakes;
      EXPECT_EQ(font_chain(*font), c.chain) << c.family << " at " << font->FontSize;
    }
    EXPECT_GT(bakes, 0) << c.family;
  }
}

TEST_F(FontsTest, TheInterfaceDefaultIsTheProportionalFamily) {
  ASSERT_FALSE(atlas().Fonts.empty());
  EXPECT_EQ(font_family_name(*atlas().Fonts[0]), kProportionalFamily);
  EXPECT_TRUE(atlas().IsBuilt());
}

// Formula and interface sizes are baked exactly, so that text is drawn
// without scaling at the main and condition formula sizes.
TEST_F(FontsTest, FormulaSizesAreBakedExactly) {
  for (std::string_view family : {kMathFamily, kMathItalicFamily}) {
    for (float size : {21.0f, 15.5f}) {
      const ImFont* font = family_font(atlas(), family, size, "x");
      ASSERT_NE(font, nullptr) << family;
      EXPECT_EQ(font->FontSize, size) << family;
    }
  }
  EXPECT_EQ(family_font(atlas(), kProportionalFamily, 14.5f)->FontSize, 14.5f);
}

TEST_F(FontsTest, ChoosesTheNearestBakeThatHasTheText) {
  const struct {
    std::string_view family;
    float size;
    const char* text;
    float baked;
  } cases[] = {
      {kMathFamily, 21.0f, "x", 21.0f},
      {kMathFamily, 20.7f, "x", 21.0f},         // scaled down, never up by more than 2 %
      {kMathFamily, 18.3f, "x", 18.0f},         // 1.7 % up is still sharp
      {kMathItalicFamily, 14.91f, "x", 15.0f},  // main formula scripts
      {kMathItalicFamily, 15.4f, "x", 15.5f},
      {kMathFamily, 30.45f, "∑", 30.5f},  // a large operator sign has large bakes
      {kMathFamily, 30.45f, "x", 21.0f},  // other text does not: the largest that has it
      {kMathFamily, 36.75f, "∫", 37.0f},
      {kProportionalFamily, 14.57f, "and", 14.5f},
      {kBoldFamily, 24.0f, "Compute", 26.0f},
      {kMonospaceFamily, 40.0f, "x", 17.0f},
  };
  for (const auto& c : cases) {
    const ImFont* font = family_font(atlas(), c.family, c.size, c.text);
    ASSERT_NE(font, nullptr) << c.family << " " << c.size;
    EXPECT_EQ(font->FontSize, c.baked) << c.family << " " << c.size << " " << c.text;
  }
  EXPECT_EQ(family_font(atlas(), "fantasy", 12.0f), nullptr);
}

// A character the first font lacks comes from the next font of the chain,
// not as the missing-glyph box: the double-struck R is in DejaVu Serif but
// not in its italic; the script l and the set minus only in DejaVu Sans.
TEST_F(FontsTest, MissingCharactersComeFromTheNextFontOfTheChain) {
  const ImFont* italic = family_font(atlas(), kMathItalicFamily, 21.0f);
  const ImFont* upright = family_font(atlas(), kMathFamily, 21.0f);
  ASSERT_NE(italic, nullptr);
  ASSERT_NE(upright, nullptr);
  ASSERT_EQ(italic->FontSize, upright->FontSize);
  for (ImWchar c : {ImWchar(0x211D), ImWchar(0x2113), ImWchar(0x2216)}) {
    const ImFontGlyph* gi = italic->FindGlyphNoFallback(c);
    const ImFontGlyph* gu = upright->FindGlyphNoFallback(c);
    ASSERT_NE(gi, nullptr) << std::hex << c;
    ASSERT_NE(gu, nullptr) << std::hex << c;
    EXPECT_EQ(gi->AdvanceX, gu->AdvanceX) << std::hex << c;
  }
  // A character both have keeps the first font's glyph.
  EXPECT_NE(italic->FindGlyphNoFallback('f')->X0, upright->FindGlyphNoFallback('f')->X0);
}

// Every character the formulas and the interface use has a glyph in every
// family that draws it.
TEST_F(FontsTest, FormulaCharactersHaveGlyphs) {
  const char* formula_text =
      "abcxyzABCXYZ0123456789()[]{}|/,;.:=+-<>!'"
      "∑∏∫∬∮√‖⌊⌋⌈⌉ℓ∂′″‴−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔"
      "≤≥≠≈≡→←↔⇒⇔∞∈∉⊂⊆∀∃¬αβγδεζηθικλμνξοπρστυφχψωΓΔΘΛΞΠΣΦΨΩ⟨⟩…";
  for (std::string_view family : {kMathFamily, kMathItalicFamily, kMathBoldFamily, kProportionalFamily}) {
    const ImFont* font = family_font(atlas(), family, 15.5f);
    ASSERT_NE(font, nullptr);
    const char* p = formula_text;
    while (*p != '\0') {
      unsigned int c = 0;
      p += ImTextCharFromUtf8(&c, p, nullptr);
      EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << family << " U+" << std::hex << c;
    }
  }
  const ImFont* ui = family_font(atlas(), kProportionalFamily, 14.5f);
  for (ImWchar c : {ImWchar(0x2600), ImWchar(0x263E), ImWchar(0x2022), ImWchar(0x00B7)})
    EXPECT_NE(ui->FindGlyphNoFallback(c), nullptr) << std::hex << c;
}

TEST_F(FontsTest, ScopedFontSetsTheSizeAndRestoresIt) {
  ui_->begin_frame(400.0f);
  const float body = ImGui::GetFontSize();
  EXPECT_EQ(body, 14.5f);
  {
    ScopedFont outer(kBoldFamily, 24.0f);
    EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 24.0f);
    EXPECT_EQ(font_family_name(*ImGui::GetFont()), kBoldFamily);
    {
      ScopedFont inner(kBoldFamily, 22.0f);
      EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 22.0f);
    }
    EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 24.0f);
  }
  EXPECT_EQ(ImGui::GetFontSize(), body);
  {
    ScopedFont none("no such family", 30.0f);
    EXPECT_EQ(ImGui::GetFontSize(), body);
  }
  ui_->end_frame();
}

// ---------------------------------------------------------------------------
// Figure fonts

std::string matched_file(FcConfig* config, const char* family, int weight = FC_WEIGHT_REGULAR) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

TEST(FigureFonts, GenericFamiliesResolveToTheThreeProgramFonts) {
  const FigureFontOptions& options = load_figure_fonts();
  ASSERT_NE(options.config, nullptr);
  EXPECT_EQ(options.default_family, "DejaVu Sans");
  const struct {
    const char* family;
    int weight;
    const char* file;
  } cases[] = {
      {"serif", FC_WEIGHT_REGULAR, "DejaVuSans.ttf"},
      {"sans-serif", FC_WEIGHT_REGULAR, "DejaVuSans.ttf"},
      {"monospace", FC_WEIGHT_REGULAR, "DejaVuSansMono.ttf"},
      {"DejaVu Sans", FC_WEIGHT_BOLD, "DejaVuSans-Bold.ttf"},
      {"sans-serif", FC_WEIGHT_BOLD, "DejaVuSans-Bold.ttf"},
      // Nothing else on the system is visible, not even the other DejaVu faces.
      {"DejaVu Serif", FC_WEIGHT_REGULAR, "DejaVuSans.ttf"},
      {"Times New Roman", FC_WEIGHT_REGULAR, "DejaVuSans.ttf"},
      {"cursive", FC_WEIGHT_REGULAR, "DejaVuSans.ttf"},
  };
  for (const auto& c : cases) EXPECT_EQ(matched_file(options.config, c.family, c.weight), c.file) << c.family;
  EXPECT_EQ(&load_figure_fonts(), &options);  // built once
}

// Renders an SVG text line with the figure fonts on the calling thread.
std::vector<unsigned char> render_svg_text(const std::string& family) {
  use_figure_fonts_on_this_thread();
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='40'>"
      "<text x='4' y='28' font-size='20' " +
      (family.empty() ? std::string() : "font-family='" + family + "' ") + ">Qg 12.5 ∑</text></svg>";
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    if (error != nullptr) g_error_free(error);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 40);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, 160, 40};
  rsvg_handle_render_document(handle, cr, &viewport, nullptr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 40);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return pixels;
}

// Text in a figure with the generic family serif, or with none, is drawn
// with DejaVu Sans; monospace text is not.
TEST(FigureFonts, SvgTextUsesDejaVuSansForSerifAndUnnamedFamilies) {
  // Each rendering thread sets its own default font map.
  std::vector<unsigned char> sans, serif, unnamed, mono;
  std::thread([&] {
    sans = render_svg_text("DejaVu Sans");
    serif = render_svg_text("serif");
    unnamed = render_svg_text("");
    mono = render_svg_text("monospace");
  }).join();
  ASSERT_FALSE(sans.empty());
  bool inked = false;
  for (unsigned char b : sans) inked = inked || b != 0;
  EXPECT_TRUE(inked);
  EXPECT_EQ(serif, sans);
  EXPECT_EQ(unnamed, sans);
  EXPECT_NE(mono, sans);
}

}  // namespace
}  // namespace tarnek
