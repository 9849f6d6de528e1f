// The range plot: the answer against one knob varied around the user's value.
#include <algorithm>
#include <cmath>
#include <deque>

#include "figures/plot.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "text/num.h"

namespace tarnek::figures {

// Builds the figure of an answer against one knob. range_plot fills a Sampler with samples, by
// sample_ladder for a ladder knob and otherwise from sweep_values taken in sweep_order, and each
// new sample is a re-run charged to the shared budget. close_in_on_jumps then adds samples around
// jumps, what_is_sampled decides whether there is enough to draw, and sweep_lines and
// range_caption turn the result into lines and words. Measuring must be finished before
// what_is_sampled, because Sampled points into the sampler's own vector. A knob with too few
// answers, or with answers that do not change, gives no figure.
std::pair<double, double> sweep_range(const Knob& knob) {
  const double c = knob.value;
  double lo = 0, hi = 0;
  if (knob.step) {
    lo = c - 8 * *knob.step;
    hi = c + 8 * *knob.step;
  } else if (knob.log && c > 0) {
    lo = c / 10;
    hi = 10 * c;
  } else if (knob.wide) {
    // The width comes from the size of the value, so zero needs a fixed one: 0 gives -3..3, and -5
    // gives -15..5.
    const double d = c == 0 ? 3 : 2 * std::fabs(c);
    lo = c - d;
    hi = c + d;
  } else if (knob.integer && c >= 10) {
    lo = c - 20;
    hi = c + 20;
  } else if (knob.integer) {
    // At least four whole numbers on each side, and a value that is not negative does not lead
    // below zero: 8 gives 2..14, while 3 gives -1..7 and then 0..7.
    const double d = std::max(std::ceil(0.75 * std::fabs(c)), 4.0);
    lo = c - d;
    if (c >= 0 && lo < 0) lo = 0;
    hi = c + d;
  } else if (c != 0) {
    // min and max keep the ends in order for a negative value: -4 gives the products -1 and -7,
    // hence -7..-1.
    lo = std::min(0.25 * c, 1.75 * c);
    hi = std::max(0.25 * c, 1.75 * c);
  } else {
    lo = -1;
    hi = 1;
  }
  // The knob's own limits come after the choice of width, so they cut one side without moving the
  // other: a whole-number 12 with a minimum of 0 gives 0..32, not -8..32.
  if (knob.min && lo < *knob.min) lo = *knob.min;
  if (knob.max && hi > *knob.max) hi = *knob.max;
  if (lo >= hi) hi = lo + (knob.integer ? 4 : 1);
  return {lo, hi};
}

namespace {

// Relative, so a value of 1000 tolerates 1e-9. The floor of 1e-300 keeps the tolerance above zero
// when the value is 0.
double user_tolerance(double c) { return std::max(std::fabs(c), 1e-300) * 1e-12; }

}  // namespace

// Returns the x values to sample, with the user's own value among them. `count` sets the density
// rather than an exact size, and the spaced branches divide by count - 1, so it must be at least
// 2; sample_range passes 3 or more.
std::vector<double> sweep_values(const Knob& knob, std::size_t count) {
  const auto [lo, hi] = sweep_range(knob);
  const double c = knob.value;
  std::vector<double> out;
  if (knob.explicit_values) {
    // Values that are not finite are dropped and the first 64 others kept, in the order given;
    // they are sorted only when the user's value has to be added below.
    for (double v : *knob.explicit_values)
      if (std::isfinite(v) && out.size() < 64) out.push_back(v);
  } else if (knob.step) {
    // Half of `count` on each side, between 1 and 8 steps: a count of 10 gives 5 steps each way,
    // up to 11 values. Steps beyond the knob's limits fall out in the range test.
    const long long h = count < 2 ? 1 : count < 16 ? static_cast<long long>(count / 2) : 8;
    for (long long k = -h; k <= h; ++k) {
      const double v = c + static_cast<double>(k) * *knob.step;
      if (v >= lo && v <= hi) out.push_back(v);
    }
  } else if (knob.integer) {
    const double diff = hi - lo;
    const double f =
        (diff > 0 ? std::min(std::trunc(diff), 18446744073709551615.0) : 0.0) + 1;  // count of whole values
    // The stride that fits the whole numbers into `count` samples. For 2..14 and a count of 5, f
    // is 13, w is ceil(2.6) = 3 and m is 5, which gives 2, 5, 8, 11, 14.
    const double w = std::max(std::ceil(f / static_cast<double>(count)), 1.0);
    const std::uint64_t fi = static_cast<std::uint64_t>(f), wi = static_cast<std::uint64_t>(w);
    const std::uint64_t m = (fi + wi - 1) / wi;
    for (std::uint64_t j = 0; j < m; ++j) out.push_back(lo + static_cast<double>(j * wi));
  } else if (knob.log && lo > 0) {
    // Equal ratios instead of equal differences: 10..1000 with a count of 5 gives about 10, 31.6,
    // 100, 316, 1000. The ratio needs lo above zero; a log knob without that takes the even
    // spacing below.
    for (std::size_t j = 0; j < count; ++j)
      out.push_back(lo * std::pow(hi / lo, static_cast<double>(j) / static_cast<double>(count - 1)));
  } else {
    for (std::size_t j = 0; j < count; ++j)
      out.push_back(lo + static_cast<double>(j) * (hi - lo) / static_cast<double>(count - 1));
  }
  const double tol = user_tolerance(c);
  // The spacing often misses the user's value, as with 9 among 2, 5, 8, 11, 14. It is then
  // appended and sorted into place, so the result can hold one value more than planned.
  if (std::none_of(out.begin(), out.end(), [&](double v) { return std::fabs(v - c) <= tol; })) {
    out.push_back(c);
    std::stable_sort(out.begin(), out.end());
  }
  return out;
}

// Visits the two ends first and then midpoints, level by level, so that a pass stopped early by
// the budget still has samples spread over the range. For n = 5 the order is 0, 4, 2, 1, 3.
std::vector<std::size_t> sweep_order(std::size_t n) {
  std::vector<std::size_t> order;
  if (n == 0) return order;
  order.push_back(0);
  if (n > 1) order.push_back(n - 1);
  std::deque<std::pair<std::size_t, std::size_t>> queue{{0, n - 1}};
  while (!queue.empty()) {
    const auto [a, b] = queue.front();
    queue.pop_front();
    const std::size_t m = (a + b) / 2;
    // Neighbouring indices have the lower one as their midpoint, which ends the splitting; this is
    // also why each index appears once.
    if (m != a && m != b) {
      order.push_back(m);
      queue.emplace_back(a, m);
      queue.emplace_back(m, b);
    }
  }
  return order;
}

std::string knob_name(const Knob& knob) {
  if (knob.text_slot) return "the number in " + knob.name;
  if (knob.kind == Knob::kEntry && knob.columns) {
    // Entries are stored row by row and shown counting from one: index 5 with 3 columns becomes
    // [2,3]. The floor of 1 keeps a column count of zero out of the division.
    const std::size_t c = std::max<std::size_t>(*knob.columns, 1);
    return knob.name + "[" + std::to_string(knob.index / c + 1) + "," + std::to_string(knob.index % c + 1) + "]";
  }
  if (knob.kind == Knob::kEntry) return knob.name + "[" + std::to_string(knob.index + 1) + "]";
  return knob.name;
}

namespace {

// A unit of "1" is treated like no unit. The leading space belongs to the unit, so callers append
// the result without testing it.
std::string unit_part(const std::string& unit) { return unit.empty() || unit == "1" ? std::string() : " " + unit; }

}  // namespace

CutText knob_axis_title(const Knob& knob) {
  const std::string unit = !knob.unit.empty() && knob.unit != "1" ? " (" + knob.unit + ")" : std::string();
  // The unit is added after the label is shortened to 52, so this step cannot cut it off; the
  // second text carries the full label.
  return CutText(shorten(capitalize_first(knob.label), 52) + unit, capitalize_first(knob.label) + unit);
}

namespace {

// One sample. `values` runs parallel to knob.series, with an empty entry where that number is
// missing, and a sample with neither number nor text still marks an x that was tried without an
// answer.
struct SweepPoint {
  std::vector<std::optional<double>> values;
  double x = 0;
  std::optional<std::string> text;
  bool has_data() const {
    return text.has_value() || std::any_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
  }
};

// Collects the samples of one figure. New ones are appended in the order measured, so code that
// relies on neighbours or on the first and last point needs sort_points first. It keeps references
// to the budget, context and knob, which must outlive it.
class Sampler {
 public:
  Sampler(SweepBudget& budget, const FigureContext& context, const Knob& knob)
      : budget_(budget), context_(context), knob_(knob) {}

