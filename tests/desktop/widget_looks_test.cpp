// What the window's widgets look like beyond the toolkit's style: colour
// pairs that must read in both themes, fields that stand out from their card,
// widgets that change with their state, pop-up shadows, a blinking text
// cursor, and names too long for their room.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>

#include "desktop/app_fixture.h"
#include "desktop/headless_ui.h"
#include "desktop/names.h"
#include "desktop/theme.h"
#include "figures/colour.h"
#include "json/utf8.h"

namespace tarnek {
namespace {

using test_support::AppTest;

// The contrast of two colours in the toolkit's packed form (red in the low
// byte), as the figures measure it.
double contrast(std::uint32_t a, std::uint32_t b) {
  // The alpha byte is dropped, so a see-through colour has to go through over() first. 0xff2211cc
  // reads as red 204, green 17, blue 34.
  const auto rgb_of = [](std::uint32_t packed) {
    return figures::Rgb{double(packed & 0xffu), double((packed >> 8) & 0xffu), double((packed >> 16) & 0xffu)};
  };
  return figures::contrast_ratio(rgb_of(a), rgb_of(b));
}

// A straight colour at its alpha over an opaque background, as drawn.
std::uint32_t over(std::uint32_t straight, std::uint32_t background) {
  // In a straight colour the channels are not yet multiplied by alpha, so that happens here.
  // Half-white 0x80ffffff over black gives 255 * 128/255 = 128 per channel, which is 0xff808080.
  const double a = (straight >> 24) / 255.0;
  std::uint32_t out = 0xff000000u;
  for (int channel = 0; channel < 3; ++channel) {
    const double fg = (straight >> (8 * channel)) & 0xffu;
    const double bg = (background >> (8 * channel)) & 0xffu;
    out |= static_cast<std::uint32_t>(std::lround(fg * a + bg * (1.0 - a))) << (8 * channel);
  }
  return out;
}

// Text needs 4.5:1 against what lies under it, large text (bold from about
// 18.7 px) and the edges of controls 3:1.
constexpr double kText = 4.5;
constexpr double kLarge = 3.0;
constexpr double kEdge = 3.0;

TEST(WindowColours, EveryPairReadsInBothThemes) {
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const Palette& p = palette_for(dark);
    const ThemeExtras& x = theme_extras(dark);
    // The tint is see-through and contrast() ignores alpha, so it is first mixed with the panel it
    // lies on. straight_colour undoes the premultiplying, as over() multiplies by alpha itself.
    const std::uint32_t selection = over(straight_colour(premultiplied_tint(p.accent, dark ? 0.45f : 0.25f)), p.panel_fill);
    // The button's resting fill is written out here and not read from the palette, so a change of
    // it in the theme has to be repeated here.
    const std::uint32_t button = dark ? rgb(0x3c3c3c) : rgb(0xe6e6e6);
    struct Pair {
      const char* what;
      std::uint32_t fore, back;
      double least;
    };
    const Pair pairs[] = {
        {"text on a card", p.text, p.card_fill, kText},
        {"text on a panel", p.text, p.panel_fill, kText},
        {"text on the background", p.text, p.background, kText},
        {"text in a field or value row", p.text, p.inset_fill, kText},
        {"hints and secondary text on a card", p.muted, p.card_fill, kText},
        {"secondary text on a panel", p.muted, p.panel_fill, kText},
        {"secondary text on the background", p.muted, p.background, kText},
        {"a field's hint inside it", p.muted, p.inset_fill, kText},
        {"a refusal on a card", p.error, p.card_fill, kText},
        {"the brand on the top panel", p.accent, p.panel_fill, kLarge},
        {"the About title in its window", p.accent, p.card_fill, kLarge},
        {"a button's label", p.text, button, kText},
        {"a hovered button's label", x.hovered.text, x.hovered.fill, kText},
        {"a pressed button's label", x.active.text, x.active.fill, kText},
        {"the selected capability's name", p.text, selection, kText},
        {"a field's edge on a card", x.field_edge, p.card_fill, kEdge},
        {"a field's edge on a panel", x.field_edge, p.panel_fill, kEdge},
        {"a hovered widget's edge on a card", x.hovered.stroke, p.card_fill, kEdge},
        {"a focused field's edge on a card", x.active.stroke, p.card_fill, kEdge},
        {"a hovered widget's edge on a panel", x.hovered.stroke, p.panel_fill, kEdge},
    };
    for (const Pair& pair : pairs) EXPECT_GE(contrast(pair.fore, pair.back), pair.least) << pair.what;
  }
  // The measure itself: black on white is 21:1, a colour on itself 1:1.
  EXPECT_NEAR(contrast(rgb(0x000000), rgb(0xffffff)), 21.0, 1e-9);
  EXPECT_NEAR(contrast(rgb(0x777777), rgb(0x777777)), 1.0, 1e-9);
  // This grey on white lies just above the 4.5 text limit, so the measure is checked right where
  // the limit decides.
  EXPECT_NEAR(contrast(rgb(0x767676), rgb(0xffffff)), 4.54, 0.01);
}

// ---- Widgets as the window draws them ----

class WidgetLooks : public AppTest {
 protected:
  // The active window whose name starts with `prefix`.
  static const ImGuiWindow* window_named(std::string_view prefix) {
    // The toolkit keeps windows of earlier frames in this list, and Active leaves only those in
    // use now. A prefix is enough because the toolkit appends numbers or ids to some names. The
    // first match is returned, or null.
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string_view(w->Name).starts_with(prefix)) return w;
    return nullptr;
  }
  // The extent of the opaque vertices of a colour in a window's draw list.
  static std::optional<ImRect> extent_of(const ImGuiWindow* window, std::uint32_t colour) {
    // A missing window counts as the colour not found, so callers can pass window_named() straight
    // in. Colours must match in every bit, alpha included, which leaves out the transparent fringe
    // the toolkit adds to smooth edges.
    if (window == nullptr) return std::nullopt;
    std::optional<ImRect> out;
    for (const ImDrawVert& v : window->DrawList->VtxBuffer) {
      if (v.col != colour) continue;
      if (!out)
        out = ImRect(v.pos, v.pos);
      else
        out->Add(v.pos);
    }
    return out;
  }
  // A new pointer position is taken up by the next frame; the second one draws with the hover
  // already known. A failed check here ends only this helper, not the test that called it.
  void hover(const std::string& name) {
    const auto rect = item(name);
    ASSERT_TRUE(rect) << name;
    ImGui::GetIO().MousePos = ImVec2((rect->min_x + rect->max_x) / 2.0f, (rect->min_y + rect->max_y) / 2.0f);
    frame();
    frame();
  }
  // The tooltip's window can be there without having drawn anything, so its vertices are asked for
  // as well.
  static bool tooltip_shown() {
    const ImGuiWindow* tip = window_named("##Tooltip");
    return tip != nullptr && tip->DrawList->VtxBuffer.Size > 0;
  }
};

