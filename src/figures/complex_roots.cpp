// Roots in the complex plane: complex answer values marked, and traced as a
// knob varies.
#include <algorithm>
#include <cmath>

#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "text/num.h"

namespace tarnek::figures {

// Draws complex answer values as marked points in the plane, with a line for each as a knob
// varies. Values are read from JSON as pairs, and with a knob the capability is rerun at sampled
// knob values to collect the traces. The scales are fitted only after that, since they must cover
// traces and roots alike, and the body and caption are then built from the same roots. Traces are
// indexed by the list of names, which can be longer than the list of roots.
std::optional<std::pair<double, double>> complex_of_json(const JsonValue& value) {
  if (const std::optional<double> x = json_finite(value)) return std::pair{*x, 0.0};
  if (!value.is_object()) return std::nullopt;
  const JsonValue* re = value.find("re");
  const JsonValue* im = value.find("im");
  if (re == nullptr || im == nullptr) return std::nullopt;
  const std::optional<double> r = json_finite(*re), i = json_finite(*im);
  if (!r || !i) return std::nullopt;
  return std::pair{*r, *i};
}

// The sign goes into the joiner and the size is formatted without it, so a negative imaginary part
// never shows as "+ -". A zero imaginary part leaves just the real number.
std::string complex_text(double re, double im) {
  if (im == 0) return format_significant(re, 4);
  return format_significant(re, 4) + (im < 0 ? " - " : " + ") + format_significant(std::fabs(im), 4) + "i";
}

namespace {

struct Root {
  std::string name;
  double re, im;
};

// Each root traced along the knob (at most 31 values, fewer with few runs
// left), in the order of the knob's values.
std::vector<std::vector<std::optional<Point>>> traces_along(SweepBudget& budget, const FigureContext& context,
                                                            const Knob& knob, const std::vector<std::string>& names) {
  std::vector<std::vector<std::optional<Point>>> traces(names.size());
  const std::uint64_t r = runs_left(budget);
  // Small budgets may use up to 9 of the remaining runs, larger ones a share of them. With 5 runs
  // left n is 5; the result is then held between 2 and 31.
  std::uint64_t n = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 9), floor_share(r, 0.3));
  if (n < 3) n = 2;
  if (n > 31) n = 31;
  const std::vector<double> xs = sweep_values(knob, static_cast<std::size_t>(n));
  struct Sample {
    double x;
    std::vector<std::optional<std::pair<double, double>>> roots;
  };
  std::vector<Sample> samples;
  // Runs follow sweep_order rather than the knob's order, and stopping at the limit keeps the
  // samples gathered so far.
  for (std::size_t index : sweep_order(xs.size())) {
    if (limit_reached(budget)) break;
    const std::optional<Answer> answer =
        rerun_capability(budget, inputs_with_value(context.request_inputs, knob, xs[index]));
    // A run without an answer adds no sample, and the sweep goes on with the next value.
    if (!answer) continue;
    const std::vector<NamedValue> values = answer_values(*budget.model, budget.key, *answer);
    Sample p{xs[index], {}};
    for (const std::string& name : names) {
      const NamedValue* v = find_value(values, name);
      // One entry is pushed per name even when the value is absent, so roots[k] stays matched to
      // names[k]. A plain number counts as a root with imaginary part 0, which keeps a trace going
      // where the answer turns real.
      p.roots.push_back(v ? complex_of_json(v->value) : std::nullopt);
    }
    samples.push_back(std::move(p));
  }
  // Puts the samples back in knob order, since the path joins points in the order they are stored.
  std::stable_sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
  for (const Sample& p : samples)
    for (std::size_t k = 0; k < names.size(); ++k)
      if (p.roots[k]) traces[k].push_back(Point{p.roots[k]->first, p.roots[k]->second});
  return traces;
}

// Equal scales on both axes over the traces, the roots, the origin and, with
// the circle, the unit square.
FittedScales complex_scales(const std::vector<std::vector<std::optional<Point>>>& traces,
                            const std::vector<Root>& roots, bool circle) {
  // Starting all four bounds at 0 is what keeps the origin in view.
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  const auto take = [&](double x, double y) {
    if (!std::isnan(x)) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    if (!std::isnan(y)) ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  };
  for (const auto& trace : traces)
    for (const auto& p : trace) take(p->x, p->y);
  for (const Root& root : roots) take(root.re, root.im);
  if (circle) take(-1, -1), take(1, 1);
  const double dy = ymax - ymin;
  // Half the larger span is 0.5 of it, so 0.58 leaves a margin. The tiny floor keeps the size
  // above zero when everything lies at the origin.
  const double half = std::max(std::isnan(dy) ? xmax - xmin : std::max(xmax - xmin, dy), 1e-300) * 0.58;
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  // Both ranges come from the same half, with x wider by 408 / 234. With only the unit circle to
  // show, the span is 2, half is 1.16, y runs over ±1.16 and x over about ±2.02.
  double xlo = cx - 408 * half / 234, xhi = cx + 408 * half / 234, ylo = cy - half, yhi = cy + half;
  widen_empty_range(xlo, xhi);
  widen_empty_range(ylo, yhi);
  return FittedScales{x_scale(xlo, xhi), y_scale(ylo, yhi)};
}

