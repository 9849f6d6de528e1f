// The single-machine rules (shortest processing time, earliest due date,
// Smith's ratio rule) and Moore-Hodgson through the engine: worked examples
// and ties, refusals, tampered results, and random instances against brute
// force over every order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/scheduling/capabilities.h"

namespace tarnek {
namespace {

using namespace scheduling_test;

// The engine turns the text 'inf' away while it reads its inputs, so infinities can reach a
// procedure only when a test calls it directly, as ProcedureGuards does.
const double kInf = std::numeric_limits<double>::infinity();

// Shortest job first minimises the sum of completion times. For p = 4, 2, 6, 3 the order is 2, 4,
// 1, 3, the jobs end at 2, 5, 9 and 15, the total is 31 and the mean 31/4 = 7.75.
TEST(ShortestProcessingTime, SequencesAndExactTimes) {
  struct Case {
    // Rows are filled by position, so a new field must go at the end or be added to each row. The
    // inputs are the raw JSON text the engine receives, which lets a row try other spellings of
    // the same numbers.
    const char* inputs;
    // Job numbers count from 1 and are held as doubles, because numbers() is compared with a
    // vector of doubles.
    std::vector<double> sequence;
    double total, mean;
  };
  // The second row sends the first row's times as one comma-separated string and must give the
  // same answer. A job of length 0 is allowed and ends at time 0. The last row has 12 jobs, the
  // largest size accepted: sorted, they end at 1, 3, 6 and so on up to 78, which sum to 364.
  const Case cases[] = {
      {R"({"p": [4, 2, 6, 3]})", {2, 4, 1, 3}, 31.0, 7.75},
      {R"({"p": "4, 2, 6, 3"})", {2, 4, 1, 3}, 31.0, 7.75},
      // Jobs 2 and 4 tie at 3 and keep job-number order.
      {R"({"p": [4, 3, 6, 3]})", {2, 4, 1, 3}, 35.0, 8.75},
      {R"({"p": [5]})", {1}, 5.0, 5.0},
      {R"({"p": [0, 2]})", {1, 2}, 2.0, 1.0},
      {R"({"p": [2, 2, 2]})", {1, 2, 3}, 12.0, 4.0},
      // Exact sums: float addition would give 0.8999999999999999.
      {R"({"p": [0.1, 0.7]})", {1, 2}, 0.9, 0.45},
      // The mean rounded once (11/30); the check's float division differs
      // in the last bit and still passes.
      {R"({"p": [0.1, 0.2, 0.4]})", {1, 2, 3}, 1.1, 0.36666666666666664},
      {R"({"p": [12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]})", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 364.0, 364.0 / 12},
  };
  for (const Case& c : cases) {
    const Answer a = ask("spt_mean_flow_time", c.inputs);
    // An assertion that ends the whole test, because the reads below need a solved answer. The
    // rows after a failing one do not run, so the inputs and the engine's message are printed
    // here.
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    // The order of the outputs is part of the expectation, not just their names.
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"sequence", "total_completion_time", "mean_flow_time"}));
    EXPECT_EQ(a.solved_for, "mean_flow_time");
    EXPECT_EQ(numbers(a, "sequence"), c.sequence) << c.inputs;
    // Compared without tolerance: the engine has to return the very double that the literal stands
    // for, so an error in the last bit fails the row.
    EXPECT_EQ(number(a, "total_completion_time"), c.total) << c.inputs;
    EXPECT_EQ(number(a, "mean_flow_time"), c.mean) << c.inputs;
  }
  // numbers() yields doubles and cannot show how a value was written. The JSON text shows that job
  // numbers come out as integers, 2 and not 2.0.
  EXPECT_EQ(json_text(ask("spt_mean_flow_time", R"({"p": [4, 2, 6, 3]})"), "sequence"), "[2,4,1,3]");
}

// Jobs run in order of due date, and lateness is completion minus due date. In the first row the
// order 3, 1, 2, 4 ends at 1, 3, 7 and 10 against due dates 3, 5, 6 and 9. The latenesses are -2,
// -2, 1 and 1, so the maximum is 1 and two jobs are tardy.
TEST(EarliestDueDate, SequencesAndLateness) {
  struct Case {
    const char* inputs;
    std::vector<double> sequence;
    // Lateness keeps its sign while tardiness stops at 0: two unit jobs due at 5 give -3 and 0.
    // The tardy count belongs to this sequence and need not be the smallest possible. The first
    // row has 2, yet running 3, 1, 4 and leaving job 2 for last makes only one job late.
    double max_lateness, max_tardiness, tardy;
  };
  // The row with 0.1 and 0.2 needs exact sums: in doubles they add up to slightly more than 0.3,
  // which would make job 2 tardy. Due dates may be negative, so a job of length 3 due at -2 is 5
  // late. In the last row job 2 ends at 4, exactly on its due date, and only job 3 counts as
  // tardy.
  const Case cases[] = {
      {R"({"p": [2, 4, 1, 3], "d": [5, 6, 3, 9]})", {3, 1, 2, 4}, 1.0, 1.0, 2.0},
      // Jobs 1 and 2 share due date 6.
      {R"({"p": [2, 4, 1, 3], "d": [6, 6, 3, 9]})", {3, 1, 2, 4}, 1.0, 1.0, 2.0},
      {R"({"p": [1, 1], "d": [5, 5]})", {1, 2}, -3.0, 0.0, 0.0},
      // Job 2 ends at exactly 3/10: on time.
      {R"({"p": [0.1, 0.2], "d": [0.3, 0.3]})", {1, 2}, 0.0, 0.0, 0.0},
      {R"({"p": [3], "d": [-2]})", {1}, 5.0, 5.0, 1.0},
      {R"({"p": [3, 1, 4], "d": [4, 4, 4]})", {1, 2, 3}, 4.0, 4.0, 1.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("edd_max_lateness", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a),
              (std::vector<std::string>{"sequence", "max_lateness", "max_tardiness", "tardy_jobs_in_sequence"}));
    EXPECT_EQ(numbers(a, "sequence"), c.sequence) << c.inputs;
    EXPECT_EQ(number(a, "max_lateness"), c.max_lateness) << c.inputs;
    EXPECT_EQ(number(a, "max_tardiness"), c.max_tardiness) << c.inputs;
    EXPECT_EQ(number(a, "tardy_jobs_in_sequence"), c.tardy) << c.inputs;
  }
  // Unlike the job numbers in a sequence, this count is written as a floating-point number, 0.0.
  EXPECT_EQ(json_text(ask("edd_max_lateness", R"({"p": [1, 1], "d": [5, 5]})"), "tardy_jobs_in_sequence"), "0.0");
}

