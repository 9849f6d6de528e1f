// The documented questions of the scheduling capabilities in the pack's form
// list: each stands at its place, each solved question and each of its
// checks answers SOLVED with the values it states, and the refused questions
// state values that the procedures refuse.
#include <gtest/gtest.h>

#include <string>

#include "answers.h"
#include "engine/pack.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using namespace scheduling_test;

struct PlacedForm {
  std::size_t index;
  const char* key;  // the capability; for a refusal, the capability it is about
  bool solved;
  std::size_t checks;  // of a solved form
};

constexpr PlacedForm kPlaced[] = {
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

const JsonValue& form_at(std::size_t index) { return model().pack.forms.at(index); }

TEST(SchedulingForms, StandAtTheirPlaces) {
  ASSERT_EQ(model().pack.forms.size(), 144u);
  for (const PlacedForm& p : kPlaced) {
    SCOPED_TRACE(p.index);
    const JsonValue& form = form_at(p.index);
    if (p.solved) {
      EXPECT_EQ(form.find("outcome")->as_string(), "SOLVED");
      EXPECT_EQ(form.find("key")->as_string(), p.key);
      EXPECT_EQ(form.find("checks")->as_array().size(), p.checks);
      // The solved question is the capability's first example question.
      const Procedure* proc = find_procedure(model().pack.procedures, p.key);
      ASSERT_NE(proc, nullptr);
      EXPECT_EQ(form.find("q")->as_string(), proc->questions.front());
    } else {
      EXPECT_EQ(form.find("outcome")->as_string(), "INVALID_INPUT");
      EXPECT_EQ(form.find("key"), nullptr);
      // The refused question is the capability's second example question.
      const Procedure* proc = find_procedure(model().pack.procedures, p.key);
      ASSERT_NE(proc, nullptr);
      ASSERT_EQ(proc->questions.size(), 2u);
      EXPECT_EQ(form.find("q")->as_string(), proc->questions[1]);
    }
  }
}

TEST(SchedulingForms, SolvedQuestionsSolveWithTheirStatedValues) {
  for (const PlacedForm& p : kPlaced) {
    if (!p.solved) continue;
    const JsonValue& form = form_at(p.index);
    const std::string key = form.find("key")->as_string();
    std::vector<std::pair<std::string, const JsonValue*>> variants = {
        {form.find("q")->as_string(), form.find("inputs")}};
    for (const JsonValue& check : form.find("checks")->as_array())
      variants.push_back({check.find("q")->as_string(), check.find("inputs")});
    for (const auto& [text, inputs] : variants) {
      const Answer a = ask(key, write_json(*inputs));
      EXPECT_EQ(a.outcome, Outcome::Solved) << text << ": " << a.message;
    }
  }
}

// The refused questions state values the procedures refuse.
TEST(SchedulingForms, RefusedQuestionsAreRefused) {
  EXPECT_EQ(form_at(23).find("q")->as_string(),
            "Find the critical path: activities have durations [3, 4, 2]; precedences: A-B, B-C, C-A.");
  const Answer cycle = ask("critical_path_method", R"({"durations": [3, 4, 2], "precedences": "A-B, B-C, C-A"})");
  EXPECT_EQ(cycle.outcome, Outcome::InvalidInput);
  EXPECT_NE(cycle.message.find("the precedences contain a cycle"), std::string::npos) << cycle.message;
  EXPECT_EQ(form_at(103).find("q")->as_string(),
            "PERT: activities A, B have times [[2, 4, 6], [2, 4, 6]]. Find the expected project duration.");
  const Answer two_paths = ask("pert_project", R"({"times": [[2, 4, 6], [2, 4, 6]]})");
  EXPECT_EQ(two_paths.outcome, Outcome::InvalidInput);
}

}  // namespace
}  // namespace tarnek
