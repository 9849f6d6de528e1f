// What a value stands for in a figure: the role its output declares in the
// pack, else the guess from its shape. Identifiers are never drawn as
// amounts, only values per node go under the nodes, and a capability that
// says which of its values are points has nothing else drawn as one.
#include "figures/roles.h"

#include <gtest/gtest.h>

#include "figures/builders.h"
#include "figures/fixture_model.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_model;
using figures_test::fixture_request;
using figures_test::texts;
using Each = OutputRole::Each;

NamedValue value_of(const std::string& name, const char* json, OutputRole role = {}) {
  return NamedValue{name, "", "", *parse_json(json), role};
}

std::vector<std::string> kinds_of(const std::vector<Figure>& figures) {
  std::vector<std::string> kinds;
  for (const Figure& f : figures) kinds.push_back(f.kind);
  return kinds;
}

TEST(FigureRoles, IdentifiersAreNeverDrawnAsAmounts) {
  // The same answer with and without roles: a best alternative and an order
  // that name alternatives, beside a count and scores that are amounts. Only
  // the best alternative changes as v moves.
  const RequestInputs inputs = texts({{"v", "3"}});
  const auto built = [&](const char* key) {
    return build_figures(fixture_model(), key, inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                         [] { return FigureTime{}; });
  };
  const auto context = [&](const char* key) { return fixture_request(key, inputs).context; };

  // Declared: the series is the count; no knob moves an amount, so no range
  // plot; the entries drawn are the scores.
  EXPECT_EQ(context("ranking").series, (std::vector<SeriesRef>{{"count", std::nullopt}}));
  const std::vector<Figure> declared = built("ranking");
  EXPECT_EQ(kinds_of(declared), (std::vector<std::string>{"vector_series"}));
  ASSERT_FALSE(declared.empty());
  EXPECT_TRUE(declared[0].caption.starts_with("Every entry of scores as computed")) << declared[0].caption;
  for (const Figure& f : declared)
    for (const char* name : {"best", "order"}) {
      EXPECT_EQ(f.title.find(name), std::string::npos) << f.title;
      EXPECT_EQ(f.caption.find(" " + std::string(name) + " "), std::string::npos) << f.caption;
    }

  // Without roles the shapes decide, as before: the best alternative is
  // plotted as a line and the order drawn as bars.
  EXPECT_EQ(context("ranking_plain").series, (std::vector<SeriesRef>{{"best", std::nullopt}}));
  const std::vector<Figure> guessed = built("ranking_plain");
  ASSERT_GE(guessed.size(), 2u);
  EXPECT_EQ(guessed[0].kind, "range_plot");
  EXPECT_TRUE(guessed[0].title.starts_with("Best alternative, 1-based as")) << guessed[0].title;
  EXPECT_EQ(guessed[1].kind, "vector_series");
  EXPECT_TRUE(guessed[1].caption.starts_with("Every entry of order as computed")) << guessed[1].caption;
}

