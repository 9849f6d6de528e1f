#include "figures/bars.h"

#include <algorithm>
#include <cmath>

#include "engine/num.h"
#include "figures/colour.h"
#include "figures/frame.h"
#include "figures/measure.h"
#include "figures/plot.h"
#include "figures/text.h"

namespace tarnek::figures {

std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlighted, const CutText& x_title, const CutText& y_title,
                      const CutText& note) {
  double lo = 0, hi = 0;
  bool any = false, any_number = false;
  for (const BarSeries& s : series)
    for (const std::optional<double>& v : s.values) {
      if (!v) continue;
      any = true;
      if (std::isnan(*v)) continue;
      if (!any_number || *v < lo) lo = *v;
      if (!any_number || *v > hi) hi = *v;
      any_number = true;
    }
  if (categories.empty() || !any) return std::string();

  PlotScale ys;
  const bool log = lo > 0 && hi / lo > 10000;
  if (log) {
    ys = y_scale(lo / 1.3, hi * 1.3, true);
  } else {
    double top = std::max(hi, 0.0), bottom = std::min(lo, 0.0);
    if (!(top > bottom) || std::isinf(top - bottom)) {
      const double d = lo >= 0 ? 1 : 0.1 * std::fabs(lo);
      top += d;
      bottom -= d;
    }
    const double pad = 0.06 * (top - bottom);
    ys = y_scale(bottom - pad, top + pad);
  }

  std::string out;
  draw_axes(out, nullptr, &ys, x_title, y_title, note);

  const double m = static_cast<double>(categories.size());
  const double s = static_cast<double>(std::max<std::size_t>(series.size(), 1));
  const double w = 408 / m;
  const double b = std::min(0.78 * w / s, 60.0);
  const std::string bar_width = fixed(std::max(b - 1, 1.0));
  const double base = log ? kPlotBottom : ys.pos(0);
  const std::size_t d = std::max<std::size_t>(1, (categories.size() + 13) / 14);
  // A category label keeps within the width of the categories it stands for.
  const double label_room = w * static_cast<double>(d) - 6;
  static const TextStyle category_style = class_style("vqp-t");
  // Value labels at the bold size that keeps neighbours apart, not below 9;
  // none when even that is too wide.
  bool value_labels = s * m <= 16;
  double value_size = 13;
  if (value_labels) {
    double widest = 0;
    for (const BarSeries& bs : series)
      for (const std::optional<double>& v : bs.values)
        if (v) widest = std::max(widest, text_width(format_significant(*v, 4), {Face::kSansBold, 1}));
    const double pitch = s > 1 ? b : w;
    if (widest * value_size > pitch - 3) value_size = std::floor((pitch - 3) / widest * 2) / 2;
    value_labels = value_size >= 9;
  }
  // The class sets the size; only an inline style overrides it.
  const std::string value_size_attribute = value_size < 13 ? " style=\"font-size:" + fixed(value_size) + "px\"" : "";
  const bool highlight = !highlighted.empty() && series.size() == 1;

  for (std::size_t i = 0; i < categories.size(); ++i) {
    const double c = 96 + (static_cast<double>(i) + 0.5) * w;
    for (std::size_t k = 0; k < series.size(); ++k) {
      const std::vector<std::optional<double>>& values = series[k].values;
      if (i >= values.size() || !values[i]) continue;
      const double v = *values[i];
      if (log && v <= 0) continue;
      const char* cls = bar_class(k);
      if (highlight)
        cls = std::find(highlighted.begin(), highlighted.end(), i) != highlighted.end() ? "vqp-b" : "vqp-b4";
      const double x = c - s * b / 2 + static_cast<double>(k) * b;
      const double p = ys.pos(v);
      const double top = std::min(p, base);
      const double height = std::max(std::fabs(p - base), 0.5);
      out += std::string("<rect class=\"") + cls + "\" x=\"" + fixed(x) + "\" y=\"" + fixed(top) + "\" width=\"" +
             bar_width + "\" height=\"" + fixed(height) + "\"/>";
      if (value_labels) {
        double ly = (v >= 0 || log) ? top - 4 : top + height + 13;
        if (ly < 55) ly = 55;
        out += "<text class=\"vqp-bt\" x=\"" + fixed(x + b / 2) + "\" y=\"" + fixed(ly) + "\" text-anchor=\"middle\"" +
               value_size_attribute + ">" + xml_escape(format_significant(v, 4)) + "</text>";
      }
    }
    if (i % d == 0)
      out += "<text class=\"vqp-t\" x=\"" + fixed(c) + "\" y=\"298\" text-anchor=\"middle\">" +
             xml_escape(fit_text(categories[i], category_style, label_room)) + "</text>";
  }
  if (series.size() > 1) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < series.size(); ++k) items.push_back({series[k].name, bar_class(k)});
    draw_legend(out, items);
  }
  return out;
}

