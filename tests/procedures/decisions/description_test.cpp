// The multi-criteria capabilities' description records and documented
// questions against the capabilities: the page's texts agree with the pack,
// the formula segments spell the formula, the worked example a page
// prefills answers with the described outputs, the explanations fill, and
// every solved question form and its checks solve with the values they state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "answers.h"
#include "engine/explain.h"
#include "engine/pack.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace decisions_test;

constexpr const char* kKeys[] = {"ahp_consistency_ratio",  "ahp_geometric_mean", "ahp_priority_vector", "topsis",
                                 "weighted_product_model", "weighted_sum_model"};

TEST(DecisionsDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    for (const ProcInput& in : proc->inputs) EXPECT_TRUE(cap.example.contains(in.symbol)) << in.symbol;
    EXPECT_EQ(cap.example.size(), proc->inputs.size());
    ASSERT_TRUE(cap.math.has_value());
  }
  // The priority vector has no explanation; the others have both texts.
  EXPECT_FALSE(data.explain.contains("ahp_priority_vector"));
}

TEST(DecisionsDescription, FormulaSegmentsSpellTheFormula) {
  const ModelData& data = load_model_data(0);
  const std::vector<std::pair<const char*, std::vector<EqSegment>>> cases = {
      {"ahp_priority_vector",
       {{"P w = λ", 0}, {"max", 2}, {" w,    ∑", 0}, {"i", 2}, {" w", 0}, {"i", 2}, {" = 1", 0}}},
      {"topsis", {{"C", 0},          {"i", 2},    {" = D", 0}, {"i", 2}, {"-", 1},       {"/(D", 0}, {"i", 2},
                  {"+", 1},          {" + D", 0}, {"i", 2},    {"-", 1}, {"),    D", 0}, {"i", 2},   {"±", 1},
                  {" = ‖ w ⊙ r", 0}, {"i", 2},    {" - v", 0}, {"±", 1}, {" ‖", 0},      {"2", 2}}},
      {"ahp_consistency_ratio", {{"CI = (λ", 0}, {"max", 2}, {" - n)/(n - 1),    CR = CI/RI", 0}, {"n", 2}}},
  };
  expect_eq_segments(data, cases);
  // The priority vector's tree stands as given, node by node.
  const JsonValue tree = test_support::json(
      R"(["g",[["i","P"],["i","w"],["o","="],["_",["i","λ"],["g",[["L","max",null,null]]]],["i","w"],["p",","],)"
      R"(["s",1.0],["L","∑",["g",[["i","i"]]],null],["_",["i","w"],["g",[["i","i"]]]],["o","="],["n","1"]]])");
  EXPECT_EQ(write_json(*data.caps.at("ahp_priority_vector").math), write_json(tree));
}

TEST(DecisionsDescription, WorkedExamplesAnswerAndExplain) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const CapData& cap = data.caps.at(key);
    const std::string inputs = example_inputs(cap);
    const Answer a = ask(key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    ASSERT_EQ(a.values.size(), cap.outputs.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(a.values[i].symbol, cap.outputs[i].symbol);
    if (!data.explain.contains(key)) continue;
    const Explain& e = data.explain.at(key);
    expect_explanations_fill(e, capability_test::explanation_context(test_support::json(inputs), a));
  }
  // The worked TOPSIS example as a page types it: alternative 3 is best.
  const Answer t = ask("topsis", example_inputs(data.caps.at("topsis")));
  EXPECT_EQ(number(t, "best"), 3.0);
}

TEST(DecisionsForms, SolvedQuestionsAndTheirChecksSolve) {
  const std::set<std::string> keys(std::begin(kKeys), std::end(kKeys));
  std::set<std::string> seen;
  std::set<long> indexes;
  int solved = 0, checks = 0;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* key = form.find("key");
    if (key == nullptr || !key->is_string() || !keys.contains(key->as_string())) continue;
    seen.insert(key->as_string());
    ++solved;
    const Answer a = ask(key->as_string(), write_json(*form.find("inputs")));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form.find("q")->as_string() << ": " << a.message;
    for (const JsonValue& check : form.find("checks")->as_array()) {
      ++checks;
      const Answer c = ask(key->as_string(), write_json(*check.find("inputs")));
      EXPECT_EQ(c.outcome, Outcome::Solved) << check.find("q")->as_string() << ": " << c.message;
    }
  }
  EXPECT_EQ(seen, keys);
  EXPECT_EQ(solved, 8);
  EXPECT_EQ(checks, 44);
}

}  // namespace
}  // namespace tarnek
