// Points and vectors in the plane: the rows of a points matrix with their
// groups, squares, stars and a separating line, or two-entry vectors drawn
// from the origin.
#include <algorithm>
#include <cmath>

#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/roles.h"
#include "figures/text.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// The answer flag tells an answer value from a request input. It decides where plane_vectors looks
// up the unit and how vectors_figure styles the arrow, and vectors_figure draws nothing unless at
// least one vector has it set.
struct PlaneVector {
  std::string name;
  double x = 0, y = 0;
  bool answer = false;
};

struct PointSet {
  std::string name;
  std::vector<Point> points;
};

// One label per point, and the name of the value or input that gives them.
struct Group {
  std::string name;
  std::vector<std::string> labels;
};

// Each row must have at least one entry, since r[0] is read without a check. A one-entry row lands
// on the horizontal axis, so {3} becomes (3, 0), and entries after the second are ignored.
std::vector<Point> rows_as_points(const std::vector<std::vector<double>>& rows) {
  std::vector<Point> out;
  for (const auto& r : rows) out.push_back(Point{r[0], r.size() > 1 ? r[1] : 0});
  return out;
}

// The first answer array of one number or text per point, else the first
// input vector of one entry per point (where inputs may be points).
std::optional<Group> point_group(const FigureContext& context, std::size_t count) {
  for (const NamedValue& v : context.values) {
    // The size must equal the point count because draw_points reads labels[i] for every row of the
    // matrix.
    if (!v.value.is_array() || v.value.as_array().size() != count || !may_group_points(v)) continue;
    const JsonArray& items = v.value.as_array();
    // One entry of another kind rejects the whole array, and the search goes on with the next
    // value.
    if (!std::all_of(items.begin(), items.end(), [](const JsonValue& e) { return e.is_number() || e.is_string(); }))
      continue;
    Group g{v.name, {}};
    // The label text is the group's identity: draw_points compares labels as strings, so two
    // numbers that format alike at four digits share one colour. A number without a finite value
    // is labelled as 0.
    for (const JsonValue& e : items)
      g.labels.push_back(e.is_string() ? e.as_string() : format_significant(json_finite(e).value_or(0), 4));
    return g;
  }
  // Inputs are tried only after every answer value has failed. Without a group, draw_points gives
  // all points the first dot class and points_figure draws no legend.
  if (!inputs_may_be_points(context)) return std::nullopt;
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const InputVector* v = input_as<InputVector>(context, i);
    if (v == nullptr || v->size() != count) continue;
    Group g{context.request_inputs[i].first, {}};
    for (double x : *v) g.labels.push_back(format_significant(x, 4));
    return g;
  }
  return std::nullopt;
}

// Answer values that are lists of points, then other two-column matrix
// inputs of at most 20 rows (where inputs may be points).
std::vector<PointSet> square_sets(const FigureContext& context, const PointSet& matrix) {
  std::vector<PointSet> squares;
  for (const NamedValue& v : context.values) {
    // A declared answer list may itself be the main matrix chosen by points_matrix, so it is left
    // out by name here; otherwise each of its points would also get a square.
    if ((context.points_declared && v.name == matrix.name) || !answer_points(context, v)) continue;
    // The first row is read directly, so a matrix that json_matrix returns has to hold at least
    // one row. Only that row's width is tested.
    if (const std::optional<Matrix> m = json_matrix(v.value); m && m->front().size() == 2)
      squares.push_back(PointSet{v.name, rows_as_points(*m)});
  }
  if (!inputs_may_be_points(context)) return squares;
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const InputMatrix* m = input_as<InputMatrix>(context, i);
    // The main matrix is recognised by its input name, which keeps it from being drawn a second
    // time as squares.
    if (m == nullptr || context.request_inputs[i].first == matrix.name) continue;
    if (m->empty() || m->front().size() != 2 || m->size() > 20) continue;
    squares.push_back(PointSet{context.request_inputs[i].first, rows_as_points(*m)});
  }
  return squares;
}

// The stars (two-entry inputs other than w, where inputs may be points) and
// the line w.x + b = 0 when there are an input w and a number b.
struct StarsAndLine {
  std::vector<PlaneVector> stars;
  std::optional<PlaneVector> w;
  std::optional<double> b;
};

