#pragma once
// The plot kit: one plot area in the 520 by 340 frame, scales, ticks, axes,
// legends, the note line and the line chart. Every operation appends SVG
// elements; none fails.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

std::vector<double> axis_ticks(const PlotScale& scale);
// Grid lines with tick labels (for each scale given), the frame, the axis
// titles and the note.
void draw_axes(std::string& out, const PlotScale* x, const PlotScale* y, std::string_view x_title,
               std::string_view y_title, std::string_view note);
std::string series_path(const std::vector<std::optional<Point>>& points, const PlotScale& x, const PlotScale& y);
void draw_legend(std::string& out, const std::vector<LegendItem>& items);
void draw_note(std::string& out, std::string_view note);

std::string line_chart(const std::vector<Series>& series, const std::vector<BandPoint>& bands, double x_lo, double x_hi,
                       std::string_view x_title, std::string_view y_title, const std::optional<Marker>& marker,
                       std::string_view marker_label, std::string_view note, bool show_points, bool log_x);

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
