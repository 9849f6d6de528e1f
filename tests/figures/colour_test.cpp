// Colours as a reader sees them in the two themes, and the text colours the
// figures choose checked against what lies under the text.
#include "figures/colour.h"

#include <gtest/gtest.h>

#include <regex>

#include "figures/bars.h"

namespace tarnek::figures {
namespace {

Rgb hex(const char* text) { return *parse_colour(text); }

TEST(FigureColours, ContrastAndTheDarkThemesGreys) {
  EXPECT_NEAR(contrast_ratio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio(kWhite, kWhite), 1.0, 1e-9);
  // The light greys of the style sheet fail 4.5 on white: text that must be
  // read cannot be drawn in them.
  EXPECT_LT(contrast_ratio(hex("#7f7c8a"), kLightCard), 4.5);
  // The dark theme lightens exactly the three greys.
  const struct {
    const char* light;
    const char* dark;
  } greys[] = {{"#85828f", "#b4b1bf"}, {"#7f7c8a", "#b9b6c4"}, {"#8a8794", "#a19eac"},
               {"#e0306f", "#e0306f"}, {"#000000", "#000000"}, {"#ffffff", "#ffffff"}};
  for (const auto& g : greys) {
    EXPECT_EQ(themed(hex(g.light), false), hex(g.light)) << g.light;
    EXPECT_EQ(themed(hex(g.light), true), hex(g.dark)) << g.light;
  }
  EXPECT_EQ(colour_text(hex("#1d1c25")), "#1d1c25");
  EXPECT_EQ(hex("#8a879455"), hex("#8a8794"));  // an alpha suffix is ignored
  EXPECT_FALSE(parse_colour("8a8794").has_value());
  EXPECT_FALSE(parse_colour("#8a87").has_value());
  EXPECT_EQ(colour_text(over(hex("#e0306f"), 0.5, kWhite)), "#f098b7");
}

// Text that must be read, with what lies directly under it in the figures:
// checked at 4.5:1 in both themes.
TEST(FigureColours, TextReadsOnWhatLiesUnderItInBothThemes) {
  const struct {
    const char* what;
    Rgb text;
    Rgb under;
  } pairs[] = {
      {"node name on a node named by the answer", kBlack, hex("#e0306f")},
      {"node name on a plain node", kBlack, hex("#8a8794")},
      {"heat value on the palest positive cell", kBlack, over(hex("#e0306f"), 0.12, kWhite)},
      {"heat value on the fullest positive cell", kBlack, over(hex("#e0306f"), 0.90, kWhite)},
      {"heat value on the palest negative cell", kBlack, over(hex("#7a5cf0"), 0.12, kWhite)},
      {"heat value on the fullest negative cell", kBlack, over(hex("#7a5cf0"), 0.90, kWhite)},
  };
  for (const auto& p : pairs)
    for (const bool dark : {false, true})
      EXPECT_GE(contrast_ratio(themed(p.text, dark), themed(p.under, dark)), 4.5) << p.what << (dark ? " (dark)" : "");
}

TEST(FigureColours, HeatValuesAreWrittenByTheLightnessOfTheirCell) {
  // Every opacity the shading writes, for both signs.
  std::vector<double> row;
  for (int i = 0; i <= 10; ++i) row.push_back(i - 5);
  const std::string body = draw_shaded_grid({row}, {}, {}, "");
  // The white the cells lie on.
  EXPECT_NE(body.find("fill=\"#ffffff\"/>"), std::string::npos);
  const std::regex cell(
      R"re(<rect class="vqp-h([pn])"[^>]*fill-opacity="([0-9.]+)"/><text class="vqp-ht"[^>]*style="fill:(#[0-9a-f]{6})")re");
  std::size_t seen = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), cell); it != std::sregex_iterator(); ++it, ++seen) {
    const Rgb under = over(hex((*it)[1] == "p" ? "#e0306f" : "#7a5cf0"), std::stod((*it)[2]), kWhite);
    const Rgb text = hex((*it)[3].str().c_str());
    for (const bool dark : {false, true})
      EXPECT_GE(contrast_ratio(themed(text, dark), themed(under, dark)), 4.5) << (*it)[0];
  }
  EXPECT_EQ(seen, row.size());
  // On a dark cell the choice is white.
  EXPECT_EQ(text_colour_on(hex("#3a0a1b")), kWhite);
  EXPECT_EQ(text_colour_on(over(hex("#e0306f"), 0.12, kWhite)), kBlack);
}

}  // namespace
}  // namespace tarnek::figures
