// A figure's shortened title, axis titles and note show their whole text
// when the pointer rests on them; elsewhere on the figure nothing pops up.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "desktop/app_fixture.h"
#include "figures/plot.h"
#include "figures/shortened.h"

namespace tarnek {
namespace {

using test_support::AppTest;

const std::string kYTitle = "Mean number of customers waiting in the queue of the whole system";
const std::string kNote = "L = 3.2;  Lq = 2.4;  W = 1.5;  Wq = 1.1;  rho = 0.8;  P0 = 0.2;  lambda = 4;  mu = 5";
const std::string kWholeTitle =
    "Mean number of customers waiting in the queue of the whole system as arrival rate varies";

// One figure whose title, y axis title and note are cut, and one that cuts
// nothing.
std::vector<figures::Figure> cut_figures(const Model&, std::string_view, const RequestInputs&,
                                         const std::optional<std::string>&, std::optional<std::uint64_t>,
                                         std::optional<double>, std::optional<figures::CachedFigureAnswer>) {
  std::string body;
  const figures::PlotScale xs = figures::x_scale(0, 10), ys = figures::y_scale(0, 5);
  figures::draw_axes(body, &xs, &ys, "Arrival rate", figures::CutText(figures::shorten(kYTitle, 48), kYTitle),
                     figures::CutText(figures::shorten(kNote, 64), kNote));
  std::vector<figures::Figure> out;
  figures::push_figure("", "mm1", out,
                       figures::FigureParts{"Mean number of customers waiting in the queue... as arrival rate varies",
                                            body, "caption", kWholeTitle});
  figures::push_figure("", "mm1", out, figures::FigureParts{"Short", "", "caption"});
  return out;
}

// Every figure drawn at the size of a real one.
std::shared_ptr<const RgbaImage> figure_sized(std::string_view svg, bool, float scale) {
  if (svg.empty()) return nullptr;
  auto image = std::make_shared<RgbaImage>();
  image->width = static_cast<std::uint32_t>(520 * scale);
  image->height = static_cast<std::uint32_t>(340 * scale);
  image->pixels.assign(std::size_t{image->width} * image->height * 4, 255);
  return image;
}

class FigureHover : public AppTest {
 protected:
  static const ImGuiWindow* tooltip() {
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string_view(w->Name).starts_with("##Tooltip") && w->DrawList->VtxBuffer.Size > 0) return w;
    return nullptr;
  }
  void rest_at(float x, float y) {
    ImGui::GetIO().MousePos = ImVec2(x, y);
    frame();
    frame();
  }
  // The window point of a point of the figure (in its 520 by 340 units).
  ImVec2 on_figure(const ItemRect& image, double x, double y) const {
    return ImVec2(image.min_x + static_cast<float>(x / 520.0) * (image.max_x - image.min_x),
                  image.min_y + static_cast<float>(y / 340.0) * (image.max_y - image.min_y));
  }
  // How much wider the tooltip is than a text of one line: its padding.
  static float padding_around(const ImGuiWindow& tip, const std::string& text) {
    return tip.Size.x - ImGui::CalcTextSize(text.c_str()).x;
  }
};

TEST_F(FigureHover, ShortenedTextsShowWholeWhereThePointerRests) {
  start({"optimization/mm1_queue", "light", std::nullopt});
  app->figures = {cut_figures, figure_sized};
  settle();
  start_job(*app);
  settle();
  ASSERT_EQ(page().figure_textures.size(), 2u);
  const FigureImage& cut = page().figure_textures[0].figure;
  EXPECT_EQ(cut.whole_title, kWholeTitle);
  ASSERT_EQ(cut.shortened.size(), 2u);  // the y title and the note; the x title fits
  EXPECT_TRUE(page().figure_textures[1].figure.whole_title.empty());

  // The figures are at the end of the page.
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).starts_with("central-panel/central-scroll")) ImGui::SetScrollY(w, 100000.0f);
  rest_at(-100.0f, -100.0f);
  const auto image = item("figure " + cut.slug);
  const auto title = item("figure title " + cut.slug), short_title = item("figure title mm1-live-2");
  ASSERT_TRUE(image && title && short_title);

  const struct {
    const char* what;
    ImVec2 at;
    std::optional<std::string> whole;
  } cases[] = {
      {"the y axis title", on_figure(*image, (cut.shortened[0].box.x0 + cut.shortened[0].box.x1) / 2, 161), kYTitle},
      {"the note",
       on_figure(*image, cut.shortened[1].box.x0 + 20, (cut.shortened[1].box.y0 + cut.shortened[1].box.y1) / 2), kNote},
      {"the title", ImVec2((title->min_x + title->max_x) / 2, (title->min_y + title->max_y) / 2), kWholeTitle},
      {"the middle of the plot", on_figure(*image, 300, 161), std::nullopt},
      {"the x axis title, which fits", on_figure(*image, 300, 321), std::nullopt},
      {"a title that is whole",
       ImVec2((short_title->min_x + short_title->max_x) / 2, (short_title->min_y + short_title->max_y) / 2),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rest_at(c.at.x, c.at.y);
    const ImGuiWindow* tip = tooltip();
    if (!c.whole) {
      EXPECT_EQ(tip, nullptr);
      continue;
    }
    ASSERT_NE(tip, nullptr);
    // The whole text on one line (it is shorter than the tooltip's wrap),
    // far wider than what the figure shows.
    EXPECT_GT(padding_around(*tip, *c.whole), 0.0f);
    EXPECT_LT(padding_around(*tip, *c.whole), 60.0f);
  }
}

}  // namespace
}  // namespace tarnek
