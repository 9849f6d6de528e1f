#include "desktop/fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/headless_ui.h"
#include "embedded.h"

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

// The full name of the face a family resolves to ("DejaVu Sans Bold").
std::string matched_face(FcConfig* config, const char* family, int weight = FC_WEIGHT_REGULAR) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string face;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FULLNAME, 0, &name) == FcResultMatch)
    face = reinterpret_cast<const char*>(name);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return face;
}

TEST(FigureFonts, GenericFamiliesResolveToTheThreeProgramFonts) {
  const FigureFontOptions& options = load_figure_fonts();
  ASSERT_NE(options.config, nullptr);
  EXPECT_EQ(options.default_family, "DejaVu Sans");
  const struct {
    const char* family;
    int weight;
    const char* face;
  } cases[] = {
      {"serif", FC_WEIGHT_REGULAR, "DejaVu Sans"},
      {"sans-serif", FC_WEIGHT_REGULAR, "DejaVu Sans"},
      {"monospace", FC_WEIGHT_REGULAR, "DejaVu Sans Mono"},
      {"DejaVu Sans", FC_WEIGHT_BOLD, "DejaVu Sans Bold"},
      {"sans-serif", FC_WEIGHT_BOLD, "DejaVu Sans Bold"},
      // Nothing else on the system is visible, not even the other DejaVu faces.
      {"DejaVu Serif", FC_WEIGHT_REGULAR, "DejaVu Sans"},
      {"Times New Roman", FC_WEIGHT_REGULAR, "DejaVu Sans"},
      {"cursive", FC_WEIGHT_REGULAR, "DejaVu Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(matched_face(options.config, c.family, c.weight), c.face) << c.family;
  EXPECT_EQ(&load_figure_fonts(), &options);  // built once
}

std::string file_bytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

// The rasteriser's three faces are the program's own bytes, not files of the
// computer's font directories: a machine without the font packages, or with
// other versions of them, draws the same figures.
TEST(FigureFonts, TheFacesAreTheProgramsBuiltInCopies) {
  const FigureFontOptions& options = load_figure_fonts();
  ASSERT_NE(options.config, nullptr);
  const FcFontSet* system = FcConfigGetFonts(options.config, FcSetSystem);
  EXPECT_TRUE(system == nullptr || system->nfont == 0);
  const FcFontSet* fonts = FcConfigGetFonts(options.config, FcSetApplication);
  ASSERT_NE(fonts, nullptr);
  ASSERT_EQ(fonts->nfont, 3);
  std::vector<std::string> found;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
    const std::string path = reinterpret_cast<const char*>(file);
    EXPECT_FALSE(path.starts_with("/usr/") || path.starts_with("/etc/") || path.find("/fonts/") != std::string::npos)
        << path;
    const std::string bytes = file_bytes(path);
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"})
      if (!bytes.empty() && bytes == embedded_file(name).value_or("")) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSansMono.ttf"}));
}

// Run by ctest with the computer's font directory hidden behind an empty
// one; the other figure font tests then show that figures still draw.
TEST(FigureFonts, TheComputersFontDirectoryIsEmptyWhereItIsHidden) {
  if (std::getenv("TARNEK_SYSTEM_FONTS_HIDDEN") == nullptr) GTEST_SKIP() << "the font directory is not hidden";
  std::error_code error;
  EXPECT_TRUE(std::filesystem::is_empty("/usr/share/fonts", error)) << error.message();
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
