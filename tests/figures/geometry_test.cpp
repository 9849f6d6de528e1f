// Network drawings and points or vectors in the plane.
#include <gtest/gtest.h>

#include <regex>

#include "figures/builders.h"
#include "figures/colour.h"
#include "figures/fixture_model.h"
#include "figures/svg_layout.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_request;
using figures_test::texts;

// Matches may overlap, since the search resumes one character past the last hit: "aa" in "aaa"
// counts 2. The patterns below begin with a tag or an attribute, so for them this equals the
// number of elements found.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Runs the "graph" fixture and keeps only the context of the resulting request. The defaults name
// A and C, so a test that passes only edges must have nodes of those names if it expects ringed
// inputs.
FigureContext graph(const std::string& edges, std::string source = "A", std::string target = "C",
                    std::string coords = "") {
  RequestInputs in = texts({{"edges", edges}, {"source", source}, {"target", target}});
  // An empty string means that the request has no coords input at all, not a blank one. Source and
  // target differ: they are passed on even when empty.
  if (!coords.empty()) in.emplace_back("coords", RequestValue(coords));
  return fixture_request("graph", in).context;
}

TEST(NetworkDrawing, EdgesWeightsAndMarkedNodes) {
  // Nodes take their places in order of first appearance, clockwise from the top. The expected
  // points fit an ellipse centred on (300, 165) with radii 136.25 and 109: A at its top is (300,
  // 56), and B, a third of a turn on, is (300 + 136.25 * 0.866, 165 + 109 / 2) = (418, 219.5).
  const std::optional<FigureParts> f = network_figure(graph("A-B 4, B-C 1, A-C 7"));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The network of edges (3 nodes, 3 edges)");
  // The route [A, C] names two of three nodes; level has one number per node.
  EXPECT_EQ(f->caption,
            "The 3 edges as given (weights written on them), drawn with the nodes on a circle. Filled: nodes named "
            "by the answer (A, C). Ringed: nodes named in the inputs (A, C). Under each node: its level.");
  // Weights beside the middle of their edge, clear of the line.
  const std::string expected_start =
      "<text class=\"vqp-mt\" x=\"96\" y=\"20\">dist = 12;  level = [0.5, 1.5, 2.5]</text>"
      "<line class=\"vqp-k\" x1=\"300.0\" y1=\"56.0\" x2=\"418.0\" y2=\"219.5\"/>"
      "<text class=\"vqp-vt\" x=\"368.9\" y=\"137.1\" text-anchor=\"middle\">4</text>";
  // Anchoring the check at the start of the body fixes the drawing order as well as the numbers:
  // the note line, then the first edge, then its weight. The middle of A-B is (359, 137.75), so
  // the weight sits about ten pixels to the right of it.
  EXPECT_TRUE(f->body.starts_with(expected_start)) << f->body;
  // Rings, then each node: names in black on their discs, centred on them;
  // A's value goes beside A, since both of A's edges leave it downwards.
  EXPECT_NE(f->body.find("<circle class=\"vqp-k\" cx=\"300.0\" cy=\"56.0\" r=\"18.0\"/>"
                         "<circle class=\"vqp-k\" cx=\"182.0\" cy=\"219.5\" r=\"18.0\"/>"
                         "<circle class=\"vqp-d\" cx=\"300.0\" cy=\"56.0\" r=\"13\"/>"
                         "<text class=\"vqp-bt\" x=\"300.0\" y=\"60.9\" text-anchor=\"middle\" "
                         "style=\"fill:#000000\">A</text>"
                         "<text class=\"vqp-vt\" x=\"332.7\" y=\"59.4\" text-anchor=\"middle\">0.5</text>"),
            std::string::npos)
      << f->body;
  // B is in neither the route nor the inputs, so its disc has the class vqp-d4, where A, named by
  // the answer, has vqp-d.
  EXPECT_NE(f->body.find("<circle class=\"vqp-d4\" cx=\"418.0\" cy=\"219.5\" r=\"13\"/>"), std::string::npos);
  // An undirected graph has no arrowheads.
  EXPECT_EQ(f->body.find("<path"), std::string::npos);
}

