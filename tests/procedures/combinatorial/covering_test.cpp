// Set cover and facility location through the engine: worked examples, the
// smallest-mask tie rule, exact decimals, refusals, and the checks against
// tampered choices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "procedures/combinatorial/capabilities.h"
#include "procedures/combinatorial/combinatorial_fixture.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;
using combinatorial_test::expect_answers;
using combinatorial_test::outcome_of;
using combinatorial_test::residual_of;

using Numbers = std::vector<double>;
using Numbered = std::vector<std::int64_t>;

// Set i is bit i - 1 of a mask, and among covers of equal cost the smallest mask wins. In the case
// of two sets and their union, {1,2} is mask 3 and {3} is mask 4, both at cost 2, so the answer is
// [1,2]. The same rule keeps out an empty set that costs 0: {1} and {1,2} both cost 5, and mask 1
// is below mask 3.
TEST(SetCover, AnswersTheFirstCheapestCoverInMaskOrder) {
  // The decimal tie needs exact sums: as floats 0.1 + 0.2 is 0.30000000000000004, above 0.3, and
  // set 3 alone would win. The tiny costs add up to two of the smallest subnormals, 1e-323. Two
  // costs of 1e308 make 2e308, above the largest double, so a refusal is expected and not an
  // infinity. A cost of -0.0 passes as 0.
  expect_answers(
      "set_cover",
      {
          {"the worked example", R"({"sets": "1 1 0 0; 0 1 1 0; 0 0 1 1; 1 0 0 1", "costs": "3, 2, 3, 2"})",
           "min_cost=4.0 sets_example=[2,4]"},
          {"three equal sets", R"({"sets": [[1], [1], [1]], "costs": [5, 5, 5]})", "min_cost=5.0 sets_example=[1]"},
          {"two sets before their union at equal cost", R"({"sets": [[1, 0], [0, 1], [1, 1]], "costs": [1, 1, 2]})",
           "min_cost=2.0 sets_example=[1,2]"},
          {"decimals that tie exactly", R"({"sets": [[1, 0], [0, 1], [1, 1]], "costs": [0.1, 0.2, 0.3]})",
           "min_cost=0.3 sets_example=[1,2]"},
          {"all costs 0", R"({"sets": [[1, 0], [0, 1], [1, 1]], "costs": [0, 0, 0]})",
           "min_cost=0.0 sets_example=[1,2]"},
          {"an empty set is never chosen", R"({"sets": [[1, 1], [0, 0], [1, 1]], "costs": [5, 0, 5]})",
           "min_cost=5.0 sets_example=[1]"},
          {"entries 1.0 and 0.0", R"({"sets": [[1.0, 0.0], [0.0, 1.0]], "costs": [-0.0, 2]})",
           "min_cost=2.0 sets_example=[1,2]"},
          {"costs far apart", R"({"sets": [[1, 1], [1, 0], [0, 1]], "costs": [1e300, 5e-324, 5e-324]})",
           "min_cost=1e-323 sets_example=[2,3]"},
          {"a cost past the float range", R"({"sets": [[1, 0], [0, 1]], "costs": [1e308, 1e308]})",
           "INVALID_INPUT: Minimum-cost set cover: the results lie beyond the range of floating-point numbers."},
      });
}

// Eighteen is the largest number of sets the procedure accepts, so the first request searches at
// full size, up to 2^18 masks.
TEST(SetCover, EighteenSetsOfManyElements) {
  // Set i holds elements i and i + 1 of 19 (a path), cost 1 each: ten sets
  // are needed, and of the covers by ten the one of smallest mask takes
  // sets 1 and 2 and then every other set.
  std::string sets = "[";
  // Ten sets fill 20 places for 19 elements, so exactly one element is covered twice. Sets 1 and
  // 18 are forced, since each alone holds an end of the path. Placing the double cover at element
  // 2 keeps the other sets as low as they can be, which gives 1, 2, 4, 6 and so on up to 18.
  for (int i = 0; i < 18; ++i) {
    sets += i ? ", [" : "[";
    for (int j = 0; j < 19; ++j) sets += std::string(j ? ", " : "") + (j == i || j == i + 1 ? "1" : "0");
    sets += "]";
  }
  sets += "]";
  EXPECT_EQ(answer("set_cover", R"({"sets": )" + sets + R"(, "costs": )" + combinatorial_test::repeated(18, "1") + "}"),
            "min_cost=10.0 sets_example=[1,2,4,6,8,10,12,14,16,18]");
  // 200 elements, beyond the bits of a machine word: set i holds the
  // elements j with j % 4 == i.
  std::string wide = "[";
  // The four sets split the 200 elements into disjoint groups of 50, so every set is needed and
  // the cost must be 1 + 2 + 3 + 4 = 10. Elements dropped past a word's width would not alter this
  // answer if each set still held one element of its own among those kept.
  for (int i = 0; i < 4; ++i) {
    wide += i ? ", [" : "[";
    for (int j = 0; j < 200; ++j) wide += std::string(j ? ", " : "") + (j % 4 == i ? "1" : "0");
    wide += "]";
  }
  wide += "]";
  EXPECT_EQ(answer("set_cover", R"({"sets": )" + wide + R"(, "costs": [1, 2, 3, 4]})"),
            "min_cost=10.0 sets_example=[1,2,3,4]");
}

