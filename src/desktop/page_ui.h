#pragma once
// The window's drawing: the frame with its regions, the central page (model
// overview or capability page) and the capability page's cards. Widgets of
// the central page never act on the App while they draw: they record a
// request that the page carries out after drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The line above the inputs: how they were filled and what to do.
std::string_view inputs_hint(bool any_target, bool filled_from_question);
// The number of grid columns for an available width (one to three).
int input_columns(float width);
int overview_columns(float width);

// The answer card and the explanation card.
void answer_card_ui(const ComputeResult& result, const Palette& palette);
void explanation_ui(const std::string& explanation);
// The heading of an outcome.
std::string_view outcome_heading(Outcome outcome);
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

// The top bar: brand, question box with Ask, About and the theme switch.
void top_bar_row_ui(std::uint32_t accent, App& app);
void theme_switch_ui(App& app);
// The theme button's label: it offers the other theme.
std::string_view theme_button_label(bool dark);
// A question of this model's documented forms that the reader answers; the
// question box shows it in its hint, after "Ask in words, e.g. ".
inline constexpr std::string_view kHintQuestion =
    "A farmer has 200 m of fencing to enclose a rectangular field. What is the maximum area?";
const std::string& question_hint();
// The question box's width for the width left in the row after the brand.
float question_box_width(float available);

// The side panel: search box, hits and the catalogue browser.
void search_box_ui(App& app, const Palette& palette);
// The fill of the highlighted hit: the accent at 22 % (dark) or 10 %
// (light) coverage, premultiplied.
Rgba highlight_fill(const Palette& palette, bool dark);

// The About window, drawn over the page while it is open and faded out
// once closed; Esc closes it, taken before any widget sees the key.
void about_window(App& app, const Palette& palette);
void close_about_on_escape(App& app);
// The About window's body, and its texts.
void about_window_ui(std::uint32_t accent);
// Digits in groups of three: 12345 gives "12,345".
std::string thousands_text(std::uint64_t n);
// What the catalogue holds, in one line.
std::string catalogue_line(const std::vector<IndexModel>& catalogue);

// The not-read card; a click on one of its capabilities gives its ref.
std::optional<CapabilityRef> question_echo_ui(const NotRead& not_read, std::string_view question_text,
                                              const Palette& palette);
// The read-from-question card on the page of `own_capability` (the read
// one) or of another reading; a click on another reading gives its ref.
std::optional<CapabilityRef> read_from_question_ui(const QuestionReading& reading, bool own_capability, const App& app,
                                                   const Palette& palette);
// Said on a question's page whose form holds the worked example.
inline constexpr std::string_view kWorkedExampleNote =
    "The form holds the worked example, and the answer shown is the example's: enter your question's values, then "
    "press Compute.";
// "Read from the question: a = 1 kg, b = 2."
std::string read_values_text(const std::vector<ReadInput>& inputs);
// The readings offered on a page: the read capability, then the others,
// without the page's own.
std::vector<CapRow> other_readings(const QuestionReading& reading, std::string_view model_id, std::string_view key);
// A link's text: the name, followed by the model's name in brackets when
// the row belongs to another model than `model_id` (always, when null).
std::string reading_link_text(const CapRow& row, std::optional<std::string_view> model_id);

}  // namespace tarnek
