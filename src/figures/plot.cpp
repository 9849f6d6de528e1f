// The plot kit: scales, ticks, axes, legends, the note line and the line chart.
#include "figures/plot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "figures/frame.h"
#include "figures/measure.h"
#include "figures/placement.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "text/num.h"

namespace tarnek::figures {

// Interpolates between the pixel ends, on logarithms for a log scale. With 0 to 10 over pixels 96
// to 504, the value 2.5 gives t = 0.25 and pixel 198. Nothing is clamped, so values outside the
// range land outside the plot. The ends must differ, and on a log scale v, lo and hi must be
// positive for a finite result.
double PlotScale::pos(double v) const {
  const double t = log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
  return px_lo + t * (px_hi - px_lo);
}

PlotScale x_scale(double lo, double hi, bool log) { return PlotScale{lo, hi, kPlotLeft, kPlotRight, log}; }
// The low value maps to the bottom edge, whose pixel number is the larger one, so greater values
// appear higher although pixel y grows downwards.
PlotScale y_scale(double lo, double hi, bool log) { return PlotScale{lo, hi, kPlotBottom, kPlotTop, log}; }

// The index wraps after four, so 5 gives the same class as 1. All four class functions wrap alike,
// which lets one index tie a line to its dots and its legend swatch.
const char* line_class(std::size_t k) {
  static const char* const names[] = {"vqp-c", "vqp-c2", "vqp-c3", "vqp-c4"};
  return names[k % 4];
}
const char* dot_class(std::size_t k) {
  static const char* const names[] = {"vqp-d", "vqp-d2", "vqp-d3", "vqp-d4"};
  return names[k % 4];
}
const char* bar_class(std::size_t k) {
  static const char* const names[] = {"vqp-b", "vqp-b2", "vqp-b3", "vqp-b4"};
  return names[k % 4];
}
const char* shade_class(std::size_t k) {
  static const char* const names[] = {"vqp-s", "vqp-s2", "vqp-s3", "vqp-s4"};
  return names[k % 4];
}

namespace {

// Converting a double outside the range of int is undefined in C++, so the limits are tested
// before the cast. The logarithm of 0 is minus infinity and becomes INT_MIN; a value that is not a
// number becomes 0.
int saturating_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

std::string tick_label(double v) { return xml_escape(format_significant(v, 4)); }

}  // namespace

std::vector<double> axis_ticks(const PlotScale& scale, bool whole) {
  std::vector<double> ticks;
  const double lo = scale.lo, hi = scale.hi;
  if (scale.log) {
    const int a = saturating_int(std::ceil(std::log10(lo)));
    const int b = saturating_int(std::floor(std::log10(hi)));
    // No power of ten lies in the range, so the single tick is the geometric middle: 2 to 8 gives
    // a = 1, b = 0 and a tick at 4.
    if (b < a) return {std::sqrt(hi / lo) * lo};
    // The count is taken in long long because the difference of two saturated ints can overflow an
    // int.
    const long long n = std::max(1LL, static_cast<long long>(b) - a + 1);
    // The step is the count divided by six, rounded up, which keeps the ticks to six at most.
    // Thirteen decades from exponent 0 to 12 give step 3 and ticks at exponents 0, 3, 6, 9 and 12.
    const long long step = std::max(1LL, (n + 5) / 6);
    for (long long e = a; e <= b; e += step) ticks.push_back(std::pow(10.0, static_cast<double>(e)));
    return ticks;
  }
  const double span = hi - lo;
  // An empty, reversed or non-finite range gets one tick at its low end, as the logarithm below
  // needs a positive finite span.
  if (!(std::isfinite(span) && span > 0)) return {lo};
  const double raw = span / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / mag;
  // The raw step is rounded to 1, 2, 5 or 10 times a power of ten. A span of 10 gives raw 2 and
  // step 2; a span of 37 gives raw 7.4 and step 10.
  double step = mag * (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10);
  // Steps of 1 or more are already whole numbers, so raising the smaller ones is enough: a span of
  // 3 would otherwise be stepped by 0.5.
  if (whole && step < 1) step = 1;
  // Starts at the first multiple of the step not below lo. The small tolerance keeps a last tick
  // that rounding has pushed just past hi, and the cap of 12 also ends the loop when the step is
  // too small to change t.
  for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9 && ticks.size() < 12; t += step)
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  return ticks;
}

