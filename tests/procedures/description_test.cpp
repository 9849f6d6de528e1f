// Every capability's description record against its pack record and its
// procedure: the record agrees with the pack, the worked example a page
// prefills answers with the described outputs, and both explanation
// templates fill from the answers. The suites run over the dispatch table;
// what holds for particular capabilities stands in the tables below.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "embedded.h"
#include "engine/explain.h"
#include "engine/pack.h"
#include "json/json.h"
#include "json/parsed.h"
#include "model/description.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace capability_test;

// --- What holds for particular capabilities ---------------------------------

// Members of a description record exactly as written (compact JSON): formula
// segments with their styles, formula and condition trees, conditions.
struct RecordMember {
  const char* key;
  const char* member;
  const char* json;
};

// Each json text has to match the written member character for character, spaces inside strings
// and the form of numbers such as 1.0 included. The delimiter J is needed because some formulas
// contain a closing parenthesis followed by a quote, which would end a plain raw string; long
// texts are split into adjacent literals that the compiler joins.
const RecordMember kRecordMembers[] = {
    {"break_even_point", "eq", R"J([["Q",0],["BE",2],[" = F/(p - v)",0]])J"},
    {"can_min_surface", "eq",
     R"J([["r",0],["*",1],[" = (V/2π)",0],["1/3",1],[",     h",0],["*",1],[" = 2r",0],["*",1]])J"},
    {"equality_constrained_qp", "eq", R"J([["[Q, A",0],["⊤",1],["; A, 0][x; λ] = [-c; b]",0]])J"},
    {"unconstrained_quadratic_min", "eq",
     R"J([["x",0],["*",1],[" = -Q",0],["-1",1],[" c,    f",0],["*",1],[" = 1/2 c",0],["⊤",1],[" x",0],["*",1]])J"},
    {"ahp_consistency_ratio", "eq", R"J([["CI = (λ",0],["max",2],[" - n)/(n - 1),    CR = CI/RI",0],["n",2]])J"},
    {"ahp_priority_vector", "eq", R"J([["P w = λ",0],["max",2],[" w,    ∑",0],["i",2],[" w",0],["i",2],[" = 1",0]])J"},
    {"topsis", "eq",
     R"J([["C",0],["i",2],[" = D",0],["i",2],["-",1],["/(D",0],["i",2],["+",1],[" + D",0],["i",2],["-",1],)J"
     R"J(["),    D",0],["i",2],["±",1],[" = ‖ w ⊙ r",0],["i",2],[" - v",0],["±",1],[" ‖",0],["2",2]])J"},
    {"erlang_b", "eq",
     R"J([["B(c, A) = (A",0],["c",1],[" / c!)/(∑",0],["k=0",2],["c",1],[" A",0],["k",1],[" / k!)",0]])J"},
    {"machine_repair_queue", "eq",
     R"J([["π",0],["n",2],[" ∝ (N!)/((N-n)!) ((λ/μ)",0],["n",1],[")/(n! or c! c",0],["n-c",1],[")",0]])J"},
    {"mg1_pollaczek_khinchine", "eq",
     R"J([["L",0],["q",2],[" = (λ",0],["2",1],[" σ",0],["S",2],["2",1],[" + ρ",0],["2",1],[")/(2(1-ρ))",0]])J"},
    {"mm1_queue", "eq", R"J([["L = ρ/(1-ρ), W = 1/(μ - λ), W",0],["q",2],[" = ρ/(μ-λ)",0]])J"},
    {"mmc_queue", "eq", R"J([["C(c, a) = (B(c,a))/(1 - ρ(1 - B(c,a))),     L",0],["q",2],[" = C ρ/(1-ρ)",0]])J"},
    {"mmc_staffing", "eq", R"J([["c",0],["*",1],[" = min{c > λ/μ : C(c, λ/μ) ≤ α}",0]])J"},
    {"mmck_finite_queue", "eq",
     R"J([["π",0],["n",2],[" ∝ a",0],["n",1],["/(n!) (n ≤ c),    a",0],["c",1],["/(c!)(a/c)",0],["n-c",1],)J"
     R"J([" (c < n ≤ K)",0]])J"},
    {"eoq", "eq", R"J([["Q",0],["*",1],[" = √((2 D S)/H),     TC",0],["*",1],[" = √(2 D S H)",0]])J"},
    {"ahp_priority_vector", "math",
     R"J(["g",[["i","P"],["i","w"],["o","="],["_",["i","λ"],["g",[["L","max",null,null]]]],["i","w"],["p",","],)J"
     R"J(["s",1.0],["L","∑",["g",[["i","i"]]],null],["_",["i","w"],["g",[["i","i"]]]],["o","="],["n","1"]]])J"},
    {"eoq", "math",
     R"J(["g",[["^",["i","Q"],["g",[["r","∗"]]]],["o","="],["q",["g",[["f",["g",[["n","2"],["i","D"],["i","S"]]],)J"
     R"J(["g",[["i","H"]]]]]]],["p",","],["s",1.0],["i","T"],["^",["i","C"],["g",[["r","∗"]]]],["o","="],)J"
     R"J(["q",["g",[["n","2"],["i","D"],["i","S"],["i","H"]]]]]])J"},
    {"eoq", "conditions", R"J(["D, S, H > 0","constant demand, instant replenishment, no shortages"])J"},
    {"eoq", "cond_math", R"J([["g",[["i","D"],["p",","],["i","S"],["p",","],["i","H"],["o",">"],["n","0"]]],null])J"},
};

