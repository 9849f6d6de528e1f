// Economic order quantity, through the engine and the registry's hook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/procedures.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// Sends economic order quantity requests through the engine as JSON text and checks the answers
// that come back. Each test builds a request, has it parsed and answered against the shared model,
// then reads the outcome, the message or the named output values. Solved cases are compared by
// exact equality, and refused or incomplete ones by their full message text.
Answer ask(const std::string& request_json) {
  auto request = parse_json(request_json);
  EXPECT_TRUE(request.has_value()) << request_json;
  return answer_request(model(), *request);
}

// The pointer refers into the answer's own values, so the Answer must outlive it; null means no
// output has that symbol.
const JsonValue* output(const Answer& a, std::string_view symbol) {
  for (const NamedValue& v : a.values)
    if (v.symbol == symbol) return &v.value;
  return nullptr;
}

double output_number(const Answer& a, std::string_view symbol) {
  const JsonValue* v = output(a, symbol);
  // NaN compares unequal to everything, itself included, so a missing or non-numeric output fails
  // the caller's EXPECT_EQ instead of passing as some number.
  if (v == nullptr || !v->is_number()) return std::nan("");
  return std::strtod(v->number_text().c_str(), nullptr);
}

// Exact doubles: the digits the worked examples promise.
TEST(Eoq, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    double Q, total_cost, orders_per_period, cycle_time;
  };
  // First row: Q = sqrt(2 * 1200 * 50 / 3) = 200, cost = 6 * 50 + 100 * 3 = 600, orders = 1200 /
  // 200 = 6, cycle = 200 / 1200. The second row repeats it with the numbers as strings.
  const Case cases[] = {
      {R"({"D": 1200, "S": 50, "H": 3})", 200.0, 600.0, 6.0, 0.16666666666666666},
      {R"({"D": "1200", "S": "50", "H": "3"})", 200.0, 600.0, 6.0, 0.16666666666666666},
      {R"({"D": 1000, "S": 10, "H": 0.5})", 200.0, 100.0, 5.0, 0.2},
  };
  for (const Case& c : cases) {
    const Answer a = ask(std::string(R"({"key": "eoq", "inputs": )") + c.inputs + "}");
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(output_number(a, "Q"), c.Q) << c.inputs;
    EXPECT_EQ(output_number(a, "total_cost"), c.total_cost) << c.inputs;
    EXPECT_EQ(output_number(a, "orders_per_period"), c.orders_per_period) << c.inputs;
    EXPECT_EQ(output_number(a, "cycle_time"), c.cycle_time) << c.inputs;
    // Guards the dereference below, as reading an empty optional is undefined.
    ASSERT_TRUE(a.value.has_value());
    EXPECT_EQ(*a.value, c.Q) << "the primary output is Q";
  }
}

TEST(Eoq, OutputsComeInTheResultDictsOrder) {
  const Answer a = ask(R"({"key": "eoq", "inputs": {"D": 1200, "S": 50, "H": 3}})");
  // Must be fatal: the fixed indexes below need four entries.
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
  // Zero demand pins the bound as strict, while an absent H yields NeedsInput rather than
  // InvalidInput.
  const Case cases[] = {
      {R"({"D": 0, "S": 50, "H": 3})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      {R"({"D": 1200, "S": -1, "H": 3})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      {R"({"D": 1200, "S": 50, "H": -0.5})", Outcome::InvalidInput,
       "Economic order quantity (EOQ): demand, ordering cost and holding cost must all be > 0."},
      // The engine refuses non-finite numbers before the procedure runs.
      {R"({"D": "1e400", "S": 50, "H": 3})", Outcome::InvalidInput, "D='1e400' is not a number."},
      {R"({"D": 1200, "S": 50})", Outcome::NeedsInput,
       "eoq needs H (holding cost per unit per period). Example: solve('eoq', D=1200, S=50, H=3)."},
  };
  for (const Case& c : cases) {
    const Answer a = ask(std::string(R"({"key": "eoq", "inputs": )") + c.inputs + "}");
    EXPECT_EQ(a.outcome, c.outcome) << c.inputs;
    EXPECT_EQ(a.message, c.message) << c.inputs;
  }
}

}  // namespace
}  // namespace tarnek
