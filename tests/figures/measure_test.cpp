// Text widths with the figure fonts' advance widths, and texts shortened to
// a width.
#include "figures/measure.h"

#include <gtest/gtest.h>

namespace tarnek::figures {
namespace {

TEST(FontWidths, AdvancesOfTheThreeFaces) {
  const struct {
    Face face;
    char32_t c;
    double units;  // of 2048 to the em, as the font files give them
  } cases[] = {
      {Face::kSans, U'M', 1767},      {Face::kSans, U'i', 569},       {Face::kSans, U' ', 651},
      {Face::kSansBold, U'M', 2038},  {Face::kSansBold, U'x', 1321},  {Face::kMono, U'M', 1233},
      {Face::kMono, U'i', 1233},      {Face::kMono, U'\u2026', 1233}, {Face::kSans, U'\u03bb', 1212},
      {Face::kSans, U'\u2264', 1716},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(advance_em(c.face, c.c) * 2048, c.units)
        << static_cast<int>(c.face) << " U+" << std::hex << static_cast<std::uint32_t>(c.c);
  // A code point the table does not hold counts as one em.
  EXPECT_EQ(advance_em(Face::kSans, U'\u4e2d'), 1.0);
  EXPECT_EQ(advance_em(Face::kMono, U'\U0001F600'), 1.0);
  // Widths add up per character, counting characters, not bytes.
  EXPECT_DOUBLE_EQ(text_width("MMMM", {Face::kMono, 15}), 4 * 1233.0 / 2048 * 15);
  EXPECT_DOUBLE_EQ(text_width("λλ", {Face::kSans, 10}), 2 * 1212.0 / 2048 * 10);
  EXPECT_EQ(text_width("", {Face::kSans, 10}), 0.0);
}

TEST(FontWidths, ClassesDrawWithTheirFaceAndSize) {
  const struct {
    const char* cls;
    Face face;
    double size;
  } cases[] = {
      {"vqp-t", Face::kMono, 14},      {"vqp-l", Face::kSansBold, 15}, {"vqp-mt", Face::kMono, 15},
      {"vqp-bt", Face::kSansBold, 13}, {"vqp-lt", Face::kSans, 13},    {"vqp-vt", Face::kMono, 13},
      {"vqp-ht", Face::kMono, 12},     {"", Face::kSans, 12},
  };
  for (const auto& c : cases) {
    const TextStyle s = class_style(c.cls);
    EXPECT_EQ(s.face, c.face) << c.cls;
    EXPECT_EQ(s.size, c.size) << c.cls;
  }
  EXPECT_EQ(class_style("vqp-ht", 9).size, 9);
}

TEST(FitText, ShortensAtWordsAndListElements) {
  const TextStyle mono{Face::kMono, 10};  // every character 6.02 pixels
  const double w = 1233.0 / 2048 * 10;
  const struct {
    const char* text;
    double chars;  // the room, in characters of the mono face
    const char* expected;
  } cases[] = {
      {"fits exactly", 12, "fits exactly"},
      {"flow on each arc of one maximum flow", 20, "flow on each arc of…"},
      // A list is cut after an element and closed again.
      {"min_cost = 270;  order = [80, 0, 0, 50]", 33, "min_cost = 270;  order = [80, …]"},
      {"x = [[1, 2], [3, 4]]", 14, "x = [[1, …]]"},
      {"total (purchase + ordering + holding)", 30, "total (purchase + ordering…)"},
      // Signs and colons left at the cut go.
      {"direction of the objective: maximize", 28, "direction of the objective…"},
      // A first word longer than the room is cut between characters.
      {"row_strategy_example", 10, "row_strat…"},
      {"abc", 0.5, "…"},
  };
  for (const auto& c : cases) {
    const std::string got = fit_text(c.text, mono, c.chars * w + 0.01);
    EXPECT_EQ(got, c.expected) << c.text;
    if (c.chars >= 1) {
      EXPECT_LE(text_width(got, mono), c.chars * w + 0.01) << c.text;
    }
  }
  // Proportional faces: the room, not the count of characters, decides.
  const TextStyle sans{Face::kSans, 13};
  EXPECT_EQ(fit_text("iiiiiiiiii", sans, text_width("iiiiiiiiii", sans)), "iiiiiiiiii");
  EXPECT_EQ(fit_text("WWWWWWWWWW", sans, text_width("iiiiiiiiii", sans)), "W…");
}

TEST(FitText, InkBoxesByAnchor) {
  const TextStyle mono{Face::kMono, 10};
  const double w = 4 * 1233.0 / 2048 * 10;
  const Box start = text_box("abcd", mono, 100, 50, Anchor::kStart);
  EXPECT_DOUBLE_EQ(start.x0, 100);
  EXPECT_DOUBLE_EQ(start.x1, 100 + w);
  EXPECT_DOUBLE_EQ(start.y0, 50 - 7.7);
  EXPECT_DOUBLE_EQ(start.y1, 50 + 2.4);
  EXPECT_DOUBLE_EQ(text_box("abcd", mono, 100, 50, Anchor::kMiddle).x0, 100 - w / 2);
  EXPECT_DOUBLE_EQ(text_box("abcd", mono, 100, 50, Anchor::kEnd).x1, 100);
  EXPECT_TRUE(start.overlaps(text_box("abcd", mono, 110, 55, Anchor::kStart)));
  EXPECT_FALSE(start.overlaps(text_box("abcd", mono, 100 + w + 0.5, 50, Anchor::kStart)));
  EXPECT_TRUE(start.overlaps(text_box("abcd", mono, 100 + w + 0.5, 50, Anchor::kStart), 1));
}

}  // namespace
}  // namespace tarnek::figures
