#include "desktop/figures_bridge.h"

#include <gtest/gtest.h>

#include "figures/frame.h"

#include "engine/answer_cache.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// What the fake figure builder saw, and what it hands back.
struct BuilderLog {
  int calls = 0;
  std::string key;
  std::size_t inputs = 0;
  std::optional<std::string> target;
  bool cached = false;
  std::optional<std::uint64_t> budget;
  std::optional<double> ms;
  std::vector<figures::Figure> figures;
};
BuilderLog builder;

std::vector<figures::Figure> fake_build(const Model&, std::string_view key, const RequestInputs& inputs,
                                        const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                                        std::optional<double> ms, std::optional<figures::CachedFigureAnswer> cached) {
  ++builder.calls;
  builder.budget = budget;
  builder.ms = ms;
  builder.key = std::string(key);
  builder.inputs = inputs.size();
  builder.target = target;
  builder.cached = cached.has_value();
  return builder.figures;
}

// Draws a 2 x 1 image for any SVG that is not empty, remembering the theme
// and scale it was asked for.
bool last_dark = false;
// Unlike builder, these two values are not reset between tests, so read them only after a call in
// the same test that reached the rasteriser.
float last_scale = 0.0f;
std::shared_ptr<const RgbaImage> fake_rasterize(std::string_view svg, bool dark, float scale) {
  last_dark = dark;
  last_scale = scale;
  if (svg.empty()) return nullptr;
  auto image = std::make_shared<RgbaImage>();
  image->width = 2;
  image->height = 1;
  // Four channels for each of the 2 x 1 pixels make 8 bytes, all 255.
  image->pixels.assign(8, 255);
  return image;
}

const FigureBackend kFake{fake_build, fake_rasterize};

class FiguresBridge : public ::testing::Test {
 protected:
  // The log and the answer cache are both global and outlive a test; without this reset, a stored
  // answer or figure list would carry over into the next one.
  void SetUp() override {
    builder = BuilderLog{};
    answer_cache_empty();
  }
};

TEST_F(FiguresBridge, BudgetAndTimeAreReadOnlyInTheirPlainForms) {
  struct Case {
    const char* request;
    std::optional<std::uint64_t> budget;
    std::optional<double> ms;
  };
  // The written form decides, not the value: 12.0 and 1e3 are whole numbers but give no budget.
  // Zero is a valid budget but not a valid time. 18446744073709551615 is the largest 64-bit value,
  // and one more must give nothing instead of wrapping to 0.
  const Case cases[] = {
      {R"({"budget":12,"ms":250})", 12, 250.0},
      {R"({"budget":0,"ms":0.5})", 0, 0.5},
      {R"({"budget":-12,"ms":0})", std::nullopt, std::nullopt},
      {R"({"budget":12.0,"ms":-1})", std::nullopt, std::nullopt},
      {R"({"budget":1e3,"ms":1e400})", std::nullopt, std::nullopt},
      {R"({"budget":18446744073709551615})", 18446744073709551615ull, std::nullopt},
      {R"({"budget":18446744073709551616})", std::nullopt, std::nullopt},
      {R"({"budget":"12","ms":"5"})", std::nullopt, std::nullopt},
      {R"([1,2])", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    figures_request(model, c.request, false, 1.0f, kFake);
    EXPECT_EQ(builder.budget, c.budget) << c.request;
    EXPECT_EQ(builder.ms, c.ms) << c.request;
  }
}

TEST_F(FiguresBridge, OnlyTheFirst64InputsReachTheBuilder) {
  std::string request = R"({"key":"k","inputs":{)";
  // Writes "x0":"1","x1":"1" and so on up to x69, six inputs more than the limit. The target
  // follows them in the text, so it must still be read after the surplus inputs.
  for (int i = 0; i < 70; ++i) request += (i > 0 ? "," : "") + ("\"x" + std::to_string(i) + "\":\"1\"");
  request += R"(},"target":"x3"})";
  figures_request(model, request, false, 1.0f, kFake);
  EXPECT_EQ(builder.calls, 1);
  EXPECT_EQ(builder.key, "k");
  EXPECT_EQ(builder.inputs, 64u);
  EXPECT_EQ(builder.target, "x3");
}

TEST_F(FiguresBridge, ARequestThatIsNotJsonGivesNoFigures) {
  // With a figure ready to be returned, an empty result can only come from the rejected request.
  builder.figures = {{"a", "A", "<svg/>", "c"}};
  EXPECT_TRUE(figures_request(model, "{not json", false, 1.0f, kFake).empty());
  EXPECT_EQ(builder.calls, 0);
}

TEST_F(FiguresBridge, TheCachedAnswerIsHandedOverOnlyForTheSameRequest) {
  const std::string request = R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})";
  answer_request_and_cache(model(), parse_json(request).value());
  figures_request(model, request, false, 1.0f, kFake);
  EXPECT_TRUE(builder.cached);
  figures_request(model, R"({"key":"eoq","inputs":{"D":"1201","S":"50","H":"3"},"target":null})", false, 1.0f, kFake);
  EXPECT_FALSE(builder.cached);
  // The lookup leaves the slot as it was.
  figures_request(model, request, false, 1.0f, kFake);
  EXPECT_TRUE(builder.cached);
}

TEST_F(FiguresBridge, EveryRecordBecomesAnImageOrAnUndrawnFigure) {
  // The empty SVG makes the fake rasteriser return null; the figure must keep its place in the
  // list, with no image.
  builder.figures = {{"range", "Range", "<svg/>", "a caption"}, {"empty", "Empty", "", ""}};
  const auto images = figures_request(model, R"({"key":"eoq"})", true, 2.0f, kFake);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].slug, "range");
  EXPECT_EQ(images[0].title, "Range");
  EXPECT_EQ(images[0].caption, "a caption");
  EXPECT_EQ(images[0].svg, "<svg/>");
  ASSERT_NE(images[0].image, nullptr);
  EXPECT_EQ(images[0].image->width, 2u);
  EXPECT_EQ(images[1].slug, "empty");
  EXPECT_EQ(images[1].image, nullptr);
  EXPECT_TRUE(last_dark);
  EXPECT_EQ(last_scale, 2.0f);
}

TEST_F(FiguresBridge, RecordsMissingMembersGiveEmptyTexts) {
  // A number as slug, a null caption and even the bare 7 each count as missing text, and no
  // element is dropped, so three records give three images.
  const auto images =
      render_figure_records(R"([{"slug":5,"svg":"<svg/>"},{"title":"T","caption":null},7])", false, 1.0f, kFake);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].slug, "");
  EXPECT_NE(images[0].image, nullptr);
  EXPECT_EQ(images[1].title, "T");
  EXPECT_EQ(images[1].caption, "");
  EXPECT_EQ(images[2].svg, "");
  EXPECT_TRUE(render_figure_records(R"({"slug":"a"})", false, 1.0f, kFake).empty());
  EXPECT_TRUE(render_figure_records(R"([] x)", false, 1.0f, kFake).empty());
  EXPECT_EQ(render_figure_records("[]  \n", false, 1.0f, kFake).size(), 0u);
}

}  // namespace
}  // namespace tarnek
