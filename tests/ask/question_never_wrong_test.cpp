// A value placed from words is one the question states for that input, in
// that input's place, whether the reading is answered or held back: the
// form a held-back reading opens is what the user completes. Each table
// holds questions read whole and their near neighbours that must be held
// back; for a held-back question the form must hold exactly what is shown
// (nothing guessed), and the message must say what was not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/reader.h"
#include "json/json.h"

namespace tarnek {
namespace {

struct Case {
  const char* question;
  const char* outcome;
  const char* capability;  // "" where the outcome names none
  const char* form;        // the inputs read, as JSON, exactly
  const char* message = "";  // a text the message holds
};

class NeverWrong : public testing::TestWithParam<Case> {};

TEST_P(NeverWrong, PlacesOnlyWhatTheWordsState) {
  const Case& c = GetParam();
  const JsonValue r = answer_question(c.question);
  ASSERT_EQ(r.find("outcome")->as_string(), c.outcome) << c.question << "\n" << write_json(r);
  const JsonValue* capability = r.find("capability");
  EXPECT_EQ(capability->is_string() ? capability->as_string() : "", c.capability) << c.question;
  EXPECT_EQ(write_json(*r.find("inputs")), c.form) << c.question;
  EXPECT_NE(r.find("message")->as_string().find(c.message), std::string::npos)
      << c.question << "\n" << r.find("message")->as_string();
}

const auto kName = [](const auto& info) { return "Case" + std::to_string(info.index); };

// clang-format off
// A number in words is read whole: scales, multipliers, parts and mixed
// numbers; count words that make no one number are held back, never read
// as their first word.
INSTANTIATE_TEST_SUITE_P(NumbersInWords, NeverWrong, testing::Values(
    // A list set apart by semicolons and assigned, beside assignments set
    // apart by bars, in a message of one line.
    Case{"lot sizing: demand = 20; 0; 45; 15 | K = 70 | h = 1.5",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[20.0,0.0,45.0,15.0],"K":70.0,"h":1.5})"},
    // "zero" where a gradient is is the condition a stationary point meets.
    Case{"Our yield model: g(x, y) = -2x² + xy - 3y² + 8x + 5y + 4. At which point is the gradient of g zero, "
         "and what kind of point is it?",
         "SOLVED", "critical_point_two_variables", R"({"a":-2.0,"b":1.0,"c":-3.0,"d":8.0,"e":5.0,"f0":4.0})"},
    // A share of the time in stock is the level; one of running out is no
    // level as written.
    Case{"Oil filters: we fit 15 a day on average (std dev 5). The wholesaler ships 3 days after we order. "
         "We want to be covered 97 % of the time. Reorder point?",
         "SOLVED", "reorder_point", R"({"d":15.0,"L":3.0,"sigma":5.0,"SL":0.97})"},
    Case{"Oil filters: we fit 15 a day on average (std dev 5). The wholesaler ships 3 days after we order. "
         "We run out 3 % of the time at most. Reorder point?",
         "NEEDS_INPUT", "reorder_point", R"({"d":15.0,"L":3.0,"sigma":5.0})"},
    // What an outlet pays for what is left is the salvage value.
    Case{"One scarf we sell for 60, we buy it for 35, and what is still there after winter we give to an outlet for 10. "
         "Demand is uniform between 80 and 140. How many scarves we order?",
         "SOLVED", "newsvendor_uniform", R"({"p":60.0,"c":35.0,"lo":80.0,"hi":140.0,"s":10.0})"},
    // Things in a span of time ("nine churns a day") are an amount; a
    // chance of not running out is the level, one of running dry its
    // complement.
    Case{"The dairy uses nine churns a day as a mean, standard deviation 3 churns a day. Lead time is 4 days. We want a "
         "90 % chance of not running out before the order comes in. Reorder point?",
         "SOLVED", "reorder_point", R"({"d":9.0,"L":4.0,"sigma":3.0,"SL":0.9})"},
    Case{"The cafe sells twelve cakes a day as a mean, standard deviation 4 cakes. Lead time 2 days. We can live with a "
         "5 % chance of running dry in that time. What reorder level should we use?",
         "SOLVED", "reorder_point", R"({"d":12.0,"L":2.0,"sigma":4.0,"SL":0.95})"},
    Case{"Our shop sells thirteen hundred lamps a year; placing an order costs $35 and each lamp held in stock costs $2 per year. EOQ?",
         "SOLVED", "eoq", R"({"D":1300.0,"S":35.0,"H":2.0})"},
    Case{"EOQ for a yearly demand of two thousand four hundred kits, an ordering cost of 60 and a holding cost of 5 per kit per year.",
         "SOLVED", "eoq", R"({"D":2400.0,"S":60.0,"H":5.0})"},
    Case{"Trucks arrive at two and a half per hour and one crew serves four per hour. M/M/1: average queue length?",
         "SOLVED", "mm1_queue", R"({"lam":2.5,"mu":4.0})"},
    Case{"A depot ships half a million crates a year; ordering costs $90 and storage $1.80 per crate per year. Economic order quantity?",
         "SOLVED", "eoq", R"({"D":500000.0,"S":90.0,"H":1.8})"},
    Case{"A bakery needs 7 dozen trays a year; ordering costs $12 and holding $3 per tray per year. EOQ?",
         "SOLVED", "eoq", R"({"D":84.0,"S":12.0,"H":3.0})"},
    Case{"EOQ: yearly demand twenty three kits, or so; order cost $40, holding cost $4 per kit per year.",
         "SOLVED", "eoq", R"({"D":23.0,"S":40.0,"H":4.0})"},
    Case{"EOQ: yearly demand nineteen ninety kits, order cost $40, holding cost $4 per kit per year.",
         "NEEDS_INPUT", "eoq", R"({"S":40.0,"H":4.0})", "could not be placed ('nineteen ninety')"}),
    kName);

// Writings people use for a number, a coefficient or a kind: read whole
// (number phrases of any length, a part after a scale, decimals said after
// "point", vulgar fractions, digits of other scripts, coefficients in words)
// or held, never cut; what is not shown splits no name.
INSTANTIATE_TEST_SUITE_P(UnusualWritings, NeverWrong, testing::Values(
    Case{"A mill sells eight hundred and seventy six thousand five hundred and forty three bags a year; an order costs $70 "
         "and a bag costs $3 a year to store. EOQ?",
         "SOLVED", "eoq", R"({"D":876543.0,"S":70.0,"H":3.0})"},
    Case{"EOQ for a million and a half bolts a year, $45 per order and $0.30 per bolt per year to hold.",
         "SOLVED", "eoq", R"({"D":1500000.0,"S":45.0,"H":0.3})"},
    Case{"EOQ with yearly demand 2 and a half thousand tins, order cost 25, holding cost 1 per tin per year.",
         "SOLVED", "eoq", R"({"D":2500.0,"S":25.0,"H":1.0})"},
    Case{"EOQ with yearly demand 4\u00BD thousand tins, order cost 25, holding cost 1 per tin per year.",
         "SOLVED", "eoq", R"({"D":4500.0,"S":25.0,"H":1.0})"},
    Case{"Callers arrive at the hotline at zero point eight per minute and one agent serves one point five per minute. "
         "M/M/1: mean wait in the queue?",
         "SOLVED", "mm1_queue", R"({"lam":0.8,"mu":1.5})"},
    Case{"Demand p = 90 - three q and cost C = twelve q + 40. Output that maximises profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":90.0,"b":3.0,"cv":12.0,"F_":40.0})"},
    Case{"Maximise \u0664x + twice y subject to x + y <= 6, x <= 4, for x and y.",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[4.0,2.0],"A":[[1.0,1.0],[1.0,0.0]],"b":[6.0,4.0]})"},
    Case{"Shortest path from D1 to K4 over the undirected roads D1-D2 3, D2-\u200BK4 6, D1-K4 11: its length?",
         "SOLVED", "shortest_path",
         R"({"edges":"D1-D2 3, D2-K4 6, D1-K4 11","source":"D1","target":"K4","directed":false})"},
    Case{"\x1b[32mEOQ: annual demand 900 jars, ordering cost $18, holding cost $1 per jar per year.",
         "SOLVED", "eoq", R"({"D":900.0,"S":18.0,"H":1.0})"},
    Case{"What is the largest paddock 500 m of fencing can enclose along a creek, fencing each of its 4 sides?",
         "SOLVED", "fence_max_area", R"({"L":500.0,"wall":false})"},
    // A quantity multiplied out in a formula is its variable.
    Case{"Our kayak rental: price = 120 - 0,8 \u00d7 quantity per weekend. Variable cost is 40 per rental. Which quantity "
         "brings the most profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":120.0,"b":0.8,"cv":40.0})"},
    // ... its noun written singular after the count, as some write.
    Case{"We have 90 meter of wire for rectangle run for the hens, all 4 side need wire. What size give the most area?",
         "SOLVED", "fence_max_area", R"({"L":90.0,"wall":false})"},
    Case{"For the goat pen I have 120 m fence; the barn is one side, so only 3 side get fence. Which pen is biggest?",
         "SOLVED", "fence_max_area", R"({"L":120.0,"wall":true})"},
    // A quadratic form set apart by blanks, its transposes as superscripts.
    Case{"Hi, could you find the minimiser and the least value of q(x) = \u00BD x\u1D40 Q x + c\u1D40 x where Q is\n"
         "5 2\n2 3\nand c = 1, -4. Thanks",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[5.0,2.0],[2.0,3.0]],"c":[1.0,-4.0]})"},
    // "pct" is a percent sign written out short.
    Case{"Cycle service level: 96 pct. Daily demand 55 cans (sd 9 a day); the lead time is 4 days. Reorder point?",
         "SOLVED", "reorder_point", R"({"d":55.0,"L":4.0,"sigma":9.0,"SL":0.96})"},
    // Spaced thousands ending labelled lines: the message's way of writing them.
    Case{"Trenching for water pipes, cost in NOK:\nWell - Barn: 12 500\nWell - House: 8 200\nBarn - House: 6 900\n"
         "Barn - Shed: 4 100\nCheapest set of trenches joining all four (minimum spanning tree)?",
         "SOLVED", "minimum_spanning_tree",
         R"({"edges":"Well-Barn 12500, Well-House 8200, Barn-House 6900, Barn-Shed 4100"})"},
    // A dash after a reference is no minus sign before a function's name.
    Case{"exam prep, sheet B2 — g(u,v) = 3u^2 + 2uv + 5v^2 - 8u + 4v. Stationary point, and what kind?",
         "SOLVED", "critical_point_two_variables", R"({"a":3.0,"b":2.0,"c":5.0,"d":-8.0,"e":4.0})"},
    // A count a dash sets apart from the words before it is no term of a
    // difference; one after a number is.
    Case{"Consistency ratio check please - 3 criteria, upper triangle a12=2, a13=5, a23=3",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[2.0,5.0,3.0]})"},
    Case{"Break-even: fixed cost 5000 - 20 units, price 30, variable cost 20 per unit?",
         "NEEDS_INPUT", "break_even_point", R"({"F_":5000.0,"p":30.0,"v":20.0})", "could not be placed ('20')"},
    Case{"Quiz 4 - f(x) = 2x^2 - 12x + 5: its minimum?",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-12.0,"c":5.0,"goal":"minimum"})"},
    Case{"Worksheet 3, ex. 5 - f(x) = 3x^2 - 18x + 2: its minimum?",
         "SOLVED", "quadratic_optimum", R"({"a":3.0,"b":-18.0,"c":2.0,"goal":"minimum"})"},
    Case{"Textbook 9.3: a kiosk sells 900 mugs a year, an order costs $20 and a mug held a year costs $4. EOQ?",
         "SOLVED", "eoq", R"({"D":900.0,"S":20.0,"H":4.0})"},
    Case{"EOQ: demand two hundred and a half crates a year, order cost 30, holding 2 per crate per year.",
         "NEEDS_INPUT", "eoq", R"({"S":30.0,"H":2.0})", "could not be placed"}),
    kName);

// A list goes to the input its own words name, wherever they stand; where
// they name lists apart but no input, or against their order, the lists
// are held back.
INSTANTIATE_TEST_SUITE_P(ListsByTheirWords, NeverWrong, testing::Values(
    Case{"Johnson's rule. Machine 2: 4 6 3 5. Machine 1: 7 2 8 1. Sequence and makespan?",
         "SOLVED", "johnson_two_machine", R"({"a":[7.0,2.0,8.0,1.0],"b":[4.0,6.0,3.0,5.0]})"},
    Case{"Johnson's rule: B = 4 6 3 5 and A = 7 2 8 1. Makespan?",
         "SOLVED", "johnson_two_machine", R"({"a":[7.0,2.0,8.0,1.0],"b":[4.0,6.0,3.0,5.0]})"},
    Case{"Each part is drilled first, then painted. Johnson's rule with painting times 4, 6, 3, 5 and drilling times 7, 2, 8, 1 minutes.",
         "SOLVED", "johnson_two_machine", R"({"a":[7.0,2.0,8.0,1.0],"b":[4.0,6.0,3.0,5.0]})"},
    Case{"Johnson's rule: parts need 4, 6, 3 and 5 minutes on the second lathe and 7, 2, 8 and 1 minutes on the first lathe.",
         "SOLVED", "johnson_two_machine", R"({"a":[7.0,2.0,8.0,1.0],"b":[4.0,6.0,3.0,5.0]})"},
    Case{"Johnson's rule: jobs take 5, 2, 7, 4 hours on the first machine and 3, 6, 4, 5 hours on the second machine. Makespan?",
         "SOLVED", "johnson_two_machine", R"({"a":[5.0,2.0,7.0,4.0],"b":[3.0,6.0,4.0,5.0]})"},
    // A header naming two lists over a table of numbers: each column is the
    // list its header names; with no header, which is which is not said.
    Case{"Newsvendor: pies cost 3 dollars to bake and sell for 8.\nDemand  Probability\n20      0.1\n30      0.5\n40      0.4\nHow many pies to bake?",
         "SOLVED", "newsvendor_discrete", R"({"p":8.0,"c":3.0,"demands":[20.0,30.0,40.0],"probs":[0.1,0.5,0.4]})"},
    Case{"Newsvendor: pies cost 3 dollars to bake and sell for 8. The table:\n20      0.1\n30      0.5\n40      0.4\nHow many pies to bake?",
         "NEEDS_INPUT", "newsvendor_discrete", R"({"p":8.0,"c":3.0})", "could not be placed"},
    // Records of things with their amounts of each resource: a constraint's
    // row is one resource over all the things.
    Case{"A joinery makes shelves (profit 3 dollars per shelf) and desks (profit 8 dollars per desk). Each shelf uses 2 kg of glue and 0.5 hours of sanding; a desk uses 4 kg of glue and 1.5 hours of sanding. There are 100 kg of glue and 60 sanding hours per day. Maximize profit; what is the shadow price of glue?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[3.0,8.0],"A":[[2.0,4.0],[0.5,1.5]],"b":[100.0,60.0]})"},
    // Records of arcs are no node-to-node matrix; records whose attributes
    // name two matrices ("earns", "probability") are neither.
    Case{"Min cost flow: depot D supplies 40 units, hub H passes goods on, store S needs 40. D to H costs 3 per unit with capacity 30; D to S costs 7 with capacity 25; H to S costs 2 with capacity 35. Cheapest flow?",
         "NEEDS_INPUT", "min_cost_flow", "{}"},
    Case{"A pump is Fine or Leaky. In Fine, action run earns 6 and it stays Fine with probability 0.8 or turns Leaky with 0.2. In Leaky, run earns 2 and it stays Leaky with probability 1; fix earns -4 and it turns Fine with probability 1. Discount factor 0.95. Optimal policy of this Markov decision process?",
         "NEEDS_INPUT", "mdp_discounted", R"({"gamma":0.95})"},
    // Lists set apart by names ("from Ayr", "from Troon") are no order of
    // inputs but a matrix's rows; numbered things ("customers 1, 2 and 3")
    // are no list; costs in brackets after two names are no list either.
    Case{"Facility location: depots can open at Ayr (fixed cost $3,000) or Troon ($2,500). Serving customers 1, 2 and 3 costs from Ayr 400, 700, 500; from Troon 650, 300, 450. Which depots should open?",
         "NEEDS_INPUT", "facility_location", "{}", "it needs: fixed"},
    Case{"Johnson's rule with painting times 4, 6, 3, 5 and drilling times 7, 2, 8, 1 minutes.",
         "NEEDS_INPUT", "johnson_two_machine", R"({})", "which list is which is not clear"},
    // Lists named by the entries of a matrix's rows are its columns.
    Case{"In a PERT network A comes before B and B before C; pessimistic 9, 8 and 5 days, optimistic 3, 2 and 1, most likely 6, 5 and 2. Expected length?",
         "SOLVED", "pert_project", R"({"times":[[3.0,6.0,9.0],[2.0,5.0,8.0],[1.0,2.0,5.0]],"precedences":"A-B, B-C"})"}),
    kName);

// A kind the capability is not made for sends the question to one that is,
// or ends it.
INSTANTIATE_TEST_SUITE_P(Kinds, NeverWrong, testing::Values(
    Case{"Two-way lanes S-P 3, P-T 7, T-Q 2, S-Q 9. Shortest route from S to T?",
         "SOLVED", "shortest_path", R"({"edges":"S-P 3, P-T 7, T-Q 2, S-Q 9","source":"S","target":"T","directed":false})"},
    // Edges of no stated kind are not read as one-way by a capability made
    // for those alone, while another takes either kind.
    Case{"Shortest path from A to D with edges A-B 3, C-B 4, C-D 5, A-D 15.",
         "NEEDS_INPUT", "bellman_ford_shortest_path", R"({"edges":"A-B 3, C-B 4, C-D 5, A-D 15","source":"A","target":"D"})",
         "does not say whether its edges are one-way"},
    Case{"Bellman-Ford: shortest path from A to D with edges A-B 3, C-B 4, C-D 5, A-D 15.",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"A-B 3, C-B 4, C-D 5, A-D 15","source":"A","target":"D"})"},
    Case{"Shortest path from S to T: S-A 4, A-T -2, S-T 3.",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"S-A 4, A-T -2, S-T 3","source":"S","target":"T"})"},
    Case{"Minimum spanning tree of the directed links K-L 2, L-M 5, K-M 4.",
         "OUT_OF_SCOPE", "", "{}", "edges are directed"},
    // "one way" in two words says how the edges run, unless a way to do
    // something follows.
    Case{"The conveyor links in the depot run one way: Dock to Sort 6, Sort to Pack 2, Pack to Dock 5, Sort to Dock 4. Which links join every station at the least total length?",
         "NEEDS_INPUT", "shortest_path", R"({"edges":"Dock-Sort 6, Sort-Pack 2, Pack-Dock 5, Sort-Dock 4","directed":true})"},
    Case{"Find one way to connect all five sites at least cost: A-B 4, B-C 3, A-C 6, C-D 2, D-E 5, B-E 7.",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"A-B 4, B-C 3, A-C 6, C-D 2, D-E 5, B-E 7"})"},
    Case{"Eight orders of 6, 2, 9, 4, 7, 3, 5 and 8 hours go to 3 presses, one of them twice as fast as the others. Least makespan?",
         "OUT_OF_SCOPE", "", "{}", "twice as fast"}),
    kName);

// Where a path starts and ends may be named among a few words ("the old
// Quay"); every pair's distances are given only where the words ask for
// every pair.
INSTANTIATE_TEST_SUITE_P(PathEnds, NeverWrong, testing::Values(
    // ... or after "cheapest", a place read as an end no symbol asked.
    Case{"One-way arcs, some negative (refunds): P\u2192Q 5, P\u2192R 3, R\u2192Q -2, Q\u2192Z 4, R\u2192Z 8. Cheapest P to Z?",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"P-Q 5, P-R 3, R-Q -2, Q-Z 4, R-Z 8","source":"P","target":"Z"})"},
    // The ends after the path's noun and a comma.
    Case{"Snowplough route, Depot to Clinic. One-way streets as written, minutes: Depot-Mill 3, Depot-Ford 6, Mill-Ford "
         "2, Ford-Clinic 4. Fastest route?",
         "SOLVED", "shortest_path",
         R"({"edges":"Depot-Mill 3, Depot-Ford 6, Mill-Ford 2, Ford-Clinic 4","source":"Depot","target":"Clinic","directed":true})"},
    Case{"The ferry links (two-way, in km): Quay-Isle 6, Quay-Point 2, Point-Isle 3, Isle-Cove 4. How far is it from the old Quay to the harbour at Cove?",
         "SOLVED", "shortest_path", R"({"edges":"Quay-Isle 6, Quay-Point 2, Point-Isle 3, Isle-Cove 4","source":"Quay","target":"Cove","directed":false})"},
    Case{"Two-way tracks: Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4. What is the shortest route?",
         "NEEDS_INPUT", "shortest_path", R"({"edges":"Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4","directed":false})", "it needs: source"},
    // "from" left out after the noun of the path.
    Case{"Two-way tracks: Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4. Shortest route Mill to Weir?",
         "SOLVED", "shortest_path",
         R"({"edges":"Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4","source":"Mill","target":"Weir","directed":false})"},
    Case{"Two-way tracks: Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4. How far is each place from every other one by the shortest way?",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"Mill-Ford 5, Ford-Barn 3, Mill-Barn 9, Barn-Weir 4","directed":false})"}),
    kName);

// Amounts of one kind add where the words say so.
INSTANTIATE_TEST_SUITE_P(AmountsAdd, NeverWrong, testing::Values(
    Case{"Yearly demand 3000 boxes. An order costs $25 in paperwork plus $10 for delivery; holding a box costs $1.50 a year. EOQ?",
         "SOLVED", "eoq", R"({"D":3000.0,"S":35.0,"H":1.5})"},
    Case{"Tickets arrive at 6 an hour by email and 3 an hour by post; one clerk serves 12 an hour. What is the mean wait in the queue of this M/M/1 system?",
         "SOLVED", "mm1_queue", R"({"lam":9.0,"mu":12.0})"},
    // A word right after an amount is its own ("90 fixed"), no thing it
    // counts and no label of the next amount; an amount for each thing is
    // the cost per unit.
    Case{"Crepe stand: price p = 480 - 0.02q. Costs are 90 fixed plus 12 for each crepe. Output for maximum profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":480.0,"b":0.02,"cv":12.0,"F_":90.0})"},
    // An amount added to one no word names follows it where it goes.
    Case{"Each chair costs us $30 plus $5 shipping; fixed costs are $9,000 a month and chairs sell for $55. Break-even quantity?",
         "SOLVED", "break_even_point", R"({"F_":9000.0,"p":55.0,"v":35.0})"},
    // A part of an amount is no amount: where one part is not read, neither is.
    Case{"Break-even: fixed costs $4,000; each mug sells for $9 and costs $2 for clay and $1 for glaze.",
         "NEEDS_INPUT", "break_even_point", R"({"F_":4000.0,"p":9.0})", "v may be a sum of amounts"},
    // Not an amount of a month and one of a thing, whatever joins them:
    // the amount for each thing is the cost per unit.
    Case{"Fixed cost: 4000 a month, plus 6 per mug in clay and glaze. Price 15 per mug. Break-even quantity?",
         "SOLVED", "break_even_point", R"({"F_":4000.0,"p":15.0,"v":6.0})"}),
    kName);

// Numbers that name a thing are no values; edges keep the words that
// describe them; a table printed on lines is read from its first row.
INSTANTIATE_TEST_SUITE_P(NothingDropped, NeverWrong, testing::Values(
    // A bound is no count of what a table holds, whatever number of cells it has.
    Case{"A potter makes mugs (profit 4 euro each) and plates (profit 6 euro each). A mug takes 1 hour of throwing and 2 hours of glazing; a plate takes 2 hours of throwing and 1 hour of glazing. She has 40 throwing hours and 50 glazing hours, and the kiln can fire at most 4 loads. How many mugs and plates maximise profit?",
         "NEEDS_INPUT", "linear_program", R"({"sense":"maximize","c":[4.0,6.0],"A":[[1.0,2.0],[2.0,1.0]],"b":[40.0,50.0]})", "('4')"},
    // A line labelled by a column's own word ("Capacity: 0,4") bounds no
    // resource: the table stays the alternatives' scores.
    Case{"Two vans from the fleet sheet:\n\nVan\tPrice (k€)\tCapacity\nAlto\t32\t900\nBrio\t36\t1100\n\nWeights - Price: 0,6\nCapacity: 0,4\nPrice low, capacity high. Which van is best by the weighted sum?",
         "NEEDS_INPUT", "weighted_sum_model", R"({"X":[[32.0,900.0],[36.0,1100.0]],"types":[-1,1]})"},
    Case{"Ferries: Oban-Mull 12 km on route 5, Mull-Iona 6 km, Oban-Iona 20 km. Shortest path from Oban to Iona?",
         "NEEDS_INPUT", "shortest_path", R"({"edges":"Oban-Mull 12, Mull-Iona 6, Oban-Iona 20","source":"Oban","target":"Iona"})",
         "it needs: directed (true: an edge A-B runs from A to B only; false: both ways)"},
    Case{"Sent from gate 14: yearly demand 800 units, order cost $30, holding cost $6 per unit per year. EOQ?",
         "SOLVED", "eoq", R"({"D":800.0,"S":30.0,"H":6.0})"},
    Case{"SPT order and mean flow time?\nJob 1 2 3 4\nTime 9 4 7 2",
         "SOLVED", "spt_mean_flow_time", R"({"p":[9.0,4.0,7.0,2.0]})"},
    Case{"The truck leaves at 7:45 and again at 3 pm. Yearly demand 900 units, ordering $25 an order, storage $5 per unit per year. EOQ?",
         "SOLVED", "eoq", R"({"D":900.0,"S":25.0,"H":5.0})"},
    Case{"Our plant off SR-22 needs 900 units a year; order cost $25 and holding cost $5 per unit per year. EOQ?",
         "SOLVED", "eoq", R"({"D":900.0,"S":25.0,"H":5.0})"},
    // The first number of a list is no single value of the words before it.
    Case{"We have three identical lathes and turning jobs of 14, 9, 6, 5 and 2 minutes. What is the least time to finish them all?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[14.0,9.0,6.0,5.0,2.0],"m":3})"},
    // The number after "and" ends its list, even where a comma follows it.
    Case{"0/1 knapsack, capacity 12: weights 4, 6, 3 and 2, values 9, 11, 5 and 3. Best value?",
         "SOLVED", "knapsack_01", R"({"values":[9.0,11.0,5.0,3.0],"weights":[4.0,6.0,3.0,2.0],"capacity":12.0})"},
    Case{"Newsvendor: sells at $15, costs $8; demand 40, 50 or 60 with probabilities 0.25, 0.5 and 0.25. Order how many?",
         "SOLVED", "newsvendor_discrete", R"({"p":15.0,"c":8.0,"demands":[40.0,50.0,60.0],"probs":[0.25,0.5,0.25]})"},
    // A matrix assigned row by row keeps its first row; a constraint on one
    // variable is a row of its own.
    Case{"Value of the zero-sum game with A = 2 -3 1; -1 2 0; 3 -2 -1?",
         "SOLVED", "zero_sum_game", R"({"A":[[2.0,-3.0,1.0],[-1.0,2.0,0.0],[3.0,-2.0,-1.0]]})"},
    Case{"Graphically: maximise 2x + 5y subject to x + 3y <= 15 and y <= 4, x, y >= 0. Best corner?",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[2.0,5.0],"A":[[1.0,3.0],[0.0,1.0]],"b":[15.0,4.0]})"},
    // Small letters joined as nodes are names; an edge among them that is not
    // read leaves the whole list unread.
    // A header of column names does not take the first row's name.
    Case{"Shortest round trip through the four depots (travelling salesman), distances in miles:\n   P Q R S\nP 0 7 9 4\nQ 7 0 5 8\nR 9 5 0 6\nS 4 8 6 0",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,7.0,9.0,4.0],[7.0,0.0,5.0,8.0],[9.0,5.0,0.0,6.0],[4.0,8.0,6.0,0.0]]})"},
    Case{"Assign the drivers to routes to minimise total hours:\n        North South East\nAmy     6     9     4\nBen     5     7     8\nCy      8     3     6",
         "SOLVED", "assignment_min_cost", R"({"C":[[6.0,9.0,4.0],[5.0,7.0,8.0],[8.0,3.0,6.0]]})"},
    // Pairs are one thing's two values each: no pair is one input's list.
    Case{"0/1 knapsack, capacity 9: the items as (weight, value) are (4, 40), (3, 25), (5, 45).",
         "NEEDS_INPUT", "knapsack_01", R"({"capacity":9.0})", "could not be placed ('(4, 40)', '(3, 25)', '(5, 45)')"},
    // A column its header names is that list; the rest of the table is the
    // matrix, whatever spacing sets its header apart.
    Case{"Transportation: ship at least cost.\n      C1 C2 C3 Supply\nW1    3  5  4  20\nW2    6  2  7  30\nDemand 25 15 10",
         "SOLVED", "transportation_problem",
         R"({"supply":[20.0,30.0],"demand":[25.0,15.0,10.0],"cost":[[3.0,5.0,4.0],[6.0,2.0,7.0]]})"},
    Case{"Maximum flow from s to z over the pipes s-a 6, a-z 4, s-z 3.",
         "SOLVED", "max_flow", R"({"edges":"s-a 6, a-z 4, s-z 3","source":"s","target":"z"})"},
    Case{"Maximum flow from S to Z over the pipes S-P 6, then one pipe of 5 out of P, P-Z 4, S-Z 3.",
         "NEEDS_INPUT", "max_flow", R"({"source":"S","target":"Z"})", "an edge written among the edges is not read"},
    // A weight in words after an arrow is the edge's.
    Case{"Max flow from P to Q: arcs P -> R seven, P -> U 4, R -> Q 3, U -> Q nine.",
         "SOLVED", "max_flow", R"({"edges":"P-R 7, P-U 4, R-Q 3, U-Q 9","source":"P","target":"Q"})"},
    Case{"Pipes G -> H 5 units, G -> J eleven units and H -> J 2 units; the maximum flow from G to J?",
         "SOLVED", "max_flow", R"({"edges":"G-H 5, G-J 11, H-J 2","source":"G","target":"J"})"},
    // ... one the run cannot read leaves the edge unread, never unweighted.
    Case{"Max flow from P to Q: arcs P -> R nearly seven, P -> U 4, R -> Q 3, U -> Q 9.",
         "NEEDS_INPUT", "max_flow", R"({"edges":"P-U 4, R-Q 3, U-Q 9","source":"P","target":"Q"})", "could not be placed ('P -> R', 'seven')"}),
    kName);

