// The documented questions of the assignment, transportation and flow
// capabilities in the pack's form list: each stands at its place, and the
// values each question and each of its checks state are solved with the
// optimum an independent solver gives them (brute force over permutations for
// the assignments, an LP solver for the flows and shipments).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"
#include "json/parsed.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using namespace assignment_test;

struct PlacedForm {
  std::size_t index;
  const char* key;
  const char* primary;
  std::vector<double> optima;  // the form's, then each check's in order
};

const PlacedForm kPlaced[] = {
    {9, "assignment_max_profit", "max_value", {21, 21, 21, 22, 22, 21, 21, 21, 22, 21}},
    {10, "assignment_max_profit", "max_value", {41, 42, 41, 41, 41, 41, 42, 41, 41, 41, 41, 41}},
    {11, "assignment_min_cost", "min_cost", {9, 9, 10, 9, 10, 9, 9, 9, 9, 10}},
    {12, "assignment_min_cost", "min_cost", {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}},
    {74, "min_cost_flow", "min_cost", {24, 24, 24, 24, 32, 24, 32, 27}},
    {75, "min_cost_flow", "min_cost", {38, 38, 38, 38, 38, 38, 37, 39, 42, 38, 41, 40, 46, 43}},
    {128, "transportation_problem", "min_cost", {150, 147, 150, 145, 146, 146, 155, 150, 165, 155, 175, 150}},
    {129, "transportation_problem", "min_cost", {440, 440, 439, 436, 436, 431, 470, 440, 450, 440, 490, 450}},
    {130,
     "transportation_problem",
     "min_cost",
     {850, 847, 850, 850, 859, 859, 863, 850, 875, 865, 880, 850, 850, 850, 860, 850}},
};

TEST(AssignmentForms, SolveWithTheOptimaOfTheirStatedValues) {
  ASSERT_EQ(model().pack.forms.size(), 144u);
  for (const PlacedForm& p : kPlaced) {
    const JsonValue& form = model().pack.forms.at(p.index);
    SCOPED_TRACE(form.find("q")->as_string());
    ASSERT_EQ(form.find("outcome")->as_string(), "SOLVED");
    ASSERT_EQ(form.find("key")->as_string(), p.key);
    std::vector<const JsonValue*> inputs = {form.find("inputs")};
    for (const JsonValue& check : form.find("checks")->as_array()) inputs.push_back(check.find("inputs"));
    ASSERT_EQ(inputs.size(), p.optima.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Answer a = ask(p.key, write_json(*inputs[i]));
      ASSERT_EQ(a.outcome, Outcome::Solved) << write_json(*inputs[i]) << ": " << a.message;
      const std::string value = output_text(a, p.primary);
      EXPECT_DOUBLE_EQ(std::strtod(value.c_str(), nullptr), p.optima[i]) << write_json(*inputs[i]);
    }
  }
}

}  // namespace
}  // namespace tarnek