namespace {

// These styles are used for measuring, so each must name the same class as the text element it
// measures; otherwise fitted labels would not match their drawn width.
const TextStyle kTickStyle = class_style("vqp-t");
const TextStyle kTitleStyle = class_style("vqp-l");
const TextStyle kNoteStyle = class_style("vqp-mt");
const TextStyle kLegendStyle = class_style("vqp-lt");

// Room for a text centred at c between the frame's edges lo and hi.
double centred_room(double c, double lo, double hi) { return 2 * std::min(c - lo, hi - c); }

}  // namespace

// The shown and whole texts are escaped here, but the attributes go in as they are and must
// already be well formed. When the text was shortened, a title element carries the full wording.
std::string text_element(std::string_view attributes, std::string_view shown, std::string_view whole) {
  std::string out = "<text " + std::string(attributes) + ">";
  if (shown != whole) out += "<title>" + xml_escape(whole) + "</title>";
  return out + xml_escape(shown) + "</text>";
}

void draw_note(std::string& out, const CutText& note) {
  if (note.empty()) return;
  // The note may be shortened a second time here to fit from the left plot edge to the frame's
  // right edge. Comparing with note.whole catches both cuts.
  out += text_element("class=\"vqp-mt\" x=\"96\" y=\"20\"", fit_text(note.text, kNoteStyle, kTextFrame.x1 - kPlotLeft),
                      note.whole);
}

// A null scale leaves out that axis's grid lines and tick labels, while the frame, the titles and
// the note are still drawn. The pixel numbers in the strings repeat the edges used by the scales
// and must change together with them.
void draw_axes(std::string& out, const PlotScale* x, const PlotScale* y, const CutText& x_title, const CutText& y_title,
               const CutText& note, bool whole_x, bool whole_y) {
  if (x != nullptr) {
    const std::vector<double> ticks = axis_ticks(*x, whole_x);
    // Labels kept inside the frame; when neighbours would touch, only every
    // k-th tick is labelled.
    std::vector<std::string> labels;
    std::vector<double> centres;
    for (double v : ticks) {
      labels.push_back(format_significant(v, 4));
      const double w = text_width(labels.back(), kTickStyle);
      // Only the label is moved inwards, by half its width at most from the frame edge; the grid
      // line below keeps the true tick position.
      centres.push_back(std::clamp(x->pos(v), kTextFrame.x0 + w / 2, kTextFrame.x1 - w / 2));
    }
    // Grows until the labels that remain are at least 6 pixels apart. Labels 30 wide with centres
    // 32 apart leave a gap of 2, so every second one is kept. Once it reaches the number of ticks
    // only the first label is left and the search ends.
    std::size_t every = 1;
    const auto crowded = [&](std::size_t k) {
      for (std::size_t i = k; i < ticks.size(); i += k) {
        const double gap = (centres[i] - text_width(labels[i], kTickStyle) / 2) -
                           (centres[i - k] + text_width(labels[i - k], kTickStyle) / 2);
        if (gap < 6) return true;
      }
      return false;
    };
    while (every < ticks.size() && crowded(every)) ++every;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const std::string px = fixed(x->pos(ticks[i]));
      out += "<line class=\"vqp-g\" x1=\"" + px + "\" y1=\"44\" x2=\"" + px + "\" y2=\"278\"/>";
      if (i % every == 0)
        out += "<text class=\"vqp-t\" x=\"" + fixed(centres[i]) + "\" y=\"298\" text-anchor=\"middle\">" +
               xml_escape(labels[i]) + "</text>";
    }
  }
  if (y != nullptr)
    for (double v : axis_ticks(*y, whole_y)) {
      // All y ticks are labelled without thinning. The baseline is set 5 pixels below the grid
      // line so that the digits sit about level with it.
      const double py = y->pos(v);
      out += "<line class=\"vqp-g\" x1=\"96\" y1=\"" + fixed(py) + "\" x2=\"504\" y2=\"" + fixed(py) + "\"/>";
      out +=
          "<text class=\"vqp-t\" x=\"90\" y=\"" + fixed(py + 5) + "\" text-anchor=\"end\">" + tick_label(v) + "</text>";
    }
  // Comes after the grid lines so that the frame lies over their ends.
  out += "<rect class=\"vqp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  // The title is centred on 300, the middle of 96 and 504, so its room is twice the distance to
  // the nearer frame edge.
  if (!x_title.empty())
    out += text_element("class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\"",
                        fit_text(x_title.text, kTitleStyle, centred_room(300, kTextFrame.x0, kTextFrame.x1)),
                        x_title.whole);
  // The text is turned by 90 degrees, so its length runs along the frame's height and the room is
  // measured from y0 and y1 around 161, the middle of 44 and 278.
  if (!y_title.empty())
    out += text_element("class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\"",
                        fit_text(y_title.text, kTitleStyle, centred_room(161, kTextFrame.y0, kTextFrame.y1)),
                        y_title.whole);
  draw_note(out, note);
}

// Turns data points into pixel runs, each to be drawn without lifting the pen. A missing point, a
// value of 0 or less on a log axis and a non-finite pixel each end the current run. Both
// series_path and plotted_data rely on this, so drawn lines and label obstacles break at the same
// places.
std::vector<std::vector<Point>> series_runs(const std::vector<std::optional<Point>>& points, const PlotScale& x,
                                            const PlotScale& y) {
  std::vector<std::vector<Point>> runs;
  bool previous_drawn = false;
  std::optional<std::pair<double, double>> last;  // y value and pixel of the last drawn point
  for (const std::optional<Point>& p : points) {
    const bool skip = !p || (x.log && p->x <= 0) || (y.log && p->y <= 0);
    double px = 0, py = 0;
    if (!skip) px = x.pos(p->x), py = y.pos(p->y);
    if (skip || !std::isfinite(px) || !std::isfinite(py)) {
      previous_drawn = false;
      continue;
    }
    // A sign change with a jump of more than 0.6 of the plot height lifts the
    // pen: the line would cross a pole.
    const bool pole = last && last->first * p->y < 0 && std::fabs(py - last->second) > 140.4;
    // The limit of 140.4 is 0.6 of the 234-pixel height. Going from y = -50 to y = 60 over 150
    // pixels starts a new run, while a jump of any size without a change of sign stays joined. The
    // first drawn point always opens a run, so back() has one to return.
    if (!previous_drawn || pole) runs.emplace_back();
    runs.back().push_back(Point{px, py});
    previous_drawn = true;
    last = std::pair{p->y, py};
  }
  return runs;
}

// A run of three points gives one M and two L commands. A run of one point gives a lone M, which
// paints no line, so such a point shows only through its dot. The result is empty when nothing can
// be drawn.
std::string series_path(const std::vector<std::optional<Point>>& points, const PlotScale& x, const PlotScale& y) {
  std::string d;
  for (const std::vector<Point>& run : series_runs(points, x, y))
    for (std::size_t i = 0; i < run.size(); ++i)
      d += (i == 0 ? "M" : "L") + fixed(run[i].x) + "," + fixed(run[i].y) + " ";
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

void draw_legend(std::string& out, const std::vector<LegendItem>& items) {
  constexpr double kSwatch = 16, kGap = 14, kRight = 504, kLongest = 160;
  // Items are collected from the last to the first because the row is laid out from the right edge
  // leftwards, so it still reads in the given order. With more than four labelled items the last
  // four are kept.
  std::vector<const LegendItem*> drawn;
  for (auto it = items.rbegin(); it != items.rend() && drawn.size() < 4; ++it)
    if (!it->label.empty()) drawn.push_back(&*it);
  // Besides saving work, this return keeps drawn.size() - 1 below from wrapping around at zero.
  if (drawn.empty()) return;
  // The longest label is shortened first until the row fits the frame.
  const double room = kRight - kTextFrame.x0 - static_cast<double>(drawn.size()) * kSwatch -
                      static_cast<double>(drawn.size() - 1) * kGap;
  double limit = kLongest;
  const auto fitted = [&](double each) {
    std::vector<std::string> labels;
    double total = 0;
    for (const LegendItem* item : drawn) {
      labels.push_back(fit_text(item->label, kLegendStyle, each));
      total += text_width(labels.back(), kLegendStyle);
    }
    return std::pair{labels, total};
  };
  // The limit falls from 160 in steps of 10, and all labels are fitted afresh each time, so short
  // ones keep their text while long ones shrink. At 20 the row is accepted even if it is still too
  // wide.
  auto [labels, total] = fitted(limit);
  while (total > room && limit > 20) std::tie(labels, total) = fitted(limit -= 10);
  // From here x is the right end of the next free space. A label 50 wide puts its swatch at 504 -
  // 66 = 438 and its text at 454, ending at 504.
  double x = kRight;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    x -= kSwatch + text_width(labels[i], kLegendStyle);
    out += "<rect class=\"" + drawn[i]->cls + "\" x=\"" + fixed(x) + "\" y=\"28\" width=\"12\" height=\"10\"/>";
    out += "<text class=\"vqp-lt\" x=\"" + fixed(x + 16) + "\" y=\"37\">" + xml_escape(labels[i]) + "</text>";
    x -= kGap;
  }
}

std::string label_beside(std::string_view cls, std::string_view text, double px, double py, double dx, double dy) {
  const TextStyle style = class_style(cls);
  const std::string fitted = fit_text(text, style, kTextFrame.x1 - kTextFrame.x0);
  const double w = text_width(fitted, style);
  // The label flips to the left only when it overflows on the right and also fits on the left. If
  // neither side holds it, it stays on the right and is pushed back until it ends at the frame
  // edge.
  const bool left = px + dx + w > kTextFrame.x1 && px - dx - w >= kTextFrame.x0;
  const double x = left ? px - dx : std::min(px + dx, kTextFrame.x1 - w);
  // The baseline is held far enough from the top and bottom for the whole height of the letters,
  // not just the baseline, to stay in the frame.
  const double y = std::clamp(py + dy, kTextFrame.y0 + text_ascent(style), kTextFrame.y1 - text_descent(style));
  return "<text class=\"" + std::string(cls) + "\" x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\"" +
         (left ? " text-anchor=\"end\"" : "") + ">" + xml_escape(fitted) + "</text>";
}

// Leaves a g element open: the caller must append its closing tag after the last clipped element,
// as points_figure and draw_lines do.
void open_clip_group(std::string& out) {
  out +=
      "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
      "<g clip-path=\"url(#CLIPID)\">";
}

// Changes both ends in place so that the scale does not divide by zero: 5 to 5 becomes 4.5 to 5.5,
// and 0 to 0 becomes -1 to 1, where a tenth of the value would add nothing.
void widen_empty_range(double& lo, double& hi) {
  if (hi <= lo || !std::isfinite(hi - lo)) {
    const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= d;
    hi += d;
  }
}

