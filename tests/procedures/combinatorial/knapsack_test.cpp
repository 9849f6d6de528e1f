// The 0/1 and unbounded knapsacks through the engine: worked examples, the
// tie rules, exact decimals, every refusal, the bound on the 0/1 search's
// states, and the checks against tampered answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;
using combinatorial_test::expect_answers;
using combinatorial_test::json_text;
using combinatorial_test::outcome_of;
using combinatorial_test::repeated;
using combinatorial_test::residual_of;

using Numbers = std::vector<double>;

// A knapsack called directly, with what the engine never delivers.
struct DirectCase {
  // Printed when the case fails, since NaN and infinite inputs say little by themselves.
  const char* what;
  Numbers values, weights;
  double capacity;
  // The text outcome_of gives: "error: " with a message, "failure: " with a kind, or the answer as
  // compact JSON.
  const char* expected;
};

// The powers 1, 2, 4, ... 2^(n-1) as a JSON list.
std::string powers_of_two(int n) {
  // Every subset of distinct powers of two has its own sum, so used as weights they give 2^n
  // different totals. The shift is done in 64 bits, so n must stay below 64.
  std::string out = "[";
  for (int k = 0; k < n; ++k) out += (k ? ", " : "") + std::to_string(1LL << k);
  return out + "]";
}

// There are no spaces after the commas because this text is compared with the engine's printed
// list, unlike the lists above, which go into requests.
std::string one_to(int n) {
  std::string out = "[";
  for (int k = 1; k <= n; ++k) out += (k > 1 ? "," : "") + std::to_string(k);
  return out + "]";
}

// Each tie case has more than one best set. With values and weights 1, 2, 3 and capacity 3, both
// {1,2} and {3} are worth 3 and weigh 3, and the set without item 3 is expected. The lighter-set
// rule is also why an item of value 0 and positive weight is left out, and why all-zero values
// give an empty set. In the decimal case 0.1 + 0.2 must print as 0.3, whereas the sum of the two
// doubles is 0.30000000000000004.
TEST(Knapsack01, AnswersWithTheLighterSetAmongEqualValues) {
  expect_answers(
      "knapsack_01",
      {
          {"the worked example", R"({"values": "60, 100, 120", "weights": "10, 20, 30", "capacity": 50})",
           "max_value=220.0 items_example=[2,3] total_weight=50.0"},
          {"a capacity of 51 changes nothing", R"({"values": "60, 100, 120", "weights": "10, 20, 30", "capacity": 51})",
           "max_value=220.0 items_example=[2,3] total_weight=50.0"},
          {"equal values: the lighter set", R"({"values": [5, 5], "weights": [2, 3], "capacity": 3})",
           "max_value=5.0 items_example=[1] total_weight=2.0"},
          {"equal weight and value: the set without the later item",
           R"({"values": [1, 2, 3], "weights": [1, 2, 3], "capacity": 3})",
           "max_value=3.0 items_example=[1,2] total_weight=3.0"},
          {"two equal items, room for one", R"({"values": [2, 2], "weights": [1, 1], "capacity": 1})",
           "max_value=2.0 items_example=[1] total_weight=1.0"},
          {"decimals add exactly to the capacity", R"({"values": [0.1, 0.2], "weights": [0.3, 0.4], "capacity": 0.7})",
           "max_value=0.3 items_example=[1,2] total_weight=0.7"},
          {"every item too heavy", R"({"values": [5], "weights": [10], "capacity": 3})",
           "max_value=0.0 items_example=[] total_weight=0.0"},
          {"every value 0", R"({"values": [0, 0], "weights": [1, 2], "capacity": 5})",
           "max_value=0.0 items_example=[] total_weight=0.0"},
          {"weight 0 is always taken, value 0 never", R"({"values": [5, 0, 3], "weights": [1, 1, 0], "capacity": 10})",
           "max_value=8.0 items_example=[1,3] total_weight=1.0"},
          {"capacity 0 admits only weight 0", R"({"values": [3, 4, 9], "weights": [0, 0, 1], "capacity": 0})",
           "max_value=7.0 items_example=[1,2] total_weight=0.0"},
          {"-0.0 counts as 0", R"({"values": [-0.0, 2], "weights": [-0.0, 1], "capacity": -0.0})",
           "max_value=0.0 items_example=[] total_weight=0.0"},
          {"a huge capacity takes everything", R"({"values": [1, 2], "weights": [3, 4], "capacity": 1e300})",
           "max_value=3.0 items_example=[1,2] total_weight=7.0"},
          {"values past 2^62 are exact too", R"({"values": [1e20, 1e20, 1], "weights": [1, 1, 1], "capacity": 2})",
           "max_value=2e20 items_example=[1,2] total_weight=2.0"},
          {"tiny weights beside large ones", R"({"values": [1, 1], "weights": [5e-324, 1e300], "capacity": 1e-300})",
           "max_value=1.0 items_example=[1] total_weight=5e-324"},
      });
}