StarsAndLine stars_and_line(const FigureContext& context, const std::vector<PlaneVector>& input_vectors) {
  StarsAndLine out;
  for (const PlaneVector& v : input_vectors) {
    // The name w is reserved for the normal of the line, so it never becomes a star. It is kept
    // even where inputs may not be points, because the line does not depend on that permission; of
    // several inputs named w, the first counts.
    if (v.name != "w") {
      if (inputs_may_be_points(context)) out.stars.push_back(v);
    } else if (!out.w) {
      out.w = v;
    }
  }
  for (const auto& [name, value] : context.request_inputs)
    if (name == "b") {
      // The number is read from the start of the value's label. When there is no label or no
      // leading number, b stays empty and separating_line draws nothing.
      if (const auto text = value_label(value))
        if (const auto number = leading_number(*text)) out.b = number->first;
      // Only the first input named b is looked at, whether or not it gave a number.
      break;
    }
  return out;
}

// The dashed line w.x + b = 0 across the fitted ranges, when w is not zero.
std::optional<std::string> separating_line(const StarsAndLine& s, const FittedScales& fit) {
  if (!s.w || !s.b) return std::nullopt;
  const double w1 = s.w->x, w2 = s.w->y, b = *s.b;
  std::pair<Point, Point> ends;
  // With a usable w2 the line is solved for y at the left and right ends of the x range: w = (1,
  // 2), b = -4 over x from 0 to 4 gives (0, 2) and (4, 0). Otherwise it is vertical at -b / w1, so
  // w = (2, 0), b = -6 gives x = 3. The tiny thresholds keep a zero from becoming a divisor.
  if (std::fabs(w2) > 1e-300)
    ends = {Point{fit.x.lo, -(w1 * fit.x.lo + b) / w2}, Point{fit.x.hi, -(w1 * fit.x.hi + b) / w2}};
  else if (std::fabs(w1) > 1e-300)
    ends = {Point{-b / w1, fit.y.lo}, Point{-b / w1, fit.y.hi}};
  else
    return std::nullopt;
  // The ends of a steep line can lie far above or below the plot, so this element has to go inside
  // the clip group that points_figure opens.
  return "<line class=\"vqp-c4\" stroke-dasharray=\"6 4\" x1=\"" + fixed(fit.x.pos(ends.first.x)) + "\" y1=\"" +
         fixed(fit.y.pos(ends.first.y)) + "\" x2=\"" + fixed(fit.x.pos(ends.second.x)) + "\" y2=\"" +
         fixed(fit.y.pos(ends.second.y)) + "\"/>";
}

// The points by group, the squares, the stars, and the legend of up to four
// groups. Returns the distinct group labels in order of first appearance.
std::vector<std::string> draw_points(std::string& body, const PointSet& matrix, const std::optional<Group>& group,
                                     const std::vector<PointSet>& squares, const StarsAndLine& marks,
                                     const FittedScales& fit) {
  // A label's position in this list is its colour number, so the order of first appearance decides
  // the colours. The legend in points_figure uses the same positions and must keep to them.
  std::vector<std::string> distinct;
  for (std::size_t i = 0; i < matrix.points.size(); ++i) {
    std::size_t k = 0;
    if (group) {
      auto it = std::find(distinct.begin(), distinct.end(), group->labels[i]);
      // The iterator is taken from insert because growing the vector may invalidate the old one.
      // Labels a, b, a give the numbers 0, 1, 0.
      if (it == distinct.end()) it = distinct.insert(distinct.end(), group->labels[i]);
      k = static_cast<std::size_t>(it - distinct.begin());
    }
    const Point p = matrix.points[i];
    body += std::string("<circle class=\"") + dot_class(k) + "\" cx=\"" + fixed(fit.x.pos(p.x)) + "\" cy=\"" +
            fixed(fit.y.pos(p.y)) + "\" r=\"5\"/>";
  }
  // At most 40 points of each set are drawn. Taking 6 from both pixel coordinates centres the
  // 12-pixel square on its point.
  for (const PointSet& s : squares)
    for (std::size_t i = 0; i < s.points.size() && i < 40; ++i)
      body += "<rect class=\"vqp-k\" x=\"" + fixed(fit.x.pos(s.points[i].x) - 6) + "\" y=\"" +
              fixed(fit.y.pos(s.points[i].y) - 6) + "\" width=\"12\" height=\"12\"/>";
  // The five corners are joined in star order by one closed path: top, lower right, upper left,
  // upper right, lower left. Pixel y grows downwards, so y - 9 is the top.
  for (const PlaneVector& s : marks.stars) {
    const double x = fit.x.pos(s.x), y = fit.y.pos(s.y);
    body += "<path class=\"vqp-m\" d=\"M" + point_text(x, y - 9) + " L" + point_text(x + 8, y + 6) + " L" +
            point_text(x - 8, y - 3) + " L" + point_text(x + 8, y - 3) + " L" + point_text(x - 8, y + 6) + " Z\"/>";
  }
  return distinct;
}