// What a held-back form holds is stated; the message quotes what was not
// placed and says how a missing input is written.
INSTANTIATE_TEST_SUITE_P(HeldBackForms, NeverWrong, testing::Values(
    // A length of each of some things counted before it is no total
    // length: the form holds no total, which only multiplying would give.
    Case{"We have two spools of rope, each 30 m long, to rope off a rectangle of ground. What is the largest area?",
         "NEEDS_INPUT", "fence_max_area", R"({})", "it needs: L"},
    // Values grouped by semicolons are no records that run across them:
    // the moves of each state and action are not rows of three.
    Case{"A crane can be in 3 states: good, worn, broken; each year we either run it or repair it. Yearly reward: good run 40, good repair 12; worn run 25, worn repair 9; broken run 0, broken repair 3. Moves: good and run go to good 0.7, worn 0.3; good and repair go to good 1; worn and run go to worn 0.6 and broken 0.4; worn and repair go to good 0.8, worn 0.2; broken and run stay broken 1; broken and repair go to good 0.9, worn 0.1. Discount 0.9. Best policy?",
         "NEEDS_INPUT", "mdp_discounted", R"({"R":[[40.0,12.0],[25.0,9.0],[0.0,3.0]],"gamma":0.9})", "it needs: T"},
    // Things in rows with what each earns, no bound found: as a program
    // its rows are variables, so none is a constraint or its bound ("Hand
    // loom" names no right-hand side).
    Case{"Weaving plan:\n\nLoom\tProfit per day\tYarn used (kg)\nHand loom\t90\t4\nPower loom\t210\t12\n\nWhole looms only. Which mix gives the best profit?",
         "NEEDS_INPUT", "integer_program", R"({})", "it needs: sense"},
    // Things told with what each holds and what each costs: the cost is no
    // constraint's row, no list left over for a column that names the
    // costs, and no matrix of shipping costs whole.
    Case{"Integer program, please. A canoe holds 2 people and costs $30 an hour; a raft holds 6 people and costs $70 an hour. At least 40 people must cross. Cheapest mix of boats?",
         "NEEDS_INPUT", "integer_program", R"({"sense":"minimize"})", "it needs: c"},
    Case{"A canoe holds 2 people and costs $30 an hour; a raft holds 6 people and costs $70 an hour. We have 40 people to take across and can only hire whole boats. What is the cheapest mix of boats?",
         "NEEDS_INPUT", "transportation_problem", R"({})", "it needs: supply"},
    Case{"Two quarries ship gravel to three sites. Trucks carry 12 t and cost $80 a trip, lorries carry 20 t and cost $120 a trip. Which shipping plan costs least?",
         "NEEDS_INPUT", "transportation_problem", R"({})", "it needs: supply"},
    // A count with its noun in the singular ("3 lift") is no rate; a
    // target of a chosen kind takes no rate ("4 patients per hour").
    Case{"Our garage have 3 lift for repair. Car arrive random, average 2 car per hour, and one lift finish 1 car per hour (exponential). Please calculate me how long car wait on average.",
         "NEEDS_INPUT", "machine_repair_queue", R"({})", "it needs: N"},
    Case{"Patients arrive on average 12 per hour and each nurse sees 4 patients per hour. How many nurses do we need so that the mean wait is small?",
         "AMBIGUOUS", "mmc_staffing", R"({"lam":12.0,"mu":4.0,"criterion":"mean_wait"})", "This could be"},
    // Amounts said to be counted in thousands after them are held; a
    // capital letter after a noun of a series ("grant C") is a name, no
    // symbol of an input.
    Case{"Knapsack question. The fund has a budget of 50 thousand euros. Grant A costs 20 and is worth 30, grant B costs 25 and is worth 35, grant C costs 15 and is worth 20 (all in thousand euros). Each grant at most once. Which grants should we fund?",
         "NEEDS_INPUT", "knapsack_01", R"({"capacity":50000.0})", "an amount counted in thousands or millions, not read"},
    Case{"The fund has a budget of 50 thousand euros. Grant A costs 20 and is worth 30, grant B costs 25 and is worth 35, grant C costs 15 and is worth 20 (all in thousand euros). Each grant at most once. Which grants should we fund?",
         "NEEDS_INPUT", "erlang_b", R"({})", "it needs: A"},
    // A length takes no count of things ("3 egg").
    Case{"How long should I boil 3 egg for a soft yolk?",
         "NEEDS_INPUT", "fence_max_area", R"({})", "it needs: L"},
    Case{"Erlang B: 9 erlangs of traffic are offered to 11 circuits. Blocking?",
         "NEEDS_INPUT", "erlang_b", R"({})", "could not be placed ('9', '11')"},
    Case{"Erlang B: calls come at 3 per minute, with 14 lines.",
         "NEEDS_INPUT", "erlang_b", R"({"c":14})", "it needs: A (offered traffic in erlangs, e.g. 'A = "},
    // A product glued, its second factor a decimal: no factor is a value.
    Case{"Erlang B: 10 trunks carry 2x2.5 erlangs. Blocking probability?",
         "NEEDS_INPUT", "erlang_b", R"({"c":10})", "could not be placed ('2x2.5')"},
    Case{"What is the Erlang B blocking probability for 7 erlangs of offered traffic?",
         "NEEDS_INPUT", "erlang_b", R"({"A":7.0})", "it needs: c (how many servers, e.g. '"},
    Case{"EOQ: demand 500 units a month, order cost $20, holding $2 per unit per week.",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"S":20.0})", "different time units (month, week)"},
    // Of the matrices a table fits, the words before it or its corner
    // choose; where none does, the table is no value of either.
    Case{"Pump upkeep as a discounted MDP, discount 0.9.\nstates: ok, leaky\nactions: wait, fix\n\nfrom the maintenance log:\nok + wait\t0.7\t0.3\nok + fix\t0.95\t0.05\nleaky + wait\t0.1\t0.9\nleaky + fix\t0.8\t0.2\n\nBest action per state?",
         "NEEDS_INPUT", "mdp_discounted", R"({"gamma":0.9})", "it needs: R"},
    Case{"Pump upkeep as a discounted MDP, discount 0.9.\nstates: ok, leaky\nactions: wait, fix\n\ntransition\tto ok\tto leaky\nok + wait\t0.7\t0.3\nok + fix\t0.95\t0.05\nleaky + wait\t0.1\t0.9\nleaky + fix\t0.8\t0.2\n\nreward\twait\tfix\nok\t6\t1\nleaky\t-3\t-1\n\nBest action per state?",
         "SOLVED", "mdp_discounted", R"({"R":[[6.0,1.0],[-3.0,-1.0]],"T":[[0.7,0.3],[0.95,0.05],[0.1,0.9],[0.8,0.2]],"gamma":0.9})"},
    // Of two pairs of ends, the asked sentence's is where the path runs.
    Case{"The trolley lanes in our warehouse run one way. From Dock to aisle A1 takes 2 minutes, Dock to aisle A2 takes 6, A1 to A3 is 3, A2 to A3 is 1, A3 to Pack is 4, A1 to Pack is 9. Quickest trolley route from Dock to Pack?",
         "NEEDS_INPUT", "shortest_path", R"({"source":"Dock","target":"Pack","directed":true})", "it needs: edges"},
    // A time placed beside rates left unplaced is in their unit: the form
    // takes the rates as written.
    Case{"Walkers drop by the ranger hut at random, around 20 an hour, and a ranger can look after about 6 an hour. The aim is a mean wait under 9 minutes. What's the least number of rangers?",
         "NEEDS_INPUT", "mmc_staffing", R"({"target":0.15,"criterion":"mean_wait"})", "it needs: lam"},
    // A percentage is a share, never a cost or a rate per unit of time; a
    // number its named input cannot take goes to no other.
    Case{"EOQ: yearly demand 1200 units, order cost $40, holding cost 20% per year.",
         "NEEDS_INPUT", "eoq", R"({"D":1200.0,"S":40.0})", "could not be placed ('20%')"},
    Case{"M/M/1 queue: arrival rate 20%, service rate 4 per hour.",
         "NEEDS_INPUT", "mm1_queue", R"({"mu":4.0})", "could not be placed ('20%')"},
    // A capability does not lead for an input filled by a number no word of
    // its own names.
    Case{"EOQ: 2400 units a year, order cost $50, holding cost $4 per unit per year, room for 500 units in the store. EOQ?",
         "NEEDS_INPUT", "eoq", R"({"D":2400.0,"S":50.0,"H":4.0})", "could not be placed ('500')"},
    // Lists of money are no supplies or demands, whatever their order,
    // the sign after each number or before it.
    Case{"We have 2 depot: depot A has 40 crate and depot B has 60 crate. Three caf\u00e9 need 30, 35 and 35 crate. Cost for one crate: from A it is 3, 5 and 8 dollar to caf\u00e9 1, 2, 3; out of B, 6, 2 and 4 dollar. Which plan is cheapest?",
         "NEEDS_INPUT", "transportation_problem", R"({})", "it needs: supply"},
    Case{"Two bakeries supply three cafes: Upton bakes 70 loaves and Dale 50. Cafes North, Mid and South want 40, 45 and 35 loaves. Carriage per loaf is \u00a32, \u00a34 and \u00a35 from Upton to North, Mid and South respectively, and \u00a33, \u00a31 and \u00a36 from Dale. Cheapest plan?",
         "NEEDS_INPUT", "transportation_problem", R"({})", "it needs: supply"},
    // A list per row of a table read from words, of another length than
    // the table has rows: one of them is wrong, and neither is read.
    Case{"Supply: 50, 70, 30 crates. Demand: 40, 60, 45 crates.\nCost per crate:\n     S1  S2  S3\nAsh   2   3   5\nBirch 4   1   3\nCheapest plan?",
         "NEEDS_INPUT", "transportation_problem", R"({"demand":[40.0,60.0,45.0]})", "do not agree in size"},
    // Rows after a first one written otherwise are not all the rows.
    Case{"Please help: 3 cook (Ana, Bo, Cy) and 3 dish. Value in euro: Ana make soup 4, stew 7, pie 3; Bo 6, 2, 5; Cy 3, 8, 4. Each cook one dish. Which assignment gives the biggest total value?",
         "NEEDS_INPUT", "assignment_max_profit", R"({})", "it needs: C (value matrix"},
    // A formula read in part is no formula.
    Case{"One steepest-descent step for f(x, y) = 2x\u00b2 + \u221a2y\u00b2 \u2212 x, from x0 = (1, 1).",
         "NEEDS_INPUT", "steepest_descent_step", R"({"x0":[1,1]})", "it needs: Q"},
    Case{"The drag cost is modelled as f(v) = 0.8 v\u00b2 \u2212 24 v + 3 w. Which v makes it least?",
         "NEEDS_INPUT", "can_min_surface", R"({})", "could not be placed"},
    // Read whole, its terms written with blanks, the direction asked chooses
    // the goal.
    Case{"The drag cost is modelled as f(v) = 0.8 v\u00b2 \u2212 24 v. Which v makes it least?",
         "SOLVED", "quadratic_optimum", R"({"a":0.8,"b":-24.0,"c":0.0,"goal":"minimum"})"},
    // Two lists of hours are no processing times and weights, nor times
    // and due dates, whatever order they come in.
    Case{"Three chairs go through sanding first and then polishing. Sanding hours: 4, 2, 5. Polishing hours: 3, 6, 1. Which order gives the smallest total time?",
         "NEEDS_INPUT", "spt_mean_flow_time", R"({})", "which list is which is not clear"},
    Case{"Three catalogues go to the press and then to the binder. Pressing takes 3, 6 and 2 hours each; the binder needs 4, 2 and 5 hours each. Which order keeps the largest lateness smallest?",
         "NEEDS_INPUT", "edd_max_lateness", R"({})", "it needs: p (processing time"},
    // Lines of activities not read as such give no empty list of what
    // waits for what.
    Case{"Stage plan (days):\nA  venue booking ....... 3   kickoff\nB  posters ............ 2   after A\nC  ticket sales ....... 9   after B\nD  rehearsals ......... 6   after A\nHow long is the project?",
         "NEEDS_INPUT", "critical_path_method", R"({})", "it needs: durations"},
    // A heading that names its place by a number holds no count of looms.
    Case{"Weaving figures (shed 2):\nlooms = 6\nfailure rate of a running loom = 0,04 per hour\nrepairs per mechanic = 0,5 per hour\nmechanics = 2\nHow many looms are idle on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.04,"mu":0.5,"c":2})"}),
    kName);
// A choice the words write is read in the words' own form; a default the
// words contradict is none; the room to wait is added to those in service.
INSTANTIATE_TEST_SUITE_P(WhatTheWordsSettle, NeverWrong, testing::Values(
    // Neighbours that may not share a channel need different ones: colours.
    Case{"Radio masts close together may not share the same channel. Clashing pairs: M1-M2, M2-M3, M3-M1, M3-M4. How "
         "many channels at least?",
         "SOLVED", "graph_coloring", R"({"edges":"M1-M2, M2-M3, M3-M1, M3-M4"})"},
    // So do transmitters that interfere; what there is to be none of ("no
    // clashing base") is asked of nothing.
    Case{"Walkie-talkie bases that interfere with each other: B1-B2, B2-B3, B3-B1, B3-B4. How few channels will do "
         "if no clashing base may use the channel of another?",
         "SOLVED", "graph_coloring", R"({"edges":"B1-B2, B2-B3, B3-B1, B3-B4"})"},
    // Things that clash may not share a session: the sessions are colours.
    Case{"Choir rehearsals: these groups conflict and can't rehearse in one go: Alto-Bass, "
         "Bass-Tenor, Tenor-Alto, Tenor-Soprano. Fewest rehearsal sessions?",
         "SOLVED", "graph_coloring", R"({"edges":"Alto-Bass, Bass-Tenor, Tenor-Alto, Tenor-Soprano"})"},
    // Neighbours that must have different frequencies are coloured; things
    // matched on different days are still matched.
    Case{"Radio masts too near each other need different frequencies. Near pairs:\n- M1-M2\n- M2-M3\n- M1-M3\n"
         "- M3-M4\nFewest frequencies that do it?",
         "SOLVED", "graph_coloring", R"({"edges":"M1-M2, M2-M3, M1-M3, M3-M4"})"},
    Case{"Volunteers and the stalls they can run: Ann-Cake, Ann-Toys, Bob-Cake, Cy-Books, Cy-Toys. Each volunteer runs "
         "one stall on different days. Largest number of volunteers matched to stalls?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ann-Cake, Ann-Toys, Bob-Cake, Cy-Books, Cy-Toys"})"},
    // A count whose words say places to wait counts the room beside those
    // in service, never all the system holds (each had been answered K = 3).
    Case{"A car wash with 2 servers has space for 3 cars to queue; cars arrive at 4 per hour, each server handles 3 per hour. Share of cars turned away (M/M/c/K)?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":3.0,"c":2,"K":5})"},
    Case{"A clinic with 2 servers takes at most 3 patients waiting; patients arrive at 4 per hour and each server handles 3 per hour. Share turned away (M/M/c/K)?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":3.0,"c":2,"K":5})"},
    // A bracket holds a clause of its own: the way it says is of the
    // criterion it names, not of one before the bracket.
    Case{"Tent choice:\n\nTent;Price;Mass;Pack size;Headroom\nKestrel;240;2,1;9;105\nPlover;199;2,6;11;98\n\nWe weight price 40 %, mass 20 %, pack size 10 %, headroom 30 % (price obviously lower = better).\nWeighted sum, please.",
         "NEEDS_INPUT", "weighted_sum_model", R"({"X":[[240.0,2.1,9.0,105.0],[199.0,2.6,11.0,98.0]],"types":[-1,1,1,1]})"},
    // A time asked of values that are times, or of a function of time.
    Case{"Cycling minutes between our 4 depots (same both ways): D1-D2 6, D2-D3 4, D1-D3 11, D3-D4 5. Shortest time between each pair of depots?",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"D1-D2 6, D2-D3 4, D1-D3 11, D3-D4 5","directed":false})"},
    Case{"A drone climbs as h(t) = -2t^2 + 16t + 3 metres. What is the greatest height, and at which time?",
         "SOLVED", "quadratic_optimum", R"({"a":-2.0,"b":16.0,"c":3.0})"},
    // A method the writer does not understand is no doubt of the question;
    // not being sure whether a fact holds that tells siblings apart is.
    Case{"Classify the stationary point of g(a, b) = 3a^2 + 2ab + 2b^2 - 6a - 4b for me; sorry, I don't understand second derivative tests.",
         "SOLVED", "critical_point_two_variables", R"({"a":3.0,"b":2.0,"c":2.0,"d":-6.0,"e":-4.0})"},
    Case{"Maximise 5p + 4q where p + q <= 7, p + 2q <= 10 and p, q >= 0. I'm not sure whether p and q must be integers.",
         "NEEDS_INPUT", "integer_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[1.0,1.0],[1.0,2.0]],"b":[7.0,10.0]})",
         "changes the meaning"},
    // A negation after a table is read in its own clause, not with the
    // table's cells.
    Case{"Two sites can open; fixed cost and cost to serve each town:\nsite;fixed;T1;T2;T3\nA;500;40;70;90\nB;650;80;30;50\nSites have no capacity limit. Which sites should open for the least total cost?",
         "SOLVED", "facility_location", R"({"fixed":[500.0,650.0],"cost":[[40.0,70.0,90.0],[80.0,30.0,50.0]]})"},
    // A choice asked for, cut short ("the max" of a maximum).
    Case{"Our test plot fits y = -0.05x^2 + 4x + 9 (y in kg, x in litres of water). Which x, and how big is the max then?",
         "SOLVED", "quadratic_optimum", R"({"a":-0.05,"b":4.0,"c":9.0,"goal":"maximum"})"},
    // Cells side by side ("0 -1") write no term of a name ("0/1").
    Case{"Zero-sum game, our payoffs:\n      L    M    R\nU     2    0   -1\nD    -1    1    3\nValue of the game and our mix?",
         "SOLVED", "zero_sum_game", R"({"A":[[2.0,0.0,-1.0],[-1.0,1.0,3.0]]})"},
    // "who take which" asks who is matched with what.
    Case{"Our kitchen have 3 cook and 3 stove. Ana can use S1 or S2, Bo only S1, Cy S2 or S3. One stove for each cook. Please tell me who take which, so most cook can work.",
         "SOLVED", "bipartite_matching", R"({"edges":"Ana-S1, Ana-S2, Bo-S1, Cy-S2, Cy-S3"})"},
    // A 2 x 2 game the words do not call one is answered as any game: both
    // give its value and its mixed strategies.
    Case{"Zero-sum game, our payoffs:\n      L    R\nU     3   -1\nD    -2    4\nValue of the game and our mix?",
         "SOLVED", "zero_sum_game", R"({"A":[[3.0,-1.0],[-2.0,4.0]]})"},
    Case{"How many tellers keep the mean waiting time under 0.1 hours when customers arrive at 40 per hour and a teller serves 9 per hour?",
         "SOLVED", "mmc_staffing", R"({"lam":40.0,"mu":9.0,"target":0.1,"criterion":"mean_wait"})"},
    Case{"Staffing: arrivals 40 per hour, a teller serves 9 per hour, and the time spent in the queue must stay under 0.1 hours. How many tellers?",
         "NEEDS_INPUT", "mmc_staffing", R"({"lam":40.0,"mu":9.0,"target":0.1})", "does not say which criterion"},
    Case{"Maximize -2x^2 + 12x - 5.",
         "SOLVED", "quadratic_optimum", R"({"a":-2.0,"b":12.0,"c":-5.0,"goal":"maximum"})"},
    Case{"A car wash has 3 bays and space for 2 cars to wait; drivers who find it full go elsewhere. Arrivals are 12 per hour and each bay washes 5 cars per hour. Expected number of cars in the system?",
         "SOLVED", "mmck_finite_queue", R"({"lam":12.0,"mu":5.0,"c":3,"K":5})"},
    // A count of servers is no rate of each server.
    Case{"An M/M/c/K queue: 3 servers and space for 4 customers to wait; arrivals 6 per hour, each server serves 2 per hour. Blocking probability?",
         "SOLVED", "mmck_finite_queue", R"({"lam":6.0,"mu":2.0,"c":3,"K":7})"},
    Case{"Bin packing: items of 11, 8, 7, 6, 5 and 3 kg, bins of size 20 (a dozen bins are on hand).",
         "NEEDS_INPUT", "bin_packing", R"({"sizes":[11.0,8.0,7.0,6.0,5.0,3.0]})", "could not be placed ('20', 'a dozen')"},
    // Mechanics who each fix cars at a rate are its servers, the room to
    // wait beside them.
    Case{"A garage with 3 mechanics has space for 4 cars waiting; arrivals 6 per hour, each mechanic fixes 2 per hour. Blocking probability of this M/M/c/K queue?",
         "SOLVED", "mmck_finite_queue", R"({"lam":6.0,"mu":2.0,"c":3,"K":7})"},
    // Nodes named by numbers keep the names as written.
    Case{"Dijkstra: shortest path from 2 to 7 in the graph with edges A-B 3.",
         "NEEDS_INPUT", "shortest_path", R"({"source":"2","target":"7"})"},
    // A name after the noun it names is where the path starts or ends.
    Case{"Which is the shortest route from the quarry Q to the yard Y in the undirected graph with edges Q-A 5, A-Y 2, Q-B 1, B-Y 8?",
         "SOLVED", "shortest_path", R"({"edges":"Q-A 5, A-Y 2, Q-B 1, B-Y 8","source":"Q","target":"Y","directed":false})"}),
    kName);
