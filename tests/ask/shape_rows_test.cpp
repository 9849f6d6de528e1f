// The story rows of the phrase table and their shapes' builders: what each
// row gives for stories in new nouns and numbers, and what it holds back
// (with the row's doubt) where the story breaks its shape's checks.
#include <gtest/gtest.h>

#include <string>

#include "ask/question_index.h"
#include "ask/question_scan.h"

namespace tarnek {
namespace {

// A part by the name the reader's data gives it.
std::string name_of(Part part) { return std::string(reader_parts()[static_cast<std::size_t>(part)]); }

// The mentions a story gives, each as "part:json" (records of a part whose
// columns are parts as "part,part:json"; "held:doubt" for those held back;
// "edges*:" for choices; "max:"/"min:" and "row:" for a program's objective
// and constraints, coefficients in the variables' order), in written order;
// single numbers as "n".
std::string story(std::string_view text) {
  static const auto index = question_index();
  const auto tokens = tokenize_text(text);
  const QuestionScan scan = scan_question(*index, tokens);
  std::string out;
  for (const Mention& m : scan.mentions) {
    std::string item;
    if (m.kind == MentionKind::Held && !m.doubt.empty()) {
      item = "held:" + m.doubt;
    } else if (m.kind == MentionKind::Edges && m.bipartite) {
      item = "edges*:" + write_json(m.json);
    } else if (m.kind == MentionKind::Formula && m.formula) {
      const FormulaMention& f = *m.formula;
      std::string coefficients;
      for (const std::string& v : f.poly.variables)
        coefficients += (coefficients.empty() ? "" : ",") + f.poly.coefficient(Monomial{{v, 1}}).get_str();
      const bool objective = f.role == FormulaRole::Objective;
      item = (objective ? (f.sense > 0 ? "max:[" : "min:[") : "row:[") + coefficients + "]";
      if (objective)
        for (const std::string& v : f.poly.variables) item += " " + v;
      else
        item += " " + f.relation + " " + f.rhs.get_str();
    } else if (m.kind == MentionKind::Precedence) {
      item = "order:" + write_json(m.json);
    } else if (m.kind == MentionKind::Records && m.column_parts.empty()) {
      item = "records:" + write_json(m.json);
    } else if (!m.column_parts.empty()) {
      for (const Part part : m.column_parts) item += (item.empty() ? "" : ",") + name_of(part);
      item += ":" + write_json(m.json);
    } else if (m.part) {
      item = name_of(*m.part) + ":" + write_json(m.json);
      for (const std::string& name : m.row_names) item += " " + name;
    } else {
      item = "n";
    }
    out += (out.empty() ? "" : "; ") + item;
  }
  return out;
}

TEST(StoryRows, PairsGiveChoicesJudgmentsAndGrids) {
  const std::pair<const char*, const char*> cases[] = {
      // Judgments: every pair of the things compared once, in the order
      // first named, in any of the three writings.
      {"Lenses: zoom vs prime 3, zoom vs macro 1/2, prime vs macro 1/4.",
       "judgments:[3.0,0.5,0.25] zoom prime macro"},
      {"For the kilns, cost is four times as important as size and twice as important as speed, and size is "
       "equally as important as speed.",
       "judgments:[4.0,2.0,1.0] cost size speed"},
      {"Ravi likes Oslo over Lima 3 to 1 and over Cairo 5 to 1, and Lima over Cairo 2 to 1.",
       "judgments:[3.0,5.0,2.0] oslo lima cairo"},
      {"Mia ranks the Kayak over the Canoe 4 to 1, over the Raft 2 to 1, and the Canoe over the Raft 1 to 3.",
       "judgments:[4.0,2.0,0.3333333333333333] kayak canoe raft"},
      // A judgment written the other way round is its inverse.
      {"grip vs weight 2, price vs grip 4, weight vs price 1/2.", "judgments:[2.0,0.25,0.5] grip weight price"},
      // Payoffs by pairs: the first party's and the second's grids.
      {"Payoffs: Rush/Rush (2, -2), Rush/Wait (0, 1), Wait/Rush (3, 0), Wait/Wait (-1, 4).",
       "pairs.first:[[2.0,0.0],[3.0,-1.0]]; pairs.second:[[-2.0,1.0],[0.0,4.0]]"},
      {"Up/Left (5, 5); Down/Left (7, 0) and Up/Right (0, 7); Down/Right (1, 1)",
       "pairs.first:[[5.0,0.0],[7.0,1.0]]; pairs.second:[[5.0,7.0],[0.0,1.0]]"},
      // Choices: who may take what.
      {"Exam clashes aside, Nia can sit Physics or Latin, Omar only Latin, and Pia Physics or Chemistry.",
       R"(edges*:[["Nia","Physics"],["Nia","Latin"],["Omar","Latin"],["Pia","Physics"],["Pia","Chemistry"]])"},
      {"Tess takes Card1 or Card3; Uri Card2; Vic Card3 or Card2",
       R"(edges*:[["Tess","Card1"],["Tess","Card3"],["Uri","Card2"],["Vic","Card3"],["Vic","Card2"]])"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
}

// Payoffs said case by case: the strategies named first ("Open or Shut"),
// each case's words naming the first party's strategy, then the second's.
TEST(StoryRows, GridsOfCasesGiveEachPartysPayoffs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Two bakeries each pick Open or Shut on Sundays. Bakery 1 gains 6 if both stay Open, 2 if Bakery 1 stays "
       "Open and Bakery 2 Shut, 7 if Bakery 1 stays Shut and Bakery 2 Open, and 3 if both stay Shut.",
       "pairs.first:[[6.0,2.0],[7.0,3.0]]; n"},  // "two" bakeries: a count
      {"Drivers choose a Swerve or a Straight line. Driver 1 scores 0 if both Swerve, -1 if Driver 1 plays Swerve "
       "and Driver 2 Straight, 1 if Driver 1 plays Straight and Driver 2 Swerve, and -10 if both go Straight. "
       "Driver 2 scores 0, 1, -1 and -10 in the same four cases.",
       "pairs.first:[[0.0,-1.0],[1.0,-10.0]]; pairs.second:[[0.0,1.0],[-1.0,-10.0]]; n"},
      // A payoff in words.
      {"Two kiosks trade at Dawn or Dusk. Kiosk 1 nets three if both trade at Dawn, 4 if both trade at Dusk, 1 if "
       "Kiosk 1 trades at Dawn and Kiosk 2 at Dusk, and 2 if Kiosk 1 trades at Dusk and Kiosk 2 at Dawn.",
       "pairs.first:[[3.0,1.0],[2.0,4.0]]; n"},
      // A case said twice, another never.
      {"Each picks Open or Shut: 6 if both stay Open, 2 if both stay Open, 7 if one stays Shut and the other Open, "
       "and 3 if both stay Shut.",
       "held:which payoff is whose is not clear"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
}

TEST(StoryRows, TiersGiveEachPriceAndItsLeastSize) {
  const std::pair<const char*, const char*> cases[] = {
      {"Memory cards cost $12 each for fewer than 50 cards, $10.50 for 50 to 199 and $9 for 200 or more.",
       "tiers.price,tiers.least:[[12.0,0.0],[10.5,50.0],[9.0,200.0]]"},
      {"A print shop charges 3 euros a poster up to 99 posters and 2.40 euros from 100 posters on.",
       "tiers.price,tiers.least:[[3.0,0.0],[2.4,100.0]]"},
      {"Lenses are $40 under one hundred, $35 for one hundred to 499, $31 for 500 or more",
       "tiers.price,tiers.least:[[40.0,0.0],[35.0,100.0],[31.0,500.0]]"},
      // The tiers end before a price that holds from no more than the last.
      {"$8 under 20, $7 for 20 or more; shipping $9 under 5 km",
       "tiers.price,tiers.least:[[8.0,0.0],[7.0,20.0]]; n; n"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
  // Tiers hold from nothing first.
  EXPECT_EQ(story("$7 for 10 to 49 kilns, $6 for 50 or more").find("tiers"), std::string::npos);
}

// Records: the attributes known by their signatures, repeated in order.
TEST(StoryRows, RecordsGiveOneRowPerThing) {
  const std::pair<const char*, const char*> cases[] = {
      {"Kiln A fires 40 pots in 6 h, kiln B fires 55 pots in 9 h, kiln C fires 30 pots in 4 h.",
       "records:[[40.0,6.0],[55.0,9.0],[30.0,4.0]]"},
      {"Camera X costs $320 and weighs 900 g; camera Y costs $450 and weighs 700 g.",
       "records:[[320.0,900.0],[450.0,700.0]]"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
  // Attributes in another order make no records.
  EXPECT_EQ(story("Camera X costs $320 and weighs 900 g; camera Y weighs 700 g and costs $450.").find("records"),
            std::string::npos);
  // The numbers of things named by them, counting on from a first said
  // apart ("press 2 ..., press 3 ..." after "Press 1 ... per day"), are no
  // attribute.
  EXPECT_EQ(story("Press 1 can make 300 units per day, press 2 can make 250, press 3 can make 200.").find("[2.0"),
            std::string::npos);
}

// Activities: each letter's time or three estimates, and what it waits
// for, named by letter or by a word of another's description.
TEST(StoryRows, ActivitiesGiveTimesAndOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"Firing the kiln (A) takes 5 hours; glazing (B) takes 2 hours once the kiln is fired; packing (C) takes 1 "
       "hour after B.",
       R"(durations:[5.0,2.0,1.0] A B C; order:[["A","B"],["B","C"]])"},
      {"Memory card test plan: A takes 1, 2 and 4 days; B takes 2, 3 and 7 days and starts after A; C takes 1, 1 "
       "and 2 days.",
       R"(estimates:[[1.0,2.0,4.0],[2.0,3.0,7.0],[1.0,1.0,2.0]] A B C; order:[["A","B"]])"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
  for (const char* text : {
           "B takes 3 days; C takes 2 days after B.",             // the letters start at B
           "A takes 3 days; B takes 4 days after D.",             // D is no activity
           "A takes 3 days; B takes 4 and 6 days after A.",       // two times
       })
    EXPECT_EQ(story(text).find("durations"), std::string::npos) << text;
}

// Programs: a variable per product in the order first named, what each
// earns, and a row per resource bounded as its amount is written.
TEST(StoryRows, ProgramsGiveObjectiveAndOneRowPerResource) {
  const std::pair<const char*, const char*> cases[] = {
      {"A pottery makes vases and bowls. Each bowl earns $5 and needs 1 kg of clay and 1 hour of glazing; each "
       "vase earns $9 and needs 3 kg of clay and 2 hours of glazing. There are 50 kg of clay and 36 hours of "
       "glazing. How many of each maximise profit?",
       "max:[9,5] vase bowl; row:[3,1] <= 50; row:[2,1] <= 36"},
      {"Each litre of blend P costs $4 and gives 2 units of iron and 3 units of zinc; each litre of blend Q costs "
       "$6 and gives 4 units of iron and 1 unit of zinc. At least 20 units of iron and 15 units of zinc are "
       "required. Minimise the cost of the blend.",
       "min:[4,6] blend p blend q; row:[2,4] >= 20; row:[3,1] >= 15"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
  // A number the story does not account for ("2 firings"), or an amount
  // in words it would read as none ("one kg of clay"), leaves it unread.
  for (const char* loose : {
           "Each vase earns $9 and needs 3 kg of clay in 2 firings; each bowl earns $5 and needs 1 kg of clay. There "
           "are 50 kg of clay. Maximise profit.",
           "Each vase earns $9 and needs 3 kg of clay and 2 hours of glazing; each bowl earns $5 and needs one kg of "
           "clay and 1 hour of glazing. There are 50 kg of clay and 36 hours of glazing. Maximise profit.",
       })
    EXPECT_EQ(story(loose).find("max:"), std::string::npos) << story(loose);
}

TEST(StoryRows, StoriesThatBreakTheirShapeAreHeld) {
  const std::pair<const char*, const char*> cases[] = {
      // A pair judged twice, another never.
      {"zoom vs prime 3, prime vs zoom 1/3, zoom vs macro 2.", "held:which things are compared is not clear"},
      // A cell of the grid given twice.
      {"Rush/Rush (2, -2), Rush/Wait (0, 1), Rush/Rush (3, 0), Wait/Wait (-1, 4).",
       "held:which payoff is whose is not clear"},
      // Values of three parties in a pair's grid.
      {"Rush/Rush (2, -2, 1), Rush/Wait (0, 1, 1), Wait/Rush (3, 0, 1), Wait/Wait (-1, 4, 1).",
       "held:which payoff is whose is not clear"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(story(text), want) << text;
  // Choices where one is also a chooser are no choices, and hold nothing.
  EXPECT_EQ(story("Nia can sit Omar or Latin, Omar only Latin, and Pia Physics."), "");
  // Pairs after a name and a colon are that name's choices, perhaps of two
  // words each: none of them chooses.
  EXPECT_EQ(story("Quinn: Sun PM, Fri PM, Sat PM"), "held:who may take what is not clear");
  // Two judgments of three things leave the numbers to be read one by one.
  EXPECT_EQ(story("zoom vs prime 3 and zoom vs macro 2"), "n; n");
}

}  // namespace
}  // namespace tarnek
