// Figure rasterisation: the text handed to the SVG reader (bounded numbers,
// clipped paths, dark greys), the image size and pixel format, and every
// figure the figures produce drawn through it.
#include "desktop/figure_raster.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <thread>

#include "desktop/palette.h"
#include "figures/colour.h"
#include "figures/fixture_model.h"
#include "figures/frame.h"
#include "figures/measure.h"
#include "figures/support.h"

namespace tarnek {
namespace {

TEST(FigureRaster, NumberTextRoundsToTwoDecimals) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {100000, "100000"}, {-100000, "-100000"}, {0.005, "0.01"}, {-0.001, "-0"},  {12.5, "12.5"}, {3, "3"},
      {0, "0"},           {4520, "4520"},       {-0.004, "-0"},  {1.125, "1.12"},
  };
  for (const auto& c : cases) EXPECT_EQ(figure_number_text(c.x), c.text) << c.x;
}

// The text the reader gets for one element.
std::string prepared(const std::string& element, bool dark = false) { return prepare_figure_svg(element, dark); }

TEST(FigureRaster, ListedAttributesAreBoundedWhereABlankPrecedesThem) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<rect x=\"1e999\"/>", "<rect x=\"0\"/>"},
      {"<rect x=\"250000\"/>", "<rect x=\"100000\"/>"},
      {"<rect x=\"-250000\"/>", "<rect x=\"-100000\"/>"},
      {"<rect x=\"12.5\"/>", "<rect x=\"12.5\"/>"},
      {"<rect y=\"1e5 2e5,3e-9\"/>", "<rect y=\"1e5 100000,3e-9\"/>"},
      {"<polygon points=\"0,0 300000,-3e6\"/>", "<polygon points=\"0,0 100000,-100000\"/>"},
      {"<line stroke-width=\"250000\"/>", "<line stroke-width=\"250000\"/>"},
      {"<rect a=\"1\"x=\"250000\"/>", "<rect a=\"1\"x=\"250000\"/>"},
      {"<text x=\"1\">width=\"900000\"</text>", "<text x=\"1\">width=\"900000\"</text>"},
      {"<rect width=\"abc-400000e\"/>", "<rect width=\"abc-400000e\"/>"},  // "-400000e" is no number
      {"<rect x=\"5\" y=\"9", "<rect x=\"5\" y=\"9"},                      // no closing quote: the rest as it is
  };
  for (const auto& c : cases) EXPECT_EQ(prepared(c.in), c.out) << c.in;
}

TEST(FigureRaster, StraightLinePathsAreClippedNearTheFrame) {
  const struct {
    const char* d;
    const char* out;
  } cases[] = {
      {"M0,0 L100,100", "M0,0 L100,100"},
      {"", ""},
      {"M0,0 L10000,0", "M0,0 L4520,0"},
      {"M5000,5000 L6000,6000", "M0,0"},
      {"M-5000,170 L5000,170", "M-4000,170 L4520,170"},
      {"M0 0 L 5000 0 Z", "M0 0 L 5000 0 Z"},  // not only moves and lines: the number rule
      {"M0,0 L10000,0 L10000,100 L0,100", "M0,0 L4520,0 M4520,100 L0,100"},
      {"M0,0 10000,0", "M0,0 L4520,0"},  // further pairs of a move are lines
      {"M-1e6,1 L1e6,1", "M-4000,1 L4520,1"},
      {"M-1e300,1 L1e300,1", "M0,1 L0,1"},  // beyond float precision, but bounded
      {"m0,0 l1e9,0", "m0,0 l100000,0"},    // relative commands are only bounded
      {"M1-2L3e1-4", "M1-2L3e1-4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(prepared(std::string("<path d=\"") + c.d + "\"/>"), std::string("<path d=\"") + c.out + "\"/>") << c.d;
}

TEST(FigureRaster, DarkThemeLightensTheTextsAndTheStrokeGreyOnly) {
  const std::string svg =
      "<rect fill=\"#64626b\" stroke=\"#8a879455\"/><text fill=\"#5b5963\"/><text fill=\"#0e6546\"/>"
      "<g fill=\"#e0306f\" stroke=\"#18a874\"/>";
  EXPECT_EQ(prepared(svg, true),
            "<rect fill=\"#b4b1bf\" stroke=\"#a19eac55\"/><text fill=\"#b9b6c4\"/><text fill=\"#2cc48c\"/>"
            "<g fill=\"#e0306f\" stroke=\"#18a874\"/>");
  EXPECT_EQ(prepared(svg, false), svg);
}

