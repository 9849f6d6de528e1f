// The top bar: the brand (home), the question box with its Ask button, and
// at the right end the About button and the theme switch.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr float kButtonTextSize = 14.0f;
// A pasted message keeps its lines: the box grows to this many, then
// scrolls.
constexpr std::size_t kQuestionBoxLines = 4;

// Every item of the bar is centred on the height of interactive widgets.
class BarRow {
 public:
  BarRow() : top_(ImGui::GetCursorPosY()) {}
  void place(float height) const { ImGui::SetCursorPosY(top_ + std::max(0.0f, (kInteractiveHeight - height) * 0.5f)); }

 private:
  float top_;
};

bool bar_button(std::string_view text) {
  ScopedFont font(kProportionalFamily, kButtonTextSize);
  const bool clicked = ImGui::Button(std::string(text).c_str(), ImVec2(0.0f, kInteractiveHeight));
  button_state_ui(text);
  return clicked;
}

float bar_button_width(std::string_view text) {
  return text_width(text, kProportionalFamily, kButtonTextSize) + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// The question box's edit: its text grows in the App's string, and Enter
// asks where Shift+Enter starts a line. A pasted line break passes the same
// filter, but never in a frame whose Enter the box takes.
struct QuestionEdit {
  std::string* text;
  bool enter;
  bool ask = false;
};

int question_edit(ImGuiInputTextCallbackData* data) {
  auto& edit = *static_cast<QuestionEdit*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    edit.text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = edit.text->data();
    return 0;
  }
  if (data->EventChar == '\n' && edit.enter && !ImGui::GetIO().KeyShift) {
    edit.ask = true;
    return 1;
  }
  return 0;
}

// The multi-line box with its hint; true when Enter asked.
bool question_box_ui(std::string& text, float width) {
  const std::size_t lines = std::min<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1, kQuestionBoxLines);
  const float height = static_cast<float>(lines) * ImGui::GetFontSize() + 2.0f * ImGui::GetStyle().FramePadding.y;
  QuestionEdit edit{&text, enter_pressed()};
  ImGui::InputTextEx(
      "##question", question_hint().c_str(), text.data(), static_cast<int>(text.capacity()) + 1, ImVec2(width, height),
      static_cast<ImGuiInputTextFlags>(ImGuiInputTextFlags_Multiline) | ImGuiInputTextFlags_AllowTabInput |
          ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackResize,
      question_edit, &edit);
  // As a one-line box did, the box lets go of the keys once it has asked.
  if (edit.ask && ImGui::IsItemActive()) ImGui::ClearActiveID();
  return edit.ask;
}

void top_bar_ui(std::uint32_t accent, App& app) {
  const BarRow row;
  row.place(19.0f);
  label(kBrand, kBoldFamily, 19.0f, accent, false);
  const bool home = item_clicked();
  hover_text("Home");
  note_item("brand");
  if (home) {
    app.page = HomePage{};
    app.question_reading.reset();
  }

  ImGui::SameLine(0.0f, 10.0f);
  row.place(kInteractiveHeight);
  const float box_width = question_box_width(ImGui::GetContentRegionAvail().x);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(8.0f, std::max(5.0f, (kInteractiveHeight - ImGui::GetFontSize()) * 0.5f)));
  bool entered = false;
  {
    FieldText text("##question");
    entered = question_box_ui(app.question_text, box_width);
  }
  ImGui::PopStyleVar();
  field_state_ui();
  note_item("question box");

  ImGui::SameLine();
  row.place(kInteractiveHeight);
  ImGui::BeginDisabled(strip_white_space(app.question_text).empty());
  const bool ask = bar_button("Ask");
  ImGui::EndDisabled();
  note_item("Ask");
  if (ask || entered) ask_question(app);

  ImGui::SameLine();
  row.place(kInteractiveHeight);
  theme_switch_ui(app);
}

}  // namespace

const std::string& question_hint() {
  static const std::string hint = "Ask in words, e.g. " + std::string(kHintQuestion);
  return hint;
}

float question_box_width(float available) { return std::max(available - 190.0f, 160.0f) - 70.0f; }

std::string_view theme_button_label(bool dark) { return dark ? "\u2600 Light" : "\u263e Dark"; }

void top_bar_row_ui(std::uint32_t accent, App& app) { top_bar_ui(accent, app); }

void theme_switch_ui(App& app) {
  // Right to left: About at the right end, the theme button before it; never
  // over what the row already holds.
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const std::string_view theme = theme_button_label(app.dark);
  const float row_y = ImGui::GetCursorPosY();
  const float start = ImGui::GetCursorPosX();
  const float about_x = ImGui::GetWindowContentRegionMax().x - bar_button_width("About");
  const float theme_x = std::max(start, about_x - spacing - bar_button_width(theme));

  ImGui::SetCursorPos(ImVec2(std::max(about_x, theme_x + bar_button_width(theme) + spacing), row_y));
  if (bar_button("About")) app.about_open = true;
  note_item("About");

  ImGui::SameLine(theme_x);
  ImGui::SetCursorPosY(row_y);
  const bool switched = bar_button(theme);
  hover_text("Switch theme");
  note_item("theme");
  if (switched) switch_theme(app);
}

}  // namespace tarnek
