// Whole numbers typed past 2^53 through the engine: a double that holds the
// typed number exactly is read as that number, by the capabilities that
// compute in floats and, where their numbers are exact, as the whole number
// itself (not as its double's shortest decimal); a whole number no double
// holds is refused, naming the limit, and never answered for another number.
#include <gtest/gtest.h>

#include "procedures/capability_answers.h"

namespace tarnek {
namespace {

using capability_test::answer;

TEST(WholeNumbersPast2To53, AreAnsweredForTheNumbersTyped) {
  const std::string past = " is a whole number past 2^53 = 9007199254740992 that no floating-point number holds";
  const struct {
    const char* what;
    const char* key;
    const char* inputs;
    std::string expected;
  } cases[] = {
      // 2^64 twice fills a bin of 2^65 exactly; read as 18446744073709552000
      // each, they took two.
      {"2^64 twice in a bin of 2^65", "bin_packing",
       R"({"sizes": [18446744073709551616, 18446744073709551616], "capacity": 36893488147419103232})",
       "min_bins=1.0 bin_of_item=[1,1] lower_bound=1.0"},
      {"the same typed as texts", "bin_packing",
       R"({"sizes": "18446744073709551616, 18446744073709551616", "capacity": "36893488147419103232"})",
       "min_bins=1.0 bin_of_item=[1,1] lower_bound=1.0"},
      {"both items in a knapsack of 2^65", "knapsack_01",
       R"({"values": [1, 1], "weights": [18446744073709551616, 18446744073709551616], "capacity": 36893488147419103232})",
       "max_value=2.0 items_example=[1,2] total_weight=3.6893488147419103e19"},
      // Due dates 2^53 + 2 and 2^53 are met in the order of the due dates.
      {"due dates near 2^53", "moore_hodgson_tardy_jobs",
       R"({"p": [9007199254740992, 2], "d": [9007199254740994, 9007199254740992]})",
       "min_tardy_jobs=0.0 on_time_sequence=[2,1] tardy_jobs=[]"},
      // A capability that computes in floats takes 2^64, its own double.
      {"2^64 in floats", "eoq", R"({"D": 18446744073709551616, "S": 1, "H": 1})",
       "Q=6074000999.9521 total_cost=6074000999.9521 orders_per_period=3037000499.9760494 "
       "cycle_time=3.2927225399135965e-10"},
      // A fraction's quotient is computed: 2^64 / 1 is no whole number typed
      // beside a float; a side no double holds is refused.
      {"2^64 / 1 in floats", "eoq", R"({"D": "18446744073709551616/1", "S": 1, "H": 1})",
       "Q=6074000999.9521 total_cost=6074000999.9521 orders_per_period=3037000499.9760494 "
       "cycle_time=3.2927225399135965e-10"},
      {"2^53 + 1 over 3 in floats", "eoq", R"({"D": "9007199254740993/3", "S": 1, "H": 1})",
       "INVALID_INPUT: D=9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^53 + 1 in floats", "eoq", R"({"D": 9007199254740993, "S": 1, "H": 1})",
       "INVALID_INPUT: D=9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^53 + 1 where the numbers are exact", "moore_hodgson_tardy_jobs",
       R"({"p": [1, 2], "d": [9007199254740993, 3]})",
       "INVALID_INPUT: d: 9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^64 + 1 in a linear program", "integer_program",
       R"({"sense": "maximize", "c": [1], "A": [[1]], "b": [18446744073709551617]})",
       "INVALID_INPUT: b: 18446744073709551617" + past + " (the nearest is 18446744073709551616)."},
      // Written with a point or an exponent, a whole number is still the
      // number typed: read as 2^53 + 2, these three gave 9007199254740994
      // where the typed numbers give 9007199254740995.
      {"2^53 + 1 with a point", "spt_mean_flow_time", R"({"p": "9007199254740993.0, 1"})",
       "INVALID_INPUT: p: 9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^53 + 1 with an exponent", "spt_mean_flow_time", R"({"p": "9.007199254740993e15, 1"})",
       "INVALID_INPUT: p: 9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^64 + 1 with an exponent", "spt_mean_flow_time", R"({"p": "1.8446744073709551617e19, 1"})",
       "INVALID_INPUT: p: 18446744073709551617" + past + " (the nearest is 18446744073709551616)."},
      {"2^53 + 1 as a JSON number with a point", "spt_mean_flow_time", R"({"p": [9007199254740993.0, 1]})",
       "INVALID_INPUT: p: 9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^53 + 1 with an exponent in floats", "eoq", R"({"D": 9.007199254740993e15, "S": 1, "H": 1})",
       "INVALID_INPUT: D=9007199254740993" + past + " (the nearest is 9007199254740992)."},
      {"2^53 + 1 over 3 with a point", "eoq", R"({"D": "9007199254740993.0/3", "S": 1, "H": 1})",
       "INVALID_INPUT: D=9007199254740993" + past + " (the nearest is 9007199254740992)."},
      // Eighteen digits that neither of 1e300's writings as a float uses (its
      // shortest decimal 1e300, its 17 digits 1.0000000000000001e300).
      {"a whole number between doubles past 2^53", "eoq", R"({"D": "1.00000000000000001e300", "S": 1, "H": 1})",
       "INVALID_INPUT: D=10000000000000000100000000000000\u2026" + past +
           " (the nearest is 10000000000000000525047602552044\u2026)."},
      // A double that holds the number written is read as it, by its value
      // where the numbers are exact; its shortest decimal names the float.
      {"2^53 + 2 with a point", "spt_mean_flow_time", R"({"p": "9007199254740994.0, 1"})",
       "sequence=[2,1] total_completion_time=9007199254740996.0 mean_flow_time=4503599627370498.0"},
      {"2^64 twice with an exponent in a bin of 2^65", "bin_packing",
       R"({"sizes": ["1.8446744073709551616e19", 1.8446744073709551616e19], "capacity": 3.6893488147419103232e19})",
       "min_bins=1.0 bin_of_item=[1,1] lower_bound=1.0"},
      {"2^64 by its shortest decimal", "spt_mean_flow_time", R"({"p": "1.8446744073709552e19, 1"})",
       "sequence=[2,1] total_completion_time=1.8446744073709552e19 mean_flow_time=9.223372036854776e18"},
      {"1e200 by its 17 digits", "spt_mean_flow_time", R"({"p": [9.9999999999999997e+199, 1]})",
       "sequence=[2,1] total_completion_time=1e200 mean_flow_time=5e199"},
      // One double typed as a whole number and as a float stands for two
      // numbers that no procedure could tell apart.
      {"2^64 typed as a whole number and as a float", "bin_packing",
       R"({"sizes": [18446744073709551616, 1.8446744073709552e19], "capacity": 36893488147419103232})",
       "INVALID_INPUT: 18446744073709552000 (typed as a float) and 18446744073709551616 (typed as a whole number) "
       "are one floating-point number past 2^53 = 9007199254740992: write them alike."},
  };
  for (const auto& c : cases) EXPECT_EQ(answer(c.key, c.inputs), c.expected) << c.what;
}

}  // namespace
}  // namespace tarnek