namespace {

// std::sort needs a consistent order, which a plain less-than does not give once a NaN is present.
// Here NaNs rank equal to each other and above every number.
bool nan_last_less(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

// The inside of the plot area, where labels of the plotted data go.
constexpr Box kPlotInside{kPlotLeft + 2, kPlotTop + 2, kPlotRight - 2, kPlotBottom - 2};

// The shaded bands; returns their distinct labels in order of appearance.
std::vector<std::string> draw_band_rects(std::string& out, const std::vector<BandPoint>& bands, const PlotScale& xs) {
  std::vector<std::string> labels;
  // The index of a label picks its shade, so a label that returns later gets the shade it had
  // before, and the legend rows can use the same numbers.
  const auto number_of = [&](const std::string& label) {
    const auto it = std::find(labels.begin(), labels.end(), label);
    if (it != labels.end()) return static_cast<std::size_t>(it - labels.begin());
    labels.push_back(label);
    return labels.size() - 1;
  };
  const std::size_t n = bands.size();
  for (std::size_t i = 0; i < n;) {
    // A point without a label gets no band, but its x still sets where the bands beside it end.
    if (!bands[i].label) {
      ++i;
      continue;
    }
    const std::size_t number = number_of(*bands[i].label);
    std::size_t j = i;
    while (j + 1 < n && bands[j + 1].label == bands[i].label) ++j;
    // Neighbouring bands meet halfway between their points, and the outermost ones stop at the
    // first and last point. Points at 1, 2, 3, 4 labelled A, A, B, B give A from 1 to 2.5 and B
    // from 2.5 to 4.
    const double left_x = i == 0 ? bands[0].x : (bands[i - 1].x + bands[i].x) / 2;
    const double right_x = j + 1 < n ? (bands[j].x + bands[j + 1].x) / 2 : bands[j].x;
    double left = xs.pos(left_x), right = xs.pos(right_x);
    // The bands are drawn outside the clip group, so they are cut to the plot edges by hand. A
    // band left without width is not drawn, though its label stays in the list.
    if (left < kPlotLeft) left = kPlotLeft;
    if (right > kPlotRight) right = kPlotRight;
    if (left < right)
      out += std::string("<rect class=\"") + shade_class(number) + "\" x=\"" + fixed(left) + "\" y=\"44\" width=\"" +
             fixed(right - left) + "\" height=\"234\"/>";
    i = j + 1;
  }
  return labels;
}

// The band legend: one row per label in a corner of the plot, the lower
// left one unless it covers plotted data. Returns the box it takes.
Box draw_band_legend(std::string& out, const std::vector<std::string>& all_labels, const Obstacles& data) {
  // Four rows at most, because the shade classes repeat after that. At least one label is needed,
  // which line_chart checks before calling.
  const std::size_t m = std::min<std::size_t>(4, all_labels.size());
  std::vector<std::string> labels;
  double widest = 0;
  for (std::size_t k = 0; k < m; ++k) {
    labels.push_back(fit_text(all_labels[k], kLegendStyle, kPlotRight - kPlotLeft - 40));
    widest = std::max(widest, text_width(labels.back(), kLegendStyle));
  }
  // This is the distance from the first baseline to the last. Three labels give 32, so in a lower
  // corner the rows stand at 238, 254 and 270.
  const double width = 16 + widest, rows = 16 * (static_cast<double>(m) - 1);
  // Corners by the baseline of the last row and the swatch's left edge.
  struct Corner {
    double left, last_baseline;
  };
  // The order is one of preference: lower left, upper left, lower right, upper right. A later
  // corner wins only with strictly fewer hits, so ties keep the earlier one.
  const Corner corners[] = {{104, 270},
                            {104, kPlotTop + 18 + rows},
                            {kPlotRight - 8 - width, 270},
                            {kPlotRight - 8 - width, kPlotTop + 18 + rows}};
  // The box covers all rows with a small margin. It is used both to count hits and as the returned
  // box, so the tested area and the area reserved for the legend are the same.
  const auto box_of = [&](const Corner& c) {
    return Box{c.left - 2, c.last_baseline - rows - 11, c.left + width + 2, c.last_baseline + 5};
  };
  const Corner* chosen = &corners[0];
  std::size_t fewest = data.hits(box_of(corners[0]));
  for (const Corner& c : corners) {
    const std::size_t h = data.hits(box_of(c));
    if (h < fewest) {
      fewest = h;
      chosen = &c;
    }
  }
  for (std::size_t k = 0; k < m; ++k) {
    const double y = chosen->last_baseline - rows + 16 * static_cast<double>(k);
    const std::string left = chosen->left == 104 ? std::string("104") : fixed(chosen->left);
    out += std::string("<rect class=\"") + shade_class(k) + "\" x=\"" + left + "\" y=\"" + fixed(y - 9) +
           "\" width=\"12\" height=\"10\"/>";
    out += "<text class=\"vqp-lt\" x=\"" + (chosen->left == 104 ? std::string("120") : fixed(chosen->left + 16)) +
           "\" y=\"" + fixed(y) + "\">" + xml_escape(labels[k]) + "</text>";
  }
  return box_of(*chosen);
}

// The marker and its label, placed where it covers no plotted point: where
// the plain rule puts it (right of the point, else left, else centred; above
// it, or below near the top) when that place is free, else the free place
// inside the plot nearest to the point, else above the plot.
void draw_marker(std::string& out, double px, double py, std::string_view marker_label, const Obstacles& data,
                 bool legend_free) {
  const std::string label = fit_text(marker_label, kNoteStyle, kPlotRight - kPlotLeft - 8);
  const double w = text_width(label, kNoteStyle);
  Anchor anchor = Anchor::kMiddle;
  // Near the top, less than 30 pixels below the plot edge at 44, the label goes under the point;
  // elsewhere its baseline is 10 pixels above it.
  double x = 300, baseline = py < 74 ? py + 22 : py - 10;
  if (px + 10 + w <= kPlotRight) {
    anchor = Anchor::kStart;
    x = px + 10;
  } else if (px - 10 - w >= kPlotLeft) {
    anchor = Anchor::kEnd;
    x = px - 10;
  } else {
    // With middle anchoring, x must stay half a width away from both edges. The fitted width
    // leaves 8 pixels to spare, so the two limits cannot cross.
    x = std::clamp(300.0, kPlotLeft + w / 2, kPlotRight - w / 2);
  }
  // The strip between the note and the plot, when no legend takes it: the
  // place of last resort, for a label no free part of the plot can hold.
  const Box strip{kPlotLeft, 25, kPlotRight, kPlotTop - 1};
  // The distance from the point, and among equals the box most nearly
  // centred on it.
  const auto cost = [&](const Box& b, const Box& area) {
    // HUGE_VAL marks a place that may not be used. The marker's own disc is among the obstacles,
    // so a label over the marker is refused too.
    if (!b.inside(area) || data.hits(padded(b, 1)) > 0) return HUGE_VAL;
    // Each distance is 0 while the point lies within the box's extent on that axis. For a point at
    // x = 100 level with a box from 110 to 150, the cost is 10 plus 0.01 times 30, or 10.3.
    const double dx = std::max({b.x0 - px, 0.0, px - b.x1}), dy = std::max({b.y0 - py, 0.0, py - b.y1});
    return std::hypot(dx, dy) + 0.01 * std::fabs((b.x0 + b.x1) / 2 - px);
  };
  // The grid search runs only when the plain place is taken or leaves the plot, so a label that
  // already fits is not moved.
  if (cost(text_box(label, kNoteStyle, x, baseline, anchor), kPlotInside) == HUGE_VAL) {
    // Left edges every 6 pixels, baselines every 4: the free box nearest to
    // the point (the plain place when none is free).
    double best = HUGE_VAL;
    const double ascent = text_ascent(kNoteStyle), descent = text_descent(kNoteStyle);
    const auto search = [&](const Box& area) {
      for (double y = area.y0 + ascent + 1; y + descent <= area.y1; y += 4)
        for (double left = area.x0 + 1; left + w <= area.x1; left += 6) {
          const double c = cost(Box{left, y - ascent, left + w, y + descent}, area);
          // Strictly less, so the first of several equal places is kept. The anchor becomes start
          // because the search works with left edges.
          if (c < best) {
            best = c;
            anchor = Anchor::kStart;
            x = left;
            baseline = y;
          }
        }
    };
    search(kPlotInside);
    // The series legend is drawn in this strip, so it is open only when the chart has none. If
    // this search fails as well, x, baseline and anchor still hold the plain place.
    if (best == HUGE_VAL && legend_free) search(strip);
  }
  const char* anchor_text = anchor == Anchor::kStart ? "start" : anchor == Anchor::kEnd ? "end" : "middle";
  out += "<circle class=\"vqp-m\" cx=\"" + fixed(px) + "\" cy=\"" + fixed(py) + "\" r=\"6\"/>";
  out += "<text class=\"vqp-mt\" x=\"" + fixed(x) + "\" y=\"" + fixed(baseline) + "\" text-anchor=\"" + anchor_text +
         "\">" + xml_escape(label) + "</text>";
}

}  // namespace

namespace {

// The x scale of a line chart: logarithmic when asked and the range is
// positive; a range of one value widened; padded when points are shown.
PlotScale chart_x_scale(double x_lo, double x_hi, bool show_points, bool log_x) {
  // A log scale needs a positive, non-empty range; any other request falls through to the linear
  // scale.
  const bool x_log = log_x && 0 < x_lo && x_lo < x_hi;
  if (x_log) {
    if (show_points) {
      // On a log scale padding is a factor, which keeps the low end positive: 1 to 1000 becomes
      // about 0.77 to 1300.
      x_lo /= 1.3;
      x_hi *= 1.3;
    }
    return x_scale(x_lo, x_hi, true);
  }
  // Must be noted before widening, after which the ends differ. A single value 5 is widened to 4.5
  // to 5.5 and then padded to 4.44 to 5.56.
  const bool equal_ends = x_lo == x_hi;
  widen_empty_range(x_lo, x_hi);
  if (equal_ends || show_points) {
    const double pad = (x_hi - x_lo) * 0.06;
    x_lo -= pad;
    x_hi += pad;
  }
  return x_scale(x_lo, x_hi);
}

// The y scale of a line chart: logarithmic over more than three decades of
// positive values; else linear, cut to the bulk of ten or more values when a
// few lie far out (the marker kept inside), widened when empty and padded.
// None without a y value.
std::optional<PlotScale> chart_y_scale(const std::vector<Series>& series, const std::optional<Marker>& marker) {
  std::vector<double> sample;
  for (const Series& s : series)
    for (const std::optional<Point>& p : s.points)
      if (p) sample.push_back(p->y);
  // The marker counts as a value, so a chart with a marker and no series points still gets a y
  // scale.
  if (marker) sample.push_back(marker->y);
  if (sample.empty()) return std::nullopt;
  double ymin = 0, ymax = 0;
  bool any = false;
  for (double v : sample) {
    // NaNs are left out of the extremes. If nothing else is there, both stay 0 and the range is
    // widened below to -1 to 1 before padding.
    if (std::isnan(v)) continue;
    if (!any || v < ymin) ymin = v;
    if (!any || v > ymax) ymax = v;
    any = true;
  }
  // Values from 1 to 5000 give a log scale from about 0.77 to 6500; a ratio of exactly 1000 stays
  // linear, as does any set containing 0 or a negative value.
  if (ymin > 0 && ymax / ymin > 1000) return y_scale(ymin / 1.3, ymax * 1.3, true);
  if (sample.size() >= 10) {
    std::vector<double> sorted = sample;
    std::sort(sorted.begin(), sorted.end(), nan_last_less);
    const std::size_t n = sorted.size();
    // For twenty values, 0 to 18 and 1000, these are 2 and 18, so w is 16. The full span of 1000
    // exceeds 8 times 16, and the range is cut to 0 to 34. A bulk of one repeated value has w = 0
    // and is never cut.
    const double p10 = sorted[n / 10], p90 = sorted[9 * n / 10];
    const double w = p90 - p10;
    if (p10 < p90 && ymax - ymin > 8 * w) {
      ymin = std::max(ymin, p10 - w);
      ymax = std::min(ymax, p90 + w);
      // The cut may have left the marker outside, so the range is stretched again just far enough
      // to hold it.
      if (marker && !std::isnan(marker->y)) {
        ymin = std::min(ymin, marker->y);
        ymax = std::max(ymax, marker->y);
      }
    }
  }
  widen_empty_range(ymin, ymax);
  const double pad = 0.06 * (ymax - ymin);
  return y_scale(ymin - pad, ymax + pad);
}

// The plotted data in pixels, which labels inside the plot must not cover:
// the lines, and the dots (of every point when points are shown, else of a
// series of at most 12 points; at most 64 per series).
struct PlottedData {
  Obstacles marks;
  std::vector<std::vector<Point>> dots;  // per series
};

PlottedData plotted_data(const std::vector<Series>& series, const PlotScale& xs, const PlotScale& ys,
                         bool show_points) {
  PlottedData out;
  for (const Series& s : series) {
    // Built from the same runs that series_path draws, so no obstacle stands where the pen was
    // lifted.
    for (const std::vector<Point>& run : series_runs(s.points, xs, ys))
      for (std::size_t i = 1; i < run.size(); ++i)
        out.marks.add(Segment{run[i - 1].x, run[i - 1].y, run[i].x, run[i].y});
    // Every series gets an entry, even one that stays empty, because draw_lines looks up the dots
    // by series number.
    out.dots.emplace_back();
    std::size_t present = 0;
    for (const std::optional<Point>& p : s.points) present += p.has_value();
    if (!show_points && present > 12) continue;
    std::size_t taken = 0;
    for (const std::optional<Point>& p : s.points) {
      if (!p) continue;
      // The limit counts present points before the log test, so a point that cannot be placed on
      // the log scale still uses up one of the 64.
      if (taken++ >= 64) break;
      if (ys.log && p->y <= 0) continue;
      out.dots.back().push_back(Point{xs.pos(p->x), ys.pos(p->y)});
      // The disc has the radius 3 with which draw_lines draws the dot, so the two numbers belong
      // together.
      out.marks.add(Disc{out.dots.back().back().x, out.dots.back().back().y, 3});
    }
  }
  return out;
}

// The lines and their dots inside the clip group.
std::string draw_lines(const std::vector<Series>& series, const std::vector<std::vector<Point>>& dots,
                       const PlotScale& xs, const PlotScale& ys) {
  std::string out;
  // Clipping matters here because chart_y_scale may have cut far-out values from the range, and
  // their lines run beyond the plot.
  open_clip_group(out);
  for (std::size_t k = 0; k < series.size(); ++k) {
    const std::string d = series_path(series[k].points, xs, ys);
    if (!d.empty()) out += std::string("<path class=\"") + line_class(k) + "\" d=\"" + d + "\"/>";
    for (const Point& p : dots[k])
      out += std::string("<circle class=\"") + dot_class(k) + "\" cx=\"" + fixed(p.x) + "\" cy=\"" + fixed(p.y) +
             "\" r=\"3\"/>";
  }
  return out + "</g>";
}

}  // namespace

// Both scales and the obstacles are settled before any text is written. The bands come first so
// that the grid, lines and marker lie over them, and the marker comes last because its label must
// avoid everything placed earlier.
std::string line_chart(const std::vector<Series>& series, const std::vector<BandPoint>& bands, double x_lo, double x_hi,
                       const CutText& x_title, const CutText& y_title, const std::optional<Marker>& marker,
                       std::string_view marker_label, const CutText& note, bool show_points, bool log_x, bool whole_x) {
  const PlotScale xs = chart_x_scale(x_lo, x_hi, show_points, log_x);
  const std::optional<PlotScale> ys = chart_y_scale(series, marker);
  PlottedData data;
  if (ys) data = plotted_data(series, xs, *ys, show_points);
  // A marker at 0 or below has no place on a log scale, so it is left out together with its label.
  const bool marker_drawn = ys && marker && !(ys->log && marker->y <= 0);
  std::optional<Point> marker_px;
  if (marker_drawn) {
    marker_px = Point{xs.pos(marker->x), ys->pos(marker->y)};
    // The radius 5 and the padding of 1 together match the radius 6 with which draw_marker draws
    // the circle.
    data.marks.add(Disc{marker_px->x, marker_px->y, 5});  // boxes are tested padded by 1
  }

  std::string out;
  std::optional<Box> band_legend;
  if (!bands.empty()) {
    const std::vector<std::string> labels = draw_band_rects(out, bands, xs);
    // The corner is chosen against the plotted lines, dots and marker, so their obstacles have to
    // be complete by now.
    if (!labels.empty()) band_legend = draw_band_legend(out, labels, data.marks);
  }
  draw_axes(out, &xs, ys ? &*ys : nullptr, x_title, y_title, note, whole_x && !xs.log);
  // Without a y value the chart ends here, with the bands, the x axis and the titles.
  if (!ys) return out;
  out += draw_lines(series, data.dots, xs, *ys);
  if (series.size() > 1) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < series.size(); ++k) items.push_back({series[k].name, bar_class(k)});
    draw_legend(out, items);
  }
  if (marker_px) {
    // Added only now, after the legend has its corner, so that the marker's label keeps clear of
    // the legend as well.
    if (band_legend) data.marks.add(*band_legend);
    draw_marker(out, marker_px->x, marker_px->y, marker_label, data.marks, series.size() <= 1);
  }
  return out;
}

