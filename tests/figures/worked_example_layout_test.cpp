// Every figure of every worked example read back as a reader sees it, with
// the fonts' real advance widths: no text runs past the frame and no two
// texts overlap.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "figures/support.h"
#include "figures/svg_layout.h"

namespace tarnek::figures {
namespace {

using figures_test::SvgLayout;

std::string box_text(const Box& b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.1f, %.1f .. %.1f, %.1f]", b.x0, b.y0, b.x1, b.y1);
  return buffer;
}

TEST(WorkedExampleLayout, NoTextLeavesTheFrameAndNoTwoTextsOverlap) {
  std::size_t figures_seen = 0;
  std::vector<std::string> past_frame, overlapping;
  for (const Procedure& p : model().pack.procedures) {
    for (const Figure& f : figures_test::figures_of(figures_test::example_request(p.key))) {
      ++figures_seen;
      const SvgLayout layout = figures_test::svg_layout(f.svg);
      for (const auto& t : layout.texts)
        if (!t.box.inside(kTextFrame)) past_frame.push_back(f.slug + ": '" + t.text + "' " + box_text(t.box));
      for (std::size_t i = 0; i < layout.texts.size(); ++i)
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j)
          if (layout.texts[i].box.overlaps(layout.texts[j].box))
            overlapping.push_back(f.slug + ": '" + layout.texts[i].text + "' and '" + layout.texts[j].text + "'");
    }
  }
  EXPECT_GT(figures_seen, 100u);
  std::string report;
  for (const std::string& s : past_frame) report += "  past the frame: " + s + "\n";
  for (const std::string& s : overlapping) report += "  overlapping: " + s + "\n";
  EXPECT_TRUE(past_frame.empty() && overlapping.empty())
      << past_frame.size() << " texts past the frame, " << overlapping.size() << " overlapping pairs in "
      << figures_seen << " figures:\n"
      << report;
}

}  // namespace
}  // namespace tarnek::figures