// Which conditions a description typesets as a formula ('+') and which stay
// text ('-'), condition by condition.
struct ConditionTrees {
  const char* key;
  const char* typeset;
};

// For example, eoq has two conditions, D, S, H > 0 with a formula tree and the sentence on
// constant demand with null, which reads as "+-"; the same cond_math stands written out in
// kRecordMembers. Capabilities that are not listed here are not looked at by
// ConditionsTypesetAsFormulas.
const ConditionTrees kConditionTrees[] = {
    {"all_pairs_shortest_paths", "--+"},
    {"bellman_ford_shortest_path", "--"},
    {"bipartite_matching", "--"},
    {"break_even_point", ""},
    {"can_min_surface", "+-"},
    {"critical_path_method", ""},
    {"critical_point_two_variables", "+"},
    {"edd_max_lateness", ""},
    {"eoq", "+-"},
    {"eoq_planned_shortages", "+-"},
    {"eoq_quantity_discount", "+--"},
    {"epq_production_lot", "++"},
    {"equality_constrained_qp", ""},
    {"erlang_b", "-+"},
    {"fence_max_area", "+"},
    {"johnson_two_machine", ""},
    {"littlewood_protection", "+--"},
    {"machine_repair_queue", "+-"},
    {"max_flow", "+-"},
    {"max_weight_matching", "+-"},
    {"mg1_pollaczek_khinchine", "+-"},
    {"minimum_spanning_tree", "--"},
    {"mm1_queue", "+-"},
    {"mmc_queue", "+-"},
    {"mmc_staffing", "-+"},
    {"mmck_finite_queue", "+-"},
    {"moore_hodgson_tardy_jobs", ""},
    {"newsvendor_discrete", ""},
    {"newsvendor_normal", "-+-"},
    {"newsvendor_uniform", "-+"},
    {"open_box_max_volume", "+"},
    {"order_up_to_level", "+-"},
    {"parallel_machine_makespan", ""},
    {"pert_project", ""},
    {"polynomial_extrema_interval", "+-"},
    {"profit_max_linear_demand", "++"},
    {"quadratic_optimum", "++"},
    {"reorder_point", "+-"},
    {"revenue_max_linear_demand", "++"},
    {"shortest_path", "+-"},
    {"spt_mean_flow_time", ""},
    {"steepest_descent_step", ""},
    {"traveling_salesman", "+-"},
    {"unconstrained_quadratic_min", "++"},
    {"wagner_whitin_lot_sizing", "+-"},
    {"wspt_weighted_completion", ""},
};

