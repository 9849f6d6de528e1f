// Formula layout runs every frame for every formula on the page, and the
// font atlas is built when a window or the self-test starts.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "desktop/fonts.h"
#include "desktop/math_layout.h"
#include "json/json.h"

namespace tarnek {
namespace {

// A display formula with fractions, roots, scripts, limits, fences and a matrix.
constexpr const char* kTree =
    R"j(["g",[["_",["i","T"],["i","c"]],["o","="],["f",["g",[["i","D"],["i","K"]]],["i","Q"]],["o","+"],["f",["g",[["i","h"],["i","Q"]]],["n","2"]],["s",1.0],["^",["i","Q"],["r","*"]],["o","="],["q",["f",["g",[["n","2"],["i","D"],["i","K"]]],["i","h"]]],["s",1.0],["L","∑",["g",[["i","j"],["o","="],["n","1"]]],["i","n"]],["_",["i","c"],["i","j"]],["d","(",")",["f",["i","λ"],["g",[["i","c"],["i","μ"]]]]],["m",[[["n","1"],["n","2"]],[["n","3"],["n","4"]]],"[","]"]]])j";

struct Context {
  Context() {
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
  }
  ~Context() {
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
  }
  ImGuiContext* previous;
  ImGuiContext* context;
};

void BM_InstallFonts(benchmark::State& state) {
  Context c;
  for (auto _ : state) install_fonts(c.context);
}
BENCHMARK(BM_InstallFonts)->Unit(benchmark::kMillisecond);

void BM_LayoutDisplayFormula(benchmark::State& state) {
  Context c;
  install_fonts(c.context);
  const JsonValue tree = *parse_json(kTree);
  const MathContext ctx{ImGui::GetIO().Fonts, 0xffffffffu, 0xffffffffu};
  for (auto _ : state) {
    MathBox box = layout_math(ctx, tree, MathStyle{21.0f, 21.0f, true});
    benchmark::DoNotOptimize(box.width);
  }
}
BENCHMARK(BM_LayoutDisplayFormula)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnek
