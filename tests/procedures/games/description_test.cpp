// The games capabilities' description records against their pack records and
// procedures: the page's texts agree with the pack, the worked example a page
// prefills answers with the described outputs, both explanation templates
// fill from the answer, and the documented forms read as they say.
#include <gtest/gtest.h>

#include <set>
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

using namespace capability_test;

using namespace games_test;

constexpr const char* kKeys[] = {"zero_sum_game", "zero_sum_2x2", "pure_nash_equilibria", "mixed_nash_2x2",
                                 "mdp_discounted"};

TEST(GamesDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    ASSERT_EQ(cap.example.size(), proc->inputs.size());
    for (const ProcInput& in : proc->inputs) {
      ASSERT_TRUE(cap.example.contains(in.symbol)) << in.symbol;
      EXPECT_EQ(cap.example.at(in.symbol).second, "") << in.symbol;
    }
    ASSERT_TRUE(cap.math.has_value());
    EXPECT_FALSE(cap.eq.empty());
  }
}

TEST(GamesDescription, WorkedExamplesAnswerAndExplain) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    const CapData& cap = data.caps.at(key);
    const std::string inputs = example_inputs(*proc, cap);
    const Answer a = ask(key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    // The described outputs; zero_sum_2x2 leaves out the probabilities at a
    // saddle point, which its worked example has not.
    ASSERT_EQ(a.values.size(), cap.outputs.size());
    for (const Output& o : cap.outputs) EXPECT_NE(output(a, o.symbol), nullptr) << o.symbol;

    ASSERT_TRUE(data.explain.contains(key));
    const Explain& e = data.explain.at(key);
    expect_explanations_fill(e, capability_test::explanation_context(test_support::json(inputs), a));
  }
}

// Every solved form answers with the inputs it states.
TEST(GamesForms, SolvedFormsSolveWithTheirStatedValues) {
  const std::set<std::string> keys(std::begin(kKeys), std::end(kKeys));
  std::set<std::string> seen;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* key = form.find("key");
    if (key == nullptr || !key->is_string() || !keys.contains(key->as_string())) continue;
    seen.insert(key->as_string());
    JsonObject request;
    request.emplace_back("key", *key);
    request.emplace_back("inputs", *form.find("inputs"));
    const Answer a = answer_request(model(), JsonValue::object(std::move(request)));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form.find("q")->as_string() << ": " << a.message;
  }
  EXPECT_EQ(seen, keys);
}

}  // namespace
}  // namespace tarnek
