/*
 * Worker threads run the worked examples, and the calling thread turns their records into a report
 * and an exit status. Each worker claims a model index from an atomic counter, fills a record of
 * its own and appends it to the shared results under a mutex. Once the workers are gone, the
 * records are sorted back into model order and summed, and the catalogue, question and formula
 * checks follow on the calling thread. Models, catalogue, runner and reader all come in through
 * SelftestSources, so the same steps can run over other data.
 */
#include "desktop/selftest.h"

#include <imgui.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unordered_set>

#include "desktop/fonts.h"
#include "desktop/math_check.h"
#include "desktop/math_layout.h"
#include "desktop/names.h"
#include "desktop/number_text.h"
#include "desktop/worker.h"
#include "model/model_static.h"

namespace tarnek {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps a change of the system time out of the measurements.
double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// These limits shorten the printed lists; the counts in the summary and MATH lines still cover all
// entries.
constexpr std::size_t kListedEntries = 40;
constexpr std::size_t kListedFormulaFailures = 20;

// The text holds at most 63 characters; snprintf cuts a longer one and still ends it properly.
std::string fixed(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return buffer;
}

// Width is counted in bytes, and a text that is already wider stays whole, pushing the rest of its
// line to the right.
std::string pad_left(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string pad_right(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The header and the model rows both pass through here, which keeps their columns aligned. The
// widths and five blanks add up to 68 characters when no cell overflows.
std::string table_line(std::string model, std::string caps, std::string solved, std::string figures,
                       std::string explained, std::string ms) {
  return pad_right(std::move(model), 26) + " " + pad_left(std::move(caps), 5) + " " + pad_left(std::move(solved), 7) +
         " " + pad_left(std::move(figures), 8) + " " + pad_left(std::move(explained), 8) + " " +
         pad_left(std::move(ms), 9);
}

// A total of zero is divided as 1, so 0 of 0 prints 0.0 rather than nan; 1 of 3 with one decimal
// prints 33.3.
std::string percent(unsigned count, unsigned of, int decimals) {
  return fixed(static_cast<double>(count) * 100.0 / static_cast<double>(of == 0 ? 1 : of), decimals);
}

// The pointer leads into the given vector and holds as long as that vector is not changed.
const IndexModel* catalogue_record(const std::vector<IndexModel>& catalogue, std::string_view id) {
  for (const IndexModel& m : catalogue)
    if (m.id == id) return &m;
  return nullptr;
}

// The built-in model index of a catalogue record, when it is one.
std::optional<std::size_t> builtin_index(const SelftestSources& sources, std::string_view id) {
  for (std::size_t i = 0; i < sources.models.size(); ++i)
    if (sources.models[i].id == id) return i;
  return std::nullopt;
}

void run_model(const SelftestSources& sources, std::size_t index, SelftestModelResult& record, bool verbose) {
  const ModelEntry& entry = sources.models[index];
  const IndexModel* listed = catalogue_record(*sources.catalogue, entry.id);
  // The record then stays at zero but still gets its table row. If the pack keys can be read,
  // missing_from_catalogue reports each capability of such a model.
  if (listed == nullptr) return;
  const auto model_start = Clock::now();
  for (const IndexTopic& topic : listed->topics) {
    for (const auto& cap : topic.caps) {
      ++record.capabilities;
      const std::string label = std::string(entry.id) + "/" + cap[0];
      CapabilityRun run;
      const auto start = Clock::now();
      // The run is assigned inside the guard, so after a failure it holds no answer and the loop
      // must go on before reading it. The time is noted first, so a failed capability can be the
      // slowest one too.
      const auto failure = run_guarded([&] { run = sources.run(entry, cap[0]); });
      note_capability_time(record, ms_since(start), label);
      if (failure) {
        if (verbose) std::cerr << label << " failed: " << failure->what << std::endl;
        record.crashed.push_back(label);
        continue;
      }
      // Each capability ends as solved, not answered or crashed, and in just one of them: within a
      // record, capabilities equals solved plus the sizes of the two lists.
      if (!run.has_page_data) {
        record.not_answered.push_back(label + ": not in the model's data");
      } else if (run.result.solved) {
        ++record.solved;
        if (run.result.explanation) ++record.explained;
      } else {
        record.not_answered.push_back(label + ": " + std::string(outcome_word(run.result.outcome)) + " " +
                                      run.result.message);
      }
      if (!run.figures.empty()) {
        ++record.capabilities_with_figures;
        for (const FigureImage& figure : run.figures) {
          // A figure without an image is counted here as well, so figures_not_drawn is a part of
          // this number, not an addition to it.
          ++record.figures;
          if (figure.image == nullptr) record.figures_not_drawn.push_back(label + "#" + figure.slug);
        }
      }
    }
  }
  record.total_ms = ms_since(model_start);
}

void append_limited(std::vector<std::string>& lines, std::string_view prefix, const std::vector<std::string>& entries,
                    std::size_t limit) {
  for (std::size_t i = 0; i < entries.size() && i < limit; ++i) lines.push_back(std::string(prefix) + entries[i]);
}

// Relations and procedures both count as capabilities, and the catalogue is expected to list the
// keys of both.
std::vector<std::string> pack_procedure_keys(const ModelEntry& entry) {
  const Model& m = entry.model();
  std::vector<std::string> keys;
  for (const Relation& r : m.pack.relations) keys.push_back(r.key);
  for (const Procedure& p : m.pack.procedures) keys.push_back(p.key);
  return keys;
}

// Pack capabilities that the model's catalogue record does not list.
std::vector<std::string> missing_from_catalogue(const SelftestSources& sources) {
  std::vector<std::string> missing;
  // Calling an empty std::function would throw, so sources without a key reader skip this check.
  if (!sources.pack_keys) return missing;
  for (const ModelEntry& entry : sources.models) {
    // The set stays empty when the model has no catalogue record, and then all keys of its pack
    // are missing. The comparison goes one way: a catalogue key that the pack lacks is not
    // reported here.
    std::unordered_set<std::string> listed;
    if (const IndexModel* record = catalogue_record(*sources.catalogue, entry.id))
      for (const IndexTopic& topic : record->topics)
        for (const auto& cap : topic.caps) listed.insert(cap[0]);
    for (const std::string& key : sources.pack_keys(entry))
      if (!listed.contains(key)) missing.push_back(std::string(entry.id) + "/" + key + ": not in the catalogue");
  }
  return missing;
}

bool names_capability(const CapRow& row, std::string_view model_id, std::string_view key) {
  return row.model_id == model_id && row.key == key;
}

}  // namespace

CapabilityRun run_capability(const ModelEntry& entry, std::string_view key) {
  CapabilityRun run;
  std::optional<CapPageData> page = capability_page_data(key);
  // The default run has has_page_data false, which run_model reports as not in the model's data.
  if (!page) return run;
  run.has_page_data = true;
  ComputeOutput out = compute_request(entry, *page);
  // The figures are asked for before the next line moves the result out, since the solved flag is
  // read from it.
  if (out.result.solved) run.figures = figures_request(entry.model, out.request_text, false, 1.0f);
  run.result = std::move(out.result);
  return run;
}

// The runner and the question reader keep the defaults given in SelftestSources.
SelftestSources builtin_selftest_sources() {
  SelftestSources sources;
  sources.models = model_registry();
  sources.catalogue = &load_catalogue();
  sources.pack_keys = pack_procedure_keys;
  // The return type must be spelled out: a deduced one would return a copy, and the reference
  // handed on by the std::function would then point to a destroyed temporary.
  sources.model_data = [](std::size_t index) -> const ModelData& { return load_model_data(index); };
  return sources;
}

// On a tie the earlier label stays: times of 5, 9 and 9 ms name the second capability.
void note_capability_time(SelftestModelResult& record, double ms, const std::string& label) {
  if (ms > record.slowest_ms) {
    record.slowest_ms = ms;
    record.slowest_label = label;
  }
}

void selftest_worker(SelftestShared& shared, const SelftestSources& sources) {
  for (;;) {
    // fetch_add hands each index to one worker. The counter runs past the number of models, by one
    // for each worker that finds nothing left.
    const std::size_t index = shared.next_model.fetch_add(1);
    if (index >= sources.models.size()) return;
    if (shared.verbose) std::cerr << "start " << sources.models[index].id << std::endl;
    SelftestModelResult record;
    record.model_index = index;
    run_model(sources, index, record, shared.verbose);
    // The lock is taken after the model has run, so workers wait for each other just for the
    // append. Results arrive in the order of finishing, which is why each record carries its model
    // index.
    std::lock_guard lock(shared.mutex);
    shared.results.push_back(std::move(record));
  }
}

std::optional<std::string> typeset_check(const ImFontAtlas* fonts, const JsonValue& tree, float size) {
  // A tree that cannot be written as text is reported with that fault and never reaches the
  // layout.
  if (auto fault = math_to_text(tree)) return fault;
  const MathContext ctx{fonts, IM_COL32_WHITE, IM_COL32_WHITE};
  const MathBox box = layout_math(ctx, tree, MathStyle{size, size, true});
  // A width of zero is a failure even though it is finite, while ascent and descent need only be
  // finite.
  if (!std::isfinite(box.width) || !std::isfinite(box.ascent) || !std::isfinite(box.descent) || !(box.width > 0.0f))
    return "empty or not finite: " + positional_text(box.width) + " x " + positional_text(box.ascent) + "+" +
           positional_text(box.descent);
  return std::nullopt;
}

AskStats ask_statistics(const SelftestSources& sources) {
  AskStats stats;
  for (const IndexModel& record : *sources.catalogue) {
    const auto index = builtin_index(sources, record.id);
    // Catalogue records without a built-in model have no description to read questions from.
    if (!index) continue;
    const std::string_view model_id = sources.models[*index].id;
    for (const auto& [key, cap] : sources.model_data(*index).caps) {
      if (cap.question.empty()) continue;
      ++stats.example_questions;
      const QuestionResult result = sources.read(cap.question);
      const auto* reading = std::get_if<QuestionReading>(&result);
      // The question has been counted already, so one that gives no reading lowers both
      // percentages.
      if (reading == nullptr) continue;
      if (names_capability(reading->row, model_id, key)) {
        ++stats.read_as_own;
        // The first reading belongs to the top group, so own_in_top6 is never below read_as_own:
        // with 10 questions, 6 read as their own and 2 more found among the others, the counts are
        // 6 and 8.
        ++stats.own_in_top6;
      } else if (std::any_of(reading->others.begin(), reading->others.end(),
                             [&](const CapRow& row) { return names_capability(row, model_id, key); })) {
        ++stats.own_in_top6;
      }
    }
  }
  return stats;
}

MathStats math_statistics(const SelftestSources& sources, const ImFontAtlas* fonts) {
  MathStats stats;
  for (const IndexModel& record : *sources.catalogue) {
    const auto index = builtin_index(sources, record.id);
    if (!index) continue;
    for (const auto& [key, cap] : sources.model_data(*index).caps) {
      // A formula with text but no tree counts here and not as typeset; math_lines shows the
      // difference as shown_as_text.
      if (!cap.eq.empty() || cap.math) ++stats.formulas;
      if (cap.math) {
        if (auto error = typeset_check(fonts, *cap.math, 21.0f))
          stats.failures.push_back(record.id + "/" + key + ": " + *error);
        else
          ++stats.typeset;
      }
      // All conditions are counted, but just those with a tree are laid out below, so the two
      // condition counts may differ without a failure.
      stats.conditions += static_cast<unsigned>(cap.conditions.size());
      for (const std::optional<JsonValue>& tree : cap.cond_math) {
        if (!tree) continue;
        if (auto error = typeset_check(fonts, *tree, 15.5f))
          stats.failures.push_back(record.id + "/" + key + " (condition): " + *error);
        else
          ++stats.conditions_typeset;
      }
    }
  }
  return stats;
}

// The current context is remembered before the new one is created, because CreateContext makes its
// context current when there was none.
HeadlessFonts::HeadlessFonts() : previous_(ImGui::GetCurrentContext()) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null file names keep the toolkit from reading or writing a settings file and from writing a
  // log file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(1320.0f, 860.0f);
  install_fonts(context_);
  ImGui::SetCurrentContext(previous_);
}

HeadlessFonts::~HeadlessFonts() {
  ImGui::DestroyContext(context_);
  // The remembered context becomes current again, so it must still exist at this point unless it
  // was null.
  ImGui::SetCurrentContext(previous_ != context_ ? previous_ : nullptr);
}

MathStats math_statistics(const SelftestSources& sources, const HeadlessFonts& headless) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(headless.context());
  // The layout runs between NewFrame and EndFrame with the headless context current. GetIO answers
  // for the current context, so the fonts must be fetched after the switch. Nothing is rendered.
  ImGui::NewFrame();
  MathStats stats = math_statistics(sources, ImGui::GetIO().Fonts);
  ImGui::EndFrame();
  ImGui::SetCurrentContext(previous);
  return stats;
}

