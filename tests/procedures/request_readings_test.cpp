// How the engine reads a request's values, through whole requests: one
// table per class of writing that was once read as another value.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "procedures/capability_answers.h"

namespace tarnek {
namespace {

using capability_test::answer;
using capability_test::answer_text;

struct Case {
  const char* what;
  const char* key;
  std::string inputs;
  std::string expected;
};

template <std::size_t N>
void expect_answers(const Case (&cases)[N]) {
  for (const Case& c : cases) EXPECT_EQ(answer(c.key, c.inputs), c.expected) << c.what;
}

// A text inside a JSON list is one entry, a number or a row written as text,
// never its characters; an object is no list.
TEST(RequestReadings, ATextInAListIsOneEntryAndAnObjectIsNoList) {
  const Case cases[] = {
      // Read letter by letter, ["12", "34"] was [[1, 2], [3, 4]], min cost 5.
      {"matrix rows of one number each", "assignment_min_cost", R"({"C": ["12", "34"]})",
       "INVALID_INPUT: Assignment problem (Hungarian method), minimum total cost: give a square matrix with at most 12 "
       "rows (add dummy rows or columns of zeros for an unbalanced problem)."},
      {"matrix rows written as text", "assignment_min_cost", R"({"C": ["1 2", "3, 4"]})",
       "min_cost=5.0 assignment_example=[1,2] assignment_unique=\"no\" dual_u=[2.0,4.0] dual_v=[-1.0,0.0]"},
      {"a constraint row of one number", "linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": ["11", "13"], "b": [4, 5]})",
       "INVALID_INPUT: Linear program (simplex method): every constraint row must have 2 coefficients (one per "
       "variable)."},
      {"numbers written as text", "knapsack_01", R"({"values": ["12", "3.5"], "weights": [1, 2], "capacity": 3})",
       "max_value=15.5 items_example=[1,2] total_weight=3.0"},
      {"edges written as text", "minimum_spanning_tree", R"({"edges": ["A-B 4", "B C 1", ["A", "C", 2]]})",
       "total_weight=3.0 tree_unique=\"yes\" tree_edges=[\"B-C\",\"A-C\"]"},
      {"an edge of two letters", "minimum_spanning_tree", R"({"edges": ["AB", "BC"]})",
       "INVALID_INPUT: edges: cannot read the edge 'AB'; write 'A-B 4' or 'A B 4'."},
      // Read as the list of its keys, this object was [[1, 2], [3, 4]].
      {"an object for a matrix", "assignment_min_cost", R"({"C": {"12": 0, "34": 0}})",
       "INVALID_INPUT: C: expected a matrix, got {'12': 0, '34': 0}."},
      {"an object for a vector", "bin_packing", R"({"sizes": {"1": 2, "3": 4}, "capacity": 10})",
       "INVALID_INPUT: sizes: expected a vector, got {'1': 2, '3': 4}."},
      {"an object for an edge list", "minimum_spanning_tree", R"({"edges": {"A-B": 1}})",
       "INVALID_INPUT: edges: expected a edges, got {'A-B': 1}."},
      {"an object for a row", "linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": [{"1": 0, "2": 0}], "b": [4]})",
       "INVALID_INPUT: A: expected a matrix, got [{'1': 0, '2': 0}]."},
  };
  expect_answers(cases);
}