// A value is what the words around it make it: money is no capacity, a
// span of time is read with the period of the rate beside it, sides in
// two units are no pair of values; records cut at the wrong places, or
// with a value read as something else, are no table; an order of
// activities not read leaves the activities unread.
INSTANTIATE_TEST_SUITE_P(WhatAValueIs, NeverWrong, testing::Values(
    // Two labels that name one input by the noun they share are told apart
    // by the words before it.
    Case{"Pumpkin stall: selling price 9, purchase price 4. Demand follows a normal law, mean 300, standard deviation 60. "
         "How many pumpkins to order?",
         "SOLVED", "newsvendor_normal", R"({"p":9.0,"c":4.0,"mu":300.0,"sigma":60.0})"},
    Case{"Pumpkin stall: purchase price 4, price 9. Demand follows a normal law, mean 300, standard deviation 60. "
         "How many pumpkins to order?",
         "SOLVED", "newsvendor_normal", R"({"p":9.0,"c":4.0,"mu":300.0,"sigma":60.0})"},
    // A price sold early or cheaper to some is the discount fare.
    Case{"The hostel has 60 rooms. Full price 80 EUR, early-booking price 50 EUR. Demand at full price is normal, mean "
         "25 rooms and standard deviation 8. How many rooms to protect for the full price?",
         "SOLVED", "littlewood_protection", R"({"p1":80.0,"p2":50.0,"mu":25.0,"sigma":8.0,"capacity":60.0})"},
    // A count of the staff is no value where no input counts anything
    // whole; where an amount is then told of each of them, it multiplies
    // that amount, and is held.
    Case{"The rope works, open since 1952 and run by 23 staff, makes its own spools. The winding room could make 30 000 "
         "spools a year flat out; the shop sells 9 000 a year evenly. A setup costs 240 and a spool costs 0.08 a year to "
         "keep. How many spools per run?",
         "SOLVED", "epq_production_lot", R"({"D":9000.0,"P":30000.0,"S":240.0,"H":0.08})"},
    Case{"Hello! Figures for the help desk at the ferry office:\nTickets per hour: 36\nTickets one clerk closes per hour: "
         "8\nStaff in the building (all teams): 21\nTarget: no more than 20 % of tickets wait for a clerk.\nHow many "
         "clerks do we need at the desk?",
         "SOLVED", "mmc_staffing", R"({"lam":36.0,"mu":8.0,"target":0.2})"},
    Case{"We have 30 staff; they need 2 masks a day. Order cost 15, holding 0.01 a mask a day. EOQ?",
         "NEEDS_INPUT", "eoq", R"({"D":2.0,"S":15.0,"H":0.01})", "'30'"},
    // A clause opened after an amount ("90 whatever its size") counts no
    // thing; a column in hours is a list of times, whatever other word its
    // header shares with another capability.
    Case{"A florist plans its vase orders for the next four weeks: 30, 55, 20 and 45 vases in weeks 1 to 4. An order "
         "is 90 whatever the amount; holding a vase until the following week is 0.80. Which weeks should it order in?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[30.0,55.0,20.0,45.0],"K":90.0,"h":0.8})"},
    Case{"Kiln jobs today:\n\nJob\tHours needed\tDue (hours from now)\nK1\t3\t8\nK2\t5\t6\nK3\t2\t12\nK4\t4\t9\n\n"
         "In what order do we fire them so the largest lateness is as low as it can be?",
         "SOLVED", "edd_max_lateness", R"({"p":[3.0,5.0,2.0,4.0],"d":[8.0,6.0,12.0,9.0]})"},
    // Digits after a leading 0, alone or in groups, are a phone number or
    // a code.
    Case{"Yarn for the mill: we use 4 000 cones a year (call the supplier on 0161 496 0755 to order). Each order costs "
         "75 and a cone costs 1.5 a year to store. How many cones per order?",
         "SOLVED", "eoq", R"({"D":4000.0,"S":75.0,"H":1.5})"},
    Case{"Tiles, ref 0417: yearly demand 2500, ordering cost 40, holding cost 2 per tile per year. EOQ?",
         "SOLVED", "eoq", R"({"D":2500.0,"S":40.0,"H":2.0})"},
    Case{"A 90-room inn has a rack rate of $160 and a discount rate of $95. Demand at the rack rate is normal with mean 40 and standard deviation 10. Littlewood's rule: protection level?",
         "SOLVED", "littlewood_protection", R"({"p1":160.0,"p2":95.0,"mu":40.0,"sigma":10.0})"},
    // Money is no span of time: what a delivery costs is no lead time,
    // its currency after the amount or before it.
    Case{"We sell 3 000 lamps a year and every delivery costs 80 \u20ac to arrange. How many lamps per order keep our costs lowest?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":3000.0,"S":80.0})"},
    // ... but a budget is a knapsack's capacity.
    Case{"0/1 knapsack, capacity $100: weights $40, $30, $50 and $20, values 60, 45, 70 and 25.",
         "SOLVED", "knapsack_01", R"({"values":[60.0,45.0,70.0,25.0],"weights":[40.0,30.0,50.0,20.0],"capacity":100.0})"},
    Case{"Monthly demand is normal, mean 900 and standard deviation 120 units; the lead time is 3 weeks. Reorder point for a 95% service level?",
         "NEEDS_INPUT", "reorder_point", R"({"sigma":120.0,"SL":0.95})", "different time units (month, week)"},
    Case{"Open box from a sheet 0.9 m by 60 cm: cut equal squares from the corners. Largest volume?",
         "NEEDS_INPUT", "open_box_max_volume", "{}", "the sides are written in different units (m, cm)"},
    Case{"PERT: for Dig the most likely time is 4 days, the optimistic 2 and the pessimistic 9; for Pour most likely 3, optimistic 2, pessimistic 7; for Cure most likely 5, optimistic 4, pessimistic 12. Expected length?",
         "NEEDS_INPUT", "pert_project", "{}"},
    Case{"TOPSIS for three bikes. Bike A: $900, 12 kg, 8 gears; bike B: $1,200, 10 kg, 11 gears; bike C: $700, 14 kg, 7 gears.",
         "NEEDS_INPUT", "topsis", "{}"},
    Case{"Four activities: A takes 2 days; B takes 4 days and follows A; C takes 3 days and follows A; D takes 1 day and can begin only when B and C are finished. Find the critical path.",
         "NEEDS_INPUT", "critical_path_method", "{}"},
    // The names after an order word end before the name that opens the
    // next order; no activity waits for itself, and an order held back
    // leaves no list of precedences cut short in the form.
    Case{"Project duration? Activities A, B, C, D last [5, 3, 2, 6] days; A goes before C, A goes before B, C before D and B before D.",
         "SOLVED", "critical_path_method", R"({"durations":[5,3,2,6],"precedences":"A-C, A-B, C-D, B-D"})"},
    Case{"Activities A, B, C take [3, 2, 5] days; A before B and B before B. Find the critical path.",
         "NEEDS_INPUT", "critical_path_method", R"({"durations":[3,2,5]})", "an order of activities that does not read"},
    // An amount with its scale after it is no value as written; one whose
    // scale is a word of the number is read whole.
    Case{"Break-even quantity: fixed cost ($000) 72, unit price 30, unit cost 18.",
         "NEEDS_INPUT", "break_even_point", R"({"p":30.0,"v":18.0})", "counted in thousands or millions"},
    Case{"Break-even: rent and salaries of $52 thousand a year; each poster sells for 12 and costs 4 to print.",
         "SOLVED", "break_even_point", R"({"F_":52000.0,"p":12.0,"v":4.0})"},
    // A count of the story's things is no price or cost.
    Case{"A roastery buys sacks of beans: 9,000 sacks a year, $80 per order, holding cost 20% of the price a year. Beans cost $5 a sack under 500 sacks and $4.50 for 500 or more. What order quantity is best?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"i_rate":0.2,"breaks":[0.0,500.0],"prices":[5.0,4.5]})", "'9000'"},
    // Choices read in part would be another graph: a list of choices cut
    // short leaves them all unread.
    Case{"Lars can clean Deck or Hull; Mina can clean Galley; Nils can clean Deck, Hull or Mast; Ola can clean Mast. Find a maximum bipartite matching.",
         "NEEDS_INPUT", "bipartite_matching", "{}", "who may take what is not clear"},
    // Things compared that are listed in one order and judged first in
    // another: which order the judgments take is not clear.
    Case{"Criteria, in this order: taste, price, size. Price is 3 times as important as taste, price is 5 times as important as size, and taste is twice as important as size. Find the AHP priority vector.",
         "NEEDS_INPUT", "ahp_priority_vector", "{}", "which things are compared is not clear"}),
    kName);
// Words of the asked part that change nothing: a sum word before the
// capability's own noun ("total revenue"), the quantity an asked noun is to
// make least, a request to solve, a bound of every variable in words. A sum
// asked of two quantities still holds, and an amount per unit is no share
// of a price.
INSTANTIATE_TEST_SUITE_P(AskedWordsThatChangeNothing, NeverWrong, testing::Values(
    // Costs of the capability's own summed in words ask for its total.
    Case{"Opening costs: Alder 40, Birch 55, Cedar 35. Carting from a depot to a town costs, per year:\n"
         "\tT1\tT2\tT3\nAlder\t10\t25\t30\nBirch\t22\t8\t12\nCedar\t28\t20\t9\nWhich depots should open so that "
         "opening plus delivery cost is least?",
         "SOLVED", "facility_location", R"({"fixed":[40.0,55.0,35.0],"cost":[[10.0,25.0,30.0],[22.0,8.0,12.0],[28.0,20.0,9.0]]})"},
    // What there is none of, and a method the writer turns away from after
    // naming it, ask about nothing.
    // "single" counts the one server, as a number would.
    Case{"A single dentist: patients arrive (Poisson) 2 per hour; a treatment has mean 20 minutes and standard "
         "deviation 5 minutes, not exponential. Mean wait until treatment, and mean number waiting?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.03333333333333333,"ES":20.0,"sd":5.0})"},
    Case{"Switchboard: 60 calls an hour arrive, a call lasts 5 minutes on average. 7 lines, no waiting. Blocking "
         "probability?",
         "SOLVED", "erlang_b", R"({"A":5.0,"c":7})"},
    Case{"One-way links with tolls, some refunded (negative): S-P 4, S-Q 2, Q-P -1, P-T 5, Q-T 7. Cheapest from S to "
         "T? A plain Dijkstra doesn't work here.",
         "SOLVED", "bellman_ford_shortest_path",
         R"({"edges":"S-P 4, S-Q 2, Q-P -1, P-T 5, Q-T 7","source":"S","target":"T"})"},
    // A total asked the way the capability goes is its optimum; a total
    // asked with no way may be any sum.
    Case{"Ferry legs, one-way only (a minus sign is a refund): P->Q 5, P->R 3, R->Q -1, Q->Z 4, R->Z 9. What is the "
         "lowest total from P to Z?",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"P-Q 5, P-R 3, R-Q -1, Q-Z 4, R-Z 9","source":"P","target":"Z"})"},
    Case{"Ferry legs, one-way only (a minus sign is a refund): P->Q 5, P->R 3, R->Q -1, Q->Z 4, R->Z 9. What is the "
         "total from P to Z?",
         "NEEDS_INPUT", "bellman_ford_shortest_path", R"({"edges":"P-Q 5, P-R 3, R-Q -1, Q-Z 4, R-Z 9","source":"P","target":"Z"})"},
    // Weighted finish times are summed, no makespan.
    Case{"Parcels still to run (Mon 09:10):\n1) bakery - 25 min ride - weight 2\n2) clinic - 15 min ride - weight 5\n"
         "3) school - 35 min ride - weight 3\nOne rider, one parcel at a time. Which order makes the weighted finish times "
         "smallest?",
         "SOLVED", "wspt_weighted_completion", R"({"p":[25.0,15.0,35.0],"w":[2.0,5.0,3.0]})"},
    // "one" stands for a noun ("a quick one"): nothing asked.
    Case{"Hi Sam, small one for you.\n\nMinimise 0.5 x'Qx + c'x, where\nQ = 4 1 ; 1 3\nc = 1 ; -2\nsubject to x1 + "
         "x2 = 2.\n\nSend me the point and its multiplier, ta!",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[4.0,1.0],[1.0,3.0]],"c":[1.0,-2.0],"A":[[1.0,1.0]],"b":[2.0]})"},
    // A compound that qualifies a value's noun ("the early-booking
    // discount rate") names no result by its pieces.
    Case{"Our inn charges a full rate of \u20ac160 per room; the early-booking discount rate is \u20ac95. Full-rate demand is normal with mean 30 rooms and standard deviation 8. What protection level do the full-rate bookings need?",
         "SOLVED", "littlewood_protection", R"({"p1":160.0,"p2":95.0,"mu":30.0,"sigma":8.0})"},
    // Numbers under a header that says they name the rows are names; a word
    // after "we" is its verb.
    Case{"Batch#;Kiln hours;Due at hour\n771;4;9\n772;2;5\n773;6;18\n\nOne kiln, every batch waiting now. In "
         "what order do we fire them so the worst lateness is as small as it can be?",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,6.0],"d":[9.0,5.0,18.0]})"},
    // A word the lexicon says names the result's own ("dual" prices are
    // shadow prices; to finish early is the makespan).
    Case{"Maximise 5x + 4y subject to x + y <= 8, 3x + y <= 18 and x + 3y <= 18. What are the dual prices of the "
         "constraints?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[5.0,4.0],"A":[[1.0,1.0],[3.0,1.0],[1.0,3.0]],"b":[8.0,18.0,18.0]})"},
    Case{"Jobs of 9, 8, 7, 5, 4, 3 and 2 hours go to 3 identical machines. How should they be split to finish as early "
         "as possible?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[9.0,8.0,7.0,5.0,4.0,3.0,2.0],"m":3})"},
    // A unit the values are written in, asked alone, asks for a quantity of
    // them, as does a volume written small ("hl"); one they are not written
    // in is a symbol not read. A bound in
    // words is no negation. A phrase of the lexicon is read whatever the
    // number of its later words ("both direction").
    Case{"Two-way roads between the sites: P-Q 4 km, Q-R 3 km, P-R 9 km, R-S 2 km. Shortest route from P to S, how "
         "many km?",
         "SOLVED", "shortest_path", R"({"edges":"P-Q 4, Q-R 3, P-R 9, R-S 2","source":"P","target":"S","directed":false})"},
    Case{"We have 150 m of wire to fence a rectangular pen on three sides; the barn wall closes the fourth side. What "
         "length and width give the biggest pen, and how many m\u00b2 is it?",
         "SOLVED", "fence_max_area", R"({"L":150.0,"wall":true})"},
    Case{"Juice plan, margin per hl: Apple \u20ac12, Pear \u20ac15.\n\nResource | Apple | Pear | Available\nFruit (t) | 2 | 3 | 120\n"
         "Press hours | 1 | 1 | 50\n\nLinear program: how many hl of each gives the most margin?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[12.0,15.0],"A":[[2.0,3.0],[1.0,1.0]],"b":[120.0,50.0]})"},
    // A length of time asked of a result that is one.
    Case{"Task A takes 5 days; B takes 8 days after A; C takes 6 days after A; D takes 4 days after B and C. Shortest "
         "project time?",
         "SOLVED", "critical_path_method", R"({"durations":[5.0,8.0,6.0,4.0],"precedences":"A-B, A-C, B-D, C-D"})"},
    Case{"EOQ: D = 1500, S = 40, H = 1.2. How many h?",
         "NEEDS_INPUT", "eoq", R"({"D":1500.0,"S":40.0,"H":1.2})", "written as the symbol 'h'"},
    Case{"Calls come 40 per hour; one agent can handle 12 per hour. How many agents so the mean wait in the queue is "
         "not more than 0.05 hours?",
         "SOLVED", "mmc_staffing", R"({"lam":40.0,"mu":12.0,"target":0.05,"criterion":"mean_wait"})"},
    Case{"Lanes between the farms go both direction: A-B 5, A-C 8, B-C 2, B-D 7, C-D 3. Shortest distance between "
         "every pair of farms?",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"A-B 5, A-C 8, B-C 2, B-D 7, C-D 3","directed":false})"},
    // A place of the story that only another capability's name holds
    // ("flow shop") asks nothing; a count of one server is the case the
    // M/M/1 queue is made for, in digits as in words.
    Case{"A kiosk has 1 cashier. Buyers arrive 18 per hour and the cashier serves 24 per hour. How long does a buyer "
         "spend in the shop on average?",
         "SOLVED", "mm1_queue", R"({"lam":18.0,"mu":24.0})"},
    // Two rates joined by "and" add only where nothing after the second
    // names another quantity.
    Case{"In an M/M/1 queue, 6 lorries arrive each hour and 8 can be unloaded each hour. Average number in the system?",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":8.0})"},
    Case{"Sales fall as the price rises: q = 900 - 12p. Which price brings in the largest total revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":900.0,"beta":12.0})"},
    Case{"Yearly demand is 5000 units, an order costs 40 to place, and storing a unit for a year costs 2. What order "
         "size minimises total cost?",
         "SOLVED", "eoq", R"({"D":5000.0,"S":40.0,"H":2.0})"},
    Case{"Which order quantity will minimise the yearly cost if demand is 900 per year, ordering costs 20 and holding "
         "1.5 per unit per year?",
         "SOLVED", "eoq", R"({"D":900.0,"S":20.0,"H":1.5})"},
    Case{"Please solve: maximise 2a + 3b + c subject to a + b + c <= 10 and a + 2b <= 8 using the simplex method.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[2.0,3.0,1.0],"A":[[1.0,1.0,1.0],[1.0,2.0,0.0]],"b":[10.0,8.0]})"},
    // The graph the edges read form is no other capability's result.
    Case{"Largest matching in the bipartite graph with edges [[1, 4], [2, 4], [3, 5]]?",
         "SOLVED", "bipartite_matching", R"({"edges":[[1,4],[2,4],[3,5]]})"},
    Case{"EOQ: D = 1500, S = 40, H = 1.2. What is the total of Q and S?",
         "NEEDS_INPUT", "eoq", R"({"D":1500.0,"S":40.0,"H":1.2})", "the question asks about 'total'"},
    // A verb whose -ing form names a result asks for it ("waits": the
    // waiting time); a doubt of which result the answer is ("a minimum or a
    // saddle") is no doubt of the question.
    Case{"Trucks arrive 6 per hour and are unloaded at 9 per hour at a single dock. Average time a truck waits in the "
         "queue?",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":9.0})"},
    Case{"Not sure if this one has a minimum or a saddle: h(x, y) = 2x\u00b2 + 3xy + y\u00b2 \u2212 5x + 4. Critical point "
         "and its type?",
         "SOLVED", "critical_point_two_variables", R"({"a":2.0,"b":3.0,"c":1.0,"d":-5.0,"f0":4.0})"},
    // "one bag for one year" is the unit a holding cost is of, no amount;
    // a doubt after "whether" ends where a contrast begins.
    Case{"Our bakery sell 4 000 bag of flour yearly. An order cost 45, and to keep one bag for one year cost 1.20. "
         "What order size is best?",
         "SOLVED", "eoq", R"({"D":4000.0,"S":45.0,"H":1.2})"},
    Case{"I am not sure whether I must check only the ends, but please give the absolute highest and lowest value of "
         "f(x) = x^3 - 3x on the interval from -2 to 3.",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[1.0,0.0,-3.0,0.0],"lo":-2.0,"hi":3.0})"},
    // "The next 4 weeks" counts the periods of a list of four; of a list of
    // another length it is a value held.
    Case{"Demand over the next 4 weeks: 40, 60, 30, 70. Setup cost 80 an order; to hold a unit a week costs 0.4. "
         "Wagner-Whitin plan?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[40.0,60.0,30.0,70.0],"K":80.0,"h":0.4})"},
    Case{"Demand over the next 5 weeks: 40, 60, 30, 70. Setup cost 80 an order; to hold a unit a week costs 0.4. "
         "Wagner-Whitin plan?",
         "NEEDS_INPUT", "wagner_whitin_lot_sizing", R"({"demand":[40.0,60.0,30.0,70.0],"K":80.0,"h":0.4})", "('5')"},
    // "Worth zero" says worth nothing: the salvage at its default.
    Case{"Calendars for the new year: we buy them at 4 and sell at 9. In February the unsold ones are worth zero. Demand is "
         "normal with mean 500 and standard deviation 120. How many calendars should the shop order?",
         "SOLVED", "newsvendor_normal", R"({"p":9.0,"c":4.0,"mu":500.0,"sigma":120.0})"},
    // What comes "at no extra cost" costs nothing; no cost is denied.
    Case{"Gravel plan (cost per tonne):\n\n;Site P;Site Q;Supply\nPit 1;4;7;60\nPit 2;6;3;50\nDemand;40;45;\n\nGravel left "
         "over stays in the pit at no extra cost. Cheapest shipping plan?",
         "SOLVED", "transportation_problem", R"({"supply":[60.0,50.0],"demand":[40.0,45.0],"cost":[[4.0,7.0],[6.0,3.0]]})"},
    // A word after "does that" is a verb, no thing asked about.
    Case{"Yearly demand 7200 reels, ordering costs 55 per order, holding 1.8 per reel per year. What is the EOQ, and "
         "what number of orders per year does that mean?",
         "SOLVED", "eoq", R"({"D":7200.0,"S":55.0,"H":1.8})"},
    // A thing's code after its noun ("item 31-0046") is no value.
    Case{"Rivets, item 31-0046: yearly demand 9000 rivets, an order costs 42 to place and holding one rivet for a year "
         "costs 0.35. Economic order quantity, please?",
         "SOLVED", "eoq", R"({"D":9000.0,"S":42.0,"H":0.35})"},
    // A time said again in brackets in other units is one value; in other
    // units that disagree it is another.
    Case{"A ticket window: buyers arrive at 50 an hour; a clerk can serve 20 an hour. How many clerks so that the mean "
         "wait in the queue is at most 0.1 hour (6 minutes)?",
         "SOLVED", "mmc_staffing", R"({"lam":50.0,"mu":20.0,"target":0.1,"criterion":"mean_wait"})"},
    Case{"A ticket window: buyers arrive at 50 an hour; a clerk can serve 20 an hour. How many clerks so that the mean "
         "wait in the queue is at most 0.1 hour (8 minutes)?",
         "NEEDS_INPUT", "mmc_staffing", R"({"lam":50.0,"mu":20.0,"target":0.1,"criterion":"mean_wait"})", "('8')"},
    // ... as is an amount in other units of its measure; a code of letters
    // and numbers joined by dashes is no value.
    Case{"Design note (ref. QA-2025-044): a closed cylindrical tin must hold 500 ml (= 500 cm\u00b3). Which radius and "
         "height use the least metal?",
         "SOLVED", "can_min_surface", R"({"V":500.0})"},
    // ... as is a rate said again by the time of one.
    Case{"Calls arrive at 2 per minute and an agent handles 0.25 calls per minute (4 min a call). How many agents so "
         "that the average wait is at most 0.5 minutes?",
         "SOLVED", "mmc_staffing", R"({"lam":2.0,"mu":0.25,"target":0.5,"criterion":"mean_wait"})"},
    // The people who serve are its servers ("doctors", "receptionists").
    Case{"A surgery has 3 doctors on shift; patients arrive 7 per hour, and a doctor sees 3 an hour. What is the "
         "chance a patient waits?",
         "SOLVED", "mmc_queue", R"({"lam":7.0,"mu":3.0,"c":3})"},
    // A slash between a number and a plain word is a rate; before a
    // result's symbol it asks for a ratio.
    Case{"Tins of varnish\nYearly usage: 6 400 tins\nPer order: $ 52\nStorage: $ 0.80 / tin / year\nEconomic order quantity?",
         "SOLVED", "eoq", R"({"D":6400.0,"S":52.0,"H":0.8})"},
    Case{"EOQ: D = 1500, S = 40, H = 1.2. What is D / Q?",
         "NEEDS_INPUT", "eoq", R"({"D":1500.0,"S":40.0,"H":1.2})", "the question asks about '/'"},
    Case{"All-units discounts: yearly demand 5000 units, an order costs 40, the holding charge is 2 a unit yearly; a "
         "unit sells at 10 for lots under 500 and at 9.5 for 500 or more. Best order quantity?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":5000.0,"S":40.0})", "could not be placed ('2'"},
    Case{"All-units discounts: yearly demand 5000 units, an order costs 40, the holding charge is $0.5 a unit yearly; a "
         "unit sells at 10 for lots under 500 and at 9.5 for 500 or more. Best order quantity?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":5000.0,"S":40.0})", "it needs: i_rate"},
    Case{"All-units discounts: yearly demand 5000 units, an order costs 40, storing a unit for a year costs 20% of its "
         "price; a unit sells at 10 for lots under 500 and at 9.5 for 500 or more. Best order quantity?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":5000.0,"S":40.0,"i_rate":0.2})", "it needs: breaks"}),
    kName);
