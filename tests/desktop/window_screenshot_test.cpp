// The program's window on a virtual display: the home page, the linear
// program page opened from the command line and answered, and a refused
// input, each saved as a PNG under the build directory (or
// TARNEK_SCREENSHOT_DIR) for a person to look at. Skipped without a display.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <set>

#include "desktop/app.h"
#include "desktop/keep_libraries.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"
#include "desktop/worker.h"
#include "figures/colour.h"
#include "json/utf8.h"

namespace tarnek {
namespace {

std::string screenshot_path(const std::string& name) {
  const char* dir = std::getenv("TARNEK_SCREENSHOT_DIR");
  return (dir != nullptr && *dir != '\0' ? std::string(dir) + "/" : std::string()) + name;
}

struct Shot {
  std::vector<unsigned char> pixels;
  int width = 0;
  int height = 0;
  // The share of pixels of exactly this colour (#rrggbb).
  double share(std::uint32_t hex) const {
    std::size_t n = 0;
    for (std::size_t p = 0; p + 3 < pixels.size(); p += 4)
      n += pixels[p] == ((hex >> 16) & 0xff) && pixels[p + 1] == ((hex >> 8) & 0xff) && pixels[p + 2] == (hex & 0xff);
    return pixels.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(pixels.size() / 4);
  }
  bool has_colour(std::uint32_t hex) const { return share(hex) > 0.0; }
  // Whether some pixel inside the rectangle is within `tolerance` of the
  // colour in every channel.
  bool has_near(std::uint32_t hex, int tolerance, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) const {
    const int want[] = {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
                        static_cast<int>(hex & 0xff)};
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        if (std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
            std::abs(p[2] - want[2]) <= tolerance)
          return true;
      }
    return false;
  }
};

// A straight colour at `alpha` over an opaque background, as the screen
// shows it.
std::uint32_t over(std::uint32_t straight_abgr, std::uint32_t background_hex) {
  const double a = (straight_abgr >> 24) / 255.0;
  std::uint32_t out = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const double fg = (straight_abgr >> (8 * channel)) & 0xff;
    const double bg = (background_hex >> (8 * (2 - channel))) & 0xff;
    out |= static_cast<std::uint32_t>(std::lround(fg * a + bg * (1.0 - a))) << (8 * (2 - channel));
  }
  return out;
}

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    if (const std::string why = open_window(); !why.empty()) GTEST_SKIP() << "no window: " << why;
    test_support::keep_loaded_libraries();
    record_items_into(&items_);
  }
  // A window of its own for the next App (the App owns the window's fonts);
  // the reason when none opens.
  std::string open_window() {
    app_.reset();
    wait_for_detached_workers();
    window_.reset();
    WindowOptions options;
    options.title = window_title();
    options.app_id = program_name();
    auto opened = NativeWindow::open(options);
    if (!opened) return opened.error().empty() ? "unknown" : opened.error();
    window_ = std::move(*opened);
    return {};
  }
  void TearDown() override {
    record_items_into(nullptr);
    app_.reset();
    wait_for_detached_workers();
    window_.reset();
  }

  void start(StartOptions options) {
    app_ =
        std::make_unique<DesktopApp>(build_app(window_->context(), window_->handle(), opengl_texture_store(), options));
  }
  App& app() { return app_->app(); }

  // Draws frames until the page's computation has arrived (waiting for the
  // workers to end, never for a time), then a few more so that the layout
  // settles, and keeps the last frame.
  Shot settle(const std::string& name) {
    for (int frames = 0; frames < 4 || (computing() && frames < 100); ++frames) {
      window_->draw(*app_);
      if (computing()) wait_for_detached_workers();
    }
    EXPECT_FALSE(computing());
    for (int i = 0; i < 3; ++i) window_->draw(*app_);
    items_.clear();
    Shot shot;
    window_->draw_and_capture(*app_, shot.pixels, shot.width, shot.height);
    const std::string path = screenshot_path(name);
    EXPECT_NE(stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.pixels.data(), shot.width * 4), 0) << path;
    return shot;
  }
  bool computing() {
    const CapPage* page = app().cap_page();
    return page != nullptr && page->computing;
  }

  // Where a named control was drawn in the captured frame.
  std::optional<ItemRect> item(std::string_view name) const {
    for (const auto& [n, rect] : items_)
      if (n == name) return rect;
    return std::nullopt;
  }
  float central_scroll() const {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).starts_with("central-panel/central-scroll")) return w->Scroll.y;
    return 0.0f;
  }
  void scroll_central_to(float y) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).starts_with("central-panel/central-scroll")) ImGui::SetScrollY(w, y);
  }

  std::unique_ptr<NativeWindow> window_;
  std::unique_ptr<DesktopApp> app_;
  std::vector<std::pair<std::string, ItemRect>> items_;
};

