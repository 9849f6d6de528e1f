// The network drawing: the graph of an edge-list input (or of the answer's
// edges) with its weights, the nodes the answer and the inputs name, and one
// value per node.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "figures/builders.h"
#include "figures/colour.h"
#include "figures/measure.h"
#include "figures/placement.h"
#include "figures/plot.h"
#include "figures/roles.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "text/chars.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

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

struct Edge {
  std::string tail, head;
  std::optional<double> weight;
};

// The graph to draw: its edges, the input or answer value they come from,
// and its nodes in order of first appearance (tail before head).
struct Graph {
  std::vector<Edge> edges;
  std::string name;
  bool from_input = false, directed = false;
  std::vector<std::string> nodes;
  std::size_t index_of(const std::string& node) const {
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
  }
};

// The first input of type "edges" that reads as an edge list, none when
// there is no such input.
std::optional<Graph> edges_from_inputs(const FigureContext& context) {
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const InputSpec* spec = spec_of(context, i);
    if (spec == nullptr || spec->type != "edges") continue;
    const InputEdges* read = input_as<InputEdges>(context, i);
    if (read == nullptr) continue;
    Graph g;
    for (const InputEdge& e : *read) g.edges.push_back(Edge{e.from, e.to, e.weight});
    if (!g.edges.empty()) {
      g.name = context.request_inputs[i].first;
      g.from_input = true;
      g.directed = edges_directed(context, *spec);
    }
    return g;
  }
  return std::nullopt;
}

// The pairs of the answer's values named like edges, without weights;
// nothing when one of their first 60 elements is no pair.
std::optional<Graph> edges_from_answer(const FigureContext& context) {
  Graph g;
  const auto text = [](const JsonValue& e) { return e.is_string() ? e.as_string() : write_json(e); };
  for (const NamedValue& v : context.values) {
    if (v.name.find("edge") == std::string::npos || !v.value.is_array()) continue;
    const JsonArray& items = v.value.as_array();
    for (std::size_t i = 0; i < items.size() && i < 60; ++i) {
      if (!items[i].is_array() || items[i].as_array().size() < 2) return std::nullopt;
      g.edges.push_back(Edge{text(items[i].as_array()[0]), text(items[i].as_array()[1]), std::nullopt});
    }
    g.name = v.name;
  }
  return g;
}

// The graph with its nodes; nothing without edges, past 60 edges or past 32
// nodes.
std::optional<Graph> read_graph(const FigureContext& context) {
  std::optional<Graph> g = edges_from_inputs(context);
  if (!g || g->edges.empty()) g = edges_from_answer(context);
  if (!g || g->edges.empty() || g->edges.size() > 60) return std::nullopt;
  for (const Edge& e : g->edges) {
    add_unique(g->nodes, e.tail);
    add_unique(g->nodes, e.head);
  }
  if (g->nodes.size() > 32) return std::nullopt;
  return g;
}

// The node positions a two-column matrix input gives when every node name
// is one of its row numbers; the last such input wins.
std::optional<std::vector<Point>> node_coordinates(const FigureContext& context,
                                                   const std::vector<std::string>& nodes) {
  std::optional<std::vector<Point>> data;
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const InputSpec* spec = spec_of(context, i);
    const InputMatrix* m = spec != nullptr && spec->type == "matrix" ? input_as<InputMatrix>(context, i) : nullptr;
    if (m == nullptr || m->empty() || m->front().size() != 2) continue;
    std::vector<Point> points;
    for (const std::string& node : nodes) {
      const std::optional<std::size_t> k = row_index(node, m->size());
      if (!k || (*m)[*k].size() < 2) break;
      points.push_back(Point{(*m)[*k][0], (*m)[*k][1]});
    }
    if (points.size() == nodes.size()) data = std::move(points);
  }
  return data;
}

// The nodes at their coordinates fitted to the plot area, else on the
// ellipse.
NodeLayout place_nodes(const std::optional<std::vector<Point>>& data, std::size_t n) {
  if (!data) return ellipse_layout(n);
  NodeLayout layout;
  const FittedScales fit = equal_scale_fit(*data);
  for (const Point& p : *data) layout.positions.push_back(Point{fit.x.pos(p.x), fit.y.pos(p.y)});
  layout.radius = n <= 16 ? 13 : 9;
  return layout;
}

// What the drawing marks on the nodes: filled where the answer names them,
// ringed where the inputs do, and the answer's one value per node.
struct Marks {
  std::vector<std::string> filled, ringed;
  std::optional<std::pair<std::string, std::vector<std::string>>> per_node;
};

