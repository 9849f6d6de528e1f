// M/M/c/K and the machine-repair queue through the engine: the log-space
// distribution's exact digits, the refusals in their order, the checks
// against tampered results.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek {
namespace {

using namespace queueing_test;

// Puts two finite queues, M/M/c/K and machine repair, through the same three steps. Tables of
// inputs go through the engine and the outputs must match to the last bit; bad inputs must give
// the right refusal, both through the engine and from a direct call of the typed procedure; and
// answers with one field scaled must raise the residual of the matching check. The tables share
// the case type declared here, while asking, comparing and tampering are left to the helpers in
// answers.h.
struct ValuesCase {
  const char* inputs;
  // Listed in the order the engine returns them, since the sequence of names is compared as well
  // as the values.
  std::vector<Expected> outputs;
};

// For calls that bypass the engine: the message is then the bare reason, without the procedure's
// title in front or the typed counts behind.
template <class Out>
void expect_direct_refusal(const Result<Out>& r, const char* message) {
  // Leaves the helper at once when the call succeeded, because a result that holds a value has no
  // error for the next lines to read.
  ASSERT_FALSE(r.has_value()) << message;
  EXPECT_EQ(r.error().kind, ErrorKind::Value);
  EXPECT_EQ(r.error().message, message);
}

// --- M/M/c/K -----------------------------------------------------------------------

TEST(MmckFiniteQueue, DistributionGivesItsDigits) {
  // The first row can be followed by hand. Four states of probability 1/4 give L = (0+1+2+3)/4 =
  // 1.5 and Lq = (1+2)/4 = 0.75; the arrivals let in are 2 * 0.75 = 1.5, so W = 1.5/1.5 = 1 and Wq
  // = 0.75/1.5 = 0.5.
  const ValuesCase cases[] = {
      // a = 1: the four states are equally likely.
      {R"({"lam": 2, "mu": 2, "c": 1, "K": 3})",
       {{"P_block", 0.25}, {"lam_eff", 1.5}, {"L", 1.5}, {"Lq", 0.75}, {"W", 1.0}, {"Wq", 0.5}, {"P0", 0.25}}},
      {R"({"lam": 4, "mu": 5, "c": 1, "K": 5})",
       {{"P_block", 0.08881949865556425},
        {"lam_eff", 3.644722005377743},
        {"L", 1.868332032266459},
        {"Lq", 1.1393876311909101},
        {"W", 0.5126130414088531},
        {"Wq", 0.312613041408853},
        {"P0", 0.27105559892445136}}},
      // No waiting room.
      {R"({"lam": 3, "mu": 1, "c": 2, "K": 2})",
       {{"P_block", 0.5294117647058825},
        {"lam_eff", 1.4117647058823526},
        {"L", 1.4117647058823533},
        {"Lq", 0.0},
        {"W", 1.0000000000000004},
        {"Wq", 0.0},
        {"P0", 0.11764705882352938}}},
      // A load at (or beyond) the service capacity is admissible.
      {R"({"lam": 5, "mu": 5, "c": 1, "K": 5})",
       {{"P_block", 0.16666666666666666},
        {"lam_eff", 4.166666666666667},
        {"L", 2.5},
        {"Lq", 1.6666666666666665},
        {"W", 0.6},
        {"Wq", 0.3999999999999999},
        {"P0", 0.16666666666666666}}},
      {R"({"lam": 2, "mu": 2, "c": 2, "K": 3})",
       {{"P_block", 0.09090909090909091},
        {"lam_eff", 1.8181818181818181},
        {"L", 1.0},
        {"Lq", 0.09090909090909091},
        {"W", 0.55},
        {"Wq", 0.05},
        {"P0", 0.3636363636363636}}},
      // The largest capacity; P0 underflows.
      {R"({"lam": 100, "mu": 1, "c": 1, "K": 2000})",
       {{"P_block", 0.9900000000000064},
        {"lam_eff", 0.999999999999357},
        {"L", 1999.989898989899},
        {"Lq", 1998.989898989899},
        {"W", 1999.989898991185},
        {"Wq", 1998.9898989911844},
        {"P0", 0.0}}},
      // 1 - p_K = 3e-6 still holds the digits the check asks for.
      {R"({"lam": 1e6, "mu": 1, "c": 3, "K": 2000})",
       {{"P_block", 0.9999969999999999},
        {"lam_eff", 3.000000000086267},
        {"L", 1999.9999969999908},
        {"Lq", 1996.9999969999908},
        {"W", 666.6666656474931},
        {"Wq", 665.6666656475219},
        {"P0", 0.0}}},
  };
  // The comparison is exact, so final digits such as 1.0000000000000004 are part of the
  // expectation. Summing in another order inside the procedure can fail a row though the
  // mathematics is unchanged.
  for (const ValuesCase& c : cases) expect_outputs("mmck_finite_queue", c.inputs, c.outputs);
}

TEST(MmckFiniteQueue, Refusals) {
  // The counts' refusal quotes both counts as they were typed.
  const auto sizes = [](const char* typed) {
    // The counts are quoted from the input and not from the parsed number: " 2,001 " loses its
    // outer blanks but keeps the comma, and 2001.0 keeps its decimal.
    return std::string("M/M/c/K queue (finite capacity): need 1 <= servers <= system capacity <= 2000 (") + typed +
           ").";
  };
  const std::string rates = "M/M/c/K queue (finite capacity): the arrival and service rates must be > 0.";
  // A count below 1 is refused under its own field name, while a K above 2000 gets the procedure's
  // message with both counts.
  expect_refusals("mmck_finite_queue",
                  {
                      {R"({"lam": 3, "mu": 1, "c": 3, "K": 2})", sizes("c is 3, K is 2")},
                      {R"({"lam": 3, "mu": 1, "c": 1, "K": 2001})", sizes("c is 1, K is 2001")},
                      {R"({"lam": 3, "mu": 1, "c": "1", "K": " 2,001 "})", sizes("c is 1, K is 2,001")},
                      {R"({"lam": 3, "mu": 1, "c": 1, "K": 2001.0})", sizes("c is 1, K is 2001.0")},
                      {R"({"lam": 0, "mu": 1, "c": 1, "K": 2})", rates},
                      // The rates come before the counts.
                      {R"({"lam": 3, "mu": -1, "c": 3, "K": 2})", rates},
                      {R"({"lam": 3, "mu": 1, "c": 0, "K": 2})", "c: must be at least 1, got 0."},
                      {R"({"lam": 3, "mu": 1, "c": 1, "K": 0})", "K: must be at least 1, got 0."},
                  });
  // Called directly, a c of 0 reaches the procedure's own test of the counts, which through the
  // engine is forestalled by the field's minimum.
  expect_direct_refusal(mmck_finite_queue({3.0, 1.0, 0, 2}), "need 1 <= servers <= system capacity <= 2000");
  // The counts are wrong here too, 3 servers against a capacity of 2, so the message shows that
  // finiteness is tested before them.
  expect_direct_refusal(mmck_finite_queue({std::numeric_limits<double>::infinity(), 1.0, 3, 2}),
                        "every input must be a finite number");
}

TEST(MmckFiniteQueue, CheckRejectsTamperedResults) {
  // The last argument bounds the residual of the untouched answer. Each named field is then scaled
  // by 1 + 1e-6 on its own and must push the residual above 1e-9.
  const auto rejects = [](const char* inputs, std::initializer_list<const char*> names, double clean = 1e-12) {
    expect_check_rejects_tampering<mmck_finite_queue, check_mmck_finite_queue>("mmck_finite_queue", inputs, names,
                                                                               clean);
  };
  for (const char* inputs : {R"({"lam": 4, "mu": 5, "c": 1, "K": 5})", R"({"lam": 2, "mu": 2, "c": 2, "K": 3})"})
    rejects(inputs, {"lam_eff", "L", "W", "Wq"}, 1e-12);
  // Under an extreme load lam_eff is judged against lam (1 - P_block) only at
  // the size P_block's rounding leaves, but the other relations hold it.
  rejects(R"({"lam": 1e8, "mu": 1, "c": 1, "K": 1})", {"lam_eff", "L", "W"}, 1e-10);
  // With 4 servers 1 - P_block is about 4e-12, while doubles just below 1 lie 1.1e-16 apart, a
  // relative step of nearly 3e-5 that would hide a change of 1e-6. Capacity 40 leaves waiting
  // room, so Lq and Wq are not zero and scaling them has an effect; with c and K both 1 it would
  // have none.
  rejects(R"({"lam": 1e12, "mu": 1, "c": 4, "K": 40})", {"lam_eff", "L", "Lq", "W", "Wq"}, 1e-10);
  // The blocking probability and the queue, where they enter a relation
  // with their digits.
  rejects(R"({"lam": 4, "mu": 5, "c": 1, "K": 5})", {"P_block", "Lq"});
}

// --- Machine repair ------------------------------------------------------------------

TEST(MachineRepairQueue, DistributionGivesItsDigits) {
  // In the first row the states weigh 1, 2 and 2, so P0 = 1/5, L = (2 + 4)/5 = 1.2 and Lq = 2/5.
  // The machines still working are 2 - 1.2 = 0.8, which at a failure rate of 1 is also lam_eff,
  // and W = 1.2/0.8 = 1.5.
  const ValuesCase cases[] = {
      {R"({"N": 2, "lam": 1, "mu": 1, "c": 1})",
       {{"L", 1.2000000000000002},
        {"Lq", 0.4},
        {"lam_eff", 0.7999999999999998},
        {"W", 1.5000000000000007},
        {"Wq", 0.5000000000000001},
        {"P0", 0.2000000000000001},
        {"working", 0.7999999999999998}}},
      {R"({"N": 5, "lam": 0.2, "mu": 1, "c": 1})",
       {{"L", 1.4243391066545126},
        {"Lq", 0.7092069279854147},
        {"lam_eff", 0.7151321786690975},
        {"W", 1.9917144678138947},
        {"Wq", 0.9917144678138942},
        {"P0", 0.2848678213309022},
        {"working", 3.5756608933454874}}},
      // Without c the dispatcher passes one repairer.
      {R"({"N": 5, "lam": 0.2, "mu": 1})",
       {{"L", 1.4243391066545126},
        {"Lq", 0.7092069279854147},
        {"lam_eff", 0.7151321786690975},
        {"W", 1.9917144678138947},
        {"Wq", 0.9917144678138942},
        {"P0", 0.2848678213309022},
        {"working", 3.5756608933454874}}},
      // A repairer per machine: nobody waits.
      {R"({"N": 3, "lam": 1, "mu": 1, "c": 3})",
       {{"L", 1.5},
        {"Lq", 0.0},
        {"lam_eff", 1.5},
        {"W", 1.0},
        {"Wq", 0.0},
        {"P0", 0.12499999999999993},
        {"working", 1.5}}},
      {R"({"N": 1, "lam": 2, "mu": 3, "c": 1})",
       {{"L", 0.4},
        {"Lq", 0.0},
        {"lam_eff", 1.2},
        {"W", 0.33333333333333337},
        {"Wq", 0.0},
        {"P0", 0.6000000000000001},
        {"working", 0.6}}},
      // The most machines; P0 underflows.
      {R"({"N": 1000, "lam": 1, "mu": 1, "c": 1})",
       {{"L", 999.0}, {"Lq", 998.0}, {"lam_eff", 1.0}, {"W", 999.0}, {"Wq", 998.0}, {"P0", 0.0}, {"working", 1.0}}},
      {R"({"N": 1000, "lam": 1000, "mu": 1, "c": 1})",
       {{"L", 999.999},
        {"Lq", 998.9990000000001},
        {"lam_eff", 0.9999999999763531},
        {"W", 999.9990000236469},
        {"Wq", 998.9990000236234},
        {"P0", 0.0},
        {"working", 0.0009999999999763531}}},
      // N - L = 1e-4 still holds the digits the check asks for.
      {R"({"N": 1000, "lam": 1e5, "mu": 1, "c": 10})",
       {{"L", 999.9999},
        {"Lq", 989.9999},
        {"lam_eff", 9.999999997489795},
        {"W", 99.99999002510205},
        {"Wq", 98.99999002485103},
        {"P0", 0.0},
        {"working", 9.999999997489795e-05}}},
  };
  // Exact again, so the row without c must repeat the row with c = 1 bit for bit.
  for (const ValuesCase& c : cases) expect_outputs("machine_repair_queue", c.inputs, c.outputs);
}

TEST(MachineRepairQueue, Refusals) {
  const std::string rates = "Machine-repair (finite-source) queue: the failure and repair rates must be > 0.";
  // Unlike K above, an N past its maximum is refused by the field's own limit, so the relation
  // between the counts is reached through the engine by asking for more repairers than machines.
  expect_refusals("machine_repair_queue",
                  {
                      {R"({"N": 2, "lam": 1, "mu": 1, "c": 3})",
                       "Machine-repair (finite-source) queue: need 1 <= repairers <= machines <= 1000 (c is 3, N is "
                       "2)."},
                      {R"({"N": 2, "lam": 0, "mu": 1, "c": 1})", rates},
                      {R"({"N": 2, "lam": 1, "mu": -1, "c": 1})", rates},
                      // The rates come before the counts.
                      {R"({"N": 2, "lam": 0, "mu": 1, "c": 3})", rates},
                      {R"({"N": 1001, "lam": 1, "mu": 1})", "N: must be at most 1000, got 1001."},
                      {R"({"N": 0, "lam": 1, "mu": 1})", "N: must be at least 1, got 0."},
                      {R"({"N": 2, "lam": 1, "mu": 1, "c": 0})", "c: must be at least 1, got 0."},
                  });
  const char* direct = "need 1 <= repairers <= machines <= 1000";
  // The arguments run N, lam, mu, c, with the counts at both ends, unlike the M/M/c/K call, where
  // they come last.
  expect_direct_refusal(machine_repair_queue({2, 1.0, 1.0, 0}), direct);
  expect_direct_refusal(machine_repair_queue({1001, 1.0, 1.0, 1}), direct);
  // The repair rate is negative as well, so this fixes the order of the tests: finite numbers
  // first, then positive rates.
  expect_direct_refusal(machine_repair_queue({2, std::nan(""), -1.0, 1}), "every input must be a finite number");
}

TEST(MachineRepairQueue, CheckRejectsTamperedResults) {
  // The same wrapper as for M/M/c/K, bound to this procedure and its check, since both are
  // template arguments.
  const auto rejects = [](const char* inputs, std::initializer_list<const char*> names, double clean = 1e-12) {
    expect_check_rejects_tampering<machine_repair_queue, check_machine_repair_queue>("machine_repair_queue", inputs,
                                                                                     names, clean);
  };
  // One repairer, then four for forty machines. Both leave machines waiting, so Lq and Wq are
  // nonzero and scaling changes them.
  for (const char* inputs : {R"({"N": 5, "lam": 0.2, "mu": 1, "c": 1})", R"({"N": 40, "lam": 0.5, "mu": 2, "c": 4})"})
    rejects(inputs, {"L", "Lq", "lam_eff", "W", "Wq"}, 1e-12);
  // Nearly all machines are down: N - L is about 1e-7, while doubles near 1000 lie about 1.1e-13
  // apart. A value worked out from that difference is good to roughly 1e-6, the size of the
  // tampering itself, and the untouched answer is given the wider bound of 1e-10.
  rejects(R"({"N": 1000, "lam": 1e7, "mu": 1, "c": 1})", {"L", "Lq", "lam_eff", "W", "Wq"}, 1e-10);
  // The count of working machines is tampered with under a mild load, where it is about 3.58 and N
  // - L keeps nearly all its digits.
  rejects(R"({"N": 5, "lam": 0.2, "mu": 1, "c": 1})", {"working"});
}

}  // namespace
}  // namespace tarnek
