#pragma once
// The desktop's single state record and the operations that open, fill and
// compute capability pages. Everything here runs on the UI thread; workers
// reach the App only through its job channel.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "desktop/compute.h"
#include "desktop/entry.h"
#include "desktop/jobs.h"
#include "desktop/kit.h"
#include "desktop/question.h"
#include "desktop/textures.h"
#include "desktop/window.h"
#include "model/description.h"
#include "model/registry.h"

namespace tarnek {

// The state of the open capability page.
struct CapPage {
  std::string key;
  std::string display_name;
  std::string topic_name;
  CapPageData page_data;
  std::vector<FigureTexture> figure_textures;
  std::optional<ComputeResult> result;
  std::optional<std::string> request_text;
  const ModelEntry* model_entry = nullptr;
  const CapData* cap_data = nullptr;
  bool textures_dark = false;
  bool computing = false;
  // The inputs hold what a question stated (the rest empty), not the worked
  // example.
  bool filled_from_question = false;
};

// Whether the page's form holds its worked example, unchanged, with no value
// of a question placed in it: what the page computes is then the example.
bool holds_worked_example(const CapPage& page);

// Builds the page of `key` from its page data, in the theme `dark`.
CapPage build_cap_page(const ModelEntry& entry, std::string_view key, CapPageData data, bool dark);

struct HomePage {};
struct ModelPage {
  std::string_view model_id;
};
using Page = std::variant<HomePage, ModelPage, std::unique_ptr<CapPage>>;

// A capability named by model id (static text) and key.
using CapabilityRef = std::pair<std::string_view, std::string>;

struct App {
  Page page = HomePage{};
  JobSender job_sender;
  JobReceiver job_receiver;
  std::string search_text;
  std::string question_text;
  std::optional<QuestionReading> question_reading;
  std::optional<NotRead> not_read;
  std::optional<std::string> focus_input;
  std::optional<CapabilityRef> question_page;
  std::optional<CapabilityRef> browser_reveal;
  std::size_t search_highlight = 0;
  std::uint64_t job_number = 0;
  bool dark = false;
  bool focus_search = false;
  bool about_open = false;
  bool scroll_to_top = false;
  // Frames left of the About window's fade-out after it was closed.
  int about_fading = 0;
  // The focused text box's cursor blink.
  CursorBlink cursor_blink;

  // What the App reaches outside itself: the window (repaints), the
  // textures, the question reader, and the solver and figure builder its
  // jobs use.
  std::shared_ptr<WindowHandle> window;
  std::shared_ptr<TextureStore> textures;
  QuestionReader read = read_question;
  Solve solve = compute_request;
  FigureBackend figures;

  // The open capability page, or null.
  CapPage* cap_page();
  const CapPage* cap_page() const;
};

// A new App in its starting state, with a new job channel.
App new_app(bool dark, std::shared_ptr<WindowHandle> window, std::shared_ptr<TextureStore> textures);

// Opens a capability of the built-in model prefilled with its worked example;
// does nothing for another model or an unknown key.
void open_capability(App& app, std::string_view model_id, std::string_view key, bool compute_now);

// Opens a capability a question named (or another reading of it) with the
// values read, computing only when the form is complete.
void open_from_question(App& app, std::string_view model_id, std::string_view key);

// Puts every input back to the worked example and computes.
void reset_to_example(App& app);

// Starts the open page's computation on a worker thread.
void start_job(App& app);

// The Ask action: reads the trimmed question text, and leaves every solving
// to the page's job.
void ask_question(App& app);

// The theme switch: flips the theme and, when the page shows figures drawn
// for the other theme, draws them again. The toolkit's visuals follow at the
// frame's edge (the frame update applies them).
void switch_theme(App& app);

// Draws the open page's figures again for the App's theme on a worker, when
// they were drawn for the other one and no computation will replace them.
void start_figure_rerender(App& app);

// Applies the start options of the command line.
void apply_start_options(App& app, const StartOptions& options);

// Takes in every finished message of the job channel, in order of arrival.
void drain_job_messages(App& app);

// The model of the built-in registry with this id, or null.
const ModelEntry* registry_entry(std::string_view model_id);

}  // namespace tarnek
