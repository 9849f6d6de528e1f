// The frame every figure shares: ids, style sheet, escaping, the limit of
// four figures.
#include "figures/frame.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnek::figures {
namespace {

// The first argument is a suffix that ends up after the caption, and the same joined text appears
// escaped in the description. The slug and the ids come from the key and the figure's number.
TEST(FigureFrame, WrapsTheBodyWithIdsStyleSheetAndEscapedTexts) {
  std::vector<Figure> figures;
  push_figure(" Your inputs: a = 1.", "lp-shadow-prices", figures,
              FigureParts{"<&\"'", "<rect class=\"vqp-f\"/><g clip-path=\"url(#CLIPID)\"/>", "x < y"});
  ASSERT_EQ(figures.size(), 1u);
  const Figure& f = figures[0];
  EXPECT_EQ(f.slug, "lp-shadow-prices-live-1");
  EXPECT_EQ(f.title, "<&\"'");  // the record keeps the raw text
  EXPECT_EQ(f.caption, "x < y Your inputs: a = 1.");
  // Compares the whole text, so a change in the order of attributes or in spacing fails here as
  // well.
  const std::string expected =
      "<svg class=\"vqp\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"vqr-lp-shadow-prices-1-t\" "
      "aria-describedby=\"vqr-lp-shadow-prices-1-d\" xmlns=\"http://www.w3.org/2000/svg\" "
      "font-family=\"system-ui, sans-serif\" font-size=\"12\" width=\"520\" height=\"340\">"
      "<style>" +
      std::string(kStyleSheet) +
      "</style>"
      "<title id=\"vqr-lp-shadow-prices-1-t\">&lt;&amp;&quot;'</title>"
      "<desc id=\"vqr-lp-shadow-prices-1-d\">x &lt; y Your inputs: a = 1.</desc>"
      "<rect class=\"vqp-f\"/><g clip-path=\"url(#vqr-lp-shadow-prices-1-k)\"/></svg>";
  EXPECT_EQ(f.svg, expected);
}

TEST(FigureFrame, StyleSheetHoldsEveryClassInOrder) {
  // The exact size catches an edit anywhere in the sheet, while the checks below look at its
  // start, its end and a few rules between.
  EXPECT_EQ(kStyleSheet.size(), 1230u);
  EXPECT_TRUE(kStyleSheet.starts_with(".vqp-g{stroke:#8a879455;stroke-width:1}.vqp-f{fill:none;stroke:#8a8794}"));
  EXPECT_TRUE(kStyleSheet.ends_with(".vqp-ht{fill:#5b5963;font-family:ui-monospace,Menlo,Consolas,monospace}"));
  for (const char* rule : {".vqp-c2,.vqp-c3,.vqp-c4{fill:none;stroke-width:2.4;", ".vqp-b4{fill:#8a879473}",
                           ".vqp-s4{fill:#8a879440}", ".vqp-hn{fill:#7a5cf0}"})
    EXPECT_NE(kStyleSheet.find(rule), std::string_view::npos) << rule;
}

TEST(FigureFrame, KeepsFourFiguresAndSkipsAbsentOnes) {
  std::vector<Figure> figures;
  // An absent figure uses up no number, so the first real one below is still number 1.
  push_figure("", "eoq", figures, std::nullopt);
  EXPECT_TRUE(figures.empty());
  // The fifth call must leave the list unchanged. The size is then asserted before indexing, so a
  // shorter list stops the test instead of being read past its end.
  for (int i = 0; i < 5; ++i) push_figure("", "eoq", figures, FigureParts{"t", "b", "c"});
  ASSERT_EQ(figures.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(figures[i].slug, "eoq-live-" + std::to_string(i + 1));
    EXPECT_NE(figures[i].svg.find("aria-labelledby=\"vqr-eoq-" + std::to_string(i + 1) + "-t\""), std::string::npos);
    EXPECT_EQ(figures[i].caption, "c");  // an empty suffix adds nothing
  }
}

TEST(FigureFrame, ClipPlaceholderIsReplacedEverywhereAndOnlyThere) {
  std::vector<Figure> figures;
  // The placeholder occurs twice, once as an id and once as a reference, and both must become the
  // same name or the link between them breaks.
  push_figure("", "a", figures, FigureParts{"", "<x id=\"CLIPID\"/><y u=\"#CLIPID\"/>", ""});
  // A shorter word that merely resembles the placeholder stays as it is.
  push_figure("", "a", figures, FigureParts{"", "<x id=\"CLIP\"/>", ""});
  EXPECT_TRUE(figures[0].svg.ends_with("<x id=\"vqr-a-1-k\"/><y u=\"#vqr-a-1-k\"/></svg>"));
  EXPECT_TRUE(figures[1].svg.ends_with("<x id=\"CLIP\"/></svg>"));
}

TEST(FigureFrame, EscapingKeepsTheDocumentWellFormed) {
  // The inputs are `std::string` so that one can hold a zero byte. That case passes its length of
  // 5, since the text would otherwise end at the zero.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"a & b < c > d \"e\" 'f'", "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'"},
      {"&amp;", "&amp;amp;"},  // an entity in the text is text
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      // Characters XML cannot carry become the replacement character.
      {std::string("a\x01z\x1f"), "a\uFFFDz\uFFFD"},
      {std::string("nul\0.", 5), "nul\uFFFD."},
      {"bad \xff byte", "bad \uFFFD byte"},
      {"\uFFFE\uFFFF", "\uFFFD\uFFFD"},
      {"ß→∑ kept", "ß→∑ kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_escape(c.in), c.out) << c.in;
}

TEST(FigureFrame, JsonFormHasTheFourMembersInOrder) {
  std::vector<Figure> figures;
  // The body is empty, yet the figure is kept with its full frame. Its double quotes must appear
  // escaped in the JSON.
  push_figure("", "k", figures, FigureParts{"T", "", "C"});
  const std::string json = figures_to_json(figures);
  EXPECT_TRUE(json.starts_with("[{\"slug\":\"k-live-1\",\"title\":\"T\",\"svg\":\"<svg class=\\\"vqp\\\""));
  EXPECT_TRUE(json.ends_with("</svg>\",\"caption\":\"C\"}]"));
  EXPECT_EQ(figures_to_json({}), "[]");
}

}  // namespace
}  // namespace tarnek::figures
