// Graphs and geometry: the network drawing of an edge list and the points
// or vectors of an answer in the plane.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/chars.h"
#include "engine/coerce.h"
#include "engine/num.h"
#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/text.h"
#include "runtime/text.h"

namespace tarnek::figures {

namespace {

std::optional<InputValue> read_declared(const InputSpec& spec, const RequestValue& value) {
  if (spec.declaration == nullptr) return std::nullopt;
  CoerceResult r = coerce_input(*spec.declaration, value);
  if (auto* v = std::get_if<InputValue>(&r)) return std::move(*v);
  return std::nullopt;
}

void add_unique(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A node name that is a row number of a matrix with `rows` rows.
std::optional<std::size_t> row_index(const std::string& name, std::size_t rows) {
  std::string_view digits = name;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  if (v >= rows) return std::nullopt;
  return static_cast<std::size_t>(v);
}

// The name an answer element gives a node: a string's text, a whole
// number's decimal text.
std::optional<std::string> element_name(const JsonValue& e) {
  if (e.is_string()) return e.as_string();
  if (e.is_number())
    if (const auto i = read_int64(e.number_text())) return int_repr(*i);
  return std::nullopt;
}

std::string point_text(double x, double y) { return fixed(x) + "," + fixed(y); }

}  // namespace

std::optional<FigureParts> network_figure(const FigureContext& context) {
  struct Edge {
    std::string tail, head;
    std::optional<double> weight;
  };
  std::vector<Edge> edges;
  std::string graph;
  bool from_input = false;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "edges" || spec->declaration == nullptr) continue;
    const std::optional<InputValue> read = read_declared(*spec, value);
    if (!read || input_tag(*read) != InputTag::Edges) continue;
    for (const InputEdge& e : std::get<InputEdges>(*read)) edges.push_back(Edge{e.from, e.to, e.weight});
    if (!edges.empty()) {
      graph = name;
      from_input = true;
    }
    break;
  }
  if (edges.empty())
    for (const NamedValue& v : context.values) {
      if (v.name.find("edge") == std::string::npos || !v.value.is_array()) continue;
      const JsonArray& items = v.value.as_array();
      for (std::size_t i = 0; i < items.size() && i < 60; ++i) {
        if (!items[i].is_array() || items[i].as_array().size() < 2) return std::nullopt;
        const auto text = [](const JsonValue& e) { return e.is_string() ? e.as_string() : write_json(e); };
        edges.push_back(Edge{text(items[i].as_array()[0]), text(items[i].as_array()[1]), std::nullopt});
      }
      graph = v.name;
    }
  if (edges.empty() || edges.size() > 60) return std::nullopt;

  std::vector<std::string> nodes;
  for (const Edge& e : edges) {
    add_unique(nodes, e.tail);
    add_unique(nodes, e.head);
  }
  if (nodes.size() > 32) return std::nullopt;
  const std::size_t n = nodes.size();

