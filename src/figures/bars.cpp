// Grouped bars and shaded grid cells: the chart bodies without an x scale.
#include "figures/bars.h"

#include <algorithm>
#include <cmath>

#include "figures/colour.h"
#include "figures/frame.h"
#include "figures/measure.h"
#include "figures/plot.h"
#include "figures/text.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// The y scale of the bars: logarithmic over more than four decades of
// positive values, else linear from 0 (widened when every value is 0) and
// padded. None without a category or a value.
std::optional<PlotScale> bar_scale(const std::vector<std::string>& categories, const std::vector<BarSeries>& series) {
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
  if (categories.empty() || !any) return std::nullopt;
  if (lo > 0 && hi / lo > 10000) return y_scale(lo / 1.3, hi * 1.3, true);
  double top = std::max(hi, 0.0), bottom = std::min(lo, 0.0);
  if (!(top > bottom) || std::isinf(top - bottom)) {
    const double d = lo >= 0 ? 1 : 0.1 * std::fabs(lo);
    top += d;
    bottom -= d;
  }
  const double pad = 0.06 * (top - bottom);
  return y_scale(bottom - pad, top + pad);
}

// The groups' geometry: the band of a category, the pitch and width of a
// bar, the base line, every d-th category labelled, and the value labels'
// size (bold, the size that keeps neighbours apart, not below 9; none above
// 16 bars or when even that is too wide).
struct BarLayout {
  double w = 0, b = 0, base = 0, s = 1;
  std::size_t d = 1;
  std::string bar_width;
  bool value_labels = false;
  double value_size = 13;
};

BarLayout bar_layout(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                     const PlotScale& ys) {
  BarLayout l;
  const double m = static_cast<double>(categories.size());
  l.s = static_cast<double>(std::max<std::size_t>(series.size(), 1));
  l.w = 408 / m;
  l.b = std::min(0.78 * l.w / l.s, 60.0);
  l.bar_width = fixed(std::max(l.b - 1, 1.0));
  l.base = ys.log ? kPlotBottom : ys.pos(0);
  l.d = std::max<std::size_t>(1, (categories.size() + 13) / 14);
  l.value_labels = l.s * m <= 16;
  if (l.value_labels) {
    double widest = 0;
    for (const BarSeries& bs : series)
      for (const std::optional<double>& v : bs.values)
        if (v) widest = std::max(widest, text_width(format_significant(*v, 4), {Face::kSansBold, 1}));
    const double pitch = l.s > 1 ? l.b : l.w;
    if (widest * l.value_size > pitch - 3) l.value_size = std::floor((pitch - 3) / widest * 2) / 2;
    l.value_labels = l.value_size >= 9;
  }
  return l;
}

// One bar, and its value above it (below a bar that hangs down), never
// above y 55.
std::string draw_bar(const BarLayout& l, const PlotScale& ys, const char* cls, double x, double v) {
  const double p = ys.pos(v);
  const double top = std::min(p, l.base);
  const double height = std::max(std::fabs(p - l.base), 0.5);
  std::string out = std::string("<rect class=\"") + cls + "\" x=\"" + fixed(x) + "\" y=\"" + fixed(top) +
                    "\" width=\"" + l.bar_width + "\" height=\"" + fixed(height) + "\"/>";
  if (!l.value_labels) return out;
  double ly = (v >= 0 || ys.log) ? top - 4 : top + height + 13;
  if (ly < 55) ly = 55;
  // The class sets the size; only an inline style overrides it.
  const std::string size = l.value_size < 13 ? " style=\"font-size:" + fixed(l.value_size) + "px\"" : "";
  return out + "<text class=\"vqp-bt\" x=\"" + fixed(x + l.b / 2) + "\" y=\"" + fixed(ly) +
         "\" text-anchor=\"middle\"" + size + ">" + xml_escape(format_significant(v, 4)) + "</text>";
}

