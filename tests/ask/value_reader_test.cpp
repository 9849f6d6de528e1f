// The value reader: written assignments, lists, numbers placed by their
// words, choices, the collection, and the checks of the asked quantity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/free_readers.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;

const ModelPack& pack() {
  static const ModelPack p = fixture_pack(R"({"model": "fixture", "version": "1", "relations": [], "kinds": {
      "number": {"dim": ["0", "0", "0", "0", "0", "0", "0", "0"], "unit": "1"}, "mass": {"dim": ["1"], "unit": "kg"},
      "ratio": {"dim": ["0", "0", "0", "0", "0", "0", "0", "0"], "unit": "1"}},
    "procedures": [
    {"key": "integer_case", "name": "Integer case", "primary": "W",
     "inputs": [{"symbol": "n", "kind": "count", "type": "integer", "meaning": "servers count"}],
     "outputs": [{"symbol": "W", "meaning": "mean wait"}]},
    {"key": "lone_case", "name": "Lone case", "primary": "z",
     "inputs": [{"symbol": "k", "kind": "plain", "type": "integer", "meaning": "number"}],
     "outputs": [{"symbol": "z", "meaning": "zeta"}]},
    {"key": "percent_case", "name": "Percent case", "primary": "r",
     "inputs": [{"symbol": "p", "kind": "pk", "meaning": "probability"},
                {"symbol": "q", "kind": "number", "meaning": "share in percent", "required": false}],
     "outputs": [{"symbol": "r", "meaning": "result rate"}]},
    {"key": "unit_case", "name": "Unit case", "primary": "y",
     "inputs": [{"symbol": "h", "kind": "ratio", "meaning": "height ratio"},
                {"symbol": "m", "kind": "mass", "meaning": "load", "required": false},
                {"symbol": "x", "kind": "number", "meaning": "extra", "required": false}],
     "outputs": [{"symbol": "y", "meaning": "yield"}]},
    {"key": "choice_case", "name": "Choice case", "primary": "o",
     "inputs": [{"symbol": "sense", "kind": "number", "type": "choice", "choices": ["maximize", "minimize"]},
                {"symbol": "mode", "kind": "number", "type": "choice", "choices": ["minimum", "maximum", "optimum"], "required": false},
                {"symbol": "crit", "kind": "number", "type": "choice", "choices": ["wait_probability", "mean_wait"], "required": false, "meaning": "criterion: wait probability or mean wait"},
                {"symbol": "C", "kind": "number", "required": false}, {"symbol": "c", "kind": "number", "required": false}],
     "outputs": [{"symbol": "o", "meaning": "outcome"}]},
    {"key": "other_symbols", "name": "Other symbols", "inputs": [{"symbol": "zz", "kind": "zk"}]},
    {"key": "only_rate", "name": "Only rate", "primary": "out",
     "inputs": [{"symbol": "r", "kind": "rk", "meaning": "rate"}], "outputs": [{"symbol": "out", "meaning": "output"}]},
    {"key": "no_numbers", "name": "No numbers", "inputs": [{"symbol": "t", "kind": "number", "type": "text"}]},
    {"key": "one_vector", "name": "One vector", "primary": "Q",
     "inputs": [{"symbol": "d", "kind": "dk", "type": "vector", "meaning": "demands"}],
     "outputs": [{"symbol": "Q", "meaning": "order quantity"}]},
    {"key": "run_stop", "name": "Run stop",
     "inputs": [{"symbol": "v", "kind": "vk", "type": "vector", "meaning": "costs"},
                {"symbol": "cap", "kind": "number", "meaning": "capacity"}]},
    {"key": "two_vectors", "name": "Two vectors",
     "inputs": [{"symbol": "p", "kind": "number", "type": "vector", "meaning": "processing times"},
                {"symbol": "d", "kind": "number", "type": "vector", "meaning": "due dates"}]},
    {"key": "matrix_first", "name": "Matrix first",
     "inputs": [{"symbol": "A", "kind": "number", "type": "matrix", "meaning": "coefficients"},
                {"symbol": "b", "kind": "number", "type": "vector", "meaning": "bounds"}]},
    {"key": "optional_case", "name": "Optional case", "primary": "q",
     "inputs": [{"symbol": "x", "kind": "ok", "meaning": "demand"},
                {"symbol": "s", "kind": "number", "required": false, "meaning": "salvage value"}],
     "outputs": [{"symbol": "q", "meaning": "order quantity"}]},
    {"key": "eoq_like", "name": "Economic order quantity", "keywords": ["eoq"], "primary": "Q",
     "inputs": [{"symbol": "D", "kind": "ek", "meaning": "demand"}],
     "outputs": [{"symbol": "Q", "meaning": "economic order quantity"}, {"symbol": "T", "meaning": "cycle time"}]},
    {"key": "sum_values", "name": "Sum of values", "primary": "s",
     "inputs": [{"symbol": "v", "kind": "number", "type": "vector", "meaning": "the values"}],
     "outputs": [{"symbol": "s", "meaning": "the total"}]},
    {"key": "product_values", "name": "Product of values", "primary": "s",
     "inputs": [{"symbol": "v", "kind": "number", "type": "vector", "meaning": "the values"}],
     "outputs": [{"symbol": "s", "meaning": "the product"}]},
    {"key": "asked_input", "name": "Asked input", "primary": "TC",
     "inputs": [{"symbol": "F", "kind": "ak", "meaning": "fixed cost per order"}],
     "outputs": [{"symbol": "TC", "meaning": "total cost"}]},
    {"key": "break_even", "name": "Break-even quantity", "primary": "Q",
     "inputs": [{"symbol": "F", "kind": "bk", "meaning": "fixed cost"}],
     "outputs": [{"symbol": "Q", "meaning": "break-even quantity"}, {"symbol": "R", "meaning": "revenue at break-even"}]}
  ], "forms": []})");
  return p;
}

