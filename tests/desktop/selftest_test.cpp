/*
 * Checks the self-test from single capability runs up to the printed report and its exit status.
 * SelftestSources carries the models, the catalogue and the callbacks, so fakes can replace the
 * runner, the model data and the reader. Workers put per-model results into SelftestShared, while
 * the report functions are tested on totals filled in by hand. Formula checks need a font atlas
 * and therefore use the headless UI fixture. The run at the end joins the parts and looks at whole
 * reports.
 */
#include "desktop/selftest.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "desktop/headless_ui.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// A catalogue of one model whose capabilities say, by their key, how the
// fake runner treats them.
IndexModel catalogue_model(std::string id, std::vector<std::string> keys) {
  IndexModel m;
  m.id = std::move(id);
  m.display = "Optimization";
  IndexTopic topic;
  topic.name = "Topic";
  // The key is copied into both fields, since the second is built from it as well. The order is
  // key, name, kind.
  for (std::string& key : keys) topic.caps.push_back({key, key + " name", "procedure"});
  m.topics.push_back(std::move(topic));
  return m;
}

// A figure counts as drawn when it has an image object, so a default-constructed image is enough
// and no pixels are needed.
FigureImage figure(std::string slug, bool drawn) {
  FigureImage f;
  f.slug = std::move(slug);
  if (drawn) f.image = std::make_shared<RgbaImage>();
  return f;
}

// The key picks the result: "crash" throws, "missing" returns without page data, "refused" has
// page data but an error outcome, and other keys are solved. "explained" and "figures" add their
// extras to a solved run.
CapabilityRun fake_run(const ModelEntry&, std::string_view key) {
  CapabilityRun run;
  if (key == "crash") throw std::runtime_error("abrupt");
  if (key == "missing") return run;
  run.has_page_data = true;
  if (key == "refused") {
    run.result.outcome = Outcome::InvalidInput;
    run.result.message = "Name: bad input.";
    return run;
  }
  run.result.outcome = Outcome::Solved;
  run.result.solved = true;
  if (key == "explained") run.result.explanation = "because";
  if (key == "figures") run.figures = {figure("one", true), figure("two", false), figure("three", true)};
  return run;
}

const Model& no_model() { return model(); }
const ModelEntry kModels[] = {{"optimization", no_model, ""}};

// Stores the address of the catalogue, which must outlive the sources. The callbacks for model
// data, reading and pack keys are left as they are, so tests that depend on them set them
// afterwards.
SelftestSources sources(const std::vector<IndexModel>& catalogue) {
  SelftestSources s;
  s.models = kModels;
  s.catalogue = &catalogue;
  s.run = fake_run;
  return s;
}

