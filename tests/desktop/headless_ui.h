#pragma once
// A toolkit context without a window, with the program's fonts installed:
// formulas are laid out and measured exactly as in the window.
#include <gtest/gtest.h>
#include <imgui.h>

#include "desktop/fonts.h"

namespace tarnek::test_support {

class HeadlessUi {
 public:
  HeadlessUi() {
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(1600.0f, 1200.0f);
    install_fonts(context_);
  }
  ~HeadlessUi() {
    ImGui::DestroyContext(context_);
    if (previous_ != context_) ImGui::SetCurrentContext(previous_);
  }
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  void make_current() { ImGui::SetCurrentContext(context_); }
  const ImFontAtlas* fonts() const { return context_ != nullptr ? atlas() : nullptr; }

  // A frame with one window whose content area is `width` wide.
  void begin_frame(float width) {
    make_current();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width + 2.0f * ImGui::GetStyle().WindowPadding.x, 1000.0f));
    ImGui::Begin("test", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
  }
  void end_frame() {
    ImGui::End();
    ImGui::EndFrame();
  }

 private:
  const ImFontAtlas* atlas() const {
    ImGuiContext* current = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    const ImFontAtlas* a = ImGui::GetIO().Fonts;
    ImGui::SetCurrentContext(current);
    return a;
  }

  ImGuiContext* previous_ = nullptr;
  ImGuiContext* context_ = nullptr;
};

// A test suite that shares one headless context; each test makes it current.
class HeadlessUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui_ = new HeadlessUi; }
  static void TearDownTestSuite() {
    delete ui_;
    ui_ = nullptr;
  }
  void SetUp() override { ui_->make_current(); }
  static inline HeadlessUi* ui_ = nullptr;
};

}  // namespace tarnek::test_support
