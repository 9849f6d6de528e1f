#pragma once
// An App in a headless toolkit context of the window's size: frames are run
// without a window, input goes through the toolkit's input state (keys by
// the window backend's key numbers, the pointer, typed characters), and the
// named controls of each frame are recorded so that a test can click them.
#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <map>
#include <thread>

#include "desktop/app.h"
#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/page_ui.h"
#include "desktop/theme.h"
#include "desktop/worker.h"

namespace tarnek::test_support {

// The window backend's key numbers.
inline constexpr int kEnterKey = 257;
inline constexpr int kKeyPadEnterKey = 335;
inline constexpr int kTabKey = 258;
inline constexpr int kKKey = 75;
inline constexpr int kEscapeKey = 256;
inline constexpr int kDownKey = 264;
inline constexpr int kUpKey = 265;

class CountingWindow final : public WindowHandle {
 public:
  void request_repaint() override { ++repaints; }
  void request_next_frame() override { ++next_frames; }
  void request_frame_in(double seconds) override { timed.push_back(seconds); }
  std::atomic<int> repaints{0};
  std::atomic<int> next_frames{0};
  // The UI thread's requests of a frame at a time, in seconds from then.
  std::vector<double> timed;
};

class FakeTextures final : public TextureStore {
 public:
  std::uintptr_t upload(const std::string& name, const RgbaImage&) override {
    names.push_back(name);
    ++live;
    return ++last_id;
  }
  void release(std::uintptr_t) override { --live; }
  std::vector<std::string> names;
  int live = 0;
  std::uintptr_t last_id = 0;
};

// A gate that a fake worker step waits at while it is closed (set); the test
// opens it by clearing it. Workers wait for the gate's state, never for time.
class Gate {
 public:
  Gate& operator=(bool closed) {
    closed_ = closed;
    closed_.notify_all();
    return *this;
  }
  explicit operator bool() const { return closed_; }
  void pass() const { closed_.wait(true); }