// Jobs run by rising ratio of processing time to weight. In the first row the ratios are 3, 1/2
// and 4/3, so the order is 2, 3, 1. The jobs end at 1, 5 and 8, and the weighted total is 2*1 +
// 3*5 + 1*8 = 25.
TEST(WeightedShortestProcessingTime, SequencesByExactRatios) {
  struct Case {
    const char* inputs;
    std::vector<double> sequence;
    double total;
  };
  // The second row is a tie with both ratios equal to 1, so the job numbers decide. Either order
  // costs 7: 2*2 + 1*3 or 1*1 + 2*3. The total therefore cannot reveal a wrong tie-break, only the
  // sequence can.
  const Case cases[] = {
      {R"({"p": [3, 1, 4], "w": [1, 2, 3]})", {2, 3, 1}, 25.0},
      {R"({"p": [2, 1], "w": [2, 1]})", {1, 2}, 7.0},
      // Both ratios exactly 1/10; float division would put job 2 first.
      {R"({"p": [0.1, 0.3], "w": [1, 3]})", {1, 2}, 1.3},
      {R"({"p": [0, 2], "w": [1, 1]})", {1, 2}, 2.0},
      {R"({"p": [5], "w": [2]})", {1}, 10.0},
      // Tiny weights are exact too: ratios 1e300 and 2e300.
      {R"({"p": [1, 1], "w": [1e-300, 5e-301]})", {1, 2}, 1e-300 + 2 * 5e-301},
  };
  for (const Case& c : cases) {
    const Answer a = ask("wspt_weighted_completion", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"sequence", "weighted_completion_time"}));
    EXPECT_EQ(numbers(a, "sequence"), c.sequence) << c.inputs;
    EXPECT_EQ(number(a, "weighted_completion_time"), c.total) << c.inputs;
  }
}

// Jobs are taken by due date, and whenever one would end late the longest job taken so far is
// dropped. In the first row job 2 would end at 7, past 6, so job 1 with length 4 goes. Jobs 2, 3
// and 4 then end at 3, 5 and 10, and job 5 would end at 16, past 15, and is itself the longest.
// Two jobs are late.
TEST(MooreHodgson, FewestTardyJobs) {
  struct Case {
    const char* inputs;
    double count;
    // The on-time list is the order in which the jobs run, while the tardy list stands in rising
    // job number. Either may be empty, and an empty list is still a solved answer.
    std::vector<double> on_time, tardy;
  };
  // In the row with p = 3, 1 and both due dates 3, the job dropped is not the one that ran over:
  // job 2 would end at 4, but job 1 is longer and goes, leaving job 2 to end at 1.
  const Case cases[] = {
      {R"({"p": [4, 3, 2, 5, 6], "d": [5, 6, 8, 12, 15]})", 2.0, {2, 3, 4}, {1, 5}},
      // Jobs 1 and 2 both take 4: the higher number goes.
      {R"({"p": [4, 4, 2, 5, 6], "d": [5, 6, 8, 12, 15]})", 2.0, {1, 3, 4}, {2, 5}},
      // On-time jobs in due-date order, not job order.
      {R"({"p": [1, 2, 3], "d": [6, 3, 1]})", 1.0, {2, 1}, {3}},
      {R"({"p": [3, 1], "d": [3, 3]})", 1.0, {2}, {1}},
      // Ending exactly at the due date is on time, also with 0.1 + 0.2.
      {R"({"p": [2, 2], "d": [3, 4]})", 0.0, {1, 2}, {}},
      {R"({"p": [0.1, 0.2], "d": [0.3, 0.3]})", 0.0, {1, 2}, {}},
      {R"({"p": [1], "d": [-1]})", 1.0, {}, {1}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("moore_hodgson_tardy_jobs", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"min_tardy_jobs", "on_time_sequence", "tardy_jobs"}));
    EXPECT_EQ(number(a, "min_tardy_jobs"), c.count) << c.inputs;
    EXPECT_EQ(numbers(a, "on_time_sequence"), c.on_time) << c.inputs;
    EXPECT_EQ(numbers(a, "tardy_jobs"), c.tardy) << c.inputs;
  }
}

