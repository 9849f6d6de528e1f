// Knobs, the x values of a sweep, the range plot and the map over two
// inputs, on the fixture's line y = a x + b.
#include "figures/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "figures/figures.h"
#include "figures/fixture_model.h"
#include "figures/support.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_model;

// The other fields keep their defaults, so a case shows the effect of just the fields it sets on
// top.
Knob plain(double c) {
  Knob k;
  k.name = "x";
  k.value = c;
  return k;
}

std::vector<double> values_of(const Knob& k, std::size_t count) { return sweep_values(k, count); }

TEST(SweepValues, RangesAroundTheUsersValue) {
  const auto with = [](double c, auto&& set) {
    // A fresh knob for each case, so no flag or bound leaks into the next one. The ends are
    // compared exactly, without a tolerance.
    Knob k = plain(c);
    set(k);
    return sweep_range(k);
  };
  using R = std::pair<double, double>;
  // Without bounds or flags the range reaches 0.75 times the value's size to either side: 4 gives
  // 4 - 3 to 4 + 3, and -2 gives -2 - 1.5 to -2 + 1.5. Zero has no size to scale, so a half width
  // of 1 stands in and the range keeps some width.
  EXPECT_EQ(with(4, [](Knob&) {}), R(1, 7));
  EXPECT_EQ(with(-2, [](Knob&) {}), R(-3.5, -0.5));
  EXPECT_EQ(with(0, [](Knob&) {}), R(-1, 1));
  // Bounds win over the user's value: 4 lies below 8, yet the range is 8 to 9. A bound that is not
  // a number counts as no bound.
  EXPECT_EQ(with(4, [](Knob& k) { k.min = 8, k.max = 9; }), R(8, 9));
  EXPECT_EQ(with(4, [](Knob& k) { k.min = NAN; }), R(1, 7));
  // Whole-number knobs with small values reach 4 to either side, so 5 gives 1 to 9. A value of
  // zero or more does not go below zero, which turns -2 to 6 into 0 to 6 for the value 2, while -3
  // may cross zero.
  EXPECT_EQ(with(5, [](Knob& k) { k.integer = true; }), R(1, 9));
  EXPECT_EQ(with(2, [](Knob& k) { k.integer = true; }), R(0, 6));
  EXPECT_EQ(with(-3, [](Knob& k) { k.integer = true; }), R(-7, 1));
  EXPECT_EQ(with(30, [](Knob& k) { k.integer = true; }), R(10, 50));
  EXPECT_EQ(with(0, [](Knob& k) { k.integer = true; }), R(0, 4));
  // The lower end 5 - 4 = 1 lies above the bound 0, so the lower end stays and the upper one is
  // put at 1 + 4.
  EXPECT_EQ(with(5, [](Knob& k) { k.integer = true, k.max = 0; }), R(1, 5));  // emptied: 4 wide
  // With a step the width is counted in steps: 8 steps of 0.5 to either side of 3.
  EXPECT_EQ(with(3, [](Knob& k) { k.step = 0.5; }), R(-1, 7));
  // A wide knob reaches twice the value's size to either side, or 3 when the value is zero. A log
  // knob runs from a tenth of the value to ten times it.
  EXPECT_EQ(with(-3, [](Knob& k) { k.wide = true; }), R(-9, 3));
  EXPECT_EQ(with(0, [](Knob& k) { k.wide = true; }), R(-3, 3));
  EXPECT_EQ(with(20, [](Knob& k) { k.log = true; }), R(2, 200));
}

