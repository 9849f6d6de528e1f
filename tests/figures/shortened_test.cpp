// Texts a figure shortens carry their whole, and are read back with the box
// they are drawn in; the figure's title is kept whole in its document.
#include "figures/shortened.h"

#include <gtest/gtest.h>

#include "figures/plot.h"
#include "figures/support.h"
#include "figures/svg_layout.h"

namespace tarnek::figures {
namespace {

TEST(ShortenedTexts, CarryTheirWholeAndAreReadBackWhereTheyAreDrawn) {
  const std::string x_title = "Holding cost per unit per period, with a long explanation & more",
                    y_title = "Mean number of customers <waiting> in the queue of the system",
                    note = "L = 3.2;  Lq = 2.4;  W = 1.5;  Wq = 1.1;  rho = 0.8;  P0 = 0.2;  lambda = 4";
  std::string body;
  const PlotScale xs = x_scale(0, 10), ys = y_scale(0, 5);
  draw_axes(body, &xs, &ys, x_title, CutText(shorten(y_title, 48), y_title), CutText(shorten(note, 64), note));
  std::vector<Figure> figures;
  push_figure("", "mm1", figures, FigureParts{"t", body, "c"});
  const std::string& svg = figures.front().svg;

  const std::vector<ShortenedText> found = shortened_texts(svg);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].whole, x_title);
  EXPECT_EQ(found[1].whole, y_title);
  EXPECT_EQ(found[2].whole, note);
  // Each box is the drawn text's, as a reader measures it.
  std::vector<Box> drawn;
  for (const auto& t : figures_test::svg_layout(svg).texts)
    if (t.cls == "vqp-l" || t.cls == "vqp-mt") drawn.push_back(t.box);
  ASSERT_EQ(drawn.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(found[i].box.x0, drawn[i].x0, 1e-9) << i;
    EXPECT_NEAR(found[i].box.y0, drawn[i].y0, 1e-9) << i;
    EXPECT_NEAR(found[i].box.x1, drawn[i].x1, 1e-9) << i;
    EXPECT_NEAR(found[i].box.y1, drawn[i].y1, 1e-9) << i;
    EXPECT_TRUE(found[i].box.inside(kTextFrame)) << i;
  }
  // The y title runs upwards at the left edge.
  EXPECT_LT(found[1].box.x1, kPlotLeft);
  EXPECT_GT(found[1].box.y1 - found[1].box.y0, found[1].box.x1 - found[1].box.x0);

  // Texts that fit say nothing more.
  body.clear();
  draw_axes(body, &xs, &ys, "Rate", "Count", "L = 3");
  EXPECT_TRUE(shortened_texts(body).empty());
}

TEST(ShortenedTexts, TheDocumentKeepsTheWholeTitle) {
  std::vector<Figure> figures;
  push_figure("", "k", figures, FigureParts{"Flow on each arc <of>...", "", "c", "Flow on each arc <of> one flow"});
  push_figure("", "k", figures, FigureParts{"Flow & cost", "", "c"});
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].title, "Flow on each arc <of>...");
  EXPECT_EQ(whole_title(figures[0].svg), "Flow on each arc <of> one flow");
  EXPECT_EQ(whole_title(figures[1].svg), "Flow & cost");
  EXPECT_EQ(whole_title("<svg/>"), "");
}

// Every worked example: what a figure shortened is kept whole, inside the
// frame, and a title the builder cut is whole in the document.
TEST(ShortenedTexts, EveryWorkedExampleKeepsItsShortenedTextsWhole) {
  std::size_t texts = 0, titles = 0;
  for (const Procedure& p : model().pack.procedures)
    for (const Figure& f : figures_test::figures_of(figures_test::example_request(p.key))) {
      for (const ShortenedText& t : shortened_texts(f.svg)) {
        ++texts;
        EXPECT_TRUE(t.box.inside(kTextFrame)) << f.slug << ": " << t.whole;
        EXPECT_FALSE(t.whole.empty()) << f.slug;
      }
      // A part cut short ends in "..." (a meaning may lose a bracketed
      // remark the whole drops altogether).
      const std::string whole = whole_title(f.svg);
      if (f.title.find("...") != std::string::npos) {
        ++titles;
        EXPECT_NE(whole, f.title) << f.slug;
        EXPECT_EQ(whole.find("..."), std::string::npos) << f.slug << ": " << whole;
      } else {
        EXPECT_EQ(whole, f.title) << f.slug;
      }
    }
  EXPECT_GT(texts, 20u);
  EXPECT_GT(titles, 10u);
}

}  // namespace
}  // namespace tarnek::figures
