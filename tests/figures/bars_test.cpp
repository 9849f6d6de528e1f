// Grouped bars and shaded grid cells.
#include "figures/bars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/svg_layout.h"

namespace tarnek::figures {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

BarSeries series(std::vector<std::optional<double>> values, std::string name = "") {
  return BarSeries{std::move(name), std::move(values)};
}

TEST(BarChart, GoldenBarsAroundZero) {
  const std::string body = bar_chart({"up", "down", "zero"}, {series({4, -2, 0})}, {}, "", "", "");
  // The axis runs from -2.36 to 4.36, the 0 line at pixel 195.8; bars of
  // pitch 60 (59 wide) centred in bands of 136.
  const std::size_t first = body.find("<rect class=\"vqp-b\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(body.substr(first),
            // The value label of the top bar is held at y 55.
            "<rect class=\"vqp-b\" x=\"134.0\" y=\"56.5\" width=\"59.0\" height=\"139.3\"/>"
            "<text class=\"vqp-bt\" x=\"164.0\" y=\"55.0\" text-anchor=\"middle\">4</text>"
            "<text class=\"vqp-t\" x=\"164.0\" y=\"298\" text-anchor=\"middle\">up</text>"
            // A negative bar hangs from the 0 line, its label 13 below it.
            "<rect class=\"vqp-b\" x=\"270.0\" y=\"195.8\" width=\"59.0\" height=\"69.6\"/>"
            "<text class=\"vqp-bt\" x=\"300.0\" y=\"278.5\" text-anchor=\"middle\">-2</text>"
            "<text class=\"vqp-t\" x=\"300.0\" y=\"298\" text-anchor=\"middle\">down</text>"
            // A bar of 0 is half a pixel high.
            "<rect class=\"vqp-b\" x=\"406.0\" y=\"195.8\" width=\"59.0\" height=\"0.5\"/>"
            "<text class=\"vqp-bt\" x=\"436.0\" y=\"191.8\" text-anchor=\"middle\">0</text>"
            "<text class=\"vqp-t\" x=\"436.0\" y=\"298\" text-anchor=\"middle\">zero</text>");
}

TEST(BarChart, AxisScaleLabelsAndColours) {
  // 1 and 20000: logarithmic, bars rising from the bottom.
  const std::string log = bar_chart({"a", "b"}, {series({1, 20000})}, {}, "", "", "");
  EXPECT_NE(log.find(">1e+04</text>"), std::string::npos);
  EXPECT_NE(log.find("height=\""), std::string::npos);
  EXPECT_EQ(count(log, "y=\"278.0\" width"), 0u);
  // 1 and 9000: linear from -540 to 9540.
  const std::string linear = bar_chart({"a", "b"}, {series({1, 9000})}, {}, "", "", "");
  EXPECT_NE(linear.find(">0</text>"), std::string::npos);

  // Twenty categories: labels under every second, cut to the width of two
  // bands (34.8 pixels); no value labels.
  std::vector<std::string> twenty;
  std::vector<std::optional<double>> ones;
  for (int i = 0; i < 20; ++i) twenty.push_back("category" + std::to_string(i)), ones.push_back(1.0 + i);
  const std::string many = bar_chart(twenty, {series(ones)}, {}, "", "", "");
  EXPECT_EQ(count(many, "y=\"298\" text-anchor"), 10u);
  EXPECT_NE(many.find(">cat…</text>"), std::string::npos);
  EXPECT_EQ(count(many, "vqp-bt"), 0u);

  // Eight categories and two series: 16 value labels; nine: none.
  const auto labels = [](int m) {
    std::vector<std::string> c(static_cast<std::size_t>(m), "c");
    std::vector<std::optional<double>> v(static_cast<std::size_t>(m), 2.0);
    return count(bar_chart(c, {series(v, "s"), series(v, "t")}, {}, "", "", ""), "vqp-bt");
  };
  EXPECT_EQ(labels(8), 16u);
  EXPECT_EQ(labels(9), 0u);

  // One series with a highlight: that bar coloured, the others grey; with
  // two series the highlight changes nothing.
  const std::string one = bar_chart({"a", "b", "c", "d", "e"}, {series({1, 2, 3, 4, 5})}, {2}, "", "", "");
  EXPECT_EQ(count(one, "class=\"vqp-b\""), 1u);
  EXPECT_EQ(count(one, "class=\"vqp-b4\""), 4u);
  const std::string two = bar_chart({"a", "b"}, {series({1, 2}, "s"), series({3, 4}, "t")}, {1}, "", "", "");
  EXPECT_EQ(count(two, "<rect class=\"vqp-b\" x"), 3u);  // two bars and the legend swatch
  EXPECT_EQ(count(two, "class=\"vqp-b2\""), 3u);
}

TEST(BarChart, ValueLabelsKeepApart) {
  const auto chart = [](double value) {
    std::vector<std::string> c(16, "c");
    std::vector<std::optional<double>> v(16, value);
    return figures_test::svg_layout(bar_chart(c, {series(v)}, {}, "", "", ""));
  };
  const auto value_labels = [](const figures_test::SvgLayout& l) {
    std::vector<figures_test::SvgText> out;
    for (const auto& t : l.texts)
      if (t.cls == "vqp-bt") out.push_back(t);
    return out;
  };
  // Sixteen bands of 25.5 pixels: "12" fits at 13 pixels, "123" at a
  // smaller size, "1234" not even at 9, and then no value is written.
  const struct {
    double value;
    std::size_t labels;
  } cases[] = {{12, 16}, {123, 16}, {1234, 0}};
  for (const auto& c : cases) {
    const auto labels = value_labels(chart(c.value));
    EXPECT_EQ(labels.size(), c.labels) << c.value;
    for (std::size_t i = 1; i < labels.size(); ++i)
      EXPECT_FALSE(labels[i - 1].box.overlaps(labels[i].box, 1)) << c.value;
  }
  EXPECT_NE(bar_chart(std::vector<std::string>(16, "c"), {series(std::vector<std::optional<double>>(16, 123.0))}, {},
                      "", "", "")
                .find("style=\"font-size:10.5px\">123<"),
            std::string::npos);
}

TEST(BarChart, MissingValuesAndEmptyCharts) {
  const std::string gaps = bar_chart({"a", "b", "c"}, {series({1, std::nullopt})}, {}, "", "", "");
  EXPECT_EQ(count(gaps, "<rect class=\"vqp-b\""), 1u);
  // All zero: -1.12 .. 1.12, every bar half a pixel high.
  const std::string zeros = bar_chart({"a", "b"}, {series({0, 0})}, {}, "", "", "");
  EXPECT_EQ(count(zeros, "height=\"0.5\""), 2u);
  EXPECT_NE(zeros.find(">-1</text>"), std::string::npos);
  EXPECT_EQ(bar_chart({}, {series({1})}, {}, "", "", ""), "");
  EXPECT_EQ(bar_chart({"a"}, {series({std::nullopt})}, {}, "", "", ""), "");
}

TEST(ShadedGrid, CellsShadedBySizeAndSign) {
  EXPECT_EQ(
      draw_shaded_grid({{2, -1}}, {"r"}, {"first", "second"}, "note"),
      "<text class=\"vqp-mt\" x=\"96\" y=\"20\">note</text>"
      // The cells lie on white in both themes; each value is written in
      // black or white, whichever reads better on its cell.
      "<rect x=\"237.0\" y=\"52.0\" width=\"139.0\" height=\"69.0\" fill=\"#ffffff\"/>"
      "<rect class=\"vqp-hp\" x=\"237.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.90\"/>"
      "<text class=\"vqp-ht\" x=\"272.0\" y=\"91.9\" text-anchor=\"middle\" font-size=\"14\" "
      "style=\"fill:#000000\">2</text>"
      "<rect class=\"vqp-hn\" x=\"307.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.51\"/>"
      "<text class=\"vqp-ht\" x=\"342.0\" y=\"91.9\" text-anchor=\"middle\" font-size=\"14\" "
      "style=\"fill:#000000\">-1</text>"
      // The label class sets 13 pixels; the labels' own size goes in a style.
      "<text class=\"vqp-lt\" x=\"232.0\" y=\"91.0\" text-anchor=\"end\" style=\"font-size:12px\">r</text>"
      "<text class=\"vqp-lt\" x=\"272.0\" y=\"137.0\" text-anchor=\"middle\" style=\"font-size:12px\">first</text>"
      "<text class=\"vqp-lt\" x=\"342.0\" y=\"137.0\" text-anchor=\"middle\" style=\"font-size:12px\">"
      "second</text>");
}

TEST(ShadedGrid, ZerosNonFiniteValuesAndLargeGrids) {
  const std::string zeros = draw_shaded_grid({{0, -0.0}}, {}, {}, "");
  EXPECT_EQ(count(zeros, "vqp-hp"), 2u);
  EXPECT_EQ(count(zeros, "fill-opacity=\"0.12\""), 2u);

  const std::string nan = draw_shaded_grid({{NAN, 1}, {INFINITY, -4}}, {}, {}, "");
  EXPECT_EQ(count(nan, "<rect class=\"vqp-f\""), 2u);
  EXPECT_NE(nan.find("fill-opacity=\"0.90\""), std::string::npos);  // -4 is the largest
  EXPECT_NE(nan.find("fill-opacity=\"0.32\""), std::string::npos);  // 1 of 4: 0.315
  EXPECT_EQ(count(nan, "vqp-ht"), 2u);

  const auto grid = [](std::size_t r, std::size_t c) {
    return std::vector<std::vector<double>>(r, std::vector<double>(c, 1.0));
  };
  EXPECT_EQ(count(draw_shaded_grid(grid(12, 12), {}, {}, ""), "vqp-ht"), 144u);
  EXPECT_EQ(count(draw_shaded_grid(grid(12, 13), {}, {}, ""), "vqp-ht"), 0u);
  std::vector<std::string> labels;
  for (int i = 0; i < 40; ++i) labels.push_back(std::to_string(i));
  const std::string forty = draw_shaded_grid(grid(40, 40), labels, labels, "");
  EXPECT_EQ(count(forty, "text-anchor=\"end\""), 14u);  // 0, 3, ..., 39
  EXPECT_EQ(count(forty, "text-anchor=\"middle\""), 14u);
  // Cells of side 19.5 (13 rows) with step 1 leave 2 characters for a column label.
  const std::string narrow = draw_shaded_grid(grid(13, 10), {}, {"throughput"}, "");
  EXPECT_NE(narrow.find(">..</text>"), std::string::npos);
}

}  // namespace
}  // namespace tarnek::figures