std::string table_header_line() { return table_line("model", "caps", "solved", "figures", "explain", "ms"); }

std::string table_row_line(std::string_view model_id, const SelftestModelResult& r) {
  return table_line(std::string(model_id), std::to_string(r.capabilities), std::to_string(r.solved),
                    std::to_string(r.figures), std::to_string(r.explained), fixed(r.total_ms, 0));
}

// The list missing_from_catalogue stays empty here; run_selftest fills it in before the totals are
// printed or judged. On equal times the slowest label comes from the earlier record.
SelftestTotals selftest_totals(std::size_t models, const std::vector<SelftestModelResult>& records) {
  SelftestTotals t;
  t.models = models;
  for (const SelftestModelResult& r : records) {
    t.capabilities += r.capabilities;
    t.solved += r.solved;
    t.figures += r.figures;
    t.capabilities_with_figures += r.capabilities_with_figures;
    t.explained += r.explained;
    t.not_answered.insert(t.not_answered.end(), r.not_answered.begin(), r.not_answered.end());
    t.crashed.insert(t.crashed.end(), r.crashed.begin(), r.crashed.end());
    t.figures_not_drawn.insert(t.figures_not_drawn.end(), r.figures_not_drawn.begin(), r.figures_not_drawn.end());
    if (r.slowest_ms > t.slowest_ms) {
      t.slowest_ms = r.slowest_ms;
      t.slowest_label = r.slowest_label;
    }
  }
  return t;
}