// Words that could not change the answer, as pasted messages write them: a
// negation of another capability's word that says what this one is ("no
// queue" of a loss system); the least cost of a plan, which asks for the
// plan, not the cost of an order; a title before a name in a greeting; the
// first noun of the line that opens a table of edges, which names its
// values; a thing named by its number; a flag's own phrase said again by
// its words ("all four, no wall").
INSTANTIATE_TEST_SUITE_P(WordsThatNameNothingAsked, NeverWrong, testing::Values(
    // "Lmax" names the maximum lateness, as its words would.
    Case{"Jobs with p = (4, 1, 3) and d = (5, 2, 9). Which sequence minimises Lmax?",
         "SOLVED", "edd_max_lateness", R"({"p":[4,1,3],"d":[5,2,9]})"},
    // A list named by the one list a capability requires is its data,
    // however few of its words the question says; what there is none of
    // is no quantity asked.
    Case{"Hello, for next 4 week the demand of sand bags is 20, 0, 40, 10. Every order cost 70 EUR fixed, keep a bag "
         "for a week cost 2 EUR. How I order cheapest?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[20.0,0.0,40.0,10.0],"K":70.0,"h":2.0})"},
    Case{"Hello, for next 4 week the demand of sand bags is 20, 0, 40, 10. Every order cost 70 EUR fixed, keep a bag "
         "for a week cost 2 EUR. What ordering is cheapest without shortage?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[20.0,0.0,40.0,10.0],"K":70.0,"h":2.0})"},
    Case{"A switchboard gets 5.2 erlang of offered traffic on 9 trunks; blocked calls are lost (no queue). What is the "
         "blocking probability?",
         "SOLVED", "erlang_b", R"({"A":5.2,"c":9})"},
    Case{"Poster demand for the next five weeks: 30, 0, 45, 60 and 10. Setup is 120 per run and keeping a poster costs "
         "1 per week. Cheapest ordering plan?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[30.0,0.0,45.0,60.0,10.0],"K":120.0,"h":1.0})"},
    Case{"Hi Dr. Osei, for Monday's seminar in hall C-12 could you solve this one graphically with the corner points: "
         "maximise 4x + 6y subject to x + y \u2264 10, x + 3y \u2264 18 and x \u2264 8, with x, y \u2265 0? Thanks, Kofi",
         "SOLVED", "lp_two_variable_graphical",
         R"({"sense":"maximize","c":[4.0,6.0],"A":[[1.0,1.0],[1.0,3.0],[1.0,0.0]],"b":[10.0,18.0,8.0]})"},
    Case{"Hi Tomas,\n\nWalking times in minutes between the huts (all paths two-way), trail planner job 4471:\n\n"
         "Alm \u2013 Birk     12\nAlm \u2013 Celle    20\nBirk \u2013 Celle    5\nBirk \u2013 Dorf    16\n"
         "Celle \u2013 Dorf    6\n\nQuickest way from Alm to Dorf?\n\nCheers, Ines",
         "SOLVED", "shortest_path",
         R"({"edges":"Alm-Birk 12, Alm-Celle 20, Birk-Celle 5, Birk-Dorf 16, Celle-Dorf 6","source":"Alm","target":"Dorf","directed":false})"},
    Case{"Hi Ada,\n\nTrail lengths between the four huts (all trails two-way), survey 2026-03-02:\n\n"
         "from   to     km\nAlm    Birk   12\nAlm    Celle  20\nBirk   Celle   5\nBirk   Dorf   16\n"
         "Celle  Dorf    6\n\nI need the shortest distance between every pair of huts.\n\nInes",
         "SOLVED", "all_pairs_shortest_paths",
         R"({"edges":"Alm-Birk 12, Alm-Celle 20, Birk-Celle 5, Birk-Dorf 16, Celle-Dorf 6","directed":false})"},
    Case{"Morning Ruth,\n\nFor the goat pen (pen ref. 4/17):\n\nfencing on the reel    860 m\n"
         "sides to fence         all four (no wall or hedge to use)\n\nWhat is the largest area we can enclose?\n\nBen",
         "SOLVED", "fence_max_area", R"({"L":860.0,"wall":false})"},
    // The header of a table's weights names them; a count of the nodes on
    // one side of the pairs counts them.
    Case{"Rowing duos, how well each pair pulls together:\n\nDuo       Fit\nEda-Fay   6\nEda-Gil   4\n"
         "Fay-Hal   7\nGil-Hal   5\n\nWhich matching of pairs gives the best total fit, each rower in one pair only?",
         "SOLVED", "max_weight_matching", R"({"edges":"Eda-Fay 6, Eda-Gil 4, Fay-Hal 7, Gil-Hal 5"})"},
    Case{"Maximum bipartite matching: our farm has 3 picker and 3 field. Picker P1 can work field F1 or F2, P2 only "
         "F2, P3 can F2 or F3. How many fields get a picker?",
         "SOLVED", "bipartite_matching", R"({"edges":"P1-F1, P1-F2, P2-F2, P3-F2, P3-F3"})"},
    // The names among the edges, and a word in brackets before the colon
    // that opens them, name the values.
    Case{"Our badminton club forms doubles pairs from 6 members, B1 to B6. How well they combine (points): B1-B2 4, "
         "B1-B3 7, B2-B3 5, B2-B4 8, B3-B5 6, B4-B5 3, B4-B6 5, B5-B6 9. Which pairs give the most total points, each "
         "member in one pair only?",
         "SOLVED", "max_weight_matching", R"({"edges":"B1-B2 4, B1-B3 7, B2-B3 5, B2-B4 8, B3-B5 6, B4-B5 3, B4-B6 5, B5-B6 9"})"},
    // Things named by numbers in a list ("village 1, 2, 3 and 4") are named,
    // not valued.
    Case{"A chain may open depots in three towns with fixed costs 120, 100 and 90. Serving village 1, 2, 3 and 4 "
         "costs 10, 25, 30, 40 from the first town; 20, 10, 15, 20 from the second; and 35, 30, 12, 8 from the third. "
         "Which depots should open to keep the total cost lowest?",
         "SOLVED", "facility_location",
         R"({"fixed":[120.0,100.0,90.0],"cost":[[10.0,25.0,30.0,40.0],[20.0,10.0,15.0,20.0],[35.0,30.0,12.0,8.0]]})"},
    // The things "how many" counts are the story's; the subject of "are"
    // before edges names them; a tree of least total length is a spanning
    // tree's, not a path's.
    Case{"A garden centre sells pine trees for the holidays. Demand is normal, averaging 200 with a standard deviation of 40. "
         "A tree costs 15 to buy and sells for 40; unsold ones are worthless. How many trees should it order?",
         "SOLVED", "newsvendor_normal", R"({"p":40.0,"c":15.0,"mu":200.0,"sigma":40.0})"},
    // ... in the clause of a price too, where its own words say so.
    Case{"A garden centre sells pine trees for the holidays. Demand is normal, averaging 200 with a standard deviation of 40. "
         "A tree sells for 40, costs 15 and any unsold one is worthless afterwards. How many trees should it order?",
         "SOLVED", "newsvendor_normal", R"({"p":40.0,"c":15.0,"mu":200.0,"sigma":40.0})"},
    Case{"A campus wants cables joining five labs. The possible cable runs and their lengths in metres are L1-L2 40, "
         "L1-L3 25, L2-L3 15, L2-L4 35, L3-L4 30, L4-L5 20, L3-L5 45. Which runs should be laid so that all labs are "
         "linked with the least total length?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"L1-L2 40, L1-L3 25, L2-L3 15, L2-L4 35, L3-L4 30, L4-L5 20, L3-L5 45"})"},
    // A count whose noun opens the list after it counts the list where it
    // agrees with its length, and is held where it does not.
    Case{"Lot sizing for the dye works: demands over 4 periods are 20, 0, 35 and 15; a setup costs 60 and holding a "
         "drum one period costs 2. Cheapest production plan?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[20.0,0.0,35.0,15.0],"K":60.0,"h":2.0})"},
    Case{"Lot sizing for the dye works: demands over 3 periods are 20, 0, 35 and 15; a setup costs 60 and holding a "
         "drum one period costs 2. Cheapest production plan?",
         "NEEDS_INPUT", "wagner_whitin_lot_sizing", R"({"demand":[20.0,0.0,35.0,15.0],"K":60.0,"h":2.0})",
         "could not be placed ('3')"},
    // Edges after a first "from P to Q 5" may leave out "from"; where one of
    // them is not written so, none is read and the question is held.
    Case{"Hauling legs are one-way. Costs: from P to Q 5, P to R 2, R to Q -1 (a backload), Q to S 3, R to S 6, S to "
         "T 2. Cheapest cost from P to T? Some costs are negative.",
         "SOLVED", "bellman_ford_shortest_path",
         R"({"edges":"P-Q 5, P-R 2, R-Q -1, Q-S 3, R-S 6, S-T 2","source":"P","target":"T"})"},
    Case{"Road lengths: from Aston to Brill 7, Aston to Cley 3, Cley to Brill 2 and Brill to Dunn 4, all two-way. "
         "Shortest route from Aston to Dunn?",
         "SOLVED", "shortest_path",
         R"({"edges":"Aston-Brill 7, Aston-Cley 3, Cley-Brill 2, Brill-Dunn 4","source":"Aston","target":"Dunn","directed":false})"},
    Case{"Hauling legs are one-way. Costs: from P to Q 5, P to R 2, R to Q -1 (a backload), Q to S three, R to S 6, S "
         "to T 2. Cheapest cost from P to T? Some costs are negative.",
         "NEEDS_INPUT", "bellman_ford_shortest_path", R"({"source":"P","target":"T"})",
         "could not be placed"},
    // A clause of framing words alone ("at random") takes its words from
    // the clause before it.
    Case{"Customers arrive at random, 20 an hour, at a desk with one clerk who serves 30 an hour. Utilisation?",
         "SOLVED", "mm1_queue", R"({"lam":20.0,"mu":30.0})"},
    // The number "in the line" is the queue's.
    Case{"Our bank have 4 teller. Client come 36 per hour and every teller serve 10 per hour. Please calculate "
         "probability that client must wait and average number in the line.",
         "SOLVED", "mmc_queue", R"({"lam":36.0,"mu":10.0,"c":4})"},
    // A negation far from the values of its clause turns none of them.
    Case{"From cardboard 50 cm by 30 cm we cut same square in each corner and fold a box without top. What size square "
         "give biggest volume?",
         "SOLVED", "open_box_max_volume", R"({"L":50.0,"W":30.0})"},
    // A negation of a word of the capability's own name still holds it.
    Case{"A switchboard gets 5.2 erlang of offered traffic on 9 trunks. Not the blocking probability: the waiting one?",
         "NEEDS_INPUT", "erlang_b", R"({"A":5.2,"c":9})", "changes the meaning"}),
    kName);
// A table of a game whose cells are pairs "a / b" gives the row party's
// payoffs and the column party's; a cell of two totals ("60 / 70") is no
// value of its column; a row of totals adds the rows, or the table is held;
// the line after a table is a sentence of its own; of the matrices a table
// fits, the words above it choose, but two parties' payoffs go by their
// order.
INSTANTIATE_TEST_SUITE_P(PairsAndTotalsInCells, NeverWrong, testing::Values(
    Case{"Two kiosks pick East or West. Payoffs of the first kiosk (rows = its pick, columns = the other one), then the "
         "second kiosk in the same layout:\n\nfirst\tEast\tWest\nEast\t3\t6\nWest\t5\t2\n\nsecond\tEast\tWest\n"
         "East\t3\t5\nWest\t6\t2\n\nWhich picks are pure-strategy Nash equilibria?",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[3.0,6.0],[5.0,2.0]],"B":[[3.0,5.0],[6.0,2.0]]})"},
    Case{"States A and B, actions keep and switch. Discount factor 0,8.\nReward per day:\n  A: keep 5, switch 1\n"
         "  B: keep 2, switch 0\nTransition probabilities (next state A, B):\n  A, keep      0,60  0,40\n"
         "  A, switch    0,90  0,10\n  B, keep      0,20  0,80\n  B, switch    0,50  0,50\n\n"
         "Which policy is best, and how much is being in each state worth?",
         "SOLVED", "mdp_discounted", R"({"R":[[5.0,1.0],[2.0,0.0]],"T":[[0.6,0.4],[0.9,0.1],[0.2,0.8],[0.5,0.5]],"gamma":0.8})"},
    Case{"Firing queue for the one kiln:\n\nBatch\tHours\tWeight\nB1\t4\t2\nB2\t3\t5\nB3\t6\t1\nTotal\t13\t8\n"
         "In what order should the batches go so that their weighted completion times add up to the least?",
         "SOLVED", "wspt_weighted_completion", R"({"p":[4.0,3.0,6.0],"w":[2.0,5.0,1.0]})"},
    Case{"Firing queue for the one kiln:\n\nBatch\tHours\tWeight\nB1\t4\t2\nB2\t3\t5\nB3\t6\t1\nTotal\t12\t8\n"
         "In what order should the batches go so that their weighted completion times add up to the least?",
         "NEEDS_INPUT", "wspt_weighted_completion", "{}"},
    Case{"Two cafés set prices; rows = Café Rot, columns = Café Blau, cells = Rot payoff / Blau payoff\n\n\tLow\tHigh\n"
         "Low\t4 / 4\t7 / 2\nHigh\t2 / 7\t5 / 5\n\nWhere do the pure-strategy Nash equilibria lie?",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[4.0,7.0],[2.0,5.0]],"B":[[4.0,2.0],[7.0,5.0]]})"},
    Case{"Costs per crate:\n\n          Shop A   Shop B  | Supply\nFarm 1      4        6     |  30\n"
         "Farm 2      5        3     |  40\nDemand     35       25     |  60 / 70\n\nWhich shipping plan is cheapest?",
         "NEEDS_INPUT", "transportation_problem", "{}"}),
    kName);

// A label's note in brackets that lists what the amount covers is no part of
// the label's words next to the value; a day and month written with a
// leading zero ("14/06") is a date, never the fraction 14/6.
INSTANTIATE_TEST_SUITE_P(RowsNamedByNumbers, NeverWrong, testing::Values(
    // A company named by its number; which equilibria exist asks for
    // them, no quantity.
    Case{"Two company pick an advert budget, Small or Big. Company 1 gets (rows: company 1 budget, columns: company 2 "
         "budget):\nSmall: 4, 1\nBig: 6, 2\nCompany 2 gets, laid out alike:\nSmall: 4, 6\nBig: 1, 2\nWhich pure Nash "
         "equilibrium exist?",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[4.0,1.0],[6.0,2.0]],"B":[[4.0,6.0],[1.0,2.0]]})"},
    // A number alone in brackets after a noun names a row of the table
    // read; one that names none stays a value unread.
    Case{"Gritting round, out from the depot (1) and back. Minutes:\n\t1\t2\t3\t4\n1\t0\t9\t14\t6\n2\t9\t0\t5\t11\n"
         "3\t14\t5\t0\t8\n4\t6\t11\t8\t0\n\nShortest round through all the stops?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,9.0,14.0,6.0],[9.0,0.0,5.0,11.0],[14.0,5.0,0.0,8.0],[6.0,11.0,8.0,0.0]]})"},
    Case{"Gritting round, out from the depot (7) and back. Minutes:\n\t1\t2\t3\t4\n1\t0\t9\t14\t6\n2\t9\t0\t5\t11\n"
         "3\t14\t5\t0\t8\n4\t6\t11\t8\t0\n\nShortest round through all the stops?",
         "NEEDS_INPUT", "traveling_salesman", R"({"D":[[0.0,9.0,14.0,6.0],[9.0,0.0,5.0,11.0],[14.0,5.0,0.0,8.0],[6.0,11.0,8.0,0.0]]})",
         "('7')"},
    // A round trip is a tour, wherever it starts and ends.
    Case{"Snow plough minutes, row = from, column = to:\n\tYard\tElm\tOak\tAsh\nYard\t0\t9\t14\t6\nElm\t9\t0\t5\t11\n"
         "Oak\t14\t5\t0\t8\nAsh\t6\t11\t8\t0\n\nShortest round trip starting at the Yard and ending there?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,9.0,14.0,6.0],[9.0,0.0,5.0,11.0],[14.0,5.0,0.0,8.0],[6.0,11.0,8.0,0.0]]})"},
    // Rows of a square table that names none are counted from 1.
    Case{"Snow plough leaves the depot (1), clears 3 estates and returns. Minutes, row = from, column = to:\n"
         "0 9 14 6\n9 0 5 11\n14 5 0 8\n6 11 8 0\nShortest round?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,9.0,14.0,6.0],[9.0,0.0,5.0,11.0],[14.0,5.0,0.0,8.0],[6.0,11.0,8.0,0.0]]})"},
    Case{"Snow plough leaves the depot (5), clears 3 estates and returns. Minutes, row = from, column = to:\n"
         "0 9 14 6\n9 0 5 11\n14 5 0 8\n6 11 8 0\nShortest round?",
         "NEEDS_INPUT", "traveling_salesman", R"({"D":[[0.0,9.0,14.0,6.0],[9.0,0.0,5.0,11.0],[14.0,5.0,0.0,8.0],[6.0,11.0,8.0,0.0]]})",
         "('5')"},
    // A meeting named by its number; a variable named by the words after
    // the formula is what the question asks about.
    Case{"Parish council, meeting 5:\n\nbus demand q = 900 - 30p, p the fare in pence.\n\nWhich fare maximises fare revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":900.0,"beta":30.0})"},
    Case{"Parish council, meeting 5:\n\nbus demand q = 900 - 30p with p the price in pence.\n\nWhich price maximises revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":900.0,"beta":30.0})"},
    // Rows of a matrix, each a thing named by its number with a verb before
    // its numbers, the columns named after the first; all of them, 1 to the
    // last, or none; words after a row that say more of it end the rows.
    Case{"Assignment, least total cost: crew 1 charges 8, 6, 9 for jobs 1 to 3; crew 2 charges 7, 9, 5; crew 3 "
         "charges 6, 8, 7.",
         "SOLVED", "assignment_min_cost", R"({"C":[[8.0,6.0,9.0],[7.0,9.0,5.0],[6.0,8.0,7.0]]})"},
    Case{"Assignment, least total cost: crew 2 charges 7, 9, 5; crew 3 charges 6, 8, 7; crew 4 charges 5, 5, 9.",
         "NEEDS_INPUT", "assignment_min_cost", "{}"},
    // A table of arcs between numbered nodes gives each matrix its header
    // names, 0 where no arc runs; it is no matrix as it stands.
    Case{"Network for the bakery vans\n\nfrom;to;cap;cost\n1;2;8;3\n1;3;5;6\n2;3;4;1\n\nNet supply: 9, 0, -9\nCheapest "
         "way to send the flow?",
         "SOLVED", "min_cost_flow",
         R"({"capacity":[[0.0,8.0,5.0],[0.0,0.0,4.0],[0.0,0.0,0.0]],"cost":[[0.0,3.0,6.0],[0.0,0.0,1.0],[0.0,0.0,0.0]],"supply":[9.0,0.0,-9.0]})"},
    // A line that states a relation is a constraint of its own, numbered
    // "(1)" or labelled by a word; a quiz's number is no value.
    Case{"Quiz 3 - corner-point method:\nmax z = 3x + 5y\n(1) x + y \u2264 7\n(2) x + 2y \u2264 10\nsalt: y \u2264 4\nx, y "
         "\u2265 0\nGive every corner of the region and the best one.",
         "SOLVED", "lp_two_variable_graphical",
         R"({"sense":"maximize","c":[3.0,5.0],"A":[[1.0,1.0],[1.0,2.0],[0.0,1.0]],"b":[7.0,10.0,4.0]})"},
    // A grants round is no round shape; a budget holds money; projects
    // that are "all or nothing" are taken once or not.
    Case{"Budget for this grants round: 30 000.\nProject\tCost\tScore\nReading club\t9 000\t20\nTool shed\t12 000\t26\n"
         "Bike repair\t7 000\t15\nGarden\t10 000\t24\nEvery project is all or nothing. Which projects give "
         "the highest total score within the budget?",
         "SOLVED", "knapsack_01",
         R"({"values":[20.0,26.0,15.0,24.0],"weights":[9000.0,12000.0,7000.0,10000.0],"capacity":30000.0})"},
    // Lines joined by a two-way arrow are edges; "one of the two halls it
    // links" counts the ends of a pair, no value.
    Case{"Museum night shift: we place guards in as few halls as possible, and every passage must be watched from one "
         "of the two halls it links.\n- Atrium \u2194 Egypt\n- Egypt \u2194 Rome\n- Rome \u2194 Atrium\n- Rome \u2194 "
         "Vikings\nWhich halls get a guard?",
         "SOLVED", "minimum_vertex_cover", R"({"edges":"Atrium-Egypt, Egypt-Rome, Rome-Atrium, Rome-Vikings"})"},
    // Lines of activities with three estimates each, what they wait for in
    // brackets; estimates not from the least to the most are held, never
    // taken for the times of three activities.
    Case{"Kitchen refit, in days, as best / likely / worst:\nA  strip out ...... 2 / 3 / 5\nB  "
         "plumbing ....... 3 / 4 / 6   (after A)\nC  wiring ......... 1 / 2 / 4   (after A)\nD  fit units ...... 4 / 5 / 7   "
         "(after B and C)\nExpected length of the project?",
         "SOLVED", "pert_project",
         R"({"times":[[2.0,3.0,5.0],[3.0,4.0,6.0],[1.0,2.0,4.0],[4.0,5.0,7.0]],"precedences":"A-B, A-C, B-D, C-D"})"},
    Case{"A takes 5, 3 and 2. B takes 6, 4 and 3 after A. C takes 4, 2 and 1 after A. D takes 7, 5 and 4 after B and C. "
         "Expected length of the project?",
         "NEEDS_INPUT", "pert_project", "{}", "not written from the least to the most"},
    // Under a line that names what comes after, the letters of a line of
    // activities stand alone, a dash for none; a signature of a name, a
    // title and a place is no pairs of names.
    Case{"Stage tasks (letter, task, days, after):\nA  Clear site      2  -\nB  Pour base       3  A\nC  Frame walls     5  "
         "B\nD  Roof            4  C\nE  Paint           2  C\nHow long is the whole project, and which of the tasks are "
         "critical?\n\n-- Ines Duarte, Site Lead, North Yard Builders",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,5.0,4.0,2.0],"precedences":"A-B, B-C, C-D, C-E"})"},
    // A column written "[-4; 2]" for a list input is that list; "1/2" of
    // the quadratic's form is no value.
    Case{"Steepest descent, one step with exact line search: f(x) = 1/2 x\u1d40Qx + c\u1d40x with Q = [5 1; 1 3] and c = "
         "[-4; 2], starting from x0 = (1, 0). New point?",
         "SOLVED", "steepest_descent_step", R"({"Q":[[5,1],[1,3]],"c":[-4,2],"x0":[1,0]})"},
    // "At most one" says a matching; "who can cover which" in passing
    // makes no vertex cover of it.
    Case{"Route sign-up for the depot (driver - route):\nOla - North\nOla - East\nPiet - North\nQuinn - East\nQuinn - "
         "South\nA driver does at most one route; a route wants a single driver. How many routes at most "
         "can we staff, and with whom?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ola-North, Ola-East, Piet-North, Quinn-East, Quinn-South"})"},
    Case{"Who can cover which route next week (driver - route):\nOla - North\nOla - East\nPiet - North\nQuinn - East\n"
         "Quinn - South\nA driver does at most one route; a route wants a single driver. How many routes at most "
         "can we staff, and with whom?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ola-North, Ola-East, Piet-North, Quinn-East, Quinn-South"})"},
    // A matrix written under its label, a row a line, is one value.
    Case{"Unconstrained: minimise \u00bd x\u1d40Qx + c\u1d40x with\nQ = 4 1\n    1 3\nc = (-2, 1)\nWhere is the minimum?",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[4,1],[1,3]],"c":[-2,1]})"},
    // Things named by their numbers, one value each ("mill 1 give 70"):
    // the numbers name them, no column of a table.
    Case{"We have 2 mill and 3 farm. Mill 1 give 70 sack, mill 2 give 50 sack. Farm A need 30, farm B need 40, farm C "
         "need 50. Cost per sack: from mill 1 to A is 4, to B 6, to C 5; from mill 2 it is 7 to A, 3 to B, 8 to C. Cheapest "
         "plan please.",
         "NEEDS_INPUT", "transportation_problem", "{}"},
    // Rows and columns that name different things (singers, towns) are no
    // matrix from towns to towns, however "tour" the story reads; matched
    // one to one by the words, they are an assignment's.
    Case{"Subject: spring tour, which singer in which town?\n\nTakings per gig (k\u20ac):\n\nSinger\tGent\tLyon\tBonn\t"
         "Turin\nAli\t7,5\t5,0\t9,0\t6,5\nBea\t6,0\t8,5\t4,0\t7,0\nCem\t5,5\t6,0\t7,5\t8,0\nDee\t8,0\t7,0\t6,5\t5,5\n\n"
         "Every singer plays one town and each town gets one singer. Which pairs give us the biggest total?",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.5,5.0,9.0,6.5],[6.0,8.5,4.0,7.0],[5.5,6.0,7.5,8.0],[8.0,7.0,6.5,5.5]]})"},
    Case{"Subject: spring tour, which singer in which town?\n\nTakings per gig (k\u20ac):\n\nSinger\tGent\tLyon\tBonn\t"
         "Turin\nAli\t7,5\t5,0\t9,0\t6,5\nBea\t6,0\t8,5\t4,0\t7,0\nCem\t5,5\t6,0\t7,5\t8,0\nDee\t8,0\t7,0\t6,5\t5,5\n\n"
         "Every singer plays one town and each town gets one singer. Which pairing takes the most money overall?",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.5,5.0,9.0,6.5],[6.0,8.5,4.0,7.0],[5.5,6.0,7.5,8.0],[8.0,7.0,6.5,5.5]]})"},
    // Nor is it a game's payoffs where the question speaks of no game.
    Case{"Subject: spring tour, which singer in which town?\n\nTakings per gig (k\u20ac):\n\nSinger\tGent\tLyon\tBonn\t"
         "Turin\nAli\t7,5\t5,0\t9,0\t6,5\nBea\t6,0\t8,5\t4,0\t7,0\nCem\t5,5\t6,0\t7,5\t8,0\nDee\t8,0\t7,0\t6,5\t5,5\n\n"
         "Every singer plays one town and each town gets one singer. Which pairs bring the biggest sum?",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.5,5.0,9.0,6.5],[6.0,8.5,4.0,7.0],[5.5,6.0,7.5,8.0],[8.0,7.0,6.5,5.5]]})"},
    // A grid numbered on both sides: the numbers over a blank corner and
    // down the first column name the rows and columns, no cells.
    Case{"Costs, rows = crews, columns = sites:\n       1    2    3\n  1    9    4    7\n  2    3    8    5\n"
         "  3    6    2    9\nWhich crew goes to which site for the least total cost?",
         "SOLVED", "assignment_min_cost", R"({"C":[[9.0,4.0,7.0],[3.0,8.0,5.0],[6.0,2.0,9.0]]})"},
    Case{"A chain can open depots at 3 sites, opening cost 30, 45, 25. Serving cost to 3 stores: from site 1 is 8, 6, "
         "9; from site 2 is 4, 7, 5; from site 3 is 6, 3, 8. No capacity limits. Which sites to open for the least total "
         "cost?",
         "SOLVED", "facility_location", R"({"fixed":[30.0,45.0,25.0],"cost":[[8.0,6.0,9.0],[4.0,7.0,5.0],[6.0,3.0,8.0]]})"},
    // Pairs of words set "X to Y 4" are a graph's only where most of their
    // places meet more than one pair; nodes named in any case are where a
    // path starts and ends.
    Case{"Ticket prices: school to home 2, work to gym 3, park to shop 1. Shortest path from the park to the gym?",
         "NEEDS_INPUT", "bellman_ford_shortest_path", "{}"},
    Case{"Travel times (min), all roads two-way:\nKeel \u2013 Moor 7\nKeel \u2013 Fenn 12\nMoor \u2013 Fenn 4\n"
         "Fenn \u2013 Tarn 11\n\nQuickest way from the keel yard to Tarn, please.",
         "SOLVED", "shortest_path",
         R"({"edges":"Keel-Moor 7, Keel-Fenn 12, Moor-Fenn 4, Fenn-Tarn 11","source":"Keel","target":"Tarn","directed":false})"},
    // A path's ends may be written with an arrow outside the edges; that
    // arrow says nothing of the edges' direction.
    Case{"Lanes (min, both directions):\nOak-Elm 3; Elm-Ash 2; Oak-Ash 7; Ash-Fir 4\nQuickest way Oak \u2192 Fir?",
         "SOLVED", "shortest_path", R"({"edges":"Oak-Elm 3, Elm-Ash 2, Oak-Ash 7, Ash-Fir 4","source":"Oak","target":"Fir","directed":false})"},
    // Edges written "X to Y 4" are read only whole, from their sentence's
    // start: one lost before a comma leaves them all unread.
    Case{"Pipes run one way. Pipe U to V carries 30 litres per second, U to W 20, V to W 10, V to Z 15 and W to Z 25. "
         "Maximum flow from U to Z?",
         "NEEDS_INPUT", "max_flow", R"({"source":"U","target":"Z"})"},
    Case{"PERT times given as (likely, worst, best): A (4, 8, 2); B (6, 10, 3) after A; C (5, 7, 4) after A. Expected "
         "project length?",
         "NEEDS_INPUT", "pert_project", "{}"}));

