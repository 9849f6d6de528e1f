// Values as people write them, read through the built-in model: size words
// and suffixes, digits grouped by thousands, counts in words, rates in
// different time units, currency and units beside numbers, costs named by
// verb forms, Greek letters, direction words, matrices in rows. Each table
// holds questions that are answered with exactly the values they state, and
// questions that must still be refused (the reading that would give another
// value is held back).
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "json/json.h"

namespace tarnek {
namespace {

struct Case {
  const char* question;
  const char* outcome;
  const char* capability;  // empty: a refusal whatever capability it names
  const char* read;        // SOLVED: the inputs read, as JSON; otherwise a text of the refusal's message
};

class WrittenValue : public testing::TestWithParam<Case> {};

TEST_P(WrittenValue, IsReadAsWrittenOrRefused) {
  const Case& c = GetParam();
  const JsonValue r = answer_question(c.question);
  ASSERT_EQ(r.find("outcome")->as_string(), c.outcome) << c.question << "\n" << write_json(r);
  if (*c.capability != '\0') {
    ASSERT_TRUE(r.find("capability")->is_string()) << write_json(r);
    EXPECT_EQ(r.find("capability")->as_string(), c.capability) << c.question;
  }
  if (std::string(c.outcome) == "SOLVED") {
    EXPECT_EQ(write_json(*r.find("inputs")), c.read) << c.question;
  } else {
    EXPECT_NE(r.find("message")->as_string().find(c.read), std::string::npos) << c.question << "\n"
                                                                              << r.find("message")->as_string();
  }
}

const auto kName = [](const auto& info) { return "Case" + std::to_string(info.index); };

// clang-format off
// A table of things that earn or cost, each using resources, with how much
// of each there is in a row of bounds or in a sentence, is a linear
// program; fractions allowed, or whole numbers denied, say it is not an
// integer one. A bound on an average bounds no column's total.
INSTANTIATE_TEST_SUITE_P(ProgramTables, WrittenValue, testing::Values(
    // Things in columns, a row of prices and rows of what each gives, each
    // bounded in a sentence; a row no sentence bounds leaves it unread.
    Case{"Dye blend for the wool:\n\n\tMadder\tWeld\tIndigo\nRed (g per kg)\t30\t2\t1\nBlue (g per kg)\t1\t3\t40\nPrice per kg\t12\t9\t25\n\nThe blend needs at least 60 g of red and at least 50 g of blue. Which blend is cheapest?",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[12.0,9.0,25.0],"A":[[30.0,2.0,1.0],[1.0,3.0,40.0]],"b":[60.0,50.0],"relations":">=, >="})"},
    Case{"Dye blend for the wool:\n\n\tMadder\tWeld\tIndigo\nRed (g per kg)\t30\t2\t1\nBlue (g per kg)\t1\t3\t40\nPrice per kg\t12\t9\t25\n\nThe blend needs at least 60 g of red. Which blend is cheapest?",
         "NEEDS_INPUT", "", "could not be read completely"},
    // Things in rows, a line of stock below: the stock bounds each column;
    // "total" of the objective adds nothing; a unit written after the
    // numbers may be asked in; a count ("two feeds") names no two-variable
    // method.
    Case{"Two feeds, per tonne:\n\nFeed    Oats  Barley  Profit (€/t)\nCalf    0,4   0,6     90\nLamb    0,7   0,3     70\n\nStock: oats 28 t, barley 30 t.\nHow many t of each feed give the largest total profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[90.0,70.0],"A":[[0.4,0.7],[0.6,0.3]],"b":[28.0,30.0]})"},
    Case{"Brews per hl of wort:\n\nBeer     Malt  Hops  Margin (€/hl)\nPale     0,5   0,2   120\nStout    0,8   0,1   150\nLager    0,4   0,3   100\n\nStock: malt 80 hl, hops 30 hl.\nHow many hl of each beer maximise total margin?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[120.0,150.0,100.0],"A":[[0.5,0.8,0.4],[0.2,0.1,0.3]],"b":[80.0,30.0]})"},
    Case{"Hi Jo,\n\nsoap batch plan, pasted from the sheet:\n\nOil;Price EUR/kg;Hardness pts/kg;Lather pts/kg\nOlive;4,10;17;6\nCoconut;2,95;79;67\nShea;6,40;45;8\n\nThe batch needs at least 300 hardness points and at least 150 lather points. Fractions of a kg are fine. Which mix is cheapest?\n\nThanks, Ines",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[4.1,2.95,6.4],"A":[[17.0,79.0,45.0],[6.0,67.0,8.0]],"b":[300.0,150.0],"relations":">=, >="})"},
    Case{"Planner's table (fractions are fine):\n\n| loaf | profit $ | oven min | proofing min | flour kg |\n|---|---|---|---|---|\n| rye | 2.40 | 30 | 45 | 0.5 |\n| spelt | 3.10 | 40 | 30 | 0.6 |\n| seeded | 2.75 | 35 | 50 | 0.4 |\n| available | | 900 | 1200 | 15 |\n\nWhat should we bake for the max profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[2.4,3.1,2.75],"A":[[30.0,40.0,35.0],[45.0,30.0,50.0],[0.5,0.6,0.4]],"b":[900.0,1200.0,15.0]})"},
    Case{"Wax blend for candles; it is ok if the amounts are not whole numbers.\n\nwax;cost;burn_hours;scent_units\nsoy;3,2;9;4\nbeeswax;7,5;12;2\nparaffin;1,9;7;6\n\nWe need at least 500 burn hours and at least 180 scent units. Minimise the cost.",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[3.2,7.5,1.9],"A":[[9.0,12.0,7.0],[4.0,2.0,6.0]],"b":[500.0,180.0],"relations":">=, >="})"},
    Case{"Goat feed blend.\n\nfeed\tcost per kg\tprotein g/kg\nHay\t0.20\t90\nPellets\t0.55\t160\n\nThe daily ration's average protein must be at least 120 g per kg. Which blend is cheapest?",
         "NEEDS_INPUT", "", "could not be placed"},
    // An amount had ("we have 8 binders") or said to be available after its
    // name is one at most; what one thing has is no such amount.
    Case{"Print shop, whole jobs only:\n\nJob\tProfit ($)\tPress hours\tBinders used\nFlyers\t120\t3\t0\nBooklets\t300\t5\t2\n\nThe press runs at most 60 hours this week and we have 8 binders. What mix earns the most?",
         "SOLVED", "integer_program", R"({"sense":"maximize","c":[120.0,300.0],"A":[[3.0,5.0],[0.0,2.0]],"b":[60.0,8.0]})"},
    Case{"Bakery plan, fractions fine:\n\nBread\tMargin €\tFlour kg\tOven h\nRye\t1,20\t0,5\t0,2\nWheat\t0,90\t0,4\t0,1\n\nThere are 200 kg flour available and at most 60 oven hours. Maximise the margin.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[1.2,0.9],"A":[[0.5,0.4],[0.2,0.1]],"b":[200.0,60.0]})"},
    // A word every resource's header shares ("units/kg") names none.
    Case{"Dog food blend, exported from the sheet:\nIngredient;Cost EUR/kg;Fat units/kg;Fibre units/kg\nChicken;2,10;9;1\nRice;0,80;1;3\nPeas;1,20;2;6\nThe blend needs at least 300 fat units and at least 150 fibre units. Which blend costs least?",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[2.1,0.8,1.2],"A":[[9.0,1.0,2.0],[1.0,3.0,6.0]],"b":[300.0,150.0],"relations":">=, >="})"},
    // A row of bounds whose money cell is empty, left below the table.
    Case{"Kiln plan:\n\nware\tglazing h\tfiring h\tmargin €\nmugs\t2\t1\t6\nbowls\t1\t3\t9\nlimit\t50\t60\n\nFractions are fine. Maximise the margin.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[6.0,9.0],"A":[[2.0,1.0],[1.0,3.0]],"b":[50.0,60.0]})"},
    // The things in columns: a column of bounds, a row of money (in the
    // table or just below it), every other row a resource.
    Case{"From the sheet:\n\nresource\tbenches\tstools\tavailable\npine (m)\t6\t2\t300\nsanding (h)\t2\t1\t120\nprofit (€)\t45\t15\t\n\nWhich mix brings the most profit? Parts of a unit are fine.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[45.0,15.0],"A":[[6.0,2.0],[2.0,1.0]],"b":[300.0,120.0]})"},
    // Bounds listed in a line its word of bounds opens or labels, each
    // named by its resource; a bound named by one thing bounds it alone.
    Case{"Studio plan, whole batches only:\n\nitem\tprofit €\tkiln h\tglazing h\nvases\t40\t3\t2\nplates\t25\t1\t2\nlamps\t55\t4\t3\n\nAvailable this month: kiln 90 h, glazing 70 h.\nAt most 12 vases (clay stock).\nWhich mix gives the most profit?",
         "SOLVED", "integer_program", R"({"sense":"maximize","c":[40.0,25.0,55.0],"A":[[3.0,1.0,4.0],[2.0,2.0,3.0],[1.0,0.0,0.0]],"b":[90.0,70.0,12.0]})"},
    Case{"Studio plan, fractions fine:\n\nitem\tprofit €\tkiln h\tglazing h\nvases\t40\t3\t2\nplates\t25\t1\t2\n\nKiln hours available: 90\nGlazing hours available: 70\n\nWhich mix gives the most profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[40.0,25.0],"A":[[3.0,1.0],[2.0,2.0]],"b":[90.0,70.0]})"},
    // A column's own word ("Load capacity") bounds nothing in a line.
    Case{"Shortlist of vans from the fleet sheet:\n\nVan\tPrice (k€)\tLoad capacity\tRange (km)\nAlto\t32\t900\t300\nBrio\t36\t1100\t260\nCubo\t29\t800\t340\n\nWeight of price: 0,5\nWeight of capacity: 0,3\nWeight of range: 0,2\nPrice low, capacity and range high. Which van is best by the weighted sum?",
         "NEEDS_INPUT", "weighted_sum_model", "it needs: w"},
    // What each thing earns said in a sentence of its own; the program is
    // answered, not offered beside its shadow prices.
    Case{"Our shop makes jam (x) and chutney (y); margin € 3 and € 4 per jar.\n\nResource\tjam\tchutney\tAvailable\nfruit (kg)\t0,5\t0,4\t60\nsugar (kg)\t0,3\t0,2\t30\n\nMaximise the margin: how many jars of each?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[3.0,4.0],"A":[[0.5,0.4],[0.3,0.2]],"b":[60.0,30.0]})"},
    // With no word of the way, a profit is made largest.
    Case{"Smoked cheese (x) and smoked ham (y): profit € 5 and € 8 per kg.\n\nResource\tcheese\tham\tAvailable\nsmoker hours\t1\t2\t40\nbrine tanks\t2\t1\t50\n\nWhat is one extra smoker hour worth? Shadow prices, please.",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[5.0,8.0],"A":[[1.0,2.0],[2.0,1.0]],"b":[40.0,50.0]})"},
    Case{"Pig ration, per day:\n\nnutrient;maize;peas;oats;min\nenergy (MJ);13;12;11;260\nlysine (g);2,4;15;3,5;150\ncost (€/kg);0,21;0,34;0,19;\n\nWhat is the cheapest ration in any (fractional) kg?",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[0.21,0.34,0.19],"A":[[13.0,12.0,11.0],[2.4,15.0,3.5]],"b":[260.0,150.0],"relations":">=, >="})"}),
    kName);

// Criteria in a table: a line of weights, one per column, by the column
// named beside each or in the columns' order; which way each is better,
// from its header or from clauses that name it, those unnamed going the
// other way where one way alone is said. A way said of no column reads
// none.
INSTANTIATE_TEST_SUITE_P(CriteriaLines, WrittenValue, testing::Values(
    Case{"Laptop shortlist:\n\nModel\tPrice (€)\tBattery (h)\tMass (kg)\nAria\t900\t10\t1,4\nBolt\t750\t7\t1,8\nCrest\t1100\t12\t1,2\n\nWeights: price 0,6 / battery 0,25 / mass 0,15\nPrice and mass: lower is better.\nRank them by the weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[900.0,10.0,1.4],[750.0,7.0,1.8],[1100.0,12.0,1.2]],"w":[0.6,0.25,0.15],"types":[-1,1,-1]})"},
    Case{"Pick a courier, weighted product model:\n\n| courier | fee € (lower better) | speed score (higher better) | rating (higher better) |\n|---|---|---|---|\n| Swift | 12 | 7 | 4 |\n| Beacon | 9 | 5 | 5 |\n\nWeights: 60 % fee, 25 % speed, 15 % rating.",
         "SOLVED", "weighted_product_model", R"({"X":[[12.0,7.0,4.0],[9.0,5.0,5.0]],"w":[0.6,0.25,0.15],"types":[-1,1,1]})"},
    Case{"Pick a courier, weighted product model:\n\n| courier | €/parcel | speed | rating |\n|---|---|---|---|\n| Swift | 12 | 7 | 4 |\n| Beacon | 9 | 5 | 5 |\n\nWeights: 60 % fee, 25 % speed, 15 % rating. For the fee less is better, for the remaining ones more is better.",
         "NEEDS_INPUT", "weighted_product_model", "it needs: types"},
    // A clause after the weights on their line says its own thing.
    Case{"Kayaks:\n\nModel | Price | Speed | Stability\nAlder | 900 | 7 | 6\nBirch | 750 | 6 | 8\n\nWeights 0.5, 0.2, 0.3; price: lower is better. Weighted sum?",
         "SOLVED", "weighted_sum_model", R"({"X":[[900.0,7.0,6.0],[750.0,6.0,8.0]],"w":[0.5,0.2,0.3],"types":[-1,1,1]})"},
    // A list of criteria cut by commas is one clause: before the way or after it.
    Case{"Tent choice:\n\nTent;Price;Weight;Pack size;Headroom\nKestrel;240;2,1;9;105\nPlover;199;2,6;11;98\n\nWeights: 0.4, 0.2, 0.1, 0.3\nSmaller is better for price, weight and pack size.\nWeighted sum, please.",
         "SOLVED", "weighted_sum_model", R"({"X":[[240.0,2.1,9.0,105.0],[199.0,2.6,11.0,98.0]],"w":[0.4,0.2,0.1,0.3],"types":[-1,-1,-1,1]})"},
    Case{"Tent choice:\n\nTent;Price;Weight;Pack size;Headroom\nKestrel;240;2,1;9;105\nPlover;199;2,6;11;98\n\nWeights: 0.4, 0.2, 0.1, 0.3\nPrice, weight, pack size: the smaller the better.\nWeighted sum, please.",
         "SOLVED", "weighted_sum_model", R"({"X":[[240.0,2.1,9.0,105.0],[199.0,2.6,11.0,98.0]],"w":[0.4,0.2,0.1,0.3],"types":[-1,-1,-1,1]})"}),
    kName);

// A program written a line per resource under a line of what each thing
// earns: the numbers go to the things by the names beside them, or in
// order; one line of bounds not read so leaves the program unread.
INSTANTIATE_TEST_SUITE_P(ProgramLines, WrittenValue, testing::Values(
    Case{"Profit: stool 30, bench 55\nPine (m): stool 2, bench 5 - we have 80\nSanding (h): stool 1, bench 2 - we have 30\nHow many of each maximise profit? Fractions are fine.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[30.0,55.0],"A":[[2.0,5.0],[1.0,2.0]],"b":[80.0,30.0]})"},
    Case{"1. Profit per crate: 12 / 9 €\n2. Sugar available: 400 kg; uses 5 / 3 per crate\n3. Packing hours: 60; uses 1 / 1\nBest plan in whole crates?",
         "SOLVED", "integer_program", R"({"sense":"maximize","c":[12.0,9.0],"A":[[5.0,3.0],[1.0,1.0]],"b":[400.0,60.0]})"},
    Case{"Assembly: 2 h per Basic, 4 h per Pro, 100 h available\nTesting: 1 h each, 40 h available\nProfit: $20 per Basic, $35 per Pro\nGive the shadow prices: what is each extra hour worth?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[20.0,35.0],"A":[[2.0,4.0],[1.0,1.0]],"b":[100.0,40.0]})"},
    Case{"profit 2 per scone and 3 per tart\noven: 1 min per scone, 2 min per tart, 300 min available\ntray space: 200 items total\nno more than 90 tarts\nSolve it graphically, corner points please.",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[2.0,3.0],"A":[[1.0,2.0],[1.0,1.0],[0.0,1.0]],"b":[300.0,200.0,90.0]})"},
    Case{"Profit: stool 30, bench 55\nPine: stool 2, bench 5, chair 4 - we have 80\nSanding (h): stool 1, bench 2 - we have 30\nHow many of each maximise profit?",
         "NEEDS_INPUT", "", "could not be placed"},
    // Variables defined each with its money ("x = rye loaf at 2.40 EUR
    // profit each"); the way said beside a word of money ("earns the
    // most", "the least cost"), not by "at most"; the money's name asked
    // is the optimum.
    Case{"We bake two loaves: x = rye loaf at 2.40 EUR profit each, y = spelt loaf at 3.10 EUR each.\nOven minutes: 4x + 6y <= 480\nFlour kg: x + 2y <= 150\nWhich plan earns the most?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[2.4,3.1],"A":[[4.0,6.0],[1.0,2.0]],"b":[480.0,150.0]})"},
    Case{"Profit: 35 EUR per x, 50 EUR per y.\nLimits per week:\n  lathe hours   2x + 3y <= 120\n  crates         x +  y <=  50\nWhich mix earns the largest profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[35.0,50.0],"A":[[2.0,3.0],[1.0,1.0]],"b":[120.0,50.0]})"},
    Case{"Cost: 12 per x, 9 per y.\nProtein: 3x + 2y >= 24\nFibre: x + 3y >= 18\nWhich mix has the least cost, and what does it cost?",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[12.0,9.0],"A":[[3.0,2.0],[1.0,3.0]],"b":[24.0,18.0],"relations":">=, >="})"}),
    kName);

// The same program told in the sentences of one paragraph: each sentence
// a line, the amounts going to the things only by the names beside them;
// a sentence that bounds an amount no reading takes leaves it unread.
INSTANTIATE_TEST_SUITE_P(ProgramSentences, WrittenValue, testing::Values(
    Case{"Our joinery makes two kinds of shelf, oak and pine. Profit: oak 40, pine 25. Timber: oak need 3 m, pine need 2 m, we have 90 m. Sanding: oak 2 hour, pine 1 hour, we have 50 hour. Oak maximum 20 piece. How many of each?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[40.0,25.0],"A":[[3.0,2.0],[2.0,1.0],[1.0,0.0]],"b":[90.0,50.0,20.0]})"},
    // "per bar" names a thing, whatever unit the word also spells.
    Case{"A tannery makes belts and bars of soap. Profit is 4 euro per belt and 9 euro per bar. Fat available is 500 kg, one belt need 5 kg and one bar need 20 kg. Labour available 120 hour, belt need 1 hour and bar need 2 hour. Maximum profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[4.0,9.0],"A":[[5.0,20.0],[1.0,2.0]],"b":[500.0,120.0]})"},
    Case{"We pour 2 sort of candle, tall and short. Tall give profit 1.5 per candle, short 0.8. Wax: tall use 0.3 kg, short 0.2 kg, we have 60 kg. Wick: tall need 1 m, short 2 m, we have 250 m. What is one more kg of wax worth? Shadow price please.",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[1.5,0.8],"A":[[0.3,0.2],[1.0,2.0]],"b":[60.0,250.0]})"},
    Case{"Minimise haulage cost: barge cost 4 per tonne, rail 6 per tonne, lorry 9 per tonne. Total must be exactly 300 tonne. Rail must carry at least 50 tonne. Lorry can take maximum 80 tonne. Solve the linear program.",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[4.0,6.0,9.0],"A":[[1.0,1.0,1.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],"b":[300.0,50.0,80.0],"relations":"=, >=, <="})"},
    Case{"Minimise haulage cost: barge cost 4 per tonne, rail 6 per tonne, lorry 9 per tonne. Total must be exactly 300 tonne. Rail must carry at least 50 tonne. The lorries may take no more than 80 tonne. Solve the linear program.",
         "NEEDS_INPUT", "", "could not be placed"},
    // An article's number beside "we have" in a mail is no program's line.
    Case{"Hello, for article 12-4471 we have a yearly demand of 9.000 units. One order costs 60,00 EUR; storage is 1,50 EUR per unit and year. How many units should one order hold?",
         "SOLVED", "eoq", R"({"D":9000.0,"S":60.0,"H":1.5})"}),
    kName);

// A program told thing by thing: what each earns or costs, what each takes
// of each resource, and in sentences naming no thing how much of each there
// is or is needed. Each amount goes to its resource by its words, or by its
// unit where one resource has it; a thing silent on a resource, or a
// number no part takes, leaves the program unread.
INSTANTIATE_TEST_SUITE_P(ProgramStories, WrittenValue, testing::Values(
    Case{"A weaver makes scarves and shawls. A scarf needs 2 kg of wool and 3 hours of loom time; a shawl needs 5 kg of wool and 4 hours. She has 60 kg of wool and 72 loom hours a month, and earns 30 per scarf and 55 per shawl. What should she make?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[30.0,55.0],"A":[[2.0,5.0],[3.0,4.0]],"b":[60.0,72.0]})"},
    // Things told apart by the word before a shared noun.
    Case{"Oat bars earn $1.20 a box and nut bars $1.50. An oat box takes 0.4 kg of syrup and 3 oven-minutes; a nut box takes 0.3 kg of syrup and 5 oven-minutes. The daily limits are 120 kg of syrup and 1,200 oven-minutes. Best daily plan?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[1.2,1.5],"A":[[0.4,0.3],[3.0,5.0]],"b":[120.0,1200.0]})"},
    Case{"A rancher mixes two feeds: a sack of P costs $9 and a sack of Q costs $12. The herd needs at least 30 units of protein and at least 24 units of fibre. A sack of P gives 3 units of protein and 2 of fibre; a sack of Q gives 5 units of protein and 4 of fibre. Which mix costs least?",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[9.0,12.0],"A":[[3.0,5.0],[2.0,4.0]],"b":[30.0,24.0],"relations":">=, >="})"},
    Case{"We build 2 type of sled, racer and cargo. Racer give profit 80 euro, cargo 110 euro. Racer need 3 hour welding and 2 hour painting, cargo need 5 hour welding and 2 hour painting. We have 90 hour welding and 50 hour painting per week. How many of each?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[80.0,110.0],"A":[[3.0,5.0],[2.0,2.0]],"b":[90.0,50.0]})"},
    Case{"We build 2 type of sled, racer and cargo. Racer give profit 80 euro, cargo 110 euro. Racer need 3 hour welding and 2 hour painting, cargo need 5 hour welding. We have 90 hour welding and 50 hour painting per week. How many of each?",
         "NEEDS_INPUT", "", "could not be placed"},
    Case{"A weaver makes scarves and shawls. A scarf needs 2 kg of wool and 3 hours of loom time; a shawl needs 5 kg of wool and 4 hours. She has 60 kg of wool and 72 loom hours a month, and earns 30 per scarf and 55 per shawl. She also has 3 kg of silk. What should she make?",
         "NEEDS_INPUT", "", "could not be placed"},
    // A bound on one thing alone, its name after the amount, is a row of its
    // own, told in a story or in clauses of each thing.
    Case{"A potter makes mugs (profit 4 euro each) and plates (profit 6 euro each). A mug takes 1 hour of throwing and 2 hours of glazing; a plate takes 2 hours of throwing and 1 hour of glazing. She has 40 throwing hours and 50 glazing hours, and a cafe wants at least 4 plates. How many of each?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[4.0,6.0],"A":[[1.0,2.0],[2.0,1.0],[0.0,1.0]],"b":[40.0,50.0,4.0],"relations":"<=, <=, >="})"},
    Case{"A potter makes mugs (profit 4 euro each) and plates (profit 6 euro each). A mug takes 1 hour of throwing and 2 hours of glazing; a plate takes 2 hours of throwing and 1 hour of glazing. She has 40 throwing hours and 50 glazing hours, and the shop takes no more than 15 plates. How many mugs and plates maximise profit?",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[4.0,6.0],"A":[[1.0,2.0],[2.0,1.0],[0.0,1.0]],"b":[40.0,50.0,15.0]})"}),
    kName);

// Things each with a size and what they earn, beside what there is room
// for, are a knapsack's data whatever its words; how often each may go is
// said in words set apart. Amounts in one unit beside one that holds any
// of them are a bin packing's.
INSTANTIATE_TEST_SUITE_P(DataOfItsShape, WrittenValue, testing::Values(
    // A rule drawn with "+" where the pipes cross keeps the header above it.
    Case{"Depot   | Opening | Town A | Town B | Town C\n--------+---------+--------+--------+-------\nEast    | 300     | 20     | 45     | 60\nWest    | 250     | 50     | 15     | 30\nWhich depots should open? (uncapacitated facility location)",
         "SOLVED", "facility_location", R"({"fixed":[300.0,250.0],"cost":[[20.0,45.0,60.0],[50.0,15.0,30.0]]})"},
    Case{"Our ferry deck has 40 m of lane space. We can take as many vehicles of each type as we wish: a van uses 6 m and earns 90, a car uses 4 m and earns 55, a motorbike uses 2 m and earns 25. Which mix of vehicles earns the most?",
         "SOLVED", "knapsack_unbounded", R"({"values":[90.0,55.0,25.0],"weights":[6.0,4.0,2.0],"capacity":40.0})"},
    // Items told in words once, then by their values alone.
    Case{"My canoe takes at most 30 kg. Bag A weighs 12 kg and is worth $40 to me, B 9 kg and $25, C 14 kg and $38, and D 6 kg and $15. Each bag goes whole or stays. Which bags for the most worth?",
         "SOLVED", "knapsack_01", R"({"values":[40.0,25.0,38.0,15.0],"weights":[12.0,9.0,14.0,6.0],"capacity":30.0})"},
    // A row told with its columns' names in the order they were listed
    // makes the order of the rows told by numbers alone; in another order
    // it is held.
    Case{"Three drivers, Ann, Bo and Cy, and three routes to cover: North, South and East. The hours each takes: Ann 7 for North, 5 for South and 9 for East; Bo 6, 8 and 4 respectively; Cy 5, 9 and 7. Assign one driver to each route so the total hours are as small as possible.",
         "SOLVED", "assignment_min_cost", R"({"C":[[7.0,5.0,9.0],[6.0,8.0,4.0],[5.0,9.0,7.0]]})"},
    Case{"Three drivers, Ann, Bo and Cy, and three routes to cover: North, South and East. The hours each takes: Ann 5 for South, 7 for North and 9 for East; Bo 6, 8 and 4 respectively; Cy 5, 9 and 7. Assign one driver to each route so the total hours are as small as possible.",
         "NEEDS_INPUT", "", "could not be"},
    // Lists each named by a series numbered from 1, the first series the
    // message numbers, are the matrix's rows; named by the other, held. A
    // count before the series it names is no amount, the series written as
    // one word ("(C1-C3)") too.
    Case{"Row player has 2 plays (R1 to R2), column player has C1, C2 and C3. Payoffs to the row player: R1 gives 4, -1, 2; R2 gives -3, 6, 0. Value of the game?",
         "SOLVED", "zero_sum_game", R"({"A":[[4.0,-1.0,2.0],[-3.0,6.0,0.0]]})"},
    Case{"Row player has 2 plays (R1 to R2), column player has three (C1-C3). Payoffs to the row player: R1 gives 4, -1, 2; R2 gives -3, 6, 0. Value of the game?",
         "SOLVED", "zero_sum_game", R"({"A":[[4.0,-1.0,2.0],[-3.0,6.0,0.0]]})"},
    Case{"Column player has C1, C2 and C3, row player has R1 and R2. Payoffs to the row player: C1 gives 4, -3; C2 gives -1, 5; C3 gives 2, 0. Value of the game?",
         "NEEDS_INPUT", "zero_sum_game", "could not be placed"},
    // Distances told from each place to every other are the square table
    // they make; with a place left out they are held.
    Case{"The bread van leaves the bakery, calls at three cafes and returns; lanes are one-way, minutes: from bakery: to Kiosk 21, to Mill 34, to Dock 17. from Kiosk: to bakery 23, to Mill 11, to Dock 29. from Mill: to bakery 31, to Kiosk 13, to Dock 19. from Dock: to bakery 16, to Kiosk 27, to Mill 22. Best round?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,21.0,34.0,17.0],[23.0,0.0,11.0,29.0],[31.0,13.0,0.0,19.0],[16.0,27.0,22.0,0.0]]})"},
    Case{"The bread van leaves the bakery, calls at three cafes and returns; lanes are one-way, minutes: from bakery: to Kiosk 21, to Mill 34, to Dock 17. from Kiosk: to bakery 23, to Mill 11. from Mill: to bakery 31, to Kiosk 13, to Dock 19. from Dock: to bakery 16, to Kiosk 27, to Mill 22. Best round?",
         "NEEDS_INPUT", "", "could not be placed"},
    // Rows each "from" a place by its name are the matrix's rows.
    Case{"Opening cost is 900, 700 and 1000. Cost from farm to point: from Aldea 150, 400, 350, 600; from Borne 500, 200, 300, 450; from Cruz 650, 380, 120, 140. Which points to open (uncapacitated facility location)?",
         "SOLVED", "facility_location", R"({"fixed":[900.0,700.0,1000.0],"cost":[[150.0,400.0,350.0,600.0],[500.0,200.0,300.0,450.0],[650.0,380.0,120.0,140.0]]})"},
    // Spans of time each earns, beside the time left to share: whoever may
    // make as many as they like.
    Case{"A florist has 90 minutes left before closing. A bouquet of tulips takes 15 minutes and earns 22, a bouquet of roses takes 20 minutes and earns 31, and a posy takes 10 minutes and earns 13. He can make as many of each as he likes. How many of each should he make to earn the most?",
         "SOLVED", "knapsack_unbounded", R"({"values":[22.0,31.0,13.0],"weights":[15.0,20.0,10.0],"capacity":90.0})"},
    Case{"Our glazier's van takes 300 kg. She may load as many panes of each kind as she needs: a shop pane weighs 40 kg and pays 70, a door pane 25 kg and pays 41, a small pane 10 kg and pays 15. How many of each pay best?",
         "SOLVED", "knapsack_unbounded", R"({"values":[70.0,41.0,15.0],"weights":[40.0,25.0,10.0],"capacity":300.0})"},
    Case{"My pony cart carries 20 kg. I have one basket each: pears 8 kg earn 30, plums 5 kg earn 21, figs 9 kg earn 35, nuts 4 kg earn 12. Which baskets should I load for the most money?",
         "SOLVED", "knapsack_01", R"({"values":[30.0,21.0,35.0,12.0],"weights":[8.0,5.0,9.0,4.0],"capacity":20.0})"},
    Case{"The print shop buys paper rolls of 300 cm. Orders need strips of 120, 90, 150, 60, 80 and 100 cm. How many rolls at least, and how should the strips be cut?",
         "SOLVED", "bin_packing", R"({"sizes":[120.0,90.0,150.0,60.0,80.0,100.0],"capacity":300.0})"}),
    kName);