TEST_F(WidgetLooks, FieldsAtRestStandOutAndGrowWithTheirStateStroke) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    start({std::nullopt, dark ? "dark" : "light", std::nullopt});
    // A focused or hovered box has another edge colour, so focus is dropped and the pointer is put
    // outside the window to get the look at rest.
    ImGui::ClearActiveID();
    ImGui::GetIO().MousePos = ImVec2(-100.0f, -100.0f);
    frame();
    frame();
    const ThemeExtras& x = theme_extras(dark);
    const auto box = item("search box");
    ASSERT_TRUE(box);
    const auto edge = extent_of(window_named("side-panel"), x.field_edge);
    ASSERT_TRUE(edge) << "the search box's edge";
    EXPECT_NEAR(edge->Min.x, box->min_x, 1.5f);
    EXPECT_NEAR(edge->Max.x, box->max_x, 1.5f);
    EXPECT_TRUE(extent_of(window_named("top-panel"), x.field_edge)) << "the question box's edge";

    hover("search box");
    const auto hovered = extent_of(window_named("side-panel"), x.hovered.stroke);
    ASSERT_TRUE(hovered);
    // Together with the next check: for a box starting at x = 100 the hovered edge must start
    // between 97.5 and 100, so it has grown outwards, but by no more than a thin line.
    EXPECT_LT(hovered->Min.x, box->min_x) << "a pixel out";
    EXPECT_GT(hovered->Min.x, box->min_x - 2.5f);
    EXPECT_GT(hovered->Max.y, box->max_y);
    EXPECT_FALSE(extent_of(window_named("side-panel"), x.field_edge)) << "the rest edge gives way";

    click("search box");
    EXPECT_TRUE(text_box_focused());
    EXPECT_TRUE(extent_of(window_named("side-panel"), x.active.stroke)) << "focused";
    settle();
  }
}