// The colour of a pixel as #rrggbb.
std::uint32_t pixel(const Shot& shot, int x, int y) {
  const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// The contrast of two 0xrrggbb colours, as the figures measure it.
double contrast(std::uint32_t a, std::uint32_t b) {
  const auto rgb_of = [](std::uint32_t hex) {
    return figures::Rgb{double((hex >> 16) & 0xffu), double((hex >> 8) & 0xffu), double(hex & 0xffu)};
  };
  return figures::contrast_ratio(rgb_of(a), rgb_of(b));
}

// A line of text as the captured frame drew it: glyphs of one colour side by
// side, within their clip rectangle.
struct DrawnText {
  std::string text;
  ImRect box;
};

// Every line of text in the last frame's draw data, found by its glyphs; in
// the windows whose name starts with `window` when it is given. Text drawn
// faded (an inactive control) is left out: it is drawn so on purpose.
std::vector<DrawnText> drawn_texts(std::string_view window = {}) {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  std::map<std::pair<float, float>, unsigned> glyphs;
  for (const ImFont* font : atlas.Fonts)
    for (const ImFontGlyph& g : font->Glyphs)
      if (g.Visible) glyphs.emplace(std::pair(g.U0, g.V0), g.Codepoint);
  std::vector<DrawnText> out;
  const ImDrawData& data = *ImGui::GetDrawData();
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    if (!window.empty() && !std::string_view(list._OwnerName).starts_with(window)) continue;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr || cmd.TextureId != atlas.TexID) continue;
      const ImRect clip(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
      DrawnText* run = nullptr;
      std::uint32_t run_colour = 0;
      const unsigned end = cmd.IdxOffset + cmd.ElemCount;
      for (unsigned i = cmd.IdxOffset; i + 2 < end;) {
        const ImDrawIdx* t = &list.IdxBuffer[i];
        // A glyph is a quad of two triangles whose first corner lies on a
        // glyph of the atlas.
        const bool quad =
            i + 5 < end && t[1] == t[0] + 1 && t[2] == t[0] + 2 && t[3] == t[0] && t[4] == t[0] + 2 && t[5] == t[0] + 3;
        const ImDrawVert* v = quad ? &list.VtxBuffer[cmd.VtxOffset + t[0]] : nullptr;
        const auto glyph = quad ? glyphs.find(std::pair(v[0].uv.x, v[0].uv.y)) : glyphs.end();
        if (glyph == glyphs.end() || (v[0].col >> 24) != 0xffu) {
          i += quad ? 6 : 3;
          if (glyph == glyphs.end() && !quad) run = nullptr;
          continue;
        }
        i += 6;
        ImRect box(v[0].pos, v[2].pos);
        box.ClipWithFull(clip);
        if (box.GetWidth() <= 0.0f || box.GetHeight() <= 0.0f) continue;
        // The next glyph of a line, an underscore below the others included.
        const bool same_line = run != nullptr && run_colour == v[0].col && box.Min.x >= run->box.Min.x &&
                               box.Min.x <= run->box.Max.x + 40.0f &&
                               box.Min.y <= run->box.Max.y + 0.4f * run->box.GetHeight() && box.Max.y > run->box.Min.y;
        if (!same_line) {
          out.push_back({"", box});
          run = &out.back();
          run_colour = v[0].col;
        }
        run->box.Add(box);
        append_utf8(run->text, static_cast<char32_t>(glyph->second));
      }
    }
  }
  return out;
}

