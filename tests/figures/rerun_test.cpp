// Re-runs under one shared budget of runs, work units and time, and the
// helpers that read answers and write re-run inputs.
#include "figures/rerun.h"

#include <gtest/gtest.h>

#include <limits>

#include "figures/fixture_model.h"
#include "runtime/ops.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_model;

// A clock the test moves by hand.
std::uint64_t g_now_micros = 0;
// A plain function reading a global, so its address can be stored in b.clock and a test moves time
// by assigning g_now_micros.
FigureTime manual_clock() { return FigureTime{} + std::chrono::microseconds(g_now_micros); }

// Sets the clock back to zero before reading the start, so elapsed time begins at zero. The clock
// is shared: making a second budget also rewinds time for the first. The unit cost is not set
// here, so the first run measures it unless the test sets it.
SweepBudget line_budget(std::string key = "line") {  // or "echo"
  g_now_micros = 0;
  SweepBudget b;
  b.model = &fixture_model();
  b.key = std::move(key);
  b.clock = &manual_clock;
  b.start = manual_clock();
  return b;
}

// The line with x refused above 6 and running long between 5 and 6.
RequestInputs line_inputs(double x) {
  // The tests pick x against these bounds: 4 and 5 give an answer, 5.5 runs long and 7 is refused.
  return {{"a", RequestValue(2.0)},  {"x", RequestValue(x)},         {"b", RequestValue(-1.0)},
          {"hi", RequestValue(6.0)}, {"slow_lo", RequestValue(5.0)}, {"slow_hi", RequestValue(6.0)}};
}

TEST(FigureReruns, TheMeasuringRunSetsTheUnitCostWithAFloor) {
  SweepBudget b = line_budget();
  const std::optional<Answer> a = rerun_capability(b, line_inputs(4));
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(b.unit_cost, 2000u);  // the run itself took 100 work units
  // The measuring run is charged the floored cost, not its own 100 units.
  EXPECT_EQ(b.used, 2000u);
  EXPECT_EQ(b.runs_started, 1u);
  // The measuring run counts as started but not as metered, so it stays out of the metered
  // average.
  EXPECT_EQ(b.metered_runs, 0u);
  EXPECT_EQ(work_budget(b), 2000u * 400 * 3 / 2);
}