// A unit in brackets after a header's last word belongs to its column
// where the header names the others by codes: the table is answered as
// its values written out are.
TEST(WrittenValue, UnitInBracketsOfACodedHeaderKeepsTheTableWhole) {
  const JsonValue table = answer_question(
      "Crews and the fields each can spray:\n\nCrew  F1 F2 F3 F4  Fee (k\u20ac)\nC1    1  0  1  1   14\n"
      "C2    0  1  1  1   19\nC3    1  1  0  1   11\n\nCheapest choice of crews so every field is sprayed?");
  const JsonValue plain = answer_question(
      "Set cover: sets [[1, 0, 1, 1], [0, 1, 1, 1], [1, 1, 0, 1]], costs [14, 19, 11]. Cheapest cover?");
  ASSERT_EQ(table.find("outcome")->as_string(), "SOLVED") << write_json(table);
  ASSERT_EQ(plain.find("outcome")->as_string(), "SOLVED") << write_json(plain);
  EXPECT_EQ(table.find("capability")->as_string(), "set_cover");
  EXPECT_EQ(write_json(*table.find("answer")), write_json(*plain.find("answer")));
}

// Things named in an aside by their numbers after the noun that numbers
// them ("two valves (nodes 2 and 3)"), and the count of them, are names:
// the question reads as it does without the aside.
TEST(WrittenValue, NodesNamedInAnAsideAreNoValues) {
  const std::string tables =
      " Pipe capacities (column = to, row = from, 0 = none):\n\n     1   2   3   4\n1    0  20  15   0\n"
      "2    0   0   6  14\n3    0   0   0  18\n4    0   0   0   0\n\nPumping cost per litre on each pipe, same "
      "layout:\n\n     1   2   3   4\n1    0   3   5   0\n2    0   0   1   4\n3    0   0   0   2\n4    0   0   0   0"
      "\n\nNet supply per node: +25, 0, 0, -25. Cheapest way to route the water?";
  const JsonValue aside =
      answer_question("Water runs from the tank (node 1) to the orchard (node 4) through two valves (nodes 2 and 3)." + tables);
  const JsonValue plain = answer_question("Water runs from the tank (node 1) to the orchard (node 4) through the valves." + tables);
  ASSERT_EQ(aside.find("outcome")->as_string(), "SOLVED") << write_json(aside);
  ASSERT_EQ(plain.find("outcome")->as_string(), "SOLVED") << write_json(plain);
  EXPECT_EQ(write_json(*aside.find("inputs")), write_json(*plain.find("inputs")));
}

// Criteria coded in words, "the rest" or "the others" taking the other
// code; a capability named outright has no rival its name is not.
INSTANTIATE_TEST_SUITE_P(CriteriaInWords, WrittenValue, testing::Values(
    // Criteria listed each with its way in brackets, as many as the
    // unnamed columns, give the columns' codes in order; one left without
    // leaves them unread.
    Case{"Kayak rentals, weighted sum please. Criteria: day price in EUR (lower is better), boats on hand (higher is better), review score (higher is better); weights 0.45, 0.25, 0.3.\nFjordPaddle: 45, 20, 4.1\nBlueLake: 38, 12, 3.6\nNordKayak: 52, 30, 4.7",
         "SOLVED", "weighted_sum_model", R"({"X":[[45.0,20.0,4.1],[38.0,12.0,3.6],[52.0,30.0,4.7]],"w":[0.45,0.25,0.3],"types":[-1,1,1]})"},
    Case{"Kayak rentals, weighted sum please. Criteria: day price in EUR (lower is better), boats on hand (higher is better), review score; weights 0.5, 0.2, 0.3.\nFjordPaddle: 45, 20, 4.1\nBlueLake: 38, 12, 3.6\nNordKayak: 52, 30, 4.7",
         "NEEDS_INPUT", "weighted_sum_model", "it needs: types"},
    // ... or the way's own word last in the brackets, or a way said
    // without "is" after a unit.
    Case{"Printers by TOPSIS. Criteria: price in EUR (cost), pages a minute (benefit), noise in dB (cost); weights "
         "0.55, 0.3, 0.15.\nP100: 240, 30, 52\nQ200: 310, 42, 48\nR300: 199, 22, 55",
         "SOLVED", "topsis", R"({"X":[[240.0,30.0,52.0],[310.0,42.0,48.0],[199.0,22.0,55.0]],"w":[0.55,0.3,0.15],"types":[-1,1,-1]})"},
    Case{"Printers by TOPSIS. Criteria: price (EUR, lower better), speed (pages a minute, higher better), noise (dB, "
         "benefit); weights 0.55, 0.3, 0.15.\nP100: 240, 30, 52\nQ200: 310, 42, 48\nR300: 199, 22, 55",
         "SOLVED", "topsis", R"({"X":[[240.0,30.0,52.0],[310.0,42.0,48.0],[199.0,22.0,55.0]],"w":[0.55,0.3,0.15],"types":[-1,1,1]})"},
    Case{"Bakery supplier sheet:\nsupplier;cost;quality;speed\nAlba;4.1;7;6\nBrio;3.6;6;8\nCora;4.8;9;5\nWeights 0.45, 0.3 and 0.25. Cost: lower is better; the rest: higher is better. Rank them by their weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[4.1,7.0,6.0],[3.6,6.0,8.0],[4.8,9.0,5.0]],"w":[0.45,0.3,0.25],"types":[-1,1,1]})"},
    Case{"Gym chains, exported:\nchain,fee,classes,distance\nFitOne,29,40,3.5\nCoreLab,35,55,1.2\nPulse,24,30,5.0\nWeights 0.55, 0.15 and 0.3; fee and distance are costs, the others are benefits. Which chain wins on a weighted sum?",
         "SOLVED", "weighted_sum_model", R"({"X":[[29.0,40.0,3.5],[35.0,55.0,1.2],[24.0,30.0,5.0]],"w":[0.55,0.15,0.3],"types":[-1,1,-1]})"}),
    kName);

// A size suffix or word multiplies the number; a writing that can mean two
// numbers holds the question back.
INSTANTIATE_TEST_SUITE_P(SizeWords, WrittenValue, testing::Values(
    Case{"EOQ: D = 1.5k, S = 20, H = 0.6", "SOLVED", "eoq", R"({"D":1500.0,"S":20.0,"H":0.6})"},
    Case{"EPQ for an annual demand of 2 million units, a production rate of 5 million units per year, a setup cost of 800 and a holding cost of 0.1 per unit per year.",
         "SOLVED", "epq_production_lot", R"({"D":2000000.0,"H":0.1,"P":5000000.0,"S":800.0})"},
    Case{"EOQ: D = 2 thousand million, S = 20, H = 0.6", "NEEDS_INPUT", "", "1 stated value(s) could not be placed"}),
    kName);

// Digits grouped by thousands are one number, unless a comma or "and"
// joins them to other numbers, where they could as well be a list.
INSTANTIATE_TEST_SUITE_P(GroupedDigits, WrittenValue, testing::Values(
    Case{"What is the EOQ for an annual demand of 18,000 units, an ordering cost of 50 and a holding cost of 3?",
         "SOLVED", "eoq", R"({"D":18000.0,"S":50.0,"H":3.0})"},
    Case{"Bin packing: loads of 1,200, 800, 1,500, 700 and 400 kg go into trucks of 2,000 kg. Fewest trucks?",
         "NEEDS_INPUT", "bin_packing", "could not be placed"},
    Case{"Wagner-Whitin: demand = [1,200, 1,500, 800], K = 5,000, h = 2",
         "NEEDS_INPUT", "wagner_whitin_lot_sizing", "a list that is not a list of numbers"}),
    kName);

// A count in words is a number: placed by its words, or held back as an
// unplaced number is. "one" names the single thing a capability is about.
INSTANTIATE_TEST_SUITE_P(NumberWords, WrittenValue, testing::Values(
    Case{"Jobs with processing times [8, 7, 6, 5, 4] are shared between three identical machines. What is the minimum makespan?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[8,7,6,5,4],"m":3})"},
    Case{"Machine repair queue with N = 8 machines, failure rate lam = 0.1 and repair rate mu = 0.5 for each of two repairers. What is the mean number of machines down?",
         "SOLVED", "machine_repair_queue", R"({"N":8.0,"lam":0.1,"mu":0.5,"c":2})"},
    Case{"Jobs with processing times [8, 7, 6, 5, 4] are done on one machine. What is the minimum mean flow time?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[8,7,6,5,4]})"},
    Case{"An M/M/1 queue has an arrival rate of one per minute and a service rate of 90 per hour. Find W in minutes.",
         "SOLVED", "mm1_queue", R"({"lam":1.0,"mu":1.5})"},
    Case{"Jobs with processing times [8, 7, 6, 5, 4] are shared between three identical machines. What is the minimum mean flow time?",
         "NEEDS_INPUT", "spt_mean_flow_time", "1 stated value(s) could not be placed"}),
    kName);

// Values in different time units are brought to the unit the question asks
// in, or held back; never combined as written.
INSTANTIATE_TEST_SUITE_P(TimeUnits, WrittenValue, testing::Values(
    Case{"M/M/1 queue with λ = 3 per minute and μ = 240 per hour. Find Wq in minutes.",
         "SOLVED", "mm1_queue", R"({"lam":3.0,"mu":4.0})"},
    // A unit the engine knows ("min") as well as one in words ("minutes").
    Case{"How many servers are needed for lam = 60 per hour, mu = 12 per hour and a mean wait target of 3 min?",
         "SOLVED", "mmc_staffing", R"({"lam":60.0,"mu":12.0,"target":0.05,"criterion":"mean_wait"})"},
    Case{"M/G/1: lam = 12 per hour, ES = 3 min, sd = 2 min. Find Wq in minutes.",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.2,"ES":3.0,"sd":2.0})"},
    Case{"Monthly demands [40, 60, 30, 70], setup cost 80, holding cost 6 per unit per year: Wagner-Whitin plan?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[40,60,30,70],"K":80.0,"h":0.5})"},
    // Values of one unit, an answer asked in another.
    Case{"M/M/1 queue: lam = 2 per hour and mu = 3 per hour. Find W in minutes.",
         "SOLVED", "mm1_queue", R"({"lam":0.03333333333333333,"mu":0.05})"},
    Case{"A kiosk with one clerk: a shopper arrives every 5 minutes on average and service takes 4 minutes on average "
         "(Poisson arrivals, exponential service). How long does a shopper spend there? Answer in shoppers per hour please.",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    Case{"M/M/1 queue: lam = 2 per day and mu = 3 per day. Find W in hours.",
         "NEEDS_INPUT", "mm1_queue", "the question writes different time units (day, hour)"},
    Case{"M/M/1 queue with λ = 3 per minute and μ = 240 per hour. Find L.",
         "NEEDS_INPUT", "mm1_queue", "the question writes different time units (minute, hour)"},
    Case{"Daily demand 40 units (σ = 8 units per day), lead time 2 weeks, service level 95%. Reorder point?",
         "NEEDS_INPUT", "reorder_point", "the question writes different time units (day, week)"}),
    kName);

// A value written as a span of time is no rate, and one written per unit of
// time no span: it is read as its reciprocal where the words say it is the
// mean time of what the rate counts, and held back otherwise.
INSTANTIATE_TEST_SUITE_P(RatesAndTimes, WrittenValue, testing::Values(
    // "1 boat every 6 min" is a boat each span, the span's reciprocal the rate.
    Case{"One slipway: arrivals 1 boat every 6 min; launching takes 5 minutes on average. Utilisation?",
         "SOLVED", "mm1_queue", R"({"lam":0.16666666666666666,"mu":0.2})"},
    Case{"An M/M/1 queue has arrival rate 0.3 per minute and mean service time 2 minutes. Find L.",
         "SOLVED", "mm1_queue", R"({"lam":0.3,"mu":0.5})"},
    Case{"M/M/1: λ = 6 per hour, mean service time 6 minutes. Find Wq in hours.",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":10.0})"},
    // The reciprocal takes the unit of the other values.
    Case{"M/M/1 queue: arrival rate 18 per hour, mean service time 3 minutes. Find Wq.",
         "SOLVED", "mm1_queue", R"({"lam":18.0,"mu":20.0})"},
    Case{"Machine repair: N = 6, failure rate 0.25 per hour, mean repair time 30 minutes, c = 2. Find L in hours.",
         "SOLVED", "machine_repair_queue", R"({"N":6.0,"lam":0.25,"mu":2.0,"c":2.0})"},
    Case{"PERT with times = [[1, 2, 3], [2, 4, 6]] and precedences = [[1, 2]]: expected project duration?",
         "SOLVED", "pert_project", R"({"times":[[1,2,3],[2,4,6]],"precedences":[[1,2]]})"},
    Case{"An M/M/1 queue has arrival rate 0.3 per minute and a service time of 2 minutes. Find L.",
         "NEEDS_INPUT", "mm1_queue", "mu is a rate, but the question writes its value as a time"},
    // The time between events ("once every 40 hours") gives their rate,
    // whatever kind of hours it counts.
    Case{"Machine repair queue with N = 5 kilns: each fails once every 40 firing hours, mean repair time 8 hours, c = 2. How many kilns are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5.0,"lam":0.025,"mu":0.125,"c":2.0})"},
    // The work a time is spent on, named after it ("per repair").
    Case{"We have 4 presses. Each press breaks down once every 60 hours on average, and our only fitter needs on "
         "average 3 hours per repair. Mean number of presses down?",
         "SOLVED", "machine_repair_queue", R"({"N":4,"lam":0.016666666666666666,"mu":0.3333333333333333})"},
    Case{"M/M/1 queue: a car arrives every 4 minutes on average; the mean service time is 3 minutes. Find Lq.",
         "SOLVED", "mm1_queue", R"({"lam":0.25,"mu":0.3333333333333333})"},
    Case{"M/G/1 with lam = 2 per minute, ES = 3 per minute and sd = 0.2 min. Find Lq.",
         "NEEDS_INPUT", "mg1_pollaczek_khinchine", "ES is a time, but the question writes its value as a rate"},
    Case{"EOQ with D = 100 units over 2 weeks, S = 50, H = 2.",
         "NEEDS_INPUT", "", "B is a rate, but the question writes its value as a time"}),
    kName);

// A percentage of another value and a product ("25% of 12", "0.25 x 12")
// state neither of their numbers: both are held back. A percentage of a
// quantity not given ("20% of the price") goes only to an input that is such
// a fraction.
INSTANTIATE_TEST_SUITE_P(ProductsAndShares, WrittenValue, testing::Values(
    Case{"Quantity discounts: annual demand 5000, ordering cost 49, holding rate 20% of the price, price breaks at [0, 1000, 2000] with prices [5, 4.8, 4.75]. Find the best order quantity.",
         "SOLVED", "eoq_quantity_discount", R"({"D":5000.0,"S":49.0,"i_rate":0.2,"breaks":[0,1000,2000],"prices":[5,4.8,4.75]})"},
    Case{"EOQ with D = 1200 units/yr, S = $50, H = 25% of unit cost $12.",
         "NEEDS_INPUT", "", "H is written as a product of two values, which this reader does not read"},
    Case{"EOQ: D = 1200, S = 50, H = 0.25x12",
         "NEEDS_INPUT", "", "H is written as a product of two values, which this reader does not read"},
    Case{"Newsvendor: price $10, cost 40% of $10, demand normal with mean 100 and standard deviation 20.",
         "NEEDS_INPUT", "newsvendor_normal", "it needs: c (cost per unit, e.g. 'c = 0.5'); 2 stated value(s) could not be placed ('40% of $10')"},
    Case{"Newsvendor: price 10, cost 40% of the price, demand normal with mean 100 and standard deviation 20.",
         "NEEDS_INPUT", "newsvendor_normal", "it needs: c (cost per unit, e.g. 'c = 0.5'); 1 stated value(s) could not be placed ('40%')"}),
    kName);

// A term after a minus sign, and the ends of an interval, are no values the
// words place; written as assignments they are.
INSTANTIATE_TEST_SUITE_P(TermsAndIntervals, WrittenValue, testing::Values(
    Case{"Find the minimum of the quadratic function f with a = 3, b = -12, c = 5.",
         "SOLVED", "quadratic_optimum", R"({"a":3.0,"b":-12.0,"c":5.0,"goal":"minimum"})"},
    Case{"Absolute extrema of the polynomial with coefficients [1, -3, 0, 2], lo = -1 and hi = 3.",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[1,-3,0,2],"lo":-1.0,"hi":3.0})"},
    // A formula gives the coefficients of its terms.
    Case{"Find the minimum of f(x) = 3x^2 - 12x + 5.", "SOLVED", "quadratic_optimum",
         R"({"a":3.0,"b":-12.0,"c":5.0,"goal":"minimum"})"},
    // A range written as a list after "on" gives the ends of the interval.
    Case{"Polynomial with coefficients [1, -3, 0, 2] on [-1, 3]: absolute extrema?",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[1,-3,0,2],"lo":-1.0,"hi":3.0})"}),
    kName);

// A list goes to the input its words name, also when it is the only one;
// where fewer lists are written than inputs of their shape are required,
// order does not tell which input a list is.
INSTANTIATE_TEST_SUITE_P(ListsByTheirWords, WrittenValue, testing::Values(
    Case{"Transportation problem with demands [10, 25, 15], supplies [20, 30] and unit costs [[2, 3, 1], [5, 4, 8]]. What is the minimum shipping cost?",
         "SOLVED", "transportation_problem", R"({"supply":[20,30],"demand":[10,25,15],"cost":[[2,3,1],[5,4,8]]})"},
    Case{"Transportation problem with demands [10, 25, 15] and unit costs [[2, 3, 1], [5, 4, 8]]. What is the minimum shipping cost?",
         "NEEDS_INPUT", "transportation_problem", "it needs: supply"},
    // "need" names the demand: the list is the demand, whatever its place.
    Case{"Transportation problem: the warehouses need 30, 40 and 40 units. What is the minimum shipping cost?",
         "NEEDS_INPUT", "transportation_problem", "it needs: supply (supply of each source, e.g. 'supply = [20, 30]'), cost ("},
    // A list its words name takes that input even where the order of the
    // lists alone would be a guess (rows in running text, then the weights).
    Case{"Ranking vans by TOPSIS, range (more is better), price (less is better). V1: 300, 41; V2: 260, 35; V3: 350, 48. weights 0.7, 0.3. Which van?",
         "SOLVED", "topsis", R"({"X":[[300.0,41.0],[260.0,35.0],[350.0,48.0]],"w":[0.7,0.3],"types":[1,-1]})"},
    Case{"Ranking vans by TOPSIS, range (more is better), price (less is better), seats (more is better). V1: 300, 41, 2; V2: 260, 35, 3; V3: 350, 48, 2. Weights 0,6 / 0,3 / 0,1. Which van?",
         "SOLVED", "topsis", R"({"X":[[300.0,41.0,2.0],[260.0,35.0,3.0],[350.0,48.0,2.0]],"w":[0.6,0.3,0.1],"types":[1,-1,1]})"}),
    kName);

// Two numbers joined by a comma or "and" that end their clause right after
// the word of a list input are a list, as three are.
INSTANTIATE_TEST_SUITE_P(ShortListsByName, WrittenValue, testing::Values(
    Case{"Transportation: supplies 20, 30; demands 10, 25, 15; costs [[2, 3, 1], [5, 4, 8]].",
         "SOLVED", "transportation_problem", R"({"supply":[20.0,30.0],"demand":[10.0,25.0,15.0],"cost":[[2,3,1],[5,4,8]]})"},
    Case{"Transportation: supplies 20 and 30; demands 10, 25, 15; costs [[2, 3, 1], [5, 4, 8]].",
         "SOLVED", "transportation_problem", R"({"supply":[20.0,30.0],"demand":[10.0,25.0,15.0],"cost":[[2,3,1],[5,4,8]]})"}),
    kName);

// Fractions inside a matrix, and a matrix of pairwise comparisons given
// whole for the judgments of its upper triangle; a matrix whose lower
// triangle is not the reciprocal of its upper one is not.
INSTANTIATE_TEST_SUITE_P(ComparisonMatrices, WrittenValue, testing::Values(
    Case{"AHP priority vector of [[1, 3], [1/3, 1]].", "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0]})"},
    Case{"AHP consistency ratio for judgments = [[1, 3, 5], [1/3, 1, 2], [0.2, 0.5, 1]].",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"AHP priority vector of [[1, 3], [0.5, 1]].", "NEEDS_INPUT", "ahp_priority_vector",
         "1 stated value(s) could not be placed ('[[1, 3], [0.5, 1]]')"},
    // ... and pasted as a table, its fractions read whole.
    Case{"Pairwise matrix:\n\n|      | Cost | Range | Safety |\n| Cost | 1 | 3 | 1/2 |\n| Range | 1/3 | 1 | 1/4 |\n| Safety | 2 | 4 | 1 |\n\nWeights by the geometric mean method?",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[3.0,0.5,0.25]})"},
    Case{"Kayak choice, row vs column:\n\n\tSpeed\tStability\tPrice\nSpeed\t1\t1/3\t2\nStability\t3\t1\t5\nPrice\t1/2\t1/5\t1\n\nIs it consistent? Consistency ratio please.",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[0.3333333333333333,2.0,5.0]})"}),
    kName);

// Currency and units beside a number, costs named "ordering cost is 50" or
// "ordering cost 50", and rates named by the verbs "arrive" and "serve".
INSTANTIATE_TEST_SUITE_P(CurrencyUnitsAndVerbForms, WrittenValue, testing::Values(
    Case{"What is the EOQ for an annual demand of 1200 units, an ordering cost of $50 and a holding cost of $3 per unit per year?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    // A label the lexicon knows as a phrase names what the phrase names:
    // the price all others pay is the full fare; a period's use, the demand.
    Case{"Regular price \u20ac210, saver price \u20ac130 for the lodge's rooms. Demand at the regular price is normal with mean 70 and sd 15. Protection level?",
         "SOLVED", "littlewood_protection", R"({"p1":210.0,"p2":130.0,"mu":70.0,"sigma":15.0})"},
    Case{"The bakery's weekly use of flour is 300 sacks; each order costs 40 and holding a sack for a week costs 2. EOQ?",
         "SOLVED", "eoq", R"({"D":300.0,"S":40.0,"H":2.0})"},
    // Demand told as a sum in words per unit of price, or as a product
    // with the price by name.
    Case{"The ferry sells about 900 less 40 per extra dollar of the fare each day. Which fare earns the most revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":900.0,"beta":40.0})"},
    Case{"Canoe hire: rentals a day come to about 320 - 6 \u00d7 (price in \u20ac). Which price earns the most?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":320.0,"beta":6.0})"},
    // A currency's code or sign after the number, as other countries write
    // it.
    Case{"Pierogi stall: each tray costs 9 z\u0142 to make and sells for 24 z\u0142, leftovers are binned. Trays sold: 10, 20 or 30 with probabilities 0,25, 0,6 and 0,15. How many trays?",
         "SOLVED", "newsvendor_discrete", R"({"p":24.0,"c":9.0,"demands":[10.0,20.0,30.0],"probs":[0.25,0.6,0.15]})"},
    Case{"A farmer has 360 m of fencing. What is the largest rectangular area it can enclose?",
         "SOLVED", "fence_max_area", R"({"L":360.0})"},
    Case{"What is the EOQ if the annual demand is 1200, the ordering cost is 50 and the holding cost is 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    Case{"What is the EOQ for annual demand 1200, ordering cost 50 and holding cost 3?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":3.0})"},
    Case{"Reorder point: d = 40, L = 9, sigma = 8 and a service level of 95 per cent.",
         "SOLVED", "reorder_point", R"({"d":40.0,"L":9.0,"sigma":8.0,"SL":0.95})"},
    Case{"What is the EOQ for annual demand 1200, ordering cost 50 and a holding cost?",
         "NEEDS_INPUT", "eoq", "it needs: H"},
    // Customers who arrive give the arrival rate, a server who serves the
    // service rate.
    Case{"In an M/M/1 queue customers arrive at 12 per hour and the service rate is 15 per hour. Find L.",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    Case{"Customers arrive at 12 per hour at a single-server queue with service rate 15 per hour. Find the mean number in the system.",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    Case{"Jobs arrive at 3 per minute at an M/M/1 station that serves 5 per minute. Find W.",
         "SOLVED", "mm1_queue", R"({"lam":3.0,"mu":5.0})"},
    // Each rate is named by its own verb: "arrive" the arrival rate, "are
    // served" the service rate ("customers" names both, and tells nothing).
    Case{"In an M/M/1 queue customers arrive at 12 per hour and are served at 15 per hour. Find L.",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"}),
    kName);

// Greek letters and their names stand for the inputs they abbreviate.
INSTANTIATE_TEST_SUITE_P(GreekSymbols, WrittenValue, testing::Values(
    Case{"Find Lq for an M/M/1 queue with λ = 8 and μ = 10.", "SOLVED", "mm1_queue", R"({"lam":8.0,"mu":10.0})"},
    Case{"Find Lq for an M/M/1 queue with lambda = 8 and mu = 10.", "SOLVED", "mm1_queue", R"({"lam":8.0,"mu":10.0})"},
    Case{"Find Lq for an M/M/1 queue with λ = 8 and σ = 10.", "NEEDS_INPUT", "mm1_queue", "it needs: mu"}),
    kName);

// A direction written "max", "minimise" or "maximum" is the direction; two
// of them hold the choice back, and a question that says none does not
// tell the two assignment capabilities apart.
INSTANTIATE_TEST_SUITE_P(Directions, WrittenValue, testing::Values(
    Case{"Solve the linear program by the simplex method: max c = [3, 2] subject to the constraints A = [[1, 1], [1, 3]], b = [4, 6].",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[3,2],"A":[[1,1],[1,3]],"b":[4,6]})"},
    Case{"Solve the linear program by the simplex method: minimise c = [2, 3] subject to the constraints A = [[1, 1], [1, 3]], b = [4, 6].",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[2,3],"A":[[1,1],[1,3]],"b":[4,6]})"},
    Case{"Max total profit of the assignment with profit matrix [[20, 15], [18, 22]].",
         "SOLVED", "assignment_max_profit", R"({"C":[[20,15],[18,22]]})"},
    Case{"Solve the linear program by the simplex method: min or max c = [3, 2] subject to the constraints A = [[1, 1], [1, 3]], b = [4, 6].",
         "NEEDS_INPUT", "linear_program", "several values of sense are written"},
    Case{"Find the optimal assignment for the matrix [[4, 2], [3, 5]].",
         "NEEDS_INPUT", "assignment_max_profit", "which tells this capability from"},
    // A question joined by "and" ("..., and what is it?") asks of its
    // sentence, superlative and all.
    Case{"The kiln's fuel use over x hours of firing is F(x) = 2x^2 - 36x + 250 litres. Which x gives the smallest fuel use, and what is it?",
         "SOLVED", "quadratic_optimum", R"({"a":2.0,"b":-36.0,"c":250.0,"goal":"minimum"})"}),
    kName);

// A word whose opposite names the capability (an open tank for the closed
// cylinder) holds the reading back, wherever the question writes it.
INSTANTIATE_TEST_SUITE_P(Opposites, WrittenValue, testing::Values(
    Case{"A closed cylindrical can has a volume of 10. Find the radius that minimizes the surface area.",
         "SOLVED", "can_min_surface", R"({"V":10.0})"},
    Case{"An open cylindrical tank has a volume of 10. Find the radius that minimizes the surface area.",
         "NEEDS_INPUT", "can_min_surface", "the question asks about 'open'"}),
    kName);

// A matrix written in rows divided by semicolons, bare or in brackets.
INSTANTIATE_TEST_SUITE_P(MatrixRows, WrittenValue, testing::Values(
    Case{"Minimise the total assignment cost for the cost matrix 9 2 7; 6 4 3; 5 8 1.",
         "SOLVED", "assignment_min_cost", R"({"C":[[9.0,2.0,7.0],[6.0,4.0,3.0],[5.0,8.0,1.0]]})"},
    Case{"Find the mixed-strategy Nash equilibrium probabilities for A = [3 -1; -2 1] and B = [-1 2; 1 -1].",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[3,-1],[-2,1]],"B":[[-1,2],[1,-1]]})"},
    Case{"Find the minimum total assignment cost for the cost matrix 9 2 7; 6 4 3, 5.",
         "NEEDS_INPUT", "assignment_min_cost", "could not be placed"}),
    kName);

