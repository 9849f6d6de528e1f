// Scenarios of the App without a window: start options, opening and
// computing pages, results arriving late or out of turn, keys and clicks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "desktop/app_fixture.h"
#include "runtime/codepoints.h"

namespace tarnek {
namespace {

using test_support::AppTest;
using test_support::kEnterKey;
using test_support::kKKey;

// Drives an App frame by frame through the headless fixture: a test starts it, changes its state
// directly or through simulated keys and clicks, then checks the page that results. Jobs run on
// worker threads and leave messages in a channel that a later frame takes in, and the job number
// decides whether a message still belongs to the page. So settle() both waits for workers and
// takes their messages, wait_for_detached_workers() alone leaves a message waiting, and a closed
// gate keeps a job running while frames go on. The tests at the end check layout, text and palette
// functions without an App.
class AppScenario : public AppTest {};

TEST_F(AppScenario, StartsOnTheHomePageWithNothingAsked) {
  start();
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_EQ(app->job_number, 0u);
  EXPECT_TRUE(app->search_text.empty());
  EXPECT_TRUE(app->question_text.empty());
  EXPECT_FALSE(app->question_reading || app->not_read || app->focus_input || app->question_page);
  EXPECT_FALSE(app->about_open || app->focus_search || app->scroll_to_top);
  // Controls are recorded while a frame is drawn and start() draws none, so the link can only be
  // found after this.
  frame();
  EXPECT_TRUE(item("link linear_program"));
}

TEST_F(AppScenario, StartOptions) {
  enum class Expect { Home, ModelPage, Computing };
  struct Case {
    StartOptions options;
    Expect page;
    std::string question;
  };
  // The options are given in the order open, theme, question. A question that is present, even an
  // empty one, keeps the open value from being followed: "optimization/eoq" computes on its own
  // but stays on the home page beside "".
  const Case cases[] = {
      {{}, Expect::Home, ""},
      {{"optimization", std::nullopt, std::nullopt}, Expect::ModelPage, ""},
      {{"optimization/", std::nullopt, std::nullopt}, Expect::ModelPage, ""},
      {{"optimization/eoq", std::nullopt, std::nullopt}, Expect::Computing, ""},
      {{"optimization/no_such_key", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"optimization/eoq/x", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"chemistry/eoq", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"Optimization/eoq", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"optimization/eoq", std::nullopt, ""}, Expect::Home, ""},
      {{"optimization/eoq", std::nullopt, "  "}, Expect::Home, "  "},
      // Hostile values: nothing opens, nothing crashes, a question stays in
      // its box.
      {{"", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"/", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"/eoq", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{"optimization/\xff\xfe", std::nullopt, std::nullopt}, Expect::Home, ""},
      {{std::string(100000, 'o'), std::nullopt, std::nullopt}, Expect::Home, ""},
      {{std::nullopt, std::nullopt, "\xff\xfe\xc3( \xed\xa0\x80"}, Expect::Home, "\xff\xfe\xc3( \xed\xa0\x80"},
      {{"optimization/eoq", std::nullopt, std::string(100000, 'q')}, Expect::Home, std::string(100000, 'q')},
      {{std::nullopt, "\xff", std::nullopt}, Expect::Home, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.open_value.value_or("(no --open)"));
    // Each case builds a new App over the same window and texture store, so no page or job number
    // carries over from the case before.
    start(c.options);
    switch (c.page) {
      case Expect::Home:
        EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
        EXPECT_EQ(app->job_number, 0u);
        break;
      case Expect::ModelPage:
        ASSERT_TRUE(std::holds_alternative<ModelPage>(app->page));
        EXPECT_EQ(std::get<ModelPage>(app->page).model_id, "optimization");
        break;
      case Expect::Computing:
        EXPECT_TRUE(page().computing);
        EXPECT_EQ(app->job_number, 2u);  // raised by the open, then by the job
        EXPECT_TRUE(app->scroll_to_top);
        ASSERT_TRUE(app->browser_reveal);
        EXPECT_EQ(app->browser_reveal->second, "eoq");
        break;
    }
    EXPECT_EQ(app->question_text, c.question);
    // The computing case leaves a worker behind; it ends here, within its own case and trace.
    settle();
  }
}

TEST_F(AppScenario, TheThemeOptionWinsInItsExactWordsElseTheSystemsPreferenceElseDark) {
  struct Case {
    std::optional<std::string> option;
    std::optional<bool> system;
    bool dark;
    bool system_asked;
  };
  // Only the exact words "dark" and "light" decide without asking the system. "Dark" with a system
  // preference of false therefore gives light after one question, and "LIGHT" with no preference
  // falls through to dark.
  const Case cases[] = {
      {"dark", false, true, false},          {"light", true, false, false},
      {"Dark", true, true, true},            {"Dark", false, false, true},
      {std::nullopt, false, false, true},    {std::nullopt, true, true, true},
      {std::nullopt, std::nullopt, true, true}, {"LIGHT", std::nullopt, true, true},
      {"", false, false, true},
  };
  for (const Case& c : cases) {
    int asked = 0;
    // The preference is passed as a callback so that the number of questions can be counted: one
    // where the option does not decide, none where it does.
    const bool dark = start_dark(c.option, [&] {
      ++asked;
      return c.system;
    });
    EXPECT_EQ(dark, c.dark) << c.option.value_or("(none)");
    EXPECT_EQ(asked, c.system_asked ? 1 : 0) << c.option.value_or("(none)");
  }
}

TEST_F(AppScenario, AnOpenedPageComputesItsWorkedExampleAndShowsTheAnswerWithFigures) {
  start({"optimization/eoq", "dark", std::nullopt});
  EXPECT_EQ(page().display_name, "Economic order quantity (EOQ)");
  EXPECT_EQ(page().topic_name, "Inventory management");
  // No frame has run yet, so the result cannot have been taken in, however fast the worker was.
  EXPECT_FALSE(page().result);
  settle();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  EXPECT_FALSE(page().computing);
  // The inputs go out as the strings held in the boxes, not as numbers, so this text changes if
  // the worked example or the order of its rows does.
  EXPECT_EQ(page().request_text, R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})");
  // A figure that could not be drawn keeps its record with a null texture. The fake builder gives
  // the second figure an empty svg, for which the fake rasteriser returns no image.
  ASSERT_EQ(page().figure_textures.size(), 2u);
  ASSERT_NE(page().figure_textures[0].texture, nullptr);
  EXPECT_EQ(page().figure_textures[0].texture->name(), "fig-first");
  EXPECT_EQ(page().figure_textures[0].texture->height(), 3u);  // drawn for the dark theme
  EXPECT_EQ(page().figure_textures[1].texture, nullptr);
  EXPECT_TRUE(page().textures_dark);
  EXPECT_GE(window->repaints, 1);
  EXPECT_TRUE(item("Copy Q"));
}

TEST_F(AppScenario, ABadInputShowsItsRefusalAndNothingElseChanges) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  ASSERT_TRUE(page().result && page().result->solved);
  // Compute reads the row's working value, so writing it here stands in for typing.
  input("H").working_value = "-3";
  click("Compute");
  settle();
  EXPECT_EQ(page().result->outcome, Outcome::InvalidInput);
  EXPECT_FALSE(page().result->message.empty());
  // The refusal takes the place of the solved result, so the old figures and the control that
  // copies Q must go with it, while the boxes keep what was entered.
  EXPECT_TRUE(page().figure_textures.empty());
  EXPECT_EQ(input("H").working_value, "-3");
  EXPECT_EQ(input("D").working_value, "1200");
  EXPECT_EQ(page().key, "eoq");
  EXPECT_FALSE(item("Copy Q"));
}

TEST_F(AppScenario, OnlyTheLatestJobsResultLands) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  wait_for_detached_workers();  // the first job is done, its message waits
  input("D").working_value = "4800";
  const std::uint64_t first = app->job_number;
  // Closed before the second job starts, so that job cannot finish early. Otherwise the next frame
  // could take in its result, and the check that no result has landed would depend on timing.
  test_support::hold_jobs = true;
  start_job(*app);
  EXPECT_EQ(app->job_number, first + 1);
  frame();  // the first job's message is dropped
  EXPECT_FALSE(page().result);
  EXPECT_TRUE(page().computing);
  // The gate must open before settle(), which waits for every worker and would not return while
  // one is held.
  test_support::hold_jobs = false;
  settle();
  ASSERT_TRUE(page().result);
  // The first job was sent with 1200, so finding 4800 shows that the result on the page is the
  // second job's.
  EXPECT_NE(page().request_text->find("4800"), std::string::npos);
}

