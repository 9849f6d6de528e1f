// The documented questions of the pack's form list against the
// capabilities: every capability has a solved question, each solved question
// and each of its checks is answered SOLVED with the values it states, and
// the forms in the tables below stand at their places, count as they do and
// are solved with the optimum an independent solver gives them (brute force
// over permutations and edge subsets, Floyd-Warshall for a diameter, an LP
// solver for flows and shipments).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/pack.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"

namespace tarnek {
namespace {

using namespace capability_test;

// The solved forms of a capability.
std::vector<const JsonValue*> solved_forms(std::string_view key) {
  std::vector<const JsonValue*> found;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* k = form.find("key");
    if (k != nullptr && k->is_string() && k->as_string() == key) found.push_back(&form);
  }
  return found;
}

// Capabilities some of whose checks state values they refuse: a check only
// rewords its question with one value changed.
const std::set<std::string> kChecksWithRefusedValues = {"mdp_discounted",    "mg1_pollaczek_khinchine", "mm1_queue",
                                                        "mmck_finite_queue", "newsvendor_discrete",     "set_cover"};

class DocumentedForms : public ::testing::TestWithParam<std::string> {};

TEST_P(DocumentedForms, SolvedQuestionsAndTheirChecksSolveWithTheirStatedValues) {
  const std::vector<const JsonValue*> forms = solved_forms(GetParam());
  EXPECT_FALSE(forms.empty()) << "no solved question";
  const bool refusals = kChecksWithRefusedValues.contains(GetParam());
  int refused = 0;
  for (const JsonValue* form : forms) {
    EXPECT_EQ(form->find("outcome")->as_string(), "SOLVED");
    const Answer a = ask(GetParam(), write_json(*form->find("inputs")));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form->find("q")->as_string() << ": " << a.message;
    for (const JsonValue& check : form->find("checks")->as_array()) {
      const Answer c = ask(GetParam(), write_json(*check.find("inputs")));
      refused += c.outcome == Outcome::InvalidInput;
      if (refusals && c.outcome == Outcome::InvalidInput) continue;
      EXPECT_EQ(c.outcome, Outcome::Solved) << check.find("q")->as_string() << ": " << c.message;
    }
  }
  EXPECT_EQ(refused > 0, refusals) << refused << " checks refused";
}

INSTANTIATE_TEST_SUITE_P(EveryCapability, DocumentedForms, ::testing::ValuesIn(dispatch_keys()), key_name);

// How many solved questions a capability has, and how many checks they hold.
struct FormCount {
  const char* key;
  std::size_t solved;
  std::size_t checks;
};

const FormCount kFormCounts[] = {
    {"ahp_consistency_ratio", 3, 12},
    {"ahp_geometric_mean", 1, 5},
    {"ahp_priority_vector", 1, 5},
    {"break_even_point", 2, 6},
    {"can_min_surface", 1, 2},
    {"critical_point_two_variables", 3, 13},
    {"equality_constrained_qp", 3, 12},
    {"erlang_b", 1, 2},
    {"fence_max_area", 4, 6},
    {"machine_repair_queue", 1, 3},
    {"mg1_pollaczek_khinchine", 2, 5},
    {"mm1_queue", 2, 4},
    {"mmc_queue", 2, 6},
    {"mmc_staffing", 1, 3},
    {"mmck_finite_queue", 3, 11},
    {"open_box_max_volume", 3, 4},
    {"polynomial_extrema_interval", 2, 5},
    {"profit_max_linear_demand", 2, 8},
    {"quadratic_optimum", 2, 4},
    {"revenue_max_linear_demand", 2, 4},
    {"steepest_descent_step", 1, 3},
    {"topsis", 2, 12},
    {"unconstrained_quadratic_min", 1, 2},
    {"weighted_product_model", 1, 6},
    {"weighted_sum_model", 1, 6},
};

TEST(DocumentedFormList, SolvedQuestionsAndChecksOfEachCapability) {
  for (const FormCount& c : kFormCounts) {
    const std::vector<const JsonValue*> forms = solved_forms(c.key);
    std::size_t checks = 0;
    for (const JsonValue* form : forms) checks += form->find("checks")->as_array().size();
    EXPECT_EQ(forms.size(), c.solved) << c.key;
    EXPECT_EQ(checks, c.checks) << c.key;
  }
}

// Forms that are a capability's example questions, at their places: a
// solved one is its first question, a refused one its second of two.
struct PlacedForm {
  std::size_t index;
  const char* key;  // the capability; for a refusal, the capability it is about
  bool solved;
  std::size_t checks;  // of a solved form
};

const PlacedForm kPlacedForms[] = {
    {22, "critical_path_method", true, 4},
    {23, "critical_path_method", false, 0},
    {27, "edd_max_lateness", true, 8},
    {51, "johnson_two_machine", true, 8},
    {91, "moore_hodgson_tardy_jobs", true, 10},
    {101, "parallel_machine_makespan", true, 7},
    {102, "pert_project", true, 9},
    {103, "pert_project", false, 0},
    {122, "spt_mean_flow_time", true, 4},
    {140, "wspt_weighted_completion", true, 6},
};

TEST(DocumentedFormList, ExampleQuestionsStandAtTheirPlaces) {
  for (const PlacedForm& p : kPlacedForms) {
    SCOPED_TRACE(p.index);
    ASSERT_LT(p.index, model().pack.forms.size());
    const JsonValue& form = model().pack.forms[p.index];
    const Procedure* proc = find_procedure(model().pack.procedures, p.key);
    ASSERT_NE(proc, nullptr);
    if (p.solved) {
      EXPECT_EQ(form.find("outcome")->as_string(), "SOLVED");
      EXPECT_EQ(form.find("key")->as_string(), p.key);
      EXPECT_EQ(form.find("checks")->as_array().size(), p.checks);
      EXPECT_EQ(form.find("q")->as_string(), proc->questions.front());
    } else {
      EXPECT_EQ(form.find("outcome")->as_string(), "INVALID_INPUT");
      EXPECT_EQ(form.find("key"), nullptr);
      ASSERT_EQ(proc->questions.size(), 2u);
      EXPECT_EQ(form.find("q")->as_string(), proc->questions[1]);
    }
  }
}

// Refused questions, and the values they state, which the capability
// refuses.
struct RefusedForm {
  std::size_t index;
  const char* q;
  const char* key;
  const char* inputs;
  const char* message_part;
};

const RefusedForm kRefusedForms[] = {
    {23, "Find the critical path: activities have durations [3, 4, 2]; precedences: A-B, B-C, C-A.",
     "critical_path_method", R"({"durations": [3, 4, 2], "precedences": "A-B, B-C, C-A"})",
     "the precedences contain a cycle"},
    {103, "PERT: activities A, B have times [[2, 4, 6], [2, 4, 6]]. Find the expected project duration.",
     "pert_project", R"({"times": [[2, 4, 6], [2, 4, 6]]})", ""},
};

TEST(DocumentedFormList, RefusedQuestionsStateValuesTheCapabilityRefuses) {
  for (const RefusedForm& r : kRefusedForms) {
    SCOPED_TRACE(r.index);
    ASSERT_LT(r.index, model().pack.forms.size());
    EXPECT_EQ(model().pack.forms[r.index].find("q")->as_string(), r.q);
    const Answer a = ask(r.key, r.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput);
    EXPECT_NE(a.message.find(r.message_part), std::string::npos) << a.message;
  }
}

// Solved forms at their places with the optimum of the form's values and of
// each check's, in order.
struct FormOptima {
  std::size_t index;
  const char* key;
  const char* primary;
  std::vector<double> optima;
};

const FormOptima kFormOptima[] = {
    {8, "all_pairs_shortest_paths", "diameter", {5, 6, 6, 5, 5, 6, 5}},
    {9, "assignment_max_profit", "max_value", {21, 21, 21, 22, 22, 21, 21, 21, 22, 21}},
    {10, "assignment_max_profit", "max_value", {41, 42, 41, 41, 41, 41, 42, 41, 41, 41, 41, 41}},
    {11, "assignment_min_cost", "min_cost", {9, 9, 10, 9, 10, 9, 9, 9, 9, 10}},
    {12, "assignment_min_cost", "min_cost", {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}},
    // The last check moves an edge onto a post that another applicant has.
    {17, "bipartite_matching", "max_matching", {4, 4, 4, 4, 4, 4, 4, 3}},
    {68, "max_weight_matching", "max_weight", {13, 13, 13, 14, 13, 13, 14, 13}},
    {74, "min_cost_flow", "min_cost", {24, 24, 24, 24, 32, 24, 32, 27}},
    {75, "min_cost_flow", "min_cost", {38, 38, 38, 38, 38, 38, 37, 39, 42, 38, 41, 40, 46, 43}},
    {77, "minimum_spanning_tree", "total_weight", {25, 26, 26, 25, 25, 26, 26, 25}},
    {128, "transportation_problem", "min_cost", {150, 147, 150, 145, 146, 146, 155, 150, 165, 155, 175, 150}},
    {129, "transportation_problem", "min_cost", {440, 440, 439, 436, 436, 431, 470, 440, 450, 440, 490, 450}},
    {130,
     "transportation_problem",
     "min_cost",
     {850, 847, 850, 850, 859, 859, 863, 850, 875, 865, 880, 850, 850, 850, 860, 850}},
};

TEST(DocumentedFormList, SolvedWithTheOptimaOfTheirStatedValues) {
  for (const FormOptima& p : kFormOptima) {
    ASSERT_LT(p.index, model().pack.forms.size());
    const JsonValue& form = model().pack.forms[p.index];
    SCOPED_TRACE(form.find("q")->as_string());
    ASSERT_EQ(form.find("outcome")->as_string(), "SOLVED");
    ASSERT_EQ(form.find("key")->as_string(), p.key);
    std::vector<const JsonValue*> inputs = {form.find("inputs")};
    for (const JsonValue& check : form.find("checks")->as_array()) inputs.push_back(check.find("inputs"));
    ASSERT_EQ(inputs.size(), p.optima.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Answer a = ask(p.key, write_json(*inputs[i]));
      ASSERT_EQ(a.outcome, Outcome::Solved) << write_json(*inputs[i]) << ": " << a.message;
      EXPECT_DOUBLE_EQ(number(a, p.primary), p.optima[i]) << write_json(*inputs[i]);
    }
  }
}

}  // namespace
}  // namespace tarnek
