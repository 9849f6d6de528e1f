// The capability page's cards: the inputs form with its target and Compute
// row, the answer card and the explanation.
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/number_text.h"
#include "desktop/page_ui.h"
#include "desktop/theme.h"
#include "json/utf8.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr std::uint32_t kWhite = rgb(0xffffff);
// Counted in code points, not bytes; shown_value applies it.
constexpr std::size_t kShownValueLength = 1500;

// A kind unit of "1" counts as no unit, so such an input gets no unit field.
bool has_unit(std::string_view kind_unit) { return !kind_unit.empty() && kind_unit != "1"; }

// Frame padding that gives text boxes their margins and the least height of
// interactive widgets.
ImVec2 box_padding(float x, float y) {
  // A frame is the font size plus twice the vertical padding, so half the missing height goes
  // above and half below; a larger y wins.
  return ImVec2(x, std::max(y, (kInteractiveHeight - ImGui::GetFontSize()) * 0.5f));
}

void choice_combo_ui(const char* id, InputRow& input, const std::vector<std::string>& choices, float width) {
  // An empty working value stands for nothing chosen, so the preview tells a required input from
  // one that falls back to its default.
  const char* preview = !input.working_value.empty() ? input.working_value.c_str()
                        : input.required             ? "— choose —"
                                                     : "— default —";
  ImGui::SetNextItemWidth(width);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, box_padding(6.0f, 4.0f));
  const bool open = ImGui::BeginCombo(id, preview);
  // Popped before the early return below, so both paths leave the style stack balanced and the
  // open list keeps its normal padding.
  ImGui::PopStyleVar();
  note_item(std::string("combo ") + id);
  if (!open) {
    field_state_ui();
    return;
  }
  popup_shadow();
  // Only an optional input can be cleared again; in a required one the list moves from choice to
  // choice but not back to empty.
  if (!input.required) {
    if (ImGui::Selectable("— default —", input.working_value.empty())) input.working_value.clear();
    note_item("choice — default —");
  }
  for (const std::string& choice : choices) {
    if (ImGui::Selectable(choice.c_str(), input.working_value == choice) && input.working_value != choice)
      input.working_value = choice;
    note_item("choice " + choice);
  }
  ImGui::EndCombo();
  field_state_ui(true);
}

const char* value_hint(const InputRow& input) {
  if (input.type == "vector") return "e.g. 1, 2, 3";
  if (input.type == "matrix") return "e.g. [[1, 2], [3, 4]]";
  return input.required ? "" : "leave empty for the default";
}

void input_editor_ui(InputRow& input, std::size_t index, const std::optional<std::string>& focus_input,
                     PageRequests& requests) {
  const float available = ImGui::GetContentRegionAvail().x;
  // The unit field is 84 px wide and 12 more are kept beside it. With 330 px available the editor
  // gets 330 - 96 - 8 = 226 px, or 322 without a unit, and at least 60 in a narrow column.
  const float unit_room = has_unit(input.kind_unit_text) ? 96.0f : 0.0f;
  const float editor_width = std::max(available - unit_room - 8.0f, 60.0f);
  // The index keeps ids distinct even for equal symbols, and the leading ## keeps ImGui from
  // showing the id as a label.
  const std::string id = "##input-" + std::to_string(index) + "-" + input.symbol;
  if (input.type == "boolean") {
    choice_combo_ui(id.c_str(), input, {"true", "false"}, editor_width);
  } else if (input.type == "choice") {
    choice_combo_ui(id.c_str(), input, input.choices, editor_width);
  } else {
    // The focus request applies to the next widget submitted, so it has to stay ahead of the text
    // field. Boolean and choice inputs do not take this path, so a focus request for them does
    // nothing here.
    if (focus_input && *focus_input == input.symbol) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(editor_width);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, box_padding(6.0f, 4.0f));
    {
      FieldText text(id);
      ImGui::InputTextWithHint(id.c_str(), value_hint(input), &input.working_value);
    }
    ImGui::PopStyleVar();
    field_state_ui();
    note_item("value " + input.symbol);
    // Losing focus alone is not enough: leaving the field by Tab or a click elsewhere must not
    // start a computation.
    if (ImGui::IsItemDeactivated() && enter_pressed()) requests.compute = true;
  }
  if (unit_room == 0.0f) return;
  ImGui::SameLine();
  ImGui::SetNextItemWidth(84.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, box_padding(6.0f, 4.0f));
  {
    FieldText text(id + "-unit");
    ImGui::InputText((id + "-unit").c_str(), &input.working_unit);
  }
  ImGui::PopStyleVar();
  field_state_ui();
  note_item("unit " + input.symbol);
  hover_text("Unit (any unit of the same kind, e.g. " + input.kind_unit_text + ")");
  if (ImGui::IsItemDeactivated() && enter_pressed()) requests.compute = true;
}