  std::optional<std::vector<Point>> data;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "matrix" || spec->declaration == nullptr) continue;
    const std::optional<InputValue> read = read_declared(*spec, value);
    if (!read || input_tag(*read) != InputTag::Matrix) continue;
    const InputMatrix& m = std::get<InputMatrix>(*read);
    if (m.empty() || m.front().size() != 2) continue;
    std::vector<Point> points;
    for (const std::string& node : nodes) {
      const std::optional<std::size_t> k = row_index(node, m.size());
      if (!k || m[*k].size() < 2) break;
      points.push_back(Point{m[*k][0], m[*k][1]});
    }
    if (points.size() == n) data = std::move(points);
  }
  std::vector<Point> positions;
  if (data) {
    const FittedScales fit = equal_scale_fit(*data);
    for (const Point& p : *data) positions.push_back(Point{fit.x.pos(p.x), fit.y.pos(p.y)});
  } else {
    for (std::size_t k = 0; k < n; ++k) {
      const double t = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n) - std::numbers::pi / 2;
      positions.push_back(Point{300 + 136.25 * std::cos(t), 165 + 109 * std::sin(t)});
    }
  }
  const auto position_of = [&](const std::string& node) {
    return positions[static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin())];
  };

  std::vector<std::string> filled, ringed;
  std::optional<std::pair<std::string, std::vector<std::string>>> per_node;
  static const char* const kMarkWords[] = {"best", "most", "node", "nearest", "farthest"};
  for (const NamedValue& v : context.values) {
    if (v.value.is_array()) {
      const JsonArray& items = v.value.as_array();
      if (items.empty() || items.size() > 64) continue;
      std::vector<std::optional<std::string>> names;
      for (const JsonValue& e : items) names.push_back(element_name(e));
      if (!per_node && items.size() == n) {
        const std::optional<std::vector<double>> numbers = json_numbers(items);
        const bool unnamed =
            std::any_of(names.begin(), names.end(), [&](const auto& name) { return !name || !contains(nodes, *name); });
        if (numbers && unnamed) {
          std::vector<std::string> texts;
          for (double x : *numbers) texts.push_back(format_significant(x, 3));
          per_node = std::pair{v.name, std::move(texts)};
          continue;
        }
      }
      const bool all_nodes =
          std::all_of(names.begin(), names.end(), [&](const auto& name) { return name && contains(nodes, *name); });
      if (all_nodes && items.size() < n)
        for (const auto& name : names) add_unique(filled, *name);
    } else if (v.value.is_string() || v.value.is_number()) {
      const std::optional<std::string> text = element_name(v.value);
      if (!text || !contains(nodes, *text)) continue;
      if (std::any_of(std::begin(kMarkWords), std::end(kMarkWords),
                      [&](const char* w) { return v.name.find(w) != std::string::npos; }))
        add_unique(filled, *text);
    }
  }
  for (const auto& [name, value] : context.request_inputs) {
    if (name == graph) continue;
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr) continue;
    const std::string text = value_label(value).value_or("");
    std::vector<std::string> tokens;
    if (spec->type == "text" || spec->type == "integer" || spec->type == "vector") {
      std::string piece;
      for (char c : text + ",") {
        if (c == ',' || c == ';' || c == ' ') {
          const std::string trimmed(strip_white_space(piece));
          if (!trimmed.empty()) tokens.push_back(trimmed);
          piece.clear();
        } else {
          piece += c;
        }
      }
    } else if (spec->type == "number") {
      tokens.push_back(std::string(strip_white_space(text)));
    } else {
      continue;
    }
    if (tokens.empty() || tokens.size() >= n) continue;
    if (!std::all_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return contains(nodes, t); })) continue;
    for (const std::string& t : tokens) add_unique(ringed, t);
  }

  std::string body;
  draw_note(body, context.note);
  const bool weights =
      edges.size() <= 30 && std::any_of(edges.begin(), edges.end(), [](const Edge& e) { return e.weight.has_value(); });
  for (const Edge& e : edges) {
    const Point p = position_of(e.tail), q = position_of(e.head);
    body += "<line class=\"vqp-k\" x1=\"" + fixed(p.x) + "\" y1=\"" + fixed(p.y) + "\" x2=\"" + fixed(q.x) +
            "\" y2=\"" + fixed(q.y) + "\"/>";
    if (edges.size() <= 30 && e.weight)
      body += "<text class=\"vqp-vt\" x=\"" + fixed((p.x + q.x) / 2 + 4) + "\" y=\"" + fixed((p.y + q.y) / 2 - 4) +
              "\" text-anchor=\"middle\">" + xml_escape(format_significant(*e.weight, 4)) + "</text>";
  }
  const int r = n <= 16 ? 13 : 9;
  for (std::size_t k = 0; k < n; ++k) {
    const Point p = positions[k];
    if (contains(ringed, nodes[k]))
      body +=
          "<circle class=\"vqp-k\" cx=\"" + fixed(p.x) + "\" cy=\"" + fixed(p.y) + "\" r=\"" + fixed(r + 5) + "\"/>";
    body += std::string("<circle class=\"") + (contains(filled, nodes[k]) ? "vqp-d" : "vqp-d4") + "\" cx=\"" +
            fixed(p.x) + "\" cy=\"" + fixed(p.y) + "\" r=\"" + std::to_string(r) + "\"/>";
    body += "<text class=\"vqp-bt\" x=\"" + fixed(p.x) + "\" y=\"" + fixed(p.y + 4.5) + "\" text-anchor=\"middle\">" +
            xml_escape(shorten(nodes[k], 4)) + "</text>";
    if (per_node)
      body += "<text class=\"vqp-vt\" x=\"" + fixed(p.x) + "\" y=\"" + fixed(p.y + r + 15) +
              "\" text-anchor=\"middle\">" + xml_escape(per_node->second[k]) + "</text>";
  }

  FigureParts parts;
  parts.body = std::move(body);
  parts.title = from_input ? "The network of " + graph + " (" + std::to_string(n) + " nodes, " +
                                 std::to_string(edges.size()) + " edges)"
                           : "The computed " + graph + " as a graph";
  parts.caption = "The " + std::to_string(edges.size()) + " edges as given" +
                  (weights ? " (weights written on them)" : "") + ", drawn " +
                  (data ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!filled.empty()) parts.caption += " Filled: nodes named by the answer (" + join(filled, ", ") + ").";
  if (!ringed.empty()) parts.caption += " Ringed: nodes named in the inputs (" + join(ringed, ", ") + ").";
  if (per_node) parts.caption += " Under each node: its " + per_node->first + ".";
  return parts;
}