 private:
  std::atomic<bool> closed_{false};
};

// While set, the fake figure builder waits: a job stays running until the
// test lets it finish.
inline Gate hold_jobs;
// While set, the fake rasteriser waits (a re-render stays running), and the
// number of figures it was asked to draw.
inline Gate hold_rasters;
inline std::atomic<int> rasterized{0};

// Figures for any solved answer: one drawn, one not.
inline std::vector<figures::Figure> two_figures(const Model&, std::string_view, const RequestInputs&,
                                                const std::optional<std::string>&, std::optional<std::uint64_t>,
                                                std::optional<double>, std::optional<figures::CachedFigureAnswer>) {
  hold_jobs.pass();
  return {{"first", "First", "<svg/>", "a caption"}, {"second", "Second", "", ""}};
}
inline std::shared_ptr<const RgbaImage> tiny_image(std::string_view svg, bool dark, float) {
  hold_rasters.pass();
  ++rasterized;
  if (svg.empty()) return nullptr;
  auto image = std::make_shared<RgbaImage>();
  image->width = 4;
  image->height = dark ? 3 : 2;
  image->pixels.assign(std::size_t{image->width} * image->height * 4, 200);
  return image;
}

// While set, the held solver waits before it solves: a job stays in the
// engine until the test lets it go. It counts the solves begun, and whether
// one began on the thread that draws (where waiting would freeze the frame,
// so it does not wait there).
inline Gate hold_solves;
inline std::atomic<int> solves{0};
inline std::atomic<bool> solved_on_ui_thread{false};
inline std::thread::id ui_thread;
inline ComputeOutput held_solve(const ModelEntry& entry, const CapPageData& page) {
  if (std::this_thread::get_id() == ui_thread) {
    solved_on_ui_thread = true;
  } else {
    ++solves;
    solves.notify_all();
    hold_solves.pass();
  }
  return compute_request(entry, page);
}

// A reader that keeps every question it is given and reads none.
inline std::vector<std::string> questions_read;
inline QuestionResult keeping_reader(std::string_view question) {
  questions_read.emplace_back(question);
  return NotRead{"Not read here.", {}};
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_thread = std::this_thread::get_id();
    solves = 0;
    solved_on_ui_thread = false;
    questions_read.clear();
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(shared_fonts());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1320.0f, 860.0f);
    io.KeyMap[ImGuiKey_Enter] = kEnterKey;
    io.KeyMap[ImGuiKey_KeyPadEnter] = kKeyPadEnterKey;
    io.KeyMap[ImGuiKey_Backspace] = 259;
    io.KeyMap[ImGuiKey_Tab] = 258;
    io.KeyMap[ImGuiKey_Escape] = kEscapeKey;
    io.KeyMap[ImGuiKey_DownArrow] = kDownKey;
    io.KeyMap[ImGuiKey_UpArrow] = kUpKey;
    rasterized = 0;
    window = std::make_shared<CountingWindow>();
    textures = std::make_shared<FakeTextures>();
    record_items_into(&items_);
  }
  void TearDown() override {
    hold_jobs = false;
    hold_rasters = false;
    hold_solves = false;
    record_items_into(nullptr);
    app.reset();
    wait_for_detached_workers();
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_ != context_ ? previous_ : nullptr);
  }

  // An App as the window builds it, with fake figures and the reader and
  // solver the test chose.
  void start(StartOptions options = {}) {
    apply_theme(options.theme_value != "light");
    app = std::make_unique<App>(new_app(options.theme_value != "light", window, textures));
    app->figures = {two_figures, tiny_image};
    app->read = reader;
    app->solve = solver;
    apply_start_options(*app, options);
  }

  // One frame; input set before it is seen by it. Key presses last one frame.
  void frame() {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    items_.clear();
    ImGui::NewFrame();
    app_update(*app);
    ImGui::Render();
    for (bool& down : io.KeysDown) down = false;
    io.KeyCtrl = false;
    io.KeyShift = false;
    io.MouseDown[0] = false;
  }

  // Waits for every running job, then takes their messages in.
  void settle() {
    wait_for_detached_workers();
    frame();
    frame();
  }

  void press(int key, bool ctrl = false, bool shift = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[key] = true;
    io.KeyCtrl = ctrl;
    io.KeyShift = shift;
    frame();
  }

  // The rectangle of a named control in the last frame.
  std::optional<ItemRect> item(const std::string& name) const {
    for (const auto& [n, rect] : items_)
      if (n == name) return rect;
    return std::nullopt;
  }

  // A click at the centre of a named control: the pointer moves there, the
  // button goes down for a frame and comes up in the next.
  void click(const std::string& name) {
    ImGuiIO& io = ImGui::GetIO();
    // Layout settles over the first frames of a page: move until the control
    // stays where the pointer is.
    for (int tries = 0; tries < 4; ++tries) {
      const auto rect = item(name);
      ASSERT_TRUE(rect) << name << " is not drawn";
      const ImVec2 centre((rect->min_x + rect->max_x) / 2.0f, (rect->min_y + rect->max_y) / 2.0f);
      if (tries > 0 && centre.x == io.MousePos.x && centre.y == io.MousePos.y) break;
      io.MousePos = centre;
      frame();
    }
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
  }

  // A click at a point of the window.
  void click_at(float x, float y) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    frame();
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
  }

  void type(const std::string& text) {
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
  }

  CapPage& page() {
    CapPage* p = app->cap_page();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  InputRow& input(const std::string& symbol) {
    for (InputRow& in : page().page_data.inputs)
      if (in.symbol == symbol) return in;
    ADD_FAILURE() << "no input " << symbol;
    return page().page_data.inputs.front();
  }

  std::unique_ptr<App> app;
  std::shared_ptr<CountingWindow> window;
  std::shared_ptr<FakeTextures> textures;
  QuestionReader reader = read_question;
  Solve solver = compute_request;

 private:
  // The program's fonts, baked once for every test: a context that lives for
  // the whole run holds them.
  static ImFontAtlas* shared_fonts() {
    // The holder stays reachable for the whole run (a leak checker sees it
    // kept, not lost).
    static ImGuiContext* const holder = [] {
      ImGuiContext* previous = ImGui::GetCurrentContext();
      ImGuiContext* context = ImGui::CreateContext();
      ImGui::SetCurrentContext(context);
      install_fonts(context);
      ImGui::SetCurrentContext(previous);
      return context;
    }();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(holder);
    ImFontAtlas* fonts = ImGui::GetIO().Fonts;
    ImGui::SetCurrentContext(previous);
    return fonts;
  }

  ImGuiContext* previous_ = nullptr;
  ImGuiContext* context_ = nullptr;
  std::vector<std::pair<std::string, ItemRect>> items_;
};

}  // namespace tarnek::test_support