// The axes, the unit circle, the traces and each root marked and named.
std::string complex_body(const FigureContext& context, const FittedScales& fit,
                         const std::vector<std::vector<std::optional<Point>>>& traces, const std::vector<Root>& roots,
                         bool circle) {
  const PlotScale &sx = fit.x, &sy = fit.y;
  std::string body;
  draw_axes(body, &sx, &sy, "Real part", "Imaginary part", note_text(context));
  // The circle and traces are drawn inside the clip group; marks and labels come after it closes,
  // so they lie on top and are not clipped.
  open_clip_group(body);
  if (circle)
    body += "<circle class=\"vqp-c4\" stroke-dasharray=\"5 4\" cx=\"" + fixed(sx.pos(0)) + "\" cy=\"" +
            fixed(sy.pos(0)) + "\" r=\"" + fixed(std::fabs(sx.pos(1) - sx.pos(0))) + "\"/>";
  for (std::size_t k = 0; k < traces.size(); ++k) {
    const std::string d = series_path(traces[k], sx, sy);
    if (!d.empty()) body += std::string("<path class=\"") + line_class(k) + "\" d=\"" + d + "\"/>";
  }
  body += "</g>";
  for (std::size_t k = 0; k < roots.size(); ++k) {
    const double px = sx.pos(roots[k].re), py = sy.pos(roots[k].im);
    body += "<circle class=\"vqp-m\" cx=\"" + fixed(px) + "\" cy=\"" + fixed(py) + "\" r=\"6\"/>";
    // The vertical offset grows with k: -8, 8, 24, 40. Labels of roots that lie close together are
    // thus staggered.
    body += label_beside("vqp-mt", roots[k].name + " = " + complex_text(roots[k].re, roots[k].im), px, py, 9,
                         -8 + 16 * static_cast<double>(k));
  }
  return body;
}

std::string complex_caption(const std::vector<Root>& roots, const Knob* knob, bool circle) {
  std::vector<std::string> texts;
  for (const Root& root : roots) texts.push_back(root.name + " = " + complex_text(root.re, root.im));
  std::string caption = "Your inputs give " + join(texts, ", ") + ".";
  if (knob != nullptr) {
    // The range quoted comes from the knob itself, not from the samples that were drawn.
    const auto [lo, hi] = sweep_range(*knob);
    caption += " The lines trace each root as " + knob_name(*knob) + " runs from " + format_significant(lo, 4) +
               " to " + format_significant(hi, 4) + " (the other inputs as entered).";
  }
  if (circle) caption += " Dashed: the unit circle.";
  return caption;
}

}  // namespace

std::optional<FigureParts> complex_roots_figure(SweepBudget& budget, const FigureContext& context, const Knob* knob) {
  std::vector<std::string> names;
  // Only objects holding both "re" and "im" start a trace, at most four of them; a plain number
  // among the values does not.
  for (const NamedValue& v : context.values)
    if (names.size() < 4 && v.value.is_object() && v.value.find("re") != nullptr && v.value.find("im") != nullptr)
      names.push_back(v.name);
  if (names.empty()) return std::nullopt;
  std::vector<Root> roots;
  // The lookup cannot fail, as the names were taken from these same values. A value whose parts
  // are not both finite numbers gets no mark but keeps its place among the traces.
  for (const std::string& name : names)
    if (const auto z = complex_of_json(find_value(context.values, name)->value))
      roots.push_back({name, z->first, z->second});
  // A value called "radius", or one whose meaning mentions it, turns the circle on; its size is
  // always 1, whatever that value is.
  const bool circle = std::any_of(context.values.begin(), context.values.end(), [](const NamedValue& v) {
    return v.name == "radius" || v.meaning.find("radius") != std::string::npos;
  });
  // Without a knob there is one empty trace per name and no run is spent, so just the marked roots
  // are drawn.
  const std::vector<std::vector<std::optional<Point>>> traces =
      knob != nullptr ? traces_along(budget, context, *knob, names)
                      : std::vector<std::vector<std::optional<Point>>>(names.size());
  const FittedScales fit = complex_scales(traces, roots, circle);
  return FigureParts{knob != nullptr ? "The roots in the complex plane as " + knob_name(*knob) + " varies"
                                     : "The roots in the complex plane",
                     complex_body(context, fit, traces, roots, circle), complex_caption(roots, knob, circle)};
}

}  // namespace tarnek::figures