namespace {

struct PlaneVector {
  std::string name;
  double x = 0, y = 0;
  bool answer = false;
};

struct PointSet {
  std::string name;
  std::vector<Point> points;
};

std::vector<Point> rows_as_points(const std::vector<std::vector<double>>& rows) {
  std::vector<Point> out;
  for (const auto& r : rows) out.push_back(Point{r[0], r.size() > 1 ? r[1] : 0});
  return out;
}

std::optional<FigureParts> points_figure(const FigureContext& context, const PointSet& matrix,
                                         const std::vector<PlaneVector>& input_vectors) {
  const std::size_t count = matrix.points.size();
  std::optional<std::pair<std::string, std::vector<std::string>>> group;
  for (const NamedValue& v : context.values) {
    if (!v.value.is_array() || v.value.as_array().size() != count) continue;
    const JsonArray& items = v.value.as_array();
    if (!std::all_of(items.begin(), items.end(), [](const JsonValue& e) { return e.is_number() || e.is_string(); }))
      continue;
    std::vector<std::string> labels;
    for (const JsonValue& e : items)
      labels.push_back(e.is_string() ? e.as_string() : format_significant(json_finite(e).value_or(0), 4));
    group = std::pair{v.name, std::move(labels)};
    break;
  }
  if (!group)
    for (const auto& [name, value] : context.request_inputs) {
      const InputSpec* spec = find_spec(context.inputs_spec, name);
      if (spec == nullptr || spec->declaration == nullptr) continue;
      const std::optional<InputValue> read = read_declared(*spec, value);
      if (!read || input_tag(*read) != InputTag::Vector || std::get<InputVector>(*read).size() != count) continue;
      std::vector<std::string> labels;
      for (double x : std::get<InputVector>(*read)) labels.push_back(format_significant(x, 4));
      group = std::pair{name, std::move(labels)};
      break;
    }

  std::vector<PointSet> squares;
  for (const NamedValue& v : context.values)
    if (const std::optional<Matrix> m = json_matrix(v.value); m && m->front().size() == 2)
      squares.push_back(PointSet{v.name, rows_as_points(*m)});
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->declaration == nullptr || name == matrix.name) continue;
    const std::optional<InputValue> read = read_declared(*spec, value);
    if (!read || input_tag(*read) != InputTag::Matrix) continue;
    const InputMatrix& m = std::get<InputMatrix>(*read);
    if (m.empty() || m.front().size() != 2 || m.size() > 20) continue;
    squares.push_back(PointSet{name, rows_as_points(m)});
  }

  std::vector<PlaneVector> stars;
  std::optional<PlaneVector> w;
  for (const PlaneVector& v : input_vectors) {
    if (v.name != "w")
      stars.push_back(v);
    else if (!w)
      w = v;
  }
  std::optional<double> b;
  for (const auto& [name, value] : context.request_inputs)
    if (name == "b") {
      if (const auto text = value_label(value))
        if (const auto number = leading_number(*text)) b = number->first;
      break;
    }

  std::vector<Point> all = matrix.points;
  for (const PointSet& s : squares) all.insert(all.end(), s.points.begin(), s.points.end());
  for (const PlaneVector& s : stars) all.push_back(Point{s.x, s.y});
  const FittedScales fit = equal_scale_fit(all);

  std::string body;
  draw_axes(body, &fit.x, &fit.y, "First column", "Second column", context.note);
  open_clip_group(body);
  bool line_drawn = false;
  if (w && b) {
    const double w1 = w->x, w2 = w->y;
    std::optional<std::pair<Point, Point>> ends;
    if (std::fabs(w2) > 1e-300)
      ends = std::pair{Point{fit.x.lo, -(w1 * fit.x.lo + *b) / w2}, Point{fit.x.hi, -(w1 * fit.x.hi + *b) / w2}};
    else if (std::fabs(w1) > 1e-300)
      ends = std::pair{Point{-*b / w1, fit.y.lo}, Point{-*b / w1, fit.y.hi}};
    if (ends) {
      body += "<line class=\"vqp-c4\" stroke-dasharray=\"6 4\" x1=\"" + fixed(fit.x.pos(ends->first.x)) + "\" y1=\"" +
              fixed(fit.y.pos(ends->first.y)) + "\" x2=\"" + fixed(fit.x.pos(ends->second.x)) + "\" y2=\"" +
              fixed(fit.y.pos(ends->second.y)) + "\"/>";
      line_drawn = true;
    }
  }
  std::vector<std::string> distinct;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t k = 0;
    if (group) {
      const std::string& label = group->second[i];
      auto it = std::find(distinct.begin(), distinct.end(), label);
      if (it == distinct.end()) it = distinct.insert(distinct.end(), label);
      k = static_cast<std::size_t>(it - distinct.begin());
    }
    const Point p = matrix.points[i];
    body += std::string("<circle class=\"") + dot_class(k) + "\" cx=\"" + fixed(fit.x.pos(p.x)) + "\" cy=\"" +
            fixed(fit.y.pos(p.y)) + "\" r=\"5\"/>";
  }
  for (const PointSet& s : squares)
    for (std::size_t i = 0; i < s.points.size() && i < 40; ++i)
      body += "<rect class=\"vqp-k\" x=\"" + fixed(fit.x.pos(s.points[i].x) - 6) + "\" y=\"" +
              fixed(fit.y.pos(s.points[i].y) - 6) + "\" width=\"12\" height=\"12\"/>";
  for (const PlaneVector& s : stars) {
    const double x = fit.x.pos(s.x), y = fit.y.pos(s.y);
    body += "<path class=\"vqp-m\" d=\"M" + point_text(x, y - 9) + " L" + point_text(x + 8, y + 6) + " L" +
            point_text(x - 8, y - 3) + " L" + point_text(x + 8, y - 3) + " L" + point_text(x - 8, y + 6) + " Z\"/>";
  }
  body += "</g>";
  if (group && distinct.size() <= 4) {
    std::vector<LegendItem> items;
    for (std::size_t k = 0; k < distinct.size(); ++k) items.push_back({group->first + " " + distinct[k], dot_class(k)});
    draw_legend(body, items);
  }

  FigureParts parts;
  parts.body = std::move(body);
  parts.title = "The points of " + matrix.name + " in the plane";
  parts.caption = "The " + std::to_string(count) + " rows of " + matrix.name +
                  " as points (first column across, second up)" +
                  (group ? ", coloured by " + group->first : std::string()) + ".";
  for (const PointSet& s : squares)
    parts.caption += " Squares: " + s.name + " (" + std::to_string(s.points.size()) + " points).";
  for (const PlaneVector& s : stars)
    parts.caption +=
        " Star: " + s.name + " = (" + format_significant(s.x, 4) + ", " + format_significant(s.y, 4) + ").";
  if (line_drawn) parts.caption += " Line: where w.x + b = 0.";
  return parts;
}