// Words of a problem's framing (its method, model, size) and notation
// ("units/yr", "1 || Lmax", "M/M/c") say nothing against a capability; a
// division still does, and so does another capability's name ("M/M/c" read
// by the M/M/1 queue). A sibling that reads other values needs no word to
// tell it apart.
INSTANTIATE_TEST_SUITE_P(FramingAndNotation, WrittenValue, testing::Values(
    Case{"Using the Hungarian algorithm, find the minimum cost assignment for the cost matrix [[4, 2], [3, 5]].",
         "SOLVED", "assignment_min_cost", R"({"C":[[4,2],[3,5]]})"},
    Case{"EOQ: D = 1500 units/yr, S = $40/order, H = $1.20/unit/yr", "SOLVED", "eoq", R"({"D":1500.0,"S":40.0,"H":1.2})"},
    Case{"EDD: 1 || Lmax with p = [3, 2, 5, 4] and d = [6, 4, 12, 9]. Find the maximum lateness.",
         "SOLVED", "edd_max_lateness", R"({"p":[3,2,5,4],"d":[6,4,12,9]})"},
    Case{"M/M/c queue with lam = 2, mu = 3 and c = 2 servers. Find Lq.", "SOLVED", "mmc_queue", R"({"lam":2.0,"mu":3.0,"c":2.0})"},
    Case{"Find the order that minimises mean flow time for jobs p = [3, 8, 1, 4, 2].",
         "SOLVED", "spt_mean_flow_time", R"({"p":[3,8,1,4,2]})"},
    Case{"What are the corner points of this two-variable model: maximize c = [2, 3], A = [[1, 1], [1, 3]], b = [4, 6]?",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[2,3],"A":[[1,1],[1,3]],"b":[4,6]})"},
    // A word asked about that no capability the question may mean names is
    // no doubt: it changes nothing.
    Case{"What are the corner points of this two-variable warehouse: maximize c = [2, 3], A = [[1, 1], [1, 3]], b = [4, 6]?",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[2,3],"A":[[1,1],[1,3]],"b":[4,6]})"},
    Case{"EOQ: D = 1500, S = 40, H = 1.2. What is Q/2?", "NEEDS_INPUT", "eoq", "the question asks about '/'"},
    Case{"M/M/c queue with lam = 2 and mu = 3. Find Lq.", "NEEDS_INPUT", "mmc_queue", "it needs: c"},
    // A number in this capability's own term is its input's value, though a
    // shorter term of another capability holds it ("M/M/1" in "M/M/1/K").
    Case{"M/M/1/K queue with K = 6, arrivals 3 per hour and service 5 per hour. Blocking probability?",
         "SOLVED", "mmck_finite_queue", R"({"lam":3.0,"mu":5.0,"c":1,"K":6.0})"}),
    kName);

// A label and its value in any order and punctuation, terse or in a
// sentence; a label lends its number to no other input ("a $4 holding
// cost" is H wherever the demand's number stands).
INSTANTIATE_TEST_SUITE_P(LabelsAndValues, WrittenValue, testing::Values(
    // What a plant "can bottle" is its production rate; what "the shops
    // take" is demand.
    Case{"Our creamery can bottle 20000 litres a month, while the shops take 8000 litres a month. A changeover costs 150 and holding a litre for a month costs 0.02. How big should each run be?",
         "SOLVED", "epq_production_lot", R"({"D":8000.0,"P":20000.0,"S":150.0,"H":0.02})"},
    // A clause after the value ("600 while firing") counts no things.
    Case{"Weekly figures:\nDemand: 250\nKiln output while firing: 600\nSet-up per campaign (EUR): 180\nHolding per mug (EUR): 0.15\nBest campaign size?",
         "SOLVED", "epq_production_lot", R"({"D":250.0,"P":600.0,"S":180.0,"H":0.15})"},
    // "per bottle and year" is per bottle per year; "and H" is no year.
    Case{"Yearly need (bottles): 36000\nCost per order (EUR): 90\nStorage per bottle and year (EUR): 0.4\nBest order size?",
         "SOLVED", "eoq", R"({"D":36000.0,"S":90.0,"H":0.4})"},
    Case{"Economic order quantity for D = 900 a year, S = 20 per order and H = 4 per unit per year?",
         "SOLVED", "eoq", R"({"D":900.0,"S":20.0,"H":4.0})"},
    Case{"Break-even: overhead 18000 unit price 45 unit cost 27", "SOLVED", "break_even_point", R"({"F_":18000.0,"p":45.0,"v":27.0})"},
    // Two labels joined by "and" name one value.
    Case{"Tom's rent and insurance come to $1,200 a month; each shirt costs $6 to print and sells for $15. How many shirts must he sell to break even?",
         "SOLVED", "break_even_point", R"({"F_":1200.0,"p":15.0,"v":6.0})"},
    // An aside in brackets between a label and its value is passed over; a
    // plus between two words joins them, not two amounts; a currency sign
    // with a blank before spaced thousands makes one amount.
    Case{"Fixed costs (rent, heating, insurance) are £ 5 400 a year; each lamp sells for £ 30 and costs £ 12 to make. Break-even number of lamps?",
         "SOLVED", "break_even_point", R"({"F_":5400.0,"p":30.0,"v":12.0})"},
    Case{"Our fixed cost is 2000 a month. We charge 25 per haircut and the variable cost for shampoo + towels is 5 per haircut. Break-even point?",
         "SOLVED", "break_even_point", R"({"F_":2000.0,"p":25.0,"v":5.0})"},
    Case{"EOQ with D 2400/yr, S $40, H $5", "SOLVED", "eoq", R"({"D":2400.0,"S":40.0,"H":5.0})"},
    Case{"Newsvendor with normal demand: mean 650 sd 90, price 12, cost 7. How many to order?",
         "SOLVED", "newsvendor_normal", R"({"p":12.0,"c":7.0,"mu":650.0,"sigma":90.0})"},
    Case{"A $4 holding cost per unit per year, an annual demand of 1000 units and an ordering cost of $50: what is the EOQ?",
         "SOLVED", "eoq", R"({"D":1000.0,"S":50.0,"H":4.0})"},
    // A bracket after a value that holds a value of its own names that one.
    Case{"Safety stock check: weekly demand 120 (sd 30), lead time 2 weeks, service level 97 %. Reorder point?",
         "SOLVED", "reorder_point", R"({"d":120.0,"L":2.0,"sigma":30.0,"SL":0.97})"},
    // A word of the input's own before a number ("mean") over a noun after
    // it that stands for another ("rooms" for a capacity).
    Case{"Full fare 210, discount fare 120. Full-fare demand is normal with mean 22 rooms and sd 5. Littlewood protection level?",
         "SOLVED", "littlewood_protection", R"({"p1":210.0,"p2":120.0,"mu":22.0,"sigma":5.0})"},
    // A rate after "at" is what the value is, not where ("beds at a rack rate").
    Case{"A hostel lets rooms at the rack rate of 150, or at a discounted rate of 70. Rack-rate demand is normal, mean 18, sd 4. Littlewood protection level?",
         "SOLVED", "littlewood_protection", R"({"p1":150.0,"p2":70.0,"mu":18.0,"sigma":4.0})"},
    Case{"A guesthouse lets beds at a rack rate of 180 and a discounted rate of 95. Rack-rate demand is normal with mean 20 and sd 6. Protection level by Littlewood's rule?",
         "SOLVED", "littlewood_protection", R"({"p1":180.0,"p2":95.0,"mu":20.0,"sigma":6.0})"},
    Case{"Littlewood: full fare $380, discount fare $140, full-fare demand normally distributed with mean 40 and sd 10. Protection level?",
         "SOLVED", "littlewood_protection", R"({"p1":380.0,"p2":140.0,"mu":40.0,"sigma":10.0})"},
    // A word only one input declares tells it from another its shared
    // words name ("saver fare" beside "full fare").
    Case{"Coach seats, protection level?\nfull fare ..... 64\nsaver fare .... 29\nberths ........ 50\nfull-fare demand: normal, mean 18, sd 6",
         "SOLVED", "littlewood_protection", R"({"p1":64.0,"p2":29.0,"mu":18.0,"sigma":6.0,"capacity":50.0})"},
    // A reduced price ("reduced tickets") is the lower fare.
    Case{"Choir concert: a full-price ticket is 30 euro and a reduced ticket is 14 euro. Demand at full price looks normal (mean 120, sd 30). Seats to keep for full-price buyers?",
         "SOLVED", "littlewood_protection", R"({"p1":30.0,"p2":14.0,"mu":120.0,"sigma":30.0})"}),
    kName);

// Lists set apart by blanks or commas belong to the word that names them,
// not to their place: the second machine's times written first are still
// the second machine's.
INSTANTIATE_TEST_SUITE_P(ListsByTheWordThatNamesThem, WrittenValue, testing::Values(
    Case{"0/1 knapsack: profits 12 9 15 6, sizes 4 3 6 2, capacity 10.",
         "SOLVED", "knapsack_01", R"({"values":[12.0,9.0,15.0,6.0],"weights":[4.0,3.0,6.0,2.0],"capacity":10.0})"},
    Case{"Johnson's rule: 2, 7 and 5 hours on machine 2; 4, 3 and 6 hours on machine 1. Best sequence?",
         "SOLVED", "johnson_two_machine", R"({"a":[4.0,3.0,6.0],"b":[2.0,7.0,5.0]})"},
    // Columns headed by the stages the words put in order are the first
    // and the second machine's, whatever their order in the table; what a
    // job "needs" puts nothing in order.
    Case{"Three print jobs need typesetting first, then printing. Hours:\n\nJob\tTypesetting\tPrinting\nJ1\t4\t6\nJ2\t7\t3\nJ3\t2\t5\n\nWhich sequence finishes soonest?",
         "SOLVED", "johnson_two_machine", R"({"a":[4.0,7.0,2.0],"b":[6.0,3.0,5.0]})"},
    Case{"Each panel is painted after sanding. Minutes per panel:\n\nPanel\tPainting\tSanding\nP1\t5\t9\nP2\t8\t4\nP3\t6\t7\nP4\t3\t5\n\nWhich order finishes all four first?",
         "SOLVED", "johnson_two_machine", R"({"a":[9.0,4.0,7.0,5.0],"b":[5.0,8.0,6.0,3.0]})"}),
    kName);

// Edges with arrows, in brackets, "from A to B costs 4" and pairs kept
// apart; precedences "A before C", "C needs A and B".
INSTANTIATE_TEST_SUITE_P(EdgesAndPrecedences, WrittenValue, testing::Values(
    // Lines of edges whose weights are times in several units ("1 h" beside
    // "25 min", "1 h 5 min") are brought to the smallest (the hour had been
    // read as 1 and answered); a weight with no unit among them leaves the
    // lines unread as one list.
    Case{"Quickest way from Gate to Lodge? Walking times, both directions the same:\n- Gate - Mill: 25 min\n- Gate - Pond: 40 min\n- Mill - Pond: 10 min\n- Mill - Lodge: 1 h\n- Pond - Lodge: 1 h 5 min",
         "SOLVED", "shortest_path", R"({"edges":"Gate-Mill 25, Gate-Pond 40, Mill-Pond 10, Mill-Lodge 60, Pond-Lodge 65","source":"Gate","target":"Lodge","directed":false})"},
    Case{"Quickest way from Gate to Lodge? Walking times, both directions the same:\n- Gate - Mill: 25 min\n- Gate - Pond: 40 min\n- Mill - Pond: 10 min\n- Mill - Lodge: 1 h\n- Pond - Lodge: 35 min",
         "SOLVED", "shortest_path", R"({"edges":"Gate-Mill 25, Gate-Pond 40, Mill-Pond 10, Mill-Lodge 60, Pond-Lodge 35","source":"Gate","target":"Lodge","directed":false})"},
    Case{"Quickest way from Gate to Lodge? Walking times, both directions the same:\n- Gate - Mill: 25 min\n- Gate - Pond: 40\n- Mill - Pond: 10 min\n- Mill - Lodge: 1 h\n- Pond - Lodge: 35 min",
         "NEEDS_INPUT", "shortest_path", "could not be placed"},
    // A ">" alone between the two names of an edge's line is its arrow.
    Case{"Ski lifts only go up, minutes each:\nBase > Mid 7\nBase > Ridge 15\nMid > Ridge 6\nMid > Peak 12\nRidge > Peak 4\nFastest route from Base to Peak?",
         "SOLVED", "shortest_path", R"({"edges":"Base-Mid 7, Base-Ridge 15, Mid-Ridge 6, Mid-Peak 12, Ridge-Peak 4","source":"Base","target":"Peak","directed":true})"},
    // ... as do such weights in a sentence; and a flow is asked by its own
    // words, never by "quickest" (it had answered the maximum flow).
    Case{"Walking times: Gate-Mill 25 min, Gate-Pond 40 min, Mill-Pond 10 min, Mill-Lodge 1 h, Pond-Lodge 35 min. Which is the quickest way from Gate to Lodge, both directions alike?",
         "NEEDS_INPUT", "shortest_path", "could not be placed"},
    Case{"Walking times: Gate-Mill 25 min, Gate-Pond 40 min, Mill-Pond 10 min, Mill-Lodge 60 min, Pond-Lodge 35 min. Quickest way from Gate to Lodge?",
         "NEEDS_INPUT", "", "could not be read completely"},
    // "Ida & Jon: 6" on its own line is an edge, as "Ida - Jon: 6" is.
    Case{"Trial scores of the tandem riders, higher is better:\nIda & Jon: 6\nIda & Kim: 4\nJon & Lea: 7\nKim & Lea: 5\nKim & Max: 8\nLea & Max: 3\nWhich matching of riders scores highest in total?",
         "SOLVED", "max_weight_matching", R"({"edges":"Ida-Jon 6, Ida-Kim 4, Jon-Lea 7, Kim-Lea 5, Kim-Max 8, Lea-Max 3"})"},
    // Names listed after an arrow's end are ends from the same start; none
    // is left out (the first alone had been read, and answered).
    Case{"Drivers and the routes they know:\nMia -> R1, R2\nLeo -> R2\nSam -> R1, R3\nOne driver per route: what is the maximum matching?",
         "SOLVED", "bipartite_matching", R"({"edges":"Mia-R1, Mia-R2, Leo-R2, Sam-R1, Sam-R3"})"},
    // "Mia can drive: R1, R2" says what each can take, as "Mia: R1, R2".
    Case{"Drivers and their routes:\n- Mia can drive: R1, R2\n- Leo can drive: R2\n- Sam can drive: R1, R3\nOne driver per route. Largest matching?",
         "SOLVED", "bipartite_matching", R"({"edges":"Mia-R1, Mia-R2, Leo-R2, Sam-R1, Sam-R3"})"},
    // The clause before the colon that opens the edges names them, after a
    // ";" as at a line's start ("...; drive times in minutes:").
    Case{"The van takes these roads; drive times in minutes, every road both ways:\n\nMill – Dock 7\nMill – Yard 4\nYard – Dock 2\nDock – Gate 5\n\nWhat's the quickest route from Mill to Gate?",
         "SOLVED", "shortest_path", R"({"edges":"Mill-Dock 7, Mill-Yard 4, Yard-Dock 2, Dock-Gate 5","source":"Mill","target":"Gate","directed":false})"},
    // Words of capitals beside arrows name nodes, in lines set apart by wide
    // gaps too, and so does one in brackets after the noun it names.
    Case{"Pipe capacities (litres per second):\nIN -> P1    40\nIN -> P2    25\nP1 -> OUT   30\nP2 -> OUT   35\nLargest flow from the well (IN) to the tank (OUT)?",
         "SOLVED", "max_flow", R"({"edges":"IN-P1 40, IN-P2 25, P1-OUT 30, P2-OUT 35","source":"IN","target":"OUT"})"},
    Case{"Max flow from UP to DOWN: UP -> M 7, M -> DOWN 5, UP -> DOWN 2.",
         "SOLVED", "max_flow", R"({"edges":"UP-M 7, M-DOWN 5, UP-DOWN 2","source":"UP","target":"DOWN"})"},
    Case{"Max flow from S to T: S→A 5, S→B 4, A→B 2, A→T 3, B→T 6.",
         "SOLVED", "max_flow", R"({"edges":"S-A 5, S-B 4, A-B 2, A-T 3, B-T 6","source":"S","target":"T"})"},
    Case{"Minimum spanning tree of the edges (A, B, 4), (B, C, 1), (A, C, 6), (C, D, 2).",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"A-B 4, B-C 1, A-C 6, C-D 2"})"},
    Case{"Shortest path from S to T along one-way roads where from S to A costs 4, from A to T costs 3 and from S to T costs 9.",
         "SOLVED", "shortest_path", R"({"edges":"S-A 4, A-T 3, S-T 9","source":"S","target":"T","directed":true})"},
    Case{"Colour the graph so that Kim and Lee cannot sit together, Lee and Max cannot sit together and Kim and Max cannot sit together. Fewest tables?",
         "SOLVED", "graph_coloring", R"({"edges":"Kim-Lee, Lee-Max, Kim-Max"})"},
    Case{"Activities A, B, C have durations [3, 4, 2]; A before C and B before C. Find the critical path.",
         "SOLVED", "critical_path_method", R"({"durations":[3,4,2],"precedences":"A-C, B-C"})"},
    Case{"Activities A, B, C have durations [3, 4, 2]; C needs A and B. Find the critical path.",
         "SOLVED", "critical_path_method", R"({"durations":[3,4,2],"precedences":"A-C, B-C"})"}),
    kName);

// Formulas in algebra: a function's coefficients, a demand line, a linear
// program with its relations; "x, y >= 0" is no constraint row.
INSTANTIATE_TEST_SUITE_P(FormulasInAlgebra, WrittenValue, testing::Values(
    // "use" before an amount says the demand, as "uses" does, though it is
    // a word no label keeps.
    Case{"Our kitchen use 4800 jar per year. Order cost 30, holding cost 0.50 per jar per year, backorder cost 2 per jar per year. What order size is best when backorders are allowed?",
         "SOLVED", "eoq_planned_shortages", R"({"D":4800.0,"S":30.0,"H":0.5,"B":2.0})"},
    // Digits written as subscripts index the variables.
    Case{"Minimise \u00bd x\u1d40Qx + c\u1d40x with Q = [[2, 0], [0, 6]], c = (1, -4), subject to x\u2081 - x\u2082 = 2. Minimiser and multiplier?",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2,0],[0,6]],"c":[1,-4],"A":[[1.0,-1.0]],"b":[2.0]})"},
    // A unit of volume says the volume, as the word would.
    Case{"A sealed cylindrical silo for 65 m3 of barley. Best radius and height to keep the steel to a minimum?",
         "SOLVED", "can_min_surface", R"({"V":65.0})"},
    // A right-hand side may carry its unit, an area's power written plain.
    Case{"Beds of lettuce x and kale y: maximise 5x + 4y subject to 3x + 2y <= 60 m2 and x + 2y <= 40 hours, in whole beds.",
         "SOLVED", "integer_program", R"({"sense":"maximize","c":[5.0,4.0],"A":[[3.0,2.0],[1.0,2.0]],"b":[60.0,40.0]})"},
    // A constraint's right-hand side said again in words is no value of its
    // own; things numbered 1, 2, ... are named, not valued; a Greek letter
    // after a result's noun is its symbol, which the question need not say.
    Case{"Split 90 crates between two docks: minimise x^2 + 2y^2 - 6x subject to x + y = 90. Optimal x and y?",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2.0,0.0],[0.0,4.0]],"c":[-6.0,0.0],"A":[[1.0,1.0]],"b":[90.0]})"},
    Case{"Minimise x^2 + 2y^2 - 6x subject to x + y = 90, and give the Lagrange multiplier.",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2.0,0.0],[0.0,4.0]],"c":[-6.0,0.0],"A":[[1.0,1.0]],"b":[90.0]})"},
    // ... nor one said in the thousands the variables count.
    Case{"A farm mixes feed from two silos at a cost f = 2x\u00b2 + y\u00b2 \u2212 8x \u2212 4y, where x and y count thousands of kg. It needs exactly 6 thousand kg in all, so x + y = 6. With a Lagrange multiplier, which mix minimises f?",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[4.0,0.0],[0.0,2.0]],"c":[-8.0,-4.0],"A":[[1.0,1.0]],"b":[6.0]})"},
    Case{"Oven 1 runs x hours and oven 2 runs y hours; the cost is C(x, y) = 3x^2 + xy + 2y^2 - 8x - 12y + 50. Find the stationary point and its type.",
         "SOLVED", "critical_point_two_variables", R"({"a":3.0,"b":1.0,"c":2.0,"d":-8.0,"e":-12.0,"f0":50.0})"},
    Case{"Find the critical point of f(x, y) = x^2 + 3y^2 - 4x + 2y.",
         "SOLVED", "critical_point_two_variables", R"({"a":1.0,"b":0.0,"c":3.0,"d":-4.0,"e":2.0})"},
    Case{"Profit-maximising output: demand p = 80 - 0.5q, fixed cost 100, unit cost 20.",
         "SOLVED", "profit_max_linear_demand", R"({"a":80.0,"b":0.5,"cv":20.0,"F_":100.0})"},
    // "we lose 250 for every euro" is demand's drop with the price; an Erlang
    // loss still reads "do we lose" as its own.
    Case{"At a price of zero the app would get 8000 downloads a month, and we lose 250 downloads for every euro of price. Which price maximises revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":8000.0,"beta":250.0})"},
    Case{"Calls arrive 10 an hour at random; we have 3 lines and each call lasts 12 minutes on average. A caller meeting only busy lines gives up. Which fraction of callers do we lose?",
         "SOLVED", "erlang_b", R"({"A":2.0,"c":3})"},
    // The cost of making one ("making cost", "production cost", "cost for
    // one lamp") is the marginal cost; "paying 4 each" is a cost.
    Case{"Demand for our lamp is p = 90 - 2q. Cost for one lamp is 30, no fixed cost. Which quantity gives the most profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":90.0,"b":2.0,"cv":30.0})"},
    Case{"Pennants sell at 12 at the final, the club paying 4 each; leftovers are thrown away. Demand is normal, mean 700, standard deviation 150. How many pennants to order?",
         "SOLVED", "newsvendor_normal", R"({"p":12.0,"c":4.0,"mu":700.0,"sigma":150.0})"},
    Case{"Our mill sell rye flour. When we sell q bag, price is p = 60 - 0.2q per bag. Making cost 14 per bag. Which q give most profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":60.0,"b":0.2,"cv":14.0})"},
    Case{"The price of a lamp falls with the number sold: p = 90 - 0.3q. Production cost is 24 per lamp. What output maximises profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":90.0,"b":0.3,"cv":24.0})"},
    Case{"Maximise 3x + 2y subject to x + y <= 8 and 2x + y <= 12 with x, y >= 0 by the simplex method.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[3.0,2.0],"A":[[1.0,1.0],[2.0,1.0]],"b":[8.0,12.0]})"},
    Case{"Solve graphically: minimise z = 2x + 5y subject to x + y ≥ 6, x + 4y ≥ 12, x, y ≥ 0.",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"minimize","c":[2.0,5.0],"A":[[1.0,1.0],[1.0,4.0]],"b":[6.0,12.0],"relations":">=, >="})"},
    // The quantity a formula is said to be is what its optimum gives, and a
    // formula in one variable is no two-variable quadratic's.
    Case{"The height of a stone t seconds after it is thrown is s(t) = -5t^2 + 30t + 4 metres. How great is its maximum height?",
         "SOLVED", "quadratic_optimum", R"({"a":-5.0,"b":30.0,"c":4.0,"goal":"maximum"})"},
    Case{"A firm's profit in thousands when it sells x thousand units is P(x) = -2x^3 + 15x^2 - 24x + 10 for 0 <= x <= 6. What is the largest profit over that range?",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[-2.0,15.0,-24.0,10.0],"lo":0.0,"hi":6.0})"},
    // Variables side by side are their product where the function names
    // them; a term the formula leaves out is 0.
    Case{"Minimise g(x, y, z) = 2x^2 + y^2 + z^2 + yz - 6y + 4z over all of space.",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[4.0,0.0,0.0],[0.0,2.0,1.0],[0.0,1.0,2.0]],"c":[0.0,-6.0,4.0]})"},
    Case{"Classify the critical point of f(x, y) = x^2 + xy + 2y^2 - 4x.",
         "SOLVED", "critical_point_two_variables", R"({"a":1.0,"b":1.0,"c":2.0,"d":-4.0})"},
    // Constraints in algebra beside what each variable earns, listed after
    // a word of money: each number goes to the variable named before or
    // after it, and a profit with no word of the way is made largest.
    Case{"Which plan maximises the margin? Muffins (x) and scones (y).\nmargin: muffins € 0,90, scones € 1,20\noven: 2x + y <= 100\nglaze: x + 3y <= 150",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[0.9,1.2],"A":[[2.0,1.0],[1.0,3.0]],"b":[100.0,150.0]})"},
    Case{"Bread (x) and cake (y) trays for barn 3.\nprofit: 4 per cake tray, 7 per bread tray\nflour: 3x + 2y <= 120\nlabour: x + 2y <= 60\nPlease solve it with the simplex method.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[7.0,4.0],"A":[[3.0,2.0],[1.0,2.0]],"b":[120.0,60.0]})"},
    // A symbol's label before a term of a formula takes no coefficient.
    Case{"Maximise 12X + 15Y. Press A: 2X + 4Y <= 80 hours, press B: 3X + 2Y <= 72 hours, X + Y <= 26. What are the shadow prices?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[12.0,15.0],"A":[[2.0,4.0],[3.0,2.0],[1.0,1.0]],"b":[80.0,72.0,26.0]})"}),
    kName);

