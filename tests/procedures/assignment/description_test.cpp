// The family's description records against its capabilities: the worked
// example a page prefills answers with the described outputs, and both
// explanation templates fill from every shape of answer.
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

constexpr const char* kKeys[] = {"assignment_min_cost", "assignment_max_profit", "transportation_problem",
                                 "min_cost_flow"};

// {"key", "inputs"} from the description's example, values as typed.
std::string example_request(const std::string& key, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const auto& [symbol, value] : cap.example)
    inputs.as_object().push_back({symbol, JsonValue::string(value.first)});
  return request_text(key, write_json(inputs));
}

TEST(AssignmentDescription, WorkedExamplesAnswerWithTheDescribedOutputs) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    const std::string request = example_request(key, cap);
    const Answer a = lp_test::ask(request);
    ASSERT_EQ(a.outcome, Outcome::Solved) << request << ": " << a.message;
    std::set<std::string> described;
    for (const Output& o : cap.outputs) described.insert(o.symbol);
    for (const NamedValue& v : a.values) EXPECT_TRUE(described.contains(v.symbol)) << v.symbol;
  }
}

TEST(AssignmentDescription, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  const Case cases[] = {
      {"assignment_min_cost", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})"},
      {"assignment_min_cost", R"({"C": [[1, 1], [1, 1]]})"},  // several optima
      {"assignment_max_profit", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})"},
      {"assignment_max_profit", R"({"C": [[1, 1], [1, 1]]})"},
      {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})"},
      {"transportation_problem", R"({"supply": [1, 1], "demand": [1, 1], "cost": [[1, 1], [1, 1]]})"},
      {"min_cost_flow",
       R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, 4], [0, 0, 2], [0, 0, 0]], "supply": [8, 0, -8]})"},
      {"min_cost_flow",
       R"({"capacity": [[0, 5, 5, 0], [0, 0, 0, 5], [0, 0, 0, 5], [0, 0, 0, 0]], "cost": [[0, 1, 2, 0], [0, 0, 0, 2], [0, 0, 0, 1], [0, 0, 0, 0]], "supply": [3, 0, 0, -3]})"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.key) + " " + t.inputs);
    const Answer a = lp_test::ask(request_text(t.key, t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    ASSERT_TRUE(data.explain.contains(t.key));
    const Explain& e = data.explain.at(t.key);
    expect_explanations_fill(e, explanation_context(test_support::json(t.inputs), a));
  }
}

}  // namespace
}  // namespace tarnek
