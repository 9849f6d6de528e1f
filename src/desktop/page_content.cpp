// The central page: the model overview or a capability page, its column
// and scroll, and the figures section.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/math_check.h"
#include "desktop/math_widgets.h"
#include "desktop/page_ui.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

bool names(const CapRow& row, std::string_view model_id, std::string_view key) {
  return row.model_id == model_id && row.key == key;
}

// Needs the app's page to be a CapPage, since the pointer is dereferenced unchecked;
// page_content_ui comes here only after ruling out the home and model pages. The cards draw from
// `page` by reference and write what was clicked into `requests`, which is acted on below the last
// card.
void capability_page_ui(App& app, const Palette& palette) {
  CapPage& page = *app.cap_page();
  const std::string_view model_id = page.model_entry->id;
  // Taking the value also clears it, so the form is told to focus an input in one frame only and
  // not again in each later one.
  const std::optional<std::string> focus_input = std::exchange(app.focus_input, std::nullopt);
  PageRequests requests;

  if (app.question_reading && app.question_page && app.question_page->first == model_id &&
      app.question_page->second == page.key) {
    const QuestionReading reading = *app.question_reading;
    const bool own = names(reading.row, model_id, page.key);
    const bool other = std::any_of(reading.others.begin(), reading.others.end(),
                                   [&](const CapRow& row) { return names(row, model_id, page.key); });
    // The page the question opened can still be neither the read capability nor one of the others;
    // then no card is drawn.
    if (own || other)
      page_card(palette, [&] {
        if (auto picked = read_from_question_ui(reading, own, app, palette)) requests.other_reading = picked;
      });
  }
  page_card(palette,
            [&] { capability_header_ui(model_id, page.cap_data, page.display_name, page.topic_name, palette); });
  page_card(palette, [&] { inputs_form_ui(page, palette, focus_input, requests); });
  if (page.result) {
    page_card(palette, [&] { answer_card_ui(*page.result, palette); });
    if (page.result->solved && page.result->explanation)
      page_card(palette, [&] { explanation_ui(*page.result->explanation); });
  }
  figures_section_ui(page, palette);

  // Carried out last because these calls may change the page the cards were drawing from. Reset
  // wins when both are asked for in one frame, and a picked reading is opened after either, so
  // `page` must not be used past this point.
  if (requests.reset)
    reset_to_example(app);
  else if (requests.compute)
    start_job(app);
  if (requests.other_reading) open_from_question(app, requests.other_reading->first, requests.other_reading->second);
}

}  // namespace

// Keeps 14 units free and stops growing at 1180, with the rest split evenly. For 1000 available
// the column is 986 wide with 7 to its left; for 1500 it is 1180 with 160.
std::pair<float, float> central_column(float available) {
  const float width = std::min(available - 14.0f, 1180.0f);
  return {width, std::max(0.0f, (available - width) / 2.0f)};
}

// One column per full 360 units, held to one to three: 800 gives 2, 300 gives 1, and 1500 gives 3
// rather than 4.
int overview_columns(float width) { return std::max(1, std::min(3, static_cast<int>(std::floor(width / 360.0f)))); }

void central_scroll_ui(App& app, const Palette& palette) {
  // BeginChild reads the padding as it opens the window, so the zero is popped straight after it
  // and the widgets inside keep the usual style.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::BeginChild("central-scroll", ImVec2(0.0f, 0.0f), false);
  ImGui::PopStyleVar();
  // A one-shot request. It is handled inside the child because SetScrollY acts on the current
  // window, and cleared because the page would otherwise be pinned to its top.
  if (app.scroll_to_top) {
    ImGui::SetScrollY(0.0f);
    app.scroll_to_top = false;
  }
  const auto [width, left] = central_column(ImGui::GetContentRegionAvail().x);
  // The left space is rounded to a 32nd of a unit: 7.01 becomes 224 / 32 = 7.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::round(left * 32.0f) / 32.0f);
  // The group makes each new line start at the column's left edge; without it only the first item
  // would be moved in.
  ImGui::BeginGroup();
  page_content_ui(width, app, palette);
  ImGui::EndGroup();
  ImGui::EndChild();
}