// A capability whose telling phrase the question writes ("one extra ...
// worth", "matching") has no rival that answers otherwise and is not
// named; a word of another capability holds a reading back only where
// that one reads one of the quantities read (not one symbol for two).
INSTANTIATE_TEST_SUITE_P(RivalsByTheirWords, WrittenValue, testing::Values(
    Case{"Maximise 30x + 50y subject to 2x + 4y <= 100 and x + 3y <= 60. How much is an extra hour on every machine worth?",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[30.0,50.0],"A":[[2.0,4.0],[1.0,3.0]],"b":[100.0,60.0]})"},
    Case{"Maximum matching of the bipartite graph edges = [[1, 6], [2, 6], [3, 7], [4, 8]]",
         "SOLVED", "bipartite_matching", R"({"edges":[[1,6],[2,6],[3,7],[4,8]]})"},
    // "graph" and "network" name the edges read, no result of another.
    Case{"Find a minimum vertex cover of the network with edges K-L, K-M, L-M, M-N.",
         "SOLVED", "minimum_vertex_cover", R"({"edges":"K-L, K-M, L-M, M-N"})"},
    Case{"Find a maximum matching in the bipartite graph with edges [[1, 6], [2, 6], [3, 7], [4, 8]].",
         "SOLVED", "bipartite_matching", R"({"edges":[[1,6],[2,6],[3,7],[4,8]]})"}),
    kName);

// Relations written as a list or said of all constraints; "<=" of all is
// what the capability takes without them.
INSTANTIATE_TEST_SUITE_P(RelationsInWords, WrittenValue, testing::Values(
    Case{"Simplex: maximize c = [3, 2] with A = [[1, 1], [1, 3]], b = [4, 6] and relations <=, >=.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[3,2],"A":[[1,1],[1,3]],"b":[4,6],"relations":"<=, >="})"},
    Case{"Simplex: minimise c = [2, 3] with A = [[1, 1], [1, 3]], b = [4, 6], all constraints >=.",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[2,3],"A":[[1,1],[1,3]],"b":[4,6],"relations":">=, >="})"},
    Case{"Shadow prices of max c = [4, 3], A = [[2, 1], [1, 1]], b = [10, 7] (all <=).",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[4,3],"A":[[2,1],[1,1]],"b":[10,7]})"}),
    kName);

// Rates and times by their verbs and nouns (a service that "takes 4
// minutes" is 15 per hour), the time "waiting in line", servers counted in
// words and room to wait beside them.
INSTANTIATE_TEST_SUITE_P(QueuesInWords, WrittenValue, testing::Values(
    // The servers' noun alone opening the clause of their rate ("groomer
    // wash 3 dog per hour") tells them; room to wait and the whole agree.
    Case{"The dog salon have 1 groomer and only 2 place for waiting, so maximum 3 dog inside. Dog arrive 2 per hour, groomer wash 3 dog per hour. When full, owners go elsewhere. What share of dogs is turned away?",
         "SOLVED", "mmck_finite_queue", R"({"lam":2.0,"mu":3.0,"c":1,"K":3})"},
    // A version ("v3.2") is a name, no value.
    Case{"Hello team,\n\nthe numbers for the ferry desks (review sheet v3.2):\n\nArrivals per hour: 18\nPassengers served per desk per hour: 7\nNumber of desks: 3\n\nWhat is the mean queue length?",
         "SOLVED", "mmc_queue", R"({"lam":18.0,"mu":7.0,"c":3})"},
    // Verbs of coming in: "drop in", "roll in".
    Case{"At the florist, shoppers drop in at random, about 9 per hour, and the one florist serves 12 per hour. Using M/M/1, what is L?",
         "SOLVED", "mm1_queue", R"({"lam":9.0,"mu":12.0})"},
    Case{"Trucks roll in at 5 per hour and the single weighbridge clears 8 per hour, both Poisson. M/M/1: mean time in the system?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":8.0})"},
    // A time each needs for the work a purpose names ("needs on average 2
    // hours to repair a copier"); "each of the 3 technicians" counts them.
    Case{"A print room runs 6 copiers. Each copier fails about once in every 40 hours, and each of the 3 technicians needs on average 2 hours to repair a copier (exponential times). How many copiers are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.025,"mu":0.5,"c":3})"},
    // Places for so many in all, the one served among them, are the
    // system's capacity.
    Case{"Our car wash have 1 bay, with room for 3 car in total, this include the car under washing. Car arrive 4 per hour random and bay wash 5 car per hour, exponential. When full, car drive away. Please give me average number of car at the wash.",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":5.0,"c":1,"K":3})"},
    // Labelled lines: a rate's unit in brackets ending its label, the
    // servers counted by their noun in the plural (no rate), a day and
    // month in brackets (no value, no decimal point), and a request that
    // asks ("Would you work out the mean wait for us?").
    Case{"Subject: Post office staffing review\n\nHi Tom,\n\nnumbers from Monday (09.06.):\n\nClerks on duty: 2\nCustomers (arrivals per hour): 12\nAverage service time per customer (min): 7,5\n\nWould you work out the mean wait for us? Arrivals are random, service times exponential.\n\nThanks,\nAna",
         "SOLVED", "mmc_queue", R"({"lam":12.0,"mu":8.0,"c":2})"},
    // "the average time a truck waits": the time is asked, what follows
    // tells of it; a target that is a probability or a wait takes no rate.
    Case{"Our depot has 3 forklifts. Trucks arrive at random, on average 5 trucks per hour, and each forklift unloads 2 trucks per hour (exponential). Find the mean time a truck waits.",
         "SOLVED", "mmc_queue", R"({"lam":5.0,"mu":2.0,"c":3})"},
    // Where the arrivals are read, the one rate left is the service's.
    Case{"Shoppers arrive at roughly 20 per hour at the bakery counter; the one baker there manages roughly 24 per hour. Using M/M/1, find the average wait.",
         "SOLVED", "mm1_queue", R"({"lam":20.0,"mu":24.0})"},
    // A line labelled as the places to wait gives the room beside the
    // servers, not the system's capacity.
    Case{"M/M/c/K at a tyre shop: servers = 3, waiting spaces = 2, lam = 9 per hour, each server fits 4 per hour. Share turned away?",
         "SOLVED", "mmck_finite_queue", R"({"lam":9.0,"mu":4.0,"c":3,"K":5})"},
    Case{"M/M/c/K: pumps (servers): 3\nspaces for waiting vans: 2\narrivals: 7 vans per hour\neach pump serves 3 vans per hour\nWhat share of vans is lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":7.0,"mu":3.0,"c":3,"K":5})"},
    // A count of people or posts that each serve at a rate counts the
    // servers, whatever the noun; nouns of another input keep theirs.
    Case{"Walk-in clinic: patients arrive at 9 per hour, and each of the 2 triage nurses sees 6 per hour. Mean number waiting?",
         "SOLVED", "mmc_queue", R"({"lam":9.0,"mu":6.0,"c":2})"},
    Case{"Bikes come to the service stand at 5 per hour. We run 3 benches, each tunes 2 bikes per hour. Probability a bike must wait?",
         "SOLVED", "mmc_queue", R"({"lam":5.0,"mu":2.0,"c":3})"},
    Case{"Ferries: 4 cars per hour arrive; 2 ramps who each load 3 cars per hour; 3 places to wait on the quay. Share of cars turned away (M/M/c/K)?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":3.0,"c":2,"K":5})"},
    Case{"A print shop keeps 5 machines, each fails at 0.1 per hour; two fitters each repair 1 machine per hour. Mean machines down?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.1,"mu":1.0,"c":2})"},
    // So does a line that counts them by its label.
    Case{"Coffee bar, morning rush:\n* Arrivals: 50 customers per hour\n* Baristas on shift: 2\n* Each barista makes 30 drinks per hour\nWhat is the probability that a customer waits?",
         "SOLVED", "mmc_queue", R"({"lam":50.0,"mu":30.0,"c":2})"},
    // ... and a count of things that each fail is the population of a
    // finite source, whatever the noun.
    Case{"A courier firm keeps 9 scooters on the road; each scooter fails at a rate of 0.1 per day and one mechanic repairs at a rate of 0.8 per day. How many scooters are out of action on average?",
         "SOLVED", "machine_repair_queue", R"({"N":9,"lam":0.1,"mu":0.8,"c":1})"},
    // One server counted for a queue whose name holds its one is no value
    // of its own; "machine" guards no capability that shares only a "rate".
    Case{"Boats arrive at the lock at 3 per hour; a passage lasts 15 minutes on average, standard deviation 5 minutes. There is 1 lock keeper. Mean wait in minutes?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.05,"ES":15.0,"sd":5.0})"},
    Case{"Patients arrive at 4 per hour. A scan takes 12 minutes on average with standard deviation 6 minutes, on 1 scanning machine. Average number waiting, M/G/1?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.06666666666666667,"ES":12.0,"sd":6.0})"},
    // "On average" says how a value is meant, not which result it is.
    Case{"Vans arrive at the depot at random, on average 5 per hour, and the single dock unloads 6 per hour. How many vans wait on average in this M/M/1 queue?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.0})"},
    // What "with" opens names the value after it, not the one before.
    Case{"Boats arrive at the lock at 3 per hour; a passage lasts 15 minutes on average with standard deviation 5 minutes (M/G/1). Mean wait in minutes?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.05,"ES":15.0,"sd":5.0})"},
    // A range of clock times is no value; "a second till" asks in no unit.
    Case{"Peak hours 11-2 pm: takeaway orders arrive at 18 per hour and the one cook plates 24 per hour. Find W for this M/M/1 queue.",
         "SOLVED", "mm1_queue", R"({"lam":18.0,"mu":24.0})"},
    Case{"Orders arrive at 18 per hour; one cook plates 24 per hour. Find W for this M/M/1 queue: would a second cook pay?",
         "SOLVED", "mm1_queue", R"({"lam":18.0,"mu":24.0})"},
    // The noun counted, said again after "each", counts the servers; a
    // waiting room "with" chairs, or room for "more ... waiting", is room
    // beside them (a desk had been answered with K = 3 for 3 chairs).
    Case{"A salon has 3 stylists and a waiting room with 4 chairs; clients arrive at 5 per hour and each stylist finishes 2 clients per hour. If every chair is taken, clients leave. Share of clients lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":5.0,"mu":2.0,"c":3,"K":7})"},
    Case{"An M/M/c/K desk has 2 servers and a waiting room with 3 chairs; arrivals 4 per hour, each server handles 3 per hour. Share of arrivals lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":3.0,"c":2,"K":5})"},
    Case{"Ferry terminal: 2 ramps, and the quay holds 3 more cars waiting; cars arrive at 4 per hour and each ramp loads 3 per hour. Share of cars turned away (M/M/c/K)?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":3.0,"c":2,"K":5})"},
    // A place after the verb's "to" says where: the verb names the rate.
    Case{"Vans come to the service yard at 6 per hour; there are 3 servers, and a server finishes 4 vans per hour. Mean wait in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":6.0,"mu":4.0,"c":3})"},
    // Parts in brackets that add up to the number before them are no values.
    Case{"M/M/c/K queue at the car park: 2 ticket machines, capacity 7 cars in total (2 paying + 5 waiting), 30 cars per hour arrive, each machine serves 20 per hour. What share of cars is lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":30.0,"mu":20.0,"c":2,"K":7})"},
    Case{"In an M/M/1 queue customers arrive at 5 per hour and are served at 7 per hour. How long does a customer spend in the system on average?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":7.0})"},
    Case{"An M/M/1 queue: arrivals 10 per hour and each service takes 4 minutes on average. What is the time waiting in line?",
         "SOLVED", "mm1_queue", R"({"lam":10.0,"mu":15.0})"},
    Case{"M/M/3/6 queue with arrival rate 4 and service rate 2 per hour: probability the system is full?",
         "SOLVED", "mmck_finite_queue", R"({"lam":4.0,"mu":2.0,"c":3,"K":6})"},
    Case{"A bank has three tellers; customers arrive at 20 per hour and each teller serves 8 per hour. Mean time in the system?",
         "SOLVED", "mmc_queue", R"({"lam":20.0,"mu":8.0,"c":3})"},
    Case{"A car wash with one bay has room for 2 more cars to wait. Cars arrive at 6 per hour; the bay washes 8 cars per hour. What share of cars is lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":6.0,"mu":8.0,"c":1,"K":3})"},
    // One server is the queue made for one, not the many-server queue with c = 1.
    Case{"A shop with one cashier sees customers arrive at 30 per hour; the cashier serves 40 per hour. How long do customers wait in line on average?",
         "SOLVED", "mm1_queue", R"({"lam":30.0,"mu":40.0})"},
    // A service that does not vary has a spread of 0.
    Case{"Ships arrive at a dock at 0.5 per hour and unloading always takes exactly 1.5 hours. What is the mean wait in the queue?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.5,"ES":1.5,"sd":0.0})"},
    // A share of the callers who wait is how likely waiting is.
    Case{"Orders come in at 90 per hour and one packer handles 12 per hour. Only 10 % of orders may have to wait. How many packers do we need?",
         "SOLVED", "mmc_staffing", R"({"lam":90.0,"mu":12.0,"target":0.1})"},
    // A time that a clause after "so" says again as a rate gives no value
    // of its own; a bracket may say the rate as a time with a word between.
    Case{"Desk plan for the Saturday rush: customers arrive at 60 per hour. A sale takes 5 minutes on average, so one clerk serves 12 customers per hour. Only 30 % of customers should be kept waiting. How many clerks should be on?",
         "SOLVED", "mmc_staffing", R"({"lam":60.0,"mu":12.0,"target":0.3})"},
    Case{"Our bindery runs 6 presses. Each press in use fails at 0,04 per hour (about once every 25 running hours); a single fitter repairs 0,5 presses per hour. How many presses are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.04,"mu":0.5})"},
    // "1 kg ... for one year" is the unit a rate is of, no amount, with the
    // thing kept and where said between.
    Case{"A café uses 3000 kg of beans a year. Each order it places costs $90; to store 1 kg in the cellar for one year costs $2. Economic order size?",
         "SOLVED", "eoq", R"({"D":3000.0,"S":90.0,"H":2.0})"},
    Case{"A café uses 3000 kg of beans a year. Each order it places costs $90; to store one kg of roasted beans in the cellar for a year costs $2. Economic order size?",
         "SOLVED", "eoq", R"({"D":3000.0,"S":90.0,"H":2.0})"},
    // Places to wait written "chair for waiting", one noun for many.
    Case{"A ticket desk have 1 clerk and 3 chair for waiting; people come 6 per hour and the clerk serve 8 per hour. When no chair is free, people leave. How many people are lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":6.0,"mu":8.0,"c":1,"K":4})"},
    // A time said again in brackets as a rate is one value, given by the
    // bracket where it leads with "so".
    Case{"Weaving shed: looms = 6, a running loom fails 0.05 per hour; average repair time 2 h (so 0.5 repairs per h); one mechanic. Mean count of looms out of action?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.05,"mu":0.5,"c":1})"},
    Case{"machines = 5\nfailure_rate_per_machine = 0,1 per h\nmean_fix_time = 4 h (fix rate 0,25 per h)\nmechanics = 1\nHow many machines are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.1,"mu":0.25,"c":1})"},
    // "12 in one hour" is a rate; a wait in minutes beside rates per hour
    // is brought to hours.
    Case{"At our vaccine clinic the patients come 12 in one hour, while each nurse can take 5 patient in one hour. Average wait in line must stay under 3 minute. How many nurse are needed?",
         "SOLVED", "mmc_staffing", R"({"lam":12.0,"mu":5.0,"target":0.05,"criterion":"mean_wait"})"},
    // "i.e." leads to the value said again, named by the words of the first.
    Case{"The dye works has 7 looms. A loom in use breaks about once every 50 hours, i.e. 0.02 per hour, and its one fitter mends 0.4 looms per hour. Mean number of looms down?",
         "SOLVED", "machine_repair_queue", R"({"N":7,"lam":0.02,"mu":0.4,"c":1})"},
    // A plural noun alone labels the count of the things it names.
    Case{"Looms: 8\nFailure rate: a working loom breaks down 0,05 times per day\nRepairs: the one repairer fixes 0,5 looms per day\nHow many looms are out of use on average?",
         "SOLVED", "machine_repair_queue", R"({"N":8,"lam":0.05,"mu":0.5,"c":1})"},
    Case{"Ferry desk: travellers come at 50 per hour, one clerk sells 20 tickets per hour, and the aim is for 25 % of travellers to have to wait, no more. How many clerks?",
         "SOLVED", "mmc_staffing", R"({"lam":50.0,"mu":20.0,"target":0.25})"},
    // Technicians repair; one technician beside jobs to order is no queue.
    Case{"Our print room have 5 machine. Every machine break 0.2 time per day while working. There is 2 technician, and each fix 1 machine per day. How many machine are broken on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.2,"mu":1.0,"c":2})"},
    Case{"Bench jobs waiting (hours): 4, 1, 6, 2. One technician, every job is here already. Which order makes the mean flow time least?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[4.0,1.0,6.0,2.0]})"},
    // What customers buy is the demand, not a cost.
    Case{"Our dairy makes yoghurt pots. Customers buy 40,000 pots a year; the filling line makes 160,000 pots a year when on. A changeover costs $300 and keeping a pot costs $0.20 per year. What batch size is best?",
         "SOLVED", "epq_production_lot", R"({"D":40000.0,"P":160000.0,"S":300.0,"H":0.2})"},
    // Looms and kilns are machines.
    Case{"Our studio fires 5 kilns; a working kiln fails at 0.02 per hour and our one repairer fixes 0.25 kilns per hour. How many kilns are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.02,"mu":0.25,"c":1})"},
    // A whole number with a count's noun right after it counts that noun,
    // whatever rate the line's label names; a fitter repairs.
    Case{"units = 5 kilns\nfailure rate = 2 per week per kiln\nrepair = 1 fitter, repairs 4 kilns per week\n\nq = how many kilns are down on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":2.0,"mu":4.0,"c":1})"},
    Case{"looms = 8\nbreakdowns = 0,1 per hour per loom\nrepair = 1 technician, repair rate 0,5 per hour\nHow many looms stand idle on average?",
         "SOLVED", "machine_repair_queue", R"({"N":8,"lam":0.1,"mu":0.5,"c":1})"},
    // One of the things a number counts or labels is each of them.
    Case{"Our ferry ticket hall has 3 windows. Travellers arrive 40 per hour, and one window serves 16 travellers per hour. Mean wait in the queue, please?",
         "SOLVED", "mmc_queue", R"({"lam":40.0,"mu":16.0,"c":3})"},
    Case{"Ferry ticket hall:\n- windows: 3\n- travellers: 40 an hour, at random\n- one window serves 16 travellers per hour\nMean wait in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":40.0,"mu":16.0,"c":3})"},
    // Staffing for a target no word states, and whose words are not asked,
    // does not lead a queue that read every value.
    Case{"In our pharmacy is 1 window for prescription. Patient come 16 per hour, pharmacist can serve 20 per hour. Please calculate me the mean wait and how much people stand in line.",
         "SOLVED", "mm1_queue", R"({"lam":16.0,"mu":20.0})"},
    Case{"At the post-office counter with one clerk, 10 people come per hour and that clerk can serve 14 per hour. How many in line on average?",
         "SOLVED", "mm1_queue", R"({"lam":10.0,"mu":14.0})"}),
    kName);

// Rows named by the things they belong to, a deadline "within" a time,
// the words of a field ("inverse demand", "bimatrix", "0/1 incidence",
// "every office") that ask about nothing.
INSTANTIATE_TEST_SUITE_P(RowsDeadlinesAndFieldWords, WrittenValue, testing::Values(
    // "due at hour 9" is due at 9 in the unit of the times.
    Case{"Jobs at the bindery (hours from now):\n\u2022 Atlas \u2013 5 h, due at hour 9\n\u2022 Ledger \u2013 2 h, due at hour 3\n\u2022 Hymnal \u2013 4 h, due at hour 12\nWhich order keeps the largest lateness smallest?",
         "SOLVED", "edd_max_lateness", R"({"p":[5.0,2.0,4.0],"d":[9.0,3.0,12.0]})"},
    Case{"PERT: times A (2, 4, 6), B (1, 3, 8), C (2, 3, 4); A before C. Expected duration and the chance of finishing within 10?",
         "SOLVED", "pert_project", R"({"times":[[2,4,6],[1,3,8],[2,3,4]],"precedences":"A-C","deadline":10.0})"},
    Case{"Two identical machines must process five jobs that take 4, 7, 3, 5 and 6 hours. Minimise the makespan.",
         "SOLVED", "parallel_machine_makespan", R"({"p":[4.0,7.0,3.0,5.0,6.0],"m":2})"},
    Case{"Profit max with inverse demand p = 100 - 2q and unit cost 20. Optimal quantity?",
         "SOLVED", "profit_max_linear_demand", R"({"a":100.0,"b":2.0,"cv":20.0})"},
    Case{"Mixed Nash equilibrium of the bimatrix game A = [[1, -1], [-1, 1]], B = [[-1, 1], [1, -1]].",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[1,-1],[-1,1]],"B":[[-1,1],[1,-1]]})"},
    Case{"Connect every office at the lowest cost: A-B 5, B-C 3, A-C 4, C-D 6.",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"A-B 5, B-C 3, A-C 4, C-D 6"})"}),
    kName);

// A count that agrees with the list it counts is that count; one that
// disagrees holds the question back. Two lengths "a by b", "a x b",
// "a-by-b".
INSTANTIATE_TEST_SUITE_P(CountsAndDimensions, WrittenValue, testing::Values(
    Case{"Six orders take 3, 5, 2, 7, 4 and 6 hours on one machine. Order to minimise mean flow time?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[3.0,5.0,2.0,7.0,4.0,6.0]})"},
    Case{"Solve the 2 x 2 game with payoffs [[3, -1], [-2, 4]].", "SOLVED", "zero_sum_2x2", R"({"A":[[3,-1],[-2,4]]})"},
    Case{"Five orders take 3, 5 and 2 hours on one machine. Minimise the mean flow time.",
         "NEEDS_INPUT", "spt_mean_flow_time", "1 stated value(s) could not be placed"},
    Case{"An open box from a 30 by 20 cm sheet: largest volume?", "SOLVED", "open_box_max_volume", R"({"L":30.0,"W":20.0})"},
    Case{"Open box from a sheet 24 in x 15 in: cut size for maximum volume?", "SOLVED", "open_box_max_volume", R"({"L":24.0,"W":15.0})"},
    Case{"A 30-by-20 sheet is made into an open box. What size squares should be cut?",
         "SOLVED", "open_box_max_volume", R"({"L":30.0,"W":20.0})"},
    Case{"How many trucks are needed for loads of 4, 8, 5 and 7 tonnes if each truck carries 10 tonnes?",
         "SOLVED", "bin_packing", R"({"sizes":[4.0,8.0,5.0,7.0],"capacity":10.0})"},
    // A count after "the" or "all" with no noun stands for the things
    // themselves; a noun that is also a verb is the noun after a count.
    Case{"Jobs for the lathe take 4, 9, 6 and 2 hours. In which order should the four run so the mean flow time is least?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[4.0,9.0,6.0,2.0]})"},
    Case{"Parcels of 6, 3, 7 and 5 kg are packed into boxes that each hold 10 kg. How many boxes are needed to pack all four?",
         "SOLVED", "bin_packing", R"({"sizes":[6.0,3.0,7.0,5.0],"capacity":10.0})"},
    Case{"Jobs for the lathe take 4, 9 and 6 hours. In which order should the four run so the mean flow time is least?",
         "NEEDS_INPUT", "spt_mean_flow_time", "1 stated value(s) could not be placed"},
    Case{"A pond is modelled with two state (clear, murky) and two action (treat, leave). Rewards R = [[4, 1], [-2, 0]], transitions T = [[0.65, 0.35], [0.85, 0.15], [0.3, 0.7], [0.2, 0.8]], discount 0.85. Best policy?",
         "SOLVED", "mdp_discounted", R"({"R":[[4,1],[-2,0]],"T":[[0.65,0.35],[0.85,0.15],[0.3,0.7],[0.2,0.8]],"gamma":0.85})"},
    // Two of a pair, the two parties of two payoff matrices, and the places a
    // round trip visits besides its start are no values either.
    Case{"Our volunteers work in pairs. How well two people fit: Ina-Oz 6, Ina-Pia 2, Oz-Pia 5, Oz-Rob 4, Pia-Rob 7, Ina-Rob 3. Each volunteer gets just one partner. Which pairing scores most?",
         "SOLVED", "max_weight_matching", R"({"edges":"Ina-Oz 6, Ina-Pia 2, Oz-Pia 5, Oz-Rob 4, Pia-Rob 7, Ina-Rob 3"})"},
    Case{"Two bakeries each pick Early, Noon or Late opening. First bakery payoffs A = [[4, 2, 3], [5, 1, 2], [2, 2, 6]], second bakery payoffs B = [[3, 4, 1], [2, 1, 5], [4, 3, 2]]. Find every pure-strategy Nash equilibrium.",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[4,2,3],[5,1,2],[2,2,6]],"B":[[3,4,1],[2,1,5],[4,3,2]]})"},
    // The second party's strategies count the columns.
    Case{"Firm A has 2 strategies and firm B has 3 strategies. Payoff of firm A: [[1, 4, 2], [3, 0, 5]]. Payoff of firm B: [[2, 1, 3], [0, 4, 1]]. Which strategy pairs are pure Nash equilibria?",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[1,4,2],[3,0,5]],"B":[[2,1,3],[0,4,1]]})"},
    Case{"A nurse starts at the clinic, visits three patients and returns. Minutes between them:\n\n\tClinic\tP1\tP2\tP3\nClinic\t0\t7\t11\t9\nP1\t7\t0\t5\t12\nP2\t11\t5\t0\t6\nP3\t9\t12\t6\t0\n\nShortest round trip?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,7.0,11.0,9.0],[7.0,0.0,5.0,12.0],[11.0,5.0,0.0,6.0],[9.0,12.0,6.0,0.0]]})"},
    Case{"Tour for the piano tuner: 3 schools, starting and ending at the workshop. Minutes between them:\n\n\tShop\tS1\tS2\tS3\nShop\t0\t7\t11\t9\nS1\t7\t0\t5\t12\nS2\t11\t5\t0\t6\nS3\t9\t12\t6\t0\n\nBest visiting order?",
         "SOLVED", "traveling_salesman", R"({"D":[[0.0,7.0,11.0,9.0],[7.0,0.0,5.0,12.0],[11.0,5.0,0.0,6.0],[9.0,12.0,6.0,0.0]]})"},
    // A count the capability's name states in words counts what it names.
    Case{"Two generals each choose one of three roads. The payoff matrix of the first, which the second loses, is [[1, -1, 2], [0, 3, -2], [2, 1, 0]]. Find the value of the game.",
         "SOLVED", "zero_sum_game", R"({"A":[[1,-1,2],[0,3,-2],[2,1,0]]})"}),
    kName);

