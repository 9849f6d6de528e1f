// What became of a question in words: the not-read card above any page, and
// the read-from-question card on the page the question opened.
#include <imgui.h>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/page_ui.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// "Your question: …" as the box holds it now, slanted, line for line.
void echoed_question_ui(std::string_view question_text, const Palette& palette) {
  rich_label({{"Your question: " + std::string(strip_white_space(question_text)), kProportionalFamily, kBodySize,
               palette.muted, true}},
             ImGui::GetContentRegionAvail().x);
  note_item("your question");
}

// A wrapping row: a small caption, then one small link per row. The clicked
// row, if any.
std::optional<CapabilityRef> link_row_ui(std::string_view caption, const std::vector<CapRow>& rows,
                                         std::optional<std::string_view> model_id, const Palette& palette,
                                         std::string_view item_prefix) {
  std::optional<CapabilityRef> clicked;
  ScopedFont small(kProportionalFamily, kSmallSize);
  WrapRow row;
  row.next(text_width(caption, kProportionalFamily, kSmallSize));
  label(caption, kProportionalFamily, kSmallSize, palette.muted, false);
  for (const CapRow& r : rows) {
    const std::string text = reading_link_text(r, model_id);
    row.next(text_width(text, kProportionalFamily, kSmallSize));
    ImGui::PushID(r.key.c_str());
    if (link(text, palette.accent)) clicked = CapabilityRef{r.model_id, r.key};
    note_item(std::string(item_prefix) + r.key);
    ImGui::PopID();
  }
  return clicked;
}

// "Read as:" with the page's capability name, and "(your choice)" on a page
// the user picked among the other readings.
void read_as_row_ui(const std::string& display_name, const Palette& palette, bool is_read) {
  std::vector<TextRun> runs{{"Read as: ", kBoldFamily, kBodySize, palette.text},
                            {display_name, kBoldFamily, kBodySize, palette.accent}};
  if (!is_read) {
    runs.back().text += " ";
    runs.push_back({"(your choice)", kProportionalFamily, kSmallSize, palette.muted});
  }
  rich_label(runs, ImGui::GetContentRegionAvail().x);
}

}  // namespace

std::string read_values_text(const std::vector<ReadInput>& inputs) {
  std::string text = "Read from the question: ";
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) text += ", ";
    text += inputs[i].name + " = " + inputs[i].value;
    if (!inputs[i].unit.empty()) text += " " + inputs[i].unit;
  }
  return text + ".";
}

std::vector<CapRow> other_readings(const QuestionReading& reading, std::string_view model_id, std::string_view key) {
  std::vector<CapRow> rows;
  const auto offer = [&](const CapRow& row) {
    if (!(row.model_id == model_id && row.key == key)) rows.push_back(row);
  };
  offer(reading.row);
  for (const CapRow& row : reading.others) offer(row);
  return rows;
}

std::string reading_link_text(const CapRow& row, std::optional<std::string_view> model_id) {
  if (model_id && row.model_id == *model_id) return row.name;
  return row.name + " (" + row.model_name + ")";
}

std::optional<CapabilityRef> question_echo_ui(const NotRead& not_read, std::string_view question_text,
                                              const Palette& palette) {
  label("Not read", kBoldFamily, kBodySize, palette.text);
  note_item("not read");
  echoed_question_ui(question_text, palette);
  label(not_read.message, kProportionalFamily, kBodySize, palette.error);
  if (not_read.rows.empty()) return std::nullopt;
  return link_row_ui("Closest capabilities:", not_read.rows, std::nullopt, palette, "closest ");
}

std::optional<CapabilityRef> read_from_question_ui(const QuestionReading& reading, bool own_capability, const App& app,
                                                   const Palette& palette) {
  const CapPage* page = app.cap_page();
  if (page == nullptr) return std::nullopt;
  const std::string_view model_id = page->model_entry->id;
  read_as_row_ui(page->display_name, palette, own_capability);
  note_item("read as");
  echoed_question_ui(app.question_text, palette);
  if (own_capability && !reading.complete && !reading.message.empty()) {
    label(reading.message, kProportionalFamily, kBodySize, palette.error);
    note_item("reading message");
  }
  if (own_capability && !reading.inputs.empty()) {
    small_label(read_values_text(reading.inputs), palette.muted);
    note_item("values read");
  }
  // The page computes its worked example when none of the question's values
  // fit it; that answer must not pass for the question's.
  if (holds_worked_example(*page)) {
    label(kWorkedExampleNote, kProportionalFamily, kBodySize, palette.text);
    note_item("worked example note");
  }
  const std::vector<CapRow> rows = other_readings(reading, model_id, page->key);
  if (rows.empty()) return std::nullopt;
  return link_row_ui("Or read as:", rows, model_id, palette, "reading ");
}

}  // namespace tarnek