FittedScales equal_scale_fit(const std::vector<Point>& points) {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool any_x = false, any_y = false;
  for (const Point& p : points) {
    // Each coordinate is checked by itself, so a point with a NaN in x still counts towards the y
    // range. Without any usable value the centre is 0.
    if (!std::isnan(p.x)) {
      if (!any_x || p.x < xmin) xmin = p.x;
      if (!any_x || p.x > xmax) xmax = p.x;
      any_x = true;
    }
    if (!std::isnan(p.y)) {
      if (!any_y || p.y < ymin) ymin = p.y;
      if (!any_y || p.y > ymax) ymax = p.y;
      any_y = true;
    }
  }
  double span = std::max(xmax - xmin, ymax - ymin);
  // The negated comparison also catches NaN. The tiny span stands in for a zero one, as with a
  // single point.
  if (!(span >= 1e-300)) span = std::isnan(span) ? 1e-300 : std::max(span, 1e-300);
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  const double h = 0.58 * span;
  // The factor 408 / 234 is the plot's width over its height and makes one unit equally long on
  // both axes. A span of 10 gives h = 5.8 and w of about 10.11, which is about 20.17 pixels per
  // unit each way.
  const double w = h * 408 / 234;
  double xlo = cx - w, xhi = cx + w, ylo = cy - h, yhi = cy + h;
  // Around a centre such as 5 the tiny span is lost in rounding and both ends are equal, so the
  // range is widened to 4.5 to 5.5.
  widen_empty_range(xlo, xhi);
  widen_empty_range(ylo, yhi);
  return FittedScales{x_scale(xlo, xhi), y_scale(ylo, yhi)};
}

}  // namespace tarnek::figures
