// The classic economic and geometric optima through the engine: revenue and
// profit under linear demand, the break-even point, the open box, the fenced
// rectangle and the can of least surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

// Every output of a worked example, digit for digit, in the result's order.
struct Example {
  const char* inputs;
  std::vector<std::pair<const char*, double>> outputs;
};

void expect_examples(const char* key, const std::vector<Example>& cases) {
  for (const Example& c : cases) {
    const Answer a = ask(key, c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << c.inputs << ": " << a.message;
    ASSERT_EQ(a.values.size(), c.outputs.size()) << key;
    for (std::size_t i = 0; i < c.outputs.size(); ++i) {
      EXPECT_EQ(a.values[i].symbol, c.outputs[i].first) << key;
      EXPECT_EQ(number(a, c.outputs[i].first), c.outputs[i].second)
          << key << " " << c.inputs << " " << c.outputs[i].first;
    }
  }
}

TEST(RevenueMaxLinearDemand, WorkedExamplesAndRefusals) {
  expect_examples("revenue_max_linear_demand",
                  {
                      {R"({"alpha": 1000, "beta": 20})", {{"price", 25.0}, {"quantity", 500.0}, {"revenue", 12500.0}}},
                      {R"({"alpha": 600, "beta": 3})", {{"price", 100.0}, {"quantity", 300.0}, {"revenue", 30000.0}}},
                      // Exact decimals: not the float quotient 1.4999999999999998.
                      {R"({"alpha": 0.3, "beta": 0.1})", {{"price", 1.5}, {"quantity", 0.15}, {"revenue", 0.225}}},
                  });
  const std::string demand =
      "Revenue-maximising price with linear demand: demand q = alpha - beta p needs alpha > 0 and beta > 0.";
  expect_refusals("revenue_max_linear_demand", {{R"({"alpha": 0, "beta": 20})", demand},
                                                {R"({"alpha": 1000, "beta": 0})", demand},
                                                {R"({"alpha": -5, "beta": -1})", demand}});
}

TEST(ProfitMaxLinearDemand, WorkedExamplesAndRefusals) {
  expect_examples(
      "profit_max_linear_demand",
      {
          {R"({"a": 100, "b": 2, "cv": 20, "F_": 300})", {{"quantity", 20.0}, {"price", 60.0}, {"profit", 500.0}}},
          {R"({"a": 50, "b": 0.5, "cv": 10, "F_": 0})", {{"quantity", 40.0}, {"price", 30.0}, {"profit", 800.0}}},
          {R"({"a": 50, "b": 0.5, "cv": 10})", {{"quantity", 40.0}, {"price", 30.0}, {"profit", 800.0}}},
          {R"({"a": 100, "b": 2, "cv": 20, "F_": 1000})", {{"quantity", 20.0}, {"price", 60.0}, {"profit", -200.0}}},
          // Not 0.9999999999999999.
          {R"({"a": 0.3, "b": 0.1, "cv": 0.1})", {{"quantity", 1.0}, {"price", 0.2}, {"profit", 0.1}}},
      });
  const std::string name = "Profit-maximising output with linear demand: ";
  const std::string slope = name + "the demand slope b must be > 0 (price falls as quantity rises).";
  const std::string intercept =
      name + "the demand intercept must exceed the marginal cost, otherwise no positive output is profitable.";
  expect_refusals("profit_max_linear_demand", {{R"({"a": 10, "b": 2, "cv": 20})", intercept},
                                               {R"({"a": 20, "b": 2, "cv": 20})", intercept},
                                               // The slope is tested first.
                                               {R"({"a": 10, "b": 0, "cv": 20})", slope}});
}

TEST(BreakEvenPoint, WorkedExamplesAndRefusals) {
  expect_examples("break_even_point", {
                                          {R"({"F_": 5000, "p": 25, "v": 15})",
                                           {{"quantity", 500.0}, {"revenue", 12500.0}, {"contribution_margin", 10.0}}},
                                          {R"({"F_": 1200, "p": 7.5, "v": 4.5})",
                                           {{"quantity", 400.0}, {"revenue", 3000.0}, {"contribution_margin", 3.0}}},
                                          {R"({"F_": 0, "p": 7.5, "v": 4.5})",
                                           {{"quantity", 0.0}, {"revenue", 0.0}, {"contribution_margin", 3.0}}},
                                          // Floats would give 500.00000000000006 and 0.19999999999999998.
                                          {R"({"F_": 100, "p": 0.3, "v": 0.1})",
                                           {{"quantity", 500.0}, {"revenue", 150.0}, {"contribution_margin", 0.2}}},
                                      });
  const std::string name = "Break-even quantity: ";
  const std::string price =
      name + "the price must exceed the variable cost per unit, otherwise no break-even point exists.";
  expect_refusals("break_even_point", {{R"({"F_": 1200, "p": 4, "v": 4.5})", price},
                                       {R"({"F_": 1200, "p": 4.5, "v": 4.5})", price},
                                       {R"({"F_": -1, "p": 4, "v": 4.5})", name + "fixed cost must be >= 0."},
                                       {R"({"F_": 1200, "p": 7.5})",
                                        "break_even_point needs v (variable cost per unit). Example: "
                                        "solve('break_even_point', F_=5000, p=25, v=15).",
                                        Outcome::NeedsInput}});
}

TEST(OpenBoxMaxVolume, WorkedExamplesAndRefusals) {
  expect_examples("open_box_max_volume",
                  {
                      {R"({"L": 12, "W": 12})", {{"cut", 2.0}, {"max_volume", 128.0}}},
                      {R"({"L": 8, "W": 5})", {{"cut", 1.0}, {"max_volume", 18.0}}},
                      {R"({"L": 30, "W": 20})", {{"cut", 3.9237478148923493}, {"max_volume", 1056.30589546119}}},
                      {R"({"L": 1, "W": 1})", {{"cut", 0.16666666666666666}, {"max_volume", 0.07407407407407408}}},
                  });
  const std::string sheet = "Open box of maximum volume from a rectangular sheet: the sheet dimensions must be > 0.";
  expect_refusals("open_box_max_volume", {{R"({"L": 0, "W": 3})", sheet}, {R"({"L": 5, "W": -1})", sheet}});
  EXPECT_EQ(kBox.residual(R"({"L": 30, "W": 20})"), 0.0);
  EXPECT_EQ(kBox.residual(R"({"L": 12, "W": 12})"), 0.0);
}

TEST(FenceMaxArea, WorkedExamplesAndRefusals) {
  expect_examples("fence_max_area",
                  {
                      {R"({"L": 200})", {{"width", 50.0}, {"length", 50.0}, {"max_area", 2500.0}}},
                      {R"({"L": 200, "wall": false})", {{"width", 50.0}, {"length", 50.0}, {"max_area", 2500.0}}},
                      {R"({"L": 200, "wall": true})", {{"width", 50.0}, {"length", 100.0}, {"max_area", 5000.0}}},
                      // 1/10 exactly: 1/1600 and 1/800.
                      {R"({"L": 0.1})", {{"width", 0.025}, {"length", 0.025}, {"max_area", 0.000625}}},
                      {R"({"L": 0.1, "wall": true})", {{"width", 0.025}, {"length", 0.05}, {"max_area", 0.00125}}},
                  });
  const std::string fence = "Largest rectangle for a given length of fencing: the fence length must be > 0.";
  expect_refusals("fence_max_area", {{R"({"L": 0})", fence}, {R"({"L": -5, "wall": true})", fence}});
  for (const char* inputs : {R"({"L": 200})", R"({"L": 200, "wall": true})"})
    EXPECT_EQ(kFence.residual(inputs), 0.0) << inputs;
}

TEST(CanMinSurface, WorkedExamplesAndRefusals) {
  // The float of 2 pi: the estimate 1.0 is left alone by the Newton step.
  expect_examples("can_min_surface", {{R"({"V": 6.283185307179586})",
                                       {{"radius", 1.0}, {"height", 2.0}, {"min_area", 18.84955592153876}}}});
  EXPECT_EQ(kCan.residual(R"({"V": 6.283185307179586})"), 0.0);
  struct Near {
    const char* inputs;
    double radius, height, min_area;
  };
  for (const Near& c : {Near{R"({"V": 6.28319})", 1.00000025, 2.0000005, 18.8495653},
                        Near{R"({"V": 500})", 4.30127007, 8.60254014, 348.734205}}) {
    const Answer a = ask("can_min_surface", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_NEAR(number(a, "radius"), c.radius, 1e-8) << c.inputs;
    EXPECT_NEAR(number(a, "height"), c.height, 1e-8) << c.inputs;
    EXPECT_NEAR(number(a, "min_area"), c.min_area, 1e-6) << c.inputs;
    EXPECT_LE(kCan.residual(c.inputs), 1e-15) << c.inputs;
  }
  const std::string volume = "Closed cylinder of least surface area for a given volume: the volume must be > 0.";
  expect_refusals("can_min_surface", {{R"({"V": 0})", volume}, {R"({"V": -1})", volume}});
}

// Each check recomputes what it certifies: a result changed after the
// procedure ran fails it.
TEST(ClassicOptima, ChecksRejectTamperedResults) {
  expect_fields_checked<DemandOut>(kRevenue, R"({"alpha": 1000, "beta": 20})",
                                   {{"price", &DemandOut::price}, {"revenue", &DemandOut::revenue}});
  expect_fields_checked<MonopolyOut>(kProfit, R"({"a": 100, "b": 2, "cv": 20, "F_": 300})",
                                     {{"quantity", &MonopolyOut::quantity}, {"profit", &MonopolyOut::profit}});
  expect_fields_checked<BreakEvenOut>(kBreakEven, R"({"F_": 5000, "p": 25, "v": 15})",
                                      {{"quantity", &BreakEvenOut::quantity}});
  expect_fields_checked<BoxOut>(kBox, R"({"L": 30, "W": 20})",
                                {{"cut", &BoxOut::cut}, {"max_volume", &BoxOut::max_volume}});
  expect_fields_checked<FenceOut>(kFence, R"({"L": 200})", {{"width", &FenceOut::width}});
  expect_fields_checked<FenceOut>(kFence, R"({"L": 200, "wall": true})",
                                  {{"length", &FenceOut::length}, {"max_area", &FenceOut::max_area}});
  expect_fields_checked<CanOut>(
      kCan, R"({"V": 500})",
      {{"radius", &CanOut::radius}, {"height", &CanOut::height}, {"min_area", &CanOut::min_area}});
  // A cut outside (0, min(L, W)/2) fails however well it fits the rest.
  EXPECT_GE(kBox.residual(R"({"L": 30, "W": 20})", scaled(&BoxOut::cut, -1.0)), 1.0);
}

}  // namespace
}  // namespace tarnek