// Whether the line was drawn is passed in rather than worked out from w and b, since
// separating_line also gives nothing when both are present but w is zero.
std::string points_caption(const PointSet& matrix, const std::optional<Group>& group,
                           const std::vector<PointSet>& squares, const StarsAndLine& marks, bool line_drawn) {
  std::string caption = "The " + std::to_string(matrix.points.size()) + " rows of " + matrix.name +
                        " as points (first column across, second up)" +
                        (group ? ", coloured by " + group->name : std::string()) + ".";
  for (const PointSet& s : squares)
    caption += " Squares: " + s.name + " (" + std::to_string(s.points.size()) + " points).";
  for (const PlaneVector& s : marks.stars)
    caption += " Star: " + s.name + " = (" + format_significant(s.x, 4) + ", " + format_significant(s.y, 4) + ").";
  if (line_drawn) caption += " Line: where w.x + b = 0.";
  return caption;
}

FigureParts points_figure(const FigureContext& context, const PointSet& matrix,
                          const std::vector<PlaneVector>& input_vectors) {
  const std::optional<Group> group = point_group(context, matrix.points.size());
  const std::vector<PointSet> squares = square_sets(context, matrix);
  const StarsAndLine marks = stars_and_line(context, input_vectors);

  // The scales are fitted to the matrix, the squares and the stars together before anything is
  // drawn, as every element is placed through the same fit. The separating line takes no part, so
  // it can miss the visible ranges.
  std::vector<Point> all = matrix.points;
  for (const PointSet& s : squares) all.insert(all.end(), s.points.begin(), s.points.end());
  for (const PlaneVector& s : marks.stars) all.push_back(Point{s.x, s.y});
  const FittedScales fit = equal_scale_fit(all);

  std::string body;
  draw_axes(body, &fit.x, &fit.y, "First column", "Second column", note_text(context));
  open_clip_group(body);
  const std::optional<std::string> line = separating_line(marks, fit);
  // The line goes in before the points, so that the dots, squares and stars lie on top of it.
  if (line) body += *line;
  const std::vector<std::string> distinct = draw_points(body, matrix, group, squares, marks, fit);
  // This closes the group opened by open_clip_group. The legend sits above the plot area and would
  // be cut away if it were added before this.
  body += "</g>";
  // The dot classes repeat after four, so with five labels the first and the fifth would look the
  // same in a legend.
  if (group && distinct.size() <= 4) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < distinct.size(); ++k) items.push_back({group->name + " " + distinct[k], dot_class(k)});
    draw_legend(body, items);
  }
  return FigureParts{"The points of " + matrix.name + " in the plane", std::move(body),
                     points_caption(matrix, group, squares, marks, line.has_value())};
}

// The vectors to draw: the input vectors, then the answer's two-number
// arrays that may be arrows; of the unit of the first answer vector, zero
// vectors taken out (and named).
std::vector<PlaneVector> plane_vectors(const FigureContext& context, std::vector<PlaneVector> vectors,
                                       std::vector<std::string>& zero) {
  for (const NamedValue& v : context.values) {
    if (!v.value.is_array() || v.value.as_array().empty() || v.value.as_array().size() > 400) continue;
    if (!drawn_as_vector(v)) continue;
    // A value whose entries do not all convert gives no numbers and is passed over, as is one with
    // other than two entries.
    const std::optional<std::vector<double>> numbers = json_numbers(v.value.as_array());
    if (numbers && numbers->size() == 2) vectors.push_back(PlaneVector{v.name, (*numbers)[0], (*numbers)[1], true});
  }
  const auto first_answer = std::find_if(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; });
  if (first_answer != vectors.end()) {
    // An answer takes its unit from the value of the same name and an input from its declaration;
    // a name that is not found counts as having the empty unit.
    const auto unit_of = [&](const PlaneVector& v) {
      if (v.answer) {
        const NamedValue* named = find_value(context.values, v.name);
        return named ? named->unit : std::string();
      }
      const InputSpec* spec = find_spec(context.inputs_spec, v.name);
      return spec ? spec->unit : std::string();
    };
    // The unit is held as a copy because erase_if moves the elements about, after which
    // first_answer no longer points at the same vector. If the first answer is in metres, an input
    // in seconds is dropped here.
    const std::string unit = unit_of(*first_answer);
    std::erase_if(vectors, [&](const PlaneVector& v) { return unit_of(v) != unit; });
  }
  // Zero vectors go after the unit filter, so the caption names only those that share the drawn
  // unit. An entry that is not a number compares unequal to 0 and keeps its vector.
  std::erase_if(vectors, [&](const PlaneVector& v) {
    if (v.x != 0 || v.y != 0) return false;
    zero.push_back(v.name);
    return true;
  });
  return vectors;
}