TEST_F(AppScenario, ALateResultNeverLandsOnAnotherPage) {
  // Opened from a question with a box still empty, a page starts no job; the
  // job of the page before must not answer on it.
  start({"optimization/eoq", std::nullopt, std::nullopt});
  // The eoq result now waits in the channel, so the next page is opened with a message of the old
  // job still to come.
  wait_for_detached_workers();
  open_capability(*app, "optimization", "epq_production_lot", false);
  settle();
  EXPECT_EQ(page().key, "epq_production_lot");
  EXPECT_FALSE(page().result);
  // Nor on the home page, nor on the same capability opened again.
  start_job(*app);
  // This job's message also waits. The frame below meets it while there is no capability page at
  // all, and the page opened afterwards has the same key, so comparing keys would not be enough to
  // keep the result off it.
  wait_for_detached_workers();
  app->page = HomePage{};
  frame();
  open_capability(*app, "optimization", "epq_production_lot", false);
  settle();
  EXPECT_FALSE(page().result);
  EXPECT_FALSE(page().computing);
}

TEST_F(AppScenario, OpeningReplacesThePageAndReleasesItsTextures) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  // One, not two: of the two fake figures only the first is drawn and uploaded.
  EXPECT_EQ(textures->live, 1);
  // An unknown key must change nothing: the page stands and its texture stays live.
  open_capability(*app, "optimization", "no_such_key", true);
  EXPECT_EQ(page().key, "eoq");
  EXPECT_EQ(textures->live, 1);
  open_capability(*app, "optimization", "eoq", false);
  // Checked before any frame runs: the texture is released as the page is replaced, not at the
  // next drawing.
  EXPECT_EQ(textures->live, 0);
  EXPECT_FALSE(page().result);
  EXPECT_FALSE(app->question_page);
}