INSTANTIATE_TEST_SUITE_P(LabelledLinesWithNotes, NeverWrong, testing::Values(
    // An amount is no code of a criterion's type: "costs 30" fills the
    // matrix, and the types come from the words that say them.
    Case{"Boss wants a weighted sum: Van A costs 30 and has comfort 7; Van B costs 25 and has comfort 5. Cost is a cost, comfort a benefit, weights 0.6 and 0.4.",
         "SOLVED", "weighted_sum_model", R"({"X":[[30.0,7.0],[25.0,5.0]],"w":[0.6,0.4],"types":[-1,1]})"},
    // A table whose columns are not named gives no criterion a type: the
    // types are asked for, not sent empty.
    Case{"Boats:\nAlpha    900    30    6\nBravo    700    25    4\nCobalt   800    28    5\n\nWeights 40 %, 35 %, 25 %. Score them by simple additive weighting.",
         "NEEDS_INPUT", "weighted_sum_model", R"({"X":[[900.0,30.0,6.0],[700.0,25.0,4.0],[800.0,28.0,5.0]],"w":[0.4,0.35,0.25]})", "it needs: types"},
    // A unit in brackets, a number in it, is part of its column's name.
    Case{"Boat     Price (EUR)   Speed (kn)   Fuel (l/100 km)\nAlpha    900           30           6\nBravo    700           25           4\nCobalt   800           28           5\n\nWeights: price 40 %, speed 35 %, fuel 25 %. Price and fuel are costs, speed is a benefit. Score them by simple additive weighting.",
         "SOLVED", "weighted_sum_model", R"({"X":[[900.0,30.0,6.0],[700.0,25.0,4.0],[800.0,28.0,5.0]],"w":[0.4,0.35,0.25],"types":[-1,1,-1]})"},
    // A number in a note of the label says what the amount covers: the
    // line's value is after its colon. A count of things covered is no
    // value; an amount of a part is one, held.
    Case{"Numbers:\n- Fixed cost (rent + 12 chairs): $9,400.00\n- Price per cup: $3.20\n- Variable cost per cup: $0.90\nBreak-even quantity?",
         "SOLVED", "break_even_point", R"({"F_":9400.0,"p":3.2,"v":0.9})"},
    Case{"Numbers:\n- Fixed cost (rent 1200 + staff): $9,400.00\n- Price per cup: $3.20\n- Variable cost per cup: $0.90\nBreak-even quantity?",
         "NEEDS_INPUT", "break_even_point", R"({"p":3.2,"v":0.9})", "'1200'"},
    // A table of one row is its labelled values, but a code of numbers; a
    // sheet's "name | value | unit" rows are labelled values with their
    // units, and a short word that names something is a label, no symbol.
    Case{"Part\tName\tMean weekly demand\tStd dev (weekly)\tLead time (weeks)\n77-310\tBrake pad\t140\t25\t3\n\n"
         "Target service level: 95 %\nReorder point and safety stock?",
         "SOLVED", "reorder_point", R"({"d":140.0,"L":3.0,"sigma":25.0,"SL":0.95})"},
    Case{"setting;value;unit\nmean_demand;60;units/day\ndemand_sd;12;units/day\nreview_period;7;days\n"
         "lead_time;3;days\nservice_level;90;%\n\nOrder-up-to level for this periodic review?",
         "SOLVED", "order_up_to_level", R"({"d":60.0,"sigma":12.0,"R":7.0,"L":3.0,"SL":0.9})"},
    // A side of a relation left unread is a constraint not read: no list
    // of constraints cut short.
    Case{"Maximise 4x + 5y subject to 2x + y <= 10, x + 3y <= 12, y <= 2w + 3 and x, y >= 0.",
         "NEEDS_INPUT", "lp_two_variable_graphical", R"({"sense":"maximize","c":[4.0,5.0]})", "a constraint that does not read"},
    // A matrix or a column written in brackets line by line is read whole,
    // never as its first row.
    Case{"Here is a quadratic:\nQ = [ 6  2 ]\n    [ 2  5 ]\nc = [ -3 ]\n    [  1 ]\nstart at x0 = (0, 0). Take a single steepest descent step (exact line search).",
         "SOLVED", "steepest_descent_step", R"({"Q":[[6,2],[2,5]],"c":[-3,1],"x0":[0,0]})"},
    // A chat's channel and speaker are no values, and the end of a unit
    // before a colon ("Mbit/s:") is no symbol: every edge is read.
    Case{"[#ops] Mira: link capacities in Mbit/s:\nHub -> East     12\nHub -> West     9\nEast -> West    4\nEast -> Dock    8\nWest -> Dock    11\n[#ops] Mira: max flow from Hub to Dock?",
         "SOLVED", "max_flow", R"({"edges":"Hub-East 12, Hub-West 9, East-West 4, East-Dock 8, West-Dock 11","source":"Hub","target":"Dock"})"},
    // A chat's lines are items of their own, their times and speakers no
    // values; a saver fare is the discount one.
    Case{"[10:01] Ops: two fares on the late train: flexible 260 \u20AC, saver 110 \u20AC\n[10:02] Ops: flexible-fare "
         "demand ~ normal, mean 38, sd 9\n[10:03] Ops: how many seats should we protect for the flexible fare "
         "(Littlewood)?",
         "SOLVED", "littlewood_protection", R"({"p1":260.0,"p2":110.0,"mu":38.0,"sigma":9.0})"},
    // Bullets are items of their own; netting is what fences.
    Case{"Hi Sam,\n\u2022 90 m of netting on the roll\n\u2022 the old barn wall forms one side, so that side needs "
         "none\n\u2022 rectangle\n\nWhich pen size gives the largest area?\nJo",
         "SOLVED", "fence_max_area", R"({"L":90.0,"wall":true})"},
    // A rate's unit that ends a label goes after its value; in a queue whose
    // service is read, the one rate left is what arrives; a mean time "on
    // average" after its verb is the service's.
    Case{"Desk stats:\nDesks open: 3\nVisitors per hour: 40\nMean service time: 4 min\n\nM/M/c queue: what is "
         "the probability a visitor waits?",
         "SOLVED", "mmc_queue", R"({"lam":40.0,"mu":15.0,"c":3})"},
    Case{"One kiosk: 20 visitors per hour, and each takes on average 2.5 minutes. M/M/1: average wait in the queue?",
         "SOLVED", "mm1_queue", R"({"lam":20.0,"mu":24.0})"},
    // A rate whose clause names no things that come is not taken for the
    // arrivals by elimination: it may be the service's.
    Case{"A bakery's front counter gets about 30 shoppers an hour, and each assistant can check out 12 an hour. How "
         "many assistants are needed so that the chance a shopper has to wait is at most 10%?",
         "NEEDS_INPUT", "mmc_staffing", R"({"mu":30.0,"target":0.1})"},
    // ... nor where the service's rate is open as well.
    Case{"Desk stats:\nDesks open: 3\nVisitors per hour: 40\n\nM/M/c queue: what is the probability a visitor waits?",
         "NEEDS_INPUT", "mmc_queue", "{}"},
    // Two streams are held; the service time is brought to the unit of the
    // rates left to type.
    Case{"Desk stats:\nDesks open: 3\nVisitors per hour: 40\nPhone calls per hour: 25\nMean service time: 4 min\n\n"
         "M/M/c queue: what is the probability a visitor waits?",
         "NEEDS_INPUT", "mmc_queue", R"({"mu":15.0,"c":3})"},
    // A judgment after a colon, and a note in brackets after it.
    Case{"Comparisons for the tender:\n\ncost vs speed: 3\ncost vs safety: 1/2 (safety matters more)\n"
         "speed vs safety: 1/4\n\nWhat is the AHP consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,0.5,0.25]})"},
    // The margins of a cost table named by what is available and what is
    // required are the supplies and the demands.
    Case{"Pallets by road:\n\n;Depot A;Depot B;Depot C;Available\nMill X;7;11;9;60\nMill Y;10;6;8;90\n"
         "Required;50;40;45;\n\nWhat's the cheapest way to meet every depot's need?",
         "SOLVED", "transportation_problem",
         R"({"supply":[60.0,90.0],"demand":[50.0,40.0,45.0],"cost":[[7.0,11.0,9.0],[10.0,6.0,8.0]]})"},
    // Cells that each carry their column's name before the value are a
    // table under those names; rows named by things are none of an
    // activity's estimates, whatever "expected" says.
    Case{"Hi, expected tonnes each harvest team picks in a day at each orchard; each team takes one orchard and each orchard gets one team:\n\nTeam Ash   | Upper 12,5 | Lower 8,0  | River 10,5\nTeam Birch | Upper 9,5  | Lower 11,0 | River 7,5\nTeam Cedar | Upper 10,0 | Lower 9,5  | River 13,0\n\nWho should go where for the most tonnes?",
         "SOLVED", "assignment_max_profit", R"({"C":[[12.5,8.0,10.5],[9.5,11.0,7.5],[10.0,9.5,13.0]]})"},
    Case{"Expected litres saved this week if each leak team takes one district:\n\nTeam Gold  | Harbour 15,5 | Mill 8,0  | Park 10,2\nTeam Jade  | Harbour 11,4 | Mill 12,1 | Park 7,6\nTeam Ruby  | Harbour 13,0 | Mill 10,7 | Park 14,3\n\nWho goes where to save the most?",
         "NEEDS_INPUT", "spt_mean_flow_time", "{}"},
    // A row of what is needed is the demand, whatever the supply's column is called.
    Case{"Gravel by lorry, cost per tonne:\n\n\tQuarry Rd\tMill Lane\tDock St\tIn stock\nPit East\t4\t7\t6\t90\n"
         "Pit West\t5\t3\t8\t60\nNeeded\t40\t70\t30\t140\n\nWhich plan gets every site its gravel at least cost?",
         "SOLVED", "transportation_problem",
         R"({"supply":[90.0,60.0],"demand":[40.0,70.0,30.0],"cost":[[4.0,7.0,6.0],[5.0,3.0,8.0]]})"},
    // The cell both margins share totals one of them; a row of what is
    // on order is the demand. A number there that totals neither leaves
    // the table to the user.
    Case{"Barge freight per barrel from our two cellars to three inns:\n\n;Linz;Krems;Melk;stock\nPassau;6;9;8;45\nEnns;7;5;4;55\norders;30;35;35;100\n\n"
         "Cheapest way to ship them and fill the orders?",
         "SOLVED", "transportation_problem",
         R"({"supply":[45.0,55.0],"demand":[30.0,35.0,35.0],"cost":[[6.0,9.0,8.0],[7.0,5.0,4.0]]})"},
    Case{"Barge freight per barrel from our two cellars to three inns:\n\n;Linz;Krems;Melk;stock\nPassau;6;9;8;45\nEnns;7;5;4;55\norders;30;35;35;12\n\n"
         "Solve it as a transportation problem.",
         "NEEDS_INPUT", "transportation_problem", "{}"},
    // Weights named by the table's columns go to their columns, and a
    // phrase says which criteria are better low; a weight not given for
    // every column gives none.
    Case{"Choosing a van:\n\nVan      Price  Load  Fuel\nKestrel  31000  900   7.5\nMerlin   27500  750   6.8\n"
         "Osprey   35000  1100  8.9\n\nWeights: load 35 %, price 40 %, fuel 25 %.\nPrice and fuel: the lower the "
         "better; load: the higher the better.\nRank the vans by the weighted sum model.",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[31000.0,900.0,7.5],[27500.0,750.0,6.8],[35000.0,1100.0,8.9]],"w":[0.4,0.35,0.25],"types":[-1,1,-1]})"},
    Case{"Choosing a van:\n\nVan      Price  Load  Fuel\nKestrel  31000  900   7.5\nMerlin   27500  750   6.8\n"
         "Osprey   35000  1100  8.9\n\nWeights: load 35 %, price 40 %.\nPrice and fuel: lower is better; load: "
         "higher is better.\nRank the vans by the weighted sum model.",
         "NEEDS_INPUT", "weighted_sum_model", R"({"X":[[31000.0,900.0,7.5],[27500.0,750.0,6.8],[35000.0,1100.0,8.9]],"types":[-1,1,-1]})"},
    // The ends of the scale scores are marked on are no values.
    Case{"Score for each pair of apprentices (0-10, from the tutors):\nAna & Ben 6\nAna & Cleo 3\nBen & Cleo 8\n"
         "Ben & Dita 4\nCleo & Dita 7\nWhich pairing gives the best summed score? Nobody is in two pairs.",
         "SOLVED", "max_weight_matching", R"({"edges":"Ana-Ben 6, Ana-Cleo 3, Ben-Cleo 8, Ben-Dita 4, Cleo-Dita 7"})"},
    // One way said of all criteria, of all but some, or of some named
    // after "for" in a clause of their own; an exception in a clause of
    // its own leaves the ways unread.
    Case{"Kiln vendors:\nVendor\tPrice\tOutput\tLife\nAtlas\t52\t700\t12\nBrio\t47\t640\t10\nCora\t58\t820\t14\n"
         "Weights: 0.45, 0.3, 0.25. Bigger is better for all but price. Score them with the weighted sum model.",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[52.0,700.0,12.0],[47.0,640.0,10.0],[58.0,820.0,14.0]],"w":[0.45,0.3,0.25],"types":[-1,1,1]})"},
    Case{"Kiln vendors:\nVendor\tPrice\tOutput\tLife\nAtlas\t52\t700\t12\nBrio\t47\t640\t10\nCora\t58\t820\t14\n"
         "Weights: 0.45, 0.3, 0.25. For output and life, bigger is better. Score them with the weighted sum model.",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[52.0,700.0,12.0],[47.0,640.0,10.0],[58.0,820.0,14.0]],"w":[0.45,0.3,0.25],"types":[-1,1,1]})"},
    Case{"Kiln vendors, each marked 1-10:\nVendor\tFinish\tOutput\tLife\nAtlas\t6\t7\t5\nBrio\t8\t4\t6\nCora\t5\t9\t7\n"
         "Weights: 0.45, 0.3, 0.25. Bigger is better for all of them. Score them with the weighted sum model.",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[6.0,7.0,5.0],[8.0,4.0,6.0],[5.0,9.0,7.0]],"w":[0.45,0.3,0.25],"types":[1,1,1]})"},
    Case{"Kiln vendors:\nVendor\tPrice\tOutput\tLife\nAtlas\t52\t700\t12\nBrio\t47\t640\t10\nCora\t58\t820\t14\n"
         "Weights: 0.45, 0.3, 0.25. Apart from price, bigger is better for all. Score them with the weighted sum model.",
         "NEEDS_INPUT", "weighted_sum_model",
         R"({"X":[[52.0,700.0,12.0],[47.0,640.0,10.0],[58.0,820.0,14.0]],"w":[0.45,0.3,0.25]})"},
    // A phrase "as ... as possible" of smallness says the least.
    Case{"Assignment of crews to sites, hours each crew needs:\n\n\tNorth\tSouth\tEast\nCrew A\t30\t45\t25\n"
         "Crew B\t40\t20\t35\nCrew C\t28\t33\t30\n\nWhich crew takes which site so the total hours are as small as "
         "possible?",
         "SOLVED", "assignment_min_cost", R"({"C":[[30.0,45.0,25.0],[40.0,20.0,35.0],[28.0,33.0,30.0]]})"},
    Case{"Subject: break-even for the soap stall\n\nnumbers from the printer quote (14/06):\n"
         "- Fixed costs (stall rent, permit, scales): 12 400 EUR\n- Selling price: 7,50 EUR per bar\n"
         "- Variable cost: 2,25 EUR per bar\n\nHow many bars must we sell to break even?\nLea",
         "SOLVED", "break_even_point", R"({"F_":12400.0,"p":7.5,"v":2.25})"},
    Case{"Hi Bo,\n\nkiln figures (updated 02/03):\nDemand (yearly, all shops): 3 600 pots\n"
         "Setup cost (clay prep, firing, cleaning): 90 EUR\nHolding cost: 1,20 EUR per pot per year\n\n"
         "Economic order quantity?\n\nAnn",
         "SOLVED", "eoq", R"({"D":3600.0,"S":90.0,"H":1.2})"},
    // A signature's note in brackets (a ticket, a date, an extension) signs
    // with the name.
    Case{"Hi all,\n\nThe chandlery sells 2600 ropes a year; an order costs 55 and keeping a rope for a year costs 2.\n\n"
         "Which economic order quantity should we use?\n\nBest,\nOttilie (ticket #40418, 2026-05-12, ext. 7702)",
         "SOLVED", "eoq", R"({"D":2600.0,"S":55.0,"H":2.0})"},
    // A function's arguments are no note ("f(x, y) = ..."); a mail's header
    // lines above its subject, and the subject's numbers, give no values;
    // codes given their meaning ("1 = Fine") are no values.
    Case{"From: lee.k@campus\nSubject: calc 2 - sheet 5 q3\n\nHi all, is this right?\n\n"
         "f(x, y) = 3x^2 + 2xy + 2y^2 - 4x + 6y\n\nFind the critical point and whether it is a minimum, maximum or "
         "saddle.",
         "SOLVED", "critical_point_two_variables", R"({"a":3.0,"b":2.0,"c":2.0,"d":-4.0,"e":6.0})"},
    Case{"Hi Pia,\n\nrepair model for the pump:\n\nStates: 1 = Fine, 2 = Leaking.  Actions: 1 = keep, 2 = rebuild.\n\n"
         "Rewards per week:\n          keep   rebuild\nFine      8      3\nLeaking   4      -1\n\n"
         "Transition probabilities (next: Fine, Leaking):\nFine/keep         0.8    0.2\nFine/rebuild      0.9    0.1\n"
         "Leaking/keep      0.0    1.0\nLeaking/rebuild   0.7    0.3\n\nDiscount factor 0.9 per week.\n"
         "What is the optimal policy and the value of each state?\nJan",
         "SOLVED", "mdp_discounted",
         R"({"R":[[8.0,3.0],[4.0,-1.0]],"T":[[0.8,0.2],[0.9,0.1],[0.0,1.0],[0.7,0.3]],"gamma":0.9})"}),
    kName);
// Capabilities that answer alike for the values read: a program not said
// to be integer, nor said to be solved by corners, is the simplex's; words
// of whole units choose the integer program, words of corners the
// graphical one. Money written "per" a thing is that thing's.
INSTANTIATE_TEST_SUITE_P(TiesThatAnswerAlike, NeverWrong, testing::Values(
    // A program of three variables is no two-variable one, whatever
    // "variable" its words say.
    Case{"Maximise 4a + 3b + 2c subject to 2a + b + c <= 8, 3a + b + 2c <= 15, a + 2b + 3c <= 12, every variable "
         "non-negative.",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[4.0,3.0,2.0],"A":[[2.0,1.0,1.0],[3.0,1.0,2.0],[1.0,2.0,3.0]],"b":[8.0,15.0,12.0]})"},
    Case{"Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[6.0,4.0],[1.0,2.0]],"b":[24.0,6.0]})"},
    Case{"Minimise 3a + 2b subject to a + b >= 4 and a + 3b >= 6; a and b cannot be negative.",
         "SOLVED", "linear_program",
         R"({"sense":"minimize","c":[3.0,2.0],"A":[[1.0,1.0],[1.0,3.0]],"b":[4.0,6.0],"relations":">=, >="})"},
    Case{"Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6. Find the corner points of the feasible region.",
         "SOLVED", "lp_two_variable_graphical",
         R"({"sense":"maximize","c":[5.0,4.0],"A":[[6.0,4.0],[1.0,2.0]],"b":[24.0,6.0]})"},
    Case{"Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6, where p and q are whole numbers.",
         "SOLVED", "integer_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[6.0,4.0],[1.0,2.0]],"b":[24.0,6.0]})"},
    // One pair of places is the single shortest path's, all pairs offered
    // beside it; words of every pair choose all pairs.
    Case{"Two-way roads: A-B 5, B-C 3, A-C 9, C-D 4. Shortest distance from A to D?",
         "SOLVED", "shortest_path", R"({"edges":"A-B 5, B-C 3, A-C 9, C-D 4","source":"A","target":"D","directed":false})"},
    Case{"Two-way roads: A-B 5, B-C 3, A-C 9, C-D 4. Find the shortest distances between every pair of towns, for "
         "instance from A to D.",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"A-B 5, B-C 3, A-C 9, C-D 4","directed":false})"},
    // The minimum of a quadratic in two variables is the unconstrained
    // minimisation's, a critical point of it offered beside; words of a
    // critical point choose that one.
    Case{"The cost function is h = 2x^2 + xy + 3y^2 - 8x - 7y, with x and y two dial settings and no constraint. Please find x and y which make h minimum, and the minimum value.",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[4.0,1.0],[1.0,6.0]],"c":[-8.0,-7.0]})"},
    Case{"For our kiln the fuel use is q = 3x^2 + 2xy + y^2 - 6x - 4y (x, y: two valve offsets). Where is q at its minimum and what is that minimum?",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[6.0,2.0],[2.0,2.0]],"c":[-6.0,-4.0]})"},
    Case{"Find the critical point of g = 2x^2 + xy + y^2 - 4x - 5y and classify it.",
         "SOLVED", "critical_point_two_variables", R"({"a":2.0,"b":1.0,"c":1.0,"d":-4.0,"e":-5.0})"},
    // Words of whole units denied say the program is not integer; under a
    // doubt of a fact they choose nothing.
    Case{"Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6; p and q are not necessarily integers.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[6.0,4.0],[1.0,2.0]],"b":[24.0,6.0]})"},
    Case{"Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6; it is not known whether p and q must be integers.",
         "NEEDS_INPUT", "integer_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[6.0,4.0],[1.0,2.0]],"b":[24.0,6.0]})",
         "the word 'not'"},
    Case{"A joinery builds doors and frames, earning $25 per frame and $40 per door. A door takes 3 hours of cutting and "
         "1 hour of sanding; a frame takes 1 hour of cutting and 2 hours of sanding. There are 90 cutting hours and 80 "
         "sanding hours. Which mix maximises profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[40.0,25.0],"A":[[3.0,1.0],[1.0,2.0]],"b":[90.0,80.0]})"},
    // A chat line's channel after the name of the program that carries it
    // is no list of values.
    Case{"[Teams #lab-east] Ana: four samples queued, test times 35, 20, 50 and 15 min\n[Teams #lab-east] Ana: in "
         "which order should I run them so the mean time until each result is out is least?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[35.0,20.0,50.0,15.0]})"},
    // ... as is a channel named in lower case, its words joined.
    Case{"[night-desk] Omar: five print jobs waiting, run times 12, 7, 20, 5 and 9 min\n[night-desk] Omar: what order "
         "gets the mean time until each job finishes as low as possible?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[12.0,7.0,20.0,5.0,9.0]})"},
    // A column of what each source can send is its supply, not a column of
    // costs to one more place.
    Case{"Hello Joris,\n\nrates per pallet below, from the dispatch sheet:\n\nDepot \\ Store;Arnhem;Breda;Delft;Capacity "
         "(pallets)\nVenlo;4,0;6,5;7,0;300\nZwolle;5,5;3,5;6,0;250\nDemand (pallets);180;200;150;\n\nLeftover capacity "
         "stays at the depots. What plan ships everything at least cost?\n\nKind regards, Mieke",
         "SOLVED", "transportation_problem",
         R"({"supply":[300.0,250.0],"demand":[180.0,200.0,150.0],"cost":[[4.0,6.5,7.0],[5.5,3.5,6.0]]})"},
    // A matrix of another shape than a capability's name gives it is not
    // that capability's; "their three" counts the columns again.
    Case{"Hi Rui,\n\nTicket-share points we take from the theatre across the road (whatever we take they lose) for our "
         "three season plans against their three:\n\n        S1   S2   S3\nPlan 1   3   -2    1\nPlan 2  -1    2    "
         "0\nPlan 3   0    1   -2\n\nWhat's the game worth to us, and in what mix should each side use its plans?\n\nCheers,\nInes",
         "SOLVED", "zero_sum_game", R"({"A":[[3.0,-2.0,1.0],[-1.0,2.0,0.0],[0.0,1.0,-2.0]]})"},
    // What each of some things has is an amount, not a count of the list
    // that happens to be as long.
    Case{"Choir sections of 5, 2, 7, 3, 4, 6, 1, 3, 2 and 5 singers travel together, no section split. Every minibus "
         "has 10 seats. How few minibuses will do?",
         "SOLVED", "bin_packing", R"({"sizes":[5.0,2.0,7.0,3.0,4.0,6.0,1.0,3.0,2.0,5.0],"capacity":10.0})"},
    // A part of a litre written small is a volume; how one unit goes into
    // another is no value.
    Case{"Our jam jar must hold 370 ml (1 ml = 1 cm3). It is a closed cylinder. Find the radius and the height that "
         "need the least glass.",
         "SOLVED", "can_min_surface", R"({"V":370.0})"},
    // Times of day name a grid's rows and columns; a game of two strategies
    // each needs no words that tell the 2 x 2 game from the general one.
    Case{"Subject: shift game\n\nPoints we gain, they lose. Rows = our start time, columns = theirs:\n\n         "
         "08:00  10:30\n08:00      2     -1\n10:30     -3      4\n\nGame value, and our best mix?",
         "SOLVED", "zero_sum_2x2", R"({"A":[[2.0,-1.0],[-3.0,4.0]]})"},
    // Under a label that is a symbol elsewhere, the fixed sum and the sum
    // per unit are not read crosswise.
    Case{"Demand: p = 40 - 0.01q\nCosts: $2,500 fixed + $8 per unit\nWhat output maximises profit?",
         "NEEDS_INPUT", "profit_max_linear_demand", R"({"a":40.0,"b":0.01})"},
    // Activities written one after another, each its letter, what it is,
    // its time or estimates and what it waits for; an order whose list
    // runs into the next clause.
    Case{"Kitchen refit, times in days as most likely, optimistic, pessimistic: A strip out 2, 1, 4; B plumbing 3, 2, 6, "
         "after A; C wiring 3, 1, 5, after B; D fit units 4, 3, 8, after C and B. Expected duration, and the chance to "
         "be done in 12 days?",
         "SOLVED", "pert_project",
         R"({"times":[[1.0,2.0,4.0],[2.0,3.0,6.0],[1.0,3.0,5.0],[3.0,4.0,8.0]],"precedences":"A-B, B-C, C-D, B-D","deadline":12.0})"},
    Case{"Office move\nActivities (days): A pack 2, B book van 1, C move 3, D unpack 2\nA before C, B before C, C "
         "before D. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,1.0,3.0,2.0],"precedences":"A-C, B-C, C-D"})"},
    Case{"Tasks A 3, B 5, C 2, D 4, E 1, F 2 days. A must end before B and C, B before E, C before D, D and E before "
         "F. What is the critical path?",
         "SOLVED", "critical_path_method",
         R"({"durations":[3.0,5.0,2.0,4.0,1.0,2.0],"precedences":"A-B, A-C, B-E, C-D, D-F, E-F"})"},
    // A wide gap after an operator sets a term apart, no label or cell; a
    // blank between a coefficient and its numbered variable joins them, but
    // not across a line's end.
    Case{"  maximise   6x + 4y            (points)\n  subject to 3x +  y <= 24      (press hours)\n              x + 2y <= 16  "
         "    (paint hours)\n              x, y >= 0\nFind the best corner.",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[6.0,4.0],"A":[[3.0,1.0],[1.0,2.0]],"b":[24.0,16.0]})"},
    Case{"max 12 x1 + 9 x2 + 15 x3\ns.t. 2 x1 + x2 + 3 x3 <= 60\nx1 + 2 x2 + x3 <= 40\nx1, x2, x3 >= 0\nWhat are the "
         "shadow prices?",
         "SOLVED", "lp_shadow_prices",
         R"({"sense":"maximize","c":[12.0,9.0,15.0],"A":[[2.0,1.0,3.0],[1.0,2.0,1.0]],"b":[60.0,40.0]})"},
    Case{"f(x, y) = x\u00b2 + 2xy + 4y\u00b2 - 6x - 8y + 500\nx = hours of sanding, y = hours of varnish\nWhere is the "
         "critical point, and what kind?",
         "SOLVED", "critical_point_two_variables", R"({"a":1.0,"b":2.0,"c":4.0,"d":-6.0,"e":-8.0,"f0":500.0})"},
    // Things with a weight and a worth, and an amount in the weights' unit
    // that holds them, are a knapsack however its words name them: in a
    // table whose header gives the unit, each whole or not at all, the
    // thing the sentence is about named by its number ("Truck 3").
    Case{"Subject: last pallet space\n\nTruck 3 has 900 kg of payload left. A crate ships whole or not at all:\n\nRef  "
         "| Weight (kg) | Margin (\u20ac)\nK-11 |   320       |   210\nK-12 |   250       |   190\nK-13 |   410       |   "
         "260\nK-14 |   180       |   120\n\nWhich crates should we load for the most margin?",
         "SOLVED", "knapsack_01", R"({"values":[210.0,190.0,260.0,120.0],"weights":[320.0,250.0,410.0,180.0],"capacity":900.0})"},
    // ... as is a thing of the story named by its number after "only".
    Case{"Jobs waiting at the bike shop (only Stand 3 is free), hours from now:\n\nJob  Time  Due\nB1   2     9\n"
         "B2   4     6\nB3   1     3\n\nIn which order should we work to keep the worst lateness low?",
         "SOLVED", "edd_max_lateness", R"({"p":[2.0,4.0,1.0],"d":[9.0,6.0,3.0]})"},
    // ... in records a count of which is no value, each one of its kind.
    Case{"I go to craft market with cart, cart maximum load is 12 kg. I have 4 lamp for sell: desk lamp 3 kg with profit 40 "
         "euro, floor lamp 7 kg with profit 90 euro, wall lamp 2 kg with profit 25 euro, table lamp 4 kg with profit 55 "
         "euro. Of every lamp I have only one. Which lamps I take for maximum profit?",
         "SOLVED", "knapsack_01", R"({"values":[40.0,90.0,25.0,55.0],"weights":[3.0,7.0,2.0,4.0],"capacity":12.0})"},
    Case{"Our boat can take 30 kg more gear. We have 4 item: tent 12 kg with value 50, stove 5 kg value 20, rope 8 kg "
         "value 15, cooler 10 kg value 35. Each thing goes one time or not. Pick the things for the highest value.",
         "SOLVED", "knapsack_01", R"({"values":[50.0,20.0,15.0,35.0],"weights":[12.0,5.0,8.0,10.0],"capacity":30.0})"},
    // "one" before an amount is no count; a roll is no container whose size
    // is no value; worths larger than the roll say nothing of which list it
    // holds; numbers other than 0 and 1 are no incidence matrix.
    Case{"Hi Ana,\n\nwe have one 90 m roll of the linen left. Pieces we can cut (any number of each):\n\nPiece\tLength "
         "(m)\tMargin (EUR)\nNapkin set\t4\t30\nRunner\t9\t75\nThrow\t15\t120\n\nWhat mix earns the most from the "
         "roll?",
         "SOLVED", "knapsack_unbounded", R"({"values":[30.0,75.0,120.0],"weights":[4.0,9.0,15.0],"capacity":90.0})"},
    // Sizes in one unit and an amount in that unit that holds any of them
    // are bins to pack: a line of numbers set apart by pipes under a unit in
    // brackets, a table of one column, a noun of numbered things used as a
    // verb ("each offer"); an amount of stuff is no rate.
    Case{"Subject: cages\n\nBox weights for the Tuesday run (kg):\n\n14 | 23 | 8 | 17 | 26 | 5 | 12\n\nA cage takes "
         "max 50 kg and a box can't be split. Fewest cages?",
         "SOLVED", "bin_packing", R"({"sizes":[14.0,23.0,8.0,17.0,26.0,5.0,12.0],"capacity":50.0})"},
    Case{"Loads for Friday, from the sheet:\n\nLoad\tMass (kg)\n#201\t350\n#202\t420\n#203\t510\n#204\t280\n#205\t460"
         "\n\nEach lorry carries at most 1 000 kg and a load can't be split. How many lorries at least?",
         "SOLVED", "bin_packing", R"({"sizes":[350.0,420.0,510.0,280.0,460.0],"capacity":1000.0})"},
    Case{"A lab is moving seven freezers into new bays that each offer 36 units of space. The freezers need 12, 9, 20, 7, "
         "15, 11 and 6 units, and a freezer cannot be split across bays. What is the fewest bays that will hold them all?",
         "SOLVED", "bin_packing", R"({"sizes":[12.0,9.0,20.0,7.0,15.0,11.0,6.0],"capacity":36.0})"},
    Case{"Bag weights: 12, 7, 15, 9, 11 kg. Each crate takes max 30 kg. Minimum number of crates?",
         "SOLVED", "bin_packing", R"({"sizes":[12.0,7.0,15.0,9.0,11.0],"capacity":30.0})"},
    // What a thing retails at is its selling price, "how many" asks the
    // order quantity, a cost "apiece" is per unit, and what is left goes at
    // the salvage price.
    Case{"The calendar retails at $18 and costs us $6 to print. Sales are equally likely anywhere between 300 and 900 "
         "copies. How many should we print?",
         "SOLVED", "newsvendor_uniform", R"({"p":18.0,"c":6.0,"lo":300.0,"hi":900.0})"},
    Case{"Scarves cost us 9.50 apiece; we sell them for 24. Whatever is left goes to the outlet for 4 a scarf. Demand is "
         "uniform between 150 and 450. How many should we buy?",
         "SOLVED", "newsvendor_uniform", R"({"p":24.0,"c":9.5,"lo":150.0,"hi":450.0,"s":4.0})"},
    // Cells of two payoffs in brackets are a game's two grids; a negation of
    // another capability's word ("no pure equilibrium") turns that one away.
    Case{"Subject: pricing game\n\nPayoffs (ours, theirs):\n\n                 They: Low     They: High\nWe: Low      "
         "     (3, 2)        (5, 1)\nWe: High          (1, 4)        (4, 3)\n\nWhich pure-strategy Nash equilibria are "
         "there?",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[3.0,5.0],[1.0,4.0]],"B":[[2.0,1.0],[4.0,3.0]]})"},
    Case{"Two bakeries choose a promo day (payoffs: ours, theirs):\n\n                 They: Fri     They: Sat\nWe: Fri   "
         "        (2, 5)        (4, 1)\nWe: Sat           (3, 2)        (1, 4)\n\nThere is no pure equilibrium here. What "
         "mixed-strategy equilibrium do we play?",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[2.0,4.0],[3.0,1.0]],"B":[[5.0,1.0],[2.0,4.0]]})"},
    // A quadratic written as its form names the capabilities of a Hessian;
    // things numbered as a range ("rooms 1-3") are no values; a symbol alone
    // over one row of numbers is that list; "x1" asks an entry of the
    // minimiser.
    Case{"Hi Jonas,\n\nfor rooms 1-3 the heating model reads f(x) = 0.5 x'Qx + c'x, x being the valve "
         "offsets. From the sheet:\n\nQ\tr1\tr2\tr3\nr1\t5\t1\t0\nr2\t1\t4\t1\nr3\t0\t1\t3\n\nc\t-6\t2\t-4\n\nWhich "
         "offsets minimise f?",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[5.0,1.0,0.0],[1.0,4.0,1.0],[0.0,1.0,3.0]],"c":[-6.0,2.0,-4.0]})"},
    Case{"The three batch sizes (x1, x2, x3) enter f(x) = \u00bd x\u1d40Qx + c\u1d40x with\n\nQ\n3;1;0\n1;2;1\n0;1;2\n\nc\n-9;-4;-5"
         "\n\nWhich x1, x2, x3 make f least?",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[3.0,1.0,0.0],[1.0,2.0,1.0],[0.0,1.0,2.0]],"c":[-9,-4,-5]})"},
    // A grid ticked with marks is 0/1 by its marks and blanks; a money sign
    // opens a cell of a value; an unframed row's closing pipe ends an empty
    // last cell.
    Case{"We must cover four districts (north, south, east, west) with as little spend as possible. Yearly fee and what "
         "each patrol firm covers:\n\nFirm     | Fee     | North | South | East | West\nAlpha    | $700    |   x   |       "
         "|  x   |\nBravo    | $500    |       |   x   |      |  x\nCastle   | $900    |   x   |   x   |  x   |\nDelta    "
         "| $300    |       |       |      |  x\n\nWhich firms should we hire so every district is covered at the lowest "
         "total fee?",
         "SOLVED", "set_cover",
         R"({"sets":[[1.0,0.0,1.0,0.0],[0.0,1.0,0.0,1.0],[1.0,1.0,1.0,0.0],[0.0,0.0,0.0,1.0]],"costs":[700.0,500.0,900.0,300.0]})"},
    // "What's" opens the asked sentence: the words of the data before it
    // ask nothing; "the minimum price" of a function is its minimum value.
    Case{"Subject: rival fair stands\n\nVisitor points we gain (they lose what we gain) for our three layouts against "
         "their two:\n\n        T1   T2\nL1       2   -1\nL2      -1    3\nL3       0    1\n\nThanks for checking. What's "
         "this game worth to us, and each side's best mix?",
         "SOLVED", "zero_sum_game", R"({"A":[[2.0,-1.0],[-1.0,3.0],[0.0,1.0]]})"},
    Case{"The pump's energy use is half of x'Qx plus c'x, Q = [[6, 1], [1, 4]], c = [-5, -9]. What's the minimum price?",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[6,1],[1,4]],"c":[-5,-9]})"},
    // A list assigned to a symbol of a matrix is of another shape: no value.
    Case{"Assign the fitters with c = [6, 2]. Minimum cost assignment?",
         "NEEDS_INPUT", "assignment_min_cost", R"({})", "could not be placed ('[6, 2]')"},
    // A row named by its first cell under a corner of periods is one list of
    // that name; periods named by their numbers ("weeks one to four") and
    // "from one week" are no values; "how much each time" asks no time.
    Case{"Hi Ravi,\n\npaint plan for the next five months (litres):\n\nMonth;Aug;Sep;Oct;Nov;Dec\nDemand;40;90;30;70;50"
         "\n\nEach delivery costs EUR 120 (fixed); holding a litre until the following month is EUR 0,80. Nothing in "
         "stock now. Plan the deliveries.",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[40.0,90.0,30.0,70.0,50.0],"K":120.0,"h":0.8})"},
    Case{"A bakery plans flour orders for the next four weeks. It expects to use 30, 55, 80 and 25 sacks in weeks one to "
         "four. Each order costs 60 euros; a sack kept from one week into the next costs 0.40 euros. Plan the orders: "
         "when, and how much each time?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[30.0,55.0,80.0,25.0],"K":60.0,"h":0.4})"}),
    kName);

