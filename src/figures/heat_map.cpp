// The map over two inputs: a short text answer shaded over a grid of two
// knobs around the user's values.
#include <algorithm>
#include <cmath>

#include "figures/plot.h"
#include "figures/sweep.h"
#include "figures/text.h"

namespace tarnek::figures {

std::vector<double> resample_values(const std::vector<double>& values, std::size_t count) {
  const std::size_t l = values.size();
  if (count >= l || count < 2) return values;
  std::vector<double> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(values[(i * (l - 1)) / (count - 1)]);
  return out;
}

namespace {

PlotScale map_scale(const std::vector<double>& values, bool x_axis) {
  double lo = values.front(), hi = values.back();
  if (hi <= lo || !std::isfinite(hi - lo)) {
    const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= d;
    hi += d;
  }
  const double w = hi - lo;
  lo -= 0.06 * w;
  hi += 0.06 * w;
  return x_axis ? x_scale(lo, hi) : y_scale(lo, hi);
}

// The edges of cell i along one axis, in data units.
std::pair<double, double> cell_edges(const std::vector<double>& v, std::size_t i) {
  const std::size_t n = v.size();
  const double low = i == 0 ? (n > 1 ? v[0] - (v[1] - v[0]) / 2 : v[0]) : (v[i - 1] + v[i]) / 2;
  const double high = i + 1 == n ? (n > 1 ? v[i] + (v[i] - v[i - 1]) / 2 : v[i]) : (v[i] + v[i + 1]) / 2;
  return {low, high};
}

const char* const kTextClasses[] = {"vqp-b", "vqp-b2", "vqp-b3", "vqp-b4"};

// The answered cells of the grid: each with the number of its text among
// the distinct texts (at most four; more give no map).
struct Cell {
  std::size_t i, j, text;
};
struct Map {
  std::vector<double> xs, ys;
  std::vector<Cell> cells;
  std::vector<std::string> texts;
};

// The grid's values: s by s, s from the runs left (at least 5, at most 11).
std::optional<Map> map_grid(const SweepBudget& budget, const Knob& a, const Knob& b) {
  const std::uint64_t r = runs_left(budget);
  const std::uint64_t t = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 25), floor_share(r, 0.6));
  const std::size_t s =
      static_cast<std::size_t>(std::floor(std::sqrt(static_cast<double>(std::min<std::uint64_t>(t, 121)))));
  if (s < 5) return std::nullopt;
  Map m;
  m.xs = resample_values(sweep_values(a, s - 1), s);
  m.ys = resample_values(sweep_values(b, s - 1), s);
  if (m.xs.empty() || m.ys.empty()) return std::nullopt;
  return m;
}

// Each cell answered with both knobs set; nothing with more than four texts.
bool answer_cells(SweepBudget& budget, const FigureContext& context, const Knob& a, const Knob& b, Map& m) {
  for (std::size_t j = 0; j < m.ys.size(); ++j)
    for (std::size_t i = 0; i < m.xs.size(); ++i) {
      const RequestInputs inputs = inputs_with_value(inputs_with_value(context.request_inputs, a, m.xs[i]), b, m.ys[j]);
      const std::optional<Answer> answer = rerun_capability(budget, inputs);
      if (!answer) continue;
      const std::optional<std::string> text =
          short_text_of(answer_values(*budget.model, budget.key, *answer), a.text_value_name);
      if (!text) continue;
      auto it = std::find(m.texts.begin(), m.texts.end(), *text);
      if (it == m.texts.end()) {
        if (m.texts.size() == 4) return false;
        m.texts.push_back(*text);
        it = m.texts.end() - 1;
      }
      m.cells.push_back(Cell{i, j, static_cast<std::size_t>(it - m.texts.begin())});
    }
  return true;
}

// The cells shaded by their text, the axes, the ring at the user's values
// and the legend of the texts.
std::string map_body(const FigureContext& context, const Knob& a, const Knob& b, const Map& m) {
  const PlotScale sx = map_scale(m.xs, true), sy = map_scale(m.ys, false);
  std::string body;
  for (const Cell& cell : m.cells) {
    const auto [x_low, x_high] = cell_edges(m.xs, cell.i);
    const auto [y_low, y_high] = cell_edges(m.ys, cell.j);
    const double left = std::max(sx.pos(x_low), kPlotLeft), right = std::min(sx.pos(x_high), kPlotRight);
    const double top = std::max(sy.pos(y_high), kPlotTop), bottom = std::min(sy.pos(y_low), kPlotBottom);
    if (right > left && bottom > top)
      body += std::string("<rect class=\"") + kTextClasses[cell.text] + "\" x=\"" + fixed(left) + "\" y=\"" +
              fixed(top) + "\" width=\"" + fixed(right - left) + "\" height=\"" + fixed(bottom - top) + "\"/>";
  }
  draw_axes(body, &sx, &sy, knob_axis_title(a), knob_axis_title(b), note_text(context), a.integer, b.integer);
  const std::string px = fixed(sx.pos(a.value)), py = fixed(sy.pos(b.value));
  body += "<circle class=\"vqp-k\" cx=\"" + px + "\" cy=\"" + py + "\" r=\"8\"/>";
  body += "<circle class=\"vqp-m\" cx=\"" + px + "\" cy=\"" + py + "\" r=\"4\"/>";
  std::vector<LegendItem> items;
  for (std::size_t k = 0; k < m.texts.size(); ++k) items.push_back({m.texts[k], kTextClasses[k]});
  draw_legend(body, items);
  return body;
}

}  // namespace

std::optional<FigureParts> two_input_map(SweepBudget& budget, const FigureContext& context, const Knob& a,
                                         const Knob& b) {
  std::optional<Map> m = map_grid(budget, a, b);
  if (!m || !answer_cells(budget, context, a, b, *m) || m->texts.size() < 2 || m->cells.size() < 8) return std::nullopt;
  const std::string label = value_display_name(context.values, a.text_value_name.value_or(""));
  const std::string over = " over " + knob_name(a) + " and " + knob_name(b);
  const std::string caption =
      capitalize_first(label) + " for " + std::to_string(m->cells.size()) + " " + std::to_string(m->xs.size()) + " x " +
      std::to_string(m->ys.size()) + " combinations of " + knob_name(a) + " and " + knob_name(b) +
      " around your inputs (the other inputs as entered); the ring marks your inputs, which give " +
      short_text_of(context.values, a.text_value_name).value_or("") + ". Blank cells admit no answer.";
  return FigureParts{shorten(capitalize_first(label), 50) + over, map_body(context, a, b, *m), caption,
                     capitalize_first(label) + over};
}

}  // namespace tarnek::figures
