// The regions around the central page, driven by keys and clicks: the top
// bar and its Ask action, the question echo cards, the side panel's search
// and catalogue browser, the theme switch and the About window.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>

#include "desktop/app_fixture.h"
#include "desktop/names.h"
#include "desktop/question.h"
#include "model/dispatch.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::AppTest;
using test_support::kDownKey;
using test_support::kEnterKey;
using test_support::kEscapeKey;
using test_support::kKKey;
using test_support::kTabKey;
using test_support::kUpKey;

// Read as the capability eoq with D = 2400, S = 50 and H = 3, which is every value its form needs,
// so asking it starts a computation at once.
constexpr const char* kEoqQuestion =
    "Find the EOQ for an annual demand of 2400 units, an ordering cost of 50 per order and a holding cost of 3 per "
    "unit per year.";
// Words no capability reads, though the search finds capabilities near them.
constexpr const char* kUnreadQuestion = "kinetic energy of a 3 kg object";

// Drives the whole app through drawn frames: keys and clicks go in, then app, page() and item()
// are read. item() gives the rectangle of a named element, or nothing when the last frame did not
// draw it.
class PanelScenario : public AppTest {
 protected:
  // The keyboard focus goes to the search box (Ctrl+K) and stays there.
  void focus_search() {
    // The second argument of press holds Ctrl, and the third, used for Shift+Enter further down,
    // holds Shift. A failed ASSERT in this helper returns from the helper alone, and the calling
    // test goes on.
    press(kKKey, true);
    frame();
    ASSERT_TRUE(text_box_focused());
  }
  bool is_home() const { return std::holds_alternative<HomePage>(app->page); }
  // A key pressed and let go, so that the next press of it is a new one.
  void tap(int key) {
    press(key);
    frame();
  }
};

// ---- The top bar and the Ask action ----

TEST(QuestionBoxHint, IsADocumentedQuestionThatIsAnswered) {
  EXPECT_EQ(question_hint(), "Ask in words, e.g. " + std::string(kHintQuestion));
  // The hint has to be one of the pack's example forms, so that the outcome and key recorded there
  // can be compared with what the reader gives for the same words.
  const auto form = std::find_if(model().pack.forms.begin(), model().pack.forms.end(), [](const JsonValue& f) {
    return f.find("q")->as_string() == kHintQuestion;
  });
  ASSERT_NE(form, model().pack.forms.end()) << "the hint's question is one of the documented ones";
  EXPECT_EQ(form->find("outcome")->as_string(), "SOLVED");
  const QuestionResult result = read_question(kHintQuestion);
  const auto* reading = std::get_if<QuestionReading>(&result);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->row.key, form->find("key")->as_string());
  EXPECT_FALSE(reading->outcome) << "nothing holds it back";
  EXPECT_TRUE(reading->complete);
}

// Watches app->job_number to count work: opening a page raises it by one and the job it starts by
// one more, so a single question is worth exactly two. One further frame and no new key must leave
// the number alone.
TEST_F(PanelScenario, TypingAQuestionAndPressingEnterAsksItOnceAndKeepsIt) {
  start();
  frame();
  click("question box");
  ASSERT_TRUE(text_box_focused());
  type(kEoqQuestion);
  EXPECT_EQ(app->question_text, kEoqQuestion);
  EXPECT_TRUE(is_home()) << "typing asks nothing";
  const std::uint64_t before = app->job_number;
  press(kEnterKey);
  ASSERT_TRUE(app->question_reading);
  EXPECT_FALSE(app->not_read);
  EXPECT_EQ(page().key, "eoq");
  // The reader writes whole numbers with a decimal, so the 2400 of the question stands in the form
  // as 2400.0. Tests that build a reading by hand get back their own text instead, such as 2400.
  EXPECT_EQ(input("D").working_value, "2400.0");
  EXPECT_EQ(input("S").working_value, "50.0");
  EXPECT_EQ(input("H").working_value, "3.0");
  EXPECT_EQ(app->job_number, before + 2) << "the open raises the number, then its one job";
  EXPECT_TRUE(page().computing);
  EXPECT_EQ(app->question_text, kEoqQuestion);
  frame();
  EXPECT_EQ(app->job_number, before + 2);
  settle();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  EXPECT_TRUE(item("read as"));
  EXPECT_FALSE(item("not read"));
}

TEST_F(PanelScenario, OnlyAQuestionWithWordsCanBeAsked) {
  start();
  // Empty text, spaces, and a mix of tab and line break all count as having no words. Both ways of
  // asking, the button and Enter, are tried on each, and job_number at 0 shows that no page was
  // opened.
  for (const char* blank : {"", "   ", "\t \n"}) {
    SCOPED_TRACE(testing::Message() << "question '" << blank << "'");
    app->question_text = blank;
    frame();
    click("Ask");  // disabled
    click("question box");
    press(kEnterKey);
    EXPECT_TRUE(is_home());
    EXPECT_FALSE(app->question_reading || app->not_read);
    EXPECT_EQ(app->job_number, 0u);
  }
  app->question_text = kEoqQuestion;
  frame();
  click("Ask");
  ASSERT_TRUE(app->question_reading);
  EXPECT_EQ(page().key, "eoq");
}

TEST_F(PanelScenario, AQuestionNamingNothingShowsItsCardAboveThePageUntilAClosestCapabilityIsChosen) {
  // The arguments of start are a capability to open, a theme and a question to ask. The question
  // given here puts the eoq page and its reading card in place, so the test can see the card
  // replaced while the page stays.
  start({std::nullopt, std::nullopt, kEoqQuestion});
  settle();
  ASSERT_TRUE(item("read as"));
  app->question_text = kUnreadQuestion;
  frame();
  click("Ask");
  ASSERT_TRUE(app->not_read);
  EXPECT_FALSE(app->question_reading);
  EXPECT_EQ(page().key, "eoq") << "the page stays";
  ASSERT_TRUE(item("not read"));
  EXPECT_FALSE(item("read as"));
  ASSERT_TRUE(item("Compute"));
  EXPECT_LT(item("not read")->max_y, item("Compute")->min_y) << "the card stands above the page";
  ASSERT_FALSE(app->not_read->rows.empty());
  // Copied, because the click clears app->not_read and the rows it owns, while the key is still
  // compared afterwards.
  const CapRow chosen = app->not_read->rows.back();
  ASSERT_TRUE(item("closest " + chosen.key));
  const std::uint64_t before = app->job_number;
  click("closest " + chosen.key);
  EXPECT_FALSE(app->not_read);
  EXPECT_EQ(page().key, chosen.key);
  EXPECT_EQ(app->job_number, before + 2);
  EXPECT_FALSE(item("not read"));
  settle();
  EXPECT_TRUE(page().result);
}