TEST_F(AppScenario, ARerenderOfTheCurrentJobReplacesTheTextures) {
  start({"optimization/eoq", "dark", std::nullopt});
  settle();
  app->dark = false;  // switched to the light theme
  // The re-render works from the figures already on the page, so nothing is solved again.
  std::vector<FigureImage> figures;
  for (const FigureTexture& t : page().figure_textures) figures.push_back(t.figure);
  ASSERT_TRUE(start_rerender_thread({app->job_sender, figures, {}, app->job_number, false, app->figures}));
  // This one carries a job number that is not current and asks for dark. Whichever worker finishes
  // last, it must be dropped; were it taken last, the texture would be 3 high instead of 2.
  ASSERT_TRUE(start_rerender_thread({app->job_sender, figures, {}, app->job_number + 5, true, app->figures}));
  settle();
  EXPECT_FALSE(page().textures_dark);
  ASSERT_NE(page().figure_textures[0].texture, nullptr);
  // The fake rasteriser makes light images 2 high and dark ones 3, so the height tells which theme
  // was drawn.
  EXPECT_EQ(page().figure_textures[0].texture->height(), 2u);
}

TEST_F(AppScenario, EnterComputesOnlyOnACapabilityPageWithoutAFocusedBox) {
  start();
  press(kEnterKey);
  // The home page has no form, so Enter starts no job.
  EXPECT_EQ(app->job_number, 0u);
  open_capability(*app, "optimization", "eoq", false);
  frame();
  std::uint64_t before = app->job_number;
  press(kEnterKey);
  EXPECT_EQ(app->job_number, before + 1);
  EXPECT_TRUE(page().computing);
  settle();
  // With the text cursor in a box, plain Enter is the box's own business: the
  // box loses the focus with it and the form computes, once.
  app->focus_input = "D";
  // The first frame takes the focus request and the second shows the box focused; one frame would
  // be too few.
  frame();
  frame();
  ASSERT_TRUE(text_box_focused());
  before = app->job_number;
  press(kEnterKey);
  // Exactly one more: the box's own Enter and the page's shortcut must not both start a job for
  // the same press.
  EXPECT_EQ(app->job_number, before + 1);
  settle();
}

