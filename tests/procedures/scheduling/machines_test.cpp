// Johnson's two-machine flow shop and the parallel-machine makespan through
// the engine: worked examples and ties, refusals, tampered results, and the
// exact assignment the search reports among equal optima.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/scheduling/capabilities.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using namespace scheduling_test;

// Each procedure is tested along three routes. Inputs go as JSON text to ask() and the answer's
// outputs are compared by symbol. Typed inputs go straight to the procedure, which is how
// infinities, NaN, empty lists and 13-job lists reach its own tests. Finished results are altered
// and handed to the matching check, whose residual tells acceptance (0) from rejection. Expected
// numbers are mostly compared exactly, so a change in rounding or tie order shows up as a failure.
// The last test also changes the thread's work limit and must put it back for whatever runs after
// it.
const double kInf = std::numeric_limits<double>::infinity();

// Johnson's rule puts the jobs with a < b first, by rising a, and the others after them, by
// falling b. The rows cover each group alone, both groups together, and ties on a and on b, which
// are settled by job number.
TEST(Johnson, OrdersAndMakespans) {
  struct Case {
    const char* inputs;
    std::vector<double> sequence;
    double makespan;
  };
  // First row traced: jobs 2 (2 < 4) and 3 (6 < 8) form the first group, jobs 1 (b = 3) and 4 (b =
  // 2) the second, so the order is 2, 3, 1, 4. Machine 1 finishes them at 2, 8, 13, 20. Machine 2
  // starts each job when both it and the job are free, and finishes at 6, 16, 19, 22.
  const Case cases[] = {
      {R"({"a": [5, 2, 6, 7], "b": [3, 4, 8, 2]})", {2, 3, 1, 4}, 22.0},
      // a = b goes to the second group; its tie on b keeps job order.
      {R"({"a": [4, 4], "b": [4, 4]})", {1, 2}, 12.0},
      {R"({"a": [3, 1], "b": [3, 2]})", {2, 1}, 7.0},
      {R"({"a": [2, 2], "b": [5, 3]})", {1, 2}, 10.0},
      {R"({"a": [5, 6], "b": [1, 1]})", {1, 2}, 12.0},
      // Exact: float addition would give 0.30000000000000004.
      {R"({"a": [0.1, 0.2], "b": [0, 0]})", {1, 2}, 0.3},
      {R"({"a": [3], "b": [0]})", {1}, 3.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("johnson_two_machine", c.inputs);
    // ASSERT leaves the whole test at the first unsolved case, because the comparisons below need
    // an answer that has outputs.
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    // The symbols are compared as a list, so their order in the answer is fixed along with their
    // names.
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"makespan", "sequence"}));
    EXPECT_EQ(numbers(a, "sequence"), c.sequence) << c.inputs;
    // Equality without a tolerance is what gives the 0.1 + 0.2 row its force: a makespan of
    // 0.30000000000000004 would pass a near comparison.
    EXPECT_EQ(number(a, "makespan"), c.makespan) << c.inputs;
  }
}