  // Serves both the re-runs and the user's own answer, so the two kinds of sample have the same
  // layout and can be compared entry by entry.
  SweepPoint point_from(const std::vector<NamedValue>& values, double x) const {
    SweepPoint p;
    p.x = x;
    for (const SeriesRef& ref : knob_.series) p.values.push_back(series_value(values, ref));
    p.text = short_text_of(values, knob_.text_value_name);
    return p;
  }

  // Each call ends in one of three ways: a filled sample, an x noted in too_long when the run was
  // cut off, or an empty sample when there was no answer. A limit already reached before the run
  // also looks like no answer, so callers test limit_reached first; otherwise an x that was never
  // run would count as one without a solution.
  void measure(double x) {
    const std::optional<Answer> answer =
        rerun_capability(budget_, inputs_with_value(context_.request_inputs, knob_, x));
    if (answer) {
      points.push_back(point_from(answer_values(*budget_.model, budget_.key, *answer), x));
    } else if (budget_.exceeded) {
      too_long.push_back(x);
    } else {
      SweepPoint p;
      p.x = x;
      p.values.resize(knob_.series.size());
      points.push_back(std::move(p));
    }
  }

  std::size_t with_data() const {
    return static_cast<std::size_t>(
        std::count_if(points.begin(), points.end(), [](const SweepPoint& p) { return p.has_data(); }));
  }