std::string svg_of_size(const std::string& width, const std::string& height, const std::string& body = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height + "\">" + body +
         "</svg>";
}

const std::uint8_t* pixel(const RgbaImage& image, std::uint32_t x, std::uint32_t y) {
  return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(FigureRaster, ImageSizeFollowsTheScaleWithinLimits) {
  const struct {
    std::string width, height;
    float scale;
    std::uint32_t w, h;
  } cases[] = {
      {"520", "340", 2.0f, 1040, 680}, {"520", "340", 1.0f, 520, 340},
      {"50.1", "10", 2.0f, 101, 20},   {"90000", "20", 1.0f, 4096, 20},  // bounded first to 90000, then capped
      {"0.1", "0.1", 1.0f, 1, 1},
  };
  for (const auto& c : cases) {
    const auto image = rasterize_figure(svg_of_size(c.width, c.height), false, c.scale);
    ASSERT_NE(image, nullptr) << c.width;
    EXPECT_EQ(image->width, c.w) << c.width;
    EXPECT_EQ(image->height, c.h) << c.width;
    EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(c.w) * c.h * 4);
  }
}

// Every compute job draws its figures on a thread of its own, which sets up
// its own fonts: threads that come and go leave nothing of them behind. (The
// sanitizer build's leak check does not look inside the font library, so the
// heap is counted here.)
TEST(FigureRaster, DrawingOnFreshThreadsLeavesNothingBehind) {
  const std::string svg = svg_of_size("200", "40", "<text x=\"4\" y=\"28\" font-size=\"20\">Qg 12.5</text>");
  const auto draw_on_fresh_threads = [&](int threads) {
    for (int i = 0; i < threads; ++i)
      std::thread([&] { EXPECT_NE(rasterize_figure(svg, false, 1.0f), nullptr); }).join();
  };
  draw_on_fresh_threads(20);  // the process's own fonts and caches settle
  constexpr int kThreads = 100;
  const std::size_t before = mallinfo2().uordblks;
  draw_on_fresh_threads(kThreads);
  const std::size_t after = mallinfo2().uordblks;
  // A thread's font map left behind is about 100 KB; a cache the font
  // library fills once may still settle late on a loaded machine (about
  // 100 KB in all), so the bound is a few KB per thread.
  EXPECT_LT(after, before + kThreads * 4096) << (after - before) << " bytes more";
}