// Every text of the frame against what lies under it, from the captured
// pixels: the background is the commonest colour around the text, the ink
// its pixel that stands out most from it. Text needs 4.5:1.
void expect_texts_read(const Shot& shot, const std::string& where, std::string_view window = {}) {
  ASSERT_EQ(ImGui::GetIO().DisplayFramebufferScale.x, 1.0f);
  const std::vector<DrawnText> texts = drawn_texts(window);
  EXPECT_GT(texts.size(), 5u) << where;
  for (const DrawnText& t : texts) {
    const int x0 = std::max(0, static_cast<int>(std::floor(t.box.Min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(t.box.Min.y)));
    const int x1 = std::min(shot.width, static_cast<int>(std::ceil(t.box.Max.x)));
    const int y1 = std::min(shot.height, static_cast<int>(std::ceil(t.box.Max.y)));
    std::map<std::uint32_t, int> counts;
    for (int y = std::max(0, y0 - 2); y < std::min(shot.height, y1 + 2); ++y)
      for (int x = std::max(0, x0 - 2); x < std::min(shot.width, x1 + 2); ++x) ++counts[pixel(shot, x, y)];
    if (counts.empty()) continue;
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::uint32_t ink = background;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (contrast(pixel(shot, x, y), background) > contrast(ink, background)) ink = pixel(shot, x, y);
    EXPECT_GE(contrast(ink, background), 4.5)
        << where << ": \"" << t.text << "\" at (" << x0 << ", " << y0 << "), #" << std::hex << std::setfill('0')
        << std::setw(6) << ink << " on #" << std::setw(6) << background;
  }
}

TEST_F(WindowScreenshot, TheHomePageShowsTheModelOverview) {
  start({std::nullopt, "light", std::nullopt});
  const Shot shot = settle("window_home.png");
  EXPECT_EQ(shot.width, 1320);
  EXPECT_EQ(shot.height, 860);
  EXPECT_GT(shot.share(0xf5f4f8), 0.2);    // the light central background
  EXPECT_GT(shot.share(0xffffff), 0.1);    // its cards
  EXPECT_TRUE(shot.has_colour(0xb8225c));  // capability links
}

TEST_F(WindowScreenshot, OpenComputesTheWorkedExampleAndABadInputShowsItsRefusal) {
  start({"optimization/linear_program", "dark", std::nullopt});
  ASSERT_NE(app().cap_page(), nullptr);
  Shot shot = settle("window_linear_program.png");
  CapPage& page = *app().cap_page();
  ASSERT_TRUE(page.result);
  EXPECT_TRUE(page.result->solved) << page.result->message;
  EXPECT_GT(shot.share(0x121117), 0.05);   // the dark central background
  EXPECT_TRUE(shot.has_colour(0x3dd69b));  // the solved answer's heading
  EXPECT_TRUE(shot.has_colour(0x14131a));  // the formula box and value rows

  for (InputRow& in : page.page_data.inputs)
    if (in.symbol == "c") in.working_value = "3, x";
  start_job(app());
  shot = settle("window_refusal.png");
  ASSERT_TRUE(page.result);
  EXPECT_EQ(page.result->outcome, Outcome::InvalidInput);
  EXPECT_TRUE(shot.has_colour(0xff8a7a));   // the refusal's heading
  EXPECT_FALSE(shot.has_colour(0x3dd69b));  // no solved heading left
  EXPECT_EQ(page.page_data.inputs.size(), 5u);
}

TEST_F(WindowScreenshot, TheFiguresOfASolvedAnswerAreShownBelowIt) {
  start({"optimization/eoq", "light", std::nullopt});
  settle("window_eoq.png");
  const CapPage& page = *app().cap_page();
  ASSERT_TRUE(page.result && page.result->solved);
  ASSERT_FALSE(page.figure_textures.empty());
  for (const FigureTexture& figure : page.figure_textures) {
    ASSERT_NE(figure.texture, nullptr) << figure.figure.slug;
    EXPECT_EQ(figure.texture->width(), 1040u);  // drawn at twice the figure's size
    EXPECT_EQ(figure.texture->height(), 680u);
  }
  // Scrolled to the end of the page, where the figures are.
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).starts_with("central-panel/central-scroll")) ImGui::SetScrollY(w, 100000.0f);
  const Shot shot = settle("window_figures.png");
  EXPECT_TRUE(shot.has_colour(0xffffff));
}

