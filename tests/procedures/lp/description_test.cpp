// The LP capabilities' description records against the capabilities: the
// worked example a page prefills answers, its outputs are the described
// ones, and both explanation templates fill from every shape of answer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/explain.h"
#include "fixture.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/capability_answers.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace capability_test;

using capability_test::explanation_context;
using capability_test::request_text;
using lp_test::ask;

constexpr const char* kKeys[] = {"linear_program", "lp_shadow_prices", "integer_program", "lp_two_variable_graphical"};

// {"key", "inputs"} from the description's example, values as typed.
std::string example_request(const std::string& key, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const auto& [symbol, value] : cap.example)
    inputs.as_object().push_back({symbol, JsonValue::string(value.first)});
  return request_text(key, write_json(inputs));
}

TEST(LpDescription, WorkedExamplesAnswerWithTheDescribedOutputs) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    const std::string request = example_request(key, cap);
    const Answer a = ask(request);
    ASSERT_EQ(a.outcome, Outcome::Solved) << request << ": " << a.message;

    std::set<std::string> described;
    for (const Output& o : cap.outputs) described.insert(o.symbol);
    for (const NamedValue& v : a.values) EXPECT_TRUE(described.contains(v.symbol)) << v.symbol;
  }
}

TEST(LpDescription, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  const Case cases[] = {
      {"linear_program", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})"},
      // One optimum among several and duals that are not unique.
      {"linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 2], "relations": "<="})"},
      {"lp_shadow_prices",
       R"({"sense": "minimize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">="})"},
      {"integer_program", R"({"sense": "minimize", "c": [3, 2], "A": [[1, 1]], "b": [3.5], "relations": ">="})"},
      {"lp_two_variable_graphical",
       R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})"},
      // Two optimal corners: no x and no y in the answer.
      {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [2, 4], "A": [[1, 2], [1, 0]], "b": [8, 5]})"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.key) + " " + t.inputs);
    const Answer a = ask(request_text(t.key, t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    ASSERT_TRUE(data.explain.contains(t.key));
    const Explain& e = data.explain.at(t.key);
    expect_explanations_fill(e, explanation_context(test_support::json(t.inputs), a));
  }
}

}  // namespace
}  // namespace tarnek