// The question statistics are not passed in, so poor reading cannot fail the test. Formulas shown
// as text do not fail it either, unless a tree was tried and is among the failures.
bool selftest_passes(const SelftestTotals& t, const MathStats& math) {
  return t.solved == t.capabilities && t.crashed.empty() && t.figures_not_drawn.empty() && math.failures.empty() &&
         t.missing_from_catalogue.empty();
}

std::vector<std::string> entry_lines(const SelftestTotals& t) {
  std::vector<std::string> lines;
  std::vector<std::string> not_answered = t.not_answered;
  // The missing keys share one limit with the unanswered ones and come after them: with 38
  // unanswered and 5 missing, 2 of the missing are printed. Crashes are listed in full.
  not_answered.insert(not_answered.end(), t.missing_from_catalogue.begin(), t.missing_from_catalogue.end());
  append_limited(lines, "  not answered: ", not_answered, kListedEntries);
  append_limited(lines, "  crashed: ", t.crashed, t.crashed.size());
  append_limited(lines, "  figure not drawn: ", t.figures_not_drawn, kListedEntries);
  return lines;
}

std::string ask_line(const AskStats& a) {
  return "ASK example_questions=" + std::to_string(a.example_questions) +
         " read_as_own_capability=" + std::to_string(a.read_as_own) + " (" +
         percent(a.read_as_own, a.example_questions, 1) + "%) own_in_top6=" + std::to_string(a.own_in_top6) + " (" +
         percent(a.own_in_top6, a.example_questions, 1) + "%)";
}

