// The inventory capabilities' description records against their pack
// records and procedures: the page's texts agree with the pack, the worked
// example a page prefills answers with the described outputs, and the
// explanation templates fill from the answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers.h"
#include "engine/explain.h"
#include "engine/pack.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace inventory_test;

constexpr const char* kKeys[] = {"eoq_planned_shortages",   "epq_production_lot",  "eoq_quantity_discount",
                                 "reorder_point",           "order_up_to_level",   "newsvendor_uniform",
                                 "newsvendor_normal",       "newsvendor_discrete", "littlewood_protection",
                                 "wagner_whitin_lot_sizing"};

JsonValue context_of(std::string_view inputs_json, const Answer& a) {
  return capability_test::explanation_context(test_support::json(inputs_json), a);
}

TEST(InventoryDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    EXPECT_TRUE(cap.cond_math.empty() || cap.cond_math.size() == cap.conditions.size());
    for (const auto& [symbol, value] : cap.example) {
      bool declared = false;
      for (const ProcInput& in : proc->inputs) declared = declared || in.symbol == symbol;
      EXPECT_TRUE(declared) << symbol;
      EXPECT_EQ(value.second, "") << symbol;
    }
    ASSERT_TRUE(cap.math.has_value());
  }
}

TEST(InventoryDescription, WorkedExamplesAnswerAndExplain) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    const CapData& cap = data.caps.at(key);
    const std::string inputs = example_inputs(*proc, cap);
    const Answer a = ask(key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    // The answer's outputs are the described ones in order (Littlewood's
    // booking limit only with a capacity).
    ASSERT_LE(a.values.size(), cap.outputs.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(a.values[i].symbol, cap.outputs[i].symbol);

    ASSERT_TRUE(data.explain.contains(key));
    const Explain& e = data.explain.at(key);
    ASSERT_TRUE(e.short_.has_value());
    ASSERT_TRUE(e.standard.has_value());
    const auto filled = render_explanation(*e.short_, context_of(inputs, a));
    ASSERT_TRUE(filled.has_value()) << *e.short_;
    EXPECT_EQ(filled->find('{'), std::string::npos) << *filled;
  }
}

// The standard explanations name optional inputs too: with every input given
// they fill.
TEST(InventoryDescription, StandardExplanationsFillWhenEveryInputIsGiven) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  const Case cases[] = {
      {"eoq_planned_shortages", R"({"D": 1200, "S": 50, "H": 3, "B": 6})"},
      {"epq_production_lot", R"({"D": 1000, "P": 2000, "S": 100, "H": 4})"},
      {"eoq_quantity_discount",
       R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 2000], "prices": [5, 4.8, 4.75]})"},
      {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})"},
      {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})"},
      {"newsvendor_uniform", R"({"p": 10, "c": 4, "lo": 100, "hi": 300, "s": 1})"},
      {"newsvendor_normal", R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 20, "s": 0.2})"},
      {"newsvendor_discrete",
       R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.2], "s": 1})"},
      {"littlewood_protection", R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": 100})"},
      {"wagner_whitin_lot_sizing", R"({"demand": [20, 50, 10, 50], "K": 100, "h": 1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Answer a = ask(c.key, c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    const Explain& e = data.explain.at(c.key);
    expect_explanations_fill(e, context_of(c.inputs, a));
  }
}

}  // namespace
}  // namespace tarnek