TEST(Knapsack01, Refusals) {
  // Through the engine 41 items stop at its own entry count, with a message that names the field.
  // The procedure's own limit is reached only by the direct calls below.
  const std::string many =
      R"({"values": )" + repeated(41, "1") + R"(, "weights": )" + repeated(41, "1") + R"(, "capacity": 5})";
  expect_answers(
      "knapsack_01",
      {
          {"a negative weight", R"({"values": [1, 2], "weights": [-1, 1], "capacity": 5})",
           "INVALID_INPUT: 0/1 knapsack problem: values, weights and capacity must be >= 0."},
          {"a negative value", R"({"values": [-1, 2], "weights": [1, 1], "capacity": 5})",
           "INVALID_INPUT: 0/1 knapsack problem: values, weights and capacity must be >= 0."},
          {"a negative capacity", R"({"values": [1, 2], "weights": [1, 1], "capacity": -1})",
           "INVALID_INPUT: 0/1 knapsack problem: values, weights and capacity must be >= 0."},
          {"more values than weights", R"({"values": [1, 2, 3], "weights": [1, 1], "capacity": 5})",
           "INVALID_INPUT: 0/1 knapsack problem: give between 1 and 40 items, one weight per value."},
          {"41 items (the engine's count)", many.c_str(), "INVALID_INPUT: values: allows at most 40 entries, got 41."},
      });

  // JSON has no literal for NaN or infinity, so these values are passed to the procedure directly.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // These cases fix the order of the tests. A non-finite capacity is refused first, then negative
  // numbers, then other non-finite ones. Minus infinity is below 0 and so gets the sign message.
  // NaN compares false with everything, so a NaN weight passes the sign test, and beside a value
  // of -1 the sign message is still the one reported.
  const DirectCase cases[] = {
      {"no items", {}, {}, 5.0, "error: give between 1 and 40 items, one weight per value"},
      {"41 items", Numbers(41, 1.0), Numbers(41, 1.0), 5.0, "error: give between 1 and 40 items, one weight per value"},
      {"a NaN capacity", {1.0}, {1.0}, nan, "error: every input must be a finite number"},
      {"an infinite capacity", {1.0}, {1.0}, inf, "error: every input must be a finite number"},
      {"a NaN value", {nan}, {1.0}, 5.0, "error: every number must be finite"},
      {"an infinite weight", {1.0}, {inf}, 5.0, "error: every number must be finite"},
      {"a value is read before a weight", {inf}, {nan}, 5.0, "error: every number must be finite"},
      {"negative infinity fails the sign test", {1.0}, {-inf}, 5.0, "error: values, weights and capacity must be >= 0"},
      {"a NaN weight passes the sign test", {-1.0}, {nan}, 5.0, "error: values, weights and capacity must be >= 0"},
  };
  for (const DirectCase& t : cases)
    EXPECT_EQ(outcome_of(knapsack_01({t.values, t.weights, t.capacity})), t.expected) << t.what;
}