// Runs the workers to their end before the results are read, so that no other thread can still be
// writing them. The joins also keep the locals captured by reference alive as long as a worker
// uses them. With one model and three workers, two of them find nothing to do and must add no
// result.
SelftestModelResult run_one(const std::vector<IndexModel>& catalogue, unsigned workers = 1) {
  SelftestShared shared;
  const SelftestSources s = sources(catalogue);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; ++i) threads.emplace_back([&] { selftest_worker(shared, s); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(shared.results.size(), 1u) << "each model goes to exactly one worker";
  // The expectation above does not stop the function, so an empty list must not be indexed.
  return shared.results.empty() ? SelftestModelResult{} : shared.results[0];
}

// The six keys split into three solved (plain, explained, figures), two not answered and one
// crashed. The throw in fake_run must stay inside the worker, or it would end the whole process.
TEST(SelftestWorker, ClassifiesEveryCapabilityOfItsModel) {
  const std::vector<IndexModel> catalogue = {
      catalogue_model("optimization", {"plain", "explained", "missing", "refused", "crash", "figures"})};
  const SelftestModelResult r = run_one(catalogue, 3);
  EXPECT_EQ(r.model_index, 0u);
  EXPECT_EQ(r.capabilities, 6u);
  EXPECT_EQ(r.solved, 3u);
  EXPECT_EQ(r.explained, 1u);
  // Both reasons land in one list, in catalogue order. A capability without page data gets a fixed
  // text, a refused one its outcome and message.
  EXPECT_EQ(r.not_answered, (std::vector<std::string>{"optimization/missing: not in the model's data",
                                                      "optimization/refused: INVALID_INPUT Name: bad input."}));
  EXPECT_EQ(r.crashed, std::vector<std::string>{"optimization/crash"});
  // Counts the undrawn figure as well: one, two and three make 3, and "two" is also listed by its
  // slug after the # sign.
  EXPECT_EQ(r.figures, 3u);
  EXPECT_EQ(r.capabilities_with_figures, 1u);
  EXPECT_EQ(r.figures_not_drawn, std::vector<std::string>{"optimization/figures#two"});
  EXPECT_FALSE(r.slowest_label.empty());
  EXPECT_GE(r.total_ms, r.slowest_ms);
}

// The catalogue holds only chemistry while the model is optimization. The model still yields a
// result, but an empty one. The temporary catalogue lives until run_one returns, by which time the
// threads are joined.
TEST(SelftestWorker, AModelWithoutCatalogueRecordRunsNothing) {
  const SelftestModelResult r = run_one({catalogue_model("chemistry", {"plain"})});
  EXPECT_EQ(r.capabilities, 0u);
  EXPECT_EQ(r.total_ms, 0.0);
  EXPECT_EQ(r.slowest_label, "");
}

TEST(SelftestWorker, TheFirstOfEqualTimesStaysTheSlowest) {
  SelftestModelResult r;
  // A time has to be greater than the slowest so far, which starts at 0, so a time of 0 sets no
  // label. By the same rule the second 5.0 does not replace the first, while 5.5 does.
  note_capability_time(r, 0.0, "zero");
  EXPECT_EQ(r.slowest_label, "");
  note_capability_time(r, 5.0, "first");
  note_capability_time(r, 5.0, "second");
  note_capability_time(r, 4.0, "faster");
  EXPECT_EQ(r.slowest_label, "first");
  note_capability_time(r, 5.5, "crashed one");
  EXPECT_EQ(r.slowest_label, "crashed one");
  EXPECT_EQ(r.slowest_ms, 5.5);
}

TEST(SelftestReport, TableLines) {
  SelftestModelResult r;
  r.capabilities = 72;
  r.solved = 70;
  r.figures = 140;
  r.explained = 69;
  r.total_ms = 1234.5;
  EXPECT_EQ(table_header_line(), "model                       caps  solved  figures  explain        ms");
  // The id is padded to 26 characters and the capability count is right-aligned in the next 6. The
  // time 1234.5 becomes 1234 because an exact half rounds to the even neighbour.
  EXPECT_EQ(table_row_line("optimization", r), "optimization                  72      70      140       69      1234");
  // Another exact half, this time with an odd whole part, so it goes up to 1236. A longer id is
  // not cut: it pushes the columns to the right.
  r.total_ms = 1235.5;
  EXPECT_EQ(table_row_line("a_model_id_longer_than_26_chars", r),
            "a_model_id_longer_than_26_chars    72      70      140       69      1236");
}

TEST(SelftestReport, EntryLinesAreLimited) {
  SelftestTotals t;
  // 41, 45 and 42 entries each pass the limit of 40. Unanswered capabilities and undrawn figures
  // are cut to 40 lines, while crashes are listed in full.
  for (int i = 0; i < 41; ++i) t.not_answered.push_back("n" + std::to_string(i));
  for (int i = 0; i < 45; ++i) t.crashed.push_back("c" + std::to_string(i));
  for (int i = 0; i < 42; ++i) t.figures_not_drawn.push_back("f" + std::to_string(i));
  const auto lines = entry_lines(t);
  ASSERT_EQ(lines.size(), 40u + 45u + 40u);
  EXPECT_EQ(lines[0], "  not answered: n0");
  EXPECT_EQ(lines[39], "  not answered: n39");
  EXPECT_EQ(lines[40], "  crashed: c0");
  // The crashes fill indexes 40 to 84, so the figures begin at 85.
  EXPECT_EQ(lines[84], "  crashed: c44");
  EXPECT_EQ(lines[85], "  figure not drawn: f0");
  // The summary counts from the full lists, so it says 41 where only 40 lines were printed.
  EXPECT_NE(summary_line(t, 0.0, 2, false).find(" not_answered=41 crashed=45 "), std::string::npos);
}

TEST(SelftestReport, SummaryAskAndMathLines) {
  SelftestTotals t;
  t.models = 1;
  // The empty totals show the line's resting form: no slowest label between the parentheses, and
  // 0.04 seconds printed as 0.0.
  EXPECT_EQ(summary_line(t, 0.04, 2, false),
            "SUMMARY models=1 capabilities=0 solved=0 not_answered=0 crashed=0 figures=0 (capabilities with figures "
            "0) figures_not_drawn=0 explained=0 slowest=0ms () total=0.0s threads=2 => FAIL");
  t.capabilities = t.solved = 72;
  t.figures = 130;
  t.capabilities_with_figures = 65;
  t.explained = 72;
  t.slowest_ms = 41.5;
  t.slowest_label = "optimization/integer_program";
  // The slowest time 41.5 is printed as 42, and the total 2.25 as 2.2, since an exact half rounds
  // to the even digit.
  EXPECT_EQ(summary_line(t, 2.25, 8, true),
            "SUMMARY models=1 capabilities=72 solved=72 not_answered=0 crashed=0 figures=130 (capabilities with "
            "figures 65) figures_not_drawn=0 explained=72 slowest=42ms (optimization/integer_program) total=2.2s "
            "threads=8 => PASS");
  // Without questions the shares are printed as 0.0% and no division by zero shows up in the text.
  EXPECT_EQ(ask_line({}), "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)");
  // 70 of 72 is 97.2% and 71 of 72 is 98.6%.
  EXPECT_EQ(ask_line({72, 70, 71}),
            "ASK example_questions=72 read_as_own_capability=70 (97.2%) own_in_top6=71 (98.6%)");
  MathStats m;
  m.formulas = 3;
  m.typeset = 2;
  m.conditions = 7;
  m.conditions_typeset = 5;
  // One failure more than the 20 that are listed. That gives 20 entry lines and the MATH line, 21
  // in all, with f20 left out but still counted in failed=21.
  for (int i = 0; i < 21; ++i) m.failures.push_back("f" + std::to_string(i));
  const auto lines = math_lines(m);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "  formula not typeset: f0");
  // 2 of 3 formulas is 66.67%, and the one left over is what shown_as_text reports.
  EXPECT_EQ(lines[20],
            "MATH formulas=3 typeset=2 (66.67%) shown_as_text=1 conditions=7 conditions_with_typeset_math=5 failed=21");
  EXPECT_EQ(math_lines({}).back(),
            "MATH formulas=0 typeset=0 (0.00%) shown_as_text=0 conditions=0 conditions_with_typeset_math=0 failed=0");
}