TEST_F(AppScenario, CtrlEnterComputesWhereverTheFocusIsAndCtrlKAsksForTheSearchBox) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  app->focus_input = "S";
  frame();
  frame();
  ASSERT_TRUE(text_box_focused());
  const std::uint64_t before = app->job_number;
  press(kEnterKey, true);
  EXPECT_EQ(app->job_number, before + 1);
  EXPECT_TRUE(text_box_focused()) << "the press was taken away from the box";
  press(kKKey, true);
  EXPECT_FALSE(app->focus_search) << "the search box took the request in the same frame";
  // The search box has taken the request, but the focus moves a frame later. Text typed before
  // that would still go to S, which the check on "50" would show.
  frame();
  type("x");
  EXPECT_EQ(app->search_text, "x") << "the focus moved to the search box";
  EXPECT_EQ(input("S").working_value, "50");
  settle();
  app->page = HomePage{};
  press(kEnterKey, true);
  // On the home page even Ctrl+Enter has no form to compute, so the count stays where the earlier
  // press left it.
  EXPECT_EQ(app->job_number, before + 1);
}

TEST_F(AppScenario, TypingIntoABoxAndComputingSendsTheTypedText) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  app->focus_input = "D";
  frame();
  frame();
  type("2400");  // the focused box's text was selected, so typing replaces it
  EXPECT_EQ(input("D").working_value, "2400");
  press(kEnterKey);
  settle();
  // The text goes to the request as it was typed, with no rewriting to "2400.0".
  EXPECT_NE(page().request_text->find(R"("D":"2400")"), std::string::npos);
}

TEST_F(AppScenario, WhileComputingComputeIsDisabledAndResetStartsAnotherJob) {
  // Closed before start(), because the click below runs several frames and the page has to be
  // computing through all of them.
  test_support::hold_jobs = true;
  start({"optimization/eoq", std::nullopt, std::nullopt});
  frame();
  ASSERT_TRUE(page().computing);
  EXPECT_GT(window->next_frames, 0) << "the spinner turns";
  const std::uint64_t before = app->job_number;
  click("Compute");
  EXPECT_EQ(app->job_number, before);
  input("D").working_value = "99";
  input("H").working_value = "";
  // Unlike Compute, Reset works while a job runs: it puts the worked example back over the edits
  // and raises the job number, which makes the running job's result stale.
  click("Reset");
  EXPECT_EQ(app->job_number, before + 1);
  EXPECT_EQ(input("D").working_value, "1200");
  EXPECT_EQ(input("H").working_value, "3");
  // Both held jobs go on from here, and only the one Reset started may land.
  test_support::hold_jobs = false;
  settle();
  EXPECT_TRUE(page().result->solved);
}

TEST_F(AppScenario, ChoiceBoxesOfferDefaultAndChoices) {
  start({"optimization/linear_program", std::nullopt, std::nullopt});
  settle();
  input("sense").working_value = "";
  frame();
  const auto combo = std::find_if(page().page_data.inputs.begin(), page().page_data.inputs.end(),
                                  [](const InputRow& in) { return in.symbol == "sense"; });
  const std::size_t index = static_cast<std::size_t>(combo - page().page_data.inputs.begin());
  // The control's name holds the row's position as well as its symbol, so the position is looked
  // up; at position 0 the name would be "combo ##input-0-sense".
  click("combo ##input-" + std::to_string(index) + "-sense");
  // The choices are recorded only while the list is drawn, so finding them shows that the click
  // opened it.
  EXPECT_TRUE(item("choice maximize"));
  EXPECT_TRUE(item("choice minimize"));
  click("choice minimize");
  EXPECT_EQ(input("sense").working_value, "minimize");
}

TEST_F(AppScenario, OverviewLinksOpenAndComputeTheirCapability) {
  start();
  // click() looks a control up among those of the last frame, so one has to be drawn first.
  frame();
  // A link opens on the press; held, the job is still running after the
  // release frame.
  test_support::hold_jobs = true;
  click("link eoq");
  EXPECT_EQ(page().key, "eoq");
  EXPECT_TRUE(page().computing);
  test_support::hold_jobs = false;
  settle();
  EXPECT_TRUE(page().result->solved);
}

// A question read to eoq: `inputs` read, `needs` left, and an answer or not.
QuestionReading reading_of_eoq(std::vector<ReadInput> inputs, std::vector<std::string> needs, bool complete) {
  QuestionReading r;
  r.row = make_cap_row("optimization", "eoq", "", "", 0.0f);
  r.inputs = std::move(inputs);
  // The second capability is offered as another reading of the same question, so that a test can
  // open it in place of eoq.
  r.others = {make_cap_row("optimization", "epq_production_lot", "", "", 0.0f)};
  r.needs = std::move(needs);
  r.complete = complete;
  return r;
}