std::optional<FigureParts> vectors_figure(const FigureContext& context, std::vector<PlaneVector> vectors) {
  for (const NamedValue& v : context.values) {
    if (!v.value.is_array() || v.value.as_array().empty() || v.value.as_array().size() > 400) continue;
    const std::optional<std::vector<double>> numbers = json_numbers(v.value.as_array());
    if (numbers && numbers->size() == 2) vectors.push_back(PlaneVector{v.name, (*numbers)[0], (*numbers)[1], true});
  }
  const auto first_answer = std::find_if(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; });
  if (first_answer != vectors.end()) {
    const auto unit_of = [&](const PlaneVector& v) {
      if (v.answer) {
        const NamedValue* named = find_value(context.values, v.name);
        return named ? named->unit : std::string();
      }
      const InputSpec* spec = find_spec(context.inputs_spec, v.name);
      return spec ? spec->unit : std::string();
    };
    const std::string unit = unit_of(*first_answer);
    std::erase_if(vectors, [&](const PlaneVector& v) { return unit_of(v) != unit; });
  }
  std::vector<std::string> zero;
  std::erase_if(vectors, [&](const PlaneVector& v) {
    if (v.x != 0 || v.y != 0) return false;
    zero.push_back(v.name);
    return true;
  });
  if (vectors.size() < 2 || std::none_of(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; }))
    return std::nullopt;
  if (vectors.size() > 5) vectors.resize(5);

  std::vector<Point> tips{Point{0, 0}};
  for (const PlaneVector& v : vectors) tips.push_back(Point{v.x, v.y});
  const FittedScales fit = equal_scale_fit(tips);
  std::string body;
  draw_axes(body, &fit.x, &fit.y, "First entry", "Second entry", context.note);
  const double ox = fit.x.pos(0), oy = fit.y.pos(0);
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < vectors.size(); ++i) {
    const PlaneVector& v = vectors[i];
    const double tx = fit.x.pos(v.x), ty = fit.y.pos(v.y);
    const char* line = v.answer ? line_class(i % 3) : "vqp-c4";
    const char* dot = v.answer ? dot_class(i % 3) : "vqp-d4";
    const std::string coordinates = format_significant(v.x, 4) + ", " + format_significant(v.y, 4);
    body += std::string("<line class=\"") + line + "\" x1=\"" + fixed(ox) + "\" y1=\"" + fixed(oy) + "\" x2=\"" +
            fixed(tx) + "\" y2=\"" + fixed(ty) + "\"/>";
    body += std::string("<circle class=\"") + dot + "\" cx=\"" + fixed(tx) + "\" cy=\"" + fixed(ty) + "\" r=\"4.5\"/>";
    body += "<text class=\"vqp-bt\" x=\"" + fixed(tx + 7) + "\" y=\"" + fixed(ty - 7) + "\">" +
            xml_escape(v.name + " (" + coordinates + ")") + "</text>";
    listed.push_back(v.name + " = (" + coordinates + ")");
  }
  FigureParts parts;
  parts.body = std::move(body);
  parts.title = "The vectors in the plane";
  parts.caption = "Each vector drawn from the origin: " + join(listed, ", ") + " (answers drawn bold).";
  if (!zero.empty()) parts.caption += " Zero (not drawn): " + join(zero, ", ") + ".";
  return parts;
}

}  // namespace

std::optional<FigureParts> plane_figure(const FigureContext& context) {
  std::optional<PointSet> matrix;
  std::vector<PlaneVector> vectors;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->declaration == nullptr) continue;
    const std::optional<InputValue> read = read_declared(*spec, value);
    if (!read) continue;
    if (input_tag(*read) == InputTag::Matrix) {
      const InputMatrix& m = std::get<InputMatrix>(*read);
      if (!matrix && !m.empty() && m.front().size() == 2 && m.size() >= 3 && m.size() <= 400)
        matrix = PointSet{name, rows_as_points(m)};
    } else if (input_tag(*read) == InputTag::Vector && std::get<InputVector>(*read).size() == 2) {
      const InputVector& v = std::get<InputVector>(*read);
      vectors.push_back(PlaneVector{name, v[0], v[1], false});
    }
  }
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec != nullptr && spec->type == "edges") return std::nullopt;
  }
  if (matrix) return points_figure(context, *matrix, vectors);
  return vectors_figure(context, std::move(vectors));
}

}  // namespace tarnek::figures