std::string draw_shaded_grid(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& row_labels,
                             const std::vector<std::string>& column_labels, const CutText& heading) {
  std::string out;
  draw_note(out, heading);
  if (rows.empty()) return out;
  const std::size_t r = rows.size();
  const std::size_t c = std::max<std::size_t>(rows.front().size(), 1);
  const double side = std::min({394.0 / static_cast<double>(c), 254.0 / static_cast<double>(r), 70.0});
  const double x0 = (394 - side * static_cast<double>(c)) / 2 + 110;
  const double label_font = std::clamp(0.6 * side, 8.0, 12.0);
  double gmax = 0;
  std::size_t widest_row = 0;
  for (const auto& row : rows) {
    widest_row = std::max(widest_row, row.size());
    for (double v : row)
      if (std::isfinite(v)) gmax = std::max(gmax, std::fabs(v));
  }
  // Values are written at the size that lets the widest one fit its cell,
  // not below 7; a grid whose values do not fit even then shows the shades
  // alone.
  bool values = r * rows.front().size() <= 144;
  double value_font = std::clamp(0.32 * side, 8.0, 14.0);
  if (values) {
    double widest = 0;
    for (const auto& row : rows)
      for (double v : row)
        if (std::isfinite(v)) widest = std::max(widest, text_width(format_significant(v, 3), {Face::kMono, 1}));
    if (widest > 0 && widest * value_font > side - 4) value_font = std::floor((side - 4) / widest);
    values = value_font >= 7;
  }
  const std::string vfs = fixed(value_font, 0), lfs = fixed(label_font, 0);

  // The cells lie on white in both themes, so that a value's colour can be
  // chosen against the cell as the reader sees it.
  out += "<rect x=\"" + fixed(x0) + "\" y=\"52.0\" width=\"" + fixed(side * static_cast<double>(widest_row) - 1) +
         "\" height=\"" + fixed(side * static_cast<double>(r) - 1) + "\" fill=\"#ffffff\"/>";
  static const Rgb positive = *parse_colour("#e0306f"), negative = *parse_colour("#7a5cf0");
  for (std::size_t i = 0; i < r; ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      const double v = rows[i][j];
      const double x = x0 + static_cast<double>(j) * side, y = 52 + static_cast<double>(i) * side;
      if (!std::isfinite(v)) {
        out += "<rect class=\"vqp-f\" x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(side) +
               "\" height=\"" + fixed(side) + "\"/>";
        continue;
      }
      const double opacity = gmax > 0 ? 0.12 + 0.78 * std::fabs(v) / gmax : 0.12;
      out += std::string("<rect class=\"") + (v < 0 ? "vqp-hn" : "vqp-hp") + "\" x=\"" + fixed(x) + "\" y=\"" +
             fixed(y) + "\" width=\"" + fixed(side - 1) + "\" height=\"" + fixed(side - 1) + "\" fill-opacity=\"" +
             fixed(opacity, 2) + "\"/>";
      if (values) {
        // The cell as drawn: its colour at the written opacity over white.
        const Rgb cell = over(v < 0 ? negative : positive, std::stod(fixed(opacity, 2)), kWhite);
        out += "<text class=\"vqp-ht\" x=\"" + fixed(x + side / 2) + "\" y=\"" +
               fixed(y + side / 2 + 0.35 * value_font) + "\" text-anchor=\"middle\" font-size=\"" + vfs +
               "\" style=\"fill:" + colour_text(text_colour_on(cell)) + "\">" + xml_escape(format_significant(v, 3)) +
               "</text>";
      }
    }

  // The label class sets a size of its own; an inline style gives these
  // labels the size of their cells.
  const TextStyle label_style{Face::kSans, std::stod(lfs)};
  const std::size_t row_step = std::max<std::size_t>(1, (r + 15) / 16);
  const std::size_t column_step = std::max<std::size_t>(1, (rows.front().size() + 15) / 16);
  for (std::size_t k = 0; k < row_labels.size(); k += row_step)
    out += "<text class=\"vqp-lt\" x=\"" + fixed(x0 - 5) + "\" y=\"" +
           fixed(52 + (static_cast<double>(k) + 0.5) * side + 4) + "\" text-anchor=\"end\" style=\"font-size:" + lfs +
           "px\">" + xml_escape(fit_text(shorten(row_labels[k], 10), label_style, x0 - 5 - kTextFrame.x0)) + "</text>";
  std::size_t budget = static_cast<std::size_t>(std::floor(side * static_cast<double>(column_step) / 7.5));
  if (budget < 3) budget = 2;
  if (budget > 8) budget = 8;
  for (std::size_t k = 0; k < column_labels.size(); k += column_step) {
    // The label's end, as wide as its column allows.
    std::string label = keep_tail(column_labels[k], budget);
    for (std::size_t keep = budget;
         keep > 2 && text_width(label, label_style) > side * static_cast<double>(column_step) - 2;)
      label = keep_tail(column_labels[k], --keep);
    out += "<text class=\"vqp-lt\" x=\"" + fixed(x0 + (static_cast<double>(k) + 0.5) * side) + "\" y=\"" +
           fixed(52 + static_cast<double>(r) * side + 15) + "\" text-anchor=\"middle\" style=\"font-size:" + lfs +
           "px\">" + xml_escape(label) + "</text>";
  }
  return out;
}

}  // namespace tarnek::figures
