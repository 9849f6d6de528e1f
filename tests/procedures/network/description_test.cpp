// The network capabilities' description records against the capabilities:
// the worked example a page prefills answers with described outputs, and both
// explanation templates fill from every shape of answer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/explain.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/capability_answers.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using capability_test::explanation_context;
using capability_test::request_text;
using network_test::ask;

constexpr const char* kKeys[] = {
    "shortest_path", "bellman_ford_shortest_path", "all_pairs_shortest_paths", "minimum_spanning_tree",
    "max_flow",      "max_weight_matching",        "bipartite_matching",       "traveling_salesman"};

// {"key", "inputs"} from the description's example, values as typed.
std::string example_request(const std::string& key, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const auto& [symbol, value] : cap.example)
    inputs.as_object().push_back({symbol, JsonValue::string(value.first)});
  return request_text(key, write_json(inputs));
}

TEST(NetworkDescription, WorkedExamplesAnswerWithTheDescribedOutputs) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    EXPECT_EQ(cap.conditions.size(), cap.cond_math.size());
    const std::string request = example_request(key, cap);
    const Answer a = ask(request);
    ASSERT_EQ(a.outcome, Outcome::Solved) << request << ": " << a.message;
    std::set<std::string> described;
    for (const Output& o : cap.outputs) described.insert(o.symbol);
    for (const NamedValue& v : a.values) EXPECT_TRUE(described.contains(v.symbol)) << v.symbol;
  }
}

TEST(NetworkDescription, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  const Case cases[] = {
      {"shortest_path",
       R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})"},
      // Two shortest paths: the route under path_example.
      {"shortest_path", R"({"edges": "A-B 1, B-D 1, A-C 1, C-D 1", "source": "A", "target": "D", "directed": false})"},
      {"bellman_ford_shortest_path",
       R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6", "source": "S", "target": "T"})"},
      {"all_pairs_shortest_paths", R"({"edges": "A-B 3, B-C 4, A-C 9, C-D 2", "directed": false})"},
      {"minimum_spanning_tree", R"({"edges": "A-B 4, A-C 1, B-C 2, B-D 5, C-D 8"})"},
      // Not unique: the edges under tree_edges_example; a lone loop: no edge.
      {"minimum_spanning_tree", R"({"edges": "A-B 1, B-C 1, A-C 1"})"},
      {"minimum_spanning_tree", R"({"edges": "A-A 3"})"},
      {"max_flow", R"({"edges": "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10", "source": "S", "target": "T"})"},
      {"max_weight_matching", R"({"edges": "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4"})"},
      // Nothing worth choosing: an empty matching.
      {"max_weight_matching", R"({"edges": "A-B -1"})"},
      {"bipartite_matching", R"({"edges": "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3"})"},
      {"traveling_salesman", R"({"D": [[0, 10, 15, 20], [10, 0, 35, 25], [15, 35, 0, 30], [20, 25, 30, 0]]})"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.key) + " " + t.inputs);
    const Answer a = ask(request_text(t.key, t.inputs));
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    ASSERT_TRUE(data.explain.contains(t.key));
    const Explain& e = data.explain.at(t.key);
    const JsonValue context = explanation_context(test_support::json(t.inputs), a);
    for (const std::optional<std::string>& text : {e.short_, e.standard}) {
      ASSERT_TRUE(text.has_value());
      const auto filled = render_explanation(*text, context);
      ASSERT_TRUE(filled.has_value()) << *text;
      // A dict value shows in braces; a placeholder left behind would too.
      for (const char* left : {"{in:", "{out:", "{val:"}) EXPECT_EQ(filled->find(left), std::string::npos) << *filled;
    }
  }
}

}  // namespace
}  // namespace tarnek