TEST_F(PanelScenario, TheBrandGoesHomeDroppingTheReadingButNotTheNotReadCard) {
  start({std::nullopt, std::nullopt, kEoqQuestion});
  settle();
  EXPECT_EQ(textures->live, 1);
  click("brand");
  EXPECT_TRUE(is_home());
  EXPECT_FALSE(app->question_reading);
  EXPECT_EQ(textures->live, 0) << "the page and its figures are released";
  EXPECT_EQ(app->question_text, kEoqQuestion);

  // The second half asks from the home page, where there is no reading to drop. The not-read card
  // does not depend on an open page, so going home once more leaves it standing.
  app->question_text = kUnreadQuestion;
  frame();
  click("Ask");
  ASSERT_TRUE(app->not_read);
  click("brand");
  EXPECT_TRUE(is_home());
  EXPECT_TRUE(app->not_read);
  EXPECT_TRUE(item("not read"));
}

// A text box being edited could use up the first click just to lose its focus. Each button is
// therefore clicked once with a box still active: the search box for About and the theme, the
// question box for the brand.
TEST_F(PanelScenario, TheBrandAndTheButtonsAnswerTheFirstClickWhileABoxIsBeingEdited) {
  start({"optimization/eoq", "dark", std::nullopt});
  settle();
  focus_search();
  click("About");
  EXPECT_TRUE(app->about_open);
  focus_search();
  click("theme");
  EXPECT_FALSE(app->dark);
  click("question box");
  click("brand");
  EXPECT_TRUE(is_home());
}

// A message of several lines reaches the reader as written: typed with
// Shift+Enter and Tab, or given to --ask; Enter asks it, once.
TEST_F(PanelScenario, LinesAndTabsOfAQuestionReachTheReader) {
  // Set before start, because the question given to start is read during that call. keeping_reader
  // records the text it receives in questions_read.
  reader = test_support::keeping_reader;
  start({std::nullopt, std::nullopt, "\n Stock sheet\n\tbolts\t3.2\t8\n"});
  // Blanks and line breaks at the two ends are trimmed, while those inside stay: the leading line
  // break and space and the last line break go, the tab before bolts remains.
  EXPECT_EQ(test_support::questions_read, (std::vector<std::string>{"Stock sheet\n\tbolts\t3.2\t8"}));

  // The list still holds the question from the start, so it is emptied to let the next comparisons
  // see typed questions alone.
  test_support::questions_read.clear();
  app->question_text.clear();
  frame();
  click("question box");
  type("Crates on hand: 40");
  press(kEnterKey, false, true);
  frame();
  EXPECT_TRUE(text_box_focused()) << "Shift+Enter starts a line and asks nothing";
  EXPECT_TRUE(test_support::questions_read.empty());
  type("Crate");
  tap(kTabKey);
  EXPECT_TRUE(text_box_focused()) << "Tab is a character of the question";
  type("2.5");
  EXPECT_EQ(app->question_text, "Crates on hand: 40\nCrate\t2.5");
  // The recorded list must hold exactly one entry after this, which covers both that Enter asks
  // and that it does not ask again in the frame that follows.
  tap(kEnterKey);
  EXPECT_EQ(test_support::questions_read, (std::vector<std::string>{"Crates on hand: 40\nCrate\t2.5"}));
  EXPECT_EQ(app->question_text, "Crates on hand: 40\nCrate\t2.5") << "Enter adds no line";
  EXPECT_FALSE(text_box_focused());

  // The echo shows the question line for line.
  ASSERT_TRUE(item("your question"));
  // The card echoes app->question_text as it stands. Swapping the line break and the tab for
  // spaces gives the same words on one line, so the first height must be twice the second, within
  // a pixel.
  const float two_lines = item("your question")->max_y - item("your question")->min_y;
  app->question_text = "Crates on hand: 40 Crate 2.5";
  frame();
  const float one_line = item("your question")->max_y - item("your question")->min_y;
  EXPECT_NEAR(two_lines, 2.0f * one_line, 1.0f);
}

// The box grows by a line for each line of its text, up to four, then
// scrolls; at the narrowest window the buttons keep their place beside it.
TEST_F(PanelScenario, TheQuestionBoxGrowsToFourLinesThenScrolls) {
  start();
  // Gives the drawn height of the box for a text of that many lines: the first line has no break,
  // and each further one adds a break before it. Two frames are drawn so that a size which settles
  // one frame late is still measured correctly.
  const auto box_height = [&](int lines) {
    app->question_text = "a question";
    for (int k = 1; k < lines; ++k) app->question_text += "\nline " + std::to_string(k);
    frame();
    frame();
    return item("question box")->max_y - item("question box")->min_y;
  };
  // The calls run from left to right, so the box is left holding nine lines. The check at the
  // narrow window below relies on that when it expects the height of four.
  const float one = box_height(1), two = box_height(2), four = box_height(4), nine = box_height(9);
  const float line = ImGui::GetFontSize();
  EXPECT_NEAR(two - one, line, 1.0f);
  EXPECT_NEAR(four - one, 3.0f * line, 1.0f);
  EXPECT_EQ(nine, four);
  ASSERT_TRUE(item("search box"));
  EXPECT_GT(item("search box")->min_y, item("question box")->max_y) << "the panels below make room";

  // At this width the row has to hold the box and three buttons from left to right without
  // overlap. The text is still nine lines long, so this also shows that the narrow layout keeps
  // the four-line limit.
  ImGui::GetIO().DisplaySize.x = 760.0f;
  frame();
  frame();
  ASSERT_TRUE(item("question box") && item("Ask") && item("theme") && item("About"));
  EXPECT_EQ(item("question box")->max_y - item("question box")->min_y, four);
  EXPECT_LT(item("question box")->max_x, item("Ask")->min_x);
  EXPECT_LT(item("Ask")->max_x, item("theme")->min_x);
  EXPECT_LT(item("theme")->max_x, item("About")->min_x);
  EXPECT_LE(item("About")->max_x, 760.0f);
  EXPECT_LE(item("Ask")->max_y, item("question box")->min_y + kInteractiveHeight + 1.0f)
      << "the buttons stay beside the first line";
}