TEST_F(WindowScreenshot, AQuestionOpensTheCapabilityItNamesWithItsValuesAnswered) {
  start({std::nullopt, "dark",
         "Find the EOQ for an annual demand of 2400 units, an ordering cost of 50 per order and a holding cost of 3 "
         "per unit per year."});
  const Shot shot = settle("window_ask.png");
  const CapPage* page = app().cap_page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "eoq");
  EXPECT_EQ(page->page_data.inputs[0].working_value, "2400.0");
  ASSERT_TRUE(page->result);
  EXPECT_TRUE(page->result->solved);
  EXPECT_TRUE(shot.has_colour(0xff5c93));  // the brand and the name it was read as
  EXPECT_TRUE(shot.has_colour(0x3dd69b));  // the solved answer
  EXPECT_GT(shot.share(0x17161d), 0.05);   // the top and side panels
}

TEST_F(WindowScreenshot, AQuestionNamingNothingShowsTheNotReadCard) {
  start({std::nullopt, "light", "kinetic energy of a 3 kg object"});
  const Shot shot = settle("window_not_read.png");
  ASSERT_TRUE(app().not_read);
  EXPECT_TRUE(shot.has_colour(0xb43a2a));  // its message
  EXPECT_TRUE(shot.has_colour(0xb8225c));  // the closest capabilities
}

TEST_F(WindowScreenshot, AnotherReadingNoValueFitsSaysItsFormHoldsTheWorkedExample) {
  start({std::nullopt, "light",
         "A workshop makes tables and chairs, earning $30 and $20 each. Each table needs 4 hours of carpentry and 2 "
         "hours of finishing. There are 60 carpentry hours and 40 finishing hours. Find the mix that maximises "
         "profit."});
  settle("window_read_as.png");
  ASSERT_TRUE(app().question_reading);
  open_from_question(app(), "optimization", "assignment_max_profit");
  settle("window_another_reading.png");
  ASSERT_TRUE(app().cap_page() && app().cap_page()->result);
  EXPECT_TRUE(app().cap_page()->result->solved);
  EXPECT_TRUE(item("worked example note"));
}

TEST_F(WindowScreenshot, SearchHitsWithTheHighlightedOneTinted) {
  start({std::nullopt, "light", std::nullopt});
  app().search_text = "queue";
  app().focus_search = true;
  const Shot shot = settle("window_search.png");
  EXPECT_FALSE(app().focus_search);
  const std::uint32_t tint = straight_colour(highlight_fill(kLightPalette, false));
  EXPECT_TRUE(shot.has_near(over(tint, 0xeeecf3), 2, 0, 0, 330, shot.height));
  EXPECT_TRUE(shot.has_colour(0x5c596a));  // the hits' second lines
}

TEST_F(WindowScreenshot, TheBrowserShowsTheOpenCapabilitySelectedInItsTopic) {
  start({"optimization/max_flow", "dark", std::nullopt});
  const Shot shot = settle("window_browser.png");
  const std::uint32_t selection = straight_colour(premultiplied_tint(kDarkPalette.accent, 0.45f));
  EXPECT_TRUE(shot.has_near(over(selection, 0x17161d), 2, 0, 0, 330, shot.height));
}

TEST_F(WindowScreenshot, TheAboutWindowOverTheHomePage) {
  start({std::nullopt, "light", std::nullopt});
  app().about_open = true;
  const Shot shot = settle("window_about.png");
  ImGuiWindow* about = ImGui::FindWindowByName(("About " + window_title()).c_str());
  ASSERT_NE(about, nullptr);
  const int right = static_cast<int>(about->Pos.x + about->Size.x);
  const int bottom = static_cast<int>(about->Pos.y + about->Size.y);
  EXPECT_TRUE(shot.has_colour(0xb8225c));  // its title line
  // Its shadow darkens the page right of it and below it.
  const int mid_y = static_cast<int>(about->Pos.y + about->Size.y / 2);
  const unsigned char* beside = &shot.pixels[(static_cast<std::size_t>(mid_y) * shot.width + right + 8) * 4];
  const unsigned char* far = &shot.pixels[(static_cast<std::size_t>(mid_y) * shot.width + right + 40) * 4];
  EXPECT_LT(beside[0] + 8, far[0]);
  EXPECT_LT(bottom + 10, shot.height);
}