// Whole numbers past the 64-bit range are written exactly: each is refused
// by the bound it passes, the input's own or, where it has none, the range's.
TEST(RequestReadings, WholeNumbersPast64BitsNameTheBoundTheyPass) {
  const Case cases[] = {
      {"c of Erlang B at 2^63", "erlang_b", R"({"c": "9223372036854775808", "A": 2})",
       "INVALID_INPUT: c: must be at most 5000, got 9223372036854775808."},
      {"c as a JSON number at 2^64", "erlang_b", R"({"c": 18446744073709551616, "A": 2})",
       "INVALID_INPUT: c: must be at most 5000, got 18446744073709551616."},
      {"c of Erlang B at 2^63 - 1, within the range", "erlang_b", R"({"c": 9223372036854775807, "A": 2})",
       "INVALID_INPUT: c: must be at most 5000, got 9223372036854775807."},
      {"N at 2^64 + 1", "machine_repair_queue", R"({"lam": 1, "mu": 2, "N": "18446744073709551617", "c": 1})",
       "INVALID_INPUT: N: must be at most 1000, got 18446744073709551617."},
      {"m at 2^63", "parallel_machine_makespan", R"({"p": [1, 2], "m": "9223372036854775808"})",
       "INVALID_INPUT: m: must be at most 6, got 9223372036854775808."},
      // Without a bound of its own, the bound that holds is the procedure's,
      // with the numbers it is about as they were typed.
      {"K at 2^63 as a JSON number", "mmck_finite_queue", R"({"lam": 1, "mu": 2, "c": 1, "K": 9223372036854775808})",
       "INVALID_INPUT: M/M/c/K queue (finite capacity): need 1 <= servers <= system capacity <= 2000 (c is 1, K is "
       "9223372036854775808)."},
      {"K without a bound of its own", "mmck_finite_queue",
       R"({"lam": 1, "mu": 2, "c": 1, "K": "18446744073709551617"})",
       "INVALID_INPUT: M/M/c/K queue (finite capacity): need 1 <= servers <= system capacity <= 2000 (c is 1, K is "
       "18446744073709551617)."},
      {"c of the repair queue at 2^64", "machine_repair_queue",
       R"({"lam": 1, "mu": 2, "N": 3, "c": "18,446,744,073,709,551,616"})",
       "INVALID_INPUT: Machine-repair (finite-source) queue: need 1 <= repairers <= machines <= 1000 (c is "
       "18,446,744,073,709,551,616, N is 3)."},
      // The range's bound, where the answer cannot come from the procedure:
      // a required input is missing, or another input is past the range too.
      {"K past the range, c missing", "mmck_finite_queue", R"({"lam": 1, "mu": 2, "K": "9223372036854775808"})",
       "INVALID_INPUT: K: must be at most 9223372036854775807, got 9223372036854775808."},
      {"c and K past the range", "mmck_finite_queue",
       R"({"lam": 1, "mu": 2, "c": "9223372036854775809", "K": "9223372036854775808"})",
       "INVALID_INPUT: c: must be at most 9223372036854775807, got 9223372036854775809."},
  };
  expect_answers(cases);
}

// Digits nearer to zero than the smallest float are refused as those past
// the largest are; the minus sign U+2212 is read in a single number as in a
// list; a number text longer than any number needs is refused unread.
TEST(RequestReadings, NumberTextsAreReadOrRefusedByWhatTheyWrite) {
  const std::string nearer =
      " lies beyond the range of floating-point numbers (none but 0 is nearer to zero than "
      "about \u00B14.9e-324).";
  const std::string long_text = "\"" + std::string(2000, '1') + "\"";
  const std::string too_long =
      "'" + std::string(32, '1') + "\u2026' is too long for a number (more than 1000 characters).";
  const Case cases[] = {
      // Read as 0, this was refused as "must all be > 0".
      {"1e-400 as a number", "eoq", R"({"D": "1e-400", "S": 1, "H": 1})", "INVALID_INPUT: D='1e-400'" + nearer},
      {"1e-400 as a JSON number", "eoq", R"({"D": 1e-400, "S": 1, "H": 1})", "INVALID_INPUT: D=1e-400" + nearer},
      {"1e-400 in a list", "knapsack_01", R"({"values": "1e-400, 2", "weights": [1, 2], "capacity": 3})",
       "INVALID_INPUT: values: '1e-400'" + nearer},
      {"the smallest float", "eoq", R"({"D": "5e-324", "S": 1, "H": 1})",
       "Q=3.1434555694052576e-162 total_cost=3.1434555694052576e-162 orders_per_period=1.5717277847026285e-162 "
       "cycle_time=6.362424904190393e161"},
      {"the minus sign in a single number", "polynomial_extrema_interval",
       R"({"coefficients": [1, 0, -3], "lo": "\u221210", "hi": "10"})",
       "min_value=-3.0 max_value=97.0 argmin_example=0.0 argmax_example=-10.0"},
      {"the minus sign in a list", "polynomial_extrema_interval",
       R"({"coefficients": "1, 0, \u22123", "lo": -10, "hi": 10})",
       "min_value=-3.0 max_value=97.0 argmin_example=0.0 argmax_example=-10.0"},
      {"a long number", "eoq", std::string(R"({"D": )") + long_text + R"(, "S": 1, "H": 1})",
       "INVALID_INPUT: D=" + too_long},
  };
  expect_answers(cases);
}

// A number or text longer than any number needs is read where it stands in
// the request: a JSON number of thousands of digits is refused from its
// length for every kind of input, never copied or written out whole for its
// message, and a long list text is still read.
TEST(RequestReadings, LongNumbersAreRefusedFromTheirLength) {
  const std::string digits(20000, '9');
  const std::string quoted = std::string(32, '9') + "\u2026";
  const std::string too_long = " is too long for a number (more than 1000 characters).";
  const std::string one = "1." + std::string(600, '0');
  const Case cases[] = {
      {"a number input", "eoq", R"({"D": )" + digits + R"(, "S": 1, "H": 1})", "INVALID_INPUT: D=" + quoted + too_long},
      {"an integer input", "erlang_b", R"({"A": 2, "c": )" + digits + "}", "INVALID_INPUT: c: " + quoted + too_long},
      {"a text for an integer input", "erlang_b", R"({"A": 2, "c": ")" + digits + R"("})",
       "INVALID_INPUT: c: '" + quoted + "'" + too_long},
      {"a choice", "linear_program", R"({"sense": )" + digits + R"(, "c": [1], "A": [[1]], "b": [4]})",
       "INVALID_INPUT: sense: one of maximize, minimize; got " + quoted + "."},
      {"an entry of a list", "linear_program",
       R"({"sense": "maximize", "c": [)" + digits + R"(], "A": [[1]], "b": [4]})",
       "INVALID_INPUT: c: " + quoted + too_long},
      {"a list text longer than any number", "linear_program",
       R"({"sense": "maximize", "c": ")" + one + ", " + one + R"(", "A": "1 1", "b": "4"})",
       "optimal_value=4.0 x_one_optimal=[4.0,0.0] solution_unique=\"no\" shadow_prices=[1.0]"},
  };
  expect_answers(cases);
}