// Through the engine a refusal carries the outcome word and the capability's title; the same
// refusal from a direct call, further down, reads "error: " and the bare message.
TEST(SetCover, Refusals) {
  // The text built for 19 rows is a temporary, and its c_str() stays valid only because the
  // temporary lives until this whole call ends. Moving the table into a variable of its own would
  // leave that pointer dangling.
  expect_answers("set_cover",
                 {
                     {"an element in no set", R"({"sets": [[1, 0, 0], [0, 1, 0]], "costs": [1, 1]})",
                      "INVALID_INPUT: Minimum-cost set cover: some element is in no set: no cover exists."},
                     {"an entry 2", R"({"sets": [[1, 2], [0, 1]], "costs": [1, 1]})",
                      "INVALID_INPUT: Minimum-cost set cover: the incidence matrix must contain only 0 and 1."},
                     {"an entry 0.5", R"({"sets": [[1, 0.5], [0, 1]], "costs": [1, 1]})",
                      "INVALID_INPUT: Minimum-cost set cover: the incidence matrix must contain only 0 and 1."},
                     {"a cost -1", R"({"sets": [[1, 0], [0, 1]], "costs": [-1, 1]})",
                      "INVALID_INPUT: Minimum-cost set cover: costs must be >= 0."},
                     {"4 rows, 3 costs", R"({"sets": [[1], [1], [1], [1]], "costs": [1, 1, 1]})",
                      "INVALID_INPUT: Minimum-cost set cover: give between 1 and 18 sets, one cost each."},
                     {"19 rows, 18 costs",
                      (R"({"sets": )" + combinatorial_test::repeated(19, "[1]") + R"(, "costs": )" +
                       combinatorial_test::repeated(18, "1") + "}")
                          .c_str(),
                      "INVALID_INPUT: Minimum-cost set cover: give between 1 and 18 sets, one cost each."},
                 });
  // JSON has no way to write NaN, so this input can only reach the procedure through a direct
  // call.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    InputMatrix sets;
    Numbers costs;
    const char* expected;
  };
  // The last case breaks two rules at once, an entry 3 and a cost -1; the message expected shows
  // which test comes first.
  const Case cases[] = {
      {"a NaN cost", {{1.0}}, {nan}, "error: every number must be finite"},
      {"no sets", {}, {}, "error: give between 1 and 18 sets, one cost each"},
      {"the entries are all tested before the costs",
       {{3.0}},
       {-1.0},
       "error: the incidence matrix must contain only 0 and 1"},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome_of(set_cover({t.sets, t.costs})), t.expected) << t.what;
}

// A list that is no valid cover gives residual 1. A valid but costlier one gives its excess over
// the optimum relative to its own cost: {1,3} costs 3 + 3 = 6 against 4, so (6 - 4) / 6, even when
// the claimed cost is the optimal 4.
TEST(SetCoverCheck, RejectsTamperedChoices) {
  const InputMatrix sets = {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  const Numbers costs = {3, 2, 3, 2};
  struct Case {
    const char* what;
    Numbered chosen;
    double min_cost;
    double expected;
  };
  // Set numbers start at 1, so 0 becomes index -1. Read from the end, that would be set 4, and
  // {2,0} would pass as the optimal {2,4}; the check must refuse it instead.
  const Case cases[] = {
      {"the procedure's answer", {2, 4}, 4.0, 0.0},
      {"a costlier cover at its own cost", {1, 3}, 6.0, 2.0 / 6.0},
      {"a costlier cover claimed optimal", {1, 3}, 4.0, 2.0 / 6.0},
      {"an element uncovered", {2}, 2.0, 1.0},
      {"a set twice", {2, 4, 4}, 4.0, 1.0},
      {"set 0, read from the end", {2, 0}, 4.0, 1.0},
      {"a set that does not exist", {2, 4, 5}, 4.0, 1.0},
  };
  // The tolerance allows for rounding in quotients such as 2/6. A check that fails outright gives
  // NaN through residual_of, and EXPECT_NEAR does not accept NaN.
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_set_cover({sets, costs}, {t.min_cost, t.chosen})), t.expected, 1e-15) << t.what;
}

