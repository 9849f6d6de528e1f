// The rewrites of the metamorphic test on sentences written for them: each
// variant is plain English with the meaning it claims, and a rewrite leaves
// alone what it must not touch (names, lists, values after "=", edge
// weights). A rewrite that wrote wrong English would make the metamorphic
// test judge the reader on questions no user types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/question_rewrites.h"

namespace tarnek::test_support {
namespace {

using Variants = std::vector<std::string>;

struct Case {
  const char* rewrite;
  const char* text;
  Variants expected;  // every variant, in order; none where the rewrite does not apply
};

Variants apply(const Case& c) {
  const std::string r = c.rewrite;
  if (r == "numbers") return numbers_in_words(c.text);
  if (r == "lists") return named_lists_swapped(c.text);
  if (r == "unrelated") return unrelated_number_added(c.text);
  if (r == "edges") return edges_in_words(c.text);
  if (r == "currency") return separators_and_currency(c.text);
  if (r == "label") return label_after_value(c.text);
  if (r == "kind") return graph_kind_swapped(c.text, false);
  if (r == "kind of undirected") return graph_kind_swapped(c.text, true);
  if (r == "amount") return second_amount_added(c.text);
  if (r == "speeds") return machines_of_different_speeds(c.text);
  if (r == "count") return count_off_by_one(c.text);
  ADD_FAILURE() << "no rewrite " << r;
  return {};
}

class Rewrite : public testing::TestWithParam<Case> {};

TEST_P(Rewrite, GivesExactlyTheseVariants) {
  const Case& c = GetParam();
  EXPECT_EQ(apply(c), c.expected) << c.rewrite << ": " << c.text;
}

const auto kName = [](const auto& info) { return "Case" + std::to_string(info.index); };

// clang-format off
INSTANTIATE_TEST_SUITE_P(NumbersInWords, Rewrite, testing::Values(
    Case{"numbers", "A clerk serves 12 customers an hour.",
         {"A clerk serves a dozen customers an hour.", "A clerk serves twelve customers an hour."}},
    Case{"numbers", "Loads of 4.5 tonnes leave the yard.", {"Loads of four and a half tonnes leave the yard."}},
    Case{"numbers", "Keep stock for 95% of the weeks.", {"Keep stock for ninety-five per cent of the weeks."}},
    Case{"numbers", "It fills 0.5 per hour, at 80 % of the time.",
         {"It fills a half per hour, at 80 % of the time.", "It fills 0.5 per hour, at eighty per cent of the time."}},
    Case{"numbers", "Each fixes 0.5 looms a day.", {}},
    Case{"numbers", "We cover 90 percent of the calls.", {"We cover ninety per cent of the calls."}},
    Case{"numbers", "40 boxes fit on one pallet.", {"Forty boxes fit on one pallet."}},
    Case{"numbers", "The mill grinds 1100 sacks.",
         {"The mill grinds 1.1 thousand sacks.", "The mill grinds one thousand one hundred sacks."}},
    Case{"numbers", "It takes 1100 bags.", {"It takes eleven hundred bags.", "It takes one thousand one hundred bags."}},
    // Names, years, dates, values after "=" or a sign, bracketed and listed
    // numbers, edge weights, sides of a size and units as symbols stay.
    Case{"numbers", "Drive up the A1 past M/M/1 signs in 2024 since 3 May.", {}},
    Case{"numbers", "Set D = 40 and S: 7 with $50, [3, 5] and 2, 4 and 6 units.", {}},
    Case{"numbers", "Links K-L 4, L-M 7; a 6-day stay at node 2 on a 30 mm by 15 mm plate for 9 h.", {}},
    Case{"numbers", "Firm 2 pays Unit 9 and x + 3 >= 5.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(NamedListsSwapped, Rewrite, testing::Values(
    Case{"lists", "Pack items with weights [3, 5, 2] and values [10, 12, 6] into a sack of 9.",
         {"Pack items with values [10, 12, 6] and weights [3, 5, 2] into a sack of 9."}},
    Case{"lists", "Due dates d = [4, 9, 6], times p = [2, 3, 1]. Order them.",
         {"Times p = [2, 3, 1], due dates d = [4, 9, 6]. Order them."}},
    Case{"lists", "Maximise with left-hand sides [[1, 2]], right-hand sides [3] and costs [4, 5].",
         {"Maximise with right-hand sides [3], left-hand sides [[1, 2]] and costs [4, 5].",
          "Maximise with left-hand sides [[1, 2]], costs [4, 5] and right-hand sides [3]."}},
    Case{"lists", "Drying takes 4, 2 and 5 hours; cutting takes 3, 6 and 1 hours. Best order?",
         {"Cutting takes 3, 6 and 1 hours. Drying takes 4, 2 and 5 hours. Best order?"}},
    // Rows named by proper names are one table in order; a stated order of
    // stages, a bracket after a list and "with" are not a swap of two names.
    Case{"lists", "Scores: Ann [1, 2], Bo [3, 4].", {}},
    Case{"lists", "Drying takes 4, 2 and 5 hours and then cutting takes 3, 6 and 1 hours.", {}},
    Case{"lists", "Costs [1, 2] and demands [3, 4] (rows = plants) are known.", {}},
    Case{"lists", "Jobs have times [2, 4] with weights [1, 3].", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(UnrelatedNumberAdded, Rewrite, testing::Values(
    Case{"unrelated", "What is the EOQ?",
         {"In 2024, what is the EOQ?", "What is the EOQ? (exam of 2019)", "We live near the A1. What is the EOQ?",
          "What is the EOQ? We are based off Highway 9.", "Asked in room 204: What is the EOQ?"}},
    Case{"unrelated", "EOQ for D = 90",
         {"EOQ for D = 90 (exam of 2019)", "We live near the A1. EOQ for D = 90",
          "EOQ for D = 90 We are based off Highway 9.", "Asked in room 204: EOQ for D = 90"}}),
    kName);

INSTANTIATE_TEST_SUITE_P(EdgesInWords, Rewrite, testing::Values(
    Case{"edges", "Roads P-Q 3, Q-R 5 and P-R 9: shortest from P to R?",
         {"Roads P to Q 3, Q to R 5 and P to R 9: shortest from P to R?",
          "Roads from P to Q, 3; from Q to R, 5 and from P to R, 9: shortest from P to R?"}},
    Case{"edges", "Lanes Kew-Ham 2 km, Ham-Esher -1 km.",
         {"Lanes Kew to Ham 2 km, Ham to Esher -1 km.", "Lanes from Kew to Ham, 2 km; from Ham to Esher, -1 km."}},
    // After a preposition "of from K to L" is no English; a path, a lone
    // edge and edges without weights stay.
    Case{"edges", "The tree of K-L 2, L-M 4.", {"The tree of K to L 2, L to M 4."}},
    Case{"edges", "Walk A-B-C 4, then D-E 5. Pairs P1-R1, P2-R2.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(SeparatorsAndCurrency, Rewrite, testing::Values(
    Case{"currency", "Demand is 12000 units and an order costs $50.",
         {"Demand is 12,000 units and an order costs $50.", "Demand is 12000 units and an order costs \u20ac50.",
          "Demand is 12000 units and an order costs \u00a350.", "Demand is 12000 units and an order costs 50 dollars."}},
    Case{"currency", "Set D = 4500; a unit costs \u00a31.",
         {"Set D = 4,500; a unit costs \u00a31.", "Set D = 4500; a unit costs $1.", "Set D = 4500; a unit costs 1 pound."}},
    // Lists, years and amounts beside a currency named in words stay.
    Case{"currency", "Sizes [1200, 1500] and 1500, 2500 in 2023 cost 9 dollars.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(LabelAfterValue, Rewrite, testing::Values(
    Case{"label", "Find the EOQ with an ordering cost of $50 and a holding cost of $2 per unit per year.",
         {"Find the EOQ with $50 as the ordering cost and a holding cost of $2 per unit per year.",
          "Find the EOQ with an ordering cost of $50 and $2 per unit per year as the holding cost."}},
    Case{"label", "The lead time is 4 days, and the mean is 20.",
         {"4 days is the lead time, and the mean is 20.", "The lead time is 4 days, and 20 is the mean."}},
    // A quantity word, a sentence's first article and a value that does not
    // end its clause stay.
    Case{"label", "A total of 40 units is needed, with a lot of 30 parts to place.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(GraphKindSwapped, Rewrite, testing::Values(
    Case{"kind", "Two-way streets A-B 3, B-C 4.", {"One-way streets A-B 3, B-C 4."}},
    Case{"kind", "Find paths in the directed graph X-Y 2.", {"Find paths in the undirected graph X-Y 2."}},
    Case{"kind", "An undirected net whose links run both ways.", {"A directed net whose links run one way only."}},
    Case{"kind of undirected", "A tree spanning the edges P-Q 5, Q-R 1.", {"A tree spanning the one-way edges P-Q 5, Q-R 1."}},
    Case{"kind of undirected", "Join the towns by roads [[1, 2, 4]].", {"Join the towns by one-way roads [[1, 2, 4]]."}},
    // No kind is added where the reading was directed, nor before a noun
    // of the result.
    Case{"kind", "A tree spanning the edges P-Q 5, Q-R 1.", {}},
    Case{"kind of undirected", "Name the edges in the tree over P-Q 5, Q-R 1.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(SecondAmountAdded, Rewrite, testing::Values(
    Case{"amount", "An order costs $40 and a unit sells for $90.",
         {"An order costs $40 plus $15 for a courier and a unit sells for $90."}},
    Case{"amount", "The setup cost is 200 dollars per run.", {"The setup cost is 200 dollars per run plus 15 more."}},
    Case{"amount", "S = \u20ac60 per order.", {"S = \u20ac60 per order plus \u20ac15 for a courier."}},
    // A price, an amount glued to its unit and listed amounts are no cost
    // to add to.
    Case{"amount", "It sells at $30, and holding costs $2/unit/yr; fees $5, $6 and $7; it pays a $9 fee.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(MachinesOfDifferentSpeeds, Rewrite, testing::Values(
    Case{"speeds", "Share 6 jobs over 2 identical machines to finish soonest.",
         {"Share 6 jobs over 2 machines to finish soonest. One of the machines is twice as fast as the others."}},
    Case{"speeds", "Three parallel printers share the work. Minimise the makespan.",
         {"Three parallel printers share the work. One of the printers is twice as fast as the others. Minimise the "
          "makespan."}},
    Case{"speeds", "Parallel edges count once; identical items are packed.", {}}),
    kName);

INSTANTIATE_TEST_SUITE_P(CountOffByOne, Rewrite, testing::Values(
    Case{"count", "Five tasks take [3, 1, 4, 1, 5] minutes.", {"Six tasks take [3, 1, 4, 1, 5] minutes."}},
    Case{"count", "We have 3 jobs with times 4, 7 and 2 hours.", {"We have 4 jobs with times 4, 7 and 2 hours."}},
    // A measure is no count, and a count that matches no list stays.
    Case{"count", "It lasts 4 hours for [1, 2, 3, 4]; 7 jobs wait.", {}}),
    kName);
// clang-format on

struct Writing {
  double value;
  bool percent;
  const char* expected;
};

TEST(NumberWritings, IncludeScaleWordsDozensAndFractions) {
  const Writing cases[] = {{48, false, "forty-eight"},
                           {1100, false, "eleven hundred"},
                           {3500, false, "three thousand five hundred"},
                           {500000, false, "half a million"},
                           {1200000, false, "1.2 million"},
                           {36000, false, "36 thousand"},
                           {2500, false, "2.5k"},
                           {12, false, "a dozen"},
                           {60, false, "five dozen"},
                           {4.5, false, "four and a half"},
                           {0.5, false, "a half"},
                           {0.75, false, "three quarters"},
                           {1.25, false, "one and a quarter"},
                           {325, false, "three hundred and twenty-five"},
                           {97.5, true, "ninety-seven and a half"}};
  for (const Writing& w : cases) {
    const auto all = number_writings(w.value, w.percent);
    EXPECT_NE(std::find(all.begin(), all.end(), w.expected), all.end()) << w.value << " as " << w.expected;
  }
  // A percentage is said in plain words; a decimal with no common fraction
  // is not written in words at all.
  EXPECT_EQ(number_writings(60, true), (Variants{"sixty"}));
  EXPECT_EQ(number_writings(2.6, false), Variants{});
  EXPECT_EQ(number_writings(20, false)[0], "twenty");
}

}  // namespace
}  // namespace tarnek::test_support