// Descriptions whose conditions are their own wording, not the pack's
// assumptions.
const std::set<std::string> kOwnConditions = {"all_pairs_shortest_paths",
                                              "assignment_max_profit",
                                              "assignment_min_cost",
                                              "bellman_ford_shortest_path",
                                              "bipartite_matching",
                                              "integer_program",
                                              "linear_program",
                                              "lp_shadow_prices",
                                              "lp_two_variable_graphical",
                                              "max_flow",
                                              "max_weight_matching",
                                              "min_cost_flow",
                                              "minimum_spanning_tree",
                                              "shortest_path",
                                              "transportation_problem",
                                              "traveling_salesman"};
// Descriptions whose question is another of the pack's than its first.
const std::set<std::string> kOwnQuestion = {"linear_program"};

// The optional inputs a worked example leaves out (a page shows them empty);
// it gives every other input.
const std::set<std::pair<std::string, std::string>> kLeftOutOfExample = {
    {"fence_max_area", "wall"},        {"integer_program", "relations"},
    {"linear_program", "relations"},   {"littlewood_protection", "capacity"},
    {"lp_shadow_prices", "relations"}, {"lp_two_variable_graphical", "relations"},
    {"mmc_staffing", "criterion"},     {"newsvendor_discrete", "s"},
    {"newsvendor_uniform", "s"},       {"quadratic_optimum", "goal"},
};

// Answers that list their outputs in the order the procedure's result
// holds them, not the described order.
const std::set<std::string> kOutputsInResultOrder = {
    "all_pairs_shortest_paths", "edd_max_lateness",   "lp_shadow_prices",         "lp_two_variable_graphical",
    "minimum_spanning_tree",    "spt_mean_flow_time", "wspt_weighted_completion", "zero_sum_2x2"};

// Described outputs the worked example's answer leaves out.
const std::set<std::pair<std::string, std::string>> kLeftOutOfExampleAnswer = {
    {"littlewood_protection", "booking_limit"},  // only with a capacity
};

// Requests whose answers the explanations must fill from besides the worked
// example's: answers of other shapes, and every input given.
struct ExplanationCase {
  std::string_view key;
  const char* inputs;
};