  void sort_points() {
    std::stable_sort(points.begin(), points.end(), [](const SweepPoint& a, const SweepPoint& b) { return a.x < b.x; });
  }

  // Measures the pending values that are not known yet. Values already sampled or found too long
  // are skipped, which lets a second pass overlap the first without paying twice. `pending` should
  // be in ascending order for sweep_order to spread the work.
  void pass(const std::vector<double>& pending, const SweepPoint& user) {
    const double c = knob_.value, tol = user_tolerance(c);
    for (std::size_t index : sweep_order(pending.size())) {
      const double x = pending[index];
      const auto same = [&](double v) { return v == x; };
      if (std::any_of(points.begin(), points.end(), [&](const SweepPoint& p) { return same(p.x); }) ||
          std::any_of(too_long.begin(), too_long.end(), same))
        continue;
      if (std::fabs(x - c) <= tol) {
        // The user's own point, once: its answer is already known.
        if (std::none_of(points.begin(), points.end(), [&](const SweepPoint& p) { return p.x == c; }))
          points.push_back(user);
        continue;
      }
      // Goes on to the next value instead of leaving the loop, so the user's own point, which
      // costs no run, is still added after the budget is spent.
      if (limit_reached(budget_)) continue;
      measure(x);
    }
    sort_points();
  }