TEST(Johnson, Refusals) {
  // The engine puts the capability's title before a procedure's refusal and a full stop after it.
  // The typed calls further down expect the same sentences bare.
  const std::string name = "Johnson's rule (two-machine flow shop): ";
  // A text without the title comes from the engine's own input limits, which act before the
  // procedure runs: the empty a is refused that way even though b has one entry. In the 1e308 row
  // each time is finite and accepted, but two of them already add up to 2e308, above the largest
  // double (about 1.8e308), so it is the result that is refused.
  expect_refusals("johnson_two_machine",
                  {{R"({"a": [1, 2], "b": [1]})", name + "give one machine-2 time >= 0 per job."},
                   {R"({"a": [1], "b": [1, 2]})", name + "give one machine-2 time >= 0 per job."},
                   {R"({"a": [1, 2], "b": [1, -1]})", name + "give one machine-2 time >= 0 per job."},
                   // a is tested first.
                   {R"({"a": [3, -1], "b": [-1]})", name + "machine-1 times must be >= 0."},
                   {R"({"a": [], "b": [1]})", "a: needs at least 1 entries, got 0."},
                   {R"({"a": [1e308, 1e308], "b": [1e308, 1e308]})",
                    name + "the results lie beyond the range of floating-point numbers."}});
  // with_nan is paired with the two-entry list so that the lengths agree and only the NaN can
  // cause the refusal.
  const std::vector<double> none, one{1.0}, many(13, 1.0), inf{kInf}, minus_inf{-kInf}, with_nan{1.0, std::nan("")},
      two{2.0, 1.0};
  struct Case {
    std::string refusal;
    const char* message;
  };
  // The rows fix the order of the tests: the number of jobs, then the sign, then finiteness. Minus
  // infinity is therefore refused as negative, while plus infinity passes the sign test and is
  // refused as not finite. A NaN also passes a "below zero" test, since every ordered comparison
  // with NaN is false, and so depends on the finiteness test.
  const Case cases[] = {
      {refusal_of(johnson_two_machine({none, none})), "give between 1 and 12 machine-1 times"},
      {refusal_of(johnson_two_machine({many, many})), "give between 1 and 12 machine-1 times"},
      {refusal_of(johnson_two_machine({inf, one})), "every number must be finite"},
      {refusal_of(johnson_two_machine({one, inf})), "every number must be finite"},
      {refusal_of(johnson_two_machine({minus_inf, one})), "machine-1 times must be >= 0"},
      {refusal_of(johnson_two_machine({one, minus_inf})), "give one machine-2 time >= 0 per job"},
      // A NaN time belongs to neither group; it is refused, not left out.
      {refusal_of(johnson_two_machine({with_nan, two})), "every number must be finite"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal, c.message);
}

TEST(Johnson, ChecksRejectTamperedResults) {
  // The change is a generic parameter because its type differs from row to row: AsComputed, the
  // closure made by sequence, or whatever set_to returns. The check is given the same inputs as
  // the procedure, with the altered result.
  const auto johnson = [](const char* inputs, auto change) {
    return residual_after<johnson_two_machine, check_johnson_two_machine>("johnson_two_machine", inputs, change);
  };
  // The inner lambda captures s by copy. It is called after the outer one has returned, when a
  // reference to the parameter would dangle.
  const auto sequence = [](std::vector<std::int64_t> s) { return [s](JohnsonOut& r) { r.sequence = s; }; };
  const char* example = R"({"a": [5, 2, 6, 7], "b": [3, 4, 8, 2]})";
  // A NaN in expected marks a row that must be rejected without fixing the size of the residual.
  // The value 1.0 is used where the sequence is not a permutation of the jobs, so that no makespan
  // can be computed from it.
  struct Case {
    const char* what;
    double residual;  // NaN: any value above 1e-9
    double expected;
  };
  // For the order 1, 2, 3, 4 machine 1 finishes at 5, 7, 13, 20 and machine 2 at 8, 12, 21, 23,
  // while the result still claims 22. Swapping the two equal jobs leaves the makespan at 12, so
  // the check accepts an order that the procedure itself would not report.
  const Case cases[] = {
      {"as computed", johnson(example, AsComputed{}), 0.0},
      {"a job twice", johnson(example, sequence({2, 3, 3, 4})), 1.0},
      {"a job missing", johnson(example, sequence({2, 3, 1})), 1.0},
      {"a job number 0", johnson(example, sequence({2, 3, 1, 0})), 1.0},
      // An order whose own makespan (23) is not the reported one.
      {"another order", johnson(example, sequence({1, 2, 3, 4})), std::nan("")},
      // A makespan no order reaches.
      {"the makespan off", johnson(example, set_to(&JohnsonOut::makespan, 21.0)), std::nan("")},
      // Any order with the optimal makespan passes, tie-break or not.
      {"equal jobs swapped", johnson(R"({"a": [4, 4], "b": [4, 4]})", sequence({2, 1})), 0.0},
  };
  for (const Case& c : cases) {
    // NaN equals nothing, itself included, so these rows need their own branch. The negated
    // comparison also counts a NaN residual as a rejection, which a plain "greater than 1e-9"
    // would not.
    if (std::isnan(c.expected))
      EXPECT_FALSE(c.residual <= 1e-9) << c.what << ": " << c.residual;
    else
      EXPECT_EQ(c.residual, c.expected) << c.what;
  }
}

// The expected machine lists depend on the tie rule: jobs are taken longest first, and each goes
// to the least loaded machine, the lowest number winning a tie. That is why two jobs of time 0
// both land on machine 1.
TEST(ParallelMachines, WorkedExamplesAndTies) {
  struct Case {
    const char* inputs;
    double makespan;
    std::vector<double> machines;
    double lower_bound;
  };
  // First row traced: 7 goes to machine 1, 5 and 4 to machine 2 (9), 3 to machine 1 (10), 3 to
  // machine 2 (12), 2 to machine 1 (12). The lower bound is the larger of the mean load and the
  // longest job: here 24 / 2 = 12 against 7, but for three jobs of 2 on six machines it is the
  // job, 2 against a mean of 1.
  const Case cases[] = {
      // LPT meets the bound: the search returns at once.
      {R"({"p": [7, 5, 4, 3, 3, 2], "m": 2})", 12.0, {1, 2, 2, 1, 2, 1}, 12.0},
      // LPT gives 7; the search finds 6.
      {R"({"p": [3, 3, 2, 2, 2], "m": 2})", 6.0, {1, 1, 2, 2, 2}, 6.0},
      // Nothing beats LPT strictly: its assignment stands; the bound is
      // not rounded up.
      {R"({"p": [1, 1, 1], "m": 2})", 2.0, {1, 2, 1}, 1.5},
      {R"({"p": [7, 5, 4, 3, 3, 2], "m": 3})", 9.0, {1, 2, 3, 3, 2, 1}, 8.0},
      {R"({"p": [8, 5, 4, 3, 3, 2], "m": 2})", 13.0, {1, 2, 2, 1, 2, 1}, 12.5},
      {R"({"p": [2, 2, 2], "m": 6})", 2.0, {1, 2, 3}, 2.0},
      {R"({"p": [4, 2, 1], "m": 1})", 7.0, {1, 1, 1}, 7.0},
      {R"({"p": [0, 0], "m": 2})", 0.0, {1, 1}, 0.0},
      // Exact loads 3/10 and 3/10; the check's float sum is
      // 0.30000000000000004 and passes.
      {R"({"p": [0.1, 0.2, 0.3], "m": 2})", 0.3, {2, 2, 1}, 0.3},
  };
  for (const Case& c : cases) {
    const Answer a = ask("parallel_machine_makespan", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"makespan", "machine_of_job", "lower_bound"}));
    EXPECT_EQ(number(a, "makespan"), c.makespan) << c.inputs;
    // The list is indexed by job in the order of the input, not in the longest-first order in
    // which the jobs are placed. Machines are numbered from 1.
    EXPECT_EQ(numbers(a, "machine_of_job"), c.machines) << c.inputs;
    EXPECT_EQ(number(a, "lower_bound"), c.lower_bound) << c.inputs;
  }
  // numbers() yields doubles, which cannot tell 1 from 1.0, so the JSON text is compared once to
  // fix that machine numbers are written as integers.
  EXPECT_EQ(json_text(ask("parallel_machine_makespan", R"({"p": [7, 5, 4, 3, 3, 2], "m": 2})"), "machine_of_job"),
            "[1,2,2,1,2,1]");
}