// Things each given the same attributes in the same order: an attribute a
// list its words name (the other left to the one list left), or the rows
// of a matrix where no attribute names an input.
INSTANTIATE_TEST_SUITE_P(Records, WrittenValue, testing::Values(
    // Things each with what it is worth and what it weighs, under a
    // capacity: a knapsack, its capacity written twice one value; a totals
    // row no item.
    Case{"Hi all,\n\ngear shortlist for the canoe (capacity 20 kg):\n\nItem\tKg\tValue to us\nTent\t6\t30\nStove\t9\t41\nRope\t4\t15\nCooler\t7\t33\nTotal\t26\t119\n\nWhich items give the most value within 20 kg? Each goes at most once.\n\nRui",
         "SOLVED", "knapsack_01", R"({"values":[30.0,41.0,15.0,33.0],"weights":[6.0,9.0,4.0,7.0],"capacity":20.0})"},
    // Lines of one shape under a heading or bullets, each opening with a
    // number, are the items of one list, as on one line; a sentence over
    // them, its commas as many, is no header of a table.
    Case{"Ice cream cart: a cone sells for 4 and costs 1.50 to make; leftovers are thrown away.\nDemand on a hot day:\n1) 30 cones - 25%\n2) 40 cones - 50%\n3) 50 cones - 25%\nHow many cones should we prepare?",
         "SOLVED", "newsvendor_discrete", R"({"p":4.0,"c":1.5,"demands":[30.0,40.0,50.0],"probs":[0.25,0.5,0.25]})"},
    Case{"Lemonade stand, a cup sells for $2, costs $0.40.\n• 100 cups – 30%\n• 150 cups – 45%\n• 200 cups – 25%\nHow many cups should we mix?",
         "SOLVED", "newsvendor_discrete", R"({"p":2.0,"c":0.4,"demands":[100.0,150.0,200.0],"probs":[0.3,0.45,0.25]})"},
    Case{"A climber can carry 12 kg. The items are a rope (5 kg, value 8), a tent (6 kg, value 9), a stove (2 kg, value 4) and food (3 kg, value 7), each taken at most once. Which items should go in the pack for the most value?",
         "SOLVED", "knapsack_01", R"({"values":[8.0,9.0,4.0,7.0],"weights":[5.0,6.0,2.0,3.0],"capacity":12.0})"},
    Case{"A bakery sells cakes at $15 that cost $6 to bake. Demand is 10 cakes 20% of the time, 11 cakes 50% and 12 cakes 30%. How many should it bake?",
         "SOLVED", "newsvendor_discrete", R"({"p":15.0,"c":6.0,"demands":[10.0,11.0,12.0],"probs":[0.2,0.5,0.3]})"},
    Case{"Rank with TOPSIS: car A costs 20 and scores 7, car B costs 25 and scores 9, car C costs 18 and scores 6; weights [0.6, 0.4] and types [-1, 1].",
         "SOLVED", "topsis", R"({"X":[[20.0,7.0],[25.0,9.0],[18.0,6.0]],"w":[0.6,0.4],"types":[-1,1]})"},
    // Criteria coded in words go to the columns their words name, in
    // whatever order the question states them.
    Case{"Compare three phones with TOPSIS. Phone A costs $300, weighs 150 g and runs 20 h on battery; B costs $450, weighs 180 g and runs 30 h; C costs $350, weighs 160 g and runs 24 h. Battery life is a benefit, while price and weight are costs; weights 0.5, 0.2 and 0.3.",
         "SOLVED", "topsis", R"({"X":[[300.0,150.0,20.0],[450.0,180.0,30.0],[350.0,160.0,24.0]],"w":[0.5,0.2,0.3],"types":[-1,-1,1]})"},
    // Price tiers: each price with the range of sizes it holds for, the
    // first from nothing; tiers that do not start from nothing are no
    // tiers read.
    Case{"A school needs 6000 notebooks a year; each order costs $30 and holding costs 25% of the unit price a year. A notebook costs $8 for fewer than 1000, $7.60 for 1000 to 2499 and $7.20 for 2500 and over. Best order quantity?",
         "SOLVED", "eoq_quantity_discount", R"({"D":6000.0,"S":30.0,"i_rate":0.25,"breaks":[0.0,1000.0,2500.0],"prices":[8.0,7.6,7.2]})"},
    Case{"Quantity discounts: annual demand 900 units, order cost $20, holding rate 30% of price; the price is $5 up to 199 units and $4.50 from 200 units on. What order size is best?",
         "SOLVED", "eoq_quantity_discount", R"({"D":900.0,"S":20.0,"i_rate":0.3,"breaks":[0.0,200.0],"prices":[5.0,4.5]})"},
    // Records one a line, their attributes parted by a comma.
    Case{"One kiln, one load at a time.\nLoad 1: 5 h, weight 2\nLoad 2: 3 h, weight 3\nLoad 3: 8 h, weight 4\nWhich firing order gives the least total weighted completion time?",
         "SOLVED", "wspt_weighted_completion", R"({"p":[5.0,3.0,8.0],"w":[2.0,3.0,4.0]})"},
    // "times" after "of" are times where the results are ("the sum of
    // finishing times").
    Case{"One oven, one tray at a time.\nTray 1: 12 min, weight 3\nTray 2: 7 min, weight 1\nTray 3: 9 min, weight 4\nWhat sequence gives the smallest weighted sum of tray completion times?",
         "SOLVED", "wspt_weighted_completion", R"({"p":[12.0,7.0,9.0],"w":[3.0,1.0,4.0]})"},
    // A coefficient set apart from its letter by a blank, a sign after it.
    Case{"Fuel per trip: f(v) = 1,5 v\u00b2 \u2212 30 v + 260. Which speed v gives the least fuel?",
         "SOLVED", "quadratic_optimum", R"({"a":1.5,"b":-30.0,"c":260.0,"goal":"minimum"})"},
    // A fraction of one character is its coefficient.
    Case{"Take a single gradient step, the step length found exactly, on f(x, y) = 3x\u00b2 + \u00bdy\u00b2 \u2212 6x + y from x0 = (1, 1).",
         "SOLVED", "steepest_descent_step", R"({"Q":[[6.0,0.0],[0.0,1.0]],"c":[-6.0,1.0],"x0":[1,1]})"},
    // Numbers that a formula in brackets writes again are that formula's.
    Case{"Bike hire: we can charge 40 less 0.25 for each extra bike let per day (p = 40 - 0.25q). Each hire costs us 6 in upkeep and our fixed costs are 150 per day. How many hires a day maximise profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":40.0,"b":0.25,"cv":6.0,"F_":150.0})"},
    // Rows of things named by codes under a line that names their numbers.
    Case{"One press, one print job at a time.\nPrint jobs queued (hours):\nJ4  3\nJ7  1\nJ9  5\nJ11  2\nIn what order should they run for the least mean flow time?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[3.0,1.0,5.0,2.0]})"},
    Case{"Quantity discounts: annual demand 900 units, order cost $20, holding rate 30% of price; the price is $5 for 100 to 199 units and $4.50 for 200 units or more. What order size is best?",
         "NEEDS_INPUT", "eoq_quantity_discount", "it needs: breaks (minimum order quantity of each price tier, increasing, the first 0), prices"}),
    kName);

// Pairwise comparisons in words: the things compared are numbered in the
// order first named, and every pair must be judged once; a count of the
// things agrees with the judgments of their pairs.
INSTANTIATE_TEST_SUITE_P(PairwiseComparisons, WrittenValue, testing::Values(
    // "X is preferred over Y with a judgment of N": the pair, then its value.
    Case{"Consistency ratio of these AHP judgments on three timbers: Oak is preferred over Ash with a judgment of 3, Oak over Elm with a judgment of 5, and Ash over Elm with a judgment of 2.",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"Four sites are compared pairwise: A vs B 2, A vs C 3, A vs D 4, B vs C 1, B vs D 2 and C vs D 1/2. What is the AHP consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[2.0,3.0,4.0,1.0,2.0,0.5]})"},
    Case{"For a new laptop, speed is 3 times as important as weight and twice as important as price, and weight is equally as important as price. Find the AHP weights by the geometric mean method.",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[3.0,2.0,1.0]})"},
    Case{"They prefer Rome to Paris 2 to 1 and to Berlin 4 to 1, and Paris to Berlin 3 to 1. Give the AHP consistency ratio.",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[2.0,4.0,3.0]})"},
    Case{"Berlin is 4 times more attractive than Rome, Paris is twice as attractive as Rome and Berlin versus Paris 2. What is the AHP consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[4.0,2.0,0.5]})"},
    // "is" or "=" may stand between a pair and its judgment.
    Case{"Choosing a caterer. In pairs: taste versus price is 3, taste versus service is 5, price versus service is 2. Geometric-mean weights, please.",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"Choosing a caterer. taste vs price = 3, taste vs service = 5, price vs service = 1/2. Priority vector by the eigenvector method, please.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,5.0,0.5]})"},
    // "time" for "times", as second-language writers put it.
    Case{"I rank 3 thing for my new bike: price, weight, comfort. Price is 3 time more valuable than weight and 5 time more valuable than comfort, and weight is 2 time more valuable than comfort. What is the consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,5.0,2.0]})"},
    // A verb of judging may stand before a judgment, and a plain word may
    // end the name of the thing judged against ("water use", "print speed").
    Case{"Picking a boiler: output, water use and noise. Output is rated twice as important as water use and five times as important as noise; water use is reckoned 3 times as important as noise. Weights by the geometric mean?",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[2.0,5.0,3.0]})"},
    Case{"Criteria for a new printer: quality, toner and print speed. Quality is 2 times as important as toner and 4 times as important as print speed, and toner is 3 times as important as print speed. Weights by the geometric mean method?",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[2.0,4.0,3.0]})"},
    Case{"Four things matter for the ward bed: comfort, space, weight and hygiene. Comfort is considered 3 times as important as space, 2 times as important as weight and 4 times as important as hygiene. Space is judged equally important as weight and 2 times as important as hygiene, and weight is 2 times as important as hygiene. What is the consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,2.0,4.0,1.0,2.0,2.0]})"},
    // Whether judgments are consistent asks their consistency, in any of
    // its forms.
    Case{"Pairwise, for the kiln: heat-up vs price 4, heat-up vs size 6, price vs size 2. Are these judgments consistent?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[4.0,6.0,2.0]})"},
    // Numbers counting the criteria off ("1 cost, 2 range, 3 cargo") are
    // no judgments.
    Case{"Three criteria for the van: 1 cost, 2 range, 3 cargo. In pairs: cost vs range 4, cost vs cargo 2, range vs cargo 3. Consistency ratio?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[4.0,2.0,3.0]})"},
    // A pair left unjudged leaves the numbers unread.
    Case{"Three options are compared pairwise: A vs B 3 and A vs C 5. What is the AHP consistency ratio?",
         "NEEDS_INPUT", "ahp_consistency_ratio", "it needs: judgments"}),
    kName);

// A product mix told as a story: a variable per product, numbered in the
// order the products are first named, a row per resource; amounts in the
// products' own unit bound their total. A number the story does not
// account for, or a list of amounts with no list of products to follow,
// leaves it unread.
INSTANTIATE_TEST_SUITE_P(ProductMix, WrittenValue, testing::Values(
    Case{"Use the simplex method: a workshop makes tables, chairs and desks, earning $30, $20 and $10 each. Each table needs 4 hours of carpentry and 2 hours of finishing, each chair 2 hours of carpentry and 2 hours of finishing, and each desk 1 hour of each. The shop has 60 carpentry hours and 40 finishing hours. Find the mix that maximises profit.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[30.0,20.0,10.0],"A":[[4.0,2.0,1.0],[2.0,2.0,1.0]],"b":[60.0,40.0]})"},
    Case{"A bakery makes scones and muffins. A tray of muffins earns $4 and a tray of scones $3. A tray of muffins uses 2 kg of flour and 1 kg of sugar, a tray of scones 1 kg of flour and 1 kg of sugar. It has 40 kg of flour and 30 kg of sugar and must bake at least 5 trays in total. Solve it graphically: how many trays of each maximise profit?",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[3.0,4.0],"A":[[1.0,2.0],[1.0,1.0],[1.0,1.0]],"b":[40.0,30.0,5.0],"relations":"<=, <=, >="})"},
    Case{"A bakery makes muffins and scones in 3 ovens. A tray of muffins earns $4 and a tray of scones $3. A tray of muffins uses 2 kg of flour and 1 kg of sugar, a tray of scones 1 kg of flour and 1 kg of sugar. It has 40 kg of flour and 30 kg of sugar. Solve it graphically: how many trays of each maximise profit?",
         "NEEDS_INPUT", "lp_two_variable_graphical", "could not be placed"},
    // The products in the order first named, whatever order their clauses
    // take; amounts listed after "at least" are all least amounts.
    Case{"A farm grows wheat and barley. Each acre of barley earns $150 and needs 2 hours of labour; each acre of wheat earns $200 and needs 3 hours of labour. There are 100 acres and 240 hours of labour. Use the simplex method to maximise profit.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[200.0,150.0],"A":[[1.0,1.0],[3.0,2.0]],"b":[100.0,240.0]})"},
    Case{"A farmer mixes two feeds. Each kg of feed A costs $2 and gives 3 units of protein and 1 unit of fat; each kg of feed B costs $3 and gives 1 unit of protein and 2 units of fat. At least 12 units of protein and 8 units of fat are needed. Minimise the cost with the simplex method.",
         "SOLVED", "linear_program", R"({"sense":"minimize","c":[2.0,3.0],"A":[[3.0,1.0],[1.0,2.0]],"b":[12.0,8.0],"relations":">=, >="})"},
    // Where the least is sought, an amount with no bound says nothing of
    // how it bounds.
    Case{"A farmer mixes two feeds. Each kg of feed A costs $2 and gives 3 units of protein and 1 unit of fat; each kg of feed B costs $3 and gives 1 unit of protein and 2 units of fat. The mix has 12 units of protein and 8 units of fat. Minimise the cost with the simplex method.",
         "NEEDS_INPUT", "", "could not be placed"},
    // A resource measured in two units is not converted.
    Case{"Use the simplex method to plan chairs and tables. Each chair earns $20 and needs 2 hours of labour; each table earns $30 and needs 90 minutes of labour. There are 40 hours of labour. Maximise profit.",
         "NEEDS_INPUT", "", "could not be placed"},
    Case{"Use the simplex method: profits are $30, $20 and $10 a unit. Each table needs 4 hours of carpentry and 2 hours of finishing, each chair 2 hours of carpentry and 2 hours of finishing, and each desk 1 hour of each. The shop has 60 carpentry hours and 40 finishing hours. Find the mix that maximises profit.",
         "NEEDS_INPUT", "", "could not be placed"}),
    kName);

// Who may take what, each with its choices: a pair for each choice, from
// three people or more; one who is also a choice leaves them unread.
INSTANTIATE_TEST_SUITE_P(ChoicesInWords, WrittenValue, testing::Values(
    Case{"Bipartite matching: Ann can work on Monday or Tuesday, Ben only on Monday, Cal Tuesday or Wednesday and Dee only Wednesday. What is the largest matching?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ann-Monday, Ann-Tuesday, Ben-Monday, Cal-Tuesday, Cal-Wednesday, Dee-Wednesday"})"},
    Case{"Bipartite matching: Ann can work on Monday or Tuesday, Ben only on Monday and Cal Tuesday or Ann. What is the largest matching?",
         "NEEDS_INPUT", "bipartite_matching", "it needs: edges"}),
    kName);

// Payoffs by pairs of strategies: the row player's first, the strategies
// in the order first named; a pair given twice, or one left out, leaves
// them unread.
INSTANTIATE_TEST_SUITE_P(PayoffPairs, WrittenValue, testing::Values(
    // A cell of payoffs "12,12" is both parties', not a decimal comma.
    Case{"Pricing game, payoffs in k€ (Shop 1, Shop 2):\n\nShop 1 \\ Shop 2 | Low | High\nLow | 12,12 | 20,8\nHigh | 8,20 | 16,16\n\nFind every pure Nash equilibrium, please.",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[12.0,20.0],[8.0,16.0]],"B":[[12.0,8.0],[20.0,16.0]]})"},
    Case{"Two shops choose Low or High prices. The payoffs (first shop, second shop) are Low/Low (2, 2), Low/High (5, 1), High/Low (1, 5) and High/High (4, 4). Find the pure Nash equilibria of this bimatrix game.",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[2.0,5.0],[1.0,4.0]],"B":[[2.0,1.0],[5.0,4.0]]})"},
    Case{"A keeper dives Left or Right and a kicker shoots Left or Right; payoffs (keeper, kicker): Left/Left (1, -1), Left/Right (-1, 1), Right/Left (-1, 1), Right/Right (1, -1). Find the mixed-strategy equilibrium.",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[1.0,-1.0],[-1.0,1.0]],"B":[[-1.0,1.0],[1.0,-1.0]]})"},
    Case{"Payoffs (keeper, kicker): Left/Left (1, -1), Left/Right (-1, 1), Right/Left (-1, 1), Left/Left (1, -1). Find the mixed-strategy equilibrium.",
         "NEEDS_INPUT", "", "could not be placed"},
    // The parties named in brackets before a table of pairs say whose
    // number comes first: no pair of a graph.
    Case{"Two bakeries each open Early or Late. Profits (Krume, Laib):\n\n| | Laib Early | Laib Late |\n|---|---|---|\n| Krume Early | (3, 1) | (0, 2) |\n| Krume Late | (1, 3) | (2, 0) |\n\nWhat mixed-strategy equilibrium do they reach?",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[3.0,0.0],[1.0,2.0]],"B":[[1.0,2.0],[3.0,0.0]]})"},
    // Said case by case: "3 if both play Attack", "-1 if Team 1 plays
    // Attack and Team 2 Defend"; the other player's "in the same four
    // cases"; "two-by-two" says 2 x 2.
    Case{"Two stores each pick a Low or a High price. Store 1 earns 4 if both go Low, 1 if Store 1 goes Low and Store 2 High, 6 if Store 1 goes High and Store 2 Low, and 3 if both go High. Store 2 earns 4, 6, 1 and 3 in the same four cases. Find the pure Nash equilibria of this bimatrix game.",
         "SOLVED", "pure_nash_equilibria", R"({"A":[[4.0,1.0],[6.0,3.0]],"B":[[4.0,6.0],[1.0,3.0]]})"},
    Case{"Two teams each choose Attack or Defend. Team 1's gain, which is Team 2's loss, is 3 if both play Attack, -1 if Team 1 plays Attack and Team 2 Defend, -2 if Team 1 plays Defend and Team 2 Attack, and 2 if both play Defend. What is the value of the two-by-two zero-sum game?",
         "SOLVED", "zero_sum_2x2", R"({"A":[[3.0,-1.0],[-2.0,2.0]]})"},
    Case{"Two teams each choose Attack or Defend. Team 1's gain, which is Team 2's loss, is 3 if both play Attack, -1 if Team 1 plays Attack and Team 2 Defend, and 2 if both play Defend. Solve the two-by-two zero-sum game.",
         "NEEDS_INPUT", "", "could not be placed"}),
    kName);

// The activities of a project in sentences: each named by its letter, its
// time or three estimates after "takes", what it waits for by letters or by
// words of a description, or all in a row. Estimates not lowest first, or
// a word that names no activity after "after", leave them unread.
INSTANTIATE_TEST_SUITE_P(ActivitiesInSentences, WrittenValue, testing::Values(
    Case{"A project has four activities. A takes 3 days, B takes 2 days and starts after A, C takes 4 days and starts after A, and D takes 1 day and starts after B and C. What is the critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[3.0,2.0,4.0,1.0],"precedences":"A-B, A-C, B-D, C-D"})"},
    Case{"Renovating a kitchen: removing the old units (A) takes 2 days; rewiring (B) takes 3 days once the old units are out; plumbing (C) takes 2 days once the old units are out; tiling (D) takes 4 days and needs the rewiring and the plumbing. What is the critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,2.0,4.0],"precedences":"A-B, A-C, B-D, C-D"})"},
    Case{"Three tasks are done one after another: A takes 1, 2 and 3 weeks (optimistic, most likely, pessimistic), B takes 2, 4 and 6 weeks and C takes 3, 4 and 8 weeks. What is the expected project length under PERT?",
         "SOLVED", "pert_project", R"({"times":[[1.0,2.0,3.0],[2.0,4.0,6.0],[3.0,4.0,8.0]],"precedences":"A-B, B-C"})"},
    Case{"Three tasks are done one after another: A takes 3, 2 and 6 weeks, B takes 2, 4 and 6 weeks and C takes 3, 4 and 8 weeks. What is the expected project length under PERT?",
         "NEEDS_INPUT", "", "could not be placed"},
    Case{"A project has three activities. A takes 3 days, B takes 2 days after A, and C takes 4 days after the inspection. What is the critical path?",
         "NEEDS_INPUT", "", "could not be placed"},
    // An activity that "can start immediately" waits for none, and those
    // after it are read on.
    Case{"Stage build. Task A rig lights 2 days. Task B hang drapes 3 days, after A. Task C paint flats 4 days, can start immediately. Task D sound check 1 day, after B and C. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,4.0,1.0],"precedences":"A-B, B-D, C-D"})"},
    // An order written after the activities of a sentence: "both" and
    // "each" are those activities; any other order there is held, never
    // dropped.
    Case{"A (survey) takes 4 days. B (drains) takes 6 days and C (fencing) takes 3 days; both can begin once A is done. D (paving) takes 2 days after B. Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[4.0,6.0,3.0,2.0],"precedences":"B-D, A-B, A-C"})"},
    Case{"A (survey) takes 4 days. B (drains) takes 6 days and C (fencing) takes 3 days; the fencing goes up after A. D (paving) takes 2 days after B. Critical path?",
         "NEEDS_INPUT", "", "could not be placed"},
    // A mark may set the letter apart from what the activity is ("A - clear
    // the site: 2", "A. Clear site - 2"); a run in a sentence may name each
    // by its noun ("task B") and set them apart by full stops, one waiting
    // for none. Activities that wait for others are a project's, whatever
    // words the question asks in.
    Case{"Shed build (days):\nA - clear the site: 2\nB - lay the base: 3 (after A)\nC - order the kit: 4\nD - assemble: 2 (after B and C)\nWhich activities are critical?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,4.0,2.0],"precedences":"A-B, B-D, C-D"})"},
    Case{"Shed build, days:\nA. Clear site - 2\nB. Lay base - 3 (after A)\nC. Paint panels - 4 (after A)\nD. Assemble - 2 (after C)\nE. Roof - 1 (after B and D)\nHow long does the build take at the least?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,4.0,2.0,1.0],"precedences":"A-B, A-C, C-D, B-E, D-E"})"},
    Case{"Boat refit: task A sanding 2 day, task B priming 1 day after A, task C new rigging 3 day, task D varnish 2 day after C and B, task E sails 1 day after C. Shortest time for the whole refit?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,1.0,3.0,2.0,1.0],"precedences":"A-B, C-D, B-D, C-E"})"},
    Case{"Boat refit: A sanding, 2 day. B priming, 1 day, after A. C rigging, 3 day, no predecessor. D varnish, 2 day, after B and C. E sails, 1 day, after C. Shortest time for the whole refit?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,1.0,3.0,2.0,1.0],"precedences":"A-B, B-D, C-D, C-E"})"},
    // What an activity waits for may come before its times ("E after C need
    // 1, 3, 4 hour", "F after D and E: 2, 2, 5 hour"); a note of the
    // estimates' order after them changes nothing, and estimates out of
    // order are still held.
    Case{"Mosaic job, 3 activity. A: 2, 3, 7 day (best, likely, worst case). B after A need 1, 2, 6 day. C after A need 3, 5, 7 day. How long is job expected?",
         "SOLVED", "pert_project", R"({"times":[[2.0,3.0,7.0],[1.0,2.0,6.0],[3.0,5.0,7.0]],"precedences":"A-B, A-C"})"},
    Case{"Mosaic job, 3 activity. A: 7, 3, 2 day (worst case, likely, best). B after A need 6, 2, 1 day. C after A need 7, 5, 3 day. How long is job expected?",
         "NEEDS_INPUT", "", "could not be placed"},
    // What it waits for in brackets after its time is read; another note
    // there leaves the run unread.
    Case{"Pergola project: A posts 2 days, B beams 3 days (after A), C lattice 1 day (after B), D paint 2 days (after A). Critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,3.0,1.0,2.0],"precedences":"A-B, B-C, A-D"})"},
    Case{"Pergola project: A posts 2 days, B beams 3 days (see the plan), C lattice 1 day (after B), D paint 2 days (after A). Critical path?",
         "NEEDS_INPUT", "", "could not be"},
    // What each is may stand in brackets after its letter.
    Case{"Pond dig, three time estimates in weeks each: A (mark out) 1, 2, 3; B (excavate) 2, 5, 8; C (line) 1, 3, 5. B comes after A; C after B. Expected length of the job?",
         "SOLVED", "pert_project", R"({"times":[[1.0,2.0,3.0],[2.0,5.0,8.0],[1.0,3.0,5.0]],"precedences":"A-B, B-C"})"},
    Case{"Dental lab order. Activity A: 1, 2, 5 day. B after A: 3, 4, 6 day. C after B: 1, 1, 2 day. D after A: 3, 4, 9 day. Expected time of the project?",
         "SOLVED", "pert_project", R"({"times":[[1.0,2.0,5.0],[3.0,4.0,6.0],[1.0,1.0,2.0],[3.0,4.0,9.0]],"precedences":"A-B, B-C, A-D"})"}),
    kName);

// A question that writes a capability's name says which of its siblings
// it means; a name two siblings share says nothing of which.
INSTANTIATE_TEST_SUITE_P(NamesWritten, WrittenValue, testing::Values(
    // A street's name in one word before the house's number.
    Case{"Our kiosk at Lindenstra\u00dfe 12 sells coffee: customers come at random, 30 an hour, and one barista serves 40 an hour on average. Mean queue length?",
         "SOLVED", "mm1_queue", R"({"lam":30.0,"mu":40.0})"},
    Case{"Our kiosk moved to Bakkevej 7 last spring. Customers come at random, 30 an hour, and one barista serves 40 an hour on average. Mean queue length?",
         "SOLVED", "mm1_queue", R"({"lam":30.0,"mu":40.0})"},
    Case{"Weighted sum model: Ann 60, 40, 7; Bob 55, 15, 8; Cy 70, 60, 6, with weights 0.5, 0.3 and 0.2 and types 1, -1, 1. Which option ranks first?",
         "SOLVED", "weighted_sum_model", R"({"X":[[60.0,40.0,7.0],[55.0,15.0,8.0],[70.0,60.0,6.0]],"w":[0.5,0.3,0.2],"types":[1.0,-1.0,1.0]})"},
    Case{"Weighted product model: Ann 60, 40, 7; Bob 55, 15, 8; Cy 70, 60, 6, with weights 0.5, 0.3 and 0.2 and types 1, -1, 1. Which option ranks first?",
         "SOLVED", "weighted_product_model", R"({"X":[[60.0,40.0,7.0],[55.0,15.0,8.0],[70.0,60.0,6.0]],"w":[0.5,0.3,0.2],"types":[1.0,-1.0,1.0]})"},
    Case{"Solve the assignment problem with the matrix [[3, 8, 5], [7, 2, 9], [6, 5, 3]].",
         "NEEDS_INPUT", "", "which tells this capability from"},
    // A result asked by its noun, its participle unsaid ("backorders" of
    // the planned backorder), is still what the procedure answers.
    Case{"Backorders are fine for our spare filters: yearly demand 2000, order cost 40, holding cost 4 per filter per year, shortage cost 12 per filter per year. How many filters per order, and how many backorders at most?",
         "SOLVED", "eoq_planned_shortages", R"({"D":2000.0,"S":40.0,"H":4.0,"B":12.0})"},
    // The half that writes a quadratic form is no value; a direction
    // asks for no quantity.
    Case{"Please minimise q(x) = 0.5 x'Qx + c'x; here Q = [[5, 2], [2, 3]] and c = [2, -1].",
         "SOLVED", "unconstrained_quadratic_min", R"({"Q":[[5,2],[2,3]],"c":[2,-1]})"},
    Case{"From the notes: minimise 0.5 * x'Qx + c'x subject to A x = b, where Q = [[2, 1], [1, 4]], c = [1, 0], A = [[1, 1]], b = [3]. Minimiser and multiplier?",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2,1],[1,4]],"c":[1,0],"A":[[1,1]],"b":[3]})"},
    Case{"Tutorial check:\n1. q(x) = c'x + 1/2 x'Qx\n2. Q = [4 1; 1 3], c = (-2, 1)\n3. start at x0 = (1, 0)\n4. a single steepest-descent iteration, exact line search: how long is the step, where does it land?",
         "SOLVED", "steepest_descent_step", R"({"Q":[[4,1],[1,3]],"c":[-2,1],"x0":[1,0]})"},
    // "1 iteration" runs the method once, as the capability does; more are
    // another answer, held.
    Case{"Exact line search, 1 iteration of steepest descent from x0 = (0, 2) on the quadratic with Hessian Q = [5 1; 1 2] and linear term c = (3, -1).",
         "SOLVED", "steepest_descent_step", R"({"Q":[[5,1],[1,2]],"c":[3,-1],"x0":[0,2]})"},
    Case{"Exact line search, 3 iterations of steepest descent from x0 = (0, 2) on the quadratic with Hessian Q = [5 1; 1 2] and linear term c = (3, -1).",
         "NEEDS_INPUT", "steepest_descent_step", "could not be placed ('3')"},
    // A release, a week, a stall or a question named by its number: the
    // number is its name.
    Case{"Release 3.1 plan (days)\nA design ...... 2\nB code ........ 5   after A\nC test ........ 3   after B\nD docs ........ 1   after A\nProject length and critical path?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,5.0,3.0,1.0],"precedences":"A-B, B-C, A-D"})"},
    Case{"Week 12 figures: cars arrive at 10 per hour; the wash bay serves 12 per hour. M/M/1: mean number waiting?",
         "SOLVED", "mm1_queue", R"({"lam":10.0,"mu":12.0})"},
    Case{"Pancake stall 9. Inverse demand p = 12 - 0.05q, unit cost 2. Output for maximum profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":12.0,"b":0.05,"cv":2.0})"},
    Case{"Question 4: inverse demand p = 12 - 0.05q, unit cost 2. Output for maximum profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":12.0,"b":0.05,"cv":2.0})"}),
    kName);