std::vector<std::string> math_lines(const MathStats& m) {
  std::vector<std::string> lines;
  append_limited(lines, "  formula not typeset: ", m.failures, kListedFormulaFailures);
  // Each typeset formula was first counted as a formula, so the unsigned difference cannot wrap:
  // 200 formulas with 190 typeset give 95.00% and shown_as_text=10. The failed count also includes
  // conditions.
  lines.push_back("MATH formulas=" + std::to_string(m.formulas) + " typeset=" + std::to_string(m.typeset) + " (" +
                  percent(m.typeset, m.formulas, 2) + "%) shown_as_text=" + std::to_string(m.formulas - m.typeset) +
                  " conditions=" + std::to_string(m.conditions) + " conditions_with_typeset_math=" +
                  std::to_string(m.conditions_typeset) + " failed=" + std::to_string(m.failures.size()));
  return lines;
}

std::string summary_line(const SelftestTotals& t, double total_seconds, unsigned threads, bool pass) {
  return "SUMMARY models=" + std::to_string(t.models) + " capabilities=" + std::to_string(t.capabilities) +
         " solved=" + std::to_string(t.solved) +
         " not_answered=" + std::to_string(t.not_answered.size() + t.missing_from_catalogue.size()) +
         " crashed=" + std::to_string(t.crashed.size()) + " figures=" + std::to_string(t.figures) +
         " (capabilities with figures " + std::to_string(t.capabilities_with_figures) +
         ") figures_not_drawn=" + std::to_string(t.figures_not_drawn.size()) +
         " explained=" + std::to_string(t.explained) + " slowest=" + fixed(t.slowest_ms, 0) + "ms (" + t.slowest_label +
         ") total=" + fixed(total_seconds, 1) + "s threads=" + std::to_string(threads) + " => " +
         (pass ? "PASS" : "FAIL");
}