// Setting unit_cost by hand stands for a cost already known, so the first call here is a metered
// run. Its allowance is the larger of one and a half unit costs and an eighth of the work budget.
TEST(FigureReruns, MeteredRunsAreChargedAndStoppedAtTheirAllowance) {
  const struct {
    std::uint64_t unit_cost;
    std::uint64_t allowance;
  } cases[] = {
      {2000, 150000},   // max(3000, 1,200,000 / 8)
      {10000, 750000},  // max(15,000, 6,000,000 / 8)
  };
  for (const auto& c : cases) {
    SweepBudget b = line_budget();
    b.unit_cost = c.unit_cost;
    const std::uint64_t before = work_counter();
    EXPECT_FALSE(rerun_capability(b, line_inputs(5.5)).has_value());
    EXPECT_TRUE(b.exceeded);
    // The operator past the limit is the one that fails.
    EXPECT_EQ(b.used, c.allowance + 1);
    EXPECT_EQ(b.total_cost, c.allowance + 1);
    // The thread's own counter moved by the same amount, so the charge is the work really done.
    EXPECT_EQ(work_counter() - before, c.allowance + 1);
    EXPECT_EQ(b.metered_runs, 1u);
    // The thread's limit and flag are left as they were.
    EXPECT_EQ(work_limit(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(work_limit_hit());

    // A refusal is charged like any run and is not a work stop.
    SweepBudget g = line_budget();
    g.unit_cost = c.unit_cost;
    EXPECT_FALSE(rerun_capability(g, line_inputs(7)).has_value());
    EXPECT_FALSE(g.exceeded);
    // A metered run is charged its actual work; the floor of 2000 applies to the measuring run
    // alone.
    EXPECT_EQ(g.used, static_cast<std::uint64_t>(figures_test::kRunWork));
    ASSERT_TRUE(rerun_capability(g, line_inputs(5)).has_value());
    // The refused run and the answered one both count as metered.
    EXPECT_EQ(g.metered_runs, 2u);
  }
}

TEST(FigureReruns, TheAllowanceNeverExceedsWhatIsLeft) {
  SweepBudget b = line_budget();
  b.unit_cost = 2000;
  b.used = 1200000 - 500;  // 500 units left of 1,200,000
  // The normal allowance would be 150,000, but 500 units are left, so the run stops at its 501st
  // unit and used ends one past the budget.
  EXPECT_FALSE(rerun_capability(b, line_inputs(5.5)).has_value());
  EXPECT_TRUE(b.exceeded);
  EXPECT_EQ(b.used, 1200000u + 1);
  // Used up: the next call runs nothing.
  const std::uint64_t started = b.runs_started;
  EXPECT_FALSE(rerun_capability(b, line_inputs(5)).has_value());
  // The flag tells of the latest call: the stopped run set it, and this call, which starts
  // nothing, clears it. Read it before calling again.
  EXPECT_FALSE(b.exceeded);
  EXPECT_EQ(b.runs_started, started);
}

// Without ms the budget is unit cost x 400 x 3/2. With ms it is unit cost x min(450 / ms, 400), so
// 10 ms gives 45 runs. The two 10 ms rows differ in unit cost alone, yet the limit goes from 5 to
// 400, while the budget ignores max_runs in both.
TEST(FigureReruns, RunLimitAndWorkBudgetFromMsAndBudget) {
  const struct {
    std::optional<double> ms;
    std::uint64_t unit_cost, max_runs;
    std::uint64_t limit, budget;
  } cases[] = {
      {std::nullopt, 2000, 400, 400, 1200000},
      {std::nullopt, 10000, 400, 400, 6000000},
      {10.0, 25000, 5, 400, 1125000},  // min(45, 400) x 25,000; 400 runs whatever the request said
      {10.0, 15000, 5, 5, 675000},
      {0.5, 1000, 400, 400, 400000},  // 900 capped at 400
      {std::nullopt, std::numeric_limits<std::uint64_t>::max(), 400, 400,
       std::numeric_limits<std::uint64_t>::max() / 2},  // saturating
  };
  for (const auto& c : cases) {
    SweepBudget b = line_budget();
    b.ms = c.ms;
    b.unit_cost = c.unit_cost;
    b.max_runs = c.max_runs;
    EXPECT_EQ(run_limit(b), c.limit) << c.unit_cost;
    EXPECT_EQ(work_budget(b), c.budget) << c.unit_cost;
  }
}

// The smallest of three bounds wins: runs not yet started, remaining work over the cost of a run,
// and remaining time over the time of a run.
TEST(FigureReruns, RunsLeftFollowsRunsWorkAndTime) {
  SweepBudget b = line_budget();
  b.unit_cost = 10000;            // a cached start: nothing measured yet
  EXPECT_EQ(runs_left(b), 400u);  // min(400, 6,000,000 / 10,000)
  b.used = 5000000;
  // 1,000,000 units are left at 10,000 a run.
  EXPECT_EQ(runs_left(b), 100u);
  b.used = 0;
  b.runs_started = 10;
  b.metered_runs = 10;
  b.total_cost = 10 * 20000;  // the average run costs 20,000
  // Once runs are metered their average replaces the unit cost: 6,000,000 / 20,000 is 300, below
  // the 390 runs not yet started.
  EXPECT_EQ(runs_left(b), 300u);
  g_now_micros = 100000;  // 10 runs took 100 ms: 15 more fit in the 250 ms
  EXPECT_EQ(runs_left(b), 15u);
  g_now_micros = 250000;
  EXPECT_EQ(runs_left(b), 0u);
  EXPECT_TRUE(limit_reached(b));
  const std::uint64_t started = b.runs_started;
  EXPECT_FALSE(rerun_capability(b, line_inputs(4)).has_value());
  EXPECT_EQ(b.runs_started, started);

  // Making this budget rewinds the clock, so the run count is what stops it, not time. The
  // measuring run uses up the one run allowed.
  SweepBudget r = line_budget();
  r.max_runs = 1;
  ASSERT_TRUE(rerun_capability(r, line_inputs(4)).has_value());
  EXPECT_EQ(runs_left(r), 0u);
  EXPECT_FALSE(rerun_capability(r, line_inputs(4)).has_value());
}

TEST(FigureReruns, InputsWithAKnobValueAreWrittenAsTyped) {
  const RequestInputs inputs = {{"n", RequestValue(std::string("old"))}, {"k", RequestValue(std::int64_t{3})}};
  // std::get throws unless the written input holds a string, so this also checks that integer
  // knobs are written as text.
  const auto text_of = [&](const Knob& k, double x) {
    const RequestInputs out = inputs_with_value(inputs, k, x);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].second, RequestValue(std::int64_t{3}));  // the other input is copied
    return std::get<std::string>(out[0].second);
  };
  Knob slot;
  slot.name = "n";
  slot.integer = true;
  // The slot spans characters 15 up to but not including 17, the "12". The result is built from
  // the slot's own text, not from the input's current "old".
  slot.text_slot = TextSlot{"3 machines and 12 jobs", 15, 17};
  EXPECT_EQ(text_of(slot, 14.5), "3 machines and 15 jobs");
  // Halves round away from zero: 14.5 gives 15 and -2.5 gives -3.
  EXPECT_EQ(text_of(slot, -2.5), "3 machines and -3 jobs");
  EXPECT_EQ(text_of(slot, NAN), "3 machines and 0 jobs");

  Knob plain;
  plain.name = "n";
  plain.unit_text = "kg";
  EXPECT_EQ(text_of(plain, 2), "2.0 kg");
  plain.unit_text.clear();
  EXPECT_EQ(text_of(plain, 1e-05), "1e-05");
  plain.integer = true;
  EXPECT_EQ(text_of(plain, 7.5), "8");
  // Values beyond the 64-bit range are clamped to its end, since converting them directly would be
  // undefined.
  EXPECT_EQ(text_of(plain, 1e300), "9223372036854775807");

  Knob entry;
  entry.name = "n";
  entry.kind = Knob::kEntry;
  // Counted from zero and row by row: index 2 is the third value, or the start of the second row
  // when there are two columns.
  entry.index = 2;
  entry.values = {1, 2, 3, 4};
  EXPECT_EQ(text_of(entry, 9), "1.0, 2.0, 9.0, 4.0");
  entry.columns = 2;
  EXPECT_EQ(text_of(entry, 9), "1.0 2.0; 9.0 4.0");
  entry.values = {1, 2.5, 3};
  entry.columns = 2;
  // Three values in two columns leave a short last row, which is written without padding.
  EXPECT_EQ(text_of(entry, 3), "1.0 2.5; 3.0");
}