// The search keeps every state its items can reach, so weights whose sums
// all differ make 2^n states: 2^20 are kept and answered, more are refused
// with the limit named, before memory runs short.
TEST(Knapsack01, StateGrowthIsBoundedWithAClearRefusal) {
  // The capacity 1048576 is above the total weight 1048575, so no subset is cut off. With the
  // empty set there are exactly 2^20 = 1048576 states, the most that are kept.
  const std::string twenty =
      R"({"values": )" + powers_of_two(20) + R"(, "weights": )" + powers_of_two(20) + R"(, "capacity": 1048576})";
  const std::string twenty_one =
      R"({"values": )" + powers_of_two(21) + R"(, "weights": )" + powers_of_two(21) + R"(, "capacity": 2097152})";
  // With values past 2^62 the states hold GMP integers, and fewer are kept.
  std::string wide = "[";
  // The exponent is appended to the decimal text, giving 1e300, 2e300, 4e300 and so on. Even the
  // sum, 262143e300, is within double range, so the refusal comes from the state count and not
  // from the size of the result.
  for (int k = 0; k < 18; ++k) wide += (k ? ", " : "") + std::to_string(1LL << k) + "e300";
  const std::string wide_values =
      R"({"values": )" + wide + R"(], "weights": )" + powers_of_two(18) + R"(, "capacity": 262144})";
  // The cases hold bare character pointers. The strings built inside the call live until the full
  // expression ends, so their c_str() pointers stay valid while it runs; moving the cases into a
  // variable would leave them dangling.
  expect_answers(
      "knapsack_01",
      {
          {"2^20 states", twenty.c_str(),
           ("max_value=1048575.0 items_example=" + one_to(20) + " total_weight=1048575.0").c_str()},
          {"2^21 states", twenty_one.c_str(),
           "INVALID_INPUT: 0/1 knapsack problem: the search would keep more than 1048576 (weight, value) states: give "
           "fewer items or a smaller capacity."},
          {"2^18 states of wide values", wide_values.c_str(),
           "INVALID_INPUT: 0/1 knapsack problem: the search would keep more than 131072 (weight, value) states: give "
           "fewer items or a smaller capacity."},
      });
  // The same 2^20 states carried on through further items: three items of
  // weight 1 and value 0 are answered, a fourth would carry the states past
  // 4 * 2^20 in all and is refused; items heavier than the capacity join no
  // state and cost nothing.
  const auto carried = [](int extra, const char* weight) {
    std::string values = powers_of_two(20), weights = powers_of_two(20);
    // The closing bracket is dropped from both lists so that entries can be appended; the request
    // text below puts it back.
    values.pop_back();
    weights.pop_back();
    for (int k = 0; k < extra; ++k) {
      values += ", 0";
      weights += std::string(", ") + weight;
    }
    return R"({"values": )" + values + R"(], "weights": )" + weights + R"(], "capacity": 1048576})";
  };
  // The extra items are worth nothing and only add weight, so wherever the search finishes the
  // answer is that of the twenty powers alone.
  const std::string all_twenty = "max_value=1048575.0 items_example=" + one_to(20) + " total_weight=1048575.0";
  // The states present before each of the twenty powers add up to 1 + 2 + ... + 2^19 = 1048575.
  // Three further items, each meeting 2^20 states, bring that to 4194303, one below the limit
  // named in the refusal; a fourth goes past it. The items of weight 2097152 exceed the capacity
  // of 1048576, so even twenty of them are answered.
  expect_answers("knapsack_01",
                 {
                     {"three more items", carried(3, "1").c_str(), all_twenty.c_str()},
                     {"four more items", carried(4, "1").c_str(),
                      "INVALID_INPUT: 0/1 knapsack problem: the search would carry more than 4194304 (weight, value) "
                      "states through its items: give fewer items or a smaller capacity."},
                     {"twenty items too heavy to take", carried(20, "2097152").c_str(), all_twenty.c_str()},
                 });
  // Forty items of one weight keep 41 states.
  const std::string forty =
      R"({"values": )" + repeated(40, "1e300") + R"(, "weights": )" + repeated(40, "2.5") + R"(, "capacity": 50})";
  // The capacity 50 has room for 50 / 2.5 = 20 items. All sets of twenty tie in value and weight,
  // and the rule that leaves out later items picks the first twenty.
  EXPECT_EQ(answer("knapsack_01", forty), "max_value=2e301 items_example=" + one_to(20) + " total_weight=50.0");
}