TEST(NetworkDrawing, CoordinatesLimitsAndNames) {
  // Node names serve as row numbers into coords, counted from 0: nodes 0, 1 and 2 find the rows
  // (0, 0), (4, 0) and (0, 3).
  const std::optional<FigureParts> placed = network_figure(graph("0-1, 1-2", "0", "2", "0 0; 4 0; 0 3"));
  ASSERT_TRUE(placed.has_value());
  EXPECT_NE(placed->caption.find("drawn at the given coordinates."), std::string::npos);
  // There are again three nodes and three rows, but node 3 would need a fourth row. One node
  // without a row sends the whole drawing back to the circle, so matching counts alone do not make
  // the coordinates usable.
  const std::optional<FigureParts> off = network_figure(graph("0-1, 1-3", "0", "3", "0 0; 4 0; 0 3"));
  EXPECT_NE(off->caption.find("drawn with the nodes on a circle."), std::string::npos);

  // Builds edges between thirty n nodes and two m nodes, 32 nodes in all once i has run through 0
  // to 29. Since 30 is even, i and i + 30 give the same pair, so chain(60) lists 30 distinct edges
  // twice.
  const auto chain = [](int edges) {
    std::string text;
    for (int i = 0; i < edges; ++i)
      text += (i ? ", " : "") + std::string("n") + std::to_string(i % 30) + "-m" + std::to_string(i % 2);
    return text;
  };
  // Both limits are met exactly here: 32 nodes and 60 listed edges. The 61st entry is n0-m0 once
  // more, which adds no node and no new pair, so the refusal below shows that repeated edges count
  // towards the limit.
  EXPECT_TRUE(network_figure(graph(chain(60), "n0", "m0")).has_value());
  EXPECT_FALSE(network_figure(graph(chain(61), "n0", "m0")).has_value());
  // 33 nodes are too many.
  std::string star;
  // The hub and its 32 leaves make 33 nodes. With only 32 edges, well under the 60 accepted above,
  // the number of nodes is the sole reason for refusing this graph.
  for (int i = 1; i <= 32; ++i) star += (i > 1 ? ", " : "") + std::string("hub-s") + std::to_string(i);
  EXPECT_FALSE(network_figure(graph(star, "hub", "s1")).has_value());

  // 17 nodes spread along a wider ellipse: discs of 13 with rings of 18; a
  // long name is shortened to what its disc holds.
  std::string seventeen;
  // The hub "Station" and s1 to s16 make the 17 nodes, and the hub's name is the long one that has
  // to be cut.
  for (int i = 1; i <= 16; ++i) seventeen += (i > 1 ? ", " : "") + std::string("Station-s") + std::to_string(i);
  const std::optional<FigureParts> small = network_figure(graph(seventeen, "Station", "s1"));
  ASSERT_TRUE(small.has_value());
  // Disc radii are written without decimals and ring radii with one, so the two patterns cannot
  // match each other's circles. The two rings belong to the source "Station" and the target "s1".
  EXPECT_EQ(count(small->body, "r=\"13\""), 17u);
  EXPECT_EQ(count(small->body, "r=\"18.0\""), 2u);
  EXPECT_NE(small->body.find(">St…</text>"), std::string::npos) << small->body;
  // Thirty-one weighted edges carry no weights.
  std::string weighted;
  // From i = 16 on the pairs repeat, so the 31 entries cover 16 distinct edges over 17 nodes. Only
  // the caption is checked: the remark about weights written on the edges, present in the first
  // test, has to be gone.
  for (int i = 0; i < 31; ++i) weighted += (i ? ", " : "") + std::string("n") + std::to_string(i % 16) + "-m 2";
  EXPECT_EQ(network_figure(graph(weighted, "n0", "m"))->caption.find("weights"), std::string::npos);
}