TEST(FigureRoles, AValueThatStandsInForAnOutputTakesItsRole) {
  Procedure p;
  for (const auto& [symbol, role] : {std::pair<const char*, OutputRole>{"assignment", {true, false, Each::kNone}},
                                     {"x", {false, true, Each::kNone}},
                                     {"cost", {}}}) {
    ProcOutput out;
    out.symbol = symbol;
    out.role = role;
    p.outputs.push_back(std::move(out));
  }
  const struct {
    const char* symbol;
    OutputRole role;
  } cases[] = {
      {"assignment", {true, false, Each::kNone}},
      {"assignment_example", {true, false, Each::kNone}},
      {"x_one_optimal", {false, true, Each::kNone}},
      {"x_example", {false, true, Each::kNone}},
      {"dual_one_optimal", {}},
      {"_example", {}},
      {"cost_example", {}},
      {"assignments", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(answer_role(p, c.symbol), c.role) << c.symbol;
}

TEST(FigureRoles, IdentifierValuesAreNeitherBarsNorShadedCells) {
  FigureContext c;
  c.values = {value_of("makespan", "7"), value_of("machine", "2", {true, false, Each::kNone}),
              value_of("pairs", "[[1, 2], [2, 1]]", {true, false, Each::kNone}), value_of("flows", "[[0, 3], [4, 0]]")};
  const std::optional<FigureParts> side = side_by_side_figure(c, 1);
  ASSERT_TRUE(side.has_value());
  EXPECT_EQ(side->caption.find("machine"), std::string::npos) << side->caption;
  const std::optional<FigureParts> grid = matrix_value_figure(c);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->caption, "Each cell is one entry of flows for your inputs (row by row; shade by size and sign).");
  c.values.pop_back();
  EXPECT_FALSE(matrix_value_figure(c).has_value());
}

TEST(FigureRoles, WhatIsWrittenUnderTheNodes) {
  const std::vector<std::string> nodes = {"B", "C", "a", "D"};
  const std::vector<std::string> numbered = {"2", "3", "1"};
  const struct {
    const char* what;
    std::vector<std::string> nodes;
    NamedValue value;
    std::optional<std::vector<std::string>> texts;
  } cases[] = {
      {"per node, in the drawing's order", nodes, value_of("colour", "[1, 2, 1, 3]", {true, false, Each::kNode}),
       std::vector<std::string>{"1", "2", "1", "3"}},
      {"per node, but one short", nodes, value_of("colour", "[1, 2, 1]", {false, false, Each::kNode}), std::nullopt},
      {"per arc, as many arcs as nodes", nodes, value_of("flow", "[10, 5, 5, 10]", {false, false, Each::kArc}),
       std::nullopt},
      {"per activity, matched by letter whatever the case", nodes,
       value_of("slack", "[1, 2, 3, 4.5]", {false, false, Each::kActivity}),
       std::vector<std::string>{"2", "3", "1", "4.5"}},
      {"per activity, more activities than nodes",
       {"C", "A"},
       value_of("slack", "[1, 2, 3, 4]", {false, false, Each::kActivity}),
       std::vector<std::string>{"3", "1"}},
      {"per activity, matched by number", numbered, value_of("start", "[0, 4, 9]", {false, false, Each::kActivity}),
       std::vector<std::string>{"4", "9", "0"}},
      {"per activity, a node no activity is named by",
       {"A", "B1"},
       value_of("slack", "[1, 2]", {false, false, Each::kActivity}),
       std::nullopt},
      {"per activity, a node past the last activity",
       {"A", "E"},
       value_of("slack", "[1, 2]", {false, false, Each::kActivity}),
       std::nullopt},
      {"identifiers alone, one per node", nodes, value_of("order", "[4, 1, 2, 3]", {true, false, Each::kNone}),
       std::nullopt},
      {"no role: one number per node", nodes, value_of("level", "[0.5, 1.5, 2.5, 3.5]"),
       std::vector<std::string>{"0.5", "1.5", "2.5", "3.5"}},
      {"no role: the numbers are the node names", numbered, value_of("route", "[1, 2, 3]"), std::nullopt},
      {"no role: one number per arc that happens to match", numbered, value_of("flow", "[5, 5, 10]"),
       std::vector<std::string>{"5", "5", "10"}},
      {"no role: not numbers", nodes, value_of("names", R"(["x", "y", "z", "w"])"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(per_node_texts(c.value, c.nodes), c.texts) << c.what;
}

TEST(FigureRoles, ArcFlowsStayOffTheNodes) {
  // As many arcs as nodes: the flows fit the nodes by count alone.
  RequestInputs in = texts({{"edges", "S-A 10, A-B 5, B-T 5, T-S 10"}, {"source", "S"}, {"target", "T"}});
  FigureContext c = fixture_request("graph", in).context;
  c.values = {value_of("max_flow", "15"), value_of("edge_flows", "[10, 5, 5, 10]")};
  const std::optional<FigureParts> guessed = network_figure(c);
  ASSERT_TRUE(guessed.has_value());
  EXPECT_NE(guessed->caption.find("Under each node: its edge_flows."), std::string::npos) << guessed->caption;
  c.values[1].role.each = Each::kArc;
  const std::optional<FigureParts> declared = network_figure(c);
  ASSERT_TRUE(declared.has_value());
  EXPECT_EQ(declared->caption.find("Under each node"), std::string::npos) << declared->caption;
  // The weights are the only value texts left.
  EXPECT_EQ(declared->body.find(">10</text>"), guessed->body.find(">10</text>"));
  std::size_t values = 0;
  for (std::size_t at = declared->body.find("class=\"vqp-vt\""); at != std::string::npos;
       at = declared->body.find("class=\"vqp-vt\"", at + 1))
    ++values;
  EXPECT_EQ(values, 4u);
}

TEST(FigureRoles, ActivitiesAreWrittenUnderTheirOwnNodes) {
  // The precedences name B first: the second activity's slack goes under B.
  RequestInputs in = texts({{"edges", "B-C, A-C"}, {"source", "X"}, {"target", "Y"}});
  FigureContext c = fixture_request("graph", in).context;
  c.values = {value_of("duration", "9"), value_of("slack", "[0, 7, 0]", {false, false, Each::kActivity})};
  const std::optional<FigureParts> f = network_figure(c);
  ASSERT_TRUE(f.has_value());
  EXPECT_NE(f->caption.find("Under each node: its slack."), std::string::npos) << f->caption;
  // B is drawn first, at the top: its value is the first value text.
  const std::size_t b = f->body.find(">B</text>"), seven = f->body.find(">7</text>"), zero = f->body.find(">0</text>");
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(b, seven);
  EXPECT_LT(seven, zero);
}

TEST(FigureRoles, DeclaredPointsAreTheOnlyPoints) {
  RequestInputs in = texts({{"X", "1 2; 2 3; 4 1"}, {"p", "2, 2"}, {"w", "1, -1"}, {"b", "0.5"}});
  FigureContext c = fixture_request("points", in).context;
  // Without a declaration the matrix input's rows are the points.
  const std::optional<FigureParts> guessed = plane_figure(c);
  ASSERT_TRUE(guessed.has_value());
  EXPECT_EQ(guessed->title, "The points of X in the plane");
  EXPECT_NE(guessed->caption.find("Star: p = (2, 2)."), std::string::npos) << guessed->caption;

  // A capability that declares its points: the rows of X are no points, nor
  // is p; the declared corners are, with the optimal one among them.
  c.points_declared = true;
  c.values = {value_of("cluster", "[1, 2, 1, 2]"),
              value_of("corners", "[[0, 0], [4, 0], [0, 3], [2, 2]]", {false, true, Each::kNone}),
              value_of("optimal", "[[2, 2]]", {false, true, Each::kNone}), value_of("edges", "[[1, 2], [3, 4]]")};
  const std::optional<FigureParts> declared = plane_figure(c);
  ASSERT_TRUE(declared.has_value());
  EXPECT_EQ(declared->title, "The points of corners in the plane");
  EXPECT_EQ(declared->caption,
            "The 4 rows of corners as points (first column across, second up), coloured by cluster. Squares: "
            "optimal (1 points). Line: where w.x + b = 0.");

  // A declared point that is no list of three or more draws nothing and is
  // no arrow from the origin either; undeclared, it is one.
  std::erase_if(c.request_inputs, [](const auto& input) { return input.first == "X"; });
  read_request_inputs(c);
  c.values = {value_of("x", "[2, 6]", {false, true, Each::kNone})};
  c.values[0].unit = "1";
  EXPECT_FALSE(plane_figure(c).has_value());
  c.points_declared = false;
  c.values[0].role = {};
  const std::optional<FigureParts> arrows = plane_figure(c);
  ASSERT_TRUE(arrows.has_value());
  EXPECT_EQ(arrows->title, "The vectors in the plane");
}

}  // namespace
}  // namespace tarnek::figures