// Lists nested `depth` levels around 1, built and taken apart a level at a
// time (a caller's value of any depth).
JsonValue nested(int depth) {
  JsonValue value = JsonValue::integer(1);
  for (int k = 0; k < depth; ++k) value = JsonValue::array({std::move(value)});
  return value;
}
void take_apart(JsonValue& value) {
  while (value.is_array() && !value.as_array().empty()) {
    JsonValue inner = std::move(value.as_array().front());
    value = std::move(inner);
  }
}

// What a caller in C++ can hand the engine and a JSON request cannot: text
// that is not UTF-8, and values nested past the nesting budget. Each is
// refused at the engine's entry, naming the input and echoing no byte of it.
TEST(RequestReadings, UnsoundValuesFromCallersAreRefusedAtTheEntry) {
  const std::string broken = "<=\xff\xfe";
  const auto lp = [](RequestValue relations) {
    return RequestInputs{{"sense", std::string("maximize")},
                         {"c", JsonValue::array({JsonValue::integer(1), JsonValue::integer(1)})},
                         {"A", std::string("1 1")},
                         {"b", std::string("4")},
                         {"relations", std::move(relations)}};
  };
  const struct {
    const char* what;
    const char* key;
    RequestInputs inputs;
    std::optional<std::string> target;
    std::string expected;
  } cases[] = {
      // These ended as a defect in the engine, or echoed the bytes.
      {"relations of an integer program", "integer_program", lp(broken), std::nullopt,
       "INVALID_INPUT: relations: the text is not UTF-8."},
      {"relations of the graphical method", "lp_two_variable_graphical", lp(broken), std::nullopt,
       "INVALID_INPUT: relations: the text is not UTF-8."},
      {"a text inside a list",
       "knapsack_01",
       {{"values", JsonValue::array({JsonValue::string("1"), JsonValue::string("\xc0\xaf")})},
        {"weights", std::string("1 1")},
        {"capacity", std::int64_t{3}}},
       std::nullopt,
       "INVALID_INPUT: values: the text is not UTF-8."},
      {"an object's key",
       "eoq",
       {{"D", JsonValue::object({{"\xff", JsonValue::integer(1)}})}},
       std::nullopt,
       "INVALID_INPUT: D: the text is not UTF-8."},
      {"an input name",
       "eoq",
       {{"D\xff", std::int64_t{1}}},
       std::nullopt,
       "INVALID_INPUT: an input name is not UTF-8 text."},
      {"an input name with an escape sequence beside such a text",
       "eoq",
       {{"D\x1b[2J", std::string("\xff")}},
       std::nullopt,
       "INVALID_INPUT: 'D\\x1b[2J': the text is not UTF-8."},
      {"the key", "eoq\xff", {}, std::nullopt, "INVALID_INPUT: the capability key is not UTF-8 text."},
      {"the target", "eoq", {}, std::string("Q\xff"), "INVALID_INPUT: the target is not UTF-8 text."},
      {"a sound request", "integer_program", lp(std::string("<=")), std::nullopt,
       "optimal_value=4.0 x_one_optimal=[4.0,0.0] nodes=1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(answer_text(answer_request(model(), c.key, c.inputs, c.target)), c.expected) << c.what;

  // A vector input holding a list 10,000 levels deep: refused, where its
  // copy overflowed the stack; at the budget it is read, and is no number.
  for (const auto& [depth, expected] :
       {std::pair{10000, std::string("INVALID_INPUT: c: nested deeper than 2000 levels.")},
        std::pair{2000, std::string("INVALID_INPUT: c: nested deeper than 2000 levels.")},
        std::pair{1999, std::string("INVALID_INPUT: c: [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\u2026 is not a number.")}}) {
    RequestInputs inputs = lp(std::string("<="));
    inputs[1].second = JsonValue::array({nested(depth)});
    EXPECT_EQ(answer_text(answer_request(model(), "linear_program", inputs, std::nullopt)), expected) << depth;
    take_apart(std::get<JsonValue>(inputs[1].second));
  }
}

}  // namespace
}  // namespace tarnek