TEST(SweepValues, GridsStepsAndTheUsersValue) {
  Knob k = plain(4);
  // Nine values over 1 to 7 lie 0.75 apart, and the user's 4 is the fifth of them, so nothing has
  // to be added.
  EXPECT_EQ(values_of(k, 9), (std::vector<double>{1, 1.75, 2.5, 3.25, 4, 4.75, 5.5, 6.25, 7}));
  k.value = 3;  // 0.75 .. 5.25 in 4 values; 3 appended in order
  // The count is what the grid gets, not a limit on the result: adding the user's value makes five
  // out of four asked.
  EXPECT_EQ(values_of(k, 4), (std::vector<double>{0.75, 2.25, 3, 3.75, 5.25}));

  Knob n = plain(5);
  n.integer = true;
  // 1 to 9 holds nine whole numbers, too many for 6, so the stride grows to 2 and five values
  // remain. They stay whole and still include the 5.
  EXPECT_EQ(values_of(n, 6), (std::vector<double>{1, 3, 5, 7, 9}));
  n.value = 30;
  // 10 to 50 holds exactly 41 whole numbers, so a count of 41 takes them with stride 1.
  const std::vector<double> all = values_of(n, 41);
  ASSERT_EQ(all.size(), 41u);
  EXPECT_EQ(all.front(), 10);
  EXPECT_EQ(all.back(), 50);

  Knob s = plain(3);
  s.step = 0.5;
  // -1 to 7 in steps of 0.5 makes 17 values. The count of 41 does not make the grid finer than the
  // step.
  const std::vector<double> stepped = values_of(s, 41);
  ASSERT_EQ(stepped.size(), 17u);
  EXPECT_EQ(stepped.front(), -1);
  EXPECT_EQ(stepped.back(), 7);
  // When the steps do not fit the count, the range shrinks around the user's value and the spacing
  // stays 0.5: two steps to either side of 3.
  EXPECT_EQ(values_of(s, 4), (std::vector<double>{2, 2.5, 3, 3.5, 4}));

  Knob g = plain(20);
  g.log = true;
  // Log values have a constant ratio, here 10. They come out of floating-point arithmetic, so they
  // are compared with a tolerance, unlike the linear grids.
  const std::vector<double> geometric = values_of(g, 3);  // 20 within the tolerance: not added again
  ASSERT_EQ(geometric.size(), 3u);
  EXPECT_DOUBLE_EQ(geometric[0], 2);
  EXPECT_DOUBLE_EQ(geometric[1], 20);
  EXPECT_DOUBLE_EQ(geometric[2], 200);

  // Explicit values keep their order; the user's value is added only when missing.
  Knob e = plain(4);
  e.explicit_values = std::vector<double>{6, 2, NAN, 4};
  // The value that is not a number is dropped. The 4 is already in the list, so the given order 6,
  // 2, 4 survives.
  EXPECT_EQ(values_of(e, 9), (std::vector<double>{6, 2, 4}));
  e.explicit_values = std::vector<double>{6, 2};
  // Adding the missing 4 also sorts the list: 6, 2 becomes 2, 4, 6.
  EXPECT_EQ(values_of(e, 9), (std::vector<double>{2, 4, 6}));
}

// The order is a list of indices into the sweep's values: both ends, then the middle, then points
// at half the previous spacing. For 9 values that is 0 and 8, then 4, then 2 and 6, then the odd
// ones. A sweep that stops early after the first two has therefore still covered the whole range.
TEST(SweepValues, OrderVisitsTheEndsFirst) {
  using V = std::vector<std::size_t>;
  EXPECT_EQ(sweep_order(0), V{});
  EXPECT_EQ(sweep_order(1), V{0});
  EXPECT_EQ(sweep_order(2), (V{0, 1}));
  EXPECT_EQ(sweep_order(5), (V{0, 4, 2, 1, 3}));
  EXPECT_EQ(sweep_order(9), (V{0, 8, 4, 2, 6, 1, 3, 5, 7}));
  const V many = sweep_order(41);
  EXPECT_EQ(V(many.begin(), many.end()).size(), 41u);
}

