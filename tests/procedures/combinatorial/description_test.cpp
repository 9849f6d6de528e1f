// The combinatorial capabilities' description records against the
// capabilities: the worked example a page prefills answers with the
// described outputs, and both explanation templates fill from every shape of
// answer (empty choices included).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/explain.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/capability_answers.h"
#include "procedures/combinatorial/combinatorial_fixture.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace capability_test;

using capability_test::explanation_context;
using capability_test::request_text;
using combinatorial_test::ask;

// Only the worked-example test walks this list; the explanation test names its keys in its own
// cases, so a new capability has to be entered in both places.
constexpr const char* kKeys[] = {"knapsack_01",          "knapsack_unbounded", "set_cover",  "facility_location",
                                 "minimum_vertex_cover", "graph_coloring",     "bin_packing"};

// {"key", "inputs"} from the description's example, values as typed.
std::string example_request(const std::string& key, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  // Each value is a pair whose first member is sent. It goes out as a JSON string even when it is
  // a number, so the engine has to read it as text from a form.
  for (const auto& [symbol, value] : cap.example)
    inputs.as_object().push_back({symbol, JsonValue::string(value.first)});
  return request_text(key, write_json(inputs));
}

TEST(CombinatorialDescription, WorkedExamplesAnswerWithTheDescribedOutputs) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    // This must stop the test before the lookup below, because at() throws on an absent key.
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    EXPECT_EQ(cap.kind, "procedure");
    ASSERT_TRUE(cap.math.has_value());
    const std::string request = example_request(key, cap);
    const Answer a = ask(request);
    // A failed ASSERT leaves the whole test, so later keys are not tried; the request is printed
    // so that the failing example can be replayed.
    ASSERT_EQ(a.outcome, Outcome::Solved) << request << ": " << a.message;
    std::vector<std::string> described, answered;
    // The symbols are gathered in order and compared as whole vectors, so an output that is extra,
    // absent or out of place fails. The numbers in the answer are not compared here.
    for (const Output& o : cap.outputs) described.push_back(o.symbol);
    for (const NamedValue& v : a.values) answered.push_back(v.symbol);
    EXPECT_EQ(answered, described);
  }
}

TEST(CombinatorialDescription, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  // The second case leaves the chosen items empty, since weight 10 exceeds capacity 3, and the
  // fourth gives zero copies at capacity 0. A template has to fill from those as well as from full
  // lists.
  const Case cases[] = {
      {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30], "capacity": 50})"},
      {"knapsack_01", R"({"values": [5], "weights": [10], "capacity": 3})"},  // nothing fits
      {"knapsack_unbounded", R"({"values": [10, 40, 50, 70], "weights": [1, 3, 4, 5], "capacity": 8})"},
      {"knapsack_unbounded", R"({"values": [1], "weights": [2], "capacity": 0})"},
      {"set_cover", R"({"sets": [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [3, 2, 3, 2]})"},
      {"facility_location", R"({"fixed": [10, 15, 12], "cost": [[3, 8, 6, 9], [7, 2, 4, 3], [5, 6, 2, 8]]})"},
      {"minimum_vertex_cover", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})"},
      {"graph_coloring", R"({"edges": "A-B, B-C, C-A, C-D"})"},
      {"bin_packing", R"({"sizes": [4, 8, 1, 4, 2, 1], "capacity": 10})"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.key) + " " + t.inputs);
    const Answer a = ask(request_text(t.key, t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    ASSERT_TRUE(data.explain.contains(t.key));
    const Explain& e = data.explain.at(t.key);
    // The inputs are parsed a second time here because the templates fill from the inputs and the
    // answer together.
    expect_explanations_fill(e, explanation_context(test_support::json(t.inputs), a));
  }
}

}  // namespace
}  // namespace tarnek
