// The network capabilities' pack and description records: the outputs in
// their declared order, the description agreeing with the pack, the worked
// example a page prefills answering with described outputs, and both
// explanation templates filling from every shape of answer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/explain.h"
#include "engine/pack.h"
#include "json/parsed.h"
#include "model/description.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "procedures/description_checks.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using namespace capability_test;

using capability_test::explanation_context;
using capability_test::request_text;
using network_test::ask;

// Holds the pack's procedures, the loaded description records and live answers against one another
// for the network capabilities. The tests that loop over this list compare pack with record, then
// solve each record's own example through example_request and compare the answer with the record.
// The other two tests carry their own tables: one pins output symbols and primaries as literals,
// the other solves chosen inputs and fills the explanation templates from the answers. A key added
// to this list is therefore not covered by those tables until it gets rows there too.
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

// The declared outputs, primary first where the pack marks one; the answer
// itself lists them in the result's own order.
TEST(NetworkPack, OutputsStandInTheirDeclaredOrder) {
  struct Case {
    const char* key;
    const char* outputs;
    const char* primary;
  };
  const Case cases[] = {
      {"shortest_path", "distance path path_unique", "distance"},
      {"bellman_ford_shortest_path", "distance distances_from_source", "distance"},
      {"all_pairs_shortest_paths", "distances nodes diameter", "diameter"},
      {"minimum_spanning_tree", "total_weight tree_edges tree_unique", "total_weight"},
      {"max_flow", "max_flow min_cut_source_side edge_flows", "max_flow"},
      {"max_weight_matching", "max_weight matching_example", "max_weight"},
      {"bipartite_matching", "max_matching matching_example vertex_cover", "max_matching"},
      {"traveling_salesman", "min_tour_length tour_example", "min_tour_length"},
  };
  for (const Case& t : cases) {
    const Procedure* proc = find_procedure(model().pack.procedures, t.key);
    // The pointer is dereferenced next, so a missing key must end the test here; the cases after
    // it are then not run.
    ASSERT_NE(proc, nullptr) << t.key;
    std::string symbols;
    // Joining the symbols with blanks lets one comparison catch a missing, extra or reordered
    // output: shortest_path must give exactly "distance path path_unique".
    for (const ProcOutput& o : proc->outputs) symbols += (symbols.empty() ? "" : " ") + o.symbol;
    EXPECT_EQ(symbols, t.outputs) << t.key;
    // The primary is compared on its own because its place in the list does not settle it: for
    // all_pairs_shortest_paths it is diameter, which is declared third.
    EXPECT_EQ(proc->primary, t.primary) << t.key;
  }
}

TEST(NetworkDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    // Checked before at(), which would throw on a missing key and hide which assertion failed.
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    EXPECT_EQ(cap.name, proc->name);
    EXPECT_EQ(cap.kind, "procedure");
    // front() on an empty list is undefined, so this has to stop the test. Only the first of the
    // pack's questions must match the description; further ones are free to differ.
    ASSERT_FALSE(proc->questions.empty());
    EXPECT_EQ(cap.question, proc->questions.front());
    // The loop indexes both lists with the same i, so unequal lengths must stop the test before
    // it. Outputs are compared by position, which makes a swap of two outputs a failure even if
    // both are present.
    ASSERT_EQ(cap.outputs.size(), proc->outputs.size());
    for (std::size_t i = 0; i < cap.outputs.size(); ++i) {
      EXPECT_EQ(cap.outputs[i].symbol, proc->outputs[i].symbol);
      EXPECT_EQ(cap.outputs[i].meaning, proc->outputs[i].meaning);
    }
  }
}

TEST(NetworkDescription, WorkedExamplesAnswerWithTheDescribedOutputs) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    // The two lists must be equally long; their contents are not compared here.
    EXPECT_EQ(cap.conditions.size(), cap.cond_math.size());
    const std::string request = example_request(key, cap);
    const Answer a = ask(request);
    // Fatal, because the values of an answer that was not solved say nothing about the described
    // outputs. The request is printed so that a failing example can be run by hand.
    ASSERT_EQ(a.outcome, Outcome::Solved) << request << ": " << a.message;
    std::set<std::string> described;
    for (const Output& o : cap.outputs) described.insert(o.symbol);
    // The test runs one way: a symbol in the answer must be described, but a described symbol the
    // answer leaves out is not reported.
    for (const NamedValue& v : a.values) EXPECT_TRUE(described.contains(v.symbol)) << v.symbol;
  }
}

TEST(NetworkDescription, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  struct Case {
    const char* key;
    const char* inputs;
  };
  // Rows repeat a key where the answer changes shape. In the square A-B-D and A-C-D both cost 2,
  // so the route is not unique; in the triangle of weight 1 any two edges make a minimum tree.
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
    // The context is built from the very inputs that were solved together with their answer, so
    // the templates are filled from a matching pair.
    expect_explanations_fill(e, explanation_context(test_support::json(t.inputs), a));
  }
}

}  // namespace
}  // namespace tarnek
