// Vector answers: their entries as bars or lines, or one vector plotted against another.
#include <algorithm>
#include <cmath>

#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/roles.h"
#include "figures/text.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// One array from the answer with its entries already read as numbers. `value` points into the
// context's list, so a VectorValue must not outlive the context.
struct VectorValue {
  const NamedValue* value;
  std::vector<double> numbers;
  // True when no entry has a fraction, so 2.0 counts as whole. An infinite or NaN entry makes it
  // false, because the difference is then NaN.
  bool whole() const {
    return std::all_of(numbers.begin(), numbers.end(), [](double x) { return x - std::trunc(x) == 0; });
  }
};

// Decides whether two vectors may share one chart by their names: three or more equal letters at
// the start or at the end. "speed_x" and "speed_y" share six at the start and match; "ab" and
// "abc" share only two and don't. Two names both under three letters match whatever they are,
// since they are too short for the test.
bool names_alike(const std::string& a, const std::string& b) {
  if (a == b || (a.size() < 3 && b.size() < 3)) return true;
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < a.size() && suffix < b.size() && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  return prefix > 2 || suffix > 2;
}

// A unit of "1" is left out just like an empty one.
std::string unit_in_parens(const std::string& unit) {
  return unit.empty() || unit == "1" ? std::string() : " (" + unit + ")";
}

// Relies on its caller for three things: `ys` is not empty, every y has as many entries as x, and
// x is strictly increasing.
FigureParts pair_plot(const FigureContext& context, const VectorValue& x, const std::vector<const VectorValue*>& ys) {
  const std::size_t n = x.numbers.size();
  const CutText x_title = quantity_titles(context.values, SeriesRef{x.value->name, {}});
  const CutText y_title =
      ys.size() == 1 ? quantity_titles(context.values, SeriesRef{ys.front()->value->name, {}}) : CutText("Value");
  double x_lo = *std::min_element(x.numbers.begin(), x.numbers.end());
  double x_hi = *std::max_element(x.numbers.begin(), x.numbers.end());
  // Seeded from a real entry, not from 0, so the range starts out as the data's own: entries from
  // 100 to 110 give 100 to 110.
  double y_lo = ys.front()->numbers.front(), y_hi = y_lo;
  for (const VectorValue* y : ys)
    for (double v : y->numbers) {
      y_lo = std::min(y_lo, v);
      y_hi = std::max(y_hi, v);
    }
  // The widening must come before the padding: for a constant vector hi - lo is 0, and so would be
  // the pad. A range of 0 to 10 becomes -0.6 to 10.6, which keeps the outermost dots off the
  // frame.
  const auto padded = [](double& lo, double& hi) {
    widen_empty_range(lo, hi);
    const double pad = 0.06 * (hi - lo);
    lo -= pad;
    hi += pad;
  };
  padded(x_lo, x_hi);
  padded(y_lo, y_hi);
  const PlotScale sx = x_scale(x_lo, x_hi), sy = y_scale(y_lo, y_hi);
  std::string body;
  draw_axes(body, &sx, &sy, x_title, y_title, note_text(context));
  const std::string zero = fixed(sy.pos(0));
  std::vector<LegendItem> items;
  std::vector<std::string> names;
  for (std::size_t k = 0; k < ys.size(); ++k) {
    std::vector<std::optional<Point>> points;
    // Every point is set here, which is why the dot loop below can dereference them unchecked.
    for (std::size_t i = 0; i < n; ++i) points.push_back(Point{x.numbers[i], ys[k]->numbers[i]});
    body += std::string("<path class=\"") + line_class(k) + "\" d=\"" + series_path(points, sx, sy) + "\"/>";
    // Dots stop after the first 200 points; the path above still runs through all of them.
    for (std::size_t i = 0; i < n && i < 200; ++i) {
      const std::string px = fixed(sx.pos(points[i]->x)), py = fixed(sy.pos(points[i]->y));
      // Stems are drawn only for up to 40 points.
      if (n <= 40)
        body += "<line class=\"vqp-g\" x1=\"" + px + "\" y1=\"" + zero + "\" x2=\"" + px + "\" y2=\"" + py + "\"/>";
      body += std::string("<circle class=\"") + dot_class(k) + "\" cx=\"" + px + "\" cy=\"" + py + "\" r=\"3.5\"/>";
    }
    // Path, dots and legend entry all take their class from the same k; a different index in one
    // of them would mismatch the legend.
    items.push_back({ys[k]->value->name, bar_class(k)});
    names.push_back(ys[k]->value->name);
  }
  if (ys.size() >= 2) draw_legend(body, items);
  FigureParts parts;
  parts.body = std::move(body);
  parts.title = shorten(strip_paren_suffix(y_title.text), 50) + " against " +
                lower_first_word(shorten(strip_paren_suffix(x_title.text), 50));
  // The whole title is built from the uncut texts, the title above from parts of at most 50.
  parts.whole_title =
      strip_paren_suffix(y_title.whole) + " against " + lower_first_word(strip_paren_suffix(x_title.whole));
  parts.caption = "The computed " + join(names, " and ") + " plotted against " + x.value->name + " (" +
                  std::to_string(n) + " points, from your inputs).";
  return parts;
}

