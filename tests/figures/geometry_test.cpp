// Network drawings and points or vectors in the plane.
#include <gtest/gtest.h>

#include "figures/builders.h"
#include "figures/fixture_model.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_request;
using figures_test::texts;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

FigureContext graph(const std::string& edges, std::string source = "A", std::string target = "C",
                    std::string coords = "") {
  RequestInputs in = texts({{"edges", edges}, {"source", source}, {"target", target}});
  if (!coords.empty()) in.emplace_back("coords", RequestValue(coords));
  return fixture_request("graph", in).context;
}

TEST(NetworkDrawing, EdgesWeightsAndMarkedNodes) {
  const std::optional<FigureParts> f = network_figure(graph("A-B 4, B-C 1, A-C 7"));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The network of edges (3 nodes, 3 edges)");
  // The route [A, C] names two of three nodes; level has one number per node.
  EXPECT_EQ(f->caption,
            "The 3 edges as given (weights written on them), drawn with the nodes on a circle. Filled: nodes named "
            "by the answer (A, C). Ringed: nodes named in the inputs (A, C). Under each node: its level.");
  const std::string expected_start =
      "<text class=\"vqp-mt\" x=\"96\" y=\"20\">dist = 12;  level = [0.5, 1.5, 2.5]</text>"
      "<line class=\"vqp-k\" x1=\"300.0\" y1=\"56.0\" x2=\"418.0\" y2=\"219.5\"/>"
      "<text class=\"vqp-vt\" x=\"363.0\" y=\"133.8\" text-anchor=\"middle\">4</text>";
  EXPECT_TRUE(f->body.starts_with(expected_start)) << f->body.substr(0, 400);
  EXPECT_NE(f->body.find("<circle class=\"vqp-k\" cx=\"300.0\" cy=\"56.0\" r=\"18.0\"/>"
                         "<circle class=\"vqp-d\" cx=\"300.0\" cy=\"56.0\" r=\"13\"/>"
                         "<text class=\"vqp-bt\" x=\"300.0\" y=\"60.5\" text-anchor=\"middle\">A</text>"
                         "<text class=\"vqp-vt\" x=\"300.0\" y=\"84.0\" text-anchor=\"middle\">0.5</text>"),
            std::string::npos);
  EXPECT_NE(f->body.find("<circle class=\"vqp-d4\" cx=\"418.0\" cy=\"219.5\" r=\"13\"/>"), std::string::npos);
}

TEST(NetworkDrawing, CoordinatesLimitsAndNames) {
  const std::optional<FigureParts> placed = network_figure(graph("0-1, 1-2", "0", "2", "0 0; 4 0; 0 3"));
  ASSERT_TRUE(placed.has_value());
  EXPECT_NE(placed->caption.find("drawn at the given coordinates."), std::string::npos);
  const std::optional<FigureParts> off = network_figure(graph("0-1, 1-3", "0", "3", "0 0; 4 0; 0 3"));
  EXPECT_NE(off->caption.find("drawn with the nodes on a circle."), std::string::npos);

  const auto chain = [](int edges) {
    std::string text;
    for (int i = 0; i < edges; ++i)
      text += (i ? ", " : "") + std::string("n") + std::to_string(i % 30) + "-m" + std::to_string(i % 2);
    return text;
  };
  EXPECT_TRUE(network_figure(graph(chain(60), "n0", "m0")).has_value());
  EXPECT_FALSE(network_figure(graph(chain(61), "n0", "m0")).has_value());
  // 33 nodes are too many.
  std::string star;
  for (int i = 1; i <= 32; ++i) star += (i > 1 ? ", " : "") + std::string("hub-s") + std::to_string(i);
  EXPECT_FALSE(network_figure(graph(star, "hub", "s1")).has_value());

  // 17 nodes: radius 9, rings 14.0; long names shortened.
  std::string seventeen;
  for (int i = 1; i <= 16; ++i) seventeen += (i > 1 ? ", " : "") + std::string("Station-s") + std::to_string(i);
  const std::optional<FigureParts> small = network_figure(graph(seventeen, "Station", "s1"));
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(count(small->body, "r=\"9\""), 17u);
  EXPECT_EQ(count(small->body, "r=\"14.0\""), 2u);
  EXPECT_NE(small->body.find(">S...</text>"), std::string::npos);
  // Thirty-one weighted edges carry no weights.
  std::string weighted;
  for (int i = 0; i < 31; ++i) weighted += (i ? ", " : "") + std::string("n") + std::to_string(i % 16) + "-m 2";
  EXPECT_EQ(network_figure(graph(weighted, "n0", "m"))->caption.find("weights"), std::string::npos);
}

