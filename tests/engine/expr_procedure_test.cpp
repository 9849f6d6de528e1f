// Capabilities whose conditions and outputs are pack expressions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/from_json.h"

namespace tarnek {
namespace {

// One capability per condition operator (on the input d), one whose
// condition is complex or fails to evaluate, and capabilities computed from
// output expressions with their equations.
constexpr const char* kPack = R"J({
  "kinds": {"number": {"unit": "1"}, "area": {"dim": ["0", "2"], "unit": "m^2"}},
  "relations": [],
  "procedures": [
    {"key": "gt", "name": "Above", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d > 0", "diff": {"s": "d"}, "op": ">"}]},
    {"key": "lt", "name": "Below", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d < 0", "diff": {"s": "d"}, "op": "<"}]},
    {"key": "ge", "name": "At least", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d >= 0", "diff": {"s": "d"}, "op": ">="}]},
    {"key": "le", "name": "At most", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d <= 0", "diff": {"s": "d"}, "op": "<="}]},
    {"key": "ne", "name": "Not zero", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d != 0", "diff": {"s": "d"}, "op": "!="}]},
    {"key": "eq", "name": "Equal", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d == 0", "diff": {"s": "d"}, "op": "=="}]},
    {"key": "eq1", "name": "Equal once", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"}],
     "conditions": [{"text": "d = 0", "diff": {"s": "d"}, "op": "="}]},
    {"key": "root", "name": "Root", "primary": "r", "native": true,
     "inputs": [{"symbol": "d", "kind": "number", "meaning": "d"},
                {"symbol": "e", "kind": "number", "meaning": "e", "required": false}],
     "conditions": [
       {"text": "sqrt(d) != 0", "diff": {"^": [{"s": "d"}, {"q": [1, 2]}]}, "op": "!="},
       {"text": "d + tiny i > 0", "diff": {"+": [{"s": "d"}, {"c": [0, 1e-13]}]}, "op": ">"},
       {"text": "e > 0", "diff": {"s": "e"}, "op": ">"}]},
    {"key": "area", "name": "Rectangle", "method": "A = w h", "primary": "A", "native": false,
     "assumptions": ["Right angles."],
     "inputs": [{"symbol": "w", "kind": "number", "meaning": "width"},
                {"symbol": "h", "kind": "number", "meaning": "height"}],
     "outputs": [
       {"symbol": "P", "kind": "number", "meaning": "perimeter",
        "expr": {"*": [{"n": 2}, {"+": [{"s": "w"}, {"s": "h"}]}]}},
       {"symbol": "A", "kind": "area", "meaning": "area", "expr": {"*": [{"s": "w"}, {"s": "h"}]}},
       {"symbol": "D", "kind": "number", "meaning": "diagonal",
        "expr": {"^": [{"+": [{"^": [{"s": "w"}, {"n": 2}]}, {"^": [{"s": "h"}, {"n": 2}]}]}, {"q": [1, 2]}]}}],
     "conditions": [{"text": "w > 0", "diff": {"s": "w"}, "op": ">"}],
     "equations": [{"lhs": {"s": "A"}, "rhs": {"*": [{"s": "w"}, {"s": "h"}]}},
                   {"lhs": {"^": [{"s": "D"}, {"n": 2}]},
                    "rhs": {"+": [{"^": [{"s": "w"}, {"n": 2}]}, {"^": [{"s": "h"}, {"n": 2}]}]}}]},
    {"key": "wrong", "name": "Wrong check", "primary": "y", "native": false,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "x"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "y", "expr": {"s": "x"}}],
     "equations": [{"lhs": {"s": "y"}, "rhs": {"+": [{"s": "x"}, {"n": 1e-6}]}}]},
    {"key": "unchecked", "name": "Unevaluable check", "primary": "y", "native": false,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "x"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "y", "expr": {"s": "x"}}],
     "equations": [{"lhs": {"s": "y"}, "rhs": {"s": "nobody"}}]},
    {"key": "shape", "name": "Shapes", "primary": "y", "native": false,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "x"},
                {"symbol": "z", "kind": "number", "meaning": "z", "required": false}],
     "outputs": [
       {"symbol": "y", "kind": "number", "meaning": "y",
        "expr": {"f": "exp", "a": [{"*": [{"n": -1}, {"s": "x"}]}]}},
       {"symbol": "s", "kind": "number", "meaning": "s", "expr": {"^": [{"s": "x"}, {"q": [1, 2]}]}},
       {"symbol": "n", "kind": "number", "meaning": "n", "expr": {"*": [{"n": -1}, {"s": "x"}, {"n": 0}]}},
       {"symbol": "o", "kind": "number", "meaning": "o", "expr": {"s": "z"}}]},
    {"key": "bare", "name": "No formula", "primary": "y", "native": false,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "x"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "y"}]}
  ]
})J";