void input_label_ui(const InputRow& input, const Palette& palette) {
  WrapRow row;
  const std::string meaning = input.required ? input.meaning : input.meaning + " (optional)";
  row.next(text_width(input.symbol, kMonospaceFamily, kMonoSize));
  label(input.symbol, kMonospaceFamily, kMonoSize, palette.accent, false);
  row.next(text_width(meaning, kProportionalFamily, kSmallSize));
  fitted_label(meaning, kProportionalFamily, kSmallSize, palette.muted);
  note_item("meaning " + input.symbol);
}

std::string target_text(const CapPageData& data) {
  if (!data.target) return {};
  for (const InputRow& in : data.inputs)
    if (in.symbol == *data.target) return in.symbol + " — " + in.meaning;
  // A target that matches no input is shown as its bare symbol.
  return *data.target;
}

void target_selector_ui(CapPage& page, const Palette&) {
  CapPageData& data = page.page_data;
  WrapRow row;
  row.next(text_width("Find", kBoldFamily, kBodySize));
  label("Find", kBoldFamily, kBodySize, ImGui::GetColorU32(ImGuiCol_Text), false);
  const float width = std::min(ImGui::GetContentRegionAvail().x - 8.0f, 460.0f);
  row.next(width);
  ImGui::SetNextItemWidth(width);
  const std::string preview = target_text(data);
  if (!ImGui::BeginCombo(("##target-" + page.key).c_str(), preview.c_str())) {
    field_state_ui();
    return;
  }
  popup_shadow();
  for (const InputRow& in : data.inputs) {
    const bool selected = data.target && *data.target == in.symbol;
    // inputs_form_ui reads the target after this call, so a new choice already changes which
    // inputs are listed in the same frame.
    if (ImGui::Selectable((in.symbol + " — " + in.meaning).c_str(), selected) && !selected) data.target = in.symbol;
  }
  ImGui::EndCombo();
  field_state_ui(true);
}

void compute_row_ui(bool computing, PageRequests& requests, const Palette& palette) {
  WrapRow row;
  row.next(110.0f);
  const std::uint32_t fill = current_theme_extras().compute_fill;
  // Disabled only around Compute, so a second run cannot be requested here while one is going, yet
  // Reset stays available.
  ImGui::BeginDisabled(computing);
  // The same fill for all three states turns off ImGui's own hover and press colours; these pushes
  // and the text colour are matched by PopStyleColor(4).
  ImGui::PushStyleColor(ImGuiCol_Button, fill);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, fill);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, fill);
  ImGui::PushStyleColor(ImGuiCol_Text, kWhite);
  bool clicked = false;
  {
    ScopedFont bold(kBoldFamily, 14.0f);
    clicked =
        ImGui::Button("Compute", ImVec2(std::max(110.0f, text_width("Compute", kBoldFamily, 14.0f) + 20.0f), 30.0f));
    button_state_ui("Compute", fill, kWhite);
  }
  ImGui::PopStyleColor(4);
  ImGui::EndDisabled();
  note_item("Compute");
  hover_text("Enter");
  if (clicked) requests.compute = true;
  row.next(80.0f);
  if (ImGui::Button("Reset", ImVec2(80.0f, 30.0f))) requests.reset = true;
  button_state_ui("Reset");
  note_item("Reset");
  hover_text("Back to the worked example");
  if (computing) {
    row.next(kInteractiveHeight);
    spinner(kInteractiveHeight, palette.accent);
  }
  const char* note = "Runs on this computer, offline.";
  row.next(text_width(note, kProportionalFamily, kSmallSize));
  small_label(note, palette.muted);
}

void answer_values_ui(const ResultRow& row, const Palette& palette) {
  std::vector<TextRun> runs = {
      {row.symbol, kMonospaceFamily, 17.0f, palette.accent},
      {" = ", kMonospaceFamily, 17.0f, palette.muted},
      {shown_value(row.display), kBoldFamily, 19.0f, palette.text},
  };
  if (!row.unit.empty()) runs.push_back({" " + row.unit, kProportionalFamily, 16.0f, palette.text});
  const float available = ImGui::GetContentRegionAvail().x;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  // The text stops 60 px short of the right edge to leave the copy button room. The label may show
  // a shortened value, so the tooltip carries the full one.
  if (rich_label(runs, available - 60.0f)) hover_text(row.full);
  const ImVec2 after = ImGui::GetCursorScreenPos();
  // The copy button at the row's right end, on the row's first line.
  const float button_width = ImGui::CalcTextSize("Copy").x + ImGui::GetStyle().FramePadding.x * 2.0f;
  ImGui::SetCursorScreenPos(ImVec2(start.x + available - button_width, start.y));
  if (ImGui::SmallButton("Copy")) ImGui::SetClipboardText(copied_text(row).c_str());
  button_state_ui("Copy");
  note_item("Copy " + row.symbol);
  hover_text("Copy every digit");
  // The cursor goes back below the text that was drawn before the button. The empty Dummy then
  // submits an item there, which ImGui expects after a cursor move before the content bounds may
  // grow.
  ImGui::SetCursorScreenPos(after);
  ImGui::Dummy(ImVec2(0.0f, 0.0f));
  if (!row.meaning.empty()) small_label(row.meaning, palette.muted);
}

}  // namespace

