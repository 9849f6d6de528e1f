// The question each capability page shows as its example is answered, as
// that capability, with the values it states: those of its documented form
// where the pack documents it, and otherwise every list it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ask/form_template.h"
#include "ask/reader.h"
#include "ask/written_values.h"
#include "json/json.h"
#include "model/description.h"
#include "model/dispatch.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// Asks the reader whole questions in plain text and checks which capability answers and which
// input values it read. Two parameterised suites share this path: the first takes its keys from
// the dispatch table and looks up the example question on each key's page, the second takes
// hand-written questions with their expected inputs. Both call answer_question, test the outcome,
// then the capability, and look at the inputs under the answer's request last, since those members
// are used only for a solved answer. Values are compared by values_agree, so a list may be written
// as text on one side and as JSON on the other.
std::vector<std::string> capability_keys() {
  std::vector<std::string> keys;
  for (const DispatchRow& row : dispatch_table()) keys.emplace_back(row.key);
  return keys;
}

// The pack's solved form whose question is exactly this one.
const JsonValue* documented_form(std::string_view question) {
  // The text must match to the character, as this is a string comparison and not a token match. A
  // form with the same question but another outcome is passed over and the search goes on. Each
  // form walked past needs a "q" member, because the result of find is dereferenced directly;
  // "outcome" is looked up only once the question matches.
  for (const JsonValue& form : model().pack.forms)
    if (form.find("q")->as_string() == question && form.find("outcome")->as_string() == "SOLVED") return &form;
  // Null means that the pack has no solved form for this question. The caller then falls back to
  // checking the bracketed lists.
  return nullptr;
}

class ExampleQuestion : public testing::TestWithParam<std::string> {};

// Runs once for each dispatch key. The answer is compared strictly, input by input, when the pack
// documents the question, and otherwise only through the lists written in it.
TEST_P(ExampleQuestion, IsAnsweredAsItsCapabilityWithItsValues) {
  // The iterator is compared with end() from a second call and used further down, so both calls
  // have to return the same long-lived data.
  const auto cap = load_model_data(0).caps.find(GetParam());
  ASSERT_NE(cap, load_model_data(0).caps.end()) << "no page";
  const std::string& question = cap->second.question;
  // A page without an example question fails here, before the reader is asked anything.
  ASSERT_FALSE(question.empty());
  const JsonValue r = answer_question(question);
  // ASSERT leaves the test on failure, so "capability" and "request" are looked up only in an
  // answer whose outcome is SOLVED.
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED") << question << "\n" << write_json(r);
  ASSERT_EQ(r.find("capability")->as_string(), GetParam()) << question;
  const JsonValue& read = *r.find("request")->find("inputs");
  if (const JsonValue* form = documented_form(question)) {
    const JsonObject& stated = form->find("inputs")->as_object();
    // The loop below only proves that each stated input was read. Equal sizes rule out extra ones:
    // with two stated inputs and three read, the loop could pass while this line fails.
    EXPECT_EQ(read.as_object().size(), stated.size()) << question << ": " << write_json(read);
    for (const auto& [name, value] : stated) {
      const JsonValue* got = read.find(name);
      // With the last argument false, the text "3, 5, 2" agrees with the list [3, 5, 2], and
      // numbers agree within a small tolerance.
      EXPECT_TRUE(got != nullptr && values_agree(*got, value, false)) << question << ": " << name;
    }
    // The list check below is for undocumented questions; a documented one has already had its
    // inputs compared by name.
    return;
  }
  // Only bracketed groups are checked, since nothing here says which input a bare number belongs
  // to. A question without brackets therefore passes on its outcome and capability alone.
  for (const Token& t : tokenize_text(question)) {
    if (t.kind != TokenKind::Group) continue;
    const auto list = parse_value_text(t.text);
    ASSERT_TRUE(list.has_value()) << t.text;
    bool found = false;
    // The list may sit under any input name, so each value is tried until one agrees. Two equal
    // lists in a question can be matched by the same input.
    for (const auto& [name, value] : read.as_object()) found = found || values_agree(value, *list, false);
    EXPECT_TRUE(found) << question << ": " << t.text << " is not among " << write_json(read);
  }
}

