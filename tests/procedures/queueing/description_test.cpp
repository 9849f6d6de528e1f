// The queueing capabilities' description records and documented questions
// against the capabilities: the page's texts agree with the pack, the formula
// segments spell the formula, the worked example a page prefills answers with
// the described outputs, the explanations fill, and every solved question
// form solves with the values it states.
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

using namespace queueing_test;

constexpr const char* kKeys[] = {"mm1_queue",
                                 "erlang_b",
                                 "mmc_queue",
                                 "mmc_staffing",
                                 "mmck_finite_queue",
                                 "machine_repair_queue",
                                 "mg1_pollaczek_khinchine"};

TEST(QueueingDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    // One condition of each capability is typeset, the other stays text.
    ASSERT_EQ(cap.cond_math.size(), 2u);
    EXPECT_NE(cap.cond_math[0].has_value(), cap.cond_math[1].has_value());
    // The worked example gives every required input and nothing else.
    for (const ProcInput& in : proc->inputs)
      if (in.required) {
        EXPECT_TRUE(cap.example.contains(in.symbol)) << in.symbol;
      }
    EXPECT_LE(cap.example.size(), proc->inputs.size());
    ASSERT_TRUE(cap.math.has_value());
  }
}

TEST(QueueingDescription, FormulaSegmentsSpellTheFormula) {
  const ModelData& data = load_model_data(0);
  const std::vector<std::pair<const char*, std::vector<EqSegment>>> cases = {
      {"mm1_queue", {{"L = ρ/(1-ρ), W = 1/(μ - λ), W", 0}, {"q", 2}, {" = ρ/(μ-λ)", 0}}},
      {"erlang_b",
       {{"B(c, A) = (A", 0}, {"c", 1}, {" / c!)/(∑", 0}, {"k=0", 2}, {"c", 1}, {" A", 0}, {"k", 1}, {" / k!)", 0}}},
      {"mmc_queue", {{"C(c, a) = (B(c,a))/(1 - ρ(1 - B(c,a))),     L", 0}, {"q", 2}, {" = C ρ/(1-ρ)", 0}}},
      {"mmc_staffing", {{"c", 0}, {"*", 1}, {" = min{c > λ/μ : C(c, λ/μ) ≤ α}", 0}}},
      {"mmck_finite_queue",
       {{"π", 0},
        {"n", 2},
        {" ∝ a", 0},
        {"n", 1},
        {"/(n!) (n ≤ c),    a", 0},
        {"c", 1},
        {"/(c!)(a/c)", 0},
        {"n-c", 1},
        {" (c < n ≤ K)", 0}}},
      {"machine_repair_queue",
       {{"π", 0}, {"n", 2}, {" ∝ (N!)/((N-n)!) ((λ/μ)", 0}, {"n", 1}, {")/(n! or c! c", 0}, {"n-c", 1}, {")", 0}}},
      {"mg1_pollaczek_khinchine",
       {{"L", 0},
        {"q", 2},
        {" = (λ", 0},
        {"2", 1},
        {" σ", 0},
        {"S", 2},
        {"2", 1},
        {" + ρ", 0},
        {"2", 1},
        {")/(2(1-ρ))", 0}}},
  };
  expect_eq_segments(data, cases);
}

TEST(QueueingDescription, WorkedExamplesAnswerAndExplain) {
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

// The short M/M/1 explanation shows the service rate by its value.
TEST(QueueingDescription, ExplanationOfTheWorkedExample) {
  const ModelData& data = load_model_data(0);
  const char* inputs = R"({"lam": "8", "mu": "10"})";
  const Answer a = ask("mm1_queue", inputs);
  const auto filled = render_explanation(*data.explain.at("mm1_queue").short_,
                                         capability_test::explanation_context(test_support::json(inputs), a));
  ASSERT_TRUE(filled.has_value());
  EXPECT_NE(filled->find("utilisation is 0.8"), std::string::npos) << *filled;
}

TEST(QueueingForms, SolvedQuestionsSolveWithTheirStatedValues) {
  const std::set<std::string> keys(std::begin(kKeys), std::end(kKeys));
  std::set<std::string> seen;
  int solved = 0, checks = 0;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* key = form.find("key");
    if (key == nullptr || !key->is_string() || !keys.contains(key->as_string())) continue;
    seen.insert(key->as_string());
    ++solved;
    checks += static_cast<int>(form.find("checks")->as_array().size());
    const Answer a = ask(key->as_string(), write_json(*form.find("inputs")));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form.find("q")->as_string() << ": " << a.message;
  }
  EXPECT_EQ(seen, keys);
  EXPECT_EQ(solved, 12);
  EXPECT_EQ(checks, 34);
}

}  // namespace
}  // namespace tarnek
