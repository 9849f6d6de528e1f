#include "figures/plot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/num.h"
#include "figures/frame.h"
#include "figures/text.h"
#include "runtime/codepoints.h"

namespace tarnek::figures {

double PlotScale::pos(double v) const {
  const double t = log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
  return px_lo + t * (px_hi - px_lo);
}

PlotScale x_scale(double lo, double hi, bool log) { return PlotScale{lo, hi, kPlotLeft, kPlotRight, log}; }
PlotScale y_scale(double lo, double hi, bool log) { return PlotScale{lo, hi, kPlotBottom, kPlotTop, log}; }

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

int saturating_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

std::string tick_label(double v) { return xml_escape(format_significant(v, 4)); }

}  // namespace

std::vector<double> axis_ticks(const PlotScale& scale) {
  std::vector<double> ticks;
  const double lo = scale.lo, hi = scale.hi;
  if (scale.log) {
    const int a = saturating_int(std::ceil(std::log10(lo)));
    const int b = saturating_int(std::floor(std::log10(hi)));
    if (b < a) return {std::sqrt(hi / lo) * lo};
    const long long n = std::max(1LL, static_cast<long long>(b) - a + 1);
    const long long step = std::max(1LL, (n + 5) / 6);
    for (long long e = a; e <= b; e += step) ticks.push_back(std::pow(10.0, static_cast<double>(e)));
    return ticks;
  }
  const double span = hi - lo;
  if (!(std::isfinite(span) && span > 0)) return {lo};
  const double raw = span / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / mag;
  const double step = mag * (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10);
  for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9 && ticks.size() < 12; t += step)
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  return ticks;
}

void draw_note(std::string& out, std::string_view note) {
  if (note.empty()) return;
  out += "<text class=\"vqp-mt\" x=\"96\" y=\"20\">" + xml_escape(note) + "</text>";
}

void draw_axes(std::string& out, const PlotScale* x, const PlotScale* y, std::string_view x_title,
               std::string_view y_title, std::string_view note) {
  if (x != nullptr)
    for (double v : axis_ticks(*x)) {
      const std::string px = fixed(x->pos(v));
      out += "<line class=\"vqp-g\" x1=\"" + px + "\" y1=\"44\" x2=\"" + px + "\" y2=\"278\"/>";
      out += "<text class=\"vqp-t\" x=\"" + px + "\" y=\"298\" text-anchor=\"middle\">" + tick_label(v) + "</text>";
    }
  if (y != nullptr)
    for (double v : axis_ticks(*y)) {
      const double py = y->pos(v);
      out += "<line class=\"vqp-g\" x1=\"96\" y1=\"" + fixed(py) + "\" x2=\"504\" y2=\"" + fixed(py) + "\"/>";
      out +=
          "<text class=\"vqp-t\" x=\"90\" y=\"" + fixed(py + 5) + "\" text-anchor=\"end\">" + tick_label(v) + "</text>";
    }
  out += "<rect class=\"vqp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  if (!x_title.empty())
    out += "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">" + xml_escape(shorten(x_title, 62)) +
           "</text>";
  if (!y_title.empty())
    out += "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">" +
           xml_escape(shorten(y_title, 34)) + "</text>";
  draw_note(out, note);
}

std::string series_path(const std::vector<std::optional<Point>>& points, const PlotScale& x, const PlotScale& y) {
  std::string d;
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
    d += (previous_drawn && !pole) ? 'L' : 'M';
    d += fixed(px) + "," + fixed(py) + " ";
    previous_drawn = true;
    last = std::pair{p->y, py};
  }
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

void draw_legend(std::string& out, const std::vector<LegendItem>& items) {
  double x = 504;
  int drawn = 0;
  for (auto it = items.rbegin(); it != items.rend() && drawn < 4; ++it) {
    if (it->label.empty()) continue;
    const std::string label = shorten(it->label, 22);
    x -= static_cast<double>(code_point_count(label)) * 7 + 22;
    out += "<rect class=\"" + it->cls + "\" x=\"" + fixed(x) + "\" y=\"28\" width=\"12\" height=\"10\"/>";
    out += "<text class=\"vqp-lt\" x=\"" + fixed(x + 16) + "\" y=\"37\">" + xml_escape(label) + "</text>";
    ++drawn;
  }
}

