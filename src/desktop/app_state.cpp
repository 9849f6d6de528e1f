/*
 * Moves the App from page to page and matches background results to the page that asked for them.
 * Opening a capability builds a CapPage; start_job sends a copy of its inputs to a compute thread
 * under a new job number, and drain_job_messages takes the answers from the channel, dropping
 * those whose number is out of date. A question goes through ask_question, open_from_question and
 * open_capability, and its values are put into the inputs before the job starts. A theme switch
 * redraws the figures under the number already current.
 */
#include "desktop/app_state.h"

#include <algorithm>

#include "runtime/text.h"

namespace tarnek {

namespace {

// open_capability and apply_start_options turn away other model ids and leave the page as it was.
constexpr std::string_view kOwnModelId = "optimization";

// Title for a key that has no description: "order_quantity" becomes "order quantity".
std::string spaced_key(std::string_view key) {
  std::string name(key);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string topic_of(std::string_view model_id, std::string_view key) {
  const IndexModel* model = find_catalogue_model(model_id);
  if (model == nullptr) return {};
  for (const IndexTopic& topic : model->topics)
    for (const auto& cap : topic.caps)
      if (cap[0] == key) return topic.name;
  return {};
}

// Null when the model or the key is unknown. CapPage keeps the pointer, so the map it points into
// must outlive the page.
const CapData* description_of(std::string_view model_id, std::string_view key) {
  const auto& models = model_registry();
  for (std::size_t i = 0; i < models.size(); ++i) {
    if (models[i].id != model_id) continue;
    const ModelData& data = load_model_data(i);
    const auto found = data.caps.find(std::string(key));
    return found != data.caps.end() ? &found->second : nullptr;
  }
  return nullptr;
}

// A unit of "1" counts as none; open_from_question then leaves the input's working unit alone.
bool has_unit(std::string_view kind_unit) { return !kind_unit.empty() && kind_unit != "1"; }

const ReadInput* read_input_named(const QuestionReading& reading, std::string_view name) {
  for (const ReadInput& in : reading.inputs)
    if (in.name == name) return &in;
  return nullptr;
}

}  // namespace

// Null while another kind of page is shown, so callers test the result before using it.
CapPage* App::cap_page() {
  auto* page_ptr = std::get_if<std::unique_ptr<CapPage>>(&page);
  return page_ptr != nullptr ? page_ptr->get() : nullptr;
}

const CapPage* App::cap_page() const {
  const auto* page_ptr = std::get_if<std::unique_ptr<CapPage>>(&page);
  return page_ptr != nullptr ? page_ptr->get() : nullptr;
}

const ModelEntry* registry_entry(std::string_view model_id) {
  for (const ModelEntry& entry : model_registry())
    if (entry.id == model_id) return &entry;
  return nullptr;
}

CapPage build_cap_page(const ModelEntry& entry, std::string_view key, CapPageData data, bool dark) {
  CapPage page;
  page.key = std::string(key);
  page.cap_data = description_of(entry.id, key);
  page.display_name = page.cap_data != nullptr ? page.cap_data->name : spaced_key(key);
  page.topic_name = topic_of(entry.id, key);
  page.page_data = std::move(data);
  // Keeps the address, so entry must be the registry's own element and not a local copy.
  page.model_entry = &entry;
  page.textures_dark = dark;
  return page;
}

// Values compare as written, so "2.0" typed over "2" counts as a change. The test for empty inputs
// is needed because all_of is true for an empty list.
bool holds_worked_example(const CapPage& page) {
  const CapPageData& data = page.page_data;
  return !page.filled_from_question && !data.inputs.empty() && data.target == data.example_target &&
         std::all_of(data.inputs.begin(), data.inputs.end(), [](const InputRow& in) {
           return in.working_value == in.example_value && in.working_unit == in.example_unit;
         });
}

App new_app(bool dark, std::shared_ptr<WindowHandle> window, std::shared_ptr<TextureStore> textures) {
  App app;
  auto [sender, receiver] = make_job_channel();
  app.job_sender = std::move(sender);
  app.job_receiver = std::move(receiver);
  app.dark = dark;
  app.window = std::move(window);
  app.textures = std::move(textures);
  return app;
}

void open_capability(App& app, std::string_view model_id, std::string_view key, bool compute_now) {
  if (model_id != kOwnModelId) return;
  const ModelEntry* entry = registry_entry(model_id);
  if (entry == nullptr) return;
  std::optional<CapPageData> data = capability_page_data(key);
  if (!data) return;
  // The checks above come before the first change to app, so a refused request leaves the page,
  // job number and browser untouched.
  app.page = std::make_unique<CapPage>(build_cap_page(*entry, key, std::move(*data), app.dark));
  // A result of a job started on an earlier page must not land on this one,
  // even when this page starts none.
  ++app.job_number;
  app.browser_reveal = CapabilityRef{entry->id, std::string(key)};
  // open_from_question sets this again, which is why it does so after calling open_capability.
  app.question_page.reset();
  app.scroll_to_top = true;
  if (compute_now) start_job(app);
}

void open_from_question(App& app, std::string_view model_id, std::string_view key) {
  if (!app.question_reading) {
    open_capability(app, model_id, key, true);
    return;
  }
  const QuestionReading reading = *app.question_reading;
  // False when the user's question is applied to a capability other than the one the reading
  // settled on; the two cases differ below in what gets computed.
  const bool read_capability = reading.row.model_id == model_id && reading.row.key == key;
  open_capability(app, model_id, key, false);
  app.question_page = CapabilityRef{model_id, std::string(key)};
  CapPage* page = app.cap_page();
  if (page == nullptr) return;
  CapPageData& data = page->page_data;

  // The question's target is taken over where the page lets the target vary and has an input of
  // that symbol; otherwise the page keeps its own.
  if (data.any_target && reading.target && std::any_of(data.inputs.begin(), data.inputs.end(), [&](const InputRow& in) {
        return in.symbol == *reading.target;
      }))
    data.target = reading.target;
  // Looks at data.target when called, so it sees the target chosen just above. The target is what
  // gets solved for, hence it is left out of the matching, the filling and the search for gaps.
  const auto is_target = [&](const InputRow& in) { return data.target && in.symbol == *data.target; };

  const std::size_t matched = std::count_if(data.inputs.begin(), data.inputs.end(), [&](const InputRow& in) {
    return !is_target(in) && read_input_named(reading, in.symbol) != nullptr;
  });
  // Another capability that shares no input with the question keeps its example values and
  // computes those, rather than showing a page of blanks.
  if ((data.inputs.empty() || matched == 0) && !read_capability) {
    start_job(app);
    return;
  }

  page->filled_from_question = true;
  // Inputs the question did not give are blanked, so that example numbers do not pass for the
  // user's. With D and S read and H not, H ends up empty and, if required, becomes first_missing.
  for (InputRow& in : data.inputs) {
    if (is_target(in)) continue;
    if (const ReadInput* read = read_input_named(reading, in.symbol)) {
      in.working_value = read->value;
      if (has_unit(in.kind_unit_text)) in.working_unit = read->unit;
    } else {
      in.working_value.clear();
    }
  }
  std::optional<std::string> first_missing;
  for (const InputRow& in : data.inputs)
    if (in.required && !is_target(in) && strip_white_space(in.working_value).empty()) {
      first_missing = in.symbol;
      break;
    }

  // The reading's complete flag and needs list describe the capability it was read for, so another
  // one is judged by its own required inputs.
  if (!read_capability) {
    if (!first_missing)
      start_job(app);
    else
      app.focus_input = first_missing;
    return;
  }
  if (reading.complete) {
    start_job(app);
    return;
  }
  // Without a listed need or an empty required input this is nullopt, and no input is asked to
  // take the focus.
  app.focus_input = !reading.needs.empty() ? std::optional<std::string>(reading.needs.front()) : first_missing;
}

void reset_to_example(App& app) {
  CapPage* page = app.cap_page();
  if (page == nullptr) return;
  for (InputRow& in : page->page_data.inputs) {
    in.working_value = in.example_value;
    in.working_unit = in.example_unit;
  }
  page->page_data.target = page->page_data.example_target;
  // Must be cleared along with the values, or holds_worked_example would stay false.
  page->filled_from_question = false;
  start_job(app);
}

void start_job(App& app) {
  CapPage* page = app.cap_page();
  if (page == nullptr) return;
  // The new number makes results still on their way from earlier jobs stale.
  ++app.job_number;
  page->computing = true;
  ComputeJob job;
  job.sender = app.job_sender;
  // A copy, so edits made while the thread runs do not reach it.
  job.page_data = page->page_data;
  job.entry = page->model_entry;
  job.solve = app.solve;
  // The lambda holds its own shared_ptr, which keeps the handle alive until the job is done with
  // it.
  if (app.window != nullptr) job.repaint = [window = app.window] { window->request_repaint(); };
  job.job_number = app.job_number;
  job.dark = app.dark;
  job.figures = app.figures;
  start_compute_thread(std::move(job));
}

void ask_question(App& app) {
  const std::string_view question = strip_white_space(app.question_text);
  if (question.empty()) return;
  // Preset to "not read", so a reader that throws ends in the same branch as one that could not
  // read the question.
  QuestionResult result = NotRead{std::string(kNotReadMessage), {}};
  // Whatever reader the App holds, nothing it throws reaches the frame.
  try {
    result = app.read(question);
  } catch (...) {}
  if (auto* not_read = std::get_if<NotRead>(&result)) {
    // A reading and a not-read message exclude each other here: setting one clears the other.
    app.question_reading.reset();
    app.not_read = std::move(*not_read);
    return;
  }
  auto& reading = std::get<QuestionReading>(result);
  app.not_read.reset();
  const std::string_view model_id = reading.row.model_id;
  // Copied out before reading is moved from, because the call below still needs it.
  const std::string key = reading.row.key;
  app.question_reading = std::move(reading);
  open_from_question(app, model_id, key);
}

void switch_theme(App& app) {
  app.dark = !app.dark;
  start_figure_rerender(app);
}

void start_figure_rerender(App& app) {
  CapPage* page = app.cap_page();
  // A running computation brings figures of its own; they are drawn again
  // when they arrive in the other theme.
  if (page == nullptr || page->computing || page->figure_textures.empty() || page->textures_dark == app.dark) return;
  RerenderJob job;
  job.sender = app.job_sender;
  for (const FigureTexture& texture : page->figure_textures) job.figures.push_back(texture.figure);
  if (app.window != nullptr) job.repaint = [window = app.window] { window->request_repaint(); };
  // Reuses the current number: the redraw belongs to the result on show, and a later page or
  // computation makes it stale.
  job.job_number = app.job_number;
  job.dark = app.dark;
  job.backend = app.figures;
  start_rerender_thread(std::move(job));
}

void apply_start_options(App& app, const StartOptions& options) {
  // A question takes precedence; when both options are given, open_value is ignored.
  if (options.ask_value) {
    app.question_text = *options.ask_value;
    ask_question(app);
    return;
  }
  if (!options.open_value) return;
  const std::string& value = *options.open_value;
  // "optimization/abc" splits into model "optimization" and key "abc". "optimization" and
  // "optimization/" both leave the key empty and open the model's page.
  const std::size_t slash = value.find('/');
  const std::string_view model_part = std::string_view(value).substr(0, slash);
  const std::string_view cap_part =
      slash == std::string::npos ? std::string_view() : std::string_view(value).substr(slash + 1);
  const ModelEntry* entry = registry_entry(model_part);
  if (entry == nullptr || model_part != kOwnModelId) return;
  if (cap_part.empty())
    app.page = ModelPage{entry->id};
  else
    open_capability(app, entry->id, cap_part, true);
}

void drain_job_messages(App& app) {
  // Read once, since nothing in the loop raises the number: start_figure_rerender keeps it.
  const std::uint64_t current = app.job_number;
  while (std::optional<JobMessage> message = app.job_receiver.try_receive()) {
    CapPage* page = app.cap_page();
    if (page == nullptr) continue;
    if (auto* rerendered = std::get_if<RerenderedMessage>(&*message)) {
      // Figures drawn for a theme that was left meanwhile would show in the
      // wrong colours; the textures kept are those of the current theme.
      if (rerendered->job_number != current || rerendered->dark != app.dark) continue;
      page->figure_textures = upload_figure_textures(app.textures, std::move(rerendered->images));
      page->textures_dark = rerendered->dark;
      continue;
    }
    auto& computed = std::get<ComputedMessage>(*message);
    // The theme is not tested here as it is for redrawn figures: the result holds in either theme,
    // and its figures can be redrawn afterwards.
    if (computed.job_number != current) continue;
    // This flag and textures_dark must be set before start_figure_rerender runs, which returns
    // early while computing is true and compares the two themes.
    page->computing = false;
    page->result = std::move(computed.result);
    page->request_text = std::move(computed.request_text);
    page->figure_textures = upload_figure_textures(app.textures, std::move(computed.images));
    page->textures_dark = computed.dark;
    // The theme changed while it computed.
    start_figure_rerender(app);
  }
}

}  // namespace tarnek