// Each input is finite and both items fit, but the exact sum 2e308 is above the largest double,
// about 1.8e308. The result is refused instead of being returned as infinity.
TEST(Knapsack01, ResultsPastTheFloatRangeAreRefused) {
  expect_answers(
      "knapsack_01",
      {
          {"two values near the largest double", R"({"values": [1e308, 1e308], "weights": [1, 1], "capacity": 2})",
           "INVALID_INPUT: 0/1 knapsack problem: the results lie beyond the range of floating-point numbers."},
      });
}

TEST(Knapsack01Check, RejectsTamperedAnswers) {
  const Numbers values = {60, 100, 120}, weights = {10, 20, 30};
  // The best choice is items 2 and 3, worth 220 at weight 50. Items are numbered from 1, so 0 and
  // 4 are both out of range here.
  const KnapsackIn in{values, weights, 50.0};
  struct Case {
    const char* what;
    std::vector<std::int64_t> items;
    double max_value;
    double expected;
  };
  // A broken rule scores 1; otherwise the residual is a relative gap in value. Items 1 and 2 are
  // worth 160, so they score (220 - 160) / 220 whether 160 or 220 is claimed: the first claim
  // falls short of the optimum, the second does not match its own items. The right set claimed at
  // 221 scores 1/221.
  const Case cases[] = {
      {"the procedure's answer", {2, 3}, 220.0, 0.0},
      {"an item twice", {3, 3}, 240.0, 1.0},
      {"item 0", {0, 3}, 220.0, 1.0},
      {"item 4 of 3", {2, 4}, 220.0, 1.0},
      {"over the capacity", {1, 2, 3}, 280.0, 1.0},
      {"a worse set at its own value", {1, 2}, 160.0, 60.0 / 220.0},
      {"a worse set claimed optimal", {1, 2}, 220.0, 60.0 / 220.0},
      {"the right set with a wrong value", {2, 3}, 221.0, 1.0 / 221.0},
  };
  // The claimed weight is 50 in every case, although items 1 and 2 weigh 30, so the expected
  // numbers for that set come from the value alone.
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_knapsack_01(in, {t.max_value, t.items, 50.0})), t.expected, 1e-15) << t.what;
}

// Weights whose decimals fill the capacity exactly are within it, whatever
// their float sum: above a large capacity by more than 1e-9 of it, or above
// a subnormal one (2.1e-322 twice is 4.2e-322 exactly, while the floats' sum
// is a unit above the capacity's float). The check sums the procedure's
// exact numbers; the float sums withheld the second.
TEST(Knapsack01Check, WeightsThatFillTheCapacityExactlyAreWithinIt) {
  // The four weights add up to exactly 100000000.00 as decimals. In the subnormal case, counted in
  // the smallest double's units, 2.1e-322 is stored as 43 and 4.2e-322 as 85, so the float sum of
  // 86 is one unit over although the decimals are equal.
  expect_answers(
      "knapsack_01",
      {
          {"a float sum just above a large capacity",
           R"({"values": [1, 1, 1, 1], "weights": [36782313.84, 35783419.09, 26254314.26, 1179952.81], "capacity": 1e8})",
           "max_value=4.0 items_example=[1,2,3,4] total_weight=100000000.0"},
          {"a float sum just above a subnormal capacity",
           R"({"values": [1, 1], "weights": [2.1e-322, 2.1e-322], "capacity": 4.2e-322})",
           "max_value=2.0 items_example=[1,2] total_weight=4.2e-322"},
      });
  // Sets over the capacity, at ordinary, tiny and subnormal sizes: an
  // overweight set of the optimal value is no answer.
  struct Case {
    const char* what;
    Numbers values, weights;
    double capacity;
    std::vector<std::int64_t> items;
    double max_value;
  };
  // Both items together exceed the capacity in each case, by a fifth in the first three. Where the
  // second item is worth 0, the claimed value is the true optimum, so the weight alone can expose
  // the answer. An absolute tolerance such as 1e-9 would let the tiny cases through: 1.2e-12
  // differs from 1e-12 by far less than that.
  const Case over[] = {
      {"capacity 1", {1, 1}, {0.6, 0.6}, 1.0, {1, 2}, 2.0},
      {"capacity 1e-300", {1, 0}, {0.6e-300, 0.6e-300}, 1e-300, {1, 2}, 1.0},
      {"capacity 1e-12", {1, 0}, {0.6e-12, 0.6e-12}, 1e-12, {1, 2}, 1.0},
      {"subnormal capacity", {1, 1}, {2.2e-322, 2.1e-322}, 4.2e-322, {1, 2}, 2.0},
  };
  for (const Case& t : over)
    EXPECT_EQ(residual_of(check_knapsack_01({t.values, t.weights, t.capacity}, {t.max_value, t.items, 0.0})), 1.0)
        << t.what;
  // Decimals that fill a tiny capacity exactly still pass.
  expect_answers("knapsack_01",
                 {
                     {"a float sum at a tiny capacity",
                      R"({"values": [1, 1, 1], "weights": [1e-301, 2e-301, 3e-301], "capacity": 6e-301})",
                      "max_value=3.0 items_example=[1,2,3] total_weight=6e-301"},
                 });
}