TEST(FigureRaster, TextThatIsNotAnSvgDrawsNothing) {
  for (const std::string& bad : {std::string(), std::string("not xml"), std::string("<svg><unclosed></svg>"),
                                 std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>\x01</text></svg>")})
    EXPECT_EQ(rasterize_figure(bad, false, 1.0f), nullptr) << bad;
}

TEST(FigureRaster, PixelsAreStraightRgba) {
  const auto image = rasterize_figure(svg_of_size("4", "2",
                                                  "<rect x=\"0\" y=\"0\" width=\"2\" height=\"2\" fill=\"#ff000080\"/>"
                                                  "<rect x=\"2\" y=\"0\" width=\"1\" height=\"2\" fill=\"#2040ff\"/>"),
                                      false, 1.0f);
  ASSERT_NE(image, nullptr);
  const std::uint8_t* half = pixel(*image, 0, 0);
  EXPECT_EQ(half[0], 255);
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(half[2], 0);
  EXPECT_NEAR(half[3], 128, 1);
  const std::uint8_t* solid = pixel(*image, 2, 1);
  EXPECT_EQ(solid[0], 0x20);
  EXPECT_EQ(solid[1], 0x40);
  EXPECT_EQ(solid[2], 0xff);
  EXPECT_EQ(solid[3], 255);
  const std::uint8_t* empty = pixel(*image, 3, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(empty[i], 0);
}

bool inked(const RgbaImage& image, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
  for (std::uint32_t y = y0; y < y1; ++y)
    for (std::uint32_t x = x0; x < x1; ++x)
      if (pixel(image, x, y)[3] != 0) return true;
  return false;
}

// The vocabulary of the figures: the frame and its style sheet, a clip
// path, colours with alpha, rotated and anchored text.
TEST(FigureRaster, VocabularyOfTheFiguresIsDrawn) {
  std::vector<figures::Figure> list;
  figures::push_figure(
      "", "vocabulary", list,
      figures::FigureParts{
          "Vocabulary",
          "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
          "<g clip-path=\"url(#CLIPID)\"><rect class=\"vqp-b\" x=\"0\" y=\"0\" width=\"520\" height=\"340\"/></g>"
          "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">Rotated</text>"
          "<text class=\"vqp-t\" x=\"90\" y=\"20\" text-anchor=\"end\">End</text>",
          ""});
  const auto image = rasterize_figure(list[0].svg, false, 1.0f);
  ASSERT_NE(image, nullptr);
  // The clip path keeps the fill inside the plot area, at the alpha of #e0306f99.
  EXPECT_FALSE(inked(*image, 505, 300, 520, 340));
  const std::uint8_t* fill = pixel(*image, 300, 161);
  EXPECT_NEAR(fill[0], 0xe0, 1);  // through premultiplied pixels and back
  EXPECT_NEAR(fill[1], 0x30, 1);
  EXPECT_NEAR(fill[2], 0x6f, 1);
  EXPECT_NEAR(fill[3], 0x99, 1);
  // Rotated text runs up the left margin around y 161, in a narrow column.
  EXPECT_TRUE(inked(*image, 0, 130, 20, 190));
  EXPECT_FALSE(inked(*image, 24, 100, 90, 220));
  // Text anchored at its end lies left of x 90.
  EXPECT_TRUE(inked(*image, 40, 5, 90, 22));
  EXPECT_FALSE(inked(*image, 91, 0, 520, 22));
}

TEST(FigureRaster, HostileTextIsEscapedAndDrawn) {
  const std::string hostile = std::string("<script>&amp;\"'\x01\x02\x1b]0;\x7f") + std::string(10000, 'W');
  std::vector<figures::Figure> list;
  figures::push_figure(
      hostile, "hostile", list,
      figures::FigureParts{
          hostile, "<text class=\"vqp-mt\" x=\"96\" y=\"20\">" + figures::xml_escape(hostile) + "</text>", hostile});
  const auto image = rasterize_figure(list[0].svg, true, 2.0f);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(inked(*image, 192, 10, 1040, 44));
}

TEST(FigureRaster, DarkAndLightDifferOnlyInTheReplacedColours) {
  const std::string svg = svg_of_size("20", "10",
                                      "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#5b5963\"/>"
                                      "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#18a874\"/>");
  const auto light = rasterize_figure(svg, false, 1.0f), dark = rasterize_figure(svg, true, 1.0f);
  ASSERT_TRUE(light && dark);
  EXPECT_EQ(pixel(*light, 5, 5)[0], 0x5b);
  EXPECT_EQ(pixel(*dark, 5, 5)[0], 0xb9);
  EXPECT_EQ(std::vector<std::uint8_t>(pixel(*light, 15, 5), pixel(*light, 15, 5) + 4),
            std::vector<std::uint8_t>(pixel(*dark, 15, 5), pixel(*dark, 15, 5) + 4));
}

// The figures choose text colours for the card the window draws them on and
// for the greys its dark theme lightens: both must be the window's own.
TEST(FigureRaster, TheFiguresKnowTheCardsAndTheDarkGreys) {
  const auto packed = [](const figures::Rgb& c) {
    return rgb((static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) |
               static_cast<std::uint32_t>(c.b));
  };
  EXPECT_EQ(packed(figures::kLightCard), palette_for(false).card_fill);
  EXPECT_EQ(packed(figures::kDarkCard), palette_for(true).card_fill);
  for (const char* colour :
       {"#64626b", "#5b5963", "#0e6546", "#8a8794", "#e0306f", "#18a874", "#7a5cf0", "#000000", "#ffffff"})
    for (const bool dark : {false, true})
      EXPECT_EQ(prepared(colour, dark), figures::colour_text(figures::themed(*figures::parse_colour(colour), dark)))
          << colour << (dark ? " dark" : "");
}

// The figures place and shorten text by the widths of the fonts the
// rasteriser draws with: the ink of every text class ends where they say.
TEST(FigureRaster, TextIsDrawnAsWideAsTheFiguresMeasureIt) {
  const char* const classes[] = {"vqp-t", "vqp-l", "vqp-mt", "vqp-bt", "vqp-lt", "vqp-vt"};
  const char* const texts[] = {"Holding cost per unit per period", "min_cost = 270;  x = [80, 0, …]",
                               "WWWWW iiiii 0.6916", "Größe λ ≤ 3"};
  for (const char* cls : classes)
    for (const char* text : texts)
      for (const float scale : {1.0f, 2.0f}) {
        std::vector<figures::Figure> list;
        figures::push_figure("", "width", list,
                             figures::FigureParts{"",
                                                  std::string("<text class=\"") + cls + "\" x=\"10\" y=\"40\">" +
                                                      figures::xml_escape(text) + "</text>",
                                                  ""});
        const auto image = rasterize_figure(list[0].svg, false, scale);
        ASSERT_NE(image, nullptr);
        std::uint32_t left = image->width, right = 0, top = image->height, bottom = 0;
        for (std::uint32_t y = 0; y < image->height; ++y)
          for (std::uint32_t x = 0; x < image->width; ++x)
            if (pixel(*image, x, y)[3] != 0) {
              left = std::min(left, x), right = std::max(right, x + 1);
              top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        const figures::Box box = figures::text_box(text, figures::class_style(cls), 10, 40, figures::Anchor::kStart);
        const std::string what = std::string(cls) + " '" + text + "' at scale " + std::to_string(scale);
        // Ink stays within the measured box (a pixel of hinting aside), and
        // reaches near its end: the side bearing of the last glyph at most.
        EXPECT_GE(left / scale, box.x0 - 1) << what;
        EXPECT_LE(right / scale, box.x1 + 1) << what;
        EXPECT_GE(right / scale, box.x1 - 0.25 * figures::class_style(cls).size) << what;
        EXPECT_GE(top / scale, box.y0 - 2) << what;  // accents reach a little above the capitals
        EXPECT_LE(bottom / scale, box.y1 + 1) << what;
      }
}

// Every figure the figures produce: the worked examples of every capability
// that answers today, and every kind of the fixture model.
TEST(FigureRaster, EveryFigureIsDrawnOnAnyThread) {
  std::vector<figures::Figure> all;
  for (const Procedure& p : model().pack.procedures) {
    const std::string request = figures_test::example_request(p.key);
    const auto list = figures_test::figures_of(request);
    all.insert(all.end(), list.begin(), list.end());
  }
  EXPECT_GE(all.size(), 30u);  // the LP and inventory families at least
  for (const auto& e : figures_test::fixture_examples()) {
    const auto list = figures::build_figures(figures_test::fixture_model(), e.key, e.inputs, std::nullopt, std::nullopt,
                                             std::nullopt, std::nullopt, figures_test::frozen_clock);
    EXPECT_FALSE(list.empty()) << e.key;
    all.insert(all.end(), list.begin(), list.end());
  }
  std::vector<std::shared_ptr<const RgbaImage>> serial;
  for (const auto& f : all) {
    serial.push_back(rasterize_figure(f.svg, false, 2.0f));
    ASSERT_NE(serial.back(), nullptr) << f.slug;
    EXPECT_EQ(serial.back()->width, 1040u);
    EXPECT_TRUE(inked(*serial.back(), 0, 0, 1040, 680)) << f.slug;
  }
  // Four threads at once draw the same pixels.
  std::vector<std::thread> threads;
  std::vector<bool> same(4, true);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < all.size(); ++i) {
        const auto image = rasterize_figure(all[i].svg, false, 2.0f);
        same[t] = same[t] && image && image->pixels == serial[i]->pixels;
      }
    });
  for (auto& t : threads) t.join();
  for (bool s : same) EXPECT_TRUE(s);
}

}  // namespace
}  // namespace tarnek