// A graph of the fixture with its edges input declared by `label`, and a
// boolean input "directed" when `directed` is given.
FigureContext declared_graph(const std::string& edges, const std::string& label,
                             std::optional<std::string> directed = std::nullopt, std::string coords = "") {
  // Source and target are left empty so that the inputs name no node. Tests built on this helper
  // therefore get no rings from those two inputs.
  FigureContext c = graph(edges, "", "", std::move(coords));
  // Relies on the fixture declaring its edges input first. If that order changed, the label would
  // land on another input and the cases about direction would test nothing.
  c.inputs_spec[0].label = label;
  // The input is added in two places, as a declaration in inputs_spec and as a value in
  // request_inputs, so that the context looks like one whose model really has such an input. The
  // value goes in as typed, which lets a case pass " True " with its spaces.
  if (directed) {
    InputSpec spec;
    spec.name = "directed";
    spec.type = "boolean";
    spec.choices = {"true", "false"};
    c.inputs_spec.push_back(spec);
    c.request_inputs.emplace_back("directed", RequestValue(*directed));
  }
  return c;
}

// n nodes in a ring, named by `prefix` and two digits ("S00", "S01", ...).
std::string ring_of(int n, const std::string& prefix) {
  // Padding to two digits keeps the names equally long, three characters with a one-letter prefix,
  // for i up to 99.
  const auto name = [&](int i) { return prefix + (i < 10 ? "0" : "") + std::to_string(i); };
  std::string text;
  // The modulus closes the ring: for n = 17 the last entry is "S16-S00 17". Weights run from 1 to
  // n, so labels of one and two digits both occur.
  for (int i = 0; i < n; ++i) text += (i ? ", " : "") + name(i) + "-" + name((i + 1) % n) + " " + std::to_string(i + 1);
  return text;
}