TEST_F(WindowScreenshot, BothThemesUseTheirPalette) {
  start({std::nullopt, "light", std::nullopt});
  Shot shot = settle("window_theme_light.png");
  EXPECT_GT(shot.share(0xf5f4f8), 0.2);  // central background
  EXPECT_GT(shot.share(0xeeecf3), 0.1);  // top and side panels
  EXPECT_TRUE(shot.has_colour(0xe0dee8));
  EXPECT_FALSE(shot.has_colour(0x121117));
  switch_theme(app());
  shot = settle("window_theme_dark.png");
  EXPECT_GT(shot.share(0x121117), 0.2);
  EXPECT_GT(shot.share(0x17161d), 0.1);
  EXPECT_GT(shot.share(0x1d1c25), 0.05);  // cards
  EXPECT_TRUE(shot.has_colour(0x302e3b));
  EXPECT_TRUE(shot.has_colour(0xff5c93));
  EXPECT_FALSE(shot.has_colour(0xf5f4f8));
  EXPECT_FALSE(shot.has_colour(0xeeecf3));
}

TEST_F(WindowScreenshot, ANetworkPageShowsItsAnsweredFigures) {
  start({"optimization/max_flow", "light", std::nullopt});
  settle("window_max_flow.png");
  const CapPage& page = *app().cap_page();
  ASSERT_TRUE(page.result && page.result->solved) << (page.result ? page.result->message : "");
  ASSERT_FALSE(page.figure_textures.empty());
  const std::string slug = page.figure_textures.front().figure.slug;
  scroll_central_to(100000.0f);
  const Shot shot = settle("window_max_flow_figures.png");
  const auto figure = item("figure " + slug);
  ASSERT_TRUE(figure) << "the network figure is on screen";
  // A drawn network: many colours (edges, discs, labels, their smoothing),
  // not a blank card.
  std::set<std::uint32_t> colours;
  for (int y = static_cast<int>(figure->min_y); y < std::min<int>(shot.height, static_cast<int>(figure->max_y)); ++y)
    for (int x = static_cast<int>(figure->min_x); x < static_cast<int>(figure->max_x); ++x)
      colours.insert(pixel(shot, x, y));
  EXPECT_GT(colours.size(), 50u);
}

// The figures of a schedule, a flow network and a linear program in both
// themes, scrolled to: every figure of the page drawn on screen.
TEST_F(WindowScreenshot, TheFiguresOfAScheduleAFlowAndALinearProgramInBothThemes) {
  for (const char* key : {"edd_max_lateness", "max_flow", "linear_program"})
    for (const char* theme : {"light", "dark"}) {
      SCOPED_TRACE(std::string(key) + " " + theme);
      ASSERT_EQ(open_window(), "");
      start({std::string("optimization/") + key, theme, std::nullopt});
      settle(std::string("window_") + key + "_" + theme + ".png");
      const CapPage& page = *app().cap_page();
      ASSERT_TRUE(page.result && page.result->solved);
      ASSERT_FALSE(page.figure_textures.empty());
      // Scrolled to the end, then up so that the first figure's title is
      // near the top.
      scroll_central_to(100000.0f);
      settle(std::string("window_figures_end_") + key + "_" + theme + ".png");
      const auto first = item("figure " + page.figure_textures.front().figure.slug);
      ASSERT_TRUE(first);
      scroll_central_to(central_scroll() + first->min_y - 140.0f);
      settle(std::string("window_figures_") + key + "_" + theme + ".png");
      EXPECT_TRUE(item("figure " + page.figure_textures.front().figure.slug));
    }
}