TEST(SingleMachine, RefusalsThroughTheEngine) {
  // A message raised by a procedure reaches the caller behind the procedure's title and with a
  // full stop added, whereas the direct calls in ProcedureGuards return the bare text. Messages
  // that begin with the input's name, such as "p:", carry no title.
  const std::string spt = "Shortest processing time rule (minimum mean flow time): ";
  const std::string edd = "Earliest due date rule (minimum maximum lateness): ";
  const std::string wspt = "Weighted shortest processing time (Smith's rule): ";
  const std::string mh = "Moore-Hodgson algorithm (minimum number of tardy jobs): ";
  // One entry more than the 12 that are allowed.
  const std::string thirteen = "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]";
  // Messages are compared whole, so a change of wording in a procedure has to be repeated here.
  // Leaving out p altogether has the outcome NeedsInput and a message with a usable example call.
  // In the last row the jobs end at 1e308 and 2e308, so the total of 3e308 overflows although the
  // mean of 1.5e308 would fit.
  expect_refusals("spt_mean_flow_time",
                  {{R"({"p": [3, -1]})", spt + "processing times must be >= 0."},
                   {R"({"p": [-0.5]})", spt + "processing times must be >= 0."},
                   {R"({"p": []})", "p: needs at least 1 entries, got 0."},
                   {R"({"p": )" + thirteen + "}", "p: allows at most 12 entries, got 13."},
                   {R"({"p": [1, "inf"]})", "p: 'inf' is not a finite number."},
                   {R"({})",
                    "spt_mean_flow_time needs p (processing time of each job (jobs numbered 1, 2, ...)). "
                    "Example: solve('spt_mean_flow_time', p='4, 2, 6, 3').",
                    Outcome::NeedsInput},
                   // The total is past the largest double, though the mean is not.
                   {R"({"p": [1e308, 1e308]})", spt + "the results lie beyond the range of floating-point numbers."}});
  // Lengths must agree in both directions, too few and too many due dates. In the overflow row
  // each input is finite but the lateness, 1e308 - (-1e308) = 2e308, is not.
  expect_refusals("edd_max_lateness", {{R"({"p": [2, 4, 1], "d": [5, 6]})", edd + "give one due date per job."},
                                       {R"({"p": [2], "d": [5, 6]})", edd + "give one due date per job."},
                                       // The processing times are tested first.
                                       {R"({"p": [3, -1], "d": [5]})", edd + "processing times must be >= 0."},
                                       {R"({"p": [1e308], "d": [-1e308]})",
                                        edd + "the results lie beyond the range of floating-point numbers."}});
  // A weight must be strictly positive, since it is the divisor of the ratio, and -0.0 is refused
  // like 0. The row with p = 3, -1 and zero weights breaks two rules at once and fixes which is
  // reported: the processing times come first.
  expect_refusals("wspt_weighted_completion",
                  {{R"({"p": [1, 2, 3], "w": [1, 0, 2]})", wspt + "give one positive weight per job."},
                   {R"({"p": [1, 2, 3], "w": [-1, 2, 3]})", wspt + "give one positive weight per job."},
                   {R"({"p": [1, 2, 3], "w": [1, -0.0, 2]})", wspt + "give one positive weight per job."},
                   {R"({"p": [1, 2, 3], "w": [1, 2]})", wspt + "give one positive weight per job."},
                   {R"({"p": [3, -1], "w": [0, 0]})", wspt + "processing times must be >= 0."},
                   {R"({"p": [1e308, 1e308], "w": [1e308, 1e308]})",
                    wspt + "the results lie beyond the range of floating-point numbers."}});
  // The second row has both a negative time and too few due dates, and the negative time is the
  // one reported.
  expect_refusals("moore_hodgson_tardy_jobs",
                  {{R"({"p": [1, 2, 3], "d": [5, 6]})", mh + "give one due date per job."},
                   {R"({"p": [1, -2, 3], "d": [5, 6]})", mh + "processing times must be >= 0."}});
}

// Values the engine refuses before they reach a procedure: the procedures'
// own guards still hold.
TEST(SingleMachine, ProcedureGuards) {
  // Each vector holds at most one fault, so the message shows which guard answered. A negative
  // infinity among times or weights meets the sign rule before the finiteness rule. Among due
  // dates, which may be negative, both infinities get the finiteness message.
  const std::vector<double> none, one{1.0}, thirteen(13, 1.0), one_inf{1.0, kInf}, one_minus_inf{1.0, -kInf}, inf{kInf},
      minus_inf{-kInf};
  struct Case {
    // The procedures return different output types, and a Result without a value lets all their
    // failures share one table.
    Result<void> result;
    const char* message;
  };
  // The last row has 13 times and a single due date, so it breaks the size rule and the
  // equal-length rule. The size rule is expected to answer first.
  const Case cases[] = {
      {done(spt_mean_flow_time({none})), "give between 1 and 12 processing times"},
      {done(spt_mean_flow_time({thirteen})), "give between 1 and 12 processing times"},
      {done(spt_mean_flow_time({one_inf})), "every number must be finite"},
      {done(spt_mean_flow_time({one_minus_inf})), "processing times must be >= 0"},
      {done(edd_max_lateness({one, inf})), "every number must be finite"},
      {done(edd_max_lateness({one, minus_inf})), "every number must be finite"},
      {done(edd_max_lateness({inf, one})), "every number must be finite"},
      {done(wspt_weighted_completion({one, inf})), "every number must be finite"},
      {done(wspt_weighted_completion({one, minus_inf})), "give one positive weight per job"},
      {done(wspt_weighted_completion({inf, one})), "every number must be finite"},
      {done(wspt_weighted_completion({minus_inf, one})), "processing times must be >= 0"},
      {done(moore_hodgson_tardy_jobs({inf, one})), "every number must be finite"},
      {done(moore_hodgson_tardy_jobs({one, minus_inf})), "every number must be finite"},
      {done(moore_hodgson_tardy_jobs({thirteen, one})), "give between 1 and 12 processing times"},
  };
  for (const Case& c : cases) {
    // Must end the test when a call succeeded, because the next lines read the error, which exists
    // only on failure.
    ASSERT_FALSE(c.result.has_value()) << c.message;
    EXPECT_EQ(c.result.error().kind, ErrorKind::Value) << c.message;
    EXPECT_EQ(c.result.error().message, c.message);
  }
}