// Lists of fewer node names than nodes, and node names in values whose
// names say they pick a node, fill those nodes; the first value per node is
// written under them.
void mark_from_answer(const FigureContext& context, const std::vector<std::string>& nodes, Marks& marks) {
  static const char* const kMarkWords[] = {"best", "most", "node", "nearest", "farthest"};
  for (const NamedValue& v : context.values) {
    if (v.value.is_array()) {
      const JsonArray& items = v.value.as_array();
      if (items.empty() || items.size() > 64) continue;
      if (!marks.per_node)
        if (std::optional<std::vector<std::string>> texts = per_node_texts(v, nodes)) {
          marks.per_node = std::pair{v.name, std::move(*texts)};
          continue;
        }
      std::vector<std::optional<std::string>> names;
      for (const JsonValue& e : items) names.push_back(element_name(e));
      const bool all_nodes =
          std::all_of(names.begin(), names.end(), [&](const auto& name) { return name && contains(nodes, *name); });
      if (all_nodes && items.size() < nodes.size())
        for (const auto& name : names) add_unique(marks.filled, *name);
    } else if (v.value.is_string() || v.value.is_number()) {
      const std::optional<std::string> text = element_name(v.value);
      if (!text || !contains(nodes, *text)) continue;
      if (std::any_of(std::begin(kMarkWords), std::end(kMarkWords),
                      [&](const char* w) { return v.name.find(w) != std::string::npos; }))
        add_unique(marks.filled, *text);
    }
  }
}

// The node names an input's text may hold: pieces between commas,
// semicolons and blanks for texts, integers and vectors, the whole text for
// a number; none for other types.
std::optional<std::vector<std::string>> name_tokens(const InputSpec& spec, const std::string& text) {
  std::vector<std::string> tokens;
  if (spec.type == "text" || spec.type == "integer" || spec.type == "vector") {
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
  } else if (spec.type == "number") {
    tokens.push_back(std::string(strip_white_space(text)));
  } else {
    return std::nullopt;
  }
  return tokens;
}

// Inputs other than the graph that name fewer nodes than there are, and
// only nodes, ring them.
void ring_from_inputs(const FigureContext& context, const Graph& graph, Marks& marks) {
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const auto& [name, value] = context.request_inputs[i];
    if (name == graph.name) continue;
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr) continue;
    const std::optional<std::vector<std::string>> tokens = name_tokens(*spec, value_label(value).value_or(""));
    if (!tokens || tokens->empty() || tokens->size() >= graph.nodes.size()) continue;
    if (!std::all_of(tokens->begin(), tokens->end(), [&](const std::string& t) { return contains(graph.nodes, t); }))
      continue;
    for (const std::string& t : *tokens) add_unique(marks.ringed, t);
  }
}

// Everything the body is drawn from.
struct Scene {
  const Graph& graph;
  const NodeLayout& layout;
  const Marks& marks;
  bool at_coordinates;
  // How far from a node's centre lines and labels keep: its disc, and its
  // ring when it has one.
  double clearance(std::size_t k) const { return layout.radius + (contains(marks.ringed, graph.nodes[k]) ? 6 : 1); }
  bool weights_written() const {
    return graph.edges.size() <= 30 &&
           std::any_of(graph.edges.begin(), graph.edges.end(), [](const Edge& e) { return e.weight.has_value(); });
  }
};

// An edge as drawn.
struct Drawn {
  Point p, q;
  std::size_t tail, head;
};