TEST(TiesThatAnswerAlike, TheOtherCapabilitiesAreOfferedAsReadings) {
  const JsonValue r = answer_question("Maximise 5p + 4q subject to 6p + 4q <= 24 and p + 2q <= 6.");
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED");
  std::vector<std::string> offered;
  for (const JsonValue& a : r.find("alternatives")->as_array()) offered.push_back(a.find("capability")->as_string());
  EXPECT_EQ(offered, (std::vector<std::string>{"lp_two_variable_graphical", "lp_shadow_prices"}));
}
// A flag by the words of its condition: a phrase of its own says it holds
// ("three sides") or not ("all four sides") and takes its count; a later
// statement that agrees is read with the first; one that disagrees leaves
// the flag out of the form.
INSTANTIATE_TEST_SUITE_P(FlagsByTheirWords, NeverWrong, testing::Values(
    Case{"A gardener has 60 m of fencing for a rectangular bed against a garage wall; it takes fencing on three sides. "
         "Largest area?",
         "SOLVED", "fence_max_area", R"({"L":60.0,"wall":true})"},
    Case{"A run for hens has 40 m of fencing on three sides and a shed wall on the fourth; maximise the area.",
         "SOLVED", "fence_max_area", R"({"L":40.0,"wall":true})"},
    Case{"A rancher wants a rectangular corral beside a river with 300 m of fence; no fence is needed along the river. "
         "Largest area?",
         "SOLVED", "fence_max_area", R"({"L":300.0,"wall":true})"},
    Case{"A paddock is fenced on all four sides with 120 m of fencing, though it sits near a river. Largest area?",
         "SOLVED", "fence_max_area", R"({"L":120.0,"wall":false})"},
    Case{"A pen beside a barn wall uses 80 m of fencing; there is no wall on any side. Largest area?",
         "NEEDS_INPUT", "fence_max_area", R"({"L":80.0})", "says both that wall holds and that it does not"}),
    kName);
// Orders of activities: an order word repeated after "and" keeps its first
// side ("A before B and before C"); a match that opens on a name an earlier
// order word took, or whose names meet the order word by "and" alone, is
// held, never read the other way round.
INSTANTIATE_TEST_SUITE_P(OrdersOfActivities, NeverWrong, testing::Values(
    // Rows headed by the stages the question puts in order are the times
    // of those stages, in that order whichever row comes first.
    Case{"Print shop, cut then bind, minutes:\njob   J1  J2  J3  J4\ncut   12  30  18  25\nbind  22  14  27  10\n"
         "Which order finishes all soonest?",
         "SOLVED", "johnson_two_machine", R"({"a":[12.0,30.0,18.0,25.0],"b":[22.0,14.0,27.0,10.0]})"},
    Case{"Print shop, bind first and then cut, minutes:\njob   J1  J2  J3  J4\ncut   12  30  18  25\nbind  22  14  27  10\n"
         "Which order finishes all soonest?",
         "SOLVED", "johnson_two_machine", R"({"a":[22.0,14.0,27.0,10.0],"b":[12.0,30.0,18.0,25.0]})"},
    // Lines of an activity, what it is and its time with no mark between,
    // a comma and a verb of starting before what it waits for.
    Case{"Garden makeover, durations in days:\nA clearing 2 days\nB paving 4 days, start after A\nC planting 3 days, "
         "after A\nD lighting 1 day, after C\nTotal duration and the slack of each task?",
         "SOLVED", "critical_path_method",
         R"({"durations":[2.0,4.0,3.0,1.0],"precedences":"A-B, A-C, C-D"})"},
    // A time ahead ("20 days from now") is the deadline asked about.
    Case{"Hi all,\nthree-point estimates in days for the stage rebuild. The premiere is set 20 days from now \u2013 how "
         "likely is it that we are ready?\n\nStep\tOpt.\tLikely\tPess.\tAfter\nA rig\t3\t4\t8\t-\nB paint\t2\t5\t7\tA\n"
         "C lights\t4\t6\t9\t-\nD test\t1\t2\t4\tB, C",
         "SOLVED", "pert_project",
         R"({"times":[[3.0,4.0,8.0],[2.0,5.0,7.0],[4.0,6.0,9.0],[1.0,2.0,4.0]],"precedences":"A-B, B-D, C-D","deadline":20.0})"},
    Case{"Activities A, B, C, D take 2, 4, 3, 1 days. A must finish before B and before C, and B and C before D. "
         "Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,4.0,3.0,1.0],"precedences":"A-B, A-C, B-D, C-D"})"},
    Case{"Activities A, B, C, D take 2, 4, 3, 1 days. D starts after B and after C; B and C start after A. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,4.0,3.0,1.0],"precedences":"B-D, C-D, A-B, A-C"})"},
    Case{"Activities A, B, C take 2, 4, 3 days. C waits for A and after B. Critical path?",
         "NEEDS_INPUT", "critical_path_method", R"({"durations":[2.0,4.0,3.0]})", "an order of activities"},
    // "both" between the names and the order; a sentence of order no
    // precedence reads leaves none of them in the form.
    Case{"Jobs A, B, C, D last 3, 1, 4 and 2 weeks. B and C both begin after A, and D comes after C and B. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[3.0,1.0,4.0,2.0],"precedences":"A-B, A-C, C-D, B-D"})"},
    Case{"Jobs A, B, C, D last 3, 1, 4 and 2 weeks. When A is over, B and C may go ahead. D comes after B and C. Critical path?",
         "NEEDS_INPUT", "critical_path_method", R"({"durations":[3.0,1.0,4.0,2.0]})", "an order of activities"},
    // A list of names ends where a name comes again: that name opens the
    // next order.
    Case{"Tasks A, B, C, D, E take 4, 2, 5, 1, 3 days. A precedes C and B, C and B precede D, and D precedes E. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[4.0,2.0,5.0,1.0,3.0],"precedences":"A-C, A-B, C-D, B-D, D-E"})"},
    // A first thing written otherwise than the records after it, in the
    // clause a semicolon sets before them: the records are cut short.
    Case{"Our choir is choosing a bus firm. Firm 1 costs 12k, is ready in 9 weeks and gets a comfort rating of 6; firm 2 "
         "costs 15k, 5 weeks, rating 8; firm 3 costs 14k, 7 weeks, rating 9. Price counts 40%, delivery time 35% and "
         "rating 25%; cheap and quick are good, and so is a high rating. Which firm wins with TOPSIS?",
         "NEEDS_INPUT", "topsis", "{}"},
    // Three estimates left unread beside rows of three: the rows may be cut
    // short; an order the estimates' sentence holds is read by none.
    Case{"The bridge repair has four stages. Stage A (survey) needs 1, 2 or 7 days (optimistic, most likely, "
         "pessimistic). B and C each begin after A, and then B takes 3, 5 or 9 days, C takes 2, 4 or 6. D can begin "
         "only after B and C and takes 1, 3 or 5 days. How long will the repair take on average?",
         "NEEDS_INPUT", "pert_project", "{}"},
    // A table's row may give the activity's letter and what it is in one
    // cell ("A Strip out").
    Case{"Fit-out plan (days):\n\nTask            Days   After\nA Strip out      3      -\nB Rewire         5      A\n"
         "C Plaster        4      B\nD Paint          2      A\n\nHow long does the project take at least, and which "
         "tasks are critical?",
         "SOLVED", "critical_path_method", R"({"durations":[3.0,5.0,4.0,2.0],"precedences":"A-B, B-C, A-D"})"}),
    kName);
// What a message asks: the last sentence that ends in "?", though lines go
// on after it and a subject line opens it; a scale's range in brackets is no
// value; a total said beside its parts is the same value again, and one
// that disagrees with them is left unread; a qualifier of the extrema a
// question names in full asks nothing more.
INSTANTIATE_TEST_SUITE_P(WhatAMessageAsks, NeverWrong, testing::Values(
    Case{"Subject: kitchen stations for the summer tour\n\nHi Sam,\n\nThe head chef scored each cook at each station "
         "(higher is better):\n\nCook\tGrill\tPastry\tSauce\nAda\t7\t4\t6\nBo\t5\t8\t3\nCy\t6\t5\t9\n\nEvery cook works "
         "one station and every station gets one cook. Could you sort out which cook goes where, for the highest "
         "summed score? I'll pin the rota on the fridge door tomorrow.\n\nThanks,\nMo",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.0,4.0,6.0],[5.0,8.0,3.0],[6.0,5.0,9.0]]})"},
    Case{"The head chef scored each cook at each station (1-9, higher is better):\n\nCook\tGrill\tPastry\tSauce\n"
         "Ada\t7\t4\t6\nBo\t5\t8\t3\nCy\t6\t5\t9\n\nEvery cook works one station and every station gets one cook. "
         "Which pairing gives the largest total score?",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.0,4.0,6.0],[5.0,8.0,3.0],[6.0,5.0,9.0]]})"},
    Case{"A car wash has 3 bays and space for 5 more cars to queue on the forecourt, so at most 8 cars on site; cars "
         "that find it full drive on. Cars come at 10 per hour and each bay washes 4 per hour. How likely is it that "
         "an arriving car must leave?",
         "SOLVED", "mmck_finite_queue", R"({"lam":10.0,"mu":4.0,"c":3,"K":8})"},
    Case{"A car wash has 3 bays and space for 5 more cars to queue on the forecourt, so at most 9 cars on site; cars "
         "that find it full drive on. Cars come at 10 per hour and each bay washes 4 per hour. How likely is it that "
         "an arriving car must leave?",
         "NEEDS_INPUT", "mmck_finite_queue", R"({"lam":10.0,"mu":4.0,"c":3})", "'9'"},
    Case{"Is the flat point of g(x, y) = 5x^2 - 4xy + y^2 + 6x a saddle, a maximum or a minimum?",
         "SOLVED", "critical_point_two_variables", R"({"a":5.0,"b":-4.0,"c":1.0,"d":6.0})"},
    // A low or a high point is a minimum or a maximum.
    Case{"Terrain model h(x, y) = 3x^2 - 2xy + 4y^2 - 8x + 5. Where is its stationary point, and is that a saddle or a high point or a low point?",
         "SOLVED", "critical_point_two_variables", R"({"a":3.0,"b":-2.0,"c":4.0,"d":-8.0,"f0":5.0})"},
    // ... one that asks for the minimum alone is the minimisation's.
    Case{"Find the minimum of g(x, y) = 4x^2 + 2xy + y^2 - 6x + 3y.",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[8.0,2.0],[2.0,2.0]],"c":[-6.0,3.0]})"},
    Case{"The parking barrier has one booth. Up to 4 cars fit altogether: the car at the booth plus 3 waiting. "
         "Drivers who find it full go on. Cars come at 50 per hour; the booth clears 60 per hour. What share of "
         "drivers go on?",
         "SOLVED", "mmck_finite_queue", R"({"lam":50.0,"mu":60.0,"c":1,"K":4})"},
    Case{"The parking barrier has one booth. Up to 5 cars fit altogether: the car at the booth plus 3 waiting. "
         "Drivers who find it full go on. Cars come at 50 per hour; the booth clears 60 per hour. What share of "
         "drivers go on?",
         "NEEDS_INPUT", "mmck_finite_queue", R"({"lam":50.0,"mu":60.0,"c":1})", "K is named twice"},
    // A question that asks no end ("Does that look okay?") leaves it to a
    // wish or an answer line written apart.
    Case{"Does that look okay? Our kiln's cost model, x the hours it burns:\nC(x) = 2x^2 - 36x + 250\nWe need the "
         "x with the smallest cost, and that cost.",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-36.0,"c":250.0,"goal":"minimum"})"},
    Case{"Q: the weekly yield as a function of the feed x?\nA: Y(x) = -4x^2 + 56x + 30\nQ: and what do we want?\nA: the feed "
         "giving the greatest yield, and that yield",
         "SOLVED", "quadratic_optimum", R"({"a":-4.0,"b":56.0,"c":30.0,"goal":"maximum"})"}),
    kName);
// A square table whose things the words match one to one is an
// assignment's, whatever else the story's words name; the direction said
// in a phrase ("as low as it can be") chooses the goal.
INSTANTIATE_TEST_SUITE_P(MatchedOneToOne, NeverWrong, testing::Values(
    // Numbers after "nos." name things; a game the question speaks of in
    // none of its words does not lead over the assignment that read the
    // same table.
    Case{"Three jobs arrived (work order nos. 210-212). Hours each technician would need:\n\n\tPump\tValve\tMeter\n"
         "Ada\t3\t5\t4\nBen\t4\t3\t6\nCyd\t2\t6\t5\n\nOne job per person. Who does which, keeping total hours "
         "at their lowest?",
         "SOLVED", "assignment_min_cost", R"({"C":[[3.0,5.0,4.0],[4.0,3.0,6.0],[2.0,6.0,5.0]]})"},
    // A total time asked of a table of times is the assignment's total.
    Case{"Minutes each porter takes per route (one route each, each route one porter). Which pairing gives the least "
         "total walking time?\n\n\tEast\tWest\tLift\nAda\t3\t5\t4\nBen\t4\t3\t6\nCyd\t2\t6\t5",
         "SOLVED", "assignment_min_cost", R"({"C":[[3.0,5.0,4.0],[4.0,3.0,6.0],[2.0,6.0,5.0]]})"},
    Case{"Subject: kitchen stations for the summer tour\n\nHi Sam,\n\nThe head chef scored each cook at each station "
         "(higher is better):\n\nCook\tGrill\tPastry\tSauce\nAda\t7\t4\t6\nBo\t5\t8\t3\nCy\t6\t5\t9\n\nEvery cook works "
         "one station and every station gets one cook. Could you pair them up so our total of scores is as large as it "
         "can be? I'll pin the rota on the fridge door tomorrow.\n\nThanks,\nMo",
         "SOLVED", "assignment_max_profit", R"({"C":[[7.0,4.0,6.0],[5.0,8.0,3.0],[6.0,5.0,9.0]]})"},
    Case{"Hello Nia,\n\nQuotes per delivery run (EUR):\n\nVan\tNorth\tHarbour\tAirport\nV1\t42\t55\t38\nV2\t47\t40\t51\n"
         "V3\t39\t58\t44\n\nEach van takes one run and every run gets one van. Could you pair them so the total cost is "
         "as low as it can be?\n\nThanks, Ivo",
         "SOLVED", "assignment_min_cost", R"({"C":[[42.0,55.0,38.0],[47.0,40.0,51.0],[39.0,58.0,44.0]]})"},
    // Comparisons written as their upper triangle, the cells below the
    // diagonal left blank.
    Case{"Hi Tom,\n\nour pairwise sheet for the new van (row compared with column):\n\n            Price   Space   "
         "Fuel\nPrice        1       5       3\nSpace                1       1/2\nFuel                         1\n\n"
         "Could you get the weights by taking geometric means of the rows?\n\nCheers, Lou",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[5.0,3.0,0.5]})"}),
    kName);
// A program's right side written with its thousands set apart is one
// number; a relation no constraint read leaves every constraint out of the
// form, never a list of them cut short.
INSTANTIATE_TEST_SUITE_P(ProgramsWithSpacedThousands, NeverWrong, testing::Values(
    Case{"Weekly plan for the print shop:\n\n  max margin = 12 a + 9 b\n  press time:   3 a + 2 b <= 2 400\n"
         "  binding:      1 a + 2 b <= 1 800\n\nWhat are the shadow prices of press time and binding?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[12.0,9.0],"A":[[3.0,2.0],[1.0,2.0]],"b":[2400.0,1800.0]})"},
    Case{"Weekly plan for the print shop:\n\n  max margin = 12 a + 9 b\n  press time:   3 a + 2 b <= 24 00\n"
         "  binding:      1 a + 2 b <= 1 800\n\nWhat are the shadow prices of press time and binding?",
         "NEEDS_INPUT", "lp_shadow_prices", R"({"sense":"maximize","c":[12.0,9.0]})", "a constraint that does not read"}),
    kName);
// A table of things made beside a line of what is in stock, each amount
// before its resource ("500 kg wax, 300 m wick"), and a bound of one thing
// said as a limit ("caps tapers to 200").
// What tells of the scene is no value: a span written as an adjective or
// how often something happens, where no input is a time or a rate, and the
// people of a group; nor is the writer who needs a result an activity, or
// a side that needs no fencing a doubt.
INSTANTIATE_TEST_SUITE_P(WhatTellsOfTheScene, NeverWrong, testing::Values(
    // A number its aside or sentence calls beside the point is none; an
    // aside of two numbers is not told apart.
    Case{"Night watch (6 guards on the books, but that is beside the point): a guard placed on a junction covers each "
         "corridor ending there. Corridors: Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate. Fewest "
         "junctions to staff so every corridor is covered?",
         "SOLVED", "minimum_vertex_cover", R"({"edges":"Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate"})"},
    Case{"Night watch: a guard placed on a junction covers each corridor ending there. We have 6 guards, it doesn't "
         "matter here. Corridors: Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate. Fewest junctions "
         "to staff so every corridor is covered?",
         "SOLVED", "minimum_vertex_cover", R"({"edges":"Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate"})"},
    Case{"Night watch (6 guards, 2 dogs, not relevant): a guard placed on a junction covers each corridor ending "
         "there. Corridors: Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate. Fewest junctions to staff "
         "so every corridor is covered?",
         "NEEDS_INPUT", "minimum_vertex_cover", R"({"edges":"Gate-Yard, Gate-Shed, Yard-Shed, Shed-Dock, Dock-Mill, Mill-Gate"})"},
    Case{"For our 4-day regatta the support boat takes at most 20 kg: pump 6 kg worth 7, spares 9 kg worth 8, radio 3 "
         "kg worth 6, flares 5 kg worth 9. Each item can go at most once. Best load?",
         "SOLVED", "knapsack_01", R"({"values":[7.0,8.0,6.0,9.0],"weights":[6.0,9.0,3.0,5.0],"capacity":20.0})"},
    Case{"The ferry sails twice a day. A full fare is 120, a saver fare 70; full-fare demand is normal with mean 40 "
         "and standard deviation 12, and the ferry holds 150. How many seats to protect for full fares?",
         "SOLVED", "littlewood_protection",
         R"({"p1":120.0,"p2":70.0,"mu":40.0,"sigma":12.0,"capacity":150.0})"},
    Case{"Our woodwork team of 18 is making lids: from a 50 cm by 30 cm board cut equal squares at the corners and fold "
         "up the sides. Which cut gives the largest open box?",
         "SOLVED", "open_box_max_volume", R"({"L":50.0,"W":30.0})"},
    Case{"We have 240 m of mesh for a run beside the barn; the barn side doesn't need fencing. Best size?",
         "SOLVED", "fence_max_area", R"({"L":240.0,"wall":true})"},
    Case{"Q = [[2, 0], [0, 4]] and c = [-2, -8]; find the minimum of 0.5 x'Qx + c'x given the constraint x1 + x2 "
         "= 3. I need x* and the multiplier.",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2,0],[0,4]],"c":[-2,-8],"A":[[1.0,1.0]],"b":[3.0]})"},
    // Counts of a matrix's rows and columns, one "to" the other; a place
    // named by a number and a letter; things numbered as a range; people in
    // an aside.
    Case{"assign 2 vans to 2 delivery rounds, least total km\nkm = 31 44; 27 39",
         "SOLVED", "assignment_min_cost", R"({"C":[[31.0,44.0],[27.0,39.0]]})"},
    Case{"Fit-out of unit 7C:\n\ntask | days | after\nA | 2 | -\nB | 5 | A\nC | 3 | A\nD | 1 | C\n\nProject "
         "length and critical tasks?",
         "SOLVED", "critical_path_method",
         R"({"durations":[2.0,5.0,3.0,1.0],"precedences":"A-B, A-C, C-D"})"},
    Case{"Jobs 1..3 pass the lathe, then the mill. Lathe minutes 9, 4, 7; mill minutes 5, 8, 6. Order for the least "
         "makespan?",
         "SOLVED", "johnson_two_machine", R"({"a":[9.0,4.0,7.0],"b":[5.0,8.0,6.0]})"},
    Case{"For Friday's gala (80 guests) two identical fryers take these batches, in minutes: 12, 9, 9, 7, 5. "
         "Batches stay whole. Which split lets both finish earliest?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[12.0,9.0,9.0,7.0,5.0],"m":2})"},
    Case{"Row player's winnings in a zero-sum game: [[4, -3, 1], [-2, 3, 0], [1, -1, 2]]. Value + optimal mixed "
         "strategies?",
         "SOLVED", "zero_sum_game", R"({"A":[[4,-3,1],[-2,3,0],[1,-1,2]]})"},
    Case{"SPT please: p = [5, 2, 8, 3] -> sequence + mean flow time?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[5,2,8,3]})"},
    // Spans of one unit told of several things are data, not the scene.
    Case{"Rank two carriers by the weighted product: Ace charges $30 with 4-day transit, Bolt $26 with 7-day transit; "
         "weights 0.6 and 0.4.",
         "NEEDS_INPUT", "weighted_product_model", R"({"w":[0.6,0.4]})"}),
    kName);

