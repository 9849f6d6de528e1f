// Cleanly stated questions of the built-in model are answered, whatever
// their ordinary wording; a question whose wording the reader does not read
// (a relation sign, precedences in prose, a number of servers in words, a
// result the capability does not give) is still refused with its doubt.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "json/json.h"

namespace tarnek {
namespace {

struct Case {
  const char* question;
  const char* outcome;
  const char* capability;
  const char* read;  // SOLVED: the inputs read, as JSON; otherwise a text of the refusal's message
};

class WordedQuestion : public testing::TestWithParam<Case> {};

TEST_P(WordedQuestion, IsAnsweredOrRefusedWithItsDoubt) {
  const Case& c = GetParam();
  const JsonValue r = answer_question(c.question);
  ASSERT_EQ(r.find("outcome")->as_string(), c.outcome) << c.question << "\n" << write_json(r);
  ASSERT_TRUE(r.find("capability")->is_string()) << write_json(r);
  EXPECT_EQ(r.find("capability")->as_string(), c.capability) << c.question;
  if (std::string(c.outcome) == "SOLVED") {
    EXPECT_EQ(write_json(*r.find("inputs")), c.read) << c.question;
    EXPECT_EQ(r.find("reading")->as_string(), "reader") << c.question;
  } else {
    EXPECT_NE(r.find("message")->as_string().find(c.read), std::string::npos) << c.question << "\n"
                                                                              << r.find("message")->as_string();
  }
}

// clang-format off
// A word of an optional input's meaning that only names a value read for
// another input (the constraint matrix A) does not make the optional input
// unread; a relation sign, precedences between named activities and
// repairers whose number is not said do.
INSTANTIATE_TEST_SUITE_P(OptionalInputs, WordedQuestion, testing::Values(
    Case{"Solve the linear program by the simplex method: maximize c = [3, 2] subject to the constraints A = [[1, 1], [1, 3]], b = [4, 6].",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[3,2],"A":[[1,1],[1,3]],"b":[4,6]})"},
    Case{"Solve the linear program by the simplex method: maximize c = [3, 2] subject to the constraints A = [[1, 1], [1, 3]] >= b = [4, 6].",
         "NEEDS_INPUT", "linear_program", "the question mentions '>=' of the optional input relations, which is not read"},
    // Precedences in words are read, every one ("A precedes B and C").
    Case{"Activities A, B, C, D take 3, 4, 2 and 5 days; A precedes B and C, and B and C precede D. Find the critical path.",
         "SOLVED", "critical_path_method", R"({"durations":[3.0,4.0,2.0,5.0],"precedences":"A-B, A-C, B-D, C-D"})"},
    // A name of the sentence no precedence takes holds the question back.
    Case{"Activities A, B, C, D take 3, 4, 2 and 5 days; D needs A, B, and C. Find the critical path.",
         "NEEDS_INPUT", "critical_path_method", "1 stated value(s) could not be placed"},
    Case{"Machine repair queue with N = 8 machines, failure rate lam = 0.1 and repair rate mu = 0.5 for each of several repairers. What is the mean number of machines down?",
         "NEEDS_INPUT", "machine_repair_queue", "the question mentions 'repairer' of the optional input c, which is not read"}));

// Everyday words of counting and optimising name no other capability; a
// direction the capability does not take still does, and a number written
// in words is a value the reader does not read.
INSTANTIATE_TEST_SUITE_P(EverydayWords, WordedQuestion, testing::Values(
    Case{"How many bins of capacity 20 are needed for items of sizes 7, 5, 12, 9, 3, 8 and 6?",
         "SOLVED", "bin_packing", R"({"sizes":[7.0,5.0,12.0,9.0,3.0,8.0,6.0],"capacity":20.0})"},
    Case{"What is the best total value of the unbounded knapsack with values [10, 40, 50, 70], weights [1, 3, 4, 5] and capacity 8?",
         "SOLVED", "knapsack_unbounded", R"({"values":[10,40,50,70],"weights":[1,3,4,5],"capacity":8.0})"},
    // The direction decides: the largest total of the matrix, as asked.
    Case{"Maximize the total cost of the assignment with cost matrix [[4, 2], [3, 5]].",
         "SOLVED", "assignment_max_profit", R"({"C":[[4,2],[3,5]]})"},
    // What is packed are the items of a knapsack; an amount in the unit of
    // their weights holds them.
    Case{"The shelf takes at most 20 kg. Books weigh 7, 4, 9 and 6 kg and are worth 40, 25, 50 and 30. Each one at most once. Which should we pack?",
         "SOLVED", "knapsack_01", R"({"values":[40.0,25.0,50.0,30.0],"weights":[7.0,4.0,9.0,6.0],"capacity":20.0})"},
    Case{"What is the EOQ for D = 1200, S = 50, H = 3 if two orders are placed at once?",
         "NEEDS_INPUT", "eoq", "1 stated value(s) could not be placed ('two')"}));

// A question that names no result, or two, is answered with all of them;
// without a question verb every sentence says what the question is about.
INSTANTIATE_TEST_SUITE_P(NoNamedResult, WordedQuestion, testing::Values(
    Case{"Critical path with durations [3, 4, 2, 5]: what is it?",
         "SOLVED", "critical_path_method", R"({"durations":[3,4,2,5]})"},
    Case{"For an M/M/1 queue with lam = 6 and mu = 9, find the mean number in the system and the mean number waiting.",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":9.0})"},
    Case{"EOQ with D = 1200, S = 50 and H = 3. The price is lower for larger orders.",
         "NEEDS_INPUT", "eoq", "the question asks about 'price', which this capability does not mention"}));

// The primary result needs none of the words of its meaning; another result
// asked in part of its words does.
INSTANTIATE_TEST_SUITE_P(PrimaryResult, WordedQuestion, testing::Values(
    Case{"EDD rule: processing times p = [2, 4, 1, 3], due dates d = [5, 6, 3, 9]. What is the maximum lateness?",
         "SOLVED", "edd_max_lateness", R"({"p":[2,4,1,3],"d":[5,6,3,9]})"},
    Case{"How many servers are needed for lam = 24, mu = 10 and a target wait probability of 0.2?",
         "SOLVED", "mmc_staffing", R"({"lam":24.0,"mu":10.0,"target":0.2,"criterion":"wait_probability"})"},
    Case{"EDD rule: processing times p = [2, 4, 1, 3], due dates d = [5, 6, 3, 9]. What is the tardiness?",
         "NEEDS_INPUT", "edd_max_lateness", "the result is the 'minimum' one, which the question does not say"}));

// Only the asked noun is a word the capability must use, not the words
// that qualify it.
INSTANTIATE_TEST_SUITE_P(AskedNoun, WordedQuestion, testing::Values(
    Case{"What is the optimal order quantity for D = 1200, S = 50 and H = 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    // "size" frames any quantity: the economic order size is the EOQ.
    Case{"What is the economic order size for D = 1200, S = 50 and H = 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"}));

// Plurals are words of the capability; an input's symbol after "for" names
// the input.
INSTANTIATE_TEST_SUITE_P(PluralsAndSymbols, WordedQuestion, testing::Values(
    Case{"What is the economic order quantity for D = 1200, S = 50, H = 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    Case{"What is the minimum makespan of jobs p = [7, 5, 4, 3] on m = 2 identical machines?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[7,5,4,3],"m":2.0})"},
    Case{"What is the expected profit of the normal newsvendor with p = 2, c = 0.5, mu = 100 and sigma = 20?",
         "SOLVED", "newsvendor_normal", R"({"p":2.0,"c":0.5,"mu":100.0,"sigma":20.0})"},
    // A thing of the story no capability that reads these values names.
    Case{"What is the economic order quantity for the warehouse, D = 1200, S = 50, H = 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"}));

// Lists go in written order unless the words decided another pairing.
INSTANTIATE_TEST_SUITE_P(ListsInOrder, WordedQuestion, testing::Values(
    Case{"0/1 knapsack with values [60, 100, 120] and [10, 20, 30], capacity 50: what is the maximum value?",
         "SOLVED", "knapsack_01", R"({"values":[60,100,120],"weights":[10,20,30],"capacity":50.0})"},
    Case{"0/1 knapsack with weights [10, 20, 30] and [60, 100, 120], capacity 50: what is the maximum value?",
         "NEEDS_INPUT", "knapsack_01", "which list is which is not clear from the words before them"}));

// Each list named by the word right before it goes to that input, whatever
// the written order; where a list is named by nothing, words that decide
// against the written order still hold the reading back.
INSTANTIATE_TEST_SUITE_P(ListsNamedByTheirWord, WordedQuestion, testing::Values(
    Case{"Knapsack: capacity 10, weights [5, 4, 6, 3], values [10, 40, 30, 50]. Items can be taken once.",
         "SOLVED", "knapsack_01", R"({"values":[10,40,30,50],"weights":[5,4,6,3],"capacity":10.0})"},
    // The verbs name the lists: "take" the processing times, "due" the due
    // dates.
    Case{"Earliest due date: jobs take 4, 2, 6 and 3 hours and are due at 5, 8, 15 and 10. Find the minimum maximum tardiness.",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,6.0,3.0],"d":[5.0,8.0,15.0,10.0]})"}));

// Words that say a term of the name tell the capability from its sibling
// as the term does: "once" says 0/1, "more than once" does not; "at most"
// is a bound, no direction.
INSTANTIATE_TEST_SUITE_P(TermsInWords, WordedQuestion, testing::Values(
    Case{"Knapsack: capacity 10, values [10, 40, 30, 50], weights [5, 4, 6, 3]. Each item at most once.",
         "SOLVED", "knapsack_01", R"({"values":[10,40,30,50],"weights":[5,4,6,3],"capacity":10.0})"},
    Case{"Knapsack: capacity 10, values [10, 40, 30, 50], weights [5, 4, 6, 3]. Items are packed more than once.",
         "NEEDS_INPUT", "knapsack_01", "the question does not say '0/1', which tells this capability from Unbounded knapsack problem"},
    // ... and phrases do: "one of each" is 0/1, "as many of each" unbounded.
    Case{"Knapsack: capacity 9, values [6, 11, 4], weights [2, 5, 3]; we pack one of each at most.",
         "SOLVED", "knapsack_01", R"({"values":[6,11,4],"weights":[2,5,3],"capacity":9.0})"},
    Case{"Knapsack: capacity 9, values [6, 11, 4], weights [2, 5, 3]; take as many of each as fits.",
         "SOLVED", "knapsack_unbounded", R"({"values":[6,11,4],"weights":[2,5,3],"capacity":9.0})"},
    // A table of each thing's weight and value under a limit is a knapsack,
    // though a word of packing names another capability that reads none of it.
    Case{"Packing the van, load limit 20 kg.\n\nbox | weight | value\nlamp | 6 | 9\nrug | 8 | 7\nclock | 5 | 8\n\nOne of each. Which boxes give the most value?",
         "SOLVED", "knapsack_01", R"({"values":[9.0,7.0,8.0],"weights":[6.0,8.0,5.0],"capacity":20.0})"}));

// A thing that cannot be split is taken whole, once; so is one the question
// picks ("which crates") where it asks no count and no word lets a thing
// be taken again.
INSTANTIATE_TEST_SUITE_P(TakenWholeOrPicked, WordedQuestion, testing::Values(
    Case{"A drone lifts 12 kg. Parcels weigh 5, 4, 7 kg and are worth 30, 22, 41; a parcel cannot be split. Best total worth?",
         "SOLVED", "knapsack_01", R"({"values":[30.0,22.0,41.0],"weights":[5.0,4.0,7.0],"capacity":12.0})"},
    Case{"A drone lifts 12 kg. Parcels weigh 5, 4, 7 kg and are worth 30, 22, 41; parcels can not be divided. Best total worth?",
         "SOLVED", "knapsack_01", R"({"values":[30.0,22.0,41.0],"weights":[5.0,4.0,7.0],"capacity":12.0})"},
    Case{"A drone lifts 12 kg. Parcels weigh 5, 4, 7 kg and are worth 30, 22, 41. Which parcels should it carry for the best total worth?",
         "SOLVED", "knapsack_01", R"({"values":[30.0,22.0,41.0],"weights":[5.0,4.0,7.0],"capacity":12.0})"},
    Case{"A drone lifts 12 kg. Parcel kinds weigh 5, 4, 7 kg and are worth 30, 22, 41, and it may carry as many of each as we want. Which parcels should it carry?",
         "SOLVED", "knapsack_unbounded", R"({"values":[30.0,22.0,41.0],"weights":[5.0,4.0,7.0],"capacity":12.0})"}));

// An order asked to let every job finish soonest asks for the makespan,
// which a rule for the mean flow time does not make least; finishing
// soonest on average is that rule's.
INSTANTIATE_TEST_SUITE_P(OrderForEveryJob, WordedQuestion, testing::Values(
    Case{"Five mugs are glazed first and then fired, in the same order. Glazing takes 4, 2, 5, 3 and 1 hours. Which order lets all mugs finish soonest?",
         "NEEDS_INPUT", "parallel_machine_makespan", "could not be read completely"},
    Case{"Five mugs are glazed on one bench; glazing takes 4, 2, 5, 3 and 1 hours. Which order makes the mugs finish soonest on average?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[4.0,2.0,5.0,3.0,1.0]})"}));

// A pronoun and its verb ending the asked phrase tell of its noun ("the
// greatest height it reaches"), and a superlative there says which end
// of a quadratic is asked where no choice is written.
INSTANTIATE_TEST_SUITE_P(SuperlativeOfTheAskedNoun, WordedQuestion, testing::Values(
    Case{"A drone climbs and sinks along y = -2x^2 + 12x + 5 metres. What is the greatest altitude it reaches?",
         "SOLVED", "quadratic_optimum", R"({"a":-2.0,"b":12.0,"c":5.0,"goal":"maximum"})"},
    Case{"A kiln's running cost for x batches is C = 2x^2 - 16x + 50. What is the lowest cost it can run at?",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-16.0,"c":50.0,"goal":"minimum"})"}));

// Without a question verb, a last sentence that ends in "?" or gives a
// direction is the asked one, and a number word read as a value is no word
// the question asks about; a result the capability does not give is still
// refused.
INSTANTIATE_TEST_SUITE_P(AskedLastSentence, WordedQuestion, testing::Values(
    Case{"Jobs of 5, 4, 3, 3, 2 and 2 hours on three identical machines. Minimum makespan?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[5.0,4.0,3.0,3.0,2.0,2.0],"m":3})"},
    Case{"Parallel machines: 3 machines, jobs 5, 4, 3, 3, 2, 2 hours. Minimise the makespan.",
         "SOLVED", "parallel_machine_makespan", R"({"p":[5.0,4.0,3.0,3.0,2.0,2.0],"m":3})"},
    Case{"Service level 95 %, average daily demand 20, standard deviation of daily demand 5, lead time 3 days. Reorder point?",
         "SOLVED", "reorder_point", R"({"d":20.0,"L":3.0,"sigma":5.0,"SL":0.95})"},
    Case{"Jobs of 5, 4, 3 and 2 hours on three identical machines. Minimum mean flow time?",
         "NEEDS_INPUT", "spt_mean_flow_time", "1 stated value(s) could not be placed"}));

// "matrix" names the shape the data are written in, no result; another word
// of the asked phrase still does.
INSTANTIATE_TEST_SUITE_P(DataShapes, WordedQuestion, testing::Values(
    Case{"Find the AHP priority vector for the comparison matrix 1 3 5; 1/3 1 2; 1/5 1/2 1.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,5.0,2.0]})"},
    // Rows divided by semicolons are the matrix, named "table" or not.
    Case{"Find the AHP priority vector for the comparison table 1 3 5; 1/3 1 2; 1/5 1/2 1.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,5.0,2.0]})"}));

// The numbers of a capability's name are no values; another number stays
// one, and a name without its number no longer tells the capability.
INSTANTIATE_TEST_SUITE_P(NameNumbers, WordedQuestion, testing::Values(
    Case{"Solve this 0/1 knapsack: values [60, 100, 120], weights [10, 20, 30] and capacity 50.",
         "SOLVED", "knapsack_01", R"({"values":[60,100,120],"weights":[10,20,30],"capacity":50.0})"},
    Case{"For an M/M/1 queue with lam = 6 and mu = 9, what is the mean number in the system?",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":9.0})"},
    Case{"For an M/M/1 queue with lam = 6, mu = 9 and 2 servers, what is the mean number in the system?",
         "NEEDS_INPUT", "mm1_queue", "1 stated value(s) could not be placed"},
    Case{"Knapsack with values [60, 100, 120], weights [10, 20, 30] and capacity 50: what is the maximum value?",
         "NEEDS_INPUT", "knapsack_01", "the question does not say '0/1', which tells this capability from Unbounded knapsack problem"}));

// A result asked by its symbol is named; another short symbol is not.
INSTANTIATE_TEST_SUITE_P(OutputSymbols, WordedQuestion, testing::Values(
    Case{"What is Wq for an M/M/1 queue with lam = 20 and mu = 25?",
         "SOLVED", "mm1_queue", R"({"lam":20.0,"mu":25.0})"},
    Case{"What is Wx for an M/M/1 queue with lam = 20 and mu = 25?",
         "NEEDS_INPUT", "mm1_queue", "the asked quantity is written as the symbol 'wx'"},
    // A capability named by its initials is asked for; a program of three
    // variables is none for the capability whose name counts two.
    Case{"Please solve this LP: maximise 5a + 4b + 3c with a + 2b + 4c <= 10 and 2a + 3b <= 12.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[5.0,4.0,3.0],"A":[[1.0,2.0,4.0],[2.0,3.0,0.0]],"b":[10.0,12.0]})"},
    // A short form of a word the capability uses is that word.
    Case{"g(x,y) = x^2 + xy + 3y^2 - 4x + y - 2; stationary pt and its type?",
         "SOLVED", "critical_point_two_variables", R"({"a":1.0,"b":1.0,"c":3.0,"d":-4.0,"e":1.0,"f0":-2.0})"}));

// Words of the asked sentence that ask about nothing of their own: a verb
// after "need to", a collective before its things, a time adjective inside
// the capability's own result; a thing said to be waste is worth nothing.
INSTANTIATE_TEST_SUITE_P(AskedPhrases, WordedQuestion, testing::Values(
    Case{"Trucks arrive at a weigh station at 30 per hour, while one lane clears 12 per hour. How many lanes will we need to open if at most 10% of trucks may wait?",
         "SOLVED", "mmc_staffing", R"({"lam":30.0,"mu":12.0,"target":0.1})"},
    Case{"Trails between the huts: A-B 7, A-C 5, B-C 3, B-D 9, C-D 6. Which is the cheapest set of trails linking every hut?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"A-B 7, A-C 5, B-C 3, B-D 9, C-D 6"})"},
    Case{"The bakery uses 2400 sacks a year; every delivery it books costs 60, and a sack held for a year costs 3. Which order size keeps the total yearly cost lowest?",
         "SOLVED", "eoq", R"({"D":2400.0,"S":60.0,"H":3.0})"},
    Case{"A kiosk buys match programmes at 2 and sells them at 6. Demand is normal with mean 500 and standard deviation 80. Any unsold programme is just waste. How many should it buy?",
         "SOLVED", "newsvendor_normal", R"({"p":6.0,"c":2.0,"mu":500.0,"sigma":80.0})"},
    // "the highest profit" asks for the best total, whatever input shares
    // the noun.
    Case{"Our bookshelf is 90 cm wide. A box set uses 12 cm and earns 8.50, a novel uses 3 cm and earns 2.10, an atlas uses 7 cm and earns 4.90. We may stock as many of each as we like. Which mix earns the highest profit?",
         "SOLVED", "knapsack_unbounded", R"({"values":[8.5,2.1,4.9],"weights":[12.0,3.0,7.0],"capacity":90.0})"},
    // A sum word before a noun of another quantity still asks to add.
    Case{"EOQ: D = 900, S = 25, H = 2. What is the total of Q and H?",
         "NEEDS_INPUT", "eoq", "the question asks about 'total'"}));
// clang-format on

TEST(WordedQuestion, TheEconomicOrderQuantityOfTheStatedValues) {
  const JsonValue r = answer_question("What is the economic order quantity for D = 1200, S = 50, H = 3?");
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED") << write_json(r);
  EXPECT_EQ(write_json(*r.find("answer")->find("value")), "200.0");
  EXPECT_EQ(r.find("target")->as_string(), "Q");
}

}  // namespace
}  // namespace tarnek
