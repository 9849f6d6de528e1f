#pragma once
// The headless self-test: the worked example of every capability of every
// built-in model, run on worker threads the way the window runs it (page
// data, compute, figures), then how well the question reader reads each
// documented question and whether every formula typesets; a plain-text
// report ending in PASS or FAIL.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "desktop/compute.h"
#include "desktop/figures_bridge.h"
#include "desktop/question.h"
#include "model/description.h"
#include "model/registry.h"

struct ImFontAtlas;
struct ImGuiContext;

namespace tarnek {

struct SelftestModelResult {
  std::uint64_t model_index = 0;
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_label;
  unsigned capabilities = 0;
  unsigned solved = 0;
  unsigned figures = 0;
  unsigned capabilities_with_figures = 0;
  unsigned explained = 0;
  double total_ms = 0.0;
};

// What one capability's worked example gave.
struct CapabilityRun {
  bool has_page_data = false;
  ComputeResult result;
  std::vector<FigureImage> figures;
};

// Runs one capability; it may fail abruptly (the worker catches that).
using CapabilityRunner = std::function<CapabilityRun(const ModelEntry& entry, std::string_view key)>;

// The window's road: page data, compute, and for a solved answer the figures
// in the light theme at scale 1.
CapabilityRun run_capability(const ModelEntry& entry, std::string_view key);

// What the self-test runs over.
struct SelftestSources {
  std::span<const ModelEntry> models;
  const std::vector<IndexModel>* catalogue = nullptr;
  CapabilityRunner run = run_capability;
  // The capability keys each model's pack holds, to catch a catalogue that
  // lists fewer.
  std::function<std::vector<std::string>(const ModelEntry&)> pack_keys;
  std::function<const ModelData&(std::size_t model_index)> model_data;
  QuestionResult (*read)(std::string_view question) = read_question;
};

// The built-in models, catalogue, description and reader.
SelftestSources builtin_selftest_sources();

struct SelftestShared {
  std::atomic<std::size_t> next_model{0};
  bool verbose = false;
  std::mutex mutex;
  std::vector<SelftestModelResult> results;
};

// Takes whole models from the shared counter until none is left.
void selftest_worker(SelftestShared& shared, const SelftestSources& sources);

// A capability's time: it becomes the slowest when strictly slower.
void note_capability_time(SelftestModelResult& record, double ms, const std::string& label);

// Lays a formula tree out at `size` with the self-test's style; the error
// text when the tree is faulty or its box is empty or not finite.
std::optional<std::string> typeset_check(const ImFontAtlas* fonts, const JsonValue& tree, float size);

struct AskStats {
  unsigned example_questions = 0;
  unsigned read_as_own = 0;
  unsigned own_in_top6 = 0;
};
AskStats ask_statistics(const SelftestSources& sources);

struct MathStats {
  unsigned formulas = 0;
  unsigned typeset = 0;
  unsigned conditions = 0;
  unsigned conditions_typeset = 0;
  std::vector<std::string> failures;
};
// A toolkit context without a window, with the program's fonts installed.
class HeadlessFonts {
 public:
  HeadlessFonts();
  ~HeadlessFonts();
  HeadlessFonts(const HeadlessFonts&) = delete;
  HeadlessFonts& operator=(const HeadlessFonts&) = delete;
  ImGuiContext* context() const { return context_; }

 private:
  ImGuiContext* context_;
  ImGuiContext* previous_;
};

// Over every built-in model's description: in one pass of the headless
// context, or with the given fonts.
MathStats math_statistics(const SelftestSources& sources, const HeadlessFonts& headless);
MathStats math_statistics(const SelftestSources& sources, const ImFontAtlas* fonts);

// The report's pieces, each line without its newline.
std::string table_header_line();
std::string table_row_line(std::string_view model_id, const SelftestModelResult& record);

struct SelftestTotals {
  std::size_t models = 0;
  unsigned capabilities = 0;
  unsigned solved = 0;
  unsigned figures = 0;
  unsigned capabilities_with_figures = 0;
  unsigned explained = 0;
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_label;
  // Capabilities of a pack that no catalogue record lists.
  std::vector<std::string> missing_from_catalogue;
};
SelftestTotals selftest_totals(std::size_t models, const std::vector<SelftestModelResult>& records);

bool selftest_passes(const SelftestTotals& totals, const MathStats& math);

// Entry lines (not answered, crashed, figure not drawn) with their limits.
std::vector<std::string> entry_lines(const SelftestTotals& totals);
std::string ask_line(const AskStats& ask);
std::vector<std::string> math_lines(const MathStats& math);
std::string summary_line(const SelftestTotals& totals, double total_seconds, unsigned threads, bool pass);

// Logical processors capped at 8; 2 when the system reports none.
unsigned selftest_thread_count(unsigned reported);

// The processors this process may run on (its affinity mask, which taskset
// or a container narrows); 0 when it cannot be read.
unsigned usable_processor_count();

// Runs the whole self-test, writing the report to `out`; 0 for PASS, 1 for
// FAIL and for every run that ends without its report.
int run_selftest(std::ostream& out, const SelftestSources& sources);
int run_selftest();

}  // namespace tarnek
