// The documented questions of the scheduling capabilities, as entries of the
// pack's form list: each solved question, and each variant of it, answers
// SOLVED with the values it states; the refusal examples are refused. The
// pack takes them once the form indices of every family are settled.
#include <gtest/gtest.h>

#include <string>

#include "answers.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using namespace scheduling_test;

constexpr const char* kForms = R"json(
[
  {"q": "Jobs with processing times [4, 2, 6, 3] are done on one machine. Find the sequence that minimizes the mean flow time.", "outcome": "SOLVED", "key": "spt_mean_flow_time", "inputs": {"p": [4.0, 2.0, 6.0, 3.0]}, "checks": [
    {"q": "Jobs with processing times [5, 2, 6, 3] are done on one machine. Find the sequence that minimizes the mean flow time.", "inputs": {"p": [5.0, 2.0, 6.0, 3.0]}},
    {"q": "Jobs with processing times [4, 3, 6, 3] are done on one machine. Find the sequence that minimizes the mean flow time.", "inputs": {"p": [4.0, 3.0, 6.0, 3.0]}},
    {"q": "Jobs with processing times [4, 2, 7, 3] are done on one machine. Find the sequence that minimizes the mean flow time.", "inputs": {"p": [4.0, 2.0, 7.0, 3.0]}},
    {"q": "Jobs with processing times [4, 2, 6, 4] are done on one machine. Find the sequence that minimizes the mean flow time.", "inputs": {"p": [4.0, 2.0, 6.0, 4.0]}}]},
  {"q": "Jobs have processing times [2, 4, 1, 3] and due dates [5, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "outcome": "SOLVED", "key": "edd_max_lateness", "inputs": {"p": [2.0, 4.0, 1.0, 3.0], "d": [5.0, 6.0, 3.0, 9.0]}, "checks": [
    {"q": "Jobs have processing times [3, 4, 1, 3] and due dates [5, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [3.0, 4.0, 1.0, 3.0], "d": [5.0, 6.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 5, 1, 3] and due dates [5, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 5.0, 1.0, 3.0], "d": [5.0, 6.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 2, 3] and due dates [5, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 2.0, 3.0], "d": [5.0, 6.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 1, 4] and due dates [5, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 1.0, 4.0], "d": [5.0, 6.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 1, 3] and due dates [6, 6, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 1.0, 3.0], "d": [6.0, 6.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 1, 3] and due dates [5, 7, 3, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 1.0, 3.0], "d": [5.0, 7.0, 3.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 1, 3] and due dates [5, 6, 4, 9]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 1.0, 3.0], "d": [5.0, 6.0, 4.0, 9.0]}},
    {"q": "Jobs have processing times [2, 4, 1, 3] and due dates [5, 6, 3, 10]. Find the sequence that minimizes the maximum lateness.", "inputs": {"p": [2.0, 4.0, 1.0, 3.0], "d": [5.0, 6.0, 3.0, 10.0]}}]},
  {"q": "Jobs have processing times [3, 1, 4] and weights [1, 2, 3]. Find the sequence minimizing the total weighted completion time.", "outcome": "SOLVED", "key": "wspt_weighted_completion", "inputs": {"p": [3.0, 1.0, 4.0], "w": [1.0, 2.0, 3.0]}, "checks": [
    {"q": "Jobs have processing times [4, 1, 4] and weights [1, 2, 3]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [4.0, 1.0, 4.0], "w": [1.0, 2.0, 3.0]}},
    {"q": "Jobs have processing times [3, 2, 4] and weights [1, 2, 3]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [3.0, 2.0, 4.0], "w": [1.0, 2.0, 3.0]}},
    {"q": "Jobs have processing times [3, 1, 5] and weights [1, 2, 3]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [3.0, 1.0, 5.0], "w": [1.0, 2.0, 3.0]}},
    {"q": "Jobs have processing times [3, 1, 4] and weights [2, 2, 3]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [3.0, 1.0, 4.0], "w": [2.0, 2.0, 3.0]}},
    {"q": "Jobs have processing times [3, 1, 4] and weights [1, 3, 3]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [3.0, 1.0, 4.0], "w": [1.0, 3.0, 3.0]}},
    {"q": "Jobs have processing times [3, 1, 4] and weights [1, 2, 4]. Find the sequence minimizing the total weighted completion time.", "inputs": {"p": [3.0, 1.0, 4.0], "w": [1.0, 2.0, 4.0]}}]},
  {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "outcome": "SOLVED", "key": "moore_hodgson_tardy_jobs", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}, "checks": [
    {"q": "Jobs have processing times [5, 3, 2, 5, 6] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [5.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 4, 2, 5, 6] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 4.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 3, 5, 6] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 3.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 6, 6] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 6.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 7] and due dates [5, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 7.0], "d": [5.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [6, 6, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [6.0, 6.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [5, 7, 8, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 7.0, 8.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [5, 6, 9, 12, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 9.0, 12.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [5, 6, 8, 13, 15]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 13.0, 15.0]}},
    {"q": "Jobs have processing times [4, 3, 2, 5, 6] and due dates [5, 6, 8, 12, 16]. Find the minimum number of tardy jobs.", "inputs": {"p": [4.0, 3.0, 2.0, 5.0, 6.0], "d": [5.0, 6.0, 8.0, 12.0, 16.0]}}]},
  {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 7] and machine 2 times [3, 4, 8, 2]. Find the minimum makespan.", "outcome": "SOLVED", "key": "johnson_two_machine", "inputs": {"a": [5.0, 2.0, 6.0, 7.0], "b": [3.0, 4.0, 8.0, 2.0]}, "checks": [
    {"q": "Use Johnson's rule: machine 1 times [6, 2, 6, 7] and machine 2 times [3, 4, 8, 2]. Find the minimum makespan.", "inputs": {"a": [6.0, 2.0, 6.0, 7.0], "b": [3.0, 4.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 3, 6, 7] and machine 2 times [3, 4, 8, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 3.0, 6.0, 7.0], "b": [3.0, 4.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 7, 7] and machine 2 times [3, 4, 8, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 7.0, 7.0], "b": [3.0, 4.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 8] and machine 2 times [3, 4, 8, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 6.0, 8.0], "b": [3.0, 4.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 7] and machine 2 times [4, 4, 8, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 6.0, 7.0], "b": [4.0, 4.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 7] and machine 2 times [3, 5, 8, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 6.0, 7.0], "b": [3.0, 5.0, 8.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 7] and machine 2 times [3, 4, 9, 2]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 6.0, 7.0], "b": [3.0, 4.0, 9.0, 2.0]}},
    {"q": "Use Johnson's rule: machine 1 times [5, 2, 6, 7] and machine 2 times [3, 4, 8, 3]. Find the minimum makespan.", "inputs": {"a": [5.0, 2.0, 6.0, 7.0], "b": [3.0, 4.0, 8.0, 3.0]}}]},
  {"q": "Jobs with processing times [7, 5, 4, 3, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "outcome": "SOLVED", "key": "parallel_machine_makespan", "inputs": {"m": 2, "p": [7.0, 5.0, 4.0, 3.0, 3.0, 2.0]}, "checks": [
    {"q": "Jobs with processing times [8, 5, 4, 3, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [8.0, 5.0, 4.0, 3.0, 3.0, 2.0]}},
    {"q": "Jobs with processing times [7, 6, 4, 3, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [7.0, 6.0, 4.0, 3.0, 3.0, 2.0]}},
    {"q": "Jobs with processing times [7, 5, 5, 3, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [7.0, 5.0, 5.0, 3.0, 3.0, 2.0]}},
    {"q": "Jobs with processing times [7, 5, 4, 4, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [7.0, 5.0, 4.0, 4.0, 3.0, 2.0]}},
    {"q": "Jobs with processing times [7, 5, 4, 3, 4, 2] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [7.0, 5.0, 4.0, 3.0, 4.0, 2.0]}},
    {"q": "Jobs with processing times [7, 5, 4, 3, 3, 3] are scheduled on 2 identical machines. Find the minimum makespan.", "inputs": {"m": 2, "p": [7.0, 5.0, 4.0, 3.0, 3.0, 3.0]}},
    {"q": "Jobs with processing times [7, 5, 4, 3, 3, 2] are scheduled on 3 identical machines. Find the minimum makespan.", "inputs": {"m": 3, "p": [7.0, 5.0, 4.0, 3.0, 3.0, 2.0]}}]},
  {"q": "Activities A, B, C, D have durations [3, 4, 2, 5]; precedences: A-B, A-C, B-D, C-D. Find the critical path and the project duration.", "outcome": "SOLVED", "key": "critical_path_method", "inputs": {"durations": [3.0, 4.0, 2.0, 5.0], "precedences": "A-B, A-C, B-D, C-D"}, "checks": [
    {"q": "Activities A, B, C, D have durations [4, 4, 2, 5]; precedences: A-B, A-C, B-D, C-D. Find the critical path and the project duration.", "inputs": {"durations": [4.0, 4.0, 2.0, 5.0], "precedences": "A-B, A-C, B-D, C-D"}},
    {"q": "Activities A, B, C, D have durations [3, 5, 2, 5]; precedences: A-B, A-C, B-D, C-D. Find the critical path and the project duration.", "inputs": {"durations": [3.0, 5.0, 2.0, 5.0], "precedences": "A-B, A-C, B-D, C-D"}},
    {"q": "Activities A, B, C, D have durations [3, 4, 3, 5]; precedences: A-B, A-C, B-D, C-D. Find the critical path and the project duration.", "inputs": {"durations": [3.0, 4.0, 3.0, 5.0], "precedences": "A-B, A-C, B-D, C-D"}},
    {"q": "Activities A, B, C, D have durations [3, 4, 2, 6]; precedences: A-B, A-C, B-D, C-D. Find the critical path and the project duration.", "inputs": {"durations": [3.0, 4.0, 2.0, 6.0], "precedences": "A-B, A-C, B-D, C-D"}}]},
  {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 5, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "outcome": "SOLVED", "key": "pert_project", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 5.0, 13.0], [1.0, 2.0, 3.0]]}, "checks": [
    {"q": "PERT: activities A, B, C have times [[3, 4, 6], [3, 5, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[3.0, 4.0, 6.0], [3.0, 5.0, 13.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 5, 6], [3, 5, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 5.0, 6.0], [3.0, 5.0, 13.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 7], [3, 5, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 7.0], [3.0, 5.0, 13.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [4, 5, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [4.0, 5.0, 13.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 6, 13], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 6.0, 13.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 5, 14], [1, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 5.0, 14.0], [1.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 5, 13], [2, 2, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 5.0, 13.0], [2.0, 2.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 5, 13], [1, 3, 3]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 5.0, 13.0], [1.0, 3.0, 3.0]]}},
    {"q": "PERT: activities A, B, C have times [[2, 4, 6], [3, 5, 13], [1, 2, 4]]; precedences: A-B, A-C. Find the expected project duration.", "inputs": {"precedences": "A-B, A-C", "times": [[2.0, 4.0, 6.0], [3.0, 5.0, 13.0], [1.0, 2.0, 4.0]]}}]},
  {"q": "Find the critical path: activities have durations [3, 4, 2]; precedences: A-B, B-C, C-A.", "outcome": "INVALID_INPUT"},
  {"q": "PERT: activities A, B have times [[2, 4, 6], [2, 4, 6]]. Find the expected project duration.", "outcome": "INVALID_INPUT"}
]
)json";

TEST(SchedulingForms, SolvedQuestionsSolveWithTheirStatedValues) {
  const JsonValue forms = test_support::json(kForms);
  int solved = 0;
  for (const JsonValue& form : forms.as_array()) {
    const std::string q = form.find("q")->as_string();
    if (form.find("outcome")->as_string() != "SOLVED") continue;
    const std::string key = form.find("key")->as_string();
    std::vector<std::pair<std::string, const JsonValue*>> variants = {{q, form.find("inputs")}};
    for (const JsonValue& check : form.find("checks")->as_array())
      variants.push_back({check.find("q")->as_string(), check.find("inputs")});
    for (const auto& [text, inputs] : variants) {
      const Answer a = ask(key, write_json(*inputs));
      EXPECT_EQ(a.outcome, Outcome::Solved) << text << ": " << a.message;
      ++solved;
    }
  }
  // Each form with its variants.
  EXPECT_EQ(solved, (1 + 4) + (1 + 8) + (1 + 6) + (1 + 10) + (1 + 8) + (1 + 7) + (1 + 4) + (1 + 9));
}

// The two refusal examples state values the procedures refuse.
TEST(SchedulingForms, RefusedQuestionsAreRefused) {
  const Answer cycle = ask("critical_path_method", R"({"durations": [3, 4, 2], "precedences": "A-B, B-C, C-A"})");
  EXPECT_EQ(cycle.outcome, Outcome::InvalidInput);
  const Answer two_paths = ask("pert_project", R"({"times": [[2, 4, 6], [2, 4, 6]]})");
  EXPECT_EQ(two_paths.outcome, Outcome::InvalidInput);
  int refused = 0;
  const JsonValue forms = test_support::json(kForms);
  for (const JsonValue& form : forms.as_array())
    refused += form.find("outcome")->as_string() == "INVALID_INPUT" ? 1 : 0;
  EXPECT_EQ(refused, 2);
}

}  // namespace
}  // namespace tarnek
