// A pasted message read by its layout: what its frame leaves out, how its
// labelled lines, quoted lines, tables and corrections are written for the
// words that read them, and which lines make a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/layout.h"
#include "ask/words.h"

namespace tarnek {
namespace {

std::string written(std::string_view message) {
  std::string out;
  for (const Token& t : read_layout(tokenize_text(message))) out += (out.empty() ? "" : " ") + t.text;
  return out;
}

struct LayoutCase {
  const char* message;
  const char* read;  // the tokens the words read, joined by blanks
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ReadsTheMessageAsItsWords) { EXPECT_EQ(written(GetParam().message), GetParam().read); }

INSTANTIATE_TEST_SUITE_P(
    Frame, Layout,
    testing::Values(
        // One line is read as typed, whatever it opens with.
        LayoutCase{"Hi Ola, what is the EOQ for 300 crates?", "Hi Ola , what is the EOQ for 300 crates ?"},
        LayoutCase{"Hello Kofi,\n\nyearly use 900 drums.\n\nBest regards,\nAma (ext. 5120)", "yearly use 900 drums ."},
        LayoutCase{"Subject: drums for site 7\nDear team, our yearly use is 900 drums.\nThanks!\nSent from my tablet",
                   "drums for site . our yearly use is 900 drums ."},
        LayoutCase{"Morning!\nthe lathe runs 12 jobs\na week.\n-- Piet", "the lathe runs 12 jobs a week ."},
        // A signed name may carry its desk after a comma; a dashed line of
        // other words and numbers signs nothing.
        LayoutCase{"the lathe runs 12 jobs a week.\n\u2014 Piet, bench 4", "the lathe runs 12 jobs a week ."},
        LayoutCase{"the lathe runs 12 jobs a week.\nSent 2026-01-09, Ivo", "the lathe runs 12 jobs a week ."},
        LayoutCase{"the lathe runs 12 jobs a week.\n-- Ivo Berg, Shift Lead, Mill Two", "the lathe runs 12 jobs a week ."},
        LayoutCase{"the lathe runs 12 jobs a week.\n\nSent by: Ivo Berg, Planner, Mill Two", "the lathe runs 12 jobs a week ."},
        // A thanks in brackets closing the message, with a desk's number;
        // a bracket of other words is the message's.
        LayoutCase{"the lathe runs 12 jobs a week.\n(cheers! - Ivo, planning office, room 3)", "the lathe runs 12 jobs a week ."},
        LayoutCase{"the lathe runs 12 jobs a week.\n(plus 3 on Fridays)",
                   "the lathe runs 12 jobs a week . ( plus 3 on Fridays ) ."},
        // A name alone under the question, then only a title, a place and a
        // phone or mail, signs; a name followed by data does not.
        LayoutCase{"How long is the lathe queue?\nOla\nShift Lead, Mill Two\n01632 448 902",
                   "How long is the lathe queue ?"},
        LayoutCase{"the lathe runs 12 jobs a week.\n\nIvo Berg\nPlanner | Mill Two\n+44 20 7946 0182 | ivo@mill.example",
                   "the lathe runs 12 jobs a week ."},
        LayoutCase{"How long is the lathe queue?\nOla\n12 jobs a week", "How long is the lathe queue ? Ola . 12 jobs a week ."},
        // A chat's time and speaker at each line's start are no words of it.
        LayoutCase{"[08:02] Ola Berg: the lathe runs 12 jobs\n[08:03] Ivo: and 3 more on Fridays",
                   "the lathe runs 12 jobs . and 3 more on Fridays ."},
        // Items numbered with "#", three or more counting up from 1, are
        // their values; two may be anything.
        LayoutCase{"Kiln loads\n#1 14, #2 9, #3 22", "Kiln loads . 14 , 9 , 22 ."},
        LayoutCase{"Kiln loads\n#1 14, #2 9", "Kiln loads . # 1 14 , # 2 9 ."},
        LayoutCase{"[Mon 08:02] Ola Berg: the lathe runs 12 jobs\n[2026-03-02 08:03] Ivo: and 3 more",
                   "the lathe runs 12 jobs . and 3 more ."},
        LayoutCase{"08:02 Ola Berg: the lathe runs 12 jobs\n08:03 Ivo: and 3 more", "the lathe runs 12 jobs . and 3 more ."},
        // ... nor is a message's number in a pasted thread.
        LayoutCase{"msg 1: kiln fires 14 loads\nmsg 2: at 3 hours each", "kiln fires 14 loads . at 3 hours each ."},
        LayoutCase{"the lathe runs 12 jobs a week.\n-- plus 4 more",
                   "the lathe runs 12 jobs a week . - - plus 4 more ."},
        // A number a word of contact opens is how to reach the writer,
        // wherever it stands; a label sharing the word keeps its amount.
        LayoutCase{"Kiln loads:\n14\n9\n\nHilsen, Ola (mob. 913 27 604)\n\nHow many firings?",
                   "Kiln loads : 14 , 9 . Hilsen , Ola ( mob . ) . How many firings ?"},
        LayoutCase{"Ring Ivo on tel: 0161 496 0183 about the 12 jobs.", "Ring Ivo on tel : about the 12 jobs ."},
        LayoutCase{"Ward 7 needs 3 porters per shift.\nSister Mahon, pager 4417", "Ward 7 needs 3 porters per shift . Sister Mahon , pager ."},
        // Records told in words once and then by their values alone are each
        // told in the first one's words; values of another shape stay.
        LayoutCase{"The van takes 60 kg: box A weighs 20 kg and earns $45, B 35 kg and $70, and C 15 kg and $30.",
                   "The van takes 60 kg : box A weighs 20 kg and earns $ 45 , box B weighs 35 kg and earns $ 70 , and box C weighs 15 kg and earns $ 30 ."},
        LayoutCase{"The van takes 60 kg: box A weighs 20 kg and earns $45, B 35 kg and 70 min.",
                   "The van takes 60 kg : box A weighs 20 kg and earns $ 45 , B 35 kg and 70 min ."},
        // A demand told as a sum in words per unit of price is the line it
        // says; a sum per anything else stays words ...
        LayoutCase{"Riders a day: 900 less 40 per extra dollar of the fare.", "Riders a day : 900 - 40 p ."},
        LayoutCase{"Score: 90 minus 5 for every late day.", "Score : 90 minus 5 for every late day ."},
        // ... as is one that multiplies the price by name; a product of
        // anything else stays.
        LayoutCase{"Riders a day: 700 - 25 \u00d7 (fare in $).", "Riders a day : 700 - 25 p ."},
        LayoutCase{"Sales: 640 - 8 * price, roughly.", "Sales : 640 - 8 p , roughly ."},
        LayoutCase{"Cost: 500 + 4 \u00d7 (units made).", "Cost : 500 + 4 * ( units made ) ."},
        // Three or more pairs of names joined by "and" after a colon are
        // the edges they name; two may be anything.
        LayoutCase{"Clashes: Choir and Band, Band and Chess, Chess and Drama.", "Clashes : Choir-Band , Band-Chess , Chess-Drama ."},
        LayoutCase{"Clashes: Choir and Band, Band and Chess.", "Clashes : Choir and Band , Band and Chess ."},
        // A name signed after a dash on the line that asks ends the message;
        // words after the dash that go on asking stay.
        LayoutCase{"Each crate holds 12 jars. How many crates for 90 jars? \u2014 Ines (crew 3)", "Each crate holds 12 jars . How many crates for 90 jars ?"},
        LayoutCase{"Each crate holds 12 jars. How many crates? \u2014 Crew 3 asks for 90 jars.", "Each crate holds 12 jars . How many crates ? - Crew 3 asks for 90 jars ."},
        // An arrow from the last value to the words that ask sets the
        // question apart; one between names or before a value stays.
        LayoutCase{"h = 2, K = 90 -> lot size?", "h = 2 , K = 90 : lot size ?"},
        LayoutCase{"h = 2, K = 90 \u2192 lot size and cost?", "h = 2 , K = 90 : lot size and cost ?"},
        LayoutCase{"A -> B 4, B -> C 2: path A to C?", "A - > B 4 , B - > C 2 : path A to C ?"},
        LayoutCase{"h = 2 -> 3 lots?", "h = 2 - > 3 lots ?"},
        LayoutCase{"mu = 4/h -> Wq?", "mu = 4 / h : Wq ?"},
        LayoutCase{"EOQ -> D=900/yr, S=$20", "EOQ : D = 900 / yr , S = $ 20"},
        LayoutCase{"Mill -> Weir 4, Weir -> Dam 2", "Mill - > Weir 4 , Weir - > Dam 2"},
        // A mean written with its variable in brackets is the symbol of its
        // letters; a standard deviation indexed by its variable is sigma.
        LayoutCase{"E[T] = 4 h, \u03c3_T = 2 h", "ET = 4 h , \u03c3 = 2 h"},
        LayoutCase{"E [T] = 4 h", "E [T] = 4 h"},
        LayoutCase{"Stock\nphones: 40\ncases: 25", "Stock . phones : 40 . cases : 25 ."}));

INSTANTIATE_TEST_SUITE_P(
    LabelledLines, Layout,
    testing::Values(
        LayoutCase{"Costs\nSetup cost: 350 per batch\nStorage = 1.25 per tin", "Costs . Setup cost : 350 per batch . Storage = 1.25 per tin ."},
        LayoutCase{"Settings\n  weekly use ........ 75 boxes\n  lead time ... 2 weeks",
                   "Settings . weekly use : 75 boxes . lead time : 2 weeks ."},
        // An abbreviation's dot in a label ends no sentence; in brackets it
        // stays.
        LayoutCase{"Sheet\nAvg. weekly sales: 40 jars\nStd. dev.: 6 jars\nshelf (approx.): 3 m",
                   "Sheet . Avg weekly sales : 40 jars . Std dev : 6 jars . shelf ( approx . ) : 3 m ."},
        // A condition in a label follows the value it qualifies.
        LayoutCase{"Kiln\nfiring rate when the kiln is hot: 30 pots per day",
                   "Kiln . firing rate : 30 pots per day when the kiln is hot ."},
        // A label long enough to leave one dot of its leader.
        LayoutCase{"Sheet\nlead time ...... 3 days\nwanted fill rate in stock . 98 %",
                   "Sheet . lead time : 3 days . wanted fill rate in stock : 98 % ."},
        LayoutCase{"Plan\nmonthly demand    640\nsafety stock\t\t90 units", "Plan . monthly demand : 640 . safety stock : 90 units ."},
        LayoutCase{"Plan\n- order cost \u2013 \u00A380\n* holding \u2013 \u00A32", "Plan . order cost : \u00A3 80 . holding : \u00A3 2 ."},
        LayoutCase{"From the buyer:\n> order cost: 55\n> > yearly need: 1 800 kegs",
                   "From the buyer : order cost : 55 . yearly need : 1800 kegs ."},
        // A number whose thousands a blank sets apart is one number,
        // labelled or not, and so between words; numbers in a row keep
        // apart.
        LayoutCase{"Inputs\n- yearly demand 9 600 units\n- order cost 75", "Inputs . yearly demand 9600 units . order cost 75 ."},
        LayoutCase{"Inputs\n- sizes 2 400 and 3 150", "Inputs . sizes 2400 and 3150 ."},
        LayoutCase{"Inputs\n- sizes 2 400 3 150", "Inputs . sizes 2 400 3 150 ."},
        // A key a config or a sheet writes with "_" is its words.
        LayoutCase{"site=quarry 2\nset_up_fee=CHF 640\nunits_per_year = 3 300", "site = quarry 2 . set up fee = CHF 640 . units per year = 3300 ."},
        // Pieces of one line set apart by pipes, each with its value, are
        // clauses; a piece without one keeps the line as written.
        LayoutCase{"Kegs\nwe sell at 4,20 | buy 1,90 | scrap pays 0,40", "Kegs we sell at 4.20 . buy 1.90 . scrap pays 0.40 ."},
        LayoutCase{"Kegs\nwe sell at 4,20 | buy too", "Kegs we sell at 4.20 | buy too ."},
        // Three or more numbers set apart by spaced slashes are a list; a
        // list's note of what it counts follows it, a unit stays.
        LayoutCase{"Flows\nNet supply (pallets): 9 / 4 / -13", "Flows . Net supply : 9 , 4 , -13 ( pallets ) ."},
        LayoutCase{"Flows\nLoads (t): 9 / 4 / 13\nRatio: 9 / 4", "Flows . Loads ( t ) : 9 , 4 , 13 . Ratio : 9 / 4 ."},
        // A labelled row of numbers with rows of as many under it is a
        // matrix; a row of another width ends it.
        LayoutCase{"Model\nH = 5 -2\n    -2 3\nw = 1 4 7", "Model . H = [[5, -2], [-2, 3]] . w = 1 4 7 ."},
        // Lines of one number each under a heading that ends in a colon,
        // bulleted or not, are one list; a line of words ends it.
        LayoutCase{"Parcels (kg):\n\u2022 12\n\u2022 7,5\n\u2022 30\nVan holds 40 kg.",
                   "Parcels ( kg ) : 12 , 7.5 , 30 . Van holds 40 kg ."},
        LayoutCase{"Parcels:\n12\n7\nthen 30 more", "Parcels : 12 , 7 . then 30 more ."},
        // A heading that names two amounts apart by a slash, over lines of a
        // name and two numbers so set apart: each line a record by those names.
        LayoutCase{"Weight / value (kg, EUR):\n- tent: 4 / 9\n- stove: 2 / 5\nBest load?",
                   "Weight / value ( kg , EUR ) : tent : Weight 4 , value 9 . stove : Weight 2 , value 5 . Best load ?"},
        LayoutCase{"Weight / value:\n- tent: 4 / 9\nBest load?", "Weight / value : tent : 4 / 9 . Best load ?"},
        // Numbers set apart by semicolons alone, in running text after a
        // sentence of their line, are a list.
        LayoutCase{"Rolls\nA roll is 9 m. Cuts (m): 2,5; 1,5; 4,0", "Rolls . A roll is 9 m . Cuts ( m ) : 2.5 , 1.5 , 4.0 ."},
        // A line of numbers set apart by semicolons under a label is its
        // list; several such lines are a table's rows.
        LayoutCase{"Fit\nweights:\n2;-1;0,5\nhow good?", "Fit weights : 2 , -1 , 0.5 how good ?"},
        LayoutCase{"Fit\nH:\n2;-1;0\n-1;3;1\nhow good?", "Fit . H : 2 ; -1 ; 0 -1 ; 3 ; 1 . how good ?"},
        // Four or more numbers set apart by spaced dashes are a list; three
        // may be a sum, and a run after "=" is a formula.
        LayoutCase{"Loads\ntimes 2,5 \u2013 1 \u2013 4 \u2013 0,5 h", "Loads times 2.5 , 1 , 4 , 0.5 h ."},
        LayoutCase{"Loads\ntimes 9 - 4 - 2 h", "Loads times 9 - 4 - 2 h ."},
        LayoutCase{"Loads\nq = 9 - 4 - 2 - 1", "Loads . q = 9 - 4 - 2 - 1 ."},
        LayoutCase{"Model\nH = 5 2\n 1 2 3", "Model . H = 5 2 . 1 2 3 ."},
        // Three or more numbers set apart by spaced slashes are a list; two
        // are a pair or a fraction.
        LayoutCase{"Kilns\nshares 0,2 / 0,5 / 0,3 of the load", "Kilns shares 0.2 , 0.5 , 0.3 of the load ."},
        LayoutCase{"Kilns\nshares 0,2 / 0,8 of the load", "Kilns shares 0.2 / 0.8 of the load ."},
        // Bracketed rows of as many numbers, a line each and no label, are
        // one matrix; rows of other widths are not.
        LayoutCase{"drivers x routes, hours\n[6 9 4]\n[8 3 7]\nfewest hours?",
                   "drivers x routes , hours . [[6, 9, 4], [8, 3, 7]] . fewest hours ?"},
        LayoutCase{"drivers x routes, hours\n[6 9 4]\n[8 3]\nfewest hours?",
                   "drivers x routes , hours . [6 9 4] . [8 3] fewest hours ?"},
        // A constraint a line, numbered "(1)" or not, ends its clause.
        LayoutCase{"Limits\n(1) a + b <= 9\nb <= 4\na, b >= 0", "Limits . a + b < = 9 . b < = 4 . a , b > = 0 ."},
        // A dot set apart by blanks between a value and a word lists items;
        // before a variable it is a product.
        LayoutCase{"Mix\nWeights: taste 0,5 \u00b7 price 0,3 \u00b7 looks 0,2\nq = 900 - 4 \u00b7 p",
                   "Mix . Weights : taste 0.5 , price 0.3 , looks 0.2 . q = 900 - 4 * p ."},
        // Lines that each give one thing named by a noun and its number, or
        // a code, with as many values said by their words, are records of
        // one sentence; a line of as many values above them not so named
        // makes them rows of one table.
        LayoutCase{"Kiln queue\nTray 3: 2 h, weight 1\nTray 5: 4 h, weight 3\nTray 8: 1 h, weight 2",
                   "Kiln queue . Tray 3 : 2 h , weight 1 ; Tray 5 : 4 h , weight 3 ; Tray 8 : 1 h , weight 2 ."},
        LayoutCase{"Walks\nyard: 0 m, 9 m\nP1: 9 m, 0 m\nP2: 4 m, 6 m",
                   "Walks . yard : 0 m , 9 m . P1 : 9 m , 0 m . P2 : 4 m , 6 m ."},
        // A line that only names things ("M/M/1: ...") or asks is no labelled line.
        LayoutCase{"Queue\nM/M/1: arrivals 4 per hour\nWhat is Wq?", "Queue . M / M / 1 : arrivals 4 per hour . What is Wq ?"}));

INSTANTIATE_TEST_SUITE_P(
    TablesAndCorrections, Layout,
    testing::Values(
        // Labels beside their values in two columns are labelled lines.
        LayoutCase{"| setting | value |\n|---|---|\n| order cost | 45 |\n| holding cost | 3 |",
                   "order cost : 45 . holding cost : 3 ."},
        // ... one such row too; a header over one row of values names each.
        LayoutCase{"| parameter | figure |\n|---|---|\n| yearly demand | 400 |", "yearly demand : 400 ."},
        LayoutCase{"part\tmean demand\tlead time\nA-7\t30\t4", "mean demand : 30 . lead time : 4 ."},
        // A generic noun over the first column names the row's thing; over
        // a value's column ("parameter | value | unit") it names no value.
        LayoutCase{"item,weekly_use,lead_weeks,fill_rate\nrope coils,40,3,0.9",
                   "weekly use : 40 . lead weeks : 3 . fill rate : 0.9 ."},
        LayoutCase{"| parameter | value | unit |\n|---|---|---|\n| kiln load | 12 | t |", "kiln load : 12 t ."},
        // ... its corner may be blank.
        LayoutCase{"\tvalue\tunit\nkiln load\t12\tt\ndrying time\t3\tdays", "kiln load : 12 t . drying time : 3 days ."},
        // Edges and their weights in a table are an edge list.
        LayoutCase{"Roads:\nLima \u2013 Ica    300\nIca \u2013 Nazca  140", "Roads : Lima-Ica 300 , Ica-Nazca 140 ."},
        LayoutCase{"from,to,km\nAx,By,12\nBy,Cz,7", "Ax-By 12 , By-Cz 7 ."},
        // Activities under a header that names what each waits for: each
        // row as a sentence of its time or three estimates; a dash or an
        // empty cell waits for none.
        LayoutCase{"step | hours | after\nA | 5 | -\nB | 2 | A\nC | 6 | A, B",
                   "A takes 5 . B takes 2 after A . C takes 6 after A and B ."},
        LayoutCase{"job\tlow\tusual\thigh\tpredecessors\nA\t1\t3\t5\tnone\nB\t2\t4\t9\tA",
                   "A takes 1 , 3 and 5 . B takes 2 , 4 and 9 after A ."},
        // A column that says what an activity is passes; three estimates
        // go in the order their header names them; a header that names only
        // some of them is no such table.
        LayoutCase{"ID | task | days | pred.\nA | dig | 4 | -\nB | pour slab | 2 | A",
                   "A takes 4 . B takes 2 after A ."},
        LayoutCase{"job | worst | likely | best | after\nA | 9 | 5 | 3 | -\nB | 6 | 4 | 1 | A",
                   "A takes 3 , 5 and 9 . B takes 1 , 4 and 6 after A ."},
        LayoutCase{"job | worst | x | y | after\nA | 9 | 5 | 3 | -\nB | 6 | 4 | 1 | A",
                   "job | worst | x | y | after A | 9 | 5 | 3 | - B | 6 | 4 | 1 | A"},
        // A header that names what comes next, or a cell of anything but
        // letters, is no such table: written as it stands.
        LayoutCase{"step | hours | then\nA | 5 | B\nB | 2 | -", "step | hours | then A | 5 | B B | 2 | -"},
        LayoutCase{"step | hours | after\nA | 5 | -\nB | 2 | the A step",
                   "step | hours | after A | 5 | - B | 2 | the A step"},
        // A correction replaces the value it names, by that value or by its
        // label, and its own line gives none.
        LayoutCase{"Setup cost: 500\nHolding: 3\nsorry, holding is 4, not 3", "Setup cost : 500 . Holding : 4 ."},
        LayoutCase{"Setup cost: 500\nHolding: 3\nCorrection: the holding should be 5",
                   "Setup cost : 500 . Holding : 5 ."},
        LayoutCase{"Setup cost: 500\nHolding: 3\nsorry, forget the holding figure", "Setup cost : 500 ."},
        LayoutCase{"Setup cost: 500\nHolding: 3\nedit: we pay 6 for holding, not 3", "Setup cost : 500 . Holding : 6 ."},
        // A clock time that dates the correction is no value; the value
        // nearest before what it replaces is the new one.
        LayoutCase{"Pumps in use: 5\nNote 09:15 - sorry, we run 4 pumps from Monday, not 5",
                   "Pumps in use : 4 ."},
        // Rows that name things by codes under a line that says what the
        // numbers are stay a table; labels in words are labelled lines.
        LayoutCase{"Kiln loads waiting (hours):\nK7 5\nK9 2\nK12 8",
                   "Kiln loads waiting ( hours ) : K7 5 K9 2 K12 8"},
        LayoutCase{"Costs:\nrent 5\nfuel 2\nstaff 8", "Costs : rent : 5 . fuel : 2 . staff : 8 ."}));

INSTANTIATE_TEST_SUITE_P(
    EdgeLines, Layout,
    testing::Values(
        // Lines that are each one edge make one edge list, with or without
        // a colon or a unit before the next.
        LayoutCase{"Lanes:\nKiln-Yard 6\nYard-Gate: 9 km\nKiln \u2013 Gate 20",
                   "Lanes : Kiln-Yard 6 , Yard-Gate 9 , Kiln-Gate 20 ."},
        LayoutCase{"One-way lanes\nP -> Q: -3\nQ \u2192 R: 5", "One-way lanes . P \u2192 Q -3 , Q \u2192 R 5 ."},
        LayoutCase{"clashes\n- Latin - Drama\n- Drama - Music\nHow few slots?", "clashes . Latin-Drama , Drama-Music . How few slots ?"},
        LayoutCase{"link  cost\nAx-Bo  4\nBo-Cz  2", "cost : Ax-Bo 4 , Bo-Cz 2 ."},
        LayoutCase{"Paths\nKiln \u2194 Yard 6\nYard <-> Gate 9", "Paths . Kiln-Yard 6 , Yard-Gate 9 ."},
        // One edge alone, a weighed edge beside one that is not, or a label
        // of words is no such list.
        LayoutCase{"Lanes\nKiln-Yard 6\nthen we stop", "Lanes . Kiln-Yard 6 then we stop ."},
        LayoutCase{"Lanes\nKiln-Yard 6\nYard-Gate", "Lanes . Kiln-Yard 6 . Yard-Gate ."},
        LayoutCase{"Plan\norder cost - 80\nholding cost - 2", "Plan . order cost : 80 . holding cost : 2 ."}));

INSTANTIATE_TEST_SUITE_P(
    ActivityLines, Layout,
    testing::Values(
        // Three or more lines that each give an activity's letter, what it
        // is, its time and what it waits for are its sentences.
        LayoutCase{"Plan (weeks)\nA  survey ...... 2\nB  design ...... 5   after A\nC  permits: 3 after A\nD  build   9   after B, C",
                   "Plan ( weeks ) . A takes 2 . B takes 5 after A . C takes 3 after A . D takes 9 after B and C ."},
        // "start" or "none" where the others say what they wait for.
        LayoutCase{"Gig prep (days)\nA  book hall ...... 3   start\nB  posters ........ 2   after A\nC  sound check .... 1   after B",
                   "Gig prep ( days ) . A takes 3 . B takes 2 after A . C takes 1 after B ."},
        // Two such lines, or one waiting for a letter not among them, are
        // labelled lines.
        LayoutCase{"Plan\nA  survey ...... 2\nB  design ...... 5   after A", "Plan . A survey : 2 . B design : 5 after A ."},
        LayoutCase{"Plan\nA survey: 2\nB design: 5 after A\nC permits: 3 after Q",
                   "Plan . A survey : 2 . B design : 5 after A . C permits : 3 after Q ."}));

INSTANTIATE_TEST_SUITE_P(
    TrianglesOfComparisons, Layout,
    testing::Values(
        // Comparisons written as one triangle under names heading both ways,
        // a diagonal of 1s: each blank cell is the reciprocal of its mirror.
        LayoutCase{"Ratings\n\n        Oak   Ash   Elm\nOak     1     4     2\nAsh           1     1/3\nElm                 1",
                   "Ratings . Oak Ash Elm Oak 1 4 2 Ash 1 / 4 1 1 / 3 Elm 1 / 2 3 1"},
        LayoutCase{"Ratings\n\n        Oak   Ash   Elm\nOak     1\nAsh     1/4   1\nElm     0.5   3     1",
                   "Ratings . Oak Ash Elm Oak 1 4 2 Ash 1 / 4 1 1 / 3 Elm 0.5 3 1"},
        LayoutCase{"Ratings\n\n\tOak\tAsh\tElm\nOak\t1\t4\t2\nAsh\t\t1\t1/3\nElm\t\t\t1",
                   "Ratings . Oak Ash Elm Oak 1 4 2 Ash 1 / 4 1 1 / 3 Elm 1 / 2 3 1"},
        // A diagonal of 0s (distances) or rows of other names say nothing of
        // the blanks.
        LayoutCase{"Lanes\n\n        Oak   Ash   Elm\nOak     0     4     2\nAsh           0     3\nElm                 0",
                   "Lanes . Oak Ash Elm Oak 0 4 2 . Ash : 0 3 . Elm : 0 ."},
        LayoutCase{"Ratings\n\n        Oak   Ash   Elm\nOak     1     4     2\nYew           1     1/3\nElm                 1",
                   "Ratings . Oak Ash Elm Oak 1 4 2 . Yew : 1 1 / 3 . Elm : 1 ."}));

INSTANTIATE_TEST_SUITE_P(
    OutcomesWithChances, Layout,
    testing::Values(
        // Outcomes each told with its chance are the outcomes, then their
        // chances, in order; the word of what they count is said once.
        LayoutCase{"Sales are 12 with probability 0.6, 15 with probability 0.25 or 18 with probability 0.15.",
                   "Sales are 12 , 15 and 18 with probabilities 0.6 , 0.25 and 0.15 ."},
        LayoutCase{"Sales: 12 crates (prob 0.6), 15 (prob 0.25), 18 (prob 0.15).",
                   "Sales : 12 , 15 and 18 crates with probabilities 0.6 , 0.25 and 0.15 ."},
        // After the first, the chance's word may go unsaid; before the
        // first it may not.
        LayoutCase{"Sales are 12 crate with probability 0.6, 15 crate with 0.25 and 18 crate with 0.15.",
                   "Sales are 12 , 15 and 18 crate with probabilities 0.6 , 0.25 and 0.15 ."},
        LayoutCase{"Sales are 12 with 0.6, 15 with 0.4.", "Sales are 12 with 0.6 , 15 with 0.4 ."},
        // A share of the days is a chance; outcomes a line each, maybe
        // numbered, are one list.
        LayoutCase{"Sales:\n20 crates on 10 % of days\n30 crates on 90 % of the days",
                   "Sales : 20 and 30 crates with probabilities 0.1 and 0.9 ."},
        LayoutCase{"Sales:\n1. 20 crates on 10 % of days\n2. 30 crates on 90 % of days",
                   "Sales : 20 and 30 crates with probabilities 0.1 and 0.9 ."},
        // One outcome alone, or a chance over 1, is left as written.
        LayoutCase{"Sales are 12 with probability 0.5.", "Sales are 12 with probability 0.5 ."},
        LayoutCase{"Sales are 12 with probability 5, 15 with probability 3.",
                   "Sales are 12 with probability 5 , 15 with probability 3 ."}));

INSTANTIATE_TEST_SUITE_P(
    ChatSpeakers, Layout,
    testing::Values(
        // A name and a colon opening two lines or more that go on in words is
        // who wrote them; a label over values, repeated, stays.
        LayoutCase{"Mia: the jam jars again\nMia: we sell 40 a week", "the jam jars again . we sell 40 a week ."},
        LayoutCase{"Mia: the jam jars again\nwe sell 40 a week", "Mia : the jam jars again we sell 40 a week ."},
        LayoutCase{"Demand: 40 a week\nDemand: 45 a week", "Demand : 40 a week . Demand : 45 a week ."}));

INSTANTIATE_TEST_SUITE_P(
    UnitsSaidOnce, Layout,
    testing::Values(
        // Three values or more, each with the same unit, are one list with
        // the unit said once.
        LayoutCase{"Kilns fire for 4 h, 2 h, 6 h and 3 h.", "Kilns fire for 4 , 2 , 6 and 3 h ."},
        LayoutCase{"Legs of 12 km; 7 km; 9 km", "Legs of 12 , 7 and 9 km"},
        // Two values, or values of different units, are left as written.
        LayoutCase{"Firing takes 4 h and 2 h.", "Firing takes 4 h and 2 h ."},
        LayoutCase{"Firing takes 4 h, 2 min and 6 h.", "Firing takes 4 h , 2 min and 6 h ."}));

INSTANTIATE_TEST_SUITE_P(
    NamedValueLines, Layout,
    testing::Values(
        // Lines that each name a thing of one kind by its code and give it
        // one value in one unit are the values as one list.
        LayoutCase{"Kiln loads\nLoad #7 - vases - 4 h\nLoad #8 - tiles - 2 h\nLoad #9 - bowls - 6 h",
                   "Kiln loads . 4 , 2 and 6 h ."},
        LayoutCase{"Kiln loads\nLoad A: 4\nLoad B: 2\nLoad C: 6", "Kiln loads . 4 , 2 and 6 ."},
        // Values of other units, or things of other kinds, are left as
        // written.
        LayoutCase{"Kiln loads\nLoad A: 4 h\nLoad B: 2 min\nLoad C: 6 h",
                   "Kiln loads . Load A : 4 h . Load B : 2 min . Load C : 6 h ."},
        LayoutCase{"Kiln loads\nLoad A: 4 h\nBatch B: 2 h\nLoad C: 6 h",
                   "Kiln loads . Load A : 4 h . Batch B : 2 h . Load C : 6 h ."}));

INSTANTIATE_TEST_SUITE_P(
    ShortFormsAndServiceLevels, Layout,
    testing::Values(
        // The dot of a short form ends no sentence where the line goes on.
        LayoutCase{"daily use 40, std. dev. 7", "daily use 40 , std dev 7"},
        LayoutCase{"we sell about 40 a day, avg.", "we sell about 40 a day , avg ."},
        // A share of cycles without a stockout is the service level.
        LayoutCase{"we aim for 97% of cycles without a stockout", "we aim for service level 97 %"},
        LayoutCase{"we aim for 97% of weeks without a stockout", "we aim for 97 % of weeks without a stockout"}));

INSTANTIATE_TEST_SUITE_P(
    ItemLines, Layout,
    testing::Values(
        // Lines of one shape under a heading or bullets, each opening with a
        // number, are one list's items on one line; a line opening with a
        // code's mark, or one alone, is left as written.
        LayoutCase{"Demand seen:\n1) 30 cones - 25%\n2) 40 cones - 75%",
                   "Demand seen : 30 cones - 25 % , 40 cones - 75 % ."},
        LayoutCase{"Queue:\n* #12 bolts - 4 h\n* #15 nuts - 2 h", "Queue : # 12 bolts - 4 h . # 15 nuts - 2 h ."},
        LayoutCase{"Demand seen:\n1) 30 cones - 25%\nHow many cones?", "Demand seen : 30 cones - 25 % . How many cones ?"}));

INSTANTIATE_TEST_SUITE_P(
    PriceTierLines, Layout,
    testing::Values(
        // A price list of one tier a line, sizes before the price, is
        // written price first, as a tier told in words.
        LayoutCase{"Rope prices\n0 - 199 m ..... 1,40 EUR/m\n200 - 599 m ... 1,25 EUR/m\n600 m and more . 1,10 EUR/m",
                   "Rope prices . 1.40 EUR / m for 0 - 199 m . 1.25 EUR / m for 200 - 599 m . 1.10 EUR / m for 600 m and more ."},
        LayoutCase{"Sacks of grit\n- up to 99 sacks: $4.50 each\n- 100+ sacks: $4.10 each",
                   "Sacks of grit . $ 4.50 each for up to 99 sacks . $ 4.10 each for 100 or more sacks ."},
        // One such line alone, or a line with more on it, is left as written.
        LayoutCase{"Glue\n0 - 99 tubes .. 2 EUR\nthen by hand", "Glue . 0 - 99 tubes . . 2 EUR then by hand ."},
        LayoutCase{"Glue\n0 - 99 tubes .. 2 EUR (old)\n100 tubes and up .. 1,80 EUR (old)",
                   "Glue . 0 - 99 tubes . . 2 EUR ( old ) . 100 tubes and up . . 1.80 EUR ( old ) ."}));

INSTANTIATE_TEST_SUITE_P(
    PairsByLines, Layout,
    testing::Values(
        // Three lines or more that each give a name and the names it goes
        // with are arrows from it.
        LayoutCase{"Cleared for:\n- Ola: Van1, Van3\n- Piet: Van2\n- Quinn: Van3, Van2",
                   "Cleared for : Ola \u2192 Van1 , Van3 . Piet \u2192 Van2 . Quinn \u2192 Van3 , Van2 ."},
        // Two such lines, or one naming several words, are left as written.
        LayoutCase{"Cleared for:\n- Ola: Van1, Van3\n- Piet: Van2",
                   "Cleared for : Ola : Van1 , Van3 . Piet : Van2 ."},
        LayoutCase{"Cleared for:\n- Ola: Van1, Van3\n- Piet: Van2\n- Quinn: Van3 on Sunday",
                   "Cleared for : Ola : Van1 , Van3 . Piet : Van2 . Quinn : Van3 on Sunday ."},
        // A line under the data that sets a task, and a name with a colon
        // after a dash, are no sign-off.
        LayoutCase{"Cleared for:\n- Ola: Van1\n- Piet: Van2\nFind a matching.\n\nCheers, Mo",
                   "Cleared for : Ola : Van1 . Piet : Van2 . Find a matching ."}));

struct TableCase {
  const char* message;
  std::size_t header, rows, width;  // header cells (0: none), data rows, cells of a row
};

class Tables : public testing::TestWithParam<TableCase> {};

TEST_P(Tables, AreFoundWithTheirHeaderAndRows) {
  const std::vector<Token> tokens = tokenize_text(GetParam().message);
  const std::vector<TableRead> tables = find_tables(tokens);
  ASSERT_EQ(tables.size(), 1u) << GetParam().message;
  EXPECT_EQ(tables[0].header.size(), GetParam().header);
  EXPECT_EQ(tables[0].rows.size(), GetParam().rows);
  EXPECT_EQ(tables[0].rows.front().size(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, Tables,
    testing::Values(TableCase{"| | Mon | Tue |\n|---|---|---|\n| Ann | 4 | 6 |\n| Bo | 5 | 2 |", 3, 2, 3},
                    TableCase{"crew\tMon\tTue\nAnn\t4\t6\nBo\t5\t2\nCy\t1\t9", 3, 3, 3},
                    TableCase{"      Mon   Tue\nAnn     4     6\nBo      5     2", 2, 2, 3},
                    TableCase{"clamp;cost;weight\nvise;4,5;3\nwasher;1,5;1", 3, 2, 3},
                    TableCase{"item,cost,weight\nbolt,3.5,2\nnut,1.2,1\nwasher,0.4,1", 3, 3, 3},
                    TableCase{"   A B C\nA 0 4 9\nB 4 0 3\nC 9 3 0", 3, 3, 4},
                    TableCase{"Ann 4 6 8\nBo 5 2 7", 0, 2, 4},
                    // Lines of one shape, each a name, a colon and its numbers,
                    // whatever the name names: the value reader places rows by it.
                    TableCase{"Ann: 4, 6, 8\nBo: 5, -2, 7", 0, 2, 4},
                    TableCase{"Times: 4, 7, 2, 9\nDue: 10, 12, 8, 20", 0, 2, 5},
                    // Rows labelled before a colon, each value named by its column.
                    TableCase{"Cost (EUR): Oak 12 | Ash 9 | Elm 7\nHours: Oak 3 | Ash 2 | Elm 4", 3, 2, 4},
                    // A column naming several things over a number for each: one column each.
                    TableCase{"bus | N1 N2 N3 | fare\nB7 | 1 0 1 | 12\nB9 | 0 1 1 | 15", 5, 2, 5},
                    // ... not where a row's numbers do not match its names.
                    TableCase{"bus | N1 N2 N3 | fare\nB7 | 1 0 | 12\nB9 | 0 1 | 15", 3, 2, 3},
                    // Numbered on both sides: the top line over a blank corner is the header.
                    TableCase{"       1    2    3\n  1    0    5    7\n  2    0    0    4\n  3    0    0    0", 3, 3, 4}));

// Prose is no table, nor is one labelled list, nor are lines of fractions
// ("1/2") that a slash would cut into two cells.
TEST(Tables, ProseAndLabelledListsAreNone) {
  for (const char* message : {"The van leaves at 7, returns at 5.\nIt carries 40 boxes, sometimes 45.",
                              "Weights: 0.45, 0.35, 0.2\nRank the three sites.", "We make 3 chairs.\nWe sell 2 tables.",
                              "Cost vs speed: 3\nSpeed vs size: 1/2\nCost vs size: 1/4"})
    EXPECT_TRUE(find_tables(tokenize_text(message)).empty()) << message;
}

}  // namespace
}  // namespace tarnek