TEST(SetCoverCheck, TheAnswerPassesItsCheck) {
  // Through the engine a procedure's answer passes, its sets named from 1.
  EXPECT_EQ(answer("set_cover", R"({"sets": [[1, 0], [0, 1]], "costs": [1, 2]})"), "min_cost=3.0 sets_example=[1,2]");
}

// ---------------------------------------------------------------------------
// Facility location

TEST(FacilityLocation, AnswersTheFirstCheapestOpeningInMaskOrder) {
  // An opening costs its fixed costs plus, for each customer, the cheapest service among the open
  // facilities. In the worked example facility 2 alone costs 15 + 7 + 2 + 4 + 3 = 31, against 36
  // for facility 1 and 33 for facility 3. Some facility must open even when every service is free,
  // and a tie goes to the smaller mask, as for set cover.
  expect_answers(
      "facility_location",
      {
          {"the worked example", R"({"fixed": "10, 15, 12", "cost": "3 8 6 9; 7 2 4 3; 5 6 2 8"})",
           "min_cost=31.0 open_example=[2]"},
          {"one facility opens", R"({"fixed": [5], "cost": [[1, 2, 3]]})", "min_cost=11.0 open_example=[1]"},
          {"one always opens, however dear", R"({"fixed": [1e9, 2e9], "cost": [[0], [0]]})",
           "min_cost=1000000000.0 open_example=[1]"},
          {"equal totals: the smaller mask", R"({"fixed": [5, 5], "cost": [[1], [1]]})",
           "min_cost=6.0 open_example=[1]"},
          {"decimals that tie exactly", R"({"fixed": [0.1, 0.3], "cost": [[0.2], [0]]})",
           "min_cost=0.3 open_example=[1]"},
          {"a negative fixed cost", R"({"fixed": [100, -50], "cost": [[1, 2], [3, 4]]})",
           "min_cost=-43.0 open_example=[2]"},
          {"both open when each serves one customer", R"({"fixed": [1e6, 1e6], "cost": [[1, 1e9], [1e9, 1]]})",
           "min_cost=2000002.0 open_example=[1,2]"},
          // 1e17 + 0.5 - 1e17 is 0.5 exactly; in floats it would be 0.
          {"costs of both signs that cancel", R"({"fixed": [1e17, 5], "cost": [[0.5, -1e17], [3, 3]]})",
           "min_cost=0.5 open_example=[1]"},
          {"a total past the float range", R"({"fixed": [1e308], "cost": [[1e308]]})",
           "INVALID_INPUT: Uncapacitated facility location: the results lie beyond the range of floating-point "
           "numbers."},
      });
}