// Each row computes a genuine result, changes part of it and runs the procedure's check on what is
// left. This shows that the checks find a wrong answer by themselves, and also that they accept a
// different answer that is equally good.
TEST(SingleMachine, ChecksRejectTamperedResults) {
  using Numbers = std::vector<std::int64_t>;
  // Builds a change that replaces the sequence and leaves the computed totals as they are. The
  // list is captured by value because the returned lambda outlives this call, and the generic
  // parameter lets it serve all three outputs that have a sequence.
  const auto sequence = [](Numbers s) { return [s](auto& r) { r.sequence = s; }; };
  // These helpers bind a procedure to its own check and to the name used by the engine. The three
  // must match, and a row then supplies just the inputs and the change.
  const auto spt = [](const char* inputs, auto change) {
    return residual_after<spt_mean_flow_time, check_spt_mean_flow_time>("spt_mean_flow_time", inputs, change);
  };
  const auto edd = [](const char* inputs, auto change) {
    return residual_after<edd_max_lateness, check_edd_max_lateness>("edd_max_lateness", inputs, change);
  };
  const auto wspt = [](const char* inputs, auto change) {
    return residual_after<wspt_weighted_completion, check_wspt_weighted_completion>("wspt_weighted_completion", inputs,
                                                                                    change);
  };
  // The inputs are fixed to the first worked example of FewestTardyJobs, whose result is count 2,
  // on-time jobs 2, 3, 4 and late jobs 1, 5. The changes below are all made to that result.
  const auto tardy = [](auto change) {
    return residual_after<moore_hodgson_tardy_jobs, check_moore_hodgson_tardy_jobs>(
        "moore_hodgson_tardy_jobs", R"({"p": [4, 3, 2, 5, 6], "d": [5, 6, 8, 12, 15]})", change);
  };
  struct Case {
    const char* what;
    double residual;  // NaN: any value above 1e-9
    double expected;
  };
  // Marks rows where a number is off and the size of the residual is not pinned down, only that it
  // exceeds the tolerance. Rows that break the structure of an answer expect exactly 1.
  const double fails = std::nan("");
  const char* spt_inputs = R"({"p": [4, 2, 6, 3]})";
  const char* edd_inputs = R"({"p": [2, 4, 1, 3], "d": [5, 6, 3, 9]})";
  const char* wspt_inputs = R"({"p": [3, 1, 4], "w": [1, 2, 3]})";
  // The altered mean is wrong by one part in a million, about 7.75e-6, far above the 1e-9 limit.
  // The swapped ties must give 0: with equal times, due dates or ratios the other order reaches
  // the same optimum, so a check must not insist on the job-number order.
  const Case cases[] = {
      {"SPT as computed", spt(spt_inputs, AsComputed{}), 0.0},
      {"SPT: a job twice", spt(spt_inputs, sequence({2, 2, 1, 3})), 1.0},
      {"SPT: a longer job first", spt(spt_inputs, sequence({2, 4, 3, 1})), 1.0},
      {"SPT: a job missing", spt(spt_inputs, sequence({2, 4, 1})), 1.0},
      {"SPT: the mean off", spt(spt_inputs, set_to(&SptOut::mean_flow_time, 7.75 * (1 + 1e-6))), fails},
      // Equal times may stand in either order.
      {"SPT: equal times swapped", spt(R"({"p": [4, 3, 6, 3]})", sequence({4, 2, 1, 3})), 0.0},
      {"EDD: a later due date first", edd(edd_inputs, sequence({3, 2, 1, 4})), 1.0},
      {"EDD: a job twice", edd(edd_inputs, sequence({3, 3, 2, 4})), 1.0},
      {"EDD: the lateness off", edd(edd_inputs, set_to(&EddOut::max_lateness, 0.0)), fails},
      {"EDD: equal due dates swapped", edd(R"({"p": [2, 4, 1, 3], "d": [6, 6, 3, 9]})", sequence({3, 2, 1, 4})), 0.0},
      {"WSPT: a larger ratio first", wspt(wspt_inputs, sequence({2, 1, 3})), 1.0},
      {"WSPT: a job twice", wspt(wspt_inputs, sequence({2, 3, 3})), 1.0},
      {"WSPT: the total off", wspt(wspt_inputs, set_to(&WsptOut::weighted_completion_time, 24.0)), fails},
      {"WSPT: equal ratios swapped", wspt(R"({"p": [2, 1], "w": [2, 1]})", sequence({2, 1})), 0.0},
      {"Moore-Hodgson as computed", tardy(AsComputed{}), 0.0},
      // A job both on time and late; a job missing.
      {"a job on time and late", tardy([](TardyOut& r) {
         // Job 4 is still in the on-time list, so it now appears in both.
         r.tardy_jobs = {1, 4, 5};
       }),
       1.0},
      {"a job missing", tardy([](TardyOut& r) { r.tardy_jobs = {1}; }), 1.0},
      // The count disagrees with the late list.
      {"the count off", tardy(set_to(&TardyOut::min_tardy_jobs, 1.0)), 1.0},
      // Another optimal split passes; the right jobs in an order that ends
      // job 2 at 8, past its due date 6, do not.
      {"another optimal split", tardy([](TardyOut& r) {
         // Jobs 2, 3 and 5 end at 3, 5 and 11, within their due dates 6, 8 and 15. Two jobs stay
         // late, so the computed count still fits.
         r.on_time_sequence = {2, 3, 5};
         r.tardy_jobs = {1, 4};
       }),
       0.0},
      {"a due date missed", tardy([](TardyOut& r) {
         // The same three jobs as computed, so the count and the late list remain right and only
         // the order is at fault.
         r.on_time_sequence = {4, 2, 3};
       }),
       1.0},
      // A consistent split with one late job too many.
      {"one late job too many", tardy([](TardyOut& r) {
         // Sets count, on-time list and late list in that order. The three agree with one another
         // and jobs 2 and 3 are on time, so the check can refuse it only by knowing that 2 late
         // jobs are enough.
         r = {3.0, {2, 3}, {1, 4, 5}};
       }),
       1.0},
  };
  for (const Case& c : cases) {
    // NaN equals nothing, itself included, so it needs a branch of its own and could not go
    // through EXPECT_EQ. Writing the test as "not <= 1e-9" also accepts a residual that is NaN,
    // which "> 1e-9" would not.
    if (std::isnan(c.expected))
      EXPECT_FALSE(c.residual <= 1e-9) << c.what << ": " << c.residual;
    else
      EXPECT_EQ(c.residual, c.expected) << c.what;
  }
}