// Each edge between its nodes; two opposite one-way edges between the same
// nodes are drawn side by side, so that both arrows show.
std::vector<Drawn> drawn_edges(const Scene& s) {
  const std::vector<Edge>& edges = s.graph.edges;
  std::vector<Drawn> drawn;
  for (const Edge& e : edges) {
    const std::size_t a = s.graph.index_of(e.tail), b = s.graph.index_of(e.head);
    Point p = s.layout.positions[a], q = s.layout.positions[b];
    const bool opposite = s.graph.directed && std::any_of(edges.begin(), edges.end(), [&](const Edge& o) {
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
  return drawn;
}

// What labels must keep clear of: the note, the edges, the discs and rings.
Obstacles drawing_marks(const FigureContext& context, const Scene& s, const std::vector<Drawn>& drawn) {
  Obstacles marks;
  if (!context.note.empty()) marks.add(text_box(context.note, class_style("vqp-mt"), 96, 20, Anchor::kStart));
  for (const Drawn& d : drawn) marks.add(Segment{d.p.x, d.p.y, d.q.x, d.q.y});
  for (std::size_t k = 0; k < s.graph.nodes.size(); ++k)
    marks.add(Disc{s.layout.positions[k].x, s.layout.positions[k].y, s.clearance(k) + 1});
  return marks;
}

// The places a node's value may go, in the order they are tried: under it,
// around it, and out from the middle of the drawing or in towards it (first
// for many nodes on the ellipse, which leave room only there).
std::vector<Point> value_places(const Scene& s, std::size_t k, const std::string& text, const Point& middle) {
  const TextStyle style = class_style("vqp-vt");
  const double w = text_width(text, style), a = text_ascent(style), de = text_descent(style);
  const double x = s.layout.positions[k].x, y = s.layout.positions[k].y, c = s.clearance(k);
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
    places.push_back(Point{x, y + std::max(s.layout.radius + 15, c + a + 2)});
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
  if (s.graph.nodes.size() >= 17 && !s.at_coordinates) {
    radial();
    around();
  } else {
    around();
    radial();
  }
  return places;
}

// Where each node's value is written (the text's middle and baseline): the
// first free place, else the one that covers least; each placed value is a
// mark for the next.
std::vector<Point> place_node_values(const Scene& s, Obstacles& marks) {
  std::vector<Point> value_at;
  if (!s.marks.per_node) return value_at;
  const std::size_t n = s.graph.nodes.size();
  const TextStyle style = class_style("vqp-vt");
  Point middle{0, 0};
  for (const Point& p : s.layout.positions)
    middle = Point{middle.x + p.x / static_cast<double>(n), middle.y + p.y / static_cast<double>(n)};
  for (std::size_t k = 0; k < n; ++k) {
    const std::string& text = s.marks.per_node->second[k];
    const std::vector<Point> places = value_places(s, k, text, middle);
    const Point* chosen = &places[0];
    std::size_t fewest = SIZE_MAX;
    for (const Point& place : places) {
      const Box b = text_box(text, style, place.x, place.y, Anchor::kMiddle);
      if (!b.inside(kTextFrame)) continue;
      const std::size_t h = marks.hits(padded(b, 1));
      if (h < fewest) {
        fewest = h;
        chosen = &place;
        if (h == 0) break;
      }
    }
    value_at.push_back(*chosen);
    marks.add(text_box(text, style, chosen->x, chosen->y, Anchor::kMiddle));
  }
  return value_at;
}

// The arrowhead of a one-way edge, its tip 2 pixels short of the head's
// disc (shorter between close discs, down to 4 pixels); the line then ends
// at its base. Nothing for an undirected edge or one with no room.
std::optional<std::pair<std::string, Point>> arrowhead(const Scene& s, const Drawn& d) {
  const double r = s.layout.radius;
  const double length = std::hypot(d.q.x - d.p.x, d.q.y - d.p.y);
  const double room = length - 2 * r - 3;
  if (!s.graph.directed || d.tail == d.head || room < 4) return std::nullopt;
  const double head = std::min(room, 10.0), half = 0.45 * head;
  const double ux = (d.q.x - d.p.x) / length, uy = (d.q.y - d.p.y) / length;
  const Point tip{d.q.x - ux * (r + 2), d.q.y - uy * (r + 2)};
  const Point base{tip.x - ux * head, tip.y - uy * head};
  return std::pair{"<path class=\"vqp-d4\" d=\"M" + point_text(tip.x, tip.y) + " L" +
                       point_text(base.x - uy * half, base.y + ux * half) + " L" +
                       point_text(base.x + uy * half, base.y - ux * half) + " Z\"/>",
                   base};
}

// The edges with their weights beside them; the arrowheads are returned
// apart, to be drawn over the nodes' rings.
std::string draw_edges(const Scene& s, const std::vector<Drawn>& drawn, Obstacles& marks, std::string& arrows) {
  const TextStyle style = class_style("vqp-vt");
  std::string out;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    Point q = d.q;
    if (const auto head = arrowhead(s, d)) {
      arrows += head->first;
      q = head->second;
    }
    out += "<line class=\"vqp-k\" x1=\"" + fixed(d.p.x) + "\" y1=\"" + fixed(d.p.y) + "\" x2=\"" + fixed(q.x) +
           "\" y2=\"" + fixed(q.y) + "\"/>";
    const Edge& e = s.graph.edges[i];
    if (s.graph.edges.size() > 30 || !e.weight) continue;
    const std::string text = format_significant(*e.weight, 4);
    const Box b = place_beside(d.p, d.q, s.clearance(d.tail), s.clearance(d.head), text_width(text, style),
                               text_ascent(style), text_descent(style), marks);
    marks.add(b);
    const double baseline = (b.y0 + b.y1) / 2 + (text_ascent(style) - text_descent(style)) / 2;
    out += "<text class=\"vqp-vt\" x=\"" + fixed((b.x0 + b.x1) / 2) + "\" y=\"" + fixed(baseline) +
           "\" text-anchor=\"middle\">" + xml_escape(text) + "</text>";
  }
  return out;
}

// Each node's disc (filled where the answer names it) with its name inside
// and its value beside.
std::string draw_nodes(const Scene& s, const std::vector<Point>& value_at) {
  const double r = s.layout.radius, size = name_size(s.graph.nodes, r);
  std::string out;
  for (std::size_t k = 0; k < s.graph.nodes.size(); ++k) {
    const Point p = s.layout.positions[k];
    const bool is_filled = contains(s.marks.filled, s.graph.nodes[k]);
    out += std::string("<circle class=\"") + (is_filled ? "vqp-d" : "vqp-d4") + "\" cx=\"" + fixed(p.x) + "\" cy=\"" +
           fixed(p.y) + "\" r=\"" + fixed(r, 0) + "\"/>";
    const NodeLabel label = fit_in_disc(s.graph.nodes[k], size, r);
    out += "<text class=\"vqp-bt\" x=\"" + fixed(p.x) + "\" y=\"" + fixed(p.y + 0.38 * label.size) +
           "\" text-anchor=\"middle\" style=\"" + (label.size != 13 ? "font-size:" + fixed(label.size) + "px;" : "") +
           "fill:" + label_fill_on(is_filled ? "#e0306f" : "#8a8794") + "\">" + xml_escape(label.text) + "</text>";
    if (s.marks.per_node)
      out += "<text class=\"vqp-vt\" x=\"" + fixed(value_at[k].x) + "\" y=\"" + fixed(value_at[k].y) +
             "\" text-anchor=\"middle\">" + xml_escape(s.marks.per_node->second[k]) + "</text>";
  }
  return out;
}

// The note, the edges with their weights, the rings, the arrowheads, and the
// nodes with their names and values.
std::string network_body(const FigureContext& context, const Scene& s) {
  std::string body;
  draw_note(body, note_text(context));
  const std::vector<Drawn> drawn = drawn_edges(s);
  Obstacles marks = drawing_marks(context, s, drawn);
  const std::vector<Point> value_at = place_node_values(s, marks);
  std::string arrows;
  body += draw_edges(s, drawn, marks, arrows);
  for (std::size_t k = 0; k < s.graph.nodes.size(); ++k)
    if (contains(s.marks.ringed, s.graph.nodes[k]))
      body += "<circle class=\"vqp-k\" cx=\"" + fixed(s.layout.positions[k].x) + "\" cy=\"" +
              fixed(s.layout.positions[k].y) + "\" r=\"" + fixed(s.layout.radius + 5) + "\"/>";
  body += arrows;
  return body + draw_nodes(s, value_at);
}

std::string network_title(const Graph& g) {
  if (!g.from_input) return "The computed " + g.name + " as a graph";
  return "The network of " + g.name + " (" + std::to_string(g.nodes.size()) + " nodes, " +
         std::to_string(g.edges.size()) + " edges)";
}

std::string network_caption(const Scene& s) {
  std::string caption = "The " + std::to_string(s.graph.edges.size()) + " edges as given" +
                        (s.weights_written() ? " (weights written on them)" : "") + ", drawn " +
                        (s.at_coordinates ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!s.marks.filled.empty()) caption += " Filled: nodes named by the answer (" + join(s.marks.filled, ", ") + ").";
  if (!s.marks.ringed.empty()) caption += " Ringed: nodes named in the inputs (" + join(s.marks.ringed, ", ") + ").";
  if (s.marks.per_node) caption += " Under each node: its " + s.marks.per_node->first + ".";
  return caption;
}

}  // namespace

std::optional<FigureParts> network_figure(const FigureContext& context) {
  const std::optional<Graph> graph = read_graph(context);
  if (!graph) return std::nullopt;
  const std::optional<std::vector<Point>> data = node_coordinates(context, graph->nodes);
  const NodeLayout layout = place_nodes(data, graph->nodes.size());
  Marks marks;
  mark_from_answer(context, graph->nodes, marks);
  ring_from_inputs(context, *graph, marks);
  const Scene scene{*graph, layout, marks, data.has_value()};
  return FigureParts{network_title(*graph), network_body(context, scene), network_caption(scene)};
}

}  // namespace tarnek::figures
