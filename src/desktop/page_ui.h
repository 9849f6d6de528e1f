#pragma once
// The window's drawing: the frame with its regions, the central page (model
// overview or capability page) and the capability page's cards. Widgets of
// the central page never act on the App while they draw: they record a
// request that the page carries out after drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/app_state.h"
#include "desktop/palette.h"

namespace tarnek {

// One frame of the window (between the toolkit's new frame and render).
void app_update(App& app);

// What the capability page's widgets asked for in this frame.
struct PageRequests {
  bool compute = false;
  bool reset = false;
  std::optional<CapabilityRef> other_reading;
};

// The body of the central panel.
void central_scroll_ui(App& app, const Palette& palette);
void page_content_ui(float column_width, App& app, const Palette& palette);
void model_overview_ui(App& app, const Palette& palette, std::string_view model_id);
void capability_header_ui(std::string_view model_id, const CapData* cap_data, const std::string& display_name,
                          const std::string& topic_name, const Palette& palette);

// The inputs card.
void inputs_form_ui(CapPage& page, const Palette& palette, const std::optional<std::string>& focus_input,
                    PageRequests& requests);
// The number of grid columns for an available width (one to three).
int input_columns(float width);
int overview_columns(float width);

// The answer card and the explanation card.
void answer_card_ui(const ComputeResult& result, const Palette& palette);
void explanation_ui(const std::string& explanation);
// The heading of an outcome.
std::string_view outcome_heading(std::string_view outcome);
// "0.46 ms", "12.3 ms", "250 ms".
std::string elapsed_text(double ms);
// The value shown in a row: at most 1500 characters, then " …".
std::string shown_value(const std::string& display);
// What the copy button puts on the clipboard.
std::string copied_text(const ResultRow& row);

// The figures section.
void figures_section_ui(const CapPage& page, const Palette& palette);
int figure_columns(float width);
// The size a figure texture is shown at in a card of width `available`.
std::pair<float, float> figure_display_size(float available, float texture_width, float texture_height);

// The column of the central page: its width and left space for the
// available width.
std::pair<float, float> central_column(float available);

// Regions whose contents belong to the top bar, the side panel, the question
// echo and the About window.
void top_bar_row_ui(std::uint32_t accent, App& app);
void search_box_ui(App& app, const Palette& palette);
void about_window_ui(std::uint32_t accent);
// The not-read card; a click on one of its capabilities gives its ref.
std::optional<CapabilityRef> question_echo_ui(const NotRead& not_read, const Palette& palette);
// The read-from-question card; a click on another reading gives its ref.
std::optional<CapabilityRef> read_from_question_ui(const QuestionReading& reading, bool own_capability, const App& app,
                                                   const Palette& palette);

}  // namespace tarnek