// ---------------------------------------------------------------------------
// Unbounded

TEST(KnapsackUnbounded, AnswersWithTheLowestTypeFirst) {
  // Copies are listed by type, as floats. With values and weights 2, 1 and capacity 4, the choices
  // [2,0], [1,2] and [0,4] are all worth 4, and the one with most copies of the first type is
  // expected. Capacity may be left over: a weight of 2 goes into 3 once, and a weight of 7 into
  // 100000 only 14285 times. A type too heavy to fit gets 0 copies, however large its value or
  // weight.
  expect_answers(
      "knapsack_unbounded",
      {
          {"the worked example", R"({"values": "10, 40, 50, 70", "weights": "1, 3, 4, 5", "capacity": 8})",
           "max_value=110.0 copies_example=[0.0,1.0,0.0,1.0]"},
          {"the value carried over beats a type", R"({"values": [1, 2], "weights": [1, 2], "capacity": 4})",
           "max_value=4.0 copies_example=[4.0,0.0]"},
          {"the lower type first", R"({"values": [2, 1], "weights": [2, 1], "capacity": 4})",
           "max_value=4.0 copies_example=[2.0,0.0]"},
          {"equal types", R"({"values": [3, 3], "weights": [1, 1], "capacity": 2})",
           "max_value=6.0 copies_example=[2.0,0.0]"},
          {"capacity left over", R"({"values": [4], "weights": [2], "capacity": 3})",
           "max_value=4.0 copies_example=[1.0]"},
          {"capacity 0", R"({"values": [1, 2], "weights": [1, 2], "capacity": 0})",
           "max_value=0.0 copies_example=[0.0,0.0]"},
          {"values all 0", R"({"values": [0, 0], "weights": [1, 2], "capacity": 5})",
           "max_value=0.0 copies_example=[0.0,0.0]"},
          {"a type heavier than the capacity", R"({"values": [5, 1e9], "weights": [2, 200000], "capacity": 10})",
           "max_value=25.0 copies_example=[5.0,0.0]"},
          {"exact values", R"({"values": [0.1, 0.25], "weights": [1, 2], "capacity": 3})",
           "max_value=0.35 copies_example=[1.0,1.0]"},
          {"a weight of 3.0 is the int 3", R"({"values": [7], "weights": [3.0], "capacity": 9})",
           "max_value=21.0 copies_example=[3.0]"},
          {"a whole weight far above the capacity", R"({"values": [1, 9], "weights": [1, 1e300], "capacity": 3})",
           "max_value=3.0 copies_example=[3.0,0.0]"},
          {"capacity 100000", R"({"values": [1], "weights": [7], "capacity": 100000})",
           "max_value=14285.0 copies_example=[14285.0]"},
          {"large values in GMP integers", R"({"values": [1e300, 3e300], "weights": [1, 2], "capacity": 100000})",
           "max_value=1.5e305 copies_example=[0.0,50000.0]"},
          {"past the float range", R"({"values": [1e308], "weights": [1], "capacity": 2})",
           "INVALID_INPUT: Unbounded knapsack problem: the results lie beyond the range of floating-point numbers."},
      });
}