// The table also backs ExplanationsFillFromTheWorkedExample: when a template names an input from
// kLeftOutOfExample, that test skips the template and relies on an entry here under the same key.
// The entries for littlewood_protection with a capacity and for newsvendor_uniform and
// newsvendor_discrete with s give such inputs, so taking one of them out can fail that test or
// leave a template unfilled by either.
const ExplanationCase kExplanationCases[] = {
    {"assignment_min_cost", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})"},
    {"assignment_min_cost", R"({"C": [[1, 1], [1, 1]]})"},  // several optima
    {"assignment_max_profit", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})"},
    {"assignment_max_profit", R"({"C": [[1, 1], [1, 1]]})"},
    {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})"},
    {"transportation_problem", R"({"supply": [1, 1], "demand": [1, 1], "cost": [[1, 1], [1, 1]]})"},
    {"min_cost_flow", R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, 4], [0, 0, 2], [0, 0, 0]], )"
                      R"("supply": [8, 0, -8]})"},
    {"min_cost_flow", R"({"capacity": [[0, 5, 5, 0], [0, 0, 0, 5], [0, 0, 0, 5], [0, 0, 0, 0]], )"
                      R"("cost": [[0, 1, 2, 0], [0, 0, 0, 2], [0, 0, 0, 1], [0, 0, 0, 0]], "supply": [3, 0, 0, -3]})"},
    {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30], "capacity": 50})"},
    {"knapsack_01", R"({"values": [5], "weights": [10], "capacity": 3})"},  // nothing fits
    {"knapsack_unbounded", R"({"values": [10, 40, 50, 70], "weights": [1, 3, 4, 5], "capacity": 8})"},
    {"knapsack_unbounded", R"({"values": [1], "weights": [2], "capacity": 0})"},
    {"set_cover", R"({"sets": [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [3, 2, 3, 2]})"},
    {"facility_location", R"({"fixed": [10, 15, 12], "cost": [[3, 8, 6, 9], [7, 2, 4, 3], [5, 6, 2, 8]]})"},
    {"minimum_vertex_cover", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})"},
    {"graph_coloring", R"({"edges": "A-B, B-C, C-A, C-D"})"},
    {"bin_packing", R"({"sizes": [4, 8, 1, 4, 2, 1], "capacity": 10})"},
    {"eoq_planned_shortages", R"({"D": 1200, "S": 50, "H": 3, "B": 6})"},
    {"epq_production_lot", R"({"D": 1000, "P": 2000, "S": 100, "H": 4})"},
    {"eoq_quantity_discount",
     R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 2000], "prices": [5, 4.8, 4.75]})"},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})"},
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})"},
    {"newsvendor_uniform", R"({"p": 10, "c": 4, "lo": 100, "hi": 300, "s": 1})"},
    {"newsvendor_normal", R"({"p": 2, "c": 0.5, "mu": 100, "sigma": 20, "s": 0.2})"},
    {"newsvendor_discrete", R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.2], "s": 1})"},
    {"littlewood_protection", R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20, "capacity": 100})"},
    {"wagner_whitin_lot_sizing", R"({"demand": [20, 50, 10, 50], "K": 100, "h": 1})"},
    {"linear_program", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})"},
    // One optimum among several and duals that are not unique.
    {"linear_program", R"({"sense": "maximize", "c": [1, 1], "A": [[1, 1], [1, 1]], "b": [2, 2], "relations": "<="})"},
    {"lp_shadow_prices",
     R"({"sense": "minimize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">="})"},
    {"integer_program", R"({"sense": "minimize", "c": [3, 2], "A": [[1, 1]], "b": [3.5], "relations": ">="})"},
    {"lp_two_variable_graphical",
     R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})"},
    // Two optimal corners: no x and no y in the answer.
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [2, 4], "A": [[1, 2], [1, 0]], "b": [8, 5]})"},
    {"shortest_path",
     R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})"},
    // Two shortest paths: the route under path_example.
    {"shortest_path", R"({"edges": "A-B 1, B-D 1, A-C 1, C-D 1", "source": "A", "target": "D", "directed": false})"},
    {"bellman_ford_shortest_path", R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6", "source": "S", "target": "T"})"},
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

// What a worked example's answer shows: an output as JSON, or an
// explanation, whole or in part.
struct ExampleShows {
  const char* key;
  const char* what;  // an output's symbol, "short" or "standard"
  // Compared with the output's JSON, where a double shows as 3.0, or with the filled template,
  // where numbers can come rounded, as in 0.166667.
  const char* text;
  bool whole;  // the whole text, or a part of it
};

// The eoq numbers follow from its example D = 1200, S = 50, H = 3: the order size is
// √(2·1200·50/3) = √40000 = 200 and the cost √(2·1200·50·3) = √360000 = 600, with 1200/200 = 6
// orders and a cycle of 200/1200 = 0.166667. A changed example or template wording in the model
// data has to be carried over here, since a whole text is matched to the last character.
const ExampleShows kExampleShows[] = {
    {"topsis", "best", "3.0", true},  // alternative 3 is the closest to the ideal
    {"mm1_queue", "short", "utilisation is 0.8", false},
    {"eoq", "short", "The optimal order size is 200 units, resulting in a minimum total cost of 600 per period.", true},
    {"eoq", "standard",
     "This calculation determines the economic order quantity by balancing ordering and holding costs. Using a "
     "demand of 1200, an ordering cost of 50, and a holding cost of 3, the model finds that ordering 200 units "
     "minimizes expenses. At this optimum, the total cost is 600 per period, requiring 6 orders per period with a "
     "cycle time of 0.166667.",
     true},
    // The rule's objective is the makespan the sentence reports, not the
    // total completion time.
    {"johnson_two_machine", "standard",
     "Johnson's rule determines the best order for jobs in a two-machine flow shop to minimize makespan. By "
     "comparing processing times on machine one and machine two, it assigns jobs with shorter first-stage times "
     "early and those with shorter second-stage times late. The resulting schedule achieves a makespan of 22, "
     "ensuring efficient resource utilization under the assumption that all jobs are available at the start and "
     "follow the same routing path.",
     true},
};