TEST(SelftestReport, PassNeedsEverythingSolvedDrawnTypesetAndCatalogued) {
  // Starts from totals that pass and breaks one condition per copy, so a failing line points at
  // the one rule that is not kept.
  SelftestTotals all;
  all.capabilities = all.solved = 3;
  EXPECT_TRUE(selftest_passes(all, {}));
  SelftestTotals unsolved = all;
  unsolved.solved = 2;
  SelftestTotals crashed = all;
  crashed.crashed = {"x"};
  SelftestTotals undrawn = all;
  undrawn.figures_not_drawn = {"x#a"};
  SelftestTotals uncatalogued = all;
  // Such a capability adds nothing to the solved or capability counts here, so it needs its own
  // check to prevent a pass. In the report it is listed and counted among the unanswered.
  uncatalogued.missing_from_catalogue = {"optimization/x: not in the catalogue"};
  for (const SelftestTotals* t : {&unsolved, &crashed, &undrawn, &uncatalogued}) EXPECT_FALSE(selftest_passes(*t, {}));
  MathStats failed;
  failed.failures = {"f"};
  EXPECT_FALSE(selftest_passes(all, failed));
  EXPECT_NE(entry_lines(uncatalogued).at(0).find("not in the catalogue"), std::string::npos);
  EXPECT_NE(summary_line(uncatalogued, 0, 1, false).find("not_answered=1"), std::string::npos);
}

// A count of 0 falls back to two threads, and more than eight processors still give eight.
TEST(SelftestReport, ThreadCount) {
  EXPECT_EQ(selftest_thread_count(0), 2u);
  EXPECT_EQ(selftest_thread_count(1), 1u);
  EXPECT_EQ(selftest_thread_count(8), 8u);
  EXPECT_EQ(selftest_thread_count(16), 8u);
}