TEST_F(PanelScenario, TheQuestionBoxLeavesRoomForTheButtons) {
  // The buttons are given 260 pixels and the box the rest, but not less than 90: 1202 leaves 942,
  // 351 leaves 91, 350 leaves exactly 90, and from there down the width stays at 90.
  const std::pair<float, float> widths[] = {{1202.0f, 942.0f}, {400.0f, 140.0f}, {351.0f, 91.0f},
                                            {350.0f, 90.0f},   {200.0f, 90.0f},  {0.0f, 90.0f}};
  for (const auto& [available, width] : widths) EXPECT_EQ(question_box_width(available), width) << available;
}

// ---- The question echo cards ----

TEST_F(PanelScenario, AnotherReadingOpensWithYourChoiceAndLeadsBack) {
  QuestionReading reading;
  reading.row = make_cap_row("optimization", "eoq", "", "", 0.0f);
  reading.others = {make_cap_row("optimization", "epq_production_lot", "", "", 0.0f)};
  reading.inputs = {{"D", "2400", ""}, {"S", "50", ""}, {"H", "3", ""}};
  reading.complete = true;
  start();
  app->question_text = "  the question  ";
  app->question_reading = reading;
  // The reading must be in place before this call, because the form takes its values from it. The
  // test builds the reading by hand, so it does not depend on how the reader ranks other
  // capabilities.
  open_from_question(*app, "optimization", "eoq");
  frame();
  ASSERT_TRUE(item("read as"));
  ASSERT_TRUE(item("reading epq_production_lot"));
  EXPECT_FALSE(item("reading eoq")) << "the page's own capability is not offered";
  click("reading epq_production_lot");
  EXPECT_EQ(page().key, "epq_production_lot");
  EXPECT_TRUE(app->question_reading) << "the reading stays";
  ASSERT_TRUE(app->question_page);
  // The second part of question_page is the key of the page opened from the question, and it has
  // to follow the link to the other reading.
  EXPECT_EQ(app->question_page->second, "epq_production_lot");
  ASSERT_TRUE(item("read as"));
  EXPECT_TRUE(item("reading eoq"));
  click("reading eoq");
  EXPECT_EQ(page().key, "eoq");
  // Coming back fills the form from the reading again, with the text exactly as the reading holds
  // it.
  EXPECT_EQ(input("D").working_value, "2400");
  // Opened any other way, the page shows no reading.
  open_capability(*app, "optimization", "epq_production_lot", false);
  frame();
  EXPECT_FALSE(item("read as"));
  settle();
}

