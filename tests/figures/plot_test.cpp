// The plot kit: ticks, axes, paths, legends and the line chart.
#include "figures/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "figures/svg_layout.h"
#include "text/num.h"

namespace tarnek::figures {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> labels(const std::vector<double>& ticks) {
  std::vector<std::string> out;
  for (double t : ticks) out.push_back(format_significant(t, 4));
  return out;
}

TEST(PlotKit, TicksOfLinearAndLogarithmicScales) {
  using L = std::vector<std::string>;
  const struct {
    double lo, hi;
    bool log;
    L expected;
  } cases[] = {
      {0, 10, false, L{"0", "2", "4", "6", "8", "10"}},
      {0, 95, false, L{"0", "20", "40", "60", "80"}},
      {-0.35, 0.25, false, L{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
      {0.3, 0.9, false, L{"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}},
      {0, 1.5e5, false, L{"0", "5e+04", "1e+05", "1.5e+05"}},
      {5, 5, false, L{"5"}},
      {1, 1e6, true, L{"1", "100", "1e+04", "1e+06"}},
      {2, 50, true, L{"10"}},
      {2, 5, true, L{"3.162"}},
  };
  for (const auto& c : cases) {
    const PlotScale s = x_scale(c.lo, c.hi, c.log);
    EXPECT_EQ(labels(axis_ticks(s)), c.expected) << c.lo << ".." << c.hi;
  }
  // The accumulated value near zero is written as exactly 0.
  const std::vector<double> near_zero = axis_ticks(x_scale(-0.35, 0.25));
  EXPECT_EQ(near_zero[3], 0.0);
  EXPECT_FALSE(std::signbit(near_zero[3]));
  // At most 12 ticks whatever the span.
  EXPECT_LE(axis_ticks(x_scale(0, 1e300)).size(), 12u);
}

TEST(PlotKit, AnAxisOfAWholeNumberInputHasWholeNumberTicks) {
  using L = std::vector<std::string>;
  const struct {
    double lo, hi;
    L plain, whole;
  } cases[] = {
      // The padded range of the two samples 1 and 2.
      {0.94, 2.06, L{"1", "1.2", "1.4", "1.6", "1.8", "2"}, L{"1", "2"}},
      {-0.24, 4.24, L{"0", "1", "2", "3", "4"}, L{"0", "1", "2", "3", "4"}},
      {2.7, 3.3, L{"2.7", "2.8", "2.9", "3", "3.1", "3.2", "3.3"}, L{"3"}},
      {0, 40, L{"0", "10", "20", "30", "40"}, L{"0", "10", "20", "30", "40"}},
      // No whole number in range: no tick rather than a fractional one.
      {2.2, 2.8, L{"2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8"}, L{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(labels(axis_ticks(x_scale(c.lo, c.hi))), c.plain) << c.lo << ".." << c.hi;
    EXPECT_EQ(labels(axis_ticks(x_scale(c.lo, c.hi), true)), c.whole) << c.lo << ".." << c.hi;
  }
  // A log axis keeps its powers of ten.
  EXPECT_EQ(labels(axis_ticks(x_scale(2, 50, true), true)), L{"10"});
}

TEST(PlotKit, AxesWriteGridTicksFrameTitlesAndNote) {
  std::string out;
  const PlotScale x = x_scale(0, 1), y = y_scale(0, 0.5);
  draw_axes(out, &x, &y, "Input", "Output", "a < b");
  const std::string expected =
      "<line class=\"vqp-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"96.0\" y=\"298\" text-anchor=\"middle\">0</text>"
      "<line class=\"vqp-g\" x1=\"177.6\" y1=\"44\" x2=\"177.6\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"177.6\" y=\"298\" text-anchor=\"middle\">0.2</text>"
      "<line class=\"vqp-g\" x1=\"259.2\" y1=\"44\" x2=\"259.2\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"259.2\" y=\"298\" text-anchor=\"middle\">0.4</text>"
      "<line class=\"vqp-g\" x1=\"340.8\" y1=\"44\" x2=\"340.8\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"340.8\" y=\"298\" text-anchor=\"middle\">0.6</text>"
      "<line class=\"vqp-g\" x1=\"422.4\" y1=\"44\" x2=\"422.4\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"422.4\" y=\"298\" text-anchor=\"middle\">0.8</text>"
      "<line class=\"vqp-g\" x1=\"504.0\" y1=\"44\" x2=\"504.0\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"504.0\" y=\"298\" text-anchor=\"middle\">1</text>"
      // y 0..0.5: a raw step of 0.1 is used as it is.
      "<line class=\"vqp-g\" x1=\"96\" y1=\"278.0\" x2=\"504\" y2=\"278.0\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"283.0\" text-anchor=\"end\">0</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"231.2\" x2=\"504\" y2=\"231.2\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"236.2\" text-anchor=\"end\">0.1</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"184.4\" x2=\"504\" y2=\"184.4\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"189.4\" text-anchor=\"end\">0.2</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"137.6\" x2=\"504\" y2=\"137.6\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"142.6\" text-anchor=\"end\">0.3</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"90.8\" x2=\"504\" y2=\"90.8\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"95.8\" text-anchor=\"end\">0.4</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"44.0\" x2=\"504\" y2=\"44.0\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"49.0\" text-anchor=\"end\">0.5</text>"
      "<rect class=\"vqp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
      "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Input</text>"
      "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">Output</text>"
      "<text class=\"vqp-mt\" x=\"96\" y=\"20\">a &lt; b</text>";
  EXPECT_EQ(out, expected);

  // No scales, long titles, no note. Titles are cut to the frame with the
  // bold face's widths: x (9.675 pixels) in 434 pixels centred at 300, y
  // (9.778) in 316 pixels centred at 161, each with the ellipsis (15). Each
  // carries its whole text as its title; the y title was cut before it came
  // (its whole is longer still).
  out.clear();
  draw_axes(out, nullptr, nullptr, std::string(70, 'x'), CutText(std::string(40, 'y'), std::string(50, 'y')), "");
  EXPECT_EQ(out,
            "<rect class=\"vqp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
            "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\"><title>" +
                std::string(70, 'x') + "</title>" + std::string(43, 'x') +
                "…</text>"
                "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\"><title>" +
                std::string(50, 'y') + "</title>" + std::string(30, 'y') + "…</text>");
  // A title cut before it came, that fits the frame as it is: its whole.
  out.clear();
  draw_axes(out, nullptr, nullptr, CutText("Rate...", "Rate of arrivals"), "Count", CutText("a = 1", "a = 1"));
  EXPECT_NE(out.find("<title>Rate of arrivals</title>Rate...</text>"), std::string::npos) << out;
  EXPECT_NE(out.find(">Count</text>"), std::string::npos) << out;
  EXPECT_EQ(out.find("<title>a = 1"), std::string::npos) << out;
}

TEST(PlotKit, TickLabelsStayInTheFrameAndApart) {
  const auto labels = [](const PlotScale& x, bool whole = false) {
    std::string out;
    draw_axes(out, &x, nullptr, "", "", "", whole);
    return figures_test::svg_layout(out).texts;
  };
  // 0.15 .. 0.35: the last tick sits at the plot's right edge and its label
  // moves inward until it ends inside the frame.
  const auto edge = labels(x_scale(0.15, 0.35));
  ASSERT_FALSE(edge.empty());
  EXPECT_EQ(edge.back().text, "0.35");
  EXPECT_LE(edge.back().box.x1, 517.0);
  // Eleven ticks of wide labels: only every second one is labelled, and no
  // two labels come closer than 6 pixels.
  const auto crowded = labels(x_scale(1.05e5, 1.6e5));
  ASSERT_GE(crowded.size(), 2u);
  EXPECT_LT(crowded.size(), axis_ticks(x_scale(1.05e5, 1.6e5)).size());
  for (std::size_t i = 1; i < crowded.size(); ++i) EXPECT_GE(crowded[i].box.x0 - crowded[i - 1].box.x1, 6.0);
}

TEST(PlotKit, PathsBreakAtGapsPolesAndUnplaceablePoints) {
  const PlotScale x = x_scale(0, 10), y = y_scale(-10, 10);
  using P = std::vector<std::optional<Point>>;
  const struct {
    const char* what;
    P points;
    PlotScale ys;
    const char* d;
  } cases[] = {
      {"joined", P{Point{0, 0}, Point{10, 10}}, y, "M96.0,161.0 L504.0,44.0"},
      {"gap", P{Point{0, 0}, std::nullopt, Point{5, 0}, Point{10, 0}}, y, "M96.0,161.0 M300.0,161.0 L504.0,161.0"},
      // +3 to -3 on a scale where that is 150 pixels: the pen lifts.
      {"pole", P{Point{0, 3}, Point{1, -3}}, y_scale(-4.68, 4.68), "M96.0,86.0 M136.8,236.0"},
      // The same values 100 pixels apart stay joined.
      {"no pole", P{Point{0, 3}, Point{1, -3}}, y_scale(-7.02, 7.02), "M96.0,111.0 L136.8,211.0"},
      {"log skips", P{Point{0, -1}, Point{1, 10}, Point{2, 100}}, y_scale(1, 100, true), "M136.8,161.0 L177.6,44.0"},
      {"nothing", P{std::nullopt, Point{1, NAN}}, y, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(series_path(c.points, x, c.ys), c.d) << c.what;
}

TEST(PlotKit, LegendShowsTheLastFourNamedItemsRightAligned) {
  std::string out;
  draw_legend(out, {{"one", "vqp-b"},
                    {"two", "vqp-b2"},
                    {"", "vqp-b3"},
                    {"three", "vqp-b4"},
                    {"four", "vqp-b"},
                    {"five", "vqp-b2"}});
  // Each entry is its swatch (16) and its label as wide as DejaVu Sans 13
  // draws it ("five" 23.88), 14 pixels from the next.
  EXPECT_EQ(out,
            "<rect class=\"vqp-b2\" x=\"464.1\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"vqp-lt\" x=\"480.1\" y=\"37\">five</text>"
            "<rect class=\"vqp-b\" x=\"408.0\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"vqp-lt\" x=\"424.0\" y=\"37\">four</text>"
            "<rect class=\"vqp-b4\" x=\"343.3\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"vqp-lt\" x=\"359.3\" y=\"37\">three</text>"
            "<rect class=\"vqp-b2\" x=\"289.6\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"vqp-lt\" x=\"305.6\" y=\"37\">two</text>");
}

TEST(PlotKit, LegendEntriesNeverTouchAndStayInTheFrame) {
  const struct {
    const char* what;
    std::vector<LegendItem> items;
  } cases[] = {
      {"two long names", {{"row_strategy_example", "vqp-b"}, {"col_strategy_example", "vqp-b2"}}},
      {"wide letters", {{"WWWWWWWWWWWWWWWWWWWWWW", "vqp-b"}, {"MMMMMMMMMMMMMMMMMMMMMM", "vqp-b2"}}},
      {"four very long",
       {{std::string(60, 'a'), "vqp-b"},
        {std::string(60, 'b'), "vqp-b2"},
        {std::string(60, 'c'), "vqp-b3"},
        {std::string(60, 'd'), "vqp-b4"}}},
  };
  for (const auto& c : cases) {
    std::string out;
    draw_legend(out, c.items);
    const figures_test::SvgLayout layout = figures_test::svg_layout(out);
    ASSERT_EQ(layout.texts.size(), c.items.size()) << c.what;
    // Drawn right to left: each label ends at least 10 pixels before the
    // swatch of the entry on its right; the row ends at the plot's edge.
    EXPECT_LE(layout.texts.front().box.x1, 504.5) << c.what;
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
      EXPECT_TRUE(layout.texts[i].box.inside(kTextFrame)) << c.what;
      if (i > 0) {
        EXPECT_GE(layout.rects[i - 1].x0 - layout.texts[i].box.x1, 10.0) << c.what << " entry " << i;
      }
    }
  }
}

Series line(std::size_t n, double (*f)(double), std::string name = "") {
  Series s{std::move(name), {}};
  for (std::size_t i = 0; i < n; ++i) s.points.push_back(Point{static_cast<double>(i), f(static_cast<double>(i))});
  return s;
}

TEST(PlotKit, LineChartGolden) {
  const Series s{"", {Point{1, 2}, Point{2, 4}, std::nullopt}};
  const std::string body = line_chart({s}, {}, 1, 2, "x", "y", Marker{2, 4}, "y = 4", "", false, false);
  const std::string expected =
      // x: 1..2 -> ticks 1, 1.2, ...; y: 2..4 padded by 6 % to 1.88..4.12.
      "<line class=\"vqp-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"96.0\" y=\"298\" text-anchor=\"middle\">1</text>"
      "<line class=\"vqp-g\" x1=\"177.6\" y1=\"44\" x2=\"177.6\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"177.6\" y=\"298\" text-anchor=\"middle\">1.2</text>"
      "<line class=\"vqp-g\" x1=\"259.2\" y1=\"44\" x2=\"259.2\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"259.2\" y=\"298\" text-anchor=\"middle\">1.4</text>"
      "<line class=\"vqp-g\" x1=\"340.8\" y1=\"44\" x2=\"340.8\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"340.8\" y=\"298\" text-anchor=\"middle\">1.6</text>"
      "<line class=\"vqp-g\" x1=\"422.4\" y1=\"44\" x2=\"422.4\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"422.4\" y=\"298\" text-anchor=\"middle\">1.8</text>"
      "<line class=\"vqp-g\" x1=\"504.0\" y1=\"44\" x2=\"504.0\" y2=\"278\"/>"
      "<text class=\"vqp-t\" x=\"504.0\" y=\"298\" text-anchor=\"middle\">2</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"265.5\" x2=\"504\" y2=\"265.5\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"270.5\" text-anchor=\"end\">2</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"213.2\" x2=\"504\" y2=\"213.2\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"218.2\" text-anchor=\"end\">2.5</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"161.0\" x2=\"504\" y2=\"161.0\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"166.0\" text-anchor=\"end\">3</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"108.8\" x2=\"504\" y2=\"108.8\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"113.8\" text-anchor=\"end\">3.5</text>"
      "<line class=\"vqp-g\" x1=\"96\" y1=\"56.5\" x2=\"504\" y2=\"56.5\"/>"
      "<text class=\"vqp-t\" x=\"90\" y=\"61.5\" text-anchor=\"end\">4</text>"
      "<rect class=\"vqp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
      "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">x</text>"
      "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">y</text>"
      "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
      "<g clip-path=\"url(#CLIPID)\">"
      "<path class=\"vqp-c\" d=\"M96.0,265.5 L504.0,56.5\"/>"
      "<circle class=\"vqp-d\" cx=\"96.0\" cy=\"265.5\" r=\"3\"/>"
      "<circle class=\"vqp-d\" cx=\"504.0\" cy=\"56.5\" r=\"3\"/>"
      "</g>"
      // The marker at the right edge: left of it and below (the point is near
      // the top) the label would cover the line; the nearest free place is
      // beside the point, above the line.
      "<circle class=\"vqp-m\" cx=\"504.0\" cy=\"56.5\" r=\"6\"/>"
      "<text class=\"vqp-mt\" x=\"441.0\" y=\"58.5\" text-anchor=\"start\">y = 4</text>";
  EXPECT_EQ(body, expected);
}

TEST(PlotKit, LineChartDotsAxesAndLegend) {
  const auto dots = [](const std::string& body) { return count(body, "<circle class=\"vqp-d"); };
  const auto identity = [](double v) { return v; };
  EXPECT_EQ(dots(line_chart({line(12, identity)}, {}, 0, 11, "", "", {}, "", "", false, false)), 12u);
  EXPECT_EQ(dots(line_chart({line(13, identity)}, {}, 0, 12, "", "", {}, "", "", false, false)), 0u);
  EXPECT_EQ(dots(line_chart({line(100, identity)}, {}, 0, 99, "", "", {}, "", "", true, false)), 64u);

  // Y axis logarithmic past a ratio of 1000.
  const Series ratio5000{"", {Point{0, 1}, Point{1, 10}, Point{2, 5000}}};
  const Series ratio500{"", {Point{0, 1}, Point{1, 10}, Point{2, 500}}};
  // 1/1.3 .. 6500 on a log axis has the ticks 1, 10, 100, 1000; the linear
  // axis of the second has none at 10.
  EXPECT_NE(line_chart({ratio5000}, {}, 0, 2, "", "", {}, "", "", false, false).find(">10</text>"), std::string::npos);
  EXPECT_EQ(line_chart({ratio500}, {}, 0, 2, "", "", {}, "", "", false, false).find(">10</text>"), std::string::npos);

  // Legend only for several series; the fifth named series pushes out the first.
  std::vector<Series> five;
  for (int k = 0; k < 5; ++k) five.push_back(line(3, identity, "s" + std::to_string(k + 1)));
  const std::string body = line_chart(five, {}, 0, 2, "", "", {}, "", "", false, false);
  EXPECT_EQ(count(body, "class=\"vqp-lt\""), 4u);
  EXPECT_EQ(body.find(">s1<"), std::string::npos);
  EXPECT_LT(body.find(">s5<"), body.find(">s2<"));  // drawn from the right
  EXPECT_NE(body.find("<path class=\"vqp-c\" "), std::string::npos);
  EXPECT_NE(body.find("<path class=\"vqp-c\" d=\"M96.0"), std::string::npos);
  EXPECT_EQ(count(line_chart({line(3, identity, "only")}, {}, 0, 2, "", "", {}, "", "", false, false), "vqp-lt"), 0u);
}

TEST(PlotKit, OutliersAreCutFromALinearYRange) {
  Series s{"", {}};
  for (int i = 0; i < 10; ++i) s.points.push_back(Point{static_cast<double>(i), static_cast<double>(i)});
  s.points.push_back(Point{10, 1000});
  const std::string body = line_chart({s}, {}, 0, 10, "", "", {}, "", "", false, false);
  // The range -1.02 .. 18.02: ticks 0 to 15 in steps of 5, the spike clipped.
  EXPECT_NE(body.find(">15</text>"), std::string::npos);
  EXPECT_EQ(body.find(">20</text>"), std::string::npos);
  EXPECT_NE(body.find("<text class=\"vqp-t\" x=\"90\" y=\"270.5\" text-anchor=\"end\">0</text>"), std::string::npos);
}

TEST(PlotKit, MarkerLabelSidesAndBaselines) {
  // x 0..100 maps onto 96..504 (4.08 pixels per unit); the y range is
  // -6..106, so y 50 is at pixel 161.
  const struct {
    double x, y;
    std::string label;
    const char* expected;
  } cases[] = {
      {94.11764705882354, 50, "abcdefghij", "x=\"470.0\" y=\"151.0\" text-anchor=\"end\""},
      {25.490196078431374, 50, "abcdefghij", "x=\"210.0\" y=\"151.0\" text-anchor=\"start\""},
      {50, 50, std::string(40, 'w'), "x=\"300.0\" y=\"151.0\" text-anchor=\"middle\""},
      // Near the top (pixel 60) the label goes below the point.
      {50, 98.34188034188034, "top", "x=\"310.0\" y=\"82.0\" text-anchor=\"start\""},
  };
  for (const auto& c : cases) {
    // The series runs up the plot's left edge, where no label goes, so the
    // plain rule decides.
    const Series frame{"", {Point{0, 0}, Point{0, 100}}};
    const std::string body = line_chart({frame}, {}, 0, 100, "", "", Marker{c.x, c.y}, c.label, "", false, false);
    EXPECT_NE(body.find(c.expected), std::string::npos) << c.label << "\n" << body.substr(body.rfind("<circle"));
  }
}

// The boxes of the texts and the pieces of the lines and dots of a body.
struct Drawn {
  figures_test::SvgLayout layout;
  std::vector<figures_test::SvgSegment> data;  // series lines
  std::vector<figures_test::SvgCircle> dots;   // series dots and the marker
};
Drawn read_chart(const std::string& body) {
  Drawn d{figures_test::svg_layout(body), {}, {}};
  for (const auto& s : d.layout.segments)
    if (s.cls.starts_with("vqp-c")) d.data.push_back(s);
  for (const auto& c : d.layout.circles)
    if (c.cls.starts_with("vqp-d") || c.cls == "vqp-m") d.dots.push_back(c);
  return d;
}

TEST(PlotKit, MarkerLabelsCoverNoPlottedPoint) {
  const auto through = [](std::vector<Point> points) {
    Series s{"", {}};
    for (const Point& p : points) s.points.push_back(p);
    return s;
  };
  const struct {
    const char* what;
    Series series;
    Marker marker;
    std::string label;
  } cases[] = {
      // A line rising through the point: right of it and above is the line.
      {"rising", through({{0, 0}, {10, 10}}), {5, 5}, "optimal_value = 36 at c[2] = 5"},
      {"falling", through({{0, 10}, {10, 0}}), {5, 5}, "total = 1.234e+04 at D = 5000"},
      {"near the top", through({{0, 0}, {5, 10}, {10, 0}}), {5, 10}, "peak = 10 at x = 5"},
      {"near the bottom", through({{0, 10}, {5, 0}, {10, 10}}), {5, 0}, "least = 0 at x = 5"},
      {"at the right edge", through({{0, 0}, {10, 10}}), {10, 10}, "y = 10 at x = 10"},
      {"a flat step", through({{0, 0}, {5, 0}, {5.01, 8}, {10, 9}}), {5, 0}, "argmax_example = 0 at hi = 3"},
      {"dots", through({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}}), {3, 1}, "y = 1 at x = 3"},
      // No part of the plot holds so wide a label: it goes above the plot.
      {"no room in the plot",
       through({{0, 10}, {6, 10}, {6.2, 0}, {10, 0}}),
       {3, 10},
       "best_score = 0.8667 at X[1,2] = 16"},
  };
  for (const auto& c : cases) {
    const std::string body = line_chart({c.series}, {}, 0, 10, "", "", c.marker, c.label, "", false, false);
    const Drawn d = read_chart(body);
    ASSERT_FALSE(d.layout.texts.empty()) << c.what;
    const Box label = d.layout.texts.back().box;
    EXPECT_EQ(d.layout.texts.back().text, c.label) << c.what;
    // In the plot, or in the strip between the note and the plot.
    EXPECT_TRUE(label.inside(Box{96, 44, 504, 278}) || label.inside(Box{96, 25, 504, 44})) << c.what;
    for (const auto& s : d.data) EXPECT_FALSE(figures_test::segment_crosses(s, label)) << c.what;
    for (const auto& dot : d.dots) EXPECT_FALSE(figures_test::disc_meets(dot, label)) << c.what;
  }
}

TEST(PlotKit, TheBandLegendTakesACornerFreeOfTheData) {
  const std::vector<BandPoint> bands = {{0, "yes"}, {5, "yes"}, {10, "no"}};
  const struct {
    const char* what;
    Series series;
  } cases[] = {
      {"a line through the lower left", Series{"", {Point{0, 0}, Point{10, 10}}}},
      {"a line along the bottom", Series{"", {Point{0, 0}, Point{10, 0.5}, Point{10, 10}}}},
      {"a line along the top", Series{"", {Point{0, 10}, Point{10, 10}, Point{10, 0}}}},
  };
  for (const auto& c : cases) {
    const std::string body = line_chart({c.series}, bands, 0, 10, "", "", {}, "", "", false, false);
    const Drawn d = read_chart(body);
    std::size_t rows = 0;
    for (const auto& t : d.layout.texts) {
      if (t.text != "yes" && t.text != "no") continue;
      ++rows;
      EXPECT_TRUE(t.box.inside(Box{96, 44, 504, 278})) << c.what;
      for (const auto& s : d.data) EXPECT_FALSE(figures_test::segment_crosses(s, t.box)) << c.what << ": " << t.text;
    }
    EXPECT_EQ(rows, 2u) << c.what;
  }
}

TEST(PlotKit, BandsAndTheirLegend) {
  std::vector<BandPoint> bands = {{1, "A"}, {2, "A"}, {3, "B"}, {4, std::nullopt}, {5, "B"}};
  const std::string body = line_chart({}, bands, 1, 5, "", "", {}, "", "", false, false);
  // x 1..5 onto 96..504: 102 pixels per unit.
  EXPECT_TRUE(
      body.starts_with("<rect class=\"vqp-s\" x=\"96.0\" y=\"44\" width=\"153.0\" height=\"234\"/>"
                       "<rect class=\"vqp-s2\" x=\"249.0\" y=\"44\" width=\"102.0\" height=\"234\"/>"
                       "<rect class=\"vqp-s2\" x=\"453.0\" y=\"44\" width=\"51.0\" height=\"234\"/>"
                       "<rect class=\"vqp-s\" x=\"104\" y=\"245.0\" width=\"12\" height=\"10\"/>"
                       "<text class=\"vqp-lt\" x=\"120\" y=\"254.0\">A</text>"
                       "<rect class=\"vqp-s2\" x=\"104\" y=\"261.0\" width=\"12\" height=\"10\"/>"
                       "<text class=\"vqp-lt\" x=\"120\" y=\"270.0\">B</text>"))
      << body;
  // Without y values the chart ends after the axes.
  EXPECT_TRUE(body.ends_with("height=\"234\"/>"));
  EXPECT_EQ(body.find("clipPath"), std::string::npos);
}

TEST(PlotKit, MarkerAloneBuildsTheYAxis) {
  const std::string body = line_chart({}, {}, 0, 1, "", "", Marker{0.5, 10}, "m", "", false, false);
  // 10 widened by 1 each side, then 6 %: 8.88 .. 11.12.
  EXPECT_NE(body.find(">9</text>"), std::string::npos);
  EXPECT_NE(body.find("<g clip-path=\"url(#CLIPID)\"></g><circle class=\"vqp-m\""), std::string::npos);
}

}  // namespace
}  // namespace tarnek::figures
