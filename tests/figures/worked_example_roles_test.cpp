// Every worked example's figures against what the pack says its values
// stand for: a value that names things is never drawn as an amount, only a
// value per node or per activity is written under the nodes, and only the
// values declared as points are drawn as points.
#include <gtest/gtest.h>

#include "figures/roles.h"
#include "figures/support.h"

namespace tarnek::figures {
namespace {

// The ways a figure presents a value as an amount, in its caption: the
// entries of a chart, a value beside others, the cells of a grid, the line
// of a range plot and its marked point.
std::vector<std::string> amount_phrases(const std::string& name) {
  return {"Every entry of " + name + " as computed",
          ", " + name + " as computed",
          "; " + name + " (",
          ": " + name + " (",
          "one entry of " + name + " for",
          "gives " + name + " =",
          "gives " + name + "[",
          "Every entry of " + name + ","};
}

TEST(WorkedExampleRoles, NoValueThatNamesThingsIsDrawnAsAnAmount) {
  std::size_t capabilities = 0;
  for (const Procedure& p : model().pack.procedures) {
    std::vector<std::string> identifiers;
    for (const ProcOutput& o : p.outputs)
      if (o.role.identifiers) identifiers.push_back(o.symbol);
    if (identifiers.empty()) continue;
    ++capabilities;
    const std::vector<Figure> figures = figures_test::figures_of(figures_test::example_request(p.key));
    for (const Figure& f : figures)
      for (const std::string& name : identifiers)
        for (const std::string& phrase : amount_phrases(name))
          EXPECT_EQ(f.caption.find(phrase), std::string::npos) << p.key << " " << f.kind << ": " << f.caption;
  }
  // Schedules, assignments, tours, packings, colourings, choices and rankings.
  EXPECT_GE(capabilities, 20u);
}

TEST(WorkedExampleRoles, OnlyValuesPerNodeAreWrittenUnderTheNodes) {
  std::size_t written = 0;
  for (const Procedure& p : model().pack.procedures)
    for (const Figure& f : figures_test::figures_of(figures_test::example_request(p.key))) {
      const std::size_t at = f.caption.find("Under each node: its ");
      if (at == std::string::npos) continue;
      ++written;
      const std::size_t from = at + 21;
      const std::string name = f.caption.substr(from, f.caption.find('.', from) - from);
      const auto output =
          std::find_if(p.outputs.begin(), p.outputs.end(), [&](const ProcOutput& o) { return o.symbol == name; });
      ASSERT_NE(output, p.outputs.end()) << p.key << ": " << name;
      EXPECT_TRUE(output->role.each == OutputRole::Each::kNode || output->role.each == OutputRole::Each::kActivity)
          << p.key << ": " << name << " is written under the nodes";
    }
  // The colouring, the slack of the critical path method, PERT's times.
  EXPECT_GE(written, 3u);
}

// The pack says what its values stand for, so only declared values are
// points: no input's rows (a constraint, transition, cost or decision
// matrix) and no two-entry input is drawn as a point.
TEST(WorkedExampleRoles, OnlyDeclaredValuesArePoints) {
  std::size_t declaring = 0, point_figures = 0;
  for (const Procedure& p : model().pack.procedures) {
    const bool declares =
        std::any_of(p.outputs.begin(), p.outputs.end(), [](const ProcOutput& o) { return o.role.points; });
    declaring += declares;
    for (const Figure& f : figures_test::figures_of(figures_test::example_request(p.key))) {
      if (f.kind != "plane") continue;
      for (const ProcInput& in : p.inputs) {
        EXPECT_NE(f.title, "The points of " + in.symbol + " in the plane") << p.key;
        EXPECT_EQ(f.caption.find("Star: " + in.symbol + " ="), std::string::npos) << p.key << ": " << f.caption;
      }
      if (f.title.rfind("The points of ", 0) == 0) {
        ++point_figures;
        EXPECT_TRUE(declares) << p.key << " declares no points: " << f.title;
      }
    }
  }
  // The linear and integer programs; the graphical method draws its corners.
  EXPECT_EQ(declaring, 4u);
  EXPECT_EQ(point_figures, 1u);
}

}  // namespace
}  // namespace tarnek::figures