TEST(ParallelMachines, Refusals) {
  const std::string name = "Minimum makespan on identical parallel machines: ";
  // With p empty and m = 7 both inputs are wrong and p is the one reported. A missing m is a
  // request for input rather than an invalid one, hence its own outcome and the example call in
  // its text. The 1e308 row uses one machine on purpose: on two machines each load would be 1e308,
  // which a double can hold.
  expect_refusals(
      "parallel_machine_makespan",
      {{R"({"p": [3, -1], "m": 2})", name + "processing times must be >= 0."},
       {R"({"p": [3, 1], "m": 0})", "m: must be at least 1, got 0."},
       {R"({"p": [3, 1], "m": 7})", "m: must be at most 6, got 7."},
       {R"({"p": [], "m": 7})", "p: needs at least 1 entries, got 0."},
       {R"({"p": [3, 1]})",
        "parallel_machine_makespan needs m (number of identical machines). Example: "
        "solve('parallel_machine_makespan', p=[7, 5, 4, 3, 3, 2], m=2).",
        Outcome::NeedsInput},
       {R"({"p": [1e308, 1e308], "m": 1})", name + "the results lie beyond the range of floating-point numbers."}});
  const std::vector<double> none, one{1.0}, many(13, 1.0), with_inf{1.0, kInf};
  struct Case {
    std::string refusal;
    const char* message;
  };
  // The procedure tests the range of m itself, because a typed call does not pass through the
  // engine's limits. Its wording therefore differs from the "m: must be at least 1" texts above.
  const Case cases[] = {
      {refusal_of(parallel_machine_makespan({one, 0})), "the number of machines must be between 1 and 6"},
      {refusal_of(parallel_machine_makespan({one, 7})), "the number of machines must be between 1 and 6"},
      {refusal_of(parallel_machine_makespan({one, -1})), "the number of machines must be between 1 and 6"},
      // p is tested before m.
      {refusal_of(parallel_machine_makespan({none, 7})), "give between 1 and 12 processing times"},
      {refusal_of(parallel_machine_makespan({many, 2})), "give between 1 and 12 processing times"},
      {refusal_of(parallel_machine_makespan({with_inf, 2})), "every number must be finite"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal, c.message);
}

TEST(ParallelMachines, ChecksRejectTamperedResults) {
  const auto machines = [](const char* inputs, auto change) {
    return residual_after<parallel_machine_makespan, check_parallel_machine_makespan>("parallel_machine_makespan",
                                                                                      inputs, change);
  };
  // As with the sequences above, the list is copied into the returned closure, which outlives this
  // call.
  const auto assigned = [](std::vector<std::int64_t> a) { return [a](MachinesOut& r) { r.machine_of_job = a; }; };
  const char* example = R"({"p": [7, 5, 4, 3, 3, 2], "m": 2})";
  struct Case {
    const char* what;
    double residual;
    double expected;  // NaN: any value above 1e-9
  };
  // The check works from the assignment: it needs one machine number from 1 to m for every job,
  // and gives 1.0 otherwise. The lowest int is included because subtracting 1 from it to form an
  // index would overflow, so the range has to be tested on the number as given. In the other
  // optimum both machines still carry 12.
  const Case cases[] = {
      {"as computed", machines(example, AsComputed{}), 0.0},
      {"a job unassigned", machines(example, assigned({1, 2, 2, 1, 2})), 1.0},
      {"machine 0", machines(example, assigned({1, 2, 2, 1, 2, 0})), 1.0},
      {"machine 3 of 2", machines(example, assigned({1, 2, 2, 1, 2, 3})), 1.0},
      {"the lowest int", machines(example, assigned({1, 2, 2, 1, 2, std::numeric_limits<std::int64_t>::min()})), 1.0},
      // Another optimal assignment passes; the bound is not looked at.
      {"another optimum", machines(example, assigned({2, 1, 1, 2, 1, 2})), 0.0},
      {"the bound off", machines(example, set_to(&MachinesOut::lower_bound, 11.0)), 0.0},
      // A makespan its own assignment does not have.
      {"an assignment of 13", machines(example, assigned({1, 1, 2, 2, 2, 1})), std::nan("")},
      {"the makespan off", machines(example, set_to(&MachinesOut::makespan, 13.0)), std::nan("")},
      // A sub-optimal assignment whose makespan is its own: the second run
      // finds better.
      {"a worse assignment",
       machines(R"({"p": [3, 3, 2, 2, 2], "m": 2})",
                [](MachinesOut& r) {
                  // Machine 1 gets 3 + 2 + 2 = 7 and machine 2 gets 3 + 2 = 5. The makespan is
                  // changed along with the assignment so that the two agree; otherwise the row
                  // would be rejected for the mismatch and would not show that 7 is compared with
                  // the optimum 6.
                  r.machine_of_job = {1, 2, 1, 2, 1};
                  r.makespan = 7.0;
                }),
       std::nan("")},
  };
  for (const Case& c : cases) {
    if (std::isnan(c.expected))
      EXPECT_FALSE(c.residual <= 1e-9) << c.what << ": " << c.residual;
    else
      EXPECT_EQ(c.residual, c.expected) << c.what;
  }
}

// Random instances: the makespans are brute force over every assignment (up
// to 8 jobs) or an exact subset recursion (up to 12 jobs); the assignments
// are those the search reaches, first strictly better leaf kept.
TEST(ParallelMachines, RandomInstancesAgainstExactOptima) {
  // The machine list is one of possibly many optimal ones. A change to the order in which the
  // search tries jobs or machines can alter these lists while every makespan stays right.
  struct Case {
    std::vector<double> p;
    int m;
    double makespan;
    std::vector<double> machines;
    double lower_bound;
  };
  // An instance where the search improves on the first assignment is p = 0.4, 0.5, 0.5, 0.7, 0.3
  // on two machines. Longest first gives loads 1.1 and 1.3. The search puts 0.7 and 0.5 on machine
  // 1 and the rest on machine 2, 1.2 each, which equals the bound 2.4 / 2. Where the listed
  // makespan lies above the bound, as with three jobs of 3 on two machines (6 against 4.5), the
  // bound alone does not prove the optimum.
  const Case cases[] = {
      {{13.0, 11.0, 17.0, 19.0}, 4, 19.0, {3, 4, 2, 1}, 19.0},
      {{2.0, 3.0}, 3, 3.0, {2, 1}, 3.0},
      {{0.2, 0.5, 0.2, 0.2, 0.5}, 3, 0.6, {3, 1, 3, 3, 2}, 0.5333333333333333},
      {{3.0, 3.0, 3.0}, 2, 6.0, {1, 2, 1}, 4.5},
      {{0.2, 0.4}, 4, 0.4, {2, 1}, 0.4},
      {{0.3, 0.4, 0.4, 0.2, 0.1}, 1, 1.4, {1, 1, 1, 1, 1}, 1.4},
      {{7.0, 2.0, 7.0, 3.0, 7.0}, 4, 7.0, {1, 4, 2, 4, 3}, 7.0},
      {{0.2, 0.2, 0.5, 0.1, 0.5, 0.4, 0.2}, 3, 0.7, {3, 1, 1, 3, 2, 3, 2}, 0.7},
      {{17.0, 19.0, 19.0, 17.0}, 3, 34.0, {3, 1, 2, 3}, 24.0},
      {{19.0, 19.0, 10.0, 17.0, 17.0, 23.0}, 1, 105.0, {1, 1, 1, 1, 1, 1}, 105.0},
      {{3.0, 3.0}, 3, 3.0, {1, 2}, 3.0},
      {{2.0, 2.0, 5.0, 7.0, 5.0, 2.0, 5.0}, 3, 10.0, {3, 1, 2, 1, 3, 3, 2}, 9.333333333333334},
      {{17.0, 11.0, 17.0, 23.0}, 4, 23.0, {2, 4, 3, 1}, 23.0},
      {{2.0, 1.0, 2.0, 0.0, 1.0, 0.0, 0.0, 0.0}, 4, 2.0, {1, 3, 2, 3, 4, 3, 3, 3}, 2.0},
      {{11.0, 13.0, 13.0}, 1, 37.0, {1, 1, 1}, 37.0},
      {{1.0, 6.0, 4.0}, 4, 6.0, {3, 1, 2}, 6.0},
      {{3.0, 3.0, 3.0, 7.0, 2.0, 7.0, 2.0}, 3, 9.0, {3, 3, 3, 1, 1, 2, 2}, 9.0},
      {{1.5, 2.5, 2.5}, 4, 2.5, {3, 1, 2}, 2.5},
      {{2.0, 0.0}, 3, 2.0, {1, 2}, 2.0},
      {{2.5, 1.5, 1.5, 0.5, 0.5, 0.5, 0.5, 2.5}, 4, 2.5, {1, 3, 4, 3, 4, 3, 4, 2}, 2.5},
      {{0.2}, 4, 0.2, {1}, 0.2},
      {{0.5, 0.4, 0.1}, 2, 0.5, {1, 2, 2}, 0.5},
      {{2.0, 0.0, 2.0, 2.0, 2.0, 1.0}, 2, 5.0, {1, 2, 2, 1, 2, 1}, 4.5},
      {{2.0, 3.0, 3.0, 3.0, 3.0, 2.0, 2.0, 3.0}, 3, 8.0, {3, 1, 2, 3, 1, 3, 1, 2}, 7.0},
      {{19.0}, 4, 19.0, {1}, 19.0},
      {{2.0, 8.0}, 1, 10.0, {1, 1}, 10.0},
      {{0.1, 0.3, 0.1, 0.4}, 3, 0.4, {3, 2, 3, 1}, 0.4},
      {{8.0, 7.0, 3.0, 4.0, 4.0}, 3, 10.0, {1, 2, 2, 3, 3}, 8.666666666666666},
      {{3.0, 3.0, 5.0, 2.0, 2.0, 3.0, 2.0}, 2, 10.0, {2, 2, 1, 2, 1, 1, 2}, 10.0},
      {{13.0, 19.0, 17.0, 19.0, 17.0, 10.0}, 3, 34.0, {1, 1, 3, 2, 3, 2}, 31.666666666666668},
      {{17.0, 23.0, 17.0, 19.0}, 4, 23.0, {3, 1, 4, 2}, 23.0},
      {{0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0}, 3, 1.0, {3, 3, 1, 2, 3, 3, 3}, 1.0},
      {{6.0, 2.0}, 1, 8.0, {1, 1}, 8.0},
      {{2.5, 1.5, 3.0, 3.0, 0.5, 1.5, 3.0, 2.5}, 3, 6.0, {1, 3, 1, 2, 1, 3, 3, 2}, 5.833333333333333},
      {{2.0, 2.0, 7.0}, 4, 7.0, {2, 3, 1}, 7.0},
      {{19.0, 10.0, 17.0, 17.0, 19.0}, 1, 82.0, {1, 1, 1, 1, 1}, 82.0},
      {{3.0, 1.5, 0.5}, 2, 3.0, {1, 2, 2}, 3.0},
      {{19.0, 17.0, 10.0, 10.0, 10.0, 11.0, 23.0, 11.0}, 4, 30.0, {2, 3, 4, 4, 4, 2, 1, 3}, 27.75},
      {{2.0}, 2, 2.0, {1}, 2.0},
      {{0.5, 3.0, 2.5, 0.5, 3.0, 0.5}, 4, 3.0, {4, 1, 3, 4, 2, 4}, 3.0},
      {{10.0, 17.0, 23.0, 13.0, 13.0, 11.0, 17.0, 11.0, 13.0, 17.0, 11.0},
       6,
       28.0,
       {4, 2, 1, 5, 6, 6, 3, 2, 5, 4, 3},
       26.0},
      {{7.0, 5.0, 3.0, 2.0, 5.0, 7.0, 3.0, 3.0, 2.0, 3.0}, 2, 20.0, {1, 1, 1, 1, 2, 2, 2, 1, 2, 2}, 20.0},
      {{3.0, 5.0, 7.0, 3.0, 2.0, 5.0, 7.0, 3.0, 2.0, 2.0}, 4, 10.0, {3, 3, 1, 4, 2, 4, 2, 1, 3, 4}, 9.75},
      {{1.0, 1.0, 0.0, 2.0, 2.0, 1.0, 1.0, 2.0, 0.0, 0.0, 0.0, 2.0}, 2, 6.0, {1, 2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 2}, 6.0},
      {{0.0, 0.0, 1.0, 2.0, 1.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 1.0},
       3,
       4.0,
       {2, 2, 1, 1, 2, 2, 2, 2, 3, 2, 3, 1},
       3.3333333333333335},
      {{0.4, 0.5, 0.2, 0.5, 0.4, 0.3, 0.4, 0.3, 0.4, 0.2, 0.4, 0.3},
       4,
       1.1,
       {3, 1, 4, 2, 4, 2, 3, 2, 4, 1, 1, 3},
       1.075},
      {{4.0, 5.0, 6.0, 3.0, 4.0, 4.0, 5.0, 5.0, 6.0, 1.0, 1.0, 1.0}, 6, 9.0, {6, 3, 1, 4, 6, 3, 4, 5, 2, 5, 1, 2}, 7.5},
      {{0.0, 1.0, 2.0, 2.0, 1.0, 1.0, 1.0, 2.0, 0.0, 0.0}, 3, 4.0, {2, 1, 1, 2, 2, 3, 1, 3, 2, 2}, 3.3333333333333335},
      {{2.5, 0.5, 1.5, 3.0, 0.5, 2.5, 3.0, 3.0, 3.0, 2.5, 1.5, 1.5}, 5, 5.5, {5, 2, 2, 1, 3, 5, 2, 3, 4, 1, 3, 4}, 5.0},
      {{4.0, 4.0, 8.0, 8.0, 1.0, 7.0, 8.0, 4.0, 1.0}, 4, 12.0, {4, 1, 1, 2, 3, 4, 3, 2, 3}, 11.25},
      {{0.2, 0.4, 0.4, 0.5, 0.1, 0.4, 0.2, 0.3, 0.1, 0.2, 0.4, 0.5},
       6,
       0.7,
       {4, 3, 4, 1, 1, 5, 5, 3, 2, 6, 6, 2},
       0.6166666666666667},
      {{7.0, 2.0, 1.0, 3.0, 8.0, 8.0, 3.0, 1.0, 7.0}, 6, 8.0, {3, 5, 6, 5, 1, 2, 6, 6, 4}, 8.0},
      {{0.4, 0.2, 0.3, 0.3, 0.1, 0.5, 0.3, 0.3, 0.2, 0.4}, 5, 0.6, {2, 2, 4, 5, 1, 1, 4, 5, 3, 3}, 0.6},
      {{1.5, 2.5, 2.5, 2.5, 3.0, 1.5, 2.5, 2.5, 2.5, 3.0}, 4, 6.5, {3, 3, 4, 3, 1, 4, 4, 1, 2, 2}, 6.0},
      {{0.5, 0.2, 0.4, 0.3, 0.5, 0.5, 0.4, 0.4, 0.1, 0.2, 0.2, 0.1}, 2, 1.9, {1, 1, 2, 2, 2, 1, 2, 1, 1, 1, 2, 2}, 1.9},
      {{3.0, 3.0, 0.5, 3.0, 0.5, 2.5, 0.5, 1.5, 1.5, 2.5}, 6, 3.5, {1, 2, 4, 3, 5, 4, 1, 6, 6, 5}, 3.0833333333333335},
      {{0.4, 0.5, 0.5, 0.7, 0.3}, 2, 1.2, {2, 1, 2, 1, 2}, 1.2},
      {{3.0, 2.5, 4.5, 4.5, 2.5, 0.5, 0.5, 2.5, 0.5, 1.5, 3.0}, 5, 5.5, {3, 5, 1, 2, 5, 1, 2, 3, 4, 4, 4}, 5.1},
      {{0.2, 0.5, 0.2, 0.7, 0.1, 0.3, 0.2, 0.5, 0.5, 0.1, 0.5, 0.5},
       3,
       1.5,
       {3, 2, 1, 1, 2, 2, 3, 3, 2, 1, 3, 1},
       1.4333333333333333},
      {{11.0, 5.0, 5.0, 11.0, 3.0, 3.0, 7.0, 11.0, 5.0}, 2, 31.0, {1, 2, 1, 2, 1, 2, 2, 1, 2}, 30.5},
      {{2.5, 2.5, 3.0, 3.0, 2.5, 4.5, 1.5, 1.5, 0.5, 2.5, 3.0, 4.5},
       4,
       8.0,
       {3, 3, 1, 2, 4, 1, 4, 4, 1, 4, 3, 2},
       7.875},
      {{3.0, 3.0, 0.5, 1.5, 2.5}, 3, 4.0, {1, 2, 1, 3, 3}, 3.5},
      {{5.0, 5.0, 3.0, 13.0, 5.0, 7.0, 3.0, 3.0, 7.0, 11.0},
       3,
       21.0,
       {3, 3, 2, 1, 3, 1, 3, 3, 2, 2},
       20.666666666666668},
      {{0.4, 0.2, 0.1, 0.4, 0.1, 0.2}, 3, 0.5, {1, 3, 1, 2, 2, 3}, 0.4666666666666667},
      {{7.0, 7.0, 11.0, 5.0, 13.0, 13.0, 7.0, 5.0, 11.0, 3.0}, 4, 21.0, {1, 2, 3, 4, 1, 2, 3, 4, 4, 3}, 20.5},
      {{5.0, 4.0, 5.0, 1.0, 3.0, 3.0, 7.0}, 3, 10.0, {2, 2, 3, 3, 3, 1, 1}, 9.333333333333334},
      {{7.0, 7.0, 5.0, 13.0, 5.0, 5.0, 13.0}, 2, 28.0, {1, 1, 2, 1, 2, 2, 2}, 27.5},
      {{8.0, 5.0, 1.0, 6.0, 4.0, 6.0, 2.0}, 4, 9.0, {1, 4, 3, 2, 4, 3, 2}, 8.0},
      {{2.0, 9.0, 7.0, 2.0, 2.0, 5.0, 8.0, 6.0, 4.0, 2.0, 6.0, 8.0},
       5,
       13.0,
       {3, 1, 4, 1, 3, 4, 2, 5, 2, 1, 5, 3},
       12.2},
      {{5.0, 8.0, 4.0, 8.0, 5.0, 4.0, 6.0, 5.0, 9.0, 6.0}, 3, 20.0, {1, 2, 2, 2, 3, 3, 1, 3, 1, 3}, 20.0},
      {{13.0, 13.0, 3.0, 5.0, 7.0, 7.0, 5.0, 5.0, 13.0, 3.0, 3.0}, 5, 16.0, {1, 2, 1, 5, 4, 4, 5, 5, 3, 2, 3}, 15.4},
      {{3.0, 7.0, 5.0, 5.0, 11.0, 11.0, 3.0, 7.0, 11.0, 11.0, 11.0},
       3,
       29.0,
       {3, 1, 3, 3, 1, 1, 3, 2, 2, 2, 3},
       28.333333333333332},
      {{0.1, 0.4, 0.5, 0.3, 0.4, 0.4, 0.4, 0.3, 0.4, 0.3, 0.3, 0.4}, 2, 2.1, {2, 1, 1, 2, 1, 1, 1, 2, 2, 2, 2, 2}, 2.1},
      {{0.7, 0.7, 0.5, 0.5, 0.4, 0.7, 0.4, 0.5}, 2, 2.2, {1, 1, 2, 2, 1, 2, 1, 2}, 2.2},
      {{3.0, 11.0, 13.0, 11.0, 5.0, 13.0, 11.0, 5.0, 5.0, 11.0}, 2, 44.0, {1, 2, 1, 2, 1, 1, 2, 1, 1, 2}, 44.0},
      {{11.0, 3.0, 7.0, 7.0, 13.0, 5.0, 13.0, 5.0, 13.0, 3.0, 13.0}, 2, 47.0, {2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2}, 46.5},
      {{5.0, 3.0, 13.0, 7.0, 11.0, 13.0, 11.0, 7.0}, 3, 24.0, {3, 3, 1, 3, 1, 2, 2, 3}, 23.333333333333332},
      {{0.7, 0.2, 0.1, 0.2, 0.4, 0.4, 0.4, 0.5, 0.7, 0.4, 0.2}, 3, 1.4, {1, 3, 2, 3, 2, 2, 3, 2, 1, 3, 3}, 1.4},
      {{0.5, 0.4, 0.5, 0.1, 0.5, 0.4, 0.1, 0.4, 0.5}, 3, 1.2, {1, 3, 1, 1, 2, 3, 1, 3, 2}, 1.1333333333333333},
      {{3.0, 7.0, 7.0, 13.0, 11.0, 5.0, 13.0, 7.0, 3.0, 11.0, 5.0}, 2, 43.0, {2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2}, 42.5},
      {{5.0, 4.0, 5.0, 5.0, 3.0, 5.0, 3.0}, 3, 10.0, {1, 3, 1, 2, 3, 2, 3}, 10.0},
      {{7.0, 7.0, 3.0, 7.0, 5.0, 13.0, 5.0, 5.0}, 2, 26.0, {2, 2, 1, 2, 1, 1, 1, 2}, 26.0},
      {{3.0, 11.0, 3.0, 11.0, 3.0, 13.0, 5.0, 11.0, 11.0, 5.0, 3.0},
       3,
       27.0,
       {1, 1, 3, 2, 3, 1, 2, 2, 3, 3, 3},
       26.333333333333332},
      {{13.0, 5.0, 11.0, 5.0, 7.0, 13.0, 11.0, 7.0, 3.0}, 4, 20.0, {1, 3, 3, 4, 1, 2, 4, 2, 3}, 18.75},
      {{2.5, 1.5, 3.0, 3.0, 2.5, 1.5, 4.5, 2.5, 0.5, 3.0, 3.0, 2.5},
       2,
       15.0,
       {2, 1, 1, 1, 2, 2, 1, 2, 2, 1, 2, 2},
       15.0},
      {{5.0, 7.0, 5.0, 7.0, 7.0, 5.0, 7.0, 7.0, 5.0, 5.0, 5.0}, 2, 33.0, {1, 1, 2, 1, 1, 2, 1, 2, 2, 2, 2}, 32.5},
      {{13.0, 13.0, 11.0, 5.0, 13.0, 5.0, 13.0, 3.0, 5.0, 7.0}, 2, 44.0, {1, 1, 2, 1, 1, 2, 2, 2, 2, 2}, 44.0},
      {{6.0, 7.0, 4.0, 3.0, 3.0, 1.0, 5.0, 3.0, 1.0}, 3, 11.0, {2, 1, 1, 3, 3, 3, 2, 3, 3}, 11.0},
  };
  for (const Case& c : cases) {
    // json_list writes each time in its shortest round-trip form, so 0.2 reaches the engine as the
    // text 0.2 and is read back as the same double.
    const std::string inputs = R"({"p": )" + json_list(c.p) + R"(, "m": )" + std::to_string(c.m) + "}";
    const Answer a = ask("parallel_machine_makespan", inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    EXPECT_EQ(number(a, "makespan"), c.makespan) << inputs;
    EXPECT_EQ(numbers(a, "machine_of_job"), c.machines) << inputs;
    // The bound is compared exactly even when the division does not come out even, as in 1.6 / 3 =
    // 0.5333333333333333, so rounding the sum before dividing could make a row fail.
    EXPECT_EQ(number(a, "lower_bound"), c.lower_bound) << inputs;
  }
}

// The search runs on integers: int64 while the scaled times are small,
// big integers beyond. Both give the same digits and assignment.
TEST(ParallelMachines, LargeAndFineTimes) {
  struct Case {
    const char* inputs;
    double makespan;
    std::vector<double> machines;
    double lower_bound;
  };
  // The first two rows are the instance 3, 3, 2, 2, 2 scaled by 1e20 and 1e-20, so the assignment
  // must not change. In the third, 3e300 and 3e-300 are 600 powers of ten apart, so no common
  // scale fits both into 64 bits. The last pairs the largest double with the smallest positive
  // one: each job has its own machine, and the makespan must come back as the largest double
  // without overflowing.
  const Case cases[] = {
      {R"({"p": [3e20, 3e20, 2e20, 2e20, 2e20], "m": 2})", 6e20, {1, 1, 2, 2, 2}, 6e20},
      {R"({"p": [3e-20, 3e-20, 2e-20, 2e-20, 2e-20], "m": 2})", 6e-20, {1, 1, 2, 2, 2}, 6e-20},
      {R"({"p": [3e300, 3e-300, 3, 2, 2, 2], "m": 2})", 3e300, {1, 2, 2, 2, 2, 2}, 3e300},
      {R"({"p": [1.7976931348623157e308, 5e-324], "m": 2})", 1.7976931348623157e308, {1, 2}, 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    const Answer a = ask("parallel_machine_makespan", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "makespan"), c.makespan) << c.inputs;
    EXPECT_EQ(numbers(a, "machine_of_job"), c.machines) << c.inputs;
    EXPECT_EQ(number(a, "lower_bound"), c.lower_bound) << c.inputs;
  }
}

// The search counts its work like the runtime's operators, so a thread's
// work limit stops it: this instance takes over 100,000 units, the reading
// of its inputs a few hundred.
TEST(ParallelMachines, SearchStopsAtTheWorkLimit) {
  // The times add up to 6489, so the mean load on five machines is 1297.8. Loads of whole numbers
  // cannot equal that, so the search cannot stop early by meeting the bound.
  const std::vector<double> p = {407, 796, 413, 808, 799, 1, 773, 572, 441, 402, 675, 402};
  const std::uint64_t saved = work_limit();
  // The limit is a value of the running counter, not an allowance, so the 5000 units are added to
  // what the thread has already counted.
  work_limit() = work_counter() + 5000;
  const Result<MachinesOut> r = parallel_machine_makespan({p, 5});
  // The search ends where the limit falls, not after its 100,000 units.
  const std::uint64_t counted = work_counter() - (work_limit() - 5000);
  // The limit goes back only after counted is worked out, since that line recovers the starting
  // count from it. It goes back before the assertions because a failing ASSERT returns at once and
  // would leave the small limit in force for later tests on this thread.
  work_limit() = saved;
  // Restoring the limit does not reset this flag, so it is cleared separately before the procedure
  // is run again.
  work_limit_hit() = false;
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
  EXPECT_EQ(r.error().message, "work limit");
  // The margin of one allows for the unit that crosses the limit, which is itself counted.
  EXPECT_LE(counted, 5001u);
  // The same instance solves under the restored limit, which shows that the refusal came from the
  // limit and that nothing of it stays behind.
  EXPECT_TRUE(parallel_machine_makespan({p, 5}).has_value());
}

}  // namespace
}  // namespace tarnek