TEST(SweepValues, ResampleKeepsTheEnds) {
  // Nine values to five takes every second one. A list shorter than the count comes back
  // unchanged, and a count of 2 leaves just the two ends.
  EXPECT_EQ(resample_values({1, 2, 3, 4, 5, 6, 7, 8, 9}, 5), (std::vector<double>{1, 3, 5, 7, 9}));
  EXPECT_EQ(resample_values({1, 2, 3}, 5), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(resample_values({1, 2, 3, 4}, 2), (std::vector<double>{1, 4}));
}

TEST(SweepValues, KnobNamesAndAxisTitles) {
  Knob m = plain(1);
  m.name = "A";
  m.kind = Knob::kEntry;
  // Entries are stored row by row and counted from 0, but named from 1: index 5 with 3 columns is
  // row 5 / 3 = 1 and column 5 % 3 = 2, shown as [2,3]. A knob without columns is a vector entry
  // and gets a single number.
  m.index = 5;
  m.columns = 3;
  EXPECT_EQ(knob_name(m), "A[2,3]");
  Knob v = plain(1);
  v.name = "w";
  v.kind = Knob::kEntry;
  EXPECT_EQ(knob_name(v), "w[1]");
  Knob t = plain(1);
  t.name = "jobs";
  // The slot marks the characters from 0 up to but not including 2, the "12" of the text.
  t.text_slot = TextSlot{"12 jobs", 0, 2};
  EXPECT_EQ(knob_name(t), "the number in jobs");
  EXPECT_EQ(knob_name(plain(1)), "x");

  Knob k = plain(1);
  k.label = "holding cost per unit";
  // The unit "1" stands for a quantity without a unit, so no brackets follow the label.
  k.unit = "1";
  EXPECT_EQ(knob_axis_title(k).text, "Holding cost per unit");
  k.unit = "kg";
  k.label = std::string(60, 'm');
  // The label alone is cut to 52 characters, 49 letters and three dots, and the unit is appended
  // afterwards, so a long label cannot push it out. The uncut title stays available in whole.
  EXPECT_EQ(knob_axis_title(k).text, "M" + std::string(48, 'm') + "... (kg)");
  EXPECT_EQ(knob_axis_title(k).whole, "M" + std::string(59, 'm') + " (kg)");
}

using Sweep = figures_test::FixtureRequest;
// The result holds the answered request's context together with its run budget. Calls that share
// one Sweep add to the same runs_started, so the tests that count runs make a new Sweep for each
// count.
Sweep sweep_of(const std::string& key, const RequestInputs& inputs, std::uint64_t max_runs = 400) {
  return figures_test::fixture_request(key, inputs, max_runs);
}

// The extra inputs go after a, x and b. The tests use them to make the fixture refuse some x
// values (lo, hi) or run long on them (slow_lo, slow_hi).
RequestInputs line(double a, double x, double b, RequestInputs more = {}) {
  RequestInputs in = {{"a", RequestValue(a)}, {"x", RequestValue(x)}, {"b", RequestValue(b)}};
  in.insert(in.end(), more.begin(), more.end());
  return in;
}

Knob listed(const FigureContext& context, const std::string& name) {
  for (const Knob& k : listed_knobs(context))
    if (k.name == name) return k;
  // A missing name is recorded as a failure without ending the test, so the caller goes on with a
  // default knob and later checks may fail as a consequence.
  ADD_FAILURE() << "no knob " << name;
  return Knob{};
}

// Listed knobs carry no series yet, and a range plot without a series or a changing text gives no
// figure. The empty entry index means that y is a single number, not an entry of a list.
Knob plotting_y(const Sweep& s, const std::string& name) {
  Knob k = listed(s.context, name);
  k.series = {SeriesRef{"y", std::nullopt}};
  return k;
}

TEST(RangePlot, PlotsTheAnswerAgainstOneInput) {
  Sweep s = sweep_of("line", line(2, 4, -1));
  const std::optional<FigureParts> plot = range_plot(s.budget, s.context, plotting_y(s, "x"), 9);
  ASSERT_TRUE(plot.has_value());
  EXPECT_EQ(plot->title, "Height of the line as position along the line varies");
  EXPECT_EQ(plot->caption,
            "Height of the line as x runs from 1 to 7, every other input as you entered it (9 solutions). Marked: "
            "your x = 4 gives y = 7.");
  EXPECT_EQ(s.budget.runs_started, 8u);  // the user's own value is not run again
  // The first sample, x = 1, sits on the left edge of the plot area at 96.
  EXPECT_NE(plot->body.find("<path class=\"vqp-c\" d=\"M96.0,"), std::string::npos);
  EXPECT_NE(plot->body.find(">Height of the line (m)</text>"), std::string::npos);
  EXPECT_NE(plot->body.find(">y = 7 at x = 4</text>"), std::string::npos);
}

TEST(RangePlot, CountsValuesWithoutAnswerAndValuesThatTakeTooLong) {
  // Refused above 6.5 and between 5 and 6; run long between 2 and 3.
  Sweep s = sweep_of(
      "line",
      line(2, 4, -1, {{"hi", RequestValue(6.5)}, {"slow_lo", RequestValue(2.0)}, {"slow_hi", RequestValue(3.0)}}));
  const std::optional<FigureParts> plot = range_plot(s.budget, s.context, plotting_y(s, "x"), 9);
  ASSERT_TRUE(plot.has_value());
  // 2.5 ran too long; 7 is refused beyond the last answered value, so it is
  // neither plotted nor counted.
  EXPECT_EQ(plot->caption,
            "Height of the line as x runs from 1 to 6.25, every other input as you entered it (7 solutions). 1 "
            "value that would take too long to compute here is left out. Marked: your x = 4 gives y = 7.");

  // 1 lies below lo, and 5.5, 6.25 and 7 lie above hi. Five of nine values answer, which is more
  // than half, so no refining follows and the caption's range shrinks to the answered 1.75 to
  // 4.75.
  Sweep g = sweep_of("line", line(2, 4, -1, {{"lo", RequestValue(1.5)}, {"hi", RequestValue(5.0)}}));
  const std::optional<FigureParts> gaps = range_plot(g.budget, g.context, plotting_y(g, "x"), 9);
  ASSERT_TRUE(gaps.has_value());
  EXPECT_EQ(gaps->caption,
            "Height of the line as x runs from 1.75 to 4.75, every other input as you entered it (5 solutions). "
            "Marked: your x = 4 gives y = 7.");
}

TEST(RangePlot, RefinesWhereFewerThanHalfTheValuesAnswer) {
  // Only 3.4 .. 4.2 is answered: of the first 9 values only the user's.
  Sweep s = sweep_of("line", line(2, 4, -1, {{"lo", RequestValue(3.4)}, {"hi", RequestValue(4.2)}}));
  const std::optional<FigureParts> plot = range_plot(s.budget, s.context, plotting_y(s, "x"), 9);
  ASSERT_TRUE(plot.has_value());
  // 24 values between 3.25 and 4.75: 3.43 .. 4.15 are answered.
  EXPECT_EQ(s.budget.runs_started, 8u + 24u);
  EXPECT_EQ(plot->caption,
            "Height of the line as x runs from 3.43 to 4.15, every other input as you entered it (14 solutions). "
            "Marked: your x = 4 gives y = 7.");
}

TEST(RangePlot, ShadesByATextThatChanges) {
  // The range is 0.5 - 0.375 to 0.5 + 0.375. The status is down while 2x - 1 is negative and up
  // from zero on, so it changes inside the range and there is something to shade.
  Sweep s = sweep_of("line", line(2, 0.5, -1));  // y = 0 at the user's value
  Knob k = listed(s.context, "x");
  k.text_value_name = "status";
  const std::optional<FigureParts> bands = range_plot(s.budget, s.context, k, 9);
  ASSERT_TRUE(bands.has_value());
  EXPECT_EQ(bands->title, "Direction of the height as position along the line varies");
  EXPECT_EQ(bands->caption,
            "Direction of the height as x runs from 0.125 to 0.875, every other input as you entered it (9 "
            "solutions). Shaded by direction of the height: down, up.");
  EXPECT_NE(bands->body.find("<rect class=\"vqp-s\" x=\"96.0\""), std::string::npos);
  EXPECT_EQ(bands->body.find("vqp-l\" transform"), std::string::npos);  // no y title
  EXPECT_EQ(bands->body.find("vqp-m\""), std::string::npos);            // no marker

  // Nothing to plot and nothing that changes: no figure.
  Knob flat = listed(s.context, "x");
  EXPECT_FALSE(range_plot(s.budget, s.context, flat, 9).has_value());  // no series, no text
  // With a = 0 the line stays at y = 2 whatever x is, and so does its status. Having a series and
  // a text name is not enough: one of them has to vary.
  Sweep u = sweep_of("line", line(0, 4, 2));
  Knob unchanged = plotting_y(u, "x");
  unchanged.text_value_name = "status";
  EXPECT_FALSE(range_plot(u.budget, u.context, unchanged, 9).has_value());
}

TEST(RangePlot, LadderSamplesWholeNumbersOutwards) {
  // The user's 12 is already answered, so the 15 runs give 16 solutions, 10 to 25.
  Sweep s = sweep_of("line", line(2, 12, -1));
  Knob k = plotting_y(s, "x");
  k.integer = true;
  k.ladder = true;
  k.min = 10;
  // A ladder knob samples past the 9 values asked for here: it steps outwards in turns, and once
  // the lower side meets the bound it goes on upwards alone.
  const std::optional<FigureParts> plot = range_plot(s.budget, s.context, k, 9);
  ASSERT_TRUE(plot.has_value());
  // 11, 13, 10, 14, then 15 .. 25 above (9, 8, ... are below the bound).
  EXPECT_EQ(s.budget.runs_started, 15u);
  EXPECT_EQ(plot->caption,
            "Height of the line as x runs from 10 to 25, every other input as you entered it (16 solutions). Marked: "
            "your x = 12 gives y = 23.");
}

// Counts the separate strokes of the curve: a path starts a stroke with M, so an unbroken line
// gives 1 and a line left open once gives 2. The body must contain the curve, since substr throws
// when the search finds nothing.
std::size_t pen_lifts(const std::string& body) {
  const std::size_t at = body.find("<path class=\"vqp-c\" d=\"");
  // The opening text is 23 characters long, so searching from at + 25 starts inside the path data
  // and finds its closing quote, not one of the earlier ones. The tag text included in the piece
  // has no capital M and does not disturb the count.
  const std::string d = body.substr(at, body.find('"', at + 25) - at);
  return static_cast<std::size_t>(std::count(d.begin(), d.end(), 'M'));
}

TEST(RangePlot, AJumpBetweenTwoSamplesIsLeftOpen) {
  // Nine samples over 1 .. 7 around x = 4; the shape changes at 3.3, between
  // the samples 3.25 and 4.
  const struct {
    const char* shape;
    std::size_t lifts;   // 1: one unbroken line; 2: the line is left open once
    std::uint64_t runs;  // 8 for the grid, and the halvings
  } cases[] = {
      // The value jumps from 0 to 3.3: halved six times, every time one half
      // keeps the whole change; the line stops at 3.297 and goes on at 3.305.
      {"step", 2, 8 + 6},
      // A steep connected ramp: the second halving lands on it, with the
      // change spread over both halves; the line stays whole.
      {"ramp", 1, 8 + 2},
      // A kink: the change between the samples is no jump, nothing is rerun.
      {"kink", 1, 8},
  };
  for (const auto& c : cases) {
    // A new request for each shape, so that the run count starts from zero.
    Sweep s = sweep_of("jump", {{"x", RequestValue(4.0)}, {"shape", RequestValue(std::string(c.shape))}});
    const std::optional<FigureParts> plot = range_plot(s.budget, s.context, plotting_y(s, "x"), 9);
    ASSERT_TRUE(plot.has_value()) << c.shape;
    EXPECT_EQ(pen_lifts(plot->body), c.lifts) << c.shape;
    EXPECT_EQ(s.budget.runs_started, c.runs) << c.shape;
  }
  // No budget left for halving: the line is drawn as sampled.
  Sweep tight = sweep_of("jump", {{"x", RequestValue(4.0)}, {"shape", RequestValue(std::string("step"))}}, 9);
  const std::optional<FigureParts> plot = range_plot(tight.budget, tight.context, plotting_y(tight, "x"), 9);
  ASSERT_TRUE(plot.has_value());
  EXPECT_EQ(pen_lifts(plot->body), 1u);
}

TEST(RangePlot, AWholeNumberInputGetsWholeNumberTicks) {
  // n from 1 to 2 only: the two samples 1 and 2.
  Sweep s = sweep_of(
      "jump",
      {{"x", RequestValue(4.0)}, {"shape", RequestValue(std::string("kink"))}, {"n", RequestValue(std::int64_t{1})}});
  Knob k = plotting_y(s, "n");
  // The bounds leave just two samples, a range so short that evenly spaced ticks could easily fall
  // on fractions such as 1.5.
  k.min = 1;
  k.max = 2;
  const std::optional<FigureParts> plot = range_plot(s.budget, s.context, k, 9);
  ASSERT_TRUE(plot.has_value());
  // The pattern picks the labels of the x axis by their height, 298, and their middle anchor. A
  // fractional tick would match as well and show up in the list.
  const std::regex tick(R"re(<text class="vqp-t" x="[0-9.]+" y="298" text-anchor="middle">([^<]*)</text>)re");
  std::vector<std::string> ticks;
  for (auto it = std::sregex_iterator(plot->body.begin(), plot->body.end(), tick); it != std::sregex_iterator(); ++it)
    ticks.push_back((*it)[1]);
  EXPECT_EQ(ticks, (std::vector<std::string>{"1", "2"}));
}

TEST(TwoInputMap, ColoursTheTextOverAGridOfTwoInputs) {
  Sweep s = sweep_of("line", line(1, 1, -1), 101);
  Knob x = listed(s.context, "x"), b = listed(s.context, "b");
  x.text_value_name = "status";
  // Sets the counter by hand, as if one of the 101 runs had already been spent.
  s.budget.runs_started = 1;  // 100 runs left: a 7 by 7 grid
  const std::optional<FigureParts> map = two_input_map(s.budget, s.context, x, b);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->title, "Direction of the height over x and b");
  EXPECT_EQ(map->caption,
            "Direction of the height for 49 7 x 7 combinations of x and b around your inputs (the other inputs as "
            "entered); the ring marks your inputs, which give up. Blank cells admit no answer.");
  // The map runs all 49 cells, the user's own included, whereas the range plot does not repeat the
  // user's value.
  EXPECT_EQ(s.budget.runs_started, 1u + 49u);
  // The side is odd, so the user's inputs fall on the middle cell. Ring and dot share its centre.
  EXPECT_NE(map->body.find("<circle class=\"vqp-k\" cx=\"300.0\" cy=\"161.0\" r=\"8\"/>"
                           "<circle class=\"vqp-m\" cx=\"300.0\" cy=\"161.0\" r=\"4\"/>"),
            std::string::npos);

  // 24 runs left are too few for a 5 by 5 grid; 25 are enough.
  Sweep few = sweep_of("line", line(1, 1, -1), 24);
  EXPECT_FALSE(two_input_map(few.budget, few.context, x, b).has_value());
  // The map gives up before starting a run, so a budget that is too small is left whole for other
  // figures.
  EXPECT_EQ(few.budget.runs_started, 0u);
  Sweep enough = sweep_of("line", line(1, 1, -1), 25);
  const std::optional<FigureParts> small = two_input_map(enough.budget, enough.context, x, b);
  ASSERT_TRUE(small.has_value());
  EXPECT_NE(small->caption.find(" 5 x 5 combinations"), std::string::npos);
}