// Capabilities without explanation templates; every other one has both.
const std::set<std::string> kWithoutExplanation = {"ahp_priority_vector"};

// --- The suites over every capability ---------------------------------------

class CapabilityDescription : public ::testing::TestWithParam<std::string> {
 protected:
  // Looks up the records of the capability under test. A fatal failure here keeps googletest from
  // running the test body, so the bodies can use proc_ and cap_ without checking them for null.
  void SetUp() override {
    proc_ = find_procedure(model().pack.procedures, GetParam());
    ASSERT_NE(proc_, nullptr) << "not in the pack";
    // cap_ and explain_ point into this data rather than copying from it, so they are good only as
    // long as the loaded data stays in place. Each test gets a fresh fixture and looks them up
    // anew.
    const ModelData& data = load_model_data(0);
    // Checked first because at() would throw on an unknown key and hide the message.
    ASSERT_TRUE(data.caps.contains(GetParam())) << "no description record";
    cap_ = &data.caps.at(GetParam());
    // Having no templates is not a failure at this point; explain_ then stays null and
    // ExplanationsFillFromTheWorkedExample compares that with kWithoutExplanation.
    if (auto e = data.explain.find(GetParam()); e != data.explain.end()) explain_ = &e->second;
  }
  // The worked example as a page types it, in the pack's input order.
  std::string example() const { return example_inputs(*proc_, *cap_); }

  const Procedure* proc_ = nullptr;
  const CapData* cap_ = nullptr;
  // The one pointer a test body has to check: null when the capability has no templates.
  const Explain* explain_ = nullptr;
};

// Compares the two records field by field. The exceptions listed in kOwnQuestion and
// kOwnConditions are tested for being different, so an entry whose wording comes to agree with the
// pack fails until it is taken out.
TEST_P(CapabilityDescription, RecordAgreesWithThePack) {
  EXPECT_EQ(cap_->name, proc_->name);
  EXPECT_EQ(cap_->kind, "procedure");
  EXPECT_TRUE(cap_->math.has_value());
  EXPECT_FALSE(cap_->eq.empty());
  EXPECT_FALSE(cap_->purpose.empty());

  ASSERT_EQ(cap_->outputs.size(), proc_->outputs.size());
  for (std::size_t i = 0; i < cap_->outputs.size(); ++i) {
    EXPECT_EQ(cap_->outputs[i].symbol, proc_->outputs[i].symbol);
    EXPECT_EQ(cap_->outputs[i].meaning, proc_->outputs[i].meaning);
    EXPECT_EQ(cap_->outputs[i].unit, "");
  }
  // Calling front() on an empty list would be undefined, so this has to stop the test.
  ASSERT_FALSE(proc_->questions.empty());
  if (!kOwnQuestion.contains(GetParam())) {
    EXPECT_EQ(cap_->question, proc_->questions.front());
  } else {
    EXPECT_NE(cap_->question, proc_->questions.front());
  }
  std::vector<std::string> conditions;
  // A condition need not be a string; one of another kind is written as JSON text, so that it
  // takes its place in the comparison instead of being dropped.
  for (const JsonValue& c : cap_->conditions) conditions.push_back(c.is_string() ? c.as_string() : write_json(c));
  // Whole lists are compared, order and number included. The result is matched against absence
  // from kOwnConditions, which tests both directions in one line: a listed capability with equal
  // lists fails just like an unlisted one with different lists.
  EXPECT_EQ(conditions == proc_->assumptions, !kOwnConditions.contains(GetParam())) << "conditions and assumptions";
  // The trees belong to the conditions by position. Their list may be shorter, since conditions at
  // the end or all of them may have no entry, but an entry beyond the last condition would belong
  // to nothing.
  EXPECT_LE(cap_->cond_math.size(), cap_->conditions.size());
}