  // Where series k jumps: a neighbouring pair of samples whose change is at
  // least a quarter of the series' range and four times the changes beside
  // it is halved (up to six times) as long as one half keeps at least three
  // quarters of the change. Returns the x of the left end of each jump so
  // confirmed (the line breaks after it); a change spread over both halves
  // is a steep but connected stretch, which stays drawn.
  std::vector<double> close_in_on_jumps(std::size_t k) {
    std::vector<double> lefts;
    const auto value_at = [&](std::size_t i) {
      return k < points[i].values.size() ? points[i].values[k] : std::nullopt;
    };
    std::vector<std::size_t> at;  // points with a value of series k, in x order
    for (std::size_t i = 0; i < points.size(); ++i)
      if (value_at(i)) at.push_back(i);
    if (at.size() < 3) return lefts;
    double lo = *value_at(at.front()), hi = lo;
    for (std::size_t i : at) lo = std::min(lo, *value_at(i)), hi = std::max(hi, *value_at(i));
    // Suspects are kept as x values, not indices, because each halving inserts a sample and sorts
    // again, which shifts the indices.
    std::vector<std::pair<double, double>> suspects;
    for (std::size_t j = 0; j + 1 < at.size(); ++j) {
      if (at[j + 1] != at[j] + 1) continue;  // a gap is already open there
      const double change = std::fabs(*value_at(at[j + 1]) - *value_at(at[j]));
      const double before = j > 0 ? std::fabs(*value_at(at[j]) - *value_at(at[j - 1])) : 0;
      const double after = j + 2 < at.size() ? std::fabs(*value_at(at[j + 2]) - *value_at(at[j + 1])) : 0;
      // With values 0, 1, 11, 12 the range is 12 and the middle change is 10; that is at least 3
      // and at least 4 times the neighbouring change of 1, so the pair is suspect. An even climb
      // such as 0, 5, 10 fails the second test.
      if (change > 0 && change >= 0.25 * (hi - lo) && change >= 4 * std::max(before, after))
        suspects.emplace_back(points[at[j]].x, points[at[j + 1]].x);
    }
    // At most three suspects per series are followed, which bounds the runs spent here to 18 for
    // each series.
    for (std::size_t n = 0; n < suspects.size() && n < 3; ++n) {
      auto [a, b] = suspects[n];
      // Finds a sample by exact x. That works because `measure` stores the x it was given
      // unchanged; a midpoint that was cut off or has no number yields nothing and ends the
      // halving.
      const auto level = [&](double x) {
        for (std::size_t i = 0; i < points.size(); ++i)
          if (points[i].x == x) return value_at(i);
        return std::optional<double>();
      };
      double ya = *level(a), yb = *level(b);
      int halvings = 0;
      bool connected = false;
      while (halvings < 6 && !limit_reached(budget_)) {
        const double m = a + (b - a) / 2;
        measure(m);
        sort_points();
        const std::optional<double> ym = level(m);
        if (!ym) break;
        ++halvings;
        // A jump stays in one half; a steep connected stretch spreads its
        // change over both.
        const double whole = std::fabs(yb - ya), left = std::fabs(*ym - ya), right = std::fabs(yb - *ym);
        // From 0 to 10, a midpoint value of 9 puts 9 of the change on the left, so the search goes
        // on there. A value of 5 leaves 5 on each side, below 7.5, and the stretch counts as
        // connected.
        if (left >= 0.75 * whole) {
          b = m;
          yb = *ym;
        } else if (right >= 0.75 * whole) {
          a = m;
          ya = *ym;
        } else {
          connected = true;
          break;
        }
      }
      // Three halvings narrow the pair to an eighth of its width before a break is accepted. `a`
      // is the x of a real sample at every stage, which sweep_lines needs to find it again.
      if (!connected && halvings >= 3) lefts.push_back(a);
    }
    return lefts;
  }

  std::vector<SweepPoint> points;
  std::vector<double> too_long;

