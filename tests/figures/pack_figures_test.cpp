// The figures of every worked example of the built-in model, one test per
// capability of the pack. Capabilities whose family answers nothing yet are
// skipped with their outcome; solved ones get the titles recorded here, or,
// when none are recorded yet, the checks every figure list must pass.
#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "figures/support.h"

namespace tarnek::figures {
namespace {

using figures_test::example_request;
using figures_test::figures_of;

// Runs each worked example of the model's pack through the answer engine and then through the
// figure builder, and checks what comes out. The key of a procedure is the thread through it all:
// it names the test, selects the example request, gives the prefix of the figure slugs and looks
// up the recorded titles. The checks on number, slug, SVG and caption come first and apply to each
// solved example; the comparison of titles follows only for keys in this map.
const std::map<std::string, std::vector<std::string>>& recorded_titles() {
  // Built once, on the first call, and returned by reference, so that the iterators from separate
  // calls to find() and end() belong to the same map.
  static const std::map<std::string, std::vector<std::string>> titles = {
      {"eoq",
       {"Economic order quantity as holding cost per unit per period varies",
        "Economic order quantity as fixed cost per order varies"}},
      {"eoq_planned_shortages",
       {"Optimal order quantity as backorder (shortage) cost per unit per period varies",
        "Optimal order quantity as holding cost per unit per period varies"}},
      {"eoq_quantity_discount",
       {"Minimum total cost per period (purchase + ord... as demand per period varies",
        "Minimum total cost per period (purchase + ord... as holding cost as a fraction of the unit price pe... "
        "varies"}},
      {"epq_production_lot",
       {"Economic production quantity as production rate per period varies",
        "Economic production quantity as demand rate per period varies"}},
      {"integer_program",
       {"Optimal objective value over the integer points as objective coefficients, entry 1 varies",
        "Optimal objective value over the integer points for each choice of direction of the objective",
        "The computed one optimal integer solution: the value of ea..."}},
      {"linear_program",
       {"Optimal objective value as objective coefficients, entry 2 varies",
        "Optimal objective value for each choice of direction of the objective",
        "The computed optimal value of each variable (the optimum i..."}},
      {"littlewood_protection",
       {"Units protected for full-fare demand as full fare varies",
        "Units protected for full-fare demand as discount fare varies"}},
      {"lp_shadow_prices",
       {"Optimal objective value as objective coefficients, entry 2 varies",
        "Optimal objective value for each choice of direction of the objective",
        "The computed optimal value of each variable (the optimum i..."}},
      {"lp_two_variable_graphical",
       {"Optimal objective value as constraint coefficients, row 2 column 2 varies",
        "Optimal objective value for each choice of direction of the objective",
        "The points of corner_points in the plane",
        "The corners [x, y] at which the optimum is attained, as c... (1 x 2)"}},
      {"newsvendor_discrete",
       {"Maximum expected profit as selling price per unit varies", "Maximum expected profit as cost per unit varies"}},
      {"newsvendor_normal",
       {"Optimal order quantity as cost per unit varies", "Optimal order quantity as selling price per unit varies"}},
      {"newsvendor_uniform",
       {"Expected profit at Q as selling price per unit varies", "Expected profit at Q as cost per unit varies"}},
      {"order_up_to_level",
       {"Order-up-to level S as cycle service level varies",
        "Order-up-to level S as standard deviation of demand per period varies"}},
      {"reorder_point",
       {"Reorder point as cycle service level varies", "Reorder point as lead time in periods varies"}},
      {"wagner_whitin_lot_sizing",
       {"Minimum total setup plus holding cost as holding cost per unit per period varies",
        "The computed one optimal plan: quantity ordered in each pe...",
        "Minimum total setup plus holding cost as setup (ordering) cost per order varies"}},
  };
  return titles;
}

// Keeps the order of the pack. It is called while googletest registers the suite, before a test
// body runs, so model() must be usable by then.
std::vector<std::string> pack_keys() {
  std::vector<std::string> keys;
  for (const Procedure& p : model().pack.procedures) keys.push_back(p.key);
  return keys;
}

class WorkedExampleFigures : public ::testing::TestWithParam<std::string> {};

TEST_P(WorkedExampleFigures, GetTheFiguresOfTheirAnswer) {
  const std::string& key = GetParam();
  const std::string request = example_request(key);
  // The outcome is taken from the parsed request, while figures_of gets the same text below, so
  // both work from one example.
  const Answer answer = answer_request(model(), *parse_json(request));
  // The skip leaves the test body here, so titles recorded for a key that is not solved are not
  // compared.
  if (answer.outcome != Outcome::Solved)
    GTEST_SKIP() << key << " answers its worked example with " << outcome_word(answer.outcome)
                 << " today: " << answer.message;

  const std::vector<Figure> figures = figures_of(request);
  // An assertion that ends the test: the loop below would pass over an empty list without checking
  // a thing.
  ASSERT_FALSE(figures.empty()) << "a solved answer always has a figure";
  ASSERT_LE(figures.size(), 4u);
  // A copy, because the parameter is const. Slugs use hyphens and count from 1: the second figure
  // of eoq_quantity_discount is eoq-quantity-discount-live-2.
  std::string id_part = key;
  std::replace(id_part.begin(), id_part.end(), '_', '-');
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const Figure& f = figures[i];
    EXPECT_EQ(f.slug, id_part + "-live-" + std::to_string(i + 1));
    EXPECT_FALSE(f.title.empty());
    // The prefix stops before the closing bracket of the tag, so more attributes may follow the
    // view box.
    EXPECT_TRUE(f.svg.starts_with("<svg class=\"vqp\" viewBox=\"0 0 520 340\"")) << f.slug;
    EXPECT_TRUE(f.svg.ends_with("</svg>")) << f.slug;
    // Chart bodies carry this literal as the id of their clip path and in the reference to it; a
    // finished figure must have it replaced in both.
    EXPECT_EQ(f.svg.find("CLIPID"), std::string::npos) << f.slug;
    EXPECT_NE(f.caption.find(" Your inputs: "), std::string::npos) << f.slug;
  }
  const auto recorded = recorded_titles().find(key);
  if (recorded == recorded_titles().end()) {
    // Returning here counts as a pass.
    std::cout << "[ NOTE     ] " << key << ": no titles recorded; " << figures.size() << " figures checked\n";
    return;
  }
  std::vector<std::string> titles;
  for (const Figure& f : figures) titles.push_back(f.title);
  // Compares whole lists, so number, order and exact text all count, including titles that were
  // cut with dots.
  EXPECT_EQ(titles, recorded->second);
}

// The key serves as the test name, so it must be unique and hold only letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Pack, WorkedExampleFigures, ::testing::ValuesIn(pack_keys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tarnek::figures