// Random instances of up to 7 jobs. The optima are brute force over every
// order (every subset for the tardy jobs), exact; the sequences are the
// rules with their job-number tie-breaks.
TEST(SingleMachine, RandomInstancesAgainstBruteForce) {
  // One instance feeds five procedures: p alone for the first, p with d for two, p with w for one,
  // and a with b for johnson_two_machine. Rows are filled by position and the fields are all
  // doubles or lists of doubles, so two swapped values of one type would still compile.
  struct Case {
    std::vector<double> p, d, w, a, b;
    double spt_total;
    std::vector<double> spt_sequence;
    // Negative when all jobs finish early, as in the row where the value is -1.9: the first job
    // ends at 0.1 and is due at 2.
    double edd_lateness;
    std::vector<double> edd_sequence;
    double wspt_total;
    std::vector<double> wspt_sequence;
    double tardy_count;
    std::vector<double> on_time, tardy;
    double johnson_makespan;
    std::vector<double> johnson_sequence;
  };
  // Take the row with p = 4, 1, d = 0.6, 10, w = 2, 1, a = 0.2, 4 and b = 0.3, 0.1. Shortest first
  // gives 1 + 5 = 6. By due date job 1 ends at 4, which is 3.4 late. Ratios 2 and 1 put job 2
  // first, for 1*1 + 2*5 = 11. Job 1 can never be on time, so one job is tardy. On two machines
  // job 1 ends at 0.5 and job 2 at 4.2 + 0.1 = 4.3.
  const Case cases[] = {
      {{0.0, 0.3, 1.0, 0.3, 3.0, 0.1},
       {6.0, 0.3, 5.0, 0.6, 2.0, 0.6},
       {3.0, 1.0, 3.0, 0.5, 3.0, 3.0},
       {1.0, 5.0, 4.0, 0.0, 0.5, 0.5},
       {3.0, 1.0, 3.0, 1.0, 0.3, 0.2},
       7.6,
       {1, 6, 2, 4, 3, 5},
       1.7,
       {2, 4, 6, 5, 3, 1},
       19.85,
       {1, 6, 2, 3, 4, 5},
       2.0,
       {2, 6, 3, 1},
       {4, 5},
       11.5,
       {4, 1, 3, 2, 5, 6}},
      {{1.0, 1.0, 0.1, 0.0},
       {1.0, 0.6, 8.0, 8.0},
       {0.5, 4.0, 3.0, 0.1},
       {0.3, 2.0, 2.5, 0.1},
       {3.0, 0.3, 0.5, 1.0},
       3.3,
       {4, 3, 1, 2},
       1.0,
       {2, 1, 3, 4},
       5.75,
       {4, 3, 2, 1},
       1.0,
       {1, 3, 4},
       {2},
       5.2,
       {4, 1, 3, 2}},
      {{3.0, 0.1, 3.0, 2.0, 2.0, 2.5, 0.2},
       {1.0, 0.3, 10.0, 0.0, 10.0, 10.0, 0.6},
       {1.0, 0.1, 0.5, 0.1, 0.5, 3.0, 0.5},
       {0.3, 2.0, 0.0, 3.0, 1.0, 0.0, 0.2},
       {0.1, 0.2, 1.0, 2.5, 2.5, 4.0, 2.0},
       36.4,
       {2, 7, 4, 5, 6, 1, 3},
       4.3,
       {4, 2, 7, 1, 3, 5, 6},
       24.86,
       {7, 6, 2, 1, 5, 3, 4},
       2.0,
       {2, 7, 3, 5, 6},
       {1, 4},
       12.3,
       {3, 6, 7, 5, 4, 2, 1}},
      {{4.0, 0.2, 0.1, 4.0},
       {2.0, 10.0, 10.0, 5.0},
       {3.0, 4.0, 1.0, 1.0},
       {3.0, 4.0, 2.5, 0.1},
       {1.0, 0.2, 1.0, 0.2},
       13.0,
       {3, 2, 1, 4},
       3.0,
       {1, 4, 2, 3},
       22.3,
       {2, 3, 1, 4},
       1.0,
       {4, 2, 3},
       {1},
       9.8,
       {4, 1, 3, 2}},
      {{0.2, 2.5, 0.0, 2.0, 0.1},
       {-1.0, 5.0, 1.0, 1.0, 2.0},
       {2.0, 0.5, 3.0, 0.5, 1.0},
       {3.0, 0.5, 0.2, 2.5, 1.0},
       {0.1, 2.5, 2.5, 2.0, 0.0},
       7.5,
       {3, 5, 1, 4, 2},
       1.2,
       {1, 3, 4, 5, 2},
       4.25,
       {3, 1, 5, 4, 2},
       2.0,
       {3, 5, 2},
       {1, 4},
       7.3,
       {3, 2, 4, 1, 5}},
      {{0.5, 2.5, 4.0, 2.5},
       {0.0, 0.6, 0.3, 0.6},
       {3.0, 3.0, 2.0, 3.0},
       {0.3, 5.0, 0.0, 0.0},
       {4.0, 2.5, 3.0, 1.0},
       18.5,
       {1, 2, 4, 3},
       8.9,
       {1, 3, 2, 4},
       46.0,
       {1, 2, 4, 3},
       4.0,
       {},
       {1, 2, 3, 4},
       10.5,
       {3, 4, 1, 2}},
      {{4.0, 0.3},
       {10.0, 0.3},
       {2.0, 3.0},
       {0.3, 4.0},
       {0.3, 4.0},
       4.6,
       {2, 1},
       0.0,
       {2, 1},
       9.5,
       {2, 1},
       0.0,
       {2, 1},
       {},
       8.3,
       {2, 1}},
      {{2.5, 0.3, 4.0, 2.5, 0.3, 0.5},
       {8.0, 10.0, 0.0, 3.0, 2.0, 0.0},
       {0.5, 1.0, 0.1, 0.1, 1.0, 3.0},
       {0.2, 0.1, 2.5, 5.0, 5.0, 5.0},
       {2.0, 0.2, 5.0, 1.0, 2.5, 2.5},
       21.8,
       {2, 5, 6, 1, 4, 3},
       4.5,
       {3, 6, 5, 4, 1, 2},
       6.82,
       {6, 2, 5, 1, 4, 3},
       2.0,
       {5, 4, 1, 2},
       {3, 6},
       18.8,
       {2, 1, 3, 5, 6, 4}},
      {{0.3, 0.2, 0.1, 0.5, 0.0, 5.0},
       {1.0, 6.0, 8.0, 6.0, 10.0, 0.6},
       {4.0, 3.0, 1.0, 3.0, 3.0, 3.0},
       {1.0, 3.0, 0.1, 0.0, 2.0, 2.0},
       {0.2, 2.5, 0.3, 1.0, 0.5, 0.3},
       8.2,
       {5, 3, 2, 1, 4, 6},
       4.4,
       {6, 1, 2, 4, 3, 5},
       24.8,
       {5, 2, 1, 3, 4, 6},
       1.0,
       {1, 2, 4, 3, 5},
       {6},
       8.3,
       {4, 3, 2, 5, 6, 1}},
      {{0.0}, {0.6}, {0.5}, {0.0}, {2.5}, 0.0, {1}, -0.6, {1}, 0.0, {1}, 0.0, {1}, {}, 2.5, {1}},
      {{0.5, 5.0},
       {3.0, 0.3},
       {4.0, 0.1},
       {0.0, 4.0},
       {3.0, 2.0},
       6.0,
       {1, 2},
       4.7,
       {2, 1},
       2.55,
       {1, 2},
       1.0,
       {1},
       {2},
       6.0,
       {1, 2}},
      {{4.0, 1.0},
       {0.6, 10.0},
       {2.0, 1.0},
       {0.2, 4.0},
       {0.3, 0.1},
       6.0,
       {2, 1},
       3.4,
       {1, 2},
       11.0,
       {2, 1},
       1.0,
       {2},
       {1},
       4.3,
       {1, 2}},
      {{3.0, 5.0, 1.0, 2.5, 3.0},
       {5.0, 2.0, 6.0, 10.0, 0.3},
       {2.0, 0.1, 0.5, 3.0, 1.0},
       {0.5, 0.2, 1.0, 3.0, 0.5},
       {1.0, 0.2, 2.0, 0.1, 0.3},
       35.0,
       {3, 4, 1, 5, 2},
       6.0,
       {5, 2, 1, 3, 4},
       32.7,
       {4, 1, 3, 5, 2},
       2.0,
       {1, 3, 4},
       {2, 5},
       5.3,
       {1, 3, 5, 2, 4}},
      {{0.2, 5.0, 0.2},
       {0.0, 0.3, 8.0},
       {1.0, 0.1, 2.0},
       {2.5, 4.0, 0.3},
       {3.0, 1.0, 0.1},
       6.0,
       {1, 3, 2},
       4.9,
       {1, 2, 3},
       1.34,
       {3, 1, 2},
       2.0,
       {3},
       {1, 2},
       7.6,
       {1, 2, 3}},
      {{2.5, 2.0, 0.3, 3.0},
       {2.0, 10.0, 2.0, 0.6},
       {0.5, 1.0, 3.0, 0.5},
       {0.2, 0.5, 1.0, 0.5},
       {2.5, 0.0, 3.0, 1.0},
       15.2,
       {3, 2, 1, 4},
       3.8,
       {4, 1, 3, 2},
       9.5,
       {3, 2, 1, 4},
       2.0,
       {3, 2},
       {1, 4},
       6.7,
       {1, 4, 3, 2}},
      {{3.0, 0.2, 2.0},
       {0.3, 8.0, 5.0},
       {0.5, 0.5, 1.0},
       {2.0, 1.0, 2.0},
       {0.1, 0.0, 4.0},
       7.6,
       {2, 3, 1},
       2.7,
       {1, 3, 2},
       4.9,
       {2, 3, 1},
       1.0,
       {3, 2},
       {1},
       6.1,
       {3, 1, 2}},
      {{0.2, 0.5, 5.0, 3.0, 4.0},
       {2.0, 1.0, 0.3, 5.0, 0.0},
       {1.0, 1.0, 1.0, 4.0, 1.0},
       {0.3, 0.2, 1.0, 0.0, 1.0},
       {0.1, 0.2, 4.0, 5.0, 5.0},
       25.0,
       {1, 2, 4, 5, 3},
       8.7,
       {5, 3, 2, 1, 4},
       36.1,
       {1, 2, 4, 5, 3},
       2.0,
       {2, 1, 4},
       {3, 5},
       14.3,
       {4, 3, 5, 2, 1}},
      {{2.0, 1.0, 0.5},
       {0.0, 0.0, 6.0},
       {2.0, 1.0, 4.0},
       {5.0, 0.2, 5.0},
       {4.0, 2.5, 0.2},
       5.5,
       {3, 2, 1},
       3.0,
       {1, 2, 3},
       10.5,
       {3, 1, 2},
       2.0,
       {3},
       {1, 2},
       10.4,
       {2, 1, 3}},
      {{0.3}, {-1.0}, {0.1}, {3.0}, {0.0}, 0.3, {1}, 1.3, {1}, 0.03, {1}, 1.0, {}, {1}, 3.0, {1}},
      {{2.0, 4.0, 0.5, 0.1, 5.0},
       {0.0, 3.0, 0.3, 10.0, 1.0},
       {1.0, 4.0, 0.5, 2.0, 4.0},
       {0.5, 2.0, 2.0, 2.0, 2.5},
       {0.1, 2.0, 0.3, 1.0, 3.0},
       21.5,
       {4, 3, 1, 2, 5},
       8.5,
       {1, 3, 5, 2, 4},
       68.9,
       {4, 2, 3, 5, 1},
       4.0,
       {4},
       {1, 2, 3, 5},
       9.1,
       {5, 2, 4, 3, 1}},
      {{1.0, 2.0, 2.5},
       {10.0, 0.3, 0.3},
       {0.5, 2.0, 0.1},
       {1.0, 0.5, 0.3},
       {0.1, 5.0, 0.5},
       9.5,
       {1, 2, 3},
       4.2,
       {2, 3, 1},
       6.05,
       {2, 1, 3},
       2.0,
       {1},
       {2, 3},
       5.9,
       {3, 2, 1}},
      {{5.0, 0.3},
       {2.0, -1.0},
       {4.0, 0.1},
       {3.0, 0.0},
       {0.0, 4.0},
       5.6,
       {2, 1},
       3.3,
       {2, 1},
       20.53,
       {1, 2},
       2.0,
       {},
       {1, 2},
       4.0,
       {2, 1}},
      {{4.0, 0.1, 0.2, 2.0, 0.3, 1.0, 2.5},
       {8.0, 0.3, 0.0, 0.6, 0.6, -1.0, -1.0},
       {0.5, 0.1, 3.0, 0.1, 4.0, 0.1, 3.0},
       {0.2, 0.1, 0.5, 5.0, 1.0, 0.2, 2.0},
       {0.3, 0.3, 0.1, 2.0, 0.0, 0.1, 0.5},
       22.4,
       {2, 3, 5, 6, 4, 7, 1},
       5.5,
       {6, 7, 3, 2, 4, 5, 1},
       17.28,
       {3, 5, 7, 2, 1, 6, 4},
       4.0,
       {2, 5, 1},
       {3, 4, 6, 7},
       9.0,
       {2, 1, 4, 7, 3, 6, 5}},
      {{3.0, 1.0},
       {1.0, 6.0},
       {4.0, 2.0},
       {0.2, 0.1},
       {5.0, 2.5},
       5.0,
       {2, 1},
       2.0,
       {1, 2},
       18.0,
       {2, 1},
       1.0,
       {2},
       {1},
       7.6,
       {2, 1}},
      {{0.3}, {0.6}, {0.5}, {0.0}, {2.0}, 0.3, {1}, -0.3, {1}, 0.15, {1}, 0.0, {1}, {}, 2.0, {1}},
      {{0.0, 2.5, 0.2, 2.0, 5.0},
       {10.0, 10.0, 2.0, 5.0, 2.0},
       {3.0, 3.0, 3.0, 0.1, 0.5},
       {0.1, 4.0, 0.5, 0.1, 0.1},
       {2.5, 0.0, 3.0, 0.3, 3.0},
       16.8,
       {1, 3, 4, 2, 5},
       3.2,
       {3, 5, 4, 1, 2},
       13.52,
       {1, 3, 2, 5, 4},
       1.0,
       {3, 4, 1, 2},
       {5},
       8.9,
       {1, 4, 5, 3, 2}},
      {{2.0, 3.0, 0.0},
       {2.0, -1.0, 0.6},
       {1.0, 4.0, 3.0},
       {1.0, 5.0, 0.3},
       {5.0, 0.2, 2.5},
       7.0,
       {3, 1, 2},
       4.0,
       {2, 3, 1},
       17.0,
       {3, 2, 1},
       1.0,
       {3, 1},
       {2},
       8.0,
       {3, 1, 2}},
      {{0.3, 0.1, 0.1},
       {10.0, 10.0, 1.0},
       {1.0, 0.1, 3.0},
       {5.0, 2.0, 3.0},
       {4.0, 2.0, 5.0},
       0.8,
       {2, 3, 1},
       -0.9,
       {3, 1, 2},
       0.75,
       {3, 1, 2},
       0.0,
       {3, 1, 2},
       {},
       14.0,
       {3, 1, 2}},
      {{0.3, 0.1, 0.2},
       {6.0, 2.0, 6.0},
       {3.0, 0.1, 0.1},
       {0.0, 0.1, 0.2},
       {4.0, 2.5, 0.3},
       1.0,
       {2, 3, 1},
       -1.9,
       {2, 1, 3},
       1.0,
       {1, 2, 3},
       0.0,
       {2, 1, 3},
       {},
       6.8,
       {1, 2, 3}},
      {{2.5, 1.0, 0.2, 1.0, 5.0, 0.2, 0.0},
       {0.3, 2.0, 0.6, 0.6, 3.0, 6.0, 2.0},
       {0.1, 0.1, 0.5, 0.5, 3.0, 4.0, 3.0},
       {2.0, 0.3, 0.3, 3.0, 0.2, 2.5, 0.0},
       {2.0, 0.2, 0.5, 3.0, 5.0, 4.0, 0.5},
       19.2,
       {7, 3, 6, 2, 4, 1, 5},
       6.7,
       {1, 3, 4, 2, 7, 5, 6},
       22.13,
       {7, 6, 3, 5, 4, 2, 1},
       3.0,
       {3, 2, 7, 6},
       {1, 4, 5},
       15.2,
       {7, 5, 3, 6, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    // Used for both due-date procedures below and as the label on their failures. The exact
    // comparisons depend on json_list passing the numbers on unchanged.
    const std::string pd = R"({"p": )" + json_list(c.p) + R"(, "d": )" + json_list(c.d) + "}";
    const Answer spt = ask("spt_mean_flow_time", R"({"p": )" + json_list(c.p) + "}");
    ASSERT_EQ(spt.outcome, Outcome::Solved) << pd << spt.message;
    // Only the optimum and the sequence are compared for each rule. The derived outputs, such as
    // the mean here or the maximum tardiness below, are covered by the worked examples.
    EXPECT_EQ(number(spt, "total_completion_time"), c.spt_total) << pd;
    EXPECT_EQ(numbers(spt, "sequence"), c.spt_sequence) << pd;
    const Answer edd = ask("edd_max_lateness", pd);
    ASSERT_EQ(edd.outcome, Outcome::Solved) << pd << edd.message;
    EXPECT_EQ(number(edd, "max_lateness"), c.edd_lateness) << pd;
    // Several orders can reach the same maximum lateness, so this comparison pins the due-date
    // rule and its tie-break, beyond the optimum itself.
    EXPECT_EQ(numbers(edd, "sequence"), c.edd_sequence) << pd;
    const std::string pw = R"({"p": )" + json_list(c.p) + R"(, "w": )" + json_list(c.w) + "}";
    const Answer wspt = ask("wspt_weighted_completion", pw);
    ASSERT_EQ(wspt.outcome, Outcome::Solved) << pw << wspt.message;
    EXPECT_EQ(number(wspt, "weighted_completion_time"), c.wspt_total) << pw;
    EXPECT_EQ(numbers(wspt, "sequence"), c.wspt_sequence) << pw;
    const Answer mh = ask("moore_hodgson_tardy_jobs", pd);
    ASSERT_EQ(mh.outcome, Outcome::Solved) << pd << mh.message;
    EXPECT_EQ(number(mh, "min_tardy_jobs"), c.tardy_count) << pd;
    // A smallest count can often be reached by more than one split, so these two lists fix the
    // particular split that the algorithm arrives at.
    EXPECT_EQ(numbers(mh, "on_time_sequence"), c.on_time) << pd;
    EXPECT_EQ(numbers(mh, "tardy_jobs"), c.tardy) << pd;
    // The two-machine problem has inputs of its own and shares nothing with the rest of the row
    // except the number of jobs.
    const std::string ab = R"({"a": )" + json_list(c.a) + R"(, "b": )" + json_list(c.b) + "}";
    const Answer johnson = ask("johnson_two_machine", ab);
    ASSERT_EQ(johnson.outcome, Outcome::Solved) << ab << johnson.message;
    EXPECT_EQ(number(johnson, "makespan"), c.johnson_makespan) << ab;
    EXPECT_EQ(numbers(johnson, "sequence"), c.johnson_sequence) << ab;
  }
}

}  // namespace
}  // namespace tarnek