 private:
  SweepBudget& budget_;
  const FigureContext& context_;
  const Knob& knob_;
};

}  // namespace

namespace {

// A ladder knob: whole steps out from the user's value on both sides, until
// 16 samples have answers or 4n (at least 96) were measured.
void sample_ladder(Sampler& sampler, SweepBudget& budget, const Knob& knob, std::uint64_t n, const SweepPoint& user) {
  const double c = knob.value;
  // The user's own point comes first and counts towards the 16 answers, but not as a measurement.
  sampler.points.push_back(user);
  const std::uint64_t max_measured = 4 * std::max<std::uint64_t>(n, 24);
  std::uint64_t measured = 0;
  for (int k = 1; k <= 400; ++k)
    for (const double x : {c - k, c + k}) {
      // Tested before each single sample, so the budget can end the ladder between the lower and
      // the upper value of one step. Both ways out sort the points.
      if (sampler.with_data() >= 16 || limit_reached(budget) || measured >= max_measured) {
        sampler.sort_points();
        return;
      }
      // Values outside the knob's limits cost no run and do not count as measured. With limits on
      // both sides the loop may find nothing more to do, and the bound of 400 steps ends it.
      if ((knob.min && x < *knob.min) || (knob.max && x > *knob.max)) continue;
      sampler.measure(x);
      ++measured;
    }
  sampler.sort_points();
}

// The sweep values; then, for a continuous knob whose answers cover less
// than half of the range, a finer pass over the part that has them.
void sample_range(Sampler& sampler, SweepBudget& budget, const Knob& knob, std::uint64_t n, const SweepPoint& user) {
  sampler.pass(sweep_values(knob, std::max<std::uint64_t>(n, 3)), user);
  // These knobs take values from a fixed grid or list, so there is nothing finer to sample between
  // them.
  if (knob.integer || knob.step || knob.explicit_values) return;
  std::vector<std::size_t> g;
  for (std::size_t i = 0; i < sampler.points.size(); ++i)
    if (sampler.points[i].has_data()) g.push_back(i);
  // Coverage is judged by the number of samples: with 25 samples, 12 with data lead to the finer
  // pass and 13 do not. Fewer than 8 remaining runs are not worth a second pass.
  if (g.empty() || sampler.points.size() <= 2 * g.size() || runs_left(budget) < 8) return;
  // One sample is added on each side of the answered part, so the finer pass also narrows down
  // where the answers begin and end.
  const std::size_t a = g.front() > 0 ? g.front() - 1 : 0;
  const std::size_t b = std::min(g.back() + 1, sampler.points.size() - 1);
  const std::uint64_t r = runs_left(budget);
  // Half of the remaining runs, but at least 8 and at most 25: 8 left gives 8, 30 gives 15, 100
  // gives 25.
  const std::uint64_t m = std::min<std::uint64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(r, 8), r / 2), 25);
  const double xa = sampler.points[a].x, xb = sampler.points[b].x;
  std::vector<double> pending;
  // Inner points only, since both ends are already sampled: 2 to 10 with m = 8 adds 3, 4, 5, 6, 7,
  // 8, 9.
  for (std::uint64_t i = 1; i < m; ++i)
    pending.push_back(xa + static_cast<double>(i) * (xb - xa) / static_cast<double>(m));
  sampler.pass(pending, user);
}

// What the samples show: those with an answer, whether the numbers stay
// flat, the distinct texts (shaded when there are two to four), and the x
// range with the samples inside it.
struct Sampled {
  // These point into Sampler::points, so adding or sorting samples afterwards would leave them
  // dangling or pointing at other samples. `plotted` also holds the samples without an answer,
  // which open the lines.
  std::vector<const SweepPoint*> shown, plotted;
  bool flat = true;
  std::vector<std::string> texts;
  bool vary = false;
  double x_lo = 0, x_hi = 0;
};

// Needs the points sorted by x, because the first and last answered samples give the range.
std::optional<Sampled> what_is_sampled(const Sampler& sampler, const Knob& knob) {
  Sampled s;
  for (const SweepPoint& p : sampler.points)
    if (p.has_data()) s.shown.push_back(&p);
  // Two answers are enough on a grid of whole numbers or steps; a continuous knob needs three.
  if (s.shown.size() < ((knob.integer || knob.step) ? 2u : 3u)) return std::nullopt;
  bool any_number = false;
  double lo = 0, hi = 0;
  for (const SweepPoint* p : s.shown)
    for (const auto& v : p->values) {
      if (!v || std::isnan(*v)) continue;
      if (!any_number || *v < lo) lo = *v;
      if (!any_number || *v > hi) hi = *v;
      any_number = true;
    }
  // The spread is taken over all series together, so two constant series at 1 and 5 do not count
  // as flat. The tolerance is relative to the larger magnitude, and numbers that are all zero pass
  // as flat because 0 <= 0.
  s.flat = !any_number || hi - lo <= std::max(std::fabs(hi), std::fabs(lo)) * 1e-12;
  for (const SweepPoint* p : s.shown)
    if (p->text && std::find(s.texts.begin(), s.texts.end(), *p->text) == s.texts.end()) s.texts.push_back(*p->text);
  s.vary = s.texts.size() >= 2 && s.texts.size() <= 4;
  if (s.flat && !s.vary) return std::nullopt;
  s.x_lo = s.shown.front()->x, s.x_hi = s.shown.back()->x;
  // The user's value may lie outside the answered samples; the range is stretched so that it stays
  // inside the plot.
  if (!std::isnan(knob.value)) {
    s.x_lo = std::min(s.x_lo, knob.value);
    s.x_hi = std::max(s.x_hi, knob.value);
  }
  for (const SweepPoint& p : sampler.points)
    if (p.x >= s.x_lo && p.x <= s.x_hi) s.plotted.push_back(&p);
  return s;
}