// The first vector leads: it sets the length, the unit and the label row, and up to two later
// vectors join it. `vectors` must not be empty.
FigureParts entries_chart(const FigureContext& context, const std::vector<VectorValue>& vectors) {
  const VectorValue& f = vectors.front();
  std::vector<const VectorValue*> group{&f};
  for (std::size_t i = 1; i < vectors.size() && group.size() < 3; ++i) {
    const VectorValue& v = vectors[i];
    // Equal length is needed because all series share the labels and are read up to the leader's
    // n; equal unit because they share one axis.
    if (v.numbers.size() == f.numbers.size() && v.value->unit == f.value->unit && v.whole() == f.whole() &&
        names_alike(v.value->name, f.value->name))
      group.push_back(&v);
  }
  const std::size_t n = f.numbers.size();
  std::vector<std::string> labels;
  for (const NamedValue& v : context.values) {
    // The first array of exactly n strings in the answer names the entries.
    if (!v.value.is_array() || v.value.as_array().size() != n) continue;
    const JsonArray& items = v.value.as_array();
    if (!std::all_of(items.begin(), items.end(), [](const JsonValue& e) { return e.is_string(); })) continue;
    for (const JsonValue& e : items) labels.push_back(shorten(e.as_string(), 10));
    break;
  }
  // Without such an array the entries are numbered from 1.
  if (labels.empty())
    for (std::size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
  const CutText y_title = group.size() == 1 ? quantity_titles(context.values, SeriesRef{f.value->name, {}})
                                            : CutText("Value" + unit_in_parens(f.value->unit));
  std::vector<std::string> names;
  for (const VectorValue* v : group) names.push_back(v->value->name);

  FigureParts parts;
  // Up to 40 entries get a bar each; longer vectors become lines over 1 to n.
  if (n <= 40) {
    std::vector<BarSeries> series;
    for (const VectorValue* v : group) {
      BarSeries s{v->value->name, {}};
      for (double x : v->numbers) s.values.push_back(x);
      series.push_back(std::move(s));
    }
    parts.body = bar_chart(labels, series, {}, "Entry", y_title, note_text(context));
  } else {
    std::vector<Series> series;
    for (const VectorValue* v : group) {
      Series s{v->value->name, {}};
      // Entry i is placed at i + 1, to agree with the axis that starts at 1.
      for (std::size_t i = 0; i < n; ++i) s.points.push_back(Point{static_cast<double>(i + 1), v->numbers[i]});
      series.push_back(std::move(s));
    }
    parts.body = line_chart(series, {}, 1, static_cast<double>(n), "Entry", y_title, std::nullopt, "",
                            note_text(context), true, false);
  }
  parts.title =
      group.size() == 1 ? computed_title(strip_paren_suffix(y_title.text)) : "The computed " + join(names, ", ");
  if (group.size() == 1) parts.whole_title = computed_title(strip_paren_suffix(y_title.whole), Length::kWhole);
  std::vector<std::string> first;
  // The caption quotes at most eight entries, and only the leader's.
  for (std::size_t i = 0; i < n && i < 8; ++i) first.push_back(format_significant(f.numbers[i], 4));
  parts.caption = "Every entry of " + join(names, ", ") + " as computed for your inputs (" + std::to_string(n) +
                  " entries" + (group.size() >= 2 ? ", " + f.value->name + " first" : std::string()) + ": " +
                  join(first, ", ") + (n > 8 ? ", ..." : "") + ").";
  return parts;
}

}  // namespace

// Prefers plotting one vector against another and falls back to the entries chart when no pair
// fits.
std::optional<FigureParts> vector_series_figure(const FigureContext& context) {
  std::vector<VectorValue> vectors;
  for (const NamedValue& v : context.values) {
    if (!v.value.is_array() || !drawn_as_amount(v)) continue;
    const std::size_t size = v.value.as_array().size();
    // A single entry makes no series, and over 400 entries are not drawn.
    if (size < 2 || size > 400) continue;
    if (std::optional<std::vector<double>> numbers = json_numbers(v.value.as_array()))
      vectors.push_back(VectorValue{&v, std::move(*numbers)});
  }
  if (vectors.empty()) return std::nullopt;
  for (const VectorValue& x : vectors) {
    if (x.numbers.size() < 4) continue;
    bool increasing = true;
    // Strictly increasing: a repeated value rules the vector out as x, and so does a NaN, since
    // comparing with it is false.
    for (std::size_t i = 1; i < x.numbers.size(); ++i) increasing = increasing && x.numbers[i] > x.numbers[i - 1];
    if (!increasing) continue;
    std::vector<const VectorValue*> ys;
    for (const VectorValue& y : vectors) {
      if (ys.size() == 3) break;
      // Vectors of whole numbers are not taken as y, though one may still serve as x. The pointers
      // stay valid because `vectors` no longer grows.
      if (y.value->name != x.value->name && y.numbers.size() == x.numbers.size() && !y.whole()) ys.push_back(&y);
    }
    // The first x with at least one partner wins; later candidates are not compared.
    if (!ys.empty()) return pair_plot(context, x, ys);
  }
  return entries_chart(context, vectors);
}

}  // namespace tarnek::figures