TEST(FigureReruns, WithInputTextReplacesEveryInputOfThatName) {
  const RequestInputs inputs = {{"a", RequestValue(1.0)}, {"b", RequestValue(2.0)}, {"a", RequestValue(3.0)}};
  const RequestInputs out = with_input_text(inputs, "a", "x");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].second, RequestValue(std::string("x")));
  EXPECT_EQ(out[1].second, RequestValue(2.0));
  EXPECT_EQ(out[2].second, RequestValue(std::string("x")));
  // Names match by exact case; with no match the inputs come back unchanged.
  EXPECT_EQ(with_input_text(inputs, "A", "x"), inputs);
}

TEST(FigureReruns, ValueLookups) {
  EXPECT_EQ(value_short_text(JsonValue::string(std::string(48, 'a'))), std::string(48, 'a'));
  const std::string umlauts = std::string(24, 'a') + "ääääääääääääääääääääääää";  // 48 characters, 72 bytes
  EXPECT_EQ(value_short_text(JsonValue::string(umlauts)), umlauts);
  EXPECT_EQ(value_short_text(JsonValue::string(std::string(49, 'a'))), std::nullopt);
  EXPECT_EQ(value_short_text(JsonValue::string("")), std::nullopt);
  EXPECT_EQ(value_short_text(JsonValue::integer(3)), std::nullopt);
  EXPECT_EQ(value_short_text(JsonValue::boolean(false)), "no");
  EXPECT_EQ(value_short_text(JsonValue::boolean(true)), "yes");

  const std::vector<NamedValue> values = {
      {"x", "", "", JsonValue::array({JsonValue::integer(1), JsonValue::integer(2), JsonValue::integer(3)})},
      {"big", "", "huge", JsonValue::number_text("1e400")},
      {"y", "m", "height", JsonValue::number_text("2.5")},
      {"s", "", "", JsonValue::string("ok")},
  };
  // Indices count from zero, so 2 reads the third entry; one past the end, or an array without an
  // index, gives nothing.
  EXPECT_EQ(series_value(values, {"x", 2}), 3.0);
  EXPECT_EQ(series_value(values, {"x", 3}), std::nullopt);
  EXPECT_EQ(series_value(values, {"x", {}}), std::nullopt);
  // 1e400 does not fit a double, and the lookup gives nothing rather than infinity.
  EXPECT_EQ(series_value(values, {"big", {}}), std::nullopt);
  EXPECT_EQ(series_value(values, {"y", {}}), 2.5);
  EXPECT_EQ(series_value(values, {"none", {}}), std::nullopt);
  // The meaning is shown if there is one, else the name; a name not in the list is returned as
  // asked.
  EXPECT_EQ(value_display_name(values, "y"), "height");
  EXPECT_EQ(value_display_name(values, "s"), "s");
  EXPECT_EQ(value_display_name(values, "gone"), "gone");
  EXPECT_EQ(short_text_of(values, "s"), "ok");
  EXPECT_EQ(short_text_of(values, std::nullopt), std::nullopt);
  EXPECT_EQ(short_text_of(values, "y"), std::nullopt);
}