// The bars of each category, series by series, and its label, which keeps
// within the width of the categories it stands for.
std::string draw_groups(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                        const std::vector<std::size_t>& highlighted, const BarLayout& l, const PlotScale& ys) {
  static const TextStyle category_style = class_style("vqp-t");
  const double label_room = l.w * static_cast<double>(l.d) - 6;
  const bool highlight = !highlighted.empty() && series.size() == 1;
  std::string out;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    const double c = 96 + (static_cast<double>(i) + 0.5) * l.w;
    for (std::size_t k = 0; k < series.size(); ++k) {
      const std::vector<std::optional<double>>& values = series[k].values;
      if (i >= values.size() || !values[i] || (ys.log && *values[i] <= 0)) continue;
      const char* cls = bar_class(k);
      if (highlight)
        cls = std::find(highlighted.begin(), highlighted.end(), i) != highlighted.end() ? "vqp-b" : "vqp-b4";
      out += draw_bar(l, ys, cls, c - l.s * l.b / 2 + static_cast<double>(k) * l.b, *values[i]);
    }
    if (i % l.d == 0)
      out += "<text class=\"vqp-t\" x=\"" + fixed(c) + "\" y=\"298\" text-anchor=\"middle\">" +
             xml_escape(fit_text(categories[i], category_style, label_room)) + "</text>";
  }
  return out;
}

}  // namespace

std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlighted, const CutText& x_title, const CutText& y_title,
                      const CutText& note) {
  const std::optional<PlotScale> ys = bar_scale(categories, series);
  if (!ys) return std::string();
  std::string out;
  draw_axes(out, nullptr, &*ys, x_title, y_title, note);
  out += draw_groups(categories, series, highlighted, bar_layout(categories, series, *ys), *ys);
  if (series.size() > 1) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < series.size(); ++k) items.push_back({series[k].name, bar_class(k)});
    draw_legend(out, items);
  }
  return out;
}