TEST(Knobs, ListingTakesNumbersBeforeTextNumbersBeforeEntries) {
  Sweep s = sweep_of("line", line(2, 4, -1));
  std::vector<std::string> names;
  for (const Knob& k : listed_knobs(s.context)) names.push_back(k.name + ":" + k.label);
  // The knobs follow the order of the request's inputs.
  EXPECT_EQ(names, (std::vector<std::string>{"a:slope", "x:position along the line", "b:offset"}));

  // Numbers inside a text: at most two whole numbers of at most 6 digits.
  FigureContext c;
  c.inputs_spec = {InputSpec{}, InputSpec{}, InputSpec{}};
  c.inputs_spec[0].name = "t", c.inputs_spec[0].type = "text", c.inputs_spec[0].label = "recipe";
  c.inputs_spec[1].name = "u", c.inputs_spec[1].type = "text";
  c.inputs_spec[2].name = "f", c.inputs_spec[2].type = "text";
  c.request_inputs = {{"t", RequestValue(std::string("Add 12 eggs to 3.5 cups and 7 spoons"))},
                      {"u", RequestValue(std::string("code 1234567 and x1.5"))},
                      {"f", RequestValue(std::string("a1 & b2"))}};
  // 12 and 7 are taken from the recipe and the fraction 3.5 is passed over. The other two texts
  // add nothing.
  std::vector<Knob> text = listed_knobs(c);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].label, "the number 12 in recipe (Add 12 eggs to 3.5 cu...)");
  // The slot covers the characters 4 and 5, the "12" after "Add ", and its end is one past the
  // last digit.
  EXPECT_EQ(text[0].text_slot->start, 4u);
  EXPECT_EQ(text[0].text_slot->end, 6u);
  EXPECT_EQ(text[1].value, 7);
  EXPECT_TRUE(text[1].integer);
  // A number inside a text gets zero as its lower bound, so a sweep does not write a negative
  // number into the text.
  EXPECT_EQ(text[1].min, 0.0);

  // Twelve numbers: the first ten, and no text numbers.
  FigureContext many;
  for (int i = 0; i < 12; ++i) {
    InputSpec spec;
    spec.name = "n" + std::to_string(i);
    spec.type = "number";
    many.inputs_spec.push_back(spec);
    many.request_inputs.emplace_back(spec.name, RequestValue(std::string("3")));
  }
  // The recipe, which gave two knobs above, gives none here because the ten plain numbers fill the
  // list.
  many.inputs_spec.push_back(c.inputs_spec[0]);
  many.request_inputs.push_back(c.request_inputs[0]);
  const std::vector<Knob> ten = listed_knobs(many);
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten.back().name, "n9");
}