// Values times 10^300 run the programme on long integers; they must choose
// as the same values in machine words do. Whole values and weights make
// many ties, values of 15 digits that differ only in the last many near
// ties, which long integers tell apart only below their leading limb.
TEST(KnapsackUnbounded, LongValuesChooseAsMachineWordsDo) {
  // The fixed seed repeats the same instances on one platform; the failing request is printed
  // because another library may draw different ones.
  std::mt19937 gen(39);
  // Both ends are included, so pick(0, 1) is a coin toss.
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int k = 0; k < 60; ++k) {
    const int n = pick(1, 8);
    std::string values = "[", scaled = "[", weights = "[";
    for (int i = 0; i < n; ++i) {
      std::string v = std::to_string(pick(1, 9));
      // About half the values get thirteen zeros and a last digit, for example 3.00000000000007,
      // so two types can differ only in the fourteenth decimal.
      if (pick(0, 1)) v += ".0000000000000" + std::to_string(pick(0, 9));
      const std::string sep = i ? ", " : "";
      values += sep + v;
      // Scaling by adding an exponent to the text keeps the decimal exact; multiplying doubles by
      // 1e300 could round and so change which choice is best.
      scaled += sep + v + "e300";
      weights += sep + std::to_string(pick(1, 9));
    }
    // Both requests share this tail, so they differ in the values' scale and in nothing else.
    const std::string rest = R"(], "weights": )" + weights + R"(], "capacity": )" + std::to_string(pick(0, 300)) + "}";
    const Answer plain = capability_test::ask("knapsack_unbounded", R"({"values": )" + values + rest);
    const Answer wide = capability_test::ask("knapsack_unbounded", R"({"values": )" + scaled + rest);
    ASSERT_EQ(plain.outcome, Outcome::Solved) << values << rest;
    ASSERT_EQ(wide.outcome, Outcome::Solved) << scaled << rest;
    // Only the copies are compared, since the best values differ by the factor 10^300. Ties have
    // to be broken alike too, or the lists would differ at equal value.
    EXPECT_EQ(json_text(wide, "copies_example"), json_text(plain, "copies_example")) << scaled << rest;
  }
}

