// A visual check: formulas covering every node kind drawn in a real window
// and saved as a PNG for a person to look at (under the build directory, or
// TARNEK_SCREENSHOT_DIR). Runs where a display can be opened (ctest runs it
// under xvfb-run) and is skipped elsewhere.
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <stb/stb_image_write.h>

#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/keep_libraries.h"
#include "desktop/math_check.h"
#include "desktop/math_layout.h"
#include "desktop/math_widgets.h"
#include "json/json.h"
#include "model/description.h"

namespace tarnek {
namespace {

// One entry of the page. The tree is JSON text in which a node is an array that starts with its
// kind, so ["f",["i","D"],["i","Q"]] is a node of kind f with two child nodes.
struct Sample {
  const char* caption;
  const char* tree;
  // Selects the drawing call: true sends the tree to condition_formula_ui, false to
  // formula_block_ui.
  bool condition = false;
  // Read only on the formula_block_ui path, so it has no effect on an entry with condition set.
  bool narrow = false;
};

// Textbook formulas of the model's kind, together using every node kind.
const Sample
    kSamples
        [] =
            {
                {"root, star superscript",
                 R"j(["g",[["^",["i","Q"],["r","*"]],["o","="],["q",["f",["g",[["n","2"],["i","D"],["i","K"]]],["i","h"]]]]])j"},
                {"large operators with limits, subscripts",
                 R"j(["g",[["L","max",["i","x"],null],["s",0.17],["i","z"],["o","="],["L","∑",["g",[["i","j"],["o","="],["n","1"]]],["i","n"]],["_",["i","c"],["i","j"]],["s",0.17],["_",["i","x"],["i","j"]],["s",1.0],["r","s.t."],["s",0.28],["L","∏",["i","i"],null],["_",["i","a"],["g",[["i","i"],["i","j"]]]],["o","≤"],["_",["i","b"],["i","i"]]]])j"},
                {"integral, fences, primes",
                 R"j(["g",[["^",["i","f"],["r","′"]],["d","(",")",["i","x"]],["o","="],["L","∫",["n","0"],["i","T"]],["^",["i","e"],["g",[["o","−"],["i","λ"],["i","t"]]]],["s",0.17],["i","d"],["i","t"]]])j"},
                {"second derivative prime with power, scripts on sum",
                 R"j(["g",[["^",["i","f"],["g",[["r","″"],["n","2"]]]],["d","(",")",["_",["i","x"],["n","0"]]],["o","+"],["^_",["L","∑",null,null],["g",[["i","k"],["o","="],["n","0"]]],["i","∞"]],["f",["^",["i","ρ"],["i","k"]],["r","k!"]],["o","≥"],["n","0"]]])j"},
                {"tall fences, ceiling, binomial",
                 R"j(["g",[["i","P"],["o","="],["d","(",")",["f",["i","λ"],["g",[["i","c"],["i","μ"]]]]],["o","·"],["d","⌈","⌉",["f",["i","n"],["n","2"]]],["o","+"],["d","(",")",["f",["i","n"],["i","k"],0]],["o","−"],["d","[","]",["f",["n","1"],["g",[["n","1"],["o","−"],["i","ρ"]]]]]]])j"},
                {"accents",
                 R"j(["g",[["a","bar",["i","x"]],["p",","],["a","hat",["i","p"]],["p",","],["a","vec",["i","v"]],["p",","],["a","dot",["i","x"]],["p",","],["a","ddot",["i","y"]],["p",","],["a","ring",["i","A"]],["p",","],["a","tilde",["i","x"]],["p",","],["a","bar",["g",[["i","x"],["i","y"]]]]]])j"},
                {"matrices and bars",
                 R"j(["g",[["i","A"],["o","="],["m",[[["n","1"],["n","2"]],[["n","3"],["g",[["o","−"],["n","4"]]]]],"[","]"],["s",0.5],["m",[[["_",["i","a"],["n","11"]],["_",["i","a"],["n","12"]]],[["_",["i","a"],["n","21"]],["_",["i","a"],["n","22"]]]],"(",")"],["s",0.5],["d","|","|",["m",[[["i","a"],["i","b"]],[["i","c"],["i","d"]]],"","",""]],["s",0.5],["d","‖","‖",["f",["i","x"],["n","2"]]],["s",0.5],["d","⟨","⟩",["f",["i","u"],["i","v"]]]]])j"},
                {"cases with braces and prose, root with index",
                 R"j(["g",[["i","y"],["o","="],["d","{","",["m",[[["n","1"],["g",[["t","if "],["i","x"],["o",">"],["n","0"]]]],[["n","0"],["t","otherwise"]]],"","","l"]],["s",1.0],["q",["i","x"],["n","3"]],["o","="],["q",["f",["i","a"],["i","b"]],["n","4"]]]])j"},
                {"long formula broken into lines", R"j(["g",[["_",["i","T"],["i","c"]],["o","="],["f",["g",[["i","D"],["i","K"]]],["i","Q"]],["o","+"],["f",["g",[["i","h"],["i","Q"]]],["n","2"]],["s",1.0],["i","Q"],["o","="],["q",["f",["g",[["n","2"],["i","D"],["i","K"]]],["i","h"]]],["s",1.0],["_",["i","N"],["i","o"]],["o","="],["f",["i","D"],["i","Q"]],["s",1.0],["i","T"],["o","="],["f",["i","Q"],["i","D"]],["s",1.0],["_",["i","R"],["i","p"]],["o","="],["i","d"],["i","L"],["o","+"],["i","z"],["s",0.17],["_",["i","σ"],["i","L"]]]])j",
                 false, true},
                {"condition",
                 R"j(["g",[["n","0"],["o","<"],["i","α"],["o","<"],["n","1"],["p",","],["i","ρ"],["o","="],["f",["i","λ"],["g",[["i","c"],["i","μ"]]]],["o","<"],["n","1"]]])j",
                 true},
                {"condition",
                 R"j(["g",[["_",["i","x"],["i","j"]],["o","∈"],["r","{"],["n","0"],["p",","],["n","1"],["r","}"],["s",0.28],["r","for all"],["s",0.28],["i","j"],["p",";"],["_",["r","min"],["i","i"]],["s",0.17],["_",["i","s"],["i","i"]],["o","≥"],["n","0"]]])j",
                 true},
};

// Text that does not parse gives a default JsonValue rather than an error here, so a typing
// mistake in a sample has to show up in the checks made on the returned tree.
JsonValue tree_of(const char* text) {
  auto v = parse_json(text);
  return v ? *v : JsonValue();
}

// Every text run of a box draws each of its characters from a real glyph.
void expect_all_glyphs_present(const MathBox& box, const std::string& caption) {
  // The items are variants, and those that hold something other than Glyphs have no characters to
  // look up, so they are passed over.
  for (const MathItem& item : box.items) {
    const auto* g = std::get_if<Glyphs>(&item);
    if (g == nullptr) continue;
    // A fatal assertion returns from this helper alone: the rest of this box goes unchecked, while
    // the caller carries on with the next sample.
    ASSERT_NE(g->text->font, nullptr) << caption;
    const std::string& t = g->text->text;
    const char* p = t.c_str();
    while (*p != '\0') {
      unsigned int c = 0;
      // The decoder returns the number of bytes it consumed, so p moves by whole characters: for
      // "∑" it advances by 3 and c becomes U+2211. The null end pointer makes it rely on the
      // terminating zero of c_str().
      p += ImTextCharFromUtf8(&c, p, nullptr);
      // The plain lookup would hand back the fallback glyph for a missing character and hide the
      // gap; this one returns null.
      EXPECT_NE(g->text->font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
          << caption << ": U+" << std::hex << c << " in \"" << t << "\"";
    }
  }
}

// An unset variable and an empty one are treated alike and give a bare file name, which lands in
// the current directory. With "/tmp/out" the result is "/tmp/out/formula_screenshot.png". The
// directory is not created here, so it must exist already.
std::string screenshot_path() {
  const char* dir = std::getenv("TARNEK_SCREENSHOT_DIR");
  std::string path = dir != nullptr && *dir != '\0' ? std::string(dir) + "/" : std::string();
  return path + "formula_screenshot.png";
}

TEST(FormulaScreenshot, RendersEveryNodeKindInAWindow) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  // GLFW cleans up after its own failed initialisation, so no glfwTerminate is needed on this
  // path, unlike the one below where the window fails.
  if (glfwInit() != GLFW_TRUE) GTEST_SKIP() << "the display cannot be opened";
  // Hints affect windows created after them, so they must come before glfwCreateWindow. The 3.3
  // core profile matches the "#version 330" given to the renderer backend.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  const int width = 1000;
  const int height = 1180;
  GLFWwindow* window = glfwCreateWindow(width, height, "formulas", nullptr, nullptr);
  if (window == nullptr) {
    glfwTerminate();
    GTEST_SKIP() << "no OpenGL 3.3 window";
  }
  // The renderer backend and the direct gl calls below work on the current context, so this must
  // come before both.
  glfwMakeContextCurrent(window);
  test_support::keep_loaded_libraries();

  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = ImGui::CreateContext();
  // CreateContext leaves an already current context in place, so the new one has to be selected
  // explicitly.
  ImGui::SetCurrentContext(context);
  // Without a settings file, no window layout from an earlier run can change the picture, and none
  // is written.
  ImGui::GetIO().IniFilename = nullptr;
  install_fonts(context);
  ImGui::StyleColorsLight();
  // The false leaves GLFW's input callbacks uninstalled; the page needs no keyboard or mouse
  // events.
  ImGui_ImplGlfw_InitForOpenGL(window, false);
  ImGui_ImplOpenGL3_Init("#version 330");

  std::vector<JsonValue> trees;
  // Trees are pushed in the order of kSamples, and later loops rely on this by using one index for
  // both.
  for (const Sample& s : kSamples) {
    trees.push_back(tree_of(s.tree));
    ASSERT_EQ(math_to_text(trees.back()), std::nullopt) << s.caption;
  }
  CapData fallback;
  // Only eq is filled in and math keeps its default, so this block is drawn from text pieces
  // instead of a tree.
  fallback.eq = {{"Q", 0}, {"BE", 2}, {" = F/(p − v), x", 0}, {"2", 1}, {" + y", 0}};
  const ImU32 ink = IM_COL32(0x1d, 0x1b, 0x26, 0xff);
  const ImU32 accent = IM_COL32(0xe0, 0x30, 0x6f, 0xff);

  int fb_w = 0;
  int fb_h = 0;
  // ImGui takes some sizes from the frame before, so two frames run first to let the layout
  // settle, and the third (frame == 2) is the one saved.
  for (int frame = 0; frame < 3; ++frame) {
    glfwPollEvents();
    // Both backends go before ImGui::NewFrame, because the GLFW one supplies the display size and
    // the time step that it reads. The window size set below uses that same display size.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0xff, 0xff, 0xff, 0xff));
    ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    for (std::size_t i = 0; i < trees.size(); ++i) {
      {
        // The extra braces end the caption font before the formula is drawn.
        ScopedFont caption(kBoldFamily, 11.5f);
        ImGui::TextDisabled("%s", kSamples[i].caption);
      }
      if (kSamples[i].condition) {
        condition_formula_ui(ink, accent, &trees[i], JsonValue());
      } else {
        CapData cap;
        cap.math = trees[i];
        // EndChild has to be called whatever BeginChild returns, which is why its result is not
        // tested.
        if (kSamples[i].narrow) {
          // A narrow column, so that the formula breaks into lines.
          ImGui::BeginChild("narrow", ImVec2(520.0f, 150.0f), true);
          formula_block_ui(cap, ink);
          ImGui::EndChild();
        } else {
          formula_block_ui(cap, ink);
        }
      }
    }
    {
      ScopedFont caption(kBoldFamily, 11.5f);
      ImGui::TextDisabled("plain-text fallback, condition without a tree");
    }
    formula_block_ui(fallback, ink);
    condition_formula_ui(ink, accent, nullptr, JsonValue::string("lo < hi and 0 ≤ p ≤ 1"));
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::Render();
    // The framebuffer can be larger than the window on a scaled display: at a factor of 2, 1000 by
    // 1180 becomes 2000 by 2360. The viewport, buffers and PNG therefore use these sizes and not
    // width and height.
    glfwGetFramebufferSize(window, &fb_w, &fb_h);
    glViewport(0, 0, fb_w, fb_h);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The pixels are read before glfwSwapBuffers, since the back buffer's content is undefined
    // after a swap.
    if (frame == 2) {
      std::vector<unsigned char> pixels(static_cast<std::size_t>(fb_w) * fb_h * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, fb_w, fb_h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      // The framebuffer's first row is the bottom one.
      std::vector<unsigned char> flipped(pixels.size());
      const std::size_t row = static_cast<std::size_t>(fb_w) * 4;
      // With 1180 rows of 4000 bytes, output row 0 is copied from row 1179, at byte 4716000.
      for (int y = 0; y < fb_h; ++y) std::copy_n(pixels.data() + (fb_h - 1 - y) * row, row, flipped.data() + y * row);
      std::size_t inked = 0;
      // Looks at the red byte of each pixel. The ink's red is 0x1d (29) and counts; the white
      // background (255) and the accent (0xe0, 224) do not. The minimum of 5000 therefore catches
      // a page that came out blank.
      for (std::size_t p = 0; p < flipped.size(); p += 4) inked += flipped[p] < 128 ? 1 : 0;
      EXPECT_GT(inked, 5000u);
      const std::string path = screenshot_path();
      EXPECT_NE(stbi_write_png(path.c_str(), fb_w, fb_h, 4, flipped.data(), static_cast<int>(row)), 0) << path;
    }
    glfwSwapBuffers(window);
  }

  // Headless checks on the same fonts: no text run falls back to the
  // missing-glyph box.
  const MathContext ctx{ImGui::GetIO().Fonts, ink, ink};
  // Has to run before the context is destroyed, because the layout uses the font atlas that ctx
  // points to.
  for (std::size_t i = 0; i < trees.size(); ++i)
    expect_all_glyphs_present(layout_math(ctx, trees[i], MathStyle{21.0f, 21.0f, true}), kSamples[i].caption);

  // Teardown runs in reverse: the backends need both the ImGui and the OpenGL context to release
  // their objects, so the window goes after them and GLFW last.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext(context);
  ImGui::SetCurrentContext(previous);
  glfwDestroyWindow(window);
  glfwTerminate();
}

}  // namespace
}  // namespace tarnek