// A shape the capability excludes ends the question; a flag is read by the
// words of its condition, a negation before them included; money in
// hundredths beside whole units is brought to the whole unit, and stays
// as written where all of it is in hundredths.
INSTANTIATE_TEST_SUITE_P(ShapesFlagsAndMoney, WrittenValue, testing::Values(
    Case{"A farmer has 200 m of fencing to fence a circular field. What is the largest area?",
         "OUT_OF_SCOPE", "", "a circular shape"},
    Case{"A farmer has 120 m of fencing for a rectangular pen against a barn wall. Largest area?",
         "SOLVED", "fence_max_area", R"({"L":120.0,"wall":true})"},
    Case{"A farmer has 120 m of fencing for a rectangular pen with no wall to use. Largest area?",
         "SOLVED", "fence_max_area", R"({"L":120.0,"wall":false})"},
    Case{"Order quantity with D = 9000 units a year, S = $80 an order and H = 30 cents per unit a year.",
         "SOLVED", "eoq", R"({"D":9000.0,"S":80.0,"H":0.3})"},
    Case{"EOQ: yearly demand 12000 units, ordering cost 100 cents, holding cost 20 cents per unit per year.",
         "SOLVED", "eoq", R"({"D":12000.0,"S":100.0,"H":20.0})"}),
    kName);

// Words that could not change the answer hold nothing back: the noun that
// names a list of edges asked about again, a total said as the sum of the
// very costs a result adds, a capability the question says it is not, and
// pairs counted of a matching.
INSTANTIATE_TEST_SUITE_P(DoubtsOfNoConsequence, WrittenValue, testing::Values(
    Case{"The council could lay fibre along these routes: Mill-Farm 3, Mill-Inn 5, Farm-Inn 2, Inn-Quay 4, Farm-Quay 6 (km). Which routes should it use to get every site connected, using least total fibre?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"Mill-Farm 3, Mill-Inn 5, Farm-Inn 2, Inn-Quay 4, Farm-Quay 6"})"},
    Case{"The kiosk sells 5200 bottles of juice a year. Each order placed costs 45 and a bottle held for a year costs 0.80. What order size gives the smallest total of holding and ordering costs?",
         "SOLVED", "eoq", R"({"D":5200.0,"S":45.0,"H":0.8})"},
    Case{"Lamps: demand 9000 a year, production rate 24000 a year, so stock builds while the line runs; this is not a simple EOQ case. Setup 400 per run, holding 3 per lamp per year. Best run size?",
         "SOLVED", "epq_production_lot", R"({"D":9000.0,"P":24000.0,"S":400.0,"H":3.0})"},
    // A count of the things left ("the other three"), how far back the
    // figures go ("the last three summers") and a thing named by its number
    // ("clinic 3") are no values.
    Case{"We fence a yard against the long wall of the barn, so only the other three need fencing; we have 90 m of fence. Largest area?",
         "SOLVED", "fence_max_area", R"({"L":90.0,"wall":true})"},
    Case{"From the last three summers: kayak demand q = 300 - 4p. Which price maximises revenue?",
         "SOLVED", "revenue_max_linear_demand", R"({"alpha":300.0,"beta":4.0})"},
    Case{"Lab work for the back room of clinic 3: processing times 4, 2, 6 days; due dates 9, 5, 16. EDD order and maximum lateness?",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,6.0],"d":[9.0,5.0,16.0]})"},
    // A method the question turns away from ("not the eigenvector"), a
    // number a formula just before it writes again, a day of the month,
    // what nobody does, and a verb after its subject ("we finish") ask for
    // nothing and give no value.
    Case{"Judgments in pairs: taste vs price 3, taste vs looks 4, price vs looks 2. Weights by the geometric mean, not by the eigenvector, please.",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[3.0,4.0,2.0]})"},
    // A method named by the words of one capability alone ("principal
    // eigenvector") chooses it over a sibling whose words said are common to
    // both ("weights", "method") or denied ("no pure equilibrium", "no
    // pure-strategy equilibrium").
    Case{"Choosing a rowing club's new boat. Judged in pairs: speed vs price 3, speed vs stability 5, price vs stability 2. With the eigenvector method, compute priority weights for speed, price and stability.",
         "SOLVED", "ahp_priority_vector", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"Choosing a rowing club's new boat. Judged in pairs: speed vs price 3, speed vs stability 5, price vs stability 2. With the geometric mean method, compute weights for speed, price and stability.",
         "SOLVED", "ahp_geometric_mean", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"Two cafes pick a price (payoffs as row cafe, column cafe):\n\n          Low      High\nLow     (3, 0)   (1, 2)\nHigh    (0, 3)   (2, 1)\n\nThere is no pure equilibrium here, so with what probabilities does each cafe mix?",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[3.0,1.0],[0.0,2.0]],"B":[[0.0,2.0],[3.0,1.0]]})"},
    Case{"Two cafes pick a price (payoffs as row cafe, column cafe):\n\n          Low      High\nLow     (3, 0)   (1, 2)\nHigh    (0, 3)   (2, 1)\n\nNo pure-strategy equilibrium exists, so with what probabilities does each cafe mix?",
         "SOLVED", "mixed_nash_2x2", R"({"A":[[3.0,1.0],[0.0,2.0]],"B":[[0.0,2.0],[3.0,1.0]]})"},
    // A cost line gives a break-even its fixed and its variable cost.
    Case{"Our weekly cost is C = 1200 + 6,5q and each lamp sells for 14,50. How many lamps to break even?",
         "SOLVED", "break_even_point", R"({"F_":1200.0,"p":14.5,"v":6.5})"},
    Case{"TC = 4x + 800, price 12 per unit: break-even quantity?",
         "SOLVED", "break_even_point", R"({"F_":800.0,"p":12.0,"v":4.0})"},
    Case{"Mugs: price p = 30 - 0.01q, cost C = 900 + 7q (rent + 7 per mug). What output maximises profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":30.0,"b":0.01,"cv":7.0,"F_":900.0})"},
    Case{"For the fair on the 22nd we restock pens: demand 5000 a year, order cost 40, holding cost 2 per pen per year. What is the EOQ?",
         "SOLVED", "eoq", R"({"D":5000.0,"S":40.0,"H":2.0})"},
    Case{"Cost matrix, nurses by wards: Ada 4 7 3, Ben 6 2 5, Cy 3 6 8. Each nurse takes one ward and nobody covers two wards. Least total cost assignment?",
         "SOLVED", "assignment_min_cost", R"({"C":[[4.0,7.0,3.0],[6.0,2.0,5.0],[3.0,6.0,8.0]]})"},
    Case{"Estimates in days:\n\nTask  Optimistic  Likely  Pessimistic  After\nA     2           4       6            -\nB     3           5       9            A\nC     1           2       3            B\n\nThe client wants the job done within 13 days. What is the likelihood we finish by then?",
         "SOLVED", "pert_project", R"({"times":[[2.0,4.0,6.0],[3.0,5.0,9.0],[1.0,2.0,3.0]],"precedences":"A-B, B-C","deadline":13.0})"},
    // A number pointed back to ("those 6 hours") is said again, no value.
    Case{"The load is f(t) = t^3 - 9t^2 + 24t + 10 for 0 <= t <= 6. Find the greatest and least values of f over those 6 hours.",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[1.0,-9.0,24.0,10.0],"lo":0.0,"hi":6.0})"},
    // A bound the writer holds "it", the result, to asks for nothing.
    Case{"Pairwise judgments for three suppliers: Ada vs Bea 3, Ada vs Cal 5, Bea vs Cal 2. What is the consistency ratio, and is it below 0.1?",
         "SOLVED", "ahp_consistency_ratio", R"({"judgments":[3.0,5.0,2.0]})"},
    Case{"We fence a paddock beside the stable wall, so only the other three need fencing; 60 m of rail in total. Largest area?",
         "SOLVED", "fence_max_area", R"({"L":60.0,"wall":true})"},
    // What the edges mean, said with a negation ("can't share a slot"), is
    // read, with or without its apostrophe.
    Case{"Two talks can't share a slot if one speaker gives both. Clashes: Ann-Bo, Bo-Cy, Cy-Di, Ann-Di. How many time slots do we need at least?",
         "SOLVED", "graph_coloring", R"({"edges":"Ann-Bo, Bo-Cy, Cy-Di, Ann-Di"})"},
    Case{"Tutors and pupils who get on: Ines-Bo, Ines-Cy, Jon-Bo, Kai-Cy, Kai-Dee. How many pairs can we form, one pupil per tutor?",
         "SOLVED", "bipartite_matching", R"({"edges":"Ines-Bo, Ines-Cy, Jon-Bo, Kai-Cy, Kai-Dee"})"}),
    kName);
// A line ending in a colon labels the data under it and asks for nothing:
// the task written after the data is what the message asks.
INSTANTIATE_TEST_SUITE_P(LabelsOverTheirData, WrittenValue, testing::Values(
    Case{"Cost of each worker on each task (EUR):\n\tWeld\tPaint\tPack\nIgor\t40\t55\t38\nLena\t47\t36\t52\nMo\t39\t44\t41\n"
         "Assign one task to each worker with minimum total cost.",
         "SOLVED", "assignment_min_cost", R"({"C":[[40.0,55.0,38.0],[47.0,36.0,52.0],[39.0,44.0,41.0]]})"}),
    kName);

// Names joined by "and" before as many numbers joined so give each number
// its own name, in order; two numbers joined by "and" that close a clause
// are one list where a word names it, and a count of the things such a
// list is told of must agree with it.
INSTANTIATE_TEST_SUITE_P(NumbersNamedInTurn, WrittenValue, testing::Values(
    Case{"Weekly use of gloves has mean and standard deviation 120 and 30 boxes; lead time 2 weeks; service level 90%. What is the reorder point?",
         "SOLVED", "reorder_point", R"({"d":120.0,"L":2.0,"sigma":30.0,"SL":0.9})"},
    Case{"At the kiosk the arrival and service rates are 18 and 24 per hour with one attendant. M/M/1: mean time in the queue?",
         "SOLVED", "mm1_queue", R"({"lam":18.0,"mu":24.0})"},
    Case{"For the resin we use 5000 litres a year; ordering and holding costs are 75 and 3. EOQ?",
         "SOLVED", "eoq", R"({"D":5000.0,"S":75.0,"H":3.0})"},
    Case{"Supplies are 90 and 60 boxes; the three clinics need 50, 40 and 60 boxes; cost per box [[4, 6, 3], [5, 2, 7]]. Cheapest delivery plan?",
         "SOLVED", "transportation_problem", R"({"supply":[90.0,60.0],"demand":[50.0,40.0,60.0],"cost":[[4,6,3],[5,2,7]]})"},
    Case{"Two bakeries can supply 90 and 60 trays; the three clinics need 50, 40 and 60 trays; cost per tray [[4, 6, 3], [5, 2, 7]]. Cheapest delivery plan?",
         "SOLVED", "transportation_problem", R"({"supply":[90.0,60.0],"demand":[50.0,40.0,60.0],"cost":[[4,6,3],[5,2,7]]})"},
    Case{"Four bakeries can supply 90 and 60 trays; the three clinics need 50, 40 and 60 trays; cost per tray [[4, 6, 3], [5, 2, 7]]. Cheapest delivery plan?",
         "NEEDS_INPUT", "", "could not be read completely"},
    // "Costs" is another capability's symbol: here it names the list.
    Case{"Supply [90, 60]; demand [50, 40, 60]. Costs: [[4, 6, 3], [5, 2, 7]]. Find the cheapest delivery plan.",
         "SOLVED", "transportation_problem", R"({"supply":[90,60],"demand":[50,40,60],"cost":[[4,6,3],[5,2,7]]})"}),
    kName);

// A thing named by its number ("item 4471") is no value beside the values
// said of it.
INSTANTIATE_TEST_SUITE_P(ThingsNamedByNumbers, WrittenValue, testing::Values(
    Case{"Hi, for item 4471 we sell 9 000 units a year; each order costs $60 to raise and holding is $4 per unit per year. What is the EOQ?",
         "SOLVED", "eoq", R"({"D":9000.0,"S":60.0,"H":4.0})"},
    Case{"Annual demand of item 4471 is 9 000 units; each order costs $60 and holding one unit costs $4 a year. EOQ?",
         "SOLVED", "eoq", R"({"D":9000.0,"S":60.0,"H":4.0})"},
    // ... nor is the number of any thing said before the value ("valve 7731").
    Case{"The yearly demand for valve 7731 is 2 500 pieces, each order costs $40 and holding a valve for a year costs $2. Order size?",
         "SOLVED", "eoq", R"({"D":2500.0,"S":40.0,"H":2.0})"},
    Case{"Fixed cost of press 12 is $4 800; each bracket sells at $6 and costs $2 to make. How many brackets to break even?",
         "SOLVED", "break_even_point", R"({"F_":4800.0,"p":6.0,"v":2.0})"}),
    kName);

// A span of time per thing ("9 minutes per wash", a line "Minutes per
// wash: 9") is the time each takes, the service rate's reciprocal where it
// is said to be the mean; a heading over labelled lines lends its words to
// none of them; people "turn up" as they arrive.
INSTANTIATE_TEST_SUITE_P(TimesPerThing, WrittenValue, testing::Values(
    Case{"Vans arrive at the wash bay at random, 5 an hour; one washer, 9 minutes per wash on average (exponential). Mean queue length?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.666666666666667})"},
    Case{"Hello,\nWash bay log:\nVans per hour: 5\nAverage minutes per wash: 9\nOne washer, exponential times. Mean queue length?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.666666666666667})"},
    Case{"Log from the service desk:\nCalls per hour: 9\nAverage minutes per call: 5\nOne agent. What is the average queueing delay?",
         "SOLVED", "mm1_queue", R"({"lam":9.0,"mu":12.0})"},
    // Servers told by their work with words of it after the noun; a
    // heading's place number; a time per thing with its unit, said
    // exponential.
    Case{"The eye clinic has 3 opticians fitting lenses. Patients arrive at random, 10 per hour, and each optician sees 4 patients an hour on average (exponential). Mean wait in line?",
         "SOLVED", "mmc_queue", R"({"lam":10.0,"mu":4.0,"c":3})"},
    Case{"Hello Ms. Ortiz,\n\nfigures for the loading docks at Quay 7:\n\nNumber of loading docks: 3\nTrucks arriving: 5 per hour (Poisson)\nUnloading time per truck: 30 min (exponential)\n\nWhat is the probability a truck must wait?\n\nBest regards\nTomas",
         "SOLVED", "mmc_queue", R"({"lam":5.0,"mu":2.0,"c":3})"},
    Case{"Arrivals per hour: 8\nMean service time (min): 6\nOne clerk. Mean wait in the queue?",
         "SOLVED", "mm1_queue", R"({"lam":8.0,"mu":10.0})"},
    // One of the things and its time ("One wash = 9 min", "Each wash: 9
    // min") is the span each takes.
    Case{"Vans come to the wash bay at random, 5 an hour. One washer. One wash = 9 min on average, exponential. Mean number of vans waiting?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.666666666666667})"},
    Case{"Vans come to the wash bay at random, 5 an hour. One washer. Each wash: 9 min on average, exponential. Mean number of vans waiting?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.666666666666667})"},
    // A word of the mean before "time" names no work of its own.
    Case{"Arrivals per hour: 12\nTellers: 2\nAverage time per customer: 6 minutes\nExponential times. Mean wait in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":12.0,"mu":10.0,"c":2})"},
    // A rate's unit a few words of when follow ("calls per hour at night");
    // a signature under two dashes; a pair table's time per thing whose
    // unit ends the label in brackets; one clerk where one server is all.
    Case{"Hej Nils,\n- ambulance lines: 5\n- calls per hour at night: 30\n- average call length: 4 min\nCallers meeting only occupied lines are lost. Blocking probability (Erlang B)?",
         "SOLVED", "erlang_b", R"({"A":2.0,"c":5})"},
    Case{"Hi all,\n\n| figure | value |\n|---|---|\n| orders arriving per hour | 10 |\n| avg packing time per order (min) | 5 |\n| clerks on shift | 1 |\n\nPoisson arrivals, exponential packing. Mean number of orders in the system?\n\n-- \nLena Ruiz\nDispatch\ntel. +34 91 000 2231",
         "SOLVED", "mm1_queue", R"({"lam":10.0,"mu":12.0})"},
    // A place that "expects" people has them arrive; "3D" before its noun
    // is no number; "done earliest" asks the least makespan.
    Case{"The cloakroom desk expects 60 guests an hour at the gala, and each attendant can serve 25 guests an hour. How many attendants keep the share of guests who wait to 10% or less?",
         "SOLVED", "mmc_staffing", R"({"lam":60.0,"mu":25.0,"target":0.1})"},
    Case{"Our studio owns 2 identical 3D printer and six model job of 4, 9, 3, 7, 5, 6 hour. How do we split them so everything is done earliest?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[4.0,9.0,3.0,7.0,5.0,6.0],"m":2})"},
    // Edging is a length of fencing; an amount per the thing the question
    // counts ("the cost per lamp", "how many lamps") is per unit.
    Case{"A scout troop has 48 m of edging to go around all four sides of a rectangular camp kitchen plot. What length and width give the greatest area?",
         "SOLVED", "fence_max_area", R"({"L":48.0,"wall":false})"},
    Case{"Demand for our desk lamp follows p = 90 - 2q, and the cost per lamp is 30. How many lamps maximise profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":90.0,"b":2.0,"cv":30.0})"},
    Case{"A bakery sells cakes; the price falls as p = 60 - 0.2q and the cost per cake is 12, with no fixed cost. How many cakes maximise profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":60.0,"b":0.2,"cv":12.0})"},
    Case{"Our wool cap sells at p = 70 - 0.25q; the cost to knit one cap is 18. How many caps maximise profit?",
         "SOLVED", "profit_max_linear_demand", R"({"a":70.0,"b":0.25,"cv":18.0})"},
    // The everyday nouns of a path's weights asked of it ("what does it
    // cost", "the least total energy", "shortest lane lengths"); a formula
    // named as it is made least ("Minimize g = ..."); a negative weight is
    // for the shortest path that takes one.
    Case{"Ferry links run one way; a link with a minus sign pays a refund: K to L 5, K to M 9, L to M -3, M to N 4, L to N 8. What is the cheapest way from K to N, and how much must be paid for it?",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"K-L 5, K-M 9, L-M -3, M-N 4, L-N 8","source":"K","target":"N"})"},
    Case{"A rover drives one-way tracks; a descent charges the battery, so its energy use is negative. Energy per track: Dock\u2192Hill 5, Dock\u2192Pond 3, Hill\u2192Pond -2, Pond\u2192Gate 6, Hill\u2192Gate 8. Which path from Dock to Gate needs the least total energy?",
         "SOLVED", "bellman_ford_shortest_path", R"({"edges":"Dock-Hill 5, Dock-Pond 3, Hill-Pond -2, Pond-Gate 6, Hill-Gate 8","source":"Dock","target":"Gate"})"},
    Case{"Four farms are joined by two-way lanes with these lengths in km: Ash\u2013Birch 7, Ash\u2013Cedar 4, Birch\u2013Cedar 2, Birch\u2013Dale 6, Cedar\u2013Dale 9. Give the table of shortest lane lengths between every pair of farms.",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"Ash-Birch 7, Ash-Cedar 4, Birch-Cedar 2, Birch-Dale 6, Cedar-Dale 9","directed":false})"},
    // "one" of the thing the work is told of is no amount a negation turns.
    Case{"Trucks arrive at a weighbridge at 3 per hour. The time to handle one truck is not exponential: mean 12 minutes, standard deviation 5 minutes. Mean wait (M/G/1)?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.05,"ES":12.0,"sd":5.0})"},
    Case{"Walkers turn up at the ferry ticket window at random, about 20 an hour, and the one clerk sells 30 tickets an hour on average. Mean wait in line?",
         "SOLVED", "mm1_queue", R"({"lam":20.0,"mu":30.0})"}),
    kName);

