/*
 * Drives JSON requests through the engine against a small in-memory pack and checks the resulting
 * outcome, message, inputs, units and exact JSON. No real procedure runs: the shared model's hook
 * returns whatever the test placed in a per-thread log and records the key and inputs it received.
 * A test therefore sets the scripted answer first, then asks, and reads the log only after a
 * request that got as far as the hook. The scripted answer stays in place until it is replaced, so
 * each test that asks the hooked model sets its own. The outcome words and the number-and-unit
 * reader are tested directly, without a model.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "engine/from_json.h"
#include "engine/number_input.h"

namespace tarnek {
namespace {

// A small pack: plain-number capabilities as this model has them, one
// capability with every coerced input type, one with physical kinds, and one
// computed from expressions.
constexpr const char* kFixturePack = R"J({
  "model": "fixture", "distribution": "fixture-test", "version": "0.1",
  "kinds": {
    "number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"},
    "length": {"dim": ["0","1","0","0","0","0","0","0"], "unit": "m"},
    "temperature": {"dim": ["0","0","0","0","1","0","0","0"], "unit": "K"},
    "temperature_difference": {"dim": ["0","0","0","0","1","0","0","0"], "unit": "K", "difference": true},
    "speed": {"dim": ["0","1","-1","0","0","0","0","0"], "unit": "m/s"}
  },
  "relations": [],
  "procedures": [
    {"key": "eoq", "name": "Economic order quantity", "method": "Q* = sqrt(2DS/H)", "primary": "Q",
     "native": true, "assumptions": ["Demand is constant.", "No shortages."],
     "structured_example": "solve('eoq', D=1200, S=50, H=3)",
     "inputs": [
       {"symbol": "D", "kind": "number", "meaning": "demand per period (units, e.g. per year)", "type": "number"},
       {"symbol": "S", "kind": "number", "meaning": "fixed cost per order", "type": "number"},
       {"symbol": "H", "kind": "number", "meaning": "holding cost per unit per period", "type": "number"}],
     "outputs": [
       {"symbol": "Q", "kind": "number", "meaning": "economic order quantity", "expr": null},
       {"symbol": "TC", "kind": "number", "meaning": "total cost", "expr": null}]},
    {"key": "shortest_path", "name": "Shortest path (Dijkstra's algorithm)", "method": "Dijkstra",
     "primary": "distance", "native": true, "structured_example": "solve('shortest_path', ...)",
     "inputs": [
       {"symbol": "edges", "kind": "number", "meaning": "weighted edges", "type": "edges", "min_length": 1},
       {"symbol": "source", "kind": "number", "meaning": "start node", "type": "text"},
       {"symbol": "limit", "kind": "number", "meaning": "a bound", "type": "number", "required": false}],
     "outputs": [
       {"symbol": "distance", "kind": "number", "meaning": "length of the shortest path"},
       {"symbol": "path", "kind": "text", "meaning": "the path"}]},
    {"key": "mmc_queue", "name": "M/M/c queue", "method": "Erlang C", "primary": "Lq", "native": true,
     "inputs": [{"symbol": "lam", "kind": "number", "meaning": "arrival rate", "type": "number"}],
     "outputs": [
       {"symbol": "rho", "kind": "number", "meaning": "utilisation lambda/(c mu)"},
       {"symbol": "Lq", "kind": "number", "meaning": "mean queue length"}]},
    {"key": "typed", "name": "Typed inputs", "method": "m", "primary": "r", "native": true,
     "structured_example": "solve('typed', c=2, w=[1, 2], A=[[1]], sense='max')",
     "inputs": [
       {"symbol": "c", "kind": "number", "meaning": "servers", "type": "integer", "min": 1, "max": 5000},
       {"symbol": "w", "kind": "number", "meaning": "weights", "type": "vector", "min_length": 1},
       {"symbol": "A", "kind": "number", "meaning": "matrix", "type": "matrix"},
       {"symbol": "sense", "kind": "number", "meaning": "direction", "type": "choice",
        "choices": ["maximize", "minimize"]},
       {"symbol": "flag", "kind": "number", "meaning": "a switch", "type": "boolean", "required": false},
       {"symbol": "label", "kind": "number", "meaning": "a name", "type": "text", "required": false},
       {"symbol": "odd", "kind": "number", "meaning": "unknown type", "type": "colour", "required": false}],
     "outputs": [{"symbol": "r", "kind": "number", "meaning": "result"}]},
    {"key": "heat", "name": "Heating", "method": "q = m c dT", "primary": "q", "native": true,
     "inputs": [
       {"symbol": "L", "kind": "length", "meaning": "length", "type": "number"},
       {"symbol": "T", "kind": "temperature", "meaning": "temperature", "type": ""},
       {"symbol": "dT", "kind": "temperature_difference", "meaning": "rise", "type": "number", "required": false},
       {"symbol": "n", "kind": "integer", "meaning": "count", "type": "number", "required": false},
       {"symbol": "u", "kind": "mystery", "meaning": "plain", "type": "number", "required": false}],
     "outputs": [{"symbol": "q", "kind": "speed", "meaning": "heat"}]},
    {"key": "area", "name": "Area", "method": "A = w h", "primary": "A", "native": false,
     "inputs": [
       {"symbol": "w", "kind": "number", "meaning": "width", "type": "number"},
       {"symbol": "v", "kind": "number", "meaning": "sides", "type": "vector", "required": false},
       {"symbol": "s", "kind": "number", "meaning": "shape", "type": "choice", "choices": ["square"],
        "required": false}],
     "outputs": [{"symbol": "A", "kind": "number", "meaning": "area", "expr": {"s": "w"}}]},
    {"key": "eoq", "name": "A second record with the same key", "primary": "x", "native": true}
  ]
})J";

// The same pack with an empty hook, for the case where a native capability has nothing to call. A
// load failure is thrown with the loader's own text, so a broken pack shows up as such and not as
// a puzzling answer later.
const Model& fixture_model() {
  static const Model model = [] {
    // The pack declares the key eoq twice. The expected texts below all come from the first
    // record, so the order of the two records matters: swapped, the eoq requests would meet a
    // record that declares no inputs.
    auto pack = load_pack(kFixturePack);
    if (!pack) throw std::runtime_error(pack.error());
    return Model{std::move(*pack), nullptr};
  }();
  return model;
}

// The scripted hook: it answers with whatever the test sets and records what
// it was given.
struct HookLog {
  int calls = 0;
  // Key and inputs describe the latest hook call only. A request refused before the hook leaves
  // the values of an earlier call here, so tests look at them only once the answer is known to be
  // Solved.
  std::string key;
  InputMap inputs;
  // Returned by copy on each call and not reset afterwards, which lets one assignment serve a
  // whole table of cases.
  ProcAnswer next = ProcInternalError{};
};
// Reached through a function, so the hook needs no captured state and the model can stay a shared
// constant while its answers change. The log is per thread: the hook has to run on the test's own
// thread for the test to see what it recorded.
HookLog& hook_log() {
  thread_local HookLog log;
  return log;
}

// Builds the pack with a hook that ignores what it is asked. Whatever the inputs are, the answer
// is the scripted one, so a wrong value in an answer comes from the engine's handling and not from
// arithmetic in a procedure.
Model model_with_hook() {
  auto pack = load_pack(kFixturePack);
  return Model{std::move(*pack), [](std::string_view key, const InputMap& inputs) -> ProcAnswer {
                 HookLog& log = hook_log();
                 ++log.calls;
                 log.key = std::string(key);
                 // A copy, because the test inspects the inputs after the call that supplied them
                 // has ended.
                 log.inputs = inputs;
                 return log.next;
               }};
}

// Built on first use and then shared by all tests, so the pack is parsed once for them. Only the
// log changes between cases.
const Model& hooked() {
  static const Model model = model_with_hook();
  return model;
}

// Builds a solved hook answer from symbol and JSON text pairs. JSON text lets a case tell the
// number 1e400 from the string "x", or supply a list or a boolean. Each text must be valid JSON,
// since the parse result is used directly. Order and repeated symbols are kept, and some cases
// depend on both.
ProcOutputs outputs(std::vector<std::pair<std::string, const char*>> entries, double residual) {
  ProcOutputs out;
  for (auto& [symbol, json] : entries) out.outputs.emplace_back(symbol, *parse_json(json));
  out.residual = residual;
  return out;
}

using test_support::ask;

// The figures agree with the pack's example: sqrt(2*1200*50/3) = sqrt(40000) = 200 for Q, and
// sqrt(2*1200*50*3) = 600 for TC. Many cases use it merely as a valid answer with residual 0,
// whatever their inputs are.
const ProcAnswer kEoqSolved = outputs({{"Q", "200.0"}, {"TC", "600.0"}}, 0.0);

// One request with its scripted hook answer and the expected output. For requests refused before
// the hook, the hook field holds a solved answer, so a request that slipped through would show up
// as SOLVED.
struct JsonCase {
  const char* what;
  const char* request;
  ProcAnswer hook;
  const char* answer;  // the answer JSON, byte for byte
};

// Pins member order, number formatting and which members are left out. A failed check keeps
// solved_for, si, phrase and name but has no values member, while a refusal has neither values nor
// phrase. The unit is "" when the capability was carried through and null when the request was
// refused or incomplete. The si member disappears altogether when no input is a plain number.
TEST(AnswerRequest, AnswerJsonByteForByte) {
  // Some traces: Q = 1e400 does not fit a double, so value is null while values still shows the
  // digits 1e400. The text "-0" gives -0.0 just as the number -0.0 does. In the refusal, "3/4"
  // becomes 0.75 and is the sole si entry, because edges and source are not numbers. A residual of
  // 1e-9 passes, 2e-9 does not.
  const JsonCase cases[] = {
      {"solved", R"({"key": "eoq", "inputs": {"D": 1200, "S": "50", "H": 3.0}})", kEoqSolved,
       R"A({"outcome":"SOLVED","message":"","value":200.0,"unit":"","solved_for":"Q","si":[["D",1200.0],["S",50.0],["H",3.0]],"values":[["Q",200.0,""],["TC",600.0,""]],"target":"Q","phrase":"economic order quantity","assumptions":["Demand is constant.","No shortages."],"name":"Economic order quantity","equation":"Q* = sqrt(2DS/H)"})A"},
      {"target is ignored", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}, "target": "TC"})",
       outputs({{"Q", "1e400"}, {"TC", "\"x\""}}, 1e-9),
       R"A({"outcome":"SOLVED","message":"","value":null,"unit":"","solved_for":"Q","si":[["D",1.0],["S",2.0],["H",3.0]],"values":[["Q",1e400,""],["TC","x",""]],"target":"Q","phrase":"economic order quantity","assumptions":["Demand is constant.","No shortages."],"name":"Economic order quantity","equation":"Q* = sqrt(2DS/H)"})A"},
      {"negative zero inputs keep their sign", R"({"key": "eoq", "inputs": {"D": -0.0, "S": "-0", "H": 0}})",
       outputs({{"Q", "0.0"}}, 0.0),
       R"A({"outcome":"SOLVED","message":"","value":0.0,"unit":"","solved_for":"Q","si":[["D",-0.0],["S",-0.0],["H",0.0]],"values":[["Q",0.0,""]],"target":"Q","phrase":"economic order quantity","assumptions":["Demand is constant.","No shortages."],"name":"Economic order quantity","equation":"Q* = sqrt(2DS/H)"})A"},
      {"check failed", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})", outputs({{"Q", "2"}}, 2e-9),
       R"A({"outcome":"INTERNAL_ERROR","message":"I computed a value but it did not pass the checks, so I am not showing it.","value":null,"unit":"","solved_for":"Q","si":[["D",1.0],["S",2.0],["H",3.0]],"target":"Q","phrase":"economic order quantity","assumptions":["Demand is constant.","No shortages."],"name":"Economic order quantity","equation":"Q* = sqrt(2DS/H)"})A"},
      {"refusal", R"({"key": "shortest_path", "inputs": {"edges": [["A", "B", -1]], "source": "A", "limit": "3/4"}})",
       ProcRefusal{"negative weights: use the Bellman-Ford capability"},
       R"A({"outcome":"INVALID_INPUT","message":"Shortest path (Dijkstra's algorithm): negative weights: use the Bellman-Ford capability.","value":null,"unit":null,"solved_for":"distance","si":[["limit",0.75]]})A"},
      {"refusal without number inputs",
       R"({"key": "shortest_path", "inputs": {"edges": [["A", "B", 1]], "source": "A"}})", ProcRefusal{"no path"},
       R"A({"outcome":"INVALID_INPUT","message":"Shortest path (Dijkstra's algorithm): no path.","value":null,"unit":null,"solved_for":"distance"})A"},
      {"needs input", R"({"key": "eoq", "inputs": {"D": 1200}})", kEoqSolved,
       R"A({"outcome":"NEEDS_INPUT","message":"eoq needs S, H (fixed cost per order; holding cost per unit per period). Example: solve('eoq', D=1200, S=50, H=3).","value":null,"unit":null})A"},
      {"hook internal error", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})", ProcInternalError{},
       R"A({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a property of your question. Please report it with the question.","value":null,"unit":null})A"},
      {"unknown key", R"({"key": "xyz", "inputs": {"D": 1}})", kEoqSolved,
       R"A({"outcome":"INVALID_INPUT","message":"unknown capability 'xyz'","value":null,"unit":null})A"},
      {"escaping", R"({"key": "a\"b\\c\u0001"})", kEoqSolved,
       R"A({"outcome":"INVALID_INPUT","message":"unknown capability 'a\"b\\\\c\\x01'","value":null,"unit":null})A"},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before ask, since the hook reads it during the call. Set for every case, so that
    // none inherits the answer of the one before.
    hook_log().next = c.hook;
    EXPECT_EQ(write_answer_json(ask(hooked(), c.request)), c.answer);
  }
}

// A request with the outcome and message it must give. A solved answer has an empty message, so
// solved cases expect "".
struct OutcomeCase {
  const char* what;
  const char* request;
  Outcome outcome;
  const char* message;
};

// Runs a table against a model. It does not touch the hook log: the caller sets the scripted
// answer first, or the cases expected to be Solved would get whatever an earlier test left there.
void check_outcomes(const Model& model, std::span<const OutcomeCase> cases) {
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = ask(model, c.request);
    // Compared as words so that a failure prints SOLVED or NEEDS_INPUT and not a bare enumerator
    // value.
    EXPECT_EQ(outcome_word(a.outcome), outcome_word(c.outcome));
    EXPECT_EQ(a.message, c.message);
  }
}

// Checks both directions of the mapping, so a word changed on one side only is caught.
TEST(Outcomes, EachCodeIsReadBackFromItsWordAndNothingElseIs) {
  const std::pair<Outcome, const char*> codes[] = {
      {Outcome::Solved, "SOLVED"},
      {Outcome::InvalidInput, "INVALID_INPUT"},
      {Outcome::NeedsInput, "NEEDS_INPUT"},
      {Outcome::InternalError, "INTERNAL_ERROR"},
      {Outcome::OutOfScope, "OUT_OF_SCOPE"},
      {Outcome::Ambiguous, "AMBIGUOUS"},
      {Outcome::UnrecognizedFormat, "UNRECOGNIZED_FORMAT"},
  };
  for (const auto& [outcome, word] : codes) {
    EXPECT_EQ(outcome_word(outcome), word);
    EXPECT_EQ(outcome_from_word(word), outcome) << word;
  }
  // Reading is exact: lower case, a trailing blank, the empty string and words that merely look
  // like outcomes all give no code, never a default one.
  for (const char* other : {"", "solved", "SOLVED ", "NO_SOLUTION", "MISSING_INPUT"})
    EXPECT_EQ(outcome_from_word(other), std::nullopt) << other;
}

// Shows the order of the checks. An unknown key is reported first, and a missing or non-string key
// counts as the empty key. Then come undeclared names and unreadable values, and missing inputs
// last: {"D": "x"} also lacks S and H, yet the answer is about D. Among several bad values the
// first in the request decides, not the first declared. A pair without a name counts as the name
// '', and inputs given as a plain string count as no inputs at all.
TEST(AnswerRequest, KeysAndInputNames) {
  hook_log().next = kEoqSolved;
  const OutcomeCase cases[] = {
      {"no key", R"({"inputs": {}})", Outcome::InvalidInput, "unknown capability ''"},
      {"key not a string", R"({"key": 3})", Outcome::InvalidInput, "unknown capability ''"},
      {"key case matters", R"({"key": "EOQ"})", Outcome::InvalidInput, "unknown capability 'EOQ'"},
      {"undeclared input", R"({"key": "eoq", "inputs": {"D": 1, "foo": 2}})", Outcome::InvalidInput,
       "'foo' is not an input of eoq. It takes: D (demand per period (units, e.g. per year)), S (fixed cost per "
       "order), H (holding cost per unit per period)."},
      {"array pair without a name", R"({"key": "eoq", "inputs": [5]})", Outcome::InvalidInput,
       "'' is not an input of eoq. It takes: D (demand per period (units, e.g. per year)), S (fixed cost per "
       "order), H (holding cost per unit per period)."},
      {"inputs not a list", R"({"key": "eoq", "inputs": "D=1"})", Outcome::NeedsInput,
       "eoq needs D, S, H (demand per period (units, e.g. per year); fixed cost per order; holding cost per unit "
       "per period). Example: solve('eoq', D=1200, S=50, H=3)."},
      {"array pairs", R"({"key": "eoq", "inputs": [["D", 1], ["S", 2], ["H", 3]]})", Outcome::Solved, ""},
      {"bad input before missing ones", R"({"key": "eoq", "inputs": {"D": "x"}})", Outcome::InvalidInput,
       "D='x' is not a number."},
      {"first bad input decides", R"({"key": "eoq", "inputs": {"S": "a", "D": "b"}})", Outcome::InvalidInput,
       "S='a' is not a number."},
  };
  check_outcomes(hooked(), cases);
}

// A key or input name of the request is quoted in a message as a value is:
// its control characters escaped, never raw (an escape sequence, a NUL).
TEST(AnswerRequest, NamesOfTheRequestReachMessagesEscaped) {
  hook_log().next = kEoqSolved;
  // The tail shared by the messages about an undeclared input. It is built from the pack's
  // declarations, so it must be updated together with the eoq inputs there.
  const std::string takes =
      " is not an input of eoq. It takes: D (demand per period (units, e.g. per year)), S (fixed cost per order), H "
      "(holding cost per unit per period).";
  // The message is a std::string and not a C string because most expectations are joined from a
  // quoted name and the shared tail. In the first case the NUL has to survive as \x00: a key cut
  // at the NUL would be reported as 'eo'. The long name ends in an ellipsis inside the quotes,
  // after its control character has been escaped.
  const struct {
    const char* what;
    const char* request;
    std::string message;
  } cases[] = {
      {"a key with a NUL", R"({"key": "eo\u0000q"})", "unknown capability 'eo\\x00q'"},
      {"a key with an escape sequence", R"({"key": "\u001b[2Jeoq"})", "unknown capability '\\x1b[2Jeoq'"},
      {"an input name with an escape sequence", R"({"key": "eoq", "inputs": {"D\u001b[31m": 1}})",
       "'D\\x1b[31m'" + takes},
      {"an input name with a line break", R"({"key": "eoq", "inputs": {"D\nS": 1}})", "'D\\nS'" + takes},
      {"a long name, cut", R"({"key": "eoq", "inputs": {"D\u0007DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD": 1}})",
       "'D\\x07DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\u2026'" + takes},
  };
  for (const auto& c : cases) {
    const Answer a = ask(hooked(), c.request);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.what;
    EXPECT_EQ(a.message, c.message) << c.what;
  }
}

// Fixes what counts as a plain number and which of two refusals a bad one gets. Text that is no
// number is told apart from a number that a double cannot hold, and both quote the value as the
// request gave it.
TEST(AnswerRequest, PlainNumberInputs) {
  hook_log().next = kEoqSolved;
  // A case expects either a value or a message, never both. Examples: " 3 / 4 " gives 0.75, since
  // blanks around the slash are allowed, but "1 2" is refused. "1e400/2" is out of range because
  // its numerator already is, while "inf/2" is no number. "0e-400" is a true zero and accepted;
  // "1e-400" would only round to zero and is refused.
  const struct {
    const char* value;  // JSON of D's value
    std::optional<double> si;
    const char* message;  // when refused
  } cases[] = {
      {R"("12")", 12.0, nullptr},
      {R"("3/4")", 0.75, nullptr},
      {R"(" 3 / 4 ")", 0.75, nullptr},
      {R"("-1.5e3")", -1500.0, nullptr},
      {R"("1e3")", 1000.0, nullptr},
      // The minus sign U+2212, read in a single number as in lists.
      {R"("\u22125")", -5.0, nullptr},
      {R"(" \u22123/4 ")", -0.75, nullptr},
      {"true", 1.0, nullptr},
      {"false", 0.0, nullptr},
      {"7", 7.0, nullptr},
      {"2.5", 2.5, nullptr},
      {R"("3/0")", std::nullopt, "D='3/0' is not a number."},
      {R"("1/2/3")", std::nullopt, "D='1/2/3' is not a number."},
      {R"("inf")", std::nullopt, "D='inf' is not a number."},
      {R"("nan")", std::nullopt, "D='nan' is not a number."},
      {R"("2x")", std::nullopt, "D='2x' is not a number."},
      {R"("2\u00E9")", std::nullopt, "D='2\u00E9' is not a number."},
      {R"("")", std::nullopt, "D='' is not a number."},
      // A comma followed by exactly three digits, in groups, groups
      // thousands; any other comma is no number ("1,5" is not 15).
      {R"("1,500")", 1500.0, nullptr},
      {R"("12,500.75")", 12500.75, nullptr},
      {R"(" -1,234,567 ")", -1234567.0, nullptr},
      {R"("\u22121,000")", -1000.0, nullptr},
      {R"("1,000e3")", 1e6, nullptr},
      {R"("1,5")", std::nullopt, "D='1,5' is not a number."},
      {R"("1,0000")", std::nullopt, "D='1,0000' is not a number."},
      {R"("1234,567")", std::nullopt, "D='1234,567' is not a number."},
      {R"("1,000,00")", std::nullopt, "D='1,000,00' is not a number."},
      {R"("1.234,567")", std::nullopt, "D='1.234,567' is not a number."},
      {R"(",500")", std::nullopt, "D=',500' is not a number."},
      {R"("1,,000")", std::nullopt, "D='1,,000' is not a number."},
      {R"("1,000/4")", std::nullopt, "D='1,000/4' is not a number."},
      {"[1, 2]", std::nullopt, "D=[1, 2] is not a number."},
      {"null", std::nullopt, "D=None is not a number."},
      {R"({"v": 1})", std::nullopt, "D={'v': 1} is not a number."},
      {R"("abc")", std::nullopt, "D='abc' is not a number."},
      // Not finite: refused instead of reaching the procedure; digits past
      // the largest float are a number too large, not something else.
      {"1e400", std::nullopt, "D=1e400 lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {"-1e400", std::nullopt, "D=-1e400 lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"("1e400")", std::nullopt, "D='1e400' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"(" -2e308 ")", std::nullopt, "D=' -2e308 ' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"("1e400/2")", std::nullopt, "D='1e400/2' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"("\u22121e400")", std::nullopt,
       "D='\u22121e400' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      // Digits nearer to zero than the smallest float read as 0: refused as
      // those past the largest are, never answered for 0.
      {"1e-400", std::nullopt,
       "D=1e-400 lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about ±4.9e-324)."},
      {R"("-1e-400")", std::nullopt,
       "D='-1e-400' lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about "
       "±4.9e-324)."},
      {R"("2/1e-400")", std::nullopt,
       "D='2/1e-400' lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about "
       "±4.9e-324)."},
      {R"("0e-400")", 0.0, nullptr},
      {"5e-324", 5e-324, nullptr},
      {"1.7976931348623157e308", 1.7976931348623157e308, nullptr},
      {R"("inf/2")", std::nullopt, "D='inf/2' is not a number."},
      {R"("nan/2")", std::nullopt, "D='nan/2' is not a number."},
      // Digits are never run together across blanks.
      {R"(" 1 2 ")", std::nullopt, "D=' 1 2 ' is not a number."},
      {R"("1\t2")", std::nullopt, "D='1\\t2' is not a number."},
      {R"("1. 5")", std::nullopt, "D='1. 5' is not a number."},
      {R"(" 12 ")", 12.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // D goes last because si follows the order of the request, which puts it at index 2 behind S
    // and H. The value is pasted in as raw JSON, so a case can be a string, a list, null or a
    // number too large for a double.
    const std::string request = std::string(R"({"key": "eoq", "inputs": {"S": 1, "H": 1, "D": )") + c.value + "}}";
    const Answer a = ask(hooked(), request.c_str());
    if (c.si) {
      EXPECT_EQ(a.outcome, Outcome::Solved) << a.message;
      // Fatal on purpose: the next line indexes element 2.
      ASSERT_EQ(a.si.size(), 3u);
      // The same number is checked twice, in the answer and in what the hook was given, so the two
      // cannot drift apart. std::get throws unless the hook received a double, which also covers
      // true arriving as 1.0.
      EXPECT_EQ(a.si[2], (std::pair<std::string, double>{"D", *c.si}));
      EXPECT_EQ(std::get<double>(hook_log().inputs.at("D")), *c.si);
    } else {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput);
      EXPECT_EQ(a.message, c.message);
    }
  }
}

// The array form can name an input twice. D is given as 1 and later as 5: the result lists D
// first, where it first appeared, with the value 5, and the hook gets that same 5. The unit tests
// below build on this rule.
TEST(AnswerRequest, RepeatedNameKeepsFirstPlaceAndLastValue) {
  hook_log().next = kEoqSolved;
  const Answer a = ask(hooked(), R"({"key": "eoq", "inputs": [["D", 1], ["S", 2], ["D", 5], ["H", 3]]})");
  ASSERT_EQ(a.outcome, Outcome::Solved);
  EXPECT_EQ(a.si, (SiList{{"D", 5.0}, {"S", 2.0}, {"H", 3.0}}));
  EXPECT_EQ(std::get<double>(hook_log().inputs.at("D")), 5.0);
}

// The limit of 1e-9 is inclusive. NaN has to fail as well, which only holds if the engine asks
// whether the residual is within the limit: every ordered comparison with NaN is false, so a test
// for "greater than 1e-9" would let it through.
TEST(AnswerRequest, ResidualThreshold) {
  const struct {
    double residual;
    Outcome outcome;
  } cases[] = {
      {0.0, Outcome::Solved},
      {1e-9, Outcome::Solved},
      {1.0000001e-9, Outcome::InternalError},
      {std::numeric_limits<double>::quiet_NaN(), Outcome::InternalError},
      {std::numeric_limits<double>::infinity(), Outcome::InternalError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.residual);
    hook_log().next = outputs({{"Q", "12.5"}}, c.residual);
    const Answer a = ask(hooked(), R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})");
    EXPECT_EQ(a.outcome, c.outcome);
    // A computed number that failed the check must not leak, either as the value or in the values
    // list. The descriptive fields below stay filled all the same, so the reader can tell which
    // calculation was withheld.
    EXPECT_EQ(a.value.has_value(), c.outcome == Outcome::Solved);
    EXPECT_EQ(a.values.empty(), c.outcome != Outcome::Solved);
    EXPECT_EQ(a.solved_for, "Q");
    EXPECT_EQ(a.target, "Q");
    EXPECT_EQ(a.name, "Economic order quantity");
  }
}

// The value is taken from the primary output and is left empty, with the outcome still Solved,
// when that output is a list, a text or absent. With Q given as "a" and then as 3, the value stays
// empty: the later number is not picked up. The phrase follows a different rule and comes from the
// first declared output, so mmc_queue shows the value of Lq, 0.25, beside the phrase for rho.
TEST(AnswerRequest, PrimaryValueAndPhrase) {
  const struct {
    const char* what;
    const char* request;
    ProcAnswer hook;
    std::optional<double> value;
    const char* phrase;
  } cases[] = {
      {"number", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})", outputs({{"Q", "12.5"}}, 0), 12.5,
       "economic order quantity"},
      {"list primary", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})", outputs({{"Q", "[1, 2]"}}, 0),
       std::nullopt, "economic order quantity"},
      {"primary missing", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})", outputs({{"TC", "1"}}, 0),
       std::nullopt, "economic order quantity"},
      {"the later of two", R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})",
       outputs({{"Q", "\"a\""}, {"Q", "3"}}, 0), std::nullopt, "economic order quantity"},
      {"phrase of the first output", R"({"key": "mmc_queue", "inputs": {"lam": 1}})",
       outputs({{"rho", "0.5"}, {"Lq", "0.25"}}, 0), 0.25, "utilisation lambda/(c mu)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hook_log().next = c.hook;
    const Answer a = ask(hooked(), c.request);
    ASSERT_EQ(a.outcome, Outcome::Solved);
    EXPECT_EQ(a.value, c.value);
    EXPECT_EQ(a.phrase, c.phrase);
  }
}

// The hook sends back no units, so those in the answer come from the pack. The output q has kind
// speed and therefore m/s, both in its entry and as the answer's own unit. An output the pack does
// not declare is passed on with an empty unit.
TEST(AnswerRequest, OutputUnitsComeFromDeclaredKinds) {
  hook_log().next = outputs({{"q", "2"}, {"extra", "true"}}, 0);
  const Answer a = ask(hooked(), R"({"key": "heat", "inputs": {"L": "3 km", "T": 20}})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(a.unit, "m/s");
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0].unit, "m/s");
  EXPECT_EQ(a.values[1].symbol, "extra");  // undeclared outputs keep their place
  EXPECT_EQ(a.values[1].unit, "");
  ASSERT_EQ(a.shown_inputs.size(), 2u);
  EXPECT_EQ(a.shown_inputs[0].name, "L");
  EXPECT_EQ(a.shown_inputs[0].unit, "m");
  // The shown value is already converted: 3 km is recorded as 3000 with the unit m.
  EXPECT_EQ(a.shown_inputs[0].si, 3000.0);
}

// Covers inputs whose kind has a dimension. A bare number is taken in the kind's own unit, so T =
// 20 means 20 K, while "20 °C" gives 293.15. For a temperature difference the offset is dropped
// and "20 °C" is 20. A known unit of the wrong dimension and an unknown unit get different
// messages: 's' is named as unfit for a length, 'furlong' makes the whole value unreadable.
TEST(AnswerRequest, NumbersWithUnits) {
  hook_log().next = outputs({{"q", "1"}}, 0);
  const struct {
    const char* inputs;        // members of the inputs object after "T": 300
    std::optional<double> si;  // of the last input
    const char* message;
  } cases[] = {
      {R"("L": "3 km")", 3000.0, nullptr},
      {R"("L": 2)", 2.0, nullptr},
      {R"("L": "2")", 2.0, nullptr},
      {R"("L": " 5e-3 m ")", 0.005, nullptr},
      {R"("L": "3 ft")", 3 * 0.3048, nullptr},
      {R"("L": "12,500.75 m")", 12500.75, nullptr},
      {R"("L": "1,5 m")", std::nullopt, "cannot read L='1,5 m': give a number and a unit of length (e.g. '3 m')."},
      {R"("L": "3 s")", std::nullopt, "L is a length: its unit must be like m, not 's'."},
      {R"("L": "3 m/s")", std::nullopt, "L is a length: its unit must be like m, not 'm/s'."},
      {R"("L": "3 furlong")", std::nullopt,
       "cannot read L='3 furlong': give a number and a unit of length (e.g. '3 m')."},
      {R"("L": "abc")", std::nullopt, "cannot read L='abc': give a number and a unit of length (e.g. '3 m')."},
      {R"("L": true)", std::nullopt, "cannot read L=True: give a number and a unit of length (e.g. '3 m')."},
      {R"("L": 1e400)", std::nullopt, "L=1e400 lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"("L": "1e400 m")", std::nullopt,
       "L='1e400 m' lies beyond the range of floating-point numbers (about ±1.8e308)."},
      {R"("T": "20 °C")", 293.15, nullptr},
      {R"("T": "20 degC")", 293.15, nullptr},
      {R"("T": 20)", 20.0, nullptr},
      {R"("T": "1 m")", std::nullopt, "T is a temperature: its unit must be like K, not 'm'."},
      {R"("dT": "20 °C")", 20.0, nullptr},
      {R"("dT": "20 kg")", std::nullopt, "dT is a temperature difference: its unit must be like K, not 'kg'."},
      {R"("dT": "x")", std::nullopt,
       "cannot read dT='x': give a number and a unit of temperature difference (e.g. '3 K')."},
      {R"("u": "3/4")", 0.75, nullptr},  // a kind missing from the table reads plainly
      {R"("u": "3 m")", std::nullopt, "u='3 m' is not a number."},
      {R"("n": 3)", 3.0, nullptr},
      {R"("n": -0.0)", -0.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputs);
    // T and L are required, so the base request supplies both and the case adds its own member at
    // the end. For a case about L or T the name then occurs twice and the later value counts, as
    // with repeated names elsewhere.
    const std::string request = std::string(R"({"key": "heat", "inputs": {"T": 300, "L": 1, )") + c.inputs + "}}";
    const Answer a = ask(hooked(), request.c_str());
    // Takes the input's name from between the first two quotes: for "dT": "x" the second quote is
    // at index 3, so two characters are taken from index 1. Each case must therefore begin with
    // its quoted name.
    const std::string name = std::string(c.inputs).substr(1, std::string(c.inputs).find('"', 1) - 1);
    if (c.si) {
      ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
      // Looked up by name because the position varies: a repeated T or L keeps its early place,
      // while dT, u and n are appended after them.
      const auto entry = std::find_if(a.si.begin(), a.si.end(), [&](const auto& e) { return e.first == name; });
      ASSERT_NE(entry, a.si.end());
      // Compared with a tolerance of a few units in the last place, since conversions such as 20 +
      // 273.15 or 3 * 0.3048 may round.
      EXPECT_DOUBLE_EQ(entry->second, *c.si);
    } else {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput);
      EXPECT_EQ(a.message, c.message);
    }
  }
}

// The rule comes from the kind integer, although the input's type is number. It looks at the value
// and not at how it was written, so the text "4" is accepted and the number 2.5 is refused.
TEST(AnswerRequest, WholeNumberKind) {
  hook_log().next = outputs({{"q", "1"}}, 0);
  const OutcomeCase cases[] = {
      {"whole", R"({"key": "heat", "inputs": {"L": 1, "T": 1, "n": "4"}})", Outcome::Solved, ""},
      {"fraction", R"({"key": "heat", "inputs": {"L": 1, "T": 1, "n": 2.5}})", Outcome::InvalidInput,
       "Heating: n must be a whole number."},
  };
  check_outcomes(hooked(), cases);
}

// One value for each coerced type, mostly written loosely. The text "1,234" becomes the integer
// 1234. A semicolon separates rows in a matrix but only entries in a vector, so "1 2; 3" is the
// vector 1, 2, 3. A choice is trimmed and matched without regard to case, then passed on in its
// declared spelling; free text keeps its blanks.
TEST(AnswerRequest, CoercedInputsReachTheHook) {
  hook_log().next = outputs({{"r", "1"}}, 0);
  const Answer a = ask(hooked(), R"({"key": "typed", "inputs": {"c": "1,234", "w": "1 2; 3", "A": "1 2; 3 4",
                                     "sense": " Minimize ", "flag": "yes", "label": " x "}})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  const InputMap& in = hook_log().inputs;
  EXPECT_EQ(hook_log().key, "typed");
  // The optional input odd was not given and must be absent from the map, not present with some
  // default.
  ASSERT_EQ(in.size(), 6u);
  EXPECT_EQ(in.at("c"), integer_input(1234));
  EXPECT_EQ(in.at("w"), vector_input({1, 2, 3}));
  EXPECT_EQ(in.at("A"), matrix_input({{1, 2}, {3, 4}}));
  EXPECT_EQ(in.at("sense"), text_input("minimize"));
  EXPECT_EQ(in.at("flag"), boolean_input(true));
  EXPECT_EQ(in.at("label"), text_input(" x "));
  // Coerced inputs are not listed as plain numbers, not even the integer c.
  EXPECT_TRUE(a.si.empty());
  ASSERT_EQ(a.shown_inputs.size(), 2u);  // the two texts
  for (const ShownInput& s : a.shown_inputs) {
    // NaN marks a shown input that has text and no number. It has to be tested with isnan, because
    // NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(s.si));
    EXPECT_TRUE(s.text == "minimize" || s.text == " x ") << s.text;
  }
}

// A refused value outranks missing inputs: w = 5 is reported although c, A and sense are absent
// too, and an empty w counts as given but too short. Choices must match a whole word, so "max" is
// refused where "maximize" is taken. For the capability marked as not native, a vector is refused
// outright, whereas a choice is still checked against its list.
TEST(AnswerRequest, CoercionRefusals) {
  hook_log().next = outputs({{"r", "1"}}, 0);
  const OutcomeCase cases[] = {
      {"mismatch", R"({"key": "typed", "inputs": {"w": 5}})", Outcome::InvalidInput, "w: expected a vector, got 5."},
      {"refusal", R"({"key": "typed", "inputs": {"c": 0}})", Outcome::InvalidInput, "c: must be at least 1, got 0."},
      {"choice", R"({"key": "typed", "inputs": {"sense": "max"}})", Outcome::InvalidInput,
       "sense: one of maximize, minimize; got 'max'."},
      {"unknown type", R"({"key": "typed", "inputs": {"odd": "red"}})", Outcome::InvalidInput,
       "odd: unknown input type 'colour'."},
      {"refused required input is not missing", R"({"key": "typed", "inputs": {"w": ""}})", Outcome::InvalidInput,
       "w: needs at least 1 entries, got 0."},
      {"optional inputs may be left out", R"({"key": "typed", "inputs": {"c": 2, "w": [1], "A": [[1]],
          "sense": "maximize"}})",
       Outcome::Solved, ""},
      {"missing", R"({"key": "typed", "inputs": {"c": 2}})", Outcome::NeedsInput,
       "typed needs w, A, sense (weights; matrix; direction). Example: solve('typed', c=2, w=[1, 2], A=[[1]], "
       "sense='max')."},
      {"non-native vector", R"({"key": "area", "inputs": {"v": [1]}})", Outcome::InvalidInput,
       "v: a vector input is not supported by this build."},
      {"non-native choice is read", R"({"key": "area", "inputs": {"s": "circle"}})", Outcome::InvalidInput,
       "s: one of square; got 'circle'."},
  };
  check_outcomes(hooked(), cases);
}

// The inputs are complete and valid, so the request gets as far as the hook and nothing else can
// explain the result. The empty hook gives the same message as a hook that reports an internal
// error.
TEST(AnswerRequest, EmptyHookIsAnInternalError) {
  const Answer a = ask(fixture_model(), R"({"key": "eoq", "inputs": {"D": 1, "S": 2, "H": 3}})");
  EXPECT_EQ(a.outcome, Outcome::InternalError);
  EXPECT_EQ(a.message,
            "Internal error: this is a defect in the engine, not a property of your question. Please report it with "
            "the question.");
}

// The form that takes key, inputs and target directly must give the same answer as the JSON form.
// Comparing the written JSON covers all the members that are written at once.
TEST(AnswerRequest, PartsFormTakesTheSameRoad) {
  hook_log().next = kEoqSolved;
  // The value types mirror the JSON request below: 1200 is an integer, "50" a text and 3.0 a
  // double. The target TC is passed here and left out there, so the match also shows that it has
  // no effect.
  const Answer a =
      answer_request(hooked(), "eoq", RequestInputs{{"D", std::int64_t{1200}}, {"S", std::string("50")}, {"H", 3.0}},
                     std::string("TC"));
  EXPECT_EQ(write_answer_json(a), write_answer_json(ask(hooked(), R"({"key": "eoq", "inputs": {"D": 1200,
                                     "S": "50", "H": 3.0}})")));
  EXPECT_EQ(a.target, "Q");
}

// Tests how text is split into a number and a unit, before any unit is looked up: "e+V" comes back
// as a unit without complaint. The second argument, K here, is the unit returned when the value
// has none.
TEST(ReadNumberInput, NumberThenUnit) {
  // An e belongs to the number only when digits follow: "2.5e3kg" gives 2500 and kg, but "3eV"
  // gives 3 and eV. Digits may be missing on one side of the point, not on both. A no-break space
  // is skipped like a plain blank. One sign is allowed, so U+2212 followed by a hyphen is refused.
  // Booleans and numbers held as JSON text are not read here.
  const struct {
    RequestValue value;
    std::optional<std::pair<double, std::string>> read;
  } cases[] = {
      {std::string("3 m/s"), std::pair{3.0, std::string("m/s")}},
      {std::string("2.5e3kg"), std::pair{2500.0, std::string("kg")}},
      {std::string("3eV"), std::pair{3.0, std::string("eV")}},
      {std::string("3e+V"), std::pair{3.0, std::string("e+V")}},
      {std::string("-.5"), std::pair{-0.5, std::string("K")}},
      {std::string("+4."), std::pair{4.0, std::string("K")}},
      {std::string("\u00A0 7   km  "), std::pair{7.0, std::string("km")}},
      {std::int64_t{5}, std::pair{5.0, std::string("K")}},
      {2.5, std::pair{2.5, std::string("K")}},
      {std::string("abc"), std::nullopt},
      {std::string("-"), std::nullopt},
      {std::string("   "), std::nullopt},
      {std::string(".e3"), std::nullopt},
      {JsonValue::boolean(true), std::nullopt},
      {JsonValue::number_text("3"), std::nullopt},
      // The minus sign U+2212, as in lists.
      {std::string("\u22125 m"), std::pair{-5.0, std::string("m")}},
      {std::string("\u2212-5"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(request_value_text(c.value));
    const auto read = read_number_input(c.value, "K");
    // Turned into an optional pair so that one comparison covers both outcomes: two empty
    // optionals are equal, and an empty one differs from any pair.
    EXPECT_EQ(read ? std::optional(std::pair{read->number, read->unit}) : std::nullopt, c.read);
  }
}

}  // namespace
}  // namespace tarnek