std::string_view inputs_hint(bool any_target, bool filled_from_question) {
  if (any_target)
    return "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute.";
  if (filled_from_question) return "Fill in the inputs (prefilled from the question), then press Compute.";
  return "Fill in the inputs (prefilled with a worked example), then press Compute.";
}

// One column per full 330 px, kept within 1 to 3: 300 px gives 0 and so 1, 700 gives 2, 2000 gives
// 6 and so 3.
int input_columns(float width) { return std::max(1, std::min(3, static_cast<int>(std::floor(width / 330.0f)))); }

void inputs_form_ui(CapPage& page, const Palette& palette, const std::optional<std::string>& focus_input,
                    PageRequests& requests) {
  CapPageData& data = page.page_data;
  label("Compute", kBoldFamily, 17.0f, ImGui::GetColorU32(ImGuiCol_Text), false);
  small_label(inputs_hint(data.any_target, page.filled_from_question), palette.muted);
  vspace(6.0f);
  if (data.any_target) {
    target_selector_ui(page, palette);
    vspace(4.0f);
  }
  // Positions in `shown` shift when the target changes, so each one maps back to the index in
  // data.inputs; widget ids built from that index stay with their input.
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < data.inputs.size(); ++i)
    if (!data.target || data.inputs[i].symbol != *data.target) shown.push_back(i);
  equal_columns("inputs", static_cast<int>(shown.size()), input_columns(ImGui::GetContentRegionAvail().x), 4.0f,
                [&](int i) {
                  const std::size_t index = shown[static_cast<std::size_t>(i)];
                  input_label_ui(data.inputs[index], palette);
                  input_editor_ui(data.inputs[index], index, focus_input, requests);
                });
  vspace(6.0f);
  compute_row_ui(page.computing, requests, palette);
}

std::string_view outcome_heading(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved:
      return "Answer";
    case Outcome::Ambiguous:
      return "More than one reading";
    case Outcome::OutOfScope:
      return "Outside this model";
    case Outcome::InvalidInput:
      return "An input cannot be used";
    case Outcome::UnrecognizedFormat:
      return "Not understood";
    // Both leave the switch for the generic heading after it. Without a default label a compiler
    // can warn when a new outcome is not handled.
    case Outcome::NeedsInput:
    case Outcome::InternalError:
      break;
  }
  return "Not computed";
}

// Precision drops as the time grows: 0.456 gives "0.46 ms" and 12.34 gives "12.3 ms". From 100 on
// the shortest round-trip digits are used, so 250 gives "250 ms". A NaN fails both comparisons and
// reads "NaN ms".
std::string elapsed_text(double ms) {
  char buffer[64];
  if (ms < 1.0) {
    std::snprintf(buffer, sizeof buffer, "%.2f ms", ms);
    return buffer;
  }
  if (ms < 100.0) {
    std::snprintf(buffer, sizeof buffer, "%.1f ms", ms);
    return buffer;
  }
  return positional_text(ms) + " ms";
}

std::string shown_value(const std::string& display) {
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < display.size(); ++chars) {
    // Reached only if another code point follows the first 1500, so a text of exactly 1500 is
    // returned whole. As `pos` moves by code points, the cut does not split a UTF-8 sequence.
    if (chars == kShownValueLength) return display.substr(0, pos) + " \u2026";
    next_code_point(display, pos);
  }
  return display;
}

// Uses the full value, not the shortened display text, and adds no trailing space when there is no
// unit.
std::string copied_text(const ResultRow& row) { return row.unit.empty() ? row.full : row.full + " " + row.unit; }

void answer_card_ui(const ComputeResult& result, const Palette& palette) {
  label(outcome_heading(result.outcome), kBoldFamily, 17.0f, result.solved ? palette.success : palette.error, false);
  if (!result.solved) {
    label(result.message, kProportionalFamily, kBodySize, ImGui::GetColorU32(ImGuiCol_Text));
    return;
  }
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    // The row index scopes the ids, since each row has a button with the same label, Copy.
    ImGui::PushID(static_cast<int>(i));
    framed({palette.inset_fill, 0, 12.0f, 12.0f, 8.0f, 8.0f, 8.0f}, [&] { answer_values_ui(result.rows[i], palette); });
    ImGui::PopID();
    vspace(2.0f);
  }
  if (!result.heading.empty()) small_label(result.heading, palette.muted);
  if (!result.assumptions.empty()) {
    std::string joined;
    // The separator goes in front of each assumption but the first, so a and b read "a; b".
    for (const std::string& a : result.assumptions) joined += (joined.empty() ? "" : "; ") + a;
    small_label("Assumes: " + joined, palette.muted);
  }
  small_label("Computed in " + elapsed_text(result.elapsed_ms) + " on this computer.", palette.muted);
}

void explanation_ui(const std::string& explanation) {
  label("What this means", kBoldFamily, 17.0f, ImGui::GetColorU32(ImGuiCol_Text), false);
  label(explanation, kProportionalFamily, kBodySize, ImGui::GetColorU32(ImGuiCol_Text));
}

}  // namespace tarnek