// The key doubles as the test's name, so keys must be unique and hold only characters that
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(EveryCapability, ExampleQuestion, testing::ValuesIn(capability_keys()),
                         [](const auto& info) { return info.param; });

// The shown questions read through a documented form, with other values: the
// same wording answers with the values it writes (a value equal to another
// included, an edge's ends swapped); another wording (one more constraint,
// one more edge, a coefficient written where the shown question leaves it
// out) is answered with its own values or refused, never with others.
struct Variant {
  const char* keys;  // the capability asked for, then any that answers as well
  bool solved;       // the same wording: must be answered
  const char* question;
  // A JSON object naming each input the reading should hold. Sizes are compared too, so an input
  // left out here fails the row just as a wrong value does. It is parsed only when the question is
  // answered.
  const char* stated;
};

// Compares whole space-separated words. In "shortest_path bellman_ford_shortest_path" the first
// word is characters 0 to 13 and the second starts at 14 and ends at the length, 40. A substring
// search would not do, since "shortest_path" also occurs inside the longer key.
bool among(std::string_view keys, const std::string& key) {
  for (std::size_t start = 0; start <= keys.size();) {
    // For the last word find returns npos, which min turns into the length. Without that, end + 1
    // would wrap round to 0 and the loop would start again for ever; with it, start passes the
    // length and the loop ends.
    const std::size_t end = std::min(keys.find(' ', start), keys.size());
    if (keys.substr(start, end - start) == key) return true;
    start = end + 1;
  }
  return false;
}

class ShownQuestionVariant : public testing::TestWithParam<Variant> {};