TEST(KnapsackUnbounded, Refusals) {
  // The full stop is left off because a refused capacity adds its quotation before it, while a
  // refused weight ends the sentence at once.
  const std::string stem =
      "INVALID_INPUT: Unbounded knapsack problem: weights must be positive whole numbers and the capacity a whole "
      "number up to 100000";
  const std::string whole = stem + ".";
  // A capacity refused is quoted as typed.
  const std::string capacities[] = {stem + " (capacity is 8.5).", stem + " (capacity is -1).",
                                    stem + " (capacity is 100001).", stem + " (capacity is 100,001)."};
  expect_answers(
      "knapsack_unbounded",
      {
          {"weight 0", R"({"values": [1], "weights": [0], "capacity": 5})", whole.c_str()},
          {"weight -1", R"({"values": [1], "weights": [-1], "capacity": 5})", whole.c_str()},
          {"weight 2.5", R"({"values": [1], "weights": [2.5], "capacity": 5})", whole.c_str()},
          {"capacity 8.5", R"({"values": [1], "weights": [1], "capacity": 8.5})", capacities[0].c_str()},
          {"capacity -1", R"({"values": [1], "weights": [1], "capacity": -1})", capacities[1].c_str()},
          {"capacity 100001", R"({"values": [1], "weights": [1], "capacity": 100001})", capacities[2].c_str()},
          {"capacity 100,001", R"({"values": [1], "weights": [1], "capacity": "100,001"})", capacities[3].c_str()},
          {"value -1", R"({"values": [-1], "weights": [1], "capacity": 5})",
           "INVALID_INPUT: Unbounded knapsack problem: values must be >= 0."},
          {"four values, three weights", R"({"values": [1, 2, 3, 4], "weights": [1, 2, 3], "capacity": 5})",
           "INVALID_INPUT: Unbounded knapsack problem: give between 1 and 40 item types, one weight per "
           "value."},
      });
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The conversion to whole numbers shows in these outcomes: NaN gives an error of its own, and an
  // infinite capacity ends as a failure of kind Overflow, not as an error with a message. A weight
  // of minus infinity gets the ordinary range message instead. A value of -0.0 is accepted and the
  // best value is printed as 0.0, without the sign.
  const DirectCase cases[] = {
      {"no types", {}, {}, 5.0, "error: give between 1 and 40 item types, one weight per value"},
      {"41 types", Numbers(41, 1.0), Numbers(41, 1.0), 5.0,
       "error: give between 1 and 40 item types, one weight per value"},
      {"a NaN weight", {1.0}, {nan}, 5.0, "error: cannot convert float NaN to integer"},
      {"a NaN capacity", {1.0}, {1.0}, nan, "error: cannot convert float NaN to integer"},
      {"an infinite capacity", {1.0}, {1.0}, inf, "failure: Overflow"},
      {"a weight of -inf",
       {1.0},
       {-inf},
       5.0,
       "error: weights must be positive whole numbers and the capacity a whole number up to 100000"},
      {"a NaN value", {nan}, {1.0}, 5.0, "error: every number must be finite"},
      {"a value of -0.0", {-0.0}, {1.0}, 2.0, R"({"max_value":0.0,"copies_example":[0.0]})"},
  };
  for (const DirectCase& t : cases)
    EXPECT_EQ(outcome_of(knapsack_unbounded({t.values, t.weights, t.capacity})), t.expected) << t.what;
}

TEST(KnapsackUnboundedCheck, RejectsTamperedAnswers) {
  const Numbers values = {10, 40, 50, 70}, weights = {1, 3, 4, 5};
  // The best choice is one copy each of the second and fourth types: weight 3 + 5 = 8 and value 40
  // + 70 = 110.
  const KnapsackIn in{values, weights, 8.0};
  struct Case {
    const char* what;
    Numbers copies;
    double max_value;
    double expected;
  };
  // The negative case is built so that its totals look right: -10 + 50 + 70 = 110 at weight -1 + 4
  // + 5 = 8, which leaves only the sign to reject it. The fractional case likewise matches its
  // claim, 20 + 50 = 70. A list needs exactly one count per type. One copy of the first type is
  // worth 10, so claiming 110 for it scores 100/110.
  const Case cases[] = {
      {"the procedure's answer", {0.0, 1.0, 0.0, 1.0}, 110.0, 0.0},
      {"a worse choice claimed optimal", {1.0, 0.0, 0.0, 0.0}, 110.0, 100.0 / 110.0},
      {"over the capacity", {0.0, 0.0, 0.0, 2.0}, 140.0, 1.0},
      {"a negative count", {-1.0, 0.0, 1.0, 1.0}, 110.0, 1.0},
      {"a fractional count", {0.0, 0.5, 1.0, 0.0}, 70.0, 1.0},
      {"a count too many", {0.0, 1.0, 0.0, 1.0, 1.0}, 110.0, 1.0},
      {"a count too few", {0.0, 1.0}, 110.0, 1.0},
      {"the right choice, a wrong value", {0.0, 1.0, 0.0, 1.0}, 111.0, 1.0 / 111.0},
  };
  // The tolerance of 1e-15 allows for rounding in the division and is far below the smallest
  // expected gap, 1/111.
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_knapsack_unbounded(in, {t.max_value, t.copies})), t.expected, 1e-15) << t.what;
}

}  // namespace
}  // namespace tarnek