// The cheapest opening of 15 facilities and many customers, against a plain
// enumeration written here: customer j is served at cost |i - j % 15| + 1 by
// facility i, and facility i opens at 40 + i.
TEST(FacilityLocation, FifteenFacilitiesAndManyCustomers) {
  // Fifteen is the most facilities the procedure accepts. With 120 customers, each value of j % 15
  // occurs eight times.
  const int n = 15, m = 120;
  std::string fixed = "[", cost = "[";
  std::vector<std::vector<int>> c(n, std::vector<int>(m));
  for (int i = 0; i < n; ++i) {
    fixed += (i ? ", " : "") + std::to_string(40 + i);
    cost += i ? ", [" : "[";
    for (int j = 0; j < m; ++j) {
      c[i][j] = std::abs(i - j % 15) + 1;
      cost += (j ? ", " : "") + std::to_string(c[i][j]);
    }
    cost += "]";
  }
  fixed += "]";
  cost += "]";
  // All costs are small integers, so this enumeration is exact without the procedure's arithmetic.
  // Totals are positive, which lets -1 mean that no opening has been tried yet.
  long best = -1;
  int best_mask = 0;
  // The loop starts at 1 because the empty mask serves nobody.
  for (int S = 1; S < (1 << n); ++S) {
    long total = 0;
    for (int i = 0; i < n; ++i)
      if (S >> i & 1) total += 40 + i;
    for (int j = 0; j < m; ++j) {
      // A starting value above every service cost, which is at most 15; since S is not 0, some
      // open facility replaces it.
      int cheapest = 1 << 30;
      for (int i = 0; i < n; ++i)
        if (S >> i & 1) cheapest = std::min(cheapest, c[i][j]);
      total += cheapest;
    }
    // The strict comparison keeps the first mask to reach the minimum, hence the smallest,
    // matching the tie rule expected of the procedure.
    if (best < 0 || total < best) {
      best = total;
      best_mask = S;
    }
  }
  // Bit i is printed as facility i + 1, with commas and no blanks, to match the JSON text of the
  // answer. The size test sees the opening bracket alone as length 1, so the first number gets no
  // comma.
  std::string open = "[";
  for (int i = 0; i < n; ++i)
    if (best_mask >> i & 1) open += (open.size() > 1 ? "," : "") + std::to_string(i + 1);
  open += "]";
  // The cost is a float output, hence the added ".0", while the facility numbers are integers.
  EXPECT_EQ(answer("facility_location", R"({"fixed": )" + fixed + R"(, "cost": )" + cost + "}"),
            "min_cost=" + std::to_string(best) + ".0 open_example=" + open);
}

TEST(FacilityLocation, Refusals) {
  expect_answers("facility_location",
                 {
                     {"3 fixed costs, 2 rows", R"({"fixed": [1, 2, 3], "cost": [[1], [2]]})",
                      "INVALID_INPUT: Uncapacitated facility location: give between 1 and 15 facilities: one fixed "
                      "cost and one row of service costs each."},
                 });
  const double inf = std::numeric_limits<double>::infinity();
  const char* count = "error: give between 1 and 15 facilities: one fixed cost and one row of service costs each";
  struct Case {
    const char* what;
    Numbers fixed;
    InputMatrix cost;
    const char* expected;
  };
  // Parentheses matter in Numbers(15, 1.0): it makes fifteen entries, whereas braces would make a
  // list of the two numbers 15 and 1. Here 15 fixed costs are within the limit, and the sixteenth
  // row is what gets refused.
  const Case cases[] = {
      {"an infinite service cost", {1.0}, {{inf}}, "error: every number must be finite"},
      {"no facilities", {}, {}, count},
      {"15 fixed costs, 16 rows", Numbers(15, 1.0), InputMatrix(16, {1.0}), count},
  };
  for (const Case& t : cases) EXPECT_EQ(outcome_of(facility_location({t.fixed, t.cost})), t.expected) << t.what;
}

TEST(FacilityLocationCheck, RejectsTamperedOpenings) {
  const Numbers fixed = {10, 15, 12};
  const InputMatrix cost = {{3, 8, 6, 9}, {7, 2, 4, 3}, {5, 6, 2, 8}};
  struct Case {
    const char* what;
    Numbered opened;
    double min_cost;
    double expected;
  };
  // Facility 1 alone costs 10 + 3 + 8 + 6 + 9 = 36 against the optimum 31, hence 5/36 whichever
  // cost is claimed. An empty, repeated or out-of-range opening gives 1, and facility 0 must not
  // be taken for the last one.
  const Case cases[] = {
      {"the procedure's answer", {2}, 31.0, 0.0},
      {"a costlier opening at its own cost", {1}, 36.0, 5.0 / 36.0},
      {"a costlier opening claimed optimal", {1}, 31.0, 5.0 / 36.0},
      {"nothing open", {}, 0.0, 1.0},
      {"a facility twice", {2, 2}, 31.0, 1.0},
      {"a facility that does not exist", {4}, 31.0, 1.0},
      {"facility 0, read from the end", {0}, 31.0, 1.0},
  };
  for (const Case& t : cases)
    EXPECT_NEAR(residual_of(check_facility_location({fixed, cost}, {t.min_cost, t.opened})), t.expected, 1e-15)
        << t.what;
}

}  // namespace
}  // namespace tarnek