TEST_F(WidgetLooks, ButtonsTakeTheirHoveredAndPressedLook) {
  start({std::nullopt, "dark", std::nullopt});
  frame();
  const ThemeExtras& x = theme_extras(true);
  const auto about = item("About");
  ASSERT_TRUE(about);
  EXPECT_FALSE(extent_of(window_named("top-panel"), x.hovered.stroke));
  hover("About");
  const auto stroke = extent_of(window_named("top-panel"), x.hovered.stroke);
  ASSERT_TRUE(stroke);
  EXPECT_LT(stroke->Min.x, about->min_x);
  EXPECT_GT(stroke->Max.x, about->max_x);
  EXPECT_TRUE(extent_of(window_named("top-panel"), x.hovered.text)) << "the label in the hovered colour";
  // Held down: the pressed look.
  ImGui::GetIO().MouseDown[0] = true;
  // One frame is run by hand with the button still down, so that the pressed look can be read from
  // its draw list before the release.
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  app_update(*app);
  ImGui::Render();
  EXPECT_TRUE(extent_of(window_named("top-panel"), x.active.stroke));
  io.MouseDown[0] = false;
  frame();
  EXPECT_TRUE(app->about_open);
}

TEST_F(WidgetLooks, ADropDownListAndAHoverTextCastAShadow) {
  start({"optimization/linear_program", "light", std::nullopt});
  settle();
  // The combo's name holds the input's position and symbol: if "sense" were the fourth input, its
  // index would be 3 and the name "combo ##input-3-sense".
  std::size_t index = 0;
  for (; index < page().page_data.inputs.size(); ++index)
    if (page().page_data.inputs[index].symbol == "sense") break;
  click("combo ##input-" + std::to_string(index) + "-sense");
  frame();
  const ImGuiWindow* list = window_named("##Combo");
  ASSERT_NE(list, nullptr);
  bool shadow_right = false;
  bool shadow_below = false;
  // A shadow shows as black vertices with some alpha outside the list's own rectangle: 0x40000000
  // counts, while 0x00000000 and any other colour do not.
  for (const ImDrawVert& v : list->DrawList->VtxBuffer) {
    if ((v.col & 0x00ffffffu) != 0 || (v.col >> 24) == 0) continue;
    shadow_right = shadow_right || v.pos.x > list->Pos.x + list->Size.x;
    shadow_below = shadow_below || v.pos.y > list->Pos.y + list->Size.y;
  }
  EXPECT_TRUE(shadow_right);
  EXPECT_TRUE(shadow_below);
  EXPECT_TRUE(extent_of(window_named("central-panel/"), theme_extras(false).open.stroke)) << "the open box's edge";
}

TEST_F(WidgetLooks, TheFocusedBoxsCursorBlinksHalfASecondOnAndOff) {
  start({"optimization/eoq", "dark", std::nullopt});
  settle();
  app->focus_input = "D";
  frame();
  frame();
  ASSERT_TRUE(text_box_focused());
  type("5");  // an edit: no selection, and the blink starts afresh
  const auto box = item("value D");
  ASSERT_TRUE(box);
  // Two pixels are taken off each side to keep the vertices of the box's edge out of the count.
  const ImRect inside(ImVec2(box->min_x + 2.0f, box->min_y + 2.0f), ImVec2(box->max_x - 2.0f, box->max_y - 2.0f));
  // The cursor is a line inside the box: frames that draw it have more
  // vertices there.
  std::vector<int> counts;
  // Half a second is 30 frames at 60 a second, so 200 frames cover more than three seconds, enough
  // for the four runs asked for below.
  for (int i = 0; i < 200; ++i) {
    frame();
    int n = 0;
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string_view(w->Name).starts_with("central-panel"))
        for (const ImDrawVert& v : w->DrawList->VtxBuffer) n += inside.Contains(v.pos);
    counts.push_back(n);
  }
  // The cursor adds vertices, so the highest count marks a frame that shows it, and any lower
  // count one that does not.
  const int most = *std::max_element(counts.begin(), counts.end());
  const int least = *std::min_element(counts.begin(), counts.end());
  ASSERT_GT(most, least) << "it blinks";
  // Counts of 12, 12, 8, 8, 8, 12 would give runs of 2, 3 and 1.
  std::vector<int> runs;  // lengths of runs of equal visibility
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i == 0 || (counts[i] == most) != (counts[i - 1] == most))
      runs.push_back(1);
    else
      ++runs.back();
  }
  ASSERT_GE(runs.size(), 4u);
  EXPECT_GT(runs.front(), 30) << "shown at once after the edit, and longer";
  // The first run is longer after the edit and the last is cut off by the end of the 200 frames,
  // so neither is held to 30.
  for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 30, 1) << "run " << i;
  ASSERT_FALSE(window->timed.empty()) << "the window is asked for the frame of the next change";
  // The delay asked for must lie ahead but no further than one half-period, or a window that draws
  // only on request would show the change late.
  EXPECT_GT(window->timed.back(), 0.0);
  EXPECT_LE(window->timed.back(), 0.5 + 1e-6);

  // Without a focused box nothing is asked.
  ImGui::GetIO().MousePos = ImVec2(700.0f, 5.0f);
  click_at(1000.0f, 800.0f);
  ASSERT_FALSE(text_box_focused());
  window->timed.clear();
  frame();
  EXPECT_TRUE(window->timed.empty());
}