TEST_P(CapabilityDescription, WorkedExampleGivesItsInputsAsTyped) {
  std::set<std::string> declared;
  for (const ProcInput& in : proc_->inputs) {
    declared.insert(in.symbol);
    const bool left_out = kLeftOutOfExample.contains({GetParam(), in.symbol});
    // This has to hold both ways: an input outside the table must be in the example, and one in
    // the table must not be. quadratic_optimum, for instance, gives all its inputs except goal.
    EXPECT_EQ(cap_->example.contains(in.symbol), !left_out) << in.symbol;
    if (left_out) {
      // The example must be solvable as it stands, so an input can be left out only if the
      // procedure does not require it.
      EXPECT_FALSE(in.required) << in.symbol;
    }
  }
  // example_inputs walks the procedure's inputs and picks up matching symbols, so an extra or
  // misspelt symbol in the example would drop out of the request unnoticed; this loop is what
  // catches it.
  for (const auto& [symbol, value] : cap_->example) {
    EXPECT_TRUE(declared.contains(symbol)) << symbol;
    // The first part of the pair is the typed text that example_inputs sends; the second part is
    // not sent along, so anything in it would be lost to the request.
    EXPECT_EQ(value.second, "") << symbol << ": a number of the kind's unit";
  }
}

// Asks the engine with the example and compares only the symbols of the answer, not their values;
// a few values are pinned in kExampleShows.
TEST_P(CapabilityDescription, WorkedExampleAnswersWithTheDescribedOutputs) {
  const Answer a = ask(GetParam(), example());
  ASSERT_EQ(a.outcome, Outcome::Solved) << example() << ": " << a.message;
  // The outputs the answer should show, in described order, less the ones the example cannot bring
  // about: littlewood_protection has no booking_limit because its example leaves capacity out.
  std::vector<std::string> described;
  for (const Output& o : cap_->outputs)
    if (!kLeftOutOfExampleAnswer.contains({GetParam(), o.symbol})) described.push_back(o.symbol);
  std::vector<std::string> answered = symbols(a);
  if (kOutputsInResultOrder.contains(GetParam())) {
    // Tested before the sorting below, which removes the difference in order. If an answer begins
    // to follow the described order, this fails and the entry can leave kOutputsInResultOrder.
    EXPECT_NE(answered, described) << "now in the described order";
    std::sort(answered.begin(), answered.end());
    std::sort(described.begin(), described.end());
  }
  EXPECT_EQ(answered, described);
}

// A template that names an input the worked example leaves out fills in a
// case of kExplanationCases that gives it.
TEST_P(CapabilityDescription, ExplanationsFillFromTheWorkedExample) {
  // A capability without templates has to be listed, and a listed one must not have any. This
  // settles the null case before anything is read through explain_.
  ASSERT_EQ(explain_ == nullptr, kWithoutExplanation.contains(GetParam()));
  if (explain_ == nullptr) return;
  const Answer a = ask(GetParam(), example());
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  // The context joins the inputs of the request with its answer, so both must come from the same
  // example text.
  const JsonValue context = explanation_context(test_support::json(example()), a);
  for (const std::optional<std::string>& text : {explain_->short_, explain_->standard}) {
    ASSERT_TRUE(text.has_value());
    bool names_left_out = false;
    for (const std::string& symbol : named_inputs(*text))
      names_left_out = names_left_out || kLeftOutOfExample.contains({GetParam(), symbol});
    if (names_left_out) {
      // Only the presence of a case under this key is asserted. Whether the template fills from it
      // is shown by ExplanationsFillForEveryShapeOfAnswer, which goes through the same table.
      EXPECT_TRUE(std::any_of(std::begin(kExplanationCases), std::end(kExplanationCases),
                              [&](const ExplanationCase& c) { return c.key == GetParam(); }))
          << *text;
      // Goes on to the other template; this one names an input that the example's context does not
      // hold.
      continue;
    }
    expect_explanation_fills(*text, context);
  }
}