// A list of one value per row named by the rows of the table beside it, a
// unit in brackets and the name's own noun after or before it; the rest
// sold off is the salvage.
INSTANTIATE_TEST_SUITE_P(ListsByTheNamesOfRows, NeverWrong, testing::Values(
    Case{"Supply per mill (sacks): North Mill 70, South Mill 55. Bakeries order: Ash 40, Elm 45, Oak 40.\n"
         "Cost per sack:\n      Ash  Elm  Oak\nNorth   3    5    4\nSouth   6    2    3\nCheapest delivery plan?",
         "SOLVED", "transportation_problem",
         R"({"supply":[70.0,55.0],"demand":[40.0,45.0,40.0],"cost":[[3.0,5.0,4.0],[6.0,2.0,3.0]]})"},
    Case{"Parks depots (file 2025/88). Opening cost per depot: East 30, West 25. Cost of serving each park:\n"
         "       P1  P2  P3\nEast    4   9   6\nWest    7   3   5\nWhich depots to open, uncapacitated?",
         "SOLVED", "facility_location", R"({"fixed":[30.0,25.0],"cost":[[4.0,9.0,6.0],[7.0,3.0,5.0]]})"},
    // ... after a label with a rate and a unit, each name maybe after its
    // noun, in cells of the label's line.
    Case{"Parks depots. Opening cost per month (k\u20ac): Depot East 30 | Depot West 25\nCost of serving each park:\n"
         "       P1  P2  P3\nEast    4   9   6\nWest    7   3   5\nWhich depots to open, uncapacitated?",
         "SOLVED", "facility_location", R"({"fixed":[30.0,25.0],"cost":[[4.0,9.0,6.0],[7.0,3.0,5.0]]})"},
    Case{"Parks depots. Opening cost per month (k\u20ac): East 30, West 25. Cost of serving each park:\n"
         "       P1  P2  P3\nEast    4   9   6\nWest    7   3   5\nWhich depots to open, uncapacitated?",
         "SOLVED", "facility_location", R"({"fixed":[30.0,25.0],"cost":[[4.0,9.0,6.0],[7.0,3.0,5.0]]})"},
    // Not every row named: no list.
    Case{"Supply per mill (sacks): North Mill 70. Bakeries order: Ash 40, Elm 45, Oak 40.\n"
         "Cost per sack:\n      Ash  Elm  Oak\nNorth   3    5    4\nSouth   6    2    3\nCheapest delivery plan?",
         "NEEDS_INPUT", "transportation_problem",
         R"({"demand":[40.0,45.0,40.0],"cost":[[3.0,5.0,4.0],[6.0,2.0,3.0]]})"},
    Case{"Scarves: we sell for 30, we pay 12 each, and after winter the rest is sold for 5. Demand is normal with mean "
         "400 and standard deviation 90. Order how many?",
         "SOLVED", "newsvendor_normal", R"({"p":30.0,"c":12.0,"mu":400.0,"sigma":90.0,"s":5.0})"}),
    kName);

// Judgments told pair by pair in any order are set in the order the
// message lists the things before them; where it lists them, the form
// holds them so even when the question is held.
INSTANTIATE_TEST_SUITE_P(JudgmentsInTheListedOrder, NeverWrong, testing::Values(
    Case{"We compare four sites by rent, access, staff and room.\n- Access vs Staff: 3\n- Rent vs Access: 2\n- Staff vs Room: 2\n"
         "- Rent vs Room: 6\n- Access vs Room: 4\n- Rent vs Staff: 4\nPriority vector by the eigenvector method?",
         "NEEDS_INPUT", "ahp_priority_vector", R"({"judgments":[2.0,4.0,6.0,3.0,4.0,2.0]})"}),
    kName);

// Pairwise judgments written by their indices make the upper triangle in
// its order, every pair given once; a pair left out leaves them unread.
INSTANTIATE_TEST_SUITE_P(JudgmentsByTheirIndices, NeverWrong, testing::Values(
    // ... or said in words, the things in the order first named; a pair
    // said the other way round is its reciprocal.
    Case{"Weights by AHP: cost is 4x more important than comfort, safety is 2x as important as cost, and "
         "safety is 6x as important as comfort. Give the weights by the geometric mean method.",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[4.0,0.5,0.16666666666666666]})"},
    Case{"Weights by AHP: cost is 4x more important than comfort and safety is 2x as important as cost. Give "
         "the weights by the geometric mean method.",
         "NEEDS_INPUT", "ahp_geometric_mean", "{}"},
    Case{"To pick a mower, criteria compared pairwise: blade vs fuel use = 3, blade vs noise = 1/2, fuel use vs "
         "noise = 1/3. Weights by the principal eigenvector, please.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,0.5,0.3333333333333333]})"},
    Case{"Please give AHP weights by the eigenvector method for 3 suppliers. Judgments: a13 = 1/3, a12 = 2, a23 = 1/5.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[2.0,0.3333333333333333,0.2]})"},
    Case{"Please give AHP weights by the eigenvector method for 3 suppliers. Judgments: a12 = 2, a13 = 1/3.",
         "NEEDS_INPUT", "ahp_priority_vector", "{}", "it needs: judgments"}),
    kName);

// Weights named by the criteria they weigh, before or after the value.
INSTANTIATE_TEST_SUITE_P(WeightsByTheirCriteria, NeverWrong, testing::Values(
    // Pairs under a heading that names both are records by those names;
    // a budget with a size suffix is told in the list's thousands.
    Case{"Fund pot is 90k EUR. Cost / payoff (kEUR):\n- Roof: 40 / 55\n- Boiler: 30 / 42\n- Windows: 35 / 40\n"
         "Every job is paid for fully or not at all. Pick the set with the largest payoff.",
         "SOLVED", "knapsack_01", R"({"values":[55.0,42.0,40.0],"weights":[40.0,30.0,35.0],"capacity":90.0})"},
    Case{"Score the vans by simple additive weighting; weights 0.7 for range, 0.3 for price; range is a benefit, price "
         "is a cost.\nVan A: range 310, price 41 000\nVan B: range 260, price 35 500",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[310.0,41000.0],[260.0,35500.0]],"w":[0.7,0.3],"types":[1,-1]})"},
    Case{"Score the vans by simple additive weighting, weights of 70 % on range and 30 % on price; range is a benefit, "
         "price is a cost.\nVan A: range 310, price 41 000\nVan B: range 260, price 35 500",
         "SOLVED", "weighted_sum_model",
         R"({"X":[[310.0,41000.0],[260.0,35500.0]],"w":[0.7,0.3],"types":[1,-1]})"},
    // A word that names the weights labels their line; a way said once for
    // two clauses ("are costs, load a benefit") holds for both.
    Case{"Kettles:\nKettle A: price 40 EUR, load 1,5 l, noise 52 dB\nKettle B: price 55 EUR, load 1,7 l, noise 47 dB\n"
         "Importance: price 40 %, load 25 %, noise 35 %. Price and noise are costs, load a benefit.\nBest kettle by TOPSIS?",
         "SOLVED", "topsis", R"({"X":[[40.0,1.5,52.0],[55.0,1.7,47.0]],"w":[0.4,0.25,0.35],"types":[-1,1,-1]})"},
    // A record's cell that reads two ways ("1,5" beside "0.4") leaves the
    // records unread: no form holds a hole.
    Case{"Kettles:\nKettle A: price 40 EUR, load 1,5 l, noise 52 dB\nKettle B: price 55 EUR, load 1,7 l, noise 47 dB\n"
         "Weights: price 0.4, load 0.25, noise 0.35. Price and noise are costs, load is a benefit.\nBest kettle by TOPSIS?",
         "NEEDS_INPUT", "topsis", "{}", "could not be placed"}),
    kName);

INSTANTIATE_TEST_SUITE_P(ProgramsFromTables, NeverWrong, testing::Values(
    // Which places each depot serves within a reach, as a table: the reach
    // drew the 0/1 cells and is no value of its own.
    Case{"Depots and the villages each serves within 12 km:\n\ndepot | V1 V2 V3 V4 | rent\nNorth | 1 1 0 0 | 300\n"
         "Mill  | 0 1 1 0 | 250\nQuay  | 0 0 1 1 | 280\nHill  | 1 0 0 1 | 260\n\nCheapest depots to serve all villages?",
         "SOLVED", "set_cover",
         R"({"sets":[[1.0,1.0,0.0,0.0],[0.0,1.0,1.0,0.0],[0.0,0.0,1.0,1.0],[1.0,0.0,0.0,1.0]],"costs":[300.0,250.0,280.0,260.0]})"},
    Case{"Hi Eva,\n\nthe candle mix for December, per box:\n\nCandle   Wax (kg)  Wick (m)  Pack hours  Margin (EUR)\n"
         "Pillar     0.8       0.3       0.10        6.50\nTaper      0.4       0.6       0.05        4.00\n"
         "Jar        1.2       0.2       0.15        9.00\n\nIn stock: 500 kg wax, 300 m wick, 70 pack hours. Which "
         "numbers of boxes earn the most margin? Part boxes are fine.",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[6.5,4.0,9.0],"A":[[0.8,0.4,1.2],[0.3,0.6,0.2],[0.1,0.05,0.15]],"b":[500.0,300.0,70.0]})"},
    Case{"Hi Eva,\n\nthe candle mix for December, per box:\n\nCandle   Wax (kg)  Pack hours  Margin (EUR)\n"
         "Pillar     0.8       0.10        6.50\nTaper      0.4       0.05        4.00\nJar        1.2       0.15        9.00\n\n"
         "In stock: 500 kg wax, 70 pack hours. The shop caps tapers to 200 a month. Which numbers of boxes earn the "
         "most margin? Part boxes are fine.",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[6.5,4.0,9.0],"A":[[0.8,0.4,1.2],[0.1,0.05,0.15],[0.0,1.0,0.0]],"b":[500.0,70.0,200.0]})"},
    // Amounts listed after one had ("We have 120 kg of flour and 900 oven
    // minutes") are each at most.
    Case{"Bread plan\n\nMargin per tray (EUR): Rye 7 | Spelt 9 | Oat 5\nFlour per tray (kg): Rye 3 | Spelt 4 | Oat 2\n"
         "Oven minutes per tray: Rye 20 | Spelt 30 | Oat 15\n\nWe have 120 kg of flour and 900 oven minutes. Part trays "
         "are fine; which mix gives the most margin?",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[7.0,9.0,5.0],"A":[[3.0,4.0,2.0],[20.0,30.0,15.0]],"b":[120.0,900.0]})"},
    // Rows labelled before a colon, each value named by its column: the
    // first named value follows the label.
    Case{"Soap batches for spring\n\nMargin per crate (EUR): Lavender 18 | Oat 12 | Tar 21\nOil per crate (l): Lavender 4 "
         "| Oat 2 | Tar 5\nCuring racks per crate: Lavender 1 | Oat 1,5 | Tar 2\n\nOn hand: 90 l oil, 40 curing racks. "
         "Part crates are fine; which mix brings in the most margin?",
         "SOLVED", "linear_program",
         R"({"sense":"maximize","c":[18.0,12.0,21.0],"A":[[4.0,2.0,5.0],[1.0,1.5,2.0]],"b":[90.0,40.0]})"}),
    kName);
// People named as repairers who each serve customers at a rate ("every
// fitter finishes 3 cars an hour") are the servers of a queue; beside
// machines that fail, they repair them.
INSTANTIATE_TEST_SUITE_P(ServersToldByTheirWork, NeverWrong, testing::Values(
    // A count above one before a singular noun counts it, as before a plural.
    Case{"Our print shop have 9 press. Each press break down once every 40 hours on average, and 3 fitter do the "
         "mending, one repair take 5 hours on average. How many presses are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":9,"lam":0.025,"mu":0.2,"c":3})"},
    Case{"Our tyre shop has 2 fitters. Cars come in at 5 an hour and every fitter finishes 3 cars an hour, both times "
         "exponential. How likely is a queue for an arriving car?",
         "SOLVED", "mmc_queue", R"({"lam":5.0,"mu":3.0,"c":2})"},
    Case{"A bike shop has 3 mechanics. Riders arrive at 7 per hour and every mechanic fixes 3 bikes per hour, "
         "exponential. What is the mean wait in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":7.0,"mu":3.0,"c":3})"},
    Case{"A plant has 6 looms and 2 mechanics. Each loom breaks down once every 10 hours on average, and each mechanic "
         "repairs 1 loom per hour. How many looms are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.1,"mu":1.0,"c":2})"},
    // A count of things under a title that names a place is read, and is
    // no rate of failures; things numbered on a title's line only.
    Case{"Upkeep note - bottling hall\n* 6 fillers in service\n* each filler fails once every 20 running hours (rate "
         "0.05 per hour)\n* 2 fitters, each repairs 0.5 fillers per hour\nHow many fillers are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.05,"mu":0.5,"c":2})"},
    Case{"Upkeep note - bottling hall\n* 5 fillers running\n* each filler breaks down at 0.1 per hour\n* 2 fitters, "
         "each repairs 0.5 fillers per hour\nHow many fillers are down on average?",
         "NEEDS_INPUT", "machine_repair_queue", R"({"mu":0.5,"c":2})", "as a count of things"},
    // The mean time between failures is the reciprocal of their rate.
    Case{"The press hall has 8 presses. The mean time between failures is 50 h for each press. A repair takes 4 h on "
         "average and there are 2 fitters. How many presses are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":8,"lam":0.02,"mu":0.25,"c":2})"},
    // Those who arrive named by a word joined by a hyphen ("walk-ins").
    Case{"Pharmacy counter: walk-ins average 9 an hour, at random. Our one pharmacist serves about 12 an hour. How "
         "long does a customer spend at the counter on average?",
         "SOLVED", "mm1_queue", R"({"lam":9.0,"mu":12.0})"}),
    kName);
// Numbers that name no value in notes and headings: the unit a rate counts
// by, a year, a count in a subject line after a dash, what a grid's mark
// means, a half written in brackets before a quadratic form, a square unit
// asked for; words that tell what the values are ("each hop has a net cost ...:")
// or a formula's quantity on the line it hangs from.
INSTANTIATE_TEST_SUITE_P(NotesAndHeadings, NeverWrong, testing::Values(
    Case{"Hi Jan,\n\nthe fitted cost curve for the dryer is\n\ng(x) = 2x^2 - 16x + 50   (euro per 100 kg)\n\nAt which "
         "setting x does g reach its least, and how much is g then?",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-16.0,"c":50.0,"goal":"minimum"})"},
    Case{"Our garden club has 120 m of hedge wire. One side of the bed is the back wall of the shed; the wire goes "
         "round the other three. How long and how wide should the bed be for the most room, and how many m2 is it?",
         "SOLVED", "fence_max_area", R"({"L":120.0,"wall":true})"},
    Case{"Minimise (1/2) x'Qx + c'x where Ax = b holds, with\n\nQ =\n   2   0   0\n   0   4   1\n   0   1   3\n\n"
         "c = ( -2, -8, 1 )\n\nA =\n   1   1   1\n   0   1  -1\n\nb = ( 3, 1 )\n\nWhat are the minimiser and the "
         "multipliers?",
         "SOLVED", "equality_constrained_qp",
         R"({"Q":[[2.0,0.0,0.0],[0.0,4.0,1.0],[0.0,1.0,3.0]],"c":[-2,-8,1],"A":[[1.0,1.0,1.0],[0.0,1.0,-1.0]],"b":[3,1]})"},
    Case{"Subject: bakery van - four shops\n\nCosts (EUR) per van and shop, one shop per van and one van per shop:\n\n"
         "Van\tMill St\tHigh St\tDock Rd\tPark Ln\nA\t12\t15\t9\t14\nB\t11\t8\t13\t10\nC\t14\t12\t10\t9\nD\t9\t13\t12\t11\n\n"
         "Which van should serve which shop so the total cost is lowest?",
         "SOLVED", "assignment_min_cost", R"({"C":[[12.0,15.0,9.0,14.0],[11.0,8.0,13.0,10.0],[14.0,12.0,10.0,9.0],[9.0,13.0,12.0,11.0]]})"},
    Case{"Each sensor site covers the zones marked 1 (cost in k$):\n\nSite\tZ1\tZ2\tZ3\tZ4\tCost\nP\t1\t1\t0\t0\t5\n"
         "Q\t0\t1\t1\t0\t4\nR\t0\t0\t1\t1\t6\nS\t1\t0\t0\t1\t3\n\nEach zone needs one site or more watching it. Which "
         "sites do that for the least money?",
         "SOLVED", "set_cover",
         R"({"sets":[[1.0,1.0,0.0,0.0],[0.0,1.0,1.0,0.0],[0.0,0.0,1.0,1.0],[1.0,0.0,0.0,1.0]],"costs":[5.0,4.0,6.0,3.0]})"},
    Case{"A ferry runs one-way hops between Pier, Fort, Isle and Bay. Each hop has a net cost in euros, some negative "
         "because of paid cargo: Pier to Fort 5, Pier to Isle 8, Fort to Isle -3, Fort to Bay 9, Isle to Bay 4. What is "
         "the cheapest way from Pier to Bay, and what does it cost?",
         "SOLVED", "bellman_ford_shortest_path",
         R"({"edges":"Pier-Fort 5, Pier-Isle 8, Fort-Isle -3, Fort-Bay 9, Isle-Bay 4","source":"Pier","target":"Bay"})"},
    Case{"Hello,\n\nthe tank level (cm) over the morning is modelled as\n\nh(t) = t^3 - 9t^2 + 24t + 10,   t in hours, "
         "0 <= t <= 5\n\nPlease give the top and bottom level over those hours and the times they are reached.",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[1.0,-9.0,24.0,10.0],"lo":0.0,"hi":5.0})"},
    // A year before what it names is a name; a count of units is a value.
    Case{"Notes from the 2025 survey: yearly demand 1200 drums, ordering cost 50, holding cost 3 per drum per year. EOQ?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    Case{"Stock plan 2026 - north depot\n\nYearly demand 1200 drums, ordering cost 50, holding cost 3 per drum per "
         "year. EOQ?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    Case{"Our yearly need:\n2030 units\nOrdering cost 50, holding 3 a unit each year. EOQ?",
         "SOLVED", "eoq", R"({"D":2030.0,"S":50.0,"H":3.0})"},
    Case{"We sell the 2020 units a year; ordering costs 50 and holding 3 per unit per year. EOQ?",
         "SOLVED", "eoq", R"({"D":2020.0,"S":50.0,"H":3.0})"},
    // A day of a date after "after" orders no activities and ends no
    // clause; a row of what was ordered is each destination's demand; the
    // way the capability's name goes, asked, is no doubt.
    Case{"Each tree costs $15 and sells for $40. Leftovers after 26 Dec are worth $2 each. Demand is normal, mean 300, "
         "standard deviation 50. What order size is best?",
         "SOLVED", "newsvendor_normal", R"({"p":40.0,"c":15.0,"mu":300.0,"sigma":50.0,"s":2.0})"},
    Case{"Hi Ben,\n\nbread shipping for Monday, cost per crate (EUR):\n\n\tNorth\tSouth\tEast\tStock\nBakery A\t1.20\t2.10\t"
         "1.70\t60\nBakery B\t1.90\t1.10\t1.40\t50\nOrdered\t30\t40\t25\t\n\nHow should the crates go so shipping "
         "costs least?\n\nThanks, Ida",
         "SOLVED", "transportation_problem",
         R"({"supply":[60.0,50.0],"demand":[30.0,40.0,25.0],"cost":[[1.2,2.1,1.7],[1.9,1.1,1.4]]})"},
    // What a price is charged for, and parts per unit, name the price and
    // the cost per unit; the thing counted, asked ("how many tune-ups"), is
    // no other quantity.
    Case{"Hi Kai, fixed costs for the bike shop are \u20ac 2 800 a month. A tune-up is charged at 60 \u20ac and the parts "
         "come to about 22,50 \u20ac per tune-up. How many tune-ups a month to break even? Cheers",
         "SOLVED", "break_even_point", R"({"F_":2800.0,"p":60.0,"v":22.5})"},
    // Outcomes each told with its chance.
    Case{"A kiosk buys papers at 1 and sells them at 3. Daily demand is 40 with probability 0.3, 50 with probability "
         "0.5 and 60 with probability 0.2. How many papers should it stock?",
         "SOLVED", "newsvendor_discrete", R"({"p":3.0,"c":1.0,"demands":[40.0,50.0,60.0],"probs":[0.3,0.5,0.2]})"},
    // A line ending in a colon over a formula names it; a thing numbered in
    // a title of parts set apart by a dash is a name.
    Case{"Shift note - oven 4\nBaking cost per tray vs. oven setting (x):\n   k(x) = 2x^2 - 24x + 90\nWhich setting gives "
         "the least baking cost per tray, and what is that cost?",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-24.0,"c":90.0,"goal":"minimum"})"},
    Case{"Cutting cell 2 - open jobs\n\nJob;Time (h);Due (h)\nJ1;4;9\nJ2;2;5\nJ3;6;14\nJ4;3;11\n\nIn which order should "
         "we run them to hold the largest lateness down?",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,6.0,3.0],"d":[9.0,5.0,14.0,11.0]})"}),
    kName);
// A price list of one tier a line, its sizes before its price, as mail and
// spreadsheets set it: read whole, or not at all where a line carries more.
// A direction asked that a result of the capability goes ("keeps the cost
// lowest" of a minimum total cost) is no doubt.
INSTANTIATE_TEST_SUITE_P(PriceListsOneTierALine, NeverWrong, testing::Values(
    Case{"Hi Lena,\n\nthe sailcloth mill quoted by the metre:\n\n  0 - 199 m ....... 9,80 EUR/m\n  200 - 599 m ..... "
         "9,20 EUR/m\n  600 m and more .. 8,75 EUR/m\n\nWe use 4 800 m a year, each order costs 65 EUR to place and "
         "holding runs at 20 % of the price a year. Which order size keeps the yearly cost lowest?\n\nCheers, Ben",
         "SOLVED", "eoq_quantity_discount",
         R"({"D":4800.0,"S":65.0,"i_rate":0.2,"breaks":[0.0,200.0,600.0],"prices":[9.8,9.2,8.75]})"},
    Case{"Hi Lena,\n\nthe sailcloth mill quoted by the metre:\n\n  0 - 199 m ....... 9,80 EUR/m\n  200 - 599 m ..... "
         "9,20 EUR/m\n  600 m + ......... 8,75 EUR/m\n\nWe use 4 800 m a year, each order costs 65 EUR to place and "
         "holding runs at 20 % of the price a year. Which order size keeps the yearly cost lowest?\n\nCheers, Ben",
         "SOLVED", "eoq_quantity_discount",
         R"({"D":4800.0,"S":65.0,"i_rate":0.2,"breaks":[0.0,200.0,600.0],"prices":[9.8,9.2,8.75]})"},
    Case{"Hi Lena,\n\nthe sailcloth mill quoted by the metre:\n\n  0 - 199 m ....... 9,80 EUR/m\n  200 - 599 m ..... "
         "9,20 EUR/m (until May)\n  600 m and more .. 8,75 EUR/m\n\nWe use 4 800 m a year, each order costs 65 EUR to "
         "place and holding runs at 20 % of the price a year. Which order size keeps the yearly cost lowest?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":4800.0,"S":65.0,"i_rate":0.2})", "it needs: breaks"},
    Case{"Cleaning pads, new supplier terms:\n- 1-249 boxes: $12.00 a box\n- 250-999 boxes: $11.40 a box\n- 1,000+ "
         "boxes: $10.90 a box\nWe need 3,000 boxes a year, an order costs $40 and holding is 25% of the box price a "
         "year. What order size do you suggest?",
         "SOLVED", "eoq_quantity_discount",
         R"({"D":3000.0,"S":40.0,"i_rate":0.25,"breaks":[1.0,250.0,1000.0],"prices":[12.0,11.4,10.9]})"},
    Case{"A florist uses 2 000 vases a year; an order costs 30 dollars, holding is 25% of the price a year, and vases "
         "cost 3 dollars each below 500 and 2.80 dollars each from 500 on. Which order size keeps the yearly cost lowest?",
         "SOLVED", "eoq_quantity_discount", R"({"D":2000.0,"S":30.0,"i_rate":0.25,"breaks":[0.0,500.0],"prices":[3.0,2.8]})"},
    Case{"A florist uses 2 000 vases a year; an order costs 30 dollars, holding is 25% of the price a year, and vases "
         "cost 3 dollars each below 500 and 2.80 dollars each from 500 on. Which order size keeps the yearly cost "
         "highest?",
         "NEEDS_INPUT", "eoq_quantity_discount", R"({"D":2000.0,"S":30.0,"i_rate":0.25,"breaks":[0.0,500.0],"prices":[3.0,2.8]})",
         "'highest'"}),
    kName);
