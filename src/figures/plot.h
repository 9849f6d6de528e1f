#pragma once
// The plot kit: one plot area in the 520 by 340 frame, scales, ticks, axes,
// legends, the note line and the line chart. Every operation appends SVG
// elements; none fails.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/text.h"

namespace tarnek::figures {

// Plot area edges in pixels.
inline constexpr double kPlotLeft = 96, kPlotRight = 504, kPlotTop = 44, kPlotBottom = 278;

// Maps data values of one axis to pixels (not clamped).
struct PlotScale {
  double lo = 0, hi = 1;
  double px_lo = kPlotLeft, px_hi = kPlotRight;
  bool log = false;
  double pos(double v) const;
};
// An x scale onto 96..504 and a y scale onto 278..44.
PlotScale x_scale(double lo, double hi, bool log = false);
PlotScale y_scale(double lo, double hi, bool log = false);

struct Point {
  double x = 0, y = 0;
};

// One line; absent points break it.
struct Series {
  std::string name;
  std::vector<std::optional<Point>> points;
};

// One sample of a shaded band sequence; equal neighbouring labels form a band.
struct BandPoint {
  double x = 0;
  std::optional<std::string> label;
};

struct Marker {
  double x = 0, y = 0;
};

struct LegendItem {
  std::string label;
  std::string cls;
};

// The class families, member k mod 4.
const char* line_class(std::size_t k);
const char* dot_class(std::size_t k);
const char* bar_class(std::size_t k);
const char* shade_class(std::size_t k);

// Tick values; `whole` keeps them on whole numbers (an axis of a whole-number
// input), at least one apart.
std::vector<double> axis_ticks(const PlotScale& scale, bool whole = false);
// Grid lines with tick labels (for each scale given), the frame, the axis
// titles and the note. Titles and note are shortened to the frame; a tick
// label at the frame's edge moves inward, and x tick labels too close to
// each other are written for every second (third, ...) tick only.
void draw_axes(std::string& out, const PlotScale* x, const PlotScale* y, const CutText& x_title, const CutText& y_title,
               const CutText& note, bool whole_x = false, bool whole_y = false);
std::string series_path(const std::vector<std::optional<Point>>& points, const PlotScale& x, const PlotScale& y);
// The pixel runs of a series as series_path draws them: a new run wherever the
// pen lifts.
std::vector<std::vector<Point>> series_runs(const std::vector<std::optional<Point>>& points, const PlotScale& x,
                                            const PlotScale& y);
// A row right-aligned at 504 above the plot; entries measured with the real
// font widths and kept apart.
void draw_legend(std::string& out, const std::vector<LegendItem>& items);
void draw_note(std::string& out, const CutText& note);
// The opening tag of a text that says less than its whole: it carries the
// whole as its title (what the window shows when the pointer rests on it).
// `attributes` follow the element's name; `shown` is what it writes.
std::string text_element(std::string_view attributes, std::string_view shown, std::string_view whole);

std::string line_chart(const std::vector<Series>& series, const std::vector<BandPoint>& bands, double x_lo, double x_hi,
                       const CutText& x_title, const CutText& y_title, const std::optional<Marker>& marker,
                       std::string_view marker_label, const CutText& note, bool show_points, bool log_x,
                       bool whole_x = false);

// A label beside a point, starting `dx` to its right with its baseline `dy`
// below it; one that would run past the frame's right edge ends `dx` left of
// the point instead, and the baseline is kept inside the frame.
std::string label_beside(std::string_view cls, std::string_view text, double px, double py, double dx, double dy);

// The opening of the clip group over the plot area, and its end.
void open_clip_group(std::string& out);

// The equal-scale fit of data points into the plot area (both axes with the
// same pixels per unit); NaN coordinates take no part.
struct FittedScales {
  PlotScale x, y;
};
FittedScales equal_scale_fit(const std::vector<Point>& points);

// Raises lo and hi apart when the range is empty or not finite: by 1 when lo
// is 0, else by a tenth of |lo|.
void widen_empty_range(double& lo, double& hi);

}  // namespace tarnek::figures
