// The calculus capabilities' description records against the pack and the
// capabilities: the page's texts agree with the pack, the formula segments
// spell the formula, the worked example a page prefills answers with the
// described outputs and its explanations fill, and every solved question
// form solves with the values it states.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/explain.h"
#include "engine/pack.h"
#include "fixture.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace capability_test;

using calculus_test::ask;

constexpr const char* kKeys[] = {
    "break_even_point",  "can_min_surface",           "critical_point_two_variables", "equality_constrained_qp",
    "fence_max_area",    "open_box_max_volume",       "polynomial_extrema_interval",  "profit_max_linear_demand",
    "quadratic_optimum", "revenue_max_linear_demand", "steepest_descent_step",        "unconstrained_quadratic_min"};

TEST(CalculusDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  // How many conditions each capability typesets.
  const std::vector<std::pair<const char*, std::vector<bool>>> typeset = {
      {"break_even_point", {}},
      {"can_min_surface", {true, false}},
      {"critical_point_two_variables", {true}},
      {"equality_constrained_qp", {}},
      {"fence_max_area", {true}},
      {"open_box_max_volume", {true}},
      {"polynomial_extrema_interval", {true, false}},
      {"profit_max_linear_demand", {true, true}},
      {"quadratic_optimum", {true, true}},
      {"revenue_max_linear_demand", {true, true}},
      {"steepest_descent_step", {}},
      {"unconstrained_quadratic_min", {true, true}},
  };
  for (const auto& [key, trees] : typeset) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    std::vector<bool> has_tree;
    for (const auto& tree : cap.cond_math) has_tree.push_back(tree.has_value());
    EXPECT_EQ(has_tree, trees);
    for (const ProcInput& in : proc->inputs) {
      if (in.required) {
        EXPECT_TRUE(cap.example.contains(in.symbol)) << in.symbol;
      }
    }
    ASSERT_TRUE(cap.math.has_value());
  }
}

TEST(CalculusDescription, FormulaSegmentsSpellTheFormula) {
  const ModelData& data = load_model_data(0);
  const std::vector<std::pair<const char*, std::vector<EqSegment>>> cases = {
      {"break_even_point", {{"Q", 0}, {"BE", 2}, {" = F/(p - v)", 0}}},
      {"equality_constrained_qp", {{"[Q, A", 0}, {"⊤", 1}, {"; A, 0][x; λ] = [-c; b]", 0}}},
      {"can_min_surface",
       {{"r", 0}, {"*", 1}, {" = (V/2π)", 0}, {"1/3", 1}, {",     h", 0}, {"*", 1}, {" = 2r", 0}, {"*", 1}}},
      {"unconstrained_quadratic_min",
       {{"x", 0},
        {"*", 1},
        {" = -Q", 0},
        {"-1", 1},
        {" c,    f", 0},
        {"*", 1},
        {" = 1/2 c", 0},
        {"⊤", 1},
        {" x", 0},
        {"*", 1}}},
  };
  expect_eq_segments(data, cases);
}

TEST(CalculusDescription, WorkedExamplesAnswerAndExplain) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const CapData& cap = data.caps.at(key);
    const std::string inputs = example_inputs(cap);
    const Answer a = ask(key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    ASSERT_EQ(a.values.size(), cap.outputs.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(a.values[i].symbol, cap.outputs[i].symbol);
    ASSERT_TRUE(data.explain.contains(key));
    const Explain& e = data.explain.at(key);
    expect_explanations_fill(e, capability_test::explanation_context(test_support::json(inputs), a));
  }
}

TEST(CalculusForms, SolvedQuestionsSolveWithTheirStatedValues) {
  const std::set<std::string> keys(std::begin(kKeys), std::end(kKeys));
  std::set<std::string> seen;
  std::set<long> indexes;
  int solved = 0;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* key = form.find("key");
    if (key == nullptr || !key->is_string() || !keys.contains(key->as_string())) continue;
    seen.insert(key->as_string());
    ++solved;
    const Answer a = ask(key->as_string(), write_json(*form.find("inputs")));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form.find("q")->as_string() << ": " << a.message;
    for (const JsonValue& check : form.find("checks")->as_array()) {
      const Answer b = ask(key->as_string(), write_json(*check.find("inputs")));
      EXPECT_EQ(b.outcome, Outcome::Solved) << check.find("q")->as_string() << ": " << b.message;
    }
  }
  EXPECT_EQ(seen, keys);
  EXPECT_EQ(solved, 19);
}

}  // namespace
}  // namespace tarnek
