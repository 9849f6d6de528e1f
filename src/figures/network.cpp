// Graphs and geometry: the network drawing of an edge list and the points
// or vectors of an answer in the plane.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/chars.h"
#include "engine/coerce.h"
#include "engine/num.h"
#include "figures/builders.h"
#include "figures/colour.h"
#include "figures/measure.h"
#include "figures/placement.h"
#include "figures/plot.h"
#include "figures/roles.h"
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

// Whether the edges of an input run one way: a boolean "directed" input of
// the request says so, else the input's own declaration ("directed arcs",
// "precedence pairs").
bool edges_directed(const FigureContext& context, const InputSpec& edges) {
  for (const auto& [name, value] : context.request_inputs) {
    if (name != "directed") continue;
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "boolean") continue;
    const std::string text = to_lower_full(strip_white_space(value_label(value).value_or("")));
    return text == "true" || text == "1" || text == "yes";
  }
  const std::string meaning = to_lower_full(edges.label);
  const auto word = [&](std::string_view w) {
    for (std::size_t at = meaning.find(w); at != std::string::npos; at = meaning.find(w, at + 1)) {
      const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(meaning[at - 1]));
      const std::size_t end = at + w.size();
      const bool ends = end == meaning.size() || !std::isalpha(static_cast<unsigned char>(meaning[end]));
      if (starts && ends) return true;
    }
    return false;
  };
  return word("directed") || word("arcs") || word("arc") || word("precedence");
}

// Node discs of a graph of n nodes on the ellipse; larger graphs get a wider
// ellipse with the nodes spread evenly along it, so that discs large enough
// for a three-letter name keep apart.
struct NodeLayout {
  std::vector<Point> positions;
  double radius = 13;
};

NodeLayout ellipse_layout(std::size_t n) {
  NodeLayout layout;
  if (n <= 16) {
    for (std::size_t k = 0; k < n; ++k) {
      const double t = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n) - std::numbers::pi / 2;
      layout.positions.push_back(Point{300 + 136.25 * std::cos(t), 165 + 109 * std::sin(t)});
    }
    return layout;
  }
  constexpr double cx = 300, cy = 172, rx = 205, ry = 125;
  constexpr int kSteps = 2048;
  std::vector<double> length(kSteps + 1, 0.0);
  const auto at = [&](int i) {
    const double t = 2 * std::numbers::pi * i / kSteps - std::numbers::pi / 2;
    return Point{cx + rx * std::cos(t), cy + ry * std::sin(t)};
  };
  for (int i = 1; i <= kSteps; ++i) {
    const Point a = at(i - 1), b = at(i);
    length[i] = length[i - 1] + std::hypot(b.x - a.x, b.y - a.y);
  }
  const double spacing = length.back() / static_cast<double>(n);
  for (std::size_t k = 0, i = 0; k < n; ++k) {
    const double target = spacing * static_cast<double>(k);
    while (i < kSteps && length[i + 1] <= target) ++i;
    layout.positions.push_back(at(static_cast<int>(i)));
  }
  // Neighbours keep 10 pixels between their discs: room for an arrowhead.
  double closest = spacing;
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = layout.positions[k], b = layout.positions[(k + 1) % n];
    closest = std::min(closest, std::hypot(b.x - a.x, b.y - a.y));
  }
  layout.radius = std::clamp(std::floor((closest - 10) / 2), 9.0, 13.0);
  return layout;
}

// The fill a node label is written in: black or white, whichever reads
// better on the disc in the worse of the two themes.
std::string label_fill_on(const char* disc_colour) {
  return colour_text(text_colour_in_both_themes(*parse_colour(disc_colour), 1, kWhite));
}

// A node's name inside its disc.
struct NodeLabel {
  std::string text;
  double size = 13;
};

bool fits_in_disc(std::string_view text, double size, double radius) {
  const double room = radius - 1.5;
  const double half = text_width(text, TextStyle{Face::kSansBold, size}) / 2, cap = 0.38 * size;
  return half * half + cap * cap <= room * room;
}

// The size at which a graph writes its names: the largest from 13 down to 8
// at which every name fits its disc (a longer name is shortened at 8).
double name_size(const std::vector<std::string>& names, double radius) {
  double size = 13;
  for (const std::string& name : names)
    while (size > 8 && !fits_in_disc(name, size, radius)) size -= 0.5;
  return size;
}

NodeLabel fit_in_disc(const std::string& name, double size, double radius) {
  if (fits_in_disc(name, size, radius)) return {name, size};
  const double room = radius - 1.5, half_height = 0.38 * size;
  const double width = 2 * std::sqrt(std::max(room * room - half_height * half_height, 0.0));
  return {fit_text(name, TextStyle{Face::kSansBold, size}, width), size};
}