// Vector and matrix entries turn up here because the request has no plain number and no number in
// a text.
TEST(Knobs, EntriesOfVectorsAndMatricesWhenNothingElse) {
  Sweep s = sweep_of("arrows", {{"u", RequestValue(std::string("1, 2"))}, {"v", RequestValue(std::string("3, 4"))}});
  std::vector<std::string> labels;
  for (const Knob& k : listed_knobs(s.context)) labels.push_back(k.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"first vector, entry 1", "first vector, entry 2",
                                              "second vector, entry 1", "second vector, entry 2"}));

  Sweep p = sweep_of("points", {{"X", RequestValue(std::string("1 2; 3 4; 5 6"))}});
  std::vector<Knob> entries = listed_knobs(p.context);
  // The matrix has six entries, but four are listed. The last of them, index 3 with 2 columns, is
  // row 2 column 2. Its values field holds the whole matrix row by row, not just that entry.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[3].label, "points, row 2 column 2");
  EXPECT_EQ(entries[3].columns, 2u);
  EXPECT_EQ(entries[3].values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(Knobs, NumbersNamingNodesOfAnEdgeListAreNotVaried) {
  ProcInput edges_declaration;
  edges_declaration.symbol = "edges";
  edges_declaration.type = "edges";
  edges_declaration.kind = "number";
  FigureContext c;
  c.inputs_spec.resize(3);
  // The specification keeps the address of the declaration, which therefore has to live as long as
  // the context is used.
  c.inputs_spec[0].name = "edges", c.inputs_spec[0].type = "edges", c.inputs_spec[0].declaration = &edges_declaration;
  c.inputs_spec[1].name = "source", c.inputs_spec[1].type = "number";
  c.inputs_spec[2].name = "hops", c.inputs_spec[2].type = "integer";
  c.request_inputs = {{"edges", RequestValue(std::string("1-2 4, 2-3 1"))},
                      {"source", RequestValue(std::string("2"))},
                      {"hops", RequestValue(std::string("2"))}};
  read_request_inputs(c);
  const std::vector<Knob> knobs = listed_knobs(c);
  // The source and hops inputs both read 2, and 2 is also a node of the edge list. Source is left
  // out because it names that node, while hops stays as a count.
  ASSERT_EQ(knobs.size(), 1u);
  EXPECT_EQ(knobs[0].name, "hops");
}

TEST(Knobs, ProbingKeepsKnobsThatChangeTheAnswerMostSensitiveFirst) {
  // The answer is y = 4a - 1 around a = 0, so a = 0.25 already lifts it to zero and flips the
  // status. That puts a before b, and x is dropped.
  Sweep s = sweep_of("line", line(0, 4, -1));  // x changes nothing while a is 0
  const std::vector<Knob> knobs = collect_knobs(s.context, short_text_value_name(s.context.values), s.budget);
  ASSERT_EQ(knobs.size(), 2u);
  EXPECT_EQ(knobs[0].name, "a");  // turns the status from down to up
  EXPECT_EQ(knobs[0].text_value_name, "status");
  EXPECT_EQ(knobs[0].series, (std::vector<SeriesRef>{{"y", std::nullopt}}));
  EXPECT_EQ(knobs[1].name, "b");
  EXPECT_FALSE(knobs[1].wide || knobs[1].log || knobs[1].ladder || knobs[1].step);

  // A low budget: no probing, the first knob as listed, explicit values.
  Sweep low = sweep_of("line", line(2, 4, -1), 5);
  const std::vector<Knob> one = collect_knobs(low.context, std::nullopt, low.budget);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, "a");
  EXPECT_EQ(one[0].explicit_values, (std::vector<double>{0.7 * 2, 1.3 * 2}));
  EXPECT_EQ(low.budget.runs_started, 0u);
}

}  // namespace
}  // namespace tarnek::figures