// What the read-from-question card says below the echoed question, by how
// the page was opened and what happened on it since.
TEST_F(PanelScenario, TheReadingCardSaysWhenTheFormHoldsTheWorkedExample) {
  // What is done once the page has settled: a character is added to the first value, Reset is
  // clicked, or Reset is clicked and the first value is then changed and put back.
  enum class Then { Nothing, EditAValue, Reset, ResetThenRestoreTheExample };
  struct Case {
    const char* name;
    std::vector<ReadInput> inputs;
    bool complete;
    const char* key;
    Then then;
    // The items expected on the card. The message goes with an incomplete reading. The values read
    // are listed on the read capability alone, and just when there are some. The note on the
    // worked example follows what the form holds at that moment, however it came to hold it.
    bool message, values_read, worked_example;
  };
  // These three names also fit the form of epq_production_lot, so that page takes the question's
  // values. An input named X fits nothing there, which leaves the form with its own example.
  const std::vector<ReadInput> all_three{{"D", "500", ""}, {"S", "20", ""}, {"H", "2", ""}};
  const Case cases[] = {
      {"the read capability, answered", all_three, true, "eoq", Then::Nothing, false, true, false},
      {"the read capability, a value missing", {{"D", "500", ""}}, false, "eoq", Then::Nothing, true, true, false},
      {"the read capability, nothing read: the form is empty, not the example",
       {},
       false,
       "eoq",
       Then::Nothing,
       true,
       false,
       false},
      {"the read capability put back to the example", all_three, true, "eoq", Then::Reset, false, true, true},
      {"another reading that took the question's values", all_three, true, "epq_production_lot", Then::Nothing, false,
       false, false},
      {"another reading on which nothing of the question fits",
       {{"X", "1", ""}},
       true,
       "epq_production_lot",
       Then::Nothing,
       false,
       false,
       true},
      {"the same once a value is typed",
       {{"X", "1", ""}},
       true,
       "epq_production_lot",
       Then::EditAValue,
       false,
       false,
       false},
      {"another reading put back to the example", all_three, true, "epq_production_lot", Then::Reset, false, false,
       true},
      {"typed back to the example",
       {{"X", "1", ""}},
       true,
       "epq_production_lot",
       Then::ResetThenRestoreTheExample,
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionReading reading;
    reading.row = make_cap_row("optimization", "eoq", "", "", 0.0f);
    reading.others = {make_cap_row("optimization", "epq_production_lot", "", "", 0.0f)};
    reading.inputs = c.inputs;
    reading.complete = c.complete;
    // An incomplete reading carries an outcome and a message, as a question with missing values
    // does. A complete one leaves both unset.
    if (!c.complete) reading.outcome = Outcome::NeedsInput;
    if (!c.complete) reading.message = "Still needed: S, H.";
    // A box the last case focused would keep its own text in the toolkit.
    ImGui::ClearActiveID();
    // Each case starts the app anew, so no page, reading or edited value carries over from the
    // case before.
    start();
    app->question_text = "the question";
    app->question_reading = reading;
    open_from_question(*app, "optimization", c.key);
    settle();
    // Writes to the row directly instead of typing. One more character is enough to make the form
    // differ from the example, and the note must go.
    if (c.then == Then::EditAValue) page().page_data.inputs.front().working_value += "0";
    if (c.then == Then::Reset || c.then == Then::ResetThenRestoreTheExample) {
      click("Reset");
      settle();
    }
    if (c.then == Then::ResetThenRestoreTheExample) {
      InputRow& first = page().page_data.inputs.front();
      const std::string example = first.working_value;
      // Changing the value has to remove the note, and restoring the same text has to bring it
      // back. This shows that the note comes from comparing the form with the example, not from a
      // mark left by Reset.
      first.working_value = "1";
      frame();
      EXPECT_FALSE(item("worked example note"));
      first.working_value = example;
    }
    frame();
    ASSERT_TRUE(item("read as"));
    EXPECT_EQ(item("reading message").has_value(), c.message);
    EXPECT_EQ(item("values read").has_value(), c.values_read);
    EXPECT_EQ(item("worked example note").has_value(), c.worked_example);
    if (c.worked_example) {
      ASSERT_TRUE(page().result) << "the example is still computed";
      EXPECT_TRUE(page().result->solved);
    }
  }
}

// A product mix whose uses are not all given, then read as an assignment,
// whose form none of its values fit: the example's answer stands under the
// question, and the card says whose it is.
TEST_F(PanelScenario, AQuestionReadAsAnotherCapabilityItsValuesDoNotFit) {
  start();
  // The chairs' hours are left out on purpose, so the uses of the mix are incomplete and the
  // question can be read in more than one way.
  app->question_text =
      "A workshop makes tables and chairs, earning $30 and $20 each. Each table needs 4 hours of carpentry and "
      "2 hours of finishing. There are 60 carpentry hours and 40 finishing hours. Find the mix that maximises profit.";
  frame();
  click("Ask");
  ASSERT_TRUE(app->question_reading);
  settle();
  // Which capability is read first is not fixed here; its key appears in the failure messages
  // alone. What matters is that its page has no example note and that assignment_max_profit is
  // offered beside it.
  EXPECT_FALSE(item("worked example note")) << page().key;
  ASSERT_TRUE(item("reading assignment_max_profit")) << "read as " << page().key << ", an assignment among the others";
  click("reading assignment_max_profit");
  EXPECT_EQ(page().key, "assignment_max_profit");
  settle();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  EXPECT_TRUE(item("read as"));
  EXPECT_TRUE(item("worked example note"));
}

TEST(QuestionEchoTexts, ValuesReadAndReadingsOffered) {
  // A unit follows its value when there is one, and an empty unit adds nothing, not even a space.
  // Commas inside a list value such as 3, 4 are kept as they are.
  EXPECT_EQ(read_values_text({{"D", "2400", "units/yr"}, {"S", "50", ""}}),
            "Read from the question: D = 2400 units/yr, S = 50.");
  EXPECT_EQ(read_values_text({{"c", "3, 4", ""}}), "Read from the question: c = 3, 4.");

  QuestionReading reading;
  reading.row = make_cap_row("optimization", "eoq", "", "", 0.0f);
  reading.others = {make_cap_row("optimization", "epq_production_lot", "", "", 0.0f),
                    make_cap_row("optimization", "reorder_point", "", "", 0.0f)};
  struct Case {
    std::string_view key;
    std::vector<std::string> offered;
  };
  // The read capability comes first and the others follow in their order, with the page's own key
  // left out. mm1_queue is in neither place, so on its page all three are offered.
  const Case cases[] = {
      {"eoq", {"epq_production_lot", "reorder_point"}},
      {"reorder_point", {"eoq", "epq_production_lot"}},
      {"mm1_queue", {"eoq", "epq_production_lot", "reorder_point"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    for (const CapRow& row : other_readings(reading, "optimization", c.key)) keys.push_back(row.key);
    EXPECT_EQ(keys, c.offered) << c.key;
  }
  // A row is left out when both its model and its key match the page. Here the key eoq matches but
  // the model does not, so all three remain.
  EXPECT_TRUE(other_readings(reading, "chemistry", "eoq").size() == 3) << "another model's page keeps every row";

  const CapRow eoq = make_cap_row("optimization", "eoq", "", "", 0.0f);
  // The row was made with empty texts, so the title must come from its model and key. The model's
  // name is added in brackets unless the page belongs to that same model; with no model given it
  // is added too.
  EXPECT_EQ(reading_link_text(eoq, "optimization"), "Economic order quantity (EOQ)");
  EXPECT_EQ(reading_link_text(eoq, std::nullopt), "Economic order quantity (EOQ) (Optimization)");
  EXPECT_EQ(reading_link_text(eoq, "chemistry"), "Economic order quantity (EOQ) (Optimization)");
}

// ---- The side panel's search ----

TEST_F(PanelScenario, CtrlKFocusesTheSearchWhereArrowsMoveTheHighlightAndEnterOpensIt) {
  start();
  frame();
  // Another box has the focus first, so Ctrl+K has to take it away, and a stray K would show up in
  // question_text.
  click("question box");
  focus_search();
  type("queue");
  EXPECT_EQ(app->search_text, "queue");
  EXPECT_TRUE(app->question_text.empty()) << "neither the K nor the typing reached the question box";
  // The expected rows come from the search function itself, so the test follows the catalogue as
  // it changes. Three rows are the least that the steps below need, as they move down to index 2.
  const std::vector<CapRow> rows = search_capabilities("queue", 60);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(app->search_highlight, 0u);
  for (const CapRow& row : rows) EXPECT_TRUE(item("hit " + row.key)) << row.key;

  struct Step {
    int key;
    std::size_t highlight;
  };
  const std::size_t last = rows.size() - 1;
  // The last step presses Up on row 0 and expects 0 again: the highlight stops at the top and does
  // not wrap round to the end.
  const Step steps[] = {{kDownKey, 1}, {kDownKey, 2}, {kUpKey, 1}, {kUpKey, 0}, {kUpKey, 0}};
  for (const Step& step : steps) {
    tap(step.key);
    EXPECT_EQ(app->search_highlight, step.highlight);
  }
  // From row 0 it takes one press fewer than there are rows to reach the last one, so the final
  // three presses test the stop at the bottom.
  for (std::size_t i = 0; i < rows.size() + 2; ++i) tap(kDownKey);
  EXPECT_EQ(app->search_highlight, last) << "Down on the last row changes nothing";
  EXPECT_TRUE(text_box_focused());

  press(kEscapeKey);
  EXPECT_TRUE(app->search_text.empty());
  EXPECT_EQ(app->search_highlight, last) << "clearing keeps the highlight";
  frame();
  EXPECT_TRUE(item("overview")) << "the browser shows in the same panel";

  focus_search();
  type("queue");
  EXPECT_EQ(app->search_highlight, 0u) << "a typed character resets it";
  // Typing has set the highlight to 0, so one Down makes it 1 and Enter must open rows[1]. The key
  // need not be let go first, since the next press is of a different key.
  press(kDownKey);
  const std::uint64_t before = app->job_number;
  press(kEnterKey);
  EXPECT_EQ(page().key, rows[1].key);
  EXPECT_TRUE(page().computing);
  // A third step would mean that the page just opened had taken the same Enter as an order to
  // compute again.
  EXPECT_EQ(app->job_number, before + 2) << "one open and one job, no compute of the frame's Enter";
  settle();
  EXPECT_TRUE(page().result);
}

TEST_F(PanelScenario, TheArrowsKeepTheHighlightInViewAndTheWheelScrollsTheHits) {
  start();
  frame();
  focus_search();
  type("minimum ");
  const std::vector<CapRow> rows = search_capabilities("minimum ", 60);
  ASSERT_GE(rows.size(), 30u);
  // A hit counts as visible when both its edges lie inside the results area, with half a pixel
  // allowed for rounding. A row cut off at the top or bottom does not count.
  const auto visible = [&](const std::string& key) {
    const auto hit = item("hit " + key);
    const auto area = item("search results");
    return hit && area && hit->min_y >= area->min_y - 0.5f && hit->max_y <= area->max_y + 0.5f;
  };
  EXPECT_FALSE(visible(rows[29].key)) << "the list is longer than the panel";
  // The highlight starts at 0, so 29 presses bring it to index 29, the thirtieth row. The frame
  // after the loop lets the scrolling take effect before positions are read.
  for (int i = 0; i < 29; ++i) tap(kDownKey);
  frame();
  EXPECT_TRUE(visible(rows[29].key));
  // This is the top edge of the row on the screen, measured before the wheel turns.
  const float bottom_before = item("hit " + rows[29].key)->min_y;
  // The wheel over the list moves it, and it stays where it went.
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(150.0f, 300.0f);
  frame();
  // A positive wheel scrolls towards the start of the list, which moves the rows down the screen
  // and makes min_y grow. The frames drawn with the wheel at rest would show it if the list jumped
  // back to the highlighted row, which only the arrows should bring into view.
  io.MouseWheel = 5.0f;
  frame();
  io.MouseWheel = 0.0f;
  frame();
  frame();
  EXPECT_GT(item("hit " + rows[29].key)->min_y, bottom_before + 100.0f);
  EXPECT_EQ(app->search_highlight, 29u);
}

TEST_F(PanelScenario, EnterWithoutAMatchOpensNothingAndAHitOpensOnAClick) {
  start();
  frame();
  focus_search();
  type("zzzzqqqq");
  ASSERT_TRUE(search_capabilities("zzzzqqqq", 60).empty());
  frame();
  EXPECT_TRUE(item("nothing matches"));
  press(kEnterKey);
  EXPECT_TRUE(is_home());
  EXPECT_EQ(app->job_number, 0u);

  // Written straight into the state, so the next frame must judge the text as it finds it. Text
  // made of blanks alone counts as no search.
  app->search_text = "   ";
  frame();
  EXPECT_FALSE(item("nothing matches")) << "blanks show the browser";
  EXPECT_TRUE(item("overview"));

  app->search_text = "economic order";
  frame();
  ASSERT_TRUE(item("hit eoq"));
  // The click opens on the press; the job is held so that the release frame
  // still finds it running.
  test_support::hold_jobs = true;
  click("hit eoq");
  EXPECT_EQ(page().key, "eoq");
  EXPECT_TRUE(page().computing);
  // The hold has to be lifted before settle, or the job would still be waiting and there would be
  // no result to check.
  test_support::hold_jobs = false;
  settle();
  EXPECT_TRUE(page().result);
}

TEST_F(PanelScenario, TheHighlightedHitIsFilledWithTheAccentTint) {
  struct Case {
    bool dark;
    Rgba fill;
  };
  // The colour channels are already multiplied by the coverage. The light accent #b8225c at a
  // tenth shows it: 184 gives 18, 34 gives 3, 92 gives 9, and the alpha of 255 gives 26.
  const Case cases[] = {{true, {56, 20, 32, 56}}, {false, {18, 3, 9, 26}}};
  for (const Case& c : cases) {
    EXPECT_EQ(highlight_fill(palette_for(c.dark), c.dark), c.fill);
    // Drawn straight, the fill covers as the premultiplied colour does.
    const std::uint32_t drawn = straight_colour(c.fill);
    EXPECT_EQ(drawn >> 24, c.fill.a);
    const std::uint8_t premultiplied[] = {c.fill.r, c.fill.g, c.fill.b};
    for (int channel = 0; channel < 3; ++channel) {
      // Red sits in the lowest byte of the drawn colour, then green, then blue. Multiplying a
      // straight channel by the alpha must lead back to the premultiplied one: green 20 at alpha
      // 56 is drawn as 91, and 91 x 56 / 255 is 20 again.
      const double covered = ((drawn >> (8 * channel)) & 0xffu) * (c.fill.a / 255.0);
      EXPECT_NEAR(covered, premultiplied[channel], 0.5) << channel;
    }
  }
  // A strength above 1 brightens the colour until a channel reaches its limit. At 2.0 the light
  // accent's 184 and the alpha stop at 255, while 34 becomes 68 and 92 becomes 184.
  const std::pair<std::pair<std::uint32_t, float>, Rgba> tints[] = {
      {{kDarkPalette.accent, 0.45f}, {115, 41, 66, 115}},  {{kLightPalette.accent, 0.25f}, {46, 9, 23, 64}},
      {{kLightPalette.accent, 0.0f}, {0, 0, 0, 0}},        {{kLightPalette.accent, 1.0f}, {0xb8, 0x22, 0x5c, 255}},
      {{kLightPalette.accent, 2.0f}, {255, 68, 184, 255}},
  };
  for (const auto& [in, out] : tints) EXPECT_EQ(premultiplied_tint(in.first, in.second), out) << in.second;
  // With an alpha of 0 there is nothing to divide by, and the answer is plain transparent black.
  EXPECT_EQ(straight_colour({0, 0, 0, 0}), 0u);
}

// ---- The catalogue browser ----

TEST_F(PanelScenario, TheCatalogueBrowserOpensEveryCapabilityAndTheOverview) {
  // A tall window gives the rows of an open topic room to be clicked without scrolling the list.
  ImGui::GetIO().DisplaySize = ImVec2(1320.0f, 1500.0f);
  start();
  frame();
  const IndexModel* model = find_catalogue_model("optimization");
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(item("overview"));
  std::size_t opened = 0;
  // One topic is open at a time: it is opened, each of its rows is clicked, and it is closed
  // before the next. The first element of a capability's entry is its key, which names the row.
  for (const IndexTopic& topic : model->topics) {
    SCOPED_TRACE(topic.name);
    ASSERT_TRUE(item("topic " + topic.name));
    EXPECT_FALSE(item("row " + topic.caps.front()[0])) << "sections start closed";
    click("topic " + topic.name);
    for (const auto& cap : topic.caps) {
      const auto before = item("row " + cap[0]);
      ASSERT_TRUE(before) << cap[0];
      click("row " + cap[0]);
      ASSERT_NE(app->cap_page(), nullptr) << cap[0];
      EXPECT_EQ(page().key, cap[0]);
      EXPECT_TRUE(page().computing);
      EXPECT_FALSE(app->browser_reveal) << "a click in the browser reveals nothing";
      frame();
      // The position taken before the click is compared with the one a frame after the page has
      // opened. If the browser scrolled to the open capability here, the next row would slip from
      // under the pointer.
      EXPECT_EQ(item("row " + cap[0])->min_y, before->min_y) << "the list does not move under the click";
      ++opened;
    }
    click("topic " + topic.name);
    EXPECT_FALSE(item("row " + topic.caps.front()[0]));
  }
  // Compares the number of rows clicked with the dispatch table, so a capability that can be
  // computed but is not listed in the browser makes the test fail.
  EXPECT_EQ(opened, dispatch_table().size()) << "every capability of the model";
  click("overview");
  ASSERT_TRUE(std::holds_alternative<ModelPage>(app->page));
  EXPECT_EQ(std::get<ModelPage>(app->page).model_id, "optimization");
  EXPECT_TRUE(item("link eoq"));
}

TEST_F(PanelScenario, AfterASearchedOpenTheBrowserShowsTheCapabilityInItsTopicCentred) {
  // A low window, so that the browser's list scrolls.
  ImGui::GetIO().DisplaySize = ImVec2(1320.0f, 520.0f);
  start();
  frame();
  focus_search();
  type("maximum flow");
  ASSERT_TRUE(item("hit max_flow"));
  click("hit max_flow");
  ASSERT_EQ(page().key, "max_flow");
  EXPECT_TRUE(app->browser_reveal) << "waits while the search is shown";
  // Esc clears the search and brings the browser back. The browser then uses up the pending
  // reveal, which opens the topic and scrolls to the row once, so that later scrolling by hand is
  // left alone.
  focus_search();
  press(kEscapeKey);
  EXPECT_FALSE(app->browser_reveal) << "taken by the browser";
  frame();
  frame();
  const auto row = item("row max_flow");
  // The browser is drawn in the same area as the hits, so this name gives the visible part of its
  // list too.
  const auto area = item("search results");
  ASSERT_TRUE(row && area);
  EXPECT_TRUE(item("row shortest_path")) << "its topic is open";
  EXPECT_FALSE(item("row eoq")) << "no other topic is";
  const float row_centre = (row->min_y + row->max_y) / 2.0f;
  const float area_centre = (area->min_y + area->max_y) / 2.0f;
  EXPECT_NEAR(row_centre, area_centre, 2.0f);
  settle();
}

// ---- The theme switch ----

// The toolkit's colours of both themes, as packed #rrggbb with alpha.
struct StyleColour {
  ImGuiCol_ slot;
  std::uint32_t dark;
  std::uint32_t light;
};

// Turns #rrggbb into the toolkit's packed order, which has red in the lowest byte and alpha in the
// highest. Red and blue change places and green stays: 0xff5c93 becomes 0xff935cff.
std::uint32_t packed(std::uint32_t hex, std::uint32_t alpha = 255) {
  return ((hex >> 16) & 0xffu) | (hex & 0xff00u) | ((hex & 0xffu) << 16) | (alpha << 24);
}

TEST_F(PanelScenario, TheThemeButtonSwitchesEveryVisualAtOnce) {
  // Accent at 45 % and 25 %: the premultiplied selections drawn straight.
  const StyleColour colours[] = {
      {ImGuiCol_Text, packed(0xe8e6ef), packed(0x1d1b26)},
      {ImGuiCol_WindowBg, packed(0x1d1c25), packed(0xffffff)},
      {ImGuiCol_Border, packed(0x302e3b), packed(0xe0dee8)},
      {ImGuiCol_FrameBg, packed(0x14131a), packed(0xfaf9fc)},
      {ImGuiCol_Button, packed(0x3c3c3c), packed(0xe6e6e6)},
      {ImGuiCol_ButtonHovered, packed(0x464646), packed(0xdcdcdc)},
      {ImGuiCol_ButtonActive, packed(0x373737), packed(0xa5a5a5)},
      {ImGuiCol_TableRowBgAlt, packed(0x17161d), packed(0xeeecf3)},
      {ImGuiCol_TextSelectedBg, straight_colour({115, 41, 66, 115}), straight_colour({46, 9, 23, 64})},
      {ImGuiCol_Header, straight_colour({115, 41, 66, 115}), straight_colour({46, 9, 23, 64})},
      {ImGuiCol_NavHighlight, packed(0xff5c93), packed(0xb8225c)},
  };
  // The colours depend on the theme, while the roundings, the spacing and the font size must be
  // the same in both. Checking them after every switch would catch sizes that change each time the
  // style is applied.
  const auto expect_theme = [&](bool dark) {
    const ImGuiStyle& style = ImGui::GetStyle();
    for (const StyleColour& c : colours)
      EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[c.slot]), dark ? c.dark : c.light)
          << ImGui::GetStyleColorName(c.slot) << (dark ? " dark" : " light");
    EXPECT_EQ(style.WindowRounding, 10.0f);
    EXPECT_EQ(style.FrameRounding, 6.0f);
    EXPECT_EQ(style.PopupRounding, 6.0f);
    EXPECT_EQ(style.ItemSpacing.x, 8.0f);
    EXPECT_EQ(style.ItemSpacing.y, 7.0f);
    EXPECT_EQ(style.FramePadding.x, 10.0f);
    EXPECT_EQ(ImGui::GetFontSize(), kBodySize);
  };
  start({std::nullopt, "dark", std::nullopt});
  frame();
  expect_theme(true);
  // The button names the theme it leads to, not the one in use, so the dark theme shows Light.
  EXPECT_EQ(theme_button_label(true), "\u2600 Light");
  EXPECT_EQ(theme_button_label(false), "\u263e Dark");
  click("theme");
  EXPECT_FALSE(app->dark);
  expect_theme(false);
  click("theme");
  EXPECT_TRUE(app->dark);
  expect_theme(true);
}

TEST_F(PanelScenario, SwitchingRedrawsOnlyFiguresDrawnForTheOtherTheme) {
  start({std::nullopt, "dark", std::nullopt});
  frame();
  click("theme");  // the home page has no figures
  click("theme");
  EXPECT_EQ(test_support::rasterized, 0);

  open_capability(*app, "optimization", "eoq", true);
  settle();
  ASSERT_TRUE(page().textures_dark);
  const int drawn = test_support::rasterized;
  test_support::hold_rasters = true;
  click("theme");  // light: one re-render of both figures, held
  click("theme");  // dark again before it arrives: none
  test_support::hold_rasters = false;
  settle();
  // The two figures are drawn once for the light theme. The switch back adds nothing, because the
  // dark figures are still there to be shown.
  EXPECT_EQ(test_support::rasterized, drawn + 2);
  EXPECT_TRUE(page().textures_dark) << "light figures that arrive after the switch back are not shown";
  // The test's figures differ in height by theme, 3 for dark and 2 for light, so the height tells
  // which drawing the page really shows, apart from the textures_dark flag.
  EXPECT_EQ(page().figure_textures[0].texture->height(), 3u);

  click("theme");
  settle();
  EXPECT_FALSE(page().textures_dark);
  EXPECT_EQ(page().figure_textures[0].texture->height(), 2u);
  // The light figures that arrived too late were not kept, so going to light again draws both
  // anew: two from before and two now.
  EXPECT_EQ(test_support::rasterized, drawn + 4);
}

TEST_F(PanelScenario, FiguresOfAComputationRunningThroughASwitchArriveInTheNewTheme) {
  start({"optimization/eoq", "dark", std::nullopt});
  settle();
  test_support::hold_jobs = true;
  input("D").working_value = "4800";
  // The job begins in the dark theme and is held there, so the switch happens while it runs. Its
  // figures have to follow the theme in use when they arrive, not the one it began with.
  start_job(*app);
  const int drawn = test_support::rasterized;
  click("theme");
  EXPECT_EQ(test_support::rasterized, drawn) << "the old figures are not redrawn: the computation replaces them";
  test_support::hold_jobs = false;
  settle();
  settle();
  ASSERT_TRUE(page().result);
  // Finding the edited value in the request shows that the result is the new one and not the first
  // computation left standing.
  EXPECT_NE(page().request_text->find("4800"), std::string::npos);
  EXPECT_FALSE(page().textures_dark);
  EXPECT_EQ(page().figure_textures[0].texture->height(), 2u);
}

// ---- The About window ----

// The About window as the last frame drew it, or null when it was not drawn.
ImGuiWindow* drawn_about_window() {
  // ImGui keeps a window's record after the window is no longer drawn, so finding it by name is
  // not enough. Active tells whether it was submitted in the latest frame. The record belongs to
  // ImGui and is not to be freed.
  ImGuiWindow* window = ImGui::FindWindowByName(("About " + window_title()).c_str());
  return window != nullptr && window->Active ? window : nullptr;
}

// The strongest alpha among the window's drawn vertices: its opacity.
int drawn_alpha(const ImGuiWindow& window) {
  int alpha = 0;
  // The strongest vertex is taken because some shapes may be translucent even in a fully shown
  // window. The text and title give 255 when it is whole, and less as soon as the window fades.
  for (const ImDrawVert& v : window.DrawList->VtxBuffer) alpha = std::max(alpha, static_cast<int>(v.col >> 24));
  return alpha;
}

TEST_F(PanelScenario, TheAboutWindowOpensCentredAndClosesByItsButtonOrEscWithAFadeOut) {
  enum class Close { Button, Escape, EscapeWhileSearching };
  for (const Close how : {Close::Button, Close::Escape, Close::EscapeWhileSearching}) {
    SCOPED_TRACE(static_cast<int>(how));
    start();
    frame();
    EXPECT_FALSE(item("about title"));
    click("About");
    EXPECT_TRUE(app->about_open);
    frame();
    ImGuiWindow* about = drawn_about_window();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Size.x, 420.0f);
    // The expected centre of 660 by 430 is half of the test window's size of 1320 by 860.
    EXPECT_NEAR(about->Pos.x + about->Size.x / 2.0f, 660.0f, 1.0f);
    EXPECT_NEAR(about->Pos.y + about->Size.y / 2.0f, 430.0f, 1.0f);
    EXPECT_EQ(drawn_alpha(*about), 255);
    const auto title = item("about title");
    ASSERT_TRUE(title);
    switch (how) {
      case Close::Button: {
        // The close button sits at the right end of the title bar.
        const float size = ImGui::GetFontSize();
        // The button is a square as wide as the font size, set in from the edge by the frame
        // padding. Its centre is therefore the padding plus half the font size from the right end,
        // and halfway up the title bar.
        click_at(title->max_x - ImGui::GetStyle().FramePadding.x - size / 2.0f, (title->min_y + title->max_y) / 2.0f);
        break;
      }
      case Close::Escape:
        press(kEscapeKey);
        break;
      case Close::EscapeWhileSearching:
        focus_search();
        type("queue");
        press(kEscapeKey);
        EXPECT_EQ(app->search_text, "queue") << "Esc went to the About window, not to the search";
        break;
    }
    EXPECT_FALSE(app->about_open);
    // It fades out over a few frames, asking the window for each of them.
    int last = 255;
    int fading_frames = 0;
    const int asked_before = window->next_frames;
    // The limit of 20 ends the loop even if the window stays open for good, and the upper bound
    // below then fails. The window is looked up again after each frame, since that frame may have
    // been its last.
    while (drawn_about_window() != nullptr && fading_frames < 20) {
      frame();
      if (ImGuiWindow* fading = drawn_about_window()) {
        const int alpha = drawn_alpha(*fading);
        EXPECT_LT(alpha, last) << "frame " << fading_frames;
        last = alpha;
        ++fading_frames;
      }
    }
    // A range is checked instead of an exact number: at least three frames, so that it is a fade
    // and not a sudden end, and at most twelve, so that it is short.
    EXPECT_GE(fading_frames, 3);
    EXPECT_LE(fading_frames, 12);
    // Each frame of the fade must ask for another. An app that draws on demand would otherwise
    // stop with the window half faded until the next input.
    EXPECT_GE(window->next_frames - asked_before, fading_frames);
    frame();
    EXPECT_EQ(drawn_about_window(), nullptr);
    EXPECT_FALSE(item("about title"));
  }
}

