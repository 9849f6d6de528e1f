// A message pasted into the question box through the display's clipboard,
// in the program's window on a virtual display of its own: its line breaks
// and tabs reach the reader as written. Input goes through the window
// backend's own callbacks, as the display's events do. Skipped without a
// display.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>

#include <cstdlib>

#include "desktop/app.h"
#include "desktop/keep_libraries.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/worker.h"

namespace tarnek {
namespace {

std::vector<std::string> questions_read;
QuestionResult keeping_reader(std::string_view question) {
  questions_read.emplace_back(question);
  return NotRead{"Not read here.", {}};
}

class QuestionPaste : public ::testing::Test {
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
    test_support::keep_loaded_libraries();
    glfw_ = glfwGetCurrentContext();
    ASSERT_NE(glfw_, nullptr);
    record_items_into(&items_);
    app_ = std::make_unique<DesktopApp>(build_app(window_->context(), window_->handle(), opengl_texture_store(), {}));
    app_->app().read = keeping_reader;
    questions_read.clear();
  }
  void TearDown() override {
    record_items_into(nullptr);
    app_.reset();
    wait_for_detached_workers();
    window_.reset();
  }

  void draw() {
    items_.clear();
    window_->draw(*app_);
  }
  std::optional<ItemRect> item(std::string_view name) const {
    for (const auto& [n, rect] : items_)
      if (n == name) return rect;
    return std::nullopt;
  }
  // The pointer moved onto a control and its button pressed for a frame.
  void click(std::string_view name) {
    const auto rect = item(name);
    ASSERT_TRUE(rect) << name << " is not drawn";
    glfwSetCursorPos(glfw_, (rect->min_x + rect->max_x) / 2.0, (rect->min_y + rect->max_y) / 2.0);
    ImGui_ImplGlfw_CursorEnterCallback(glfw_, GLFW_TRUE);
    ImGui_ImplGlfw_MouseButtonCallback(glfw_, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    draw();
    ImGui_ImplGlfw_MouseButtonCallback(glfw_, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    draw();
  }
  // A key, with Control held when asked, down for a frame and let go.
  void key(int code, bool control = false) {
    if (control) ImGui_ImplGlfw_KeyCallback(glfw_, GLFW_KEY_LEFT_CONTROL, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    ImGui_ImplGlfw_KeyCallback(glfw_, code, 0, GLFW_PRESS, control ? GLFW_MOD_CONTROL : 0);
    draw();
    ImGui_ImplGlfw_KeyCallback(glfw_, code, 0, GLFW_RELEASE, control ? GLFW_MOD_CONTROL : 0);
    if (control) ImGui_ImplGlfw_KeyCallback(glfw_, GLFW_KEY_LEFT_CONTROL, 0, GLFW_RELEASE, 0);
    draw();
  }

  std::unique_ptr<NativeWindow> window_;
  std::unique_ptr<DesktopApp> app_;
  GLFWwindow* glfw_ = nullptr;
  std::vector<std::pair<std::string, ItemRect>> items_;
};

TEST_F(QuestionPaste, APastedMessageReachesTheReaderWithItsLinesAndTabs) {
  // A line break as another system writes it (CR LF) is one line break.
  const std::string pasted =
      "Yearly need: 7,200 crates\r\nSetup cost: 950\nVendor\tprice\trating\nDelta\t4.1\t9\nOmega\t3.9\t7";
  const std::string read =
      "Yearly need: 7,200 crates\nSetup cost: 950\nVendor\tprice\trating\nDelta\t4.1\t9\nOmega\t3.9\t7";
  glfwSetClipboardString(glfw_, pasted.c_str());
  ASSERT_STREQ(glfwGetClipboardString(glfw_), pasted.c_str());
  draw();
  draw();
  click("question box");
  key(GLFW_KEY_V, true);
  EXPECT_EQ(app_->app().question_text, read);
  EXPECT_TRUE(questions_read.empty()) << "pasting asks nothing";
  key(GLFW_KEY_ENTER);
  EXPECT_EQ(questions_read, std::vector<std::string>{read});
  EXPECT_EQ(app_->app().question_text, read);
}

}  // namespace
}  // namespace tarnek