TEST(NetworkDrawing, EdgesFromTheAnswer) {
  FigureContext c;
  c.values = {NamedValue{"tree_edges", "", "", *parse_json(R"([["A", "B"], ["B", 3]])")},
              NamedValue{"best_node", "", "", JsonValue::string("B")},
              NamedValue{"nearest_node", "", "", JsonValue::string("B")}};
  const std::optional<FigureParts> f = network_figure(c);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed tree_edges as a graph");
  EXPECT_EQ(f->caption,
            "The 2 edges as given, drawn with the nodes on a circle. Filled: nodes named by the answer (B).");
  c.values[0].value = *parse_json(R"(["A-B", "B-C"])");
  EXPECT_FALSE(network_figure(c).has_value());
}

TEST(PlaneFigure, PointsGroupsStarsAndALine) {
  const auto points = [](std::string w, std::string b) {
    RequestInputs in = texts({{"X", "0 0; 1 1; 2 0; 3 1; 4 0"}, {"p", "2, 3"}});
    if (!w.empty()) in.emplace_back("w", RequestValue(w));
    if (!b.empty()) in.emplace_back("b", RequestValue(b));
    return plane_figure(fixture_request("points", in).context);
  };
  const std::optional<FigureParts> f = points("1, -1", "0.5");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The points of X in the plane");
  EXPECT_EQ(f->caption,
            "The 5 rows of X as points (first column across, second up), coloured by cluster. Star: p = (2, 3). "
            "Line: where w.x + b = 0.");
  EXPECT_EQ(count(f->body, "<circle class=\"vqp-d\" "), 2u);   // cluster a: x below the mean 2
  EXPECT_EQ(count(f->body, "<circle class=\"vqp-d2\" "), 3u);  // cluster b
  EXPECT_NE(f->body.find(">cluster a</text>"), std::string::npos);
  EXPECT_NE(f->body.find("<line class=\"vqp-c4\" stroke-dasharray=\"6 4\" "), std::string::npos);
  EXPECT_NE(f->body.find("<path class=\"vqp-m\" d=\"M"), std::string::npos);

  EXPECT_EQ(points("0, 0", "1")->caption.find("Line:"), std::string::npos);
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
  EXPECT_EQ(count(f->body, "<line class=\"vqp-c4\""), 2u);
  EXPECT_EQ(count(f->body, "<line class=\"vqp-c3\""), 1u);  // d, third drawn

  // A zero answer beside two input vectors: no answer vector left.
  EXPECT_FALSE(plane_figure(fixture_request("arrows", texts({{"u", "1, 0"}, {"v", "-1, 0"}})).context).has_value());
  // An edge-list input rules the figure out.
  FigureContext c = fixture_request("graph", texts({{"edges", "A-B"}, {"source", "A"}, {"target", "B"}})).context;
  c.values.push_back(NamedValue{"d", "", "", *parse_json("[1, 1]")});
  c.values.push_back(NamedValue{"e", "", "", *parse_json("[1, 2]")});
  EXPECT_FALSE(plane_figure(c).has_value());
}

TEST(PlaneFigure, VectorsGolden) {
  auto r = fixture_request("arrows", texts({{"u", "1, 0"}, {"v", "0, 1"}}));
  r.context.note.clear();
  const std::string body = plane_figure(r.context)->body;
  // Tips and origin fitted at one scale: x -0.511 .. 1.511, y -0.08 .. 1.08.
  EXPECT_TRUE(
      body.starts_with("<line class=\"vqp-g\" x1=\"98.3\" y1=\"44\" x2=\"98.3\" y2=\"278\"/>"
                       "<text class=\"vqp-t\" x=\"98.3\" y=\"298\" text-anchor=\"middle\">-0.5</text>"));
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
  EXPECT_TRUE(body.ends_with(arrows)) << body;
}

}  // namespace
}  // namespace tarnek::figures