// A result given only with an optional input, asked where that input is
// not read (a count joined by a hyphen is a description), is held for it,
// never answered without it.
INSTANTIATE_TEST_SUITE_P(ResultsThatNeedAnOptionalInput, NeverWrong, testing::Values(
    Case{"Ferry fares: full fare \u20ac 180, discount fare \u20ac 65. Full-fare demand is normal, mean 48, standard "
         "deviation 14. What protection level should the full fare get, and what booking limit is left for the discount "
         "fare on a 120-place ferry?",
         "NEEDS_INPUT", "littlewood_protection", R"({"p1":180.0,"p2":65.0,"mu":48.0,"sigma":14.0})", "it needs: capacity"},
    Case{"Ferry fares: full fare \u20ac 180, discount fare \u20ac 65. Full-fare demand is normal, mean 48, standard "
         "deviation 14. What protection level should the full fare get, and what booking limit is left for the discount "
         "fare with a capacity of 120 places?",
         "SOLVED", "littlewood_protection", R"({"p1":180.0,"p2":65.0,"mu":48.0,"sigma":14.0,"capacity":120.0})"}),
    kName);
// A note in brackets is a clause of its own: a negation there with no
// value ("(not exponential)") turns none, and a line's label reaches over
// it to the value after ("random (Poisson), 20 per hour"); a value denied
// in one ("(not 100 s)") still holds the reading back.
INSTANTIATE_TEST_SUITE_P(NotesInBrackets, NeverWrong, testing::Values(
    Case{"Ticket machine at the depot - notes\nArrivals: random (Poisson), 20 per hour\nService time: mean 120 s, "
         "standard deviation 50 s (not exponential)\nOne machine.\nWhat is the mean wait in the queue?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.005555555555555556,"ES":120.0,"sd":50.0})"},
    Case{"Ticket machine at the depot - notes\nArrivals: random (Poisson), 20 per hour\nService time: mean 120 s (not "
         "100 s), standard deviation 50 s\nOne machine.\nWhat is the mean wait in the queue?",
         "NEEDS_INPUT", "mg1_pollaczek_khinchine", R"({"lam":0.005555555555555556,"ES":120.0,"sd":50.0})", "'not'"}),
    kName);
// Lines that each give a name and the names it may be paired with are the
// pairs; words that match the two kinds one to one choose a matching over a
// cover of the same pairs, unless the question names the cover. A task set
// under the data is no sign-off.
INSTANTIATE_TEST_SUITE_P(PairsOneToOne, NeverWrong, testing::Values(
    Case{"Hi Rosa,\n\nlifeguards and the pools each is certified for:\n\n- Ines: Lido, Kiddie\n- Jonas: "
         "Lido\n- Karim: Diving, Kiddie\n- Lea: Wave, Lido\n- Milo: Diving\n\nEvery lifeguard takes at most "
         "one pool and every pool needs one lifeguard. How many pools can we cover on Sunday, and who goes "
         "where?\n\nCheers, Tom",
         "SOLVED", "bipartite_matching",
         R"({"edges":"Ines-Lido, Ines-Kiddie, Jonas-Lido, Karim-Diving, Karim-Kiddie, Lea-Wave, Lea-Lido, Milo-Diving"})"},
    Case{"Hi Rosa,\n\nlifeguards and the pools each is certified for:\n\n- Ines: Lido, Kiddie\n- Jonas: "
         "Lido\n- Karim: Diving, Kiddie\n- Lea: Wave, Lido\n- Milo: Diving\n\nEvery lifeguard takes at most "
         "one pool and every pool needs one lifeguard. Find a minimum vertex cover of these "
         "pairings.\n\nCheers, Tom",
         "SOLVED", "minimum_vertex_cover",
         R"({"edges":"Ines-Lido, Ines-Kiddie, Jonas-Lido, Karim-Diving, Karim-Kiddie, Lea-Wave, Lea-Lido, Milo-Diving"})"},
    Case{"Hi Rosa,\n\nlifeguards and the pools each is certified for:\n\n- Ines: Lido, Kiddie\n- Jonas: "
         "Lido\n- Karim: Diving, Kiddie\n- Lea: Wave, Lido\n- Milo: Diving\n\nFind a minimum vertex cover of "
         "these pairings.\n\nCheers, Tom",
         "SOLVED", "minimum_vertex_cover",
         R"({"edges":"Ines-Lido, Ines-Kiddie, Jonas-Lido, Karim-Diving, Karim-Kiddie, Lea-Wave, Lea-Lido, Milo-Diving"})"},
    // "one X per Y" and "one Y for each X" match them one to one too: no
    // cover, whose largest independent set a "max number" would ask.
    Case{"[10:02] Uma: which tutor can take which lab?\n[10:02] Uma: Noor -> L1, L3\n[10:03] Uma: Ravi -> L2\n"
         "[10:03] Uma: Sol -> L1, L2, L4\n[10:04] Uma: Yan -> L3\n[10:04] Uma: one lab per tutor, one tutor per lab. "
         "max number of labs covered?",
         "SOLVED", "bipartite_matching", R"({"edges":"Noor-L1, Noor-L3, Ravi-L2, Sol-L1, Sol-L2, Sol-L4, Yan-L3"})"},
    Case{"Four drivers, four routes. Ada can drive North or East, Bo only East, Cy East or South, Di South or West. "
         "How many routes get a driver, one route for each driver and one driver for each route?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ada-North, Ada-East, Bo-East, Cy-East, Cy-South, Di-South, Di-West"})"},
    // Pairs of names with no weight make a capability of such pairs a
    // reading, whatever other words lead.
    Case{"Hi Lu,\n\nfor the fun run we must post marshals at as few junctions as possible, and every path has "
         "to be watched from a junction at either end. "
         "Paths:\nGate-Pond\nGate-Mill\nPond-Mill\nMill-Barn\nBarn-Oak\n\nWhich junctions get a "
         "marshal?\n\nBest, Ed",
         "SOLVED", "minimum_vertex_cover", R"({"edges":"Gate-Pond, Gate-Mill, Pond-Mill, Mill-Barn, Barn-Oak"})"},
    // "boat 1 to boat 4" numbers the things, no values.
    Case{"We have 4 picker and 4 boat in the yard. Minutes for each picker to clean each boat, boat 1 to boat 4:\npicker 1: 12, 9, 14, 7\npicker 2: 10, 13, 8, 9\npicker 3: 11, 10, 12, 6\npicker 4: 8, 12, 9, 10\nOne picker take one boat. Which plan give least total minutes?",
         "SOLVED", "assignment_min_cost", R"({"C":[[12.0,9.0,14.0,7.0],[10.0,13.0,8.0,9.0],[11.0,10.0,12.0,6.0],[8.0,12.0,9.0,10.0]]})"},
    // "any two of" the things is a pair of them, no count.
    Case{"I need a table of travel times between any two of the four depots. Roads run both ways: Hale-Irby 6, Irby-Jarrow 4, Hale-Jarrow 11, Jarrow-Kirk 3.",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"Hale-Irby 6, Irby-Jarrow 4, Hale-Jarrow 11, Jarrow-Kirk 3","directed":false})"},
    // Weighed pairs bring a capability whose own phrases are said ("from
    // each wing to each other"), not one that only their shape fits.
    Case{"Porter times between the hospital wings, the lifts run one way only (minutes):\nRadiology → Pharmacy\t5\n"
         "Pharmacy → Theatre\t8\nTheatre → Wards\t2\nWards → Radiology\t6\nPharmacy → Wards\t7\nWe "
         "need the quickest time from each wing to each other wing.",
         "SOLVED", "all_pairs_shortest_paths",
         R"({"edges":"Radiology-Pharmacy 5, Pharmacy-Theatre 8, Theatre-Wards 2, Wards-Radiology 6, Pharmacy-Wards 7","directed":true})"},
    Case{"Two-way trails on the farm: Barn-Silo 5, Silo-Creek 2, Barn-Creek 8, Creek-Orchard 4. What is the quickest "
         "way to the Orchard?",
         "AMBIGUOUS", "shortest_path", R"({"edges":"Barn-Silo 5, Silo-Creek 2, Barn-Creek 8, Creek-Orchard 4","directed":false})"}),
    kName);
// A chat's place in brackets over it is no list; a speaker who opens every
// line is dropped; a thing compared may be named by what it is of ("ease of
// use").
INSTANTIATE_TEST_SUITE_P(ChatLinesAndLongerNames, NeverWrong, testing::Values(
    Case{"[Shop chat, stock room]\nMia: ok the jam jars again\nMia: we sell 40 a week, an order costs 25 and holding a "
         "jar costs 0.5 a week\nMia: what is the EOQ?",
         "SOLVED", "eoq", R"({"D":40.0,"S":25.0,"H":0.5})"},
    Case{"Laptops for the lab, our criteria compared pairwise:\n- Speed vs Battery: 3\n- Speed vs Ease of use: 2\n- "
         "Battery vs Ease of use: 1/2\nGive me the weights from the principal eigenvector.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,2.0,0.5]})"},
    // ... or by two words before the mark that gives the judgment; cases of
    // a game listed against names of two words are no judgments.
    Case{"Garden project, criteria compared pairwise:\n  Safety      vs Play appeal : 3\n  Safety      vs Upkeep      : "
         "5\n  Play appeal vs Upkeep      : 2\nPriority vector by the principal eigenvector, please.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"Two cafes fight for the lunch crowd. I have 2 plans (price cut, free refill), the rival has 3 plans (price "
         "cut, late hours, loyalty card). My gain: price cut vs price cut 1, vs late hours -2, vs loyalty card 3; free "
         "refill vs price cut -1, vs late hours 2, vs loyalty card 0. What is the value, and how should I mix my plans?",
         "SOLVED", "zero_sum_game", R"({"A":[[1.0,-2.0,3.0],[-1.0,2.0,0.0]]})"}),
    kName);
// A demand and a holding cost counted over different periods share one:
// the time a cost is counted for may stand before it ("keeping a sack for
// a year costs 3"), and the period of an amount a few words after it ("180
// sacks of dry puppy food a month"). A lexicon phrase of use ("goes
// through") names a demand; a total of the result's own terms asks for it.
INSTANTIATE_TEST_SUITE_P(PeriodsOfRatesAndCosts, NeverWrong, testing::Values(
    Case{"We use 250 crates a month. Ordering costs 30, and holding a crate for a year costs 1.80. What is the EOQ?",
         "SOLVED", "eoq", R"({"D":3000.0,"S":30.0,"H":1.8})"},
    Case{"Our kennel goes through 180 sacks of dry puppy food a month. Each delivery costs 40, and keeping one sack in "
         "the shed for a year costs 3.00. How many sacks per order keep our total ordering and holding cost lowest?",
         "SOLVED", "eoq", R"({"D":2160.0,"S":40.0,"H":3.0})"},
    Case{"The clinic uses about 900 boxes of gloves a year. An order costs 25 and holding a box for one year costs "
         "1.50. What is the EOQ?",
         "SOLVED", "eoq", R"({"D":900.0,"S":25.0,"H":1.5})"}),
    kName);
// Values in hours and minutes as many each as written are brought to the
// unit most are in once the times said as rates are counted too ("90 per
// hour", a call of "2 minutes", a wait of "0.25 minutes": minutes); two
// rates alone, one in each, stay held.
INSTANTIATE_TEST_SUITE_P(UnitsOfTimesSaidAsRates, NeverWrong, testing::Values(
    Case{"Calls come in at 90 per hour; a call takes 2 minutes on average. How many agents so that the mean wait is at most 0.25 minutes?",
         "SOLVED", "mmc_staffing", R"({"lam":1.5,"mu":0.5,"target":0.25,"criterion":"mean_wait"})"},
    Case{"Calls come in at 90 per hour and an agent clears 30 per hour. How many agents so that the mean wait is at most 0.25 minutes?",
         "SOLVED", "mmc_staffing", R"({"lam":90.0,"mu":30.0,"target":0.004166666666666667,"criterion":"mean_wait"})"}),
    kName);

// Lengths in two units are brought to the unit the question asks in, or
// the question is held; never combined as written.
INSTANTIATE_TEST_SUITE_P(LengthsInTwoUnits, NeverWrong, testing::Values(
    Case{"A tray is folded from card 0.6 m long and 45 cm wide, with a square snipped out of each corner. Which square size, in cm, gives the largest volume?",
         "SOLVED", "open_box_max_volume", R"({"L":60.0,"W":45.0})"},
    Case{"A tray is folded from card 0.6 m long and 45 cm wide, with a square snipped out of each corner. Which square size gives the largest volume?",
         "NEEDS_INPUT", "open_box_max_volume", R"({})", "different units (m, cm)"}),
    kName);

// A spread is read only where a word says it is one; the time something
// takes is its mean.
INSTANTIATE_TEST_SUITE_P(SpreadsSaidAsSuch, NeverWrong, testing::Values(
    Case{"Trucks arrive 1.5 per minute at a weighbridge; weighing a truck takes 2 minutes; mean 0.25 minutes. M/G/1 queue, Lq?",
         "NEEDS_INPUT", "mg1_pollaczek_khinchine", R"({"lam":1.5,"ES":0.25})", "no word of the question says"},
    Case{"Trucks arrive 1.5 per minute; service time 0.5 min on average, give or take 0.2 min. M/G/1: Lq?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":1.5,"ES":0.5,"sd":0.2})"}),
    kName);

// Rates per day and per hour, or per working day and per year, convert by
// the ratio the question states ("open 10 hours a day", "250 working days
// a year", through both); with none, or two for one pair of units, they do
// not.
INSTANTIATE_TEST_SUITE_P(StatedRatiosOfTimeUnits, NeverWrong, testing::Values(
    Case{"Patients arrive 120 per day and one nurse serves 15 per hour; the clinic is open 10 hours a day. What is Lq in this M/M/1 queue?",
         "SOLVED", "mm1_queue", R"({"lam":120.0,"mu":150.0})"},
    Case{"Our mill makes 180 sacks per working day. Annual demand is 27 000 sacks, a setup costs 300 per run and holding a sack costs 0.8 per year. EPQ?",
         "NEEDS_INPUT", "epq_production_lot", R"({"S":300.0})", "different time units"},
    Case{"Our mill makes 180 sacks per working day and works 250 working days a year. Annual demand is 27 000 sacks, a setup costs 300 per run and holding a sack costs 0.8 per year. EPQ?",
         "SOLVED", "epq_production_lot", R"({"D":27000.0,"P":45000.0,"S":300.0,"H":0.8})"},
    Case{"The plant is open 8 hours a day and 250 days a year, and the press makes 30 panels an hour. We sell 40 000 panels a year; each setup costs 500 and holding a panel costs 1.2 per year. EPQ?",
         "SOLVED", "epq_production_lot", R"({"D":40000.0,"P":60000.0,"S":500.0,"H":1.2})"},
    Case{"Our mill makes 180 sacks per working day, 250 working days a year in the north hall and 240 working days a year in the south hall. Annual demand is 27 000 sacks, a setup costs 300 per run and holding a sack costs 0.8 per year. EPQ?",
         "NEEDS_INPUT", "epq_production_lot", R"({"S":300.0})", "different time units"}),
    kName);

// Counts of like machines by their words ("4 same presses", "three
// identical looms"); "on one press", "in one oven" say where a job goes, no count; a
// count of things each of which, in a state, fails is the source.
INSTANTIATE_TEST_SUITE_P(CountsOfLikeMachines, NeverWrong, testing::Values(
    Case{"Our print shop has 4 same presses and six jobs of 30, 45, 20, 50, 35 and 40 minutes; each job runs on one press. How should the jobs be split so that all finish soonest?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[30.0,45.0,20.0,50.0,35.0,40.0],"m":4})"},
    Case{"The lab has two identical kilns and six pots needing 7, 4, 6, 3, 5 and 1 hours. A pot stays in one kiln until "
         "it is fired. How soon can all pots be done?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[7.0,4.0,6.0,3.0,5.0,1.0],"m":2})"},
    Case{"The depot keeps 6 forklifts in service. Each loaded forklift fails 0.1 times per day on average, and the fitter fixes 0.6 forklifts per day. Assuming exponential times, how many forklifts are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.1,"mu":0.6})"}),
    kName);

// A count over a span of its own ("2 per loom every 60 hours") is no rate
// as written; a unit in brackets ending a line's label is its value's
// ("Service time (min): 6" is no rate of 6 an hour); under a column of
// amounts at most, "(min)" in a row's label is its unit, no lower bound.
INSTANTIATE_TEST_SUITE_P(CountsOverSpansAndUnitsInRows, NeverWrong, testing::Values(
    Case{"The weaving hall has 8 machines. Breakdowns: 2 per machine every 60 hours. One mechanic repairs a machine in 4 hours on average. How many machines stand idle on average?",
         "NEEDS_INPUT", "machine_repair_queue", R"({"N":8,"mu":0.25,"c":1})", "a count over a span of time"},
    Case{"Kiosk orders arrive 3 every 10 minutes and one cook serves 24 an hour. Mean wait in the queue?",
         "NEEDS_INPUT", "mm1_queue", R"({"mu":24.0})", "a count over a span of time"},
    Case{"Arrivals per hour: 8\nService time (min): 6\nOne clerk. Mean wait in the queue?",
         "NEEDS_INPUT", "mmc_queue", R"({"lam":8.0,"c":1})", "writes its value as a time"},
    Case{"Item | Stools | Benches | Available\nPine (m) | 3 | 8 | 900\nSanding (min) | 10 | 25 | 2400\nProfit (EUR) | 14 | 40 |\nMaximise profit.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[14.0,40.0],"A":[[3.0,8.0],[10.0,25.0]],"b":[900.0,2400.0]})"}),
    kName);

// The traffic a loss system is offered is one rate times one mean span,
// in one unit ("36 calls an hour", "lasts 5 minutes"); with two rates,
// which one is meant is not clear.
INSTANTIATE_TEST_SUITE_P(TrafficOfRateAndTime, NeverWrong, testing::Values(
    Case{"Erlang B: calls come at 3 per minute and last 4 minutes, with 14 lines.",
         "SOLVED", "erlang_b", R"({"A":12.0,"c":14})"},
    Case{"A hotline gets 36 calls an hour and each call lasts 5 minutes on average. With 4 lines and no waiting (callers hear a busy tone), what share of calls is lost?",
         "SOLVED", "erlang_b", R"({"A":3.0,"c":4})"},
    Case{"In the busy hour a taxi office takes 50 calls; a call lasts 6 minutes on average. It has 7 lines, and a caller who meets only busy lines gives up. Blocking probability?",
         "SOLVED", "erlang_b", R"({"A":5.0,"c":7})"},
    Case{"Calls come 36 an hour on weekdays and 20 an hour at weekends, each lasting 5 minutes; there are 4 lines and a caller who finds them busy is lost. Blocking probability?",
         "NEEDS_INPUT", "erlang_b", R"({"c":4})", "it needs: A"}),
    kName);

// Words after a value that name its input over any result ("a 97% cycle
// service level") place it though the asked result's words stand before
// it; the time a shipment takes after it is placed is the lead time.
INSTANTIATE_TEST_SUITE_P(ValuesNamedAfterThem, NeverWrong, testing::Values(
    Case{"Daily demand averages 40 with a standard deviation of 9; we review stock every 7 days and the lead time is 3 days. Which order-up-to level gives a 97% cycle service level?",
         "SOLVED", "order_up_to_level", R"({"d":40.0,"sigma":9.0,"R":7.0,"L":3.0,"SL":0.97})"},
    Case{"Daily demand averages 60 batteries with a standard deviation of 12. Each shipment arrives 6 days after it is placed. What reorder point gives a 95% service level?",
         "SOLVED", "reorder_point", R"({"d":60.0,"L":6.0,"sigma":12.0,"SL":0.95})"}),
    kName);

// Values each written with the same unit are one list.
INSTANTIATE_TEST_SUITE_P(ListsWithTheirUnits, NeverWrong, testing::Values(
    Case{"The kiln has four firings waiting: 4 h, 2 h, 6 h and 3 h. In which order should they run to make the mean "
         "flow time smallest?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[4.0,2.0,6.0,3.0]})"},
    Case{"Two identical kilns; firings of 7 h, 5 h, 4 h, 3 h and 2 h. What is the minimum makespan?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[7.0,5.0,4.0,3.0,2.0],"m":2})"},
    // ... as are lines that each name a thing by its code and give it one.
    Case{"Kiln loads waiting this morning (hours):\n\nLoad #7 - vases - 4,5 h\nLoad #8 - tiles - 2 h\nLoad #9 - bowls "
         "- 6 h\nLoad #10 - cups - 1,5 h\n\nOne kiln. In which order should we fire them so the mean flow time is "
         "smallest?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[4.5,2.0,6.0,1.5]})"},
    // A column of pick-up times is the jobs' due times.
    Case{"One tailor, all jobs in now:\n\nGarment      hrs   pick-up\nSuit         4      6\nDress        2      3\n"
         "Trousers     1      5\nCoat         3      9\n\nWhich jobs can run late if we want the fewest late jobs?",
         "SOLVED", "moore_hodgson_tardy_jobs", R"({"p":[4.0,2.0,1.0,3.0],"d":[6.0,3.0,5.0,9.0]})"}),
    kName);
// Values named by the words around them: a short form with its dot ("std.
// dev."); a share of cycles without a stockout, the service level; what
// unsold things fetch, their salvage; the time things come after they are
// ordered, the lead time; "long" and "wide" after a value, a length and a
// width. A need of a time ("Supplier needs 4 days") orders no activities;
// names on both sides of "needs" still do.
INSTANTIATE_TEST_SUITE_P(ValuesNamedByTheirWords, NeverWrong, testing::Values(
    Case{"hi Pia,\n\nrope spools at the chandlery:\nuse per day: 12 spools on average, std. dev. 4\nlead time from the "
         "mill: 9 days\nwe want 97% of cycles without a stockout\n\nwhen should we reorder?\n\nthanks, Olu",
         "SOLVED", "reorder_point", R"({"d":12.0,"L":9.0,"sigma":4.0,"SL":0.97})"},
    Case{"I buy tulips at 1.20 a bunch and sell them at 3. Bunches not sold by closing go to the care home for 0.40 "
         "each. Daily demand is uniform between 60 and 140 bunches. How many bunches should I buy?",
         "SOLVED", "newsvendor_uniform", R"({"p":3.0,"c":1.2,"lo":60.0,"hi":140.0,"s":0.4})"},
    Case{"The workshop checks its spare belts every 3 weeks. It uses 14 belts a week on average with a weekly "
         "standard deviation of 4, and new belts come 2 weeks after we order them. For a 95% cycle service "
         "level, which order-up-to level is needed?",
         "SOLVED", "order_up_to_level", R"({"d":14.0,"sigma":4.0,"R":3.0,"L":2.0,"SL":0.95})"},
    Case{"A tray without a lid is folded from a tin sheet 40 cm long and 25 cm wide, after equal squares are cut from "
         "its corners. What square gives the largest volume?",
         "SOLVED", "open_box_max_volume", R"({"L":40.0,"W":25.0})"},
    Case{"Our print shop uses 25 reams of paper a day on average, standard deviation 6 reams. Supplier needs 4 days "
         "for delivery. We aim for a 95 % service level. What reorder point?",
         "SOLVED", "reorder_point", R"({"d":25.0,"L":4.0,"sigma":6.0,"SL":0.95})"},
    Case{"Jobs: A takes 3 days, B takes 2 days, C takes 4 days; C needs A and B. What is the shortest project time?",
         "SOLVED", "critical_path_method", R"({"durations":[3.0,2.0,4.0],"precedences":"A-C, B-C"})"}),
    kName);
// Values no reading may place: an order asked to get all jobs "finished"
// soonest asks the makespan, which the mean-flow rule does not give; the
// whole of "one cycle out of 25" is no service level; "maximum 5 sack" bounds
// an amount and chooses no way to go; a column headed by what another
// capability takes ("Due") is not the one list left, so no rival reads the
// due dates as weights.
INSTANTIATE_TEST_SUITE_P(WrongValuesHeldBack, NeverWrong, testing::Values(
    Case{"Six gears pass hobbing, then grinding, each machine taking them in one order. Hobbing takes 5, 3, 6, 2, 4 and 7 hours. Which order gets them all finished soonest?",
         "NEEDS_INPUT", "parallel_machine_makespan", R"({"p":[5.0,3.0,6.0,2.0,4.0,7.0]})"},
    // A count of things is no span of time ("a standard deviation of 2 trays").
    Case{"A single loader serves trays arriving at random, 8 per hour; service takes 6 minutes on average, standard deviation 2 trays. Mean M/G/1 queueing delay?",
         "NEEDS_INPUT", "mg1_pollaczek_khinchine", R"({"ES":0.1})", "writes its value as a count of things"},
    // Finishing soonest, said of no one thing, is finishing all of them.
    Case{"Five vases are glazed and then fired, in the same order at both stations. Glazing times: 3, 6, 2, 5, 4 hours. Which order should we take them in to finish soonest?",
         "NEEDS_INPUT", "johnson_two_machine", R"({"a":[3.0,6.0,2.0,5.0,4.0]})"},
    Case{"Five vases are glazed and then fired, same sequence at both stations. Glazing times: 3, 6, 2, 5, 4 hours. What sequence lets us finish earliest?",
         "NEEDS_INPUT", "critical_path_method", R"({"durations":[3.0,6.0,2.0,5.0,4.0]})"},
    Case{"Our kiosk sells 30 bottles of water a day on average, standard deviation 8. Delivery comes three days after ordering. We accept running out in at most one order cycle out of 25. At what stock should we reorder?",
         "NEEDS_INPUT", "reorder_point", R"({"d":30.0,"L":3.0,"sigma":8.0})"},
    Case{"Bakery need at least 8 sack of flour each week. Mill East can deliver maximum 5 sack, price 22 per sack; mill West maximum 6 sack, price 25 per sack. Please find with the graphical method the cheapest plan.",
         "NEEDS_INPUT", "lp_two_variable_graphical", R"({"sense":"minimize"})"},
    // Money is no demand, whatever period it is per; "backlog" is a
    // backorder, and "1.800 tins" counts tins in thousands.
    Case{"Hi Tom,\nfor the varnish tins:\n- placing an order: € 90\n- keeping a tin a year: € 4\n- a tin a customer "
         "waits for: € 15 per tin per year\nTins per order? And what backlog do we plan?",
         "NEEDS_INPUT", "eoq_planned_shortages", R"({"S":90.0,"H":4.0,"B":15.0})"},
    Case{"Hi Tom,\nfor the varnish tins:\n- yearly need: 1.800 tins\n- placing an order: € 90\n- keeping a tin a year: "
         "€ 4\n- a tin a customer waits for: € 15 per tin per year\nTins per order? And what "
         "backlog do we plan?",
         "SOLVED", "eoq_planned_shortages", R"({"D":1800.0,"S":90.0,"H":4.0,"B":15.0})"},
    Case{"Repair jobs for the lathe, hours:\n\nJob\tLathe time\tDue (hours from now)\nShaft\t4\t6\nFlange\t2\t3\nBushing\t3\t12\nSpindle\t1\t5\n\nIn what order should they go so the biggest delay stays small?",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,3.0,1.0],"d":[6.0,3.0,12.0,5.0]})"}),
    kName);
// clang-format on

}  // namespace
}  // namespace tarnek