// The solved flag decides only whether a refusal is allowed. Any answer that is given goes through
// the same checks, whichever way the flag is set.
TEST_P(ShownQuestionVariant, AnswersWithItsOwnValuesOrIsRefused) {
  const Variant& v = GetParam();
  const JsonValue r = answer_question(v.question);
  const bool solved = r.find("outcome")->as_string() == "SOLVED";
  if (v.solved) {
    ASSERT_TRUE(solved) << v.question << "\n" << write_json(r);
  }
  // Only a row that allows a refusal gets here unsolved, and for it the refusal is a pass.
  if (!solved) return;
  // The capability is settled before the inputs, because input names and their number depend on
  // it. A row may list two, as "zero_sum_2x2 zero_sum_game" does, and either is accepted.
  ASSERT_TRUE(among(v.keys, r.find("capability")->as_string())) << v.question << "\n" << write_json(r);
  const JsonValue& read = *r.find("request")->find("inputs");
  const JsonValue stated = parse_json(v.stated).value();
  // Catches inputs the question did not call for. The directed shortest_path row states edges,
  // source and target, so a reading that also held "directed" would have four inputs against three
  // and fail.
  EXPECT_EQ(read.as_object().size(), stated.as_object().size()) << v.question << ": " << write_json(read);
  for (const auto& [name, value] : stated.as_object()) {
    const JsonValue* got = read.find(name);
    EXPECT_TRUE(got != nullptr && values_agree(*got, value, false))
        << v.question << ": " << name << " read " << write_json(read);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OtherValues, ShownQuestionVariant, testing::Values(
    Variant{"all_pairs_shortest_paths", true,
            "Find the shortest distance between every pair of nodes of the undirected graph with edges B-A 5, C-B 5, A-D 9, D-C 1.",
            R"({"edges": "B-A 5, C-B 5, A-D 9, D-C 1", "directed": false})"},
    Variant{"all_pairs_shortest_paths", false,
            "Find the shortest distance between every pair of nodes of the undirected graph with edges A-B 3, B-C 4, A-C 9, C-D 2, D-E 1.",
            R"({"edges": "A-B 3, B-C 4, A-C 9, C-D 2, D-E 1", "directed": false})"},
    Variant{"bellman_ford_shortest_path", true,
            "Find the shortest path from S to T in the directed graph with edges S-A 2, S-B 2, A-T 7, B-A -1, B-T 7.",
            R"({"edges": "S-A 2, S-B 2, A-T 7, B-A -1, B-T 7", "source": "S", "target": "T"})"},
    Variant{"bellman_ford_shortest_path", true,
            "Find the shortest path from A to T in the directed graph with edges S-A 4, S-B 5, A-T 3, A-B -3, B-T 6.",
            R"({"edges": "S-A 4, S-B 5, A-T 3, A-B -3, B-T 6", "source": "A", "target": "T"})"},
    Variant{"bellman_ford_shortest_path", false,
            "Find the shortest path from S to T in the directed graph with edges S-A 4, S-B 5, A-T 3, B-A -3, B-T 6, T-S 1.",
            R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6, T-S 1", "source": "S", "target": "T"})"},
    Variant{"bipartite_matching", true,
            "Workers W1, W2 and W3 can do jobs as follows: W1-J3, W1-J2, W2-J2, W3-J1, W3-J3. Find a maximum matching.",
            R"({"edges": "W1-J3, W1-J2, W2-J2, W3-J1, W3-J3"})"},
    Variant{"bipartite_matching", false,
            "Workers W1, W2 and W3 can do jobs as follows: W1-J1, W1-J2, W2-J1, W3-J2, W3-J3, W2-J3. Find a maximum matching.",
            R"({"edges": "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3, W2-J3"})"},
    Variant{"critical_point_two_variables", true,
            "Find and classify the critical point of f(x, y) = 3x^2 + 2xy + y^2 - 4x + 6y + 7.",
            R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 7})"},
    Variant{"critical_point_two_variables", true,
            "Find and classify the critical point of f(x, y) = 5x^2 + 2xy + y^2 - 2x + 2y + 2.",
            R"({"a": 5, "b": 2, "c": 1, "d": -2, "e": 2, "f0": 2})"},
    Variant{"critical_point_two_variables", false,
            "Find and classify the critical point of f(x, y) = 3x^2 + 2xy + 2y^2 - 4x + 6y + 1.",
            R"({"a": 3, "b": 2, "c": 2, "d": -4, "e": 6, "f0": 1})"},
    Variant{"integer_program", true,
            "Maximize 4x + 4y subject to 5x + 3y <= 20 and x + 4y <= 8, where x and y are non-negative integers.",
            R"({"sense": "maximize", "c": [4, 4], "A": [[5, 3], [1, 4]], "b": [20, 8]})"},
    Variant{"integer_program", false,
            "Maximize 5x + 4y subject to 6x + 4y <= 24 and x + 2y <= 6 and x <= 3, where x and y are non-negative integers.",
            R"({"sense": "maximize", "c": [5, 4], "A": [[6, 4], [1, 2], [1, 0]], "b": [24, 6, 3]})"},
    Variant{"linear_program", true,
            "Maximize 3x + 5y subject to x <= 4, 2y <= 12 and 2x + 3y <= 18 with x, y >= 0.",
            R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [2, 3]], "b": [4, 12, 18]})"},
    Variant{"linear_program", true,
            "Maximize 5x + 5y subject to x <= 6, 3y <= 12 and 3x + 5y <= 30 with x, y >= 0.",
            R"({"sense": "maximize", "c": [5, 5], "A": [[1, 0], [0, 3], [3, 5]], "b": [6, 12, 30]})"},
    Variant{"linear_program lp_two_variable_graphical", false,
            "Maximize 3x + 5y subject to x <= 4, 2y <= 12, 3x + 2y <= 18 and x + y <= 7 with x, y >= 0.",
            R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2], [1, 1]], "b": [4, 12, 18, 7]})"},
    Variant{"linear_program lp_two_variable_graphical", false,
            "Minimize 3x + 5y subject to x <= 4, 2y <= 12 and 3x + 2y <= 18 with x, y >= 0.",
            R"({"sense": "minimize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})"},
    Variant{"lp_shadow_prices", true,
            "Find the shadow prices for: maximize 4x + 5y subject to x <= 4, 3y <= 12 and 3x + 4y <= 18.",
            R"({"sense": "maximize", "c": [4, 5], "A": [[1, 0], [0, 3], [3, 4]], "b": [4, 12, 18]})"},
    Variant{"lp_shadow_prices", false,
            "Find the shadow prices for: maximize 3x + 5y subject to x <= 4, 2y <= 12, 3x + 2y <= 18 and x + y <= 9.",
            R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2], [1, 1]], "b": [4, 12, 18, 9]})"},
    Variant{"lp_two_variable_graphical", true,
            "Solve graphically: maximize 2x + 2y subject to x <= 5, 2y <= 8 and 4x + 2y <= 20 with x, y >= 0.",
            R"({"sense": "maximize", "c": [2, 2], "A": [[1, 0], [0, 2], [4, 2]], "b": [5, 8, 20]})"},
    Variant{"lp_two_variable_graphical", false,
            "Solve graphically: maximize 3x + 5y subject to x <= 4, 2y <= 12 and 3x + 2y >= 18 with x, y >= 0.",
            R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18], "relations": "<=, <=, >="})"},
    Variant{"max_flow", true,
            "Find the maximum flow from S to T with arc capacities S-A 8, S-B 8, B-A 15, A-T 8, B-T 4.",
            R"({"edges": "S-A 8, S-B 8, B-A 15, A-T 8, B-T 4", "source": "S", "target": "T"})"},
    Variant{"max_flow", false,
            "Find the maximum flow from S to T with arc capacities S-A 10, S-B 5, A-B 15, A-T 5, B-T 10, S-T 3.",
            R"({"edges": "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10, S-T 3", "source": "S", "target": "T"})"},
    Variant{"max_weight_matching", true,
            "Find a maximum-weight matching of the graph with edges A-B 3, C-B 3, C-D 6, A-D 6, A-C 6.",
            R"({"edges": "A-B 3, C-B 3, C-D 6, A-D 6, A-C 6"})"},
    Variant{"max_weight_matching", false,
            "Find a maximum-weight matching of the graph with edges A-B 6, B-C 5, C-D 6, A-D 2, A-C 4, B-D 1.",
            R"({"edges": "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4, B-D 1"})"},
    Variant{"minimum_spanning_tree", true,
            "Find the minimum spanning tree of the graph with edges A-B 4, A-C 4, C-B 2, B-D 2, C-D 8.",
            R"({"edges": "A-B 4, A-C 4, C-B 2, B-D 2, C-D 8"})"},
    Variant{"minimum_spanning_tree", false,
            "Find the minimum spanning tree of the graph with edges A-B 4, A-C 1, B-C 2, B-D 5.",
            R"({"edges": "A-B 4, A-C 1, B-C 2, B-D 5"})"},
    Variant{"shortest_path", true,
            "Find the shortest path from A to D in the undirected graph with edges A-B 2, A-C 2, C-B 1, B-D 2, C-D 1.",
            R"({"edges": "A-B 2, A-C 2, C-B 1, B-D 2, C-D 1", "source": "A", "target": "D", "directed": false})"},
    Variant{"shortest_path", true,
            "Find the shortest path from D to B in the undirected graph with edges A-B 4, A-C 2, B-C 1, B-D 5, C-D 8.",
            R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "D", "target": "B", "directed": false})"},
    // The directed wording is the Bellman-Ford question's, which answers it.
    Variant{"shortest_path bellman_ford_shortest_path", false,
            "Find the shortest path from A to D in the directed graph with edges A-B 4, A-C 2, B-C 1, B-D 5, C-D 8.",
            R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D"})"},
    Variant{"traveling_salesman", true,
            "Find the shortest tour through the cities with the distance matrix 0 12 12 20; 12 0 30 25; 12 30 0 30; 20 25 30 0.",
            R"({"D": [[0, 12, 12, 20], [12, 0, 30, 25], [12, 30, 0, 30], [20, 25, 30, 0]]})"},
    Variant{"traveling_salesman", false,
            "Find the shortest tour through the cities with the distance matrix 0 10 15 20 5; 10 0 35 25 5; 15 35 0 30 5; 20 25 30 0 5; 5 5 5 5 0.",
            R"({"D": [[0, 10, 15, 20, 5], [10, 0, 35, 25, 5], [15, 35, 0, 30, 5], [20, 25, 30, 0, 5], [5, 5, 5, 5, 0]]})"},
    Variant{"zero_sum_2x2", true, "Solve the 2 x 2 zero-sum game with payoff matrix [[1, 1], [0, 2]].",
            R"({"A": [[1, 1], [0, 2]]})"},
    Variant{"zero_sum_2x2 zero_sum_game", false, "Solve the 2 x 2 zero-sum game with payoff matrix [[3, -1, 2], [-2, 4, 1]].",
            R"({"A": [[3, -1, 2], [-2, 4, 1]]})"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
// clang-format on

}  // namespace
}  // namespace tarnek