// One line per plotted number with two or more points, open where a sample
// has no answer and after each jump.
std::vector<Series> sweep_lines(const Knob& knob, const Sampled& s, const std::vector<std::vector<double>>& breaks) {
  // `breaks` must have one entry for each of knob.series, even an empty one, as it is indexed by
  // the same k.
  std::vector<Series> series;
  if (s.flat) return series;
  for (std::size_t k = 0; k < knob.series.size(); ++k) {
    Series line{series_label(knob.series[k]), {}};
    std::size_t present = 0;
    for (const SweepPoint* p : s.plotted) {
      if (k < p->values.size() && p->values[k]) {
        line.points.push_back(Point{p->x, *p->values[k]});
        ++present;
        // The exact comparison holds because the breaks were copied from the samples' own x. The
        // empty point after the sample lifts the pen before the next one.
        if (std::find(breaks[k].begin(), breaks[k].end(), p->x) != breaks[k].end()) line.points.push_back(std::nullopt);
      } else {
        line.points.push_back(std::nullopt);
      }
    }
    if (present >= 2) series.push_back(std::move(line));
  }
  return series;
}

// The y title: the first number's title (its name when that is long), or
// "Value" with the shared unit for several numbers.
CutText range_y_title(const FigureContext& context, const Knob& knob, const std::vector<Series>& series) {
  if (series.empty()) return {};
  const SeriesRef& first = knob.series.front();
  const NamedValue* value = find_value(context.values, first.name);
  // Also guards the uses of `value` below: the unit is read only when the value was found.
  const bool has_unit = value != nullptr && !value->unit.empty() && value->unit != "1";
  if (knob.series.size() != 1 && series.size() != 1)
    return (!first.index && has_unit) ? "Value (" + value->unit + ")" : "Value";
  const CutText title = quantity_titles(context.values, first);
  if (code_point_count(title.text) >= 35) return series_label(first) + (has_unit ? " (" + value->unit + ")" : "");
  return title;
}

std::string range_caption(const FigureContext& context, const Knob& knob, const CutText& subject, const Sampled& s,
                          const Sampler& sampler, const std::optional<double>& marked) {
  const std::string name = knob_name(knob), unit = unit_part(knob.unit);
  std::string caption = capitalize_first(strip_paren_suffix(subject.text)) + " as " + name + " runs from " +
                        format_significant(s.shown.front()->x, 4) + " to " + format_significant(s.shown.back()->x, 4) +
                        unit + ", every other input as you entered it (" + std::to_string(s.shown.size()) +
                        " solutions).";
  std::size_t without = 0;
  // Samples cut off for cost are not among the points, so they are not counted here but separately
  // as `slow`.
  for (const SweepPoint* p : s.plotted) without += !p->has_data();
  if (without > 0)
    caption += " Values in this range where the inputs admit no answer (" + std::to_string(without) + " of " +
               std::to_string(s.plotted.size()) + ") are left out.";
  const std::size_t slow = static_cast<std::size_t>(std::count_if(
      sampler.too_long.begin(), sampler.too_long.end(), [&](double x) { return x >= s.x_lo && x <= s.x_hi; }));
  if (slow > 0)
    caption += " " + std::to_string(slow) + " value" + (slow == 1 ? "" : "s") +
               " that would take too long to compute here " + (slow == 1 ? "is" : "are") + " left out.";
  if (marked)
    caption += " Marked: your " + name + " = " + format_significant(knob.value, 4) + unit + " gives " +
               series_label(knob.series.front()) + " = " + format_significant(*marked, 4) + ".";
  if (s.vary) {
    const std::vector<std::string> first(s.texts.begin(), s.texts.begin() + std::min<std::size_t>(s.texts.size(), 4));
    caption += " Shaded by " + lower_first_word(value_display_name(context.values, knob.text_value_name.value_or(""))) +
               ": " + join(first, ", ") + ".";
  }
  return caption;
}

}  // namespace