// A closing word alone on its line in any tongue ("Groetjes,") signs the
// message with the name and telephone under it; a question that names the
// primary result beside another is answered, leading with the primary.
INSTANTIATE_TEST_SUITE_P(EndsAndAskedResults, WrittenValue, testing::Values(
    Case{"Hoi Bram,\nThe print room gets 12 jobs an hour and one operator handles 15 an hour (both exponential).\nWhat is the mean number of jobs waiting?\n\nGroetjes,\nLieke\n06-2468 1357",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    // "(both >= 0)" bounds every variable; "which branches" asks for the
    // things the answer picks, no quantity.
    Case{"Please solve as a linear program:\nmaximise 5a + 3b\nsubject to\n  a + b <= 12\n  2a + b <= 18\n(both >= 0)",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[5.0,3.0],"A":[[1.0,1.0],[2.0,1.0]],"b":[12.0,18.0]})"},
    Case{"A credit union may open branches in two suburbs, with fixed costs of 30 and 45. Serving three estates costs from branch 1: 6, 9, 12; from branch 2: 10, 4, 5. Which branches should open to keep the total cost least?",
         "SOLVED", "facility_location", R"({"fixed":[30.0,45.0],"cost":[[6.0,9.0,12.0],[10.0,4.0,5.0]]})"},
    Case{"The ferry office have 2 clerk. Travellers arrive 30 per hour, one clerk serve 18 per hour. Please give the mean number of people in line and how long each waits.",
         "SOLVED", "mmc_queue", R"({"lam":30.0,"mu":18.0,"c":2})"},
    // A number after a place's noun and before a span of time is a rate,
    // no name ("reach the packing line 12 per hour").
    Case{"Orders reach the packing line 12 per hour; the one packer needs 4 minutes per order on average (both exponential). Mean time in the system?",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    // Vets, tills and dispatchers serve, as clerks do.
    Case{"A farm practice has 3 vets. Animals come in at 9 an hour; a consultation takes 15 minutes on average. Mean wait?",
         "SOLVED", "mmc_queue", R"({"lam":9.0,"mu":4.0,"c":3})"}),
    kName);

// A rate's unit at the end of a line's label ("per week" before a tab)
// stands with the value: a lead time in days beside weekly demand is in
// another unit, held rather than read as weeks.
INSTANTIATE_TEST_SUITE_P(RatesInLineLabels, WrittenValue, testing::Values(
    Case{"Avg demand per week\t40\nStd dev of demand per week\t8\nLead time\t10 days\nCycle service level\t95%\nReorder point?",
         "NEEDS_INPUT", "reorder_point", "different time units"},
    // The label's unit stands right after the value and its noun, before a
    // note after a comma ("4 document boxes per hour, random").
    Case{"Intake desk of the archive:\nArrivals per hour: 4 document boxes, random\nCataloguing time per box: 12 min on average (exponential), one archivist\nHow long does a box wait before cataloguing starts?",
         "SOLVED", "mm1_queue", R"({"lam":4.0,"mu":5.0})"},
    // A thing's number before an address is its name ("hall 3, 21 Quay
    // Street"), no value.
    Case{"Forwarded from the front desk (hall 3, 21 Quay Street):\nArrivals per hour: 6\nService time per visitor: 8 min mean (exponential), single clerk\nMean wait in line?",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":7.5})"},
    // Labelled lines whose values a gap sets apart, one a code: no table
    // headed by the code's line.
    Case{"Morning,\n\nthe taxi office phones: when all lines are engaged the caller gives up.\n\nDepot ID:              GX-4410\nPhone lines (count):   4\nOffered load (Erlang): 2,6\n\nWhat share of calls find every line busy?",
         "SOLVED", "erlang_b", R"({"A":2.6,"c":4})"},
    // "per day" in a label is the value's rate, so a lead time in weeks is
    // in another unit (it had been taken as 2 days); a percent sign in the
    // label's brackets is the value's.
    Case{"Honey jars, shop settings\nMean sales per day (jars): 6\nSD of sales per day (jars): 2\nLead time: 2 weeks\nService level: 90 %\nReorder at what stock?",
         "NEEDS_INPUT", "reorder_point", "different time units"},
    Case{"Honey jars, shop settings\nMean sales per day (jars): 6\nSD of sales per day (jars): 2\nLead time (days): 12\nService level (%): 90\nReorder at what stock?",
         "SOLVED", "reorder_point", R"({"d":6.0,"L":12.0,"sigma":2.0,"SL":0.9})"},
    // The time between failures may name whose it is before the label's
    // unit.
    Case{"Foundry crane hoists\nHoists in use: 8\nTechnicians on shift: 1\nMean time between failures per hoist (h): 80\nMean repair time (h): 5\nHow many hoists stand idle on average?",
         "SOLVED", "machine_repair_queue", R"({"N":8,"lam":0.0125,"mu":0.2,"c":1})"},
    // A word of how near may stand between the label and its rate.
    Case{"Skaters: about 40 an hour\nOne attendant serves 12 an hour.\nHow many attendants keep the chance of waiting under 10%?",
         "SOLVED", "mmc_staffing", R"({"lam":40.0,"mu":12.0,"target":0.1})"}),
    kName);

// Words that choose the capability: a sequence of jobs is told by jobs,
// times or an order, not by two lists alone; "only one time" of each item
// is the 0/1 knapsack; things a count names one by one after it are the
// count's, no value.
INSTANTIATE_TEST_SUITE_P(WordsOfTheStory, WrittenValue, testing::Values(
    Case{"We have 4 crate with value 12, 30, 25 and 40 and weight 2, 6, 5 and 7. Which crate we take for most value?",
         "NEEDS_INPUT", "", "could not be read completely"},
    Case{"A drone carries 10 kg. Parcels: red 4 kg worth 9, blue 3 kg worth 7, green 5 kg worth 11, grey 2 kg worth 3. Each parcel can go only one time. Which parcels to send for the most worth?",
         "SOLVED", "knapsack_01", R"({"values":[9.0,7.0,11.0,3.0],"weights":[4.0,3.0,5.0,2.0],"capacity":10.0})"},
    Case{"Link the pump, the gate and three plots (Ash, Birch, Cedar) with the least pipe: Pump-Ash 5, Pump-Birch 8, Ash-Birch 2, Birch-Cedar 6, Ash-Gate 7, Cedar-Gate 3. Which pipes?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"Pump-Ash 5, Pump-Birch 8, Ash-Birch 2, Birch-Cedar 6, Ash-Gate 7, Cedar-Gate 3"})"}),
    kName);
// Doubts that change nothing: results asked by their symbols in a list,
// one server where the capability has one, the things themselves counted
// for an order, a name opened after a colon ("types: type A ...").
INSTANTIATE_TEST_SUITE_P(DoubtsThatChangeNothing, WrittenValue, testing::Values(
    // What is not sold is lost or goes bad: worth nothing, the default.
    Case{"A kiosk sells a sandwich for 6 and pays 2.5 for it; daily demand is uniform between 80 and 140. Unsold sandwiches are lost. How many to stock?",
         "SOLVED", "newsvendor_uniform", R"({"p":6.0,"c":2.5,"lo":80.0,"hi":140.0})"},
    Case{"A stall sells a melon for 5 and pays 2 for it; demand is 40, 50 or 60 with probabilities 0.2, 0.5 and 0.3. Unsold melons go bad. How many melons to buy?",
         "SOLVED", "newsvendor_discrete", R"({"p":5.0,"c":2.0,"demands":[40.0,50.0,60.0],"probs":[0.2,0.5,0.3]})"},
    Case{"Hi,\narrivals: 9 trucks per hour\nmean unloading time: 5 minutes per truck\ndock crews: 1\n"
         "What are Lq, L, Wq and W at this M/M/1 dock?",
         "SOLVED", "mm1_queue", R"({"lam":9.0,"mu":12.0})"},
    Case{"We pay $2 for each tree and sell it for $9; trees left after the fair are given away. Demand is 60, 80 or 100 with chances 0.3, 0.5 and 0.2. How many trees should we buy?",
         "SOLVED", "newsvendor_discrete", R"({"p":9.0,"c":2.0,"demands":[60.0,80.0,100.0],"probs":[0.3,0.5,0.2]})"},
    Case{"A pickup can carry 30 tonnes. Load it with any number of boxes from three types: type A weighs 4 tonnes and is worth $30, type B weighs 6 tonnes and is worth $50, type C weighs 9 tonnes and is worth $70. Which load is worth most?",
         "SOLVED", "knapsack_unbounded", R"({"values":[30.0,50.0,70.0],"weights":[4.0,6.0,9.0],"capacity":30.0})"},
    // "waiting plus refuelling" is the time in the system; a sum with
    // another thing still asks what the queue does not give.
    Case{"Boats come to the fuel dock at random, 6 an hour; one attendant fuels a boat in 8 minutes on average (exponential). How long does a boat spend there, waiting plus refuelling?",
         "SOLVED", "mm1_queue", R"({"lam":6.0,"mu":7.5})"},
    Case{"Boats come to the fuel dock at random, 6 an hour; one attendant fuels a boat in 8 minutes on average (exponential). Tell me the mean fuelling time plus the dock fee.",
         "NEEDS_INPUT", "mm1_queue", "asks about 'plus'"},
    // "which runs?": the things the answer picks, asked in the plural.
    Case{"Cable between the five huts: H1-H2 40, H1-H3 25, H2-H3 35, H2-H4 50, H3-H4 30, H4-H5 45. What is the least cable that joins every hut, and which runs?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"H1-H2 40, H1-H3 25, H2-H3 35, H2-H4 50, H3-H4 30, H4-H5 45"})"}),
    kName);
// Numbers that are no values and words that are no doubts: a digit that
// opens a hyphened word, the four corners of a sheet, a glued term of a
// formula ("2x2" among x1 and x3), the data after "not exponential:".
// A list written in hours is no list of weights.
INSTANTIATE_TEST_SUITE_P(WordsAroundTheValues, WrittenValue, testing::Values(
    Case{"Parts arrive at a 3D-scanning booth at 12 per hour; one technician scans 15 per hour. M/M/1: mean time in the system?",
         "SOLVED", "mm1_queue", R"({"lam":12.0,"mu":15.0})"},
    Case{"A 3D-printer shop sells 1 200 printers a year; each order costs $50 and holding one printer costs $6 a year. EOQ?",
         "SOLVED", "eoq", R"({"D":1200.0,"S":50.0,"H":6.0})"},
    Case{"A tin sheet is 40 cm by 24 cm. Equal piece is cut at 4 corner, then sides go up into open tray. Largest volume?",
         "SOLVED", "open_box_max_volume", R"({"L":40.0,"W":24.0})"},
    Case{"Simplex, please: maximise 5x1 + 3x2 + 2x3 subject to 2x1 + 2x2 + x3 <= 10, x1 + 3x2 + 2x3 <= 12, all variables nonnegative.",
         "SOLVED", "linear_program", R"({"sense":"maximize","c":[5.0,3.0,2.0],"A":[[2.0,2.0,1.0],[1.0,3.0,2.0]],"b":[10.0,12.0]})"},
    Case{"Boats arrive at a lock at 0.5 per hour. The lock time is not exponential: mean 1.2 hours, standard deviation 0.5 hours. Mean wait before the lock (M/G/1)?",
         "SOLVED", "mg1_pollaczek_khinchine", R"({"lam":0.5,"ES":1.2,"sd":0.5})"},
    Case{"Six quilts are first sewn and then pressed. Sewing takes 5, 3, 8, 2, 6 and 4 hours and pressing 2, 6, 4, 5, 3 and 1 hours for quilts 1 to 6. Which order finishes them all soonest?",
         "SOLVED", "johnson_two_machine", R"({"a":[5.0,3.0,8.0,2.0,6.0,4.0],"b":[2.0,6.0,4.0,5.0,3.0,1.0]})"},
    // A second list is no due dates where no word says a date is due.
    Case{"Five rugs are first woven and then dyed. Weaving takes 6, 2, 7, 3 and 5 hours and dyeing 3, 5, 2, 4 and 1 hours for rugs 1 to 5. Which order gets them all done earliest?",
         "NEEDS_INPUT", "", "could not be read completely"},
    // What a buyer pays is the price; what we pay, a cost.
    Case{"Our pottery evening has a fixed cost of 600 euro for the room. Each guest pays 45 euro and costs us 15 euro in clay. How many guests until we break even?",
         "SOLVED", "break_even_point", R"({"F_":600.0,"p":45.0,"v":15.0})"},
    Case{"The pottery evening has a fixed cost of 600 euro. We pay 15 euro of clay for each guest, and guests pay 45 euro. How many guests until we break even?",
         "SOLVED", "break_even_point", R"({"F_":600.0,"p":45.0,"v":15.0})"}),
    kName);
// Who serves, told by a rate per one of them ("rate per lane"); the time a
// supplier takes is the lead time.
INSTANTIATE_TEST_SUITE_P(TimesAndServersByTheirWords, WrittenValue, testing::Values(
    Case{"Depot data:\narrival rate of vans: 40 per hour\nlanes in use: 4\nrate per lane: 16 vans per hour\nWhat is the chance that a van has to wait?",
         "SOLVED", "mmc_queue", R"({"lam":40.0,"mu":16.0,"c":4})"},
    Case{"A bakery uses 80 kg of flour a day on average; the standard deviation is 15 kg a day. The supplier takes 3 days. For a 95% cycle service level, what is the reorder point?",
         "SOLVED", "reorder_point", R"({"d":80.0,"L":3.0,"sigma":15.0,"SL":0.95})"}),
    kName);
// Lines that each name one thing by a code ("job #18", "R-310") and give
// it one value in the same unit are one list, in order.
INSTANTIATE_TEST_SUITE_P(LinesOfCodedThings, WrittenValue, testing::Values(
    Case{"Print queue this morning:\n- job #18: 35 min\n- job #19: 15 min\n- job #20: 50 min\n- job #21: 20 min\n"
         "One printer, one job at a time. Which order gives the least mean flow time?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[35.0,15.0,50.0,20.0]})"},
    Case{"Repairs waiting (codes are only labels):\n* R-310: 3 h\n* R-311: 1 h\n* R-312: 4 h\n"
         "A single technician takes them in turn. In what sequence is the average flow time least?",
         "SOLVED", "spt_mean_flow_time", R"({"p":[3.0,1.0,4.0]})"}),
    kName);
// A closing whose parting word comes after a word or two of its own
// ("Mit freundlichen Grüßen", "Un saludo", "With best regards") ends the
// message: the phone, street and post-code numbers under it are no values.
INSTANTIATE_TEST_SUITE_P(ClosingsInMoreWords, WrittenValue, testing::Values(
    Case{"Guten Tag,\nfor our dowel pins: yearly demand 8.400 pieces, ordering costs 64,00 EUR per order, holding 1,75 EUR per piece and year.\nWhat order size keeps costs lowest?\n\nMit freundlichen Gr\u00fc\u00dfen\nJonas Pfeiffer\nLager | +49 30 4410 7732",
         "SOLVED", "eoq", R"({"D":8400.0,"S":64.0,"H":1.75})"},
    Case{"Hi all,\nthe kiosk's fixed costs are 2 400 per season; each ice cream sells at 3,20 and costs 1,10 to make.\nHow many must we sell to break even?\n\nUn saludo\nMarta\nCalle Mayor 27, 28013 Madrid",
         "SOLVED", "break_even_point", R"({"F_":2400.0,"p":3.2,"v":1.1})"},
    Case{"Ol\u00e1,\nour pottery has fixed costs of 9.600,00 per month; each mug sells at 14,00 and costs 6,00 to make.\nHow many mugs must we sell to break even?\n\nAtenciosamente\nRui Matos\nRua das Flores 112, 4050-262 Porto",
         "SOLVED", "break_even_point", R"({"F_":9600.0,"p":14.0,"v":6.0})"},
    Case{"Team,\njobs reach the lathe at 5 an hour, exponential, and one machinist turns 6 an hour. Mean number of jobs in the system?\nHave a nice day\nPetr, ext. 31",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.0})"}),
    kName);
// The work named right before a time in its unit is that work's span
// ("mean service 10 minutes", "Unloading: 15 minutes on average");
// "reach" says arriving.
INSTANTIATE_TEST_SUITE_P(WorkNamedBeforeItsTime, WrittenValue, testing::Values(
    Case{"Parcels reach the sorting belt at 5 per hour; one packer, mean service 10 minutes, exponential. Mean number of parcels in the system?",
         "SOLVED", "mm1_queue", R"({"lam":5.0,"mu":6.0})"},
    Case{"Dock figures\nTrucks arriving: 3 per hour (Poisson)\nUnloading: 15 minutes on average, exponential\nA single bay. Mean wait before unloading starts?",
         "SOLVED", "mm1_queue", R"({"lam":3.0,"mu":4.0})"}),
    kName);
// A negation beside a number the reading takes as no value ("no singer in
// two rooms at once") changes no answer; one beside a value it leaves
// unplaced still holds the reading back.
INSTANTIATE_TEST_SUITE_P(NegationsBesideNoValue, WrittenValue, testing::Values(
    Case{"A choir school plans rehearsal slots so that no singer is in two rooms at once. These pairs of groups share singers: Alto-Bass, Alto-Tenor, Bass-Soprano, Tenor-Soprano, Alto-Soprano. How few slots will do?",
         "SOLVED", "graph_coloring", R"({"edges":"Alto-Bass, Alto-Tenor, Bass-Soprano, Tenor-Soprano, Alto-Soprano"})"},
    Case{"Trucks arrive at 6 per hour, not 9, and one dock unloads 8 per hour. Mean time in system (M/M/1)?",
         "NEEDS_INPUT", "mm1_queue", "the word 'not' changes the meaning"}),
    kName);
// How often before its span ("twice an hour") is a rate, a part of one
// unit of time ("half a day", "a quarter of an hour") a time; a number of things over a span ("12
// fillers per week") is a rate of them, no count of the machines that fail,
// which a labelled line may count by the noun a failure rate is per.
INSTANTIATE_TEST_SUITE_P(HowOftenAndHalfASpan, WrittenValue, testing::Values(
    Case{"Walk-ups reach the kiosk twice an hour on average and one attendant serves 3 an hour. Mean wait in the queue (M/M/1)?",
         "SOLVED", "mm1_queue", R"({"lam":2.0,"mu":3.0})"},
    Case{"Tractors come in at 1.5 per day; a repair takes half a day on average, exponential, and there is one mechanic. Mean time in the system?",
         "SOLVED", "mm1_queue", R"({"lam":1.5,"mu":2.0})"},
    Case{"Hikers reach the single permit desk at 3 per hour; each permit takes on average a quarter of an hour (both exponential). Mean time at the desk?",
         "SOLVED", "mm1_queue", R"({"lam":3.0,"mu":4.0})"},
    Case{"Winches on the ferry: 9\nBreakdown rate per running winch: 0,2 per month\nFitters: 1\nRepair rate per fitter: 3 winches per month\nHow many winches are out of use on average?",
         "SOLVED", "machine_repair_queue", R"({"N":9,"lam":0.2,"mu":3.0,"c":1})"},
    Case{"A bottling hall runs 5 fillers with a single fitter. Each filler fails 3 times per week, and the fitter fixes 12 fillers per week. How many fillers sit idle, on average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":3.0,"mu":12.0})"}),
    kName);
// What is credited or refunded for a thing returned unsold is its salvage.
INSTANTIATE_TEST_SUITE_P(CreditForWhatIsReturned, WrittenValue, testing::Values(
    Case{"Florist figures\nSelling price per bouquet: 18,00 \u20ac\nCost per bouquet: 7,50 \u20ac\nCredit per returned bouquet: 2,00 \u20ac\nDemand: uniform between 40 and 90 bouquets\nHow many bouquets should we order?",
         "SOLVED", "newsvendor_uniform", R"({"p":18.0,"c":7.5,"lo":40.0,"hi":90.0,"s":2.0})"},
    Case{"A bakery sells pies for $9 each; a pie costs $4 to bake. Unsold pies are given away and the bakery claims a $1.50 tax credit for each. Demand is normal with mean 120 and standard deviation 25. How many pies should it bake?",
         "SOLVED", "newsvendor_normal", R"({"p":9.0,"c":4.0,"mu":120.0,"sigma":25.0,"s":1.5})"},
    // Selling "the rest" is selling what is left: a second price to sell at.
    Case{"Our club print scarf for the derby. Scarf cost us 6 euro, we sell for 15 euro, after the match we sell the rest for 3 euro. Demand normal, mean 200, standard deviation 40. How many scarf we print?",
         "SOLVED", "newsvendor_normal", R"({"p":15.0,"c":6.0,"mu":200.0,"sigma":40.0,"s":3.0})"}),
    kName);
// A bound in other words ("at or below", "no higher than") is the
// target it bounds.
INSTANTIATE_TEST_SUITE_P(BoundsInMoreWords, WrittenValue, testing::Values(
    Case{"Calls arrive at the help desk at 6 a minute and each agent needs 2 minutes per call on average. The mean wait before an agent answers should be at or below 0.5 minutes. How few agents can do that?",
         "SOLVED", "mmc_staffing", R"({"lam":6.0,"mu":0.5,"target":0.5,"criterion":"mean_wait"})"},
    Case{"Buyers arrive at a ticket desk at 30 an hour and a clerk serves 12 an hour. The chance that a buyer waits should be no higher than 0.2. How few clerks will do?",
         "SOLVED", "mmc_staffing", R"({"lam":30.0,"mu":12.0,"target":0.2})"}),
    kName);
// People who serve by trade (stylists, barbers, nurses, pharmacists) are
// servers; chairs to wait on beside them are the room to wait.
INSTANTIATE_TEST_SUITE_P(ServersByTrade, WrittenValue, testing::Values(
    Case{"A salon has 3 stylists and 4 waiting chairs; anyone who finds all chairs full leaves. Clients walk in at 5 per hour, while a stylist serves 2 per hour. What share of clients is lost?",
         "SOLVED", "mmck_finite_queue", R"({"lam":5.0,"mu":2.0,"c":3,"K":7})"},
    // "each of the 3 tellers" counts servers a queue made for one cannot
    // take: no case of one answered without them.
    Case{"Savers come to the bank at 24 an hour, and each of the 3 tellers attends to 10 an hour. Mean time in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":24.0,"mu":10.0,"c":3})"},
    // ... also where the clause's verb names the service: the count is of
    // those who serve, the noun right after it, no rate.
    Case{"Savers come to the bank at 24 an hour; each of the 3 clerks serves 10 an hour. Mean time in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":24.0,"mu":10.0,"c":3})"},
    Case{"Cars pull in at 30 an hour, and each of the 4 pumps handles 9 an hour. Find the mean queue length.",
         "SOLVED", "mmc_queue", R"({"lam":30.0,"mu":9.0,"c":4})"},
    Case{"Customers arrive at the post office at 40 an hour; 5 tellers each serve 9 an hour. Find the average wait before a teller is free.",
         "SOLVED", "mmc_queue", R"({"lam":40.0,"mu":9.0,"c":5})"}),
    kName);
// A revision ("plan rev. 3.4") names a document, no value; a last column
// its header calls the total sums the periods, no period of its own, and a
// row of totals the rows; "the graph method" names the graphical one, "the
// worst delay" the maximum lateness.
INSTANTIATE_TEST_SUITE_P(RevisionsTotalsAndMethods, WrittenValue, testing::Values(
    Case{"Hi Omar,\nfigures for the press line (plan rev. 3.4):\nannual demand: 24 000 units\nproduction rate: 60 000 units per year\nsetup cost: 250\nholding: 0.80 a unit a year\nWhat batch size should we run?",
         "SOLVED", "epq_production_lot", R"({"D":24000.0,"P":60000.0,"S":250.0,"H":0.8})"},
    Case{"Lot plan for brackets (setup 300 per run, holding 1.5 per unit per month):\n\nMonth\tJan\tFeb\tMar\tApr\tTotal\nDemand\t80\t40\t120\t60\t300\n\nFind the cheapest production plan.",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[80.0,40.0,120.0,60.0],"K":300.0,"h":1.5})"},
    // Lines that each name a month and give it one amount are the periods'
    // list, in their order.
    Case{"Coal plan for the next four months:\nMay: 20 t\nJune: 35 t\nJuly: 15 t\nAugust: 25 t\n\nEach delivery costs 300 EUR and holding one tonne for one month costs 4 EUR. Which months get a delivery, and of how much?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[20.0,35.0,15.0,25.0],"K":300.0,"h":4.0})"},
    Case{"Lot plan for brackets (setup 300 per run, holding 1.5 per unit per month):\n\nMonth | Jan | Feb | Mar | Apr | Total\nDemand | 80 | 40 | 120 | 60 | 310\n\nFind the cheapest production plan.",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[80.0,40.0,120.0,60.0],"K":300.0,"h":1.5})"},
    // A row of totals may stop at its last number, its blank cells not
    // written; it adds the rows or leaves the table unread.
    Case{"Kiln jobs today:\n\nJob\tFiring (h)\tDue (h from now)\nVases\t4\t6\nTiles\t2\t3\nBowls\t5\t14\nTotal\t11\n\nOne kiln. In what order should they go so the largest lateness is least?",
         "SOLVED", "edd_max_lateness", R"({"p":[4.0,2.0,5.0],"d":[6.0,3.0,14.0]})"},
    Case{"Kiln jobs today:\n\nJob\tFiring (h)\tDue (h from now)\nVases\t4\t6\nTiles\t2\t3\nBowls\t5\t14\nTotal\t12\n\nOne kiln. In what order should they go so the largest lateness is least?",
         "NEEDS_INPUT", "edd_max_lateness", "could not be placed"},
    // "the worst delay" is the maximum lateness.
    Case{"Repairs queued for one welder (hours):\n\nJob\tWork\tDue\nGate\t5\t6\nRail\t4\t9\nCart\t3\t5\n\nOne welder. Which running order makes the worst delay smallest?",
         "SOLVED", "edd_max_lateness", R"({"p":[5.0,4.0,3.0],"d":[6.0,9.0,5.0]})"},
    Case{"Solve by the graph method: maximise 4p + 3q subject to p + q <= 7, 2p + q <= 10, p, q >= 0.",
         "SOLVED", "lp_two_variable_graphical", R"({"sense":"maximize","c":[4.0,3.0],"A":[[1.0,1.0],[2.0,1.0]],"b":[7.0,10.0]})"}),
    kName);
// "crates of 10" counts what a pack holds, unless the number opens a list
// of the things' own sizes ("crates of 10, 6, 8, 3 and 5 kg").
INSTANTIATE_TEST_SUITE_P(PackOrFirstOfAList, WrittenValue, testing::Values(
    Case{"We have crates of 10, 6, 8, 3 and 5 kg to put on carts that each hold 16 kg. What is the fewest carts we need?",
         "SOLVED", "bin_packing", R"({"sizes":[10.0,6.0,8.0,3.0,5.0],"capacity":16.0})"}),
    kName);
// What an activity waits for may stand in brackets in its line's label
// ("B  Weld frame (after A): 3 / 5 / 13"); an order there that does not
// read holds the lines back.
INSTANTIATE_TEST_SUITE_P(OrderInTheLabel, WrittenValue, testing::Values(
    Case{"Stand build, three-point estimates per step in days:\nA  Order parts: 2 / 4 / 6\nB  Weld frame (after A): 3 / 5 / 13\nC  Paint panels: 1 / 2 / 3\nD  Assemble (after B and C): 2 / 2 / 2\nWhat is the expected duration?",
         "SOLVED", "pert_project", R"({"times":[[2.0,4.0,6.0],[3.0,5.0,13.0],[1.0,2.0,3.0],[2.0,2.0,2.0]],"precedences":"A-B, B-D, C-D"})"},
    Case{"Stand build, three-point estimates per step in days:\nA  Order parts: 2 / 4 / 6\nB  Weld frame (after A): 3 / 5 / 13\nC  Paint panels: 1 / 2 / 3\nD  Assemble (after B, maybe C): 2 / 2 / 2\nWhat is the expected duration?",
         "NEEDS_INPUT", "pert_project", "could not be read completely"}),
    kName);
// A house's number before its street ("27 Harbour Road") and the year
// something began ("founded in 1921") are no values.
INSTANTIATE_TEST_SUITE_P(AddressesAndYearsBegun, WrittenValue, testing::Values(
    Case{"Our bike shop at 27 Harbour Road sells 1,800 helmets a year; ordering costs 40 per order and holding 3 per helmet per year. Best order size?",
         "SOLVED", "eoq", R"({"D":1800.0,"S":40.0,"H":3.0})"},
    Case{"A ferry company founded in 1921 runs one ticket window; passengers turn up 40 an hour while its clerk sells to 50 an hour. Mean wait in the queue?",
         "SOLVED", "mm1_queue", R"({"lam":40.0,"mu":50.0})"}),
    kName);
// People who belong to the scene ("a club with 14 members"), where the
// capability counts no people and none of them is taken again ("each
// pupil pays"), and people said not to serve, are no values; a queue or a
// stock still holds a count of people back, as any count it might take.
// So are things the scene has ("runs 9 barges") or is spread over ("at 4
// venues") that the question names nowhere else, where the capability
// counts nothing.
INSTANTIATE_TEST_SUITE_P(PeopleOfTheScene, WrittenValue, testing::Values(
    // What the counted things are like, after a comma ("4 vats, all
    // identical"), is said of them.
    Case{"The dye works has 4 vats, all identical. Eight dye lots take 30, 45, 20, 50, 35, 25, 40 and 15 minutes; a lot cannot be split. Shortest time until every lot is done?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[30.0,45.0,20.0,50.0,35.0,25.0,40.0,15.0],"m":4})"},
    // ... and the count in "cannot be split over two kilns" is of no value.
    Case{"The glaze shop has 2 same kilns. Firings take 8, 5, 6, 3, 2 and 1 hours; a firing cannot be split over two kilns. How soon can all firings be done?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[8.0,5.0,6.0,3.0,2.0,1.0],"m":2})"},
    Case{"A ceramics club with 14 members shares two identical kilns. Six firings take 4, 6, 3, 5, 2 and 7 hours; a firing cannot be split. What is the least time until all firings are done?",
         "SOLVED", "parallel_machine_makespan", R"({"p":[4.0,6.0,3.0,5.0,2.0,7.0],"m":2})"},
    Case{"Five courses for 320 pupils need exam slots so that no pupil sits two exams at once. Conflicts: Latin-Greek, Latin-Music, Greek-Drama, Music-Drama, Drama-Art. Fewest slots?",
         "SOLVED", "graph_coloring", R"({"edges":"Latin-Greek, Latin-Music, Greek-Drama, Music-Drama, Drama-Art"})"},
    Case{"Mover put crate in truck, every truck hold 10 cubic meter. Crate size: 4, 6, 3, 5, 2 and 7 cubic meter. Our family have 5 person. How many truck minimum?",
         "SOLVED", "bin_packing", R"({"sizes":[4.0,6.0,3.0,5.0,2.0,7.0],"capacity":10.0})"},
    Case{"A kiosk has a single clerk at the counter; two porters sort parcels but never serve customers. A customer comes every 6 minutes on average and the clerk needs 5 minutes per customer (both exponential). Mean time spent at the kiosk?",
         "SOLVED", "mm1_queue", R"({"lam":0.16666666666666666,"mu":0.2})"},
    Case{"A kiosk has 3 clerks and a manager who never serves. Customers come 30 an hour; one clerk handles 12 an hour (exponential). Mean time in the queue?",
         "SOLVED", "mmc_queue", R"({"lam":30.0,"mu":12.0,"c":3})"},
    Case{"Five courses for 320 pupils need exam slots; no two courses in conflict may share a slot, and each pupil pays 2 for the room. Conflicts: Latin-Greek, Latin-Music, Greek-Drama, Music-Drama, Drama-Art. Fewest slots?",
         "NEEDS_INPUT", "graph_coloring", "could not be placed"},
    Case{"A club with 40 members buys 2 programmes per member; each programme costs 3 and sells for 5. Demand: normal, mean 80, sd 10. How many to order?",
         "NEEDS_INPUT", "newsvendor_normal", "could not be placed"},
    Case{"Cable for the harbour cranes: Quay-Dock 40, Dock-Yard 25, Quay-Yard 55, Yard-Gate 30, Dock-Gate 45. The port runs 9 barges. Which links join all four places with the least cable?",
         "SOLVED", "minimum_spanning_tree", R"({"edges":"Quay-Dock 40, Dock-Yard 25, Quay-Yard 55, Yard-Gate 30, Dock-Gate 45"})"},
    Case{"Our toy workshop uses 4 800 wooden wheels a year. An order costs 75 and holding one wheel costs 0.40 a year. P.S. the workshop has 12 lathes.\nBest order size?",
         "SOLVED", "eoq", R"({"D":4800.0,"S":75.0,"H":0.4})"},
    // The last part of a code in capitals is an id.
    Case{"Stock item DRL-X9-20, masonry drill bits: we use 1 800 a year; an order costs 45 and holding one bit costs 2 a year. Best order size?",
         "SOLVED", "eoq", R"({"D":1800.0,"S":45.0,"H":2.0})"},
    Case{"Our sail loft uses 2 600 metres of sailcloth a year. An order costs 55 and holding a metre costs 1.20 a year. The loft employs 9 people. Best order size?",
         "SOLVED", "eoq", R"({"D":2600.0,"S":55.0,"H":1.2})"},
    // A print run is the quantity to print.
    Case{"Our fair guide sells at 8 and costs 3 to print; leftover guides are pulped and earn nothing. Demand is normal, mean 500, sd 80; the fair is held at 4 venues. Print run?",
         "SOLVED", "newsvendor_normal", R"({"p":8.0,"c":3.0,"mu":500.0,"sigma":80.0})"},
    // ... or spans ("held at 4 venues", "across 3 stalls").
    Case{"Our fair guide sells at 8 and costs 3 to print; leftover guides are pulped and earn nothing. Demand is normal with mean 500 and standard deviation 80; the fair is held at 4 venues this year. How many to print?",
         "SOLVED", "newsvendor_normal", R"({"p":8.0,"c":3.0,"mu":500.0,"sigma":80.0})"},
    // ... not things it speaks of again, nor ones the sentence gives an
    // amount each.
    Case{"A guesthouse sells rooms at 140 full rate and 90 discounted. Full-rate demand is normal, mean 20, sd 6, and the guesthouse has 35 rooms. How many rooms to protect for full-rate guests?",
         "SOLVED", "littlewood_protection", R"({"p1":140.0,"p2":90.0,"mu":20.0,"sigma":6.0,"capacity":35.0})"},
    Case{"Our toy workshop uses 4 800 wooden wheels a year. An order costs 75 and holding one wheel costs 0.40 a year. The workshop has 12 lathes, each 3 years old. Best order size?",
         "NEEDS_INPUT", "eoq", "could not be placed"}),
    kName);
// A shipping plan told in sentences: each source's amount beside its name,
// one run of what the destinations need, and each source's costs after
// "from" and its name.
INSTANTIATE_TEST_SUITE_P(ShippingStories, WrittenValue, testing::Values(
    Case{"Two orchards cart apples to three cider presses. Hillside has 140 crates and Riverside 100 crates. The presses need 90, 80 and 70 crates. Carting per crate from Hillside is 2, 4 and 5; from Riverside it is 3, 1 and 2. Cheapest plan?",
         "SOLVED", "transportation_problem", R"({"supply":[140.0,100.0],"demand":[90.0,80.0,70.0],"cost":[[2.0,4.0,5.0],[3.0,1.0,2.0]]})"},
    Case{"Two mills, at Arden (300 bags ready) and at Bly (200 bags), supply four bakeries needing 120, 150, 130 and 100 bags. Delivery per bag from Arden to the bakeries is 1.5, 2.2, 2.6 and 1; from Bly it is 2, 1, 1.5 and 3. Lowest delivery bill?",
         "SOLVED", "transportation_problem", R"({"supply":[300.0,200.0],"demand":[120.0,150.0,130.0,100.0],"cost":[[1.5,2.2,2.6,1.0],[2.0,1.0,1.5,3.0]]})"}),
    kName);
// A price list in a table: two columns, the least size each price holds
// from (growing from nothing) and the price, only the price's head naming
// money; or rows that each read as a tier in words, the table's head then
// naming nothing more.
INSTANTIATE_TEST_SUITE_P(TierTables, WrittenValue, testing::Values(
    Case{"Quote for copper wire (reels):\n\nLeast reels\tPrice per reel\n0\t42.00\n20\t39.50\n60\t37.00\n\nWe use 300 reels a year, an order costs 70 and a reel held for a year costs 15% of its price. Which order size?",
         "SOLVED", "eoq_quantity_discount", R"({"D":300.0,"S":70.0,"i_rate":0.15,"breaks":[0.0,20.0,60.0],"prices":[42.0,39.5,37.0]})"},
    Case{"Price sheet, ceramic tiles (m2):\n\n| Order size | Unit price |\n|---|---|\n| below 100 | \u20ac18.00 |\n| 100 to 399 | \u20ac16.50 |\n| 400 and more | \u20ac15.00 |\n\nYearly need is 2 400 m2; each order costs \u20ac90 and holding costs 22% of the unit price a year. Best order size?",
         "SOLVED", "eoq_quantity_discount", R"({"D":2400.0,"S":90.0,"i_rate":0.22,"breaks":[0.0,100.0,400.0],"prices":[18.0,16.5,15.0]})"},
    Case{"Quote for copper wire (reels):\n\nLeast reels\tPrice per reel\n10\t42.00\n20\t39.50\n60\t37.00\n\nWe use 300 reels a year, an order costs 70 and a reel held for a year costs 15% of its price. Which order size?",
         "NEEDS_INPUT", "eoq_quantity_discount", "it needs: breaks"}),
    kName);