// The processors counted are those the thread may run on, as taskset leaves
// them, not those the machine has.
TEST(SelftestReport, ProcessorsCountedAreThoseTheAffinityAllows) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  const unsigned allowed = static_cast<unsigned>(CPU_COUNT(&saved));
  EXPECT_EQ(usable_processor_count(), allowed);
  // Collects the actual processor numbers, because the allowed set need not start at 0 or be
  // without gaps.
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &saved)) cpus.push_back(cpu);
  for (std::size_t keep : {std::size_t{1}, std::size_t{2}}) {
    // A machine that allows one processor skips the round with two instead of failing it.
    if (cpus.size() < keep) continue;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (std::size_t i = 0; i < keep; ++i) CPU_SET(cpus[i], &narrowed);
    // Pid 0 means the calling thread, the same one that counts processors on the next line.
    ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    EXPECT_EQ(usable_processor_count(), keep);
    EXPECT_EQ(selftest_thread_count(usable_processor_count()), keep);
    // Restored in each round, so that the next one and the final check start from the full set.
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  }
  EXPECT_EQ(usable_processor_count(), allowed);
}

// Supplies the font atlas through ui_; the typesetting checks measure real glyphs and cannot do
// without it.
class SelftestTypesetting : public test_support::HeadlessUiTest {};

TEST_F(SelftestTypesetting, TypesetCheckJudgesTreesAndBoxes) {
  const ImFontAtlas* fonts = ui_->fonts();
  // No value means the tree was typeset. Otherwise the result is the text of the fault.
  EXPECT_FALSE(typeset_check(fonts, parse_json(R"(["i","x"])").value(), 21.0f));
  // An empty group is a valid tree but has a box of size zero, which counts as a fault because
  // nothing would be visible.
  EXPECT_EQ(typeset_check(fonts, parse_json(R"(["g",[]])").value(), 21.0f), "empty or not finite: 0 x 0+0");
  // An unknown node name must come back as a fault text that mentions the name, not as an
  // exception.
  const auto fault = typeset_check(fonts, parse_json(R"(["nope"])").value(), 15.5f);
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("nope"), std::string::npos) << *fault;
}

TEST_F(SelftestTypesetting, MathStatisticsCountFormulasConditionsAndFailures) {
  ModelData data;
  CapData typeset;
  typeset.math = parse_json(R"(["i","x"])").value();
  typeset.conditions = {JsonValue::string("a"), JsonValue::string("b"), JsonValue::string("c")};
  // One entry per condition: a good tree, none at all and an empty group. These give a typeset
  // condition, one left as text without a failure, and a failure.
  typeset.cond_math = {parse_json(R"(["i","y"])").value(), std::nullopt, parse_json(R"(["g",[]])").value()};
  CapData text_only;
  // A formula that exists only as text counts as a formula, but is neither typeset nor a failure.
  text_only.eq = {{"x = 1", 0}};
  CapData nothing;
  CapData broken;
  broken.math = parse_json(R"(["zz"])").value();
  // Three of the four have a formula, as "nothing" has neither a tree nor a text, and one of the
  // three is typeset.
  data.caps = {{"typeset", typeset}, {"text_only", text_only}, {"nothing", nothing}, {"broken", broken}};
  const std::vector<IndexModel> catalogue = {catalogue_model("optimization", {}), catalogue_model("other", {})};
  SelftestSources s = sources(catalogue);
  // The return type is spelled out so that the lambda hands out the local data itself. Without it
  // the lambda would return a copy.
  s.model_data = [&](std::size_t) -> const ModelData& { return data; };
  const MathStats m = math_statistics(s, ui_->fonts());
  EXPECT_EQ(m.formulas, 3u);
  EXPECT_EQ(m.typeset, 1u);
  EXPECT_EQ(m.conditions, 3u);
  EXPECT_EQ(m.conditions_typeset, 1u);
  ASSERT_EQ(m.failures.size(), 2u);
  // Sorted first, so the checks do not depend on the order in which the failures were collected.
  std::vector<std::string> failures = m.failures;
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures[0].rfind("optimization/broken: ", 0), 0u) << failures[0];
  EXPECT_EQ(failures[1], "optimization/typeset (condition): empty or not finite: 0 x 0+0");
}

// The reader's answers by question: a reading of the own capability, of
// another with the own one among the others, and no reading at all.
QuestionResult fake_read(std::string_view question) {
  QuestionReading reading;
  reading.row = make_cap_row("optimization", question == "own" ? "a" : "other", "", "", 0.0f);
  if (question == "top6") reading.others = {make_cap_row("optimization", "b", "", "", 0.0f)};
  // Puts the own capability c among the rows of a not-read record, to show that those rows do not
  // count as a reading.
  if (question == "none") return NotRead{"", {make_cap_row("optimization", "c", "", "", 0.0f)}};
  return reading;
}