void open_clip_group(std::string& out) {
  out +=
      "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
      "<g clip-path=\"url(#CLIPID)\">";
}

void widen_empty_range(double& lo, double& hi) {
  if (hi <= lo || !std::isfinite(hi - lo)) {
    const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= d;
    hi += d;
  }
}

namespace {

bool nan_last_less(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

void draw_bands(std::string& out, const std::vector<BandPoint>& bands, const PlotScale& xs) {
  std::vector<std::string> labels;
  const auto number_of = [&](const std::string& label) {
    const auto it = std::find(labels.begin(), labels.end(), label);
    if (it != labels.end()) return static_cast<std::size_t>(it - labels.begin());
    labels.push_back(label);
    return labels.size() - 1;
  };
  const std::size_t n = bands.size();
  for (std::size_t i = 0; i < n;) {
    if (!bands[i].label) {
      ++i;
      continue;
    }
    const std::size_t number = number_of(*bands[i].label);
    std::size_t j = i;
    while (j + 1 < n && bands[j + 1].label == bands[i].label) ++j;
    const double left_x = i == 0 ? bands[0].x : (bands[i - 1].x + bands[i].x) / 2;
    const double right_x = j + 1 < n ? (bands[j].x + bands[j + 1].x) / 2 : bands[j].x;
    double left = xs.pos(left_x), right = xs.pos(right_x);
    if (left < kPlotLeft) left = kPlotLeft;
    if (right > kPlotRight) right = kPlotRight;
    if (left < right)
      out += std::string("<rect class=\"") + shade_class(number) + "\" x=\"" + fixed(left) + "\" y=\"44\" width=\"" +
             fixed(right - left) + "\" height=\"234\"/>";
    i = j + 1;
  }
  const std::size_t m = std::min<std::size_t>(4, labels.size());
  for (std::size_t k = 0; k < m; ++k) {
    const double y = 270 - 16 * (static_cast<double>(m) - 1) + 16 * static_cast<double>(k);
    out += std::string("<rect class=\"") + shade_class(k) + "\" x=\"104\" y=\"" + fixed(y - 9) +
           "\" width=\"12\" height=\"10\"/>";
    out += "<text class=\"vqp-lt\" x=\"120\" y=\"" + fixed(y) + "\">" + xml_escape(shorten(labels[k], 40)) + "</text>";
  }
}

void draw_marker(std::string& out, const PlotScale& xs, const PlotScale& ys, const Marker& marker,
                 std::string_view marker_label) {
  const double px = xs.pos(marker.x), py = ys.pos(marker.y);
  const std::string label = shorten(marker_label, 40);
  const double w = 9 * static_cast<double>(code_point_count(label));
  const char* anchor = "middle";
  double x = 300;
  if (px + 10 + w <= kPlotRight) {
    anchor = "start";
    x = px + 10;
  } else if (px - 10 - w >= kPlotLeft) {
    anchor = "end";
    x = px - 10;
  } else {
    x = std::clamp(300.0, kPlotLeft + w / 2, kPlotRight - w / 2);
  }
  const double baseline = py < 74 ? py + 22 : py - 10;
  out += "<circle class=\"vqp-m\" cx=\"" + fixed(px) + "\" cy=\"" + fixed(py) + "\" r=\"6\"/>";
  out += "<text class=\"vqp-mt\" x=\"" + fixed(x) + "\" y=\"" + fixed(baseline) + "\" text-anchor=\"" + anchor + "\">" +
         xml_escape(label) + "</text>";
}

}  // namespace

std::string line_chart(const std::vector<Series>& series, const std::vector<BandPoint>& bands, double x_lo, double x_hi,
                       std::string_view x_title, std::string_view y_title, const std::optional<Marker>& marker,
                       std::string_view marker_label, std::string_view note, bool show_points, bool log_x) {
  std::string out;
  std::vector<double> sample;
  for (const Series& s : series)
    for (const std::optional<Point>& p : s.points)
      if (p) sample.push_back(p->y);
  if (marker) sample.push_back(marker->y);

  const bool x_log = log_x && 0 < x_lo && x_lo < x_hi;
  if (!x_log) {
    const bool equal_ends = x_lo == x_hi;
    widen_empty_range(x_lo, x_hi);
    if (equal_ends || show_points) {
      const double pad = (x_hi - x_lo) * 0.06;
      x_lo -= pad;
      x_hi += pad;
    }
  } else if (show_points) {
    x_lo /= 1.3;
    x_hi *= 1.3;
  }
  const PlotScale xs = x_scale(x_lo, x_hi, x_log);

  std::optional<PlotScale> ys;
  if (!sample.empty()) {
    double ymin = 0, ymax = 0;
    bool any = false;
    for (double v : sample) {
      if (std::isnan(v)) continue;
      if (!any || v < ymin) ymin = v;
      if (!any || v > ymax) ymax = v;
      any = true;
    }
    if (ymin > 0 && ymax / ymin > 1000) {
      ys = y_scale(ymin / 1.3, ymax * 1.3, true);
    } else {
      if (sample.size() >= 10) {
        std::vector<double> sorted = sample;
        std::sort(sorted.begin(), sorted.end(), nan_last_less);
        const std::size_t n = sorted.size();
        const double p10 = sorted[n / 10], p90 = sorted[9 * n / 10];
        const double w = p90 - p10;
        if (p10 < p90 && ymax - ymin > 8 * w) {
          ymin = std::max(ymin, p10 - w);
          ymax = std::min(ymax, p90 + w);
          if (marker && !std::isnan(marker->y)) {
            ymin = std::min(ymin, marker->y);
            ymax = std::max(ymax, marker->y);
          }
        }
      }
      widen_empty_range(ymin, ymax);
      const double pad = 0.06 * (ymax - ymin);
      ys = y_scale(ymin - pad, ymax + pad);
    }
  }

  if (!bands.empty()) draw_bands(out, bands, xs);
  draw_axes(out, &xs, ys ? &*ys : nullptr, x_title, y_title, note);
  if (!ys) return out;

  open_clip_group(out);
  for (std::size_t k = 0; k < series.size(); ++k) {
    const std::string d = series_path(series[k].points, xs, *ys);
    if (!d.empty()) out += std::string("<path class=\"") + line_class(k) + "\" d=\"" + d + "\"/>";
    std::size_t present = 0;
    for (const std::optional<Point>& p : series[k].points) present += p.has_value();
    if (!show_points && present > 12) continue;
    std::size_t taken = 0;
    for (const std::optional<Point>& p : series[k].points) {
      if (!p) continue;
      if (taken++ >= 64) break;
      if (ys->log && p->y <= 0) continue;
      out += std::string("<circle class=\"") + dot_class(k) + "\" cx=\"" + fixed(xs.pos(p->x)) + "\" cy=\"" +
             fixed(ys->pos(p->y)) + "\" r=\"3\"/>";
    }
  }
  out += "</g>";
  if (series.size() > 1) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < series.size(); ++k) items.push_back({series[k].name, bar_class(k)});
    draw_legend(out, items);
  }
  if (marker && !(ys->log && marker->y <= 0)) draw_marker(out, xs, *ys, *marker, marker_label);
  return out;
}

FittedScales equal_scale_fit(const std::vector<Point>& points) {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool any_x = false, any_y = false;
  for (const Point& p : points) {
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
  if (!(span >= 1e-300)) span = std::isnan(span) ? 1e-300 : std::max(span, 1e-300);
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  const double h = 0.58 * span;
  const double w = h * 408 / 234;
  double xlo = cx - w, xhi = cx + w, ylo = cy - h, yhi = cy + h;
  widen_empty_range(xlo, xhi);
  widen_empty_range(ylo, yhi);
  return FittedScales{x_scale(xlo, xhi), y_scale(ylo, yhi)};
}

}  // namespace tarnek::figures
