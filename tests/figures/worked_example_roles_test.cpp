// Every worked example's figures against what the pack says its values
// stand for: a value that names things is never drawn as an amount.
#include <gtest/gtest.h>

#include "figures/roles.h"
#include "figures/support.h"

namespace tarnek::figures {
namespace {

// The ways a figure presents a value as an amount, in its caption: the
// entries of a chart, a value beside others, the cells of a grid, the line
// of a range plot and its marked point.
std::vector<std::string> amount_phrases(const std::string& name) {
  return {"Every entry of " + name + " as computed", ", " + name + " as computed", "; " + name + " (",
          ": " + name + " (",  "one entry of " + name + " for",      "gives " + name + " =",
          "gives " + name + "[", "Every entry of " + name + ","};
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

}  // namespace
}  // namespace tarnek::figures
