// Economic order quantity, through the engine and the registry's hook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>
#include <variant>

#include "answers.h"
#include "engine/engine.h"
#include "model/dispatch.h"
#include "model/model_static.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using inventory_test::ask;
using inventory_test::number;

// Exact doubles: the digits the worked examples promise.
TEST(Eoq, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double Q, total_cost, orders_per_period, cycle_time;
  };
  const Case cases[] = {
      {R"({"D": 1200, "S": 50, "H": 3})", 200.0, 600.0, 6.0, 0.16666666666666666},
      {R"({"D": "1200", "S": "50", "H": "3"})", 200.0, 600.0, 6.0, 0.16666666666666666},
      {R"({"D": 1000, "S": 10, "H": 0.5})", 200.0, 100.0, 5.0, 0.2},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(number(a, "total_cost"), c.total_cost) << c.inputs;
    EXPECT_EQ(number(a, "orders_per_period"), c.orders_per_period) << c.inputs;
    EXPECT_EQ(number(a, "cycle_time"), c.cycle_time) << c.inputs;
    ASSERT_TRUE(a.value.has_value());
    EXPECT_EQ(*a.value, c.Q) << "the primary output is Q";
  }
  // At these optima ordering and holding cost agree to the last digit.
  for (const auto& [D, S, H] : {std::tuple{1200.0, 50.0, 3.0}, std::tuple{1000.0, 10.0, 0.5}}) {
    const ProcAnswer a = run_procedure("eoq", {{"D", number_input(D)}, {"S", number_input(S)}, {"H", number_input(H)}});
    ASSERT_TRUE(std::holds_alternative<ProcOutputs>(a)) << D;
    EXPECT_EQ(std::get<ProcOutputs>(a).residual, 0.0) << D;
  }
}

TEST(Eoq, OutputsComeInTheResultDictsOrder) {
  const Answer a = ask("eoq", R"({"D": 1200, "S": 50, "H": 3})");
  ASSERT_EQ(a.values.size(), 4u);
  EXPECT_EQ(a.values[0].symbol, "Q");
  EXPECT_EQ(a.values[1].symbol, "total_cost");
  EXPECT_EQ(a.values[2].symbol, "orders_per_period");
  EXPECT_EQ(a.values[3].symbol, "cycle_time");
}