// The result is at least 1, so run_selftest has a worker to start: 0 gives 2, 6 stays 6 and 32
// gives 8.
unsigned selftest_thread_count(unsigned reported) { return reported == 0 ? 2 : std::min(reported, 8u); }

unsigned usable_processor_count() {
  // The mask may be wider than the default set on machines with many
  // processors: grow it until the system accepts its size.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) return 0;
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    // A set from CPU_ALLOC has its own size, so it must be cleared and counted with the macros
    // that take the size in bytes.
    CPU_ZERO_S(bytes, set);
    const bool read = sched_getaffinity(0, bytes, set) == 0;
    const int count = read ? CPU_COUNT_S(bytes, set) : 0;
    // errno is read before CPU_FREE, which could change it. EINVAL means the set was too small and
    // leads to another round with twice the size; another error ends the search with 0.
    const bool too_small = !read && errno == EINVAL;
    CPU_FREE(set);
    if (read) return static_cast<unsigned>(count);
    if (!too_small) return 0;
  }
  return 0;
}

int run_selftest(std::ostream& out, const SelftestSources& sources) {
  const auto start = Clock::now();
  out << window_title() << " 1.2.0 self-test: " << sources.models.size() << " models\n" << std::flush;

  SelftestShared shared;
  // Being set is enough: an empty value turns the messages on too.
  shared.verbose = std::getenv("TARNEK_SELFTEST_VERBOSE") != nullptr;
  const unsigned threads = selftest_thread_count(usable_processor_count());
  // Built inside the block below but needed for the formula check after it, hence the optional.
  std::optional<HeadlessFonts> headless;
  {
    // The workers hold references to shared and sources and are destroyed at the end of this
    // block, before shared.results is taken without the lock.
    std::vector<JoinedWorker> workers(threads);
    for (JoinedWorker& worker : workers) {
      if (!worker.start([&] { selftest_worker(shared, sources); })) {
        if (shared.verbose) std::cerr << "a self-test thread starts" << std::endl;
        // The workers already started still use shared, so they are joined before it goes out of
        // scope.
        for (JoinedWorker& w : workers) w.join();
        return 1;
      }
    }
    // The fonts of the formula statistics are baked while the workers run;
    // the workers never touch the toolkit.
    headless.emplace();
  }

  std::vector<SelftestModelResult> records = std::move(shared.results);
  if (records.size() != sources.models.size()) {
    // A worker ended outside a capability's run: no report.
    if (shared.verbose) std::cerr << "a self-test worker stopped before its models were done" << std::endl;
    return 1;
  }
  // Sorting by model index makes the order of the report independent of which worker finished
  // first.
  std::stable_sort(records.begin(), records.end(), [](const SelftestModelResult& a, const SelftestModelResult& b) {
    return a.model_index < b.model_index;
  });
  out << table_header_line() << "\n";
  for (const SelftestModelResult& r : records) out << table_row_line(sources.models[r.model_index].id, r) << "\n";

  SelftestTotals totals = selftest_totals(sources.models.size(), records);
  // This must come before entry_lines, selftest_passes and summary_line, which all read the list.
  totals.missing_from_catalogue = missing_from_catalogue(sources);
  for (const std::string& line : entry_lines(totals)) out << line << "\n";
  out << std::flush;

  out << ask_line(ask_statistics(sources)) << "\n" << std::flush;
  const MathStats math = math_statistics(sources, *headless);
  for (const std::string& line : math_lines(math)) out << line << "\n";

  const bool pass = selftest_passes(totals, math);
  // This is wall time for the whole run, checks included. The ms column can add up to more,
  // because models run side by side.
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  out << summary_line(totals, elapsed.count(), threads, pass) << "\n" << std::flush;
  // A report that could not be written is no report.
  if (!out) return 1;
  return pass ? 0 : 1;
}

// An exception that reaches this level becomes exit status 1, with its message on the error
// stream, apart from the report on standard output.
int run_selftest() {
  try {
    return run_selftest(std::cout, builtin_selftest_sources());
  } catch (const std::exception& e) {
    std::cerr << "the self-test stopped: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "the self-test stopped" << std::endl;
  }
  return 1;
}

}  // namespace tarnek