// Records a sentence or a line each: the sentence holds its record's values
// and the number that labels it, and nothing before or after the run is
// written as one of its attributes; a line of the attributes' weights is
// no record.
INSTANTIATE_TEST_SUITE_P(RecordsBySentences, WrittenValue, testing::Values(
    Case{"Choose a bike with the weighted sum model. Bike 1: price 500, autonomy 60 km, mass 20 kg. Bike 2: price 650, autonomy 80 km, mass 18 kg. Bike 3: price 420, autonomy 45 km, mass 24 kg. Weights: price 0.45, autonomy 0.3, mass 0.25. Price and mass: lower is better; autonomy: higher is better.",
         "SOLVED", "weighted_sum_model", R"({"X":[[500.0,60.0,20.0],[650.0,80.0,18.0],[420.0,45.0,24.0]],"w":[0.45,0.3,0.25],"types":[-1,1,-1]})"},
    // A record said before the run, its label's number taken for a value,
    // leaves the run unread rather than cut short.
    Case{"Hello,\nboat repairs waiting today:\n- Kestrel: 5 h, weight 3\n- Falcon 2: 2 h, weight 1\n- Wren: 4 h, weight 2\n- Heron: 3 h, weight 4\nOrder them so their weighted completion times add up to the least.",
         "NEEDS_INPUT", "wspt_weighted_completion", "it needs: p"}),
    kName);
// Words that settle what a doubt asked: a failure rate "per unit" makes the
// units counted on a labelled line the failing things; "shredded, no money
// back" is a salvage of nothing; "marginal value" asks shadow prices; a
// number right after "max" is a limit set, no result; "each thing only one
// piece" takes each once.
INSTANTIATE_TEST_SUITE_P(DoubtsSettledByWords, WrittenValue, testing::Values(
    // "the most late" is the maximum lateness, as "the worst delay" is.
    Case{"Kiln shop have 4 repair. Days each: 3, 1, 4, 2. Due on day: 5, 2, 9, 6. What order make the most late repair as little late as possible?",
         "SOLVED", "edd_max_lateness", R"({"p":[3.0,1.0,4.0,2.0],"d":[5.0,2.0,9.0,6.0]})"},
    Case{"Hi all,\n\nnumbers for the pump units at the quarry:\nUnits installed: 6\nFailure rate per unit (per week): 0,2\nRepair rate of the fitter (per week): 2,5\n\nWhat is the mean number of units waiting for or under repair?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.2,"mu":2.5})"},
    Case{"How many calendars should we print? Each costs 2.40 to print and sells for 9.00; unsold calendars are shredded in January, no money back. Demand is normal, mean 1200, standard deviation 150.",
         "SOLVED", "newsvendor_normal", R"({"p":9.0,"c":2.4,"mu":1200.0,"sigma":150.0})"},
    Case{"Hi,\n\nour soap plan: what marginal value has a kilo of oil, and a mixer hour? We maximise margin.\n\n| | bar soap | liquid soap | available |\n|---|---|---|---|\n| oil (kg per batch) | 4 | 3 | 120 |\n| mixer hours per batch | 2 | 5 | 100 |\n| margin per batch (EUR) | 30 | 45 | |",
         "SOLVED", "lp_shadow_prices", R"({"sense":"maximize","c":[30.0,45.0],"A":[[4.0,3.0],[2.0,5.0]],"b":[120.0,100.0]})"},
    Case{"Hiker pack a rucksack, max 12 kg. Stove 3 kg value 7, tent 5 kg value 10, book 1 kg value 2, camera 2 kg value 6, rope 4 kg value 5. Each thing only one piece. Which thing to take for the biggest value?",
         "SOLVED", "knapsack_01", R"({"values":[7.0,10.0,2.0,6.0,5.0],"weights":[3.0,5.0,1.0,2.0,4.0],"capacity":12.0})"}),
    kName);
// A network's way and ends said in words of their own: "in one direction
// only" makes the edges one-way; a node right after "from" and one after
// "reach", each said once outside the edges, are where a flow starts and
// ends. Lanes serve, as booths do.
INSTANTIATE_TEST_SUITE_P(NetworkWordsAndLanes, WrittenValue, testing::Values(
    Case{"On our farm the irrigation channels run in one direction only: Well to Pond 4 meter, Pond to Barn 3 meter, Barn to Field 6 meter, Field to Well 2 meter, Pond to Field 8 meter. Distances from each point to each other point, please.",
         "SOLVED", "all_pairs_shortest_paths", R"({"edges":"Well-Pond 4, Pond-Barn 3, Barn-Field 6, Field-Well 2, Pond-Field 8","directed":true})"},
    Case{"Gas moves from the Plant through one-way mains with these capacities (thousand m3 per day): Plant to Hub1 7, Plant to Hub2 5, Hub1 to Hub2 2, Hub1 to Town 4, Hub2 to Town 8. How much gas per day at most can reach the Town?",
         "SOLVED", "max_flow", R"({"edges":"Plant-Hub1 7, Plant-Hub2 5, Hub1-Hub2 2, Hub1-Town 4, Hub2-Town 8","source":"Plant","target":"Town"})"},
    Case{"Good evening,\n\ntoll plaza figures:\nCars per minute: 9\nToll lanes: 3\nMean service time per car (s): 15\n\nHow long does a car wait on average before paying?",
         "SOLVED", "mmc_queue", R"({"lam":9.0,"mu":4.0,"c":3})"}),
    kName);
// Rows named by things: the first may name each column beside its number
// ("would collect 40 on the harbour route, 35 on ..."), the others only
// numbers; such rows are a table of those things, which no edge list takes
// and no rows of an activity's estimates, which letters name.
INSTANTIATE_TEST_SUITE_P(NamedRowsOfThings, WrittenValue, testing::Values(
    Case{"A courier firm has three drivers for three routes tomorrow, one driver per route. Expected tips in euros: Ana would collect 40 on the harbour route, 35 on the market route and 25 on the airport route; Ben 30, 45 and 20; Cleo 35, 30 and 40. Who should drive which route for the largest total of tips?",
         "SOLVED", "assignment_max_profit", R"({"C":[[40.0,35.0,25.0],[30.0,45.0,20.0],[35.0,30.0,40.0]]})"},
    Case{"Three bands for three stages, one band per stage. Expected fans in thousands: Echo 4, 6 and 9; Drift 3, 5 and 8; Pulse 2, 7 and 10. Which pairing draws the most fans?",
         "NEEDS_INPUT", "", "could not be read completely"},
    Case{"An events firm has three magicians for three parties, one magician per party. Expected revenue in hundreds of dollars: Nia 9, 12 and 15; Omar 10, 11 and 14; Pia 8, 9 and 13. Who should play which party for the largest revenue?",
         "NEEDS_INPUT", "", "could not be read completely"}),
    kName);
// The work's verb before one thing and its time ("binds a thesis in 12
// minutes", "in about 12 minutes", "takes her 12 minutes") says the span
// each takes, as "each takes 12 minutes" does: the service or repair
// rate's reciprocal where it is a mean, and the count before such a verb
// ("each of the 3 officers clears ...") counts servers.
// A time a target sets ("answered in 1 minute") is no span of the work.
INSTANTIATE_TEST_SUITE_P(TimeOfOneByItsVerb, WrittenValue, testing::Values(
    Case{"One binder at the print shop binds a thesis in 12 minutes on average (exponential). Theses arrive at random, 3 per hour. Mean time a thesis queues before binding?",
         "SOLVED", "mm1_queue", R"({"lam":3.0,"mu":5.0})"},
    Case{"We run 6 looms; a loom that runs breaks down at 0.05 per hour, and our single mechanic repairs a loom in 2 hours on average. Mean number of looms down?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.05,"mu":0.5})"},
    Case{"The loader handles one tray in about 3 minutes on average (exponential). Trays come at random, 8 per hour. Mean delay of a tray before loading?",
         "SOLVED", "mm1_queue", R"({"lam":8.0,"mu":20.0})"},
    Case{"Bikes come to the repair stand at random, 4 an hour; one mechanic works it. A repair takes her 12 minutes on average (exponential). Mean number of bikes waiting?",
         "SOLVED", "mm1_queue", R"({"lam":4.0,"mu":5.0})"},
    // A clause of the thing's state may stand before its verb of failing.
    Case{"A brewery runs 6 chillers. Each chiller that is in use breaks down once every 30 hours on average, and one mechanic needs 3 hours on average to repair a chiller. Mean number of chillers down?",
         "SOLVED", "machine_repair_queue", R"({"N":6,"lam":0.03333333333333333,"mu":0.3333333333333333,"c":1})"},
    // Things the lexicon names as serving ("pumps") that each fail are the
    // source of a repair queue; "repairs one in 5 hours" is one of them.
    Case{"The dye house runs 5 pumps; each running pump breaks down once every 50 hours on average, and one fitter repairs one in 5 hours on average. Mean number of pumps down?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.02,"mu":0.2,"c":1})"},
    // "in average", as some write it, is "on average".
    Case{"Our laundry have 5 press machine. Each running press break down once every 25 hour, and the one fitter need in average 2 hours to fix a press. How many press is broken in average?",
         "SOLVED", "machine_repair_queue", R"({"N":5,"lam":0.04,"mu":0.5,"c":1})"},
    Case{"Parcels arrive at random, 10 per hour. Each of the 3 officers clears a parcel in 15 minutes on average. Chance a parcel waits?",
         "SOLVED", "mmc_queue", R"({"lam":10.0,"mu":4.0,"c":3})"},
    Case{"A call centre gets 40 calls an hour at random; an agent handles a call in 6 minutes on average. We want each caller answered in 1 minute on average at most. Which head count of agents meets that?",
         "NEEDS_INPUT", "", "could not be read completely"}),
    kName);
// Pairs of names joined by "and" after a colon are edges.
INSTANTIATE_TEST_SUITE_P(PairsJoinedByAnd, WrittenValue, testing::Values(
    Case{"Club evenings at the youth centre: these clubs share a member and cannot meet in the same slot: Choir and Band, Band and Chess, Chess and Drama, Drama and Choir, Band and Drama. Fewest slots needed?",
         "SOLVED", "graph_coloring", R"({"edges":"Choir-Band, Band-Chess, Chess-Drama, Drama-Choir, Band-Drama"})"}),
    kName);
// Values set to the letters in turn from A ("A = 4, B = 3, ...") are a
// list named by its letters, "and" before the last as well as a comma;
// letters out of that run stay assignments.
INSTANTIATE_TEST_SUITE_P(LetteredValues, WrittenValue, testing::Values(
    Case{"Build of a garden shed, days per task: A = 2, B = 5, C = 3, D = 1. B and C come after A; D after C. Which tasks are critical?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,5.0,3.0,1.0],"precedences":"A-B, A-C, C-D"})"},
    Case{"Build of a garden shed, days per task: A=2, B=5, C=3 and D=1. B and C come after A; D after C. Which tasks are critical?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,5.0,3.0,1.0],"precedences":"A-B, A-C, C-D"})"},
    Case{"Build of a garden shed, days per task: A 2, B 5, C 3 and D 1. B and C come after A; D after C. Which tasks are critical?",
         "SOLVED", "critical_path_method", R"({"durations":[2.0,5.0,3.0,1.0],"precedences":"A-B, A-C, C-D"})"},
    Case{"Blocking on a line group: A = 3.5 erlangs, c = 6 lines. Erlang B?",
         "SOLVED", "erlang_b", R"({"A":3.5,"c":6.0})"}),
    kName);
// One percent sign after the last of bare numbers ("25 / 35 / 40 %", "25,
// 35 and 40 %"; "pct" and "per cent" are signs too) is the unit of them all; signs on some and not others are
// no one unit, and the list is not read. A clause after the weights (",
// cost lower is better") is none of them.
INSTANTIATE_TEST_SUITE_P(OneSignForAll, WrittenValue, testing::Values(
    Case{"Kiln shortlist for the pottery:\n\n| Kiln | Capacity (l) | Firing score | Cost (k€) |\n|---|---|---|---|\n| Ember | 120 | 7 | 14 |\n| Blaze | 90 | 9 | 11 |\n| Cinder | 150 | 6 | 18 |\n\nWeights 25 / 35 / 40 %, cost lower is better. Rank them by a simple weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[120.0,7.0,14.0],[90.0,9.0,11.0],[150.0,6.0,18.0]],"w":[0.25,0.35,0.4],"types":[1,1,-1]})"},
    Case{"Kiln shortlist for the pottery:\n\n| Kiln | Capacity (l) | Firing score | Cost (k€) |\n|---|---|---|---|\n| Ember | 120 | 7 | 14 |\n| Blaze | 90 | 9 | 11 |\n| Cinder | 150 | 6 | 18 |\n\nWeights 25, 35 and 40 %; cost lower is better. Rank them by a simple weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[120.0,7.0,14.0],[90.0,9.0,11.0],[150.0,6.0,18.0]],"w":[0.25,0.35,0.4],"types":[1,1,-1]})"},
    Case{"Kiln shortlist for the pottery:\n\n| Kiln | Capacity (l) | Firing score | Cost (k€) |\n|---|---|---|---|\n| Ember | 120 | 7 | 14 |\n| Blaze | 90 | 9 | 11 |\n| Cinder | 150 | 6 | 18 |\n\nWeights 25 %, 35, 0.4; cost lower is better. Rank them by a simple weighted sum.",
         "NEEDS_INPUT", "", "written with and without '%'"},
    Case{"Kiln shortlist for the pottery:\n\n| Kiln | Capacity (l) | Firing score | Cost (k€) |\n|---|---|---|---|\n| Ember | 120 | 7 | 14 |\n| Blaze | 90 | 9 | 11 |\n| Cinder | 150 | 6 | 18 |\n\nWeights: capacity 25 pct, firing score 35 pct, cost 40 pct. Cost lower is better. Rank them by a simple weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[120.0,7.0,14.0],[90.0,9.0,11.0],[150.0,6.0,18.0]],"w":[0.25,0.35,0.4],"types":[1,1,-1]})"},
    Case{"Kiln shortlist for the pottery:\n\n| Kiln | Capacity (l) | Firing score | Cost (k€) |\n|---|---|---|---|\n| Ember | 120 | 7 | 14 |\n| Blaze | 90 | 9 | 11 |\n| Cinder | 150 | 6 | 18 |\n\nWeights 25, 35 and 40 per cent; cost lower is better. Rank them by a simple weighted sum.",
         "SOLVED", "weighted_sum_model", R"({"X":[[120.0,7.0,14.0],[90.0,9.0,11.0],[150.0,6.0,18.0]],"w":[0.25,0.35,0.4],"types":[1,1,-1]})"}),
    kName);
// The words of a choice written apart in the sentence of the value whose
// kind it chooses ("wait at most 4 minutes on average") choose it.
INSTANTIATE_TEST_SUITE_P(ChoiceWordsAroundTheValue, WrittenValue, testing::Values(
    Case{"Chats come in at random, one every 3 minutes on average; a chat takes 12 minutes on average to close. Customers should wait no longer than 1 minute on average. How many agents should be online?",
         "SOLVED", "mmc_staffing", R"({"lam":0.3333333333333333,"mu":0.08333333333333333,"target":1.0,"criterion":"mean_wait"})"},
    Case{"Chats come in at random, one every 3 minutes on average; a chat takes 12 minutes on average to close. The probability that a customer must wait should be at most 20 %. How many agents should be online?",
         "SOLVED", "mmc_staffing", R"({"lam":0.3333333333333333,"mu":0.08333333333333333,"target":0.2})"}),
    kName);
// Equality constraints in algebra beside a matrix Q: rows over the
// variables by their number, or x and y in turn; an inequality, a variable
// Q has no column for, or constraints that leave one of Q's variables out
// (a term lost, more likely than a free variable) read no rows.
INSTANTIATE_TEST_SUITE_P(EqualitiesBesideAMatrix, WrittenValue, testing::Values(
    Case{"Quadratic cost with Hessian Q = [[2, 0], [0, 6]] and linear term c = [-2, -6]; least cost subject to x1 + x2 = 3. Give the minimiser and its multiplier.",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2,0],[0,6]],"c":[-2,-6],"A":[[1.0,1.0]],"b":[3.0]})"},
    Case{"Quadratic cost with Hessian Q = [[2, 0], [0, 6]] and linear term c = [-2, -6]; least cost subject to x - y = 1. Give the minimiser and its multiplier.",
         "SOLVED", "equality_constrained_qp", R"({"Q":[[2,0],[0,6]],"c":[-2,-6],"A":[[1.0,-1.0]],"b":[1.0]})"},
    Case{"Quadratic cost with Hessian Q = [[2, 0], [0, 6]] and linear term c = [-2, -6]; least cost subject to x1 + x2 <= 3. Give the minimiser and its multiplier.",
         "NEEDS_INPUT", "", "could not be read completely"},
    Case{"Quadratic cost with Hessian Q = [[2, 0], [0, 6]] and linear term c = [-2, -6]; least cost subject to x1 + x3 = 3. Give the minimiser and its multiplier.",
         "NEEDS_INPUT", "", "could not be read completely"},
    Case{"Quadratic cost with Hessian Q = [[2, 0], [0, 6]] and linear term c = [-2, -6]; least cost subject to 3y = 6. Give the minimiser and its multiplier.",
         "NEEDS_INPUT", "", "could not be read completely"}),
    kName);
// A measure of space after a number ("30 cubic metres", "400 millilitres")
// is a volume's unit, no count of things; a count of things is still none
// of a length.
INSTANTIATE_TEST_SUITE_P(MeasuresOfSpace, WrittenValue, testing::Values(
    Case{"A closed cylindrical silo must hold 30 cubic metres of grain. What radius and height take the least steel?",
         "SOLVED", "can_min_surface", R"({"V":30.0})"},
    Case{"Our closed cylindrical paint tin holds 400 millilitres. What radius and height take the least tinplate?",
         "SOLVED", "can_min_surface", R"({"V":400.0})"},
    Case{"A closed cylindrical bin must hold 6 buckets of compost. What radius and height take the least plastic?",
         "NEEDS_INPUT", "", "could not be read completely"}),
    kName);
// The ends of a variable's interval are in the variable's unit, a time
// where it is one ("t between 0 and 4 hours"); ends in two units are not
// read.
INSTANTIATE_TEST_SUITE_P(IntervalEndsInTheVariablesUnit, WrittenValue, testing::Values(
    Case{"Pond depth d(t) = 2t^3 - 9t^2 + 12t + 5 with t between 0 and 3 hours. Find the highest and lowest level in that time.",
         "SOLVED", "polynomial_extrema_interval", R"({"coefficients":[2.0,-9.0,12.0,5.0],"lo":0.0,"hi":3.0})"},
    Case{"Pond depth d(t) = 2t^3 - 9t^2 + 12t + 5 with t between 30 minutes and 3 hours. Find the highest and lowest level in that time.",
         "NEEDS_INPUT", "", "could not be read completely"}),
    kName);
// A shape is measured in lengths and volumes: a count of things no input
// names, an age, money or a share is none of its measures; things measured
// out ("2 rolls of 50 m") still hold the reading back.
INSTANTIATE_TEST_SUITE_P(MeasuresNoInputTakes, WrittenValue, testing::Values(
    Case{"For the school fete we bought 80 m of bunting to rope off a rectangular play area along the hall wall, which needs no rope. 12 stalls will stand inside. How large can the area be?",
         "SOLVED", "fence_max_area", R"({"L":80.0,"wall":true})"},
    Case{"The print studio has an order for 250 boxes. Each is folded from a card of 30 cm by 20 cm, equal squares cut from the corners, no lid. Which corner size holds the most?",
         "SOLVED", "open_box_max_volume", R"({"L":30.0,"W":20.0})"},
    Case{"Our pony is 6 years old and gets a rectangular paddock from 90 m of rail, all four sides railed. How large can it be?",
         "SOLVED", "fence_max_area", R"({"L":90.0,"wall":false})"},
    Case{"We have 2 rolls of 50 m fencing for a rectangular pen against a barn wall. How large can the pen be?",
         "NEEDS_INPUT", "fence_max_area", "could not be placed"},
    // Stock is counted in things: what one of them weighs is none of its
    // values.
    Case{"Flour sacks, stock settings\nAverage daily use (sacks): 9\nSD of daily use (sacks): 2\nLead time (days): 4\nService level: 95 %\nSack weight (kg): 25\nWhen to reorder?",
         "SOLVED", "reorder_point", R"({"d":9.0,"L":4.0,"sigma":2.0,"SL":0.95})"},
    // A share of something in an aside in brackets, where no input is a
    // share, is none of the values; out of brackets it still holds the
    // reading back.
    Case{"Our bottling line could fill 40,000 jars in a year; the shops take 15,000 jars a year at an even pace. A changeover costs $300 and keeping a jar costs $0.25 a year. (Jam is only about 8% of our sales.) How many jars per run?",
         "SOLVED", "epq_production_lot", R"({"D":15000.0,"P":40000.0,"S":300.0,"H":0.25})"},
    Case{"Our bottling line could fill 40,000 jars in a year; the shops take 15,000 jars a year at an even pace. A changeover costs $300 and keeping a jar costs $0.25 a year. Jam is only about 8% of our sales. How many jars per run?",
         "NEEDS_INPUT", "epq_production_lot", "could not be placed"}),
    kName);
// Lines of one shape, each a name, a colon and a row of numbers ("Early:
// 3, -1, 2"), are the rows of a table. Rows named by pairs go to a matrix
// of one row per pair only, first names first; payoffs by pairs of moves
// are no one player's rows.
INSTANTIATE_TEST_SUITE_P(RowsNamedBeforeAColon, WrittenValue, testing::Values(
    Case{"Two ferry lines split the summer tourists, a zero-sum game. Our timetable choice in rows, theirs in columns; the numbers are passengers we win from them:\nEarly: 4, -2, 1\nMidday: -1, 3, 2\nLate: 0, 1, -3\nWhat is our best mix of timetables and the mean gain?",
         "SOLVED", "zero_sum_game", R"({"A":[[4.0,-2.0,1.0],[-1.0,3.0,2.0],[0.0,1.0,-3.0]]})"},
    Case{"Ice resurfacing crews and rinks, minutes per job:\nCrew North: 14, 9, 12\nCrew South: 11, 13, 8\nCrew East: 10, 12, 15\nGive each crew one rink so the total minutes are least.",
         "SOLVED", "assignment_min_cost", R"({"C":[[14.0,9.0,12.0],[11.0,13.0,8.0],[10.0,12.0,15.0]]})"},
    Case{"Drone upkeep as a discounted decision problem, factor 0.9 per week, rewards R = [[9, 2], [4, 0]] (rows Ready, Worn; columns Fly, Rest).\nNext week (to Ready, to Worn):\nReady, Fly: 0.6, 0.4\nReady, Rest: 0.95, 0.05\nWorn, Fly: 0.1, 0.9\nWorn, Rest: 0.7, 0.3\nBest action in each state?",
         "SOLVED", "mdp_discounted", R"({"R":[[9,2],[4,0]],"T":[[0.6,0.4],[0.95,0.05],[0.1,0.9],[0.7,0.3]],"gamma":0.9})"},
    Case{"Drone upkeep as a discounted decision problem, factor 0.9 per week, rewards R = [[9, 2], [4, 0]] (rows Ready, Worn; columns Fly, Rest).\nNext week (to Ready, to Worn):\nReady, Fly: 0.6, 0.4\nWorn, Fly: 0.1, 0.9\nReady, Rest: 0.95, 0.05\nWorn, Rest: 0.7, 0.3\nBest action in each state?",
         "NEEDS_INPUT", "mdp_discounted", "it needs: T"},
    Case{"Two kiosks each pick a price (Low/High); payoffs (kiosk 1, kiosk 2), kiosk 1 first:\nLow/Low: 3, 3\nLow/High: 5, 1\nHigh/Low: 1, 5\nHigh/High: 4, 4\nWhich pure Nash equilibria are there?",
         "NEEDS_INPUT", "pure_nash_equilibria", "it needs: A"}),
    kName);
// Sizes and one amount larger than each but not than all, with a count
// asked, are things packed into bins, whatever the bins are called; two
// such amounts leave the capacity unread.
INSTANTIATE_TEST_SUITE_P(BinsAndItemsByTheirShape, WrittenValue, testing::Values(
    Case{"Hay bales to haul, in kg: 480, 350, 300, 260, 220, 150. One trailer carries 900 kg at most. How many trailers do we need at least?",
         "SOLVED", "bin_packing", R"({"sizes":[480.0,350.0,300.0,260.0,220.0,150.0],"capacity":900.0})"},
    Case{"Glass panes to crate, widths in cm: 45, 40, 30, 30, 25, 20. One crate is 90 cm wide. How many crates at minimum?",
         "SOLVED", "bin_packing", R"({"sizes":[45.0,40.0,30.0,30.0,25.0,20.0],"capacity":90.0})"},
    Case{"Hay bales to haul, in kg: 480, 350, 300, 260, 220, 150. A small trailer carries 900 kg, the big one 1200 kg. How many trailers do we need at least?",
         "NEEDS_INPUT", "", "could not be placed"},
    // Things each with two amounts under one bound larger than every amount
    // of one column but not than their sum: that column is what each
    // weighs, the other what it is worth, whatever the words.
    Case{"The school grant is $30,000. Options:\n\nProject\tCost ($)\tPupils reached\nGarden\t12,000\t300\nLibrary\t9,000\t250\nMurals\t7,000\t120\nRobotics\t15,000\t400\n\nWhich projects reach the most pupils?",
         "SOLVED", "knapsack_01", R"({"values":[300.0,250.0,120.0,400.0],"weights":[12000.0,9000.0,7000.0,15000.0],"capacity":30000.0})"},
    Case{"Space on the supply boat: 800 kg. Crates (kg, priority points):\nTools: 300, 8\nFood: 350, 9\nFuel: 250, 6\nBooks: 100, 2\nWhich crates should go on board for the most points?",
         "SOLVED", "knapsack_01", R"({"values":[8.0,9.0,6.0,2.0],"weights":[300.0,350.0,250.0,100.0],"capacity":800.0})"}),
    kName);
// A last row of totals under a table whose first column holds values too
// ("Total | 1,00" under amounts and their chances) totals the columns after
// the first; one that does not add them up leaves the table unread.
INSTANTIATE_TEST_SUITE_P(TotalsUnderValues, WrittenValue, testing::Values(
    Case{"A loaf sells for 3,00 and costs 1,20 to bake; loaves left at closing go to the food bank for nothing.\n\nLoaves sold\tChance\n40\t0,25\n60\t0,45\n80\t0,30\nTotal\t1,00\n\nHow many loaves should we bake?",
         "SOLVED", "newsvendor_discrete", R"({"p":3.0,"c":1.2,"demands":[40.0,60.0,80.0],"probs":[0.25,0.45,0.3]})"},
    Case{"A loaf sells for 3,00 and costs 1,20 to bake; loaves left at closing go to the food bank for nothing.\n\nLoaves sold\tChance\n40\t0,25\n60\t0,45\n80\t0,30\nTotal\t0,90\n\nHow many loaves should we bake?",
         "NEEDS_INPUT", "newsvendor_discrete", "could not be read completely"},
    // Periods counted off over a row of values ("Week | 1 | 2 | ... |
    // Total") are the row's header, the total no period.
    Case{"Glazing plan, next 5 weeks:\n\nWeek\t1\t2\t3\t4\t5\tTotal\nDemand\t40\t0\t70\t50\t30\t190\n\nSetup cost per firing: 120\nHolding cost per pot per week: 0.6\n\nIn which weeks should we fire, and how many pots each time?",
         "SOLVED", "wagner_whitin_lot_sizing", R"({"demand":[40.0,0.0,70.0,50.0,30.0],"K":120.0,"h":0.6})"}),
    kName);
// clang-format on

}  // namespace
}  // namespace tarnek
