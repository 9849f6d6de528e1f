// The messages the metamorphic test lays out, on questions written for
// them: each says what its question said, in the way it claims (labelled
// lines, a table, a grid, a frame, quotes, decimal commas). A message that
// lost a value, named another input or wrote another number would make the
// metamorphic test judge the reader on a question nobody asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/message_layouts.h"

namespace tarnek::test_support {
namespace {

JsonValue json(const char* text) { return *parse_json(text); }

struct OwnLabelCase {
  const char* question;
  const char* value;
  const char* heads;
  const char* expected;  // empty: the question gives no words of its own
};

TEST(MessageLayouts, TakeTheQuestionsOwnLabelOnlyWhereItNamesTheValue) {
  const OwnLabelCase cases[] = {
      {"A mill faces a yearly demand of 5200 sacks and each delivery costs 80.", "5200", "demand", "yearly demand"},
      // A verb is no label's head.
      {"A mill faces a yearly demand of 5200 sacks and each delivery costs 80.", "80", "cost fee", ""},
      {"The standard deviation of weekly sales is 14 crates.", "14", "deviation", "standard deviation of weekly sales"},
      {"Keep the target service level at 97.5% all winter.", "0.975", "level", "target service level"},
      {"Lorries with cargo weights [3, 1, 2] and values [4, 4, 9].", "[3, 1, 2]", "weights", "cargo weights"},
      // A symbol's name before "=", a value written twice and words that
      // name another thing give none.
      {"Use types = [1, -1] on both criteria.", "[1, -1]", "types", ""},
      {"Ordering cost 40, holding cost 40 per crate.", "40", "cost", ""},
      {"Crates sized 4, 7 and 2 go into bins.", "[4, 7, 2]", "sizes", ""},
      {"Lorries carry cargo weights [3, 1, 2] and values [4, 4, 9].", "[3, 1, 2]", "weights", ""},
  };
  for (const OwnLabelCase& c : cases)
    EXPECT_EQ(own_label(c.question, json(c.value), c.heads), c.expected) << c.question << " / " << c.value;
}

TEST(MessageLayouts, KeepTheSentenceThatAsksAndWritesNoValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"A kiosk sells 40 papers a day. How many should it stock?", "How many should it stock?"},
      {"Find Wq for the M/M/1 desk, where boats come at 3 an hour and leave at 5.", ""},
      {"Boats come at 3 an hour and leave at 5. Find Wq for this M/M/1 desk.", "Find Wq for this M/M/1 desk."},
      {"Find the EOQ: demand 900, order cost 20.", "Find the EOQ."},
      // A value in words, a list of edges and a number keep a sentence out.
      {"Which plan is cheapest with three trucks?", ""},
      {"Which tree joins P-Q, Q-R?", ""},
      {"Costs are 4 and 6. What is the minimum for 2 rooms?", ""},
  };
  for (const auto& [question, expected] : cases) EXPECT_EQ(asking_sentence(question), expected) << question;
}

Stated eoq_question(std::size_t seed) {
  return {
      "A florist needs 1200 vases a year; an order costs 35 and holding one costs 2.5 a year. What order size is "
      "best for the EOQ?",
      "eoq",
      "Economic order quantity (EOQ)",
      {"economic order quantity", "eoq"},
      json(R"({"D": 1200, "S": 35, "H": 2.5})"),
      seed};
}

Stated due_dates_question() {
  return {"Four repairs take 2, 5, 1 and 4 hours and are due at 6, 9, 3 and 12. Sequence them.",
          "edd_max_lateness",
          "Earliest due date rule (minimum maximum lateness)",
          {"earliest due date", "maximum lateness"},
          json(R"({"p": [2, 5, 1, 4], "d": [6, 9, 3, 12]})"),
          0};
}

Stated shipping_question() {
  return {
      "Two quarries supply [70, 30] tonnes to three sites needing [40, 35, 25] at costs [[4, 7, 5], [6, 3, 8]]. "
      "Which plan costs least?",
      "transportation_problem",
      "Transportation problem (minimum shipping cost)",
      {"transportation problem", "minimum shipping cost"},
      json(R"({"supply": [70, 30], "demand": [40, 35, 25], "cost": [[4, 7, 5], [6, 3, 8]]})"),
      0};
}