namespace {

// The grid's geometry: the cell side, its left edge (centred in x 110 to
// 504), the label size, the largest size for the shading, and the values'
// size (the one that lets the widest fit its cell, not below 7; none above
// 144 cells or when even that is too wide).
struct GridLayout {
  std::size_t rows = 0, widest_row = 0;
  double side = 0, x0 = 0, gmax = 0, value_size = 0;
  bool values = false;
  std::string value_font, label_font;  // the sizes as written
};

GridLayout grid_layout(const std::vector<std::vector<double>>& rows) {
  GridLayout g;
  g.rows = rows.size();
  const std::size_t c = std::max<std::size_t>(rows.front().size(), 1);
  g.side = std::min({394.0 / static_cast<double>(c), 254.0 / static_cast<double>(g.rows), 70.0});
  g.x0 = (394 - g.side * static_cast<double>(c)) / 2 + 110;
  for (const auto& row : rows) {
    g.widest_row = std::max(g.widest_row, row.size());
    for (double v : row)
      if (std::isfinite(v)) g.gmax = std::max(g.gmax, std::fabs(v));
  }
  g.values = g.rows * rows.front().size() <= 144;
  double value_font = std::clamp(0.32 * g.side, 8.0, 14.0);
  if (g.values) {
    double widest = 0;
    for (const auto& row : rows)
      for (double v : row)
        if (std::isfinite(v)) widest = std::max(widest, text_width(format_significant(v, 3), {Face::kMono, 1}));
    if (widest > 0 && widest * value_font > g.side - 4) value_font = std::floor((g.side - 4) / widest);
    g.values = value_font >= 7;
  }
  g.value_size = value_font;
  g.value_font = fixed(value_font, 0);
  g.label_font = fixed(std::clamp(0.6 * g.side, 8.0, 12.0), 0);
  return g;
}

// One cell shaded by its value's size and sign, with the value written in
// the colour that reads on it (an empty square for a value that is not
// finite).
std::string draw_cell(const GridLayout& g, double v, double x, double y) {
  if (!std::isfinite(v))
    return "<rect class=\"vqp-f\" x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(g.side) +
           "\" height=\"" + fixed(g.side) + "\"/>";
  static const Rgb positive = *parse_colour("#e0306f"), negative = *parse_colour("#7a5cf0");
  const double opacity = g.gmax > 0 ? 0.12 + 0.78 * std::fabs(v) / g.gmax : 0.12;
  std::string out = std::string("<rect class=\"") + (v < 0 ? "vqp-hn" : "vqp-hp") + "\" x=\"" + fixed(x) + "\" y=\"" +
                    fixed(y) + "\" width=\"" + fixed(g.side - 1) + "\" height=\"" + fixed(g.side - 1) +
                    "\" fill-opacity=\"" + fixed(opacity, 2) + "\"/>";
  if (!g.values) return out;
  // The cell as drawn: its colour at the written opacity over white.
  const Rgb cell = over(v < 0 ? negative : positive, std::stod(fixed(opacity, 2)), kWhite);
  return out + "<text class=\"vqp-ht\" x=\"" + fixed(x + g.side / 2) + "\" y=\"" +
         fixed(y + g.side / 2 + 0.35 * g.value_size) + "\" text-anchor=\"middle\" font-size=\"" + g.value_font +
         "\" style=\"fill:" + colour_text(text_colour_on(cell)) + "\">" + xml_escape(format_significant(v, 3)) +
         "</text>";
}

// At most 16 labels along each side: rows at their start, columns by the
// end of their names, as wide as their columns allow.
std::string draw_grid_labels(const GridLayout& g, std::size_t columns, const std::vector<std::string>& row_labels,
                             const std::vector<std::string>& column_labels) {
  // The label class sets a size of its own; an inline style gives these
  // labels the size of their cells.
  const TextStyle label_style{Face::kSans, std::stod(g.label_font)};
  const std::size_t row_step = std::max<std::size_t>(1, (g.rows + 15) / 16);
  const std::size_t column_step = std::max<std::size_t>(1, (columns + 15) / 16);
  std::string out;
  for (std::size_t k = 0; k < row_labels.size(); k += row_step)
    out += "<text class=\"vqp-lt\" x=\"" + fixed(g.x0 - 5) + "\" y=\"" +
           fixed(52 + (static_cast<double>(k) + 0.5) * g.side + 4) +
           "\" text-anchor=\"end\" style=\"font-size:" + g.label_font + "px\">" +
           xml_escape(fit_text(shorten(row_labels[k], 10), label_style, g.x0 - 5 - kTextFrame.x0)) + "</text>";
  std::size_t budget = static_cast<std::size_t>(std::floor(g.side * static_cast<double>(column_step) / 7.5));
  if (budget < 3) budget = 2;
  if (budget > 8) budget = 8;
  for (std::size_t k = 0; k < column_labels.size(); k += column_step) {
    std::string label = keep_tail(column_labels[k], budget);
    for (std::size_t keep = budget;
         keep > 2 && text_width(label, label_style) > g.side * static_cast<double>(column_step) - 2;)
      label = keep_tail(column_labels[k], --keep);
    out += "<text class=\"vqp-lt\" x=\"" + fixed(g.x0 + (static_cast<double>(k) + 0.5) * g.side) + "\" y=\"" +
           fixed(52 + static_cast<double>(g.rows) * g.side + 15) +
           "\" text-anchor=\"middle\" style=\"font-size:" + g.label_font + "px\">" + xml_escape(label) + "</text>";
  }
  return out;
}

}  // namespace

std::string draw_shaded_grid(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& row_labels,
                             const std::vector<std::string>& column_labels, const CutText& heading) {
  std::string out;
  draw_note(out, heading);
  if (rows.empty()) return out;
  const GridLayout g = grid_layout(rows);
  // The cells lie on white in both themes, so that a value's colour can be
  // chosen against the cell as the reader sees it.
  out += "<rect x=\"" + fixed(g.x0) + "\" y=\"52.0\" width=\"" + fixed(g.side * static_cast<double>(g.widest_row) - 1) +
         "\" height=\"" + fixed(g.side * static_cast<double>(g.rows) - 1) + "\" fill=\"#ffffff\"/>";
  for (std::size_t i = 0; i < g.rows; ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      out += draw_cell(g, rows[i][j], g.x0 + static_cast<double>(j) * g.side, 52 + static_cast<double>(i) * g.side);
  return out + draw_grid_labels(g, rows.front().size(), row_labels, column_labels);
}

}  // namespace tarnek::figures