// The keys come from the dispatch table, so a capability added there gets the four tests above
// without a change to this line. It then needs a pack record, a description record and, unless
// listed in kWithoutExplanation, both templates.
INSTANTIATE_TEST_SUITE_P(EveryCapability, CapabilityDescription, ::testing::ValuesIn(dispatch_keys()), key_name);

// --- The tables ---------------------------------------------------------------

TEST(CapabilityDescriptions, RecordMembersAsWritten) {
  // Parses the embedded file itself instead of going through load_model_data, because the
  // comparison is with the JSON as it stands there and not with the typed records. caps, record
  // and member point into raw, which has to outlive them.
  auto raw = parse_json(embedded_file("model.json").value_or(""));
  ASSERT_TRUE(raw.has_value());
  const JsonValue* caps = raw->find("caps");
  ASSERT_NE(caps, nullptr);
  for (const RecordMember& m : kRecordMembers) {
    SCOPED_TRACE(std::string(m.key) + " " + m.member);
    const JsonValue* record = caps->find(m.key);
    ASSERT_NE(record, nullptr);
    const JsonValue* member = record->find(m.member);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(write_json(*member), m.json);
  }
}

// Explanations filled from answers of every shape (several optima, nothing
// chosen, no unique path) and from requests that give every input.
TEST(CapabilityDescriptions, ExplanationsFillForEveryShapeOfAnswer) {
  const ModelData& data = load_model_data(0);
  for (const ExplanationCase& c : kExplanationCases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.inputs);
    const Answer a = ask(c.key, c.inputs);
    // Ends the whole test at the first unsolved case, whereas an assertion that fails inside
    // expect_explanations_fill leaves only that helper and the loop goes on.
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    const auto e = data.explain.find(std::string(c.key));
    // Each key in the table must have templates, and expect_explanations_fill asks for both of
    // them, so ahp_priority_vector cannot appear there.
    ASSERT_NE(e, data.explain.end());
    expect_explanations_fill(e->second, explanation_context(test_support::json(c.inputs), a));
  }
}

TEST(CapabilityDescriptions, WhatWorkedExamplesShow) {
  const ModelData& data = load_model_data(0);
  for (const ExampleShows& c : kExampleShows) {
    SCOPED_TRACE(std::string(c.key) + " " + c.what);
    const Procedure* proc = find_procedure(model().pack.procedures, c.key);
    ASSERT_NE(proc, nullptr);
    const std::string inputs = example_inputs(*proc, data.caps.at(c.key));
    const Answer a = ask(c.key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
    std::string shown;
    // The field what is a plain char pointer; without string_view, == would compare addresses
    // instead of text. "short" and "standard" are taken as templates, so an output with one of
    // those symbols could not be tested through this table.
    if (std::string_view(c.what) == "short" || std::string_view(c.what) == "standard") {
      const Explain& e = data.explain.at(c.key);
      const auto& text = std::string_view(c.what) == "short" ? e.short_ : e.standard;
      ASSERT_TRUE(text.has_value());
      // A template that does not fill yields this marker, so the comparison below fails and shows
      // what happened.
      shown = render_explanation(*text, explanation_context(test_support::json(inputs), a)).value_or("(unfilled)");
    } else {
      shown = json_text(a, c.what);
    }
    if (c.whole) {
      EXPECT_EQ(shown, c.text);
    } else {
      EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    }
  }
}

TEST(CapabilityDescriptions, ConditionsTypesetAsFormulas) {
  const ModelData& data = load_model_data(0);
  for (const ConditionTrees& c : kConditionTrees) {
    ASSERT_TRUE(data.caps.contains(c.key)) << c.key;
    std::string typeset;
    // A tree that is present counts as a formula, a null one as text. For eoq the two entries give
    // '+' and '-'; conditions past the end of cond_math add no character at all, so an empty
    // string does not mean that there are no conditions.
    for (const auto& tree : data.caps.at(c.key).cond_math) typeset += tree ? '+' : '-';
    EXPECT_EQ(typeset, c.typeset) << c.key;
  }
}

}  // namespace
}  // namespace tarnek