// Draws the page within `column_width` by moving the window's right limits for the duration of the
// call. An early return added between here and the restoring lines would leave the window
// narrowed.
void page_content_ui(float column_width, App& app, const Palette& palette) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The limit is a screen position, hence cursor plus width. ImGui measures the room left for
  // widgets from these internal rectangles, so the cards fill the column and not the whole window.
  const float right = window->DC.CursorPos.x + column_width;
  const float saved_content = window->ContentRegionRect.Max.x;
  const float saved_work = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = right;
  window->WorkRect.Max.x = right;

  if (app.not_read) {
    const NotRead copy = *app.not_read;
    std::optional<CapabilityRef> picked;
    page_card(palette, [&] { picked = question_echo_ui(copy, app.question_text, palette); });
    // The click is handled once the card is finished. The record is dropped first, so the card is
    // gone in the next frame, and the code below draws whichever page app.page holds by then.
    if (picked) {
      app.not_read.reset();
      open_capability(app, picked->first, picked->second, true);
    }
  }
  if (std::holds_alternative<HomePage>(app.page)) {
    model_overview_ui(app, palette, "optimization");
  } else if (const auto* model_page = std::get_if<ModelPage>(&app.page)) {
    model_overview_ui(app, palette, model_page->model_id);
  } else {
    capability_page_ui(app, palette);
  }
  vspace(24.0f);

  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
}

// An id the catalogue doesn't know draws nothing. Clicks inside the nested cards are only noted in
// `clicked` and opened after the grid is complete.
void model_overview_ui(App& app, const Palette& palette, std::string_view model_id) {
  const IndexModel* record = find_catalogue_model(model_id);
  if (record == nullptr) return;
  std::size_t capabilities = 0;
  for (const IndexTopic& topic : record->topics) capabilities += topic.caps.size();
  page_card(palette, [&] {
    label(to_upper_full(record->field), kBoldFamily, 11.5f, palette.muted, false);
    label(record->display, kBoldFamily, 26.0f, palette.text, false);
    label(record->summary, kProportionalFamily, kBodySize, palette.muted);
    small_label(std::to_string(capabilities) + " capabilities in " + std::to_string(record->topics.size()) +
                    " topics · version " + record->version,
                palette.accent);
  });
  std::optional<std::string> clicked;
  const int columns = overview_columns(ImGui::GetContentRegionAvail().x);
  equal_columns("topics", static_cast<int>(record->topics.size()), columns, 6.0f, [&](int i) {
    const IndexTopic& topic = record->topics[static_cast<std::size_t>(i)];
    page_card(palette, [&] {
      label(topic.name, kBoldFamily, 15.0f, palette.text);
      vspace(2.0f);
      // In each entry cap[0] is the key that identifies the link and is opened, and cap[1] is the
      // text shown. The pushed key keeps links with equal texts apart.
      for (const auto& cap : topic.caps) {
        ImGui::PushID(cap[0].c_str());
        if (link(cap[1], palette.accent)) clicked = cap[0];
        note_item("link " + cap[0]);
        ImGui::PopID();
      }
    });
  });
  // Opening may replace the page being shown, so it waits until no card is being drawn.
  if (clicked) open_capability(app, model_id, *clicked, true);
}

void capability_header_ui(std::string_view model_id, const CapData* cap_data, const std::string& display_name,
                          const std::string& topic_name, const Palette& palette) {
  const IndexModel* record = find_catalogue_model(model_id);
  // A model that isn't in the catalogue is shown by its id.
  const std::string model_name = record != nullptr ? record->display : std::string(model_id);
  label(to_upper_full(model_name + " · " + topic_name), kBoldFamily, 11.5f, palette.muted, false);
  label(display_name, kBoldFamily, 24.0f, palette.text);
  // Without data only the two title lines appear.
  if (cap_data == nullptr) return;
  if (!cap_data->eq.empty() || cap_data->math) {
    vspace(4.0f);
    framed({palette.inset_fill, palette.border, 14.0f, 14.0f, 10.0f, 10.0f, 8.0f},
           [&] { formula_block_ui(*cap_data, palette.text); });
  }
  if (!cap_data->purpose.empty()) {
    vspace(4.0f);
    label(cap_data->purpose, kProportionalFamily, kBodySize, palette.text);
  }
  if (!cap_data->conditions.empty()) {
    vspace(4.0f);
    section_caption_ui(palette.muted, "Holds when");
    for (std::size_t i = 0; i < cap_data->conditions.size(); ++i) {
      const JsonValue* tree = nullptr;
      // The tree is passed on only when this condition has one and math_to_text yields nothing for
      // it; otherwise it stays null. The size check is needed because cond_math may be shorter
      // than the conditions.
      if (i < cap_data->cond_math.size() && cap_data->cond_math[i] && !math_to_text(*cap_data->cond_math[i]))
        tree = &*cap_data->cond_math[i];
      condition_formula_ui(palette.text, palette.accent, tree, cap_data->conditions[i]);
    }
  }
}

