// Every figure of every worked example, and of every kind of the fixture
// model, read back as a reader sees it, with the fonts' real advance widths:
// no text runs past the frame and no two texts overlap.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "figures/fixture_model.h"
#include "figures/support.h"
#include "figures/svg_layout.h"

namespace tarnek::figures {
namespace {

// Collects the figures of the model's procedures and of the fixture examples into one list, lays
// out each SVG, and tests every text box against the frame and against the other boxes of the same
// figure. Offences are gathered as strings and reported together at the end, so one run shows them
// all. Boxes are printed as left, top, right and bottom with one decimal.
std::string box_text(const Box& b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.1f, %.1f .. %.1f, %.1f]", b.x0, b.y0, b.x1, b.y1);
  return buffer;
}

TEST(WorkedExampleLayout, NoTextLeavesTheFrameAndNoTwoTextsOverlap) {
  std::vector<Figure> all;
  for (const Procedure& p : model().pack.procedures) {
    const std::vector<Figure> list = figures_test::figures_of(figures_test::example_request(p.key));
    all.insert(all.end(), list.begin(), list.end());
  }
  // Taken before the fixture figures join the list, so the floor of 100 below holds for the worked
  // examples alone. Without that floor, a model that yields no figures would pass unnoticed.
  const std::size_t worked_examples = all.size();
  for (const auto& e : figures_test::fixture_examples()) {
    const std::vector<Figure> list =
        build_figures(figures_test::fixture_model(), e.key, e.inputs, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, figures_test::frozen_clock);
    all.insert(all.end(), list.begin(), list.end());
  }
  EXPECT_GT(worked_examples, 100u);

  std::vector<std::string> past_frame, overlapping;
  for (const Figure& f : all) {
    const figures_test::SvgLayout layout = figures_test::svg_layout(f.svg);
    for (const auto& t : layout.texts)
      if (!t.box.inside(kTextFrame)) past_frame.push_back(f.slug + ": '" + t.text + "' " + box_text(t.box));
    // Starting j after i compares each pair once and no text with itself: three texts make three
    // comparisons.
    for (std::size_t i = 0; i < layout.texts.size(); ++i)
      for (std::size_t j = i + 1; j < layout.texts.size(); ++j)
        if (layout.texts[i].box.overlaps(layout.texts[j].box))
          overlapping.push_back(f.slug + ": '" + layout.texts[i].text + "' and '" + layout.texts[j].text + "'");
  }
  std::string report;
  for (const std::string& s : past_frame) report += "  past the frame: " + s + "\n";
  for (const std::string& s : overlapping) report += "  overlapping: " + s + "\n";
  EXPECT_TRUE(past_frame.empty() && overlapping.empty())
      << past_frame.size() << " texts past the frame, " << overlapping.size() << " overlapping pairs in " << all.size()
      << " figures:\n"
      << report;
}

}  // namespace
}  // namespace tarnek::figures