// Draws several awkward graphs, reads the shapes back from the SVG text and checks them pairwise.
// Nothing here depends on exact positions, so the layout may change freely as long as its parts
// stay apart.
TEST(NetworkDrawing, LabelsKeepClearOfEachOtherOfNodesAndOfLines) {
  const struct {
    const char* what;
    FigureContext context;
  } cases[] = {
      // Two diagonals crossing at the middle: S-B 5 and A-T 5.
      {"crossing diagonals", declared_graph("S-A 10, S-B 5, A-B 15, A-T 5, B-T 10", "directed arcs 'S-A 10, ...'")},
      {"shortest path", declared_graph("A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "weighted edges", "false")},
      {"every pair of five",
       declared_graph("A-B 1, A-C 2, A-D 3, A-E 4, B-C 5, B-D 6, B-E 7, C-D 8, C-E 9, D-E 10", "weighted edges")},
      {"both ways", declared_graph("A-B 3, B-A 4, B-C 5, C-B 6", "directed arcs")},
      {"seventeen three-letter names", declared_graph(ring_of(17, "S"), "weighted edges")},
      {"thirty-two nodes", declared_graph(ring_of(32, "N"), "directed arcs")},
      {"close coordinates", declared_graph("0-1 7, 1-2 8, 2-0 9", "weighted edges", std::nullopt, "0 0; 1 0; 0.5 0.8")},
  };
  for (const auto& c : cases) {
    const std::optional<FigureParts> f = network_figure(c.context);
    // A failed ASSERT leaves the whole test, not just this case, because the following lines
    // dereference f. The cases after it are then not run, while the EXPECT checks below let the
    // loop go on.
    ASSERT_TRUE(f.has_value()) << c.what;
    const figures_test::SvgLayout layout = figures_test::svg_layout(f->body);
    std::vector<figures_test::SvgCircle> discs, rings;
    // Rings have the class vqp-k and share their centre with a disc. They must be kept out of the
    // list of discs, or the overlap check below would fail for a node and its own ring.
    for (const auto& circle : layout.circles) (circle.cls == "vqp-k" ? rings : discs).push_back(circle);
    for (const auto& t : layout.texts) EXPECT_TRUE(t.box.inside(kTextFrame)) << c.what << ": " << t.text;
    // Starting j at i + 1 compares each pair once and never a disc with itself. Discs that just
    // touch, with centres exactly two radii apart, still pass.
    for (std::size_t i = 0; i < discs.size(); ++i)
      for (std::size_t j = i + 1; j < discs.size(); ++j)
        EXPECT_GE(std::hypot(discs[i].cx - discs[j].cx, discs[i].cy - discs[j].cy), discs[i].r + discs[j].r)
            << c.what << ": two discs overlap";
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
      const auto& t = layout.texts[i];
      for (std::size_t j = i + 1; j < layout.texts.size(); ++j)
        EXPECT_FALSE(t.box.overlaps(layout.texts[j].box))
            << c.what << ": '" << t.text << "' on '" << layout.texts[j].text << "'";
      // Names are the one kind of text that has to lie on a disc, so they get their own check and
      // skip the clearance checks further down.
      if (t.cls == "vqp-bt") {
        // A name lies within its own disc (the ink of its letters: no descender below the
        // baseline here).
        const figures::Box ink{t.box.x0, t.box.y0 + 0.05 * (t.box.y1 - t.box.y0), t.box.x1,
                               t.box.y1 - 0.24 / 1.01 * (t.box.y1 - t.box.y0)};
        // The box was trimmed to the letters first. Of a text box, 0.24 / 1.01 lies below the
        // baseline (2.4 of 10.1 pixels at size 10), so taking that share off leaves the baseline
        // as the lower edge. The centre of what remains is used to find the disc.
        const double cx = (ink.x0 + ink.x1) / 2, cy = (ink.y0 + ink.y1) / 2;
        // The SVG does not link a name to its node, so the disc whose centre is nearest counts as
        // its own. A name pushed off its disc is still matched to some disc and then fails on its
        // corners.
        const auto own = std::min_element(discs.begin(), discs.end(), [&](const auto& a, const auto& b) {
          return std::hypot(a.cx - cx, a.cy - cy) < std::hypot(b.cx - cx, b.cy - cy);
        });
        // Four corners are enough: a disc is convex, so a rectangle whose corners lie inside it
        // lies inside as a whole.
        for (const double x : {ink.x0, ink.x1})
          for (const double y : {ink.y0, ink.y1})
            EXPECT_LE(std::hypot(x - own->cx, y - own->cy), own->r) << c.what << ": '" << t.text << "' spills";
        continue;
      }
      // Weights and per-node values meet no line, disc or ring.
      for (const auto& s : layout.segments)
        EXPECT_FALSE(figures_test::segment_crosses(s, t.box)) << c.what << ": '" << t.text << "' on a line";
      for (const auto& d : discs) EXPECT_FALSE(figures_test::disc_meets(d, t.box)) << c.what << ": '" << t.text << "'";
      for (const auto& r : rings) EXPECT_FALSE(figures_test::disc_meets(r, t.box)) << c.what << ": '" << t.text << "'";
    }
  }
}

// The label of the edges input decides whether arrows are drawn, unless the request has a
// "directed" input of its own. The same five edges are used throughout, so the number of
// arrowheads is either 5 or 0.
TEST(NetworkDrawing, DirectedEdgesGetArrowheadsClearOfTheHead) {
  const std::string edges = "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10";
  // The "undirected" label also contains the letters "directed", so a plain search for that word
  // would wrongly give arrows. The precedence label has neither "directed" nor "arcs" and still
  // has to give them.
  const struct {
    const char* label;
    std::optional<std::string> directed;
    bool arrows;
  } cases[] = {
      {"directed arcs with capacities 'S-A 10, A-T 5, ...'", std::nullopt, true},
      {"directed weighted edges 'A-B 4, B-C -2, ...' (weights may be negative)", std::nullopt, true},
      {"precedence pairs 'A-B' (A before B)", std::nullopt, true},
      {"undirected weighted edges 'A-B 6, B-C 5, ...'", std::nullopt, false},
      {"weighted edges 'A-B 4, A-C 2, ...' (weights >= 0)", std::nullopt, false},
      // The request's own "directed" input decides over the declaration.
      {"weighted edges", "true", true},
      {"weighted edges", " True ", true},
      {"weighted edges", "false", false},
      {"directed arcs", "false", false},
  };
  for (const auto& c : cases) {
    const std::optional<FigureParts> f = network_figure(declared_graph(edges, c.label, c.directed));
    ASSERT_TRUE(f.has_value()) << c.label;
    const figures_test::SvgLayout layout = figures_test::svg_layout(f->body);
    // Each arrowhead is a closed triangle whose tip is the first point.
    std::vector<std::pair<double, double>> tips;
    // Matches the opening of an arrowhead up to and including the M of its path data, which is 25
    // characters long. The offset in the sscanf call below must change along with this pattern.
    for (std::size_t at = f->body.find("<path class=\"vqp-d4\" d=\"M"); at != std::string::npos;
         at = f->body.find("<path class=\"vqp-d4\" d=\"M", at + 1)) {
      double x = 0, y = 0;
      // Skipping the 25 matched characters lands on the first coordinate pair, the tip. If the
      // numbers did not parse, the tip would stay at (0, 0), far from the discs, and the distance
      // check would report it.
      std::sscanf(f->body.c_str() + at + 25, "%lf,%lf", &x, &y);
      tips.emplace_back(x, y);
    }
    EXPECT_EQ(tips.size(), c.arrows ? 5u : 0u) << c.label;
    // Every tip stops just short of a disc (or its ring), never inside one.
    for (const auto& [x, y] : tips) {
      double nearest_gap = 1e9;
      for (const auto& circle : layout.circles) {
        // The gap is measured from the rim, so it is negative inside a circle. For a disc of
        // radius 13, a tip 15 pixels from the centre has a gap of 2 and passes both bounds, 0.5
        // and 4.
        const double gap = std::hypot(x - circle.cx, y - circle.cy) - circle.r;
        EXPECT_GE(gap, 0.5) << c.label << ": a tip inside a disc";
        nearest_gap = std::min(nearest_gap, gap);
      }
      EXPECT_LE(nearest_gap, 4.0) << c.label << ": a tip far from its head";
    }
  }
}

TEST(NetworkDrawing, NodeNamesReadOnTheirDiscsInBothThemes) {
  FigureContext c = declared_graph("A-B 1, B-C 2", "weighted edges");
  // Makes the answer name B, so that the drawing holds a filled disc as well as plain ones.
  c.values.push_back(NamedValue{"best_node", "", "", JsonValue::string("B")});
  const std::string body = network_figure(c)->body;
  // Filled (pink) and plain (grey) discs, each with its name's colour.
  const std::regex pair(R"re(<circle class="(vqp-d4?)"[^>]*/><text class="vqp-bt"[^>]*style="fill:(#[0-9a-f]{6})")re");
  // Relies on each disc being directly followed by its name in the body, which is how the
  // expression pairs a disc's class with a text colour.
  std::size_t seen = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it, ++seen) {
    // The class only names a colour, so the light-theme values are repeated here and have to agree
    // with the figures' style sheet. The function themed then turns both colours into what the
    // dark theme shows.
    const Rgb disc = *parse_colour((*it)[1] == "vqp-d" ? "#e0306f" : "#8a8794");
    const Rgb text = *parse_colour((*it)[2].str());
    for (const bool dark : {false, true})
      EXPECT_GE(contrast_ratio(themed(text, dark), themed(disc, dark)), 4.5) << (*it)[1] << " dark " << dark;
  }
  // Without this count the test would pass on a body where the expression matches nothing, as the
  // loop would not run at all.
  EXPECT_EQ(seen, 3u);
}

TEST(NetworkDrawing, EdgesFromTheAnswer) {
  // The context has no inputs, so the edges can only come from the answer. The last node is the
  // number 3, which shows that names and numbers may be mixed in a pair, and B, named by two
  // values, appears once in the caption.
  FigureContext c;
  c.values = {NamedValue{"tree_edges", "", "", *parse_json(R"([["A", "B"], ["B", 3]])")},
              NamedValue{"best_node", "", "", JsonValue::string("B")},
              NamedValue{"nearest_node", "", "", JsonValue::string("B")}};
  const std::optional<FigureParts> f = network_figure(c);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed tree_edges as a graph");
  EXPECT_EQ(f->caption,
            "The 2 edges as given, drawn with the nodes on a circle. Filled: nodes named by the answer (B).");
  // Edges in the answer must be pairs. The text form "A-B", which the edges input accepts, is not
  // read here, so no figure is left.
  c.values[0].value = *parse_json(R"(["A-B", "B-C"])");
  EXPECT_FALSE(network_figure(c).has_value());
}

TEST(PlaneFigure, PointsGroupsStarsAndALine) {
  // X and p are fixed while w and b vary. An empty argument leaves that input out of the request
  // instead of sending a blank one.
  const auto points = [](std::string w, std::string b) {
    RequestInputs in = texts({{"X", "0 0; 1 1; 2 0; 3 1; 4 0"}, {"p", "2, 3"}});
    if (!w.empty()) in.emplace_back("w", RequestValue(w));
    if (!b.empty()) in.emplace_back("b", RequestValue(b));
    return plane_figure(fixture_request("points", in).context);
  };
  // With w = (1, -1) and b = 0.5 the line is x - y + 0.5 = 0, which passes through (0, 0.5) and
  // (1, 1.5) and so crosses the area of the points.
  const std::optional<FigureParts> f = points("1, -1", "0.5");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The points of X in the plane");
  EXPECT_EQ(f->caption,
            "The 5 rows of X as points (first column across, second up), coloured by cluster. Star: p = (2, 3). "
            "Line: where w.x + b = 0.");
  // The closing quote belongs to the pattern: without it, vqp-d would also match the circles of
  // class vqp-d2 and give 5.
  EXPECT_EQ(count(f->body, "<circle class=\"vqp-d\" "), 2u);   // cluster a: x below the mean 2
  EXPECT_EQ(count(f->body, "<circle class=\"vqp-d2\" "), 3u);  // cluster b
  EXPECT_NE(f->body.find(">cluster a</text>"), std::string::npos);
  EXPECT_NE(f->body.find("<line class=\"vqp-c4\" stroke-dasharray=\"6 4\" "), std::string::npos);
  EXPECT_NE(f->body.find("<path class=\"vqp-m\" d=\"M"), std::string::npos);

  // A zero w describes no line, since 0 + 1 = 0 holds nowhere. The figure itself is still drawn,
  // only without the line and its sentence in the caption.
  EXPECT_EQ(points("0, 0", "1")->caption.find("Line:"), std::string::npos);
  // An offset that is not a number costs the line but not the figure.
  EXPECT_EQ(points("1, -1", "x+1")->caption.find("Line:"), std::string::npos);
  // Two rows are no points matrix.
  EXPECT_FALSE(plane_figure(fixture_request("points", texts({{"X", "0 0; 1 1"}})).context).has_value());
}

TEST(PlaneFigure, VectorsFromTheOrigin) {
  const std::optional<FigureParts> f =
      plane_figure(fixture_request("arrows", texts({{"u", "1, 0"}, {"v", "0, 1"}})).context);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The vectors in the plane");
  EXPECT_EQ(f->caption, "Each vector drawn from the origin: u = (1, 0), v = (0, 1), d = (1, 1) (answers drawn bold).");
  // The two inputs u and v share one class, and the answer d has another, which is how it is set
  // apart from them.
  EXPECT_EQ(count(f->body, "<line class=\"vqp-c4\""), 2u);
  EXPECT_EQ(count(f->body, "<line class=\"vqp-c3\""), 1u);  // d, third drawn

  // A zero answer beside two input vectors: no answer vector left.
  EXPECT_FALSE(plane_figure(fixture_request("arrows", texts({{"u", "1, 0"}, {"v", "-1, 0"}})).context).has_value());
  // An edge-list input rules the figure out.
  FigureContext c = fixture_request("graph", texts({{"edges", "A-B"}, {"source", "A"}, {"target", "B"}})).context;
  // Two answer vectors are added so that there would be something to draw. The refusal then comes
  // from the edges input and not from a lack of vectors.
  c.values.push_back(NamedValue{"d", "", "", *parse_json("[1, 1]")});
  c.values.push_back(NamedValue{"e", "", "", *parse_json("[1, 2]")});
  EXPECT_FALSE(plane_figure(c).has_value());
}

TEST(PlaneFigure, VectorsGolden) {
  auto r = fixture_request("arrows", texts({{"u", "1, 0"}, {"v", "0, 1"}}));
  // The note would otherwise be written into the drawing, and the body could not be compared from
  // its first grid line on.
  r.context.note.clear();
  const std::string body = plane_figure(r.context)->body;
  // Tips and origin fitted at one scale: x -0.511 .. 1.511, y -0.08 .. 1.08.
  EXPECT_TRUE(
      body.starts_with("<line class=\"vqp-g\" x1=\"98.3\" y1=\"44\" x2=\"98.3\" y2=\"278\"/>"
                       "<text class=\"vqp-t\" x=\"98.3\" y=\"298\" text-anchor=\"middle\">-0.5</text>"));
  // The plot area is 408 by 234 pixels. The y range of 1.16 sets the scale, 234 / 1.16 = 201.7
  // pixels per unit, and x takes the same scale, 408 / 201.7 = 2.022 units centred on 0.5. The
  // origin falls at x = 96 + 0.511 * 201.7 = 199.1, and labels sit 7 pixels right of and above
  // their tip.
  const std::string arrows =
      "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">First entry</text>"
      "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">Second entry</text>"
      "<line class=\"vqp-c4\" x1=\"199.1\" y1=\"261.9\" x2=\"400.9\" y2=\"261.9\"/>"
      "<circle class=\"vqp-d4\" cx=\"400.9\" cy=\"261.9\" r=\"4.5\"/>"
      "<text class=\"vqp-bt\" x=\"407.9\" y=\"254.9\">u (1, 0)</text>"
      "<line class=\"vqp-c4\" x1=\"199.1\" y1=\"261.9\" x2=\"199.1\" y2=\"60.1\"/>"
      "<circle class=\"vqp-d4\" cx=\"199.1\" cy=\"60.1\" r=\"4.5\"/>"
      "<text class=\"vqp-bt\" x=\"206.1\" y=\"53.1\">v (0, 1)</text>"
      "<line class=\"vqp-c3\" x1=\"199.1\" y1=\"261.9\" x2=\"400.9\" y2=\"60.1\"/>"
      "<circle class=\"vqp-d3\" cx=\"400.9\" cy=\"60.1\" r=\"4.5\"/>"
      "<text class=\"vqp-bt\" x=\"407.9\" y=\"53.1\">d (1, 1)</text>";
  // Comparing the end of the body fixes that the vectors are drawn after the grid, and in the
  // order u, v, d.
  EXPECT_TRUE(body.ends_with(arrows)) << body;
}

}  // namespace
}  // namespace tarnek::figures