TEST(FigureReruns, AnswerValuesCarryUnitsAndDeclaredMeanings) {
  // Shared state that the echo procedure answers from, so it must be set before the run.
  figures_test::echo_outputs() =
      *parse_json(R"({"first": 1.5, "grid": [[1, 2]], "undeclared": "t", "lengths": [1, 2]})");
  SweepBudget b = line_budget("echo");
  const std::optional<Answer> a = rerun_capability(b, {});
  ASSERT_TRUE(a.has_value());
  // The values keep the order of the answer's outputs; one the procedure does not declare is still
  // listed, with an empty meaning.
  const std::vector<NamedValue> v = answer_values(fixture_model(), "echo", *a);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].name, "first");
  EXPECT_EQ(v[0].meaning, "first value");
  EXPECT_EQ(v[1].meaning, "optimal shipments");
  EXPECT_EQ(v[2].name, "undeclared");
  EXPECT_EQ(v[2].meaning, "");
  EXPECT_EQ(v[3].unit, "m");
  // A key that names no procedure lists the primary number alone.
  const std::vector<NamedValue> primary = answer_values(fixture_model(), "no_such_key", *a);
  ASSERT_EQ(primary.size(), 1u);
  EXPECT_EQ(primary[0].value, JsonValue::number(1.5));
  // Works on a copy; without a primary number the fallback has nothing to list.
  Answer bare = *a;
  bare.value.reset();
  EXPECT_TRUE(answer_values(fixture_model(), "no_such_key", bare).empty());
}

}  // namespace
}  // namespace tarnek::figures