// Weight labels go beside their edge, at the first place along it where the
// label meets no line, disc or other label.
Box place_beside(const Point& p, const Point& q, double clear_p, double clear_q, double w, double ascent,
                 double descent, const Obstacles& marks) {
  const double dx = q.x - p.x, dy = q.y - p.y, length = std::max(std::hypot(dx, dy), 1e-9);
  const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
  const double hw = w / 2 + 1, hh = (ascent + descent) / 2 + 1;
  const double away = hw * std::fabs(nx) + hh * std::fabs(ny) + 2;
  const double along_lo = clear_p, along_hi = length - clear_q;
  const double fractions[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.12, 0.88};
  std::optional<Box> best;
  std::size_t fewest = SIZE_MAX;
  for (double f : fractions)
    for (double side : {-1.0, 1.0}) {
      const double s = along_lo + f * std::max(along_hi - along_lo, 0.0);
      const double cx = p.x + ux * s + nx * away * side, cy = p.y + uy * s + ny * away * side;
      const Box b{cx - hw + 1, cy - hh + 1, cx + hw - 1, cy + hh - 1};
      if (!b.inside(kTextFrame)) continue;
      const std::size_t h = marks.hits(padded(b, 1));
      if (h < fewest) {
        fewest = h;
        best = b;
        if (h == 0) return b;
      }
    }
  if (best) return *best;
  const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2;
  return Box{cx - w / 2, cy - (ascent + descent) / 2, cx + w / 2, cy + (ascent + descent) / 2};
}

}  // namespace