TEST_F(WindowScreenshot, TheLightInputFormShowsItsFieldsAndCutHints) {
  start({"optimization/critical_path_method", "light", std::nullopt});
  const Shot shot = settle("window_light_inputs.png");
  for (const char* name : {"value durations", "value precedences"}) {
    SCOPED_TRACE(name);
    const auto box = item(name);
    ASSERT_TRUE(box);
    // The field's left edge, halfway down, against the white card.
    const int y = static_cast<int>((box->min_y + box->max_y) / 2.0f);
    const std::uint32_t edge = pixel(shot, static_cast<int>(box->min_x), y);
    EXPECT_GE(contrast(edge, 0xffffff), 3.0) << std::hex << edge;
    EXPECT_EQ(pixel(shot, static_cast<int>(box->min_x) - 3, y), 0xffffffu) << "the card around it";
  }
  const auto hint = item("meaning precedences");
  const auto card_edge = item("value precedences");
  ASSERT_TRUE(hint && card_edge);
  EXPECT_LE(hint->max_x, card_edge->max_x + 8.0f) << "the long hint ends inside its column";
}

// Every text the light theme draws, read from the screen: the top bar and the
// side panel with its search hits and its browser, a capability page from
// its top to its end, a refusal, a question's cards and the About window.
TEST_F(WindowScreenshot, EveryTextOfTheLightThemeReadsAgainstWhatLiesUnderIt) {
  start({std::nullopt, "light", std::nullopt});
  expect_texts_read(settle("light_home.png"), "the home page");
  app().search_text = "queue";
  expect_texts_read(settle("light_search.png"), "search hits");

  ASSERT_EQ(open_window(), "");
  start({"optimization/linear_program", "light", std::nullopt});
  // The page screen by screen, down to its end.
  for (int screen = 0; screen < 20; ++screen) {
    const Shot shot = settle("light_page_" + std::to_string(screen) + ".png");
    ASSERT_TRUE(app().cap_page()->result && app().cap_page()->result->solved);
    expect_texts_read(shot, "the linear program's page, screen " + std::to_string(screen));
    const float before = central_scroll();
    scroll_central_to(before + 600.0f);
    window_->draw(*app_);
    if (central_scroll() == before) break;
  }
  for (InputRow& in : app().cap_page()->page_data.inputs)
    if (in.symbol == "c") in.working_value = "3, x";
  start_job(app());
  scroll_central_to(0.0f);
  expect_texts_read(settle("light_refusal.png"), "a refusal");

  ASSERT_EQ(open_window(), "");
  start({std::nullopt, "light",
         "A workshop makes tables and chairs, earning $30 and $20 each. Each table needs 4 hours of carpentry and 2 "
         "hours of finishing. There are 60 carpentry hours and 40 finishing hours. Find the mix that maximises "
         "profit."});
  expect_texts_read(settle("light_read.png"), "a question's page");
  open_from_question(app(), "optimization", "assignment_max_profit");
  expect_texts_read(settle("light_another_reading.png"), "another reading");
  app().question_text = "kinetic energy of a 3 kg object";
  ask_question(app());
  expect_texts_read(settle("light_not_read.png"), "a question not read");

  app().about_open = true;
  expect_texts_read(settle("light_about.png"), "the About window", "About ");
}

// Closing the window while a worker computes: the runner returns only after
// the worker has ended, so nothing of the process is torn down under it. The
// worker runs on until the App is gone, so it is surely still running when
// the runner comes to wait for it.
class ClosingApp final : public WindowApp {
 public:
  ClosingApp(std::atomic<bool>& app_gone, std::atomic<bool>& finished) : app_gone_(app_gone), finished_(finished) {}
  ~ClosingApp() override {
    app_gone_ = true;
    app_gone_.notify_all();
  }
  void update(ImGuiContext*) override {
    if (frames_++ == 1) {
      spawn_detached([&app_gone = app_gone_, &finished = finished_] {
        app_gone.wait(false);
        finished = true;
      });
      glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
  }

 private:
  std::atomic<bool>& app_gone_;
  std::atomic<bool>& finished_;
  int frames_ = 0;
};

TEST(WindowClose, TheRunnerWaitsForRunningWorkers) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  std::atomic<bool> app_gone{false};
  std::atomic<bool> finished{false};
  WindowOptions options;
  options.title = "closing";
  const auto run = run_native(options, [&](ImGuiContext*, std::shared_ptr<WindowHandle>) {
    test_support::keep_loaded_libraries();
    return std::make_unique<ClosingApp>(app_gone, finished);
  });
  ASSERT_TRUE(run) << run.error();
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace tarnek