const QuestionIndex& index() {
  // A share the capability takes as written, in percent: said by the
  // reader's words, not by its meaning.
  static const QuestionIndex i = build_question_index(
      pack(), R"({"model": "fixture", "declarations": [
        {"capability": "percent_case", "input": "q", "role": "in percent"}]})");
  return i;
}

// "inputs | needs | unread | target | doubts".
std::string read(std::string_view key, std::string_view question) {
  const auto tokens = tokenize_text(question);
  const Reading r = read_values(index(), pack(), *find_procedure(pack().procedures, key), tokens);
  JsonObject inputs;
  for (const auto& [name, value] : r.inputs) inputs.emplace_back(name, input_value_to_json(value));
  std::string needs;
  for (const std::string& n : r.needs) needs += (needs.empty() ? "" : ",") + n;
  std::string out = write_json(JsonValue::object(std::move(inputs))) + " | " + needs + " | " +
                    std::to_string(r.unread) + " | " + r.target.value_or("-") + " |";
  for (const std::string& d : r.doubts) out += " [" + d + "]";
  return out;
}

struct Case {
  const char* key;
  const char* question;
  const char* reading;
};

class ReadValues : public testing::TestWithParam<Case> {};

TEST_P(ReadValues, PlacesValuesAndRaisesDoubts) {
  EXPECT_EQ(read(GetParam().key, GetParam().question), GetParam().reading) << GetParam().question;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WrittenAssignments, ReadValues, testing::Values(
    Case{"integer_case", "What is the mean wait, n = 4?", R"({"n":4.0} |  | 0 | W |)"},
    // An input's own symbol after "for" names that input, not a result.
    Case{"integer_case", "What is the mean wait for n = 4?", R"({"n":4.0} |  | 0 | W |)"},
    // A noun of the story names nothing; a word another capability gives
    // ("zeta", a result of the lone case) asks for that capability's result.
    Case{"integer_case", "What is the zeta for n = 4?", R"({"n":4.0} |  | 0 | - | [the asked 'zeta' is not a word of this capability])"},
    Case{"integer_case", "What is the mean wait for the warehouse, n = 4?",
         R"({"n":4.0} |  | 0 | W |)"},
    Case{"percent_case", "Find the result rate, p = 5 %.", R"({"p":0.05} |  | 0 | r |)"},
    // A pure number of a kind of its own takes no unit; a plain number is
    // written in the question's unit.
    Case{"unit_case", "Find the yield: h = 3 kg.", R"({} | h | 1 | y | [h is a pure number, but a unit is written after it])"},
    Case{"unit_case", "Find the yield: h = 2, x = 3 kg.", R"({"h":2.0,"x":3.0} |  | 0 | y |)"},
    Case{"unit_case", "Find the yield: m = 3 kg.", R"({"m":"3 kg"} | h | 0 | y |)"},
    Case{"unit_case", "Find the yield: m = 3.", R"({} | h | 1 | y | [m needs a unit of its kind])"},
    Case{"unit_case", "Find the yield: h = 1, h = 2.", R"({"h":2.0} |  | 0 | y | [h is given twice])"},
    Case{"choice_case", "Find the outcome. sense: maximize.", R"({"sense":"maximize"} |  | 0 | o |)"},
    Case{"choice_case", "Find the outcome. sense = max x",
         R"({} | sense | 0 | o | [sense is written as an expression this reader does not read])"},
    Case{"choice_case", "Find the outcome. c = 3.", R"({"C":3.0} | sense | 0 | o |)"},
    Case{"other_symbols", "Find it with r = 5.", R"({} | zz | 1 | - |)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(Numbers, ReadValues, testing::Values(
    Case{"integer_case", "What is the mean wait? There are 4 servers.", R"({"n":4} |  | 0 | W |)"},
    Case{"lone_case", "Find the zeta. Take 5 %.", R"({"k":0.05} |  | 0 | z |)"},
    Case{"lone_case", "Find the zeta of 5 %.", R"({} | k | 1 | z |)"},  // the words before it name a result
    Case{"percent_case", "Find the result rate for a probability of 5 %.", R"({"p":0.05} |  | 0 | r |)"},
    Case{"percent_case", "Find the result rate for probability 1 and share 5 %.", R"({"p":1.0,"q":5.0} |  | 0 | r |)"},
    Case{"integer_case", "What is the mean wait at 4 % servers?", R"({} | n | 1 | W |)"},
    Case{"only_rate", "Find the output at rate 3 rate 4.", R"({} | r | 2 | out |)"},
    // Two numbers each named by the input's own word: which is meant, the
    // words do not say, so neither is placed.
    Case{"only_rate", "Find the output at 3 rate, rate 4.", R"({} | r | 2 | out |)"},
    Case{"only_rate", "Find the output with m^2 rate 4.", R"({"r":4.0} |  | 0 | out |)"},
    Case{"no_numbers", "Take 3 then 4.", R"({} | t | 2 | - |)"},
    Case{"only_rate", "Find the output for an output of 5.", R"({} | r | 1 | out |)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(Lists, ReadValues, testing::Values(
    Case{"one_vector", "Find the order quantity: demands 20, 50, 10 and 40.", R"({"d":[20.0,50.0,10.0,40.0]} |  | 0 | Q |)"},
    // "demands" is the plural of a word of the capability.
    Case{"one_vector", "Find the order quantity for demands 20, 50, 10 and 40.",
         R"({"d":[20.0,50.0,10.0,40.0]} |  | 0 | Q |)"},
    // The number after "and" ends the list, never a prefix of it.
    Case{"run_stop", "costs 3, 4 and 5, and a capacity of 10", R"({"v":[3.0,4.0,5.0],"cap":10.0} |  | 0 | - |)"},
    Case{"one_vector", "Find the order quantity: demands 2 and 3.", R"({"d":[2.0,3.0]} |  | 0 | Q |)"},
    Case{"one_vector", "Find the order quantity for (1, 2) and (3, 4).",
         R"({} | d | 2 | Q | [points written as pairs are read only by a documented form])"},
    Case{"one_vector", "Find the order quantity: demands [a, b].", R"({} | d | 0 | Q | [a list that is not a list of numbers])"},
    Case{"one_vector", "Find the order quantity for [5, 6].", R"({"d":[5,6]} |  | 0 | Q |)"},
    Case{"two_vectors", "due dates [5, 6] and processing times [2, 4]", R"({"p":[2,4],"d":[5,6]} |  | 0 | - |)"},
    Case{"two_vectors", "lists [5, 6] and [2, 4]", R"({"p":[5,6],"d":[2,4]} |  | 0 | - |)"},
    // Words that tell no list apart, words that agree with the written
    // order, and words that contradict it.
    Case{"two_vectors", "times [5, 6] and times [2, 4]", R"({"p":[5,6],"d":[2,4]} |  | 0 | - |)"},
    Case{"two_vectors", "times [5, 6] and [2, 4]", R"({"p":[5,6],"d":[2,4]} |  | 0 | - |)"},
    // Words that name a list against the written order hold both back: a
    // guessed order is no value.
    Case{"two_vectors", "[5, 6] and times [2, 4]",
         R"({} | p,d | 2 | - | [which list is which is not clear from the words before them])"},
    Case{"two_vectors", "cutting [5, 6] and welding [2, 4]",
         R"({} | p,d | 2 | - | [which list is which is not clear from the words before them])"},
    Case{"matrix_first", "[1, 2] and [[1, 2], [3, 4]]",
         R"({"A":[[1,2],[3,4]]} | b | 1 | - |)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(Choices, ReadValues, testing::Values(
    Case{"choice_case", "Find the outcome to maximize.", R"({"sense":"maximize"} |  | 0 | o |)"},
    Case{"choice_case", "Find the outcome: minimum or maximum.", R"({} | sense | 0 | o | [several values of mode are written])"},
    Case{"choice_case", "Find the outcome to minimize the wait probability.",
         R"({"sense":"minimize","crit":"wait_probability"} |  | 0 | o |)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(AskedQuantity, ReadValues, testing::Values(
    // "demand" names the input x: the words of a result before it ("order
    // quantity") do not take the number from it.
    Case{"optional_case", "Find the order quantity for demand 5. Is there a salvage?",
         R"({"x":5.0} |  | 0 | q | [the question mentions 'salvage' of the optional input s, which is not read])"},
    Case{"optional_case", "Find the order quantity for an order quantity demand of 5.",
         R"({"x":5.0} |  | 0 | q | [the words before 5 describe a result, not x])"},
    Case{"optional_case", "What is the EOQ for demand 5?",
         R"({"x":5.0} |  | 0 | - | [the question asks about 'eoq', which this capability does not mention] [the asked 'eoq' is not a word of this capability])"},
    // A question that names no result is answered with all of them.
    Case{"eoq_like", "What is the EOQ for demand 5?", R"({"D":5.0} |  | 0 | - |)"},
    Case{"eoq_like", "What is the ratio of the cycle time for demand 5?",
         R"({"D":5.0} |  | 0 | - | [the question asks about 'ratio', which this capability does not mention] [the asked 'ratio' is not a word of this capability])"},
    Case{"eoq_like", "What is the cycle time / 2 for demand 5?",
         R"({"D":5.0} |  | 1 | T | [the question asks about '/', which this capability does not mention])"},
    Case{"sum_values", "Find the total of [1, 2].",
         R"({"v":[1,2]} |  | 0 | s | [the question does not say 'sum', which tells this capability from Product of values])"},
    Case{"sum_values", "Find the sum of [1, 2].", R"({"v":[1,2]} |  | 0 | s |)"},
    // The primary result, and a result asked by its symbol, need none of
    // their words; another result asked in part of its words does.
    Case{"eoq_like", "Find Q for demand 5.", R"({"D":5.0} |  | 0 | Q |)"},
    Case{"eoq_like", "What is the order-quantity, demand 5?", R"({"D":5.0} |  | 0 | Q |)"},
    Case{"eoq_like", "Find T for demand 5.", R"({"D":5.0} |  | 0 | T |)"},
    Case{"eoq_like", "What is the time, demand 5?",
         R"({"D":5.0} |  | 0 | T | [the result is the 'cycle' one, which the question does not say])"},
    Case{"eoq_like", "Find D for demand 5.",
         R"({"D":5.0} |  | 0 | - | [the asked quantity is written as the symbol 'd'])"},
    Case{"break_even", "Find the break-even quantity. The fixed cost is 5.", R"({"F":5.0} |  | 0 | Q |)"},
    Case{"break_even", "Find the revenue at break-even. The fixed cost is 5.", R"({"F":5.0} |  | 0 | R |)"},
    // A procedure gives every result: a question that names none has asked
    // for them all, whether it states, sets a task or asks.
    Case{"break_even", "Given a fixed cost 5.", R"({"F":5.0} |  | 0 | - |)"},
    Case{"break_even", "Given a fixed cost 5. Use the break-even method to plan.", R"({"F":5.0} |  | 0 | - |)"},
    Case{"break_even", "Given a fixed cost 5. Do we break even?", R"({"F":5.0} |  | 0 | - |)"},
    // Only the asked noun is tested, not the words that qualify it.
    Case{"asked_input", "What is the fixed cost per order?", R"({} | F | 0 | TC | [the asked quantity is the input F])"},
    // A charge is a cost: the total cost is asked, in the words of the fixed cost.
    Case{"asked_input", "What is the total fixed charge?",
         R"({} | F | 0 | TC | [the asked quantity is the input F])"},
    Case{"eoq_like", "What is the cycle time of the warehouse? The demand is 5.",
         R"({"D":5.0} |  | 0 | T |)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
// clang-format on

TEST(ReadValuesBonus, TheAskedWordsAndThePrimaryOutput) {
  const auto bonus = [](std::string_view key, std::string_view q) {
    const auto tokens = tokenize_text(q);
    return read_values(index(), pack(), *find_procedure(pack().procedures, key), tokens).bonus;
  };
  EXPECT_EQ(bonus("eoq_like", "What is the economic order quantity?"), 3.0f + 1.5f);
  EXPECT_EQ(bonus("eoq_like", "What is the cycle time?"), 2.0f);
  EXPECT_EQ(bonus("eoq_like", "Find it."), 0.0f);
}

}  // namespace
}  // namespace tarnek