// ---- Names too long for their room ----

TEST(FittedText, CutsWithAnEllipsisAtACharacter) {
  test_support::HeadlessUi ui;
  ui.make_current();
  const std::string name = "Assignment problem (Hungarian method), maximum profit";
  const float whole = text_width(name, kProportionalFamily, 13.5f);
  EXPECT_EQ(fitted_text(name, kProportionalFamily, 13.5f, whole), name);
  EXPECT_EQ(fitted_text(name, kProportionalFamily, 13.5f, whole + 50.0f), name);
  for (const float width : {whole - 1.0f, whole * 0.6f, 40.0f}) {
    const std::string cut = fitted_text(name, kProportionalFamily, 13.5f, width);
    SCOPED_TRACE(cut);
    ASSERT_TRUE(cut.ends_with("\u2026"));
    // The ellipsis takes three bytes in UTF-8, so this leaves the part kept from the name.
    const std::string head = cut.substr(0, cut.size() - 3);
    EXPECT_TRUE(name.starts_with(head));
    EXPECT_FALSE(head.ends_with(' ')) << "no blank before the ellipsis";
    // Within the width but for the ellipsis's own blank at its right.
    EXPECT_LE(text_width(cut, kProportionalFamily, 13.5f), width + 2.0f);
    // One more character would not fit.
    std::size_t next = head.size();
    while (next < name.size() && name[next] == ' ') ++next;
    // Shows that the cut kept as much as it could. With "Assignment" kept, the blank is skipped
    // and "p" is added, and "Assignment p" with its ellipsis has to be too wide.
    next_code_point(name, next);
    EXPECT_GT(text_width(name.substr(0, next) + "\u2026", kProportionalFamily, 13.5f), width);
  }
  // Characters of several bytes are never split.
  const std::string greek = "\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3";
  const std::string cut = fitted_text(greek, kProportionalFamily, 13.5f, 40.0f);
  ASSERT_TRUE(cut.ends_with("\u2026"));
  // Each capital sigma takes two bytes, so an odd rest would mean half a character. Five kept
  // would make 10 + 3 = 13 bytes.
  EXPECT_EQ((cut.size() - 3) % 2, 0u);
  // With no room for even one character the ellipsis alone comes back, not an empty text.
  EXPECT_EQ(fitted_text(greek, kProportionalFamily, 13.5f, 1.0f), "\u2026");
}

TEST_F(WidgetLooks, ACutCapabilityNameShowsWholeWhenHovered) {
  start({"optimization/assignment_min_cost", "light", std::nullopt});
  settle();
  ASSERT_TRUE(item("row assignment_max_profit")) << "its topic is open";
  ASSERT_TRUE(item("row bipartite_matching"));
  hover("row bipartite_matching");
  EXPECT_FALSE(tooltip_shown()) << "a name that fits has no hover text";
  hover("row assignment_max_profit");
  EXPECT_TRUE(tooltip_shown());
  const ImGuiWindow* tip = window_named("##Tooltip");
  ASSERT_NE(tip, nullptr);
  EXPECT_GT(tip->Size.x, item("row assignment_max_profit")->max_x - item("row assignment_max_profit")->min_x)
      << "the whole name is wider than the row";
}

TEST_F(WidgetLooks, ACutInputHintShowsWholeWhenHovered) {
  start({"optimization/critical_path_method", "light", std::nullopt});
  settle();
  ASSERT_TRUE(item("meaning precedences"));
  ASSERT_TRUE(item("meaning durations"));
  hover("meaning precedences");
  EXPECT_TRUE(tooltip_shown());
  // The hint ends inside its column, which ends 8 px after the box.
  const auto hint = item("meaning precedences");
  const auto box = item("value precedences");
  ASSERT_TRUE(box);
  // A box ending at x = 600 lets the hint run to 608 at most.
  EXPECT_LE(hint->max_x, box->max_x + 8.0f);
}

}  // namespace
}  // namespace tarnek