// The pack is loaded on the first call and the resulting model is shared by the tests, which reach
// it as const. Being a function-local static, it is built when a test first needs it and not
// during program start-up.
const Model& model() {
  static const Model m = [] {
    auto pack = load_pack(kPack);
    // Throwing here leaves the static uninitialized, so a pack that does not load fails the
    // calling test with the loader's message, and the next call tries again.
    if (!pack) throw std::runtime_error(pack.error());
    // The callback ignores its key and inputs and answers r = 1. For the capabilities it serves,
    // the outcome therefore depends on the conditions and not on the computation.
    return Model{std::move(*pack), [](std::string_view, const InputMap&) -> ProcAnswer {
                   ProcOutputs out;
                   out.outputs.emplace_back("r", JsonValue::number(1.0));
                   return out;
                 }};
  }();
  return m;
}

Answer ask(std::string_view request_json) { return test_support::ask(model(), request_json); }

TEST(ExpressionConditions, EachOperator) {
  // The strict operators fail at d = 0, while >= and <= accept it but refuse 1e-300 on the wrong
  // side, so they carry no tolerance. The != operator does have one: 2e-12 counts as different
  // from zero and 1e-12 does not. The == and = rows are not satisfied even at d = 0.
  const struct {
    const char* key;
    const char* d;
    bool holds;
  } cases[] = {
      {"gt", "1", true},       {"gt", "0", false},    {"gt", "-1", false},      {"lt", "-1", true},
      {"lt", "0", false},      {"ge", "0", true},     {"ge", "-1e-300", false}, {"le", "0", true},
      {"le", "1e-300", false}, {"ne", "2e-12", true}, {"ne", "-2e-12", true},   {"ne", "1e-12", false},
      {"ne", "0", false},      {"eq", "0", false},    {"eq1", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with d = " + c.d);
    // d is sent as a JSON string, which the engine reads as a number, just as it does with h in
    // the area request below.
    const Answer a = ask(std::string(R"({"key": ")") + c.key + R"(", "inputs": {"d": ")" + c.d + R"("}})");
    if (c.holds) {
      EXPECT_EQ(a.outcome, Outcome::Solved) << a.message;
      continue;
    }
    EXPECT_EQ(a.outcome, Outcome::InvalidInput);
    // Dereferencing without a check relies on each key in the table being present in kPack. Taking
    // the first condition is enough because these capabilities have one each; a new row has to
    // keep to both.
    const Procedure& proc = *find_procedure(model().pack.procedures, c.key);
    EXPECT_EQ(a.message,
              proc.name + ": the condition " + proc.conditions.front().text + " does not hold for these inputs.");
    // A refused request still names its target r and returns the input it read, so the answer can
    // show what was asked.
    EXPECT_EQ(a.solved_for, "r");
    ASSERT_EQ(a.si.size(), 1u);
    EXPECT_EQ(a.si.front().first, "d");
  }
}

// A complex value or an evaluation error is NaN, which satisfies no
// operator, not even "!="; a rounding-size imaginary part is ignored.
TEST(ExpressionConditions, ComplexAndUnevaluable) {
  // With d = -4 the square root is 2i, which differs from zero, yet the condition fails because a
  // complex value counts as NaN. The second condition would fail too, but the first one in pack
  // order is reported. Since e is optional, leaving it out passes the input stage and only makes e
  // > 0 impossible to evaluate, which gives the same message as e = -1.
  const struct {
    const char* inputs;
    const char* message;  // empty: the conditions hold
  } cases[] = {
      {R"({"d": -4, "e": 1})", "Root: the condition sqrt(d) != 0 does not hold for these inputs."},
      {R"({"d": 4, "e": 1})", ""},
      {R"({"d": 4})", "Root: the condition e > 0 does not hold for these inputs."},
      {R"({"d": 4, "e": -1})", "Root: the condition e > 0 does not hold for these inputs."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputs);
    const Answer a = ask(std::string(R"({"key": "root", "inputs": )") + c.inputs + "}");
    EXPECT_EQ(a.message, c.message);
    // An empty message has the terminator as its first character, so dereferencing it gives false
    // and the row expects Solved.
    EXPECT_EQ(a.outcome, *c.message ? Outcome::InvalidInput : Outcome::Solved);
  }
}

TEST(ExpressionOutputs, ComputedAndChecked) {
  // With w = 3 and h = 4 the outputs are P = 2 * (3 + 4) = 14, A = 12 and D = sqrt(9 + 16) = 5,
  // and both equations hold: 12 = 12 and 25 = 25. The headline value is A, the primary output,
  // although P is listed first.
  const Answer a = ask(R"({"key": "area", "inputs": {"w": 3, "h": "4"}})");
  // Comparing the whole text also pins the key order, the ".0" on whole doubles and the unit "1"
  // being written as an empty string.
  EXPECT_EQ(
      write_answer_json(a),
      R"J({"outcome":"SOLVED","message":"","value":12.0,"unit":"m^2","solved_for":"A","si":[["w",3.0],["h",4.0]],)J"
      R"J("values":[["P",14.0,""],["A",12.0,"m^2"],["D",5.0,""]],"target":"A","phrase":"perimeter",)J"
      R"J("assumptions":["Right angles."],"name":"Rectangle","equation":"A = w h"})J");
}

TEST(ExpressionOutputs, Failures) {
  // This text and the one below come with the same outcome, InternalError, so only the message
  // tells a failed computation from a result that did not pass its equations.
  const char* internal =
      "Internal error: this is a defect in the engine, not a property of your question. Please report it with the "
      "question.";
  const char* unchecked = "I computed a value but it did not pass the checks, so I am not showing it.";
  // Outputs are computed in pack order and the first failure decides the message. In "shape", x =
  // -1000 makes y = exp(1000) overflow before s, the square root of a negative number, is reached.
  // With x = -4, y is fine and s is refused as complex. Without z, y, s and n succeed and o fails.
  // For "wrong", the gap of 1e-6 is large beside x = 1 but negligible beside 1e6. x = 700 stays in
  // range, since exp(-700) is about 1e-304.
  const struct {
    const char* what;
    const char* request;
    Outcome outcome;
    std::string message;
  } cases[] = {
      {"condition before outputs", R"({"key": "area", "inputs": {"w": -3, "h": 4}})", Outcome::InvalidInput,
       "Rectangle: the condition w > 0 does not hold for these inputs."},
      {"an equation that does not hold", R"({"key": "wrong", "inputs": {"x": 1}})", Outcome::InternalError, unchecked},
      // 1e-6 against x = 1e6: the relative residual 5e-13 passes.
      {"a residual relative to the values", R"({"key": "wrong", "inputs": {"x": 1e6}})", Outcome::Solved, ""},
      {"an equation that cannot be evaluated", R"({"key": "unchecked", "inputs": {"x": 1}})", Outcome::InternalError,
       unchecked},
      {"an output without a formula", R"({"key": "bare", "inputs": {"x": 1}})", Outcome::InternalError, internal},
      {"an output of an absent optional input", R"({"key": "shape", "inputs": {"x": 4}})", Outcome::InternalError,
       internal},
      {"a complex output", R"({"key": "shape", "inputs": {"x": -4, "z": 0}})", Outcome::InvalidInput,
       "Shapes: s has no real value for these inputs."},
      {"an overflowing output", R"({"key": "shape", "inputs": {"x": -1000, "z": 0}})", Outcome::InternalError,
       internal},
      // exp(-800) is about 1e-347.4: it rounds to zero in a double.
      {"an underflowing output", R"({"key": "shape", "inputs": {"x": 800, "z": 0}})", Outcome::InvalidInput,
       "Shapes: with these inputs, y comes out at about 1e-347, smaller than the smallest number this program can "
       "represent (about 1e-308): it is effectively zero."},
      {"outputs within range", R"({"key": "shape", "inputs": {"x": 700, "z": 2}})", Outcome::Solved, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = ask(c.request);
    EXPECT_EQ(a.outcome, c.outcome);
    // Checked for solved rows as well, where the message has to be empty.
    EXPECT_EQ(a.message, c.message);
  }
}

// An exact zero is a value, not an underflow; a negative zero is written 0.
TEST(ExpressionOutputs, ZeroIsAValue) {
  // The two zeros arise differently: n is -1 * 0 * 0, which is -0.0 in floating point, and o
  // passes on the -0.0 given for z. The square root s is an exact zero and must not be taken for
  // an underflow.
  const Answer a = ask(R"({"key": "shape", "inputs": {"x": 0, "z": -0.0}})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  // y is exp(-0.0), which is exactly 1.
  EXPECT_EQ(a.value, 1.0);
  // The size is asserted because the lines below index into the list, which follows pack order: y,
  // s, n, o.
  ASSERT_EQ(a.values.size(), 4u);
  // The written text is compared because -0.0 == 0.0 holds for doubles, so a numeric check would
  // miss a leftover sign.
  EXPECT_EQ(write_json(a.values[2].value), "0.0");
  EXPECT_EQ(write_json(a.values[3].value), "0.0");
}

}  // namespace
}  // namespace tarnek
