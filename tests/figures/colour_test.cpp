// Colours as a reader sees them in the two themes, and the text colours the
// figures choose checked against what lies under the text.
#include "figures/colour.h"

#include <gtest/gtest.h>

#include <regex>

#include "figures/bars.h"
#include "figures/builders.h"
#include "figures/frame.h"

namespace tarnek::figures {
namespace {

Rgb hex(const char* text) { return *parse_colour(text); }

TEST(FigureColours, ContrastAndTheDarkThemesColours) {
  EXPECT_NEAR(contrast_ratio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio(kWhite, kWhite), 1.0, 1e-9);
  // The grey of the strokes and the green of the lines fail 4.5 on white:
  // text that must be read cannot be drawn in them.
  EXPECT_LT(contrast_ratio(hex("#8a8794"), kLightCard), 4.5);
  EXPECT_LT(contrast_ratio(hex("#18a874"), kLightCard), 4.5);
  // The dark theme replaces exactly the text colours and the stroke grey.
  const struct {
    const char* light;
    const char* dark;
  } greys[] = {{"#64626b", "#b4b1bf"}, {"#5b5963", "#b9b6c4"}, {"#0e6546", "#2cc48c"}, {"#8a8794", "#a19eac"},
               {"#18a874", "#18a874"}, {"#e0306f", "#e0306f"}, {"#000000", "#000000"}, {"#ffffff", "#ffffff"}};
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

// The fill colour a rule of the style sheet gives its class.
Rgb class_fill(std::string_view cls) {
  const std::string rule = "." + std::string(cls) + "{fill:";
  const std::size_t at = kStyleSheet.find(rule);
  EXPECT_NE(at, std::string_view::npos) << cls;
  return hex(std::string(kStyleSheet.substr(at + rule.size(), 7)).c_str());
}

// A shaded band of a range plot, as the card shows it in the theme.
Rgb band(const char* colour, bool dark) { return over(hex(colour), 0x40 / 255.0, dark ? kDarkCard : kLightCard); }

// Text that must be read, with what lies directly under it in the figures:
// checked at 4.5:1 in both themes.
TEST(FigureColours, TextReadsOnWhatLiesUnderItInBothThemes) {
  // Every text class on the card.
  const struct {
    const char* what;
    const char* cls;
  } on_card[] = {
      {"tick labels and truth values", "vqp-t"},
      {"axis titles and table headings", "vqp-l"},
      {"value labels over bars, vector names", "vqp-bt"},
      {"legends and grid labels", "vqp-lt"},
      {"the note line", "vqp-mt"},
      {"edge weights and node values", "vqp-vt"},
  };
  for (const auto& t : on_card)
    for (const bool dark : {false, true})
      EXPECT_GE(contrast_ratio(themed(class_fill(t.cls), dark), dark ? kDarkCard : kLightCard), 4.5)
          << t.what << (dark ? " (dark)" : "");
  // The marker's label and the legend of the bands lie inside the plot,
  // over whichever band is there.
  for (const char* cls : {"vqp-mt", "vqp-lt"})
    for (const char* colour : {"#e0306f", "#18a874", "#7a5cf0", "#8a8794"})
      for (const bool dark : {false, true})
        EXPECT_GE(contrast_ratio(themed(class_fill(cls), dark), band(colour, dark)), 4.5)
            << cls << " over the band " << colour << (dark ? " (dark)" : "");
}

// Text in a colour of its own, chosen against what lies under it.
TEST(FigureColours, ChosenTextReadsOnWhatLiesUnderItInBothThemes) {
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

TEST(FigureColours, TruthValuesAreWrittenByTheLightnessOfTheirCell) {
  const std::string body =
      draw_truth_table({"p", "q"}, {TruthColumn{"out", {0.0, 1.0, 1.0, 0.0}}}, false, 0, "") +
      draw_karnaugh_map({"a", "b", "c", "d", "e"}, std::vector<std::optional<double>>(32, 1.0), false, 0, "");
  // The white the cells lie on, then the cell, then its value.
  const std::regex cell(
      R"re(fill="#ffffff"/><rect class="vqp-b(4?)"[^>]*/><text class="vqp-bt"[^>]*style="fill:(#[0-9a-f]{6})")re");
  std::size_t seen = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), cell); it != std::sregex_iterator(); ++it, ++seen) {
    const bool false_cell = (*it)[1] == "4";
    const Rgb fill = hex(false_cell ? "#8a8794" : "#e0306f");
    const double alpha = (false_cell ? 0x73 : 0x99) / 255.0;
    for (const bool dark : {false, true})
      EXPECT_GE(contrast_ratio(hex((*it)[2].str().c_str()), over(themed(fill, dark), alpha, kWhite)), 4.5)
          << (*it)[0] << (dark ? " (dark)" : "");
  }
  EXPECT_EQ(seen, 4u + 32u);
}

}  // namespace
}  // namespace tarnek::figures