std::optional<FigureParts> network_figure(const FigureContext& context) {
  struct Edge {
    std::string tail, head;
    std::optional<double> weight;
  };
  std::vector<Edge> edges;
  std::string graph;
  bool from_input = false, directed = false;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "edges" || spec->declaration == nullptr) continue;
    const std::optional<InputValue> read = read_declared(*spec, value);
    if (!read || input_tag(*read) != InputTag::Edges) continue;
    for (const InputEdge& e : std::get<InputEdges>(*read)) edges.push_back(Edge{e.from, e.to, e.weight});
    if (!edges.empty()) {
      graph = name;
      from_input = true;
      directed = edges_directed(context, *spec);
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
  NodeLayout layout;
  if (data) {
    const FittedScales fit = equal_scale_fit(*data);
    for (const Point& p : *data) layout.positions.push_back(Point{fit.x.pos(p.x), fit.y.pos(p.y)});
  } else {
    layout = ellipse_layout(n);
  }
  const std::vector<Point>& positions = layout.positions;

  std::vector<std::string> filled, ringed;
  std::optional<std::pair<std::string, std::vector<std::string>>> per_node;
  static const char* const kMarkWords[] = {"best", "most", "node", "nearest", "farthest"};
  for (const NamedValue& v : context.values) {
    if (v.value.is_array()) {
      const JsonArray& items = v.value.as_array();
      if (items.empty() || items.size() > 64) continue;
      if (!per_node)
        if (std::optional<std::vector<std::string>> texts = per_node_texts(v, nodes)) {
          per_node = std::pair{v.name, std::move(*texts)};
          continue;
        }
      std::vector<std::optional<std::string>> names;
      for (const JsonValue& e : items) names.push_back(element_name(e));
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
  draw_note(body, note_text(context));
  const bool weights =
      edges.size() <= 30 && std::any_of(edges.begin(), edges.end(), [](const Edge& e) { return e.weight.has_value(); });
  const double r = data ? (n <= 16 ? 13 : 9) : layout.radius;
  const auto index_of = [&](const std::string& node) {
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
  };
  // How far from a node's centre lines and labels keep: its disc, and its
  // ring when it has one.
  const auto clearance = [&](std::size_t k) { return r + (contains(ringed, nodes[k]) ? 6 : 1); };

  // Each edge as drawn: two opposite one-way edges between the same nodes
  // are drawn side by side, so that both arrows show.
  struct Drawn {
    Point p, q;
    std::size_t tail, head;
  };
  std::vector<Drawn> drawn;
  for (const Edge& e : edges) {
    const std::size_t a = index_of(e.tail), b = index_of(e.head);
    Point p = positions[a], q = positions[b];
    const bool opposite = directed && std::any_of(edges.begin(), edges.end(), [&](const Edge& o) {
                            return o.tail == e.head && o.head == e.tail && e.tail != e.head;
                          });
    if (opposite) {
      const double length = std::max(std::hypot(q.x - p.x, q.y - p.y), 1e-9);
      const double nx = -(q.y - p.y) / length * 4, ny = (q.x - p.x) / length * 4;
      p = Point{p.x + nx, p.y + ny};
      q = Point{q.x + nx, q.y + ny};
    }
    drawn.push_back(Drawn{p, q, a, b});
  }

  Obstacles marks;
  const TextStyle note_style = class_style("vqp-mt");
  if (!context.note.empty()) marks.add(text_box(context.note, note_style, 96, 20, Anchor::kStart));
  for (const Drawn& d : drawn) marks.add(Segment{d.p.x, d.p.y, d.q.x, d.q.y});
  for (std::size_t k = 0; k < n; ++k) marks.add(Disc{positions[k].x, positions[k].y, clearance(k) + 1});
  const TextStyle value_style = class_style("vqp-vt");
  // A node's value goes under it unless a line or label is there; then to
  // the first free place around it, and in a crowded graph further out from
  // the middle of the drawing.
  std::vector<Point> value_at;  // the text's anchor (middle) and baseline
  if (per_node) {
    Point middle{0, 0};
    for (const Point& p : positions)
      middle = Point{middle.x + p.x / static_cast<double>(n), middle.y + p.y / static_cast<double>(n)};
    for (std::size_t k = 0; k < n; ++k) {
      const std::string& text = per_node->second[k];
      const double w = text_width(text, value_style), a = text_ascent(value_style), de = text_descent(value_style);
      const double x = positions[k].x, y = positions[k].y, c = clearance(k);
      const double hw = w / 2, hh = (a + de) / 2;
      // A box centre in direction (dx, dy) from the node, clear of its disc.
      const auto toward = [&](double dx, double dy, double extra) {
        const double length = std::hypot(dx, dy);
        dx /= length, dy /= length;
        const double t = c + 2 + extra + hw * std::fabs(dx) + hh * std::fabs(dy);
        return Point{x + dx * t, y + dy * t + (a - de) / 2};
      };
      std::vector<Point> places;
      const auto around = [&] {
        places.push_back(Point{x, y + std::max(r + 15, c + a + 2)});
        const double directions[][2] = {{1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {0, -1}};
        for (const auto& dir : directions) places.push_back(toward(dir[0], dir[1], 0));
      };
      const auto radial = [&] {
        const double ox = x - middle.x, oy = y - middle.y;
        if (std::hypot(ox, oy) > 1e-9)
          for (const double extra : {0.0, 8.0, 16.0, 24.0}) {
            places.push_back(toward(ox, oy, extra));
            places.push_back(toward(-ox, -oy, extra));
          }
      };
      // Many nodes on the ellipse leave room only straight out from it or
      // straight in.
      if (n >= 17 && !data) {
        radial();
        around();
      } else {
        around();
        radial();
      }
      const Point* chosen = &places[0];
      std::size_t fewest = SIZE_MAX;
      for (const Point& place : places) {
        const Box b = text_box(text, value_style, place.x, place.y, Anchor::kMiddle);
        if (!b.inside(kTextFrame)) continue;
        const std::size_t h = marks.hits(padded(b, 1));
        if (h < fewest) {
          fewest = h;
          chosen = &place;
          if (h == 0) break;
        }
      }
      value_at.push_back(*chosen);
      marks.add(text_box(text, value_style, chosen->x, chosen->y, Anchor::kMiddle));
    }
  }

  std::string arrows;  // drawn over the nodes' rings, so that a short arrow shows whole
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Drawn& d = drawn[i];
    Point q = d.q;
    const double length = std::hypot(d.q.x - d.p.x, d.q.y - d.p.y);
    // The arrowhead's tip stops 2 pixels short of the head's disc; between
    // discs close together it is made shorter, down to 4 pixels.
    const double room = length - 2 * r - 3;
    if (directed && d.tail != d.head && room >= 4) {
      const double head = std::min(room, 10.0), half = 0.45 * head;
      const double ux = (d.q.x - d.p.x) / length, uy = (d.q.y - d.p.y) / length;
      const Point tip{d.q.x - ux * (r + 2), d.q.y - uy * (r + 2)};
      const Point base{tip.x - ux * head, tip.y - uy * head};
      arrows += "<path class=\"vqp-d4\" d=\"M" + point_text(tip.x, tip.y) + " L" +
                point_text(base.x - uy * half, base.y + ux * half) + " L" +
                point_text(base.x + uy * half, base.y - ux * half) + " Z\"/>";
      q = base;
    }
    body += "<line class=\"vqp-k\" x1=\"" + fixed(d.p.x) + "\" y1=\"" + fixed(d.p.y) + "\" x2=\"" + fixed(q.x) +
            "\" y2=\"" + fixed(q.y) + "\"/>";
    if (edges.size() <= 30 && edges[i].weight) {
      const std::string text = format_significant(*edges[i].weight, 4);
      const Box b = place_beside(d.p, d.q, clearance(d.tail), clearance(d.head), text_width(text, value_style),
                                 text_ascent(value_style), text_descent(value_style), marks);
      marks.add(b);
      const double baseline = (b.y0 + b.y1) / 2 + (text_ascent(value_style) - text_descent(value_style)) / 2;
      body += "<text class=\"vqp-vt\" x=\"" + fixed((b.x0 + b.x1) / 2) + "\" y=\"" + fixed(baseline) +
              "\" text-anchor=\"middle\">" + xml_escape(text) + "</text>";
    }
  }
  const double size = name_size(nodes, r);
  for (std::size_t k = 0; k < n; ++k)
    if (contains(ringed, nodes[k]))
      body += "<circle class=\"vqp-k\" cx=\"" + fixed(positions[k].x) + "\" cy=\"" + fixed(positions[k].y) + "\" r=\"" +
              fixed(r + 5) + "\"/>";
  body += arrows;
  for (std::size_t k = 0; k < n; ++k) {
    const Point p = positions[k];
    const bool is_filled = contains(filled, nodes[k]);
    const char* disc = is_filled ? "vqp-d" : "vqp-d4";
    body += std::string("<circle class=\"") + disc + "\" cx=\"" + fixed(p.x) + "\" cy=\"" + fixed(p.y) + "\" r=\"" +
            fixed(r, 0) + "\"/>";
    const NodeLabel label = fit_in_disc(nodes[k], size, r);
    body += "<text class=\"vqp-bt\" x=\"" + fixed(p.x) + "\" y=\"" + fixed(p.y + 0.38 * label.size) +
            "\" text-anchor=\"middle\" style=\"" + (label.size != 13 ? "font-size:" + fixed(label.size) + "px;" : "") +
            "fill:" + label_fill_on(is_filled ? "#e0306f" : "#8a8794") + "\">" + xml_escape(label.text) + "</text>";
    if (per_node)
      body += "<text class=\"vqp-vt\" x=\"" + fixed(value_at[k].x) + "\" y=\"" + fixed(value_at[k].y) +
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
    if (!v.value.is_array() || v.value.as_array().size() != count || !may_group_points(v)) continue;
    const JsonArray& items = v.value.as_array();
    if (!std::all_of(items.begin(), items.end(), [](const JsonValue& e) { return e.is_number() || e.is_string(); }))
      continue;
    std::vector<std::string> labels;
    for (const JsonValue& e : items)
      labels.push_back(e.is_string() ? e.as_string() : format_significant(json_finite(e).value_or(0), 4));
    group = std::pair{v.name, std::move(labels)};
    break;
  }
  if (!group && inputs_may_be_points(context))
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
  for (const NamedValue& v : context.values) {
    if ((context.points_declared && v.name == matrix.name) || !answer_points(context, v)) continue;
    if (const std::optional<Matrix> m = json_matrix(v.value); m && m->front().size() == 2)
      squares.push_back(PointSet{v.name, rows_as_points(*m)});
  }
  for (const auto& [name, value] : context.request_inputs) {
    if (!inputs_may_be_points(context)) break;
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
    if (v.name != "w") {
      if (inputs_may_be_points(context)) stars.push_back(v);
    } else if (!w) {
      w = v;
    }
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
  draw_axes(body, &fit.x, &fit.y, "First column", "Second column", note_text(context));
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
    if (!drawn_as_vector(v)) continue;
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
  draw_axes(body, &fit.x, &fit.y, "First entry", "Second entry", note_text(context));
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
    body += label_beside("vqp-bt", v.name + " (" + coordinates + ")", tx, ty, 7, -7);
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
      if (!matrix && inputs_may_be_points(context) && !m.empty() && m.front().size() == 2 && m.size() >= 3 &&
          m.size() <= 400)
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
  if (!matrix && context.points_declared)
    for (const NamedValue& v : context.values) {
      if (!v.role.points) continue;
      const std::optional<Matrix> m = json_matrix(v.value);
      if (m && m->front().size() == 2 && m->size() >= 3) {
        matrix = PointSet{v.name, rows_as_points(*m)};
        break;
      }
    }
  if (matrix) return points_figure(context, *matrix, vectors);
  return vectors_figure(context, std::move(vectors));
}

}  // namespace tarnek::figures