struct LayoutCase {
  Stated stated;
  Layout layout;
  std::vector<std::string> expected;
};

TEST(MessageLayouts, WriteEachLayoutAsAUserWould) {
  const LayoutCase cases[] = {
      {eoq_question(0),
       Layout::Colon,
       {"Annual demand: 1200\nCost per order: 35\nHolding cost per unit per year: 2.5\n\nWhat order size is best for "
        "the EOQ?"}},
      {eoq_question(0),
       Layout::Leaders,
       {"Annual demand ..................... 1200\nCost per order .................... 35\nHolding cost per unit per "
        "year .... 2.5\n\nWhat order size is best for the EOQ?"}},
      {eoq_question(0),
       Layout::ItemTable,
       {"| Parameter                      | Figure |\n|--------------------------------|--------|\n"
        "| Annual demand                  | 1200   |\n| Cost per order                 | 35     |\n"
        "| Holding cost per unit per year | 2.5    |\n\nWhat order size is best for the EOQ?"}},
      // Points between thousands, then an apostrophe with the currency
      // before the amount.
      {eoq_question(0),
       Layout::DecimalComma,
       {"Annual demand: 1.200\nCost per order: 35 \u20ac\nHolding cost per unit per year: 2,5 \u20ac\n\nWhat order "
        "size is best for the EOQ?",
        "Annual demand: 1'200\nCost per order: CHF 35\nHolding cost per unit per year: CHF 2,5\n\nWhat order size is "
        "best for the EOQ?"}},
      {eoq_question(2),
       Layout::Framed,
       {"Hi team,\n\nAnnual demand: 1200\nCost per order: 35\nHolding cost per unit per year: 2.5\n\nWhat order size "
        "is best for the EOQ?\n\nCheers,\nLuz (ref #20117, 2026-03-30, ext. 5521)"}},
      {eoq_question(0),
       Layout::Quoted,
       {"> Annual demand: 1200\n> Cost per order: 35\n> Holding cost per unit per year: 2.5\n>\n> What order size is "
        "best for the EOQ?"}},
      // The asking sentence names no capability: its name goes first.
      {due_dates_question(),
       Layout::ListsCsv,
       {"Earliest due date rule (minimum maximum lateness).\n\nJob,Processing time,Due date\nJob 1,2,6\nJob 2,5,9\nJob "
        "3,1,3\nJob 4,4,12\n\nSequence them."}},
      {due_dates_question(),
       Layout::ListsTabs,
       {"Earliest due date rule (minimum maximum lateness).\n\nJob\tProcessing time\tDue date\n1\t2\t6\n2\t5\t9\n3\t1\t"
        "3\n4\t4\t12\n\nSequence them."}},
      {due_dates_question(), Layout::GridPipes, {}},
      // Supply beside the rows, demand under the columns.
      {shipping_question(),
       Layout::GridPipes,
       {"Transportation problem (minimum shipping cost).\n\nCosts:\n|         | Market 1 | Market 2 | Market 3 | "
        "Supply "
        "|\n|---------|----------|----------|----------|--------|\n| Plant 1 | 4        | 7        | 5        | 70     "
        "|\n| Plant 2 | 6        | 3        | 8        | 30     |\n| Demand  | 40       | 35       | 25       |        "
        "|\n\nWhich plan costs least?"}},
      {shipping_question(),
       Layout::GridAligned,
       {"Transportation problem (minimum shipping cost).\n\nCosts:\n          Market 1   Market 2   Market 3   "
        "Supply\nPlant 1   4          7          5          70\nPlant 2   6          3          8          "
        "30\nDemand    40         35         25\n\nWhich plan costs least?"}},
      {shipping_question(), Layout::ListsPipes, {}},
  };
  for (const LayoutCase& c : cases)
    EXPECT_EQ(laid_out(c.stated, c.layout), c.expected)
        << c.stated.question << " as layout " << static_cast<int>(c.layout);
}

}  // namespace
}  // namespace tarnek::test_support
