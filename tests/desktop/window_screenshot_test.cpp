// The program's window on a virtual display: the home page, the linear
// program page opened from the command line and answered, and a refused
// input, each saved as a PNG under the build directory (or
// TARNEK_SCREENSHOT_DIR) for a person to look at. Skipped without a display.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "desktop/app.h"
#include "desktop/names.h"
#include "desktop/worker.h"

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
};

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    WindowOptions options;
    options.title = window_title();
    options.app_id = program_name();
    auto opened = NativeWindow::open(options);
    if (!opened) GTEST_SKIP() << "no window: " << opened.error();
    window_ = std::move(*opened);
  }
  void TearDown() override {
    app_.reset();
    wait_for_detached_workers();
    window_.reset();
  }

  void start(StartOptions options) {
    app_ =
        std::make_unique<DesktopApp>(build_app(window_->context(), window_->handle(), opengl_texture_store(), options));
  }
  App& app() { return app_->app(); }

  // Draws frames until the page's computation has arrived (or a time limit),
  // then a few more so that the layout settles, and keeps the last frame.
  Shot settle(const std::string& name) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frames = 0; frames < 4 || computing(); ++frames) {
      window_->draw(*app_);
      if (std::chrono::steady_clock::now() > limit) break;
      if (computing()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 3; ++i) window_->draw(*app_);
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

  std::unique_ptr<NativeWindow> window_;
  std::unique_ptr<DesktopApp> app_;
};

TEST_F(WindowScreenshot, TheHomePageShowsTheModelOverview) {
  start({std::nullopt, "light", std::nullopt});
  const Shot shot = settle("window_home.png");
  EXPECT_EQ(shot.width, 1320);
  EXPECT_EQ(shot.height, 860);
  EXPECT_GT(shot.share(0xf5f4f8), 0.2);    // the light central background
  EXPECT_GT(shot.share(0xffffff), 0.1);    // its cards
  EXPECT_TRUE(shot.has_colour(0xe0306f));  // capability links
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
  EXPECT_EQ(page.result->outcome, "INVALID_INPUT");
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

// Closing the window while a worker computes: the runner returns only after
// the worker has ended, so nothing of the process is torn down under it.
class ClosingApp final : public WindowApp {
 public:
  explicit ClosingApp(std::atomic<bool>& finished) : finished_(finished) {}
  void update(ImGuiContext*) override {
    if (frames_++ == 1) {
      spawn_detached([&finished = finished_] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        finished = true;
      });
      glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
  }

 private:
  std::atomic<bool>& finished_;
  int frames_ = 0;
};

TEST(WindowClose, TheRunnerWaitsForRunningWorkers) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  std::atomic<bool> finished{false};
  WindowOptions options;
  options.title = "closing";
  const auto run = run_native(
      options, [&](ImGuiContext*, std::shared_ptr<WindowHandle>) { return std::make_unique<ClosingApp>(finished); });
  ASSERT_TRUE(run) << run.error();
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace tarnek