std::optional<FigureParts> range_plot(SweepBudget& budget, const FigureContext& context, const Knob& knob,
                                      std::uint64_t n) {
  if (knob.series.empty() && !knob.text_value_name) return std::nullopt;
  const double c = knob.value;
  Sampler sampler(budget, context, knob);
  // Built from the answer already at hand, so the user's own point takes nothing from the budget.
  const SweepPoint user = sampler.point_from(context.values, c);
  if (knob.ladder)
    sample_ladder(sampler, budget, knob, n, user);
  else
    sample_range(sampler, budget, knob, n, user);
  // Where a number jumps between neighbouring samples, the jump is narrowed
  // down and the line left open there.
  std::vector<std::vector<double>> breaks(knob.series.size());
  // Whole numbers have no sample halfway between neighbours, so these knobs skip the search and
  // keep an empty break list for each series.
  if (!knob.integer && !knob.ladder)
    for (std::size_t k = 0; k < knob.series.size(); ++k) breaks[k] = sampler.close_in_on_jumps(k);
  const std::optional<Sampled> s = what_is_sampled(sampler, knob);
  if (!s) return std::nullopt;

  const std::vector<Series> series = sweep_lines(knob, *s, breaks);
  std::vector<BandPoint> bands;
  if (s->vary)
    for (const SweepPoint* p : s->plotted) bands.push_back(BandPoint{p->x, p->text});
  std::optional<double> y0;
  if (!knob.series.empty()) y0 = series_value(context.values, knob.series.front());
  std::optional<Marker> marker;
  // The marker needs both a number that varies and a value for it at the user's input; without
  // them the label below names only the knob's value.
  if (!s->flat && y0) marker = Marker{c, *y0};
  const std::string name = knob_name(knob);
  const std::string marker_label = knob.series.empty() || s->flat || !y0
                                       ? "your " + name + " = " + format_significant(c, 4)
                                       : series_label(knob.series.front()) + " = " + format_significant(*y0, 4) +
                                             " at " + name + " = " + format_significant(c, 4);
  std::string body =
      line_chart(series, bands, s->x_lo, s->x_hi, knob_axis_title(knob), range_y_title(context, knob, series), marker,
                 marker_label, note_text(context), knob.integer || knob.step.has_value(), knob.log, knob.integer);

  // One of the two branches applies whenever a figure is drawn: flat numbers get this far only
  // with varying texts, and those come from text_value_name.
  CutText subject;
  if (!knob.series.empty() && !s->flat)
    subject = quantity_titles(context.values, knob.series.front());
  else if (knob.text_value_name)
    subject = value_display_name(context.values, *knob.text_value_name);
  // Used twice with the same wording, once cut to length for display and once whole, so the two
  // titles cannot drift apart.
  const auto title_of = [&](const std::string& text, Length length) {
    return capitalize_first(shorten(strip_paren_suffix(text), 60, length)) + " as " +
           lower_first_word(shorten(knob.label, 50, length)) + " varies";
  };
  return FigureParts{title_of(subject.text, Length::kCut), std::move(body),
                     range_caption(context, knob, subject, *s, sampler, marker ? y0 : std::nullopt),
                     title_of(subject.whole, Length::kWhole)};
}

}  // namespace tarnek::figures
