// M/M/1 and M/G/1 through the engine: the closed forms' exact digits, the
// refusals in their order, the checks against tampered results, and loads at
// the ends of the double range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek {
namespace {

using namespace queueing_test;

constexpr const char* kBeyond = "the results lie beyond the range of floating-point numbers.";

struct ValuesCase {
  const char* inputs;
  std::vector<Expected> outputs;
};

// --- M/M/1 -----------------------------------------------------------------------

TEST(Mm1Queue, ClosedFormsGiveTheirDigits) {
  const ValuesCase cases[] = {
      {R"({"lam": 8, "mu": 10})",
       {{"rho", 0.8},
        {"L", 4.000000000000001},
        {"Lq", 3.2000000000000015},
        {"W", 0.5},
        {"Wq", 0.4},
        {"P0", 0.19999999999999996}}},
      {R"({"lam": 2, "mu": 4})", {{"rho", 0.5}, {"L", 1.0}, {"Lq", 0.5}, {"W", 0.5}, {"Wq", 0.25}, {"P0", 0.5}}},
      {R"({"lam": 2, "mu": 3})",
       {{"rho", 0.6666666666666666},
        {"L", 1.9999999999999998},
        {"Lq", 1.333333333333333},
        {"W", 1.0},
        {"Wq", 0.6666666666666666},
        {"P0", 0.33333333333333337}}},
      // Lq = rho^2 underflows; every relation still holds.
      {R"({"lam": 1e-300, "mu": 1})",
       {{"rho", 1e-300}, {"L", 1e-300}, {"Lq", 0.0}, {"W", 1.0}, {"Wq", 1e-300}, {"P0", 1.0}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("mm1_queue", c.inputs, c.outputs);
}

TEST(Mm1Queue, Refusals) {
  const std::string rates = "M/M/1 queue: the arrival and service rates must be > 0.";
  const std::string unstable = "M/M/1 queue: the queue is unstable: the arrival rate must be below the service rate.";
  expect_refusals("mm1_queue", {
                                   {R"({"lam": 3, "mu": 3})", unstable},
                                   {R"({"lam": 12, "mu": 10})", unstable},
                                   {R"({"lam": 0, "mu": 10})", rates},
                                   // The rates come before stability.
                                   {R"({"lam": 5, "mu": -1})", rates},
                                   {R"({"lam": -5, "mu": -10})", rates},
                                   // A time in the system above 1e308.
                                   {R"({"lam": 5e-309, "mu": 1e-308})", std::string("M/M/1 queue: ") + kBeyond},
                               });
}

// The procedure itself tests finiteness before signs, for callers inside the
// program (the engine refuses such numbers first).
TEST(Mm1Queue, NonFiniteRatesAreRefusedFirst) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [lam, mu] : std::vector<std::pair<double, double>>{{inf, 10.0}, {std::nan(""), -1.0}, {0.0, -inf}}) {
    const Result<Mm1Out> r = mm1_queue({lam, mu});
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().message, "every input must be a finite number");
  }
}

// Near saturation 1 - rho keeps only the rounding of lam/mu and mu - lam
// only that of the rates (2.99999999 is 2.99999999000000006... as a double),
// magnified a hundred million times: the measures come from the rates'
// difference as typed, and are those of the typed numbers (exact references,
// in rational arithmetic). The Part's route gave L = 300000004.15 for the
// first and withheld it.
TEST(Mm1Queue, NearSaturationAnswersForTheRatesAsTyped) {
  const ValuesCase cases[] = {
      {R"({"lam": 2.99999999, "mu": 3})",
       {{"rho", 0.9999999966666666},
        {"L", 299999999.0},
        {"Lq", 299999998.0},
        {"W", 100000000.0},
        {"Wq", 99999999.66666667},
        {"P0", 3.3333333333333334e-09}}},
      {R"({"lam": 2.999999, "mu": 3})",
       {{"rho", 0.9999996666666666},
        {"L", 2999999.0},
        {"Lq", 2999998.0000003334},
        {"W", 1000000.0},
        {"Wq", 999999.6666666666},
        {"P0", 3.3333333333333335e-07}}},
      {R"({"lam": 0.9999999999, "mu": 1})",
       {{"rho", 0.9999999999},
        {"L", 9999999999.0},
        {"Lq", 9999999998.0},
        {"W", 10000000000.0},
        {"Wq", 9999999999.0},
        {"P0", 1e-10}}},
      // The double of 1 - 2^-30 times 3, typed as its shortest decimal.
      {R"({"lam": 2.9999999972060323, "mu": 3})",
       {{"rho", 0.9999999990686774},
        {"L", 1073741832.1643562},
        {"Lq", 1073741831.1643562},
        {"W", 357913944.38811874},
        {"Wq", 357913944.0547854},
        {"P0", 9.313225666666667e-10}}},
  };
  for (const ValuesCase& c : cases) expect_outputs_near("mm1_queue", c.inputs, c.outputs, 1e-15);
  for (const char* inputs : {R"({"lam": 2.99999999, "mu": 3})", R"({"lam": 2.9999999972060323, "mu": 3})"})
    expect_check_rejects_tampering<mm1_queue, check_mm1_queue>("mm1_queue", inputs, {"L", "Lq", "W", "Wq"}, 1e-15);
  // The answer of 1 - rho, wrong in its eighth digit, is still caught.
  EXPECT_GT((residual_after<mm1_queue, check_mm1_queue>("mm1_queue", R"({"lam": 2.99999999, "mu": 3})",
                                                        set_to(&Mm1Out::L, 300000004.15391046))),
            1e-9);
}

TEST(Mm1Queue, CheckRejectsTamperedResults) {
  expect_check_rejects_tampering<mm1_queue, check_mm1_queue>("mm1_queue", R"({"lam": 8, "mu": 10})",
                                                             {"L", "Lq", "W", "Wq", "P0"}, 5e-16);
  // A measure that is no finite number.
  for (double x : {std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(std::isnan(
        residual_after<mm1_queue, check_mm1_queue>("mm1_queue", R"({"lam": 8, "mu": 10})", set_to(&Mm1Out::W, x))));
}

// --- M/G/1 -----------------------------------------------------------------------

TEST(Mg1Queue, PollaczekKhinchineGivesItsDigits) {
  const ValuesCase cases[] = {
      {R"({"lam": 0.5, "ES": 1, "sd": 1})", {{"rho", 0.5}, {"Lq", 0.5}, {"L", 1.0}, {"Wq", 1.0}, {"W", 2.0}}},
      // M/D/1.
      {R"({"lam": 0.5, "ES": 1, "sd": 0})", {{"rho", 0.5}, {"Lq", 0.25}, {"L", 0.75}, {"Wq", 0.5}, {"W", 1.5}}},
      {R"({"lam": 0.5, "ES": 1, "sd": 2})", {{"rho", 0.5}, {"Lq", 1.25}, {"L", 1.75}, {"Wq", 2.5}, {"W", 3.5}}},
      {R"({"lam": 0.79, "ES": 1, "sd": 1})",
       {{"rho", 0.79},
        {"Lq", 2.9719047619047627},
        {"L", 3.7619047619047628},
        {"Wq", 3.7619047619047628},
        {"W", 4.761904761904763}}},
      {R"({"lam": 0.999999, "ES": 1, "sd": 1})",
       {{"rho", 0.999999},
        {"Lq", 999997.9999722443},
        {"L", 999998.9999712443},
        {"Wq", 999998.9999712443},
        {"W", 999999.9999712443}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("mg1_pollaczek_khinchine", c.inputs, c.outputs);
}

TEST(Mg1Queue, Refusals) {
  const std::string signs =
      "M/G/1 queue (Pollaczek-Khinchine formula): the arrival rate and mean service time must be > 0 and the "
      "standard deviation >= 0.";
  const std::string unstable =
      "M/G/1 queue (Pollaczek-Khinchine formula): the queue is unstable: lambda times the mean service time must be "
      "below 1.";
  expect_refusals("mg1_pollaczek_khinchine", {
                                                 // A utilisation of exactly 1.
                                                 {R"({"lam": 0.5, "ES": 2, "sd": 1})", unstable},
                                                 {R"({"lam": 2, "ES": 1, "sd": 1})", unstable},
                                                 {R"({"lam": 0, "ES": 1, "sd": 1})", signs},
                                                 {R"({"lam": 0.5, "ES": 0, "sd": 1})", signs},
                                                 {R"({"lam": 0.5, "ES": 1, "sd": -1})", signs},
                                                 // The signs come before stability.
                                                 {R"({"lam": 2, "ES": 1, "sd": -1})", signs},
                                                 // lam^2 sd^2 = 1e400: Lq has no double.
                                                 {R"({"lam": 1e200, "ES": 1e-201, "sd": 1})",
                                                  std::string("M/G/1 queue (Pollaczek-Khinchine formula): ") + kBeyond},
                                             });
}

// Measures the double range holds, though lam^2 or lam^2 sd^2 does not.
TEST(Mg1Queue, SquaresPastTheDoubleRangeKeepTheMeasures) {
  const ValuesCase cases[] = {
      // lam^2 = 1e400 but lam^2 sd^2 = 1.
      {R"({"lam": 1e200, "ES": 1e-201, "sd": 1e-200})",
       {{"rho", 0.09999999999999999},
        {"Lq", 0.5611111111111111},
        {"L", 0.6611111111111111},
        {"Wq", 5.6111111111111114e-201},
        {"W", 6.611111111111112e-201}}},
      // lam^2 = 1e-320 loses digits as a double; lam^2 sd^2 = 1e-20 does not.
      {R"({"lam": 1e-160, "ES": 1e-160, "sd": 1e150})",
       {{"rho", 1e-320}, {"Lq", 5e-21}, {"L", 5e-21}, {"Wq", 5e139}, {"W", 5e139}}},
      // Lq = 1e-600 has no double, Wq = lam E[S^2]/2 = 1e-300 has.
      {R"({"lam": 1e-300, "ES": 1, "sd": 1})",
       {{"rho", 1e-300}, {"Lq", 0.0}, {"L", 1e-300}, {"Wq", 1e-300}, {"W", 1.0}}},
  };
  for (const ValuesCase& c : cases) expect_outputs("mg1_pollaczek_khinchine", c.inputs, c.outputs);
}

// A service time whose deviation dwarfs its mean: the wait is 5e17 and
// W = Wq + ES rounds to it; the answer is shown.
// Near saturation 1 - rho is 1 - lam ES of the inputs as typed: the float
// product keeps only its rounding there (exact references, in rational
// arithmetic).
TEST(Mg1Queue, NearSaturationAnswersForTheInputsAsTyped) {
  const ValuesCase cases[] = {
      {R"({"lam": 0.99999999, "ES": 1, "sd": 1})",
       {{"rho", 0.99999999}, {"Lq", 99999998.00000001}, {"L", 99999999.0}, {"Wq", 99999999.0}, {"W", 100000000.0}}},
      {R"({"lam": 2.99999999, "ES": 0.3333333333333333, "sd": 0.1})",
       {{"rho", 0.9999999966666666},
        {"Lq", 163499994.00500017},
        {"L", 163499995.00500017},
        {"Wq", 54499998.18333338},
        {"W", 54499998.51666672}}},
  };
  for (const ValuesCase& c : cases) expect_outputs_near("mg1_pollaczek_khinchine", c.inputs, c.outputs, 1e-15);
  // 6 times 0.16666666666666666 is 0.99999999999999996 as typed, a stable
  // queue, though the floats' product is 1.0.
  expect_outputs_near(
      "mg1_pollaczek_khinchine", R"({"lam": 6, "ES": 0.16666666666666666, "sd": 0})",
      {{"rho", 1.0}, {"Lq", 1.25e16}, {"L", 1.25e16}, {"Wq", 2083333333333333.2}, {"W", 2083333333333333.2}}, 1e-15);
  expect_check_rejects_tampering<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>(
      "mg1_pollaczek_khinchine", R"({"lam": 0.99999999, "ES": 1, "sd": 1})", {"Lq", "L", "Wq", "W"}, 1e-15);
  // The answer of the float 1 - rho, wrong in its ninth digit, is caught.
  EXPECT_GT((residual_after<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>(
                "mg1_pollaczek_khinchine", R"({"lam": 0.99999999, "ES": 1, "sd": 1})",
                set_to(&Mg1Out::Lq, 99999997.49752408))),
            1e-9);
}

TEST(Mg1Queue, HeavyTailedServiceIsAnswered) {
  expect_outputs("mg1_pollaczek_khinchine", R"({"lam": 0.5, "ES": 1, "sd": 1e9})",
                 {{"rho", 0.5}, {"Lq", 2.5e17}, {"L", 2.5e17}, {"Wq", 5e17}, {"W", 5e17}});
}

TEST(Mg1Queue, CheckRejectsTamperedResults) {
  for (const char* inputs : {R"({"lam": 0.79, "ES": 1, "sd": 1})", R"({"lam": 1e200, "ES": 1e-201, "sd": 1e-200})"})
    expect_check_rejects_tampering<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>(
        "mg1_pollaczek_khinchine", inputs, {"rho", "Lq", "L", "Wq", "W"}, 5e-16);
  EXPECT_TRUE(std::isnan(residual_after<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>(
      "mg1_pollaczek_khinchine", R"({"lam": 0.5, "ES": 1, "sd": 1})", set_to(&Mg1Out::Lq, std::nan("")))));
}

}  // namespace
}  // namespace tarnek