std::optional<FigureParts> vectors_figure(const FigureContext& context, std::vector<PlaneVector> input_vectors) {
  std::vector<std::string> zero;
  std::vector<PlaneVector> vectors = plane_vectors(context, std::move(input_vectors), zero);
  // The count is made after the filters: an input (1, 2) with the answer (0, 0) leaves one vector,
  // and so no figure.
  if (vectors.size() < 2 || std::none_of(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; }))
    return std::nullopt;
  if (vectors.size() > 5) vectors.resize(5);

  // The origin takes part in the fit because every arrow starts there; with the tips alone it
  // could fall outside the plot.
  std::vector<Point> tips{Point{0, 0}};
  for (const PlaneVector& v : vectors) tips.push_back(Point{v.x, v.y});
  const FittedScales fit = equal_scale_fit(tips);
  std::string body;
  draw_axes(body, &fit.x, &fit.y, "First entry", "Second entry", note_text(context));
  const double ox = fit.x.pos(0), oy = fit.y.pos(0);
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < vectors.size(); ++i) {
    const PlaneVector& v = vectors[i];
    const double tx = fit.x.pos(v.x), ty = fit.y.pos(v.y);
    const std::string coordinates = format_significant(v.x, 4) + ", " + format_significant(v.y, 4);
    // Taking i modulo 3 keeps answers to the first three classes and leaves the fourth to inputs.
    // The index also counts inputs, so one input followed by one answer gives that answer the
    // second class.
    body += std::string("<line class=\"") + (v.answer ? line_class(i % 3) : "vqp-c4") + "\" x1=\"" + fixed(ox) +
            "\" y1=\"" + fixed(oy) + "\" x2=\"" + fixed(tx) + "\" y2=\"" + fixed(ty) + "\"/>";
    body += std::string("<circle class=\"") + (v.answer ? dot_class(i % 3) : "vqp-d4") + "\" cx=\"" + fixed(tx) +
            "\" cy=\"" + fixed(ty) + "\" r=\"4.5\"/>";
    // The label starts 7 pixels right of the tip and 7 above it, and label_beside moves it when it
    // would leave the frame.
    body += label_beside("vqp-bt", v.name + " (" + coordinates + ")", tx, ty, 7, -7);
    listed.push_back(v.name + " = (" + coordinates + ")");
  }
  std::string caption = "Each vector drawn from the origin: " + join(listed, ", ") + " (answers drawn bold).";
  if (!zero.empty()) caption += " Zero (not drawn): " + join(zero, ", ") + ".";
  return FigureParts{"The vectors in the plane", std::move(body), std::move(caption)};
}

// The first two-column matrix input of 3 to 400 rows (where inputs may be
// points), else, where the capability declares its points, the first
// declared list of three or more.
std::optional<PointSet> points_matrix(const FigureContext& context) {
  if (inputs_may_be_points(context))
    for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
      const InputMatrix* m = input_as<InputMatrix>(context, i);
      // The emptiness test has to come before front(), which needs a row to read.
      if (m != nullptr && !m->empty() && m->front().size() == 2 && m->size() >= 3 && m->size() <= 400)
        return PointSet{context.request_inputs[i].first, rows_as_points(*m)};
    }
  if (!context.points_declared) return std::nullopt;
  for (const NamedValue& v : context.values) {
    if (!v.role.points) continue;
    const std::optional<Matrix> m = json_matrix(v.value);
    if (m && m->front().size() == 2 && m->size() >= 3) return PointSet{v.name, rows_as_points(*m)};
  }
  return std::nullopt;
}

// The two-entry vector inputs, in request order.
std::vector<PlaneVector> input_vectors(const FigureContext& context) {
  std::vector<PlaneVector> vectors;
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i)
    if (const InputVector* v = input_as<InputVector>(context, i); v != nullptr && v->size() == 2)
      vectors.push_back(PlaneVector{context.request_inputs[i].first, (*v)[0], (*v)[1], false});
  return vectors;
}

}  // namespace

// Tries the points figure first and falls back to the vectors. A request with an input declared as
// edges gets no plane figure at all, whatever else it holds, while an input without a declaration
// does not stop the search.
std::optional<FigureParts> plane_figure(const FigureContext& context) {
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec != nullptr && spec->type == "edges") return std::nullopt;
  }
  if (const std::optional<PointSet> matrix = points_matrix(context))
    return points_figure(context, *matrix, input_vectors(context));
  return vectors_figure(context, input_vectors(context));
}

}  // namespace tarnek::figures