TEST_F(AppScenario, OpeningFromAQuestion) {
  struct Case {
    const char* name;
    QuestionReading reading;
    const char* key;
    bool computes;
    std::optional<std::string> focus;
    std::map<std::string, std::string> values;
    bool from_question;  // the inputs hold the question's values, not the example
  };
  // For another reading only the inputs whose symbols it shares are filled. X matches nothing on
  // epq_production_lot, so the worked example stays and computes; D matches, so the example gives
  // way to 500 and the empty P holds the job back.
  const Case cases[] = {
      {"two of three read, no answer: the cursor goes to what is needed",
       reading_of_eoq({{"D", "500", ""}, {"H", "2", ""}}, {"S"}, false),
       "eoq",
       false,
       "S",
       {{"D", "500"}, {"S", ""}, {"H", "2"}},
       true},
      {"no needs named: the first empty required box",
       reading_of_eoq({{"D", "500", ""}}, {}, false),
       "eoq",
       false,
       "S",
       {{"D", "500"}, {"S", ""}, {"H", ""}},
       true},
      {"a complete reading computes even with a box empty",
       reading_of_eoq({{"D", "500", ""}}, {}, true),
       "eoq",
       true,
       std::nullopt,
       {{"D", "500"}, {"S", ""}},
       true},
      {"another reading on which nothing was read keeps its example",
       reading_of_eoq({{"X", "1", ""}}, {}, false),
       "epq_production_lot",
       true,
       std::nullopt,
       {},
       false},
      {"another reading with a required box left empty waits for it",
       reading_of_eoq({{"D", "500", ""}}, {}, false),
       "epq_production_lot",
       false,
       "P",
       {{"D", "500"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    // The reading is put in place by hand, so these cases do not depend on what the reader makes
    // of a sentence.
    app->question_reading = c.reading;
    open_from_question(*app, "optimization", c.key);
    EXPECT_EQ(page().key, c.key);
    EXPECT_EQ(page().computing, c.computes);
    // Compared before a frame is drawn, since drawing the box takes the request and clears it.
    EXPECT_EQ(app->focus_input, c.focus);
    ASSERT_TRUE(app->question_page);
    EXPECT_EQ(app->question_page->second, c.key);
    for (const auto& [symbol, value] : c.values) EXPECT_EQ(input(symbol).working_value, value) << symbol;
    EXPECT_EQ(inputs_hint(false, page().filled_from_question),
              c.from_question ? "Fill in the inputs (prefilled from the question), then press Compute."
                              : "Fill in the inputs (prefilled with a worked example), then press Compute.");
    settle();
  }
}

TEST_F(AppScenario, APageFilledFromAQuestionSaysSoUntilItIsReset) {
  start();
  app->question_text = "M/M/1 queue with arrival rate 5. Find L.";
  frame();
  click("Ask");
  ASSERT_TRUE(app->question_reading);
  ASSERT_EQ(app->question_reading->outcome, Outcome::NeedsInput);
  EXPECT_EQ(page().key, "mm1_queue");
  // The reader writes its numbers as decimals, so the 5 of the question arrives as "5.0".
  EXPECT_EQ(input("lam").working_value, "5.0");
  EXPECT_EQ(input("mu").working_value, "") << "what the question does not state stays empty";
  EXPECT_TRUE(page().filled_from_question);
  EXPECT_EQ(inputs_hint(false, page().filled_from_question),
            "Fill in the inputs (prefilled from the question), then press Compute.");
  click("Reset");
  EXPECT_FALSE(page().filled_from_question);
  EXPECT_NE(input("mu").working_value, "");
  EXPECT_EQ(inputs_hint(false, page().filled_from_question),
            "Fill in the inputs (prefilled with a worked example), then press Compute.");
  // Reset started a job; it ends here, before the next start() replaces the App.
  settle();
  // A page opened from the catalogue holds the worked example.
  start({"optimization/mm1_queue", std::nullopt, std::nullopt});
  EXPECT_FALSE(page().filled_from_question);
  settle();
}

TEST_F(AppScenario, AFocusRequestPutsTheCursorInThatBoxOnce) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  app->focus_input = "H";
  frame();
  // The request is cleared by the frame that serves it. If it stayed set, the cursor would be
  // pulled back to H on later frames.
  EXPECT_FALSE(app->focus_input);
  frame();
  EXPECT_TRUE(text_box_focused());
}

TEST_F(AppScenario, ADescriptionlessKeyIsNamedFromItsKey) {
  const ModelEntry& entry = model_registry()[0];
  const CapPage described = build_cap_page(entry, "eoq", {}, true);
  EXPECT_EQ(described.display_name, "Economic order quantity (EOQ)");
  EXPECT_NE(described.cap_data, nullptr);
  // A key without a description still makes a page: its name is the key with underscores turned
  // into spaces, its topic is empty and its description pointer is null, so code that uses the
  // pointer has to check it.
  const CapPage bare = build_cap_page(entry, "not_described_here", {}, false);
  EXPECT_EQ(bare.display_name, "not described here");
  EXPECT_EQ(bare.topic_name, "");
  EXPECT_EQ(bare.cap_data, nullptr);
  EXPECT_FALSE(bare.computing);
  EXPECT_FALSE(bare.textures_dark);
}

TEST_F(AppScenario, AResultAndARerenderOfTheSameJobInOneFrameAreBothTaken) {
  start({"optimization/eoq", "dark", std::nullopt});
  wait_for_detached_workers();  // the job's result waits in the channel
  std::vector<FigureImage> light(1);
  light[0].slug = "again";
  light[0].svg = "<svg/>";
  // Drawn on the test's own thread, so this has to come before the raster gate is closed below;
  // after that the call would wait for a gate that nobody else opens.
  light[0].image = test_support::tiny_image("<svg/>", false, 2.0f);
  app->dark = false;  // switched to the light theme while it computed
  // Queued behind the waiting result under the same job number, so one frame finds both messages.
  ASSERT_TRUE(app->job_sender.send(RerenderedMessage{light, app->job_number, false}));
  // Taking the dark result in the light theme starts a re-render of its own;
  // held, so that its message cannot join this frame's.
  test_support::hold_rasters = true;
  frame();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  // The result brings two figures and the re-render one. A count of one shows that both were taken
  // in this frame, the re-render last.
  ASSERT_EQ(page().figure_textures.size(), 1u);
  EXPECT_EQ(page().figure_textures[0].texture->name(), "fig-again");
  EXPECT_FALSE(page().textures_dark);
  // Let go, the result's own re-render lands: both its figures, light.
  test_support::hold_rasters = false;
  settle();
  EXPECT_EQ(page().figure_textures.size(), 2u);
  EXPECT_FALSE(page().textures_dark);
}

TEST_F(AppScenario, AskingOpensTheCapabilityTheQuestionNames) {
  // The open value names a different capability from the question, so the page that appears shows
  // which of the two was followed.
  start({"optimization/linear_program", std::nullopt,
         "Find the EOQ for an annual demand of 2400 units, an ordering cost of 50 per order and a holding cost of 3 "
         "per unit per year."});
  ASSERT_TRUE(app->question_reading);
  EXPECT_FALSE(app->not_read);
  EXPECT_EQ(page().key, "eoq") << "the question wins over --open";
  EXPECT_EQ(input("D").working_value, "2400.0");  // the number as the reader wrote it
  ASSERT_TRUE(app->question_page);
  EXPECT_EQ(app->question_page->second, "eoq");
  EXPECT_TRUE(page().computing);
  settle();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  EXPECT_NE(page().request_text->find(R"("D":"2400.0")"), std::string::npos);
}

// The window only reads a question; the page's job solves it, once, while
// the frames go on. A reading held back is not solved at all.
TEST_F(AppScenario, TheFramesGoOnWhileTheQuestionIsSolved) {
  // start() copies the reader and the solver into the App, so either has to be chosen before it is
  // called.
  solver = test_support::held_solve;
  start();
  test_support::hold_solves = true;
  app->question_text =
      "Find the EOQ for an annual demand of 3000 units, an ordering cost of 60 per order and a holding cost of 4 per "
      "unit per year.";
  frame();
  click("Ask");
  EXPECT_EQ(page().key, "eoq");
  // This has to stop the test: the held solver does not count a solve on the drawing thread, so
  // the wait below would never see the count leave zero.
  ASSERT_FALSE(test_support::solved_on_ui_thread) << "the frame solved the question";
  ASSERT_TRUE(page().computing);
  // Returns once the worker has begun to solve and is about to meet the gate. The frames that
  // follow therefore run during a solve, not before one.
  test_support::solves.wait(0);
  const int asked_for = window->next_frames;
  for (int k = 0; k < 3; ++k) frame();
  EXPECT_TRUE(page().computing);
  EXPECT_GT(window->next_frames, asked_for) << "the spinner keeps asking for frames";
  EXPECT_TRUE(item("read as"));
  test_support::hold_solves = false;
  settle();
  ASSERT_TRUE(page().result);
  EXPECT_TRUE(page().result->solved);
  // Reading the question and computing its page together cost one solve, not one each.
  EXPECT_EQ(test_support::solves, 1);

  app->question_text = "M/M/1 queue with arrival rate 5. Find L.";
  frame();
  click("Ask");
  settle();
  EXPECT_EQ(page().key, "mm1_queue");
  EXPECT_FALSE(page().result);
  EXPECT_EQ(test_support::solves, 1) << "a reading that needs an input is not solved";
  EXPECT_FALSE(test_support::solved_on_ui_thread);
}

TEST_F(AppScenario, AReaderThatThrowsLeavesTheFrameANotReadRecord) {
  reader = [](std::string_view) -> QuestionResult { throw std::runtime_error("the reader failed"); };
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  app->question_text = "a question";
  // The exception must not leave this call: it becomes a not-read record with the standard
  // message, and the page that was open stays.
  ask_question(*app);
  ASSERT_TRUE(app->not_read);
  EXPECT_EQ(app->not_read->message, kNotReadMessage);
  EXPECT_EQ(page().key, "eoq");
}

TEST_F(AppScenario, AQuestionNamingNothingLeavesThePageAndKeepsANotReadRecord) {
  start({"optimization/eoq", std::nullopt, std::nullopt});
  settle();
  // An earlier reading is put in place so that the two outcomes differ: a blank question leaves it
  // standing, while one that cannot be read clears it.
  app->question_reading = QuestionReading{};
  app->question_text = "   ";
  ask_question(*app);
  EXPECT_TRUE(app->question_reading) << "a blank question asks nothing";
  app->question_text = "zzzz qqqq";
  ask_question(*app);
  EXPECT_FALSE(app->question_reading);
  ASSERT_TRUE(app->not_read);
  EXPECT_FALSE(app->not_read->message.empty());
  EXPECT_EQ(page().key, "eoq");
  // The failed question leaves the computed answer in place along with its page.
  EXPECT_TRUE(page().result);
}

TEST_F(AppScenario, UploadingFiguresNamesTheDrawnOnesOnly) {
  EXPECT_TRUE(upload_figure_textures(textures, {}).empty());
  EXPECT_TRUE(textures->names.empty());
  std::vector<FigureImage> images(2);
  images[0].slug = "drawn";
  images[0].image = test_support::tiny_image("<svg/>", true, 2.0f);
  images[1].slug = "undrawn";
  // The records match the images one for one and in order. The undrawn figure keeps its slug with
  // a null texture, and the store is not asked to upload it.
  const auto records = upload_figure_textures(textures, images);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_NE(records[0].texture, nullptr);
  EXPECT_EQ(records[0].texture->name(), "fig-drawn");
  EXPECT_EQ(records[0].texture->width(), 4u);
  EXPECT_EQ(records[1].texture, nullptr);
  EXPECT_EQ(records[1].figure.slug, "undrawn");
  EXPECT_EQ(textures->names, std::vector<std::string>{"fig-drawn"});
}

TEST(AppLayout, ColumnsAndSizesFollowTheAvailableWidth) {
  // The pair is the column's width and its left margin. A window of 500 leaves 7 on each side, 500
  // - 2 * 7 = 486; at 2000 the width stops at 1180 and the margin is (2000 - 1180) / 2 = 410.
  EXPECT_EQ(central_column(500.0f), (std::pair<float, float>{486.0f, 7.0f}));
  EXPECT_EQ(central_column(2000.0f), (std::pair<float, float>{1180.0f, 410.0f}));
  struct Case {
    float width;
    int overview, inputs, figures;
  };
  // The widths stand on both sides of the changes: 899 and 900 part one figure column from two,
  // and 700 and 786 part one overview column from two. Past 1086 the counts stay the same, even at
  // 3000.
  const Case cases[] = {
      {320.0f, 1, 1, 1}, {700.0f, 1, 2, 1},  {786.0f, 2, 2, 1},  {899.0f, 2, 2, 1},
      {900.0f, 2, 2, 2}, {1086.0f, 3, 3, 2}, {1100.0f, 3, 3, 2}, {3000.0f, 3, 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overview_columns(c.width), c.overview) << c.width;
    EXPECT_EQ(input_columns(c.width), c.inputs) << c.width;
    EXPECT_EQ(figure_columns(c.width), c.figures) << c.width;
  }
  // The height follows the figure's proportions, 560 * 680 / 1000 = 380.8. With more room the
  // width stops at 800, so the height is 800 * 0.68 = 544.
  EXPECT_EQ(figure_display_size(560.0f, 1000.0f, 680.0f), (std::pair<float, float>{560.0f, 380.8f}));
  EXPECT_EQ(figure_display_size(1000.0f, 1000.0f, 680.0f), (std::pair<float, float>{800.0f, 544.0f}));
}

TEST(AnswerCardTexts, HeadingsTimesValuesAndCopies) {
  const std::pair<Outcome, const char*> headings[] = {
      {Outcome::Solved, "Answer"},
      {Outcome::Ambiguous, "More than one reading"},
      {Outcome::OutOfScope, "Outside this model"},
      {Outcome::InvalidInput, "An input cannot be used"},
      {Outcome::UnrecognizedFormat, "Not understood"},
      {Outcome::NeedsInput, "Not computed"},
      {Outcome::InternalError, "Not computed"},
  };
  for (const auto& [outcome, heading] : headings) EXPECT_EQ(outcome_heading(outcome), heading);
  // The format is chosen from the time before rounding: 99.96 is below 100, so it keeps one
  // decimal and reads "100.0 ms", while 100.0 itself reads "100 ms". From 100 up the digits are
  // kept as they are, as in 123.456.
  const std::pair<double, const char*> times[] = {
      {0.004, "0.00 ms"}, {0.4567, "0.46 ms"}, {12.345, "12.3 ms"},     {99.96, "100.0 ms"},
      {100.0, "100 ms"},  {250.0, "250 ms"},   {123.456, "123.456 ms"},
  };
  for (const auto& [ms, text] : times) EXPECT_EQ(elapsed_text(ms), text) << ms;
  const std::string long_value(2000, '7');
  EXPECT_EQ(shown_value(long_value), std::string(1500, '7') + " \u2026");
  EXPECT_EQ(shown_value(std::string(1500, 'x')), std::string(1500, 'x'));
  const std::string greek(1600, 'a');
  // The limit counts code points, not bytes. The Greek letter takes two bytes, and the text has
  // 1601 code points: 1500 are kept, and the space and the ellipsis make 1502. A cut at 1500 bytes
  // would give 1501 and could split a character.
  EXPECT_EQ(code_point_count(shown_value("\u03bb" + greek)), 1502u);
  // The copy takes the longer form of the value, 200.0 rather than the shown 200, and adds the
  // unit after a space. With no unit there is no trailing space either.
  EXPECT_EQ(copied_text({"Q", "", "200", "200.0", "m"}), "200.0 m");
  EXPECT_EQ(copied_text({"Q", "", "200", "200.0", ""}), "200.0");
}

TEST(PaletteSets, EachThemeHasItsOwnColours) {
  EXPECT_EQ(kDarkPalette.success, IM_COL32(0x3d, 0xd6, 0x9b, 0xff));
  EXPECT_EQ(kLightPalette.success, IM_COL32(0x0e, 0x75, 0x50, 0xff));
  EXPECT_EQ(kDarkPalette.error, IM_COL32(0xff, 0x8a, 0x7a, 0xff));
  EXPECT_EQ(kLightPalette.error, IM_COL32(0xb4, 0x3a, 0x2a, 0xff));
  const auto* dark = reinterpret_cast<const std::uint32_t*>(&kDarkPalette);
  const auto* light = reinterpret_cast<const std::uint32_t*>(&kLightPalette);
  // Compares the same position in both palettes, so a colour deliberately shared by the two themes
  // would fail here.
  for (int i = 0; i < 10; ++i) EXPECT_NE(dark[i], light[i]) << i;
  // Compares addresses: the function hands out the constant itself, not a copy.
  EXPECT_EQ(&palette_for(true), &kDarkPalette);
  EXPECT_EQ(&palette_for(false), &kLightPalette);
}

}  // namespace
}  // namespace tarnek