// "silent" has no question and is not asked. Of the other three, a is read as itself and b has
// itself among the others, so the top-six count of 2 includes the direct reading of a.
TEST(SelftestAsk, CountsOwnReadingsAndOwnAmongTheOthers) {
  ModelData data;
  CapData a, b, c, silent;
  a.question = "own";
  b.question = "top6";
  c.question = "none";
  data.caps = {{"a", a}, {"b", b}, {"c", c}, {"silent", silent}};
  const std::vector<IndexModel> catalogue = {catalogue_model("optimization", {})};
  SelftestSources s = sources(catalogue);
  s.model_data = [&](std::size_t) -> const ModelData& { return data; };
  s.read = fake_read;
  const AskStats stats = ask_statistics(s);
  EXPECT_EQ(stats.example_questions, 3u);
  EXPECT_EQ(stats.read_as_own, 1u);
  EXPECT_EQ(stats.own_in_top6, 2u);
}

TEST(SelftestRun, AReportOfEveryLineAndTheExitStatus) {
  const std::vector<IndexModel> catalogue = {catalogue_model("optimization", {"plain", "crash"})};
  SelftestSources s = sources(catalogue);
  ModelData empty;
  s.model_data = [&](std::size_t) -> const ModelData& { return empty; };
  // Lists a key the catalogue lacks. It must turn up as unanswered, while the table row still
  // counts only the two capabilities the catalogue has.
  s.pack_keys = [](const ModelEntry&) { return std::vector<std::string>{"plain", "crash", "unlisted"}; };
  std::ostringstream out;
  EXPECT_EQ(run_selftest(out, s), 1);
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // Title, table header, one model row, two entries, ASK, MATH and SUMMARY make eight lines.
  ASSERT_EQ(got.size(), 8u) << out.str();
  EXPECT_EQ(got[0], "TARNEK Optimization 1.2.0 self-test: 1 models");
  EXPECT_EQ(got[1], table_header_line());
  // Compares the row up to the figures column only, since the measured time at its end differs
  // from run to run.
  EXPECT_EQ(got[2].substr(0, 50), "optimization                   2       1        0 ");
  EXPECT_EQ(got[3], "  not answered: optimization/unlisted: not in the catalogue");
  EXPECT_EQ(got[4], "  crashed: optimization/crash");
  EXPECT_EQ(got[5], "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)");
  EXPECT_EQ(got[6].substr(0, 14), "MATH formulas=");
  EXPECT_EQ(got[7].substr(0, 8), "SUMMARY ");
  EXPECT_EQ(got[7].substr(got[7].size() - 7), "=> FAIL");

  // Everything listed, solved and catalogued passes, but only when the
  // report reaches its reader.
  const std::vector<IndexModel> one = {catalogue_model("optimization", {"plain"})};
  SelftestSources passing = sources(one);
  passing.model_data = s.model_data;
  passing.pack_keys = [](const ModelEntry&) { return std::vector<std::string>{"plain"}; };
  // Has no buffer and refuses each character, so the first write puts the stream into a failed
  // state, as a closed pipe or a full disk might.
  struct Lost : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  struct StreamCase {
    bool writable;
    int status;
  };
  // The same passing sources are run twice. Only the stream differs, so the status 1 can come from
  // nothing but the lost report.
  for (const StreamCase c : {StreamCase{true, 0}, StreamCase{false, 1}}) {
    std::ostringstream good;
    Lost lost_buffer;
    std::ostream lost(&lost_buffer);
    EXPECT_EQ(run_selftest(c.writable ? static_cast<std::ostream&>(good) : lost, passing), c.status)
        << (c.writable ? good.str() : "an unwritable report");
  }

  // Nothing listed at all cannot pass.
  const std::vector<IndexModel> empty_catalogue = {catalogue_model("optimization", {})};
  SelftestSources none = sources(empty_catalogue);
  none.model_data = s.model_data;
  none.pack_keys = s.pack_keys;
  std::ostringstream out_none;
  EXPECT_EQ(run_selftest(out_none, none), 1);
  // With no capability run there is no slowest one, and the summary shows the resting form with
  // empty parentheses.
  EXPECT_NE(out_none.str().find("slowest=0ms ()"), std::string::npos);
}

}  // namespace
}  // namespace tarnek