TEST(Eoq, RefusalsAndMissingInputs) {
  struct Case {
    const char* inputs;
    Outcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {R"({"D": 0, "S": 50, "H": 3})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      {R"({"D": 1200, "S": -1, "H": 3})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      {R"({"D": 1200, "S": 50, "H": -0.5})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      // The engine refuses non-finite numbers before the procedure runs.
      // A number past the float range is no NaN: the refusal says what it is.
      {R"({"D": 1e400, "S": 1, "H": 1})", Outcome::InvalidInput,
       "D=1e400 lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"({"D": "1e400", "S": 50, "H": 3})", Outcome::InvalidInput,
       "D='1e400' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"({"D": "nan", "S": 50, "H": 3})", Outcome::InvalidInput, "D='nan' is not a number."},
      {R"({"D": 1200, "S": "-inf", "H": 3})", Outcome::InvalidInput, "S='-inf' is not a number."},
      {R"({"D": 1200, "S": 50, "H": "inf/2"})", Outcome::InvalidInput, "H='inf/2' is not a number."},
      {R"({"D": 1200, "S": 50})", Outcome::NeedsInput,
       "eoq needs H (holding cost per unit per period). Example: solve('eoq', D=1200, S=50, H=3)."},
  };
  for (const Case& c : cases) {
    const Answer a = ask("eoq", c.inputs);
    EXPECT_EQ(a.outcome, c.outcome) << c.inputs;
    EXPECT_EQ(a.message, c.message) << c.inputs;
  }
}

// The form variants of the documented questions: every one is certified.
TEST(Eoq, DocumentedVariantsAreSolved) {
  const char* inputs[] = {
      R"({"D": 1201, "S": 50, "H": 3})",   R"({"D": 1200, "S": 51, "H": 3})",   R"({"D": 1200, "S": 50, "H": 4})",
      R"({"D": 1001, "S": 10, "H": 0.5})", R"({"D": 1000, "S": 11, "H": 0.5})", R"({"D": 1000, "S": 10, "H": 0.79})",
  };
  for (const char* in : inputs) {
    const Answer a = ask("eoq", in);
    EXPECT_EQ(a.outcome, Outcome::Solved) << in << ": " << a.message;
  }
  const ProcAnswer a =
      run_procedure("eoq", {{"D", number_input(1201)}, {"S", number_input(50)}, {"H", number_input(3)}});
  ASSERT_TRUE(std::holds_alternative<ProcOutputs>(a));
  const ProcOutputs& out = std::get<ProcOutputs>(a);
  EXPECT_NEAR(std::strtod(out.outputs[0].second.number_text().c_str(), nullptr), 200.0833, 1e-4);
  EXPECT_NEAR(std::strtod(out.outputs[1].second.number_text().c_str(), nullptr), 600.2499, 1e-4);
  EXPECT_LT(out.residual, 1e-15);
}

std::string shown(const Result<EoqOut>& r) {
  if (!r) return "error " + fmt_error_kind(r.error());
  return value_repr(PyValue(r->Q)) + " " + value_repr(PyValue(r->total_cost)) + " " +
         value_repr(PyValue(r->orders_per_period)) + " " + value_repr(PyValue(r->cycle_time));
}

TEST(Eoq, ProcedureRefusesInTheDocumentedOrder) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string not_finite = "error Value(\"every input must be a finite number\")";
  const std::string not_positive = "error Value(\"demand, ordering cost and holding cost must all be > 0\")";
  struct Case {
    EoqIn in;
    std::string result;
  };
  const Case cases[] = {
      {{inf, 50.0, 3.0}, not_finite},          {{1200.0, nan, 3.0}, not_finite},
      {{-1.0, 50.0, -inf}, not_finite},  // finiteness first
      {{0.0, 50.0, 3.0}, not_positive},        {{1200.0, 0, 3.0}, not_positive},
      {{1200.0, 50.0, -1e-300}, not_positive}, {{1200, 50, 3}, "200.0 600.0 6.0 0.16666666666666666"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(eoq(c.in)), c.result) << c.in.D << " " << c.in.S << " " << c.in.H;
}

// Results changed after the procedure: the check must withhold them.
TEST(Eoq, CheckRejectsTamperedResults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double EoqOut::*field;
    double value;
    bool passes;
  };
  const Case cases[] = {
      {"as computed", nullptr, 0.0, true},
      {"Q a little off", &EoqOut::Q, 200.001, false},
      {"total cost off", &EoqOut::total_cost, 600.5, false},
      {"orders per period off", &EoqOut::orders_per_period, 6.01, false},
      // The check certifies Q, the cost and the order count; the cycle time
      // is D's inverse ratio and is not read.
      {"cycle time off", &EoqOut::cycle_time, 0.5, true},
      {"Q not a number", &EoqOut::Q, nan, false},
      {"Q zero", &EoqOut::Q, 0.0, false},
  };
  const InputMap inputs{{"D", number_input(1200)}, {"S", number_input(50)}, {"H", number_input(3)}};
  for (const Case& c : cases) {
    const double r = inventory_test::residual_after<eoq, check_eoq>("eoq", inputs, [&c](EoqOut& out) {
      if (c.field != nullptr) out.*c.field = c.value;
    });
    EXPECT_EQ(r <= 1e-9, c.passes) << c.what << ": residual " << r;
  }
}

// Extreme but valid inputs are answered with full-precision digits, even
// where the direct products leave the double range; results the doubles
// cannot hold are refused by name.
TEST(Eoq, ExtremeInputs) {
  struct Case {
    double D, S, H;
    bool solved;
  };
  const Case cases[] = {
      {1e-200, 1e-200, 1e200, true},  // 2DS/H underflows
      {1e200, 1e200, 1e200, true},    // 2DS overflows
      {1e-10, 1e-300, 1e3, true},     // 2DS/H is subnormal
      {1e300, 1e10, 1e-300, true},      {5e-324, 1.0, 1.0, true},
      {1e308, 1e308, 1e-308, false},   // Q itself is past the largest double
      {1e308, 1e-308, 1e308, false},   // so are the orders per period
      {1e-300, 1e-300, 1e300, false},  // Q is below the smallest double
      {3e-320, 4e-311, 5.7e169, false},
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.D) + " " + std::to_string(c.S) + " " + std::to_string(c.H);
    char inputs[200];
    std::snprintf(inputs, sizeof inputs, R"({"D": %.17g, "S": %.17g, "H": %.17g})", c.D, c.S, c.H);
    const Answer a = ask("eoq", inputs);
    if (!c.solved) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << where;
      EXPECT_EQ(a.message, "Economic order quantity (EOQ): the results lie beyond the range of floating-point numbers.")
          << where;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << where << ": " << a.message;
    // Long double has the exponent range to compute these directly.
    const long double D = c.D, S = c.S, H = c.H;
    const double Q = static_cast<double>(std::sqrt(2.0L * D * S / H));
    const double cost = static_cast<double>(std::sqrt(2.0L * D * S * H));
    EXPECT_NEAR(number(a, "Q") / Q, 1.0, 4e-16) << where;
    EXPECT_NEAR(number(a, "total_cost") / cost, 1.0, 4e-16) << where;
  }
}

// Where the direct formula works, its digits are the answer's.
TEST(Eoq, OrdinaryInputsKeepTheDirectFormulasDigits) {
  const double values[] = {0.3, 7.0, 13.7, 1200.0, 0.001, 3.3e9, 2.5e-5};
  for (double D : values)
    for (double S : values)
      for (double H : values) {
        const Result<EoqOut> r = eoq({D, S, H});
        ASSERT_TRUE(r.has_value());
        const double Q = std::sqrt(((2 * D) * S) / H);
        const double cost = std::sqrt(((2 * D) * S) * H);
        EXPECT_EQ(r->Q, Q) << D << " " << S << " " << H;
        EXPECT_EQ(r->total_cost, cost) << D << " " << S << " " << H;
        EXPECT_EQ(r->orders_per_period, D / Q);
        EXPECT_EQ(r->cycle_time, Q / D);
      }
}

}  // namespace
}  // namespace tarnek