// The counterpart of the EscapeWhileSearching case above: with no About window to take Esc, the
// key reaches the search box.
TEST_F(PanelScenario, EscWithTheAboutWindowClosedStillClearsTheSearch) {
  start();
  frame();
  focus_search();
  type("queue");
  press(kEscapeKey);
  EXPECT_TRUE(app->search_text.empty());
  EXPECT_FALSE(app->about_open);
}

TEST_F(PanelScenario, AboutPressedDuringTheFadeOutShowsTheWindowWhole) {
  start();
  frame();
  click("About");
  frame();
  press(kEscapeKey);
  frame();
  ImGuiWindow* fading = drawn_about_window();
  ASSERT_NE(fading, nullptr);
  // Makes sure the fade has really begun, since otherwise the click below would test nothing new.
  EXPECT_LT(drawn_alpha(*fading), 255);
  click("About");
  frame();
  ImGuiWindow* shown = drawn_about_window();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(drawn_alpha(*shown), 255);
  // Twenty frames are more than the twelve a fade may take, so a fade still running behind the
  // reopened window would have removed it by now.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_NE(drawn_about_window(), nullptr) << "it stays open";
}

TEST(AboutTexts, CountsInGroupsOfThreeAndTheCatalogueLine) {
  // The lengths of three, four, six and seven digits are where a separator is easily misplaced.
  // The largest 64-bit value has seven groups, one of them 073, whose leading zero must stay.
  const std::pair<std::uint64_t, const char*> counts[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {100000, "100,000"},
      {1000000, "1,000,000"},
      {18446744073709551615u, "18,446,744,073,709,551,615"},
  };
  for (const auto& [n, text] : counts) EXPECT_EQ(thousands_text(n), text);

  // The capabilities are left blank, since the line needs nothing but their number.
  const auto topic = [](std::size_t caps) {
    IndexTopic t;
    t.caps.resize(caps);
    return t;
  };
  IndexModel one;
  one.version = "2.0.1";
  one.topics = {topic(3), topic(1000)};
  EXPECT_EQ(catalogue_line({one}), "1,003 capabilities in 2 topics (model version 2.0.1).");
  IndexModel a = one, b, c;
  a.topics = {topic(1200)};
  b.topics = {topic(4)};
  // Several models are summed up without topics or a version: 1200 + 4 + 0 = 1,204, where c has no
  // topics at all. An empty catalogue takes this form too.
  EXPECT_EQ(catalogue_line({a, b, c}), "3 models, 1,204 capabilities.");
  EXPECT_EQ(catalogue_line({}), "0 models, 0 capabilities.");
  // The number of capabilities is taken from the dispatch table, but the topic count and the
  // version are written out here and have to be changed together with the catalogue.
  EXPECT_EQ(catalogue_line(load_catalogue()),
            std::to_string(dispatch_table().size()) + " capabilities in 16 topics (model version 1.0.3).");
}

}  // namespace
}  // namespace tarnek