int figure_columns(float width) { return width >= 900.0f ? 2 : 1; }

namespace {

// Over the figure just drawn: the whole of the shortened text under the
// pointer. The image shows the figure's 520 by 340 units at its own size.
void shortened_text_hover(const std::vector<figures::ShortenedText>& shortened) {
  // Hover state and rectangle are those of the last item, so the call must follow the image with
  // no other widget between them.
  if (shortened.empty() || !ImGui::IsItemHovered()) return;
  const ImVec2 min = ImGui::GetItemRectMin(), size = ImGui::GetItemRectSize();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // Maps the pointer from the shown size to figure units: on an image 416 by 272, a pointer 104
  // right and 68 down is at (130, 85).
  const double x = (mouse.x - min.x) / size.x * 520.0, y = (mouse.y - min.y) / size.y * 340.0;
  // A little room around the ink, so that the pointer need not hit a stroke.
  for (const figures::ShortenedText& t : shortened)
    if (x >= t.box.x0 - 3 && x <= t.box.x1 + 3 && y >= t.box.y0 - 3 && y <= t.box.y1 + 3) {
      // The first matching box wins, so overlapping texts never give two hovers.
      hover_text(t.whole);
      return;
    }
}

}  // namespace

// Shows a texture at up to 0.8 of its pixel width, less if the card is narrower, in its own
// proportions. A texture of 1040 by 680 gives 832 by 544, or 416 by 272 when only 416 is
// available. A zero width gives zero height instead of a division by zero.
std::pair<float, float> figure_display_size(float available, float texture_width, float texture_height) {
  const float width = std::min(available, texture_width * 0.5f * 1.6f);
  return {width, texture_width > 0.0f ? width * texture_height / texture_width : 0.0f};
}

void figures_section_ui(const CapPage& page, const Palette& palette) {
  if (!page.figure_textures.empty()) {
    section_caption_ui(palette.muted, "Figures for these inputs");
    const int columns = figure_columns(ImGui::GetContentRegionAvail().x);
    equal_columns("figures", static_cast<int>(page.figure_textures.size()), columns, 8.0f, [&](int i) {
      const FigureTexture& figure = page.figure_textures[static_cast<std::size_t>(i)];
      // The index keeps the ids of the cards apart even when two figures share a title.
      ImGui::PushID(i);
      page_card(palette, [&] {
        label(figure.figure.title, kBoldFamily, 15.0f, palette.text);
        note_item("figure title " + figure.figure.slug);
        if (!figure.figure.whole_title.empty()) hover_text(figure.figure.whole_title);
        // A figure without a texture keeps its title and caption, with the error in place of the
        // image.
        if (figure.texture == nullptr) {
          label("This figure could not be drawn.", kProportionalFamily, kBodySize, palette.error);
        } else {
          const float available = ImGui::GetContentRegionAvail().x;
          const auto [w, h] = figure_display_size(available, static_cast<float>(figure.texture->width()),
                                                  static_cast<float>(figure.texture->height()));
          ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (available - w) / 2.0f));
          ImGui::Image(reinterpret_cast<ImTextureID>(figure.texture->id()), ImVec2(w, h));
          note_item("figure " + figure.figure.slug);
          shortened_text_hover(figure.figure.shortened);
        }
        if (!figure.figure.caption.empty()) caption_label(figure.figure.caption, palette.muted);
      });
      ImGui::PopID();
    });
    return;
  }
  // Said only for a solved result that is not being recomputed. Before a result, during a
  // computation or after an unsolved one, the section stays blank.
  if (page.result && page.result->solved && !page.computing)
    small_label("No figure is drawn for these inputs.", palette.muted);
}

}  // namespace tarnek
