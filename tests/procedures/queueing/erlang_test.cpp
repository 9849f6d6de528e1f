// Erlang B, the M/M/c queue and the staffing search through the engine: the
// recursion's and the closed forms' exact digits, the refusals, the checks
// against tampered results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "capability/wide.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek {
namespace {

using namespace queueing_test;

struct ValuesCase {
  const char* inputs;
  std::vector<Expected> outputs;
};

// A procedure called directly on In, with the message it must refuse with.
template <class In>
struct DirectRefusal {
  const char* what;
  In in;
  const char* message;
};

template <auto Proc>
void expect_direct_refusals(
    std::initializer_list<DirectRefusal<typename typed_detail::Procedure<decltype(Proc)>::In>> cases) {
  for (const auto& c : cases) {
    const auto r = Proc(c.in);
    ASSERT_FALSE(r.has_value()) << c.what;
    EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(r.error().message, c.message) << c.what;
  }
}

// --- Erlang B ------------------------------------------------------------------

TEST(ErlangB, RecursionGivesItsDigits) {
  const ValuesCase cases[] = {
      {R"({"A": 3, "c": 5})",
       {{"blocking_probability", 0.11005434782608696},
        {"carried_traffic", 2.6698369565217392},
        {"lost_traffic", 0.33016304347826086}}},
      {R"({"A": 3, "c": 6})",
       {{"blocking_probability", 0.05215711526078558},
        {"carried_traffic", 2.8435286542176432},
        {"lost_traffic", 0.15647134578235672}}},
      {R"({"A": 4, "c": 5})",
       {{"blocking_probability", 0.19906687402799378},
        {"carried_traffic", 3.203732503888025},
        {"lost_traffic", 0.7962674961119751}}},
      // One line: B = A / (1 + A).
      {R"({"A": 2, "c": 1})",
       {{"blocking_probability", 0.6666666666666666},
        {"carried_traffic", 0.6666666666666667},
        {"lost_traffic", 1.3333333333333333}}},
      {R"({"A": 5000, "c": 5000})",
       {{"blocking_probability", 0.01119935827850548},
        {"carried_traffic", 4944.0032086074725},
        {"lost_traffic", 55.9967913925274}}},
      // B underflows: nothing is lost, everything is carried.
      {R"({"A": 1e-300, "c": 5000})",
       {{"blocking_probability", 0.0}, {"carried_traffic", 1e-300}, {"lost_traffic", 0.0}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("erlang_b", c.inputs, c.outputs);
}

// The recursion in Wide numbers throughout, as the measures are defined: the
// answer's doubles are its digits exactly, also where B(k) leaves the normal
// double range part of the way (a light load on many lines) or A lies
// outside it.
TEST(ErlangB, AnswersHoldTheWideRecursionsDigits) {
  const struct {
    double A;
    std::int64_t c;
  } cases[] = {{3, 5},        {1, 172},    {1, 200},    {10, 400},    {0.01, 5000},
               {1e-200, 3},   {1e-310, 3}, {5e-324, 2}, {4500, 5000}, {5000, 5000},
               {1e308, 5000}, {1e7, 3},    {250, 251},  {2.5, 4999},  {1, 175}};
  for (const auto& [A, c] : cases) {
    const Wide traffic(A), lines(static_cast<double>(c));
    Wide B(1.0), before;
    for (std::int64_t k = 1; k <= c; ++k) {
      before = B;
      B = traffic * B / (Wide(static_cast<double>(k)) + traffic * B);
    }
    const Wide admitted = B.value() <= 1.0 - std::ldexp(1.0, -20) ? Wide(1.0) - B : lines / (lines + traffic * before);
    const Result<ErlangBOut> out = erlang_b({A, c});
    ASSERT_TRUE(out.has_value()) << A << " " << c;
    EXPECT_EQ(out->blocking_probability, B.value()) << A << " " << c;
    EXPECT_EQ(out->carried_traffic, (traffic * admitted).value()) << A << " " << c;
    EXPECT_EQ(out->lost_traffic, (traffic * B).value()) << A << " " << c;
  }
}

TEST(ErlangB, Refusals) {
  const std::string traffic = "Erlang B blocking probability (M/M/c/c loss system): the offered traffic must be > 0.";
  expect_refusals("erlang_b", {
                                  {R"({"A": 0, "c": 5})", traffic},
                                  {R"({"A": -3, "c": 5})", traffic},
                                  // The engine applies the pack's bounds first.
                                  {R"({"A": 3, "c": 0})", "c: must be at least 1, got 0."},
                                  {R"({"A": 3, "c": 5001})", "c: must be at most 5000, got 5001."},
                              });
  const char* servers = "the number of servers must be between 1 and 5000";
  expect_direct_refusals<erlang_b>({
      {"c 0", {3.0, 0}, servers},
      {"c 5001", {3.0, 5001}, servers},
      {"A 0 before c", {0.0, 5001}, "the offered traffic must be > 0"},
      {"infinite A", {std::numeric_limits<double>::infinity(), 0}, "every input must be a finite number"},
  });
  EXPECT_TRUE(erlang_b({5000.0, 5000}).has_value());
}

// Traffic far above the lines: the check recomputes the share of calls
// carried to the digits the answer holds, not to the nine digits that
// logarithms of size c ln A = 3.5e6 leave (the first two gave about 8e-10).
TEST(ErlangB, CheckOfTrafficFarAboveTheLinesKeepsItsDigits) {
  for (const char* inputs :
       {R"({"A": 1.3475497334695149e308, "c": 4993})", R"({"A": 5.456410500465347e307, "c": 4993})",
        R"({"A": 1e300, "c": 5000})", R"({"A": 1e7, "c": 3})"})
    expect_check_rejects_tampering<erlang_b, check_erlang_b>("erlang_b", inputs,
                                                             {"blocking_probability", "carried_traffic"}, 1e-14);
}

TEST(ErlangB, CheckRejectsTamperedResults) {
  for (const char* inputs : {R"({"A": 3, "c": 5})", R"({"A": 5000, "c": 5000})", R"({"A": 1e300, "c": 3})"})
    expect_check_rejects_tampering<erlang_b, check_erlang_b>("erlang_b", inputs,
                                                             {"blocking_probability", "carried_traffic"}, 1e-12);
}

// --- M/M/c -----------------------------------------------------------------------

TEST(MmcQueue, ErlangCGivesItsDigits) {
  const ValuesCase cases[] = {
      {R"({"lam": 2, "mu": 3, "c": 2})",
       {{"rho", 0.3333333333333333},
        {"P_wait", 0.16666666666666666},
        {"Lq", 0.08333333333333331},
        {"Wq", 0.04166666666666666},
        {"W", 0.375},
        {"L", 0.75},
        {"P0", 0.49999999999999994}}},
      {R"({"lam": 24, "mu": 10, "c": 3})",
       {{"rho", 0.8},
        {"P_wait", 0.6471910112359549},
        {"Lq", 2.5887640449438205},
        {"Wq", 0.10786516853932586},
        {"W", 0.20786516853932585},
        {"L", 4.988764044943821},
        {"P0", 0.05617977528089889}}},
      {R"({"lam": 24, "mu": 10, "c": 4})",
       {{"rho", 0.6},
        {"P_wait", 0.2870431893687707},
        {"Lq", 0.430564784053156},
        {"Wq", 0.017940199335548166},
        {"W", 0.11794019933554817},
        {"L", 2.830564784053156},
        {"P0", 0.08305647840531556}}},
      {R"({"lam": 3, "mu": 3, "c": 2})",
       {{"rho", 0.5},
        {"P_wait", 0.33333333333333337},
        {"Lq", 0.33333333333333337},
        {"Wq", 0.11111111111111112},
        {"W", 0.4444444444444444},
        {"L", 1.3333333333333333},
        {"P0", 0.3333333333333332}}},
      {R"({"lam": 499, "mu": 1, "c": 500})",
       {{"rho", 0.998},
        {"P_wait", 0.9456700246913945},
        {"Lq", 471.8893423210055},
        {"Wq", 0.9456700246913937},
        {"W", 1.9456700246913936},
        {"L", 970.8893423210054},
        {"P0", 2.055442548412231e-218}}},
      // One server is the M/M/1 queue.
      {R"({"lam": 5, "mu": 10, "c": 1})",
       {{"rho", 0.5}, {"P_wait", 0.5}, {"Lq", 0.5}, {"Wq", 0.1}, {"W", 0.2}, {"L", 1.0}, {"P0", 0.5}}},
      // A light load on many servers while C / e^t is still a double.
      {R"({"lam": 1, "mu": 10, "c": 100})",
       {{"rho", 0.001},
        {"P_wait", 9.705131156220428e-259},
        {"Lq", 9.714846002222651e-262},
        {"Wq", 9.714846002222651e-262},
        {"W", 0.1},
        {"L", 0.1},
        {"P0", 0.9048374180359006}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("mmc_queue", c.inputs, c.outputs);
}

// Within 1e-8 of saturation the wait dwarfs the service time, W = Wq + 1/mu
// rounds in W's last place, and 1 - rho is (c mu - lam) / (c mu) of the
// rates as typed: the float difference keeps only the rounding of rho and
// of lam there. The answers are those of the typed rates, within a few
// units in the last place of the exact references (rational arithmetic).
TEST(MmcQueue, WaitsThatDwarfTheServiceTimeAreShown) {
  const ValuesCase cases[] = {
      {R"({"lam": 1.9999999850988388, "mu": 1, "c": 2})",
       {{"rho", 0.9999999925494194},
        {"P_wait", 0.9999999888241291},
        {"Lq", 134217725.44458462},
        {"Wq", 67108863.22229231},
        {"W", 67108864.2222923},
        {"L", 134217727.44458461},
        {"P0", 3.725290313877788e-09}}},
      {R"({"lam": 3.999999999985448, "mu": 1, "c": 4})",
       {{"rho", 0.999999999996362},
        {"P_wait", 0.9999999999919282},
        {"Lq", 274876305659.23315},
        {"Wq", 68719076415.05829},
        {"W", 68719076416.05829},
        {"L", 274876305663.23315},
        {"P0", 3.4106250000221017e-13}}},
      {R"({"lam": 255.99999999254942, "mu": 1, "c": 256})",
       {{"rho", 0.9999999999708962},
        {"P_wait", 0.9999999994258948},
        {"Lq", 34359741100.09939},
        {"Wq", 134217738.67616948},
        {"W", 134217739.67616948},
        {"L", 34359741356.09939},
        {"P0", 7.725276658591082e-121}}},
      {R"({"lam": 29.9999999, "mu": 3, "c": 10})",
       {{"rho", 0.9999999966666666},
        {"P_wait", 0.9999999877992811},
        {"Lq", 299999995.3397843},
        {"Wq", 9999999.87799281},
        {"W", 10000000.211326145},
        {"L", 300000005.3397843},
        {"P0", 1.2096000255620107e-12}}},
      {R"({"lam": 2.99999999, "mu": 3, "c": 1})",
       {{"rho", 0.9999999966666666},
        {"P_wait", 0.9999999966666666},
        {"Lq", 299999998.0},
        {"Wq", 99999999.66666667},
        {"W", 100000000.0},
        {"L", 299999999.0},
        {"P0", 3.3333333333333334e-09}}},
  };
  // P0 of 256 servers comes through logarithms, within 1e-13.
  for (const ValuesCase& c : cases) expect_outputs_near("mmc_queue", c.inputs, c.outputs, 1e-13);
  expect_check_rejects_tampering<mmc_queue, check_mmc_queue>(
      "mmc_queue", R"({"lam": 1.9999999850988388, "mu": 1, "c": 2})", {"P_wait", "Lq", "Wq", "W", "L", "P0"}, 1e-12);
  // What the float 1 - rho gave, wrong in the eighth digit, is caught.
  EXPECT_GT((residual_after<mmc_queue, check_mmc_queue>("mmc_queue", R"({"lam": 29.9999999, "mu": 3, "c": 10})",
                                                        set_to(&MmcOut::Lq, 299999990.5016876))),
            1e-9);
}

TEST(MmcQueue, Refusals) {
  const std::string unstable = "M/M/c queue (Erlang C): the queue is unstable: lambda must be below c * mu.";
  const std::string rates = "M/M/c queue (Erlang C): the arrival and service rates must be > 0.";
  expect_refusals("mmc_queue", {
                                   {R"({"lam": 8, "mu": 3, "c": 2})", unstable},
                                   // A utilisation of exactly 1.
                                   {R"({"lam": 6, "mu": 3, "c": 2})", unstable},
                                   // Exactly 1 as typed, where the floats give
                                   // 0.9999999999999998 and 0.9999999999999999.
                                   {R"({"lam": 0.3, "mu": 0.1, "c": 3})", unstable},
                                   {R"({"lam": 0.7, "mu": 0.14, "c": 5})", unstable},
                                   {R"({"lam": 0, "mu": 3, "c": 2})", rates},
                                   {R"({"lam": 2, "mu": 0, "c": 2})", rates},
                                   {R"({"lam": -2, "mu": 3, "c": 2})", rates},
                                   {R"({"lam": 2, "mu": 3, "c": 501})", "c: must be at most 500, got 501."},
                               });
  const char* servers = "the number of servers must be between 1 and 500";
  expect_direct_refusals<mmc_queue>({
      {"c 0", {2.0, 3.0, 0}, servers},
      {"c 501", {2.0, 3.0, 501}, servers},
      {"rates before servers", {2.0, -3.0, 501}, "the arrival and service rates must be > 0"},
      {"NaN mu", {2.0, std::nan(""), 501}, "every input must be a finite number"},
  });
}

TEST(MmcQueue, CheckRejectsTamperedResults) {
  const auto rejects = [](const char* inputs, std::initializer_list<const char*> names, double clean) {
    expect_check_rejects_tampering<mmc_queue, check_mmc_queue>("mmc_queue", inputs, names, clean);
  };
  rejects(R"({"lam": 24, "mu": 10, "c": 3})", {"P_wait", "Lq", "Wq", "W", "L", "P0"}, 1e-12);
  // rel_diff takes differences up to 1e-15 as agreement, so a P0 of 2e-218,
  // or a P_wait of 1e-258, is beyond its reach.
  rejects(R"({"lam": 499, "mu": 1, "c": 500})", {"P_wait", "Lq", "Wq", "W", "L"}, 1e-12);
  rejects(R"({"lam": 1, "mu": 10, "c": 100})", {"W", "L", "P0"}, 1e-13);
}

// --- Staffing ----------------------------------------------------------------------

TEST(MmcStaffing, SmallestCountMeetingTheTarget) {
  const ValuesCase cases[] = {
      {R"({"lam": 24, "mu": 10, "target": 0.2})",
       {{"servers", 5.0}, {"P_wait", 0.11350374952104657}, {"Wq", 0.004365528827732559}, {"utilisation", 0.48}}},
      {R"({"lam": 24, "mu": 10, "target": 0.37})",
       {{"servers", 4.0}, {"P_wait", 0.2870431893687707}, {"Wq", 0.017940199335548166}, {"utilisation", 0.6}}},
      {R"({"lam": 24, "mu": 10, "target": 0.37, "criterion": "wait_probability"})",
       {{"servers", 4.0}, {"P_wait", 0.2870431893687707}, {"Wq", 0.017940199335548166}, {"utilisation", 0.6}}},
      {R"({"lam": 24, "mu": 10, "target": 0.05, "criterion": "mean_wait"})",
       {{"servers", 4.0}, {"P_wait", 0.2870431893687707}, {"Wq", 0.017940199335548166}, {"utilisation", 0.6}}},
      {R"({"lam": 24, "mu": 10, "target": 0.01, "criterion": "mean_wait"})",
       {{"servers", 5.0}, {"P_wait", 0.11350374952104657}, {"Wq", 0.004365528827732559}, {"utilisation", 0.48}}},
      // A mean wait may be 1 or more.
      {R"({"lam": 24, "mu": 10, "target": 2, "criterion": "mean_wait"})",
       {{"servers", 3.0}, {"P_wait", 0.6471910112359549}, {"Wq", 0.10786516853932586}, {"utilisation", 0.8}}},
      // The first candidate already meets the target.
      {R"({"lam": 1, "mu": 10, "target": 0.5})",
       {{"servers", 1.0}, {"P_wait", 0.1}, {"Wq", 0.011111111111111113}, {"utilisation", 0.1}}},
      // The largest offered load, searched from 401 to the last server.
      {R"({"lam": 400, "mu": 1, "target": 1e-6})",
       {{"servers", 500.0}, {"P_wait", 8.409387381077605e-07}, {"Wq", 8.409387381077607e-09}, {"utilisation", 0.8}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("mmc_staffing", c.inputs, c.outputs);
}

// The search starts at the fewest servers stable for the rates as typed:
// lam / mu is exactly 3 (the floats' quotient 2.9999999999999996), so 3
// servers are not tried. Values as the exact Erlang C formula gives them.
TEST(MmcStaffing, StartsFromTheFewestServersStableAsTyped) {
  expect_outputs_near(
      "mmc_staffing", R"({"lam": 0.3, "mu": 0.1, "target": 0.5})",
      {{"servers", 5.0}, {"P_wait", 0.23615160349854228}, {"Wq", 1.1807580174927115}, {"utilisation", 0.6}}, 1e-14);
  expect_outputs_near(
      "mmc_staffing", R"({"lam": 0.3, "mu": 0.1, "target": 0.6})",
      {{"servers", 4.0}, {"P_wait", 0.5094339622641509}, {"Wq", 5.09433962264151}, {"utilisation", 0.75}}, 1e-14);
}

TEST(MmcStaffing, Refusals) {
  const std::string prefix = "Minimum number of servers for a service target (Erlang C): ";
  const std::string positive = prefix + "rates and the target must be > 0.";
  expect_refusals("mmc_staffing", {
                                      {R"({"lam": 24, "mu": 10, "target": 1})",
                                       prefix + "a target probability of waiting must be below 1 (target is 1)."},
                                      {R"({"lam": 24, "mu": 10, "target": 0})", positive},
                                      {R"({"lam": 0, "mu": 10, "target": 0.2})", positive},
                                      {R"({"lam": 24, "mu": -10, "target": 0.2})", positive},
                                      // The load is no input: the rates it comes from are quoted.
                                      {R"({"lam": 401, "mu": 1, "target": 0.2})",
                                       prefix + "offered load too large (at most 400) (lam is 401, mu is 1)."},
                                      // No count up to 500 meets it: the 501st server is refused, no
                                      // count of servers having been typed.
                                      {R"({"lam": 400, "mu": 1, "target": 1e-7})",
                                       prefix + "the number of servers must be between 1 and 500."},
                                  });
}

TEST(MmcStaffing, CheckRejectsOtherCounts) {
  const auto residual = [](const char* inputs, auto change) {
    return residual_after<mmc_staffing, check_mmc_staffing>("mmc_staffing", inputs, change);
  };
  const auto servers = [](double count) { return set_to(&StaffingOut::servers, count); };
  const char* inputs = R"({"lam": 24, "mu": 10, "target": 0.2})";
  EXPECT_EQ(residual(inputs, AsComputed{}), 0.0);
  // One more is not the least; a fraction and no server are no answer.
  for (double count : {6.0, 5.5, 0.0}) EXPECT_EQ(residual(inputs, servers(count)), 1.0) << count;
  // One fewer misses the target by its relative shortfall.
  EXPECT_GT(residual(inputs, servers(4.0)), 0.4);
  EXPECT_GT(residual(inputs, scaled(&StaffingOut::P_wait, 1.000001)), 1e-9);
  // A count that is no number, or past any integer the check can take.
  for (double count : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
    EXPECT_TRUE(std::isnan(residual(inputs, servers(count)))) << count;
  const char* mean_wait = R"({"lam": 24, "mu": 10, "target": 0.05, "criterion": "mean_wait"})";
  EXPECT_EQ(residual(mean_wait, AsComputed{}), 0.0);
  EXPECT_GT(residual(mean_wait, servers(3.0)), 1.0);
  EXPECT_EQ(residual(mean_wait, servers(5.0)), 1.0);
}

}  // namespace
}  // namespace tarnek
